// Script areas in a loaded map: a collide callback fires once as a body enters, with the
// states filter, and an area comes back from its save record with its body.
#include <gtest/gtest.h>

#include "TextSearch.h"
#include "MapTestFixture.h"
#include "core/KazBase.h"
#include "map/Area_Script.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "resources/ConfigFile.h"
#include "scene/SoundEntity.h"

using namespace vyr;
using vyrtest::MapTest;

namespace
{
    using vyrtest::Has;

    // The two spots differ only in x: the trigger's body lies at z 5 and is 2 wide in x, so 0 puts
    // the mover on it and 6 leaves it clear.
    const cVector3f kInside(0, 1, 5);
    const cVector3f kOutside(6, 1, 5);
} // namespace

TEST_F(MapTest, AOneShotCollideCallbackFiresOnceAsTheBodyEnters)
{
    BootGame();
    cKazMap* pMap = LoadMap("test_a.map");
    MakeCurrent(pMap);
    iKazArea* pTrigger =
        static_cast<iKazArea*>(pMap->GetEntityByName("ScriptArea_Trigger", eKazEntityType_Area, 0));
    iKazArea* pMover =
        static_cast<iKazArea*>(pMap->GetEntityByName("ScriptArea_Mover", eKazEntityType_Area, 0));
    ASSERT_NE(pTrigger, nullptr);
    ASSERT_NE(pMover, nullptr);
    // The third argument makes the callback one-shot and the last is the states filter; 1 lets
    // only entering through.
    pTrigger->AddCollideCallback(pMover, "OnTriggerCollide", true, 1);
    // A second one for the same entity is refused.
    pTrigger->AddCollideCallback(pMover, "Other", false, 0);
    EXPECT_EQ(pTrigger->GetCollideCallbacks().size(), 1u);
    EXPECT_TRUE(Has(NewLog(), "A callback with entity 'ScriptArea_Mover' already exists!"));

    pMap->Update(0.01f);
    EXPECT_FALSE(Has(NewLog(), "collide"));
    // Three updates inside give a single change of contact. Going out and in again is a second
    // entry, which a lasting callback with filter 1 would report too ("+1+1" in the next test), so
    // a count of one shows that the callback went after its first call.
    pMover->GetBody(0)->SetPosition(kInside);
    for (int i = 0; i < 3; ++i)
        pMap->Update(0.01f);
    pMover->GetBody(0)->SetPosition(kOutside);
    pMap->Update(0.01f);
    pMover->GetBody(0)->SetPosition(kInside);
    pMap->Update(0.01f);

    const std::string sLog = NewLog();
    EXPECT_EQ(vyrtest::CountOf(sLog, "test_a: collide ScriptArea_Trigger ScriptArea_Mover 1"), 1)
        << sLog;
    EXPECT_TRUE(pTrigger->GetCollideCallbacks().empty());
    // The link has two ends, the trigger's callback list and the mover's list of parents. Removing
    // a one-shot has to clear both, or the mover would still name a trigger that no longer watches
    // it.
    EXPECT_TRUE(pMover->GetCollideCallbackParents().empty());
}

TEST_F(MapTest, TheStatesFilterPicksWhichContactChangesCallTheScript)
{
    // Every case moves the mover in, out and in again, which makes the changes +1, -1, +1. Filter
    // 0 passes all three, 1 keeps the two entries and -1 keeps the one leaving. mlLeft is the
    // number of callbacks still on the trigger afterwards.
    struct
    {
        int mlStates;
        bool mbOneShot;
        const char* msExpected;
        size_t mlLeft;
    } vCases[] = {
        {0, false, "+1-1+1", 1},
        {1, false, "+1+1", 1},
        {-1, false, "-1", 1},
        // Survives entering, goes after the first leaving.
        {-1, true, "-1", 0},
    };
    BootGame();
    cKazMap* pMap = LoadMap("test_a.map");
    MakeCurrent(pMap);
    iKazEntity* pTrigger = pMap->GetEntityByID(10, eKazEntityType_Area, -1);
    iKazEntity* pMover = pMap->GetEntityByID(11, eKazEntityType_Area, -1);
    for (const auto& c : vCases)
    {
        // The previous case ended with the mover inside. Moving it out and updating before the
        // callback is added starts each case without contact, so the first kInside counts as an
        // entry and no stray leaving is reported.
        pMover->GetBody(0)->SetPosition(kOutside);
        pMap->Update(0.01f);
        NewLog();
        pTrigger->AddCollideCallback(pMover, "OnTriggerCollide", c.mbOneShot, c.mlStates);
        for (const cVector3f& vPos : {kInside, kOutside, kInside})
        {
            pMover->GetBody(0)->SetPosition(vPos);
            pMap->Update(0.01f);
        }
        std::string sGot;
        const std::string sLog = NewLog();
        // The script logs the state right after the mover's name, and "Mover " is six characters
        // long, so i + 6 is the state's first character: "Mover -1" gives '-' and adds "-1",
        // "Mover 1" gives '1' and adds "+1".
        for (size_t i = sLog.find("Mover "); i != std::string::npos; i = sLog.find("Mover ", i + 1))
        {
            const char cSign = sLog[i + 6];
            sGot += cSign == '-' ? "-1" : "+1";
        }
        EXPECT_EQ(sGot, c.msExpected) << c.mlStates << " " << c.mbOneShot;
        EXPECT_EQ(pTrigger->GetCollideCallbacks().size(), c.mlLeft);
        // In the last case the one-shot has already gone, so this also covers removing a name that
        // is not in the list.
        pTrigger->RemoveCollideCallback("ScriptArea_Mover");
        EXPECT_TRUE(pTrigger->GetCollideCallbacks().empty());
    }

    // An inactive entity is not tested: no calls until it is active again.
    pMover->GetBody(0)->SetPosition(kOutside);
    pTrigger->AddCollideCallback(pMover, "OnTriggerCollide", false, 0);
    pMap->Update(0.01f);
    // The mover is switched off before it is moved in, so the update sees no entry. Once it is
    // active again the overlap counts as new, and state 1 is logged although the body has not
    // moved since.
    pMover->SetActive(false);
    pMover->GetBody(0)->SetPosition(kInside);
    pMap->Update(0.01f);
    EXPECT_FALSE(Has(NewLog(), "collide"));
    pMover->SetActive(true);
    pMap->Update(0.01f);
    EXPECT_TRUE(Has(NewLog(), "collide ScriptArea_Trigger ScriptArea_Mover 1"));
}

