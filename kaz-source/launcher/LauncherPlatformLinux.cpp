// The launcher's system parts on Linux: SDL's full-screen modes, OpenAL's device lists, the
// renderer string of a GLX context on a window never mapped, and posix_spawn for the game.
#include <AL/alc.h>
#include <GL/gl.h>
#include <GL/glx.h>
#include <SDL.h>
#include <X11/Xlib.h>
#include <limits.h>
#include <spawn.h>
#include <unistd.h>

#include <cstring>

#include "LauncherPlatform.h"
#include "impl/SDLDisplay.h"
#include "system/LowLevelSystem.h"

// POSIX leaves this declaration to the program. StartGame hands it on, so the game inherits the
// launcher's environment.
extern char** environ;

using namespace vyr;

namespace
{
    // Brings SDL up only for the query and shuts it down again. A failed start gives an empty
    // list, from which cDisplayModeList makes no entries and no selection.
    class cSDLDisplayModes : public iDisplayModeSource
    {
    public:
        std::vector<std::pair<int, int>> GetDisplayModes() override
        {
            std::vector<std::pair<int, int>> vModes;
            // The engine's own way in: X11 unless SDL_VIDEODRIVER names another driver.
            if (InitSDLWithDisplay(SDL_INIT_VIDEO) != 0)
            {
                Warning("No display modes: %s\n", DescribeDisplayFailure().c_str());
                return vModes;
            }
            SDL_Rect** ppModes = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_OPENGL);
            // (SDL_Rect**)-1 means any size: nothing to list.
            if (ppModes != nullptr && ppModes != reinterpret_cast<SDL_Rect**>(-1))
                for (int i = 0; ppModes[i] != nullptr; ++i)
                    vModes.emplace_back(ppModes[i]->w, ppModes[i]->h);
            // SDL owns the mode array, so the sizes are copied out before this. It closes every
            // SDL subsystem, so no other part of the program may be using SDL during the call.
            SDL_Quit();
            return vModes;
        }
    };

    class cALCSoundDevices : public iSoundDeviceSource
    {
    public:
        bool GetSoundDevices(std::string& asNames, tString& asDefault) override
        {
            // Without this extension neither output is touched, so the caller must look at the
            // result first.
            if (!alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT"))
                return false;
            const bool bAll = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT");
            // The default is taken from the same list the names come from, so it can match.
            const ALCchar* pList =
                alcGetString(nullptr, bAll ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
            const ALCchar* pDefault = alcGetString(nullptr, bAll ? ALC_DEFAULT_ALL_DEVICES_SPECIFIER
                                                                 : ALC_DEFAULT_DEVICE_SPECIFIER);
            asNames.clear();
            // Copies each name with its NUL; the string's own terminator serves as the closing
            // empty name. "A" and "BC" make five characters, and c_str() then ends in two NULs. A
            // null list leaves asNames empty.
            for (const char* p = pList; p && *p; p += strlen(p) + 1)
                asNames.append(p, strlen(p) + 1);
            // A std::string must not be built from a null pointer.
            asDefault = pDefault ? pDefault : "";
            return true;
        }
    };

    class cGLXRendererName : public iRendererNameSource
    {
    public:
        tString GetRendererName() override
        {
            Display* pDisplay = XOpenDisplay(nullptr);
            if (pDisplay == nullptr)
                return "";
            // Sizes are name and value pairs, while GLX_RGBA and GLX_DOUBLEBUFFER stand alone;
            // None ends the list. The sizes are minimums, and without a matching visual the name
            // stays empty.
            int vAttribs[] = {GLX_RGBA,
                              GLX_DOUBLEBUFFER,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_ALPHA_SIZE,
                              8,
                              GLX_DEPTH_SIZE,
                              24,
                              None};
            tString sName;
            XVisualInfo* pVisual = glXChooseVisual(pDisplay, DefaultScreen(pDisplay), vAttribs);
            if (pVisual)
            {
                XSetWindowAttributes attr = {};
                Window root = RootWindow(pDisplay, pVisual->screen);
                // The chosen visual may differ from the root window's, and such a window cannot
                // inherit the root's colormap.
                attr.colormap = XCreateColormap(pDisplay, root, pVisual->visual, AllocNone);
                // Never mapped: the context only has to exist to name its renderer.
                Window window = XCreateWindow(pDisplay, root, 0, 0, 16, 16, 0, pVisual->depth,
                                              InputOutput, pVisual->visual, CWColormap, &attr);
                GLXContext pContext = glXCreateContext(pDisplay, pVisual, nullptr, True);
                if (pContext && glXMakeCurrent(pDisplay, window, pContext))
                {
                    // Answers only while a context is current. The text is copied into sName
                    // before the context goes.
                    const GLubyte* pRenderer = glGetString(GL_RENDERER);
                    if (pRenderer)
                        sName = reinterpret_cast<const char*>(pRenderer);
                    // Released first, because GLX puts off destroying a context that is still
                    // current.
                    glXMakeCurrent(pDisplay, None, nullptr);
                }
                if (pContext)
                    glXDestroyContext(pDisplay, pContext);
                XDestroyWindow(pDisplay, window);
                XFreeColormap(pDisplay, attr.colormap);
                XFree(pVisual);
            }
            XCloseDisplay(pDisplay);
            return sName;
        }
    };

    class cSpawnGameStarter : public iGameStarter
    {
    public:
        // Returns as soon as the process exists and does not wait for it. A caller that wants the
        // game's exit status needs apPid.
        bool StartGame(const tString& asPath, pid_t* apPid) override
        {
            char* vArgv[] = {const_cast<char*>(asPath.c_str()), nullptr};
            pid_t lPid = 0;
            // The path is used as it stands, without a search through PATH. The error number is
            // the return value and not errno, hence strerror(lErr).
            const int lErr = posix_spawn(&lPid, asPath.c_str(), nullptr, nullptr, vArgv, environ);
            if (lErr != 0)
            {
                Error("Could not start '%s': %s\n", asPath.c_str(), strerror(lErr));
                return false;
            }
            if (apPid)
                *apPid = lPid;
            return true;
        }
    };
} // namespace

namespace LauncherLinux
{
    // The caller owns the four parts and gives them back through DestroyPlatform. cLauncher only
    // borrows them, so they must outlast its use of them.
    cLauncherPlatform CreatePlatform()
    {
        cLauncherPlatform platform;
        platform.mpDisplayModes = new cSDLDisplayModes();
        platform.mpSoundDevices = new cALCSoundDevices();
        platform.mpRendererName = new cGLXRendererName();
        platform.mpGameStarter = new cSpawnGameStarter();
        return platform;
    }

    void DestroyPlatform(cLauncherPlatform& aPlatform)
    {
        delete aPlatform.mpDisplayModes;
        delete aPlatform.mpSoundDevices;
        delete aPlatform.mpRendererName;
        delete aPlatform.mpGameStarter;
        // Nulls the pointers, so a second call on the same object deletes nothing. Other copies of
        // the struct keep their old pointers.
        aPlatform = cLauncherPlatform();
    }

    tString ProgramFolder()
    {
        char sBuf[PATH_MAX + 1];
        // readlink adds no NUL, so the string is built from the returned length.
        const ssize_t lLen = readlink("/proc/self/exe", sBuf, PATH_MAX);
        if (lLen <= 0)
            return "";
        tString sPath(sBuf, static_cast<size_t>(lLen));
        const size_t lSlash = sPath.rfind('/');
        // Keeps the slash: "/opt/kaz/Launcher" gives "/opt/kaz/", ready for a file name to be
        // added.
        return lSlash == tString::npos ? tString() : sPath.substr(0, lSlash + 1);
    }
} // namespace LauncherLinux
