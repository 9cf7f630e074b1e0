#pragma once
// The game tests' helper headers by the end of their names: *Room, a booted game with a fixture
// map current and the player in it (a class on cRoomFixture, a boot function, or a MapTest
// fixture); *Fixture, the base class of rooms and map tests; *Types, stand-in entity kinds and
// their loaders. The rest are named for what they hold.
//
// The whole game booted in the test process, as vyrMain does it: a cKazBase made the global
// gpBase, started from a main init file in a throw-away working folder (the generated content
// linked in, the configuration copied so a test can change it), with HOME in that folder too.
// The main loop runs on a driven clock, one logic step per drawn frame; a test pushes real SDL
// key and mouse events, and reads back the game's state, its log and the window's pixels.
//
// A harness may boot the game several times in one process (Boot, Run, Shutdown, Boot
// again); the renderer's start switches that the game sets are put back on Shutdown.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenFrame.h"
#include "TestSupport.h"
#include "core/KazBase.h"
#include "engine/Updateable.h"
#include "input/InputTypes.h"

namespace vyrtest
{
    class cGameHarness
    {
    public:
        cGameHarness();
        // Shuts a booted game down and puts back the working folder, HOME, the clock and the
        // log.
        ~cGameHarness();

        cGameHarness(const cGameHarness&) = delete;
        cGameHarness& operator=(const cGameHarness&) = delete;

        // The working folder the game starts in, and paths inside it.
        const std::string& Dir() const { return mDir.Path(); }
        std::string File(const std::string& asRel) const { return mDir.File(asRel); }
        std::string Home() const { return mDir.File("home"); }
        // HOME + "Library/Application Support/Kestrane/Morvane/" + asFolder + "/".
        std::string UserFolder(const std::string& asFolder = "Demo") const;

        // Writes a file below the working folder, making its folders.
        void Write(const std::string& asRel, const std::string& asText) const;
        // Sets one attribute in a section of a shipped configuration file (an XML line
        // "<Section ... />" per section), adding the section when missing.
        void SetConfigKey(const std::string& asRel, const std::string& asSection,
                          const std::string& asKey, const std::string& asValue) const;
        // The map a new game starts in: asFolder + asFile, at the start position asStart (an
        // empty one keeps the configured start).
        void SetStartMap(const std::string& asFolder, const std::string& asFile,
                         const std::string& asStart) const;

        // Creates the game base as gpBase and runs KazStartUp with the command line. The base stays
        // (gpBase) whatever the result, so a test can look at msErrorMessage; Shutdown ends it.
        // A failure carries the game's error message and the log's last lines.
        ::testing::AssertionResult Boot(const std::string& asCommandLine = "");
        cKazBase* Base() const { return gpBase; }
        // Boots with the menus off straight into a map: asFolder + asFile, at the start
        // position asStart (an empty one keeps the configured start). Other configuration is set
        // before. A failure carries the game's error message and the log's last lines.
        ::testing::AssertionResult BootAtMap(const std::string& asFolder, const std::string& asFile,
                                             const std::string& asStart);

        // Runs the main loop for alFrames drawn frames, one logic step each. aOnFrame runs after
        // each frame is drawn (before the swap), with the frame's number from 1; returning
        // false ends the run early. Events pushed there reach the game in the next step. The
        // main loop runs once per boot.
        // aAfterStep runs after each logic step's updates (before the game modules' post-update
        // pass); returning true has the next logic step follow before a frame is drawn, up to
        // six steps a frame, as the engine catches up on a slow machine. Events pushed there
        // reach the game in the next step too.
        void Run(int alFrames, std::function<bool(int)> aOnFrame = {},
                 std::function<bool()> aAfterStep = {});

        // What vyrMain does after Run: Exit when the start-up succeeded, then deletes the base
        // (which destroys the engine). Safe when nothing was booted.
        void Shutdown();

        // The game's log (the user folder's vyr.log), or the capture's before InitApp moved it.
        std::string LogText() const;

        // SDL events into the queue, as the window system would send them.
        static void PushKey(vyr::eKey aKey, bool abDown, int alUnicode = 0);
        static void PushMouseButton(int alSdlButton, bool abDown, int alX, int alY);
        static void PushMouseMotion(int alX, int alY, int alRelX, int alRelY);
        static void PushQuit();

        // The back buffer as drawn by the last frame (call from aOnFrame).
        static cFrame ReadFrame();

        // The clock the game sees, in milliseconds.
        uint32_t ClockMs() const { return static_cast<uint32_t>(mfClockMs); }
        // Time passing inside one step, as a slow load would take it.
        void AdvanceClockMs(double afMs);

    private:
        class cProbe;

        // "<asWhat> failed: " with the game's error message and the log's last 30 lines.
        ::testing::AssertionResult BootFailure(const std::string& asWhat) const;

        vyrtest::TempDir mDir;
        std::string msPreviousDir;
        std::string msPreviousHome;
        bool mbHadHome = false;
        double mfClockMs = 1000.0;
        cProbe* mpProbe = nullptr;
        bool mbInitOk = false;
        bool mbRan = false;
    };
} // namespace vyrtest
