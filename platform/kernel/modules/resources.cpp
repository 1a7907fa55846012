// The resource registry: entries per module handle, found by type and name.
#include "platform/kernel/modules/modules.h"
#include "platform/kernel/text/casemap.h"
#include "platform/kernel/text/safecrt.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <string>

namespace {

// The entry is copied by value, pointers included, so the ids and data it points to must stay
// valid for as long as the module is registered.
struct Registered {
    HINSTANCE module;
    DodResourceEntry entry;
};

struct Registry {
    std::mutex lock;
    std::list<Registered> entries; // a list keeps addresses stable: an HRSRC is an element's address
};

// A function-local static is built on first use, so modules may register from their own static
// initialisers, whatever order those run in.
Registry& Resources() {
    static Registry registry;
    return registry;
}

// A number, or a string; "#123" is the number 123.
bool SameId(const wchar_t* a, const wchar_t* b) {
    auto number = [](const wchar_t* id, ULONG_PTR& value) {
        // This test comes first because a small integer id is no real pointer and must not be
        // dereferenced.
        if (IS_INTRESOURCE(id)) {
            value = reinterpret_cast<ULONG_PTR>(id);
            return true;
        }
        if (id[0] == L'#' && id[1] >= L'0' && id[1] <= L'9') {
            // Numbers wrap to 16 bits as integer ids do: "#65537" is id 1.
            value = static_cast<ULONG_PTR>(_wtoi(id + 1)) & 0xFFFF;
            return true;
        }
        return false;
    };
    ULONG_PTR na = 0, nb = 0;
    bool isNumberA = number(a, na);
    bool isNumberB = number(b, nb);
    // A number never equals a plain string: 10 matches "#10" but not "10".
    if (isNumberA || isNumberB)
        return isNumberA && isNumberB && na == nb;
    for (; *a && *b; ++a, ++b) {
        if (kernel::ToUpperChar(*a) != kernel::ToUpperChar(*b))
            return false;
    }
    // True only when both strings ended together; "ICON" against "ICONS" compares the terminator
    // with 'S'.
    return *a == *b;
}

// Compares the handle with element addresses without dereferencing it, so a handle that matches no
// element gives nullptr.
const Registered* Lookup(HRSRC resource) {
    Registry& registry = Resources();
    std::lock_guard guard(registry.lock);
    for (const Registered& r : registry.entries) {
        if (reinterpret_cast<HRSRC>(const_cast<Registered*>(&r)) == resource)
            return &r;
    }
    return nullptr;
}

} // namespace

namespace kernel {

void AddModuleResources(HINSTANCE module, const DodResourceEntry* entries, size_t count) {
    Registry& registry = Resources();
    std::lock_guard guard(registry.lock);
    for (size_t i = 0; i < count; ++i) {
        // A null type or name would pass for the integer id 0 in SameId, so such entries are left
        // out.
        if (entries[i].type && entries[i].name)
            registry.entries.push_back(Registered{module, entries[i]});
    }
}

// Erasing the elements ends the life of the module's HRSRC handles; those of other modules keep
// their addresses.
void RemoveModuleResources(HINSTANCE module) {
    Registry& registry = Resources();
    std::lock_guard guard(registry.lock);
    registry.entries.remove_if([module](const Registered& r) { return r.module == module; });
}

} // namespace kernel

HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD) {
    if (type == nullptr || name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (module == nullptr)
        module = GetModuleHandleW(nullptr);
    Registry& registry = Resources();
    std::lock_guard guard(registry.lock);
    // Separates the two errors: a module with icons but none of that name reports the name as
    // missing, not the type.
    bool typeFound = false;
    for (Registered& r : registry.entries) {
        if (r.module != module || !SameId(r.entry.type, type))
            continue;
        typeFound = true;
        if (SameId(r.entry.name, name))
            return reinterpret_cast<HRSRC>(&r);
    }
    SetLastError(typeFound ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    // The two functions take type and name in opposite order, hence the swap.
    return FindResourceExW(module, type, name, 0);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    const Registered* r = Lookup(resource);
    if (r == nullptr) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // This is the registered data itself, not a copy, so LockResource can return it unchanged and
    // FreeResource has nothing to release.
    return const_cast<void*>(r->entry.data);
}

LPVOID LockResource(HGLOBAL resource) {
    return resource;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    const Registered* r = Lookup(resource);
    if (r == nullptr) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return 0;
    }
    return static_cast<DWORD>(r->entry.size);
}

BOOL FreeResource(HGLOBAL) {
    return FALSE;
}
