// The engine save records: what each captures from a live object, that it survives the save
// file, and what it applies back, on the objects of a booted fixture map.
#include <gtest/gtest.h>

#include <memory>

#include "GameHarness.h"
#include "core/EnginePhysicsSaveData.h"
#include "core/EngineSceneSaveData.h"
#include "core/KazBase.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsController.h"
#include "physics/PhysicsJointBall.h"
#include "physics/PhysicsJointHinge.h"
#include "physics/PhysicsJointScrew.h"
#include "physics/PhysicsJointSlider.h"
#include "physics/PhysicsWorld.h"
#include "graphics/Animation.h"
#include "graphics/Mesh.h"
#include "scene/AnimationState.h"
#include "scene/Beam.h"
#include "scene/BillBoard.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleEmitter.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    // Each test gets its own booted game and builds its objects in the loaded map's two worlds.
    // The usual pattern is to set up one object, capture it in a record, pass that through
    // RoundTrip and apply the result to a second object whose values differ beforehand, so that a
    // match can only come from the record.
    class EngineSaveData : public ::testing::Test
    {
    protected:
        // A failed ASSERT here keeps the test body from running, so the tests use mpWorld and
        // mpPhysics without checking them for null. TearDown still runs after such a failure, so
        // Shutdown is also reached when the boot did not succeed.
        void SetUp() override
        {
            ASSERT_TRUE(mGame.BootAtMap("test/game/", "test_a.map", "PlayerStart_A"));
            cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
            ASSERT_NE(pMap, nullptr);
            mpWorld = pMap->GetWorld();
            mpPhysics = pMap->GetPhysicsWorld();
            ASSERT_NE(mpWorld, nullptr);
            ASSERT_NE(mpPhysics, nullptr);
        }
        void TearDown() override { mGame.Shutdown(); }

        // The record through a save file and back into a fresh one.
        template <class T> T RoundTrip(T& aRecord)
        {
            // Every call writes the same file name, which works because the record is read back
            // before the next call can overwrite it.
            const tWString sFile = cString::To16Char(mGame.File("record.sav"));
            T loaded;
            // These are EXPECT and not ASSERT because a fatal assertion needs a function returning
            // void. After a failed save or load the test goes on with whatever the fresh record
            // holds, so the first failure reported is the one to look at.
            EXPECT_TRUE(cSerializeClass::SaveToFile(&aRecord, sFile, "Record"));
            EXPECT_TRUE(cSerializeClass::LoadFromFile(&loaded, sFile));
            return loaded;
        }

        // The body belongs to the physics world; the tests never delete it. The mass of 1 is a
        // plain starting value that a test overrides when mass matters to it.
        iPhysicsBody* MakeBox(const tString& asName, const cVector3f& avPos)
        {
            iPhysicsBody* pBody =
                mpPhysics->CreateBody(asName, mpPhysics->CreateBoxShape(cVector3f(0.5f), nullptr));
            pBody->SetMass(1);
            pBody->SetPosition(avPos);
            return pBody;
        }

        cGameHarness mGame;
        // Both worlds are borrowed from the current map, so the pointers are valid only until
        // Shutdown.
        cWorld* mpWorld = nullptr;
        iPhysicsWorld* mpPhysics = nullptr;
    };

    // An absolute tolerance is used because the expected vectors contain zeros. EXPECT_FLOAT_EQ
    // allows only a few representable steps, so next to 0 even a rounding error of 1e-7 would
    // fail.
    void ExpectNear(const cVector3f& a, const cVector3f& b)
    {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }

    // Colours are expected back as they were stored, so the tight float comparison fits here. A
    // failure is reported at the line in this helper, not at the caller's.
    void ExpectColor(const cColor& a, const cColor& b)
    {
        EXPECT_FLOAT_EQ(a.r, b.r);
        EXPECT_FLOAT_EQ(a.g, b.g);
        EXPECT_FLOAT_EQ(a.b, b.b);
        EXPECT_FLOAT_EQ(a.a, b.a);
    }
} // namespace

//------------------------------------------------------------------
// Physics

