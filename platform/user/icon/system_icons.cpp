// The system icons, drawn here in the classic style at 32 x 32: the error disc, the warning
// triangle, the information and question balloons and the application window. Shapes are tested
// per pixel centre, so the edges are exact and the masks binary.
#include "platform/user/icon/icon_image.h"

#include <cmath>
#include <map>

namespace user::icon {
namespace {

constexpr int kSize = 32;
constexpr uint32_t kBlack = 0x000000, kWhite = 0xffffff, kRed = 0xe02010, kYellow = 0xffe020,
                   kBlue = 0x1040c0, kNavy = 0x000080, kGrey = 0x808080;

void Put(Picture& p, int x, int y, uint32_t color) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height)
        return;
    p.rgb[p.Index(x, y)] = color;
    p.opaque[p.Index(x, y)] = 1;
}

// A disc with a one-pixel-and-a-half outline; `shadow` adds the grey drop shadow of the balloons.
void Disc(Picture& p, double cx, double cy, double r, uint32_t fill, uint32_t outline, bool shadow) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            double s = std::hypot(x - 1.5 - cx, y - 1.5 - cy);
            if (d <= r)
                Put(p, x, y, d > r - 1.5 ? outline : fill);
            else if (shadow && s <= r)
                Put(p, x, y, kGrey);
        }
}

// Rows of '#' marks stamped with each mark `scale` pixels square, the top left at (x, y).
void Glyph(Picture& p, const char* const rows[], int count, int x, int y, int scale, uint32_t color) {
    for (int r = 0; r < count; ++r)
        for (int c = 0; rows[r][c]; ++c)
            if (rows[r][c] == '#')
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        Put(p, x + c * scale + dx, y + r * scale + dy, color);
}

Picture ErrorIcon() {
    Picture p(kSize, kSize);
    Disc(p, 15.5, 15.5, 14.5, kRed, 0x800000, true);
    for (int i = 0; i < 12; ++i)
        for (int w = 0; w < 3; ++w) {
            Put(p, 9 + i + w - 1, 9 + i, kWhite);
            Put(p, 22 - i + w - 1, 9 + i, kWhite);
        }
    return p;
}

Picture WarningIcon() {
    Picture p(kSize, kSize);
    for (int y = 1; y < 30; ++y) {
        double half = (y - 1) * 0.52 + 0.5;
        for (int x = 0; x < kSize; ++x) {
            double dx = std::fabs(x + 0.5 - 16.0);
            if (dx <= half)
                Put(p, x, y, (dx > half - 1.5 || y >= 28) ? kBlack : kYellow);
        }
    }
    static const char* const mark[] = {"##", "##", "##", "##", "##", "##", "##", "  ", "##", "##"};
    Glyph(p, mark, 10, 14, 10, 1, kBlack);
    Glyph(p, mark, 10, 15, 10, 1, kBlack);
    return p;
}

Picture BalloonIcon(bool question) {
    Picture p(kSize, kSize);
    Disc(p, 15.5, 14.5, 13.5, kWhite, kBlack, true);
    if (question) {
        static const char* const q[] = {" #### ", "##  ##", "    ##", "   ## ",
                                        "  ##  ", "  ##  ", "      ", "  ##  "};
        Glyph(p, q, 8, 10, 5, 2, kBlue);
    } else {
        static const char* const i[] = {" ## ", "    ", "### ", " ## ", " ## ", " ## ", " ## ", "####"};
        Glyph(p, i, 8, 12, 5, 2, kBlue);
    }
    return p;
}

Picture ApplicationIcon() {
    Picture p(kSize, kSize);
    for (int y = 4; y < 28; ++y)
        for (int x = 2; x < 30; ++x) {
            bool border = x == 2 || x == 29 || y == 4 || y == 27;
            Put(p, x, y, border ? kBlack : (y < 9 ? kNavy : kWhite));
        }
    return p;
}

Picture Draw(ULONG_PTR id) {
    switch (id) {
    case 32513:
        return ErrorIcon();
    case 32514:
        return BalloonIcon(true);
    case 32515:
        return WarningIcon();
    case 32516:
        return BalloonIcon(false);
    }
    return ApplicationIcon();
}

} // namespace

HICON SystemIcon(ULONG_PTR id) {
    static std::map<ULONG_PTR, HICON> icons;
    if (id < 32512 || id > 32517)
        return nullptr;
    if (auto it = icons.find(id); it != icons.end())
        return it->second;
    IconData data;
    data.picture = Draw(id);
    data.shared = true;
    return icons[id] = AddIcon(std::move(data));
}

} // namespace user::icon
