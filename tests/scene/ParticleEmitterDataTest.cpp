// The "ParticleEmitter" element: defaults, words, conversions, placement of created emitters
// and the ray callback of particle collisions.
#include "NearMatchers.h"
#include "scene/ParticleEmitter_UserData.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RayCastBoxWorld.h"
#include "ParticleTestHelpers.h"
#include "math/Math.h"

using namespace vyr;
using vyrtest::IsNear;
using namespace vyrtest;

// Pins what an omitted attribute means. Changing a default changes each element that relies on
// leaving it out, so these values are part of the format.
TEST(ParticleElementTest, EmptyElementGivesTheDefaults)
{
    auto pData = MakeData({});
    const cParticleEmitterData_UserData& d = *pData;
    EXPECT_EQ("", d.GetName());
    EXPECT_EQ(ePEType_Normal, d.mPEType);
    EXPECT_EQ(1, d.mlMaxParticleNum);
    EXPECT_FALSE(d.mbRespawn);
    EXPECT_FLOAT_EQ(1, d.mfParticlesPerSecond);
    EXPECT_FLOAT_EQ(0, d.GetWarmUpTime());
    EXPECT_FLOAT_EQ(60, d.GetWarmUpStepsPerSec());
    // This field and GetMaterialNum, checked at the end, are separate values: the field starts at
    // 1 while the getter gives 0.
    EXPECT_EQ(1, d.mlMaterialNum);
    EXPECT_FLOAT_EQ(1, d.mfAnimationLength);
    EXPECT_EQ(cVector2l(1, 1), d.mvSubDiv);
    EXPECT_EQ(ePESubDivType_Random, d.mSubDivType);
    EXPECT_EQ(ePEStartPosType_Box, d.mStartPosType);
    // The start velocity shares the enum of the start position, so both default to the box form.
    EXPECT_EQ(ePEStartPosType_Box, d.mStartVelType);
    EXPECT_EQ(ePEGravityType_None, d.mGravityType);
    EXPECT_EQ(ePECoordSystem_World, d.mCoordSystem);
    EXPECT_EQ(ePEPartSpinType_Constant, d.mPartSpinType);
    EXPECT_EQ(ePEDeathType_Age, d.mDeathType);
    EXPECT_EQ(ePEDrawType_Point, d.mDrawType);
    EXPECT_EQ(cVector2f(1, 1), d.mvMinStartSize);
    EXPECT_EQ(cVector2f(1, 1), d.mvMaxStartSize);
    EXPECT_FLOAT_EQ(0, d.mfStartRelSize);
    EXPECT_TRUE(d.mMaxStartColor == cColor(1, 1, 1, 1));
    EXPECT_TRUE(d.mEndRelColor == cColor(1, 1, 1, 1));
    EXPECT_FALSE(d.mbCollides);
    EXPECT_EQ(0, d.mlCollisionUpdateRate);
    EXPECT_EQ(4, d.mlLowFreqPoints);
    EXPECT_EQ(5, d.mlHighFreqPoints);
    EXPECT_EQ(0, d.GetMaterialNum());
}

