/*
 * Derives a view frustum's planes, bounding sphere, eight corners and bounding box from a
 * projection and a view matrix, and tests other shapes against them. Both setup methods store what
 * is particular to their projection and then run Setup, which must come before any test. Plane
 * normals point inwards, so a negative distance means outside. The collision tests mostly run from
 * cheap to exact: a sphere or box rejects early, and planes and corners settle the rest. The
 * near-plane tests ask instead whether a shape touches the near rectangle, which is corners 0 to
 * 3.
 */
#include "math/Frustum.h"

#include <cmath>

#include "graphics/Color.h"
#include "graphics/LowLevelGraphics.h"
#include "math/Math.h"
#include "scene/RenderableContainer.h"

namespace vyr
{
    namespace
    {
        // The two side planes through each near corner, by corner.
        const eFrustumPlane vPlaneTypeOrder[4][2] = {
            {eFrustumPlane_Right, eFrustumPlane_Top},
            {eFrustumPlane_Right, eFrustumPlane_Bottom},
            {eFrustumPlane_Left, eFrustumPlane_Bottom},
            {eFrustumPlane_Left, eFrustumPlane_Top},
        };

        // Adds or subtracts two matrix rows to get a clip plane. A point is inside the left plane
        // when its clip coordinates satisfy x >= -w, that is, when (row 3 + row 0) times the point
        // is not negative. With x = -3 and w = 2 the sum is -1, so the point is outside.
        cPlanef PlaneFromRows(const cMatrixf& a_mtxA, int alRowA, float afSign, int alRowB)
        {
            return cPlanef(a_mtxA.m[alRowA][0] + afSign * a_mtxA.m[alRowB][0],
                           a_mtxA.m[alRowA][1] + afSign * a_mtxA.m[alRowB][1],
                           a_mtxA.m[alRowA][2] + afSign * a_mtxA.m[alRowB][2],
                           a_mtxA.m[alRowA][3] + afSign * a_mtxA.m[alRowB][3]);
        }

        float PlaneNormalLength(const cPlanef& aPlane)
        {
            return std::sqrt(aPlane.a * aPlane.a + aPlane.b * aPlane.b + aPlane.c * aPlane.c);
        }
    } // namespace

    //------------------------------------------------------------------

    cFrustum::cFrustum()
        : mfFarPlane(0), mfNearPlane(0), mfAspect(0), mfFOV(0), mbInfFarPlane(false),
          mbInvertsCullMode(false),
          // An orthographic frustum never sets this; its corners need no correction.
          mbUseObliqueNear(false), mProjectionType(eProjectionType_Perspective),
          m_mtxProj(cMatrixf::Identity), m_mtxViewProj(cMatrixf::Identity),
          m_mtxView(cMatrixf::Identity), mfBoundingSphereRadius(0)
    {
        // These planes have no normal and bound nothing; they are placeholders until Setup fills
        // them.
        for (int i = 0; i < eFrustumPlane_LastEnum; ++i)
            mPlane[i] = cPlanef(0, 0, 0, 0);
    }

    //------------------------------------------------------------------

    void cFrustum::SetupPerspectiveProj(const cMatrixf& a_mtxProj, const cMatrixf& a_mtxView,
                                        float afFarPlane, float afNearPlane, float afFOV,
                                        float afAspect, const cVector3f& avOrigin,
                                        bool abInfFarPlane, cMatrixf* apFarPlaneProjMatrix,
                                        bool abUseObliqueNear)
    {
        // The projection values are stored before Setup, because UpdateSphere and UpdateEndPoints
        // read them during that call.
        mProjectionType = eProjectionType_Perspective;
        mfFOV = afFOV;
        mfAspect = afAspect;
        mbUseObliqueNear = abUseObliqueNear;

        Setup(a_mtxProj, a_mtxView, afFarPlane, afNearPlane, avOrigin, abInfFarPlane,
              apFarPlaneProjMatrix);
    }

    void cFrustum::SetupOrthoProj(const cMatrixf& a_mtxProj, const cMatrixf& a_mtxView,
                                  float afFarPlane, float afNearPlane, const cVector2f& avViewSize,
                                  const cVector3f& avOrigin, bool abInfFarPlane)
    {
        // The type and view size must be in place before Setup, since UpdateSphere picks its
        // formula by type and takes the half extents from the view size.
        mProjectionType = eProjectionType_Orthographic;
        mvOrthoViewSize = avViewSize;

        Setup(a_mtxProj, a_mtxView, afFarPlane, afNearPlane, avOrigin, abInfFarPlane, nullptr);
    }

