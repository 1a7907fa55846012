// Realizing fonts at the logical resolution of 96 dpi. A negative LOGFONTW height is the em height in
// pixels and a positive one the cell height (ascent + descent); the cell comes from the face's
// Windows ascent and descent when it has them, as the platform measures TrueType faces, so that
// tmHeight - tmInternalLeading is the em height and a positive request gets exactly its cell.
#include "platform/gdi/font_impl.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <tuple>

namespace gdi {
namespace {

// Turns a LOGFONTW and a size into a shared RealizedFont. FontOfDc scales the DC's font by its
// mapping mode and calls For, which bounds the size, looks in the cache and, on a miss, opens a
// face, reads its tables and derives the cell, the em and then the metrics. The em must be stored
// before Measure, which sizes the face, and the face must be sized before a glyph is rendered.
// References handed out point into the cache, so clearing it ends them.
constexpr int kDefaultCell = 12;
// Larger requests (a 16-bit height read with the wrong sign is 65524) are drawn at this size, so a
// glyph never needs more than a few megabytes.
constexpr int kLargestCell = 2048;
// Realized fonts kept at most; a DC asking for yet another size first empties the cache, so zooming
// through many sizes cannot grow it without end.
constexpr size_t kCachedFonts = 64;

// The defaults serve a font for which no face opened: ascent and descent add up to the em, so a
// height of 12 gives ascent 10, descent 2 and em 12.
struct FaceTables {
    double upem = 2048, ascent = 1638, descent = 410; // the cell, in font units
    double lineGap = 0, xAverage = 0;
    double strikePos = 0, strikeSize = 0;
    int serifStyle = 0; // PANOSE serif style: 11 to 13 are sans-serif
};

FaceTables ReadTables(FT_Face face) {
    FaceTables t;
    t.upem = face->units_per_EM ? face->units_per_EM : 2048;
    t.ascent = face->ascender;
    t.descent = -face->descender;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    // FreeType marks a missing OS/2 table with version 0xFFFF; such a face keeps the ascender and
    // descender set above.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        t.ascent = os2->usWinAscent;
        t.descent = os2->usWinDescent;
        t.xAverage = os2->xAvgCharWidth;
        t.strikePos = os2->yStrikeoutPosition;
        t.strikeSize = os2->yStrikeoutSize;
        // The second PANOSE byte is a serif style only when the first is 2 (Latin text).
        t.serifStyle = os2->panose[0] == 2 ? os2->panose[1] : 0;
    }
    // Only the part of the line gap that the taller Windows cell has not used up remains: cell
    // 2400, hhea height 2200 and gap 300 leave 100; a gap of 100 leaves 0.
    if (hhea)
        t.lineGap =
            std::max(0.0, hhea->Line_Gap - ((t.ascent + t.descent) - (hhea->Ascender - hhea->Descender)));
    // CellFor divides by this sum, so it must be positive.
    if (t.ascent + t.descent <= 0) {
        t.ascent = t.upem * 0.8;
        t.descent = t.upem * 0.2;
    }
    if (t.strikeSize <= 0) {
        t.strikePos = t.upem * 0.25;
        t.strikeSize = t.upem / 20;
    }
    return t;
}

int Round(double v) {
    return int(std::lround(v));
}

BYTE PitchAndFamily(FT_Face face, const FaceTables& t) {
    bool fixed = FT_IS_FIXED_WIDTH(face);
    BYTE family = fixed ? FF_MODERN : t.serifStyle >= 2 && t.serifStyle <= 10 ? FF_ROMAN : FF_SWISS;
    // TMPF_FIXED_PITCH set means a variable-pitch font, as the platform defines it.
    return BYTE(family | TMPF_VECTOR | TMPF_TRUETYPE | (fixed ? 0 : TMPF_FIXED_PITCH));
}

// Walks the whole character map in ascending order. Index 0 marks its end, so `last` is updated
// only while the index is valid.
void CharRange(FT_Face face, TEXTMETRICW& tm) {
    FT_UInt index = 0;
    FT_ULong c = FT_Get_First_Char(face, &index), first = c, last = c;
    while (index != 0) {
        last = c;
        c = FT_Get_Next_Char(face, c, &index);
    }
    tm.tmFirstChar = WCHAR(first);
    tm.tmLastChar = WCHAR(last);
    tm.tmDefaultChar = WCHAR(first > 0x1F ? first : 0x1F);
    tm.tmBreakChar = L' ';
}

struct Cell {
    double em;
    int ascent, descent;
};

// With upem 2048, ascent 1854 and descent 434, height -16 gives em 16 and cell 14 + 3, while
// height 16 gives em 14.32 and cell 13 + 3. In the positive case the descent is the remainder, not
// rounded by itself, so the sum is exact.
Cell CellFor(int height, const FaceTables& t) {
    double cell = t.ascent + t.descent;
    if (height < 0) {
        double em = -height;
        return {em, Round(em * t.ascent / t.upem), Round(em * t.descent / t.upem)};
    }
    int ascent = Round(height * t.ascent / cell);
    return {height * t.upem / cell, ascent, height - ascent};
}

FontLines LinesFor(FT_Face face, const FaceTables& t, const Cell& c) {
    double scale = c.em / t.upem;
    int height = c.ascent + c.descent;
    FontLines l;
    l.underlineHeight = std::max(1, Round(face->underline_thickness * scale));
    // FreeType gives the underline's centre, negative below the baseline; hence the sign change
    // and the half thickness taken off.
    l.underlineTop = c.ascent + std::max(1, Round(-face->underline_position * scale)) - l.underlineHeight / 2;
    // Keeps the line inside the descent. The inner max keeps the upper bound from falling below
    // the lower one, which std::clamp requires, when the line is thicker than the descent.
    l.underlineTop = std::clamp(l.underlineTop, c.ascent, std::max(c.ascent, height - l.underlineHeight));
    l.strikeHeight = std::max(1, Round(t.strikeSize * scale));
    l.strikeTop = std::clamp(c.ascent - Round(t.strikePos * scale), 0, std::max(0, c.ascent - 1));
    return l;
}

int Weight(const LOGFONTW& log) {
    return log.lfWeight > 0 ? std::min<int>(log.lfWeight, 1000) : FW_NORMAL;
}

fonts::FaceRequest RequestOf(const LOGFONTW& log) {
    fonts::FaceRequest r;
    // A name that fills the whole array has no terminator, so the length is bounded.
    r.family.assign(log.lfFaceName, wcsnlen(log.lfFaceName, LF_FACESIZE));
    r.weight = Weight(log);
    r.italic = log.lfItalic != 0;
    r.pitchAndFamily = log.lfPitchAndFamily;
    return r;
}

using Key = std::tuple<std::wstring, int, int, int, bool, bool, bool, bool, unsigned>;

// Everything in the LOGFONTW that shapes the face, glyphs or metrics must be in the key, or
// different fonts would share an entry. Underline and strikeout count because the metrics record
// them.
Key KeyOf(const LOGFONTW& log, int height, int width) {
    std::wstring face = RequestOf(log).family;
    for (wchar_t& ch : face)
        ch = wchar_t(std::towlower(wint_t(ch)));
    return Key{face,
               height,
               width,
               Weight(log),
               log.lfItalic != 0,
               log.lfUnderline != 0,
               log.lfStrikeOut != 0,
               log.lfQuality == NONANTIALIASED_QUALITY,
               log.lfPitchAndFamily};
}

std::map<Key, std::unique_ptr<RealizedFont>>& Cache() {
    fonts::Library(); // FreeType outlives the faces the cache holds
    static std::map<Key, std::unique_ptr<RealizedFont>> cache;
    return cache;
}

// Uses extent sizes without their signs, so a flipped axis cannot turn an em height into a cell
// height. A non-zero length never becomes 0, which would ask for the default: -12 at 1/100 gives
// -1.
int ScaleLength(int length, long extentDevice, long extentLogical) {
    if (length == 0 || extentLogical == 0)
        return length;
    double v = double(length) * std::labs(extentDevice) / std::labs(extentLogical);
    int r = Round(v);
    return r != 0 ? r : (length < 0 ? -1 : 1);
}

void Measure(RealizedFont::Impl& font, const LOGFONTW& log, const FaceTables& t, const Cell& c) {
    FT_Face face = font.face;
    TEXTMETRICW& tm = font.metrics;
    tm.tmAscent = c.ascent;
    tm.tmDescent = c.descent;
    tm.tmHeight = c.ascent + c.descent;
    tm.tmInternalLeading = tm.tmHeight - Round(c.em);
    tm.tmWeight = Weight(log);
    tm.tmItalic = log.lfItalic ? 255 : 0;
    tm.tmUnderlined = log.lfUnderline ? 255 : 0;
    tm.tmStruckOut = log.lfStrikeOut ? 255 : 0;
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    // Without a usable face, only the fields above are filled and the lines keep their defaults.
    if (!face || !SizeFace(face, font.emWidth, font.emHeight))
        return;
    // Horizontal measures follow the possibly stretched em width, in 1/64 pixel; vertical ones use
    // c.em.
    double xScale = double(font.emWidth) / 64.0 / t.upem;
    tm.tmExternalLeading = Round(t.lineGap * c.em / t.upem);
    tm.tmMaxCharWidth = Round((face->bbox.xMax - face->bbox.xMin) * xScale);
    tm.tmAveCharWidth = Round(t.xAverage * xScale); // replaced by the width of 'x' when there is one
    tm.tmPitchAndFamily = PitchAndFamily(face, t);
    if (face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL)
        tm.tmCharSet = SYMBOL_CHARSET;
    CharRange(face, tm);
    font.lines = LinesFor(face, t, c);
}

} // namespace

