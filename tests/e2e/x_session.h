// The host application on a private X server of its own, with or without a window manager, driven
// from outside with xdotool and looked at with screenshots of the whole screen, as a user meets it.
#pragma once

#include "platform/gdi/surface.h"
#include "tests/e2e/virtual_display.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct XGeometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const XGeometry&) const = default;
};

class XSession {
public:
    XSession(bool windowManager, const std::string& scratch);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Empty once the server, the window manager and the host's main window are up; else what failed.
    const std::string& Problem() const { return m_problem; }
    bool WindowManager() const { return m_windowManager; }

    // Runs `xdotool args...` on this display; its output, or nullopt-like empty with `ok` false.
    std::string Xdotool(const std::vector<std::string>& args, bool* ok = nullptr);
    // The visible windows of the host whose title is exactly `title` ("" for every visible window).
    std::vector<std::string> Visible(const std::string& title = "");
    bool Geometry(const std::string& window, XGeometry* geometry);
    std::string Focused();
    const std::string& MainWindow() const { return m_main; }
    // Empty while the host runs; otherwise how it ended ("exited with 1", "killed by signal 11").
    std::string HostEnded();

    // Waits, in short steps up to a bound, until `done` holds; false when it never did.
    static bool WaitFor(const std::function<bool()>& done, int timeoutMs = 15000);
    // Waits for a visible window with `title` and returns it ("" when none came).
    std::string WaitForWindow(const std::string& title, int timeoutMs = 20000);

    // The whole screen as the X server shows it.
    bool Screenshot(gdi::Surface* screen, std::string* error = nullptr);
    // The colour (0x00RRGGBB) of one screen pixel, or -1.
    long PixelAt(int x, int y);

    // The window manager's close request for a window, as a taskbar makes it.
    bool RequestClose(const std::string& window);

    // Pointer and keys as xdotool gives them to the server.
    void Click(int x, int y, int repeat = 1);
    void Drag(int fromX, int fromY, int toX, int toY);
    void Key(const std::string& keys);

private:
    bool StartWindowManager();
    bool StartHost();

    std::string m_scratch;
    bool m_windowManager = false;
    std::unique_ptr<VirtualDisplay> m_display;
    int m_managerPid = -1;
    int m_hostPid = -1;
    std::optional<int> m_hostStatus; // once reaped
    std::string m_main;
    std::string m_problem;
};
