// The Grunt on its fixture map (grunt_a: a wall along z = -4 between its patrol lane and the
// player's side, patrol nodes from the map's script): its variables, waking, patrolling and
// switching itself off, waiting, hearing, flinching and striking, the states it has no
// behaviour for, and going after the player: Alert, Hunt, HuntPause and Search.
#include "GruntRoom.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hud/EffectRenderer.h"
#include "math/BoundingVolume.h"
#include "physics/PhysicsBody.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsWorld.h"
#include "props/Prop_SwingDoor.h"
#include "scene/AnimationState.h"
#include "scene/Camera.h"
#include "scene/Light.h"
#include "scene/World.h"
#include "player/PlayerHelper_Lantern.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::GruntRoom;

namespace
{
    class GruntTest : public GruntRoom
    {
    protected:
        // Out of the Grunt's activation distance (15) and sight.
        const cVector3f kFar = cVector3f(0, 0, 18);
        // Within the activation distance, behind the wall.
        const cVector3f kNearHidden = cVector3f(0, 0, 4.5f);

        // Loads the map with the player far, then brings the player near: the Grunt wakes.
        cKazEnemy_Grunt* Woken(const std::string& asBeforeWaking = "")
        {
            Enter("grunt_a.map", kFar);
            if (!asBeforeWaking.empty())
                Script(asBeforeWaking);
            Steps(2);
            PlacePlayer(kNearHidden);
            Steps(3);
            return Grunt();
        }

        // Requests the state and steps once so it is entered.
        void Force(iKazEnemy* apEnemy, eKazEnemyState aState)
        {
            apEnemy->ChangeState(aState);
            Step();
        }

        static int Count(const std::string& asText, const std::string& asPart)
        {
            int lCount = 0;
            for (size_t p = asText.find(asPart); p != std::string::npos;
                 p = asText.find(asPart, p + 1))
                ++lCount;
            return lCount;
        }
    };

    std::string StateName(int alState)
    {
        return cString::To8Char(KazEnemyStateName(alState));
    }
} // namespace

//------------------------------------------------------------------
// Loading

TEST_F(GruntTest, TheLoaderReadsItsVariablesAndGivesTheirDefaults)
{
    Enter("grunt_a.map", kFar);
    cKazEnemy_Grunt* g = Grunt();
    cKazEnemy_Grunt* p = Grunt("grunt_plain");
    ASSERT_NE(g, nullptr);
    ASSERT_NE(p, nullptr);

    struct Case
    {
        const char* msName;
        float mfFull, mfWantFull, mfPlain, mfWantPlain;
    };
    const std::vector<Case> vCases = {
        {"GroggyDamageCount", g->mfGroggyDamageCount, 15, p->mfGroggyDamageCount, 0},
        {"AlertToHuntDistance", g->mfAlertToHuntDistance, 8, p->mfAlertToHuntDistance, 0},
        {"AlertToInstantHuntDistance", g->mfAlertToInstantHuntDistance, 2.5f,
         p->mfAlertToInstantHuntDistance, 0},
        {"HuntPauseMinTime", g->mfHuntPauseMinTime, 1, p->mfHuntPauseMinTime, 0},
        {"HuntPauseMaxTime", g->mfHuntPauseMaxTime, 1.5f, p->mfHuntPauseMaxTime, 0},
        {"IncreaseAlertSpeedDistance", g->mfIncreaseAlertSpeedDistance, 6,
         p->mfIncreaseAlertSpeedDistance, 0},
        {"IncreasedAlertSpeedMul", g->mfIncreasedAlertSpeedMul, 1.5f, p->mfIncreasedAlertSpeedMul,
         0},
        {"AlertRunTowardsToHuntLimit", g->mfAlertRunTowardsToHuntLimit, 0.7f,
         p->mfAlertRunTowardsToHuntLimit, 0},
        {"AlertRunTowardsCheckDistance", g->mfAlertRunTowardsCheckDistance, 10,
         p->mfAlertRunTowardsCheckDistance, 0},
        {"IdleExtraTimeMin", g->mfIdleExtraTimeMin, 2.5f, p->mfIdleExtraTimeMin, 2},
        {"IdleExtraTimeMax", g->mfIdleExtraTimeMax, 4, p->mfIdleExtraTimeMax, 6},
    };
    for (const Case& c : vCases)
    {
        EXPECT_FLOAT_EQ(c.mfFull, c.mfWantFull) << c.msName;
        EXPECT_FLOAT_EQ(c.mfPlain, c.mfWantPlain) << c.msName << " default";
    }
    EXPECT_EQ(g->mlIdleExtraNum, 2);
    EXPECT_EQ(p->mlIdleExtraNum, 3);
    EXPECT_EQ(g->msNoticeSound, "demo_impact.snt");
    EXPECT_EQ(g->msEnabledSound, "demo_hum.snt");
    EXPECT_TRUE(p->msNoticeSound.empty());
    EXPECT_TRUE(g->mbAlignEntityWithGroundRay);
    EXPECT_FLOAT_EQ(g->mfPatrolWaitTime, 0);
    std::unique_ptr<iKazEntity_SaveData> pRecord(g->CreateSaveData());
    EXPECT_NE(dynamic_cast<cKazEnemy_Grunt_SaveData*>(pRecord.get()), nullptr);

    // The map's script gave it two patrol nodes with their wait.
    ASSERT_EQ(g->mvPatrolNodes.size(), 2u);
    EXPECT_FLOAT_EQ(g->mvPatrolNodes[0].mfWaitTime, 0.5f);
    EXPECT_TRUE(p->mvPatrolNodes.empty());
}

