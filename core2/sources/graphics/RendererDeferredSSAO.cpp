// Screen-space ambient occlusion and edge smoothing of the deferred renderer: their
// resources, and the two passes. Both draw view-space far-plane quads over rectangle
// textures, so every quad's UVs are pixels of the texture it reads.
#include <algorithm>

#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/RendererDeferred.h"
#include "graphics/ShaderTextureUnits.h"
#include "graphics/Texture.h"
#include "graphics/TextureCreator.h"
#include "math/Math.h"
#include "system/LowLevelSystem.h"
#include "system/PreprocessParser.h"

namespace vyr
{
    namespace
    {
        // Scatter-disk texels per side; the disk tiles the SSAO buffer.
        constexpr int kScatterDiskSize = 4;
        // Sample counts the scatter disk and the occlusion shader's pair loop can take.
        constexpr int kMinSSAOSamples = 2;
        constexpr int kMaxSSAOSamples = 64;

        iFrameBuffer* CreateColorBuffer(cGraphics* apGraphics, const tString& asName,
                                        iTexture* apTexture)
        {
            iFrameBuffer* pBuffer = apGraphics->CreateFrameBuffer(asName);
            if (pBuffer == nullptr)
                return nullptr;
            pBuffer->SetTexture2D(0, apTexture, 0);
            // A buffer the driver rejects only leaves its pass without effect.
            pBuffer->CompileAndValidate();
            return pBuffer;
        }

        iGpuProgram* CreateUnpackDepthProgram(cGraphics* apGraphics, const tString& asName)
        {
            cParserVarContainer vars;
            vars.Add(cRendererDeferred::mGBufferType == 1 ? "Deferred_64bit" : "Deferred_32bit",
                     "");
            vars.Add("UseUv", "");
            iGpuProgram* pProgram = apGraphics->CreateGpuProgramFromShaders(
                asName, "deferred_base_vtx.glsl", "deferred_unpack_depth_frag.glsl", &vars);
            // Only the 64-bit program has the uniform: packed depth needs no far plane.
            if (pProgram != nullptr)
                pProgram->GetVariableAsId("afNegInvFarPlane", eDeferredVar_afNegInvFarPlane);
            return pProgram;
        }
    } // namespace

    int cRendererDeferred::SSAOBufferSizeDiv()
    {
        return mlSSAOBufferSizeDiv < 1 ? 1 : mlSSAOBufferSizeDiv;
    }

    int cRendererDeferred::SSAOSampleCount(int alRequested)
    {
        if (alRequested < kMinSSAOSamples || alRequested > kMaxSSAOSamples)
        {
            const int lUsed = alRequested < kMinSSAOSamples ? kMinSSAOSamples : kMaxSSAOSamples;
            Warning("SSAO sample count %d is out of range (%d to %d), using %d.\n", alRequested,
                    kMinSSAOSamples, kMaxSSAOSamples, lUsed);
            return lUsed;
        }
        if (cMath::IsPow2(alRequested))
            return alRequested;
        // Nearest on a ratio scale: of lLow < n < 2 lLow, the one n is fewer times off.
        int lLow = kMinSSAOSamples;
        while (lLow * 2 < alRequested)
            lLow *= 2;
        const int lUsed = alRequested * alRequested >= lLow * lLow * 2 ? lLow * 2 : lLow;
        Warning("SSAO sample count %d is not a power of two, using %d.\n", alRequested, lUsed);
        return lUsed;
    }

    //------------------------------------------------------------------
    // Resources

