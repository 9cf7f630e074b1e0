// Surface effects through the kit's contacts: impact sounds and particles, the impact limiter,
// scrape and roll sounds, bodies without a material, and preloading.
#include <algorithm>

#include "SurfaceEffectsWorld.h"
#include "physics/SurfaceData.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    class SurfaceEffects : public SurfaceEffectsWorld
    {
    protected:
        // Steps until the body's scrape sound appears, at most alMax steps.
        bool StepUntilScrape(iPhysicsBody* apBody, int alMax)
        {
            for (int i = 0; i < alMax && apBody->GetScrapeSoundEntity() == nullptr; ++i)
                Step();
            return apBody->GetScrapeSoundEntity() != nullptr;
        }
        cSoundEntry* MainEntry(cSoundEntity* apEntity)
        {
            return apEntity->GetSoundEntry(eSoundEntityType_Main);
        }
    };
} // namespace

TEST_F(SurfaceEffects, ADroppedBoxStartsOneImpactSoundOnlyAboveTheMinimumSpeed)
{
    struct cCase
    {
        float mfHeight; // of the crate's centre; it rests at 0.5
        int mlImpacts;
    };
    // From 2 m it lands at about 5.4 m/s; from 0.52 m at about 0.6 m/s, below MinSpeed 1.
    for (const cCase& c : {cCase{2, 1}, cCase{0.52f, 0}})
    {
        SCOPED_TRACE(c.mfHeight);
        TearDown();
        SetUp();
        MakeFloor();
        iPhysicsBody* pCrate = MakeCrate(cVector3f(0, c.mfHeight, 0));
        size_t lMaxParticles = 0;
        // Three seconds: the landing, then resting contacts every step.
        for (int i = 0; i < 180; ++i)
        {
            Step();
            lMaxParticles =
                std::max(lMaxParticles, static_cast<size_t>(ParticleSystems("ImpactPS")));
        }
        EXPECT_NEAR(0.5f, pCrate->GetLocalPosition().y, 0.02f);
        // The fake's voices play until ended: every impact started is still here.
        EXPECT_EQ(c.mlImpacts, Voices("impact"));
        EXPECT_EQ(static_cast<size_t>(c.mlImpacts), lMaxParticles);
        EXPECT_EQ(0, Voices("thud")) << "the crate's surface wins over the floor's";
    }
}

TEST_F(SurfaceEffects, TheHigherPriorityPlaysAndEqualPrioritiesBothPlay)
{
    struct cCase
    {
        const char* msCrate; // null: no material, so "Default"
        const char* msFloor;
        int mlImpact, mlThud, mlClang;
    };
    const cCase vCases[] = {
        {"Crate", "Crate", 1, 0, 0}, // a surface against itself plays once
        {nullptr, nullptr, 0, 1, 0},
        {nullptr, "Metal", 0, 1, 1}, // equal priorities, different surfaces: both
        {"Metal", "Crate", 1, 0, 0}, // the higher wins, whichever body it is on
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << (c.msCrate ? c.msCrate : "none") << " on "
                                        << (c.msFloor ? c.msFloor : "none"));
        TearDown();
        SetUp();
        MakeFloor()->SetMaterial(c.msFloor ? mpPhysicsWorld->GetMaterialFromName(c.msFloor)
                                           : nullptr);
        MakeCrate(cVector3f(0, 2, 0), c.msCrate);
        Step(90);
        EXPECT_EQ(c.mlImpact, Voices("impact"));
        EXPECT_EQ(c.mlThud, Voices("thud"));
        EXPECT_EQ(c.mlClang, Voices("clang"));
    }
}

TEST_F(SurfaceEffects, TheSeventhImpactWithinTheLimitIsSilentButShowsItsParticles)
{
    MakeFloor();
    for (int i = 0; i < 7; ++i)
        MakeCrate(cVector3f(-9 + 3.0f * i, 2, 0));
    int lStep = 0;
    for (; lStep < 120 && Voices("impact") == 0; ++lStep)
        Step();
    // All seven land in the same step.
    EXPECT_EQ(6, Voices("impact"));
    EXPECT_EQ(7, ParticleSystems("ImpactPS"));
    EXPECT_FALSE(mpPhysics->CanPlayImpact());

    // Once the counters have aged past 0.4 s a new impact plays again.
    Step(30);
    EXPECT_TRUE(mpPhysics->CanPlayImpact());
    MakeCrate(cVector3f(0, 2, 5));
    Step(60);
    EXPECT_EQ(7, Voices("impact"));
}

