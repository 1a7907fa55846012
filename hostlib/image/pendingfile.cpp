/*
 * Reads an image file's header first and its pixels later, checking each decode against the facts
 * recorded at the start. Both decoders share one checked step that frees a block whose facts
 * differ, so callers get either a matching block or NULL. The full decode also holds the block to
 * the recorded type, which the reduced one leaves out because reduction may change the type.
 */
#include "hostlib/image/pendingfile.h"

#include "hostlib/image/dibview.h"

namespace viz::img {

namespace {

bool SameFacts(const ImageFacts& a, const ImageFacts& b) {
    return a.format == b.format && a.width == b.width && a.height == b.height && a.typeCode == b.typeCode &&
           a.dpmX == b.dpmX && a.dpmY == b.dpmY;
}

HGLOBAL DecodeChecked(const PendingFile& file, int minWidth, int minHeight) {
    ImageFacts decoded;
    HGLOBAL block = Decode(file.path, &decoded, minWidth, minHeight);
    // The facts compared are those the decoder reports for the file, not the size of the block,
    // which may be reduced.
    if (block && (!SameFacts(decoded, file.facts) || TypeOfBlock(block) < 0)) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

} // namespace

std::shared_ptr<const PendingFile> ReadPendingFile(const std::wstring& path) {
    auto file = std::make_shared<PendingFile>();
    file->path = path;
    const ImageFacts& f = file->facts;
    // `f` refers to the facts that ReadFacts fills, so that call must stay first. The product is
    // taken in 64 bits so that two large dimensions cannot overflow int.
    if (!ReadFacts(path, &file->facts) || BitsForType(f.typeCode) == 0 || f.width <= 0 || f.height <= 0 ||
        f.width > kMaxDimension || f.height > kMaxDimension || (long long)f.width * f.height > kMaxPixels)
        return nullptr;
    return file;
}

HGLOBAL DecodePendingFull(const PendingFile& file) {
    HGLOBAL block = DecodeChecked(file, 0, 0);
    DibView view;
    if (block && (!ViewBlock(block, &view) || view.type != file.facts.typeCode)) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

HGLOBAL DecodePendingReduced(const PendingFile& file, int minWidth, int minHeight) {
    return DecodeChecked(file, minWidth, minHeight);
}

} // namespace viz::img
