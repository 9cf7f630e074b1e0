// Shadow maps under a real device: the depth a spot light's map holds, when it is rendered
// again, and how the pools are shared between lights.
#include <GL/glew.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "RendererTestScene.h"
#include "ShadowTestRenderer.h"
#include "graphics/FrameBuffer.h"
#include "graphics/Graphics.h"
#include "graphics/ShadowMap.h"
#include "graphics/Texture.h"
#include "scene/LightPoint.h"
#include "scene/LightSpot.h"

using namespace vyr;

namespace
{
    // Both the size of the fixture's maps and the size the two helpers below assume. The 16x16
    // maps of the pool test must not be read through them.
    constexpr int kMapSize = 64;

    // Every texel of a depth texture, bottom row first.
    std::vector<float> ReadDepthTexels(iTexture* apTexture)
    {
        // -1 lies outside the depth range of 0 to 1, so texels that the read did not fill stand
        // out.
        std::vector<float> vDepth(kMapSize * kMapSize, -1.0f);
        glBindTexture(GL_TEXTURE_2D, apTexture->GetCurrentLowlevelHandle());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, vDepth.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return vDepth;
    }

    float Texel(const std::vector<float>& avDepth, int alX, int alY)
    {
        // Rows follow one another from the bottom, so texel (2, 2) is entry 2 * 64 + 2 = 130.
        return avDepth[static_cast<size_t>(alY * kMapSize + alX)];
    }

    // A spot light 5 units in front of the box at the origin, looking down -z at it and at a
    // static wall 3 units behind it.
    class ShadowMap : public vyrtest::RendererScene
    {
    protected:
        void SetUp() override
        {
            RendererScene::SetUp();
            // A fatal failure in the base set-up returns from that function alone. Without this
            // check the lines below would go on with members it may not have made.
            ASSERT_FALSE(HasFatalFailure());
            mpBox->SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);

            mpWall = std::make_unique<vyrtest::cBoxObject>(mpDevice, mpMaterial.get());
            // The product scales first and moves second, so the -3 is not scaled along with the
            // wall.
            mpWall->SetMatrix(cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(0, 0, -3)),
                                               cMath::MatrixScale(cVector3f(20, 20, 0.1f))));
            mpWall->SetStatic(true);
            mpWall->SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);
            StaticContainer()->Add(mpWall.get());
            StaticContainer()->Compile();

            mpRenderer =
                std::make_unique<vyrtest::cShadowPassRenderer>(mpGraphics.get(), mpResources.get());
            // Two maps let two lights in one frame keep separate results that can be read
            // afterwards. A pool of one behaves differently, as the pool test shows.
            for (int i = 0; i < 2; ++i)
                mpRenderer->CreateAndAddShadowMap(eShadowMapResolution_Low,
                                                  cVector3l(kMapSize, kMapSize, 1),
                                                  ePixelFormat_Depth24);

            mpLight = MakeSpot("spot");
            mpRenderer->mvLights = {mpLight.get()};
        }

        // The wall leaves the container before it is freed, since the container holds a plain
        // pointer to it. It is null when SetUp stopped early. The renderer goes before the base
        // tears down the graphics and resources it was built on.
        void TearDown() override
        {
            if (mpWall != nullptr)
                StaticContainer()->Remove(mpWall.get());
            mpRenderer.reset();
            mpWall.reset();
            RendererScene::TearDown();
        }

        iRenderableContainer* StaticContainer()
        {
            return mpWorld->GetRenderableContainer(eWorldContainerType_Static);
        }

        // The spots are alike in place, radius and resolution, so they see the same casters and
        // compete for the same pool. Their maps differ just by what a test changes on one of them.
        // The radius of 20 reaches well past the wall, 8 units away.
        std::unique_ptr<cLightSpot> MakeSpot(const tString& asName)
        {
            auto pLight = std::make_unique<cLightSpot>(asName, nullptr);
            pLight->SetDiffuseColor(cColor(1, 1, 1, 1));
            pLight->SetRadius(20);
            pLight->SetPosition(cVector3f(0, 0, 5));
            pLight->SetCastShadows(true);
            pLight->SetShadowMapResolution(eShadowMapResolution_Low);
            return pLight;
        }

        // One scene render; how many shadow maps it rendered.
        int Frame()
        {
            const int lBefore = mpRenderer->mlRenderCount;
            // The renderer is called directly, without a scene render to advance the count. If it
            // stood still, the frames would share one stamp, and neither the per-frame updates nor
            // the order in which maps were last used could tell them apart.
            ++iRenderer::mlRenderFrameCount;
            mpRenderer->Render(0.016f, &mFrustum, mpWorld, &mSettings, &mTarget, false, nullptr);
            return mpRenderer->mlRenderCount - lBefore;
        }

        // Indexed by place in mvLights during the last frame, not by light. The entry is null when
        // that light got no map, and at() throws for an index past the end.
        cShadowMapData* MapOf(size_t alLight) const { return mpRenderer->mvMaps.at(alLight); }

        std::unique_ptr<vyrtest::cBoxObject> mpWall;
        std::unique_ptr<vyrtest::cShadowPassRenderer> mpRenderer;
        std::unique_ptr<cLightSpot> mpLight;
    };
} // namespace

