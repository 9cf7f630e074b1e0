/*
 * Holds points, directions, transforms, planes and rectangles as plain public numbers, with the
 * arithmetic that needs nothing but the values themselves. The vectors are the base of the rest: a
 * matrix hands its translation in and out as a cVector3, a plane is built from a normal and a
 * point, and a rectangle from two cVector2. Products of matrices and collision tests are declared
 * in cMath, which takes and returns these types. Default construction zeroes the members, so a
 * default matrix is not an identity. Equality is exact, component by component and without
 * tolerance, so results that differ by rounding compare as different.
 */
#pragma once
// Small geometry value types passed around by value everywhere: vectors, the 4x4 matrix,
// the plane, the rectangle, and the enumerations the math functions answer with.
// They own nothing and allocate nothing.
#include <cmath>
#include <list>
#include <vector>

namespace vyr
{
    //------------------------------------------------------------------
    // Enumerations (their numbers are passed between modules and stay fixed)

    enum eCollision
    {
        // Inside is 0, so an answer used directly as a condition reads as false when the result is
        // Inside; compare with the named value instead.
        eCollision_Inside = 0,
        eCollision_Outside = 1,
        eCollision_Intersect = 2,
        eCollision_LastEnum
    };

    // The first letter is the axis applied first to a point.
    enum eEulerRotationOrder
    {
        // Matrices here act on column vectors, so the axis applied first stands rightmost in the
        // product: XYZ corresponds to Z * Y * X.
        eEulerRotationOrder_XYZ = 0,
        eEulerRotationOrder_XZY = 1,
        eEulerRotationOrder_YXZ = 2,
        eEulerRotationOrder_YZX = 3,
        eEulerRotationOrder_ZXY = 4,
        eEulerRotationOrder_ZYX = 5,
        eEulerRotationOrder_LastEnum
    };

    enum eProjectionType
    {
        eProjectionType_Perspective = 0,
        eProjectionType_Orthographic = 1,
        eProjectionType_LastEnum
    };

    // Below this length a vector counts as zero and is left alone by Normalize.
    constexpr float kVectorNormalizeMinLength = 1e-8f;

    //------------------------------------------------------------------
    // cVector2

    template <class T> class cVector2
    {
    public:
        T x, y;

        // Zeroed rather than left unset: an unset vector is never a value anyone wants.
        constexpr cVector2() : x(0), y(0) {}
        // Explicit, so that an expression such as v + 1.0f does not compile instead of quietly
        // adding 1 to both components.
        constexpr explicit cVector2(T aVal) : x(aVal), y(aVal) {}
        constexpr cVector2(T aX, T aY) : x(aX), y(aY) {}
        // Conversion between component types has to be spelled out because it can lose data: going
        // from float to int drops the fraction towards zero, so (1.9, -1.9) becomes (1, -1).
        template <class U>
        constexpr explicit cVector2(const cVector2<U>& aV)
            : x(static_cast<T>(aV.x)), y(static_cast<T>(aV.y))
        {
        }

        cVector2 operator+(const cVector2& aV) const { return cVector2(x + aV.x, y + aV.y); }
        cVector2 operator-(const cVector2& aV) const { return cVector2(x - aV.x, y - aV.y); }
        // Component by component, not a dot product: (2, 3) * (4, 5) is (8, 15).
        cVector2 operator*(const cVector2& aV) const { return cVector2(x * aV.x, y * aV.y); }
        cVector2 operator/(const cVector2& aV) const { return cVector2(x / aV.x, y / aV.y); }
        cVector2 operator*(T aS) const { return cVector2(x * aS, y * aS); }
        // With int components the division truncates towards zero, so (7, -7) / 2 is (3, -3), and
        // the divisor must not be 0.
        cVector2 operator/(T aS) const { return cVector2(x / aS, y / aS); }
        cVector2 operator-() const { return cVector2(-x, -y); }

        cVector2& operator+=(const cVector2& aV)
        {
            x += aV.x;
            y += aV.y;
            return *this;
        }
        cVector2& operator-=(const cVector2& aV)
        {
            x -= aV.x;
            y -= aV.y;
            return *this;
        }
        cVector2& operator*=(T aS)
        {
            x *= aS;
            y *= aS;
            return *this;
        }
        // The divisor is taken by value, which lets v /= v.x work: (2, 4) becomes (1, 2). Through
        // a reference, the second division would already see the changed x.
        cVector2& operator/=(T aS)
        {
            x /= aS;
            y /= aS;
            return *this;
        }

        bool operator==(const cVector2& aV) const { return x == aV.x && y == aV.y; }
        bool operator!=(const cVector2& aV) const { return !(*this == aV); }

        // Lexicographic: x decides, then y.
        bool operator<(const cVector2& aV) const
        {
            // (1, 9) comes before (2, 0), and (1, 2) before (1, 3). The test has no tolerance on
            // purpose of order: "nearly equal" is not transitive and would break sorted
            // containers. NaN components break the ordering too, as they compare false both ways.
            if (x != aV.x)
                return x < aV.x;
            return y < aV.y;
        }
        bool operator>(const cVector2& aV) const { return aV < *this; }

        // Summed in T, so the int form can overflow; with 32-bit int, components up to 32767 in
        // size still fit.
        T SqrLength() const { return x * x + y * y; }
        // The root is taken in double and then cast back to T, so an int vector (1, 1) has length
        // 1.
        T Length() const { return static_cast<T>(std::sqrt(static_cast<double>(SqrLength()))); }

        // Divides by the length unless the length is 1e-8 or less; returns the length.
        T Normalize()
        {
            T fLength = Length();
            // For int components the limit casts to 0, so the test still keeps out a division by
            // zero. A NaN length fails the comparison as well and leaves the vector unchanged.
            if (fLength > static_cast<T>(kVectorNormalizeMinLength))
            {
                x /= fLength;
                y /= fLength;
            }
            // This is the length from before the division, so a caller can tell from it whether
            // the vector was scaled or was too short.
            return fLength;
        }
    };

