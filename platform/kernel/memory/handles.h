// The table behind file and search handles. A handle is a number, never an address, so a stale or
// forged handle is refused with ERROR_INVALID_HANDLE instead of touching freed memory.
#pragma once

#include "platform/kernel/wintypes.h"

#include <memory>

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

namespace kernel {

class KernelObject {
public:
    virtual ~KernelObject() = default;
    // Search handles are closed by FindClose only.
    virtual bool ClosedByCloseHandle() const { return true; }
};

HANDLE AddHandle(std::unique_ptr<KernelObject> object);
// The object behind a live handle when it has type T, else nullptr with ERROR_INVALID_HANDLE.
KernelObject* LookupHandle(HANDLE handle);
template <class T> T* LookupHandleAs(HANDLE handle) {
    T* object = dynamic_cast<T*>(LookupHandle(handle));
    if (object == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}
// Removes and destroys the object when accept approves of it; false (ERROR_INVALID_HANDLE) otherwise.
bool CloseAnyHandle(HANDLE handle, bool (*accept)(KernelObject*));

} // namespace kernel

BOOL CloseHandle(HANDLE handle);