    void cRendererDeferred::LoadSSAOData()
    {
        if (mlSSAOBufferSizeDiv < 1)
            Warning("SSAO buffer size divisor %d is not valid, using 1.\n", mlSSAOBufferSizeDiv);
        const cVector2l vSize = mvScreenSize / SSAOBufferSizeDiv();
        // The config value reaches here unchecked, and the disk generator ends the program on
        // a count it cannot lay out.
        const int lSamples = SSAOSampleCount(mlSSAONumOfSamples);

        mpSSAOLinearDepthTexture = CreateRenderTexture("LinearDepth", vSize, ePixelFormat_RGB16,
                                                       eTextureFilter_Bilinear, eTextureType_Rect);
        mpSSAOTexture = CreateRenderTexture("SSAO", vSize, ePixelFormat_RGB,
                                            eTextureFilter_Bilinear, eTextureType_Rect);
        mpSSAOBlurTexture = CreateRenderTexture("SSAOBlur", vSize, ePixelFormat_RGB,
                                                eTextureFilter_Bilinear, eTextureType_Rect);
        mpSSAOLinearDepthBuffer =
            CreateColorBuffer(mpGraphics, "LinearDepth", mpSSAOLinearDepthTexture);
        mpSSAOBuffer = CreateColorBuffer(mpGraphics, "SSAO", mpSSAOTexture);
        mpSSAOBlurBuffer = CreateColorBuffer(mpGraphics, "SSAOBlur", mpSSAOBlurTexture);

        mpSSAOScatterDiskTexture =
            mpGraphics->CreateTexture("SSAOScatterDisk", eTextureType_2D, eTextureUsage_Normal);
        if (mpSSAOScatterDiskTexture != nullptr)
            mpGraphics->GetTextureCreator()->GenerateScatterDiskMap2D(
                mpSSAOScatterDiskTexture, kScatterDiskSize, lSamples, false);

        mpUnpackDepthProgram = CreateUnpackDepthProgram(mpGraphics, "UnpackDepth");

        for (int i = 0; i < 2; ++i)
        {
            cParserVarContainer vars;
            if (i == 0)
                vars.Add("BlurHorisontal", "");
            mpSSAOBlurProgram[i] = mpGraphics->CreateGpuProgramFromShaders(
                i == 0 ? "SSAOBlurHori" : "SSAOBlurVert", "deferred_ssao_blur_vtx.glsl",
                "deferred_ssao_blur_frag.glsl", &vars);
            if (mpSSAOBlurProgram[i] != nullptr)
                mpSSAOBlurProgram[i]->GetVariableAsId("afFarPlane", eDeferredVar_afFarPlane);
        }

        cParserVarContainer renderVars;
        renderVars.Add("SampleNumDiv2", lSamples / 2);
        mpSSAORenderProgram =
            mpGraphics->CreateGpuProgramFromShaders("SSAORender", "deferred_ssao_render_vtx.glsl",
                                                    "deferred_ssao_render_frag.glsl", &renderVars);
        if (mpSSAORenderProgram != nullptr)
        {
            const struct
            {
                const char* msName;
                int mlId;
            } vVars[] = {{"afFarPlane", eDeferredVar_afFarPlane},
                         {"afScatterLengthMul", eDeferredVar_afScatterLengthMul},
                         {"avScatterLengthLimits", eDeferredVar_avScatterLengthLimits},
                         {"avScreenSize", eDeferredVar_avScreenSize},
                         {"afDepthDiffMul", eDeferredVar_afDepthDiffMul},
                         {"afSkipEdgeLimit", eDeferredVar_afSkipEdgeLimit}};
            for (const auto& var : vVars)
                mpSSAORenderProgram->GetVariableAsId(var.msName, var.mlId);
        }
    }

