// The blit engine. Each destination pixel samples the source at the centre of its footprint
// (COLORONCOLOR, and every mode when enlarging). When shrinking, BLACKONWHITE ANDs the pixels of the
// footprint, WHITEONBLACK ORs them and HALFTONE averages them, as the stretch modes are defined.
#include "platform/gdi/blit.h"

#include "platform/gdi/rop.h"

#include <algorithm>
#include <cstring>

namespace gdi {
namespace {

// The source span [first, last) that destination index i of n covers, for a source extent of m.
struct Footprint {
    long long first, last, centre;
};

// i * m / n without overflow: both factors can reach 2^32.
long long Scaled(long long i, long long m, long long n) {
    return (long long)(__int128(i) * m / n);
}

Footprint FootprintOf(long long i, long long n, long long m, bool mirrored) {
    long long a = Scaled(i, m, n), b = Scaled(i + 1, m, n), c = Scaled(2 * i + 1, m, 2 * n);
    // An axis that is not shrunk samples only its centre, as every mode does when enlarging (the
    // span [a, b) of an enlarged axis need not hold the centre). Shrunk spans partition the source.
    if (m <= n)
        a = c, b = c + 1;
    if (mirrored)
        return Footprint{m - b, m - a, m - 1 - c};
    return Footprint{a, b, c};
}

// A destination column's footprint in source coordinates, clamped to the source.
struct Column {
    int first, last, centre; // centre -1: outside the source, the column is left alone
};

class SourceSampler {
public:
    SourceSampler(Dc& dst, const BlitSource& s) : src_(s) {
        text_ = TargetPixel(dst, dst.state.textColor);
        back_ = TargetPixel(dst, dst.state.bkColor);
        monoDst_ = IsMonochromeTarget(dst);
    }
    // Converts source rows [y0, y1) (clamped to the source) once for the destination row in hand.
    void PrepareRows(int y0, int y1) {
        y0 = std::max(y0, 0);
        y1 = std::min(y1, src_.height);
        if (y0 == firstRow_ && y1 - y0 == int(rows_.size()))
            return;
        firstRow_ = y0;
        rows_.resize(size_t(std::max(0, y1 - y0)));
        bool same = !src_.mono && !monoDst_;
        for (int y = y0; y < y1; ++y) {
            const uint32_t* r = src_.row(y);
            std::vector<uint32_t>& out = rows_[size_t(y - y0)];
            out.resize(size_t(src_.width));
            if (same)
                std::copy(r, r + src_.width, out.begin());
            else
                std::transform(r, r + src_.width, out.begin(), [this](uint32_t p) { return Convert(p); });
        }
    }
    // A prepared source row as the destination sees it.
    const uint32_t* Row(int y) const { return rows_[size_t(y - firstRow_)].data(); }

private:
    uint32_t Convert(uint32_t p) const {
        if (src_.mono)
            return monoDst_ ? p : (p ? back_ : text_);
        if (!monoDst_)
            return p;
        if (src_.keyFromDc)
            return p == src_.monoKey ? kColorBits : 0;
        return ((p >> 16 & 255) + (p >> 8 & 255) + (p & 255)) >= 384 ? kColorBits : 0;
    }
    const BlitSource& src_;
    uint32_t text_ = 0, back_ = 0;
    bool monoDst_ = false;
    int firstRow_ = -1;
    std::vector<std::vector<uint32_t>> rows_;
};

// The pixel a shrinking blit makes of the prepared source pixels [x0, x1) x [y0, y1): a footprint
// already clamped to the source and not empty.
uint32_t Combine(int mode, const SourceSampler& source, int x0, int x1, int y0, int y1) {
    if (mode == BLACKONWHITE || mode == WHITEONBLACK) {
        uint32_t acc = mode == BLACKONWHITE ? kColorBits : 0;
        for (int y = y0; y < y1; ++y)
            for (const uint32_t *p = source.Row(y) + x0, *end = source.Row(y) + x1; p < end; ++p)
                acc = mode == BLACKONWHITE ? acc & *p : acc | *p;
        return acc;
    }
    uint32_t red = 0, green = 0, blue = 0;
    for (int y = y0; y < y1; ++y)
        for (const uint32_t *p = source.Row(y) + x0, *end = source.Row(y) + x1; p < end; ++p) {
            red += *p >> 16 & 0xFF;
            green += *p >> 8 & 0xFF;
            blue += *p & 0xFF;
        }
    uint32_t n = uint32_t(x1 - x0) * uint32_t(y1 - y0);
    return (red + n / 2) / n << 16 | (green + n / 2) / n << 8 | (blue + n / 2) / n;
}

uint32_t PatternAt(const Paint& p, int x, int y) {
    if (p.none)
        return 0;
    if (p.tile.empty())
        return p.color;
    int tx = (x - p.origin.x) % p.tileWidth, ty = (y - p.origin.y) % p.tileHeight;
    tx += tx < 0 ? p.tileWidth : 0;
    ty += ty < 0 ? p.tileHeight : 0;
    return p.tile[size_t(ty) * p.tileWidth + tx];
}

// The source footprint of destination columns [from, to) of w, in source coordinates and clamped to
// the source; a centre outside the source becomes -1, so that column is left alone.
std::vector<Column> ColumnFootprints(long long from, long long to, long long w, long long srcX,
                                     long long srcW, int sourceWidth, bool mirrored) {
    std::vector<Column> columns(static_cast<size_t>(to - from));
    for (long long i = from; i < to; ++i) {
        Footprint f = FootprintOf(i, w, srcW, mirrored);
        long long centre = srcX + f.centre;
        columns[size_t(i - from)] = Column{int(std::clamp<long long>(srcX + f.first, 0, sourceWidth)),
                                           int(std::clamp<long long>(srcX + f.last, 0, sourceWidth)),
                                           centre >= 0 && centre < sourceWidth ? int(centre) : -1};
    }
    return columns;
}

// One destination row of a blit: the source rows it takes (already prepared) and how it combines.
struct RowJob {
    const SourceSampler* sampler; // null when the operation uses no source
    const std::vector<Column>* columns;
    int rowsFrom = 0, rowsTo = 0, centreRow = 0; // source rows, clamped
    bool shrinking;
    int stretchMode;
    uint8_t table;
    const Paint* pattern;
    BlitBlend blend;
};

uint32_t Mix(uint32_t source, uint32_t dest, uint32_t alpha) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t s = source >> shift & 0xFF, d = dest >> shift & 0xFF;
        out |= ((d * (255 - alpha) + s * alpha + 127) / 255) << shift;
    }
    return out;
}