    // Allows the scalar on the left, which a member operator cannot. T is deduced from both
    // arguments and they must agree: 2.0f * v compiles for a float vector, 2 * v does not.
    template <class T> inline cVector2<T> operator*(T aS, const cVector2<T>& aV)
    {
        return aV * aS;
    }

    typedef cVector2<float> cVector2f;
    // The suffix l means int components here, not long.
    typedef cVector2<int> cVector2l;

    typedef std::vector<cVector2f> tVector2fVec;
    typedef tVector2fVec::iterator tVector2fVecIt;
    // Iterators of the list forms stay valid while other elements are inserted or erased; those of
    // the vector forms may not.
    typedef std::list<cVector2f> tVector2fList;
    typedef tVector2fList::iterator tVector2fListIt;
    typedef std::vector<cVector2l> tVector2lVec;
    typedef tVector2lVec::iterator tVector2lVecIt;

    //------------------------------------------------------------------
    // cVector3

    template <class T> class cVector3
    {
    public:
        T x, y, z;

        constexpr cVector3() : x(0), y(0), z(0) {}
        constexpr explicit cVector3(T aVal) : x(aVal), y(aVal), z(aVal) {}
        constexpr cVector3(T aX, T aY, T aZ) : x(aX), y(aY), z(aZ) {}
        template <class U>
        constexpr explicit cVector3(const cVector3<U>& aV)
            : x(static_cast<T>(aV.x)), y(static_cast<T>(aV.y)), z(static_cast<T>(aV.z))
        {
        }

        cVector3 operator+(const cVector3& aV) const
        {
            return cVector3(x + aV.x, y + aV.y, z + aV.z);
        }
        cVector3 operator-(const cVector3& aV) const
        {
            return cVector3(x - aV.x, y - aV.y, z - aV.z);
        }
        // Scales each axis separately; the dot and cross products are in cMath.
        cVector3 operator*(const cVector3& aV) const
        {
            return cVector3(x * aV.x, y * aV.y, z * aV.z);
        }
        cVector3 operator/(const cVector3& aV) const
        {
            return cVector3(x / aV.x, y / aV.y, z / aV.z);
        }
        cVector3 operator*(T aS) const { return cVector3(x * aS, y * aS, z * aS); }
        cVector3 operator/(T aS) const { return cVector3(x / aS, y / aS, z / aS); }
        cVector3 operator-() const { return cVector3(-x, -y, -z); }

        cVector3& operator+=(const cVector3& aV)
        {
            x += aV.x;
            y += aV.y;
            z += aV.z;
            return *this;
        }
        cVector3& operator-=(const cVector3& aV)
        {
            x -= aV.x;
            y -= aV.y;
            z -= aV.z;
            return *this;
        }
        cVector3& operator*=(T aS)
        {
            x *= aS;
            y *= aS;
            z *= aS;
            return *this;
        }
        cVector3& operator/=(T aS)
        {
            x /= aS;
            y /= aS;
            z /= aS;
            return *this;
        }

        bool operator==(const cVector3& aV) const { return x == aV.x && y == aV.y && z == aV.z; }
        bool operator!=(const cVector3& aV) const { return !(*this == aV); }

        // Lexicographic: x decides, then y, then z. Ordered containers of points rely on it.
        bool operator<(const cVector3& aV) const
        {
            if (x != aV.x)
                return x < aV.x;
            if (y != aV.y)
                return y < aV.y;
            return z < aV.z;
        }
        bool operator>(const cVector3& aV) const { return aV < *this; }

        // Three squares are summed in T, so with 32-bit int the components may reach 26754 in size
        // before the sum can overflow.
        T SqrLength() const { return x * x + y * y + z * z; }
        T Length() const { return static_cast<T>(std::sqrt(static_cast<double>(SqrLength()))); }

        // Divides by the length unless the length is 1e-8 or less; returns the length.
        T Normalize()
        {
            T fLength = Length();
            // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8), with 5 returned. Float components
            // so small that their squares underflow to 0 give length 0 and stay as they are.
            if (fLength > static_cast<T>(kVectorNormalizeMinLength))
            {
                x /= fLength;
                y /= fLength;
                z /= fLength;
            }
            return fLength;
        }
    };

