/*
 * Runs whole engines from creation to destruction and checks which messages their main loop sends
 * and what ends up in the log, then checks the frame rate counter and the setup variable container
 * without an engine. The loop tests replace the application clock with one that moves only when
 * the probe is drawn, so update counts and frame rates do not depend on the machine's speed. The
 * probe sits in the updater's containers, counts the messages it gets and ends the loop itself by
 * calling Exit from Update. An engine has to be destroyed before the probe and clock it used go
 * out of scope.
 */
#include "engine/Engine.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/Updateable.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "input/Input.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"
#include "TestSupport.h"

using namespace vyr;

namespace
{
    // Drives the application clock for the test's lifetime.
    class DrivenClock
    {
    public:
        // The override is switched on at construction, so a clock made before the engine already
        // rules any time read while the engine starts.
        explicit DrivenClock(uint32_t alStartMs) : mlNow(alStartMs)
        {
            cPlatform::SetApplicationTimeOverride(true, mlNow);
        }
        // The override is process-wide, so it is lifted here even when a failed ASSERT returns
        // early; otherwise later tests would run on a standing clock.
        ~DrivenClock() { cPlatform::SetApplicationTimeOverride(false, 0); }

        void Advance(uint32_t alMs)
        {
            mlNow += alMs;
            cPlatform::SetApplicationTimeOverride(true, mlNow);
        }
        uint32_t Now() const { return mlNow; }

    private:
        uint32_t mlNow;
    };

    // Counts the main loop's messages. Every drawn frame moves the driven clock on, so the
    // loop's pacing is seen against a known time line.
    class cLoopProbe : public iUpdateable
    {
    public:
        // The engine and the clock are borrowed and must outlive the probe's last message. With
        // alRunMs 0 the first Update already ends the loop, unless mlExitAtUpdate is set.
        cLoopProbe(cEngine* apEngine, DrivenClock* apClock, uint32_t alRunMs)
            : iUpdateable("LoopProbe"), mpEngine(apEngine), mpClock(apClock), mlRunMs(alRunMs)
        {
        }

        void OnStart() override
        {
            // The run time is measured from here, not from the clock's start value, so time spent
            // before OnStart does not count.
            mlStartMs = mpClock->Now();
            mvOrder.push_back("OnStart");
        }
        void Update(float afTimeStep) override
        {
            ++mlUpdates;
            mfStep = afTimeStep;
            // Only the first Update is noted, so mvOrder can be compared without knowing how many
            // updates ran.
            if (mlUpdates == 1)
                mvOrder.push_back("Update");
            // The switch happens inside a running step. The probe must also be a member of the
            // target container, or it gets no further Update and cannot call Exit.
            if (mlUpdates == mlSwitchAtUpdate)
                mpEngine->GetUpdater()->SetContainer(msSwitchTo);
            // A positive mlExitAtUpdate decides alone; otherwise the driven time does. With a
            // start at 5000 and mlRunMs 3000, the first Update at 8000 or later asks for the exit.
            bool bDone = mlExitAtUpdate > 0 ? mlUpdates >= mlExitAtUpdate
                                            : mpClock->Now() - mlStartMs >= mlRunMs;
            // Should more updates follow the request, the flag keeps mlExitAtMs at the first one.
            if (bDone && !mbExitCalled)
            {
                mlExitAtMs = mpClock->Now();
                mbExitCalled = true;
                mpEngine->Exit();
            }
        }
        void PostUpdate(float) override { ++mlPostUpdates; }
        void OnDraw(float) override
        {
            ++mlDraws;
            // The only place where the time moves on. 10 ms per draw means 100 frames a second
            // against 60 updates, so some frames pass without an update.
            mpClock->Advance(10);
        }
        void OnPostRender(float) override { ++mlPostRenders; }
        void OnPostBufferSwap() override { ++mlSwaps; }
        void OnExit() override { mvOrder.push_back("OnExit"); }

        cEngine* mpEngine;
        DrivenClock* mpClock;
        uint32_t mlRunMs;
        uint32_t mlStartMs = 0;
        uint32_t mlExitAtMs = 0;
        bool mbExitCalled = false;
        // When set, the loop ends at that Update instead of after mlRunMs.
        int mlExitAtUpdate = -1;
        // Updates are counted from 1, so -1 never matches and no switch happens.
        int mlSwitchAtUpdate = -1;
        std::string msSwitchTo;
        int mlUpdates = 0;
        int mlPostUpdates = 0;
        int mlDraws = 0;
        int mlPostRenders = 0;
        int mlSwaps = 0;
        float mfStep = 0;
        std::vector<std::string> mvOrder;
    };

