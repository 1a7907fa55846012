/*
 * Carries out the C runtime's wide-path calls by turning each path into UTF-8 and passing it to
 * the matching system call. Opening a stream takes two steps: the mode string becomes open(2)
 * flags for a descriptor, and a filtered copy of the same string then wraps that descriptor in a
 * FILE. Null arguments set errno to EINVAL; otherwise errno stays as the failed call left it. The
 * functions share no state.
 */
#include "platform/kernel/files/crtfile.h"

#include "platform/kernel/files/regularfile.h"
#include "platform/kernel/text/textcodec.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Native(const wchar_t* path) {
    return kernel::ToUtf8(path);
}

// The open(2) flags of a C library mode ("r", "w+b", "ax", ...); the ",ccs=" encoding suffix is ignored.
int OpenFlags(const wchar_t* mode) {
    bool update = false, exclusive = false;
    // Starts after the access letter and stops at the comma, so that letters of an encoding name
    // do not count as modifiers. "w+bx" gives O_RDWR | O_CREAT | O_TRUNC | O_EXCL.
    for (const wchar_t* c = mode + 1; *c && *c != L','; ++c) {
        update = update || *c == L'+';
        exclusive = exclusive || *c == L'x';
    }
    int access = update ? O_RDWR : *mode == L'r' ? O_RDONLY : O_WRONLY;
    switch (*mode) {
    case L'r':
        return access;
    case L'w':
        return access | O_CREAT | O_TRUNC | (exclusive ? O_EXCL : 0);
    case L'a':
        return access | O_CREAT | O_APPEND | (exclusive ? O_EXCL : 0);
    default:
        return -1;
    }
}

// The mode fdopen takes: the access letters without 'x', which open(2) has already applied.
std::string StreamMode(const wchar_t* mode) {
    std::string out;
    for (; *mode && *mode != L','; ++mode) {
        if (*mode == L'r' || *mode == L'w' || *mode == L'a' || *mode == L'+' || *mode == L'b')
            out += static_cast<char>(*mode);
    }
    return out;
}

} // namespace

FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
    if (path == nullptr || mode == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    int flags = OpenFlags(mode);
    if (flags < 0) {
        errno = EINVAL;
        return nullptr;
    }
    int fd = kernel::OpenRegularFile(Native(path), flags);
    if (fd < 0)
        return nullptr;
    // On success the stream owns the descriptor and fclose closes it. A failed fdopen leaves it
    // with this function, which must close it or leak it.
    FILE* file = fdopen(fd, StreamMode(mode).c_str());
    if (file == nullptr)
        close(fd);
    return file;
}

int _wremove(const wchar_t* path) {
    return path ? unlink(Native(path).c_str()) : (errno = EINVAL, -1);
}

// The runtime refuses to replace an existing file.
int _wrename(const wchar_t* from, const wchar_t* to) {
    if (from == nullptr || to == nullptr)
        return errno = EINVAL, -1;
    return renameat2(AT_FDCWD, Native(from).c_str(), AT_FDCWD, Native(to).c_str(), RENAME_NOREPLACE);
}

int _wmkdir(const wchar_t* path) {
    return path ? mkdir(Native(path).c_str(), 0777) : (errno = EINVAL, -1);
}

int _wrmdir(const wchar_t* path) {
    return path ? rmdir(Native(path).c_str()) : (errno = EINVAL, -1);
}

int _waccess(const wchar_t* path, int mode) {
    // Bits other than 2 and 4 are refused, so an execute test cannot be asked for.
    if (path == nullptr || (mode & ~6) != 0)
        return errno = EINVAL, -1;
    int flags = (mode & 2 ? W_OK : 0) | (mode & 4 ? R_OK : 0);
    return access(Native(path).c_str(), flags ? flags : F_OK);
}

int _wstat64(const wchar_t* path, struct _stat64* info) {
    struct stat native;
    // EINVAL is stored only for a null argument; after a failed stat its own errno must reach the
    // caller.
    if (path == nullptr || info == nullptr || stat(Native(path).c_str(), &native) != 0)
        return path && info ? -1 : (errno = EINVAL, -1);
    info->st_dev = static_cast<unsigned>(native.st_dev);
    info->st_mode = static_cast<unsigned short>((S_ISDIR(native.st_mode) ? _S_IFDIR : _S_IFREG) |
                                                (native.st_mode & S_IRUSR ? _S_IREAD : 0) |
                                                (native.st_mode & S_IWUSR ? _S_IWRITE : 0));
    info->st_nlink = static_cast<short>(native.st_nlink);
    info->st_size = native.st_size;
    info->st_atim = native.st_atim;
    info->st_mtim = native.st_mtim;
    info->st_ctim = native.st_ctim;
    return 0;
}
