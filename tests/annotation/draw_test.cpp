// Drawing into a small memory surface: image stamps through their mask, text stamps in their font
// and colour, and the plain shapes.
#include "hostlib/annot/uao_stamps.h"
#include "platform/afx/gdi/dc.h"
#include "platform/windows.h"
#include "tests/annotation/annot_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

// A white memory surface behind a CDC wrapper.
class Surface {
public:
    // CreateBitmap gets no initial bits, so the pixels are undefined until FillRect whitens them.
    // The tests rely on that white when they count untouched pixels.
    Surface(int width, int height) : m_width(width), m_height(height) {
        m_hDC = CreateCompatibleDC(nullptr);
        m_hBitmap = CreateBitmap(width, height, 1, 32, nullptr);
        // The displaced bitmap is kept because the destructor must select it back before m_hBitmap
        // can be deleted.
        m_hOld = SelectObject(m_hDC, m_hBitmap);
        RECT all = {0, 0, width, height};
        FillRect(m_hDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        m_dc.Attach(m_hDC);
    }
    // The order matters. Detach comes first, or the CDC destructor would delete a device context
    // that is also deleted here. The old bitmap goes back next, since a bitmap still selected into
    // a device context cannot be deleted.
    ~Surface() {
        m_dc.Detach();
        SelectObject(m_hDC, m_hOld);
        DeleteObject(m_hBitmap);
        DeleteDC(m_hDC);
    }
    CDC* dc() { return &m_dc; }
    COLORREF At(int x, int y) const { return GetPixel(m_hDC, x, y); }
    // Rows of '#' where the pixel is colour and '.' elsewhere.
    std::string Rows(COLORREF colour) const {
        // Each row is m_width characters and a newline, so the 8-pixel-wide surface of the shape
        // test has its first row in substr(0, 9).
        std::string rows;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x)
                rows += At(x, y) == colour ? '#' : '.';
            rows += '\n';
        }
        return rows;
    }
    int Count(COLORREF colour) const {
        std::string rows = Rows(colour);
        return static_cast<int>(std::count(rows.begin(), rows.end(), '#'));
    }

private:
    int m_width, m_height;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    CDC m_dc;
};

// A 4 x 2 grey mask whose left half is set.
HGLOBAL LeftHalfMask() {
    // Type 5 is the 8-bit grey form. At 4 pixels a row is exactly 4 bytes, so DIB padding adds
    // nothing and row * 4 finds each row's start.
    HGLOBAL hMask = annottest::MakeDib(5, 4, 2, 0);
    BYTE* bytes = static_cast<BYTE*>(GlobalLock(hMask));
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
    // The pixels follow the header and a palette of 256 four-byte entries, 1024 bytes in all.
    BYTE* pixels = bytes + header->biSize + 256 * 4;
    for (int row = 0; row < 2; ++row)
        std::memset(pixels + row * 4, 255, 2);
    GlobalUnlock(hMask);
    return hMask;
}

TEST(ImageStampDraw, MaskDecidesWhereTheStampShows) {
    Surface surface(6, 4);
    CUAOBmpStampWithMask stamp;
    stamp.m_hDib = annottest::MakeDib(1, 4, 2, 0x0000FF); // blue, 0x00RRGGBB
    stamp.m_hMask = LeftHalfMask();
    // The place is 4 x 2, the image's own size, so nothing is scaled. The set half of the mask
    // lands on x 1 and 2 in rows 1 and 2, which makes four blue pixels.
    stamp.m_rcPos = CRect(1, 1, 5, 3);
    stamp.Draw(surface.dc(), nullptr);
    EXPECT_EQ(surface.Rows(RGB(0, 0, 255)), "......\n.##...\n.##...\n......\n");
    // Counting white as well catches masked-out pixels painted in some third colour, which the
    // blue rows alone would miss.
    EXPECT_EQ(surface.Count(RGB(255, 255, 255)), 24 - 4);
}