TEST_F(ShadowMap, CasterWritesNearerDepthWhereItProjectsAndTheMapFollowsTheScene)
{
    ASSERT_EQ(1, Frame());
    ASSERT_NE(nullptr, MapOf(0));
    ASSERT_EQ(GL_NO_ERROR, vyrtest::GLTestContext::TakeGLError());
    // The middle texel looks along the light's axis and hits the box. Texel (2, 2), close to a
    // corner, looks past the box to the wall.
    const int kMid = kMapSize / 2;
    std::vector<float> vDepth = ReadDepthTexels(MapOf(0)->mpTexture);
    const float fBox = Texel(vDepth, kMid, kMid);
    const float fWall = Texel(vDepth, 2, 2);
    EXPECT_LT(fBox, fWall) << "the box is nearer the light than the wall";
    EXPECT_LT(fWall, 1.0f) << "the wall fills the rest of the cone";
    // The wall stands square to the light's axis, and projected depth depends on the distance
    // along that axis alone, so opposite corners hold the same value.
    EXPECT_FLOAT_EQ(fWall, Texel(vDepth, kMapSize - 3, kMapSize - 3));
    EXPECT_FLOAT_EQ(fWall, Texel(vDepth, kMid, 2)) << "the box covers only the middle";

    // Hiding the static wall renders the map again: the rest of the cone is empty.
    mpWall->SetVisible(false);
    ASSERT_EQ(1, Frame());
    vDepth = ReadDepthTexels(MapOf(0)->mpTexture);
    EXPECT_FLOAT_EQ(fBox, Texel(vDepth, kMid, kMid));
    // Exactly 1 is the cleared depth: nothing was drawn to this texel.
    EXPECT_EQ(1.0f, Texel(vDepth, 2, 2));

    // The box moved out of the cone leaves nothing to cast: no map, no render.
    mpBox->SetPosition(cVector3f(30, 0, 0));
    // The wall is still hidden here, so the box was the last caster. With the wall visible there
    // would still be a map.
    EXPECT_EQ(0, Frame());
    EXPECT_EQ(nullptr, MapOf(0));

    // Moved aside but in the cone, its depth follows it.
    mpWall->SetVisible(true);
    mpBox->SetPosition(cVector3f(1.2f, 0, 0));
    ASSERT_EQ(1, Frame());
    vDepth = ReadDepthTexels(MapOf(0)->mpTexture);
    EXPECT_FLOAT_EQ(fWall, Texel(vDepth, kMid, kMid));
    // Texel 42 is right of the middle, so a move along +x in the world goes the same way in the
    // map.
    EXPECT_GT(fWall, Texel(vDepth, kMid + 10, kMid)) << "the box is now to the side";
}

TEST_F(ShadowMap, RenderedAgainOnlyWhenTheLightOrItsCastersChange)
{
    // The first frame fills the map, so a count of 0 in the steps below means it was kept.
    ASSERT_EQ(1, Frame());

    struct Step
    {
        const char* msWhat;
        std::function<void()> mChange;
        int mlRenders;
    };
    // The steps add up: each works on the scene the one before it left, so their order matters.
    // Colour has no part in depth and costs no render. Coverage does, since a partly covered
    // object is alpha tested. Hiding the wall gives 1 and not 0 because the box still casts.
    const Step kSteps[] = {
        {"nothing changed", [] {}, 0},
        {"light colour", [&] { mpLight->SetDiffuseColor(cColor(0.2f, 0.5f, 1, 1)); }, 0},
        {"dynamic caster moved", [&] { mpBox->SetPosition(cVector3f(0.1f, 0, 0)); }, 1},
        {"nothing changed again", [] {}, 0},
        {"light moved", [&] { mpLight->SetPosition(cVector3f(0, 0.2f, 5)); }, 1},
        {"light radius", [&] { mpLight->SetRadius(25); }, 1},
        {"spot field of view", [&] { mpLight->SetFOV(cMath::ToRad(50.0f)); }, 1},
        {"spot aspect", [&] { mpLight->SetAspect(1.5f); }, 1},
        {"dynamic caster coverage", [&] { mpBox->SetCoverageAmount(0.5f); }, 1},
        // The static caster cache: without it these two keep a stale map.
        {"static caster hidden", [&] { mpWall->SetVisible(false); }, 1},
        {"static caster shown", [&] { mpWall->SetVisible(true); }, 1},
        {"static caster coverage", [&] { mpWall->SetCoverageAmount(0.5f); }, 1},
        {"static caster not a caster",
         [&] { mpWall->SetRenderFlagBit(eRenderableFlag_ShadowCaster, false); }, 1},
        {"settled", [] {}, 0},
    };
    for (const Step& step : kSteps)
    {
        step.mChange();
        EXPECT_EQ(step.mlRenders, Frame()) << step.msWhat;
    }
}

