/*
 * Checks a billboard's quad geometry, orientation, colour, halo fading and creation through a
 * world, using a buffer device and a renderer that record calls instead of drawing. The fixture
 * owns the device, graphics object and frustum; a test makes a billboard on them, changes it
 * through its setters, then reads back vertex arrays, upload counters, bounding volume or model
 * matrix. Orientation tests must place the camera in the shared frustum before asking for the
 * model matrix. Halo tests feed chosen sample counts through the renderer and expect the resulting
 * alpha both in the getter and in the vertex colours.
 */
#include "NearMatchers.h"
#include "scene/BillBoard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "RecordingGraphics.h"
#include "SceneTestHelpers.h"
#include "graphics/Graphics.h"
#include "graphics/Renderer.h"
#include "graphics/VertexBuffer.h"
#include "impl/VertexBufferOGL_Array.h"
#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/World.h"

using namespace vyr;
using vyrtest::BufferDevice;
using vyrtest::Column;
using vyrtest::CountingBuffer;
using vyrtest::IsNear;
using vyrtest::SetupCamera;

namespace
{
    const float kPi = 3.14159265f;

    // Billboards made here hold on to mGraphics, so they must be gone before the fixture's members
    // are. Local unique_ptrs in the test bodies and members of derived fixtures both meet that
    // rule.
    class BillboardTest : public ::testing::Test
    {
    protected:
        // mGraphics receives the address of mDevice, which is why mDevice is declared first: it is
        // constructed earlier and destroyed later.
        BillboardTest() : mGraphics(&mDevice, nullptr) {}

        // The default size has unequal sides, so a mix-up of width and height shows in the
        // results.
        std::unique_ptr<cBillboard> Make(eBillboardType aType,
                                         const cVector2f& avSize = cVector2f(2, 4))
        {
            return std::make_unique<cBillboard>("bb", avSize, aType, nullptr, &mGraphics);
        }

        // The cast is unchecked and relies on mDevice handing out CountingBuffer objects. The
        // result is borrowed from the billboard and must not outlive it.
        static CountingBuffer* Buffer(cBillboard* apBB)
        {
            return static_cast<CountingBuffer*>(apBB->GetVertexBuffer());
        }

        // Colours are packed as four floats per vertex, so vertex 2 starts at float 8. alVtx must
        // lie in 0 to 3 for a quad.
        static cColor VertexColor(cBillboard* apBB, int alVtx)
        {
            const float* pCol = apBB->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Color0);
            return cColor(pCol[alVtx * 4], pCol[alVtx * 4 + 1], pCol[alVtx * 4 + 2],
                          pCol[alVtx * 4 + 3]);
        }

        static void ExpectAllVertexColors(cBillboard* apBB, const cColor& aExpected)
        {
            for (int i = 0; i < 4; ++i)
            {
                const cColor col = VertexColor(apBB, i);
                EXPECT_NEAR(aExpected.r, col.r, 1e-6f) << "vertex " << i;
                EXPECT_NEAR(aExpected.g, col.g, 1e-6f) << "vertex " << i;
                EXPECT_NEAR(aExpected.b, col.b, 1e-6f) << "vertex " << i;
                EXPECT_NEAR(aExpected.a, col.a, 1e-6f) << "vertex " << i;
            }
        }

        // Vertices run lower right, lower left, upper left, upper right, centred on the origin
        // with w = 1. A size of (2, 4) gives (1, -2), (-1, -2), (-1, 2), (1, 2). The index and
        // texture coordinate tables in the geometry test depend on this order.
        static void ExpectPositions(cBillboard* apBB, const cVector2f& avSize)
        {
            const float* pPos =
                apBB->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Position);
            const float fW = avSize.x / 2, fH = avSize.y / 2;
            const float vExpected[4][4] = {
                {fW, -fH, 0, 1}, {-fW, -fH, 0, 1}, {-fW, fH, 0, 1}, {fW, fH, 0, 1}};
            for (int i = 0; i < 4; ++i)
                for (int c = 0; c < 4; ++c)
                    EXPECT_FLOAT_EQ(vExpected[i][c], pPos[i * 4 + c]) << i << "," << c;
        }

        BufferDevice mDevice;
        cGraphics mGraphics;
        cFrustum mFrustum;
    };
} // namespace

