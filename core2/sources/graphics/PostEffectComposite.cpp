#include "graphics/PostEffectComposite.h"

#include "graphics/PostEffect.h"

namespace vyr
{
    void cPostEffectComposite::AddPostEffect(iPostEffect* apPostEffect, int alPrio)
    {
        if (apPostEffect == nullptr)
            return;
        m_mapPostEffects.insert(std::make_pair(alPrio, apPostEffect));
        mvPostEffects.push_back(apPostEffect);
    }

    bool cPostEffectComposite::HasActiveEffects() const
    {
        for (iPostEffect* pEffect : mvPostEffects)
        {
            if (pEffect->IsActive())
                return true;
        }
        return false;
    }
} // namespace vyr
