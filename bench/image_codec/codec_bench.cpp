// Decoding speed of the codecs on generated images (6000 x 4000 JPEG, PNG and BMP, 4000 x 3000 48-bit
// TIFF), at full size and as a 160 x 120 thumbnail, in megapixels of source image per second. The
// "reference" rows decode the same JPEG with plain libjpeg calls at full size, for the ratio. The
// inflate rows take the PNG's image data alone through zlib and ISA-L, row-sized and in 128 KB
// blocks, as libpng and the codec's own row reader consume it.
#include "tests/image_codec/encoders.h"
#include "tests/image_codec/testutil.h"

#include <benchmark/benchmark.h>

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <vector>

namespace {

using codectest::Bytes;

// Smooth gradients with a little fine texture, closer to a photograph than noise is.
Bytes Pattern(int width, int height, int channels, int bytesPerSample) {
    // Widening the first factor makes the whole product size_t.
    Bytes out(size_t(width) * height * channels * bytesPerSample);
    size_t i = 0;
    // c counts bytes, not channels, so the two bytes of a 16-bit sample get separate patterns. For
    // x = 240, y = 100, c = 0 the value is 10 + 5 + 2980 % 5 = 15; larger sums wrap at 256.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels * bytesPerSample; ++c)
                out[i++] = BYTE((x / (c + 24) + y / 20 + ((x * 7 + y * 13 + c) % 5)) & 255);
    return out;
}

struct Files {
    Bytes jpeg, png, bmp, tiff48;
};

// Built once, on the first call. Each benchmark fetches its file before its timing loop starts, so
// the encoding is never timed.
const Files& GeneratedFiles() {
    static const Files files = [] {
        Files f;
        const int w = 6000, h = 4000;
        Bytes rgb = Pattern(w, h, 3, 1);
        codectest::JpegEncoding jpeg;
        jpeg.width = w, jpeg.height = h, jpeg.samples = rgb, jpeg.quality = 90;
        f.jpeg = codectest::EncodeJpeg(jpeg);
        codectest::PngEncoding png;
        png.width = w, png.height = h, png.rows = rgb;
        f.png = codectest::EncodePng(png);
        // The BMP is made from the decoded PNG, so it shows the same picture. WriteBmp takes a
        // path, hence the detour through a temporary file.
        HGLOBAL dib = viz::DecodeMemory(f.png.data(), f.png.size(), nullptr);
        std::string bmpPath = codectest::TempPath(".bmp");
        viz::WriteBmp(codectest::Wide(bmpPath), dib);
        GlobalFree(dib);
        f.bmp = codectest::ReadBytes(bmpPath);
        std::remove(bmpPath.c_str());
        codectest::TiffEncoding tiff;
        tiff.width = 4000, tiff.height = 3000, tiff.samples = 3, tiff.bitsPerSample = 16;
        // 3000 rows in strips of 32 make 94 strips, the last holding 24 rows.
        tiff.photometric = 2, tiff.compression = 8, tiff.rowsPerStrip = 32;
        tiff.data = Pattern(4000, 3000, 3, 2);
        f.tiff48 = codectest::EncodeTiff(tiff);
        return f;
    }();
    return files;
}

// min is the requested width and three quarters of it the height: 160 asks for 160 x 120, and 0
// for full size. megapixels counts the source image, so thumbnail and full rows compare directly.
void Decode(benchmark::State& state, const Bytes& file, double megapixels, int min) {
    for (auto _ : state) {
        HGLOBAL dib = viz::DecodeMemory(file.data(), file.size(), nullptr, min, min * 3 / 4);
        if (!dib)
            state.SkipWithError("decode failed");
        GlobalFree(dib);
    }
    // This counter kind multiplies by the iteration count itself, so the value passed is for one
    // decode.
    state.counters["MP/s"] = benchmark::Counter(megapixels, benchmark::Counter::kIsIterationInvariantRate);
}

void JpegFull(benchmark::State& s) {
    Decode(s, GeneratedFiles().jpeg, 24, 0);
}
void JpegThumb(benchmark::State& s) {
    Decode(s, GeneratedFiles().jpeg, 24, 160);
}
void PngFull(benchmark::State& s) {
    Decode(s, GeneratedFiles().png, 24, 0);
}
void PngThumb(benchmark::State& s) {
    Decode(s, GeneratedFiles().png, 24, 160);
}
void BmpFull(benchmark::State& s) {
    Decode(s, GeneratedFiles().bmp, 24, 0);
}
void BmpThumb(benchmark::State& s) {
    Decode(s, GeneratedFiles().bmp, 24, 160);
}
// 4000 x 3000 is 12 megapixels, against 24 for the other files.
void Tiff48Full(benchmark::State& s) {
    Decode(s, GeneratedFiles().tiff48, 12, 0);
}
void Tiff48Thumb(benchmark::State& s) {
    Decode(s, GeneratedFiles().tiff48, 12, 160);
}

// Plain libjpeg-turbo, full size into one reused buffer: the floor a full decode can reach.
void JpegReferenceFull(benchmark::State& state) {
    const Bytes& file = GeneratedFiles().jpeg;
    std::vector<JSAMPLE> row(6000 * 3);
    for (auto _ : state) {
        jpeg_decompress_struct c;
        jpeg_error_mgr errors;
        // The error manager must be in place before the create call, which may already report
        // through it. The standard one ends the process on a fatal error.
        c.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&c);
        jpeg_mem_src(&c, file.data(), (unsigned long)file.size());
        jpeg_read_header(&c, TRUE);
        // Must come after jpeg_read_header, which sets a default, and before the start call, which
        // fixes the output format. BGR is the byte order of a 24-bit DIB.
        c.out_color_space = JCS_EXT_BGR;
        jpeg_start_decompress(&c);
        JSAMPROW rows[1] = {row.data()};
        // jpeg_finish_decompress treats unread scanlines as an error, so all of them are read even
        // though each overwrites the last.
        while (c.output_scanline < c.output_height)
            jpeg_read_scanlines(&c, rows, 1);
        jpeg_finish_decompress(&c);
        jpeg_destroy_decompress(&c);
        benchmark::DoNotOptimize(row.data());
    }
    state.counters["MP/s"] = benchmark::Counter(24, benchmark::Counter::kIsIterationInvariantRate);
}