    void cRendererDeferred::LoadEdgeSmoothData()
    {
        mpEdgeSmoothLinearDepthTexture =
            CreateRenderTexture("EdgeSmoothLinearDepth", mvScreenSize, ePixelFormat_RGB16,
                                eTextureFilter_Bilinear, eTextureType_Rect);
        mpEdgeSmoothLinearDepthBuffer =
            CreateColorBuffer(mpGraphics, "EdgeSmoothLinearDepth", mpEdgeSmoothLinearDepthTexture);

        iFrameBuffer* pTemp = mpGraphics->GetTempFrameBuffer(mvScreenSize, ePixelFormat_RGBA, 0);
        iFrameBufferAttachment* pTempColor =
            pTemp != nullptr ? pTemp->GetColorAttachment(0) : nullptr;
        mpEdgeSmoothCopyTexture = pTempColor != nullptr ? pTempColor->ToTexture() : nullptr;

        mpEdgeSmoothUnpackDepthProgram =
            CreateUnpackDepthProgram(mpGraphics, "EdgeSmoothUnpackDepth");

        cParserVarContainer vars;
        vars.Add("UseUv", "");
        mpEdgeSmoothRenderProgram = mpGraphics->CreateGpuProgramFromShaders(
            "EdgeSmoothRender", "deferred_base_vtx.glsl", "deferred_edge_smooth_frag.glsl", &vars);
        if (mpEdgeSmoothRenderProgram != nullptr)
        {
            mpEdgeSmoothRenderProgram->GetVariableAsId("afFarPlane", eDeferredVar_afFarPlane);
            mpEdgeSmoothRenderProgram->GetVariableAsId("avAreaUv", eDeferredVar_avAreaUv);
        }
    }

    void cRendererDeferred::DestroySSAOData()
    {
        DestroyAndClear(mpGraphics, mpSSAOLinearDepthBuffer);
        DestroyAndClear(mpGraphics, mpSSAOBuffer);
        DestroyAndClear(mpGraphics, mpSSAOBlurBuffer);
        DestroyAndClear(mpGraphics, mpSSAOLinearDepthTexture);
        DestroyAndClear(mpGraphics, mpSSAOTexture);
        DestroyAndClear(mpGraphics, mpSSAOBlurTexture);
        DestroyAndClear(mpGraphics, mpSSAOScatterDiskTexture);
        DestroyAndClear(mpGraphics, mpUnpackDepthProgram);
        DestroyAndClear(mpGraphics, mpSSAOBlurProgram[0]);
        DestroyAndClear(mpGraphics, mpSSAOBlurProgram[1]);
        DestroyAndClear(mpGraphics, mpSSAORenderProgram);
    }

    void cRendererDeferred::DestroyEdgeSmoothData()
    {
        DestroyAndClear(mpGraphics, mpEdgeSmoothLinearDepthBuffer);
        DestroyAndClear(mpGraphics, mpEdgeSmoothLinearDepthTexture);
        DestroyAndClear(mpGraphics, mpEdgeSmoothUnpackDepthProgram);
        DestroyAndClear(mpGraphics, mpEdgeSmoothRenderProgram);
        // The graphics module owns the temporary buffer and its texture.
        mpEdgeSmoothCopyTexture = nullptr;
    }

    //------------------------------------------------------------------
    // Passes
    //
    // Both passes work in the pixels of the G-buffer set being drawn: the main set at the
    // screen size, or the smaller reflection set inside a reflection render. Their own buffers
    // are made for the main set; a smaller set uses their bottom-left corner at the same
    // scale, so that the box-light program's fixed fragment-to-SSAO scale holds for both.

    void cRendererDeferred::SetupScreenSpacePass()
    {
        SetChannelMode(eMaterialChannelMode_RGBA);
        SetTextureRange(nullptr, 1, kRenderFunctionsTextureUnits - 1);
        SetAlphaMode(eMaterialAlphaMode_Solid);
        SetBlendMode(eMaterialBlendMode_None);
        SetDepthWrite(false);
        SetDepthTest(false);
        SetFlatProjectionMinMax(cVector3f(mfFarLeft, mfFarTop, -mfFarPlane * 1.5f),
                                cVector3f(mfFarRight, mfFarBottom, mfFarPlane * 1.5f));
    }

    void cRendererDeferred::DrawFarPlaneQuad(const cVector2f& avMinUV, const cVector2f& avMaxUV)
    {
        DrawQuad(cVector3f(mfFarLeft, mfFarTop, -mfFarPlane),
                 cVector2f(mfFarRight * 2, mfFarBottom * 2), avMinUV, avMaxUV, true, cColor(1, 1));
    }

