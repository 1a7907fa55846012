/*
 * Turns image files and module resources into DIB blocks, and writes blocks out as BMP. Resource
 * bytes are sniffed first: a recognised format is decoded, anything else is copied as a packed
 * DIB. TypeOfBlock turns away file results, packed copies and blocks to save that match no known
 * layout.
 */
#include "hostlib/image/dibsource.h"

#include "hostlib/image/dibview.h"
#include "platform/kernel/modules/modules.h"

#include <cstring>

namespace viz::img {

namespace {

HGLOBAL CopyPackedDib(const void* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    void* data = block ? GlobalLock(block) : nullptr;
    if (!data)
        return nullptr;
    std::memcpy(data, bytes, size);
    GlobalUnlock(block);
    // The check needs a global block, so it runs on the copy; a rejected copy is freed here
    // because the caller only gets NULL.
    if (TypeOfBlock(block) < 0) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

HGLOBAL FromResourceBytes(const unsigned char* bytes, size_t size) {
    if (SniffFormat(bytes, size) != FileFormat::Unknown) {
        ImageFacts facts;
        return DecodeMemory(bytes, size, &facts);
    }
    return CopyPackedDib(bytes, size);
}

} // namespace

HGLOBAL LoadImageFile(const std::wstring& path) {
    ImageFacts facts;
    HGLOBAL block = Decode(path, &facts);
    if (block && TypeOfBlock(block) < 0) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

HGLOBAL LoadImageResource(HINSTANCE instance, UINT id) {
    // The first type found decides: a broken RT_BITMAP entry gives NULL without a try at
    // RT_RCDATA.
    for (LPCWSTR type : {RT_BITMAP, RT_RCDATA}) {
        HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), type);
        if (!found)
            continue;
        HGLOBAL loaded = LoadResource(instance, found);
        auto* bytes = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
        DWORD size = SizeofResource(instance, found);
        if (!bytes || size == 0)
            return nullptr;
        return FromResourceBytes(bytes, size);
    }
    return nullptr;
}

bool SaveBmpFile(const std::wstring& path, HGLOBAL dib) {
    return TypeOfBlock(dib) >= 0 && WriteBmp(path, dib);
}

} // namespace viz::img
