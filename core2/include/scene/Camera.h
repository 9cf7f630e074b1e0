#pragma once
// The viewer of a viewport: a position with yaw, pitch and roll (or a free rotation matrix), a
// perspective or orthographic lens, and the frustum the renderers cull with. Setters only store
// and raise dirty flags; the view, projection and move matrices and the frustum are rebuilt at
// the first read after a change.
#include "math/Frustum.h"
#include "math/MathTypes.h"
#include "scene/Node3D.h"

namespace vyr
{
    class iEntity3D;
    class iLowLevelGraphics;

    enum eCameraRotateMode
    {
        eCameraRotateMode_EulerAngles = 0, // orientation from yaw, pitch and roll
        eCameraRotateMode_Matrix = 1,      // orientation from the rotation matrix
    };

    enum eCameraMoveMode
    {
        eCameraMoveMode_Walk = 0, // moves follow the yaw only
        eCameraMoveMode_Fly = 1,  // moves follow yaw and pitch
    };

    class cCamera
    {
    public:
        cCamera();

        cCamera(const cCamera&) = delete;
        cCamera& operator=(const cCamera&) = delete;

        //------------------------------------------------------------------
        // Orientation. Limits of (0, 0) mean no limit.

        void SetPitch(float afAngle);
        void AddPitch(float afAngle);
        void SetYaw(float afAngle);
        void AddYaw(float afAngle);
        void SetRoll(float afAngle);
        void AddRoll(float afAngle);
        float GetPitch() const { return mfPitch; }
        float GetYaw() const { return mfYaw; }
        float GetRoll() const { return mfRoll; }

        // x is the minimum, y the maximum. The current angle is clamped at its next change.
        void SetPitchLimits(const cVector2f& avLimits) { mvPitchLimits = avLimits; }
        const cVector2f& GetPitchLimits() const { return mvPitchLimits; }
        void SetYawLimits(const cVector2f& avLimits) { mvYawLimits = avLimits; }
        const cVector2f& GetYawLimits() const { return mvYawLimits; }

        void SetRotateMode(eCameraRotateMode aMode);
        eCameraRotateMode GetRotateMode() const { return mRotateMode; }
        void ResetRotation();

        // The rotation used in matrix rotate mode.
        void SetRotationMatrix(const cMatrixf& a_mtxRot);
        const cMatrixf& GetRotationMatrix() const { return m_mtxRotation; }
        // Rows 0, 1 and 2 of the rotation matrix, written as given; the view looks down the
        // negated row 2, as GetForward reports.
        void SetRight(const cVector3f& avRight);
        void SetUp(const cVector3f& avUp);
        void SetForward(const cVector3f& avForward);

        //------------------------------------------------------------------
        // Lens

        void SetFOV(float afAngle);
        float GetFOV() const { return mfFOV; }
        void SetAspect(float afAspect);
        float GetAspect() const { return mfAspect; }
        void SetFarClipPlane(float afX);
        float GetFarClipPlane() const { return mfFarClipPlane; }
        void SetNearClipPlane(float afX);
        float GetNearClipPlane() const { return mfNearClipPlane; }
        void SetProjectionType(eProjectionType aType);
        eProjectionType GetProjectionType() const { return mProjectionType; }
        // Kept always; only an orthographic camera's projection depends on it.
        void SetOrthoViewSize(const cVector2f& avSize);
        const cVector2f& GetOrthoViewSize() const { return mvOrthoViewSize; }

        //------------------------------------------------------------------
        // Movement

        void SetMoveMode(eCameraMoveMode aMode);
        eCameraMoveMode GetMoveMode() const { return mMoveMode; }

        void SetPosition(const cVector3f& avPos);
        const cVector3f& GetPosition() const { return mvPosition; }
        void MoveForward(float afDist);
        void MoveRight(float afDist);
        void MoveUp(float afDist);

        const cMatrixf& GetMoveMatrix();

        //------------------------------------------------------------------
        // Reading

        const cMatrixf& GetViewMatrix();
        const cMatrixf& GetProjectionMatrix();
        cFrustum* GetFrustum();

        cVector3f GetRight();
        cVector3f GetUp();
        cVector3f GetForward();
        const cVector3f& GetEyePosition() const { return mvPosition; }

        // The ray through a screen point (pixels, y down). Either output may be null.
        void UnProject(cVector3f* apOrigin, cVector3f* apDirection, const cVector2f& avScreenPos,
                       const cVector2f& avScreenSize);

        //------------------------------------------------------------------
        // Entities following the camera's position

        bool AttachEntity(iEntity3D* apEntity);
        bool RemoveEntity(iEntity3D* apEntity);
        void ClearAttachedEntities();
        cNode3D* GetAttachmentNode() { return &mNode; }

        // Matrices reach the device through the renderers; these are kept for callers only.
        void SetModelViewMatrix(iLowLevelGraphics* apLowLevel);
        void SetProjectionMatrix(iLowLevelGraphics* apLowLevel);

    private:
        void UpdateMoveMatrix();
        static float ClampToLimits(float afAngle, const cVector2f& avLimits);

        cVector3f mvPosition;

        float mfFOV;
        float mfAspect;
        float mfFarClipPlane;
        float mfNearClipPlane;
        cVector2f mvOrthoViewSize;
        eProjectionType mProjectionType;

        float mfPitch;
        float mfYaw;
        float mfRoll;
        cVector2f mvPitchLimits;
        cVector2f mvYawLimits;

        eCameraRotateMode mRotateMode;
        eCameraMoveMode mMoveMode;

        cMatrixf m_mtxView;
        cMatrixf m_mtxProjection;
        cMatrixf m_mtxMove;
        cMatrixf m_mtxRotation;

        cNode3D mNode;
        cFrustum mFrustum;

        bool mbViewUpdated;
        bool mbProjectionUpdated;
        bool mbMoveUpdated;
        bool mbFrustumUpdated;
    };
} // namespace vyr
