// Object lifetime, handle checks, saved DC states and the live counters.
#include "canvas.h"

namespace {

// Exercises the lifetime of GDI objects, the state a DC saves and restores, and blits between
// bitmaps. An object is created, selected into a DC in exchange for the old one, and can be
// deleted once neither the DC nor a saved state refers to it. For that reason the tests keep the
// handle SelectObject returns and put it back before cleaning up. State tests compare a DC before
// and after SaveDC and RestoreDC, while bitmap tests read pixels or raw bits back after a blit.
TEST(Objects, ASelectedObjectIsNotFreedUntilDeselected) {
    // Taken before the inner block, so that the Canvas has gone out of scope when the counts are
    // compared and its own objects don't show up as a difference.
    size_t objects = gdi::LiveObjectCount(), dcs = gdi::LiveDCCount();
    {
        Canvas canvas(4, 4);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(canvas.dc, pen);
        EXPECT_EQ(old, GetStockObject(BLACK_PEN));
        EXPECT_FALSE(DeleteObject(pen)) << "still selected";
        EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN)) << "and still alive";
        MoveToEx(canvas.dc, 0, 0, nullptr);
        // Drawing after the refused deletion shows that the pen still works, not just that its
        // handle is still recognised.
        LineTo(canvas.dc, 4, 0);
        EXPECT_EQ(canvas.At(1, 0), RGB(255, 0, 0));
        EXPECT_EQ(SelectObject(canvas.dc, old), pen);
        EXPECT_TRUE(DeleteObject(pen));
        EXPECT_EQ(GetObjectType(pen), 0u) << "gone";
        EXPECT_EQ(SelectObject(canvas.dc, pen), nullptr) << "a stale handle is refused";
        EXPECT_FALSE(DeleteObject(pen));
    }
    EXPECT_EQ(gdi::LiveObjectCount(), objects);
    EXPECT_EQ(gdi::LiveDCCount(), dcs);
}

TEST(Objects, ASavedStateKeepsItsObjectsAlive) {
    Canvas canvas(4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(canvas.dc, brush);
    SaveDC(canvas.dc);
    // From here the brush is held by the saved state alone, so the refusal below can't come from
    // the current selection.
    SelectObject(canvas.dc, old);
    EXPECT_FALSE(DeleteObject(brush)) << "the saved state still refers to it";
    RestoreDC(canvas.dc, -1);
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), brush);
    // RestoreDC has selected the brush again, so it must be swapped out once more before it can be
    // deleted.
    SelectObject(canvas.dc, old);
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(Objects, StockObjectsSurviveDeletion) {
    for (int id : {WHITE_BRUSH, BLACK_PEN, NULL_BRUSH, SYSTEM_FONT, DEFAULT_GUI_FONT, DEFAULT_PALETTE}) {
        HGDIOBJ stock = GetStockObject(id);
        ASSERT_NE(stock, nullptr) << id;
        // Deleting a stock object reports success but leaves it in place, so callers may delete
        // whatever handle they hold without checking where it came from.
        EXPECT_TRUE(DeleteObject(stock)) << id;
        EXPECT_NE(GetObjectType(stock), 0u) << id;
    }
    EXPECT_EQ(GetStockObject(9), nullptr) << "no stock object 9";
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    DeleteObject(face);
    // Reading the brush back after DeleteObject shows that system colour brushes outlive deletion
    // as well.
    LOGBRUSH lb;
    ASSERT_EQ(GetObjectW(face, sizeof(lb), &lb), int(sizeof(lb)));
    EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    // A COLORREF keeps red in the lowest byte, so 0x800000 is blue 128, and 0xD08410 below is
    // RGB(0x10, 0x84, 0xD0).
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), COLORREF(0x800000));
    EXPECT_EQ(GetSysColor(COLOR_GRADIENTACTIVECAPTION), COLORREF(0xD08410));
}

