// A tiny memory DC with a 32-bit bitmap, and pixel assertions that print what differs.
#pragma once

#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// Owns a memory DC and the bitmap selected into it. Painting goes through dc, while the reading
// methods go straight to the bitmap's pixels, so an origin or mapping mode left in the DC does not
// shift what they return.
struct Canvas {
    HDC dc{};
    HBITMAP bitmap{};
    HGDIOBJ previous{};
    int width, height;

    Canvas(int w, int h, COLORREF background = RGB(255, 255, 255)) : width(w), height(h) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(w, h, 1, 32, nullptr);
        previous = SelectObject(dc, bitmap);
        // CreateBitmap without bits leaves the content undefined, so the background is filled in
        // before first use.
        Clear(background);
    }
    ~Canvas() {
        // GDI will not delete a bitmap while it is selected, so the DC's original one goes back
        // first.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // A copy would delete the same handles a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Overwrites the stored pixels directly; clipping, raster operation and mapping mode of the DC
    // have no effect on it.
    void Clear(COLORREF color) {
        gdi::Surface* s = gdi::SurfaceOfBitmap(bitmap);
        std::fill(s->pixels.begin(), s->pixels.end(), gdi::PixelFromColorref(color));
    }
    // Takes bitmap pixels counted from the top-left corner, whatever logical coordinates the DC
    // uses.
    COLORREF At(int x, int y) const { return gdi::ColorrefFromPixel(gdi::SurfaceOfBitmap(bitmap)->At(x, y)); }
    // Returns a copy, so a result taken before drawing stays as it was and can be compared with a
    // later one.
    std::vector<uint32_t> Pixels() const { return gdi::SurfaceOfBitmap(bitmap)->pixels; }

    // Rows of '#' where the pixel differs from `background` and '.' where it equals it.
    std::vector<std::string> Mask(COLORREF background = RGB(255, 255, 255)) const {
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x)
                row += At(x, y) == background ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }
};

inline std::string Join(const std::vector<std::string>& rows) {
    std::string s;
    for (const std::string& r : rows)
        s += "  " + r + "\n";
    return s;
}

// Compares masks and names the first differing pixel.
inline ::testing::AssertionResult MasksEqual(const std::vector<std::string>& expected,
                                             const std::vector<std::string>& got) {
    // The loops stay within the rows and columns both masks have, which keeps the indexes in
    // range. A different number of rows is reported only after the shared part has matched, so a
    // wrong pixel is named first.
    for (size_t y = 0; y < expected.size() && y < got.size(); ++y)
        for (size_t x = 0; x < expected[y].size() && x < got[y].size(); ++x)
            if (expected[y][x] != got[y][x])
                return ::testing::AssertionFailure()
                       << "first difference at (" << x << ", " << y << "): expected '" << expected[y][x]
                       << "', got '" << got[y][x] << "'\nexpected:\n"
                       << Join(expected) << "got:\n"
                       << Join(got);
    if (expected.size() != got.size())
        return ::testing::AssertionFailure() << "expected " << expected.size() << " rows, got " << got.size();
    return ::testing::AssertionSuccess();
}

// Rows of '#' where the pixel equals `color`.
inline std::vector<std::string> ColorMask(const Canvas& c, COLORREF color) {
    // The opposite sense of Mask: here '#' marks equality, so the mask picks out what was painted
    // in one colour.
    std::vector<std::string> rows;
    for (int y = 0; y < c.height; ++y) {
        std::string row;
        for (int x = 0; x < c.width; ++x)
            row += c.At(x, y) == color ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The bounding box of the pixels that differ from `background`; empty when none do.
inline RECT PaintedBox(const Canvas& c, COLORREF background = RGB(255, 255, 255)) {
    // Starts inside out, with left and top at the far edge and right and bottom at 0, so the first
    // differing pixel sets all four sides.
    RECT box{c.width, c.height, 0, 0};
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.At(x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // Right and bottom are exclusive, as usual for a RECT: a single pixel at (2, 3)
                // gives (2, 3, 3, 4).
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    // One differing pixel makes right at least 1, so 0 means there was none, and the inside-out
    // box must not be returned.
    if (box.right == 0)
        box = RECT{0, 0, 0, 0};
    return box;
}

// Writes left, top, right, bottom, so two boxes can be compared as text and a failure shows both.
inline std::string Str(const RECT& r) {
    std::ostringstream s;
    s << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
    return s.str();
}
