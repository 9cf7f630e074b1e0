// Every area kind's loader fed a seeded sweep of hostile variable values from map files (not
// numbers, endless and huge numbers, script text in callback names, paths in names, long
// texts): the map loads, nothing the areas keep is an endless number or an unchecked callback
// name, a rope with a segment length it cannot be built from is left unbuilt, and the areas
// then update without harm.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HostileVars.h"
#include "MapTestFixture.h"
#include "Mutation.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "map/Area_Examine.h"
#include "map/Area_Flashback.h"
#include "map/Area_Insanity.h"
#include "map/Area_Ladder.h"
#include "map/Area_Liquid.h"
#include "map/Area_SlimeDamage.h"
#include "map/Area_Sticky.h"
#include "map/Rope.h"
#include "physics/PhysicsRope.h"
#include "resources/Resources.h"

using namespace vyr;
using vyrtest::Finite;
using vyrtest::MapTest;

namespace
{
    // One pool serves numeric, boolean, name and callback variables alike, so a value is often of
    // the wrong kind for its variable. "1e39" is beyond float's largest value of about 3.4e38, and
    // "1e-30" is positive yet far too small to divide a length by. "OnFine", "0.5" and "true" are
    // ordinary values, so the accepting paths run as well.
    const std::vector<std::string> kHostile = {"nan",
                                               "inf",
                                               "-inf",
                                               "1e39",
                                               "-1e39",
                                               "-7",
                                               "0",
                                               "abc",
                                               "",
                                               "1e-30",
                                               "99999999999999999999",
                                               "\"); Crash(\"",
                                               "../../etc/passwd",
                                               "On\\Ok",
                                               std::string(3000, 'x'),
                                               "OnFine",
                                               "0.5",
                                               "true"};

    // The msType text is used twice, as the AreaType and as the entity's name, which is how the
    // sweep test finds the area again.
    struct cKind
    {
        const char* msType;
        std::vector<const char*> mvVars;
    };

    // The order matters: IDs count up from 10 along this list, and all kinds draw from one
    // generator. Adding a kind or a variable can therefore change what a given seed produces for
    // everything after it.
    const std::vector<cKind> kKinds = {
        {"Liquid",
         {"Density", "LinearViscosity", "AngularViscosity", "PhysicsMaterial", "HasWaves",
          "WaveAmp", "WaveFreq", "PlayerSpeedMul", "MaxWaveDistance"}},
        {"SlimeDamage",
         {"SlimeType", "MinCheckAttackTime", "MaxCheckAttackTime", "DisableAfterAttack",
          "Callback"}},
        {"Flashback", {"FlashbackFile", "Callback"}},
        {"Insanity", {"AutoDisable"}},
        {"Examine",
         {"DescCat", "DescEntry", "DescInsaneCat", "DescInsaneEntry", "Sound", "InsaneSound"}},
        {"Sign", {"TextCat", "TextEntry"}},
        {"Ladder", {"Material"}},
        {"Sticky",
         {"AttachFunction", "DetachFunction", "AttachSound", "DetachSound", "AttachPS", "DetachPS",
          "AttachableBodyName", "MoveBody", "RotateBody", "CheckCenterInArea", "CanDetach",
          "PoseTime"}},
        {"Rope",
         {"StartBody", "EndBody", "AutoMove", "AutoMoveAcc", "AutoMoveMaxSpeed", "MinTotalLength",
          "MaxTotalLength", "RopeFile", "SegmentLength", "Damping", "Strength", "Stiffness",
          "Material", "Radius", "LengthTileAmount", "LengthTileSize", "Sound", "SoundStartSpeed",
          "SoundStopSpeed"}},
    };

    // One area of each kind, each variable a hostile value drawn from the seed.
    std::string SweepEntities(uint64_t alSeed)
    {
        // Seeded once per map, so the seed number in a failure message is enough to build the same
        // map text again.
        vyrtest::cSeededRng rng(alSeed);
        std::string sOut = "<Area Name=\"End\" ID=\"1\" AreaType=\"PosNode\" WorldPos=\"0 2 3\" "
                           "Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n";
        int lID = 10;
        for (const cKind& kind : kKinds)
        {
            sOut += std::string("<Area Name=\"") + kind.msType + "\" ID=\"" +
                    std::to_string(lID++) + "\" AreaType=\"" + kind.msType +
                    "\" WorldPos=\"0 1 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\">\n<UserVariables>\n";
            // The end node is not left to chance: with a valid one in place, the rope's outcome
            // depends on its swept variables.
            if (std::string(kind.msType) == "Rope")
                sOut += "<Var Name=\"EndPosNode\" Value=\"End\" />\n";
            sOut += vyrtest::HostileVarLines(kind.mvVars, kHostile, rng);
            sOut += "</UserVariables>\n</Area>\n";
        }
        return sOut;
    }

