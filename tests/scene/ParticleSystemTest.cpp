// Particle system files through the particle manager, warm-up, the world's particle systems
// and the particle system a flickering light starts.
#include "NearMatchers.h"
#include "scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "ParticleTestHelpers.h"
#include "TestEngine.h"
#include "TestSupport.h"
#include "graphics/Material.h"
#include "impl/LowLevelResourcesSDL.h"
#include "resources/MaterialManager.h"
#include "resources/ParticleManager.h"
#include "resources/Resources.h"
#include "scene/LightPoint.h"
#include "scene/ParticleEmitter_UserData.h"
#include "scene/World.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;
using vyrtest::IsNear;
using namespace vyrtest;

namespace
{
    // The smallest material text the tests need: whether a frame is found depends on the file's
    // name, so each .mat file gets this same content.
    const char* kMaterial = "<Material><Main Type=\"soliddiffuse\"/></Material>\n";

    // A file with two emitters that die out within a second, and a stray child element.
    const char* kFire = "<ParticleSystem>\n"
                        "  <ParticleEmitter Name=\"flame\" MaxParticleNum=\"4\" "
                        "ParticlesPerSecond=\"1000\" MinLifeSpan=\"0.1\" MaxLifeSpan=\"0.1\"/>\n"
                        "  <Comment Text=\"skipped\"/>\n"
                        "  <ParticleEmitter Name=\"smoke\" MaxParticleNum=\"2\" "
                        "ParticlesPerSecond=\"1000\" MinLifeSpan=\"0.2\" MaxLifeSpan=\"0.2\"/>\n"
                        "</ParticleSystem>\n";

    // Fixture that runs the engine's resource and graphics modules over a temporary folder, with a
    // world on top. A test writes its particle and material files there, then creates systems
    // through the manager or the world and reads back pointers, user counts and log text. Setup
    // runs engine first, world second; teardown runs the other way round.
    class ParticleFilesTest : public ::testing::Test, public vyrtest::cTestEngine
    {
    protected:
        // The device is a member here: the modules go before it.
        ~ParticleFilesTest() override { Stop(); }

        void SetUp() override
        {
            vyrtest::cTestEngineSetup setup;
            setup.mSystem = vyrtest::eTestSystem::Null;
            setup.mGraphics = vyrtest::eTestGraphics::Device;
            setup.mpGraphicsDevice = &mDevice;
            // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
            // half-started engine. TearDown still runs.
            ASSERT_TRUE(Start(setup)) << Failure();
            // Materials read as physics-only need no material types or textures.
            mpResources->GetMaterialManager()->SetPhysicsMaterialsOnly(true);
            // The world gets just graphics and resources; the remaining modules are null, so tests
            // here must keep to features that work without them.
            mpWorld =
                std::make_unique<cWorld>("world", mpGraphics.get(), mpResources.get(), nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr);
        }

        void TearDown() override
        {
            // Systems give their data back to the manager, so the world goes first.
            mpWorld.reset();
            // Stopped here and not left to the destructor, while the log capture, the folder and
            // the device are still alive.
            Stop();
        }

        // Writes the files, then indexes the folder.
        void AddFiles(std::initializer_list<std::pair<const char*, const char*>> aFiles)
        {
            // ASSERT returns from this helper alone, which is why it must be void. After a failed
            // write the folder is not indexed, but the calling test goes on.
            for (const auto& file : aFiles)
                ASSERT_TRUE(vyrtest::WriteFile(mDir.File(file.first), file.second));
            mpResources->AddResourceDir(cString::To16Char(mDir.Path()));
        }

        cParticleManager* Manager() { return mpResources->GetParticleManager(); }

        // A particle file of one emitter with the given attributes (name="value" pairs).
        static std::string OneEmitter(const std::string& asAttributes)
        {
            // The attributes are pasted in unescaped, so the caller supplies the quotes and
            // separating spaces itself.
            return "<ParticleSystem><ParticleEmitter " + asAttributes + "/></ParticleSystem>\n";
        }

        // Captures from the start of a test. Tests that must tell new messages from earlier ones
        // open a local capture just before the step they check.
        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        BufferDevice mDevice;
        // Owns the systems that CreateParticleSystem returns, so tests hold those as plain
        // pointers. Systems from the manager's CreatePS belong to the caller instead.
        std::unique_ptr<cWorld> mpWorld;
    };
} // namespace

