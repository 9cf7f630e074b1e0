// The scene module with recording stand-ins of the renderer, the post-effect chain, the GUI
// sets and the sound device: what a frame draws and in which order, the listener, and the
// life of viewports and worlds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RecordingGraphics.h"
#include "RecordingLowLevelSound.h"
#include "RecordingPhysicsWorld.h"
#include "RecordingRenderer.h"
#include "TestSupport.h"
#include "graphics/Graphics.h"
#include "scene/Camera.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "scene/World.h"
#include "sound/Sound.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::tDrawEvents;

namespace
{
    // A device that records which render target was made current.
    class TargetRecordingGraphics : public vyrtest::RecordingGraphics
    {
    public:
        // The list is borrowed and must outlive the device. The renderer, GUI sets and composite
        // get the same list, which is what makes their relative order visible.
        explicit TargetRecordingGraphics(tDrawEvents* apEvents) : mpEvents(apEvents) {}
        void SetCurrentFrameBuffer(iFrameBuffer*, const cVector2l& avPos,
                                   const cVector2l& avSize) override
        {
            // Only the two x values are written: a viewport at (7, 0) with the size (-1, -1) gives
            // "target:7,-1". The frame buffer itself is not recorded.
            mpEvents->push_back("target:" + std::to_string(avPos.x) + "," +
                                std::to_string(avSize.x));
        }

        cVector2f GetScreenSizeFloat() override { return mvScreen; }

        // Tests change this before creating a camera to choose the aspect it will get.
        cVector2f mvScreen = cVector2f(800, 600);

    private:
        tDrawEvents* mpEvents;
    };

    class SceneTest : public ::testing::Test
    {
    protected:
        SceneTest()
            : mDevice(&mEvents), mGraphics(&mDevice, nullptr), mSound(&mLowLevelSound),
              mScene(&mGraphics, nullptr, &mSound, nullptr, nullptr, nullptr, nullptr, nullptr)
        {
        }

        // A visible viewport drawn by the recording renderer.
        cViewport* MakeViewport(cWorld* apWorld, bool abCamera)
        {
            // Without a camera the viewport is created with a null one, a case the render and
            // listener tests treat separately.
            cCamera* pCamera = abCamera ? mScene.CreateCamera(eCameraMoveMode_Fly) : nullptr;
            cViewport* pViewport = mScene.CreateViewport(pCamera, apWorld);
            // The scene in this fixture has no renderers of its own, so the viewport must be given
            // one before it can draw a world.
            pViewport->SetRenderer(&mRenderer);
            return pViewport;
        }

        // The order of these members matters: later ones take pointers to earlier ones.
        // Destruction runs in reverse, so mScene goes before the sound, graphics, device and event
        // list it relies on.
        tDrawEvents mEvents;
        TargetRecordingGraphics mDevice;
        cGraphics mGraphics;
        vyrtest::RecordingLowLevelSound mLowLevelSound;
        cSound mSound;
        cScene mScene;
        vyrtest::RecordingRenderer mRenderer{"R", &mEvents};
    };
} // namespace

