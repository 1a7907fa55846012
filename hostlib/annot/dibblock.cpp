/*
 * Copies, frees and archives global-memory blocks that hold DIBs. A stored block is a DWORD count
 * followed by that many bytes; reading fills and unlocks a fresh block before checking its layout.
 * A block returned by the copying or reading function belongs to the caller.
 */
#include "hostlib/annot/dibblock.h"

#include "hostlib/image/codec/codec.h"

#include <cstring>

namespace annot {

HGLOBAL DuplicateBlock(HGLOBAL hBlock) {
    if (!hBlock)
        return nullptr;
    SIZE_T size = GlobalSize(hBlock);
    const void* source = GlobalLock(hBlock);
    if (!source)
        return nullptr;
    HGLOBAL hCopy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (void* target = hCopy ? GlobalLock(hCopy) : nullptr) {
        std::memcpy(target, source, size);
        GlobalUnlock(hCopy);
    }
    GlobalUnlock(hBlock);
    return hCopy;
}

void FreeBlock(HGLOBAL& hBlock) {
    if (hBlock)
        GlobalFree(hBlock);
    hBlock = nullptr;
}

void WriteDibBlock(CArchive& ar, HGLOBAL hDib) {
    SIZE_T size = hDib ? GlobalSize(hDib) : 0;
    const void* bytes = size ? GlobalLock(hDib) : nullptr;
    // The count field has 32 bits, so a larger block is stored like a missing one: a count of 0
    // and no bytes.
    if (!bytes || size > 0xFFFFFFFFu) {
        if (bytes)
            GlobalUnlock(hDib);
        ar << static_cast<DWORD>(0);
        return;
    }
    ar << static_cast<DWORD>(size);
    ar.Write(bytes, static_cast<UINT>(size));
    GlobalUnlock(hDib);
}

// The header fields that the image library's layout check trusts are checked here first: the block
// holds a whole header and its colour count fits a colour table.
static bool HeaderPlausible(HGLOBAL hDib) {
    if (GlobalSize(hDib) < sizeof(BITMAPINFOHEADER))
        return false;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDib));
    const bool plausible = header->biSize >= sizeof(BITMAPINFOHEADER) && header->biClrUsed <= 256;
    GlobalUnlock(hDib);
    return plausible;
}

HGLOBAL ReadDibBlock(CArchive& ar) {
    DWORD size = 0;
    ar >> size;
    if (size == 0)
        return nullptr;
    ar.EnsureAvailable(size);
    HGLOBAL hDib = GlobalAlloc(GMEM_MOVEABLE, size);
    void* bytes = hDib ? GlobalLock(hDib) : nullptr;
    if (!bytes) {
        FreeBlock(hDib);
        AfxThrowMemoryException();
    }
    UINT got = ar.Read(bytes, size);
    GlobalUnlock(hDib);
    // The order matters: a short read ends the test before the partly filled block is parsed as a
    // header.
    if (got != size || !HeaderPlausible(hDib) || viz::DibTypeCode(hDib) < 0) {
        // Freed before the throw, since the caller never receives the handle.
        FreeBlock(hDib);
        AfxThrowArchiveException(got != size ? CArchiveException::endOfFile : CArchiveException::badSchema,
                                 ar.m_strFileName);
    }
    return hDib;
}

} // namespace annot
