// Spawning, motion, death and the over-life animations of the user-data emitter, without GL.
#include "NearMatchers.h"
#include "scene/ParticleEmitter_UserData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "RayCastBoxWorld.h"
#include "LogCapture.h"
#include "ParticleTestHelpers.h"
#include "graphics/Renderer.h"
#include "math/Math.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"

using namespace vyr;
using vyrtest::IsNear;
using namespace vyrtest;

namespace
{
    // The usual step length in seconds. Many counts below follow from it: 60 steps are one second,
    // and a rate of 60 per second is one particle a step.
    const float kStep = 1.0f / 60.0f;

    // Restores the global render frame number the budget tests move.
    class RenderFrameGuard
    {
    public:
        // The counter is a static of the renderer and outlives a test. Restoring it in the
        // destructor also covers a failed ASSERT, which returns from the test early.
        RenderFrameGuard() : mlSaved(iRenderer::mlRenderFrameCount) {}
        ~RenderFrameGuard() { iRenderer::mlRenderFrameCount = mlSaved; }

    private:
        int mlSaved;
    };
} // namespace

//----------------------------------------------------------------------
// Spawning and death

TEST(ParticleSpawnTest, WithoutRespawnExactlyTheCapIsEverSpawned)
{
    // At 30 per second the five spawns are done in about 0.17 s. The 600 steps cover 10 s, in
    // which the rate alone would give 300 particles, so the count of 5 shows that the cap limits
    // the total and not just those alive at once.
    auto pData = MakeData({{"MaxParticleNum", "5"},
                           {"Respawn", "false"},
                           {"ParticlesPerSecond", "30"},
                           {"MinLifeSpan", "0.2"},
                           {"MaxLifeSpan", "0.2"}});
    cTestEmitter emitter(pData.get());
    EXPECT_TRUE(emitter.IsDying()) << "a non-respawning emitter is always on its way out";

    emitter.Step(600, kStep);
    EXPECT_EQ(5, emitter.mlSpawns);
    EXPECT_EQ(0u, emitter.GetParticleNum());
    // Without respawn the cap goes down with the deaths. After five of them it is 0, so no slot is
    // left to spawn into and the emitter counts as dead.
    EXPECT_EQ(0u, emitter.GetMaxParticleNum());
    EXPECT_TRUE(emitter.IsDead());
}

// Each step earns 10 / 60 = 1/6 of a particle, and the fraction has to be carried over, or a rate
// below one per step would spawn nothing. The cases look at the step just before and the step at
// which a whole particle is reached.
TEST(ParticleSpawnTest, RateCarriesTheRemainderAndNothingAccumulatesWhileFull)
{
    auto pData = MakeData({{"MaxParticleNum", "3"},
                           {"Respawn", "true"},
                           {"ParticlesPerSecond", "10"},
                           {"MinLifeSpan", "100"},
                           {"MaxLifeSpan", "100"}});
    cTestEmitter emitter(pData.get());

    // One particle every sixth step of 1/60 s.
    const struct
    {
        int mlStep;
        unsigned int mlAlive;
    } vCases[] = {{5, 0}, {6, 1}, {11, 1}, {12, 2}, {17, 2}, {18, 3}};
    int lDone = 0;
    for (const auto& c : vCases)
    {
        // The cases hold totals since the start, so each pass runs just the difference.
        emitter.Step(c.mlStep - lDone, kStep);
        lDone = c.mlStep;
        EXPECT_EQ(c.mlAlive, emitter.GetParticleNum()) << "after step " << c.mlStep;
    }

    // Full for a long time: a freed slot is refilled at the normal rate, not at once.
    emitter.Step(100, kStep);
    // The 100 steps at a full pool would have earned more than 16 particles. They must be
    // discarded: the freed slot stays empty for 5 steps, worth 5/6 of a particle, and fills on the
    // sixth. If the debt were kept, the slot would be refilled in the next step.
    emitter.SwapRemove(0);
    ASSERT_EQ(2u, emitter.GetParticleNum());
    emitter.Step(5, kStep);
    EXPECT_EQ(2u, emitter.GetParticleNum());
    emitter.Step(1, kStep);
    EXPECT_EQ(3u, emitter.GetParticleNum());
}

TEST(ParticleSpawnTest, RespawningEmitterStaysFullUntilKilled)
{
    // A step is owed 1000 / 60, more than 16 particles, so the pool of 4 fills at once. The loop
    // runs for 2 s with lives of at most 0.3 s, so each slot goes through several lives, and the
    // check after every step would catch a gap between a death and its replacement.
    auto pData = MakeData({{"MaxParticleNum", "4"},
                           {"Respawn", "true"},
                           {"ParticlesPerSecond", "1000"},
                           {"MinLifeSpan", "0.1"},
                           {"MaxLifeSpan", "0.3"}});
    cTestEmitter emitter(pData.get());
    for (int i = 0; i < 120; ++i)
    {
        emitter.Step(1, kStep);
        ASSERT_EQ(4u, emitter.GetParticleNum()) << "step " << i;
    }
    EXPECT_FALSE(emitter.IsDying());
    EXPECT_FALSE(emitter.IsDead());

    emitter.Kill();
    EXPECT_TRUE(emitter.IsDying());
    // 30 steps are 0.5 s, longer than the longest life of 0.3 s. Kill lets the living particles
    // finish, it just stops them from being replaced.
    emitter.Step(30, kStep);
    EXPECT_TRUE(emitter.IsDead());
    EXPECT_EQ(0u, emitter.GetParticleNum());
}

