// The launcher program: the window, or the commands of its command line (LauncherCommandLine.h).
#include <gtk/gtk.h>
#include <unistd.h>

#include <iostream>

#include "Launcher.h"
#include "LauncherCommandLine.h"
#include "LauncherPlatform.h"
#include "gtk/LauncherWindow.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const wchar_t* kInitFile = L"config/main_init.cfg";
    const wchar_t* kSettingsMap = L"launcher/launcher_settings_map.cfg";
    const char* kCardDatabase = "launcher/launcher_card_database.cfg";

    bool gbWindow = false;

    // Engine message boxes (a card database that cannot be read) as dialogs while the window
    // runs, on stderr otherwise.
    void MessageBoxHandler(eMsgBoxType, const tString& asCaption, const tString& asText)
    {
        if (gbWindow)
            cLauncherWindow::ShowAlert(nullptr, asCaption, asText, "");
        else
            std::cerr << asCaption << ": " << asText << "\n";
    }

    // The data folder: the one given, else the current folder when it holds the game's data,
    // else the one the program's own folder names.
    bool EnterStartFolder(const tString& asGiven)
    {
        tString sFolder = asGiven;
        if (sFolder.empty())
        {
            if (cPlatform::FileExists(kInitFile))
                return true;
            sFolder = LauncherLinux::ProgramFolder() + VYR_LAUNCHER_START_FOLDER;
        }
        if (chdir(sFolder.c_str()) != 0)
        {
            std::cerr << "Launcher: cannot enter the data folder '" << sFolder << "'\n";
            return false;
        }
        return true;
    }
} // namespace

int main(int argc, char** argv)
{
    // The launcher keeps no log file: its lines go to stderr, where a terminal or the
    // session's journal has them.
    SetLogFile(L"/dev/stderr");
    cLauncherCommandLine commandLine;
    tString sMessage;
    if (!commandLine.Parse(argc, argv, sMessage))
    {
        std::cerr << "Launcher: " << sMessage << "\n" << cLauncherCommandLine::Usage();
        return 2;
    }
    // Working folder and game are fixed before anything relative is read.
    const tString sGamePath = commandLine.msGamePath.empty()
                                  ? LauncherLinux::ProgramFolder() + "MorvaneDemo"
                                  : commandLine.msGamePath;
    if (!EnterStartFolder(commandLine.msStartFolder))
        return 1;

    const bool bWindow = commandLine.mvCommands.empty();
    if (bWindow && !gtk_init_check(&argc, &argv))
    {
        std::cerr << "Launcher: no display for the window; the command line works without "
                     "one\n"
                  << cLauncherCommandLine::Usage();
        return 1;
    }
    gbWindow = bWindow;
    cPlatform::SetMessageBoxHandler(MessageBoxHandler);

    cLauncherPlatform platform = LauncherLinux::CreatePlatform();
    int lResult = 0;
    {
        cLauncher launcher(platform);
        if (!launcher.Start(kInitFile, kSettingsMap, kCardDatabase, bWindow))
        {
            if (bWindow)
                cLauncherWindow::ShowAlert(nullptr, launcher.GetErrorCaption(), launcher.GetError(),
                                           "");
            else
                std::cerr << "Launcher: " << launcher.GetError() << "\n";
            lResult = 1;
        }
        else if (launcher.StartsGameAtOnce())
        {
            if (!launcher.Launch(sGamePath, sMessage))
            {
                cLauncherWindow::ShowAlert(nullptr, "", sMessage, "");
                lResult = 1;
            }
        }
        else if (!bWindow)
            lResult = commandLine.Run(launcher, sGamePath, std::cout, std::cerr);
        else
        {
            cLauncherWindow window(launcher, sGamePath);
            window.SetOnLaunched([](pid_t) { gtk_main_quit(); });
            window.SetOnClosed([]() { gtk_main_quit(); });
            gtk_widget_show(window.GetWindow());
            gtk_main();
        }
    }
    LauncherLinux::DestroyPlatform(platform);
    return lResult;
}
