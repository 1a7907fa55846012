/*
 * Keeps one picture per page view, in a map keyed by window handle, and draws it scaled down to
 * fit the sheet. Setting and replacing a picture both go through Show, which swaps the image,
 * drops the scaled copy and asks for a repaint; the next paint builds a new copy. Replacing also
 * records an undo pair that shares ownership of the old and new images. Painting never creates a
 * picture, whereas PageImage generates the photo when there is none.
 */
#include "app/page_image.h"

#include "app/thumb_photo.h"
#include "app/undo_history.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/windows.h"

#include <algorithm>
#include <map>

namespace host {
namespace {

constexpr int kSheetMargin = 24;
constexpr int kPhotoWidth = 1600, kPhotoHeight = 1200;

using ImageRef = std::shared_ptr<PViz>;

// Each page view's picture, with the copy fitted to the sheet that painting draws: resampling a
// large photo on every paint would make the page slow to show.
struct PagePicture {
    ImageRef image;
    std::unique_ptr<PViz> fitted;
    SIZE fittedSize{0, 0};
};

std::map<HWND, PagePicture>& Pictures() {
    static std::map<HWND, PagePicture> pictures;
    return pictures;
}

void Show(HWND pageView, ImageRef image) {
    PagePicture& picture = Pictures()[pageView];
    picture.image = std::move(image);
    // FittedCopy compares sizes only, so a copy left here would go on showing the old picture
    // wherever the new one fits the same size.
    picture.fitted.reset();
    if (IsWindow(pageView))
        InvalidateRect(pageView, nullptr, FALSE);
}

const PViz* FittedCopy(PagePicture& picture, SIZE size) {
    // Resamples only when the copy is missing or the size has changed: going from 952 to 900
    // pixels wide costs one resample, and later paints at 900 reuse it.
    if (!picture.fitted || picture.fittedSize.cx != size.cx || picture.fittedSize.cy != size.cy) {
        picture.fitted = std::make_unique<PViz>();
        if (!picture.fitted->GenerateImageW(picture.image.get(), 7, size.cx, size.cy))
            picture.fitted.reset();
        picture.fittedSize = size;
    }
    return picture.fitted.get();
}

} // namespace

PViz* PageImage(HWND pageView) {
    PagePicture& picture = Pictures()[pageView];
    if (!picture.image)
        picture.image = GeneratePhoto(kPhotoWidth, kPhotoHeight);
    return picture.image.get();
}

void SetPageImage(HWND pageView, std::unique_ptr<PViz> image) {
    // A null image leaves the page without a picture until PageImage is next asked for one.
    Show(pageView, ImageRef(std::move(image)));
}

bool ReplacePageImage(HWND pageView, std::unique_ptr<PViz> next) {
    if (!next || !PageImage(pageView))
        return false;
    // The PageImage call above has made sure there is a picture, so `before` is never null. Both
    // references are captured by the undo actions, which keep the images alive while the history
    // holds them.
    ImageRef before = Pictures()[pageView].image, after(std::move(next));
    Show(pageView, after);
    if (CUndoHistory* history = PageUndoHistory(pageView))
        history->Push([pageView, before] { Show(pageView, before); },
                      [pageView, after] { Show(pageView, after); });
    return true;
}

RECT PageImageRect(const PViz& image, const RECT& page) {
    int boxWidth = std::max(0, int(page.right - page.left) - 2 * kSheetMargin);
    int boxHeight = std::max(0, int(page.bottom - page.top) - 2 * kSheetMargin);
    int width = image.GetImageWidth(), height = image.GetImageHeight();
    if (width <= 0 || height <= 0 || boxWidth == 0 || boxHeight == 0)
        return RECT{page.left, page.top, page.left, page.top};
    // Fitted to the box's width unless that makes it too tall; never enlarged.
    double scale = std::min({double(boxWidth) / width, double(boxHeight) / height, 1.0});
    // With a page of 1000 by 800 the box is 952 by 752. A 1600 by 1200 photo gets scale 0.595 and
    // becomes 952 by 714; a 400 by 300 one keeps its size and starts at x = 24 + 276 = 300. The
    // lower bound of 1 keeps a very thin image visible.
    int w = std::max(1, int(width * scale + 0.5)), h = std::max(1, int(height * scale + 0.5));
    int left = page.left + kSheetMargin + (boxWidth - w) / 2;
    int top = page.top + kSheetMargin;
    return RECT{left, top, left + w, top + h};
}

void PaintPageImage(HWND pageView, HDC dc, const RECT& page) {
    // Uses find rather than the index operator, so that painting adds no entry for a view without
    // a picture.
    auto found = Pictures().find(pageView);
    PViz* image = found == Pictures().end() ? nullptr : found->second.image.get();
    if (!image)
        return;
    RECT where = PageImageRect(*image, page);
    SIZE size{where.right - where.left, where.bottom - where.top};
    if (size.cx <= 0 || size.cy <= 0)
        return;
    if (const PViz* fitted = FittedCopy(Pictures()[pageView], size))
        VIZ_DrawImage(dc, const_cast<PViz*>(fitted), POINT{0, 0}, pageView, &where, 1);
}

void ForgetPageImage(HWND pageView) {
    Pictures().erase(pageView);
}

} // namespace host
