// The mapping from operating-system error codes and errno values to file exception causes.
#include "platform/afx/core/exceptions.h"

#include <cerrno>

namespace {

struct OsErrorCause {
    LONG error;
    int cause;
};

// Codes the platform documents beside the common ones that wintypes.h already names.
const OsErrorCause kOsErrorCauses[] = {
    {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
    {ERROR_PATH_NOT_FOUND, CFileException::badPath},
    {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
    {ERROR_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_INVALID_HANDLE, CFileException::fileNotFound},
    {11 /* bad format */, CFileException::invalidFile},
    {ERROR_INVALID_ACCESS, CFileException::accessDenied},
    {15 /* invalid drive */, CFileException::badPath},
    {16 /* current directory */, CFileException::removeCurrentDir},
    {ERROR_NOT_SAME_DEVICE, CFileException::badPath},
    {ERROR_NO_MORE_FILES, CFileException::fileNotFound},
    {19 /* write protect */, CFileException::accessDenied},
    {20 /* bad unit */, CFileException::hardIO},
    {21 /* not ready */, CFileException::hardIO},
    {22 /* bad command */, CFileException::hardIO},
    {23 /* CRC */, CFileException::hardIO},
    {24 /* bad length */, CFileException::badSeek},
    {25 /* seek */, CFileException::badSeek},
    {26 /* not a disk of this system */, CFileException::invalidFile},
    {27 /* sector not found */, CFileException::badSeek},
    {ERROR_WRITE_FAULT, CFileException::accessDenied},
    {ERROR_READ_FAULT, CFileException::badSeek},
    {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
    {33 /* lock violation */, CFileException::lockViolation},
    {34 /* wrong disk */, CFileException::badPath},
    {36 /* sharing buffer exceeded */, CFileException::tooManyOpenFiles},
    {ERROR_HANDLE_EOF, CFileException::endOfFile},
    {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
    {ERROR_FILE_EXISTS, CFileException::accessDenied},
    {82 /* cannot make */, CFileException::accessDenied},
    {108 /* drive locked */, CFileException::lockViolation},
    {ERROR_BUFFER_OVERFLOW, CFileException::badPath},
    {ERROR_DISK_FULL, CFileException::diskFull},
    {113 /* no more search handles */, CFileException::tooManyOpenFiles},
    {114 /* invalid target handle */, CFileException::invalidFile},
    {ERROR_INVALID_NAME, CFileException::badPath},
    {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
    {132 /* seek on device */, CFileException::badSeek},
    {144 /* directory not root */, CFileException::badPath},
    {ERROR_DIR_NOT_EMPTY, CFileException::removeCurrentDir},
    {ERROR_BAD_PATHNAME, CFileException::badPath},
    {167 /* lock failed */, CFileException::lockViolation},
    {170 /* busy */, CFileException::accessDenied},
    {ERROR_ALREADY_EXISTS, CFileException::accessDenied},
    {ERROR_FILENAME_EXCED_RANGE, CFileException::badPath},
    {ERROR_BAD_FILE_TYPE, CFileException::invalidFile},
    {ERROR_DIRECTORY, CFileException::badPath},
};

} // namespace

int CFileException::OsErrorToException(LONG lOsError) {
    for (const OsErrorCause& entry : kOsErrorCauses)
        if (entry.error == lOsError)
            return entry.cause;
    return genericException;
}

int CFileException::ErrnoToException(int nErrno) {
    switch (nErrno) {
    case EPERM:
    case EACCES:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EDEADLK:
        return sharingViolation;
    case EMFILE:
        return tooManyOpenFiles;
    case ENOENT:
    case ENFILE:
        return fileNotFound;
    case ENOSPC:
        return diskFull;
    case EINVAL:
    case EIO:
        return hardIO;
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCWSTR lpszFileName) {
    if (lOsError != 0)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCWSTR lpszFileName) {
    AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}
