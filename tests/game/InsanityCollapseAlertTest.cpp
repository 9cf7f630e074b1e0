// A player who faints from lost sanity is found: the Grunt of the fixture map, idle with the
// player far off and out of sight, goes searching where the player lies once the collapse
// starts; a Grunt that is switched off is left alone.
#include "GruntRoom.h"

#include <gtest/gtest.h>

#include "player/PlayerHelpers.h"

using namespace vyr;
using vyrtest::GruntRoom;

namespace
{
    class InsanityCollapseAlertTest : public GruntRoom
    {
    };
} // namespace

TEST_F(InsanityCollapseAlertTest, FaintingAlertsTheActiveGruntsOfTheMap)
{
    // Out of the Grunt's activation distance (15) and sight.
    Enter("grunt_a.map", cVector3f(0, 0, 18));
    cKazEnemy_Grunt* g = Grunt();
    ASSERT_NE(g, nullptr);
    Steps(30);
    ASSERT_EQ(g->GetCurrentState(), eKazEnemyState_Idle);
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cKazPlayerInsanityCollapse* pCollapse = pPlayer->GetInsanityCollapse();

    // Switched off, it hears nothing of it.
    g->SetActive(false);
    const cVector3f vKnownBefore = g->mvLastKnownPlayerPos;
    pPlayer->LowerSanity(150, true);
    ASSERT_TRUE(pCollapse->IsActive());
    Steps(2);
    EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Idle);
    EXPECT_EQ(g->mvLastKnownPlayerPos, vKnownBefore);

    // Awake again and on, it goes searching where the player fell at the next collapse.
    pCollapse->Stop();
    pPlayer->SetSanity(50);
    g->SetActive(true);
    Steps(2);
    ASSERT_EQ(g->GetCurrentState(), eKazEnemyState_Idle);
    pPlayer->LowerSanity(150, true);
    ASSERT_TRUE(pCollapse->IsActive());
    Steps(2);
    EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Search);
    const cVector3f vFeet = pPlayer->GetCharacterBody()->GetFeetPosition();
    EXPECT_LT((g->mvLastKnownPlayerPos - vFeet).Length(), 0.5f);
}
