// Planar reflections of the deferred renderer under real water: the mirrored world in the
// reflection texture and on screen, the oblique near plane, the cleared texture when no
// reflection is drawn, the distance and side planes and the scissor of the nested frame, what
// the outer frame keeps across it, and its log lines.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RendererDeferredReflectionScene.h"
#include "RendererDeferredTestScene.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    constexpr float kPi = 3.14159265f;
    // The blue of the clear colour, which the light pass leaves under every pixel.
    constexpr float kSky = 51;

    // Counts the once-a-frame update the render list gives what it takes.
    class cCountingBox : public cMeshBox
    {
    public:
        using cMeshBox::cMeshBox;
        void UpdateGraphicsForFrame(float) override { ++mlFrameUpdates; }
        int mlFrameUpdates = 0;
    };

    class RendererDeferredReflection : public DeferredScene
    {
    protected:
        void SetUp() override
        {
            DeferredScene::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            mbRefractionBefore = iRenderer::mbRefractionEnabled;
            mlDivBefore = iRenderer::mlReflectionSizeDiv;
            iRenderer::mbRefractionEnabled = true;
            iRenderer::mlReflectionSizeDiv = 2;
            mpWaterType = std::make_unique<cTestWaterType>(mpGraphics.get(), mpResources.get());
            mpWaterType->SetName("water");
            mpWaterType->LoadData();
            ASSERT_TRUE(LoadRenderer());
            mpWaterType->mpRenderer = mpRenderer.get();
            mSettings.mClearColor = cColor(0, 0, kSky / 255.0f, 1);
            Look(0.4f);
        }

        void TearDown() override
        {
            mpRenderer.reset();
            while (!mvWater.empty())
                RemoveLastWater();
            for (auto& pQuad : mvQuads)
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(pQuad.get());
            mvWater.clear();
            mvQuads.clear();
            mvWaterMaterials.clear();
            if (mpWaterType)
                mpWaterType->DestroyData();
            mpWaterType.reset();
            DeferredScene::TearDown();
            iRenderer::mbRefractionEnabled = mbRefractionBefore;
            iRenderer::mlReflectionSizeDiv = mlDivBefore;
        }

        // The target's size in pixels.
        cVector2l TargetSize() const
        {
            return cVector2l(mTarget.mvSize.x < 0 ? kW : mTarget.mvSize.x,
                             mTarget.mvSize.y < 0 ? kH : mTarget.mvSize.y);
        }

        // The camera two units above the water at z = 4, looking down -z tilted down by the
        // angle, with the aspect of the target.
        void Look(float afPitch, const cVector3f& avPos = cVector3f(0, 2, 4))
        {
            const float fAspect = static_cast<float>(TargetSize().x) / TargetSize().y;
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 50, 1, fAspect, false),
                cMath::MatrixMul(cMath::MatrixRotateX(afPitch), cMath::MatrixTranslate(avPos * -1)),
                50, 0.1f, 1, fAspect, avPos);
        }

        cMaterial* WaterMaterial(float afFadeEnd, bool abOcclusionCull)
        {
            mvWaterMaterials.push_back(NewMirrorWaterMaterial(
                mpGraphics.get(), mpResources.get(), mpWaterType.get(), FlatTexture(255, 255, 255),
                FlatTexture(128, 128, 255), afFadeEnd, abOcclusionCull));
            return mvWaterMaterials.back().get();
        }

        cSubMeshEntity* AddWater(cMaterial* apMaterial, const cVector3f& avCentre, float afEdge)
        {
            mvWater.push_back(std::make_unique<cWater>(mpDevice, apMaterial, avCentre, afEdge));
            EXPECT_TRUE(mvWater.back()->mpSubMesh->GetIsOneSided());
            EXPECT_NEAR(1, mvWater.back()->mpSubMesh->GetOneSidedNormal().y, 1e-5f);
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)
                ->Add(mvWater.back()->mpEntity.get());
            return mvWater.back()->mpEntity.get();
        }

        void RemoveLastWater()
        {
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)
                ->Remove(mvWater.back()->mpEntity.get());
            mvWater.pop_back();
        }

        // Self-lit, so that the frame is not black without lights.
        cMaterial* Glowing(unsigned char r, unsigned char g, unsigned char b)
        {
            return MakeMaterial(mpSolid.get(),
                                {{eMaterialTexture_Diffuse, FlatTexture(r, g, b)},
                                 {eMaterialTexture_Illumination, FlatTexture(r, g, b)}});
        }

        // A one-sided square facing +y: what a mirrored view culls when it forgets to turn the
        // winding round.
        cMeshRenderable* AddQuad(cMaterial* apMaterial, const cMatrixf& a_mtxWorld)
        {
            mvQuads.push_back(std::make_unique<cMeshRenderable>(
                "quad", "Quad", apMaterial, NewQuadBuffer(mpDevice),
                cVector3f(-0.5f, -0.01f, -0.5f), cVector3f(0.5f, 0.01f, 0.5f), a_mtxWorld));
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Add(mvQuads.back().get());
            return mvQuads.back().get();
        }

        // The screen pixel (top-left origin) where the camera sees the point.
        cVector2l ScreenOf(const cVector3f& avWorld) const
        {
            const cVector3f vNdc = cMath::MatrixMulDivideW(mFrustum.GetViewProjMatrix(), avWorld);
            return mTarget.mvPos +
                   cVector2l(static_cast<int>((vNdc.x + 1) * 0.5f * TargetSize().x),
                             static_cast<int>((1 - vNdc.y) * 0.5f * TargetSize().y));
        }

        // A texel of the reflection texture under a screen pixel, in bytes.
        std::vector<float> ReflectionUnder(const cVector2l& avPixel)
        {
            return ReadRectTexel(mpRenderer->GetReflectionTexture(), avPixel.x / 2, avPixel.y / 2,
                                 false);
        }

        cRenderSettings* Reflection() { return mSettings.mpReflectionSettings; }

        bool ListedInReflection(iRenderable* apObject)
        {
            const tRenderableVec& v = Reflection()->mpRenderList->GetArray(eRenderListType_Diffuse);
            return std::find(v.begin(), v.end(), apObject) != v.end();
        }

        std::unique_ptr<cTestWaterType> mpWaterType;
        std::vector<std::unique_ptr<cMaterial>> mvWaterMaterials;
        std::vector<std::unique_ptr<cWater>> mvWater;
        std::vector<std::unique_ptr<cMeshRenderable>> mvQuads;
        bool mbRefractionBefore = true;
        int mlDivBefore = 2;
    };

    ::testing::AssertionResult IsColour(const std::vector<float>& avTexel, float r, float g,
                                        float b)
    {
        const float vWant[3] = {r, g, b};
        for (int i = 0; i < 3; ++i)
            if (std::fabs(avTexel[i] - vWant[i]) > 3)
                return ::testing::AssertionFailure()
                       << "(" << avTexel[0] << ", " << avTexel[1] << ", " << avTexel[2]
                       << ") is not (" << r << ", " << g << ", " << b << ")";
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult IsColour(const GLTestContext::Pixel& aPixel, float r, float g,
                                        float b)
    {
        return IsColour(std::vector<float>{static_cast<float>(aPixel.r),
                                           static_cast<float>(aPixel.g),
                                           static_cast<float>(aPixel.b)},
                        r, g, b);
    }

    size_t Count(const std::string& asText, const std::string& asWhat)
    {
        size_t lCount = 0;
        for (size_t lPos = asText.find(asWhat); lPos != std::string::npos;
             lPos = asText.find(asWhat, lPos + 1))
            ++lCount;
        return lCount;
    }
} // namespace

