/*
 * Turns a described tone block into a real one by copying the rectangle out of the source and
 * running the curve over the copy, so the source itself is never altered.
 */
#include "hostlib/image/pendingtone.h"

#include "hostlib/image/pviz.h"

namespace viz::img {

HGLOBAL MakePendingTone(const PendingTone& tone) {
    const PViz* source = tone.source;
    // The revision is read through the source pointer, so this detects a changed source but not a
    // destroyed one.
    if (!source || source->Revision() != tone.revision || !tone.curve)
        return nullptr;
    PViz block;
    int width = tone.rect.right - tone.rect.left, height = tone.rect.bottom - tone.rect.top;
    if (!block.CreateImage(source->GetBI(), width, height, 11, 15, 0, 0) ||
        !block.CopyRect(source, nullptr, &tone.rect, 0))
        return nullptr;
    DibView view;
    if (!ViewBlock(block.ReadHandle(), &view) || !ApplyTone(view, *tone.curve))
        return nullptr;
    // Handed over only after the curve has been applied, so no caller receives an untoned copy.
    return block.Detach();
}

bool CanReadPendingTone(const PendingTone& tone) {
    return tone.type == kImageTrueColor || tone.type == kImage32Bit;
}

} // namespace viz::img
