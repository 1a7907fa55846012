// Runs a program to completion with a time limit, its output captured in files, for tests that drive
// the host application from outside.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ProcessResult {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1; // -1 when it did not exit normally
    std::string out;
    std::string err;
};

// The child gets this process's environment with `set` added or replaced and `unset` removed.
struct ProcessEnv {
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<std::string> unset;
};

// Kills the program (and anything it started in its process group) when `timeoutMs` passes.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessEnv& env, int timeoutMs,
                         const std::string& scratchFolder);

// Starts the program without waiting for it, in a process group of its own, its output going to the
// two files; the child's id, or -1 when it could not be started.
int StartProcess(const std::vector<std::string>& argv, const ProcessEnv& env, const std::string& outPath,
                 const std::string& errPath);
// Asks the program's process group to end, kills it after `graceMs`, and reaps the program. Its exit
// code, or -1 when it did not exit by itself.
int StopProcess(int pid, int graceMs);
