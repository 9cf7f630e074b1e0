// Matrix builders, products and the vector helpers of cMath.
#include <cmath>
#include <cstdio>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "math/Math.h"

namespace vyr
{
    // Builds and combines 4x4 matrices and does the vector arithmetic that goes with them.
    // Matrices are indexed m[row][column] and act on column vectors, so translation sits in the
    // fourth column and the right-hand factor of a product acts first. The builders fill an
    // identity or zero matrix and return it by value, and the larger operations are assembled from
    // them: Euler rotation chains the axis rotations, and unprojection chains the inverse with the
    // divide by w. Degenerate input such as a singular matrix or a zero-length vector is mostly
    // not tested for, so it comes out as infinity or NaN. The text buffer defined here is the only
    // state kept between calls.
    char cMath::mpTempChar[1024];

    //////////////////////////////////////////////////////////////////////////
    // Products
    //////////////////////////////////////////////////////////////////////////

    // MatrixMul (matrix and point) is inline in Math.h.

    cVector3f cMath::MatrixMul3x3(const cMatrixf& m, const cVector3f& avVec)
    {
        // Uses just the upper left 3x3 part, so translation is ignored. That suits directions, and
        // also triples of angles as in MatrixEulerAngleDistance.
        return cVector3f(m.m[0][0] * avVec.x + m.m[0][1] * avVec.y + m.m[0][2] * avVec.z,
                         m.m[1][0] * avVec.x + m.m[1][1] * avVec.y + m.m[1][2] * avVec.z,
                         m.m[2][0] * avVec.x + m.m[2][1] * avVec.y + m.m[2][2] * avVec.z);
    }

    //-----------------------------------------------------------------------

    cVector3f cMath::MatrixMulDivideW(const cMatrixf& m, const cVector3f& avVec)
    {
        // The bottom row times (x, y, z, 1) gives w. For an affine matrix, whose bottom row is 0,
        // 0, 0, 1, w is 1 and the division changes nothing. A point with w = 0 yields infinite or
        // NaN parts.
        const float fInvW =
            1.0f / (m.m[3][0] * avVec.x + m.m[3][1] * avVec.y + m.m[3][2] * avVec.z + m.m[3][3]);
        return MatrixMul(m, avVec) * fInvW;
    }

    //-----------------------------------------------------------------------

    cMatrixf cMath::MatrixMulScalar(const cMatrixf& m, float afScalar)
    {
        cMatrixf mtxResult;
        // All 16 elements are scaled, the bottom row too, so the factor also lands in w and
        // cancels out again in MatrixMulDivideW.
        for (int i = 0; i < 16; ++i)
            mtxResult.v[i] = m.v[i] * afScalar;
        return mtxResult;
    }

    //-----------------------------------------------------------------------

#if defined(__SSE2__)
    namespace
    {
        // Lanes (a, b, c, d) of v.
        template <int a, int b, int c, int d> inline __m128 Lanes(__m128 v)
        {
            // _MM_SHUFFLE takes the highest lane first, hence the reversed arguments. Lanes<1, 0,
            // 0, 0> of (v0, v1, v2, v3) is (v1, v0, v0, v0).
            return _mm_shuffle_ps(v, v, _MM_SHUFFLE(d, c, b, a));
        }

