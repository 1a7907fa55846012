/*
 * Plays both sides of a clipboard exchange on one X connection. As owner, Offer stores the formats
 * and claims CLIPBOARD; Serve then passes queued events to Handle, which answers requests or drops
 * the data once ownership is lost. As reader, Types and Fetch use Convert, which asks the owner to
 * write into m_property on m_window, waits and reads it. Waiting goes through WaitFor, which gives
 * unrelated events to Handle, so other programs are answered even during a read.
 */
#include "platform/present/x_selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <climits>
#include <cstring>

namespace present {
namespace {

// How long another program may take to answer one request or send one increment.
constexpr int kAnswerMs = 3000;

// Xlib's handler ends the process on any error; a request that fails on this connection (a
// requestor's window gone before its answer) must not take the host with it.
std::vector<Display*> g_selectionDisplays;
XErrorHandler g_previousHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    for (Display* own : g_selectionDisplays)
        if (own == display)
            return 0;
    return g_previousHandler ? g_previousHandler(display, error) : 0;
}

// Zero or negative once the deadline has passed. The cast cuts fractions, so 0.4 ms left counts as
// 0 and ends a wait.
long RemainingMs(std::chrono::steady_clock::time_point deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
        .count();
}

} // namespace

// Wraps XEvent so that the header can declare it without including Xlib.
struct XSelection::Event {
    XEvent x;
};

XSelection::XSelection(const char* displayName) {
    m_display = XOpenDisplay(displayName);
    if (!m_display)
        return;
    // Only the first open connection installs the handler. Doing so again while it is in place
    // would save OnXError as its own predecessor, and a foreign error would then recurse without
    // end.
    if (g_selectionDisplays.empty())
        g_previousHandler = XSetErrorHandler(OnXError);
    g_selectionDisplays.push_back(m_display);
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    // ServerTime and ReadIncrements both wait for PropertyNotify, which the server sends only with
    // this mask. Selection events need no mask.
    XSelectInput(m_display, m_window, PropertyChangeMask);
    m_clipboard = Intern("CLIPBOARD");
    m_targets = Intern("TARGETS");
    m_incr = Intern("INCR");
    m_timestampTarget = Intern("TIMESTAMP");
    m_property = Intern("DOD_SELECTION");
    XFlush(m_display);
}

XSelection::~XSelection() {
    if (!m_display)
        return;
    // Destroying the owner window also ends the ownership on the server, so offered data does not
    // outlive this object.
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
    std::erase(g_selectionDisplays, m_display);
}

int XSelection::Descriptor() const {
    return m_display ? ConnectionNumber(m_display) : -1;
}

unsigned long XSelection::Intern(const char* name) {
    return XInternAtom(m_display, name, False);
}

std::string XSelection::AtomName(unsigned long atom) {
    // Atom 0 is None and has no name; asking the server for it would be an error, so it becomes an
    // empty string.
    char* name = atom ? XGetAtomName(m_display, atom) : nullptr;
    std::string text = name ? name : "";
    if (name)
        XFree(name);
    return text;
}

// ICCCM asks for the time of the event that took the selection, not CurrentTime: an empty append
// to a property of our own window brings back the server's time.
unsigned long XSelection::ServerTime() {
    XChangeProperty(m_display, m_window, m_property, XA_STRING, 8, PropModeAppend, nullptr, 0);
    Event event;
    if (!WaitFor(PropertyNotify, &event, kAnswerMs))
        return CurrentTime;
    return event.x.xproperty.time;
}

bool XSelection::Offer(Formats formats) {
    if (!m_display)
        return false;
    m_formats = std::move(formats);
    const unsigned long time = ServerTime();
    XSetSelectionOwner(m_display, m_clipboard, m_window, time);
    // XSetSelectionOwner reports no failure, and the server ignores a claim with an outdated time,
    // so asking for the owner is the only confirmation.
    m_owned = XGetSelectionOwner(m_display, m_clipboard) == m_window;
    m_ownedSince = time;
    if (!m_owned)
        m_formats.clear();
    XFlush(m_display);
    return m_owned;
}

