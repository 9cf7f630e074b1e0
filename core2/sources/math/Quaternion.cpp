/*
 * Implements rotation as a scalar w and a vector v, and converts between that form, an angle with
 * an axis, and the upper 3x3 part of a matrix. The arithmetic operators work on plain components,
 * except the quaternion product, which goes through cMath::QuaternionMul. MatrixSlerp ties the
 * parts together: it turns two matrices into quaternions, blends them with QuaternionSlerp and
 * builds a matrix again through MatrixQuaternion. The conversions expect unit quaternions and pure
 * rotations, and the products and blends do not normalise their results.
 */
#include "math/Quaternion.h"

#include <cmath>

#include "math/Math.h"

namespace vyr
{
    // Constant-initialised: valid before any other static initialiser runs.
    const cQuaternion cQuaternion::Identity(1.0f, 0.0f, 0.0f, 0.0f);

    //-----------------------------------------------------------------------

    void cQuaternion::FromAngleAxis(float afAngle, const cVector3f& avAxis)
    {
        // The axis must have unit length, or the quaternion will not have it either. A quarter
        // turn about y has a half angle of 45 degrees, so w is 0.7071 and v is (0, 0.7071, 0).
        float fHalfAngle = 0.5f * afAngle;
        float fSin = std::sin(fHalfAngle);
        w = std::cos(fHalfAngle);
        v = avAxis * fSin;
    }

    //-----------------------------------------------------------------------

    void cQuaternion::FromRotationMatrix(const cMatrixf& a_mtxRot)
    {
        const float fTrace = a_mtxRot.m[0][0] + a_mtxRot.m[1][1] + a_mtxRot.m[2][2];

        if (fTrace > 0.0f)
        {
            // For a rotation matrix the trace plus one equals four times w squared, so the root is
            // 2w. The identity has a trace of 3: the root is 2, w becomes 1 and the factor for v
            // is 0.25.
            float fRoot = std::sqrt(fTrace + 1.0f);
            w = 0.5f * fRoot;
            fRoot = 0.5f / fRoot;
            v.x = (a_mtxRot.m[2][1] - a_mtxRot.m[1][2]) * fRoot;
            v.y = (a_mtxRot.m[0][2] - a_mtxRot.m[2][0]) * fRoot;
            v.z = (a_mtxRot.m[1][0] - a_mtxRot.m[0][1]) * fRoot;
            return;
        }

        // Work from the largest diagonal element to keep the square root well away from zero.
        static const int s_iNext[3] = {1, 2, 0};
        int i = 0;
        if (a_mtxRot.m[1][1] > a_mtxRot.m[0][0])
            i = 1;
        if (a_mtxRot.m[2][2] > a_mtxRot.m[i][i])
            i = 2;
        // j and k follow i in cyclic order, so one set of formulas serves all three cases: i = 1
        // gives j = 2 and k = 0.
        const int j = s_iNext[i];
        const int k = s_iNext[j];

        // The root is twice the size of component i. A half turn about x has the diagonal 1, -1,
        // -1, so i is 0, the root is 2, x becomes 1 and w comes out as 0.
        float fRoot = std::sqrt(a_mtxRot.m[i][i] - a_mtxRot.m[j][j] - a_mtxRot.m[k][k] + 1.0f);
        float* pQuat[3] = {&v.x, &v.y, &v.z};
        *pQuat[i] = 0.5f * fRoot;
        fRoot = 0.5f / fRoot;
        w = (a_mtxRot.m[k][j] - a_mtxRot.m[j][k]) * fRoot;
        *pQuat[j] = (a_mtxRot.m[j][i] + a_mtxRot.m[i][j]) * fRoot;
        *pQuat[k] = (a_mtxRot.m[k][i] + a_mtxRot.m[i][k]) * fRoot;
    }

    //-----------------------------------------------------------------------