//------------------------------------------------------------------
// Waking and patrolling

TEST_F(GruntTest, WokenAtItsActivationDistanceItWalksItsPatrolAndSwitchesOffUnseen)
{
    Enter("grunt_a.map", kFar);
    cKazEnemy_Grunt* g = Grunt();
    ASSERT_NE(g, nullptr);
    Steps(60);
    EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Idle);

    // 14.5 m from its feet: inside the activation distance.
    PlacePlayer(kNearHidden);
    Steps(2);
    EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Patrol);
    NewLog();

    const cVector3f vNode1(-6, 0, -10), vNode2(6, 0, -10);
    auto Near = [&](const cVector3f& avNode)
    { return g->Dist2D(avNode) < 1.2f && g->GetCurrentState() == eKazEnemyState_Wait; };
    ASSERT_GT(StepUntil(1200, [&] { return Near(vNode1); }), 0) << "never waited at node 1";
    EXPECT_EQ(g->mlCurrentPatrolNode, 1);
    // The node's 0.5 s, then on to the last node.
    const int lWait = StepUntil(120, [&] { return g->GetCurrentState() == eKazEnemyState_Patrol; });
    EXPECT_GE(lWait, 29);
    EXPECT_LE(lWait, 32);

    // At the last node the player is 15.7 m away and behind the wall: it switches off.
    ASSERT_GT(StepUntil(1500, [&] { return !g->IsActive(); }), 0);
    EXPECT_LT(g->Dist2D(vNode2), 1.5f);
    EXPECT_NE(NewLog().find("grunt: grunt OnAutoDisabled"), std::string::npos);
    // Inactive, it is not updated: it stays where it is.
    const cVector3f vAt = g->GetCharacterBody()->GetFeetPosition();
    Steps(120);
    EXPECT_LT((g->GetCharacterBody()->GetFeetPosition() - vAt).Length(), 0.01f);
}

TEST_F(GruntTest, AtItsLastNodeANearOrWatchingPlayerKeepsItOn)
{
    cKazEnemy_Grunt* g = Woken(
        "ClearEnemyPatrolNodes(\"grunt\"); AddEnemyPatrolNode(\"grunt\", \"PathNode_6_-10\", 0, "
        "\"\");");
    ASSERT_NE(g, nullptr);
    struct Case
    {
        const char* msName;
        cVector3f mvPlayer;
        bool mbSeen;
        bool mbSwitchesOff;
    };
    const std::vector<Case> vCases = {
        {"12.5 m, unseen", cVector3f(0, 0, 1), false, true},
        {"9.4 m, behind the wall", cVector3f(2, 0, -1.5f), false, false},
        {"12.5 m, seen by the player", cVector3f(0, 0, 1), true, false},
    };
    for (const Case& c : vCases)
    {
        g->SetActive(true);
        PlacePlayer(c.mvPlayer);
        g->GetCharacterBody()->SetFeetPosition(cVector3f(3, 0, -10), false);
        g->mlCurrentPatrolNode = 0;
        g->mbSeenByPlayer = c.mbSeen;
        Force(g, eKazEnemyState_Patrol);
        StepUntil(600,
                  [&] { return !g->IsActive() || g->GetCurrentState() == eKazEnemyState_Wait; });
        EXPECT_EQ(!g->IsActive(), c.mbSwitchesOff) << c.msName;
        EXPECT_LT(g->Dist2D(cVector3f(6, 0, -10)), 1.5f) << c.msName;
    }
}

