// Format detection and the entry points that hand a file or a memory block to its decoder.
#include "hostlib/image/codec/codec.h"

#include "hostlib/image/codec/decoders.h"
#include "hostlib/image/codec/dib.h"
#include "hostlib/image/codec/mappedfile.h"

#include <cstring>

namespace viz {

namespace {
// The length is passed explicitly because the TIFF signatures contain a zero byte. Testing count
// first keeps memcmp inside the input.
bool StartsWith(const unsigned char* bytes, size_t count, const char* magic, size_t length) {
    return count >= length && std::memcmp(bytes, magic, length) == 0;
}

using DecoderFn = bool (*)(detail::Bytes, const detail::DecodeOptions&, ImageFacts*, HGLOBAL*);

// A format added to FileFormat needs a case here; without one it gets null, which Run reports as
// invalid data.
DecoderFn DecoderFor(FileFormat format) {
    switch (format) {
    case FileFormat::Bmp:
        return detail::DecodeBmp;
    case FileFormat::Png:
        return detail::DecodePng;
    case FileFormat::Jpeg:
        return detail::DecodeJpeg;
    case FileFormat::Tiff:
        return detail::DecodeTiff;
    case FileFormat::Gif:
        return detail::DecodeGif;
    case FileFormat::Unknown:
        break;
    }
    return nullptr;
}

// Common path of ReadFacts and both decodes. It resets the outputs, picks a decoder by signature
// rather than file name, and settles the last error. Callers may pass null facts, but dib must be
// valid.
bool Run(detail::Bytes in, const detail::DecodeOptions& options, ImageFacts* facts, HGLOBAL* dib) {
    ImageFacts local;
    ImageFacts* out = facts ? facts : &local;
    *out = ImageFacts{};
    *dib = nullptr;
    // Clears any earlier error, so that an out-of-memory code found after a failure belongs to
    // this decode. That code is kept for the caller; every other one becomes ERROR_INVALID_DATA.
    SetLastError(ERROR_SUCCESS);
    DecoderFn decoder = in.data ? DecoderFor(SniffFormat(in.data, in.size)) : nullptr;
    if (decoder && decoder(in, options, out, dib))
        return true;
    *dib = nullptr;
    if (GetLastError() != ERROR_NOT_ENOUGH_MEMORY)
        SetLastError(ERROR_INVALID_DATA);
    return false;
}
HGLOBAL Decode(detail::Bytes in, ImageFacts* facts, int minWidth, int minHeight) {
    detail::DecodeOptions options;
    options.minWidth = minWidth;
    options.minHeight = minHeight;
    HGLOBAL dib = nullptr;
    return Run(in, options, facts, &dib) ? dib : nullptr;
}
} // namespace

FileFormat SniffFormat(const unsigned char* bytes, size_t count) {
    if (StartsWith(bytes, count, "BM", 2) || StartsWith(bytes, count, "BA", 2))
        return FileFormat::Bmp;
    if (StartsWith(bytes, count, "\x89PNG\r\n\x1a\n", 8))
        return FileFormat::Png;
    if (StartsWith(bytes, count, "\xff\xd8\xff", 3))
        return FileFormat::Jpeg;
    // Both byte orders are listed, for classic TIFF (*) and for BigTIFF (+).
    if (StartsWith(bytes, count, "II*\0", 4) || StartsWith(bytes, count, "MM\0*", 4) ||
        StartsWith(bytes, count, "II+\0", 4) || StartsWith(bytes, count, "MM\0+", 4))
        return FileFormat::Tiff;
    if (StartsWith(bytes, count, "GIF87a", 6) || StartsWith(bytes, count, "GIF89a", 6))
        return FileFormat::Gif;
    return FileFormat::Unknown;
}

bool ReadFacts(const std::wstring& path, ImageFacts* facts) {
    detail::MappedFile file(path);
    // Run needs somewhere to store a handle, but with factsOnly set the decoders stop after the
    // header and leave it null.
    HGLOBAL unused = nullptr;
    detail::DecodeOptions options;
    options.factsOnly = true;
    if (!file.IsOpen() || !facts || !Run(file.Contents(), options, facts, &unused))
        return false;
    // Asked only after the decoder has finished, because the file can be shortened while it is
    // being read. Facts taken from such a file are cleared.
    if (!file.Truncated())
        return true;
    *facts = ImageFacts{};
    return false;
}

HGLOBAL Decode(const std::wstring& path, ImageFacts* facts, int minWidth, int minHeight) {
    detail::MappedFile file(path);
    if (!file.IsOpen())
        return nullptr;
    HGLOBAL dib = Decode(file.Contents(), facts, minWidth, minHeight);
    if (dib && file.Truncated()) { // part of what was decoded was zeros, not the file
        GlobalFree(dib);
        if (facts)
            *facts = ImageFacts{};
        return nullptr;
    }
    return dib;
}

HGLOBAL DecodeMemory(const unsigned char* bytes, size_t count, ImageFacts* facts, int minWidth,
                     int minHeight) {
    // The descriptor keeps its default of -1, which tells decoders that there is no file to read
    // from.
    return Decode(detail::Bytes{bytes, count}, facts, minWidth, minHeight);
}

// Returns the type as ViewDib refines it, so an 8-bit block with an exact grey ramp reports
// kImage256Greys, not kImage256Colors.
int DibTypeCode(HGLOBAL dib) {
    void* data = GlobalLock(dib);
    detail::DibImage image;
    bool ok = data && detail::ViewDib(data, GlobalSize(dib), &image);
    if (data)
        GlobalUnlock(dib);
    return ok ? image.type : -1;
}

} // namespace viz
