// A small 32-bit bitmap selected into a memory DC, for exact-pixel drawing tests, and bitmaps built
// from rows of characters.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/user/user.h"

#include <map>
#include <string>
#include <vector>

namespace dlgtest {

struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    Canvas(int w, int h, COLORREF fill) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(w, h, 1, 32, nullptr);
        old = SelectObject(dc, bitmap);
        gdi::Surface* s = gdi::SurfaceOfBitmap(bitmap);
        for (auto& p : s->pixels)
            p = gdi::PixelFromColorref(fill);
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    COLORREF At(int x, int y) const { return gdi::ColorrefFromPixel(gdi::SurfaceOfBitmap(bitmap)->At(x, y)); }
    // The canvas as rows of characters through `legend` (colour -> character); '?' for others.
    std::vector<std::string> Rows(const std::map<COLORREF, char>& legend) const {
        gdi::Surface* s = gdi::SurfaceOfBitmap(bitmap);
        std::vector<std::string> rows;
        for (int y = 0; y < s->height; ++y) {
            std::string row;
            for (int x = 0; x < s->width; ++x) {
                auto it = legend.find(At(x, y));
                row += it == legend.end() ? '?' : it->second;
            }
            rows.push_back(row);
        }
        return rows;
    }
};

// A 32-bit bitmap from rows of characters through `colors`.
inline HBITMAP BitmapFromRows(const std::vector<std::string>& rows, const std::map<char, COLORREF>& colors) {
    int h = int(rows.size()), w = int(rows[0].size());
    HBITMAP bitmap = CreateBitmap(w, h, 1, 32, nullptr);
    gdi::Surface* s = gdi::SurfaceOfBitmap(bitmap);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s->Row(y)[x] = gdi::PixelFromColorref(colors.at(rows[size_t(y)][size_t(x)]));
    return bitmap;
}

} // namespace dlgtest
