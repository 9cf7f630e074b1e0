// A rope's motor sound in a scene world over the fake sound device: it starts once the length
// changes fast enough, fades out when it slows, and is forgotten when the world removes it.
#include <memory>

#include <gtest/gtest.h>

#include "FakeSoundDevice.h"
#include "SoundModules.h"
#include "impl/PhysicsWorldNewton.h"
#include "physics/PhysicsRope.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "sound/SoundHandler.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    class PhysicsRopeSound : public ::testing::Test, public SoundModules
    {
    protected:
        void SetUp() override
        {
            CreateSoundModules(&mDevice);
            AddFile("winch.wav", "fake");
            AddFile("winch.snt",
                    "<SoundEntity><SOUNDS><Main><S File=\"winch\"/></Main></SOUNDS>"
                    "<PROPERTIES Stream=\"false\" MaxDistance=\"100\"/></SoundEntity>");
            Index();
            mpWorld = std::make_unique<cWorld>("w", nullptr, mpResources.get(), mpSound.get(),
                                               nullptr, nullptr, nullptr, nullptr, nullptr);
            mpWorld->SetSoundActive(true);
            mpWorld->SetPhysicsWorld(&mPhysics, false);

            mpRope = mPhysics.CreateRope("winch", cVector3f(1, 5, 0), cVector3f(1, 4, 0));
            mpRope->SetMotorSound("winch");
            mpRope->SetMotorSpeedMul(2);
        }
        void TearDown() override
        {
            mpWorld.reset();
            DestroySoundModules();
        }

        void Step(int alSteps = 1)
        {
            for (int i = 0; i < alSteps; ++i)
            {
                mpWorld->Update(0.05f);
                mpSound->Update(0.05f);
            }
        }

        cFakeLowLevelSound mDevice;
        cPhysicsWorldNewton mPhysics;
        std::unique_ptr<cWorld> mpWorld;
        iPhysicsRope* mpRope = nullptr;
    };
} // namespace

TEST_F(PhysicsRopeSound, PlaysWhileTheMotorRunsFastAndFadesWhenItSlows)
{
    // 1 m to go at twice the distance per second, at most 1: fast at first, slow at the end.
    mpRope->SetMotorWantedLength(2);
    mpRope->SetMotorActive(true);
    Step();
    cSoundEntity* pSound = mpRope->GetMotorSoundEntity();
    ASSERT_NE(nullptr, pSound);
    EXPECT_EQ(pSound, mpWorld->GetSoundEntity("winch_MotorSound"));
    EXPECT_FALSE(pSound->IsSaved()) << "saved games leave it out";
    EXPECT_EQ(cVector3f(1, 5, 0), pSound->GetLocalPosition()) << "at the start particle";
    EXPECT_FALSE(pSound->IsFadingOut());

    // Below the stop speed (0.05, at 2.5 cm to go) it fades out and the rope lets it go.
    int lSteps = 0;
    while (mpRope->GetMotorSoundEntity() != nullptr && lSteps++ < 200)
        Step();
    EXPECT_NEAR(0.05f / 2, mpRope->GetMotorWantedLength() - mpRope->GetTotalLength(), 0.01f);
    EXPECT_TRUE(pSound->IsFadingOut());
    EXPECT_TRUE(mpWorld->SoundEntityExists(pSound, pSound->GetCreationCount()));
}

TEST_F(PhysicsRopeSound, NoSoundWhileSilentOrSlowAndANewOneAfterTheWorldRemovedIt)
{
    struct Case
    {
        const char* mpName;
        float mfWanted;
        bool mbSilent;
    };
    // 0.04 to go is below the start speed; a silent handler starts nothing.
    for (const Case& c : {Case{"slow", 1.04f, false}, Case{"silent", 3, true}})
    {
        Handler()->SetPreUpdate(c.mbSilent);
        mpRope->SetMotorWantedLength(c.mfWanted);
        mpRope->SetMotorActive(true);
        Step();
        EXPECT_EQ(nullptr, mpRope->GetMotorSoundEntity()) << c.mpName;
        EXPECT_EQ(nullptr, mpWorld->GetSoundEntity("winch_MotorSound")) << c.mpName;
    }
    Handler()->SetPreUpdate(false);

    Step();
    cSoundEntity* pFirst = mpRope->GetMotorSoundEntity();
    ASSERT_NE(nullptr, pFirst);
    const int lFirstID = pFirst->GetCreationCount();
    mpWorld->DestroySoundEntity(pFirst);
    // The rope notices by the creation number and starts a new one.
    Step();
    cSoundEntity* pSecond = mpRope->GetMotorSoundEntity();
    ASSERT_NE(nullptr, pSecond);
    EXPECT_TRUE(mpWorld->SoundEntityExists(pSecond, pSecond->GetCreationCount()));
    EXPECT_NE(lFirstID, pSecond->GetCreationCount());
}
