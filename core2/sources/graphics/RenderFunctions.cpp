/*
 * Puts a state cache between rendering code and the low level device: a setter compares the
 * request with the last recorded value, returns false if they match, and otherwise forwards it and
 * records it. SetupRenderFunctions must come first, then InitAndResetRenderFunctions for a pass
 * and ExitAndCleanUpRenderFunctions after it. The cache is only right while device state is
 * changed through these methods, so code that bypasses it must restore or forget the affected
 * entry. Scissoring, clearing and frame buffer binding share the render target's position and
 * size, and an optional region narrows them further. Stencil functions, quads and lines go
 * straight to the device.
 */
#include "graphics/RenderFunctions.h"

#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // The names are looked up by enum value, so the table has to follow the order of
        // eDepthTestFunc. The guard tests against the enum's end and not the array length, so a
        // new enumerator needs a new name here too.
        const char* DepthFuncName(eDepthTestFunc aFunc)
        {
            static const char* const kNames[] = {"Never",    "Less",           "LessOrEqual",
                                                 "Greater",  "GreaterOrEqual", "Equal",
                                                 "NotEqual", "Always"};
            if (aFunc < 0 || aFunc >= eDepthTestFunc_LastEnum)
                return "Unknown";
            return kNames[aFunc];
        }

        const char* CullModeName(eCullMode aMode)
        {
            if (aMode == eCullMode_Clockwise)
                return "Clockwise";
            if (aMode == eCullMode_CounterClockwise)
                return "CounterClockwise";
            return "Unknown";
        }

        // Writes the matrix one first index at a time, m[0][0] to m[0][3] first. Extremely large
        // values may not fit in the buffer; snprintf then cuts the text short but still terminates
        // it.
        tString MatrixText(const cMatrixf& m)
        {
            char buf[512];
            snprintf(buf, sizeof(buf),
                     "[%f : %f : %f : %f] [%f : %f : %f : %f] [%f : %f : %f : %f] [%f : %f : %f "
                     ": %f]",
                     m.m[0][0], m.m[0][1], m.m[0][2], m.m[0][3], m.m[1][0], m.m[1][1], m.m[1][2],
                     m.m[1][3], m.m[2][0], m.m[2][1], m.m[2][2], m.m[2][3], m.m[3][0], m.m[3][1],
                     m.m[3][2], m.m[3][3]);
            return buf;
        }

        // Returns a string by value so that callers can use c_str() inside a Log call: the
        // temporary lives until that whole expression ends. Keeping the pointer for a later
        // statement would leave it dangling.
        tString Vec3Text(const cVector3f& v)
        {
            char buf[128];
            snprintf(buf, sizeof(buf), "%f : %f : %f", v.x, v.y, v.z);
            return buf;
        }

        tString Vec2Text(const cVector2f& v)
        {
            char buf[96];
            snprintf(buf, sizeof(buf), "%f : %f", v.x, v.y);
            return buf;
        }
    } // namespace

    // Only the address matters here, not the identity contents. SetMatrix accepts null as a real
    // request for the view matrix alone, so null cannot also mean that nothing is known to be set.
    // A distinct static address can, as long as callers do not pass it in as a model matrix.
    const cMatrixf* iRenderFunctions::UnsetMatrixMarker()
    {
        static const cMatrixf kMarker = cMatrixf::Identity;
        return &kMarker;
    }

    // Without a render target the origin is (0, 0), so callers can add the result without testing
    // for null.
    cVector2l iRenderFunctions::TargetPos() const
    {
        return mpCurrentRenderTarget != nullptr ? mpCurrentRenderTarget->mvPos : cVector2l(0, 0);
    }

    //------------------------------------------------------------------

    void iRenderFunctions::SetupRenderFunctions(iLowLevelGraphics* apLowLevelGraphics)
    {
        // The pointer is dereferenced right away and must not be null. The screen size is read
        // once here; if it changes later, this method has to run again, because the stored copy
        // stands in for the buffer size whenever no frame buffer is bound.
        mpLowLevelGraphics = apLowLevelGraphics;
        mvScreenSize = mpLowLevelGraphics->GetScreenSizeInt();
        mvScreenSizeFloat = mpLowLevelGraphics->GetScreenSizeFloat();
    }

    // Starts a pass by storing its inputs and resetting the cache. Frustum, target and matrices
    // are held as raw pointers, so they must outlive their use in the pass.
    void iRenderFunctions::InitAndResetRenderFunctions(cFrustum* apFrustum,
                                                       cRenderTarget* apRenderTarget, bool abLog,
                                                       bool abUseRegion,
                                                       const cVector2l& avRegionPos,
                                                       const cVector2l& avRegionSize)
    {
        mpCurrentFrustum = apFrustum;
        mpCurrentRenderTarget = apRenderTarget;
        mbLog = abLog;
        mbUseRegion = abUseRegion;
        mvRegionPos = avRegionPos;
        mvRegionSize = avRegionSize;
        mbRegionScissorActive = false;

        // These assignments only record a state and make no device call. The device must therefore
        // already have depth test, depth write and culling on, stencil and scissor off, and so on;
        // otherwise a first request for the recorded value would be skipped and the difference
        // would remain.
        mbCurrentDepthTest = true;
        mbCurrentDepthWrite = true;
        mbCurrentStencilActive = false;
        mvCurrentScissorRectPos = cVector2l(0, 0);
        // A negative size means that no rectangle has been recorded. SetScissorRect clamps sizes
        // to zero or more, so this value cannot equal a real request.
        mvCurrentScissorRectSize = cVector2l(-1, -1);
        mbCurrentScissorActive = false;
        mCurrentDepthTestFunc = eDepthTestFunc_LessOrEqual;
        mbCurrentCullActive = true;
        mCullMode = eCullMode_CounterClockwise;
        mCurrentChannelMode = eMaterialChannelMode_RGBA;
        // Alpha mode, blend mode and alpha limit start at values that ordinary requests do not
        // use, so the first real request for them reaches the device whatever state it was in.
        mCurrentAlphaMode = eMaterialAlphaMode_LastEnum;
        mCurrentBlendMode = eMaterialBlendMode_LastEnum;
        mfCurrentAlphaLimit = -1;
        for (iTexture*& pTex : mvCurrentTexture)
            pTex = nullptr;
        mpCurrentProgram = nullptr;
        mpCurrentVtxBuffer = nullptr;
        mpCurrentProjectionMatrix = nullptr;
        mpCurrentMaterialSetup = nullptr;
        mpCurrentMaterialProgramSetup = nullptr;
        // Makes the first SetMatrix call go through, even one that passes null.
        UnsetCurrentMatrix();

        iFrameBuffer* pBuffer = apRenderTarget != nullptr ? apRenderTarget->mpFrameBuffer : nullptr;
        // A target without its own frame buffer draws to the screen, so the screen size applies.
        cVector2l vBufferSize = pBuffer != nullptr ? pBuffer->GetSize() : mvScreenSize;
        mvCurrentFrameBufferSize = vBufferSize;
        mvRenderTargetSize = apRenderTarget != nullptr ? apRenderTarget->mvSize : cVector2l(-1, -1);
        // A negative component means the full extent of the buffer, decided per axis. With mvSize
        // (256, -1) on a 1024x768 buffer, the target size becomes 256x768.
        if (mvRenderTargetSize.x < 0)
            mvRenderTargetSize.x = vBufferSize.x;
        if (mvRenderTargetSize.y < 0)
            mvRenderTargetSize.y = vBufferSize.y;
    }

    // Undoes the region scissor, which would otherwise keep clipping whatever is drawn after the
    // pass. Clearing mbUseRegion makes a second call do nothing. Other device state stays as the
    // pass left it.
    void iRenderFunctions::ExitAndCleanUpRenderFunctions()
    {
        if (mbUseRegion)
        {
            mbUseRegion = false;
            if (mbLog)
                Log("  Setting scissor active: 0\n");
            mpLowLevelGraphics->SetScissorActive(false);
        }
    }

    //------------------------------------------------------------------
    // Cached switches

    bool iRenderFunctions::SetDepthTest(bool abX)
    {
        // The early return comes before logging, so the log shows real state changes and not
        // repeated requests.
        if (mbCurrentDepthTest == abX)
            return false;
        if (mbLog)
            Log("  Setting depth test active: %d\n", abX ? 1 : 0);
        mpLowLevelGraphics->SetDepthTestActive(abX);
        mbCurrentDepthTest = abX;
        return true;
    }

    bool iRenderFunctions::SetDepthWrite(bool abX)
    {
        if (mbCurrentDepthWrite == abX)
            return false;
        if (mbLog)
            Log("  Setting depth write active: %d\n", abX ? 1 : 0);
        mpLowLevelGraphics->SetDepthWriteActive(abX);
        mbCurrentDepthWrite = abX;
        return true;
    }

    bool iRenderFunctions::SetStencilActive(bool abX)
    {
        if (mbCurrentStencilActive == abX)
            return false;
        if (mbLog)
            Log("  Setting stencil active: %d\n", abX ? 1 : 0);
        mpLowLevelGraphics->SetStencilActive(abX);
        mbCurrentStencilActive = abX;
        return true;
    }

    bool iRenderFunctions::SetCullActive(bool abX)
    {
        if (mbCurrentCullActive == abX)
            return false;
        if (mbLog)
            Log("  Setting cull active: %d\n", abX ? 1 : 0);
        mpLowLevelGraphics->SetCullActive(abX);
        mbCurrentCullActive = abX;
        return true;
    }

    // Only the comparison function is changed; whether the test runs at all is tracked separately
    // by SetDepthTest.
    bool iRenderFunctions::SetDepthTestFunc(eDepthTestFunc aFunc)
    {
        if (mCurrentDepthTestFunc == aFunc)
            return false;
        if (mbLog)
            Log("  Setting depth func: %s\n", DepthFuncName(aFunc));
        mpLowLevelGraphics->SetDepthTestFunc(aFunc);
        mCurrentDepthTestFunc = aFunc;
        return true;
    }

    bool iRenderFunctions::SetAlphaMode(eMaterialAlphaMode aMode)
    {
        if (mCurrentAlphaMode == aMode)
            return false;
        // Trans is the one mode that needs the alpha test; whichever other value is passed turns
        // it off. The threshold is not touched here and comes from SetAlphaLimit.
        if (aMode == eMaterialAlphaMode_Trans)
        {
            if (mbLog)
                Log("  Setting alpha mode: Trans\n");
            mpLowLevelGraphics->SetAlphaTestActive(true);
        }
        else
        {
            if (mbLog)
                Log("  Setting alpha mode: Solid\n");
            mpLowLevelGraphics->SetAlphaTestActive(false);
        }
        mCurrentAlphaMode = aMode;
        return true;
    }

    bool iRenderFunctions::SetAlphaLimit(float afLimit)
    {
        // An exact float comparison is enough, because the cache only has to recognise the same
        // value being passed again. A tiny difference merely costs one extra device call.
        if (mfCurrentAlphaLimit == afLimit)
            return false;
        if (mbLog)
            Log("  Setting alpha limit: %f\n", afLimit);
        // The comparison is GreaterOrEqual, so a fragment whose alpha equals the limit is kept:
        // with a limit of 0.5, alpha 0.5 passes and 0.49 is dropped.
        mpLowLevelGraphics->SetAlphaTestFunc(eAlphaTestFunc_GreaterOrEqual, afLimit);
        mfCurrentAlphaLimit = afLimit;
        return true;
    }

    bool iRenderFunctions::SetChannelMode(eMaterialChannelMode aMode)
    {
        if (mCurrentChannelMode == aMode)
            return false;
        switch (aMode)
        {
        case eMaterialChannelMode_RGBA:
            if (mbLog)
                Log("  Setting channel mode: RGBA\n");
            // The four flags are red, green, blue and alpha, so the RGB and A modes are exact
            // complements of each other.
            mpLowLevelGraphics->SetColorWriteActive(true, true, true, true);
            break;
        case eMaterialChannelMode_RGB:
            if (mbLog)
                Log("  Setting channel mode: RGB\n");
            mpLowLevelGraphics->SetColorWriteActive(true, true, true, false);
            break;
        case eMaterialChannelMode_A:
            if (mbLog)
                Log("  Setting channel mode: A\n");
            mpLowLevelGraphics->SetColorWriteActive(false, false, false, true);
            break;
        case eMaterialChannelMode_None:
            if (mbLog)
                Log("  Setting channel mode: None\n");
            mpLowLevelGraphics->SetColorWriteActive(false, false, false, false);
            break;
        default:
            break;
        }
        mCurrentChannelMode = aMode;
        return true;
    }

    bool iRenderFunctions::SetBlendMode(eMaterialBlendMode aMode)
    {
        if (mCurrentBlendMode == aMode)
            return false;
        // Recorded before the work because the None branch returns early; both paths then leave
        // the cache up to date.
        mCurrentBlendMode = aMode;
        if (aMode == eMaterialBlendMode_None)
        {
            if (mbLog)
                Log("  Setting blend mode: None\n");
            mpLowLevelGraphics->SetBlendActive(false);
            return true;
        }
        // Blending is switched on again for each change between two blending modes, since only the
        // mode is cached and not the on/off switch by itself.
        mpLowLevelGraphics->SetBlendActive(true);
        switch (aMode)
        {
        case eMaterialBlendMode_Add:
            if (mbLog)
                Log("  Setting blend mode: Add\n");
            // The first factor scales the incoming colour and the second the colour already in the
            // buffer. One and One simply add: 0.3 over 0.4 gives 0.7.
            mpLowLevelGraphics->SetBlendFunc(eBlendFunc_One, eBlendFunc_One);
            break;
        case eMaterialBlendMode_Mul:
            if (mbLog)
                Log("  Setting blend mode: Mul\n");
            // The incoming colour contributes nothing directly and only scales what is there: 0.5
            // over 0.6 gives 0.3.
            mpLowLevelGraphics->SetBlendFunc(eBlendFunc_Zero, eBlendFunc_SrcColor);
            break;
        case eMaterialBlendMode_MulX2:
            if (mbLog)
                Log("  Setting blend mode: MulX2\n");
            // Both terms equal source times destination, so their sum is twice the product. A
            // source of 0.5 is neutral: 0.5 * 0.6 + 0.6 * 0.5 leaves 0.6 unchanged, while brighter
            // values lighten and darker ones darken.
            mpLowLevelGraphics->SetBlendFunc(eBlendFunc_DestColor, eBlendFunc_SrcColor);
            break;
        case eMaterialBlendMode_Alpha:
            if (mbLog)
                Log("  Setting blend mode: Alpha\n");
            // A colour of 0.8 with alpha 0.25 over 0.4 gives 0.8 * 0.25 + 0.4 * 0.75 = 0.5.
            mpLowLevelGraphics->SetBlendFunc(eBlendFunc_SrcAlpha, eBlendFunc_OneMinusSrcAlpha);
            break;
        case eMaterialBlendMode_PremulAlpha:
            if (mbLog)
                Log("  Setting blend mode: PremulAlpha\n");
            // The colour is expected to be multiplied by its alpha already, so it is added in
            // full. The Alpha example stored as 0.2 with alpha 0.25 gives the same 0.2 + 0.4 *
            // 0.75 = 0.5.
            mpLowLevelGraphics->SetBlendFunc(eBlendFunc_One, eBlendFunc_OneMinusSrcAlpha);
            break;
        default:
            break;
        }
        return true;
    }

    // mCullMode holds the mode actually sent to the device, after inversion. With inversion on, a
    // request for CounterClockwise becomes Clockwise before the comparison, so the cache must not
    // be read as the mode the caller asked for. Pass false for abRespectInvert to set a mode
    // literally.
    bool iRenderFunctions::SetCullMode(eCullMode aMode, bool abRespectInvert)
    {
        if (abRespectInvert && mbInvertCullMode)
            aMode = aMode == eCullMode_Clockwise ? eCullMode_CounterClockwise : eCullMode_Clockwise;
        if (mCullMode == aMode)
            return false;
        if (mbLog)
            Log("  Setting cull mode: %s\n", CullModeName(aMode));
        mpLowLevelGraphics->SetCullMode(aMode);
        mCullMode = aMode;
        return true;
    }

    bool iRenderFunctions::SetInvertCullMode(bool abX)
    {
        if (mbInvertCullMode == abX)
            return false;
        mbInvertCullMode = abX;
        if (mbLog)
            Log(" Inverting Cull Modes!\n");
        // Flips the mode in force at once, so that drawing is right without waiting for the next
        // SetCullMode. The false is essential: mbInvertCullMode has already changed, and with true
        // a switch to inverted would be flipped twice and cancel itself out. From
        // CounterClockwise, turning inversion on sends Clockwise, and turning it off sends
        // CounterClockwise again.
        SetCullMode(mCullMode == eCullMode_Clockwise ? eCullMode_CounterClockwise
                                                     : eCullMode_Clockwise,
                    false);
        return true;
    }

    //------------------------------------------------------------------
    // Stencil

    void iRenderFunctions::SetStencilWriteMask(unsigned int alMask)
    {
        mpLowLevelGraphics->SetStencilWriteMask(alMask);
    }

    void iRenderFunctions::SetStencil(eStencilFunc aFunc, int alRef, unsigned int aMask,
                                      eStencilOp aFailOp, eStencilOp aZFailOp, eStencilOp aZPassOp)
    {
        mpLowLevelGraphics->SetStencil(aFunc, alRef, aMask, aFailOp, aZFailOp, aZPassOp);
    }

    void iRenderFunctions::SetStencilTwoSide(eStencilFunc aFrontFunc, eStencilFunc aBackFunc,
                                             int alRef, unsigned int aMask, eStencilOp aFrontFailOp,
                                             eStencilOp aFrontZFailOp, eStencilOp aFrontZPassOp,
                                             eStencilOp aBackFailOp, eStencilOp aBackZFailOp,
                                             eStencilOp aBackZPassOp)
    {
        mpLowLevelGraphics->SetStencilTwoSide(aFrontFunc, aBackFunc, alRef, aMask, aFrontFailOp,
                                              aFrontZFailOp, aFrontZPassOp, aBackFailOp,
                                              aBackZFailOp, aBackZPassOp);
    }

    //------------------------------------------------------------------
    // Textures, programs, geometry

    bool iRenderFunctions::SetTexture(int alUnit, iTexture* apTexture)
    {
        // The check has to come before the cache lookup, since the unit indexes a fixed array of
        // kRenderFunctionsTextureUnits entries. A false result therefore means either a bad unit
        // or a texture that was already set.
        if (alUnit < 0 || alUnit >= kRenderFunctionsTextureUnits)
        {
            Error("Texture unit %d is out of range\n", alUnit);
            return false;
        }
        if (mvCurrentTexture[alUnit] == apTexture)
            return false;
        if (mbLog)
        {
            // Null is a valid request that empties the unit, so the name may only be read on this
            // branch.
            if (apTexture != nullptr)
                Log("  Setting texture unit: %d, %d/'%s'\n", alUnit,
                    static_cast<int>(reinterpret_cast<size_t>(apTexture)),
                    apTexture->GetName().c_str());
            else
                Log("  Setting texture unit: %d, 'NULL\n", alUnit);
        }
        mpLowLevelGraphics->SetTexture(alUnit, apTexture);
        mvCurrentTexture[alUnit] = apTexture;
        return true;
    }

    // Both ends are included: units 2 to 4 set three units. If the last is below the first nothing
    // happens, and units out of range are reported one by one by SetTexture while the rest are
    // still set.
    void iRenderFunctions::SetTextureRange(iTexture* apTexture, int alFirstUnit, int alLastUnit)
    {
        for (int i = alFirstUnit; i <= alLastUnit; ++i)
            SetTexture(i, apTexture);
    }

    bool iRenderFunctions::SetProgram(iGpuProgram* apProgram)
    {
        if (mpCurrentProgram == apProgram)
            return false;
        if (apProgram != nullptr)
        {
            if (mbLog)
                Log("  Setting gpu program %d : '%s'\n",
                    static_cast<int>(reinterpret_cast<size_t>(apProgram)),
                    apProgram->GetName().c_str());
            apProgram->Bind();
        }
        else
        {
            if (mbLog)
                Log("  Setting gpu program NULL\n");
            // The old program is unbound only when switching to none. When going from one program
            // to another, the new Bind is relied on to replace it.
            if (mpCurrentProgram != nullptr)
                mpCurrentProgram->UnBind();
        }
        mpCurrentProgram = apProgram;
        // The material setups recorded for the previous program do not carry over, so they are
        // forgotten whenever the program really changes. The early return above keeps them when
        // the same program is set again.
        mpCurrentMaterialSetup = nullptr;
        mpCurrentMaterialProgramSetup = nullptr;
        return true;
    }

    bool iRenderFunctions::SetVertexBuffer(iVertexBuffer* apVtxBuffer)
    {
        if (mpCurrentVtxBuffer == apVtxBuffer)
            return false;
        if (mbLog)
        {
            if (apVtxBuffer != nullptr)
                Log("  Setting vertex buffer: %d\n",
                    static_cast<int>(reinterpret_cast<size_t>(apVtxBuffer)));
            else
                Log("  Setting vertex buffer: NULL\n");
        }
        // The old buffer is unbound before the new one is bound; the other way round, the unbind
        // could undo state that the new buffer had just set.
        if (mpCurrentVtxBuffer != nullptr)
            mpCurrentVtxBuffer->UnBind();
        if (apVtxBuffer != nullptr)
            apVtxBuffer->Bind();
        mpCurrentVtxBuffer = apVtxBuffer;
        return true;
    }

    void iRenderFunctions::DrawCurrent(eVertexBufferDrawType aDrawType)
    {
        // Drawing with no buffer set is quietly ignored, so SetVertexBuffer must have been given a
        // buffer first.
        if (mpCurrentVtxBuffer == nullptr)
            return;
        if (mbLog)
            Log("   Drawing vertex buffer\n");
        mpCurrentVtxBuffer->Draw(aDrawType);
    }

    // Reads the triangles back from the vertex buffer and draws them as lines, so it needs index
    // and position data that the CPU can read. The buffer does not become the current one, and
    // edges shared by two triangles are drawn twice.
    void iRenderFunctions::DrawWireFrame(iVertexBuffer* apVtxBuffer, const cColor& aColor)
    {
        if (apVtxBuffer == nullptr)
            return;
        // A negative mlElementNum means no limit was set, so the full index count is used.
        int lIndexNum = apVtxBuffer->mlElementNum;
        if (lIndexNum < 0)
            lIndexNum = apVtxBuffer->GetIndexNum();
        const unsigned int* pIndices = apVtxBuffer->GetIndices();
        const float* pPos = apVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
        int lStride = apVtxBuffer->GetElementNum(eVertexBufferElement_Position);
        int lVertexNum = apVtxBuffer->GetVertexNum();
        // The stride counts floats per vertex, and at least three are needed because x, y and z
        // are read below.
        if (pIndices == nullptr || pPos == nullptr || lStride < 3)
            return;

        // Only complete triangles are taken. With 7 indices, tri runs over 0 and 3, and the
        // leftover index is ignored.
        for (int tri = 0; tri + 2 < lIndexNum; tri += 3)
        {
            cVector3f vCorner[3];
            bool bValid = true;
            for (int i = 0; i < 3; ++i)
            {
                int lIdx = static_cast<int>(pIndices[tri + i]);
                // A bad index must not read outside the array.
                if (lIdx < 0 || lIdx >= lVertexNum)
                {
                    bValid = false;
                    break;
                }
                const float* p = &pPos[lIdx * lStride];
                vCorner[i] = cVector3f(p[0], p[1], p[2]);
            }
            // One bad corner drops just this triangle; the remaining ones are still drawn.
            if (!bValid)
                continue;
            // The modulo closes the outline: corners 0-1, 1-2 and 2-0.
            for (int i = 0; i < 3; ++i)
                mpLowLevelGraphics->DrawLine(vCorner[i], vCorner[(i + 1) % 3], aColor);
        }
    }

    void iRenderFunctions::DrawQuad(const cVector3f& avPos, const cVector2f& avSize,
                                    const cVector2f& avMinUV, const cVector2f& avMaxUV,
                                    bool abFlipV, const cColor& aColor)
    {
        if (mbLog)
            Log("   Drawing quad to: pos (%s) size (%s) uv: (%s)-(%s)\n", Vec3Text(avPos).c_str(),
                Vec2Text(avSize).c_str(), Vec2Text(avMinUV).c_str(), Vec2Text(avMaxUV).c_str());
        // Flipping swaps only the V coordinates of the two corners: (0, 0)-(1, 1) is passed on as
        // (0, 1)-(1, 0), so the image turns upside down without being mirrored sideways.
        if (abFlipV)
            mpLowLevelGraphics->DrawQuad(avPos, avSize, cVector2f(avMinUV.x, avMaxUV.y),
                                         cVector2f(avMaxUV.x, avMinUV.y), aColor);
        else
            mpLowLevelGraphics->DrawQuad(avPos, avSize, avMinUV, avMaxUV, aColor);
    }

    void iRenderFunctions::DrawQuad(const cVector3f& avPos, const cVector2f& avSize,
                                    const cVector2f& avMinUV0, const cVector2f& avMaxUV0,
                                    const cVector2f& avMinUV1, const cVector2f& avMaxUV1,
                                    bool abFlipV, const cColor& aColor)
    {
        if (mbLog)
            Log("   Drawing quad to: pos (%s) size (%s) uv0: (%s)-(%s) uv1: (%s)-(%s)\n",
                Vec3Text(avPos).c_str(), Vec2Text(avSize).c_str(), Vec2Text(avMinUV0).c_str(),
                Vec2Text(avMaxUV0).c_str(), Vec2Text(avMinUV1).c_str(), Vec2Text(avMaxUV1).c_str());
        // One flag flips both coordinate sets; they cannot be flipped separately.
        if (abFlipV)
            mpLowLevelGraphics->DrawQuad(
                avPos, avSize, cVector2f(avMinUV0.x, avMaxUV0.y), cVector2f(avMaxUV0.x, avMinUV0.y),
                cVector2f(avMinUV1.x, avMaxUV1.y), cVector2f(avMaxUV1.x, avMinUV1.y), aColor);
        else
            mpLowLevelGraphics->DrawQuad(avPos, avSize, avMinUV0, avMaxUV0, avMinUV1, avMaxUV1,
                                         aColor);
    }

    iTexture* iRenderFunctions::CreateRenderTexture(const tString& asName, const cVector2l& avSize,
                                                    ePixelFormat aPixelFormat,
                                                    eTextureFilter aFilter, eTextureType aType)
    {
        iTexture* pTexture = mpGraphics->CreateTexture(asName, aType, eTextureUsage_RenderTarget);
        if (pTexture == nullptr)
        {
            Error("Could not create texture '%s'\n", asName.c_str());
            return nullptr;
        }
        // No pixel data is supplied, since the contents are meant to come from rendering. The
        // depth of 0 accompanies a size given only as width and height.
        if (pTexture->CreateFromRawData(cVector3l(avSize.x, avSize.y, 0), aPixelFormat, nullptr))
        {
            // Clamping keeps filtering at the border from blending in texels from the opposite
            // edge, which would show when the texture is drawn across the screen.
            pTexture->SetWrapSTR(eTextureWrap_ClampToEdge);
            pTexture->SetFilter(aFilter);
        }
        else
        {
            Error("Could not create texture '%s'\n", asName.c_str());
        }
        return pTexture;
    }

    void iRenderFunctions::CopyFrameBufferToTexure(iTexture* apTexture, const cVector2l& avPos,
                                                   const cVector2l& avSize,
                                                   const cVector2l& avTexOffset,
                                                   bool abAddTargetOffset)
    {
        if (apTexture == nullptr)
            return;
        cVector2l vOffset = avTexOffset;
        // Moves the destination by the target's position, so the copy lands in the texture where
        // the target lies in its buffer. With a target at (64, 32) and an offset of (0, 0),
        // writing starts at (64, 32). The source position avPos is not shifted.
        if (abAddTargetOffset)
            vOffset += TargetPos();
        if (mbLog)
            Log(" Copying current to texture '%s' (%d). Pos: %d:%d Size: %dx%d TextureOffset: "
                "%d:%d\n",
                apTexture->GetName().c_str(), static_cast<int>(reinterpret_cast<size_t>(apTexture)),
                avPos.x, avPos.y, avSize.x, avSize.y, vOffset.x, vOffset.y);
        mpLowLevelGraphics->CopyFrameBufferToTexure(apTexture, avPos, avSize, vOffset);
    }

    //------------------------------------------------------------------
    // Matrices

    bool iRenderFunctions::SetMatrix(cMatrixf* apMatrix)
    {
        if (mpCurrentMatrix == apMatrix)
            return false;
        // With no frustum, the view is the identity and model matrices are used as they are.
        const cMatrixf& mtxView =
            mpCurrentFrustum != nullptr ? mpCurrentFrustum->GetViewMatrix() : cMatrixf::Identity;
        if (apMatrix != nullptr)
        {
            if (mbLog)
                Log("  Setting model matrix: %d / %s\n",
                    static_cast<int>(reinterpret_cast<size_t>(apMatrix)),
                    MatrixText(*apMatrix).c_str());
            // The device takes one combined matrix, so the view is multiplied in here, as the left
            // operand. Swapping the operands would give a different transform.
            mpLowLevelGraphics->SetMatrix(eMatrix_ModelView, cMath::MatrixMul(mtxView, *apMatrix));
        }
        else
        {
            if (mbLog)
                Log("  Setting model matrix: NULL\n");
            mpLowLevelGraphics->SetMatrix(eMatrix_ModelView, mtxView);
        }
        mpCurrentMatrix = apMatrix;
        return true;
    }

    void iRenderFunctions::SetModelViewMatrix(const cMatrixf& a_mtxModelView)
    {
        if (mbLog)
            Log("  Setting view matrix: %s\n", cMath::MatrixToChar(a_mtxModelView));
        mpLowLevelGraphics->SetMatrix(eMatrix_ModelView, a_mtxModelView);
        // The device now holds a matrix that belongs to no cached pointer. Without this, a later
        // SetMatrix with the earlier pointer would be skipped and the wrong matrix would stay in
        // use.
        UnsetCurrentMatrix();
    }

    bool iRenderFunctions::SetProjectionMatrix(const cMatrixf* apProjMatrix)
    {
        // Null is refused because mpCurrentProjectionMatrix uses it to mean that no cached
        // projection is in force, as after a flat projection.
        if (mpCurrentProjectionMatrix == apProjMatrix || apProjMatrix == nullptr)
            return false;
        if (mbLog)
            Log(" Setting projection matrix: %d  %s.\n",
                static_cast<int>(reinterpret_cast<size_t>(apProjMatrix)),
                MatrixText(*apProjMatrix).c_str());
        mpLowLevelGraphics->SetMatrix(eMatrix_Projection, *apProjMatrix);
        // Forces the next SetMatrix to send the model view again, so a new projection is not
        // paired with one left from earlier drawing.
        UnsetCurrentMatrix();
        mpCurrentProjectionMatrix = apProjMatrix;
        return true;
    }

    void iRenderFunctions::SetFrustumProjection(cFrustum* apFrustum)
    {
        if (apFrustum == nullptr)
            return;
        // The address of the frustum's matrix acts as the cache key, so setting the same frustum
        // twice sends its projection once.
        SetProjectionMatrix(&apFrustum->GetProjectionMatrix());
        SetInvertCullMode(mpCurrentFrustum != nullptr && mpCurrentFrustum->GetInvertsCullMode());
    }

    // Returns to the pass's own frustum, for example after a flat projection; without a frustum it
    // does nothing.
    void iRenderFunctions::SetNormalFrustumProjection()
    {
        SetFrustumProjection(mpCurrentFrustum);
    }

    void iRenderFunctions::SetFlatProjection(const cVector2f& avSize, float afMin, float afMax)
    {
        if (mbLog)
            Log(" Setting Ortho Projection size: %fx%f, minz: %f maxz: %f\n", avSize.x, avSize.y,
                afMin, afMax);
        mpLowLevelGraphics->SetOrthoProjection(avSize, afMin, afMax);
        // The model view is cleared along with the projection, so coordinates are taken directly
        // in the flat space, with no camera transform.
        mpLowLevelGraphics->SetIdentityMatrix(eMatrix_ModelView);
        UnsetCurrentMatrix();
        // Forgets the perspective projection that was just overwritten; otherwise setting the same
        // frustum again would look redundant and the flat projection would stay.
        mpCurrentProjectionMatrix = nullptr;
        // Inversion belongs to the frustum's view, so flat drawing goes back to normal culling.
        SetInvertCullMode(false);
    }

    void iRenderFunctions::SetFlatProjectionMinMax(const cVector3f& avMin, const cVector3f& avMax)
    {
        if (mbLog)
            Log(" Setting Ortho Projection min: %s, max: %s\n", Vec3Text(avMin).c_str(),
                Vec3Text(avMax).c_str());
        // Takes explicit corners instead of a size, so the origin need not lie at an edge of the
        // view. The cache is dropped in the same way as for SetFlatProjection.
        mpLowLevelGraphics->SetOrthoProjection(avMin, avMax);
        mpLowLevelGraphics->SetIdentityMatrix(eMatrix_ModelView);
        UnsetCurrentMatrix();
        mpCurrentProjectionMatrix = nullptr;
        SetInvertCullMode(false);
    }

    //------------------------------------------------------------------
    // Frame buffers, scissor, clearing

    void iRenderFunctions::SetFrameBuffer(iFrameBuffer* apFrameBuffer, bool abUseTargetArea,
                                          bool abRegionScissor)
    {
        const char* sName = apFrameBuffer != nullptr ? apFrameBuffer->GetName().c_str() : "NULL";
        int lId = static_cast<int>(reinterpret_cast<size_t>(apFrameBuffer));
        if (abUseTargetArea && mpCurrentRenderTarget != nullptr)
        {
            if (mbLog)
                Log(" Setting FrameBuffer %d '%s', pos: %d,%d size: %dx%d\n", lId, sName,
                    mpCurrentRenderTarget->mvPos.x, mpCurrentRenderTarget->mvPos.y,
                    mpCurrentRenderTarget->mvSize.x, mpCurrentRenderTarget->mvSize.y);
            mpLowLevelGraphics->SetCurrentFrameBuffer(apFrameBuffer, mpCurrentRenderTarget->mvPos,
                                                      mpCurrentRenderTarget->mvSize);
        }
        else
        {
            if (mbLog)
                Log(" Setting FrameBuffer %d '%s', default size\n", lId, sName);
            // Position (0, 0) with size (-1, -1) asks for the full buffer, the same meaning a
            // negative size has for render targets.
            mpLowLevelGraphics->SetCurrentFrameBuffer(apFrameBuffer, cVector2l(0, 0),
                                                      cVector2l(-1, -1));
        }

        // Saved before it is overwritten, because the region code below has to know whether the
        // buffer size changed.
        cVector2l vPrevSize = mvCurrentFrameBufferSize;
        mvCurrentFrameBufferSize =
            apFrameBuffer != nullptr ? apFrameBuffer->GetSize() : mvScreenSize;

        if (!mbUseRegion)
            return;

        // Buffers that the region does not apply to are drawn with the scissor off.
        // mbRegionScissorActive remembers this, so the next buffer that wants the region turns it
        // on again.
        if (!abRegionScissor)
        {
            if (mbRegionScissorActive)
            {
                if (mbLog)
                    Log("  Setting scissor active: 0\n");
                mpLowLevelGraphics->SetScissorActive(false);
                mbRegionScissorActive = false;
            }
            return;
        }

        bool bWasOn = mbRegionScissorActive;
        if (!bWasOn)
        {
            if (mbLog)
                Log("  Setting scissor active: 1\n");
            mpLowLevelGraphics->SetScissorActive(true);
        }
        // The rectangle is sent when the scissor was off or the buffer size differs. Switching
        // between two buffers of equal size with the scissor already on sends nothing.
        if (!bWasOn || vPrevSize != mvCurrentFrameBufferSize)
        {
            if (mbLog)
                Log("  Setting scissor rect: %d, %d, %dx%d\n", mvRegionPos.x, mvRegionPos.y,
                    mvRegionSize.x, mvRegionSize.y);
            mpLowLevelGraphics->SetScissorRect(mvRegionPos, mvRegionSize);
        }
        mbRegionScissorActive = true;
    }

    // Takes a position relative to the render target, converts it to buffer coordinates and clips
    // it to the region, or to the target if there is no region. With target (0, 0) and a region at
    // (100, 100) of 200x200, a request at (50, 120) of 100x300 becomes (100, 120) of 50x180.
    bool iRenderFunctions::SetScissorRect(const cVector2l& avPos, const cVector2l& avSize,
                                          bool abAutoEnable)
    {
        cVector2l vPos = avPos + TargetPos();
        cVector2l vSize = avSize;

        cVector2l vAreaPos = mbUseRegion ? mvRegionPos : TargetPos();
        cVector2l vAreaSize = mbUseRegion ? mvRegionSize : mvRenderTargetSize;
        cVector2l vAreaEnd = vAreaPos + vAreaSize;
        if (vPos.x < vAreaPos.x)
        {
            // Moving the near edge inward must shorten the size by the same amount, or the far
            // edge would move too. The size has to be reduced before the position is overwritten.
            vSize.x -= vAreaPos.x - vPos.x;
            vPos.x = vAreaPos.x;
        }
        if (vPos.y < vAreaPos.y)
        {
            vSize.y -= vAreaPos.y - vPos.y;
            vPos.y = vAreaPos.y;
        }
        if (vPos.x + vSize.x > vAreaEnd.x)
            vSize.x = vAreaEnd.x - vPos.x;
        if (vPos.y + vSize.y > vAreaEnd.y)
            vSize.y = vAreaEnd.y - vPos.y;
        // Entirely outside the area: nothing may be drawn, not everything.
        if (vSize.x < 0)
            vSize.x = 0;
        if (vSize.y < 0)
            vSize.y = 0;

        // The comparison uses the clipped rectangle, so two requests that differ only outside the
        // area count as the same.
        if (vPos == mvCurrentScissorRectPos && vSize == mvCurrentScissorRectSize)
            return false;
        mvCurrentScissorRectPos = vPos;
        mvCurrentScissorRectSize = vSize;

        // A rectangle covering the full target from the buffer's origin clips nothing, so the
        // scissor can be off instead. With a region this shortcut is not taken, because clipping
        // to the region must remain.
        if (!mbUseRegion && vPos == cVector2l(0, 0) && vSize == mvRenderTargetSize)
        {
            if (abAutoEnable)
                SetScissorActive(false);
            return false;
        }

        if (abAutoEnable)
            SetScissorActive(true);
        if (mbLog)
            Log("  Setting scissor rect: %d, %d, %dx%d\n", vPos.x, vPos.y, vSize.x, vSize.y);
        mpLowLevelGraphics->SetScissorRect(vPos, vSize);
        return true;
    }

    bool iRenderFunctions::SetScissorRect(const cRect2l& aRect, bool abAutoEnable)
    {
        return SetScissorRect(cVector2l(aRect.x, aRect.y), cVector2l(aRect.w, aRect.h),
                              abAutoEnable);
    }

    bool iRenderFunctions::SetScissorActive(bool abX)
    {
        if (mbUseRegion)
        {
            // The region scissor stays on; the requested rectangle is applied inside it.
            if (abX == mbCurrentScissorActive)
                return false;
            if (!mbCurrentScissorActive)
            {
                // Makes the recorded size impossible to match, so the call below cannot stop at
                // its comparison.
                mvCurrentScissorRectSize = cVector2l(-1, -1);
                // SetScissorRect adds the target position, so it is subtracted first. With a
                // region at (100, 100) and a target at (20, 0), (80, 100) is passed and (100, 100)
                // results.
                SetScissorRect(mvRegionPos - TargetPos(), mvRegionSize, false);
            }
            else if (mvCurrentScissorRectSize.x >= 0)
            {
                mpLowLevelGraphics->SetScissorRect(mvCurrentScissorRectPos,
                                                   mvCurrentScissorRectSize);
            }
            return true;
        }
        if (mbCurrentScissorActive == abX)
            return false;
        if (mbLog)
            Log("  Setting scissor active: %d\n", abX ? 1 : 0);
        mpLowLevelGraphics->SetScissorActive(abX);
        mbCurrentScissorActive = abX;
        return true;
    }

    // Device clears are limited by the scissor and not by the target's area, so a target smaller
    // than its buffer needs a temporary scissor. A 512x512 target in a 1024x768 buffer takes that
    // path, while one that fills the buffer from (0, 0) is cleared directly.
    void iRenderFunctions::ClearFrameBuffer(tFlag aFlags, bool abOnlyTargetArea)
    {
        cVector2l vPos = TargetPos();
        bool bPortion = abOnlyTargetArea &&
                        (vPos != cVector2l(0, 0) || mvRenderTargetSize != mvCurrentFrameBufferSize);
        if (abOnlyTargetArea && mbUseRegion)
        {
            if (mbLog)
                Log(" Clearing portion of frame buffer. Pos: %d,%d Size: %dx%d\n", mvRegionPos.x,
                    mvRegionPos.y, mvRegionSize.x, mvRegionSize.y);
            // No rectangle is set here; the clear is bounded by the scissor already active on the
            // device.
            mpLowLevelGraphics->ClearFrameBuffer(aFlags);
            return;
        }
        if (!bPortion)
        {
            if (mbLog)
                Log(" Clearing entire frame buffer\n");
            mpLowLevelGraphics->ClearFrameBuffer(aFlags);
            return;
        }
        if (mbLog)
            Log(" Clearing portion of frame buffer. Pos: %d,%d Size: %dx%d\n", vPos.x, vPos.y,
                mvRenderTargetSize.x, mvRenderTargetSize.y);
        mpLowLevelGraphics->SetScissorActive(true);
        mpLowLevelGraphics->SetScissorRect(vPos, mvRenderTargetSize);
        mpLowLevelGraphics->ClearFrameBuffer(aFlags);
        // Leave the device as the cache believes it to be.
        mpLowLevelGraphics->SetScissorActive(mbCurrentScissorActive);
        // The rectangle is put back only if one was recorded; a negative size means there is none
        // to restore.
        if (mbCurrentScissorActive && mvCurrentScissorRectSize.x >= 0)
            mpLowLevelGraphics->SetScissorRect(mvCurrentScissorRectPos, mvCurrentScissorRectSize);
    }
} // namespace vyr