TEST_F(GruntTest, WithoutPatrolNodesItWaitsAgainAtEveryTimeOut)
{
    cKazEnemy_Grunt* g = Woken("ClearEnemyPatrolNodes(\"grunt\");");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->GetCurrentState(), eKazEnemyState_Wait);
    // The first wait is chosen at random (1..3 s); every later one 3..5 s.
    // A time-out sent while the queue is walked is counted down in the same step: a new one
    // shows as a count that went up.
    std::vector<float> vWaits;
    float fLastCount = -1;
    auto Look = [&]
    {
        float fCount = -1;
        for (const cKazStateMessage& m : g->mlstMessages)
            if (m.mlType == eKazEnemyMessage_TimeOut)
            {
                fCount = m.mfCount;
                if (fLastCount < 0 || m.mfCount > fLastCount)
                    vWaits.push_back(m.mfTime);
            }
        fLastCount = fCount;
    };
    Look();
    for (int i = 0; i < 25 * 60; ++i)
    {
        Step();
        ASSERT_EQ(g->GetCurrentState(), eKazEnemyState_Wait) << "step " << i;
        Look();
    }
    ASSERT_GE(vWaits.size(), 5u);
    EXPECT_GE(vWaits[0], 1);
    EXPECT_LE(vWaits[0], 3);
    for (size_t i = 1; i < vWaits.size(); ++i)
    {
        EXPECT_GE(vWaits[i], 3) << i;
        EXPECT_LE(vWaits[i], 5) << i;
    }
}

TEST_F(GruntTest, WaitingWithOneIdleExtraItAlwaysPlaysTheFirst)
{
    Enter("grunt_a.map", kFar);
    cKazEnemy_Grunt* g = Grunt();
    ASSERT_NE(g, nullptr);
    Script("ClearEnemyPatrolNodes(\"grunt\");");
    g->mlIdleExtraNum = 1;
    g->mfIdleExtraTimeMin = g->mfIdleExtraTimeMax = 0.2f;
    PlacePlayer(kNearHidden);
    int lStarts = 0;
    cAnimationState* pLast = nullptr;
    for (int i = 0; i < 20 * 60; ++i)
    {
        Step();
        cAnimationState* pAnim = g->mpCurrentAnimation;
        if (pAnim && pAnim != pLast && pAnim->GetName().compare(0, 9, "IdleExtra") == 0)
        {
            EXPECT_EQ(pAnim->GetName(), "IdleExtra1");
            ++lStarts;
        }
        pLast = pAnim;
    }
    // One after 0.2 s, then one 2..6 s after each ends.
    EXPECT_GE(lStarts, 3);
}

TEST_F(GruntTest, EnteringIdleWithThePlayerNearWakesItAgain)
{
    cKazEnemy_Grunt* g = Woken();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->GetCurrentState(), eKazEnemyState_Patrol);
    Force(g, eKazEnemyState_Idle);
    EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Idle);
    EXPECT_GT(StepUntil(10, [&] { return g->GetCurrentState() == eKazEnemyState_Patrol; }), 0);
}

//------------------------------------------------------------------
// Hearing

TEST_F(GruntTest, TheMapsBroadcastReachesItAndOnlyALoudEnoughSoundIsInvestigated)
{
    cKazEnemy_Grunt* g = Woken();
    ASSERT_NE(g, nullptr);
    struct Case
    {
        const char* msName;
        float mfDist, mfVolume, mfMin, mfMax;
        bool mbMessage;
        float mfHeard;
        bool mbInvestigates;
    };
    // Hearing volume 0.3; body radius about 1.
    const std::vector<Case> vCases = {
        {"at its own body", 1.5f, 1, 2, 10, false, 0, false},
        {"beyond reach", 11.5f, 1, 2, 10, false, 0, false},
        {"exactly the hearing volume", 5, 0.3f, 6, 10, true, 0.3f, false},
        {"full loudness up to the minimum", 5, 0.31f, 6, 10, true, 0.31f, true},
        {"halfway down", 8, 1, 6, 10, true, 0.5f, true},
    };
    for (const Case& c : vCases)
    {
        Force(g, eKazEnemyState_Patrol);
        g->mlstMessages.clear();
        const cVector3f vCentre =
            g->GetCharacterBody()->GetCurrentBody()->GetBoundingVolume()->GetWorldCenter();
        mpMap->BroadcastEnemySoundMessage(vCentre + cVector3f(c.mfDist, 0, 0), c.mfVolume, c.mfMin,
                                          c.mfMax);
        int lHeard = 0;
        for (const cKazStateMessage& m : g->mlstMessages)
            if (m.mlType == eKazEnemyMessage_SoundHeard)
            {
                ++lHeard;
                EXPECT_NEAR(m.mfCustomValue, c.mfHeard, 1e-4f) << c.msName;
            }
        EXPECT_EQ(lHeard, c.mbMessage ? 1 : 0) << c.msName;
        Step();
        EXPECT_EQ(g->GetCurrentState() == eKazEnemyState_Investigate, c.mbInvestigates) << c.msName;
    }

    // The last sound: it notices (the FOV widened), walks to the node nearest the sound and
    // goes back to its patrol.
    ASSERT_EQ(g->GetCurrentState(), eKazEnemyState_Investigate);
    EXPECT_FLOAT_EQ(g->mfFOVMul, 4);
    ASSERT_NE(g->mpCurrentAnimation, nullptr);
    EXPECT_EQ(g->mpCurrentAnimation->GetName().compare(0, 6, "Notice"), 0);
    const cVector3f vSound = g->mvTempPos;
    ASSERT_GT(StepUntil(1500, [&] { return g->GetCurrentState() == eKazEnemyState_Patrol; }), 0);
    EXPECT_LT(g->Dist2D(vSound), 2.5f);
    EXPECT_FLOAT_EQ(g->mfFOVMul, 1);
}

