// The hands and their hand objects in the booted game: the ".ho" loader with valid files and
// its five error texts; drawing a hand object runs the draw animation into the idle loop with
// the object on the hands' attach bone; a click of the Attack button swings the melee object,
// which strikes a body in front of the player once; the hand-object state shows the equipped
// one; an object whose attach bone the hands lack is not drawn anywhere.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "PlayerHelperRoom.h"
#include "core/ItemTypeEnum.h"
#include "graphics/Renderer.h"
#include "inventory/Inventory.h"
#include "player/HandObject_LightSource.h"
#include "player/HandObject_Melee.h"
#include "player/PlayerHelpers.h"
#include "scene/Camera.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/SubMeshEntity.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    class HandObjectTest : public vyrtest::PlayerHelperRoom
    {
    protected:
        cKazPlayerHands* Hands() { return gpBase->mpPlayer->GetHands(); }

        void AddHandObjectFile(const std::string& asName, const std::string& asText)
        {
            mGame.Write("testmaps/models/hand_objects/" + asName + "/" + asName + ".ho", asText);
        }
    };

    // Whether the renderer took any of the object's meshes or lights into the frame just drawn.
    bool DrawnThisFrame(const iKazHandObject* apObject)
    {
        const int lFrame = iRenderer::mlRenderFrameCount;
        if (cMeshEntity* pMesh = apObject->GetMeshEntity())
            for (int i = 0; i < pMesh->GetSubMeshEntityNum(); ++i)
                if (pMesh->GetSubMeshEntity(static_cast<unsigned>(i))->mlRenderFrameCount == lFrame)
                    return true;
        for (iLight* pLight : apObject->mvLights)
            if (pLight->mlRenderFrameCount == lFrame)
                return true;
        return false;
    }
} // namespace

TEST_F(HandObjectTest, TheLoaderMakesEachKindAndNamesWhatIsWrongWithABadFile)
{
    AddHandObjectFile("bad_nomain", "<HandObject><Settings /></HandObject>");
    AddHandObjectFile("bad_nosettings", "<HandObject><Main Type=\"melee\" /></HandObject>");
    AddHandObjectFile("bad_spear", "<HandObject><Main Type=\"Spear\" /><Settings /></HandObject>");
    AddHandObjectFile("bad_ranged",
                      "<HandObject><Main Type=\"ranged\" /><Settings /></HandObject>");
    AddHandObjectFile("bare", "<HandObject><Main Type=\"MELEE\" />"
                              "<Settings ChargeTime=\"3\" /></HandObject>");
    Enter("");
    mGame.Run(2, {});
    struct cCase
    {
        const char* mpName;
        const char* mpLog;
    } const cases[] = {
        {"no_such_object", "Could not load hand object file: '/models/hand_objects/no_such_object/"
                           "no_such_object.ho'"},
        {"bad_nomain", "No main element found in hand object file "
                       "'/models/hand_objects/bad_nomain/bad_nomain.ho'"},
        {"bad_nosettings", "No settings element found in hand object file "
                           "'/models/hand_objects/bad_nosettings/bad_nosettings.ho'"},
        {"bad_spear", "Hand object of type 'Spear' does not exist!"},
        {"bad_ranged", "HandObject 'bad_ranged' of type 1 could not be created! Type is not "
                       "implemented in code!"},
    };
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(c.mpName);
        // A failed load keeps nothing, so a second request reads the file again.
        for (int lTry = 0; lTry < 2; ++lTry)
        {
            NewLog();
            EXPECT_EQ(Hands()->GetHandObject(c.mpName), nullptr);
            const std::string sLog = NewLog();
            EXPECT_NE(sLog.find(c.mpLog), std::string::npos) << sLog;
        }
    }

    auto* pLantern = dynamic_cast<cKazHandObject_LightSource*>(Hands()->GetHandObject("lantern"));
    ASSERT_NE(pLantern, nullptr);
    EXPECT_EQ(pLantern->GetAnimIdle(), "Idle");
    EXPECT_EQ(pLantern->GetAnimHolster(), "Holster");
    EXPECT_FLOAT_EQ(pLantern->mfFadeInSpeed, 2);
    EXPECT_EQ(Hands()->GetHandObject("lantern"), pLantern);

    // Only kind settings: identity offset, the default bone, no animations.
    auto* pBare = dynamic_cast<cKazHandObject_Melee*>(Hands()->GetHandObject("bare"));
    ASSERT_NE(pBare, nullptr);
    EXPECT_EQ(pBare->GetAttachBoneName(), "attachpoint");
    EXPECT_EQ(pBare->GetAnimIdle(), "");
    EXPECT_EQ(pBare->GetOffsetMatrix(), cMatrixf::Identity);
    EXPECT_FLOAT_EQ(pBare->mfChargeTime, 3);
    EXPECT_FLOAT_EQ(pBare->mfChargePlayerSpeedMul, 1);
}