    // Each text must follow the previous one in the log.
    void ExpectInOrder(const std::string& asLog, const std::vector<std::string>& avTexts)
    {
        // The search resumes behind each match, so a text listed twice must appear twice, while
        // other lines may stand between two matches.
        size_t lPos = 0;
        for (const std::string& sText : avTexts)
        {
            size_t lFound = asLog.find(sText, lPos);
            // ASSERT leaves only this function: the first missing text is reported and the caller
            // carries on.
            ASSERT_NE(lFound, std::string::npos)
                << "missing, or out of order: \"" << sText << "\"\n--- log ---\n"
                << asLog;
            lPos = lFound + sText.size();
        }
    }

    // Gives each test a log capture and a temporary working folder. TearDown runs before the
    // members are destroyed, so the process has left mDir by the time that object goes.
    class EngineTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // No sound reaches the machine's speakers.
            setenv("ALSOFT_DRIVERS", "null", 1);
            // The engine reads its core content from the working folder, as the game does:
            // the renderers build their shapes from its models when the window opens.
            char sCwd[4096];
            ASSERT_NE(getcwd(sCwd, sizeof(sCwd)), nullptr);
            // Stored before the steps that can still fail, so TearDown can go back even when the
            // link or the chdir below does not succeed.
            msPreviousDir = sCwd;
            std::error_code err;
            // The error_code form reports a failure instead of throwing, which lets the assertion
            // print the reason.
            std::filesystem::create_directory_symlink(std::string(VYR_CONTENT_DIR) + "/core",
                                                      mDir.File("core"), err);
            ASSERT_FALSE(err) << err.message();
            ASSERT_EQ(chdir(mDir.Path().c_str()), 0);
        }

        void TearDown() override
        {
            // Empty means that getcwd failed and the folder was never changed, so there is nothing
            // to go back to.
            if (!msPreviousDir.empty())
            {
                EXPECT_EQ(chdir(msPreviousDir.c_str()), 0);
            }
        }

        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        std::string msPreviousDir;
    };
} // namespace

