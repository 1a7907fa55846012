// The font dialog's choices, from the font engine's enumeration.
#include "platform/comdlg/font/font_choices.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

namespace comdlg::font {
namespace {

// Gathers what the font dialog offers and converts between points and logical heights. Families
// and StylesOf each make a memory DC, let a callback append to a vector passed through LPARAM, and
// then tidy the result: one sorts and drops repeats, the other reduces the faces to four styles.
// No state is kept between calls, so each query asks the font engine again.
constexpr int kBoldFrom = 600; // the weight from which a face counts as bold
// Stands in for a height of 0; PointsFromHeight turns these 12 pixels into 9 points.
constexpr LONG kDefaultCellPixels = 12;

// The dialog uses a list row as an index into this table, so the rows must keep this order.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

const NamedColor kColors[] = {
    {L"Black", RGB(0, 0, 0)},       {L"Maroon", RGB(128, 0, 0)},    {L"Green", RGB(0, 128, 0)},
    {L"Olive", RGB(128, 128, 0)},   {L"Navy", RGB(0, 0, 128)},      {L"Purple", RGB(128, 0, 128)},
    {L"Teal", RGB(0, 128, 128)},    {L"Gray", RGB(128, 128, 128)},  {L"Silver", RGB(192, 192, 192)},
    {L"Red", RGB(255, 0, 0)},       {L"Lime", RGB(0, 255, 0)},      {L"Yellow", RGB(255, 255, 0)},
    {L"Blue", RGB(0, 0, 255)},      {L"Fuchsia", RGB(255, 0, 255)}, {L"Aqua", RGB(0, 255, 255)},
    {L"White", RGB(255, 255, 255)},
};

// The second comparison gives names that differ only in case a fixed order, so which spelling
// survives in Families doesn't depend on the enumeration.
bool LessNoCase(const std::wstring& a, const std::wstring& b) {
    int order = wcscasecmp(a.c_str(), b.c_str());
    return order != 0 ? order < 0 : a < b;
}

int CALLBACK AddFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM data) {
    reinterpret_cast<std::vector<std::wstring>*>(data)->push_back(lf->lfFaceName);
    // Any value but 0 continues the enumeration.
    return 1;
}

int CALLBACK AddFace(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM data) {
    // The label stays empty here; ClassicStyles makes its own labels.
    reinterpret_cast<std::vector<FaceStyle>*>(data)->push_back(
        {L"", static_cast<int>(lf->lfWeight), lf->lfItalic != 0});
    return 1;
}

// The four classic styles; each takes the weight of the nearest face the family has of its kind.
std::vector<FaceStyle> ClassicStyles(const std::vector<FaceStyle>& faces) {
    std::vector<FaceStyle> styles;
    // Gives Regular, Italic, Bold, Bold Italic. Four styles come out even for an empty face list,
    // so the dialog can index the result without checking.
    for (bool bold : {false, true})
        for (bool italic : {false, true}) {
            FaceStyle s{L"", bold ? FW_BOLD : FW_NORMAL, italic};
            for (const FaceStyle& f : faces)
                if ((f.weight >= kBoldFrom) == bold && f.italic == italic) {
                    s.weight = f.weight;
                    break;
                }
            s.label = StyleLabel(s.weight, s.italic);
            styles.push_back(s);
        }
    return styles;
}

} // namespace

std::vector<std::wstring> Families() {
    std::vector<std::wstring> names;
    HDC dc = CreateCompatibleDC(nullptr);
    EnumFontFamiliesW(dc, nullptr, AddFamily, reinterpret_cast<LPARAM>(&names));
    DeleteDC(dc);
    std::sort(names.begin(), names.end(), LessNoCase);
    auto same = [](const std::wstring& a, const std::wstring& b) {
        return wcscasecmp(a.c_str(), b.c_str()) == 0;
    };
    // std::unique compares neighbours only, so the sort has to come first.
    names.erase(std::unique(names.begin(), names.end(), same), names.end());
    return names;
}

std::vector<FaceStyle> StylesOf(const std::wstring& family) {
    std::vector<FaceStyle> faces;
    HDC dc = CreateCompatibleDC(nullptr);
    EnumFontFamiliesW(dc, family.c_str(), AddFace, reinterpret_cast<LPARAM>(&faces));
    DeleteDC(dc);
    return ClassicStyles(faces);
}

std::wstring StyleLabel(int weight, bool italic) {
    if (weight >= kBoldFrom)
        return italic ? L"Bold Italic" : L"Bold";
    return italic ? L"Italic" : L"Regular";
}

std::span<const int> UsualSizes() {
    return kSizes;
}

std::span<const NamedColor> ClassicColors() {
    return kColors;
}

int PointsFromHeight(LONG lfHeight) {
    // In 64 bits: the most negative height has no positive LONG.
    long long pixels = lfHeight == 0 ? kDefaultCellPixels : std::llabs(static_cast<long long>(lfHeight));
    // Adding half the divisor rounds to the nearest point: 16 pixels give (1152 + 48) / 96 = 12.
    long long points = (pixels * 72 + kScreenDpi / 2) / kScreenDpi;
    return static_cast<int>(std::clamp<long long>(points, kMinPoints, kMaxPoints));
}

// Negative, because a LOGFONT takes that as the character height. 12 points give (1152 + 36) / 72
// = 16, so -16, which PointsFromHeight turns back into 12.
LONG HeightFromPoints(int points) {
    return -static_cast<LONG>((static_cast<long long>(points) * kScreenDpi + 36) / 72);
}

int ParsePoints(const std::wstring& text) {
    size_t begin = text.find_first_not_of(L' ');
    size_t end = text.find_last_not_of(L' ');
    // Refuses text of spaces only and anything longer than five characters, so the sum below stays
    // under 100000 and can't overflow.
    if (begin == std::wstring::npos || end - begin >= 5)
        return -1;
    int points = 0;
    for (size_t i = begin; i <= end; ++i) {
        // Signs, decimal points and spaces between digits are refused here.
        if (!iswdigit(text[i]))
            return -1;
        points = points * 10 + (text[i] - L'0');
    }
    return points >= kMinPoints && points <= kMaxPoints ? points : -1;
}

std::wstring MatchedFamily(const LOGFONTW& lf) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    // Zeroed, so a failed query gives an empty name, which InitialFamily skips.
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    // The font must leave the DC before it is deleted, as GDI doesn't delete a selected one
    // properly.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return face;
}

} // namespace comdlg::font