//------------------------------------------------------------------
// Damage, flinching and striking

TEST_F(GruntTest, DamageCountsByStateAndAHitPastTheGroggyCountFlinches)
{
    cKazEnemy_Grunt* g = Woken();
    ASSERT_NE(g, nullptr);
    struct MulCase
    {
        eKazEnemyState mState;
        float mfMul;
    };
    g->mfGroggyDamageCount = 1000;
    for (const MulCase& c : std::vector<MulCase>{{eKazEnemyState_Patrol, 1},
                                                 {eKazEnemyState_Wait, 1},
                                                 {eKazEnemyState_Hurt, 0.5f},
                                                 {eKazEnemyState_GoHome, 0.2f},
                                                 {eKazEnemyState_Search, 0.2f}})
    {
        Force(g, c.mState);
        g->mfHealth = 100;
        g->GiveDamage(10, 10);
        EXPECT_FLOAT_EQ(g->mfHealth, 100 - 10 * c.mfMul)
            << StateName(c.mState) << " in " << StateName(g->GetCurrentState());
    }

    struct GroggyCase
    {
        float mfCount, mfDamage;
        bool mbFlinches;
    };
    for (const GroggyCase& c : std::vector<GroggyCase>{
             {0, 0.01f, true}, {15, 15, false}, {15, 15.5f, true}, {0, 0, false}})
    {
        Force(g, eKazEnemyState_Patrol);
        g->mfGroggyDamageCount = c.mfCount;
        g->mfDamageCount = 0;
        g->mfHealth = 100;
        g->GiveDamage(c.mfDamage, 10);
        Steps(2);
        EXPECT_EQ(g->GetCurrentState() == eKazEnemyState_Hurt, c.mbFlinches)
            << c.mfCount << " / " << c.mfDamage;
    }
}

TEST_F(GruntTest, AFlinchStrikesOnlyAPlayerWithinReachAndThatStrikeReturnsToTheHunt)
{
    cKazEnemy_Grunt* g = Woken();
    ASSERT_NE(g, nullptr);
    const cVector3f vAt(0, 0, -8);
    struct Case
    {
        const char* msName;
        float mfPlayerDist;
        bool mbMayStrike;
    };
    // 1.3 x the attack distance of 1.4 is 1.82.
    for (const Case& c :
         std::vector<Case>{{"within reach", 1.0f, true}, {"beyond reach", 2.5f, false}})
    {
        int lStrikes = 0;
        for (int lTry = 0; lTry < 12; ++lTry)
        {
            gpBase->mpPlayer->SetHealth(100);
            PlacePlayer(vAt + cVector3f(0, 0, c.mfPlayerDist));
            Force(g, eKazEnemyState_Wait);
            PlaceFacingPlayer(g, vAt);
            Force(g, eKazEnemyState_Hurt);
            int lHurtSteps = 1;
            for (int i = 0; i < 60 && g->GetCurrentState() == eKazEnemyState_Hurt; ++i)
            {
                Step();
                ++lHurtSteps;
            }
            if (g->GetCurrentState() != eKazEnemyState_AttackMeleeShort)
                continue;
            ++lStrikes;
            // The chance is taken once, 0.2 s in.
            EXPECT_LE(lHurtSteps, 14) << c.msName;
            StepUntil(120, [&] { return g->GetCurrentState() != eKazEnemyState_AttackMeleeShort; });
            EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Hunt) << c.msName;
        }
        if (c.mbMayStrike)
            EXPECT_GT(lStrikes, 0) << c.msName;
        else
            EXPECT_EQ(lStrikes, 0) << c.msName;
    }
}

TEST_F(GruntTest, AStrikeGoesBackToTheStateItInterrupted)
{
    cKazEnemy_Grunt* g = Woken();
    ASSERT_NE(g, nullptr);
    for (eKazEnemyState s : {eKazEnemyState_Wait, eKazEnemyState_Patrol})
    {
        Force(g, s);
        Force(g, eKazEnemyState_AttackMeleeShort);
        ASSERT_EQ(g->GetCurrentState(), eKazEnemyState_AttackMeleeShort);
        StepUntil(120, [&] { return g->GetCurrentState() != eKazEnemyState_AttackMeleeShort; });
        EXPECT_EQ(g->GetCurrentState(), s) << StateName(s);
    }
}

