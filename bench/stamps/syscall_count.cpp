// The program's own lseek, fstat and read stand in front of the C library's for every library it
// loads, count the call and pass it on.
#include "bench/stamps/syscall_count.h"

#include <atomic>
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

std::atomic<uint64_t> g_queries{0};
std::atomic<uint64_t> g_reads{0};

template <class Fn> Fn Next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" off_t lseek(int fd, off_t offset, int whence) {
    static auto next = Next<off_t (*)(int, off_t, int)>("lseek");
    ++g_queries;
    return next(fd, offset, whence);
}

extern "C" int fstat(int fd, struct stat* info) {
    static auto next = Next<int (*)(int, struct stat*)>("fstat");
    ++g_queries;
    return next(fd, info);
}

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    static auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
    ++g_reads;
    return next(fd, buffer, count);
}

namespace stampsbench {

SyscallCounts CountedSyscalls() {
    return {g_queries.load(), g_reads.load()};
}

} // namespace stampsbench