//------------------------------------------------------------------
// Geometry

TEST_F(BillboardTest, BuildsTheQuadWithABackFaceOnlyForTheFixedAxisType)
{
    struct Case
    {
        eBillboardType mType;
        std::vector<unsigned int> mvIndices;
    };
    // The last six indices of the fixed axis row are the two front triangles with reversed
    // winding: 0,1,2 becomes 2,1,0 and 2,3,0 becomes 0,3,2. That type does not turn to the camera,
    // so it can be seen from behind.
    const Case vCases[] = {
        {eBillboardType_Point, {0, 1, 2, 2, 3, 0}},
        {eBillboardType_Axis, {0, 1, 2, 2, 3, 0}},
        {eBillboardType_FixedAxis, {0, 1, 2, 2, 3, 0, 2, 1, 0, 0, 3, 2}},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mType);
        auto pBB = Make(c.mType, cVector2f(2, 4));
        iVertexBuffer* pVB = pBB->GetVertexBuffer();
        // Fatal checks are used where later lines would otherwise dereference null or read past an
        // array; the others let the test carry on.
        ASSERT_NE(nullptr, pVB);
        EXPECT_EQ(eVertexBufferType_Hardware, mDevice.mCreatedType);
        EXPECT_EQ(eVertexBufferDrawType_Tri, pVB->GetDrawType());
        EXPECT_EQ(eVertexBufferUsageType_Dynamic, pVB->GetUsageType());
        ASSERT_EQ(4, pVB->GetVertexNum());
        EXPECT_EQ(4, pVB->GetElementNum(eVertexBufferElement_Position));
        EXPECT_EQ(3, pVB->GetElementNum(eVertexBufferElement_Normal));
        EXPECT_EQ(4, pVB->GetElementNum(eVertexBufferElement_Color0));
        EXPECT_EQ(3, pVB->GetElementNum(eVertexBufferElement_Texture0));
        // Compiled with tangents.
        EXPECT_EQ(4, pVB->GetElementNum(eVertexBufferElement_Texture1Tangent));

        ExpectPositions(pBB.get(), cVector2f(2, 4));
        // u is 1 on the right-hand vertices and 0 on the left, v is 0 at the bottom and 1 at the
        // top. The third component stays 0.
        const float vUv[4][3] = {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
        const float* pUv = pVB->GetFloatArray(eVertexBufferElement_Texture0);
        const float* pNrm = pVB->GetFloatArray(eVertexBufferElement_Normal);
        for (int i = 0; i < 4; ++i)
        {
            for (int k = 0; k < 3; ++k)
                EXPECT_FLOAT_EQ(vUv[i][k], pUv[i * 3 + k]) << i;
            EXPECT_THAT(cVector3f(pNrm[i * 3], pNrm[i * 3 + 1], pNrm[i * 3 + 2]),
                        IsNear(cVector3f(0, 0, 1), 1e-5f));
        }
        ExpectAllVertexColors(pBB.get(), cColor(1, 1, 1, 1));

        // The count is 6 or 12 depending on the type, and must match before the loop reads that
        // many indices.
        ASSERT_EQ(static_cast<int>(c.mvIndices.size()), pVB->GetIndexNum());
        for (size_t i = 0; i < c.mvIndices.size(); ++i)
            EXPECT_EQ(c.mvIndices[i], pVB->GetIndices()[i]) << i;

        // The volume is as deep as the quad is wide, which leaves room for a turn about the
        // upright axis: (2, 4) becomes (2, 4, 2).
        EXPECT_THAT(pBB->GetBoundingVolume()->GetSize(), IsNear(cVector3f(2, 4, 2), 1e-5f));
        EXPECT_EQ("Billboard", pBB->GetEntityType());
        EXPECT_EQ(eRenderableType_Billboard, pBB->GetRenderType());
    }
}

