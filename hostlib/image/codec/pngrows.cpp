#include "hostlib/image/codec/pngrows.h"

#include "hostlib/image/codec/pagesbehind.h"
#include "hostlib/image/codec/vector_state.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace viz::detail {

namespace {

// Each byte is widened before shifting, since a first byte of 128 or more shifted by 24 would not
// fit a signed int.
uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The chunk's CRC covers its type and data. It is taken a piece at a time, so that the pages of one
// large chunk go back as they are checked.
bool ChunkCrcHolds(const uint8_t* type, uint32_t length, PagesBehind* behind) {
    constexpr size_t kPiece = size_t(4) << 20;
    uint32_t crc = 0;
    for (size_t done = 0, total = size_t(length) + 4; done < total;) {
        size_t piece = std::min(kPiece, total - done);
        crc = crc32_gzip_refl(crc, type + done, piece);
        done += piece;
        behind->Passed(type + done);
    }
    ClearUpperVectorState(); // the library's CRC leaves the same state as its inflate
    return crc == Be32(type + 4 + length);
}

// The concatenated data of consecutive IDAT chunks, one chunk at a time.
class IdatStream {
public:
    IdatStream(const PngRowsSource& s, PagesBehind* behind)
        : m_s(s), m_behind(behind), m_data(s.idatData), m_length(s.idatLength) {}

