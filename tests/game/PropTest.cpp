// The prop base on the fixture prop map: the loader's entity and instance variables, bad values,
// damage, the save record through a file and onto a re-created prop, scripted moves with their
// sounds, effects with fades, and attached props.
#include <gtest/gtest.h>

#include <cmath>

#include "TextSearch.h"
#include "PropTestTypes.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "resources/ConfigFile.h"
#include "scene/BillBoard.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/SoundEntity.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cFixtureProp;
using vyrtest::cFixtureProp_SaveData;
using vyrtest::PropTest;

// Checks a prop by loading the fixture map, fetching a prop by name and reading its members
// directly. prop_full sets nearly every variable, prop_plain leaves them at their defaults and
// prop_bad holds values that cannot be parsed. Time passes only when a test updates the map,
// mostly through Step, so fades and moves can be counted in steps. NewLog hands back what was
// logged since it was last called, so a test calls it once to drop old text and again to read the
// new. The fixture's record adds no fields to the base record, hence the empty serialize block.
VYR_SERIALIZE_BEGIN(cFixtureProp_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_END(cFixtureProp_SaveData)

namespace
{
    using vyrtest::Has;

    // The tolerance is absolute, for values that have gone through text or a rotation. It suits
    // entries of small size: floats near 200 lie about 1.5e-5 apart, so at that size the compare
    // is in effect exact.
    bool SameMatrix(const cMatrixf& a, const cMatrixf& b)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (std::fabs(a.m[r][c] - b.m[r][c]) > 1e-5f)
                    return false;
        return true;
    }

    // Measures the length of the difference, not each axis: an error of 0.8e-5 on all three axes
    // is about 1.4e-5 long and fails, though each axis alone would pass.
    bool SameVec(const cVector3f& a, const cVector3f& b)
    {
        return (a - b).Length() < 1e-5f;
    }

    // Every field of the prop record, compared one by one so a failure names the field.
    void ExpectSameRecord(const iKazProp_SaveData& a, const iKazProp_SaveData& b)
    {
        EXPECT_EQ(a.msName, b.msName);
        EXPECT_EQ(a.mlID, b.mlID);
        EXPECT_EQ(a.mbActive, b.mbActive);
        EXPECT_EQ(a.mbFullGameSave, b.mbFullGameSave);
        EXPECT_EQ(a.msCallbackFunc, b.msCallbackFunc);
        EXPECT_EQ(a.msFileName, b.msFileName);
        EXPECT_TRUE(SameMatrix(a.m_mtxOnLoadTransform, b.m_mtxOnLoadTransform));
        EXPECT_TRUE(SameVec(a.mvOnLoadScale, b.mvOnLoadScale));
        EXPECT_FLOAT_EQ(a.mfHealth, b.mfHealth);
        EXPECT_EQ(a.mbCheckOutsidePlayer, b.mbCheckOutsidePlayer);
        EXPECT_EQ(a.mbEffectsActive, b.mbEffectsActive);
        EXPECT_FLOAT_EQ(a.mfEffectsAlpha, b.mfEffectsAlpha);
        EXPECT_EQ(a.mbStaticPhysics, b.mbStaticPhysics);
        EXPECT_EQ(a.mbMoving, b.mbMoving);
        EXPECT_EQ(a.mbMovingLinear, b.mbMovingLinear);
        EXPECT_FLOAT_EQ(a.mfMoveLinearMaxSpeed, b.mfMoveLinearMaxSpeed);
        EXPECT_FLOAT_EQ(a.mfMoveLinearAcc, b.mfMoveLinearAcc);
        EXPECT_FLOAT_EQ(a.mfMoveLinearSpeed, b.mfMoveLinearSpeed);
        EXPECT_FLOAT_EQ(a.mfMoveLinearSlowdownDist, b.mfMoveLinearSlowdownDist);
        EXPECT_TRUE(SameVec(a.mvMoveLinearGoal, b.mvMoveLinearGoal));
        EXPECT_EQ(a.mbMovingAngular, b.mbMovingAngular);
        EXPECT_FLOAT_EQ(a.mfMoveAngularMaxSpeed, b.mfMoveAngularMaxSpeed);
        EXPECT_FLOAT_EQ(a.mfMoveAngularAcc, b.mfMoveAngularAcc);
        EXPECT_FLOAT_EQ(a.mfMoveAngularSpeed, b.mfMoveAngularSpeed);
        EXPECT_FLOAT_EQ(a.mfMoveAngularSlowdownDist, b.mfMoveAngularSlowdownDist);
        EXPECT_TRUE(SameMatrix(a.m_mtxMoveAngularGoal, b.m_mtxMoveAngularGoal));
        EXPECT_EQ(a.mbMoveAngularUseOffset, b.mbMoveAngularUseOffset);
        EXPECT_TRUE(SameVec(a.mvMoveAngularWorldOffset, b.mvMoveAngularWorldOffset));
        EXPECT_TRUE(SameVec(a.mvMoveAngularLocalOffset, b.mvMoveAngularLocalOffset));
        EXPECT_EQ(a.mbMoveAngularNoGoal, b.mbMoveAngularNoGoal);
        EXPECT_TRUE(SameVec(a.mvMoveAngularNoGoalDir, b.mvMoveAngularNoGoalDir));
        EXPECT_EQ(a.mlCurrentNonLoopAnimIndex, b.mlCurrentNonLoopAnimIndex);
        EXPECT_EQ(a.msAnimCallback, b.msAnimCallback);
        // An ASSERT here leaves only this helper, not the calling test. It has to come before the
        // loop, which steps itB without looking for the end of the second list.
        ASSERT_EQ(a.mvAttachedProps.mlstList.size(), b.mvAttachedProps.mlstList.size());
        // The two lists are walked in step, so the order of the attached props counts as part of
        // the record, not just which ones are there.
        auto itB = b.mvAttachedProps.mlstList.begin();
        for (const cKazProp_AttachedProp& attached : a.mvAttachedProps.mlstList)
        {
            EXPECT_EQ(attached.msName, itB->msName);
            EXPECT_EQ(attached.msFileName, itB->msFileName);
            EXPECT_TRUE(SameMatrix(attached.m_mtxOffset, itB->m_mtxOffset));
            ++itB;
        }
        // The sizes must agree before the loop, since the second vector is indexed with the first
        // one's range. Connected props are compared by name alone, in order.
        ASSERT_EQ(a.mvConnectedProps.mvVector.size(), b.mvConnectedProps.mvVector.size());
        for (size_t i = 0; i < a.mvConnectedProps.mvVector.size(); ++i)
            EXPECT_EQ(a.mvConnectedProps.mvVector[i].msName, b.mvConnectedProps.mvVector[i].msName);
    }
} // namespace

