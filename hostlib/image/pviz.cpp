// PViz lifetime, ownership of the block, queries and creation.
#include "hostlib/image/pviz.h"

#include "hostlib/image/dibview.h"
#include "hostlib/image/resample.h"

using viz::img::DibView;
using viz::img::ViewBlock;

PViz::PViz() = default;

PViz::PViz(const PViz& other) : m_hDib(viz::img::DuplicateBlock(other.m_hDib)), m_bRepeat(other.m_bRepeat) {}

PViz& PViz::operator=(const PViz& other) {
    if (this != &other) {
        Replace(viz::img::DuplicateBlock(other.m_hDib));
        m_bRepeat = other.m_bRepeat;
    }
    return *this;
}

PViz::~PViz() {
    Replace(nullptr);
}

void PViz::Replace(HGLOBAL hDib) {
    if (m_hDib && m_hDib != hDib)
        GlobalFree(m_hDib);
    m_hDib = hDib;
}

BOOL PViz::Attach(HGLOBAL hDib) {
    if (viz::img::TypeOfBlock(hDib) < 0)
        return FALSE;
    Replace(hDib);
    return TRUE;
}

HGLOBAL PViz::Detach() {
    HGLOBAL hDib = m_hDib;
    m_hDib = nullptr;
    return hDib;
}

int PViz::GetImageWidth() const {
    DibView view;
    return ViewBlock(m_hDib, &view) ? view.width : 0;
}

int PViz::GetImageHeight() const {
    DibView view;
    return ViewBlock(m_hDib, &view) ? view.height : 0;
}

int PViz::GetImageType() const {
    return viz::img::TypeOfBlock(m_hDib);
}

BITMAPINFO* PViz::GetBI() const {
    return reinterpret_cast<BITMAPINFO*>(GetBIH());
}

BITMAPINFOHEADER* PViz::GetBIH() const {
    DibView view;
    return ViewBlock(m_hDib, &view) ? view.header : nullptr;
}

LONG PViz::GetDpmX() const {
    const BITMAPINFOHEADER* header = GetBIH();
    return header ? header->biXPelsPerMeter : 0;
}

LONG PViz::GetDpmY() const {
    const BITMAPINFOHEADER* header = GetBIH();
    return header ? header->biYPelsPerMeter : 0;
}

BOOL PViz::CreateImage(int nType, int nWidth, int nHeight, int, const RGBQUAD* pPalette, int nColors, int,
                       int, int, int) {
    int count = pPalette && nColors <= 0 ? viz::img::PaletteSizeForType(nType) : nColors;
    HGLOBAL block = viz::img::AllocateDib(nType, nWidth, nHeight, pPalette, count);
    if (!block)
        return FALSE;
    Replace(block);
    return TRUE;
}

BOOL PViz::CreateImage(const BITMAPINFO* pInfo, int nWidth, int nHeight, int nType, int, int, int) {
    int infoType = viz::img::TypeOfInfo(pInfo);
    if (infoType < 0)
        return FALSE;
    int type = nType >= 0 && nType < viz::img::kTypeCount ? nType : infoType;
    const BITMAPINFOHEADER& h = pInfo->bmiHeader;
    const RGBQUAD* palette = type == infoType ? pInfo->bmiColors : nullptr;
    int count = palette ? int(h.biClrUsed ? h.biClrUsed : viz::img::PaletteSizeForType(type)) : 0;
    HGLOBAL block =
        viz::img::AllocateDib(type, nWidth, nHeight, palette, count, h.biXPelsPerMeter, h.biYPelsPerMeter);
    if (!block)
        return FALSE;
    Replace(block);
    return TRUE;
}

BOOL PViz::GenerateImageW(const PViz* pSource, int nMode, int nWidth, int nHeight) {
    DibView source;
    if (!pSource || !ViewBlock(pSource->m_hDib, &source))
        return FALSE;
    HGLOBAL block = (nMode & 8) ? viz::img::DuplicateBlock(pSource->m_hDib)
                                : viz::img::ResampleBlock(source, nWidth, nHeight);
    if (!block)
        return FALSE;
    Replace(block);
    return TRUE;
}
