// libFuzzer target for the image operations on images of every type code with arbitrary pixels:
// thumbnails, brightness and contrast, automatic enhancement and conversion must not crash and must
// free every block; and the thumbnail of a BMP file opened without decoding must equal, byte for
// byte, the thumbnail of the same file decoded at once.
//
// Input: type, width, height, box width, box height, contrast, brightness, then pixel bytes.
//   cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_image_ops
//   build/fuzz/bin/fuzz_image_ops -max_len=16384 -timeout=10 fuzz-image-ops/
#include "hostlib/image/dibsource.h"
#include "hostlib/image/dibview.h"
#include "hostlib/image/vizfuncs.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const std::wstring& TempBmp() {
    static const std::wstring path = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string name =
            std::string(dir ? dir : "/tmp") + "/fuzz_image_ops_" + std::to_string(::getpid()) + ".bmp";
        return std::wstring(name.begin(), name.end());
    }();
    return path;
}

bool SameBlock(HGLOBAL a, HGLOBAL b) {
    if (!a || !b || GlobalSize(a) != GlobalSize(b))
        return a == b;
    bool same = std::memcmp(GlobalLock(a), GlobalLock(b), GlobalSize(a)) == 0;
    GlobalUnlock(a), GlobalUnlock(b);
    return same;
}

HGLOBAL Thumbnail(const PViz& image, int boxWidth, int boxHeight) {
    HGLOBAL thumb = nullptr;
    int w = boxWidth, h = boxHeight;
    return VIZ_CreateThumbnailFromVIZ(&image, &thumb, &w, &h) ? thumb : nullptr;
}

void CheckDeferredThumbnail(const PViz& image, int boxWidth, int boxHeight) {
    HGLOBAL dib = image.GetHandle();
    if (!VIZ_SAVEDIB(&dib, 1, 15, TempBmp().c_str()))
        return;
    PViz deferred, decoded;
    if (!VIZ_OpenImageDeferred(TempBmp().c_str(), &deferred, 15, 0) ||
        !decoded.Attach(viz::img::LoadImageFile(TempBmp())))
        std::abort(); // a BMP this library wrote must open both ways
    HGLOBAL lazy = Thumbnail(deferred, boxWidth, boxHeight), eager = Thumbnail(decoded, boxWidth, boxHeight);
    if (!SameBlock(lazy, eager))
        std::abort();
    GlobalFree(lazy), GlobalFree(eager);
}

void Adjust(const PViz& image, int contrast, int bright) {
    int c[4] = {contrast, -contrast, contrast / 2, contrast}, b[4] = {bright, bright / 3, -bright, bright};
    PViz adjusted, enhanced(image), converted;
    VIZ_CBEnhancement(&image, &adjusted, c, b, 0, 0, 0);
    VIZ_AutoEnhancement(&image, &enhanced, 0.625f, 0, 0, 0, 0);
    if (converted.CreateImage(image.GetImageType() == viz::kImageTrueColor ? viz::kImage256Greys
                                                                           : viz::kImageTrueColor,
                              1, 1, 0, nullptr, 0, 0, 15, 0, 0))
        converted.ConvertImage(&image, 0, 0, 0, nullptr, 0, 100);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 7)
        return 0;
    size_t before = kernel::LiveGlobalBlocks();
    {
        PViz image;
        int type = data[0] % 11, width = 1 + data[1] % 96, height = 1 + data[2] % 96;
        if (!image.CreateImage(type, width, height, 0, nullptr, 0, 0, 15, 0, 0))
            std::abort();
        viz::img::DibView view;
        viz::img::ViewBlock(image.GetHandle(), &view);
        size_t pixels = view.stride * size_t(view.height);
        std::memcpy(view.bits, data + 7, std::min(pixels, size - 7));
        int boxWidth = 1 + data[3] % 100, boxHeight = 1 + data[4] % 100;
        HGLOBAL thumb = Thumbnail(image, boxWidth, boxHeight);
        if (!thumb)
            std::abort();
        GlobalFree(thumb);
        CheckDeferredThumbnail(image, boxWidth, boxHeight);
        Adjust(image, int(data[5] % 201) - 100, int(data[6] % 201) - 100);
    }
    if (kernel::LiveGlobalBlocks() != before)
        std::abort();
    return 0;
}
