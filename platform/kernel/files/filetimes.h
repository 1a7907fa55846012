// Conversions between POSIX times and FILETIME (100-nanosecond units since 1 January 1601, UTC).
#pragma once

#include "platform/kernel/wintypes.h"

#include <ctime>
#include <sys/stat.h>

namespace kernel {

constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;

FILETIME FileTimeFromTimespec(const timespec& time);
// Seconds since 1970 and the nanoseconds within the second; times before 1970 give negative seconds.
timespec TimespecFromFileTime(const FILETIME& time);
// Creation time is the status-change time: POSIX keeps no birth time portably.
void FillFileTimes(const struct stat& info, LPFILETIME creation, LPFILETIME access, LPFILETIME write);

} // namespace kernel
