#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "NearMatchers.h"
#include "math/Math.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    const float kPi = 3.14159265f;

    cMatrixf Sequential(float afStart)
    {
        cMatrixf m;
        for (int i = 0; i < 16; ++i)
            m.v[i] = afStart + static_cast<float>(i);
        return m;
    }
} // namespace

//-----------------------------------------------------------------------
// Products

TEST(MathMatrixProducts, MatrixMulIsRowTimesColumn)
{
    const cMatrixf a = Sequential(1);  // 1..16
    const cMatrixf b = Sequential(17); // 17..32
    // Row 0 of a is (1,2,3,4); column 0 of b is (17,21,25,29): 17+42+75+116 = 250.
    const cMatrixf expected(250, 260, 270, 280, 618, 644, 670, 696, 986, 1028, 1070, 1112, 1354,
                            1412, 1470, 1528);
    EXPECT_EQ(expected, cMath::MatrixMul(a, b));
}

TEST(MathMatrixProducts, SecondArgumentIsAppliedFirst)
{
    const cMatrixf mtxScale = cMath::MatrixScale(cVector3f(2, 2, 2));
    const cMatrixf mtxMove = cMath::MatrixTranslate(cVector3f(1, 0, 0));
    const cVector3f vP(1, 1, 1);

    // Scale first, then move.
    EXPECT_EQ(cVector3f(3, 2, 2), cMath::MatrixMul(cMath::MatrixMul(mtxMove, mtxScale), vP));
    // Move first, then scale.
    EXPECT_EQ(cVector3f(4, 2, 2), cMath::MatrixMul(cMath::MatrixMul(mtxScale, mtxMove), vP));
}

TEST(MathMatrixProducts, PointDirectionAndDivideW)
{
    cMatrixf m = Sequential(1);
    const cVector3f vP(1, 2, 3);

    // Rows 0..2 with w = 1: (1+4+9+4, 5+12+21+8, 9+20+33+12); row 3 is ignored.
    EXPECT_EQ(cVector3f(18, 46, 74), cMath::MatrixMul(m, vP));
    // Without the translation column.
    EXPECT_EQ(cVector3f(14, 38, 62), cMath::MatrixMul3x3(m, vP));
    // w = 13+28+45+16 = 102.
    EXPECT_THAT(cMath::MatrixMulDivideW(m, vP),
                IsNear(cVector3f(18.0f / 102, 46.0f / 102, 74.0f / 102), 1e-5f));

    EXPECT_EQ(cVector3f(6, 2, 3), cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(5, 0, 0)), vP));
    EXPECT_EQ(cVector3f(1, 2, 3),
              cMath::MatrixMul3x3(cMath::MatrixTranslate(cVector3f(5, 0, 0)), vP));
}

// Transformed vertices end up in cache files: the product must round exactly as the plain
// left-to-right sums do, whatever the matrix and vector, down to the sign of a zero.
TEST(MathMatrixProducts, PointProductRoundsAsThePlainSums)
{
    auto Bits = [](float afValue)
    {
        std::uint32_t lBits;
        std::memcpy(&lBits, &afValue, sizeof(lBits));
        return lBits;
    };
    unsigned int lSeed = 12345;
    auto Next = [&lSeed]()
    {
        lSeed = lSeed * 1103515245u + 12345u;
        return static_cast<float>((lSeed >> 8) & 0xFFFF) / 4096.0f - 8.0f + 1e-3f;
    };
    // Now and then a zero of either sign or a tiny value in place of a drawn one.
    auto Entry = [&lSeed, &Next](float afScale)
    {
        const float fValue = Next() * afScale;
        switch ((lSeed >> 28) & 7)
        {
        case 0:
            return 0.0f;
        case 1:
            return -0.0f;
        case 2:
            return fValue * 1e-30f;
        default:
            return fValue;
        }
    };
    for (int lCase = 0; lCase < 400; ++lCase)
    {
        cMatrixf m;
        for (int i = 0; i < 16; ++i)
            m.v[i] = Entry(i % 3 == 0 ? 1000.0f : 0.37f);
        const cVector3f v(Entry(1.0f), Entry(113.0f), Entry(0.01f));
        const cVector3f vPlain(m.m[0][0] * v.x + m.m[0][1] * v.y + m.m[0][2] * v.z + m.m[0][3],
                               m.m[1][0] * v.x + m.m[1][1] * v.y + m.m[1][2] * v.z + m.m[1][3],
                               m.m[2][0] * v.x + m.m[2][1] * v.y + m.m[2][2] * v.z + m.m[2][3]);
        const cVector3f vGot = cMath::MatrixMul(m, v);
        ASSERT_EQ(Bits(vPlain.x), Bits(vGot.x)) << "case " << lCase;
        ASSERT_EQ(Bits(vPlain.y), Bits(vGot.y)) << "case " << lCase;
        ASSERT_EQ(Bits(vPlain.z), Bits(vGot.z)) << "case " << lCase;
    }
    // All zeros of mixed signs: a sum is -0 only where each of its four terms is.
    const cMatrixf mZeros(-0.0f, 0.0f, -0.0f, -0.0f, 0.0f, -0.0f, -0.0f, 0.0f, 0.0f, -0.0f, 0.0f,
                          -0.0f, 0, 0, 0, 1);
    const cVector3f vZeros(-0.0f, 0.0f, -0.0f);
    const cVector3f vGot = cMath::MatrixMul(mZeros, vZeros);
    EXPECT_EQ(Bits(0.0f), Bits(vGot.x));
    EXPECT_EQ(Bits(0.0f), Bits(vGot.y));
    EXPECT_EQ(Bits(-0.0f), Bits(vGot.z));
}

