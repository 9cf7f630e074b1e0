#include "graphics/PostEffect_ColorConvTex.h"

namespace vyr
{
    void cPostEffectParams_ColorConvTex::CopyTo(iPostEffectParams* apDestParams)
    {
        static_cast<cPostEffectParams_ColorConvTex*>(apDestParams)->msName = msName;
    }

    void cPostEffectParams_ColorConvTex::LoadFrom(iPostEffectParams* apSrcParams)
    {
        msName = static_cast<cPostEffectParams_ColorConvTex*>(apSrcParams)->msName;
    }

    iPostEffect* cPostEffectType_ColorConvTex::CreatePostEffect(iPostEffectParams* apParams)
    {
        (void)apParams;
        return new cPostEffect_ColorConvTex(mpGraphics, mpResources, this);
    }
} // namespace vyr
