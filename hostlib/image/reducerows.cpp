/*
 * Averages boxes of image pixels into canvas pixels by adding whole rows into 16-bit column sums
 * and then adding those sums across each box. ReduceRows pulls the rows through a RowReader, whose
 * Read returns either the image's own bytes or a scratch slot, and passes them in small groups to
 * AddRows. PendingToneRows sends its pixels through a tone curve on the way, so the averages are
 * taken of mapped values. Division happens once per channel and canvas pixel, by the number of
 * image pixels that really went into the box.
 */
#include "hostlib/image/reducerows.h"

#include "hostlib/image/affine8.h"
#include "hostlib/image/pixelrow.h"
#include "hostlib/image/pviz.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace viz::img {

namespace {

// Rows are added a group at a time, so that the sums are loaded and stored once per group.
constexpr int kGroupRows = 8;

#if defined(__SSE2__)
// Compiled for AVX2 whatever the build targets, so it may only run behind the WideVectorsInUse
// check in AddRows. It returns the number of bytes done, a multiple of 32, from which the caller
// carries on.
__attribute__((target("avx2"))) size_t AddRowsWide(const uint8_t* const* rows, int count, uint16_t* sums,
                                                   size_t bytes) {
    size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        auto* a = reinterpret_cast<__m256i*>(sums + i);
        auto* b = reinterpret_cast<__m256i*>(sums + i + 16);
        __m256i low = _mm256_loadu_si256(a), high = _mm256_loadu_si256(b);
        for (int k = 0; k < count; ++k) {
            const uint8_t* p = rows[k] + i;
            // The widening keeps the bytes in order across both lanes, so the sums need no
            // shuffling before they are stored.
            low = _mm256_add_epi16(
                low, _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
            high = _mm256_add_epi16(
                high, _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16))));
        }
        _mm256_storeu_si256(a, low);
        _mm256_storeu_si256(b, high);
    }
    return i;
}
#endif

// sums[i] += rows[k][i] for `count` rows of `bytes` bytes.
void AddRows(const uint8_t* const* rows, int count, uint16_t* sums, size_t bytes) {
    size_t i = 0;
#if defined(__SSE2__)
    if (WideVectorsInUse())
        i = AddRowsWide(rows, count, sums, bytes);
    const __m128i zero = _mm_setzero_si128();
    // Takes up what the wider loop left, or the whole row if that did not run; the scalar loop
    // below finishes the last bytes.
    for (; i + 16 <= bytes; i += 16) {
        auto* a = reinterpret_cast<__m128i*>(sums + i);
        auto* b = reinterpret_cast<__m128i*>(sums + i + 8);
        __m128i low = _mm_loadu_si128(a), high = _mm_loadu_si128(b);
        for (int k = 0; k < count; ++k) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + i));
            low = _mm_add_epi16(low, _mm_unpacklo_epi8(v, zero));
            high = _mm_add_epi16(high, _mm_unpackhi_epi8(v, zero));
        }
        _mm_storeu_si128(a, low);
        _mm_storeu_si128(b, high);
    }
#endif
    for (; i < bytes; ++i)
        for (int k = 0; k < count; ++k)
            sums[i] = uint16_t(sums[i] + rows[k][i]);
}

// Adding half the divisor rounds to nearest, halves upwards: a sum of 10 over 4 cells gives (10 +
// 2) / 4 = 3. `cells` must not be zero.
uint32_t Average(uint32_t sum, uint32_t cells) {
    return (sum + cells / 2) / cells;
}

} // namespace

BlockRows::BlockRows(const DibView& view) : m_view(view) {
    width = view.width, height = view.height;
}

// Callers must use the returned pointer, since true colour leaves `scratch` untouched.
const uint8_t* BlockRows::Read(int y, int x0, int count, uint8_t* scratch) {
    if (m_view.type == kImageTrueColor)
        return m_view.Row(y) + size_t(x0) * 3;
    DecodeRow8(m_view, y, x0, count, scratch);
    return scratch;
}

