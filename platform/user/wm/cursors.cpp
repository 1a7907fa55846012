// Cursors: the system cursors as fixed objects, created cursors as images with a hot spot, and the
// current cursor, which the presenter is told about whenever it changes.
#include "platform/user/hooks.h"
#include "platform/user/presenter.h"
#include "platform/user/wm/internal.h"

#include <map>

using namespace user::detail;

namespace {

// Each id gets the table key 0x20000 plus the id, the same sum LoadCursorW forms: 32512 (0x7F00)
// becomes 0x27F00. An id missing from this list cannot be loaded by number.
constexpr int kSystemCursorIds[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642,
                                    32643, 32644, 32645, 32646, 32648, 32649, 32650, 32651};

// The map key is the numeric value of the HCURSOR itself. System keys lie below 0x30000 and
// created ones count up from there without reuse, so a destroyed handle never comes to mean
// another cursor.
struct CursorTable {
    std::map<uintptr_t, user::CursorImage> cursors;
    uintptr_t nextCreated = 0x30000;
    HCURSOR current = nullptr;
    int showCount = 0;
    user::CursorResourceLoader loader;
};

// Fills in the system cursors on first use. The map cannot become empty again, because
// DestroyCursor refuses to erase entries with a systemId.
CursorTable& table() {
    static CursorTable t;
    if (t.cursors.empty())
        for (int id : kSystemCursorIds) {
            user::CursorImage image;
            image.systemId = id;
            image.width = image.height = 32;
            t.cursors[uintptr_t(0x20000 + id)] = image;
        }
    return t;
}

HCURSOR HandleOf(uintptr_t key) {
    return reinterpret_cast<HCURSOR>(key);
}

// A negative showCount is passed on as a null cursor, so the presenter needs no separate hidden
// state.
void TellPresenter() {
    if (user::Presenter* p = user::GetPresenter())
        p->ShowCursor(table().showCount >= 0 ? table().current : nullptr);
}

} // namespace

namespace user {

void SetCursorResourceLoader(CursorResourceLoader loader) {
    table().loader = std::move(loader);
}

// A null image is allowed and turns the call into a test of whether the handle is known.
bool GetCursorImage(HCURSOR cursor, CursorImage* image) {
    auto it = table().cursors.find(reinterpret_cast<uintptr_t>(cursor));
    if (it == table().cursors.end())
        return false;
    if (image)
        *image = it->second;
    return true;
}

HCURSOR CreateCursorFromImage(const CursorImage& image) {
    // Each side must be 1 to 256 and there must be exactly one argb value per pixel.
    if (image.width <= 0 || image.height <= 0 || image.width > 256 || image.height > 256 ||
        image.argb.size() != size_t(image.width) * size_t(image.height))
        return nullptr;
    CursorTable& t = table();
    uintptr_t key = t.nextCreated++;
    t.cursors[key] = image;
    // Zero marks the cursor as destroyable, even when the caller's image was copied from a system
    // cursor.
    t.cursors[key].systemId = 0;
    return HandleOf(key);
}

} // namespace user

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    if (instance) {
        CursorTable& t = table();
        return t.loader ? t.loader(instance, name) : nullptr;
    }
    if (!IS_INTRESOURCE(name))
        return nullptr;
    // An integer resource name is below 0x10000, so this key stays below 0x30000 and cannot match
    // a created cursor.
    uintptr_t key = 0x20000 + reinterpret_cast<uintptr_t>(name);
    return table().cursors.count(key) ? HandleOf(key) : nullptr;
}

// Planes are 1 bit per pixel, rows padded to 16 bits: AND 1 / XOR 0 is transparent, AND 0 takes the
// XOR bit as black or white; AND 1 / XOR 1 (invert) is shown as black.
HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int width, int height, const void* andPlane,
                     const void* xorPlane) {
    if (!andPlane || !xorPlane || width <= 0 || height <= 0 || width > 256 || height > 256)
        return nullptr;
    user::CursorImage image;
    image.width = width;
    image.height = height;
    image.hotSpot = POINT{xHotSpot, yHotSpot};
    // Row length in bytes: width 16 gives 2, width 17 gives 4.
    int stride = ((width + 15) / 16) * 2;
    auto andBits = static_cast<const BYTE*>(andPlane), xorBits = static_cast<const BYTE*>(xorPlane);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the high bit: x = 10 reads byte 1 of the row with mask 0x20.
            int byte = y * stride + x / 8, bit = 0x80 >> (x % 8);
            bool a = andBits[byte] & bit, xo = xorBits[byte] & bit;
            image.argb.push_back(a && !xo ? 0u : (!a && xo) ? 0xffffffffu : 0xff000000u);
        }
    return user::CreateCursorFromImage(image);
}

BOOL DestroyCursor(HCURSOR cursor) {
    CursorTable& t = table();
    auto it = t.cursors.find(reinterpret_cast<uintptr_t>(cursor));
    if (it == t.cursors.end())
        return FALSE;
    if (it->second.systemId)
        return TRUE; // system cursors are shared and never destroyed
    if (t.current == cursor)
        t.current = nullptr;
    t.cursors.erase(it);
    return TRUE;
}

// An unknown handle is treated as null. The presenter hears nothing when the cursor stays the
// same.
HCURSOR SetCursor(HCURSOR cursor) {
    CursorTable& t = table();
    if (cursor && !t.cursors.count(reinterpret_cast<uintptr_t>(cursor)))
        cursor = nullptr;
    HCURSOR old = t.current;
    t.current = cursor;
    if (old != cursor)
        TellPresenter();
    return old;
}

HCURSOR GetCursor() {
    return table().current;
}

// Calls nest, and only crossing between 0 and -1 reaches the presenter: from 0, two hides give -2,
// and the second show brings the cursor back.
int ShowCursor(BOOL show) {
    CursorTable& t = table();
    int before = t.showCount;
    t.showCount += show ? 1 : -1;
    if ((before >= 0) != (t.showCount >= 0))
        TellPresenter();
    return t.showCount;
}
