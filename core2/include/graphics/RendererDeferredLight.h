#pragma once
// What the deferred light pass knows of one visible light in one frame.
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "graphics/ShadowMap.h"
#include "math/MathTypes.h"

namespace vyr
{
    class iLight;
    class iOcclusionQuery;
    class iTexture;

    class cDeferredLight
    {
    public:
        iLight* mpLight = nullptr;
        // Screen pixels; zero for box lights.
        cRect2l mClipRect = cRect2l(0, 0, 0, 0);
        int mlArea = 0;
        // View x light world x shape scale (box lights: view x position x box size).
        cMatrixf m_mtxViewSpaceRender = cMatrixf::Identity;
        // View x light world; its translation is the light in view space.
        cMatrixf m_mtxViewSpaceTransform = cMatrixf::Identity;
        bool mbInsideNearPlane = false;
        iOcclusionQuery* mpQuery = nullptr;
        iTexture* mpShadowTexture = nullptr;
        bool mbCastShadows = false;
        eShadowMapResolution mShadowResolution = eShadowMapResolution_Low;
    };
    typedef std::vector<cDeferredLight*> tDeferredLightVec;

    // Strict weak orders that keep lights sharing programs and textures together.
    bool SortFunc_Default(const cDeferredLight* apA, const cDeferredLight* apB);
    bool SortFunc_Box(const cDeferredLight* apA, const cDeferredLight* apB);

    // The light groups of the pass, in the order of the group lists.
    enum eDeferredLightList
    {
        eDeferredLightList_StencilBack_ScreenQuad = 0,
        eDeferredLightList_StencilFront_RenderBack = 1,
        eDeferredLightList_RenderBack = 2,
        eDeferredLightList_Box_StencilFront_RenderBack = 3,
        eDeferredLightList_Box_RenderBack = 4,
        eDeferredLightList_LastEnum = 5
    };
} // namespace vyr
