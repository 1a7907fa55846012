/*
 * Picks palettes for images and writes images into targets that store indexes or grey levels. A
 * palette is the image's own colours when they fit, else the averages of boxes cut from a 5-bit
 * colour histogram. Writing first tests whether a 16- or 256-colour target already contains each
 * source colour and then maps exactly; otherwise colours go through a coarser cached lookup, with
 * or without error diffusion. Target palettes must be in place before pixels are written, since
 * the mapping reads them.
 */
#include "hostlib/image/quantize.h"

#include "hostlib/image/pixelrow.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace viz::img {

namespace {

// Distinct colours of the image, or empty when there are more than `limit`.
std::vector<uint32_t> DistinctColours(const DibView& view, int limit) {
    std::unordered_set<uint32_t> seen;
    std::vector<uint8_t> row(size_t(view.width) * 3);
    // No 24-bit colour equals this value, so the first pixel is never skipped. Later it spares
    // runs of one colour the set lookup.
    uint32_t last = ~0u;
    for (int y = 0; y < view.height; ++y) {
        DecodeRow8(view, y, 0, view.width, row.data());
        for (int x = 0; x < view.width; ++x) {
            const uint8_t* p = &row[size_t(x) * 3];
            uint32_t c = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            if (c == last)
                continue;
            last = c;
            // Stops at the first colour too many: with a limit of 16, the 17th distinct one ends
            // the scan.
            if (seen.insert(c).second && int(seen.size()) > limit)
                return {};
        }
    }
    std::vector<uint32_t> colours(seen.begin(), seen.end());
    // The set has no defined order; sorting makes the resulting palette the same on each run.
    std::sort(colours.begin(), colours.end());
    return colours;
}

// One cell of the histogram. The axes place it for cutting, while the sums keep the full 8-bit
// samples so that averages do not suffer from the 5-bit grid.
struct Bin {
    uint8_t axis[3]; // 5-bit b, g, r
    uint32_t count;
    uint64_t sum[3];
};

// Counts pixels in 32 * 32 * 32 cells and returns those in use. B, G, R of 200, 100, 50 reduce to
// 25, 12, 6 and land in cell 6 * 1024 + 12 * 32 + 25 = 6553.
std::vector<Bin> Histogram555(const DibView& view) {
    std::vector<Bin> bins(32768);
    std::vector<uint8_t> row(size_t(view.width) * 3);
    for (int y = 0; y < view.height; ++y) {
        DecodeRow8(view, y, 0, view.width, row.data());
        for (const uint8_t* p = row.data(); p < row.data() + row.size(); p += 3) {
            Bin& bin = bins[(unsigned(p[2] >> 3) << 10) | (unsigned(p[1] >> 3) << 5) | unsigned(p[0] >> 3)];
            ++bin.count;
            bin.sum[0] += p[0], bin.sum[1] += p[1], bin.sum[2] += p[2];
        }
    }
    std::vector<Bin> used;
    for (unsigned i = 0; i < bins.size(); ++i) {
        if (bins[i].count) {
            // The position is unpacked into the cell itself because sorting will later move it
            // away from its index.
            bins[i].axis[0] = uint8_t(i & 31), bins[i].axis[1] = uint8_t((i >> 5) & 31);
            bins[i].axis[2] = uint8_t(i >> 10);
            used.push_back(bins[i]);
        }
    }
    return used;
}

// A half-open range of bins with its pixel total and its widest axis.
struct Box {
    size_t begin, end;
    uint64_t count;
    int longest, span;
};

Box MakeBox(const std::vector<Bin>& bins, size_t begin, size_t end) {
    // The span starts at -1 so that a single bin gets span 0 and an empty range stays at -1;
    // neither can be split.
    Box box{begin, end, 0, 0, -1};
    int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    for (size_t i = begin; i < end; ++i) {
        box.count += bins[i].count;
        for (int a = 0; a < 3; ++a)
            lo[a] = std::min<int>(lo[a], bins[i].axis[a]), hi[a] = std::max<int>(hi[a], bins[i].axis[a]);
    }
    // On a tie the earlier axis wins, blue before green before red.
    for (int a = 0; a < 3; ++a)
        if (hi[a] - lo[a] > box.span)
            box.span = hi[a] - lo[a], box.longest = a;
    return box;
}

// Splits the box at the pixel median of its longest axis; false when it holds one bin.
bool SplitBox(std::vector<Bin>& bins, const Box& box, Box* first, Box* second) {
    if (box.end - box.begin < 2 || box.span <= 0)
        return false;
    int a = box.longest;
    // Only this box's range is reordered, so the ranges of the other boxes remain valid.
    std::sort(bins.begin() + long(box.begin), bins.begin() + long(box.end),
              [a](const Bin& l, const Bin& r) { return l.axis[a] < r.axis[a]; });
    uint64_t half = box.count / 2, running = 0;
    size_t cut = box.begin + 1;
    // Stopping one bin short of the end leaves at least one bin on each side. Counts 5, 1, 1, 1
    // have half 4, so the first bin alone reaches it and the cut falls right after it.
    for (size_t i = box.begin; i < box.end - 1; ++i) {
        running += bins[i].count;
        cut = i + 1;
        if (running >= half)
            break;
    }
    *first = MakeBox(bins, box.begin, cut);
    *second = MakeBox(bins, cut, box.end);
    return true;
}

// Starts with one box around all bins and splits until there are enough boxes or none can be
// split, so the palette may be shorter than asked for when the colours share few bins.
std::vector<RGBQUAD> MedianCut(const DibView& view, int entries) {
    std::vector<Bin> bins = Histogram555(view);
    std::vector<Box> boxes{MakeBox(bins, 0, bins.size())};
    while (int(boxes.size()) < entries) {
        // The box with the most pixels that can still be split goes next.
        int pick = -1;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].span > 0 && (pick < 0 || boxes[i].count > boxes[size_t(pick)].count))
                pick = int(i);
        Box a, b;
        if (pick < 0 || !SplitBox(bins, boxes[size_t(pick)], &a, &b))
            break;
        // The first half takes the old place and the second goes to the end, so together the boxes
        // still cover each bin once.
        boxes[size_t(pick)] = a;
        boxes.push_back(b);
    }
    std::vector<RGBQUAD> palette;
    for (const Box& box : boxes) {
        // An image without pixels leaves one empty box; a count of at least 1 avoids dividing by
        // zero and gives black.
        uint64_t sum[3] = {0, 0, 0}, count = std::max<uint64_t>(box.count, 1);
        for (size_t i = box.begin; i < box.end; ++i)
            for (int c = 0; c < 3; ++c)
                sum[c] += bins[i].sum[c];
        // Adding half the count rounds to nearest: a sum of 301 over 2 pixels gives 302 / 2 = 151.
        palette.push_back(RGBQUAD{BYTE((sum[0] + count / 2) / count), BYTE((sum[1] + count / 2) / count),
                                  BYTE((sum[2] + count / 2) / count), 0});
    }
    return palette;
}

