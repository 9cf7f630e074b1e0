/*
 * Declares a device contract without data or logic of its own: what each call does is up to the
 * class that implements it. Init takes the window and display settings, the factories give the
 * resources, and the remaining calls set state, draw and manage the frame. No draw or batch call
 * takes a texture object, blend mode or target, so its result depends on state set by earlier
 * calls. Geometry is either drawn directly or gathered vertex by vertex and submitted by a flush.
 */
#pragma once
// The abstract graphics device. Every module that draws goes through these operations; the slot
// order is fixed, so new operations must never be inserted in the middle.
#include <vector>

#include "graphics/Color.h"
#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    // Forward declarations are enough because these classes appear below only as pointers. Code
    // that calls into or deletes such an object needs its full header.
    class iFontData;
    class iGpuProgram;
    class iGpuShader;
    class iTexture;
    class iVertexBuffer;
    class iFrameBuffer;
    class iDepthStencilBuffer;
    class iOcclusionQuery;
    class cBitmap;

    // Every operation except the destructor is pure, so a device class that leaves out a single
    // overload stays abstract and cannot be created.
    class iLowLevelGraphics
    {
    public:
        // Virtual so that deleting a device through this base pointer also runs the destructor of
        // the implementing class.
        virtual ~iLowLevelGraphics() {}

        //------------------------------------------------------------------
        // Object and screen

        virtual bool Init(int alWidth, int alHeight, int alBpp, int abFullscreen,
                          int alMultisampling, eGpuProgramFormat aGpuProgramFormat,
                          const tString& asWindowCaption, const cVector2l& avWindowPos) = 0;

        virtual eGpuProgramFormat GetGpuProgramFormat() = 0;
        virtual int GetCaps(eGraphicCaps aType) = 0;
        virtual void ShowCursor(bool abX) = 0;
        virtual int GetMultisampling() = 0;
        virtual cVector2f GetScreenSizeFloat() = 0;
        // Returns a reference, so an implementation must return storage that outlives the call,
        // not a local. Integer halves lose the fraction: 1281 / 2 gives 640, while the float
        // version gives 640.5.
        virtual const cVector2l& GetScreenSizeInt() = 0;
        virtual void SetVsyncActive(bool abX) = 0;
        // Takes only a switch; Init is the one operation here that accepts a multisampling level.
        virtual void SetMultisamplingActive(bool abX) = 0;
        virtual void SetGammaCorrection(float afX) = 0;
        virtual float GetGammaCorrection() = 0;

        //------------------------------------------------------------------
        // Factories; the caller owns what they return

        virtual iFontData* CreateFontData(const tString& asName) = 0;
        virtual iGpuProgram* CreateGpuProgram(const tString& asName) = 0;
        virtual iGpuShader* CreateGpuShader(const tString& asName, eGpuShaderType aType) = 0;
        virtual iTexture* CreateTexture(const tString& asName, eTextureType aType,
                                        eTextureUsage aUsage) = 0;
        // The two reserve sizes are neighbouring ints, vertices first, so exchanged arguments
        // compile without a warning.
        virtual iVertexBuffer* CreateVertexBuffer(eVertexBufferType aType,
                                                  eVertexBufferDrawType aDrawType,
                                                  eVertexBufferUsageType aUsageType,
                                                  int alReserveVtxSize, int alReserveIdxSize) = 0;
        virtual iFrameBuffer* CreateFrameBuffer(const tString& asName) = 0;
        virtual iDepthStencilBuffer*
        CreateDepthStencilBuffer(const cVector2l& avSize, int alDepthBits, int alStencilBits) = 0;
        virtual iOcclusionQuery* CreateOcclusionQuery() = 0;

        //------------------------------------------------------------------
        // Frame and frame buffers

        virtual void ClearFrameBuffer(tFlag aFlags) = 0;
        // ClearFrameBuffer receives flags only, so the colour, depth and stencil values must be
        // set before the clear that is to use them.
        virtual void SetClearColor(const cColor& aCol) = 0;
        virtual void SetClearDepth(float afDepth) = 0;
        virtual void SetClearStencil(int alVal) = 0;

        virtual void FlushRendering() = 0;
        virtual void WaitAndFinishRendering() = 0;
        virtual void SwapBuffers() = 0;

        virtual void CopyFrameBufferToTexure(iTexture* apTex, const cVector2l& avPos,
                                             const cVector2l& avSize,
                                             const cVector2l& avTexOffset) = 0;
        virtual cBitmap* CopyFrameBufferToBitmap(const cVector2l& avScreenPos,
                                                 const cVector2l& avScreenSize) = 0;

        // The area is given again with each change of buffer. GetCurrentFrameBuffer returns only
        // the pointer, so code that switches temporarily must remember the old position and size
        // itself to restore them.
        virtual void SetCurrentFrameBuffer(iFrameBuffer* apFrameBuffer, const cVector2l& avPos,
                                           const cVector2l& avSize) = 0;
        virtual iFrameBuffer* GetCurrentFrameBuffer() = 0;
        // The array carries no length: alNumOfTargets must not exceed the number of ints behind
        // apTargets.
        virtual void SetFrameBufferDrawTargets(int* apTargets, int alNumOfTargets) = 0;

        //------------------------------------------------------------------
        // Render state

        virtual void SetColorWriteActive(bool abR, bool abG, bool abB, bool abA) = 0;
        // Apart from GetClipPlane, the render state has no getters. Code that changes a setting
        // for one pass must know which value to put back.
        virtual void SetDepthWriteActive(bool abX) = 0;
        virtual void SetCullActive(bool abX) = 0;
        virtual void SetCullMode(eCullMode aMode) = 0;
        virtual void SetDepthTestActive(bool abX) = 0;
        virtual void SetDepthTestFunc(eDepthTestFunc aFunc) = 0;
        virtual void SetAlphaTestActive(bool abX) = 0;
        virtual void SetAlphaTestFunc(eAlphaTestFunc aFunc, float afRef) = 0;

        virtual void SetStencilActive(bool abX) = 0;
        // Limits which stencil bits are written. With mask 0x0F, writing 0xA5 over 0x30 leaves
        // 0x35.
        virtual void SetStencilWriteMask(unsigned int alMask) = 0;
        // aMask applies to the comparison, not to writes: reference 0x05 and stored 0x0D both
        // become 0x01 under mask 0x03 and compare equal. The operations cover, in order, stencil
        // failure, depth failure and both passing.
        virtual void SetStencil(eStencilFunc aFunc, int alRef, unsigned int aMask,
                                eStencilOp aFailOp, eStencilOp aZFailOp, eStencilOp aZPassOp) = 0;
        // Both faces share one reference and mask; only the functions and operations differ. The
        // six operations have the same type, so mixing up front and back still compiles.
        virtual void SetStencilTwoSide(eStencilFunc aFrontFunc, eStencilFunc aBackFunc, int alRef,
                                       unsigned int aMask, eStencilOp aFrontFailOp,
                                       eStencilOp aFrontZFailOp, eStencilOp aFrontZPassOp,
                                       eStencilOp aBackFailOp, eStencilOp aBackZFailOp,
                                       eStencilOp aBackZPassOp) = 0;

        virtual void SetScissorActive(bool abX) = 0;
        // Takes a size, not a second corner: the area from (100, 50) to (300, 250) is passed as
        // (100, 50) and (200, 200).
        virtual void SetScissorRect(const cVector2l& avPos, const cVector2l& avSize) = 0;

        virtual void SetClipPlane(int alIdx, const cPlanef& aPlane) = 0;
        // Returned by value, so editing the result changes nothing until it is passed to
        // SetClipPlane.
        virtual cPlanef GetClipPlane(int alIdx) = 0;
        virtual void SetClipPlaneActive(int alIdx, bool abX) = 0;

        virtual void SetColor(const cColor& aColor) = 0;

        virtual void SetBlendActive(bool abX) = 0;
        // Source and destination are each scaled by their factor, then combined. With additive
        // combination and both factors at 0.5, 0.8 over 0.2 gives 0.5.
        virtual void SetBlendFunc(eBlendFunc aSrcFactor, eBlendFunc aDestFactor) = 0;
        virtual void SetBlendFuncSeparate(eBlendFunc aSrcFactorColor, eBlendFunc aDestFactorColor,
                                          eBlendFunc aSrcFactorAlpha,
                                          eBlendFunc aDestFactorAlpha) = 0;

        virtual void SetPolygonOffsetActive(bool abX) = 0;
        virtual void SetPolygonOffset(float afBias, float afSlopeScaleBias) = 0;

        //------------------------------------------------------------------
        // Matrices

        virtual void PushMatrix(eMatrix aMtxType) = 0;
        // Pushes and pops must balance for each matrix type, or later drawing uses the wrong
        // matrix.
        virtual void PopMatrix(eMatrix aMtxType) = 0;
        virtual void SetIdentityMatrix(eMatrix aMtxType) = 0;
        // There is no multiply operation, so callers combine matrices themselves and pass the
        // finished one.
        virtual void SetMatrix(eMatrix aMtxType, const cMatrixf& a_mtxA) = 0;

        virtual void SetOrthoProjection(const cVector2f& avSize, float afMin, float afMax) = 0;
        virtual void SetOrthoProjection(const cVector3f& avMin, const cVector3f& avMax) = 0;

        //------------------------------------------------------------------
        // Texture units

        virtual void SetTexture(unsigned int alUnit, iTexture* apTex) = 0;
        // SetTextureEnv and SetTextureConstantColor have no unit parameter, so select the unit
        // here first. SetTexture names its own unit.
        virtual void SetActiveTextureUnit(unsigned int alUnit) = 0;
        virtual void SetTextureEnv(eTextureParam aParam, int alVal) = 0;
        virtual void SetTextureConstantColor(const cColor& aColor) = 0;

        //------------------------------------------------------------------
        // Immediate drawing

        virtual void DrawTriangle(std::vector<cVertex>& avVtx) = 0;

        virtual void DrawQuad(const cVector3f& avPos, const cVector2f& avSize,
                              const cColor& aColor) = 0;
        virtual void DrawQuad(const cVector3f& avPos, const cVector2f& avSize,
                              const cVector2f& avMinTexCoord, const cVector2f& avMaxTexCoord,
                              const cColor& aColor) = 0;
        virtual void DrawQuad(const cVector3f& avPos, const cVector2f& avSize,
                              const cVector2f& avMinTexCoord0, const cVector2f& avMaxTexCoord0,
                              const cVector2f& avMinTexCoord1, const cVector2f& avMaxTexCoord1,
                              const cColor& aColor) = 0;
        virtual void DrawQuad(const std::vector<cVertex>& avVtx) = 0;
        virtual void DrawQuad(const std::vector<cVertex>& avVtx, const cColor aCol) = 0;
        // An int argument, as in DrawQuad(vtx, 0), selects this overload and not the colour one,
        // because arithmetic conversions rank above user-defined ones.
        virtual void DrawQuad(const std::vector<cVertex>& avVtx, const float afZ) = 0;
        virtual void DrawQuad(const std::vector<cVertex>& avVtx, const float afZ,
                              const cColor& aCol) = 0;
        virtual void DrawQuadMultiTex(const std::vector<cVertex>& avVtx,
                                      const std::vector<cVector3f>& avExtraUvs) = 0;

        virtual void DrawLine(const cVector3f& avBegin, const cVector3f& avEnd, cColor aCol) = 0;
        virtual void DrawBoxMinMax(const cVector3f& avMin, const cVector3f& avMax, cColor aCol) = 0;
        virtual void DrawSphere(const cVector3f& avPos, float afRadius, cColor aCol) = 0;
        virtual void DrawSphere(const cVector3f& avPos, float afRadius, cColor aColX, cColor aColY,
                                cColor aColZ) = 0;

        virtual void DrawLineQuad(const cRect2f& aRect, float afZ, cColor aCol) = 0;
        virtual void DrawLineQuad(const cVector3f& avPos, const cVector2f& avSize, cColor aCol) = 0;

        //------------------------------------------------------------------
        // Vertex batch

        virtual void AddVertexToBatch(const cVertex* apVtx) = 0;
        virtual void AddVertexToBatch(const cVertex* apVtx, const cVector3f* avTransform) = 0;
        // A bare nullptr as second argument is ambiguous between the vector and matrix overloads;
        // use the one-argument form for an untransformed vertex.
        virtual void AddVertexToBatch(const cVertex* apVtx, const cMatrixf* aMtx) = 0;
        virtual void AddVertexToBatch_Size2D(const cVertex* apVtx, const cVector3f* avTransform,
                                             const cColor* apCol, const float& afW,
                                             const float& afH) = 0;
        virtual void AddVertexToBatch_Raw(const cVector3f& avPos, const cColor& aColor,
                                          const cVector3f& avTex) = 0;

        // Adds one index per call: a quad split into two triangles takes four vertices but six
        // indices, such as 0, 1, 2 and 2, 3, 0.
        virtual void AddIndexToBatch(int alIndex) = 0;
        virtual void AddTexCoordToBatch(unsigned int alUnit, const cVector3f* apCoord) = 0;
        virtual void SetBatchTextureUnitActive(unsigned int alUnit, bool abActive) = 0;

        // Passing false for abAutoClear is for submitting the same batch again, for example under
        // another blend state.
        virtual void FlushTriBatch(tFlag aTypeFlags, bool abAutoClear) = 0;
        virtual void FlushQuadBatch(tFlag aTypeFlags, bool abAutoClear) = 0;
        // Call this after the last flush made without auto-clear, before adding unrelated
        // geometry; otherwise the new vertices join the old ones.
        virtual void ClearBatch() = 0;
    };
} // namespace vyr