// An unknown word is no error: "triangle" gives Point and "galactic" gives World. "collision" as a
// DeathType likewise ends up as Age.
TEST(ParticleElementTest, WordsAreReadInAnyCaseAndUnknownOnesGiveTheFirst)
{
    // Returning int lets one table hold getters for different enums; this relies on the enums
    // converting to int implicitly.
    typedef std::function<int(const cParticleEmitterData_UserData&)> tGetter;
    // The getters are named locals because the table stores their addresses, which must stay valid
    // while the loop runs.
    const tGetter drawType = [](const cParticleEmitterData_UserData& d) { return d.mDrawType; };
    const tGetter peType = [](const cParticleEmitterData_UserData& d) { return d.mPEType; };
    const tGetter death = [](const cParticleEmitterData_UserData& d) { return d.mDeathType; };
    const tGetter gravity = [](const cParticleEmitterData_UserData& d) { return d.mGravityType; };
    const tGetter coords = [](const cParticleEmitterData_UserData& d) { return d.mCoordSystem; };
    const tGetter spin = [](const cParticleEmitterData_UserData& d) { return d.mPartSpinType; };
    const tGetter subDiv = [](const cParticleEmitterData_UserData& d) { return d.mSubDivType; };
    const tGetter startPos = [](const cParticleEmitterData_UserData& d) { return d.mStartPosType; };
    const tGetter startVel = [](const cParticleEmitterData_UserData& d) { return d.mStartVelType; };

    const struct
    {
        const char* mpAttribute;
        const char* mpWord;
        const tGetter* mpGet;
        int mlExpected;
    } vCases[] = {
        {"DrawType", "Line", &drawType, ePEDrawType_Line},
        {"DrawType", "AXIS", &drawType, ePEDrawType_Axis},
        {"DrawType", "point", &drawType, ePEDrawType_Point},
        {"DrawType", "triangle", &drawType, ePEDrawType_Point},
        {"PEType", "Beam", &peType, ePEType_Beam},
        {"PEType", "NORMAL", &peType, ePEType_Normal},
        {"PEType", "laser", &peType, ePEType_Normal},
        {"DeathType", "age", &death, ePEDeathType_Age},
        {"DeathType", "collision", &death, ePEDeathType_Age},
        {"GravityType", "Vector", &gravity, ePEGravityType_Vector},
        {"GravityType", "CENTER", &gravity, ePEGravityType_Center},
        {"GravityType", "sideways", &gravity, ePEGravityType_None},
        {"CoordSystem", "Local", &coords, ePECoordSystem_Local},
        {"CoordSystem", "galactic", &coords, ePECoordSystem_World},
        {"PartSpinType", "Movement", &spin, ePEPartSpinType_Movement},
        {"SubDivType", "ANIMATION", &subDiv, ePESubDivType_Animation},
        {"SubDivType", "sequence", &subDiv, ePESubDivType_Random},
        {"StartPosType", "Sphere", &startPos, ePEStartPosType_Sphere},
        {"StartVelType", "sphere", &startVel, ePEStartPosType_Sphere},
        {"StartVelType", "cone", &startVel, ePEStartPosType_Box},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << c.mpAttribute << "=" << c.mpWord);
        // Each row builds a fresh element with a single attribute, so no row can influence
        // another.
        auto pData = MakeData({{c.mpAttribute, c.mpWord}});
        EXPECT_EQ(c.mlExpected, (*c.mpGet)(*pData));
    }
}

// Case does not matter, but other usual spellings of yes, such as "1" or "on", read as false. Two
// attributes are set from each value to show that they follow the same rule.
TEST(ParticleElementTest, BooleansAreTrueOnlyForTheWordTrue)
{
    const struct
    {
        const char* mpValue;
        bool mbExpected;
    } vCases[] = {{"true", true}, {"TRUE", true}, {"True", true},
                  {"1", false},   {"yes", false}, {"on", false}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mpValue);
        auto pData = MakeData({{"Respawn", c.mpValue}, {"Collides", c.mpValue}});
        EXPECT_EQ(c.mbExpected, pData->mbRespawn);
        EXPECT_EQ(c.mbExpected, pData->mbCollides);
    }
}

