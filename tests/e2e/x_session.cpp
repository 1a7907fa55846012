/*
 * Starts a private X display, openbox if asked for, and the host program, then drives and inspects
 * them through command-line tools run against that display. The constructor takes these steps in
 * order and stops at the first that fails, leaving the reason in m_problem, so a caller checks
 * Problem() before anything else. Input, window searches and geometry go through Xdotool(), and
 * pixels through a screenshot file in the scratch directory. Since the X server and the host react
 * in their own time, state is polled with WaitFor() instead of being read once.
 */
#include "tests/e2e/x_session.h"

#include "platform/present/png_io.h"
#include "tests/e2e/subprocess.h"
#include "tests/e2e/x_close_request.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace {

constexpr int kToolTimeoutMs = 10000;
constexpr int kStopGraceMs = 3000;
constexpr int kManagerAttempts = 3;
// With three attempts the manager gets about 21 seconds in all, plus the time to stop each one
// that failed.
constexpr int kManagerStartMs = 7000; // each attempt

// Runs a program in the background; its errors go to `<name>.log`, its output to `<name>.out`.
int Spawn(const std::vector<std::string>& argv, const ProcessEnv& env, const std::string& name) {
    return StartProcess(argv, env, name + ".out", name + ".log");
}

// Dropping empty lines makes a tool's empty output an empty vector, which Visible() and Focused()
// rely on to mean "none".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

} // namespace

XSession::XSession(bool windowManager, const std::string& scratch)
    : m_scratch(scratch), m_windowManager(windowManager) {
    m_display = std::make_unique<VirtualDisplay>(VirtualDisplay::Choice::AlwaysPrivate);
    if (m_display->Name().empty()) {
        m_problem = m_display->Problem();
        return;
    }
    // StartWindowManager() has set m_problem by then, and m_hostPid stays -1, which HostEnded()
    // reports as "never started".
    if (windowManager && !StartWindowManager())
        return;
    StartHost();
}

XSession::~XSession() {
    // HostEnded() is empty only for a host that was started and not yet reaped. A reaped pid may
    // already belong to another process, so it must not be stopped again. The display is a member
    // and outlives this body, so both programs are stopped while their server object still exists.
    if (HostEnded().empty())
        StopProcess(m_hostPid, kStopGraceMs);
    StopProcess(m_managerPid, kStopGraceMs);
}

bool XSession::StartWindowManager() {
    ProcessEnv env{{{"DISPLAY", m_display->Name()}, {"HOME", m_scratch}}, {}};
    // xdotool can count desktops only once a manager that keeps them runs. Now and then a loaded
    // machine's openbox never takes the screen; a fresh one does.
    bool up = false;
    for (int attempt = 0; attempt < kManagerAttempts && !up; ++attempt) {
        // A manager left from the failed attempt goes first, because only one can manage a screen
        // at a time.
        if (m_managerPid > 0)
            StopProcess(m_managerPid, kStopGraceMs);
        m_managerPid = Spawn({"openbox", "--sm-disable"}, env, m_scratch + "/openbox");
        up = WaitFor(
            [&] {
                // The answer itself is unused; the exit code alone tells whether a manager is
                // keeping desktops.
                bool ok = false;
                Xdotool({"get_num_desktops"}, &ok);
                return ok;
            },
            kManagerStartMs);
    }
    if (!up)
        m_problem = "openbox did not start (is it installed?)";
    return up;
}

bool XSession::StartHost() {
    // HOME and the XDG directories all lie under the scratch directory, which keeps the user's own
    // settings out of the run and lets a test read the host's files there.
    std::string home = m_scratch + "/home";
    std::filesystem::create_directories(home);
    ProcessEnv env{{{"DISPLAY", m_display->Name()},
                    {"SDL_VIDEODRIVER", "x11"},
                    {"HOME", home},
                    {"XDG_DATA_HOME", home + "/data"},
                    {"XDG_CONFIG_HOME", home + "/config"},
                    {"XDG_CACHE_HOME", home + "/cache"}},
                   {"GDK_SCALE"}};
    m_hostPid = Spawn({DOD_HOST_PATH}, env, m_scratch + "/host");
    m_main = WaitForWindow("DODezOzi Host");
    if (m_main.empty())
        m_problem = "the host's main window did not appear";
    return !m_main.empty();
}

bool XSession::RequestClose(const std::string& window) {
    return AskWindowManagerToClose(m_display->Name(), window);
}

// The first call that finds the host ended also reaps it. waitpid hands out a status only once, so
// it is kept in m_hostStatus and later calls, the destructor's included, answer from there.
std::string XSession::HostEnded() {
    if (m_hostPid <= 0)
        return "never started";
    if (!m_hostStatus) {
        int status = 0;
        // WNOHANG makes waitpid return 0 at once while the host runs, so this can be asked at any
        // moment without blocking.
        if (waitpid(m_hostPid, &status, WNOHANG) != m_hostPid)
            return "";
        m_hostStatus = status;
    }
    int status = *m_hostStatus;
    return WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                               : "exited with " + std::to_string(WEXITSTATUS(status));
}