TEST_F(EngineSaveData, AnInactiveBodyComesBackInactiveWithItsVelocitiesMassAndPlace)
{
    iPhysicsBody* pSaved = MakeBox("saved", cVector3f(3, 4, 5));
    // 7.5 differs from the mass of 1 that MakeBox gives the live body, so a restore that skipped
    // the mass would show.
    pSaved->SetMass(7.5f);
    pSaved->SetCollideCharacter(false);
    pSaved->SetLinearVelocity(cVector3f(1, 0, 0));
    pSaved->SetAngularVelocity(cVector3f(0, 2, 0));
    // Deactivated last, with both velocities already set: the record has to carry an inactive body
    // that still has motion, and restoring one must not undo the other.
    pSaved->SetActive(false);

    cEngineBody_SaveData record;
    record.FromBody(pSaved);
    cEngineBody_SaveData loaded = RoundTrip(record);

    iPhysicsBody* pLive = MakeBox("live", cVector3f(0, 10, 0));
    // Set to the opposite of the saved flag, so the false checked below must come from the record.
    pLive->SetCollideCharacter(true);
    loaded.ToBody(pLive);
    EXPECT_FALSE(pLive->IsActive());
    EXPECT_FLOAT_EQ(pLive->GetMass(), 7.5f);
    EXPECT_FALSE(pLive->GetCollideCharacter());
    ExpectNear(pLive->GetLinearVelocity(), cVector3f(1, 0, 0));
    ExpectNear(pLive->GetAngularVelocity(), cVector3f(0, 2, 0));
    ExpectNear(pLive->GetWorldPosition(), cVector3f(3, 4, 5));
}

// The joint types name their limits differently (cone, angle, distance), while the record has a
// single minimum and maximum. Both FromJoint and ToJoint must therefore pick the accessors that
// fit the joint's type.
TEST_F(EngineSaveData, JointLimitsFollowTheirTypeInBothDirections)
{
    struct Case
    {
        const char* msType;
        float mfMin, mfMax;
    };
    // The minimum and maximum differ in every row, so swapped limits are caught. The hinge row
    // also has a negative minimum, which shows that the sign is kept.
    const Case cases[] = {{"ball", 0.2f, 0.5f},
                          {"hinge", -0.7f, 1.1f},
                          {"slider", 0.1f, 0.9f},
                          {"screw", 0.3f, 0.6f}};
    for (const Case& c : cases)
    {
        // Names the joint type in any failure, since all four cases share the same assertion
        // lines.
        SCOPED_TRACE(c.msType);
        const tString sType = c.msType;
        // All four cases run in the same world, so the type is part of the body names to keep them
        // apart.
        iPhysicsBody* pA = MakeBox(sType + "_a", cVector3f(0, 3, 0));
        iPhysicsBody* pB = MakeBox(sType + "_b", cVector3f(0, 3, 0));
        // Builds the saved and the live joint alike, with no parent body, so that they differ only
        // in name of child and in the limits set below. Any type that is not one of the first
        // three becomes a screw.
        auto make = [&](iPhysicsBody* apChild) -> iPhysicsJoint*
        {
            const cVector3f vPivot(0, 3, 0), vPin(0, 1, 0);
            if (sType == "ball")
                return mpPhysics->CreateJointBall(sType, vPivot, vPin, nullptr, apChild);
            if (sType == "hinge")
                return mpPhysics->CreateJointHinge(sType, vPivot, vPin, nullptr, apChild);
            if (sType == "slider")
                return mpPhysics->CreateJointSlider(sType, vPivot, vPin, nullptr, apChild);
            return mpPhysics->CreateJointScrew(sType, vPivot, vPin, nullptr, apChild);
        };
        iPhysicsJoint* pSaved = make(pA);
        iPhysicsJoint* pLive = make(pB);
        ASSERT_NE(pSaved, nullptr);
        ASSERT_NE(pLive, nullptr);
        // SetConeLimits takes the larger limit first: the ball row passes 0.5 and then 0.2, and
        // the record must still report 0.2 as minimum and 0.5 as maximum.
        if (sType == "ball")
            static_cast<iPhysicsJointBall*>(pSaved)->SetConeLimits(c.mfMax, c.mfMin);
        else if (sType == "hinge")
        {
            static_cast<iPhysicsJointHinge*>(pSaved)->SetMaxAngle(c.mfMax);
            static_cast<iPhysicsJointHinge*>(pSaved)->SetMinAngle(c.mfMin);
        }
        else if (sType == "slider")
        {
            static_cast<iPhysicsJointSlider*>(pSaved)->SetMinDistance(c.mfMin);
            static_cast<iPhysicsJointSlider*>(pSaved)->SetMaxDistance(c.mfMax);
        }
        else
        {
            static_cast<iPhysicsJointScrew*>(pSaved)->SetMinDistance(c.mfMin);
            static_cast<iPhysicsJointScrew*>(pSaved)->SetMaxDistance(c.mfMax);
        }

        cEngineJoint_SaveData record;
        record.FromJoint(pSaved, mpPhysics);
        EXPECT_FALSE(record.mbBroken);
        EXPECT_EQ(record.msName, sType);
        EXPECT_FLOAT_EQ(record.mfMinLimit, c.mfMin);
        EXPECT_FLOAT_EQ(record.mfMaxLimit, c.mfMax);
        cEngineJoint_SaveData loaded = RoundTrip(record);
        loaded.ToJoint(pLive);
        // Capturing the live joint again reads its limits without another switch over the types.
        // The live joint was never given these limits directly, so a ToJoint that did nothing for
        // a type would show up here.
        cEngineJoint_SaveData again;
        again.FromJoint(pLive, mpPhysics);
        EXPECT_FLOAT_EQ(again.mfMinLimit, c.mfMin);
        EXPECT_FLOAT_EQ(again.mfMaxLimit, c.mfMax);
    }
}

