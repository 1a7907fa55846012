// Helpers for the thumbnail controls' tests: images with a pixel pattern that tells every pixel
// apart, a memory canvas, and a framework parent window that records and answers the buttons'
// notifications, with the platform's counters checked at the end of each test.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/present/driver.h"
#include "thumb/thumbview.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Rectangles print as (left, top, right, bottom) in failure messages.
inline void PrintTo(const RECT& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace thumbtest {

// A 24-bit image whose pixel (x, y) has red x % 256, green y % 256 and blue (x / 256 + 16 * (y / 256)).
std::unique_ptr<PViz> PatternImage(int width, int height);
// The colour (0x00BBGGRR) that PatternImage puts at (x, y).
COLORREF PatternColor(int x, int y);
// A 24-bit image of seeded noise: averages of it round differently wherever their blocks differ.
std::unique_ptr<PViz> NoiseImage(int width, int height, uint32_t seed);
// A 24-bit image of one colour (0x00RRGGBB).
std::unique_ptr<PViz> SolidImage(int width, int height, uint32_t rgb);

// A 32-bit bitmap selected into a memory DC, filled with one colour.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill);
    ~Canvas();
    CDC* dc() { return &m_dc; }
    COLORREF At(int x, int y) const;
    // Rows of characters: `on` where the pixel has that colour, '.' elsewhere.
    std::vector<std::string> Mask(COLORREF on) const;
    // Rows of characters through `legend` (colour to character); '?' for any other colour.
    std::vector<std::string> Rows(const std::map<COLORREF, char>& legend) const;
    const gdi::Surface& Surface() const;
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    int m_width, m_height;
};

std::string Join(const std::vector<std::string>& rows);
// Compares a surface with tests/thumb/golden/<name>.png at zero tolerance.
::testing::AssertionResult MatchesGolden(const gdi::Surface& surface, const std::string& name);

struct Notification {
    UINT id;
    UINT code;
    bool hasRect;
    RECT rect;
};

// A framework window, so that its owner-drawn children get their WM_DRAWITEM reflected.
class CThumbParent : public CWnd {
public:
    std::vector<Notification> notes;
    // Runs for every thumbnail notification before it is recorded; its result is the answer.
    std::function<LRESULT(const NMTHUMBBUTTON&)> onNotify;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class ThumbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An owner-drawn button control on the parent, as a dialog template makes it.
    HWND MakeButton(int id, RECT r, const wchar_t* text = L"");
    std::vector<UINT> Codes(UINT id) const;

    CThumbParent parent;
    // Made by the tests that need them; destroyed before the counters are compared.
    std::unique_ptr<CThumbView> view;
    std::unique_ptr<CThumbButton> button;

private:
    present::Counters m_start;
};

} // namespace thumbtest
