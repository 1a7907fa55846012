// Hooks for tests and the test driver: counters, the modal-loop hook, running the loop until idle and
// the virtual clock that drives timers when there is no presenter.
#pragma once

#include "platform/kernel/wintypes.h"

#include <cstddef>
#include <functional>
#include <string>

namespace user {

// Windows created and not yet destroyed.
size_t LiveWindowCount();
// Device contexts handed out by GetDC, GetWindowDC, GetDCEx and BeginPaint and not yet given back.
size_t LiveWindowDCCount();

// Runs `hook(dialog)` each time a dialog's modal loop starts (NotifyModalLoopStarting); an empty
// function removes it. Returns the previous hook, so a test can chain or restore it.
using ModalHook = std::function<void(HWND dialog)>;
ModalHook SetModalHook(ModalHook hook);
// Called by the dialog code right before its modal loop takes its first message.
void NotifyModalLoopStarting(HWND dialog);

// Runs before TranslateMessage/DispatchMessage in RunUntilIdle; returning true means the message was
// handled (the dialog manager installs IsDialogMessage here for its modal dialogs).
using MessageFilter = std::function<bool(MSG& msg)>;
MessageFilter SetMessageFilter(MessageFilter filter);

// Retrieves and dispatches every posted message, pending input, WM_PAINT and due WM_TIMER until none
// is left. Stops early (and leaves it queued) when WM_QUIT is pending. Returns the messages handled.
size_t RunUntilIdle();

// Milliseconds of the window manager's clock: virtual without a presenter (it moves only through
// AdvanceVirtualClock), the monotonic clock with one.
DWORD CurrentTime();
void AdvanceVirtualClock(DWORD milliseconds);

// A line per window still open (handle, class, text), for failure messages.
std::string DescribeOpenWindows();

} // namespace user