TEST_F(BillboardTest, SetSizeRewritesPositionsAndVolume)
{
    auto pBB = Make(eBillboardType_Point);
    // Taken before the resize so that the last check can see the counter grow. The size of the
    // step is left open.
    const int lCount = pBB->GetTransformUpdateCount();
    pBB->SetSize(cVector2f(6, 3));
    ExpectPositions(pBB.get(), cVector2f(6, 3));
    // Exactly one upload also means that filling the buffer during construction does not add to
    // this counter.
    EXPECT_EQ(1, Buffer(pBB.get())->mlPositionUploads);
    EXPECT_THAT(pBB->GetBoundingVolume()->GetSize(), IsNear(cVector3f(6, 3, 6), 1e-5f));
    EXPECT_GT(pBB->GetTransformUpdateCount(), lCount);
}

TEST_F(BillboardTest, TiltedAxisWidensTheVolumeToTheDiagonalCube)
{
    struct Case
    {
        eBillboardType mType;
        cVector3f mvAxis;
        cVector3f mvExpectedSize;
    };
    // With a tilted axis the cube's side is the longer quad side times the square root of two: for
    // (2, 4) that is 4 * 1.414, about 5.66.
    const float fDiag = 4 * 1.4142135f;
    // The point row has a sideways axis yet keeps the plain volume, so the widening depends on the
    // type as well as the axis.
    const Case vCases[] = {
        {eBillboardType_Axis, cVector3f(0, 1, 0), cVector3f(2, 4, 2)},
        // Not normalised on input; the stored axis is.
        {eBillboardType_Axis, cVector3f(0, 0, 5), cVector3f(fDiag, fDiag, fDiag)},
        {eBillboardType_Point, cVector3f(1, 0, 0), cVector3f(2, 4, 2)},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << c.mType << " " << c.mvAxis.z);
        auto pBB = Make(c.mType, cVector2f(2, 4));
        pBB->SetAxis(c.mvAxis);
        EXPECT_NEAR(1.0f, pBB->GetAxis().Length(), 1e-6f);
        EXPECT_THAT(pBB->GetBoundingVolume()->GetSize(), IsNear(c.mvExpectedSize, 1e-4f));
    }

    // A later size change keeps the widened volume of the tilted axis.
    auto pBB = Make(eBillboardType_Axis, cVector2f(2, 4));
    pBB->SetAxis(cVector3f(1, 0, 0));
    // Here width is the longer side, where height was in the table above, so the side must come
    // from the maximum of the two: 10 * 1.414, about 14.14.
    pBB->SetSize(cVector2f(10, 1));
    const float fSide = 10 * 1.4142135f;
    EXPECT_THAT(pBB->GetBoundingVolume()->GetSize(), IsNear(cVector3f(fSide, fSide, fSide), 1e-4f));
}

//------------------------------------------------------------------
// Orientation

TEST_F(BillboardTest, PointTypeFacesTheCameraFromAnyDirection)
{
    struct Case
    {
        const char* msName;
        cVector3f mvEye;
        cMatrixf m_mtxCamRot;
        cVector3f mvExpectedRight, mvExpectedUp;
    };
    // In each row right cross up equals the direction to the eye. From the side, (0, 0, -1) x (0,
    // 1, 0) = (1, 0, 0), which keeps the basis right-handed and the front face toward the viewer.
    const Case vCases[] = {
        {"in front", cVector3f(0, 0, 10), cMatrixf::Identity, cVector3f(1, 0, 0),
         cVector3f(0, 1, 0)},
        // Looking straight down: the view's up is -z, so the quad's up is too.
        {"from above", cVector3f(0, 10, 0), cMath::MatrixRotateX(-kPi / 2), cVector3f(1, 0, 0),
         cVector3f(0, 0, -1)},
        {"from the side", cVector3f(10, 0, 0), cMath::MatrixRotateY(kPi / 2), cVector3f(0, 0, -1),
         cVector3f(0, 1, 0)},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        auto pBB = Make(eBillboardType_Point);
        // The entity's own rotation and scale are not kept.
        pBB->SetMatrix(
            cMath::MatrixMul(cMath::MatrixRotateZ(0.7f), cMath::MatrixScale(cVector3f(3, 3, 3))));
        SetupCamera(mFrustum, c.mvEye, c.m_mtxCamRot);
        const cMatrixf* pMtx = pBB->GetModelMatrix(&mFrustum);
        ASSERT_NE(nullptr, pMtx);

        // The billboard stands at the origin, so the eye position is already the direction to the
        // eye: (0, 10, 0) normalises to (0, 1, 0). Comparing the columns with unit vectors also
        // proves that the scale of 3 is gone.
        cVector3f vToEye = c.mvEye;
        vToEye.Normalize();
        EXPECT_THAT(Column(*pMtx, 2), IsNear(vToEye, 1e-5f));
        EXPECT_THAT(Column(*pMtx, 0), IsNear(c.mvExpectedRight, 1e-5f));
        EXPECT_THAT(Column(*pMtx, 1), IsNear(c.mvExpectedUp, 1e-5f));
        EXPECT_THAT(pMtx->GetTranslation(), IsNear(cVector3f(0, 0, 0), 1e-5f));
    }
}

