/*
 * Checks a beam, a textured strip stretched between its own position and that of a linked end
 * object. Tests move either end, call UpdateGraphicsForFrame, and read positions and texture
 * coordinates back from a vertex buffer in client memory; colours are written as soon as they are
 * set and need no such call. BeamTest uses a fake device without resources and counts the uploads,
 * while BeamFileTest starts a test engine with a material manager to load beam files. In the
 * strip, vertices 0 and 1 belong to the start, 2 and 3 to the end.
 */
#include "NearMatchers.h"
#include "scene/Beam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "RecordingGraphics.h"
#include "SceneTestHelpers.h"
#include "TestEngine.h"
#include "TestSupport.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/VertexBuffer.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "impl/VertexBufferOGL_Array.h"
#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "scene/World.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;
using vyrtest::BufferDevice;
using vyrtest::Column;
using vyrtest::CountingBuffer;
using vyrtest::IsNear;
using vyrtest::SetupCamera;
using vyrtest::W;

namespace
{
    // The stride is counted in floats, not bytes: index 2 with stride 4 reads elements 8, 9 and
    // 10.
    cVector3f Vec3(const float* apData, int alIdx, int alStride)
    {
        return cVector3f(apData[alIdx * alStride], apData[alIdx * alStride + 1],
                         apData[alIdx * alStride + 2]);
    }

    // The beam over a device whose buffers live in client memory.
    class BeamTest : public ::testing::Test
    {
    protected:
        // mGraphics receives the address of mDevice, so the device has to stay declared before it
        // and is destroyed after it.
        BeamTest() : mGraphics(&mDevice, nullptr) {}

        // No resources are passed, so these beams are configured through their setters alone.
        std::unique_ptr<cBeam> Make()
        {
            return std::make_unique<cBeam>("beam", nullptr, &mGraphics);
        }

        // The cast holds because the beam's buffer came from BufferDevice; a beam made over
        // another device must not be passed here.
        static CountingBuffer* Buffer(cBeam* apBeam)
        {
            return static_cast<CountingBuffer*>(apBeam->GetVertexBuffer());
        }
        // Positions take four floats per vertex; the fourth is left out here and checked
        // separately.
        static cVector3f Position(cBeam* apBeam, int alVtx)
        {
            return Vec3(apBeam->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Position),
                        alVtx, 4);
        }
        // Texture coordinates take three floats per vertex, unlike positions and colours with
        // their four.
        static cVector3f TexCoord(cBeam* apBeam, int alVtx)
        {
            return Vec3(apBeam->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Texture0),
                        alVtx, 3);
        }
        static cColor VertexColor(cBeam* apBeam, int alVtx)
        {
            const float* pCol =
                apBeam->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Color0);
            return cColor(pCol[alVtx * 4], pCol[alVtx * 4 + 1], pCol[alVtx * 4 + 2],
                          pCol[alVtx * 4 + 3]);
        }
        BufferDevice mDevice;
        cGraphics mGraphics;
        cFrustum mFrustum;
    };
} // namespace

//------------------------------------------------------------------
// Construction

