/*
 * Makes image blocks and feeds stored bytes back into objects for the annotation tests. Each block
 * is built inside a PViz and then detached, so the handle outlives the PViz and passes to the
 * caller.
 */
#include "tests/annotation/annot_test_util.h"

#include "hostlib/image/pviz.h"

#include <cstring>
#include <vector>

namespace annottest {

HGLOBAL MakeDib(int nType, int nWidth, int nHeight, DWORD rgb) {
    PViz image;
    if (!image.CreateImage(nType, nWidth, nHeight, 0, nullptr, 0, 0, 0xF, 0, 0))
        return nullptr;
    image.FillRect(nullptr, rgb);
    return image.Detach();
}

HGLOBAL MakePatternDib(int nType, int nWidth, int nHeight) {
    PViz image;
    if (!image.CreateImage(nType, nWidth, nHeight, 0, nullptr, 0, 0, 0xF, 0, 0))
        return nullptr;
    HGLOBAL hDib = image.Detach();
    BYTE* bytes = static_cast<BYTE*>(GlobalLock(hDib));
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
    // Only the pixels change; the header, colour table and bit masks before them stay valid.
    const SIZE_T stride = ((static_cast<SIZE_T>(nWidth) * header->biBitCount + 31) / 32) * 4;
    // The pixels are found by counting back from the end of the block, since what precedes them
    // varies in size with the type. A row of 5 pixels at 24 bits takes (120 + 31) / 32 * 4 = 16
    // bytes.
    const SIZE_T size = GlobalSize(hDib);
    for (SIZE_T i = size - stride * nHeight; i < size; ++i)
        bytes[i] = static_cast<BYTE>(i * 7 + 3);
    GlobalUnlock(hDib);
    return hDib;
}

std::string BlockBytes(HGLOBAL hBlock) {
    if (!hBlock)
        return {};
    const char* bytes = static_cast<const char*>(GlobalLock(hBlock));
    // The length is passed explicitly, so zero bytes inside the block do not end the copy.
    std::string copy(bytes, GlobalSize(hBlock));
    GlobalUnlock(hBlock);
    return copy;
}

void Load(CObject& object, const std::string& bytes) {
    std::vector<BYTE> buffer(bytes.begin(), bytes.end());
    CMemFile file(buffer.data(), static_cast<UINT>(buffer.size()));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}

} // namespace annottest