// One frame of game time. The map goes first, so what a prop's update asks of its body is
// simulated in the same step; both get the same time step.
void PropTest::Step(cKazMap* apMap, float afTimeStep)
{
    apMap->Update(afTimeStep);
    apMap->GetPhysicsWorld()->Update(afTimeStep);
}

// Leaves the prop in the middle of a move and returns its loop sound, which callers must check for
// null. The prop needs a main body and a loop sound in its entity file, as prop_full has.
cSoundEntity* PropTest::StartLongMove(cKazMap* apMap, iKazProp* apProp)
{
    apProp->MoveLinearTo(apProp->GetMainBody()->GetLocalPosition() + cVector3f(0, 0, 20), 4, 2,
                         0.5f, true);
    // Thirty steps are half a second. Even at 4 units per second that covers only 2 of the 20
    // units, so the move is still running when the loop ends.
    for (int i = 0; i < 30; ++i)
        Step(apMap, 1.0f / 60);
    return apProp->GetMoveLoopSound();
}

//------------------------------------------------------------------
// Loader

TEST_F(PropTest, TheLoaderReadsEveryCommonEntityVariable)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_full");
    ASSERT_NE(pProp, nullptr);
    EXPECT_EQ(pProp->GetID(), 30);
    // The setup hook must run exactly once per load; a second run would show here as 2.
    EXPECT_EQ(pProp->mlSetups, 1);
    EXPECT_FLOAT_EQ(pProp->mfHealth, 42);
    EXPECT_EQ(pProp->mlToughness, 3);
    EXPECT_FLOAT_EQ(pProp->GetMaxFocusDistance(), 3.5f);
    EXPECT_EQ(pProp->msMainPhysicsBody, "body");
    // The file gives only the body's name; the pointer is looked up during setup, so this checks
    // that the name was resolved and not merely stored.
    ASSERT_NE(pProp->mpMainBody, nullptr);
    EXPECT_EQ(pProp->mpMainBody, pProp->mvBodies[0]);
    EXPECT_TRUE(pProp->mbDissolveOnDestruction);
    EXPECT_FLOAT_EQ(pProp->mfDissolveTime, 2.5f);
    EXPECT_FALSE(pProp->mbShowMesh);
    EXPECT_FALSE(pProp->mbShowHints);
    EXPECT_EQ(pProp->msEffectsOnSound, "fixture_prop_click.snt");
    EXPECT_EQ(pProp->msEffectsOffSound, "fixture_prop_click.snt");
    EXPECT_FLOAT_EQ(pProp->mfEffectsOnTime, 0.5f);
    EXPECT_FLOAT_EQ(pProp->mfEffectsOffTime, 2);
    EXPECT_FLOAT_EQ(pProp->mEffectsOffLightColor.r, 0.1f);
    EXPECT_FLOAT_EQ(pProp->mEffectsOffLightColor.a, 0.4f);
    EXPECT_FLOAT_EQ(pProp->mfEffectsOffLightRadius, -1);
    EXPECT_FALSE(pProp->mbStaticMoveCheckCollision);
    EXPECT_EQ(pProp->msStaticMoveStartSound, "fixture_prop_click.snt");
    EXPECT_EQ(pProp->msStaticMoveStopSound, "fixture_prop_click.snt");
    EXPECT_EQ(pProp->msStaticMoveLoopSound, "fixture_prop_loop.snt");
    EXPECT_EQ(pProp->msFileName, "fixture_prop_full.ent");
    EXPECT_EQ(pProp->mvLights.size(), 1u);
    EXPECT_EQ(pProp->mvBillboards.size(), 1u);
    // The body points back to its prop, which is how code that has only a physics body can find
    // the owner.
    EXPECT_EQ(pProp->mvBodies[0]->GetUserData(), pProp);

    // Hidden by the file, and activation does not show it.
    ASSERT_NE(pProp->mpMeshEntity, nullptr);
    EXPECT_FALSE(pProp->mpMeshEntity->IsVisible());
    // Switching off and on again is the case that matters: activation must respect mbShowMesh and
    // not simply make the mesh visible.
    pProp->SetActive(false);
    pProp->SetActive(true);
    EXPECT_FALSE(pProp->mpMeshEntity->IsVisible());
}

