// The vertex data an emitter writes per viewport, its model matrix and its bounding box, on a
// client-memory vertex buffer.
#include "NearMatchers.h"
#include "scene/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <memory>

#include "LogCapture.h"
#include "ParticleTestHelpers.h"
#include "graphics/Graphics.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "scene/ParticleSystem.h"

using namespace vyr;
using vyrtest::IsNear;
using namespace vyrtest;

namespace
{
    // Builds an emitter from XML attributes by way of the definition's own loader, hangs it in a
    // particle system and lets the tests read back the vertices it writes. A test calls Make, sets
    // what it needs on the system or emitter, calls Step so that a particle exists, points a
    // frustum and calls UpdateGraphicsForViewport; the buffer then holds that viewport's data. The
    // members are declared in the order they depend on each other, device before graphics and
    // definition before system, because C++ destroys them in reverse.
    class ParticleDrawTest : public ::testing::Test
    {
    protected:
        ParticleDrawTest() : mGraphics(&mDevice, nullptr) {}

        // One particle at (1, 2, 3) of size (0.5, 0.25), colour (1, 0.5, 0.25, 1), which
        // does not move unless the extra attributes say so.
        cTestEmitter* Make(tAttributes aExtra = {})
        {
            cXmlElement element("ParticleEmitter", nullptr);
            // A first step of 0.01 s is owed 100000 * 0.01 = 1000 particles, so the pool is full
            // after one step. The life of 100 s outlasts the tests, equal minimum and maximum
            // values leave nothing to chance, and the three relative sizes of 1 hold the size at
            // its start value.
            const tAttributes base = {{"ParticlesPerSecond", "100000"},
                                      {"MinLifeSpan", "100"},
                                      {"MaxLifeSpan", "100"},
                                      {"MinStartPos", "1 2 3"},
                                      {"MaxStartPos", "1 2 3"},
                                      {"MinStartSize", "0.5 0.25"},
                                      {"MaxStartSize", "0.5 0.25"},
                                      {"StartRelSize", "1"},
                                      {"MiddleRelSize", "1"},
                                      {"EndRelSize", "1"},
                                      {"MinStartColor", "1 0.5 0.25 1"},
                                      {"MaxStartColor", "1 0.5 0.25 1"}};
            for (const auto& attr : base)
                element.SetAttribute(attr.first, attr.second);
            // Set after the base, so an attribute named in both lists ends up with the test's
            // value. The distance fade test replaces the start colour this way.
            for (const auto& attr : aExtra)
                element.SetAttribute(attr.first, attr.second);

            // The old system goes first: its emitters point at the old definition.
            mpSystem.reset();
            mpData = std::make_unique<cParticleEmitterData_UserData>("test", nullptr, nullptr);
            mpData->LoadFromElement(&element);

            mpSystem = std::make_unique<cParticleSystem>("ps", nullptr, nullptr, nullptr);
            // The system owns the emitter once it is added, so the returned pointer is good until
            // the next call of Make or the end of the test.
            cTestEmitter* pEmitter = new cTestEmitter(mpData.get(), &mGraphics);
            mpSystem->AddEmitter(pEmitter);
            pEmitter->SetParticleSystem(mpSystem.get());
            return pEmitter;
        }

        // The cast is unchecked. It holds for emitters that got their buffer from mDevice, as
        // those from Make do.
        static CountingBuffer* Buffer(iParticleEmitter* apEmitter)
        {
            return static_cast<CountingBuffer*>(apEmitter->GetVertexBuffer());
        }

        BufferDevice mDevice;
        cGraphics mGraphics;
        std::unique_ptr<cParticleEmitterData_UserData> mpData;
        // Declared last: it deletes its emitters before the definition goes.
        std::unique_ptr<cParticleSystem> mpSystem;
    };
} // namespace

