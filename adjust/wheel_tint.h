// The colour wheel's arithmetic: from a picked point to the hue, the saturation and the three signed
// tint values, and the hit test of the active disc. Coordinates travel as 16-bit values, as the
// dialog passes them.
#pragma once

#include "platform/kernel/wintypes.h"

// The fixed approximation of pi the wheel uses throughout, and the constants derived from it.
inline constexpr double kWheelPi = 3.14159;
inline constexpr double kWheelPiThird = 1.0471966666666666;
inline constexpr double kWheelTwoPiThirds = 2.094393333333333;
inline constexpr double kWheelFourPiThirds = 4.188786666666666;

// TRUE when the point lies at most `radius` from the centre.
BOOL WheelHitTest(POINT center, int radius, POINT point);

// Distance from the centre over the radius, clamped to 0..1.
double WheelSaturation(short cx, short cy, short radius, short mx, short my);
// Degrees counter-clockwise from the right, the screen's y axis turned upward; 0 <= angle < 360.
double WheelAngle(short cx, short cy, short mx, short my);
// Hue (0 to 360 degrees), saturation and intensity to the three tint values (-100 to 100); a hue
// outside 0..360 writes nothing.
void HsiToTint(int hue, double saturation, int intensity, short* pRed, short* pGreen, short* pBlue);
// The whole road from a picked point to the tint; a negative coordinate leaves the tint as it was.
void WheelPointToTint(short cx, short cy, short radius, short mx, short my, short* pRed, short* pGreen,
                      short* pBlue);
