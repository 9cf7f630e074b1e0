// Seeded damage to particle system, beam and light description files, read through the real
// loaders. Whatever the file says, loading returns, and what gets made keeps finite geometry
// and pools within their bounds while it runs and is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "HiddenDepthXml.h"
#include "RayCastBoxWorld.h"
#include "LogCapture.h"
#include "SceneTestHelpers.h"
#include "TestEngine.h"
#include "TestSupport.h"
#include "XmlMutation.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/VertexBuffer.h"
#include "impl/LowLevelResourcesSDL.h"
#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "resources/MaterialManager.h"
#include "resources/ParticleManager.h"
#include "resources/Resources.h"
#include "scene/Beam.h"
#include "scene/LightSpot.h"
#include "scene/ParticleEmitter_UserData.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;

namespace
{
    bool Finite(float afX)
    {
        // NaN and both infinities fail here, so one test covers every value that would spoil later
        // geometry.
        return std::isfinite(afX);
    }
    bool Finite(const cVector3f& avV)
    {
        // One bad component is enough to fail the vector; the scalar overload does the work.
        return Finite(avV.x) && Finite(avV.y) && Finite(avV.z);
    }
    bool Finite(const cVector2f& avV)
    {
        return Finite(avV.x) && Finite(avV.y);
    }

    // First index of a value that is not finite among alNum floats, or -1.
    int FirstNonFinite(const float* apValues, int alNum)
    {
        // Returning the index instead of a bool means a failed ASSERT_EQ(-1, ...) prints which
        // float went bad. In an array of four floats per vertex, index 6 is the third float of the
        // second vertex. A count of zero reads nothing and returns -1.
        for (int i = 0; i < alNum; ++i)
            if (!std::isfinite(apValues[i]))
                return i;
        return -1;
    }

    // Modules over the counting device, with materials read as physics-only (no GL needed).
    class HostileContentTest : public ::testing::Test, public vyrtest::cTestEngine
    {
    protected:
        // The device is a member here: the modules go before it.
        ~HostileContentTest() override { Stop(); }

        // A fatal failure in here makes gtest skip the test body, though TearDown still runs.
        // Stop() is also called again by the destructor, so it has to tolerate being called more
        // than once.
        void SetUp() override
        {
            vyrtest::cTestEngineSetup setup;
            setup.mSystem = vyrtest::eTestSystem::Null;
            setup.mGraphics = vyrtest::eTestGraphics::Device;
            // The engine gets only a pointer to the fixture's device, so mDevice has to outlive
            // everything that Start creates.
            setup.mpGraphicsDevice = &mDevice;
            ASSERT_TRUE(Start(setup)) << Failure();
            // This comes before any content is loaded, so that the stub materials written below
            // are read in the reduced form from the start.
            mpResources->GetMaterialManager()->SetPhysicsMaterialsOnly(true);
            // These stubs answer to the material names in the description files. The sparks
            // emitter asks for one "spark" material, the smoke emitter for two numbered ones, and
            // the glow emitter and the beam share "glow". Without them a healthy file could fail
            // for lack of a material, which would blur what the damage itself does.
            for (const char* pName : {"spark.mat", "smoke01.mat", "smoke02.mat", "glow.mat"})
                ASSERT_TRUE(vyrtest::WriteFile(
                    mDir.File(pName), "<Material><Main Type=\"soliddiffuse\"/></Material>\n"));
        }

        void TearDown() override
        {
            // Systems give their data back to the manager, so the world goes first.
            mpWorld.reset();
            Stop();
        }

