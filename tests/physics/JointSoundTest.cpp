// The sounds of joints in a scene world over the fake sound device: limit hits once per arrival
// with their volume, the move sound's start, pitch curve and fade-out, the break sound, and the
// move sound going with its joint.
#include <gtest/gtest.h>

#include <memory>

#include "FakeSoundDevice.h"
#include "SoundModules.h"
#include "impl/PhysicsWorldNewton.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJointHinge.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Gives each test a world with sound active, a physics world tied to it and a 5 kg door hinged
    // to the world. Apart from the swing test, the tests call the joint's own entry points, such
    // as OnMaxLimit and OnPhysicsUpdate, instead of stepping the physics, so the speeds they set
    // reach the joint unchanged.
    class JointSoundTest : public ::testing::Test, public SoundModules
    {
    protected:
        void SetUp() override
        {
            // The modules come first, then the files and their index, and only then the world,
            // which is handed the resource and sound pointers.
            CreateSoundModules(&mDevice);
            AddFile("main.wav", "fake");
            for (const char* pName : {"limit.snt", "move.snt", "break.snt"})
                AddFile(pName, "<SoundEntity><SOUNDS><Main><S File=\"main\"/></Main></SOUNDS>"
                               "<PROPERTIES Stream=\"false\" MaxDistance=\"10\"/></SoundEntity>");
            Index();
            mpWorld = std::make_unique<cWorld>("w", nullptr, mpResources.get(), mpSound.get(),
                                               nullptr, nullptr, nullptr, nullptr, nullptr);
            mpWorld->SetSoundActive(true);
            mpPhysicsWorld = std::make_unique<cPhysicsWorldNewton>();
            mpPhysicsWorld->SetWorld(mpWorld.get());

            mpDoor = mpPhysicsWorld->CreateBody(
                "door", mpPhysicsWorld->CreateBoxShape(cVector3f(2, 2, 0.1f), nullptr));
            mpDoor->SetMass(5);
            mpDoor->SetGravity(false);
            mpDoor->SetPosition(cVector3f(1, 0, 0));
            mpHinge = mpPhysicsWorld->CreateJointHinge("hinge", cVector3f(0, 0, 0),
                                                       cVector3f(0, 1, 0), nullptr, mpDoor);
        }
        void TearDown() override
        {
            // Taken down in the reverse of the set-up order. Left to the members' own destructors,
            // both worlds would outlive the sound modules they were built on.
            mpPhysicsWorld.reset();
            mpWorld.reset();
            DestroySoundModules();
        }

        // Removes every sound entity of that name from the world and counts them.
        int TakeAll(const char* asName)
        {
            int lNum = 0;
            // The lookup is repeated after each removal, so entities sharing one name are all
            // counted, and the next case starts with none left.
            while (cSoundEntity* pEntity = mpWorld->GetSoundEntity(asName))
            {
                mpWorld->DestroySoundEntity(pEntity);
                ++lNum;
            }
            return lNum;
        }

        // One joint update with the door moving along x at the speed given.
        bool MoveDoor(float afSpeed)
        {
            // Position and velocity are set together because the joint looks at both: a velocity
            // without a change of place counts as no speed. At speed 1 the door moves 1/60, about
            // 0.0167, per call. The physics is not stepped, so nothing pulls the door back to its
            // pin.
            mpDoor->SetPosition(mpDoor->GetLocalPosition() + cVector3f(afSpeed / 60, 0, 0));
            mpDoor->SetLinearVelocity(cVector3f(afSpeed, 0, 0));
            return mpHinge->OnPhysicsUpdate();
        }

        cFakeLowLevelSound mDevice;
        std::unique_ptr<cWorld> mpWorld;
        std::unique_ptr<cPhysicsWorldNewton> mpPhysicsWorld;
        iPhysicsBody* mpDoor = nullptr;
        iPhysicsJointHinge* mpHinge = nullptr;
    };
} // namespace