// Paints destination pixels [a, e) of a surface row; `base` is the surface x of the first column.
void BlitSpan(const RowJob& job, uint32_t* row, int surfaceY, int a, int e, int base) {
    const Column* columns = job.sampler ? job.columns->data() + (a - base) : nullptr;
    bool plain = !job.blend.keyed && job.blend.alpha >= 255;
    if (job.table == 0xCC && !job.shrinking && plain) { // SRCCOPY: each pixel is its column's source pixel
        const uint32_t* source = job.sampler->Row(job.centreRow);
        for (int x = a; x < e; ++x, ++columns)
            if (columns->centre >= 0)
                row[x] = source[columns->centre];
        return;
    }
    bool usesPattern = Rop3UsesPattern(job.table);
    for (int x = a; x < e; ++x, columns += job.sampler ? 1 : 0) {
        uint32_t p = usesPattern ? PatternAt(*job.pattern, x, surfaceY) : 0, s = 0;
        if (job.sampler) {
            if (columns->centre < 0)
                continue;
            if (job.blend.keyed && job.sampler->Row(job.centreRow)[columns->centre] == job.blend.key)
                continue;
            // At the source's edge a footprint can lie outside it while its centre is inside (the
            // two round differently): the centre pixel stands in, as there is nothing to average.
            bool average = job.shrinking && columns->first < columns->last && job.rowsFrom < job.rowsTo;
            s = average ? Combine(job.stretchMode, *job.sampler, columns->first, columns->last, job.rowsFrom,
                                  job.rowsTo)
                        : job.sampler->Row(job.centreRow)[columns->centre];
        }
        uint32_t out = job.table == 0xCC ? s : Rop3(job.table, p, s, row[x]);
        row[x] = plain ? out : Mix(out, row[x], uint32_t(job.blend.alpha));
    }
}

