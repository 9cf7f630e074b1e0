// What the crosshair points at in the booted game: an entity's body in front of the player is
// named as the focus with its text, the crosshair shows only while something is in reach, and
// an Interact click (the real mouse button) reaches the entity's OnInteract. Areas that cannot
// be used (a pool, a plain script area) do not stand between the player and what lies in or
// behind them; one with an interact callback does.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>

#include "GameHarness.h"
#include "PrivateDisplay.h"
#include "SwingDoorRoom.h"
#include "inventory/Inventory.h"
#include "map/Entity.h"
#include "math/Math.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "system/String.h"

using vyrtest::cDoorRoom;
using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using namespace vyr;

namespace
{
    class FakeProp : public iKazEntity
    {
    public:
        FakeProp() : iKazEntity("crate", 7, nullptr, eKazEntityType_Prop) {}

        int GetBodyNum() override { return 1; }
        iPhysicsBody* GetBody(int) override { return mpBody; }
        bool CanInteract(iPhysicsBody*) override { return true; }
        bool OnInteract(iPhysicsBody* apBody, const cVector3f& avPos) override
        {
            ++mlInteracts;
            mpInteractBody = apBody;
            mvInteractPos = avPos;
            return true;
        }
        void GiveDamage(float, int) override {}
        eKazFocusCrosshair GetFocusCrosshair(iPhysicsBody*, const cVector3f&) override
        {
            return eKazFocusCrosshair_Grab;
        }
        tWString GetFocusText() override { return L"A crate"; }
        iEntity3D* GetAttachEntity() override { return nullptr; }
        iKazEntity_SaveData* CreateSaveData() override { return nullptr; }
        void OnConnectionStateChange(iKazEntity*, int) override {}
        void OnUpdate(float) override {}

        iPhysicsBody* mpBody = nullptr;
        int mlInteracts = 0;
        iPhysicsBody* mpInteractBody = nullptr;
        cVector3f mvInteractPos = cVector3f(0, 0, 0);
    };

    ::testing::AssertionResult BootFocusRoom(cGameHarness& aGame)
    {
        return aGame.BootAtMap("test/game/focus/", "focus_room.map", "PlayerStart_Focus");
    }

    // Pixels of the pick mark (a light blue ring, 16 pixels across) at the screen's centre.
    int PickMarkPixels(const vyrtest::cFrame& aFrame)
    {
        int lCount = 0;
        for (int y = aFrame.mlH / 2 - 8; y < aFrame.mlH / 2 + 8; ++y)
            for (int x = aFrame.mlW / 2 - 8; x < aFrame.mlW / 2 + 8; ++x)
            {
                const unsigned char* pRgba = aFrame.At(x, y);
                if (pRgba[2] > 150 && pRgba[2] > pRgba[0] + 50)
                    ++lCount;
            }
        return lCount;
    }
} // namespace

TEST(PlayerFocus, TheBodyUnderTheCrosshairIsNamedAndInteractReachesItsEntity)
{
    cGameHarness game;
    ASSERT_TRUE(BootFocusRoom(game)) << game.LogText();
    FakeProp prop;
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    bool bCrossHairBefore = true, bCrossHairInReach = false, bCrossHairFar = true;
    iKazEntity* pFocusBefore = &prop;
    iKazEntity* pFocus = nullptr;
    cGuiGfxElement *pCrossBefore = nullptr, *pCrossGrab = nullptr, *pCrossSimple = nullptr;
    float fDist = 0;
    tWString sText;
    game.Run(60,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     // Clear of the room's doors and pool, facing -z.
                     cGrabRoom::Stand(-6, 0);
                     pPlayer->SetShowCrosshair(false);
                 }
                 else if (alFrame == 5)
                 {
                     pFocusBefore = pPlayer->mpEntityInFocus;
                     bCrossHairBefore = pPlayer->CanDrawCrossHair();
                     pCrossBefore = pPlayer->GetCurrentStateData()->GetCrosshair();
                     // Eye height, 1.5 m ahead (the player faces -z).
                     const float fEye = pPlayer->GetCamera()->GetPosition().y;
                     iPhysicsWorld* pPhysics = cGrabRoom::Map()->GetPhysicsWorld();
                     prop.mpBody = pPhysics->CreateBody(
                         "crate", pPhysics->CreateBoxShape(cVector3f(0.5f, 0.5f, 0.5f), nullptr));
                     prop.mpBody->SetPosition(cVector3f(-6, fEye, -1.5f));
                     prop.mpBody->SetUserData(&prop);
                 }
                 else if (alFrame == 10)
                 {
                     pFocus = pPlayer->mpEntityInFocus;
                     fDist = pPlayer->mfFocusDistance;
                     sText = pPlayer->msFocusText;
                     bCrossHairInReach = pPlayer->CanDrawCrossHair();
                     pCrossGrab = pPlayer->GetCurrentStateData()->GetCrosshair();
                     pPlayer->mFocusIconStyle = eKazFocusIconStyle_Simple;
                     pCrossSimple = pPlayer->GetCurrentStateData()->GetCrosshair();
                     pPlayer->mFocusIconStyle = eKazFocusIconStyle_Default;
                     cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300);
                 }
                 else if (alFrame == 12)
                     cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300);
                 else if (alFrame == 20)
                     prop.SetMaxFocusDistance(1);
                 else if (alFrame == 25)
                 {
                     bCrossHairFar = pPlayer->CanDrawCrossHair();
                     cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300);
                 }
                 else if (alFrame == 27)
                     cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300);
                 return true;
             });
    EXPECT_EQ(pFocusBefore, nullptr);
    EXPECT_FALSE(bCrossHairBefore);
    EXPECT_EQ(pFocus, &prop);
    EXPECT_NEAR(fDist, 1.25f, 0.05f);
    EXPECT_EQ(cString::To8Char(sText), "A crate");
    EXPECT_TRUE(bCrossHairInReach);
    // The grab mark over a grabbable thing, the one active ring in the simple style, the
    // default dot over nothing: three images of the content.
    EXPECT_NE(pCrossBefore, nullptr);
    EXPECT_NE(pCrossGrab, nullptr);
    EXPECT_NE(pCrossSimple, nullptr);
    EXPECT_NE(pCrossGrab, pCrossBefore);
    EXPECT_NE(pCrossSimple, pCrossGrab);
    EXPECT_NE(pCrossSimple, pCrossBefore);
    // Beyond the entity's reach: no crosshair, and the click does not reach it.
    EXPECT_FALSE(bCrossHairFar);
    EXPECT_EQ(prop.mlInteracts, 1);
    EXPECT_EQ(prop.mpInteractBody, prop.mpBody);
    EXPECT_NEAR(prop.mvInteractPos.z, -1.25f, 0.05f);
    game.Shutdown();
}

