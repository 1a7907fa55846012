/*
 * Holds one last-error code per thread, starting at 0, so threads never overwrite each other's.
 */
#include "platform/kernel/wintypes.h"

namespace {
thread_local DWORD g_lastError = 0;
}

DWORD GetLastError() {
    return g_lastError;
}

void SetLastError(DWORD error) {
    g_lastError = error;
}