TEST(ParticleSpawnTest, KillInstantlyEndsAnyEmitterAtOnce)
{
    // The life of 10 s makes sure that no particle could have died by itself after two steps, so
    // the emitter is dead because of the call alone. The ten steps afterwards show that stepping a
    // dead emitter spawns nothing.
    auto pData = MakeData({{"MaxParticleNum", "4"},
                           {"Respawn", "true"},
                           {"ParticlesPerSecond", "1000"},
                           {"MinLifeSpan", "10"},
                           {"MaxLifeSpan", "10"}});
    cTestEmitter emitter(pData.get());
    emitter.Step(2, kStep);
    ASSERT_EQ(4u, emitter.GetParticleNum());
    emitter.KillInstantly();
    EXPECT_TRUE(emitter.IsDead());
    const int lSpawns = emitter.mlSpawns;
    emitter.Step(10, kStep);
    EXPECT_EQ(lSpawns, emitter.mlSpawns);
}

TEST(ParticleSpawnTest, StartTimeOffsetDelaysEverything)
{
    // The offset of 0.5 s is 30 steps, and at 60 per second one particle would be due in each of
    // them. Two more steps rather than one leave room for rounding in the summed time.
    auto pData = MakeData({{"MaxParticleNum", "10"},
                           {"ParticlesPerSecond", "60"},
                           {"StartTimeOffset", "0.5"},
                           {"MinLifeSpan", "10"},
                           {"MaxLifeSpan", "10"}});
    cTestEmitter emitter(pData.get());
    emitter.Step(30, kStep);
    EXPECT_EQ(0, emitter.mlSpawns);
    emitter.Step(2, kStep);
    EXPECT_GE(emitter.mlSpawns, 1);
}

// The living particles fill the front of the pool. Removing slot 0 from A, B, C swaps in the last
// living one and gives C, B, A with two alive, so the order changes and the pointers stay valid. A
// loop that removes while walking forward must look at the same index again, as another particle
// now sits there.
TEST(ParticleSpawnTest, SwapRemoveMovesTheLastAliveParticleIntoTheSlot)
{
    auto pData = MakeData({{"MaxParticleNum", "3"}});
    cTestEmitter emitter(pData.get());
    cParticle* pA = emitter.CreateParticle();
    cParticle* pB = emitter.CreateParticle();
    cParticle* pC = emitter.CreateParticle();
    EXPECT_EQ(nullptr, emitter.CreateParticle()) << "the cap is reached";

    emitter.SwapRemove(0);
    ASSERT_EQ(2u, emitter.GetParticleNum());
    EXPECT_EQ(pC, emitter.GetParticle(0));
    EXPECT_EQ(pB, emitter.GetParticle(1));
    EXPECT_EQ(pA, emitter.GetParticle(2)) << "the removed object stays in the pool";

    // Slot 1 is now the last living one, so there is nothing to move and only the count drops.
    emitter.SwapRemove(1);
    EXPECT_EQ(1u, emitter.GetParticleNum());
    EXPECT_EQ(pC, emitter.GetParticle(0));
}

//----------------------------------------------------------------------
// The update budget of unseen emitters

TEST(ParticleBudgetTest, UnseenRespawningEmitterFreezesAfterItsBudget)
{
    RenderFrameGuard guard;
    // Respawn matters here: the budget holds back an emitter that would run on forever, while a
    // dying one is exempt, as the next test shows.
    auto pData = MakeData({{"Respawn", "true"}, {"MinLifeSpan", "1"}, {"MaxLifeSpan", "1"}});
    cTestEmitter emitter(pData.get());

    // Nothing has drawn the emitter, so of the 400 steps asked for only the 300 of its starting
    // budget move anything.
    emitter.Step(400, kStep);
    EXPECT_EQ(300, emitter.mlMotionSteps);

    // Drawn in the current frame: it runs again.
    emitter.mlRenderFrameCount = iRenderer::mlRenderFrameCount;
    // While the emitter's frame number matches the renderer's it counts as seen, and all 5 steps
    // run although the starting budget was used up.
    emitter.Step(5, kStep);
    EXPECT_EQ(305, emitter.mlMotionSteps);

    // Out of view again: 10 more steps.
    ++iRenderer::mlRenderFrameCount;
    // Being seen does not bring back the 300 steps. Of these 50 steps 10 run, which takes the
    // count from 305 to 315, and then the emitter freezes again.
    emitter.Step(50, kStep);
    EXPECT_EQ(315, emitter.mlMotionSteps);
}

// A non-respawning emitter is dying from the start, so it runs all 400 steps unseen, 100 past the
// budget; otherwise it could freeze half way and not come to its end. The life of 100 s keeps its
// particle alive for the whole run.
TEST(ParticleBudgetTest, DyingEmitterKeepsUpdatingUnseenAndInactiveOneNever)
{
    RenderFrameGuard guard;
    auto pDying = MakeData({{"Respawn", "false"}, {"MinLifeSpan", "100"}, {"MaxLifeSpan", "100"}});
    cTestEmitter dying(pDying.get());
    dying.Step(400, kStep);
    EXPECT_EQ(400, dying.mlMotionSteps);

    auto pLive = MakeData({{"Respawn", "true"}});
    cTestEmitter inactive(pLive.get());
    inactive.SetActive(false);
    inactive.Step(10, kStep);
    EXPECT_EQ(0, inactive.mlMotionSteps);
    // Steps of an inactive emitter cost no budget, so it still has all 300 when it is switched on.
    EXPECT_EQ(300, inactive.GetUpdateBudget());
}

//----------------------------------------------------------------------
// Pauses