// The buffer is sized for the whole pool when the emitter is made, before there is a particle: 3
// entries give 3 * 4 = 12 vertices and 3 * 6 = 18 indices.
TEST_F(ParticleDrawTest, BufferHoldsOneQuadPerPoolEntry)
{
    cTestEmitter* pEmitter = Make({{"MaxParticleNum", "3"}});
    iVertexBuffer* pVB = pEmitter->GetVertexBuffer();
    ASSERT_NE(nullptr, pVB);
    EXPECT_EQ(eVertexBufferType_Hardware, mDevice.mCreatedType);
    EXPECT_EQ(eVertexBufferUsageType_Stream, mDevice.mCreatedUsage);
    EXPECT_EQ(eVertexBufferDrawType_Tri, mDevice.mCreatedDraw);
    EXPECT_EQ(12, pVB->GetVertexNum());
    ASSERT_EQ(18, pVB->GetIndexNum());
    // These are the indices of the second quad, read from offset 6: the pattern 0, 1, 2, 2, 3, 0
    // moved up by the 4 vertices of the first quad.
    const unsigned int vExpected[] = {4, 5, 6, 6, 7, 4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(vExpected[i], pVB->GetIndices()[6 + i]);
    EXPECT_EQ(0, pVB->GetElementNum(eVertexBufferElement_Normal));
    EXPECT_EQ(4, pVB->GetElementNum(eVertexBufferElement_Position));
    EXPECT_EQ(3, pVB->GetElementNum(eVertexBufferElement_Texture0));
    // Vertex 8 is corner 0 of the third quad and vertex 10 its corner 2, so the texture corners
    // must repeat for each quad and not just be right in the first one.
    EXPECT_THAT(VertexUV(pVB, 8), IsNear(cVector3f(1, 1, 0), 1e-4f));
    EXPECT_THAT(VertexUV(pVB, 10), IsNear(cVector3f(0, 0, 0), 1e-4f));
    EXPECT_THAT(VertexColor(pVB, 11), IsNear(cColor(1, 1, 1, 1), 1e-4f));
    // Before a first step every corner waits at the origin, w = 1.
    const float* pPos = pVB->GetFloatArray(eVertexBufferElement_Position);
    ASSERT_NE(nullptr, pPos);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(cVector3f(0, 0, 0), cVector3f(pPos[i * 4], pPos[i * 4 + 1], pPos[i * 4 + 2]))
            << "vertex " << i;
    EXPECT_EQ(1.0f, pPos[7 * 4 + 3]);
}

TEST_F(ParticleDrawTest, PointQuadsAreWrittenInViewSpace)
{
    cTestEmitter* pEmitter = Make();
    mpSystem->mColor = cColor(0.5f, 1, 1, 0.5f);
    pEmitter->Step(1, 0.01f);

    cFrustum frustum;
    SetupCamera(frustum, cVector3f(0, 0, 10));
    ASSERT_TRUE(pEmitter->UpdateGraphicsForViewport(&frustum, 0.01f));

    iVertexBuffer* pVB = pEmitter->GetVertexBuffer();
    // The camera at z = 10 looks down -z, so the particle's (1, 2, 3) becomes (1, 2, -7) in view
    // space. The size counts as half extents: x runs over 1 ± 0.5 and y over 2 ± 0.25. The colour
    // below is the particle's times the system's, for red 1 * 0.5 and for alpha 1 * 0.5.
    const cVector3f vExpected[4] = {cVector3f(1.5f, 1.75f, -7), cVector3f(0.5f, 1.75f, -7),
                                    cVector3f(0.5f, 2.25f, -7), cVector3f(1.5f, 2.25f, -7)};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_THAT(VertexPos(pVB, i), IsNear(vExpected[i], 1e-4f));
        EXPECT_THAT(VertexColor(pVB, i), IsNear(cColor(0.5f, 0.5f, 0.25f, 0.5f), 1e-4f));
    }
    // One living particle means 6 indices to draw. Without tiles the texture coordinates stay as
    // they were created, so just positions and colours are uploaded.
    EXPECT_EQ(6, pVB->mlElementNum);
    EXPECT_EQ(tFlag(eVertexElementFlag_Position | eVertexElementFlag_Color0),
              Buffer(pEmitter)->mlLastUploadFlags);

    // Drawn with the inverse view matrix; without a frustum the world matrix.
    const cMatrixf* pModel = pEmitter->GetModelMatrix(&frustum);
    EXPECT_THAT(pModel->GetTranslation(), IsNear(cVector3f(0, 0, 10), 1e-4f));
    // Compares addresses: the emitter has to hand out its own world matrix here, not an equal
    // copy.
    EXPECT_EQ(&pEmitter->GetWorldMatrix(), pEmitter->GetModelMatrix(nullptr));
}

TEST_F(ParticleDrawTest, SpinTurnsTheCornersAboutTheViewAxis)
{
    cTestEmitter* pEmitter = Make({{"UsePartSpin", "true"}});
    pEmitter->Step(1, 0.01f);
    // Written after the step, so the angle is exactly a quarter turn whatever the spin settings
    // did during the step.
    pEmitter->GetParticle(0)->mfSpin = kPi / 2;

    cFrustum frustum;
    SetupCamera(frustum, cVector3f(0, 0, 10));
    ASSERT_TRUE(pEmitter->UpdateGraphicsForViewport(&frustum, 0.01f));
    // Corner 0 (+w, -h) = (0.5, -0.25) turned a quarter: (0.25, 0.5).
    EXPECT_THAT(VertexPos(pEmitter->GetVertexBuffer(), 0),
                IsNear(cVector3f(1.25f, 2.5f, -7), 1e-4f));
    EXPECT_THAT(VertexPos(pEmitter->GetVertexBuffer(), 2),
                IsNear(cVector3f(0.75f, 1.5f, -7), 1e-4f));
}

