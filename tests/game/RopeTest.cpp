// Ropes of the area fixture map: one hung from a point to a position node with a free end
// falls and swings under its start; one with a rope file takes its rope settings from the file
// and its lengths from the area; a rope restored from its record into a world without its
// physics rope says so and is not built a second time.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "AreaRoom.h"
#include "map/Rope.h"
#include "physics/PhysicsRope.h"
#include "physics/PhysicsWorld.h"
#include "physics/VerletParticle.h"
#include "scene/RopeEntity.h"

using namespace vyr;
using vyrtest::cGameHarness;

TEST(Rope, ARopeWithAFreeEndFallsAndSwingsUnderItsStart)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazRope* pRope = nullptr;
    float fMinY = 10, fMinX = 100, fMaxX = -100, fStartY = 0;
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     cKazMap* pMap = vyrtest::EnterAreaFixture();
                     pRope = static_cast<cKazRope*>(
                         pMap->GetEntityByName("RopeArea", eKazEntityType_Rope, -1));
                 }
                 if (pRope == nullptr || pRope->GetRope() == nullptr)
                     return true;
                 const cVector3f vEnd = pRope->GetRope()->GetEndParticle()->GetPosition();
                 fStartY = pRope->GetRope()->GetStartParticle()->GetPosition().y;
                 fMinY = std::min(fMinY, vEnd.y);
                 if (alFrame > 20)
                 {
                     fMinX = std::min(fMinX, vEnd.x);
                     fMaxX = std::max(fMaxX, vEnd.x);
                 }
                 return true;
             });
    ASSERT_NE(pRope, nullptr);
    ASSERT_NE(pRope->GetRope(), nullptr);
    ASSERT_NE(pRope->GetRopeGfx(), nullptr);
    // The start stays pinned; the end drops below it and swings past it to the other side.
    EXPECT_NEAR(fStartY, 3.0f, 0.01f);
    EXPECT_LT(fMinY, 2.3f);
    EXPECT_LT(fMinX, vyrtest::eAreaLane_Rope - 0.2f);
    EXPECT_GT(fMaxX, vyrtest::eAreaLane_Rope + 0.2f);
    EXPECT_EQ(pRope->GetRope()->GetUniqueID(), 19);
    EXPECT_EQ(pRope->GetRopeGfx()->GetMaxSegments(), static_cast<int>(2 / 0.25f) + 4);
    game.Shutdown();
}

TEST(Rope, TheRopeFileGivesTheRopeSettingsAndARestoredRopeIsNeverBuiltTwice)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootForAreas(game));
    cKazMap* pMap = nullptr;
    cKazRope* pRope = nullptr;
    cKazRope* pBack = nullptr;
    float fSegment = 0;
    std::unique_ptr<cKazRope_SaveData> pData;
    std::string sLog;
    game.Run(5,
             [&](int alFrame)
             {
                 if (alFrame != 1)
                     return true;
                 pMap = vyrtest::EnterAreaFixture();
                 pRope = static_cast<cKazRope*>(
                     pMap->GetEntityByName("RopeFromFile", eKazEntityType_Rope, -1));
                 fSegment = pRope->GetRope() ? pRope->GetRope()->GetSegmentLength() : 0;
                 pData.reset(static_cast<cKazRope_SaveData*>(pRope->CreateSaveData()));
                 pRope->SaveToSaveData(pData.get());
                 pMap->DestroyEntity(pRope);
                 pMap->UpdateToBeDesotroyedEntities(false);
                 // Restored into a world whose saved ropes did not come back.
                 pBack = static_cast<cKazRope*>(pData->CreateEntity(pMap));
                 pBack->LoadFromSaveData(pData.get());
                 pBack->AfterWorldLoad();
                 sLog = game.LogText();
                 return true;
             });
    ASSERT_NE(pBack, nullptr);
    // The file's segment length, the area's lengths.
    EXPECT_FLOAT_EQ(pData->mfSegmentLength, 0.5f);
    EXPECT_FLOAT_EQ(pData->mfRadius, 0.05f);
    EXPECT_FLOAT_EQ(pData->mfLengthTileAmount, 2);
    EXPECT_FLOAT_EQ(pData->mfMaxTotalLength, 3);
    EXPECT_FLOAT_EQ(fSegment, 0.5f);
    EXPECT_TRUE(pData->mbRopeCreated);
    EXPECT_EQ(pData->msEndPosNode, "PosNode_RopeEnd");
    EXPECT_EQ(pBack->GetRope(), nullptr);
    EXPECT_EQ(pBack->GetRopeGfx(), nullptr);
    EXPECT_NE(sLog.find("Cannot find rope physics entity with ID 23 for kaz rope 'RopeFromFile'"),
              std::string::npos);
    game.Shutdown();
}

// The drawing is sized for the longest the rope can be: a negative or endless maximum from the
// area's variables never turns into a segment count.
TEST(Rope, SegmentCountTable)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    struct cCase
    {
        float mfSegment, mfMax, mfDistance;
        int mlSegments;
    } vCases[] = {
        {0.25f, 2, 1, 12},    {0.25f, 1, 2, 12},     {0.25f, -1e30f, 1, 8}, {0.25f, -1, 0, 4},
        {0, 2, 1, -1},        {-0.5f, 2, 1, -1},     {fNaN, 2, 1, -1},      {0.25f, fNaN, 1, -1},
        {0.25f, fInf, 1, -1}, {0.001f, 1e9f, 0, -1}, {0.5f, 1000, 0, 2004},
    };
    for (const cCase& c : vCases)
        EXPECT_EQ(cKazRope::SegmentCount(c.mfSegment, c.mfMax, c.mfDistance), c.mlSegments)
            << c.mfSegment << " " << c.mfMax << " " << c.mfDistance;
}