void ReadFaceStyle(FT_Face face, fonts::MatchedFace& m) {
    m.italic = face->style_flags & FT_STYLE_FLAG_ITALIC;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWeightClass >= 1 && os2->usWeightClass <= 1000)
        m.weight = os2->usWeightClass;
    else
        m.weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;
}

bool SizeFace(FT_Face face, FT_F26Dot6 emWidth, FT_F26Dot6 emHeight) {
    // With both resolutions 0, FreeType takes the sizes as 1/64 pixels.
    FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_NOMINAL, emWidth, emHeight, 0, 0};
    return FT_Request_Size(face, &request) == 0;
}

RealizedFont::RealizedFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RealizedFont::~RealizedFont() = default;

// A non-zero width asks for that average character width: the em is stretched or narrowed by the
// ratio to the natural font's average width.
long RealizedFont::EmWidth(const LOGFONTW& log, int height, int width, long emHeight) {
    if (width <= 0)
        return emHeight;
    // This nested call ends at once because its width is 0, and it leaves the natural font in the
    // cache too. With em 1024, natural width 8 and wanted width 10, the result is 1280.
    int natural = For(log, height, 0).Metrics().tmAveCharWidth;
    return natural > 0 ? std::max(64L, emHeight * width / natural) : emHeight;
}