TEST(MathMatrixProducts, MulScalarScalesAllSixteen)
{
    const cMatrixf m = cMath::MatrixMulScalar(Sequential(1), -2);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(-2.0f * (1 + i), m.v[i]);
}

TEST(MathMatrixProducts, InverseUndoesTheMatrix)
{
    EXPECT_EQ(cMath::MatrixTranslate(cVector3f(-1, -2, -3)),
              cMath::MatrixInverse(cMath::MatrixTranslate(cVector3f(1, 2, 3))));

    // A general affine matrix and a projection (bottom row not (0, 0, 0, 1)).
    const cMatrixf vCases[] = {
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(4, -2, 7)),
                         cMath::MatrixMul(cMath::MatrixRotate(cVector3f(0.3f, -1.1f, 2.0f),
                                                              eEulerRotationOrder_XYZ),
                                          cMath::MatrixScale(cVector3f(2, 0.5f, 3)))),
        cMath::MatrixPerspectiveProjection(0.5f, 50, 1.2f, 1.5f, false),
    };
    for (const cMatrixf& m : vCases)
    {
        EXPECT_THAT(cMath::MatrixMul(m, cMath::MatrixInverse(m)),
                    IsNear(cMatrixf::Identity, 1e-4f));
        EXPECT_THAT(cMath::MatrixMul(cMath::MatrixInverse(m), m),
                    IsNear(cMatrixf::Identity, 1e-4f));
    }
}

//-----------------------------------------------------------------------
// Rotations

TEST(MathMatrixRotation, AxisRotationsTurnCounterClockwise)
{
    struct Case
    {
        cMatrixf mtx;
        cVector3f in, out;
    };
    const Case vCases[] = {
        {cMath::MatrixRotateX(kPi / 2), cVector3f(0, 1, 0), cVector3f(0, 0, 1)},
        {cMath::MatrixRotateY(kPi / 2), cVector3f(1, 0, 0), cVector3f(0, 0, -1)},
        {cMath::MatrixRotateY(kPi / 2), cVector3f(0, 0, 1), cVector3f(1, 0, 0)},
        {cMath::MatrixRotateZ(kPi / 2), cVector3f(1, 0, 0), cVector3f(0, 1, 0)},
    };
    for (const Case& c : vCases)
        EXPECT_THAT(cMath::MatrixMul(c.mtx, c.in), IsNear(c.out, 1e-5f));
}

