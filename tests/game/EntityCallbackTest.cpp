// The entity base: its script callbacks with their call texts, the connections that pass a
// state on, and the save protocol that brings callbacks and connections back by ID.
#include <gtest/gtest.h>

#include "TextSearch.h"
#include "EntityTestTypes.h"
#include "LogCapture.h"
#include "MapTestFixture.h"
#include "TestSupport.h"
#include "system/SerializeClass.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cTestEntity;
using vyrtest::cTestEntity_SaveData;
using vyrtest::MapTest;

namespace
{
    using vyrtest::Has;

    // Every function prints all its arguments in brackets, so a log line shows which values the
    // engine put in the call and in what order. The tests also set "Look" and "Collide", which are
    // not defined here: those names are stored and saved, not run.
    const char* kCallbackScript =
        "void Cb(string &in a, string &in b) { Print(\"Cb [\" + a + \"] [\" + b + \"]\\n\"); }\n"
        "void Use(string &in a) { Print(\"Use [\" + a + \"]\\n\"); }\n"
        "void State(string &in a, int s) { Print(\"State [\" + a + \"] \" + s + \"\\n\"); }\n"
        "void Conn(string &in c, string &in a, string &in b, int s) "
        "{ Print(\"Conn [\" + c + \"] [\" + a + \"] [\" + b + \"] \" + s + \"\\n\"); }\n";

    class EntityTest : public MapTest
    {
    protected:
        // The closing NewLog() is called to drop the lines from boot and map load, so that each
        // test's own read starts with its first action.
        void SetUp() override
        {
            AddMap("entities/entities.map", "", kCallbackScript);
            BootGame();
            mpMap = LoadMap("entities.map");
            MakeCurrent(mpMap);
            mpLever = Add("lever", 100);
            mpDoor = Add("door", 101);
            mpGate = Add("gate", 102);
            NewLog();
        }

        // The constructor ties the entity to the map, but AddEntity() puts it among the map's
        // entities. The IDs passed in are fixed because the save test looks for 100, 101 and 102
        // in its data and log.
        cTestEntity* Add(const char* asName, int alID)
        {
            cTestEntity* pEntity = new cTestEntity(asName, alID, mpMap);
            mpMap->AddEntity(pEntity);
            return pEntity;
        }

        cKazMap* mpMap = nullptr;
        cTestEntity* mpLever = nullptr;
        cTestEntity* mpDoor = nullptr;
        cTestEntity* mpGate = nullptr;
    };
} // namespace

TEST_F(EntityTest, CallbacksRunTheirCallTextsAndInteractOnesGoAfterOneRunWhenAsked)
{
    // No callback is set yet, so this run has to print nothing. The count of one below covers both
    // OnUse runs.
    mpLever->RunCallbackFunc("OnUse");
    mpLever->SetCallbackFunc("Cb");
    mpLever->RunCallbackFunc("OnUse");
    // With the remove flag set, the first run clears the callback and the second finds nothing to
    // call. The door's flag is false, so its two runs both print.
    mpLever->SetPlayerInteractCallback("Use", true);
    mpLever->RunInteractCallbackFunc();
    mpLever->RunInteractCallbackFunc();
    mpDoor->SetPlayerInteractCallback("Use", false);
    mpDoor->RunInteractCallbackFunc();
    mpDoor->RunInteractCallbackFunc();

    const std::string sLog = NewLog();
    EXPECT_EQ(vyrtest::CountOf(sLog, "Cb [lever] [OnUse]"), 1) << sLog;
    EXPECT_EQ(vyrtest::CountOf(sLog, "Use [lever]"), 1);
    EXPECT_EQ(mpLever->GetInteractCallback(), "");
    EXPECT_EQ(vyrtest::CountOf(sLog, "Use [door]"), 2);
}

TEST_F(EntityTest, AStateChangePassesAlongTheConnectionsThatTakeIt)
{
    mpLever->SetConnectionStateChangeCallback("State");
    // c1 inverts and its filter 0 takes both states; c2 passes the state as it is and takes 1
    // alone. The lever's 1 therefore reaches the door as -1 and the gate as 1, and the lever's -1
    // reaches the door as 1 and the gate not at all.
    mpLever->AddConnection("c1", mpDoor, true, 0, "Conn");
    mpLever->AddConnection("c2", mpGate, false, 1, "");

    mpLever->ConnectionStateChange(1);
    mpLever->ConnectionStateChange(-1);

    ASSERT_EQ(mpDoor->mvReceived.size(), 2u);
    EXPECT_EQ(mpDoor->mvReceived[0], std::make_pair(static_cast<iKazEntity*>(mpLever), -1));
    EXPECT_EQ(mpDoor->mvReceived[1].second, 1);
    ASSERT_EQ(mpGate->mvReceived.size(), 1u);
    EXPECT_EQ(mpGate->mvReceived[0].second, 1);

    const std::string sLog = NewLog();
    EXPECT_TRUE(Has(sLog, "State [lever] 1\n")) << sLog;
    EXPECT_TRUE(Has(sLog, "State [lever] -1\n"));
    EXPECT_TRUE(Has(sLog, "Conn [c1] [lever] [door] -1\n"));
    EXPECT_TRUE(Has(sLog, "Conn [c1] [lever] [door] 1\n"));
    // The lever's own state callback has to run before its connections are served.
    EXPECT_LT(sLog.find("State [lever] 1"), sLog.find("Conn [c1] [lever] [door] -1"));
}