//------------------------------------------------------------------
// States without behaviour

TEST_F(GruntTest, AStateWithoutBehaviourIsReportedOnceAndLeftForIdle)
{
    cKazEnemy_Grunt* g = Woken();
    ASSERT_NE(g, nullptr);
    for (eKazEnemyState s : {eKazEnemyState_Eat, eKazEnemyState_AttackRange})
    {
        Force(g, eKazEnemyState_Wait);
        NewLog();
        g->ChangeState(s);
        Steps(30);
        const std::string sLog = NewLog();
        EXPECT_EQ(Count(sLog, "Tried calling undefined state " + std::to_string(s)), 1)
            << StateName(s);
        EXPECT_NE(g->GetCurrentState(), s);
        EXPECT_NE(g->GetCurrentState(), eKazEnemyState_LastEnum);
    }
    // A wander is a search from the last known position.
    Force(g, eKazEnemyState_HuntWander);
    Step();
    EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Search);
}

//------------------------------------------------------------------
// Going after the player

TEST_F(GruntTest, ASeenPlayerIsNoticedAndHuntedByDistance)
{
    // Without patrol nodes it waits where it is put, facing the player.
    cKazEnemy_Grunt* g = Woken("ClearEnemyPatrolNodes(\"grunt\");");
    ASSERT_NE(g, nullptr);
    const cVector3f vAt(0, 0, -12);
    struct Case
    {
        const char* msName;
        float mfDist;
        bool mbInstant;
    };
    // Instant hunt within 2.5 m, a hunt after the notice within 8 m.
    for (const Case& c :
         std::vector<Case>{{"2 m: no notice", 2, true}, {"5 m: notice, then hunt", 5, false}})
    {
        Force(g, eKazEnemyState_Patrol);
        Steps(20);
        PlacePlayer(vAt + cVector3f(c.mfDist, 0, 0));
        PlaceFacingPlayer(g, vAt);
        ASSERT_GT(StepUntil(120, [&] { return g->GetCurrentState() == eKazEnemyState_Alert; }), 0)
            << c.msName;
        const int lToHunt =
            StepUntil(120, [&] { return g->GetCurrentState() == eKazEnemyState_Hunt; });
        ASSERT_GT(lToHunt, 0) << c.msName;
        if (c.mbInstant)
            EXPECT_LE(lToHunt, 1) << c.msName;
        else
            EXPECT_GE(lToHunt, 25) << c.msName << ": the notice lasts 0.5 s";
        Force(g, eKazEnemyState_Wait);
        PlacePlayer(kNearHidden);
        Steps(30);
    }

    // At 10 m it walks toward the player in Alert, hunting once nearer than 8 m.
    Force(g, eKazEnemyState_Wait);
    Steps(20);
    PlacePlayer(vAt + cVector3f(10, 0, 0));
    PlaceFacingPlayer(g, vAt);
    ASSERT_GT(StepUntil(120, [&] { return g->GetCurrentState() == eKazEnemyState_Alert; }), 0);
    ASSERT_GT(StepUntil(120, [&] { return g->mlTempVal == 1; }), 0) << "never walked";
    EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Alert);
    EXPECT_FLOAT_EQ(g->mfForwardSpeed, g->mfMoveForwardSpeed[eKazEnemyMoveSpeed_Walk]);
    ASSERT_GT(StepUntil(600, [&] { return g->GetCurrentState() == eKazEnemyState_Hunt; }), 0);
    EXPECT_LT(g->DistToPlayer(), 8.1f);
}