TEST(Objects, WrongKindHandlesAreRefused) {
    Canvas canvas(2, 2);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    RECT r{0, 0, 1, 1};
    // The casts get past the compiler's handle types, leaving the check to the call itself. Each
    // function reports refusal with its own failure value: 0 here, CLR_INVALID below.
    EXPECT_EQ(FillRect(canvas.dc, &r, reinterpret_cast<HBRUSH>(pen)), 0);
    EXPECT_EQ(SetBkColor(reinterpret_cast<HDC>(pen), 0), CLR_INVALID);
    EXPECT_EQ(GetObjectType(canvas.dc), DWORD(OBJ_MEMDC));
    LOGPEN lp;
    ASSERT_EQ(GetObjectW(pen, sizeof(lp), &lp), int(sizeof(lp)));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_SOLID));
    DeleteObject(pen);
}

TEST(SaveDC, RestoresByNegativeAndPositiveIndex) {
    Canvas canvas(2, 2);
    SetTextColor(canvas.dc, RGB(1, 0, 0));
    int first = SaveDC(canvas.dc);
    SetTextColor(canvas.dc, RGB(2, 0, 0));
    SaveDC(canvas.dc);
    SetTextColor(canvas.dc, RGB(3, 0, 0));
    int third = SaveDC(canvas.dc);
    SetTextColor(canvas.dc, RGB(4, 0, 0));
    EXPECT_EQ(third, 3);
    // Counted back from three saved states, -2 names state 2. Restoring it drops states 2 and 3,
    // leaving one, so index 2 then fails while index 1 still works.
    EXPECT_TRUE(RestoreDC(canvas.dc, -2)); // the second save
    EXPECT_EQ(GetTextColor(canvas.dc), RGB(2, 0, 0));
    EXPECT_FALSE(RestoreDC(canvas.dc, 2)) << "states after the restored one are gone";
    EXPECT_TRUE(RestoreDC(canvas.dc, first));
    EXPECT_EQ(GetTextColor(canvas.dc), RGB(1, 0, 0));
    EXPECT_FALSE(RestoreDC(canvas.dc, -1)) << "nothing left to restore";
}

// Everything a DC holds, read back through its getters, so that a restore missing any part shows.
struct StateSnapshot {
    HGDIOBJ pen, brush, font;
    int rop2, bkMode, polyFillMode, stretchMode, mapMode;
    COLORREF bkColor, textColor;
    UINT textAlign;
    POINT windowOrg, viewportOrg, position, brushOrg;
    SIZE windowExt, viewportExt;
    RECT clipBox;
    // The region type GetClipBox returns, kept because two clips of different kinds can share the
    // same bounding box.
    int clipKind;

    // Copies values and handles without owning them, so a snapshot neither keeps an object alive
    // nor has anything to release.
    explicit StateSnapshot(HDC dc)
        : pen(GetCurrentObject(dc, OBJ_PEN)), brush(GetCurrentObject(dc, OBJ_BRUSH)),
          font(GetCurrentObject(dc, OBJ_FONT)), rop2(GetROP2(dc)), bkMode(GetBkMode(dc)),
          polyFillMode(GetPolyFillMode(dc)), stretchMode(GetStretchBltMode(dc)), mapMode(GetMapMode(dc)),
          bkColor(GetBkColor(dc)), textColor(GetTextColor(dc)), textAlign(GetTextAlign(dc)) {
        GetWindowOrgEx(dc, &windowOrg);
        GetViewportOrgEx(dc, &viewportOrg);
        GetCurrentPositionEx(dc, &position);
        GetBrushOrgEx(dc, &brushOrg);
        GetWindowExtEx(dc, &windowExt);
        GetViewportExtEx(dc, &viewportExt);
        clipKind = GetClipBox(dc, &clipBox);
    }
    // Joins the fields into one string, so a single comparison covers them and a failure prints
    // both states. A field added to the struct must be added here too, or a restore that misses it
    // would go unnoticed. Handles are printed as such, so another pen with equal attributes still
    // counts as a difference.
    std::string Text() const {
        std::ostringstream s;
        s << pen << " " << brush << " " << font << " rop " << rop2 << " bk " << bkMode << "/" << bkColor
          << " text " << textColor << "/" << textAlign << " fill " << polyFillMode << " stretch "
          << stretchMode << " map " << mapMode << " org " << windowOrg.x << "," << windowOrg.y << " "
          << viewportOrg.x << "," << viewportOrg.y << " ext " << windowExt.cx << "," << windowExt.cy << " "
          << viewportExt.cx << "," << viewportExt.cy << " at " << position.x << "," << position.y
          << " brush org " << brushOrg.x << "," << brushOrg.y << " clip " << clipKind << " " << Str(clipBox);
        return s.str();
    }
};