//----------------------------------------------------------------------
// The manager and the file

TEST_F(ParticleFilesTest, FileIsLoadedOnceAndSharedByItsSystems)
{
    AddFiles({{"fire.ps", kFire}});
    // The name is given once without and once with its extension. Both must resolve to the same
    // resource, or the file would be loaded twice.
    std::unique_ptr<cParticleSystem> pA(Manager()->CreatePS("a", "fire", cVector3f(1, 2, 3)));
    std::unique_ptr<cParticleSystem> pB(Manager()->CreatePS("b", "fire.ps", cVector3f(1, 1, 1)));
    ASSERT_NE(nullptr, pA);
    ASSERT_NE(nullptr, pB);

    // A plain pointer that takes no user of its own, so the counts below come from the systems
    // alone.
    cParticleSystemData* pData = pA->GetData();
    EXPECT_EQ(pData, pB->GetData());
    EXPECT_EQ(2u, pData->GetUserCount());
    EXPECT_EQ("fire.ps", pData->GetName());
    EXPECT_EQ(cString::To16Char(mDir.File("fire.ps")), pData->GetFullPath());
    ASSERT_EQ(2, pData->GetEmitterDataNum());
    EXPECT_EQ("flame", pData->GetEmitterData(0)->GetName());
    EXPECT_EQ("smoke", pData->GetEmitterData(1)->GetName());

    // The system keeps the type string as it was asked for, while the shared data above is named
    // after the file, extension included.
    EXPECT_EQ("fire", pA->GetDataName());
    EXPECT_EQ(cVector3f(1, 2, 3), pA->GetDataSize());
    EXPECT_EQ(Manager(), pA->GetParticleManager());
    EXPECT_EQ("ParticleSystem3D", pA->GetEntityType());
    // The root has three children, but the stray Comment element makes no emitter and leaves no
    // gap in the indices.
    ASSERT_EQ(2, pA->GetEmitterNum());
    for (int i = 0; i < 2; ++i)
    {
        iParticleEmitter* pEmitter = pA->GetEmitter(i);
        EXPECT_EQ("a", pEmitter->GetName()) << "emitters carry the system's name";
        EXPECT_EQ(pA.get(), pEmitter->GetParticleSystem());
        EXPECT_EQ(pA.get(), pEmitter->GetEntityParent());
    }
    EXPECT_EQ(4u, pA->GetEmitter(0)->GetPoolSize());
    EXPECT_EQ(nullptr, pA->GetEmitter(0)->GetMaterial());
    EXPECT_FALSE(mLog.Contains("material")) << "no Material attribute loads nothing";
    EXPECT_EQ(2u, pA->GetEmitter(1)->GetPoolSize());

    // Users drop with the systems, but the data stays cached.
    pA.reset();
    pB.reset();
    // Reading pData with no systems left is valid because the manager still holds the data at zero
    // users.
    EXPECT_EQ(0u, pData->GetUserCount());
    std::unique_ptr<cParticleSystem> pC(Manager()->CreatePS("c", "fire", cVector3f(1, 1, 1)));
    EXPECT_EQ(pData, pC->GetData());
    EXPECT_EQ(1u, pData->GetUserCount());
}

TEST_F(ParticleFilesTest, PreloadLoadsWithoutAUser)
{
    AddFiles({{"fire.ps", kFire}});
    EXPECT_TRUE(Manager()->Preload("fire"));
    std::unique_ptr<cParticleSystem> pA(Manager()->CreatePS("a", "fire", cVector3f(1, 1, 1)));
    // The count would be 2 if Preload had kept a user for itself.
    EXPECT_EQ(1u, pA->GetData()->GetUserCount());
    EXPECT_FALSE(Manager()->Preload("missing"));
}

