// Screen rectangles covered by a sphere or a bounding volume, for scissoring light and effect
// drawing. Pixel rectangles have their origin at the top-left corner (y down); normalised
// coordinates run from -1 to 1 with y up.
#include <climits>
#include <cmath>
#include <vector>

#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"

namespace vyr
{
    // Truncates towards zero, saturating instead of overflowing on huge or non-finite values
    // (a corner just in front of the eye projects very far out).
    static int TruncToInt(float afX)
    {
        // Only NaN differs from itself, so this catches it and gives 0. Casting NaN or an
        // out-of-range float to int is undefined behaviour in C++, hence the tests before the
        // cast.
        if (afX != afX)
            return 0;
        // 2147483520 is the largest float below 2^31, so the cast below sees only values an int
        // can hold.
        if (afX >= 2147483520.0f)
            return INT_MAX;
        if (afX <= -2147483648.0f)
            return INT_MIN;
        return static_cast<int>(afX);
    }

    // A positive afTanHalfFov replaces the frustum's own angle; zero or a negative value means it
    // is worked out from GetFOV, which has to be in radians for std::tan.
    static float GetTanHalfFov(cFrustum* apFrustum, float afTanHalfFov)
    {
        if (afTanHalfFov > 0.0f)
            return afTanHalfFov;
        return std::tan(apFrustum->GetFOV() * 0.5f);
    }

    //-----------------------------------------------------------------------

    // One screen axis of the tangent-plane method. afL is the view-space coordinate along the
    // axis (x or y), afLz the view-space z. Calls aSetBound(screen coordinate, lower side) for
    // each tangent plane whose tangent point lies in front of the camera.
    template <class tSetBound>
    static void ClipAxisFromSphere(float afL, float afLz, float afRadius, float afNear,
                                   float afHalfSize, float afCenter, bool abFlip,
                                   tSetBound aSetBound)
    {
        const float fR2 = afRadius * afRadius;
        const float fL2 = afL * afL;
        const float fLz2 = afLz * afLz;
        // Multiplied out this is afLz² * (afL² + afLz² - afRadius²). It turns negative when, seen
        // along this axis, the eye is inside the circle and no tangent exists; the caller's bounds
        // then stay at the full screen.
        const float fD = fR2 * fL2 - (fR2 - fLz2) * (fL2 + fLz2);
        if (fD < 0.0f)
            return;

        const float fSqrtD = std::sqrt(fD);
        for (int i = 0; i < 2; ++i)
        {
            const float fSign = i == 0 ? 1.0f : -1.0f;
            // (fN, fNz) is the unit normal of a plane through the eye that touches the sphere, one
            // for each root. With afL = 0, afLz = -5 and radius 3, fD is 400, fN is 0.8 or -0.8,
            // fNz is -0.6 and the tangent depth fPz is 16 / -5 = -3.2.
            const float fN = (afRadius * afL + fSign * fSqrtD) / (fL2 + fLz2);
            const float fNz = (afRadius - fN * afL) / afLz;
            const float fPz = (fL2 + fLz2 - fR2) / (afLz - (fNz / fN) * afL);
            if (!(fPz < 0.0f))
                continue; // tangent point behind the camera (or undefined)

            // The plane meets the near plane at afNear * fNz / fN; dividing by the half size gives
            // -1 to 1, and afCenter scales that to pixels. In the example above, with half size
            // equal to near and centre 400, the two roots give offsets -300 and 300, so
            // coordinates 100 and 700.
            const float fOffset = afNear * (fNz / fN) / afHalfSize * afCenter;
            const float fCoord = abFlip ? afCenter - fOffset : fOffset + afCenter;
            // The callback gets the sphere centre and the tangent point's own view coordinate, and
            // decides from the two which side this bound belongs to. In the example the tangent
            // points are at -2.4 and 2.4 around a centre of 0.
            aSetBound(TruncToInt(fCoord), afL, -fPz * fNz / fN);
        }
    }

