// Removing a test process's scratch folder however the process ends. The process removes it itself
// when it returns from main; a watcher started beside it removes it when the process ends any other
// way (an abort, a crash, a death test's child, or the kill of a test runner's timeout).
#pragma once

#include <string>

namespace testsupport {

// Starts a watcher process that removes `folder` once this process and any child it forks without
// executing a new program have ended. Programs it executes do not keep the watcher waiting. Call it
// before any thread starts; false when the watcher cannot be started.
bool GuardFolder(const std::string& folder);

// Removes the folder and everything in it, making unreadable and read-only folders inside it
// writable first, so a test that took its own permissions away leaves nothing behind.
void RemoveTree(const std::string& folder);

} // namespace testsupport