TEST_F(EntityTest, ASavedEntityComesBackWithItsCallbacksConnectionsAndCollideCallbacks)
{
    mpLever->SetCallbackFunc("Cb");
    mpLever->SetPlayerInteractCallback("Use", false);
    mpLever->SetPlayerLookAtCallback("Look", false);
    mpLever->SetMaxFocusDistance(3.5f);
    mpLever->SetInteractionDisabled(true);
    mpLever->AddConnection("c1", mpDoor, true, 1, "Conn");
    mpLever->AddConnection("lost", mpGate, false, 0, "");
    mpLever->AddCollideCallback(mpDoor, "Collide", true, -1);
    mpLever->SetActive(false);

    cTestEntity_SaveData saved;
    mpLever->SaveToSaveData(&saved);
    EXPECT_EQ(saved.mlID, 100);
    EXPECT_EQ(saved.mlEntityType, eKazEntityType_Prop);
    ASSERT_EQ(saved.mvConnections.mvVector.size(), 2u);
    // A connection is saved as its target's ID and not as a pointer, which is why the target has
    // to be looked up again on loading.
    EXPECT_EQ(saved.mvConnections.mvVector[0].mlEntityId, 101);
    ASSERT_EQ(saved.mlstCollideCallbacks.mlstList.size(), 1u);
    EXPECT_EQ(saved.mlstCollideCallbacks.mlstList.front().mlCollideEntity, 101);
    EXPECT_EQ(saved.mlstCollideCallbacks.mlstList.front().mlStates, -1);

    // Through a save file and back, then onto a new entity once the targets exist; the gate
    // is gone by then.
    const std::string sFile = mGame.File("entity.sav");
    ASSERT_TRUE(cSerializeClass::SaveToFile(&saved, cString::To16Char(sFile), "Save"));
    cTestEntity_SaveData loaded;
    ASSERT_TRUE(cSerializeClass::LoadFromFile(&loaded, cString::To16Char(sFile)));
    // The lever goes too, which frees ID 100 for its successor. From here on the test uses neither
    // mpLever nor mpGate.
    mpMap->DestroyEntity(mpLever);
    mpMap->DestroyEntity(mpGate);
    mpMap->UpdateToBeDesotroyedEntities(false);
    // Destroying the lever also has to take it out of the door's list of parents, or the door
    // would keep a link to a dead entity.
    EXPECT_TRUE(mpDoor->GetCollideCallbackParents().empty());

    // CreateEntity() gives back an entity with the saved name and ID that is already in the map.
    // The other data follows in two steps, with the door in place by then so that ID 101 can be
    // found.
    iKazEntity* pBack = loaded.CreateEntity(mpMap);
    pBack->LoadFromSaveData(&loaded);
    pBack->SetupSaveData(&loaded);
    const std::string sLog = NewLog();

    EXPECT_EQ(pBack->GetName(), "lever");
    EXPECT_EQ(pBack->GetID(), 100);
    EXPECT_FALSE(pBack->IsActive());
    EXPECT_EQ(pBack->GetCallbackFunc(), "Cb");
    EXPECT_EQ(pBack->GetInteractCallback(), "Use");
    EXPECT_FALSE(pBack->GetInteractCallbackRemove());
    EXPECT_EQ(pBack->GetLookAtCallback(), "Look");
    EXPECT_FLOAT_EQ(pBack->GetMaxFocusDistance(), 3.5f);
    EXPECT_TRUE(pBack->GetInteractionDisabled());
    ASSERT_EQ(pBack->GetConnections().size(), 2u);
    EXPECT_EQ(pBack->GetConnections()[0]->mpEntity, mpDoor);
    EXPECT_TRUE(pBack->GetConnections()[0]->mbInvertStateSent);
    // The lost connection stays in the list with a null target, so code that walks the connections
    // has to allow for null.
    EXPECT_EQ(pBack->GetConnections()[1]->mpEntity, nullptr);
    EXPECT_TRUE(Has(sLog, "Could not find entity  with id 102 for connection 'lost'")) << sLog;
    ASSERT_EQ(pBack->GetCollideCallbacks().size(), 1u);
    EXPECT_EQ(pBack->GetCollideCallbacks().front()->mpEntity, mpDoor);
    EXPECT_EQ(mpDoor->GetCollideCallbackParents().size(), 1u);

    // A connection whose target was not found passes nothing.
    pBack->SetActive(true);
    pBack->ConnectionStateChange(1);
    // The one entry comes from c1, which inverts and takes state 1 alone. The filter thus looks at
    // the state before it is inverted: -1 would not have passed.
    EXPECT_EQ(mpDoor->mvReceived.size(), 1u);

    // Deleting the door takes the callback that names it out of the lever at once.
    mpMap->DestroyEntity(mpDoor);
    mpMap->UpdateToBeDesotroyedEntities(false);
    EXPECT_TRUE(pBack->GetCollideCallbacks().empty());
}
