#pragma once
// The launcher's command line, for scripts and tests. Options first, then commands run in
// order on the loaded settings:
//   --start-folder DIR   the game's data folder (default: the current folder when it holds
//                        the main init file, else the one the program's folder names)
//   --game PATH          the program Launch starts (default: MorvaneDemo beside the launcher)
//   list                 every setting and list, one "key=value" a line
//   set KEY=VALUE        change a setting as its control would
//   preset low|medium|high
//   detect "RENDERER"    rate a renderer name and choose its quality
//   launch               save and start the game
// Settings changed by set, preset or detect are saved when the commands end without launch.
// With no command the window opens.
#include <iosfwd>
#include <vector>

#include "system/SystemTypes.h"

class cLauncher;

class cLauncherCommand
{
public:
    vyr::tString msName;
    vyr::tString msArgument;
};

class cLauncherCommandLine
{
public:
    // False, with asMessage, when an option or command is unknown or lacks its argument.
    bool Parse(int alArgc, const char* const* apArgv, vyr::tString& asMessage);

    // The exit code: 0 when every command did what it says, 1 otherwise; messages go to
    // aErr, listings to aOut.
    int Run(cLauncher& aLauncher, const vyr::tString& asGamePath, std::ostream& aOut,
            std::ostream& aErr) const;

    static const char* Usage();

    vyr::tString msStartFolder;
    vyr::tString msGamePath;
    std::vector<cLauncherCommand> mvCommands;
};
