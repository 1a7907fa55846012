/*
 * Keeps one process-wide atomic switch, on from the start, that threads may set and read without a
 * lock.
 */
#include "hostlib/image/fastpaths.h"

#include <atomic>

namespace viz::img {

namespace {
std::atomic<bool> g_enabled{true};
} // namespace

void EnableFastPaths(bool enable) {
    g_enabled = enable;
}

bool FastPathsEnabled() {
    return g_enabled;
}

} // namespace viz::img
