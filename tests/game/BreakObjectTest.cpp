// Breaking object props in the booted game: the vase thrown by the player breaks where it
// lands into its debris, with its contained item (which names the vase as its container),
// break sound, particle system and "Break" callback; dropped from 2 m it breaks, from 0.3 m it
// does not; with breaking disabled a hard landing only removes it; a vase that goes while the
// player holds it ends the hold; a thrown crate hurts the Grunt it hits, never the player.
#include <gtest/gtest.h>

#include "GrabRoom.h"
#include "GruntInMap.h"
#include "player/PlayerState_Interact.h"
#include "specialprops/Prop_Item.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/World.h"

using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using namespace vyr;

TEST(BreakObject, AThrownVaseBreaksIntoDebrisWithItsItemSoundAndParticles)
{
    cGameHarness game;
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("vase"), nullptr) << game.LogText();
    eKazPlayerState stateHeld = eKazPlayerState_LastEnum;
    cVector3f vLast(0, 0, 0);
    int lBrokeAt = 0;
    bool bSound = false, bPS = false;
    cVector3f vDebris(0, -100, 0), vItem(0, -100, 0);
    int lDebrisBodies = 0, lVaseID = -1;
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     cGrabRoom::Stand(6, 0);
                     lVaseID = cGrabRoom::Object("vase")->GetID();
                 }
                 else if (alFrame == 10)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 20)
                 {
                     stateHeld = cGrabRoom::State();
                     cGrabRoom::Attack(true);
                 }
                 else if (alFrame == 22)
                 {
                     cGrabRoom::Attack(false);
                     cGrabRoom::Interact(false);
                 }
                 if (alFrame > 22 && lBrokeAt == 0)
                 {
                     if (cGrabRoom::Object("vase"))
                         vLast = cGrabRoom::Pos("vase");
                     else
                     {
                         lBrokeAt = alFrame;
                         cWorld* pWorld = cGrabRoom::Map()->GetWorld();
                         bSound = pWorld->GetSoundEntity("vase_BreakSound") != nullptr;
                         bPS = pWorld->GetParticleSystem("vase_BreakPS") != nullptr;
                         if (cKazProp_Object* pDebris = cGrabRoom::Object("vase_broken"))
                         {
                             lDebrisBodies = pDebris->GetBodyNum();
                             vDebris = pDebris->GetBody(0)->GetLocalPosition();
                         }
                         if (cGrabRoom::Prop("vase_item"))
                             vItem = cGrabRoom::Pos("vase_item");
                     }
                 }
                 return true;
             });
    EXPECT_EQ(stateHeld, eKazPlayerState_InteractGrab);
    ASSERT_GT(lBrokeAt, 0) << "the vase never broke";
    // It flew forward before it broke.
    EXPECT_LT(vLast.z, -2.0f);
    // Debris and item where the vase broke (one step of flight away at most), and still there
    // at the end.
    EXPECT_EQ(lDebrisBodies, 2);
    EXPECT_LT((vDebris - vLast).Length(), 0.6f);
    EXPECT_LT((vItem - vLast).Length(), 0.6f);
    EXPECT_NE(cGrabRoom::Object("vase_broken"), nullptr);
    // The item remembers the container it came out of.
    cKazProp_Item* pItem = dynamic_cast<cKazProp_Item*>(cGrabRoom::Prop("vase_item"));
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(lVaseID, 16);
    EXPECT_EQ(pItem->mlSpawnContainerID, lVaseID);
    EXPECT_TRUE(bSound);
    EXPECT_TRUE(bPS);
    EXPECT_EQ(vyrtest::CountOf(game.LogText(), "grab_room: vase Break"), 1) << game.LogText();
    game.Shutdown();
}

