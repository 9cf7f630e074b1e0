#pragma once
// The graphics device over SDL 1.2 (window, GL context, gamma, cursor) and OpenGL with GLEW.
// GLEW must come before any other GL header, so everything that needs GL includes this one.
#include <GL/glew.h>

#include <SDL.h>

#include <vector>

#include "graphics/LowLevelGraphics.h"

namespace vyr
{
    //------------------------------------------------------------------
    // Engine enumerations to GL. Values outside a table give 0, except where noted.

    GLenum GetGLWrapEnum(eTextureWrap aMode); // GL_REPEAT outside the table
    GLenum PixelFormatToGLFormat(ePixelFormat aFormat);
    GLenum PixelFormatToGLInternalFormat(ePixelFormat aFormat);
    GLenum GetGLCompressionFormatFromPixelFormat(ePixelFormat aFormat);
    GLenum TextureTypeToGLTarget(eTextureType aType);
    GLenum GetGLTextureTargetEnum(eTextureType aType);
    GLenum GetGLBlendEnum(eBlendFunc aType); // GL_ZERO outside the table
    GLenum GetGLTextureParamEnum(eTextureParam aType);
    GLenum GetGLTextureOpEnum(eTextureOp aType);
    GLenum GetGLTextureSourceEnum(eTextureSource aType);
    GLenum GetGLTextureCompareMode(eTextureCompareMode aMode);
    GLenum GetGLTextureCompareFunc(eTextureCompareFunc aFunc);
    GLenum GetGLTextureFuncEnum(eTextureFunc aType);
    GLenum GetGLDepthTestFuncEnum(eDepthTestFunc aType);
    GLenum GetGLAlphaTestFuncEnum(eAlphaTestFunc aType);
    GLenum GetGLStencilFuncEnum(eStencilFunc aType);
    GLenum GetGLStencilOpEnum(eStencilOp aType);

    //------------------------------------------------------------------

    // Floats per batch vertex: position 3, colour 4, texture coordinate 3, normal 3.
    constexpr int kBatchVertexFloats = 13;
    constexpr int kBatchVertexStride = kBatchVertexFloats * static_cast<int>(sizeof(float));
    // Vertices (and indices, and coordinates per unit) the batch starts with.
    constexpr int kBatchStartCapacity = 20000;
    // The batch doubles when it fills, up to this many vertices; adds past it are dropped.
    constexpr int kBatchMaxCapacity = 1 << 18;

    constexpr int kMaxTextureUnits = 8;
    constexpr int kMaxClipPlanes = 6;

    class cLowLevelGraphicsSDL : public iLowLevelGraphics
    {
    public:
        cLowLevelGraphicsSDL();
        ~cLowLevelGraphicsSDL() override;

        cLowLevelGraphicsSDL(const cLowLevelGraphicsSDL&) = delete;
        cLowLevelGraphicsSDL& operator=(const cLowLevelGraphicsSDL&) = delete;

        //------------------------------------------------------------------
        // Object and screen

        // Opens the window and its GL context, starting SDL's video first when the caller has
        // not. A mode SDL refuses is tried again at 640x480; when no window opens at all, the
        // reason goes to stderr and FatalError ends the program.
        bool Init(int alWidth, int alHeight, int alBpp, int abFullscreen, int alMultisampling,
                  eGpuProgramFormat aGpuProgramFormat, const tString& asWindowCaption,
                  const cVector2l& avWindowPos) override;

        eGpuProgramFormat GetGpuProgramFormat() override { return mGpuProgramFormat; }
        int GetCaps(eGraphicCaps aType) override;
        void ShowCursor(bool abX) override;
        int GetMultisampling() override { return mlMultisampling; }
        cVector2f GetScreenSizeFloat() override;
        const cVector2l& GetScreenSizeInt() override { return mvScreenSize; }
        void SetVsyncActive(bool abX) override;
        void SetMultisamplingActive(bool abX) override;
        void SetGammaCorrection(float afX) override;
        float GetGammaCorrection() override { return mfGammaCorrection; }

