#pragma once
// The "Simple" renderer. It holds no GPU data of its own: loading has nothing to do and always
// succeeds.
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