TEST_F(ParticleFilesTest, BadFilesGiveNoSystemAndNameTheirFault)
{
    // Three different faults: XML that does not parse, a sound document with the wrong root, and
    // the right root without a single ParticleEmitter child. They share one message, whereas a
    // file that is not found has its own.
    AddFiles({{"broken.ps", "<ParticleSystem><ParticleEmitter Name=\"x\"></ParticleSystem"},
              {"wrongroot.ps", "<Particles><ParticleEmitter Name=\"x\"/></Particles>\n"},
              {"empty.ps", "<ParticleSystem><Emitter Name=\"x\"/></ParticleSystem>\n"}});
    const struct
    {
        const char* mpType;
        // A std::string, because the expected text contains the temporary folder's path, known
        // only at run time.
        std::string msError;
    } vCases[] = {
        {"nope", "ERROR: Couldn't find particle system file 'nope.ps'\n"},
        {"broken",
         "ERROR: Can't load data from particle system file '" + mDir.File("broken.ps") + "'\n"},
        {"wrongroot",
         "ERROR: Can't load data from particle system file '" + mDir.File("wrongroot.ps") + "'\n"},
        {"empty",
         "ERROR: Can't load data from particle system file '" + mDir.File("empty.ps") + "'\n"},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mpType);
        // A fresh capture per case, so a message left by an earlier case cannot satisfy this one.
        vyrtest::LogCapture log;
        // Two messages are expected per failure: the cause from loading, then the world's own line
        // with the system's name and type.
        EXPECT_EQ(nullptr, mpWorld->CreateParticleSystem("ps", c.mpType, cVector3f(1, 1, 1), true));
        EXPECT_TRUE(log.Contains(c.msError)) << log.Text();
        EXPECT_TRUE(log.Contains("ERROR: Couldn't create particle system 'ps' of type '" +
                                 std::string(c.mpType) + "'\n"));
        EXPECT_TRUE(mpWorld->GetParticleSystemList().empty());
    }
    // A failed file is not cached: nothing of it is in the manager.
    EXPECT_FALSE(Manager()->GetResourceBaseIterator().HasNext());
}

TEST_F(ParticleFilesTest, EmittersAndTheirPoolsAreCappedPerSystem)
{
    // A small file of copied emitters used to make every system allocate gigabytes.
    std::string sMany = "<ParticleSystem>";
    // 300 emitters are over the limit of 256 by number. They set no pool size, and since 256 of
    // them load, their default pools together stay within the separate particle limit.
    for (int i = 0; i < 300; ++i)
        sMany += "<ParticleEmitter Name=\"e" + std::to_string(i) + "\"/>";
    sMany += "</ParticleSystem>\n";
    std::string sHuge = "<ParticleSystem>";
    // Six emitters are few, but their pools add up: four take 4 * 65535 = 262140, just under
    // 262144, and a fifth would bring the sum to 327675.
    for (int i = 0; i < 6; ++i)
        sHuge += "<ParticleEmitter Name=\"h" + std::to_string(i) + "\" MaxParticleNum=\"65535\"/>";
    sHuge += "</ParticleSystem>\n";
    ASSERT_TRUE(vyrtest::WriteFile(mDir.File("many.ps"), sMany));
    ASSERT_TRUE(vyrtest::WriteFile(mDir.File("huge.ps"), sHuge));

    // Loaded directly by full path, without the manager, so the folder needs no indexing and the
    // test owns the data.
    auto pMany =
        std::make_unique<cParticleSystemData>("many.ps", mpResources.get(), mpGraphics.get());
    ASSERT_TRUE(pMany->LoadFromFile(cString::To16Char(mDir.File("many.ps"))));
    EXPECT_EQ(256, pMany->GetEmitterDataNum());
    EXPECT_TRUE(
        mLog.Contains("WARNING: Particle system 'many.ps' has more than 256 emitters; the rest "
                      "are skipped\n"));

    auto pHuge =
        std::make_unique<cParticleSystemData>("huge.ps", mpResources.get(), mpGraphics.get());
    ASSERT_TRUE(pHuge->LoadFromFile(cString::To16Char(mDir.File("huge.ps"))));
    ASSERT_EQ(4, pHuge->GetEmitterDataNum());
    // The emitters kept are the first ones in file order, h0 to h3, so the warning names h4 as the
    // first one dropped.
    EXPECT_EQ("h3", pHuge->GetEmitterData(3)->GetName());
    EXPECT_TRUE(mLog.Contains("WARNING: Particle system 'huge.ps' asks for more than 262144 "
                              "particles in all; emitter 'h4' and the rest are skipped\n"));
}