// The impact that breaks is the vase's mass times its speed into the floor: a 2 m drop
// (6.3 m/s on 1 kg) is beyond its 4, a 0.3 m drop (2.4 m/s) is not. With breaking disabled on
// the instance the hard landing still destroys it, but leaves nothing behind.
TEST(BreakObject, DropHeightDecidesTheBreakAndDisabledBreakingLeavesNothing)
{
    const struct
    {
        float mfHeight;
        bool mbDisabled;
        bool mbGone;
        bool mbDebris;
    } vRows[] = {{2.0f, false, true, true}, {0.3f, false, false, false}, {2.0f, true, true, false}};
    for (const auto& row : vRows)
    {
        SCOPED_TRACE("height " + std::to_string(row.mfHeight) +
                     (row.mbDisabled ? " disabled" : ""));
        cGameHarness game;
        ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
        ASSERT_NE(cGrabRoom::Object("vase"), nullptr) << game.LogText();
        game.Run(150,
                 [&](int alFrame)
                 {
                     if (alFrame == 2)
                     {
                         cGrabRoom::Object("vase")->mbDisableBreakable = row.mbDisabled;
                         iPhysicsBody* pBody = cGrabRoom::Body("vase");
                         pBody->SetMatrix(
                             cMath::MatrixTranslate(cVector3f(6, row.mfHeight + 0.15f, -3)));
                         pBody->SetLinearVelocity(cVector3f(0, 0, 0));
                     }
                     return true;
                 });
        EXPECT_EQ(cGrabRoom::Object("vase") == nullptr, row.mbGone);
        EXPECT_EQ(cGrabRoom::Object("vase_broken") != nullptr, row.mbDebris);
        EXPECT_EQ(cGrabRoom::Prop("vase_item") != nullptr, row.mbDebris);
        EXPECT_EQ(vyrtest::CountOf(game.LogText(), "grab_room: vase Break"), row.mbDebris ? 1 : 0);
        game.Shutdown();
    }
}

// The thrown crate, far faster than 3.5 m/s, hurts the Grunt it hits through the Grunt's
// character body; the player, whose character body names no entity, is never hurt by what
// he carries and throws.
TEST(BreakObject, AThrownCrateHurtsTheGruntItHitsButNeverThePlayer)
{
    cGameHarness game;
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("crate"), nullptr) << game.LogText();
    iKazEnemy* pGrunt = nullptr;
    float fHealthBefore = 0;
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     cGrabRoom::Stand(0, 0);
                 else if (alFrame == 10)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 14)
                     cGameHarness::PushKey(eKey_S, true);
                 else if (alFrame == 74)
                     cGameHarness::PushKey(eKey_S, false);
                 else if (alFrame == 80)
                     // Looking a little down, so the crate flies at the Grunt's chest.
                     cGrabRoom::Player()->GetCamera()->SetPitch(-0.3f);
                 else if (alFrame == 100)
                 {
                     // Between the carried crate and the shelf.
                     const float fZ = cGrabRoom::Pos("crate").z - 1.2f;
                     pGrunt =
                         vyrtest::AddStillGrunt(cGrabRoom::Map(), "grunt", cVector3f(0, 0, fZ));
                     if (pGrunt)
                         fHealthBefore = pGrunt->GetHealth();
                 }
                 else if (alFrame == 104)
                     cGrabRoom::Attack(true);
                 else if (alFrame == 106)
                     cGrabRoom::Attack(false);
                 return true;
             });
    ASSERT_NE(pGrunt, nullptr) << game.LogText();
    EXPECT_FLOAT_EQ(fHealthBefore, 100);
    EXPECT_LT(pGrunt->GetHealth(), fHealthBefore);
    EXPECT_FLOAT_EQ(cGrabRoom::Player()->GetHealth(), 100);
    game.Shutdown();
}