    void cFrustum::Setup(const cMatrixf& a_mtxProj, const cMatrixf& a_mtxView, float afFarPlane,
                         float afNearPlane, const cVector3f& avOrigin, bool abInfFarPlane,
                         cMatrixf* apFarPlaneProjMatrix)
    {
        // The view matrix is applied first and the projection second, so planes taken from this
        // product are in world space.
        m_mtxViewProj = cMath::MatrixMul(a_mtxProj, a_mtxView);
        m_mtxView = a_mtxView;
        m_mtxProj = a_mtxProj;

        mfFarPlane = afFarPlane;
        mfNearPlane = afNearPlane;
        mvOrigin = avOrigin;
        mbInfFarPlane = abInfFarPlane;

        // A box around the eye that reaches the near distance to each side: a near plane at 0.1
        // gives a box 0.2 wide.
        mOriginBV.SetSize(cVector3f(mfNearPlane * 2));
        mOriginBV.SetPosition(mvOrigin);

        // The order matters: the corners are intersections of the planes, and the bounding box is
        // fitted around the corners. The sphere depends on neither and uses the distances and the
        // view matrix.
        UpdatePlanes(apFarPlaneProjMatrix);
        UpdateSphere();
        UpdateEndPoints();
        UpdateBV();
    }

    //------------------------------------------------------------------

    void cFrustum::UpdatePlanes(cMatrixf* apFarPlaneProjMatrix)
    {
        const cMatrixf& mtx = m_mtxViewProj;
        mPlane[eFrustumPlane_Left] = PlaneFromRows(mtx, 3, 1, 0);
        mPlane[eFrustumPlane_Right] = PlaneFromRows(mtx, 3, -1, 0);
        mPlane[eFrustumPlane_Bottom] = PlaneFromRows(mtx, 3, 1, 1);
        mPlane[eFrustumPlane_Top] = PlaneFromRows(mtx, 3, -1, 1);
        // The near plane is z >= -w, which assumes a projection whose clip depth runs from -w to
        // w.
        mPlane[eFrustumPlane_Near] = PlaneFromRows(mtx, 3, 1, 2);

        if (apFarPlaneProjMatrix)
        {
            // Near and far both use row 2 of the projection, so a projection altered to tilt the
            // near plane would tilt the far plane too. A separate matrix keeps the far plane
            // independent of that.
            cMatrixf mtxFar = cMath::MatrixMul(*apFarPlaneProjMatrix, m_mtxView);
            mPlane[eFrustumPlane_Far] = PlaneFromRows(mtxFar, 3, -1, 2);
        }
        else
        {
            mPlane[eFrustumPlane_Far] = PlaneFromRows(mtx, 3, -1, 2);
        }

        // A projection with its far plane at infinity yields a far plane without a normal. The
        // tests skip it then, but the corners and the bounding box still need one, so use the
        // plane at the far distance (view-space z = -far, facing the eye).
        if (PlaneNormalLength(mPlane[eFrustumPlane_Far]) <= kVectorNormalizeMinLength)
        {
            // Its value is view-space z plus the far distance. With far = 100, a point at z = -30
            // gets 70 and is inside, and one at z = -120 gets -20 and is outside.
            mPlane[eFrustumPlane_Far] = cPlanef(m_mtxView.m[2][0], m_mtxView.m[2][1],
                                                m_mtxView.m[2][2], m_mtxView.m[2][3] + mfFarPlane);
        }

        for (int i = 0; i < eFrustumPlane_LastEnum; ++i)
        {
            // Once normalized, a plane's value for a point is a true distance, which the sphere
            // tests compare with radii. A plane without a normal is left alone, as its length
            // could not be divided out.
            if (PlaneNormalLength(mPlane[i]) > kVectorNormalizeMinLength)
                mPlane[i].Normalize();
        }
    }

