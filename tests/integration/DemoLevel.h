#pragma once
// The generated demo level played through the engine's own main loop: a whole engine with its
// window, the level copied into a throw-away working folder (so its map cache and node file
// are written there), OpenAL Soft recording the mix into a wave file, and the game's side
// played by small loaders and one updateable that runs scripted phases on a driven clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFrame.h"
#include "LogCapture.h"
#include "TestEngine.h"
#include "TestSupport.h"
#include "engine/Engine.h"
#include "engine/Updateable.h"
#include "math/MathTypes.h"
#include "resources/EntityLoader_Object.h"
#include "resources/MapDataLoader.h"

namespace vyr
{
    class cCamera;
    class cSoundHandler;
    class cViewport;
    class cWorld;
} // namespace vyr

namespace vyrtest
{
    // What an entity of the level was built with, kept for the checks.
    struct cLoadedEntity
    {
        std::string msName;
        std::string msType;
        std::vector<vyr::iPhysicsBody*> mvBodies;
        std::vector<vyr::iPhysicsJoint*> mvJoints;
    };

    // The game's loader of one entity type: the engine builds everything, this keeps a note.
    class cRecordingObjectLoader : public vyr::cEntityLoader_Object
    {
    public:
        cRecordingObjectLoader(const std::string& asType, std::vector<cLoadedEntity>* apOut)
            : cEntityLoader_Object(asType), mpOut(apOut)
        {
        }

    protected:
        void BeforeLoad(vyr::cXmlElement*, const vyr::cMatrixf&, vyr::cWorld*,
                        vyr::cResourceVarsObject*) override
        {
        }
        void AfterLoad(vyr::cXmlElement*, const vyr::cMatrixf&, vyr::cWorld*,
                       vyr::cResourceVarsObject*) override;

    private:
        std::vector<cLoadedEntity>* mpOut;
    };

    // "PlayerStart" keeps its position; "PathNode" adds an AI node as the game's loader does.
    class cNodeAreaLoader : public vyr::iAreaLoader
    {
    public:
        cNodeAreaLoader(const std::string& asType, std::vector<vyr::cVector3f>* apPositions)
            : iAreaLoader(asType), mpPositions(apPositions)
        {
        }
        void Load(const vyr::tString& asName, int alID, bool abActive, const vyr::cVector3f& avSize,
                  const vyr::cMatrixf& a_mtxTransform, vyr::cWorld* apWorld) override;

    private:
        std::vector<vyr::cVector3f>* mpPositions;
    };

    // One stretch of the script: so many logic steps, drawn or not.
    struct cPhase
    {
        std::string msName;
        int mlSteps = 1;
        bool mbDraw = false;
        std::function<void()> mOnEnter;
        // Called every logic step with the step's number inside the phase; true ends the phase
        // early.
        std::function<bool(int)> mOnStep;
        // Called with the last frame drawn in a drawing phase.
        std::function<void(const cFrame&)> mOnFrame;
    };

    class DemoLevelTest : public ::testing::Test, public vyr::iUpdateable
    {
    public:
        DemoLevelTest();

    protected:
        static constexpr int kWidth = 320;
        static constexpr int kHeight = 240;
        static constexpr int kSoundRate = 22050;

        void SetUp() override;
        void TearDown() override;

        // Loads the level through the scene with the game's loaders; null after an error.
        vyr::cWorld* LoadLevel();
        // A viewport on the world whose camera stands at the point looking along yaw/pitch;
        // it is the sound listener.
        vyr::cViewport* View(vyr::cWorld* apWorld, const vyr::cVector3f& avEye, float afYaw,
                             float afPitch);
        // Runs the phases through cEngine::Run; the engine exits after the last.
        void Play(std::vector<cPhase> avPhases);
        // The window pixel (from the top-left) a world point falls on; false behind the eye.
        bool Project(const vyr::cVector3f& avPoint, int* apX, int* apY) const;
        // Waits (a guard of 30 s) until the mixer has written afSeconds more of output.
        void WaitMixed(double afSeconds) const;
        // Mono samples of the recording on disk so far; the mixer runs ahead of the file by
        // at most kWriterLag samples.
        size_t MixedSamples() const;
        static constexpr size_t kWriterLag = 4096;
        // Waits (a guard of 30 s) until the file holds that many samples.
        void WaitForSamples(size_t alSamples) const;
        // Ends the engine (closing the sound device) and returns the recorded mix, mono.
        std::vector<float> StopAndListen();
        // Lines of the log holding "ERROR" or "FATAL"; empty when there are none.
        std::string ErrorLines() const;

        vyr::cSoundHandler* Sounds() const;
        std::string LevelDir() const { return mDir.File("demo"); }

        // iUpdateable: the script.
        void Update(float afTimeStep) override;
        void OnDraw(float afFrameTime) override;
        void OnPostRender(float afFrameTime) override;

        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        std::string msPreviousDir;
        vyrtest::cTestEngine mEngine;
        vyr::cEngine* mpEngine = nullptr;
        vyr::cCamera* mpCamera = nullptr;
        vyr::cViewport* mpViewport = nullptr;
        std::vector<cLoadedEntity> mvEntities;
        std::vector<vyr::cVector3f> mvPlayerStarts;
        std::vector<vyr::cVector3f> mvPathNodes;
        int mlSteps = 0;
        int mlFrames = 0;

    private:
        void EnterPhase(size_t alPhase);

        std::vector<cPhase> mvPhases;
        size_t mlPhase = 0;
        int mlPhaseStep = 0;
        bool mbPhaseDone = false;
        double mfClockMs = 100000;
        bool mbSavedSSAO = false;
        bool mbStopped = false;
    };
} // namespace vyrtest

// The name the level tests knew these helpers by.
namespace demolevel
{
    using namespace vyrtest;
} // namespace demolevel