TEST_F(PropTest, TheLoaderReadsEveryInstanceVariable)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_full");
    ASSERT_NE(pProp, nullptr);
    EXPECT_FALSE(
        pProp->mpMeshEntity->GetSubMeshEntity(0)->GetRenderFlagBit(eRenderableFlag_ShadowCaster));
    // The size is asserted first because the next lines index both entries. The names keep the
    // order in which they were listed.
    ASSERT_EQ(pProp->mvConnectedProps.size(), 2u);
    EXPECT_EQ(pProp->mvConnectedProps[0], "prop_plain");
    EXPECT_EQ(pProp->mvConnectedProps[1], "prop_bad");
    EXPECT_EQ(pProp->GetCallbackFunc(), "OnPropEvent");
    EXPECT_EQ(pProp->GetConnectionStateChangeCallback(), "OnPropState");
    EXPECT_TRUE(pProp->GetFullGameSave());
    EXPECT_EQ(pProp->GetLookAtCallback(), "OnPropLook");
    EXPECT_TRUE(pProp->GetLookAtCallbackRemove());
    EXPECT_EQ(pProp->GetInteractCallback(), "OnPropUse");
    EXPECT_TRUE(pProp->GetInteractCallbackRemove());
    EXPECT_TRUE(pProp->GetStaticPhysics());
    // Static physics shows as mass 0 on the body. The entity file's own mass is 3, which comes
    // back when the flag is cleared.
    EXPECT_FLOAT_EQ(pProp->mvBodies[0]->GetMass(), 0);
}

TEST_F(PropTest, MissingVariablesTakeTheirDefaults)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_plain");
    ASSERT_NE(pProp, nullptr);
    // The default focus distance comes from the game config, so the test reads the same setting
    // and does not fix a number that would break when the config changes.
    const float fDefaultFocus = gpBase->mpSettings->mpGameConfig->GetFloat(
        "Player_Interaction", "Default_DefaultMaxFocusDist", 0);
    EXPECT_FLOAT_EQ(pProp->mfHealth, 100);
    EXPECT_EQ(pProp->mlToughness, 0);
    EXPECT_FLOAT_EQ(pProp->GetMaxFocusDistance(), fDefaultFocus);
    // With no body name given the pointer stays null, and GetMainBody falls back to the first
    // body. Code that reads mpMainBody directly has to allow for null.
    EXPECT_EQ(pProp->mpMainBody, nullptr);
    EXPECT_EQ(pProp->GetMainBody(), pProp->mvBodies[0]);
    EXPECT_FALSE(pProp->mbDissolveOnDestruction);
    EXPECT_FLOAT_EQ(pProp->mfDissolveTime, 1);
    EXPECT_TRUE(pProp->mbShowMesh);
    EXPECT_TRUE(pProp->mpMeshEntity->IsVisible());
    EXPECT_TRUE(pProp->mbShowHints);
    EXPECT_FLOAT_EQ(pProp->mfEffectsOnTime, 1);
    EXPECT_FLOAT_EQ(pProp->mfEffectsOffTime, 1);
    EXPECT_FLOAT_EQ(pProp->mEffectsOffLightColor.r, 0);
    EXPECT_FLOAT_EQ(pProp->mEffectsOffLightColor.a, 0);
    EXPECT_FLOAT_EQ(pProp->mfEffectsOffLightRadius, 1);
    EXPECT_TRUE(pProp->mbStaticMoveCheckCollision);
    EXPECT_TRUE(pProp->msStaticMoveLoopSound.empty());
    EXPECT_TRUE(pProp->mvConnectedProps.empty());
    EXPECT_FALSE(pProp->GetFullGameSave());
    EXPECT_FALSE(pProp->GetStaticPhysics());
    EXPECT_FLOAT_EQ(pProp->mvBodies[0]->GetMass(), 3);
}

