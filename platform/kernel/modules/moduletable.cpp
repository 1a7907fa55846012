// The module table: the executable and every library loaded through LoadLibraryW, with reference
// counts, entry-point calls and resource registration.
#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/modules/modules.h"
#include "platform/kernel/text/casemap.h"
#include "platform/kernel/text/textcodec.h"

#include <climits>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <unistd.h>

namespace {

// A null library marks the executable's entry: EnsureExecutable searches for it, and FreeLibrary
// never unloads it.
struct Module {
    void* library = nullptr; // dlopen handle; the executable's is dlopen(NULL)
    std::wstring path;
    std::wstring dllName; // "X.dll" for libX.so
    int references = 1;
};

struct Table {
    std::recursive_mutex lock; // entry points may load further modules
    std::map<HMODULE, Module> modules;
    // Only ever advances, by 0x1000000 for each module, so an unloaded module's handle isn't
    // issued again.
    uintptr_t nextBase = 0x10000000;
};

Table& Modules() {
    static Table table;
    return table;
}

std::wstring ExecutablePath() {
    char buffer[PATH_MAX];
    // readlink adds no terminator, so the text is built from the returned length. Failure gives an
    // empty path.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? kernel::FromUtf8(std::string_view(buffer, static_cast<size_t>(n))) : std::wstring();
}

std::wstring BaseName(const std::wstring& path) {
    size_t slash = path.find_last_of(L'/');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool SameText(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (kernel::ToLowerChar(a[i]) != kernel::ToLowerChar(b[i]))
            return false;
    }
    return true;
}

bool EndsWithText(std::wstring_view text, std::wstring_view suffix) {
    return text.size() >= suffix.size() && SameText(text.substr(text.size() - suffix.size()), suffix);
}

// "X.dll" and "X" map to libX.so beside the executable; a name with a '/' is a path.
std::wstring ResolveLibraryPath(const std::wstring& name) {
    if (name.find(L'/') != std::wstring::npos)
        return name;
    std::wstring stem = name;
    // The suffix test ignores case, so "X.DLL" is cut to "X" as well.
    if (EndsWithText(stem, L".dll"))
        stem.resize(stem.size() - 4);
    // A name that already ends in ".so" is taken as a file name and gets no "lib" prefix.
    if (EndsWithText(stem, L".so"))
        return kernel::ExecutableFolder() + stem;
    return kernel::ExecutableFolder() + L"lib" + stem + L".so";
}

// The platform-style name of a library file: libX.so is "X.dll".
std::wstring DllNameOf(const std::wstring& path) {
    std::wstring base = BaseName(path);
    // More than six characters means something stands between "lib" and ".so": "libFoo.so" gives
    // "Foo.dll", while "lib.so" stays as it is.
    if (base.size() > 6 && base.starts_with(L"lib") && base.ends_with(L".so"))
        return base.substr(3, base.size() - 6) + L".dll";
    return base;
}

bool Matches(const Module& module, const std::wstring& name) {
    std::wstring dll = module.dllName;
    std::wstring stem = EndsWithText(dll, L".dll") ? dll.substr(0, dll.size() - 4) : dll;
    return SameText(name, dll) || SameText(name, stem) || SameText(name, BaseName(module.path)) ||
           SameText(name, module.path);
}

// The caller must hold the table lock. LoadLibraryW calls this before reserving a handle, so the
// executable gets the first value, 0x10000000.
HMODULE EnsureExecutable(Table& table) {
    for (auto& [handle, module] : table.modules) {
        if (module.library == nullptr)
            return handle;
    }
    HMODULE handle = reinterpret_cast<HMODULE>(table.nextBase);
    table.nextBase += 0x1000000;
    Module self;
    self.path = ExecutablePath();
    self.dllName = BaseName(self.path);
    table.modules.emplace(handle, self);
    return handle;
}

HMODULE FindLoaded(Table& table, const std::wstring& name) {
    // Handles grow with load order, so the earliest loaded match wins.
    for (auto& [handle, module] : table.modules) {
        if (Matches(module, name))
            return handle;
    }
    return nullptr;
}

DodDllMainProc EntryPoint(void* library) {
    // Null when the library exports no DllMain; both callers then skip the call.
    return reinterpret_cast<DodDllMainProc>(dlsym(library, "DllMain"));
}

void RegisterResources(HMODULE handle, void* library) {
    // A library without the table still loads, just with no resources registered.
    auto* table = static_cast<const DodResourceTable*>(dlsym(library, DOD_MODULE_RESOURCES_SYMBOL));
    if (table != nullptr && table->entries != nullptr)
        kernel::AddModuleResources(handle, table->entries, table->count);
}

} // namespace

