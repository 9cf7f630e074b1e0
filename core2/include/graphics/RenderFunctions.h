/*
 * Carries the state of one view while it is drawn. SetupRenderFunctions supplies the device,
 * InitAndResetRenderFunctions opens a view with its frustum and target, and
 * ExitAndCleanUpRenderFunctions closes it. In between, callers set program, textures, vertex
 * buffer and matrices, and DrawCurrent draws with what is current. State changed directly on the
 * device bypasses the cache, and a later setter given the old cached value would then be skipped.
 */
#pragma once
// State cache between the renderers (and post effects) and the graphics device. Every setter
// compares with what the device was last told and only passes on changes; with the log flag
// on each change writes one line, which traces a frame's state changes.
#include "graphics/Color.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/Material.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cFrustum;
    class cGraphics;
    class iFrameBuffer;
    class iGpuProgram;
    class iLowLevelGraphics;
    class iTexture;
    class iVertexBuffer;

    enum eMaterialChannelMode
    {
        eMaterialChannelMode_RGBA = 0,
        eMaterialChannelMode_RGB = 1,
        eMaterialChannelMode_A = 2,
        eMaterialChannelMode_None = 3,
        eMaterialChannelMode_LastEnum = 4
    };

    // Length of mvCurrentTexture, so valid units run from 0 to 7.
    constexpr int kRenderFunctionsTextureUnits = 8;

    // Where a view is drawn: a frame buffer (null: the screen) and a rectangle in it; a size
    // of (-1, -1) is the whole buffer.
    class cRenderTarget
    {
    public:
        iFrameBuffer* mpFrameBuffer = nullptr;
        // With mvPos at (100, 50) the view's own corner lies at pixel (100, 50) of the buffer.
        cVector2l mvPos = cVector2l(0, 0);
        cVector2l mvSize = cVector2l(-1, -1);
    };

    // The cached state is held per object, not shared: when two deriving objects draw in turn,
    // neither knows what the other told the device, so each has to reset its cache before it
    // starts. The destructor is not virtual here, so a derived object must be deleted through its
    // own type or a base that has one.
    class iRenderFunctions
    {
    public:
        // Has to come before any other call that draws or sets state, because the device pointer
        // is null until then.
        void SetupRenderFunctions(iLowLevelGraphics* apLowLevelGraphics);
        void InitAndResetRenderFunctions(cFrustum* apFrustum, cRenderTarget* apRenderTarget,
                                         bool abLog, bool abUseRegion = false,
                                         const cVector2l& avRegionPos = cVector2l(0, 0),
                                         const cVector2l& avRegionSize = cVector2l(0, 0));
        void ExitAndCleanUpRenderFunctions();

        bool SetDepthTest(bool abX);
        bool SetDepthWrite(bool abX);
        bool SetStencilActive(bool abX);
        bool SetCullActive(bool abX);
        bool SetDepthTestFunc(eDepthTestFunc aFunc);
        bool SetAlphaMode(eMaterialAlphaMode aMode);
        bool SetAlphaLimit(float afLimit);
        bool SetChannelMode(eMaterialChannelMode aMode);
        bool SetBlendMode(eMaterialBlendMode aMode);
        bool SetCullMode(eCullMode aMode, bool abRespectInvert = true);
        bool SetInvertCullMode(bool abX);

        void SetStencilWriteMask(unsigned int alMask);
        // Of the stencil state only the on/off flag has a field in the cache. Function, reference,
        // masks and operations have none, so set them afresh for each use instead of relying on an
        // earlier call.
        void SetStencil(eStencilFunc aFunc, int alRef, unsigned int aMask, eStencilOp aFailOp,
                        eStencilOp aZFailOp, eStencilOp aZPassOp);
        // Both faces share one reference value and one mask; only the function and the three
        // operations can differ between front and back.
        void SetStencilTwoSide(eStencilFunc aFrontFunc, eStencilFunc aBackFunc, int alRef,
                               unsigned int aMask, eStencilOp aFrontFailOp,
                               eStencilOp aFrontZFailOp, eStencilOp aFrontZPassOp,
                               eStencilOp aBackFailOp, eStencilOp aBackZFailOp,
                               eStencilOp aBackZPassOp);

        bool SetTexture(int alUnit, iTexture* apTexture);
        void SetTextureRange(iTexture* apTexture, int alFirstUnit, int alLastUnit);
        bool SetProgram(iGpuProgram* apProgram);
        bool SetVertexBuffer(iVertexBuffer* apVtxBuffer);
        // The default is the enum's end marker, not a draw type, so a call without an argument
        // names no type of its own.
        void DrawCurrent(eVertexBufferDrawType aDrawType = eVertexBufferDrawType_LastEnum);
        void DrawWireFrame(iVertexBuffer* apVtxBuffer, const cColor& aColor);
        void DrawQuad(const cVector3f& avPos, const cVector2f& avSize, const cVector2f& avMinUV,
                      const cVector2f& avMaxUV, bool abFlipV = false,
                      const cColor& aColor = cColor(1, 1));
        // Separate ranges let one quad read two textures of different sizes. Where coordinates
        // count texels, an image 800 wide needs 0 to 800 while its quarter-size copy needs 0 to
        // 200.
        void DrawQuad(const cVector3f& avPos, const cVector2f& avSize, const cVector2f& avMinUV0,
                      const cVector2f& avMaxUV0, const cVector2f& avMinUV1,
                      const cVector2f& avMaxUV1, bool abFlipV = false,
                      const cColor& aColor = cColor(1, 1));

        iTexture* CreateRenderTexture(const tString& asName, const cVector2l& avSize,
                                      ePixelFormat aPixelFormat, eTextureFilter aFilter,
                                      eTextureType aType = eTextureType_Rect);
        void CopyFrameBufferToTexure(iTexture* apTexture, const cVector2l& avPos,
                                     const cVector2l& avSize, const cVector2l& avTexOffset,
                                     bool abAddTargetOffset);

        // The cache keeps the matrix's address, not its content. A matrix edited in place and
        // passed again under the same pointer looks unchanged, so call UnsetCurrentMatrix first.
        bool SetMatrix(cMatrixf* apMatrix);
        void SetModelViewMatrix(const cMatrixf& a_mtxModelView);
        bool SetProjectionMatrix(const cMatrixf* apProjMatrix);
        void SetFrustumProjection(cFrustum* apFrustum);
        void SetNormalFrustumProjection();
        void SetFlatProjection(const cVector2f& avSize = cVector2f(1, 1), float afMin = -100,
                               float afMax = 100);
        void SetFlatProjectionMinMax(const cVector3f& avMin, const cVector3f& avMax);

        void SetFrameBuffer(iFrameBuffer* apFrameBuffer, bool abUseTargetArea = false,
                            bool abRegionScissor = true);
        bool SetScissorRect(const cVector2l& avPos, const cVector2l& avSize, bool abAutoEnable);
        bool SetScissorRect(const cRect2l& aRect, bool abAutoEnable);
        bool SetScissorActive(bool abX);
        void ClearFrameBuffer(tFlag aFlags, bool abOnlyTargetArea);

        //------------------------------------------------------------------
        // Read access to the cache.

        iLowLevelGraphics* GetLowLevelGraphics() const { return mpLowLevelGraphics; }
        cRenderTarget* GetCurrentRenderTarget() const { return mpCurrentRenderTarget; }
        const cVector2l& GetCurrentFrameBufferSize() const { return mvCurrentFrameBufferSize; }
        bool GetLogActive() const { return mbLog; }
        bool GetInvertCullMode() const { return mbInvertCullMode; }
        eCullMode GetCullMode() const { return mCullMode; }
        bool GetScissorActiveCached() const { return mbCurrentScissorActive; }
        // Indexes the array directly without a range check; alUnit must be 0 to 7.
        iTexture* GetCurrentTexture(int alUnit) const { return mvCurrentTexture[alUnit]; }
        iGpuProgram* GetCurrentProgram() const { return mpCurrentProgram; }
        iVertexBuffer* GetCurrentVertexBuffer() const { return mpCurrentVtxBuffer; }

    protected:
        cGraphics* mpGraphics = nullptr;
        iLowLevelGraphics* mpLowLevelGraphics = nullptr;
        // Frustum and target are plain pointers that this class does not own, so both must stay
        // alive for as long as they are current.
        cFrustum* mpCurrentFrustum = nullptr;
        cRenderTarget* mpCurrentRenderTarget = nullptr;
        // Also held by address: the matrix must outlive its use, so a temporary will not do.
        const cMatrixf* mpCurrentProjectionMatrix = nullptr;
        cVector2l mvRenderTargetSize = cVector2l(0, 0);
        cVector2l mvCurrentFrameBufferSize = cVector2l(0, 0);
        cVector2l mvScreenSize = cVector2l(0, 0);
        // The same size as mvScreenSize in floats; the two must be updated together.
        cVector2f mvScreenSizeFloat = cVector2f(0, 0);
        bool mbLog = false;
        bool mbInvertCullMode = false;
        bool mbUseRegion = false;
        bool mbRegionScissorActive = false;
        cVector2l mvRegionPos = cVector2l(0, 0);
        cVector2l mvRegionSize = cVector2l(0, 0);

        // The initial values below are what the cache believes before the first setter runs. An
        // ordinary value such as true here is only right if the device is in that state too,
        // otherwise the first matching call is dropped.
        bool mbCurrentDepthTest = true;
        bool mbCurrentDepthWrite = true;
        bool mbCurrentStencilActive = false;
        cVector2l mvCurrentScissorRectPos = cVector2l(0, 0);
        // No real rectangle has a negative size, so the first one set, say (800, 600), differs
        // from this and is passed on.
        cVector2l mvCurrentScissorRectSize = cVector2l(-1, -1);
        bool mbCurrentScissorActive = false;
        eDepthTestFunc mCurrentDepthTestFunc = eDepthTestFunc_LessOrEqual;
        bool mbCurrentCullActive = true;
        eCullMode mCullMode = eCullMode_CounterClockwise;
        eMaterialChannelMode mCurrentChannelMode = eMaterialChannelMode_RGBA;
        // LastEnum is no usable mode, so the first real alpha mode counts as a change. The limit
        // of -1 and the blend mode's LastEnum below work the same way.
        eMaterialAlphaMode mCurrentAlphaMode = eMaterialAlphaMode_LastEnum;
        float mfCurrentAlphaLimit = -1;
        eMaterialBlendMode mCurrentBlendMode = eMaterialBlendMode_LastEnum;
        // Null means no texture on that unit. Slots hold bare addresses, so clear a texture's slot
        // before the texture is deleted.
        iTexture* mvCurrentTexture[kRenderFunctionsTextureUnits] = {};
        iGpuProgram* mpCurrentProgram = nullptr;
        iVertexBuffer* mpCurrentVtxBuffer = nullptr;
        // Null is itself a matrix argument a caller can pass, so it cannot also stand for an
        // unknown device state; UnsetMatrixMarker does that.
        const cMatrixf* mpCurrentMatrix = nullptr;

        // What the renderer's material setup last applied; a program change forgets it.
        const void* mpCurrentMaterialSetup = nullptr;
        // Stored as untyped addresses, so these two serve for identity comparison and say nothing
        // about whether the object behind them has changed since.
        const void* mpCurrentMaterialProgramSetup = nullptr;

    private:
        // No caller can pass this, so the next SetMatrix always reaches the device.
        static const cMatrixf* UnsetMatrixMarker();
        // Needed whenever the device's model matrix was written other than through SetMatrix;
        // otherwise the old pointer could still match and the next SetMatrix would be skipped.
        void UnsetCurrentMatrix() { mpCurrentMatrix = UnsetMatrixMarker(); }
        cVector2l TargetPos() const;
    };
} // namespace vyr