TEST(ParticlePauseTest, StartsWithAPauseThenAlternates)
{
    // The pauses and intervals give a fixed timeline: pause from 0 to 1 s, spawning to 3 s, pause
    // to 4 s, then spawning again. At 60 per second that is 60 particles by 2.0 s, 120 by 3 s and
    // 150 by 4.5 s. The cap of 1000 and the life of 100 s keep other limits out of the count.
    auto pData = MakeData({{"MaxParticleNum", "1000"},
                           {"ParticlesPerSecond", "60"},
                           {"MinLifeSpan", "100"},
                           {"MaxLifeSpan", "100"},
                           {"MinPauseLength", "1"},
                           {"MaxPauseLength", "1"},
                           {"MinPauseInterval", "2"},
                           {"MaxPauseInterval", "2"}});
    cTestEmitter emitter(pData.get());

    // Seconds after the start -> spawned particles, within two steps.
    const struct
    {
        float mfTime;
        int mlSpawned;
    } vCases[] = {{0.9f, 0}, {2.0f, 60}, {2.9f, 114}, {3.5f, 120}, {3.9f, 120}, {4.5f, 150}};
    int lDone = 0;
    for (const auto& c : vCases)
    {
        // Rounds instead of cutting off, because a product such as 2.9f * 60 may come out just
        // under 174 and would lose a step.
        const int lSteps = static_cast<int>(std::lround(c.mfTime * 60));
        emitter.Step(lSteps - lDone, kStep);
        lDone = lSteps;
        EXPECT_NEAR(c.mlSpawned, emitter.mlSpawns, 2) << "at " << c.mfTime << " s";
    }
}

TEST(ParticlePauseTest, RespawningParticlesAreRemovedDuringAPause)
{
    // The emitter pauses from 0 to 1 s, spawns to 2 s and pauses again to 3 s. The checks fall at
    // 1.5 s, with the pool full, and at 2.5 s, which is half a second into the pause and twice the
    // life of 0.25 s.
    auto pData = MakeData({{"MaxParticleNum", "20"},
                           {"Respawn", "true"},
                           {"ParticlesPerSecond", "1000"},
                           {"MinLifeSpan", "0.25"},
                           {"MaxLifeSpan", "0.25"},
                           {"MinPauseLength", "1"},
                           {"MaxPauseLength", "1"},
                           {"MinPauseInterval", "1"},
                           {"MaxPauseInterval", "1"}});
    cTestEmitter emitter(pData.get());
    emitter.Step(90, kStep); // through the first pause into spawning
    EXPECT_EQ(20u, emitter.GetParticleNum());
    emitter.Step(60, kStep); // into the second pause, longer than a life
    // Outside a pause a respawning particle that dies is started anew. During one it has to be
    // removed, or the pool would stay full and the pause could not be seen.
    EXPECT_TRUE(emitter.IsPaused());
    EXPECT_EQ(0u, emitter.GetParticleNum());
    EXPECT_FALSE(emitter.IsDead()) << "a paused respawning emitter is not dying";
}

//----------------------------------------------------------------------
// Motion

TEST(ParticleMotionTest, SpeedFactorHalvesTheSpeedInOneSecondWhateverTheStep)
{
    // The factor is per second, so a step has to apply its power, 0.5 ^ dt. Over n steps of 1 / n
    // s the powers multiply to 0.5 for every n, and 4 becomes 2. A fixed factor per step would
    // make the result depend on the frame rate.
    const int vSteps[] = {1, 7, 60, 240};
    for (int lSteps : vSteps)
    {
        SCOPED_TRACE(lSteps);
        auto pData = MakeData({{"ParticlesPerSecond", "100000"},
                               {"MinLifeSpan", "100"},
                               {"MaxLifeSpan", "100"},
                               {"MinStartVel", "4 0 0"},
                               {"MaxStartVel", "4 0 0"},
                               {"MinSpeedMultiply", "0.5"},
                               {"MaxSpeedMultiply", "0.5"}});
        cTestEmitter emitter(pData.get());
        // The high rate spawns the particle within the first step, and that step already moves it,
        // so it gets the full second even when there is just one step.
        emitter.Step(lSteps, 1.0f / static_cast<float>(lSteps));
        ASSERT_EQ(1u, emitter.GetParticleNum());
        EXPECT_NEAR(2.0f, emitter.GetParticle(0)->mvVel.x, 1e-4f);
    }
}

// Gravity is added to the velocity before the limit can act: one second at -10 would give a speed
// of 10, and the limit scales it back to 3 with the direction kept, which is why the sign of y is
// checked besides the length.
TEST(ParticleMotionTest, GravitySpeedLimitAndAcceleration)
{
    // Vector gravity with a speed limit of 3: after a second of -10 the speed is capped.
    auto pData = MakeData({{"ParticlesPerSecond", "100000"},
                           {"MinLifeSpan", "100"},
                           {"MaxLifeSpan", "100"},
                           {"GravityType", "Vector"},
                           {"GravityAcc", "0 -10 0"},
                           {"MinVelMaximum", "3"},
                           {"MaxVelMaximum", "3"}});
    cTestEmitter emitter(pData.get());
    emitter.Step(60, kStep);
    EXPECT_NEAR(3.0f, emitter.GetParticle(0)->mvVel.Length(), 1e-4f);
    EXPECT_LT(emitter.GetParticle(0)->mvVel.y, 0);

    // Centre gravity with a negative strength pulls toward the emitter.
    auto pCenter = MakeData({{"ParticlesPerSecond", "100000"},
                             {"MinLifeSpan", "100"},
                             {"MaxLifeSpan", "100"},
                             {"MinStartPos", "5 0 0"},
                             {"MaxStartPos", "5 0 0"},
                             {"GravityType", "center"},
                             {"GravityAcc", "0 -2 0"}});
    cTestEmitter center(pCenter.get());
    // Set before the first step, because the start position is added to the emitter's place on
    // spawning: the particle begins at (6, 0, 0) and is pulled along -x. The strength is the y
    // value of GravityAcc, so two steps of 0.5 s at 2 per second squared give a velocity of -2.
    center.SetPosition(cVector3f(1, 0, 0));
    center.Step(2, 0.5f);
    EXPECT_THAT(center.GetParticle(0)->mvVel, IsNear(cVector3f(-2, 0, 0), 1e-4f));
}

