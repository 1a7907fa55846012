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
    // A face that draws the characters the font's own face lacks, with the style it must make up.
    struct Fallback {
        FT_Face face = nullptr;
        bool emboldened = false, slanted = false;
    };
    std::map<std::string, Fallback> fallbacks; // by file and index
    ~Impl();
};

// Sets a face to the font's size; false when the face refuses it.
bool SizeFace(FT_Face face, FT_F26Dot6 emWidth, FT_F26Dot6 emHeight);
// The face's own weight and slant, read from the file into `m`: fontconfig reports a synthesized
// style for a face that lacks the one asked for, and the synthesis is done here.
void ReadFaceStyle(FT_Face face, fonts::MatchedFace& m);

} // namespace gdi
