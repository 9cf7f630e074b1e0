// The Grunt saved and made again from its record through a file, as a saved map brings it back:
// a Grunt saved mid-search searches on for the time it had left, one saved hunting hunts on
// along its route with its music and the player's terror, and doctored times in its record
// neither stop it searching for ever nor longer than its file allows.
#include "GruntRoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "hud/MusicHandler.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::GruntRoom;

namespace
{
    class EnemySaveGruntTest : public GruntRoom
    {
    protected:
        // Within the activation distance, behind the wall: the Grunt wakes and does not see.
        const cVector3f kNearHidden = cVector3f(0, 0, 4.5f);

        cKazEnemy_Grunt* Woken()
        {
            Enter("grunt_a.map", cVector3f(0, 0, 18));
            Steps(2);
            PlacePlayer(kNearHidden);
            Steps(3);
            Blind(Grunt());
            return Grunt();
        }

        // Sees nothing, so only the saved state leads it.
        static void Blind(cKazEnemy_Grunt* apGrunt)
        {
            if (apGrunt == nullptr)
                return;
            apGrunt->mfSightRange = 0;
            apGrunt->mfDarknessSightRange = 0;
        }

        // Through a file into a fresh record.
        bool SaveThroughFile(cKazEnemy_Grunt* apGrunt, cKazEnemy_Grunt_SaveData* apLoaded)
        {
            cKazEnemy_Grunt_SaveData saved;
            apGrunt->SaveToSaveData(&saved);
            const std::string sFile = mGame.File("grunt.sav");
            return cSerializeClass::SaveToFile(&saved, cString::To16Char(sFile), "Save") &&
                   cSerializeClass::LoadFromFile(apLoaded, cString::To16Char(sFile));
        }

        // The Grunt gone and made again from the record, in a saved map's order; the music
        // and terror sets start empty, as after a load's reset.
        cKazEnemy_Grunt* Recreate(cKazEnemy_Grunt* apGrunt, cKazEnemy_Grunt_SaveData* apRecord)
        {
            mpMap->DestroyEntity(apGrunt);
            mpMap->UpdateToBeDesotroyedEntities(false);
            gpBase->mpMusicHandler->Reset();
            gpBase->mpPlayer->m_setTerrorEnemies.clear();
            cKazEnemy_Grunt* pNew = dynamic_cast<cKazEnemy_Grunt*>(apRecord->CreateEntity(mpMap));
            if (pNew == nullptr)
                return nullptr;
            pNew->LoadFromSaveData(apRecord);
            pNew->AfterWorldLoad();
            pNew->SetupSaveData(apRecord);
            pNew->UpdateLogic(0.001f);
            Blind(pNew);
            return pNew;
        }

        static std::vector<int> Route(cKazEnemy_Grunt* apGrunt)
        {
            std::vector<int> vIds;
            for (cAINode* pNode : apGrunt->GetPathfinder()->mlstPathNodes)
                vIds.push_back(pNode->GetID());
            return vIds;
        }

        static bool InMusic(eKazEnemyMusic aKind, cKazEnemy_Grunt* apGrunt)
        {
            return gpBase->mpMusicHandler->EnemyExist(aKind, apGrunt);
        }
    };
} // namespace

TEST_F(EnemySaveGruntTest, SavedMidSearchItSearchesOnForTheTimeItHadLeft)
{
    cKazEnemy_Grunt* g = Woken();
    ASSERT_NE(g, nullptr);
    // Lost near the wall's west end: a fresh search of PlayerSearchTime (6 s) from there.
    g->mvLastKnownPlayerPos = cVector3f(-8, 0, -6);
    g->ChangeState(eKazEnemyState_Search);
    ASSERT_GT(StepUntil(60, [&] { return g->GetCurrentState() == eKazEnemyState_Search; }), 0);
    Steps(90);
    const int lState = g->GetCurrentState();
    ASSERT_TRUE(lState == eKazEnemyState_Search || lState == eKazEnemyState_Wait) << lState;
    const float fLeft = g->mfSearchTimeLeft;
    ASSERT_GT(fLeft, 3.5f);
    ASSERT_LT(fLeft, 5.0f);
    const std::vector<int> vRoute = Route(g);
    const cVector3f vLastKnown = g->mvLastKnownPlayerPos;

    cKazEnemy_Grunt_SaveData loaded;
    ASSERT_TRUE(SaveThroughFile(g, &loaded));
    EXPECT_FLOAT_EQ(loaded.mfSearchTimeLeft, fLeft);
    g = Recreate(g, &loaded);
    ASSERT_NE(g, nullptr);

    EXPECT_EQ(g->GetCurrentState(), lState);
    EXPECT_NEAR(g->mfSearchTimeLeft, fLeft, 0.01f);
    EXPECT_NEAR((g->mvLastKnownPlayerPos - vLastKnown).Length(), 0, 1e-4f);
    EXPECT_EQ(Route(g), vRoute);
    EXPECT_TRUE(InMusic(eKazEnemyMusic_Search, g));

    // It looks about for what was left, not a step more than a fresh search, then patrols.
    int lSearchSteps = 0;
    const int lPatrolAt = StepUntil(900,
                                    [&]
                                    {
                                        ++lSearchSteps;
                                        return g->GetCurrentState() == eKazEnemyState_Patrol;
                                    });
    ASSERT_GT(lPatrolAt, 0) << cString::To8Char(KazEnemyStateName(g->GetCurrentState()));
    const float fSearched = static_cast<float>(lPatrolAt) * kStep;
    EXPECT_GE(fSearched, fLeft - 0.1f);
    EXPECT_LE(fSearched, fLeft + 3.5f); // the look about running when the time ran out
}

