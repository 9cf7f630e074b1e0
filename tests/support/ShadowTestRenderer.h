#pragma once
// A renderer whose frame only prepares shadow maps, in the order the light pass asks for
// them: for each light the resolution, the casters, a map from the pool, and a render only
// when the map is out of date. It counts the renders and keeps the map each light got.
#include <vector>

#include "graphics/Renderer.h"
#include "graphics/ShadowMap.h"
#include "scene/Light.h"

namespace vyrtest
{
    class cShadowPassRenderer : public vyr::iRenderer
    {
    public:
        cShadowPassRenderer(vyr::cGraphics* apGraphics, vyr::cResources* apResources)
            : iRenderer("ShadowPass", apGraphics, apResources, 0)
        {
        }

        bool LoadData() override { return true; }
        void DestroyData() override { DestroyShadowMaps(); }

        // Shadowed in this order every frame.
        std::vector<vyr::iLight*> mvLights;
        // Per light of the last frame: its map, or null when it got none.
        std::vector<vyr::cShadowMapData*> mvMaps;
        int mlRenderCount = 0;

    protected:
        void CopyToFrameBuffer() override {}
        void SetupRenderList() override
        {
            mpCurrentRenderList->Setup(mfCurrentFrameTime, mpCurrentFrustum);
        }
        void RenderObjects() override
        {
            mvMaps.clear();
            for (vyr::iLight* pLight : mvLights)
            {
                const vyr::eShadowMapResolution res = GetShadowMapResolution(
                    pLight->GetShadowMapResolution(), mpCurrentSettings->mMaxShadowMapResolution);
                vyr::cShadowMapData* pData = nullptr;
                if (SetupShadowMapRendering(pLight))
                {
                    pData = GetShadowMapData(res, pLight);
                    if (pData != nullptr && ShadowMapNeedsUpdate(pLight, pData))
                    {
                        RenderShadowMap(pLight, pData->mpFrameBuffer);
                        ++mlRenderCount;
                    }
                }
                mvMaps.push_back(pData);
            }
        }
    };
} // namespace vyrtest
