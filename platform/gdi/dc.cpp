// Creating, saving, restoring and deleting device contexts, and what a DC paints into.
#include "platform/gdi/dc.h"

#include <cwchar>

namespace gdi {
namespace {

// Every handle in the new state is counted by RetainState before the DC is handed on, which
// balances the ReleaseState in DeleteDC. The caller still has to pass the result to AddDc.
std::unique_ptr<Dc> NewDc(DcType type) {
    auto dc = std::make_unique<Dc>();
    dc->type = type;
    dc->state.pen = DefaultPen();
    dc->state.brush = DefaultBrush();
    dc->state.font = DefaultFont();
    dc->state.palette = DefaultPalette();
    dc->state.bitmap = type == DcType::Memory ? DefaultBitmap() : HBITMAP{};
    RetainState(dc->state);
    return dc;
}

// The array is per thread and overwritten by the next call, so use the result before calling
// again. An object handle added to DcState must be listed here too, or its uses go uncounted.
HGDIOBJ const* Handles(const DcState& s, size_t* count) {
    static thread_local HGDIOBJ handles[5];
    handles[0] = s.pen;
    handles[1] = s.brush;
    handles[2] = s.font;
    handles[3] = s.bitmap;
    handles[4] = s.palette;
    *count = 5;
    return handles;
}

} // namespace

void RetainState(const DcState& state) {
    size_t n;
    HGDIOBJ const* h = Handles(state, &n);
    for (size_t i = 0; i < n; ++i)
        Retain(h[i]);
}

void ReleaseState(const DcState& state) {
    size_t n;
    HGDIOBJ const* h = Handles(state, &n);
    for (size_t i = 0; i < n; ++i)
        Release(h[i]);
}

Surface* TargetOf(Dc& dc) {
    if (dc.type == DcType::Surface)
        return dc.windowSurface;
    if (dc.type == DcType::Memory)
        if (BitmapObject* b = FindBitmap(dc.state.bitmap))
            return &b->surface;
    return nullptr;
}

bool IsMonochromeTarget(Dc& dc) {
    if (dc.type != DcType::Memory)
        return false;
    BitmapObject* b = FindBitmap(dc.state.bitmap);
    return b && b->bitsPixel == 1;
}

// Both regions are held in device coordinates and shifted by the origin first: with origin
// (10,20), a clip of (0,0)-(50,50) becomes (10,20)-(60,70). An unset region sets no limit, while
// one that is set but empty leaves nothing to paint.
Region PaintableRegion(Dc& dc) {
    Surface* s = TargetOf(dc);
    if (!s)
        return Region();
    Region r(RECT{0, 0, s->width, s->height});
    for (const std::optional<Region>* part : {&dc.visible, &dc.state.clip}) {
        if (!part->has_value())
            continue;
        Region moved = **part;
        moved.Offset(dc.origin.x, dc.origin.y);
        r = Region::Intersect(r, moved);
    }
    return r;
}

uint32_t TargetPixel(Dc& dc, COLORREF color) {
    // 0x01000003 picks palette entry 3; an index past the end gives black.
    if ((color >> 24) == 0x01) { // PALETTEINDEX
        PaletteObject* p = FindPalette(dc.state.palette);
        size_t i = color & 0xFFFF;
        color = p && i < p->entries.size()
                    ? RGB(p->entries[i].peRed, p->entries[i].peGreen, p->entries[i].peBlue)
                    : 0;
    }
    color &= 0xFFFFFF;
    // The threshold is a mean channel of 128: RGB(128,128,128) sums to 384 and turns white, pure
    // red sums to 255 and turns black.
    if (IsMonochromeTarget(dc))
        return GetRValue(color) + GetGValue(color) + GetBValue(color) >= 384 ? 0xFFFFFF : 0;
    return PixelFromColorref(color);
}

// The surface is kept as a bare pointer and must outlive the DC; the visible region is copied.
HDC CreateSurfaceDC(Surface* surface, POINT origin, HRGN visible) {
    if (!surface)
        return nullptr;
    auto dc = NewDc(DcType::Surface);
    dc->windowSurface = surface;
    dc->origin = origin;
    if (Region* r = RegionOfHandle(visible))
        dc->visible = *r;
    return AddDc(std::move(dc));
}

Surface* SurfaceOfBitmap(HBITMAP bitmap) {
    BitmapObject* b = FindBitmap(bitmap);
    if (!b)
        return nullptr;
    PullDibSection(*b);
    return &b->surface;
}

} // namespace gdi

HDC CreateCompatibleDC(HDC hdc) {
    // The DC passed in is only checked to exist; none of its attributes carry over.
    if (hdc && !gdi::FindDc(hdc))
        return nullptr;
    return gdi::AddDc(gdi::NewDc(gdi::DcType::Memory));
}

// Only the display exists: "DISPLAY" gives a DC that measures like the screen and paints nowhere.
static HDC CreateDisplayDc(LPCWSTR driver) {
    if (!driver || std::wcscmp(driver, L"DISPLAY") != 0)
        return nullptr;
    return gdi::AddDc(gdi::NewDc(gdi::DcType::Info));
}

HDC CreateDCW(LPCWSTR driver, LPCWSTR, LPCWSTR, const DEVMODEW*) {
    return CreateDisplayDc(driver);
}
HDC CreateICW(LPCWSTR driver, LPCWSTR, LPCWSTR, const DEVMODEW*) {
    return CreateDisplayDc(driver);
}

BOOL DeleteDC(HDC hdc) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc)
        return FALSE;
    // Each saved state holds its own uses, so all are released, and before RemoveDc, because they
    // are read through `dc`.
    gdi::ReleaseState(dc->state);
    for (const gdi::DcState& s : dc->saved)
        gdi::ReleaseState(s);
    return gdi::RemoveDc(hdc);
}

int SaveDC(HDC hdc) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->state);
    // The copy and the live state now both refer to the objects, hence a second set of uses.
    gdi::RetainState(dc->state);
    return int(dc->saved.size());
}

// A negative index counts back from the latest save (-1 is the latest); a positive one names the
// value SaveDC returned. The states saved after the restored one are discarded.
BOOL RestoreDC(HDC hdc, int savedDC) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc || savedDC == 0)
        return FALSE;
    // With three saves, -1 gives 3, -3 gives 1, and -4 gives 0, which is rejected below.
    long long n = savedDC < 0 ? (long long)dc->saved.size() + savedDC + 1 : savedDC;
    if (n < 1 || n > (long long)dc->saved.size())
        return FALSE;
    gdi::ReleaseState(dc->state);
    // The saved state's uses pass to the live state with the move, so nothing is retained here.
    // Restoring 2 of 3 makes saved[1] current, releases saved[2] and leaves one save.
    dc->state = std::move(dc->saved[size_t(n - 1)]);
    for (size_t i = size_t(n); i < dc->saved.size(); ++i)
        gdi::ReleaseState(dc->saved[i]);
    dc->saved.resize(size_t(n - 1));
    return TRUE;
}
