#pragma once
// The "Simple" renderer. Its GPU data comes with the renderer subsystem; until then there is
// nothing to load and loading always succeeds.
#include "graphics/Renderer.h"

namespace vyr
{
    class cRendererSimple : public iRenderer
    {
    public:
        cRendererSimple(cGraphics* apGraphics, cResources* apResources)
            : iRenderer("Simple", apGraphics, apResources)
        {
        }
        ~cRendererSimple() override {}

        bool LoadData() override { return true; }
        void DestroyData() override {}
    };
} // namespace vyr