PendingToneRows::PendingToneRows(const PendingTone& tone) : m_tone(tone) {
    width = tone.rect.right - tone.rect.left, height = tone.rect.bottom - tone.rect.top;
    // The order matters: the pointers are tested before they are followed, and ViewBlock fills the
    // m_source that Read relies on.
    m_valid = tone.source && tone.curve && tone.source->Revision() == tone.revision &&
              CanReadPendingTone(tone) && ViewBlock(tone.source->ReadHandle(), &m_source) && width > 0 &&
              height > 0;
    // m_rows stays null for an invalid description, so Read may be called only when Valid() is
    // true.
    if (m_valid)
        m_rows = std::make_unique<BgrToneRows>(*tone.curve);
}

PendingToneRows::~PendingToneRows() = default;

// Block columns [from, to) lie in the source; the others, and every column of a row outside it, are
// blank pixels, which the curve maps as well.
const uint8_t* PendingToneRows::Read(int y, int x0, int count, uint8_t* scratch) {
    int sy = m_tone.rect.top + y, sx = m_tone.rect.left + x0;
    // With sx = -3, count = 10 and a source 5 wide, `from` is 3 and `to` is 8, leaving columns 0
    // to 2 and 8 to 9 blank. Using `from` as the lower bound keeps `to` from falling below it.
    int from = std::clamp(-sx, 0, count), to = std::clamp(m_source.width - sx, from, count);
    // Emptying the inside range at 0 makes the second blank range below cover the whole row.
    if (sy < 0 || sy >= m_source.height)
        from = to = 0;
    if (to > from) {
        uint8_t* inside = scratch + size_t(from) * 3;
        if (m_source.type == kImageTrueColor) {
            m_rows->Apply(m_source.Row(sy) + size_t(sx + from) * 3, inside, size_t(to - from));
        } else {
            DecodeRow8(m_source, sy, sx + from, to - from, inside);
            m_rows->Apply(inside, inside, size_t(to - from));
        }
    }
    for (auto [begin, end] : {std::pair{0, from}, std::pair{to, count}}) {
        if (end <= begin)
            continue;
        uint8_t* blank = scratch + size_t(begin) * 3;
        std::memset(blank, 0, size_t(end - begin) * 3);
        m_rows->Apply(blank, blank, size_t(end - begin));
    }
    return scratch;
}

void ReduceRows(RowReader& rows, POINT o, int n, Canvas* canvas) {
    int first = int(o.x);
    // The product is formed in 64 bits because the canvas width times n could overflow an int.
    // Cutting at the image's right edge leaves the last box narrower.
    int span = int(std::min<long long>((long long)canvas->width * n, rows.width - first));
    if (span <= 0)
        return;
    size_t bytes = size_t(span) * 3;
    // One slot per row of a group, because all its rows must stay readable until AddRows has run.
    std::vector<uint8_t> scratch(bytes * kGroupRows);
    std::vector<uint16_t> sums(bytes);
    for (int y = 0; y < canvas->height; ++y) {
        std::fill(sums.begin(), sums.end(), uint16_t(0));
        int count = 0;
        for (int k = 0; k < n; k += kGroupRows) {
            const uint8_t* group[kGroupRows];
            int size = 0;
            for (; size < kGroupRows && k + size < n; ++size) {
                int sy = int(o.y) + y * n + k + size;
                // Rows past the image's end are left out of `count` too, so a box cut short there
                // is still divided by its true size.
                if (sy >= rows.height)
                    break;
                group[size] = rows.Read(sy, first, span, scratch.data() + bytes * size_t(size));
            }
            AddRows(group, size, sums.data(), bytes);
            count += size;
        }
        uint32_t* out = canvas->Row(y);
        for (int x = 0; x < canvas->width; ++x) {
            // With n = 4 and span = 10 the third box has only columns 8 and 9, so it is divided by
            // 2 * count.
            int start = x * n, end = std::min(start + n, span);
            uint32_t b = 0, g = 0, r = 0;
            const uint16_t* s = sums.data() + size_t(start) * 3;
            for (int j = start; j < end; ++j, s += 3)
                b += s[0], g += s[1], r += s[2];
            // A box with no pixels divides a zero sum by 1 and comes out as 0.
            uint32_t cells = std::max(uint32_t(std::max(end - start, 0) * count), 1u);
            out[x] = Average(b, cells) | (Average(g, cells) << 8) | (Average(r, cells) << 16);
        }
    }
}

} // namespace viz::img