TEST_F(SceneTest, RenderFlagsChooseWhatEachVisibleViewportDraws)
{
    cWorld* pLevel = mScene.CreateWorld("level");
    cWorld* pMenu = mScene.CreateWorld("menu");

    // With a camera: world, 3D set, composite, screen set.
    cViewport* pMain = MakeViewport(pLevel, true);
    vyrtest::RecordingPostEffectComposite composite("P", &mEvents);
    pMain->SetPostEffectComposite(&composite);
    vyrtest::RecordingGuiSet screen("hud", &mEvents), inWorld("sign", &mEvents, true);
    pMain->AddGuiSet(&screen);
    pMain->AddGuiSet(&inWorld);

    // Without a camera: only its target is made current; its 3D set is never drawn.
    cViewport* pNoCamera = MakeViewport(pMenu, false);
    // The x of 7 marks this viewport's target event, so it cannot be confused with one from a
    // viewport at another position.
    pNoCamera->SetPosition(cVector2l(7, 0));
    vyrtest::RecordingGuiSet menu("menu", &mEvents), menu3D("menu3d", &mEvents, true);
    pNoCamera->AddGuiSet(&menu);
    pNoCamera->AddGuiSet(&menu3D);

    // Hidden: nothing at all.
    cViewport* pHidden = MakeViewport(pLevel, true);
    vyrtest::RecordingGuiSet hidden("hidden", &mEvents);
    pHidden->AddGuiSet(&hidden);
    pHidden->SetVisible(false);

    struct sCase
    {
        tFlag mlFlags;
        tDrawEvents mvExpected;
    };
    // Flag 1 gives the world and the 3D set, flag 2 the screen sets, and 5 adds the composite to
    // what 1 draws. With 7, "gui:hud" comes before "target:7,-1": one viewport is finished before
    // the next begins. No row holds an event of the hidden viewport.
    const sCase vCases[] = {
        {1, {"world:R:level", "gui3d:sign", "target:7,-1"}},
        {2, {"gui:hud", "gui:menu"}},
        {5, {"world:R:level:post", "gui3d:sign", "post:P", "target:7,-1"}},
        {7, {"world:R:level:post", "gui3d:sign", "post:P", "gui:hud", "target:7,-1", "gui:menu"}},
    };
    for (const sCase& c : vCases)
    {
        mEvents.clear();
        // The counter is static and keeps its value between tests, so the check uses the
        // difference across one call instead of a fixed number.
        const int lFrame = iRenderer::mlRenderFrameCount;
        mScene.Render(1.0f / 60, c.mlFlags);
        EXPECT_EQ(mEvents, c.mvExpected) << "flags " << c.mlFlags;
        EXPECT_EQ(iRenderer::mlRenderFrameCount, lFrame + 1) << "one frame per call";
    }
    // The last call the renderer saw belongs to pMain, although two viewports were created after
    // it: one has no camera and the other is hidden.
    EXPECT_EQ(mRenderer.mpLastFrustum, pMain->GetCamera()->GetFrustum());
    EXPECT_EQ(mRenderer.mpLastSettings, pMain->GetRenderSettings());
    EXPECT_EQ(mRenderer.mpLastTarget, pMain->GetRenderTarget());
    EXPECT_EQ(mRenderer.mpLastCallbacks, pMain->GetRendererCallbackList());
    EXPECT_EQ(mRenderer.mlFrameCountAtRender, iRenderer::mlRenderFrameCount)
        << "the counter is raised before anything is drawn";

    // A composite with no active effect: the renderer draws straight to the target.
    composite.mbActive = false;
    mEvents.clear();
    mScene.Render(1.0f / 60, 7);
    // The event now lacks the ":post" ending, so the renderer was not asked to leave its result
    // for post effects even though flag 7 was passed.
    EXPECT_EQ(mEvents.front(), "world:R:level");
    EXPECT_EQ(std::count(mEvents.begin(), mEvents.end(), "post:P"), 0);

    // The post effects read the renderer's texture into the viewport's target.
    composite.mbActive = true;
    // The address merely identifies a texture: the checks below compare pointers and need nothing
    // behind them.
    mRenderer.mpPostEffectTexture = reinterpret_cast<iTexture*>(&mRenderer);
    mScene.Render(1.0f / 60, 5);
    EXPECT_EQ(composite.mpLastInput, mRenderer.mpPostEffectTexture);
    EXPECT_EQ(composite.mpLastTarget, pMain->GetRenderTarget());
}

TEST_F(SceneTest, ScreenGuiSetsDrawByAscendingPriorityAndListOrderOnTies)
{
    cViewport* pViewport = MakeViewport(nullptr, false);
    // Priorities are added out of order and with ties. Expected is e at -1, then b and d at 0, c
    // and f at 1, and a at 2, each tied pair in the order it was added.
    const std::pair<const char*, int> vSets[] = {{"a", 2}, {"b", 0},  {"c", 1},
                                                 {"d", 0}, {"e", -1}, {"f", 1}};
    // The viewport gets raw pointers while this vector owns the sets. Holding them through
    // unique_ptr keeps their addresses fixed when the vector grows.
    std::vector<std::unique_ptr<vyrtest::RecordingGuiSet>> vOwned;
    for (const auto& set : vSets)
    {
        vOwned.push_back(
            std::make_unique<vyrtest::RecordingGuiSet>(set.first, &mEvents, false, set.second));
        pViewport->AddGuiSet(vOwned.back().get());
    }
    mScene.Render(0, 2);
    EXPECT_EQ(mEvents, (tDrawEvents{"gui:e", "gui:b", "gui:d", "gui:c", "gui:f", "gui:a"}));

    // Takes out b, the set at index 1. It stays alive in vOwned, and the others must keep their
    // order.
    pViewport->RemoveGuiSet(vOwned[1].get());
    mEvents.clear();
    mScene.Render(0, 2);
    EXPECT_EQ(mEvents, (tDrawEvents{"gui:e", "gui:d", "gui:c", "gui:f", "gui:a"}));
}