TEST(ImageStampDraw, WithoutMaskTheWholeImageShowsScaledToItsPlace) {
    struct Case {
        const char* what;
        int type;
        DWORD rgb;
        COLORREF expected;
    } cases[] = {
        {"24-bit", 1, 0x00FF00, RGB(0, 255, 0)},
        {"48-bit", 9, 0xFF0000, RGB(255, 0, 0)},
        {"16-bit grey", 10, 0x000000, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        Surface surface(6, 4);
        CUAOBmpStamp stamp;
        stamp.m_hDib = annottest::MakeDib(c.type, 2, 1, c.rgb);
        // A 2 x 1 image in a 4 x 2 place is doubled both ways and covers 8 pixels. The image is
        // one flat colour, so the result does not hang on how scaling picks or mixes pixels.
        stamp.m_rcPos = CRect(0, 0, 4, 2);
        stamp.Draw(surface.dc(), nullptr);
        EXPECT_EQ(surface.Rows(c.expected), "####..\n####..\n......\n......\n") << c.what;
    }
}

TEST(ImageStampDraw, NothingWithoutImageOrPlace) {
    Surface surface(4, 4);
    CUAOBmpStampWithMask empty;
    // Three ways to draw nothing: a place without an image, an image whose place was never set,
    // and a null device context. All 16 pixels must stay white.
    empty.m_rcPos = CRect(0, 0, 4, 4);
    empty.Draw(surface.dc(), nullptr);
    CUAOBmpStampWithMask unplaced;
    unplaced.m_hDib = annottest::MakeDib(1, 2, 2, 0);
    unplaced.Draw(surface.dc(), nullptr);
    unplaced.Draw(nullptr, nullptr);
    EXPECT_EQ(surface.Count(RGB(255, 255, 255)), 16);
}

TEST(TextStampDraw, TextInItsColourInsideItsPlace) {
    Surface surface(200, 60);
    LOGFONTW lf{};
    lf.lfHeight = -24;
    lf.lfWeight = 700;
    CString text(L"PAID");
    CUAOTextStamp stamp(&lf, &text, RGB(200, 0, 0), 0);
    stamp.FormatText(0);
    // The place starts empty at (10, 10). Draw itself writes the measured size back into m_rcPos,
    // so the checks below read it only after drawing.
    stamp.m_rcPos = CRect(10, 10, 10, 10);
    stamp.Draw(surface.dc(), nullptr);
    // Auto size grows the place to the text, from its top-left corner.
    EXPECT_EQ(stamp.m_rcPos.left, 10);
    EXPECT_EQ(stamp.m_rcPos.top, 10);
    EXPECT_GT(stamp.m_rcPos.Width(), 30);
    EXPECT_GT(stamp.m_rcPos.Height(), 15);
    // Only pixels of the exact colour count. Blended glyph edges do not, and the bound is loose
    // because the shapes depend on the font.
    EXPECT_GT(surface.Count(RGB(200, 0, 0)), 20);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (!stamp.m_rcPos.PtInRect(CPoint(x, y))) {
                // ASSERT ends the test at the first stray pixel instead of reporting up to 12000
                // of them.
                ASSERT_EQ(surface.At(x, y), RGB(255, 255, 255)) << x << "," << y;
            }
}

// Places read from a page file far off the sheet: a 2147483647-wide place once reserved 24 GB before
// clipping, and edges across int's range overflowed working out the width.
TEST(StampDraw, PlacesFarOffTheSurfacePaintOnlyWhatShows) {
    struct Case {
        const char* story;
        CRect place;
        // The first place shows 24 because the flat blue image covers the whole surface however
        // far it is stretched. From INT_MIN to INT_MAX the width is 4294967295, more than an int
        // holds, and nothing is painted although the place spans the surface.
        int blue; // pixels of the 6 x 4 surface the image stamp covers
    } cases[] = {
        {"from the corner to x 2147483647", CRect(0, 0, INT_MAX, 10), 24},
        {"inverted across int's range", CRect(INT_MAX, 0, INT_MIN, 10), 0},
        {"wider than an int", CRect(INT_MIN, 0, INT_MAX, 10), 0},
        {"past the right end of int", CRect(INT_MAX - 2, 0, INT_MAX, 10), 0},
    };
    for (const Case& c : cases) {
        Surface surface(6, 4);
        CUAOBmpStamp image;
        image.m_hDib = annottest::MakeDib(1, 4, 2, 0x0000FF);
        image.m_rcPos = c.place;
        image.Draw(surface.dc(), nullptr);
        EXPECT_EQ(surface.Count(RGB(0, 0, 255)), c.blue) << c.story;

        LOGFONTW lf{};
        lf.lfHeight = -12;
        CString text(L"PAID");
        CUAOTextStamp stamp(&lf, &text, RGB(200, 0, 0), 0);
        stamp.FormatText(0);
        stamp.m_rcPos = c.place;
        // With auto size off the text is drawn in the extreme place as given. With it on, the
        // place would be measured anew.
        stamp.m_bAutoSize = FALSE;
        stamp.Draw(surface.dc(), nullptr); // the checked build stops at any overflow
        stamp.m_bAutoSize = TRUE;
        // Only 3 units are left before INT_MAX, fewer than the text needs, so left plus width
        // would overflow. The right edge must stop at INT_MAX.
        stamp.m_rcPos = CRect(INT_MAX - 3, 0, INT_MAX - 3, 0);
        stamp.Draw(surface.dc(), nullptr);
        EXPECT_EQ(stamp.m_rcPos.right, INT_MAX) << c.story << ": the sized place saturates";
    }
}

TEST(ShapeDraw, LineMarkAndDeviceContextLeftAsFound) {
    Surface surface(8, 6);
    HDC hDC = surface.dc()->GetSafeHdc();
    // The selected pen and brush are noted before drawing, to be compared once both shapes are
    // done.
    HGDIOBJ pen = GetCurrentObject(hDC, OBJ_PEN), brush = GetCurrentObject(hDC, OBJ_BRUSH);
    CUAOLine line;
    line.m_nAttr1 = 1;
    line.m_crColor = RGB(0, 0, 0);
    // The line runs from x 0 to 4 and leaves out its end point, so four pixels are black.
    line.m_rcPos = CRect(0, 0, 4, 0);
    line.Draw(surface.dc(), nullptr);
    EXPECT_EQ(surface.Rows(RGB(0, 0, 0)).substr(0, 9), "####....\n");

    CUAOMark mark;
    // The mark covers x 2 to 5 in rows 0 and 1. The line already holds x 2 and 3 of row 0, so only
    // x 4 and 5 turn yellow there.
    mark.m_rcPos = CRect(2, 0, 6, 2);
    mark.Draw(surface.dc(), nullptr);
    // A highlighter: the white under it turns yellow, the line under it stays black.
    EXPECT_EQ(surface.Rows(RGB(255, 255, 0)), "....##..\n"
                                              "..####..\n"
                                              "........\n"
                                              "........\n"
                                              "........\n"
                                              "........\n");
    EXPECT_EQ(surface.At(2, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_BRUSH), brush);
    // R2_COPYPEN is the mode a new device context starts with, so no earlier reading is needed.
    EXPECT_EQ(GetROP2(hDC), R2_COPYPEN);
}

} // namespace