    // Puts the centre on the view axis halfway between near and far, and makes the radius reach
    // the far corners. In perspective the near corners are closer, as the cross-section there is
    // smaller. For near 1, far 101, a field of view of 90 degrees and aspect 1, the centre is 51
    // ahead of the eye and the radius is sqrt(101² + 101² + 50²), about 151.3.
    void cFrustum::UpdateSphere()
    {
        const float fHalfDepth = (mfFarPlane - mfNearPlane) * 0.5f;
        // GetForward gives the direction pointing back from the view, hence the sign change.
        const cVector3f vForward = GetForward() * -1.0f;

        mvBoundingSphereCenter = mvOrigin + vForward * (mfNearPlane + fHalfDepth);

        float fHalfW, fHalfH;
        if (mProjectionType == eProjectionType_Perspective)
        {
            // The field of view is the full vertical angle in radians; the aspect turns half the
            // height into half the width.
            fHalfH = mfFarPlane * std::tan(mfFOV * 0.5f);
            fHalfW = fHalfH * mfAspect;
        }
        else
        {
            fHalfW = mvOrthoViewSize.x * 0.5f;
            fHalfH = mvOrthoViewSize.y * 0.5f;
        }
        mfBoundingSphereRadius =
            std::sqrt(fHalfW * fHalfW + fHalfH * fHalfH + fHalfDepth * fHalfDepth);
    }

    // Each corner is the point where three planes meet. Indices 0 to 3 are near and 4 to 7 far,
    // and i and i + 4 lie on the same side edge; Draw and the near-plane tests depend on this
    // numbering.
    void cFrustum::UpdateEndPoints()
    {
        for (int i = 0; i < 4; ++i)
        {
            const cPlanef& side1 = mPlane[vPlaneTypeOrder[i][0]];
            const cPlanef& side2 = mPlane[vPlaneTypeOrder[i][1]];
            cMath::PlaneIntersectionPoint(mPlane[eFrustumPlane_Near], side1, side2, mvEndPoints[i]);
            cMath::PlaneIntersectionPoint(mPlane[eFrustumPlane_Far], side1, side2,
                                          mvEndPoints[i + 4]);
        }

        // Must follow the loop, since it repairs the corners found there.
        if (mbUseObliqueNear)
            CorrectObliqueEndPoints();
    }

    void cFrustum::CorrectObliqueEndPoints()
    {
        // A tilted near plane can meet the side planes behind the eye or past the far plane;
        // such corners are moved onto the line where the near and far planes meet.
        const cPlanef& farPlane = mPlane[eFrustumPlane_Far];
        const cPlanef& nearPlane = mPlane[eFrustumPlane_Near];
        const cVector3f vFarNormal = farPlane.GetNormal();
        // The direction of the line that the near and far planes share, perpendicular to both
        // normals.
        const cVector3f vLineDir = cMath::Vector3Cross(vFarNormal, nearPlane.GetNormal());
        // Parallel to the far plane but through the eye and facing forwards, so a negative
        // distance means behind the eye.
        const cPlanef eyePlane(-vFarNormal.x, -vFarNormal.y, -vFarNormal.z,
                               cMath::Vector3Dot(vFarNormal, mvOrigin));

        auto MoveOntoNearFarLine = [&](cVector3f& avPoint)
        {
            // A plane across the shared line at the point's own position. Meeting it with near and
            // far moves the point onto the line without shifting it along the line.
            cPlanef throughPoint(vLineDir, avPoint);
            cMath::PlaneIntersectionPoint(farPlane, nearPlane, throughPoint, avPoint);
        };

        for (int i = 0; i < 4; ++i)
        {
            cVector3f& vPoint = mvEndPoints[i];
            if (cMath::PlaneToPointDist(eyePlane, vPoint) < 0 ||
                cMath::PlaneToPointDist(farPlane, vPoint) < 0)
            {
                // The bad near corner is of no use as a starting point, so the far corner of the
                // same side edge is worked out first and moved from there.
                cMath::PlaneIntersectionPoint(farPlane, mPlane[vPlaneTypeOrder[i][0]],
                                              mPlane[vPlaneTypeOrder[i][1]], vPoint);
                MoveOntoNearFarLine(vPoint);
            }
        }

        for (int i = 4; i < 8; ++i)
        {
            // A far corner behind the tilted near plane has been cut off, so the frustum ends on
            // the shared line at that place.
            if (cMath::PlaneToPointDist(nearPlane, mvEndPoints[i]) < 0)
                MoveOntoNearFarLine(mvEndPoints[i]);
        }
    }

    // Runs after any oblique correction, so that the box fits the final corners. Starting from
    // corner 0 avoids including the world origin by mistake.
    void cFrustum::UpdateBV()
    {
        cVector3f vMin = mvEndPoints[0];
        cVector3f vMax = mvEndPoints[0];
        for (int i = 1; i < 8; ++i)
        {
            const cVector3f& vP = mvEndPoints[i];
            if (vP.x < vMin.x)
                vMin.x = vP.x;
            if (vP.y < vMin.y)
                vMin.y = vP.y;
            if (vP.z < vMin.z)
                vMin.z = vP.z;
            if (vP.x > vMax.x)
                vMax.x = vP.x;
            if (vP.y > vMax.y)
                vMax.y = vP.y;
            if (vP.z > vMax.z)
                vMax.z = vP.z;
        }
        // The corners are already in world space, so they serve as local extents of a volume that
        // needs no transform of its own.
        mBoundingVolume.SetLocalMinMax(vMin, vMax);
    }

