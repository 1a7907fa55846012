// Shared helpers of the file functions: native (UTF-8) paths and the mapping of POSIX errors to the
// platform's error codes.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>

namespace kernel {

DWORD ErrorFromErrno(int error);
// Sets the last error from errno and returns FALSE, for the many calls that fail that way.
BOOL FailFromErrno();
BOOL FailWith(DWORD error);
std::string NativePath(LPCWSTR path);
// The error for a path that does not exist: ERROR_PATH_NOT_FOUND when its folder is missing too.
DWORD MissingPathError(const std::string& nativePath);

// Copies text into a caller's buffer the platform's way: the length without terminator when it fits,
// otherwise the size needed including the terminator (and ERROR_INSUFFICIENT_BUFFER).
DWORD CopyToBuffer(const std::wstring& text, LPWSTR buffer, DWORD size);

} // namespace kernel
