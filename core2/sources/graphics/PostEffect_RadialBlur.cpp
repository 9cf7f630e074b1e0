#include "graphics/PostEffect_RadialBlur.h"

namespace vyr
{
    void cPostEffectParams_RadialBlur::CopyTo(iPostEffectParams* apDestParams)
    {
        static_cast<cPostEffectParams_RadialBlur*>(apDestParams)->msName = msName;
    }

    void cPostEffectParams_RadialBlur::LoadFrom(iPostEffectParams* apSrcParams)
    {
        msName = static_cast<cPostEffectParams_RadialBlur*>(apSrcParams)->msName;
    }

    iPostEffect* cPostEffectType_RadialBlur::CreatePostEffect(iPostEffectParams* apParams)
    {
        (void)apParams;
        return new cPostEffect_RadialBlur(mpGraphics, mpResources, this);
    }
} // namespace vyr
