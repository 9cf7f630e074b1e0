// A check point the level script set in snap_a outlives a walk through the level door to snap_b
// and back: dying in snap_a afterwards brings the player back at that check point's start, not
// at the door's, runs its callback and plays the music that was on when it was set.
#include <gtest/gtest.h>

#include <string>

#include "CheckPointSetup.h"
#include "SnapshotRoom.h"
#include "engine/Engine.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "player/PlayerHelper_Death.h"
#include "player/PlayerTypes.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"

using namespace vyr;
using vyrtest::cSnapshotRoom;

namespace
{
    const char* const kMusic = vyrtest::kCheckPointMusic;
    using vyrtest::CurrentSong;

    cVector3f Feet()
    {
        return gpBase->mpPlayer->GetCharacterBody()->GetFeetPosition();
    }
} // namespace

TEST(CheckPointLevelDoor, DeathAfterAReturnThroughTheDoorRespawnsAtTheScriptsCheckPoint)
{
    cSnapshotRoom room;
    vyrtest::UseShortDeath(room.mGame);
    // No pixels are read: a small window keeps the death's frames cheap.
    room.mGame.SetConfigKey("config/default_main_settings.cfg", "Screen", "Width", "160");
    room.mGame.SetConfigKey("config/default_main_settings.cfg", "Screen", "Height", "120");
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    using S = cSnapshotRoom;

    std::string sSongInB, sNameBack, sCallbackBack, sMusicBack, sStartBack;
    cVector3f vEntered(99, 99, 99), vRespawn(99, 99, 99);
    std::string sSongAfter;
    int lWaited = 0;
    std::vector<S::tStep> vSteps = {
        S::Wait(5),
        S::Do(
            []() {
                S::Map()->RunScript(std::string("PlayMusic(\"") + kMusic +
                                    "\", true, 0.8, 0.1, 3, false)");
            }),
        S::Wait(10),
        S::Do(
            []()
            {
                S::Map()->RunScript(
                    "CheckPoint(\"cp_door\", \"PlayerStart_SnapA\", \"OnCheckPoint\", \"\", \"\")");
            }),
        S::Wait(5)};
    S::Append(vSteps, S::ThroughLevelDoor(6, "snap_b"));
    // Another song in snap_b, so that the one heard after the death is the check point's.
    vSteps.push_back(S::Do(
        [&]()
        {
            S::Map()->RunScript("StopMusic(0, 3)");
            sSongInB = CurrentSong();
        }));
    vSteps.push_back(S::Wait(30));
    S::Append(vSteps, S::ThroughLevelDoor(0, "snap_a"));
    vSteps.push_back(S::Do(
        [&]()
        {
            vEntered = Feet();
            cKazMap* pMap = S::Map();
            sNameBack = pMap->msCheckPointName;
            sStartBack = pMap->msCheckPointStartPos;
            sCallbackBack = pMap->msCheckPointCallback;
            sMusicBack = pMap->msCheckPointMusic;
            gpBase->mpPlayer->GiveDamage(500, 1, eKazDamageType_Claws, false, true);
        }));
    // The death runs its fade and puts the player back.
    vSteps.push_back(
        [&]()
        {
            cKazPlayerDeath* pDeath = gpBase->mpPlayer->GetDeath();
            return !pDeath->IsActive() && ++lWaited > 10;
        });
    vSteps.push_back(S::Do([&]() { vRespawn = Feet(); }));
    vSteps.push_back(S::Wait(3 * 60));
    vSteps.push_back(S::Do([&]() { sSongAfter = CurrentSong(); }));
    ASSERT_TRUE(room.RunSteps(vSteps, 60 * 60)) << room.mGame.LogText();

    EXPECT_EQ(sSongInB, "");
    EXPECT_EQ(sNameBack, "cp_door");
    EXPECT_EQ(sStartBack, "PlayerStart_SnapA");
    EXPECT_EQ(sCallbackBack, "OnCheckPoint");
    EXPECT_EQ(sMusicBack, kMusic);
    // The door put the player by door_out; the death puts them at the room's own start.
    EXPECT_GT(cVector3f(vEntered.x, 0, vEntered.z).Length(), 4.0f) << vEntered.x;
    EXPECT_LT(cVector3f(vRespawn.x, 0, vRespawn.z).Length(), 0.5f)
        << vRespawn.x << " " << vRespawn.z;
    EXPECT_EQ(vyrtest::CountOf(room.mGame.LogText(), "snap_a: check point cp_door 0\n"), 1)
        << room.mGame.LogText();
    EXPECT_EQ(sSongAfter, kMusic);
    room.mGame.Shutdown();
}