TEST_F(GruntTest, HuntingItStrikesThenLosesThePlayerPausesSearchesAndPatrolsAgain)
{
    cKazEnemy_Grunt* g = Woken();
    ASSERT_NE(g, nullptr);
    const cVector3f vAt(0, 0, -12);
    PlacePlayer(vAt + cVector3f(4, 0, 0));
    PlaceFacingPlayer(g, vAt);

    std::vector<int> vStates;
    int lStep = 0;
    std::vector<int> vEnteredAt;
    auto Track = [&]
    {
        ++lStep;
        if (vStates.empty() || vStates.back() != g->GetCurrentState())
        {
            vStates.push_back(g->GetCurrentState());
            vEnteredAt.push_back(lStep);
        }
    };
    auto Until = [&](eKazEnemyState aState, int alMax)
    {
        for (int i = 0; i < alMax; ++i)
        {
            Step();
            Track();
            if (g->GetCurrentState() == aState)
                return true;
        }
        return false;
    };

    ASSERT_TRUE(Until(eKazEnemyState_AttackMeleeShort, 600));
    ASSERT_TRUE(Until(eKazEnemyState_Hunt, 120));
    EXPECT_LT(PlayerHealth(), 100);
    EXPECT_TRUE(gpBase->mpPlayer->m_setTerrorEnemies.count(g) == 1);

    // The player keeps still in the dark room, where it is seen only within 2 m (and the
    // Grunt switches off beyond 20.75 m): a step away, then, once its memory of the player's
    // moves has run out, elsewhere.
    g->mfDarknessSightRange = 2;
    const cVector3f vLost(-6, 0, -12);
    PlacePlayer(vLost);
    for (int i = 0; i < 100; ++i)
    {
        Step();
        Track();
    }
    PlacePlayer(cVector3f(10, 0, -14));
    auto Seen = [&]
    {
        std::string sSeen;
        for (int s : vStates)
            sSeen += StateName(s) + " ";
        return sSeen;
    };
    ASSERT_TRUE(Until(eKazEnemyState_HuntPause, 1500))
        << Seen() << " at " << g->GetCharacterBody()->GetFeetPosition().x << " "
        << g->GetCharacterBody()->GetFeetPosition().z;
    EXPECT_LT(g->Dist2D(vLost), 2.5f);
    ASSERT_TRUE(Until(eKazEnemyState_Search, 120));
    const float fPause =
        static_cast<float>(vEnteredAt.back() - vEnteredAt[vEnteredAt.size() - 2]) * kStep;
    EXPECT_GE(fPause, 1 - 2 * kStep);
    EXPECT_LE(fPause, 1.5f + 2 * kStep);
    EXPECT_TRUE(gpBase->mpPlayer->m_setTerrorEnemies.count(g) == 0);
    const int lSearchFrom = lStep;
    ASSERT_TRUE(Until(eKazEnemyState_Patrol, 1200));
    // PlayerSearchTime 6, counted while searching, looking about and investigating.
    const float fSearch = static_cast<float>(lStep - lSearchFrom) * kStep;
    EXPECT_GE(fSearch, 6 - 0.1f);
    EXPECT_LE(fSearch, 7);

    // The order: noticed, hunted, struck, hunted, paused, searched (looking about between), back.
    std::vector<int> vWant = {
        eKazEnemyState_Alert, eKazEnemyState_Hunt,      eKazEnemyState_AttackMeleeShort,
        eKazEnemyState_Hunt,  eKazEnemyState_HuntPause, eKazEnemyState_Search,
        eKazEnemyState_Wait,  eKazEnemyState_Patrol};
    size_t lAt = 0;
    for (int s : vStates)
        if (lAt < vWant.size() && s == vWant[lAt])
            ++lAt;
    std::string sSeen;
    for (int s : vStates)
        sSeen += StateName(s) + " ";
    EXPECT_EQ(lAt, vWant.size()) << sSeen;
}

TEST_F(GruntTest, ADeadGruntStaysDead)
{
    cKazEnemy_Grunt* g = Woken();
    ASSERT_NE(g, nullptr);
    NewLog();
    g->GiveDamage(200, 10);
    Steps(2);
    ASSERT_EQ(g->GetCurrentState(), eKazEnemyState_Dead);
    EXPECT_FALSE(g->GetCharacterBody()->IsActive());
    EXPECT_NE(NewLog().find("grunt: grunt OnDeath"), std::string::npos);
    // The player's death, a reset and the script's hunt reach it and change nothing.
    mpMap->BroadcastEnemyMessage(eKazEnemyMessage_PlayerDead, false, cVector3f(0, 0, 0), 0, 0,
                                 false, cVector3f(0, 0, 0), 0, 0);
    mpMap->BroadcastEnemyMessage(eKazEnemyMessage_Reset, false, cVector3f(0, 0, 0), 0, 0, false,
                                 cVector3f(0, 0, 0), 0, 0);
    Script("ShowEnemyPlayerPosition(\"grunt\");");
    Steps(30);
    EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Dead);
}

//------------------------------------------------------------------
// Darkness glow

