/*
 * Runs other programs through fork and exec, their output going to files, so a child that prints a
 * lot never blocks on a full pipe. RunProcess() waits for the end and reads the files back, while
 * StartProcess() returns at once and leaves the id for a later StopProcess(). Both launch through
 * Exec(), which gives the child its own process group, so that a signal to the negative id also
 * reaches what it started there.
 */
#include "tests/e2e/subprocess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs in the child between fork and exec: only async-signal-safe calls until exec, apart from the
// environment edits, which touch only this process's copy.
[[noreturn]] void Exec(const std::vector<std::string>& argv, const ProcessEnv& env,
                       const std::string& outPath, const std::string& errPath) {
    setpgid(0, 0);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The parent sees a failure here only as exit code 126, and a failed exec as 127; `started` is
    // true in both cases.
    if (out < 0 || err < 0)
        _exit(126);
    dup2(out, 1);
    dup2(err, 2);
    for (const auto& [name, value] : env.set)
        setenv(name.c_str(), value.c_str(), 1);
    for (const std::string& name : env.unset)
        unsetenv(name.c_str());
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execvp finds the end of the arguments by this null. The other pointers borrow argv's
    // strings, which stay alive until exec replaces the process.
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

bool WaitWithin(pid_t pid, int timeoutMs, int* status) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, status, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessEnv& env, int timeoutMs,
                         const std::string& scratchFolder) {
    ProcessResult result;
    std::string outPath = scratchFolder + "/stdout.txt", errPath = scratchFolder + "/stderr.txt";
    pid_t pid = fork();
    if (pid < 0)
        return result;
    if (pid == 0)
        Exec(argv, env, outPath, errPath);
    result.started = true;
    int status = 0;
    if (!WaitWithin(pid, timeoutMs, &status)) {
        result.timedOut = true;
        // The child makes its own group, so a signal sent before it has done so finds no group;
        // the second kill reaches the child itself.
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        // Reaps the killed child so that no zombie stays. exitCode keeps its -1.
        waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.out = ReadWhole(outPath);
    result.err = ReadWhole(errPath);
    return result;
}

int StartProcess(const std::vector<std::string>& argv, const ProcessEnv& env, const std::string& outPath,
                 const std::string& errPath) {
    pid_t pid = fork();
    if (pid == 0)
        Exec(argv, env, outPath, errPath);
    return pid < 0 ? -1 : static_cast<int>(pid);
}

int StopProcess(int pid, int graceMs) {
    if (pid <= 0)
        return -1;
    int status = 0;
    // A program that has already ended is reaped here and gets no signal, since its id may be
    // reused after that.
    if (waitpid(pid, &status, WNOHANG) == pid)
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    kill(-pid, SIGTERM);
    kill(pid, SIGTERM);
    if (!WaitWithin(pid, graceMs, &status)) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