TEST_F(ParticleFilesTest, DataWithoutEmittersWarnsAndCreatesNothing)
{
    // Nothing is loaded into this data, so its emitter list is empty. Create must then return null
    // and not a system without emitters.
    cParticleSystemData data("bare.ps", mpResources.get(), mpGraphics.get());
    EXPECT_EQ(nullptr, data.Create("x", cVector3f(1, 1, 1)));
    EXPECT_TRUE(mLog.Contains("WARNING: Particle system 'bare.ps' has no emitters.\n"));
}

TEST_F(ParticleFilesTest, ElementFormIsCachedUnderTheTypeName)
{
    cXmlElement root("ParticleSystem", nullptr);
    root.CreateChildElement("ParticleEmitter")->SetAttribute("MaxParticleNum", "3");
    cParticleSystem* pA = mpWorld->CreateParticleSystem("a", "inline", &root, cVector3f(1, 1, 1));
    ASSERT_NE(nullptr, pA);
    // This root has the wrong name and could not be loaded. That makes it a probe: creation under
    // "inline" can succeed only if the cached data is used.
    cXmlElement other("Other", nullptr);
    cParticleSystem* pB = mpWorld->CreateParticleSystem("b", "inline", &other, cVector3f(1, 1, 1));
    ASSERT_NE(nullptr, pB) << "found by the type name, the element is not read again";
    EXPECT_EQ(pA->GetData(), pB->GetData());
    // This overload was called without a removal flag, so the default is to remove the system once
    // it is dead.
    EXPECT_TRUE(pA->GetRemoveWhenDead());

    vyrtest::LogCapture log;
    // The same element under a type name that is not cached does get read, and so fails.
    EXPECT_EQ(nullptr, mpWorld->CreateParticleSystem("c", "other", &other, cVector3f(1, 1, 1)));
    EXPECT_TRUE(log.Contains("ERROR: Can't load particle system data 'other'\n"));
}

//----------------------------------------------------------------------
// Materials of an emitter

TEST_F(ParticleFilesTest, NumberedMaterialsLoadInFrameOrderAndMissingOnesAreSkipped)
{
    AddFiles({{"smoke.mat", kMaterial}, {"fire02.mat", kMaterial}});
    for (int i = 1; i <= 12; ++i)
    {
        // Frame numbers are padded to two digits, so 1 gives spark01 and 10 gives spark10.
        const std::string sName = "spark" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        ASSERT_TRUE(vyrtest::WriteFile(mDir.File(sName + ".mat"), kMaterial));
    }
    // The spark files were written after AddFiles indexed the folder, so it has to be indexed
    // again before they can be found.
    mpResources->AddResourceDir(cString::To16Char(mDir.Path()));

    // The attribute may carry a texture extension: smoke.dds still finds smoke.mat. Without
    // MaterialNum the name is used as it stands, with no frame number.
    auto pSingle = MakeData({{"Material", "smoke.dds"}}, mpResources.get(), mpGraphics.get());
    ASSERT_EQ(1, pSingle->GetMaterialNum());
    EXPECT_EQ("smoke.mat", (*pSingle->GetMaterials())[0]->GetName());

    auto pTwelve = MakeData({{"Material", "spark"}, {"MaterialNum", "12"}}, mpResources.get(),
                            mpGraphics.get());
    ASSERT_EQ(12, pTwelve->GetMaterialNum());
    EXPECT_EQ("spark01.mat", (*pTwelve->GetMaterials())[0]->GetName());
    EXPECT_EQ("spark09.mat", (*pTwelve->GetMaterials())[8]->GetName());
    EXPECT_EQ("spark10.mat", (*pTwelve->GetMaterials())[9]->GetName());
    EXPECT_EQ("spark12.mat", (*pTwelve->GetMaterials())[11]->GetName());
    // No AnimationLength is given, and 12 frames at 12 per second show that the default animation
    // lasts one second.
    EXPECT_FLOAT_EQ(12, pTwelve->GetMaterialFps());
    // The upper limit stays just below the frame count, so cutting off the fraction gives index 11
    // at most and never reads past the last material.
    EXPECT_FLOAT_EQ(11.9999f, pTwelve->GetMaxMaterialFrame());

    vyrtest::LogCapture log;
    auto pGappy =
        MakeData({{"Material", "fire"}, {"MaterialNum", "3"}, {"ParticlesPerSecond", "0"}},
                 mpResources.get(), mpGraphics.get());
    // Frames 1 to 3 are asked for and only fire02 exists. The list closes up, so that material
    // sits at index 0 and the missing files are named in the log.
    ASSERT_EQ(1, pGappy->GetMaterialNum());
    EXPECT_EQ("fire02.mat", (*pGappy->GetMaterials())[0]->GetName());
    EXPECT_TRUE(log.Contains("fire01.mat"));
    EXPECT_TRUE(log.Contains("fire03.mat"));
    // One frame does not animate.
    cTestEmitter emitter(pGappy.get());
    // Three seconds in all, ample time for a frame to advance if a single material were animated.
    emitter.Step(30, 0.1f);
    EXPECT_EQ(0, emitter.GetMaterialFrame());
    EXPECT_EQ((*pGappy->GetMaterials())[0], emitter.GetMaterial());

    // The definition holds one user of each material and gives them back.
    cMaterial* pSmoke = (*pSingle->GetMaterials())[0];
    EXPECT_EQ(1u, pSmoke->GetUserCount());
    auto pSecond = MakeData({{"Material", "smoke"}}, mpResources.get(), mpGraphics.get());
    EXPECT_EQ(2u, pSmoke->GetUserCount());
    pSecond.reset();
    EXPECT_EQ(1u, pSmoke->GetUserCount());
}

