// The water lurker on its fixture map (lurker_a: the lurker on the low floor, its water, and a
// dry platform whose top is 1 m higher): its variables and save record, the detection height,
// hunting and striking only a player in its water, the pause after a strike, giving up when the
// player leaves the water, the states it has no behaviour for, and the splashes that show it.
#include "GruntRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "sound/SoundEntityData.h"

using namespace vyr;
using vyrtest::GruntRoom;

namespace
{
    class WaterLurkerTest : public GruntRoom
    {
    protected:
        const cVector3f kOnPlatform = cVector3f(8, 1, 0);
        const cVector3f kInWater = cVector3f(3, 0, 0);
    };
} // namespace

TEST_F(WaterLurkerTest, TheLoaderReadsItsVariablesAndTheSaveRecordKeepsTheHeightInUse)
{
    Enter("lurker_a.map", kOnPlatform);
    cKazEnemy_WaterLurker* l = Lurker();
    cKazEnemy_WaterLurker* p = Lurker("lurker_plain");
    ASSERT_NE(l, nullptr);
    ASSERT_NE(p, nullptr);
    // The instance's 0 keeps the file's value; the plain one's 0.9 replaces the default.
    EXPECT_FLOAT_EQ(l->mfPlayerDetectionHeight, 0.6f);
    EXPECT_FLOAT_EQ(p->mfPlayerDetectionHeight, 0.9f);
    EXPECT_FLOAT_EQ(l->mfEatDamage, 5);
    EXPECT_FLOAT_EQ(p->mfEatDamage, 0);
    EXPECT_FLOAT_EQ(l->mfAfterAttackPauseTime, 1.5f);
    EXPECT_EQ(l->msSplashPS[eWaterLurkerSplash_Walk], "demo_dust.ps");
    EXPECT_EQ(l->msSplashPS[eWaterLurkerSplash_Attack], "demo_sparks.ps");
    EXPECT_EQ(l->msSplashSound[eWaterLurkerSplash_Attack], "demo_impact.snt");
    EXPECT_TRUE(l->msSplashSound[eWaterLurkerSplash_Run].empty());
    EXPECT_FALSE(l->mbUsesAnimations);
    EXPECT_FALSE(l->mbCausesSanityDecrease);
    // Never shown, active or not.
    ASSERT_NE(l->GetMeshEntity(), nullptr);
    EXPECT_FALSE(l->GetMeshEntity()->IsVisible());
    l->SetActive(false);
    l->SetActive(true);
    EXPECT_FALSE(l->GetMeshEntity()->IsVisible());

    std::unique_ptr<iKazEntity_SaveData> pRecord(l->CreateSaveData());
    ASSERT_NE(dynamic_cast<cKazEnemy_WaterLurker_SaveData*>(pRecord.get()), nullptr);
    l->mfPlayerDetectionHeight = 0.75f;
    l->SaveToSaveData(pRecord.get());
    l->mfPlayerDetectionHeight = 0.1f;
    l->LoadFromSaveData(pRecord.get());
    EXPECT_FLOAT_EQ(l->mfPlayerDetectionHeight, 0.75f);
}

TEST_F(WaterLurkerTest, OnlyAPlayerWithinTheDetectionHeightIsDetected)
{
    Enter("lurker_a.map", kOnPlatform);
    cKazEnemy_WaterLurker* l = Lurker();
    ASSERT_NE(l, nullptr);
    Steps(30);
    const float fFeet = l->GetCharacterBody()->GetFeetPosition().y;
    struct Case
    {
        float mfHeight;
        bool mbDetected;
    };
    // Above the lurker the player is raised; below it, the lurker.
    const cVector3f vLurker = l->GetCharacterBody()->GetFeetPosition();
    for (const Case& c : std::vector<Case>{
             {0.59f, true}, {-0.59f, true}, {0.61f, false}, {-0.61f, false}, {0, true}})
    {
        const float fUp = std::max(0.0f, c.mfHeight);
        PlacePlayer(cVector3f(-10, fFeet + fUp, -10));
        l->GetCharacterBody()->SetFeetPosition(
            cVector3f(vLurker.x, fFeet + fUp - c.mfHeight, vLurker.z), false);
        EXPECT_EQ(l->PlayerIsDetected(), c.mbDetected) << c.mfHeight;
    }
    l->GetCharacterBody()->SetFeetPosition(vLurker, false);
}

