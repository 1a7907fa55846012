// CBitmapButton: an owner-drawn button that shows one of up to four bitmaps for its state.
#pragma once

#include "platform/afx/controls/ctrl_basic.h"

class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    CBitmap m_bitmap;         // up
    CBitmap m_bitmapSel;      // down
    CBitmap m_bitmapFocus;    // focused (optional)
    CBitmap m_bitmapDisabled; // disabled (optional)

    // The up bitmap must load; the others may be 0 (or NULL names). Earlier bitmaps are dropped.
    BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0, UINT nIDBitmapResourceFocus = 0,
                     UINT nIDBitmapResourceDisabled = 0);
    BOOL LoadBitmaps(LPCWSTR lpszBitmapResource, LPCWSTR lpszBitmapResourceSel = nullptr,
                     LPCWSTR lpszBitmapResourceFocus = nullptr, LPCWSTR lpszBitmapResourceDisabled = nullptr);
    // Subclasses the dialog's button nID and loads the bitmaps named by its caption with the
    // suffixes U, D, F and X.
    BOOL AutoLoad(UINT nID, CWnd* pParent);
    // Makes the button exactly as large as its up bitmap.
    void SizeToContent();

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
};
