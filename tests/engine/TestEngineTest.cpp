// The start-up fixture the other test programs build on: each kind of device it offers comes
// up wired into the modules, and Stop leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "TestEngine.h"
#include "impl/LowLevelSoundOpenAL.h"
#include "scene/World.h"

using namespace vyr;

namespace
{
    // mEngine is declared after mLog and so destroyed before it, which keeps the capture in place
    // while the engine shuts down.
    class TestEngineTest : public ::testing::Test
    {
    protected:
        // Set before any Start, so that OpenAL Soft opens its null output and the OpenAL run needs
        // no sound hardware.
        void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 1); }

        vyrtest::LogCapture mLog;
        vyrtest::cTestEngine mEngine;
    };
} // namespace

TEST_F(TestEngineTest, HeadlessModulesWithNullDevicesLoadAWorldWithoutPhysics)
{
    vyrtest::cTestEngineSetup setup;
    setup.mSystem = vyrtest::eTestSystem::Null;
    setup.mGraphics = vyrtest::eTestGraphics::Headless;
    setup.mSound = vyrtest::eTestSound::Null;
    setup.mPhysics = vyrtest::eTestPhysics::Null;
    setup.mbScene = true;
    setup.mbGui = true;
    ASSERT_TRUE(mEngine.Start(setup)) << mEngine.Failure();

    ASSERT_NE(mEngine.Graphics(), nullptr);
    // Comparing pointers shows that each module works on the very device the fixture hands out,
    // not on a second one.
    EXPECT_EQ(mEngine.Graphics()->GetLowLevel(), mEngine.GraphicsDevice());
    EXPECT_EQ(mEngine.Sound()->GetLowLevel(), mEngine.SoundDevice());
    EXPECT_EQ(mEngine.System()->GetLowLevel(), mEngine.LowLevelSystem());
    EXPECT_EQ(mEngine.Resources()->GetLowLevelSystem(), mEngine.LowLevelSystem());
    ASSERT_NE(mEngine.Gui(), nullptr);
    // The null back end makes no physics worlds; the scene still makes worlds.
    EXPECT_EQ(mEngine.Physics()->CreateWorld(true), nullptr);
    cWorld* pWorld = mEngine.Scene()->CreateWorld("w");
    ASSERT_NE(pWorld, nullptr);
    EXPECT_EQ(pWorld->GetPhysicsWorld(), nullptr);
    // Stopped by hand rather than left to the destructor, so that the accessors can be seen to
    // return null afterwards.
    mEngine.Stop();
    EXPECT_EQ(mEngine.Scene(), nullptr);
    EXPECT_EQ(mEngine.Resources(), nullptr);
    EXPECT_EQ(mEngine.GraphicsDevice(), nullptr);
    EXPECT_EQ(mEngine.SoundDevice(), nullptr);
}

TEST_F(TestEngineTest, WindowOpenALAndRealPhysicsComeUpTogetherAndStartAgain)
{
    vyrtest::cTestEngineSetup setup;
    setup.mGraphics = vyrtest::eTestGraphics::Window;
    setup.mSound = vyrtest::eTestSound::OpenAL;
    setup.mPhysics = vyrtest::eTestPhysics::Real;
    setup.mbScene = true;
    // The second pass calls Start while the first run still holds a world and a physics world.
    // There is no Stop in between, so Start has to cope with the earlier run itself.
    for (int lRun = 0; lRun < 2; ++lRun)
    {
        ASSERT_TRUE(mEngine.Start(setup)) << mEngine.Failure();
        EXPECT_EQ(mEngine.GraphicsDevice(), vyrtest::GLTestContext::Device());
        // The cast gives null for another back end as well as for a missing device, so one check
        // covers both.
        auto* pSound = dynamic_cast<cLowLevelSoundOpenAL*>(mEngine.SoundDevice());
        ASSERT_NE(pSound, nullptr);
        EXPECT_TRUE(pSound->IsInitialized());
        iPhysicsWorld* pPhysicsWorld = mEngine.Physics()->CreateWorld(true);
        ASSERT_NE(pPhysicsWorld, nullptr);
        mEngine.Scene()->CreateWorld("w")->SetPhysicsWorld(pPhysicsWorld, true);
    }
    mEngine.Stop();
    EXPECT_EQ(mEngine.Physics(), nullptr);
}
