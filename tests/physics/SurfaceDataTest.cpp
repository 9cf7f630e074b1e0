// The surface data file and what worlds make of it.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "TestSupport.h"
#include "XmlMutation.h"
#include "impl/LowLevelPhysicsNewton.h"
#include "physics/Physics.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsWorld.h"
#include "physics/SurfaceData.h"

using namespace vyr;

namespace
{
    // Six child elements, of which three become surfaces: Wood, Default and Metal. The rest are
    // there to be passed over: a repeated name, an empty name and an element that is not a
    // Material. The tests write this text to disk, load it through cPhysics and then look at the
    // surface map, at the materials of new worlds, and at what happens when the text is damaged.
    const char* kSurfaceFile = R"(<Materials>
  <Material Name="Wood" Elasticity="0.2" StaticFriction="0.8" KineticFriction="0.6" Priority="2"
            FrictionMode="MAX" ElasticityMode="Multiply" StepType="wood" RollAxis="X, z"
            MinScrapeSpeed="1" ScrapeSoundName="scrape_wood" RollSoundName="roll_wood">
    <Impact MinSpeed="1" SoundName="impact_soft" PSName="dust" PSPrio="3"/>
    <Impact MinSpeed="3" SoundName="impact_hard"/>
    <Hit MinSpeed="2" SoundName="hit_wood"/>
  </Material>
  <Material Name="Wood" Elasticity="0.9"/>
  <Material Name="" Elasticity="0.9"/>
  <Other Name="Stone"/>
  <Material Name="Default" StaticFriction="0.1" FrictionMode="sum"/>
  <Material Name="Metal"/>
</Materials>
)";

    // Each test gets its own directory and its own cPhysics. SetUp only writes the file, so the
    // surface map stays empty until a test calls LoadSurfaceData itself.
    class SurfaceFile : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            msPath = mDir.File("materials.cfg");
            // A fatal failure here makes the test framework skip the test body, so no test runs
            // against a file that was not written.
            ASSERT_TRUE(vyrtest::WriteFile(msPath, kSurfaceFile));
        }

        vyrtest::TempDir mDir;
        std::string msPath;
        // Must stay declared before mPhysics, which takes its address. Members are built in order
        // and destroyed in reverse, so the pointer is valid for the whole life of mPhysics.
        cLowLevelPhysicsNewton mLowLevel;
        cPhysics mPhysics{&mLowLevel};
    };
} // namespace

TEST_F(SurfaceFile, LoadsEveryNamedMaterialOnceWithItsDefaults)
{
    ASSERT_TRUE(mPhysics.LoadSurfaceData(msPath));
    EXPECT_EQ(3u, mPhysics.GetSurfaceDataMap().size());
    EXPECT_EQ(nullptr, mPhysics.GetSurfaceData("Stone"));
    EXPECT_EQ(nullptr, mPhysics.GetSurfaceData(""));

    cSurfaceData* pWood = mPhysics.GetSurfaceData("Wood");
    ASSERT_NE(nullptr, pWood);
    // The first definition wins.
    EXPECT_FLOAT_EQ(0.2f, pWood->mfElasticity);
    EXPECT_FLOAT_EQ(0.8f, pWood->mfStaticFriction);
    EXPECT_FLOAT_EQ(0.6f, pWood->mfKineticFriction);
    EXPECT_EQ(2, pWood->mlPriority);
    EXPECT_EQ(ePhysicsMaterialCombMode_Max, pWood->mFrictionMode);
    EXPECT_EQ(ePhysicsMaterialCombMode_Multiply, pWood->mElasticityMode);
    EXPECT_EQ("wood", pWood->msStepType);
    // Written as "X, z" in the file: axis names are read in either case, and the space after the
    // comma is tolerated.
    EXPECT_EQ(eSurfaceRollAxis_X | eSurfaceRollAxis_Z, pWood->mlRollAxisFlags);
    EXPECT_EQ("scrape_wood", pWood->msScrapeSoundName);
    EXPECT_EQ("roll_wood", pWood->msRollSoundName);

    // Fatal on purpose, since the lines below index the records and use the result without a null
    // test.
    ASSERT_EQ(2, pWood->GetImpactDataNum());
    EXPECT_EQ("dust", pWood->GetImpactData(0)->GetPSName());
    EXPECT_EQ(3, pWood->GetImpactData(0)->GetPSPrio());
    // The second Impact gives no PSPrio, so 10 is the default.
    EXPECT_EQ(10, pWood->GetImpactData(1)->GetPSPrio());
    ASSERT_EQ(1, pWood->GetHitDataNum());
    EXPECT_EQ("hit_wood", pWood->GetHitData(0)->GetSoundName());

    // The first record reached in file order: listed low to high, a hard hit still picks the
    // first one.
    EXPECT_EQ(nullptr, pWood->GetImpactDataFromSpeed(0.5f));
    // MinSpeed is inclusive: a speed of exactly 1 already reaches the record that starts at 1.
    EXPECT_EQ(pWood->GetImpactData(0), pWood->GetImpactDataFromSpeed(1));
    EXPECT_EQ(pWood->GetImpactData(0), pWood->GetImpactDataFromSpeed(5));
    EXPECT_EQ(pWood->GetHitData(0), pWood->GetHitDataFromSpeed(2));

    cSurfaceData* pMetal = mPhysics.GetSurfaceData("Metal");
    ASSERT_NE(nullptr, pMetal);
    // Metal sets nothing but its name, so the values from here on are the defaults of a surface.
    EXPECT_FLOAT_EQ(0.5f, pMetal->mfElasticity);
    EXPECT_FLOAT_EQ(0.3f, pMetal->mfStaticFriction);
    EXPECT_EQ(4, pMetal->mlMinScrapeContacts);
    EXPECT_FLOAT_EQ(1.2f, pMetal->mfMiddleRollSpeed);
    EXPECT_EQ(0, pMetal->mlRollAxisFlags);
    EXPECT_EQ(0, pMetal->GetImpactDataNum());
}

