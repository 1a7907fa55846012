// CCmdTarget: the root of every class with a message map, and the wait cursor it keeps.
#pragma once

#include "platform/afx/core/object.h"
#include "platform/afx/window/msgmap.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Finds the command (nCode 0 or a control notification) or WM_NOTIFY entry (nCode the notify
    // code, with pExtra the NMHDR and pHandlerInfo the result slot) for nID and calls it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

    // IDC_WAIT while at least one wait is open; the cursor from before comes back when the last ends.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Shows the wait cursor for its lifetime.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    void Restore();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// Open waits (for tests and the host's status).
int AfxWaitCursorDepth();
