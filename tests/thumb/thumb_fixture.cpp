/*
 * Gives the thumbnail tests generated images, a bitmap to draw on and read back as text, and a
 * parent window that records the notifications it gets. The images are computed from coordinates,
 * so a run can be repeated exactly. Canvas reads its pixels straight from the bitmap's surface,
 * and its Mask and Rows turn them into strings that can be compared. ThumbTest reads the resource
 * counters before it creates the parent window and compares them after all is destroyed, so
 * whatever a test creates must be gone by the end of TearDown.
 */
#include "tests/thumb/thumb_fixture.h"

#include "platform/gdi/surface.h"

namespace thumbtest {
namespace {

// The module joins the resource chain as the host loads it, so its bitmaps are found by number.
class ModuleEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_module = ::LoadLibraryW(L"DODezOzi.dll"); }
    void TearDown() override {
        if (m_module)
            ::FreeLibrary(m_module);
    }

private:
    HMODULE m_module = nullptr;
};

// The initializer registers the environment before main runs. GoogleTest takes ownership of the
// object and deletes it, so nothing here may do so.
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);

// Writes the pixels of a 24-bit image through its block: rows bottom-up, padded to four bytes.
template <typename F> void Paint(PViz& image, F color) {
    BITMAPINFOHEADER* h = image.GetBIH();
    // The pixels are taken to start right after the header, with no colour table between them, as
    // in a 24-bit image.
    auto* bits = reinterpret_cast<uint8_t*>(h) + h->biSize;
    const int w = h->biWidth, height = h->biHeight;
    // Rounds a row up to a multiple of four: 5 pixels are 15 bytes, (15 + 3) with the low two bits
    // cleared is 16.
    const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    for (int y = 0; y < height; ++y) {
        // The colour function counts y from the top, while the top row is stored last, so y = 0
        // goes to row height - 1.
        uint8_t* row = bits + size_t(height - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            COLORREF c = color(x, y);
            row[x * 3] = GetBValue(c), row[x * 3 + 1] = GetGValue(c), row[x * 3 + 2] = GetRValue(c);
        }
    }
}

} // namespace

// No two pixels share a colour while both coordinates stay below 4096, so a shifted or swapped
// pixel shows. Pixel (300, 520) gets red 44, green 8 and blue 1 + 16 * 2 = 33. At x = 4096 the
// blue part reaches 16, the same as for y = 256.
COLORREF PatternColor(int x, int y) {
    return RGB(x % 256, y % 256, (x / 256 + 16 * (y / 256)) % 256);
}

std::unique_ptr<PViz> PatternImage(int width, int height) {
    auto image = std::make_unique<PViz>();
    // EXPECT and not ASSERT, since GoogleTest's ASSERT macros only work in functions that return
    // void.
    EXPECT_TRUE(image->CreateImage(1, width, height, 0, nullptr, 0, 0, 15, 0, 0));
    Paint(*image, PatternColor);
    return image;
}

std::unique_ptr<PViz> NoiseImage(int width, int height, uint32_t seed) {
    auto image = std::make_unique<PViz>();
    EXPECT_TRUE(image->CreateImage(1, width, height, 0, nullptr, 0, 0, 15, 0, 0));
    Paint(*image, [seed](int x, int y) {
        // Unsigned arithmetic wraps, so the result depends only on x, y and the seed. With seed 0
        // the pixel (0, 0) hashes to 0 and is black.
        uint32_t h = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u) ^ seed;
        h ^= h >> 13, h *= 0x5bd1e995u, h ^= h >> 15;
        return COLORREF(h & 0xFFFFFF);
    });
    return image;
}

std::unique_ptr<PViz> SolidImage(int width, int height, uint32_t rgb) {
    auto image = std::make_unique<PViz>();
    EXPECT_TRUE(image->CreateImage(1, width, height, 0, nullptr, 0, 0, 15, 0, 0));
    image->FillRect(nullptr, rgb);
    return image;
}

Canvas::Canvas(int width, int height, COLORREF fill) : m_width(width), m_height(height) {
    m_dc.CreateCompatibleDC(nullptr);
    m_bitmap = ::CreateBitmap(width, height, 1, 32, nullptr);
    // The bitmap selected before is kept because the destructor has to put it back: GDI doesn't
    // delete a bitmap that is still selected into a DC.
    m_old = ::SelectObject(m_dc, m_bitmap);
    for (auto& p : gdi::SurfaceOfBitmap(m_bitmap)->pixels)
        p = gdi::PixelFromColorref(fill);
}

