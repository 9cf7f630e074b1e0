#pragma once
// The ordered chain of post effects a viewport runs: it keeps its effects in priority order.
#include <map>
#include <vector>

namespace vyr
{
    class cFrustum;
    class cGraphics;
    class cRenderTarget;
    class iPostEffect;
    class iTexture;

    class cPostEffectComposite
    {
    public:
        explicit cPostEffectComposite(cGraphics* apGraphics) : mpGraphics(apGraphics) {}
        virtual ~cPostEffectComposite() {}

        cPostEffectComposite(const cPostEffectComposite&) = delete;
        cPostEffectComposite& operator=(const cPostEffectComposite&) = delete;

        // Not owned (the graphics module owns effects). Higher priorities run first; null is
        // ignored.
        void AddPostEffect(iPostEffect* apPostEffect, int alPrio);
        virtual bool HasActiveEffects() const;

        // Runs the chain over the input texture into the target.
        virtual void Render(float afFrameTime, cFrustum* apFrustum, iTexture* apInputTexture,
                            cRenderTarget* apRenderTarget)
        {
            (void)afFrameTime, (void)apFrustum, (void)apInputTexture, (void)apRenderTarget;
        }

        const std::vector<iPostEffect*>& GetPostEffects() const { return mvPostEffects; }

    private:
        cGraphics* mpGraphics;
        std::multimap<int, iPostEffect*, std::greater<int>> m_mapPostEffects;
        std::vector<iPostEffect*> mvPostEffects;
    };
} // namespace vyr
