// Bitmap helpers: reading a packed DIB's header, and fitting a bitmap into a display box.
#include "hostlib/common/lcc.h"

#include "platform/kernel/memory/globalmem.h"

#include <cstring>

namespace {

// Copies the header out of the block so no pointer into it outlives the lock.
bool readHeader(HGLOBAL dib, BITMAPINFOHEADER* header) {
    const SIZE_T size = GlobalSize(dib);
    if (size < sizeof(BITMAPINFOHEADER))
        return false;
    const void* bits = GlobalLock(dib);
    if (!bits)
        return false;
    std::memcpy(header, bits, sizeof *header);
    GlobalUnlock(dib);
    return header->biSize >= sizeof(BITMAPINFOHEADER) && header->biSize <= size;
}

DWORD colorTableEntries(const BITMAPINFOHEADER& header) {
    if (header.biClrUsed != 0 || header.biBitCount == 0 || header.biBitCount > 8)
        return header.biClrUsed;
    return DWORD(1) << header.biBitCount;
}

// numerator / denominator rounded to the nearest integer, halves up; all values positive.
LONG roundedQuotient(unsigned long long numerator, unsigned long long denominator) {
    unsigned long long quotient = numerator / denominator;
    if (2 * (numerator % denominator) >= denominator)
        ++quotient;
    return quotient < 1 ? 1 : LONG(quotient);
}

} // namespace

BOOL LCC_DibInfo(HGLOBAL dib, LCCDIBINFO* info) {
    if (!info)
        return FALSE;
    *info = {};
    BITMAPINFOHEADER header;
    if (!dib || !readHeader(dib, &header))
        return FALSE;
    // A height of INT32_MIN has no positive counterpart; no real bitmap is that tall.
    if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT32_MIN)
        return FALSE;
    info->dwBitCount = header.biBitCount;
    info->lWidth = header.biWidth;
    info->lHeight = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    info->dwColorsUsed = colorTableEntries(header);
    return TRUE;
}

BOOL LCC_GetBmpRectSize(SIZE* size, int width, int height, const RECT* box, int /*reserved*/) {
    if (!size)
        return FALSE;
    *size = {0, 0};
    if (!box || width <= 0 || height <= 0)
        return FALSE;
    const long long boxWidth = (long long)box->right - box->left;
    const long long boxHeight = (long long)box->bottom - box->top;
    if (boxWidth <= 0 || boxHeight <= 0)
        return FALSE;
    if (width <= boxWidth && height <= boxHeight) {
        *size = {width, height};
        return TRUE;
    }
    // Whichever side meets the box first sets the scale; comparing cross products avoids rounding.
    if ((long long)width * boxHeight >= (long long)height * boxWidth)
        *size = {LONG(boxWidth), roundedQuotient((unsigned long long)height * boxWidth, width)};
    else
        *size = {roundedQuotient((unsigned long long)width * boxHeight, height), LONG(boxHeight)};
    return TRUE;
}
