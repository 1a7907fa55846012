// Icons: drawing with a mask, making and taking apart icons, resources in both directory forms,
// cursors with hot spots, system icons and bitmaps from resources.
#include "tests/dialogs/pixel_canvas.h"

#include "platform/kernel/modules/modules.h"
#include "platform/user/hooks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace dlgtest {
namespace {

// Builds icons from character grids or from resource bytes put together in memory, draws them on
// small canvases and compares the pixels, mostly as rows of characters. Source bitmaps go through
// kColors on the way in and canvases through kLegend on the way out. The fixture counts GDI
// objects before each test and compares afterwards, so a brush or bitmap left undeleted fails the
// test. Resource tests register their bytes under an invented module handle, load them by
// identifier and unregister them before the byte vectors are destroyed.
constexpr COLORREF kBack = RGB(10, 20, 30), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
const std::map<char, COLORREF> kColors = {
    {'.', RGB(0, 0, 0)}, {'W', RGB(255, 255, 255)}, {'R', kRed}, {'B', kBlue}};
// The dot changes meaning between the two maps: in a source bitmap it is black, which a mask reads
// as opaque, while on a canvas it is the untouched background. Black read back from a canvas shows
// as 'k'.
const std::map<COLORREF, char> kLegend = {{kBack, '.'}, {kRed, 'R'}, {kBlue, 'B'}, {RGB(0, 0, 0), 'k'}};

// A 4 x 4 icon: a red cross of opaque pixels with blue corners cut out by the mask.
HICON CrossIcon() {
    // White in the mask marks a transparent pixel and black an opaque one. The colour bitmap is
    // blue under the white corners, so blue on a canvas would show that the mask was ignored.
    HBITMAP mask = BitmapFromRows({"W..W", "....", "....", "W..W"}, kColors);
    HBITMAP color = BitmapFromRows({"BRRB", "RRRR", "RRRR", "BRRB"}, kColors);
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they still belong to the caller and can go before
    // the icon is used.
    DeleteObject(mask);
    DeleteObject(color);
    return icon;
}

class IconTest : public ::testing::Test {
protected:
    // Both counts are taken before the test creates anything. TearDown checks the GDI count alone;
    // a test that expects its icons to be gone compares icons_ itself.
    void SetUp() override { icons_ = user::LiveIconCount(), objects_ = gdi::LiveObjectCount(); }
    void TearDown() override { EXPECT_EQ(gdi::LiveObjectCount(), objects_) << "GDI objects leaked"; }
    size_t icons_ = 0, objects_ = 0;
};

TEST_F(IconTest, DrawIconExKeepsTransparentPixels) {
    HICON icon = CrossIcon();
    ASSERT_TRUE(icon);
    // The masked corners tell the three modes apart: DI_NORMAL and DI_MASK leave the background
    // there, while DI_IMAGE paints them black. The opaque pixels are red, except under DI_MASK,
    // which draws them black.
    struct Case {
        const char* name;
        int cx;
        UINT flags;
        std::vector<std::string> expected;
    } cases[] = {
        {"normal", 0, DI_NORMAL, {"......", "..RR..", ".RRRR.", ".RRRR.", "..RR..", "......"}},
        {"mask only", 0, DI_MASK, {"......", "..kk..", ".kkkk.", ".kkkk.", "..kk..", "......"}},
        {"image only", 0, DI_IMAGE, {"......", ".kRRk.", ".RRRR.", ".RRRR.", ".kRRk.", "......"}},
    };
    for (const Case& c : cases) {
        // Each case gets a new canvas, because pixels left by the case before could hide a missing
        // draw.
        Canvas canvas(6, 6, kBack);
        // Width and height 0 without DI_DEFAULTSIZE mean the icon's own size. Drawn at (1, 1), the
        // 4 x 4 icon leaves a border one pixel wide on the 6 x 6 canvas, which shows any spill.
        ASSERT_TRUE(DrawIconEx(canvas.dc, 1, 1, icon, c.cx, c.cx, 0, nullptr, c.flags));
        EXPECT_EQ(canvas.Rows(kLegend), c.expected) << c.name;
    }
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon)) << "a destroyed icon's handle is refused";
    Canvas canvas(2, 2, kBack);
    EXPECT_FALSE(DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(user::LiveIconCount(), icons_);
}

TEST_F(IconTest, DrawIconExStretchesAndFillsTheFlickerFreeBrush) {
    HICON icon = CrossIcon();
    Canvas canvas(8, 8, kBack);
    HBRUSH blue = CreateSolidBrush(kBlue);
    // At twice the size each icon pixel covers a 2 x 2 block, so the mask row W..W becomes two
    // brush pixels, four red ones and two brush pixels. With a brush given, transparent pixels
    // take its colour and the canvas background does not show.
    ASSERT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 8, 8, 0, blue, DI_NORMAL));
    EXPECT_EQ(canvas.Rows(kLegend),
              (std::vector<std::string>{"BBRRRRBB", "BBRRRRBB", "RRRRRRRR", "RRRRRRRR", "RRRRRRRR",
                                        "RRRRRRRR", "BBRRRRBB", "BBRRRRBB"}));
    DeleteObject(blue);
    DestroyIcon(icon);
}