// The vase going while the player holds it, whether its life time runs out in the hand or
// the map's script breaks it, ends the hold at once: the player is back in the normal state,
// the grab state keeps no pointer to the deleted prop or body, the debris and the item are
// there, and the buttons the player still holds and lets go of reach nothing that is gone.
TEST(BreakObject, AVaseThatGoesWhileHeldEndsTheHoldCleanly)
{
    const struct
    {
        const char* msName;
        bool mbScript;
    } vRows[] = {{"life time", false}, {"script", true}};
    for (const auto& row : vRows)
    {
        SCOPED_TRACE(row.msName);
        cGameHarness game;
        ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
        ASSERT_NE(cGrabRoom::Object("vase"), nullptr) << game.LogText();
        eKazPlayerState stateHeld = eKazPlayerState_LastEnum, stateAfter = eKazPlayerState_LastEnum;
        int lGoneAt = 0;
        game.Run(90,
                 [&](int alFrame)
                 {
                     if (alFrame == 1)
                         cGrabRoom::Stand(6, 0);
                     else if (alFrame == 10)
                         cGrabRoom::Interact(true);
                     else if (alFrame == 20)
                     {
                         stateHeld = cGrabRoom::State();
                         if (row.mbScript)
                             cGrabRoom::Map()->RunScript("SetPropHealth(\"vase\", 0)");
                         else
                             cGrabRoom::Object("vase")->mfLifeLength =
                                 cGrabRoom::Object("vase")->mfLifeLengthCount + 0.1f;
                     }
                     else if (alFrame > 20 && lGoneAt == 0 && cGrabRoom::Object("vase") == nullptr)
                     {
                         lGoneAt = alFrame;
                         stateAfter = cGrabRoom::State();
                     }
                     else if (alFrame == 60)
                         cGrabRoom::Attack(true);
                     else if (alFrame == 62)
                     {
                         cGrabRoom::Attack(false);
                         cGrabRoom::Interact(false);
                     }
                     return true;
                 });
        EXPECT_EQ(stateHeld, eKazPlayerState_InteractGrab);
        ASSERT_GT(lGoneAt, 0);
        EXPECT_LE(lGoneAt, 30);
        EXPECT_EQ(stateAfter, eKazPlayerState_Normal);
        EXPECT_EQ(cGrabRoom::State(), eKazPlayerState_Normal);
        iKazPlayerState_Interact* pGrab = static_cast<iKazPlayerState_Interact*>(
            cGrabRoom::Player()->GetStateData(eKazPlayerState_InteractGrab));
        EXPECT_EQ(pGrab->GetCurrentProp(), nullptr);
        EXPECT_EQ(pGrab->GetCurrentBody(), nullptr);
        EXPECT_EQ(cKazPlayerStateVars::mpInteractProp, nullptr);
        EXPECT_NE(cGrabRoom::Object("vase_broken"), nullptr);
        EXPECT_NE(cGrabRoom::Prop("vase_item"), nullptr);
        game.Shutdown();
    }
}

// The other two ways to break: a life time that runs out (the vase fades out over its last
// second and breaks at the first update at or after it) and health brought to 0; both leave
// the debris and the item as an impact does.
TEST(BreakObject, ALifeTimeThatRunsOutAndHealthAtZeroBreakTheVaseToo)
{
    const struct
    {
        bool mbLife;
        const char* msName;
    } vRows[] = {{true, "life time"}, {false, "health"}};
    for (const auto& row : vRows)
    {
        SCOPED_TRACE(row.msName);
        cGameHarness game;
        ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
        ASSERT_NE(cGrabRoom::Object("vase"), nullptr) << game.LogText();
        int lGoneAt = 0, lStartAt = 0;
        float fCountAtHalf = 0;
        game.Run(100,
                 [&](int alFrame)
                 {
                     cKazProp_Object* pVase = cGrabRoom::Object("vase");
                     if (alFrame == 5)
                     {
                         lStartAt = alFrame;
                         if (row.mbLife)
                             pVase->mfLifeLength = 1.0f;
                         else
                             pVase->SetHealth(0);
                     }
                     else if (alFrame == 35 && pVase)
                         fCountAtHalf = pVase->mfLifeLengthCount;
                     if (alFrame > 5 && lGoneAt == 0 && pVase == nullptr)
                         lGoneAt = alFrame;
                     return true;
                 });
        ASSERT_GT(lGoneAt, 0);
        if (row.mbLife)
        {
            // Half way it still stands; it goes after its second of 60 steps.
            EXPECT_NEAR(fCountAtHalf, 0.5f, 0.05f);
            EXPECT_GE(lGoneAt - lStartAt, 60);
            EXPECT_LE(lGoneAt - lStartAt, 63);
        }
        else
        {
            EXPECT_LE(lGoneAt - lStartAt, 2);
        }
        EXPECT_NE(cGrabRoom::Object("vase_broken"), nullptr);
        EXPECT_NE(cGrabRoom::Prop("vase_item"), nullptr);
        game.Shutdown();
    }
}
