// The characters of the fixture map, their loader added by the test (the game leaves it
// unregistered): the head follows a player who walks about the follow area with the real
// keys, its two bones sharing the turn, and goes back to rest when the player walks out;
// the script functions wake, put to sleep and stop the following; bad entity and instance
// variables give their log lines and leave the character without head movement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "CritterRoom.h"
#include "PlayerTestWorld.h"
#include "graphics/BoneState.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "scene/AnimationState.h"
#include "scene/MeshEntity.h"

using namespace vyr;
using vyrtest::cCritterRoom;
using vyrtest::cGameHarness;

namespace
{
    cVector3f Flat(cVector3f avVec)
    {
        avVec.y = 0;
        avVec.Normalize();
        return avVec;
    }

    // The bone's forward axis in the world, in the x-z plane.
    cVector3f BoneForward(cKazProp_NPC* apNPC, const char* asBone)
    {
        cMeshEntity* pMesh = apNPC->GetMeshEntity();
        const cMatrixf& m = pMesh->GetBoneStateFromName(asBone)->GetWorldMatrix();
        return Flat(cVector3f(m.m[0][2], m.m[1][2], m.m[2][2]));
    }

    float AngleDeg(const cVector3f& avA, const cVector3f& avB)
    {
        return cMath::ToDeg(cMath::Vector3Angle(avA, avB));
    }

    bool Playing(cKazProp_NPC* apNPC, const char* asAnim)
    {
        cAnimationState* pAnim = apNPC->GetMeshEntity()->GetAnimationStateFromName(asAnim);
        return pAnim && pAnim->IsActive() && pAnim->GetWeight() > 0.5f;
    }

    // Runs until the map is current, then aOnFrame with the frames counted from there, until
    // it returns false.
    void RunInMapB(cCritterRoom& aGame, int alFrames, const std::function<bool(int)>& aOnFrame)
    {
        int lReady = 0;
        aGame.mGame.Run(alFrames,
                        [&](int alFrame)
                        {
                            if (lReady == 0)
                            {
                                if (!cCritterRoom::AtMap("critters_b"))
                                    return alFrame < 600;
                                lReady = alFrame;
                                vyrtest::StartPlayerInput();
                            }
                            return aOnFrame(alFrame - lReady);
                        });
        ASSERT_GT(lReady, 0) << aGame.mGame.LogText();
    }
} // namespace

TEST(NPC, TheHeadFollowsAPlayerWalkingInTheAreaAndRestsWhenTheyLeave)
{
    cCritterRoom game;
    ASSERT_TRUE(game.BootIntoStonesAndCharacters()) << game.mGame.LogText();
    cKazProp_NPC* pNPC = nullptr;
    bool bInAreaAtFirst = false;
    float fAngleInFront = 1, fGoalSide = 0, fAngleSide = 0, fHeadToPlayer = 180;
    float fNeckShare = 0, fMaxStep = 0, fAngleOut = 1, fLast = 0;
    bool bOutOfArea = false;
    RunInMapB(game, 1300,
              [&](int alAt)
              {
                  if (alAt == 0)
                  {
                      pNPC = cCritterRoom::Prop<cKazProp_NPC>("npc_1");
                      return pNPC != nullptr;
                  }
                  cKazPlayer* pPlayer = gpBase->mpPlayer;
                  fMaxStep = std::max(fMaxStep, std::fabs(pNPC->mfHeadAngle - fLast));
                  fLast = pNPC->mfHeadAngle;
                  if (alAt == 1)
                      bInAreaAtFirst = pNPC->mbPlayerIsInArea;
                  else if (alAt == 60)
                  {
                      fAngleInFront = pNPC->mfHeadAngle;
                      // A step to the side.
                      cGameHarness::PushKey(eKey_D, true);
                  }
                  else if (alAt == 140)
                      cGameHarness::PushKey(eKey_D, false);
                  else if (alAt == 300)
                  {
                      fGoalSide = pNPC->GetHeadGoalAngle();
                      fAngleSide = pNPC->mfHeadAngle;
                      const cVector3f vHead =
                          pNPC->GetMeshEntity()->GetBoneStateFromName("Head")->GetWorldPosition();
                      fHeadToPlayer =
                          AngleDeg(BoneForward(pNPC, "Head"),
                                   Flat(pPlayer->GetCharacterBody()->GetPosition() - vHead));
                      const float fMeshTurn =
                          AngleDeg(BoneForward(pNPC, "Neck"), cVector3f(0, 0, -1));
                      fNeckShare = fMeshTurn / std::fabs(cMath::ToDeg(pNPC->mfHeadAngle));
                      // Backwards out of the area, which ends at z -2.
                      cGameHarness::PushKey(eKey_S, true);
                  }
                  else if (alAt == 600)
                  {
                      cGameHarness::PushKey(eKey_S, false);
                      bOutOfArea = pPlayer->GetCharacterBody()->GetFeetPosition().z < -2.5f;
                  }
                  else if (alAt == 850)
                      fAngleOut = pNPC->mfHeadAngle;
                  return true;
              });
    ASSERT_NE(pNPC, nullptr);
    // The first check comes with the first update.
    EXPECT_TRUE(bInAreaAtFirst);
    EXPECT_NEAR(fAngleInFront, 0, 1e-3f);
    // Off to the side the head has reached its goal and looks at the player.
    EXPECT_GT(std::fabs(fGoalSide), cMath::ToRad(5));
    EXPECT_NEAR(fAngleSide, fGoalSide, 0.02f);
    EXPECT_LT(fHeadToPlayer, 3.0f);
    // The neck turns 30 % of the head angle, the head the rest on top.
    EXPECT_NEAR(fNeckShare, 0.3f, 0.03f);
    // Never faster than HeadMoveMaxSpeed 2 rad/s.
    EXPECT_LE(fMaxStep, 2.0f / 60 + 1e-4f);
    EXPECT_TRUE(bOutOfArea);
    EXPECT_NEAR(fAngleOut, 0, 2e-3f);
    game.mGame.Shutdown();
}

