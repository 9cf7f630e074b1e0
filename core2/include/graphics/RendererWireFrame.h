#pragma once
// The "WireFrame" renderer. It holds no GPU data of its own: loading has nothing to do and
// always succeeds.
#include "graphics/Renderer.h"

namespace vyr
{
    class cRendererWireFrame : public iRenderer
    {
    public:
        cRendererWireFrame(cGraphics* apGraphics, cResources* apResources)
            : iRenderer("WireFrame", apGraphics, apResources)
        {
        }
        ~cRendererWireFrame() override {}

        bool LoadData() override { return true; }
        void DestroyData() override {}
    };
} // namespace vyr
