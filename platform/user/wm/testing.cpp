// Test hooks: the modal-loop hook, running the loop until idle, the presenter seam and the description
// of open windows for failure messages.
#include "platform/user/testing.h"
#include "platform/user/presenter.h"
#include "platform/user/wm/internal.h"

#include <cstdio>
#include <cstdlib>

namespace user {
namespace {

// More messages than any real idle pass handles: a window that never validates its WM_PAINT, or two
// windows that keep posting to each other.
constexpr size_t kIdleMessageLimit = 1000000;

struct Hooks {
    ModalHook modal;
    MessageFilter filter;
    Presenter* presenter = nullptr;
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

} // namespace

ModalHook SetModalHook(ModalHook hook) {
    return std::exchange(hooks().modal, std::move(hook));
}

void NotifyModalLoopStarting(HWND dialog) {
    ModalHook hook = hooks().modal; // a copy: the hook may replace itself
    if (hook)
        hook(dialog);
}

MessageFilter SetMessageFilter(MessageFilter filter) {
    return std::exchange(hooks().filter, std::move(filter));
}

size_t RunUntilIdle() {
    size_t handled = 0;
    MSG msg;
    if (Presenter* p = GetPresenter())
        p->PumpInput(false, 0);
    while (detail::PeekAny(&msg) && msg.message != WM_QUIT) {
        detail::RemoveAny(&msg);
        if (++handled > kIdleMessageLimit) {
            std::fprintf(stderr, "RunUntilIdle: messages never stop (last: %#x to %p); windows open:\n%s",
                         msg.message, static_cast<void*>(msg.hwnd), DescribeOpenWindows().c_str());
            std::abort();
        }
        MessageFilter filter = hooks().filter;
        if (filter && filter(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return handled;
}

std::string DescribeOpenWindows() {
    std::string out;
    for (HWND h : detail::AllWindows()) {
        detail::WindowRef w = detail::Find(h);
        if (!w)
            continue;
        char line[64];
        std::snprintf(line, sizeof line, "  %p ", static_cast<void*>(h));
        out += line;
        out += "class \"" + detail::Narrow(w->cls ? w->cls->name : L"") + "\" text \"" +
               detail::Narrow(w->text) + "\"" + (w->parent ? " (child)" : "") + "\n";
    }
    return out.empty() ? "  (none)\n" : out;
}

void SetPresenter(Presenter* presenter) {
    hooks().presenter = presenter;
}

Presenter* GetPresenter() {
    return hooks().presenter;
}

gdi::Surface* TopLevelSurface(HWND hwnd) {
    detail::WindowRef w = detail::Find(hwnd);
    return w && !w->parent ? w->surface.get() : nullptr;
}

} // namespace user

namespace user::detail {

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out += (c >= 0x20 && c < 0x7f) ? char(c) : '?';
    return out;
}

} // namespace user::detail
