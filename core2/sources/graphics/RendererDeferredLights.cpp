// The deferred light pass: one record per visible light, the groups by depth and stencil
// technique, and the drawing of each group into the accumulation buffer.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/OcclusionQuery.h"
#include "graphics/RendererDeferred.h"
#include "graphics/ShaderTextureUnits.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/Light.h"
#include "scene/LightBox.h"
#include "scene/LightSpot.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    // Turns the frame's visible lights into draws that read the G-buffer and add up in the
    // accumulation buffer. SetupLightsAndRenderQueries must run first: it makes a record for each
    // light and starts occlusion queries for some large ones. RenderLights then calls
    // InitLightRendering, which reads those queries, drops hidden lights and spreads the rest over
    // sorted lists, and draws the lists one after another. The records live in
    // mvTempDeferredLights, and the sorted lists borrow pointers to them. The groups share one
    // render state (cull mode, depth test, stencil, blending), so a step that changes it for its
    // own use has to put it back for the next light or group.
    bool SortFunc_Default(const cDeferredLight* apA, const cDeferredLight* apB)
    {
        iLight* pA = apA->mpLight;
        iLight* pB = apB->mpLight;
        if (pA->GetLightType() != pB->GetLightType())
            return pA->GetLightType() < pB->GetLightType();
        // A positive alpha in the diffuse colour switches specular on and so picks another program
        // in SetupProgramAndTextures. Sorting on it keeps lights that share a program next to each
        // other, those without specular first.
        const bool bSpecA = pA->GetDiffuseColor().a > 0;
        const bool bSpecB = pB->GetDiffuseColor().a > 0;
        if (bSpecA != bSpecB)
            return !bSpecA;
        // Point lights end their comparison here, with those away from the near plane first. That
        // flag decides DivideInFrag in RenderBackLight, so it splits programs too. Two point
        // lights equal in all keys so far compare as equal, and std::sort may leave them in either
        // order.
        if (pA->GetLightType() == eLightType_Point)
            return !apA->mbInsideNearPlane && apB->mbInsideNearPlane;
        // Textures are compared by address, which gives no meaningful order but brings lights with
        // the same texture together.
        if (pA->GetGoboTexture() != pB->GetGoboTexture())
            return pA->GetGoboTexture() < pB->GetGoboTexture();
        if (pA->GetFalloffMap() != pB->GetFalloffMap())
            return pA->GetFalloffMap() < pB->GetFalloffMap();
        if (pA->GetLightType() == eLightType_Spot)
        {
            iTexture* pFallA = static_cast<cLightSpot*>(pA)->GetSpotFalloffMap();
            iTexture* pFallB = static_cast<cLightSpot*>(pB)->GetSpotFalloffMap();
            if (pFallA != pFallB)
                return pFallA < pFallB;
        }
        // The address as last key keeps two different lights from comparing as equal here.
        return pA < pB;
    }

    // Boxes are drawn in rising priority. The order shows in the picture, because a box with blend
    // function 0 replaces what earlier boxes wrote, so a box of priority 2 lands on top of one of
    // priority 1. Both records must hold box lights, as the casts are unchecked.
    bool SortFunc_Box(const cDeferredLight* apA, const cDeferredLight* apB)
    {
        const int lPrioA = static_cast<cLightBox*>(apA->mpLight)->GetBoxLightPrio();
        const int lPrioB = static_cast<cLightBox*>(apB->mpLight)->GetBoxLightPrio();
        if (lPrioA != lPrioB)
            return lPrioA < lPrioB;
        return apA->mpLight < apB->mpLight;
    }

    namespace
    {
        typedef bool (*tLightSortFunc)(const cDeferredLight*, const cDeferredLight*);
        // Indexed by eDeferredLightList, so the entries have to follow the order of that enum.
        // SortFunc_Box casts each light to cLightBox and must stand only at the lists that hold
        // boxes.
        const tLightSortFunc vLightSortFunctions[eDeferredLightList_LastEnum] = {
            SortFunc_Default, SortFunc_Default, SortFunc_Default, SortFunc_Box, SortFunc_Box};

        // One stencil bit for each light of a batch. The masks in RenderStencilBatches are 0xFF,
        // so the bits run from 1 for the first light to 128 for the eighth, and a larger batch
        // would shift past them.
        constexpr int kStencilBatchSize = 8;
    } // namespace

    // Deletes the records through the list that owns them and empties the sorted lists in the same
    // step, since their pointers would otherwise dangle.
    void cRendererDeferred::DeleteLightRecords()
    {
        STLDeleteAll(mvTempDeferredLights);
        for (tDeferredLightVec& vList : mvSortedLights)
            vList.clear();
    }

    //------------------------------------------------------------------
    // Records

    void cRendererDeferred::SetupLightsAndRenderQueries()
    {
        // Holds the lights whose draw in an earlier frame passed more samples than the minimum.
        // They count as visible without a new query this frame. The pairs come from
        // RenderStencilLight, and their sample counts have to be filled in before this point.
        std::set<iLight*> setVisible;
        if (mbOcclusionTestLargeLights)
        {
            for (const cLightOcclusionPair& pair : mpCurrentSettings->mvLightOcclusionPairs)
                if (pair.mlSampleCount > mpCurrentSettings->mlMinVisibleSamples)
                    setVisible.insert(pair.mpLight);
            mpCurrentSettings->mvLightOcclusionPairs.clear();
        }
        DeleteLightRecords();
        // The limit is a share of the render target in pixels, so it follows the target's size.
        // With a share of 0.25, a target of 800 by 600 gives 120000.
        mlMinLargeLightArea = static_cast<int>(static_cast<float>(mvRenderTargetSize.x) *
                                               static_cast<float>(mvRenderTargetSize.y) *
                                               mfMinLargeLightNormalizedArea);

        // With no blending and no colour channels, the query shapes drawn below are counted but
        // leave nothing in the picture.
        SetPassState(true, false, eMaterialBlendMode_None, eMaterialChannelMode_None);
        SetTextureRange(nullptr, 0, kRenderFunctionsTextureUnits - 1);
        SetProgram(mpDepthOnlyProgram);

        const cMatrixf& mtxView = mpCurrentFrustum->GetViewMatrix();
        const float fTanHalfFov = std::tan(mpCurrentFrustum->GetFOV() * 0.5f);
        const cVector3f vCamPos = mpCurrentFrustum->GetOrigin();
        for (iLight* pLight : mpCurrentRenderList->mvLights)
        {
            cDeferredLight* pRecord = new cDeferredLight();
            pRecord->mpLight = pLight;
            // The record joins the owning list before any of the early exits below, so
            // DeleteLightRecords reaches it in each case.
            mvTempDeferredLights.push_back(pRecord);
            const eLightType type = pLight->GetLightType();
            // A box gets no clip rectangle, shadow setting or query. InitLightRendering works out
            // its matrix and near plane test later.
            if (type == eLightType_Box)
                continue;

            cLightSpot* pSpot =
                type == eLightType_Spot ? static_cast<cLightSpot*>(pLight) : nullptr;
            const float fRadius = pLight->GetRadius();
            const cVector3f vLightPos = pLight->GetWorldPosition();
            // Tells whether the near plane cuts the light, in which case its front faces can't be
            // relied on for marking. A spot is tested by its frustum, a point light by a sphere a
            // fifth larger than its radius: radius 5 is tested as 6, so a light just short of the
            // plane already counts as touching it.
            pRecord->mbInsideNearPlane =
                pSpot != nullptr
                    ? mpCurrentFrustum->CheckFrustumNearPlaneIntersection(pSpot->GetFrustum())
                    : mpCurrentFrustum->CheckSphereNearPlaneIntersection(vLightPos, fRadius * 1.2f);

            cVector3f vScale(fRadius * kDeferredLightShapeScale);
            if (pSpot != nullptr)
            {
                // Size of the spot's cross section at its full range. With radius 10, a half angle
                // tangent of 0.5 and aspect 2, the height is 10, the width 20 and the depth 10.
                const float fHeight = 2 * fRadius * pSpot->GetTanHalfFOV();
                vScale = cVector3f(fHeight * pSpot->GetAspect(), fHeight, fRadius);
            }
            // Two matrices are kept. This one has no shape scale and gives the light's position
            // and direction in view space to the programs and the grouping tests. The next one
            // applies the scale first and is used for drawing the mesh.
            pRecord->m_mtxViewSpaceTransform = cMath::MatrixMul(mtxView, pLight->GetWorldMatrix());
            pRecord->m_mtxViewSpaceRender =
                cMath::MatrixMul(pRecord->m_mtxViewSpaceTransform, cMath::MatrixScale(vScale));

            // Both shapes by the render target's size, so half-size views cull lights right.
            if (pSpot != nullptr)
                cMath::GetClipRectFromBV(pRecord->mClipRect, *pLight->GetBoundingVolume(),
                                         mpCurrentFrustum, mvRenderTargetSize, fTanHalfFov);
            else
                pRecord->mClipRect = cMath::GetClipRectFromSphere(
                    pRecord->m_mtxViewSpaceTransform.GetTranslation(), fRadius, mpCurrentFrustum,
                    mvRenderTargetSize, true, fTanHalfFov);
            // Area in pixels of the light's rectangle on the target, in the same unit as
            // mlMinLargeLightArea. It decides whether a query is worth making and whether a point
            // light gets the stencil technique.
            pRecord->mlArea = pRecord->mClipRect.w * pRecord->mClipRect.h;

            // Spots are the one type given shadows here. For other lights the flag is left as the
            // record was created, and the later shadow steps test it.
            if (pSpot != nullptr && pLight->GetCastShadows() && mpCurrentSettings->mbRenderShadows)
            {
                pRecord->mbCastShadows = true;
                pRecord->mShadowResolution = GetShadowMapResolution(
                    pLight->GetShadowMapResolution(), mpCurrentSettings->mMaxShadowMapResolution);
                // A spot cut by the near plane skips the distance steps and keeps its full
                // resolution.
                if (!pRecord->mbInsideNearPlane)
                {
                    cFrustum* pSpotFrustum = pSpot->GetFrustum();
                    // CheckLineIntersection's result is not read, so the point starts as the
                    // spot's origin and the distance below has a defined value in either case.
                    cVector3f vPoint = pSpotFrustum->GetOrigin();
                    pSpotFrustum->CheckLineIntersection(
                        vCamPos, pLight->GetBoundingVolume()->GetWorldCenter(), vPoint);
                    // The distance runs from the camera to where its line to the centre of the
                    // light's volume meets the spot's frustum, so a long spot is judged by its
                    // near side and not by its centre.
                    const float fDist = (vPoint - vCamPos).Length();
                    eShadowMapResolution& res = pRecord->mShadowResolution;
                    // The limits are tested from the farthest inwards, so None has to be the
                    // largest and Medium the smallest. Past None the shadow is dropped, past Low
                    // it is Low at best, and past Medium it goes down one step. A High map
                    // therefore becomes Medium and then Low as the camera moves away.
                    if (fDist > mfShadowDistanceNone)
                        pRecord->mbCastShadows = false;
                    else if (fDist > mfShadowDistanceLow)
                    {
                        // This test has to come before the assignment below. A light that was Low
                        // already has no step left and loses its shadow; after the assignment each
                        // light here would look like one.
                        if (res == eShadowMapResolution_Low)
                            pRecord->mbCastShadows = false;
                        res = eShadowMapResolution_Low;
                    }
                    else if (fDist > mfShadowDistanceMedium)
                        res = res == eShadowMapResolution_High ? eShadowMapResolution_Medium
                                                               : eShadowMapResolution_Low;
                }
            }

            // A query is made for a light that is large, clear of the near plane and not known to
            // be visible from the earlier draw. Near plane lights are left out because clipping
            // could remove the counted faces, and small ones because drawing them costs little.
            if (mbOcclusionTestLargeLights && mpCurrentSettings->mbUseOcclusionCulling &&
                !pRecord->mbInsideNearPlane && pRecord->mlArea >= mlMinLargeLightArea &&
                setVisible.count(pLight) == 0)
            {
                // The record holds the query until InitLightRendering reads and releases it.
                pRecord->mpQuery = GetOcclusionQuery();
                SetModelViewMatrix(pRecord->m_mtxViewSpaceRender);
                SetVertexBuffer(GetLightShape(pLight, eDeferredShapeQuality_Medium));
                pRecord->mpQuery->Begin();
                DrawCurrent(eVertexBufferDrawType_LastEnum);
                pRecord->mpQuery->End();
            }
        }
        // Sends the queued query draws on to the GPU now, so that it can work on them before
        // InitLightRendering asks for the results.
        if (mbOcclusionTestLargeLights)
            mpLowLevelGraphics->FlushRendering();
    }

    // Gets the frame's shared values ready, then puts each record into at most one list and sorts
    // the lists. It needs the records and mlMinLargeLightArea from SetupLightsAndRenderQueries.
    void cRendererDeferred::InitLightRendering()
    {
        const cMatrixf& mtxView = mpCurrentFrustum->GetViewMatrix();
        // SetupLightProgramVariables uses this inverse to go from view space back to the world for
        // gobos and spot projections, so it has to be set before any light is drawn.
        m_mtxInvView = cMath::MatrixInverse(mtxView);
        // The quad's corners are rebuilt when the field of view or the far plane differs from the
        // last frustum used, and kept otherwise.
        if (mpCurrentFrustum->GetFOV() != mfLastFrustumFOV ||
            mpCurrentFrustum->GetFarPlane() != mfLastFrustumFarPlane)
        {
            UpdateqQuadVertexPostion(mpFarPlaneQuad, cVector3f(mfFarLeft, mfFarTop, -mfFarPlane),
                                     cVector2f(mfFarRight * 2, mfFarBottom * 2), true);
            mfLastFrustumFOV = mpCurrentFrustum->GetFOV();
            mfLastFrustumFarPlane = mpCurrentFrustum->GetFarPlane();
        }

        // RenderLights clears the stencil itself before the first group, so no clear is pending
        // yet.
        mbStencilNeedClearing = false;
        for (tDeferredLightVec& vList : mvSortedLights)
            vList.clear();
        mpCurrentSettings->mlRenderedLightCount = 0;

        for (cDeferredLight* pRecord : mvTempDeferredLights)
        {
            iLight* pLight = pRecord->mpLight;
            if (pLight->GetLightType() == eLightType_Box)
            {
                cLightBox* pBox = static_cast<cLightBox*>(pLight);
                // Scales by the box size, moves to the light's position, then goes to view space.
                // No rotation of the light enters, so the box stays aligned with the world axes.
                pRecord->m_mtxViewSpaceRender = cMath::MatrixMul(
                    mtxView, cMath::MatrixMul(cMath::MatrixTranslate(pLight->GetWorldPosition()),
                                              cMath::MatrixScale(pBox->GetSize())));
                ++mpCurrentSettings->mlRenderedLightCount;
                // When the near plane cuts the box, its front faces may be clipped away and could
                // not mark the stencil, so the box is drawn by its back faces alone.
                mvSortedLights[mpCurrentFrustum->CheckBVNearPlaneIntersection(
                                   pLight->GetBoundingVolume())
                                   ? eDeferredLightList_Box_RenderBack
                                   : eDeferredLightList_Box_StencilFront_RenderBack]
                    .push_back(pRecord);
                continue;
            }

            if (pRecord->mpQuery != nullptr)
            {
                // A light counts as visible unless a fetched result says otherwise. If the fetch
                // fails, the light is drawn, which costs time but can't make it flicker out.
                bool bVisible = true;
                if (pRecord->mpQuery->FetchResults())
                {
                    const int lSamples = pRecord->mpQuery->GetSampleCount();
                    // The count has to exceed the minimum: with a minimum of 10, a light with 10
                    // samples is hidden and one with 11 is drawn. SetupLightsAndRenderQueries
                    // applies the same rule to the pairs.
                    bVisible = lSamples > mpCurrentSettings->mlMinVisibleSamples;
                    if (mbLog)
                        Log(" Fetching query for light '%s'/%d. Have %d samples. Visible: %d\n",
                            pLight->GetName().c_str(),
                            static_cast<int>(reinterpret_cast<size_t>(pLight)), lSamples,
                            bVisible ? 1 : 0);
                }
                // Released before the visibility test, so a hidden light gives its query back as
                // well. The cleared pointer keeps a second run over the same records from reading
                // it again.
                ReleaseOcclusionQuery(pRecord->mpQuery);
                pRecord->mpQuery = nullptr;
                if (!bVisible)
                    continue;
            }
            ++mpCurrentSettings->mlRenderedLightCount;

            // Picks the technique. Lights cut by the near plane use back faces alone. Of the
            // others, spots take the stencil path, and point lights do so from the large light
            // limit on: with a limit of 120000, an area of 119999 goes to RenderBack and 120000 to
            // the stencil list. For a small light the extra marking draw would save few pixels.
            if (pRecord->mbInsideNearPlane)
                mvSortedLights[eDeferredLightList_RenderBack].push_back(pRecord);
            else if (pLight->GetLightType() == eLightType_Point)
                mvSortedLights[pRecord->mlArea < mlMinLargeLightArea
                                   ? eDeferredLightList_RenderBack
                                   : eDeferredLightList_StencilFront_RenderBack]
                    .push_back(pRecord);
            else if (pLight->GetLightType() == eLightType_Spot)
                mvSortedLights[eDeferredLightList_StencilFront_RenderBack].push_back(pRecord);
        }

        for (int i = 0; i < eDeferredLightList_LastEnum; ++i)
            std::sort(mvSortedLights[i].begin(), mvSortedLights[i].end(), vLightSortFunctions[i]);
    }

    //------------------------------------------------------------------
    // The pass

    void cRendererDeferred::SetGBufferTexturesOnUnits()
    {
        static_assert(eDeferredLightUnit_Color == 0 && eDeferredLightUnit_Normal == 1 &&
                          eDeferredLightUnit_Depth == 2 && eDeferredLightUnit_Extra == 3 &&
                          eDeferredLightBoxUnit_Color == 0 && eDeferredLightGroupUnit_Color == 0 &&
                          eDeferredLightGroupUnit_Extra == 3,
                      "the light programs read G-buffer texture i on unit i");
        // Units beyond the G-buffer's textures are set to null, so nothing bound by an earlier
        // step stays there. RenderLightShadowMap calls this again for the same reason.
        for (int i = 0; i < kRenderFunctionsTextureUnits; ++i)
            SetTexture(i, i < mlGBufferTextureNum ? GetBufferTexture(i) : nullptr);
    }

    void cRendererDeferred::RenderLights()
    {
        LogPassStart("Lights");
        // Sorting and ambient occlusion come before the pass state is set, because RenderSSAO
        // draws with state of its own and its result is read by the box lights.
        InitLightRendering();
        RenderSSAO();

        SetPassState(true, false, eMaterialBlendMode_Add, eMaterialChannelMode_RGBA);
        SetGBufferTexturesOnUnits();
        SetAccumulationBuffer();
        // The lights add to what is in the buffer, so it has to start from the clear colour, and
        // the stencil bits of the first batch have to start unset.
        ClearFrameBuffer(eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Stencil, true);

        // Together with the depth test below this draws the back faces of a light's shape, and
        // those where they lie behind the scene. Back faces stay on screen when the camera stands
        // inside the shape, which is why they and not the front faces are shaded.
        SetCullMode(eCullMode_Clockwise);
        SetDepthTestFunc(eDepthTestFunc_GreaterOrEqual);

        // Boxes go first because one with blend function 0 overwrites the buffer. After the point
        // and spot lights it would wipe out what they had added.
        RenderLights_Box_StencilFront_RenderBack();
        RenderLights_Box_RenderBack();
        RenderLights_StencilBack_ScreenQuad();
        RenderLights_StencilFront_RenderBack();
        RenderLights_RenderBack();

        // Returns stencil, depth test and culling to the state used outside the light pass.
        SetStencilActive(false);
        SetDepthTestFunc(eDepthTestFunc_LessOrEqual);
        SetCullMode(eCullMode_CounterClockwise);
        LogPassEnd();
    }

    // Draws or fetches the light's shadow map in the middle of the light pass. It changes culling,
    // textures and, when the map is redrawn, the frame buffer, so callers run it before they set
    // anything for the light itself.
    void cRendererDeferred::RenderShadowMapWhenNeeded(cDeferredLight* apLight, bool abStencilGroup)
    {
        if (!apLight->mbCastShadows || !SetupShadowMapRendering(apLight->mpLight))
            return;
        // The group's stencil test would otherwise also apply to the casters drawn into the shadow
        // map.
        if (abStencilGroup)
            SetStencilActive(false);
        SetCullMode(eCullMode_CounterClockwise);
        RenderLightShadowMap(apLight);
        SetCullMode(eCullMode_Clockwise);
        // Switched on under the same condition as in BeginLightGroup. With mbDepthCullLights off,
        // the group runs without a stencil test and has to stay that way.
        if (abStencilGroup && mbDepthCullLights)
            SetStencilActive(true);
    }

    void cRendererDeferred::RenderLightShadowMap(cDeferredLight* apLight)
    {
        SetDepthTestFunc(eDepthTestFunc_LessOrEqual);
        cShadowMapData* pData = GetShadowMapData(apLight->mShadowResolution, apLight->mpLight);
        if (pData == nullptr)
            return;
        // The record gets the texture even if the map is still current and not redrawn.
        // SetupProgramAndTextures turns shadows on for the light when it finds this pointer set.
        apLight->mpShadowTexture = pData->mpTexture;
        // A map that is up to date is reused as it is. A redraw goes to the map's own frame
        // buffer, so the accumulation buffer has to be bound again afterwards.
        if (ShadowMapNeedsUpdate(apLight->mpLight, pData))
        {
            RenderShadowMap(apLight->mpLight, pData->mpFrameBuffer);
            SetAccumulationBuffer();
        }
        // Drawing casters may have changed any of these states, so each one is set back to what
        // the light pass started with.
        SetGBufferTexturesOnUnits();
        SetDepthTestFunc(eDepthTestFunc_GreaterOrEqual);
        SetDepthWrite(false);
        SetChannelMode(eMaterialChannelMode_RGBA);
        SetBlendMode(eMaterialBlendMode_Add);
        SetAlphaMode(eMaterialAlphaMode_Solid);
    }

    //------------------------------------------------------------------
    // Groups

    bool cRendererDeferred::BeginLightGroup(eDeferredLightList aGroup, const char* asName)
    {
        // An empty group reports false and leaves the state untouched; the caller then returns
        // without a matching EndLightGroup.
        if (mvSortedLights[aGroup].empty())
            return false;
        if (mbLog)
            Log("---\nRendering Lights %s Begin\n", asName);
        const bool bStencil = aGroup == eDeferredLightList_StencilFront_RenderBack ||
                              aGroup == eDeferredLightList_Box_StencilFront_RenderBack;
        if (bStencil)
        {
            // The clear is put off until a stencil group really needs it. With a single stencil
            // group in the frame, the clear in RenderLights is enough and this one is skipped.
            if (mbStencilNeedClearing)
                ClearFrameBuffer(eClearFrameBufferFlag_Stencil, true);
            mbStencilNeedClearing = false;
            // With mbDepthCullLights off, neither the stencil nor the depth test is active, and
            // each light shades all the pixels its back faces cover.
            SetStencilActive(mbDepthCullLights);
        }
        else
        {
            SetStencilActive(false);
            SetChannelMode(eMaterialChannelMode_RGBA);
        }
        SetDepthTest(mbDepthCullLights);
        return true;
    }

    void cRendererDeferred::EndLightGroup(const char* asName)
    {
        if (mbLog)
            Log("Rendering Lights %s End\n---\n", asName);
    }

    void cRendererDeferred::LogLight(const char* asWhat, iLight* apLight)
    {
        if (mbLog)
            Log(" %s light: '%s' / %d\n", asWhat, apLight->GetName().c_str(),
                static_cast<int>(reinterpret_cast<size_t>(apLight)));
    }

    // Draws a list in batches of eight lights, first marking the whole batch and then shading it,
    // so programs and state change twice a batch rather than twice a light. A list of 20 lights
    // gives batches of 8, 8 and 4.
    void cRendererDeferred::RenderStencilBatches(eDeferredLightList aGroup)
    {
        tDeferredLightVec& vLights = mvSortedLights[aGroup];
        const bool bBox = aGroup == eDeferredLightList_Box_StencilFront_RenderBack;
        // Boxes share one mesh, so it is bound once here. RenderBoxLight counts on it still being
        // bound.
        if (bBox)
            SetVertexBuffer(mpShapeBox);
        for (size_t lStart = 0; lStart < vLights.size(); lStart += kStencilBatchSize)
        {
            const size_t lEnd = std::min(vLights.size(), lStart + kStencilBatchSize);
            // Marking: each light's bit where its front faces lie in front of the scene.
            SetChannelMode(eMaterialChannelMode_None);
            SetCullMode(eCullMode_CounterClockwise);
            // The depth test still passes surfaces at or behind the scene, so a front face in
            // front of the scene fails it. That is why the replace stands in the depth fail place
            // and the other two keep the old value.
            SetStencil(eStencilFunc_Always, 0xFF, 0xFF, eStencilOp_Keep, eStencilOp_Replace,
                       eStencilOp_Keep);
            SetProgram(mpLightStencilProgram);
            for (size_t i = lStart; i < lEnd; ++i)
            {
                cDeferredLight* pRecord = vLights[i];
                LogLight("Stencil", pRecord->mpLight);
                // The reference value is 0xFF, but the mask lets a single bit through: the fourth
                // light of a batch writes 8. Lights that overlap on screen therefore keep separate
                // marks.
                SetStencilWriteMask(1u << (i - lStart));
                if (!bBox)
                {
                    SetTexture(eDeferredLightUnit_Gobo, nullptr);
                    SetVertexBuffer(GetLightShape(pRecord->mpLight, eDeferredShapeQuality_Medium));
                }
                SetModelViewMatrix(pRecord->m_mtxViewSpaceRender);
                SetProgram(mpLightStencilProgram);
                DrawCurrent(eVertexBufferDrawType_LastEnum);
            }

            // Drawing: back faces behind the scene, where the bit is set.
            SetChannelMode(eMaterialChannelMode_RGBA);
            SetCullMode(eCullMode_Clockwise);
            // Opens all eight bits again; the mask would otherwise stay on the bit of the last
            // marked light and limit later stencil writes to it.
            SetStencilWriteMask(0xFF);
            for (size_t i = lStart; i < lEnd; ++i)
            {
                const unsigned int lBit = 1u << (i - lStart);
                if (bBox)
                {
                    // Reference and stored value are both masked with the light's bit before they
                    // are compared, so the other lights' bits don't matter. A stored value of 10
                    // (bits 2 and 8) passes for the second and fourth light and fails for the
                    // first.
                    SetStencil(eStencilFunc_Equal, 0xFF, lBit, eStencilOp_Keep, eStencilOp_Keep,
                               eStencilOp_Keep);
                    RenderBoxLight(vLights[i]);
                }
                else
                {
                    RenderStencilLight(vLights[i], lBit);
                }
            }
            // The next batch uses the same bits again, so the old marks have to go. The last batch
            // skips this and leaves the clear to the flag below, for a later stencil group if
            // there is one.
            if (lEnd < vLights.size())
                ClearFrameBuffer(eClearFrameBufferFlag_Stencil, true);
        }
        mbStencilNeedClearing = true;
    }

    // Shades one marked light. The stencil still holds the marks of the whole batch, and alBit
    // selects this light's own.
    void cRendererDeferred::RenderStencilLight(cDeferredLight* apRecord, unsigned int alBit)
    {
        // Comes first because a redraw of the shadow map changes the program, matrix and mesh,
        // which are set for the light below.
        RenderShadowMapWhenNeeded(apRecord, true);
        LogLight("Rendering", apRecord->mpLight);
        SetStencil(eStencilFunc_Equal, 0xFF, alBit, eStencilOp_Keep, eStencilOp_Keep,
                   eStencilOp_Keep);
        SetModelViewMatrix(apRecord->m_mtxViewSpaceRender);
        SetVertexBuffer(GetLightShape(apRecord->mpLight, eDeferredShapeQuality_High));
        iGpuProgram* pProgram =
            SetupProgramAndTextures(apRecord, eDeferredLightFeature_UseDeferredLightShapes |
                                                  eDeferredLightFeature_DivideInFrag);
        SetupLightProgramVariables(pProgram, apRecord);

        // Its query tells the next frame whether the light is still in view.
        iOcclusionQuery* pQuery = nullptr;
        if (mbOcclusionTestLargeLights)
        {
            // This query surrounds the shading draw itself, so it counts the pixels that pass both
            // the depth and the stencil test, which are the ones the light's shape really reaches.
            pQuery = GetOcclusionQuery();
            pQuery->Begin();
        }
        DrawCurrent(eVertexBufferDrawType_LastEnum);
        if (pQuery != nullptr)
        {
            pQuery->End();
            // The list takes over light and query for later reading. SetupLightsAndRenderQueries
            // goes by the pair's sample count, not by the query, and empties the list when it is
            // done.
            cLightOcclusionPair pair;
            pair.mpLight = apRecord->mpLight;
            pair.mpQuery = pQuery;
            mpCurrentSettings->mvLightOcclusionPairs.push_back(pair);
        }
    }

    void cRendererDeferred::RenderLights_StencilFront_RenderBack()
    {
        if (!BeginLightGroup(eDeferredLightList_StencilFront_RenderBack, "StencilFront_RenderBack"))
            return;
        RenderStencilBatches(eDeferredLightList_StencilFront_RenderBack);
        EndLightGroup("StencilFront_RenderBack");
    }

    void cRendererDeferred::RenderLights_RenderBack()
    {
        if (!BeginLightGroup(eDeferredLightList_RenderBack, "RenderBack"))
            return;
        tDeferredLightVec& vLights = mvSortedLights[eDeferredLightList_RenderBack];
        // A light inside another light's shape adds its share in that light's pass: the
        // G-buffer is read once for both. Lights around the camera each cover the screen;
        // they share one pass over a ball around them all. The largest lights gather first; a
        // light in no group has its own pass.
        mvLightDrawn.assign(vLights.size(), false);
        // Grouping needs at least two lights and a positive inner radius, as the gathering scales
        // and divides by it. Without these the flags stay false and each light is drawn by
        // RenderBackLight.
        if (mbGroupContainedLights && mfMediumSphereInnerRadius > 0 && vLights.size() >= 2)
        {
            mvLightsByRadius.clear();
            for (size_t i = 0; i < vLights.size(); ++i)
                if (CanDrawInLightGroup(vLights[i]))
                    mvLightsByRadius.push_back(i);
            // The stable sort keeps lights of equal radius in the order the list already had.
            std::stable_sort(
                mvLightsByRadius.begin(), mvLightsByRadius.end(),
                [&](size_t a, size_t b)
                { return vLights[a]->mpLight->GetRadius() > vLights[b]->mpLight->GetRadius(); });
            for (size_t lOuter : mvLightsByRadius)
            {
                if (mvLightDrawn[lOuter])
                    continue;
                cDeferredLight* vGroup[kDeferredLightGroupMax] = {};
                size_t vIdx[kDeferredLightGroupMax] = {};
                bool bCover = false;
                const int lCount = GatherLightGroup(vLights, mvLightsByRadius, mvLightDrawn, lOuter,
                                                    vGroup, vIdx, bCover);
                // A light alone gains nothing from a group, and without a group program nothing
                // was drawn. In both cases the flags stay unset, so the lights can still join a
                // later group or get their own pass below.
                if (lCount < 2 || !RenderLightGroup(vGroup, lCount, bCover))
                    continue;
                for (int i = 0; i < lCount; ++i)
                    mvLightDrawn[vIdx[i]] = true;
            }
        }
        for (size_t i = 0; i < vLights.size(); ++i)
            if (!mvLightDrawn[i])
                RenderBackLight(vLights[i]);
        EndLightGroup("RenderBack");
    }

    void cRendererDeferred::RenderBackLight(cDeferredLight* apRecord)
    {
        RenderShadowMapWhenNeeded(apRecord, false);
        LogLight("Rendering", apRecord->mpLight);
        SetModelViewMatrix(apRecord->m_mtxViewSpaceRender);
        SetVertexBuffer(GetLightShape(apRecord->mpLight, eDeferredShapeQuality_Medium));
        // A light cut by the near plane has its division moved to the fragment stage. Spots get
        // the same flag in SetupProgramAndTextures in any case.
        const unsigned int lFeatures =
            apRecord->mbInsideNearPlane
                ? eDeferredLightFeature_UseDeferredLightShapes | eDeferredLightFeature_DivideInFrag
                : eDeferredLightFeature_UseDeferredLightShapes;
        iGpuProgram* pProgram = SetupProgramAndTextures(apRecord, lFeatures);
        SetupLightProgramVariables(pProgram, apRecord);
        DrawCurrent(eVertexBufferDrawType_LastEnum);
    }

    // The group program gets a position, colour, radius and falloff for each light and nothing
    // else, so a light with a gobo, a shadow or a direction can't be part of one.
    bool cRendererDeferred::CanDrawInLightGroup(const cDeferredLight* apRecord) const
    {
        const iLight* pLight = apRecord->mpLight;
        if (pLight->GetLightType() != eLightType_Point || pLight->GetGoboTexture() != nullptr ||
            apRecord->mbCastShadows || pLight->GetFalloffMap() == nullptr)
            return false;
        // A shape cut by the far plane loses the pixels behind it in its own pass.
        const float fDepth = -apRecord->m_mtxViewSpaceTransform.GetTranslation().z;
        return fDepth + pLight->GetRadius() * kDeferredLightShapeScale < mfFarPlane;
    }

    bool cRendererDeferred::LightShapeContains(const cDeferredLight* apOuter,
                                               const cDeferredLight* apInner) const
    {
        // The outer light's pass shades every point inside its shape; the inner light adds
        // nothing from its radius on. Both passes are the same program but for the count.
        const iLight* pOuter = apOuter->mpLight;
        const iLight* pInner = apInner->mpLight;
        // Specular is one switch for the whole group program, so both lights have to agree on it.
        if ((pOuter->GetDiffuseColor().a > 0) != (pInner->GetDiffuseColor().a > 0))
            return false;
        const float fDist = (apOuter->m_mtxViewSpaceTransform.GetTranslation() -
                             apInner->m_mtxViewSpaceTransform.GetTranslation())
                                .Length();
        // The mesh has flat faces that cut inside the sphere it stands for, so the test uses the
        // part of the outer radius that the mesh surely covers, less a little for rounding. With
        // an inner radius factor of 1, an outer light of 10 allows 9.99: a light of radius 3 fits
        // at distance 6 (9) but not at 7 (10).
        return fDist + pInner->GetRadius() <
               pOuter->GetRadius() * mfMediumSphereInnerRadius * 0.999f;
    }

    int cRendererDeferred::GatherLightGroup(const tDeferredLightVec& avLights,
                                            const std::vector<size_t>& avByRadius,
                                            const std::vector<bool>& avDrawn, size_t alOuter,
                                            cDeferredLight** avGroup, size_t* avIdx,
                                            bool& abCover) const
    {
        cDeferredLight* pOuter = avLights[alOuter];
        const bool bSpecular = pOuter->mpLight->GetDiffuseColor().a > 0;
        // The leading light takes slot 0, where RenderLightGroup expects it for the specular
        // switch and the shape to draw. avGroup and avIdx run in parallel, and both need room for
        // kDeferredLightGroupMax entries.
        avGroup[0] = pOuter;
        avIdx[0] = alOuter;
        int lCount = 1;
        // The camera is the view's origin.
        const auto HoldsCamera = [](const cDeferredLight* apRecord)
        {
            return apRecord->m_mtxViewSpaceTransform.GetTranslation().Length() <
                   apRecord->mpLight->GetRadius();
        };
        // Chooses between the two kinds of group. The flag can be true while the count returned is
        // 1, so the caller has to look at the count first.
        abCover = HoldsCamera(pOuter);
        if (!abCover)
        {
            // The candidates come by falling radius, so when there are more than fit, the largest
            // contained lights, which save the most pixels, get the places.
            for (size_t lInner : avByRadius)
            {
                if (lCount == kDeferredLightGroupMax)
                    break;
                if (lInner == alOuter || avDrawn[lInner] ||
                    !LightShapeContains(pOuter, avLights[lInner]))
                    continue;
                avIdx[lCount] = lInner;
                avGroup[lCount++] = avLights[lInner];
            }
            return lCount;
        }

        // The ball grows to hold each light around the camera, then takes in the lights
        // already inside it.
        cVector3f vCentre = pOuter->m_mtxViewSpaceTransform.GetTranslation();
        float fRadius = pOuter->mpLight->GetRadius();
        // The first round may enlarge the ball; the second takes lights that fit into its final
        // size. It is needed because a light skipped early in the first round may lie inside once
        // a later one has made the ball grow.
        for (int lPass = 0; lPass < 2; ++lPass)
        {
            for (size_t lInner : avByRadius)
            {
                if (lCount == kDeferredLightGroupMax)
                    break;
                const cDeferredLight* pInner = avLights[lInner];
                // The leading light and those from the first round are already in avIdx and must
                // not be added twice, or their light would count double.
                if (avDrawn[lInner] || std::find(avIdx, avIdx + lCount, lInner) != avIdx + lCount ||
                    (pInner->mpLight->GetDiffuseColor().a > 0) != bSpecular)
                    continue;
                const cVector3f vPos = pInner->m_mtxViewSpaceTransform.GetTranslation();
                const float fInner = pInner->mpLight->GetRadius();
                const float fDist = (vPos - vCentre).Length();
                if (fDist + fInner > fRadius)
                {
                    // The ball grows for lights that hold the camera, and only in the first round.
                    // Growing for others would stretch it over space that the group's lights don't
                    // reach.
                    if (lPass == 1 || !HoldsCamera(pInner))
                        continue;
                    // The smallest ball around both.
                    const float fNew = (fDist + fRadius + fInner) * 0.5f;
                    vCentre = vCentre + (vPos - vCentre) * ((fNew - fRadius) / fDist);
                    fRadius = fNew;
                }
                avIdx[lCount] = lInner;
                avGroup[lCount++] = avLights[lInner];
            }
        }
        if (lCount < 2)
            return lCount;

        // Like each light's shape, the ball ends before the far plane: the far pixels (an open
        // sky) lie outside every light.
        if (-vCentre.z + fRadius * kDeferredLightShapeScale / mfMediumSphereInnerRadius >=
            mfFarPlane)
            return 1;
        return lCount;
    }

    // Draws two or more gathered lights in one pass. It returns false when no program is
    // available, before it has changed any state, so the caller can still draw the lights one at a
    // time.
    bool cRendererDeferred::RenderLightGroup(cDeferredLight* const* apLights, int alCount,
                                             bool abOverScreen)
    {
        const bool bSpecular = apLights[0]->mpLight->GetDiffuseColor().a > 0;
        int lMask = bSpecular ? eDeferredLightGroupFeature_UseSpecular : 0;
        if (abOverScreen)
            lMask |= eDeferredLightGroupFeature_CoverShape;
        // Two lights are the base case, and the switches build up: a group of four sets both the
        // third and the fourth light switch.
        if (alCount >= 3)
            lMask |= eDeferredLightGroupFeature_UseThirdLight;
        if (alCount >= 4)
            lMask |= eDeferredLightGroupFeature_UseFourthLight;
        // A falloff map that is a plain ramp is cheaper worked out than read; the program
        // does one or the other for all the lights.
        cVector2f vRamp[kDeferredLightGroupMax];
        // The loop ends at the first map that is no linear ramp. The values in vRamp are then
        // incomplete, which is why they are passed on only while bRamp holds.
        bool bRamp = true;
        for (int i = 0; i < alCount && bRamp; ++i)
        {
            const iTexture* pFalloff = apLights[i]->mpLight->GetFalloffMap();
            bRamp = pFalloff != nullptr && pFalloff->GetLinearRamp(vRamp[i].x, vRamp[i].y);
        }
        if (bRamp)
            lMask |= eDeferredLightGroupFeature_RampFalloff;
        // The first argument selects the set of group programs; SetupProgramAndTextures asks for
        // set 0, the programs for single lights.
        iGpuProgram* pProgram = mpProgramComboManager->GenerateProgram(1, lMask);
        if (pProgram == nullptr)
            return false;

        if (mbLog)
            Log(" Rendering a group of %d lights %s '%s'\n", alCount,
                abOverScreen ? "over the screen, led by" : "in the pass of",
                apLights[0]->mpLight->GetName().c_str());
        SetProgram(pProgram);
        pProgram->SetFloat(eDeferredVar_afNegFarPlane, -mfFarPlane);
        for (int i = 0; i < alCount; ++i)
        {
            const cDeferredLight* pRecord = apLights[i];
            iLight* pLight = pRecord->mpLight;
            LogLight("Rendering", pLight);
            // Unit and variable numbers are formed by adding the light's index, so the enum values
            // for each kind have to follow one another without gaps.
            SetTexture(eDeferredLightGroupUnit_Attenuation0 + i, pLight->GetFalloffMap());
            const cVector3f vPos = pRecord->m_mtxViewSpaceTransform.GetTranslation();
            pProgram->SetVec3f(eDeferredVar_avGroupLightPos0 + i, vPos.x, vPos.y, vPos.z);
            const cColor& col = pLight->GetDiffuseColor();
            pProgram->SetVec4f(eDeferredVar_avGroupLightColor0 + i, col.r, col.g, col.b, col.a);
            pProgram->SetFloat(eDeferredVar_afGroupLightInvRadius0 + i, 1.0f / pLight->GetRadius());
            if (bRamp)
                pProgram->SetVec2f(eDeferredVar_avGroupLightRamp0 + i, vRamp[i].x, vRamp[i].y);
        }
        if (!abOverScreen)
        {
            // The first light's shape, as its own pass draws it.
            SetModelViewMatrix(apLights[0]->m_mtxViewSpaceRender);
            SetVertexBuffer(GetLightShape(apLights[0]->mpLight, eDeferredShapeQuality_Medium));
            DrawCurrent(eVertexBufferDrawType_LastEnum);
            return true;
        }
        // Around the camera a ball holding every light would cover the screen anyway, and
        // every light adds nothing from its radius on: two triangles over the screen shade the
        // same pixels as the ball's many, without the blocks its edges split shaded twice and
        // without the depth test.
        SetDepthTest(false);
        SetFlatProjectionMinMax(cVector3f(mfFarLeft, mfFarTop, -mfFarPlane * 1.5f),
                                cVector3f(mfFarRight, mfFarBottom, mfFarPlane * 1.5f));
        SetCullMode(eCullMode_CounterClockwise);
        DrawFarPlaneQuad(cVector2f(0, 0), cVector2f(1, 1));
        SetNormalFrustumProjection();
        SetCullMode(eCullMode_Clockwise);
        SetDepthTest(mbDepthCullLights);
        return true;
    }

    void cRendererDeferred::RenderLights_StencilBack_ScreenQuad()
    {
        // No grouping rule fills this group; kept so that the order of the groups holds.
        tDeferredLightVec& vLights = mvSortedLights[eDeferredLightList_StencilBack_ScreenQuad];
        if (vLights.empty())
            return;
        if (mbLog)
            Log("---\nRendering Lights StencilBack_ScreenQuad Begin\n");
        SetDepthTest(false);
        SetFlatProjectionMinMax(cVector3f(mfFarLeft, mfFarTop, -mfFarPlane * 1.5f),
                                cVector3f(mfFarRight, mfFarBottom, mfFarPlane * 1.5f));
        SetCullMode(eCullMode_CounterClockwise);
        SetVertexBuffer(mpFarPlaneQuad);
        SetMatrix(nullptr);
        for (cDeferredLight* pRecord : vLights)
        {
            LogLight("Rendering", pRecord->mpLight);
            // The quad covers the whole screen, so the scissor cuts it down to the light's own
            // rectangle.
            SetScissorRect(pRecord->mClipRect, true);
            // No shape features are asked for, as the light is drawn with a screen quad and not
            // with its mesh.
            iGpuProgram* pProgram = SetupProgramAndTextures(pRecord, 0);
            SetupLightProgramVariables(pProgram, pRecord);
            DrawCurrent(eVertexBufferDrawType_LastEnum);
        }
        SetNormalFrustumProjection();
        SetCullMode(eCullMode_Clockwise);
        SetScissorActive(false);
        mbStencilNeedClearing = true;
        EndLightGroup("StencilBack_ScreenQuad");
    }

    void cRendererDeferred::RenderLights_Box_StencilFront_RenderBack()
    {
        if (!BeginLightGroup(eDeferredLightList_Box_StencilFront_RenderBack,
                             "Box_StencilFront_RenderBack"))
            return;
        RenderStencilBatches(eDeferredLightList_Box_StencilFront_RenderBack);
        // A box may have left blending off, while the groups that follow have to add.
        // RenderLights_Box_RenderBack does the same.
        SetBlendMode(eMaterialBlendMode_Add);
        EndLightGroup("Box_StencilFront_RenderBack");
    }

    void cRendererDeferred::RenderLights_Box_RenderBack()
    {
        if (!BeginLightGroup(eDeferredLightList_Box_RenderBack, "Box_RenderBack"))
            return;
        SetVertexBuffer(mpShapeBox);
        for (cDeferredLight* pRecord : mvSortedLights[eDeferredLightList_Box_RenderBack])
            RenderBoxLight(pRecord);
        SetBlendMode(eMaterialBlendMode_Add);
        EndLightGroup("Box_RenderBack");
    }

    // Draws one box with whatever mesh is bound, so the caller has to bind mpShapeBox first. The
    // caller also has to set adding again at the end, as the blend mode chosen here stays on.
    void cRendererDeferred::RenderBoxLight(cDeferredLight* apLight)
    {
        cLightBox* pBox = static_cast<cLightBox*>(apLight->mpLight);
        LogLight("Rendering", pBox);
        iGpuProgram* pProgram = mpLightBoxProgram[0];
        // The second program also reads the ambient occlusion texture. It is chosen when the
        // effect is loaded, active in the current settings and of type 0; otherwise the plain
        // program is used.
        if (mbSSAOLoaded && mpCurrentSettings->mbSSAOActive && mSSAOType == 0)
        {
            pProgram = mpLightBoxProgram[1];
            SetTexture(eDeferredLightBoxUnit_SSAO, mpSSAOTexture);
        }
        SetProgram(pProgram);
        if (pProgram != nullptr)
        {
            const cColor& col = pBox->GetDiffuseColor();
            pProgram->SetVec4f(eDeferredVar_avLightColor, col.r, col.g, col.b, col.a);
        }
        // 0 replaces the buffer's content and 1 adds to it. Any other value keeps the mode that
        // the previous draw left.
        if (pBox->GetBlendFunc() == 0)
            SetBlendMode(eMaterialBlendMode_None);
        else if (pBox->GetBlendFunc() == 1)
            SetBlendMode(eMaterialBlendMode_Add);
        SetModelViewMatrix(apLight->m_mtxViewSpaceRender);
        DrawCurrent(eVertexBufferDrawType_LastEnum);
    }

    //------------------------------------------------------------------
    // Programs

    iGpuProgram* cRendererDeferred::SetupProgramAndTextures(cDeferredLight* apLight,
                                                            unsigned int alFeatures)
    {
        iLight* pLight = apLight->mpLight;
        // The caller's flags describe how the light is drawn; those added below follow from the
        // light itself. Together they pick the program variant, so each texture bound further down
        // has to match a flag set here.
        unsigned int lMask = alFeatures;
        if (pLight->GetDiffuseColor().a > 0)
            lMask |= eDeferredLightFeature_UseSpecular;
        if (pLight->GetGoboTexture() != nullptr)
            lMask |= eDeferredLightFeature_UseGobo;
        const bool bSpot = pLight->GetLightType() == eLightType_Spot;
        if (bSpot)
        {
            lMask |= eDeferredLightFeature_LightType_Spot;
            if ((alFeatures & eDeferredLightFeature_UseDeferredLightShapes) != 0)
                lMask |= eDeferredLightFeature_DivideInFrag;
            // The flag alone is not enough: a light may be marked as casting shadows and still
            // have no map, and it is then drawn unshadowed.
            if (apLight->mbCastShadows && apLight->mpShadowTexture != nullptr)
                lMask |= eDeferredLightFeature_UseShadowMap;
        }

        iGpuProgram* pProgram = mpProgramComboManager->GenerateProgram(0, static_cast<int>(lMask));
        SetProgram(pProgram);
        // The program may be null. The textures are still bound and the null is returned, and
        // SetupLightProgramVariables accepts it and does nothing.
        if (pProgram != nullptr)
            pProgram->SetFloat(eDeferredVar_afNegFarPlane, -mfFarPlane);

        SetTexture(eDeferredLightUnit_Attenuation, pLight->GetFalloffMap());
        if (pLight->GetGoboTexture() != nullptr)
            SetTexture(eDeferredLightUnit_Gobo, pLight->GetGoboTexture());
        if (bSpot)
        {
            if (apLight->mpShadowTexture != nullptr && apLight->mbCastShadows)
            {
                SetTexture(eDeferredLightUnit_ShadowMap, apLight->mpShadowTexture);
                if (mpShadowJitterTexture != nullptr)
                    SetTexture(eDeferredLightUnit_ShadowOffset, mpShadowJitterTexture);
            }
            // A gobo takes the place of the spot's falloff map, so one of the two is bound, not
            // both.
            if (pLight->GetGoboTexture() == nullptr)
                SetTexture(eDeferredLightUnit_SpotFalloff,
                           static_cast<cLightSpot*>(pLight)->GetSpotFalloffMap());
        }
        return pProgram;
    }

    void cRendererDeferred::SetupLightProgramVariables(iGpuProgram* apProgram,
                                                       cDeferredLight* apLight)
    {
        if (apProgram == nullptr)
            return;
        iLight* pLight = apLight->mpLight;
        const cVector3f vPos = apLight->m_mtxViewSpaceTransform.GetTranslation();
        apProgram->SetVec3f(eDeferredVar_avLightPos, vPos.x, vPos.y, vPos.z);
        const cColor& col = pLight->GetDiffuseColor();
        apProgram->SetVec4f(eDeferredVar_avLightColor, col.r, col.g, col.b, col.a);
        // Passed as an inverse so the program can multiply for each pixel instead of dividing.
        apProgram->SetFloat(eDeferredVar_afInvLightRadius, 1.0f / pLight->GetRadius());

        if (pLight->GetLightType() == eLightType_Point && pLight->GetGoboTexture() != nullptr)
        {
            cMatrixf mtxRot =
                cMath::MatrixMul(pLight->GetWorldMatrix(), m_mtxInvView).GetRotation();
            apProgram->SetMatrixf(eDeferredVar_a_mtxInvViewRotation, mtxRot);
        }
        if (pLight->GetLightType() != eLightType_Spot)
            return;
        cLightSpot* pSpot = static_cast<cLightSpot*>(pLight);
        // Turns the light's own z axis into view space. The 3x3 product leaves the translation
        // out, so the result is a direction and not a point.
        const cVector3f vForward =
            cMath::MatrixMul3x3(apLight->m_mtxViewSpaceTransform, cVector3f(0, 0, 1));
        apProgram->SetVec3f(eDeferredVar_avLightForward, vForward.x, vForward.y, vForward.z);
        // For a half angle of 60 degrees the cosine is 0.5 and the value passed is 0.5; a narrower
        // spot gives a smaller one.
        apProgram->SetFloat(eDeferredVar_afOneMinusCosHalfSpotFOV, 1 - pSpot->GetCosHalfFOV());
        if (apLight->mpShadowTexture != nullptr && mpShadowJitterTexture != nullptr)
        {
            // The jitter size is in texels and is divided by the map's size to get texture
            // coordinates. A size of 4 on a map 1024 wide gives about 0.0039, so the blur stays
            // the same number of texels at each resolution.
            const float fScale = pSpot->GetShadowMapJitterSize();
            apProgram->SetVec2f(eDeferredVar_avShadowMapOffsetMul,
                                fScale / static_cast<float>(apLight->mpShadowTexture->GetWidth()),
                                fScale / static_cast<float>(apLight->mpShadowTexture->GetHeight()));
        }
        // Takes a view space position back to the world and then into the spot's projection, where
        // the gobo and the shadow map are looked up. A spot with neither does not need it.
        if (pLight->GetGoboTexture() != nullptr || apLight->mbCastShadows)
            apProgram->SetMatrixf(eDeferredVar_a_mtxSpotViewProj,
                                  cMath::MatrixMul(pSpot->GetViewProjMatrix(), m_mtxInvView));
    }
} // namespace vyr
