// Every prop kind's save record through a file and back: the prop is saved, the record read
// from its XML, the prop made again from the record, and saved again; the second file must
// equal the first. Then records whose engine-object lists are shorter than the prop's objects,
// as a changed entity file or a file from elsewhere gives them, and records of broken joints.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "SnapshotRoom.h"
#include "core/KazBase.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/PhysicsJoint.h"
#include "props/Prop.h"
#include "props/PropSaveData.h"
#include "props/Prop_Chest.h"
#include "props/Prop_Lever.h"
#include "props/Prop_MultiSlider.h"
#include "props/Prop_SwingDoor.h"
#include "engine/Engine.h"
#include "math/Math.h"
#include "resources/Resources.h"
#include "scene/Light.h"
#include "scene/ParticleSystem.h"
#include "system/SerializeClass.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    cKazMap* Map()
    {
        return gpBase->mpMapHandler->GetCurrentMap();
    }

    iKazProp* Prop(const std::string& asName)
    {
        return dynamic_cast<iKazProp*>(Map()->GetEntityByName(asName, eKazEntityType_Prop, -1));
    }

    ::testing::AssertionResult Boot(cGameHarness& aGame)
    {
        return vyrtest::cSnapshotRoom::BootAt(aGame, "kinds.map", "test/game/snapshot/",
                                              "PlayerStart_Kinds");
    }

    // The prop's record written to a file, as text; "" when it cannot be written.
    std::string SaveText(cGameHarness& aGame, iKazEntity_SaveData* apData,
                         const std::string& asFile)
    {
        const std::string sPath = aGame.File(asFile);
        if (!cSerializeClass::SaveToFile(apData, cString::To16Char(sPath), "Save"))
            return "";
        return vyrtest::ReadFile(sPath);
    }

    // Saves the prop, reads the record back from its file, destroys the prop and makes it again
    // from the read record. Returns the new prop (null on failure) and leaves the read record in
    // apLoaded; afEdit may change the record's file text before it is read.
    iKazProp* Remake(cGameHarness& aGame, const std::string& asName,
                     std::unique_ptr<iKazEntity_SaveData>& apLoaded, std::string& asFirstText,
                     const std::function<void(std::string&)>& afEdit = {})
    {
        iKazProp* pProp = Prop(asName);
        if (pProp == nullptr)
            return nullptr;
        std::unique_ptr<iKazEntity_SaveData> pSaved(pProp->CreateSaveData());
        pProp->SaveToSaveData(pSaved.get());
        asFirstText = SaveText(aGame, pSaved.get(), asName + "_1.xml");
        std::string sText = asFirstText;
        if (afEdit)
            afEdit(sText);
        const std::string sPath = aGame.File(asName + "_edited.xml");
        vyrtest::WriteFile(sPath, sText);
        apLoaded.reset(pProp->CreateSaveData());
        if (!cSerializeClass::LoadFromFile(apLoaded.get(), cString::To16Char(sPath)))
            return nullptr;
        Map()->DestroyEntity(pProp);
        Map()->UpdateToBeDesotroyedEntities(false);
        iKazProp* pFresh = dynamic_cast<iKazProp*>(apLoaded->CreateEntity(Map()));
        if (pFresh == nullptr)
            return nullptr;
        pFresh->LoadFromSaveData(apLoaded.get());
        pFresh->SetupSaveData(apLoaded.get());
        return pFresh;
    }

    // Empties the container of that name in a record's XML; false when there is none. Inner
    // containers may be open or self-closing.
    bool EmptyContainer(std::string& asText, const std::string& asName)
    {
        const size_t lOpen = asText.find("<container type=\"100\" name=\"" + asName + "\"");
        if (lOpen == std::string::npos)
            return false;
        const size_t lBody = asText.find('>', lOpen);
        if (lBody == std::string::npos || asText[lBody - 1] == '/')
            return false;
        size_t lPos = lBody + 1;
        int lDepth = 0;
        while (true)
        {
            const size_t lInner = asText.find("<container", lPos);
            const size_t lClose = asText.find("</container>", lPos);
            if (lClose == std::string::npos)
                return false;
            if (lInner != std::string::npos && lInner < lClose)
            {
                const size_t lEnd = asText.find('>', lInner);
                if (asText[lEnd - 1] != '/')
                    ++lDepth;
                lPos = lEnd + 1;
                continue;
            }
            if (lDepth == 0)
            {
                asText.erase(lBody + 1, lClose - lBody - 1);
                return true;
            }
            --lDepth;
            lPos = lClose + 1;
        }
    }

    // The first line where the two texts differ, for the failure message.
    std::string FirstDifference(const std::string& asA, const std::string& asB)
    {
        size_t lPos = 0;
        while (lPos < asA.size() && lPos < asB.size() && asA[lPos] == asB[lPos])
            ++lPos;
        const size_t lStart =
            asA.rfind('\n', lPos) == std::string::npos ? 0 : asA.rfind('\n', lPos);
        return "first:  " + asA.substr(lStart, 200) + "\nsecond: " + asB.substr(lStart, 200);
    }
} // namespace

