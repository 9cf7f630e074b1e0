// Drawing helpers the renderer passes share: the depth-only program, the sky box, screen
// quads, light scissor and object clip rectangles, one-sided planes and the fog-area data of
// a view.
#include <algorithm>
#include <cmath>

#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/ProgramComboManager.h"
#include "graphics/Renderable.h"
#include "graphics/Renderer.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/FogArea.h"
#include "scene/Light.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/PreprocessParser.h"

namespace vyr
{
    // The flag is raised before the build, so a failed attempt is not repeated. Returning early
    // for a missing combo manager leaves it clear, and a later call can still try.
    void iRenderer::LoadDepthOnlyProgram()
    {
        // Tried once: a driver that cannot build it would otherwise log every frame.
        if (mbDepthOnlyProgramTried || mpProgramComboManager == nullptr)
            return;
        mbDepthOnlyProgramTried = true;
        // An empty set, not null: without one the shader manager skips the preprocessor.
        cParserVarContainer noDefines;
        mpDepthOnlyProgram = mpProgramComboManager->CreateProgramFromShaders(
            "DepthOnly", "deferred_base_vtx.glsl", "deferred_depthonly_frag.glsl", &noDefines,
            false);
    }

    //------------------------------------------------------------------
    // Sky box

    void iRenderer::RenderBasicSkyBox()
    {
        // The sky box needs an active world and a vertex buffer; otherwise the render states are
        // left untouched.
        if (mpCurrentWorld == nullptr || !mpCurrentWorld->GetSkyBoxActive() ||
            mpCurrentWorld->GetSkyBoxVertexBuffer() == nullptr)
            return;
        if (mbLog)
            Log("----------\n -- Start Rendering %s:\n----------\n", "BasicSkyBox");

        SetDepthTest(true);
        // The sky is depth tested but writes no depth, so it fills only pixels not covered by
        // something nearer and never hides later draws.
        SetDepthWrite(false);
        SetBlendMode(eMaterialBlendMode_None);
        SetAlphaMode(eMaterialAlphaMode_Solid);
        SetChannelMode(eMaterialChannelMode_RGBA);

        // The corners lie at s * sqrt(3) from the camera: just inside the far plane.
        const double fFar = mpCurrentFrustum->GetFarPlane();
        // For a far plane at 1000, sqrt(1000 * 1000 / 3) is about 577.4, and the 0.95 margin makes
        // it about 548.5. The corners then lie 548.5 * 1.732, about 950, from the camera and
        // escape far plane clipping.
        const float fSize = static_cast<float>(std::sqrt(fFar * fFar / 3.0) * 0.949999988079071);
        m_mtxSkyBox = cMatrixf::Identity;
        m_mtxSkyBox.m[0][0] = fSize;
        m_mtxSkyBox.m[1][1] = fSize;
        m_mtxSkyBox.m[2][2] = fSize;
        // Centring the box on the camera keeps the sky at the same distance however far the view
        // moves.
        m_mtxSkyBox.SetTranslation(mpCurrentFrustum->GetOrigin());
        // The matrix changes under the same pointer, which the matrix cache would not see.
        SetModelViewMatrix(cMath::MatrixMul(mpCurrentFrustum->GetViewMatrix(), m_mtxSkyBox));

        SetProgram(nullptr);
        SetTexture(0, mpCurrentWorld->GetSkyBoxTexture());
        // Unit 0 has just received the sky texture, so clearing starts at unit 1.
        SetTextureRange(nullptr, 1, kRenderFunctionsTextureUnits - 1);
        SetVertexBuffer(mpCurrentWorld->GetSkyBoxVertexBuffer());
        DrawCurrent(eVertexBufferDrawType_LastEnum);

        if (mbLog)
            Log("----------\n");
    }

    //------------------------------------------------------------------
    // Screen quads

    iVertexBuffer* iRenderer::CreateQuadVertexBuffer(eVertexBufferType aType,
                                                     const cVector3f& avPos,
                                                     const cVector2f& avSize,
                                                     const cVector2f& avMinUV,
                                                     const cVector2f& avMaxUV, bool abFlipV)
    {
        // Returns null if there is no low level graphics object or the buffer cannot be created,
        // so callers must check. No reference to the new buffer is kept here; it is handed to the
        // caller.
        if (mpLowLevelGraphics == nullptr)
            return nullptr;
        iVertexBuffer* pBuffer = mpLowLevelGraphics->CreateVertexBuffer(
            aType, eVertexBufferDrawType_Quad, eVertexBufferUsageType_Dynamic, 4, 4);
        if (pBuffer == nullptr)
            return nullptr;
        pBuffer->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float,
                                    4);
        // Texture coordinates have three components to match the AddVertexVec3f calls below; the
        // third is always 0.
        pBuffer->CreateElementArray(eVertexBufferElement_Texture0, eVertexBufferElementFormat_Float,
                                    3);