        // Four cofactors at once: those of one column of the adjugate. Each lane sums the same
        // six signed triple products as the scalar formula, in the same order and with the same
        // pairing ((x * y) * z), so the results are bit for bit those of the scalar code: a
        // sign flip of a product is exact and a - b is a + (-b).
        inline __m128 Cofactors(__m128 p, __m128 q, __m128 r, __m128 sign, __m128 negSign)
        {
            // p, q and r are the three rows that remain, in ascending order. Result lane i leaves
            // out column i: reading the index patterns 1000, 2211 and 3332 downwards gives columns
            // 1, 2, 3 for lane 0, then 0, 2, 3, then 0, 1, 3, then 0, 1, 2.
            const __m128 p1000 = Lanes<1, 0, 0, 0>(p), p2211 = Lanes<2, 2, 1, 1>(p);
            const __m128 p3332 = Lanes<3, 3, 3, 2>(p);
            const __m128 q1000 = Lanes<1, 0, 0, 0>(q), q2211 = Lanes<2, 2, 1, 1>(q);
            const __m128 q3332 = Lanes<3, 3, 3, 2>(q);
            const __m128 r1000 = Lanes<1, 0, 0, 0>(r), r2211 = Lanes<2, 2, 1, 1>(r);
            const __m128 r3332 = Lanes<3, 3, 3, 2>(r);

            // XOR with a sign mask flips the lanes whose mask is -0.0 and leaves the others alone.
            // Keep the order of these six sums: float addition is not associative, so regrouping
            // them would break the match with the scalar branch.
            __m128 sum = _mm_xor_ps(_mm_mul_ps(_mm_mul_ps(p1000, q2211), r3332), sign);
            sum = _mm_add_ps(sum, _mm_xor_ps(_mm_mul_ps(_mm_mul_ps(p1000, q3332), r2211), negSign));
            sum = _mm_add_ps(sum, _mm_xor_ps(_mm_mul_ps(_mm_mul_ps(q1000, p2211), r3332), negSign));
            sum = _mm_add_ps(sum, _mm_xor_ps(_mm_mul_ps(_mm_mul_ps(q1000, p3332), r2211), sign));
            sum = _mm_add_ps(sum, _mm_xor_ps(_mm_mul_ps(_mm_mul_ps(r1000, p2211), q3332), sign));
            sum = _mm_add_ps(sum, _mm_xor_ps(_mm_mul_ps(_mm_mul_ps(r1000, p3332), q2211), negSign));
            return sum;
        }
    } // namespace

    cMatrixf cMath::MatrixInverse(const cMatrixf& a_mtxA)
    {
        // Unaligned loads and stores are used throughout, so the matrix needs no 16-byte
        // alignment.
        const __m128 row0 = _mm_loadu_ps(a_mtxA.v);
        const __m128 row1 = _mm_loadu_ps(a_mtxA.v + 4);
        const __m128 row2 = _mm_loadu_ps(a_mtxA.v + 8);
        const __m128 row3 = _mm_loadu_ps(a_mtxA.v + 12);

        // -0.0f has only its sign bit set, which is what makes it usable as an XOR mask.
        const float fMinus = -0.0f;
        const __m128 plusMinus = _mm_setr_ps(0.0f, fMinus, 0.0f, fMinus);
        const __m128 minusPlus = _mm_setr_ps(fMinus, 0.0f, fMinus, 0.0f);

        // Column c of the adjugate leaves out row c of the matrix.
        __m128 col0 = Cofactors(row1, row2, row3, plusMinus, minusPlus);
        // Cofactor signs alternate like a chessboard, so the odd columns start with minus and the
        // two masks swap places.
        __m128 col1 = Cofactors(row0, row2, row3, minusPlus, plusMinus);
        __m128 col2 = Cofactors(row0, row1, row3, plusMinus, minusPlus);
        __m128 col3 = Cofactors(row0, row1, row2, minusPlus, plusMinus);

        float vProd[4];
        _mm_storeu_ps(vProd, _mm_mul_ps(row0, col0));
        // Expands the determinant along row 0. The lanes are added left to right as plain floats
        // to keep the same rounding as the scalar sum.
        const float fDet = vProd[0] + vProd[1] + vProd[2] + vProd[3];
        // The matrix must be invertible: a zero determinant makes this factor infinite and the
        // result infinite or NaN.
        const __m128 invDet = _mm_set1_ps(1.0f / fDet);

        col0 = _mm_mul_ps(col0, invDet);
        col1 = _mm_mul_ps(col1, invDet);
        col2 = _mm_mul_ps(col2, invDet);
        col3 = _mm_mul_ps(col3, invDet);
        // Until here the four registers hold columns of the inverse. The transpose works in place,
        // so afterwards col0 to col3 hold its rows, ready to be stored in row order.
        _MM_TRANSPOSE4_PS(col0, col1, col2, col3);

        cMatrixf mtxInv;
        _mm_storeu_ps(mtxInv.v, col0);
        _mm_storeu_ps(mtxInv.v + 4, col1);
        _mm_storeu_ps(mtxInv.v + 8, col2);
        _mm_storeu_ps(mtxInv.v + 12, col3);
        return mtxInv;
    }
#else
    cMatrixf cMath::MatrixInverse(const cMatrixf& a_mtxA)
    {
        // Flat indexing by rows: m[4 * row + column]. The result goes to a separate matrix because
        // every cofactor needs the unmodified input.
        const float* m = a_mtxA.v;
        cMatrixf mtxInv;
        float* inv = mtxInv.v;

        // Cofactors, already transposed into the adjugate. The SSE version above must stay
        // bit for bit equal to these formulas.
        inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
                 m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
        // The leading minus binds to the first factor alone, but negation is exact, so the term
        // equals the negated product that the SSE code forms.
        inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
                 m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
        inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
                 m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
        inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
                  m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
        inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
                 m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
        inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
                 m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
        inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
                 m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
        inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
                  m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
        inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] +
                 m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
        inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
                 m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
        inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
                  m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
        inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
                  m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
        inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
                 m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
        inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] +
                 m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
        inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] -
                  m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
        inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] +
                  m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

        // Row 0 of the input times column 0 of the adjugate, which sits at indices 0, 4, 8 and 12.
        // This has to come before the loop below, which overwrites those cofactors.
        const float fDet = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
        // Dividing once and multiplying 16 times is also what the SSE branch does. Dividing each
        // element instead could round differently.
        const float fInvDet = 1.0f / fDet;
        for (int i = 0; i < 16; ++i)
            inv[i] *= fInvDet;

        return mtxInv;
    }
