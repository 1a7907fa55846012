// Drawing the stamps. Image stamps are laid through their mask with two blits: the page is first
// cleared where the stamp shows (AND with the inverse of the mask) and the masked stamp is then
// added (OR), so the page shows through wherever the mask is clear. Every drawing restores the
// device context it was given.
#include "hostlib/annot/dchandle.h"
#include "hostlib/annot/dibblock.h"
#include "hostlib/annot/uao_stamps.h"
#include "hostlib/image/pviz.h"
#include "platform/gdi/gdi.h"

#include <climits>

namespace {

// The block as a 24-bit image, the layout every blit takes; FALSE when it is no image.
BOOL LoadAsRgb24(HGLOBAL hDib, PViz& out) {
    PViz source;
    HGLOBAL hCopy = annot::DuplicateBlock(hDib);
    if (!hCopy || !source.Attach(hCopy)) {
        if (hCopy)
            GlobalFree(hCopy);
        return FALSE;
    }
    if (source.GetImageType() == viz::kImageTrueColor) {
        out = source;
        return TRUE;
    }
    return out.CreateImage(viz::kImageTrueColor, source.GetImageWidth(), source.GetImageHeight(), 0, nullptr,
                           0, 0, 0xF, 0, 0) &&
           out.ConvertImage(&source, 0, 0, 0, nullptr, 0, 100);
}

// The width and height a blit takes, in 64 bits: a rectangle read from a file may span more than
// an int holds, and then no blit can draw it.
bool FitsBlit(const RECT& rc) {
    long long w = (long long)rc.right - rc.left, h = (long long)rc.bottom - rc.top;
    return w > 0 && h > 0 && w <= INT_MAX && h <= INT_MAX;
}

void Blit(HDC hDC, const RECT& rc, const PViz& image, DWORD dwRop) {
    const BITMAPINFOHEADER* pHeader = image.GetBIH();
    const BYTE* pBits = reinterpret_cast<const BYTE*>(pHeader) + pHeader->biSize;
    StretchDIBits(hDC, rc.left, rc.top, int((long long)rc.right - rc.left),
                  int((long long)rc.bottom - rc.top), 0, 0, image.GetImageWidth(), image.GetImageHeight(),
                  pBits, image.GetBI(), DIB_RGB_COLORS, dwRop);
}

BOOL BlankRgb24(PViz& image, int nWidth, int nHeight, ULONGLONG rgb) {
    return image.CreateImage(viz::kImageTrueColor, nWidth, nHeight, 0, nullptr, 0, 0, 0xF, 0, 0) &&
           image.FillRect(nullptr, rgb);
}

void DrawImageBlocks(CDC* pDC, const CRect& rcPos, HGLOBAL hDib, HGLOBAL hMask) {
    PViz colour;
    if (!pDC || !hDib || !FitsBlit(rcPos) || !LoadAsRgb24(hDib, colour))
        return;
    HDC hDC = annot::DeviceHandle(pDC);
    int nSaved = SaveDC(hDC);
    SetStretchBltMode(hDC, HALFTONE);
    PViz mask, hole, black;
    const int w = colour.GetImageWidth(), h = colour.GetImageHeight();
    HGLOBAL hMaskCopy = annot::DuplicateBlock(hMask);
    if (hMaskCopy && !mask.Attach(hMaskCopy))
        GlobalFree(hMaskCopy);
    if (!mask.IsEmpty() && BlankRgb24(hole, w, h, 0) && BlankRgb24(black, w, h, 0)) {
        PViz white;
        BlankRgb24(white, w, h, 0xFFFFFF);
        colour.CombineImage(&black, &mask, nullptr, nullptr, nullptr, 0, 100);
        hole.CombineImage(&white, &mask, nullptr, nullptr, nullptr, 0, 100);
        Blit(hDC, rcPos, hole, SRCAND);
        Blit(hDC, rcPos, colour, SRCPAINT);
    } else {
        Blit(hDC, rcPos, colour, SRCCOPY);
    }
    RestoreDC(hDC, nSaved);
}

} // namespace

void CUAOBmpStamp::Draw(CDC* pDC, PViz*) {
    DrawImageBlocks(pDC, m_rcPos, m_hDib, nullptr);
}

void CUAOBmpStampWithMask::Draw(CDC* pDC, PViz*) {
    DrawImageBlocks(pDC, m_rcPos, m_hDib, m_hMask);
}

void CUAOTextStamp::Draw(CDC* pDC, PViz*) {
    if (!pDC || m_strText.IsEmpty())
        return;
    HDC hDC = annot::DeviceHandle(pDC);
    int nSaved = SaveDC(hDC);
    HFONT hFont = CreateFontIndirectW(&m_lf);
    if (hFont)
        SelectObject(hDC, hFont);
    SetTextColor(hDC, m_crText);
    SetBkMode(hDC, TRANSPARENT);
    const UINT format = DT_CENTER | DT_NOPREFIX;
    if (m_bAutoSize) {
        RECT rc = {m_rcPos.left, m_rcPos.top, m_rcPos.left, m_rcPos.top};
        DrawTextW(hDC, m_strText, m_strText.GetLength(), &rc, format | DT_CALCRECT);
        m_rcPos.right = rc.right;
        m_rcPos.bottom = rc.bottom;
    }
    RECT rc = m_rcPos;
    DrawTextW(hDC, m_strText, m_strText.GetLength(), &rc, format);
    RestoreDC(hDC, nSaved);
    if (hFont)
        DeleteObject(hFont);
}
