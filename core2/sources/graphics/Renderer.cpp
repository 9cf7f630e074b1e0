/*
 * Runs the frame around the drawing: Render picks a target, BeginRendering resets state and
 * empties the render list, SetupRenderList and RenderObjects do the work, and EndRendering puts
 * the state back. Settings, world, list and callbacks are kept as current members in between, so
 * the helpers rely on BeginRendering having run. The material helpers remember what was last set
 * up and skip repeated uploads. The fog functions work out how much of an object a fog area hides
 * and add a culling plane where the world's fog turns opaque.
 */
#include "graphics/Renderer.h"

#include <algorithm>
#include <cmath>

#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "graphics/ProgramComboManager.h"
#include "graphics/Renderable.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "scene/FogArea.h"
#include "scene/RenderableContainer.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    //------------------------------------------------------------------
    // Render settings

    cRenderSettings::cRenderSettings(bool abIsReflection)
        : mpRenderList(new cRenderList()), mpVisibleNodeTracker(new cVisibleRCNodeTracker()),
          mbIsReflection(abIsReflection),
          mMaxShadowMapResolution(abIsReflection ? eShadowMapResolution_Medium
                                                 : eShadowMapResolution_High),
          mbSSAOActive(!abIsReflection)
    {
        // The nested settings are built with true and so create none of their own, which ends the
        // recursion after one level.
        if (!abIsReflection)
            mpReflectionSettings = new cRenderSettings(true);
    }

    cRenderSettings::~cRenderSettings()
    {
        // Runs first, while the members it may work on still exist. The nested settings go through
        // this same destructor.
        DeleteOcclusionQueryData();
        delete mpReflectionSettings;
        delete mpVisibleNodeTracker;
        delete mpRenderList;
    }

    // Copies the values that a reflection shares with the main view. Shadow map resolution and
    // SSAO are left out, so they keep what the constructor chose for reflections. On reflection
    // settings themselves this does nothing.
    void cRenderSettings::SetupReflectionSettings()
    {
        if (mpReflectionSettings == nullptr)
            return;
        mpReflectionSettings->mbLog = mbLog;
        mpReflectionSettings->mClearColor = mClearColor;
        mpReflectionSettings->mlObjectsBeforeOcclusionQueries = mlObjectsBeforeOcclusionQueries;
        mpReflectionSettings->mlMinVisibleSamples = mlMinVisibleSamples;
        mpReflectionSettings->mbRenderShadows = mbRenderShadows;
        mpReflectionSettings->mfShadowMapBias = mfShadowMapBias;
        mpReflectionSettings->mfShadowMapSlopeScaleBias = mfShadowMapSlopeScaleBias;
        // The scissor rectangle is not copied either, so reflections run without one.
        mpReflectionSettings->mbUseScissorRect = false;
    }

    void cRenderSettings::ResetVariables()
    {
        // The tracker is reset for the nested settings too, since a reflection tracks visible
        // nodes separately from the main view.
        mpVisibleNodeTracker->Reset();
        if (mpReflectionSettings != nullptr)
            mpReflectionSettings->ResetVariables();
    }

    //------------------------------------------------------------------
    // Renderer

    iRenderer::iRenderer(const tString& asName, cGraphics* apGraphics, cResources* apResources,
                         int alComboSetupRows)
        : mpResources(apResources), msName(asName), mfTimeCount(0)
    {
        // Graphics and resources may both be null: without a device the render functions are not
        // set up, and without either one there is no program combo manager. The callback object is
        // made in any case, with a null device if need be.
        mpGraphics = apGraphics;
        iLowLevelGraphics* pDevice = apGraphics != nullptr ? apGraphics->GetLowLevel() : nullptr;
        mpCallbackFunctions = new cRendererCallbackFunctions(pDevice);
        if (pDevice != nullptr)
            SetupRenderFunctions(pDevice);
        if (apGraphics != nullptr && apResources != nullptr)
            mpProgramComboManager =
                new cProgramComboManager(asName, apGraphics, apResources, alComboSetupRows);
    }

    iRenderer::~iRenderer()
    {
        DestroyShadowMaps();
        DeleteOcclusionQueryPool();
        delete mpDepthOnlyProgram;
        delete mpProgramComboManager;
        // Deletes the pointer that owns the box. mpShapeBox is set to the same buffer in
        // LoadShapes, so deleting it as well would free the buffer twice.
        delete mpLoadedShapeBox;
        delete mpCallbackFunctions;
    }

    // The caller owns the returned buffer. A mesh that cannot be loaded is reported as a fatal
    // error, since the renderer counts on its shapes.
    iVertexBuffer* iRenderer::LoadVertexBufferFromMesh(const tString& asMeshName, tFlag alVtxToCopy)
    {
        iVertexBuffer* pBuffer =
            mpResources->GetMeshManager()->CreateVertexBufferFromMesh(asMeshName, alVtxToCopy);
        if (pBuffer == nullptr)
            FatalError("Could not load vertex buffer from mesh '%s'\n", asMeshName.c_str());
        return pBuffer;
    }

    // Called at the start of each Render, but loads once: a box that is already there ends it at
    // once. It also waits until both graphics and resources exist.
    void iRenderer::LoadShapes()
    {
        if (mpLoadedShapeBox != nullptr || mpGraphics == nullptr || mpResources == nullptr)
            return;
        mpLoadedShapeBox = LoadVertexBufferFromMesh(
            "core_box.dae",
            eVertexElementFlag_Position | eVertexElementFlag_Color0 | eVertexElementFlag_Texture0);
        mpShapeBox = mpLoadedShapeBox;
        LoadDepthOnlyProgram();
    }

    // Gives the texture that post effects read, or null when drawing goes straight to the screen,
    // as a target without a frame buffer has no attachment. Render's redirect to a temporary
    // buffer exists to avoid that case.
    iTexture* iRenderer::GetPostEffectTexture()
    {
        cRenderTarget* pTarget = mpCurrentRenderTarget;
        if (pTarget == nullptr || pTarget->mpFrameBuffer == nullptr)
            return nullptr;
        iFrameBufferAttachment* pAttachment = pTarget->mpFrameBuffer->GetColorAttachment(0);
        return pAttachment != nullptr ? pAttachment->ToTexture() : nullptr;
    }

    void iRenderer::Render(float afFrameTime, cFrustum* apFrustum, cWorld* apWorld,
                           cRenderSettings* apSettings, cRenderTarget* apRenderTarget,
                           bool abSendFrameBufferToPostEffects,
                           tRendererCallbackList* apCallbackList)
    {
        LoadShapes();

        // Post effects need a texture to read: a frame aimed at the screen is drawn into a
        // screen-sized frame buffer instead, over the same area, since the effects read their
        // input in the screen's layout; the composite draws it to the screen. Temporary
        // buffers 0 and 1 of the screen size are the composite's own: the first effect would
        // read the buffer it writes.
        cRenderTarget* pTarget = apRenderTarget;
        if (abSendFrameBufferToPostEffects && mbSetFrameBufferAtBeginRendering &&
            apRenderTarget != nullptr && apRenderTarget->mpFrameBuffer == nullptr &&
            mpGraphics != nullptr)
        {
            // The last argument picks buffer 2, which keeps clear of the composite's 0 and 1.
            iFrameBuffer* pBuffer =
                mpGraphics->GetTempFrameBuffer(mvScreenSize, ePixelFormat_RGBA, 2);
            // If no buffer is available, the frame is drawn to the target that was passed in.
            if (pBuffer != nullptr)
            {
                // A member holds this target, not a local variable, so that it still exists when
                // the effects read it after Render has returned.
                mPostEffectTarget.mpFrameBuffer = pBuffer;
                mPostEffectTarget.mvPos = apRenderTarget->mvPos;
                mPostEffectTarget.mvSize = apRenderTarget->mvSize;
                pTarget = &mPostEffectTarget;
            }
        }

        // Comes before SetupRenderList because it empties the render list; objects added earlier
        // would be lost.
        BeginRendering(afFrameTime, apFrustum, apWorld, apSettings, pTarget,
                       abSendFrameBufferToPostEffects, apCallbackList, true);
        SetupRenderList();
        RenderObjects();
        EndRendering(true);
    }

    // Prepares state for drawing; apSettings and apRenderTarget must not be null. With abFullFrame
    // false, the steps that begin a new frame are skipped: no frame buffer is set, nothing is
    // cleared and the render list keeps its objects.
    void iRenderer::BeginRendering(float afFrameTime, cFrustum* apFrustum, cWorld* apWorld,
                                   cRenderSettings* apSettings, cRenderTarget* apRenderTarget,
                                   bool abSendFrameBufferToPostEffects,
                                   tRendererCallbackList* apCallbackList, bool abFullFrame)
    {
        if (apSettings->mbLog)
        {
            Log("Start Rendering Frustum: %d, World: '%s' TargetBuffer %d\n",
                static_cast<int>(reinterpret_cast<size_t>(apFrustum)),
                apWorld != nullptr ? apWorld->GetName().c_str() : "",
                static_cast<int>(reinterpret_cast<size_t>(apRenderTarget->mpFrameBuffer)));
            Log("-----------------  START -------------------------\n");
        }

        mfCurrentFrameTime = afFrameTime;
        mpCurrentWorld = apWorld;
        mpCurrentSettings = apSettings;
        mpCurrentRenderList = apSettings->mpRenderList;
        mbSendFrameBufferToPostEffects = abSendFrameBufferToPostEffects;
        mpCallbackList = apCallbackList;
        mbOcclusionPlanesActive = true;

        // Comes before the fog plane is added, as that step reads the current frustum.
        InitAndResetRenderFunctions(apFrustum, apRenderTarget, apSettings->mbLog,
                                    apSettings->mbUseScissorRect, apSettings->mvScissorRectPos,
                                    apSettings->mvScissorRectSize);
        // Starts from a fresh copy each time. The fog plane is pushed onto this copy, so it
        // neither piles up from frame to frame nor gets into the settings.
        mvCurrentOcclusionPlanes = apSettings->mvOcclusionPlanes;
        AddFogOcclusionPlane();

        if (mbSetFrameBufferAtBeginRendering && abFullFrame)
            SetFrameBuffer(apRenderTarget->mpFrameBuffer, true, true);

        // Straight to the device, not through the cache: the cache was just reset to these
        // values, and the device may still hold the last frame's state, which would make the
        // depth clear below silently skip.
        mpLowLevelGraphics->SetClearColor(apSettings->mClearColor);
        // 1.0 is the far end of the depth range, so the first surface drawn at a pixel passes the
        // test.
        mpLowLevelGraphics->SetClearDepth(1.0f);
        // Clearing obeys the colour write mask, so a channel still switched off would keep the old
        // picture.
        mpLowLevelGraphics->SetColorWriteActive(true, true, true, true);
        mpLowLevelGraphics->SetCullActive(true);
        mpLowLevelGraphics->SetCullMode(eCullMode_CounterClockwise);
        mpLowLevelGraphics->SetDepthTestActive(true);
        mpLowLevelGraphics->SetDepthWriteActive(true);
        // Equal depth has to pass: an object drawn in the depth pass is drawn again later at the
        // same depth.
        mpLowLevelGraphics->SetDepthTestFunc(eDepthTestFunc_LessOrEqual);
        mpLowLevelGraphics->SetColor(cColor(1, 1, 1, 1));
        for (int i = 0; i < kRenderFunctionsTextureUnits; ++i)
            mpLowLevelGraphics->SetTexture(i, nullptr);

        if (mbClearFrameBufferAtBeginRendering && abFullFrame)
            ClearFrameBuffer(eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Depth, true);
        SetNormalFrustumProjection();
        if (abFullFrame)
            mpCurrentRenderList->Clear();
    }

    // Finishes what BeginRendering started and leaves neutral state behind. abFullFrame should
    // match the value given there, as it again guards the steps that concern a whole frame.
    void iRenderer::EndRendering(bool abFullFrame)
    {
        if (abFullFrame)
            mpCurrentSettings->ClearOcclusionObjects(this);
        // Skipped when post effects follow, because they read the frame from its texture and
        // deliver the picture themselves.
        if (abFullFrame && !mbSendFrameBufferToPostEffects)
            CopyToFrameBuffer();

        SetBlendMode(eMaterialBlendMode_None);
        SetChannelMode(eMaterialChannelMode_RGBA);
        SetAlphaMode(eMaterialAlphaMode_Solid);
        // Cleared together with the cull mode. Device and cached value are both written, so that
        // the cache does not claim a mode the device lacks.
        mbInvertCullMode = false;
        mpLowLevelGraphics->SetCullMode(eCullMode_CounterClockwise);
        mCullMode = eCullMode_CounterClockwise;
        for (int i = 0; i < kRenderFunctionsTextureUnits; ++i)
        {
            // The device is touched just for units that the cache shows as bound. Unbinding also
            // keeps a texture from staying bound while a later pass draws into it.
            if (mvCurrentTexture[i] != nullptr)
                mpLowLevelGraphics->SetTexture(i, nullptr);
            mvCurrentTexture[i] = nullptr;
        }
        SetProgram(nullptr);
        SetVertexBuffer(nullptr);
        // Comes last, since the resets above still go through the render functions.
        ExitAndCleanUpRenderFunctions();

        if (abFullFrame && mpCurrentSettings->mbLog)
        {
            Log("----------\n");
            Log("Frame stats:\n");
            Log("----------\n");
            // The counts are still valid here because the list is emptied at the start of the next
            // full frame, not at the end of this one.
            Log(" Number of Solid Objects: %d\n", mpCurrentRenderList->GetSolidObjectNum());
            Log(" Number of Trans Objects: %d\n", mpCurrentRenderList->GetTransObjectNum());
            Log(" Number of Lights: %d\n", mpCurrentRenderList->GetLightNum());
            Log("-----------------  END -------------------------\n");
        }
    }

    // Passes a stage of the frame on to the listeners, in list order. Nothing happens without a
    // list or settings, or when the settings switch callbacks off; a message without a case is
    // ignored. Listeners get the callback functions object and not the renderer itself.
    void iRenderer::RunCallback(eRendererMessage aMessage)
    {
        if (mpCallbackList == nullptr || mpCurrentSettings == nullptr ||
            !mpCurrentSettings->mbUseCallbacks)
            return;
        for (iRendererCallback* pCallback : *mpCallbackList)
        {
            switch (aMessage)
            {
            case eRendererMessage_PostSolid:
                pCallback->OnPostSolidDraw(mpCallbackFunctions);
                break;
            case eRendererMessage_PostTranslucent:
                pCallback->OnPostTranslucentDraw(mpCallbackFunctions);
                break;
            case eRendererMessage_PostGBuffer:
                pCallback->OnPostPostGBufferDraw(mpCallbackFunctions);
                break;
            default:
                break;
            }
        }
    }

    //------------------------------------------------------------------
    // Materials

    void iRenderer::SetMaterialTextures(eMaterialRenderMode aMode, cMaterial* apMaterial)
    {
        // Goes through all units, not just those the material uses, so that no texture of the
        // previous material stays bound.
        for (int i = 0; i < kRenderFunctionsTextureUnits; ++i)
            SetTexture(i, apMaterial->GetTextureInUnit(aMode, i));
    }

    // Sets the program and uploads just the variables that are out of date. For materials A, A, B
    // sharing type and program, where both have specifics, the first A uploads type and material
    // data, the second nothing and B just its material data. This is where sorting by program and
    // material pays off.
    void iRenderer::SetMaterialProgram(eMaterialRenderMode aMode, cMaterial* apMaterial)
    {
        iGpuProgram* pProgram = apMaterial->GetProgram(0, aMode);
        bool bChanged = SetProgram(pProgram);
        // Without a program there is nothing to upload to, and the remembered type and material
        // stay as they were.
        if (pProgram == nullptr)
            return;

        // Variables belong to a program, so a program change calls for a new upload even if type
        // and material are the same.
        iMaterialType* pType = apMaterial->GetType();
        if (pType != nullptr && pType->HasTypeSpecifics(aMode) &&
            (bChanged || pType != mpCurrentMaterialSetup))
        {
            if (mbLog)
                Log("  Setting up type specific program vars for material type %d/'%s'\n",
                    static_cast<int>(reinterpret_cast<size_t>(pType)), pType->GetName().c_str());
            pType->SetupTypeSpecificData(aMode, pProgram, this);
            mpCurrentMaterialSetup = pType;
        }
        if (pType != nullptr && apMaterial->GetHasMaterialSpecifics(aMode) &&
            (bChanged || apMaterial != mpCurrentMaterialProgramSetup))
        {
            if (mbLog)
                Log("  Setting up material specific program vars for material %d/'%s'\n",
                    static_cast<int>(reinterpret_cast<size_t>(apMaterial)),
                    apMaterial->GetName().c_str());
            pType->SetupMaterialSpecificData(aMode, pProgram, apMaterial, this);
            mpCurrentMaterialProgramSetup = apMaterial;
        }
    }

    // Needs SetMaterialProgram to have run for the same mode, as the data goes to the current
    // program. Object data is set for each draw and not remembered, since it can differ between
    // objects that share a material.
    void iRenderer::DrawCurrentMaterial(eMaterialRenderMode aMode, iRenderable* apObject)
    {
        cMaterial* pMaterial = apObject->GetMaterial();
        if (pMaterial != nullptr && pMaterial->GetType() != nullptr &&
            pMaterial->GetHasObjectSpecifics(aMode))
            pMaterial->GetType()->SetupObjectSpecificData(aMode, mpCurrentProgram, apObject, this);
        DrawCurrent(eVertexBufferDrawType_LastEnum);
    }

    // Draws one object into the depth buffer; without a material it is skipped. With a custom
    // frustum the matrix is asked for anew, otherwise the one stored by cRenderList::AddObject is
    // used, so the object must have been added first.
    void iRenderer::RenderZObject(iRenderable* apObject, cFrustum* apCustomFrustum)
    {
        cMaterial* pMaterial = apObject->GetMaterial();
        if (pMaterial == nullptr)
            return;
        // Coverage below 1 selects the dissolve mode, which discards pixels and so needs the alpha
        // test even without an alpha texture. At 0.5 the result is Z_Dissolve with Trans; at 1
        // with no alpha texture it is Z with Solid.
        eMaterialRenderMode mode = apObject->GetCoverageAmount() >= 1.0f
                                       ? eMaterialRenderMode_Z
                                       : eMaterialRenderMode_Z_Dissolve;
        SetBlendMode(eMaterialBlendMode_None);
        SetAlphaLimit(mfDefaultAlphaLimit);
        bool bAlphaTest = pMaterial->GetTexture(eMaterialTexture_Alpha) != nullptr ||
                          mode == eMaterialRenderMode_Z_Dissolve;
        SetAlphaMode(bAlphaTest ? eMaterialAlphaMode_Trans : eMaterialAlphaMode_Solid);
        SetMaterialTextures(mode, pMaterial);
        SetMaterialProgram(mode, pMaterial);
        SetMatrix(apCustomFrustum != nullptr ? apObject->GetModelMatrix(apCustomFrustum)
                                             : apObject->mpModelMatrix);
        SetVertexBuffer(apObject->GetVertexBuffer());
        DrawCurrentMaterial(mode, apObject);
    }

    //------------------------------------------------------------------
    // Fog areas

    namespace
    {
        // Faces of a unit box centred on the origin, with normals pointing inwards. A point is on
        // a face when normal · point + 0.5 is 0: (-1, 0, 0) gives the face at x = 0.5.
        const cVector3f gvFogBoxPlaneNormals[6] = {cVector3f(-1, 0, 0), cVector3f(1, 0, 0),
                                                   cVector3f(0, -1, 0), cVector3f(0, 1, 0),
                                                   cVector3f(0, 0, -1), cVector3f(0, 0, 1)};
        // Slightly more than half the box, so that a hit lying on a face is not lost to rounding.
        const cVector3f gvFogBoxCompareSize(0.5001f, 0.5001f, 0.5001f);
    } // namespace

    // Finds where a ray enters and leaves the fog box by testing its six faces. The start is
    // already in box space, while the direction comes in world space. On a miss, afT0 and afT1 are
    // left untouched.
    bool iRenderer::CheckFogAreaRayIntersection(const cMatrixf& a_mtxInvBoxModelMatrix,
                                                const cVector3f& avBoxSpaceRayStart,
                                                const cVector3f& avRayDir, float& afT0, float& afT1)
    {
        // Not normalised on purpose, so the results stay in world distance. For a box 10 wide,
        // seen along x from 10 units before its centre, the start is -1 and the direction 0.1; the
        // faces at -0.5 and 0.5 give 5 and 15.
        cVector3f vDir = cMath::MatrixMul3x3(a_mtxInvBoxModelMatrix, avRayDir);
        bool bHit = false;
        for (const cVector3f& vNormal : gvFogBoxPlaneNormals)
        {
            float fNormalDotDir = cMath::Vector3Dot(vNormal, vDir);
            // A ray almost parallel to the face would mean dividing by nearly zero.
            if (std::fabs(fNormalDotDir) < 0.0001f)
                continue;
            float fT = -(cMath::Vector3Dot(vNormal, avBoxSpaceRayStart) + 0.5f) / fNormalDotDir;
            // Faces behind the start do not count. From inside the box just the exit is found, so
            // both results are equal.
            if (fT < 0)
                continue;
            // The plane extends beyond the face, so the point must also lie within the box.
            cVector3f vHit = avBoxSpaceRayStart + vDir * fT;
            if (std::fabs(vHit.x) > gvFogBoxCompareSize.x ||
                std::fabs(vHit.y) > gvFogBoxCompareSize.y ||
                std::fabs(vHit.z) > gvFogBoxCompareSize.z)
                continue;
            if (!bHit)
            {
                afT0 = afT1 = fT;
                bHit = true;
            }
            else
            {
                afT0 = std::min(afT0, fT);
                afT1 = std::max(afT1, fT);
            }
        }
        return bHit && afT1 >= 0;
    }

    // Returns how much of the object shows through a fog area: 1 means no fog and 1 minus the fog
    // colour's alpha means full fog. The distance runs to the centre of the bounding volume, so
    // one value serves the whole object.
    float iRenderer::GetFogAreaVisibilityForObject(cFogAreaRenderData* apFogData,
                                                   iRenderable* apObject)
    {
        cFogArea* pFogArea = apFogData->mpFogArea;
        const cVector3f vCamPos = mpCurrentFrustum->GetOrigin();
        const cVector3f vObjectPos = apObject->GetBoundingVolume()->GetWorldCenter();
        cVector3f vRayDir = vObjectPos - vCamPos;
        const float fDist = vRayDir.Length();
        // The camera sits on the object's centre, so there is no direction to divide out.
        if (fDist <= 0)
            return 1.0f;
        vRayDir = vRayDir / fDist;

        float fT0 = 0, fT1 = 0;
        if (!CheckFogAreaRayIntersection(apFogData->m_mtxInvBoxSpace,
                                         apFogData->mvBoxSpaceFrustumOrigin, vRayDir, fT0, fT1))
            return 1.0f;

        float fLength;
        if (!apFogData->mbInsideNearFrustum)
        {
            // The object lies in front of the fog.
            if (fDist < fT0)
                return 1.0f;
            // Fog is counted from the entry point up to the object. With the backside shown it
            // ends at the far wall: entry 5, exit 15 and an object at 30 give 10 instead of 25.
            fLength = fDist - fT0;
            if (pFogArea->GetShowBacksideWhenOutside())
                fLength = std::min(fLength, fT1 - fT0);
        }
        else
        {
            // From inside, fog starts at the camera, so the exit distance is the cap.
            fLength = fDist;
            if (pFogArea->GetShowBacksideWhenInside())
                fLength = std::min(fLength, fT1);
        }

        const float fStart = pFogArea->GetStart();
        const float fEnd = pFogArea->GetEnd();
        if (fLength <= 0 || fLength < fStart)
            return 1.0f;
        const float fAlpha = pFogArea->GetColor().a;
        // An end at (or before) the start is a hard edge: fully fogged once reached, never a
        // division by zero.
        if (fLength > fEnd || fEnd <= fStart)
            return 1.0f - fAlpha;

        // Runs from 0 at the start to 1 at the end. Length 10 with start 0 and end 20 gives 0.5;
        // with alpha 0.8 and exponent 1 the visibility is 0.5 + 0.5 * 0.2 = 0.6. An exponent of 2
        // first turns 0.5 into 0.25, which thins the fog near its start.
        float fT = (fLength - fStart) / (fEnd - fStart);
        if (pFogArea->GetFalloffExp() != 1)
            fT = std::pow(fT, pFogArea->GetFalloffExp());
        return (1.0f - fT) + fT * (1.0f - fAlpha);
    }

    //------------------------------------------------------------------
    // World fog culling

    void iRenderer::AddFogOcclusionPlane()
    {
        if (!mbFogAsOcclusionPlane || mpCurrentWorld == nullptr || mpCurrentFrustum == nullptr)
            return;
        // Fog that is not fully opaque lets distant objects show through, so they must not be
        // culled.
        if (!mpCurrentWorld->GetFogActive() || !mpCurrentWorld->GetFogCulling() ||
            mpCurrentWorld->GetFogColor().a < 1.0f)
            return;
        // The forward vector points back at the viewer: what lies wholly past the fog end is
        // on the plane's negative side.
        const cVector3f vForward = mpCurrentFrustum->GetForward();
        // With the camera at the origin, forward (0, 0, 1) and fog end 100, the point is (0, 0,
        // -100). An object at z -150 is then at -50 from the plane and one at z -50 at +50.
        const cVector3f vPoint =
            mpCurrentFrustum->GetOrigin() - vForward * mpCurrentWorld->GetFogEnd();
        mvCurrentOcclusionPlanes.push_back(cPlanef(vForward, vPoint));
    }
} // namespace vyr
