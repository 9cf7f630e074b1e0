#include <gtest/gtest.h>

#include <cmath>

#include "NearMatchers.h"
#include "math/Math.h"
#include "math/Quaternion.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    const float kPi = 3.14159265f;

    void ExpectQuatEq(const cQuaternion& aExpected, const cQuaternion& aActual)
    {
        EXPECT_EQ(aExpected.w, aActual.w);
        EXPECT_EQ(aExpected.v, aActual.v);
    }

    float Length(const cQuaternion& q)
    {
        return std::sqrt(cMath::QuaternionDot(q, q));
    }
} // namespace

TEST(Quaternion, LayoutAndConstruction)
{
    static_assert(sizeof(cQuaternion) == 4 * sizeof(float), "four packed floats");
    const cQuaternion q(1, 2, 3, 4); // w first
    const float* pRaw = reinterpret_cast<const float*>(&q);
    EXPECT_EQ(2.0f, pRaw[0]);
    EXPECT_EQ(3.0f, pRaw[1]);
    EXPECT_EQ(4.0f, pRaw[2]);
    EXPECT_EQ(1.0f, pRaw[3]); // w stored last

    ExpectQuatEq(cQuaternion(1, 0, 0, 0), cQuaternion::Identity);

    const cQuaternion qAxis(kPi / 2, cVector3f(0, 1, 0));
    EXPECT_THAT(qAxis, IsNear(cQuaternion(std::cos(kPi / 4), 0, std::sin(kPi / 4), 0), 1e-5f));
}

TEST(Quaternion, ComponentOperators)
{
    const cQuaternion qA(2, 4, 6, 8), qB(1, 2, 3, 4);
    ExpectQuatEq(cQuaternion(2, 2, 2, 2), qA / qB);
    ExpectQuatEq(cQuaternion(3, 6, 9, 12), qA + qB);
    ExpectQuatEq(cQuaternion(1, 2, 3, 4), qA - qB);
    ExpectQuatEq(cQuaternion(1, 2, 3, 4), qA * 0.5f);

    cQuaternion qN(0, 3, 0, 4);
    qN.Normalize();
    EXPECT_THAT(qN, IsNear(cQuaternion(0, 0.6f, 0, 0.8f), 1e-5f));
}

TEST(Quaternion, HamiltonProduct)
{
    const cQuaternion q(0.5f, -0.1f, 0.7f, 0.2f);
    ExpectQuatEq(q, cMath::QuaternionMul(cQuaternion::Identity, q));
    ExpectQuatEq(q, cMath::QuaternionMul(q, cQuaternion::Identity));

    // i*j = k, j*i = -k.
    const cQuaternion qI(0, 1, 0, 0), qJ(0, 0, 1, 0);
    ExpectQuatEq(cQuaternion(0, 0, 0, 1), cMath::QuaternionMul(qI, qJ));
    ExpectQuatEq(cQuaternion(0, 0, 0, -1), qJ * qI);

    // The product composes rotations like the matrix product: b is applied first.
    const cQuaternion qRotA(0.8f, cVector3f(0, 0, 1)), qRotB(-0.5f, cVector3f(1, 0, 0));
    EXPECT_THAT(
        cMath::MatrixQuaternion(cMath::QuaternionMul(qRotA, qRotB)),
        IsNear(cMath::MatrixMul(cMath::MatrixQuaternion(qRotA), cMath::MatrixQuaternion(qRotB)),
               1e-5f));
    EXPECT_FLOAT_EQ(0.5f * 0.5f + 0.1f * 0.1f + 0.7f * 0.7f + 0.2f * 0.2f,
                    cMath::QuaternionDot(q, q));
}