        // Writes one mutant per seed as <asPrefix><seed>.<asExt>, then indexes the folder.
        std::vector<vyrtest::cXmlMutant> WriteMutants(const char* apValid, const char* asPrefix,
                                                      const char* asExt, uint32_t alFirstSeed,
                                                      int alNum)
        {
            // The mutant at index i was written with seed alFirstSeed + i, so callers rebuild its
            // file name from the index and take msWhat from the same slot for messages. The check
            // on WriteAll is an EXPECT because gtest's fatal ASSERT macros can't be used in a
            // function that returns a value.
            std::vector<vyrtest::cXmlMutant> vMutants;
            EXPECT_TRUE(vyrtest::cXmlMutator(apValid).WriteAll(
                mDir.File(asPrefix), std::string(".") + asExt, alFirstSeed, alNum, vMutants));
            // The folder is added after the files are written, since a listing taken earlier would
            // not hold them. Tests that write more files later add it again for the same reason.
            mpResources->AddResourceDir(cString::To16Char(mDir.Path()));
            return vMutants;
        }

        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        vyrtest::BufferDevice mDevice;
        // The world keeps using this after SetPhysicsWorld, so it is declared before mpWorld and
        // is destroyed after it.
        vyrtest::cRayCastBoxWorld mPhysics;
        std::unique_ptr<cWorld> mpWorld;
    };

    //------------------------------------------------------------------
    // Particle systems

    // Three emitters between them use every start shape, draw type, coordinate system,
    // gravity, spin and pause setting, tiles, numbered materials, warm-up and collisions.
    const char* kParticleFile =
        "<ParticleSystem>\n"
        "  <ParticleEmitter Name=\"sparks\" PEType=\"Normal\" MaxParticleNum=\"40\" "
        "Respawn=\"true\" ParticlesPerSecond=\"200\" StartTimeOffset=\"0\" WarmUpTime=\"0.5\" "
        "WarmUpStepsPerSec=\"30\" MinPauseLength=\"0.1\" MaxPauseLength=\"0.2\" "
        "MinPauseInterval=\"0.3\" MaxPauseInterval=\"0.5\" PosOffset=\"0 1 0\" "
        "AngleOffset=\"0 90 0\" MaterialNum=\"1\" AnimationLength=\"1\" Material=\"spark\" "
        "SubDiv=\"2 2\" SubDivType=\"Animation\" StartPosType=\"Sphere\" "
        "MinStartAngles=\"0 0\" MaxStartAngles=\"180 360\" MinStartRadius=\"0.1\" "
        "MaxStartRadius=\"0.5\" StartVelType=\"Sphere\" MinStartVelAngles=\"0 0\" "
        "MaxStartVelAngles=\"45 360\" MinStartVelSpeed=\"1\" MaxStartVelSpeed=\"3\" "
        "MinSpeedMultiply=\"0.5\" MaxSpeedMultiply=\"0.9\" MinStartAcc=\"0 -1 0\" "
        "MaxStartAcc=\"0 -2 0\" MinVelMaximum=\"2\" MaxVelMaximum=\"4\" UsesDirection=\"true\" "
        "GravityType=\"Vector\" GravityAcc=\"0 -9.8 0\" CoordSystem=\"World\" "
        "UsePartSpin=\"true\" PartSpinType=\"Movement\" MinSpinRange=\"1\" MaxSpinRange=\"2\" "
        "MinLifeSpan=\"0.2\" MaxLifeSpan=\"0.6\" DeathType=\"Age\" DrawType=\"Line\" "
        "MinStartSize=\"0.05 0.2\" MaxStartSize=\"0.1 0.3\" StartRelSize=\"1\" "
        "MiddleRelSize=\"0.8\" MiddleRelSizeTime=\"0.3\" MiddleRelSizeLength=\"0.2\" "
        "EndRelSize=\"0.1\" MultiplyRGBWithAlpha=\"true\" MinStartColor=\"1 0.5 0 1\" "
        "MaxStartColor=\"1 1 0.2 1\" StartRelColor=\"1 1 1 1\" MiddleRelColor=\"1 0.5 0.5 0.8\" "
        "MiddleRelColorTime=\"0.5\" MiddleRelColorLength=\"0.2\" EndRelColor=\"0 0 0 0\" "
        "Collides=\"true\" MinBounceAmount=\"0.3\" MaxBounceAmount=\"0.6\" "
        "MinCollisionMax=\"1\" MaxCollisionMax=\"3\" CollisionUpdateRate=\"20\"/>\n"
        "  <ParticleEmitter Name=\"smoke\" MaxParticleNum=\"20\" ParticlesPerSecond=\"50\" "
        "StartTimeOffset=\"0.01\" MaterialNum=\"2\" AnimationLength=\"0.5\" Material=\"smoke\" "
        "SubDiv=\"4 1\" SubDivType=\"Random\" StartPosType=\"Box\" MinStartPos=\"-1 0 -1\" "
        "MaxStartPos=\"1 0.5 1\" StartVelType=\"Box\" MinStartVel=\"-0.2 1 -0.2\" "
        "MaxStartVel=\"0.2 2 0.2\" GravityType=\"Center\" GravityAcc=\"0 -1 0\" "
        "CoordSystem=\"Local\" UsePartSpin=\"true\" PartSpinType=\"Constant\" "
        "MinSpinRange=\"-1\" MaxSpinRange=\"1\" UseRevolution=\"true\" MinRevVel=\"0 1 0\" "
        "MaxRevVel=\"0 2 0\" MinLifeSpan=\"0.5\" MaxLifeSpan=\"1\" DrawType=\"Point\" "
        "MinStartSize=\"0.5 0\" MaxStartSize=\"1 0\" StartRelSize=\"0.5\" MiddleRelSize=\"1\" "
        "MiddleRelSizeTime=\"0.2\" MiddleRelSizeLength=\"0.5\" EndRelSize=\"2\" "
        "MinStartColor=\"0.5 0.5 0.5 0.5\" MaxStartColor=\"0.7 0.7 0.7 0.7\" "
        "EndRelColor=\"1 1 1 0\"/>\n"
        "  <ParticleEmitter Name=\"glow\" MaxParticleNum=\"5\" ParticlesPerSecond=\"10\" "
        "Material=\"glow\" DrawType=\"Axis\" CoordSystem=\"Local\" AngleOffset=\"30 0 45\" "
        "MinStartSize=\"1 2\" MaxStartSize=\"1 2\" StartRelSize=\"1\" MiddleRelSize=\"1\" "
        "EndRelSize=\"1\" MinLifeSpan=\"0.3\" MaxLifeSpan=\"0.3\" UseBeamNoise=\"true\" "
        "LowFreqPoints=\"4\" HighFreqPoints=\"5\"/>\n"
        "</ParticleSystem>\n";

