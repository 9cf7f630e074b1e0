#pragma once
// The "Simple" renderer: every visible object once with its diffuse texture, no lighting.
// A fallback and debugging view that draws straight into the render target.
#include "graphics/Renderer.h"

namespace vyr
{
    class cRendererSimple : public iRenderer
    {
    public:
        cRendererSimple(cGraphics* apGraphics, cResources* apResources);
        ~cRendererSimple() override;

        // Always true: a program that cannot be built is null and the fixed pipeline draws.
        bool LoadData() override;
        void DestroyData() override;

        iGpuProgram* GetFlatProgram() const { return mpFlatProgram; }
        iGpuProgram* GetDiffuseProgram() const { return mpDiffuseProgram; }

        // False: no programs are bound, the fixed pipeline draws.
        static inline bool mbUseShaders = true;

    protected:
        void CopyToFrameBuffer() override {}
        void SetupRenderList() override;
        void RenderObjects() override;

    private:
        void SetProgramIfShaders(iGpuProgram* apProgram);

        iGpuProgram* mpFlatProgram = nullptr;
        iGpuProgram* mpDiffuseProgram = nullptr;
    };
} // namespace vyr