    // An empty name passes because it means no callback; any other name has to satisfy the map
    // code's own check.
    bool CallbackOk(const tString& asName)
    {
        return asName.empty() || KazMapIsCallbackName(asName);
    }
} // namespace

TEST_F(MapTest, EveryAreaLoaderKeepsOnlyUsableValuesFromHostileVariables)
{
    const int kSeeds = 24;
    for (int i = 0; i < kSeeds; ++i)
        AddMap("sweep/sweep" + std::to_string(i) + ".map", SweepEntities(1000 + i), "");
    BootGame();
    cResources* pResources = gpBase->mpEngine->GetResources();
    // The sweep maps contain Ladder and Sticky areas, so these loaders are added after BootGame,
    // when the engine exists, and before the first LoadMap.
    pResources->AddAreaLoader(new cKazAreaLoader_Ladder("Ladder"), false);
    pResources->AddAreaLoader(new cKazAreaLoader_Sticky("Sticky"), false);

    for (int i = 0; i < kSeeds; ++i)
    {
        const std::string sWhat = "seed " + std::to_string(1000 + i);
        cKazMap* pMap = LoadMap("sweep" + std::to_string(i) + ".map");
        MakeCurrent(pMap);
        // The lookup goes by name without narrowing to one type, and the static_casts below trust
        // the name to match the class. The null checks catch a missing area, not one of another
        // class.
        auto Get = [&](const char* asName)
        { return pMap->GetEntityByName(asName, eKazEntityType_LastEnum, -1); };

        auto* pLiquid = static_cast<cKazArea_Liquid*>(Get("Liquid"));
        ASSERT_NE(pLiquid, nullptr) << sWhat;
        EXPECT_TRUE(
            Finite({pLiquid->mfDensity, pLiquid->mfLinearViscosity, pLiquid->mfAngularViscosity,
                    pLiquid->mfWaveAmp, pLiquid->mfWaveFreq, pLiquid->mfPlayerSpeedMul}))
            << sWhat;
        // Needs its own check, since "-7" from the pool is finite and would pass the one above.
        EXPECT_GE(pLiquid->mfPlayerSpeedMul, 0) << sWhat;
        // Only NaN is ruled out, because squaring can overflow: 99999999999999999999 is about
        // 1e20, and its square of 1e40 does not fit a float and becomes infinity. An infinite
        // limit still compares sensibly, while every ordering test against NaN is false.
        EXPECT_FALSE(std::isnan(pLiquid->mfMaxWaveDistanceSqr)) << sWhat;

        auto* pSlime = static_cast<cKazArea_SlimeDamage*>(Get("SlimeDamage"));
        ASSERT_NE(pSlime, nullptr) << sWhat;
        EXPECT_TRUE(Finite({pSlime->mfMinCheckAttackTime, pSlime->mfMaxCheckAttackTime,
                            pSlime->mfCheckCollisionCount, pSlime->mfMinAttackDamage,
                            pSlime->mfMaxAttackDamage}))
            << sWhat;
        EXPECT_TRUE(CallbackOk(pSlime->msCallback)) << sWhat << " " << pSlime->msCallback;

        auto* pFlash = static_cast<cKazArea_Flashback*>(Get("Flashback"));
        ASSERT_NE(pFlash, nullptr) << sWhat;
        EXPECT_TRUE(CallbackOk(pFlash->msCallback)) << sWhat;

        auto* pLadder = static_cast<cKazArea_Ladder*>(Get("Ladder"));
        ASSERT_NE(pLadder, nullptr) << sWhat;
        // The pool's path and script texts contain these characters, so neither may survive in the
        // material name.
        EXPECT_EQ(pLadder->GetMaterial().find_first_of("/\\\""), tString::npos) << sWhat;

        auto* pSticky = static_cast<cKazArea_Sticky*>(Get("Sticky"));
        ASSERT_NE(pSticky, nullptr) << sWhat;
        EXPECT_TRUE(Finite({pSticky->mfPoseTime})) << sWhat;
        EXPECT_GE(pSticky->mfPoseTime, 0) << sWhat;
        EXPECT_TRUE(CallbackOk(pSticky->msAttachFunction)) << sWhat;
        EXPECT_TRUE(CallbackOk(pSticky->msDetachFunction)) << sWhat;

        auto* pRope = static_cast<cKazRope*>(Get("Rope"));
        ASSERT_NE(pRope, nullptr) << sWhat;
        // Called by hand before the rope is examined, so the checks see it after this step,
        // whether it was built or not.
        pRope->AfterWorldLoad();
        EXPECT_TRUE(Finite({pRope->mfSegmentLength, pRope->mfMaxTotalLength, pRope->mfRadius,
                            pRope->mfDamping, pRope->mfAutoMoveAcc}))
            << sWhat;
        // Built only from a segment length that makes a rope of bounded particles.
        if (pRope->GetRope())
        {
            // No rope at all is an accepted result. For one that exists, a chain of N segments has
            // N + 1 ends, so the bound below leaves one particle to spare.
            EXPECT_GT(pRope->mfSegmentLength, 0) << sWhat;
            EXPECT_LE(pRope->GetRope()->GetParticleList().size(),
                      static_cast<size_t>(kKazRopeMaxSegments + 2))
                << sWhat;
        }

        // Five steps are about 0.08 s of game time. Nothing is compared afterwards; the updates
        // only have to run through with the values kept.
        for (int lStep = 0; lStep < 5; ++lStep)
            pMap->Update(1.0f / 60);
        NewLog();
    }
}

