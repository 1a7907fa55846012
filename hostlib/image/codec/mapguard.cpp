// The SIGBUS handler behind guarded mappings. It runs in signal context, so it touches only atomics
// and makes one system call (mmap); a signal that concerns no guarded mapping goes on to whatever
// handled SIGBUS before, or to the default action, exactly as if this handler did not exist.
#include "hostlib/image/codec/mapguard.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace viz::detail {

namespace {

constexpr int kSlots = 64;

struct Slot {
    std::atomic<bool> taken{false};
    std::atomic<uintptr_t> start{0}; // 0 while the slot guards nothing
    std::atomic<size_t> size{0};
    std::atomic<bool> truncated{false};
};

Slot g_slots[kSlots];
uintptr_t g_pageSize = 4096;
struct sigaction g_previous {};
bool g_installed = false;

// Replaces the guarded pages from the one holding address to the mapping's end by zero pages.
bool ZeroFromFault(uintptr_t address) {
    for (Slot& slot : g_slots) {
        uintptr_t start = slot.start.load(std::memory_order_acquire);
        size_t size = slot.size.load(std::memory_order_acquire);
        if (start == 0 || address < start || address - start >= size)
            continue;
        uintptr_t page = address & ~(g_pageSize - 1);
        void* zeros = mmap(reinterpret_cast<void*>(page), start + size - page, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros == MAP_FAILED)
            return false;
        slot.truncated.store(true, std::memory_order_release);
        return true;
    }
    return false;
}

void PassOn(int signal, siginfo_t* info, void* context) {
    if ((g_previous.sa_flags & SA_SIGINFO) && g_previous.sa_sigaction) {
        g_previous.sa_sigaction(signal, info, context);
        return;
    }
    if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(signal);
        return;
    }
    // The default action: put it back and let the signal arrive again once this handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGBUS, &fallback, nullptr);
    raise(SIGBUS);
}

void OnBusError(int signal, siginfo_t* info, void* context) {
    if (info && info->si_code > 0 && ZeroFromFault(reinterpret_cast<uintptr_t>(info->si_addr)))
        return; // the faulting read runs again and finds zeros
    PassOn(signal, info, context);
}

bool InstallOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        long page = sysconf(_SC_PAGESIZE);
        if (page > 0)
            g_pageSize = uintptr_t(page);
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        g_installed = sigaction(SIGBUS, &action, &g_previous) == 0;
    });
    return g_installed;
}

} // namespace

int GuardMapping(const void* start, size_t size) {
    if (!start || size == 0 || !InstallOnce())
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!g_slots[i].taken.compare_exchange_strong(expected, true))
            continue;
        g_slots[i].truncated.store(false);
        g_slots[i].size.store(size, std::memory_order_release);
        g_slots[i].start.store(reinterpret_cast<uintptr_t>(start), std::memory_order_release);
        return i;
    }
    return -1;
}

bool MappingTruncated(int slot) {
    return slot >= 0 && slot < kSlots && g_slots[slot].truncated.load(std::memory_order_acquire);
}

void ReleaseMapping(int slot) {
    if (slot < 0 || slot >= kSlots)
        return;
    g_slots[slot].start.store(0, std::memory_order_release);
    g_slots[slot].taken.store(false, std::memory_order_release);
}

} // namespace viz::detail
