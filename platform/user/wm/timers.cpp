// Timers and the window manager's clock. Without a presenter the clock is virtual and moves only when a
// test advances it, so timer tests are deterministic; a due timer yields one WM_TIMER however many
// periods have passed, as on the platform.
#include "platform/user/presenter.h"
#include "platform/user/testing.h"
#include "platform/user/wm/internal.h"

#include <chrono>

namespace user::detail {
namespace {

// SetTimer clamps every interval to this range. The upper limit is the largest positive LONG,
// which IsDue and NextTimerDue rely on because they compare times as signed differences.
constexpr UINT kMinimumInterval = 10;
constexpr UINT kMaximumInterval = 0x7fffffff;

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT interval;
    DWORD due;
    TIMERPROC proc;
};

struct Clock {
    DWORD virtualNow = 0;
    std::vector<Timer> timers;
    UINT_PTR nextThreadTimerId = 0x7000;
};

Clock& timerClock() {
    static Clock c;
    return c;
}

// Milliseconds since the first call, which fixes `start`. The cast to DWORD lets the count wrap,
// so compare results by difference and not with `<`.
DWORD RealNow() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return DWORD(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

bool IsDue(const Timer& t, DWORD now) {
    // The signed difference survives a wrap of the clock: with due = 5 and now = 0xFFFFFFFB it is
    // -10, so the timer still waits, where a plain `now >= due` would fire it.
    return LONG(now - t.due) >= 0;
}

// The pointer goes into the timer vector, so use it before anything adds or erases a timer.
Timer* FindTimer(HWND hwnd, UINT_PTR id) {
    for (Timer& t : timerClock().timers)
        if (t.hwnd == hwnd && t.id == id)
            return &t;
    return nullptr;
}

} // namespace

// Takes the first due timer in list order that passes the filter. With `remove` false the timer
// stays due, and the next call finds it again.
bool TakeDueTimer(HWND filter, MSG* msg, bool remove) {
    DWORD now = user::CurrentTime();
    for (Timer& t : timerClock().timers) {
        if (!IsDue(t, now))
            continue;
        MSG m{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now, {0, 0}};
        GetCursorPos(&m.pt);
        if (!MessageMatches(m, filter, WM_TIMER, WM_TIMER))
            continue;
        *msg = m;
        // Rearming counts from now, which merges missed periods: interval 100, due at 100, taken
        // at 350, next due at 450.
        if (remove)
            t.due = now + t.interval;
        return true;
    }
    return false;
}

bool NextTimerDue(DWORD* due) {
    auto& timers = timerClock().timers;
    if (timers.empty())
        return false;
    DWORD now = user::CurrentTime();
    // Offsets from now can be negative for overdue timers; the result is then now itself. With now
    // = 100 and timers due at 90 and 130, best is -10 and the answer is 100.
    LONG best = LONG(timers.front().due - now);
    for (const Timer& t : timers)
        best = std::min(best, LONG(t.due - now));
    *due = now + DWORD(std::max<LONG>(best, 0));
    return true;
}

void KillTimersOf(HWND hwnd) {
    std::erase_if(timerClock().timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

// TakeDueTimer carries the callback in lParam; this tells whether such a pointer still belongs to
// a live timer.
bool IsRegisteredTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
    Timer* t = FindTimer(hwnd, id);
    return t && t->proc == proc;
}

} // namespace user::detail

namespace user {

DWORD CurrentTime() {
    return GetPresenter() ? detail::RealNow() : detail::timerClock().virtualNow;
}

void AdvanceVirtualClock(DWORD milliseconds) {
    detail::timerClock().virtualNow += milliseconds;
}

} // namespace user

using namespace user::detail;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (hwnd && !Lookup(hwnd))
        return 0;
    UINT interval = std::clamp(elapseMs, kMinimumInterval, kMaximumInterval);
    // A timer without a window keeps its id only if that id already exists; otherwise it gets a
    // fresh one, so callers must use the returned id.
    if (!hwnd && (!id || !FindTimer(nullptr, id)))
        id = timerClock().nextThreadTimerId++;
    DWORD due = user::CurrentTime() + interval;
    // Setting an existing timer again replaces its callback and interval and restarts its wait.
    if (Timer* t = FindTimer(hwnd, id))
        *t = Timer{hwnd, id, interval, due, proc};
    else
        timerClock().timers.push_back(Timer{hwnd, id, interval, due, proc});
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = timerClock().timers;
    auto before = timers.size();
    std::erase_if(timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (timers.size() == before) {
        SetLastError(ERROR_TIMER_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}