TEST(ParticleElementTest, ValuesWithTheWrongNumberCountKeepTheDefault)
{
    // Too few and too many numbers are treated alike, and nothing is filled in partly: "1 2"
    // leaves the velocity at (0, 0, 0) instead of giving (1, 2, 0).
    auto pData = MakeData({{"MinStartVel", "1 2"},
                           {"GravityAcc", "1 2 3 4"},
                           {"MinStartSize", "3"},
                           {"MinStartColor", "1 0 0"},
                           {"SubDiv", "4"},
                           {"ParticlesPerSecond", "lots"},
                           {"MaxStartVel", "1,2,3"}});
    EXPECT_EQ(cVector3f(0, 0, 0), pData->mvMinStartVel);
    EXPECT_EQ(cVector3f(0, 0, 0), pData->mvGravityAcc);
    // A single number is not spread over both axes, so "3" gives neither (3, 3) nor (3, 1).
    EXPECT_EQ(cVector2f(1, 1), pData->mvMinStartSize);
    // Three numbers do not count as a colour with the alpha left out; the default white stays.
    EXPECT_TRUE(pData->mMinStartColor == cColor(1, 1, 1, 1));
    EXPECT_EQ(cVector2l(1, 1), pData->mvSubDiv);
    // Single numbers follow another rule than vectors: the default here would be 1, yet unreadable
    // text replaces it with 0.
    EXPECT_FLOAT_EQ(0, pData->mfParticlesPerSecond) << "a present non-number reads as 0";
    EXPECT_EQ(cVector3f(1, 2, 3), pData->mvMaxStartVel) << "commas separate too";
}

// Mixes attributes that are converted with ones that are not, since the unit depends on the
// attribute: "90" in AngleOffset becomes about 1.571, while "2" in MinSpinRange stays 2.
TEST(ParticleElementTest, AnglesInDegreesBecomeRadians)
{
    auto pData = MakeData({{"AngleOffset", "0 90 180"},
                           {"MinStartAngles", "45 -90"},
                           {"MaxStartVelAngles", "360 30"},
                           {"MinSpinRange", "2"},
                           {"MaxRevVel", "1 2 3"}});
    EXPECT_THAT(pData->mvAngleOffset, IsNear(cVector3f(0, kPi / 2, kPi), 1e-4f));
    EXPECT_NEAR(kPi / 4, pData->mvMinStartAngles.x, 1e-5f);
    EXPECT_NEAR(-kPi / 2, pData->mvMinStartAngles.y, 1e-5f);
    // A full turn stays 2 pi and is not wrapped to 0, which keeps a range such as 0 to 360 from
    // collapsing.
    EXPECT_NEAR(2 * kPi, pData->mvMaxStartVelAngles.x, 1e-5f);
    EXPECT_FLOAT_EQ(2, pData->mfMinSpinRange) << "spin ranges are radians already";
    // Taken over unconverted, like the spin range.
    EXPECT_THAT(pData->mvMaxRevVel, IsNear(cVector3f(1, 2, 3), 1e-4f));
}

TEST(ParticleElementTest, CreatedEmittersSitAtTheOffsetsButStartBoxesAreNotTurned)
{
    // Equal minimum and maximum values take the chance out of the start state. At 100000 particles
    // per second, a step of 1e-5 seconds yields one particle, and the life span of 10 keeps it
    // alive for the checks.
    auto pData = MakeData({{"Name", "smoke"},
                           {"MaxParticleNum", "7"},
                           {"PosOffset", "1 2 3"},
                           {"AngleOffset", "0 90 0"},
                           {"ParticlesPerSecond", "100000"},
                           {"MinLifeSpan", "10"},
                           {"MaxLifeSpan", "10"},
                           {"MinStartPos", "1 0 0"},
                           {"MaxStartPos", "1 0 0"},
                           {"MinStartVel", "1 0 0"},
                           {"MaxStartVel", "1 0 0"},
                           {"UsesDirection", "true"}});
    EXPECT_EQ("smoke", pData->GetName());
    // The (9, 9, 9) passed here must not show up in the emitter's matrix, whose translation comes
    // from PosOffset alone. The caller owns the created emitter, and it is released before the
    // data it was made from.
    std::unique_ptr<iParticleEmitter> pEmitter(pData->Create("ps", cVector3f(9, 9, 9)));
    auto* pUser = dynamic_cast<cParticleEmitter_UserData*>(pEmitter.get());
    ASSERT_NE(nullptr, pUser);
    EXPECT_EQ("ps", pEmitter->GetName());
    // The pool size comes from MaxParticleNum and is independent of how many particles are alive.
    EXPECT_EQ(7u, pEmitter->GetPoolSize());

    const cMatrixf& mtx = pEmitter->GetLocalMatrix();
    EXPECT_THAT(mtx.GetTranslation(), IsNear(cVector3f(1, 2, 3), 1e-4f));
    // The 90 degrees about y take the x axis to (0, 0, -1), the direction the velocity check below
    // expects again.
    EXPECT_THAT(cMath::MatrixMul3x3(mtx, cVector3f(1, 0, 0)), IsNear(cVector3f(0, 0, -1), 1e-4f));

    pEmitter->UpdateLogic(1e-5f);
    // Stops the test if the count is off, because the next line reads particle 0.
    ASSERT_EQ(1u, pEmitter->GetParticleNum());
    const cParticle* p = pEmitter->GetParticle(0);
    // The start position (1, 0, 0) is added to the offset (1, 2, 3) as it stands. Turned with the
    // emitter, it would have given (1, 2, 2).
    EXPECT_THAT(p->mvPos, IsNear(cVector3f(2, 2, 3), 1e-4f));
    // The velocity turns with the emitter (world coordinates, UsesDirection).
    EXPECT_THAT(p->mvVel, IsNear(cVector3f(0, 0, -1), 1e-4f));
}