// The club is drawn into the idle loop on the attach bone; a click (press and release during
// the charge animation) swings it with the normal swing and hits the box in front once.
TEST_F(HandObjectTest, TheMeleeObjectIsDrawnAndAClickSwingsItIntoTheBoxInFront)
{
    Enter("");
    iPhysicsBody* pBox = nullptr;
    eKazHandsState drawState = eKazHandsState_None, idleState = eKazHandsState_None;
    eKazHandsState endState = eKazHandsState_None;
    bool bHandsVisible = false, bOnBone = false;
    cVector3f vBoxVel(0, 0, 0);
    int lHits = -1;
    Play(200,
         [&](int alFrame)
         {
             cKazPlayer* pPlayer = gpBase->mpPlayer;
             if (alFrame == 2)
             {
                 iPhysicsWorld* pPhysics = mpMap->GetPhysicsWorld();
                 pBox = pPhysics->CreateBody(
                     "box", pPhysics->CreateBoxShape(cVector3f(0.5f, 0.5f, 0.5f), nullptr));
                 pBox->SetMass(2);
                 pBox->SetPosition(cVector3f(0, 1.5f, -0.9f));
                 pBox->SetGravity(false);
                 Hands()->SetActiveHandObject("club");
                 pPlayer->ChangeState(eKazPlayerState_HandObject);
                 drawState = Hands()->GetState();
             }
             else if (alFrame == 40)
             {
                 idleState = Hands()->GetState();
                 bHandsVisible =
                     Hands()->GetHandsEntity() && Hands()->GetHandsEntity()->IsVisible();
                 iKazHandObject* pClub = Hands()->GetCurrentHandObject();
                 bOnBone = pClub && pClub->GetMeshEntity() &&
                           pClub->GetMeshEntity()->GetParentNode() != nullptr;
                 // Just in front of the eyes, inside the swing's reach.
                 pBox->SetPosition(pPlayer->GetCamera()->GetPosition() + cVector3f(0, 0, -0.9f));
                 pBox->SetLinearVelocity(cVector3f(0, 0, 0));
                 cGameHarness::PushMouseButton(3, true, 400, 300);
             }
             else if (alFrame == 43)
                 cGameHarness::PushMouseButton(3, false, 400, 300);
             else if (alFrame == 120)
             {
                 vBoxVel = pBox->GetLinearVelocity();
                 endState = Hands()->GetState();
                 lHits =
                     static_cast<cKazHandObject_Melee*>(Hands()->GetCurrentHandObject())->mlHits;
             }
             return true;
         });
    EXPECT_EQ(drawState, eKazHandsState_Draw);
    EXPECT_EQ(idleState, eKazHandsState_Idle);
    EXPECT_TRUE(bHandsVisible);
    EXPECT_TRUE(bOnBone) << NewLog();
    EXPECT_EQ(lHits, 1);
    // Pushed away from the camera, along -z.
    EXPECT_LT(vBoxVel.z, -0.1f);
    EXPECT_EQ(endState, eKazHandsState_Idle);
    EXPECT_FLOAT_EQ(gpBase->mpPlayer->mfInteractionMoveSpeedMul, 1);
}

// The hand-object state shows the hand object the inventory has equipped, and leaving it for
// the normal state puts it away; without an equipped item the hands stay empty.
TEST_F(HandObjectTest, TheHolsterActionDrawsAndPutsAwayTheEquippedHandObject)
{
    Enter("");
    struct cShot
    {
        int mlFrame;
        const char* mpWhen;
        eKazPlayerState mState = eKazPlayerState_LastEnum;
        eKazHandsState mHands = eKazHandsState_Draw;
        bool mbVisible = true;
        std::string msObject;
    } shots[] = {{40, "nothing equipped", eKazPlayerState_LastEnum, eKazHandsState_Draw, true, ""},
                 {120, "the club drawn", eKazPlayerState_LastEnum, eKazHandsState_None, false, ""},
                 {200, "put away", eKazPlayerState_LastEnum, eKazHandsState_Draw, true, "x"}};
    Play(201,
         [&](int alFrame)
         {
             cKazPlayer* pPlayer = gpBase->mpPlayer;
             if (alFrame == 2 || alFrame == 50 || alFrame == 130)
             {
                 if (alFrame == 50)
                 {
                     // Back to normal first; then the item that the hands should show.
                     pPlayer->DoAction(eKazPlayerAction_Holster, true);
                     pPlayer->DoAction(eKazPlayerAction_Holster, false);
                     gpBase->mpInventory->AddItem("club_item", eKazItemType_HandObject, "club",
                                                  "item_lantern.tga", 0, "", "");
                 }
                 pPlayer->DoAction(eKazPlayerAction_Holster, true);
                 pPlayer->DoAction(eKazPlayerAction_Holster, false);
             }
             for (cShot& shot : shots)
                 if (alFrame == shot.mlFrame)
                 {
                     shot.mState = pPlayer->GetCurrentState();
                     shot.mHands = Hands()->GetState();
                     shot.mbVisible =
                         Hands()->GetHandsEntity() && Hands()->GetHandsEntity()->IsVisible();
                     iKazHandObject* pObject = Hands()->GetCurrentHandObject();
                     shot.msObject = pObject ? pObject->GetName() : "";
                 }
             return true;
         });
    const cShot &none = shots[0], &drawn = shots[1], &away = shots[2];
    EXPECT_EQ(none.mState, eKazPlayerState_HandObject);
    EXPECT_EQ(none.mHands, eKazHandsState_None);
    EXPECT_FALSE(none.mbVisible);
    EXPECT_EQ(none.msObject, "");

    EXPECT_EQ(drawn.mState, eKazPlayerState_HandObject);
    EXPECT_EQ(drawn.mHands, eKazHandsState_Idle);
    EXPECT_TRUE(drawn.mbVisible);
    EXPECT_EQ(drawn.msObject, "club");

    EXPECT_EQ(away.mState, eKazPlayerState_Normal);
    EXPECT_EQ(away.mHands, eKazHandsState_None);
    EXPECT_FALSE(away.mbVisible);
    EXPECT_EQ(away.msObject, "");
}

