/*
 * Boots the real game inside a test process, in a temporary folder with its own home directory and
 * a clock that moves only when told to. The constructor prepares the folder, Boot() creates the
 * global game base and hooks a probe into the engine's updater, and Run() hands the thread to the
 * game's main loop, where the probe advances time, calls the test back and ends the loop. Changes
 * to the configuration have to come before Boot(), and Run() works once per boot. The game base,
 * HOME, the working directory and the renderer's static switches belong to the whole process, so
 * Shutdown() and the destructor put them back, and only one harness should live at a time.
 */
#include "GameHarness.h"

#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "GLTestContext.h"
#include "GameMain.h"
#include "LogCapture.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Renderer.h"
#include "graphics/RendererDeferred.h"
#include "impl/KeyboardSDL.h"
#include "scene/Light.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace vyrtest
{
    namespace
    {
        // The renderer's start switches, which the game sets before it creates the engine.
        struct cRendererStatics
        {
            // The initialisers copy the live values, so creating the struct takes the snapshot. A
            // switch added here needs its line in Restore() as well, or one test's setting would
            // carry over into the next.
            int mShadowMapQuality = iRenderer::mShadowMapQuality;
            eShadowMapResolution mShadowMapResolution = iRenderer::mShadowMapResolution;
            int mParallaxQuality = iRenderer::mParallaxQuality;
            bool mbParallaxEnabled = iRenderer::mbParallaxEnabled;
            bool mbRefractionEnabled = iRenderer::mbRefractionEnabled;
            int mlSSAOBufferSizeDiv = cRendererDeferred::mlSSAOBufferSizeDiv;
            int mlSSAONumOfSamples = cRendererDeferred::mlSSAONumOfSamples;
            bool mbSSAOLoaded = cRendererDeferred::mbSSAOLoaded;
            int mGBufferType = cRendererDeferred::mGBufferType;
            int mlNumOfGBufferTextures = cRendererDeferred::mlNumOfGBufferTextures;
            bool mbEdgeSmoothLoaded = cRendererDeferred::mbEdgeSmoothLoaded;

            // Leaves the snapshot unchanged, so it can be applied after every shutdown.
            void Restore() const
            {
                iRenderer::mShadowMapQuality = mShadowMapQuality;
                iRenderer::mShadowMapResolution = mShadowMapResolution;
                iRenderer::mParallaxQuality = mParallaxQuality;
                iRenderer::mbParallaxEnabled = mbParallaxEnabled;
                iRenderer::mbRefractionEnabled = mbRefractionEnabled;
                cRendererDeferred::mlSSAOBufferSizeDiv = mlSSAOBufferSizeDiv;
                cRendererDeferred::mlSSAONumOfSamples = mlSSAONumOfSamples;
                cRendererDeferred::mbSSAOLoaded = mbSSAOLoaded;
                cRendererDeferred::mGBufferType = mGBufferType;
                cRendererDeferred::mlNumOfGBufferTextures = mlNumOfGBufferTextures;
                cRendererDeferred::mbEdgeSmoothLoaded = mbEdgeSmoothLoaded;
            }
        };

        // The static is filled on the first call and kept from then on. That call has to come
        // before the first boot, or the values saved would be those a game had already changed.
        const cRendererStatics& StartStatics()
        {
            static const cRendererStatics statics;
            return statics;
        }
    } // namespace

    // Drives the clock and hands each drawn frame to the test. A global update of the engine,
    // not a game module.
    class cGameHarness::cProbe : public iUpdateable
    {
    public:
        // The probe only borrows the harness, which deletes it in Shutdown() and so outlives it.
        cProbe(cGameHarness* apHarness) : iUpdateable("GameHarnessProbe"), mpHarness(apHarness) {}

        void OnDraw(float) override
        {
            // One logic step of 1/60 s per frame; the engine reads the clock at the loop top.
            mlStepsThisFrame = 0;
            // 1000 / 60 is about 16.67 ms, so sixty drawn frames move the game by one second
            // however long they take to draw.
            mpHarness->AdvanceClockMs(1000.0 / 60.0);
        }

        void PostUpdate(float) override
        {
            // Counted before the check below, which therefore stops at the limit. A callback that
            // keeps returning true gets time added after steps 1 to 5 but not after step 6, and
            // the frame is then drawn. OnDraw() sets the count back to zero.
            ++mlStepsThisFrame;
            // Asked for, the next step follows before a frame is drawn: the clock moves on by
            // a step, as far as the engine catches up in one pass of its loop.
            if (mAfterStep && mAfterStep() && mlStepsThisFrame < kMostStepsPerFrame)
                mpHarness->AdvanceClockMs(1000.0 / 60.0);
        }

        void OnPostRender(float) override
        {
            // The loop may still finish a frame after Exit(); without this the test would be
            // called back once more than it asked for.
            if (mbDone)
                return;
            // Frames count from 1. With mlFrames = 2 the first frame goes on, as 1 < 2, and the
            // second ends the run.
            ++mlFrame;
            bool bGoOn = mlFrame < mlFrames;
            // The callback also sees the last frame. It can end the run early by returning false,
            // but returning true does not extend it past mlFrames.
            if (mOnFrame && !mOnFrame(mlFrame))
                bGoOn = false;
            if (!bGoOn)
            {
                mbDone = true;
                gpBase->mpEngine->Exit();
            }
        }

        // The engine's loop runs at most a tenth of a second of steps before it draws.
        static const int kMostStepsPerFrame = 6;

        cGameHarness* mpHarness;
        int mlFrames = 0;
        int mlFrame = 0;
        int mlStepsThisFrame = 0;
        bool mbDone = false;
        // Gets the frame number and returns whether to go on. Empty when the test gave none, which
        // is checked before the call.
        std::function<bool(int)> mOnFrame;
        // Returns true to ask for another logic step before the next drawing.
        std::function<bool()> mAfterStep;
    };

    namespace
    {
        // All the game tests share one X display, and several move its one pointer (a look
        // made by warping it, a window mapped under it): the X server's pointer and key events
        // reach whichever window lies under the pointer, and would move another test's cursor
        // between the motion and the click it pushed. Only the input a test pushes counts;
        // SDL hands pushed events past the filter, and its warp's relative motion past it too.
        int OnlyPushedInput(const SDL_Event* apEvent)
        {
            // SDL drops an event when its filter returns 0 and queues it when it returns 1. Quit
            // and window events take the default branch and still reach the game.
            switch (apEvent->type)
            {
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                return 0;
            default:
                return 1;
            }
        }
    } // namespace

    cGameHarness::cGameHarness()
    {
        // Called only for its side effect: it takes the snapshot of the renderer's switches before
        // this harness can start a game.
        StartStatics();
        char sCwd[4096];
        // If the directory cannot be read, msPreviousDir stays empty and the destructor does not
        // try to go back.
        if (getcwd(sCwd, sizeof(sCwd)) != nullptr)
            msPreviousDir = sCwd;
        if (const char* sHome = getenv("HOME"))
        {
            // Kept apart from the text, since a HOME that was set but empty must come back empty
            // and one that was not set must be removed.
            mbHadHome = true;
            msPreviousHome = sHome;
        }

        // The generated content, linked in; the configuration copied so tests may change it.
        const std::string sContent = VYR_CONTENT_DIR;
        std::error_code err;
        EXPECT_TRUE(vyrtest::LinkGameContent(sContent, mDir.Path(), "config"));
        // SetConfigKey() writes into this copy, so the content folder shared by the tests keeps
        // its own files. With the error code passed in, a failed copy is reported by the check
        // below and does not throw.
        std::filesystem::copy(sContent + "/config", mDir.File("config"),
                              std::filesystem::copy_options::recursive, err);
        EXPECT_FALSE(err) << err.message();
        // The fixture game starts in the engine's test level, not the shipped demo map, so a
        // test sees the same rooms whatever the demo holds; a test may start elsewhere.
        SetStartMap("test/demo/", "demo_level.map", "PlayerStartArea_1");
        std::filesystem::create_directory(Home());
        // Set before a boot, so that settings, profiles and the log go below the temporary folder
        // and not into the home of whoever runs the tests.
        setenv("HOME", Home().c_str(), 1);
        // Relative paths such as "config/main_init.cfg" now lead into the temporary folder.
        EXPECT_EQ(chdir(mDir.Path().c_str()), 0);
        // From here the game's time stands still between calls of AdvanceClockMs(), so the number
        // of logic steps does not depend on the machine's speed.
        cPlatform::SetApplicationTimeOverride(true, ClockMs());
    }

    void cGameHarness::AdvanceClockMs(double afMs)
    {
        mfClockMs += afMs;
        cPlatform::SetApplicationTimeOverride(true, ClockMs());
    }

    cGameHarness::~cGameHarness()
    {
        // First, because the game writes its settings on the way out and needs the temporary HOME
        // and working directory for that. The clock, HOME and the directory follow, all before the
        // mDir member is destroyed.
        Shutdown();
        cPlatform::SetApplicationTimeOverride(false, 0);
        if (mbHadHome)
            setenv("HOME", msPreviousHome.c_str(), 1);
        else
            unsetenv("HOME");
        if (!msPreviousDir.empty())
        {
            EXPECT_EQ(chdir(msPreviousDir.c_str()), 0);
        }
    }

    std::string cGameHarness::UserFolder(const std::string& asFolder) const
    {
        // Has to match the place where the game itself keeps its user files below HOME; LogText()
        // and the tests' settings files depend on it. It ends in a slash, so callers can add a
        // file name directly.
        return Home() + "/Library/Application Support/Kestrane/Morvane/" + asFolder + "/";
    }

    void cGameHarness::Write(const std::string& asRel, const std::string& asText) const
    {
        const std::filesystem::path path = mDir.File(asRel);
        // The parent folders are made as needed, so a test can write a file into a folder that the
        // content does not have.
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(vyrtest::WriteFile(path.string(), asText)) << asRel;
    }

    void cGameHarness::SetConfigKey(const std::string& asRel, const std::string& asSection,
                                    const std::string& asKey, const std::string& asValue) const
    {
        // Works on text lines, not on a parsed document: a section has to start in the first
        // column and stand on one line, closed by " />". Every line of that section is changed, as
        // the loop does not stop at the first.
        std::istringstream in(vyrtest::ReadFile(mDir.File(asRel)));
        std::string sOut;
        std::string sLine;
        bool bFound = false;
        // The space in front belongs to the search as well: looking for " Pos=" does not hit the
        // end of a longer key such as "StartPos=".
        const std::string sAttr = " " + asKey + "=\"" + asValue + "\"";
        while (std::getline(in, sLine))
        {
            if (sLine.rfind("<" + asSection + " ", 0) == 0 || sLine == "<" + asSection + " />")
            {
                bFound = true;
                const size_t lKey = sLine.find(" " + asKey + "=\"");
                if (lKey != std::string::npos)
                {
                    // Skips the space, the key, the equals sign and the opening quote to reach the
                    // value's first character: for File that is 4 + 3 = 7 past lKey. The next
                    // quote closes the value, and an empty value is closed right there.
                    const size_t lEnd = sLine.find('"', lKey + asKey.size() + 3);
                    sLine.replace(lKey, lEnd + 1 - lKey, sAttr);
                }
                else
                {
                    // The new key goes in front of the closing mark: Pos added to <StartMap
                    // File="x" /> gives <StartMap File="x" Pos="y" />. A line without " />" would
                    // make insert throw.
                    sLine.insert(sLine.rfind(" />"), sAttr);
                }
            }
            sOut += sLine + "\n";
        }
        // A section that is not there is added as a line of its own at the end, so an empty file
        // ends up with just that line.
        if (!bFound)
            sOut += "<" + asSection + sAttr + " />\n";
        Write(asRel, sOut);
    }

    ::testing::AssertionResult cGameHarness::Boot(const std::string& asCommandLine)
    {
        // Lets a test boot several times with one harness; the temporary folder stays, so a later
        // boot sees the files an earlier one saved.
        Shutdown();
        gpBase = new cKazBase();
        mbInitOk = KazStartUp(gpBase, asCommandLine);
        // A start can fail after the engine was made, so this asks for the engine and not for
        // success. The probe is then hooked in either way, and Shutdown() cleans up both cases.
        if (gpBase->mpEngine != nullptr)
        {
            vyrtest::PinGraphicsDriverModules();
            SDL_SetEventFilter(&OnlyPushedInput);
            mpProbe = new cProbe(this);
            // A global update runs whichever container is current, so the probe works in the menus
            // as well as in a level.
            gpBase->mpEngine->GetUpdater()->AddGlobalUpdate(mpProbe);
        }
        mbRan = false;
        if (mbInitOk)
            return ::testing::AssertionSuccess();
        return BootFailure("booting with the command line \"" + asCommandLine + "\"");
    }

    void cGameHarness::SetStartMap(const std::string& asFolder, const std::string& asFile,
                                   const std::string& asStart) const
    {
        // Takes effect at the next boot only, as it changes the file and not a running game. An
        // empty asStart leaves the position that the file already names.
        SetConfigKey("config/main_init.cfg", "StartMap", "File", asFile);
        SetConfigKey("config/main_init.cfg", "StartMap", "Folder", asFolder);
        if (!asStart.empty())
            SetConfigKey("config/main_init.cfg", "StartMap", "Pos", asStart);
    }

    ::testing::AssertionResult cGameHarness::BootAtMap(const std::string& asFolder,
                                                       const std::string& asFile,
                                                       const std::string& asStart)
    {
        SetStartMap(asFolder, asFile, asStart);
        // With the menu off the game goes straight to the map. This changes the default settings,
        // so a main_settings.cfg in the user folder with its own ShowMenu wins over it. The change
        // stays for later boots of the same harness.
        SetConfigKey("config/default_main_settings.cfg", "Main", "ShowMenu", "false");
        if (Boot())
            return ::testing::AssertionSuccess();
        return BootFailure("booting at " + asFolder + asFile + " (" + asStart + ")");
    }

    ::testing::AssertionResult cGameHarness::BootFailure(const std::string& asWhat) const
    {
        // The last lines are where a failed start says why.
        const std::string sLog = LogText();
        // Walks back one line break at a time, at most 30 of them. For the log "a\nb\n" the start
        // moves from 4 to 3, to 1 and then to 0, where no break is left and the whole text is
        // shown. An empty log skips the loop, and the lFrom > 0 check keeps lFrom - 1 from
        // wrapping around.
        size_t lFrom = sLog.size();
        for (int lLines = 0; lFrom > 0 && lLines < 30; ++lLines)
        {
            const size_t lPrev = sLog.rfind('\n', lFrom - 1);
            lFrom = lPrev == std::string::npos ? 0 : lPrev;
        }
        return ::testing::AssertionFailure()
               << asWhat << " failed: " << cString::To8Char(gpBase->msErrorMessage)
               << "\n--- log tail ---\n"
               << sLog.substr(lFrom);
    }

    void cGameHarness::Run(int alFrames, std::function<bool(int)> aOnFrame,
                           std::function<bool()> aAfterStep)
    {
        // The ASSERT macros return from this function only; the calling test goes on unless it
        // checks for the failure itself.
        ASSERT_TRUE(mbInitOk) << "the game did not start";
        ASSERT_FALSE(mbRan) << "the main loop runs once per boot";
        mbRan = true;
        // Everything is set before the loop starts, because control comes back only when the loop
        // ends. The step count is not set here, as OnDraw() clears it for each frame.
        mpProbe->mlFrames = alFrames;
        mpProbe->mlFrame = 0;
        mpProbe->mbDone = false;
        mpProbe->mOnFrame = std::move(aOnFrame);
        mpProbe->mAfterStep = std::move(aAfterStep);
        gpBase->Run();
    }

    void cGameHarness::Shutdown()
    {
        // Makes a second call harmless, which Boot() and the destructor count on: both call this
        // without knowing whether a game is running.
        if (gpBase == nullptr)
            return;
        // Exit() is the counterpart of a completed start, so a base whose start failed is only
        // deleted.
        if (mbInitOk)
            gpBase->Exit();
        delete gpBase;
        gpBase = nullptr;
        // Deleted after the base, since the engine's updater holds this pointer for as long as it
        // lives.
        delete mpProbe;
        mpProbe = nullptr;
        mbInitOk = false;
        StartStatics().Restore();
        // The game directs the log to its own file in the user folder while it runs. This points
        // it back at the test's capture, so lines written after the shutdown end up there.
        SetLogFile(cString::To16Char(vyrtest::LogCapture::CurrentLogPath()));
        SetUpdateLogFile(cString::To16Char(vyrtest::LogCapture::CurrentLogPath() + ".update"));
    }

    std::string cGameHarness::LogText() const
    {
        // Read from the file, so the text is still available after Shutdown().
        return vyrtest::ReadFile(UserFolder() + "vyr.log");
    }

    void cGameHarness::PushKey(eKey aKey, bool abDown, int alUnicode)
    {
        // The engine offers only the way from SDL key to its own key, so the table is searched
        // backwards. If several SDL keys map to aKey, the lowest one is taken; -1 stays when there
        // is none and fails the check below.
        int lSym = -1;
        for (int i = 0; i < SDLK_LAST; ++i)
        {
            if (cKeyboardSDL::SDLToKey(i) == aKey)
            {
                lSym = i;
                break;
            }
        }
        ASSERT_GE(lSym, 0) << "no SDL key for key " << aKey;
        SDL_Event event = {};
        event.type = abDown ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = abDown ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = static_cast<SDLKey>(lSym);
        // The character is given separately from the key, because SDL delivers both and the text
        // does not follow from the key code alone. The zeroed event means no modifier is reported
        // as held.
        event.key.keysym.unicode = static_cast<Uint16>(alUnicode);
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }

    void cGameHarness::PushMouseButton(int alSdlButton, bool abDown, int alX, int alY)
    {
        SDL_Event event = {};
        event.type = abDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = static_cast<Uint8>(alSdlButton);
        // SDL carries press and release twice, in the type and in the state, so both are set to
        // agree.
        event.button.state = abDown ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Uint16>(alX);
        event.button.y = static_cast<Uint16>(alY);
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }

    void cGameHarness::PushMouseMotion(int alX, int alY, int alRelX, int alRelY)
    {
        SDL_Event event = {};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<Uint16>(alX);
        event.motion.y = static_cast<Uint16>(alY);
        // The relative part is signed and taken as the caller gives it, not worked out from the
        // last position: a move to the left needs a negative alRelX even though alX already says
        // where the pointer ends up.
        event.motion.xrel = static_cast<Sint16>(alRelX);
        event.motion.yrel = static_cast<Sint16>(alRelY);
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }

    void cGameHarness::PushQuit()
    {
        SDL_Event event = {};
        // Not among the events the filter drops. A quit can end Run() before its frame count is
        // reached.
        event.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }

    cFrame cGameHarness::ReadFrame()
    {
        // The viewport is only the fallback for when SDL has no video surface, as it may be set to
        // something other than the full window. The call needs a live GL context, so it belongs
        // between Boot() and Shutdown(), for example in the frame callback.
        GLint vViewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, vViewport);
        SDL_Surface* pScreen = SDL_GetVideoSurface();
        const int lW = pScreen ? pScreen->w : vViewport[2];
        const int lH = pScreen ? pScreen->h : vViewport[3];
        return cFrame::ReadBackBuffer(lW, lH);
    }
} // namespace vyrtest
