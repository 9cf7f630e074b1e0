// Sanity, the insanity collapse and the hurt effects in the booted game: sanity below zero
// makes the player faint (jump refused, head sunk, slowed) and wake with the configured
// sanity; a sanity hit narrows the view and lets go again; low health slows the player, heaves
// the head after walking and regains health up to its limit.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "PlayerHelperRoom.h"
#include "player/PlayerHelpers.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    class SanityCollapseTest : public vyrtest::PlayerHelperRoom
    {
    };
} // namespace

// A script-disabled jump is restored on waking, as the collapse clears both switches.
TEST_F(SanityCollapseTest, SanityBelowZeroCollapsesThePlayerWhoWakesWithTheSetSanity)
{
    mGame.SetConfigKey("config/game.cfg", "Player_General", "InsanityCollapse_SleepTime", "1");
    // A lamp over the player: darkness would lower sanity on its own.
    Enter("<PointLight Name=\"lamp\" ID=\"10\" WorldPos=\"0 1.5 0\" Rotation=\"0 0 0\" "
          "Scale=\"1 1 1\" DiffuseColor=\"1 1 1 1\" Radius=\"8\" />\n");
    cKazPlayerInsanityCollapse* pCollapse = nullptr;
    float fLowestHead = 0, fSleepSpeedMul = 0, fMaxFeetY = 0;
    bool bActiveAtStart = false;
    int lWokeAt = -1;
    float fSanityOnWaking = -1;
    int lWakingAt = -1;
    Play(420,
         [&](int alFrame)
         {
             cKazPlayer* pPlayer = gpBase->mpPlayer;
             pCollapse = pPlayer->GetInsanityCollapse();
             if (alFrame == 2)
             {
                 pPlayer->mbJumpDisabled = true;
                 pPlayer->LowerSanity(150, true);
                 bActiveAtStart = pCollapse->IsActive();
             }
             else if (alFrame == 60)
             {
                 fSleepSpeedMul = pPlayer->mfInsanityCollapseSpeedMul;
                 pPlayer->mbJumpDisabled = false;
                 cGameHarness::PushKey(eKey_Space, true);
             }
             else if (alFrame == 62)
                 cGameHarness::PushKey(eKey_Space, false);
             else if (alFrame > 62 && alFrame < 120)
                 fMaxFeetY = std::max(fMaxFeetY, pPlayer->GetCharacterBody()->GetFeetPosition().y);
             if (fSanityOnWaking < 0 && pCollapse->mlState == 2)
             {
                 fSanityOnWaking = pPlayer->GetSanity();
                 lWakingAt = alFrame;
             }
             if (pCollapse->IsActive())
                 fLowestHead = std::min(fLowestHead,
                                        pPlayer->GetHeadPosAdd(eKazHeadPosAdd_InsanityCollapse).y);
             else if (alFrame > 2 && lWokeAt < 0)
                 lWokeAt = alFrame;
             return true;
         });
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    EXPECT_TRUE(bActiveAtStart);
    EXPECT_NEAR(fLowestHead, -1.2f, 0.01f);
    EXPECT_FLOAT_EQ(fSleepSpeedMul, 0.2f);
    // The jump press while collapsed does nothing.
    EXPECT_LT(fMaxFeetY, 0.02f);
    // Sinking 0.8 s, asleep 1 s, standing up 2.4 s.
    ASSERT_GT(lWokeAt, 0);
    EXPECT_NEAR(lWokeAt / 60.0f, 4.2f, 0.3f);
    EXPECT_FLOAT_EQ(pPlayer->mfInsanityCollapseSpeedMul, 1);
    EXPECT_FALSE(pPlayer->mbJumpDisabled);
    EXPECT_FLOAT_EQ(pPlayer->GetHeadPosAdd(eKazHeadPosAdd_InsanityCollapse).y, 0);
    // Woken with exactly the shipped 25, then regaining slowly below the limit of 35.
    EXPECT_FLOAT_EQ(fSanityOnWaking, 25);
    EXPECT_NEAR(pPlayer->GetSanity(), 25 + 0.2f * (420 - lWakingAt) / 60.0f, 0.05f);
}

// A sanity hit zooms the view in and back out; low health slows the player, the head heaves
// once the player stops after walking, and health comes back up to the regain limit only.
TEST_F(SanityCollapseTest, ASanityHitZoomsAndLowHealthSlowsHeavesAndRegains)
{
    Enter("");
    float fMinFOVMul = 1, fFOVMulAfter = 0, fHurtSpeedMul = 1, fMaxHeave = 0, fHealthAt2s = 0;
    Play(420,
         [&](int alFrame)
         {
             cKazPlayer* pPlayer = gpBase->mpPlayer;
             if (alFrame == 2)
                 pPlayer->GiveSanityDamage(5);
             else if (alFrame == 100)
             {
                 fFOVMulAfter = pPlayer->mfFOVMul;
                 pPlayer->SetHealth(20);
                 cGameHarness::PushKey(eKey_W, true);
             }
             else if (alFrame == 200)
             {
                 cGameHarness::PushKey(eKey_W, false);
                 fHurtSpeedMul = pPlayer->mfHurtMoveSpeedMul;
             }
             else if (alFrame == 220)
             {
                 fHealthAt2s = pPlayer->GetHealth();
                 pPlayer->SetHealth(24.9f);
             }
             if (alFrame < 100)
                 fMinFOVMul = std::min(fMinFOVMul, pPlayer->mfFOVMul);
             if (alFrame > 200)
                 fMaxHeave =
                     std::max(fMaxHeave, std::fabs(pPlayer->GetHeadPosAdd(eKazHeadPosAdd_Hurt).y));
             return true;
         });
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    // Shipped HitZoomInFOVMul 0.3: the view narrows to 0.7 and comes back.
    EXPECT_NEAR(fMinFOVMul, 0.7f, 0.05f);
    EXPECT_NEAR(fFOVMulAfter, 1, 0.02f);
    // Health 20 of the start health 40: strength 0.5, speed 0.5 * 0.6 + 0.5.
    EXPECT_NEAR(fHurtSpeedMul, 0.8f, 0.02f);
    EXPECT_GT(fMaxHeave, 0.01f);
    // 0.5 a second, and only below 25: from 24.9 it ends within one step's gain above 25.
    EXPECT_NEAR(fHealthAt2s, 20 + 2.0f * 0.5f, 0.1f);
    EXPECT_GE(pPlayer->GetHealth(), 25);
    EXPECT_LE(pPlayer->GetHealth(), 25 + 0.5f / 60 + 1e-4f);
}