TEST_F(EnemySaveGruntTest, SavedHuntingItHuntsOnAlongItsRouteWithItsMusicAndTheTerror)
{
    cKazEnemy_Grunt* g = Woken();
    ASSERT_NE(g, nullptr);
    // Heard where the player is: it runs there round the wall's west end.
    g->mvLastKnownPlayerPos = cVector3f(-8, 0, 2);
    g->ChangeState(eKazEnemyState_Hunt);
    ASSERT_GT(StepUntil(60, [&] { return g->GetCurrentState() == eKazEnemyState_Hunt; }), 0);
    Steps(20);
    ASSERT_EQ(g->GetCurrentState(), eKazEnemyState_Hunt);
    ASSERT_TRUE(g->GetPathfinder()->IsMoving());
    const std::vector<int> vRoute = Route(g);
    ASSERT_FALSE(vRoute.empty());
    const cVector3f vFeet = g->GetCharacterBody()->GetFeetPosition();
    EXPECT_TRUE(InMusic(eKazEnemyMusic_Attack, g));

    cKazEnemy_Grunt_SaveData loaded;
    ASSERT_TRUE(SaveThroughFile(g, &loaded));
    g = Recreate(g, &loaded);
    ASSERT_NE(g, nullptr);

    EXPECT_EQ(g->GetCurrentState(), eKazEnemyState_Hunt);
    EXPECT_EQ(Route(g), vRoute);
    EXPECT_TRUE(g->GetPathfinder()->IsMoving());
    EXPECT_LT((g->GetCharacterBody()->GetFeetPosition() - vFeet).Length(), 0.05f);
    EXPECT_TRUE(InMusic(eKazEnemyMusic_Attack, g));
    EXPECT_FALSE(InMusic(eKazEnemyMusic_Search, g));
    EXPECT_EQ(gpBase->mpPlayer->m_setTerrorEnemies.count(g), 1u);

    // The hunt goes on: it closes on the place it runs to.
    const float fBefore = g->Dist2D(cVector3f(-8, 0, 2));
    Steps(60);
    EXPECT_LT(g->Dist2D(cVector3f(-8, 0, 2)), fBefore - 1);
}

TEST_F(EnemySaveGruntTest, DoctoredTimesInTheRecordAreBoundedByTheEntityFile)
{
    cKazEnemy_Grunt* g = Woken();
    ASSERT_NE(g, nullptr);
    const float fSearchTime = g->mfPlayerSearchTime;
    ASSERT_GT(fSearchTime, 0);
    struct Case
    {
        float mfSaved;
        float mfSearchLeft;
        float mfWait;
    };
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    for (const Case& c : {Case{fNaN, 0, 0}, Case{fInf, 0, 0}, Case{-fInf, 0, 0}, Case{-4, 0, 0},
                          Case{1e30f, fSearchTime, 3600}, Case{2.5f, 2.5f, 2.5f}})
    {
        SCOPED_TRACE(c.mfSaved);
        cKazEnemy_Grunt_SaveData record;
        g->SaveToSaveData(&record);
        record.mvMessages.Clear();
        record.mfSearchTimeLeft = c.mfSaved;
        record.mfPatrolWaitTime = c.mfSaved;
        g->LoadFromSaveData(&record);
        EXPECT_FLOAT_EQ(g->mfSearchTimeLeft, c.mfSearchLeft);
        EXPECT_FLOAT_EQ(g->mfPatrolWaitTime, c.mfWait);
    }
}