TEST_F(MapTest, ARopeWithoutAUsableSegmentLengthIsLeftUnbuilt)
{
    // Each value fails in its own way: "0" and "-1" are not positive, "nan" fails ordinary
    // comparisons, and "1e-9" is positive but would cut the 4 m maximum length into 4e9 segments,
    // more than a 32-bit integer can count.
    const char* vSegments[] = {"0", "-1", "nan", "1e-9"};
    std::string sEntities = "<Area Name=\"End\" ID=\"1\" AreaType=\"PosNode\" WorldPos=\"0 2 3\" "
                            "Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n";
    int lID = 10;
    for (const char* sSegment : vSegments)
    {
        const std::string sID = std::to_string(lID++);
        // The end node and the total length are valid, which leaves the segment length as the only
        // reason not to build.
        sEntities += "<Area Name=\"rope_" + sID + "\" ID=\"" + sID +
                     "\" AreaType=\"Rope\" WorldPos=\"0 2 0\" Rotation=\"0 0 0\" Scale=\"1 1 "
                     "1\">\n<UserVariables>\n<Var Name=\"EndPosNode\" Value=\"End\" />\n"
                     "<Var Name=\"MaxTotalLength\" Value=\"4\" />\n<Var Name=\"SegmentLength\" "
                     "Value=\"" +
                     sSegment + "\" />\n</UserVariables>\n</Area>\n";
    }
    AddMap("ropes/badropes.map", sEntities, "");
    BootGame();
    cKazMap* pMap = LoadMap("badropes.map");
    // IDs were handed out from 10 in the order of vSegments, so i - 10 gives the value behind a
    // failure: ID 12 is "nan".
    for (int i = 10; i < lID; ++i)
    {
        auto* pRope = static_cast<cKazRope*>(pMap->GetEntityByID(i, eKazEntityType_Rope, -1));
        ASSERT_NE(pRope, nullptr) << i;
        pRope->AfterWorldLoad();
        EXPECT_EQ(pRope->GetRope(), nullptr) << vSegments[i - 10];
        EXPECT_EQ(pRope->GetRopeGfx(), nullptr) << vSegments[i - 10];
        // The flag is set even though there is no rope, so it cannot stand in for a null check on
        // GetRope.
        EXPECT_TRUE(pRope->mbRopeCreated);
    }
    // One search over the log of all four ropes, so it is met by a single message.
    EXPECT_NE(NewLog().find("it is not built"), std::string::npos);
}