TEST_F(SurfaceEffects, ASlidingBoxScrapesUntilItStops)
{
    MakeFloor();
    iPhysicsBody* pCrate = MakeCrate(cVector3f(0, 0.5f, 0));
    Step(10);
    EXPECT_EQ(nullptr, pCrate->GetScrapeSoundEntity()) << "resting is not sliding";

    pCrate->SetLinearVelocity(cVector3f(4, 0, 0));
    ASSERT_TRUE(StepUntilScrape(pCrate, 10));
    cSoundEntity* pScrape = pCrate->GetScrapeSoundEntity();
    const int lCount = pCrate->GetScrapeSoundCreationCount();
    EXPECT_EQ("Scrape", pScrape->GetName());
    EXPECT_FALSE(pScrape->IsSaved());
    EXPECT_EQ(mpPhysicsWorld->GetBody("floor"), pCrate->GetScrapeBody());
    Step();
    EXPECT_EQ(1, Voices("scrape"));
    ASSERT_NE(nullptr, MainEntry(pScrape));
    // Pitch follows the slide speed: above the middle speed 1.2, so above 1.
    EXPECT_GT(MainEntry(pScrape)->GetSpeedMul(), 1.0f);
    EXPECT_NEAR(pCrate->GetLocalPosition().x, pScrape->GetWorldPosition().x, 0.6f);

    // Kinetic friction stops it within about 1.5 s.
    int lStep = 0;
    for (; lStep < 240 && pCrate->GetLinearVelocity().Length() > 0.01f; ++lStep)
        Step();
    ASSERT_LT(lStep, 240);
    Step(10);
    EXPECT_EQ(nullptr, pCrate->GetScrapeSoundEntity());
    EXPECT_EQ(nullptr, pCrate->GetScrapeBody());
    // Faded out, then removed by the world once silent.
    Step(60);
    EXPECT_FALSE(Alive(pScrape, lCount));
    EXPECT_EQ(0, Voices("scrape"));
}

TEST_F(SurfaceEffects, ScrapeThresholdsPartnersAndSilence)
{
    // A static body scrapes too: it joins the update set, which fades its sound later.
    iPhysicsBody* pFloor = MakeFloor();
    pFloor->SetMaterial(mpPhysicsWorld->GetMaterialFromName("Crate"));
    iPhysicsBody* pOther =
        MakeBody("other", mpPhysicsWorld->CreateBoxShape(cVector3f(1, 1, 1), nullptr), 0,
                 cVector3f(0, 50, 0), "Crate");
    iPhysicsBody* pThird =
        MakeBody("third", mpPhysicsWorld->CreateBoxShape(cVector3f(1, 1, 1), nullptr), 0,
                 cVector3f(5, 50, 0), "Crate");
    cSurfaceData* pSurface = mpPhysics->GetSurfaceData("Crate");
    const cVector3f vPos(1, 0, 2);

    struct cCase
    {
        float mfMinScrapeSpeed;
        float mfKeep; // still playing at this speed
        float mfStop; // faded at this speed
    };
    // The stop speed is 0.7 below the start speed, but never under 0.02.
    for (const cCase& c : {cCase{1, 0.3f, 0.29f}, cCase{0.5f, 0.021f, 0.019f}})
    {
        SCOPED_TRACE(c.mfMinScrapeSpeed);
        pSurface->mfMinScrapeSpeed = c.mfMinScrapeSpeed;
        pSurface->OnSlide(c.mfMinScrapeSpeed * 0.99f, vPos, 4, pFloor, pOther);
        EXPECT_EQ(nullptr, pFloor->GetScrapeSoundEntity()) << "below the start speed";

        pSurface->OnSlide(-c.mfMinScrapeSpeed, vPos, 4, pFloor, pOther);
        cSoundEntity* pScrape = pFloor->GetScrapeSoundEntity();
        ASSERT_NE(nullptr, pScrape) << "the sign of the tangent speed does not matter";
        EXPECT_TRUE(pFloor->IsInUpdateSet());
        EXPECT_EQ(pOther, pFloor->GetScrapeBody());
        EXPECT_EQ(vPos, pScrape->GetWorldPosition());

        // Another body cannot take over the sound, and too few contacts do nothing.
        pSurface->OnSlide(5, vPos, 4, pFloor, pThird);
        pSurface->mlMinScrapeContacts = 4;
        pSurface->OnSlide(0.0f, vPos, 3, pFloor, pOther);
        pSurface->mlMinScrapeContacts = 1;
        EXPECT_EQ(pScrape, pFloor->GetScrapeSoundEntity());

        pSurface->OnSlide(c.mfKeep, vPos, 4, pFloor, pOther);
        EXPECT_EQ(pScrape, pFloor->GetScrapeSoundEntity());
        pSurface->OnSlide(c.mfStop, vPos, 4, pFloor, pOther);
        EXPECT_EQ(nullptr, pFloor->GetScrapeSoundEntity());
        EXPECT_EQ(nullptr, pFloor->GetScrapeBody());
        EXPECT_TRUE(pScrape->IsFadingOut());
        Step(30);
    }

    // While the world pre-runs its simulation the sound handler is silent: no scrapes.
    mpSound->GetSoundHandler()->SetPreUpdate(true);
    pSurface->OnSlide(2, vPos, 4, pFloor, pOther);
    EXPECT_EQ(nullptr, pFloor->GetScrapeSoundEntity());
    mpSound->GetSoundHandler()->SetPreUpdate(false);
}

