#include "hostlib/image/codec/pagesbehind.h"

#include <sys/mman.h>
#include <unistd.h>

namespace viz::detail {

namespace {
constexpr size_t kLeastRelease = size_t(1) << 20;

size_t PageSize() {
    static const size_t size = size_t(sysconf(_SC_PAGESIZE));
    return size;
}
} // namespace

// A mapping starts at a page boundary, and each release is whole pages, so released_ stays on one.
PagesBehind::PagesBehind(const Bytes& in)
    : released_(in.mapped ? in.data : nullptr), end_(in.mapped ? in.data + in.size : nullptr) {}

void PagesBehind::Passed(const unsigned char* position) {
    if (!released_ || position <= released_ || position > end_)
        return;
    size_t pages = size_t(position - released_) & ~(PageSize() - 1);
    if (pages < kLeastRelease)
        return;
    // The mapping is private and never written: its pages are the file's, and dropping them loses
    // nothing.
    madvise(const_cast<unsigned char*>(released_), pages, MADV_DONTNEED);
    released_ += pages;
}

} // namespace viz::detail
