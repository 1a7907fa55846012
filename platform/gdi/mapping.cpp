// Mapping modes. A logical point maps to the device as
//     device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg
// with each product divided and rounded half away from zero, as a 64-bit multiply-divide does.
// MM_ISOTROPIC shrinks the larger of the two scales to the smaller one whenever an extent is set, so
// a window extent larger than the viewport gives a scale below 1 on both axes.
#include "platform/gdi/dc_fields.h"
#include "platform/kernel/saturate.h"

#include <algorithm>
#include <cstdlib>

namespace gdi {
namespace {

// The product is 128 bits wide: a far coordinate times an extent can pass 64 bits.
long long MulDivRound64(long long a, long long b, long long c) {
    // A zero divisor gives 0 instead of trapping, so a mapping over a zero extent collapses onto
    // the origin that the caller adds afterwards.
    if (c == 0)
        return 0;
    __int128 n = __int128(a) * b, d = c;
    // Signs are taken out first because C++ division truncates towards zero: adding half the
    // divisor rounds half away from zero only on non-negative values. For -5 * 1 / 2 the code
    // computes (5 + 1) / 2 = 3 and returns -3.
    bool negative = (n < 0) != (d < 0);
    n = n < 0 ? -n : n;
    d = d < 0 ? -d : d;
    __int128 q = (n + d / 2) / d;
    return (long long)(negative ? -q : q);
}

int MulDivRound(long long a, long long b, long long c) {
    return SaturateInt(MulDivRound64(a, b, c));
}

// Zero counts as positive, but MakeIsotropic has already returned for zero extents when it asks.
int Sign(int v) {
    return v < 0 ? -1 : 1;
}

bool IsScalable(int mode) {
    return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC;
}

// Logical units per inch of the fixed modes; the display has 96 pixels per inch and y grows upwards.
int UnitsPerInch(int mode) {
    switch (mode) {
    case MM_LOMETRIC:
        return 254;
    case MM_HIMETRIC:
        return 2540;
    case MM_LOENGLISH:
        return 100;
    case MM_HIENGLISH:
        return 1000;
    case MM_TWIPS:
        return 1440;
    default:
        // Zero means the mode has no fixed scale; SetMapMode relies on it to fall through to the
        // scalable modes.
        return 0;
    }
}

// Compares the scales vx / wx and vy / wy by cross-multiplying, which avoids fractions. Only the
// viewport extent changes, and its signs are kept so that a flipped axis stays flipped. With a
// window of 100 x 100 and a viewport of 200 x 50, 200 * 100 is not below 50 * 100, so cx becomes
// 100 * 50 / 100 = 50 and both scales are 1/2.
void MakeIsotropic(DcState& s) {
    long long wx = std::llabs(s.windowExt.cx), wy = std::llabs(s.windowExt.cy);
    long long vx = std::llabs(s.viewportExt.cx), vy = std::llabs(s.viewportExt.cy);
    if (!wx || !wy || !vx || !vy)
        return;
    if (vx * wy < vy * wx) // x scale is the smaller one
        s.viewportExt.cy = Sign(s.viewportExt.cy) * MulDivRound(wy, vx, wx);
    else
        s.viewportExt.cx = Sign(s.viewportExt.cx) * MulDivRound(wx, vy, wy);
}

// Null when the handle finds no DC; the setters and point converters below turn that into their
// failure result.
DcState* StateOf(HDC hdc) {
    Dc* dc = FindDc(hdc);
    return dc ? &dc->state : nullptr;
}

// The output pointer is optional, so callers may pass NULL when they don't want the previous
// value.
template <class T> void Store(T* out, const T& value) {
    if (out)
        *out = value;
}

} // namespace

// The result stays 64 bits wide so that ToDevice narrows only the final sum, not a step on the
// way. MM_TEXT needs no division, as SetMapMode gives it extents of 1.
long long ToDeviceX(const DcState& s, long long x) {
    if (s.mapMode == MM_TEXT)
        return x - s.windowOrg.x + s.viewportOrg.x;
    return MulDivRound64(x - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx) + s.viewportOrg.x;
}

long long ToDeviceY(const DcState& s, long long y) {
    if (s.mapMode == MM_TEXT)
        return y - s.windowOrg.y + s.viewportOrg.y;
    // In the fixed modes the viewport height is negative: in MM_LOENGLISH, with both origins at 0,
    // y = 50 gives 50 * -96 / 100 = -48.
    return MulDivRound64(y - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy) + s.viewportOrg.y;
}

POINT ToDevice(const DcState& s, POINT p) {
    return POINT{SaturateInt(ToDeviceX(s, p.x)), SaturateInt(ToDeviceY(s, p.y))};
}

// The inverse mapping swaps the roles of the extents and of the origins. Both directions round, so
// a round trip need not be exact: in MM_LOENGLISH with zero origins, x = 12 maps to 11.52, rounded
// to 12, and comes back as 12.5, rounded to 13.
POINT ToLogical(const DcState& s, POINT p) {
    long long x = p.x, y = p.y;
    if (s.mapMode == MM_TEXT)
        return POINT{SaturateInt(x - s.viewportOrg.x + s.windowOrg.x),
                     SaturateInt(y - s.viewportOrg.y + s.windowOrg.y)};
    return POINT{
        SaturateInt(MulDivRound64(x - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x),
        SaturateInt(MulDivRound64(y - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y)};
}

RECT ToDeviceRect(const DcState& s, const RECT& r) {
    POINT a = ToDevice(s, POINT{r.left, r.top});
    POINT b = ToDevice(s, POINT{r.right, r.bottom});
    // Extents of opposite sign reverse an axis, so the mapped corners are sorted again. Without
    // this a rectangle in MM_LOENGLISH would come out with top below bottom and count as empty.
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A width is a length, so the origins play no part, and only the x extents scale it.
int ToDeviceWidth(const DcState& s, int width) {
    if (s.mapMode == MM_TEXT || width == 0)
        return std::abs(width);
    int w = std::abs(MulDivRound(width, s.viewportExt.cx, s.windowExt.cx));
    // A non-zero width never vanishes: 1 unit in MM_HIMETRIC is 96 / 2540 of a pixel, which rounds
    // to 0 and is raised to 1.
    return w < 1 ? 1 : w;
}

} // namespace gdi

using gdi::DcState;

// Returns the previous mode, or 0 for a bad handle or mode. The origins are left alone, and
// MM_ANISOTROPIC also keeps whatever extents the previous mode had.
int SetMapMode(HDC hdc, int mode) {
    DcState* s = gdi::StateOf(hdc);
    if (!s || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    int previous = s->mapMode;
    s->mapMode = mode;
    if (mode == MM_TEXT) {
        s->windowExt = SIZE{1, 1};
        s->viewportExt = SIZE{1, 1};
    } else if (int upi = gdi::UnitsPerInch(mode); upi) {
        s->windowExt = SIZE{upi, upi};
        s->viewportExt = SIZE{96, -96};
    } else if (mode == MM_ISOTROPIC && !gdi::IsScalable(previous)) {
        // Coming from a fixed mode or MM_TEXT, isotropic mode starts with 254 units to 96 pixels.
        // Coming from MM_ANISOTROPIC the application's own extents survive and are only evened out
        // below.
        s->windowExt = SIZE{254, 254};
        s->viewportExt = SIZE{96, -96};
    }
    if (mode == MM_ISOTROPIC)
        gdi::MakeIsotropic(*s);
    return previous;
}

int GetMapMode(HDC hdc) {
    DcState* s = gdi::StateOf(hdc);
    return s ? s->mapMode : 0;
}

static BOOL SetExtent(HDC hdc, int x, int y, LPSIZE previous, bool window) {
    DcState* s = gdi::StateOf(hdc);
    if (!s)
        return FALSE;
    SIZE& ext = window ? s->windowExt : s->viewportExt;
    // Stored before any check on the mode or the values, so the caller receives the old extent
    // even when the change is then ignored or refused.
    gdi::Store(previous, ext);
    // Modes with a fixed scale ignore the request but still report success.
    if (!gdi::IsScalable(s->mapMode))
        return TRUE;
    // Either extent can be a divisor, in ToDeviceX or in ToLogical, so zero is refused.
    if (x == 0 || y == 0)
        return FALSE;
    ext = SIZE{x, y};
    // The viewport may shrink here whichever extent was set, and a later call starts from the
    // shrunken value. The order of the two setters therefore matters: set the window extent first,
    // then the viewport extent.
    if (s->mapMode == MM_ISOTROPIC)
        gdi::MakeIsotropic(*s);
    return TRUE;
}

BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE previous) {
    return SetExtent(hdc, x, y, previous, true);
}
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE previous) {
    return SetExtent(hdc, x, y, previous, false);
}

BOOL GetWindowExtEx(HDC hdc, LPSIZE extent) {
    return gdi::ReadInto(hdc, extent, &DcState::windowExt);
}

BOOL GetViewportExtEx(HDC hdc, LPSIZE extent) {
    return gdi::ReadInto(hdc, extent, &DcState::viewportExt);
}

static BOOL MoveOrigin(HDC hdc, int x, int y, LPPOINT previous, bool window, bool relative) {
    DcState* s = gdi::StateOf(hdc);
    if (!s)
        return FALSE;
    POINT& org = window ? s->windowOrg : s->viewportOrg;
    // The old origin must be copied out before the assignment below, because org refers straight
    // into the DC state.
    gdi::Store(previous, org);
    org = relative ? POINT{org.x + x, org.y + y} : POINT{x, y};
    return TRUE;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT p) {
    return MoveOrigin(hdc, x, y, p, true, false);
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT p) {
    return MoveOrigin(hdc, x, y, p, false, false);
}
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT p) {
    return MoveOrigin(hdc, dx, dy, p, true, true);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT p) {
    return MoveOrigin(hdc, dx, dy, p, false, true);
}

BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin) {
    return gdi::ReadInto(hdc, origin, &DcState::windowOrg);
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) {
    return gdi::ReadInto(hdc, origin, &DcState::viewportOrg);
}

BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
    DcState* s = gdi::StateOf(hdc);
    // A NULL array is accepted only together with a count of 0, which succeeds without doing
    // anything.
    if (!s || (!points && count > 0) || count < 0)
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = gdi::ToDevice(*s, points[i]);
    return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
    DcState* s = gdi::StateOf(hdc);
    if (!s || (!points && count > 0) || count < 0)
        return FALSE;
    // Points are converted in place, each one rounded on its own.
    for (int i = 0; i < count; ++i)
        points[i] = gdi::ToLogical(*s, points[i]);
    return TRUE;
}