    cRect2l cMath::GetClipRectFromSphere(const cVector3f& avPosition, float afRadius,
                                         cFrustum* apFrustum, const cVector2l& avScreenSize,
                                         bool abPositionIsScreenSpace, float afTanHalfFov)
    {
        const float fTanHalfFov = GetTanHalfFov(apFrustum, afTanHalfFov);
        // apFrustum is needed even when afTanHalfFov is given. With abPositionIsScreenSpace set,
        // avPosition skips the view matrix, so it must already be in view space.
        const float fNear = apFrustum->GetNearPlane();
        const float fHalfH = fNear * fTanHalfFov;
        const float fHalfW = fHalfH * apFrustum->GetAspect();

        const cVector3f vL = abPositionIsScreenSpace
                                 ? avPosition
                                 : MatrixMul(apFrustum->GetViewMatrix(), avPosition);

        // The bounds are inclusive pixels and start as the whole screen, 0 to 799 for a width of
        // 800. Tangents can only narrow them, so a sphere around or behind the eye, which sets
        // none, yields the full screen.
        int lLeft = 0;
        int lRight = avScreenSize.x - 1;
        int lTop = 0;
        int lBottom = avScreenSize.y - 1;

        ClipAxisFromSphere(vL.x, vL.z, afRadius, fNear, fHalfW, avScreenSize.x * 0.5f, false,
                           [&](int alX, float afLx, float afSplit)
                           {
                               // A tangent point to the left of the centre gives the left bound,
                               // otherwise the right one. Taking the larger left and the smaller
                               // right keeps the bound from growing past the screen.
                               if (afLx > afSplit)
                                   lLeft = alX > lLeft ? alX : lLeft;
                               else
                                   lRight = alX < lRight ? alX : lRight;
                           });

        ClipAxisFromSphere(vL.y, vL.z, afRadius, fNear, fHalfH, avScreenSize.y * 0.5f, true,
                           [&](int alY, float afLy, float afSplit)
                           {
                               // View y points up, so a tangent point above the centre gives the
                               // top bound. The flip passed in above has already turned the
                               // coordinate into rows counted downwards.
                               if (afLy < afSplit)
                                   lTop = alY > lTop ? alY : lTop;
                               else
                                   lBottom = alY < lBottom ? alY : lBottom;
                           });

        // A sphere wholly off one side leaves its far bound beyond the near one (as far as the
        // integer range, for a tangent just beside the eye): it covers no pixel, not a
        // negative count.
        const int lWidth = lRight >= lLeft ? lRight - lLeft + 1 : 0;
        const int lHeight = lBottom >= lTop ? lBottom - lTop + 1 : 0;
        // The corner is not pulled back on screen when the size is zero: a left bound of 900 on an
        // 800 wide screen returns x = 900 with width 0.
        return cRect2l(lLeft, lTop, lWidth, lHeight);
    }

    //-----------------------------------------------------------------------

    // Neighbours of each box corner (corners numbered as the bounding volume numbers them).
    static const int gvBoundVolumeVtxConnections[8][3] = {
        {1, 2, 4}, {0, 3, 5}, {0, 3, 6}, {1, 2, 7}, {0, 5, 6}, {1, 4, 7}, {2, 4, 7}, {3, 5, 6}};

