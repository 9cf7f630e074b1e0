// The deferred renderer's resources on this machine's driver: every frame buffer of both
// G-buffer sets in every layout, the shadow pools and jitter per quality, the programs, and a
// G-buffer format that cannot be rendered to.
#include <cmath>

#include <gtest/gtest.h>

#include "RendererDeferredTestScene.h"
#include "graphics/ProgramComboManager.h"

using namespace vyr;
using namespace deferredtest;

namespace
{
    class RendererDeferredSetup : public DeferredScene
    {
    };

    // The masks the light pass asks for: point and spot lights from shapes (1, and 33 with
    // the camera inside), screen quads (0), with specular, gobo and shadows.
    const int kLightMasks[] = {
        0x01,
        0x01 | 0x04 | 0x10,
        0x21,
        0x00 | 0x08 | 0x40,
        0x01 | 0x08 | 0x20 | 0x40,
        0x01 | 0x04 | 0x08 | 0x10 | 0x20 | 0x40,
        0x21 | 0x08 | 0x04,
    };

    const cProgramComboSettingsVar* FindVar(const cProgramComboSettings* apSettings,
                                            const std::string& asName)
    {
        for (const cProgramComboSettingsVar& var : apSettings->mvVariables)
            if (var.msName == asName)
                return &var;
        return nullptr;
    }

    class cBadFormatRenderer : public cRendererDeferred
    {
    public:
        using cRendererDeferred::cRendererDeferred;

    protected:
        // A depth format is no colour target: the G-buffer frame buffer is incomplete.
        ePixelFormat GetGBufferPixelFormat() const override { return ePixelFormat_Depth24; }
    };
} // namespace

TEST_F(RendererDeferredSetup, EveryLayoutAndShadowQualityLoadsCompleteBuffersAndPrograms)
{
    for (const cGBufferLayout& layout : kLayouts)
    {
        for (int lQuality = 0; lQuality <= 2; ++lQuality)
        {
            SCOPED_TRACE(LayoutName(layout) + ", shadow quality " + std::to_string(lQuality));
            iRenderer::mShadowMapQuality = lQuality;
            cRendererDeferred::mGBufferType = layout.mlType;
            cRendererDeferred::mlNumOfGBufferTextures = layout.mlTargets;
            ASSERT_TRUE(LoadRenderer());
            EXPECT_FALSE(mLog.Contains("Could not create frame buffer")) << mLog.Text();

            for (int lSet = 0; lSet < 2; ++lSet)
            {
                mSettings.mbIsReflection = lSet == 1;
                // The accessors pick the set from the settings of the frame being drawn.
                mpRenderer->BeginRendering(0, &mFrustum, mpWorld, &mSettings, &mTarget, false,
                                           nullptr, false);
                const cVector2l vSize = lSet == 0 ? cVector2l(kW, kH) : cVector2l(kW / 2, kH / 2);
                for (int c = 0; c < eGBufferComponents_LastEnum; ++c)
                {
                    iFrameBuffer* pBuffer =
                        mpRenderer->GetGBufferFrameBuffer(static_cast<eGBufferComponents>(c));
                    ASSERT_NE(nullptr, pBuffer) << "set " << lSet << ", component " << c;
                    EXPECT_TRUE(pBuffer->CompileAndValidate()) << pBuffer->GetName();
                }
                iFrameBuffer* pFull = mpRenderer->GetGBufferFrameBuffer(eGBufferComponents_Full);
                for (int i = 0; i < 4; ++i)
                {
                    EXPECT_EQ(i < layout.mlTargets, pFull->GetColorAttachment(i) != nullptr) << i;
                    iTexture* pTexture = mpRenderer->GetGbufferTexture(i);
                    ASSERT_EQ(i < layout.mlTargets, pTexture != nullptr) << i;
                    if (pTexture == nullptr)
                        continue;
                    EXPECT_EQ(layout.mlType == 1 ? ePixelFormat_RGBA16 : ePixelFormat_RGBA,
                              pTexture->GetPixelFormat());
                    EXPECT_EQ(vSize.x, pTexture->GetWidth());
                    EXPECT_EQ(vSize.y, pTexture->GetHeight());
                    EXPECT_EQ(eTextureType_Rect, pTexture->GetType());
                }
                EXPECT_EQ(nullptr, mpRenderer->GetGBufferFrameBuffer(eGBufferComponents_Depth)
                                       ->GetColorAttachment(0));
                EXPECT_NE(nullptr, mpRenderer->GetAccumulationFrameBuffer());
                mpRenderer->EndRendering(false);
            }
            mSettings.mbIsReflection = false;
            EXPECT_EQ(kW, mpRenderer->GetPostEffectTexture()->GetWidth());
            EXPECT_EQ(kW / 2, mpRenderer->GetReflectionTexture()->GetWidth());
            ASSERT_NE(nullptr, mpRenderer->GetRefractionTexture());
            EXPECT_EQ(kW, mpRenderer->GetRefractionTexture()->GetWidth());

            // Jitter: none at quality 0, and its lookup scale still a finite number.
            EXPECT_EQ(lQuality == 0, mpRenderer->GetShadowJitterTexture() == nullptr);
            EXPECT_EQ(lQuality == 0 ? 0 : 32, mpRenderer->GetShadowJitterSize());
            EXPECT_EQ(lQuality == 0   ? 0
                      : lQuality == 1 ? 4
                                      : 16,
                      mpRenderer->GetShadowJitterSamples());
            const cProgramComboSettings* pRow =
                mpRenderer->GetLightProgramManager()->GetSettings(0);
            ASSERT_NE(nullptr, pRow);
            const cProgramComboSettingsVar* pMul = FindVar(pRow, "ShadowJitterLookupMul");
            ASSERT_NE(nullptr, pMul);
            const double fMul = std::strtod(pMul->msValue.c_str(), nullptr);
            EXPECT_TRUE(std::isfinite(fMul)) << pMul->msValue;
            EXPECT_NEAR(lQuality == 0 ? 0.0 : 1.0 / 32, fMul, 1e-6);
            const char* vQualities[] = {"ShadowMapQuality_Low", "ShadowMapQuality_Medium",
                                        "ShadowMapQuality_High"};
            EXPECT_NE(nullptr, FindVar(pRow, vQualities[lQuality]));
            EXPECT_NE(nullptr,
                      FindVar(pRow, layout.mlTargets == 4 ? "RenderTargets_4" : "RenderTargets_3"));
            EXPECT_NE(nullptr,
                      FindVar(pRow, layout.mlType == 1 ? "Deferred_64bit" : "Deferred_32bit"));

            for (int lMask : kLightMasks)
                EXPECT_NE(nullptr, mpRenderer->GetLightProgramManager()->GenerateProgram(0, lMask))
                    << "light mask " << lMask << "\n"
                    << mLog.Text();
            if (lQuality != 1)
                continue;
            // Programs that do not depend on the shadow quality: once per layout.
            for (int lFog = 0; lFog < 4; ++lFog)
                EXPECT_NE(nullptr, mpRenderer->GetFogProgramManager()->GenerateProgram(0, lFog))
                    << "fog features " << lFog << "\n"
                    << mLog.Text();
            EXPECT_NE(nullptr, mpRenderer->GetLightStencilProgram()) << mLog.Text();
            EXPECT_NE(nullptr, mpRenderer->GetLightBoxProgram(0));
            EXPECT_NE(nullptr, mpRenderer->GetLightBoxProgram(1));
            EXPECT_NE(nullptr, mpRenderer->GetSkyBoxProgram());
            EXPECT_NE(nullptr, mpRenderer->GetFarPlaneQuad());
        }
    }
}

