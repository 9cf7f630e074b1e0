/*
 * Checks the scalar side of cMath: random draws, clamping and stepping, angle arithmetic, and bit
 * and power-of-two helpers. Most tests walk a local table of inputs and expected results and
 * stream the inputs into the failure message, so a failing row can be identified. The random tests
 * share the C library generator's hidden state, so each seeds it first and the order of draws
 * after the seed matters. Angle tests use exact or few-ulp comparison where the arithmetic allows
 * it and a wider tolerance where trigonometry or wrapping loses digits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>

#include "NearMatchers.h"
#include "graphics/Color.h"
#include "math/Math.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    const float kPi = 3.14159265f;
    const float kTwoPi = 6.2831855f;
} // namespace

//-----------------------------------------------------------------------
// Random numbers

TEST(MathRandom, RandRectlCoversItsClosedRange)
{
    // A fixed seed makes the 2000 draws per case repeat from run to run, so the coverage check
    // below cannot fail now and then by chance.
    cMath::Randomize(1234);

    struct Case
    {
        int min, max;
    };
    // Reversed bounds draw from the range they span instead of dividing by zero.
    const Case vCases[] = {{-3, 4}, {0, 1}, {10, 10}, {5, 2}, {-1, -6}};
    for (const Case& c : vCases)
    {
        // The expected bounds are sorted here because the case may be reversed: {5, 2} must yield
        // values from 2 to 5.
        const int lLow = c.min < c.max ? c.min : c.max;
        const int lHigh = c.min < c.max ? c.max : c.min;
        std::set<int> setSeen;
        for (int i = 0; i < 2000; ++i)
        {
            const int lValue = cMath::RandRectl(c.min, c.max);
            // ASSERT ends the test at the first stray value; the count after the loop proves
            // coverage only if every value seen lies inside the range.
            ASSERT_GE(lValue, lLow) << c.min << ".." << c.max;
            ASSERT_LE(lValue, lHigh) << c.min << ".." << c.max;
            setSeen.insert(lValue);
        }
        // The set drops duplicates, so its size is the number of distinct values. For -3..4 that
        // must be 4 - (-3) + 1 = 8, which shows that both end points are drawn too.
        EXPECT_EQ(static_cast<size_t>(lHigh - lLow + 1), setSeen.size()) << c.min << ".." << c.max;
    }
}

TEST(MathRandom, RandRectlWideRangesDoNotOverflow)
{
    cMath::Randomize(99);
    for (int i = 0; i < 200; ++i)
    {
        // This range and the next each hold 2^31 values, one more than INT_MAX, so a width
        // computed as int would overflow. One bound is enough to check, as the other is the limit
        // of int itself.
        EXPECT_GE(cMath::RandRectl(0, INT_MAX), 0);
        EXPECT_LE(cMath::RandRectl(INT_MIN, -1), -1);
        // The full int range: the width does not fit an int.
        const int lValue = cMath::RandRectl(INT_MIN, INT_MAX);
        (void)lValue;
    }
}

TEST(MathRandom, RandRectfStaysWithinBounds)
{
    cMath::Randomize(42);
    for (int i = 0; i < 2000; ++i)
    {
        const float fValue = cMath::RandRectf(-2.5f, 7.0f);
        ASSERT_GE(fValue, -2.5f);
        ASSERT_LE(fValue, 7.0f);
        const float fReversed = cMath::RandRectf(3.0f, 1.0f);
        ASSERT_GE(fReversed, 1.0f);
        ASSERT_LE(fReversed, 3.0f);
    }
    // Equal bounds leave a width of zero, so the result must be exactly that bound.
    EXPECT_EQ(1.0f, cMath::RandRectf(1, 1));
}

TEST(MathRandom, SeedAndDrawOrderReproduceComponents)
{
    // The components are drawn in a fixed order (z, y, x; y, x; a, b, g, r), so the same seed
    // gives the same values as drawing them one by one in that order.
    cMath::Randomize(7);
    // Each component gets its own interval (x 0..1, y 10..11, z 20..21), so mixed-up components
    // show at once. The three calls use up one sequence, so their order must match the single
    // draws below.
    const cVector3f v3 = cMath::RandRectVector3f(cVector3f(0, 10, 20), cVector3f(1, 11, 21));
    const cVector2f v2 = cMath::RandRectVector2f(cVector2f(0, 10), cVector2f(1, 11));
    const cColor col =
        cMath::RandRectColor(cColor(0, 0.1f, 0.2f, 0.3f), cColor(0.5f, 0.6f, 0.7f, 0.8f));

    // Seeding again restarts the sequence. The nine draws that follow must keep their order, and
    // exact equality is expected because the same bounds meet the same random numbers.
    cMath::Randomize(7);
    EXPECT_EQ(cMath::RandRectf(20, 21), v3.z);
    EXPECT_EQ(cMath::RandRectf(10, 11), v3.y);
    EXPECT_EQ(cMath::RandRectf(0, 1), v3.x);
    EXPECT_EQ(cMath::RandRectf(10, 11), v2.y);
    EXPECT_EQ(cMath::RandRectf(0, 1), v2.x);
    EXPECT_EQ(cMath::RandRectf(0.3f, 0.8f), col.a);
    EXPECT_EQ(cMath::RandRectf(0.2f, 0.7f), col.b);
    EXPECT_EQ(cMath::RandRectf(0.1f, 0.6f), col.g);
    EXPECT_EQ(cMath::RandRectf(0.0f, 0.5f), col.r);

    // It is the C library generator: srand gives the same sequence.
    srand(7);
    const int lRaw = rand();
    // The generator has one shared state, so it is seeded again after rand() to make RandRectl see
    // the same raw number. The range 0..999 has 1000 values, so a raw 12345 would give 345.
    cMath::Randomize(7);
    EXPECT_EQ(lRaw % 1000, cMath::RandRectl(0, 999));
}

//-----------------------------------------------------------------------
// Clamping and stepping

TEST(MathScalar, ClampAndInterpolate)
{
    EXPECT_EQ(1.0f, cMath::Clamp(5, -1, 1));
    EXPECT_EQ(-1.0f, cMath::Clamp(-5, -1, 1));
    EXPECT_EQ(0.25f, cMath::Clamp(0.25f, -1, 1));
    // NaN compares false with both bounds, so it must come through unchanged instead of turning
    // into one of them.
    EXPECT_TRUE(std::isnan(cMath::Clamp(NAN, 0, 1)));
    // An inverted range: max wins for values above it, else min.
    EXPECT_EQ(0.0f, cMath::Clamp(2, 1, 0));

    // 2 + (4 - 2) * 0.25 = 2.5. The factor is not limited to 0..1, so 2 extrapolates to 6.
    EXPECT_EQ(2.5f, cMath::Interpolate(2, 4, 0.25f));
    EXPECT_EQ(6.0f, cMath::Interpolate(2, 4, 2));
    EXPECT_EQ(0.5f, cMath::SmoothCurve(0.5f));
    // The curve matches 3x^2 - 2x^3: for 0.2 that is 0.12 - 0.016 = 0.104.
    EXPECT_FLOAT_EQ(0.104f, cMath::SmoothCurve(0.2f));
}

TEST(MathScalar, IncreaseToStopsAtGoal)
{
    struct Case
    {
        float value, step, goal, expected;
    };
    // The step is positive and applies towards the goal from either side: 2 drops to 1.5, while
    // 0.9 + 0.5 and 1.2 - 0.5 would both pass 1 and stop there.
    const Case vCases[] = {
        {0.9f, 0.5f, 1, 1}, {1, 0.5f, 1, 1},      {2, 0.5f, 1, 1.5f},
        {1.2f, 0.5f, 1, 1}, {0, 0.25f, 1, 0.25f},
    };
    for (const Case& c : vCases)
        EXPECT_FLOAT_EQ(c.expected, cMath::IncreaseTo(c.value, c.step, c.goal)) << c.value;

    // Components step independently: x rises to 1, y falls to 4, and z would reach 3 but stops at
    // its goal 2.
    const cVector3f v3 =
        cMath::Vector3IncreaseTo(cVector3f(0, 5, 1), cVector3f(1, 1, 2), cVector3f(3, 0, 2));
    EXPECT_EQ(cVector3f(1, 4, 2), v3);
    const cVector2f v2 =
        cMath::Vector2IncreaseTo(cVector2f(0, 5), cVector2f(1, 10), cVector2f(3, 0));
    EXPECT_EQ(cVector2f(1, 0), v2);
}

TEST(MathScalar, FractionModulusAndWrap)
{
    EXPECT_FLOAT_EQ(0.75f, cMath::GetFraction(-0.25f));
    EXPECT_FLOAT_EQ(0.5f, cMath::GetFraction(3.5f));
    // The signs of both arguments are dropped: -7 and 3 give 1, where std::fmod would give -1 and
    // a floored modulus 2.
    EXPECT_FLOAT_EQ(1.0f, cMath::Modulus(-7, 3));
    EXPECT_FLOAT_EQ(1.0f, cMath::Modulus(7, -3));
    EXPECT_FLOAT_EQ(0.5f, cMath::Modulus(5.5f, 2.5f));

    struct Case
    {
        float x, min, max, expected;
    };
    // Both ends belong to the interval, so 360 stays 360. Values above count up from min (720
    // gives 0, 1000 gives 280), values below count down from max (-360 gives 360, -1000 gives 360
    // - 280 = 80).
    const Case vCases[] = {
        {370, 0, 360, 10},
        {-10, 0, 360, 350},
        {360, 0, 360, 360},
        {-360, 0, 360, 360},
        {720, 0, 360, 0},
        {0, 0, 360, 0},
        {1000, 0, 360, 280},
        {-1000, 0, 360, 80},
        {-4, -3, 3, 2},
        {7, -3, 3, 1},
        // An empty interval has one value to give.
        {5, 2, 2, 2},
    };
    for (const Case& c : vCases)
        EXPECT_FLOAT_EQ(c.expected, cMath::Wrap(c.x, c.min, c.max))
            << c.x << " in " << c.min << ".." << c.max;
}

//-----------------------------------------------------------------------
// Angles

TEST(MathAngle, DegreesAndRadians)
{
    EXPECT_FLOAT_EQ(kPi, cMath::ToRad(180));
    EXPECT_FLOAT_EQ(-kPi / 2, cMath::ToRad(-90));
    EXPECT_FLOAT_EQ(90.0f, cMath::ToDeg(kPi / 2));
}

TEST(MathAngle, ShortestDistance)
{
    struct Case
    {
        float a, b, expected;
    };
    // The result is signed, from a to b. Exact half turns depend on the angles after wrapping: 0
    // to 180 gives -180, but -90 counts as 270, and 90 - 270 = -180 comes out as 180.
    const Case vCases[] = {
        {350, 10, 20}, {10, 350, -20}, {0, 180, -180}, {180, 0, 180},
        {45, 45, 0},   {405, 45, 0},   {-90, 90, 180}, {30, 100, 70},
    };
    for (const Case& c : vCases)
        EXPECT_FLOAT_EQ(c.expected, cMath::GetAngleDistanceDeg(c.a, c.b)) << c.a << " -> " << c.b;

    EXPECT_NEAR(0.2f, cMath::GetAngleDistanceRad(kTwoPi - 0.1f, 0.1f), 1e-5f);
    const cVector3f vDist =
        cMath::Vector3AngleDistanceDeg(cVector3f(350, 0, 90), cVector3f(10, 0, 0));
    EXPECT_EQ(cVector3f(20, 0, -90), vDist);
}

TEST(MathAngle, TurnAngleStepsTheShortWayAndSnaps)
{
    struct Case
    {
        float angle, goal, step, expected;
    };
    // The snap distance is 1.5 steps: from 8 to 10 is 2, under 7.5, so the goal is returned; from
    // 350 to 10 is 20, so only one step of 5 is taken.
    const Case vCases[] = {
        {350, 10, 5, 355},                 // through the wrap point
        {10, 350, 5, 5},   {8, 10, 5, 10}, // within 1.5 steps: snaps
        {100, 50, 10, 90}, {50, 100, 10, 60}, {30, 30, 5, 30},
    };
    for (const Case& c : vCases)
        EXPECT_FLOAT_EQ(c.expected, cMath::TurnAngleDeg(c.angle, c.goal, c.step))
            << c.angle << " -> " << c.goal;

    EXPECT_FLOAT_EQ(1.0f, cMath::TurnAngleRad(0.95f, 1.0f, 0.1f));
}

TEST(MathAngle, HeadingFromPoints2D)
{
    struct Case
    {
        cVector2f to;
        float expected;
    };
    // 0 along -y, growing towards +x.
    const Case vCases[] = {
        {cVector2f(0, -1), 0},  {cVector2f(1, -1), kPi / 4},     {cVector2f(1, 0), kPi / 2},
        {cVector2f(0, 1), kPi}, {cVector2f(-1, 0), 3 * kPi / 2}, {cVector2f(-1, -1), 7 * kPi / 4},
    };
    // A start away from the origin makes the test fail if the heading uses absolute positions
    // instead of the difference.
    const cVector2f vFrom(2, 3);
    for (const Case& c : vCases)
    {
        EXPECT_NEAR(c.expected, cMath::GetAngleFromPoints2D(vFrom, vFrom + c.to), 1e-4f)
            << c.to.x << "," << c.to.y;
        // The vector of a heading points back along it.
        const cVector2f vBack = cMath::GetVectorFromAngle2D(c.expected, 2);
        // The offset is scaled to length 2 for the comparison: (1, -1) becomes about (1.414,
        // -1.414).
        EXPECT_NEAR(c.to.x * 2 / c.to.Length(), vBack.x, 1e-5f);
        EXPECT_NEAR(c.to.y * 2 / c.to.Length(), vBack.y, 1e-5f);
    }
    // A NaN coordinate must give heading 0, not spread NaN to the caller.
    EXPECT_EQ(0.0f, cMath::GetAngleFromPoints2D(cVector2f(0, 0), cVector2f(NAN, 1)));

    // Neither output can validly be -1 here, so a result that was not written would show.
    float fAngle = -1, fLength = -1;
    cMath::GetAngleFromVector(cVector2f(3, 4), &fAngle, &fLength);
    EXPECT_FLOAT_EQ(5.0f, fLength);
    // (3, 4) lies a quarter turn past -y to reach +x, then atan(4/3) further towards +y, about
    // 2.498 in total.
    EXPECT_NEAR(kPi / 2 + std::atan(4.0f / 3.0f), fAngle, 1e-5f);
}

TEST(MathAngle, AimingAnglesFromPoints3D)
{
    struct Case
    {
        cVector3f to;
        float pitch, yaw;
    };
    // Forward is -z. Pitch is reported in 0..2pi, so looking down gives 7pi/4 rather than -pi/4,
    // while yaw is zero or negative: left is -3pi/2, not pi/2.
    const Case vCases[] = {
        {cVector3f(0, 0, -5), 0, 0},                  // straight ahead
        {cVector3f(0, 2, -2), kPi / 4, 0},            // up
        {cVector3f(0, -2, -2), kTwoPi - kPi / 4, 0},  // down wraps into 3pi/2..2pi
        {cVector3f(3, 0, 0), 0, -kPi / 2},            // right: yaw is the negated heading
        {cVector3f(-1, 1, 0), kPi / 4, -3 * kPi / 2}, // left and up
    };
    const cVector3f vFrom(1, 1, 1);
    for (const Case& c : vCases)
    {
        const cVector3f vAngles = cMath::GetAngleFromPoints3D(vFrom, vFrom + c.to);
        EXPECT_NEAR(c.pitch, vAngles.x, 1e-3f) << c.to.x << "," << c.to.y << "," << c.to.z;
        EXPECT_NEAR(c.yaw, vAngles.y, 1e-3f) << c.to.x << "," << c.to.y << "," << c.to.z;
        EXPECT_EQ(0.0f, vAngles.z);
    }
}

TEST(MathAngle, VectorAngleAndSphericalCoordinates)
{
    EXPECT_EQ(0.0f, cMath::Vector3Angle(cVector3f(0, 1, 0), cVector3f(0, 1, 0)));
    EXPECT_FLOAT_EQ(kPi / 2, cMath::Vector3Angle(cVector3f(1, 0, 0), cVector3f(0, 0, 1)));
    EXPECT_FLOAT_EQ(kPi, cMath::Vector3Angle(cVector3f(1, 0, 0), cVector3f(-1, 0, 0)));

    const cVector3f vCenter(1, -2, 3);
    // Each pair is (theta, phi) with theta inside 0..pi, where the round trip has one answer. The
    // phi values 4 and 6 exceed pi, so the inverse must report 0..2pi and not a negative angle.
    const cVector2f vCases[] = {cVector2f(0.5f, 0.3f), cVector2f(2.0f, 4.0f),
                                cVector2f(1.2f, 6.0f)};
    for (const cVector2f& vCoords : vCases)
    {
        const cVector3f vPoint = cMath::GetPoint3DFromSphericalCoords(vCenter, 2.0f, vCoords);
        EXPECT_NEAR(2.0f, (vPoint - vCenter).Length(), 1e-5f);
        const cVector2f vBack = cMath::GetSphericalCoordsFromPoint3D(vCenter, vPoint);
        EXPECT_THAT(vBack, IsNear(vCoords, 1e-4f));
    }
    // theta from +y, phi from +x towards +z.
    const cVector3f vOnZ =
        cMath::GetPoint3DFromSphericalCoords(cVector3f(0, 0, 0), 1, cVector2f(kPi / 2, kPi / 2));
    EXPECT_NEAR(0.0f, vOnZ.x, 1e-6f);
    EXPECT_NEAR(0.0f, vOnZ.y, 1e-6f);
    EXPECT_NEAR(1.0f, vOnZ.z, 1e-6f);
    // Straight up has no phi.
    const cVector2f vUp =
        cMath::GetSphericalCoordsFromPoint3D(vCenter, vCenter + cVector3f(0, 3, 0));
    // Above the centre the x and z offsets are both zero, so any phi would fit; the inverse must
    // settle on 0.
    EXPECT_EQ(0.0f, vUp.x);
    EXPECT_EQ(0.0f, vUp.y);
}

//-----------------------------------------------------------------------
// Bits and powers of two

TEST(MathBits, FlagBitsAndPowers)
{
    struct Case
    {
        int n, expected;
    };
    // The shift count wraps at 32, so 33 selects bit 1 and gives 2.
    const Case vCases[] = {{0, 1}, {3, 8}, {15, 32768}, {16, 65536}, {30, 1 << 30}, {33, 2}};
    for (const Case& c : vCases)
    {
        EXPECT_EQ(c.expected, cMath::GetFlagBit(c.n)) << c.n;
        EXPECT_EQ(c.expected, cMath::Pow2(c.n)) << c.n;
    }
    // Bit 31 is the sign bit, so the result is negative although the input is a valid exponent.
    EXPECT_EQ(INT_MIN, cMath::Pow2(31));
}

TEST(MathBits, IsPow2CoversTextureSizesOnly)
{
    // Zero counts as a power of two here, while 16384 and 65536 are rejected for size alone.
    // Callers cannot use this as a general test.
    const int vTrue[] = {0, 1, 2, 4, 64, 1024, 8192};
    const int vFalse[] = {3, 6, 100, 1023, 16384, 65536, -1, -8};
    for (int n : vTrue)
        EXPECT_TRUE(cMath::IsPow2(n)) << n;
    for (int n : vFalse)
        EXPECT_FALSE(cMath::IsPow2(n)) << n;
}

TEST(MathBits, Log2ToIntRoundsToNearest)
{
    struct Case
    {
        int n, expected;
    };
    // Rounding applies to the logarithm, not to the number: log2(5) is about 2.32 and gives 2,
    // log2(6) is about 2.58 and gives 3, though 5 and 6 both lie between 4 and 8.
    const Case vCases[] = {{1, 0},
                           {2, 1},
                           {256, 8},
                           {512, 9},
                           {1024, 10},
                           {1000, 10},
                           {3, 2},
                           {5, 2},
                           {6, 3},
                           {65536, 16},
                           // No logarithm: zero and negatives give 0 rather than garbage.
                           {0, 0},
                           {-4, 0}};
    for (const Case& c : vCases)
        EXPECT_EQ(c.expected, cMath::Log2ToInt(c.n)) << c.n;
}
