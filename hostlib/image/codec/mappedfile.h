// A file mapped read-only, so that reading a header touches only the pages it needs.
#pragma once

#include <cstddef>
#include <string>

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

private:
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    bool opened_ = false;
};

} // namespace viz::detail