Canvas::~Canvas() {
    ::SelectObject(m_dc, m_old);
    ::DeleteObject(m_bitmap);
    m_dc.DeleteDC();
}

COLORREF Canvas::At(int x, int y) const {
    return gdi::ColorrefFromPixel(gdi::SurfaceOfBitmap(m_bitmap)->At(x, y));
}

// Only the exact colour counts as '#'; a blended edge pixel gives '.'.
std::vector<std::string> Canvas::Mask(COLORREF on) const {
    std::vector<std::string> rows;
    for (int y = 0; y < m_height; ++y) {
        std::string row;
        for (int x = 0; x < m_width; ++x)
            row += At(x, y) == on ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// A colour that the legend lacks becomes '?', so an unexpected shade shows up in the comparison
// and isn't taken for a known one.
std::vector<std::string> Canvas::Rows(const std::map<COLORREF, char>& legend) const {
    std::vector<std::string> rows;
    for (int y = 0; y < m_height; ++y) {
        std::string row;
        for (int x = 0; x < m_width; ++x) {
            auto it = legend.find(At(x, y));
            row += it == legend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

// The reference leads into the canvas's own bitmap, which the destructor deletes, so it must not
// be used after the canvas is gone.
const gdi::Surface& Canvas::Surface() const {
    return *gdi::SurfaceOfBitmap(m_bitmap);
}

::testing::AssertionResult MatchesGolden(const gdi::Surface& surface, const std::string& name) {
    present::GoldenResult result =
        present::CompareWithGolden(surface, std::string(DOD_THUMB_GOLDEN_DIR) + "/" + name + ".png");
    // A run that rewrites the golden image counts as a success too, as there is nothing left to
    // compare with.
    if (result.matches || result.updated)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << ": " << result.message;
}

std::string Join(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

BOOL CThumbParent::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    (void)wParam; // only thumbnail buttons notify this window
    const auto& nm = *reinterpret_cast<const NMTHUMBBUTTON*>(lParam);
    // The handler runs before the notification is recorded, so it doesn't find the current one in
    // notes, and one that it triggers itself is recorded first. Without a handler the answer is 0.
    LRESULT answer = onNotify ? onNotify(nm) : 0;
    Notification n{UINT(nm.idFrom), nm.code, nm.lParam != 0, {}};
    // The rectangle is copied because the pointer belongs to the sender; without one, the flag set
    // above is false and the rectangle stays zero.
    if (nm.lParam)
        n.rect = *reinterpret_cast<const RECT*>(nm.lParam);
    notes.push_back(n);
    *pResult = answer;
    // TRUE tells MFC that the message is handled, so the sender receives the answer in pResult.
    return TRUE;
}

void ThumbTest::SetUp() {
    // Read before the parent window exists, so that window has to be given back as well.
    m_start = present::ReadCounters();
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Thumbnails", WS_POPUP | WS_VISIBLE, 20, 20, 600, 420, nullptr,
                                nullptr));
    present::RunUntilIdle();
}

// The order matters: the windows go first, then the view and button objects, then pending messages
// are run, and only then are the counters compared.
void ThumbTest::TearDown() {
    parent.DestroyWindow();
    view.reset();
    button.reset();
    present::RunUntilIdle();
    // Drops the temporary CWnd objects MFC makes for foreign handles, which would otherwise still
    // exist when the counters are read.
    CWnd::DeleteTempMap();
    EXPECT_EQ(present::ReadCounters(), m_start) << "every window, DC, GDI object and block comes back";
}

HWND ThumbTest::MakeButton(int id, RECT r, const wchar_t* text) {
    // For a child window the menu argument carries the control id, the number a notification
    // brings back in idFrom and Codes filters by.
    HWND hwnd = ::CreateWindowExW(0, L"Button", text, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, parent.m_hWnd,
                                  reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr);
    return hwnd;
}

// The codes stay in the order they were recorded; an id that never notified gives an empty list.
std::vector<UINT> ThumbTest::Codes(UINT id) const {
    std::vector<UINT> codes;
    for (const Notification& n : parent.notes)
        if (n.id == id)
            codes.push_back(n.code);
    return codes;
}

} // namespace thumbtest