    cVector2l cRendererDeferred::GBufferSize()
    {
        iTexture* pTexture = GetBufferTexture(0);
        return pTexture != nullptr ? cVector2l(pTexture->GetWidth(), pTexture->GetHeight())
                                   : mvScreenSize;
    }

    void cRendererDeferred::SetScratchFrameBuffer(iFrameBuffer* apBuffer, const cVector2l& avUsed)
    {
        // The render target's scissor region is in G-buffer pixels, which these buffers do
        // not share; what the passes write back into the target is scissored there.
        if (apBuffer == nullptr || avUsed == apBuffer->GetSize())
        {
            SetFrameBuffer(apBuffer, false, false);
            return;
        }
        cRenderTarget corner;
        corner.mpFrameBuffer = apBuffer;
        corner.mvPos = cVector2l(0, apBuffer->GetSize().y - avUsed.y);
        corner.mvSize = avUsed;
        cRenderTarget* pTarget = mpCurrentRenderTarget;
        mpCurrentRenderTarget = &corner;
        SetFrameBuffer(apBuffer, true, false);
        mpCurrentRenderTarget = pTarget;
    }

    void cRendererDeferred::GetTargetAreaUV(const cVector2f& avScale, cVector2f& avMinUV,
                                            cVector2f& avMaxUV)
    {
        const cVector2l vTargetPos =
            mpCurrentRenderTarget != nullptr ? mpCurrentRenderTarget->mvPos : cVector2l(0, 0);
        const cVector2f vPos(static_cast<float>(vTargetPos.x), static_cast<float>(vTargetPos.y));
        const cVector2f vSize(static_cast<float>(mvRenderTargetSize.x),
                              static_cast<float>(mvRenderTargetSize.y));
        // Textures count rows from the bottom, the target from the top of its G-buffer.
        const float fHeight = static_cast<float>(GBufferSize().y);
        avMinUV = cVector2f(vPos.x * avScale.x, (fHeight - vSize.y - vPos.y) * avScale.y);
        avMaxUV = cVector2f((vPos.x + vSize.x) * avScale.x, (fHeight - vPos.y) * avScale.y);
    }