TEST_F(BeamTest, StartsAsAUnitQuadWithItsEndLinkedBack)
{
    auto pBeam = Make();
    EXPECT_EQ("Beam", pBeam->GetEntityType());
    EXPECT_EQ(eRenderableType_Beam, pBeam->GetRenderType());
    // The device remembers the arguments of the creation call, which shows what kind of buffer the
    // beam asked for. It is dynamic because the vertices are rewritten as the ends move.
    EXPECT_EQ(eVertexBufferType_Hardware, mDevice.mCreatedType);
    EXPECT_EQ(eVertexBufferDrawType_Tri, mDevice.mCreatedDraw);
    EXPECT_EQ(eVertexBufferUsageType_Dynamic, mDevice.mCreatedUsage);

    cBeamEnd* pEnd = pBeam->GetEnd();
    ASSERT_NE(nullptr, pEnd);
    // The end takes the beam's name with "_end" appended, and it points back to its beam.
    EXPECT_EQ("beam_end", pEnd->GetName());
    EXPECT_EQ("BeamEnd", pEnd->GetEntityType());
    EXPECT_EQ(pBeam.get(), pEnd->GetBeam());
    EXPECT_TRUE(pBeam->GetTileHeight());
    EXPECT_FALSE(pBeam->GetMultiplyAlphaWithColor());
    EXPECT_TRUE(pBeam->GetFileName().empty());

    iVertexBuffer* pVB = pBeam->GetVertexBuffer();
    ASSERT_EQ(4, pVB->GetVertexNum());
    ASSERT_EQ(6, pVB->GetIndexNum());
    // Two triangles that share the diagonal from vertex 0 to vertex 2.
    const unsigned int vIndices[] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(vIndices[i], pVB->GetIndices()[i]) << i;

    // The start side lies at negative y and the end side at positive y, so the beam's length runs
    // along local y and its width along x.
    const cVector3f vPos[] = {
        {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    // V is 1 on the start side and 0 on the end side until the first rebuild.
    const cVector3f vTex[] = {{1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}};
    const float* pNormals = pVB->GetFloatArray(eVertexBufferElement_Normal);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_THAT(Position(pBeam.get(), i), IsNear(vPos[i], 1e-5f));
        // The fourth component has to be 1 so that a matrix's translation applies to the vertex.
        EXPECT_FLOAT_EQ(1.0f, pVB->GetFloatArray(eVertexBufferElement_Position)[i * 4 + 3]);
        EXPECT_THAT(TexCoord(pBeam.get(), i), IsNear(vTex[i], 1e-5f));
        EXPECT_THAT(Vec3(pNormals, i, 3), IsNear(cVector3f(0, 0, 1), 1e-5f));
        EXPECT_THAT(VertexColor(pBeam.get(), i), IsNear(cColor(1, 1, 1, 1), 1e-6f)) << "colour";
    }
}

TEST_F(BeamTest, WorksWithoutAGraphicsModule)
{
    // Without graphics there is no buffer, so each setter and update below has to get by without
    // writing vertices.
    cBeam beam("bare", nullptr, nullptr);
    EXPECT_EQ(nullptr, beam.GetVertexBuffer());
    beam.GetEnd()->SetPosition(cVector3f(0, 3, 0));
    beam.SetColor(cColor(1, 0, 0, 1));
    beam.GetEnd()->SetColor(cColor(0, 1, 0, 1));
    beam.UpdateGraphicsForFrame(0.1f);
    // The midpoint still follows the end: halfway between y 0 and y 3.
    EXPECT_THAT(beam.GetMidPosition(), IsNear(cVector3f(0, 1.5f, 0), 1e-5f));
    EXPECT_FALSE(beam.LoadXMLProperties("any"));
}

//------------------------------------------------------------------
// Geometry

TEST_F(BeamTest, StretchesTheStripBetweenBothEnds)
{
    struct Case
    {
        const char* mpName;
        cVector3f mvStart, mvEnd;
        // x is the width of the strip, y the length covered by one repeat of the texture.
        cVector2f mvSize;
        bool mbTile;
        float mfLength;
        // Expected V on the end side, vertices 2 and 3; the start side stays at 1 in all cases.
        float mfEndV;
        // Unit direction from start to end, or zero when the two coincide.
        cVector3f mvAxis;
    };
    // Tiled, the end's V is minus the length divided by the repeat length: 10 / 2 gives -5, 3 / 2
    // gives -1.5, and the diagonal of length 5 over 0.5 gives -10. A negative repeat flips the
    // sign, so 4 / -2 ends at 2. Without tiling V is 0, which stretches the texture once along the
    // beam.
    const Case vCases[] = {
        {"vertical, tiled", {0, 0, 0}, {0, 10, 0}, {0.5f, 2}, true, 10, -5, {0, 1, 0}},
        {"vertical, stretched", {0, 0, 0}, {0, 10, 0}, {0.5f, 2}, false, 10, 0, {0, 1, 0}},
        {"partial repeat", {1, 2, 3}, {1, 2, 6}, {1, 2}, true, 3, -1.5f, {0, 0, 1}},
        {"diagonal", {-1, -1, -1}, {2, 3, -1}, {0.25f, 0.5f}, true, 5, -10, {0.6f, 0.8f, 0}},
        {"downwards", {0, 4, 0}, {0, 0, 0}, {2, 4}, true, 4, -1, {0, -1, 0}},
        // A repeat length of 0 would give -inf (or NaN for no length): stretched once.
        {"tile length 0", {0, 0, 0}, {0, 10, 0}, {0.5f, 0}, true, 10, 0, {0, 1, 0}},
        {"tile length 0, no length", {1, 1, 1}, {1, 1, 1}, {0.5f, 0}, true, 0, 0, {0, 0, 0}},
        {"no length", {2, 0, 0}, {2, 0, 0}, {1, 1}, true, 0, 0, {0, 0, 0}},
        {"negative tile length", {0, 0, 0}, {0, 4, 0}, {1, -2}, true, 4, 2, {0, 1, 0}},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mpName);
        auto pBeam = Make();
        pBeam->SetSize(c.mvSize);
        pBeam->SetTileHeight(c.mbTile);
        pBeam->SetPosition(c.mvStart);
        pBeam->GetEnd()->SetPosition(c.mvEnd);
        pBeam->UpdateGraphicsForFrame(0.016f);

        EXPECT_THAT(pBeam->GetMidPosition(), IsNear((c.mvStart + c.mvEnd) * 0.5f, 1e-5f));
        EXPECT_THAT(pBeam->GetAxis(), IsNear(c.mvAxis, 1e-5f));

        // Vertices are local to the midpoint: half the width to either side and half the length up
        // and down y. The beam's direction is not in them; it comes from the model matrix.
        const float fW = c.mvSize.x / 2, fL = c.mfLength / 2;
        const cVector3f vPos[] = {{fW, -fL, 0}, {-fW, -fL, 0}, {-fW, fL, 0}, {fW, fL, 0}};
        const cVector3f vTex[] = {{1, 1, 0}, {0, 1, 0}, {0, c.mfEndV, 0}, {1, c.mfEndV, 0}};
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_THAT(Position(pBeam.get(), i), IsNear(vPos[i], 1e-5f));
            EXPECT_THAT(TexCoord(pBeam.get(), i), IsNear(vTex[i], 1e-5f));
            // Stated on its own because a repeat length or beam length of 0 must not let infinity
            // or NaN through.
            EXPECT_TRUE(std::isfinite(TexCoord(pBeam.get(), i).y));
        }
    }
}

