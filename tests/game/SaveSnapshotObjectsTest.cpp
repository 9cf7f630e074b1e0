// The free lights, sounds and particle systems of a left map: which the snapshot keeps, that
// the ones a script made come back made again, and that records naming objects the fresh map
// does not have are reported one by one while the rest applies.
#include <gtest/gtest.h>

#include <set>

#include "SnapshotRoom.h"
#include "ai/AINodeContainer.h"
#include "enemies/Enemy.h"
#include "save/SavedGameMap.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cSnapshotRoom;

namespace
{
    // The record belongs to the map handler's collection, so changes made through this pointer are
    // what the next visit to snap_a is restored from. Null when there is no collection or no
    // record of the map.
    cKazSavedGameMap* SnapA()
    {
        cKazSavedGameMapCollection* pMaps = gpBase->mpMapHandler->GetSavedMapCollection();
        return pMaps ? pMaps->GetSavedMap("snap_a", false) : nullptr;
    }

    // A system that is dying or dead can still be in the world's list, so its name alone does not
    // count as alive.
    bool AliveInWorld(const std::string& asName)
    {
        for (cParticleSystem* pPS : cSnapshotRoom::Map()->GetWorld()->GetParticleSystemList())
            if (pPS->GetName() == asName && !pPS->IsDying() && !pPS->IsDead())
                return true;
        return false;
    }

    bool SoundInWorld(const std::string& asName)
    {
        for (cSoundEntity* pSound : cSnapshotRoom::Map()->GetWorld()->GetSoundEntityList())
            if (pSound->GetName() == asName)
                return true;
        return false;
    }

    // Asks for the map change, then waits until the new map is the current one, then gives it
    // three frames to settle. The names are captured by value because the steps run long after
    // this function has returned. For "snap_b" the script's first argument is "snap_b.map".
    std::vector<cSnapshotRoom::tStep> ChangeTo(const std::string& asMap, const std::string& asPos)
    {
        return {cSnapshotRoom::Do(
                    [asMap, asPos]()
                    {
                        cSnapshotRoom::Map()->RunScript("ChangeMap(\"" + asMap + ".map\", \"" +
                                                        asPos + "\", \"\", \"\");");
                    }),
                [asMap]() { return cSnapshotRoom::AtMap(asMap); }, cSnapshotRoom::Wait(3)};
    }
} // namespace