    void cRendererDeferred::RenderSSAO()
    {
        if (!mbSSAOLoaded || !mpCurrentSettings->mbSSAOActive)
            return;
        // Type 0 only feeds the box lights.
        if (mSSAOType == 0 &&
            mvSortedLights[eDeferredLightList_Box_StencilFront_RenderBack].empty() &&
            mvSortedLights[eDeferredLightList_Box_RenderBack].empty())
            return;
        iTexture* pDepth = GetBufferTexture(2);
        if (mpSSAOTexture == nullptr || mpSSAOLinearDepthTexture == nullptr || pDepth == nullptr)
            return;
        LogPassStart("SSAO");
        SetupScreenSpacePass();

        // The part of the SSAO buffers that holds the G-buffer set being drawn.
        const cVector2l vDepthSize(pDepth->GetWidth(), pDepth->GetHeight());
        cVector2l vUsed = vDepthSize / SSAOBufferSizeDiv();
        vUsed.x = std::max(1, std::min(vUsed.x, mpSSAOTexture->GetWidth()));
        vUsed.y = std::max(1, std::min(vUsed.y, mpSSAOTexture->GetHeight()));
        const bool bCorner =
            vUsed.x < mpSSAOTexture->GetWidth() || vUsed.y < mpSSAOTexture->GetHeight();

        // Linear depth at the SSAO size. Around a corner, depth 0 weighs nothing in the blurs,
        // which otherwise would reach into what the last frame left there.
        if (bCorner)
        {
            SetFrameBuffer(mpSSAOLinearDepthBuffer, false, false);
            mpLowLevelGraphics->SetClearColor(cColor(0, 0));
            ClearFrameBuffer(eClearFrameBufferFlag_Color, false);
            mpLowLevelGraphics->SetClearColor(mpCurrentSettings->mClearColor);
        }
        SetScratchFrameBuffer(mpSSAOLinearDepthBuffer, vUsed);
        SetProgram(mpUnpackDepthProgram);
        if (mGBufferType == 1 && mpUnpackDepthProgram != nullptr)
            mpUnpackDepthProgram->SetFloat(eDeferredVar_afNegInvFarPlane, -1.0f / mfFarPlane);
        SetTexture(eDeferredUnpackDepthUnit_Depth, pDepth);
        DrawFarPlaneQuad(cVector2f(0, 0), cVector2f(static_cast<float>(vDepthSize.x),
                                                    static_cast<float>(vDepthSize.y)));

        // Occlusion
        const cVector2f vSize(static_cast<float>(vUsed.x), static_cast<float>(vUsed.y));
        SetScratchFrameBuffer(mpSSAOBuffer, vUsed);
        SetTexture(eDeferredSSAORenderUnit_Depth, mpSSAOLinearDepthTexture);
        SetTexture(eDeferredSSAORenderUnit_ScatterDisk, mpSSAOScatterDiskTexture);
        SetProgram(mpSSAORenderProgram);
        if (mpSSAORenderProgram != nullptr)
        {
            iGpuProgram* pProgram = mpSSAORenderProgram;
            pProgram->SetFloat(eDeferredVar_afFarPlane, mfFarPlane);
            pProgram->SetFloat(eDeferredVar_afScatterLengthMul, mfSSAOScatterLengthMul);
            pProgram->SetVec2f(eDeferredVar_avScatterLengthLimits, mfSSAOScatterLengthMin,
                               mfSSAOScatterLengthMax);
            pProgram->SetVec2f(eDeferredVar_avScreenSize, vSize.x, vSize.y);
            pProgram->SetFloat(eDeferredVar_afDepthDiffMul, mfSSAODepthDiffMul);
            pProgram->SetFloat(eDeferredVar_afSkipEdgeLimit, mfSSAOSkipEdgeLimit);
        }
        DrawFarPlaneQuad(cVector2f(0, 0), vSize);

        // Blur across, then down, back into the SSAO texture.
        const struct
        {
            iFrameBuffer* mpTarget;
            iTexture* mpSource;
            iGpuProgram* mpProgram;
        } vBlurs[2] = {{mpSSAOBlurBuffer, mpSSAOTexture, mpSSAOBlurProgram[0]},
                       {mpSSAOBuffer, mpSSAOBlurTexture, mpSSAOBlurProgram[1]}};
        for (const auto& blur : vBlurs)
        {
            SetScratchFrameBuffer(blur.mpTarget, vUsed);
            SetTexture(eDeferredSSAOBlurUnit_SSAO, blur.mpSource);
            SetTexture(eDeferredSSAOBlurUnit_Depth, mpSSAOLinearDepthTexture);
            SetProgram(blur.mpProgram);
            if (blur.mpProgram != nullptr)
                blur.mpProgram->SetFloat(eDeferredVar_afFarPlane, mfFarPlane);
            DrawFarPlaneQuad(cVector2f(0, 0), vSize);
        }

        if (mSSAOType == 1)
        {
            // Every light then sees the occluded colour.
            SetChannelMode(eMaterialChannelMode_RGB);
            SetGBuffer(eGBufferComponents_Color);
            SetFlatProjection(cVector2f(1, 1), -100, 100);
            SetProgram(nullptr);
            SetBlendMode(eMaterialBlendMode_Mul);
            SetTexture(0, mpSSAOTexture);
            SetTexture(1, nullptr);
            // The G-buffer is drawn in the target's area, the occlusion covers the whole set.
            cVector2f vMinUV, vMaxUV;
            GetTargetAreaUV(cVector2f(vSize.x / static_cast<float>(vDepthSize.x),
                                      vSize.y / static_cast<float>(vDepthSize.y)),
                            vMinUV, vMaxUV);
            DrawQuad(cVector3f(0, 0, 0), cVector2f(1, 1), vMinUV, vMaxUV, true, cColor(1, 1));
            SetChannelMode(eMaterialChannelMode_RGBA);
        }

        SetNormalFrustumProjection();
        LogPassEnd();
    }