TEST(MathMatrixRotation, EulerOrdersApplyTheFirstLetterFirst)
{
    const cVector3f vAngles(0.3f, -0.7f, 1.1f);
    const cMatrixf mtxX = cMath::MatrixRotateX(vAngles.x);
    const cMatrixf mtxY = cMath::MatrixRotateY(vAngles.y);
    const cMatrixf mtxZ = cMath::MatrixRotateZ(vAngles.z);

    struct Case
    {
        eEulerRotationOrder order;
        cMatrixf first, second, third;
        eEulerRotationOrder reverse;
    };
    const Case vCases[] = {
        {eEulerRotationOrder_XYZ, mtxX, mtxY, mtxZ, eEulerRotationOrder_ZYX},
        {eEulerRotationOrder_XZY, mtxX, mtxZ, mtxY, eEulerRotationOrder_YZX},
        {eEulerRotationOrder_YXZ, mtxY, mtxX, mtxZ, eEulerRotationOrder_ZXY},
        {eEulerRotationOrder_YZX, mtxY, mtxZ, mtxX, eEulerRotationOrder_XZY},
        {eEulerRotationOrder_ZXY, mtxZ, mtxX, mtxY, eEulerRotationOrder_YXZ},
        {eEulerRotationOrder_ZYX, mtxZ, mtxY, mtxX, eEulerRotationOrder_XYZ},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.order);
        const cMatrixf mtxRot = cMath::MatrixRotate(vAngles, c.order);
        const cMatrixf mtxExpected = cMath::MatrixMul(c.third, cMath::MatrixMul(c.second, c.first));
        EXPECT_THAT(mtxRot, IsNear(mtxExpected, 1e-5f));

        // The negated angles in the reverse order undo the rotation.
        const cMatrixf mtxUndo = cMath::MatrixRotate(-vAngles, c.reverse);
        EXPECT_THAT(cMath::MatrixMul(mtxUndo, mtxRot), IsNear(cMatrixf::Identity, 1e-5f));
    }

    EXPECT_EQ(cMatrixf::Identity,
              cMath::MatrixRotate(vAngles, static_cast<eEulerRotationOrder>(6)));
}

TEST(MathMatrixRotation, EulerAnglesRoundTripThroughXYZ)
{
    const cVector3f vCases[] = {cVector3f(0.1f, 0.2f, 0.3f), cVector3f(-2.5f, 1.2f, 3.0f),
                                cVector3f(1.0f, -1.4f, -0.2f), cVector3f(0, 0, 0)};
    for (const cVector3f& vAngles : vCases)
    {
        const cMatrixf m = cMath::MatrixRotate(vAngles, eEulerRotationOrder_XYZ);
        // The order argument is not used.
        EXPECT_THAT(cMath::MatrixToEulerAngles(m, eEulerRotationOrder_ZXY), IsNear(vAngles, 1e-4f));
    }
}

TEST(MathMatrixRotation, EulerAngleDistancePerAxis)
{
    struct Case
    {
        cMatrixf a, b;
        cVector3f expected;
    };
    const cMatrixf mtxB = cMath::MatrixRotateY(0.5f);
    const Case vCases[] = {
        {cMatrixf::Identity, cMatrixf::Identity, cVector3f(0, 0, 0)},
        {cMath::MatrixRotateX(0.3f), cMatrixf::Identity, cVector3f(-0.3f, 0, 0)},
        {cMath::MatrixRotateY(0.4f), cMatrixf::Identity, cVector3f(0, -0.4f, 0)},
        {cMath::MatrixRotateZ(0.5f), cMatrixf::Identity, cVector3f(0, 0, -0.5f)},
        // The angles are turned into world axes by b.
        {cMath::MatrixMul(mtxB, cMath::MatrixRotateX(0.3f)), mtxB,
         cVector3f(-0.3f * std::cos(0.5f), 0, 0.3f * std::sin(0.5f))},
    };
    for (const Case& c : vCases)
        EXPECT_THAT(cMath::MatrixEulerAngleDistance(c.a, c.b), IsNear(c.expected, 1e-5f));
}

//-----------------------------------------------------------------------
// Builders

TEST(MathMatrixBuilders, UnitVectorsAreColumns)
{
    const cMatrixf m = cMath::MatrixUnitVectors(cVector3f(1, 2, 3), cVector3f(4, 5, 6),
                                                cVector3f(7, 8, 9), cVector3f(10, 11, 12));
    EXPECT_EQ(cMatrixf(1, 4, 7, 10, 2, 5, 8, 11, 3, 6, 9, 12, 0, 0, 0, 1), m);
}

