// The page's image as the view shows it: resampled once to the size it fills on the sheet and kept,
// so that a paint copies pixels instead of resampling the whole photo. It is made again only when the
// image or that size changes.
#pragma once

#include "platform/kernel/wintypes.h"

class PViz;

namespace host {

class CFittedPicture {
public:
    CFittedPicture() = default;
    CFittedPicture(const CFittedPicture&) = delete;
    CFittedPicture& operator=(const CFittedPicture&) = delete;
    ~CFittedPicture();

    // Draws `image` (whose identity is `generation`) fitted into `area` of dc, within dc's clip; false
    // when the picture could not be made.
    bool Draw(HDC dc, PViz* image, unsigned generation, const RECT& area);
    // Drops the kept pixels.
    void Forget();
    // How many times the picture was made, for the view's tests and benchmark.
    unsigned Made() const { return m_made; }

private:
    bool Make(PViz* image, int width, int height);

    HBITMAP m_bitmap = nullptr;
    unsigned m_generation = 0;
    int m_width = 0;
    int m_height = 0;
    unsigned m_made = 0;
};

} // namespace host