// At up to 40 radians per second an angle could reach about 133 in the 200 steps, some 21 turns.
// It has to be wrapped as it goes, and both spin types are tried because each works out its change
// of angle differently.
TEST(ParticleMotionTest, SpinStaysWithinAFullTurn)
{
    const char* vTypes[] = {"constant", "movement"};
    for (const char* pType : vTypes)
    {
        SCOPED_TRACE(pType);
        auto pData = MakeData({{"MaxParticleNum", "50"},
                               {"ParticlesPerSecond", "100000"},
                               {"MinLifeSpan", "100"},
                               {"MaxLifeSpan", "100"},
                               {"MinStartVel", "-5 -5 -5"},
                               {"MaxStartVel", "5 5 5"},
                               {"UsePartSpin", "true"},
                               {"PartSpinType", pType},
                               {"MinSpinRange", "-40"},
                               {"MaxSpinRange", "40"}});
        cTestEmitter emitter(pData.get());
        for (int i = 0; i < 200; ++i)
        {
            emitter.Step(1, kStep);
            for (unsigned int j = 0; j < emitter.GetParticleNum(); ++j)
            {
                const float fSpin = emitter.GetParticle(j)->mfSpin;
                // Tested by absolute value, since the range of -40 to 40 also gives particles that
                // turn backwards and have negative angles.
                ASSERT_LT(std::fabs(fSpin), 2 * kPi + 1e-4f) << "step " << i;
            }
        }
    }
}

// The revolution is in radians per second, so 1.5707964, a quarter turn, is done in the single
// step of one second.
TEST(ParticleMotionTest, RevolutionTurnsPositionAboutTheOrigin)
{
    auto pData = MakeData({{"ParticlesPerSecond", "100000"},
                           {"MinLifeSpan", "100"},
                           {"MaxLifeSpan", "100"},
                           {"MinStartPos", "1 0 0"},
                           {"MaxStartPos", "1 0 0"},
                           {"UseRevolution", "true"},
                           {"MinRevVel", "0 1.5707964 0"},
                           {"MaxRevVel", "0 1.5707964 0"}});
    cTestEmitter emitter(pData.get());
    emitter.Step(1, 1.0f);
    // A quarter turn about y takes (1, 0, 0) to (0, 0, -1).
    EXPECT_THAT(emitter.GetParticle(0)->mvPos, IsNear(cVector3f(0, 0, -1), 1e-4f));
}

// A height of 0 in the file asks for squares. Each particle draws one side between 2 and 4 and
// uses it for both directions, which is why x and y are compared exactly; two separate draws would
// almost surely differ.
TEST(ParticleMotionTest, SquareStartSizesUseOneRandomSide)
{
    auto pData = MakeData({{"MaxParticleNum", "40"},
                           {"ParticlesPerSecond", "100000"},
                           {"MinLifeSpan", "100"},
                           {"MaxLifeSpan", "100"},
                           {"MinStartSize", "2 0"},
                           {"MaxStartSize", "4 0"},
                           {"StartRelSize", "1"},
                           {"MiddleRelSize", "1"},
                           {"EndRelSize", "1"}});
    cTestEmitter emitter(pData.get());
    emitter.Step(1, kStep);
    ASSERT_EQ(40u, emitter.GetParticleNum());
    for (unsigned int i = 0; i < 40; ++i)
    {
        const cVector2f& vSize = emitter.GetParticle(i)->mvSize;
        EXPECT_EQ(vSize.x, vSize.y);
        EXPECT_GE(vSize.x, 2.0f);
        EXPECT_LE(vSize.x, 4.0f);
    }
    // The box margin follows the square height too.
    EXPECT_FLOAT_EQ(4.0f, emitter.GetMaxParticleSize().y);
}

//----------------------------------------------------------------------
// Over-life animations

TEST(ParticleLifeTest, SizeAndColourFollowTheirThreePhases)
{
    // Size: start 1, middle 2 from half the life (for no time), end 0.
    // Colour: start factor 1, middle 0.5 between a quarter and three quarters, end 0.
    auto pData = MakeData({{"ParticlesPerSecond", "100000"},
                           {"MinLifeSpan", "1"},
                           {"MaxLifeSpan", "1"},
                           {"MinStartSize", "2 2"},
                           {"MaxStartSize", "2 2"},
                           {"StartRelSize", "1"},
                           {"MiddleRelSize", "2"},
                           {"EndRelSize", "0"},
                           {"MiddleRelSizeTime", "0.5"},
                           {"MiddleRelSizeLength", "0"},
                           {"MinStartColor", "1 0.5 1 1"},
                           {"MaxStartColor", "1 0.5 1 1"},
                           {"StartRelColor", "1 1 1 1"},
                           {"MiddleRelColor", "0.5 0.5 0.5 0.5"},
                           {"EndRelColor", "0 0 0 0"},
                           {"MiddleRelColorTime", "0.25"},
                           {"MiddleRelColorLength", "0.5"}});
    cTestEmitter emitter(pData.get());

    // Age after the step -> size side, colour factor.
    const struct
    {
        // Counts all steps since the start. A step of 0.125 s is exact in binary, so the ages hit
        // the borders of the phases without rounding, and the first step both spawns the particle
        // and ages it to 0.125.
        int mlSteps;
        float mfSide;
        float mfColorFactor;
    } vCases[] = {
        {1, 2.5f, 0.75f}, // age 0.125
        {2, 3.0f, 0.5f},  // age 0.25
        {4, 4.0f, 0.5f},  // age 0.5
        {6, 2.0f, 0.5f},  // age 0.75
        {7, 1.0f, 0.25f}, // age 0.875
    };
    int lDone = 0;
    for (const auto& c : vCases)
    {
        emitter.Step(c.mlSteps - lDone, 0.125f);
        lDone = c.mlSteps;
        SCOPED_TRACE(c.mlSteps);
        const cParticle* p = emitter.GetParticle(0);
        EXPECT_NEAR(c.mfSide, p->mvSize.x, 1e-4f);
        EXPECT_NEAR(c.mfSide, p->mvSize.y, 1e-4f);
        const float f = c.mfColorFactor;
        // The green start value is 0.5, so that a factor which replaced the start colour instead
        // of scaling it would show up. Alpha follows the same factor.
        EXPECT_THAT(p->mColor, IsNear(cColor(f, 0.5f * f, f, f), 1e-4f));
    }
}

