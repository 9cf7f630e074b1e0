// Random numbers, clamping and stepping, angle arithmetic and the power-of-two helpers of cMath.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "graphics/Color.h"
#include "math/Math.h"
#include "math/MathConstants.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    //////////////////////////////////////////////////////////////////////////
    // Random numbers
    //////////////////////////////////////////////////////////////////////////

    void cMath::Randomize(int alSeed)
    {
        // The seed -1 is reserved for seeding from the clock, so it cannot be used as a seed
        // itself. The draws below share one generator state through rand(), so reseeding restarts
        // the sequence for all of them.
        if (alSeed == -1)
            srand(static_cast<unsigned int>(time(nullptr)));
        else
            srand(static_cast<unsigned int>(alSeed));
    }

    //-----------------------------------------------------------------------

    float cMath::RandRectf(float afMin, float afMax)
    {
        // rand() spans 0 to 2^31 - 1; scaling by 2^-31 keeps max out of reach almost always.
        const float fRand = static_cast<float>(rand()) * (1.0f / 2147483648.0f);
        return afMin + (afMax - afMin) * fRand;
    }

    //-----------------------------------------------------------------------

    int cMath::RandRectl(int alMin, int alMax)
    {
        // Bounds in the wrong order would make the range zero or negative; draw from the range
        // they span instead. The width is taken in 64 bits so that wide ranges cannot overflow.
        if (alMax < alMin)
        {
            const int lTemp = alMin;
            alMin = alMax;
            alMax = lTemp;
        }
        // Both bounds can be drawn, hence the + 1. RandRectl(5, 2) becomes 2 to 5 with a width of
        // 4, and rand() % 4 adds 0 to 3. Equal bounds give a width of 1, so the modulo cannot
        // divide by zero.
        const int64_t lRange = static_cast<int64_t>(alMax) - alMin + 1;
        return static_cast<int>(alMin + static_cast<int64_t>(rand()) % lRange);
    }

    //-----------------------------------------------------------------------

    // The draw order is fixed so that a seed reproduces the same components.
    cVector2f cMath::RandRectVector2f(const cVector2f& avMin, const cVector2f& avMax)
    {
        // Separate statements, not constructor arguments: C++ leaves the evaluation order of
        // arguments unspecified, so the compiler could otherwise choose which component gets which
        // draw.
        cVector2f vResult;
        vResult.y = RandRectf(avMin.y, avMax.y);
        vResult.x = RandRectf(avMin.x, avMax.x);
        return vResult;
    }

    cVector3f cMath::RandRectVector3f(const cVector3f& avMin, const cVector3f& avMax)
    {
        cVector3f vResult;
        vResult.z = RandRectf(avMin.z, avMax.z);
        vResult.y = RandRectf(avMin.y, avMax.y);
        vResult.x = RandRectf(avMin.x, avMax.x);
        return vResult;
    }

    cColor cMath::RandRectColor(const cColor& aMin, const cColor& aMax)
    {
        cColor result;
        result.a = RandRectf(aMin.a, aMax.a);
        result.b = RandRectf(aMin.b, aMax.b);
        result.g = RandRectf(aMin.g, aMax.g);
        result.r = RandRectf(aMin.r, aMax.r);
        return result;
    }

    //////////////////////////////////////////////////////////////////////////
    // Clamping and stepping
    //////////////////////////////////////////////////////////////////////////

    float cMath::Clamp(float afX, float afMin, float afMax)
    {
        if (afX > afMax)
            return afMax;
        // Written so that NaN passes through unchanged.
        return afX < afMin ? afMin : afX;
    }

    // For finite input both ends are hit exactly: afT 0 gives afA and afT 1 gives afB. afT is not
    // clamped, so 1.5 between 0 and 10 extrapolates to 15.
    float cMath::Interpolate(float afA, float afB, float afT)
    {
        return (1.0f - afT) * afA + afT * afB;
    }

    //-----------------------------------------------------------------------

    float cMath::IncreaseTo(float afValue, float afStep, float afGoal)
    {
        // afStep is a positive distance whichever way the goal lies: 9 stepping 2.5 towards 10
        // reaches 11.5 and is cut back to 10. Once the value equals the goal neither branch runs,
        // so repeated calls settle there without jitter.
        if (afGoal > afValue)
        {
            afValue += afStep;
            return afValue > afGoal ? afGoal : afValue;
        }
        if (afValue > afGoal)
        {
            afValue -= afStep;
            return afValue < afGoal ? afGoal : afValue;
        }
        return afValue;
    }

    cVector2f cMath::Vector2IncreaseTo(const cVector2f& avValue, const cVector2f& avStep,
                                       const cVector2f& avGoal)
    {
        return cVector2f(IncreaseTo(avValue.x, avStep.x, avGoal.x),
                         IncreaseTo(avValue.y, avStep.y, avGoal.y));
    }

    cVector3f cMath::Vector3IncreaseTo(const cVector3f& avValue, const cVector3f& avStep,
                                       const cVector3f& avGoal)
    {
        return cVector3f(IncreaseTo(avValue.x, avStep.x, avGoal.x),
                         IncreaseTo(avValue.y, avStep.y, avGoal.y),
                         IncreaseTo(avValue.z, avStep.z, avGoal.z));
    }

    //-----------------------------------------------------------------------

    float cMath::SmoothCurve(float afT)
    {
        // The slope is zero at 0 and 1, so motion eases in and out; 0.25 gives 0.0625 * 2.5 =
        // 0.15625. afT must already lie in 0 to 1, as the curve turns back outside it.
        return afT * afT * (3.0f - 2.0f * afT);
    }

    float cMath::GetFraction(float afX)
    {
        // floor rounds towards minus infinity, so negative input also gives a non-negative
        // fraction: -0.25 - (-1) = 0.75.
        return afX - std::floor(afX);
    }

    // Remainder of the magnitudes, with both signs dropped: -7 and 3 give 7 - 3 * 2 = 1, where
    // std::fmod gives -1.
    float cMath::Modulus(float afA, float afB)
    {
        const float fA = std::fabs(afA);
        const float fB = std::fabs(afB);
        return fA - fB * std::floor(std::fabs(afA / afB));
    }

    //-----------------------------------------------------------------------

    float cMath::Wrap(float afX, float afMin, float afMax)
    {
        // Both ends count as inside, so a value equal to afMax is kept and not folded to afMin:
        // 360 in 0 to 360 stays 360.
        if (afX >= afMin && afX <= afMax)
            return afX;

        const float fLength = afMax - afMin;
        // An empty interval has only one value to wrap to (dividing by its length gives NaN).
        if (fLength == 0.0f)
            return afMin;

        float fX = afX - afMin;
        // Whole intervals between fX and zero. 725 in 0 to 360 has 2 and gives 725 - 720 = 5. A
        // negative value needs one period more to get above zero: -30 has 0 and gives -30 + 360 *
        // 1 = 330.
        const float fPeriods = std::floor(std::fabs(fX / fLength));

        if (fX >= fLength)
            fX -= fLength * fPeriods;
        else if (fX < 0.0f)
            fX += fLength * (fPeriods + 1.0f);

        return fX + afMin;
    }

    //////////////////////////////////////////////////////////////////////////
    // Angles
    //////////////////////////////////////////////////////////////////////////

    float cMath::ToRad(float afDeg)
    {
        return afDeg / 360.0f * kfTwoPi;
    }

    float cMath::ToDeg(float afRad)
    {
        return afRad / kfTwoPi * 360.0f;
    }

    //-----------------------------------------------------------------------

    float cMath::GetAngleDistance(float afAngle1, float afAngle2, float afMaxAngle)
    {
        // Gives the signed shortest turn from the first angle to the second, with afMaxAngle as
        // the full circle. Wrapping both first keeps their difference within one turn, so a single
        // correction is enough.
        const float fA = Wrap(afAngle1, 0.0f, afMaxAngle);
        const float fB = Wrap(afAngle2, 0.0f, afMaxAngle);
        if (fA == fB)
            return 0.0f;

        // fDist is the direct way, fOther the way through the wrap point with the opposite sign.
        // From 350 to 10 in 360, fDist is -340 and fOther is 360 - 340 = 20, so the result is 20;
        // from 10 to 350 it is -20.
        const float fDist = fB - fA;
        const float fOther =
            fDist <= 0.0f ? afMaxAngle - std::fabs(fDist) : -(afMaxAngle - std::fabs(fDist));

        // On a tie the way through the wrap point wins: 0 to 180 gives -180.
        return std::fabs(fDist) < std::fabs(fOther) ? fDist : fOther;
    }

    float cMath::GetAngleDistanceDeg(float afAngle1, float afAngle2)
    {
        return GetAngleDistance(afAngle1, afAngle2, 360.0f);
    }

    float cMath::GetAngleDistanceRad(float afAngle1, float afAngle2)
    {
        return GetAngleDistance(afAngle1, afAngle2, kfTwoPi);
    }

    cVector3f cMath::Vector3AngleDistance(const cVector3f& avAngles1, const cVector3f& avAngles2,
                                          float afMaxAngle)
    {
        return cVector3f(GetAngleDistance(avAngles1.x, avAngles2.x, afMaxAngle),
                         GetAngleDistance(avAngles1.y, avAngles2.y, afMaxAngle),
                         GetAngleDistance(avAngles1.z, avAngles2.z, afMaxAngle));
    }

    cVector3f cMath::Vector3AngleDistanceDeg(const cVector3f& avAngles1, const cVector3f& avAngles2)
    {
        return Vector3AngleDistance(avAngles1, avAngles2, 360.0f);
    }

    cVector3f cMath::Vector3AngleDistanceRad(const cVector3f& avAngles1, const cVector3f& avAngles2)
    {
        return Vector3AngleDistance(avAngles1, avAngles2, kfTwoPi);
    }

    //-----------------------------------------------------------------------

    float cMath::TurnAngle(float afAngle, float afFinalAngle, float afSpeed, float afMaxAngle)
    {
        // afMaxAngle is half a circle here, unlike in GetAngleDistance, which is why it is doubled
        // in the call below. A direct distance under half a circle is walked directly, a longer
        // one the other way: 10 to 350 has fDist 340, so the angle decreases.
        if (afAngle != afFinalAngle)
        {
            const float fDist = afFinalAngle - afAngle;
            if (afFinalAngle > afAngle && fDist < afMaxAngle)
                afAngle += afSpeed;
            else if (afAngle > afFinalAngle && fDist < -afMaxAngle)
                afAngle += afSpeed; // the short way crosses the wrap point
            else
                afAngle -= afSpeed;
        }

        // Snap when the next step would overshoot.
        if (std::fabs(GetAngleDistance(afAngle, afFinalAngle, afMaxAngle * 2.0f)) <= afSpeed * 1.5f)
            return afFinalAngle;
        // The angle is returned unwrapped and can reach the end of the circle before it snaps:
        // from 350 to 10 at speed 5 the calls give 355, then 360, and then 365 is within 7.5 of
        // the goal and becomes 10.
        return afAngle;
    }

    float cMath::TurnAngleDeg(float afAngle, float afFinalAngle, float afSpeed)
    {
        return TurnAngle(afAngle, afFinalAngle, afSpeed, 180.0f);
    }

    float cMath::TurnAngleRad(float afAngle, float afFinalAngle, float afSpeed)
    {
        return TurnAngle(afAngle, afFinalAngle, afSpeed, kfPi);
    }

    //-----------------------------------------------------------------------

    float cMath::GetAngleFromPoints2D(const cVector2f& avStartPos, const cVector2f& avGoalPos)
    {
        float fDX = avGoalPos.x - avStartPos.x;
        float fDY = avGoalPos.y - avStartPos.y;
        // Zero differences are nudged so that no quadrant below divides by zero. Two equal points
        // therefore give atan(1) + pi / 2, three quarters of pi, and not NaN.
        if (fDX == 0.0f)
            fDX = 0.00001f;
        if (fDY == 0.0f)
            fDY = 0.00001f;

        // Each quadrant takes the atan of a non-negative ratio, which lies in 0 to pi / 2, and
        // adds its own quarter turns. The angle is 0 along -y, pi / 2 along +x, pi along +y and 3
        // pi / 2 along -x, up to the nudge.
        if (fDX >= 0.0f && fDY < 0.0f)
            return std::atan(fDX / -fDY);
        if (fDX >= 0.0f && fDY >= 0.0f)
            return std::atan(fDY / fDX) + kfPi / 2.0f;
        if (fDX < 0.0f && fDY >= 0.0f)
            return std::atan(-fDX / fDY) + kfPi;
        if (fDX < 0.0f && fDY < 0.0f)
            return std::atan(fDY / fDX) + kfPi / 2.0f + kfPi;

        return 0.0f; // NaN input
    }

    void cMath::GetAngleFromVector(const cVector2f& avVec, float* apAngle, float* apLength)
    {
        // Either output may be null. A zero vector still gets the nudged angle, so only its length
        // tells that it had no direction.
        if (apLength)
            *apLength = avVec.Length();
        if (apAngle)
            *apAngle = GetAngleFromPoints2D(cVector2f(0, 0), avVec);
    }

    cVector2f cMath::GetVectorFromAngle2D(float afAngle, float afLength)
    {
        // Reverses GetAngleFromVector: angle 0 with length 2 gives (0, -2), and pi / 2 gives (2,
        // 0) up to rounding.
        return cVector2f(std::sin(afAngle) * afLength, -std::cos(afAngle) * afLength);
    }

    //-----------------------------------------------------------------------

    cVector3f cMath::GetAngleFromPoints3D(const cVector3f& avStartPos, const cVector3f& avGoalPos)
    {
        cVector3f vAngle(0, 0, 0);

        // The 2D angle with z standing in for y, so 0 looks along -z. It is returned negated,
        // while the rotation below takes fYaw itself.
        const float fYaw = GetAngleFromPoints2D(cVector2f(avStartPos.x, avStartPos.z),
                                                cVector2f(avGoalPos.x, avGoalPos.z));
        vAngle.y = -fYaw;

        // Turn the direction so that it points along -z; the pitch is then in the y-z plane.
        const cVector3f vDir = MatrixMul(MatrixRotateY(fYaw), avGoalPos - avStartPos);
        // For a goal straight above, x and z are both zero; fZ then becomes -0.0001 and the pitch
        // comes out just under pi / 2.
        const float fZ = vDir.z == 0.0f ? -0.0001f : vDir.z;
        const float fY = vDir.y == 0.0f ? 0.0001f : vDir.y;

        float fPitch;
        if (fZ <= 0.0f)
        {
            // With fZ negative, a goal above gives a positive pitch: fY 1 and fZ -1 give pi / 4. A
            // goal below gives -pi / 4, which Wrap turns into 7 pi / 4.
            fPitch = -std::atan(fY / fZ);
        }
        else
        {
            Error("Error in GetAngle 3D code! ARGHHH run in terror\n");
            fPitch = -1000.0f;
        }

        vAngle.x = Wrap(fPitch, 0.0f, kfTwoPi);
        return vAngle;
    }

    //-----------------------------------------------------------------------

    float cMath::Vector3Angle(const cVector3f& avVecA, const cVector3f& avVecB)
    {
        // The dot product is the cosine only for unit vectors, so both must be normalised
        // beforehand. Nearly parallel vectors return 0, as rounding can push the product just
        // above 1, where acos gives NaN.
        const float fCos = Vector3Dot(avVecA, avVecB);
        if (std::fabs(fCos - 1.0f) <= 0.0001f)
            return 0.0f;
        return std::acos(fCos);
    }

    //-----------------------------------------------------------------------

    cVector3f cMath::GetPoint3DFromSphericalCoords(const cVector3f& avSphCenter, float afSphRadius,
                                                   const cVector2f& avSphCoords)
    {
        // fTheta is measured from +y, and fPhi around the y axis from +x towards +z: theta 0 is
        // the top of the sphere, and (pi / 2, 0) is its +x side.
        const float fTheta = avSphCoords.x;
        const float fPhi = avSphCoords.y;
        return avSphCenter + cVector3f(std::sin(fTheta) * std::cos(fPhi), std::cos(fTheta),
                                       std::sin(fTheta) * std::sin(fPhi)) *
                                 afSphRadius;
    }

    cVector2f cMath::GetSphericalCoordsFromPoint3D(const cVector3f& avSphCenter,
                                                   const cVector3f& avPoint)
    {
        const cVector3f vDir = avPoint - avSphCenter;
        const float fTheta = Wrap(std::acos(vDir.y / vDir.Length()), 0.0f, kfTwoPi);
        // Straight above or below the centre the angle around the axis is undefined and stays 0.
        // Elsewhere atan2 gives -pi to pi, and Wrap moves the negative half to pi to 2 pi.
        float fPhi = 0.0f;
        if (vDir.x != 0.0f || vDir.z != 0.0f)
            fPhi = Wrap(std::atan2(vDir.z, vDir.x), 0.0f, kfTwoPi);
        return cVector2f(fTheta, fPhi);
    }

    //////////////////////////////////////////////////////////////////////////
    // Bits and powers of two
    //////////////////////////////////////////////////////////////////////////

    static const int kvFlagBits[16] = {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020,
                                       0x0040, 0x0080, 0x0100, 0x0200, 0x0400, 0x0800,
                                       0x1000, 0x2000, 0x4000, 0x8000};

    int cMath::GetFlagBit(int alBitNum)
    {
        // Shifting a 32-bit value by 32 or more is undefined, so numbers outside the table are
        // masked to 0 to 31: 33 gives bit 1, the value 2.
        if (alBitNum >= 0 && alBitNum < 16)
            return kvFlagBits[alBitNum];
        return static_cast<int>(1u << (static_cast<unsigned int>(alBitNum) & 31u));
    }

    int cMath::Pow2(int alX)
    {
        return static_cast<int>(1u << (static_cast<unsigned int>(alX) & 31u));
    }

    bool cMath::IsPow2(int alX)
    {
        // Only the sizes textures use; larger powers of two are deliberately rejected.
        switch (alX)
        {
        case 0:
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 32:
        case 64:
        case 128:
        case 256:
        case 512:
        case 1024:
        case 2048:
        case 4096:
        case 8192:
            return true;
        default:
            return false;
        }
    }

    int cMath::Log2ToInt(int alX)
    {
        // Powers of two from 1 to 512 are matched exactly, without floating point.
        for (int i = 0; i < 10; ++i)
        {
            if (alX == kvFlagBits[i])
                return i;
        }
        // The logarithm of zero or a negative number has no integer value to give.
        if (alX <= 0)
            return 0;
        // Rounds to the nearest exponent, not down: 1400 has a logarithm of 10.45 and gives 10,
        // 1500 has 10.55 and gives 11.
        return static_cast<int>(
            std::floor(std::log(static_cast<float>(alX)) / std::log(2.0f) + 0.5f));
    }
} // namespace vyr