TEST_F(PropTest, UnreadableValuesFallBackToTheirDefaultsWithAWarning)
{
    cKazMap* pMap = LoadPropMap();
    // Taken straight after the load, because the warnings are written while the map loads. Another
    // NewLog call in between would have used them up.
    const std::string sLog = NewLog();
    cFixtureProp* pProp = Prop(pMap, "prop_bad");
    ASSERT_NE(pProp, nullptr);
    // Read as-is these would be 0 health, a zero fade time and a hidden mesh.
    EXPECT_FLOAT_EQ(pProp->mfHealth, 100);
    EXPECT_EQ(pProp->mlToughness, 0);
    EXPECT_TRUE(pProp->mbShowMesh);
    EXPECT_FLOAT_EQ(pProp->mfEffectsOnTime, 1);
    EXPECT_FLOAT_EQ(pProp->mEffectsOffLightColor.a, 0);
    // Each bad variable needs its own warning, so one failure does not hide the next. The match
    // stops before the value itself, leaving the fixture's bad text free to change.
    for (const char* pVar :
         {"Health", "Toughness", "ShowMesh", "EffectsOnTime", "EffectsOffLightColor"})
        EXPECT_TRUE(Has(sLog, std::string("Entity 'prop_bad': variable '") + pVar +
                                  "' has the unreadable value"))
            << pVar << "\n"
            << sLog;
}

TEST_F(PropTest, AMainBodyNameThatIsNotThereWarnsAndUsesTheFirstBody)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_plain");
    ASSERT_NE(pProp, nullptr);
    // The name is changed by hand and setup is run a second time, since SetupAfterLoad is where
    // the body is looked up. The NewLog call before it drops the messages from loading.
    pProp->msMainPhysicsBody = "no_such_body";
    NewLog();
    pProp->SetupAfterLoad(pMap->GetWorld());
    EXPECT_TRUE(Has(NewLog(), "Could not find main physics body 'prop_plain'"));
    // A wrong name ends in the same fallback as no name at all: the first body is used, so callers
    // still get a body.
    EXPECT_EQ(pProp->GetMainBody(), pProp->mvBodies[0]);
}

//------------------------------------------------------------------
// Damage and static physics

TEST_F(PropTest, ToughnessDecidesHowMuchDamageCounts)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_plain");
    ASSERT_NE(pProp, nullptr);
    struct Case
    {
        int mlToughness;
        int mlStrength;
        float mfTaken;
    };
    // What counts is how far toughness exceeds strength. A gap of 2 takes nothing, a gap of 1
    // takes half and no gap takes the full amount: with toughness 3, a hit of 10 takes 0 at
    // strength 1, 5 at strength 2 and 10 at strength 3.
    const Case cases[] = {{3, 1, 0}, {3, 2, 5}, {3, 3, 10}, {1, 0, 5}, {0, 0, 10}};
    for (const Case& c : cases)
    {
        pProp->mlToughness = c.mlToughness;
        // The same prop serves all cases, so health and the damage list start afresh each time;
        // otherwise the losses would add up and the list would hold more than one entry.
        pProp->SetHealth(100);
        pProp->mvDamage.clear();
        pProp->GiveDamage(10, c.mlStrength);
        EXPECT_FLOAT_EQ(pProp->mfHealth, 100 - c.mfTaken) << c.mlToughness << " " << c.mlStrength;
        // The damage hook is called even when toughness absorbs the whole hit, and it receives the
        // reduced amount, not the 10 that was given.
        ASSERT_EQ(pProp->mvDamage.size(), 1u);
        EXPECT_FLOAT_EQ(pProp->mvDamage[0], c.mfTaken);
    }
}

TEST_F(PropTest, StaticPhysicsGivesTheLoadedMassBack)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_full");
    ASSERT_NE(pProp, nullptr);
    // The prop was loaded as static, so its body has mass 0 at this point. The 3 can only come
    // from a mass remembered at load, not from reading the body now.
    pProp->SetStaticPhysics(false);
    EXPECT_FLOAT_EQ(pProp->mvBodies[0]->GetMass(), 3);
    pProp->SetStaticPhysics(true);
    EXPECT_FLOAT_EQ(pProp->mvBodies[0]->GetMass(), 0);
}

