#include "hostlib/image/codec/mappedfile.h"

#include "hostlib/image/codec/mapguard.h"
#include "platform/kernel/files/regularfile.h"
#include "platform/kernel/text/textcodec.h"

#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace viz::detail {

MappedFile::MappedFile(const std::wstring& path) {
    int fd = kernel::OpenRegularFile(kernel::ToUtf8(path), O_RDONLY);
    if (fd < 0)
        return;
    struct stat status {};
    if (fstat(fd, &status) == 0) {
        size_ = size_t(status.st_size);
        // An empty file maps to nothing but is still a file that was opened.
        opened_ = size_ == 0 || Map(fd) || Read(fd);
    }
    if (opened_)
        fd_ = fd;
    else
        close(fd);
}

bool MappedFile::Map(int fd) {
    void* mapped = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED)
        return false;
    guard_ = GuardMapping(mapped, size_);
    if (guard_ < 0) {
        munmap(mapped, size_);
        return false;
    }
    data_ = static_cast<const unsigned char*>(mapped);
    mapped_ = true;
    return true;
}

// A file that shrinks while it is read gives fewer bytes than its size said; that is a failure too.
bool MappedFile::Read(int fd) {
    try {
        copy_.resize(size_);
    } catch (const std::bad_alloc&) {
        return false;
    }
    size_t done = 0;
    while (done < size_) {
        ssize_t n = pread(fd, copy_.data() + done, size_ - done, off_t(done));
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    data_ = copy_.data();
    return true;
}

bool MappedFile::Truncated() const {
    return mapped_ && MappingTruncated(guard_);
}

MappedFile::~MappedFile() {
    if (fd_ >= 0)
        close(fd_);
    if (!mapped_)
        return;
    ReleaseMapping(guard_);
    munmap(const_cast<unsigned char*>(data_), size_);
}

} // namespace viz::detail
