/*
 * Checks the vector, matrix, plane and rectangle value types with small inputs whose results can
 * be worked out by hand. The layout tests come first, because code that reads these types as raw
 * arrays depends on sizes, offsets and element order. The later tests cover operators, ordering,
 * normalising and the matrix convention, in which a point is a column vector and translation sits
 * in the last column. Two matrices copied at namespace scope carry the state of the constants
 * before main into one matrix test; the other tests build their own values.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <type_traits>

#include "math/Math.h"
#include "math/MathTypes.h"

using namespace vyr;

namespace
{
    // Copied during dynamic initialisation of this file, i.e. before main: the constants must
    // already hold their values by then.
    const cMatrixf gmtxIdentityAtStart = cMatrixf::Identity;
    const cMatrixf gmtxZeroAtStart = cMatrixf::Zero;

    // Compares with EXPECT_FLOAT_EQ, which allows four units in the last place, so rounded results
    // such as 0.6f pass. The checks are non-fatal, so one call can report several wrong
    // components. A failure is reported at a line in here, not at the caller's.
    void ExpectVec3(const cVector3f& aV, float afX, float afY, float afZ)
    {
        EXPECT_FLOAT_EQ(aV.x, afX);
        EXPECT_FLOAT_EQ(aV.y, afY);
        EXPECT_FLOAT_EQ(aV.z, afZ);
    }
} // namespace

//----------------------------------------------------------------------
// Layout: the device, the binary buffer and the serialiser read these as packed arrays.

TEST(MathTypesLayout, TypesArePackedTriviallyCopyableArrays)
{
    // These sizes hold only without padding or a virtual table pointer; either would shift
    // elements when an array of the type is read as plain floats or ints.
    EXPECT_EQ(sizeof(cVector2f), 2 * sizeof(float));
    EXPECT_EQ(sizeof(cVector2l), 2 * sizeof(int));
    EXPECT_EQ(sizeof(cVector3f), 3 * sizeof(float));
    EXPECT_EQ(sizeof(cVector3l), 3 * sizeof(int));
    EXPECT_EQ(sizeof(cMatrixf), 16 * sizeof(float));
    EXPECT_EQ(sizeof(cPlanef), 4 * sizeof(float));
    EXPECT_EQ(sizeof(cRect2l), 4 * sizeof(int));
    // Size alone would not notice reordered members, so the last member's offset is pinned too: z
    // must start at byte 8 with 4-byte floats.
    EXPECT_EQ(offsetof(cVector3f, z), 2 * sizeof(float));
    EXPECT_EQ(offsetof(cPlanef, d), 3 * sizeof(float));
    EXPECT_EQ(offsetof(cRect2f, h), 3 * sizeof(float));
    EXPECT_TRUE(std::is_trivially_copyable<cVector3f>::value);
    EXPECT_TRUE(std::is_trivially_copyable<cMatrixf>::value);
    EXPECT_TRUE(std::is_trivially_copyable<cRect2f>::value);
}

TEST(MathTypesLayout, MatrixIsStoredRowByRow)
{
    cMatrixf mtx(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_EQ(mtx.m[r][c], static_cast<float>(r * 4 + c)) << r << "," << c;
            // m and v must be two views of the same storage, not copies: m[2][1] is v[9]. The
            // equality test below writes through v and depends on this.
            EXPECT_EQ(&mtx.m[r][c], &mtx.v[r * 4 + c]);
        }
}

TEST(MathTypesEnums, NumbersAreFixed)
{
    // Values from three unrelated enums are converted to int so that one table can hold them.
    // Inserting or reordering an enumerator changes a number and fails here.
    struct tCase
    {
        int mlValue;
        int mlExpected;
        const char* msName;
    };
    const tCase vCases[] = {
        {eCollision_Inside, 0, "Inside"},
        {eCollision_Outside, 1, "Outside"},
        {eCollision_Intersect, 2, "Intersect"},
        {eEulerRotationOrder_XYZ, 0, "XYZ"},
        {eEulerRotationOrder_XZY, 1, "XZY"},
        {eEulerRotationOrder_YXZ, 2, "YXZ"},
        {eEulerRotationOrder_YZX, 3, "YZX"},
        {eEulerRotationOrder_ZXY, 4, "ZXY"},
        {eEulerRotationOrder_ZYX, 5, "ZYX"},
        {eProjectionType_Perspective, 0, "Perspective"},
        {eProjectionType_Orthographic, 1, "Orthographic"},
    };
    for (const tCase& c : vCases)
        EXPECT_EQ(c.mlValue, c.mlExpected) << c.msName;
}

//----------------------------------------------------------------------
// Vectors

TEST(MathTypesVector, ArithmeticIsComponentWise)
{
    cVector3f vA(1, 2, 3), vB(4, -5, 6);
    ExpectVec3(vA + vB, 5, -3, 9);
    ExpectVec3(vA - vB, -3, 7, -3);
    ExpectVec3(vA * 2.0f, 2, 4, 6);
    ExpectVec3(2.0f * vA, 2, 4, 6);
    ExpectVec3(vA / 2.0f, 0.5f, 1, 1.5f);
    ExpectVec3(-vB, -4, 5, -6);
    // Vector times vector multiplies matching components and is not a dot product, which would
    // give the single number 12.
    ExpectVec3(vA * vB, 4, -10, 18);

    // Step by step: (5, -3, 9) after the addition, (4, -4, 8) after the subtraction, (8, -8, 16)
    // doubled, then (2, -2, 4).
    cVector3f vC = vA;
    vC += vB;
    vC -= cVector3f(1, 1, 1);
    vC *= 2.0f;
    vC /= 4.0f;
    ExpectVec3(vC, 2, -2, 4);
    // The operands stay as they were.
    ExpectVec3(vA, 1, 2, 3);

    cVector2l vI = cVector2l(7, 9) + cVector2l(1, -2);
    EXPECT_EQ(vI, cVector2l(8, 7));
    // Integer vectors divide as ints, so 3.5 and 4.5 lose their fractions.
    EXPECT_EQ(cVector2l(7, 9) / 2, cVector2l(3, 4));
}

TEST(MathTypesVector, EqualityComparesEveryComponentExactly)
{
    EXPECT_TRUE(cVector3f(1, 2, 3) == cVector3f(1, 2, 3));
    // No tolerance is applied: a difference of 0.0001 in one component already makes the vectors
    // unequal.
    EXPECT_FALSE(cVector3f(1, 2, 3) == cVector3f(1, 2, 3.0001f));
    EXPECT_TRUE(cVector3f(1, 2, 3) != cVector3f(1, 2.5f, 3));
    EXPECT_FALSE(cVector2f(1, 2) != cVector2f(1, 2));
    EXPECT_TRUE(cVector2f(1, 2) != cVector2f(1, 3));
}

TEST(MathTypesVector, OrderIsLexicographic)
{
    struct tCase
    {
        cVector3f mvA, mvB;
        bool mbLess, mbGreater;
    };
    const tCase vCases[] = {
        {{1, 5, 0}, {2, 0, 0}, true, false}, // x decides even when y is larger
        {{1, 1, 2}, {1, 2, 0}, true, false}, // equal x: y decides
        {{1, 2, 3}, {1, 2, 4}, true, false}, // equal x and y: z decides
        {{1, 2, 4}, {1, 2, 3}, false, true},  {{3, 0, 0}, {2, 9, 9}, false, true},
        {{1, 1, 1}, {1, 1, 1}, false, false}, // neither less nor greater than itself
    };
    for (const tCase& c : vCases)
    {
        EXPECT_EQ(c.mvA < c.mvB, c.mbLess) << c.mvA.x << " " << c.mvA.y << " " << c.mvA.z;
        EXPECT_EQ(c.mvA > c.mvB, c.mbGreater) << c.mvA.x << " " << c.mvA.y << " " << c.mvA.z;
    }

    EXPECT_TRUE(cVector2f(1, 5) < cVector2f(2, 0));
    EXPECT_TRUE(cVector2f(1, 1) < cVector2f(1, 2));
    EXPECT_FALSE(cVector2f(1, 1) < cVector2f(1, 1));
    EXPECT_TRUE(cVector2l(2, 0) > cVector2l(1, 5));

    // Ordered containers keyed by points rely on it being a strict weak order.
    std::set<cVector3f> setPoints = {{1, 2, 3}, {0, 5, 5}, {1, 2, 3}, {1, 0, 9}, {1, 2, 2}};
    // Five points go in but (1, 2, 3) appears twice, and the set treats two keys as equal when
    // neither is less than the other. This is an ASSERT because the lines below dereference four
    // elements.
    ASSERT_EQ(setPoints.size(), 4u);
    std::set<cVector3f>::iterator it = setPoints.begin();
    ExpectVec3(*it++, 0, 5, 5);
    ExpectVec3(*it++, 1, 0, 9);
    ExpectVec3(*it++, 1, 2, 2);
    ExpectVec3(*it++, 1, 2, 3);
}

TEST(MathTypesVector, LengthAndSquaredLength)
{
    EXPECT_FLOAT_EQ(cVector3f(3, 0, 4).Length(), 5.0f);
    EXPECT_FLOAT_EQ(cVector3f(3, 0, 4).SqrLength(), 25.0f);
    EXPECT_FLOAT_EQ(cVector3f(-1, -2, 2).Length(), 3.0f);
    EXPECT_FLOAT_EQ(cVector2f(-6, 8).Length(), 10.0f);
    EXPECT_FLOAT_EQ(cVector2f(-6, 8).SqrLength(), 100.0f);
    EXPECT_EQ(cVector3l(1, 2, 3).SqrLength(), 14);
}

TEST(MathTypesVector, NormalizeLeavesNearZeroVectorsAlone)
{
    struct tCase
    {
        cVector3f mvIn, mvOut;
    };
    const tCase vCases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}},   {{0, -2, 0}, {0, -1, 0}},
        {{0, 0, 0}, {0, 0, 0}},         // zero stays zero, no NaN
        {{1e-9f, 0, 0}, {1e-9f, 0, 0}}, // below the threshold: unchanged
        {{1e-5f, 0, 0}, {1, 0, 0}},     // above it: normalised
    };
    for (const tCase& c : vCases)
    {
        cVector3f v = c.mvIn;
        float fLength = v.Normalize();
        // Normalize returns the length from before the division, 5 for (3, 0, 4). A vector too
        // short to be normalised still reports its own length.
        EXPECT_FLOAT_EQ(fLength, c.mvIn.Length());
        ExpectVec3(v, c.mvOut.x, c.mvOut.y, c.mvOut.z);
    }

    cVector2f v2(0, 0);
    v2.Normalize();
    EXPECT_EQ(v2, cVector2f(0, 0));
    v2 = cVector2f(-3, 4);
    v2.Normalize();
    EXPECT_FLOAT_EQ(v2.x, -0.6f);
    EXPECT_FLOAT_EQ(v2.y, 0.8f);
}

TEST(MathTypesVector, ConstructorsAndConversions)
{
    ExpectVec3(cVector3f(), 0, 0, 0);
    ExpectVec3(cVector3f(2.5f), 2.5f, 2.5f, 2.5f);
    EXPECT_EQ(cVector2l(), cVector2l(0, 0));
    // Conversion to int cuts towards zero, so -3.7 becomes -3, where rounding down would give -4.
    EXPECT_EQ(cVector2l(cVector2f(800.9f, -3.7f)), cVector2l(800, -3));
    EXPECT_EQ(cVector3f(cVector3l(1, -2, 3)), cVector3f(1, -2, 3));
}

//----------------------------------------------------------------------
// Matrix

TEST(MathTypesMatrix, ConstantsAreReadyBeforeMain)
{
    // Elements are compared with literal numbers first. Comparing a copy only with its constant
    // would also pass if both were still all zero.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_EQ(gmtxIdentityAtStart.m[r][c], r == c ? 1.0f : 0.0f) << r << "," << c;
            EXPECT_EQ(gmtxZeroAtStart.m[r][c], 0.0f) << r << "," << c;
        }
    EXPECT_EQ(gmtxIdentityAtStart, cMatrixf::Identity);
    EXPECT_EQ(gmtxZeroAtStart, cMatrixf::Zero);
    EXPECT_NE(cMatrixf::Identity, cMatrixf::Zero);
}

TEST(MathTypesMatrix, TranslationIsTheLastColumn)
{
    cMatrixf mtx = cMatrixf::Identity;
    // Row 0, column 3 is added to x, because the point is multiplied as a column with an implied
    // fourth component of 1: 1 + 5 = 6.
    mtx.m[0][3] = 5;
    ExpectVec3(cMath::MatrixMul(cMatrixf::Identity, cVector3f(1, 2, 3)), 1, 2, 3);
    ExpectVec3(cMath::MatrixMul(mtx, cVector3f(1, 2, 3)), 6, 2, 3);

    // Setting the translation replaces the 5 written above instead of adding to it, hence 7 and
    // not 12.
    mtx.SetTranslation(cVector3f(7, 8, 9));
    EXPECT_EQ(mtx.m[0][3], 7);
    EXPECT_EQ(mtx.m[1][3], 8);
    EXPECT_EQ(mtx.m[2][3], 9);
    EXPECT_EQ(mtx.m[3][3], 1);
    // Under the opposite, row-vector convention the x offset would land here, so a zero tells the
    // two apart.
    EXPECT_EQ(mtx.m[3][0], 0);
    ExpectVec3(mtx.GetTranslation(), 7, 8, 9);
    ExpectVec3(cMath::MatrixMul(mtx, cVector3f(0, 0, 0)), 7, 8, 9);
}

TEST(MathTypesMatrix, TransposeAndRotationPart)
{
    // Sixteen different values make any misplaced element visible.
    const cMatrixf mtx(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const cMatrixf mtxT = mtx.GetTranspose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(mtxT.m[r][c], mtx.m[c][r]);
    EXPECT_EQ(mtxT.GetTranspose(), mtx);

    // Only the upper 3x3 block survives. The last column and bottom row become those of the
    // identity, so 4, 8, 12 and 13 to 15 turn into 0 and 16 into 1.
    EXPECT_EQ(mtx.GetRotation(), cMatrixf(1, 2, 3, 0, 5, 6, 7, 0, 9, 10, 11, 0, 0, 0, 0, 1));
}

TEST(MathTypesMatrix, EqualityIsExactOverAllElements)
{
    for (int i = 0; i < 16; ++i)
    {
        // A fresh identity each time means exactly one element differs, so a comparison that skips
        // element i fails at that index.
        cMatrixf mtx = cMatrixf::Identity;
        mtx.v[i] += 0.5f;
        EXPECT_NE(mtx, cMatrixf::Identity) << i;
    }
    cMatrixf mtxCopy = cMatrixf::Identity;
    EXPECT_EQ(mtxCopy, cMatrixf::Identity);
}

//----------------------------------------------------------------------
// Plane and rectangle

TEST(MathTypesPlane, ConstructionAndNormalize)
{
    cPlanef plane;
    EXPECT_EQ(plane, cPlanef(0, 0, 0, 0));

    // Normal (0, 1, 0) through (3, 5, -2): d = -5, so points above have positive distance.
    cPlanef planeUp(cVector3f(0, 1, 0), cVector3f(3, 5, -2));
    EXPECT_EQ(planeUp, cPlanef(0, 1, 0, -5));
    ExpectVec3(planeUp.GetNormal(), 0, 1, 0);

    cPlanef planeB;
    planeB.FromNormalPoint(cVector3f(1, 2, 3), cVector3f(1, 1, 1));
    // The normal is stored as given, without being normalised, and d = -(1*1 + 2*1 + 3*1) = -6.
    EXPECT_EQ(planeB, cPlanef(1, 2, 3, -6));

    // All four values are divided, so the plane stays where it was.
    cPlanef planeN(0, 3, 4, 10);
    // The divisor is the length of the normal alone, sqrt(0 + 9 + 16) = 5, so d becomes 10 / 5 =
    // 2.
    planeN.Normalize();
    EXPECT_FLOAT_EQ(planeN.a, 0);
    EXPECT_FLOAT_EQ(planeN.b, 0.6f);
    EXPECT_FLOAT_EQ(planeN.c, 0.8f);
    EXPECT_FLOAT_EQ(planeN.d, 2);
}

TEST(MathTypesRect, Construction)
{
    EXPECT_EQ(cRect2l(), cRect2l(0, 0, 0, 0));
    // The second vector is a size, not an opposite corner, and a negative height is kept as it is.
    cRect2f rect(cVector2f(1, 2), cVector2f(3, -4));
    EXPECT_EQ(rect.x, 1);
    EXPECT_EQ(rect.y, 2);
    EXPECT_EQ(rect.w, 3);
    EXPECT_EQ(rect.h, -4);
    // Only the sign of h differs, so this fails if the comparison leaves h out.
    EXPECT_NE(rect, cRect2f(1, 2, 3, 4));
}
