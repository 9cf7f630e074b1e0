// The save records of a damaged locked door, a stuck lever and a turned stuck wheel: each goes
// through a file, the prop is made again from its entity file, and the record brings back
// what the file alone would not.
#include <gtest/gtest.h>

#include <string>

#include "SwingDoorRoom.h"
#include "math/Math.h"
#include "scene/MeshEntity.h"
#include "system/SerializeClass.h"

using vyrtest::cDoorRoom;
using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using namespace vyr;

namespace
{
    // Saves the prop into a record of its own kind, through a file, then destroys the prop and
    // makes it again from the loaded record; the new prop, or null.
    template <class T, class R> T* SaveAndRemake(cGameHarness& aGame, const std::string& asName)
    {
        cKazMap* pMap = cGrabRoom::Map();
        T* pProp = cDoorRoom::Prop<T>(asName);
        if (pProp == nullptr)
            return nullptr;
        R saved;
        pProp->SaveToSaveData(&saved);
        const std::string sFile = aGame.File(asName + ".sav");
        if (!cSerializeClass::SaveToFile(&saved, cString::To16Char(sFile), "Save"))
            return nullptr;
        R loaded;
        if (!cSerializeClass::LoadFromFile(&loaded, cString::To16Char(sFile)))
            return nullptr;
        pMap->DestroyEntity(pProp);
        pMap->Update(0.0f);
        T* pFresh = dynamic_cast<T*>(loaded.CreateEntity(pMap));
        if (pFresh == nullptr)
            return nullptr;
        pFresh->LoadFromSaveData(&loaded);
        pFresh->SetupSaveData(&loaded);
        return pFresh;
    }
} // namespace

TEST(SwingDoorSave, DoorLeverAndWheelRecordsBringBackTheirStates)
{
    cGameHarness game;
    ASSERT_TRUE(cDoorRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazProp_SwingDoor* pDoor = nullptr;
    cKazProp_Lever* pLever = nullptr;
    cKazProp_Wheel* pWheel = nullptr;
    game.Run(
        20,
        [&](int alFrame)
        {
            if (alFrame == 4)
            {
                cKazProp_SwingDoor* pOld = cDoorRoom::Door("door_4");
                pOld->GiveDamage(50, 1);
                pOld->SetLocked(true, false);
                pOld->mbDisableAutoClose = true;
                cKazProp_Lever* pOldLever = cDoorRoom::Lever("lever_1");
                pOldLever->SetStuckState(1, false);
                pOldLever->mbInteractionDisablesStuck = true;
                cKazProp_Wheel* pOldWheel = cDoorRoom::Wheel("wheel_2");
                pOldWheel->SetAngle(cMath::ToRad(400), false);
                pOldWheel->mbInteractionDisablesStuck = true;
                pOldWheel->mlSpinDir = 1;
            }
            else if (alFrame == 6)
            {
                pDoor =
                    SaveAndRemake<cKazProp_SwingDoor, cKazProp_SwingDoor_SaveData>(game, "door_4");
                pLever = SaveAndRemake<cKazProp_Lever, cKazProp_Lever_SaveData>(game, "lever_1");
                pWheel = SaveAndRemake<cKazProp_Wheel, cKazProp_Wheel_SaveData>(game, "wheel_2");
            }
            return true;
        });
    ASSERT_NE(pDoor, nullptr) << game.LogText();
    ASSERT_NE(pLever, nullptr) << game.LogText();
    ASSERT_NE(pWheel, nullptr) << game.LogText();

    EXPECT_TRUE(pDoor->GetLocked());
    EXPECT_TRUE(pDoor->GetClosed());
    EXPECT_TRUE(pDoor->mbDisableAutoClose);
    EXPECT_FLOAT_EQ(pDoor->GetHealth(), 50);
    EXPECT_EQ(pDoor->GetCurrentDamageLevel(), 1);
    EXPECT_TRUE(pDoor->GetDamageMeshEntity(1)->IsVisible());

    EXPECT_EQ(pLever->GetStuckState(), 1);
    EXPECT_EQ(pLever->GetState(), 1);
    EXPECT_TRUE(pLever->mbInteractionDisablesStuck);
    // Held in its upper zone again, as the stuck state says.
    EXPECT_FLOAT_EQ(pLever->GetHingeJoint()->GetMinAngle(), cMath::ToRad(55));

    EXPECT_NEAR(pWheel->GetAngle(), cMath::ToRad(400), 1e-4f);
    EXPECT_TRUE(pWheel->mbInteractionDisablesStuck);
    EXPECT_EQ(pWheel->mlSpinDir, 1);
    EXPECT_FLOAT_EQ(pWheel->mfMaxLimit, cMath::ToRad(1080));
    game.Shutdown();
}
