// What the player changes in a room stays changed when the room is left through a level door
// and entered again, and when the game is then quick-saved and quick-loaded: the swing door and
// the level door its lever unlocked, the lamp lit with a tinderbox, the torch whose effects and
// the free light and sparks the script switched off.
#include <gtest/gtest.h>

#include "PrivateDisplay.h"
#include "SnapshotRoom.h"
#include "player/Player.h"
#include "props/Prop_LevelDoor.h"
#include "props/Prop_SwingDoor.h"
#include "scene/Light.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"
#include "specialprops/Prop_Lamp.h"

using namespace vyr;
using vyrtest::cGrabRoom;
using vyrtest::cSnapshotRoom;

namespace
{
    // What the room's switched things are now.
    struct cRoomState
    {
        bool mbDoorLocked = true;
        bool mbLevelDoorLocked = true;
        bool mbLampLit = false;
        bool mbTorchEffects = true;
        bool mbTorchPS = true;
        float mfTorchLightRed = -1;
        bool mbFreeLightVisible = true;
        bool mbFreeSparksAlive = true;
        bool mbFreeHum = false;
    };

    cRoomState ReadRoom()
    {
        cRoomState state;
        if (auto* pDoor = cSnapshotRoom::Prop<cKazProp_SwingDoor>("door_1"))
            state.mbDoorLocked = pDoor->GetLocked();
        if (auto* pDoor = cSnapshotRoom::Prop<cKazProp_LevelDoor>("door_locked"))
            state.mbLevelDoorLocked = pDoor->GetLocked();
        if (auto* pLamp = cSnapshotRoom::Prop<cKazProp_Lamp>("lamp_1"))
            state.mbLampLit = pLamp->IsLit();
        if (auto* pTorch = cSnapshotRoom::Prop<iKazProp>("torch_1"))
        {
            state.mbTorchEffects = pTorch->GetEffectsActive();
            state.mbTorchPS = false;
            for (cParticleSystem* pPS : pTorch->mvPS)
                state.mbTorchPS = state.mbTorchPS || pPS != nullptr;
            if (!pTorch->mvLights.empty())
                state.mfTorchLightRed = pTorch->mvLights[0]->GetDiffuseColor().r;
        }
        cWorld* pWorld = cSnapshotRoom::Map()->GetWorld();
        if (iLight* pLight = pWorld->GetLightFromUniqueID(50))
            state.mbFreeLightVisible = pLight->IsVisible();
        state.mbFreeSparksAlive = false;
        for (cParticleSystem* pPS : pWorld->GetParticleSystemList())
            if (pPS->GetName() == "free_sparks" && !pPS->IsDying() && !pPS->IsDead())
                state.mbFreeSparksAlive = true;
        state.mbFreeHum = pWorld->GetSoundEntityFromUniqueID(51) != nullptr;
        return state;
    }
} // namespace

