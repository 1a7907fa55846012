/*
 * Carries a file drop from host input to the window that takes it, then serves the shell calls
 * that read it. InputDropFiles picks the accepting window, allocates a record and posts
 * WM_DROPFILES with the record's address as the HDROP in wParam; the query functions and
 * DroppedFiles read the record through the same cast. Once the message is posted the record
 * belongs to the receiver, and DragFinish ends its life, so the handle must not be queried after
 * that.
 */
#include "platform/user/drops.h"

#include "platform/user/user_api.h"
#include "platform/user/window_styles.h"
#include "platform/user/wm_messages.h"

namespace {

struct DropData {
    POINT point{}; // client coordinates of the receiver
    bool inClient = false;
    std::vector<std::wstring> files;
};

DropData* DataOf(HDROP drop) {
    return reinterpret_cast<DropData*>(drop);
}

bool Accepts(HWND hwnd) {
    return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
}

} // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept) {
    const LONG style = GetWindowLongW(hwnd, GWL_EXSTYLE);
    SetWindowLongW(hwnd, GWL_EXSTYLE, accept ? style | WS_EX_ACCEPTFILES : style & ~WS_EX_ACCEPTFILES);
}

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size) {
    const DropData* data = DataOf(drop);
    if (!data)
        return 0;
    if (index == 0xFFFFFFFFu)
        return UINT(data->files.size());
    if (index >= data->files.size())
        return 0;
    const std::wstring& name = data->files[index];
    if (file && size > 0) {
        // One place is kept for the terminator, and the full length is returned even when the copy
        // is cut: a 10-character name with size 5 copies 4, ends at file[4] and returns 10.
        const size_t copied = std::min<size_t>(name.size(), size - 1);
        name.copy(file, copied);
        file[copied] = L'\0';
    }
    return UINT(name.size());
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
    const DropData* data = DataOf(drop);
    if (!data || !point)
        return FALSE;
    *point = data->point;
    return data->inClient;
}

void DragFinish(HDROP drop) {
    delete DataOf(drop);
}

namespace user {

bool InputDropFiles(HWND topLevel, POINT screen, const std::vector<std::wstring>& files) {
    if (!IsWindow(topLevel) || files.empty())
        return false;
    HWND target = WindowFromPoint(screen);
    // The point may lie over a window outside topLevel's tree; the search then starts from
    // topLevel itself.
    if (!target || (target != topLevel && !IsChild(topLevel, target)))
        target = topLevel;
    while (target && !Accepts(target) && target != topLevel)
        target = GetParent(target);
    // A window disabled under a modal dialog takes no drop, as it takes no click.
    if (!target || !Accepts(target) || !IsWindowEnabled(target))
        return false;
    auto* data = new DropData{screen, false, files};
    ScreenToClient(target, &data->point);
    RECT client{};
    GetClientRect(target, &client);
    // Right and bottom are exclusive: a client area 100 wide takes x from 0 to 99.
    data->inClient = data->point.x >= client.left && data->point.x < client.right &&
                     data->point.y >= client.top && data->point.y < client.bottom;
    if (!PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(data), 0)) {
        delete data;
        return false;
    }
    return true;
}

std::vector<std::wstring> DroppedFiles(HDROP drop) {
    const DropData* data = DataOf(drop);
    return data ? data->files : std::vector<std::wstring>();
}

} // namespace user
