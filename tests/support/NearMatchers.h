/*
 * Flattens a value into a list of floats with a name for each, then compares two such lists entry
 * by entry. IsNear builds a cNearMatcher, which checks the element counts before it walks the
 * lists that Components returns. IsSameRotation turns both quaternions into matrices and leaves
 * the comparison to an inner cNearMatcher. The PrintTo overloads only shape the messages and play
 * no part in matching, so another type needs a Components overload to be compared and a PrintTo to
 * print readably.
 */
#pragma once
// Comparing the engine's math types within a tolerance, always actual first:
//
//   EXPECT_THAT(actual, IsNear(expected, 1e-5f));
//
// for cVector2f, cVector3f, cPlanef, cQuaternion, cMatrixf, cColor, float, and std::vectors of
// them (same size, then element by element). Each component must lie within the tolerance
// (NaN never does). A failure names the component furthest off and by how much; the values
// print as numbers.
//
// IsSameRotation compares two quaternions as the rotations they stand for (q and -q are the
// same turn): their rotation matrices must lie within the tolerance.
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "graphics/Color.h"
#include "math/Math.h"
#include "math/MathTypes.h"
#include "math/Quaternion.h"

namespace vyr
{
    // gtest finds these by the type's namespace.
    inline void PrintTo(const cVector2f& aV, std::ostream* apOut)
    {
        *apOut << "(" << aV.x << ", " << aV.y << ")";
    }
    inline void PrintTo(const cVector3f& aV, std::ostream* apOut)
    {
        *apOut << "(" << aV.x << ", " << aV.y << ", " << aV.z << ")";
    }
    inline void PrintTo(const cPlanef& aP, std::ostream* apOut)
    {
        *apOut << "plane(" << aP.a << ", " << aP.b << ", " << aP.c << ", " << aP.d << ")";
    }
    inline void PrintTo(const cQuaternion& aQ, std::ostream* apOut)
    {
        *apOut << "quaternion(w " << aQ.w << ", " << aQ.v.x << ", " << aQ.v.y << ", " << aQ.v.z
               << ")";
    }
    inline void PrintTo(const cColor& aC, std::ostream* apOut)
    {
        *apOut << "colour(" << aC.r << ", " << aC.g << ", " << aC.b << ", " << aC.a << ")";
    }
    inline void PrintTo(const cMatrixf& aM, std::ostream* apOut)
    {
        *apOut << "[";
        // Rows are parted by semicolons, so an identity matrix prints as [1 0 0 0; 0 1 0 0; 0 0 1
        // 0; 0 0 0 1].
        for (int r = 0; r < 4; ++r)
            *apOut << (r > 0 ? "; " : "") << aM.m[r][0] << " " << aM.m[r][1] << " " << aM.m[r][2]
                   << " " << aM.m[r][3];
        *apOut << "]";
    }
} // namespace vyr

namespace vyrtest
{
    namespace near_detail
    {
        // The components of a value and their names.
        struct cComponents
        {
            // Parallel lists: mvNames[i] names mvValues[i], so each overload must fill both to the
            // same length and in the same order. The matcher indexes the names with a position it
            // found in the values.
            std::vector<float> mvValues;
            std::vector<std::string> mvNames;
        };

        inline cComponents Components(float afX)
        {
            return {{afX}, {"value"}};
        }
        inline cComponents Components(const vyr::cVector2f& aV)
        {
            return {{aV.x, aV.y}, {"x", "y"}};
        }
        inline cComponents Components(const vyr::cVector3f& aV)
        {
            return {{aV.x, aV.y, aV.z}, {"x", "y", "z"}};
        }
        inline cComponents Components(const vyr::cPlanef& aP)
        {
            return {{aP.a, aP.b, aP.c, aP.d}, {"a", "b", "c", "d"}};
        }
        inline cComponents Components(const vyr::cQuaternion& aQ)
        {
            return {{aQ.w, aQ.v.x, aQ.v.y, aQ.v.z}, {"w", "x", "y", "z"}};
        }
        inline cComponents Components(const vyr::cColor& aC)
        {
            return {{aC.r, aC.g, aC.b, aC.a}, {"r", "g", "b", "a"}};
        }
        inline cComponents Components(const vyr::cMatrixf& aM)
        {
            cComponents comps;
            // Row by row, so entry [1][2] lands at index 1 * 4 + 2 = 6.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                {
                    comps.mvValues.push_back(aM.m[r][c]);
                    comps.mvNames.push_back("[" + std::to_string(r) + "][" + std::to_string(c) +
                                            "]");
                }
            return comps;
        }
        // Joins the components of all elements into one list: two cVector2f give four values, the
        // last named "element 1 y". The call for an element finds only overloads declared above
        // this template, because argument-dependent lookup searches vyr and not near_detail. An
        // overload for a new element type therefore belongs above it.
        template <class T> cComponents Components(const std::vector<T>& avItems)
        {
            cComponents comps;
            for (size_t i = 0; i < avItems.size(); ++i)
            {
                const cComponents item = Components(avItems[i]);
                for (size_t k = 0; k < item.mvValues.size(); ++k)
                {
                    comps.mvValues.push_back(item.mvValues[k]);
                    comps.mvNames.push_back("element " + std::to_string(i) + " " + item.mvNames[k]);
                }
            }
            return comps;
        }