    // Two ordinary frames come first, then a slow one, then a full second, which outlasts the life
    // span of the valid file's sparks (at most 0.6) and glow (0.3). The zero step would expose a
    // division by elapsed time, and the last ordinary frame shows that the system recovers from
    // both extremes.
    const float kSteps[] = {1.0f / 60, 1.0f / 60, 0.1f, 1.0f, 0.0f, 1.0f / 60};

    // The particles and the vertices of the last viewport update of every emitter.
    void CheckEmitters(cParticleSystem* apSystem, cFrustum* apFrustum, const std::string& asWhat)
    {
        // The ASSERTs below leave only this helper, not the test that called it. A caller that
        // must stop on failure has to look at HasFatalFailure() afterwards, as the mutant loop
        // does.
        for (int e = 0; e < apSystem->GetEmitterNum(); ++e)
        {
            iParticleEmitter* pEmitter = apSystem->GetEmitter(e);
            SCOPED_TRACE("emitter " + std::to_string(e));
            // The pool must hold at least one particle and stay under the loader's cap whatever
            // MaxParticleNum says in the file. The live count and the reported maximum are then
            // held to the real pool size, because the loop below indexes particles by that count.
            const unsigned int lPool = pEmitter->GetPoolSize();
            ASSERT_GE(lPool, 1u) << asWhat;
            ASSERT_LE(lPool,
                      static_cast<unsigned int>(cParticleEmitterData_UserData::kMaxParticleNum))
                << asWhat;
            ASSERT_LE(pEmitter->GetParticleNum(), lPool) << asWhat;
            ASSERT_LE(pEmitter->GetMaxParticleNum(), lPool) << asWhat;
            for (unsigned int i = 0; i < pEmitter->GetParticleNum(); ++i)
            {
                // Particle state is checked before the vertices are built, so a bad simulation
                // value is reported as such and not as a bad vertex.
                const cParticle* p = pEmitter->GetParticle(i);
                ASSERT_TRUE(Finite(p->mvPos) && Finite(p->mvVel) && Finite(p->mvSize))
                    << asWhat << " particle " << i;
            }

            // The return value tells whether this update produced something to draw. When it is
            // false the buffer's contents are not examined, but the buffer itself must still
            // exist.
            const bool bDrawn = pEmitter->UpdateGraphicsForViewport(apFrustum, 1.0f / 60);
            iVertexBuffer* pVB = pEmitter->GetVertexBuffer();
            ASSERT_NE(nullptr, pVB) << asWhat;
            // Damage may change the emitter type, and the counts below hold for the quad layout of
            // normal emitters only.
            if (bDrawn && pEmitter->GetPEType() == ePEType_Normal)
            {
                // Each particle is a quad of two triangles, so it takes six indices and four
                // vertices. With 40 live particles that is 240 elements and 160 vertices, hence
                // 640 position floats at four per vertex and 480 texture floats at three per
                // vertex.
                ASSERT_EQ(pVB->mlElementNum, static_cast<int>(pEmitter->GetParticleNum() * 6))
                    << asWhat;
                // Only the vertices of live particles are scanned; the rest of the buffer may hold
                // anything.
                const int lVtx = static_cast<int>(pEmitter->GetParticleNum() * 4);
                const float* pPos = pVB->GetFloatArray(eVertexBufferElement_Position);
                const float* pTex = pVB->GetFloatArray(eVertexBufferElement_Texture0);
                ASSERT_EQ(-1, FirstNonFinite(pPos, lVtx * 4)) << asWhat;
                ASSERT_EQ(-1, FirstNonFinite(pTex, lVtx * 3)) << asWhat;
            }
            cBoundingVolume* pBV = pEmitter->GetBoundingVolume();
            ASSERT_NE(nullptr, pBV);
            (void)pEmitter->GetMaterial();
        }
    }
} // namespace

