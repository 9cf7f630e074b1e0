/*
 * Turns the program's arguments into a list of commands and runs them on a launcher. Parse checks
 * only the shape of the arguments, filling the two paths and the command list; whether a key or
 * value is acceptable is found out in Run. Run goes through the list in order and stops at the
 * first failure. Changes gather in the launcher's settings and are saved once, either by a launch,
 * which ends the run, or after the last command.
 */
#include "LauncherCommandLine.h"

#include <ostream>

#include "Launcher.h"
#include "resources/ConfigFile.h"
#include "system/String.h"

using namespace vyr;

const char* cLauncherCommandLine::Usage()
{
    return "usage: Launcher [--start-folder DIR] [--game PATH] [list] [set KEY=VALUE]... "
           "[preset low|medium|high] [detect \"RENDERER\"] [launch]\n";
}

// Options may stand between commands, and a repeated one replaces the earlier path. After a
// failure the commands read so far stay in mvCommands, so the object should not be run.
bool cLauncherCommandLine::Parse(int alArgc, const char* const* apArgv, tString& asMessage)
{
    for (int i = 1; i < alArgc; ++i)
    {
        const tString sArg = apArgv[i];
        const bool bHasNext = i + 1 < alArgc;
        if (sArg == "--start-folder" || sArg == "--game")
        {
            if (!bHasNext)
            {
                asMessage = sArg + " needs a path";
                return false;
            }
            (sArg == "--game" ? msGamePath : msStartFolder) = apArgv[++i];
        }
        else if (sArg == "list" || sArg == "launch")
            mvCommands.push_back({sArg, ""});
        else if (sArg == "set" || sArg == "preset" || sArg == "detect")
        {
            if (!bHasNext)
            {
                asMessage = sArg + " needs an argument";
                return false;
            }
            const tString sValue = apArgv[++i];
            // "=5" is refused for its empty key, while "Key=" passes with an empty value. An empty
            // argument fails the find test first.
            if (sArg == "set" && (sValue.find('=') == tString::npos || sValue[0] == '='))
            {
                asMessage = "set takes KEY=VALUE, not '" + sValue + "'";
                return false;
            }
            // Run takes whatever is neither low nor medium as high, so other words must be stopped
            // here.
            if (sArg == "preset" && sValue != "low" && sValue != "medium" && sValue != "high")
            {
                asMessage = "preset is low, medium or high, not '" + sValue + "'";
                return false;
            }
            mvCommands.push_back({sArg, sValue});
        }
        else
        {
            asMessage = "unknown option or command '" + sArg + "'";
            return false;
        }
    }
    return true;
}

namespace
{
    // Settings come out in key order, since they lie in a std::map; the numbered lines use
    // positions in each list.
    void List(cLauncher& aLauncher, std::ostream& aOut)
    {
        for (const auto& entry : aLauncher.GetValues())
            aOut << entry.first << "=" << entry.second.ToString() << "\n";
        const std::vector<cLanguageEntry8>& vLanguages = aLauncher.GetLanguages();
        for (size_t i = 0; i < vLanguages.size(); ++i)
            aOut << "language." << i << "=" << vLanguages[i].msFile << " " << vLanguages[i].msLabel
                 << "\n";
        const cDisplayModeList& modes = aLauncher.GetDisplayModes();
        for (size_t i = 0; i < modes.mvEntries.size(); ++i)
            aOut << "resolution." << i << "=" << modes.mvEntries[i].msLabel << "\n";
        const cSoundDeviceList& devices = aLauncher.GetSoundDevices();
        for (size_t i = 0; i < devices.mvLabels.size(); ++i)
            aOut << "sounddevice." << i << "=" << devices.mvLabels[i] << "\n";
        aOut << "renderer=" << aLauncher.GetRendererName() << "\n";
    }
} // namespace

int cLauncherCommandLine::Run(cLauncher& aLauncher, const tString& asGamePath, std::ostream& aOut,
                              std::ostream& aErr) const
{
    bool bChanged = false;
    for (const cLauncherCommand& command : mvCommands)
    {
        if (command.msName == "list")
            List(aLauncher, aOut);
        else if (command.msName == "set")
        {
            // Splits at the first '=', which Parse has made sure of: "A=b=c" gives key "A" and
            // value "b=c".
            const size_t lEq = command.msArgument.find('=');
            tString sMessage;
            if (!aLauncher.SetFromText(command.msArgument.substr(0, lEq),
                                       command.msArgument.substr(lEq + 1), sMessage))
            {
                aErr << "Launcher: set: " << sMessage << "\n";
                return 1;
            }
            bChanged = true;
        }
        else if (command.msName == "preset")
        {
            const int lIndex =
                command.msArgument == "low" ? 0 : (command.msArgument == "medium" ? 1 : 2);
            // Goes the way of the Quality control, with the same 0, 1, 2 numbering as GetPreset.
            aLauncher.ValueChanged("Quality", cLauncherValue::Int(lIndex));
            bChanged = true;
        }
        else if (command.msName == "detect")
        {
            tString sMessage;
            const int lRating = aLauncher.Detect(command.msArgument, sMessage);
            aOut << "rating=" << lRating << "\n";
            if (!sMessage.empty())
                aOut << "message=" << sMessage << "\n";
            bChanged = true;
        }
        else if (command.msName == "launch")
        {
            tString sMessage;
            if (!aLauncher.Launch(asGamePath, sMessage))
            {
                aErr << "Launcher: " << sMessage << "\n";
                return 1;
            }
            // Launch has already saved, and commands after it are not run.
            return 0;
        }
    }
    // A run of list alone leaves the settings file untouched.
    if (bChanged && !aLauncher.SaveSettings())
    {
        aErr << "Launcher: could not save the settings to '"
             << cString::To8Char(aLauncher.GetMainConfig()->GetFileName()) << "'\n";
        return 1;
    }
    return 0;
}