// The puzzle item lies in the pool, under the water's surface. Looking down at it through the
// water from the edge, the pick mark is drawn over it and a click takes it; afterwards nothing
// is in reach and no mark is drawn.
TEST(PlayerFocus, AnItemUnderWaterIsInReachThroughTheLiquidArea)
{
    cGameHarness game;
    ASSERT_TRUE(BootFocusRoom(game)) << game.LogText();
    ASSERT_NE(cGrabRoom::Prop("pool_item"), nullptr) << game.LogText();
    const cVector3f vItem(8, 0.6f, -2.5f);
    int lMarkOver = 0, lMarkAfter = -1;
    bool bInWater = true;
    game.Run(40,
             [&](int alFrame)
             {
                 cKazPlayer* pPlayer = cGrabRoom::Player();
                 if (alFrame == 2)
                     cGrabRoom::Stand(vItem.x, -0.8f);
                 else if (alFrame == 4)
                 {
                     // Straight at the item from the eyes.
                     const cVector3f vTo = vItem - pPlayer->GetCamera()->GetPosition();
                     pPlayer->GetCamera()->SetPitch(
                         std::atan2(vTo.y, std::sqrt(vTo.x * vTo.x + vTo.z * vTo.z)));
                 }
                 else if (alFrame == 10)
                 {
                     lMarkOver = PickMarkPixels(cGameHarness::ReadFrame());
                     bInWater = pPlayer->mbIsInWater;
                     cGrabRoom::Interact(true);
                 }
                 else if (alFrame == 12)
                     cGrabRoom::Interact(false);
                 else if (alFrame == 30)
                     lMarkAfter = PickMarkPixels(cGameHarness::ReadFrame());
                 return true;
             });
    // The player stands beside the pool, not in it.
    EXPECT_FALSE(bInWater);
    EXPECT_GT(lMarkOver, 8);
    EXPECT_NE(gpBase->mpInventory->GetItem("pool_item"), nullptr);
    EXPECT_EQ(cGrabRoom::Prop("pool_item"), nullptr);
    EXPECT_EQ(lMarkAfter, 0);
    game.Shutdown();
}

// Two doors behind script areas that stand across their doorways. The plain area cannot be
// used, so the click takes hold of the door behind it and the mouse swings it open; the other
// area has an interact callback, so the click is the area's (its script says so) and the door
// stays shut under the same mouse.
TEST(PlayerFocus, AScriptAreaHidesTheDoorBehindItOnlyWhenItCanBeUsed)
{
    struct cCase
    {
        const char* mpDoor;
        float mfDoorX;
        const char* mpArea;
        bool mbAreaUsed;
    } const cases[] = {{"door_plain", -0.6f, "screen_plain", false},
                       {"door_guarded", 3.4f, "screen_guarded", true}};

    // The pointer warps move the whole display's pointer.
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(c.mpDoor);
        cGameHarness game;
        ASSERT_TRUE(BootFocusRoom(game)) << game.LogText();
        ASSERT_NE(cDoorRoom::Door(c.mpDoor), nullptr) << game.LogText();
        vyrtest::cMouseHand mouse;
        float fMaxAngle = -10;
        game.Run(100,
                 [&](int alFrame)
                 {
                     if (alFrame == 1)
                         mouse.Grab();
                     else if (alFrame == 2)
                         mouse.MoveTo(400, 580);
                     else if (alFrame == 4)
                         cDoorRoom::StandAtDoor(c.mfDoorX);
                     else if (alFrame == 10)
                         cGrabRoom::Interact(true);
                     else if (alFrame > 12 && alFrame < 80)
                     {
                         // Up the screen, as a player pushing the door away does.
                         if (cDoorRoom::DoorAngle(c.mpDoor) < cMath::ToRad(20))
                             mouse.Move(0, -2);
                         fMaxAngle = std::max(fMaxAngle, cDoorRoom::DoorAngle(c.mpDoor));
                     }
                     else if (alFrame == 80)
                         cGrabRoom::Interact(false);
                     return true;
                 });
        mouse.Release();
        const std::string sLog = game.LogText();
        const bool bAreaUsed =
            sLog.find(std::string("focus_room: used ") + c.mpArea) != std::string::npos;
        EXPECT_EQ(bAreaUsed, c.mbAreaUsed);
        if (c.mbAreaUsed)
            EXPECT_LT(fMaxAngle, cMath::ToRad(2));
        else
            EXPECT_GT(fMaxAngle, cMath::ToRad(15));
        game.Shutdown();
    }
}