TEST_F(GruntTest, TheDarknessGlowFadesWithTheCamerasDistanceAndThePlayersSanity)
{
    Enter("grunt_a.map", kFar);
    cKazEnemy_Grunt* g = Grunt();
    ASSERT_NE(g, nullptr);
    cCamera* pCamera = gpBase->mpPlayer->GetCamera();
    ASSERT_NE(pCamera, nullptr);
    g->mfDarknessGlowMaxDistance = 8;
    const cVector3f vBody = g->GetCharacterBody()->GetPosition();
    struct Case
    {
        float mfDist, mfSanity;
        bool mbDrawn;
        float mfAlpha;
    };
    // Full at half the distance, half at three quarters, none at the distance; the square
    // root of sanity / 100 on top.
    for (const Case& c : std::vector<Case>{
             {4, 100, true, 1}, {6, 100, true, 0.5f}, {8, 100, false, 0}, {4, 25, true, 0.5f}})
    {
        gpBase->mpEffectRenderer->ClearRenderLists();
        gpBase->mpPlayer->SetSanity(c.mfSanity);
        pCamera->SetPosition(vBody + cVector3f(0, 0, c.mfDist));
        pCamera->SetForward(cVector3f(0, 0, -1));
        g->mfDarknessGlowAlpha = g->mfDarknessGlowAlphaGoal = 1;
        g->UpdateDarknessGlow(0);
        const std::vector<cGlowObject>& vGlows = gpBase->mpEffectRenderer->GetEnemyGlowObjects();
        ASSERT_EQ(!vGlows.empty(), c.mbDrawn) << c.mfDist << " m, sanity " << c.mfSanity;
        for (const cGlowObject& glow : vGlows)
            EXPECT_NEAR(glow.mfAlpha, c.mfAlpha, 1e-4f) << c.mfDist << " m, sanity " << c.mfSanity;
    }
}

// What lights the Grunt up for its glow is what lights any place in the map: the player's own
// lantern never counts, and a shadow-casting spot light behind the wall gives it no light.
TEST_F(GruntTest, ItsDarknessGlowIgnoresThePlayersLanternAndShadowedLightBehindTheWall)
{
    Enter("grunt_a.map", kFar);
    cKazEnemy_Grunt* g = Grunt();
    ASSERT_NE(g, nullptr);
    cKazPlayerLantern* pLantern = gpBase->mpPlayer->GetLantern();
    if (pLantern->GetLight() == nullptr)
        pLantern->CreateWorldEntities(mpMap);
    ASSERT_NE(pLantern->GetLight(), nullptr);
    const cVector3f vBody = g->GetCharacterBody()->GetPosition();

    // The goal of the glow after one sample with the light at the point; the light is then
    // put out again.
    auto GoalWith = [&](iLight* apLight, const cVector3f& avPos)
    {
        apLight->SetDiffuseColor(cColor(1, 1, 1, 1));
        apLight->SetRadius(20);
        apLight->SetPosition(avPos);
        g->mfDarknessGlowCount = 0;
        g->UpdateDarknessGlow(0);
        apLight->SetDiffuseColor(cColor(0, 0, 0, 0));
        return g->mfDarknessGlowAlphaGoal;
    };

    // Beside the Grunt: the lantern leaves it dark, a lamp of the same light lights it.
    const cVector3f vBeside = vBody + cVector3f(0, 0, 1);
    EXPECT_NEAR(GoalWith(pLantern->GetLight(), vBeside), 1, 1e-4f);
    iLight* pLamp = mpMap->GetWorld()->CreateLightPoint("test_lamp", "", false);
    ASSERT_NE(pLamp, nullptr);
    EXPECT_NEAR(GoalWith(pLamp, vBeside), 0, 1e-4f);

    // The same spot light on the player's side of the wall: lit only when it casts no shadow.
    iLight* pSpot = mpMap->GetWorld()->CreateLightSpot("test_spot", "", false);
    ASSERT_NE(pSpot, nullptr);
    const cVector3f vPastTheWall(vBody.x, vBody.y, -1);
    pSpot->SetCastShadows(false);
    EXPECT_LT(GoalWith(pSpot, vPastTheWall), 0.9f);
    pSpot->SetCastShadows(true);
    EXPECT_NEAR(GoalWith(pSpot, vPastTheWall), 1, 1e-4f);
}

// The mesh follows the ground a character stands on just ahead of the feet: a thin body there
// that characters collide with lifts it, the same body that characters pass through does not.
TEST_F(GruntTest, ItsMeshFollowsTheGroundCharactersStandOnNotABodyTheyPassThrough)
{
    Enter("grunt_a.map", kFar);
    cKazEnemy_Grunt* g = Grunt();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->mbAlignEntityWithGroundRay);
    iCharacterBody* pBody = g->GetCharacterBody();
    const cVector3f vForward =
        cMath::MatrixMul(cMath::MatrixRotateY(pBody->GetYaw()), cVector3f(0, 0, -1));
    const cVector3f vAhead = pBody->GetFeetPosition() + vForward * (0.5f * pBody->GetSize().x);

    // How far one ground sample lifts the mesh above its rest offset.
    auto Lift = [&]()
    {
        g->mlstGroundAlignOffsets.clear();
        g->mfGroundAlignCount = 0;
        g->UpdateAlignEntityWithGroundRay(kStep);
        return pBody->GetEntityOffset().GetTranslation().y -
               g->m_mtxCharBodyOffset.GetTranslation().y;
    };
    const float fOnFloor = Lift();
    ASSERT_LT(fOnFloor, 0.015f);

    // 6 cm thick, its top 3 cm above the feet.
    iPhysicsWorld* pPhysics = mpMap->GetPhysicsWorld();
    iPhysicsBody* pPebble = pPhysics->CreateBody(
        "test_pebble", pPhysics->CreateBoxShape(cVector3f(0.3f, 0.06f, 0.3f), nullptr));
    ASSERT_NE(pPebble, nullptr);
    pPebble->SetMatrix(cMath::MatrixTranslate(vAhead));
    pPebble->SetCollideCharacter(false);
    EXPECT_NEAR(Lift(), fOnFloor, 1e-3f);
    pPebble->SetCollideCharacter(true);
    EXPECT_NEAR(Lift(), 0.03f, 0.01f);
}

