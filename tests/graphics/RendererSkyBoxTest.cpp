// The basic sky box read back from the screen, screen-quad buffers, and the depth-only
// program, under a real device.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "RendererTestScene.h"
#include "TextureTestUtil.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"

using namespace vyr;
using vyrtest::GLTestContext;

namespace
{
    const GLTestContext::Pixel kClear = {0, 0, 0, 255};

    // A frame that draws only the sky box.
    class cSkyBoxRenderer : public iRenderer
    {
    public:
        cSkyBoxRenderer(cGraphics* apGraphics, cResources* apResources)
            : iRenderer("SkyBoxTest", apGraphics, apResources, 0)
        {
        }
        bool LoadData() override { return true; }
        void DestroyData() override {}

    protected:
        void CopyToFrameBuffer() override {}
        void SetupRenderList() override {}
        void RenderObjects() override { RenderBasicSkyBox(); }
    };

    class SkyBox : public vyrtest::RendererScene
    {
    protected:
        void SetUp() override
        {
            RendererScene::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            // The box of the shared scene stays out of these frames.
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(mpBox.get());

            std::vector<std::unique_ptr<cBitmap>> vOwned;
            std::vector<cBitmap*> vFaces;
            for (int i = 0; i < 6; ++i)
            {
                vOwned.push_back(vyrtest::MakeRgbaBitmap(4, 4, vyrtest::PaletteColor(i)));
                vFaces.push_back(vOwned.back().get());
            }
            mpSky.reset(mpDevice->CreateTexture("sky", eTextureType_CubeMap, eTextureUsage_Normal));
            ASSERT_TRUE(mpSky->CreateCubeFromBitmapVec(vFaces));
            mpWorld->SetSkyBox(mpSky.get(), false);
            mpWorld->SetSkyBoxActive(true);
            mpRenderer = std::make_unique<cSkyBoxRenderer>(mpGraphics.get(), mpResources.get());
            // Blue is a face colour here.
            mSettings.mClearColor = cColor(0, 0, 0, 1);
        }

        void TearDown() override
        {
            if (mpWorld != nullptr)
            {
                mpWorld->SetSkyBox(nullptr, false);
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Add(mpBox.get());
            }
            mpRenderer.reset();
            mpSky.reset();
            RendererScene::TearDown();
        }

        // A camera at the position turned about y (0 looks down -z), then tilted up; far
        // plane 50.
        void LookFrom(const cVector3f& avPos, float afYaw, float afPitch = 0)
        {
            const cMatrixf mtxCamera = cMath::MatrixMul(
                cMath::MatrixTranslate(avPos),
                cMath::MatrixMul(cMath::MatrixRotateY(afYaw), cMath::MatrixRotateX(afPitch)));
            const float fAspect =
                static_cast<float>(GLTestContext::kWidth) / GLTestContext::kHeight;
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 50, 1, fAspect, false),
                cMath::MatrixInverse(mtxCamera), 50, 0.1f, 1, fAspect, avPos);
        }

        GLTestContext::Pixel Face(int alFace)
        {
            const vyrtest::Rgba c = vyrtest::PaletteColor(alFace);
            return {c.r, c.g, c.b, c.a};
        }

        std::unique_ptr<iTexture> mpSky;
        std::unique_ptr<cSkyBoxRenderer> mpRenderer;
    };
} // namespace

TEST_F(SkyBox, FollowsTheCameraAndStaysInsideTheFarPlane)
{
    struct Case
    {
        const char* msWhat;
        cVector3f mvPos;
        float mfYaw, mfPitch;
        int mlFace; // +x, -x, +y, -y, +z, -z; -1 where three faces meet
    };
    // Far from the origin: a box left at the origin would be out of sight. The box corner is
    // its farthest point from the camera.
    const Case kCases[] = {
        {"looking down -z", cVector3f(0, 0, 0), 0, 0, 5},
        {"looking down -z from afar", cVector3f(100, 0, 0), 0, 0, 5},
        {"looking down +x from afar", cVector3f(0, 40, -100), -cMath::ToRad(90.0f), 0, 0},
        {"looking at a corner", cVector3f(0, 0, 0), -cMath::ToRad(45.0f),
         std::atan(1 / std::sqrt(2.0f)), -1},
    };
    const int kW = GLTestContext::kWidth, kH = GLTestContext::kHeight;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.msWhat);
        LookFrom(c.mvPos, c.mfYaw, c.mfPitch);
        Draw(mpRenderer.get());
        if (c.mlFace >= 0)
            EXPECT_EQ(Face(c.mlFace), GLTestContext::ReadPixel(kW / 2, kH / 2));
        else
            EXPECT_NE(kClear, GLTestContext::ReadPixel(kW / 2, kH / 2));
        // The corners of the view reach farthest into the box; none is cut by the far plane.
        for (const auto& p :
             {std::pair<int, int>{1, 1}, {kW - 2, 1}, {1, kH - 2}, {kW - 2, kH - 2}})
            EXPECT_NE(kClear, GLTestContext::ReadPixel(p.first, p.second))
                << p.first << "," << p.second;
    }
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());

    // Switched off, the frame shows the clear colour.
    mpWorld->SetSkyBoxActive(false);
    LookFrom(cVector3f(0, 0, 0), 0);
    Draw(mpRenderer.get());
    EXPECT_EQ(kClear, GLTestContext::ReadPixel(kW / 2, kH / 2));
}

