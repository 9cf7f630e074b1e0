#pragma once
// The culling and overlap volume of a placed object: a local box under a world transform. The
// world-aligned box around the transformed local box, its size, centre and sphere radius are
// cached and recomputed lazily at the first read after a change.
#include <cstdint>
#include <list>

#include "math/MathTypes.h"
#include "system/SerializeClass.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iLowLevelGraphics;
    class cBoundingVolume;

    //------------------------------------------------------------------

    // A point array queued for CreateFromPoints; the array is not copied.
    class cBVTempArray
    {
    public:
        cBVTempArray(const float* apArray, int alSize) : mpArray(apArray), mlSize(alSize) {}

        const float* mpArray;
        int32_t mlSize;
    };

    typedef std::list<cBVTempArray> tBVTempArrayList;
    typedef tBVTempArrayList::iterator tBVTempArrayListIt;

    //------------------------------------------------------------------

    // The shadow a box casts from a point light: the lit faces of the box (caps) followed by
    // one side plane per silhouette edge. All normals point into the shadow.
    class cShadowVolumeBV
    {
    public:
        static const int kMaxPlanes = 12;

        cShadowVolumeBV();

        bool CollideBoundingVolume(cBoundingVolume* apBV);
        bool CollideBVSphere(cBoundingVolume* apBV);
        bool CollideBVAABB(cBoundingVolume* apBV);

        cPlanef mvPlanes[kMaxPlanes];
        int32_t mlPlaneCount;
        int32_t mlCapPlaneCount;
        // Side quads, four points each, in the order of the side planes.
        tVector3fVec mvPoints;
    };

    //------------------------------------------------------------------

    class cBoundingVolume : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cBoundingVolume)

    public:
        cBoundingVolume();

        void SetLocalMinMax(const cVector3f& avMin, const cVector3f& avMax);
        // A local box centred on the origin.
        void SetSize(const cVector3f& avSize);

        const cVector3f& GetLocalMin() const { return mvLocalMin; }
        const cVector3f& GetLocalMax() const { return mvLocalMax; }
        cVector3f GetLocalCenter() const { return (mvLocalMin + mvLocalMax) * 0.5f; }

        void SetTransform(const cMatrixf& a_mtxTransform);
        const cMatrixf& GetTransform() const { return m_mtxTransform; }

        // Only moves the world box; the 8-corner pass is not redone.
        void SetPosition(const cVector3f& avPos);
        cVector3f GetPosition() const { return m_mtxTransform.GetTranslation(); }

        void UpdateSize();

        const cVector3f& GetMin();
        const cVector3f& GetMax();
        cVector3f GetWorldCenter();
        const cVector3f& GetSize();
        float GetRadius();

        // The caller keeps apArray alive until CreateFromPoints has run.
        void AddArrayPoints(const float* apArray, int alNumOfPoints);
        void CreateFromPoints(int alStride);

        // Null when the light is inside the world box. The returned volume lives in this object
        // and is rebuilt on every call.
        cShadowVolumeBV* GetShadowVolume(const cVector3f& avLightPos, float afLightRange,
                                         bool abForce);
        void DrawEdges(const cVector3f& avLightPos, float afLightRange,
                       iLowLevelGraphics* apLowLevelGraphics);

        // Serialised members; kept public for the field table.
        cMatrixf m_mtxTransform;
        cVector3f mvLocalMax;
        cVector3f mvLocalMin;
        cVector3f mvMax;
        cVector3f mvMin;
        cVector3f mvPivot;
        cVector3f mvWorldMax;
        cVector3f mvWorldMin;
        cVector3f mvPosition;
        cVector3f mvSize;
        float mfRadius;

    private:
        bool mbPositionUpdated;
        bool mbSizeUpdated;
        tBVTempArrayList mlstArrays;
        cShadowVolumeBV mShadowVolume;
    };
} // namespace vyr
