#pragma once
// The "WireFrame" renderer: the visible objects' triangle data as line strips with their
// diffuse textures, no lighting and no programs. Needs no GPU data of its own.
#include "graphics/Renderer.h"

namespace vyr
{
    class cRendererWireFrame : public iRenderer
    {
    public:
        cRendererWireFrame(cGraphics* apGraphics, cResources* apResources);
        ~cRendererWireFrame() override {}

        bool LoadData() override { return true; }
        void DestroyData() override {}

    protected:
        void CopyToFrameBuffer() override {}
        void SetupRenderList() override;
        void RenderObjects() override;

    private:
        void DrawObject(iRenderable* apObject, cMatrixf* apMatrix);
    };
} // namespace vyr