TEST_F(IconTest, IconInfoGivesBackMaskAndColour) {
    HICON icon = CrossIcon();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    // For an icon the hot spot is the centre, 4 / 2 = 2, whatever was passed at creation;
    // CrossIcon passed 0.
    EXPECT_EQ(info.xHotspot, 2u);
    ICONINFO again{TRUE, 0, 0, info.hbmMask, info.hbmColor};
    HICON copy = CreateIconIndirect(&again);
    // GetIconInfo makes new bitmaps that the caller must delete. They have to last until the copy
    // is built from them, and leaving them would fail the count in TearDown.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    Canvas a(4, 4, kBack), b(4, 4, kBack);
    DrawIconEx(a.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    DrawIconEx(b.dc, 0, 0, copy, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(a.Rows(kLegend), b.Rows(kLegend));
    DestroyIcon(copy);
    DestroyIcon(icon);
}

// ---- Resources built in the test: a 2 x 2, 24-bit image with its AND mask.

void Append(std::vector<uint8_t>& out, const void* data, size_t size) {
    // The write position is kept as an offset because resize may move the buffer. For the same
    // reason data must not point into out.
    size_t at = out.size();
    out.resize(at + size);
    std::memcpy(out.data() + at, data, size);
}

// Lays out one image as optional hot spot (4 bytes), header (40), colour rows (16) and mask (8),
// giving 64 bytes for an icon and 68 for a cursor.
std::vector<uint8_t> IconImage(bool cursorHotSpot, WORD hx = 0, WORD hy = 0) {
    std::vector<uint8_t> out;
    if (cursorHotSpot) {
        // Two 16-bit words, low byte first: a hot spot of (1, 0) becomes 1, 0, 0, 0.
        const uint8_t hot[] = {uint8_t(hx), uint8_t(hx >> 8), uint8_t(hy), uint8_t(hy >> 8)};
        Append(out, hot, sizeof hot);
    }
    BITMAPINFOHEADER h{};
    // The height is 4 for a picture of two rows because an icon's header counts the colour rows
    // and the mask rows together.
    h.biSize = sizeof h, h.biWidth = 2, h.biHeight = 4, h.biPlanes = 1, h.biBitCount = 24;
    Append(out, &h, sizeof h);
    // Colour rows bottom-up, 8 bytes each (6 used): bottom row blue, blue; top row red, red.
    const uint8_t rows[] = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0};
    Append(out, rows, sizeof rows);
    // AND mask bottom-up, 4 bytes a row: the bottom-right pixel is transparent.
    const uint8_t mask[] = {0x40, 0, 0, 0, 0x00, 0, 0, 0};
    Append(out, mask, sizeof mask);
    return out;
}

// Makes the resource form of the directory: a 6-byte head and one 14-byte entry that ends in the
// identifier of the image resource. Only the low byte of imageId is written, so it must stay below
// 256, and the size must fit 16 bits.
std::vector<uint8_t> GroupDirectory(WORD type, WORD imageId, size_t bytes) {
    std::vector<uint8_t> out;
    const uint8_t head[] = {0, 0, uint8_t(type), 0, 1, 0};
    Append(out, head, sizeof head);
    uint8_t entry[14] = {2, 2, 0, 0, 1, 0, 24, 0, uint8_t(bytes), uint8_t(bytes >> 8), 0, 0, uint8_t(imageId),
                         0};
    if (type == 2) { // cursor entries: 16-bit width and doubled height
        uint8_t c[14] = {2, 0, 4, 0, 1, 0, 24, 0, uint8_t(bytes), uint8_t(bytes >> 8), 0, 0, uint8_t(imageId),
                         0};
        // Both kinds of entry are 14 bytes long and differ here only in the first four, so one can
        // overwrite the other whole.
        std::memcpy(entry, c, 14);
    }
    Append(out, entry, sizeof entry);
    return out;
}

std::vector<uint8_t> IcoFile(const std::vector<uint8_t>& image) {
    std::vector<uint8_t> out;
    const uint8_t head[] = {0, 0, 1, 0, 1, 0};
    // A file entry is two bytes longer than a resource entry because it ends in a 32-bit offset
    // instead of an identifier: 6 + 16 = 22, where the image starts. The size is written as a
    // single byte, so the image must stay below 256 bytes.
    const uint8_t entry[16] = {2, 2, 0, 0, 1, 0, 24, 0, uint8_t(image.size()), 0, 0, 0, 22, 0, 0, 0};
    Append(out, head, sizeof head);
    Append(out, entry, sizeof entry);
    Append(out, image.data(), image.size());
    return out;
}

class ResourceIconTest : public IconTest {
protected:
    void SetUp() override {
        IconTest::SetUp();
        image_ = IconImage(false);
        group_ = GroupDirectory(1, 7, image_.size());
        file_ = IcoFile(image_);
        cursorImage_ = IconImage(true, 1, 0);
        cursorGroup_ = GroupDirectory(2, 9, cursorImage_.size());
        // 50 bytes hold the 40-byte header and 10 of the 16 colour bytes. The directory states the
        // same 50, so the shortage shows only when the image itself is read.
        truncated_ = std::vector<uint8_t>(image_.begin(), image_.begin() + 50);
        truncatedGroup_ = GroupDirectory(1, 8, truncated_.size());
        // The entries hold bare pointers into the vectors, so every vector must be finished first;
        // a later resize could leave a pointer dangling. Group 1007 holds a whole icon file, while
        // 1006 refers to image 7.
        entries_ = {
            {RT_GROUP_ICON, MAKEINTRESOURCEW(1006), group_.data(), group_.size()},
            {RT_ICON, MAKEINTRESOURCEW(7), image_.data(), image_.size()},
            {RT_GROUP_ICON, MAKEINTRESOURCEW(1007), file_.data(), file_.size()},
            {RT_GROUP_ICON, MAKEINTRESOURCEW(1008), truncatedGroup_.data(), truncatedGroup_.size()},
            {RT_ICON, MAKEINTRESOURCEW(8), truncated_.data(), truncated_.size()},
            {RT_GROUP_CURSOR, MAKEINTRESOURCEW(248), cursorGroup_.data(), cursorGroup_.size()},
            {RT_CURSOR, MAKEINTRESOURCEW(9), cursorImage_.data(), cursorImage_.size()},
        };
        kernel::AddModuleResources(module_, entries_.data(), entries_.size());
    }
    void TearDown() override {
        // The resources are unregistered while the vectors they point to are still alive, and
        // before the base class compares the GDI count.
        kernel::RemoveModuleResources(module_);
        IconTest::TearDown();
    }
    HINSTANCE module_ = reinterpret_cast<HINSTANCE>(0x7300);
    std::vector<uint8_t> image_, group_, file_, cursorImage_, cursorGroup_, truncated_, truncatedGroup_;
    std::vector<DodResourceEntry> entries_;
};

TEST_F(ResourceIconTest, BothDirectoryFormsGiveTheSamePixels) {
    for (int id : {1006, 1007}) {
        // Without LR_SHARED the caller owns the icon and has to destroy it.
        HICON icon = static_cast<HICON>(LoadImageW(module_, MAKEINTRESOURCEW(id), IMAGE_ICON, 2, 2, 0));
        ASSERT_TRUE(icon) << id;
        Canvas canvas(2, 2, kBack);
        DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
        EXPECT_EQ(canvas.Rows(kLegend), (std::vector<std::string>{"RR", "B."})) << id;
        DestroyIcon(icon);
    }
}

TEST_F(ResourceIconTest, LoadIconIsSharedAtTheSystemIconSize) {
    HICON icon = LoadIconW(module_, MAKEINTRESOURCEW(1006));
    ASSERT_TRUE(icon);
    EXPECT_EQ(LoadIconW(module_, MAKEINTRESOURCEW(1006)), icon);
    EXPECT_TRUE(DestroyIcon(icon));
    Canvas canvas(32, 32, kBack);
    ASSERT_TRUE(DrawIcon(canvas.dc, 0, 0, icon)) << "a shared icon outlives DestroyIcon";
    // Stretched from 2 x 2 to 32 x 32, each image pixel covers a 16 x 16 block. (15, 31) is the
    // last column of the blue block at the bottom left, and (16, 16) is the first pixel of the
    // transparent one.
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(15, 31), kBlue);
    EXPECT_EQ(canvas.At(16, 16), kBack);
    EXPECT_EQ(canvas.At(31, 31), kBack);
}

