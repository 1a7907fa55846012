// A font realized at one device size: the face fontconfig chose, its metrics in device pixels and a
// cache of rendered glyphs. Realized fonts are shared by every font object that asks for the same
// face, size and style, and live until the process exits.
#pragma once

#include "platform/gdi/dc.h"

#include <memory>
#include <string>
#include <vector>

namespace gdi {

// A rendered glyph: coverage rows (0..255) placed relative to the pen on the baseline.
struct Glyph {
    int left = 0, top = 0; // offset of the first column, and rows above the baseline
    int width = 0, rows = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
};

// Horizontal lines a font draws, as rows below the top of the character cell.
struct FontLines {
    int underlineTop = 0, underlineHeight = 1;
    int strikeTop = 0, strikeHeight = 1;
};

class RealizedFont {
public:
    // `height` follows the LOGFONTW rule in device pixels (negative: em height, positive: cell
    // height, 0: the default size); `width` is the average character width wanted, 0 for natural.
    static RealizedFont& For(const LOGFONTW& log, int height, int width);
    ~RealizedFont();
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    const TEXTMETRICW& Metrics() const;
    const FontLines& Lines() const;
    // The family of the face actually used.
    const std::wstring& FaceName() const;
    // The glyph of `c`, drawn from a fallback face when this one lacks it, or the face's default
    // glyph when no face of the system has it.
    const Glyph& GlyphOf(char32_t c);
    int Advance(char32_t c) { return GlyphOf(c).advance; }

    struct Impl;

private:
    explicit RealizedFont(std::unique_ptr<Impl> impl);
    static long EmWidth(const LOGFONTW& log, int height, int width, long emHeight);
    std::unique_ptr<Impl> impl_;
};

// The realized font a DC draws with: its selected font at the size its mapping mode gives. The
// reference stays valid until the next call of FontOfDc or TrimFontCache.
RealizedFont& FontOfDc(Dc& dc);
// Empties the cache of realized fonts when it is full; only callers holding no realized font call it.
void TrimFontCache();
size_t RealizedFontCount();

} // namespace gdi
