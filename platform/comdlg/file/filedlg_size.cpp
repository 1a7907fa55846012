// Sizing the file dialog by its border or its size grip: the list grows with the dialog, the rows
// below it and the buttons follow the edges, the child's panel moves with the bottom, and the next
// dialog of the process starts as much larger than its first size as the user left the last.
#include "platform/comdlg/file/filedlg_run.h"

#include "platform/user/controls.h"

#include <algorithm>

namespace comdlg::file {
namespace {

// Which edges a control follows: moving with the right or bottom edge, or growing with it.
struct Anchor {
    int id;
    bool moveX, moveY, growX, growY;
};

constexpr Anchor kAnchors[] = {
    {stc4, false, false, false, false}, {cmb2, false, false, true, false},
    {ctl1, true, false, false, false},  {lst1, false, false, true, true},
    {stc3, false, true, false, false},  {edt1, false, true, true, false},
    {IDOK, true, true, false, false},   {stc2, false, true, false, false},
    {cmb1, false, true, true, false},   {IDCANCEL, true, true, false, false},
    {chx1, false, true, false, false},
};

// How much larger than its first size the user last left a dialog, so that a dialog with another
// child panel grows by as much.
SIZE& RememberedGrowth() {
    static SIZE growth{0, 0};
    return growth;
}

RECT RectIn(HWND dialog, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

SIZE WindowSize(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

} // namespace

bool IsSizable(const OPENFILENAMEW& ofn) {
    const bool custom = (ofn.Flags & (OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)) != 0;
    return !custom || (ofn.Flags & OFN_ENABLESIZING);
}

void PrepareSizing(FileDialogRun& run) {
    if (!(GetWindowLongW(run.dialog, GWL_STYLE) & WS_THICKFRAME))
        return;
    GetClientRect(run.dialog, &run.sizing.initialClient);
    for (const Anchor& anchor : kAnchors)
        if (HWND control = GetDlgItem(run.dialog, anchor.id))
            run.sizing.placed.push_back({control, RectIn(run.dialog, control)});
    if (run.child)
        run.sizing.childAt = RectIn(run.dialog, run.child);
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    const RECT& client = run.sizing.initialClient;
    run.sizing.grip =
        CreateWindowExW(0, WC_SCROLLBAR, L"", WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, client.right - cx,
                        client.bottom - cy, cx, cy, run.dialog, nullptr, nullptr, nullptr);
    run.sizing.minimum = WindowSize(run.dialog);
    run.sizing.ready = true;
    const SIZE growth = RememberedGrowth();
    if (growth.cx > 0 || growth.cy > 0)
        SetWindowPos(run.dialog, nullptr, 0, 0, run.sizing.minimum.cx + growth.cx,
                     run.sizing.minimum.cy + growth.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LayOutForSize(FileDialogRun& run) {
    if (!run.sizing.ready)
        return;
    RECT client;
    GetClientRect(run.dialog, &client);
    const int dx = std::max<int>(0, client.right - run.sizing.initialClient.right);
    const int dy = std::max<int>(0, client.bottom - run.sizing.initialClient.bottom);
    for (size_t i = 0; i < run.sizing.placed.size(); ++i) {
        const Anchor& anchor = kAnchors[i];
        const auto& [control, at] = run.sizing.placed[i];
        const int x = at.left + (anchor.moveX ? dx : 0), y = at.top + (anchor.moveY ? dy : 0);
        const int w = at.right - at.left + (anchor.growX ? dx : 0),
                  h = at.bottom - at.top + (anchor.growY ? dy : 0);
        SetWindowPos(control, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (run.child)
        SetWindowPos(run.child, nullptr, run.sizing.childAt.left, run.sizing.childAt.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (run.sizing.grip) {
        RECT grip;
        GetClientRect(run.sizing.grip, &grip);
        SetWindowPos(run.sizing.grip, nullptr, client.right - grip.right, client.bottom - grip.bottom, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(run.dialog, nullptr, TRUE);
}

void LimitTracking(const FileDialogRun& run, MINMAXINFO* limits) {
    if (run.sizing.ready)
        limits->ptMinTrackSize = POINT{run.sizing.minimum.cx, run.sizing.minimum.cy};
}

void RememberSize(const FileDialogRun& run) {
    if (!run.sizing.ready)
        return;
    const SIZE size = WindowSize(run.dialog);
    RememberedGrowth() = SIZE{std::max<LONG>(0, size.cx - run.sizing.minimum.cx),
                              std::max<LONG>(0, size.cy - run.sizing.minimum.cy)};
}

} // namespace comdlg::file
