// Dialog units. A horizontal unit is a quarter of the font's average character width and a vertical
// unit an eighth of its height; the average width comes from the extent of the 52 Latin letters,
// rounded to the nearest pixel, as the platform computes it.
#include "platform/gdi/gdi.h"
#include "platform/user/dialog/dialog_state.h"
#include "platform/user/user.h"

#include <cstdint>

namespace {

// Measures a font to get a dialog's base units and uses them to turn dialog units into pixels.
// CreateTemplateFont supplies the font and tells whether the dialog must delete it; FontBaseUnits
// measures a font, and the two mapping functions scale by the resulting pair. Scale multiplies in
// 64 bits and rounds halves away from zero: 7 * 6 / 4 is 10.5 and gives 11, and -7 gives -11.
int Scale(int value, int numerator, int denominator) {
    int64_t product = int64_t(value) * numerator;
    int64_t half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

} // namespace

namespace user {

SIZE FontBaseUnits(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
    SIZE extent{0, 0};
    GetTextExtentPoint32W(dc, kLetters, 52, &extent);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // The font must be out of the DC before the DC is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    // Dividing by 26 gives twice the average width, and adding 1 before halving rounds it: an
    // extent of 338 gives 13, then 7.
    SIZE units{(extent.cx / 26 + 1) / 2, tm.tmHeight};
    if (units.cx <= 0)
        units.cx = 1;
    if (units.cy <= 0)
        units.cy = 1;
    return units;
}

} // namespace user

namespace user::dialog {

HFONT CreateTemplateFont(const DialogTemplate& t, bool* owned) {
    *owned = false;
    if (!(t.style & DS_SETFONT) || !t.fontFace)
        return reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    LOGFONTW lf{};
    // A negative height asks for character height without internal leading. At 96 dots per inch, 8
    // points give 10.67, so lfHeight is -11.
    lf.lfHeight = -Scale(t.pointSize, 96, 72);
    lf.lfWeight = t.fontWeight ? t.fontWeight : FW_NORMAL;
    lf.lfItalic = t.italic ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    size_t n = 0;
    // A long face name is cut to leave room for the terminator.
    for (; t.fontFace[n] && n + 1 < std::size(lf.lfFaceName); ++n)
        lf.lfFaceName[n] = t.fontFace[n];
    lf.lfFaceName[n] = 0;
    HFONT font = CreateFontIndirectW(&lf);
    *owned = font != nullptr;
    return font ? font : reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

RECT DialogUnitsToPixels(SIZE base, short x, short y, short cx, short cy) {
    int left = Scale(x, base.cx, 4), top = Scale(y, base.cy, 8);
    // The size is scaled apart from the position, so equal controls stay equal in pixels wherever
    // they stand. With base width 6, x 1 and cx 1 give left 2 and right 4.
    return RECT{left, top, left + Scale(cx, base.cx, 4), top + Scale(cy, base.cy, 8)};
}

} // namespace user::dialog

LONG GetDialogBaseUnits() {
    static const SIZE units = user::FontBaseUnits(nullptr);
    return MAKELONG(units.cx, units.cy);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    user::dialog::DialogState* state = user::dialog::StateOf(dialog);
    if (!state || !rect) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Here each edge is scaled by itself: with base width 6, edges 1 and 2 become 2 and 3.
    SIZE b = state->baseUnits;
    *rect = RECT{Scale(rect->left, b.cx, 4), Scale(rect->top, b.cy, 8), Scale(rect->right, b.cx, 4),
                 Scale(rect->bottom, b.cy, 8)};
    return TRUE;
}