TEST_F(BeamTest, TurnsAboutItsAxisTowardTheCamera)
{
    struct Case
    {
        const char* mpName;
        cVector3f mvStart, mvEnd, mvEye;
    };
    // Upright, level and slanted beams seen from different sides, so the result cannot depend on
    // the beam lying along one world axis.
    const Case vCases[] = {
        {"vertical, eye in front", {0, 0, 0}, {0, 10, 0}, {0, 5, 10}},
        {"vertical, eye to the side", {0, 0, 0}, {0, 10, 0}, {-8, 2, 0}},
        {"horizontal", {-3, 1, 0}, {3, 1, 0}, {0, 4, 6}},
        {"slanted", {1, 0, 2}, {3, 5, -1}, {-4, 2, 7}},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mpName);
        auto pBeam = Make();
        pBeam->SetSize(cVector2f(0.5f, 1));
        pBeam->SetPosition(c.mvStart);
        pBeam->GetEnd()->SetPosition(c.mvEnd);
        pBeam->UpdateGraphicsForFrame(0.016f);
        // The camera comes into play when the matrix is asked for. The vertices built above stay
        // as they are, whichever way the beam is turned.
        SetupCamera(mFrustum, c.mvEye);

        const cMatrixf mtx = *pBeam->GetModelMatrix(&mFrustum);
        cVector3f vAxis = c.mvEnd - c.mvStart;
        vAxis.Normalize();
        // Measured from the start point, not from the midpoint at which the matrix is placed; the
        // perpendicularity check below relies on this.
        cVector3f vCamDir = c.mvEye - c.mvStart;
        vCamDir.Normalize();

        // The first three columns are the beam's local axes in world space: across its width,
        // along its length, and out of its face.
        const cVector3f vRight = Column(mtx, 0), vUp = Column(mtx, 1), vFwd = Column(mtx, 2);
        EXPECT_THAT(vUp, IsNear(vAxis, 1e-5f));
        EXPECT_NEAR(1.0f, vRight.Length(), 1e-5f);
        EXPECT_NEAR(0.0f, cMath::Vector3Dot(vRight, vAxis), 1e-5f);
        // Being perpendicular to both the beam and the camera direction fixes the width's line,
        // though not which way it points; the check that the face looks at the camera settles
        // that.
        EXPECT_NEAR(0.0f, cMath::Vector3Dot(vRight, vCamDir), 1e-5f);
        EXPECT_THAT(vFwd, IsNear(cMath::Vector3Cross(vRight, vUp), 1e-5f));
        // The face looks toward the camera.
        EXPECT_GT(cMath::Vector3Dot(vFwd, vCamDir), 0.0f);
        EXPECT_THAT(mtx.GetTranslation(), IsNear((c.mvStart + c.mvEnd) * 0.5f, 1e-5f));

        // The start side straddles the start point, the end side the end point.
        const cVector3f vHalfW = vRight * 0.25f;
        // The width is 0.5, so each corner lies 0.25 from its end point along the right axis. The
        // order matches vertices 0 to 3, which are carried through the matrix below.
        const cVector3f vExpected[] = {c.mvStart + vHalfW, c.mvStart - vHalfW, c.mvEnd - vHalfW,
                                       c.mvEnd + vHalfW};
        for (int i = 0; i < 4; ++i)
            EXPECT_THAT(cMath::MatrixMul(mtx, Position(pBeam.get(), i)),
                        IsNear(vExpected[i], 1e-4f));
    }
}