TEST_F(HostileContentTest, DamagedParticleFilesLoadOrFailAndRunFinite)
{
    // Only graphics and resources are handed over. The other modules are null, so nothing in this
    // test may depend on them.
    mpWorld = std::make_unique<cWorld>("world", mpGraphics.get(), mpResources.get(), nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr);
    // The slab's top lies at y = -1, under systems placed at y = 0.5, which gives the emitter with
    // Collides set something to fall onto.
    mPhysics.AddBox(cVector3f(-10, -2, -10), cVector3f(10, -1, 10));
    mpWorld->SetPhysicsWorld(&mPhysics);

    cFrustum frustum;
    vyrtest::SetupCamera(frustum, cVector3f(0, 1, 8));

    // Fixed seeds make each run damage the files in the same way, so a failure can be repeated
    // from its seed. The names here run from ps1000 to ps1299.
    const uint32_t kFirstSeed = 1000;
    const int kNum = 300;
    std::vector<vyrtest::cXmlMutant> vMutants =
        WriteMutants(kParticleFile, "ps", "ps", kFirstSeed, kNum);

    int lCreated = 0;
    for (int i = 0; i < kNum; ++i)
    {
        const std::string sName = "ps" + std::to_string(kFirstSeed + i);
        // The description of the damage goes into every assertion message, since the seed alone
        // would not tell what was changed.
        const std::string& sWhat = vMutants[i].msWhat;
        cParticleSystem* pSystem =
            mpWorld->CreateParticleSystem(sName, sName, cVector3f(1, 1, 1), false);
        // Refusing a damaged file is a valid outcome. Such seeds are left out of lCreated, which
        // later shows that enough systems really ran.
        if (pSystem == nullptr)
            continue;
        ++lCreated;
        pSystem->SetPosition(cVector3f(0, 0.5f, 0));
        for (float fStep : kSteps)
        {
            pSystem->UpdateLogic(fStep);
            // Nothing here reads the recorded rays, so they are dropped after each step to keep
            // the list from growing over 300 systems.
            mPhysics.mvRays.clear();
        }
        // A turned system takes one more step before the check, so emitters in local and in world
        // coordinates both run under a rotation.
        pSystem->SetMatrix(cMath::MatrixRotateY(0.5f));
        pSystem->UpdateLogic(1.0f / 60);
        CheckEmitters(pSystem, &frustum, sWhat);
        // The system is destroyed before the failure check, so the early return leaves none behind
        // and the next mutant starts with an empty world.
        mpWorld->DestroyParticleSystem(pSystem);
        if (HasFatalFailure())
            return;
    }
    // Most damage leaves a loadable file: the sweep must exercise the running systems.
    EXPECT_GT(lCreated, kNum / 2);

    // The valid file itself runs and draws.
    ASSERT_TRUE(vyrtest::WriteFile(mDir.File("valid.ps"), kParticleFile));
    // The folder was indexed before valid.ps existed, so it is indexed again or the name would not
    // be found.
    mpResources->AddResourceDir(cString::To16Char(mDir.Path()));
    cParticleSystem* pValid =
        mpWorld->CreateParticleSystem("valid", "valid", cVector3f(1, 1, 1), false);
    // This one is fatal where the mutants' null was accepted: undamaged text has to load, and the
    // pointer is used right below.
    ASSERT_NE(nullptr, pValid);
    for (float fStep : kSteps)
        pValid->UpdateLogic(fStep);
    CheckEmitters(pValid, &frustum, "valid file");
    // The respawning sparks are alive and drawn, so the checks above saw vertices.
    iParticleEmitter* pSparks = pValid->GetEmitter(0);
    EXPECT_GT(pSparks->GetParticleNum(), 0u);
    EXPECT_GT(pSparks->GetVertexBuffer()->mlElementNum, 0);
}