TEST_F(WaterLurkerTest, ItStrikesAPlayerInItsWaterPausesAndGivesUpWhenThePlayerClimbsOut)
{
    Enter("lurker_a.map", kOnPlatform);
    cKazEnemy_WaterLurker* l = Lurker();
    ASSERT_NE(l, nullptr);

    // On the dry platform, 8 m off: never hunted.
    for (int i = 0; i < 10 * 60; ++i)
    {
        Step();
        ASSERT_EQ(l->GetCurrentState(), eKazEnemyState_Idle) << "step " << i;
    }
    EXPECT_FLOAT_EQ(PlayerHealth(), 100);

    // In the water: hunted, struck, and still for the pause after the strike.
    PlacePlayer(kInWater);
    ASSERT_GT(StepUntil(60, [&] { return l->GetCurrentState() == eKazEnemyState_Hunt; }), 0);
    EXPECT_TRUE(l->mbCausesSanityDecrease);
    ASSERT_GT(StepUntil(600, [&] { return PlayerHealth() < 100; }), 0) << "never struck";
    ASSERT_GT(StepUntil(60, [&] { return l->GetCurrentState() == eKazEnemyState_HuntPause; }), 0);
    const int lPause =
        StepUntil(200, [&] { return l->GetCurrentState() != eKazEnemyState_HuntPause; });
    EXPECT_GE(lPause, 89);
    EXPECT_LE(lPause, 92);

    // Back on the platform: home at the next 0.4 s check, its sanity effect gone.
    PlacePlayer(kOnPlatform);
    const float fHealth = PlayerHealth();
    const int lHome = StepUntil(120, [&] { return l->GetCurrentState() == eKazEnemyState_GoHome; });
    ASSERT_GT(lHome, 0);
    EXPECT_LE(lHome, 60);
    EXPECT_FALSE(l->mbCausesSanityDecrease);
    ASSERT_GT(StepUntil(1200, [&] { return l->GetCurrentState() == eKazEnemyState_Idle; }), 0);
    Steps(5 * 60);
    EXPECT_EQ(l->GetCurrentState(), eKazEnemyState_Idle);
    EXPECT_FLOAT_EQ(PlayerHealth(), fHealth);
}

TEST_F(WaterLurkerTest, StatesWithoutBehaviourAreLeftForIdleAndTheScriptsHuntIsSafe)
{
    Enter("lurker_a.map", kOnPlatform);
    cKazEnemy_WaterLurker* l = Lurker();
    ASSERT_NE(l, nullptr);
    Steps(2);
    for (eKazEnemyState s : {eKazEnemyState_Patrol, eKazEnemyState_Hurt, eKazEnemyState_Alert})
    {
        NewLog();
        l->ChangeState(s);
        Steps(20);
        EXPECT_NE(NewLog().find("Tried calling undefined state " + std::to_string(s)),
                  std::string::npos)
            << s;
        EXPECT_EQ(l->GetCurrentState(), eKazEnemyState_Idle) << s;
    }

    // Shown the player out of the water it gives the hunt up at once; in the water it hunts.
    Script("ShowEnemyPlayerPosition(\"lurker\");");
    Steps(3);
    EXPECT_NE(l->GetCurrentState(), eKazEnemyState_Hunt);
    EXPECT_FALSE(l->mbCausesSanityDecrease);
    PlacePlayer(kInWater);
    Script("ShowEnemyPlayerPosition(\"lurker\");");
    Steps(2);
    EXPECT_EQ(l->GetCurrentState(), eKazEnemyState_Hunt);
}

namespace
{
    // The "LurkerSplash" systems of a file that appeared since the last look (called every
    // step: a splash lives far longer than one).
    struct Splashes
    {
        std::map<std::string, std::vector<cParticleSystem*>> mLast;

        std::vector<cParticleSystem*> New(cWorld* apWorld, const std::string& asFile)
        {
            std::vector<cParticleSystem*> vNow, vNew;
            const std::vector<cParticleSystem*>& vLast = mLast[asFile];
            for (cParticleSystem* pPS : apWorld->GetParticleSystemList())
            {
                if (pPS->GetName() != "LurkerSplash" ||
                    pPS->GetDataName().find(asFile) == std::string::npos)
                    continue;
                vNow.push_back(pPS);
                if (std::find(vLast.begin(), vLast.end(), pPS) == vLast.end())
                    vNew.push_back(pPS);
            }
            mLast[asFile] = vNow;
            return vNew;
        }
    };

    int SoundsOf(cWorld* apWorld, const std::string& asFile)
    {
        int lCount = 0;
        for (cSoundEntity* pSound : apWorld->GetSoundEntityList())
            if (pSound->GetData() && pSound->GetData()->GetName().find(asFile) != std::string::npos)
                ++lCount;
        return lCount;
    }
} // namespace

