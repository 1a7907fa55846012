// Functions the window manager's files share with each other; not part of the public API.
#pragma once

#include "platform/gdi/dc_balance.h"
#include "platform/gdi/region.h"
#include "platform/user/wm/window.h"

#include <algorithm>
#include <string>

#ifndef ERROR_CANNOT_FIND_WND_CLASS
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#endif
#ifndef ERROR_TLW_WITH_WSCHILD
#define ERROR_TLW_WITH_WSCHILD 1406L
#endif
#ifndef ERROR_CLASS_HAS_WINDOWS
#define ERROR_CLASS_HAS_WINDOWS 1412L
#endif
#ifndef ERROR_INVALID_INDEX
#define ERROR_INVALID_INDEX 1413L
#endif
#ifndef ERROR_TIMER_NOT_FOUND
#define ERROR_TIMER_NOT_FOUND 1402L
#endif
#ifndef ERROR_INVALID_GW_COMMAND
#define ERROR_INVALID_GW_COMMAND 1405L
#endif
#ifndef ERROR_DC_NOT_FOUND
#define ERROR_DC_NOT_FOUND 1425L
#endif

namespace user::detail {

// The pseudo-window that stands for the screen: a valid handle with no record.
HWND DesktopHandle();
inline bool IsDesktop(HWND hwnd) {
    return hwnd == DesktopHandle();
}

// Messages (send.cpp).
LRESULT Send(const WindowRef& w, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendIfAlive(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
inline bool Alive(HWND hwnd) {
    return Find(hwnd) != nullptr;
}

// Classes (classes.cpp).
std::shared_ptr<WindowClass> FindClass(LPCWSTR name, HINSTANCE instance);
bool NamesEqual(const std::wstring& a, const std::wstring& b);

// Geometry (coords.cpp).
int Width(const RECT& r);
int Height(const RECT& r);
RECT LocalClientRect(const Window& w); // (0, 0, width, height)
POINT ClientOriginOnScreen(const Window& w);
POINT WindowOriginOnScreen(const Window& w);
WindowRef RootOf(const WindowRef& w);
// The window's rectangles in its top-level window's coordinates (the surface's).
RECT WindowRectInRoot(const Window& w);
RECT ClientRectInRoot(const Window& w);
bool IsVisibleTree(const Window& w);
std::vector<HWND>& SiblingsOf(const Window& w);

// Update regions (update.cpp). `area` is in the window's client coordinates.
void Invalidate(Window& w, const gdi::Region& area, UINT rdwFlags);
void InvalidateWhole(Window& w, bool erase); // client, frame and children
bool NeedsPaint(const Window& w);
// The next window that wants WM_PAINT (parents before children), within `filter` when given.
HWND FindWindowToPaint(HWND filter);
// Marks the parent's area under a child's old window rectangle invalid (the child moved or hid).
void ExposeParentArea(const Window& child, const RECT& oldWindowRect);

// Device contexts (dc.cpp).
gdi::Region VisibleRegion(const Window& w, bool clientArea, bool clipChildren, bool clipSiblings);
HDC MakeWindowDC(const WindowRef& w, bool windowArea, const gdi::Region* limitInRoot, bool paint);
void ReportSurfaceChange(const Window& w, const RECT& rootRect);
void ReleaseDCsOf(HWND hwnd);

// Non-client frame (nonclient.cpp, ncpaint.cpp).
RECT CalcClientRect(const Window& w, const RECT& window);
LRESULT HitTestFrame(const Window& w, POINT screen);
void PaintFrame(const WindowRef& w);
RECT CloseBoxRect(const Window& w); // window coordinates; empty without WS_SYSMENU

// Activation and focus (focus.cpp).
void Activate(HWND hwnd, WORD how);
void ActivateOtherThan(HWND leaving);
// Hands the activation of a window being minimized to another window; with none to take it, the
// minimized window keeps it, so that its keys (Alt+Space) still reach it.
void ActivateOtherThanMinimized(HWND minimized);
void ForgetFocusAndCapture(HWND dying, bool notify);

// Positioning (setwindowpos.cpp).
void ResizeSurface(Window& w);

// The queue, timers and input (queue.cpp, timers.cpp, input.cpp).
void PurgeMessagesFor(HWND hwnd);
void KillTimersOf(HWND hwnd);
bool TakeDueTimer(HWND filter, MSG* msg, bool remove);
bool NextTimerDue(DWORD* due);
bool TakeInput(HWND filter, UINT first, UINT last, bool remove, MSG* msg);
bool MessageMatches(const MSG& msg, HWND filter, UINT first, UINT last);
void StampMessage(MSG* msg);
void SetMessageTimeAndPos(DWORD time, POINT pos);
// Caption dragging, border sizing (a sizing edge's hit) and the caption buttons' press (HTCLOSE,
// HTMAXBUTTON, HTMINBUTTON), driven by the mouse (nctrack.cpp).
void StartCaptionTracking(HWND hwnd, LRESULT hit, POINT screen);
// The window menu's Move (`size` false) and Size: the arrow keys move the window or its edges.
void StartKeyboardTracking(HWND hwnd, bool size);
bool KeyboardTrackingActive();
void TrackKey(UINT vk);
bool TrackingActive();
void TrackMouse(POINT screen, bool buttonUp);

// Keyboard state (keys.cpp).
void SetSyncKeyDown(int vk, bool down);
void SetAsyncKeyDown(int vk, bool down);
bool AsyncKeyDown(int vk);
bool SyncKeyDown(int vk);
WPARAM MouseKeyFlags();
UINT ScanCodeOf(UINT vk);
bool IsExtendedKey(UINT vk);
// True while the message being handled is the release of an Alt that was pressed and released with
// no other key or button in between (input.cpp): that release enters menu mode.
bool AltReleasedAlone();

std::string Narrow(const std::wstring& text);

} // namespace user::detail

namespace user::detail {
// The checked build's DC balance (dc_check.cpp): the DC a painting message hands its handler, or
// NULL; and the abort, naming the window, when the DC came back changed.
HDC PaintedDc(UINT msg, WPARAM wParam, LPARAM lParam);
void CheckDcRestored(HDC dc, const gdi::DcPicture& before, HWND hwnd, const char* entry);

void PostFront(const MSG& msg);
// Posted by TranslateMessage for F1; DefWindowProc turns it into WM_HELP for the window it reached.
inline constexpr UINT kKeyF1 = 0x004D;
bool PeekAny(MSG* msg);
bool RemoveAny(MSG* msg);
bool IsRegisteredTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);
} // namespace user::detail
