// Attributes, folders, deleting, moving and copying.
#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/files/fileapi.h"
#include "platform/kernel/files/filetimes.h"
#include "platform/kernel/files/regularfile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// FILE_ATTRIBUTE_NORMAL is reported only when no other attribute applies: a file of mode 0644
// gives it, one of mode 0444 gives READONLY, and a writable folder gives DIRECTORY. Only the
// owner's write bit counts.
DWORD AttributesOf(const struct stat& info) {
    DWORD attributes = 0;
    if (S_ISDIR(info.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if ((info.st_mode & S_IWUSR) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

bool StatPath(LPCWSTR name, struct stat& info) {
    if (name == nullptr || *name == L'\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    std::string path = kernel::NativePath(name);
    if (stat(path.c_str(), &info) == 0)
        return true;
    // ENOENT does not tell whether the last name or a folder before it is missing, so
    // MissingPathError decides between the two.
    SetLastError(errno == ENOENT ? kernel::MissingPathError(path) : kernel::ErrorFromErrno(errno));
    return false;
}

// Must directly follow the failed call, while errno is still that call's.
BOOL FailPath(const std::string& path) {
    return kernel::FailWith(errno == ENOENT ? kernel::MissingPathError(path) : kernel::ErrorFromErrno(errno));
}

bool CopyContents(int from, int to) {
    char buffer[65536];
    for (;;) {
        ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        // write may take less than it was offered, so the rest of the block is sent from where it
        // stopped: 65536 bytes read and 40000 written leave 25536 for the next pass.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
    }
}

} // namespace

DWORD GetFileAttributesW(LPCWSTR name) {
    struct stat info;
    return StatPath(name, info) ? AttributesOf(info) : INVALID_FILE_ATTRIBUTES;
}

BOOL GetFileAttributesExW(LPCWSTR name, GET_FILEEX_INFO_LEVELS level, LPVOID out) {
    if (level != GetFileExInfoStandard || out == nullptr)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    struct stat info;
    if (!StatPath(name, info))
        return FALSE;
    auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(out);
    data->dwFileAttributes = AttributesOf(info);
    kernel::FillFileTimes(info, &data->ftCreationTime, &data->ftLastAccessTime, &data->ftLastWriteTime);
    // The st_size of a folder is a file system detail and not a content length, so folders report
    // 0.
    uint64_t size = S_ISDIR(info.st_mode) ? 0 : static_cast<uint64_t>(info.st_size);
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size);
    return TRUE;
}

BOOL SetFileAttributesW(LPCWSTR name, DWORD attributes) {
    struct stat info;
    if (!StatPath(name, info))
        return FALSE;
    mode_t mode = info.st_mode & 07777;
    // Setting read-only removes all three write bits, while clearing it gives back only the
    // owner's: 0666 becomes 0444 and then 0644.
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
    if (chmod(kernel::NativePath(name).c_str(), mode) != 0)
        return kernel::FailFromErrno();
    return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
    if (path == nullptr || *path == L'\0')
        return kernel::FailWith(ERROR_PATH_NOT_FOUND);
    std::string native = kernel::NativePath(path);
    // mkdir answers ENOENT when a parent folder is missing, so no further look at the path is
    // needed to choose the error.
    if (mkdir(native.c_str(), 0777) != 0)
        return kernel::FailWith(errno == ENOENT ? ERROR_PATH_NOT_FOUND : kernel::ErrorFromErrno(errno));
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR path) {
    if (path == nullptr || *path == L'\0')
        return kernel::FailWith(ERROR_PATH_NOT_FOUND);
    std::string native = kernel::NativePath(path);
    if (rmdir(native.c_str()) != 0)
        return errno == ENOTDIR ? kernel::FailWith(ERROR_DIRECTORY) : FailPath(native);
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR name) {
    if (name == nullptr || *name == L'\0')
        return kernel::FailWith(ERROR_PATH_NOT_FOUND);
    std::string native = kernel::NativePath(name);
    struct stat info;
    if (lstat(native.c_str(), &info) != 0)
        return FailPath(native);
    // unlink depends on write permission for the folder, not the file, so without this test a
    // read-only file would be deleted. A symbolic link is not a regular file and passes, as lstat
    // describes the link itself.
    bool readOnly = S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0;
    if (S_ISDIR(info.st_mode) || readOnly)
        return kernel::FailWith(ERROR_ACCESS_DENIED);
    if (unlink(native.c_str()) != 0)
        return FailPath(native);
    return TRUE;
}

BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
    if (from == nullptr || to == nullptr)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    std::string source = kernel::NativePath(from);
    int in = kernel::OpenRegularFile(source, O_RDONLY);
    if (in < 0)
        return FALSE;
    struct stat info;
    if (fstat(in, &info) != 0) {
        close(in);
        return kernel::FailFromErrno();
    }
    std::string target = kernel::NativePath(to);
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    // The source's permission bits matter only when open creates the target, and the process's
    // mask still applies: 0664 under a mask of 022 gives 0644. An existing target keeps its own
    // mode.
    int out = open(target.c_str(), flags, info.st_mode & 0777);
    if (out < 0) {
        DWORD error = errno == EEXIST   ? ERROR_FILE_EXISTS
                      : errno == ENOENT ? kernel::MissingPathError(target)
                                        : kernel::ErrorFromErrno(errno);
        close(in);
        return kernel::FailWith(error);
    }
    bool copied = CopyContents(in, out);
    // Taken before the descriptors are closed, because close may change errno.
    DWORD error = copied ? ERROR_SUCCESS : kernel::ErrorFromErrno(errno);
    close(in);
    // close can report a write error that was delayed, so the copy counts as done only once it
    // succeeds. An error from the copying itself is kept.
    if (close(out) != 0 && copied) {
        copied = false;
        error = kernel::ErrorFromErrno(errno);
    }
    return copied ? TRUE : kernel::FailWith(error);
}

BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
    if (from == nullptr || to == nullptr)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    std::string source = kernel::NativePath(from);
    std::string target = kernel::NativePath(to);
    // RENAME_NOREPLACE makes the existence test and the rename one step, so a target that appears
    // in between is not overwritten.
    unsigned renameFlags = (flags & MOVEFILE_REPLACE_EXISTING) ? 0 : RENAME_NOREPLACE;
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), renameFlags) == 0)
        return TRUE;
    if (errno == EEXIST)
        return kernel::FailWith(ERROR_ALREADY_EXISTS);
    // A rename cannot cross file systems, so with the caller's permission the file is copied
    // instead. The source is removed only after the copy succeeded, and the replace flag is
    // inverted because CopyFileW asks whether to fail on an existing target.
    if (errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED)) {
        if (!CopyFileW(from, to, (flags & MOVEFILE_REPLACE_EXISTING) ? FALSE : TRUE))
            return FALSE;
        return unlink(source.c_str()) == 0 ? TRUE : kernel::FailFromErrno();
    }
    return FailPath(errno == ENOENT ? source : target);
}

BOOL MoveFileW(LPCWSTR from, LPCWSTR to) {
    // MOVEFILE_REPLACE_EXISTING is left out, so an existing target makes the move fail.
    return MoveFileExW(from, to, MOVEFILE_COPY_ALLOWED);
}
