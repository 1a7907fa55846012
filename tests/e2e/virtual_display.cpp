/*
 * Provides a display name, either taken from DISPLAY or obtained by starting Xvfb. For a private
 * server, Start() forks, and the child becomes Xvfb and writes its display number into a pipe that
 * the parent reads. m_server stays at -1 when an existing display is used, which is how the
 * destructor knows to leave that one alone.
 */
#include "tests/e2e/virtual_display.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kStartTimeoutMs = 15000;
constexpr int kStopTimeoutMs = 5000;

// Reads the display number the server writes once it accepts connections.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // Waits at most 100 ms at a time so that the deadline is checked even when nothing
        // arrives.
        if (poll(&p, 1, 100) <= 0)
            continue;
        char c = 0;
        if (read(fd, &c, 1) != 1)
            break;
        // Only the newline proves the number complete: "9", "7", newline gives "97", while digits
        // cut off by end of file or the deadline are dropped.
        if (c == '\n')
            return number;
        number += c;
    }
    return "";
}

} // namespace

VirtualDisplay::VirtualDisplay(Choice choice, std::string screen) {
    const char* existing = std::getenv("DISPLAY");
    if (choice == Choice::ExistingOrPrivate && existing && *existing)
        m_name = existing;
    else
        Start(screen + "x24");
}

void VirtualDisplay::Start(const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) {
        m_problem = "no pipe for Xvfb";
        return;
    }
    m_server = fork();
    if (m_server == 0) {
        close(fds[0]);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its copy of the write end; otherwise a server that exits early would
    // never show as end of file, and the read would last the full timeout.
    close(fds[1]);
    std::string number = m_server > 0 ? ReadDisplayNumber(fds[0]) : "";
    close(fds[0]);
    if (number.empty())
        m_problem = "Xvfb did not start within " + std::to_string(kStartTimeoutMs) + " ms (is it installed?)";
    else
        m_name = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (m_server <= 0)
        return;
    kill(m_server, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopTimeoutMs);
    int status = 0;
    // waitpid returns 0 while the server still runs; any other result ends the loop, with an
    // exited server reaped. After SIGKILL the wait blocks, so no zombie is left.
    while (waitpid(m_server, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(m_server, SIGKILL);
            waitpid(m_server, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