namespace
{
    // Slides the floor against the resting body from inside the kit's contacts, as long as
    // slides are left: a scrape kept alive by the steps that slide.
    class cSlideWhileTouching : public iPhysicsBodyCallback
    {
    public:
        bool OnAABBCollide(iPhysicsBody*, iPhysicsBody*) override { return true; }
        void OnBodyCollide(iPhysicsBody* apBody, iPhysicsBody* apOther,
                           cPhysicsContactData* apData) override
        {
            if (mlSlides <= 0)
                return;
            --mlSlides;
            mpSurface->OnSlide(2, apData->mvContactPosition, 4, apOther, apBody);
        }
        cSurfaceData* mpSurface = nullptr;
        int mlSlides = 0;
    };
} // namespace

TEST_F(SurfaceEffects, AScrapeSoundFadesEightStepsAfterTheLastSlide)
{
    iPhysicsBody* pFloor = MakeFloor();
    pFloor->SetMaterial(mpPhysicsWorld->GetMaterialFromName("Crate"));
    iPhysicsBody* pCrate = MakeCrate(cVector3f(0, 0.5f, 0), "Floor");
    // Its own contacts play nothing; it stays awake, so it touches the floor every step.
    pCrate->SetUseSurfaceEffects(false);
    pCrate->SetAutoDisable(false);
    cSlideWhileTouching slider;
    slider.mpSurface = mpPhysics->GetSurfaceData("Crate");
    pCrate->AddBodyCallback(&slider);
    Step(5);

    slider.mlSlides = 3;
    Step(3);
    cSoundEntity* pScrape = pFloor->GetScrapeSoundEntity();
    ASSERT_NE(nullptr, pScrape);
    ASSERT_EQ(0, slider.mlSlides);
    EXPECT_TRUE(pFloor->IsInUpdateSet());
    for (int i = 1; i < 8; ++i)
    {
        Step();
        ASSERT_EQ(pScrape, pFloor->GetScrapeSoundEntity()) << "step " << i;
        EXPECT_FALSE(pScrape->IsFadingOut());
    }
    Step();
    EXPECT_EQ(nullptr, pFloor->GetScrapeSoundEntity());
    EXPECT_EQ(nullptr, pFloor->GetScrapeBody());
    EXPECT_TRUE(pScrape->IsFadingOut());
    Step();
    EXPECT_FALSE(pFloor->IsInUpdateSet()) << "a static body leaves once its sound is gone";
    pCrate->RemoveBodyCallback(&slider);
}