    template <class T> inline cVector3<T> operator*(T aS, const cVector3<T>& aV)
    {
        return aV * aS;
    }

    typedef cVector3<float> cVector3f;
    typedef cVector3<int> cVector3l;

    typedef std::vector<cVector3f> tVector3fVec;
    typedef tVector3fVec::iterator tVector3fVecIt;
    typedef std::list<cVector3f> tVector3fList;
    typedef tVector3fList::iterator tVector3fListIt;
    typedef std::vector<cVector3l> tVector3lVec;
    typedef tVector3lVec::iterator tVector3lVecIt;

    //------------------------------------------------------------------
    // cMatrix: 4x4, stored row by row (m[r][c] is v[r*4 + c]), transforming column vectors;
    // the translation of an affine matrix is the last column.

    template <class T> class cMatrix
    {
    public:
        // Two names for the same sixteen numbers: the constructors fill m and the comparison walks
        // v. The translation sits at v[3], v[7] and v[11], so an interface that expects column by
        // column storage needs GetTranspose first.
        union
        {
            T m[4][4];
            T v[16];
        };

        // Zeroed rather than left unset; build from Identity or Zero for clarity.
        constexpr cMatrix() : m{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}} {}

        // Sixteen values given row by row.
        constexpr cMatrix(T a00, T a01, T a02, T a03, T a10, T a11, T a12, T a13, T a20, T a21,
                          T a22, T a23, T a30, T a31, T a32, T a33)
            : m{{a00, a01, a02, a03},
                {a10, a11, a12, a13},
                {a20, a21, a22, a23},
                {a30, a31, a32, a33}}
        {
        }

        bool operator==(const cMatrix& aM) const
        {
            for (int i = 0; i < 16; ++i)
                if (v[i] != aM.v[i])
                    return false;
            return true;
        }
        bool operator!=(const cMatrix& aM) const { return !(*this == aM); }

        cVector3<T> GetTranslation() const { return cVector3<T>(m[0][3], m[1][3], m[2][3]); }
        // Replaces the translation rather than adding to it, and leaves the 3x3 block and the
        // bottom row alone.
        void SetTranslation(const cVector3<T>& aTrans)
        {
            m[0][3] = aTrans.x;
            m[1][3] = aTrans.y;
            m[2][3] = aTrans.z;
        }

        // The upper-left 3x3 block with no translation and bottom row (0, 0, 0, 1).
        cMatrix GetRotation() const
        {
            // The block is copied as it stands, so scale and shear remain in it: a matrix that
            // scales by 2 still has that 2 in the result.
            return cMatrix(m[0][0], m[0][1], m[0][2], 0, m[1][0], m[1][1], m[1][2], 0, m[2][0],
                           m[2][1], m[2][2], 0, 0, 0, 0, 1);
        }

        // For a pure rotation this is also the inverse. With a translation it is not, since the
        // last column ends up in the bottom row.
        cMatrix GetTranspose() const
        {
            return cMatrix(m[0][0], m[1][0], m[2][0], m[3][0], m[0][1], m[1][1], m[2][1], m[3][1],
                           m[0][2], m[1][2], m[2][2], m[3][2], m[0][3], m[1][3], m[2][3], m[3][3]);
        }

