// Plain attributes of a DC: colours, modes, alignment, origins; and the display's capabilities.
#include "platform/gdi/dc_fields.h"

namespace {

using gdi::Exchange;
using gdi::Read;
using S = gdi::DcState;

} // namespace

// The bounds passed, 0 to 0xFFFFFFFE, leave out just CLR_INVALID, the failure result.
COLORREF SetBkColor(HDC hdc, COLORREF color) {
    return Exchange<COLORREF, COLORREF>(hdc, &S::bkColor, color, CLR_INVALID, 0, 0xFFFFFFFE);
}
COLORREF GetBkColor(HDC hdc) {
    return Read(hdc, &S::bkColor, CLR_INVALID);
}
// The modes start at 1, which leaves 0 free to mean failure; the raster operation, fill mode and
// stretch mode setters rely on the same gap.
int SetBkMode(HDC hdc, int mode) {
    return Exchange(hdc, &S::bkMode, mode, 0, TRANSPARENT, OPAQUE);
}
int GetBkMode(HDC hdc) {
    return Read(hdc, &S::bkMode, 0);
}
COLORREF SetTextColor(HDC hdc, COLORREF color) {
    return Exchange<COLORREF, COLORREF>(hdc, &S::textColor, color, CLR_INVALID, 0, 0xFFFFFFFE);
}
COLORREF GetTextColor(HDC hdc) {
    return Read(hdc, &S::textColor, CLR_INVALID);
}
// TA_MASK serves as a numeric upper bound here, not as a bit filter. The types are spelled out
// because GDI_ERROR need not have the field's type.
UINT SetTextAlign(HDC hdc, UINT align) {
    return Exchange<UINT, UINT>(hdc, &S::textAlign, align, GDI_ERROR, 0, TA_MASK);
}
UINT GetTextAlign(HDC hdc) {
    return Read<UINT>(hdc, &S::textAlign, GDI_ERROR);
}
int SetROP2(HDC hdc, int rop2) {
    return Exchange(hdc, &S::rop2, rop2, 0, R2_BLACK, R2_WHITE);
}
int GetROP2(HDC hdc) {
    return Read(hdc, &S::rop2, 0);
}
int SetPolyFillMode(HDC hdc, int mode) {
    return Exchange(hdc, &S::polyFillMode, mode, 0, ALTERNATE, WINDING);
}
int GetPolyFillMode(HDC hdc) {
    return Read(hdc, &S::polyFillMode, 0);
}
int SetStretchBltMode(HDC hdc, int mode) {
    return Exchange(hdc, &S::stretchMode, mode, 0, BLACKONWHITE, HALFTONE);
}
int GetStretchBltMode(HDC hdc) {
    return Read(hdc, &S::stretchMode, 0);
}
// Zero and negative spacing are valid, so failure is the lowest int, far outside the range of
// -32767 to 32767.
int SetTextCharacterExtra(HDC hdc, int extra) {
    return Exchange(hdc, &S::charExtra, extra, int(0x80000000), -32767, 32767);
}
int GetTextCharacterExtra(HDC hdc) {
    return Read(hdc, &S::charExtra, int(0x80000000));
}

// The point is stored as given, without ToDevice, because a brush origin counts in device units.
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
    return gdi::ReplacePoint(hdc, &S::brushOrg, POINT{x, y}, previous);
}

BOOL GetBrushOrgEx(HDC hdc, LPPOINT origin) {
    return gdi::ReadInto(hdc, origin, &S::brushOrg);
}

// The display: a notional 1920 x 1080 true-colour screen at 96 pixels per inch.
int GetDeviceCaps(HDC hdc, int index) {
    // The handle only has to exist. Its type and bitmap do not matter, so a memory DC holding a
    // monochrome bitmap also reports 32 bits per pixel.
    if (!gdi::FindDc(hdc))
        return 0;
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        // 1920 pixels / 96 per inch * 25.4 = 508; the height, 1080 / 96 * 25.4 = 285.75, is
        // rounded to 286. Keep these in step with the resolution.
        return 508; // millimetres
    case VERTSIZE:
        return 286;
    case HORZRES:
    case DESKTOPHORZRES:
        // GetClipBox uses the same 1920 x 1080 for a DC without a target, so change both together.
        return 1920;
    case VERTRES:
    case DESKTOPVERTRES:
        return 1080;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
        return -1; // more than 8 bits per pixel
    case NUMFONTS:
        return 0;
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        // The diagonal of a 36 by 36 pixel aspect: 36 * 1.414 is about 50.9.
        return 51;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case SIZEPALETTE:
    case NUMRESERVED:
        return 0;
    case COLORRES:
        return 24;
    case CLIPCAPS:
        return CP_RECTANGLE;
    case RASTERCAPS:
        // RC_PALETTE is absent, in agreement with a SIZEPALETTE of 0.
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT |
               RC_STRETCHBLT | RC_STRETCHDIB | RC_DEVBITS;
    case VREFRESH:
        return 60;
    case BLTALIGNMENT:
        return 0;
    case CURVECAPS:
        return 511;
    case LINECAPS:
        return 254;
    case POLYGONALCAPS:
        return 255;
    case TEXTCAPS:
        return 0x7807;
    default:
        // An unknown index gives the same 0 as an unknown DC.
        return 0;
    }
}