    //------------------------------------------------------------------

    cVector3f cFrustum::GetForward() const
    {
        // The third row of the view matrix is the world direction of view-space +z, which points
        // from the scene back towards the viewer. Callers who want the viewing direction must
        // negate it, as UpdateSphere does.
        return cVector3f(m_mtxView.m[2][0], m_mtxView.m[2][1], m_mtxView.m[2][2]);
    }

    //------------------------------------------------------------------

    bool cFrustum::CollidePoint(const cVector3f& avPoint)
    {
        // The box check is a quick rejection before the planes. A point exactly on a plane has
        // distance 0 and counts as inside.
        if (cMath::CheckPointInBVIntersection(avPoint, mBoundingVolume) == false)
            return false;

        const int lPlanes = GetPlaneCount();
        for (int i = 0; i < lPlanes; ++i)
        {
            if (cMath::PlaneToPointDist(mPlane[i], avPoint) < 0)
                return false;
        }
        return true;
    }

    // Compares bounding spheres, so it can rule a collision out but never reports Inside. With a
    // frustum radius of 100 and a sphere radius of 5, a distance of 106 is Outside and 105 is
    // Intersect.
    eCollision cFrustum::CollideFustrumSphere(const cVector3f& avCenter, float afRadius)
    {
        float fDist = (avCenter - mvBoundingSphereCenter).Length();
        if (fDist > afRadius + mfBoundingSphereRadius)
            return eCollision_Outside;
        return eCollision_Intersect;
    }

    // Tests the planes in enum order and stops at the first one that decides. For radius 2, a
    // distance of -3 gives Outside, -1 or 1 gives Intersect, and 5 moves on to the next plane.
    // Intersect can thus come back although a later plane would have rejected the sphere;
    // CollideSphereAndBox follows it with a box test.
    eCollision cFrustum::CollideSphere(const cVector3f& avCenter, float afRadius, int alMaxPlanes)
    {
        // The caller's limit is capped at the frustum's own plane count, so asking for 6 is fine
        // when fewer are in use.
        const int lPlanes = alMaxPlanes < GetPlaneCount() ? alMaxPlanes : GetPlaneCount();
        for (int i = 0; i < lPlanes; ++i)
        {
            float fDist = cMath::PlaneToPointDist(mPlane[i], avCenter);
            if (fDist < -afRadius)
                return eCollision_Outside;
            if (std::fabs(fDist) < afRadius)
                return eCollision_Intersect;
        }
        return eCollision_Inside;
    }

    eCollision cFrustum::CollideAABB(const cVector3f& avMin, const cVector3f& avMax, int)
    {
        cVector3f vCorners[8] = {
            cVector3f(avMax.x, avMax.y, avMax.z), cVector3f(avMax.x, avMax.y, avMin.z),
            cVector3f(avMax.x, avMin.y, avMax.z), cVector3f(avMax.x, avMin.y, avMin.z),
            cVector3f(avMin.x, avMax.y, avMax.z), cVector3f(avMin.x, avMax.y, avMin.z),
            cVector3f(avMin.x, avMin.y, avMax.z), cVector3f(avMin.x, avMin.y, avMin.z),
        };

        // Inside and Outside are final here; only Intersect needs the second look below.
        eCollision ret = cMath::CheckPointsPlanesCollision(vCorners, 8, mPlane, GetPlaneCount());
        if (ret != eCollision_Intersect)
            return ret;

        // A box can straddle two planes while lying wholly beside the frustum; the frustum's
        // own corners behind one face of the box settle that.
        if (cMath::CheckPointsAABBPlanesCollision(mvEndPoints, 8, avMin, avMax) ==
            eCollision_Outside)
        {
            return eCollision_Outside;
        }
        return eCollision_Intersect;
    }

