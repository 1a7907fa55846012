// Drawing an image list entry. ILD_NORMAL with a background colour fills the transparent pixels
// with it; ILD_TRANSPARENT (or no background) leaves them; a blend mixes every opaque pixel with the
// foreground colour (the highlight colour by default); ILD_MASK draws the mask alone.
#include "platform/user/icon/imagelist.h"

#include "platform/gdi/surface.h"

namespace {

// Draws one list image in three steps: Prepared applies the style to a copy of the stored picture,
// Cropped cuts that to the size asked for, and BlitPicture puts it on the device context. Mix
// supplies the blend for Prepared, channel by channel. Working on a copy keeps highlights and
// background fills out of the list itself.
uint32_t Mix(uint32_t a, uint32_t b, int weightB, int total) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int ca = int((a >> shift) & 0xff), cb = int((b >> shift) & 0xff);
        // Adding half the total rounds to nearest: mixing 0 with 255 at weight 1 of 4 gives (255 +
        // 2) / 4 = 64.
        out |= uint32_t((ca * (total - weightB) + cb * weightB + total / 2) / total) << shift;
    }
    return out;
}

user::icon::Picture Prepared(const _IMAGELIST& l, const user::icon::Picture& image, COLORREF background,
                             COLORREF foreground, UINT style) {
    user::icon::Picture p = image;
    // Weights are in quarters, and ILD_BLEND50 wins when both blend bits are set.
    int weight = (style & ILD_BLEND50) ? 2 : (style & ILD_BLEND25) ? 1 : 0;
    COLORREF fg =
        foreground == CLR_DEFAULT || foreground == CLR_NONE ? GetSysColor(COLOR_HIGHLIGHT) : foreground;
    COLORREF bk = background == CLR_DEFAULT ? l.background : background;
    // With ILD_MASK the transparent pixels must stay transparent, as a fill would turn the whole
    // mask opaque.
    bool fill = !(style & (ILD_TRANSPARENT | ILD_MASK)) && bk != CLR_NONE;
    for (size_t i = 0; i < p.rgb.size(); ++i) {
        if (p.opaque[i] && weight)
            p.rgb[i] = Mix(p.rgb[i], gdi::PixelFromColorref(fg), weight, 4);
        // This comes after the blend so that a pixel filled here keeps the plain background
        // colour; in the other order it would be tinted too.
        if (!p.opaque[i] && fill)
            p.rgb[i] = gdi::PixelFromColorref(bk), p.opaque[i] = 1;
    }
    return p;
}

// Keeps the top left part. The size must not exceed the picture's, which ImageList_DrawEx ensures
// by limiting it to the list's cx and cy.
user::icon::Picture Cropped(const user::icon::Picture& p, int width, int height) {
    user::icon::Picture out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            out.rgb[out.Index(x, y)] = p.rgb[p.Index(x, y)];
            out.opaque[out.Index(x, y)] = p.opaque[p.Index(x, y)];
        }
    return out;
}

} // namespace

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style) {
    _IMAGELIST* l = user::icon::FindList(list);
    if (!l || !dc || index < 0 || index >= int(l->images.size()))
        return FALSE;
    // Zero or negative means the full side, and larger values are cut to it: the image is cropped,
    // never stretched.
    int width = dx > 0 ? std::min(dx, l->cx) : l->cx, height = dy > 0 ? std::min(dy, l->cy) : l->cy;
    user::icon::Picture p =
        Cropped(Prepared(*l, l->images[size_t(index)], background, foreground, style), width, height);
    UINT parts = (style & ILD_MASK) ? DI_MASK : DI_NORMAL;
    return user::icon::BlitPicture(dc, x, y, width, height, p, parts);
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}