TEST_F(EngineSaveData, ControllersComeBackByNameAndABrokenJointSavesNothingElse)
{
    iPhysicsBody* pA = MakeBox("door_a", cVector3f(0, 3, 0));
    iPhysicsBody* pB = MakeBox("door_b", cVector3f(0, 3, 0));
    // Gives both joints controllers with the same names, since the names are what ToJoint matches
    // on.
    auto makeJoint = [&](iPhysicsBody* apChild, const tString& asName)
    {
        iPhysicsJoint* pJoint = mpPhysics->CreateJointHinge(asName, cVector3f(0, 3, 0),
                                                            cVector3f(0, 1, 0), nullptr, apChild);
        for (const char* sName : {"open", "close"})
        {
            iPhysicsController* pController = mpPhysics->CreateController(sName);
            // The link is made from both sides: the controller is told its joint, and the joint
            // gets the controller in its own list, where GetController finds it.
            pController->SetJoint(pJoint);
            pJoint->AddController(pController);
        }
        return pJoint;
    };
    iPhysicsJoint* pSaved = makeJoint(pA, "hinge_saved");
    iPhysicsJoint* pLive = makeJoint(pB, "hinge_live");
    // The two controllers get different targets and opposite active flags, so values landing on
    // the wrong controller would be noticed.
    pSaved->GetController("open")->SetDestValue(1.5f);
    pSaved->GetController("open")->SetActive(true);
    pSaved->GetController("close")->SetDestValue(-0.5f);
    pSaved->GetController("close")->SetActive(false);
    // Switched on beforehand, so finding it inactive after the load proves that a saved false is
    // applied too.
    pLive->GetController("close")->SetActive(true);

    cEngineJoint_SaveData record;
    record.FromJoint(pSaved, mpPhysics);
    // In the joint's name order.
    ASSERT_EQ(record.mvControllers.Size(), 2);
    EXPECT_EQ(record.mvControllers.mvVector[0].msName, "close");
    EXPECT_EQ(record.mvControllers.mvVector[1].msName, "open");
    // A name the live joint lacks is skipped.
    cEngineJointController_SaveData stray;
    stray.msName = "gone";
    stray.mfDestValue = 9;
    stray.mbActive = true;
    // The record now has three controllers for a joint with two, and the stray one goes through
    // the save file like the others.
    record.mvControllers.mvVector.push_back(stray);

    cEngineJoint_SaveData loaded = RoundTrip(record);
    loaded.ToJoint(pLive);
    EXPECT_FLOAT_EQ(pLive->GetController("open")->GetDestValue(), 1.5f);
    EXPECT_TRUE(pLive->GetController("open")->IsActive());
    EXPECT_FLOAT_EQ(pLive->GetController("close")->GetDestValue(), -0.5f);
    EXPECT_FALSE(pLive->GetController("close")->IsActive());
    // Restoring must not create a controller for the unknown name either; the lookup still gives
    // null.
    EXPECT_EQ(pLive->GetController("gone"), nullptr);

    // Broken during play: out of the world, saved as broken with no name and no controllers.
    mpPhysics->DestroyJoint(pSaved);
    // A destroyed joint and a null pointer must give the same record. The cast is needed because
    // the elements of a braced list in a range-for must all have one type.
    for (iPhysicsJoint* pJoint : {pSaved, static_cast<iPhysicsJoint*>(nullptr)})
    {
        // A fresh record for each pass, so nothing captured from the previous joint can remain in
        // it.
        cEngineJoint_SaveData broken;
        broken.FromJoint(pJoint, mpPhysics);
        EXPECT_TRUE(broken.mbBroken);
        EXPECT_EQ(broken.msName, "");
        EXPECT_EQ(broken.mlID, -1);
        EXPECT_EQ(broken.mvControllers.Size(), 0);
    }
}