TEST_F(BeamTest, WithoutAFrustumTheModelMatrixIsTheWorldMatrix)
{
    auto pBeam = Make();
    pBeam->SetPosition(cVector3f(1, 2, 3));
    pBeam->GetEnd()->SetPosition(cVector3f(1, 8, 3));
    pBeam->UpdateGraphicsForFrame(0.016f);
    // Compares addresses: with no camera to turn toward, the beam hands out its world matrix
    // itself and not a turned copy.
    EXPECT_EQ(&pBeam->GetWorldMatrix(), pBeam->GetModelMatrix(nullptr));
}

//------------------------------------------------------------------
// Rebuilds

TEST_F(BeamTest, RebuildsOnlyAfterEitherEndMoved)
{
    auto pBeam = Make();
    CountingBuffer* pVB = Buffer(pBeam.get());
    // Building the beam may upload too, so the counts below are taken relative to this value.
    const int lBase = pVB->mlPositionUploads;

    pBeam->GetEnd()->SetPosition(cVector3f(0, 2, 0));
    pBeam->UpdateGraphicsForFrame(0.016f);
    EXPECT_EQ(lBase + 1, pVB->mlPositionUploads);
    // Positions and texture coordinates are uploaded together, the uploads from construction
    // included.
    EXPECT_EQ(pVB->mlPositionUploads, pVB->mlTexUploads);

    // Nothing moved: nothing is written, however often it is asked.
    pBeam->UpdateGraphicsForFrame(0.016f);
    pBeam->UpdateGraphicsForFrame(0.016f);
    EXPECT_EQ(lBase + 1, pVB->mlPositionUploads);

    // Moving only the end counts as moving the beam.
    const int lCount = pBeam->GetMatrixUpdateCount();
    pBeam->GetEnd()->SetPosition(cVector3f(0, 6, 0));
    // The count rises as soon as the end moves, before any frame update, so users of the matrix
    // can tell that the beam changed.
    EXPECT_GT(pBeam->GetMatrixUpdateCount(), lCount);
    pBeam->UpdateGraphicsForFrame(0.016f);
    EXPECT_EQ(lBase + 2, pVB->mlPositionUploads);
    // The beam is 6 long and the default repeat length is 1, so V ends at -6.
    EXPECT_NEAR(-6.0f, TexCoord(pBeam.get(), 2).y, 1e-6f);

    pBeam->SetPosition(cVector3f(0, 1, 0));
    pBeam->UpdateGraphicsForFrame(0.016f);
    EXPECT_EQ(lBase + 3, pVB->mlPositionUploads);
    // The start moved to y 1 while the end stayed at 6. That makes a length of 5, and the end side
    // lies half of it, 2.5, above the middle.
    EXPECT_NEAR(2.5f, Position(pBeam.get(), 2).y, 1e-6f);

    // Size and a real tiling change rebuild too; the same tiling again does not.
    pBeam->SetSize(cVector2f(2, 1));
    pBeam->UpdateGraphicsForFrame(0.016f);
    EXPECT_EQ(lBase + 4, pVB->mlPositionUploads);
    // A width of 2 puts vertex 0 at x 1.
    EXPECT_NEAR(1.0f, Position(pBeam.get(), 0).x, 1e-6f);
    // Tiling is on by default, so this call changes nothing and must not cause an upload.
    pBeam->SetTileHeight(true);
    pBeam->UpdateGraphicsForFrame(0.016f);
    EXPECT_EQ(lBase + 4, pVB->mlPositionUploads);
    pBeam->SetTileHeight(false);
    pBeam->UpdateGraphicsForFrame(0.016f);
    EXPECT_EQ(lBase + 5, pVB->mlPositionUploads);
    // With tiling off the texture is stretched once, so V at the end returns to 0.
    EXPECT_NEAR(0.0f, TexCoord(pBeam.get(), 2).y, 1e-6f);
}

TEST_F(BeamTest, AnEndHungUnderItsBeamDoesNotBounceTheBroadcastForever)
{
    auto pBeam = Make();
    // Makes the end both the beam's partner and its child. Moving the beam moves the end, and a
    // moved end counts as moving the beam, so the notifications could go round in a circle; the
    // test passes only if they stop.
    pBeam->AddChild(pBeam->GetEnd());
    pBeam->GetEnd()->SetPosition(cVector3f(0, 4, 0));
    pBeam->SetPosition(cVector3f(1, 0, 0));
    pBeam->UpdateGraphicsForFrame(0.016f);
    // The end's position is now relative to the beam: (0, 4, 0) under (1, 0, 0) is (1, 4, 0) in
    // the world, and the midpoint lies halfway between the two.
    EXPECT_THAT(pBeam->GetEnd()->GetWorldPosition(), IsNear(cVector3f(1, 4, 0), 1e-5f));
    EXPECT_THAT(pBeam->GetMidPosition(), IsNear(cVector3f(1, 2, 0), 1e-5f));
}

