// The window tree: parents, owners, siblings in z-order, enumeration and dialog navigation.
#include "platform/user/wm/internal.h"

#include <algorithm>

using namespace user::detail;

namespace {

// Siblings run topmost first, so a step of 1 goes down the z-order and -1 goes up. Past either end
// the result is null, without wrapping.
HWND Neighbour(const Window& w, int step) {
    const std::vector<HWND>& siblings = SiblingsOf(w);
    auto it = std::find(siblings.begin(), siblings.end(), w.handle);
    if (it == siblings.end())
        return nullptr;
    ptrdiff_t i = (it - siblings.begin()) + step;
    return i >= 0 && i < ptrdiff_t(siblings.size()) ? siblings[size_t(i)] : nullptr;
}

// The topmost visible, enabled window owned directly by `owner`; popups of its popups are not
// searched.
HWND EnabledPopup(HWND owner) {
    for (HWND h : TopLevelOrder()) {
        WindowRef w = Find(h);
        if (w && w->owner == owner && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED))
            return h;
    }
    return nullptr;
}

// Visits each child before its own descendants. A false result means the callback asked to stop,
// and it travels up through every level to end the whole walk.
bool EnumDescendants(const WindowRef& parent, WNDENUMPROC proc, LPARAM param) {
    // A copy, because the callback may create, destroy or reorder children. Handles that died
    // meanwhile fail the Find below and are skipped.
    std::vector<HWND> children = parent->children;
    for (HWND h : children) {
        WindowRef c = Find(h);
        if (!c)
            continue;
        if (!proc(h, param))
            return false;
        if (!EnumDescendants(c, proc, param))
            return false;
    }
    return true;
}

// Checks the window's own style bits, not its parents'. A `required` of 0 accepts any visible,
// enabled window.
bool IsTabCandidate(HWND h, DWORD required) {
    WindowRef w = Find(h);
    return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && (w->style & required) == required;
}

// Steps through the dialog's children from `start` in z-order, wrapping around.
HWND StepChildren(const Window& dialog, HWND start, bool previous, DWORD required) {
    const std::vector<HWND>& kids = dialog.children;
    if (kids.empty())
        return nullptr;
    auto it = std::find(kids.begin(), kids.end(), start);
    size_t n = kids.size();
    // An unknown start is placed so that the first step lands on an end of the list. With four
    // children, forward starts at 3 and reaches (3 + 1) % 4 = 0; backward starts at 0 and reaches
    // (0 + 8 - 1) % 4 = 3.
    size_t origin = it == kids.end() ? (previous ? 0 : n - 1) : size_t(it - kids.begin());
    // Running k up to n tries the start itself last, so a lone candidate is its own successor.
    for (size_t k = 1; k <= n; ++k) {
        size_t i = previous ? (origin + n * 2 - k) % n : (origin + k) % n;
        if (IsTabCandidate(kids[i], required))
            return kids[i];
    }
    return nullptr;
}

} // namespace

// WS_CHILD is tested first, then WS_POPUP. A window with neither style reports null even if its
// owner field is set.
HWND GetParent(HWND hwnd) {
    WindowRef w = Lookup(hwnd);
    if (!w)
        return nullptr;
    if (w->style & WS_CHILD)
        return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    WindowRef w = Lookup(hwnd);
    if (!w)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        return w->parent ? w->parent : DesktopHandle();
    case GA_ROOT:
        return RootOf(w)->handle;
    case GA_ROOTOWNER: {
        HWND h = RootOf(w)->handle;
        // GetParent returns the owner for a popup, so this climbs from popup to owner until a
        // window has neither parent nor owner to report.
        for (HWND up = GetParent(h); up; up = GetParent(h))
            h = up;
        return h;
    }
    }
    return nullptr;
}

HWND GetDesktopWindow() {
    return DesktopHandle();
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    // The desktop's children are the top-level windows, so it is answered from their list before
    // the ordinary lookup.
    if (IsDesktop(hwnd))
        return cmd == GW_CHILD && !TopLevelOrder().empty() ? TopLevelOrder().front() : nullptr;
    WindowRef w = Lookup(hwnd);
    if (!w)
        return nullptr;
    const std::vector<HWND>& siblings = SiblingsOf(*w);
    switch (cmd) {
    case GW_HWNDFIRST:
        return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDLAST:
        return siblings.empty() ? nullptr : siblings.back();
    case GW_HWNDNEXT:
        return Neighbour(*w, 1);
    case GW_HWNDPREV:
        return Neighbour(*w, -1);
    case GW_OWNER:
        return w->owner;
    case GW_CHILD:
        return w->children.empty() ? nullptr : w->children.front();
    case GW_ENABLEDPOPUP:
        return EnabledPopup(hwnd);
    }
    SetLastError(ERROR_INVALID_GW_COMMAND);
    return nullptr;
}

HWND GetTopWindow(HWND hwnd) {
    return GetWindow(hwnd ? hwnd : DesktopHandle(), GW_CHILD);
}

