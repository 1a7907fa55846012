#include "tests/support/scratch_guard.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace testsupport {
namespace {

namespace fs = std::filesystem;

void RemoveEntry(const fs::path& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode)) {
        chmod(path.c_str(), 0700);
        std::error_code error;
        for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
            RemoveEntry(it->path());
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

// The watcher holds none of the test's output pipes, so the runner does not wait for it. It blocks
// until the last holder of the pipe's write end has ended, then removes the folder.
[[noreturn]] void WatchThenRemove(int readEnd, const std::string& folder) {
    const int null = open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd)
        dup2(null, fd);
    if (readEnd != 3) {
        dup2(readEnd, 3);
        readEnd = 3;
    }
    close_range(4, ~0U, 0);
    char byte;
    ssize_t got;
    do
        got = read(readEnd, &byte, 1);
    while (got > 0 || (got < 0 && errno == EINTR));
    // Only the end of the pipe says the test has ended; any other failure leaves the folder alone.
    if (got == 0)
        RemoveTree(folder);
    _exit(0);
}

} // namespace

bool GuardFolder(const std::string& folder) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    // Forked twice, so the watcher is nobody's child here (a runner that ends a timed-out test by
    // killing the test's process and its children does not find it), and in a session of its own
    // before this process goes on (a kill aimed at the test's process group spares it).
    const pid_t middle = fork();
    if (middle == 0) {
        close(ends[1]);
        setsid();
        const pid_t watcher = fork();
        if (watcher == 0)
            WatchThenRemove(ends[0], folder);
        _exit(watcher > 0 ? 0 : 1);
    }
    close(ends[0]);
    int status = 0;
    if (middle < 0 || waitpid(middle, &status, 0) != middle || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        close(ends[1]);
        return false;
    }
    // The write end stays open, unused, for the life of this process.
    return true;
}

void RemoveTree(const std::string& folder) {
    RemoveEntry(folder);
}

} // namespace testsupport
