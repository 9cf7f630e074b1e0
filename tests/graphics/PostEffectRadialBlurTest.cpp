// Radial blur: its uniforms follow the render target (not the screen), and its program
// builds and leaves the screen centre sharp while blurring the edges.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineModules.h"
#include "GLTestContext.h"
#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/PostEffect_RadialBlur.h"
#include "graphics/Texture.h"
#include "resources/Resources.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::GLTestContext;

namespace
{
    // Keeps the uniform values it is given, by name.
    class RecordingProgram : public iGpuProgram
    {
    public:
        RecordingProgram() : iGpuProgram("Recording", eGpuProgramFormat_GLSL) {}
        std::map<int, std::string> mmapNames;
        std::map<std::string, std::vector<float>> mmapValues;

        bool Link() override { return true; }
        void Bind() override {}
        void UnBind() override {}
        bool CanAccessAPIMatrix() override { return true; }
        bool SetSamplerToUnit(const tString&, int) override { return true; }
        int GetVariableId(const tString&) override { return -1; }
        bool GetVariableAsId(const tString& asName, int alId) override
        {
            mmapNames[alId] = asName;
            return true;
        }
        bool SetInt(int alId, int alX) override { return Set(alId, {(float)alX}); }
        bool SetFloat(int alId, float afX) override { return Set(alId, {afX}); }
        bool SetVec2f(int alId, float afX, float afY) override { return Set(alId, {afX, afY}); }
        bool SetVec3f(int alId, float afX, float afY, float afZ) override
        {
            return Set(alId, {afX, afY, afZ});
        }
        bool SetVec4f(int alId, float afX, float afY, float afZ, float afW) override
        {
            return Set(alId, {afX, afY, afZ, afW});
        }
        bool SetMatrixf(int, const cMatrixf&) override { return true; }
        bool SetMatrixf(int, eGpuShaderMatrix, eGpuShaderMatrixOp) override { return true; }

    private:
        bool Set(int alId, std::vector<float> avValues)
        {
            mmapValues[mmapNames.count(alId) ? mmapNames[alId] : std::to_string(alId)] = avValues;
            return true;
        }
    };

    class PostEffectRadialBlurTest : public vyrtest::GLTest, public vyrtest::EngineModules
    {
    protected:
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(CreateEngineModules(mpDevice));
            ASSERT_TRUE(mpGraphics->Init(GLTestContext::kWidth, GLTestContext::kHeight, 32, 0, 0,
                                         eGpuProgramFormat_GLSL, "", cVector2l(-1, -1),
                                         mpResources.get(), 0));
            const std::string sContent = VYR_CONTENT_DIR;
            mpResources->AddResourceDir(cString::To16Char(sContent + "/core/shaders"));
            mpType = new cPostEffectType_RadialBlur(mpGraphics.get(), mpResources.get());
            mpGraphics->AddPostEffectType(mpType);
            cPostEffectParams_RadialBlur params;
            mpEffect = mpGraphics->CreatePostEffect(&params);
            ASSERT_NE(mpEffect, nullptr);
            mpComposite = mpGraphics->CreatePostEffectComposite();
            mpComposite->AddPostEffect(mpEffect, 1);
        }

        void TearDown() override
        {
            // The engine's order: graphics (with the programs it holds) before resources.
            mpGraphics.reset();
            mpResources.reset();
        }

        cPostEffectType_RadialBlur* mpType = nullptr;
        iPostEffect* mpEffect = nullptr;
        cPostEffectComposite* mpComposite = nullptr;
    };
} // namespace

TEST_F(PostEffectRadialBlurTest, UniformsFollowTheRenderTargetSize)
{
    iTexture* pBig =
        mpGraphics->CreateTexture("Big", eTextureType_Rect, eTextureUsage_RenderTarget);
    ASSERT_TRUE(pBig->CreateFromRawData(cVector3l(1280, 720, 1), ePixelFormat_RGBA, nullptr));
    iFrameBuffer* pBuffer = mpGraphics->CreateFrameBuffer("Big");
    pBuffer->SetTexture2D(0, pBig, 0);
    ASSERT_TRUE(pBuffer->CompileAndValidate());

    ASSERT_NE(mpType->mpProgram, nullptr);
    RecordingProgram program;
    program.GetVariableAsId("afSize", 0);
    program.GetVariableAsId("avHalfScreenSize", 1);
    program.GetVariableAsId("afBlurStartDist", 2);
    iGpuProgram* pReal = mpType->mpProgram;
    mpType->mpProgram = &program;

    cPostEffectParams_RadialBlur params;
    params.mfBlurStartDist = 0.25f;
    mpEffect->SetParams(&params);
    cRenderTarget target;
    target.mpFrameBuffer = pBuffer;
    target.mvSize = cVector2l(1280, 720);
    mpComposite->Render(1.0f / 60.0f, nullptr, pBig, &target);
    mpType->mpProgram = pReal;

    ASSERT_EQ(program.mmapValues["afSize"].size(), 1u);
    EXPECT_FLOAT_EQ(program.mmapValues["afSize"][0], 76.8f);
    EXPECT_EQ(program.mmapValues["avHalfScreenSize"], (std::vector<float>{640, 360}));
    EXPECT_EQ(program.mmapValues["afBlurStartDist"], (std::vector<float>{0.25f}));
}

TEST_F(PostEffectRadialBlurTest, TheCentreStaysSharpAndTheEdgesBlur)
{
    // Vertical stripes four pixels wide, black and white.
    iTexture* pStripes =
        mpGraphics->CreateTexture("Stripes", eTextureType_Rect, eTextureUsage_Normal);
    std::vector<unsigned char> vData(GLTestContext::kWidth * GLTestContext::kHeight * 4);
    for (int y = 0; y < GLTestContext::kHeight; ++y)
        for (int x = 0; x < GLTestContext::kWidth; ++x)
        {
            unsigned char* p = &vData[(y * GLTestContext::kWidth + x) * 4];
            p[0] = p[1] = p[2] = ((x / 4) % 2) ? 255 : 0;
            p[3] = 255;
        }
    ASSERT_TRUE(
        pStripes->CreateFromRawData(cVector3l(GLTestContext::kWidth, GLTestContext::kHeight, 0),
                                    ePixelFormat_RGBA, vData.data()));
    cPostEffectParams_RadialBlur params;
    params.mfSize = 0.06f;
    params.mfBlurStartDist = 0.2f;
    mpEffect->SetParams(&params);
    cRenderTarget target;
    mpComposite->Render(1.0f / 60.0f, nullptr, pStripes, &target);

    // Next to the centre: the stripes as they were.
    const GLTestContext::Pixel centre = GLTestContext::ReadPixel(322, 240);
    EXPECT_TRUE(centre.r == 0 || centre.r == 255) << centre;
    // Near the left edge the horizontal streaks mix black and white.
    int lMixed = 0;
    for (int x = 4; x < 24; ++x)
    {
        const GLTestContext::Pixel p = GLTestContext::ReadPixel(x, 240);
        if (p.r > 20 && p.r < 235)
            ++lMixed;
    }
    EXPECT_GT(lMixed, 10);
}
