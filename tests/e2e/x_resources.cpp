/*
 * Replaces the root window's whole resource string on construction and holds the connection until
 * destruction.
 */
#include "tests/e2e/x_resources.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

ServerResources::ServerResources(const std::string& displayName, const std::string& resources) {
    m_display = XOpenDisplay(displayName.c_str());
    if (!m_display)
        return;
    XChangeProperty(m_display, DefaultRootWindow(m_display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                    int(resources.size()));
    // Waits until the server has processed the change, so clients started afterwards read the new
    // resources.
    XSync(m_display, False);
}

ServerResources::~ServerResources() {
    if (m_display)
        XCloseDisplay(m_display);
}