// Position and velocity use the same angles but different lengths, 2 and 3, so a mix-up of radius
// and speed would show.
TEST(ParticleElementTest, SphereStartsAtTheRadiusAlongTheTurnedUpAxis)
{
    auto pData = MakeData({{"ParticlesPerSecond", "100000"},
                           {"MinLifeSpan", "10"},
                           {"MaxLifeSpan", "10"},
                           {"StartPosType", "sphere"},
                           {"MinStartAngles", "90 0"},
                           {"MaxStartAngles", "90 0"},
                           {"MinStartRadius", "2"},
                           {"MaxStartRadius", "2"},
                           {"StartVelType", "sphere"},
                           {"MinStartVelAngles", "90 0"},
                           {"MaxStartVelAngles", "90 0"},
                           {"MinStartVelSpeed", "3"},
                           {"MaxStartVelSpeed", "3"}});
    // Built directly on the data, without Create, so the position is set by hand below. The data
    // is declared first and outlives the emitter.
    cTestEmitter emitter(pData.get());
    emitter.SetPosition(cVector3f(0, 5, 0));
    // One particle appears, as 100000 times 1e-5 is 1. Even at speed 3 it could cover just 3e-5 in
    // this step, which is within the tolerance of 1e-4.
    emitter.UpdateLogic(1e-5f);
    const cParticle* p = emitter.GetParticle(0);
    // The expected direction is the up axis turned by the Euler angles in XYZ order. A
    // right-handed quarter turn about x gives (0, 0, 1), so the particle should start at (0, 5, 2)
    // with velocity (0, 0, 3).
    const cVector3f vExpectedDir = cMath::MatrixMul3x3(
        cMath::MatrixRotate(cVector3f(kPi / 2, 0, 0), eEulerRotationOrder_XYZ), cVector3f(0, 1, 0));
    EXPECT_THAT(p->mvPos, IsNear(cVector3f(0, 5, 0) + vExpectedDir * 2, 1e-4f));
    EXPECT_THAT(p->mvVel, IsNear(vExpectedDir * 3, 1e-4f));
    EXPECT_NEAR(0, vExpectedDir.y, 1e-5f) << "a quarter turn about x";
}

//----------------------------------------------------------------------
// The ray callback

namespace
{
    // Reports the scripted hits in the order given, whatever the bodies' flags.
    class cScriptedRayWorld : public vyrtest::cRayCastBoxWorld
    {
    public:
        struct Hit
        {
            iPhysicsBody* mpBody;
            float mfDist;
            cVector3f mvNormal;
            cVector3f mvPoint;
        };

        // The ray's ends and the four flags are ignored, so sorting out bodies is left entirely to
        // the callback. A false answer does not end the loop either; it is recorded for the test
        // to judge.
        void CastRay(iPhysicsRayCallback* apCallback, const cVector3f&, const cVector3f&, bool,
                     bool, bool, bool) override
        {
            for (const Hit& hit : mvHits)
            {
                // Lives for one hit only, so the callback has to copy what it wants to keep.
                cPhysicsRayParams params;
                params.mfDist = hit.mfDist;
                params.mvNormal = hit.mvNormal;
                params.mvPoint = hit.mvPoint;
                mvAnswers.push_back(apCallback->OnIntersect(hit.mpBody, &params));
            }
        }

