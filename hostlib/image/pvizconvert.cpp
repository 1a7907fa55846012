// PViz conversions between type codes.
#include "hostlib/image/pviz.h"

#include "hostlib/image/convert.h"

using viz::img::DibView;

BOOL PViz::ConvertImage(const PViz* pSource, int nDither, int, int, VIZPROGRESSPROC, LPARAM, int) {
    DibView source;
    // The target type is this image's current one, so an empty image has nothing to convert to and
    // fails.
    int type = GetImageType();
    if (type < 0 || !pSource || !viz::img::ViewBlock(pSource->Block(), &source))
        return FALSE;
    // Equal types are duplicated instead, which keeps pixels and palette unchanged.
    HGLOBAL block = source.type == type ? viz::img::DuplicateBlock(pSource->Block())
                                        : viz::img::ConvertBlock(source, type, nDither != 0);
    if (!block)
        return FALSE;
    Replace(block);
    return TRUE;
}

BOOL PViz::ConvertTo256Gray(VIZPROGRESSPROC, LPARAM, int) {
    DibView view;
    if (!viz::img::ViewBlock(Block(), &view))
        return FALSE;
    // Nothing is written in this case, so the block and its revision stay.
    if (view.type == viz::kImage256Greys)
        return TRUE;
    HGLOBAL block = viz::img::ConvertBlock(view, viz::kImage256Greys, false);
    if (!block)
        return FALSE;
    // The view points into the old block and must not be used after this.
    Replace(block);
    return TRUE;
}
