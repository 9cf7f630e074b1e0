// The tolerance matchers the tests compare math types with: a matcher that let everything pass
// would hide every fault it is used on.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NearMatchers.h"
#include "math/Math.h"

using namespace vyr;
using vyrtest::IsNear;
using vyrtest::IsSameRotation;

namespace
{
    // Comparisons with NaN are false, so a matcher that only asks whether the difference exceeds
    // the tolerance would let it pass.
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kPi = 3.14159265f;

    // Whether the matcher takes the value, and what it says about it.
    template <class T>
    std::pair<bool, std::string> Explain(const ::testing::Matcher<const T&>& aM, const T& aValue)
    {
        ::testing::StringMatchResultListener listener;
        const bool bMatch = aM.MatchAndExplain(aValue, &listener);
        return {bMatch, listener.str()};
    }
} // namespace

TEST(NearMatchers, VectorsPassWithinTheToleranceAndNameTheWorstComponent)
{
    // Each row is held against (1, 2, 3) with a tolerance of 0.5. The offsets 0.5 and 0.75 are
    // exact in binary, so the row at the limit really tests that the limit is included. In the
    // last row NaN must be named even though x is off by 8.
    struct Case
    {
        const char* msName;
        cVector3f mvActual;
        bool mbMatch;
        const char* msExplained;
    } vCases[] = {
        {"equal", cVector3f(1, 2, 3), true, ""},
        {"at the tolerance", cVector3f(1.5f, 2, 3), true, ""},
        {"one past it", cVector3f(1, 2, 3.75f), false, "whose z is off by 0.75"},
        {"the worst of two", cVector3f(1.75f, 3, 3), false, "whose y is off by 1"},
        {"NaN", cVector3f(1, kNaN, 3), false, "whose y is off by nan"},
        {"NaN beside a larger miss", cVector3f(9, kNaN, 3), false, "whose y is off by nan"},
    };
    for (const Case& c : vCases)
    {
        const auto result = Explain(IsNear(cVector3f(1, 2, 3), 0.5f), c.mvActual);
        EXPECT_EQ(result.first, c.mbMatch) << c.msName;
        EXPECT_EQ(result.second, c.msExplained) << c.msName;
    }
    EXPECT_EQ(::testing::DescribeMatcher<const cVector3f&>(IsNear(cVector3f(1, 2, 3), 0.5f)),
              "is within 0.5 of (1, 2, 3)");
}

TEST(NearMatchers, EveryTypeComparesAllItsComponents)
{
    cMatrixf mtxOff = cMatrixf::Identity;
    mtxOff.m[2][3] = 0.01f;
    EXPECT_EQ(Explain(IsNear(cMatrixf::Identity, 1e-3f), mtxOff),
              std::make_pair(false, std::string("whose [2][3] is off by 0.01")));
    // The same matrix passes once the tolerance equals its one error, 0.01f.
    EXPECT_THAT(mtxOff, IsNear(cMatrixf::Identity, 0.01f));

    // In this pair and the three below only the last component differs, so a matcher that stops
    // one short would accept them.
    EXPECT_EQ(Explain(IsNear(cQuaternion(1, 0, 0, 0), 1e-3f), cQuaternion(1, 0, 0, 0.5f)).second,
              "whose z is off by 0.5");
    EXPECT_EQ(Explain(IsNear(cColor(1, 1, 1, 1), 1e-3f), cColor(1, 1, 1, 0)).second,
              "whose a is off by 1");
    EXPECT_EQ(Explain(IsNear(cPlanef(0, 1, 0, 2), 1e-3f), cPlanef(0, 1, 0, 3)).second,
              "whose d is off by 1");
    EXPECT_EQ(Explain(IsNear(cVector2f(0, 0), 1e-3f), cVector2f(0, -2)).second,
              "whose y is off by 2");
}

TEST(NearMatchers, ListsMustHaveTheSameLengthAndEveryElementNear)
{
    const std::vector<cVector3f> vExpected = {cVector3f(0, 0, 0), cVector3f(1, 1, 1)};
    EXPECT_THAT(std::vector<cVector3f>({cVector3f(0, 0, 0), cVector3f(1, 1, 1.0001f)}),
                IsNear(vExpected, 1e-3f));
    // The one element present is equal, so comparing only up to the shorter length would wrongly
    // match.
    EXPECT_EQ(Explain(IsNear(vExpected, 1e-3f), std::vector<cVector3f>{cVector3f(0, 0, 0)}).second,
              "which has 1 elements, not 2");
    EXPECT_EQ(Explain(IsNear(vExpected, 1e-3f),
                      std::vector<cVector3f>{cVector3f(0, 0, 0), cVector3f(1, 2, 1)})
                  .second,
              "whose element 1 y is off by 1");
    // Element numbers count from 0, and a plain float has no component name, so it is reported as
    // "value".
    EXPECT_EQ(Explain(IsNear(std::vector<float>{1, 2}, 1e-3f), std::vector<float>{1, 3}).second,
              "whose element 1 value is off by 1");
}

TEST(NearMatchers, SameRotationTakesTheNegatedQuaternionButNotAnotherTurn)
{
    const cQuaternion q(0.8f, cVector3f(0, 0, 1));
    const cQuaternion qNeg(-q.w, -q.v.x, -q.v.y, -q.v.z);
    EXPECT_THAT(qNeg, IsSameRotation(q, 1e-5f));
    // Component by component the two are far apart: w is about 0.92 in one and -0.92 in the other.
    EXPECT_THAT(qNeg, ::testing::Not(IsNear(q, 1e-5f)));
    // One degree more must be refused. The dot product of the two quaternions is cos(0.5 degrees),
    // about 0.99996, so merely checking that it lies within 1e-3 of 1 would accept this turn.
    EXPECT_FALSE(
        Explain(IsSameRotation(q, 1e-3f), cQuaternion(0.8f + kPi / 180, cVector3f(0, 0, 1))).first);
}
