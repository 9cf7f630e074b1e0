// Planar reflections of the deferred renderer: the translucent pass meets a surface whose
// material reflects the world, suspends its frame, draws the whole world again from the camera
// mirrored in the surface's plane into the reflection set, and resumes.
#include <cmath>
#include <cstdio>

#include "graphics/FrameBuffer.h"
#include "graphics/Material.h"
#include "graphics/Renderable.h"
#include "graphics/RendererDeferred.h"
#include "graphics/SubMesh.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/SubMeshEntity.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        constexpr float kMinNormalLength = 1e-8f;

        tString Vec3Text(const cVector3f& avVec)
        {
            char sBuf[128];
            snprintf(sBuf, sizeof(sBuf), "%f : %f : %f", avVec.x, avVec.y, avVec.z);
            return sBuf;
        }

        void NormalizeWhenLong(cVector3f& avVec)
        {
            if (avVec.Length() > kMinNormalLength)
                avVec.Normalize();
        }

        // The plane through the reflected eye past which the mirror shows only what lies
        // farther than afDist from the real camera: through the line where the mirror meets
        // the view plane at that depth, or, looking straight at the mirror, at that distance
        // in front of the reflected eye.
        cPlanef DistanceLimitPlane(cFrustum* apFrustum, const cPlanef& aMirror,
                                   const cVector3f& avReflectedPos, float afDist)
        {
            const cVector3f vMirrorNormal = aMirror.GetNormal();
            const cVector3f vViewDir = apFrustum->GetForward() * -1.0f;
            if (cMath::Vector3Dot(vViewDir, vMirrorNormal) >= -0.99999f)
            {
                // In view space the line is a*x + b*y = c*D - d on z = -D; a point of it and
                // its direction never coincide, wherever the line crosses the view axis.
                const cPlanef viewPlane =
                    cMath::TransformPlane(apFrustum->GetViewMatrix(), aMirror);
                const float fA = viewPlane.a, fB = viewPlane.b;
                const float fLenSqr = fA * fA + fB * fB;
                if (fLenSqr > 1e-8f)
                {
                    const float fK = viewPlane.c * afDist - viewPlane.d;
                    const cVector3f vOnLine(fA * fK / fLenSqr, fB * fK / fLenSqr, -afDist);
                    const cVector3f vAlong = vOnLine + cVector3f(-fB, fA, 0);
                    const cMatrixf mtxInvView = cMath::MatrixInverse(apFrustum->GetViewMatrix());
                    const cVector3f vP0 = cMath::MatrixMul(mtxInvView, vOnLine) - avReflectedPos;
                    const cVector3f vP1 = cMath::MatrixMul(mtxInvView, vAlong) - avReflectedPos;
                    cVector3f vNormal = cMath::Vector3Cross(vP0, vP1);
                    NormalizeWhenLong(vNormal);
                    if (cMath::Vector3Dot(vNormal, vMirrorNormal) < 0)
                        vNormal = vNormal * -1.0f;
                    return cPlanef(vNormal, avReflectedPos);
                }
            }
            // Straight at the mirror: a far plane of the reflected eye, which looks along -v.
            return cPlanef(vViewDir, avReflectedPos - vViewDir * afDist);
        }
    } // namespace

    void cRendererDeferred::RenderReflection(iRenderable* apObject)
    {
        cMaterial* pMaterial = apObject->GetMaterial();
        const float fFadeEnd = pMaterial != nullptr ? pMaterial->GetMaxReflectionDistance() : 0;

        bool bInReach = true;
        if (fFadeEnd > 0)
        {
            const cVector3f vForward = mpCurrentFrustum->GetForward();
            const cPlanef farPlane(vForward, mpCurrentFrustum->GetOrigin() - vForward * fFadeEnd);
            bInReach = cMath::CheckPlaneBVCollision(farPlane, *apObject->GetBoundingVolume()) !=
                       eCollision_Outside;
        }

        // Only a sub-mesh entity knows the plane it lies in.
        cSubMeshEntity* pEntity =
            apObject->GetIsOneSided() && apObject->GetRenderType() == eRenderableType_SubMesh
                ? dynamic_cast<cSubMeshEntity*>(apObject)
                : nullptr;
        if (pEntity != nullptr && pEntity->GetSubMesh() == nullptr)
            pEntity = nullptr;

        if (mpCurrentSettings->mbRenderWorldReflection && bInReach && pEntity != nullptr &&
            mpCurrentSettings->mpReflectionSettings != nullptr && mpAccumBuffer[1] != nullptr)
        {
            RenderSubMeshEntityReflection(pEntity);
            return;
        }

        // No render: the surface shows a cleared texture, cleared once until a reflection is
        // drawn into it again.
        if (mbReflectionTextureCleared || mpAccumBuffer[1] == nullptr)
            return;
        if (mpCurrentSettings->mbLog)
            Log("- Clear reflection Begin!\n");
        SetFrameBuffer(mpAccumBuffer[1], false, false);
        ClearFrameBuffer(eClearFrameBufferFlag_Color, false);
        SetAccumulationBuffer();
        mbReflectionTextureCleared = true;
        if (mpCurrentSettings->mbLog)
            Log("- Clear reflection End!\n");
    }

    void cRendererDeferred::RenderSubMeshEntityReflection(cSubMeshEntity* apEntity)
    {
        if (mbLog)
            Log("------------- Setting up Reflection rendering -----------\n");

        // The frame being suspended, and what the nested frame overwrites that the rest of
        // the translucent pass still reads.
        cFrustum* pFrustum = mpCurrentFrustum;
        cRenderSettings* pSettings = mpCurrentSettings;
        cRenderTarget* pTarget = mpCurrentRenderTarget;
        cWorld* pWorld = mpCurrentWorld;
        const float fFrameTime = mfCurrentFrameTime;
        const bool bSendToPostEffects = mbSendFrameBufferToPostEffects;
        tRendererCallbackList* pCallbacks = mpCallbackList;
        const float fTempAlpha = mfTempAlpha;

        EndRendering(false);
        SetAlphaLimit(mfDefaultAlphaLimit);

        cMaterial* pMaterial = apEntity->GetMaterial();
        pSettings->SetupReflectionSettings();
        cRenderSettings* pReflSettings = pSettings->mpReflectionSettings;
        pReflSettings->mbUseOcclusionCulling = pMaterial->GetWorldReflectionOcclusionTest();
        mbReflectionTextureCleared = false;

        // Where the reflection goes: the current target's area, scaled down.
        const int lDiv = mlReflectionSizeDiv > 0 ? mlReflectionSizeDiv : 1;
        cVector2l vTargetSize = pTarget->mvSize;
        const cVector2l vBufferSize =
            pTarget->mpFrameBuffer != nullptr ? pTarget->mpFrameBuffer->GetSize() : mvScreenSize;
        if (vTargetSize.x < 0)
            vTargetSize.x = vBufferSize.x;
        if (vTargetSize.y < 0)
            vTargetSize.y = vBufferSize.y;
        mReflectionTarget.mpFrameBuffer = mpAccumBuffer[1];
        mReflectionTarget.mvPos = cVector2l(pTarget->mvPos.x / lDiv, pTarget->mvPos.y / lDiv);
        mReflectionTarget.mvSize = cVector2l(vTargetSize.x / lDiv, vTargetSize.y / lDiv);

        // The mirror plane in world space.
        cSubMesh* pSubMesh = apEntity->GetSubMesh();
        const cMatrixf& mtxWorld = apEntity->GetWorldMatrix();
        cVector3f vNormal = cMath::MatrixMul3x3(mtxWorld, pSubMesh->GetOneSidedNormal());
        NormalizeWhenLong(vNormal);
        const cVector3f vPoint = cMath::MatrixMul(mtxWorld, pSubMesh->GetOneSidedPoint());
        const cPlanef mirrorPlane(vNormal.x, vNormal.y, vNormal.z,
                                  -cMath::Vector3Dot(vNormal, vPoint));

        // The mirrored camera. Its near plane lies in the mirror, so nothing behind the
        // mirror is drawn; the mirror turns the winding of every triangle around.
        const cMatrixf mtxMirror = cMath::MatrixPlaneMirror(mirrorPlane);
        const cMatrixf mtxReflView = cMath::MatrixMul(pFrustum->GetViewMatrix(), mtxMirror);
        const cVector3f vReflPos = cMath::MatrixMul(mtxMirror, pFrustum->GetOrigin());
        cMatrixf mtxProj = pFrustum->GetProjectionMatrix();
        const cMatrixf mtxOblique = cMath::ProjectionMatrixObliqueNearClipPlane(
            mtxProj, cMath::TransformPlane(mtxReflView, mirrorPlane));
        const float fFov = pFrustum->GetFOV(), fAspect = pFrustum->GetAspect();
        const float fNear = pFrustum->GetNearPlane();
        mReflectionFrustum.SetupPerspectiveProj(mtxOblique, mtxReflView, pFrustum->GetFarPlane(),
                                                fNear, fFov, fAspect, vReflPos, false, &mtxProj,
                                                true);
        mReflectionFrustum.SetInvertsCullMode(true);

        pReflSettings->ResetOcclusionPlanes();

        const float fFadeEnd = pMaterial->GetMaxReflectionDistance();
        if (fFadeEnd > 0)
            pReflSettings->AddOcclusionPlane(
                DistanceLimitPlane(pFrustum, mirrorPlane, vReflPos, fFadeEnd));

        // Only what can be seen in the surface's screen rectangle: side planes through the
        // reflected eye and a scissor, for the sides of the rectangle inside the view.
        cVector3f vMin, vMax;
        const float fTanHalfFov = std::tan(fFov * 0.5f);
        if (pSettings->mbClipReflectionScreenRect &&
            cMath::GetNormalizedClipRectFromBV(vMin, vMax, *apEntity->GetBoundingVolume(),
                                               &mReflectionFrustum, fTanHalfFov))
        {
            if (mbLog)
                Log("  Normalized Clip limits: (%s) -> (%s)\n", Vec3Text(vMin).c_str(),
                    Vec3Text(vMax).c_str());

            const float fHalfH = fNear * fTanHalfFov;
            const float fHalfW = fHalfH * fAspect;
            const cMatrixf mtxInvReflView = cMath::MatrixInverse(mtxReflView);
            int lSidePlanes = 0;
            // A view-space normal of a plane through the eye, facing into the rectangle.
            auto AddSide = [&](const cVector3f& avViewNormal)
            {
                cVector3f vWorldNormal = cMath::MatrixMul3x3(mtxInvReflView, avViewNormal);
                NormalizeWhenLong(vWorldNormal);
                pReflSettings->AddOcclusionPlane(cPlanef(vWorldNormal, vReflPos));
                ++lSidePlanes;
            };
            if (vMax.x < 1)
                AddSide(cVector3f(-fNear, 0, -vMax.x * fHalfW));
            if (vMin.x > -1)
                AddSide(cVector3f(fNear, 0, vMin.x * fHalfW));
            if (vMax.y < 1)
                AddSide(cVector3f(0, -fNear, -vMax.y * fHalfH));
            if (vMin.y > -1)
                AddSide(cVector3f(0, fNear, vMin.y * fHalfH));

            if (lSidePlanes > 0)
            {
                // The surface's own rectangle in the real view is where the reflection is
                // read; the scissor is given in the reflection buffer's pixels.
                cRect2l rect;
                cMath::GetClipRectFromBV(rect, *apEntity->GetBoundingVolume(), pFrustum,
                                         mReflectionTarget.mvSize, fTanHalfFov);
                if (mbLog)
                    Log("  Setting scissor rect. pos: (%d, %d)  %d x %d\n", rect.x, rect.y, rect.w,
                        rect.h);
                pReflSettings->mbUseScissorRect = true;
                pReflSettings->mvScissorRectPos =
                    cVector2l(rect.x, rect.y) + mReflectionTarget.mvPos;
                pReflSettings->mvScissorRectSize = cVector2l(rect.w, rect.h);
            }
        }

        if (pSettings->mbLog)
            Log("\n==============================\n= BEGIN RENDER REFLECTION\n"
                "==============================\n\n");
        Render(fFrameTime, &mReflectionFrustum, pWorld, pReflSettings, &mReflectionTarget, false,
               pCallbacks);
        if (pSettings->mbLog)
            Log("\n==============================\n= END RENDER REFLECTION\n"
                "==============================\n\n");

        BeginRendering(fFrameTime, pFrustum, pWorld, pSettings, pTarget, bSendToPostEffects,
                       pCallbacks, false);
        mfTempAlpha = fTempAlpha;

        SetAccumulationBuffer();
        SetDepthTest(true);
        SetDepthWrite(false);
        SetAlphaLimit(0.01f);
        SetAlphaMode(eMaterialAlphaMode_Trans);
    }
} // namespace vyr