    // The current chunk's data once its CRC holds; false when it is broken or there is no more.
    bool Next(const uint8_t** data, uint32_t* length) {
        if (m_data == 0 || m_data < 8)
            return false;
        size_t room = m_s.size - m_data;
        if (room < 4 || m_length > room - 4 || !ChunkCrcHolds(m_s.data + m_data - 4, m_length, m_behind))
            return false;
        *data = m_s.data + m_data, *length = m_length;
        size_t next = m_data + m_length + 4; // the next chunk's header
        m_data = 0;
        if (m_s.size - next >= 8 && std::memcmp(m_s.data + next + 4, "IDAT", 4) == 0)
            m_length = Be32(m_s.data + next), m_data = next + 8;
        return true;
    }

private:
    const PngRowsSource& m_s;
    PagesBehind* m_behind;
    size_t m_data;
    uint32_t m_length;
};

// The prediction is a + b - c, and its distances to a, b and c reduce to |b - c|, |a - c| and |a +
// b - 2c|. For a = 10, b = 20, c = 12 these are 8, 2 and 6, so b is chosen. Ties go to a, then b,
// an order the format fixes.
inline uint8_t Paeth(int a, int b, int c) {
    int p = b - c, q = a - c;
    int pa = p < 0 ? -p : p, pb = q < 0 ? -q : q, pc = p + q < 0 ? -(p + q) : p + q;
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The left pixel's bytes stay in registers: reading them back from the row just written would wait
// on store forwarding for every byte.
template <int bpp> void UnfilterAverage(uint8_t* row, const uint8_t* previous, size_t n) {
    unsigned left[bpp];
    for (int c = 0; c < bpp; ++c)
        left[c] = row[c] = uint8_t(row[c] + (previous[c] >> 1));
    // The sum is taken in unsigned, keeping its ninth bit: left 200 and above 100 average to 150.
    // Only whole pixels are handled, so the caller checks that the row divides evenly.
    for (size_t i = bpp; i + bpp <= n; i += bpp)
#pragma GCC unroll 4
        for (int c = 0; c < bpp; ++c)
            left[c] = row[i + c] = uint8_t(row[i + c] + ((left[c] + previous[i + c]) >> 1));
}

template <int bpp> void UnfilterPaeth(uint8_t* row, const uint8_t* previous, size_t n) {
    unsigned left[bpp], upperLeft[bpp];
    // With nothing to the left, left and upper left count as zero and Paeth always yields the byte
    // above, so it is simply added.
    for (int c = 0; c < bpp; ++c)
        left[c] = row[c] = uint8_t(row[c] + previous[c]), upperLeft[c] = previous[c];
    for (size_t i = bpp; i + bpp <= n; i += bpp)
#pragma GCC unroll 4
        for (int c = 0; c < bpp; ++c) {
            unsigned up = previous[i + c];
            left[c] = row[i + c] = uint8_t(row[i + c] + Paeth(int(left[c]), int(up), int(upperLeft[c])));
            // Must come after the prediction: this pixel's upper byte is the next pixel's upper
            // left.
            upperLeft[c] = up;
        }
}

} // namespace

bool UnfilterPngRow(int filter, uint8_t* row, const uint8_t* previous, size_t rowBytes, int bpp) {
    size_t n = rowBytes, step = size_t(bpp);
    switch (filter) {
    case 0:
        return true;
    case 1:
        // Runs left to right because row[i - step] must already be unfiltered. The first pixel has
        // no left neighbour and stays as it is.
        for (size_t i = step; i < n; ++i)
            row[i] = uint8_t(row[i] + row[i - step]);
        return true;
    case 2:
        // Without a row above, its bytes count as zero and the row is already right.
        if (previous)
            for (size_t i = 0; i < n; ++i)
                row[i] = uint8_t(row[i] + previous[i]);
        return true;
    case 3:
        if (!previous) {
            for (size_t i = step; i < n; ++i)
                row[i] = uint8_t(row[i] + (row[i - step] >> 1));
            return true;
        }
        // The templates give the same bytes as the general loops below, which serve the other
        // pixel sizes.
        if (bpp == 3 && n % 3 == 0)
            UnfilterAverage<3>(row, previous, n);
        else if (bpp == 4 && n % 4 == 0)
            UnfilterAverage<4>(row, previous, n);
        else {
            for (size_t i = 0; i < step && i < n; ++i)
                row[i] = uint8_t(row[i] + (previous[i] >> 1));
            for (size_t i = step; i < n; ++i)
                row[i] = uint8_t(row[i] + ((row[i - step] + previous[i]) >> 1));
        }
        return true;
    case 4:
        if (!previous) // the row above is zero: Paeth picks the left byte, as Sub does
            return UnfilterPngRow(1, row, nullptr, rowBytes, bpp);
        if (bpp == 3 && n % 3 == 0)
            UnfilterPaeth<3>(row, previous, n);
        else if (bpp == 4 && n % 4 == 0)
            UnfilterPaeth<4>(row, previous, n);
        else {
            for (size_t i = 0; i < step && i < n; ++i)
                row[i] = uint8_t(row[i] + previous[i]);
            for (size_t i = step; i < n; ++i)
                row[i] = uint8_t(row[i] + Paeth(row[i - step], previous[i], previous[i - step]));
        }
        return true;
    default:
        return false;
    }
}

bool ReadPngRows(const PngRowsSource& source, int height, size_t rowBytes, int bpp,
                 const std::function<bool(int, const uint8_t*)>& row) {
    // Rows are inflated in blocks of about 128 KB, which keeps the inflater's output in cache.
    size_t stride = rowBytes + 1;
    size_t rowsPerBlock = std::max<size_t>(1, (size_t(128) << 10) / stride);
    std::vector<uint8_t> block(stride * rowsPerBlock), above(rowBytes);
    inflate_state state;
    isal_inflate_init(&state);
    state.crc_flag = ISAL_ZLIB;
    PagesBehind behind(Bytes{source.data, source.size, -1, source.mapped});
    IdatStream chunks(source, &behind);
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    bool haveAbove = false, needInput = true;
    for (int y = 0; y < height;) {
        int rows = int(std::min<size_t>(rowsPerBlock, size_t(height - y)));
        state.next_out = block.data();
        state.avail_out = uint32_t(stride * size_t(rows));
        while (state.avail_out > 0) {
            if (state.block_state == ISAL_BLOCK_FINISH)
                return false; // the stream ended before the last row
            // The inflater keeps input of its own between calls, so a new chunk is fetched only
            // once it has stopped for want of input.
            if (needInput && state.avail_in == 0) {
                if (!chunks.Next(&data, &length))
                    return false;
                state.next_in = const_cast<uint8_t*>(data), state.avail_in = length;
            }
            uint32_t inBefore = state.avail_in, outBefore = state.avail_out;
            const int inflated = isal_inflate(&state);
            ClearUpperVectorState();
            behind.Passed(state.next_in);
            if (inflated != ISAL_DECOMP_OK)
                return false;
            needInput = state.avail_out > 0;
            if (state.avail_in == inBefore && state.avail_out == outBefore && state.avail_in > 0)
                return false; // no progress on input it has
        }
        for (int k = 0; k < rows; ++k, ++y) {
            uint8_t* line = block.data() + stride * size_t(k);
            const uint8_t* previous = k > 0 ? line - stride + 1 : haveAbove ? above.data() : nullptr;
            if (!UnfilterPngRow(line[0], line + 1, previous, rowBytes, bpp) || !row(y, line + 1))
                return false;
        }
        std::memcpy(above.data(), block.data() + stride * size_t(rows - 1) + 1, rowBytes);
        haveAbove = true;
    }
    return true;
}

namespace {

#if defined(__SSE2__)
// Five 3-byte or four 4-byte pixels a shuffle; returns the bytes done.
__attribute__((target("ssse3"))) size_t SwapWithShuffles(const uint8_t* raw, uint8_t* out, size_t n,
                                                         int bpp) {
    const __m128i order = bpp == 3 ? _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15)
                                   : _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    size_t step = bpp == 3 ? 15 : 16, done = 0;
    // Each turn loads and stores 16 bytes even when only 15 count, so it stops while 16 remain.
    // The stray sixteenth byte is rewritten by the next turn or by the caller's loop: a 30-byte
    // row does 15 here and leaves 15.
    for (; done + 16 <= n; done += step) {
        __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + done));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_shuffle_epi8(in, order));
    }
    return done;
}
#endif

} // namespace

namespace {
std::atomic<bool> g_libpngOnly{false};
} // namespace

void ReadPngRowsThroughLibpng(bool libpngOnly) {
    g_libpngOnly = libpngOnly;
}

bool PngRowsThroughLibpng() {
    return g_libpngOnly;
}

void SwapRedAndBlue(const uint8_t* raw, uint8_t* out, size_t rowBytes, int bpp) {
    size_t done = 0;
#if defined(__SSE2__)
    // The processor is asked once; the shuffle code is compiled for SSSE3 and may run only where
    // that exists.
    static const bool shuffles = __builtin_cpu_supports("ssse3");
    if (shuffles)
        done = SwapWithShuffles(raw, out, rowBytes, bpp);
#endif
    // The shuffles stop on a pixel boundary, so this loop finishes the row from there, or does all
    // of it when they did not run.
    for (size_t i = done; i + size_t(bpp) <= rowBytes; i += size_t(bpp)) {
        out[i] = raw[i + 2], out[i + 1] = raw[i + 1], out[i + 2] = raw[i];
        if (bpp == 4)
            out[i + 3] = raw[i + 3];
    }
}

} // namespace viz::detail
