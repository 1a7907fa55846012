/*
 * Supplies the photograph that the adjustment tests work on and the means to check pixels against
 * it. Photo loads the file, and PhotoOfType cuts a corner out of it and converts that to another
 * type. FirstDifference decodes both images row by row to 16-bit samples and stops at the first
 * mismatch, while ColourAt decodes a single pixel.
 */
#include "tests/adjust/adjust_fixture.h"

#include "adjust/samples.h"
#include "hostlib/image/pixelrow.h"
#include "hostlib/image/vizfuncs.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace adjusttest {

std::unique_ptr<PViz> Photo() {
    const char* corpus = std::getenv("DOD_CORPUS_DIR");
    // A variable that is unset or empty selects the relative folder, which is resolved against the
    // working directory.
    std::filesystem::path path = std::filesystem::path(corpus && *corpus ? corpus : "../shared/corpus") /
                                 "libjpeg-turbo-testimages" / "testorig.jpg";
    auto photo = std::make_unique<PViz>();
    if (!VIZ_OpenImage2VIZ(path.wstring().c_str(), photo.get(), 15, 0))
        return nullptr;
    return photo;
}

std::unique_ptr<PViz> PhotoOfType(int type, int width, int height) {
    std::unique_ptr<PViz> whole = Photo();
    if (!whole)
        return nullptr;
    // A size larger than the photograph is cut down to it.
    RECT part{0, 0, std::min(width, whole->GetImageWidth()), std::min(height, whole->GetImageHeight())};
    std::unique_ptr<PViz> photo = CopyImageBlock(whole.get(), &part);
    if (!photo || type == 1)
        return photo;
    // The target starts as a 1 x 1 image that carries only the wanted type; the picture comes from
    // ConvertImage.
    auto converted = std::make_unique<PViz>();
    if (!converted->CreateImage(type, 1, 1, 0, nullptr, 0, 0, 15, 0, 0) ||
        !converted->ConvertImage(photo.get(), 0, 0, 0, nullptr, 0, 100))
        return nullptr;
    return converted;
}

COLORREF ColourAt(const PViz& image, int x, int y) {
    viz::img::DibView view;
    // Stays zero, and so gives black, when the image has no pixels to view.
    uint8_t bgr[3] = {};
    if (viz::img::ViewBlock(image.GetHandle(), &view))
        viz::img::DecodeRow8(view, y, x, 1, bgr);
    return RGB(bgr[2], bgr[1], bgr[0]);
}

std::string FirstDifference(const PViz& block, const PViz& whole, int left, int top) {
    viz::img::DibView b, w;
    if (!viz::img::ViewBlock(block.GetHandle(), &b) || !viz::img::ViewBlock(whole.GetHandle(), &w))
        return "an image has no pixels";
    if (b.type != w.type)
        return "types differ: " + std::to_string(b.type) + " and " + std::to_string(w.type);
    // A block may reach past the whole image: one 101 wide placed at left 127 of a 227 wide image
    // is compared over 100 columns.
    int width = std::min(b.width, w.width - left), height = std::min(b.height, w.height - top);
    std::vector<uint16_t> rb(size_t(width) * 3), rw(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        viz::img::DecodeRow16(b, y, 0, width, rb.data());
        viz::img::DecodeRow16(w, top + y, left, width, rw.data());
        for (size_t i = 0; i < rb.size(); ++i) {
            if (rb[i] != rw[i]) {
                std::ostringstream out;
                // Three samples make a pixel, so index 7 is channel 1 of pixel 2.
                out << "block pixel (" << i / 3 << ", " << y << ") channel " << i % 3 << ": expected "
                    << rw[i] << ", got " << rb[i];
                return out.str();
            }
        }
    }
    return {};
}

} // namespace adjusttest