        // Nothing calls it; multisampling is requested through Init.
        void CheckMultisampleCaps() {}

        //------------------------------------------------------------------
        // Factories

        iFontData* CreateFontData(const tString& asName) override;
        iGpuProgram* CreateGpuProgram(const tString& asName) override;
        iGpuShader* CreateGpuShader(const tString& asName, eGpuShaderType aType) override;
        iTexture* CreateTexture(const tString& asName, eTextureType aType,
                                eTextureUsage aUsage) override;
        iVertexBuffer* CreateVertexBuffer(eVertexBufferType aType, eVertexBufferDrawType aDrawType,
                                          eVertexBufferUsageType aUsageType, int alReserveVtxSize,
                                          int alReserveIdxSize) override;
        iFrameBuffer* CreateFrameBuffer(const tString& asName) override;
        iDepthStencilBuffer* CreateDepthStencilBuffer(const cVector2l& avSize, int alDepthBits,
                                                      int alStencilBits) override;
        iOcclusionQuery* CreateOcclusionQuery() override;

        //------------------------------------------------------------------
        // Frame and frame buffers

        void ClearFrameBuffer(tFlag aFlags) override;
        void SetClearColor(const cColor& aCol) override;
        void SetClearDepth(float afDepth) override;
        void SetClearStencil(int alVal) override;

        void FlushRendering() override;
        void WaitAndFinishRendering() override;
        void SwapBuffers() override;

        void CopyFrameBufferToTexure(iTexture* apTex, const cVector2l& avPos,
                                     const cVector2l& avSize,
                                     const cVector2l& avTexOffset) override;
        cBitmap* CopyFrameBufferToBitmap(const cVector2l& avScreenPos,
                                         const cVector2l& avScreenSize) override;

        void SetCurrentFrameBuffer(iFrameBuffer* apFrameBuffer, const cVector2l& avPos,
                                   const cVector2l& avSize) override;
        iFrameBuffer* GetCurrentFrameBuffer() override { return mpFrameBuffer; }
        // Called by a frame buffer as it is deleted: when it is current, the screen becomes
        // current, with no after-render update (its attachments may be gone already).
        void FrameBufferDeleted(iFrameBuffer* apFrameBuffer);
        void SetFrameBufferDrawTargets(int* apTargets, int alNumOfTargets) override;

        //------------------------------------------------------------------
        // Render state

        void SetColorWriteActive(bool abR, bool abG, bool abB, bool abA) override;
        void SetDepthWriteActive(bool abX) override;
        void SetCullActive(bool abX) override;
        void SetCullMode(eCullMode aMode) override;
        void SetDepthTestActive(bool abX) override;
        void SetDepthTestFunc(eDepthTestFunc aFunc) override;
        void SetAlphaTestActive(bool abX) override;
        void SetAlphaTestFunc(eAlphaTestFunc aFunc, float afRef) override;

        void SetStencilActive(bool abX) override;
        void SetStencilWriteMask(unsigned int alMask) override;
        void SetStencil(eStencilFunc aFunc, int alRef, unsigned int aMask, eStencilOp aFailOp,
                        eStencilOp aZFailOp, eStencilOp aZPassOp) override;
        void SetStencilTwoSide(eStencilFunc aFrontFunc, eStencilFunc aBackFunc, int alRef,
                               unsigned int aMask, eStencilOp aFrontFailOp,
                               eStencilOp aFrontZFailOp, eStencilOp aFrontZPassOp,
                               eStencilOp aBackFailOp, eStencilOp aBackZFailOp,
                               eStencilOp aBackZPassOp) override;

        void SetScissorActive(bool abX) override;
        void SetScissorRect(const cVector2l& avPos, const cVector2l& avSize) override;

        void SetClipPlane(int alIdx, const cPlanef& aPlane) override;
        cPlanef GetClipPlane(int alIdx) override;
        void SetClipPlaneActive(int alIdx, bool abX) override;

        void SetColor(const cColor& aColor) override;

