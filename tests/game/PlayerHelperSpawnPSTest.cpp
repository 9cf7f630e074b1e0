// The spawned particle field in the booted game: a ".sps" file's field of systems around the
// player's feet, kept around the player as it walks and laid out anew where the player is
// placed at a start node; hostile files are refused with their log lines and leave the
// running field as it was.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "PlayerHelperRoom.h"
#include "player/PlayerHelpers.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    class SpawnPSTest : public vyrtest::PlayerHelperRoom
    {
    protected:
        cKazPlayerSpawnPS* SpawnPS() { return gpBase->mpPlayer->GetSpawnPS(); }

        // The largest x or z distance of a live system from the feet.
        float FarthestFromFeet()
        {
            const cVector3f vFeet = gpBase->mpPlayer->GetCharacterBody()->GetFeetPosition();
            float fFar = 0;
            for (const cKazPlayerSpawnPS_SpawnPos& pos : SpawnPS()->mvSpawnPos)
                fFar = std::max(fFar, std::max(std::fabs(pos.mvPos.x - vFeet.x),
                                               std::fabs(pos.mvPos.z - vFeet.z)));
            return fFar;
        }
    };
} // namespace

// Radius 1 and density 2: 16 systems on cells 0.5 apart, each jittered by at most 0.1, at
// the feet height plus 1 to 1.5; walking forward for two seconds keeps them all within the
// square (at most one step's movement outside).
TEST_F(SpawnPSTest, AFileSpawnsItsFieldAroundTheFeetAndItFollowsTheWalk)
{
    Enter("");
    size_t lCount = 0;
    float fFarAtStart = 9, fFarWalking = 0, fLowest = 9, fHighest = -9, fWalked = 0;
    cVector3f vStartFeet(0, 0, 0);
    bool bStarted = false;
    Play(
        170,
        [&](int alFrame)
        {
            if (alFrame == 10)
            {
                bStarted = SpawnPS()->Start("sps/dust_field.txt");
                lCount = SpawnPS()->mvSpawnPos.size();
                fFarAtStart = FarthestFromFeet();
                for (const cKazPlayerSpawnPS_SpawnPos& pos : SpawnPS()->mvSpawnPos)
                {
                    fLowest = std::min(fLowest, pos.mvPos.y);
                    fHighest = std::max(fHighest, pos.mvPos.y);
                }
                vStartFeet = gpBase->mpPlayer->GetCharacterBody()->GetFeetPosition();
                cGameHarness::PushKey(eKey_W, true);
            }
            else if (alFrame > 12 && alFrame < 150)
                fFarWalking = std::max(fFarWalking, FarthestFromFeet());
            else if (alFrame == 150)
            {
                cGameHarness::PushKey(eKey_W, false);
                fWalked =
                    (gpBase->mpPlayer->GetCharacterBody()->GetFeetPosition() - vStartFeet).Length();
            }
            return true;
        });
    EXPECT_TRUE(bStarted);
    EXPECT_EQ(lCount, 16u);
    EXPECT_LE(fFarAtStart, 0.75f + 0.1f + 1e-4f);
    EXPECT_GE(fLowest, 1 - 1e-3f);
    EXPECT_LE(fHighest, 1.5f + 1e-3f);
    // The walk went more than the whole square and the field stayed with the player.
    EXPECT_GT(fWalked, 2.0f);
    EXPECT_LT(fFarWalking, 1.1f);
    EXPECT_EQ(SpawnPS()->mvSpawnPos.size(), 16u);
}

// Hostile files are refused with a clear log line; the field that was running stays.
TEST_F(SpawnPSTest, HostileFilesAreRefusedAndTheRunningFieldStays)
{
    Enter("");
    mGame.Run(3,
              [&](int alFrame)
              {
                  if (alFrame == 1)
                      SetUpPlayer();
                  return true;
              });
    ASSERT_TRUE(SpawnPS()->Start("dust_field"));
    const float fRadius = SpawnPS()->mfRadius;
    struct cCase
    {
        const char* mpFile;
        const char* mpLog;
    } const cases[] = {
        {"dust_negative", "Sps file 'dust_negative.sps' has Density -2"},
        {"dust_huge", "Sps file 'dust_huge.sps' has Density 1000 and Radius 500"},
        {"dust_broken", "Could not load sps file: 'dust_broken.sps'"},
        {"no_such_field", "Could not load sps file: 'no_such_field.sps'"},
    };
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(c.mpFile);
        NewLog();
        EXPECT_FALSE(SpawnPS()->Start(c.mpFile));
        const std::string sLog = NewLog();
        EXPECT_NE(sLog.find(c.mpLog), std::string::npos) << sLog;
        EXPECT_TRUE(SpawnPS()->IsActive());
        EXPECT_EQ(SpawnPS()->msFile, "dust_field");
        EXPECT_FLOAT_EQ(SpawnPS()->mfRadius, fRadius);
        EXPECT_EQ(SpawnPS()->mvSpawnPos.size(), 16u);
    }
}

// Placed at another start node (what a teleport or a check point does), the player gets a
// new field around the feet where they now stand: the old systems die out, and none of the
// new ones is left at the old place to creep after the player.
TEST_F(SpawnPSTest, PlacedAtAStartNodeTheFieldIsLaidOutAroundTheNewPlace)
{
    Enter("");
    std::vector<cParticleSystem*> vOld;
    size_t lCount = 0;
    float fFarAtOnce = 99, fFarLater = 99, fMoved = 0;
    bool bOldDying = false;
    Play(20,
         [&](int alFrame)
         {
             if (alFrame == 5)
             {
                 EXPECT_TRUE(SpawnPS()->Start("dust_field"));
                 for (const cKazPlayerSpawnPS_SpawnPos& pos : SpawnPS()->mvSpawnPos)
                     vOld.push_back(pos.mpPS);
             }
             else if (alFrame == 8)
             {
                 const cVector3f vBefore = gpBase->mpPlayer->GetCharacterBody()->GetFeetPosition();
                 mpMap->PlacePlayerAtStartPos("Far");
                 fMoved =
                     (gpBase->mpPlayer->GetCharacterBody()->GetFeetPosition() - vBefore).Length();
                 lCount = SpawnPS()->mvSpawnPos.size();
                 fFarAtOnce = FarthestFromFeet();
                 bOldDying = !vOld.empty();
                 for (cParticleSystem* pPS : vOld)
                     bOldDying = bOldDying && mpMap->GetWorld()->ParticleSystemExists(pPS) &&
                                 pPS->IsDying();
             }
             else if (alFrame == 12)
                 fFarLater = FarthestFromFeet();
             return true;
         });
    EXPECT_GT(fMoved, 6.0f);
    EXPECT_EQ(lCount, 16u);
    EXPECT_LE(fFarAtOnce, 0.75f + 0.1f + 1e-4f);
    EXPECT_LE(fFarLater, 0.75f + 0.1f + 1e-4f);
    EXPECT_TRUE(bOldDying);
    EXPECT_TRUE(SpawnPS()->IsActive());
}
