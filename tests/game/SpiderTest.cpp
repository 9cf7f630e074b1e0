// The fixture spider in the booted game: it runs from the player while the lantern, lit with
// the real lantern key, reaches it, and once the key has put the lantern out it jumps and
// bites (the health drops by the bite, never below 10); damage makes it reel only above 2 and
// kills it at 0; near the camera it drains sanity; unreadable variables fall back with a log
// line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "GroundDistance.h"
#include "CritterRoom.h"
#include "PlayerTestWorld.h"
#include "core/ItemTypeEnum.h"
#include "physics/CharacterBody.h"
#include "player/PlayerHelper_Lantern.h"
#include "scene/Camera.h"
#include "scene/MeshEntity.h"
#include "specialprops/Prop_Critter_Spider.h"

using namespace vyr;
using vyrtest::cCritterRoom;
using vyrtest::cGameHarness;

namespace
{
    using vyrtest::Dist2D;

    float SpiderToFeet(cKazCritter_Spider* apSpider)
    {
        return Dist2D(apSpider->mvBodies[0]->GetWorldPosition(),
                      gpBase->mpPlayer->GetCharacterBody()->GetFeetPosition());
    }

    void GiveLantern()
    {
        gpBase->mpInventory->AddItem("lantern", eKazItemType_Lantern, "", "item_lantern.tga", 0, "",
                                     "");
        gpBase->mpPlayer->SetLampOil(100);
    }
} // namespace

TEST(Spider, ItFleesTheLitLanternAndBitesOnceTheKeyHasPutItOut)
{
    cCritterRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazCritter_Spider* pSpider = cCritterRoom::Prop<cKazCritter_Spider>("spider_1");
    ASSERT_NE(pSpider, nullptr);
    cCritterRoom::Prop<iKazProp>("bug_1")->SetActive(false);
    cKazPlayer* pPlayer = gpBase->mpPlayer;

    std::set<int> statesLit, statesOut;
    float fDistAtLight = 0, fMaxDistLit = 0, fHealthLit = -1;
    int lBiteFrame = 0;
    bool bLanternOn = false, bLanternOff = true;
    game.mGame.Run(700,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                       {
                           vyrtest::StartPlayerInput();
                           GiveLantern();
                           pPlayer->mbSanityDrainDisabled = true;
                       }
                       else if (alFrame == 2)
                       {
                           fDistAtLight = SpiderToFeet(pSpider);
                           cGameHarness::PushKey(eKey_F, true);
                       }
                       else if (alFrame == 4)
                           cGameHarness::PushKey(eKey_F, false);
                       else if (alFrame > 10 && alFrame <= 250)
                       {
                           bLanternOn = pPlayer->GetLantern()->IsActive();
                           statesLit.insert(pSpider->mlState);
                           fMaxDistLit = std::max(fMaxDistLit, SpiderToFeet(pSpider));
                           fHealthLit = pPlayer->GetHealth();
                       }
                       else if (alFrame == 251)
                           cGameHarness::PushKey(eKey_F, true);
                       else if (alFrame == 253)
                           cGameHarness::PushKey(eKey_F, false);
                       else if (alFrame > 260)
                       {
                           bLanternOff = !pPlayer->GetLantern()->IsActive();
                           statesOut.insert(pSpider->mlState);
                           if (lBiteFrame == 0 && pPlayer->GetHealth() < 100)
                               lBiteFrame = alFrame;
                       }
                       return true;
                   });
    EXPECT_TRUE(bLanternOn);
    EXPECT_TRUE(bLanternOff);
    // Lit: it ran and never jumped or bit.
    EXPECT_TRUE(statesLit.count(eKazSpiderState_Flee));
    EXPECT_FALSE(statesLit.count(eKazSpiderState_AttackJump));
    EXPECT_GT(fMaxDistLit, fDistAtLight + 0.3f);
    EXPECT_FLOAT_EQ(fHealthLit, 100);
    // Out: it jumped and bit: one bite of 15 at least, the health never below 10.
    EXPECT_TRUE(statesOut.count(eKazSpiderState_AttackJump));
    EXPECT_TRUE(statesOut.count(eKazSpiderState_AttackRecover));
    EXPECT_GT(lBiteFrame, 260);
    EXPECT_LE(pPlayer->GetHealth(), 85);
    EXPECT_GE(pPlayer->GetHealth(), 10);
    game.mGame.Shutdown();
}

