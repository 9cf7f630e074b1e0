#pragma once
// What the launcher asks of the system, behind one small interface each, so the logic can be
// run without a display, sound card or video card. LauncherPlatformLinux.cpp answers them.
#include <sys/types.h>

#include <utility>
#include <vector>

#include "system/SystemTypes.h"

class iDisplayModeSource
{
public:
    virtual ~iDisplayModeSource() {}
    // Width and height of the main display's full-screen modes, in the system's order.
    virtual std::vector<std::pair<int, int>> GetDisplayModes() = 0;
};

class iSoundDeviceSource
{
public:
    virtual ~iSoundDeviceSource() {}
    // False when the sound library cannot list devices. Otherwise asNames gets the NUL-ended
    // names followed by one more NUL, and asDefault the system's default device.
    virtual bool GetSoundDevices(std::string& asNames, vyr::tString& asDefault) = 0;
};

class iRendererNameSource
{
public:
    virtual ~iRendererNameSource() {}
    // The OpenGL renderer string of a context never shown; empty when none can be made.
    virtual vyr::tString GetRendererName() = 0;
};

class iGameStarter
{
public:
    virtual ~iGameStarter() {}
    // Starts the program with no arguments and no shell, in the current folder; false when it
    // cannot be started. apPid gets the process id.
    virtual bool StartGame(const vyr::tString& asPath, pid_t* apPid) = 0;
};

class cLauncherPlatform
{
public:
    iDisplayModeSource* mpDisplayModes = nullptr;
    iSoundDeviceSource* mpSoundDevices = nullptr;
    iRendererNameSource* mpRendererName = nullptr;
    iGameStarter* mpGameStarter = nullptr;
};

// The Linux answers. The program's own folder comes from /proc/self/exe.
namespace LauncherLinux
{
    cLauncherPlatform CreatePlatform();
    void DestroyPlatform(cLauncherPlatform& aPlatform);
    // The folder of the running program, ending in '/'; empty when it cannot be read.
    vyr::tString ProgramFolder();
} // namespace LauncherLinux
