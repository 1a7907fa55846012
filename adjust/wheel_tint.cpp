/*
 * Turns a point picked on a colour wheel into red, green and blue tints. WheelPointToTint takes
 * the distance from the centre as saturation and the direction as hue, and HsiToTint splits a
 * total of 1 among the three channels before ChannelTint scales each share. The functions keep no
 * state, and the hit test is separate from that path.
 */
#include "adjust/wheel_tint.h"

#include <algorithm>
#include <cmath>

namespace {

// A channel's share of the intensity to 0..255, then to a signed tint: 128 is neutral.
short ChannelTint(double share, int intensity) {
    // At intensity 128 a share of 1/3 gives 128 and tint 0, a share of 0 gives -100, and a share
    // of 1 gives 384, cut to 255, hence 100. The two divisors let both ends reach 100 exactly.
    int c = std::clamp(int(std::trunc(share * intensity * 3 + 0.5)), 0, 255);
    return short(c <= 128 ? (c - 128) * 100 / 128 : (c - 128) * 100 / 127);
}

// The rising share of the sector that starts at `theta` radians past the sector's first primary.
double RisingShare(double saturation, double theta) {
    // Goes from (1 + 2s) / 3 at theta 0 down to (1 - s) / 3 at 120 degrees, so neighbouring
    // sectors meet without a jump.
    return (1 + saturation * std::cos(theta) / std::cos(kWheelPiThird - theta)) / 3;
}

} // namespace

BOOL WheelHitTest(POINT center, int radius, POINT point) {
    // Subtracting as doubles keeps far-apart coordinates from overflowing.
    double dx = double(point.x) - center.x, dy = double(point.y) - center.y;
    return std::sqrt(dx * dx + dy * dy) <= radius ? TRUE : FALSE;
}

double WheelSaturation(short cx, short cy, short radius, short mx, short my) {
    long long dy = cy - my, dx = mx - cx;
    // Differences of 16-bit values reach 65535, whose square needs more than 32 bits.
    long long sum = dy * dy + dx * dx;
    if (radius == 0)
        return sum == 0 ? 0.0 : 1.0; // a disc without extent: any distance is the rim
    double s = std::sqrt(double(sum) / (double(radius) * double(radius)));
    return std::clamp(s, 0.0, 1.0);
}

double WheelAngle(short cx, short cy, short mx, short my) {
    int dx = mx - cx, dy = cy - my;
    double angle;
    if (dy == 0)
        angle = dx >= 0 ? 0 : 180;
    else if (dx == 0)
        angle = dy > 0 ? 90 : 270;
    else {
        // The arctangent covers only the right half: dx -1, dy 1 gives -45, corrected to 135, and
        // dx 1, dy -1 gives -45, corrected to 315.
        double slope = std::atan(double(dy) / double(dx)) * 180 / kWheelPi;
        angle = dx < 0 ? 180 + slope : (dy > 0 ? slope : 360 + slope);
    }
    return std::trunc(angle) == 360 ? 0 : angle;
}

void HsiToTint(int hue, double saturation, int intensity, short* pRed, short* pGreen, short* pBlue) {
    double theta = hue * kWheelPi / 180, r, g, b;
    if (hue >= 0 && hue <= 120) {
        b = (1 - saturation) / 3;
        r = RisingShare(saturation, theta);
        g = 1 - r - b;
    } else if (hue > 120 && hue <= 240) {
        r = (1 - saturation) / 3;
        g = RisingShare(saturation, theta - kWheelTwoPiThirds);
        b = 1 - r - g;
    } else if (hue > 240 && hue <= 360) {
        g = (1 - saturation) / 3;
        b = RisingShare(saturation, theta - kWheelFourPiThirds);
        r = 1 - g - b;
    } else {
        return;
    }
    *pRed = ChannelTint(r, intensity);
    *pGreen = ChannelTint(g, intensity);
    *pBlue = ChannelTint(b, intensity);
}

void WheelPointToTint(short cx, short cy, short radius, short mx, short my, short* pRed, short* pGreen,
                      short* pBlue) {
    if (cx < 0 || cy < 0 || mx < 0 || my < 0)
        return;
    double saturation = WheelSaturation(cx, cy, radius, mx, my);
    // Rounding can turn 359.6 into 360, which the last sector accepts and which gives the same
    // tint as hue 0.
    int hue = int(WheelAngle(cx, cy, mx, my) + 0.5);
    HsiToTint(hue, saturation, 128, pRed, pGreen, pBlue);
}
