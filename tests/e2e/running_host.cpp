/*
 * Runs the host program in folders of its own and reads back what it writes there. The constructor
 * makes the report and home folders and starts the process; after that, results come through
 * files, and Report() reads and parses the text report afresh on each call. WaitFor() repeats that
 * until a condition holds, and the handles found in a report name the PNG files that Shown() and
 * Surface() load. The destructor stops the process.
 */
#include "tests/e2e/running_host.h"

#include "platform/present/png_io.h"
#include "tests/e2e/read_whole.h"
#include "tests/e2e/subprocess.h"

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

namespace {

constexpr int kStopGraceMs = 3000;
constexpr int kPollMs = 20;

RECT ReadRect(std::istream& in) {
    RECT r{};
    in >> r.left >> r.top >> r.right >> r.bottom;
    return r;
}

// Takes the remainder of the line after leading blanks, so a title may contain spaces; it must
// therefore be the last field read. With nothing left the result is empty.
std::string Rest(std::istream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    return rest;
}

} // namespace

// Returns the first match, or null. The pointer goes into `windows`, so it dangles once the report
// is parsed into again, as WaitFor() does with *last; copy the entry to keep it longer.
const ReportedWindow* HostReport::Window(const std::string& className) const {
    for (const ReportedWindow& w : windows)
        if (w.className == className)
            return &w;
    return nullptr;
}

const ReportedChild* HostReport::Child(const std::string& className) const {
    for (const ReportedChild& c : children)
        if (c.className == className)
            return &c;
    return nullptr;
}

const ReportedMenu* HostReport::Menu(const std::string& title) const {
    for (const ReportedMenu& m : menus)
        if (m.title == title)
            return &m;
    return nullptr;
}

// Each line is a kind word followed by its fields: "menu 2 10 0 60 20 Save As" gives position 2,
// the rectangle (10,0)-(60,20) and the title "Save As". Lines of other kinds are skipped. The
// result is false unless a seq above 0 was read, though *report is reset and filled either way.
bool ParseReport(const std::string& text, HostReport* report) {
    *report = HostReport();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "seq") {
            in >> report->seq;
        } else if (kind == "window") {
            ReportedWindow w;
            in >> w.handle >> w.className;
            w.rect = ReadRect(in);
            w.title = Rest(in);
            report->windows.push_back(w);
        } else if (kind == "child") {
            ReportedChild c;
            in >> c.parent >> c.handle >> c.className >> c.id;
            c.rect = ReadRect(in);
            report->children.push_back(c);
        } else if (kind == "menu") {
            ReportedMenu m;
            in >> m.position;
            m.rect = ReadRect(in);
            m.title = Rest(in);
            report->menus.push_back(m);
        } else if (kind == "sheet") {
            report->sheet = ReadRect(in);
        } else if (kind == "stamp") {
            // Read only to step past it to the rectangle: stamps are kept in the order of their
            // lines.
            int index = 0;
            in >> index;
            report->stamps.push_back(ReadRect(in));
        } else if (kind == "pending") {
            in >> report->pending;
        } else if (kind == "selected") {
            in >> report->selected;
        } else if (kind == "focus") {
            in >> report->focus;
        }
    }
    return report->seq > 0;
}

POINT Centre(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

RunningHost::RunningHost(const std::string& display, const std::string& scratch,
                         const std::vector<std::string>& args, const std::string& program,
                         const std::vector<std::pair<std::string, std::string>>& environment) {
    m_report = scratch + "/report";
    const std::string home = scratch + "/home";
    // Both folders exist before the process starts, since it is given their paths.
    std::filesystem::create_directories(m_report);
    std::filesystem::create_directories(home);
    m_err = scratch + "/host-stderr.txt";
    ProcessEnv env{{{"DISPLAY", display},
                    {"SDL_VIDEODRIVER", "x11"},
                    {"HOME", home},
                    {"XDG_DATA_HOME", home + "/data"},
                    {"XDG_CONFIG_HOME", home + "/config"},
                    {"XDG_CACHE_HOME", home + "/cache"}},
                   {"WAYLAND_DISPLAY"}};
    env.set.insert(env.set.end(), environment.begin(), environment.end());
    // The desktop's scale reaches the host only when a test gives it.
    bool scaled = false;
    for (const auto& [name, value] : environment)
        scaled = scaled || name == "GDK_SCALE";
    if (!scaled)
        env.unset.push_back("GDK_SCALE");
    std::vector<std::string> argv = {program, "--report", m_report};
    argv.insert(argv.end(), args.begin(), args.end());
    m_pid = StartProcess(argv, env, scratch + "/host-stdout.txt", m_err);
}

RunningHost::~RunningHost() {
    StopProcess(m_pid, kStopGraceMs);
}

// A file that cannot be read gives empty text, hence a default report with seq 0, so the parse
// result need not be checked here.
HostReport RunningHost::Report() const {
    HostReport report;
    ParseReport(ReadWhole(m_report + "/report.txt"), &report);
    return report;
}

bool RunningHost::WaitFor(const std::function<bool(const HostReport&)>& done, int timeoutMs,
                          HostReport* last) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        *last = Report();
        // `done` is not asked while seq is 0, so a condition such as "the window is gone" cannot
        // hold merely because no report was read.
        if (last->seq > 0 && done(*last))
            return true;
        // Checked after the read, so even a timeout of 0 tests the report once, and on failure
        // *last holds the final one read.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

bool RunningHost::Shown(const std::string& handle, gdi::Surface* pixels) const {
    return present::ReadPng(m_report + "/" + handle + ".png", *pixels);
}

bool RunningHost::Surface(const std::string& handle, gdi::Surface* pixels) const {
    return present::ReadPng(m_report + "/" + handle + ".surface.png", *pixels);
}

std::string RunningHost::Errors() const {
    return ReadWhole(m_err);
}