// Red, green and blue are multiplied by the alpha of 0.5, so 0.2 becomes 0.1, and alpha itself
// must stay 0.5 and not be multiplied as well.
TEST(ParticleLifeTest, MultiplyRGBWithAlphaPremultipliesTheParticleColour)
{
    auto pData = MakeData({{"ParticlesPerSecond", "100000"},
                           {"MinLifeSpan", "10"},
                           {"MaxLifeSpan", "10"},
                           {"MultiplyRGBWithAlpha", "true"},
                           {"MinStartColor", "1 0.5 0.2 0.5"},
                           {"MaxStartColor", "1 0.5 0.2 0.5"}});
    cTestEmitter emitter(pData.get());
    emitter.Step(1, kStep);
    EXPECT_THAT(emitter.GetParticle(0)->mColor, IsNear(cColor(0.5f, 0.25f, 0.1f, 0.5f), 1e-4f));
}

// Four tiles share a life of one second, a quarter each. The tile is the whole part of age times
// 4: age 0.45 gives 1.8 and so tile 1, age 0.95 gives 3.8 and so tile 3. The ages looked at lie
// shortly before a change of tile, where rounding in the summed time cannot tip the result.
TEST(ParticleLifeTest, AnimatedTilesAdvanceOverQuartersOfTheLife)
{
    auto pData = MakeData({{"ParticlesPerSecond", "100000"},
                           {"MinLifeSpan", "1"},
                           {"MaxLifeSpan", "1"},
                           {"SubDiv", "2 2"},
                           {"SubDivType", "animation"}});
    cTestEmitter emitter(pData.get());
    ASSERT_EQ(4u, emitter.GetSubDivUV().size());

    std::vector<int> vSeen;
    // Stops at 19 steps, age 0.95, because the twentieth would end the life of one second.
    for (int i = 1; i <= 19; ++i)
    {
        emitter.Step(1, 0.05f);
        ASSERT_EQ(1u, emitter.GetParticleNum());
        const int lTile = emitter.GetParticle(0)->mlSubDivNum;
        if (i == 4 || i == 9 || i == 14 || i == 19) // ages 0.2, 0.45, 0.7, 0.95
            vSeen.push_back(lTile);
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), vSeen);
}

TEST(ParticleLifeTest, RandomTilesStayInRange)
{
    // The tile is drawn at random without a fixed seed here. With 200 particles and 3 tiles the
    // chance that a tile is missed is far below one in a billion, so the last check does not fail
    // by bad luck.
    auto pData = MakeData({{"MaxParticleNum", "200"},
                           {"ParticlesPerSecond", "100000"},
                           {"MinLifeSpan", "1"},
                           {"MaxLifeSpan", "1"},
                           {"SubDiv", "3 1"}});
    cTestEmitter emitter(pData.get());
    emitter.Step(1, kStep);
    std::vector<int> vCount(3, 0);
    for (unsigned int i = 0; i < emitter.GetParticleNum(); ++i)
    {
        const int lTile = emitter.GetParticle(i)->mlSubDivNum;
        // These two must stop the test and not just report, since the value is used as an index
        // into vCount right after.
        ASSERT_GE(lTile, 0);
        ASSERT_LT(lTile, 3);
        ++vCount[static_cast<size_t>(lTile)];
    }
    for (int lCount : vCount)
        EXPECT_GT(lCount, 0);
}

//----------------------------------------------------------------------
// Collisions

namespace
{
    // A world with a floor whose top is at y = 0. The physics world is declared first because
    // mWorld keeps a pointer to it, so it is built before and destroyed after. A BounceWorld must
    // in turn be declared before the emitters that use it.
    struct BounceWorld
    {
        BounceWorld()
            : mWorld("w", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
        {
            mPhysics.AddBox(cVector3f(-10, -1, -10), cVector3f(10, 0, 10));
            mWorld.SetPhysicsWorld(&mPhysics);
        }
        vyrtest::cRayCastBoxWorld mPhysics;
        cWorld mWorld;
    };