        void SetBlendActive(bool abX) override;
        void SetBlendFunc(eBlendFunc aSrcFactor, eBlendFunc aDestFactor) override;
        void SetBlendFuncSeparate(eBlendFunc aSrcFactorColor, eBlendFunc aDestFactorColor,
                                  eBlendFunc aSrcFactorAlpha, eBlendFunc aDestFactorAlpha) override;

        void SetPolygonOffsetActive(bool abX) override;
        void SetPolygonOffset(float afBias, float afSlopeScaleBias) override;

        //------------------------------------------------------------------
        // Matrices

        void PushMatrix(eMatrix aMtxType) override;
        void PopMatrix(eMatrix aMtxType) override;
        void SetIdentityMatrix(eMatrix aMtxType) override;
        void SetMatrix(eMatrix aMtxType, const cMatrixf& a_mtxA) override;

        void SetOrthoProjection(const cVector2f& avSize, float afMin, float afMax) override;
        void SetOrthoProjection(const cVector3f& avMin, const cVector3f& avMax) override;

        //------------------------------------------------------------------
        // Texture units

        void SetTexture(unsigned int alUnit, iTexture* apTex) override;
        void SetActiveTextureUnit(unsigned int alUnit) override;
        void SetTextureEnv(eTextureParam aParam, int alVal) override;
        void SetTextureConstantColor(const cColor& aColor) override;

        //------------------------------------------------------------------
        // Immediate drawing

        void DrawTriangle(std::vector<cVertex>& avVtx) override;

        void DrawQuad(const cVector3f& avPos, const cVector2f& avSize,
                      const cColor& aColor) override;
        void DrawQuad(const cVector3f& avPos, const cVector2f& avSize,
                      const cVector2f& avMinTexCoord, const cVector2f& avMaxTexCoord,
                      const cColor& aColor) override;
        void DrawQuad(const cVector3f& avPos, const cVector2f& avSize,
                      const cVector2f& avMinTexCoord0, const cVector2f& avMaxTexCoord0,
                      const cVector2f& avMinTexCoord1, const cVector2f& avMaxTexCoord1,
                      const cColor& aColor) override;
        void DrawQuad(const std::vector<cVertex>& avVtx) override;
        void DrawQuad(const std::vector<cVertex>& avVtx, const cColor aCol) override;
        void DrawQuad(const std::vector<cVertex>& avVtx, const float afZ) override;
        void DrawQuad(const std::vector<cVertex>& avVtx, const float afZ,
                      const cColor& aCol) override;
        void DrawQuadMultiTex(const std::vector<cVertex>& avVtx,
                              const std::vector<cVector3f>& avExtraUvs) override;

        void DrawLine(const cVector3f& avBegin, const cVector3f& avEnd, cColor aCol) override;
        void DrawBoxMinMax(const cVector3f& avMin, const cVector3f& avMax, cColor aCol) override;
        void DrawSphere(const cVector3f& avPos, float afRadius, cColor aCol) override;
        void DrawSphere(const cVector3f& avPos, float afRadius, cColor aColX, cColor aColY,
                        cColor aColZ) override;

        void DrawLineQuad(const cRect2f& aRect, float afZ, cColor aCol) override;
        void DrawLineQuad(const cVector3f& avPos, const cVector2f& avSize, cColor aCol) override;

        //------------------------------------------------------------------
        // Vertex batch

        void AddVertexToBatch(const cVertex* apVtx) override;
        void AddVertexToBatch(const cVertex* apVtx, const cVector3f* avTransform) override;
        void AddVertexToBatch(const cVertex* apVtx, const cMatrixf* aMtx) override;
        void AddVertexToBatch_Size2D(const cVertex* apVtx, const cVector3f* avTransform,
                                     const cColor* apCol, const float& afW,
                                     const float& afH) override;
        void AddVertexToBatch_Raw(const cVector3f& avPos, const cColor& aColor,
                                  const cVector3f& avTex) override;

        void AddIndexToBatch(int alIndex) override;
        void AddTexCoordToBatch(unsigned int alUnit, const cVector3f* apCoord) override;
        void SetBatchTextureUnitActive(unsigned int alUnit, bool abActive) override;