TEST_F(EngineTest, RunsTheFixedStepLoopAndLogsEveryStageInOrder)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "this test opens a window: set DISPLAY";

    DrivenClock clock(5000);
    // Left at its defaults, which is where the 800 by 600 window checked below comes from.
    cEngineInitVars vars;
    cEngine* pEngine = CreateVYREngine(eVyrAPI_SDL, kVyrSetup_All, &vars);
    ASSERT_NE(pEngine, nullptr);

    SDL_Surface* pScreen = SDL_GetVideoSurface();
    ASSERT_NE(pScreen, nullptr) << "no window was opened";
    EXPECT_EQ(pScreen->w, 800);
    EXPECT_EQ(pScreen->h, 600);
    EXPECT_TRUE(pEngine->GetGraphics()->GetScreenIsSetUp());
    // "Default" is current straight after creation, so the probe gets its messages without a
    // SetContainer call.
    EXPECT_EQ(pEngine->GetUpdater()->GetCurrentContainerName(), "Default");
    // No frame has run yet, so this is the starting value: 60 frames per second, or about 16.667
    // ms.
    EXPECT_NEAR(pEngine->GetAvgFrameTimeInMS(), 1000.0f / 60.0f, 1e-3);

    // Every pass draws, so the clock moves on in every pass, 10 ms per frame.
    pEngine->SetLimitFPS(false);
    cLoopProbe probe(pEngine, &clock, 3000);
    pEngine->GetUpdater()->AddUpdate("Default", &probe);

    pEngine->Run();

    // The rate is taken up to the Exit call. Over 3 s the tolerance of 0.5 allows about 1.5
    // updates either way, which leaves room for the 10 ms grain of the clock.
    double fDrivenSec = (probe.mlExitAtMs - probe.mlStartMs) / 1000.0;
    EXPECT_NEAR(probe.mlUpdates / fDrivenSec, 60.0, 0.5)
        << probe.mlUpdates << " updates in " << fDrivenSec << " s";
    EXPECT_EQ(probe.mlPostUpdates, probe.mlUpdates);
    EXPECT_FLOAT_EQ(probe.mfStep, 1.0f / 60.0f);
    // Game time is a sum of fixed steps, not of clock time: 180 updates give 3.0 s however many
    // frames were drawn.
    EXPECT_NEAR(pEngine->GetGameTime(), probe.mlUpdates * (1.0 / 60.0), 1e-4);
    // The frame drawn after Exit is never swapped.
    EXPECT_EQ(probe.mlPostRenders, probe.mlDraws);
    // An Exit from Update still lets that pass draw and send OnPostRender, so 301 draws would go
    // with 300 swaps.
    EXPECT_EQ(probe.mlSwaps, probe.mlDraws - 1);
    EXPECT_EQ(probe.mvOrder, (std::vector<std::string>{"OnStart", "Update", "OnExit"}));

    // Here the time runs to the end of the loop and includes the frame drawn after Exit. Each draw
    // added 10 ms, so 301 draws would span 3.01 s and the expected line reads 100.000000.
    double fElapsedSec = (clock.Now() - probe.mlStartMs) / 1000.0;
    char sFrameRate[128];
    snprintf(sFrameRate, sizeof(sFrameRate), " Medium framerate: %f\n",
             probe.mlDraws / fElapsedSec);

    // The exit lines are logged during destruction, so the log is read only afterwards.
    DestroyVYREngine(pEngine);

    ExpectInOrder(mLog.Text(), {"-------- THE VYR ENGINE LOG ------------\n",
                                "Engine build ID 20100828133220\n\n",
                                "Creating Engine Modules\n",
                                " Creating graphics module\n",
                                " Creating system module\n",
                                " Creating resource module\n",
                                " Creating input module\n",
                                " Creating sound module\n",
                                " Creating physics module\n",
                                " Creating ai module\n",
                                " Creating gui module\n",
                                " Creating generate module\n",
                                " Creating haptic module\n",
                                " Creating scene module\n",
                                "Initializing Resources Module\n",
                                "Initializing Graphics Module\n",
                                " Adding engine materials\n",
                                " Adding engine post effects\n",
                                "Initializing Sound Module\n",
                                " Initializing OpenAL\n",
                                "Initializing Game Module\n",
                                " Adding engine updates\n",
                                " Initializing script functions\n",
                                "User Initialization\n",
                                "Game Running\n",
                                "Statistics\n",
                                sFrameRate,
                                "User Exit\n",
                                "Exiting Gui Module\n",
                                "Exiting Generate Module\n",
                                "Exiting Scene Module\n",
                                "Exiting Input Module\n",
                                "Exiting Sound Module\n",
                                "Exiting Graphics Module\n",
                                "Exiting Resources Module\n",
                                "Exiting Physics Module\n",
                                "Exiting System Module\n",
                                " Deleting game setup provided by user\n",
                                "- Deleting lowlevel stuff.\n",
                                "  Physics\n",
                                "  Sound\n",
                                "  Input\n",
                                "  Resources\n",
                                "  System\n",
                                "  Graphics\n",
                                "  Haptic\n",
                                "VYR Exit was successful!\n"});
}

TEST_F(EngineTest, UpdateTraceIsEmptiedEveryTwentiethStepOnlyWhileDefaultIsCurrent)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "this test opens a window: set DISPLAY";
    vyrtest::TempDir dir;
    SetUpdateLogFile(cString::To16Char(dir.File("update.log")));
    SetUpdateLogActive(true);

    DrivenClock clock(5000);
    cEngineInitVars vars;
    cEngine* pEngine = CreateVYREngine(eVyrAPI_SDL, kVyrSetup_All, &vars);
    ASSERT_NE(pEngine, nullptr);
    pEngine->SetLimitFPS(false);
    // The run time of 0 has no effect, because mlExitAtUpdate is set below.
    cLoopProbe probe(pEngine, &clock, 0);
    // 40 steps: 30 in "Default" (emptied at the 20th), then 10 in "Other" (not at the 40th).
    probe.mlExitAtUpdate = 40;
    probe.mlSwitchAtUpdate = 30;
    probe.msSwitchTo = "Other";
    pEngine->GetUpdater()->AddUpdate("Default", &probe);
    // "Other" has to exist and hold the probe before the switch at step 30. From then on it is the
    // probe's OnDraw there that moves the clock and its Update there that counts to 40 and calls
    // Exit.
    pEngine->GetUpdater()->AddContainer("Other");
    pEngine->GetUpdater()->AddUpdate("Other", &probe);
    pEngine->Run();
    EXPECT_EQ(probe.mlUpdates, 40);

    // Switched off before the file is read, so destroying the engine adds nothing to the trace.
    SetUpdateLogActive(false);
    std::string sTrace = vyrtest::ReadFile(dir.File("update.log"));
    // Steps 21 to 30 in "Default" and 31 to 40 in "Other" leave 10 entries each. Emptying ahead of
    // step 20's own calls would leave 21, and emptying at step 40 as well would leave one at most.
    EXPECT_EQ(vyrtest::CountOf(sTrace, "Updating LoopProbe"), 20)
        << "the trace holds the steps after the last emptying";
    EXPECT_NE(sTrace.find("Updating RenderAll in file "), std::string::npos);
    EXPECT_NE(sTrace.find(" Time spent: "), std::string::npos);

    DestroyVYREngine(pEngine);
    // The trace path outlives this test but its folder does not, so the path is pointed somewhere
    // else before dir goes.
    SetUpdateLogFile(cString::To16Char(vyrtest::LogCapture::IdleLogPath() + ".update"));
}

