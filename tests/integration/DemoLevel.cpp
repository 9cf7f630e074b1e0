/*
 * Runs the whole engine on a copy of the demo level and lets a test script it as a list of phases.
 * SetUp prepares the folder, the clock, the sound output and the loaders; LoadLevel and View then
 * provide the world and the camera. Play hands control to the engine's loop, which calls back into
 * Update, OnDraw and OnPostRender; these count steps, move the overridden clock and count frames,
 * and switch phases until the list ends. The mixed sound goes to a wave file, which the waiting
 * methods watch by its size.
 */
#include "DemoLevel.h"
#include "GLTestContext.h"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>
#include <thread>

#include <unistd.h>

#include "AudioFixtures.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/RendererDeferred.h"
#include "math/Math.h"
#include "physics/Physics.h"
#include "resources/Resources.h"
#include "scene/Camera.h"
#include "scene/MeshEntity.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "scene/World.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace vyrtest
{
    namespace
    {
        // OpenAL Soft reads its configuration once per process: every test of the program
        // records into the same file, which each opening of the device starts afresh.
        const std::string& WavePath()
        {
            // Static, so that the folder outlasts a single test; the configuration and the wave
            // file in it serve the whole process.
            static vyrtest::TempDir dir;
            static const std::string sPath = dir.File("mix.wav");
            static bool bConfigured = false;
            if (!bConfigured)
            {
                const std::string sConf = dir.File("alsoft.conf");
                std::ostringstream conf;
                // Mono 16-bit output makes a sample 2 bytes, which the size arithmetic in
                // WaitMixed and MixedSamples relies on. The frequency has to agree with
                // kSoundRate, as StopAndListen checks.
                conf << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
                     << "frequency=22050\n[wave]\nfile=" << sPath << "\n";
                vyrtest::WriteFile(sConf, conf.str());
                // This variable would override the drivers line of the configuration, so it has to
                // go for the wave writer to be chosen.
                unsetenv("ALSOFT_DRIVERS");
                setenv("ALSOFT_CONF", sConf.c_str(), 1);
                bConfigured = true;
            }
            return sPath;
        }
    } // namespace

    // Copies out what the loader holds for the entity just loaded. An object without an entity is
    // still recorded, with an empty name.
    void cRecordingObjectLoader::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                           cResourceVarsObject*)
    {
        cLoadedEntity entity;
        entity.msName = mpEntity != nullptr ? mpEntity->GetName() : "";
        entity.msType = msEntityType;
        entity.mvBodies = mvBodies;
        entity.mvJoints = mvJoints;
        mpOut->push_back(entity);
    }

    // Serves both area types: each position is recorded as placed, but only a PathNode also
    // becomes an AI node. The node sits 0.05 higher, so an area at height 0 gives a node at 0.05
    // while the list keeps 0.
    void cNodeAreaLoader::Load(const tString& asName, int alID, bool, const cVector3f&,
                               const cMatrixf& a_mtxTransform, cWorld* apWorld)
    {
        const cVector3f vPos = a_mtxTransform.GetTranslation();
        mpPositions->push_back(vPos);
        if (GetName() == "PathNode")
            apWorld->AddAINode(asName, alID, "Default", vPos + cVector3f(0, 0.05f, 0));
    }

    //------------------------------------------------------------------

    DemoLevelTest::DemoLevelTest() : iUpdateable("DemoScript") {}

    // The order matters: the sound configuration, the working folder, HOME and the clock must be
    // in place before the engine starts, and the loaders before a level is loaded.
    void DemoLevelTest::SetUp()
    {
        WavePath();
        char sCwd[4096];
        ASSERT_NE(getcwd(sCwd, sizeof(sCwd)), nullptr);
        // Stays empty if the folder could not be read, and TearDown then does not try to go back.
        msPreviousDir = sCwd;

        // The engine reads its core content from the working folder, as the game does.
        const std::string sContent = VYR_CONTENT_DIR;
        std::error_code err;
        std::filesystem::copy(sContent + "/test/demo", LevelDir(),
                              std::filesystem::copy_options::recursive, err);
        ASSERT_FALSE(err) << err.message();
        // As installed: no map cache yet (the game's tests write one beside the content's
        // level when they play it), and the level's files older than the caches the engine
        // writes beside them (a cache counts only when strictly newer, to the second).
        const auto tInstalled =
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        // The caches are gathered first and removed after the walk, so that the folder does not
        // change under the iterator.
        std::vector<std::filesystem::path> vCaches;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(LevelDir()))
        {
            if (entry.path().extension() == ".map_cache")
                vCaches.push_back(entry.path());
            else
                std::filesystem::last_write_time(entry.path(), tInstalled);
        }
        for (const std::filesystem::path& cache : vCaches)
            std::filesystem::remove(cache);
        // A link, not a copy: anything written below core would land in the content folder itself.
        std::filesystem::create_directory_symlink(sContent + "/core", mDir.File("core"), err);
        ASSERT_FALSE(err) << err.message();
        std::filesystem::create_directory(mDir.File("home"));
        setenv("HOME", mDir.File("home").c_str(), 1);
        ASSERT_EQ(chdir(mDir.Path().c_str()), 0);

        cPlatform::SetApplicationTimeOverride(true, static_cast<uint32_t>(mfClockMs));
        // The game's settings, set before the engine exists: ambient occlusion on.
        mbSavedSSAO = cRendererDeferred::mbSSAOLoaded;
        cRendererDeferred::mbSSAOLoaded = true;
        cEngineInitVars vars;
        vars.mlScreenWidth = kWidth;
        vars.mlScreenHeight = kHeight;
        ASSERT_TRUE(mEngine.StartWholeEngine(vars)) << mEngine.Failure();
        mpEngine = mEngine.Engine();
        mpEngine->SetLimitFPS(false);

        cResources* pResources = mpEngine->GetResources();
        pResources->AddResourceDir(cString::To16Char(LevelDir()), true);
        pResources->AddResourceDir(cString::To16Char(sContent + "/gui"), false);
        ASSERT_TRUE(mpEngine->GetPhysics()->LoadSurfaceData(LevelDir() + "/materials.cfg"));
        // The loaders keep pointers to this fixture's lists, so the lists are cleared in place
        // between loads and must outlive the engine.
        for (const char* sType : {"Door", "Prop"})
            pResources->AddEntityLoader(new cRecordingObjectLoader(sType, &mvEntities), false);
        pResources->AddAreaLoader(new cNodeAreaLoader("PlayerStart", &mvPlayerStarts), false);
        pResources->AddAreaLoader(new cNodeAreaLoader("PathNode", &mvPathNodes), false);
        // From here on the engine's loop calls this object's Update, OnDraw and OnPostRender.
        mpEngine->GetUpdater()->AddUpdate("Default", this);
    }

    // The engine stops first, while the fixture's lists and folder still exist. After
    // StopAndListen this is a second Stop.
    void DemoLevelTest::TearDown()
    {
        mEngine.Stop();
        mpEngine = nullptr;
        cRendererDeferred::mbSSAOLoaded = mbSavedSSAO;
        cPlatform::SetApplicationTimeOverride(false, 0);
        if (const char* sDump = getenv("VYR_DEMO_FRAME_DIR"))
        {
            const ::testing::TestInfo* pInfo =
                ::testing::UnitTest::GetInstance()->current_test_info();
            vyrtest::WriteFile(std::string(sDump) + "/" + pInfo->name() + ".log", mLog.Text());
        }
        // Going back keeps the next SetUp from recording this test's folder as the one to return
        // to.
        if (!msPreviousDir.empty())
        {
            EXPECT_EQ(chdir(msPreviousDir.c_str()), 0);
        }
    }

    // The loaders append while the world loads, so clearing first leaves the lists with this
    // load's entries alone.
    cWorld* DemoLevelTest::LoadLevel()
    {
        mvEntities.clear();
        mvPlayerStarts.clear();
        mvPathNodes.clear();
        return mpEngine->GetScene()->LoadWorld("demo_level.map", 0);
    }

    // The first call creates the camera and the viewport and makes the viewport the listener;
    // later calls move the same camera and swap the world. Project needs a camera, so View has to
    // come before it.
    cViewport* DemoLevelTest::View(cWorld* apWorld, const cVector3f& avEye, float afYaw,
                                   float afPitch)
    {
        cScene* pScene = mpEngine->GetScene();
        if (mpCamera == nullptr)
            mpCamera = pScene->CreateCamera(eCameraMoveMode_Fly);
        mpCamera->SetPosition(avEye);
        mpCamera->SetYaw(afYaw);
        mpCamera->SetPitch(afPitch);
        mpCamera->SetFarClipPlane(60);
        if (mpViewport == nullptr)
        {
            mpViewport = pScene->CreateViewport(mpCamera, apWorld);
            pScene->SetCurrentListener(mpViewport);
        }
        mpViewport->SetWorld(apWorld);
        return mpViewport;
    }

    // Takes the point through view and projection, divides by w and maps -1..1 to pixels, with y
    // flipped so that row 0 is the top. A point on the view axis lands at kWidth / 2, kHeight / 2.
    // A point with w of 0 or less gives false and leaves the outputs untouched; one outside the
    // picture gives false too, but its coordinates are written.
    bool DemoLevelTest::Project(const cVector3f& avPoint, int* apX, int* apY) const
    {
        const cMatrixf mtx =
            cMath::MatrixMul(mpCamera->GetProjectionMatrix(), mpCamera->GetViewMatrix());
        float v[4];
        for (int r = 0; r < 4; ++r)
            v[r] = mtx.m[r][0] * avPoint.x + mtx.m[r][1] * avPoint.y + mtx.m[r][2] * avPoint.z +
                   mtx.m[r][3];
        if (v[3] <= 0)
            return false;
        *apX = static_cast<int>(std::floor((v[0] / v[3] * 0.5f + 0.5f) * kWidth));
        *apY = static_cast<int>(std::floor((0.5f - v[1] / v[3] * 0.5f) * kHeight));
        return *apX >= 0 && *apX < kWidth && *apY >= 0 && *apY < kHeight;
    }

    // Blocks until the phases have run out, since Run returns after EnterPhase has asked the
    // engine to exit.
    void DemoLevelTest::Play(std::vector<cPhase> avPhases)
    {
        mvPhases = std::move(avPhases);
        mlPhase = 0;
        mbStopped = false;
        mlPhaseStep = 0;
        EnterPhase(0);
        mpEngine->Run();
    }

    // The counters are reset before mOnEnter runs, so the callback already sees the new phase.
    // Past the last phase mbStopped is set, because the loop may still call back before it ends
    // and mvPhases[mlPhase] would then be out of range.
    void DemoLevelTest::EnterPhase(size_t alPhase)
    {
        mlPhase = alPhase;
        mlPhaseStep = 0;
        mlFrames = 0;
        mbPhaseDone = false;
        if (alPhase >= mvPhases.size())
        {
            mbStopped = true;
            mpEngine->Exit();
            return;
        }
        const cPhase& phase = mvPhases[alPhase];
        // A script may play without a view, so the viewport can be null here.
        if (mpViewport != nullptr)
            mpViewport->SetVisible(phase.mbDraw);
        if (phase.mOnEnter)
            phase.mOnEnter();
    }

    // Ends the phases that do not draw, when mOnStep returns true or after mlSteps steps,
    // whichever comes first. In a drawing phase the step callback still runs but its result is
    // ignored, as OnPostRender ends that phase. Steps are counted from 1.
    void DemoLevelTest::Update(float)
    {
        if (mbStopped)
            return;
        ++mlSteps;
        cPhase& phase = mvPhases[mlPhase];
        ++mlPhaseStep;
        const bool bEnd = phase.mOnStep ? phase.mOnStep(mlPhaseStep) : false;
        if (!phase.mbDraw && (bEnd || mlPhaseStep >= phase.mlSteps))
            EnterPhase(mlPhase + 1);
    }

    void DemoLevelTest::OnDraw(float)
    {
        // Drawing phases run about one step per frame; the others five, without drawing.
        const bool bDraw = !mbStopped && mvPhases[mlPhase].mbDraw;
        // The clock keeps its fractions and is rounded just for the call: three drawn frames make
        // 50 ms, where adding a rounded 17 each time would make 51.
        mfClockMs += bDraw ? 1000.0 / 60.0 : 5000.0 / 60.0;
        cPlatform::SetApplicationTimeOverride(true, static_cast<uint32_t>(std::llround(mfClockMs)));
    }

    void DemoLevelTest::OnPostRender(float)
    {
        if (mbStopped || !mvPhases[mlPhase].mbDraw)
            return;
        // In a drawing phase mlSteps counts frames: with 3, the first two return here and the
        // third is read back.
        if (++mlFrames < mvPhases[mlPhase].mlSteps)
            return;
        cFrame frame = cFrame::ReadBackBuffer(kWidth, kHeight);
        // The picture is saved before mOnFrame runs, so it is there to look at even when the
        // callback's checks fail.
        if (const char* sDump = getenv("VYR_DEMO_FRAME_DIR"))
            frame.SavePpm(std::string(sDump) + "/" + mvPhases[mlPhase].msName + ".ppm");
        if (mvPhases[mlPhase].mOnFrame)
            mvPhases[mlPhase].mOnFrame(frame);
        EnterPhase(mlPhase + 1);
    }

    // Waits in real time, not on the overridden clock, until the file has grown by the given
    // length plus a margin. Half a second at 22050 Hz is 22050 bytes, so with the 8192 added it
    // waits for 30242 more. After 30 seconds it gives up without reporting it.
    void DemoLevelTest::WaitMixed(double afSeconds) const
    {
        auto Bytes = []()
        {
            std::error_code err;
            const auto lSize = std::filesystem::file_size(WavePath(), err);
            return err ? 0.0 : static_cast<double>(lSize);
        };
        // What is on disk lags the mixer by at most the writer's buffer.
        const double fTarget = Bytes() + afSeconds * kSoundRate * 2 + 8192;
        const auto tGuard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Bytes() < fTarget && std::chrono::steady_clock::now() < tGuard)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    size_t DemoLevelTest::MixedSamples() const
    {
        std::error_code err;
        const auto lSize = std::filesystem::file_size(WavePath(), err);
        // A missing file or one under 44 bytes counts as 0 samples, which also keeps the unsigned
        // subtraction from wrapping.
        return err || lSize < 44 ? 0 : static_cast<size_t>(lSize - 44) / 2;
    }

    // Waits for a total counted from the start of the file, where WaitMixed waits for growth from
    // now. It also returns after 30 seconds, so a caller that depends on the count has to check
    // it.
    void DemoLevelTest::WaitForSamples(size_t alSamples) const
    {
        const auto tGuard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (MixedSamples() < alSamples && std::chrono::steady_clock::now() < tGuard)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // The engine stops first because closing the device completes the wave file. mpEngine is null
    // afterwards, so Sounds, LoadLevel and Play can no longer be used in this test.
    std::vector<float> DemoLevelTest::StopAndListen()
    {
        mEngine.Stop();
        mpEngine = nullptr;
        oaltest::cWave wave;
        EXPECT_TRUE(oaltest::ReadWave(WavePath(), wave)) << WavePath();
        EXPECT_EQ(wave.mlRate, kSoundRate);
        return wave.mvMono;
    }

    cSoundHandler* DemoLevelTest::Sounds() const
    {
        return mpEngine->GetSound()->GetSoundHandler();
    }

    // Picks the log lines that hold either word in capitals, one per line; an empty result means
    // there were none.
    std::string DemoLevelTest::ErrorLines() const
    {
        std::istringstream log(mLog.Text());
        std::string sLine, sOut;
        while (std::getline(log, sLine))
            if (sLine.find("ERROR") != std::string::npos ||
                sLine.find("FATAL") != std::string::npos)
                sOut += sLine + "\n";
        return sOut;
    }
} // namespace vyrtest