TEST_F(ResourceIconTest, BrokenAndMissingResourcesLoadNothing) {
    EXPECT_EQ(LoadIconW(module_, MAKEINTRESOURCEW(1008)), nullptr) << "image cut short";
    EXPECT_EQ(LoadIconW(module_, MAKEINTRESOURCEW(1009)), nullptr) << "no such group";
    // Resource 7 exists, but under RT_ICON, and icons are looked up by their group type.
    EXPECT_EQ(LoadImageW(module_, MAKEINTRESOURCEW(7), IMAGE_ICON, 0, 0, 0), nullptr)
        << "an image is not a group";
}

TEST_F(ResourceIconTest, CursorKeepsItsHotSpot) {
    HCURSOR cursor = LoadCursorW(module_, MAKEINTRESOURCEW(248));
    ASSERT_TRUE(cursor);
    user::CursorImage image;
    ASSERT_TRUE(user::GetCursorImage(cursor, &image));
    EXPECT_EQ(image.width, GetSystemMetrics(SM_CXCURSOR));
    // The image is 2 pixels wide with its hot spot at x = 1, so after scaling it lies at half the
    // width, for example 16 of 32.
    EXPECT_EQ(image.hotSpot.x, image.width / 2) << "the hot spot scales with the image";
    EXPECT_EQ(image.hotSpot.y, 0);
    // The top byte of a pixel is its opacity: the first pixel is opaque red and the last, at the
    // bottom right, has opacity 0.
    EXPECT_EQ(image.argb[0], 0xffff0000u);
    EXPECT_EQ(image.argb.back() >> 24, 0u);
    EXPECT_EQ(LoadCursorW(module_, MAKEINTRESOURCEW(248)), cursor);
}

