// The message queue. Retrieval order follows the platform: posted messages, then WM_QUIT, then
// input, then WM_PAINT for a window with an update region, then WM_TIMER for a due timer. WM_PAINT
// and WM_TIMER are synthesised on retrieval, never queued.
#include "platform/user/presenter.h"
#include "platform/user/testing.h"
#include "platform/user/wm/internal.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace user::detail {
namespace {

// Keeps one queue for the whole program and picks the next message from several sources. Retrieve
// tries them in order and stops at the first that has something; the Get, Peek and Wait calls all
// go through it. GetMessageW and PeekMessageW first let the presenter deliver pending input, and
// the blocking calls alternate Retrieve with WaitForMessage until a message fits. Quit is a flag,
// not an entry in the deque. The time and position are those of the last message removed, for
// GetMessageTime and GetMessagePos; peeking leaves them alone.
struct Queue {
    std::deque<MSG> posted;
    bool quit = false;
    int quitCode = 0;
    DWORD time = 0;
    POINT pos{0, 0};
};

Queue& queue() {
    static Queue q;
    return q;
}

bool InRange(UINT m, UINT first, UINT last) {
    // Two zeros mean no filter; otherwise both ends are included.
    return (first == 0 && last == 0) || (m >= first && m <= last);
}

bool TakePosted(HWND filter, UINT first, UINT last, bool remove, MSG* msg) {
    auto& posted = queue().posted;
    // Takes the oldest match and leaves the messages skipped before it in place. The loop must end
    // after the erase, which invalidates the iterator.
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!MessageMatches(*it, filter, first, last))
            continue;
        *msg = *it;
        if (remove)
            posted.erase(it);
        return true;
    }
    return false;
}

bool TakeQuit(UINT first, UINT last, bool remove, MSG* msg) {
    Queue& q = queue();
    // WM_QUIT belongs to no window, so the window filter is not consulted, but the message range
    // can hold it back. It stays pending until it is removed.
    if (!q.quit || !InRange(WM_QUIT, first, last))
        return false;
    *msg = MSG{nullptr, WM_QUIT, WPARAM(q.quitCode), 0, 0, {0, 0}};
    StampMessage(msg);
    if (remove)
        q.quit = false;
    return true;
}

// There is no remove flag because nothing is queued: the same window can be reported again until
// it no longer needs painting.
bool TakePaint(HWND filter, UINT first, UINT last, MSG* msg) {
    if (!InRange(WM_PAINT, first, last))
        return false;
    HWND h = FindWindowToPaint(filter);
    if (!h)
        return false;
    *msg = MSG{h, WM_PAINT, 0, 0, 0, {0, 0}};
    StampMessage(msg);
    return true;
}

bool Retrieve(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
    // The timer's range is tested here because TakeDueTimer is not given one.
    bool found = TakePosted(filter, first, last, remove, msg) || TakeQuit(first, last, remove, msg) ||
                 TakeInput(filter, first, last, remove, msg) || TakePaint(filter, first, last, msg) ||
                 (InRange(WM_TIMER, first, last) && TakeDueTimer(filter, msg, remove));
    if (found && remove) {
        queue().time = msg->time;
        queue().pos = msg->pt;
    }
    return found;
}

[[noreturn]] void DieDeadlocked() {
    std::string open = user::DescribeOpenWindows();
    std::fprintf(stderr,
                 "GetMessage: no message can ever arrive (no presenter, and nothing posted, no input, no "
                 "paint and no timer due): a modal loop was left running. Windows still open:\n%s",
                 open.c_str());
    // abort need not flush streams, so the report is pushed out first.
    std::fflush(stderr);
    std::abort();
}