// The club on the hands' attach bone is drawn in front of the eyes. The same club and the
// lantern (with its light) named to a bone the hands do not have are created, hidden again and
// drawn nowhere, not even loose at the map's origin in plain view, and the error says which
// bone was missing.
TEST_F(HandObjectTest, AnObjectOnABoneTheHandsLackIsNotDrawn)
{
    AddHandObjectFile("club_nobone",
                      "<HandObject><Main Type=\"melee\" Model=\"club.ent\" />"
                      "<Settings HandsAnim_Idle=\"Idle\" HandsAnim_Draw=\"Draw\" "
                      "HandsAnim_Holster=\"Holster\" AttachBoneName=\"no_club_bone\" />"
                      "</HandObject>");
    AddHandObjectFile("lantern_nobone",
                      "<HandObject><Main Type=\"LightSource\" Model=\"lantern.ent\" />"
                      "<Settings HandsAnim_Idle=\"Idle\" HandsAnim_Draw=\"Draw\" "
                      "HandsAnim_Holster=\"Holster\" AttachBoneName=\"no_lantern_bone\" "
                      "FadeInTime=\"0.1\" /></HandObject>");
    struct cCase
    {
        const char* mpName;
        const char* mpBone;
        bool mbOnBone;
        bool mbDrawn = false;
        bool mbCreated = false;
        std::string msLog;
    } cases[] = {{"club", "attachpoint", true, false, false, ""},
                 {"club_nobone", "no_club_bone", false, false, false, ""},
                 {"lantern_nobone", "no_lantern_bone", false, false, false, ""}};
    const int lFramesPerCase = 50;
    // Played in a map the game's own map handler runs, so that its world is drawn.
    AddMap("helpers/unused.map", "", "");
    ASSERT_TRUE(mGame.BootAtMap("test/game/focus/", "focus_room.map", "PlayerStart_Focus"));
    std::unique_ptr<vyrtest::LogCapture> pCapture;
    mGame.Run(2 + lFramesPerCase * 3,
              [&](int alFrame)
              {
                  cKazPlayer* pPlayer = gpBase->mpPlayer;
                  if (alFrame == 2)
                  {
                      // Back from the origin, looking down at it.
                      pPlayer->PlaceAt(cVector3f(0, 0, 1.2f), 0);
                      return true;
                  }
                  if (alFrame < 2)
                      return true;
                  const int lCase = (alFrame - 3) / lFramesPerCase;
                  if (lCase >= 3)
                      return true;
                  cCase& c = cases[lCase];
                  const int lStep = (alFrame - 3) % lFramesPerCase;
                  if (lStep == 0)
                  {
                      const cVector3f vTo =
                          cVector3f(0, 0, 0) - pPlayer->GetCamera()->GetPosition();
                      pPlayer->GetCamera()->SetPitch(
                          std::atan2(vTo.y, std::sqrt(vTo.x * vTo.x + vTo.z * vTo.z)));
                      pCapture.reset(new vyrtest::LogCapture());
                      Hands()->SetActiveHandObject(c.mpName);
                  }
                  else if (lStep == lFramesPerCase - 1)
                  {
                      iKazHandObject* pObject = Hands()->GetCurrentHandObject();
                      c.mbCreated = pObject && pObject->GetName() == c.mpName &&
                                    pObject->GetMeshEntity() != nullptr;
                      c.mbDrawn = c.mbCreated && DrawnThisFrame(pObject);
                      c.msLog = pCapture->Text();
                      pCapture.reset();
                  }
                  return true;
              });
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(c.mpName);
        EXPECT_TRUE(c.mbCreated);
        EXPECT_EQ(c.mbDrawn, c.mbOnBone);
        const std::string sError =
            std::string("Could not find bone '") + c.mpBone + "' in player hands model!\n";
        EXPECT_EQ(c.msLog.find(sError) != std::string::npos, !c.mbOnBone) << c.msLog;
    }
}