// Nearest palette entry for colours quantised to 6 bits a channel, filled in on first use.
class BinnedMapper {
public:
    // 262144 is 64 * 64 * 64, one slot per cell. -1 marks an empty slot, which is why the slots
    // are wider than the byte they return.
    BinnedMapper(const RGBQUAD* colors, int count) : m_exact(colors, count), m_table(262144, -1) {}
    BYTE Nearest(unsigned b, unsigned g, unsigned r) {
        unsigned key = ((r >> 2) << 12) | ((g >> 2) << 6) | (b >> 2);
        // The search uses the middle of the cell, so 200 to 203 all ask for 202 and the answer
        // does not depend on which colour came first. A palette colour may therefore miss its own
        // entry, so exact mapping uses PaletteMapper instead.
        if (m_table[key] < 0)
            m_table[key] = m_exact.Nearest((b & ~3u) | 2, (g & ~3u) | 2, (r & ~3u) | 2);
        return BYTE(m_table[key]);
    }

private:
    PaletteMapper m_exact;
    std::vector<int16_t> m_table;
};

// Index for a colour in the target: grey levels for the grey types, palette entries otherwise.
template <class Mapper> BYTE IndexFor(const DibView& target, Mapper& mapper, int b, int g, int r) {
    if (target.type == kImageBlackWhite)
        return Luma8(b, g, r) >= 128 ? 1 : 0;
    // The 16 levels lie 17 apart and adding 8 rounds to the nearest: luma 8 gives 0, 9 gives 1 and
    // 255 gives 15.
    if (target.type == kImage16Greys)
        return BYTE((Luma8(b, g, r) + 8) / 17);
    return mapper.Nearest(unsigned(b), unsigned(g), unsigned(r));
}