//------------------------------------------------------------------
// Saving

TEST_F(GruntTest, SavedWhileHuntingItComesBackAGruntStillHunting)
{
    cKazEnemy_Grunt* g = Woken("ClearEnemyPatrolNodes(\"grunt\");");
    ASSERT_NE(g, nullptr);
    const cVector3f vAt(0, 0, -12);
    PlacePlayer(vAt + cVector3f(5, 0, 0));
    PlaceFacingPlayer(g, vAt);
    ASSERT_GT(StepUntil(300, [&] { return g->GetCurrentState() == eKazEnemyState_Hunt; }), 0);
    const cVector3f vLastKnown = g->mvLastKnownPlayerPos;

    std::unique_ptr<iKazEntity_SaveData> pSaved(g->CreateSaveData());
    g->SaveToSaveData(pSaved.get());
    const std::string sFile = mGame.File("grunt.sav");
    ASSERT_TRUE(cSerializeClass::SaveToFile(pSaved.get(), cString::To16Char(sFile), "Save"));
    // The file names the Grunt's record, which the serialiser knows with its parent.
    cKazEnemy_Grunt_SaveData loaded;
    ASSERT_TRUE(cSerializeClass::LoadFromFile(&loaded, cString::To16Char(sFile)));

    mpMap->DestroyEntity(g);
    mpMap->UpdateToBeDesotroyedEntities(false);
    ASSERT_EQ(Grunt(), nullptr);
    auto* pNew = dynamic_cast<cKazEnemy_Grunt*>(loaded.CreateEntity(mpMap));
    ASSERT_NE(pNew, nullptr);
    pNew->LoadFromSaveData(&loaded);
    pNew->AfterWorldLoad();
    pNew->SetupSaveData(&loaded);
    // Its own variables come back from the entity file.
    EXPECT_FLOAT_EQ(pNew->mfAlertToHuntDistance, 8);
    EXPECT_EQ(pNew->GetCurrentState(), eKazEnemyState_Hunt);
    EXPECT_LT((pNew->mvLastKnownPlayerPos - vLastKnown).Length(), 1e-4f);
    // It goes on with the hunt: the player within reach is struck.
    const float fHealth = PlayerHealth();
    EXPECT_GT(StepUntil(600, [&] { return PlayerHealth() < fHealth; }), 0);
}

//------------------------------------------------------------------
// Doors

TEST_F(GruntTest, BlockedByADoorInItsHuntItBreaksTheDoorAndGoesOn)
{
    cKazEnemy_Grunt* g = Woken("ClearEnemyPatrolNodes(\"grunt\");");
    ASSERT_NE(g, nullptr);
    // A breakable swing door across its way to the player, hinged at its left post.
    cMatrixf mtxDoor = cMatrixf::Identity;
    mtxDoor.SetTranslation(cVector3f(-0.6f, 0, -10));
    mpMap->CreateEntity("door", "door_breakable.ent", mtxDoor, cVector3f(1, 1, 1));
    auto* pDoor =
        dynamic_cast<cKazProp_SwingDoor*>(mpMap->GetEntityByName("door", eKazEntityType_Prop, -1));
    ASSERT_NE(pDoor, nullptr);
    PlacePlayer(cVector3f(0, 0, -7));
    PlaceFacingPlayer(g, cVector3f(0, 0, -12.5f));
    Script("ShowEnemyPlayerPosition(\"grunt\");");

    bool bBroke = false;
    ASSERT_GT(StepUntil(30 * 60,
                        [&]
                        {
                            bBroke |= g->GetCurrentState() == eKazEnemyState_BreakDoor;
                            return pDoor->GetBroken();
                        }),
              0)
        << "in " << StateName(g->GetCurrentState());
    EXPECT_TRUE(bBroke);
    EXPECT_TRUE(mpMap->DoorIsBroken(pDoor->GetID()));
    // Through the broken door to the player.
    const float fHealth = PlayerHealth();
    EXPECT_GT(StepUntil(20 * 60, [&] { return PlayerHealth() < fHealth; }), 0);
}
