// DestroyWindow: WM_PARENTNOTIFY to the parent, WM_SHOWWINDOW(FALSE) and the hide for a visible
// window, owned windows first, then WM_DESTROY to the window before its children and WM_NCDESTROY
// to the children before the window. Handles become stale as each window's WM_NCDESTROY returns.
#include "platform/user/presenter.h"
#include "platform/user/wm/internal.h"
#include "platform/user/wm/nonclient.h"

using namespace user::detail;

namespace {

// Climbs the parent chain and stops after the first ancestor that is not a child or has
// WS_EX_NOPARENTNOTIFY; that ancestor still gets the message.
void NotifyParentOfDestroy(const WindowRef& w) {
    if (!(w->style & WS_CHILD) || (w->exStyle & WS_EX_NOPARENTNOTIFY))
        return;
    WPARAM wp = MAKEWPARAM(WM_DESTROY, WORD(w->id));
    for (WindowRef p = Find(w->parent); p; p = Find(p->parent)) {
        Send(p, WM_PARENTNOTIFY, wp, reinterpret_cast<LPARAM>(w->handle));
        if (!(p->style & WS_CHILD) || (p->exStyle & WS_EX_NOPARENTNOTIFY))
            break;
    }
}

void DestroyOwnedWindows(HWND owner) {
    // A copy is needed because each DestroyWindow changes the real order.
    std::vector<HWND> tops = TopLevelOrder();
    for (HWND h : tops) {
        WindowRef w = Find(h);
        if (w && w->owner == owner && !w->destroying)
            DestroyWindow(h);
    }
}

void SendDestroyTree(const WindowRef& w) {
    w->destroying = true;
    Send(w, WM_DESTROY, 0, 0);
    // The list is copied after WM_DESTROY, whose handler may already have removed children, and
    // each handle is looked up again before use.
    std::vector<HWND> children = w->children;
    for (HWND h : children)
        if (WindowRef c = Find(h))
            SendDestroyTree(c);
}

// Clears everything that refers to the handle while the handle is still valid, and only then
// releases it.
void FreeWindow(const WindowRef& w) {
    HWND hwnd = w->handle;
    KillTimersOf(hwnd);
    ReleaseDCsOf(hwnd);
    PurgeMessagesFor(hwnd);
    // No messages this time: the window has already had its WM_NCDESTROY.
    ForgetFocusAndCapture(hwnd, false);
    if (WindowRef p = Find(w->parent))
        std::erase(p->children, hwnd);
    for (HWND h : AllWindows())
        if (WindowRef other = Find(h); other && other->lastActivePopup == hwnd)
            other->lastActivePopup = nullptr;
    w->props.clear();
    w->cls->liveWindows--;
    bool topLevel = !w->parent;
    ReleaseHandle(hwnd);
    w->surface.reset();
    // The handle is stale by now and serves the presenter only as a name.
    if (topLevel)
        if (user::Presenter* presenter = user::GetPresenter())
            presenter->TopLevelDestroyed(hwnd);
}

void SendNcDestroyTree(const WindowRef& w) {
    std::vector<HWND> children = w->children;
    for (HWND h : children)
        if (WindowRef c = Find(h))
            SendNcDestroyTree(c);
    if (!Alive(w->handle))
        return;
    Send(w, WM_NCDESTROY, 0, 0);
    // The handler may have freed the window itself. Going on would lower liveWindows twice.
    if (!Alive(w->handle))
        return;
    if (!(w->style & WS_CHILD))
        ForgetMenuBar(w->handle);
    FreeWindow(w);
}

} // namespace

BOOL DestroyWindow(HWND hwnd) {
    WindowRef w = Lookup(hwnd);
    if (!w)
        return FALSE;
    // Handlers may call DestroyWindow again on a window already being destroyed; that counts as
    // success and does nothing.
    if (w->destroying)
        return TRUE;
    NotifyParentOfDestroy(w);
    if (!Alive(hwnd))
        return TRUE;
    if (w->style & WS_VISIBLE) {
        Send(w, WM_SHOWWINDOW, FALSE, 0);
        if (Alive(hwnd))
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!Alive(hwnd) || w->destroying)
        return TRUE;
    // Activation moves on while the window can still receive its deactivation messages.
    if (GetActiveWindow() == hwnd)
        ActivateOtherThan(hwnd);
    // Set before the owned windows go, so that Successor does not hand activation back to this
    // owner and their handlers cannot start its destruction again.
    w->destroying = true;
    DestroyOwnedWindows(hwnd);
    // The focus and capture may lie in a child, and the holder is told while its handle still
    // works.
    ForgetFocusAndCapture(hwnd, true);
    if (!Alive(hwnd))
        return TRUE;
    // Two full passes, so every window still in the tree gets WM_DESTROY before the first
    // WM_NCDESTROY is sent.
    SendDestroyTree(w);
    SendNcDestroyTree(w);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return IsDesktop(hwnd) || Find(hwnd) != nullptr;
}
