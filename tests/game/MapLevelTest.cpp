// The level state of a map: script timers, variables, use-item callbacks and the check point
// with the music it keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "TextSearch.h"
#include "EntityTestTypes.h"
#include "LogCapture.h"
#include "MapTestFixture.h"
#include "NoGameBase.h"
#include "core/KazBase.h"
#include "hud/MusicHandler.h"
#include "map/AreaNodes.h"
#include "system/LowLevelSystem.h"
#include "scene/MeshEntity.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"

using namespace vyr;
using vyrtest::MapTest;

namespace
{
    using vyrtest::Has;

    // Each function is given the name of the timer that called it and prints it, so the log shows
    // which timers fired and in what order. RemoveLater and AddNew also change the timer list
    // while the map is going through it.
    const char* kTimerScript =
        "void T(string &in n) { Print(\"T \" + n + \"\\n\"); }\n"
        "void RemoveLater(string &in n) { Print(\"T \" + n + \"\\n\"); RemoveTimer(\"later\"); }\n"
        "void AddNew(string &in n) { Print(\"T \" + n + \"\\n\"); AddTimer(\"fresh\", 0, \"T\"); "
        "}\n";
} // namespace

TEST(MapTimers, TimesAreAtLeastAMillisecondAndRemovalTakesEveryTimerOfTheName)
{
    vyrtest::cNoGameBase base;
    cKazMap map("timers");
    map.AddTimer("zero", 0, "F");
    map.AddTimer("negative", -3, "F");
    map.AddTimer("twice", 1, "First");
    map.AddTimer("twice", 2, "Second");
    // Times of 0 and -3 are both raised to 0.001, so a timer survives at least until the next
    // update.
    EXPECT_FLOAT_EQ(map.GetTimer("zero")->mfCount, 0.001f);
    EXPECT_FLOAT_EQ(map.GetTimer("negative")->mfCount, 0.001f);
    EXPECT_FALSE(map.GetTimer("zero")->mbDestroyMe);
    // Two timers may share a name. The look-up gives the one added first.
    EXPECT_EQ(map.GetTimer("twice")->msFunction, "First");
    EXPECT_EQ(map.GetTimer("none"), nullptr);

    map.RemoveTimer("twice");
    EXPECT_EQ(map.GetTimer("twice"), nullptr);
    // Four timers were added and both named "twice" are gone, which leaves "zero" and "negative".
    EXPECT_EQ(map.GetTimerList().size(), 2u);

    // Run out, they go whether a script ran them or not.
    map.UpdateTimers(0.0001f);
    EXPECT_EQ(map.GetTimerList().size(), 2u);
    // The first step left 0.001 - 0.0001 = 0.0009 on both timers, and this one takes them below 0.
    map.UpdateTimers(0.001f);
    EXPECT_TRUE(map.GetTimerList().empty());
}