        // Flipping swaps only the V values. With V running from 0 to 1, the two corners at avPos.y
        // get 0 normally and 1 when flipped, and the two at avPos.y + avSize.y get the opposite.
        const float fVA = abFlipV ? avMaxUV.y : avMinUV.y;
        const float fVB = abFlipV ? avMinUV.y : avMaxUV.y;
        // The corners go around the edge of the quad, not row by row, as a quad primitive
        // requires. The UV list below follows the same order.
        const cVector3f vCorners[4] = {avPos, avPos + cVector3f(avSize.x, 0, 0),
                                       avPos + cVector3f(avSize.x, avSize.y, 0),
                                       avPos + cVector3f(0, avSize.y, 0)};
        const cVector3f vUVs[4] = {cVector3f(avMinUV.x, fVA, 0), cVector3f(avMaxUV.x, fVA, 0),
                                   cVector3f(avMaxUV.x, fVB, 0), cVector3f(avMinUV.x, fVB, 0)};
        for (int i = 0; i < 4; ++i)
        {
            pBuffer->AddVertexVec3f(eVertexBufferElement_Position, vCorners[i]);
            pBuffer->AddVertexVec3f(eVertexBufferElement_Texture0, vUVs[i]);
            pBuffer->AddIndex(static_cast<unsigned int>(i));
        }
        pBuffer->Compile(0);
        return pBuffer;
    }

    // Moves an existing quad by rewriting its position array in place; texture coordinates and
    // indices stay as they were. The corner order must remain the one used by
    // CreateQuadVertexBuffer, or the UVs would land on the wrong corners.
    void iRenderer::UpdateqQuadVertexPostion(iVertexBuffer* apVtxBuffer, const cVector3f& avPos,
                                             const cVector2f& avSize, bool abUpdateData)
    {
        float* pPos = apVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
        const int lStride = apVtxBuffer->GetElementNum(eVertexBufferElement_Position);
        // The loop writes three floats for each of four vertices, so a smaller buffer is left
        // unchanged.
        if (pPos == nullptr || lStride < 3 || apVtxBuffer->GetVertexNum() < 4)
            return;
        const cVector3f vCorners[4] = {avPos, avPos + cVector3f(avSize.x, 0, 0),
                                       avPos + cVector3f(avSize.x, avSize.y, 0),
                                       avPos + cVector3f(0, avSize.y, 0)};
        for (int i = 0; i < 4; ++i)
        {
            // Stepping by the element count supports positions with more than three components.
            // With four, vertex 2 starts at float 8 and its fourth value is kept.
            float* pV = &pPos[i * lStride];
            pV[0] = vCorners[i].x;
            pV[1] = vCorners[i].y;
            pV[2] = vCorners[i].z;
        }
        // Without this flag only the array changes, and the caller has to update the buffer before
        // the new position can be relied on in a draw.
        if (abUpdateData)
            apVtxBuffer->UpdateData(eVertexElementFlag_Position, false);
    }

    //------------------------------------------------------------------
    // Clip rectangles

    bool iRenderer::SetupLightScissorRect(iLight* apLight, cMatrixf* apViewSpaceMatrix)
    {
        // The tangent is recomputed only when the field of view differs from the last one used, so
        // lights sharing a view share the result. The angle is in radians: a FOV of pi / 2 gives
        // tan(pi / 4), which is 1.
        if (mpCurrentFrustum->GetFOV() != mfScissorLastFov)
        {
            mfScissorLastFov = mpCurrentFrustum->GetFOV();
            mfScissorLastTanHalfFov = std::tan(mfScissorLastFov * 0.5f);
        }
        // The matrix must already be in view space, since its translation is taken as the centre
        // of the light sphere.
        mLightScissorRect = cMath::GetClipRectFromSphere(
            apViewSpaceMatrix->GetTranslation(), apLight->GetRadius(), mpCurrentFrustum,
            mvRenderTargetSize, true, mfScissorLastTanHalfFov);
        return SetScissorRect(mLightScissorRect, true);
    }

    cRect2l iRenderer::GetClipRectFromObject(iRenderable* apObject, float afPaddingPercent,
                                             cFrustum* apFrustum, const cVector2l& avScreenSize,
                                             float afTanHalfFov)
    {
        (void)afPaddingPercent;
        // Zero means the caller has no tangent at hand, so it is derived from the frustum that was
        // passed in, which need not be the current one.
        if (afTanHalfFov == 0)
            afTanHalfFov = std::tan(apFrustum->GetFOV() * 0.5f);

        cRect2l rect;
        cMath::GetClipRectFromBV(rect, *apObject->GetBoundingVolume(), apFrustum, avScreenSize,
                                 afTanHalfFov);

        const int lGrowW = static_cast<int>(static_cast<float>(rect.w) * afTanHalfFov);
        const int lGrowH = static_cast<int>(static_cast<float>(rect.h) * afTanHalfFov);
        rect.x = std::max(0, rect.x - lGrowW);
        rect.y = std::max(0, rect.y - lGrowH);
        // The limit uses the already shifted left edge. With x at 700 on a screen 800 wide, the
        // width can be at most 100.
        rect.w = std::min(rect.w + lGrowW * 2, avScreenSize.x - rect.x);
        rect.h = std::min(rect.h + lGrowH * 2, avScreenSize.y - rect.y);
        return rect;
    }

    // Tells whether the camera is on the front side of a one-sided sub-mesh. Anything without such
    // a plane counts as visible.
    bool iRenderer::CheckRenderablePlaneIsVisible(iRenderable* apObject, cFrustum* apFrustum)
    {
        // Other renderables may report the sub-mesh type too; only real sub-mesh entities
        // have a plane.
        cSubMeshEntity* pSubEnt = apObject->GetRenderType() == eRenderableType_SubMesh
                                      ? dynamic_cast<cSubMeshEntity*>(apObject)
                                      : nullptr;
        if (pSubEnt == nullptr)
            return true;
        cSubMesh* pSubMesh = pSubEnt->GetSubMesh();
        if (pSubMesh == nullptr || !pSubMesh->GetIsOneSided())
            return true;

        cMatrixf& mtxWorld = pSubEnt->GetWorldMatrix();
        // The normal is a direction, so it takes only the 3x3 part of the matrix; the point needs
        // the translation as well.
        const cVector3f vNormal = cMath::MatrixMul3x3(mtxWorld, pSubMesh->GetOneSidedNormal());
        const cVector3f vPoint = cMath::MatrixMul(mtxWorld, pSubMesh->GetOneSidedPoint());
        // The front faces the camera when the vector from camera to plane runs against the normal.
        // With the camera at the origin, a point at (0, 0, -5) and normal (0, 0, 1), the dot
        // product is -5 and the plane is visible. A plane seen exactly edge-on gives 0 and is not.
        return cMath::Vector3Dot(vPoint - apFrustum->GetOrigin(), vNormal) < 0;
    }

    //------------------------------------------------------------------
    // Fog areas

    void iRenderer::SetupFogRenderDataArray(bool abSort)
    {
        // The array belongs to the current settings and is refilled on each call, so references to
        // its old elements must not be kept.
        tFogAreaRenderDataVec& vData = mpCurrentSettings->mvFogRenderData;
        vData.clear();
        for (cFogArea* pFogArea : mpCurrentRenderList->mvFogAreas)
        {
            cFogAreaRenderData data;
            data.mpFogArea = pFogArea;
            // The inverse takes world positions into the space of the fog box, where the box is a
            // unit cube around the origin. Both the near plane test and the stored camera position
            // depend on it.
            data.m_mtxInvBoxSpace = cMath::MatrixInverse(*pFogArea->GetModelMatrix(nullptr));
            data.mbInsideNearFrustum = CheckFogAreaInsideNearPlane(data.m_mtxInvBoxSpace);
            data.mvBoxSpaceFrustumOrigin =
                cMath::MatrixMul(data.m_mtxInvBoxSpace, mpCurrentFrustum->GetOrigin());
            vData.push_back(data);
        }
        if (abSort)
        {
            // The camera looks down -z: the lowest view-space z is the farthest.
            std::sort(vData.begin(), vData.end(),
                      [](const cFogAreaRenderData& aA, const cFogAreaRenderData& aB)
                      { return aA.mpFogArea->mfViewSpaceZ < aB.mpFogArea->mfViewSpaceZ; });
        }
    }

    // Tests the first four frustum vertices against the fog box in box space, where an oriented
    // box becomes a plain axis-aligned one.
    bool iRenderer::CheckFogAreaInsideNearPlane(const cMatrixf& a_mtxInvBoxModelMatrix)
    {
        const cVector3f vMin(-0.5f), vMax(0.5f);
        cVector3f vCorners[4];
        for (int i = 0; i < 4; ++i)
        {
            vCorners[i] = cMath::MatrixMul(a_mtxInvBoxModelMatrix, mpCurrentFrustum->GetVertex(i));
            // One corner inside settles the answer, so the rest need not be transformed.
            if (cMath::CheckPointInAABBIntersection(vCorners[i], vMin, vMax))
                return true;
        }
        // No corner is inside, but the quad may still cut through the box, for instance when the
        // box is smaller than the quad. This test needs all four corners, and any result but
        // outside counts as inside.
        return cMath::CheckPointsAABBPlanesCollision(vCorners, 4, vMin, vMax) != eCollision_Outside;
    }
} // namespace vyr