TEST(MathMatrixBuilders, PlaneMirrorReflectsPoints)
{
    const float fS = 1.0f / std::sqrt(2.0f);
    struct Case
    {
        cPlanef plane;
        cVector3f in, out;
    };
    const Case vCases[] = {
        {cPlanef(0, 1, 0, -1), cVector3f(2, 3, 4), cVector3f(2, -1, 4)},
        {cPlanef(0, 1, 0, -1), cVector3f(5, 1, 5), cVector3f(5, 1, 5)}, // on the plane
        {cPlanef(fS, fS, 0, 0), cVector3f(1, 0, 0), cVector3f(0, -1, 0)},
    };
    for (const Case& c : vCases)
        EXPECT_THAT(cMath::MatrixMul(cMath::MatrixPlaneMirror(c.plane), c.in),
                    IsNear(c.out, 1e-5f));
}

TEST(MathMatrixBuilders, PerspectiveProjectionValues)
{
    // fov pi/2: top = near, right = aspect * near.
    const cMatrixf m = cMath::MatrixPerspectiveProjection(1, 10, kPi / 2, 2, false);
    const cMatrixf expected(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -11.0f / 9, -20.0f / 9, 0, 0, -1, 0);
    EXPECT_THAT(m, IsNear(expected, 1e-5f));

    // The depth range goes to -1 .. 1, w = -z.
    EXPECT_NEAR(-1.0f, cMath::MatrixMulDivideW(m, cVector3f(0, 0, -1)).z, 1e-5f);
    EXPECT_NEAR(1.0f, cMath::MatrixMulDivideW(m, cVector3f(0, 0, -10)).z, 1e-5f);
    // The top-right corner of the near plane lands on (1, 1).
    EXPECT_THAT(cMath::MatrixMulDivideW(m, cVector3f(2, 1, -1)),
                IsNear(cVector3f(1, 1, -1), 1e-5f));

    const cMatrixf mInf = cMath::MatrixPerspectiveProjection(0.1f, 100, 1.0f, 1.3f, true);
    EXPECT_FLOAT_EQ(-1.0f, mInf.m[2][2]);
    EXPECT_FLOAT_EQ(-0.2f, mInf.m[2][3]);
    EXPECT_EQ(-1.0f, mInf.m[3][2]);
    EXPECT_EQ(0.0f, mInf.m[3][3]);
    EXPECT_NEAR(-1.0f, cMath::MatrixMulDivideW(mInf, cVector3f(0, 0, -0.1f)).z, 1e-5f);
}

TEST(MathMatrixBuilders, OrthographicProjectionValues)
{
    const cMatrixf m = cMath::MatrixOrthographicProjection(1, 11, cVector2f(4, 2));
    const cMatrixf expected(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.2f, -1.2f, 0, 0, 0, 1);
    EXPECT_THAT(m, IsNear(expected, 1e-5f));
    EXPECT_THAT(cMath::MatrixMul(m, cVector3f(2, -1, -1)), IsNear(cVector3f(1, -1, -1), 1e-5f));
    EXPECT_THAT(cMath::MatrixMul(m, cVector3f(0, 0, -11)), IsNear(cVector3f(0, 0, 1), 1e-5f));
}

TEST(MathMatrixBuilders, ObliqueNearPlaneMapsClipPlaneToNearDepth)
{
    const cMatrixf mtxProj = cMath::MatrixPerspectiveProjection(0.1f, 100, 1.0f, 1.5f, false);

    // A tilted view-space plane in front of the camera: points on it must land on ndc z = -1.
    cVector3f vNormal(0.2f, -0.3f, -1.0f);
    vNormal.Normalize();
    const cVector3f vOnPlane(0, 0, -5);
    const cPlanef clip(vNormal, vOnPlane);

    const cMatrixf m = cMath::ProjectionMatrixObliqueNearClipPlane(mtxProj, clip);
    // Rows other than 2 are kept.
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_EQ(mtxProj.m[0][c], m.m[0][c]);
        EXPECT_EQ(mtxProj.m[1][c], m.m[1][c]);
        EXPECT_EQ(mtxProj.m[3][c], m.m[3][c]);
    }

    const cVector3f vInPlaneA = cMath::Vector3Cross(vNormal, cVector3f(0, 1, 0));
    const cVector3f vInPlaneB = cMath::Vector3Cross(vNormal, vInPlaneA);
    const cVector3f vPoints[] = {vOnPlane, vOnPlane + vInPlaneA * 1.5f,
                                 vOnPlane + vInPlaneB * -2.0f + vInPlaneA * 0.5f};
    for (const cVector3f& vP : vPoints)
    {
        ASSERT_NEAR(0.0f, cMath::PlaneToPointDist(clip, vP), 1e-5f);
        EXPECT_NEAR(-1.0f, cMath::MatrixMulDivideW(m, vP).z, 1e-4f);
    }
    // A point behind the clip plane (between it and the eye) falls outside the depth range.
    EXPECT_LT(cMath::MatrixMulDivideW(m, cVector3f(0, 0, -2)).z, -1.0f);
}

