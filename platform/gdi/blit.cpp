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
    int first, last, centre;
};

Footprint FootprintOf(long long i, long long n, long long m, bool mirrored) {
    long long a = i * m / n, b = (i + 1) * m / n, c = (2 * i + 1) * m / (2 * n);
    // An axis that is not shrunk samples only its centre, as every mode does when enlarging (the
    // span [a, b) of an enlarged axis need not hold the centre). Shrunk spans partition the source.
    if (m <= n)
        a = c, b = c + 1;
    if (mirrored)
        return Footprint{int(m - b), int(m - a), int(m - 1 - c)};
    return Footprint{int(a), int(b), int(c)};
}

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

// The source footprint of every destination column, in source coordinates and clamped to the
// source; a centre outside the source becomes -1, so that column is left alone.
std::vector<Footprint> ColumnFootprints(int w, int srcX, int srcW, int sourceWidth, bool mirrored) {
    std::vector<Footprint> columns(static_cast<size_t>(w));
    for (int i = 0; i < w; ++i) {
        Footprint f = FootprintOf(i, w, srcW, mirrored);
        int centre = srcX + f.centre;
        columns[size_t(i)] = Footprint{std::max(srcX + f.first, 0), std::min(srcX + f.last, sourceWidth),
                                       centre >= 0 && centre < sourceWidth ? centre : -1};
    }
    return columns;
}

// One destination row of a blit: the source rows it takes (already prepared) and how it combines.
struct RowJob {
    const SourceSampler* sampler; // null when the operation uses no source
    const std::vector<Footprint>* columns;
    int rowsFrom = 0, rowsTo = 0, centreRow = 0; // source rows, clamped
    bool shrinking;
    int stretchMode;
    uint8_t table;
    const Paint* pattern;
};

// Paints destination pixels [a, e) of a surface row; `base` is the surface x of destination column 0.
void BlitSpan(const RowJob& job, uint32_t* row, int surfaceY, int a, int e, int base) {
    const Footprint* columns = job.sampler ? job.columns->data() + (a - base) : nullptr;
    if (job.table == 0xCC && !job.shrinking) { // SRCCOPY: each pixel is its column's source pixel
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
            // At the source's edge a footprint can lie outside it while its centre is inside (the
            // two round differently): the centre pixel stands in, as there is nothing to average.
            bool average = job.shrinking && columns->first < columns->last && job.rowsFrom < job.rowsTo;
            s = average ? Combine(job.stretchMode, *job.sampler, columns->first, columns->last, job.rowsFrom,
                                  job.rowsTo)
                        : job.sampler->Row(job.centreRow)[columns->centre];
        }
        row[x] = job.table == 0xCC ? s : Rop3(job.table, p, s, row[x]);
    }
}

} // namespace

bool Blit(Dc& dst, int dx, int dy, int dw, int dh, const BlitSource* src, int sx, int sy, int sw, int sh,
          DWORD rop) {
    uint8_t table = Rop3Table(rop);
    bool usesSource = Rop3UsesSource(table);
    if (usesSource && (!src || sw == 0 || sh == 0))
        return false;
    if (dw == 0 || dh == 0)
        return true;
    bool mirrorX = (dw < 0) != (sw < 0), mirrorY = (dh < 0) != (sh < 0);
    int x0 = std::min(dx, dx + dw), y0 = std::min(dy, dy + dh), w = std::abs(dw), h = std::abs(dh);
    int srcX = std::min(sx, sx + sw), srcY = std::min(sy, sy + sh), srcW = std::abs(sw), srcH = std::abs(sh);
    Sink sink(dst, R2_COPYPEN);
    if (!sink.Ready())
        return true;
    Paint pattern = BrushPaint(dst, dst.state.brush);
    std::optional<SourceSampler> sampler;
    std::vector<Footprint> columns;
    if (usesSource) {
        sampler.emplace(dst, *src);
        columns = ColumnFootprints(w, srcX, srcW, src->width, mirrorX);
    }
    bool shrinking = usesSource && (srcW > w || srcH > h) && dst.state.stretchMode != COLORONCOLOR;
    RowJob job{.sampler = sampler ? &*sampler : nullptr,
               .columns = &columns,
               .shrinking = shrinking,
               .stretchMode = dst.state.stretchMode,
               .table = table,
               .pattern = &pattern};
    int base = x0 + sink.Origin().x;
    for (int j = 0; j < h; ++j) {
        if (usesSource) {
            Footprint fy = FootprintOf(j, h, srcH, mirrorY);
            job.centreRow = srcY + fy.centre;
            if (job.centreRow < 0 || job.centreRow >= src->height)
                continue;
            job.rowsFrom = shrinking ? std::max(srcY + fy.first, 0) : job.centreRow;
            job.rowsTo = shrinking ? std::min(srcY + fy.last, src->height) : job.centreRow + 1;
            sampler->PrepareRows(std::min(job.rowsFrom, job.centreRow),
                                 std::max(job.rowsTo, job.centreRow + 1));
        }
        sink.ForEachVisible(y0 + j, x0, x0 + w, [&](uint32_t* row, int surfaceY, int a, int e) {
            BlitSpan(job, row, surfaceY, a, e, base);
        });
    }
    return true;
}

} // namespace gdi
