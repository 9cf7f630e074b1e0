// The enemies' script functions, run through the Grunt map's script: disabling, hallucinations,
// smoke, triggers, showing the player's position, and patrol routes with their errors.
#include "GruntRoom.h"

#include <gtest/gtest.h>

using namespace vyr;
using vyrtest::GruntRoom;

namespace
{
    // Fixture for the script tests: GruntRoom supplies the map, the stepping and the script
    // runner, and this class adds only the one hidden player position.
    class EnemyScriptTest : public GruntRoom
    {
    protected:
        // From here the Grunt wakes: once enabled it goes from Idle to Patrol with the player
        // standing at this point.
        const cVector3f kNearHidden = cVector3f(0, 0, 4.5f);
    };
} // namespace

// The Grunt is disabled before the player comes near, so a wake-up that slipped through would show
// as a state other than Idle, as a queued message or as movement.
TEST_F(EnemyScriptTest, ADisabledEnemyNeitherMovesNorTakesMessagesUntilEnabled)
{
    Enter("grunt_a.map", cVector3f(0, 0, 18));
    cKazEnemy_Grunt* g = Grunt();
    ASSERT_NE(g, nullptr);
    Steps(2);
    Script("SetEnemyDisabled(\"grunt\", true);");
    EXPECT_TRUE(g->IsDisabled());
    PlacePlayer(kNearHidden);
    const cVector3f vAt = g->GetCharacterBody()->GetFeetPosition();
    Steps(120);
    EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Idle);
    // Messages sent to a disabled enemy are dropped, not stored, so enabling it later cannot
    // replay two seconds of old ones.
    EXPECT_TRUE(g->mlstMessages.empty());
    EXPECT_LT((g->GetCharacterBody()->GetFeetPosition() - vAt).Length(), 0.05f);

    // Enabling needs no further push: within three steps the Grunt notices that the player is
    // already in range.
    Script("SetEnemyDisabled(\"grunt\", false);");
    Steps(3);
    EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Patrol);
}

TEST_F(EnemyScriptTest, PatternsReachEveryMatchingEnemy)
{
    Enter("grunt_a.map", kNearHidden);
    cKazEnemy_Grunt* g = Grunt();
    cKazEnemy_Grunt* p = Grunt("grunt_plain");
    ASSERT_NE(g, nullptr);
    ASSERT_NE(p, nullptr);
    Steps(3);

    // The pattern fits both \"grunt\" and \"grunt_plain\", so one call has to change both enemies.
    Script("SetEnemyIsHallucination(\"grunt*\", true);");
    EXPECT_TRUE(g->mbHallucination);
    EXPECT_TRUE(p->mbHallucination);

    // Several enemies are sent hunting, each knowing where the player stands.
    p->SetActive(true);
    Script("ShowEnemyPlayerPosition(\"grunt*\");");
    Steps(2);
    for (cKazEnemy_Grunt* e : {g, p})
    {
        EXPECT_EQ(e->GetCurrentState(), eKazEnemyState_Hunt) << e->GetName();
        EXPECT_LT(
            (e->mvLastKnownPlayerPos - gpBase->mpPlayer->GetCharacterBody()->GetFeetPosition())
                .Length(),
            0.5f)
            << e->GetName();
    }
}

TEST_F(EnemyScriptTest, DisabledTriggersSendItBackToItsPatrolAndSmokeSwitchesItOff)
{
    Enter("grunt_a.map", kNearHidden);
    cKazEnemy_Grunt* g = Grunt();
    ASSERT_NE(g, nullptr);
    Steps(3);
    // ChangeState only files a request. The step after it makes the Grunt really stand in Wait, so
    // the return to Patrol below comes from the script call.
    g->ChangeState(eKazEnemyState_Wait);
    Step();
    Script("SetEnemyDisableTriggers(\"grunt\", true);");
    EXPECT_TRUE(g->TriggersDisabled());
    Step();
    EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Patrol);
    // Heard sounds are triggers: dropped.
    mpMap->BroadcastEnemySoundMessage(g->GetCharacterBody()->GetPosition() + cVector3f(4, 0, 0), 1,
                                      10, 20);
    // The step gives a queued message its chance to act; without it the state would be unchanged
    // even if the sound had been taken.
    Step();
    EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Patrol);

    Script("FadeEnemyToSmoke(\"grunt\", false);");
    // Checked without a step, because the call switches the Grunt off at once.
    EXPECT_FALSE(g->IsActive());
}

TEST_F(EnemyScriptTest, PatrolNodesAreAddedByNameAndEachFailureIsLoggedPerEnemy)
{
    Enter("grunt_a.map", cVector3f(0, 0, 18));
    cKazEnemy_Grunt* g = Grunt();
    cKazEnemy_Grunt* p = Grunt("grunt_plain");
    ASSERT_NE(g, nullptr);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(g->mvPatrolNodes.size(), 2u);

    NewLog();
    Script("AddEnemyPatrolNode(\"grunt\", \"Nowhere\", 1, \"\");");
    EXPECT_NE(NewLog().find("Could not find node 'Nowhere' for enemy 'grunt'"), std::string::npos);
    EXPECT_EQ(g->mvPatrolNodes.size(), 2u);

    // An enemy whose path finder has no nodes: the error names it, the other gets its node.
    p->GetPathfinder()->SetNodeContainer(nullptr, nullptr);
    Script("AddEnemyPatrolNode(\"grunt*\", \"PathNode_0_-8\", 2.5, \"Look\");");
    const std::string sLog = NewLog();
    EXPECT_NE(sLog.find("There is no node container in enemy 'grunt_plain'! (probably no nodes "
                        "in map!)"),
              std::string::npos);
    // The closing quote and exclamation mark keep this search from matching the line about
    // 'grunt_plain'.
    EXPECT_EQ(sLog.find("enemy 'grunt'!"), std::string::npos);
    ASSERT_EQ(g->mvPatrolNodes.size(), 3u);
    EXPECT_FLOAT_EQ(g->mvPatrolNodes[2].mfWaitTime, 2.5f);
    EXPECT_EQ(g->mvPatrolNodes[2].msAnimation, "Look");
    EXPECT_EQ(g->mvPatrolNodes[2].mpNode->GetName(), "PathNode_0_-8");
    EXPECT_TRUE(p->mvPatrolNodes.empty());

    // Index 2 is the last of three nodes. Clearing has to set it back to 0, or it would point past
    // the end of the empty list.
    g->mlCurrentPatrolNode = 2;
    Script("ClearEnemyPatrolNodes(\"grunt\");");
    EXPECT_TRUE(g->mvPatrolNodes.empty());
    EXPECT_EQ(g->mlCurrentPatrolNode, 0);
}