TEST_F(ParticleFilesTest, MaterialFramesAnimateAndBadAnimationLengthsStandStill)
{
    AddFiles({{"glow01.mat", kMaterial}, {"glow02.mat", kMaterial}});
    // The rate is the frame count divided by the length: 2 / 0.5 = 4 per second, which puts the
    // frame at 4 * 0.25 = 1 after a quarter second. Zero, negative and NaN lengths give rate 0, so
    // the animation stays on frame 0.
    const struct
    {
        const char* mpLength;
        float mfFps;
        float mfFrameAfterQuarter; // after 0.25 s
    } vCases[] = {{"1", 2, 0.5f}, {"0.5", 4, 1.0f}, {"0", 0, 0}, {"-2", 0, 0}, {"nan", 0, 0}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mpLength);
        auto pData = MakeData({{"Material", "glow"},
                               {"MaterialNum", "2"},
                               {"AnimationLength", c.mpLength},
                               {"Respawn", "true"}},
                              mpResources.get(), mpGraphics.get());
        ASSERT_EQ(2, pData->GetMaterialNum());
        EXPECT_FLOAT_EQ(c.mfFps, pData->GetMaterialFps());

        cTestEmitter emitter(pData.get());
        // Five steps of 0.05 s make the quarter second. Respawn keeps the emitter running for the
        // long stretch that follows.
        emitter.Step(5, 0.05f);
        EXPECT_NEAR(c.mfFrameAfterQuarter, emitter.GetMaterialFrame(), 1e-4f);
        EXPECT_EQ((*pData->GetMaterials())[c.mfFrameAfterQuarter >= 1 ? 1 : 0],
                  emitter.GetMaterial());
        // Five more seconds pass the end many times: at 2 frames per second that is 10 frames over
        // a list of 2. The frame must wrap to stay within 0 and 2.
        emitter.Step(100, 0.05f);
        EXPECT_TRUE(std::isfinite(emitter.GetMaterialFrame()));
        EXPECT_GE(emitter.GetMaterialFrame(), 0);
        EXPECT_LT(emitter.GetMaterialFrame(), 2);
    }
}

TEST_F(ParticleFilesTest, AbsurdMaterialCountIsCapped)
{
    AddFiles({{"many0001.mat", kMaterial}});
    vyrtest::LogCapture log;
    auto pData = MakeData({{"Name", "many"}, {"Material", "many"}, {"MaterialNum", "2000000000"}},
                          mpResources.get(), mpGraphics.get());
    // The capped count does not widen the numbering to four digits: many0001.mat exists but is not
    // picked up, and no material is loaded.
    EXPECT_EQ(0, pData->GetMaterialNum());
    EXPECT_TRUE(log.Contains("WARNING: Particle emitter 'many': MaterialNum 2000000000 is out of "
                             "range, loading 1000\n"));
}

//----------------------------------------------------------------------
// Warm-up

