// A particle emitter on the real device: its stream buffer object takes the quads written
// for a view and draws exactly the alive particles.
#include "scene/ParticleEmitter_UserData.h"

#include <gtest/gtest.h>

#include <memory>

#include "GLTestContext.h"
#include "graphics/Graphics.h"
#include "graphics/VertexBuffer.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "resources/XmlDocument.h"

using namespace vyr;

namespace
{
    typedef vyrtest::GLTestContext::Pixel tPixel;

    // The test draws with the emitter alone: no world or renderer stands between the emitter's
    // vertex buffer and the window's pixels.
    class ParticleEmitterGLTest : public vyrtest::GLTest
    {
    protected:
        void SetUp() override
        {
            // The base set-up has to come first, since mpDevice is handed to the graphics object
            // on the next line.
            vyrtest::GLTest::SetUp();
            mpGraphics = std::make_unique<cGraphics>(mpDevice, nullptr);

            // One white particle of half size 10 at (100, 100), which stays put.
            cXmlElement element("ParticleEmitter", nullptr);
            // The limit of 8 leaves room above the one particle wanted, so the count comes from
            // rate and time step, not from the cap.
            element.SetAttribute("MaxParticleNum", "8");
            element.SetAttribute("ParticlesPerSecond", "100000");
            element.SetAttribute("MinLifeSpan", "100");
            element.SetAttribute("MaxLifeSpan", "100");
            element.SetAttribute("MinStartPos", "100 100 0");
            element.SetAttribute("MaxStartPos", "100 100 0");
            element.SetAttribute("MinStartSize", "10 10");
            element.SetAttribute("MaxStartSize", "10 10");
            element.SetAttribute("StartRelSize", "1");
            element.SetAttribute("MiddleRelSize", "1");
            element.SetAttribute("EndRelSize", "1");
            mpData = std::make_unique<cParticleEmitterData_UserData>("gl", nullptr, nullptr);
            mpData->LoadFromElement(&element);
            // The emitter gets raw pointers to the graphics object and the data, so both have to
            // outlive it.
            mpEmitter = std::make_unique<cParticleEmitter_UserData>(
                "gl", mpData->GetMaterials(), cVector3f(1, 1, 1), mpGraphics.get(), nullptr,
                mpData.get());

            // A camera at the origin with the identity view: view space is the window's
            // pixel space of the test context's projection.
            const cMatrixf mtxProj =
                cMath::MatrixPerspectiveProjection(1, 100, 1.5f, 4.0f / 3.0f, false);
            mFrustum.SetupPerspectiveProj(mtxProj, cMatrixf::Identity, 100, 1, 1.5f, 4.0f / 3.0f,
                                          cVector3f(0, 0, 0));
        }

        void TearDown() override
        {
            // Released in reverse order of creation, so nothing the emitter points at goes before
            // it does.
            mpEmitter.reset();
            mpData.reset();
            mpGraphics.reset();
        }

        // Draws whatever the last UpdateGraphicsForViewport wrote, so that call has to come first.
        void DrawEmitter()
        {
            // Without this clear the quad of an earlier draw would stay on screen and the check
            // after the kill would read it.
            mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
            iVertexBuffer* pVB = mpEmitter->GetVertexBuffer();
            pVB->Bind();
            pVB->Draw();
            pVB->UnBind();
        }

        std::unique_ptr<cGraphics> mpGraphics;
        std::unique_ptr<cParticleEmitterData_UserData> mpData;
        std::unique_ptr<cParticleEmitter_UserData> mpEmitter;
        cFrustum mFrustum;
    };
} // namespace

TEST_F(ParticleEmitterGLTest, DrawsTheAliveParticlesOnly)
{
    iVertexBuffer* pVB = mpEmitter->GetVertexBuffer();
    ASSERT_NE(nullptr, pVB);
    EXPECT_EQ(eVertexBufferType_Hardware, pVB->GetType());
    EXPECT_EQ(eVertexBufferUsageType_Stream, pVB->GetUsageType());

    // 100000 particles per second times 0.00001 seconds gives exactly one particle.
    mpEmitter->UpdateLogic(1e-5f);
    ASSERT_EQ(1u, mpEmitter->GetParticleNum());
    ASSERT_TRUE(mpEmitter->UpdateGraphicsForViewport(&mFrustum, 0.01f));
    // One quad is two triangles, hence six indices.
    EXPECT_EQ(6, pVB->mlElementNum);
    DrawEmitter();
    EXPECT_EQ(0u, vyrtest::GLTestContext::TakeGLError());

    const tPixel white{255, 255, 255, 255};
    EXPECT_EQ(white, vyrtest::GLTestContext::ReadPixel(100, 100));
    // Half size 10 around (100, 100) covers 90 to 110 on both axes: 93 and 107 fall inside, 115
    // outside.
    EXPECT_EQ(white, vyrtest::GLTestContext::ReadPixel(93, 107));
    EXPECT_NE(white, vyrtest::GLTestContext::ReadPixel(115, 100));

    mpEmitter->KillInstantly();
    // With no particles left the update still has to succeed and bring the element count down to
    // 0, or the old quad would be drawn again.
    ASSERT_TRUE(mpEmitter->UpdateGraphicsForViewport(&mFrustum, 0.01f));
    EXPECT_EQ(0, pVB->mlElementNum);
    DrawEmitter();
    EXPECT_NE(white, vyrtest::GLTestContext::ReadPixel(100, 100));
    EXPECT_EQ(0u, vyrtest::GLTestContext::TakeGLError());
}
