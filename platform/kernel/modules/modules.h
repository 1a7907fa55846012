// Modules and their resources. A module is a shared object: "X.dll" names libX.so beside the
// executable. Its compiled-in resources are registered from its exported DodModuleResources table
// before its DllMain runs with DLL_PROCESS_ATTACH; a refused attach unloads it again.
#pragma once

#include "platform/kernel/wintypes.h"

#include <cstddef>
#include <string>

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

typedef INT_PTR(WINAPI* FARPROC)();
typedef BOOL(WINAPI* DodDllMainProc)(HINSTANCE, DWORD, LPVOID);

#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

// One resource: type and name are each a number (MAKEINTRESOURCE) or a string (compared without regard
// to case; "#123" means the number 123). The bytes are the module's own and are not copied.
extern "C" {
struct DodResourceEntry {
    const wchar_t* type;
    const wchar_t* name;
    const void* data;
    size_t size;
};
struct DodResourceTable {
    const DodResourceEntry* entries;
    size_t count;
};
}
// The symbol a module exports to publish its resources: extern "C" const DodResourceTable DodModuleResources.
#define DOD_MODULE_RESOURCES_SYMBOL "DodModuleResources"

HMODULE LoadLibraryW(LPCWSTR name);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// NULL gives the executable's own handle. A name matches a loaded module case-insensitively as
// "X.dll", "X", "libX.so" or its full path.
HMODULE GetModuleHandleW(LPCWSTR name);
// NULL names the executable. A short buffer receives a cut, terminated name and the result is size
// (ERROR_INSUFFICIENT_BUFFER).
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
#define LoadLibrary LoadLibraryW
#define GetModuleHandle GetModuleHandleW
#define GetModuleFileName GetModuleFileNameW

// NULL module means the executable. LoadResource gives a handle that LockResource turns into the bytes.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL resource);
#define FindResource FindResourceW
#define FindResourceEx FindResourceExW

namespace kernel {

// Lets the executable (or a test) register resources for a module handle; the entries must outlive
// the registration.
void AddModuleResources(HINSTANCE module, const DodResourceEntry* entries, size_t count);
void RemoveModuleResources(HINSTANCE module);
// The folder of the running executable, ending with '/'.
std::wstring ExecutableFolder();

} // namespace kernel