TEST_F(ShadowMap, LightsShareThePoolLeastRecentlyUsedFirst)
{
    // Seven lights on six maps.
    mpRenderer->DestroyShadowMaps();
    for (int i = 0; i < 6; ++i)
        mpRenderer->CreateAndAddShadowMap(eShadowMapResolution_Low, cVector3l(16, 16, 1),
                                          ePixelFormat_Depth24);
    // A reference to the Low pool alone; the Medium map added later goes to a pool of its own and
    // leaves these indices as they are.
    const tShadowMapDataVec& vPool = mpRenderer->GetShadowMapVec(eShadowMapResolution_Low);
    EXPECT_EQ("ShadowMap16x16_5_Buffer", vPool[5]->mpFrameBuffer->GetName());
    std::vector<std::unique_ptr<cLightSpot>> vLights;
    for (int i = 0; i < 7; ++i)
        vLights.push_back(MakeSpot("spot" + std::to_string(i)));
    // Makes the given lights the whole light list, runs a frame and returns the number of maps
    // rendered. MapOf then counts by position in this list: after Shadow({6}), MapOf(0) is the map
    // of light 6.
    auto Shadow = [&](std::vector<int> avLights)
    {
        mpRenderer->mvLights.clear();
        for (int i : avLights)
            mpRenderer->mvLights.push_back(vLights[i].get());
        return Frame();
    };

    EXPECT_EQ(6, Shadow({0, 1, 2, 3, 4, 5}));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(vPool[i], MapOf(i)) << "a free map for each light";
    // Leaving light 0 out gives maps 1 to 5 a newer stamp than map 0, which makes map 0 the next
    // to be taken.
    EXPECT_EQ(0, Shadow({1, 2, 3, 4, 5})) << "each keeps its map";

    // Light 6 takes light 0's map, the least recently used; light 0 then takes light 1's.
    EXPECT_EQ(1, Shadow({6}));
    EXPECT_EQ(vPool[0], MapOf(0));
    EXPECT_EQ(1, Shadow({0}));
    // Maps 1 to 5 were last used in the same frame, and the tie goes to the lowest index.
    EXPECT_EQ(vPool[1], MapOf(0));
    EXPECT_EQ(1, Shadow({1}));
    EXPECT_EQ(vPool[2], MapOf(0));
    EXPECT_EQ(0, Shadow({6, 0, 1})) << "the three newest owners kept theirs";

    // More lights in one frame than maps: each takes the map used longest ago, so every
    // light is drawn again, and none goes without.
    EXPECT_EQ(7, Shadow({2, 3, 4, 5, 6, 0, 1}));
    // Light 2 takes light 3's map, so light 3 finds its own gone and takes light 4's, and so on
    // down the list. That is why all seven are rendered although six maps were filled. Seven
    // lights on six maps also means that two of them share a map within the frame.
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NE(nullptr, MapOf(i)) << i;
    EXPECT_EQ(vPool[3], MapOf(0)) << "light 2 took the oldest map";

    // A pool of one map answers it for every light, unstamped; the cache decides.
    mpRenderer->CreateAndAddShadowMap(eShadowMapResolution_Medium, cVector3l(16, 16, 1),
                                      ePixelFormat_Depth24);
    cShadowMapData* pOnly = mpRenderer->GetShadowMapVec(eShadowMapResolution_Medium)[0];
    vLights[0]->SetShadowMapResolution(eShadowMapResolution_Medium);
    vLights[1]->SetShadowMapResolution(eShadowMapResolution_Medium);
    EXPECT_EQ(1, Shadow({0}));
    EXPECT_EQ(0, Shadow({0}));
    // Light 1 draws over the map light 0 had filled, so light 0 has to draw it again: two renders
    // on one map.
    EXPECT_EQ(2, Shadow({1, 0}));
    EXPECT_EQ(pOnly, MapOf(1));
    // With nothing to choose between, the lone map is handed out without a frame stamp and keeps
    // its -1.
    EXPECT_EQ(-1, pOnly->mlFrameCount);
    EXPECT_EQ(nullptr, mpRenderer->GetShadowMapData(eShadowMapResolution_High, vLights[0].get()))
        << "an empty pool";

    // Reflection views take at most Medium.
    vLights[0]->SetShadowMapResolution(eShadowMapResolution_High);
    mSettings.mMaxShadowMapResolution = eShadowMapResolution_Medium;
    // The High request is lowered to Medium, where the map still holds light 0's depth from the
    // last frame, so nothing is rendered. The High pool is empty and would have given no map.
    EXPECT_EQ(0, Shadow({0}));
    EXPECT_EQ(pOnly, MapOf(0));
}

