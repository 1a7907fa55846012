// Icon and cursor image formats. Every count, offset and size is checked against the bytes there
// are before anything is read or allocated.
#include "platform/user/icon/icon_parse.h"

#include "platform/gdi/dib.h"
#include "platform/kernel/modules/modules.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace user::icon {
namespace {

// Decodes icon and cursor directories, from resources or files, into one Picture with a hot spot.
// ReadDirectory drives it: Entries turns either directory layout into a common list, Closest picks
// one entry by size and depth, and ReadDibImage decodes that entry alone. Entries point into the
// caller's memory without copying, so the directory and its images must stay valid until
// ReadDirectory returns. Failure is reported as an empty optional, and a chosen image that does
// not decode is not replaced by the next best one.
constexpr int kMaxSide = 256;

// Values are put together byte by byte, low byte first, because directory fields may lie at
// unaligned addresses.
WORD Word(const uint8_t* p) {
    return WORD(p[0] | (p[1] << 8));
}

DWORD Dword(const uint8_t* p) {
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

struct Entry {
    int width = 0;
    int height = 0;
    int bits = 0;
    POINT hotSpot{0, 0};
    Bytes bytes;
};

bool ReadAndMask(Bytes b, size_t offset, Picture* p) {
    // Mask rows are padded to 32 bits: a width of 48 gives (48 + 31) / 32 = 2 DWORDs, or 8 bytes.
    size_t stride = size_t((p->width + 31) / 32) * 4;
    if (offset > b.size || stride * size_t(p->height) > b.size - offset)
        return false;
    for (int row = 0; row < p->height; ++row) {
        // Rows are stored bottom-up, so picture row 0 comes from the last stored row. The leftmost
        // pixel is the highest bit of its byte, and a set bit means transparent.
        const uint8_t* bits = b.data + offset + stride * size_t(p->height - 1 - row);
        for (int x = 0; x < p->width; ++x)
            p->opaque[p->Index(x, row)] = ((bits[x / 8] >> (7 - x % 8)) & 1) == 0;
    }
    return true;
}

// A 32-bit image with any alpha takes its transparency from the alpha channel.
bool ReadAlpha(Bytes b, size_t offset, const gdi::DibLayout& layout, Picture* p) {
    // If all alpha bytes are zero the channel carries no information; returning false makes the
    // caller use the AND mask, where otherwise the whole image would vanish. The caller has
    // already checked that the colour rows fit.
    bool any = false;
    for (int row = 0; row < p->height && !any; ++row)
        for (int x = 0; x < p->width && !any; ++x)
            any = b.data[offset + layout.stride * size_t(p->height - 1 - row) + size_t(x) * 4 + 3] != 0;
    if (!any)
        return false;
    // Picture has no partial transparency, so alpha is cut at half: 0x7f becomes transparent and
    // 0x80 opaque.
    for (int row = 0; row < p->height; ++row)
        for (int x = 0; x < p->width; ++x)
            p->opaque[p->Index(x, row)] =
                b.data[offset + layout.stride * size_t(p->height - 1 - row) + size_t(x) * 4 + 3] >= 0x80;
    return true;
}

std::optional<Entry> GroupEntry(Bytes dir, size_t i, bool cursor, const std::function<Bytes(WORD)>& image) {
    const uint8_t* e = dir.data + 6 + 14 * i;
    Entry entry;
    // Icon sizes are single bytes in which 0 stands for 256. Cursor groups use words, and their
    // height counts image and mask together, hence the half.
    entry.width = cursor ? Word(e) : (e[0] ? e[0] : 256);
    entry.height = cursor ? Word(e + 2) / 2 : (e[1] ? e[1] : 256);
    entry.bits = Word(e + 6);
    entry.bytes = image(Word(e + 12));
    if (!entry.bytes.data)
        return std::nullopt;
    // A cursor resource starts with two words for the hot spot, and the DIB follows them.
    if (cursor) {
        if (entry.bytes.size < 4)
            return std::nullopt;
        entry.hotSpot = POINT{Word(entry.bytes.data), Word(entry.bytes.data + 2)};
        entry.bytes = Bytes{entry.bytes.data + 4, entry.bytes.size - 4};
    }
    return entry;
}

std::optional<Entry> FileEntry(Bytes file, size_t i, bool cursor) {
    const uint8_t* e = file.data + 6 + 16 * i;
    Entry entry;
    entry.width = e[0] ? e[0] : 256;
    entry.height = e[1] ? e[1] : 256;
    // In a cursor file these bytes hold the hot spot's y, not a bit depth. Giving every entry the
    // same depth leaves equal distances to file order.
    entry.bits = cursor ? 32 : Word(e + 6);
    if (cursor)
        entry.hotSpot = POINT{Word(e + 4), Word(e + 6)};
    DWORD size = Dword(e + 8), offset = Dword(e + 12);
    // Comparing against the remaining bytes avoids adding offset and size, a sum that could wrap.
    if (offset > file.size || size > file.size - offset)
        return std::nullopt;
    entry.bytes = Bytes{file.data + offset, size};
    return entry;
}

std::vector<Entry> Entries(Bytes dir, bool cursor, const std::function<Bytes(WORD)>& image) {
    std::vector<Entry> out;
    if (dir.size < 6 || Word(dir.data) != 0 || Word(dir.data + 2) != (cursor ? 2 : 1))
        return out;
    size_t count = Word(dir.data + 4);
    // Resource entries take 14 bytes and file entries 16, so the exact size tells them apart: two
    // entries make 34 bytes in a group, while a file needs at least 38.
    bool group = dir.size == 6 + 14 * count;
    if (!group && dir.size < 6 + 16 * count)
        return out;
    for (size_t i = 0; i < count; ++i) {
        std::optional<Entry> e = group ? GroupEntry(dir, i, cursor, image) : FileEntry(dir, i, cursor);
        // An entry whose image is absent or out of range is skipped, and the others stay
        // candidates.
        if (e)
            out.push_back(*e);
    }
    return out;
}

const Entry* Closest(const std::vector<Entry>& entries, int size) {
    const Entry* best = nullptr;
    for (const Entry& e : entries) {
        // For size 32, a 16x16 entry is at distance 32 and a 32x32 one at 0. On equal distance the
        // deeper image wins, then the earlier one.
        int d = std::abs(e.width - size) + std::abs(e.height - size);
        int bestD = best ? std::abs(best->width - size) + std::abs(best->height - size) : 0;
        if (!best || d < bestD || (d == bestD && e.bits > best->bits))
            best = &e;
    }
    return best;
}

} // namespace

Bytes ResourceBytes(HINSTANCE instance, LPCWSTR name, LPCWSTR type) {
    HRSRC found = FindResourceW(instance, name, type);
    if (!found)
        return {};
    const void* data = LockResource(LoadResource(instance, found));
    return data ? Bytes{static_cast<const uint8_t*>(data), SizeofResource(instance, found)} : Bytes{};
}

std::optional<Picture> ReadDibImage(Bytes b) {
    if (b.size < sizeof(BITMAPINFOHEADER))
        return std::nullopt;
    BITMAPINFOHEADER h;
    std::memcpy(&h, b.data, sizeof h);
    if (h.biSize < sizeof h || h.biSize > b.size || h.biWidth <= 0 || h.biWidth > kMaxSide ||
        h.biHeight <= 0 || h.biHeight > 2 * kMaxSide || h.biCompression != BI_RGB)
        return std::nullopt;
    // The header's height covers the colour rows plus the AND mask, so 64 means a 32-row image. A
    // height of 1 halves to 0 and is refused.
    int width = h.biWidth, height = h.biHeight / 2;
    if (height == 0)
        return std::nullopt;
    size_t colors = size_t(gdi::DibColorCount(h)) * sizeof(RGBQUAD);
    if (colors > b.size - h.biSize)
        return std::nullopt;
    // The layout of the colour rows alone: the header with the real height.
    std::vector<uint8_t> info(h.biSize + colors);
    std::memcpy(info.data(), b.data, info.size());
    // With the full height left in, imageSize would also count the mask rows, and the mask offset
    // computed from it below would be wrong.
    reinterpret_cast<BITMAPINFOHEADER*>(info.data())->biHeight = height;
    gdi::DibLayout layout;
    if (!gdi::ParseDib(reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, nullptr, &layout))
        return std::nullopt;
    size_t offset = info.size();
    if (layout.imageSize > b.size - offset)
        return std::nullopt;
    Picture p(width, height);
    for (int row = 0; row < height; ++row)
        gdi::ReadDibRow(layout, b.data + offset, row, p.rgb.data() + p.Index(0, row));
    bool alpha = layout.bitsPerPixel == 32 && ReadAlpha(b, offset, layout, &p);
    // The mask follows the colour rows. When alpha supplied the transparency it is not read, so it
    // may then be absent.
    if (!alpha && !ReadAndMask(b, offset + layout.imageSize, &p))
        return std::nullopt;
    return p;
}

std::optional<IconData> ReadDirectory(Bytes directory, bool cursor, int size,
                                      const std::function<Bytes(WORD id)>& image) {
    std::vector<Entry> entries = Entries(directory, cursor, image);
    const Entry* best = Closest(entries, size);
    if (!best)
        return std::nullopt;
    std::optional<Picture> picture = ReadDibImage(best->bytes);
    if (!picture)
        return std::nullopt;
    IconData data;
    data.picture = std::move(*picture);
    data.isIcon = !cursor;
    data.hotSpot = best->hotSpot;
    return data;
}

} // namespace user::icon