TEST(SaveDC, RestoresEveryPartOfTheState) {
    Canvas canvas(20, 20);
    HDC dc = canvas.dc;
    std::string before = StateSnapshot(dc).Text();
    // SaveDC returns the new depth, which is 1 on a DC with nothing saved yet.
    ASSERT_EQ(SaveDC(dc), 1);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Sans");
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    SelectObject(dc, font);
    SetROP2(dc, R2_XORPEN);
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, RGB(7, 8, 9));
    SetTextColor(dc, RGB(10, 11, 12));
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    SetPolyFillMode(dc, WINDING);
    SetStretchBltMode(dc, HALFTONE);
    SetMapMode(dc, MM_ANISOTROPIC);
    // The extents must follow the switch to MM_ANISOTROPIC; in MM_TEXT they would be ignored and
    // their restoration would go untested.
    SetWindowExtEx(dc, 10, 20, nullptr);
    SetViewportExtEx(dc, 30, 40, nullptr);
    SetWindowOrgEx(dc, 1, 2, nullptr);
    SetViewportOrgEx(dc, 3, 4, nullptr);
    MoveToEx(dc, 5, 6, nullptr);
    SetBrushOrgEx(dc, 3, 5, nullptr);
    // The rectangle is in logical units under the mapping just set, with scales 3 and 2: left (2 -
    // 1) * 3 + 3 = 6, top (2 - 2) * 2 + 4 = 4, right (8 - 1) * 3 + 3 = 24, bottom (9 - 2) * 2 + 4
    // = 18. The right edge lies beyond the 20-pixel canvas.
    IntersectClipRect(dc, 2, 2, 8, 9);
    std::string changed = StateSnapshot(dc).Text();
    // Guards against a vacuous pass: if the setters had no effect, the comparison after RestoreDC
    // would hold without restoring anything.
    EXPECT_NE(changed, before);
    ASSERT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(StateSnapshot(dc).Text(), before);
    // Restored away, the objects are no longer selected and can be deleted for good.
    for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font)})
        EXPECT_TRUE(DeleteObject(o));
    EXPECT_EQ(GetObjectType(pen), 0u);
}

TEST(Bitmaps, MemoryDcStartsMonochromeAndSelectsOneBitmapAtATime) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A compatible bitmap takes its depth from the bitmap selected in the DC. That makes this one
    // monochrome, while the same call after a 32-bit bitmap is selected gives 32 bits.
    HBITMAP mono = CreateCompatibleBitmap(dc, 4, 4);
    BITMAP bm;
    ASSERT_EQ(GetObjectW(mono, sizeof(bm), &bm), int(sizeof(bm)));
    EXPECT_EQ(bm.bmBitsPixel, 1) << "a fresh memory DC holds a 1x1 monochrome bitmap";
    HBITMAP colour = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, colour);
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, colour), nullptr) << "already selected elsewhere";
    HBITMAP compatible = CreateCompatibleBitmap(dc, 4, 4);
    GetObjectW(compatible, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // Takes the colour bitmap out of the DC, as the loop below expects its deletion to succeed.
    SelectObject(dc, old);
    for (HBITMAP b : {mono, colour, compatible})
        EXPECT_TRUE(DeleteObject(b));
    DeleteDC(other);
    DeleteDC(dc);
}

