// The free lights, sounds and particle systems of a left map: which the snapshot keeps, that
// the ones a script made come back made again, and that records naming objects the fresh map
// does not have are reported one by one while the rest applies.
#include <gtest/gtest.h>

#include <set>

#include "SnapshotRoom.h"
#include "save/SavedGameMap.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"

using namespace vyr;
using vyrtest::cSnapshotRoom;

namespace
{
    cKazSavedGameMap* SnapA()
    {
        cKazSavedGameMapCollection* pMaps = gpBase->mpMapHandler->GetSavedMapCollection();
        return pMaps ? pMaps->GetSavedMap("snap_a", false) : nullptr;
    }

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

    std::set<std::string> setLights, setSounds, setPS;
    std::map<std::string, int> mapIDs;
    bool bSpawnedPS = false, bSpawnedHum = false, bUnsavedPS = true, bFreeSparks = false;
    std::vector<S::tStep> vSteps = {
        S::Wait(3),
        S::Do(
            []()
            {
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
            light.mlID = 999;
            pSaved->mlstLights.mlstList.push_back(light);
            cEngineSound_SaveData sound;
            sound.msName = "ghost_hum";
            sound.msSoundDataName = "snap_hum.snt";
            sound.mlID = 998;
            pSaved->mlstSounds.mlstList.push_back(sound);
            cEngineSound_SaveData made;
            made.msName = "made_hum";
            made.msSoundDataName = "no_such_sound.snt";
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
    EXPECT_EQ(mapIDs["free_hum"], 51);
    EXPECT_EQ(mapIDs["free_sparks"], 52);
    EXPECT_LT(mapIDs["spawned_ps"], 0);

    // Back in snap_a: the map file's sparks run on, the script's saved system and sound are
    // made again, the unsaved one is gone with the old map.
    EXPECT_TRUE(bFreeSparks);
    EXPECT_TRUE(bSpawnedPS);
    EXPECT_TRUE(bSpawnedHum);
    EXPECT_FALSE(bUnsavedPS);
    EXPECT_EQ(vyrtest::CountOf(sLog, "Could not find saved light 'ghost_light'"), 1) << sLog;
    EXPECT_EQ(vyrtest::CountOf(sLog, "Could not create or find sound 'ghost_hum' of file "
                                     "'snap_hum.snt'"),
              1)
        << sLog;
    EXPECT_EQ(vyrtest::CountOf(sLog, "Could not create or find sound 'made_hum' of file "
                                     "'no_such_sound.snt'"),
              1);
    EXPECT_EQ(vyrtest::CountOf(sLog, "Could not create particle system 'no_such_system.ps'"), 1);
    EXPECT_EQ(vyrtest::CountOf(sLog, "snap_a: OnStart"), 1);
    room.mGame.Shutdown();
}