TEST_F(BillboardTest, AxisTypeTurnsOnlyAboutItsAxis)
{
    // No axis is set, so the expectations below also pin the default axis to (0, 1, 0).
    auto pBB = Make(eBillboardType_Axis);
    pBB->SetPosition(cVector3f(0, 0, -5));

    // Raised eyes still give an upright quad that turns only in the horizontal plane.
    struct Case
    {
        cVector3f mvEye;
        cVector3f mvForward;
    };
    const float fS = std::sqrt(0.5f);
    // The forward vector is the eye minus the position with y dropped, then normalised. For the
    // last row, (3, 7, -2) - (0, 0, -5) = (3, 7, 3), flattened to (3, 0, 3), giving (0.707, 0,
    // 0.707).
    const Case vCases[] = {
        {cVector3f(0, 20, 5), cVector3f(0, 0, 1)},
        {cVector3f(10, -30, -5), cVector3f(1, 0, 0)},
        {cVector3f(3, 7, -2), cVector3f(fS, 0, fS)},
    };
    for (const Case& c : vCases)
    {
        SetupCamera(mFrustum, c.mvEye);
        const cMatrixf* pMtx = pBB->GetModelMatrix(&mFrustum);
        EXPECT_THAT(Column(*pMtx, 1), IsNear(cVector3f(0, 1, 0), 1e-5f));
        EXPECT_THAT(Column(*pMtx, 2), IsNear(c.mvForward, 1e-5f));
        EXPECT_THAT(Column(*pMtx, 0),
                    IsNear(cMath::Vector3Cross(cVector3f(0, 1, 0), c.mvForward), 1e-5f));
    }

    // The axis is in the entity's space: a quarter turn about z lays it along -x.
    pBB->SetMatrix(cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(0, 0, -5)),
                                    cMath::MatrixRotateZ(kPi / 2)));
    SetupCamera(mFrustum, cVector3f(0, 10, 5));
    const cMatrixf* pMtx = pBB->GetModelMatrix(&mFrustum);
    const cVector3f vUp = Column(*pMtx, 1);
    // The absolute value accepts an up vector along either direction of x. What matters is that it
    // lies on the rotated axis and that the facing direction stays perpendicular to it.
    EXPECT_NEAR(1.0f, std::fabs(vUp.x), 1e-5f);
    EXPECT_NEAR(0.0f, vUp.y, 1e-5f);
    EXPECT_NEAR(0.0f, cMath::Vector3Dot(vUp, Column(*pMtx, 2)), 1e-5f);
}