TEST_F(MapTest, TimersFireInOrderAndWhatTheirFunctionsDoWaitsForItsTurn)
{
    AddMap("timers/timers.map", "", kTimerScript);
    BootGame();
    cKazMap* pMap = LoadMap("timers.map");
    MakeCurrent(pMap);
    // NewLog gives the text added since it was last called. Calling it here drops what the boot
    // and the load wrote, so the searches below see the timers' output alone.
    NewLog();

    pMap->AddTimer("a", 0.1f, "T");
    pMap->AddTimer("rm", 0.1f, "RemoveLater");
    pMap->AddTimer("later", 0.1f, "T");
    pMap->AddTimer("add", 0.1f, "AddNew");
    pMap->AddTimer("waits", 5, "T");
    // One step of 0.2 takes the four timers of 0.1 past their end together, so their order comes
    // from the list and not from their times. "waits" has 4.8 left.
    pMap->Update(0.2f);

    // "later", removed by a call in the same pass, had run out and still fires, once; the
    // timer a call adds does not fire in the step that made it.
    std::string sLog = NewLog();
    const size_t a = sLog.find("T a\n"), rm = sLog.find("T rm\n"), later = sLog.find("T later\n"),
                 add = sLog.find("T add\n");
    // A missing text is found at npos, the largest value. With "add" known to be present, the
    // chain of comparisons below fails if any of the others is missing.
    ASSERT_NE(add, std::string::npos) << sLog;
    EXPECT_LT(a, rm);
    EXPECT_LT(rm, later);
    EXPECT_LT(later, add);
    // The first and the last occurrence are the same, so the line was printed exactly once.
    EXPECT_EQ(sLog.find("T later\n"), sLog.rfind("T later\n"));
    EXPECT_FALSE(Has(sLog, "T fresh"));
    // The two left are "waits" and the new "fresh".
    ASSERT_EQ(pMap->GetTimerList().size(), 2u);
    EXPECT_NE(pMap->GetTimer("fresh"), nullptr);

    // "fresh" was added with time 0, raised to 0.001, so this step of 0.01 is enough to fire it.
    pMap->Update(0.01f);
    sLog = NewLog();
    EXPECT_TRUE(Has(sLog, "T fresh"));
    EXPECT_FALSE(Has(sLog, "T later"));
    EXPECT_EQ(pMap->GetTimerList().size(), 1u);
}

TEST(MapVariables, AVariableIsMadeOnFirstUseAndStaysWhereItIs)
{
    vyrtest::cNoGameBase base;
    cKazMap map("vars");
    cKazScriptVar* pVar = map.GetVar("door_open");
    ASSERT_NE(pVar, nullptr);
    EXPECT_EQ(pVar->msName, "door_open");
    EXPECT_EQ(pVar->msVal, "");
    pVar->msVal = "1";
    // Callers may keep the pointer that GetVar returns. A hundred more variables make the
    // container grow, and the first one must neither move nor lose its value.
    for (int i = 0; i < 100; ++i)
        map.GetVar("other_" + std::to_string(i));
    EXPECT_EQ(map.GetVar("door_open"), pVar);
    EXPECT_EQ(pVar->msVal, "1");
    EXPECT_EQ(map.GetVarMap().size(), 101u);
    EXPECT_EQ(map.GetVarMap().begin()->first, "door_open");
}

TEST(MapUseItemCallbacks, MatchExactlyAndRemoveByNameOrByCallback)
{
    vyrtest::cNoGameBase base;
    cKazMap map("items");
    // Both callbacks share the item and the function, so only the pair of item and entity tells
    // them apart.
    map.AddUseItemCallback("cb1", "key", "door", "UseKey", true);
    map.AddUseItemCallback("cb2", "key", "chest", "UseKey", false);
    // Case counts here, unlike in the map's look-up of entities by name.
    EXPECT_EQ(map.GetUseItemCallback("Key", "door"), nullptr);
    cKazUseItemCallback* pCb = map.GetUseItemCallback("key", "door");
    ASSERT_NE(pCb, nullptr);
    EXPECT_EQ(pCb->msName, "cb1");
    EXPECT_TRUE(pCb->mbAutoDestroy);

    // The second argument can hold the removal back: with "other" the callback stays in the list.
    map.RemoveUseItemCallback(pCb, "other");
    EXPECT_EQ(map.GetUseItemCallback("key", "door"), pCb);
    map.RemoveUseItemCallback(pCb, "");
    EXPECT_EQ(map.GetUseItemCallback("key", "door"), nullptr);

    vyrtest::LogCapture log;
    // An unknown name is logged and removes nothing, so "cb2" is still there for the next call to
    // take out.
    map.RemoveUseItemCallback("missing");
    EXPECT_TRUE(Has(log.Text(), "Could not find use item callback 'missing'!"));
    map.RemoveUseItemCallback("cb2");
    EXPECT_TRUE(map.GetUseItemCallbackList().empty());
}