//------------------------------------------------------------------
// Save record

TEST_F(PropTest, TheSaveRecordSurvivesAFileAndARecreatedProp)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_full");
    ASSERT_NE(pProp, nullptr);
    // Away from every default.
    pProp->SetHealth(17);
    // Switched without a fade, so the alpha is 0 at once and the record does not catch a value
    // halfway.
    pProp->SetEffectsActive(false, false);
    pProp->SetAnimState(2, "OnPropAnimDone");
    // Both kinds of move are started and neither is stepped, so the record is taken with linear
    // and angular movement active and their goals, speeds and offsets filled in.
    pProp->MoveLinearTo(cVector3f(0, 3, 0), 2, 4, 0.5f, true);
    pProp->MoveAngularTo(cMath::MatrixRotateY(0.5f), 1, 2, 0.25f, true, true, cVector3f(1, 2, 3),
                         cVector3f(0.5f, 0, 0));
    pProp->AddAndAttachProp("attached_a", "fixture_prop_plain.ent",
                            cMath::MatrixTranslate(cVector3f(0, 1, 0)));

    cFixtureProp_SaveData saved;
    pProp->SaveToSaveData(&saved);
    // The record is checked before it goes to the file. Without this, a save that wrote only
    // defaults would still equal itself after the round trip.
    EXPECT_EQ(saved.msFileName, "fixture_prop_full.ent");
    EXPECT_FLOAT_EQ(saved.mfHealth, 17);
    EXPECT_FALSE(saved.mbEffectsActive);
    EXPECT_FLOAT_EQ(saved.mfEffectsAlpha, 0);
    EXPECT_TRUE(saved.mbStaticPhysics);
    EXPECT_TRUE(saved.mbMovingLinear);
    EXPECT_TRUE(saved.mbMoveAngularUseOffset);
    EXPECT_EQ(saved.mvAttachedProps.mlstList.size(), 1u);
    EXPECT_EQ(saved.mvConnectedProps.mvVector.size(), 2u);

    const std::string sFile = mGame.File("prop_record.sav");
    ASSERT_TRUE(cSerializeClass::SaveToFile(&saved, cString::To16Char(sFile), "Save"));
    // A new record, so each value compared below had to come from the file and not from the one
    // that was saved.
    cFixtureProp_SaveData loaded;
    ASSERT_TRUE(cSerializeClass::LoadFromFile(&loaded, cString::To16Char(sFile)));
    ExpectSameRecord(saved, loaded);

    // The original goes; the record makes it again from its file and fills it.
    pMap->DestroyEntity(pProp);
    // DestroyEntity does not have to remove the prop at once; this update carries it out. A step
    // of zero time does so without advancing anything else. The name must be free before the
    // record makes the prop again.
    pMap->Update(0.0f);
    ASSERT_EQ(Prop(pMap, "prop_full"), nullptr);
    iKazEntity* pMade = loaded.CreateEntity(pMap);
    ASSERT_NE(pMade, nullptr);
    cFixtureProp* pFresh = dynamic_cast<cFixtureProp*>(pMade);
    ASSERT_NE(pFresh, nullptr);
    // The ID comes from the record, so whatever refers to the prop by ID still finds it.
    EXPECT_EQ(pFresh->GetID(), 30);
    // No instance variables when re-created: the record brings them back.
    EXPECT_TRUE(pFresh->mvConnectedProps.empty());
    pFresh->LoadFromSaveData(&loaded);
    pFresh->SetupSaveData(&loaded);
    // Saving the new prop and comparing with the loaded record catches a field that is read from
    // the file but never applied to the prop, which comparing the two records alone would miss.
    cFixtureProp_SaveData again;
    pFresh->SaveToSaveData(&again);
    ExpectSameRecord(loaded, again);
    EXPECT_FALSE(pFresh->GetEffectsActive());
    ASSERT_EQ(pFresh->GetAttachedProps().size(), 1u);
    // The entry in the list is not enough; the attached prop itself must have been created again.
    EXPECT_NE(pFresh->GetAttachedProps().front()->mpProp, nullptr);
}

//------------------------------------------------------------------
// Scripted moves