        // A value that is not a vector counts as one element, so the size check in the matcher
        // always passes for it. For a std::vector the more specialised overload below is chosen.
        template <class T> size_t Count(const T&)
        {
            return 1;
        }
        template <class T> size_t Count(const std::vector<T>& avItems)
        {
            return avItems.size();
        }

        template <class T> class cNearMatcher : public ::testing::MatcherInterface<const T&>
        {
        public:
            cNearMatcher(const T& aExpected, float afTolerance)
                : mExpected(aExpected), mfTolerance(afTolerance)
            {
            }

            bool MatchAndExplain(const T& aActual,
                                 ::testing::MatchResultListener* apListener) const override
            {
                // Has to come before the loop, which runs over the actual components and indexes
                // the expected ones with the same i; a longer actual vector would read past the
                // end. Two empty vectors pass here and match, as there is nothing left to compare.
                if (Count(aActual) != Count(mExpected))
                {
                    *apListener << "which has " << Count(aActual) << " elements, not "
                                << Count(mExpected);
                    return false;
                }
                const cComponents actual = Components(aActual);
                const cComponents expected = Components(mExpected);
                bool bNear = true;
                size_t lWorst = 0;
                float fWorst = 0;
                // With expected (1, 2, 3), actual (1, 2.5, 2) and tolerance 0.1, x is skipped, y
                // is off by 0.5 and becomes the worst, then z is off by 1 and replaces it. The
                // message reads "whose z is off by 1".
                for (size_t i = 0; i < actual.mvValues.size(); ++i)
                {
                    const float fOff = std::fabs(actual.mvValues[i] - expected.mvValues[i]);
                    // The limit itself still passes, and a tolerance of 0 asks for equal values.
                    // The test is written as "within, so skip" because a comparison with NaN is
                    // false, which lets NaN fall through to the failure below.
                    if (fOff <= mfTolerance)
                        continue;
                    // NaN is never near and always the worst.
                    if (bNear || !(fOff <= fWorst))
                    {
                        lWorst = i;
                        fWorst = fOff;
                    }
                    // Set only after the check above, where a bNear that is still true marks the
                    // first miss, the one recorded without being compared with fWorst.
                    bNear = false;
                }
                if (!bNear)
                    *apListener << "whose " << actual.mvNames[lWorst] << " is off by " << fWorst;
                return bNear;
            }

            void DescribeTo(std::ostream* apOut) const override
            {
                *apOut << "is within " << mfTolerance << " of "
                       << ::testing::PrintToString(mExpected);
            }
            void DescribeNegationTo(std::ostream* apOut) const override
            {
                *apOut << "is not within " << mfTolerance << " of "
                       << ::testing::PrintToString(mExpected);
            }

        private:
            // A copy, so a temporary passed to IsNear may be gone by the time the matcher runs or
            // describes itself.
            T mExpected;
            float mfTolerance;
        };

        class cSameRotationMatcher : public ::testing::MatcherInterface<const vyr::cQuaternion&>
        {
        public:
            // The expected matrix is worked out once here and kept inside mNear. The tolerance
            // applies to single matrix entries, not to quaternion components or to an angle.
            cSameRotationMatcher(const vyr::cQuaternion& aExpected, float afTolerance)
                : mExpected(aExpected), mNear(vyr::cMath::MatrixQuaternion(aExpected), afTolerance)
            {
            }

            bool MatchAndExplain(const vyr::cQuaternion& aActual,
                                 ::testing::MatchResultListener* apListener) const override
            {
                // On a miss mNear has already written its part to the listener, and the text below
                // completes the sentence: "whose [0][1] is off by 0.5 in its rotation matrix".
                if (mNear.MatchAndExplain(vyr::cMath::MatrixQuaternion(aActual), apListener))
                    return true;
                *apListener << " in its rotation matrix";
                return false;
            }
            void DescribeTo(std::ostream* apOut) const override
            {
                *apOut << "is the same rotation as " << ::testing::PrintToString(mExpected) << ": ";
                // Adds the matrix and the tolerance after the quaternion. The negation is not
                // overridden, so gmock wraps this whole text in "not (...)".
                mNear.DescribeTo(apOut);
            }

        private:
            vyr::cQuaternion mExpected;
            cNearMatcher<vyr::cMatrixf> mNear;
        };
    } // namespace near_detail

    // T comes from the expected value, and the matcher then accepts an actual value of that type.
    template <class T>::testing::Matcher<const T&> IsNear(const T& aExpected, float afTolerance)
    {
        // MakeMatcher takes ownership of the new object, so nothing here deletes it.
        return ::testing::MakeMatcher(new near_detail::cNearMatcher<T>(aExpected, afTolerance));
    }

    inline ::testing::Matcher<const vyr::cQuaternion&>
    IsSameRotation(const vyr::cQuaternion& aExpected, float afTolerance)
    {
        return ::testing::MakeMatcher(
            new near_detail::cSameRotationMatcher(aExpected, afTolerance));
    }
} // namespace vyrtest