// A red box and a one-sided red wall above the water show up where their mirror images fall;
// a green box under the water, between the mirrored camera and the surface, does not.
TEST_F(RendererDeferredReflection, WaterShowsTheMirroredWorldAndNothingBelowItsPlane)
{
    cMaterial* pRed = Glowing(255, 0, 0);
    AddBox(pRed, Placed(cVector3f(0, 1, -1), cVector3f(1)));
    // Facing the camera: the quad's +y turned to +z.
    cMatrixf mtxWall = cMath::MatrixRotateX(kPi / 2);
    mtxWall.SetTranslation(cVector3f(2, 1, -1));
    AddQuad(pRed, mtxWall);
    // On the line from the mirrored camera (0, -2, 4) to the box, under the surface.
    AddBox(Glowing(0, 255, 0), Placed(cVector3f(0, -0.6f, 2), cVector3f(0.5f)));

    const cVector2l vBoxMirror = ScreenOf(cVector3f(0, -1, -1));
    const cVector2l vWallMirror = ScreenOf(cVector3f(2, -1, -1));
    const cVector2l vOpenWater = ScreenOf(cVector3f(-3, 0, -1));
    for (bool bOcclusionCull : {true, false})
    {
        SCOPED_TRACE(bOcclusionCull ? "occlusion culled reflection" : "frustum culled reflection");
        AddWater(WaterMaterial(0, bOcclusionCull), cVector3f(0, 0, -10), 40);
        Draw();
        Draw(); // occlusion culling settles on what the first frame saw

        EXPECT_TRUE(IsColour(ReflectionUnder(vBoxMirror), 255, 0, kSky));
        EXPECT_TRUE(IsColour(ReflectionUnder(vWallMirror), 255, 0, kSky));
        EXPECT_TRUE(IsColour(ReflectionUnder(vOpenWater), 0, 0, kSky)) << "the mirrored sky";
        EXPECT_TRUE(IsColour(GLTestContext::ReadPixel(vBoxMirror.x, vBoxMirror.y), 255, 0, kSky));
        EXPECT_TRUE(IsColour(GLTestContext::ReadPixel(vWallMirror.x, vWallMirror.y), 255, 0, kSky));
        EXPECT_TRUE(IsColour(GLTestContext::ReadPixel(vOpenWater.x, vOpenWater.y), 0, 0, kSky));

        RemoveLastWater();
    }
}

