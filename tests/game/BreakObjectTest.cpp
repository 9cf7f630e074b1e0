// Breaking object props in the booted game: the vase thrown by the player breaks where it
// lands into its debris, with its contained item, break sound, particle system and "Break"
// callback; dropped from 2 m it breaks, from 0.3 m it does not; with breaking disabled a hard
// landing only removes it.
#include <gtest/gtest.h>

#include "GrabRoom.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/World.h"

using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using namespace vyr;

namespace
{
    // A character that is a game entity, as an enemy is: it counts the damage it takes.
    class FakeEnemy : public iKazEntity
    {
    public:
        FakeEnemy() : iKazEntity("grunt", 77, nullptr, eKazEntityType_Enemy) {}

        int GetBodyNum() override { return 0; }
        iPhysicsBody* GetBody(int) override { return nullptr; }
        bool CanInteract(iPhysicsBody*) override { return false; }
        bool OnInteract(iPhysicsBody*, const cVector3f&) override { return false; }
        void GiveDamage(float afAmount, int alStrength) override
        {
            ++mlHits;
            mfAmount = afAmount;
            mlStrength = alStrength;
        }
        eKazFocusCrosshair GetFocusCrosshair(iPhysicsBody*, const cVector3f&) override
        {
            return eKazFocusCrosshair_Default;
        }
        iEntity3D* GetAttachEntity() override { return nullptr; }
        iKazEntity_SaveData* CreateSaveData() override { return nullptr; }
        void OnConnectionStateChange(iKazEntity*, int) override {}
        void OnUpdate(float) override {}

        int mlHits = 0;
        float mfAmount = 0;
        int mlStrength = 0;
    };
} // namespace

TEST(BreakObject, AThrownVaseBreaksIntoDebrisWithItsItemSoundAndParticles)
{
    cGameHarness game;
    cGrabRoom::Configure(game);
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("vase"), nullptr) << game.LogText();
    eKazPlayerState stateHeld = eKazPlayerState_LastEnum;
    cVector3f vLast(0, 0, 0);
    int lBrokeAt = 0;
    bool bSound = false, bPS = false;
    cVector3f vDebris(0, -100, 0), vItem(0, -100, 0);
    int lDebrisBodies = 0;
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     cGrabRoom::Stand(6, 0);
                 else if (alFrame == 10)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 20)
                 {
                     stateHeld = cGrabRoom::State();
                     cGrabRoom::Attack(true);
                 }
                 else if (alFrame == 22)
                 {
                     cGrabRoom::Attack(false);
                     cGrabRoom::Interact(false);
                 }
                 if (alFrame > 22 && lBrokeAt == 0)
                 {
                     if (cGrabRoom::Object("vase"))
                         vLast = cGrabRoom::Pos("vase");
                     else
                     {
                         lBrokeAt = alFrame;
                         cWorld* pWorld = cGrabRoom::Map()->GetWorld();
                         bSound = pWorld->GetSoundEntity("vase_BreakSound") != nullptr;
                         bPS = pWorld->GetParticleSystem("vase_BreakPS") != nullptr;
                         if (cKazProp_Object* pDebris = cGrabRoom::Object("vase_broken"))
                         {
                             lDebrisBodies = pDebris->GetBodyNum();
                             vDebris = pDebris->GetBody(0)->GetLocalPosition();
                         }
                         if (cGrabRoom::Object("vase_item"))
                             vItem = cGrabRoom::Pos("vase_item");
                     }
                 }
                 return true;
             });
    EXPECT_EQ(stateHeld, eKazPlayerState_InteractGrab);
    ASSERT_GT(lBrokeAt, 0) << "the vase never broke";
    // It flew forward before it broke.
    EXPECT_LT(vLast.z, -2.0f);
    // Debris and item where the vase broke (one step of flight away at most), and still there
    // at the end.
    EXPECT_EQ(lDebrisBodies, 2);
    EXPECT_LT((vDebris - vLast).Length(), 0.6f);
    EXPECT_LT((vItem - vLast).Length(), 0.6f);
    EXPECT_NE(cGrabRoom::Object("vase_broken"), nullptr);
    EXPECT_NE(cGrabRoom::Object("vase_item"), nullptr);
    EXPECT_TRUE(bSound);
    EXPECT_TRUE(bPS);
    EXPECT_EQ(vyrtest::CountOf(game.LogText(), "grab_room: vase Break"), 1) << game.LogText();
    game.Shutdown();
}