TEST_F(BeamTest, TheBoxSpansBothEndsWidenedByTheWidthAndFollowsTheEnd)
{
    auto pBeam = Make();
    pBeam->SetSize(cVector2f(0.5f, 1));
    pBeam->SetPosition(cVector3f(1, 2, 3));
    pBeam->GetEnd()->SetPosition(cVector3f(-1, 6, 3));

    // Asked for without a frame update before it, so the box has to come from the current ends and
    // not from the last vertices built.
    cBoundingVolume* pBV = pBeam->GetBoundingVolume();
    // The smaller coordinate of both ends on each axis, less the full width of 0.5: (-1, 2, 3)
    // becomes (-1.5, 1.5, 2.5). The maximum adds the same amount, so the box does not depend on
    // how the strip is turned.
    EXPECT_THAT(pBV->GetMin(), IsNear(cVector3f(-1.5f, 1.5f, 2.5f), 1e-5f));
    EXPECT_THAT(pBV->GetMax(), IsNear(cVector3f(1.5f, 6.5f, 3.5f), 1e-5f));

    // Moving only the end has to refresh the box on the next request; it now reaches from (1, 0,
    // 3) to (4, 2, 10) before widening.
    pBeam->GetEnd()->SetPosition(cVector3f(4, 0, 10));
    pBV = pBeam->GetBoundingVolume();
    EXPECT_THAT(pBV->GetMin(), IsNear(cVector3f(0.5f, -0.5f, 2.5f), 1e-5f));
    EXPECT_THAT(pBV->GetMax(), IsNear(cVector3f(4.5f, 2.5f, 10.5f), 1e-5f));
}

//------------------------------------------------------------------
// Colours

TEST_F(BeamTest, ColoursTheStartAndEndSidesWithOptionalAlphaMultiply)
{
    struct Case
    {
        const char* mpName;
        bool mbMultiply;
        cColor mStart, mEnd;
        cColor mExpectedStart, mExpectedEnd;
    };
    // Multiplying scales red, green and blue by alpha and leaves alpha itself alone: (0, 0.5, 1)
    // at 0.25 becomes (0, 0.125, 0.25). Full alpha changes nothing, and zero alpha turns the
    // colour black.
    const Case vCases[] = {
        {"plain",
         false,
         {1, 0, 0, 0.5f},
         {0, 0.5f, 1, 0.25f},
         {1, 0, 0, 0.5f},
         {0, 0.5f, 1, 0.25f}},
        {"multiplied",
         true,
         {1, 0, 0, 0.5f},
         {0, 0.5f, 1, 0.25f},
         {0.5f, 0, 0, 0.5f},
         {0, 0.125f, 0.25f, 0.25f}},
        {"opaque multiplied",
         true,
         {0.2f, 0.4f, 0.6f, 1},
         {1, 1, 1, 0},
         {0.2f, 0.4f, 0.6f, 1},
         {0, 0, 0, 0}},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mpName);
        auto pBeam = Make();
        // The mode has to be set before the colours, because it is applied at the moment a colour
        // is written to the vertices.
        pBeam->SetMultiplyAlphaWithColor(c.mbMultiply);
        pBeam->SetColor(c.mStart);
        pBeam->GetEnd()->SetColor(c.mEnd);
        EXPECT_THAT(VertexColor(pBeam.get(), 0), IsNear(c.mExpectedStart, 1e-6f)) << "vertex 0";
        EXPECT_THAT(VertexColor(pBeam.get(), 1), IsNear(c.mExpectedStart, 1e-6f)) << "vertex 1";
        EXPECT_THAT(VertexColor(pBeam.get(), 2), IsNear(c.mExpectedEnd, 1e-6f)) << "vertex 2";
        EXPECT_THAT(VertexColor(pBeam.get(), 3), IsNear(c.mExpectedEnd, 1e-6f)) << "vertex 3";
    }
}

TEST_F(BeamTest, WritesColoursOnlyOnAChangeAndLeavesWrittenOnesWhenTheModeChanges)
{
    auto pBeam = Make();
    CountingBuffer* pVB = Buffer(pBeam.get());
    const int lBase = pVB->mlColorUploads;

    // White is the initial colour on both sides, so setting it again uploads nothing.
    pBeam->SetColor(cColor(1, 1, 1, 1));
    pBeam->GetEnd()->SetColor(cColor(1, 1, 1, 1));
    EXPECT_EQ(lBase, pVB->mlColorUploads);

    pBeam->SetColor(cColor(1, 0, 0, 0.5f));
    EXPECT_EQ(lBase + 1, pVB->mlColorUploads);
    // The vertices keep the unmultiplied red; the new mode has no effect on colours written
    // earlier.
    pBeam->SetMultiplyAlphaWithColor(true);
    EXPECT_EQ(lBase + 1, pVB->mlColorUploads);
    EXPECT_THAT(VertexColor(pBeam.get(), 0), IsNear(cColor(1, 0, 0, 0.5f), 1e-6f)) << "kept";
}

