// Fontconfig decides which file serves a request: its own aliases map the classic face names
// ("MS Sans Serif", "Arial", "Courier New" ...) to the faces installed here, and a face name it does
// not know falls back to its default face. Without a face name, the request's pitch and family byte
// names the generic family.
#include "platform/gdi/font_engine.h"

#include "platform/gdi/gdi_defs.h"
#include "platform/kernel/text/textcodec.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <tuple>

namespace gdi::fonts {
namespace {

struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    ~FreeTypeLibrary() {
        if (library)
            FT_Done_FreeType(library);
    }
};

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const char* GenericFamily(unsigned pitchAndFamily) {
    unsigned family = pitchAndFamily & 0xF0;
    if (family == FF_MODERN || (pitchAndFamily & 0x3) == FIXED_PITCH)
        return "monospace";
    if (family == FF_ROMAN)
        return "serif";
    return "sans-serif";
}

// Only the pitch bits demand a fixed pitch; FF_MODERN alone is a family hint that a named face
// overrides (a sans-serif name with 0x36 stays sans-serif).
bool WantsFixedPitch(unsigned pitchAndFamily) {
    return (pitchAndFamily & 0x3) == FIXED_PITCH;
}

// A named face is left to fontconfig's aliases alone: a generic family added after it would outrank
// the aliases' own defaults ("Times New Roman" is a serif face whatever the byte says). Only a
// fixed-pitch request that got a proportional face asks again with "monospace" after the name.
Pattern RequestPattern(const FaceRequest& request, bool monospace) {
    Pattern p(FcPatternCreate());
    std::string name =
        request.family.empty() ? GenericFamily(request.pitchAndFamily) : kernel::ToUtf8(request.family);
    FcPatternAddString(p.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    if (monospace)
        FcPatternAddString(p.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
    FcPatternAddInteger(p.get(), FC_WEIGHT, FcWeightFromOpenType(request.weight));
    FcPatternAddInteger(p.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddInteger(p.get(), FC_WIDTH, FC_WIDTH_NORMAL);
    FcPatternAddBool(p.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, p.get(), FcMatchPattern);
    FcDefaultSubstitute(p.get());
    return p;
}

bool Covers(FcPattern* font, char32_t c) {
    FcCharSet* set = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &set) == FcResultMatch && FcCharSetHasChar(set, c);
}

MatchedFace Describe(FcPattern* font) {
    MatchedFace m;
    FcChar8* text = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &text) == FcResultMatch)
        m.file = reinterpret_cast<const char*>(text);
    // The last family name is the most specific ("DejaVu Sans Condensed" rather than "DejaVu Sans"),
    // the one font enumeration names the family by.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &text) == FcResultMatch; ++i)
        m.family = kernel::FromUtf8(reinterpret_cast<const char*>(text));
    FcPatternGetInteger(font, FC_INDEX, 0, &m.index);
    ReadStyle(font, &m.weight, &m.italic);
    return m;
}

Pattern Match(const FaceRequest& request, bool monospace) {
    Pattern pattern = RequestPattern(request, monospace);
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(nullptr, pattern.get(), &result));
}

bool IsMonospaced(FcPattern* font) {
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    return spacing >= FC_MONO;
}

struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

// Every face of the system in fontconfig's order of preference for the request, untrimmed, so that
// a face listed early wins for each character it has.
FontSet SortedFaces(const FaceRequest& request) {
    Pattern pattern = RequestPattern(request, false);
    FcResult result = FcResultNoMatch;
    return FontSet(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
}

const FcFontSet* FallbackList(const FaceRequest& request) {
    using Key = std::tuple<std::wstring, int, bool, unsigned>;
    static std::map<Key, FontSet> lists;
    Key key{request.family, request.weight, request.italic, request.pitchAndFamily};
    auto it = lists.find(key);
    if (it == lists.end())
        it = lists.emplace(key, SortedFaces(request)).first;
    return it->second.get();
}

} // namespace

void ReadStyle(FcPattern* pattern, int* weight, bool* italic) {
    int fcWeight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(pattern, FC_WEIGHT, 0, &fcWeight);
    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
    *weight = FcWeightToOpenType(fcWeight);
    *italic = slant != FC_SLANT_ROMAN;
}

FT_Library Library() {
    static FreeTypeLibrary library;
    return library.library;
}

std::optional<MatchedFace> MatchFace(const FaceRequest& request) {
    if (!FcInit())
        return std::nullopt;
    Pattern font = Match(request, false);
    if (font && !request.family.empty() && WantsFixedPitch(request.pitchAndFamily) &&
        !IsMonospaced(font.get()))
        font = Match(request, true);
    if (!font)
        return std::nullopt;
    MatchedFace m = Describe(font.get());
    if (m.file.empty())
        return std::nullopt;
    return m;
}

std::optional<MatchedFace> FallbackFace(const FaceRequest& request, char32_t c) {
    if (!FcInit())
        return std::nullopt;
    const FcFontSet* list = FallbackList(request);
    for (int i = 0; list && i < list->nfont; ++i) {
        if (!Covers(list->fonts[i], c))
            continue;
        MatchedFace m = Describe(list->fonts[i]);
        if (!m.file.empty())
            return m;
    }
    return std::nullopt;
}

FT_Face OpenFace(const MatchedFace& face) {
    FT_Library library = Library();
    FT_Face f = nullptr;
    if (!library || FT_New_Face(library, face.file.c_str(), face.index, &f) != 0)
        return nullptr;
    if (FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0 && f->num_charmaps > 0)
        FT_Set_Charmap(f, f->charmaps[0]);
    return f;
}

} // namespace gdi::fonts