TEST(NPC, ScriptsWakeItPutItToSleepAndStopTheFollowing)
{
    cCritterRoom game;
    ASSERT_TRUE(game.BootIntoStonesAndCharacters()) << game.mGame.LogText();
    cKazProp_NPC* pNPC = nullptr;
    cKazProp_NPC* pSleeper = nullptr;
    bool bSleeperIdle = false, bSleepOnce = false, bSleepIdleAfter = false;
    bool bNoAnimOnAwake = false, bWakes = false, bIdleAfterWake = false;
    bool bFollowOff = false;
    RunInMapB(game, 800,
              [&](int alAt)
              {
                  cKazMap* pMap = cCritterRoom::Map();
                  if (alAt == 0)
                  {
                      pNPC = cCritterRoom::Prop<cKazProp_NPC>("npc_1");
                      pSleeper = cCritterRoom::Prop<cKazProp_NPC>("npc_sleeper");
                      return pNPC && pSleeper;
                  }
                  if (alAt == 10)
                  {
                      // "Awake" false in the map: asleep at once, no transition.
                      bSleeperIdle = !pSleeper->IsAwake() && !pSleeper->mbPlayingWakeAnim &&
                                     Playing(pSleeper, "SleepIdle");
                      pMap->RunScript("SetNPCAwake(\"npc_1\", true, true)");
                      bNoAnimOnAwake = !pNPC->mbPlayingWakeAnim && Playing(pNPC, "Idle");
                      pMap->RunScript("SetNPCAwake(\"npc_1\", false, true)");
                  }
                  else if (alAt == 20)
                      bSleepOnce =
                          !pNPC->IsAwake() && pNPC->mbPlayingWakeAnim && Playing(pNPC, "Sleep");
                  else if (alAt == 100)
                  {
                      bSleepIdleAfter = !pNPC->mbPlayingWakeAnim && Playing(pNPC, "SleepIdle");
                      // Both characters by a pattern.
                      pMap->RunScript("SetNPCAwake(\"npc_*r\", true, false)");
                      pMap->RunScript("SetNPCAwake(\"npc_1\", true, false)");
                  }
                  else if (alAt == 120)
                  {
                      bWakes = pSleeper->IsAwake() && pNPC->IsAwake();
                      bIdleAfterWake = Playing(pSleeper, "Idle") && Playing(pNPC, "Idle");
                      pMap->RunScript("SetNPCFollowPlayer(\"npc_*\", false)");
                      bFollowOff = !pNPC->mbFollowPlayer && !pSleeper->mbFollowPlayer;
                      // Followed from the side: the goal is 0 now.
                      gpBase->mpPlayer->PlaceAt(cVector3f(3, 0, 2), 0);
                  }
                  return true;
              });
    ASSERT_NE(pNPC, nullptr);
    EXPECT_TRUE(bSleeperIdle);
    EXPECT_TRUE(bNoAnimOnAwake);
    EXPECT_TRUE(bSleepOnce);
    EXPECT_TRUE(bSleepIdleAfter);
    EXPECT_TRUE(bWakes);
    EXPECT_TRUE(bIdleAfterWake);
    EXPECT_TRUE(bFollowOff);
    EXPECT_NEAR(pNPC->mfHeadAngle, 0, 1e-3f);
    EXPECT_FLOAT_EQ(pNPC->GetHeadGoalAngle(), 0);
    game.mGame.Shutdown();
}