namespace kernel {

std::wstring ExecutableFolder() {
    std::wstring path = ExecutablePath();
    // Without a slash, npos + 1 wraps to 0 and the result is empty.
    return path.substr(0, path.find_last_of(L'/') + 1);
}

} // namespace kernel

HMODULE GetModuleHandleW(LPCWSTR name) {
    Table& table = Modules();
    std::lock_guard guard(table.lock);
    HMODULE self = EnsureExecutable(table);
    if (name == nullptr)
        return self;
    HMODULE found = FindLoaded(table, name);
    if (found == nullptr)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return found;
}

HMODULE LoadLibraryW(LPCWSTR name) {
    if (name == nullptr || *name == L'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Table& table = Modules();
    std::lock_guard guard(table.lock);
    EnsureExecutable(table);
    std::wstring path = ResolveLibraryPath(name);
    // A library already in the table gains a reference, and its entry point isn't run again. The
    // library test keeps a name that matches the executable from counting as a loaded library.
    if (HMODULE loaded = FindLoaded(table, DllNameOf(path)); loaded && table.modules[loaded].library) {
        ++table.modules[loaded].references;
        return loaded;
    }
    // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
    // keeps the library's symbols out of the global scope.
    void* library = dlopen(kernel::ToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    HMODULE handle = reinterpret_cast<HMODULE>(table.nextBase);
    table.nextBase += 0x1000000;
    // The table entry and the resources are in place before the entry point runs, so DllMain can
    // already look up its own module.
    table.modules.emplace(handle, Module{library, path, DllNameOf(path), 1});
    RegisterResources(handle, library);
    DodDllMainProc entry = EntryPoint(library);
    if (entry && !entry(handle, DLL_PROCESS_ATTACH, nullptr)) {
        // A refused attach is undone in order: detach call, resources, table entry, then dlclose.
        // The library goes last because the registered entries point into its memory.
        entry(handle, DLL_PROCESS_DETACH, nullptr);
        kernel::RemoveModuleResources(handle);
        table.modules.erase(handle);
        dlclose(library);
        SetLastError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    return handle;
}

BOOL FreeLibrary(HMODULE handle) {
    Table& table = Modules();
    std::lock_guard guard(table.lock);
    auto it = table.modules.find(handle);
    if (it == table.modules.end())
        return kernel::FailWith(ERROR_MOD_NOT_FOUND);
    // The executable returns TRUE without being counted down. A library with two references drops
    // to one and stays loaded.
    if (it->second.library == nullptr || --it->second.references > 0)
        return TRUE;
    // Copied out because the table entry is erased before dlclose needs it.
    void* library = it->second.library;
    if (DodDllMainProc entry = EntryPoint(library))
        entry(handle, DLL_PROCESS_DETACH, nullptr);
    kernel::RemoveModuleResources(handle);
    // Erases by handle rather than through the iterator, as the entry point may have changed the
    // table through the recursive lock.
    table.modules.erase(handle);
    dlclose(library);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE handle, LPCSTR name) {
    // Numeric names, meaning ordinals, are refused because dlsym looks symbols up by text.
    if (name == nullptr || IS_INTRESOURCE(name)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    Table& table = Modules();
    std::lock_guard guard(table.lock);
    auto it = table.modules.find(handle);
    if (it == table.modules.end()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // dlopen(nullptr) searches the program and the globally visible libraries. Opening a module
    // with RTLD_LOCAL doesn't add its symbols to that search, so they need the module's own
    // handle.
    void* library = it->second.library ? it->second.library : dlopen(nullptr, RTLD_NOW);
    void* symbol = dlsym(library, name);
    if (symbol == nullptr)
        SetLastError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(symbol);
}

DWORD GetModuleFileNameW(HMODULE handle, LPWSTR buffer, DWORD size) {
    std::wstring path;
    {
        Table& table = Modules();
        std::lock_guard guard(table.lock);
        auto it = table.modules.find(handle ? handle : EnsureExecutable(table));
        if (it == table.modules.end()) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        // Copied so that the caller's buffer is filled after the lock is released.
        path = it->second.path;
    }
    if (buffer == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The terminator needs room too: a 10-character path with size 10 yields 9 characters and
    // returns 10, while size 11 holds it whole and also returns 10. The result equals size only
    // when the name was cut.
    if (path.size() >= size) {
        std::wmemcpy(buffer, path.c_str(), size - 1);
        buffer[size - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::wmemcpy(buffer, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}
