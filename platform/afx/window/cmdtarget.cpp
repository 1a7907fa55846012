// Message-map search, command dispatch and the wait cursor.
#include "platform/afx/window/cmdtarget.h"

// Routes a command or notification to the handler named in its target's message map, and keeps one
// wait cursor for the whole program. OnCmdMsg starts at the map the virtual GetMessageMap returns,
// and AfxFindMessageEntry walks from there towards the base classes. The wait calls share a single
// nesting count, so CWaitCursor can work through a throwaway CCmdTarget.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

// A map is searched to its end before its base map, so a derived class's entry wins. The entry
// with nMessage 0 ends a table, and both ends of the ID range match.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID) {
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = pMap->lpEntries; entry->nMessage; ++entry) {
            if (entry->nMessage == nMsg && entry->nCode == nCode && nID >= entry->nID &&
                nID <= entry->nLastID)
                return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    const bool notify = pExtra != nullptr;
    UINT message = notify ? WM_NOTIFY : WM_COMMAND;
    const AFX_MSGMAP_ENTRY* entry =
        AfxFindMessageEntry(GetMessageMap(), message, static_cast<UINT>(nCode), nID);
    if (!entry)
        return FALSE;
    LRESULT ignored = 0;
    LRESULT* pResult = pHandlerInfo ? static_cast<LRESULT*>(pHandlerInfo) : &ignored;
    AFX_MSGCALL call{message, MAKEWPARAM(nID, nCode), reinterpret_cast<LPARAM>(pExtra), nID, pResult};
    return entry->pfnCall(this, call) != 0;
}

namespace {

struct WaitState {
    int depth = 0;
    HCURSOR previous = nullptr;
};

WaitState& Wait() {
    static WaitState state;
    return state;
}

} // namespace

int AfxWaitCursorDepth() {
    return Wait().depth;
}

void CCmdTarget::BeginWaitCursor() {
    WaitState& state = Wait();
    HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    // Only the outermost wait saves the cursor: in a nested call SetCursor hands back the
    // hourglass, and saving that would leave it showing after the last wait ends.
    if (state.depth++ == 0)
        state.previous = previous;
}

void CCmdTarget::EndWaitCursor() {
    WaitState& state = Wait();
    if (state.depth == 0)
        return;
    if (--state.depth == 0)
        ::SetCursor(state.previous ? state.previous : ::LoadCursorW(nullptr, IDC_ARROW));
}

void CCmdTarget::RestoreWaitCursor() {
    if (Wait().depth > 0)
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

CWaitCursor::CWaitCursor() {
    CCmdTarget().BeginWaitCursor();
}

CWaitCursor::~CWaitCursor() {
    CCmdTarget().EndWaitCursor();
}

void CWaitCursor::Restore() {
    CCmdTarget().RestoreWaitCursor();
}