TEST_F(ShadowMap, CastersAreGatheredSortedAndOnlyForSpotLights)
{
    // Behind the box, nearer the wall; and one alpha-tested caster, drawn after solid ones.
    vyrtest::cPlainType translucent(true);
    cMaterial glass("glass", L"", nullptr, nullptr, &translucent);
    cMaterial cutout("cutout", L"", nullptr, nullptr, &mSolid);
    cutout.SetAlphaMode(eMaterialAlphaMode_Trans);
    // These live on the stack while the container holds plain pointers to them, so they are
    // removed again before the test ends.
    vyrtest::cBoxObject far(mpDevice, mpMaterial.get()), glassBox(mpDevice, &glass),
        cutoutBox(mpDevice, &cutout), plain(mpDevice, mpMaterial.get());
    far.SetPosition(cVector3f(1, 0, -2));
    glassBox.SetPosition(cVector3f(-1, 0, 1));
    cutoutBox.SetPosition(cVector3f(0, 1, 2));
    plain.SetPosition(cVector3f(0, -1, 2)); // not flagged as a caster
    iRenderableContainer* pDynamic = mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic);
    for (vyrtest::cBoxObject* pBox : {&far, &glassBox, &cutoutBox})
        pBox->SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);
    for (vyrtest::cBoxObject* pBox : {&far, &glassBox, &cutoutBox, &plain})
        pDynamic->Add(pBox);

    Frame();
    // Solid casters run from nearest to farthest: the box 5 units from the light, far about 7, the
    // wall 8. The cutout box is nearest of all, yet comes last because it is alpha tested. The
    // glass box is left out as translucent, and plain for want of the caster flag.
    const std::vector<iRenderable*> vExpected = {mpBox.get(), &far, mpWall.get(), &cutoutBox};
    EXPECT_EQ(vExpected, mpRenderer->GetShadowCasterVec());

    // Only the static container.
    mpLight->SetShadowCastersAffected(1);
    Frame();
    EXPECT_EQ(std::vector<iRenderable*>{mpWall.get()}, mpRenderer->GetShadowCasterVec());

    for (vyrtest::cBoxObject* pBox : {&far, &glassBox, &cutoutBox, &plain})
        pDynamic->Remove(pBox);

    // Point lights cast no map.
    cLightPoint point("point", nullptr);
    point.SetDiffuseColor(cColor(1, 1, 1, 1));
    point.SetRadius(20);
    point.SetCastShadows(true);
    mpRenderer->mvLights = {&point};
    EXPECT_EQ(0, Frame());
    EXPECT_EQ(nullptr, MapOf(0));

    struct Case
    {
        eShadowMapResolution mWanted, mMax, mExpected;
    };
    const Case kCases[] = {
        {eShadowMapResolution_High, eShadowMapResolution_Medium, eShadowMapResolution_Medium},
        {eShadowMapResolution_Low, eShadowMapResolution_High, eShadowMapResolution_Low},
        {eShadowMapResolution_Medium, eShadowMapResolution_Medium, eShadowMapResolution_Medium},
    };
    // The result is the lower of the two: the limit can reduce what a light asks for but does not
    // raise it.
    for (const Case& c : kCases)
        EXPECT_EQ(c.mExpected, mpRenderer->GetShadowMapResolution(c.mWanted, c.mMax))
            << c.mWanted << " at most " << c.mMax;
}

