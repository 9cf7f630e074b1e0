// The frame of the deferred renderer, pass by pass.
#include <cmath>

#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/Renderable.h"
#include "graphics/RendererDeferred.h"
#include "graphics/ShaderTextureUnits.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/FogArea.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    // Sets the state that a pass starts from in a single call. Alpha mode is forced to solid here,
    // so a pass that needs alpha testing has to switch it on afterwards. Depth test function, cull
    // mode, textures and projection are not touched and carry over from the previous pass. That is
    // why the passes that change those put them back before they end.
    void cRendererDeferred::SetPassState(bool abDepthTest, bool abDepthWrite,
                                         eMaterialBlendMode aBlend, eMaterialChannelMode aChannel)
    {
        SetDepthTest(abDepthTest);
        SetDepthWrite(abDepthWrite);
        SetBlendMode(aBlend);
        SetAlphaMode(eMaterialAlphaMode_Solid);
        SetChannelMode(aChannel);
    }

    // Opens a log section for a pass. Callers do their early returns before this call, so a
    // skipped pass leaves no heading and each start is matched by a LogPassEnd.
    void cRendererDeferred::LogPassStart(const char* asName)
    {
        if (mbLog)
            Log("----------\n -- Start Rendering %s:\n----------\n", asName);
    }

    void cRendererDeferred::LogPassEnd()
    {
        if (mbLog)
            Log("----------\n");
    }

    // Prepares the render list for the current frustum and frame time. RenderObjects fills,
    // compiles and reads the same list without calling this itself, so it has to have run first.
    void cRendererDeferred::SetupRenderList()
    {
        mpCurrentRenderList->Setup(mfCurrentFrameTime, mpCurrentFrustum);
    }

    // Draws one frame in a fixed order: depth, G-buffer, decals, lights, fog, sky, translucents.
    // Each pass relies on what earlier ones left behind in the buffers and the device state, so
    // moving a call changes more than the order of drawing. The two branches differ in how visible
    // objects are found and when depth is drawn; from the decals on they share one path.
    void cRendererDeferred::RenderObjects()
    {
        // Without the first G-buffer texture there is nothing to render into, so the whole frame
        // is skipped, callbacks included.
        if (mpGBuffer[0][0] == nullptr)
            return;

        SetupRenderVariables();
        SetupGBuffer();

        // A mirror pass and a normal pass ask for different visibility flags, so an object can be
        // shown in one and left out of the other.
        const tFlag lMask = mpCurrentSettings->mbIsReflection
                                ? eRenderableFlag_VisibleInReflection
                                : eRenderableFlag_VisibleInNonReflection;
        // Z is kept apart because only the branch without occlusion culling needs a compiled Z
        // list. The other branch draws depth while it walks the scene.
        const tFlag lAllButZ = eRenderListCompileFlag_Diffuse | eRenderListCompileFlag_Translucent |
                               eRenderListCompileFlag_Decal | eRenderListCompileFlag_Illumination;
        if (mpCurrentSettings->mbUseOcclusionCulling)
        {
            LogPassStart("EarlyZ");
            CheckForVisibleObjectsAddToListAndRenderZ(mpCurrentSettings->mpVisibleNodeTracker, 3,
                                                      lMask, true, nullptr, true);
            AssignAndRenderOcclusionQueryObjects(false, nullptr, true);
            LogPassEnd();
            // The G-buffer goes out before the deferred leaf queries are waited for. It writes
            // no depth, so the light queries drawn after it see the same depth.
            mpCurrentRenderList->Compile(eRenderListCompileFlag_Diffuse);
            RenderGbuffer();
            RetrieveDeferredLeafNodes(mpCurrentSettings->mpVisibleNodeTracker, lMask);
            SetupLightsAndRenderQueries();
            // What follows finds the colour writes the G-buffer pass left on.
            SetChannelMode(eMaterialChannelMode_RGBA);
            mpCurrentRenderList->Compile(lAllButZ & ~eRenderListCompileFlag_Diffuse);
        }
        else
        {
            // With no world the render list stays empty. The passes below still run, and those
            // that walk an object list return when they find it empty.
            if (mpCurrentWorld != nullptr)
            {
                CheckForVisibleAndAddToList(
                    mpCurrentWorld->GetRenderableContainer(eWorldContainerType_Static), lMask);
                CheckForVisibleAndAddToList(
                    mpCurrentWorld->GetRenderableContainer(eWorldContainerType_Dynamic), lMask);
            }
            // Includes the Z flag, because RenderZ reads its objects from the compiled list.
            mpCurrentRenderList->Compile(lAllButZ | eRenderListCompileFlag_Z);
            RenderZ();
            // Queries count pixels against the depth buffer, so both query steps have to come
            // after RenderZ.
            AssignAndRenderOcclusionQueryObjects(false, nullptr, true);
            SetupLightsAndRenderQueries();
            RenderGbuffer();
        }

        if (mbDebugRenderFrameBuffers)
        {
            // The debug view replaces the rest of the frame. Continuing would let the lighting and
            // later passes draw over the buffers being shown.
            RenderGbufferContent();
            return;
        }
        // Decals change the colours stored in the G-buffer, so they must be in place before
        // RenderLights reads them; that way they are lit like the surface below.
        RenderDecals();
        RunCallback(eRendererMessage_PostGBuffer);
        RenderLights();
        RenderIllumination();
        // Both fog passes work from the depth target, which holds solid geometry only. They
        // therefore run before the translucents, which get their fog per object in
        // RenderTranslucent. The sky box follows them, so fog is not blended over it.
        RenderFog();
        RenderFullScreenFog();
        RenderEdgeSmooth();
        RenderBasicSkyBox();
        RunCallback(eRendererMessage_PostSolid);
        RenderTranslucent();
        RunCallback(eRendererMessage_PostTranslucent);
        if (mbOcclusionTestLargeLights)
            RetrieveAllLightOcclusionPair(false);
    }

    // Derives the extents of the far plane from the frustum. The field of view is taken as the
    // vertical angle: with 90 degrees, a far plane of 100 and an aspect of 1.5, the top is 100 *
    // tan(45) = 100 and the right edge is 150. Bottom and left are mirrored, so this assumes a
    // symmetric frustum.
    void cRendererDeferred::SetupRenderVariables()
    {
        mfFarPlane = mpCurrentFrustum->GetFarPlane();
        mfFarTop = mfFarPlane * std::tan(mpCurrentFrustum->GetFOV() * 0.5f);
        mfFarBottom = -mfFarTop;
        mfFarRight = mfFarTop * mpCurrentFrustum->GetAspect();
        mfFarLeft = -mfFarRight;
        // Turns a share of the render target into a pixel count. A target of 1280 x 720 with a
        // share of 0.1 gives 92160 pixels. The cast drops any fraction.
        mlMinLargeLightArea = static_cast<int>(static_cast<float>(mvRenderTargetSize.x) *
                                               static_cast<float>(mvRenderTargetSize.y) *
                                               mfMinLargeLightNormalizedArea);
    }

    // Clears the G-buffer targets and leaves the full G-buffer bound. RenderZ and RenderGbuffer
    // bind no target of their own and depend on that. The far plane must already be known, so
    // SetupRenderVariables comes first.
    void cRendererDeferred::SetupGBuffer()
    {
        LogPassStart("GBufferSetup");
        // Fog, SSAO and edge smoothing read the depth target at every pixel, also where no
        // geometry is drawn (an open sky): there it must say "far", not what the last frame
        // left. Packed depth (1, 1, 1) unpacks to just past the far plane.
        SetGBuffer(eGBufferComponents_LinearDepth);
        SetChannelMode(eMaterialChannelMode_RGBA);
        // Type 1 stores the negative view-space depth itself, so "far" is -mfFarPlane there. Other
        // types use the packed form, which is scaled by the far plane when it is read back.
        mpLowLevelGraphics->SetClearColor(mGBufferType == 1 ? cColor(-mfFarPlane, 0, 0, 0)
                                                            : cColor(1, 1, 1, 0));
        ClearFrameBuffer(eClearFrameBufferFlag_Color, true);
        // The special clear colour is only meant for the depth target. The colour from the
        // settings is put back so that later clears do not pick up the depth value.
        mpLowLevelGraphics->SetClearColor(mpCurrentSettings->mClearColor);

        SetGBuffer(eGBufferComponents_Full);
        mpLowLevelGraphics->SetClearDepth(1.0f);
        ClearFrameBuffer(eClearFrameBufferFlag_Depth, true);
        LogPassEnd();
    }

    // Lays down depth for the solid objects with colour writes off. RenderGbuffer and
    // RenderIllumination test for equal depth later, so an object missing from this pass would not
    // show up in them unless its depth was drawn elsewhere.
    void cRendererDeferred::RenderZ()
    {
        const tRenderableVec& vObjects = mpCurrentRenderList->GetArray(eRenderListType_Z);
        if (vObjects.empty())
            return;
        LogPassStart("EarlyZ");
        SetPassState(true, true, eMaterialBlendMode_None, eMaterialChannelMode_None);
        SetTextureRange(nullptr, 0, kRenderFunctionsTextureUnits - 1);
        for (iRenderable* pObject : vObjects)
            RenderZObject(pObject, nullptr);
        LogPassEnd();
    }

    void cRendererDeferred::RenderGbuffer()
    {
        const tRenderableVec& vObjects = mpCurrentRenderList->GetArray(eRenderListType_Diffuse);
        if (vObjects.empty())
            return;
        LogPassStart("GBuffer");
        // Equal: the Z pass drew the same positions, so only the nearest surface is shaded.
        SetDepthTestFunc(eDepthTestFunc_Equal);
        // Depth writes stay off since the buffer already holds these exact values.
        SetPassState(true, false, eMaterialBlendMode_None, eMaterialChannelMode_RGBA);
        for (iRenderable* pObject : vObjects)
        {
            cMaterial* pMaterial = pObject->GetMaterial();
            SetMaterialProgram(eMaterialRenderMode_Diffuse, pMaterial);
            SetMaterialTextures(eMaterialRenderMode_Diffuse, pMaterial);
            SetMatrix(pObject->mpModelMatrix);
            SetVertexBuffer(pObject->GetVertexBuffer());
            DrawCurrentMaterial(eMaterialRenderMode_Diffuse, pObject);
        }
        // Later passes such as fog and translucents do not set a depth function themselves. With
        // Equal left on, almost all of their pixels would be rejected.
        SetDepthTestFunc(eDepthTestFunc_LessOrEqual);
        LogPassEnd();
    }

    // Blends decals into the G-buffer, over the surfaces already there. They test against scene
    // depth but do not write it, so overlapping decals do not hide each other and the depth used
    // by later Equal tests stays unchanged.
    void cRendererDeferred::RenderDecals()
    {
        const tRenderableVec& vObjects = mpCurrentRenderList->GetArray(eRenderListType_Decal);
        if (vObjects.empty())
            return;
        LogPassStart("Decals");
        SetGBuffer(eGBufferComponents_ColorAndDepth);
        SetDepthTest(true);
        SetDepthWrite(false);
        // Pixels whose alpha is below 0.01 are dropped, so the nearly empty border of a decal
        // costs no blending. Limit and mode are both restored after the loop because they are
        // shared by all passes.
        SetAlphaLimit(0.01f);
        SetAlphaMode(eMaterialAlphaMode_Trans);
        SetChannelMode(eMaterialChannelMode_RGBA);
        SetDepthTestFunc(eDepthTestFunc_LessOrEqual);
        for (iRenderable* pObject : vObjects)
        {
            cMaterial* pMaterial = pObject->GetMaterial();
            SetBlendMode(pMaterial->GetBlendMode());
            SetMaterialProgram(eMaterialRenderMode_Diffuse, pMaterial);
            SetMaterialTextures(eMaterialRenderMode_Diffuse, pMaterial);
            SetMatrix(pObject->mpModelMatrix);
            SetVertexBuffer(pObject->GetVertexBuffer());
            DrawCurrent(eVertexBufferDrawType_LastEnum);
        }
        SetAlphaMode(eMaterialAlphaMode_Solid);
        SetAlphaLimit(mfDefaultAlphaLimit);
        LogPassEnd();
    }

    // Adds self-lit surfaces on top of the lit image. It runs after RenderLights and blends
    // additively, so the glow does not depend on any light reaching the surface. The Equal test
    // limits it to the nearest surface, as in RenderGbuffer.
    void cRendererDeferred::RenderIllumination()
    {
        const tRenderableVec& vObjects =
            mpCurrentRenderList->GetArray(eRenderListType_Illumination);
        if (vObjects.empty())
            return;
        LogPassStart("Illumination");
        SetDepthTestFunc(eDepthTestFunc_Equal);
        SetPassState(true, false, eMaterialBlendMode_Add, eMaterialChannelMode_RGBA);
        SetTextureRange(nullptr, 1, kRenderFunctionsTextureUnits - 1);
        for (iRenderable* pObject : vObjects)
        {
            cMaterial* pMaterial = pObject->GetMaterial();
            SetMaterialProgram(eMaterialRenderMode_Illumination, pMaterial);
            SetTexture(eDeferredIlluminationUnit_Illumination,
                       pMaterial->GetTexture(eMaterialTexture_Illumination));
            SetMatrix(pObject->mpModelMatrix);
            SetVertexBuffer(pObject->GetVertexBuffer());
            DrawCurrentMaterial(eMaterialRenderMode_Illumination, pObject);
        }
        SetDepthTestFunc(eDepthTestFunc_LessOrEqual);
        LogPassEnd();
    }

    // Draws each fog area as a box and blends its colour over the scene by the depth found behind
    // the pixel. The render data array it sets up is also read by RenderTranslucent, so this pass
    // must come first even though translucents are not in the depth target.
    void cRendererDeferred::RenderFog()
    {
        if (mpCurrentRenderList->mvFogAreas.empty())
        {
            // RenderTranslucent multiplies object alpha by the entries in this array. Entries left
            // over from an earlier frame would fade objects for fog areas that are no longer
            // visible.
            mpCurrentSettings->mvFogRenderData.clear();
            return;
        }
        LogPassStart("Fog");
        SetupFogRenderDataArray(true);

        SetPassState(true, false, eMaterialBlendMode_Alpha, eMaterialChannelMode_RGBA);
        SetTexture(eDeferredFogUnit_Depth, GetBufferTexture(2));
        SetTextureRange(nullptr, 1, kRenderFunctionsTextureUnits - 1);

        const cMatrixf& mtxView = mpCurrentFrustum->GetViewMatrix();
        for (cFogAreaRenderData& data : mpCurrentSettings->mvFogRenderData)
        {
            cFogArea* pFog = data.mpFogArea;
            const bool bOutside = !data.mbInsideNearFrustum;
            // The features pick a shader variant. Being outside the box needs a ray cast against
            // its faces to find where the fog begins; from inside, the fog begins at the camera.
            int lFeatures = bOutside ? eDeferredFogFeature_OutsideBox : 0;
            if (bOutside ? pFog->GetShowBacksideWhenOutside() : pFog->GetShowBacksideWhenInside())
                lFeatures |= eDeferredFogFeature_UseBackside;

            iGpuProgram* pProgram = mpFogProgramManager->GenerateProgram(0, lFeatures);
            if (pProgram == nullptr)
                continue;
            SetProgram(pProgram);
            // Only the packed depth format needs the far plane, to scale the stored fraction back
            // to a view-space distance.
            if (mGBufferType == 0)
                pProgram->SetFloat(eDeferredVar_afNegFarPlane, -mfFarPlane);
            // The shader gets start and length, not start and end: fog from 5 to 30 is sent as (5,
            // 25).
            pProgram->SetVec2f(eDeferredVar_avFogStartAndLength, pFog->GetStart(),
                               pFog->GetEnd() - pFog->GetStart());
            const cColor& col = pFog->GetColor();
            pProgram->SetVec4f(eDeferredVar_avFogColor, col.r, col.g, col.b, col.a);
            pProgram->SetFloat(eDeferredVar_afFalloffExp, pFog->GetFalloffExp());

            cMatrixf* pModel = pFog->GetModelMatrix(mpCurrentFrustum);
            if (bOutside)
            {
                // The inverse of view times model takes view space into the space of the box. The
                // camera is the origin of view space, so transforming (0, 0, 0) gives the camera
                // position relative to a box that spans -0.5 to 0.5 on each axis.
                const cMatrixf mtxInv = cMath::MatrixInverse(cMath::MatrixMul(mtxView, *pModel));
                const cVector3f vStart = cMath::MatrixMul(mtxInv, cVector3f(0, 0, 0));
                pProgram->SetVec3f(eDeferredVar_avRayCastStart, vStart.x, vStart.y, vStart.z);
                // Ray directions must turn with the box but not move with it, so they get the
                // rotation part without the translation.
                cMatrixf mtxRot = mtxInv.GetRotation();
                pProgram->SetMatrixf(eDeferredVar_a_mtxBoxInvViewModelRotation, mtxRot);
                // Signed distances of the start point to the six faces of the unit box.
                const cVector3f vNeg(-(-vStart.x - 0.5f), -(-vStart.y - 0.5f), -(-vStart.z - 0.5f));
                // The values are negated, so they are positive on the inner side of a face. A
                // start at x = 2 gives 2.5 for the face at -0.5 and -1.5 for the face at 0.5: it
                // lies beyond the second one. At x = 0 both are 0.5.
                const cVector3f vPos(-(vStart.x - 0.5f), -(vStart.y - 0.5f), -(vStart.z - 0.5f));
                pProgram->SetVec3f(eDeferredVar_avNegPlaneDistNeg, vNeg.x, vNeg.y, vNeg.z);
                pProgram->SetVec3f(eDeferredVar_avNegPlaneDistPos, vPos.x, vPos.y, vPos.z);
            }
            // From inside, the front faces are behind the camera or cut by the near plane, so the
            // far faces are drawn instead. The depth test is off for them, since a wall standing
            // inside the fog would otherwise reject the very pixels that need fog in front of it.
            SetCullMode(bOutside ? eCullMode_CounterClockwise : eCullMode_Clockwise);
            SetDepthTest(bOutside);
            SetMatrix(pModel);
            SetVertexBuffer(mpShapeBox);
            DrawCurrent(eVertexBufferDrawType_LastEnum);
        }
        SetCullMode(eCullMode_CounterClockwise);
        SetDepthTest(true);
        LogPassEnd();
    }

    // Applies the fog of the world to the whole target with one quad. It uses the same shader as
    // the fog areas but with no features set, so there is no box to test against and distance
    // counts from the camera.
    void cRendererDeferred::RenderFullScreenFog()
    {
        if (mpCurrentWorld == nullptr || !mpCurrentWorld->GetFogActive())
            return;
        iGpuProgram* pProgram = mpFogProgramManager->GenerateProgram(0, 0);
        if (pProgram == nullptr)
            return;
        LogPassStart("FullScreenFog");
        SetPassState(false, false, eMaterialBlendMode_Alpha, eMaterialChannelMode_RGBA);
        SetTexture(eDeferredFogUnit_Depth, GetBufferTexture(2));
        SetTextureRange(nullptr, 1, kRenderFunctionsTextureUnits - 1);
        SetMatrix(nullptr);

        SetProgram(pProgram);
        if (mGBufferType == 0)
            pProgram->SetFloat(eDeferredVar_afNegFarPlane, -mfFarPlane);
        const float fStart = mpCurrentWorld->GetFogStart();
        pProgram->SetVec2f(eDeferredVar_avFogStartAndLength, fStart,
                           mpCurrentWorld->GetFogEnd() - fStart);
        const cColor& col = mpCurrentWorld->GetFogColor();
        pProgram->SetVec4f(eDeferredVar_avFogColor, col.r, col.g, col.b, col.a);
        pProgram->SetFloat(eDeferredVar_afFalloffExp, mpCurrentWorld->GetFogFalloffExp());

        // In a 1 x 1 flat projection a quad of size (1, 1) covers the target whatever its
        // resolution. The normal projection has to return afterwards because the next passes draw
        // scene geometry.
        SetFlatProjection(cVector2f(1, 1), -100, 100);
        DrawQuad(cVector3f(0, 0, 0), cVector2f(1, 1), cVector2f(0, 0), cVector2f(1, 1), false,
                 cColor(1, 1));
        SetNormalFrustumProjection();
        SetDepthTest(true);
        LogPassEnd();
    }

    // Draws translucent objects one after another in list order, each blended over what is already
    // there. Unlike the solid passes, state is chosen per object, because reflection, refraction
    // and fog each need their own setup. An object with refraction also sees the translucents
    // drawn before it.
    void cRendererDeferred::RenderTranslucent()
    {
        const tRenderableVec& vObjects = mpCurrentRenderList->GetArray(eRenderListType_Translucent);
        if (vObjects.empty())
            return;
        LogPassStart("Translucent");
        SetDepthTest(true);
        SetDepthWrite(false);
        SetAlphaLimit(0.01f);
        SetAlphaMode(eMaterialAlphaMode_Trans);

        const float fTanHalfFov = std::tan(mpCurrentFrustum->GetFOV() * 0.5f);
        const bool bFog = mpCurrentWorld != nullptr && mpCurrentWorld->GetFogActive();
        for (iRenderable* pObject : vObjects)
        {
            cMaterial* pMaterial = pObject->GetMaterial();
            // World fog was blended before these objects existed in the image and cannot cover
            // them, so a material affected by fog uses a shader variant that applies it while
            // drawing.
            const eMaterialRenderMode mode = bFog && pMaterial->GetAffectedByFog()
                                                 ? eMaterialRenderMode_DiffuseFog
                                                 : eMaterialRenderMode_Diffuse;
            // Rendering a reflection starts a nested frame that reaches this loop again. Leaving
            // out reflecting objects there stops the recursion at one level.
            if (mpCurrentSettings->mbIsReflection && pMaterial->GetHasWorldReflection())
                continue;

            // Starts from 1 for each object and is multiplied by the visibility through each fog
            // area: two areas that let through 0.5 and 0.8 leave 0.4.
            mfTempAlpha = 1;
            if (pMaterial->GetAffectedByFog())
            {
                for (cFogAreaRenderData& data : mpCurrentSettings->mvFogRenderData)
                    mfTempAlpha *= GetFogAreaVisibilityForObject(&data, pObject);
            }
            if (!pObject->UpdateGraphicsForViewport(mpCurrentFrustum, mfCurrentFrameTime) ||
                !pObject->RetrieveOcculsionQuery(this))
                continue;

            // The matrix is fetched for the current frustum, whereas the solid passes use
            // mpModelMatrix directly.
            cMatrixf* pMatrix = pObject->GetModelMatrix(mpCurrentFrustum);

            if (pMaterial->GetHasWorldReflection() && pObject->GetRenderType() == 1)
            {
                if (!CheckRenderablePlaneIsVisible(pObject, mpCurrentFrustum))
                    continue;
                // The nested frame reuses the device: this frame's results are read first.
                WaitAndRetrieveAllOcclusionQueries();
                if (mbOcclusionTestLargeLights)
                    RetrieveAllLightOcclusionPair(false);
                RenderReflection(pObject);
            }

            if (pMaterial->GetHasRefraction() && mpRefractionTexture != nullptr)
            {
                if (!CheckRenderablePlaneIsVisible(pObject, mpCurrentFrustum))
                    continue;
                // Only the screen area around the object is copied, which keeps the cost of many
                // small refracting objects down.
                const cRect2l rect = GetClipRectFromObject(pObject, 0.2f, mpCurrentFrustum,
                                                           mvRenderTargetSize, fTanHalfFov);
                const cVector2l vPos(rect.x, rect.y), vSize(rect.w, rect.h);
                if (pMaterial->GetUseRefractionEdgeCheck())
                {
                    // The object's coverage goes into alpha: 0 around it, 1 on it.
                    SetFlatProjection(cVector2f(static_cast<float>(mvRenderTargetSize.x),
                                                static_cast<float>(mvRenderTargetSize.y)),
                                      -100, 100);
                    // The quad must reach every pixel of the rectangle, so depth is ignored for
                    // it. The test comes back on for the object, so parts hidden behind solid
                    // geometry keep alpha 0.
                    SetDepthTest(false);
                    SetProgram(nullptr);
                    SetBlendMode(eMaterialBlendMode_None);
                    SetAlphaMode(eMaterialAlphaMode_Solid);
                    SetChannelMode(eMaterialChannelMode_A);
                    SetTextureRange(nullptr, 0, kRenderFunctionsTextureUnits - 1);
                    DrawQuad(cVector3f(static_cast<float>(rect.x), static_cast<float>(rect.y), 0),
                             cVector2f(static_cast<float>(rect.w), static_cast<float>(rect.h)),
                             cVector2f(0, 0), cVector2f(1, 1), false, cColor(1, 1, 1, 0));
                    SetNormalFrustumProjection();
                    SetDepthTest(true);
                    SetMatrix(pMatrix);
                    SetVertexBuffer(pObject->GetVertexBuffer());
                    DrawCurrent(eVertexBufferDrawType_LastEnum);
                    // The real draw below needs colour writes and alpha testing again. Blend mode
                    // and depth test are set further down in any case.
                    SetChannelMode(eMaterialChannelMode_RGBA);
                    SetAlphaMode(eMaterialAlphaMode_Trans);
                }
                // Source and destination use the same position, so a pixel in the texture lies
                // where it lies on screen.
                CopyFrameBufferToTexure(mpRefractionTexture, vPos, vSize, vPos, true);
                // The background reaches the shader through the copied texture, so blending with
                // the frame buffer would add it a second time.
                SetBlendMode(eMaterialBlendMode_None);
            }
            else
            {
                SetBlendMode(pMaterial->GetBlendMode());
            }

            SetDepthTest(pMaterial->GetDepthTest());
            SetMaterialProgram(mode, pMaterial);
            SetMaterialTextures(mode, pMaterial);
            SetMatrix(pMatrix);
            SetVertexBuffer(pObject->GetVertexBuffer());
            DrawCurrentMaterial(mode, pObject);

            if (pMaterial->GetHasTranslucentIllumination())
            {
                // The glow has to use the same fog choice as the base draw, or it would shine
                // through fog that dims the rest of the object. Matrix and vertex buffer are still
                // bound from that draw.
                const eMaterialRenderMode illumMode = mode == eMaterialRenderMode_Diffuse
                                                          ? eMaterialRenderMode_Illumination
                                                          : eMaterialRenderMode_IlluminationFog;
                SetBlendMode(eMaterialBlendMode_Add);
                SetDepthTest(pMaterial->GetDepthTest());
                SetMaterialProgram(illumMode, pMaterial);
                SetMaterialTextures(illumMode, pMaterial);
                DrawCurrentMaterial(illumMode, pObject);
            }
        }
        SetAlphaMode(eMaterialAlphaMode_Solid);
        SetAlphaLimit(mfDefaultAlphaLimit);
        mfTempAlpha = 1;
        LogPassEnd();
    }

    // Copies the finished image from the accumulation buffer to the render target. Reflection
    // frames are left out.
    void cRendererDeferred::CopyToFrameBuffer()
    {
        if (mpCurrentSettings->mbIsReflection || mpAccumBufferTexture == nullptr)
            return;
        LogPassStart("CopyToFrameBuffer");
        SetPassState(false, false, eMaterialBlendMode_None, eMaterialChannelMode_RGBA);
        SetFrameBuffer(mpCurrentRenderTarget->mpFrameBuffer, true, true);
        SetFlatProjection(cVector2f(1, 1), -100, 100);
        SetProgram(nullptr);
        SetTexture(0, mpAccumBufferTexture);
        SetTextureRange(nullptr, 1, kRenderFunctionsTextureUnits - 1);

        const cVector2l& vPos = mpCurrentRenderTarget->mvPos;
        const cVector2f vSize(static_cast<float>(mvRenderTargetSize.x),
                              static_cast<float>(mvRenderTargetSize.y));
        const float fScreenH = static_cast<float>(mvScreenSize.y);
        // Texture coordinates are in pixels here, not 0 to 1, and y counts from the bottom of the
        // buffer while the target position counts from the top. On a screen 1080 high, a 400 x 300
        // target at (100, 50) reads from (100, 730) to (500, 1030).
        const cVector2f vMinUV(static_cast<float>(vPos.x),
                               fScreenH - vSize.y - static_cast<float>(vPos.y));
        const cVector2f vMaxUV(static_cast<float>(vPos.x) + vSize.x,
                               fScreenH - static_cast<float>(vPos.y));
        DrawQuad(cVector3f(0, 0, 0), cVector2f(1, 1), vMinUV, vMaxUV, true, cColor(1, 1));
        LogPassEnd();
    }

    // Shows the G-buffer textures side by side, each in a quarter of the screen; texture 2, the
    // depth that the fog reads, lands at (0, 0.5).
    void cRendererDeferred::RenderGbufferContent()
    {
        LogPassStart("GBufferContent");
        SetPassState(false, false, eMaterialBlendMode_None, eMaterialChannelMode_RGBA);
        SetAccumulationBuffer();
        ClearFrameBuffer(eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Depth, false);
        SetFlatProjection(cVector2f(1, 1), -100, 100);
        SetProgram(nullptr);
        SetTextureRange(nullptr, 1, kRenderFunctionsTextureUnits - 1);

        // There are four slots, so mlGBufferTextureNum must not exceed four.
        const cVector2f vPositions[4] = {cVector2f(0, 0), cVector2f(0.5f, 0), cVector2f(0, 0.5f),
                                         cVector2f(0.5f, 0.5f)};
        for (int i = 0; i < mlGBufferTextureNum; ++i)
        {
            SetTexture(0, GetBufferTexture(i));
            DrawQuad(cVector3f(vPositions[i].x, vPositions[i].y, 0), cVector2f(0.5f, 0.5f),
                     cVector2f(0, 0), mvScreenSizeFloat, true, cColor(1, 1));
        }
        SetNormalFrustumProjection();
        LogPassEnd();
    }

    // Writes depth for the objects in the diffuse list that are not static. It reads the compiled
    // list, so the diffuse flag must have been part of an earlier Compile.
    void cRendererDeferred::RenderDynamicZTemp()
    {
        SetDepthTest(true);
        SetDepthWrite(true);
        SetBlendMode(eMaterialBlendMode_None);
        SetChannelMode(eMaterialChannelMode_None);
        for (iRenderable* pObject : mpCurrentRenderList->GetArray(eRenderListType_Diffuse))
        {
            if (pObject->IsStatic())
                continue;
            cMaterial* pMaterial = pObject->GetMaterial();
            iTexture* pAlpha = pMaterial->GetTexture(eMaterialTexture_Alpha);
            SetMaterialProgram(eMaterialRenderMode_Z, pMaterial);
            SetTexture(eDeferredBaseUnit_Alpha, pAlpha);
            // With an alpha texture, the cut-out pixels must not write depth, or the holes would
            // hide what is behind them. Without one the null texture also clears the unit left by
            // the previous object.
            SetAlphaMode(pAlpha != nullptr ? eMaterialAlphaMode_Trans : eMaterialAlphaMode_Solid);
            SetMatrix(pObject->mpModelMatrix);
            SetVertexBuffer(pObject->GetVertexBuffer());
            DrawCurrentMaterial(eMaterialRenderMode_Z, pObject);
        }
        SetAlphaMode(eMaterialAlphaMode_Solid);
    }

    // Draws the sky into the G-buffer colour, behind the solid geometry: the depth test keeps it
    // to pixels where nothing nearer was drawn.
    void cRendererDeferred::RenderDeferredSkyBox()
    {
        if (mpCurrentWorld == nullptr || !mpCurrentWorld->GetSkyBoxActive())
            return;
        LogPassStart("DeferredSkyBox");
        SetGBuffer(eGBufferComponents_ColorAndDepth);
        SetDepthTest(true);
        SetDepthWrite(false);
        SetProgram(nullptr);
        SetTexture(eDeferredSkyBoxUnit_Sky, mpCurrentWorld->GetSkyBoxTexture());
        SetTextureRange(nullptr, 1, kRenderFunctionsTextureUnits - 1);
        // Keeps the corners of the box inside the far plane. For a box spanning -1 to 1, a corner
        // is sqrt(3) times the size away: with a far plane of 1000 the size is about 548 and the
        // corners lie at 950.
        const float fSize = 0.95f * std::sqrt(mfFarPlane * mfFarPlane / 3.0f);
        m_mtxSkyBox = cMath::MatrixScale(cVector3f(fSize, fSize, fSize));
        // The box moves with the camera, so the sky never seems to come closer.
        m_mtxSkyBox.SetTranslation(mpCurrentFrustum->GetOrigin());
        SetMatrix(&m_mtxSkyBox);
        SetVertexBuffer(mpCurrentWorld->GetSkyBoxVertexBuffer());
        DrawCurrent(eVertexBufferDrawType_LastEnum);
        LogPassEnd();
    }

    // Debug view that draws the reflection texture over the whole accumulation buffer.
    void cRendererDeferred::RenderReflectionContent()
    {
        if (mpReflectionTexture == nullptr)
            return;
        LogPassStart("ReflectionContent");
        SetAccumulationBuffer();
        SetDepthTest(false);
        SetProgram(nullptr);
        SetFlatProjection(cVector2f(1, 1), -100, 100);
        SetTexture(0, mpReflectionTexture);
        SetTextureRange(nullptr, 1, kRenderFunctionsTextureUnits - 1);
        // The reflection is rendered at a fraction of the screen size and coordinates are in
        // pixels, so the far corner is divided too: 1920 x 1080 with a divisor of 2 reads up to
        // (960, 540).
        DrawQuad(cVector3f(0, 0, 0), cVector2f(1, 1), cVector2f(0, 0),
                 mvScreenSizeFloat / static_cast<float>(mlReflectionSizeDiv), true, cColor(1, 1));
        SetNormalFrustumProjection();
        LogPassEnd();
    }
} // namespace vyr
