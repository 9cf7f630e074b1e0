#include "graphics/PostEffect_RadialBlur.h"

namespace vyr
{
    void cPostEffectParams_RadialBlur::CopyTo(iPostEffectParams* apDestParams)
    {
        // The name alone does not prove the class.
        cPostEffectParams_RadialBlur* pDest =
            dynamic_cast<cPostEffectParams_RadialBlur*>(apDestParams);
        if (pDest == nullptr)
            return;
        pDest->msName = msName;
    }

    void cPostEffectParams_RadialBlur::LoadFrom(iPostEffectParams* apSrcParams)
    {
        cPostEffectParams_RadialBlur* pSrc =
            dynamic_cast<cPostEffectParams_RadialBlur*>(apSrcParams);
        if (pSrc == nullptr)
            return;
        msName = pSrc->msName;
    }

    iPostEffect* cPostEffectType_RadialBlur::CreatePostEffect(iPostEffectParams* apParams)
    {
        (void)apParams;
        return new cPostEffect_RadialBlur(mpGraphics, mpResources, this);
    }
} // namespace vyr