    // The particle starts at y = 1 and falls at 40 per second, which is 2/3 per step of 1/60 s: it
    // is at 1/3 after the first step and would be at -1/3 after the second, so the floor is
    // crossed in step two. The count and the rate come in as text, as they would stand in a file,
    // and thus may be out of range.
    std::unique_ptr<cParticleEmitterData_UserData> FallingData(const char* apCollisionMax,
                                                               const char* apRate)
    {
        return MakeData({{"ParticlesPerSecond", "100000"},
                         {"MinLifeSpan", "100"},
                         {"MaxLifeSpan", "100"},
                         {"MinStartPos", "0 1 0"},
                         {"MaxStartPos", "0 1 0"},
                         {"MinStartVel", "0 -40 0"},
                         {"MaxStartVel", "0 -40 0"},
                         {"Collides", "true"},
                         {"MinBounceAmount", "0.5"},
                         {"MaxBounceAmount", "0.5"},
                         {"MinCollisionMax", apCollisionMax},
                         {"MaxCollisionMax", apCollisionMax},
                         {"CollisionUpdateRate", apRate}});
    }
} // namespace

TEST(ParticleCollisionTest, BounceReflectsAndScalesTheSpeed)
{
    BounceWorld w;
    auto pData = FallingData("2", "60");
    cTestEmitter emitter(pData.get());
    emitter.SetWorld(&w.mWorld);

    emitter.Step(1, kStep); // 1 -> 0.333, above the floor
    ASSERT_EQ(1u, emitter.GetParticleNum());
    // The ray of the first step hit nothing, and only a hit uses up one of the allowed collisions.
    EXPECT_EQ(2, emitter.GetParticle(0)->mlCollisionsLeft);

    emitter.Step(1, kStep); // 0.333 -> -0.333 crosses y = 0
    const cParticle* p = emitter.GetParticle(0);
    // The particle is put on the point it hit instead of the far side of the floor, where its next
    // ray would start from inside the box. The velocity is mirrored at the floor's normal and
    // scaled by the bounce amount: -40 becomes 40 * 0.5 = 20.
    EXPECT_THAT(p->mvPos, IsNear(cVector3f(0, 0, 0), 1e-4f));
    EXPECT_THAT(p->mvVel, IsNear(cVector3f(0, 20, 0), 1e-4f));
    EXPECT_THAT(p->mvLastCollidePos, IsNear(cVector3f(0, 0, 0), 1e-4f));
    EXPECT_EQ(1, p->mlCollisionsLeft);

    ASSERT_GE(w.mPhysics.mvRays.size(), 2u);
    // The ray of the second step, the one that hit. The bounce depends on the point and the
    // normal, so the caller has to ask for them.
    const auto& ray = w.mPhysics.mvRays[1];
    EXPECT_TRUE(ray.mbCalcDist && ray.mbCalcNormal && ray.mbCalcPoint);
    EXPECT_FALSE(ray.mbUsePrefilter);
}

// With one collision allowed the first bounce brings the count to 0. The particle has to go in the
// same step and not one later, and as the emitter does not respawn, it is then dead.
TEST(ParticleCollisionTest, LastAllowedBounceKillsInThatStep)
{
    BounceWorld w;
    auto pData = FallingData("1", "60");
    cTestEmitter emitter(pData.get());
    emitter.SetWorld(&w.mWorld);
    emitter.Step(1, kStep);
    ASSERT_EQ(1u, emitter.GetParticleNum());
    emitter.Step(1, kStep);
    EXPECT_EQ(0u, emitter.GetParticleNum());
    EXPECT_TRUE(emitter.IsDead());
}

// The rate is collision passes per second. With steps of 1/8 s a rate of 8 gives a pass in every
// step, 60 in all, and a rate of 4 one in every second step, 30 in all. The particle hangs still
// at y = 5, well above the floor, so a hit cannot change the count.
TEST(ParticleCollisionTest, RaysOnlyInCollisionPassesAndNeverWithoutARate)
{
    const struct
    {
        const char* mpRate;
        size_t mlCasts; // over 60 steps of 1/8 s with one particle
    } vCases[] = {{"0", 0}, {"-4", 0}, {"4", 30}, {"8", 60}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mpRate);
        BounceWorld w;
        w.mPhysics.mlCastNum = 0;
        auto pData = MakeData({{"ParticlesPerSecond", "100000"},
                               {"MinLifeSpan", "100"},
                               {"MaxLifeSpan", "100"},
                               {"MinStartPos", "0 5 0"},
                               {"MaxStartPos", "0 5 0"},
                               {"Collides", "true"},
                               {"MinCollisionMax", "3"},
                               {"MaxCollisionMax", "3"},
                               {"CollisionUpdateRate", c.mpRate}});
        cTestEmitter emitter(pData.get());
        emitter.SetWorld(&w.mWorld);
        emitter.Step(60, 0.125f);
        EXPECT_EQ(c.mlCasts, w.mPhysics.mlCastNum);
        // A rate of 0 or below must not end up in a division for the time between passes, which
        // could spoil the position.
        EXPECT_TRUE(IsFinite(emitter.GetParticle(0)->mvPos));
    }
}