TEST_F(SurfaceEffects, ABodyThatDidNotMoveSinceTheLastSlideTestStopsScraping)
{
    iPhysicsBody* pCrate = MakeCrate(cVector3f(0, 5, 0));
    pCrate->SetGravity(false);
    iPhysicsBody* pFloor = MakeFloor();
    cSurfaceData* pSurface = mpPhysics->GetSurfaceData("Crate");
    pSurface->OnSlide(3, cVector3f(0, 4.5f, 0), 4, pCrate, pFloor);
    ASSERT_NE(nullptr, pCrate->GetScrapeSoundEntity());
    // No step in between: the kit's speed is not believed.
    pSurface->OnSlide(3, cVector3f(0, 4.5f, 0), 4, pCrate, pFloor);
    EXPECT_EQ(nullptr, pCrate->GetScrapeSoundEntity());
}

TEST_F(SurfaceEffects, ARollingSphereRollsUntilItLosesContact)
{
    MakeFloor();
    iPhysicsBody* pBall =
        MakeBody("ball", mpPhysicsWorld->CreateSphereShape(cVector3f(0.5f, 0.5f, 0.5f), nullptr), 1,
                 cVector3f(0, 0.5f, 0), "Crate");
    Step(5);
    pBall->SetLinearVelocity(cVector3f(3, 0, 0));
    pBall->SetAngularVelocity(cVector3f(0, 0, -6));
    int lStep = 0;
    for (; lStep < 30 && pBall->GetRollSoundEntity() == nullptr; ++lStep)
        Step();
    cSoundEntity* pRoll = pBall->GetRollSoundEntity();
    ASSERT_NE(nullptr, pRoll);
    EXPECT_EQ("Roll", pRoll->GetName());
    EXPECT_FALSE(pRoll->IsSaved());
    Step(3);
    EXPECT_EQ(pRoll, pBall->GetRollSoundEntity());
    EXPECT_EQ(1, Voices("roll"));
    ASSERT_NE(nullptr, MainEntry(pRoll));
    // About 6 rad/s: the top of the pitch curve, and the volume goal capped at 1.
    EXPECT_NEAR(2, MainEntry(pRoll)->GetSpeedMul(), 0.01f);
    EXPECT_FLOAT_EQ(1, MainEntry(pRoll)->GetVolumeMulGoal());
    EXPECT_NEAR(pBall->GetWorldPosition().x, pRoll->GetWorldPosition().x, 1e-4f);

    // Lifted off the floor, still spinning: the first step without contact fades it.
    pBall->SetPosition(cVector3f(0, 20, 0));
    Step();
    EXPECT_EQ(nullptr, pBall->GetRollSoundEntity());
    EXPECT_TRUE(pRoll->IsFadingOut());
}

TEST_F(SurfaceEffects, ABodyWithoutAMaterialUsesDefault)
{
    MakeFloor();
    // Once with no material from the start (as the map cache can hand over), once set back.
    iPhysicsBody* pNone = MakeCrate(cVector3f(0, 2, 0), nullptr);
    iPhysicsBody* pReset = MakeCrate(cVector3f(5, 2, 0), "Crate");
    pReset->SetMaterial(nullptr);
    EXPECT_EQ(nullptr, pNone->GetMaterial());
    EXPECT_EQ(mpPhysicsWorld->GetMaterialFromName("Default"), pNone->GetContactMaterial());
    Step(120);
    EXPECT_EQ(2, Voices("thud"));
    EXPECT_EQ(0, Voices("impact"));
    EXPECT_NEAR(0.5f, pNone->GetLocalPosition().y, 0.02f);

    // After the step as well: a ball without a material rolls with the sound of "Default".
    cSurfaceData* pDefault = mpPhysics->GetSurfaceData("Default");
    pDefault->msRollSoundName = "roll";
    pDefault->mlRollAxisFlags = eSurfaceRollAxis_X | eSurfaceRollAxis_Y | eSurfaceRollAxis_Z;
    pDefault->mfMinRollSpeed = 0.7f;
    iPhysicsBody* pBall =
        MakeBody("ball", mpPhysicsWorld->CreateSphereShape(cVector3f(0.5f, 0.5f, 0.5f), nullptr), 1,
                 cVector3f(10, 0.5f, 0), nullptr);
    Step(5);
    pBall->SetLinearVelocity(cVector3f(3, 0, 0));
    pBall->SetAngularVelocity(cVector3f(0, 0, -6));
    for (int i = 0; i < 30 && pBall->GetRollSoundEntity() == nullptr; ++i)
        Step();
    EXPECT_NE(nullptr, pBall->GetRollSoundEntity());
}