TEST_F(EngineSaveData, ACharacterBodyComesBackWithItsSavedSize)
{
    iCharacterBody* pSaved = mpPhysics->CreateCharacterBody("saved", cVector3f(0.5f, 1.8f, 0.5f));
    iCharacterBody* pLive = mpPhysics->CreateCharacterBody("live", cVector3f(0.5f, 1.8f, 0.5f));
    ASSERT_NE(pSaved, nullptr);
    ASSERT_NE(pLive, nullptr);
    const int lCrouch = pSaved->AddExtraSize(cVector3f(0.5f, 0.9f, 0.5f));
    // The active size is compared as an index, so the live body needs the same extra sizes added
    // in the same order for lCrouch to mean the same size on it.
    pLive->AddExtraSize(cVector3f(0.5f, 0.9f, 0.5f));
    pSaved->SetMass(60);
    pSaved->SetPosition(cVector3f(2, 1, -3), false);
    pSaved->SetYaw(0.75f);
    pSaved->SetPitch(-0.25f);
    pSaved->SetMoveSpeed(eCharDir_Forward, 2.5f);
    // A negative speed, to check that movement against the named direction keeps its sign.
    pSaved->SetMoveSpeed(eCharDir_Right, -1);
    pSaved->SetForceVelocity(cVector3f(0, -3, 0));
    // The body goes from 1.8 to 0.9 high. Half of that difference is 0.45, which is how far the
    // feet would be off if the restore resized the body about its centre after placing it.
    pSaved->SetActiveSize(lCrouch);
    pSaved->SetActive(false);

    cEngineCharacterBody_SaveData record;
    record.FromBody(pSaved);
    cEngineCharacterBody_SaveData loaded = RoundTrip(record);
    loaded.ToBody(pLive);

    EXPECT_FALSE(pLive->IsActive());
    EXPECT_FLOAT_EQ(pLive->GetMass(), 60);
    EXPECT_EQ(pLive->GetActiveSize(), lCrouch);
    EXPECT_FLOAT_EQ(pLive->GetYaw(), 0.75f);
    EXPECT_FLOAT_EQ(pLive->GetPitch(), -0.25f);
    EXPECT_FLOAT_EQ(pLive->GetMoveSpeed(eCharDir_Forward), 2.5f);
    EXPECT_FLOAT_EQ(pLive->GetMoveSpeed(eCharDir_Right), -1);
    ExpectNear(pLive->GetForceVelocity(), cVector3f(0, -3, 0));
    // Restored crouched into a standing body: it stands where it was saved, not sunk by the
    // size change into the floor.
    ExpectNear(pLive->GetPosition(), pSaved->GetPosition());
    // The centre alone could match with the wrong size active; comparing the feet as well ties the
    // height to the position.
    EXPECT_NEAR(pLive->GetFeetPosition().y, pSaved->GetFeetPosition().y, 1e-4f);
}

//------------------------------------------------------------------
// Scene objects