TEST_F(ParticleFilesTest, WarmUpRunsOnceWithFixedStepsBeforeTheFirstStep)
{
    // Respawning, so unseen emitters spend one unit of their budget per step they run.
    const struct
    {
        const char* mpTime;
        const char* mpRate;
        int mlSteps; // emitter steps in the first system update
        // Set where the time asks for more than 100000 steps: 10000 s at 60 per second would be
        // 600000.
        bool mbCutWarning;
    } vCases[] = {
        {"0", "60", 1, false},
        {"1", "60", 62, false}, // 61 warm-up steps: single precision leaves a little time
        {"1", "0", 1, false},   // no endless step
        {"1", "-5", 1, false},
        {"1e9", "60", 2, false}, // 1/60 no longer counts the time down
        {"10000", "60", 100001, true},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << c.mpTime << " s at " << c.mpRate);
        // The file name includes both values, since the manager caches by name and a shared name
        // would hand a later case the first case's data.
        const std::string sFile = std::string("warm") + c.mpTime + "_" + c.mpRate + ".ps";
        // The c_str pointers refer to temporaries that live until the end of this statement, which
        // covers the whole AddFiles call. They must not be kept beyond it.
        AddFiles({{sFile.c_str(), OneEmitter(std::string("Respawn=\"true\" WarmUpTime=\"") +
                                             c.mpTime + "\" WarmUpStepsPerSec=\"" + c.mpRate + "\"")
                                      .c_str()}});
        vyrtest::LogCapture log;
        cParticleSystem* pPS =
            mpWorld->CreateParticleSystem("warm", sFile, cVector3f(1, 1, 1), true);
        ASSERT_NE(nullptr, pPS);
        iParticleEmitter* pEmitter = pPS->GetEmitter(0);

        pPS->UpdateLogic(1.0f / 60);
        // The budget starts at 300, so it counts the steps: 61 warm-up steps and the regular one
        // leave 300 - 62 = 238. The cut case takes 100001 steps, and its budget stops at 0.
        EXPECT_EQ(std::max(0, 300 - c.mlSteps), pEmitter->GetUpdateBudget());
        EXPECT_EQ(c.mbCutWarning, log.Contains("warm-up cut after 100000 steps"));
        for (unsigned int i = 0; i < pEmitter->GetParticleNum(); ++i)
            EXPECT_TRUE(IsFinite(pEmitter->GetParticle(i)->mvPos));

        // Only the first update warms up.
        const int lBudget = pEmitter->GetUpdateBudget();
        // An ordinary update takes one step, for example from 238 to 237. A repeated warm-up would
        // take far more.
        pPS->UpdateLogic(1.0f / 60);
        EXPECT_EQ(std::max(0, lBudget - 1), pEmitter->GetUpdateBudget());
        mpWorld->DestroyParticleSystem(pPS);
    }
}

TEST_F(ParticleFilesTest, WarmUpOfAFullPoolIsCutByTheParticleUpdatesItWouldTake)
{
    // Without respawn an emitter never runs out of update budget, and this one fills the
    // largest pool in its first step: 100000 warm-up steps of it would take minutes.
    AddFiles({{"flood.ps", OneEmitter("MaxParticleNum=\"65535\" ParticlesPerSecond=\"1000000\" "
                                      "MinLifeSpan=\"100000\" MaxLifeSpan=\"100000\" "
                                      "WarmUpTime=\"100000\" WarmUpStepsPerSec=\"60\"")
                               .c_str()}});
    vyrtest::LogCapture log;
    cParticleSystem* pPS =
        mpWorld->CreateParticleSystem("flood", "flood", cVector3f(1, 1, 1), true);
    ASSERT_NE(nullptr, pPS);
    // An unchecked downcast, valid because emitters made from a particle file are of this type.
    auto* pEmitter = static_cast<cParticleEmitter_UserData*>(pPS->GetEmitter(0));
    pPS->UpdateLogic(1.0f / 60);
    EXPECT_EQ(65535u, pEmitter->GetParticleNum());
    // The time asks for 6000000 steps, and the cut comes at 15, far below the 100000 step limit.
    // So a second limit, on the particle updates, must be what ends it.
    EXPECT_TRUE(log.Contains("WARNING: Particle system 'flood': warm-up cut after 15 steps\n"))
        << log.Text();
}

//----------------------------------------------------------------------
// Systems in the world

