#include "graphics/PostEffect_ImageTrail.h"

namespace vyr
{
    void cPostEffectParams_ImageTrail::CopyTo(iPostEffectParams* apDestParams)
    {
        static_cast<cPostEffectParams_ImageTrail*>(apDestParams)->msName = msName;
    }

    void cPostEffectParams_ImageTrail::LoadFrom(iPostEffectParams* apSrcParams)
    {
        msName = static_cast<cPostEffectParams_ImageTrail*>(apSrcParams)->msName;
    }

    iPostEffect* cPostEffectType_ImageTrail::CreatePostEffect(iPostEffectParams* apParams)
    {
        (void)apParams;
        return new cPostEffect_ImageTrail(mpGraphics, mpResources, this);
    }
} // namespace vyr
