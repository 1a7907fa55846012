// Path splitting and joining, and the current and full path functions. Paths are native POSIX paths;
// the splitting functions accept both '/' and '\' as separators, because the module's code was written
// for the backslash.
#pragma once

#include "platform/kernel/text/safecrt.h"
#include "platform/kernel/wintypes.h"

#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256
#define _MAX_PATH 260

// Each output may be NULL with size 0. A part that does not fit empties every output and gives ERANGE.
errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir, size_t dirSize,
                      wchar_t* fname, size_t fnameSize, wchar_t* ext, size_t extSize);
// Joins the parts, adding '/' after a folder and '.' before an extension when they lack them.
errno_t _wmakepath_s(wchar_t* path, size_t size, const wchar_t* drive, const wchar_t* dir,
                     const wchar_t* fname, const wchar_t* ext);

template <size_t D, size_t P, size_t F, size_t E>
errno_t _wsplitpath_s(const wchar_t* path, wchar_t (&drive)[D], wchar_t (&dir)[P], wchar_t (&fname)[F],
                      wchar_t (&ext)[E]) {
    return _wsplitpath_s(path, drive, D, dir, P, fname, F, ext, E);
}
template <size_t N>
errno_t _wmakepath_s(wchar_t (&path)[N], const wchar_t* drive, const wchar_t* dir, const wchar_t* fname,
                     const wchar_t* ext) {
    return _wmakepath_s(path, N, drive, dir, fname, ext);
}

// The name after the last separator; the extension from the last dot of that name (or its end).
LPWSTR PathFindFileNameW(LPCWSTR path);
LPWSTR PathFindExtensionW(LPCWSTR path);
#define PathFindFileName PathFindFileNameW
#define PathFindExtension PathFindExtensionW

// Length without terminator on success, the size needed (with terminator) when the buffer is short,
// 0 on failure with the last error set.
DWORD GetFullPathNameW(LPCWSTR name, DWORD size, LPWSTR buffer, LPWSTR* filePart);
DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);
BOOL SetCurrentDirectoryW(LPCWSTR path);
// This file system has no short names: an existing path comes back unchanged.
DWORD GetShortPathNameW(LPCWSTR longPath, LPWSTR shortPath, DWORD size);
DWORD GetLongPathNameW(LPCWSTR shortPath, LPWSTR longPath, DWORD size);

#define GetFullPathName GetFullPathNameW
#define GetCurrentDirectory GetCurrentDirectoryW
#define SetCurrentDirectory SetCurrentDirectoryW
#define GetShortPathName GetShortPathNameW
#define GetLongPathName GetLongPathNameW
