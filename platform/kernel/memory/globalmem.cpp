/*
 * Hands out heap blocks behind encoded handles and resolves those handles under one table mutex.
 * GlobalAlloc fills a slot and encodes its index and generation; the other calls decode the handle
 * through lookup before they touch the block, and GlobalFree retires the slot for reuse. The
 * largest request size is tracked apart from the table in an atomic, so it needs no lock.
 */
#include "platform/kernel/memory/globalmem.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// A handle encodes a slot index and the slot's generation, so a handle whose block was freed (and
// whose slot may since hold another block) is recognised as stale. Handle values are odd, never 0.
struct Slot {
    void* data = nullptr;
    // The size asked for, so a zero-byte block reports 0 although one byte is allocated.
    SIZE_T size = 0;
    UINT flags = 0;
    UINT lockCount = 0;
    uint32_t generation = 1;
    bool live = false;
};

// The lock covers the slots, the free list and the live count. Slots are never removed from the
// vector, so an index stays valid; freed ones are reused last in, first out.
struct Table {
    std::mutex lock;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

// Bit 0 is the odd marker, bits 1 to 31 the index, and the generation's low 23 bits start at bit
// 32. Index 3 with generation 1 gives 0x100000007.
HGLOBAL encode(uint32_t index, uint32_t generation) {
    uintptr_t value = (uintptr_t(generation & 0x7fffff) << 32) | (uintptr_t(index) << 1) | 1;
    return reinterpret_cast<HGLOBAL>(value);
}

// The caller must hold t.lock and drop the pointer before releasing it, since a growing vector
// moves its slots. Null and even values, such as aligned addresses, are refused at once.
Slot* lookup(Table& t, HGLOBAL mem) {
    uintptr_t value = reinterpret_cast<uintptr_t>(mem);
    if ((value & 1) == 0)
        return nullptr;
    uint32_t index = uint32_t((value & 0xffffffffu) >> 1);
    uint32_t generation = uint32_t(value >> 32);
    if (index >= t.slots.size())
        return nullptr;
    Slot& s = t.slots[index];
    if (!s.live || (s.generation & 0x7fffff) != generation)
        return nullptr;
    return &s;
}

std::atomic<SIZE_T> g_largestRequest{0};

void noteRequest(SIZE_T bytes) {
    SIZE_T seen = g_largestRequest.load();
    // A failed exchange reloads seen, so the loop ends when this value is stored or another thread
    // has recorded one at least as large.
    while (bytes > seen && !g_largestRequest.compare_exchange_weak(seen, bytes)) {
    }
}

// Image blocks of many megabytes are written once right after they are allocated; in 4 KB pages that
// first touch costs a page fault per page, more than the pass that fills them. Huge pages cut the
// faults by 512, so large blocks ask for them over their aligned interior.
constexpr SIZE_T kHugePage = SIZE_T(2) << 20;
constexpr SIZE_T kHugeAdviceFrom = 4 * kHugePage;

void adviseHugePages(void* data, SIZE_T bytes) {
    if (!data || bytes < kHugeAdviceFrom)
        return;
    // Rounds the start up and the end down to 2 MB. An 8 MB block at 0x100010 is advised from
    // 0x200000 to 0x800000, which is 6 MB. The result of madvise is ignored because it is only a
    // hint.
    uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~uintptr_t(kHugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void* allocate(SIZE_T bytes, bool zero) {
    // A zero-byte block still gets an address, so that locking it succeeds as on the platform.
    SIZE_T n = bytes ? bytes : 1;
    void* data = zero ? std::calloc(1, n) : std::malloc(n);
    adviseHugePages(data, n);
    return data;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    noteRequest(bytes);
    if (bytes > kernel::kMaxGlobalBlock) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Allocating before taking the lock keeps a large request from holding up other threads.
    void* data = allocate(bytes, flags & GMEM_ZEROINIT);
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.emplace_back();
    }
    // The generation is deliberately left alone: a reused slot carries the value GlobalFree
    // advanced, which sets the new handle apart from the old one.
    Slot& s = t.slots[index];
    s.data = data;
    s.size = bytes;
    s.flags = flags;
    s.lockCount = 0;
    s.live = true;
    ++t.live;
    return encode(index, s.generation);
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags) {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot* s = lookup(t, mem);
    if (!s) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // With GMEM_MODIFY the size is ignored and only the moveable bit changes: stored flags 0x0042
    // and an argument of 0x0080 leave 0x0040.
    if (flags & GMEM_MODIFY) {
        s->flags = (s->flags & ~GMEM_MOVEABLE) | (flags & GMEM_MOVEABLE);
        return mem;
    }
    noteRequest(bytes);
    if (bytes > kernel::kMaxGlobalBlock) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // On failure the old block and its slot stay as they were. On success the handle is unchanged
    // but the address may differ, so a pointer from an earlier GlobalLock must be fetched again.
    void* data = std::realloc(s->data, bytes ? bytes : 1);
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Needs the old size, so it runs before the slot is updated: growing from 100 to 150 bytes
    // clears bytes 100 to 149.
    if ((flags & GMEM_ZEROINIT) && bytes > s->size)
        std::memset(static_cast<char*>(data) + s->size, 0, bytes - s->size);
    s->data = data;
    s->size = bytes;
    return mem;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    if (!mem)
        return nullptr;
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot* s = lookup(t, mem);
    if (!s) {
        SetLastError(ERROR_INVALID_HANDLE);
        return mem;
    }
    std::free(s->data);
    s->data = nullptr;
    s->size = 0;
    s->live = false;
    // Makes remaining copies of the handle fail in lookup: after 0x100000007 is freed, the slot's
    // next handle is 0x200000007.
    ++s->generation;
    uintptr_t value = reinterpret_cast<uintptr_t>(mem);
    t.freeSlots.push_back(uint32_t((value & 0xffffffffu) >> 1));
    --t.live;
    return nullptr;
}

LPVOID GlobalLock(HGLOBAL mem) {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot* s = lookup(t, mem);
    if (!s) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The count stops at 255, the largest value that fits the low byte GlobalFlags returns.
    if (s->lockCount < 0xff)
        ++s->lockCount;
    return s->data;
}

BOOL GlobalUnlock(HGLOBAL mem) {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot* s = lookup(t, mem);
    if (!s) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // ERROR_SUCCESS tells an already unlocked block from a bad handle, since both return FALSE.
    if (s->lockCount == 0) {
        SetLastError(ERROR_SUCCESS);
        return FALSE;
    }
    --s->lockCount;
    // TRUE means still locked: going from 2 to 1 returns TRUE, from 1 to 0 FALSE.
    return s->lockCount != 0;
}

SIZE_T GlobalSize(HGLOBAL mem) {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot* s = lookup(t, mem);
    if (!s) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return s->size;
}

UINT GlobalFlags(HGLOBAL mem) {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot* s = lookup(t, mem);
    if (!s) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0x8000; // GMEM_INVALID_HANDLE
    }
    return s->lockCount & 0xff;
}

HGLOBAL GlobalHandle(LPCVOID pointer) {
    if (!pointer)
        return nullptr;
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    // A linear search that matches only a block's start address; a pointer into its middle gives
    // null.
    for (uint32_t i = 0; i < t.slots.size(); ++i) {
        if (t.slots[i].live && t.slots[i].data == pointer)
            return encode(i, t.slots[i].generation);
    }
    return nullptr;
}

size_t kernel::LiveGlobalBlocks() {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    return t.live;
}

SIZE_T kernel::LargestGlobalRequest() {
    return g_largestRequest.load();
}

void kernel::ResetLargestGlobalRequest() {
    g_largestRequest = 0;
}