TEST(MapCheckPoint, ItsMusicMembersStartSetAndAreKeptWhenNoSlotQualifies)
{
    vyrtest::cNoGameBase base;
    // Built over memory full of junk: whatever the constructor leaves unset shows.
    alignas(cKazMap) unsigned char vBuffer[sizeof(cKazMap)];
    // Every byte is set to a value other than 0, so a number or flag that the constructor forgot
    // would not happen to read as 0 or false.
    memset(vBuffer, 0xA5, sizeof(vBuffer));
    // Placement new builds the map inside the buffer. It must not be deleted, and its destructor
    // has to be called by hand, as the end of the test does.
    cKazMap* pMap = new (vBuffer) cKazMap("junk");
    EXPECT_EQ(pMap->msCheckPointName, "");
    EXPECT_EQ(pMap->msCheckPointMusic, "");
    EXPECT_EQ(pMap->mlCheckPointCount, 0);
    EXPECT_EQ(pMap->mlCheckPointMusicPrio, 0);
    EXPECT_FALSE(pMap->mbCheckPointMusicResume);
    EXPECT_FLOAT_EQ(pMap->mfCheckPointMusicVolume, 1.0f);

    // A check point set while no music plays keeps those values.
    pMap->SetCheckPoint("cp", "start", "");
    EXPECT_EQ(pMap->msCheckPointMusic, "");
    EXPECT_EQ(pMap->mlCheckPointMusicPrio, 0);
    EXPECT_FLOAT_EQ(pMap->mfCheckPointMusicVolume, 1.0f);
    pMap->~cKazMap();
}

TEST(MapCheckPoint, TheMusicIsTheHighestLoopingSlotWithoutTheInGameVolume)
{
    vyrtest::cNoGameBase base;
    auto Slot = [](const char* asFile, bool abLoop, bool abResume, float afVolume, bool abFx)
    {
        cKazCheckPointMusicSlot slot;
        slot.msFile = asFile;
        slot.mbLoop = abLoop;
        slot.mbResume = abResume;
        slot.mfVolume = afVolume;
        slot.mbSpecialEffect = abFx;
        return slot;
    };
    struct
    {
        // A slot's index is its priority, so the last element is the highest.
        std::vector<cKazCheckPointMusicSlot> mvSlots;
        // The slots hold volumes with the in-game volume multiplied in, and the recorded one has
        // it divided out again: 0.4 / 0.5 = 0.8 in the first case. With 0 there is no division, so
        // 0.3 stays 0.3.
        float mfInGame;
        const char* msFile;
        int mlPrio;
        bool mbResume;
        float mfVolume;
    } vCases[] = {
        {{Slot("low.ogg", true, true, 0.4f, false)}, 0.5f, "low.ogg", 0, true, 0.8f},
        // The top slot does not loop: the lower one that does is taken.
        {{Slot("", false, false, 0, false), Slot("loop.ogg", true, false, 0.5f, false),
          Slot("once.ogg", false, true, 1, false)},
         1.0f,
         "loop.ogg",
         1,
         false,
         0.5f},
        // Enemy music is no check-point music; an in-game volume of 0 leaves the volume.
        {{Slot("calm.ogg", true, true, 0.3f, false), Slot("chase.ogg", true, false, 1, true)},
         0.0f,
         "calm.ogg",
         0,
         true,
         0.3f},
        {{Slot("chase.ogg", true, false, 1, true)}, 1.0f, "", 0, false, 1.0f},
        {{}, 1.0f, "", 0, false, 1.0f},
    };
    for (const auto& c : vCases)
    {
        // A new map for each case, because a list without a fitting slot leaves the members alone.
        // The last two cases therefore expect the start values: priority 0, no resume and volume
        // 1.
        cKazMap map("music");
        map.RecordCheckPointMusic(c.mvSlots, c.mfInGame);
        EXPECT_EQ(map.msCheckPointMusic, c.msFile);
        EXPECT_EQ(map.mlCheckPointMusicPrio, c.mlPrio) << c.msFile;
        EXPECT_EQ(map.mbCheckPointMusicResume, c.mbResume) << c.msFile;
        EXPECT_FLOAT_EQ(map.mfCheckPointMusicVolume, c.mfVolume) << c.msFile;
    }
}