        // Only declared here, because the class is still incomplete inside its own body and cannot
        // hold a defined object of its own type.
        static const cMatrix<T> Identity;
        static const cMatrix<T> Zero;
    };

    // Defined (constant-initialised, so valid before any other code runs) in MathTypes.cpp.
    template <> const cMatrix<float> cMatrix<float>::Identity;
    // Without an initialiser these specialisations are declarations only, so many source files can
    // include them without duplicate definitions. They have to stand before the first use of the
    // constants.
    template <> const cMatrix<float> cMatrix<float>::Zero;

    typedef cMatrix<float> cMatrixf;

    typedef std::vector<cMatrixf> tMatrixfVec;
    typedef tMatrixfVec::iterator tMatrixfVecIt;
    typedef std::list<cMatrixf> tMatrixfList;
    typedef tMatrixfList::iterator tMatrixfListIt;

    //------------------------------------------------------------------
    // cPlane: normal (a, b, c) and offset d; the signed distance of p is a*p.x + b*p.y + c*p.z + d.

    template <class T> class cPlane
    {
    public:
        T a, b, c, d;

        constexpr cPlane() : a(0), b(0), c(0), d(0) {}
        constexpr cPlane(T aA, T aB, T aC, T aD) : a(aA), b(aB), c(aC), d(aD) {}
        cPlane(const cVector3<T>& avNormal, const cVector3<T>& avPoint)
        {
            FromNormalPoint(avNormal, avPoint);
        }

        void FromNormalPoint(const cVector3<T>& avNormal, const cVector3<T>& avPoint)
        {
            a = avNormal.x;
            b = avNormal.y;
            c = avNormal.z;
            // Chosen so that avPoint gets distance 0: normal (0, 1, 0) through (5, 3, 7) gives d =
            // -3, and (0, 10, 0) then lies at 7. The normal is stored as given, so distances are
            // in true units only when it has unit length.
            d = -(avNormal.x * avPoint.x + avNormal.y * avPoint.y + avNormal.z * avPoint.z);
        }

        cVector3<T> GetNormal() const { return cVector3<T>(a, b, c); }

        // Divides all four values by the length of the normal.
        void Normalize()
        {
            // d is scaled along with the normal so that the plane stays where it is: (0, 2, 0, -6)
            // becomes (0, 1, 0, -3). Unlike the vector form there is no minimum length test, so
            // the normal must not be zero.
            T fLength = static_cast<T>(std::sqrt(static_cast<double>(a * a + b * b + c * c)));
            a /= fLength;
            b /= fLength;
            c /= fLength;
            d /= fLength;
        }

        bool operator==(const cPlane& aP) const
        {
            // Compares coefficients, not geometry: (0, 1, 0, -3) and (0, 2, 0, -6) describe one
            // plane but are unequal. Normalize both first when the scale may differ.
            return a == aP.a && b == aP.b && c == aP.c && d == aP.d;
        }
        bool operator!=(const cPlane& aP) const { return !(*this == aP); }
    };

    typedef cPlane<float> cPlanef;

    typedef std::vector<cPlanef> tPlanefVec;
    typedef tPlanefVec::iterator tPlanefVecIt;

    //------------------------------------------------------------------
    // cRect2: corner (x, y) and size (w, h).

    template <class T> class cRect2
    {
    public:
        T x, y, w, h;

        constexpr cRect2() : x(0), y(0), w(0), h(0) {}
        constexpr cRect2(T aX, T aY, T aW, T aH) : x(aX), y(aY), w(aW), h(aH) {}
        // The second vector is a size, not the opposite corner: for corners (10, 20) and (50, 80)
        // pass (40, 60).
        constexpr cRect2(const cVector2<T>& avPos, const cVector2<T>& avSize)
            : x(avPos.x), y(avPos.y), w(avSize.x), h(avSize.y)
        {
        }

        bool operator==(const cRect2& aR) const
        {
            return x == aR.x && y == aR.y && w == aR.w && h == aR.h;
        }
        bool operator!=(const cRect2& aR) const { return !(*this == aR); }
    };

    typedef cRect2<float> cRect2f;
    typedef cRect2<int> cRect2l;

    typedef std::list<cRect2f> tRect2fList;
    typedef tRect2fList::iterator tRect2fListIt;
    typedef std::list<cRect2l> tRect2lList;
    typedef tRect2lList::iterator tRect2lListIt;
} // namespace vyr
