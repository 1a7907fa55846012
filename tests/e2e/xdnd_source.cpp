/*
 * Performs one complete XDND drop as a blocking call. DropUriList opens a connection held in
 * Connection, checks that the target announces support, sends enter and position, and waits for
 * the status answer before it sends leave or drop. It then serves selection requests until the
 * finished message arrives. NextEvent limits the waits, so a silent target leads to false and a
 * reason instead of a hang.
 */
#include "tests/e2e/xdnd_source.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>

namespace {

// Limits one wait for an event, not the whole drop: an event that arrives starts a new five
// seconds.
constexpr int kAnswerMs = 5000;

// Releases the X resources on every return path of DropUriList, the window before the connection
// it belongs to.
struct Connection {
    Display* display = nullptr;
    Window source = None;
    ~Connection() {
        if (!display)
            return;
        if (source != None)
            XDestroyWindow(display, source);
        XCloseDisplay(display);
    }
};

void Send(Display* display, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    const long data[5] = {l0, l1, l2, l3, l4};
    for (int i = 0; i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    // With an empty event mask the server delivers the event to the client that created the target
    // window, whatever events it selected.
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// The next event for the source window, waiting at most kAnswerMs.
bool NextEvent(Display* display, XEvent* event) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
    // XPending also counts events Xlib has already read into its queue; polling the socket first
    // could sleep while one waits there.
    while (XPending(display) == 0) {
        const long left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, int(left));
    }
    XNextEvent(display, event);
    return true;
}

} // namespace

bool DropUriList(const std::string& displayName, unsigned long target, int x, int y,
                 const std::string& uriList, std::string* error) {
    Connection c;
    c.display = XOpenDisplay(displayName.c_str());
    if (!c.display) {
        *error = "cannot connect to " + displayName;
        return false;
    }
    Display* d = c.display;
    auto atom = [d](const char* name) { return XInternAtom(d, name, False); };
    const Atom aware = atom("XdndAware"), enter = atom("XdndEnter"), position = atom("XdndPosition"),
               status = atom("XdndStatus"), drop = atom("XdndDrop"), finished = atom("XdndFinished"),
               leave = atom("XdndLeave"), selection = atom("XdndSelection"), copy = atom("XdndActionCopy"),
               uris = atom("text/uri-list");

    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, target, aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &data);
    // Xlib returns format 32 items as longs, hence the read as an Atom. A window without the
    // property gives version 0 and is refused below.
    const long version = data && count == 1 ? long(*reinterpret_cast<Atom*>(data)) : 0;
    if (data)
        XFree(data);
    if (version < 3) {
        *error = "the window is not XDND aware";
        return false;
    }
    c.source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    // The target asks the selection's owner for the data, so ownership has to come before the
    // drop.
    XSetSelectionOwner(d, selection, c.source, CurrentTime);

    const long src = long(c.source);
    // The version sits in the top byte: 5 << 24 is 0x05000000. Bit 0 stays clear, which says that
    // the offered types are in this message.
    Send(d, target, enter, src, std::min(version, 5L) << 24, long(uris), 0, 0);
    // x takes the high 16 bits and y the low ones: (100, 50) becomes 6553650. The mask keeps a
    // negative y from overwriting x.
    Send(d, target, position, src, 0, long(x) << 16 | (y & 0xFFFF), CurrentTime, long(copy));
    XEvent event;
    bool accepted = false, answered = false;
    while (!answered) {
        if (!NextEvent(d, &event)) {
            *error = "the target gave no XdndStatus";
            return false;
        }
        if (event.type == ClientMessage && event.xclient.message_type == status) {
            answered = true;
            accepted = (event.xclient.data.l[1] & 1) != 0;
        }
    }
    if (!accepted) {
        Send(d, target, leave, src, 0, 0, 0, 0);
        *error = "the target refused the drop";
        return false;
    }
    Send(d, target, drop, src, 0, CurrentTime, 0, 0);
    for (;;) {
        if (!NextEvent(d, &event)) {
            *error = "the target did not finish the drop";
            return false;
        }
        if (event.type == SelectionRequest) {
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XEvent notify{};
            notify.xselection.type = SelectionNotify;
            notify.xselection.requestor = request.requestor;
            notify.xselection.selection = request.selection;
            notify.xselection.target = request.target;
            notify.xselection.time = request.time;
            // None tells the requestor that the conversion failed. For the offered type the data
            // is stored before the notification, because the requestor reads the property when
            // that event arrives.
            notify.xselection.property = None;
            if (request.target == uris) {
                XChangeProperty(d, request.requestor, request.property, uris, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(uriList.data()), int(uriList.size()));
                notify.xselection.property = request.property;
            }
            XSendEvent(d, request.requestor, False, NoEventMask, &notify);
            XFlush(d);
        } else if (event.type == ClientMessage && event.xclient.message_type == finished) {
            return true;
        }
    }
}
