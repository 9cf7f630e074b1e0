// What the crosshair points at in the booted game: an entity's body in front of the player is
// named as the focus with its text, the crosshair shows only while something is in reach, and
// an Interact click (the real mouse button) reaches the entity's OnInteract.
#include <gtest/gtest.h>

#include <SDL.h>

#include "GameHarness.h"
#include "PlayerTestWorld.h"
#include "map/Entity.h"
#include "player/Player.h"
#include "system/String.h"

using vyrtest::cGameHarness;
using vyrtest::cPlayerTestWorld;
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
} // namespace

TEST(PlayerFocus, TheBodyUnderTheCrosshairIsNamedAndInteractReachesItsEntity)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cPlayerTestWorld world;
    FakeProp prop;
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    bool bCrossHairBefore = true, bCrossHairInReach = false, bCrossHairFar = true;
    iKazEntity* pFocusBefore = &prop;
    iKazEntity* pFocus = nullptr;
    float fDist = 0;
    tWString sText;
    game.Run(60,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     world.Create();
                     pPlayer->SetShowCrosshair(false);
                 }
                 else if (alFrame == 5)
                 {
                     pFocusBefore = pPlayer->mpEntityInFocus;
                     bCrossHairBefore = pPlayer->CanDrawCrossHair();
                     // Eye height, 1.5 m ahead (the player faces -z).
                     const float fEye = pPlayer->GetCamera()->GetPosition().y;
                     prop.mpBody =
                         world.AddBox(cVector3f(0, fEye, -1.5f), cVector3f(0.5f, 0.5f, 0.5f));
                     prop.mpBody->SetUserData(&prop);
                 }
                 else if (alFrame == 10)
                 {
                     pFocus = pPlayer->mpEntityInFocus;
                     fDist = pPlayer->mfFocusDistance;
                     sText = pPlayer->msFocusText;
                     bCrossHairInReach = pPlayer->CanDrawCrossHair();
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
    // Beyond the entity's reach: no crosshair, and the click does not reach it.
    EXPECT_FALSE(bCrossHairFar);
    EXPECT_EQ(prop.mlInteracts, 1);
    EXPECT_EQ(prop.mpInteractBody, prop.mpBody);
    EXPECT_NEAR(prop.mvInteractPos.z, -1.25f, 0.05f);
    world.Destroy();
    game.Shutdown();
}
