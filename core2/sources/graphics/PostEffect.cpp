#include "graphics/PostEffect.h"

namespace vyr
{
    void iPostEffect::SetParams(iPostEffectParams* apParams)
    {
        if (mpType == nullptr || apParams == nullptr || apParams->GetType() != mpType->GetName())
            return;
        GetTypeSpecificParams()->LoadFrom(apParams);
        OnSetParams();
    }

    void iPostEffect::GetParams(iPostEffectParams* apParams)
    {
        if (mpType == nullptr || apParams == nullptr || apParams->GetType() != mpType->GetName())
            return;
        GetTypeSpecificParams()->CopyTo(apParams);
    }
} // namespace vyr