// The box's buffer is made when it is turned on: a colour set before that still tints it,
// and a world that never turns it on draws nothing.
TEST_F(SkyBox, ColourSetBeforeTurningOnTintsTheBox)
{
    cWorld* pShown = mpWorld;
    mpWorld = mpScene->CreateWorld("tinted");
    mpWorld->SetSkyBox(mpSky.get(), false);
    LookFrom(cVector3f(0, 0, 0), 0);
    const int kW = GLTestContext::kWidth, kH = GLTestContext::kHeight;
    Draw(mpRenderer.get());
    EXPECT_EQ(kClear, GLTestContext::ReadPixel(kW / 2, kH / 2));
    EXPECT_EQ(nullptr, mpWorld->GetSkyBoxVertexBuffer());

    mpWorld->SetSkyBoxColor(cColor(1, 0, 0, 1));
    mpWorld->SetSkyBoxActive(true);
    Draw(mpRenderer.get());
    const GLTestContext::Pixel face = Face(5);
    const GLTestContext::Pixel tinted = {face.r, 0, 0, face.a};
    EXPECT_EQ(tinted, GLTestContext::ReadPixel(kW / 2, kH / 2));
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());
    mpWorld->SetSkyBox(nullptr, false);
    mpScene->DestroyWorld(mpWorld);
    mpWorld = pShown;
}

TEST_F(SkyBox, QuadBufferCornersRunCounterClockwiseAndFlipOnlyV)
{
    struct Case
    {
        bool mbFlip;
        float mvV[4];
    };
    const Case kCases[] = {{false, {0.25f, 0.25f, 0.75f, 0.75f}},
                           {true, {0.75f, 0.75f, 0.25f, 0.25f}}};
    const cVector3f vExpectedPos[4] = {cVector3f(1, 2, 3), cVector3f(5, 2, 3), cVector3f(5, 8, 3),
                                       cVector3f(1, 8, 3)};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.mbFlip ? "flipped" : "not flipped");
        std::unique_ptr<iVertexBuffer> pQuad(mpRenderer->CreateQuadVertexBuffer(
            eVertexBufferType_Hardware, cVector3f(1, 2, 3), cVector2f(4, 6), cVector2f(0.1f, 0.25f),
            cVector2f(0.9f, 0.75f), c.mbFlip));
        ASSERT_NE(nullptr, pQuad);
        ASSERT_EQ(4, pQuad->GetVertexNum());
        ASSERT_EQ(4, pQuad->GetIndexNum());
        EXPECT_EQ(eVertexBufferDrawType_Quad, pQuad->GetDrawType());
        ASSERT_EQ(4, pQuad->GetElementNum(eVertexBufferElement_Position));
        ASSERT_EQ(3, pQuad->GetElementNum(eVertexBufferElement_Texture0));
        const float* pPos = pQuad->GetFloatArray(eVertexBufferElement_Position);
        const float* pUV = pQuad->GetFloatArray(eVertexBufferElement_Texture0);
        const float vU[4] = {0.1f, 0.9f, 0.9f, 0.1f};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(vExpectedPos[i], cVector3f(pPos[i * 4], pPos[i * 4 + 1], pPos[i * 4 + 2]))
                << "corner " << i;
            EXPECT_EQ(cVector3f(vU[i], c.mvV[i], 0),
                      cVector3f(pUV[i * 3], pUV[i * 3 + 1], pUV[i * 3 + 2]))
                << "corner " << i;
            EXPECT_EQ(static_cast<unsigned int>(i), pQuad->GetIndices()[i]);
        }

        // Moving the quad rewrites the positions, keeps z and the UVs.
        mpRenderer->UpdateqQuadVertexPostion(pQuad.get(), cVector3f(-1, -1, 7), cVector2f(2, 2),
                                             true);
        const cVector3f vMoved[4] = {cVector3f(-1, -1, 7), cVector3f(1, -1, 7), cVector3f(1, 1, 7),
                                     cVector3f(-1, 1, 7)};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(vMoved[i], cVector3f(pPos[i * 4], pPos[i * 4 + 1], pPos[i * 4 + 2]));
            EXPECT_EQ(c.mvV[i], pUV[i * 3 + 1]);
        }
    }
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());
}

TEST_F(SkyBox, DepthOnlyProgramIsBuiltWithTheFirstFrame)
{
    EXPECT_EQ(nullptr, mpRenderer->GetDepthOnlyProgram());
    vyrtest::LogCapture log;
    Draw(mpRenderer.get());
    iGpuProgram* pProgram = mpRenderer->GetDepthOnlyProgram();
    ASSERT_NE(nullptr, pProgram) << log.Text();
    EXPECT_EQ("DepthOnly", pProgram->GetName());

    // With colour writes on it marks what it covers in white.
    GLTestContext::ResetState();
    pProgram->Bind();
    vyrtest::DrawPixelQuad(100, 100, 50, 50);
    pProgram->UnBind();
    EXPECT_EQ(vyrtest::pixels::kWhite, GLTestContext::ReadPixel(120, 120));
    EXPECT_EQ(vyrtest::pixels::kBlack, GLTestContext::ReadPixel(20, 20));
}
