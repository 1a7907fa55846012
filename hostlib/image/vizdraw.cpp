// Drawing: the visible part of the image is composed at the zoom into a 32-bit DIB of the
// destination's size, which the platform's DIB blit then copies 1:1. Composing here keeps every
// type drawable (48-bit and 16-bit grey rows are narrowed on the fly) and reduces by averaging.
//
// A reduction shows a box of n x n pixels as one, so at 1:16 a small window covers the whole image.
// Its fast path (reducerows.h) sums whole rows with vector code and reads a described adjusted
// block straight from its source through the curve, without making the block.
#include "hostlib/image/vizfuncs.h"

#include "hostlib/image/fastpaths.h"
#include "hostlib/image/pendingtone.h"
#include "hostlib/image/pixelrow.h"
#include "hostlib/image/reducerows.h"
#include "hostlib/image/resample.h"
#include "platform/gdi/gdi.h"

#include <algorithm>
#include <vector>

using namespace viz::img;

namespace {

int Wrap(int v, int size) {
    return ((v % size) + size) % size;
}

// The columns [x0, x0 + count) of source rows as B, G, R, the last row kept for the rows that repeat
// it. Only the columns on screen are decoded, so the cost follows the window, not the image.
class RowSource {
public:
    RowSource(const DibView& view, int x0, int count)
        : m_view(view), m_x0(x0), m_count(count), m_row(size_t(count) * 3) {}
    // Index 0 of the result is column x0.
    const uint8_t* Get(int y) {
        if (y != m_y) {
            DecodeRow8(m_view, y, m_x0, m_count, m_row.data());
            m_y = y;
        }
        return m_row.data();
    }

private:
    const DibView& m_view;
    int m_x0, m_count;
    std::vector<uint8_t> m_row;
    int m_y = -1;
};

// The source columns a canvas of `width` pixels shows from `x0` at the zoom (all of them when tiling).
void SourceSpan(const DibView& view, int x0, int zoom, bool repeat, int width, int* first, int* count) {
    if (repeat) {
        *first = 0, *count = view.width;
        return;
    }
    long long needed = zoom >= 1 ? ((long long)width + zoom - 1) / zoom : (long long)width * -zoom;
    *first = x0;
    *count = int(std::min<long long>(needed, view.width - x0));
}

uint32_t Pixel(const uint8_t* bgr) {
    return uint32_t(bgr[0]) | (uint32_t(bgr[1]) << 8) | (uint32_t(bgr[2]) << 16);
}

void Magnify(const DibView& view, POINT o, int zoom, bool repeat, Canvas* canvas) {
    int first, span;
    SourceSpan(view, o.x, zoom, repeat, canvas->width, &first, &span);
    RowSource rows(view, first, span);
    for (int y = 0; y < canvas->height; ++y) {
        int sy = o.y + y / zoom;
        const uint8_t* row = rows.Get(repeat ? Wrap(sy, view.height) : sy);
        uint32_t* out = canvas->Row(y);
        for (int x = 0; x < canvas->width; ++x) {
            int sx = o.x + x / zoom;
            out[x] = Pixel(row + size_t(repeat ? Wrap(sx, view.width) : sx - first) * 3);
        }
    }
}

// Each canvas pixel is the average of the n x n block it stands for (or of its part inside the image).
void Reduce(const DibView& view, POINT o, int n, bool repeat, Canvas* canvas) {
    int first, span;
    SourceSpan(view, o.x, -n, repeat, canvas->width, &first, &span);
    RowSource rows(view, first, span);
    std::vector<uint32_t> sums(size_t(span) * 3);
    for (int y = 0; y < canvas->height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        int count = 0;
        for (int k = 0; k < n; ++k) {
            int sy = o.y + y * n + k;
            if (!repeat && sy >= view.height)
                break;
            const uint8_t* row = rows.Get(repeat ? Wrap(sy, view.height) : sy);
            for (size_t i = 0; i < sums.size(); ++i)
                sums[i] += row[i];
            ++count;
        }
        uint32_t* out = canvas->Row(y);
        for (int x = 0; x < canvas->width; ++x) {
            uint32_t b = 0, g = 0, r = 0, cells = 0;
            for (int j = 0; j < n; ++j) {
                int sx = o.x + x * n + j;
                if (!repeat && sx >= view.width)
                    break;
                const uint32_t* s = &sums[size_t(repeat ? Wrap(sx, view.width) : sx - first) * 3];
                b += s[0], g += s[1], r += s[2], cells += uint32_t(count);
            }
            cells = std::max(cells, 1u);
            out[x] = ((b + cells / 2) / cells) | (((g + cells / 2) / cells) << 8) |
                     (((r + cells / 2) / cells) << 16);
        }
    }
}

// Image pixels from `origin` to the edge, shown at the zoom, within `limit` screen pixels.
int CoveredLength(int size, int origin, int zoom, int limit) {
    int left = size - origin;
    if (left <= 0)
        return 0;
    long long shown = zoom >= 1 ? (long long)left * zoom : (left + (-zoom) - 1) / (-zoom);
    return int(std::min<long long>(shown, limit));
}

BOOL Blit(HDC dc, const RECT& dest, Canvas& canvas) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = canvas.width;
    info.bmiHeader.biHeight = canvas.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    int lines = StretchDIBits(dc, dest.left, dest.top, canvas.width, canvas.height, 0, 0, canvas.width,
                              canvas.height, canvas.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    return lines > 0 ? TRUE : FALSE;
}

BOOL DrawView(HDC dc, const DibView& view, POINT origin, const RECT& dest, int zoom, bool repeat) {
    int width = dest.right - dest.left, height = dest.bottom - dest.top;
    if (width <= 0 || height <= 0)
        return TRUE;
    if (zoom == 0) {
        HGLOBAL fitted = ResampleBlock(view, width, height);
        DibView stretched;
        BOOL drawn = ViewBlock(fitted, &stretched) && DrawView(dc, stretched, POINT{0, 0}, dest, 1, false);
        GlobalFree(fitted);
        return drawn;
    }
    if (zoom == -1)
        zoom = 1;
    if (!repeat)
        origin.x = std::max<LONG>(origin.x, 0), origin.y = std::max<LONG>(origin.y, 0);
    Canvas canvas{repeat ? width : CoveredLength(view.width, origin.x, zoom, width),
                  repeat ? height : CoveredLength(view.height, origin.y, zoom, height),
                  {}};
    if (canvas.width <= 0 || canvas.height <= 0)
        return TRUE;
    canvas.pixels.assign(size_t(canvas.width) * size_t(canvas.height), 0);
    if (zoom >= 1) {
        Magnify(view, origin, zoom, repeat, &canvas);
    } else if (!repeat && FastPathsEnabled() && CanReduceRows(-zoom)) {
        BlockRows rows(view);
        ReduceRows(rows, origin, -zoom, &canvas);
    } else {
        Reduce(view, origin, -zoom, repeat, &canvas);
    }
    return Blit(dc, dest, canvas);
}

// A described adjusted block reduced from its source; false when it must be made and drawn instead.
bool DrawPendingReduced(HDC dc, const PendingTone& tone, POINT origin, const RECT& dest, int zoom,
                        BOOL* drawn) {
    int width = dest.right - dest.left, height = dest.bottom - dest.top;
    if (zoom > -2 || !FastPathsEnabled() || !CanReduceRows(-zoom) || !CanReadPendingTone(tone))
        return false;
    PendingToneRows rows(tone);
    if (!rows.Valid())
        return false;
    *drawn = TRUE;
    if (width <= 0 || height <= 0)
        return true;
    origin.x = std::max<LONG>(origin.x, 0), origin.y = std::max<LONG>(origin.y, 0);
    Canvas canvas{CoveredLength(rows.width, origin.x, zoom, width),
                  CoveredLength(rows.height, origin.y, zoom, height),
                  {}};
    if (canvas.width <= 0 || canvas.height <= 0)
        return true;
    canvas.pixels.assign(size_t(canvas.width) * size_t(canvas.height), 0);
    ReduceRows(rows, origin, -zoom, &canvas);
    *drawn = Blit(dc, dest, canvas);
    return true;
}

} // namespace

BOOL VIZ_DrawImage(HDC hDC, PViz* pImage, POINT ptOrigin, HWND, const RECT* lpDest, int nZoom) {
    if (!hDC || !pImage || !lpDest)
        return FALSE;
    BOOL drawn = FALSE;
    if (const PendingTone* tone = pImage->PendingAdjustment();
        tone && !pImage->IsRepeatEnabled() &&
        DrawPendingReduced(hDC, *tone, ptOrigin, *lpDest, nZoom, &drawn))
        return drawn;
    DibView view;
    if (!ViewBlock(pImage->ReadHandle(), &view))
        return FALSE;
    bool repeat = pImage->IsRepeatEnabled();
    pImage->EnableRepeat(FALSE);
    return DrawView(hDC, view, ptOrigin, *lpDest, nZoom, repeat);
}

BOOL VIZ_DrawDib(HDC hDC, HGLOBAL* phDib, POINT ptOrigin, HWND, const RECT* lpDest, int nZoom) {
    DibView view;
    if (!hDC || !phDib || !lpDest || !ViewBlock(*phDib, &view))
        return FALSE;
    return DrawView(hDC, view, ptOrigin, *lpDest, nZoom, false);
}