TEST_F(EngineSaveData, AFadingLightIsSavedAtTheEndOfItsFade)
{
    iLight* pLight = mpWorld->CreateLightPoint("fading", "", false);
    pLight->SetDiffuseColor(cColor(1, 1, 1, 1));
    pLight->SetRadius(2);
    // The fade runs to red and radius 6 over 10 seconds, and the step below covers 2 of them. A
    // linear fade would then be at a radius of about 2.8, so the 6 expected in the record cannot
    // be the current value.
    pLight->FadeTo(cColor(1, 0, 0, 1), 6, 10);
    pLight->UpdateLogic(2);

    cEngineLight_SaveData record;
    record.FromLight(pLight);
    ExpectColor(record.mDiffuseColor, cColor(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(record.mfFarAttenuation, 6);
    // Saving turned the live light too.
    ExpectColor(pLight->GetDiffuseColor(), cColor(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(pLight->GetRadius(), 6);
}

TEST_F(EngineSaveData, AFlickeringLightSavedOffComesBackOnWithItsFlickerSettings)
{
    iLight* pSaved = mpWorld->CreateLightPoint("flicker", "", false);
    pSaved->SetDiffuseColor(cColor(0.8f, 0.7f, 0.6f, 1));
    pSaved->SetRadius(5);
    // Minimum and maximum are equal for both phases, which takes the randomness out of their
    // lengths: on lasts 0.05, less than one step of 0.1, and off lasts 10, so the light stays off
    // for the rest of the test. The four fade lengths all differ, so mixed-up fields are caught.
    pSaved->SetFlicker(cColor(0.1f, 0.1f, 0.1f, 1), 1, 0.05f, 0.05f, "", "", 10, 10, "", "", true,
                       0.2f, 0.3f, 0.1f, 0.4f);
    pSaved->SetFlickerActive(true);
    // The first step runs the on phase past its length, the second switches off.
    pSaved->UpdateLogic(0.1f);
    pSaved->UpdateLogic(0.1f);
    // The test means nothing unless the light is in its off phase when captured, so it stops here
    // otherwise.
    ASSERT_FALSE(pSaved->GetFlickerOn());

    cEngineLight_SaveData record;
    record.FromLight(pSaved);
    cEngineLight_SaveData loaded = RoundTrip(record);
    EXPECT_FLOAT_EQ(loaded.mfFlickerOnFadeMinLength, 0.2f);
    EXPECT_FLOAT_EQ(loaded.mfFlickerOnFadeMaxLength, 0.3f);
    EXPECT_FLOAT_EQ(loaded.mfFlickerOffFadeMinLength, 0.1f);
    EXPECT_FLOAT_EQ(loaded.mfFlickerOffFadeMaxLength, 0.4f);

    iLight* pLive = mpWorld->CreateLightPoint("flicker_live", "", false);
    loaded.ToLight(pLive);
    EXPECT_TRUE(pLive->GetFlickerActive());
    // Although captured while off, the light comes back on, with its on colour and radius 5. The
    // record must therefore hold the on values and not the dark ones in use at that moment.
    EXPECT_TRUE(pLive->GetFlickerOn());
    ExpectColor(pLive->GetDiffuseColor(), cColor(0.8f, 0.7f, 0.6f, 1));
    EXPECT_FLOAT_EQ(pLive->GetRadius(), 5);
    ExpectColor(pLive->GetFlickerOffColor(), cColor(0.1f, 0.1f, 0.1f, 1));
    EXPECT_FLOAT_EQ(pLive->GetFlickerOffFadeMaxLength(), 0.4f);
}

TEST_F(EngineSaveData, AnAttachedLightKeepsOnlyItsNameIdAndFlags)
{
    iLight* pLight = mpWorld->CreateLightPoint("attached", "", false);
    iPhysicsBody* pBody = MakeBox("holder", cVector3f(0, 2, 0));
    // Being the child of a body is what makes the light attached, so this has to come before the
    // capture.
    pBody->AddChild(pLight);
    pLight->SetDiffuseColor(cColor(0, 1, 0, 1));

    cEngineLight_SaveData record;
    record.FromLight(pLight);
    EXPECT_EQ(record.msName, "attached");
    EXPECT_EQ(record.mlID, pLight->GetUniqueID());
    // The light is green by now; black is what the record holds when the colour is not captured.
    ExpectColor(record.mDiffuseColor, cColor(0, 0, 0, 1));

    // Values the light does not have are put into the record, so the checks below can tell that
    // ToLight leaves an attached light's colour and active state alone.
    record.mDiffuseColor = cColor(1, 0, 1, 1);
    record.mbActive = false;
    record.ToLight(pLight);
    ExpectColor(pLight->GetDiffuseColor(), cColor(0, 1, 0, 1));
    EXPECT_TRUE(pLight->IsActive());
}

TEST_F(EngineSaveData, ASoundFadingOutIsSavedStoppedAndStopsAtOnce)
{
    cSoundEntity* pSaved = mpWorld->CreateSoundEntity("hum", "demo_hum", false);
    ASSERT_NE(pSaved, nullptr);
    pSaved->SetVolume(0.6f);
    pSaved->SetPosition(cVector3f(1, 2, 3));
    // No update follows, so the sound is still in its fade when it is captured, and mbStopped
    // reflects where the fade leads.
    pSaved->FadeOut(0.5f);

    cEngineSound_SaveData record;
    record.FromSound(pSaved);
    EXPECT_TRUE(record.mbStopped);
    // Compared with the name the sound data itself reports, not with the string passed at
    // creation.
    EXPECT_EQ(record.msSoundDataName, pSaved->GetData()->GetName());
    cEngineSound_SaveData loaded = RoundTrip(record);

    cSoundEntity* pLive = mpWorld->CreateSoundEntity("hum_live", "demo_hum", false);
    ASSERT_NE(pLive, nullptr);
    loaded.ToSound(pLive);
    EXPECT_TRUE(pLive->IsStopped());
    // ToSound replaces the ID the new entity was created with. The saved entity still exists, so
    // both share one ID for the rest of the test.
    EXPECT_EQ(pLive->GetUniqueID(), pSaved->GetUniqueID());
    EXPECT_FLOAT_EQ(pLive->GetVolume(), 0.6f);
    ExpectNear(pLive->GetLocalPosition(), cVector3f(1, 2, 3));
}

TEST_F(EngineSaveData, ParticleSystemEmittersMatchByPositionAndANullSystemIsNamedNull)
{
    cParticleSystem* pSaved =
        mpWorld->CreateParticleSystem("sparks", "demo_sparks.ps", cVector3f(2, 2, 2), false);
    ASSERT_NE(pSaved, nullptr);
    // The test works on emitter 0, so it needs a system with at least one.
    ASSERT_GE(pSaved->GetEmitterNum(), 1);
    pSaved->mColor = cColor(0.5f, 0.25f, 1, 1);
    // A killed emitter is recorded as not active, and applying that record must kill the emitter
    // at the same index in the live system.
    pSaved->GetEmitter(0)->Kill();

    cEnginePS_SaveData record;
    record.FromPS(pSaved);
    ASSERT_EQ(record.mvEmitterActive.Size(), pSaved->GetEmitterNum());
    EXPECT_FALSE(record.mvEmitterActive.mvVector[0].mbActive);
    EXPECT_EQ(record.msType, pSaved->GetDataName());
    ExpectNear(record.mvSize, cVector3f(2, 2, 2));
    // An entry past the live emitters must not be applied.
    record.mvEmitterActive.mvVector.resize(static_cast<size_t>(pSaved->GetEmitterNum()) + 2);
    cEnginePS_SaveData loaded = RoundTrip(record);

    cParticleSystem* pLive =
        mpWorld->CreateParticleSystem("sparks_live", "demo_sparks.ps", cVector3f(1), false);
    ASSERT_NE(pLive, nullptr);
    loaded.ToPS(pLive);
    EXPECT_TRUE(pLive->GetEmitter(0)->IsDying());
    EXPECT_EQ(pLive->GetUniqueID(), pSaved->GetUniqueID());
    ExpectColor(pLive->mColor, cColor(0.5f, 0.25f, 1, 1));

    cEnginePS_SaveData none;
    none.FromPS(nullptr);
    EXPECT_EQ(none.msName, "NULL");
    EXPECT_EQ(none.msType, "");
    EXPECT_EQ(none.mvEmitterActive.Size(), 0);
    // Nothing is checked afterwards; the call itself must simply cope with a null system.
    none.ToPS(nullptr);
}

TEST_F(EngineSaveData, BeamAndBillboardKeepTheirPlacesAndColour)
{
    cBeam* pBeam = mpWorld->CreateBeam("beam", false);
    ASSERT_NE(pBeam, nullptr);
    pBeam->SetPosition(cVector3f(1, 1, 1));
    pBeam->GetEnd()->SetPosition(cVector3f(4, 1, 1));
    cEngineBeam_SaveData beam;
    beam.FromBeam(pBeam);
    cEngineBeam_SaveData beamLoaded = RoundTrip(beam);
    // The record is applied to the same beam it came from, so both ends are moved away first;
    // otherwise the checks would pass without a restore.
    pBeam->SetPosition(cVector3f(0, 0, 0));
    pBeam->GetEnd()->SetPosition(cVector3f(0, 0, 0));
    beamLoaded.ToBeam(pBeam);
    ExpectNear(pBeam->GetLocalPosition(), cVector3f(1, 1, 1));
    // The end has a place of its own: it comes back at (4, 1, 1), not as the offset (3, 0, 0) from
    // the start.
    ExpectNear(pBeam->GetEnd()->GetLocalPosition(), cVector3f(4, 1, 1));

    cBillboard* pBillboard =
        mpWorld->CreateBillboard("board", cVector2f(1, 1), eBillboardType_Point, "", false);
    ASSERT_NE(pBillboard, nullptr);
    // All four channels differ, so a swapped channel or a lost alpha would be seen.
    pBillboard->SetColor(cColor(0.2f, 0.4f, 0.6f, 0.8f));
    cEngineBillboard_SaveData board;
    board.FromBillboard(pBillboard);
    cEngineBillboard_SaveData boardLoaded = RoundTrip(board);
    pBillboard->SetColor(cColor(1, 1, 1, 1));
    boardLoaded.ToBillboard(pBillboard);
    ExpectColor(pBillboard->GetColor(), cColor(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST_F(EngineSaveData, AMeshEntityKeepsItsFadingAnimationAndIgnoresAChangedCount)
{
    // A mesh of one sub-mesh and one two-second animation, enough for the entity's states.
    std::unique_ptr<cMesh> pMesh(new cMesh("anim", L"", nullptr, nullptr));
    pMesh->CreateSubMesh("body");
    cAnimation* pIdle = new cAnimation("idle", L"", "idle.dae");
    pIdle->SetLength(2);
    // The mesh takes over the animation, which is not deleted here. It must be added before the
    // entity is built, because the entity has its animation states from construction on.
    pMesh->AddAnimation(pIdle);
    // Made outside the world, which would hand the mesh back to a manager that never had it.
    std::unique_ptr<cMeshEntity> pOwned(
        new cMeshEntity("animated", pMesh.get(), nullptr, nullptr, nullptr));
    // The entity only borrows the mesh. It is declared after it and so destroyed first, which
    // keeps the mesh alive for as long as the entity uses it.
    cMeshEntity* pEntity = pOwned.get();
    ASSERT_GE(pEntity->GetAnimationStateNum(), 1);
    cAnimationState* pAnim = pEntity->GetAnimationState(0);
    pAnim->SetActive(true);
    pAnim->SetWeight(0.5f);
    // Fading out over 2 seconds gives a step of -1 / 2 = -0.5 per second, whatever the current
    // weight is. That is the step expected in the record and again after the load.
    pAnim->FadeOut(2);
    pAnim->SetTimePosition(pAnim->GetLength() / 2);
    pEntity->SetIlluminationAmount(0.3f);

    cEngineMeshEntity_SaveData record;
    record.FromMeshEntity(pEntity);
    // A second capture into the same record keeps the current sizes.
    record.FromMeshEntity(pEntity);
    ASSERT_EQ(record.mvAnimations.Size(), pEntity->GetAnimationStateNum());
    EXPECT_EQ(record.mvSubMeshEntities.Size(), pEntity->GetSubMeshEntityNum());
    EXPECT_FLOAT_EQ(record.mvAnimations.mvVector[0].mfFadeStep, -0.5f);
    cEngineMeshEntity_SaveData loaded = RoundTrip(record);

    // Changes the live values away from the record, as the same entity is used for saving and
    // loading.
    pAnim->SetActive(false);
    pEntity->SetIlluminationAmount(1);
    loaded.ToMeshEntity(pEntity);
    EXPECT_TRUE(pAnim->IsActive());
    EXPECT_FLOAT_EQ(pAnim->GetWeight(), 0.5f);
    EXPECT_FLOAT_EQ(pAnim->GetFadeStep(), -0.5f);
    EXPECT_FLOAT_EQ(pEntity->GetIlluminationAmount(), 0.3f);
    // It keeps fading out after the load.
    pAnim->Update(0.5f);
    // Half a second at -0.5 per second takes 0.25 off the restored weight of 0.5.
    EXPECT_NEAR(pAnim->GetWeight(), 0.25f, 1e-4f);

    // One record more than the entity has: no animation state is touched, the flags still are.
    cEngineAnimationState_SaveData extra;
    // Two records now face one animation state. Record 0 still says active, so if it were applied
    // despite the differing count, the animation switched off below would come on again.
    loaded.mvAnimations.mvVector.push_back(extra);
    pAnim->SetActive(false);
    pEntity->SetIlluminationAmount(1);
    loaded.ToMeshEntity(pEntity);
    EXPECT_FALSE(pAnim->IsActive());
    EXPECT_FLOAT_EQ(pEntity->GetIlluminationAmount(), 0.3f);
}