void XSelection::Serve() {
    if (!m_display)
        return;
    while (XPending(m_display) > 0) {
        Event event;
        XNextEvent(m_display, &event.x);
        Handle(event);
    }
}

void XSelection::Handle(const Event& event) {
    if (event.x.type == SelectionRequest) {
        // A request is answered even when nothing is owned, since the requestor waits for a reply;
        // Answer then refuses it.
        Answer(event);
    } else if (event.x.type == SelectionClear && event.x.xselectionclear.selection == m_clipboard) {
        m_owned = false;
        m_formats.clear();
    }
}

void XSelection::Answer(const Event& event) {
    const XSelectionRequestEvent& request = event.x.xselectionrequest;
    // Obsolete clients name no property; the answer then goes into one named as the target.
    ::Atom property = request.property != None ? request.property : request.target;
    // Xlib gives the limit in 4-byte units, and the extended size is 0 where the server lacks big
    // requests. The 64 bytes leave room for the request's header: 65535 units make 262140 bytes,
    // so 262076 for data.
    const long largest = (XExtendedMaxRequestSize(m_display) ? XExtendedMaxRequestSize(m_display)
                                                             : XMaxRequestSize(m_display)) *
                             4 -
                         64;
    bool answered = false;
    if (m_owned && request.selection == m_clipboard) {
        if (request.target == m_targets) {
            // Xlib takes 32-bit items as an array of long, even where long has 64 bits; an array
            // of 32-bit integers would be misread. Two offered formats make four atoms here.
            std::vector<long> atoms = {long(m_targets), long(m_timestampTarget)};
            for (const auto& [type, bytes] : m_formats)
                atoms.push_back(long(Intern(type.c_str())));
            XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
            answered = true;
        } else if (request.target == m_timestampTarget) {
            long time = long(m_ownedSince);
            XChangeProperty(m_display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&time), 1);
            answered = true;
        } else {
            for (const auto& [type, bytes] : m_formats) {
                // Data larger than one request would need increments; no page comes near it.
                if (Intern(type.c_str()) != request.target || long(bytes.size()) > largest)
                    continue;
                XChangeProperty(m_display, request.requestor, property, request.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
                answered = true;
                break;
            }
        }
    }
    // The notice goes out after the property is written, because the requestor reads the property
    // as soon as the notice arrives. A property of None means refusal: selection not owned, target
    // not offered, or data above the limit. Selection, target and time are echoed so that the
    // requestor can match the answer to its request.
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.display = m_display;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.property = answered ? property : None;
    notify.xselection.time = request.time;
    XSendEvent(m_display, request.requestor, False, NoEventMask, &notify);
    XFlush(m_display);
}

bool XSelection::WaitFor(int type, Event* event, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Xlib's queue is emptied before poll, since events already read from the socket would not
        // wake it.
        while (XPending(m_display) > 0) {
            XNextEvent(m_display, &event->x);
            // Deleting m_property raises PropertyNotify too, with another state, so only a new
            // value counts. Without that test our own deletions would pass for arriving data.
            const bool ours = event->x.type == type &&
                              (type != SelectionNotify || event->x.xselection.requestor == m_window) &&
                              (type != PropertyNotify || (event->x.xproperty.window == m_window &&
                                                          event->x.xproperty.atom == m_property &&
                                                          event->x.xproperty.state == PropertyNewValue));
            if (ours)
                return true;
            Handle(*event);
        }
        // Measured against the fixed deadline on each turn, so unrelated events cannot stretch the
        // wait: with 3000 ms allowed and a request served after 1000, the next poll gets at most
        // 2000.
        const long left = RemainingMs(deadline);
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        poll(&fd, 1, int(left));
    }
}

