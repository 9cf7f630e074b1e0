#pragma once
// The "Deferred" renderer. Its passes are not built yet: it holds no GPU data, loading always
// succeeds, and a frame only binds the target (it neither clears nor draws).
#include "graphics/Renderer.h"

namespace vyr
{
    class cRendererDeferred : public iRenderer
    {
    public:
        cRendererDeferred(cGraphics* apGraphics, cResources* apResources)
            : iRenderer("Deferred", apGraphics, apResources, 2)
        {
            mbSetFrameBufferAtBeginRendering = false;
            mbClearFrameBufferAtBeginRendering = false;
        }
        ~cRendererDeferred() override {}

        bool LoadData() override { return true; }
        void DestroyData() override {}

    protected:
        void CopyToFrameBuffer() override {}
        void SetupRenderList() override {}
        void RenderObjects() override {}

    public:
        // 0: 8-bit RGBA G-buffer targets, 1: 16-bit float. Read by the material types.
        static inline int mGBufferType = 0;
        // 3 or 4 G-buffer colour targets.
        static inline int mlNumOfGBufferTextures = 4;
    };
} // namespace vyr
