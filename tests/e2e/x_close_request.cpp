/*
 * Sends one ClientMessage over a connection opened just for this call; true means the event was
 * sent, not that the window closed.
 */
#include "tests/e2e/x_close_request.h"

#include <X11/Xlib.h>

#include <cstdlib>

bool AskWindowManagerToClose(const std::string& display, const std::string& window) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(window.c_str(), &end, 10);
    // An empty string also leaves end on the terminator, hence its own test; "12x" stops at the x.
    if (window.empty() || *end != '\0')
        return false;
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(x, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2; // from a pager: the user's own request
    // Window managers select SubstructureRedirect on the root, so this mask reaches them.
    Status sent =
        XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(x);
    XCloseDisplay(x);
    return sent != 0;
}