TEST_F(BeamTest, IsHiddenByABlackStartColourOnly)
{
    auto pBeam = Make();
    EXPECT_TRUE(pBeam->IsVisible());
    // The end's colour has no say in visibility, even when it is black.
    pBeam->GetEnd()->SetColor(cColor(0, 0, 0, 1));
    EXPECT_TRUE(pBeam->IsVisible());
    pBeam->SetColor(cColor(0, 0, 0, 1));
    EXPECT_FALSE(pBeam->IsVisible());
    // Alpha is not considered: a trace of blue with alpha 0 still counts as visible, while opaque
    // black above did not.
    pBeam->SetColor(cColor(0, 0, 0.1f, 0));
    EXPECT_TRUE(pBeam->IsVisible());
    // Switching visibility off wins over a colour that would show.
    pBeam->SetVisible(false);
    EXPECT_FALSE(pBeam->IsVisible());
}

//------------------------------------------------------------------
// Beam files

namespace
{
    // Real resources over the fake device: a file searcher and a material manager with a
    // type that needs no GPU.
    class BeamFileTest : public ::testing::Test, public vyrtest::cTestEngine
    {
    protected:
        // The device is a member here: the modules go before it.
        ~BeamFileTest() override { Stop(); }

        // The order matters: the engine first, then the material type, then the material file,
        // then the indexing that makes the file known, and the beam last, as it takes both
        // modules.
        void SetUp() override
        {
            vyrtest::cTestEngineSetup setup;
            setup.mGraphics = vyrtest::eTestGraphics::Device;
            setup.mpGraphicsDevice = &mDevice;
            ASSERT_TRUE(Start(setup)) << Failure();
            // Registered under the name that glow.mat gives as its Type, so the two strings have
            // to match.
            mpGraphics->AddMaterialType(
                new cMaterialManagerBlankMaterialType(mpGraphics.get(), mpResources.get()),
                "plain");

            Write("glow.mat", "<Material><Main Type=\"plain\" /><TextureUnits /></Material>");
            mpResources->AddResourceDir(W(mDir.Path()), false, "*.*");
            mpBeam = std::make_unique<cBeam>("beam", mpResources.get(), mpGraphics.get());
        }

        void TearDown() override
        {
            // The beam gives its material back through the manager when destroyed, so it must go
            // while the engine still runs.
            mpBeam.reset();
            // The destructor calls Stop as well, so it has to tolerate a second call.
            Stop();
        }

        void Write(const std::string& asName, const std::string& asText)
        {
            // An ASSERT returns from the function it stands in, so a failed write is reported but
            // the calling test goes on.
            ASSERT_TRUE(vyrtest::WriteFile(mDir.File(asName), asText));
        }
        // Written before indexing, so the searcher knows it.
        void WriteAndIndex(const std::string& asName, const std::string& asText)
        {
            Write(asName, asText);
            mpResources->AddResourceDir(W(mDir.Path()), false, "*.*");
        }

        cColor VertexColor(int alVtx)
        {
            const float* pCol =
                mpBeam->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Color0);
            return cColor(pCol[alVtx * 4], pCol[alVtx * 4 + 1], pCol[alVtx * 4 + 2],
                          pCol[alVtx * 4 + 3]);
        }

        // Constructed before SetUp runs, so it also holds what was logged while the engine
        // started.
        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        BufferDevice mDevice;
        std::unique_ptr<cBeam> mpBeam;
    };
} // namespace

TEST_F(BeamFileTest, AppliesEverySettingAndTheMaterial)
{
    WriteAndIndex("ray.beam", "<Beam><MAIN Material=\"glow\" Size=\"0.5 2\" TileHeight=\"false\" "
                              "MultiplyAlphaWithColor=\"true\" StartColor=\"1 0 0 0.5\" "
                              "EndColor=\"0 1 0 0.25\" /></Beam>");

    // The extension given is replaced.
    ASSERT_TRUE(mpBeam->LoadXMLProperties("ray.xyz")) << mLog.Text();
    // The name is kept as it was given, although the settings came from ray.beam.
    EXPECT_EQ("ray.xyz", mpBeam->GetFileName());
    EXPECT_EQ(0.5f, mpBeam->GetSize().x);
    EXPECT_EQ(2.0f, mpBeam->GetSize().y);
    EXPECT_FALSE(mpBeam->GetTileHeight());
    EXPECT_TRUE(mpBeam->GetMultiplyAlphaWithColor());
    EXPECT_EQ(cColor(1, 0, 0, 0.5f), mpBeam->GetColor());
    EXPECT_EQ(cColor(0, 1, 0, 0.25f), mpBeam->GetEnd()->GetColor());
    // Both the mode and the colours come from the file, so the vertices already hold multiplied
    // values: red 1 * 0.5 here, green 1 * 0.25 on the end side.
    EXPECT_EQ(cColor(0.5f, 0, 0, 0.5f), VertexColor(0));
    EXPECT_EQ(cColor(0, 0.25f, 0, 0.25f), VertexColor(3));

    ASSERT_NE(nullptr, mpBeam->GetMaterial());
    EXPECT_EQ("glow.mat", mpBeam->GetMaterial()->GetName());
}

