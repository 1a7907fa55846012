// Counts the file system calls the process makes through the C library while a benchmark runs: the
// questions about a file (lseek, fstat) apart from the reads of its bytes.
#pragma once

#include <cstdint>

namespace stampsbench {

struct SyscallCounts {
    uint64_t queries = 0; // lseek and fstat
    uint64_t reads = 0;
};

SyscallCounts CountedSyscalls();

} // namespace stampsbench
