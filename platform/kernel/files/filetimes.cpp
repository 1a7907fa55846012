/*
 * Converts between POSIX times and FILETIME by shifting the epoch, scaling to ticks, and splitting
 * or joining the 64-bit count as two 32-bit halves.
 */
#include "platform/kernel/files/filetimes.h"

namespace kernel {

FILETIME FileTimeFromTimespec(const timespec& time) {
    int64_t ticks =
        (static_cast<int64_t>(time.tv_sec) + kSecondsFrom1601To1970) * 10000000 + time.tv_nsec / 100;
    // Times before 1601 give a negative count and are clamped to 0.
    uint64_t bits = ticks < 0 ? 0 : static_cast<uint64_t>(ticks);
    return FILETIME{static_cast<DWORD>(bits), static_cast<DWORD>(bits >> 32)};
}

timespec TimespecFromFileTime(const FILETIME& time) {
    uint64_t ticks = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    timespec result;
    // The cast to signed comes before the subtraction so that dates before 1970 turn negative: 0
    // ticks gives -11644473600 seconds.
    result.tv_sec = static_cast<time_t>(static_cast<int64_t>(ticks / 10000000) - kSecondsFrom1601To1970);
    result.tv_nsec = static_cast<long>(ticks % 10000000) * 100;
    return result;
}

void FillFileTimes(const struct stat& info, LPFILETIME creation, LPFILETIME access, LPFILETIME write) {
    if (creation)
        *creation = FileTimeFromTimespec(info.st_ctim);
    if (access)
        *access = FileTimeFromTimespec(info.st_atim);
    if (write)
        *write = FileTimeFromTimespec(info.st_mtim);
}

} // namespace kernel