TEST_F(SurfaceFile, WorldsGetAMaterialPerSurface)
{
    ASSERT_TRUE(mPhysics.LoadSurfaceData(msPath));

    iPhysicsWorld* pBare = mPhysics.CreateWorld(false);
    // Created with false, a world has just its "Default" material and no surface data on it,
    // although the file is already loaded.
    EXPECT_EQ(1u, pBare->GetMaterials().size());
    EXPECT_EQ(nullptr, pBare->GetMaterialFromName("Default")->GetSurfaceData());

    iPhysicsWorld* pWorld = mPhysics.CreateWorld(true);
    // Three and not four, because the "Default" surface does not add a second material.
    EXPECT_EQ(3u, pWorld->GetMaterials().size());
    iPhysicsMaterial* pWood = pWorld->GetMaterialFromName("Wood");
    ASSERT_NE(nullptr, pWood);
    // Compares pointers: the material refers to the loaded entry itself, so a later change to that
    // entry is visible through the material.
    EXPECT_EQ(mPhysics.GetSurfaceData("Wood"), pWood->GetSurfaceData());
    EXPECT_FLOAT_EQ(0.2f, pWood->GetElasticity());
    EXPECT_FLOAT_EQ(0.8f, pWood->GetStaticFriction());
    EXPECT_EQ(ePhysicsMaterialCombMode_Max, pWood->GetFrictionCombMode());
    // A surface named "Default" updates the world's own default material.
    iPhysicsMaterial* pDefault = pWorld->GetMaterialFromName("Default");
    EXPECT_FLOAT_EQ(0.1f, pDefault->GetStaticFriction());
    // The file says "sum", which is not a known mode and falls back to Average.
    EXPECT_EQ(ePhysicsMaterialCombMode_Average, pDefault->GetFrictionCombMode());
    EXPECT_EQ(mPhysics.GetSurfaceData("Default"), pDefault->GetSurfaceData());
}

