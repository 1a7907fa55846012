// Thumbnails and fitted copies.
#include "hostlib/image/vizfuncs.h"

#include "hostlib/image/resample.h"

using namespace viz::img;

namespace {

// A block with the view fitted into the box (a copy when it already fits); the sizes are updated.
HGLOBAL FittedBlock(HGLOBAL source, int* pnWidth, int* pnHeight) {
    DibView view;
    if (!pnWidth || !pnHeight || !ViewBlock(source, &view) || *pnWidth <= 0 || *pnHeight <= 0)
        return nullptr;
    int w = 0, h = 0;
    FitInBox(view.width, view.height, *pnWidth, *pnHeight, &w, &h);
    HGLOBAL block = w == view.width && h == view.height ? DuplicateBlock(source) : ResampleBlock(view, w, h);
    if (block)
        *pnWidth = w, *pnHeight = h;
    return block;
}

} // namespace

BOOL VIZ_CreateThumbnailFromVIZ(const PViz* pImage, HGLOBAL* phThumb, int* pnWidth, int* pnHeight) {
    if (!pImage || !phThumb)
        return FALSE;
    HGLOBAL block = FittedBlock(pImage->GetHandle(), pnWidth, pnHeight);
    if (!block)
        return FALSE;
    if (*phThumb)
        GlobalFree(*phThumb);
    *phThumb = block;
    return TRUE;
}

BOOL VIZ_RescaleFromVIZ2VIZ(const PViz* pSource, PViz* pOut, int* pnWidth, int* pnHeight) {
    if (!pSource || !pOut)
        return FALSE;
    HGLOBAL block = FittedBlock(pSource->GetHandle(), pnWidth, pnHeight);
    return block && pOut->Attach(block) ? TRUE : FALSE;
}

BOOL VIZ_RescaleFromDIB2VIZ(const HGLOBAL* phDib, PViz* pOut, int* pnWidth, int* pnHeight) {
    if (!phDib || !pOut)
        return FALSE;
    HGLOBAL block = FittedBlock(*phDib, pnWidth, pnHeight);
    return block && pOut->Attach(block) ? TRUE : FALSE;
}