TEST(ParticleCollisionTest, LocalParticlesCastTheirRaysInWorldSpace)
{
    // The floor's top is at y = 5 in the world; the system sits at y = 5, so the particle
    // falls from 1 to -0.33 in its own space and crosses the floor at its space's origin.
    vyrtest::cRayCastBoxWorld physics;
    // The physics world, the world and the definition are all declared before the system, so they
    // are still there when it deletes its emitter at the end.
    physics.AddBox(cVector3f(-10, 4, -10), cVector3f(10, 5, 10));
    cWorld world("w", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    world.SetPhysicsWorld(&physics);

    cXmlElement element("ParticleEmitter", nullptr);
    const tAttributes attributes = {
        {"ParticlesPerSecond", "100000"}, {"MinLifeSpan", "100"},       {"MaxLifeSpan", "100"},
        {"CoordSystem", "local"},         {"MinStartPos", "0 1 0"},     {"MaxStartPos", "0 1 0"},
        {"MinStartVel", "0 -40 0"},       {"MaxStartVel", "0 -40 0"},   {"Collides", "true"},
        {"MinBounceAmount", "1"},         {"MaxBounceAmount", "1"},     {"MinCollisionMax", "5"},
        {"MaxCollisionMax", "5"},         {"CollisionUpdateRate", "60"}};
    for (const auto& attr : attributes)
        element.SetAttribute(attr.first, attr.second);
    cParticleEmitterData_UserData data("local", nullptr, nullptr);
    data.LoadFromElement(&element);

    cParticleSystem system("ps", nullptr, nullptr, nullptr);
    system.SetPosition(cVector3f(0, 5, 0));
    // Handed over to the system by AddEmitter, so the test must not delete it or put it on the
    // stack.
    cTestEmitter* pEmitter = new cTestEmitter(&data);
    system.AddEmitter(pEmitter);
    pEmitter->SetParticleSystem(&system);
    pEmitter->SetWorld(&world);

    pEmitter->Step(2, kStep);
    ASSERT_EQ(1u, pEmitter->GetParticleNum());
    const cParticle* p = pEmitter->GetParticle(0);
    EXPECT_EQ(4, p->mlCollisionsLeft);
    // The hit is at (0, 5, 0) in the world and must be turned back into the system's space, where
    // it is the origin. Left in world space the particle would be drawn 5 too high. The bounce
    // amount of 1 keeps the full speed of 40.
    EXPECT_THAT(p->mvPos, IsNear(cVector3f(0, 0, 0), 1e-4f));
    EXPECT_THAT(p->mvVel, IsNear(cVector3f(0, 40, 0), 1e-4f));
    ASSERT_EQ(2u, physics.mvRays.size());
    // After one step the particle is at y = 1/3 in its own space, so the second ray has to start
    // at 5 + 1/3 in the world.
    EXPECT_THAT(physics.mvRays[1].mvOrigin, IsNear(cVector3f(0, 5.0f + 1.0f / 3, 0), 1e-4f));
}

TEST(ParticleCollisionTest, NoWorldOrNoPhysicsWorldSkipsCollisions)
{
    // One allowed collision makes this strict: any bounce would remove the particle, so finding it
    // alive after five steps means that none took place.
    auto pData = FallingData("1", "60");
    cTestEmitter alone(pData.get());
    alone.Step(5, kStep);
    EXPECT_EQ(1u, alone.GetParticleNum());

    cWorld world("w", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    cTestEmitter noPhysics(pData.get());
    noPhysics.SetWorld(&world);
    noPhysics.Step(5, kStep);
    EXPECT_EQ(1u, noPhysics.GetParticleNum());
    // Five steps of 2/3 take it from 1 to about -2.33, below the underside of where the other
    // tests have their floor.
    EXPECT_LT(noPhysics.GetParticle(0)->mvPos.y, -1.0f) << "fell through";
}

//----------------------------------------------------------------------
// Bad timing values from the file never give NaN or a division by zero

TEST(ParticleBadInputTest, ZeroLifeSpanDiesInItsSpawnStepWithoutNaN)
{
    const char* vRespawn[] = {"false", "true"};
    for (const char* pRespawn : vRespawn)
    {
        SCOPED_TRACE(pRespawn);
        // A life of 0 makes age over life 0 / 0 unless it is guarded, and both the tile animation
        // and the phases use that ratio. The other values leave no time for an end phase: the
        // middle size starts at 1, and the middle colour runs from 0.5 for another 0.5.
        auto pData = MakeData({{"MaxParticleNum", "3"},
                               {"Respawn", pRespawn},
                               {"ParticlesPerSecond", "1000"},
                               {"MinLifeSpan", "0"},
                               {"MaxLifeSpan", "0"},
                               {"SubDiv", "4 1"},
                               {"SubDivType", "animation"},
                               {"StartRelSize", "1"},
                               {"MiddleRelSize", "2"},
                               {"EndRelSize", "3"},
                               {"MiddleRelSizeTime", "1"},
                               {"MiddleRelColorTime", "0.5"},
                               {"MiddleRelColorLength", "0.5"}});
        cTestEmitter emitter(pData.get());
        emitter.Step(10, kStep);
        if (pRespawn[0] == 'f')
        {
            // Each particle dies in the step that spawned it, yet still counts against the cap, so
            // three are spawned and no more.
            EXPECT_EQ(3, emitter.mlSpawns);
            EXPECT_TRUE(emitter.IsDead());
        }
        else
        {
            // Restarted at once, every step.
            ASSERT_EQ(3u, emitter.GetParticleNum());
        }
        // Without respawn nothing is alive any more and the loop has no passes; the checks matter
        // for the respawning case.
        for (unsigned int i = 0; i < emitter.GetParticleNum(); ++i)
        {
            const cParticle* p = emitter.GetParticle(i);
            EXPECT_TRUE(std::isfinite(p->mvSize.x) && std::isfinite(p->mvSize.y));
            EXPECT_TRUE(std::isfinite(p->mColor.r) && std::isfinite(p->mColor.a));
            // A ratio that is not a number would turn into an arbitrary index, and the tile number
            // is used to look up texture coordinates.
            EXPECT_GE(p->mlSubDivNum, 0);
            EXPECT_LT(p->mlSubDivNum, 4);
        }
    }
}

TEST(ParticleBadInputTest, MaxParticleNumIsClampedToASanePool)
{
    // The pool holds from 1 to 65535 particles. 0 and -3 are raised to 1 and 70000 is lowered to
    // 65535, each with a warning, while the two limits themselves pass silently.
    const struct
    {
        const char* mpValue;
        unsigned int mlPool;
        bool mbWarned;
    } vCases[] = {{"12", 12, false}, {"1", 1, false},         {"0", 1, true},
                  {"-3", 1, true},   {"65535", 65535, false}, {"70000", 65535, true}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mpValue);
        // Declared before the definition is loaded, so that it catches a warning from the loader
        // as well as one from the emitter.
        vyrtest::LogCapture log;
        auto pData = MakeData({{"Name", "sparks"}, {"MaxParticleNum", c.mpValue}});
        cTestEmitter emitter(pData.get());
        EXPECT_EQ(c.mlPool, emitter.GetPoolSize());
        EXPECT_EQ(c.mlPool, emitter.GetMaxParticleNum());
        EXPECT_EQ(c.mbWarned, log.Contains("WARNING: Particle emitter 'sparks': MaxParticleNum " +
                                           std::string(c.mpValue) + " is out of range"));
    }
}

TEST(ParticleBadInputTest, CollisionCountFromTheFileNeverCountsPastItsLowestValue)
{
    // The lowest int from the file, then a bounce: the count stops at 0 and the particle dies.
    BounceWorld w;
    auto pData = FallingData("-2147483648", "60");
    cTestEmitter emitter(pData.get());
    emitter.SetWorld(&w.mWorld);
    emitter.Step(1, kStep);
    ASSERT_EQ(1u, emitter.GetParticleNum());
    // The count is passed on unchanged and does not kill the particle at spawn, because it is
    // looked at when a bounce happens. Subtracting 1 from the lowest int would overflow, which is
    // undefined in C++, so the bounce must not count down from here.
    EXPECT_EQ(INT_MIN, emitter.GetParticle(0)->mlCollisionsLeft);
    emitter.Step(1, kStep); // crosses the floor
    EXPECT_EQ(0u, emitter.GetParticleNum());
}

TEST(ParticleBadInputTest, ValuesThatAreNotNumbersOrAbsurdlyLargeTakeTheDefault)
{
    // Three kinds of bad value: text for infinity or not a number, numbers a float cannot hold,
    // such as 3.5e38 and 1e39, and finite ones that are far too large, such as 1e30 and -1e7. One
    // bad component is enough to reject the whole vector or colour.
    const struct
    {
        const char* mpName;
        const char* mpValue;
    } vCases[] = {{"StartRelSize", "inf"},      {"StartRelSize", "3.5e38"},
                  {"MinStartPos", "nan 0 0"},   {"MaxStartVel", "0 1e30 0"},
                  {"MinStartSize", "1e39 1"},   {"MinStartColor", "1 1 1 nan"},
                  {"MaxSpeedMultiply", "-inf"}, {"MinLifeSpan", "nan"},
                  {"GravityAcc", "0 -1e7 0"},   {"MiddleRelColor", "1e30 1e30 1e30 1e30"}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << c.mpName << "=" << c.mpValue);
        vyrtest::LogCapture log;
        // Loaded with just a name, so it holds the default of every attribute to compare with, and
        // no default has to be written into the test.
        auto pGood = MakeData({{"Name", "sparks"}});
        auto pBad = MakeData({{"Name", "sparks"}, {c.mpName, c.mpValue}});
        EXPECT_TRUE(log.Contains(std::string("WARNING: Particle emitter 'sparks': ") + c.mpName +
                                 " '" + c.mpValue + "' is not a usable value, using the default"));
        // All these fields are compared in each case: the named one must have gone back to its
        // default, and the others must not have been disturbed by it.
        EXPECT_EQ(pGood->mfStartRelSize, pBad->mfStartRelSize);
        EXPECT_EQ(pGood->mvMinStartPos, pBad->mvMinStartPos);
        EXPECT_EQ(pGood->mvMaxStartVel, pBad->mvMaxStartVel);
        EXPECT_EQ(pGood->mvMinStartSize, pBad->mvMinStartSize);
        EXPECT_EQ(pGood->mMinStartColor, pBad->mMinStartColor);
        EXPECT_EQ(pGood->mfMaxSpeedMultiply, pBad->mfMaxSpeedMultiply);
        EXPECT_EQ(pGood->mfMinLifeSpan, pBad->mfMinLifeSpan);
        EXPECT_EQ(pGood->mvGravityAcc, pBad->mvGravityAcc);
        EXPECT_EQ(pGood->mMiddleRelColor, pBad->mMiddleRelColor);
    }
}