TEST(Quaternion, MatrixRoundTrip)
{
    // Axis rotations match the matrix builders.
    struct Case
    {
        cVector3f axis;
        float angle;
        cMatrixf mtx;
    };
    const Case vCases[] = {
        {cVector3f(1, 0, 0), 0.7f, cMath::MatrixRotateX(0.7f)},
        {cVector3f(0, 1, 0), kPi / 2, cMath::MatrixRotateY(kPi / 2)},
        {cVector3f(0, 0, 1), -2.0f, cMath::MatrixRotateZ(-2.0f)},
    };
    for (const Case& c : vCases)
        EXPECT_THAT(cMath::MatrixQuaternion(cQuaternion(c.angle, c.axis)), IsNear(c.mtx, 1e-5f));

    EXPECT_THAT(cQuaternion(cMath::MatrixRotateY(kPi / 2)),
                IsNear(cQuaternion(std::sqrt(0.5f), 0, std::sqrt(0.5f), 0), 1e-5f));

    // Rotations that take each branch of the conversion (trace > 0, and each largest diagonal).
    const cMatrixf vMatrices[] = {
        cMath::MatrixRotate(cVector3f(0.1f, 0.2f, 0.3f), eEulerRotationOrder_XYZ),
        cMath::MatrixRotateX(kPi),
        cMath::MatrixRotateY(kPi * 0.9f),
        cMath::MatrixRotateZ(-kPi * 0.95f),
        cMath::MatrixRotate(cVector3f(2.5f, -1.0f, 2.8f), eEulerRotationOrder_ZXY),
    };
    for (const cMatrixf& m : vMatrices)
    {
        const cQuaternion q = cMath::MatrixToQuaternion(m);
        EXPECT_NEAR(1.0f, Length(q), 1e-5f);
        EXPECT_THAT(cMath::MatrixQuaternion(q), IsNear(m, 1e-5f));
    }

    // A half turn about x: trace -1, the diagonal branch gives x = +-1, w = 0.
    const cQuaternion qHalf(cMath::MatrixRotateX(kPi));
    EXPECT_NEAR(1.0f, std::fabs(qHalf.v.x), 1e-6f);
    EXPECT_NEAR(0.0f, qHalf.w, 1e-6f);
}

TEST(Quaternion, ToRotationMatrixWritesOnlyTheUpperBlock)
{
    cMatrixf m;
    for (int i = 0; i < 16; ++i)
        m.v[i] = 7.0f;
    cQuaternion::Identity.ToRotationMatrix(m);
    EXPECT_EQ(cMatrixf(1, 0, 0, 7, 0, 1, 0, 7, 0, 0, 1, 7, 7, 7, 7, 7), m);

    const cMatrixf mFull = cMath::MatrixQuaternion(cQuaternion(0.3f, cVector3f(0, 1, 0)));
    EXPECT_EQ(0.0f, mFull.m[0][3]);
    EXPECT_EQ(0.0f, mFull.m[3][0]);
    EXPECT_EQ(1.0f, mFull.m[3][3]);
}

TEST(Quaternion, Slerp)
{
    const cQuaternion qA(0.2f, cVector3f(0, 1, 0));
    const cQuaternion qB(1.4f, cVector3f(0, 1, 0));

    // Equal inputs return the first exactly.
    ExpectQuatEq(qA, cMath::QuaternionSlerp(0.5f, qA, qA, true));

    // Endpoints and the middle of the arc.
    EXPECT_THAT(cMath::QuaternionSlerp(0.0f, qA, qB, true), IsNear(qA, 1e-5f));
    EXPECT_THAT(cMath::QuaternionSlerp(1.0f, qA, qB, true), IsNear(qB, 1e-5f));
    EXPECT_THAT(cMath::QuaternionSlerp(0.5f, qA, qB, false),
                IsNear(cQuaternion(0.8f, cVector3f(0, 1, 0)), 1e-5f));
    EXPECT_NEAR(1.0f, Length(cMath::QuaternionSlerp(0.3f, qA, qB, false)), 1e-5f);

    // Opposite hemispheres. Without the shortest path the blend runs the long way, through
    // (a + b); with it the first quaternion is flipped, through (b - a), and normalised.
    const cQuaternion qC(0.3f, cVector3f(1, 0, 0));
    const cQuaternion qD = cQuaternion(2.6f, cVector3f(0, 0, 1)) * -1.0f;
    ASSERT_LT(cMath::QuaternionDot(qC, qD), 0.0f);

    cQuaternion qLong = qC + qD;
    qLong.Normalize();
    EXPECT_THAT(cMath::QuaternionSlerp(0.5f, qC, qD, false), IsNear(qLong, 1e-5f));

    cQuaternion qShort = qD - qC;
    qShort.Normalize();
    EXPECT_THAT(cMath::QuaternionSlerp(0.5f, qC, qD, true), IsNear(qShort, 1e-5f));
    EXPECT_NEAR(1.0f, Length(cMath::QuaternionSlerp(0.2f, qC, qD, true)), 1e-5f);
}

