#pragma once
// One shadow map of a renderer's pool: a depth texture in a frame buffer, the frame it was last
// handed out in, and what it was last rendered for, so an unchanged light keeps its map.
#include <vector>

#include "scene/Light.h"

namespace vyr
{
    class iFrameBuffer;
    class iTexture;

    // The light a map was last rendered for, and the light's state at that time.
    class cShadowMapLightCache
    {
    public:
        void SetFromLight(iLight* apLight);

        iLight* mpLight = nullptr;
        int mlTransformCount = -1;
        float mfRadius = 0;
        float mfFov = 0;
        float mfAspect = 0;
    };

    class cShadowMapData
    {
    public:
        // A colour target for drivers that cannot render without one; null elsewhere.
        iTexture* mpTempDiffTexture = nullptr;
        iTexture* mpTexture = nullptr;
        iFrameBuffer* mpFrameBuffer = nullptr;
        int mlFrameCount = -1;
        cShadowMapLightCache mCache;
    };

    typedef std::vector<cShadowMapData*> tShadowMapDataVec;
} // namespace vyr
