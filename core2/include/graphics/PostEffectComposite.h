#pragma once
// The ordered chain of post effects a viewport runs. Effects write in turn into the two
// temporary screen-size frame buffers the graphics module shares; the last runnable one
// writes into the viewport's area of the render target.
#include <functional>
#include <map>
#include <vector>

#include "graphics/RenderFunctions.h"

namespace vyr
{
    class cFrustum;
    class cGraphics;
    class cRenderTarget;
    class iFrameBuffer;
    class iPostEffect;
    class iTexture;

    class cPostEffectComposite : public iRenderFunctions
    {
    public:
        explicit cPostEffectComposite(cGraphics* apGraphics);
        virtual ~cPostEffectComposite() {}

        cPostEffectComposite(const cPostEffectComposite&) = delete;
        cPostEffectComposite& operator=(const cPostEffectComposite&) = delete;

        // Not owned (the graphics module owns effects). Higher priorities run first, equal
        // ones in the order added; null is ignored.
        void AddPostEffect(iPostEffect* apPostEffect, int alPrio);
        virtual bool HasActiveEffects() const;

        // Runs the chain over the input texture into the target.
        virtual void Render(float afFrameTime, cFrustum* apFrustum, iTexture* apInputTexture,
                            cRenderTarget* apRenderTarget);

        float GetCurrentFrameTime() const { return mfCurrentFrameTime; }
        const cVector2l& GetCurrentRenderTargetSize() const { return mvRenderTargetSize; }
        iFrameBuffer* GetFrameBuffer(int alIdx) const { return mpFinalTempBuffer[alIdx & 1]; }

        const std::vector<iPostEffect*>& GetPostEffects() const { return mvPostEffects; }

    private:
        void BeginRendering(float afFrameTime, cFrustum* apFrustum, cRenderTarget* apRenderTarget);
        void EndRendering();

        std::multimap<int, iPostEffect*, std::greater<int>> m_mapPostEffects;
        std::vector<iPostEffect*> mvPostEffects;
        iFrameBuffer* mpFinalTempBuffer[2];
        float mfCurrentFrameTime;
    };
} // namespace vyr
