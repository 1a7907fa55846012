// Enumerating the system's font families through fontconfig. A family is named by the last of the
// names fontconfig lists for a face (the most specific one, such as "DejaVu Sans Condensed"), so a
// family holds at most its regular, bold, italic and bold italic faces, as on the platform. Without
// a face name each family is reported once, by its most regular face; with one, each face of that
// family is reported, the most regular first.
#include "platform/gdi/font_engine.h"
#include "platform/gdi/font_realize.h"
#include "platform/kernel/text/textcodec.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <map>

namespace gdi {
namespace {

constexpr DWORD kNtmItalic = 0x01, kNtmBold = 0x20, kNtmRegular = 0x40;
constexpr int kReportedEm = 12; // the size faces are reported at

struct ListedFace {
    std::wstring family, fullName, style;
    int weight = FW_NORMAL;
    bool italic = false;
    int Distance() const { return std::abs(weight - FW_NORMAL) + (italic ? 1000 : 0); }
};

std::wstring String(FcPattern* p, const char* object, int index) {
    FcChar8* text = nullptr;
    if (FcPatternGetString(p, object, index, &text) != FcResultMatch)
        return {};
    return kernel::FromUtf8(reinterpret_cast<const char*>(text));
}

ListedFace Describe(FcPattern* p) {
    ListedFace f;
    for (int i = 0;; ++i) {
        std::wstring name = String(p, FC_FAMILY, i);
        if (name.empty())
            break;
        f.family = name;
    }
    f.style = String(p, FC_STYLE, 0);
    f.fullName = String(p, FC_FULLNAME, 0);
    gdi::fonts::ReadStyle(p, &f.weight, &f.italic);
    return f;
}

std::wstring Lower(std::wstring s) {
    for (wchar_t& c : s)
        c = wchar_t(std::towlower(wint_t(c)));
    return s;
}

// Every scalable face, grouped by family (case-insensitively), the most regular face first.
std::map<std::wstring, std::vector<ListedFace>> ListFamilies() {
    std::map<std::wstring, std::vector<ListedFace>> families;
    if (!FcInit())
        return families;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
        ListedFace f = Describe(set->fonts[i]);
        if (!f.family.empty())
            families[Lower(f.family)].push_back(f);
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    for (auto& [name, faces] : families)
        std::stable_sort(faces.begin(), faces.end(), [](const ListedFace& a, const ListedFace& b) {
            return a.Distance() < b.Distance();
        });
    return families;
}

void CopyName(WCHAR* out, size_t size, const std::wstring& name) {
    size_t n = std::min(name.size(), size - 1);
    std::copy_n(name.data(), n, out);
    out[n] = L'\0';
}

ENUMLOGFONTEXW LogFontOf(const ListedFace& f, const TEXTMETRICW& tm) {
    ENUMLOGFONTEXW e{};
    LOGFONTW& lf = e.elfLogFont;
    lf.lfHeight = tm.tmHeight;
    lf.lfWidth = tm.tmAveCharWidth;
    lf.lfWeight = f.weight;
    lf.lfItalic = f.italic ? 255 : 0;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    lf.lfPitchAndFamily = BYTE((tm.tmPitchAndFamily & 0xF0) |
                               ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH));
    CopyName(lf.lfFaceName, LF_FACESIZE, f.family);
    CopyName(e.elfFullName, LF_FULLFACESIZE, f.fullName.empty() ? f.family : f.fullName);
    CopyName(e.elfStyle, LF_FACESIZE, f.style);
    CopyName(e.elfScript, LF_FACESIZE, L"Western");
    return e;
}

NEWTEXTMETRICEXW TextMetricOf(const ListedFace& f, const TEXTMETRICW& tm) {
    NEWTEXTMETRICEXW n{};
    NEWTEXTMETRICW& m = n.ntmTm;
    static_cast<TEXTMETRICW&>(m) = tm;
    m.tmWeight = f.weight;
    m.tmItalic = f.italic ? 255 : 0;
    m.ntmFlags = (f.italic ? kNtmItalic : 0) | (f.weight >= FW_BOLD ? kNtmBold : 0);
    if (!m.ntmFlags)
        m.ntmFlags = kNtmRegular;
    m.ntmSizeEM = UINT(tm.tmHeight - tm.tmInternalLeading);
    m.ntmCellHeight = UINT(tm.tmHeight);
    m.ntmAvgWidth = UINT(tm.tmAveCharWidth);
    n.ntmFontSig.fsCsb[0] = 1; // Latin 1
    return n;
}

int Report(const ListedFace& f, FONTENUMPROCW proc, LPARAM data) {
    LOGFONTW request{};
    request.lfHeight = -kReportedEm;
    request.lfWeight = f.weight;
    request.lfItalic = f.italic;
    CopyName(request.lfFaceName, LF_FACESIZE, f.family);
    const TEXTMETRICW& tm = RealizedFont::For(request, request.lfHeight, 0).Metrics();
    ENUMLOGFONTEXW logFont = LogFontOf(f, tm);
    NEWTEXTMETRICEXW metrics = TextMetricOf(f, tm);
    return proc(&logFont.elfLogFont, reinterpret_cast<const TEXTMETRICW*>(&metrics), TRUETYPE_FONTTYPE, data);
}

// Calls `proc` for each family, or for each face of `family`; stops when it returns 0.
int Enumerate(const wchar_t* family, FONTENUMPROCW proc, LPARAM data) {
    int result = 1;
    TrimFontCache();
    auto families = ListFamilies();
    if (!family || !*family) {
        for (auto& [name, faces] : families)
            if ((result = Report(faces.front(), proc, data)) == 0)
                break;
        return result;
    }
    auto it = families.find(Lower(family));
    if (it == families.end())
        return result;
    for (const ListedFace& f : it->second)
        if ((result = Report(f, proc, data)) == 0)
            break;
    return result;
}

} // namespace
} // namespace gdi

int EnumFontFamiliesW(HDC hdc, LPCWSTR family, FONTENUMPROCW proc, LPARAM data) {
    if (!gdi::FindDc(hdc) || !proc)
        return 0;
    return gdi::Enumerate(family, proc, data);
}

// Every face here is reported with the Western character set; a request for any other set but
// DEFAULT_CHARSET finds nothing.
int EnumFontFamiliesExW(HDC hdc, LPLOGFONTW font, FONTENUMPROCW proc, LPARAM data, DWORD) {
    if (!gdi::FindDc(hdc) || !proc || !font)
        return 0;
    if (font->lfCharSet != DEFAULT_CHARSET && font->lfCharSet != ANSI_CHARSET)
        return 1;
    WCHAR face[LF_FACESIZE];
    gdi::CopyName(face, LF_FACESIZE, std::wstring(font->lfFaceName, wcsnlen(font->lfFaceName, LF_FACESIZE)));
    return gdi::Enumerate(face, proc, data);
}