TEST_F(ParticleFilesTest, WorldRemovesDeadSystemsOnlyWhenAsked)
{
    AddFiles({{"fire.ps", kFire}});
    cParticleSystem* pRemoved =
        mpWorld->CreateParticleSystem("gone", "fire", cVector3f(1, 1, 1), true);
    cParticleSystem* pKept =
        mpWorld->CreateParticleSystem("kept", "fire", cVector3f(1, 1, 1), false);
    ASSERT_NE(nullptr, pRemoved);
    ASSERT_NE(nullptr, pKept);
    EXPECT_FALSE(pKept->GetRemoveWhenDead());
    for (int i = 0; i < pKept->GetEmitterNum(); ++i)
        EXPECT_EQ(mpWorld.get(), pKept->GetEmitter(i)->GetWorld());
    EXPECT_EQ(pKept, mpWorld->GetParticleSystem("kept"));
    pKept->SetUniqueID(77);
    EXPECT_EQ(pKept, mpWorld->GetParticleSystemFromUniqueID(77));
    EXPECT_EQ(nullptr, mpWorld->GetParticleSystemFromUniqueID(78));

    // Two seconds of updates, well beyond the longest life span of 0.2 s. Removal happens in the
    // world's Update, so updating the systems alone would not show it.
    for (int i = 0; i < 120; ++i)
        mpWorld->Update(1.0f / 60);
    // The world has dropped this system by now, so the pointer may be passed as an address but no
    // longer read through.
    EXPECT_FALSE(mpWorld->ParticleSystemExists(pRemoved));
    EXPECT_EQ(nullptr, mpWorld->GetParticleSystem("gone"));
    ASSERT_TRUE(mpWorld->ParticleSystemExists(pKept));
    // The kept system is just as dead as the removed one; the flag alone makes the difference, and
    // its creator has to destroy it.
    EXPECT_TRUE(pKept->IsDead());

    mpWorld->DestroyParticleSystem(pKept);
    EXPECT_TRUE(mpWorld->GetParticleSystemList().empty());
    // Null must be accepted and do nothing.
    mpWorld->DestroyParticleSystem(nullptr);
}

TEST_F(ParticleFilesTest, WorldDeletesItsSystemsAndTheirUsers)
{
    AddFiles({{"fire.ps", kFire}});
    cParticleSystem* pA = mpWorld->CreateParticleSystem("a", "fire", cVector3f(1, 1, 1), true);
    mpWorld->CreateParticleSystem("b", "fire", cVector3f(1, 1, 1), true);
    // Fetched before the systems go. The manager keeps the data alive, so the counts can still be
    // read after they are deleted.
    cParticleSystemData* pData = pA->GetData();
    EXPECT_EQ(2u, pData->GetUserCount());
    mpWorld->DestroyAllParticleSystems();
    EXPECT_TRUE(mpWorld->GetParticleSystemList().empty());
    EXPECT_EQ(0u, pData->GetUserCount());
    mpWorld->CreateParticleSystem("c", "fire", cVector3f(1, 1, 1), true);
    // The world's destructor must release its systems' users as DestroyAllParticleSystems does.
    // TearDown then resets an already empty pointer, which has no effect.
    mpWorld.reset();
    EXPECT_EQ(0u, pData->GetUserCount());
}

