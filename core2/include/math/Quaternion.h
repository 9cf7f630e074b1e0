#pragma once

#include "math/MathTypes.h"

namespace vyr
{
    //! Rotation value type. Stored as the vector part (x, y, z) followed by the scalar w; a
    //! rotation by angle t about the unit axis a is w = cos(t/2), v = a*sin(t/2).
    class cQuaternion
    {
    public:
        cVector3f v;
        float w;

        //! Left unset; owners assign a value before use.
        cQuaternion() {}
        //! Note: w comes first here although it is stored last.
        constexpr cQuaternion(float afW, float afX, float afY, float afZ) : v(afX, afY, afZ), w(afW)
        {
        }
        cQuaternion(float afAngle, const cVector3f& avAxis) { FromAngleAxis(afAngle, avAxis); }
        explicit cQuaternion(const cMatrixf& a_mtxRot) { FromRotationMatrix(a_mtxRot); }

        //! The axis is expected to be unit length; it is not normalised here.
        void FromAngleAxis(float afAngle, const cVector3f& avAxis);
        //! Reads the upper-left 3x3 block only.
        void FromRotationMatrix(const cMatrixf& a_mtxRot);
        //! Writes the upper-left 3x3 block only; the rest of the matrix is left as it was.
        void ToRotationMatrix(cMatrixf& a_mtxDest) const;

        //! Divides by the length; a zero quaternion gives NaNs.
        void Normalize();

        //! Hamilton product this*q.
        cQuaternion operator*(const cQuaternion& aqB) const;
        cQuaternion operator+(const cQuaternion& aqB) const;
        cQuaternion operator-(const cQuaternion& aqB) const;
        //! Component-wise quotient, not the inverse product.
        cQuaternion operator/(const cQuaternion& aqB) const;
        cQuaternion operator*(float afScalar) const;

        static const cQuaternion Identity;
    };
} // namespace vyr
