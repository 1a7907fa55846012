/*
 * Turns failed POSIX calls into the platform's convention of a last-error code and a FALSE result.
 * FailFromErrno passes errno through the mapping to SetLastError, so it has to run before another
 * call can change errno. The path helpers convert names to UTF-8 and tell a missing file from a
 * missing folder, and the buffer helper reports either a copied length or a needed size.
 */
#include "platform/kernel/errors/syserror.h"

#include "platform/kernel/text/textcodec.h"

#include <cerrno>
#include <cwchar>
#include <sys/stat.h>

namespace kernel {

DWORD ErrorFromErrno(int error) {
    switch (error) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case EACCES:
    case EPERM:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case EBUSY:
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    case ELOOP:
        return ERROR_CANT_RESOLVE_FILENAME;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case EIO:
        return ERROR_WRITE_FAULT;
    // Any errno without a case of its own ends up here.
    default:
        return ERROR_INVALID_FUNCTION;
    }
}

BOOL FailFromErrno() {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
}

BOOL FailWith(DWORD error) {
    SetLastError(error);
    return FALSE;
}

std::string NativePath(LPCWSTR path) {
    // A null path becomes an empty string.
    return path ? ToUtf8(path) : std::string();
}

// For "/a/b/c.txt" the parent "/a/b" is tested; if it is absent or is not a folder, the path error
// is returned.
DWORD MissingPathError(const std::string& nativePath) {
    size_t slash = nativePath.find_last_of('/');
    // A bare name lies in the current folder and "/name" in the root, so there is no parent to
    // test.
    if (slash == std::string::npos || slash == 0)
        return ERROR_FILE_NOT_FOUND;
    struct stat parent;
    bool folderExists = stat(nativePath.substr(0, slash).c_str(), &parent) == 0 && S_ISDIR(parent.st_mode);
    return folderExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

DWORD CopyToBuffer(const std::wstring& text, LPWSTR buffer, DWORD size) {
    // size includes the terminator: "abc" with size 3 fails and returns 4, while size 4 copies it
    // and returns 3.
    if (buffer == nullptr || text.size() >= size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return static_cast<DWORD>(text.size() + 1);
    }
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

} // namespace kernel