TEST_F(BillboardTest, FixedAxisAndNoFrustumUseTheWorldMatrix)
{
    // The eye is off to the side of the billboard, so a matrix turned toward it would differ from
    // the plain world matrix.
    SetupCamera(mFrustum, cVector3f(4, 5, 6));
    const cMatrixf mtx =
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(1, 2, 3)), cMath::MatrixRotateY(0.5f));
    for (eBillboardType type : {eBillboardType_FixedAxis, eBillboardType_Point})
    {
        auto pBB = Make(type);
        pBB->SetMatrix(mtx);
        // A non-zero offset shows that the shift toward the camera is left out as well when the
        // world matrix is returned; otherwise the exact comparisons below would fail.
        pBB->SetForwardOffset(2);
        EXPECT_EQ(mtx, *pBB->GetModelMatrix(nullptr));
        // The point type is left out here because with a frustum it turns to the camera and no
        // longer matches mtx.
        if (type == eBillboardType_FixedAxis)
        {
            EXPECT_EQ(mtx, *pBB->GetModelMatrix(&mFrustum));
        }
    }
}

TEST_F(BillboardTest, ForwardOffsetPullsTowardTheCamera)
{
    auto pBB = Make(eBillboardType_Point);
    pBB->SetPosition(cVector3f(1, 0, 0));
    pBB->SetForwardOffset(0.5f);
    // The eye lies straight along +z from the billboard, so an offset of 0.5 moves the drawn
    // position from (1, 0, 0) to (1, 0, 0.5).
    SetupCamera(mFrustum, cVector3f(1, 0, 8));
    EXPECT_THAT(pBB->GetModelMatrix(&mFrustum)->GetTranslation(),
                IsNear(cVector3f(1, 0, 0.5f), 1e-5f));
    // The entity itself does not move.
    EXPECT_THAT(pBB->GetWorldPosition(), IsNear(cVector3f(1, 0, 0), 1e-5f));
}

//------------------------------------------------------------------
// Colour, halo alpha and visibility

TEST_F(BillboardTest, ColourAndHaloAlphaScaleEveryVertexAndSkipUnchangedValues)
{
    auto pBB = Make(eBillboardType_Point);
    CountingBuffer* pVB = Buffer(pBB.get());

    // White equals the starting colour, so the setter returns without an upload.
    pBB->SetColor(cColor(1, 1, 1, 1));
    EXPECT_EQ(0, pVB->mlColorUploads);

    pBB->SetColor(cColor(0.5f, 0.2f, 1, 0.8f));
    EXPECT_EQ(1, pVB->mlColorUploads);
    ExpectAllVertexColors(pBB.get(), cColor(0.5f, 0.2f, 1, 0.8f));

    // The halo alpha multiplies all four channels, alpha included: 0.5 * (0.5, 0.2, 1, 0.8) =
    // (0.25, 0.1, 0.5, 0.4).
    pBB->SetHaloAlpha(0.5f);
    EXPECT_EQ(2, pVB->mlColorUploads);
    ExpectAllVertexColors(pBB.get(), cColor(0.25f, 0.1f, 0.5f, 0.4f));

    // Both setters compare with the value they were last given, not with the scaled vertex colour,
    // so repeating those values leaves the count at 2.
    pBB->SetHaloAlpha(0.5f);
    pBB->SetColor(cColor(0.5f, 0.2f, 1, 0.8f));
    EXPECT_EQ(2, pVB->mlColorUploads);

    // The halo alpha stays applied to later colours.
    pBB->SetColor(cColor(1, 0, 0, 1));
    ExpectAllVertexColors(pBB.get(), cColor(0.5f, 0, 0, 0.5f));
}

TEST_F(BillboardTest, BlackColourHidesWithoutTouchingTheVisibleFlag)
{
    struct Case
    {
        cColor mColor;
        bool mbVisible;
    };
    // A billboard counts as black when red, green and blue are all zero or less. Alpha plays no
    // part: a blue of 0.01 with alpha 0 is still visible.
    const Case vCases[] = {
        {cColor(0, 0, 0, 1), false},
        {cColor(-1, 0, -0.5f, 1), false},
        {cColor(0, 0, 0.01f, 0), true},
        {cColor(1, 1, 1, 0), true},
    };
    for (const Case& c : vCases)
    {
        auto pBB = Make(eBillboardType_Point);
        pBB->SetColor(c.mColor);
        EXPECT_EQ(c.mbVisible, pBB->IsVisible()) << c.mColor.r << " " << c.mColor.b;
        EXPECT_TRUE(pBB->GetVisible());
        // The flag and the colour must both allow drawing, so clearing the flag hides even the
        // coloured rows.
        pBB->SetVisible(false);
        EXPECT_FALSE(pBB->IsVisible());
    }
}