TEST_F(MapTest, AScriptAreaComesBackFromItsRecordWithItsBody)
{
    BootGame();
    cKazMap* pMap = LoadMap("test_a.map");
    cKazArea_Script* pTrigger = static_cast<cKazArea_Script*>(
        pMap->GetEntityByName("ScriptArea_Trigger", eKazEntityType_Area, 0));
    pTrigger->SetItemInteraction(true);
    pTrigger->SetActive(false);
    // Switching the area off switches its body off as well; the restored pair is checked for the
    // same below.
    EXPECT_FALSE(pTrigger->GetBody(0)->IsActive());

    cKazArea_Script_SaveData* pData =
        static_cast<cKazArea_Script_SaveData*>(pTrigger->CreateSaveData());
    // CreateSaveData only supplies a record of the area's own type; this call fills it. The test
    // owns the record and deletes it after the restore.
    pTrigger->SaveToSaveData(pData);
    EXPECT_EQ(pData->Serialize_GetTopClass(), "cKazArea_Script_SaveData");
    EXPECT_TRUE(pData->mbItemInteraction);
    EXPECT_NEAR(pData->mvSize.x, 2.0f, 1e-5f);
    // The map's list of entities to be destroyed is worked off at once, so the old area is gone
    // before one of the same name is created and the lookup below can only find the new one.
    // pTrigger is not used after this.
    pMap->DestroyEntity(pTrigger);
    pMap->UpdateToBeDesotroyedEntities(false);

    // The restore takes three calls in this order: the record creates the area in the map, the
    // area reads its state back, then the setup call gets the same record. The record must outlive
    // all three.
    iKazEntity* pBack = pData->CreateEntity(pMap);
    pBack->LoadFromSaveData(pData);
    pBack->SetupSaveData(pData);
    delete pData;

    // The lower-case name finds ScriptArea_Trigger because the lookup ignores case.
    ASSERT_EQ(pMap->GetEntityByName("scriptarea_trigger", eKazEntityType_Area, 0), pBack);
    cKazArea_Script* pArea = static_cast<cKazArea_Script*>(pBack);
    EXPECT_TRUE(pArea->GetItemInteraction());
    // The test never set this name: it came with the loaded map and had to pass through the
    // record.
    EXPECT_EQ(pArea->GetInteractCallback(), "OnTriggerInteract");
    EXPECT_FALSE(pArea->IsActive());
    ASSERT_NE(pArea->GetBody(0), nullptr);
    EXPECT_FALSE(pArea->GetBody(0)->IsActive());
    // The body is a new one, and its user data has to lead to the new area, not to the destroyed
    // one.
    EXPECT_EQ(pArea->GetBody(0)->GetUserData(), pArea);
    EXPECT_NEAR(pArea->GetBody(0)->GetWorldPosition().z, 5.0f, 1e-5f);
    EXPECT_EQ(pArea->GetAttachEntity(), pArea->GetBody(0));
}

