/*
 * Works with Xlib on two kinds of connection. SDL's own, borrowed through the window's
 * SDL_SysWMinfo, serves to look for a window manager and to map or unmap windows; private ones
 * serve to read the font resolution and to hold the pointer grab. The grab's connection opens at
 * the first successful Start, outlives Stop and closes with the object. WaitForInput sleeps on
 * SDL's connection and the grab's together, after which Poll drains the grab's events.
 */
#include "platform/present/sdl_x11.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdlib>
#include <string>

namespace present {
namespace {

// The version must be filled in before SDL_GetWindowWMInfo, which refuses the call otherwise. The
// returned display stays SDL's, so callers must not close it.
Display* DisplayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

// The window a running manager names on `of`, checked to name itself too, so that a manager that
// died and left the property behind does not count.
Window SupportingWindow(Display* display, Window of) {
    // True means look up only: None says no client ever created the atom, so no manager can have
    // set the property.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return None;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    Window found = None;
    // Success alone proves little: a missing property or one of another type also returns Success,
    // hence the tests of type, format and count. Xlib delivers a 32-bit item as a long, the width
    // of Window, so the cast reads one whole item.
    if (XGetWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &remaining,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        found = *reinterpret_cast<Window*>(data);
    // Xlib may allocate a buffer even when the tests above reject the answer, so it is freed
    // outside them.
    if (data)
        XFree(data);
    return found;
}

// Xlib's handler ends the process on any error; a request of the grab's own connection that fails
// (a window gone in between) must not take the host with it.
Display* g_grabDisplay = nullptr;
XErrorHandler g_previousHandler = nullptr;

// Errors of other connections, SDL's among them, go on to the handler that was installed before.
int OnXError(Display* display, XErrorEvent* error) {
    if (display == g_grabDisplay)
        return 0;
    return g_previousHandler ? g_previousHandler(display, error) : 0;
}

} // namespace

bool WindowManagerRunning(SDL_Window* window) {
    Display* display = DisplayOf(window);
    if (!display)
        return false;
    Window manager = SupportingWindow(display, DefaultRootWindow(display));
    // If the root names window 7, window 7 must name 7 as well. A root that names none stops here,
    // before a request about window None.
    return manager != None && SupportingWindow(display, manager) == manager;
}

bool MapWithoutFocus(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    XMapRaised(info.info.x11.display, info.info.x11.window);
    // Xlib buffers requests; without the flush the popup could stay unseen until something else
    // used the connection.
    XFlush(info.info.x11.display);
    return true;
}

bool Unmap(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    XUnmapWindow(info.info.x11.display, info.info.x11.window);
    XFlush(info.info.x11.display);
    return true;
}

int XResourceDpi() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    int dpi = 0;
    // The resource string holds lines "name:\tvalue"; only Xft.dpi matters here.
    if (const char* resources = XResourceManagerString(display)) {
        const std::string text(resources);
        for (size_t at = text.find("Xft.dpi:"); at != std::string::npos; at = text.find("Xft.dpi:", at + 1)) {
            // Only a match at the start of a line counts, so the tail of a longer name such as
            // "MyXft.dpi:" is passed over.
            if (at != 0 && text[at - 1] != '\n')
                continue;
            // The 8 skips "Xft.dpi:" and strtod skips the tab, so "Xft.dpi:\t96" gives 96. A
            // fraction is cut off, and a value that is no number gives 0, as if unset.
            dpi = int(std::strtod(text.c_str() + at + 8, nullptr));
            break;
        }
    }
    XCloseDisplay(display);
    return dpi;
}

bool WaitForInput(SDL_Window* window, const PointerGrab& grab, int timeoutMs, int other) {
    Display* display = DisplayOf(window);
    if (!display)
        return false;
    pollfd fds[3] = {{ConnectionNumber(display), POLLIN, 0}};
    nfds_t count = 1;
    for (int descriptor : {grab.Descriptor(), other})
        if (descriptor >= 0)
            fds[count++] = {descriptor, POLLIN, 0};
    // The result is ignored: input, timeout and a signal all return true, so the caller must look
    // at each connection itself. Events Xlib has already queued do not wake poll; check Pending
    // first.
    poll(fds, count, timeoutMs);
    return true;
}

int PointerGrab::Descriptor() const {
    return m_display ? ConnectionNumber(m_display) : -1;
}

bool PointerGrab::Pending() const {
    return m_display && XPending(m_display) > 0;
}

PointerGrab::~PointerGrab() {
    Stop();
    if (m_display)
        XCloseDisplay(m_display);
}

bool PointerGrab::Start(SDL_Window* window) {
    if (m_active)
        return true;
    Display* shared = DisplayOf(window);
    if (!m_display && shared) {
        m_display = XOpenDisplay(DisplayString(shared));
        g_grabDisplay = m_display;
        g_previousHandler = XSetErrorHandler(OnXError);
    }
    if (!m_display)
        return false;
    unsigned int mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    // With owner_events False, events are reported against the root window wherever the pointer
    // is, and the async modes keep input flowing. A refusal, such as another client's grab, leaves
    // the connection open for the next Start.
    m_active = XGrabPointer(m_display, DefaultRootWindow(m_display), False, mask, GrabModeAsync,
                            GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    XFlush(m_display);
    return m_active;
}

void PointerGrab::Stop() {
    if (!m_active)
        return;
    m_active = false;
    XUngrabPointer(m_display, CurrentTime);
    XFlush(m_display);
}

void PointerGrab::Poll(const Sink& sink) {
    while (m_display && XPending(m_display) > 0) {
        XEvent e;
        XNextEvent(m_display, &e);
        // Events left over from before Stop are read and dropped, so Pending can turn false. The
        // test is made per event because the sink itself may call Stop.
        if (!m_active)
            continue;
        if (e.type == MotionNotify)
            sink(Kind::Move, 0, e.xmotion.x_root, e.xmotion.y_root);
        else if (e.type == ButtonPress || e.type == ButtonRelease)
            sink(e.type == ButtonPress ? Kind::Press : Kind::Release, int(e.xbutton.button), e.xbutton.x_root,
                 e.xbutton.y_root);
    }
}

} // namespace present