TEST(SaveSnapshotObjects, FreeObjectsAreKeptMadeAgainOrReported)
{
    cSnapshotRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    using S = cSnapshotRoom;

    // Sets, because the order of the records does not matter here. They fold records of the same
    // name into one, so they show which names were kept and not how often.
    std::set<std::string> setLights, setSounds, setPS;
    std::map<std::string, int> mapIDs;
    // Each flag starts as the opposite of what is expected, so a step that never ran cannot look
    // like a success.
    bool bSpawnedPS = false, bSpawnedHum = false, bUnsavedPS = true, bFreeSparks = false;
    std::vector<S::tStep> vSteps = {
        S::Wait(3),
        S::Do(
            []()
            {
                // The two particle systems differ only in their name and the last argument. That
                // argument decides whether the system is to be kept, so one must come back and the
                // other must not.
                S::Map()->RunScript(
                    "CreateParticleSystemAtEntity(\"spawned_ps\", \"snap_sparks.ps\", "
                    "\"lamp_1\", true);"
                    "CreateParticleSystemAtEntity(\"unsaved_ps\", "
                    "\"snap_sparks.ps\", \"lamp_1\", false);"
                    "PlaySoundAtEntity(\"spawned_hum\", \"snap_hum.snt\", "
                    "\"lamp_1\", 0, true);");
            }),
        S::Wait(3)};
    S::Append(vSteps, ChangeTo("snap_b", "PlayerStart_SnapB"));
    vSteps.push_back(S::Do(
        [&]()
        {
            // Looked at from snap_b, since the snapshot of snap_a is taken when that map is left.
            // If it is missing, the sets stay empty and the comparisons below fail without a
            // crash.
            cKazSavedGameMap* pSaved = SnapA();
            if (pSaved == nullptr)
                return;
            for (const cEngineLight_SaveData& record : pSaved->mlstLights.mlstList)
                setLights.insert(record.msName);
            for (const cEngineSound_SaveData& record : pSaved->mlstSounds.mlstList)
            {
                setSounds.insert(record.msName);
                mapIDs[record.msName] = record.mlID;
            }
            for (const cEnginePS_SaveData& record : pSaved->mlstPS.mlstList)
            {
                setPS.insert(record.msName);
                mapIDs[record.msName] = record.mlID;
            }
            // Records for objects the fresh map will not have.
            cEngineLight_SaveData light;
            light.msName = "ghost_light";
            // An ID of 0 or more stands for an object from the map file, and none there has 999.
            // Such a record can only be matched with something that exists.
            light.mlID = 999;
            pSaved->mlstLights.mlstList.push_back(light);
            cEngineSound_SaveData sound;
            sound.msName = "ghost_hum";
            sound.msSoundDataName = "snap_hum.snt";
            // The sound file is a real one, yet the record must still fail: with an ID from a map
            // file the sound is looked for and not made anew.
            sound.mlID = 998;
            pSaved->mlstSounds.mlstList.push_back(sound);
            cEngineSound_SaveData made;
            made.msName = "made_hum";
            made.msSoundDataName = "no_such_sound.snt";
            // The opposite case: -1 marks a sound made by a script, which is made again from its
            // file, and here the file does not exist.
            made.mlID = -1;
            pSaved->mlstSounds.mlstList.push_back(made);
            cEnginePS_SaveData ps;
            ps.msName = "made_ps";
            ps.msType = "no_such_system.ps";
            ps.mlID = -1;
            pSaved->mlstPS.mlstList.push_back(ps);
        }));
    S::Append(vSteps, ChangeTo("snap_a", "PlayerStart_SnapA"));
    vSteps.push_back(S::Do(
        [&]()
        {
            // Read inside the step while the returned map is running. The checks follow after the
            // run, where a failure cannot leave the steps half done.
            bSpawnedPS = AliveInWorld("spawned_ps");
            bSpawnedHum = SoundInWorld("spawned_hum");
            bUnsavedPS = AliveInWorld("unsaved_ps");
            bFreeSparks = AliveInWorld("free_sparks");
        }));
    ASSERT_TRUE(room.RunSteps(vSteps)) << room.mGame.LogText();
    const std::string sLog = room.mGame.LogText();

    // Free objects only: the lamp's and the torch's own lights and systems come with them.
    EXPECT_EQ(setLights, (std::set<std::string>{"free_light"}));
    EXPECT_EQ(setSounds, (std::set<std::string>{"free_hum", "spawned_hum"}));
    EXPECT_EQ(setPS, (std::set<std::string>{"free_sparks", "spawned_ps"}));
    // Objects from the map file keep their file's IDs in the record, while those made by a script
    // have negative ones. The restore tells the two kinds apart by this.
    EXPECT_EQ(mapIDs["free_hum"], 51);
    EXPECT_EQ(mapIDs["free_sparks"], 52);
    EXPECT_LT(mapIDs["spawned_ps"], 0);

    // Back in snap_a: the map file's sparks run on, the script's saved system and sound are
    // made again, the unsaved one is gone with the old map.
    EXPECT_TRUE(bFreeSparks);
    EXPECT_TRUE(bSpawnedPS);
    EXPECT_TRUE(bSpawnedHum);
    EXPECT_FALSE(bUnsavedPS);
    // Exactly one line for each bad record: none would mean it was dropped in silence, two that it
    // was tried again. The good objects checked above were in the same lists.
    EXPECT_EQ(vyrtest::CountOf(sLog, "Could not find saved light 'ghost_light'"), 1) << sLog;
    EXPECT_EQ(vyrtest::CountOf(sLog, "Could not create or find sound 'ghost_hum' of file "
                                     "'snap_hum.snt'"),
              1)
        << sLog;
    EXPECT_EQ(vyrtest::CountOf(sLog, "Could not create or find sound 'made_hum' of file "
                                     "'no_such_sound.snt'"),
              1);
    EXPECT_EQ(vyrtest::CountOf(sLog, "Could not create particle system 'no_such_system.ps'"), 1);
    // The second entry restores the snapshot and must not run OnStart again, which would redo the
    // room's set-up on top of it.
    EXPECT_EQ(vyrtest::CountOf(sLog, "snap_a: OnStart"), 1);
    room.mGame.Shutdown();
}

namespace
{
    // Leaves for snap_b and comes back; the steps, run in the main loop.
    bool LeaveAndReturn(cGameHarness& aGame, const std::string& asMap, const std::string& asPos,
                        const std::function<void()>& aBeforeLeaving)
    {
        std::vector<cSnapshotRoom::tStep> vSteps = {
            cSnapshotRoom::Wait(3), cSnapshotRoom::Do(aBeforeLeaving), cSnapshotRoom::Wait(3)};
        cSnapshotRoom::Append(vSteps, ChangeTo("snap_b", "PlayerStart_SnapB"));
        cSnapshotRoom::Append(vSteps, ChangeTo(asMap, asPos));
        size_t lStep = 0;
        // Each frame runs as many steps as will finish. One that returns false, like the wait for
        // a map, is asked again in the next frame. The limit of 2000 frames turns a map change
        // that never happens into a false result instead of a hang.
        aGame.Run(2000,
                  [&](int)
                  {
                      while (lStep < vSteps.size() && vSteps[lStep]())
                          ++lStep;
                      return lStep < vSteps.size();
                  });
        return lStep == vSteps.size();
    }
} // namespace