TEST_F(WaterLurkerTest, ItsStrikeAndItsSwimSplashWhereItIs)
{
    Enter("lurker_a.map", kOnPlatform);
    cKazEnemy_WaterLurker* l = Lurker();
    ASSERT_NE(l, nullptr);
    cWorld* pWorld = mpMap->GetWorld();
    Splashes splashes;
    Steps(2);
    splashes.New(pWorld, "demo_sparks");
    splashes.New(pWorld, "demo_dust");

    // The strike: sparks 0.7 m above its feet and the strike's sound, in the step it lands.
    PlacePlayer(kInWater);
    bool bStruck = false;
    for (int i = 0; i < 600 && !bStruck; ++i)
    {
        const int lSoundsBefore = SoundsOf(pWorld, "demo_impact");
        mpMap->Update(kStep);
        if (PlayerHealth() < 100)
        {
            bStruck = true;
            const std::vector<cParticleSystem*> vSparks = splashes.New(pWorld, "demo_sparks");
            ASSERT_EQ(vSparks.size(), 1u);
            const cVector3f vWant =
                l->GetCharacterBody()->GetFeetPosition() + cVector3f(0, 0.7f, 0);
            EXPECT_LT((vSparks[0]->GetWorldPosition() - vWant).Length(), 0.05f);
            EXPECT_EQ(SoundsOf(pWorld, "demo_impact"), lSoundsBefore + 1);
        }
        else
        {
            EXPECT_TRUE(splashes.New(pWorld, "demo_sparks").empty()) << "sparks before the strike";
        }
        pWorld->Update(kStep);
    }
    ASSERT_TRUE(bStruck);

    // Swimming to a sound far off in its water: a splash of dust and its sound once a second.
    PlacePlayer(kOnPlatform);
    ASSERT_GT(StepUntil(1200, [&] { return l->GetCurrentState() == eKazEnemyState_Idle; }), 0);
    splashes.New(pWorld, "demo_dust");
    mpMap->BroadcastEnemySoundMessage(cVector3f(-8, 0, 0), 1, 5, 20);
    ASSERT_GT(StepUntil(10, [&] { return l->GetCurrentState() == eKazEnemyState_Investigate; }), 0);
    std::vector<int> vAt;
    for (int i = 1; i <= 200 && l->GetCurrentState() == eKazEnemyState_Investigate; ++i)
    {
        const int lSoundsBefore = SoundsOf(pWorld, "demo_hum");
        mpMap->Update(kStep);
        const size_t lNew = splashes.New(pWorld, "demo_dust").size();
        ASSERT_LE(lNew, 1u);
        if (lNew == 1)
        {
            vAt.push_back(i);
            EXPECT_EQ(SoundsOf(pWorld, "demo_hum"), lSoundsBefore + 1) << "step " << i;
        }
        pWorld->Update(kStep);
    }
    ASSERT_GE(vAt.size(), 2u) << "there before its second splash";
    EXPECT_LE(vAt[0], 8);
    for (size_t i = 1; i < vAt.size(); ++i)
    {
        EXPECT_GE(vAt[i] - vAt[i - 1], 59);
        EXPECT_LE(vAt[i] - vAt[i - 1], 61);
    }
}

// The node choice the lurker's food search, way home and sound investigation rest on, over the
// floor's nodes every 2 m.
TEST_F(WaterLurkerTest, TheNodeChoiceSkipsTheGivenNodeAndOtherEnemiesGoalsAndKeepsItsBand)
{
    Enter("lurker_a.map", kOnPlatform);
    cKazEnemy_WaterLurker* l = Lurker();
    cKazEnemy_WaterLurker* pOther = Lurker("lurker_plain");
    ASSERT_NE(l, nullptr);
    ASSERT_NE(pOther, nullptr);
    cKazEnemyPathfinder* pPath = l->GetPathfinder();
    ASSERT_NE(pPath->GetNodeContainer(), nullptr);
    // The floor's nodes stand a little above it; the point is level with them.
    const cVector3f vAt(-4, pPath->GetNodeContainer()->GetNode(0)->GetPosition().y, 0);
    auto Closest = [&](cAINode* apSkip, bool abSkipGoals)
    { return pPath->GetNodeAtPos(vAt, 0, 3, true, false, false, apSkip, -1, 2, abSkipGoals); };

    cAINode* pOn = Closest(nullptr, true);
    ASSERT_NE(pOn, nullptr);
    EXPECT_LT((pOn->GetPosition() - vAt).Length(), 0.01f);
    cAINode* pNext = Closest(pOn, true);
    ASSERT_NE(pNext, nullptr);
    EXPECT_NEAR((pNext->GetPosition() - vAt).Length(), 2, 0.01f);

    // The node another enemy's path ends at is passed over only when asked.
    pOther->GetPathfinder()->mlstPathNodes.push_back(pOn);
    cAINode* pFree = Closest(nullptr, true);
    ASSERT_NE(pFree, nullptr);
    EXPECT_NE(pFree, pOn);
    EXPECT_NEAR((pFree->GetPosition() - vAt).Length(), 2, 0.01f);
    EXPECT_EQ(Closest(nullptr, false), pOn);
    pOther->GetPathfinder()->mlstPathNodes.clear();

    // At random: only nodes within the band, and more than one of them.
    std::vector<cAINode*> vDrawn;
    for (int i = 0; i < 40; ++i)
    {
        cAINode* pNode = pPath->GetNodeAtPos(vAt, 3, 5, false, false, false, nullptr, -1, 2, true);
        ASSERT_NE(pNode, nullptr);
        const float fDist = (pNode->GetPosition() - vAt).Length();
        EXPECT_GE(fDist, 3 - 0.01f);
        EXPECT_LE(fDist, 5 + 0.01f);
        if (std::find(vDrawn.begin(), vDrawn.end(), pNode) == vDrawn.end())
            vDrawn.push_back(pNode);
    }
    EXPECT_GT(vDrawn.size(), 1u);
    // Nothing in a band that holds no node.
    EXPECT_EQ(pPath->GetNodeAtPos(vAt, 0.5f, 1.5f, false, false, false, nullptr, -1, 2, true),
              nullptr);
}
