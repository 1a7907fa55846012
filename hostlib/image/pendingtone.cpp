/*
 * Records which rectangle of an image a tone curve applies to, and later makes those pixels by
 * copying the rectangle and curving the copy, provided the source still has the revision recorded.
 */
#include "hostlib/image/pendingtone.h"

#include "hostlib/image/pviz.h"

namespace viz::img {

bool DescribeToneBlock(const PViz* pSource, const RECT* pRect, PViz* pResult,
                       std::shared_ptr<const ToneCurve> curve) {
    if (!pSource || !pRect || !pResult || pResult == pSource || !curve || pSource->IsEmpty() ||
        pRect->right <= pRect->left || pRect->bottom <= pRect->top)
        return false;
    // A pending source is decoded now, so that the description reads settled pixels.
    if (!pSource->ReadHandle())
        return false;
    auto tone = std::make_shared<PendingTone>();
    *tone = {pSource, pSource->Revision(), pSource->GetImageType(), *pRect, std::move(curve)};
    pResult->AttachPending(std::move(tone));
    return true;
}

HGLOBAL MakePendingTone(const PendingTone& tone) {
    const PViz* source = tone.source;
    // The comparison reads through the pointer, so the source must still exist here; a changed
    // revision means other pixels than those described.
    if (!source || source->Revision() != tone.revision || !tone.curve)
        return nullptr;
    PViz block;
    int width = tone.rect.right - tone.rect.left, height = tone.rect.bottom - tone.rect.top;
    // Type 11 keeps the source's format, and the new image starts zeroed, so what lies outside the
    // source stays blank.
    if (!block.CreateImage(source->GetBI(), width, height, 11, 15, 0, 0) ||
        !block.CopyRect(source, nullptr, &tone.rect, 0))
        return nullptr;
    DibView view;
    if (!ViewBlock(block.ReadHandle(), &view) || !ApplyTone(view, *tone.curve))
        return nullptr;
    return block.Detach();
}

bool CanReadPendingTone(const PendingTone& tone) {
    return tone.type == kImageTrueColor || tone.type == kImage32Bit;
}

} // namespace viz::img