// Taking the short way round must still be a true slerp between the ends, not only at them.
TEST(Quaternion, ShortestPathSlerpKeepsAnEvenAngularPace)
{
    const cVector3f vAxis(0, 1, 0);
    const cQuaternion qFrom(0.0f, vAxis);
    // The same rotation as +90 degrees, stored with a negative dot product against qFrom.
    const cQuaternion qTo = cQuaternion(kPi * 0.5f, vAxis) * -1.0f;
    for (float fT : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f})
    {
        const cQuaternion qExpected(kPi * 0.5f * fT, vAxis);
        const cQuaternion qGot = cMath::QuaternionSlerp(fT, qFrom, qTo, true);
        // q and -q are one rotation: compare through the dot product.
        EXPECT_NEAR(1.0f, std::fabs(cMath::QuaternionDot(qExpected, qGot)), 1e-5f) << "t=" << fT;
    }
}

TEST(Quaternion, MatrixSlerp)
{
    const cMatrixf mtxA =
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(0, 2, 0)), cMath::MatrixRotateZ(0.4f));
    const cMatrixf mtxB =
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(4, 0, -2)), cMath::MatrixRotateZ(1.2f));

    EXPECT_EQ(mtxA, cMath::MatrixSlerp(-0.1f, mtxA, mtxB, false));
    EXPECT_EQ(mtxA, cMath::MatrixSlerp(0.0f, mtxA, mtxB, false));
    EXPECT_EQ(mtxB, cMath::MatrixSlerp(1.0f, mtxA, mtxB, false));

    const cMatrixf mtxMid = cMath::MatrixSlerp(0.25f, mtxA, mtxB, false);
    cMatrixf mtxExpected = cMath::MatrixRotateZ(0.6f);
    mtxExpected.SetTranslation(cVector3f(1, 1.5f, -0.5f));
    EXPECT_THAT(mtxMid, IsNear(mtxExpected, 1e-5f));

    // Pure translations blend to the midpoint with no rotation.
    cMatrixf mtxExpectedMove = cMath::MatrixTranslate(cVector3f(1, 2, 3));
    EXPECT_THAT(cMath::MatrixSlerp(0.5f, cMath::MatrixTranslate(cVector3f(0, 0, 0)),
                                   cMath::MatrixTranslate(cVector3f(2, 4, 6)), false),
                IsNear(mtxExpectedMove, 1e-5f));

    // The flag is ignored: the shorter arc is always taken. From 0.1 to 3.3 about z the short
    // way runs down through -pi, so halfway is 0.1 - (2*pi - 3.2)/2.
    const cMatrixf mtxFrom = cMath::MatrixRotateZ(0.1f);
    const cMatrixf mtxTo = cMath::MatrixRotateZ(3.3f);
    const cMatrixf mtxHalf = cMath::MatrixRotateZ(0.1f - (2 * kPi - 3.2f) / 2);
    EXPECT_THAT(cMath::MatrixSlerp(0.5f, mtxFrom, mtxTo, false), IsNear(mtxHalf, 1e-4f));
    EXPECT_THAT(cMath::MatrixSlerp(0.5f, mtxFrom, mtxTo, true), IsNear(mtxHalf, 1e-4f));
}