        std::vector<Hit> mvHits;
        // Grows with each cast until the test clears it.
        std::vector<bool> mvAnswers;
    };
} // namespace

TEST(ParticleRayTest, NearestQualifyingHitWinsInAnyOrder)
{
    cScriptedRayWorld world;
    // All four boxes share place and size, because the scripted hits, not the geometry, decide
    // what the ray meets.
    iPhysicsBody* pNear = world.AddBox(cVector3f(0, 0, 0), cVector3f(1, 1, 1));
    iPhysicsBody* pFar = world.AddBox(cVector3f(0, 0, 0), cVector3f(1, 1, 1));
    iPhysicsBody* pCharacter = world.AddBox(cVector3f(0, 0, 0), cVector3f(1, 1, 1));
    pCharacter->SetIsCharacter(true);
    iPhysicsBody* pInactive = world.AddBox(cVector3f(0, 0, 0), cVector3f(1, 1, 1));
    pInactive->SetActive(false);

    // The near hit at 2 must win. The character at 1 and the inactive body at 0.5 are closer, so
    // they would win if distance alone counted, and the differing normals and points tell which
    // hit was taken.
    const cScriptedRayWorld::Hit near{pNear, 2, cVector3f(0, 1, 0), cVector3f(0, 2, 0)};
    const cScriptedRayWorld::Hit far{pFar, 5, cVector3f(1, 0, 0), cVector3f(0, 5, 0)};
    const cScriptedRayWorld::Hit character{pCharacter, 1, cVector3f(0, 0, 1), cVector3f(0, 1, 0)};
    const cScriptedRayWorld::Hit inactive{pInactive, 0.5f, cVector3f(0, 0, -1),
                                          cVector3f(0, 0.5f, 0)};

    auto pData = MakeData({});
    // The winner comes first, last, and last without any disqualified bodies, so neither keeping
    // the first hit nor keeping the last one would pass.
    const std::vector<std::vector<cScriptedRayWorld::Hit>> vOrders = {
        {near, far, character, inactive}, {inactive, character, far, near}, {far, near}};
    for (const auto& vOrder : vOrders)
    {
        world.mvHits = vOrder;
        world.mvAnswers.clear();
        // Start values that no hit uses, so outputs left unwritten are noticed.
        cVector3f vNormal(9, 9, 9), vPoint(9, 9, 9);
        // One data object serves all these casts, so each call must start its search afresh; a hit
        // kept from an earlier call would turn the result of the final casts to true.
        EXPECT_TRUE(pData->CheckCollision(cVector3f(0, 0, 0), cVector3f(0, 10, 0), &world, &vNormal,
                                          &vPoint));
        EXPECT_THAT(vNormal, IsNear(near.mvNormal, 1e-4f));
        EXPECT_THAT(vPoint, IsNear(near.mvPoint, 1e-4f));
        for (bool bAnswer : world.mvAnswers)
            EXPECT_TRUE(bAnswer) << "the cast always goes on";
    }

    // Only bodies that never count.
    world.mvHits = {character, inactive};
    cVector3f vNormal(9, 9, 9), vPoint(9, 9, 9);
    EXPECT_FALSE(
        pData->CheckCollision(cVector3f(0, 0, 0), cVector3f(0, 10, 0), &world, &vNormal, &vPoint));
    // Without a qualifying hit the outputs keep the caller's values, so they mean something only
    // after a true result.
    EXPECT_THAT(vNormal, IsNear(cVector3f(9, 9, 9), 1e-4f));
    // A null world counts as no collision.
    EXPECT_FALSE(
        pData->CheckCollision(cVector3f(0, 0, 0), cVector3f(0, 10, 0), nullptr, &vNormal, &vPoint));
}
