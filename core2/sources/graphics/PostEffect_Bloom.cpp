#include "graphics/PostEffect_Bloom.h"

namespace vyr
{
    void cPostEffectParams_Bloom::CopyTo(iPostEffectParams* apDestParams)
    {
        // The name alone does not prove the class.
        cPostEffectParams_Bloom* pDest = dynamic_cast<cPostEffectParams_Bloom*>(apDestParams);
        if (pDest == nullptr)
            return;
        pDest->msName = msName;
    }

    void cPostEffectParams_Bloom::LoadFrom(iPostEffectParams* apSrcParams)
    {
        cPostEffectParams_Bloom* pSrc = dynamic_cast<cPostEffectParams_Bloom*>(apSrcParams);
        if (pSrc == nullptr)
            return;
        msName = pSrc->msName;
    }

    iPostEffect* cPostEffectType_Bloom::CreatePostEffect(iPostEffectParams* apParams)
    {
        (void)apParams;
        return new cPostEffect_Bloom(mpGraphics, mpResources, this);
    }
} // namespace vyr
