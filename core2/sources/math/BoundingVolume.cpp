/*
 * Keeps a box in local space and derives from it, on demand, a world-space axis-aligned box and a
 * bounding sphere. Setters store values and raise flags; the getters for the derived values call
 * UpdateSize, which recomputes what the flags mark. From the world box and a light position,
 * GetShadowVolume builds a set of inward-facing planes around the space the box shadows. The
 * cShadowVolumeBV tests then check other volumes against those planes, and DrawEdges draws them.
 * The corner order of GetBoxCorners underlies the face and edge tables, so they have to be changed
 * together.
 */
#include "math/BoundingVolume.h"

#include "BoxCorners.h"

#include <vector>

#include "graphics/Color.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/LowLevelGraphics.h"
#include "math/Math.h"

namespace vyr
{
    //------------------------------------------------------------------
    // Box topology. Corners: 0 (max.x, max.y, max.z), 1 (max.x, max.y, min.z),
    // 2 (max.x, min.y, max.z), 3 (max.x, min.y, min.z), 4 (min.x, max.y, max.z),
    // 5 (min.x, max.y, min.z), 6 (min.x, min.y, max.z), 7 (min.x, min.y, min.z).
    // Faces: +x, -x, +y, -y, +z, -z.

    namespace
    {
        const int kFaceCount = 6;
        const int kEdgeCount = 12;

        const cVector3f kvFaceNormals[kFaceCount] = {
            cVector3f(1, 0, 0),  cVector3f(-1, 0, 0), cVector3f(0, 1, 0),
            cVector3f(0, -1, 0), cVector3f(0, 0, 1),  cVector3f(0, 0, -1),
        };

        // One corner lying on each face.
        const int kvFacePoints[kFaceCount] = {0, 5, 5, 6, 4, 7};

        // One box edge, given by two corner indices and the two faces that share it, the latter
        // indexing kvFaceNormals.
        struct cBVEdge
        {
            int mlPoint1, mlPoint2;
            int mlFace1, mlFace2;
        };

        // The order of the two points matters. Walking from point 1 to point 2 and then away from
        // the light must give a cross product pointing into the volume when face 1 is the lit one.
        // For {1, 0, 0, 2} with only +x lit, the walk goes along +z and then along -x, and +z
        // cross -x is -y: away from the unlit +y face and into the shadow.
        const cBVEdge kvBVEdges[kEdgeCount] = {
            {1, 0, 0, 2}, {3, 1, 0, 5}, {2, 3, 0, 3}, {0, 2, 0, 4}, {0, 4, 4, 2}, {4, 6, 4, 1},
            {6, 2, 4, 3}, {4, 5, 1, 2}, {5, 7, 1, 5}, {7, 6, 1, 3}, {1, 5, 2, 5}, {3, 7, 5, 3},
        };

        using math_detail::GetBoxCorners;
    } // namespace

    //------------------------------------------------------------------
    // Saved form: the transform and every cached extent; the flags, the point queue and the
    // shadow volume are rebuilt on demand.