TEST_F(MapTest, ACheckPointCallsItsCallbackWithTheTimesItWasLoadedBefore)
{
    BootGame();
    cKazMap* pMap = LoadMap("test_a.map");
    MakeCurrent(pMap);
    pMap->SetCheckPoint("cp1", "PlayerStart_Back", "OnCheckPoint");
    // The same name again changes nothing, not even the start node or the callback.
    pMap->SetCheckPoint("cp1", "PlayerStart_A", "Other");
    EXPECT_EQ(pMap->msCheckPointStartPos, "PlayerStart_Back");
    EXPECT_EQ(pMap->msCheckPointCallback, "OnCheckPoint");
    NewLog();

    // The callback gets the count from before the load, so three loads print 0, 1 and 2 while the
    // member ends at 3.
    for (int i = 0; i < 3; ++i)
        pMap->LoadCheckPoint();
    const std::string sLog = NewLog();
    const size_t l0 = sLog.find("test_a: check point cp1 0"),
                 l1 = sLog.find("test_a: check point cp1 1"),
                 l2 = sLog.find("test_a: check point cp1 2");
    ASSERT_NE(l2, std::string::npos) << sLog;
    EXPECT_LT(l0, l1);
    EXPECT_LT(l1, l2);
    EXPECT_EQ(pMap->mlCheckPointCount, 3);

    // A new name starts the count again; a missing start node falls back with an error.
    pMap->SetCheckPoint("cp2", "NoSuchStart", "OnCheckPoint");
    // The missing start node does not end the load: the error is logged and the callback still
    // runs. It prints 0, although the check point before had reached 3.
    pMap->LoadCheckPoint();
    const std::string sLater = NewLog();
    EXPECT_TRUE(Has(sLater, "StartPos 'NoSuchStart' does not exist!"));
    EXPECT_TRUE(Has(sLater, "test_a: check point cp2 0"));
}

TEST_F(MapTest, ACheckPointKeepsTheGamesLoopingMusicAndStartsItAgainWhenLoaded)
{
    BootGame();
    cKazMap* pMap = LoadMap("test_a.map");
    MakeCurrent(pMap);
    cKazMusicHandler* pMusic = gpBase->mpMusicHandler;
    ASSERT_NE(pMusic, nullptr);
    const float fInGame = pMusic->GetInGameMusicVolume();
    // A volume of 0 would skip the division when the music is recorded, and the comparison with
    // 0.5 below would then mean nothing.
    ASSERT_GT(fInGame, 0);
    // Slot 3 loops, resumes and is no special effect, so it qualifies. The call after it fills
    // slot 6 with a looping special effect, which is higher but does not.
    pMusic->Play("calm.ogg", true, 0.5f, 0, 3, true, false);
    // Enemy music above it is passed over.
    pMusic->Play("chase.ogg", true, 1, 0, 6, false, true);
    pMap->SetCheckPoint("cp", "PlayerStart_A", "");
    EXPECT_EQ(pMap->msCheckPointMusic, "calm.ogg");
    EXPECT_EQ(pMap->mlCheckPointMusicPrio, 3);
    EXPECT_TRUE(pMap->mbCheckPointMusicResume);
    EXPECT_FLOAT_EQ(pMap->mfCheckPointMusicVolume, 0.5f);

    // Stopped since, it plays again in its slot when the player returns to the check point.
    pMusic->Stop(0.1f, 6);
    // Both slots are stopped, so whatever slot 3 holds after the load was put there by the check
    // point.
    pMusic->Stop(0.1f, 3);
    ASSERT_EQ(pMusic->GetSlot(3).msFile, "");
    pMap->LoadCheckPoint();
    const cKazMusic& slot = pMusic->GetSlot(3);
    EXPECT_EQ(slot.msFile, "calm.ogg");
    EXPECT_TRUE(slot.mbLoop);
    EXPECT_TRUE(slot.mbResume);
    EXPECT_FALSE(slot.mbSpecialEffect);
    // Played again, the recorded 0.5 is multiplied by the in-game volume once more. Recording the
    // slot's volume without dividing would make the music quieter with each return.
    EXPECT_FLOAT_EQ(slot.mfVolume, 0.5f * fInGame);
}