TEST_F(PropTest, ALinearMoveReachesItsGoalWithItsSoundsAndStops)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_full");
    ASSERT_NE(pProp, nullptr);
    iPhysicsBody* pBody = pProp->GetMainBody();
    // The goal is measured from where the body is now, so the distance is 2 units wherever the map
    // places the prop.
    const cVector3f vGoal = pBody->GetLocalPosition() + cVector3f(0, 0, 2);
    pProp->MoveLinearTo(vGoal, 4, 2, 0.5f, true);
    EXPECT_EQ(pProp->mlStartMoves, 1);
    EXPECT_NE(pMap->GetWorld()->GetSoundEntity("prop_full_MoveStart"), nullptr);
    // A second start while moving plays no second start sound.
    pProp->MoveLinearTo(vGoal, 4, 2, 0.5f, false);
    // The start hook runs on every call, even while the prop is moving; only the start sound is
    // held back.
    EXPECT_EQ(pProp->mlStartMoves, 2);

    bool bLoopHeard = false;
    // At most 600 steps, or 10 seconds, so a move that never arrives fails the check below and
    // does not hang the test.
    for (int i = 0; i < 600 && pProp->IsMoving(); ++i)
    {
        Step(pMap, 1.0f / 60);
        // Remembers that the loop sound was there at some point, since after the stop it fades out
        // and is gone.
        bLoopHeard = bLoopHeard || pProp->GetMoveLoopSound() != nullptr;
    }
    EXPECT_FALSE(pProp->IsMoving());
    EXPECT_TRUE(bLoopHeard);
    EXPECT_LT((pBody->GetLocalPosition() - vGoal).Length(), 0.011f);
    EXPECT_NE(pMap->GetWorld()->GetSoundEntity("prop_full_MoveStop"), nullptr);

    // Once stopped the body stays, and the loop sound fades out and goes.
    const cVector3f vEnd = pBody->GetLocalPosition();
    // Two more seconds, enough for the fade to finish and for any leftover velocity to show as
    // drift.
    for (int i = 0; i < 120; ++i)
        Step(pMap, 1.0f / 60);
    EXPECT_LT((pBody->GetLocalPosition() - vEnd).Length(), 1e-4f);
    EXPECT_EQ(pProp->GetMoveLoopSound(), nullptr);
    EXPECT_FLOAT_EQ(pProp->GetMoveSoundVolume(), 0);
}

TEST_F(PropTest, ResettingAMovingPropEndsItsLoopSound)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_full");
    ASSERT_NE(pProp, nullptr);
    cSoundEntity* pLoop = StartLongMove(pMap, pProp);
    ASSERT_NE(pLoop, nullptr);
    // Read before the reset, because the sound may be freed by it and pLoop must not be
    // dereferenced afterwards. Pointer and count together identify one sound, even if a later one
    // is given the same address.
    const int lCount = pLoop->GetCreationCount();
    pProp->ResetProperties();
    EXPECT_EQ(pProp->mlResets, 1);
    EXPECT_FALSE(pProp->IsMoving());
    // A reset sets health to 100, not to the 42 that the entity file gave this prop.
    EXPECT_FLOAT_EQ(pProp->mfHealth, 100);
    // Forgetting it would leave it looping with no owner.
    EXPECT_FALSE(pMap->GetWorld()->SoundEntityExists(pLoop, lCount));
    EXPECT_EQ(pProp->GetMoveLoopSound(), nullptr);
}

TEST_F(PropTest, AMovingPropWhoseLoopSoundWasDestroyedStartsAFreshOne)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_full");
    ASSERT_NE(pProp, nullptr);
    cSoundEntity* pLoop = StartLongMove(pMap, pProp);
    ASSERT_NE(pLoop, nullptr);
    const int lOldCount = pLoop->GetCreationCount();
    // As a script's StopSound would: the prop must not touch the freed entity.
    pMap->GetWorld()->DestroySoundEntity(pLoop);
    // Null at once, before any step: the getter must notice that the entity is gone and not hand
    // out the old pointer.
    EXPECT_EQ(pProp->GetMoveLoopSound(), nullptr);
    for (int i = 0; i < 30; ++i)
        Step(pMap, 1.0f / 60);
    ASSERT_TRUE(pProp->IsMoving());
    cSoundEntity* pFresh = pProp->GetMoveLoopSound();
    ASSERT_NE(pFresh, nullptr);
    EXPECT_TRUE(pMap->GetWorld()->SoundEntityExists(pFresh, pFresh->GetCreationCount()));
    // The counts are compared, not the pointers, as the new sound may lie at the address of the
    // old one.
    EXPECT_NE(pFresh->GetCreationCount(), lOldCount);
}

TEST_F(PropTest, ARotationWithGoalSpeedZeroSlowsDownAndEnds)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_full");
    ASSERT_NE(pProp, nullptr);
    // An acceleration of 100 reaches the speed of 2 in 0.02 seconds, so the ten steps that follow
    // leave the prop turning at full speed.
    pProp->RotateAtSpeed(100, 2, cVector3f(0, 3, 0), true, false, cVector3f(0, 0, 0),
                         cVector3f(0, 0, 0));
    for (int i = 0; i < 10; ++i)
        Step(pMap, 1.0f / 60);
    EXPECT_TRUE(pProp->IsMoving());
    // The speed must carry over from the first call, or there would be nothing to slow down. A
    // goal speed of 0 means that the move ends once it is reached.
    pProp->RotateAtSpeed(4, 0, cVector3f(0, 1, 0), false, false, cVector3f(0, 0, 0),
                         cVector3f(0, 0, 0));
    int lSteps = 0;
    for (; lSteps < 300 && pProp->IsMoving(); ++lSteps)
        Step(pMap, 1.0f / 60);
    EXPECT_FALSE(pProp->IsMoving());
    // 2 rad/s at 4 rad/s² takes half a second.
    EXPECT_NEAR(lSteps, 30, 2);
}

