// Shadow maps of spot lights: the pools, their reuse, the caster search and the depth render.
#include <algorithm>
#include <cstdlib>

#include "graphics/FrameBuffer.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "graphics/Renderable.h"
#include "graphics/Renderer.h"
#include "graphics/Texture.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/LightSpot.h"
#include "scene/RenderableContainer.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Keeps pools of depth textures and draws shadow casters into them from a spot light's
        // view. SetupShadowMapRendering gathers and sorts the casters, GetShadowMapData picks a
        // map, ShadowMapNeedsUpdate compares the light and its casters with what the map was last
        // drawn from, and RenderShadowMap draws them. mvShadowCasters holds one light's casters at
        // a time, so the setup has to come before the update check and the draw for that same
        // light. Lights that cull their casters by occlusion bypass the list: they are redrawn
        // each time and find their casters during the draw.
        bool IsSpot(iLight* apLight)
        {
            return apLight->GetLightType() == eLightType_Spot;
        }

        // Solid casters first, alpha-tested ones grouped by program and texture, then the
        // nearest first so early depth rejects the most.
        bool SortShadowCasters(iRenderable* apA, iRenderable* apB)
        {
            cMaterial* pMatA = apA->GetMaterial();
            cMaterial* pMatB = apB->GetMaterial();
            // Solid comes first only as long as its enum value is the smaller one. The materials
            // are not checked for null here, because CastsWithMaterial has already kept objects
            // without one out of the list.
            if (pMatA->GetAlphaMode() != pMatB->GetAlphaMode())
                return pMatA->GetAlphaMode() < pMatB->GetAlphaMode();
            if (pMatA->GetAlphaMode() == eMaterialAlphaMode_Trans)
            {
                iGpuProgram* pProgA = pMatA->GetProgram(0, eMaterialRenderMode_Z);
                iGpuProgram* pProgB = pMatB->GetProgram(0, eMaterialRenderMode_Z);
                if (pProgA != pProgB)
                    return pProgA < pProgB;
                iTexture* pTexA = pMatA->GetTexture(eMaterialTexture_Diffuse);
                iTexture* pTexB = pMatB->GetTexture(eMaterialTexture_Diffuse);
                if (pTexA != pTexB)
                    return pTexA < pTexB;
            }
            // GetShadowCasters stored the squared distance from the light in this field, so it is
            // not a camera depth here. Squares keep the order: distances 3 and 5 compare as 9 and
            // 25.
            return apA->mfViewSpaceZ < apB->mfViewSpaceZ;
        }

        bool CastsWithMaterial(iRenderable* apObject)
        {
            cMaterial* pMaterial = apObject->GetMaterial();
            return pMaterial != nullptr &&
                   (pMaterial->GetType() == nullptr || !pMaterial->GetType()->IsTranslucent());
        }
    } // namespace

    void cShadowMapLightCache::SetFromLight(iLight* apLight)
    {
        mpLight = apLight;
        mlTransformCount = apLight->GetTransformUpdateCount();
        mfRadius = apLight->GetRadius();
        // Other light types leave the field of view and aspect as they were; ShadowMapNeedsUpdate
        // compares those two for spots only.
        if (IsSpot(apLight))
        {
            cLightSpot* pSpot = static_cast<cLightSpot*>(apLight);
            mfFov = pSpot->GetFOV();
            mfAspect = pSpot->GetAspect();
        }
    }

    //------------------------------------------------------------------
    // Pools

    void iRenderer::CreateAndAddShadowMap(eShadowMapResolution aResolution, const cVector3l& avSize,
                                          ePixelFormat aFormat)
    {
        if (mpGraphics == nullptr)
            return;
        tShadowMapDataVec& vPool = mvShadowMapData[aResolution];
        const tString sName = "ShadowMap" + cString::ToString(avSize.x, 0) + "x" +
                              cString::ToString(avSize.y, 0) + "_" +
                              cString::ToString(static_cast<int>(vPool.size()), 0);

        cShadowMapData* pData = new cShadowMapData();

        pData->mpTexture = mpGraphics->CreateTexture(sName + "_Texture", eTextureType_2D,
                                                     eTextureUsage_RenderTarget);
        pData->mpTexture->CreateFromRawData(avSize, aFormat, nullptr);
        // With compare mode on, a texture lookup returns the outcome of testing the given depth
        // against the stored one; less-or-equal means the point is lit.
        pData->mpTexture->SetCompareMode(eTextureCompareMode_RToTexture);
        pData->mpTexture->SetCompareFunc(eTextureCompareFunc_LessOrEqual);
        pData->mpTexture->SetFilter(eTextureFilter_Nearest);
        pData->mpTexture->SetWrapSTR(eTextureWrap_ClampToEdge);

        // The extra colour texture is made only with this capability. Elsewhere the pointer must
        // start out null, as the attachment below and DestroyShadowMaps both test it.
        if (mpLowLevelGraphics->GetCaps(eGraphicCaps_OGL_ATIFragmentShader))
        {
            pData->mpTempDiffTexture = mpGraphics->CreateTexture(
                sName + "_TempDiff", eTextureType_2D, eTextureUsage_RenderTarget);
            pData->mpTempDiffTexture->CreateFromRawData(avSize, ePixelFormat_Alpha, nullptr);
        }

        pData->mpFrameBuffer = mpGraphics->CreateFrameBuffer(sName + "_Buffer");
        if (pData->mpTempDiffTexture != nullptr)
            pData->mpFrameBuffer->SetTexture2D(0, pData->mpTempDiffTexture, 0);
        pData->mpFrameBuffer->SetDepthTexture2D(pData->mpTexture, 0);
        // A driver that refuses the buffer still gets the map; it stays at its clear depth.
        pData->mpFrameBuffer->CompileAndValidate();

        vPool.push_back(pData);
    }

    void iRenderer::DestroyShadowMaps()
    {
        for (tShadowMapDataVec& vPool : mvShadowMapData)
        {
            for (cShadowMapData* pData : vPool)
            {
                if (mpGraphics != nullptr)
                {
                    mpGraphics->DestroyFrameBuffer(pData->mpFrameBuffer);
                    mpGraphics->DestroyTexture(pData->mpTexture);
                    if (pData->mpTempDiffTexture != nullptr)
                        mpGraphics->DestroyTexture(pData->mpTempDiffTexture);
                }
                delete pData;
            }
            vPool.clear();
        }
    }

    eShadowMapResolution iRenderer::GetShadowMapResolution(eShadowMapResolution aWanted,
                                                           eShadowMapResolution aMax)
    {
        // Relies on the enum values rising with resolution: wanted 2 with a cap of 1 gives 1.
        return aWanted < aMax ? aWanted : aMax;
    }

    cShadowMapData* iRenderer::GetShadowMapData(eShadowMapResolution aResolution, iLight* apLight)
    {
        tShadowMapDataVec& vPool = mvShadowMapData[aResolution];
        if (vPool.empty())
            return nullptr;
        // With a single map there is nothing to choose, so its frame stamp is left alone.
        if (vPool.size() == 1)
            return vPool[0];

        cShadowMapData* pBest = nullptr;
        // A map that last served this light is preferred, since its cache may still match and
        // ShadowMapNeedsUpdate can then spare the redraw.
        for (cShadowMapData* pData : vPool)
        {
            if (pData->mCache.mpLight == apLight)
            {
                pBest = pData;
                break;
            }
        }
        if (pBest == nullptr)
        {
            // Starting at -1 lets even a map used this frame, age 0, be chosen, so pBest is never
            // null below. In frame 120, maps stamped 118, 95 and 120 have ages 2, 25 and 0, and
            // the second is taken. On a tie the earlier one in the pool wins.
            int lMaxAge = -1;
            for (cShadowMapData* pData : vPool)
            {
                const int lAge = std::abs(mlRenderFrameCount - pData->mlFrameCount);
                if (lAge > lMaxAge)
                {
                    lMaxAge = lAge;
                    pBest = pData;
                }
            }
        }
        pBest->mlFrameCount = mlRenderFrameCount;
        return pBest;
    }

    bool iRenderer::ShadowMapNeedsUpdate(iLight* apLight, cShadowMapData* apShadowData)
    {
        // SetupShadowMapRendering gathers no casters for such a light, so there is no list to
        // compare and the cache is left untouched.
        if (apLight->GetOcclusionCullShadowCasters())
            return true;

        cShadowMapLightCache& cache = apShadowData->mCache;
        bool bUnchanged = cache.mpLight == apLight &&
                          cache.mlTransformCount == apLight->GetTransformUpdateCount() &&
                          cache.mfRadius == apLight->GetRadius();
        if (bUnchanged && IsSpot(apLight))
        {
            cLightSpot* pSpot = static_cast<cLightSpot*>(apLight);
            bUnchanged = cache.mfFov == pSpot->GetFOV() && cache.mfAspect == pSpot->GetAspect();
        }
        // mvShadowCasters must be the list just built for this light; one left over from another
        // light would give a wrong answer.
        if (bUnchanged && apLight->ShadowCastersAreUnchanged(mvShadowCasters))
            return false;

        // Light values and casters are recorded before the map is drawn. Once true is returned the
        // caller must render it, or the next check could report an outdated map as current.
        cache.SetFromLight(apLight);
        apLight->SetShadowCasterCacheFromVec(mvShadowCasters);
        return true;
    }

    //------------------------------------------------------------------
    // Casters

    bool iRenderer::SetupShadowMapRendering(iLight* apLight)
    {
        if (!IsSpot(apLight))
            return false;
        // True here means only that casters may exist. mvShadowCasters still holds an earlier
        // light's list and must not be read for this one.
        if (apLight->GetOcclusionCullShadowCasters())
            return true;

        cLightSpot* pSpot = static_cast<cLightSpot*>(apLight);
        mvShadowCasters.clear();
        // A bit mask: 1 selects the static container, 2 the dynamic one, 3 both.
        const unsigned int lContainers = apLight->GetShadowCastersAffected();
        if (mpCurrentWorld != nullptr)
        {
            if (lContainers & 2)
                GetShadowCasters(
                    mpCurrentWorld->GetRenderableContainer(eWorldContainerType_Dynamic),
                    mvShadowCasters, pSpot->GetFrustum());
            if (lContainers & 1)
                GetShadowCasters(mpCurrentWorld->GetRenderableContainer(eWorldContainerType_Static),
                                 mvShadowCasters, pSpot->GetFrustum());
        }
        if (mvShadowCasters.empty())
            return false;
        std::sort(mvShadowCasters.begin(), mvShadowCasters.end(), SortShadowCasters);
        return true;
    }

    void iRenderer::GetShadowCasters(iRenderableContainer* apContainer, tRenderableVec& avObjects,
                                     cFrustum* apLightFrustum)
    {
        if (apContainer == nullptr)
            return;
        apContainer->UpdateBeforeRendering();
        iRenderableContainerNode* pRoot = apContainer->GetRoot();
        if (pRoot == nullptr)
            return;

        // Depth first; nodes wholly inside the light frustum pass their subtree untested.
        struct cEntry
        {
            iRenderableContainerNode* mpNode;
            bool mbTest;
        };
        std::vector<cEntry> vStack = {{pRoot, true}};
        const cVector3f vLightPos = apLightFrustum->GetOrigin();
        while (!vStack.empty())
        {
            const cEntry entry = vStack.back();
            vStack.pop_back();
            iRenderableContainerNode* pNode = entry.mpNode;
            pNode->UpdateBeforeUse();

            const eCollision collision =
                entry.mbTest ? apLightFrustum->CollideNode(pNode) : eCollision_Inside;
            // The root is never rejected, even when outside. Its children are then tested
            // themselves, and so are objects stored directly in it.
            if (pNode->GetParent() != nullptr &&
                (collision == eCollision_Outside || !CheckNodeIsVisible(pNode)))
                continue;

            for (iRenderableContainerNode* pChild : *pNode->GetChildNodeList())
                vStack.push_back({pChild, collision != eCollision_Inside});

            for (iRenderable* pObject : *pNode->GetObjectList())
            {
                if (!CheckObjectIsVisible(pObject, eRenderableFlag_ShadowCaster) ||
                    !CastsWithMaterial(pObject))
                    continue;
                // Objects in a partly covered node need their own test. In a node wholly inside,
                // it is skipped, as are the frustum tests of the nodes below.
                if (collision != eCollision_Inside &&
                    apLightFrustum->CollideBoundingVolume(pObject->GetBoundingVolume()) ==
                        eCollision_Outside)
                    continue;
                pObject->mfViewSpaceZ =
                    (pObject->GetBoundingVolume()->GetWorldCenter() - vLightPos).SqrLength();
                avObjects.push_back(pObject);
            }
        }
    }

    //------------------------------------------------------------------
    // Drawing

    void iRenderer::RenderShadowMap(iLight* apLight, iFrameBuffer* apFrameBuffer)
    {
        if (mbLog)
            Log("---\nBegin Rendering Shadow Map for light '%s' / %d to buffer %d\n",
                apLight->GetName().c_str(), static_cast<int>(reinterpret_cast<size_t>(apLight)),
                static_cast<int>(reinterpret_cast<size_t>(apFrameBuffer)));
        if (!IsSpot(apLight))
            return;
        cLightSpot* pSpot = static_cast<cLightSpot*>(apLight);
        // The settings' bias, or 4.0 without settings, is scaled per light further down: 4.0 with
        // a multiplier of 0.5 gives an offset of 2.0.
        const float fBias =
            mpCurrentSettings != nullptr ? mpCurrentSettings->mfShadowMapBias : 4.0f;
        const float fSlopeBias =
            mpCurrentSettings != nullptr ? mpCurrentSettings->mfShadowMapSlopeScaleBias : 2.0f;

        SetDepthTest(true);
        // Must be on before the clear too, because an OpenGL depth clear obeys the write mask.
        SetDepthWrite(true);
        SetBlendMode(eMaterialBlendMode_None);
        SetAlphaMode(eMaterialAlphaMode_Solid);
        SetAlphaLimit(mfDefaultAlphaLimit);
        SetChannelMode(eMaterialChannelMode_None);
        SetTextureRange(nullptr, 0, kRenderFunctionsTextureUnits - 1);
        SetOcclusionPlanesActive(false);
        // The offset shifts the stored depths so that a lit surface does not shadow itself through
        // rounding. It is switched off again after the draw, or later passes would be shifted too.
        mpLowLevelGraphics->SetPolygonOffsetActive(true);
        mpLowLevelGraphics->SetPolygonOffset(fBias * apLight->GetShadowMapBiasMul(),
                                             fSlopeBias * apLight->GetShadowMapSlopeScaleBiasMul());

        SetFrameBuffer(apFrameBuffer, false, false);
        // 1.0 is the far end, so texels that no caster covers pass the less-or-equal test and read
        // as lit.
        mpLowLevelGraphics->SetClearDepth(1.0f);
        ClearFrameBuffer(eClearFrameBufferFlag_Depth, false);

        // The light's projection pointer differs from the camera's, so the cached model
        // matrix is forgotten and every caster is set again against the light's view.
        cFrustum* pSavedFrustum = mpCurrentFrustum;
        cFrustum* pLightFrustum = pSpot->GetFrustum();
        // Swapped so that code reading the current frustum works from the light. No return lies
        // between here and the restore, so the camera's frustum is put back on both drawing paths.
        mpCurrentFrustum = pLightFrustum;
        SetFrustumProjection(pLightFrustum);

        if (apLight->GetOcclusionCullShadowCasters())
        {
            // The casters are found while drawing, by the occlusion walk from the light.
            mpShadowMapLightFrustum = pLightFrustum;
            // The callback takes only the renderer and the object, so the light's frustum travels
            // in mpShadowMapLightFrustum, which has to be set before the walk starts.
            CheckForVisibleObjectsAddToListAndRenderZ(
                apLight->GetVisibleNodeTracker(), apLight->GetShadowCastersAffected(),
                eRenderableFlag_ShadowCaster, false, RenderShadowCasterCHCStaticCallback);
        }
        else
        {
            RenderShadowCastersNormal(pLightFrustum);
        }

        SetTexture(0, nullptr);
        SetOcclusionPlanesActive(true);
        mpLowLevelGraphics->SetPolygonOffsetActive(false);
        mpCurrentFrustum = pSavedFrustum;
        SetNormalFrustumProjection();

        if (mbLog)
            Log("End Rendering Shadow Map\n---\n");
    }

    void iRenderer::RenderShadowCastersNormal(cFrustum* apLightFrustum)
    {
        for (iRenderable* pObject : mvShadowCasters)
            RenderShadowCaster(pObject, apLightFrustum);
    }

    void iRenderer::RenderShadowCaster(iRenderable* apObject, cFrustum* apLightFrustum)
    {
        RenderZObject(apObject, apLightFrustum);
    }

    bool iRenderer::RenderShadowCasterCHC(iRenderable* apObject)
    {
        // The walk hands over objects that did not go through GetShadowCasters, so the material
        // test is made here as well. False reports that nothing was drawn.
        if (!CastsWithMaterial(apObject) || !CheckShadowCasterContributesToView(apObject))
            return false;
        // The walk draws its node boxes with depth writes off.
        SetDepthWrite(true);
        RenderZObject(apObject, mpShadowMapLightFrustum);
        return true;
    }

    bool iRenderer::RenderShadowCasterCHCStaticCallback(iRenderer* apRenderer,
                                                        iRenderable* apObject)
    {
        // A static function fits a plain callback pointer, and reaches the member through the
        // renderer it is given.
        return apRenderer->RenderShadowCasterCHC(apObject);
    }
} // namespace vyr