TEST(Bitmaps, MonochromeToColourUsesTextAndBackgroundColours) {
    HDC monoDc = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateBitmap(2, 1, 1, 1, nullptr);
    // The leftmost pixel is the highest bit of the byte. The second byte pads the row to 16 bits,
    // as SetBitmapBits expects.
    const BYTE bits[2] = {0x80, 0}; // white, black
    SetBitmapBits(mono, 2, bits);
    HGDIOBJ old = SelectObject(monoDc, mono);
    Canvas canvas(2, 1);
    SetTextColor(canvas.dc, RGB(255, 0, 0));
    SetBkColor(canvas.dc, RGB(0, 255, 0));
    // Set bits take the destination's background colour and clear bits its text colour, so bits 1,
    // 0 come out green, red.
    BitBlt(canvas.dc, 0, 0, 2, 1, monoDc, 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(1, 0), RGB(255, 0, 0));
    // Colour to monochrome: the source's background colour becomes white, all else black.
    SetPixel(canvas.dc, 0, 0, RGB(1, 2, 3));
    SetPixel(canvas.dc, 1, 0, RGB(200, 200, 200));
    // This colour belongs to the DC that is now the source. Pixel 0 matches it and becomes a set
    // bit, pixel 1 doesn't, which gives 0x80.
    SetBkColor(canvas.dc, RGB(1, 2, 3));
    BitBlt(monoDc, 0, 0, 2, 1, canvas.dc, 0, 0, SRCCOPY);
    BYTE out[2] = {0, 0};
    GetBitmapBits(mono, 2, out);
    EXPECT_EQ(out[0], 0x80);
    SelectObject(monoDc, old);
    DeleteObject(mono);
    DeleteDC(monoDc);
}

struct RopCase {
    DWORD rop;
    COLORREF expected; // for pattern 0xF0F0F0, source 0xCCCCCC, destination 0xAAAAAA
};

// The bytes 0xF0, 0xCC and 0xAA together hold the eight combinations of pattern, source and
// destination bits, so the result spells out the operation's truth table. That table is also bits
// 16 to 23 of the code: SRCCOPY is 0x00CC0020 and yields 0xCC in each channel.
TEST(Bitmaps, BitBltTernaryOperations) {
    const RopCase cases[] = {
        {SRCCOPY, 0xCCCCCC},    {SRCPAINT, 0xEEEEEE},   {SRCAND, 0x888888},      {SRCINVERT, 0x666666},
        {SRCERASE, 0x444444},   {NOTSRCCOPY, 0x333333}, {NOTSRCERASE, 0x111111}, {MERGECOPY, 0xC0C0C0},
        {MERGEPAINT, 0xBBBBBB}, {PATCOPY, 0xF0F0F0},    {PATPAINT, 0xFBFBFB},    {PATINVERT, 0x5A5A5A},
        {DSTINVERT, 0x555555},  {BLACKNESS, 0x000000},  {WHITENESS, 0xFFFFFF},
    };
    Canvas src(1, 1, 0xCCCCCC);
    for (const RopCase& c : cases) {
        // The destination is rebuilt for each case because the blit overwrites it; the source is
        // just read and can be shared.
        Canvas dst(1, 1, 0xAAAAAA);
        HBRUSH brush = CreateSolidBrush(0xF0F0F0);
        HGDIOBJ old = SelectObject(dst.dc, brush);
        BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop);
        EXPECT_EQ(dst.At(0, 0), c.expected) << std::hex << "rop " << c.rop;
        SelectObject(dst.dc, old);
        DeleteObject(brush);
    }
}

TEST(Bitmaps, OverlappingBlitWithinOneSurfaceScrolls) {
    Canvas canvas(4, 1);
    for (int x = 0; x < 4; ++x)
        SetPixel(canvas.dc, x, 0, RGB(x * 10, 0, 0));
    // Source and destination overlap by two pixels. The row starts as 0, 10, 20, 30 in red and
    // must end as 0, 0, 10, 20. Copying from left to right in place would read pixels already
    // overwritten and spread the first 0 along the row.
    BitBlt(canvas.dc, 1, 0, 3, 1, canvas.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(2, 0), RGB(10, 0, 0));
    EXPECT_EQ(canvas.At(3, 0), RGB(20, 0, 0));
}

} // namespace
