// Palettes. The display is true colour, so a palette only gives colours to indices (PALETTEINDEX,
// DIB_PAL_COLORS); realising one changes nothing on the screen.
#include "platform/gdi/dc.h"

#include <climits>

// Keeps each palette as a list of colour entries behind an HPALETTE. Creation copies the caller's
// entries into a PaletteObject, selection swaps the handle in the DC state and adjusts both
// reference counts, and the read, write and search calls work straight on the object's entries.
// GetNearestColor goes through the DC's target pixel instead.
HPALETTE CreatePalette(const LOGPALETTE* log) {
    if (!log || log->palVersion != 0x300 || log->palNumEntries == 0)
        return nullptr;
    auto p = std::make_unique<gdi::PaletteObject>();
    p->entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
    return reinterpret_cast<HPALETTE>(gdi::AddObject(std::move(p)));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc || !gdi::FindPalette(palette))
        return nullptr;
    HPALETTE previous = dc->state.palette;
    // Retain comes before Release so that selecting the palette that is already selected can't
    // drop its last reference in between.
    gdi::Retain(palette);
    gdi::Release(previous);
    dc->state.palette = palette;
    return previous;
}

UINT RealizePalette(HDC hdc) {
    return gdi::FindDc(hdc) ? 0 : GDI_ERROR;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries) {
    gdi::PaletteObject* p = gdi::FindPalette(palette);
    if (!p)
        return 0;
    // Without a buffer this is a size query: start and count are ignored and the full entry count
    // comes back.
    if (!entries)
        return UINT(p->entries.size());
    UINT n = 0;
    for (; n < count && start + n < p->entries.size(); ++n)
        entries[n] = p->entries[start + n];
    return n;
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
    gdi::PaletteObject* p = gdi::FindPalette(palette);
    // Stock palettes are read-only: a write to one changes nothing and returns 0.
    if (!p || !entries || p->stock)
        return 0;
    UINT n = 0;
    for (; n < count && start + n < p->entries.size(); ++n)
        p->entries[start + n] = entries[n];
    return n;
}

// The entry with the least squared distance; the first one wins a tie.
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
    gdi::PaletteObject* p = gdi::FindPalette(palette);
    if (!p || p->entries.empty())
        return CLR_INVALID;
    UINT best = 0;
    long long bestDistance = LLONG_MAX;
    for (size_t i = 0; i < p->entries.size(); ++i) {
        const PALETTEENTRY& e = p->entries[i];
        long long dr = e.peRed - GetRValue(color), dg = e.peGreen - GetGValue(color),
                  db = e.peBlue - GetBValue(color);
        // With 8-bit channels the distance is at most 3 * 255 * 255 = 195075, so the first entry
        // always beats the LLONG_MAX start value.
        long long d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = UINT(i);
        }
    }
    return best;
}

COLORREF GetNearestColor(HDC hdc, COLORREF color) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc)
        return CLR_INVALID;
    return gdi::ColorrefFromPixel(gdi::TargetPixel(*dc, color));
}