TEST(SaveSnapshotDoor, WhatThePlayerSwitchedStaysSoAcrossALeftMapAndAQuickLoad)
{
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    cSnapshotRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    vyrtest::cMouseHand mouse;
    using S = cSnapshotRoom;

    cRoomState afterLever, afterLamp, afterReturn, afterLoad;
    int lFrame = 0;
    std::vector<S::tStep> vSteps = {
        S::Do([&]() { mouse.Grab(); }), S::Do([&]() { mouse.MoveTo(400, 580); }), S::Wait(2),
        S::Do([]() { cGrabRoom::Stand(-4, 0); }), S::Wait(6),
        S::Do([]() { cGrabRoom::Interact(true); }), S::Wait(5),
        // Up the screen pushes the handle to its upper limit, then it is held there.
        S::Each(30, [&]() { mouse.Move(0, -8); }),
        S::Each(64, [&]() { mouse.Move(0, ++lFrame % 2 ? -3 : 1); }),
        S::Do([]() { cGrabRoom::Interact(false); }), S::Wait(10),
        S::Do([&]() { afterLever = ReadRoom(); }),
        // The lamp lit with the one tinderbox.
        S::Do(
            []()
            {
                gpBase->mpPlayer->mlTinderboxes = 1;
                cGrabRoom::Stand(14, 0);
            }),
        S::Wait(4),
        S::Do(
            []()
            {
                iKazProp* pLamp = S::Prop<iKazProp>("lamp_1");
                cCamera* pCamera = gpBase->mpPlayer->GetCamera();
                pLamp->mvBodies[0]->SetPosition(pCamera->GetPosition() + pCamera->GetForward());
            }),
        S::Wait(6)};
    S::Append(vSteps, S::Click());
    vSteps.push_back(S::Do(
        [&]()
        {
            afterLamp = ReadRoom();
            S::Map()->RunScript("FreeOff();");
        }));
    vSteps.push_back(S::Wait(5));
    S::Append(vSteps, S::ThroughLevelDoor(6, "snap_b"));
    S::Append(vSteps, S::ThroughLevelDoor(0, "snap_a"));
    vSteps.push_back(S::Do(
        [&]()
        {
            afterReturn = ReadRoom();
            S::Map()->RunScript("TorchOff();");
        }));
    S::Append(vSteps, S::Press(eKey_F4));
    // Everything switched back before the load.
    vSteps.push_back(S::Do(
        []()
        {
            S::Map()->RunScript("SetSwingDoorLocked(\"door_1\", true, false); "
                                "SetLevelDoorLocked(\"door_locked\", true); "
                                "SetLampLit(\"lamp_1\", false, false); "
                                "SetPropEffectActive(\"torch_1\", true, false); "
                                "SetLightVisible(\"free_light\", true);");
        }));
    vSteps.push_back(S::Wait(3));
    S::Append(vSteps, S::Press(eKey_F5));
    vSteps.push_back([]() { return S::AtMap("snap_a"); });
    vSteps.push_back(S::Wait(5));
    vSteps.push_back(S::Do([&]() { afterLoad = ReadRoom(); }));
    // The unlocked level door takes the player out.
    S::Append(vSteps, S::ThroughLevelDoor(10, "snap_b"));
    const bool bDone = room.RunSteps(vSteps);
    mouse.Release();
    const std::string sLog = room.mGame.LogText();
    ASSERT_TRUE(bDone) << sLog;

    EXPECT_FALSE(afterLever.mbDoorLocked) << sLog;
    EXPECT_FALSE(afterLever.mbLevelDoorLocked);
    EXPECT_TRUE(afterLamp.mbLampLit);
    EXPECT_EQ(gpBase->mpPlayer->mlTinderboxes, 0);

    // Back from snap_b: the map file's locked doors and unlit lamp are as the player left them,
    // and the free light and sparks as the script left them; the torch is no full-save entity
    // and comes back from its file.
    EXPECT_FALSE(afterReturn.mbDoorLocked);
    EXPECT_FALSE(afterReturn.mbLevelDoorLocked);
    EXPECT_TRUE(afterReturn.mbLampLit);
    EXPECT_FALSE(afterReturn.mbFreeLightVisible);
    EXPECT_FALSE(afterReturn.mbFreeSparksAlive);
    EXPECT_TRUE(afterReturn.mbFreeHum);
    EXPECT_EQ(vyrtest::CountOf(sLog, "snap_a: OnStart"), 1) << sLog;

    // After the quick load.
    EXPECT_FALSE(afterLoad.mbDoorLocked);
    EXPECT_FALSE(afterLoad.mbLevelDoorLocked);
    EXPECT_TRUE(afterLoad.mbLampLit);
    EXPECT_FALSE(afterLoad.mbTorchEffects);
    EXPECT_FALSE(afterLoad.mbTorchPS);
    EXPECT_NEAR(afterLoad.mfTorchLightRed, 0, 0.01f);
    EXPECT_FALSE(afterLoad.mbFreeLightVisible);
    EXPECT_NE(sLog.find("LOADING SAVE GAME!"), std::string::npos);
    room.mGame.Shutdown();
}