bool XSelection::ReadProperty(std::string* bytes, unsigned long* type, unsigned long* itemCount,
                              int* format) {
    unsigned long after = 0;
    unsigned char* data = nullptr;
    ::Atom actual = None;
    // The length, in 4-byte units, is large enough to take the whole property at once. True
    // deletes it after the read, which also tells an owner sending increments to write the next
    // one.
    if (XGetWindowProperty(m_display, m_window, m_property, 0, LONG_MAX / 4, True, AnyPropertyType, &actual,
                           format, itemCount, &after, &data) != Success)
        return false;
    // Xlib hands 32-bit items over as longs.
    const size_t itemBytes = *format == 32 ? sizeof(long) : *format == 16 ? sizeof(short) : 1;
    // The size is counted in memory, not as on the wire: three atoms are 24 bytes where long has
    // 8.
    bytes->assign(reinterpret_cast<const char*>(data), data ? *itemCount * itemBytes : 0);
    if (data)
        XFree(data);
    *type = actual;
    // False means there was no property; one that exists but is empty gives true with no bytes.
    // ReadIncrements relies on this difference.
    return actual != None;
}

bool XSelection::ReadIncrements(std::string* bytes, int timeoutMs) {
    bytes->clear();
    for (;;) {
        Event event;
        // The timeout applies to each increment anew, so a long transfer may last longer as long
        // as parts keep coming.
        if (!WaitFor(PropertyNotify, &event, timeoutMs))
            return false;
        std::string part;
        unsigned long type = 0, count = 0;
        int format = 0;
        // A notice can arrive for a property already read and deleted; that is not the end of the
        // data, so the wait goes on.
        if (!ReadProperty(&part, &type, &count, &format))
            continue;
        // An empty property is the sender's mark for the end of the transfer.
        if (part.empty())
            return true;
        bytes->append(part);
    }
}

bool XSelection::Convert(unsigned long target, std::string* bytes, unsigned long* type) {
    // Clears what an earlier exchange may have left, so that old data cannot be taken for this
    // answer.
    XDeleteProperty(m_display, m_window, m_property);
    XConvertSelection(m_display, m_clipboard, target, m_property, m_window, CurrentTime);
    XFlush(m_display);
    Event event;
    // An owner that refuses, or a selection without an owner, answers with property None.
    if (!WaitFor(SelectionNotify, &event, kAnswerMs) || event.x.xselection.property == None)
        return false;
    unsigned long count = 0;
    int format = 0;
    if (!ReadProperty(bytes, type, &count, &format))
        return false;
    // Deleting the INCR property asked for the first increment.
    if (*type == m_incr)
        return ReadIncrements(bytes, kAnswerMs);
    return true;
}

std::vector<std::string> XSelection::Types() {
    std::vector<std::string> types;
    if (!m_display)
        return types;
    // The owner's list comes straight from m_formats, without a round trip. It holds the offered
    // types alone, while another program's list may also name entries such as TARGETS.
    if (m_owned) {
        for (const auto& [type, bytes] : m_formats)
            types.push_back(type);
        return types;
    }
    std::string atoms;
    unsigned long type = 0;
    if (!Convert(m_targets, &atoms, &type) || type != XA_ATOM)
        return types;
    // Steps by long because ReadProperty keeps Xlib's layout: 24 bytes give atoms at 0, 8 and 16
    // where long has 8. An incomplete tail is ignored.
    for (size_t i = 0; i + sizeof(long) <= atoms.size(); i += sizeof(long)) {
        long atom = 0;
        // Copied rather than cast, as a string's bytes carry no promise of alignment for a long.
        std::memcpy(&atom, atoms.data() + i, sizeof atom);
        types.push_back(AtomName(static_cast<unsigned long>(atom)));
    }
    return types;
}

bool XSelection::Fetch(const std::string& type, std::string* bytes) {
    if (!m_display)
        return false;
    if (m_owned) {
        for (const auto& [offered, data] : m_formats)
            if (offered == type) {
                *bytes = data;
                return true;
            }
        // While this process owns the selection, a type it did not offer fails at once and leaves
        // `bytes` untouched.
        return false;
    }
    unsigned long actual = 0;
    // The type the owner really delivered is dropped, so the caller gets the bytes without
    // learning if it differs from the one asked for.
    return Convert(Intern(type.c_str()), bytes, &actual);
}

} // namespace present