// One axis of a blit: where it starts, how far it reaches, and whether it runs backwards.
struct Axis {
    long long from, size;
};

Axis AxisOf(long long at, long long extent) {
    return extent < 0 ? Axis{at + extent, -extent} : Axis{at, extent};
}

// The part [from, to) of a destination axis, as indices into it, that lies within [low, high).
struct Visible {
    long long from, to;
    bool Empty() const { return from >= to; }
};

Visible VisibleOf(const Axis& a, long long low, long long high) {
    return Visible{std::max(a.from, low) - a.from, std::min(a.from + a.size, high) - a.from};
}

} // namespace

bool Blit(Dc& dst, const BlitBox& d, const BlitSource* src, const BlitBox& s, DWORD rop,
          const BlitBlend& blend) {
    uint8_t table = Rop3Table(rop);
    bool usesSource = Rop3UsesSource(table);
    if (usesSource && (!src || s.w == 0 || s.h == 0))
        return false;
    if (d.w == 0 || d.h == 0)
        return true;
    Sink sink(dst, R2_COPYPEN);
    if (!sink.Ready())
        return true;
    // Nothing is sized by the extents asked for: only the columns and rows the DC may paint count.
    Axis dx = AxisOf(d.x, d.w), dy = AxisOf(d.y, d.h), sx = AxisOf(s.x, s.w), sy = AxisOf(s.y, s.h);
    const RECT& bounds = sink.Paintable().Bounds();
    POINT origin = sink.Origin();
    Visible cols = VisibleOf(dx, (long long)bounds.left - origin.x, (long long)bounds.right - origin.x);
    Visible rows = VisibleOf(dy, (long long)bounds.top - origin.y, (long long)bounds.bottom - origin.y);
    if (cols.Empty() || rows.Empty())
        return true;
    bool mirrorX = (d.w < 0) != (s.w < 0), mirrorY = (d.h < 0) != (s.h < 0);
    Paint pattern = BrushPaint(dst, dst.state.brush);
    std::optional<SourceSampler> sampler;
    std::vector<Column> columns;
    if (usesSource) {
        sampler.emplace(dst, *src);
        columns = ColumnFootprints(cols.from, cols.to, dx.size, sx.from, sx.size, src->width, mirrorX);
    }
    bool shrinking =
        usesSource && (sx.size > dx.size || sy.size > dy.size) && dst.state.stretchMode != COLORONCOLOR;
    RowJob job{.sampler = sampler ? &*sampler : nullptr,
               .columns = &columns,
               .shrinking = shrinking,
               .stretchMode = dst.state.stretchMode,
               .table = table,
               .pattern = &pattern,
               .blend = blend};
    int left = int(dx.from + cols.from), right = int(dx.from + cols.to);
    int base = left + origin.x;
    for (long long j = rows.from; j < rows.to; ++j) {
        if (usesSource) {
            Footprint fy = FootprintOf(j, dy.size, sy.size, mirrorY);
            long long centre = sy.from + fy.centre;
            if (centre < 0 || centre >= src->height)
                continue;
            job.centreRow = int(centre);
            job.rowsFrom = shrinking ? int(std::max<long long>(sy.from + fy.first, 0)) : job.centreRow;
            job.rowsTo =
                shrinking ? int(std::min<long long>(sy.from + fy.last, src->height)) : job.centreRow + 1;
            sampler->PrepareRows(std::min(job.rowsFrom, job.centreRow),
                                 std::max(job.rowsTo, job.centreRow + 1));
        }
        sink.ForEachVisible(int(dy.from + j), left, right, [&](uint32_t* row, int surfaceY, int a, int e) {
            BlitSpan(job, row, surfaceY, a, e, base);
        });
    }
    return true;
}

} // namespace gdi