//------------------------------------------------------------------
// Beams

TEST_F(HostileContentTest, DamagedBeamFilesLoadOrFailAndKeepFiniteGeometry)
{
    // One element with one attribute of each kind that the beam reads here: a name, a vector,
    // booleans and colours. That gives the mutator different value formats to damage.
    const char* kBeam = "<Beam><MAIN Material=\"glow\" Size=\"0.5 2\" TileHeight=\"true\" "
                        "MultiplyAlphaWithColor=\"true\" StartColor=\"1 0 0 0.5\" "
                        "EndColor=\"0 1 0 0.25\" /></Beam>";
    const uint32_t kFirstSeed = 2000;
    const int kNum = 200;
    std::vector<vyrtest::cXmlMutant> vMutants =
        WriteMutants(kBeam, "beam", "beam", kFirstSeed, kNum);
    cFrustum frustum;
    vyrtest::SetupCamera(frustum, cVector3f(3, 1, 8));

    for (int i = 0; i < kNum; ++i)
    {
        const std::string& sWhat = vMutants[i].msWhat;
        // A new beam for each seed keeps values from one damaged file out of the next check.
        cBeam beam("beam", mpResources.get(), mpGraphics.get());
        // The result is only reported, never asserted. A beam whose file was refused goes through
        // the same checks, so its state after a failed load has to be finite too.
        const bool bLoaded = beam.LoadXMLProperties("beam" + std::to_string(kFirstSeed + i));
        ASSERT_TRUE(Finite(beam.GetSize())) << sWhat << " loaded " << bLoaded;

        beam.SetPosition(cVector3f(0, 0, 0));
        // The end is moved away from the start so that the beam has a length and a slanted
        // direction; with both at one point the geometry would be degenerate whatever the file
        // said.
        beam.GetEnd()->SetPosition(cVector3f(1, 3, 0));
        beam.UpdateGraphicsForFrame(0.1f);
        iVertexBuffer* pVB = beam.GetVertexBuffer();
        ASSERT_NE(nullptr, pVB);
        // The beam is a single quad: four vertices with four position floats, three texture floats
        // and four colour floats each, which gives the counts 16, 12 and 16.
        ASSERT_EQ(-1, FirstNonFinite(pVB->GetFloatArray(eVertexBufferElement_Position), 16))
            << sWhat;
        ASSERT_EQ(-1, FirstNonFinite(pVB->GetFloatArray(eVertexBufferElement_Texture0), 12))
            << sWhat;
        ASSERT_EQ(-1, FirstNonFinite(pVB->GetFloatArray(eVertexBufferElement_Color0), 16)) << sWhat;
        // The matrix depends on the viewer, so it is asked for with a real camera that stands off
        // to the side of the beam.
        const cMatrixf* pModel = beam.GetModelMatrix(&frustum);
        ASSERT_EQ(-1, FirstNonFinite(pModel->v, 16)) << sWhat;
        // The bounds are checked as well as the vertices because they are computed separately and
        // a bad value there would upset culling.
        cBoundingVolume* pBV = beam.GetBoundingVolume();
        ASSERT_TRUE(Finite(pBV->GetMin()) && Finite(pBV->GetMax())) << sWhat;
    }
}