TEST(NPC, BadVariablesGiveTheirLogLinesAndNoHeadMovement)
{
    cCritterRoom game;
    ASSERT_TRUE(game.BootIntoStonesAndCharacters()) << game.mGame.LogText();
    RunInMapB(game, 700, [&](int alAt) { return alAt < 60; });
    const std::string sLog = game.mGame.LogText();
    struct
    {
        const char* msNPC;
        const char* msLogLine;
        size_t mlBones;
        bool mbArea;
    } vCases[] = {
        {"npc_1", nullptr, 2, true},
        {"npc_lists",
         "MoveHeadBones array is emtpy or do not match size of MoveHeadBoneMuls "
         "for NPC 'fixture_npc_lists.ent'",
         0, true},
        {"npc_bone", "Move head Bone 'Tail' does not exist in 'fixture_npc_bone.ent'!", 2, true},
        {"npc_bone", "Entity 'npc_bone': variable 'HeadMoveSpeedMul' has the unreadable value", 2,
         true},
        {"npc_bone", "Entity 'npc_bone': variable 'MaxHeadAngle' is not a finite number", 2, true},
        {"npc_noskel", "NPC 'fixture_npc_noskel.ent' is missing skeleton!", 0, true},
        {"npc_lost_area", "Could not find follow area 'nowhere' for NPC 'npc_lost_area'!", 2,
         false},
        {"npc_no_area", "NPC 'npc_no_area' does not have a follow player area!", 2, false},
        {"npc_no_area", "Entity 'npc_no_area': variable 'Awake' has the unreadable value 'maybe'",
         2, false},
    };
    for (const auto& c : vCases)
    {
        cKazProp_NPC* pNPC = cCritterRoom::Prop<cKazProp_NPC>(c.msNPC);
        ASSERT_NE(pNPC, nullptr) << c.msNPC;
        if (c.msLogLine)
        {
            EXPECT_NE(sLog.find(c.msLogLine), std::string::npos) << c.msLogLine;
        }
        EXPECT_EQ(pNPC->mvHeadMoveBones.size(), c.mlBones) << c.msNPC;
        EXPECT_EQ(pNPC->mpFollowPlayerArea != nullptr, c.mbArea) << c.msNPC;
        EXPECT_FALSE(pNPC->CanInteract(nullptr));
        EXPECT_EQ(pNPC->GetFocusCrosshair(nullptr, cVector3f(0, 0, 0)), eKazFocusCrosshair_Default);
    }
    // The unknown bone is skipped, the other still counts; unreadable numbers fall back to 0,
    // so that character's head stays still; an unreadable "Awake" keeps it awake.
    cKazProp_NPC* pBone = cCritterRoom::Prop<cKazProp_NPC>("npc_bone");
    EXPECT_EQ(pBone->mvHeadMoveBones[1].mlBoneIndex, -1);
    EXPECT_GE(pBone->mvHeadMoveBones[0].mlBoneIndex, 0);
    EXPECT_FLOAT_EQ(pBone->mfHeadMoveSpeedMul, 0);
    EXPECT_FLOAT_EQ(pBone->mfHeadAngle, 0);
    EXPECT_TRUE(cCritterRoom::Prop<cKazProp_NPC>("npc_no_area")->IsAwake());
    game.mGame.Shutdown();
}
