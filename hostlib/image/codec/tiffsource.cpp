#include "hostlib/image/codec/tiffsource.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace viz::detail {

namespace {
TiffSource* SourceOf(thandle_t handle) {
    return static_cast<TiffSource*>(handle);
}

// Reads from the file itself when there is one; a file that shrank gives a short read.
tmsize_t ReadFile(int fd, void* out, size_t count, uint64_t pos) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = pread(fd, static_cast<char*>(out) + done, count - done, off_t(pos + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    return tmsize_t(done);
}

tmsize_t Read(thandle_t handle, void* out, tmsize_t count) {
    TiffSource* s = SourceOf(handle);
    if (count < 0 || s->pos_ >= s->in_.size)
        return 0;
    uint64_t room = s->in_.size - s->pos_;
    tmsize_t n = uint64_t(count) < room ? count : tmsize_t(room);
    if (s->in_.fd >= 0)
        n = ReadFile(s->in_.fd, out, size_t(n), s->pos_);
    else
        std::memcpy(out, s->in_.data + s->pos_, size_t(n));
    s->pos_ += uint64_t(n);
    return n;
}

tmsize_t Write(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
    TiffSource* s = SourceOf(handle);
    uint64_t base = whence == SEEK_CUR ? s->pos_ : whence == SEEK_END ? s->in_.size : 0;
    if (offset > UINT64_MAX - base)
        return toff_t(-1);
    s->pos_ = base + offset;
    return s->pos_;
}

int Close(thandle_t) {
    return 0;
}
toff_t SizeOf(thandle_t handle) {
    return SourceOf(handle)->in_.size;
}
int Map(thandle_t, void**, toff_t*) {
    return 0;
}
void Unmap(thandle_t, void*, toff_t) {}

int OnError(TIFF*, void* user, const char*, const char*, va_list) {
    static_cast<TiffSource*>(user)->failed_ = true;
    return 1;
}

int OnWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// Some messages are raised before a handle exists and go to the process-wide handlers.
void SilenceGlobalHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}
} // namespace

TiffSource::TiffSource(Bytes in) : in_(in) {
    SilenceGlobalHandlers();
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return;
    TIFFOpenOptionsSetMaxSingleMemAlloc(
        options, tmsize_t(MaxDecodeBytes() > INT64_MAX ? INT64_MAX : MaxDecodeBytes()));
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, this);
    // "m": the data is already in memory, so libtiff must not try to map it.
    tif_ = TIFFClientOpenExt("memory", "rm", this, Read, Write, Seek, Close, SizeOf, Map, Unmap, options);
    TIFFOpenOptionsFree(options);
    // A directory libtiff could read despite complaints (unknown or unsorted tags) is usable; only
    // errors while reading pixels fail the decode.
    failed_ = false;
}

TiffSource::~TiffSource() {
    if (tif_)
        TIFFClose(tif_);
}

} // namespace viz::detail
