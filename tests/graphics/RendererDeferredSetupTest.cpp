// The deferred renderer's resources on this machine's driver: every frame buffer of both
// G-buffer sets in every layout, the shadow pools and jitter per quality, the programs, and a
// G-buffer format that cannot be rendered to.
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "RendererDeferredTestScene.h"
#include "graphics/ProgramComboManager.h"
#include "graphics/TextureCreator.h"
#include "impl/GLSLProgram.h"
#include "impl/GLSLShader.h"

using namespace vyr;
using namespace vyrtest;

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

    // Linear search by exact, case-sensitive name. The result points into the vector held by the
    // settings, so it is good only while that vector is unchanged. Null means the name is not
    // defined, which is how the tests ask whether a switch such as RenderTargets_4 is set.
    const cProgramComboSettingsVar* FindVar(const cProgramComboSettings* apSettings,
                                            const std::string& asName)
    {
        for (const cProgramComboSettingsVar& var : apSettings->mvVariables)
            if (var.msName == asName)
                return &var;
        return nullptr;
    }

    // Swaps only the G-buffer format and leaves the rest of the load to the real renderer.
    // LoadData is called after construction, so the virtual call reaches this override.
    class cBadFormatRenderer : public cRendererDeferred
    {
    public:
        using cRendererDeferred::cRendererDeferred;

    protected:
        // A depth format is no colour target: the G-buffer frame buffer is incomplete.
        ePixelFormat GetGBufferPixelFormat() const override { return ePixelFormat_Depth24; }
    };
} // namespace

