// The enemy's save record and its engine objects: mesh with animation states, particle systems,
// lights, billboards and the character body go through a file in the engine's scene and physics
// records, and come back pairwise or by name; record lists of another length than the enemy's
// objects restore what pairs up and never read past their end.
#include "TextSearch.h"
#include "EnemyTestTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "physics/CharacterBody.h"
#include "scene/BillBoard.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cFixtureEnemy;
using vyrtest::cFixtureEnemy_SaveData;
using vyrtest::EnemyTest;

namespace
{
    const char* const kPSFile = "demo_dust.ps";

    using vyrtest::Has;

    cParticleSystem* NewPS(cKazMap* apMap, const std::string& asName)
    {
        return apMap->GetWorld()->CreateParticleSystem(asName, kPSFile, cVector3f(1, 1, 1), false);
    }

    std::vector<std::string> PSNames(const cFixtureEnemy* apEnemy)
    {
        std::vector<std::string> vNames;
        for (cParticleSystem* pPS : apEnemy->mvParticleSystems)
            vNames.push_back(pPS ? pPS->GetName() : "null");
        return vNames;
    }
} // namespace

TEST_F(EnemyTest, TheEnemysEngineObjectsGoThroughAFileInTheEngineRecords)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    ASSERT_NE(e, nullptr);
    Steps(2);
    ASSERT_EQ(e->mvBillboards.size(), 1u);
    cMeshEntity* pMesh = e->GetMeshEntity();
    ASSERT_NE(pMesh, nullptr);
    ASSERT_GT(pMesh->GetAnimationStateNum(), 0);

    cParticleSystem* pKept = NewPS(pMap, "enemy_ps_a");
    cParticleSystem* pEnded = NewPS(pMap, "enemy_ps_b");
    ASSERT_NE(pKept, nullptr);
    ASSERT_NE(pEnded, nullptr);
    e->mvParticleSystems = {pKept, pEnded};
    pKept->SetVisible(false);
    pMap->GetWorld()->DestroyParticleSystem(pEnded);
    e->mvBillboards[0]->SetColor(cColor(0.1f, 0.2f, 0.3f, 1));
    const cVector3f vFeet(2, 0, 3);
    e->GetCharacterBody()->SetFeetPosition(vFeet, false);
    const cVector3f vBodyPos = e->GetCharacterBody()->GetPosition();

    NewLog();
    cFixtureEnemy_SaveData saved;
    e->SaveToSaveData(&saved);
    const std::string sSaveLog = NewLog();
    EXPECT_TRUE(Has(sSaveLog, "particle system 1 in enemy_full does not exist anymore!"))
        << sSaveLog;
    EXPECT_EQ(e->mvParticleSystems[1], nullptr);
    ASSERT_EQ(saved.mvPS.mvVector.size(), 2u);
    EXPECT_EQ(saved.mvPS.mvVector[1].msName, "NULL");
    EXPECT_TRUE(saved.mvPS.mvVector[1].msType.empty());
    EXPECT_EQ(saved.mMeshEntity.mvAnimations.Size(), pMesh->GetAnimationStateNum());

    const std::string sFile = mGame.File("enemy_objects.sav");
    ASSERT_TRUE(cSerializeClass::SaveToFile(&saved, cString::To16Char(sFile), "Save"));
    const std::string sText = vyrtest::ReadFile(sFile);
    for (const char* sClass :
         {"cEngineMeshEntity_SaveData", "cEngineAnimationState_SaveData", "cEnginePS_SaveData",
          "cEngineLight_SaveData", "cEngineBillboard_SaveData", "cEngineCharacterBody_SaveData"})
        EXPECT_TRUE(Has(sText, std::string("\"") + sClass + "\"")) << sClass;
    for (const char* sField : {"\"mMeshEntity\"", "\"mvPS\"", "\"mvBeams\"", "\"mvLights\"",
                               "\"mvBillboards\"", "\"mCharBody\""})
        EXPECT_TRUE(Has(sText, sField)) << sField;
    cFixtureEnemy_SaveData loaded;
    ASSERT_TRUE(cSerializeClass::LoadFromFile(&loaded, cString::To16Char(sFile)));

    // Everything moves on after the save; the enemy made again from its file has a second
    // system of another name in the ended one's place.
    pKept->SetVisible(true);
    cParticleSystem* pFresh = NewPS(pMap, "enemy_ps_c");
    e->mvParticleSystems[1] = pFresh;
    e->mvBillboards[0]->SetColor(cColor(1, 1, 1, 1));
    e->GetCharacterBody()->SetFeetPosition(cVector3f(-3, 0, -3), false);
    e->mlstMessages.clear();

    e->LoadFromSaveData(&loaded);

    EXPECT_EQ(PSNames(e), (std::vector<std::string>{"enemy_ps_a", "enemy_ps_c"}));
    EXPECT_FALSE(pKept->IsVisible());
    EXPECT_TRUE(pFresh->IsVisible());
    EXPECT_EQ(e->mvBillboards[0]->GetColor(), cColor(0.1f, 0.2f, 0.3f, 1));
    EXPECT_NEAR((e->GetCharacterBody()->GetPosition() - vBodyPos).Length(), 0, 1e-4f);
}