    VYR_SERIALIZE_BEGIN_ROOT(cBoundingVolume)
    VYR_SERIALIZE_VAR(m_mtxTransform, eSerializeType_Matrixf)
    VYR_SERIALIZE_VAR(mvLocalMax, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(mvLocalMin, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(mvMax, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(mvMin, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(mvPivot, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(mvWorldMax, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(mvWorldMin, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(mvPosition, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(mvSize, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(mfRadius, eSerializeType_Float32)
    VYR_SERIALIZE_END(cBoundingVolume)

    //------------------------------------------------------------------
    // cShadowVolumeBV

    // Every entity has a volume but few ever cast a shadow volume: the points are allocated on
    // the first one.
    cShadowVolumeBV::cShadowVolumeBV() : mlPlaneCount(0), mlCapPlaneCount(0) {}

    // The sphere test needs one point and a radius, so it goes first and spares many volumes the
    // nine-point test. The sphere encloses the world box, so rejecting it rejects the box as well.
    bool cShadowVolumeBV::CollideBoundingVolume(cBoundingVolume* apBV)
    {
        if (CollideBVSphere(apBV) == false)
            return false;
        return CollideBVAABB(apBV);
    }

    bool cShadowVolumeBV::CollideBVSphere(cBoundingVolume* apBV)
    {
        cVector3f vCenter = apBV->GetWorldCenter();
        float fRadius = apBV->GetRadius();
        return cMath::CheckSphereInPlanes(vCenter, fRadius, mvPlanes, mlPlaneCount);
    }

    bool cShadowVolumeBV::CollideBVAABB(cBoundingVolume* apBV)
    {
        cVector3f vPoints[9];
        GetBoxCorners(apBV->GetMin(), apBV->GetMax(), vPoints);
        // The ninth point follows the eight corners, and the count passed below has to match.
        vPoints[8] = apBV->GetPosition();

        return cMath::CheckPointsPlanesCollision(vPoints, 9, mvPlanes, mlPlaneCount) !=
               eCollision_Outside;
    }

    //------------------------------------------------------------------
    // cBoundingVolume

    cBoundingVolume::cBoundingVolume()
        : m_mtxTransform(cMatrixf::Identity), mvLocalMax(0, 0, 0), mvLocalMin(0, 0, 0),
          mvMax(0, 0, 0), mvMin(0, 0, 0), mvPivot(0, 0, 0), mvWorldMax(0, 0, 0),
          mvWorldMin(0, 0, 0), mvPosition(0, 0, 0), mvSize(0, 0, 0), mfRadius(0),
          mbPositionUpdated(true), mbSizeUpdated(true)
    {
    }

    // The corners are stored as given, without sorting, so avMin must not exceed avMax on any
    // axis. The derived values stay old until a getter runs UpdateSize.
    void cBoundingVolume::SetLocalMinMax(const cVector3f& avMin, const cVector3f& avMax)
    {
        mvLocalMin = avMin;
        mvLocalMax = avMax;
        mbSizeUpdated = true;
    }

    // Centres the box on the local origin and replaces any off-centre extents set before: size (2,
    // 4, 6) gives local corners (-1, -2, -3) and (1, 2, 3).
    void cBoundingVolume::SetSize(const cVector3f& avSize)
    {
        mvLocalMax = avSize * 0.5f;
        mvLocalMin = avSize * -0.5f;
        mbSizeUpdated = true;
    }

    void cBoundingVolume::SetTransform(const cMatrixf& a_mtxTransform)
    {
        m_mtxTransform = a_mtxTransform;
        // The position flag is not needed here, because UpdateSize raises it itself after a size
        // update.
        mbSizeUpdated = true;
    }

    // Moving leaves the rotated extents and the radius valid, so just the cheap second step of
    // UpdateSize has to run again.
    void cBoundingVolume::SetPosition(const cVector3f& avPos)
    {
        m_mtxTransform.SetTranslation(avPos);
        mbPositionUpdated = true;
    }

    // Despite their names, a true flag means the cached values are out of date. The first step
    // rotates the local box and fits an axis-aligned box around it, still relative to the
    // transform's origin. The second adds the translation. A cube from -1 to 1 turned 45 degrees
    // about z gets x and y extents of about 1.414 and a radius of about 2.236.
    void cBoundingVolume::UpdateSize()
    {
        if (mbSizeUpdated)
        {
            cMatrixf mtxRot = m_mtxTransform.GetRotation();

            cVector3f vCorners[8];
            GetBoxCorners(mvLocalMin, mvLocalMax, vCorners);

            // Starts from a real corner, not from zero, since a box that lies away from the origin
            // would otherwise be stretched to include it.
            mvMax = cMath::MatrixMul(mtxRot, vCorners[0]);
            mvMin = mvMax;
            for (int i = 1; i < 8; ++i)
            {
                cVector3f vCorner = cMath::MatrixMul(mtxRot, vCorners[i]);
                cMath::ExpandAABB(mvMin, mvMax, vCorner, vCorner);
            }

            mvSize = mvMax - mvMin;
            // The centre of the rotated box, as an offset from the transform's origin. The radius
            // measured from it is half the box's diagonal, so the sphere contains the whole world
            // box.
            mvPivot = mvMax - mvSize * 0.5f;
            mfRadius = (mvMax - mvPivot).Length();

            mbSizeUpdated = false;
            // The world corners are built from the extents just changed, so they must be refreshed
            // even if the volume has not moved.
            mbPositionUpdated = true;
        }

        if (mbPositionUpdated)
        {
            cVector3f vPos = m_mtxTransform.GetTranslation();
            mvWorldMax = vPos + mvMax;
            mvWorldMin = vPos + mvMin;

            mbPositionUpdated = false;
        }
    }

    // The reference is to the cached member, so its value can change when the volume is altered
    // and a getter runs again. Copy it if the old box is still needed.
    const cVector3f& cBoundingVolume::GetMin()
    {
        UpdateSize();
        return mvWorldMin;
    }

    const cVector3f& cBoundingVolume::GetMax()
    {
        UpdateSize();
        return mvWorldMax;
    }

    // This differs from the transform's position when the local box is off-centre: local corners
    // (0, 0, 0) and (2, 2, 2) at position (5, 0, 0), unrotated, give (6, 1, 1).
    cVector3f cBoundingVolume::GetWorldCenter()
    {
        UpdateSize();
        return m_mtxTransform.GetTranslation() + mvPivot;
    }

    const cVector3f& cBoundingVolume::GetSize()
    {
        UpdateSize();
        return mvSize;
    }

    float cBoundingVolume::GetRadius()
    {
        UpdateSize();
        return mfRadius;
    }

    //------------------------------------------------------------------

    void cBoundingVolume::AddArrayPoints(const float* apArray, int alNumOfPoints)
    {
        // Just queues the points; the box does not change until CreateFromPoints runs.
        mlstArrays.push_back(cBVTempArray(apArray, alNumOfPoints));
    }

    // Fits the local box around the queued points and empties the queue, so a later call starts
    // afresh and does not add to this box. The stride counts floats, not bytes, and must be at
    // least 3: with stride 4, point 2 is read from indices 8, 9 and 10.
    void cBoundingVolume::CreateFromPoints(int alStride)
    {
        // The box starts inside out, so that the first point replaces both corners.
        mvLocalMax = cVector3f(-100000, -100000, -100000);
        mvLocalMin = cVector3f(100000, 100000, 100000);

        for (tBVTempArrayListIt it = mlstArrays.begin(); it != mlstArrays.end(); ++it)
        {
            const float* pArray = it->mpArray;
            for (int i = 0; i < it->mlSize; ++i)
            {
                const float* pPoint = &pArray[i * alStride];
                cVector3f vPoint(pPoint[0], pPoint[1], pPoint[2]);
                cMath::ExpandAABB(mvLocalMin, mvLocalMax, vPoint, vPoint);
            }
        }

        mlstArrays.clear();
        mbSizeUpdated = true;
        mbPositionUpdated = true;
    }

    //------------------------------------------------------------------

    cShadowVolumeBV* cBoundingVolume::GetShadowVolume(const cVector3f& avLightPos,
                                                      float afLightRange, bool abForce)
    {
        (void)abForce; // the volume is rebuilt on every call anyway

        // With the light inside the volume there is no outline to extrude, so callers must handle
        // null.
        if (cMath::CheckPointInBVIntersection(avLightPos, *this))
            return nullptr;

        // The result lives inside this object: the next call overwrites it, and callers must not
        // delete it.
        cShadowVolumeBV& sv = mShadowVolume;
        sv.mvPoints.clear();
        sv.mvPoints.reserve(32);
        sv.mlPlaneCount = 0;
        sv.mlCapPlaneCount = 0;

        cVector3f vCorners[8];
        GetBoxCorners(GetMin(), GetMax(), vCorners);

        // Caps: the faces turned towards the light, normals pointing into the box.
        bool vFacingLight[kFaceCount];
        for (int f = 0; f < kFaceCount; ++f)
        {
            const cVector3f& vNormal = kvFaceNormals[f];
            const cVector3f& vPoint = vCorners[kvFacePoints[f]];
            // The sign tells on which side of the face the light is. For the +x face at x = 2 and
            // a light at x = 5 the dot product is 2 - 5 = -3, so the face is lit; a light at x = 1
            // gives 1 and leaves it unlit.
            vFacingLight[f] = cMath::Vector3Dot(vNormal, vPoint - avLightPos) < 0;
            if (vFacingLight[f])
            {
                // For the +x face at x = 2 this is the plane (-1, 0, 0, 2): a point at x = 0 gets
                // 2 and lies inside, one at x = 3 gets -1 and lies outside.
                sv.mvPlanes[sv.mlPlaneCount++] =
                    cPlanef(-vNormal.x, -vNormal.y, -vNormal.z, cMath::Vector3Dot(vNormal, vPoint));
            }
        }
        // Marks where the caps end and the side planes begin; DrawEdges relies on this split.
        sv.mlCapPlaneCount = sv.mlPlaneCount;

        // Silhouette: each edge between a lit and an unlit face is pulled away from the light.
        const float fExtrude = afLightRange * 1.4142135f;
        // Moves a corner along the ray from the light, so the light lies in the plane of the
        // resulting quad. The length affects the drawn quad but not that plane, as long as it is
        // greater than zero.
        auto Extrude = [&](const cVector3f& avPoint)
        {
            cVector3f vDir = avPoint - avLightPos;
            vDir.Normalize();
            return avPoint + vDir * fExtrude;
        };

        for (int e = 0; e < kEdgeCount; ++e)
        {
            const cBVEdge& edge = kvBVEdges[e];
            const cVector3f& vP1 = vCorners[edge.mlPoint1];
            const cVector3f& vP2 = vCorners[edge.mlPoint2];

            if (vFacingLight[edge.mlFace1] && !vFacingLight[edge.mlFace2])
            {
                sv.mvPoints.push_back(vP1);
                sv.mvPoints.push_back(vP2);
                sv.mvPoints.push_back(Extrude(vP2));
                sv.mvPoints.push_back(Extrude(vP1));
            }
            else if (vFacingLight[edge.mlFace2] && !vFacingLight[edge.mlFace1])
            {
                // Face 2 is the lit one here, so the points are swapped to keep the plane normal
                // pointing inwards.
                sv.mvPoints.push_back(vP2);
                sv.mvPoints.push_back(vP1);
                sv.mvPoints.push_back(Extrude(vP1));
                sv.mvPoints.push_back(Extrude(vP2));
            }
        }

        // One side plane per quad. A box seen from outside has at most three lit faces and six
        // silhouette edges, well within the plane array.
        for (size_t q = 0; q + 3 < sv.mvPoints.size(); q += 4)
        {
            if (sv.mlPlaneCount >= cShadowVolumeBV::kMaxPlanes)
                break;

            const cVector3f& vQ0 = sv.mvPoints[q];
            // The first three points fix the plane. Their order, set above, decides which side
            // counts as inside.
            cVector3f vNormal =
                cMath::Vector3Cross(sv.mvPoints[q + 1] - vQ0, sv.mvPoints[q + 2] - vQ0);
            cPlanef plane(vNormal.x, vNormal.y, vNormal.z, -cMath::Vector3Dot(vNormal, vQ0));
            plane.Normalize();
            sv.mvPlanes[sv.mlPlaneCount++] = plane;
        }

        return &sv;
    }

    //------------------------------------------------------------------

    void cBoundingVolume::DrawEdges(const cVector3f& avLightPos, float afLightRange,
                                    iLowLevelGraphics* apLowLevelGraphics)
    {
        cShadowVolumeBV* pVolume = GetShadowVolume(avLightPos, afLightRange, false);
        if (pVolume == nullptr)
            return;

        const cColor white(1, 1, 1, 1);
        const cColor quadColor(0.2f, 0, 0.2f, 1);

        apLowLevelGraphics->SetBlendActive(true);
        apLowLevelGraphics->SetBlendFunc(eBlendFunc_One, eBlendFunc_One);
        apLowLevelGraphics->SetDepthWriteActive(false);

        cVector3f vCenter = GetWorldCenter();
        for (int i = 0; i < pVolume->mlCapPlaneCount; ++i)
        {
            // Plane normals point inwards, so subtracting them draws the line towards the outside.
            apLowLevelGraphics->DrawLine(vCenter, vCenter - pVolume->mvPlanes[i].GetNormal() * 0.5f,
                                         white);
        }

        std::vector<cVertex> vVtx(4);
        // Side planes were appended in the same order as the quads, so both advance together. With
        // three caps and six quads, quad 0 belongs to plane 3 and quad 5 to plane 8.
        int lPlane = pVolume->mlCapPlaneCount;
        for (size_t q = 0; q + 3 < pVolume->mvPoints.size() && lPlane < pVolume->mlPlaneCount;
             q += 4, ++lPlane)
        {
            for (int i = 0; i < 4; ++i)
                vVtx[i].pos = pVolume->mvPoints[q + i];
            apLowLevelGraphics->DrawQuad(vVtx, quadColor);

            cVector3f vMid = (pVolume->mvPoints[q] + pVolume->mvPoints[q + 1]) * 0.5f;
            apLowLevelGraphics->DrawLine(vMid, vMid - pVolume->mvPlanes[lPlane].GetNormal() * 0.5f,
                                         white);
        }

        // Sets fixed values instead of restoring those found on entry, and the blend function
        // stays at One/One.
        apLowLevelGraphics->SetBlendActive(false);
        apLowLevelGraphics->SetDepthWriteActive(true);
    }
} // namespace vyr
