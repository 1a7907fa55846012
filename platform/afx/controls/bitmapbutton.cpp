// CBitmapButton: loading its bitmaps and drawing the one for the button's state.
#include "platform/afx/controls/bitmapbutton.h"

// Loads bitmaps for an owner-drawn button and paints the one that fits the state being drawn.
// Numeric ids and captions are both turned into resource names, so every load ends in the
// LoadBitmaps form that takes names. It fills the bitmap members that SizeToContent and DrawItem
// read, so loading comes first: until then the one resizes nothing and the other paints nothing.
IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

namespace {

// Id 0 becomes a null name, which the loader takes as "not wanted" rather than as a failed load.
LPCWSTR NameOf(UINT id) {
    return id ? MAKEINTRESOURCEW(id) : nullptr;
}

} // namespace

BOOL CBitmapButton::LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel,
                                UINT nIDBitmapResourceFocus, UINT nIDBitmapResourceDisabled) {
    return LoadBitmaps(NameOf(nIDBitmapResource), NameOf(nIDBitmapResourceSel),
                       NameOf(nIDBitmapResourceFocus), NameOf(nIDBitmapResourceDisabled));
}

BOOL CBitmapButton::LoadBitmaps(LPCWSTR lpszBitmapResource, LPCWSTR lpszBitmapResourceSel,
                                LPCWSTR lpszBitmapResourceFocus, LPCWSTR lpszBitmapResourceDisabled) {
    // All four go before the first load, so a failed up bitmap leaves the button empty, not with a
    // mix of old and new pictures.
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
    if (!lpszBitmapResource || !m_bitmap.LoadBitmap(lpszBitmapResource))
        return FALSE;
    BOOL allLoaded = TRUE;
    if (lpszBitmapResourceSel && !m_bitmapSel.LoadBitmap(lpszBitmapResourceSel))
        allLoaded = FALSE;
    if (lpszBitmapResourceFocus && !m_bitmapFocus.LoadBitmap(lpszBitmapResourceFocus))
        allLoaded = FALSE;
    if (lpszBitmapResourceDisabled && !m_bitmapDisabled.LoadBitmap(lpszBitmapResourceDisabled))
        allLoaded = FALSE;
    return allLoaded;
}

BOOL CBitmapButton::AutoLoad(UINT nID, CWnd* pParent) {
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    CString name;
    GetWindowText(name);
    if (name.IsEmpty())
        return FALSE;
    CString up = name + L"U", down = name + L"D", focus = name + L"F", disabled = name + L"X";
    // Here the down bitmap is required too, since its name is never null: caption OK needs both
    // OKU and OKD. The focus and disabled results below are ignored, so those two may be missing.
    if (!LoadBitmaps(up, down))
        return FALSE;
    m_bitmapFocus.LoadBitmap(focus);
    m_bitmapDisabled.LoadBitmap(disabled);
    SizeToContent();
    return TRUE;
}

void CBitmapButton::SizeToContent() {
    BITMAP info{};
    if (!m_bitmap.m_hObject || !m_bitmap.GetBitmap(&info))
        return;
    SetWindowPos(nullptr, -1, -1, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Pressed shows the down bitmap; otherwise focus and disabled bitmaps where they exist, else up.
void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CBitmap* bitmap = &m_bitmap;
    UINT state = lpDIS->itemState;
    // A state without its bitmap falls through to the next test: pressed and focused with no down
    // bitmap shows the focus one.
    if ((state & ODS_SELECTED) && m_bitmapSel.m_hObject)
        bitmap = &m_bitmapSel;
    else if ((state & ODS_FOCUS) && m_bitmapFocus.m_hObject)
        bitmap = &m_bitmapFocus;
    else if ((state & ODS_DISABLED) && m_bitmapDisabled.m_hObject)
        bitmap = &m_bitmapDisabled;
    if (!bitmap->m_hObject)
        return;
    CDC* target = CDC::FromHandle(lpDIS->hDC);
    CDC memory;
    memory.CreateCompatibleDC(target);
    CBitmap* previous = memory.SelectObject(bitmap);
    CRect rect(lpDIS->rcItem);
    target->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before that is destroyed; GDI cannot select it into
    // another DC meanwhile.
    memory.SelectObject(previous);
}
