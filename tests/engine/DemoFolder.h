#pragma once
// The working folder the game program starts in: the generated content linked in (its main
// init file, settings, language files, fonts and the engine's core content), and HOME inside
// it, so the game's user folder and its log are made there too.
#include <string>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"

namespace demofolder
{
    // Called in the child before exec: links the content into the working folder asDir (the
    // current folder afterwards) and points HOME at asDir/home. False when a link fails.
    inline bool Enter(const std::string& asDir)
    {
        if (chdir(asDir.c_str()) != 0)
            return false;
        if (!vyrtest::LinkGameContent(VYR_CONTENT_DIR, asDir))
            return false;
        const std::string sHome = asDir + "/home";
        return mkdir(sHome.c_str(), 0755) == 0 && setenv("HOME", sHome.c_str(), 1) == 0;
    }

    // Where the game writes its log: the user folder the shipped main init file names.
    inline std::string LogPath(const std::string& asDir)
    {
        return asDir + "/home/Library/Application Support/Kestrane/Morvane/Demo/vyr.log";
    }
} // namespace demofolder