//------------------------------------------------------------------
// Effects

TEST_F(PropTest, EffectsSwitchedAtOnceComeBackAsLoaded)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_full");
    ASSERT_NE(pProp, nullptr);
    iLight* pLight = pProp->mvLights[0];
    // Kept as a copy before the switch, since the light's own colour is about to be overwritten.
    const cColor loaded = pLight->GetDiffuseColor();
    const float fRadius = pLight->GetRadius();
    pProp->SetEffectsActive(false, false);
    EXPECT_FLOAT_EQ(pProp->GetEffectsAlpha(), 0);
    EXPECT_FLOAT_EQ(pLight->GetDiffuseColor().r, 0.1f);
    // "EffectsOffLightRadius" -1 keeps the loaded radius.
    EXPECT_FLOAT_EQ(pLight->GetRadius(), fRadius);
    pProp->SetEffectsActive(true, false);
    EXPECT_FLOAT_EQ(pProp->GetEffectsAlpha(), 1);
    // The light holds the off colour at this point, so the loaded one has to come from the prop's
    // own copy.
    EXPECT_FLOAT_EQ(pLight->GetDiffuseColor().r, loaded.r);
    EXPECT_FLOAT_EQ(pLight->GetDiffuseColor().g, loaded.g);
}

TEST_F(PropTest, AFadedSwitchFadesTheBillboardAndIllumination)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_full");
    ASSERT_NE(pProp, nullptr);
    Step(pMap, 1.0f / 60);
    EXPECT_FALSE(pProp->EffectsFading());
    cBillboard* pBillboard = pProp->mvBillboards[0];
    const float fLoadedRed = pBillboard->GetColor().r;

    // Off over 2 seconds, with the off sound.
    pProp->SetEffectsActive(false, true);
    EXPECT_NE(pMap->GetWorld()->GetSoundEntity("prop_full_lightlitchange"), nullptr);
    // One of the 2 seconds passes, which brings the alpha from 1 to 0.5. Each step changes it by
    // 1/120, so the tolerance of 0.02 allows for about two steps of difference.
    for (int i = 0; i < 60; ++i)
        Step(pMap, 1.0f / 60);
    EXPECT_NEAR(pProp->GetEffectsAlpha(), 0.5f, 0.02f);
    EXPECT_NEAR(pBillboard->GetColor().r, fLoadedRed * 0.5f, 0.02f);
    EXPECT_NEAR(pProp->mpMeshEntity->GetIlluminationAmount(), 0.5f, 0.02f);
    // Switched back mid-fade: it turns round from where it is, on over 0.5 s.
    pProp->SetEffectsActive(true, true);
    // From 0.5, a fade that takes 0.5 seconds for the full range needs 0.25 seconds, about 15
    // steps. Forty steps leave room and also show that the alpha stops at 1.
    for (int i = 0; i < 40; ++i)
        Step(pMap, 1.0f / 60);
    EXPECT_FLOAT_EQ(pProp->GetEffectsAlpha(), 1);
    EXPECT_FALSE(pProp->EffectsFading());
    EXPECT_NEAR(pBillboard->GetColor().r, fLoadedRed, 1e-5f);
    // The same state again does nothing.
    pProp->SetEffectsActive(true, true);
    EXPECT_FALSE(pProp->EffectsFading());
}

//------------------------------------------------------------------
// Attached props