// The impact that breaks is the vase's mass times its speed into the floor: a 2 m drop
// (6.3 m/s on 1 kg) is beyond its 4, a 0.3 m drop (2.4 m/s) is not. With breaking disabled on
// the instance the hard landing still destroys it, but leaves nothing behind.
TEST(BreakObject, DropHeightDecidesTheBreakAndDisabledBreakingLeavesNothing)
{
    const struct
    {
        float mfHeight;
        bool mbDisabled;
        bool mbGone;
        bool mbDebris;
    } vRows[] = {{2.0f, false, true, true}, {0.3f, false, false, false}, {2.0f, true, true, false}};
    for (const auto& row : vRows)
    {
        SCOPED_TRACE("height " + std::to_string(row.mfHeight) +
                     (row.mbDisabled ? " disabled" : ""));
        cGameHarness game;
        cGrabRoom::Configure(game);
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        ASSERT_NE(cGrabRoom::Object("vase"), nullptr) << game.LogText();
        game.Run(150,
                 [&](int alFrame)
                 {
                     if (alFrame == 2)
                     {
                         cGrabRoom::Object("vase")->mbDisableBreakable = row.mbDisabled;
                         iPhysicsBody* pBody = cGrabRoom::Body("vase");
                         pBody->SetMatrix(
                             cMath::MatrixTranslate(cVector3f(6, row.mfHeight + 0.15f, -3)));
                         pBody->SetLinearVelocity(cVector3f(0, 0, 0));
                     }
                     return true;
                 });
        EXPECT_EQ(cGrabRoom::Object("vase") == nullptr, row.mbGone);
        EXPECT_EQ(cGrabRoom::Object("vase_broken") != nullptr, row.mbDebris);
        EXPECT_EQ(cGrabRoom::Object("vase_item") != nullptr, row.mbDebris);
        EXPECT_EQ(vyrtest::CountOf(game.LogText(), "grab_room: vase Break"), row.mbDebris ? 1 : 0);
        game.Shutdown();
    }
}

// The thrown crate, far faster than 3.5 m/s, hurts the character it hits with the object's
// damage; the player, whose body is no game entity, is never hurt by what he carries.
TEST(BreakObject, AThrownCrateHurtsTheCharacterItHitsButNeverThePlayer)
{
    cGameHarness game;
    cGrabRoom::Configure(game);
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cGrabRoom::Object("crate"), nullptr) << game.LogText();
    FakeEnemy enemy;
    iCharacterBody* pGrunt = nullptr;
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     cGrabRoom::Stand(0, 0);
                 else if (alFrame == 10)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 14)
                     cGameHarness::PushKey(eKey_S, true);
                 else if (alFrame == 74)
                     cGameHarness::PushKey(eKey_S, false);
                 else if (alFrame == 100)
                 {
                     // Between the carried crate and the shelf.
                     const float fZ = cGrabRoom::Pos("crate").z - 1.0f;
                     pGrunt = cGrabRoom::Map()->GetPhysicsWorld()->CreateCharacterBody(
                         "grunt", cVector3f(0.6f, 2.6f, 0.6f));
                     pGrunt->SetFeetPosition(cVector3f(0, 0, fZ));
                     pGrunt->GetCurrentBody()->SetUserData(&enemy);
                 }
                 else if (alFrame == 104)
                     cGrabRoom::Attack(true);
                 else if (alFrame == 106)
                     cGrabRoom::Attack(false);
                 return true;
             });
    EXPECT_GE(enemy.mlHits, 1);
    EXPECT_FLOAT_EQ(enemy.mfAmount, 5);
    EXPECT_EQ(enemy.mlStrength, 1);
    EXPECT_FLOAT_EQ(cGrabRoom::Player()->GetHealth(), 100);
    if (pGrunt)
        cGrabRoom::Map()->GetPhysicsWorld()->DestroyCharacterBody(pGrunt);
    game.Shutdown();
}

// The other two ways to break: a life time that runs out (the vase fades out over its last
// second and breaks at the first update at or after it) and health brought to 0; both leave
// the debris and the item as an impact does.
TEST(BreakObject, ALifeTimeThatRunsOutAndHealthAtZeroBreakTheVaseToo)
{
    const struct
    {
        bool mbLife;
        const char* msName;
    } vRows[] = {{true, "life time"}, {false, "health"}};
    for (const auto& row : vRows)
    {
        SCOPED_TRACE(row.msName);
        cGameHarness game;
        cGrabRoom::Configure(game);
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        ASSERT_NE(cGrabRoom::Object("vase"), nullptr) << game.LogText();
        int lGoneAt = 0, lStartAt = 0;
        float fCountAtHalf = 0;
        game.Run(100,
                 [&](int alFrame)
                 {
                     cKazProp_Object* pVase = cGrabRoom::Object("vase");
                     if (alFrame == 5)
                     {
                         lStartAt = alFrame;
                         if (row.mbLife)
                             pVase->mfLifeLength = 1.0f;
                         else
                             pVase->SetHealth(0);
                     }
                     else if (alFrame == 35 && pVase)
                         fCountAtHalf = pVase->mfLifeLengthCount;
                     if (alFrame > 5 && lGoneAt == 0 && pVase == nullptr)
                         lGoneAt = alFrame;
                     return true;
                 });
        ASSERT_GT(lGoneAt, 0);
        if (row.mbLife)
        {
            // Half way it still stands; it goes after its second of 60 steps.
            EXPECT_NEAR(fCountAtHalf, 0.5f, 0.05f);
            EXPECT_GE(lGoneAt - lStartAt, 60);
            EXPECT_LE(lGoneAt - lStartAt, 63);
        }
        else
        {
            EXPECT_LE(lGoneAt - lStartAt, 2);
        }
        EXPECT_NE(cGrabRoom::Object("vase_broken"), nullptr);
        EXPECT_NE(cGrabRoom::Object("vase_item"), nullptr);
        game.Shutdown();
    }
}
