// The FreeType side of a realized font, shared by the files that size faces and render glyphs.
#pragma once

#include "platform/gdi/font_engine.h"
#include "platform/gdi/font_realize.h"

#include <map>
#include <unordered_map>

namespace gdi {

struct RealizedFont::Impl {
    fonts::FaceRequest request;
    fonts::MatchedFace matched;
    FT_Face face = nullptr;
    FT_F26Dot6 emWidth = 0, emHeight = 0; // the size every face of this font is set to
    bool mono = false;                    // NONANTIALIASED_QUALITY: one bit per pixel
    bool emboldened = false, slanted = false;
    TEXTMETRICW metrics{};
    FontLines lines;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::map<std::string, FT_Face> fallbacks; // by file and index
    ~Impl();
};

// Sets a face to the font's size; false when the face refuses it.
bool SizeFace(FT_Face face, FT_F26Dot6 emWidth, FT_F26Dot6 emHeight);

} // namespace gdi