TEST_F(EnemyTest, RecordListsOfAnotherLengthRestoreWhatPairsUpAndNoMore)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->mvLights.size(), 1u);
    ASSERT_EQ(e->mvBillboards.size(), 1u);
    cFixtureEnemy_SaveData base;
    e->SaveToSaveData(&base);
    const cEngineLight_SaveData light = base.mvLights.mvVector[0];

    // Lights and billboards: the enemy has one of each.
    struct ListCase
    {
        size_t mlRecords;
        const char* msWarning; // empty: none
    };
    for (const ListCase& c : {ListCase{0, "the save holds 0 of its 1 billboards"}, ListCase{1, ""},
                              ListCase{3, "the save holds 3 billboards for its 1"}})
    {
        SCOPED_TRACE(c.mlRecords);
        cFixtureEnemy_SaveData record;
        e->SaveToSaveData(&record);
        record.mvMessages.Clear();
        std::vector<cEngineLight_SaveData>(c.mlRecords, light).swap(record.mvLights.mvVector);
        cEngineBillboard_SaveData billboard;
        billboard.mColor = cColor(0.5f, 0.25f, 0.125f, 1);
        // Released and made anew, so nothing is left past the list's end to read.
        std::vector<cEngineBillboard_SaveData>(c.mlRecords, billboard)
            .swap(record.mvBillboards.mvVector);
        e->mvBillboards[0]->SetColor(cColor(1, 1, 1, 1));
        NewLog();
        e->LoadFromSaveData(&record);
        const std::string sLog = NewLog();
        EXPECT_EQ(e->mvBillboards[0]->GetColor(),
                  c.mlRecords > 0 ? billboard.mColor : cColor(1, 1, 1, 1));
        if (*c.msWarning == 0)
            EXPECT_FALSE(Has(sLog, "Enemy 'enemy_full': the save holds")) << sLog;
        else
            EXPECT_TRUE(Has(sLog, c.msWarning)) << sLog;
        EXPECT_EQ(Has(sLog, "lights"), c.mlRecords != 1) << sLog;
    }

    // Particle systems: matched by name; an unmatched one is kept only while the two lists
    // pair up and the record in its place is an ended system's.
    struct PSCase
    {
        std::vector<std::string> mvRecords; // "NULL" is an ended system
        std::vector<std::string> mvLive;
        std::vector<std::string> mvKept;
    };
    const std::vector<PSCase> vCases = {
        {{"ps_a", "NULL"}, {"ps_a", "ps_x"}, {"ps_a", "ps_x"}},
        {{"ps_a"}, {"ps_a", "ps_x"}, {"ps_a"}},
        {{"ps_a", "ps_b"}, {"ps_x", "ps_a"}, {"ps_a"}},
        // After the first goes the lists pair up, but the second system's record would be the
        // second of a list of one.
        {{"NULL"}, {"ps_x", "ps_y"}, {}},
        {{}, {"ps_x"}, {}},
        {{"NULL", "NULL", "ps_a"}, {"ps_a"}, {"ps_a"}},
    };
    for (const PSCase& c : vCases)
    {
        std::string sCase;
        for (const std::string& s : c.mvRecords)
            sCase += s + " ";
        SCOPED_TRACE(sCase);
        cFixtureEnemy_SaveData record;
        e->SaveToSaveData(&record);
        record.mvMessages.Clear();
        std::vector<cEnginePS_SaveData> vRecords;
        for (const std::string& sName : c.mvRecords)
        {
            cEnginePS_SaveData ps;
            ps.msName = sName;
            ps.mbVisible = true;
            ps.mbActive = true;
            if (sName != "NULL")
                ps.msType = kPSFile;
            vRecords.push_back(ps);
        }
        vRecords.swap(record.mvPS.mvVector);
        for (cParticleSystem* pPS : e->mvParticleSystems)
            pMap->GetWorld()->DestroyParticleSystem(pPS);
        e->mvParticleSystems.clear();
        for (const std::string& sName : c.mvLive)
            e->mvParticleSystems.push_back(NewPS(pMap, sName));
        e->LoadFromSaveData(&record);
        EXPECT_EQ(PSNames(e), c.mvKept);
        for (const std::string& sName : c.mvLive)
        {
            const bool bKept = std::find(c.mvKept.begin(), c.mvKept.end(), sName) != c.mvKept.end();
            EXPECT_EQ(pMap->GetWorld()->GetParticleSystem(sName) != nullptr, bKept) << sName;
        }
    }
}