TEST_F(RendererDeferredSetup, ShadowPoolsFollowThePoolSize)
{
    const eShadowMapResolution saved = iRenderer::mShadowMapResolution;
    // High, Medium and Low map sizes for each pool size.
    const int vSizes[3][3] = {{256, 256, 128}, {512, 256, 256}, {1024, 512, 256}};
    for (int lPool = 0; lPool < 3; ++lPool)
    {
        SCOPED_TRACE("pool size " + std::to_string(lPool));
        iRenderer::mShadowMapResolution = static_cast<eShadowMapResolution>(lPool);
        ASSERT_TRUE(LoadRenderer());
        const eShadowMapResolution vRes[3] = {
            eShadowMapResolution_High, eShadowMapResolution_Medium, eShadowMapResolution_Low};
        const size_t vCounts[3] = {1, 4, 6};
        for (int i = 0; i < 3; ++i)
        {
            const tShadowMapDataVec& vPool = mpRenderer->GetShadowMapVec(vRes[i]);
            ASSERT_EQ(vCounts[i], vPool.size());
            for (cShadowMapData* pData : vPool)
                EXPECT_EQ(vSizes[lPool][i], pData->mpTexture->GetWidth());
        }
        mpRenderer->DestroyData();
        for (const eShadowMapResolution res : vRes)
            EXPECT_TRUE(mpRenderer->GetShadowMapVec(res).empty());
    }
    iRenderer::mShadowMapResolution = saved;
}

TEST_F(RendererDeferredSetup, UnrenderableGBufferFormatFailsWithItsLogLine)
{
    const size_t lBuffersBefore = mpGraphics->GetFrameBuffers().size();
    {
        cBadFormatRenderer renderer(mpGraphics.get(), mpResources.get());
        EXPECT_FALSE(renderer.LoadData());
        EXPECT_TRUE(mLog.Contains("Could not create frame buffer for Deferred renderer type: 0!"))
            << mLog.Text();
        // Only the first failure is reported.
        EXPECT_EQ(1, mLog.Count("Could not create frame buffer"));
        renderer.DestroyData();
    }
    // Everything the failed load made is gone again, and a sound renderer still loads.
    EXPECT_EQ(lBuffersBefore, mpGraphics->GetFrameBuffers().size());
    ASSERT_TRUE(LoadRenderer());
}
