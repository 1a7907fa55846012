#include "platform/kernel/files/regularfile.h"

#include "platform/kernel/errors/syserror.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kernel {

namespace {

int Refuse(int fd, DWORD error, int errnoValue) {
    close(fd);
    SetLastError(error);
    errno = errnoValue;
    return -1;
}

} // namespace

int OpenRegularFile(const std::string& nativePath, int flags, mode_t mode) {
    // O_NONBLOCK makes the open of a FIFO without a writer return at once; it is cleared again below,
    // so a regular file reads as usual.
    int fd = open(nativePath.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        int error = errno;
        // ENXIO is a FIFO without a reader, a socket or a device without its driver.
        SetLastError(error == ENOENT  ? MissingPathError(nativePath)
                     : error == ENXIO ? ERROR_BAD_FILE_TYPE
                                      : ErrorFromErrno(error));
        errno = error;
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0)
        return Refuse(fd, ErrorFromErrno(errno), errno);
    if (S_ISDIR(info.st_mode))
        return Refuse(fd, ERROR_ACCESS_DENIED, EISDIR);
    if (!S_ISREG(info.st_mode))
        return Refuse(fd, ERROR_BAD_FILE_TYPE, EINVAL);
    int status = fcntl(fd, F_GETFL);
    if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)
        return Refuse(fd, ErrorFromErrno(errno), errno);
    return fd;
}

std::optional<std::string> ReadRegularFile(const std::string& nativePath, size_t limit) {
    int fd = OpenRegularFile(nativePath, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[16384];
    while (bytes.size() < limit) {
        ssize_t n = read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(buffer, size_t(n));
    }
    close(fd);
    return bytes;
}

} // namespace kernel
