// Opening, saving and resources.
#include "hostlib/image/vizfuncs.h"

#include "hostlib/image/dibsource.h"

#include <memory>

// The whole image is decoded here, so that success means pixels: callers branch on the result.
BOOL VIZ_OpenImage2VIZ(LPCWSTR lpszPath, PViz* pImage, int, int) {
    if (!lpszPath || !pImage)
        return FALSE;
    HGLOBAL block = viz::img::LoadImageFile(lpszPath);
    if (!block)
        return FALSE;
    if (!pImage->Attach(block)) {
        GlobalFree(block);
        return FALSE;
    }
    return TRUE;
}

// Only the header is read here; the pixels follow on first use (see PViz).
BOOL VIZ_OpenImageDeferred(LPCWSTR lpszPath, PViz* pImage, int, int) {
    if (!lpszPath || !pImage)
        return FALSE;
    return pImage->OpenDeferred(lpszPath);
}

PViz* VIZ_GetVizFromResource(HINSTANCE hInstance, UINT nResID) {
    HGLOBAL block = viz::img::LoadImageResource(hInstance, nResID);
    if (!block)
        return nullptr;
    auto image = std::make_unique<PViz>();
    if (!image->Attach(block)) {
        GlobalFree(block);
        return nullptr;
    }
    return image.release();
}

BOOL VIZ_SAVEDIB(const HGLOBAL* phDib, int, int, LPCWSTR lpszPath) {
    if (!phDib || !lpszPath)
        return FALSE;
    return viz::img::SaveBmpFile(lpszPath, *phDib) ? TRUE : FALSE;
}
