/*
 * Stands in for a real device behind iLowLevelGraphics, so code that expects a device can run with
 * no GPU behind it. Calls end here: setters and draws drop their arguments, and getters answer
 * with constants, so nothing set through one call can be read back through another. The screen
 * size is the one piece of state, and both size getters read it. No order of calls is needed,
 * since no method depends on an earlier one. A subclass changes behaviour one method at a time, as
 * cHeadlessGraphics does for vertex buffers.
 */
#pragma once
// A graphics device that draws nothing and opens no window: every call is a no-op, every
// Create returns null, and the screen is 800x600. Tools that only load content, and tests
// that record a few calls, derive from it and override what they need.
#include <vector>

#include "graphics/LowLevelGraphics.h"

namespace vyrtools
{
    using namespace vyr;

    // An object is ready as soon as it is constructed, because its only member has an initializer;
    // calling Init first changes nothing.
    class cNullGraphics : public iLowLevelGraphics
    {
    public:
        void DrawLine(const cVector3f&, const cVector3f&, cColor) override {}
        // DrawQuad has several overloads. A subclass that overrides just one hides the rest from
        // calls made through the subclass type, unless it adds a using declaration; calls through
        // iLowLevelGraphics still reach them all.
        void DrawQuad(const std::vector<cVertex>&, const cColor) override {}
        void SetBlendActive(bool) override {}
        void SetBlendFunc(eBlendFunc, eBlendFunc) override {}
        void SetDepthWriteActive(bool) override {}

        // Reports success without looking at its arguments. A caller that asks for 1024x768 still
        // reads 800x600 from the size getters afterwards.
        bool Init(int, int, int, int, int, eGpuProgramFormat, const tString&,
                  const cVector2l&) override
        {
            return true;
        }
        // A fixed answer that promises no working shaders: CreateGpuProgram and CreateGpuShader
        // still return null.
        eGpuProgramFormat GetGpuProgramFormat() override { return eGpuProgramFormat_GLSL; }
        // Zero for every capability, so code that asks for a limit or a feature is told there is
        // none.
        int GetCaps(eGraphicCaps) override { return 0; }
        void ShowCursor(bool) override {}
        int GetMultisampling() override { return 0; }
        cVector2f GetScreenSizeFloat() override { return cVector2f(mvScreenSize); }
        // Returns a reference to the member, not a copy, so it stays valid only while this device
        // lives.
        const cVector2l& GetScreenSizeInt() override { return mvScreenSize; }
        void SetVsyncActive(bool) override {}
        void SetMultisamplingActive(bool) override {}
        void SetGammaCorrection(float) override {}
        // Stays 1.0 whatever was passed to SetGammaCorrection.
        float GetGammaCorrection() override { return 1.0f; }

        iFontData* CreateFontData(const tString&) override { return nullptr; }
        iGpuProgram* CreateGpuProgram(const tString&) override { return nullptr; }
        iGpuShader* CreateGpuShader(const tString&, eGpuShaderType) override { return nullptr; }
        iTexture* CreateTexture(const tString&, eTextureType, eTextureUsage) override
        {
            return nullptr;
        }
        // Null also for callers that want to fill a buffer with mesh data. cHeadlessGraphics
        // overrides this one method to hand out a buffer that holds its data.
        iVertexBuffer* CreateVertexBuffer(eVertexBufferType, eVertexBufferDrawType,
                                          eVertexBufferUsageType, int, int) override
        {
            return nullptr;
        }
        iFrameBuffer* CreateFrameBuffer(const tString&) override { return nullptr; }
        iDepthStencilBuffer* CreateDepthStencilBuffer(const cVector2l&, int, int) override
        {
            return nullptr;
        }
        iOcclusionQuery* CreateOcclusionQuery() override { return nullptr; }

        void ClearFrameBuffer(tFlag) override {}
        void SetClearColor(const cColor&) override {}
        void SetClearDepth(float) override {}
        void SetClearStencil(int) override {}
        void FlushRendering() override {}
        // Returns at once, as no work is ever queued that could be waited for.
        void WaitAndFinishRendering() override {}
        void SwapBuffers() override {}
        void CopyFrameBufferToTexure(iTexture*, const cVector2l&, const cVector2l&,
                                     const cVector2l&) override
        {
        }
        // There are no pixels to read back, so the caller gets null and not a blank bitmap.
        cBitmap* CopyFrameBufferToBitmap(const cVector2l&, const cVector2l&) override
        {
            return nullptr;
        }
        void SetCurrentFrameBuffer(iFrameBuffer*, const cVector2l&, const cVector2l&) override {}
        // Null even right after SetCurrentFrameBuffer was given a buffer, so code cannot save and
        // restore the current target through this pair.
        iFrameBuffer* GetCurrentFrameBuffer() override { return nullptr; }
        void SetFrameBufferDrawTargets(int*, int) override {}

