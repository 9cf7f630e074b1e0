#pragma once
// The viewing volume of a camera, a spot light or a reflection: six inward clip planes, the eight
// corners, a bounding sphere and box, and the tests that classify objects against them.
#include "math/BoundingVolume.h"
#include "math/MathTypes.h"

namespace vyr
{
    class cColor;
    class iLowLevelGraphics;
    class iRenderableContainerNode;

    enum eFrustumPlane
    {
        eFrustumPlane_Left = 0,
        eFrustumPlane_Right = 1,
        eFrustumPlane_Bottom = 2,
        eFrustumPlane_Top = 3,
        eFrustumPlane_Near = 4,
        eFrustumPlane_Far = 5,
        eFrustumPlane_LastEnum
    };

    class cFrustum
    {
    public:
        cFrustum();

        void SetupPerspectiveProj(const cMatrixf& a_mtxProj, const cMatrixf& a_mtxView,
                                  float afFarPlane, float afNearPlane, float afFOV, float afAspect,
                                  const cVector3f& avOrigin, bool abInfFarPlane = false,
                                  cMatrixf* apFarPlaneProjMatrix = nullptr,
                                  bool abUseObliqueNear = false);
        void SetupOrthoProj(const cMatrixf& a_mtxProj, const cMatrixf& a_mtxView, float afFarPlane,
                            float afNearPlane, const cVector2f& avViewSize,
                            const cVector3f& avOrigin, bool abInfFarPlane = false);

        const cPlanef& GetPlane(eFrustumPlane aType) const { return mPlane[aType]; }
        const cVector3f& GetOrigin() const { return mvOrigin; }
        cBoundingVolume* GetOriginBV() { return &mOriginBV; }
        // The view matrix's third row: it points from the scene back towards the eye.
        cVector3f GetForward() const;

        bool CollidePoint(const cVector3f& avPoint);
        // Against the bounding sphere only; never Inside.
        eCollision CollideFustrumSphere(const cVector3f& avCenter, float afRadius);
        eCollision CollideSphere(const cVector3f& avCenter, float afRadius, int alMaxPlanes = 6);
        eCollision CollideAABB(const cVector3f& avMin, const cVector3f& avMax, int alMaxPlanes = 6);
        eCollision CollideBoundingVolume(cBoundingVolume* apBV);
        // A container node: its sphere first, then its box.
        eCollision CollideNode(iRenderableContainerNode* apNode);
        eCollision CollideFrustum(cFrustum* apOtherFrustum);

        // The nearest point where the segment crosses the frustum's boundary.
        bool CheckLineIntersection(const cVector3f& avStart, const cVector3f& avEnd,
                                   cVector3f& avIntersection);

        // Whether the object overlaps the rectangle of this frustum's near plane.
        bool CheckFrustumNearPlaneIntersection(cFrustum* apOtherFrustum);
        bool CheckSphereNearPlaneIntersection(const cVector3f& avCenter, float afRadius);
        bool CheckAABBNearPlaneIntersection(const cVector3f& avMin, const cVector3f& avMax);
        bool CheckBVNearPlaneIntersection(cBoundingVolume* apBV);

        void Draw(iLowLevelGraphics* apLowLevelGraphics, const cColor& aColor);

        //------------------------------------------------------------------
        // Read access for the renderers

        eProjectionType GetProjectionType() const { return mProjectionType; }
        float GetFarPlane() const { return mfFarPlane; }
        float GetNearPlane() const { return mfNearPlane; }
        float GetAspect() const { return mfAspect; }
        float GetFOV() const { return mfFOV; }
        const cVector2f& GetOrthoViewSize() const { return mvOrthoViewSize; }
        bool GetInfFarPlane() const { return mbInfFarPlane; }
        bool GetInvertsCullMode() const { return mbInvertsCullMode; }
        // A view through a mirror turns every triangle's winding around; its owner says so.
        void SetInvertsCullMode(bool abX) { mbInvertsCullMode = abX; }
        bool GetUseObliqueNear() const { return mbUseObliqueNear; }

        const cMatrixf& GetProjectionMatrix() const { return m_mtxProj; }
        const cMatrixf& GetViewProjMatrix() const { return m_mtxViewProj; }
        const cMatrixf& GetViewMatrix() const { return m_mtxView; }

        // 0 near right-top, 1 near right-bottom, 2 near left-bottom, 3 near left-top, 4 to 7 the
        // same on the far plane.
        const cVector3f& GetVertex(int alIdx) const { return mvEndPoints[alIdx]; }
        const cVector3f* GetVertices() const { return mvEndPoints; }

        float GetBoundingSphereRadius() const { return mfBoundingSphereRadius; }
        const cVector3f& GetBoundingSphereCenter() const { return mvBoundingSphereCenter; }
        cBoundingVolume* GetBoundingVolume() { return &mBoundingVolume; }

    private:
        void Setup(const cMatrixf& a_mtxProj, const cMatrixf& a_mtxView, float afFarPlane,
                   float afNearPlane, const cVector3f& avOrigin, bool abInfFarPlane,
                   cMatrixf* apFarPlaneProjMatrix);
        void UpdatePlanes(cMatrixf* apFarPlaneProjMatrix);
        void UpdateSphere();
        void UpdateEndPoints();
        void UpdateBV();
        void CorrectObliqueEndPoints();

        // The planes the tests use: the far plane is skipped when it lies at infinity.
        int GetPlaneCount() const { return mbInfFarPlane ? 5 : 6; }
        // Shared by the bounding volume and scene node tests.
        eCollision CollideSphereAndBox(const cVector3f& avCenter, float afRadius,
                                       const cVector3f& avMin, const cVector3f& avMax);

        float mfFarPlane;
        float mfNearPlane;
        float mfAspect;
        float mfFOV;
        cVector2f mvOrthoViewSize;
        bool mbInfFarPlane;
        bool mbInvertsCullMode;
        bool mbUseObliqueNear;
        eProjectionType mProjectionType;

        cVector3f mvOrigin;
        cBoundingVolume mOriginBV;

        cMatrixf m_mtxProj;
        cMatrixf m_mtxViewProj;
        cMatrixf m_mtxView;

        cPlanef mPlane[eFrustumPlane_LastEnum];

        float mfBoundingSphereRadius;
        cVector3f mvBoundingSphereCenter;
        cBoundingVolume mBoundingVolume;

        cVector3f mvEndPoints[8];
    };
} // namespace vyr
