// A run of text on one line: measuring it in device pixels and painting it through the DC's clip.
// Text positions and lengths the application sees are logical units; runs work in device pixels and
// these helpers convert between the two with the DC's mapping mode.
#pragma once

#include "platform/gdi/font_realize.h"
#include "platform/gdi/sink.h"

#include <string_view>
#include <vector>

namespace gdi {

// Device pixels along x for a logical length, and logical along x or y for device pixels (sign
// kept, no origin involved).
int DeviceLengthX(const DcState& s, int logical);
int LogicalLengthX(const DcState& s, int device);
int LogicalLengthY(const DcState& s, int device);

// A device position from outside held within +-2^29: still off every surface, yet a line's width or
// a glyph's offset can be added to it without overflow.
int ClampPosition(long long position);

// The pen advance of each character in device pixels, the DC's character extra included.
std::vector<int> RunAdvances(Dc& dc, RealizedFont& font, std::wstring_view text);
int Sum(const std::vector<int>& advances);

struct RunStyle {
    bool underline = false, strikeOut = false;
    int underlineFrom = -1; // also underline this one character (a DrawText prefix), -1 for none
    bool glyphs = true;     // false paints only the lines (DT_PREFIXONLY)
    bool blankTabs = false; // tabs move the pen and show nothing (DrawText)
};

// Paints the glyphs of `text` with the cell's top-left corner at `cellOrigin` (device
// coordinates), the pen moving by `advances`, in the DC's text colour.
void PaintRun(Dc& dc, Sink& sink, RealizedFont& font, POINT cellOrigin, std::wstring_view text,
              const std::vector<int>& advances, const RunStyle& style);
// Fills a device rectangle with the DC's background colour (opaque text cells, ETO_OPAQUE).
void FillBackground(Dc& dc, Sink& sink, const RECT& rect);

// A sink whose paintable area is further cut to `clip` (device coordinates), or the plain sink
// when `clip` is NULL.
class ClippedSink {
public:
    ClippedSink(Dc& dc, const RECT* clip);
    Sink& Get() { return sink_; }

private:
    struct Saved {
        bool narrowed = false;
        std::optional<Region> clip;
    };
    static Saved Narrow(Dc& dc, const RECT* clip);
    Saved saved_;
    Sink sink_;
};

} // namespace gdi