TEST(SystemIconTest, EachKindIsItsOwnSharedIcon) {
    std::vector<HICON> icons;
    for (LPCWSTR id : {IDI_APPLICATION, IDI_ERROR, IDI_QUESTION, IDI_WARNING, IDI_INFORMATION}) {
        HICON icon = LoadIconW(nullptr, id);
        ASSERT_TRUE(icon);
        EXPECT_EQ(LoadIconW(nullptr, id), icon);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bm{};
        GetObjectW(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 32);
        EXPECT_EQ(bm.bmHeight, 32);
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
        // Comparing with every icon collected so far makes all five differ from one another, not
        // just neighbours.
        for (HICON other : icons)
            EXPECT_NE(other, icon);
        icons.push_back(icon);
    }
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(1234)), nullptr);
    // The warning triangle is yellow inside and transparent in its top corners.
    Canvas canvas(32, 32, kBack);
    DrawIcon(canvas.dc, 0, 0, LoadIconW(nullptr, IDI_WARNING));
    EXPECT_EQ(canvas.At(0, 0), kBack);
    EXPECT_EQ(canvas.At(31, 2), kBack);
    EXPECT_EQ(canvas.At(10, 24), RGB(0xff, 0xe0, 0x20));
}

// Bitmap resources: a packed DIB and the bytes of a BMP file, 2 x 1 at 24 bits.
TEST(BitmapResourceTest, PackedDibAndBmpFileBytes) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h, h.biWidth = 2, h.biHeight = 1, h.biPlanes = 1, h.biBitCount = 24;
    std::vector<uint8_t> dib, file;
    Append(dib, &h, sizeof h);
    // One row of red then blue, 6 bytes, padded to 8 because DIB rows end on a 4-byte boundary.
    const uint8_t row[] = {0, 0, 255, 255, 0, 0, 0, 0};
    Append(dib, row, sizeof row);
    // The pixel offset counts from the start of the file: 14 bytes of file header plus 40 of
    // bitmap header give 54.
    BITMAPFILEHEADER fh{0x4D42, DWORD(14 + dib.size()), 0, 0, 14 + sizeof h};
    Append(file, &fh, 14);
    Append(file, dib.data(), dib.size());
    // Dropping 4 bytes leaves half of the only pixel row while the header still announces 2 x 1
    // pixels, so loading must fail.
    std::vector<uint8_t> cut(dib.begin(), dib.end() - 4);
    const DodResourceEntry entries[] = {
        {RT_BITMAP, MAKEINTRESOURCEW(2014), dib.data(), dib.size()},
        {RT_BITMAP, MAKEINTRESOURCEW(2015), file.data(), file.size()},
        {RT_BITMAP, MAKEINTRESOURCEW(2016), cut.data(), cut.size()},
    };
    HINSTANCE module = reinterpret_cast<HINSTANCE>(0x7400);
    kernel::AddModuleResources(module, entries, std::size(entries));
    for (int id : {2014, 2015}) {
        HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(id));
        ASSERT_TRUE(bitmap) << id;
        gdi::Surface* s = gdi::SurfaceOfBitmap(bitmap);
        ASSERT_EQ(s->width, 2);
        EXPECT_EQ(gdi::ColorrefFromPixel(s->At(0, 0)), kRed) << id;
        EXPECT_EQ(gdi::ColorrefFromPixel(s->At(1, 0)), kBlue) << id;
        DeleteObject(bitmap);
    }
    EXPECT_EQ(LoadBitmapW(module, MAKEINTRESOURCEW(2016)), nullptr);
    EXPECT_EQ(LoadBitmapW(module, MAKEINTRESOURCEW(2017)), nullptr);
    kernel::RemoveModuleResources(module);
}

} // namespace
} // namespace dlgtest