// With reflections switched off, or every surface past its fade end, the texture is cleared
// to the clear colour once in the frame, however many surfaces there are, and nothing is
// rendered into it.
TEST_F(RendererDeferredReflection, NoReflectionClearsTheTextureOncePerFrame)
{
    AddBox(Glowing(255, 0, 0), Placed(cVector3f(0, 1, -1), cVector3f(1)));
    cSubMeshEntity* pNear = AddWater(WaterMaterial(0, false), cVector3f(0, 0, -10), 40);
    // Two small far patches that fade out within 3 units.
    cMaterial* pFading = WaterMaterial(3, false);
    cSubMeshEntity* vFar[2] = {AddWater(pFading, cVector3f(-2, 0, -10), 4),
                               AddWater(pFading, cVector3f(2, 0, -10), 4)};
    const cVector2l vBoxMirror = ScreenOf(cVector3f(0, -1, -1));
    mSettings.mbLog = true;

    struct
    {
        const char* msName;
        bool mbReflectionsOn;
        bool mbNearShown;
    } vCases[] = {{"reflections off", false, true}, {"past the fade end", true, false}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        // A frame that draws the box into the texture first.
        mSettings.mbRenderWorldReflection = true;
        pNear->SetVisible(true);
        for (cSubMeshEntity* pFar : vFar)
            pFar->SetVisible(false);
        Draw();
        ASSERT_TRUE(IsColour(ReflectionUnder(vBoxMirror), 255, 0, kSky));

        mSettings.mbRenderWorldReflection = c.mbReflectionsOn;
        pNear->SetVisible(c.mbNearShown);
        for (cSubMeshEntity* pFar : vFar)
            pFar->SetVisible(true);
        for (int lFrame = 0; lFrame < 2; ++lFrame)
        {
            vyrtest::LogCapture log;
            Draw();
            const std::string sText = log.Text();
            EXPECT_EQ(0u, Count(sText, "= BEGIN RENDER REFLECTION")) << lFrame;
            // Nothing drew into it since: the next frame has nothing to clear.
            EXPECT_EQ(lFrame == 0 ? 1u : 0u, Count(sText, "- Clear reflection Begin!\n")) << lFrame;
            EXPECT_EQ(lFrame == 0 ? 1u : 0u, Count(sText, "- Clear reflection End!\n")) << lFrame;
            EXPECT_TRUE(IsColour(ReflectionUnder(vBoxMirror), 0, 0, kSky)) << lFrame;
        }
    }
}