TEST(SaveSnapshotObjects, WhatScriptsTiedToPropsComesBackWithoutTheirStart)
{
    cGameHarness game;
    ASSERT_TRUE(
        cSnapshotRoom::BootAt(game, "door_room.map", "test/game/doors/", "PlayerStart_Doors"))
        << game.LogText();
    const bool bDone =
        LeaveAndReturn(game, "door_room", "PlayerStart_Doors",
                       []()
                       {
                           cSnapshotRoom::Map()->RunScript(
                               "AddAttachedPropToProp(\"door_3\", \"board\", \"door_debris.ent\", "
                               "0, 1, 0, 0, 0, 0);");
                       });
    ASSERT_TRUE(bDone) << game.LogText();
    const std::string sLog = game.LogText();
    // OnStart made the wheel's connection to the gate on the first visit only.
    EXPECT_EQ(vyrtest::CountOf(sLog, "door_room: OnStart"), 1);
    iKazProp* pWheel = cSnapshotRoom::Prop<iKazProp>("wheel_1");
    ASSERT_NE(pWheel, nullptr);
    // None would mean the connection was not restored, and two that it was restored and then made
    // again by the map's start script.
    ASSERT_EQ(pWheel->GetInteractConnectionNum(), 1);
    EXPECT_EQ(pWheel->GetInteractionConnectionFromIndex(0)->msName, "wheel_gate");
    iKazProp* pDoor = cSnapshotRoom::Prop<iKazProp>("door_3");
    ASSERT_NE(pDoor, nullptr);
    // The size has to be asserted first, because front() on an empty list is undefined.
    ASSERT_EQ(pDoor->GetAttachedProps().size(), 1u);
    EXPECT_EQ(pDoor->GetAttachedProps().front()->msName, "board");
    // Only the beginning of the logged transform is matched, so the rest of the numbers may change
    // without breaking the test.
    EXPECT_NE(sLog.find("Saving attached prop: 'board' 'door_debris.ent' ([1.000000 : "),
              std::string::npos)
        << sLog;
    EXPECT_NE(sLog.find("Loading attached prop: 'board' 'door_debris.ent'"), std::string::npos);
    // pWheel and pDoor point into the running game, so the shutdown has to come after the last use
    // of them.
    game.Shutdown();
}

TEST(SaveSnapshotObjects, AnEnemyComesBackInactiveWithTheRouteScriptsGaveIt)
{
    cGameHarness game;
    ASSERT_TRUE(cSnapshotRoom::BootAt(game, "grunt_a.map", "test/game/grunt/", "PlayerStart_Grunt"))
        << game.LogText();
    const bool bDone = LeaveAndReturn(game, "grunt_a", "PlayerStart_Grunt",
                                      []()
                                      {
                                          // The old route is cleared first, or the new nodes would
                                          // be added behind those from OnStart. The three waits
                                          // all differ, so nodes restored in the wrong order show
                                          // up in the waits as well as in the names.
                                          cSnapshotRoom::Map()->RunScript(
                                              "ClearEnemyPatrolNodes(\"grunt\");"
                                              "AddEnemyPatrolNode(\"grunt\", \"PathNode_6_-10\", "
                                              "1.5f, \"\");"
                                              "AddEnemyPatrolNode(\"grunt\", \"PathNode_0_-10\", "
                                              "0, \"\");"
                                              "AddEnemyPatrolNode(\"grunt\", \"PathNode_-6_-10\", "
                                              "2, \"\");");
                                      });
    ASSERT_TRUE(bDone) << game.LogText();
    iKazEnemy* pGrunt = dynamic_cast<iKazEnemy*>(
        cSnapshotRoom::Map()->GetEntityByName("grunt", eKazEntityType_Enemy, -1));
    ASSERT_NE(pGrunt, nullptr);
    EXPECT_FALSE(pGrunt->IsActive());
    // Through the small enemy record, not a full one.
    cKazSavedGameMap* pSaved =
        gpBase->mpMapHandler->GetSavedMapCollection()->GetSavedMap("grunt_a", false);
    ASSERT_NE(pSaved, nullptr);
    // Searched for by ID, which ties the record to the very enemy now in the map.
    bool bRecord = false;
    for (const cKazSavedGameEnemy* pRecord : pSaved->mlstEnemies.mlstList)
        bRecord = bRecord || pRecord->mlID == pGrunt->GetID();
    EXPECT_TRUE(bRecord);
    // The script's order and waits, not OnStart's route.
    ASSERT_EQ(pGrunt->mvPatrolNodes.size(), 3u);
    // In the order of the script calls above. Both tables are read with the same index as the
    // enemy's nodes, so the three have to be kept in step.
    const char* vNames[] = {"PathNode_6_-10", "PathNode_0_-10", "PathNode_-6_-10"};
    const float vWaits[] = {1.5f, 0, 2};
    for (size_t i = 0; i < 3; ++i)
    {
        // A node that was not found in the fresh map would be null here, and the next line reads
        // its name.
        ASSERT_NE(pGrunt->mvPatrolNodes[i].mpNode, nullptr);
        EXPECT_EQ(pGrunt->mvPatrolNodes[i].mpNode->GetName(), vNames[i]) << i;
        EXPECT_FLOAT_EQ(pGrunt->mvPatrolNodes[i].mfWaitTime, vWaits[i]) << i;
    }
    game.Shutdown();
}
