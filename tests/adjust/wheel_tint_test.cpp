// The colour wheel's arithmetic: picked points to tints as the dialog computes them.
#include "adjust/wheel_tint.h"

#include <gtest/gtest.h>

namespace {

// An even radius makes half strength exact at 21 pixels, and a centre away from the origin shows
// that offsets are taken from it.
constexpr short kCx = 228, kCy = 67, kRadius = 42;

struct Tint {
    short red, green, blue;
    bool operator==(const Tint&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Tint& t) {
    return out << "(" << t.red << ", " << t.green << ", " << t.blue << ")";
}

// Offsets are relative to the centre, with positive dy downward on the screen. The start value 7
// occurs in none of the expected tints, so a pick that wrote nothing would fail the comparison.
Tint PickAt(int dx, int dy, Tint start = {7, 7, 7}) {
    WheelPointToTint(kCx, kCy, kRadius, short(kCx + dx), short(kCy + dy), &start.red, &start.green,
                     &start.blue);
    return start;
}

// Direction chooses the hue and distance the strength. To the right is red: at 42 pixels the
// strength is 42 / 42 = 1, giving (100, -100, -100), and at 21 it is 0.5, which halves only the
// negative parts to (100, -50, -50).
TEST(WheelTint, PicksGiveTheTintsOfTheirDirectionAndDistance) {
    struct Case {
        const char* where;
        int dx, dy;
        Tint want;
    } cases[] = {
        {"centre", 0, 0, {0, 0, 0}},
        {"42 right", 42, 0, {100, -100, -100}},
        {"42 up", 0, -42, {0, 100, -100}},
        {"42 left", -42, 0, {-100, 50, 50}},
        {"42 down", 0, 42, {0, -100, 100}},
        {"21 right", 21, 0, {100, -50, -50}},
        // Beyond the radius the strength stays full.
        {"60 right", 60, 0, {100, -100, -100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickAt(c.dx, c.dy), c.want) << c.where;
}

// A negative coordinate in either the picked point or the centre makes the call leave its outputs
// alone.
TEST(WheelTint, NegativeCoordinatesLeaveTheTintAsItWas) {
    Tint before{11, -22, 33};
    Tint got = before;
    WheelPointToTint(kCx, kCy, kRadius, -1, kCy, &got.red, &got.green, &got.blue);
    EXPECT_EQ(got, before);
    WheelPointToTint(-5, kCy, kRadius, kCx, kCy, &got.red, &got.green, &got.blue);
    EXPECT_EQ(got, before);
}

// Screen y is turned over, so five pixels up, dy = -5, is 90 degrees and five down is 270. For
// (10, -1) the angle is atan(1 / 10), about 5.7105 degrees.
TEST(WheelTint, AngleCoversEachQuadrantCounterClockwiseWithYUp) {
    struct Case {
        int dx, dy; // screen offsets: y grows downward
        double want;
    } cases[] = {
        {5, 0, 0},     {0, -5, 90},  {-5, 0, 180}, {0, 5, 270},      {5, -5, 45},
        {-5, -5, 135}, {-5, 5, 225}, {5, 5, 315},  {10, -1, 5.7105},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WheelAngle(kCx, kCy, short(kCx + c.dx), short(kCy + c.dy)), c.want, 1e-3)
            << c.dx << "," << c.dy;
    // Just below the right-hand axis the angle comes within a hair of 360; its hue rounds to 360,
    // which is red again.
    EXPECT_NEAR(WheelAngle(0, 0, 30000, 1), 359.998, 1e-3);
    // The same offset sent through the full conversion: 30100 - 100 = 30000 across and 101 - 100 =
    // 1 down. The distance is far beyond the radius, so the strength is full.
    Tint t{};
    WheelPointToTint(100, 100, kRadius, 30100, 101, &t.red, &t.green, &t.blue);
    EXPECT_EQ(t, (Tint{100, -100, -100}));
}

TEST(WheelTint, SaturationIsTheDistanceOverTheRadiusClamped) {
    EXPECT_DOUBLE_EQ(WheelSaturation(kCx, kCy, kRadius, kCx, kCy), 0.0);
    EXPECT_DOUBLE_EQ(WheelSaturation(kCx, kCy, kRadius, kCx + 21, kCy), 0.5);
    // The offset (30, 40) is 50 pixels long, and 50 / 42 is above 1, so it is clamped.
    EXPECT_DOUBLE_EQ(WheelSaturation(kCx, kCy, kRadius, kCx + 30, kCy + 40), 1.0);
    EXPECT_DOUBLE_EQ(WheelSaturation(kCx, kCy, 0, kCx + 1, kCy), 1.0) << "a zero radius divides nothing";
}

// Valid hues run from 0 to 360 with both ends included; 361 and -1 must leave the three outputs
// untouched.
TEST(WheelTint, HueOutsideTheCircleWritesNothing) {
    Tint t{1, 2, 3};
    HsiToTint(361, 0.5, 128, &t.red, &t.green, &t.blue);
    HsiToTint(-1, 0.5, 128, &t.red, &t.green, &t.blue);
    EXPECT_EQ(t, (Tint{1, 2, 3}));
    HsiToTint(360, 1.0, 128, &t.red, &t.green, &t.blue);
    EXPECT_EQ(t, (Tint{100, -100, -100})) << "360 is red again";
}

// A distance equal to the radius counts as a hit. The diagonal points show that the area is round:
// (-30, 30) lies within 42 on each axis, yet outside the circle.
TEST(WheelTint, HitTestIncludesTheRim) {
    POINT centre{kCx, kCy};
    EXPECT_TRUE(WheelHitTest(centre, kRadius, POINT{kCx + 42, kCy}));
    EXPECT_FALSE(WheelHitTest(centre, kRadius, POINT{kCx + 43, kCy}));
    EXPECT_TRUE(WheelHitTest(centre, kRadius, POINT{kCx - 29, kCy + 29})) << "41.01 from the centre";
    EXPECT_FALSE(WheelHitTest(centre, kRadius, POINT{kCx - 30, kCy + 30})) << "42.43 from the centre";
}

} // namespace