// Without the screen flag no window opens, so the rest needs no display.
TEST_F(EngineTest, ExitBeforeRunLogsTheStatisticsAtOnceAndSendsStartThenExit)
{
    DrivenClock clock(1000);
    cEngineInitVars vars;
    cEngine* pEngine = CreateVYREngine(eVyrAPI_SDL, 0, &vars);
    ASSERT_NE(pEngine, nullptr);
    EXPECT_EQ(SDL_GetVideoSurface(), nullptr);
    EXPECT_FALSE(pEngine->GetGraphics()->GetScreenIsSetUp());

    cLoopProbe probe(pEngine, &clock, 0);
    pEngine->GetUpdater()->AddUpdate("Default", &probe);
    // The request is remembered: Run still sends OnStart and OnExit and logs the statistics, but
    // makes no update and draws nothing.
    pEngine->Exit();
    pEngine->Run();

    EXPECT_EQ(probe.mvOrder, (std::vector<std::string>{"OnStart", "OnExit"}));
    EXPECT_EQ(probe.mlUpdates, 0);
    EXPECT_EQ(probe.mlDraws, 0);
    DestroyVYREngine(pEngine);

    // Only the caption of the frame rate is expected, not its number, since no frame was drawn and
    // the driven clock never moved.
    ExpectInOrder(mLog.Text(), {"Game Running\n", "Statistics\n", " Medium framerate: ",
                                "User Exit\n", "VYR Exit was successful!\n"});
}

TEST_F(EngineTest, CreateRefusesAnUnknownApiWithoutStartingAnything)
{
    cEngineInitVars vars;
    EXPECT_EQ(CreateVYREngine((eVyrAPI)1, kVyrSetup_All, &vars), nullptr);
    // SDL_WasInit answers for the whole process, so this also relies on earlier tests having shut
    // SDL down.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_TRUE(mLog.Contains("ERROR: "));
    EXPECT_FALSE(mLog.Contains("THE VYR ENGINE LOG"));
    // Destroying null is allowed, so a caller can pass on the result of a refused creation.
    DestroyVYREngine(nullptr);
}