// Blocks until something may be retrievable; aborts when nothing ever can be.
void WaitForMessage() {
    user::Presenter* presenter = user::GetPresenter();
    if (!presenter)
        DieDeadlocked();
    // Minus one means no timer is pending, so only input could end the wait.
    int timeout = -1;
    DWORD due;
    if (NextTimerDue(&due)) {
        DWORD now = user::CurrentTime();
        // Due 1500 at time 1200 waits 300. An overdue timer gives 0, where the unsigned
        // subtraction would wrap to a huge wait.
        timeout = due > now ? int(due - now) : 0;
    }
    // A pump that brings nothing is normal when a timer set the timeout: the caller's loop then
    // finds the timer due. Without one it is a deadlock.
    if (!presenter->PumpInput(true, timeout) && timeout < 0)
        DieDeadlocked();
}

} // namespace

bool MessageMatches(const MSG& msg, HWND filter, UINT first, UINT last) {
    // The filter value -1 accepts only messages without a window. A real handle also accepts
    // messages for its descendants, and null accepts everything.
    if (filter == reinterpret_cast<HWND>(-1)) {
        if (msg.hwnd)
            return false;
    } else if (filter && msg.hwnd != filter && !IsChild(filter, msg.hwnd)) {
        return false;
    }
    return InRange(msg.message, first, last);
}

void StampMessage(MSG* msg) {
    msg->time = user::CurrentTime();
    GetCursorPos(&msg->pt);
}

void PurgeMessagesFor(HWND hwnd) {
    std::erase_if(queue().posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

// Goes ahead of messages already posted and keeps the time and position it came with, unlike
// PostMessageW, which stamps.
void PostFront(const MSG& msg) {
    queue().posted.push_front(msg);
}

bool PeekAny(MSG* msg) {
    return Retrieve(msg, nullptr, 0, 0, false);
}

bool RemoveAny(MSG* msg) {
    return Retrieve(msg, nullptr, 0, 0, true);
}

} // namespace user::detail

using namespace user::detail;

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : TopLevelOrder())
            PostMessageW(h, msg, wParam, lParam);
        return TRUE;
    }
    // A null window is allowed and makes a thread message; an unknown handle fails.
    if (hwnd && !Lookup(hwnd))
        return FALSE;
    MSG m{hwnd, msg, wParam, lParam, 0, {0, 0}};
    StampMessage(&m);
    queue().posted.push_back(m);
    return TRUE;
}

// The thread id is ignored, as there is one queue.
BOOL PostThreadMessageW(DWORD, UINT msg, WPARAM wParam, LPARAM lParam) {
    return PostMessageW(nullptr, msg, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    // Posting quit again before it is retrieved leaves a single WM_QUIT with the later code.
    queue().quit = true;
    queue().quitCode = exitCode;
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg)
        return -1;
    if (user::Presenter* p = user::GetPresenter())
        p->PumpInput(false, 0);
    while (!Retrieve(msg, hwnd, filterMin, filterMax, true))
        WaitForMessage();
    // Zero only for WM_QUIT, which ends the usual message loop; the null pointer case above
    // returns -1, which is not zero.
    return msg->message != WM_QUIT;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg)
        return FALSE;
    if (user::Presenter* p = user::GetPresenter())
        p->PumpInput(false, 0);
    return Retrieve(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0);
}

BOOL WaitMessage() {
    MSG m;
    // Peeks without removing, so the message is still there for the next GetMessageW.
    while (!Retrieve(&m, nullptr, 0, 0, false))
        WaitForMessage();
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg)
        return 0;
    // lParam holds a callback address. It is called only while that timer is still registered with
    // it, so a message left over from a killed timer is dropped.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        if (IsRegisteredTimerProc(msg->hwnd, msg->wParam, proc))
            proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    // The window may have been destroyed since the message was retrieved, so the handle is looked
    // up again.
    WindowRef w = Lookup(msg->hwnd);
    return w ? Send(w, msg->message, msg->wParam, msg->lParam) : 0;
}

LONG GetMessageTime() {
    return LONG(queue().time);
}

DWORD GetMessagePos() {
    // Each coordinate keeps its low 16 bits: x = -5 becomes 0xfffb, which a caller reads back as a
    // signed short.
    return DWORD(MAKELONG(queue().pos.x & 0xffff, queue().pos.y & 0xffff));
}