    void cQuaternion::ToRotationMatrix(cMatrixf& a_mtxDest) const
    {
        const float fTx = 2.0f * v.x;
        const float fTy = 2.0f * v.y;
        const float fTz = 2.0f * v.z;
        const float fTwx = fTx * w;
        const float fTwy = fTy * w;
        const float fTwz = fTz * w;
        const float fTxx = fTx * v.x;
        const float fTxy = fTy * v.x;
        const float fTxz = fTz * v.x;
        const float fTyy = fTy * v.y;
        const float fTyz = fTz * v.y;
        const float fTzz = fTz * v.z;

        // Just the 3x3 part is written, so the caller must have filled the rest of a_mtxDest. With
        // w and y at 0.7071, a quarter turn about y, m[0][0] is 0, m[0][2] is 1 and m[2][0] is -1.
        a_mtxDest.m[0][0] = 1.0f - (fTyy + fTzz);
        a_mtxDest.m[0][1] = fTxy - fTwz;
        a_mtxDest.m[0][2] = fTxz + fTwy;
        a_mtxDest.m[1][0] = fTxy + fTwz;
        a_mtxDest.m[1][1] = 1.0f - (fTxx + fTzz);
        a_mtxDest.m[1][2] = fTyz - fTwx;
        a_mtxDest.m[2][0] = fTxz - fTwy;
        a_mtxDest.m[2][1] = fTyz + fTwx;
        a_mtxDest.m[2][2] = 1.0f - (fTxx + fTyy);
    }

    //-----------------------------------------------------------------------