TEST_F(MapTest, ADissolveCopyFadesOutOverItsTimeAndIsThenRemoved)
{
    BootGame();
    cKazMap* pMap = LoadMap("test_a.map");
    cMeshEntity* pSource = nullptr;
    cMeshEntityIterator it = pMap->GetWorld()->GetStaticMeshEntityIterator();
    // The search ends at the first match, and the assert after it catches a map without this
    // pillar.
    while (it.HasNext() && pSource == nullptr)
    {
        cMeshEntity* pEntity = it.Next();
        if (pEntity->GetName() == "pillar_1")
            pSource = pEntity;
    }
    ASSERT_NE(pSource, nullptr);

    pMap->AddDissolveEntity(pSource, 1.0f);
    ASSERT_EQ(pMap->GetDissolveEntityList().size(), 1u);
    cMeshEntity* pCopy = pMap->GetDissolveEntityList().front()->mpMeshEntity;
    EXPECT_EQ(pCopy->GetName(), "pillar_1_Dissolve");
    // The source is static, but the copy is a dynamic mesh entity, which is why it is looked for
    // among the dynamic ones at the end.
    EXPECT_FALSE(pCopy->IsStatic());
    EXPECT_EQ(pCopy->GetMesh(), pSource->GetMesh());
    // Posed like the source, part by part.
    const cVector3f vSourcePart = pSource->GetSubMeshEntity(0)->GetWorldPosition();
    EXPECT_NEAR(vSourcePart.x, 4.0f, 1e-4f);
    EXPECT_NEAR(pCopy->GetSubMeshEntity(0)->GetWorldPosition().x, vSourcePart.x, 1e-4f);
    EXPECT_NEAR(pCopy->GetSubMeshEntity(0)->GetWorldPosition().y, vSourcePart.y, 1e-4f);

    // The amount starts at 1 and falls by step / time: three steps of 0.25 over 1 second leave 1 -
    // 0.75 = 0.25. The fourth step brings it to 0 and removes the copy.
    for (int i = 0; i < 3; ++i)
        pMap->Update(0.25f);
    ASSERT_EQ(pMap->GetDissolveEntityList().size(), 1u);
    EXPECT_NEAR(pMap->GetDissolveEntityList().front()->mfAmount, 0.25f, 1e-4f);
    pMap->Update(0.25f);
    EXPECT_TRUE(pMap->GetDissolveEntityList().empty());
    // The copy is looked up by name because pCopy must not be read once the fade is over.
    EXPECT_EQ(pMap->GetWorld()->GetDynamicMeshEntity("pillar_1_Dissolve"), nullptr);
    // The source stays as it was.
    EXPECT_NEAR(pSource->GetSubMeshEntity(0)->GetWorldPosition().x, 4.0f, 1e-4f);
}

TEST_F(MapTest, ATimerFiresBeforeTheEntitiesOfItsStepAreUpdated)
{
    AddMap("order/order.map", "", kTimerScript);
    BootGame();
    cKazMap* pMap = LoadMap("order.map");
    MakeCurrent(pMap);
    vyrtest::cTestEntity* pEntity = new vyrtest::cTestEntity("watcher", 0, pMap);
    pEntity->mOnUpdate = []() { Log("watcher update\n"); };
    pMap->AddEntity(pEntity);
    // Time 0 becomes 0.001, so the timer runs out within the single step of 0.01 in which the
    // entity is also updated.
    pMap->AddTimer("tick", 0, "T");
    NewLog();
    pMap->Update(0.01f);
    const std::string sLog = NewLog();
    ASSERT_NE(sLog.find("watcher update"), std::string::npos) << sLog;
    // If the timer had not fired, its text would be found at npos and the comparison would fail,
    // so this line proves both the firing and the order.
    EXPECT_LT(sLog.find("T tick"), sLog.find("watcher update"));
}
