// Thumbnails and fitted copies. A reduction first averages square boxes of the largest integer size
// that keeps the wanted size, then resamples the rest of the way by area, each box weighted by the
// part of the image it covers; an image still pending on its file gets the boxes while it decodes,
// so its full-size pixels are never held. A JPEG file decodes at reduced scale through its inverse
// DCT first, so its boxes are not known here and its reduced pixels count as equal.
#include "hostlib/image/vizfuncs.h"

#include "hostlib/image/boxreduce.h"
#include "hostlib/image/pendingfile.h"
#include "hostlib/image/resample.h"

using namespace viz::img;

namespace {

// The reduced view of an image of fullWidth x fullHeight resampled the rest of the way.
HGLOBAL FromBoxes(const DibView& reduced, int fullWidth, int fullHeight, int width, int height) {
    int side = BoxSide(fullWidth, fullHeight, width, height);
    HGLOBAL block = ResampleBoxes(reduced, side, fullWidth, fullHeight, width, height);
    return block ? block : ResampleBlock(reduced, width, height);
}

// The view reduced (or copied, at its own size) to width x height.
HGLOBAL FitView(HGLOBAL source, const DibView& view, int width, int height) {
    if (width == view.width && height == view.height)
        return DuplicateBlock(source);
    HGLOBAL boxed = ReduceByBoxes(view, width, height);
    DibView reduced;
    if (!ViewBlock(boxed, &reduced))
        return ResampleBlock(view, width, height);
    HGLOBAL block = FromBoxes(reduced, view.width, view.height, width, height);
    GlobalFree(boxed);
    return block;
}

HGLOBAL FitPending(const PendingFile& file, int width, int height) {
    const viz::ImageFacts& facts = file.facts;
    if (width == facts.width && height == facts.height)
        return DecodePendingFull(file);
    // Black and white keeps its palette's say in the result type: it is small, decode it whole.
    bool whole = facts.typeCode == viz::kImageBlackWhite;
    HGLOBAL decoded = whole ? DecodePendingFull(file) : DecodePendingReduced(file, width, height);
    DibView view;
    HGLOBAL block = nullptr;
    if (!ViewBlock(decoded, &view))
        block = nullptr;
    else if (whole)
        block = FitView(decoded, view, width, height);
    else if (facts.format == viz::FileFormat::Jpeg)
        block = ResampleBlock(view, width, height);
    else
        block = FromBoxes(view, facts.width, facts.height, width, height);
    if (decoded)
        GlobalFree(decoded);
    return block;
}

bool FitSize(int width, int height, const int* pnWidth, const int* pnHeight, int* w, int* h) {
    if (!pnWidth || !pnHeight || *pnWidth <= 0 || *pnHeight <= 0 || width <= 0 || height <= 0)
        return false;
    FitInBox(width, height, *pnWidth, *pnHeight, w, h);
    return true;
}

// A block with the image fitted into the box; the sizes are updated on success.
HGLOBAL FittedBlock(HGLOBAL source, const PendingFile* pending, int* pnWidth, int* pnHeight) {
    DibView view;
    int w = 0, h = 0;
    HGLOBAL block = nullptr;
    if (pending) {
        if (FitSize(pending->facts.width, pending->facts.height, pnWidth, pnHeight, &w, &h))
            block = FitPending(*pending, w, h);
    } else if (ViewBlock(source, &view) && FitSize(view.width, view.height, pnWidth, pnHeight, &w, &h)) {
        block = FitView(source, view, w, h);
    }
    if (block)
        *pnWidth = w, *pnHeight = h;
    return block;
}

HGLOBAL FittedImage(const PViz* pImage, int* pnWidth, int* pnHeight) {
    const PendingFile* pending = pImage->PendingSource();
    return FittedBlock(pending ? nullptr : pImage->GetHandle(), pending, pnWidth, pnHeight);
}

} // namespace

BOOL VIZ_CreateThumbnailFromVIZ(const PViz* pImage, HGLOBAL* phThumb, int* pnWidth, int* pnHeight) {
    if (!pImage || !phThumb)
        return FALSE;
    HGLOBAL block = FittedImage(pImage, pnWidth, pnHeight);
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
    HGLOBAL block = FittedImage(pSource, pnWidth, pnHeight);
    return block && pOut->Attach(block) ? TRUE : FALSE;
}

BOOL VIZ_RescaleFromDIB2VIZ(const HGLOBAL* phDib, PViz* pOut, int* pnWidth, int* pnHeight) {
    if (!phDib || !pOut)
        return FALSE;
    HGLOBAL block = FittedBlock(*phDib, nullptr, pnWidth, pnHeight);
    return block && pOut->Attach(block) ? TRUE : FALSE;
}