TEST_F(PropTest, AttachedPropsFollowTheCarrierAndGoByName)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_full");
    ASSERT_NE(pProp, nullptr);
    pProp->AddAndAttachProp("rider", "fixture_prop_plain.ent",
                            cMath::MatrixTranslate(cVector3f(0, 1, 0)));
    // Two attached props may share a name. The offsets differ in height, which tells them apart
    // below.
    pProp->AddAndAttachProp("rider", "fixture_prop_plain.ent",
                            cMath::MatrixTranslate(cVector3f(0, 2, 0)));
    ASSERT_EQ(pProp->GetAttachedProps().size(), 2u);
    iKazProp* pFirst = pProp->GetAttachedProps().front()->mpProp;
    ASSERT_NE(pFirst, nullptr);
    // The carrier's record already holds its attached props, so saving them on their own as well
    // would bring them back twice.
    EXPECT_FALSE(pFirst->GetIsSaved());
    // An attached prop is made static, as its carrier moves it; the same entity file gives
    // prop_plain a mass of 3.
    EXPECT_FLOAT_EQ(pFirst->mvBodies[0]->GetMass(), 0);
    const cVector3f vOffset =
        pFirst->mvBodies[0]->GetLocalPosition() - pProp->GetMainBody()->GetLocalPosition();
    EXPECT_NEAR(vOffset.y, 1 + 0.25f, 1e-4f);

    // The first attached goes first.
    EXPECT_TRUE(pProp->DestroyAttachedProp("rider"));
    ASSERT_EQ(pProp->GetAttachedProps().size(), 1u);
    // Only the addresses are compared. pFirst was destroyed by the call above and must not be
    // dereferenced.
    EXPECT_NE(pProp->GetAttachedProps().front()->mpProp, pFirst);
    EXPECT_TRUE(pProp->DestroyAttachedProp("rider"));
    // With both riders gone the name is no longer found, which is reported by the return value.
    EXPECT_FALSE(pProp->DestroyAttachedProp("rider"));
}

TEST_F(PropTest, AttachingFailuresOnlyLog)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pProp = Prop(pMap, "prop_full");
    ASSERT_NE(pProp, nullptr);
    NewLog();
    pProp->AddAndAttachProp("ghost", "no_such_file.ent", cMatrixf::Identity);
    EXPECT_TRUE(Has(NewLog(), "Could not create attach entity 'no_such_file.ent' for prop "
                              "'prop_full'"));
    // A failed attach must leave no entry behind, or later code walking the list would meet one
    // without a prop.
    EXPECT_TRUE(pProp->GetAttachedProps().empty());
}

//------------------------------------------------------------------
// Script functions

TEST_F(PropTest, TheLevelScriptReachesPropsThroughItsFunctions)
{
    cKazMap* pMap = LoadPropMap();
    cFixtureProp* pFull = Prop(pMap, "prop_full");
    cFixtureProp* pPlain = Prop(pMap, "prop_plain");
    cFixtureProp* pBad = Prop(pMap, "prop_bad");
    ASSERT_TRUE(pFull && pPlain && pBad);
    // Drops the loading messages, so the checks below see only what the script caused.
    NewLog();
    pMap->RunScript("UsePropFunctions()");
    const std::string sLog = NewLog();
    EXPECT_TRUE(Has(sLog, "props_a: health 40")) << sLog;
    EXPECT_TRUE(Has(sLog, "props_a: not held")) << sLog;
    EXPECT_TRUE(Has(sLog, "Could not find attached prop 'nobody' in 'prop_full'")) << sLog;
    ASSERT_EQ(pFull->GetAttachedProps().size(), 1u);
    const cKazProp_AttachedProp* pAttached = pFull->GetAttachedProps().front();
    EXPECT_EQ(pAttached->msName, "rider");
    // One unit up, a quarter turn about y: x goes to -z.
    EXPECT_TRUE(SameVec(pAttached->m_mtxOffset.GetTranslation(), cVector3f(0, 1, 0)));
    // The first column of the matrix is where the x axis ends up, and its third row is z. A turn
    // of 90 degrees about y therefore gives -1 there.
    EXPECT_NEAR(pAttached->m_mtxOffset.m[2][0], -1, 1e-5f);
    EXPECT_FALSE(pFull->GetEffectsActive());
    EXPECT_FALSE(pPlain->GetEffectsActive());
    EXPECT_FALSE(pBad->GetEffectsActive());
    EXPECT_TRUE(pPlain->GetStaticPhysics());
    EXPECT_TRUE(pFull->IsMoving());
    EXPECT_TRUE(pFull->GetFullGameSave());

    NewLog();
    pMap->RunScript("StopAndReset()");
    const std::string sLog2 = NewLog();
    EXPECT_FALSE(pFull->IsMoving());
    EXPECT_EQ(pPlain->mlResets, 1);
    EXPECT_FLOAT_EQ(pPlain->mfHealth, 100);
    // A missing animation is only logged; the script goes on, as the checks around this one show.
    EXPECT_TRUE(Has(sLog2, "Could not find animation 'none' for entity 'prop_plain'")) << sLog2;
    EXPECT_FALSE(pBad->IsActive());
    // The map dissolves a copy of the mesh over the 2 seconds.
    ASSERT_EQ(pMap->GetDissolveEntityList().size(), 1u);
    // The fade speed is the share lost per second: 1 divided by 2 seconds is 0.5.
    EXPECT_NEAR(pMap->GetDissolveEntityList().front()->mfFadeSpeed, 0.5f, 1e-5f);
}