// Damage of 2 or less leaves it be; more makes it reel for a second at 0.1 with its ground
// reset to world up; health 0 starts the death, which removes it from the map.
TEST(Spider, DamageAboveTwoMakesItReelAndHealthZeroKillsIt)
{
    cCritterRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazCritter_Spider* pSpider = cCritterRoom::Prop<cKazCritter_Spider>("spider_1");
    ASSERT_NE(pSpider, nullptr);
    cCritterRoom::Prop<iKazProp>("bug_1")->SetActive(false);

    struct
    {
        float mfDamage;
        bool mbReels;
    } vCases[] = {{1, false}, {2, false}, {2.5f, true}};
    int lHurtSteps = 0;
    bool bGone = false;
    game.mGame.Run(220,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                       {
                           vyrtest::StartPlayerInput();
                           // Far enough that it neither jumps nor drains.
                           gpBase->mpPlayer->PlaceAt(cVector3f(0, 0, -8), 0);
                       }
                       else if (alFrame == 10)
                       {
                           for (const auto& c : vCases)
                           {
                               pSpider->mlState = eKazSpiderState_Move;
                               pSpider->mvGroundNormal = cVector3f(1, 0, 0);
                               pSpider->GiveDamage(c.mfDamage, 10);
                               EXPECT_EQ(pSpider->mlState == eKazSpiderState_Hurt, c.mbReels)
                                   << c.mfDamage;
                               if (c.mbReels)
                               {
                                   EXPECT_FLOAT_EQ(pSpider->mfMaxSpeed, 0.1f);
                                   EXPECT_FLOAT_EQ(pSpider->mfCount, 1);
                                   EXPECT_EQ(pSpider->mvGroundNormal, cVector3f(0, 1, 0));
                               }
                           }
                       }
                       else if (alFrame > 10 && alFrame < 150)
                       {
                           lHurtSteps += pSpider->mlState == eKazSpiderState_Hurt ? 1 : 0;
                           if (pSpider->mlState == eKazSpiderState_Hurt)
                           {
                               EXPECT_LE(pSpider->mvVel.Length(), 0.1f + 1e-4f);
                           }
                       }
                       else if (alFrame == 150)
                           pSpider->SetHealth(0);
                       else if (alFrame == 200)
                           bGone = vyrtest::cItemRoom::Prop("spider_1") == nullptr;
                       return true;
                   });
    // One second of reeling, give or take a step.
    EXPECT_GE(lHurtSteps, 58);
    EXPECT_LE(lHurtSteps, 62);
    EXPECT_TRUE(bGone);
    game.mGame.Shutdown();
}

// Within 3 m of the camera the spider lowers the sanity at each check; the bug never does.
TEST(Spider, NearTheCameraItDrainsSanityAndTheBugDoesNot)
{
    cCritterRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazCritter_Spider* pSpider = cCritterRoom::Prop<cKazCritter_Spider>("spider_1");
    iKazProp* pBug = cCritterRoom::Prop<iKazProp>("bug_1");
    ASSERT_NE(pSpider, nullptr);
    ASSERT_NE(pBug, nullptr);
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    float fWithBug = 0, fWithSpider = 0;
    game.mGame.Run(130,
                   [&](int alFrame)
                   {
                       const cVector3f vCamera = pPlayer->GetCamera()->GetPosition();
                       if (alFrame == 1)
                       {
                           vyrtest::StartPlayerInput();
                           pPlayer->mbSanityDrainDisabled = true;
                           pSpider->SetActive(false);
                           pPlayer->SetSanity(80);
                       }
                       // Kept beside the camera; the bug first, then the spider.
                       if (alFrame < 60)
                           pBug->mvBodies[0]->SetPosition(vCamera + cVector3f(1, -0.5f, 0));
                       else if (alFrame == 60)
                       {
                           fWithBug = pPlayer->GetSanity();
                           pBug->SetActive(false);
                           pSpider->SetActive(true);
                       }
                       else
                           pSpider->mvBodies[0]->SetPosition(vCamera + cVector3f(1, -0.5f, 0));
                       if (alFrame == 121)
                           fWithSpider = pPlayer->GetSanity();
                       return true;
                   });
    EXPECT_FLOAT_EQ(fWithBug, 80);
    // A check every 0.5 s takes 0.3: one second takes two or three checks.
    EXPECT_LT(fWithSpider, 80 - 0.5f);
    EXPECT_GT(fWithSpider, 80 - 1.0f);
    game.mGame.Shutdown();
}

TEST(Spider, UnreadableVariablesAndAMissingBodyGiveALogLine)
{
    cCritterRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazCritter_Spider* pBad = cCritterRoom::Prop<cKazCritter_Spider>("spider_bad");
    ASSERT_NE(pBad, nullptr);
    const std::string sLog = game.mGame.LogText();
    struct
    {
        const char* msVariable;
        bool mbFellBack;
    } vCases[] = {
        {"MaxIdleSpeed", pBad->mfMaxIdleSpeed == 0},
        {"AttackSizeRadius", pBad->mfAttackSizeRadius == 0 && pBad->mpAttackShape == nullptr},
        {"AttackDamageMinMax", pBad->mvAttackDamageMinMax == cVector2f(0, 0)},
        {"MoveTimeMinMax", pBad->mvMoveTimeMinMax == cVector2f(0, 0)},
        {"MeshOffsetScale", pBad->m_mtxMeshOffset == cMatrixf::Identity},
    };
    for (const auto& c : vCases)
    {
        EXPECT_TRUE(c.mbFellBack) << c.msVariable;
        EXPECT_NE(sLog.find("Entity 'spider_bad': variable '" + std::string(c.msVariable) + "'"),
                  std::string::npos)
            << c.msVariable;
    }
    // Without an attack shape a bite hits nothing.
    EXPECT_FALSE(pBad->Attack(cVector3f(0, 0, 1)));

    // A critter needs a body to move: without one it says so and stays where it was put,
    // within reach of the player.
    iKazProp_CritterBase* pBodiless = cCritterRoom::Prop<iKazProp_CritterBase>("bug_bodiless");
    ASSERT_NE(pBodiless, nullptr);
    EXPECT_NE(sLog.find("Critter 'bug_bodiless' has no physics body"), std::string::npos);
    const cVector3f vMesh = pBodiless->GetMeshEntity()->GetWorldPosition();
    game.mGame.Run(30);
    EXPECT_EQ(pBodiless->GetMeshEntity()->GetWorldPosition(), vMesh);
    EXPECT_NE(vyrtest::cItemRoom::Prop("bug_bodiless"), nullptr);
    game.mGame.Shutdown();
}
