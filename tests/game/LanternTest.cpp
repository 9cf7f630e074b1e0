// The lantern through the booted game and its key: lit and put out with its sounds, the
// hand object and the level's lit callback; its light in the map; oil burnt at the configured
// speed until it runs out; the hints without a lantern item or oil.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <set>

#include "PlayerHelperRoom.h"
#include "core/ItemTypeEnum.h"
#include "hud/HintHandler.h"
#include "inventory/Inventory.h"
#include "player/HandObject.h"
#include "player/PlayerHelpers.h"
#include "graphics/Mesh.h"
#include "math/Math.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "scene/Camera.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "scene/World.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    const char* kScript =
        "void OnLit(bool abLit) { Print(abLit ? \"lit on\\n\" : \"lit off\\n\"); }\n"
        "void SetCallback() { SetLanternLitCallback(\"OnLit\"); }\n";

    class LanternTest : public vyrtest::PlayerHelperRoom
    {
    protected:
        cKazPlayerLantern* Lantern() { return gpBase->mpPlayer->GetLantern(); }

        static void GiveLantern()
        {
            gpBase->mpInventory->AddItem("lantern", eKazItemType_Lantern, "", "item_lantern.tga", 0,
                                         "", "");
        }

        static void PressLanternKey() { cGameHarness::PushKey(eKey_F, true); }
        static void ReleaseLanternKey() { cGameHarness::PushKey(eKey_F, false); }
    };
} // namespace

