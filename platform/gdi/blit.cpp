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
    // The span always holds the centre, so a shrinking blit never averages an empty footprint when
    // part of it lies outside the source; an axis that is not shrunk samples only its centre.
    if (m <= n)
        a = c, b = c + 1;
    a = std::min(a, c);
    b = std::max(b, c + 1);
    if (mirrored)
        return Footprint{int(m - b), int(m - a), int(m - 1 - c)};
    return Footprint{int(a), int(b), int(c)};
}

uint32_t Combine(int mode, const std::vector<uint32_t>& px) {
    if (mode == BLACKONWHITE || mode == WHITEONBLACK) {
        uint32_t acc = mode == BLACKONWHITE ? kColorBits : 0;
        for (uint32_t p : px)
            acc = mode == BLACKONWHITE ? acc & p : acc | p;
        return acc;
    }
    uint32_t sum[3] = {0, 0, 0};
    for (uint32_t p : px)
        for (int c = 0; c < 3; ++c)
            sum[c] += (p >> (8 * c)) & 0xFF;
    uint32_t n = uint32_t(px.size()), out = 0;
    for (int c = 0; c < 3; ++c)
        out |= ((sum[c] + n / 2) / n) << (8 * c);
    return out;
}

class SourceSampler {
public:
    SourceSampler(Dc& dst, const BlitSource& s) : src_(s) {
        text_ = TargetPixel(dst, dst.state.textColor);
        back_ = TargetPixel(dst, dst.state.bkColor);
        monoDst_ = IsMonochromeTarget(dst);
    }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < src_.width && y < src_.height; }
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
    // A prepared source pixel as the destination sees it.
    uint32_t At(int x, int y) const { return rows_[size_t(y - firstRow_)][size_t(x)]; }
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

// The source footprint of every destination column, in source coordinates; a centre outside the
// source becomes -1, so that column is left alone.
std::vector<Footprint> ColumnFootprints(int w, int srcX, int srcW, int sourceWidth, bool mirrored) {
    std::vector<Footprint> columns(static_cast<size_t>(w));
    for (int i = 0; i < w; ++i) {
        Footprint f = FootprintOf(i, w, srcW, mirrored);
        int centre = srcX + f.centre;
        columns[size_t(i)] =
            Footprint{srcX + f.first, srcX + f.last, centre >= 0 && centre < sourceWidth ? centre : -1};
    }
    return columns;
}

// SRCCOPY without shrinking: each pixel is its column's source pixel.
void CopySampled(uint32_t* out, int count, const Footprint* columns, const uint32_t* source) {
    for (int k = 0; k < count; ++k)
        if (columns[k].centre >= 0)
            out[k] = source[columns[k].centre];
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
    if (usesSource)
        sampler.emplace(dst, *src);
    bool shrinking = usesSource && (srcW > w || srcH > h) && dst.state.stretchMode != COLORONCOLOR;
    bool usesPattern = Rop3UsesPattern(table);
    std::vector<Footprint> columns;
    if (usesSource)
        columns = ColumnFootprints(w, srcX, srcW, src->width, mirrorX);
    std::vector<uint32_t> footprint;
    for (int j = 0; j < h; ++j) {
        Footprint fy = usesSource ? FootprintOf(j, h, srcH, mirrorY) : Footprint{0, 1, 0};
        int sy = srcY + fy.centre;
        if (usesSource) {
            if (sy < 0 || sy >= src->height)
                continue;
            sampler->PrepareRows(srcY + (shrinking ? fy.first : fy.centre),
                                 srcY + (shrinking ? fy.last : fy.centre + 1));
        }
        sink.ForEachVisible(y0 + j, x0, x0 + w, [&](uint32_t* row, int surfaceY, int a, int e) {
            int base = x0 + sink.Origin().x;
            if (table == 0xCC && !shrinking) {
                CopySampled(row + a, e - a, columns.data() + (a - base), sampler->Row(sy));
                return;
            }
            for (int x = a; x < e; ++x) {
                uint32_t p = usesPattern ? PatternAt(pattern, x, surfaceY) : 0, s = 0;
                if (usesSource) {
                    const Footprint& fx = columns[size_t(x - base)];
                    if (fx.centre < 0)
                        continue;
                    if (!shrinking) {
                        s = sampler->At(fx.centre, sy);
                    } else {
                        footprint.clear();
                        for (int yy = srcY + fy.first; yy < srcY + fy.last; ++yy)
                            for (int xx = fx.first; xx < fx.last; ++xx)
                                if (sampler->Inside(xx, yy))
                                    footprint.push_back(sampler->At(xx, yy));
                        s = Combine(dst.state.stretchMode, footprint);
                    }
                }
                row[x] = table == 0xCC ? s : Rop3(table, p, s, row[x]);
            }
        });
    }
    return true;
}

} // namespace gdi