// The PNG's IDAT chunks joined: one zlib stream.
const Bytes& PngImageData() {
    static const Bytes data = [] {
        const Bytes& png = GeneratedFiles().png;
        Bytes joined;
        // Skips the 8-byte signature, then walks the chunks: 4 bytes of big-endian length, 4 of
        // type, the data, and 4 of CRC. IHDR at 8 with 13 data bytes puts the next chunk at 8 + 13
        // + 12 = 33.
        for (size_t pos = 8; pos + 12 <= png.size();) {
            size_t length = size_t(png[pos]) << 24 | size_t(png[pos + 1]) << 16 | size_t(png[pos + 2]) << 8 |
                            png[pos + 3];
            if (std::memcmp(&png[pos + 4], "IDAT", 4) == 0)
                joined.insert(joined.end(), png.begin() + long(pos + 8),
                              png.begin() + long(pos + 8 + length));
            pos += length + 12;
        }
        return joined;
    }();
    return data;
}

// A PNG row is one filter byte followed by its pixels, here 18,001 bytes.
constexpr size_t kPngRowBytes = 6000 * 3 + 1;

void InflateZlibByRow(benchmark::State& state) {
    Bytes& data = const_cast<Bytes&>(PngImageData());
    std::vector<Bytef> row(kPngRowBytes);
    for (auto _ : state) {
        // Zeroed because inflateInit reads the allocator fields, where null selects zlib's own,
        // and the input fields.
        z_stream z{};
        inflateInit(&z);
        z.next_in = data.data(), z.avail_in = uInt(data.size());
        int result = Z_OK;
        // Z_OK means the row buffer filled or more work remains. The stream's end gives
        // Z_STREAM_END; truncated input stops progress and gives Z_BUF_ERROR, so the loop ends
        // either way.
        while (result == Z_OK) {
            z.next_out = row.data(), z.avail_out = uInt(row.size());
            result = inflate(&z, Z_NO_FLUSH);
        }
        inflateEnd(&z);
        if (result != Z_STREAM_END)
            state.SkipWithError("inflate failed");
    }
    state.counters["MP/s"] = benchmark::Counter(24, benchmark::Counter::kIsIterationInvariantRate);
}

void InflateIsalByBlock(benchmark::State& state) {
    Bytes& data = const_cast<Bytes&>(PngImageData());
    // Rounded down to whole rows: 131,072 / 18,001 is 7, so the block holds 126,007 bytes.
    std::vector<uint8_t> block(kPngRowBytes * (size_t(128 << 10) / kPngRowBytes));
    for (auto _ : state) {
        inflate_state s;
        isal_inflate_init(&s);
        // Set after the init call, which clears it. It makes ISA-L expect the zlib header and
        // check the trailing checksum, as zlib does in the row above.
        s.crc_flag = ISAL_ZLIB;
        s.next_in = data.data(), s.avail_in = uint32_t(data.size());
        int result = ISAL_DECOMP_OK;
        // ISA-L returns ISAL_DECOMP_OK at the end of the stream too, so only block_state tells
        // that it is finished. The state holds no allocations and needs no closing call.
        while (result == ISAL_DECOMP_OK && s.block_state != ISAL_BLOCK_FINISH) {
            s.next_out = block.data(), s.avail_out = uint32_t(block.size());
            result = isal_inflate(&s);
        }
        if (result != ISAL_DECOMP_OK)
            state.SkipWithError("inflate failed");
    }
    state.counters["MP/s"] = benchmark::Counter(24, benchmark::Counter::kIsIterationInvariantRate);
}

// Both inflate rows count the same 24 megapixels as PngFull, so the three rates show how much of a
// PNG decode is inflation.
BENCHMARK(InflateZlibByRow)->Unit(benchmark::kMillisecond);
BENCHMARK(InflateIsalByBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegReferenceFull)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegFull)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegThumb)->Unit(benchmark::kMillisecond);
BENCHMARK(PngFull)->Unit(benchmark::kMillisecond);
BENCHMARK(PngThumb)->Unit(benchmark::kMillisecond);
BENCHMARK(BmpFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BmpThumb)->Unit(benchmark::kMillisecond);
BENCHMARK(Tiff48Full)->Unit(benchmark::kMillisecond);
BENCHMARK(Tiff48Thumb)->Unit(benchmark::kMillisecond);

} // namespace
