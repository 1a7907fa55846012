// The host application running on an X server with --report, and what its report says: the
// windows it shows and where, its menu titles, its sheet and stamps, and the pixels it gave the
// screen.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/kernel/wintypes.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct ReportedWindow {
    std::string handle;
    std::string className;
    RECT rect{};
    std::string title;
};

struct ReportedChild {
    std::string parent;
    std::string handle;
    std::string className;
    int id = 0;
    RECT rect{};
};

struct ReportedMenu {
    int position = 0;
    RECT rect{};
    std::string title;
};

struct HostReport {
    unsigned seq = 0;
    std::vector<ReportedWindow> windows;
    std::vector<ReportedChild> children;
    std::vector<ReportedMenu> menus;
    RECT sheet{};
    std::vector<RECT> stamps;
    int selected = -1;
    bool pending = false;
    std::string focus;

    const ReportedWindow* Window(const std::string& className) const;
    const ReportedChild* Child(const std::string& className) const;
    const ReportedMenu* Menu(const std::string& title) const;
};

bool ParseReport(const std::string& text, HostReport* report);
POINT Centre(const RECT& r);

class RunningHost {
public:
    // Starts the host on `display` with per-user folders under `scratch`, `args` after its own;
    // Started() says whether it runs.
    RunningHost(const std::string& display, const std::string& scratch,
                const std::vector<std::string>& args = {}, const std::string& program = DOD_HOST_PATH,
                const std::vector<std::pair<std::string, std::string>>& environment = {});
    ~RunningHost();
    RunningHost(const RunningHost&) = delete;
    RunningHost& operator=(const RunningHost&) = delete;

    bool Started() const { return m_pid > 0; }
    // The report as it stands (seq 0 when none is written yet).
    HostReport Report() const;
    // Polls the report every few milliseconds until `done` holds, at most timeoutMs; the last report
    // read goes to *last.
    bool WaitFor(const std::function<bool(const HostReport&)>& done, int timeoutMs, HostReport* last) const;
    // The pixels the host gave the screen for the window with that handle.
    bool Shown(const std::string& handle, gdi::Surface* pixels) const;
    // The window's own surface, which the host reports only when it shows windows scaled.
    bool Surface(const std::string& handle, gdi::Surface* pixels) const;
    // What the host printed, for failure messages.
    std::string Errors() const;

private:
    std::string m_report;
    std::string m_err;
    int m_pid = -1;
};