// The velocity of 2 over a step of 0.5 s moves the particle by 1. The quad reaches past both ends
// by the half height, from 1 - 0.25 = 0.75 to 2 + 0.25 = 2.25, and the half width of 0.5 goes
// sideways, giving y from 1.5 to 2.5. Without movement there is no direction to stretch along, and
// the corners are those of a point quad.
TEST_F(ParticleDrawTest, LineQuadsStretchFromLastToCurrentPosition)
{
    const struct
    {
        const char* mpVel;
        cVector3f mvExpected[4];
    } vCases[] = {
        // Moved from (1, 2, 3) to (2, 2, 3): along x, sideways in -y.
        {"2 0 0",
         {cVector3f(0.75f, 1.5f, -7), cVector3f(0.75f, 2.5f, -7), cVector3f(2.25f, 2.5f, -7),
          cVector3f(2.25f, 1.5f, -7)}},
        // Not moved: drawn upright.
        {"0 0 0",
         {cVector3f(1.5f, 1.75f, -7), cVector3f(0.5f, 1.75f, -7), cVector3f(0.5f, 2.25f, -7),
          cVector3f(1.5f, 2.25f, -7)}},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mpVel);
        cTestEmitter* pEmitter =
            Make({{"DrawType", "Line"}, {"MinStartVel", c.mpVel}, {"MaxStartVel", c.mpVel}});
        pEmitter->Step(1, 0.5f);

        cFrustum frustum;
        SetupCamera(frustum, cVector3f(0, 0, 10));
        ASSERT_TRUE(pEmitter->UpdateGraphicsForViewport(&frustum, 0.5f));
        for (int i = 0; i < 4; ++i)
            EXPECT_THAT(VertexPos(pEmitter->GetVertexBuffer(), i), IsNear(c.mvExpected[i], 1e-4f));
    }
}

// The half turn about y flips the emitter's x axis, so corner 0, which lies at +0.5 in width,
// lands at x = 1 - 0.5 = 0.5. The start position itself is not turned and stays (1, 2, 3); all
// four corners share its y of 2.
TEST_F(ParticleDrawTest, AxisQuadsLieInTheEmittersXZPlaneAndFitTheBox)
{
    cTestEmitter* pEmitter = Make({{"DrawType", "axis"}});
    pEmitter->SetMatrix(cMath::MatrixRotateY(kPi));
    pEmitter->Step(1, 0.01f);

    cFrustum frustum;
    SetupCamera(frustum, cVector3f(0, 0, 10));
    ASSERT_TRUE(pEmitter->UpdateGraphicsForViewport(&frustum, 0.01f));
    iVertexBuffer* pVB = pEmitter->GetVertexBuffer();
    const cVector3f vExpected[4] = {cVector3f(0.5f, 2, 2.75f), cVector3f(1.5f, 2, 2.75f),
                                    cVector3f(1.5f, 2, 3.25f), cVector3f(0.5f, 2, 3.25f)};
    for (int i = 0; i < 4; ++i)
        EXPECT_THAT(VertexPos(pVB, i), IsNear(vExpected[i], 1e-4f));
    // Axis quads are written in world space, unlike point quads, so nothing may be left for the
    // model matrix to do.
    EXPECT_EQ(cMatrixf::Identity, *pEmitter->GetModelMatrix(&frustum));

    cBoundingVolume* pBV = pEmitter->GetBoundingVolume();
    for (int i = 0; i < 4; ++i)
    {
        // The small slack keeps rounding from failing a corner that lies right on a face of the
        // box.
        const cVector3f v = VertexPos(pVB, i);
        EXPECT_TRUE(v.x >= pBV->GetMin().x - 1e-4f && v.x <= pBV->GetMax().x + 1e-4f);
        EXPECT_TRUE(v.y >= pBV->GetMin().y - 1e-4f && v.y <= pBV->GetMax().y + 1e-4f);
        EXPECT_TRUE(v.z >= pBV->GetMin().z - 1e-4f && v.z <= pBV->GetMax().z + 1e-4f);
    }
}