TEST_F(BeamFileTest, SizesAndColoursThatAreNotUsableNumbersTakeTheirDefaults)
{
    // Such values used to reach the vertex data as inf or NaN.
    WriteAndIndex("bad.beam", "<Beam><MAIN Material=\"glow\" Size=\"nan 2\" "
                              "MultiplyAlphaWithColor=\"true\" StartColor=\"1e30 1 1 1e30\" "
                              "EndColor=\"inf 0 0 1\" /></Beam>");
    // Unusable values are logged and replaced; they do not make the load fail.
    ASSERT_TRUE(mpBeam->LoadXMLProperties("bad"));
    // One unusable component discards the whole size, so the valid 2 is not kept either.
    EXPECT_EQ(cVector2f(1, 1), mpBeam->GetSize());
    // 1e30 is finite by itself, but multiplied by an alpha of 1e30 it would be 1e60, beyond the
    // range of a float, and reach the vertices as infinity.
    EXPECT_EQ(cColor(1, 1, 1, 1), mpBeam->GetColor());
    EXPECT_EQ(cColor(1, 1, 1, 1), mpBeam->GetEnd()->GetColor());
    EXPECT_TRUE(mLog.Contains("WARNING: Beam file 'bad.beam': Size 'nan 2' is not usable"));
    EXPECT_TRUE(mLog.Contains("WARNING: Beam file 'bad.beam': StartColor '1e30 1 1 1e30'"));
    EXPECT_TRUE(mLog.Contains("WARNING: Beam file 'bad.beam': EndColor 'inf 0 0 1'"));

    // Moving the end forces a rebuild, so the size really goes into the positions checked next.
    mpBeam->GetEnd()->SetPosition(cVector3f(0, 4, 0));
    mpBeam->UpdateGraphicsForFrame(0.1f);
    const float* pPos = mpBeam->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Position);
    // Four vertices with four floats each.
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(pPos[i])) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cColor(1, 1, 1, 1), VertexColor(i)) << i;
}

TEST_F(BeamFileTest, MissingAttributesTakeTheirDefaults)
{
    // Starts from values that differ from the defaults, which shows that an absent attribute
    // resets its setting instead of leaving it as it was.
    mpBeam->SetSize(cVector2f(3, 3));
    mpBeam->SetTileHeight(false);
    mpBeam->SetMultiplyAlphaWithColor(true);
    mpBeam->SetColor(cColor(0.5f, 0.5f, 0.5f, 0.5f));
    // The root element's name is not checked; only MAIN below it has to be found.
    WriteAndIndex("plain.beam", "<Anything><MAIN Material=\"glow\" /></Anything>");

    ASSERT_TRUE(mpBeam->LoadXMLProperties("plain"));
    EXPECT_EQ(cVector2f(1, 1), mpBeam->GetSize());
    EXPECT_TRUE(mpBeam->GetTileHeight());
    EXPECT_FALSE(mpBeam->GetMultiplyAlphaWithColor());
    EXPECT_EQ(cColor(1, 1, 1, 1), mpBeam->GetColor());
    EXPECT_EQ(cColor(1, 1, 1, 1), mpBeam->GetEnd()->GetColor());
}

TEST_F(BeamFileTest, ReleasesItsMaterialThroughTheManager)
{
    WriteAndIndex("ray.beam", "<Beam><MAIN Material=\"glow\" /></Beam>");
    ASSERT_TRUE(mpBeam->LoadXMLProperties("ray"));
    cMaterial* pMat = mpBeam->GetMaterial();
    ASSERT_NE(nullptr, pMat);
    // A second user held by the test, so the count can be watched.
    ASSERT_EQ(pMat, mpResources->GetMaterialManager()->CreateMaterial("glow"));
    // One user is the beam, the other is the test's own CreateMaterial call.
    EXPECT_EQ(2u, pMat->GetUserCount());

    // Loading the file again (a saved game restoring the beam) keeps one user, not two.
    ASSERT_TRUE(mpBeam->LoadXMLProperties("ray"));
    EXPECT_EQ(2u, pMat->GetUserCount());

    mpBeam.reset();
    // Destroying the beam releases its use and leaves the test's, which is returned on the next
    // line.
    EXPECT_EQ(1u, pMat->GetUserCount());
    mpResources->GetMaterialManager()->Destroy(pMat);
}

