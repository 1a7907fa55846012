/*
 * Replaces the global operator new and delete, so that the forms defined here pass through
 * Allocate and Release, which keep atomic counters. Allocate raises the largest request, then adds
 * the block's usable size to the live total and raises the peak; Release takes that size off
 * again. A test calls a reset, runs the code it measures and reads the matching figure, so
 * anything allocated in between counts too.
 */
#include "tests/afx/alloc_probe.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
std::atomic<size_t> g_largest{0};
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};
std::atomic<size_t> g_base{0};

// A failed exchange reloads seen, so the loop ends once another thread has stored a mark at least
// as high.
void RaiseTo(std::atomic<size_t>& mark, size_t value) {
    size_t seen = mark.load();
    while (value > seen && !mark.compare_exchange_weak(seen, value)) {
    }
}

void* Allocate(size_t size) {
    RaiseTo(g_largest, size);
    // malloc(0) may return null, which would pass for a failure here.
    if (void* p = std::malloc(size ? size : 1)) {
        RaiseTo(g_peak, g_live += malloc_usable_size(p));
        return p;
    }
    throw std::bad_alloc();
}

void Release(void* p) {
    if (p)
        g_live -= malloc_usable_size(p);
    std::free(p);
}
} // namespace

namespace afxtest {
void ResetLargestAllocation() {
    g_largest = 0;
}
size_t LargestAllocation() {
    return g_largest.load();
}
void ResetPeakGrowth() {
    g_base = g_live.load();
    g_peak = g_base.load();
}
size_t PeakGrowth() {
    return g_peak.load() - g_base.load();
}
} // namespace afxtest

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
// The non-throwing forms too, so every plain delete meets an allocation of this file.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t) noexcept {
    Release(p);
}