//------------------------------------------------------------------
// Light description files

TEST_F(HostileContentTest, DamagedLightFilesKeepAUsableSpotFrustum)
{
    // Aspect and NearClipPlane are the attributes that matter most here, since a spot light builds
    // its projection from them.
    const char* kLight = "<LIGHT><MAIN CastsShadows=\"true\" Specular=\"0.5\" "
                         "FalloffImage=\"\" ProjectionImage=\"\" ProjectionAnimMode=\"Loop\" "
                         "ProjectionFrameTime=\"0.1\" Aspect=\"1.5\" NearClipPlane=\"0.1\" "
                         "/></LIGHT>";
    const uint32_t kFirstSeed = 3000;
    const int kNum = 200;
    std::vector<vyrtest::cXmlMutant> vMutants =
        WriteMutants(kLight, "light", "lnt", kFirstSeed, kNum);
    for (int i = 0; i < kNum; ++i)
    {
        const std::string& sWhat = vMutants[i].msWhat;
        cLightSpot spot("spot", mpResources.get());
        // The description holds no radius or field of view, so ordinary values are set first.
        // Whatever goes wrong in the matrices below then comes from the file.
        spot.SetRadius(10);
        spot.SetFOV(1.0f);
        // The light is loaded with its extension, unlike the beam and the particle system, which
        // take the bare name.
        spot.LoadXMLProperties("light" + std::to_string(kFirstSeed + i) + ".lnt");
        ASSERT_TRUE(Finite(spot.GetDiffuseColor().a)) << sWhat;
        // A zero or non-finite aspect or near plane would turn up here as infinity or NaN, because
        // a perspective projection divides by values derived from them.
        ASSERT_EQ(-1, FirstNonFinite(spot.GetProjectionMatrix().v, 16)) << sWhat;
        ASSERT_EQ(-1, FirstNonFinite(spot.GetViewProjMatrix().v, 16)) << sWhat;
        // The frustum's bounds are derived from the same settings, so they are checked after the
        // matrices have been brought up to date.
        cBoundingVolume* pBV = spot.GetFrustum()->GetBoundingVolume();
        ASSERT_TRUE(Finite(pBV->GetMin()) && Finite(pBV->GetMax())) << sWhat;
    }
}

//------------------------------------------------------------------
// Nesting

