// Rendering glyphs. Every glyph is rendered once, by FreeType with the face's own hinting, and kept:
// grey coverage for ordinary fonts, 0 or 255 for NONANTIALIASED_QUALITY. A character the face lacks
// comes, character by character, from the first face of fontconfig's fallback list that has it (a
// CJK face for Chinese, Japanese or Korean text in a Latin font), in the style the font asks for; a
// character no face has is the face's default glyph. A byte of a file name that is not UTF-8 (an
// escaped byte) shows as the replacement character.
#include "platform/gdi/font_impl.h"

#include "platform/kernel/text/textcodec.h"

#include FT_SYNTHESIS_H

namespace gdi {
namespace {

struct GlyphSource {
    FT_Face face;
    FT_UInt index;
    bool emboldened, slanted;
};

const RealizedFont::Impl::Fallback& FallbackFor(RealizedFont::Impl& font, fonts::MatchedFace match) {
    std::string key = match.file + "#" + std::to_string(match.index);
    auto it = font.fallbacks.find(key);
    if (it != font.fallbacks.end())
        return it->second;
    RealizedFont::Impl::Fallback fallback;
    fallback.face = fonts::OpenFace(match);
    if (fallback.face && !SizeFace(fallback.face, font.emWidth, font.emHeight)) {
        FT_Done_Face(fallback.face);
        fallback.face = nullptr;
    }
    if (fallback.face) {
        ReadFaceStyle(fallback.face, match);
        fallback.emboldened = font.request.weight >= FW_SEMIBOLD && match.weight < FW_SEMIBOLD;
        fallback.slanted = font.request.italic && !match.italic;
    }
    return font.fallbacks.emplace(key, fallback).first->second;
}

GlyphSource SourceOf(RealizedFont::Impl& font, char32_t c) {
    if (!font.face)
        return {nullptr, 0, false, false};
    if (FT_UInt index = FT_Get_Char_Index(font.face, c))
        return {font.face, index, font.emboldened, font.slanted};
    std::optional<fonts::MatchedFace> match = fonts::FallbackFace(font.request, c);
    if (match && (match->file != font.matched.file || match->index != font.matched.index)) {
        const RealizedFont::Impl::Fallback& fallback = FallbackFor(font, *match);
        if (fallback.face)
            if (FT_UInt index = FT_Get_Char_Index(fallback.face, c))
                return {fallback.face, index, fallback.emboldened, fallback.slanted};
    }
    return {font.face, 0, font.emboldened, font.slanted};
}

void CopyCoverage(const FT_Bitmap& bitmap, Glyph& g) {
    g.width = int(bitmap.width);
    g.rows = int(bitmap.rows);
    g.coverage.assign(size_t(g.width) * size_t(g.rows), 0);
    for (int y = 0; y < g.rows; ++y) {
        const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
        uint8_t* out = g.coverage.data() + size_t(y) * size_t(g.width);
        for (int x = 0; x < g.width; ++x) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else
                out[x] = row[x];
        }
    }
}

Glyph Render(RealizedFont::Impl& font, GlyphSource source) {
    Glyph g;
    if (!source.face)
        return g; // no face at all: nothing to draw, nothing to advance
    FT_Int32 flags = font.mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
    if (FT_Load_Glyph(source.face, source.index, flags | FT_LOAD_NO_BITMAP) != 0)
        return g;
    FT_GlyphSlot slot = source.face->glyph;
    if (source.emboldened)
        FT_GlyphSlot_Embolden(slot);
    if (source.slanted && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_GlyphSlot_Oblique(slot);
    g.advance = int((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, font.mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        return g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    CopyCoverage(slot->bitmap, g);
    return g;
}

} // namespace

const Glyph& RealizedFont::GlyphOf(char32_t c) {
    auto it = impl_->glyphs.find(c);
    if (it != impl_->glyphs.end())
        return it->second;
    Glyph g = Render(*impl_, SourceOf(*impl_, c <= 0xFFFF ? char32_t(kernel::DisplayChar(wchar_t(c))) : c));
    return impl_->glyphs.emplace(c, std::move(g)).first->second;
}

RealizedFont::Impl::~Impl() {
    for (auto& [key, fallback] : fallbacks)
        if (fallback.face)
            FT_Done_Face(fallback.face);
    if (face)
        FT_Done_Face(face);
}

} // namespace gdi