TEST_F(BillboardTest, HaloModeStartsHiddenAndOwnsItsBox)
{
    auto pBB = Make(eBillboardType_Point);
    pBB->SetColor(cColor(1, 0.5f, 0.5f, 1));
    EXPECT_FALSE(pBB->UsesOcclusionQuery());
    EXPECT_EQ(nullptr, pBB->GetHaloSourceBV());
    // Outside halo mode the query never holds the billboard back.
    EXPECT_TRUE(pBB->RetrieveOcculsionQuery(nullptr));

    // Entering halo mode sets the halo alpha to 0, which turns the vertex colours to zero until a
    // query result raises it.
    pBB->SetIsHalo(true);
    EXPECT_TRUE(pBB->UsesOcclusionQuery());
    EXPECT_NE(nullptr, pBB->GetHaloSourceBV());
    EXPECT_EQ(0.0f, pBB->GetHaloAlpha());
    ExpectAllVertexColors(pBB.get(), cColor(0, 0, 0, 0));
    // In halo mode a null renderer yields false, whereas outside it the same call gave true.
    EXPECT_FALSE(pBB->RetrieveOcculsionQuery(nullptr));

    pBB->SetHaloAlpha(0.3f);
    // Leaving halo mode drops the source box but keeps the last alpha, so the billboard stays
    // dimmed at 0.3 until someone sets another value.
    pBB->SetIsHalo(false);
    EXPECT_FALSE(pBB->UsesOcclusionQuery());
    EXPECT_EQ(nullptr, pBB->GetHaloSourceBV());
    EXPECT_FLOAT_EQ(0.3f, pBB->GetHaloAlpha());
}

namespace
{
    // Records the occlusion objects it is given and answers the sample counts it was told.
    class OcclusionRenderer : public iRenderer
    {
    public:
        void CopyToFrameBuffer() override {}
        void SetupRenderList() override {}
        void RenderObjects() override {}

        // The pointers are kept for identity checks only; the record owns none of them.
        struct Assigned
        {
            void* mpSource;
            int mlId;
            iVertexBuffer* mpBuffer;
            cMatrixf* mpMatrix;
            bool mbDepthTest;
        };

        OcclusionRenderer() : iRenderer("Occlusion", nullptr, nullptr)
        {
            // Gives the shape box a unique non-null address to compare against. There is no vertex
            // buffer behind it, so it must not be dereferenced.
            mpShapeBox = reinterpret_cast<iVertexBuffer*>(&mlBoxTag);
        }
        bool LoadData() override { return true; }
        void DestroyData() override {}

        void AssignOcclusionObject(void* apSource, int alId, iVertexBuffer* apBuffer,
                                   cMatrixf* apMatrix, bool abDepthTest) override
        {
            mvAssigned.push_back({apSource, alId, apBuffer, apMatrix, abDepthTest});
        }
        int RetrieveOcclusionObjectSamples(void* apSource, int alId) override
        {
            (void)apSource;
            // Id 0 is the depth-tested query and any other id the untested one, matching the order
            // in which the billboard queues its two boxes.
            return alId == 0 ? mlDepthSamples : mlAllSamples;
        }
        // Sets the inherited current frustum directly, as no scene is rendered here that would do
        // it.
        void SetFrustum(cFrustum* apFrustum) { mpCurrentFrustum = apFrustum; }

        std::vector<Assigned> mvAssigned;
        int mlDepthSamples = 0;
        int mlAllSamples = 0;
        int mlBoxTag = 0;
    };
} // namespace

