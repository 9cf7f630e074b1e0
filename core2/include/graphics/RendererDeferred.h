#pragma once
// The "Deferred" renderer. Its GPU data comes with the renderer subsystem; until then there is
// nothing to load and loading always succeeds.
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
    };
} // namespace vyr