        void FlushTriBatch(tFlag aTypeFlags, bool abAutoClear) override;
        void FlushQuadBatch(tFlag aTypeFlags, bool abAutoClear) override;
        void ClearBatch() override;

        //------------------------------------------------------------------
        // Not part of the interface

        SDL_Surface* GetScreen() { return mpScreen; }
        // Width and height of what is drawn into now: the current frame buffer or the screen.
        const cVector2l& GetCurrentTargetSize() const { return mvFrameBufferSize; }
        const cVector2l& GetViewportPos() const { return mvViewportPos; }
        const cVector2l& GetViewportSize() const { return mvViewportSize; }

        // What the batch holds now, and how much it can hold before it grows.
        int GetBatchVertexCount() const { return mlBatchVertexPos / kBatchVertexFloats; }
        int GetBatchIndexCount() const { return mlBatchIndexCount; }
        int GetBatchTexCoordCount(unsigned int alUnit) const;
        int GetBatchCapacity() const { return mlBatchCapacity; }

    private:
        void SetupGL();
        void LogCaps();

        bool SetVideoMode(int alWidth, int alHeight, int alBpp, Uint32 alFlags);

        // Source rectangle of a read-back in GL's bottom-left coordinates; a size of 0 or less
        // is replaced by the viewport's.
        void GetReadRect(const cVector2l& avPos, const cVector2l& avSize, cVector2l& avGLPos,
                         cVector2l& avGLSize);

        // Both flushes: the client arrays by flag, the pointers and one indexed draw.
        void FlushBatch(GLenum aPrimitive, tFlag aTypeFlags, bool abAutoClear);
        // Makes room for one more vertex, index or coordinate; false when the batch is full.
        bool ReserveBatch(int alVertices, int alIndices);
        bool GrowBatch();
        void PointBatchTextureUnit(unsigned int alUnit);

        cVector2l mvScreenSize;
        int mlMultisampling;
        int mlBpp;
        eGpuProgramFormat mGpuProgramFormat;
        bool mbInitHasBeenRun;

        bool mbColorWriteR;
        bool mbColorWriteG;
        bool mbColorWriteB;
        bool mbColorWriteA;
        bool mbDepthWrite;
        bool mbCullActive;
        eCullMode mCullMode;
        bool mbDepthTestActive;
        eDepthTestFunc mDepthTestFunc;
        bool mbAlphaTestActive;
        eAlphaTestFunc mAlphaTestFunc;
        float mfAlphaTestFuncRef;
        bool mbScissorActive;
        cVector2l mvScissorPos;
        cVector2l mvScissorSize;
        bool mbBlendActive;

        iFrameBuffer* mpFrameBuffer;
        cVector2l mvViewportPos;
        cVector2l mvViewportSize;
        cVector2l mvFrameBufferSize;

        Uint16 mvStartGammaArray[3][256];
        // A ramp that could not be read is never written back: it would black the screen.
        bool mbGammaRampSaved;
        float mfGammaCorrection;

        cPlanef mvClipPlanes[kMaxClipPlanes];

        SDL_Surface* mpScreen;

        bool mbDoubleSidedStencilIsSet;

        GLenum mvCurrentTextureTarget[kMaxTextureUnits];

        //------------------------------------------------------------------
        // Vertex batch

        int mlBatchCapacity;
        std::vector<float> mvVertexArray;
        int mlBatchVertexPos;
        std::vector<unsigned int> mvIndexArray;
        int mlBatchIndexCount;
        // One past the largest index added since the last clear: the draw must not read
        // vertices that were never written.
        int mlBatchIndexLimit;
        std::vector<float> mvTexCoordArray[kMaxTextureUnits];
        int mlTexCoordArrayCount[kMaxTextureUnits];
        // What SetBatchTextureUnitActive pointed each unit at: -1 nothing, 0 the batch
        // vertices, 1 the unit's own array. Growing the batch moves the arrays, so the
        // pointers are set again.
        int mvBatchTexUnitSource[kMaxTextureUnits];
        bool mbBatchFullReported;
    };
} // namespace vyr