    // Gives the box's extent in normalised coordinates, not clamped to the screen. Only x and y of
    // the two results are meaningful. It returns false, leaving both untouched, when no corner has
    // a negative view z.
    bool cMath::GetNormalizedClipRectFromBV(cVector3f& avDestMin, cVector3f& avDestMax,
                                            cBoundingVolume& aBV, cFrustum* apFrustum,
                                            float afTanHalfFov)
    {
        const cVector3f vMin = aBV.GetMin();
        const cVector3f vMax = aBV.GetMax();
        // The order must match gvBoundVolumeVtxConnections: adding 4 to the index selects min x, 2
        // min y and 1 min z, and neighbours differ in exactly one of these. Corner 5 is (min, max,
        // min), with neighbours 1, 4 and 7.
        const cVector3f vWorld[8] = {
            cVector3f(vMax.x, vMax.y, vMax.z), cVector3f(vMax.x, vMax.y, vMin.z),
            cVector3f(vMax.x, vMin.y, vMax.z), cVector3f(vMax.x, vMin.y, vMin.z),
            cVector3f(vMin.x, vMax.y, vMax.z), cVector3f(vMin.x, vMax.y, vMin.z),
            cVector3f(vMin.x, vMin.y, vMax.z), cVector3f(vMin.x, vMin.y, vMin.z)};

        const cMatrixf& mtxView = apFrustum->GetViewMatrix();
        cVector3f vCorners[8];
        bool bAnyInFront = false;
        for (int i = 0; i < 8; ++i)
        {
            vCorners[i] = MatrixMul(mtxView, vWorld[i]);
            if (vCorners[i].z < 0.0f)
                bAnyInFront = true;
        }
        if (!bAnyInFront)
            return false;

        std::vector<cVector3f> vPoints;
        // A corner adds at most three points, so 8 * 3 = 24 avoids any reallocation.
        vPoints.reserve(24);

        if (apFrustum->GetProjectionType() == eProjectionType_Orthographic)
        {
            // An orthographic projection has no divide by depth, so corners behind the eye need no
            // near plane cut, and afTanHalfFov is not used.
            const cMatrixf& mtxProj = apFrustum->GetProjectionMatrix();
            for (int i = 0; i < 8; ++i)
                vPoints.push_back(MatrixMul(mtxProj, vCorners[i]));
        }
        else
        {
            const float fTanHalfFov = GetTanHalfFov(apFrustum, afTanHalfFov);
            const float fNear = apFrustum->GetNearPlane();
            const float fHalfH = fNear * fTanHalfFov;
            const float fHalfW = fHalfH * apFrustum->GetAspect();

            for (int i = 0; i < 8; ++i)
            {
                cVector3f vCorner = vCorners[i];
                if (vCorner.z <= 0.0f)
                {
                    if (vCorner.z == 0.0f)
                        vCorner.z = 0.0001f;
                    // Scales the corner onto the near plane, then by its half size. With near and
                    // both half sizes 1, corner (2, 1, -4) lands at (0.5, 0.25).
                    vPoints.push_back(cVector3f(vCorner.x / vCorner.z * -fNear / fHalfW,
                                                vCorner.y / vCorner.z * -fNear / fHalfH, 0));
                    continue;
                }

                // Behind the camera: use where the edges to the visible neighbours cross the
                // near plane instead.
                for (int j = 0; j < 3; ++j)
                {
                    const cVector3f& vNeighbour = vCorners[gvBoundVolumeVtxConnections[i][j]];
                    if (!(vNeighbour.z < 0.0f))
                        continue;

                    // Fraction of the way from the neighbour to this corner at which z equals
                    // -fNear. Neighbour z = -5, corner z = 3 and near 1 give 4 / 8 = 0.5. The
                    // divisor is above zero because the two z values have opposite signs.
                    const float fT = (-fNear - vNeighbour.z) / (vCorner.z - vNeighbour.z);
                    const cVector3f vCut = vNeighbour + (vCorner - vNeighbour) * fT;
                    vPoints.push_back(cVector3f(vCut.x / fHalfW, vCut.y / fHalfH, 0));
                }
            }
        }

        // Inverted start values let the first point set both ends. There is at least one point,
        // since some corner is in front of the eye by now.
        avDestMin = cVector3f(10000.0f, 10000.0f, 10000.0f);
        avDestMax = cVector3f(-10000.0f, -10000.0f, -10000.0f);
        for (size_t i = 0; i < vPoints.size(); ++i)
        {
            const cVector3f& vP = vPoints[i];
            if (vP.x < avDestMin.x)
                avDestMin.x = vP.x;
            if (vP.y < avDestMin.y)
                avDestMin.y = vP.y;
            if (vP.x > avDestMax.x)
                avDestMax.x = vP.x;
            if (vP.y > avDestMax.y)
                avDestMax.y = vP.y;
        }
        return true;
    }

    //-----------------------------------------------------------------------

    cRect2l cMath::GetClipRectFromNormalizedMinMax(const cVector3f& avMin, const cVector3f& avMax,
                                                   const cVector2l& avScreenSize)
    {
        const float fHalfX = avScreenSize.x * 0.5f;
        const float fHalfY = avScreenSize.y * 0.5f;

        cVector3f vMin = avMin;
        cVector3f vMax = avMax;
        if (vMin.x < -1.0f)
            vMin.x = -1.0f;
        if (vMax.x > 1.0f)
            vMax.x = 1.0f;
        if (vMax.y > 1.0f)
            vMax.y = 1.0f;
        if (vMin.y < -1.0f)
            vMin.y = -1.0f;

        // Maps -1..1 to 0..size. On an 800 wide screen min x = -0.5 gives 400 * -0.5 + 400 = 200.
        const int lX = TruncToInt(fHalfX * vMin.x + fHalfX);
        // The top row comes from the largest y, since normalised y points up: 0.5 on a 600 high
        // screen gives row 150.
        const int lY = TruncToInt(-fHalfY * vMax.y + fHalfY);
        const int lRight = TruncToInt(fHalfX + fHalfX * vMax.x);
        const int lBottom = TruncToInt(fHalfY - fHalfY * vMin.y);
        // Right and bottom are exclusive here, so the full range -1..1 gives a width of exactly
        // 800, without the + 1 of the sphere version.
        return cRect2l(lX, lY, lRight - lX, lBottom - lY);
    }

    //-----------------------------------------------------------------------

    void cMath::GetClipRectFromBV(cRect2l& aDestRect, cBoundingVolume& aBV, cFrustum* apFrustum,
                                  const cVector2l& avScreenSize, float afTanHalfFov)
    {
        cVector3f vMin, vMax;
        // With no corner in front of the eye there are no bounds to use, so the rectangle falls
        // back to the whole screen rather than an empty one.
        if (GetNormalizedClipRectFromBV(vMin, vMax, aBV, apFrustum, afTanHalfFov))
            aDestRect = GetClipRectFromNormalizedMinMax(vMin, vMax, avScreenSize);
        else
            aDestRect = cRect2l(0, 0, avScreenSize.x, avScreenSize.y);
    }
} // namespace vyr
