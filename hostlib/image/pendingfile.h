// An opened image file whose header facts are known and whose pixels are decoded only when needed:
// at full size on the first access to the pixels, or at reduced scale for a thumbnail. A file that
// changed after opening (gone, broken, or now with other facts) fails to decode rather than give an
// image that disagrees with what was already reported about it.
#pragma once

#include "hostlib/image/codec/codec.h"

#include <memory>
#include <string>

namespace viz::img {

struct PendingFile {
    std::wstring path;
    ImageFacts facts;
};

// The file's facts, or NULL when its header cannot be read or describes no acceptable image.
std::shared_ptr<const PendingFile> ReadPendingFile(const std::wstring& path);

// The whole image as the codecs decode it, NULL on failure.
HGLOBAL DecodePendingFull(const PendingFile& file);
// A block of at least minWidth x minHeight pixels (unless the image is smaller) reduced as it is
// decoded, NULL on failure. Its type is the codecs' reduced type for the file's.
HGLOBAL DecodePendingReduced(const PendingFile& file, int minWidth, int minHeight);

} // namespace viz::img
