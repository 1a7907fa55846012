#include "hostlib/image/codec/mappedfile.h"

#include "platform/kernel/textcodec.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace viz::detail {

MappedFile::MappedFile(const std::wstring& path) {
    int fd = open(kernel::ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        size_ = size_t(status.st_size);
        // An empty file maps to nothing but is still a file that was opened.
        void* mapped = size_ ? mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
        if (mapped != MAP_FAILED) {
            data_ = static_cast<const unsigned char*>(mapped);
            opened_ = true;
        }
    }
    close(fd);
}

MappedFile::~MappedFile() {
    if (data_)
        munmap(const_cast<unsigned char*>(data_), size_);
}

} // namespace viz::detail
