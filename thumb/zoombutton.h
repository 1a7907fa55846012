// CZoomButton: one of a thumbnail button's two small bitmap buttons (zoom in, zoom out), with a
// cursor of its own and another while the left button goes down.
#pragma once

#include "platform/afx/afx.h"

class CZoomButton : public CBitmapButton {
    DECLARE_DYNAMIC(CZoomButton)
public:
    CZoomButton() = default;

    // Loads both cursors from the module that currently supplies resources; NULL gives none.
    virtual void SetCursors(LPCTSTR lpszCursor, LPCTSTR lpszCursorDown);

    HCURSOR m_hCursor = nullptr;
    HCURSOR m_hCursorDown = nullptr;

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

// The cursor a control shows: `cursorDown` while the left button goes down (when there is one),
// else `cursor`; NULL when neither exists.
HCURSOR ChooseThumbCursor(HCURSOR cursor, HCURSOR cursorDown, UINT message);