TEST_F(ParticleFilesTest, SystemForwardsKillVisibilityAndActivity)
{
    AddFiles({{"live.ps",
               "<ParticleSystem>"
               "<ParticleEmitter Respawn=\"true\" MaxParticleNum=\"3\" ParticlesPerSecond=\"1000\" "
               "MinLifeSpan=\"0.1\" MaxLifeSpan=\"0.1\"/>"
               "<ParticleEmitter Respawn=\"true\" MaxParticleNum=\"2\" ParticlesPerSecond=\"1000\" "
               "MinLifeSpan=\"0.1\" MaxLifeSpan=\"0.1\"/>"
               "</ParticleSystem>\n"}});
    cParticleSystem* pPS = mpWorld->CreateParticleSystem("live", "live", cVector3f(1, 1, 1), true);
    ASSERT_NE(nullptr, pPS);

    // An inactive system must ignore the update. Its 0.1 s at 1000 particles per second would
    // otherwise fill the pool.
    pPS->SetActive(false);
    pPS->UpdateLogic(0.1f);
    EXPECT_EQ(0u, pPS->GetEmitter(0)->GetParticleNum());
    pPS->SetActive(true);
    pPS->UpdateLogic(0.01f);
    // 0.01 s at 1000 per second asks for 10 particles, and the pool of 3 limits them.
    EXPECT_EQ(3u, pPS->GetEmitter(0)->GetParticleNum());
    EXPECT_FALSE(pPS->IsDying());

    pPS->SetVisible(false);
    EXPECT_FALSE(pPS->GetEmitter(0)->GetVisible());
    EXPECT_FALSE(pPS->GetEmitter(1)->GetVisible());
    pPS->SetVisible(true);
    EXPECT_TRUE(pPS->GetEmitter(1)->GetVisible());

    // Kill lets the living particles run out, so the system is dying but not yet dead.
    // KillInstantly does not wait for them.
    pPS->Kill();
    EXPECT_TRUE(pPS->IsDying());
    EXPECT_FALSE(pPS->IsDead());
    pPS->KillInstantly();
    EXPECT_TRUE(pPS->IsDead());

    // With no emitters there is nothing left to wait for, so an empty system counts as both dead
    // and dying.
    cParticleSystem empty("empty", nullptr, nullptr, nullptr);
    EXPECT_TRUE(empty.IsDead());
    EXPECT_TRUE(empty.IsDying());
}

//----------------------------------------------------------------------
// A flickering light starts its particle system where the light is

TEST_F(ParticleFilesTest, FlickerParticleSystemIsPlacedAtTheLight)
{
    AddFiles({{"spark.ps", kFire}, {"ember.ps", kFire}});
    cLightPoint light("lamp", nullptr);
    // The light creates its particle systems in its world, so it needs one before it flickers.
    light.SetWorld(mpWorld.get());
    // Rotated as well as moved, so the matrix comparison below also catches a system that takes
    // over just the light's position.
    cMatrixf mtxLight = cMath::MatrixRotateY(0.5f);
    mtxLight.SetTranslation(cVector3f(3, 2, 1));
    light.SetMatrix(mtxLight);
    light.SetDiffuseColor(cColor(1, 1, 1, 1));
    light.SetRadius(2);
    // Minimum and maximum times are equal, which removes the randomness: each phase lasts 0.5 s.
    // "ember.ps" starts when the light turns on, "spark" when it turns off.
    light.SetFlicker(cColor(0, 0, 0, 1), 0, 0.5f, 0.5f, "", "ember.ps", 0.5f, 0.5f, "", "spark",
                     false, 0, 0, 0, 0);
    light.SetFlickerActive(true);

    // A phase takes about 30 steps of 1/60 s, and 40 leave a margin. The loop ends at the first
    // change, so the light cannot flicker back before the checks.
    for (int i = 0; i < 40 && light.GetFlickerOn(); ++i)
        light.UpdateLogic(1.0f / 60);
    ASSERT_FALSE(light.GetFlickerOn());

    // The system is named after the light, with "_PS" added.
    cParticleSystem* pPS = mpWorld->GetParticleSystem("lamp_PS");
    ASSERT_NE(nullptr, pPS);
    EXPECT_EQ("spark", pPS->GetDataName());
    EXPECT_TRUE(pPS->GetRemoveWhenDead());
    EXPECT_EQ(cVector3f(1, 1, 1), pPS->GetDataSize());
    EXPECT_EQ(mtxLight, pPS->GetWorldMatrix());
    // The emitters start their particles there too.
    pPS->UpdateLogic(0.01f);
    // Particle 0 exists because 0.01 s at 1000 per second is enough to fill the pool of 4.
    EXPECT_THAT(pPS->GetEmitter(0)->GetParticle(0)->mvPos, IsNear(cVector3f(3, 2, 1), 1e-4f));

    for (int i = 0; i < 40 && !light.GetFlickerOn(); ++i)
        light.UpdateLogic(1.0f / 60);
    ASSERT_TRUE(light.GetFlickerOn());
    // The spark system is still listed because the world itself is never updated here, so nothing
    // is removed. The new system is at the back of the list.
    EXPECT_EQ(2u, mpWorld->GetParticleSystemList().size());
    EXPECT_EQ("ember.ps", mpWorld->GetParticleSystemList().back()->GetDataName());
}
