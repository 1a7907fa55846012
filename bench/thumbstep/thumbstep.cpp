// The file dialog's thumbnail step for one image file: open it, write its information file beside
// the thumbnail, make the thumbnail that fits the box and save it as a BMP file.
//
//   thumbstep IMAGE THUMBNAIL.bmp [WIDTHxHEIGHT]     (box 160x120 by default)
//
// The information file takes the thumbnail's folder and name and the image's extension with its
// fourth character (the dot counting as the first) made "_": photo.jpg gives photo.jp_. Its one
// line holds type code, horizontal dots per metre, width and height. They come from the image's
// accessors, which answer from the file's header, so the full-size image is never decoded.
#include "hostlib/image/vizfuncs.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path InfoFilePath(const fs::path& image, const fs::path& thumbnail) {
    std::string extension = image.extension().string();
    if (extension.size() >= 4)
        extension[3] = '_';
    return thumbnail.parent_path() / (thumbnail.stem().string() + extension);
}

bool WriteInfoFile(const fs::path& path, const PViz& image) {
    FILE* file = std::fopen(path.string().c_str(), "w");
    if (!file)
        return false;
    std::fprintf(file, "%d %d %d %d\r\n", image.GetImageType(), int(image.GetDpmX()), image.GetImageWidth(),
                 image.GetImageHeight());
    return std::fclose(file) == 0;
}

bool ParseBox(const char* text, int* width, int* height) {
    return std::sscanf(text, "%dx%d", width, height) == 2 && *width > 0 && *height > 0;
}

int ThumbnailStep(const fs::path& imagePath, const fs::path& thumbPath, int boxWidth, int boxHeight) {
    auto image = std::make_unique<PViz>();
    if (!VIZ_OpenImageDeferred(imagePath.wstring().c_str(), image.get(), 15, 0)) {
        std::fprintf(stderr, "thumbstep: cannot open %s\n", imagePath.string().c_str());
        return 1;
    }
    WriteInfoFile(InfoFilePath(imagePath, thumbPath), *image); // a failure leaves zeros, as the dialog shows
    HGLOBAL thumb = nullptr;
    int width = boxWidth, height = boxHeight;
    bool saved = VIZ_CreateThumbnailFromVIZ(image.get(), &thumb, &width, &height) &&
                 VIZ_SAVEDIB(&thumb, 1, 15, thumbPath.wstring().c_str());
    if (thumb)
        GlobalFree(thumb);
    if (!saved) {
        std::fprintf(stderr, "thumbstep: no thumbnail of %s\n", imagePath.string().c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int boxWidth = 160, boxHeight = 120;
    if (argc < 3 || argc > 4 || (argc == 4 && !ParseBox(argv[3], &boxWidth, &boxHeight))) {
        std::fprintf(stderr, "usage: thumbstep IMAGE THUMBNAIL.bmp [WIDTHxHEIGHT]\n");
        return 2;
    }
    return ThumbnailStep(argv[1], argv[2], boxWidth, boxHeight);
}
