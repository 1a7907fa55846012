// The whole-number scale real windows are shown at on a large screen: everything above the presenter
// paints at 96 dpi in logical pixels, and the presenter shows each pixel as a square of scale x scale
// (nearest, so the classic look stays crisp) and maps input back.
#pragma once

namespace present {

constexpr int kLargestScale = 3;

// A setting of 1 to 3 wins; else GDK_SCALE's whole number; else the X server's Xft.dpi, 96 a step,
// rounded down; else 1. Values out of range count as not given, except that a larger dpi or
// GDK_SCALE stops at the largest scale.
int ChooseDisplayScale(int setting, const char* gdkScale, int xftDpi);

} // namespace present
