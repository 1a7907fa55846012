// Image lists: equal-sized images with an optional transparency mask, added from bitmaps (split
// into cx-wide images), from a bitmap and a mask colour, or from icons.
#include "platform/user/icon/imagelist.h"

#include "platform/gdi/surface.h"

#include <memory>
#include <set>
#include <utility>

namespace user::icon {
namespace {

// Stores each image of a list as its own Picture of the list's size, so the rest of the code works
// by index and needs no strip arithmetic. A handle is the address of its _IMAGELIST record, and
// the set of live lists decides whether that address may be dereferenced; the public functions
// therefore go through FindList first. Bitmaps enter by AddStrip, which calls Cut once per image,
// while icons enter by PictureOf and Scaled. Images leave as new icons through ImageList_GetIcon.
constexpr int kMaxSide = 4096;

std::set<_IMAGELIST*>& lists() {
    static std::set<_IMAGELIST*> live;
    return live;
}

bool HasMask(const _IMAGELIST& l) {
    return (l.flags & ILC_MASK) != 0;
}

// Image `index` of a strip bitmap: the pixels, opaque where the mask bitmap is black (with a mask),
// where the colour is not `maskColor` (AddMasked) or everywhere.
Picture Cut(const _IMAGELIST& l, const gdi::Surface& strip, const gdi::Surface* mask, COLORREF maskColor,
            int index) {
    Picture p(l.cx, l.cy);
    uint32_t key = gdi::PixelFromColorref(maskColor);
    for (int y = 0; y < l.cy; ++y)
        for (int x = 0; x < l.cx; ++x) {
            // Image 2 of a 16-wide list starts at strip column 32. The mask bitmap is read at the
            // same position, so it must be laid out like the colour strip.
            int sx = index * l.cx + x;
            bool inside = sx < strip.width && y < strip.height;
            // A strip shorter than the list's height gives no pixels for the lower rows: they
            // become transparent in a masked list and black in one without a mask.
            uint32_t c = inside ? strip.At(sx, y) & 0xffffff : 0;
            bool opaque = inside;
            if (HasMask(l) && mask)
                opaque = inside && sx < mask->width && y < mask->height && (mask->At(sx, y) & 0xffffff) == 0;
            else if (HasMask(l) && maskColor != CLR_NONE)
                opaque = inside && c != key;
            size_t i = p.Index(x, y);
            // Transparent pixels are stored as black, so neither the key colour nor colour under
            // the mask survives in the list.
            p.rgb[i] = opaque ? c : 0;
            p.opaque[i] = opaque || !HasMask(l);
        }
    return p;
}

int AddStrip(HIMAGELIST list, HBITMAP image, HBITMAP maskBitmap, COLORREF maskColor) {
    _IMAGELIST* l = FindList(list);
    gdi::Surface* strip = image ? gdi::SurfaceOfBitmap(image) : nullptr;
    gdi::Surface* mask = maskBitmap ? gdi::SurfaceOfBitmap(maskBitmap) : nullptr;
    // A strip narrower than one image is refused, so a successful call adds at least one image and
    // the returned index exists.
    if (!l || !strip || strip->width < l->cx)
        return -1;
    int first = int(l->images.size());
    // Whole images only: a strip 100 pixels wide in a 32-wide list gives three images, and the
    // last four columns are dropped.
    for (int i = 0; i < strip->width / l->cx; ++i)
        l->images.push_back(Cut(*l, *strip, mask, maskColor, i));
    return first;
}

} // namespace

_IMAGELIST* FindList(HIMAGELIST list) {
    // Only the pointer value is looked up, so a stale handle is rejected without touching its
    // memory.
    return lists().count(list) ? list : nullptr;
}

} // namespace user::icon

namespace user {

size_t LiveImageListCount() {
    return icon::lists().size();
}

} // namespace user

using user::icon::FindList;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
    if (cx <= 0 || cy <= 0 || cx > user::icon::kMaxSide || cy > user::icon::kMaxSide || initial < 0 ||
        grow < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto list = std::make_unique<_IMAGELIST>();
    list->cx = cx, list->cy = cy, list->flags = flags, list->grow = grow;
    // The initial count is just a capacity hint, capped at 1024 so that a huge request does not
    // reserve memory up front. The list starts empty and can grow past it.
    list->images.reserve(size_t(std::min(initial, 1024)));
    // The set holds a plain pointer, so from here the record lives until ImageList_Destroy deletes
    // it.
    return *user::icon::lists().insert(list.release()).first;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    if (!FindList(list))
        return FALSE;
    user::icon::lists().erase(list);
    delete list;
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    // CLR_NONE switches the colour key off, leaving the mask bitmap alone to decide what is
    // transparent.
    return user::icon::AddStrip(list, image, mask, CLR_NONE);
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask) {
    return user::icon::AddStrip(list, image, nullptr, mask);
}

// Without ILC_MASK the icon is flattened onto black, as it would be drawn into the list's bitmap.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
    _IMAGELIST* l = FindList(list);
    user::icon::Picture p;
    // Index -1 means append, so it passes the range check here and is handled after the picture
    // has been prepared.
    if (!l || !user::icon::PictureOf(icon, &p) || index < -1 || index >= int(l->images.size()))
        return -1;
    // Every picture in the list must be exactly cx by cy, because drawing indexes it by the list's
    // size.
    p = user::icon::Scaled(p, l->cx, l->cy);
    for (size_t i = 0; i < p.rgb.size(); ++i) {
        if (!p.opaque[i])
            p.rgb[i] = 0;
        if (!(l->flags & ILC_MASK))
            p.opaque[i] = 1;
    }
    if (index == -1) {
        l->images.push_back(std::move(p));
        return int(l->images.size()) - 1;
    }
    l->images[size_t(index)] = std::move(p);
    return index;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
    _IMAGELIST* l = FindList(list);
    if (!l || index < -1 || index >= int(l->images.size()))
        return FALSE;
    if (index == -1)
        l->images.clear();
    else
        l->images.erase(l->images.begin() + index);
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
    _IMAGELIST* l = FindList(list);
    return l ? int(l->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
    _IMAGELIST* l = FindList(list);
    if (!l || !cx || !cy)
        return FALSE;
    *cx = l->cx, *cy = l->cy;
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
    _IMAGELIST* l = FindList(list);
    if (!l)
        return CLR_NONE;
    // The previous colour is returned. CLR_NONE can mean either a bad handle or a list that had no
    // background.
    return std::exchange(l->background, color);
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
    _IMAGELIST* l = FindList(list);
    return l ? l->background : CLR_NONE;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT) {
    _IMAGELIST* l = FindList(list);
    if (!l || index < 0 || index >= int(l->images.size()))
        return nullptr;
    user::icon::IconData data;
    // The picture is copied, so the new icon outlives changes to the list, and the caller has its
    // own handle to destroy.
    data.picture = l->images[size_t(index)];
    return user::icon::AddIcon(std::move(data));
}