// Loads the renderer afresh for each pair of layout and quality, then checks buffers, jitter,
// shader variables and programs in that order. The load is an ASSERT because everything after it
// works on the loaded renderer.
TEST_F(RendererDeferredSetup, EveryLayoutAndShadowQualityLoadsCompleteBuffersAndPrograms)
{
    for (const cGBufferLayout& layout : kLayouts)
    {
        for (int lQuality = 0; lQuality <= 2; ++lQuality)
        {
            SCOPED_TRACE(LayoutName(layout) + ", shadow quality " + std::to_string(lQuality));
            ASSERT_TRUE(LoadRendererFor(layout, lQuality));
            EXPECT_FALSE(mLog.Contains("Could not create frame buffer")) << mLog.Text();

            // Set 0 is the main view at 640 x 480, set 1 the reflection at half of that each way,
            // 320 x 240. The flag has to be in the settings before BeginRendering, and each begin
            // is closed by EndRendering before the next set starts.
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
                    // A layout with three targets must fill slots 0 to 2 and leave slot 3 empty,
                    // both as attachment and as texture.
                    EXPECT_EQ(i < layout.mlTargets, pFull->GetColorAttachment(i) != nullptr) << i;
                    iTexture* pTexture = mpRenderer->GetGbufferTexture(i);
                    // Fatal on a mismatch, so the null check below skips only slots that the
                    // layout really leaves empty.
                    ASSERT_EQ(i < layout.mlTargets, pTexture != nullptr) << i;
                    if (pTexture == nullptr)
                        continue;
                    EXPECT_EQ(layout.mlType == 1 ? ePixelFormat_RGBA16 : ePixelFormat_RGBA,
                              pTexture->GetPixelFormat());
                    EXPECT_EQ(vSize.x, pTexture->GetWidth());
                    EXPECT_EQ(vSize.y, pTexture->GetHeight());
                    EXPECT_EQ(eTextureType_Rect, pTexture->GetType());
                }
                // The depth-only buffer shares the set but must carry no colour attachment.
                EXPECT_EQ(nullptr, mpRenderer->GetGBufferFrameBuffer(eGBufferComponents_Depth)
                                       ->GetColorAttachment(0));
                iFrameBuffer* pAccum = mpRenderer->GetAccumulationFrameBuffer();
                ASSERT_NE(nullptr, pAccum);
                EXPECT_TRUE(pAccum->CompileAndValidate()) << pAccum->GetName();
                mpRenderer->EndRendering(false);
            }
            // Back to the main view, so the next quality does not start with the reflection flag
            // left over from set 1.
            mSettings.mbIsReflection = false;
            EXPECT_EQ(kW, mpRenderer->GetPostEffectTexture()->GetWidth());
            EXPECT_EQ(kW / 2, mpRenderer->GetReflectionTexture()->GetWidth());
            ASSERT_NE(nullptr, mpRenderer->GetRefractionTexture());
            EXPECT_EQ(kW, mpRenderer->GetRefractionTexture()->GetWidth());

            // Jitter: none at quality 0, and its lookup scale still a finite number.
            EXPECT_EQ(lQuality == 0, mpRenderer->GetShadowJitterTexture() == nullptr);
            EXPECT_EQ(lQuality == 0 ? 0 : 32, mpRenderer->GetShadowJitterSize());
            // Samples per quality are 0, 4 and 16. Two samples share a texel, so they stand for 0,
            // 2 and 8 tiles in the jitter texture.
            EXPECT_EQ(lQuality == 0   ? 0
                      : lQuality == 1 ? 4
                                      : 16,
                      mpRenderer->GetShadowJitterSamples());
            const cProgramComboSettings* pRow =
                mpRenderer->GetLightProgramManager()->GetSettings(0);
            ASSERT_NE(nullptr, pRow);
            const cProgramComboSettingsVar* pMul = FindVar(pRow, "ShadowJitterLookupMul");
            ASSERT_NE(nullptr, pMul);
            // The scale is handed to the shaders as text, so it is parsed back to a number. It is
            // one over the jitter size, 1 / 32 = 0.03125. At quality 0 the size is 0 and the
            // reciprocal would be infinite, so 0 is expected there.
            const double fMul = std::strtod(pMul->msValue.c_str(), nullptr);
            EXPECT_TRUE(std::isfinite(fMul)) << pMul->msValue;
            EXPECT_NEAR(lQuality == 0 ? 0.0 : 1.0 / 32, fMul, 1e-6);
            const char* vQualities[] = {"ShadowMapQuality_Low", "ShadowMapQuality_Medium",
                                        "ShadowMapQuality_High"};
            // Only the presence of the name counts for these switches; their value is not looked
            // at.
            EXPECT_NE(nullptr, FindVar(pRow, vQualities[lQuality]));
            EXPECT_NE(nullptr,
                      FindVar(pRow, layout.mlTargets == 4 ? "RenderTargets_4" : "RenderTargets_3"));
            EXPECT_NE(nullptr,
                      FindVar(pRow, layout.mlType == 1 ? "Deferred_64bit" : "Deferred_32bit"));

            // Each mask is a sum of feature bits, and a failure prints it in decimal: 0x01 | 0x04
            // | 0x10 shows as 21. The log text is added so that a shader error can be read in the
            // test output.
            for (int lMask : kLightMasks)
                EXPECT_NE(nullptr, mpRenderer->GetLightProgramManager()->GenerateProgram(0, lMask))
                    << "light mask " << lMask << "\n"
                    << mLog.Text();
            // Any single quality would do to run the rest once per layout; the middle one is
            // taken.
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

// Walks the three pool sizes and checks the number and width of the maps per resolution. The
// counts stay at 1, 4 and 6 whatever the pool size; only the widths change.
TEST_F(RendererDeferredSetup, ShadowPoolsFollowThePoolSize)
{
    // The resolution is a static shared by all renderers, so it is put back at the end for the
    // tests that follow.
    const eShadowMapResolution saved = iRenderer::mShadowMapResolution;
    // High, Medium and Low map sizes for each pool size.
    const int vSizes[3][3] = {{256, 256, 128}, {512, 256, 256}, {1024, 512, 256}};
    for (int lPool = 0; lPool < 3; ++lPool)
    {
        SCOPED_TRACE("pool size " + std::to_string(lPool));
        // The cast relies on the enum values running 0, 1, 2 in the order of the rows of vSizes.
        iRenderer::mShadowMapResolution = static_cast<eShadowMapResolution>(lPool);
        ASSERT_TRUE(LoadRenderer());
        // This order must match the columns of vSizes and the entries of vCounts: for pool size 1
        // the Low maps are in column 2, so six maps 256 wide.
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
        // Destroying the data must empty the pools themselves, not just free the maps, or a reload
        // would add to stale entries.
        mpRenderer->DestroyData();
        for (const eShadowMapResolution res : vRes)
            EXPECT_TRUE(mpRenderer->GetShadowMapVec(res).empty());
    }
    iRenderer::mShadowMapResolution = saved;
}

TEST_F(RendererDeferredSetup, UnrenderableGBufferFormatFailsWithItsLogLine)
{
    // Counted before the failing renderer exists, so the comparison at the end shows whether its
    // load left a frame buffer behind.
    const size_t lBuffersBefore = mpGraphics->GetFrameBuffers().size();
    {
        // A renderer of its own, in its own scope: it is destroyed before the buffers are counted
        // again.
        cBadFormatRenderer renderer(mpGraphics.get(), mpResources.get());
        EXPECT_FALSE(renderer.LoadData());
        EXPECT_TRUE(mLog.Contains("Could not create frame buffer for Deferred renderer type: 0!"))
            << mLog.Text();
        // Only the first failure is reported.
        EXPECT_EQ(1, mLog.Count("Could not create frame buffer"));
        // DestroyData has to cope with a half-finished load, where only some of the resources were
        // made.
        renderer.DestroyData();
    }
    // Everything the failed load made is gone again, and a sound renderer still loads.
    EXPECT_EQ(lBuffersBefore, mpGraphics->GetFrameBuffers().size());
    ASSERT_TRUE(LoadRenderer());
}

namespace
{
    // The texels of a 2D texture, the bottom row (GL's first) first.
    std::vector<unsigned char> Texels2D(iTexture* apTexture)
    {
        // Four bytes a texel, row after row, so texel (x, y) starts at (y * width + x) * 4. The
        // lookup test indexes the result that way.
        std::vector<unsigned char> vTexels(
            static_cast<size_t>(apTexture->GetWidth() * apTexture->GetHeight() * 4));
        // Binds straight through GL on the active unit and leaves nothing bound there. The texture
        // has to be a 2D one, since a name first bound to another target cannot be bound here.
        glBindTexture(GL_TEXTURE_2D, apTexture->GetCurrentLowlevelHandle());
        // Rows are packed without padding, which the size of the vector counts on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, vTexels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return vTexels;
    }

    GLint TexParameter(iTexture* apTexture, GLenum aParam)
    {
        // GL leaves the value alone when it rejects the query, so a bad parameter name comes back
        // as 0.
        GLint lValue = 0;
        glBindTexture(GL_TEXTURE_2D, apTexture->GetCurrentLowlevelHandle());
        glGetTexParameteriv(GL_TEXTURE_2D, aParam, &lValue);
        glBindTexture(GL_TEXTURE_2D, 0);
        return lValue;
    }
} // namespace

// The shadow jitter texture is the generator's scatter-disk map (tiles of 32, the quality's
// samples, sorted) read texel by texel: no mipmaps, nearest, repeating.
// The quality comes from the player's settings: one outside 0 to 2 is taken as the nearest
// with a warning, and the renderer loads as for that one.
TEST_F(RendererDeferredSetup, ShadowQualitiesOutOfRangeAreTakenAsTheNearestWithAWarning)
{
    // Covers just below the range, just above it and far above it: -1 becomes 0, while 3 and 1000
    // both become 2.
    const struct
    {
        int mlRequested, mlUsed;
    } vCases[] = {{-1, 0}, {3, 2}, {1000, 2}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE("shadow quality " + std::to_string(c.mlRequested));
        // A capture for this case alone, so exactly one warning is expected however many cases ran
        // before.
        vyrtest::LogCapture log;
        ASSERT_TRUE(LoadRendererFor(kLayouts[0], c.mlRequested));
        EXPECT_EQ(1,
                  log.Count("Shadow map quality " + std::to_string(c.mlRequested) +
                            " is out of range (0 to 2), using " + std::to_string(c.mlUsed) + ".\n"))
            << log.Text();
        // From here on everything is checked against the quality used, not the one requested: for
        // 1000 that means a jitter size of 32 and the High switch.
        EXPECT_EQ(c.mlUsed == 0 ? 0 : 32, mpRenderer->GetShadowJitterSize());
        EXPECT_EQ(c.mlUsed == 0, mpRenderer->GetShadowJitterTexture() == nullptr);
        const char* vQualities[] = {"ShadowMapQuality_Low", "ShadowMapQuality_Medium",
                                    "ShadowMapQuality_High"};
        const cProgramComboSettings* pRow = mpRenderer->GetLightProgramManager()->GetSettings(0);
        ASSERT_NE(nullptr, pRow);
        EXPECT_NE(nullptr, FindVar(pRow, vQualities[c.mlUsed]));
        for (int lMask : kLightMasks)
            EXPECT_NE(nullptr, mpRenderer->GetLightProgramManager()->GenerateProgram(0, lMask))
                << "light mask " << lMask << "\n"
                << log.Text();
        // What the game asked for stays, for its settings to show and save.
        EXPECT_EQ(c.mlRequested, iRenderer::mShadowMapQuality);
    }
}

TEST_F(RendererDeferredSetup, ShadowJitterTextureIsTheGeneratorsScatterDiskMap)
{
    for (int lQuality : {1, 2})
    {
        SCOPED_TRACE("shadow quality " + std::to_string(lQuality));
        iRenderer::mShadowMapQuality = lQuality;
        // The map is random, so the same seed is set before the load and again before the
        // reference is generated. The two agree only if nothing else draws random numbers between
        // the seeding and the generator.
        cMath::Randomize(4711);
        ASSERT_TRUE(LoadRenderer());
        iTexture* pJitter = mpRenderer->GetShadowJitterTexture();
        ASSERT_NE(nullptr, pJitter);
        const int lSamples = mpRenderer->GetShadowJitterSamples();
        // One 32 x 32 tile per pair of samples, stacked upwards: 4 samples give a height of 64, 16
        // give 256.
        EXPECT_EQ(cVector3l(32, 32 * lSamples / 2, 1), pJitter->GetSize());
        EXPECT_FALSE(pJitter->UsesMipMaps());
        EXPECT_EQ(GL_NEAREST, TexParameter(pJitter, GL_TEXTURE_MIN_FILTER));
        EXPECT_EQ(GL_REPEAT, TexParameter(pJitter, GL_TEXTURE_WRAP_T));

        cMath::Randomize(4711);
        std::unique_ptr<iTexture> pReference(
            mpDevice->CreateTexture("reference", eTextureType_2D, eTextureUsage_Normal));
        // Set before the generator fills the texture, to match the jitter texture, which has no
        // mipmaps either.
        pReference->SetUseMipMaps(false);
        mpGraphics->GetTextureCreator()->GenerateScatterDiskMap2D(pReference.get(), 32, lSamples,
                                                                  true);
        EXPECT_TRUE(Texels2D(pJitter) == Texels2D(pReference.get()));
    }
}

// The light shader's jitter lookup, run on its own over the screen: every pixel reads, for
// each pair of samples, the texel at its place in the 32x32 tile inside that pair's tile.
TEST_F(RendererDeferredSetup, ShadowJitterLookupReadsThePixelsTexelOfEachPairsTile)
{
    // The highest quality has the most tiles: 16 samples make 8 pairs.
    iRenderer::mShadowMapQuality = 2;
    ASSERT_TRUE(LoadRenderer());
    iTexture* pJitter = mpRenderer->GetShadowJitterTexture();
    ASSERT_NE(nullptr, pJitter);
    const int lPairs = mpRenderer->GetShadowJitterSamples() / 2;
    // Read before the GL state is reset below, because the read changes texture bindings and pixel
    // packing.
    const std::vector<unsigned char> vTexels = Texels2D(pJitter);
    GLTestContext::ResetState();
    // The program class keeps its own record of the current program. It is cleared here and after
    // the final glUseProgram so that it does not disagree with GL.
    cGLSLProgram::mlCurrentProgram = 0;

    std::ifstream file(std::string(VYR_CONTENT_DIR) + "/core/shaders/deferred_shadow_jitter.glsl");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    // The version line has to come first, then the shader file with the function, then a main that
    // writes its result as the colour. The number of pairs is pasted in as a float literal, "8.0"
    // for 8 pairs.
    const std::string sFragment = "#version 120\n" + text.str() +
                                  "uniform sampler2D aMap;\n"
                                  "uniform float afPair;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    gl_FragColor = ShadowJitterOffsets(aMap, gl_FragCoord.xy,\n"
                                  "                                       1.0 / 32.0, " +
                                  std::to_string(lPairs) +
                                  ".0, afPair);\n"
                                  "}\n";
    // Both shaders are declared before the program, so they are destroyed after it.
    cGLSLShader vertex("jitter vertex", eGpuShaderType_Vertex, mpDevice);
    ASSERT_TRUE(vertex.CreateFromString(
        "#version 120\nvoid main() { gl_Position = ftransform(); }\n", "main", true));
    cGLSLShader fragment("jitter fragment", eGpuShaderType_Fragment, mpDevice);
    ASSERT_TRUE(fragment.CreateFromString(sFragment.c_str(), "main", true)) << sFragment;
    cGLSLProgram program("jitter lookup");
    program.SetShader(eGpuShaderType_Vertex, &vertex);
    program.SetShader(eGpuShaderType_Fragment, &fragment);
    ASSERT_TRUE(program.Link());
    program.Bind();
    ASSERT_TRUE(program.SetSamplerToUnit("aMap", 0));
    // Ties the uniform to id 0, the id SetFloat uses for each pair below.
    ASSERT_TRUE(program.GetVariableAsId("afPair", 0));
    mpDevice->SetTexture(0, pJitter);
    // 70 x 70 pixels from (30, 30) up from the bottom: across tile edges both ways.
    const int lX0 = 30, lY0 = 30, lSide = 70;
    for (int lPair = 0; lPair < lPairs; ++lPair)
    {
        SCOPED_TRACE("pair " + std::to_string(lPair));
        program.SetFloat(0, static_cast<float>(lPair));
        vyrtest::DrawPixelQuad(0, 0, static_cast<float>(kW), static_cast<float>(kH));
        // The read takes its y from the top of the screen: 480 - 30 - 70 = 380. Rows in the result
        // run from the bottom up, matching y in the loop.
        const std::vector<GLTestContext::Pixel> vPixels =
            vyrtest::ReadScreenPixels(lX0, kH - lY0 - lSide, lSide, lSide);
        // Misses are counted and reported once per pair, instead of up to 4900 separate failures.
        int lWrong = 0;
        for (int y = 0; y < lSide; ++y)
            for (int x = 0; x < lSide; ++x)
            {
                // For x = 3, y = 5 and pair 2, the column is 33 % 32 = 1 and the row 35 % 32 + 64
                // = 67, so the texel starts at byte (67 * 32 + 1) * 4 = 8580.
                const int lTexX = (lX0 + x) % 32;
                const int lTexY = (lY0 + y) % 32 + lPair * 32;
                const unsigned char* t = &vTexels[static_cast<size_t>((lTexY * 32 + lTexX) * 4)];
                const GLTestContext::Pixel& p = vPixels[static_cast<size_t>(y * lSide + x)];
                // Exact equality is possible because nearest filtering returns a stored texel
                // unblended, and an 8-bit value survives the trip through the shader to an 8-bit
                // target.
                if (p != GLTestContext::Pixel{t[0], t[1], t[2], t[3]})
                    ++lWrong;
            }
        EXPECT_EQ(0, lWrong) << "of " << lSide * lSide << " pixels";
    }
    // Texture and program are released while both still exist; the program is a local and goes
    // away at the end of the test.
    mpDevice->SetTexture(0, nullptr);
    program.UnBind();
    glUseProgram(0);
    cGLSLProgram::mlCurrentProgram = 0;
}
