// A jump pressed with the Space key never carries the camera into what is above the player: it
// rides 0.6 m over the body's top, so under the demo's hall ceiling the body would stop short
// of the slab while the eye went through it (the wall tops and the void beyond). Under open sky
// the jump keeps its whole height.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "PlayerTestWorld.h"
#include "core/KazBase.h"
#include "input/InputTypes.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "scene/Camera.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cPlayerTestWorld;

namespace
{
    // What the camera did from the press on: its height at rest before, its highest, and its
    // height at the end, on the ground again.
    struct cJumpWatch
    {
        float mfRest = 0, mfTop = -1000, mfEnd = 0;
        bool mbOnGroundAtEnd = false;
    };

    float CameraY()
    {
        return gpBase->mpPlayer->GetCamera()->GetPosition().y;
    }

    // From frame alStart: the rest height, a Space press and release, then 100 frames of
    // watching. Returns false once done.
    bool WatchJump(int alFrame, int alStart, cJumpWatch& aWatch)
    {
        if (alFrame == alStart)
        {
            aWatch.mfRest = CameraY();
            cGameHarness::PushKey(eKey_Space, true);
        }
        else if (alFrame == alStart + 2)
            cGameHarness::PushKey(eKey_Space, false);
        else if (alFrame > alStart && alFrame < alStart + 100)
            aWatch.mfTop = std::max(aWatch.mfTop, CameraY());
        else if (alFrame >= alStart + 100)
        {
            aWatch.mfEnd = CameraY();
            aWatch.mbOnGroundAtEnd = gpBase->mpPlayer->GetCharacterBody()->IsOnGround();
            return false;
        }
        return true;
    }
} // namespace

TEST(JumpHeadroom, AJumpInTheHallKeepsTheCameraUnderItsCeiling)
{
    // The hall's ceiling slab lies on the tops of its 3 m walls.
    const float kCeilingUnderside = 3.0f;
    cGameHarness game;
    ASSERT_TRUE(game.BootAtMap("maps/demo/", "demo_cellar.map", "DemoStart_Hall"));
    cJumpWatch watch;
    float fNear = 0;
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     fNear = gpBase->mpPlayer->GetCamera()->GetNearClipPlane();
                     // Into the hall's middle, well away from its walls and gateway.
                     gpBase->mpPlayer->PlaceAt(cVector3f(0, 0, -19), 0);
                 }
                 return alFrame < 40 || WatchJump(alFrame, 40, watch);
             });
    ASSERT_GT(fNear, 0.0f);
    // The jump happened...
    EXPECT_GT(watch.mfTop, watch.mfRest + 0.3f);
    // ...and never put the near plane through the ceiling.
    EXPECT_LE(watch.mfTop, kCeilingUnderside - fNear);
    EXPECT_NEAR(watch.mfEnd, watch.mfRest, 0.02f);
    EXPECT_TRUE(watch.mbOnGroundAtEnd);
}

TEST(JumpHeadroom, UnderOpenSkyAndUnderAHighCeilingTheJumpKeepsItsHeight)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cPlayerTestWorld world;
    cJumpWatch open, high;
    bool bOpenDone = false;
    game.Run(260,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     world.Create();
                 }
                 if (!bOpenDone)
                 {
                     bOpenDone = alFrame >= 20 && !WatchJump(alFrame, 20, open);
                     // A slab whose underside is 3.3 m up: just clear of the eye at the jump's top.
                     if (bOpenDone)
                         world.AddBox(cVector3f(0, 3.45f, 0), cVector3f(10, 0.3f, 10));
                     return true;
                 }
                 return WatchJump(alFrame, 140, high);
             });
    for (const cJumpWatch* p : {&open, &high})
    {
        EXPECT_GT(p->mfTop, p->mfRest + 0.8f);
        EXPECT_NEAR(p->mfEnd, p->mfRest, 0.02f);
    }
    EXPECT_NEAR(high.mfTop, open.mfTop, 0.02f);
    world.Destroy();
    game.Shutdown();
}
