/*
 * Keeps one packed bitmap block together with the size read from it, and frees that block when it
 * is replaced or the object ends. A block changes hands only when Load accepts it, so the loading
 * constructors free what it refuses.
 */
#include "hostlib/image/cdib.h"

#include "hostlib/image/dibsource.h"
#include "hostlib/image/dibview.h"

CDib::CDib() = default;

CDib::CDib(LPCWSTR lpszPath) {
    HGLOBAL block = lpszPath ? viz::img::LoadImageFile(lpszPath) : nullptr;
    if (block && !Load(block))
        GlobalFree(block);
}

CDib::CDib(HINSTANCE hInstance, UINT nResID) {
    HGLOBAL block = viz::img::LoadImageResource(hInstance, nResID);
    if (block && !Load(block))
        GlobalFree(block);
}

CDib::CDib(const CDib& other) {
    *this = other;
}

CDib& CDib::operator=(const CDib& other) {
    // Self-assignment must stop here, since Release would free the block before it is duplicated.
    if (this == &other)
        return *this;
    Release();
    m_uUnused = other.m_uUnused;
    m_hDib = viz::img::DuplicateBlock(other.m_hDib);
    m_nWidth = m_hDib ? other.m_nWidth : 0;
    m_nHeight = m_hDib ? other.m_nHeight : 0;
    return *this;
}

CDib::~CDib() {
    Release();
}

void CDib::Release() {
    if (m_hDib)
        GlobalFree(m_hDib);
    m_hDib = nullptr;
    m_nWidth = m_nHeight = 0;
}

BOOL CDib::Load(HGLOBAL hDib) {
    viz::img::DibView view;
    if (!viz::img::ViewBlock(hDib, &view))
        return FALSE;
    // Loading the block already held only reads its size again; releasing it would leave a freed
    // handle.
    if (hDib != m_hDib)
        Release();
    m_hDib = hDib;
    m_nWidth = view.width;
    m_nHeight = view.height;
    return TRUE;
}
