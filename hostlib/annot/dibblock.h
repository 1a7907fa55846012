// Image blocks (packed DIBs in global memory) as annotation objects keep, copy and archive them.
#pragma once

#include "platform/afx/afx.h"

namespace annot {

// A new block with the same bytes, or NULL for NULL (or when memory runs out).
HGLOBAL DuplicateBlock(HGLOBAL hBlock);
// Releases the block when there is one and sets the handle to NULL.
void FreeBlock(HGLOBAL& hBlock);

// A block in an archive: its byte count (0 for none), then the bytes.
void WriteDibBlock(CArchive& ar, HGLOBAL hDib);
// Reads a block written by WriteDibBlock. The count is checked against what remains of the archive
// before anything is allocated, and the bytes must form a DIB of one of the image library's layouts;
// anything else is refused with CArchiveException::badSchema. NULL for a count of 0.
HGLOBAL ReadDibBlock(CArchive& ar);

} // namespace annot