TEST_F(MapTest, ScriptAreaVariablesSetItsCallbacksAndFocusDistance)
{
    const std::string sArea = "<Area Name=\"%s\" ID=\"%d\" AreaType=\"Script\" WorldPos=\"0 0 0\" "
                              "Rotation=\"0 0 0\" Scale=\"1 1 1\">\n<UserVariables>\n%s"
                              "</UserVariables>\n</Area>\n";
    auto Area = [&](const char* asName, int alID, const std::string& asVars)
    {
        char sBuf[1024];
        // A finished area has to fit in 1023 characters, since snprintf cuts off the rest, closing
        // tags included.
        snprintf(sBuf, sizeof(sBuf), sArea.c_str(), asName, alID, asVars.c_str());
        return std::string(sBuf);
    };
    auto Var = [](const char* asName, const char* asValue)
    { return std::string("<Var Name=\"") + asName + "\" Value=\"" + asValue + "\" />\n"; };
    AddMap("vars/vars.map",
           Area("plain", 1, "") + Area("item", 2, Var("ItemInteraction", "true")) +
               Area("near", 3,
                    Var("MaxFocusDistance", "0") + Var("PlayerInteractCallback", "Use") +
                        Var("PlayerLookAtCallback", "Look")) +
               Area("pick", 4, Var("PlayerInteractCallback", "Use")),
           "");
    // Set before the boot, this is the distance an area gets when it has no MaxFocusDistance of
    // its own, as "plain" shows with 1.5.
    mGame.SetConfigKey("config/game.cfg", "Player_Interaction", "ScriptArea_MaxFocusDist", "1.5");
    BootGame();
    cKazMap* pMap = LoadMap("vars.map");
    auto Get = [&](const char* asName)
    {
        // Asking for the script subtype is what makes the cast valid.
        return static_cast<cKazArea_Script*>(
            pMap->GetEntityByName(asName, eKazEntityType_Area, eKazAreaType_Script));
    };

    EXPECT_FALSE(Get("plain")->CanInteract(nullptr));
    EXPECT_FLOAT_EQ(Get("plain")->GetMaxFocusDistance(), 1.5f);
    // ItemInteraction alone is enough to make an area interactive, but without an interact
    // callback its crosshair stays the default one.
    EXPECT_TRUE(Get("item")->CanInteract(nullptr));
    EXPECT_EQ(Get("item")->GetFocusCrosshair(nullptr, cVector3f(0)), eKazFocusCrosshair_Default);
    // A distance of 0 written in the map is kept, not taken for a missing value and replaced by
    // 1.5.
    EXPECT_FLOAT_EQ(Get("near")->GetMaxFocusDistance(), 0.0f);
    // From a map file the callbacks stay unless the file says otherwise.
    EXPECT_FALSE(Get("near")->GetInteractCallbackRemove());
    EXPECT_FALSE(Get("near")->GetLookAtCallbackRemove());
    EXPECT_EQ(Get("near")->GetLookAtCallback(), "Look");
    cKazArea_Script* pPick = Get("pick");
    // An interact callback brings the grab crosshair; a custom crosshair, once set, wins over it.
    EXPECT_EQ(pPick->GetFocusCrosshair(nullptr, cVector3f(0)), eKazFocusCrosshair_Grab);
    pPick->SetCustomFocusCrosshair(eKazFocusCrosshair_Pick);
    EXPECT_EQ(pPick->GetFocusCrosshair(nullptr, cVector3f(0)), eKazFocusCrosshair_Pick);
    // The result tells whether there was an interact callback to run: "pick" has one, "plain" has
    // none.
    EXPECT_TRUE(pPick->OnInteract(nullptr, cVector3f(0)));
    EXPECT_FALSE(Get("plain")->OnInteract(nullptr, cVector3f(0)));
}

TEST_F(MapTest, AnAreaPlaysSoundsAtItsBodyAndKeepsPreloadedModels)
{
    BootGame();
    cKazMap* pMap = LoadMap("test_a.map");
    iKazEntity* pTrigger = pMap->GetEntityByID(10, eKazEntityType_Area, -1);
    ASSERT_NE(pTrigger, nullptr);

    EXPECT_EQ(pTrigger->PlaySound("none", "", true, false), nullptr);
    cSoundEntity* pSound = pTrigger->PlaySound("loop", "demo_hum.snt", true, false);
    ASSERT_NE(pSound, nullptr);
    // The sound is named after its owner, an underscore and the given name, and starts at the
    // area's body, z 5. Only the last argument of PlaySound ties it to a parent, the area's attach
    // entity.
    EXPECT_EQ(pSound->GetName(), "ScriptArea_Trigger_loop");
    EXPECT_NEAR(pSound->GetWorldPosition().z, 5.0f, 1e-4f);
    EXPECT_EQ(pSound->GetEntityParent(), nullptr);
    cSoundEntity* pAttached = pTrigger->PlaySound("att", "demo_hum.snt", true, true);
    ASSERT_NE(pAttached, nullptr);
    EXPECT_EQ(pAttached->GetEntityParent(), pTrigger->GetAttachEntity());

    NewLog();
    pTrigger->PreloadEntityModel("fixture_pillar.ent");
    // The name has no extension; the message below shows that ".ent" is added before the file is
    // looked for.
    pTrigger->PreloadEntityModel("no_such_file");
    const std::string sLog = NewLog();
    EXPECT_TRUE(Has(sLog, "Could not load xml file 'no_such_file.ent'")) << sLog;
    // The pillar's model loaded: nothing was said about it.
    EXPECT_FALSE(Has(sLog, "fixture_pillar")) << sLog;
    EXPECT_FALSE(Has(sLog, "when preloading")) << sLog;
}