TEST(ParticleBadInputTest, RunawayParticlesAreRemovedBeforeTheyOverflow)
{
    // Every value is within what a file may hold, but a speed factor of a million per second
    // compounds: after a few seconds the particles would be at infinity.
    for (const char* pRespawn : {"false", "true"})
    {
        SCOPED_TRACE(pRespawn);
        // A factor of 1000000 per second is 1000 for each step of 0.5 s. From a speed of 1000 that
        // passes the largest float, about 3.4e38, at the twelfth step, and the 40 steps go far
        // beyond it, so a particle has to be removed before that point.
        auto pData = MakeData({{"MaxParticleNum", "4"},
                               {"Respawn", pRespawn},
                               {"ParticlesPerSecond", "1000"},
                               {"MinLifeSpan", "1000"},
                               {"MaxLifeSpan", "1000"},
                               {"MinStartVel", "1000 0 0"},
                               {"MaxStartVel", "1000 0 0"},
                               {"MinSpeedMultiply", "1000000"},
                               {"MaxSpeedMultiply", "1000000"},
                               {"UsePartSpin", "true"},
                               {"PartSpinType", "movement"},
                               {"MinSpinRange", "1"},
                               {"MaxSpinRange", "1"}});
        cTestEmitter emitter(pData.get());
        for (int i = 0; i < 40; ++i)
        {
            emitter.Step(1, 0.5f);
            for (unsigned int j = 0; j < emitter.GetParticleNum(); ++j)
            {
                const cParticle* p = emitter.GetParticle(j);
                // Checked after each step for every living particle, since a value that has become
                // infinite must not be visible even for one frame.
                ASSERT_TRUE(IsFinite(p->mvPos) && IsFinite(p->mvVel)) << "step " << i;
                // With the movement type the spin follows the speed, so a runaway speed could
                // reach the angle too, even when it is wrapped to a turn.
                ASSERT_TRUE(std::isfinite(p->mfSpin)) << "step " << i;
            }
        }
        // Without respawn each removal counts like a death.
        if (pRespawn[0] == 'f')
        {
            // The life of 1000 s is far longer than the 20 s of the test, so the emitter can only
            // be dead because its four particles were removed as runaways and lowered the cap to
            // 0.
            EXPECT_TRUE(emitter.IsDead());
        }
    }
}