TEST_F(ShadowMap, PolygonOffsetPushesTheCastersAwayByTheLightsMultipliers)
{
    auto pFlat = MakeSpot("flat");
    // With both multipliers at 0 this light's map holds the plain depth. The two lights are
    // otherwise alike, so a difference at the same texel comes from the offset.
    pFlat->SetShadowMapBiasMul(0);
    pFlat->SetShadowMapSlopeScaleBiasMul(0);
    mpRenderer->mvLights = {mpLight.get(), pFlat.get()};
    ASSERT_EQ(2, Frame());
    const int kMid = kMapSize / 2;
    const float fBiased = Texel(ReadDepthTexels(MapOf(0)->mpTexture), kMid, kMid);
    const float fFlat = Texel(ReadDepthTexels(MapOf(1)->mpTexture), kMid, kMid);
    EXPECT_GT(fBiased, fFlat);
    // Left on, the offset would also shift the depth of whatever filled polygons are drawn next.
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL)) << "off again after the map";
}

TEST_F(ShadowMap, OcclusionCullingLightDrawsTheSameMapAsTheCasterList)
{
    // Enough static boxes for a tree of several levels, so the walk tests nodes by query
    // before it draws their objects.
    std::vector<std::unique_ptr<vyrtest::cBoxObject>> vBoxes;
    // 64 small boxes in a grid from -2.45 to 2.45 on both axes. Each column lies 0.1 deeper than
    // the last, from z -1.5 to -2.2, which puts them between the box and the wall.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
        {
            auto pBox = std::make_unique<vyrtest::cBoxObject>(mpDevice, mpMaterial.get());
            pBox->SetMatrix(
                cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(
                                     x * 0.7f - 2.45f, y * 0.7f - 2.45f, -1.5f - x * 0.1f)),
                                 cMath::MatrixScale(cVector3f(0.3f))));
            pBox->SetStatic(true);
            pBox->SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);
            StaticContainer()->Add(pBox.get());
            vBoxes.push_back(std::move(pBox));
        }
    // Compiled again once the last box is in, so that the tree takes in the new boxes along with
    // the wall.
    StaticContainer()->Compile();

    auto pWalking = MakeSpot("walking");
    pWalking->SetOcclusionCullShadowCasters(true);
    mpRenderer->mvLights = {mpLight.get(), pWalking.get()};
    // In the second frame nothing has changed, so the list light keeps its map while the walking
    // light draws its own anew. The two must still agree.
    for (int lFrame = 0; lFrame < 2; ++lFrame)
    {
        SCOPED_TRACE("frame " + std::to_string(lFrame));
        Frame();
        EXPECT_GT(mSettings.mlRenderedNodeBoxCount, 0) << "the walk tested nodes by query";
        // If both lights had the same map, the comparison below would hold a texture against
        // itself and could not fail.
        ASSERT_NE(MapOf(0), MapOf(1));
        const std::vector<float> vList = ReadDepthTexels(MapOf(0)->mpTexture);
        const std::vector<float> vWalk = ReadDepthTexels(MapOf(1)->mpTexture);
        int lDiffer = 0;
        // Depths are compared exactly, as both ways draw the same casters from the same place.
        // Counting the differences gives one message instead of up to 4096.
        for (size_t i = 0; i < vList.size(); ++i)
            lDiffer += vList[i] != vWalk[i] ? 1 : 0;
        EXPECT_EQ(0, lDiffer) << "texels that differ";
    }

    // The boxes are freed when the test returns, before TearDown runs, so the container has to let
    // go of them here.
    for (auto& pBox : vBoxes)
        StaticContainer()->Remove(pBox.get());
}

TEST_F(ShadowMap, OcclusionCullingLightIsDrawnEveryTime)
{
    mpLight->SetOcclusionCullShadowCasters(true);
    // The next frame changes nothing in the scene and still renders. A light using the caster list
    // would give 0 there.
    EXPECT_EQ(1, Frame());
    mSettings.mbLog = true;
    // The capture has to exist before the frame whose log it is to hold.
    vyrtest::LogCapture log;
    EXPECT_EQ(1, Frame());
    mSettings.mbLog = false;
    EXPECT_TRUE(log.Contains("---\nBegin Rendering Shadow Map for light 'spot' / ")) << log.Text();
    EXPECT_TRUE(log.Contains("End Rendering Shadow Map\n---\n"));
    const int kMid = kMapSize / 2;
    std::vector<float> vDepth = ReadDepthTexels(MapOf(0)->mpTexture);
    // The box still shows nearer than the wall, so the repeated render left a full map and not a
    // cleared one.
    EXPECT_LT(Texel(vDepth, kMid, kMid), Texel(vDepth, 2, 2));
}