    // Runs the tests from cheapest to dearest. The sphere must enclose the box, because an Outside
    // or Inside found for the sphere is returned as the answer for the box too.
    eCollision cFrustum::CollideSphereAndBox(const cVector3f& avCenter, float afRadius,
                                             const cVector3f& avMin, const cVector3f& avMax)
    {
        if (CollideFustrumSphere(avCenter, afRadius) == eCollision_Outside)
            return eCollision_Outside;

        eCollision ret = CollideSphere(avCenter, afRadius, 6);
        if (ret != eCollision_Intersect)
            return ret;

        // The sphere straddles a plane, but the box within it may not, so the box decides.
        return CollideAABB(avMin, avMax, 0);
    }

    eCollision cFrustum::CollideBoundingVolume(cBoundingVolume* apBV)
    {
        return CollideSphereAndBox(apBV->GetWorldCenter(), apBV->GetRadius(), apBV->GetMin(),
                                   apBV->GetMax());
    }

    eCollision cFrustum::CollideNode(iRenderableContainerNode* apNode)
    {
        return CollideSphereAndBox(apNode->GetCenter(), apNode->GetRadius(), apNode->GetMin(),
                                   apNode->GetMax());
    }

    // The answer is from this frustum's side: Inside means the other one lies wholly within this
    // one. If this one lies within the other, the result is Intersect.
    eCollision cFrustum::CollideFrustum(cFrustum* apOtherFrustum)
    {
        if (cMath::CheckBVIntersection(mBoundingVolume, apOtherFrustum->mBoundingVolume) == false)
            return eCollision_Outside;

        eCollision ret = cMath::CheckPointsPlanesCollision(apOtherFrustum->mvEndPoints, 8, mPlane,
                                                           GetPlaneCount());
        if (ret != eCollision_Intersect)
            return ret;

        // The same test with the roles swapped, which can find a separating plane on the other
        // frustum that this one's planes do not offer.
        if (cMath::CheckPointsPlanesCollision(mvEndPoints, 8, apOtherFrustum->mPlane,
                                              apOtherFrustum->GetPlaneCount()) ==
            eCollision_Outside)
        {
            return eCollision_Outside;
        }
        return eCollision_Intersect;
    }

    //------------------------------------------------------------------

    bool cFrustum::CheckLineIntersection(const cVector3f& avStart, const cVector3f& avEnd,
                                         cVector3f& avIntersection)
    {
        // A negative value means no crossing has been accepted yet, and the return value below
        // relies on that. avIntersection is left untouched when the method returns false.
        float fBestT = -1;
        const int lPlanes = GetPlaneCount();
        for (int i = 0; i < lPlanes; ++i)
        {
            cVector3f vPoint;
            float fT;
            if (cMath::CheckPlaneLineIntersection(mPlane[i], avStart, avEnd, &vPoint, &fT) == false)
            {
                continue;
            }
            // Each plane extends beyond the frustum, so a crossing counts only if the point is
            // also within the other planes. Of those, the one nearest to avStart is kept: if t =
            // 0.7 was accepted first, a valid crossing at 0.2 replaces it.
            if (fT < fBestT || fBestT < 0)
            {
                // Nudged inwards so the crossing does not fail on its own plane.
                if (CollidePoint(vPoint + mPlane[i].GetNormal() * 0.001f))
                {
                    avIntersection = vPoint;
                    fBestT = fT;
                }
            }
        }
        return fBestT >= 0;
    }

    //------------------------------------------------------------------

    bool cFrustum::CheckFrustumNearPlaneIntersection(cFrustum* apOtherFrustum)
    {
        // The other frustum's sphere must straddle the near plane, or the near rectangle cannot
        // touch that frustum and the corner work is skipped.
        const cPlanef& nearPlane = mPlane[eFrustumPlane_Near];
        if (cMath::CheckPlaneSphereCollision(nearPlane, apOtherFrustum->mvBoundingSphereCenter,
                                             apOtherFrustum->mfBoundingSphereRadius) !=
            eCollision_Intersect)
        {
            return false;
        }

        for (int i = 0; i < 8; ++i)
        {
            // At least one corner must be in front of the near plane. If there is none, the other
            // frustum lies behind it and merely its looser bounding sphere crosses.
            if (cMath::PlaneToPointDist(nearPlane, apOtherFrustum->mvEndPoints[i]) > 0)
            {
                // The near rectangle is then checked against the other frustum's planes. This does
                // not depend on which corner was found, so the first one ends the loop.
                return cMath::CheckPointsPlanesCollision(mvEndPoints, 4, apOtherFrustum->mPlane,
                                                         apOtherFrustum->GetPlaneCount()) !=
                       eCollision_Outside;
            }
        }
        return false;
    }