// The nested frame's occlusion planes and scissor: a fade end gives a plane past which the
// mirror shows nothing, also when looking straight down at the water; a surface smaller than
// the view gives a plane for each of its sides inside the view and a scissor round it; one that
// covers the view gives neither. What each plane must keep or cull is a box in the reflection.
TEST_F(RendererDeferredReflection, DistanceAndSidePlanesAndTheScissorLimitTheNestedFrame)
{
    cMaterial* pRed = Glowing(255, 0, 0);
    cMeshBox* pNear = AddBox(pRed, Placed(cVector3f(0, 1, -1), cVector3f(1)));
    cMeshBox* pFarAhead = AddBox(pRed, Placed(cVector3f(0, 1, -12), cVector3f(1)));
    cMeshBox* pAside = AddBox(pRed, Placed(cVector3f(3, 1, -1), cVector3f(1)));
    // Under and over the camera, seen only when it looks straight down.
    cMeshBox* pBelowLow = AddBox(pRed, Placed(cVector3f(1, 1, 4), cVector3f(0.5f)));
    cMeshBox* pBelowHigh = AddBox(pRed, Placed(cVector3f(1, 5, 4), cVector3f(0.5f)));

    struct
    {
        const char* msName;
        float mfPitch;
        cVector3f mvWaterCentre;
        float mfWaterEdge;
        float mfFadeEnd;
        size_t mlPlanes;
        bool mbScissor;
        std::vector<cMeshBox*> mvListed, mvCulled;
        bool mbClipScreenRect = true;
    } vCases[] = {
        {"surface covering the view", 0.9f, cVector3f(0, 0, 0), 200, 0, 0, false, {pNear}, {}},
        // The far edge of the water is on screen: one side plane, the top.
        {"fade end ahead", 0.4f, cVector3f(0, 0, -10), 40, 8, 2, true, {pNear}, {pFarAhead}},
        {"fade end straight down",
         kPi / 2,
         cVector3f(0, 0, 0),
         200,
         6,
         1,
         false,
         {pBelowLow},
         {pBelowHigh}},
        // The line where the plane meets the water at the fade end crosses the view axis.
        {"fade end where the view axis meets the water",
         0.4f,
         cVector3f(0, 0, -10),
         40,
         2 / std::sin(0.4f),
         2,
         true,
         {pNear},
         {pFarAhead}},
        // The mirror image of the near box is seen through the patch, the other box's is not.
        {"small patch", 0.4f, cVector3f(0, 0, 0.667f), 1, 0, 4, true, {pNear}, {pAside}},
        // The same with screen clipping switched off in the settings.
        {"small patch, no screen clipping",
         0.4f,
         cVector3f(0, 0, 0.667f),
         1,
         0,
         0,
         false,
         {pNear, pAside},
         {},
         false},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        Look(c.mfPitch);
        mSettings.mbClipReflectionScreenRect = c.mbClipScreenRect;
        AddWater(WaterMaterial(c.mfFadeEnd, false), c.mvWaterCentre, c.mfWaterEdge);
        Draw();

        EXPECT_EQ(c.mlPlanes, Reflection()->mvOcclusionPlanes.size());
        EXPECT_EQ(c.mbScissor, Reflection()->mbUseScissorRect);
        if (c.mbScissor)
        {
            const cVector2l& vPos = Reflection()->mvScissorRectPos;
            const cVector2l& vSize = Reflection()->mvScissorRectSize;
            EXPECT_GE(vPos.x, 0);
            EXPECT_GE(vPos.y, 0);
            EXPECT_GT(vSize.x, 0);
            EXPECT_GT(vSize.y, 0);
            EXPECT_LE(vPos.x + vSize.x, kW / 2);
            EXPECT_LE(vPos.y + vSize.y, kH / 2);
            EXPECT_LT(vSize.x * vSize.y, kW / 2 * kH / 2);
        }
        for (cMeshBox* pBox : c.mvListed)
            EXPECT_TRUE(ListedInReflection(pBox))
                << "box at z " << pBox->GetWorldMatrix().GetTranslation().z;
        for (cMeshBox* pBox : c.mvCulled)
            EXPECT_FALSE(ListedInReflection(pBox))
                << "box at z " << pBox->GetWorldMatrix().GetTranslation().z;

        RemoveLastWater();
    }
}