        void SetColorWriteActive(bool, bool, bool, bool) override {}
        void SetCullActive(bool) override {}
        void SetCullMode(eCullMode) override {}
        void SetDepthTestActive(bool) override {}
        void SetDepthTestFunc(eDepthTestFunc) override {}
        void SetAlphaTestActive(bool) override {}
        void SetAlphaTestFunc(eAlphaTestFunc, float) override {}
        void SetStencilActive(bool) override {}
        void SetStencilWriteMask(unsigned int) override {}
        void SetStencil(eStencilFunc, int, unsigned int, eStencilOp, eStencilOp,
                        eStencilOp) override
        {
        }
        void SetStencilTwoSide(eStencilFunc, eStencilFunc, int, unsigned int, eStencilOp,
                               eStencilOp, eStencilOp, eStencilOp, eStencilOp, eStencilOp) override
        {
        }
        void SetScissorActive(bool) override {}
        void SetScissorRect(const cVector2l&, const cVector2l&) override {}
        void SetClipPlane(int, const cPlanef&) override {}
        // A default-constructed plane for every index; planes given to SetClipPlane are not kept.
        cPlanef GetClipPlane(int) override { return cPlanef(); }
        void SetClipPlaneActive(int, bool) override {}
        void SetColor(const cColor&) override {}
        void SetBlendFuncSeparate(eBlendFunc, eBlendFunc, eBlendFunc, eBlendFunc) override {}
        void SetPolygonOffsetActive(bool) override {}
        void SetPolygonOffset(float, float) override {}

        // No matrix stack exists, so a push without its pop goes unnoticed here.
        void PushMatrix(eMatrix) override {}
        void PopMatrix(eMatrix) override {}
        void SetIdentityMatrix(eMatrix) override {}
        void SetMatrix(eMatrix, const cMatrixf&) override {}
        void SetOrthoProjection(const cVector2f&, float, float) override {}
        void SetOrthoProjection(const cVector3f&, const cVector3f&) override {}

        void SetTexture(unsigned int, iTexture*) override {}
        void SetActiveTextureUnit(unsigned int) override {}
        void SetTextureEnv(eTextureParam, int) override {}
        void SetTextureConstantColor(const cColor&) override {}

        // The vector is passed by non-const reference but is left as it was.
        void DrawTriangle(std::vector<cVertex>&) override {}
        void DrawQuad(const cVector3f&, const cVector2f&, const cColor&) override {}
        void DrawQuad(const cVector3f&, const cVector2f&, const cVector2f&, const cVector2f&,
                      const cColor&) override
        {
        }
        void DrawQuad(const cVector3f&, const cVector2f&, const cVector2f&, const cVector2f&,
                      const cVector2f&, const cVector2f&, const cColor&) override
        {
        }
        void DrawQuad(const std::vector<cVertex>&) override {}
        void DrawQuad(const std::vector<cVertex>&, const float) override {}
        void DrawQuad(const std::vector<cVertex>&, const float, const cColor&) override {}
        void DrawQuadMultiTex(const std::vector<cVertex>&, const std::vector<cVector3f>&) override
        {
        }
        void DrawBoxMinMax(const cVector3f&, const cVector3f&, cColor) override {}
        void DrawSphere(const cVector3f&, float, cColor) override {}
        void DrawSphere(const cVector3f&, float, cColor, cColor, cColor) override {}
        void DrawLineQuad(const cRect2f&, float, cColor) override {}
        void DrawLineQuad(const cVector3f&, const cVector2f&, cColor) override {}

        // Vertices are not collected and the pointers are never read, so a batch cannot grow
        // however many are added before a flush or ClearBatch.
        void AddVertexToBatch(const cVertex*) override {}
        void AddVertexToBatch(const cVertex*, const cVector3f*) override {}
        void AddVertexToBatch(const cVertex*, const cMatrixf*) override {}
        void AddVertexToBatch_Size2D(const cVertex*, const cVector3f*, const cColor*, const float&,
                                     const float&) override
        {
        }
        void AddVertexToBatch_Raw(const cVector3f&, const cColor&, const cVector3f&) override {}
        void AddIndexToBatch(int) override {}
        void AddTexCoordToBatch(unsigned int, const cVector3f*) override {}
        void SetBatchTextureUnitActive(unsigned int, bool) override {}
        void FlushTriBatch(tFlag, bool) override {}
        void FlushQuadBatch(tFlag, bool) override {}
        void ClearBatch() override {}

    private:
        // Private and without a setter: a subclass that needs another size must override both
        // GetScreenSizeFloat and GetScreenSizeInt, or the two will disagree.
        cVector2l mvScreenSize = cVector2l(800, 600);
    };
} // namespace vyrtools
