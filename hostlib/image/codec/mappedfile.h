// A file mapped read-only, so that reading a header touches only the pages it needs. The mapping is
// guarded (mapguard.h): should the file shrink while it is read, the missing part reads as zeros and
// Truncated() tells the reader to throw its result away. When no guard is free the file is read into
// memory instead.
#pragma once

#include "hostlib/image/codec/decoders.h"

#include <cstddef>
#include <string>
#include <vector>

namespace viz::detail {

class MappedFile {
public:
    explicit MappedFile(const std::wstring& path);
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    bool IsOpen() const { return opened_; }
    const unsigned char* Data() const { return data_; }
    size_t Size() const { return size_; }
    // The bytes with the file they come from, for the decoders.
    Bytes Contents() const { return Bytes{data_, size_, fd_, mapped_}; }
    // True when the file lost part of what was read from it since it was opened.
    bool Truncated() const;

private:
    bool Map(int fd);
    bool Read(int fd);

    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    bool opened_ = false;
    bool mapped_ = false;
    int guard_ = -1;
    int fd_ = -1; // kept open for the decoders that read the file themselves
    std::vector<unsigned char> copy_;
};

} // namespace viz::detail