TEST_F(BillboardTest, HaloQueuesTheBoxTwiceWithAndWithoutDepthTest)
{
    auto pBB = Make(eBillboardType_Point);
    OcclusionRenderer renderer;
    pBB->AssignOcclusionQuery(&renderer);
    EXPECT_TRUE(renderer.mvAssigned.empty()); // not a halo

    pBB->SetIsHalo(true);
    pBB->SetPosition(cVector3f(1, 2, 3));
    pBB->SetHaloSourceSize(cVector3f(2, 3, 4));
    pBB->AssignOcclusionQuery(&renderer);
    const cMatrixf& mtx = pBB->GetHaloOcclusionMatrix();
    // The box corner at 0.5 is scaled first and moved second: (2, 3, 4) * 0.5 + (1, 2, 3) = (2,
    // 3.5, 5). The reverse order would give 3 for x.
    EXPECT_THAT(cMath::MatrixMul(mtx, cVector3f(0.5f, 0.5f, 0.5f)),
                IsNear(cVector3f(2, 3.5f, 5), 1e-5f));

    ASSERT_EQ(2u, renderer.mvAssigned.size());
    for (int i = 0; i < 2; ++i)
    {
        const OcclusionRenderer::Assigned& a = renderer.mvAssigned[i];
        EXPECT_EQ(pBB.get(), a.mpSource);
        EXPECT_EQ(i, a.mlId);
        EXPECT_EQ(renderer.GetShapeBoxVertexBuffer(), a.mpBuffer);
        // The renderer receives a pointer to the matrix, not a copy, so it has to be the
        // billboard's own long-lived matrix and not a temporary.
        EXPECT_EQ(&mtx, a.mpMatrix);
        // Id 0 tests against depth and counts the visible samples; id 1 ignores depth and counts
        // the whole box, giving the divisor for the visible share.
        EXPECT_EQ(i == 0, a.mbDepthTest);
    }
}

//------------------------------------------------------------------
// Halo alpha from query samples. The camera sits at the origin looking down -z; at z = -10
// the screen's right edge is at x = 40/3.

class BillboardHaloTest : public BillboardTest
{
protected:
    void SetUp() override
    {
        SetupCamera(mFrustum, cVector3f(0, 0, 0));
        mpBB = Make(eBillboardType_Point);
        mpBB->SetIsHalo(true);
        // Flat boxes project without perspective spread, so shares come out exact.
        mpBB->SetHaloSourceSize(cVector3f(2, 2, 0));
    }

    // Declared in the derived fixture, so it is destroyed before the base members mGraphics and
    // mDevice that it uses.
    std::unique_ptr<cBillboard> mpBB;
};

TEST_F(BillboardHaloTest, AlphaIsScreenShareTimesDepthShare)
{
    struct Case
    {
        const char* msName;
        cVector3f mvPos;
        int mlDepth, mlAll;
        bool mbResult;
        float mfAlpha;
    };
    const float fEdge = 40.0f / 3.0f;
    // Alpha is the on-screen part of the box times depth samples over all samples. In the corner
    // row a quarter of the box is on screen and 40 of 80 samples pass, so 0.25 * 0.5 = 0.125. With
    // no samples at all there is no ratio to take: the call returns false and the alpha becomes 0.
    const Case vCases[] = {
        {"centre, unoccluded", cVector3f(0, 0, -10), 100, 100, true, 1.0f},
        {"centre, half occluded", cVector3f(0, 0, -10), 50, 100, true, 0.5f},
        {"half off screen, unoccluded", cVector3f(fEdge, 0, -10), 100, 100, true, 0.5f},
        {"corner off screen", cVector3f(fEdge, 10, -10), 40, 80, true, 0.125f},
        {"behind a wall", cVector3f(0, 0, -10), 0, 100, true, 0.0f},
        {"behind the camera", cVector3f(0, 0, 10), 100, 100, true, 0.0f},
        {"nothing drawn", cVector3f(0, 0, -10), 0, 0, false, 0.0f},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        // No row expects 0.77, so an alpha left over from before the read-back would be noticed,
        // including in the rows that expect 0.
        mpBB->SetHaloAlpha(0.77f);
        mpBB->SetPosition(c.mvPos);
        // The renderer's samples and frustum reach the halo through the query read-back.
        OcclusionRenderer renderer;
        renderer.SetFrustum(&mFrustum);
        renderer.mlDepthSamples = c.mlDepth;
        renderer.mlAllSamples = c.mlAll;
        EXPECT_EQ(c.mbResult, mpBB->RetrieveOcculsionQuery(&renderer));
        EXPECT_NEAR(c.mfAlpha, mpBB->GetHaloAlpha(), 1e-5f);
        // The base colour is still white, so the vertex channels all equal the halo alpha.
        ExpectAllVertexColors(mpBB.get(), cColor(c.mfAlpha, c.mfAlpha));
    }
}