// F lights the lantern with its sound, the lantern hand object and the callback; the light
// comes up over a second and oil burns at LowerOilSpeed; F again puts it out with the other
// callback and the light fades to nothing in half a second.
TEST_F(LanternTest, ItsKeyLightsItBurnsOilAndPutsItOutAgain)
{
    Enter("", kScript);
    float fOilLit = 0, fOilOut = 0, fLitAlpha = 0, fOutAlpha = -1;
    cColor lightColor(0, 0);
    bool bLit = false, bOut = false;
    std::string sHandObject;
    // The lantern in the hand: its fade and its flame's colour once drawn; the hands after it
    // was put away.
    float fHandAlpha = -1;
    cColor flameColor(0, 0);
    eKazHandsState handsAfter = eKazHandsState_Idle;
    Play(160,
         [&](int alFrame)
         {
             if (alFrame == 2)
             {
                 mpMap->RunScript("SetCallback()");
                 GiveLantern();
                 gpBase->mpPlayer->SetLampOil(50);
                 NewLog();
                 PressLanternKey();
             }
             else if (alFrame == 4)
                 ReleaseLanternKey();
             else if (alFrame == 5)
             {
                 bLit = Lantern()->IsActive();
                 fOilLit = gpBase->mpPlayer->GetLampOil();
             }
             else if (alFrame == 80)
             {
                 fLitAlpha = Lantern()->mfAlpha;
                 lightColor = Lantern()->GetLight()->GetDiffuseColor();
                 iKazHandObject* pObject = gpBase->mpPlayer->GetHands()->GetCurrentHandObject();
                 sHandObject = pObject ? pObject->GetName() : "";
                 fHandAlpha = gpBase->mpPlayer->GetHands()->mfHandObjectAlpha;
                 if (pObject && !pObject->mvLights.empty())
                     flameColor = pObject->mvLights[0]->GetDiffuseColor();
                 fOilOut = gpBase->mpPlayer->GetLampOil();
                 PressLanternKey();
             }
             else if (alFrame == 82)
             {
                 ReleaseLanternKey();
                 bOut = !Lantern()->IsActive();
             }
             else if (alFrame == 140)
             {
                 fOutAlpha = Lantern()->mfAlpha;
                 handsAfter = gpBase->mpPlayer->GetHands()->GetState();
             }
             return true;
         });
    const std::string sLog = NewLog();
    EXPECT_TRUE(bLit);
    EXPECT_TRUE(bOut);
    EXPECT_EQ(sHandObject, "lantern");
    EXPECT_FLOAT_EQ(fHandAlpha, 1);
    // The flame's own colour from the lantern's entity file, fully faded in.
    EXPECT_NEAR(flameColor.r, 1, 0.01f);
    EXPECT_NEAR(flameColor.g, 0.8f, 0.01f);
    EXPECT_NEAR(flameColor.b, 0.5f, 0.01f);
    EXPECT_EQ(handsAfter, eKazHandsState_None);
    EXPECT_FLOAT_EQ(fLitAlpha, 1);
    // The shipped colour at full strength.
    EXPECT_NEAR(lightColor.r, 1, 0.01f);
    EXPECT_NEAR(lightColor.g, 0.85f, 0.01f);
    // 75 steps of 1/60 s at 0.5 a second.
    EXPECT_NEAR(fOilLit - fOilOut, 75.0f / 60.0f * 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(fOutAlpha, 0);
    EXPECT_LT(sLog.find("lit on"), sLog.find("lit off")) << sLog;
    EXPECT_NE(sLog.find("lit off"), std::string::npos) << sLog;
}

// Without a lantern item the key shows the no-item hint and nothing lights; with the item and
// no oil the out-of-oil sound plays instead.
TEST_F(LanternTest, WithoutItemOrOilTheKeyOnlyGivesItsHint)
{
    Enter("");
    bool bLitWithoutItem = true, bLitWithoutOil = true;
    bool bNoItemHint = false;
    int lMaxOutOfOilSounds = 0;
    Play(30,
         [&](int alFrame)
         {
             if (alFrame == 2)
                 PressLanternKey();
             else if (alFrame == 4)
                 ReleaseLanternKey();
             else if (alFrame == 6)
             {
                 bLitWithoutItem = Lantern()->IsActive();
                 bNoItemHint = gpBase->mpHintHandler->Remove("LanternNoItem");
                 GiveLantern();
                 gpBase->mpPlayer->SetLampOil(0);
                 PressLanternKey();
             }
             else if (alFrame == 8)
                 ReleaseLanternKey();
             else if (alFrame == 10)
                 bLitWithoutOil = Lantern()->IsActive();
             // The no-item hint still shows, so the no-oil one waits; its sound does not. The
             // sound is short and plays in real time while a busy machine may take seconds a
             // frame: it is looked for in every frame from the press.
             if (alFrame > 6 && alFrame <= 10)
                 lMaxOutOfOilSounds =
                     std::max(lMaxOutOfOilSounds, SoundsPlaying("player_lantern_out.wav"));
             return true;
         });
    EXPECT_FALSE(bLitWithoutItem);
    EXPECT_TRUE(bNoItemHint);
    EXPECT_FALSE(bLitWithoutOil);
    EXPECT_EQ(lMaxOutOfOilSounds, 1);
}

// Oil running out puts the lantern out once, with one out-of-oil sound and oil exactly 0,
// also when a script took the lantern item away while it burnt: the item is needed to light
// the lantern, not to put it out.
TEST_F(LanternTest, RunningOutOfOilPutsItOutOnceEvenWithTheItemGone)
{
    Enter("");
    // Per round: lit before running dry, lit after, the oil then, the out-of-oil sounds started
    // while it ran dry. A quiet machine plays the rounds faster than the sound lasts, so a round
    // counts the sounds it started, not those playing.
    struct cRound
    {
        bool mbLitBefore = false, mbLitAfter = true;
        float mfOil = -1;
        std::set<int> mOutSounds;
    } rounds[2];
    const std::string sOutSound = "player_lantern_out.wav";
    Play(200,
         [&](int alFrame)
         {
             // Round 0 from frame 2, round 1 (the item taken while lit) from frame 100.
             const int lRound = alFrame < 100 ? 0 : 1;
             const int lAt = alFrame - (lRound == 0 ? 2 : 100);
             cRound& round = rounds[lRound];
             if (lAt == 0)
             {
                 if (lRound == 0)
                     GiveLantern();
                 gpBase->mpPlayer->SetLampOil(0.2f);
                 PressLanternKey();
             }
             else if (lAt == 2)
                 ReleaseLanternKey();
             else if (lAt == 4)
             {
                 round.mbLitBefore = Lantern()->IsActive();
                 if (lRound == 1)
                     gpBase->mpInventory->RemoveItemOfType(eKazItemType_Lantern);
             }
             else if (lAt > 4 && lAt < 90)
             {
                 for (vyr::cSoundEntry* pSound :
                      *gpBase->mpEngine->GetSound()->GetSoundHandler()->GetEntryList())
                 {
                     if (pSound->GetName() == sOutSound &&
                         (lRound == 0 || rounds[0].mOutSounds.count(pSound->GetId()) == 0))
                         round.mOutSounds.insert(pSound->GetId());
                 }
             }
             else if (lAt == 90)
             {
                 round.mbLitAfter = Lantern()->IsActive();
                 round.mfOil = gpBase->mpPlayer->GetLampOil();
             }
             return true;
         });
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i == 0 ? "item kept" : "item taken while lit");
        EXPECT_TRUE(rounds[i].mbLitBefore);
        EXPECT_FALSE(rounds[i].mbLitAfter);
        EXPECT_FLOAT_EQ(rounds[i].mfOil, 0);
        EXPECT_EQ(rounds[i].mOutSounds.size(), 1u);
    }
}