// A local particle keeps its position in the system's space and gets the system's offset when it
// is drawn: (1, 2, 3) plus (5, 0, 0) is (6, 2, -7) in view space, and corner 1 at (-0.5, -0.25)
// from there is (5.5, 1.75, -7).
TEST_F(ParticleDrawTest, LocalParticlesFollowTheParticleSystem)
{
    cTestEmitter* pEmitter = Make({{"CoordSystem", "local"}});
    mpSystem->SetPosition(cVector3f(5, 0, 0));
    pEmitter->Step(1, 0.01f);
    // In the system's space, not moved with it.
    EXPECT_THAT(pEmitter->GetParticle(0)->mvPos, IsNear(cVector3f(1, 2, 3), 1e-4f));

    cFrustum frustum;
    SetupCamera(frustum, cVector3f(0, 0, 10));
    ASSERT_TRUE(pEmitter->UpdateGraphicsForViewport(&frustum, 0.01f));
    EXPECT_THAT(VertexPos(pEmitter->GetVertexBuffer(), 1),
                IsNear(cVector3f(5.5f, 1.75f, -7), 1e-4f));

    // Box: emitter place and particle, with the (0.5, 0.25, 0.5) margin, moved by the system.
    cBoundingVolume* pBV = pEmitter->GetBoundingVolume();
    EXPECT_THAT(pBV->GetMin(), IsNear(cVector3f(4.5f, -0.25f, -0.5f), 1e-4f));
    EXPECT_THAT(pBV->GetMax(), IsNear(cVector3f(6.5f, 2.25f, 3.5f), 1e-4f));
}

// The box spans the emitter's place (-1, 0, 0) and the particle at (0, 2, 3). The margin is the
// particle's width in x and z and its height in y, which gives -1 - 0.5 = -1.5 at the low end of x
// and 3 + 0.5 = 3.5 at the high end of z.
TEST_F(ParticleDrawTest, WorldBoxGrowsByTheLargestParticle)
{
    cTestEmitter* pEmitter = Make();
    pEmitter->SetPosition(cVector3f(-1, 0, 0));
    pEmitter->Step(1, 0.01f);
    // The particle starts at the emitter's place plus (1, 2, 3).
    cBoundingVolume* pBV = pEmitter->GetBoundingVolume();
    EXPECT_THAT(pBV->GetMin(), IsNear(cVector3f(-1.5f, -0.25f, -0.5f), 1e-4f));
    EXPECT_THAT(pBV->GetMax(), IsNear(cVector3f(0.5f, 2.25f, 3.5f), 1e-4f));
}

TEST_F(ParticleDrawTest, DistanceFadeScalesAlphaAndHidesOutsideTheRange)
{
    // The system stands at the origin and the camera on the z axis, so mfDist is the distance
    // between them. 1.5 and 105 fall inside the near and the far fade, 50 between them, and 0.5
    // and 120 beyond them.
    const struct
    {
        float mfDist;
        float mfAlpha; // 0: not drawn
    } vCases[] = {{0.5f, 0}, {1.5f, 0.5f}, {50, 1}, {105, 0.5f}, {120, 0}};
    const char* vMultiply[] = {"false", "true"};
    for (const char* pMultiply : vMultiply)
    {
        for (const auto& c : vCases)
        {
            SCOPED_TRACE(testing::Message() << c.mfDist << " multiply " << pMultiply);
            cTestEmitter* pEmitter = Make({{"MinStartColor", "1 1 1 1"},
                                           {"MaxStartColor", "1 1 1 1"},
                                           {"MultiplyRGBWithAlpha", pMultiply}});
            // The flag sits on the system, and Make builds a new system on each pass, so it has to
            // be set again after every call.
            mpSystem->mbFadeAtDistance = true;
            pEmitter->Step(1, 0.01f);

            cFrustum frustum;
            SetupCamera(frustum, cVector3f(0, 0, c.mfDist));
            const bool bDrawn = pEmitter->UpdateGraphicsForViewport(&frustum, 0.01f);
            iVertexBuffer* pVB = pEmitter->GetVertexBuffer();
            // A hidden emitter must return false and also set its index count to 0, so that a draw
            // call made anyway has no quads to show.
            if (c.mfAlpha == 0)
            {
                EXPECT_FALSE(bDrawn);
                EXPECT_EQ(0, pVB->mlElementNum);
                continue;
            }
            ASSERT_TRUE(bDrawn);
            // With the multiply option the fade also darkens the colour: at 1.5 a white particle
            // becomes 0.5 in all four channels, without it only alpha drops.
            const float fRgb = pMultiply[0] == 't' ? c.mfAlpha : 1.0f;
            EXPECT_THAT(VertexColor(pVB, 0), IsNear(cColor(fRgb, fRgb, fRgb, c.mfAlpha), 1e-4f));
        }
    }
}