    void cQuaternion::Normalize()
    {
        // The squares are summed in double because a large float overflows when squared: 1e30
        // squared is out of range for float but not for double. The length must not be zero.
        const double fLength =
            std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                      static_cast<double>(v.z) * v.z + static_cast<double>(w) * w);
        v.x = static_cast<float>(v.x / fLength);
        v.y = static_cast<float>(v.y / fLength);
        v.z = static_cast<float>(v.z / fLength);
        w = static_cast<float>(w / fLength);
    }

    //-----------------------------------------------------------------------

    cQuaternion cQuaternion::operator*(const cQuaternion& aqB) const
    {
        return cMath::QuaternionMul(*this, aqB);
    }

    cQuaternion cQuaternion::operator+(const cQuaternion& aqB) const
    {
        return cQuaternion(w + aqB.w, v.x + aqB.v.x, v.y + aqB.v.y, v.z + aqB.v.z);
    }

    cQuaternion cQuaternion::operator-(const cQuaternion& aqB) const
    {
        return cQuaternion(w - aqB.w, v.x - aqB.v.x, v.y - aqB.v.y, v.z - aqB.v.z);
    }

    // Divides component by component; this is not multiplication by the inverse rotation, and a
    // zero component in aqB is not caught.
    cQuaternion cQuaternion::operator/(const cQuaternion& aqB) const
    {
        return cQuaternion(w / aqB.w, v.x / aqB.v.x, v.y / aqB.v.y, v.z / aqB.v.z);
    }

    cQuaternion cQuaternion::operator*(float afScalar) const
    {
        return cQuaternion(w * afScalar, v.x * afScalar, v.y * afScalar, v.z * afScalar);
    }

    //-----------------------------------------------------------------------
    // cMath quaternion functions
    //-----------------------------------------------------------------------

    cQuaternion cMath::QuaternionMul(const cQuaternion& aqA, const cQuaternion& aqB)
    {
        cQuaternion qResult;
        // The order of the factors matters: x times y gives +z, while y times x gives -z. The
        // matrix of the result is the matrix of aqA times the matrix of aqB.
        qResult.w = aqA.w * aqB.w - aqA.v.x * aqB.v.x - aqA.v.y * aqB.v.y - aqA.v.z * aqB.v.z;
        qResult.v.x = aqA.w * aqB.v.x + aqA.v.x * aqB.w + aqA.v.y * aqB.v.z - aqA.v.z * aqB.v.y;
        qResult.v.y = aqA.w * aqB.v.y + aqA.v.y * aqB.w + aqA.v.z * aqB.v.x - aqA.v.x * aqB.v.z;
        qResult.v.z = aqA.w * aqB.v.z + aqA.v.z * aqB.w + aqA.v.x * aqB.v.y - aqA.v.y * aqB.v.x;
        return qResult;
    }

    //-----------------------------------------------------------------------

    float cMath::QuaternionDot(const cQuaternion& aqA, const cQuaternion& aqB)
    {
        return aqA.w * aqB.w + aqA.v.x * aqB.v.x + aqA.v.y * aqB.v.y + aqA.v.z * aqB.v.z;
    }

    //-----------------------------------------------------------------------

    cQuaternion cMath::QuaternionSlerp(float afT, const cQuaternion& aqA, const cQuaternion& aqB,
                                       bool abShortestPath)
    {
        float fCos = QuaternionDot(aqA, aqB);

        // -a is the same rotation as a; blending from it takes the short way round. The angle
        // must come from the flipped dot product too, or the blend is off between the ends.
        cQuaternion qA = aqA;
        // Remembered so that the early return below hands back the negated copy, whose sign agrees
        // with aqB.
        bool bFlipped = false;
        if (fCos < 0.0f && abShortestPath)
        {
            qA = aqA * -1.0f;
            fCos = -fCos;
            bFlipped = true;
        }

        // Nearly the same rotation: sin(angle) would be too small to divide by.
        if (std::fabs(fCos - 1.0f) <= 0.0001f)
            return bFlipped ? qA : aqA;

        // Rounding can carry the dot product just below -1 when the long way round is allowed, and
        // acos gives NaN there.
        if (fCos < -1.0f)
            fCos = -1.0f;
        const float fAngle = std::acos(fCos);
        const float fInvSin = 1.0f / std::sin(fAngle);
        // The weights follow the arc at constant angular speed. With the inputs 90 degrees apart
        // in this space and afT at 0.5, both weights are 0.7071, which keeps the result at unit
        // length.
        const float fCoeffA = std::sin((1.0f - afT) * fAngle) * fInvSin;
        const float fCoeffB = std::sin(afT * fAngle) * fInvSin;

        return qA * fCoeffA + aqB * fCoeffB;
    }

    //-----------------------------------------------------------------------

    cMatrixf cMath::MatrixQuaternion(const cQuaternion& aqRot)
    {
        cMatrixf mtxResult = cMatrixf::Identity;
        aqRot.ToRotationMatrix(mtxResult);
        return mtxResult;
    }

    //-----------------------------------------------------------------------

    cQuaternion cMath::MatrixToQuaternion(const cMatrixf& a_mtxA)
    {
        return cQuaternion(a_mtxA);
    }

    //-----------------------------------------------------------------------

    cMatrixf cMath::MatrixSlerp(float afT, const cMatrixf& a_mtxA, const cMatrixf& a_mtxB,
                                bool abShortestPath)
    {
        (void)abShortestPath; // the blend always takes the shorter arc

        // At or beyond an end the input matrix comes back as it is, so nothing is extrapolated and
        // no rounding from the quaternion round trip creeps in.
        if (afT <= 0.0f)
            return a_mtxA;
        if (afT >= 1.0f)
            return a_mtxB;

        const cVector3f vPos =
            a_mtxA.GetTranslation() * (1.0f - afT) + a_mtxB.GetTranslation() * afT;

        const cQuaternion qRot =
            QuaternionSlerp(afT, cQuaternion(a_mtxA), cQuaternion(a_mtxB), true);

        // The matrix starts from the identity and gets just a rotation, so the blended position
        // has to be set afterwards.
        cMatrixf mtxResult = MatrixQuaternion(qRot);
        mtxResult.SetTranslation(vPos);
        return mtxResult;
    }
} // namespace vyr