TEST(MathMatrixBuilders, MatrixToCharFormatsRowsAndReusesItsBuffer)
{
    const char* pText = cMath::MatrixToChar(cMatrixf::Identity);
    EXPECT_STREQ("[1.000, 0.000, 0.000, 0.000] [0.000, 1.000, 0.000, 0.000] "
                 "[0.000, 0.000, 1.000, 0.000] [0.000, 0.000, 0.000, 1.000]",
                 pText);

    const char* pSecond = cMath::MatrixToChar(cMath::MatrixTranslate(cVector3f(-1.5f, 2, 1e6f)));
    EXPECT_EQ(pText, pSecond);
    EXPECT_STREQ("[1.000, 0.000, 0.000, -1.500] [0.000, 1.000, 0.000, 2.000] "
                 "[0.000, 0.000, 1.000, 1000000.000] [0.000, 0.000, 0.000, 1.000]",
                 pSecond);
}

//-----------------------------------------------------------------------
// Vectors

TEST(MathVector, ProductsProjectionsAndReflection)
{
    EXPECT_EQ(cVector3f(0, 0, 1), cMath::Vector3Cross(cVector3f(1, 0, 0), cVector3f(0, 1, 0)));
    EXPECT_EQ(cVector3f(-3, 6, -3), cMath::Vector3Cross(cVector3f(1, 2, 3), cVector3f(4, 5, 6)));
    EXPECT_EQ(32.0f, cMath::Vector3Dot(cVector3f(1, 2, 3), cVector3f(4, 5, 6)));

    EXPECT_EQ(cVector3f(3, 0, 0), cMath::Vector3Project(cVector3f(3, 4, 5), cVector3f(2, 0, 0)));
    EXPECT_THAT(cMath::Vector3Project(cVector3f(4, 0, 7), cVector3f(1, 1, 0)),
                IsNear(cVector3f(2, 2, 0), 1e-5f));
    const cVector2f vProj2D = cMath::ProjectVector2D(cVector2f(3, 0), cVector2f(2, 2));
    EXPECT_FLOAT_EQ(1.5f, vProj2D.x);
    EXPECT_FLOAT_EQ(1.5f, vProj2D.y);

    EXPECT_EQ(cVector3f(1, 1, 0), cMath::Vector3Reflect(cVector3f(1, -1, 0), cVector3f(0, 1, 0)));
}

TEST(MathVector, LengthLimits)
{
    const cVector3f v5(3, 0, 4);
    struct Case
    {
        const char* name;
        cVector3f result, expected;
    };
    const Case vCases[] = {
        {"max shortens", cMath::Vector3MaxLength(v5, 2.5f), cVector3f(1.5f, 0, 2)},
        {"max keeps shorter", cMath::Vector3MaxLength(v5, 6), v5},
        {"max zero", cMath::Vector3MaxLength(v5, 0), cVector3f(0, 0, 0)},
        {"min lengthens", cMath::Vector3MinLength(v5, 10), cVector3f(6, 0, 8)},
        {"min keeps longer", cMath::Vector3MinLength(v5, 1), v5},
        {"clamp above", cMath::Vector3ClampLength(v5, 1, 3), cVector3f(1.8f, 0, 2.4f)},
        {"clamp below", cMath::Vector3ClampLength(v5, 10, 20), cVector3f(6, 0, 8)},
        {"clamp within", cMath::Vector3ClampLength(v5, 1, 6), v5},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(c.result, IsNear(c.expected, 1e-5f));
    }

    const float vMaxCases[] = {0.0f, -1.0f, 5.0f, 7.0f};
    for (float fMax : vMaxCases)
    {
        cVector3f v = v5;
        cMath::Vector3ClampToLength(v, fMax);
        EXPECT_EQ(v5, v) << "max " << fMax;
    }
    cVector3f v = v5;
    cMath::Vector3ClampToLength(v, 2.5f);
    EXPECT_THAT(v, IsNear(cVector3f(1.5f, 0, 2), 1e-5f));
}

