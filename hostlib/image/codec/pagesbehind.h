// A reader that runs once through a mapped file gives back the pages it has passed, so that resident
// memory does not grow with the file: the pages stay in the page cache, and a later read of them is
// still correct (it faults them in again). Bytes that are not a mapping are left alone.
#pragma once

#include "hostlib/image/codec/decoders.h"

namespace viz::detail {

class PagesBehind {
public:
    PagesBehind() = default; // gives nothing back
    explicit PagesBehind(const Bytes& in);
    // The reader has no further need of the bytes before `position`; they go back a megabyte or
    // more at a time.
    void Passed(const unsigned char* position);

private:
    const unsigned char* released_ = nullptr; // the first byte not yet given back, page-aligned
    const unsigned char* end_ = nullptr;
};

} // namespace viz::detail