TEST_F(BillboardHaloTest, BoxFollowsSizeAndTransformChanges)
{
    mpBB->SetPosition(cVector3f(0, 0, -10));
    // Equal sample counts make the depth share 1, which leaves the screen share as the only factor
    // in the alpha.
    ASSERT_TRUE(mpBB->ApplyHaloSamples(1, 1, &mFrustum));
    EXPECT_THAT(mpBB->GetHaloSourceBV()->GetSize(), IsNear(cVector3f(2, 2, 0), 1e-5f));
    EXPECT_THAT(mpBB->GetHaloSourceBV()->GetWorldCenter(), IsNear(cVector3f(0, 0, -10), 1e-5f));

    mpBB->SetHaloSourceSize(cVector3f(4, 4, 0));
    // Centred on the right edge at x = 13.33, the 4 wide box spans 11.33 to 15.33, so half of it
    // is on screen.
    mpBB->SetPosition(cVector3f(40.0f / 3.0f, 0, -10));
    ASSERT_TRUE(mpBB->ApplyHaloSamples(1, 1, &mFrustum));
    EXPECT_THAT(mpBB->GetHaloSourceBV()->GetSize(), IsNear(cVector3f(4, 4, 0), 1e-5f));
    EXPECT_NEAR(0.5f, mpBB->GetHaloAlpha(), 1e-5f);

    // Halo off and on again builds a new box that is sized and placed before use.
    mpBB->SetIsHalo(false);
    // Turning halo mode on resets the alpha to 0, so the 0.5 below has to be computed afresh. The
    // source size is not set again and must survive the switch.
    mpBB->SetIsHalo(true);
    ASSERT_TRUE(mpBB->ApplyHaloSamples(1, 1, &mFrustum));
    EXPECT_THAT(mpBB->GetHaloSourceBV()->GetSize(), IsNear(cVector3f(4, 4, 0), 1e-5f));
    EXPECT_THAT(mpBB->GetHaloSourceBV()->GetWorldCenter(),
                IsNear(cVector3f(40.0f / 3.0f, 0, -10), 1e-5f));
    EXPECT_NEAR(0.5f, mpBB->GetHaloAlpha(), 1e-5f);
}

//------------------------------------------------------------------

TEST_F(BillboardTest, WorldMakesAndOwnsBillboards)
{
    cWorld world("w", &mGraphics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Without a resources module there is no material to make, and no failure either.
    cBillboard* pKept =
        world.CreateBillboard("kept", cVector2f(1, 2), eBillboardType_FixedAxis, "glow.mat", true);
    ASSERT_NE(nullptr, pKept);
    EXPECT_EQ("kept", pKept->GetName());
    EXPECT_EQ(eBillboardType_FixedAxis, pKept->GetType());
    EXPECT_TRUE(pKept->IsStatic());
    EXPECT_EQ(nullptr, pKept->GetMaterial());
    // Twelve indices show that the type reached the billboard's constructor, since only the fixed
    // axis type adds a back face.
    EXPECT_EQ(12, pKept->GetVertexBuffer()->GetIndexNum());

    cBillboard* pGone =
        world.CreateBillboard("gone", cVector2f(1, 1), eBillboardType_Point, "", false);
    EXPECT_FALSE(pGone->IsStatic());
    // The world deletes the billboard here, so pGone must not be used afterwards. Passing null is
    // accepted and does nothing.
    world.DestroyBillboard(pGone);
    world.DestroyBillboard(nullptr);
    // "kept" is deleted with the world; the leak checker sees it otherwise.
}