TEST(MathVector, OrthonormalizeBasisGramSchmidt)
{
    cVector3f vA(2, 0, 0), vB(1, 3, 0), vC(1, 1, 5);
    // Outputs may be the inputs themselves.
    cMath::Vector3OrthonormalizeBasis(vA, vB, vC, vA, vB, vC);
    EXPECT_THAT(vA, IsNear(cVector3f(1, 0, 0), 1e-5f));
    EXPECT_THAT(vB, IsNear(cVector3f(0, 1, 0), 1e-5f));
    EXPECT_THAT(vC, IsNear(cVector3f(0, 0, 1), 1e-5f));

    // A degenerate third vector stays short instead of becoming NaN.
    cVector3f vOutA, vOutB, vOutC;
    cMath::Vector3OrthonormalizeBasis(cVector3f(1, 0, 0), cVector3f(0, 1, 0), cVector3f(2, 3, 0),
                                      vOutA, vOutB, vOutC);
    EXPECT_THAT(vOutC, IsNear(cVector3f(0, 0, 0), 1e-5f));
}

TEST(MathVector, UnProjectInvertsProjection)
{
    // Camera at (1, 2, 10) looking down -z; the viewport sits at an offset.
    const cMatrixf mtxView = cMath::MatrixTranslate(cVector3f(-1, -2, -10));
    const cMatrixf mtxProj = cMath::MatrixPerspectiveProjection(0.5f, 100, 1.0f, 4.0f / 3, false);
    const cMatrixf mtxViewProj = cMath::MatrixMul(mtxProj, mtxView);
    const cRect2f viewport(10, 20, 800, 600);

    const cVector3f vWorldPoints[] = {cVector3f(0, 0, 0), cVector3f(3, -1, 2),
                                      cVector3f(-4, 5, -30)};
    for (const cVector3f& vWorld : vWorldPoints)
    {
        const cVector3f vNdc = cMath::MatrixMulDivideW(mtxViewProj, vWorld);
        const cVector3f vScreen(viewport.x + (vNdc.x + 1) * 0.5f * viewport.w,
                                viewport.y + (1 - vNdc.y) * 0.5f * viewport.h, (vNdc.z + 1) * 0.5f);
        EXPECT_THAT(cMath::Vector3UnProject(vScreen, viewport, mtxViewProj), IsNear(vWorld, 2e-3f));
    }

    // The top-left corner at depth 0 is the near plane's top-left corner.
    const cVector3f vCorner = cMath::Vector3UnProject(cVector3f(10, 20, 0), viewport, mtxViewProj);
    EXPECT_NEAR(9.5f, vCorner.z, 1e-4f);
    EXPECT_LT(vCorner.x, 1.0f);
    EXPECT_GT(vCorner.y, 2.0f);
}

TEST(MathVector, PlanarDistances)
{
    const cVector3f vA(1, 2, 3), vB(4, 6, -9);
    EXPECT_FLOAT_EQ(5.0f, cMath::Vector2DistXY(vA, vB));
    EXPECT_FLOAT_EQ(25.0f, cMath::Vector2DistSqrXY(vA, vB));
    EXPECT_FLOAT_EQ(std::sqrt(153.0f), cMath::Vector2DistXZ(vA, vB));
    EXPECT_FLOAT_EQ(153.0f, cMath::Vector2DistSqrXZ(vA, vB));
    EXPECT_FLOAT_EQ(5.0f, cMath::Vector2Dist(cVector2f(1, 2), cVector2f(4, 6)));
    EXPECT_FLOAT_EQ(25.0f, cMath::Vector2DistSqr(cVector2f(1, 2), cVector2f(4, 6)));
}