RealizedFont& RealizedFont::For(const LOGFONTW& log, int height, int width) {
    if (height == 0)
        height = kDefaultCell;
    // Bounding comes before the key is built, so all oversized requests share one entry; the sign,
    // and so its meaning, survives.
    height = std::clamp(height, -kLargestCell, kLargestCell);
    width = std::clamp(width, 0, kLargestCell);
    Key key = KeyOf(log, height, width);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end())
        return *it->second;

    auto impl = std::make_unique<Impl>();
    impl->request = RequestOf(log);
    impl->mono = log.lfQuality == NONANTIALIASED_QUALITY;
    if (auto m = fonts::MatchFace(impl->request))
        impl->matched = *m;
    impl->face = fonts::OpenFace(impl->matched);
    // Must precede the two tests below, which compare the request with the face's real style:
    // weight 700 on a 400 face is emboldened, 500 is not.
    if (impl->face)
        ReadFaceStyle(impl->face, impl->matched);
    impl->emboldened = impl->request.weight >= FW_SEMIBOLD && impl->matched.weight < FW_SEMIBOLD;
    impl->slanted = impl->request.italic && !impl->matched.italic;
    FaceTables tables = impl->face ? ReadTables(impl->face) : FaceTables{};
    Cell cell = CellFor(height, tables);
    impl->emHeight = std::max<FT_F26Dot6>(64, FT_F26Dot6(std::lround(cell.em * 64)));
    impl->emWidth = EmWidth(log, height, width, impl->emHeight);
    Measure(*impl, log, tables, cell);

    std::unique_ptr<RealizedFont> font(new RealizedFont(std::move(impl)));
    // The rendered advance includes stretching and emboldening. EmWidth later reads this average
    // from the natural font.
    if (font->impl_->face && FT_Get_Char_Index(font->impl_->face, U'x') != 0)
        font->impl_->metrics.tmAveCharWidth = font->GlyphOf(U'x').advance;
    return *cache.emplace(key, std::move(font)).first->second;
}

const TEXTMETRICW& RealizedFont::Metrics() const {
    return impl_->metrics;
}
const FontLines& RealizedFont::Lines() const {
    return impl_->lines;
}
const std::wstring& RealizedFont::FaceName() const {
    return impl_->matched.family;
}

// A stretched font can add two entries after one trim, so the count may pass the limit by one.
void TrimFontCache() {
    if (Cache().size() >= kCachedFonts)
        Cache().clear();
}

size_t RealizedFontCount() {
    return Cache().size();
}

RealizedFont& FontOfDc(Dc& dc) {
    // Trimming comes before the lookup, so it cannot destroy the font about to be returned.
    TrimFontCache();
    FontObject* f = FindFont(dc.state.font);
    if (!f)
        f = FindFont(DefaultFont());
    const LOGFONTW& log = f->log;
    const DcState& s = dc.state;
    if (s.mapMode == MM_TEXT)
        return RealizedFont::For(log, log.lfHeight, log.lfWidth);
    return RealizedFont::For(log, ScaleLength(log.lfHeight, s.viewportExt.cy, s.windowExt.cy),
                             ScaleLength(log.lfWidth, s.viewportExt.cx, s.windowExt.cx));
}

} // namespace gdi