    // Needs three steps because the near plane is endless while the near rectangle is not: the
    // sphere must cross the plane, and then either contain a corner or not be separable from the
    // rectangle.
    bool cFrustum::CheckSphereNearPlaneIntersection(const cVector3f& avCenter, float afRadius)
    {
        if (cMath::CheckPlaneSphereCollision(mPlane[eFrustumPlane_Near], avCenter, afRadius) !=
            eCollision_Intersect)
        {
            return false;
        }

        const float fRadiusSqr = afRadius * afRadius;
        for (int i = 0; i < 4; ++i)
        {
            // This also guards the next loop: past this point each corner is further from the
            // centre than the radius, so the direction to it has a length and can be normalized.
            if ((mvEndPoints[i] - avCenter).SqrLength() <= fRadiusSqr)
                return true;
        }

        // Look for a tangent plane of the sphere that has the whole near rectangle behind it.
        for (int i = 0; i < 4; ++i)
        {
            cVector3f vDir = mvEndPoints[i] - avCenter;
            vDir.Normalize();
            // The plane touches the sphere on the side of corner i and faces back to the centre.
            // For a sphere of radius 1 at the origin and a corner at (3, 0, 0) it stands at x = 1,
            // and the corner gets -2, which is behind it.
            cPlanef separator(vDir * -1.0f, avCenter + vDir * afRadius);

            bool bAllBehind = true;
            for (int j = 0; j < 4; ++j)
            {
                if (cMath::PlaneToPointDist(separator, mvEndPoints[j]) >= 0)
                {
                    bAllBehind = false;
                    break;
                }
            }
            if (bAllBehind)
                return false;
        }
        // No separating plane was found among the four tried, so the sphere is taken to touch the
        // rectangle.
        return true;
    }

    // Crossing the endless near plane is necessary but not enough, so the near rectangle itself is
    // then tested against the box.
    bool cFrustum::CheckAABBNearPlaneIntersection(const cVector3f& avMin, const cVector3f& avMax)
    {
        if (cMath::CheckPlaneAABBCollision(mPlane[eFrustumPlane_Near], avMin, avMax) !=
            eCollision_Intersect)
        {
            return false;
        }

        for (int i = 0; i < 4; ++i)
        {
            if (cMath::CheckPointInAABBIntersection(mvEndPoints[i], avMin, avMax))
                return true;
        }

        // Covers a box that cuts the rectangle without containing a corner, such as a thin one
        // through its middle. The rectangle is ruled out when its corners are found outside the
        // box's faces.
        return cMath::CheckPointsAABBPlanesCollision(mvEndPoints, 4, avMin, avMax) !=
               eCollision_Outside;
    }

    // Works like the box version, with a sphere test added before the last step. The limit of 4
    // passed to CollideSphere stands for the side planes, so these must remain the first four
    // values of eFrustumPlane.
    bool cFrustum::CheckBVNearPlaneIntersection(cBoundingVolume* apBV)
    {
        if (cMath::CheckPlaneBVCollision(mPlane[eFrustumPlane_Near], *apBV) != eCollision_Intersect)
        {
            return false;
        }

        const cVector3f& vMin = apBV->GetMin();
        const cVector3f& vMax = apBV->GetMax();
        for (int i = 0; i < 4; ++i)
        {
            if (cMath::CheckPointInAABBIntersection(mvEndPoints[i], vMin, vMax))
                return true;
        }

        // A sphere within the four side planes that crosses the near plane must cut it.
        if (CollideSphere(apBV->GetWorldCenter(), apBV->GetRadius(), 4) == eCollision_Inside)
            return true;

        return cMath::CheckPointsAABBPlanesCollision(mvEndPoints, 4, vMin, vMax) !=
               eCollision_Outside;
    }

    //------------------------------------------------------------------

    void cFrustum::Draw(iLowLevelGraphics* apLowLevelGraphics, const cColor& aColor)
    {
        // Pairs of corner indices in the order set by vPlaneTypeOrder. Reordering that table would
        // make these lines run across the faces.
        static const int kvLines[12][2] = {
            {3, 0}, {0, 1}, {1, 2}, {2, 3}, // near rectangle
            {7, 4}, {4, 5}, {5, 6}, {6, 7}, // far rectangle
            {0, 4}, {1, 5}, {2, 6}, {3, 7}, // sides
        };
        for (int i = 0; i < 12; ++i)
        {
            apLowLevelGraphics->DrawLine(mvEndPoints[kvLines[i][0]], mvEndPoints[kvLines[i][1]],
                                         aColor);
        }
    }
} // namespace vyr