TEST_F(SceneTest, ListenerFollowsTheListenerViewportsCamera)
{
    cWorld* pLevel = mScene.CreateWorld("level");
    // The viewport starts without a world, so the level stays silent until SetWorld shows it.
    cViewport* pViewport = MakeViewport(nullptr, true);
    EXPECT_FALSE(pLevel->IsSoundActive());
    pViewport->SetWorld(pLevel);
    EXPECT_TRUE(pLevel->IsSoundActive()) << "a shown world is heard";

    cCamera* pCamera = pViewport->GetCamera();
    pCamera->SetPosition(cVector3f(1, 2, 3));
    pCamera->SetYaw(0.5f);

    mScene.PostUpdate(0.1f);
    EXPECT_TRUE(mLowLevelSound.mvListener.empty()) << "no listener viewport yet";

    mScene.SetCurrentListener(pViewport);
    EXPECT_TRUE(pViewport->IsListener());
    mScene.PostUpdate(0.1f);
    ASSERT_EQ(mLowLevelSound.mvListener.size(), 1u);
    const auto& listener = mLowLevelSound.mvListener[0];
    EXPECT_EQ(listener.mvPos, cVector3f(1, 2, 3));
    EXPECT_EQ(listener.mvVel, cVector3f(0, 0, 0));
    // The device receives the camera's forward vector negated, while position and up go through
    // unchanged.
    EXPECT_EQ(listener.mvForward, pCamera->GetForward() * -1.0f);
    EXPECT_EQ(listener.mvUp, pCamera->GetUp());

    // A listener without a camera places nothing.
    pViewport->SetCamera(nullptr);
    mScene.PostUpdate(0.1f);
    // The count stays at 1 because a skipped update adds no entry to the recorded list.
    EXPECT_EQ(mLowLevelSound.mvListener.size(), 1u);
    // The camera is put back so that the missing update at the end can only come from the missing
    // listener.
    pViewport->SetCamera(pCamera);

    mScene.SetCurrentListener(nullptr);
    EXPECT_FALSE(pViewport->IsListener());
    EXPECT_FALSE(pLevel->IsSoundActive()) << "the old listener's world is cleared";
    EXPECT_EQ(mScene.GetCurrentListener(), nullptr);
    mScene.PostUpdate(0.1f);
    EXPECT_EQ(mLowLevelSound.mvListener.size(), 1u);
}

TEST_F(SceneTest, MovingAViewportClearsTheOldWorldOnlyWhileTheSceneHasIt)
{
    cWorld* pA = mScene.CreateWorld("a");
    cWorld* pB = mScene.CreateWorld("b");
    cViewport* pViewport = MakeViewport(pA, true);
    pViewport->SetWorld(pB);
    EXPECT_FALSE(pA->IsSoundActive());
    EXPECT_TRUE(pB->IsSoundActive());

    // A world made outside the scene is not the scene's to touch.
    cWorld outside("outside", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr);
    pViewport->SetWorld(&outside);
    // Leaving the outside world is the step under test. It also drops the viewport's pointer to
    // that local before it is destroyed, which happens ahead of the fixture's scene.
    pViewport->SetWorld(pA);
    // Compare pA above, which lost its sound when the viewport moved on: the scene has pA in its
    // list, but not this world.
    EXPECT_TRUE(outside.IsSoundActive());
    pViewport->SetWorld(nullptr);
}

TEST_F(SceneTest, DestroyingTheListenerViewportLeavesNoListener)
{
    cWorld* pLevel = mScene.CreateWorld("level");
    cViewport* pViewport = MakeViewport(pLevel, true);
    mScene.SetCurrentListener(pViewport);
    mScene.DestroyViewport(pViewport);
    // From here on pViewport is just an address to ask about and must not be dereferenced.
    EXPECT_FALSE(mScene.ViewportExists(pViewport));
    EXPECT_EQ(mScene.GetCurrentListener(), nullptr);
    EXPECT_FALSE(pLevel->IsSoundActive());
    mScene.PostUpdate(0.1f);
    EXPECT_TRUE(mLowLevelSound.mvListener.empty());

    // A new listener after that works as before.
    cViewport* pOther = MakeViewport(pLevel, true);
    mScene.SetCurrentListener(pOther);
    mScene.PostUpdate(0.1f);
    EXPECT_EQ(mLowLevelSound.mvListener.size(), 1u);
    // A null viewport is accepted and nothing happens, even while another viewport is the
    // listener.
    mScene.DestroyViewport(nullptr);
}