// The output comes back even when the tool fails, so a caller that must tell failure from an empty
// answer passes `ok`.
std::string XSession::Xdotool(const std::vector<std::string>& args, bool* ok) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessResult r =
        RunProcess(argv, ProcessEnv{{{"DISPLAY", m_display->Name()}}, {}}, kToolTimeoutMs, m_scratch);
    if (ok)
        *ok = r.exitCode == 0;
    return r.out;
}

std::vector<std::string> XSession::Visible(const std::string& title) {
    // xdotool takes the name as a regular expression. The anchors make "Help" match that title
    // alone and not "Help Topics", but characters special to such expressions keep their meaning
    // in a title.
    std::string pattern = title.empty() ? "" : "^" + title + "$";
    std::vector<std::string> args{"search", "--onlyvisible"};
    if (title.empty())
        args.insert(args.end(), {"--class", "dodhost"});
    else
        args.insert(args.end(), {"--name", pattern});
    return Lines(Xdotool(args));
}

bool XSession::Geometry(const std::string& window, XGeometry* g) {
    bool ok = false;
    std::string out = Xdotool({"getwindowgeometry", "--shell", window}, &ok);
    if (!ok)
        return false;
    // The --shell form prints one NAME=value per line, such as "WIDTH=640". Each pattern must
    // match from the start of the line, so lines with other names fall through and change nothing.
    for (const std::string& line : Lines(out)) {
        int value = 0;
        if (std::sscanf(line.c_str(), "X=%d", &value) == 1)
            g->x = value;
        else if (std::sscanf(line.c_str(), "Y=%d", &value) == 1)
            g->y = value;
        else if (std::sscanf(line.c_str(), "WIDTH=%d", &value) == 1)
            g->width = value;
        else if (std::sscanf(line.c_str(), "HEIGHT=%d", &value) == 1)
            g->height = value;
    }
    return true;
}

std::string XSession::Focused() {
    // With -f xdotool reports the window that holds the focus itself, without searching for a
    // top-level window around it.
    std::vector<std::string> lines = Lines(Xdotool({"getwindowfocus", "-f"}));
    return lines.empty() ? "" : lines.front();
}

// The condition is tested before the clock, so it runs at least once even with a timeout of 0, and
// once more after the last sleep. The bound is not looked at while `done` runs, so a slow check
// can overrun it.
bool XSession::WaitFor(const std::function<bool()>& done, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::string XSession::WaitForWindow(const std::string& title, int timeoutMs) {
    std::string found;
    WaitFor(
        [&] {
            std::vector<std::string> windows = Visible(title);
            // Each poll overwrites `found`, so after a timeout it is empty, and after success it
            // holds the first match of the last search.
            found = windows.empty() ? "" : windows.front();
            return !found.empty();
        },
        timeoutMs);
    return found;
}

bool XSession::Screenshot(gdi::Surface* screen, std::string* error) {
    std::string path = m_scratch + "/screen.png";
    // The "root" window covers the whole screen, other programs' windows included. Every call
    // writes the same file, so only the latest screenshot remains.
    ProcessResult r = RunProcess({"import", "-window", "root", "png:" + path},
                                 ProcessEnv{{{"DISPLAY", m_display->Name()}}, {}}, kToolTimeoutMs, m_scratch);
    if (r.exitCode != 0) {
        if (error)
            *error = "import failed (is imagemagick installed?): " + r.err;
        return false;
    }
    return present::ReadPng(path, *screen, error);
}

// Each call takes a full screenshot, so two calls may see different moments; pixels that must
// belong together are read from one Screenshot().
long XSession::PixelAt(int x, int y) {
    gdi::Surface screen;
    if (!Screenshot(&screen) || x < 0 || y < 0 || x >= screen.width || y >= screen.height)
        return -1;
    // The mask drops the top byte, so the result compares directly with 0x00RRGGBB constants and
    // cannot be mistaken for the -1 of a failure.
    return long(screen.At(x, y) & 0xffffff);
}

void XSession::Click(int x, int y, int repeat) {
    // One xdotool run moves and clicks. The 60 ms between repeats lets a repeat of 2 serve as a
    // double click.
    Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "--repeat", std::to_string(repeat),
             "--delay", "60", "1"});
}

// Paced as a hand drags: a host slowed by the checked build still sees the press before the pointer
// has moved on, and each move before the release.
void XSession::Drag(int fromX, int fromY, int toX, int toY) {
    const char* pause = "0.25";
    // The X server keeps the button down after this xdotool process exits, so the following calls
    // move with it held until the mouseup.
    Xdotool({"mousemove", std::to_string(fromX), std::to_string(fromY), "mousedown", "1", "sleep", pause});
    // Halfway stop: a drag from (0,0) to (60,40) passes (30,20), so the host gets a move before
    // the final position.
    Xdotool(
        {"mousemove", std::to_string((fromX + toX) / 2), std::to_string((fromY + toY) / 2), "sleep", pause});
    Xdotool({"mousemove", std::to_string(toX), std::to_string(toY), "sleep", pause});
    Xdotool({"mouseup", "1"});
}

void XSession::Key(const std::string& keys) {
    Xdotool({"key", keys});
}
