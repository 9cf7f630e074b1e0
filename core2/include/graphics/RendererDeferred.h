#pragma once
// The "Deferred" renderer. It holds no GPU data of its own: loading has nothing to do and
// always succeeds.
#include "graphics/Renderer.h"

namespace vyr
{
    class cRendererDeferred : public iRenderer
    {
    public:
        cRendererDeferred(cGraphics* apGraphics, cResources* apResources)
            : iRenderer("Deferred", apGraphics, apResources)
        {
        }
        ~cRendererDeferred() override {}

        bool LoadData() override { return true; }
        void DestroyData() override {}

        // 0: 8-bit RGBA G-buffer targets, 1: 16-bit float. Read by the material types.
        static inline int mGBufferType = 0;
        // 3 or 4 G-buffer colour targets.
        static inline int mlNumOfGBufferTextures = 4;
    };
} // namespace vyr