TEST(PropSaveRoundTrip, EveryPropKindComesBackFromItsFileAsItWasSaved)
{
    cGameHarness game;
    ASSERT_TRUE(Boot(game)) << game.LogText();
    // (prop, its record's class)
    const std::map<std::string, std::string> mapKinds = {
        {"object_torch", "cKazProp_Object_SaveData"},
        {"object_crank", "cKazProp_Object_SaveData"},
        {"swing_door", "cKazProp_SwingDoor_SaveData"},
        {"lever", "cKazProp_Lever_SaveData"},
        {"wheel", "cKazProp_Wheel_SaveData"},
        {"lamp", "cKazProp_Lamp_SaveData"},
        {"photocell", "cKazProp_Photocell_SaveData"},
        {"move_object", "cKazProp_MoveObject_SaveData"},
        {"item", "cKazProp_Item_SaveData"},
        {"chest", "cKazProp_Chest_SaveData"},
        {"level_door", "cKazProp_LevelDoor_SaveData"},
        {"button", "cKazProp_Button_SaveData"},
        {"oil_barrel", "cKazProp_OilBarrel_SaveData"},
        {"multi_slider", "cKazProp_MultiSlider_SaveData"},
    };
    std::map<std::string, std::string> mapFirst, mapSecond, mapClass;
    std::set<std::string> setMissing;
    game.Run(12,
             [&](int alFrame)
             {
                 if (alFrame == 2)
                 {
                     // The game has no loader of its own for it.
                     gpBase->mpEngine->GetResources()->AddEntityLoader(
                         new cKazPropLoader_MultiSlider("MultiSlider"), false);
                     Map()->CreateEntity("multi_slider", "switch_slider.ent",
                                         cMath::MatrixTranslate(cVector3f(30, 1, -6)),
                                         cVector3f(1, 1, 1));
                 }
                 if (alFrame != 10)
                     return true;
                 // A prop's state the file alone does not give, so the records carry it.
                 Map()->RunScript("SetPropEffectActive(\"object_torch\", false, false);"
                                  "SetSwingDoorLocked(\"swing_door\", false, false);"
                                  "SetLampLit(\"lamp\", true, false);");
                 for (const auto& kind : mapKinds)
                 {
                     std::unique_ptr<iKazEntity_SaveData> pLoaded;
                     iKazProp* pFresh = Remake(game, kind.first, pLoaded, mapFirst[kind.first]);
                     if (pFresh == nullptr)
                     {
                         setMissing.insert(kind.first);
                         continue;
                     }
                     mapClass[kind.first] = pLoaded->Serialize_GetTopClass();
                     std::unique_ptr<iKazEntity_SaveData> pAgain(pFresh->CreateSaveData());
                     pFresh->SaveToSaveData(pAgain.get());
                     mapSecond[kind.first] = SaveText(game, pAgain.get(), kind.first + "_2.xml");
                 }
                 return true;
             });
    EXPECT_TRUE(setMissing.empty()) << *setMissing.begin() << "\n" << game.LogText();
    for (const auto& kind : mapKinds)
    {
        if (setMissing.count(kind.first))
            continue;
        EXPECT_EQ(mapClass[kind.first], kind.second) << kind.first;
        const std::string& sFirst = mapFirst[kind.first];
        EXPECT_NE(sFirst.find("name=\"mvBodies\""), std::string::npos) << kind.first;
        EXPECT_EQ(sFirst, mapSecond[kind.first]) << kind.first << "\n"
                                                 << FirstDifference(sFirst, mapSecond[kind.first]);
    }
    // The engine records are in the file: the torch's light and its particle system slot
    // (empty with its effects off), and no beam.
    const std::string& sTorch = mapFirst["object_torch"];
    EXPECT_NE(sTorch.find("<class type=\"cEngineLight_SaveData\""), std::string::npos) << sTorch;
    EXPECT_NE(sTorch.find("val=\"NULL\""), std::string::npos) << sTorch;
    EXPECT_EQ(sTorch.find("<class type=\"cEngineBeam_SaveData\""), std::string::npos);
    game.Shutdown();
}

