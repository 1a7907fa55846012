// PViz lifetime, ownership of the block, queries and creation.
#include "hostlib/image/pviz.h"

#include "hostlib/image/dibview.h"
#include "hostlib/image/pendingfile.h"
#include "hostlib/image/pendingtone.h"
#include "hostlib/image/resample.h"

using viz::img::DibView;
using viz::img::ViewBlock;

namespace {

// Shared by every image, so equal revisions mean the same image in the same state. Only uniqueness
// matters, which the atomic increment gives even with relaxed ordering.
std::atomic<uint64_t> g_nNextRevision{1};

uint64_t NewRevision() {
    return g_nNextRevision.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

PViz::PViz() : m_nRevision(NewRevision()) {}

// A pending source or a described block stays pending in the copy: both make the same pixels when
// they need them.
PViz::PViz(const PViz& other)
    : m_hDib(viz::img::DuplicateBlock(other.m_hDib)), m_pPending(other.m_pPending), m_pTone(other.m_pTone),
      m_bRepeat(other.m_bRepeat), m_nRevision(NewRevision()) {}

// Replace clears both pending descriptions, so they are copied after it. Without the self check it
// would drop this image's own pending state before copying it.
PViz& PViz::operator=(const PViz& other) {
    if (this != &other) {
        Replace(viz::img::DuplicateBlock(other.m_hDib));
        m_pPending = other.m_pPending;
        m_pTone = other.m_pTone;
        m_bRepeat = other.m_bRepeat;
        Revise();
    }
    return *this;
}

PViz::~PViz() {
    Replace(nullptr);
}

// The single place a held block is freed. Passing the handle already held keeps it alive, and any
// pending description is dropped, so an image never has both a new block and an old description.
void PViz::Replace(HGLOBAL hDib) {
    if (m_hDib && m_hDib != hDib)
        GlobalFree(m_hDib);
    m_hDib = hDib;
    m_pPending.reset();
    m_pTone.reset();
    Revise();
}

void PViz::Revise() const {
    m_nRevision.store(NewRevision(), std::memory_order_relaxed);
}

// Turns a pending file or tone description into a block once. The description is dropped even when
// that fails, so the image is then empty and later calls return NULL without trying again. The
// revision stays the same, because the pixels are those the image already stood for.
HGLOBAL PViz::Block() const {
    if (m_pPending) {
        m_hDib = viz::img::DecodePendingFull(*m_pPending);
        m_pPending.reset();
    }
    if (m_pTone) {
        m_hDib = viz::img::MakePendingTone(*m_pTone);
        m_pTone.reset();
    }
    return m_hDib;
}

// Revised on every call, even if the caller only reads; internal readers use Block so that results
// kept under the revision stay usable.
HGLOBAL PViz::GetHandle() const {
    Revise();
    return Block();
}

BOOL PViz::OpenDeferred(const std::wstring& path) {
    std::shared_ptr<const viz::img::PendingFile> file = viz::img::ReadPendingFile(path);
    if (!file)
        return FALSE;
    // Reached only once the header was accepted, so a refused file leaves the current image as it
    // was.
    Replace(nullptr);
    m_pPending = std::move(file);
    return TRUE;
}

void PViz::AttachPending(std::shared_ptr<const viz::img::PendingTone> pTone) {
    Replace(nullptr);
    m_pTone = std::move(pTone);
}

BOOL PViz::Attach(HGLOBAL hDib) {
    if (viz::img::TypeOfBlock(hDib) < 0)
        return FALSE;
    Replace(hDib);
    return TRUE;
}

// Pending pixels are made first, so the caller gets a real block, or NULL if making it failed.
// Clearing the member passes ownership on and keeps the destructor from freeing the block.
HGLOBAL PViz::Detach() {
    HGLOBAL hDib = Block();
    m_hDib = nullptr;
    Revise();
    return hDib;
}

// Size, type and resolution of a pending image come from its file's header, without decoding.
int PViz::GetImageWidth() const {
    if (m_pPending)
        return m_pPending->facts.width;
    if (m_pTone)
        return m_pTone->rect.right - m_pTone->rect.left;
    DibView view;
    return ViewBlock(m_hDib, &view) ? view.width : 0;
}

int PViz::GetImageHeight() const {
    if (m_pPending)
        return m_pPending->facts.height;
    if (m_pTone)
        return m_pTone->rect.bottom - m_pTone->rect.top;
    DibView view;
    return ViewBlock(m_hDib, &view) ? view.height : 0;
}

int PViz::GetImageType() const {
    if (m_pTone)
        return m_pTone->type;
    return m_pPending ? m_pPending->facts.typeCode : viz::img::TypeOfBlock(m_hDib);
}

BITMAPINFO* PViz::GetBI() const {
    return reinterpret_cast<BITMAPINFO*>(GetBIH());
}

// Makes pending pixels but takes no new revision. The pointer leads into the held block and dies
// with it.
BITMAPINFOHEADER* PViz::GetBIH() const {
    DibView view;
    return ViewBlock(Block(), &view) ? view.header : nullptr;
}

// Only a pending file answers from its header facts; a tone description carries no resolution, so
// asking makes its block.
LONG PViz::GetDpmX() const {
    if (m_pPending)
        return m_pPending->facts.dpmX;
    const BITMAPINFOHEADER* header = GetBIH();
    return header ? header->biXPelsPerMeter : 0;
}

LONG PViz::GetDpmY() const {
    if (m_pPending)
        return m_pPending->facts.dpmY;
    const BITMAPINFOHEADER* header = GetBIH();
    return header ? header->biYPelsPerMeter : 0;
}

BOOL PViz::CreateImage(int nType, int nWidth, int nHeight, int, const RGBQUAD* pPalette, int nColors, int,
                       int, int, int) {
    int count = pPalette && nColors <= 0 ? viz::img::PaletteSizeForType(nType) : nColors;
    HGLOBAL block = viz::img::AllocateDib(nType, nWidth, nHeight, pPalette, count);
    if (!block)
        return FALSE;
    // The old block goes only after the new one exists: a failed allocation changes nothing, and
    // the palette passed in may lie inside the old block.
    Replace(block);
    return TRUE;
}

BOOL PViz::CreateImage(const BITMAPINFO* pInfo, int nWidth, int nHeight, int nType, int, int, int) {
    int infoType = viz::img::TypeOfInfo(pInfo);
    if (infoType < 0)
        return FALSE;
    int type = nType >= 0 && nType < viz::kImageTypeCount ? nType : infoType;
    const BITMAPINFOHEADER& h = pInfo->bmiHeader;
    // A palette fits only its own type. When biClrUsed is 0 the DIB convention means the full
    // table, so the count comes from the type.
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
    // An exact copy shares the immutable description and makes no pixels. An image copying itself
    // goes on to the general path, where its block is made.
    if ((nMode & 8) && pSource && pSource != this && pSource->m_pTone) {
        AttachPending(pSource->m_pTone);
        return TRUE;
    }
    DibView source;
    if (!pSource || !ViewBlock(pSource->Block(), &source))
        return FALSE;
    HGLOBAL block = (nMode & 8) ? viz::img::DuplicateBlock(pSource->Block())
                                : viz::img::ResampleBlock(source, nWidth, nHeight);
    if (!block)
        return FALSE;
    // The source view may point into this image's own block, so it is released only after the
    // result is complete.
    Replace(block);
    return TRUE;
}