TEST_F(JointSoundTest, LimitSoundsOncePerArrivalLouderWithSpeed)
{
    struct cCase
    {
        const char* msWhat;
        float mfMinSpeed, mfMaxSpeed, mfSpeed;
        // Between the two speeds the volume rises linearly: (3 - 1) / (5 - 1) = 0.5. Above the
        // maximum it is capped at 1, and equal speeds give 1 where the same division would be by
        // zero.
        float mfVolume; // below 0: silent
    } vCases[] = {
        {"between", 1, 5, 3, 0.5f},
        {"above the maximum", 1, 5, 9, 1},
        {"below the minimum", 1, 5, 0.5f, -1},
        {"the file's defaults never sound", 20, 10, 30, -1},
        {"equal speeds", 2, 2, 3, 1},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msWhat);
        cJointLimitEffect* pEffect = mpHinge->GetMaxLimit();
        pEffect->msSound = "limit";
        pEffect->mfMinSpeed = c.mfMinSpeed;
        pEffect->mfMaxSpeed = c.mfMaxSpeed;
        // Along z, the way the door's centre at x = 1 travels when it turns about the y pin.
        mpDoor->SetLinearVelocity(cVector3f(0, 0, c.mfSpeed));

        mpHinge->OnMaxLimit();
        cSoundEntity* pSound = mpWorld->GetSoundEntity("LimitSound");
        if (c.mfVolume < 0)
        {
            EXPECT_EQ(nullptr, pSound);
        }
        else
        {
            ASSERT_NE(nullptr, pSound);
            EXPECT_FLOAT_EQ(c.mfVolume, pSound->GetVolume());
            EXPECT_FALSE(pSound->IsSaved());
            EXPECT_EQ(mpDoor->GetLocalPosition(), pSound->GetLocalPosition());
        }
        // The flag is set in the silent cases too: arriving at the limit does not depend on a
        // sound being played.
        EXPECT_TRUE(mpHinge->IsAtLimit());
        // Resting against the limit: no more.
        mpHinge->OnMaxLimit();
        mpHinge->OnMaxLimit();
        EXPECT_EQ(c.mfVolume < 0 ? 0 : 1, TakeAll("LimitSound"));
        // Clears the at-limit flag. Without this the next case would not count as an arrival and
        // could not sound.
        mpHinge->OnNoLimit(0, -1, 1);
    }
    // The minimum has its own effect; once back inside, it sounds again.
    mpHinge->GetMinLimit()->msSound = "limit";
    // The door still carries speed 3 from the last case, well above this maximum of 1.
    mpHinge->GetMinLimit()->mfMinSpeed = 0;
    mpHinge->GetMinLimit()->mfMaxSpeed = 1;
    mpHinge->OnMinLimit();
    mpHinge->OnNoLimit(0, -1, 1);
    mpHinge->OnMinLimit();
    EXPECT_EQ(2, TakeAll("LimitSound"));
}

TEST_F(JointSoundTest, DoorSwungIntoItsLimitSoundsOnce)
{
    mpHinge->SetMinAngle(-3.14159265f / 2);
    mpHinge->SetMaxAngle(3.14159265f / 2);
    mpHinge->GetMaxLimit()->msSound = "limit";
    mpHinge->GetMaxLimit()->mfMinSpeed = 1;
    mpHinge->GetMaxLimit()->mfMaxSpeed = 5;
    // Driven by torque, then coasting into the maximum at about 3 m/s at its edge.
    for (int i = 0; i < 20; ++i)
    {
        // Turning about -y raises the hinge angle. About the pin the door's inertia is near 6.7,
        // so a torque of 60 held for a third of a second gives about 3 rad/s and half a radian of
        // travel. The remaining 1.07 radians take some 22 of the 40 coasting steps.
        mpDoor->AddTorque(cVector3f(0, -60, 0));
        mpPhysicsWorld->Update(1.0f / 60.0f);
    }
    for (int i = 0; i < 40; ++i)
        mpPhysicsWorld->Update(1.0f / 60.0f);
    cSoundEntity* pSound = mpWorld->GetSoundEntity("LimitSound");
    ASSERT_NE(nullptr, pSound);
    // A volume above 0.2 means an arrival speed above 1.8, since (1.8 - 1) / (5 - 1) = 0.2.
    EXPECT_GT(pSound->GetVolume(), 0.2f);
    EXPECT_EQ(1, TakeAll("LimitSound"));
}