TEST_F(HostileContentTest, DeeplyNestedFilesAreRefusedBeforeTheyAreParsed)
{
    // Each of these overflowed the stack of the recursive XML reader.
    for (bool bClosed : {true, false})
    {
        SCOPED_TRACE(bClosed ? "closed" : "left open");
        // The suffix gives each pass its own names, deepc and deepo, so the second pass can't be
        // answered from what the first one left behind.
        const std::string sSuffix = bClosed ? "c" : "o";
        ASSERT_TRUE(
            vyrtest::WriteFile(mDir.File("deep" + sSuffix + ".ps"),
                               vyrtest::DeeplyNestedXml("ParticleSystem", 200000, bClosed)));
        ASSERT_TRUE(vyrtest::WriteFile(mDir.File("deep" + sSuffix + ".beam"),
                                       vyrtest::DeeplyNestedXml("Beam", 200000, bClosed)));
        ASSERT_TRUE(vyrtest::WriteFile(mDir.File("deep" + sSuffix + ".lnt"),
                                       vyrtest::DeeplyNestedXml("LIGHT", 200000, bClosed)));
        mpResources->AddResourceDir(cString::To16Char(mDir.Path()));

        // The manager is called directly, so no world is needed to see that the file is refused.
        EXPECT_EQ(nullptr, mpResources->GetParticleManager()->CreatePS("ps", "deep" + sSuffix,
                                                                       cVector3f(1, 1, 1)));
        cBeam beam("beam", mpResources.get(), mpGraphics.get());
        EXPECT_FALSE(beam.LoadXMLProperties("deep" + sSuffix));
        cLightSpot spot("spot", mpResources.get());
        // The light's load result is not used, so the flag serves as the marker: it is put to
        // false first and must still be false after the load.
        spot.SetCastShadows(false);
        spot.LoadXMLProperties("deep" + sSuffix + ".lnt");
        EXPECT_FALSE(spot.GetCastShadows());
    }
    // The fixture's log covers both passes, so one sample for each file type is enough, with
    // closed and open forms both among them.
    EXPECT_TRUE(mLog.Contains("ERROR: Couldn't load file 'deepc.beam': its elements nest too "
                              "deeply\n"));
    EXPECT_TRUE(mLog.Contains("ERROR: Couldn't load file 'deepo.lnt': its elements nest too "
                              "deeply\n"));
    // Only the end of the particle message is matched; its beginning is left open.
    EXPECT_TRUE(mLog.Contains("deepc.ps': its elements nest too deeply\n"));
}

TEST_F(HostileContentTest, TagShapesThatHidTheirDepthAreRefusedToo)
{
    mpResources->AddResourceDir(cString::To16Char(mDir.Path()));
    int lIndex = 0;
    // Each entry is a piece of XML whose tags are shaped so that a simple depth count could
    // misjudge them; the loaders must refuse these just like the plainly nested files.
    for (const vyrtest::cHiddenDepthXml& c : vyrtest::HiddenDepthXml())
    {
        SCOPED_TRACE(c.mpWhat);
        // A new name each time: the searcher and the managers remember what they found.
        const std::string sName = "hidden" + std::to_string(lIndex++);
        // The same text goes to all three loaders, whatever its root element is, so the refusal
        // can't rest on a loader knowing its own root name.
        ASSERT_TRUE(vyrtest::WriteFile(mDir.File(sName + ".ps"), c.msText));
        ASSERT_TRUE(vyrtest::WriteFile(mDir.File(sName + ".beam"), c.msText));
        ASSERT_TRUE(vyrtest::WriteFile(mDir.File(sName + ".lnt"), c.msText));
        mpResources->AddResourceDir(cString::To16Char(mDir.Path()));
        // A capture of its own for each shape keeps the text printed on failure down to this
        // round's messages.
        vyrtest::LogCapture log;

        EXPECT_EQ(nullptr,
                  mpResources->GetParticleManager()->CreatePS("ps", sName, cVector3f(1, 1, 1)));
        cBeam beam("beam", mpResources.get(), mpGraphics.get());
        EXPECT_FALSE(beam.LoadXMLProperties(sName));
        cLightSpot spot("spot", mpResources.get());
        // As in the test above, a flag that stays false stands in for a return value.
        spot.SetCastShadows(false);
        spot.LoadXMLProperties(sName + ".lnt");
        EXPECT_FALSE(spot.GetCastShadows());

        // The message has to name the depth as the reason. Being refused for some other fault,
        // such as an unknown root, would pass the checks above but not these.
        EXPECT_TRUE(log.Contains(sName + ".ps': its elements nest too deeply\n")) << log.Text();
        EXPECT_TRUE(log.Contains("ERROR: Couldn't load file '" + sName +
                                 ".beam': its elements nest too deeply\n"));
        EXPECT_TRUE(log.Contains("ERROR: Couldn't load file '" + sName +
                                 ".lnt': its elements nest too deeply\n"));
    }
}