TEST_F(SurfaceEffects, LoopSoundsFadeOutTogetherAndGoWithTheirBody)
{
    iPhysicsBody* pFloor = MakeFloor();
    iPhysicsBody* pCrate = MakeCrate(cVector3f(0, 5, 0));
    cSurfaceData* pSurface = mpPhysics->GetSurfaceData("Crate");
    pSurface->OnSlide(3, cVector3f(0, 0, 0), 4, pFloor, pCrate);
    cSoundEntity* pScrape = pFloor->GetScrapeSoundEntity();
    ASSERT_NE(nullptr, pScrape);
    cSoundEntity* pRoll = mpWorld->CreateSoundEntity("Roll", "roll", true);
    pCrate->SetRollSoundEntity(pRoll);
    cSoundEntity* pGone = mpWorld->CreateSoundEntity("Roll", "roll", true);
    pFloor->SetRollSoundEntity(pGone);
    // The world removed this one already: it is only forgotten.
    mpWorld->DestroySoundEntity(pGone);

    mpPhysicsWorld->FadeoutAllLoopSounds(2);
    EXPECT_TRUE(pScrape->IsFadingOut());
    EXPECT_TRUE(pRoll->IsFadingOut());
    for (iPhysicsBody* pBody : {pFloor, pCrate})
    {
        EXPECT_EQ(nullptr, pBody->GetScrapeSoundEntity());
        EXPECT_EQ(nullptr, pBody->GetRollSoundEntity());
        EXPECT_EQ(-1, pBody->GetRollSoundCreationCount());
    }
    EXPECT_EQ(nullptr, pFloor->GetScrapeBody()) << "free to scrape against any body again";

    // A body's destruction takes its loop sounds out of the scene world.
    pSurface->OnSlide(3, cVector3f(0, 0, 0), 4, pFloor, pCrate);
    cSoundEntity* pNext = pFloor->GetScrapeSoundEntity();
    ASSERT_NE(nullptr, pNext);
    const int lNext = pFloor->GetScrapeSoundCreationCount();
    mpPhysicsWorld->DestroyBody(pFloor);
    EXPECT_FALSE(Alive(pNext, lNext));
    Step(2);
}

TEST_F(SurfaceEffects, ASurfaceLoadsItsSoundsAndParticlesWhenFirstAskedFor)
{
    const int lLoads = mSoundDevice.mlLoads;
    iPhysicsMaterial* pCrate = mpPhysicsWorld->GetMaterialFromName("Crate");
    EXPECT_TRUE(pCrate->IsPreloaded());
    // Its scrape, roll and impact sounds.
    EXPECT_EQ(lLoads + 3, mSoundDevice.mlLoads);
    mpPhysicsWorld->GetMaterialFromName("Crate");
    EXPECT_EQ(lLoads + 3, mSoundDevice.mlLoads);
}

TEST_F(SurfaceEffects, APhysicsWorldThatOutlivesItsSceneWorldOnlyForgetsItsSounds)
{
    iPhysicsWorld* pPhysicsWorld = mpPhysics->CreateWorld(true);
    auto pScene =
        std::make_unique<cWorld>("short", mpGraphics.get(), mpResources.get(), mpSound.get(),
                                 mpPhysics.get(), nullptr, nullptr, nullptr, nullptr);
    pScene->SetSoundActive(true);
    pScene->SetPhysicsWorld(pPhysicsWorld, false);
    iPhysicsBody* pFloor = pPhysicsWorld->CreateBody(
        "floor", pPhysicsWorld->CreateBoxShape(cVector3f(1, 1, 1), nullptr));
    pFloor->SetMaterial(pPhysicsWorld->GetMaterialFromName("Crate"));
    mpPhysics->GetSurfaceData("Crate")->OnSlide(3, cVector3f(0, 0, 0), 4, pFloor, nullptr);
    ASSERT_NE(nullptr, pFloor->GetScrapeSoundEntity());

    // The scene world goes first, with its sound entities; the physics world is not its own.
    pScene.reset();
    EXPECT_EQ(nullptr, pPhysicsWorld->GetWorld());
    pPhysicsWorld->FadeoutAllLoopSounds(1);
    EXPECT_EQ(nullptr, pFloor->GetScrapeSoundEntity());
    mpPhysics->DestroyWorld(pPhysicsWorld);
}