// Quantises with Floyd-Steinberg diffusion: 7/16 right, 3/16 below left, 5/16 below, 1/16 below right.
template <class Mapper> void Diffuse(const DibView& source, const DibView& target, Mapper& mapper) {
    int w = source.width, bits = BitsForType(target.type);
    std::vector<uint8_t> row(size_t(w) * 3);
    // Errors wait here in sixteenths, in slots shifted by one pixel. The spare slot at each end
    // takes what would fall outside the row, so the edges need no tests.
    std::vector<int> current(size_t(w + 2) * 3, 0), next(size_t(w + 2) * 3, 0);
    for (int y = 0; y < source.height; ++y) {
        DecodeRow8(source, y, 0, w, row.data());
        // After the swap this buffer still holds the errors of the finished row, which must not
        // count twice.
        std::fill(next.begin(), next.end(), 0);
        BYTE* out = target.Row(y);
        for (int x = 0; x < w; ++x) {
            int want[3];
            // Clamping comes before the error is measured, so overshoot is dropped and cannot
            // build up along a row.
            for (int c = 0; c < 3; ++c)
                want[c] = std::clamp(row[size_t(x) * 3 + c] + current[size_t(x + 1) * 3 + c] / 16, 0, 255);
            BYTE index = IndexFor(target, mapper, want[0], want[1], want[2]);
            SetIndex(out, bits, x, index);
            const RGBQUAD& got = target.colors[index];
            int error[3] = {want[0] - got.rgbBlue, want[1] - got.rgbGreen, want[2] - got.rgbRed};
            // Grey targets cannot answer a difference in hue, so only the brightness error is
            // passed on, equally to all three channels.
            if (target.type == kImageBlackWhite || target.type == kImage16Greys) {
                int grey = Luma8(want[0], want[1], want[2]) - got.rgbBlue;
                error[0] = error[1] = error[2] = grey;
            }
            for (int c = 0; c < 3; ++c) {
                // The parts 7, 3, 5 and 1 add up to 16, so nothing is lost before the division. An
                // error of 32 becomes 14, 6, 10 and 2.
                current[size_t(x + 2) * 3 + c] += error[c] * 7;
                next[size_t(x) * 3 + c] += error[c] * 3;
                next[size_t(x + 1) * 3 + c] += error[c] * 5;
                next[size_t(x + 2) * 3 + c] += error[c];
            }
        }
        std::swap(current, next);
    }
}

// Each pixel is mapped by itself, with no error carried to its neighbours, so even areas stay
// even.
template <class Mapper> void MapDirectly(const DibView& source, const DibView& target, Mapper& mapper) {
    int w = source.width, bits = BitsForType(target.type);
    std::vector<uint8_t> row(size_t(w) * 3);
    for (int y = 0; y < source.height; ++y) {
        DecodeRow8(source, y, 0, w, row.data());
        BYTE* out = target.Row(y);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &row[size_t(x) * 3];
            SetIndex(out, bits, x, IndexFor(target, mapper, p[0], p[1], p[2]));
        }
    }
}

// More distinct colours than entries cannot all fit, so that case ends before any search. The rest
// are looked up and compared, and one mismatch is enough to refuse.
bool PaletteHoldsAll(const DibView& source, const DibView& target) {
    std::vector<uint32_t> colours = DistinctColours(source, target.colorCount);
    if (colours.empty())
        return false;
    PaletteMapper mapper(target.colors, target.colorCount);
    for (uint32_t c : colours) {
        const RGBQUAD& got = target.colors[mapper.Nearest(c & 255, (c >> 8) & 255, c >> 16)];
        if (((uint32_t(got.rgbRed) << 16) | (uint32_t(got.rgbGreen) << 8) | got.rgbBlue) != c)
            return false;
    }
    return true;
}

} // namespace

std::vector<RGBQUAD> ChoosePalette(const DibView& view, int entries) {
    // An empty list means too many colours or no pixels; both go to the median cut.
    std::vector<uint32_t> colours = DistinctColours(view, entries);
    if (colours.empty())
        return MedianCut(view, entries);
    std::vector<RGBQUAD> palette;
    // The packed value has blue in its low byte, the order RGBQUAD stores. There may be fewer
    // entries than requested.
    for (uint32_t c : colours)
        palette.push_back(RGBQUAD{BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0});
    return palette;
}

void QuantizeInto(const DibView& source, const DibView& target, bool diffuse) {
    // Black and white and the 16 greys are left out because IndexFor computes their index from
    // luma without searching the palette.
    bool palette = target.type == kImage16Colors || target.type == kImage256Colors;
    if (palette && PaletteHoldsAll(source, target)) {
        PaletteMapper exact(target.colors, target.colorCount);
        MapDirectly(source, target, exact); // nothing to diffuse: every colour is in the palette
        return;
    }
    // Its table serves one palette, so a new mapper is built for each call.
    BinnedMapper mapper(target.colors, target.colorCount);
    if (diffuse)
        Diffuse(source, target, mapper);
    else
        MapDirectly(source, target, mapper);
}

} // namespace viz::img
