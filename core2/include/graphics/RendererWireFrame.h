#pragma once
// The "WireFrame" renderer. Its GPU data comes with the renderer subsystem; until then there is
// nothing to load and loading always succeeds.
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