TEST_F(JointSoundTest, MoveSoundStartsOnTheFourthFastUpdateAndFadesWhenSlow)
{
    mpHinge->SetMoveSound("move");
    mpHinge->SetMinMoveSpeed(0.5f);
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_TRUE(MoveDoor(1));
        EXPECT_EQ(nullptr, mpHinge->GetSound()) << "update " << i;
    }
    // A slow update in between starts the count again.
    MoveDoor(0.4f);
    // If the slow update had not cleared the count, the first of these would already be the fourth
    // fast one and start the sound.
    for (int i = 1; i <= 3; ++i)
        MoveDoor(1);
    EXPECT_EQ(nullptr, mpHinge->GetSound());
    MoveDoor(1);
    cSoundEntity* pSound = mpHinge->GetSound();
    ASSERT_NE(nullptr, pSound);
    EXPECT_EQ("MoveSound", pSound->GetName());
    EXPECT_FALSE(pSound->IsSaved());
    EXPECT_EQ(mpHinge->GetPivotPoint(), pSound->GetLocalPosition());

    // Fades out at the minimum speed less 0.2 (0.3 here), not before.
    MoveDoor(0.35f);
    // 0.35 is too slow to start a sound but still above the stop speed of 0.3. The gap keeps a
    // door moving near the minimum from switching its sound on and off.
    EXPECT_EQ(pSound, mpHinge->GetSound());
    MoveDoor(0.25f);
    // The joint lets go of the sound as soon as the fade begins, while the entity lives on in the
    // world, so pSound can still be read.
    EXPECT_EQ(nullptr, mpHinge->GetSound());
    EXPECT_TRUE(pSound->IsFadingOut());

    // A door left where it was has no speed, whatever its velocity says.
    for (int i = 0; i < 4; ++i)
        MoveDoor(1);
    pSound = mpHinge->GetSound();
    ASSERT_NE(nullptr, pSound);
    // The door has not moved since the last MoveDoor, so its change of place gives speed 0 in
    // spite of the 5 set here.
    mpDoor->SetLinearVelocity(cVector3f(5, 0, 0));
    mpHinge->OnPhysicsUpdate();
    EXPECT_EQ(nullptr, mpHinge->GetSound());

    // A sound the world removed is only forgotten.
    for (int i = 0; i < 4; ++i)
        MoveDoor(1);
    ASSERT_NE(nullptr, mpHinge->GetSound());
    // The joint still holds a pointer to the destroyed entity, and the next update has to drop it
    // without using it.
    mpWorld->DestroySoundEntity(mpHinge->GetSound());
    MoveDoor(1);
    EXPECT_EQ(nullptr, mpHinge->GetSound());

    // The world's loop-sound fade-out takes the move sound too.
    for (int i = 0; i < 4; ++i)
        MoveDoor(1);
    pSound = mpHinge->GetSound();
    ASSERT_NE(nullptr, pSound);
    mpPhysicsWorld->FadeoutAllLoopSounds(2);
    EXPECT_EQ(nullptr, mpHinge->GetSound());
    EXPECT_TRUE(pSound->IsFadingOut());

    // While the sound handler is in its pre-update, no sound work at all.
    Handler()->SetPreUpdate(true);
    // Six fast updates, two more than it otherwise takes to start the sound.
    for (int i = 0; i < 6; ++i)
        MoveDoor(1);
    EXPECT_EQ(nullptr, mpHinge->GetSound());
    Handler()->SetPreUpdate(false);
}

TEST_F(JointSoundTest, MoveSoundPitchAndVolumeFollowTheSpeed)
{
    // Sets three points of the curve: speed 1 gives pitch 0.8 and volume 0.2, speed 2 gives pitch
    // 1 and volume 0.6, speed 4 gives pitch 1.4 and volume 1.
    mpHinge->SetMinMoveFreq(0.8f);
    mpHinge->SetMinMoveFreqSpeed(1);
    mpHinge->SetMinMoveVolume(0.2f);
    mpHinge->SetMiddleMoveSpeed(2);
    mpHinge->SetMiddleMoveVolume(0.6f);
    mpHinge->SetMaxMoveFreq(1.4f);
    mpHinge->SetMaxMoveFreqSpeed(4);
    mpHinge->SetMaxMoveVolume(1);
    struct cCase
    {
        // Speed 3 lies halfway between 2 and 4, hence pitch 1.2 and volume 0.8; 1.5 lies halfway
        // between 1 and 2, hence 0.9 and 0.4. The sign of the speed is dropped, and speeds outside
        // 1 to 4 take the nearer end's values.
        float mfSpeed, mfFreq, mfVolume;
    } vCases[] = {
        {2, 1, 0.6f},    {-2, 1, 0.6f},      {4, 1.4f, 1},    {9, 1.4f, 1},
        {3, 1.2f, 0.8f}, {1.5f, 0.9f, 0.4f}, {1, 0.8f, 0.2f}, {0, 0.8f, 0.2f},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.mfSpeed);
        float fFreq = 0, fVolume = 0;
        mpHinge->CalcSoundFreq(c.mfSpeed, &fFreq, &fVolume);
        EXPECT_FLOAT_EQ(c.mfFreq, fFreq);
        EXPECT_FLOAT_EQ(c.mfVolume, fVolume);
    }
}

TEST_F(JointSoundTest, BreakSoundPlaysAtThePivotAndTheMoveSoundGoesWithTheJoint)
{
    mpHinge->SetBreakSound("break");
    EXPECT_FALSE(mpHinge->CheckBreakage()) << "not breakable";
    mpHinge->Break();
    // Break() takes effect although the joint was never made breakable. The check reports the
    // break and plays the sound but leaves the joint in place, so it can be used further below.
    EXPECT_TRUE(mpHinge->CheckBreakage());
    cSoundEntity* pBreak = mpWorld->GetSoundEntity("BreakSound");
    ASSERT_NE(nullptr, pBreak);
    EXPECT_EQ(mpHinge->GetPivotPoint(), pBreak->GetLocalPosition());
    EXPECT_FALSE(pBreak->IsSaved());

    mpHinge->SetMoveSound("move");
    for (int i = 0; i < 4; ++i)
        MoveDoor(1);
    cSoundEntity* pMove = mpHinge->GetSound();
    ASSERT_NE(nullptr, pMove);
    // Read before the joint goes, because pMove may not be followed afterwards. The world is then
    // asked with pointer and count together.
    const int lCreation = pMove->GetCreationCount();
    mpPhysicsWorld->DestroyJoint(mpHinge);
    EXPECT_FALSE(mpWorld->SoundEntityExists(pMove, lCreation));
    EXPECT_EQ(0, mpDoor->GetJointNum());
}