TEST_F(EngineTest, VariablesAndTypeNamesIgnoreOnlyTheCaseTheyShould)
{
    cEngineInitVars vars;
    cEngine* pEngine = CreateVYREngine(eVyrAPI_SDL, 0, &vars);
    ASSERT_NE(pEngine, nullptr);

    // The numbers pin the values of the type enum. Names are matched with their case, so "int"
    // gives 8 just as the empty name does, the answer for no match.
    const std::vector<std::pair<std::string, int>> vTypes = {
        {"Int", 0},    {"Float", 1}, {"Vector2", 2}, {"Vector3", 3}, {"Color", 4},
        {"String", 5}, {"Enum", 6},  {"Bool", 7},    {"int", 8},     {"", 8}};
    for (const auto& type : vTypes)
    {
        EXPECT_EQ(pEngine->GetEngineTypeFromString(type.first), type.second) << type.first;
        // Widening char by char is enough here because the names are plain ASCII.
        EXPECT_EQ(pEngine->GetEngineTypeFromStringW(tWString(type.first.begin(), type.first.end())),
                  type.second)
            << type.first;
    }

    cScriptVar* pVar = pEngine->CreateLocalVar("DoorOpened");
    pVar->mlVal = 3;
    EXPECT_EQ(pEngine->GetLocalVar("dooropened"), pVar);
    // Creating a name that differs only in case returns the existing variable, which keeps its
    // first spelling.
    EXPECT_EQ(pEngine->CreateLocalVar("DOOROPENED"), pVar);
    EXPECT_EQ(pVar->msName, "DoorOpened");
    EXPECT_EQ(pEngine->GetGlobalVar("DoorOpened"), nullptr) << "the two maps are apart";

    pEngine->CreateGlobalVar("Count")->mlVal = 7;
    EXPECT_EQ(pEngine->GetGlobalVar("COUNT")->mlVal, 7);
    // Still one entry: neither the second spelling nor the global "Count" was added to the local
    // map.
    EXPECT_EQ(pEngine->GetLocalVarMap()->size(), 1u);

    pEngine->ClearAllVariables();
    EXPECT_EQ(pEngine->GetLocalVar("DoorOpened"), nullptr);
    EXPECT_EQ(pEngine->GetGlobalVar("Count"), nullptr);
    DestroyVYREngine(pEngine);
}

TEST(FPSCounterTest, RecomputesOnlyOnceTheUpdateRateHasPassed)
{
    // Set before the counter is built, because its first period starts then and runs from 10000 to
    // 11000.
    cPlatform::SetApplicationTimeOverride(true, 10000);
    cFPSCounter counter(nullptr);
    EXPECT_FLOAT_EQ(counter.mfFPS, 60.0f);

    // One frame every 20 ms: the full second is reached by the 50th frame.
    for (int i = 1; i <= 49; ++i)
    {
        cPlatform::SetApplicationTimeOverride(true, 10000 + i * 20);
        counter.AddFrame();
    }
    // 49 frames of 20 ms make 980 ms, short of the 1000 ms period, so the initial 60 still stands.
    EXPECT_FLOAT_EQ(counter.mfFPS, 60.0f) << "recomputed before a second had passed";
    cPlatform::SetApplicationTimeOverride(true, 10000 + 50 * 20);
    counter.AddFrame();
    EXPECT_NEAR(counter.mfFPS, 50.0f, 1e-3);

    counter.mfUpdateRate = 0.5f;
    for (int i = 1; i <= 10; ++i)
    {
        cPlatform::SetApplicationTimeOverride(true, 11000 + i * 50);
        counter.AddFrame();
    }
    // 10 frames over 0.5 s give 20. This needs both the frame count and the period start to be
    // reset at 11000; counting on from 10000 would give 60 frames in 1.5 s, which is 40.
    EXPECT_NEAR(counter.mfFPS, 20.0f, 1e-3);
    // Only EXPECT checks stand above, and they do not return, so the override is lifted even when
    // one fails.
    cPlatform::SetApplicationTimeOverride(false, 0);
}

TEST(SetupVarContainerTest, StoresTextAndReadsItBackTypedWithDefaults)
{
    cSetupVarContainer vars;
    vars.AddString("Name", "first");
    vars.AddString("Name", "second");
    vars.AddBool("Flag", true);
    vars.AddInt("Count", 42);
    vars.AddFloat("Ratio", 0.5f);

    EXPECT_EQ(vars.GetString("Name"), "first") << "an existing value is kept";
    EXPECT_EQ(vars.GetString("Flag"), "true");
    EXPECT_EQ(vars.GetString("Count"), "42");
    // 0.5 has an exact binary form, so its text with 20 decimals shows no rounding digits and
    // reads back unchanged.
    EXPECT_EQ(vars.GetString("Ratio"), "0.50000000000000000000");
    EXPECT_EQ(vars.GetString("Missing"), "");

    EXPECT_TRUE(vars.GetBool("Flag", false));
    EXPECT_EQ(vars.GetInt("Count", 0), 42);
    EXPECT_FLOAT_EQ(vars.GetFloat("Ratio", 0), 0.5f);
    // The defaults -3, true and 2.5 are not zero values, so these checks show that the caller's
    // own default comes back.
    EXPECT_EQ(vars.GetInt("Missing", -3), -3);
    EXPECT_TRUE(vars.GetBool("Missing", true));
    EXPECT_FLOAT_EQ(vars.GetFloat("Missing", 2.5f), 2.5f);
}