TEST_F(SceneTest, DestroyingAWorldTakesItOffEveryViewportShowingIt)
{
    cWorld* pLevel = mScene.CreateWorld("level");
    cWorld* pOther = mScene.CreateWorld("other");
    cViewport* pA = MakeViewport(pLevel, true);
    cViewport* pB = MakeViewport(pLevel, true);
    cViewport* pC = MakeViewport(pOther, true);
    // The listener is one of the viewports showing the doomed world, so the deletion also has to
    // leave the listener usable.
    mScene.SetCurrentListener(pA);

    mScene.DestroyWorld(pLevel);
    EXPECT_FALSE(mScene.WorldExists(pLevel));
    EXPECT_EQ(pA->GetWorld(), nullptr);
    EXPECT_EQ(pB->GetWorld(), nullptr);
    EXPECT_EQ(pC->GetWorld(), pOther);

    // Nothing draws or updates the deleted world.
    mScene.Render(0, 1);
    EXPECT_EQ(std::count(mEvents.begin(), mEvents.end(), "world:R:other"), 1);
    // pA and pB still have cameras but no world, so each only makes its target current. pC adds
    // the one world event, which makes three.
    EXPECT_EQ(mEvents.size(), 3u) << "two targets and one world";
    mScene.PostUpdate(0.1f);
    // The listener moves away from pA, whose world is now null, so clearing the old listener's
    // world must cope with having none.
    mScene.SetCurrentListener(pC);
    EXPECT_TRUE(pOther->IsSoundActive());
    mScene.DestroyWorld(nullptr);
}

TEST_F(SceneTest, PostUpdateRunsActiveWorldsInCreationOrderWhetherShownOrNot)
{
    std::vector<std::string> vEvents;
    std::vector<std::unique_ptr<vyrtest::RecordingPhysicsWorld>> vPhysics;
    for (const char* sName : {"first", "second", "idle", "third"})
    {
        cWorld* pWorld = mScene.CreateWorld(sName);
        vPhysics.push_back(std::make_unique<vyrtest::RecordingPhysicsWorld>());
        pWorld->SetPhysicsWorld(vPhysics.back().get());
        // The idle world has a physics world like the others, so its empty step list can only come
        // from being inactive.
        if (std::string(sName) == "idle")
            pWorld->SetActive(false);
    }
    // Only the last world, "third", gets a viewport. "first" and "second" must be updated without
    // one.
    MakeViewport(mScene.GetWorldList().back(), true);

    vyrtest::TempDir dir;
    SetUpdateLogFile(cString::To16Char(dir.File("update.log")));
    SetUpdateLogActive(true);
    mScene.PostUpdate(0.25f);
    // The log is switched off before the file is read, and because the switch is a free function,
    // this also keeps the setting from reaching later tests.
    SetUpdateLogActive(false);

    EXPECT_EQ(vPhysics[0]->mvSteps, std::vector<float>{0.25f});
    EXPECT_EQ(vPhysics[1]->mvSteps, std::vector<float>{0.25f});
    EXPECT_TRUE(vPhysics[2]->mvSteps.empty()) << "an inactive world is not updated";
    EXPECT_EQ(vPhysics[3]->mvSteps, std::vector<float>{0.25f});
    const std::string sTrace = vyrtest::ReadFile(dir.File("update.log"));
    size_t lCount = 0;
    // Each search starts one character after the previous hit, so every occurrence counts once.
    // Three are expected: four worlds less the idle one.
    for (size_t lPos = sTrace.find("Updating Physics in file"); lPos != std::string::npos;
         lPos = sTrace.find("Updating Physics in file", lPos + 1))
        ++lCount;
    EXPECT_EQ(lCount, 3u) << sTrace;

    // The physics worlds are locals and are destroyed before the fixture's scene, so the worlds
    // must let go of them first.
    for (cWorld* pWorld : mScene.GetWorldList())
        pWorld->SetPhysicsWorld(nullptr);
}

TEST_F(SceneTest, CamerasTakeTheScreenAspectAndMissingWorldsAreReported)
{
    // Set before CreateCamera, which takes the aspect from the screen at that moment: 800 / 400 =
    // 2.
    mDevice.mvScreen = cVector2f(800, 400);
    cCamera* pCamera = mScene.CreateCamera(eCameraMoveMode_Walk);
    EXPECT_FLOAT_EQ(pCamera->GetAspect(), 2.0f);
    mScene.DestroyCamera(pCamera);
    mScene.DestroyCamera(nullptr);

    vyrtest::LogCapture log;
    EXPECT_EQ(mScene.LoadWorld("nowhere.map", 0), nullptr);
    EXPECT_TRUE(log.Contains("ERROR: World 'nowhere.map' doesn't exist\n")) << log.Text();

    // A new viewport shows nothing until it is given a world, and is active and visible.
    cViewport* pViewport = mScene.CreateViewport(nullptr, nullptr);
    EXPECT_TRUE(pViewport->IsActive());
    EXPECT_TRUE(pViewport->IsVisible());
    EXPECT_FALSE(pViewport->IsListener());
    // The size of (-1, -1) is what a viewport starts with, and it is where the -1 in the recorded
    // target events comes from.
    EXPECT_EQ(pViewport->GetRenderTarget()->mvSize, cVector2l(-1, -1));
    EXPECT_EQ(pViewport->GetRenderer(), nullptr) << "the module made no renderers";
}