// Falls back to `hwnd` itself when no popup was recorded, or the recorded one is gone or hidden.
HWND GetLastActivePopup(HWND hwnd) {
    WindowRef w = Lookup(hwnd);
    if (!w)
        return nullptr;
    WindowRef popup = Find(w->lastActivePopup);
    return popup && (popup->style & WS_VISIBLE) ? popup->handle : hwnd;
}

// Climbs the parent links from `hwnd` and stops at the first window without WS_CHILD. A window is
// not its own child.
BOOL IsChild(HWND parent, HWND hwnd) {
    WindowRef w = Find(hwnd);
    while (w && (w->style & WS_CHILD) && w->parent) {
        if (w->parent == parent)
            return TRUE;
        w = Find(w->parent);
    }
    return FALSE;
}

HWND SetParent(HWND child, HWND newParent) {
    WindowRef w = Lookup(child);
    // A null parent field marks a top-level window, so the desktop is turned into null before the
    // checks.
    if (IsDesktop(newParent))
        newParent = nullptr;
    WindowRef p = newParent ? Lookup(newParent) : nullptr;
    // Refuses a window as its own parent, or one of its descendants as the new parent, since
    // either would make a loop in the tree.
    if (!w || (newParent && !p) || child == newParent || (p && IsChild(child, newParent)))
        return nullptr;
    HWND old = w->parent ? w->parent : DesktopHandle();
    bool visible = IsVisibleTree(*w);
    if (visible)
        ShowWindow(child, SW_HIDE);
    // This must run before `parent` changes, while SiblingsOf still refers to the list that holds
    // the child. The style bits are left alone, so GetParent and IsChild go on following whatever
    // WS_CHILD says.
    std::erase(SiblingsOf(*w), child);
    w->parent = newParent;
    if (p) {
        p->children.insert(p->children.begin(), child);
        // Only top-level windows own a surface, so one that becomes a child gives its surface up.
        w->surface.reset();
    } else {
        TopLevelOrder().insert(TopLevelOrder().begin(), child);
        ResizeSurface(*w);
    }
    if (visible)
        ShowWindow(child, SW_SHOWNA);
    return old;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
    if (!proc)
        return FALSE;
    if (!parent || IsDesktop(parent))
        return EnumWindows(proc, param);
    WindowRef p = Lookup(parent);
    if (!p)
        return FALSE;
    // The result is dropped: a callback that stops the walk early still yields TRUE.
    EnumDescendants(p, proc, param);
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
    if (!proc)
        return FALSE;
    std::vector<HWND> tops = TopLevelOrder();
    for (HWND h : tops)
        if (Find(h) && !proc(h, param))
            break;
    return TRUE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    for (HWND h : TopLevelOrder()) {
        WindowRef w = Find(h);
        if (!w)
            continue;
        // A null class name matches any class. A value that is an integer in pointer form is
        // compared as an atom, anything else as a name.
        bool classOk = !className || (IS_INTRESOURCE(className) ? w->cls->atom == ATOM(uintptr_t(className))
                                                                : NamesEqual(w->cls->name, className));
        if (classOk && (!windowName || w->text == windowName))
            return h;
    }
    return nullptr;
}

HWND GetDlgItem(HWND dialog, int id) {
    WindowRef d = Lookup(dialog);
    if (!d)
        return nullptr;
    // Looks at direct children only; if ids repeat, the topmost child wins.
    for (HWND h : d->children) {
        WindowRef c = Find(h);
        if (c && int(c->id) == id)
            return h;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    WindowRef w = Lookup(hwnd);
    // For a top-level window `id` holds the menu handle, so 0 is returned instead.
    return w && w->parent ? int(w->id) : 0;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    WindowRef d = Lookup(dialog);
    if (!d)
        return nullptr;
    HWND next = StepChildren(*d, control, previous, WS_TABSTOP);
    return next ? next : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    WindowRef d = Lookup(dialog);
    if (!d || !Find(control))
        return nullptr;
    // The group runs from a WS_GROUP child up to the next WS_GROUP child.
    const std::vector<HWND>& kids = d->children;
    auto it = std::find(kids.begin(), kids.end(), control);
    if (it == kids.end())
        return nullptr;
    // Example: children A, B, C, D, with WS_GROUP on A and D, and control B. The start walks back
    // to A and the end stops at D, giving the group A, B, C with origin 1; next is C, and from C
    // it wraps to A.
    auto groupStart = it;
    while (groupStart != kids.begin() && !(Find(*groupStart)->style & WS_GROUP))
        --groupStart;
    // Starts after the control, so its own WS_GROUP bit does not end the group.
    auto groupEnd = it + 1;
    while (groupEnd != kids.end() && !(Find(*groupEnd)->style & WS_GROUP))
        ++groupEnd;
    std::vector<HWND> group(groupStart, groupEnd);
    size_t n = group.size(), origin = size_t(it - groupStart);
    for (size_t k = 1; k <= n; ++k) {
        size_t i = previous ? (origin + n - k) % n : (origin + k) % n;
        // Group moves need no WS_TABSTOP, hence the 0.
        if (IsTabCandidate(group[i], 0))
            return group[i];
    }
    return control;
}