// Two columns and one row cut the texture at u = 0.5. Tile 0 covers u from 0 to 0.5 and tile 1
// from 0.5 to 1, with the corner order of the quads: corner 0 has the high u and v, corner 2 the
// low ones.
TEST_F(ParticleDrawTest, TilesAreCopiedPerParticleAndUploaded)
{
    cTestEmitter* pEmitter = Make({{"SubDiv", "2 1"}});
    const tPESubDivisionVec& vTiles = pEmitter->GetSubDivUV();
    ASSERT_EQ(2u, vTiles.size());
    EXPECT_THAT(vTiles[0].mvUV[0], IsNear(cVector3f(0.5f, 1, 0), 1e-4f));
    EXPECT_THAT(vTiles[0].mvUV[2], IsNear(cVector3f(0, 0, 0), 1e-4f));
    EXPECT_THAT(vTiles[1].mvUV[1], IsNear(cVector3f(0.5f, 1, 0), 1e-4f));
    EXPECT_THAT(vTiles[1].mvUV[3], IsNear(cVector3f(1, 0, 0), 1e-4f));

    pEmitter->Step(1, 0.01f);
    // Picks the second tile by hand after the step, since its coordinates differ from tile 0 and
    // from the untiled quad the buffer starts with.
    pEmitter->GetParticle(0)->mlSubDivNum = 1;
    cFrustum frustum;
    SetupCamera(frustum, cVector3f(0, 0, 10));
    ASSERT_TRUE(pEmitter->UpdateGraphicsForViewport(&frustum, 0.01f));
    for (int i = 0; i < 4; ++i)
        EXPECT_THAT(VertexUV(pEmitter->GetVertexBuffer(), i), IsNear(vTiles[1].mvUV[i], 1e-4f));
    EXPECT_TRUE(Buffer(pEmitter)->mlLastUploadFlags & eVertexElementFlag_Texture0);
}

TEST_F(ParticleDrawTest, SubDivisionsThatMakeNoTiles)
{
    // A single column makes no tiles even with 5 rows, and zero or negative counts are dropped
    // silently. 100000 * 100000 is 10000000000, more than a 32-bit int can hold, so that request
    // is refused with a warning.
    const struct
    {
        const char* mpSubDiv;
        bool mbWarned;
    } vCases[] = {{"1 5", false}, {"0 0", false}, {"-2 3", false}, {"100000 100000", true}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mpSubDiv);
        // Has to exist before Make, which is where the definition is loaded and the emitter built.
        vyrtest::LogCapture log;
        cTestEmitter* pEmitter = Make({{"SubDiv", c.mpSubDiv}});
        EXPECT_TRUE(pEmitter->GetSubDivUV().empty());
        EXPECT_EQ(c.mbWarned, log.Contains("texture tiles"));
    }
}

TEST_F(ParticleDrawTest, BeamTypeAndMissingFrustumWriteNothing)
{
    cTestEmitter* pBeam = Make({{"PEType", "beam"}});
    pBeam->Step(1, 0.01f);
    cFrustum frustum;
    SetupCamera(frustum, cVector3f(0, 0, 10));
    // Counted after creation and the step, so that the comparison sees uploads of the update call
    // alone. The beam reports true although it writes nothing.
    const int lUploads = Buffer(pBeam)->mlUploads;
    EXPECT_TRUE(pBeam->UpdateGraphicsForViewport(&frustum, 0.01f));
    EXPECT_EQ(lUploads, Buffer(pBeam)->mlUploads);

    // This call deletes the beam emitter along with its system; pBeam must not be used from here
    // on.
    cTestEmitter* pNormal = Make();
    EXPECT_FALSE(pNormal->UpdateGraphicsForViewport(nullptr, 0.01f));
    EXPECT_EQ(nullptr, pNormal->GetMaterial());
    EXPECT_EQ("ParticleEmitter", pNormal->GetEntityType());
    EXPECT_EQ(eRenderableType_ParticleEmitter, pNormal->GetRenderType());

    pNormal->SetVisible(false);
    EXPECT_FALSE(pNormal->IsVisible());
    pNormal->SetVisible(true);
    // Visibility needs both flags: the emitter was just made visible again, and being inactive
    // still hides it.
    pNormal->SetActive(false);
    EXPECT_FALSE(pNormal->IsVisible());
}