// What the player sees: a wall in front of the camera in a dark map is lit by the lantern once
// it is taken out, through the game's own view of the map's world.
TEST_F(LanternTest, TheLanternInTheHandLightsTheWallInFront)
{
    Enter("");
    float fDark = -1, fLit = -1;
    Play(200,
         [&](int alFrame)
         {
             cKazPlayer* pPlayer = gpBase->mpPlayer;
             if (alFrame == 2)
             {
                 cResources* pResources = gpBase->mpEngine->GetResources();
                 // The item fixture's 0.2 m box, stretched into a wall.
                 cMesh* pMesh = pResources->GetMeshManager()->CreateMesh("fixture_item_box.dae");
                 if (pMesh == nullptr)
                     return false;
                 cMeshEntity* pWall = mpMap->GetWorld()->CreateMeshEntity("wall", pMesh, false);
                 cMatrixf mtx = cMath::MatrixScale(cVector3f(30, 24, 0.5f));
                 mtx.SetTranslation(pPlayer->GetCamera()->GetPosition() + cVector3f(0, 0, -2.5f));
                 pWall->SetMatrix(mtx);
                 cViewport* pView = gpBase->mpEngine->GetScene()->CreateViewport(
                     pPlayer->GetCamera(), mpMap->GetWorld());
                 pView->SetActive(true);
                 pView->SetVisible(true);
             }
             else if (alFrame == 60)
             {
                 const vyrtest::cFrame frame = cGameHarness::ReadFrame();
                 fDark = frame.Brightness(frame.mlW / 2, frame.mlH / 3, 4);
                 GiveLantern();
                 PressLanternKey();
             }
             else if (alFrame == 62)
                 ReleaseLanternKey();
             else if (alFrame == 190)
             {
                 const vyrtest::cFrame frame = cGameHarness::ReadFrame();
                 fLit = frame.Brightness(frame.mlW / 2, frame.mlH / 3, 4);
                 if (fLit < fDark + 30)
                     frame.SavePpm(mGame.File("lantern_lit.ppm"));
             }
             return true;
         });
    EXPECT_TRUE(Lantern()->IsActive());
    EXPECT_GE(fDark, 0);
    EXPECT_GT(fLit, fDark + 30) << "dark " << fDark << " lit " << fLit;
}
