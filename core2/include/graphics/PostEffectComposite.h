#pragma once
// The ordered chain of post effects a viewport runs: it keeps its effects in priority order.
#include <map>
#include <vector>

namespace vyr
{
    class cGraphics;
    class iPostEffect;

    class cPostEffectComposite
    {
    public:
        explicit cPostEffectComposite(cGraphics* apGraphics) : mpGraphics(apGraphics) {}
        ~cPostEffectComposite() {}

        cPostEffectComposite(const cPostEffectComposite&) = delete;
        cPostEffectComposite& operator=(const cPostEffectComposite&) = delete;

        // Not owned (the graphics module owns effects). Higher priorities run first; null is
        // ignored.
        void AddPostEffect(iPostEffect* apPostEffect, int alPrio);
        bool HasActiveEffects() const;

        const std::vector<iPostEffect*>& GetPostEffects() const { return mvPostEffects; }

    private:
        cGraphics* mpGraphics;
        std::multimap<int, iPostEffect*, std::greater<int>> m_mapPostEffects;
        std::vector<iPostEffect*> mvPostEffects;
    };
} // namespace vyr
