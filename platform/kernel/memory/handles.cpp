/*
 * Owns kernel objects and maps numeric handles to them under one mutex. AddHandle takes ownership,
 * LookupHandle lends a raw pointer, and CloseAnyHandle removes the object if the caller's test
 * accepts it.
 */
#include "platform/kernel/memory/handles.h"

#include <map>
#include <mutex>

namespace kernel {
namespace {

// Handle values start high and step by four, as the platform's do, and are never reused, so an old
// handle cannot reach a newer object.
struct Table {
    std::mutex lock;
    std::map<uintptr_t, std::unique_ptr<KernelObject>> objects;
    uintptr_t next = 0x1000;
};

Table& Handles() {
    static Table table;
    return table;
}

} // namespace

HANDLE AddHandle(std::unique_ptr<KernelObject> object) {
    Table& table = Handles();
    std::lock_guard guard(table.lock);
    uintptr_t value = table.next;
    table.next += 4;
    table.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

KernelObject* LookupHandle(HANDLE handle) {
    Table& table = Handles();
    std::lock_guard guard(table.lock);
    auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    // The pointer is used after the lock is released, so it is valid only until the handle is
    // closed.
    return it == table.objects.end() ? nullptr : it->second.get();
}

bool CloseAnyHandle(HANDLE handle, bool (*accept)(KernelObject*)) {
    // Declared outside the locked block so the destructor runs after the mutex is released; a
    // destructor that used the table would otherwise deadlock.
    std::unique_ptr<KernelObject> doomed;
    {
        Table& table = Handles();
        std::lock_guard guard(table.lock);
        auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
        // accept runs with the non-recursive mutex held, so it must not call back into the table.
        if (it == table.objects.end() || !accept(it->second.get())) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        doomed = std::move(it->second);
        table.objects.erase(it);
    }
    return true;
}

} // namespace kernel

BOOL CloseHandle(HANDLE handle) {
    return kernel::CloseAnyHandle(handle, [](kernel::KernelObject* o) { return o->ClosedByCloseHandle(); });
}