// The nested frames run inside the outer one: an object drawn in both is updated once per
// frame; two surfaces each draw their own reflection, and the log tells the steps in order.
TEST_F(RendererDeferredReflection, UpdatesRunOncePerFrameAndTheLogTellsEachReflection)
{
    mvObjects.push_back(std::make_unique<cCountingBox>(mpDevice, Glowing(255, 0, 0),
                                                       Placed(cVector3f(0, 1, -1), cVector3f(1))));
    auto* pCounted = static_cast<cCountingBox*>(mvObjects.back().get());
    mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Add(pCounted);

    cMaterial* pWater = WaterMaterial(0, false);
    // Both show the box's mirror image.
    AddWater(pWater, cVector3f(-2.4f, 0, 0), 5);
    AddWater(pWater, cVector3f(2.4f, 0, 0), 5);
    mSettings.mbLog = true;

    for (int lFrame = 1; lFrame <= 3; ++lFrame)
    {
        vyrtest::LogCapture log;
        Draw();
        EXPECT_EQ(lFrame, pCounted->mlFrameUpdates);
        EXPECT_TRUE(ListedInReflection(pCounted));

        const std::string sText = log.Text();
        EXPECT_EQ(2u, Count(sText, "------------- Setting up Reflection rendering -----------\n"));
        EXPECT_EQ(2u, Count(sText, "  Normalized Clip limits: ("));
        EXPECT_EQ(2u, Count(sText, "  Setting scissor rect. pos: ("));
        EXPECT_EQ(2u, Count(sText, "\n==============================\n= BEGIN RENDER REFLECTION\n"
                                   "==============================\n\n"));
        EXPECT_EQ(2u, Count(sText, "\n==============================\n= END RENDER REFLECTION\n"
                                   "==============================\n\n"));
        EXPECT_EQ(0u, Count(sText, "- Clear reflection Begin!"));
        const size_t lSetup = sText.find("Setting up Reflection rendering");
        const size_t lLimits = sText.find("  Normalized Clip limits: (", lSetup);
        const size_t lScissor = sText.find("  Setting scissor rect. pos: (", lLimits);
        const size_t lBegin = sText.find("= BEGIN RENDER REFLECTION", lScissor);
        const size_t lEnd = sText.find("= END RENDER REFLECTION", lBegin);
        EXPECT_NE(std::string::npos, lEnd);
    }
}

// A view on the right half of the screen: the reflection goes to the right half of its buffer,
// its scissor too, and the water there shows the mirrored box.
TEST_F(RendererDeferredReflection, ReflectionFollowsAViewOnTheRightHalf)
{
    mTarget.mvPos = cVector2l(kW / 2, 0);
    mTarget.mvSize = cVector2l(kW / 2, kH);
    Look(0.4f);
    AddBox(Glowing(255, 0, 0), Placed(cVector3f(0, 1, -1), cVector3f(1)));
    AddWater(WaterMaterial(0, false), cVector3f(0, 0, 0.667f), 1);
    Draw();

    ASSERT_TRUE(Reflection()->mbUseScissorRect);
    EXPECT_GE(Reflection()->mvScissorRectPos.x, kW / 4);
    EXPECT_LE(Reflection()->mvScissorRectPos.x + Reflection()->mvScissorRectSize.x, kW / 2);
    const cVector2l vBoxMirror = ScreenOf(cVector3f(0, -1, -1));
    ASSERT_GT(vBoxMirror.x, kW / 2);
    EXPECT_TRUE(IsColour(ReflectionUnder(vBoxMirror), 255, 0, kSky));
    EXPECT_TRUE(IsColour(GLTestContext::ReadPixel(vBoxMirror.x, vBoxMirror.y), 255, 0, kSky));
}