TEST_F(SurfaceFile, UnreadableFilesAreRefusedWithTheirPath)
{
    const std::string sBroken = mDir.File("broken.cfg");
    ASSERT_TRUE(vyrtest::WriteFile(sBroken, "<Materials><Material Name=\"A\">"));
    for (const std::string& sPath : {mDir.File("missing.cfg"), sBroken})
    {
        vyrtest::LogCapture log;
        EXPECT_FALSE(mPhysics.LoadSurfaceData(sPath));
        EXPECT_TRUE(log.Contains("Couldn't load XML file '" + sPath + "'!")) << log.Text();
    }
    // The broken file had already opened a Material named "A", yet a refused load leaves nothing
    // behind in the map.
    EXPECT_TRUE(mPhysics.GetSurfaceDataMap().empty());

    const std::string sDeep = mDir.File("deep.cfg");
    // For this file and the next one only the refusal is checked, not the log text.
    ASSERT_TRUE(vyrtest::WriteFile(sDeep, vyrtest::DeeplyNestedXml("Materials", 100000, true)));
    EXPECT_FALSE(mPhysics.LoadSurfaceData(sDeep));

    const std::string sCut = mDir.File("cut.cfg");
    ASSERT_TRUE(vyrtest::WriteFile(sCut, vyrtest::TextEndingInsideACharacter()));
    EXPECT_FALSE(mPhysics.LoadSurfaceData(sCut));
    EXPECT_TRUE(mPhysics.GetSurfaceDataMap().empty());
}

TEST_F(SurfaceFile, HostileFilesNeverCrash)
{
    vyrtest::cXmlMutator mutator(kSurfaceFile);
    for (uint32_t lSeed = 0; lSeed < 150; ++lSeed)
    {
        // Seeds 22100 to 22249, the same on every run. The trace prints what was changed when a
        // check below fails.
        vyrtest::cXmlMutant mut = mutator.Make(22100 + lSeed);
        SCOPED_TRACE(mut.msWhat);
        const std::string sPath = mDir.File("hostile.cfg");
        ASSERT_TRUE(vyrtest::WriteFile(sPath, mut.msText));
        vyrtest::LogCapture log;
        // A new cPhysics for each mutant, because surfaces kept from an earlier load would hide
        // later ones of the same name.
        cLowLevelPhysicsNewton lowLevel;
        cPhysics physics(&lowLevel);
        // The result is ignored: a mutant may still be loadable, and both outcomes are acceptable
        // here.
        physics.LoadSurfaceData(sPath);
        for (const auto& entry : physics.GetSurfaceDataMap())
        {
            EXPECT_FALSE(entry.first.empty());
            // The returned record does not matter; the call is made to walk whatever impact
            // records survived the change.
            entry.second->GetImpactDataFromSpeed(2);
        }
        physics.CreateWorld(true);
    }
}

TEST(SurfaceData, CombModesAndSoundCurves)
{
    struct cModeCase
    {
        const char* msText;
        ePhysicsMaterialCombMode mMode;
    };
    // Upper, lower and mixed case all match; unknown text and null both give Average.
    const cModeCase vModes[] = {{"MAX", ePhysicsMaterialCombMode_Max},
                                {"min", ePhysicsMaterialCombMode_Min},
                                {"Multiply", ePhysicsMaterialCombMode_Multiply},
                                {"average", ePhysicsMaterialCombMode_Average},
                                {"sum", ePhysicsMaterialCombMode_Average},
                                {nullptr, ePhysicsMaterialCombMode_Average}};
    for (const cModeCase& c : vModes)
        EXPECT_EQ(c.mMode, cPhysics::GetCombMode(c.msText)) << (c.msText ? c.msText : "null");

    // Min point 0.7, middle 1.2, max point 3; values 0.7 and 2.
    const cSurfaceSoundCurve curve{0.7f, 1.2f, 3, 0.7f, 2};
    // Below the min point the curve stays at its min value.
    EXPECT_FLOAT_EQ(0.7f, curve.ValueAt(0.1f));
    EXPECT_FLOAT_EQ(0.7f, curve.ValueAt(0.7f));
    // Halfway from 0.7 to 1.2, so halfway from the min value 0.7 to 1, which is 0.85.
    EXPECT_FLOAT_EQ(0.85f, curve.ValueAt(0.95f));
    EXPECT_FLOAT_EQ(1, curve.ValueAt(1.2f));
    // The upper part has its own slope: 2.1 is halfway from 1.2 to 3, giving 1.5 between 1 and 2.
    EXPECT_FLOAT_EQ(1.5f, curve.ValueAt(2.1f));
    EXPECT_FLOAT_EQ(2, curve.ValueAt(3));
    // Past the max point the value is held at 2 and not extrapolated.
    EXPECT_FLOAT_EQ(2, curve.ValueAt(30));
}
