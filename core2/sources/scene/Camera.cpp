/*
 * Turns a position, a rotation and lens settings into view, projection and move matrices, a
 * frustum and picking rays. Setters store values and raise flags, and the matrices are rebuilt
 * only when something reads them. Despite their names, the "Updated" flags mean that a cached
 * result is stale. The frustum depends on both view and projection, so whatever marks one of those
 * stale must mark the frustum as well. Movement uses a matrix of its own, which can leave out
 * pitch, and ends in SetPosition, which also carries the node that holds attached entities.
 */
#include "scene/Camera.h"

#include <cmath>

#include "math/Math.h"
#include "scene/Entity3D.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        const float kHalfPi = 1.5707964f;

        // The rows of a view rotation are the camera's axes expressed in world space, so reading a
        // row yields a direction that can be added to a position.
        cVector3f MatrixRow(const cMatrixf& a_mtx, int alRow)
        {
            return cVector3f(a_mtx.m[alRow][0], a_mtx.m[alRow][1], a_mtx.m[alRow][2]);
        }

        void SetMatrixRow(cMatrixf& a_mtx, int alRow, const cVector3f& avRow)
        {
            a_mtx.m[alRow][0] = avRow.x;
            a_mtx.m[alRow][1] = avRow.y;
            a_mtx.m[alRow][2] = avRow.z;
        }
    } // namespace

    // All flags start raised, so the identity matrices are placeholders that the first read
    // replaces. The pitch limits stop at straight up and straight down, while the zero yaw limits
    // leave yaw free. The orthographic size of 8/3 by 2 has the same 4:3 shape as the default
    // aspect.
    cCamera::cCamera()
        : mvPosition(0, 0, 0), mfFOV(cMath::ToRad(70.0f)), mfAspect(4.0f / 3.0f),
          mfFarClipPlane(1000.0f), mfNearClipPlane(0.05f), mvOrthoViewSize(8.0f / 3.0f, 2.0f),
          mProjectionType(eProjectionType_Perspective), mfPitch(0), mfYaw(0), mfRoll(0),
          mvPitchLimits(-kHalfPi, kHalfPi), mvYawLimits(0, 0),
          mRotateMode(eCameraRotateMode_EulerAngles), mMoveMode(eCameraMoveMode_Fly),
          m_mtxView(cMatrixf::Identity), m_mtxProjection(cMatrixf::Identity),
          m_mtxMove(cMatrixf::Identity), m_mtxRotation(cMatrixf::Identity), mNode("", true),
          mbViewUpdated(true), mbProjectionUpdated(true), mbMoveUpdated(true),
          mbFrustumUpdated(true)
    {
    }

    //------------------------------------------------------------------
    // Orientation

    float cCamera::ClampToLimits(float afAngle, const cVector2f& avLimits)
    {
        // A pair of zeros means no limits, so an angle cannot be locked to exactly 0 this way.
        // With limits of -1.5707964 and 1.5707964, an angle of 2.0 comes back as 1.5707964.
        if (avLimits.x == 0 && avLimits.y == 0)
            return afAngle;
        if (afAngle > avLimits.y)
            afAngle = avLimits.y;
        if (afAngle < avLimits.x)
            afAngle = avLimits.x;
        return afAngle;
    }

    void cCamera::SetPitch(float afAngle)
    {
        // The limits apply to the stored sum, so AddPitch calls beyond the limit do not pile up,
        // and the first step back takes effect at once.
        mfPitch = ClampToLimits(afAngle, mvPitchLimits);
        mbViewUpdated = true;
        mbMoveUpdated = true;
        mbFrustumUpdated = true;
    }

    void cCamera::AddPitch(float afAngle)
    {
        SetPitch(mfPitch + afAngle);
    }

    void cCamera::SetYaw(float afAngle)
    {
        mfYaw = ClampToLimits(afAngle, mvYawLimits);
        mbViewUpdated = true;
        mbMoveUpdated = true;
        mbFrustumUpdated = true;
    }

    void cCamera::AddYaw(float afAngle)
    {
        SetYaw(mfYaw + afAngle);
    }

    void cCamera::SetRoll(float afAngle)
    {
        // Roll has no limits and takes part in the view but not in the move matrix.
        mfRoll = afAngle;
        mbViewUpdated = true;
        mbMoveUpdated = true;
        mbFrustumUpdated = true;
    }

    void cCamera::AddRoll(float afAngle)
    {
        SetRoll(mfRoll + afAngle);
    }

    void cCamera::SetRotateMode(eCameraRotateMode aMode)
    {
        // The two modes take the view rotation from different sources, the three angles or
        // m_mtxRotation, so a switch makes the cached view stale even if neither source changed.
        mRotateMode = aMode;
        mbViewUpdated = true;
        mbMoveUpdated = true;
        mbFrustumUpdated = true;
    }

    void cCamera::ResetRotation()
    {
        mfPitch = 0;
        mfYaw = 0;
        mfRoll = 0;

        // With all angles at zero the move matrix is the identity in both move modes, so it can be
        // set directly and marked as current.
        m_mtxMove = cMatrixf::Identity;
        mbMoveUpdated = false;

        // Rebuilt rather than set to the identity: the view still has to undo the position.
        mbViewUpdated = true;
        mbFrustumUpdated = true;
    }

    void cCamera::SetRotationMatrix(const cMatrixf& a_mtxRot)
    {
        // The matrix is stored in either mode, but the view reads it only when the rotate mode is
        // not Euler angles. The move flag stays down because the move matrix is built from angles
        // alone.
        m_mtxRotation = a_mtxRot;
        mbViewUpdated = true;
        mbFrustumUpdated = true;
    }

    void cCamera::SetRight(const cVector3f& avRight)
    {
        // Only this row is replaced. The caller has to keep the three rows perpendicular and of
        // unit length if the view is to remain a pure rotation.
        SetMatrixRow(m_mtxRotation, 0, avRight);
        mbViewUpdated = true;
        mbFrustumUpdated = true;
    }

    void cCamera::SetUp(const cVector3f& avUp)
    {
        SetMatrixRow(m_mtxRotation, 1, avUp);
        mbViewUpdated = true;
        mbFrustumUpdated = true;
    }

    void cCamera::SetForward(const cVector3f& avForward)
    {
        SetMatrixRow(m_mtxRotation, 2, avForward);
        mbViewUpdated = true;
        mbFrustumUpdated = true;
    }

    //------------------------------------------------------------------
    // Lens

    void cCamera::SetFOV(float afAngle)
    {
        if (afAngle == mfFOV)
            return;
        // The angle is in radians and spans the vertical view; UnProject derives the width from it
        // through the aspect.
        mfFOV = afAngle;
        mbProjectionUpdated = true;
        mbFrustumUpdated = true;
    }

    void cCamera::SetAspect(float afAspect)
    {
        if (afAspect == mfAspect)
            return;
        mfAspect = afAspect;
        mbProjectionUpdated = true;
        mbFrustumUpdated = true;
    }

    void cCamera::SetFarClipPlane(float afX)
    {
        if (afX == mfFarClipPlane)
            return;
        mfFarClipPlane = afX;
        mbProjectionUpdated = true;
        mbFrustumUpdated = true;
    }

    void cCamera::SetNearClipPlane(float afX)
    {
        if (afX == mfNearClipPlane)
            return;
        mfNearClipPlane = afX;
        mbProjectionUpdated = true;
        mbFrustumUpdated = true;
    }

    void cCamera::SetProjectionType(eProjectionType aType)
    {
        if (aType == mProjectionType)
            return;
        mProjectionType = aType;
        mbProjectionUpdated = true;
        mbFrustumUpdated = true;
    }

    void cCamera::SetOrthoViewSize(const cVector2f& avSize)
    {
        // In perspective mode the size is only stored. Switching to orthographic later raises the
        // projection flag, so the new size is picked up then.
        mvOrthoViewSize = avSize;
        if (mProjectionType == eProjectionType_Orthographic)
        {
            mbProjectionUpdated = true;
            mbFrustumUpdated = true;
        }
    }

    //------------------------------------------------------------------
    // Movement

    void cCamera::SetMoveMode(eCameraMoveMode aMode)
    {
        // The view does not depend on the move mode, so only the move matrix needs a rebuild.
        mMoveMode = aMode;
        mbMoveUpdated = true;
    }

    void cCamera::SetPosition(const cVector3f& avPos)
    {
        mvPosition = avPos;
        mbViewUpdated = true;
        mbFrustumUpdated = true;

        // The node receives the position but no rotation here, so attached entities follow where
        // the camera goes and not where it looks.
        mNode.SetPosition(mvPosition);
    }

    void cCamera::MoveForward(float afDist)
    {
        UpdateMoveMatrix();
        // The camera looks along its negative z axis, hence the minus. With no rotation, row 2 is
        // (0,0,1), and moving 2 forward from the origin ends at (0,0,-2).
        SetPosition(mvPosition - MatrixRow(m_mtxMove, 2) * afDist);
    }

    void cCamera::MoveRight(float afDist)
    {
        UpdateMoveMatrix();
        SetPosition(mvPosition + MatrixRow(m_mtxMove, 0) * afDist);
    }

    void cCamera::MoveUp(float afDist)
    {
        UpdateMoveMatrix();
        SetPosition(mvPosition + MatrixRow(m_mtxMove, 1) * afDist);
    }

    const cMatrixf& cCamera::GetMoveMatrix()
    {
        UpdateMoveMatrix();
        return m_mtxMove;
    }

    void cCamera::UpdateMoveMatrix()
    {
        if (!mbMoveUpdated)
            return;

        // In matrix rotate mode the last Euler move matrix stays in use.
        if (mRotateMode == eCameraRotateMode_EulerAngles)
        {
            // Yaw alone keeps forward movement level, so looking up or down does not lift the
            // camera. Fly mode adds pitch, in the same order as the view matrix, so that forward
            // matches the view direction. The angles are negated because the rows of the inverse
            // rotation are the camera's axes.
            m_mtxMove = cMath::MatrixRotateY(-mfYaw);
            if (mMoveMode == eCameraMoveMode_Fly)
                m_mtxMove = cMath::MatrixMul(cMath::MatrixRotateX(-mfPitch), m_mtxMove);
        }
        mbMoveUpdated = false;
    }

    //------------------------------------------------------------------
    // Reading

    const cMatrixf& cCamera::GetViewMatrix()
    {
        if (mbViewUpdated)
        {
            // The view is the inverse of the camera's placement: a point is first moved by the
            // negated position, then turned by yaw, pitch and roll, each negated. Swapping the
            // factors would rotate the position too.
            const cMatrixf mtxTranslate = cMath::MatrixTranslate(mvPosition * -1.0f);
            if (mRotateMode == eCameraRotateMode_EulerAngles)
            {
                cMatrixf mtxRot =
                    cMath::MatrixMul(cMath::MatrixRotateZ(-mfRoll), cMath::MatrixRotateX(-mfPitch));
                mtxRot = cMath::MatrixMul(mtxRot, cMath::MatrixRotateY(-mfYaw));
                m_mtxView = cMath::MatrixMul(mtxRot, mtxTranslate);
            }
            else
            {
                m_mtxView = cMath::MatrixMul(m_mtxRotation, mtxTranslate);
            }
            mbViewUpdated = false;
        }
        return m_mtxView;
    }

    const cMatrixf& cCamera::GetProjectionMatrix()
    {
        if (mbProjectionUpdated)
        {
            if (mProjectionType == eProjectionType_Orthographic)
            {
                m_mtxProjection = cMath::MatrixOrthographicProjection(
                    mfNearClipPlane, mfFarClipPlane, mvOrthoViewSize);
            }
            else
            {
                m_mtxProjection = cMath::MatrixPerspectiveProjection(
                    mfNearClipPlane, mfFarClipPlane, mfFOV, mfAspect, false);
            }
            mbProjectionUpdated = false;
        }
        return m_mtxProjection;
    }

    cFrustum* cCamera::GetFrustum()
    {
        // The frustum is a member and is refreshed in place, so a pointer kept by a caller shows
        // the new state after the next rebuild.
        if (mbFrustumUpdated)
        {
            // Both matrices are brought up to date first.
            const cMatrixf mtxProj = GetProjectionMatrix();
            const cMatrixf mtxView = GetViewMatrix();
            if (mProjectionType == eProjectionType_Orthographic)
            {
                mFrustum.SetupOrthoProj(mtxProj, mtxView, mfFarClipPlane, mfNearClipPlane,
                                        mvOrthoViewSize, mvPosition);
            }
            else
            {
                mFrustum.SetupPerspectiveProj(mtxProj, mtxView, mfFarClipPlane, mfNearClipPlane,
                                              mfFOV, mfAspect, mvPosition);
            }
            mbFrustumUpdated = false;
        }
        return &mFrustum;
    }

    cVector3f cCamera::GetRight()
    {
        return MatrixRow(GetViewMatrix(), 0);
    }

    cVector3f cCamera::GetUp()
    {
        return MatrixRow(GetViewMatrix(), 1);
    }

    cVector3f cCamera::GetForward()
    {
        // Row 2 points backward out of the view, so it is negated, matching the sign used in
        // MoveForward.
        return MatrixRow(GetViewMatrix(), 2) * -1.0f;
    }

    void cCamera::UnProject(cVector3f* apOrigin, cVector3f* apDirection,
                            const cVector2f& avScreenPos, const cVector2f& avScreenSize)
    {
        // Written as a negated test so that a NaN size is refused along with zero and negative
        // ones. Both outputs are left untouched, so the caller should give them values beforehand.
        if (!(avScreenSize.x > 0) || !(avScreenSize.y > 0))
        {
            Warning("Cannot unproject with screen size %f x %f!\n", avScreenSize.x, avScreenSize.y);
            return;
        }

        // Maps pixels to -0.5 through 0.5 around the screen center and flips y, because screen y
        // grows downward. On an 800 by 600 screen, (0,0) gives (-0.5, 0.5) and (400,300) gives
        // (0,0).
        const float fNormX = avScreenPos.x / avScreenSize.x - 0.5f;
        const float fNormY = 0.5f - avScreenPos.y / avScreenSize.y;

        if (mProjectionType == eProjectionType_Perspective)
        {
            if (apDirection != nullptr)
            {
                const cMatrixf mtxRot = GetViewMatrix().GetRotation();
                // This is the height of the near plane in world units. With a 90 degree angle and
                // a near distance of 1 it is 2, so the top edge of the screen lies 1 above the
                // center.
                const float fViewHeight = 2.0f * mfNearClipPlane * std::tan(mfFOV * 0.5f);
                const cVector3f vView(fNormX * fViewHeight * mfAspect, fNormY * fViewHeight,
                                      -mfNearClipPlane);

                // The view rotation leads from world to camera space, so its inverse is needed to
                // bring the ray back. The translation was dropped, as a direction must not shift
                // with the position.
                cVector3f vDir = cMath::MatrixMul3x3(cMath::MatrixInverse(mtxRot), vView);
                vDir.Normalize();
                *apDirection = vDir;
            }
            if (apOrigin != nullptr)
                *apOrigin = mvPosition;
        }
        else
        {
            // Parallel projection gives each pixel the same direction, so the screen position goes
            // into the origin instead. That origin lies on the near plane, offset along right and
            // up by a share of the view size.
            const cVector3f vForward = GetForward();
            if (apDirection != nullptr)
                *apDirection = vForward;
            if (apOrigin != nullptr)
            {
                *apOrigin = mvPosition + vForward * mfNearClipPlane +
                            GetRight() * (fNormX * mvOrthoViewSize.x) +
                            GetUp() * (fNormY * mvOrthoViewSize.y);
            }
        }
    }

    //------------------------------------------------------------------
    // Attached entities

    bool cCamera::AttachEntity(iEntity3D* apEntity)
    {
        // Attached entities hang on the camera's inner node, and the result is whatever that node
        // reports.
        return mNode.AddEntity(apEntity);
    }

    bool cCamera::RemoveEntity(iEntity3D* apEntity)
    {
        return mNode.RemoveEntity(apEntity);
    }

    void cCamera::ClearAttachedEntities()
    {
        mNode.ClearEntities();
    }

    void cCamera::SetModelViewMatrix(iLowLevelGraphics* apLowLevel)
    {
        (void)apLowLevel;
    }

    void cCamera::SetProjectionMatrix(iLowLevelGraphics* apLowLevel)
    {
        (void)apLowLevel;
    }
} // namespace vyr