    void cRendererDeferred::RenderEdgeSmooth()
    {
        if (!mbEdgeSmoothLoaded || !mpCurrentSettings->mbUseEdgeSmooth)
            return;
        if (mpEdgeSmoothLinearDepthTexture == nullptr || mpEdgeSmoothCopyTexture == nullptr)
            return;
        LogPassStart("EdgeSmooth");
        SetupScreenSpacePass();

        // Linear depth, texel for texel with the G-buffer. A smaller set gets one texel more
        // each way, its own edge again, so that the neighbours read past the set's edge are
        // what a texture's edge gives, as for the main set, and not an old frame's.
        const cVector2l vGBufferSize = GBufferSize();
        const cVector2l vBufferSize(mpEdgeSmoothLinearDepthTexture->GetWidth(),
                                    mpEdgeSmoothLinearDepthTexture->GetHeight());
        cVector2l vUsed = vGBufferSize;
        if (vUsed.x < vBufferSize.x || vUsed.y < vBufferSize.y)
            vUsed += cVector2l(1, 1);
        vUsed.x = std::min(vUsed.x, vBufferSize.x);
        vUsed.y = std::min(vUsed.y, vBufferSize.y);
        SetScratchFrameBuffer(mpEdgeSmoothLinearDepthBuffer, vUsed);
        SetProgram(mpEdgeSmoothUnpackDepthProgram);
        if (mGBufferType == 1 && mpEdgeSmoothUnpackDepthProgram != nullptr)
            mpEdgeSmoothUnpackDepthProgram->SetFloat(eDeferredVar_afNegInvFarPlane,
                                                     -1.0f / mfFarPlane);
        SetTexture(eDeferredUnpackDepthUnit_Depth, GetBufferTexture(2));
        DrawFarPlaneQuad(cVector2f(0, 0),
                         cVector2f(static_cast<float>(vUsed.x), static_cast<float>(vUsed.y)));

        // The lit image of the target's area, copied to where the same pixels lie in the
        // G-buffer (counted from the bottom), then smoothed back over itself.
        SetAccumulationBuffer();
        CopyFrameBufferToTexure(mpEdgeSmoothCopyTexture, cVector2l(0, 0), mvRenderTargetSize,
                                cVector2l(0, mpEdgeSmoothCopyTexture->GetHeight() - vGBufferSize.y),
                                true);
        SetTexture(eDeferredEdgeSmoothUnit_Color, mpEdgeSmoothCopyTexture);
        SetTexture(eDeferredEdgeSmoothUnit_Depth, mpEdgeSmoothLinearDepthTexture);
        SetTexture(eDeferredEdgeSmoothUnit_Normal, GetBufferTexture(1));
        cVector2f vMinUV, vMaxUV;
        GetTargetAreaUV(cVector2f(1, 1), vMinUV, vMaxUV);
        SetProgram(mpEdgeSmoothRenderProgram);
        if (mpEdgeSmoothRenderProgram != nullptr)
        {
            mpEdgeSmoothRenderProgram->SetFloat(eDeferredVar_afFarPlane, mfFarPlane);
            mpEdgeSmoothRenderProgram->SetVec4f(eDeferredVar_avAreaUv, vMinUV.x + 0.5f,
                                                vMinUV.y + 0.5f, vMaxUV.x - 0.5f, vMaxUV.y - 0.5f);
        }
        DrawFarPlaneQuad(vMinUV, vMaxUV);

        SetNormalFrustumProjection();
        LogPassEnd();
    }
} // namespace vyr