TEST_F(BeamFileTest, FailuresLogTheFileAndKeepWhatWasApplied)
{
    struct Case
    {
        const char* mpName;
        const char* mpText; // null: no file at all
        const char* mpLine;
        // Whether the file was read far enough for size and colour to take effect before the
        // failure.
        bool mbSettingsApplied;
    };
    // The first three fail before any setting is read; "nomain" has Main instead of MAIN, and
    // names are case sensitive. The last two fail at the material, which comes after the settings,
    // so size and colour stay applied although the load returns false.
    const Case vCases[] = {
        {"missing", nullptr, "ERROR: Couldn't find file 'missing.beam'\n", false},
        {"broken", "<Beam><MAIN Size=\"4 4\"", "ERROR: Couldn't load file 'broken.beam'\n", false},
        {"nomain", "<Beam><Main Size=\"4 4\" Material=\"glow\" /></Beam>",
         "ERROR: Cannot find main element in nomain.beam\n", false},
        {"nomaterial",
         "<Beam><MAIN Size=\"4 4\" StartColor=\"0 0 1 1\" Material=\"none\" /></Beam>",
         "ERROR: Couldn't load material 'none' in Beam file 'nomaterial.beam'\n", true},
        {"emptymaterial", "<Beam><MAIN Size=\"4 4\" StartColor=\"0 0 1 1\" /></Beam>",
         "ERROR: Couldn't load material '' in Beam file 'emptymaterial.beam'\n", true},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mpName);
        if (c.mpText != nullptr)
            WriteAndIndex(std::string(c.mpName) + ".beam", c.mpText);
        // A new beam for each case, so the defaults checked further down are not left over from an
        // earlier file.
        auto pBeam = std::make_unique<cBeam>("beam", mpResources.get(), mpGraphics.get());

        vyrtest::LogCapture log;
        EXPECT_FALSE(pBeam->LoadXMLProperties(c.mpName));
        EXPECT_TRUE(log.Contains(c.mpLine)) << log.Text();
        // The name is stored even when nothing could be loaded.
        EXPECT_EQ(c.mpName, pBeam->GetFileName());
        EXPECT_EQ(nullptr, pBeam->GetMaterial());
        if (c.mbSettingsApplied)
        {
            EXPECT_EQ(cVector2f(4, 4), pBeam->GetSize());
            EXPECT_EQ(cColor(0, 0, 1, 1), pBeam->GetColor());
        }
        else
        {
            EXPECT_EQ(cVector2f(1, 1), pBeam->GetSize());
            EXPECT_EQ(cColor(1, 1, 1, 1), pBeam->GetColor());
        }
    }
}

TEST_F(BeamFileTest, AFileWithTileLengthZeroGivesFiniteTextureCoordinates)
{
    WriteAndIndex("flat.beam", "<Beam><MAIN Material=\"glow\" Size=\"0.5 0\" /></Beam>");
    ASSERT_TRUE(mpBeam->LoadXMLProperties("flat"));
    ASSERT_TRUE(mpBeam->GetTileHeight());

    // The two ends cover both ways of dividing by the repeat length 0: 10 / 0 would be infinite
    // and 0 / 0 would be NaN.
    for (const cVector3f& vEnd : {cVector3f(0, 10, 0), cVector3f(0, 0, 0)})
    {
        mpBeam->GetEnd()->SetPosition(vEnd);
        mpBeam->UpdateGraphicsForFrame(0.016f);
        const float* pTex = mpBeam->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Texture0);
        // Four vertices with three floats each.
        for (int i = 0; i < 4 * 3; ++i)
            EXPECT_TRUE(std::isfinite(pTex[i])) << i << " = " << pTex[i];
    }
}

//------------------------------------------------------------------
// World

TEST_F(BeamTest, TheWorldCreatesDestroysAndFinallyDeletesBeams)
{
    // Only graphics is supplied, which is enough to create beams that have vertex buffers.
    cWorld world("w", &mGraphics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    cBeam* pStatic = world.CreateBeam("s", true);
    cBeam* pDynamic = world.CreateBeam("d", false);
    ASSERT_NE(nullptr, pStatic);
    EXPECT_TRUE(pStatic->IsStatic());
    EXPECT_FALSE(pDynamic->IsStatic());
    EXPECT_EQ("s", pStatic->GetName());
    EXPECT_NE(nullptr, pStatic->GetVertexBuffer());

    // Destroys one beam early, so the world must not delete it again at its own end. The null call
    // after it has to be accepted.
    world.DestroyBeam(pDynamic);
    world.DestroyBeam(nullptr);
    // The static one goes with the world; the leak checker would catch it otherwise.
}
