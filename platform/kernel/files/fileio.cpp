// File handles over POSIX descriptors.
#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/files/fileapi.h"
#include "platform/kernel/files/filetimes.h"
#include "platform/kernel/files/regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owns one open descriptor on behalf of a handle and closes it when destroyed, so code that
// borrows it through Descriptor() must not close it.
class FileObject : public kernel::KernelObject {
public:
    explicit FileObject(int fd) : m_fd(fd) {}
    ~FileObject() override { close(m_fd); }
    int Descriptor() const { return m_fd; }

private:
    int m_fd;
};

// With neither access bit set the file is opened O_RDONLY. Both bits with CREATE_ALWAYS give
// O_RDWR | O_CREAT | O_TRUNC. The default branch serves OPEN_EXISTING, because CreateFileW has
// already rejected values outside the known dispositions.
int OpenFlags(DWORD access, DWORD disposition) {
    int flags = 0;
    bool read = (access & GENERIC_READ) != 0;
    bool write = (access & GENERIC_WRITE) != 0;
    flags |= read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    switch (disposition) {
    case CREATE_NEW:
        return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
        return flags | O_CREAT | O_TRUNC;
    case OPEN_ALWAYS:
        return flags | O_CREAT;
    case TRUNCATE_EXISTING:
        return flags | O_TRUNC;
    default:
        return flags;
    }
}

// The range test relies on the dispositions being numbered 1 to 5 without gaps. Truncating needs
// write access, as POSIX leaves O_TRUNC with O_RDONLY undefined.
bool ValidDisposition(DWORD disposition, DWORD access) {
    if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING)
        return false;
    return disposition != TRUNCATE_EXISTING || (access & GENERIC_WRITE) != 0;
}

HANDLE FailOpen(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

// Gives -1 when the lookup yields no file object; callers test for that before any system call.
// The descriptor is only borrowed.
int DescriptorOf(HANDLE file) {
    auto* object = kernel::LookupHandleAs<FileObject>(file);
    return object ? object->Descriptor() : -1;
}

} // namespace

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD,
                   HANDLE) {
    if (name == nullptr || *name == L'\0')
        return FailOpen(ERROR_PATH_NOT_FOUND);
    if (!ValidDisposition(disposition, access))
        return FailOpen(ERROR_INVALID_PARAMETER);
    std::string path = kernel::NativePath(name);
    struct stat before;
    // Has to be asked before the open, which may create the file itself and so hide whether it was
    // there.
    bool existed = stat(path.c_str(), &before) == 0;
    int fd = kernel::OpenRegularFile(path, OpenFlags(access, disposition));
    if (fd < 0)
        return errno == EEXIST ? FailOpen(ERROR_FILE_EXISTS) : INVALID_HANDLE_VALUE;
    HANDLE handle = kernel::AddHandle(std::make_unique<FileObject>(fd));
    bool reportsExisting = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    // The last error carries news even on success: CREATE_ALWAYS on a file already there returns a
    // valid handle with ERROR_ALREADY_EXISTS.
    SetLastError(existed && reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED) {
    if (read)
        *read = 0;
    int fd = DescriptorOf(file);
    if (fd < 0)
        return FALSE;
    DWORD total = 0;
    // Reads on until the request is filled or the file ends, so a short count means end of file.
    // With 30 bytes left and 100 asked for, the result is TRUE and 30; the next call gives TRUE
    // and 0.
    while (total < toRead) {
        ssize_t n = ::read(fd, static_cast<char*>(buffer) + total, toRead - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return kernel::FailWith(errno == EISDIR ? ERROR_ACCESS_DENIED : ERROR_READ_FAULT);
        if (n == 0)
            break;
        total += static_cast<DWORD>(n);
    }
    if (read)
        *read = total;
    return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED) {
    if (written)
        *written = 0;
    int fd = DescriptorOf(file);
    if (fd < 0)
        return FALSE;
    DWORD total = 0;
    while (total < toWrite) {
        ssize_t n = ::write(fd, static_cast<const char*>(buffer) + total, toWrite - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Bytes written before the failure are still reported, so the caller can tell how far
            // the write got.
            if (written)
                *written = total;
            // The object keeps its descriptor open, so EBADF here points to a handle opened
            // without GENERIC_WRITE.
            return errno == EBADF ? kernel::FailWith(ERROR_ACCESS_DENIED) : kernel::FailFromErrno();
        }
        total += static_cast<DWORD>(n);
    }
    if (written)
        *written = total;
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size) {
    int fd = DescriptorOf(file);
    struct stat info;
    if (fd < 0)
        return FALSE;
    if (fstat(fd, &info) != 0)
        return kernel::FailFromErrno();
    size->QuadPart = info.st_size;
    return TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size))
        return INVALID_FILE_SIZE;
    if (sizeHigh)
        *sizeHigh = static_cast<DWORD>(size.HighPart);
    // A low half of 0xFFFFFFFF is a possible size that equals INVALID_FILE_SIZE, so the last error
    // is cleared to let callers tell the two apart. A file of 5368709120 bytes returns 0x40000000
    // with 1 in the high half.
    SetLastError(ERROR_SUCCESS);
    return size.LowPart;
}

BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD method) {
    int fd = DescriptorOf(file);
    if (fd < 0)
        return FALSE;
    if (method > FILE_END)
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
    off_t base = whence == SEEK_SET ? 0 : lseek(fd, 0, whence);
    // Gives a target before the start of the file its own error: from current position 100, a
    // distance of -150 is refused, while -100 lands on 0.
    if (base < 0 || (distance.QuadPart < 0 && base < -distance.QuadPart))
        return kernel::FailWith(ERROR_NEGATIVE_SEEK);
    off_t position = lseek(fd, base + distance.QuadPart, SEEK_SET);
    if (position < 0)
        return kernel::FailFromErrno();
    if (newPosition)
        newPosition->QuadPart = position;
    return TRUE;
}

// Without a high part the distance is a signed 32-bit value; with one, the two form a 64-bit value.
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method) {
    LARGE_INTEGER move;
    // Sign-extends the distance, so -1 moves back one byte. With a high part of 0 the same bits
    // mean 4294967295 bytes forward.
    move.QuadPart = distance;
    if (distanceHigh) {
        move.LowPart = static_cast<DWORD>(distance);
        move.HighPart = *distanceHigh;
    }
    LARGE_INTEGER position;
    if (!SetFilePointerEx(file, move, &position, method))
        return INVALID_SET_FILE_POINTER;
    if (distanceHigh)
        *distanceHigh = position.HighPart;
    // Cleared for the same reason as in GetFileSize: a valid low half may equal
    // INVALID_SET_FILE_POINTER.
    SetLastError(ERROR_SUCCESS);
    return position.LowPart;
}

BOOL SetEndOfFile(HANDLE file) {
    int fd = DescriptorOf(file);
    if (fd < 0)
        return FALSE;
    // The current position becomes the new length: a 10-byte file at position 4 is cut to 4 bytes,
    // and at position 20 it grows to 20, the gap reading as zeros.
    off_t position = lseek(fd, 0, SEEK_CUR);
    if (position < 0 || ftruncate(fd, position) != 0)
        return errno == EINVAL || errno == EBADF ? kernel::FailWith(ERROR_ACCESS_DENIED)
                                                 : kernel::FailFromErrno();
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
    int fd = DescriptorOf(file);
    if (fd < 0)
        return FALSE;
    // fsync answers EINVAL for a descriptor that does not support syncing, which counts as success
    // here.
    if (fsync(fd) != 0 && errno != EINVAL)
        return kernel::FailFromErrno();
    return TRUE;
}

BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME access, LPFILETIME write) {
    int fd = DescriptorOf(file);
    struct stat info;
    if (fd < 0)
        return FALSE;
    if (fstat(fd, &info) != 0)
        return kernel::FailFromErrno();
    kernel::FillFileTimes(info, creation, access, write);
    return TRUE;
}

BOOL GetFileInformationByHandle(HANDLE file, LPBY_HANDLE_FILE_INFORMATION out) {
    int fd = DescriptorOf(file);
    struct stat info;
    if (fd < 0 || out == nullptr)
        return kernel::FailWith(fd < 0 ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    if (fstat(fd, &info) != 0)
        return kernel::FailFromErrno();
    *out = BY_HANDLE_FILE_INFORMATION{};
    out->dwFileAttributes = (info.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
    kernel::FillFileTimes(info, &out->ftCreationTime, &out->ftLastAccessTime, &out->ftLastWriteTime);
    const uint64_t size = static_cast<uint64_t>(info.st_size), index = static_cast<uint64_t>(info.st_ino);
    out->dwVolumeSerialNumber = static_cast<DWORD>(info.st_dev);
    out->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    out->nFileSizeLow = static_cast<DWORD>(size);
    out->nNumberOfLinks = static_cast<DWORD>(info.st_nlink);
    // The inode is split into two halves; identifying a file takes both of them together with the
    // volume number.
    out->nFileIndexHigh = static_cast<DWORD>(index >> 32);
    out->nFileIndexLow = static_cast<DWORD>(index);
    return TRUE;
}