#endif

    //////////////////////////////////////////////////////////////////////////
    // Builders
    //////////////////////////////////////////////////////////////////////////

    cMatrixf cMath::MatrixTranslate(const cVector3f& avTrans)
    {
        cMatrixf mtxResult = cMatrixf::Identity;
        mtxResult.SetTranslation(avTrans);
        return mtxResult;
    }

    //-----------------------------------------------------------------------

    cMatrixf cMath::MatrixScale(const cVector3f& avScale)
    {
        cMatrixf mtxResult = cMatrixf::Identity;
        // The determinant is x * y * z, so a scale with a zero component cannot be undone by
        // MatrixInverse.
        mtxResult.m[0][0] = avScale.x;
        mtxResult.m[1][1] = avScale.y;
        mtxResult.m[2][2] = avScale.z;
        return mtxResult;
    }

    //-----------------------------------------------------------------------

    cMatrixf cMath::MatrixRotateX(float afAngle)
    {
        // Angles are in radians. A positive quarter turn takes the y axis to the z axis: (0, 1, 0)
        // becomes (0, cos, sin) = (0, 0, 1).
        const float fCos = std::cos(afAngle);
        const float fSin = std::sin(afAngle);
        cMatrixf mtxResult = cMatrixf::Identity;
        mtxResult.m[1][1] = fCos;
        mtxResult.m[1][2] = -fSin;
        mtxResult.m[2][1] = fSin;
        mtxResult.m[2][2] = fCos;
        return mtxResult;
    }

    cMatrixf cMath::MatrixRotateY(float afAngle)
    {
        // The minus sign sits below the diagonal here, unlike for X and Z. A positive quarter turn
        // takes z to x: (0, 0, 1) becomes (sin, 0, cos) = (1, 0, 0).
        const float fCos = std::cos(afAngle);
        const float fSin = std::sin(afAngle);
        cMatrixf mtxResult = cMatrixf::Identity;
        mtxResult.m[0][0] = fCos;
        mtxResult.m[0][2] = fSin;
        mtxResult.m[2][0] = -fSin;
        mtxResult.m[2][2] = fCos;
        return mtxResult;
    }

    cMatrixf cMath::MatrixRotateZ(float afAngle)
    {
        // A positive quarter turn takes x to y: (1, 0, 0) becomes (cos, sin, 0) = (0, 1, 0).
        const float fCos = std::cos(afAngle);
        const float fSin = std::sin(afAngle);
        cMatrixf mtxResult = cMatrixf::Identity;
        mtxResult.m[0][0] = fCos;
        mtxResult.m[0][1] = -fSin;
        mtxResult.m[1][0] = fSin;
        mtxResult.m[1][1] = fCos;
        return mtxResult;
    }

    //-----------------------------------------------------------------------

    cMatrixf cMath::MatrixRotate(const cVector3f& avRot, eEulerRotationOrder aOrder)
    {
        // Axes by letter, first applied first; 0 = x, 1 = y, 2 = z.
        static const int kvAxisOrder[eEulerRotationOrder_LastEnum][3] = {
            {0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

        cMatrixf mtxResult = cMatrixf::Identity;
        // The order value indexes the table directly, so the rows must follow the enum's
        // numbering. An order outside the table gives the identity, not an unrotated axis or an
        // error.
        if (aOrder < 0 || aOrder >= eEulerRotationOrder_LastEnum)
            return mtxResult;

        for (int i = 0; i < 3; ++i)
        {
            // Each new rotation is multiplied on the left and so acts after those already
            // collected. Row {0, 1, 2} ends as Z * Y * X, which turns a vector about x first.
            switch (kvAxisOrder[aOrder][i])
            {
            case 0:
                mtxResult = MatrixMul(MatrixRotateX(avRot.x), mtxResult);
                break;
            case 1:
                mtxResult = MatrixMul(MatrixRotateY(avRot.y), mtxResult);
                break;
            default:
                mtxResult = MatrixMul(MatrixRotateZ(avRot.z), mtxResult);
                break;
            }
        }
        return mtxResult;
    }

    //-----------------------------------------------------------------------

    cMatrixf cMath::MatrixUnitVectors(const cVector3f& avRight, const cVector3f& avUp,
                                      const cVector3f& avForward, const cVector3f& avTranslate)
    {
        // clang-format off
        return cMatrixf(avRight.x, avUp.x, avForward.x, avTranslate.x,
                        avRight.y, avUp.y, avForward.y, avTranslate.y,
                        avRight.z, avUp.z, avForward.z, avTranslate.z,
                        0, 0, 0, 1);
        // clang-format on
    }

    //-----------------------------------------------------------------------

    cMatrixf cMath::MatrixPlaneMirror(const cPlanef& aPlane)
    {
        // Encodes p - 2 * (n . p + d) * n, which is a reflection only if the normal (a, b, c) has
        // unit length. For the plane (0, 1, 0, -3), that is y = 3, the second row gives y' = -y +
        // 6, so y = 5 goes to 1.
        const float a = aPlane.a;
        const float b = aPlane.b;
        const float c = aPlane.c;
        const float d = aPlane.d;
        // clang-format off
        return cMatrixf(1 - 2 * a * a, -2 * a * b, -2 * a * c, -2 * a * d,
                        -2 * b * a, 1 - 2 * b * b, -2 * b * c, -2 * b * d,
                        -2 * c * a, -2 * c * b, 1 - 2 * c * c, -2 * c * d,
                        0, 0, 0, 1);
        // clang-format on
    }

    //-----------------------------------------------------------------------

    cMatrixf cMath::MatrixOrthographicProjection(float afNearClipPlane, float afFarClipPlane,
                                                 const cVector2f& avViewSize)
    {
        // The view looks down negative z, and depth maps to -1 at the near plane and 1 at the far
        // plane. With near 1 and far 11, m[2][2] is -0.2 and m[2][3] is -1.2, so z = -1 gives -1
        // and z = -11 gives 1. The two planes must differ.
        const float fDepth = afFarClipPlane - afNearClipPlane;
        cMatrixf mtxResult = cMatrixf::Zero;
        // The view size is the full width and height, centred on the axis: x = size / 2 maps to 1.
        mtxResult.m[0][0] = 2.0f / avViewSize.x;
        mtxResult.m[1][1] = 2.0f / avViewSize.y;
        mtxResult.m[2][2] = -2.0f / fDepth;
        mtxResult.m[2][3] = -(afFarClipPlane + afNearClipPlane) / fDepth;
        mtxResult.m[3][3] = 1.0f;
        return mtxResult;
    }

    //-----------------------------------------------------------------------

    cMatrixf cMath::MatrixPerspectiveProjection(float afNearClipPlane, float afFarClipPlane,
                                                float afFOV, float afAspect, bool abInfiniteFarClip)
    {
        // afFOV is the full vertical angle in radians, and the aspect is width over height. At a
        // quarter turn the tangent is 1, so m[1][1] is 1, and an aspect of 2 makes m[0][0] 0.5.
        const float fTop = afNearClipPlane * std::tan(afFOV * 0.5f);
        const float fRight = afAspect * fTop;
        const float fNear = afNearClipPlane;
        const float fFar = afFarClipPlane;

        cMatrixf mtxResult = cMatrixf::Zero;
        mtxResult.m[0][0] = (2.0f * fNear) / (fRight - (-fRight));
        mtxResult.m[1][1] = (2.0f * fNear) / (fTop - (-fTop));
        if (abInfiniteFarClip)
        {
            // These are the limits of the finite formulas below as the far distance grows without
            // bound. The far plane argument has no effect on the result in this case.
            mtxResult.m[2][2] = -1.0f;
            mtxResult.m[2][3] = -2.0f * fNear;
        }
        else
        {
            // With near 1 and far 3 these are -2 and -3. At z = -1 that gives -1 over w = 1, and
            // at z = -3 it gives 3 over w = 3, so depth runs from -1 to 1.
            mtxResult.m[2][2] = -(fFar + fNear) / (fFar - fNear);
            mtxResult.m[2][3] = -(2.0f * fFar * fNear) / (fFar - fNear);
        }
        // Puts -z into w, which makes the later divide shrink things with distance. m[3][3] has to
        // stay 0 for that.
        mtxResult.m[3][2] = -1.0f;
        return mtxResult;
    }

    //-----------------------------------------------------------------------

    static float SignOf(float afX)
    {
        if (afX > 0.0f)
            return 1.0f;
        if (afX < 0.0f)
            return -1.0f;
        // Zero needs its own result: a clip plane with no x or y slope then picks the middle of
        // the frustum instead of a corner.
        return 0.0f;
    }

    cMatrixf cMath::ProjectionMatrixObliqueNearClipPlane(const cMatrixf& a_mtxProjMatrix,
                                                         const cPlanef& aClipPlane)
    {
        // Expects a perspective matrix with the bottom row 0, 0, -1, 0, as
        // MatrixPerspectiveProjection builds it, and a clip plane given in view space. The plane
        // type used for vQ merely serves as a four-component vector.
        const cMatrixf& p = a_mtxProjMatrix;

        // The clip-space corner opposite the clip plane, taken back to view space.
        const cPlanef vQ((SignOf(aClipPlane.a) + p.m[0][2]) / p.m[0][0],
                         (SignOf(aClipPlane.b) + p.m[1][2]) / p.m[1][1], -1.0f,
                         (1.0f + p.m[2][2]) / p.m[2][3]);

        // The near plane may be scaled freely, and this scale makes the far plane pass through vQ,
        // so the tilted frustum wastes as little depth range as possible.
        const float fScale = 2.0f / PlaneDot(aClipPlane, vQ);

        cMatrixf mtxResult = p;
        mtxResult.m[2][0] = aClipPlane.a * fScale;
        mtxResult.m[2][1] = aClipPlane.b * fScale;
        // The near plane is where z + w = 0, so row 2 must be the scaled clip plane minus the
        // bottom row. The bottom row's only entry is -1 in the third column, hence the + 1 here
        // and nowhere else.
        mtxResult.m[2][2] = aClipPlane.c * fScale + 1.0f;
        mtxResult.m[2][3] = aClipPlane.d * fScale;
        return mtxResult;
    }

    //////////////////////////////////////////////////////////////////////////
    // Euler angles and text
    //////////////////////////////////////////////////////////////////////////

    cVector3f cMath::MatrixToEulerAngles(const cMatrixf& a_mtxIn, eEulerRotationOrder aOrder)
    {
        (void)aOrder; // always the XYZ angles
        // Reads the angles out of Z * Y * X, where m[2][0] is -sin(y), and m[2][1] and m[2][2] are
        // sin(x) and cos(x) times cos(y). The 3x3 part must be a rotation without scale. The clamp
        // keeps a value rounded just past 1 from turning asin into NaN. When y is a quarter turn,
        // cos(y) vanishes and x and z can no longer be told apart.
        return cVector3f(std::atan2(a_mtxIn.m[2][1], a_mtxIn.m[2][2]),
                         -std::asin(Clamp(a_mtxIn.m[2][0], -1.0f, 1.0f)),
                         std::atan2(a_mtxIn.m[1][0], a_mtxIn.m[0][0]));
    }

    //-----------------------------------------------------------------------

    // Signed angle from a 2D pair: 0 when both parts are tiny, else acos of the normalised
    // cosine part, negated as the sign test says.
    static float AngleFromPair(float afSinPart, float afCosPart, bool abNegateWhenSinNegative)
    {
        // Catches the pair that has no direction before it reaches Normalize.
        if (std::fabs(afSinPart) < 1e-4f && std::fabs(afCosPart) < 1e-4f)
            return 0.0f;

        cVector2f vPair(afSinPart, afCosPart);
        vPair.Normalize();
        float fAngle = std::acos(cMath::Clamp(vPair.y, -1.0f, 1.0f));
        // acos yields only 0 to pi, so the side comes from the sine part. With the flag set the
        // result matches atan2(sin, cos), without it the negated angle: the pair (-1, 0) gives
        // -pi/2 or pi/2.
        const bool bNegate = abNegateWhenSinNegative ? vPair.x < 0.0f : vPair.x > 0.0f;
        return bNegate ? -fAngle : fAngle;
    }

    cVector3f cMath::MatrixEulerAngleDistance(const cMatrixf& a_mtxA, const cMatrixf& a_mtxB)
    {
        // For a rotation the transpose is the inverse, so this expresses A in the frame of B. B
        // must therefore be free of scale. Translations do not reach the 3x3 entries read below,
        // and equal rotations give three zero angles.
        const cMatrixf mtxT = MatrixMul(a_mtxB.GetTranspose(), a_mtxA);
        const cVector3f vForward(mtxT.m[0][2], mtxT.m[1][2], mtxT.m[2][2]);
        const cVector3f vUp(mtxT.m[0][1], mtxT.m[1][1], mtxT.m[2][1]);

        // Turning by this angle about x brings the forward axis into the xz plane with z not
        // negative.
        const float fAngleX = AngleFromPair(vForward.y, vForward.z, true);

        // The y angle must be measured after the x turn, since it is the one that moves the
        // already turned forward axis onto z. RotateY shifts z towards positive x, hence the
        // opposite sign flag.
        const cVector3f vForward2 = MatrixMul3x3(MatrixRotateX(fAngleX), vForward);
        const float fAngleY = AngleFromPair(vForward2.x, vForward2.z, false);

        // Same order as above: x first, then y. With forward on the z axis, up lies in the xy
        // plane and a single turn about z is left.
        const cMatrixf mtxRot = MatrixMul(MatrixRotateY(fAngleY), MatrixRotateX(fAngleX));
        const cVector3f vUp2 = MatrixMul3x3(mtxRot, vUp);
        const float fAngleZ = AngleFromPair(vUp2.x, vUp2.y, true);

        // The angles were found in the frame of B, so the triple is rotated by B to bring it out
        // of that frame.
        return MatrixMul3x3(a_mtxB, cVector3f(fAngleX, fAngleY, fAngleZ));
    }

    //-----------------------------------------------------------------------

    const char* cMath::MatrixToChar(const cMatrixf& a_mtxA)
    {
        const float* m = a_mtxA.v;
        // The text lives in the shared static buffer: the next call overwrites it, so two results
        // cannot be used in one expression, and threads must not call this at the same time. Even
        // sixteen floats of the largest magnitude fit into the 1024 bytes.
        snprintf(mpTempChar, sizeof(mpTempChar),
                 "[%.3f, %.3f, %.3f, %.3f] [%.3f, %.3f, %.3f, %.3f] [%.3f, %.3f, %.3f, %.3f] "
                 "[%.3f, %.3f, %.3f, %.3f]",
                 m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12],
                 m[13], m[14], m[15]);
        mpTempChar[sizeof(mpTempChar) - 1] = 0;
        return mpTempChar;
    }

    //////////////////////////////////////////////////////////////////////////
    // Vectors
    //////////////////////////////////////////////////////////////////////////

    cVector3f cMath::Vector3Cross(const cVector3f& avVecA, const cVector3f& avVecB)
    {
        // Order matters: x cross y gives z, and swapping the arguments negates the result.
        // Parallel vectors give zero.
        return cVector3f(avVecA.y * avVecB.z - avVecA.z * avVecB.y,
                         avVecA.z * avVecB.x - avVecA.x * avVecB.z,
                         avVecA.x * avVecB.y - avVecA.y * avVecB.x);
    }

    float cMath::Vector3Dot(const cVector3f& avVecA, const cVector3f& avVecB)
    {
        return avVecA.x * avVecB.x + avVecA.y * avVecB.y + avVecA.z * avVecB.z;
    }

    //-----------------------------------------------------------------------

    cVector3f cMath::Vector3Project(const cVector3f& avSrcVec, const cVector3f& avDestVec)
    {
        // Dividing by the squared length means the target need not be normalised, but it must not
        // be zero. Projecting (3, 4, 0) on (2, 0, 0) gives the factor 6 / 4 = 1.5 and so (3, 0,
        // 0).
        return avDestVec * (Vector3Dot(avSrcVec, avDestVec) / Vector3Dot(avDestVec, avDestVec));
    }

    cVector2f cMath::ProjectVector2D(const cVector2f& avSrcVec, const cVector2f& avDestVec)
    {
        const float fDot = avSrcVec.x * avDestVec.x + avSrcVec.y * avDestVec.y;
        return avDestVec * (fDot / avDestVec.SqrLength());
    }

    //-----------------------------------------------------------------------

    cVector3f cMath::Vector3Reflect(const cVector3f& avVec, const cVector3f& avNormal)
    {
        // The normal must have unit length, while its sign does not matter. (1, -1, 0) on the
        // normal (0, 1, 0) has the dot product -1 and becomes (1, 1, 0).
        return avVec - avNormal * (2.0f * Vector3Dot(avVec, avNormal));
    }

    //-----------------------------------------------------------------------

    cVector3f cMath::Vector3MaxLength(const cVector3f& avVec, float afMaxLength)
    {
        const float fLength = avVec.Length();
        // For a limit of zero or more, the division runs only when the length is above zero, so a
        // zero vector comes back unchanged.
        if (fLength > afMaxLength)
            return avVec * (afMaxLength / fLength);
        return avVec;
    }

    cVector3f cMath::Vector3MinLength(const cVector3f& avVec, float afMinLength)
    {
        const float fLength = avVec.Length();
        // A zero vector has no direction to stretch: with a positive minimum it comes out as NaN,
        // so the input must have some length.
        if (fLength < afMinLength)
            return avVec * (afMinLength / fLength);
        return avVec;
    }

    cVector3f cMath::Vector3ClampLength(const cVector3f& avVec, float afMinLength,
                                        float afMaxLength)
    {
        const float fLength = avVec.Length();
        // The minimum is tested first and returns at once, so it wins if the two limits cross. The
        // nonzero length needed by Vector3MinLength is needed here too.
        if (fLength < afMinLength)
            return avVec * (afMinLength / fLength);
        if (fLength > afMaxLength)
            return avVec * (afMaxLength / fLength);
        return avVec;
    }

    void cMath::Vector3ClampToLength(cVector3f& avVec, float afMaxLength)
    {
        // A limit of zero or less means no limit here, whereas Vector3MaxLength with a limit of 0
        // returns the zero vector.
        if (afMaxLength <= 0.0f)
            return;
        const float fLength = avVec.Length();
        if (fLength > afMaxLength)
            avVec *= afMaxLength / fLength;
    }

    //-----------------------------------------------------------------------

    void cMath::Vector3OrthonormalizeBasis(const cVector3f& avSrcA, const cVector3f& avSrcB,
                                           const cVector3f& avSrcC, cVector3f& avDstA,
                                           cVector3f& avDstB, cVector3f& avDstC)
    {
        // Work on copies: the outputs may alias the inputs.
        const cVector3f vA = avSrcA;
        // Gram-Schmidt: A keeps its direction, B loses its part along A, and C loses its parts
        // along both. The argument order thus decides which axis is trusted most. The inputs must
        // be linearly independent, since a B parallel to A leaves no vB to project on.
        const cVector3f vB = avSrcB - Vector3Project(avSrcB, vA);
        const cVector3f vC = avSrcC - Vector3Project(avSrcC, vB) - Vector3Project(avSrcC, vA);

        // Normalising can wait until the end because Vector3Project already divides out the length
        // of its target.
        avDstA = vA;
        avDstA.Normalize();
        avDstB = vB;
        avDstB.Normalize();
        avDstC = vC;
        avDstC.Normalize();
    }

    //-----------------------------------------------------------------------

    cVector3f cMath::Vector3UnProject(const cVector3f& avVec, const cRect2f& aScreenRect,
                                      cMatrixf a_mtxViewProj)
    {
        // Must be the combined view and projection matrix, as the result is in the space that
        // matrix starts from. The inverse is computed again on every call. For a rectangle at 0, 0
        // of 800 by 600, the point (400, 150, 0) normalises to (0, 0.5, -1), so depth 0 to 1 is
        // stretched to -1 to 1.
        const cMatrixf mtxInvViewProj = MatrixInverse(a_mtxViewProj);

        // Screen y grows downwards, normalised device y upwards.
        const cVector3f vNormalized((avVec.x - aScreenRect.x) * 2.0f / aScreenRect.w - 1.0f,
                                    -((avVec.y - aScreenRect.y) * 2.0f / aScreenRect.h - 1.0f),
                                    2.0f * avVec.z - 1.0f);

        // The inverse of a perspective matrix generally leaves w different from 1, so the divide
        // is needed to get a real position.
        return MatrixMulDivideW(mtxInvViewProj, vNormalized);
    }

    //-----------------------------------------------------------------------

    float cMath::Vector2Dist(const cVector2f& avPosA, const cVector2f& avPosB)
    {
        return (avPosA - avPosB).Length();
    }

    float cMath::Vector2DistSqr(const cVector2f& avPosA, const cVector2f& avPosB)
    {
        // Skips the square root. Squared distances sort the same way as distances, but a threshold
        // compared with them must be squared too.
        return (avPosA - avPosB).SqrLength();
    }

    float cMath::Vector2DistXY(const cVector3f& avPosA, const cVector3f& avPosB)
    {
        // Height along z is ignored: (1, 2, 9) and (4, 6, -5) are sqrt(9 + 16) = 5 apart.
        return std::sqrt(Vector2DistSqrXY(avPosA, avPosB));
    }

    float cMath::Vector2DistSqrXY(const cVector3f& avPosA, const cVector3f& avPosB)
    {
        const float fDX = avPosA.x - avPosB.x;
        const float fDY = avPosA.y - avPosB.y;
        return fDX * fDX + fDY * fDY;
    }

    float cMath::Vector2DistXZ(const cVector3f& avPosA, const cVector3f& avPosB)
    {
        return std::sqrt(Vector2DistSqrXZ(avPosA, avPosB));
    }

    float cMath::Vector2DistSqrXZ(const cVector3f& avPosA, const cVector3f& avPosB)
    {
        // Measures in the xz plane, so a difference in y does not count.
        const float fDX = avPosA.x - avPosB.x;
        const float fDZ = avPosA.z - avPosB.z;
        return fDX * fDX + fDZ * fDZ;
    }
} // namespace vyr
