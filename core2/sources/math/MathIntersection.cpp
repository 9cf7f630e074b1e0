// Containment and intersection tests of cMath: planes, boxes, rectangles, triangles, spheres.
#include <cmath>
#include <utility>

#include "graphics/VertexBuffer.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"

#include "BoxCorners.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    //////////////////////////////////////////////////////////////////////////
    // Planes
    //////////////////////////////////////////////////////////////////////////

    float cMath::PlaneToPointDist(const cPlanef& aPlane, const cVector3f& avVec)
    {
        // Signed: positive on the side the normal points to. It is a true distance only for a unit
        // normal. Plane (0, 1, 0, -2) and a point at y = 5 give 3.
        return aPlane.a * avVec.x + aPlane.b * avVec.y + aPlane.c * avVec.z + aPlane.d;
    }

    // Dot product over all four coefficients, d included, so it is not the cosine between the
    // planes; PlaneParallel uses the normals alone for that.
    float cMath::PlaneDot(const cPlanef& aPlaneA, const cPlanef& aPlaneB)
    {
        return aPlaneA.a * aPlaneB.a + aPlaneA.b * aPlaneB.b + aPlaneA.c * aPlaneB.c +
               aPlaneA.d * aPlaneB.d;
    }

    // Expects unit normals. The limit lets through angles up to about 0.26 degrees, and only for
    // normals pointing the same way; opposite ones give -1 and return false.
    bool cMath::PlaneParallel(const cPlanef& aPlaneA, const cPlanef& aPlaneB)
    {
        return Vector3Dot(aPlaneA.GetNormal(), aPlaneB.GetNormal()) > 0.99999f;
    }

    //-----------------------------------------------------------------------

    bool cMath::PlaneIntersectionPoint(const cPlanef& aP1, const cPlanef& aP2, const cPlanef& aP3,
                                       cVector3f& avResult)
    {
        // Near-parallel pairs are turned away first, as they would make the divisor below tiny and
        // the point wildly inaccurate. avResult is left untouched whenever false is returned.
        if (PlaneParallel(aP1, aP2) || PlaneParallel(aP1, aP3) || PlaneParallel(aP2, aP3))
            return false;

        const cVector3f vN1 = aP1.GetNormal();
        const cVector3f vN2 = aP2.GetNormal();
        const cVector3f vN3 = aP3.GetNormal();

        // Opposite normals pass the parallel test but leave no single meeting point.
        const float fDenom = Vector3Dot(vN1, Vector3Cross(vN2, vN3));
        if (fDenom == 0.0f)
            return false;

        // Cramer's rule for three equations n·p = -d. For the planes x = 1, y = 2 and z = 3, with
        // d of -1, -2 and -3, the crosses are the axes and fDenom is 1, giving (1, 2, 3).
        avResult = (Vector3Cross(vN2, vN3) * -aP1.d - Vector3Cross(vN3, vN1) * aP2.d -
                    Vector3Cross(vN1, vN2) * aP3.d) /
                   fDenom;
        return true;
    }

    //-----------------------------------------------------------------------

    void cMath::PlaneIntersectionLine(const cPlanef& aPA, const cPlanef& aPB, cVector3f& avDir,
                                      cVector3f& avPoint)
    {
        // The direction is not normalised: for unit normals its length is the sine of the angle
        // between the planes, and zero when they are parallel.
        avDir = Vector3Cross(aPA.GetNormal(), aPB.GetNormal());

        // The point on the line with x = 0: b*y + c*z = -d for both planes.
        const float fB1 = aPA.b, fC1 = aPA.c, fD1 = -aPA.d;
        const float fB2 = aPB.b, fC2 = aPB.c, fD2 = -aPB.d;

        // Adding fT times the first equation to the second cancels y and leaves z alone. This
        // divides by aPA.b and, in effect, by avDir.x, so both must be non-zero: plane A may not
        // contain the y direction, and the line has to cross x = 0. Planes y = 2 and z = 3 give fT
        // = 0, fZ = 3, fY = 2.
        const float fT = -fB2 / fB1;
        const float fZ = (fT * fD1 + fD2) / (fT * fC1 + fC2);
        const float fY = (fD1 - fZ * fC1) / fB1;
        avPoint = cVector3f(0, fY, fZ);
    }

    //-----------------------------------------------------------------------

    cPlanef cMath::TransformPlane(const cMatrixf& a_mtxTransform, const cPlanef& aPlane)
    {
        const cVector3f vNormal = aPlane.GetNormal();
        // For a unit normal, normal * -d is the point of the plane nearest the origin. It goes
        // through the full matrix so that translation moves the plane as well.
        const cVector3f vPoint = MatrixMul(a_mtxTransform, vNormal * -aPlane.d);

        // Normals go through the inverse transpose so that scaling keeps them perpendicular.
        const cMatrixf mtxNormal = MatrixInverse(a_mtxTransform.GetRotation()).GetTranspose();
        cVector3f vNewNormal = MatrixMul3x3(mtxNormal, vNormal);
        // The inverse transpose changes the length under scaling, and the d computed next is a
        // distance only with a unit normal.
        vNewNormal.Normalize();

        // Rebuilds d so that the moved point lies on the plane. Plane y = 2 moved up by 3 has its
        // point at y = 5, so d becomes -5. The upper 3x3 part of the matrix must be invertible.
        return cPlanef(vNewNormal.x, vNewNormal.y, vNewNormal.z, -Vector3Dot(vNewNormal, vPoint));
    }

    //-----------------------------------------------------------------------

    bool cMath::CheckPlaneLineIntersection(const cPlanef& aPlane, const cVector3f& avLineStart,
                                           const cVector3f& avLineEnd, cVector3f* apIntersectionPos,
                                           float* apT)
    {
        const cVector3f vDir = avLineEnd - avLineStart;
        const float fDenom = Vector3Dot(aPlane.GetNormal(), vDir);
        // Zero when the line runs parallel to the plane or has no length. Even a line lying in the
        // plane returns false here, with both outputs unwritten.
        if (fDenom == 0.0f)
            return false;

        // Distance of the start divided by the change in distance along the line. From y = 4 to y
        // = -4 against the plane y = 0 this is -4 / -8 = 0.5.
        const float fT = -PlaneToPointDist(aPlane, avLineStart) / fDenom;
        // Both outputs are written before the range check, so a false result may still have
        // changed them: they then describe the crossing on the endless line, outside the segment.
        if (apT)
            *apT = fT;
        if (apIntersectionPos)
            *apIntersectionPos = avLineStart + vDir * fT;

        return fT >= 0.0f && fT <= 1.0f;
    }

    //-----------------------------------------------------------------------

    eCollision cMath::CheckPlaneSphereCollision(const cPlanef& aPlane, const cVector3f& avCenter,
                                                float afRadius)
    {
        const float fDist = PlaneToPointDist(aPlane, avCenter);
        // A sphere that just touches the plane counts as intersecting. Inside means wholly on the
        // side the normal points to, so frustum-like plane sets need inward normals.
        if (std::fabs(fDist) <= afRadius)
            return eCollision_Intersect;
        return fDist > afRadius ? eCollision_Inside : eCollision_Outside;
    }

    // Expects inward unit normals. The sphere fails only if it is wholly behind one plane, so one
    // lying just outside a corner, where two planes each reach it, still passes. With no planes
    // the result is true.
    bool cMath::CheckSphereInPlanes(const cVector3f& avCenter, float afRadius,
                                    const cPlanef* apPlanes, int alPlaneCount)
    {
        for (int i = 0; i < alPlaneCount; ++i)
        {
            if (PlaneToPointDist(apPlanes[i], avCenter) < -afRadius)
                return false;
        }
        return true;
    }

    //-----------------------------------------------------------------------

    using math_detail::GetBoxCorners;

    eCollision cMath::CheckPlaneAABBCollision(const cPlanef& aPlane, const cVector3f& avMin,
                                              const cVector3f& avMax)
    {
        // A corner exactly on the plane counts as in front. A box resting on the plane from the
        // front is therefore Inside, while one touching it from behind is Intersect.
        cVector3f vCorners[8];
        GetBoxCorners(avMin, avMax, vCorners);

        int lBehind = 0;
        for (int i = 0; i < 8; ++i)
        {
            if (PlaneToPointDist(aPlane, vCorners[i]) < 0.0f)
                ++lBehind;
        }

        if (lBehind == 8)
            return eCollision_Outside;
        if (lBehind == 0)
            return eCollision_Inside;
        return eCollision_Intersect;
    }

    eCollision cMath::CheckPlaneAABBCollision(const cPlanef& aPlane, const cVector3f& avMin,
                                              const cVector3f& avMax,
                                              const cVector3f& avSphereCenter, float afSphereRadius)
    {
        // The sphere is a cheap early answer and must enclose the box, otherwise the two early
        // returns do not hold for it. Only when the sphere straddles or touches the plane are the
        // eight corners tested.
        const float fDist = PlaneToPointDist(aPlane, avSphereCenter);
        if (fDist < -afSphereRadius)
            return eCollision_Outside;
        if (fDist > afSphereRadius)
            return eCollision_Inside;
        return CheckPlaneAABBCollision(aPlane, avMin, avMax);
    }

    eCollision cMath::CheckPlaneBVCollision(const cPlanef& aPlane, cBoundingVolume& aBV)
    {
        aBV.UpdateSize();
        return CheckPlaneAABBCollision(aPlane, aBV.GetMin(), aBV.GetMax());
    }

    //-----------------------------------------------------------------------

    eCollision cMath::CheckPointsPlanesCollision(const cVector3f* apVertices, int alNumOfVertices,
                                                 const cPlanef* apPlanes, int alNumOfPlanes)
    {
        // Remembers a point behind any plane so far. It cannot end the loop, because a later plane
        // may still have every point behind it and turn the answer into Outside.
        bool bAnyBehind = false;
        for (int p = 0; p < alNumOfPlanes; ++p)
        {
            int lBehind = 0;
            for (int i = 0; i < alNumOfVertices; ++i)
            {
                if (PlaneToPointDist(apPlanes[p], apVertices[i]) < 0.0f)
                    ++lBehind;
            }
            // One plane with all points behind it settles the matter. An empty point list also
            // ends here, as 0 equals 0, so it is Outside as soon as there is a plane.
            if (lBehind == alNumOfVertices)
                return eCollision_Outside;
            if (lBehind > 0)
                bAnyBehind = true;
        }
        // Intersect is the cautious answer: points spread around a corner of the volume can each
        // be behind some plane without the shape touching the volume.
        return bAnyBehind ? eCollision_Intersect : eCollision_Inside;
    }

    eCollision cMath::CheckPointsAABBPlanesCollision(const cVector3f* apVertices,
                                                     int alNumOfVertices, const cVector3f& avMin,
                                                     const cVector3f& avMax)
    {
        // Inward planes of the box faces.
        const cPlanef vPlanes[6] = {cPlanef(-1, 0, 0, avMax.x), cPlanef(1, 0, 0, -avMin.x),
                                    cPlanef(0, -1, 0, avMax.y), cPlanef(0, 1, 0, -avMin.y),
                                    cPlanef(0, 0, -1, avMax.z), cPlanef(0, 0, 1, -avMin.z)};
        // Each plane measures the distance inwards from its face, such as max.x - x, so points on
        // a face count as within the box and Inside means that all points are in it.
        return CheckPointsPlanesCollision(apVertices, alNumOfVertices, vPlanes, 6);
    }

    //-----------------------------------------------------------------------

    static void ProjectPoints(const cVector3f& avAxis, const cVector3f* apPoints, int alCount,
                              float& afMin, float& afMax)
    {
        // The range starts inverted, so an empty point list keeps min above max. AxesSeparate then
        // sees a gap on the first axis, and an empty shape intersects nothing once there is an
        // axis to test.
        afMin = 1e30f;
        afMax = -1e30f;
        for (int i = 0; i < alCount; ++i)
        {
            const float fProj = cMath::Vector3Dot(avAxis, apPoints[i]);
            if (fProj < afMin)
                afMin = fProj;
            if (fProj > afMax)
                afMax = fProj;
        }
    }

    // Looks for an axis on which the two point sets do not overlap. Only the normals of the planes
    // matter: d is ignored, and length has no effect since both sets are scaled alike. A null
    // plane list finds no gap, so a caller can leave out one shape's axes.
    static bool AxesSeparate(const cPlanef* apPlanes, int alNumOfPlanes,
                             const cVector3f* apVertices1, int alNumOfVertices1,
                             const cVector3f* apVertices2, int alNumOfVertices2)
    {
        if (apPlanes == nullptr)
            return false;
        for (int p = 0; p < alNumOfPlanes; ++p)
        {
            const cVector3f vAxis = apPlanes[p].GetNormal();
            float fMinA, fMaxA, fMinB, fMaxB;
            ProjectPoints(vAxis, apVertices1, alNumOfVertices1, fMinA, fMaxA);
            ProjectPoints(vAxis, apVertices2, alNumOfVertices2, fMinB, fMaxB);
            // Strict comparisons: ranges that merely touch are not separated, so shapes in contact
            // count as intersecting.
            if (fMaxB < fMinA || fMinB > fMaxA)
                return true;
        }
        return false;
    }

    bool cMath::CheckSeparatingAxisIntersection(const cVector3f* apVertices1, int alNumOfVertices1,
                                                const cPlanef* apPlanes1, int alNumOfPlanes1,
                                                const cVector3f* apVertices2, int alNumOfVertices2,
                                                const cPlanef* apPlanes2, int alNumOfPlanes2)
    {
        // Both shapes' face normals are needed, as a gap may show on only one set. A false result
        // is certain for convex shapes, but true is cautious, because axes made from pairs of
        // edges are not tried. With both plane lists null the answer is true.
        if (AxesSeparate(apPlanes1, alNumOfPlanes1, apVertices1, alNumOfVertices1, apVertices2,
                         alNumOfVertices2))
            return false;
        if (AxesSeparate(apPlanes2, alNumOfPlanes2, apVertices1, alNumOfVertices1, apVertices2,
                         alNumOfVertices2))
            return false;
        return true;
    }

    //////////////////////////////////////////////////////////////////////////
    // Boxes
    //////////////////////////////////////////////////////////////////////////

    void cMath::ExpandAABB(cVector3f& avBaseMin, cVector3f& avBaseMax, const cVector3f& avAddMin,
                           const cVector3f& avAddMax)
    {
        // Grows the base box in place to the union of both. Each side is handled on its own, so a
        // base with min above max on every axis takes over the added box when its start values are
        // extreme enough.
        if (avAddMin.x < avBaseMin.x)
            avBaseMin.x = avAddMin.x;
        if (avAddMin.y < avBaseMin.y)
            avBaseMin.y = avAddMin.y;
        if (avAddMin.z < avBaseMin.z)
            avBaseMin.z = avAddMin.z;

        if (avAddMax.x > avBaseMax.x)
            avBaseMax.x = avAddMax.x;
        if (avAddMax.y > avBaseMax.y)
            avBaseMax.y = avAddMax.y;
        if (avAddMax.z > avBaseMax.z)
            avBaseMax.z = avAddMax.z;
    }

    bool cMath::CheckAABBIntersection(const cVector3f& avMin1, const cVector3f& avMax1,
                                      const cVector3f& avMin2, const cVector3f& avMax2)
    {
        // A gap on one axis is enough to rule out contact. Boxes sharing only a face, edge or
        // corner intersect.
        if (avMin2.x > avMax1.x || avMin1.x > avMax2.x)
            return false;
        if (avMin2.y > avMax1.y || avMin1.y > avMax2.y)
            return false;
        if (avMin2.z > avMax1.z || avMin1.z > avMax2.z)
            return false;
        return true;
    }

    bool cMath::CheckAABBInside(const cVector3f& avInsideMin, const cVector3f& avInsideMax,
                                const cVector3f& avOutsideMin, const cVector3f& avOutsideMax)
    {
        // Shared faces are allowed, so a box counts as inside itself.
        return avInsideMin.x >= avOutsideMin.x && avInsideMin.y >= avOutsideMin.y &&
               avInsideMin.z >= avOutsideMin.z && avInsideMax.x <= avOutsideMax.x &&
               avInsideMax.y <= avOutsideMax.y && avInsideMax.z <= avOutsideMax.z;
    }

    bool cMath::CheckPointInAABBIntersection(const cVector3f& avPoint, const cVector3f& avMin,
                                             const cVector3f& avMax)
    {
        // The bounds are inclusive, which lets CheckAABBLineIntersection test points lying on a
        // face.
        return avPoint.x >= avMin.x && avPoint.x <= avMax.x && avPoint.y >= avMin.y &&
               avPoint.y <= avMax.y && avPoint.z >= avMin.z && avPoint.z <= avMax.z;
    }

    //-----------------------------------------------------------------------

    bool cMath::CheckAABBLineIntersection(const cVector3f& avMin, const cVector3f& avMax,
                                          const cVector3f& avLineStart, const cVector3f& avLineEnd,
                                          cVector3f* apIntersectionPos, float* apT)
    {
        // Outward face planes.
        const cPlanef vPlanes[6] = {cPlanef(-1, 0, 0, avMin.x), cPlanef(1, 0, 0, -avMax.x),
                                    cPlanef(0, -1, 0, avMin.y), cPlanef(0, 1, 0, -avMax.y),
                                    cPlanef(0, 0, -1, avMin.z), cPlanef(0, 0, 1, -avMax.z)};

        // A little slack so that crossings on an edge are not lost to rounding.
        const cVector3f vSlack(0.001f, 0.001f, 0.001f);
        // The point found on a face may round to just beyond it, such as 10.000001 for a face at
        // 10, and would fail the inclusive test against the exact box.
        const cVector3f vMin = avMin - vSlack;
        const cVector3f vMax = avMax + vSlack;

        // Larger than any accepted fT, which is at most 1, so the first valid crossing replaces
        // it.
        float fBestT = 1000.0f;
        bool bHit = false;
        for (int i = 0; i < 6; ++i)
        {
            cVector3f vPoint;
            float fT;
            if (!CheckPlaneLineIntersection(vPlanes[i], avLineStart, avLineEnd, &vPoint, &fT))
                continue;
            // Crossing a face's plane is not enough; the point must also lie within the box. Among
            // those the smallest fT is the entry. For a box from 0 to 1 and a line from x = -1 to
            // x = 3 through its middle, the x faces give 0.25 and 0.5, and 0.25 stays.
            if (fT < fBestT && CheckPointInAABBIntersection(vPoint, vMin, vMax))
            {
                fBestT = fT;
                bHit = true;
                if (apIntersectionPos)
                    *apIntersectionPos = vPoint;
            }
        }

        // apT is written on a miss too, with 1000, whereas apIntersectionPos changes only on a
        // hit. A segment wholly within the box, away from its faces, crosses none and is a miss.
        if (apT)
            *apT = fBestT;
        return bHit;
    }

    //-----------------------------------------------------------------------

    bool cMath::CheckBVIntersection(cBoundingVolume& aBV1, cBoundingVolume& aBV2)
    {
        aBV1.UpdateSize();
        aBV2.UpdateSize();
        return CheckAABBIntersection(aBV1.GetMin(), aBV1.GetMax(), aBV2.GetMin(), aBV2.GetMax());
    }

    bool cMath::CheckPointInBVIntersection(const cVector3f& avPoint, cBoundingVolume& aBV2)
    {
        aBV2.UpdateSize();
        return CheckPointInAABBIntersection(avPoint, aBV2.GetMin(), aBV2.GetMax());
    }

    //////////////////////////////////////////////////////////////////////////
    // Rectangles
    //////////////////////////////////////////////////////////////////////////

    bool cMath::CheckRectIntersection(cRect2l aRect1, cRect2l aRect2)
    {
        int lLeft1 = aRect1.x, lRight1 = aRect1.x + aRect1.w;
        int lTop1 = aRect1.y, lBottom1 = aRect1.y + aRect1.h;
        int lLeft2 = aRect2.x, lRight2 = aRect2.x + aRect2.w;
        int lTop2 = aRect2.y, lBottom2 = aRect2.y + aRect2.h;

        // A negative size extends the rectangle to the left or upwards: x = 20 with w = -10 covers
        // 10 to 20. Swapping the ends lets the comparison below assume ordered edges.
        if (lRight1 < lLeft1)
            std::swap(lLeft1, lRight1);
        if (lBottom1 < lTop1)
            std::swap(lTop1, lBottom1);
        if (lRight2 < lLeft2)
            std::swap(lLeft2, lRight2);
        if (lBottom2 < lTop2)
            std::swap(lTop2, lBottom2);

        // Strict comparisons, so integer rectangles that only share an edge do not intersect: 0 to
        // 10 and 10 to 20 have no pixel in common. The float version below differs here.
        return lLeft1 < lRight2 && lLeft2 < lRight1 && lTop1 < lBottom2 && lTop2 < lBottom1;
    }

    static void NormalizeRect(cRect2f& aRect)
    {
        if (aRect.w < 0.0f)
        {
            // x has to move while w is still negative; flipping the sign first would shift it the
            // wrong way. x = 20, w = -10 becomes x = 10, w = 10.
            aRect.x += aRect.w;
            aRect.w = -aRect.w;
        }
        if (aRect.h < 0.0f)
        {
            aRect.y += aRect.h;
            aRect.h = -aRect.h;
        }
    }

    bool cMath::CheckRectIntersection(cRect2f aRect1, cRect2f aRect2)
    {
        // The rectangles are by-value copies, so turning them round does not reach the caller.
        NormalizeRect(aRect1);
        NormalizeRect(aRect2);

        // Unlike the integer version, rectangles that share only an edge or a corner intersect
        // here.
        if (aRect1.x > aRect2.x + aRect2.w || aRect2.x > aRect1.x + aRect1.w)
            return false;
        if (aRect1.y > aRect2.y + aRect2.h || aRect2.y > aRect1.y + aRect1.h)
            return false;
        return true;
    }

    bool cMath::CheckPointInRectIntersection(const cVector2f& avPoint, const cRect2f& aRect)
    {
        // All four edges belong to the rectangle. The size is not normalised, so one with a
        // negative width or height contains no point.
        return avPoint.x >= aRect.x && avPoint.x <= aRect.x + aRect.w && avPoint.y >= aRect.y &&
               avPoint.y <= aRect.y + aRect.h;
    }

    template <class T> static bool RectFits(const cRect2<T>& aSrc, const cRect2<T>& aDest)
    {
        // Edges may coincide, so a rectangle fits into one of the same place and size. Both
        // rectangles are expected to have sizes of zero or more.
        return aSrc.w <= aDest.w && aSrc.h <= aDest.h && aSrc.x >= aDest.x && aSrc.y >= aDest.y &&
               aSrc.x + aSrc.w <= aDest.x + aDest.w && aSrc.y + aSrc.h <= aDest.y + aDest.h;
    }

    bool cMath::CheckRectFit(const cRect2l& aRectSrc, const cRect2l& aRectDest)
    {
        return RectFits(aRectSrc, aRectDest);
    }

    bool cMath::CheckRectFit(const cRect2f& aRectSrc, const cRect2f& aRectDest)
    {
        return RectFits(aRectSrc, aRectDest);
    }

    cRect2f cMath::GetClipRect(const cRect2f& aRectSrc, const cRect2f& aRectClip)
    {
        cRect2f rect = aRectSrc;

        if (rect.x < aRectClip.x)
        {
            // The size shrinks by the part cut off before x is overwritten, since the cut depends
            // on the old x. For x = -5, w = 20 and a clip from 0 to 10, w becomes 15 and x becomes
            // 0.
            rect.w -= aRectClip.x - rect.x;
            rect.x = aRectClip.x;
        }
        if (rect.y < aRectClip.y)
        {
            rect.h -= aRectClip.y - rect.y;
            rect.y = aRectClip.y;
        }

        // Uses the already moved x, so this step must follow the left cut. In the same example 15
        // passes 10 by 5, leaving w = 10.
        if (rect.x + rect.w > aRectClip.x + aRectClip.w)
            rect.w -= (rect.x + rect.w) - (aRectClip.x + aRectClip.w);
        if (rect.y + rect.h > aRectClip.y + aRectClip.h)
            rect.h -= (rect.y + rect.h) - (aRectClip.y + aRectClip.h);

        // With no overlap the size comes out negative, so test it before use: x = 20, w = 5
        // against a clip from 0 to 10 gives w = 5 - 15 = -10.
        return rect;
    }

    //////////////////////////////////////////////////////////////////////////
    // Triangles, meshes and spheres
    //////////////////////////////////////////////////////////////////////////

    bool cMath::CheckPointSameSideOfEdge2D(const cVector3f& avPointP, const cVector3f& avPointQ,
                                           const cVector3f& avEdgeA, const cVector3f& avEdgeB)
    {
        // For points with equal z both cross products lie along z, and their signs tell the side
        // of the edge. The dot product is positive when the signs agree, and zero when either
        // point is on the line, which counts as the same side.
        const cVector3f vEdge = avEdgeB - avEdgeA;
        const cVector3f vCrossP = Vector3Cross(vEdge, avPointP - avEdgeA);
        const cVector3f vCrossQ = Vector3Cross(vEdge, avPointQ - avEdgeA);
        return Vector3Dot(vCrossP, vCrossQ) >= 0.0f;
    }

    bool cMath::CheckPointInsideTriangle2D(const cVector2f& avPoint,
                                           const std::vector<cVector3f>& avTriangle)
    {
        // Entries after the third are ignored, and z is dropped below, so only the flat outline
        // matters.
        if (avTriangle.size() < 3)
            return false;

        const cVector3f vP(avPoint.x, avPoint.y, 0);
        const cVector3f vA(avTriangle[0].x, avTriangle[0].y, 0);
        const cVector3f vB(avTriangle[1].x, avTriangle[1].y, 0);
        const cVector3f vC(avTriangle[2].x, avTriangle[2].y, 0);

        // For each edge the opposite corner marks the inner side, so either winding works, and
        // points on the outline are inside. The triangle needs an area: with all corners on one
        // line each product is zero and every point passes.
        return CheckPointSameSideOfEdge2D(vP, vA, vB, vC) &&
               CheckPointSameSideOfEdge2D(vP, vB, vA, vC) &&
               CheckPointSameSideOfEdge2D(vP, vC, vA, vB);
    }

    //-----------------------------------------------------------------------

    bool cMath::CheckLineTriangleIntersection(const cVector3f& avLineStart,
                                              const cVector3f& avLineEnd, const cVector3f& avP0,
                                              const cVector3f& avP1, const cVector3f& avP2,
                                              float* apT, bool abOneSided)
    {
        // Left unnormalised so that fT runs from 0 at the start to 1 at the end of the segment.
        const cVector3f vDir = avLineEnd - avLineStart;
        const cVector3f vEdge1 = avP1 - avP0;
        const cVector3f vEdge2 = avP2 - avP0;

        // One-sided tests keep only lines running along the cross product of the edges, which
        // means hits from the side that normal points away from. Swapping two corners swaps the
        // accepted side.
        if (abOneSided && Vector3Dot(vDir, Vector3Cross(vEdge1, vEdge2)) < 0.0f)
            return false;

        // This is the Möller-Trumbore method: fU and fV are the hit's weights along the two edges,
        // found without building the triangle's plane.
        const cVector3f vP = Vector3Cross(vDir, vEdge2);
        const float fDet = Vector3Dot(vEdge1, vP);
        // Near zero for a line parallel to the triangle. The value also scales with line length
        // and triangle size: a line of length 1 straight through a right triangle with sides of
        // 0.003 gives 0.000009 and is treated as a miss.
        if (std::fabs(fDet) < 1e-5f)
            return false;
        const float fInvDet = 1.0f / fDet;

        const cVector3f vS = avLineStart - avP0;
        const float fU = Vector3Dot(vS, vP) * fInvDet;
        if (fU < 0.0f || fU > 1.0f)
            return false;

        const cVector3f vQ = Vector3Cross(vS, vEdge1);
        const float fV = Vector3Dot(vDir, vQ) * fInvDet;
        // Both weights must be at least 0 and their sum at most 1 to stay within the third edge.
        // For corners (0,0,0), (1,0,0), (0,1,0) and a line from (0.25, 0.25, -1) to (0.25, 0.25,
        // 1), fDet is -2, both weights are 0.25 and fT is 0.5.
        if (fV < 0.0f || fU + fV > 1.0f)
            return false;

        const float fT = Vector3Dot(vEdge2, vQ) * fInvDet;
        if (fT < 0.0f || fT > 1.0f)
            return false;

        // Written only on a hit, so a caller's earlier value survives a miss.
        if (apT)
            *apT = fT;
        return true;
    }

    //-----------------------------------------------------------------------

    static cVector3f VertexPos(const float* apVertexArray, int alStride, unsigned int alIndex)
    {
        // The stride counts floats, not bytes. Widening before the multiplication keeps a large
        // index from wrapping at 32 bits.
        const float* pPos = apVertexArray + static_cast<size_t>(alStride) * alIndex;
        return cVector3f(pPos[0], pPos[1], pPos[2]);
    }

    bool cMath::CheckLineTriMeshIntersection(const cVector3f& avLineStart,
                                             const cVector3f& avLineEnd,
                                             const cMatrixf& a_mtxTransform,
                                             const unsigned int* apIndexArray, int alIndexNum,
                                             const float* apVertexArray, int alVertexStride,
                                             cVector3f* apIntersectionPos, float* apT,
                                             int* apTriangleIndex, bool abOneSided)
    {
        // Moving the line's two ends into the mesh's space is cheaper than moving every vertex.
        // The matrix must therefore lead from the line's space to the mesh's, the inverse of the
        // mesh's world matrix.
        const cVector3f vStart = MatrixMul(a_mtxTransform, avLineStart);
        const cVector3f vEnd = MatrixMul(a_mtxTransform, avLineEnd);

        // Lies outside 0 to 1, so after the loop it also serves as the sign that nothing was hit.
        float fBestT = 99999.0f;
        int lBestTriangle = -1;

        // Whole triangles only: a trailing partial triangle would read past the index array.
        for (int i = 0; i + 2 < alIndexNum; i += 3)
        {
            const cVector3f vP0 = VertexPos(apVertexArray, alVertexStride, apIndexArray[i]);
            const cVector3f vP1 = VertexPos(apVertexArray, alVertexStride, apIndexArray[i + 1]);
            const cVector3f vP2 = VertexPos(apVertexArray, alVertexStride, apIndexArray[i + 2]);

            float fT;
            // fT is set only when the triangle test succeeds, so that call must stay on the left
            // of the &&. On equal distances the earlier triangle stays.
            if (CheckLineTriangleIntersection(vStart, vEnd, vP0, vP1, vP2, &fT, abOneSided) &&
                fT < fBestT)
            {
                fBestT = fT;
                lBestTriangle = i;
            }
        }

        if (fBestT < 0.0f || fBestT > 1.0f)
            return false;

        if (apT)
            *apT = fBestT;
        // An affine transform keeps fractions along a line, so the fraction found in mesh space
        // applies directly to the caller's own line and no inverse matrix is needed.
        if (apIntersectionPos)
            *apIntersectionPos = avLineStart + (avLineEnd - avLineStart) * fBestT;
        // This is the offset of the triangle's first entry in the index array (0, 3, 6 and so on),
        // not a count of triangles.
        if (apTriangleIndex)
            *apTriangleIndex = lBestTriangle;
        return true;
    }

    //-----------------------------------------------------------------------

    bool cMath::CheckLineTriVertexBufferIntersection(const cVector3f& avLineStart,
                                                     const cVector3f& avLineEnd,
                                                     const cMatrixf& a_mtxTransform,
                                                     iVertexBuffer* apVtxBuffer,
                                                     cVector3f* apIntersectionPos, float* apT,
                                                     int* apTriangleIndex, bool abOneSided)
    {
        if (!apVtxBuffer)
            return false;

        // The number of position components doubles as the stride in floats, so the position array
        // is read as holding nothing but positions, one after another.
        const int lStride = apVtxBuffer->GetElementNum(eVertexBufferElement_Position);
        const float* pVertices = apVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
        // VertexPos reads three floats for each vertex, so fewer components, a missing array or
        // another number format must be refused before the mesh test.
        if (lStride < 3 || !pVertices ||
            apVtxBuffer->GetElementFormat(eVertexBufferElement_Position) !=
                eVertexBufferElementFormat_Float)
        {
            Error("Line test on vertex buffer %p needs float positions of 3 or more components!\n",
                  static_cast<const void*>(apVtxBuffer));
            return false;
        }

        // The mesh test reads vertices by index unchecked.
        const unsigned int* pIndices = apVtxBuffer->GetIndices();
        const int lIndexNum = apVtxBuffer->GetIndexNum();
        const unsigned int lVtxNum = static_cast<unsigned int>(apVtxBuffer->GetVertexNum());
        // Checks the whole index array up front, so one bad index fails the call even if the line
        // would hit a sound triangle. This costs a full pass over the indices on each call.
        for (int i = 0; i < lIndexNum; ++i)
        {
            if (pIndices[i] >= lVtxNum)
            {
                Error("Line test on vertex buffer %p: index %u is past its %u vertices!\n",
                      static_cast<const void*>(apVtxBuffer), pIndices[i], lVtxNum);
                return false;
            }
        }

        // Outputs are written only on a hit. An empty index array passes the check above and ends
        // as a miss.
        return CheckLineTriMeshIntersection(avLineStart, avLineEnd, a_mtxTransform, pIndices,
                                            lIndexNum, pVertices, lStride, apIntersectionPos, apT,
                                            apTriangleIndex, abOneSided);
    }

    //-----------------------------------------------------------------------

    bool cMath::CheckSphereLineIntersection(const cVector3f& avSphereCenter, float afSphereRadius,
                                            const cVector3f& avLineStart,
                                            const cVector3f& avLineEnd, float* apT1,
                                            cVector3f* apPoint1, float* apT2, cVector3f* apPoint2)
    {
        cVector3f vDir = avLineEnd - avLineStart;
        // Normalising makes the crossings below distances in world units, not fractions from 0 to
        // 1, and that is why they are compared with fLength.
        const float fLength = vDir.Normalize();
        const cVector3f vM = avLineStart - avSphereCenter;

        // The quadratic's leading factor is 1 because vDir has unit length, so it is left out of
        // the formulas. A unit sphere at the origin and a line from x = -3 to x = 3 give fB2 = -6
        // and fDisc = 36 - 32 = 4.
        const float fB2 = 2.0f * Vector3Dot(vDir, vM);
        const float fDisc =
            fB2 * fB2 - 4.0f * (Vector3Dot(vM, vM) - afSphereRadius * afSphereRadius);
        // The endless line misses the sphere, and none of the outputs is written.
        if (fDisc < 0.0f)
            return false;
        const float fRoot = std::sqrt(fDisc);

        bool bResult = false;
        // In the example fRoot is 2, so the far crossing is (2 + 6) / 2 = 4 units from the start,
        // at x = 1. The first pair of outputs holds the far point, not the near one.
        const float fT1 = (fRoot - fB2) * 0.5f; // far crossing
        if (fT1 <= fLength)
        {
            if (apT1)
                *apT1 = fT1;
            if (apPoint1)
                *apPoint1 = avLineStart + vDir * fT1;
            bResult = true;
        }
        else if (apT1)
        {
            *apT1 = -1.0f;
        }

        const float fT2 = (-fB2 - fRoot) * 0.5f; // near crossing
        // The two crossings are judged separately. If the line above ended at x = 0, with length
        // 3, the far crossing at 4 would give -1 in apT1 and leave apPoint1 alone, while the near
        // one at 2 is reported as x = -1.
        if (fT2 <= fLength)
        {
            if (apT2)
                *apT2 = fT2;
            if (apPoint2)
                *apPoint2 = avLineStart + vDir * fT2;
            return true;
        }
        if (apT2)
            *apT2 = -1.0f;
        return bResult;
    }

    //-----------------------------------------------------------------------

    bool cMath::CheckPointInFlatPolygon(const cVector3f& avLineStart, const cVector3f& avLineEnd,
                                        const cVector2f& avScreenPos, const cVector2f& avScreenSize,
                                        int alIndexNum, const unsigned int* apIndexArray,
                                        const float* apVertexArray, int alVertexStride,
                                        const cMatrixf& a_mtxWorld, const cMatrixf& a_mtxView,
                                        const cMatrixf& a_mtxProj, unsigned int* apTriangle,
                                        cVector3f* apPoint,
                                        std::vector<cVector3f>* apTriangleVertices)
    {
        // Maps the screen position to -1..1 to match the projected corners: x = 200 of 800 gives
        // -0.5. y is not turned over, so 0 becomes -1.
        const cVector2f vNdc(2.0f * avScreenPos.x / avScreenSize.x - 1.0f,
                             2.0f * avScreenPos.y / avScreenSize.y - 1.0f);
        const cMatrixf mtxViewProj = MatrixMul(a_mtxProj, a_mtxView);

        // Above any fraction CheckPlaneLineIntersection accepts, so the first triangle that passes
        // is taken.
        float fBestT = 1000.0f;
        bool bFound = false;
        unsigned int lBestTriangle = 0;
        cVector3f vBestPoint;
        cVector3f vBestWorld[3];

        // Reused for every triangle. It must hold three entries, as CheckPointInsideTriangle2D
        // rejects anything shorter.
        std::vector<cVector3f> vProjected(3);
        for (int i = 0; i + 2 < alIndexNum; i += 3)
        {
            cVector3f vWorld[3];
            for (int j = 0; j < 3; ++j)
            {
                vWorld[j] = MatrixMul(
                    a_mtxWorld, VertexPos(apVertexArray, alVertexStride, apIndexArray[i + j]));
                vProjected[j] = MatrixMulDivideW(mtxViewProj, vWorld[j]);
            }

            cVector3f vProjNormal =
                Vector3Cross(vProjected[1] - vProjected[0], vProjected[2] - vProjected[0]);
            vProjNormal.Normalize();
            // Keeps only triangles whose projected winding gives a normal with negative z,
            // dropping those that face the other way or are seen edge-on. Normalising first makes
            // the limit depend on the angle rather than on the triangle's size on screen.
            if (vProjNormal.z >= -1e-4f)
                continue;
            if (!CheckPointInsideTriangle2D(vNdc, vProjected))
                continue;

            // The line is in world space, so the plane has to be built from the world corners, not
            // the projected ones.
            cVector3f vNormal = Vector3Cross(vWorld[1] - vWorld[0], vWorld[2] - vWorld[0]);
            vNormal.Normalize();
            const cPlanef plane(vNormal, vWorld[0]);

            cVector3f vPoint;
            float fT;
            // The line supplies only the depth and the point; whether the triangle is hit was
            // decided on screen, and the point is not checked against the triangle again. The line
            // should therefore be the one that runs through avScreenPos.
            if (CheckPlaneLineIntersection(plane, avLineStart, avLineEnd, &vPoint, &fT) &&
                fT < fBestT)
            {
                fBestT = fT;
                bFound = true;
                // As in the mesh test, this is the offset of the first index of the triangle.
                lBestTriangle = static_cast<unsigned int>(i);
                vBestPoint = vPoint;
                for (int j = 0; j < 3; ++j)
                    vBestWorld[j] = vWorld[j];
            }
        }

        // Outputs are filled only after the search has succeeded, so a miss leaves all of them as
        // they were.
        if (!bFound)
            return false;

        if (apTriangle)
            *apTriangle = lBestTriangle;
        if (apPoint)
            *apPoint = vBestPoint;
        // Replaces whatever the vector held with the three world-space corners of the nearest
        // triangle.
        if (apTriangleVertices)
            apTriangleVertices->assign(vBestWorld, vBestWorld + 3);
        return true;
    }
} // namespace vyr
