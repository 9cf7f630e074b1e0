#include "graphics/PostEffect_Bloom.h"

namespace vyr
{
    void cPostEffectParams_Bloom::CopyTo(iPostEffectParams* apDestParams)
    {
        static_cast<cPostEffectParams_Bloom*>(apDestParams)->msName = msName;
    }

    void cPostEffectParams_Bloom::LoadFrom(iPostEffectParams* apSrcParams)
    {
        msName = static_cast<cPostEffectParams_Bloom*>(apSrcParams)->msName;
    }

    iPostEffect* cPostEffectType_Bloom::CreatePostEffect(iPostEffectParams* apParams)
    {
        (void)apParams;
        return new cPostEffect_Bloom(mpGraphics, mpResources, this);
    }
} // namespace vyr