TEST(PropSaveRoundTrip, RecordListsShorterThanThePropsObjectsRestoreWhatTheyHold)
{
    cGameHarness game;
    ASSERT_TRUE(Boot(game)) << game.LogText();
    // Each case empties one list of the torch's or the door's record.
    struct cCase
    {
        const char* msProp;
        const char* msList;
        const char* msWarning;
    };
    const cCase vCases[] = {
        {"object_torch", "mvLights", "the save holds 0 of its 1 lights"},
        {"object_torch", "mvBodies", "the save holds 0 of its 1 bodies"},
        {"swing_door", "mvJoints", "the save holds 0 of its 1 joints"},
        {"swing_door", "mvBodies", "the save holds 0 of its 2 bodies"},
    };
    std::map<std::string, bool> mapMade;
    std::map<std::string, bool> mapEdited;
    bool bDoorHinge = false;
    game.Run(12,
             [&](int alFrame)
             {
                 if (alFrame != 10)
                     return true;
                 for (const cCase& c : vCases)
                 {
                     const std::string sKey = std::string(c.msProp) + "/" + c.msList;
                     std::unique_ptr<iKazEntity_SaveData> pLoaded;
                     std::string sFirst;
                     bool bEdited = false;
                     iKazProp* pFresh = Remake(game, c.msProp, pLoaded, sFirst,
                                               [&](std::string& asText)
                                               { bEdited = EmptyContainer(asText, c.msList); });
                     mapEdited[sKey] = bEdited;
                     mapMade[sKey] = pFresh != nullptr;
                     if (pFresh && std::string(c.msProp) == "swing_door")
                         bDoorHinge = !pFresh->mvJoints.empty() && pFresh->mvJoints[0] != nullptr;
                 }
                 return true;
             });
    for (const cCase& c : vCases)
    {
        const std::string sKey = std::string(c.msProp) + "/" + c.msList;
        EXPECT_TRUE(mapEdited[sKey]) << sKey;
        EXPECT_TRUE(mapMade[sKey]) << sKey;
        EXPECT_GE(vyrtest::CountOf(game.LogText(), c.msWarning), 1) << sKey << "\n"
                                                                    << game.LogText();
    }
    // A short joint list does not take the door's hinge.
    EXPECT_TRUE(bDoorHinge);
    game.Shutdown();
}

TEST(PropSaveRoundTrip, AJointBrokenWhenSavedStaysBrokenAndNothingKeepsIt)
{
    cGameHarness game;
    ASSERT_TRUE(Boot(game)) << game.LogText();
    auto Break = [](std::string& asText)
    {
        // The first joint record's flag, not a door's own "mbBroken".
        const std::string sFrom = "name=\"mbBroken\" val=\"false\"";
        const size_t lPos = asText.find(sFrom, asText.find("name=\"mvJoints\""));
        if (lPos != std::string::npos)
            asText.replace(lPos, sFrom.size(), "name=\"mbBroken\" val=\"true\"");
    };
    cKazProp_SwingDoor* pDoor = nullptr;
    cKazProp_Lever* pLever = nullptr;
    cKazProp_Chest* pChest = nullptr;
    int lDoorState = 5;
    game.Run(60,
             [&](int alFrame)
             {
                 if (alFrame == 10)
                 {
                     std::unique_ptr<iKazEntity_SaveData> pDoorData, pLeverData, pChestData;
                     std::string sText;
                     pDoor = dynamic_cast<cKazProp_SwingDoor*>(
                         Remake(game, "swing_door", pDoorData, sText, Break));
                     pLever = dynamic_cast<cKazProp_Lever*>(
                         Remake(game, "lever", pLeverData, sText, Break));
                     pChest = dynamic_cast<cKazProp_Chest*>(
                         Remake(game, "chest", pChestData, sText, Break));
                 }
                 // The remade props live on through the map's updates.
                 else if (alFrame == 50 && pDoor)
                     lDoorState = pDoor->GetDoorState();
                 return true;
             });
    ASSERT_NE(pDoor, nullptr) << game.LogText();
    ASSERT_NE(pLever, nullptr);
    ASSERT_NE(pChest, nullptr);
    ASSERT_EQ(pDoor->mvJoints.size(), 1u);
    EXPECT_EQ(pDoor->mvJoints[0], nullptr);
    EXPECT_TRUE(pDoor->GetJointData().empty());
    EXPECT_EQ(lDoorState, 0);
    EXPECT_EQ(pLever->GetHingeJoint(), nullptr);
    EXPECT_TRUE(pChest->GetJointData().empty());
    game.Shutdown();
}
