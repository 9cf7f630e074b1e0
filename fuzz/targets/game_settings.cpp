// The game's start-up files: the input read as the main init file (with the user folders it
// makes under a private HOME), then as the main settings, which are limited, written back and
// read again.
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/ConfigHandler.h"
#include "core/KazBase.h"
#include "resources/ConfigFile.h"
#include "system/LowLevelSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = []
    {
        vyrfuzz::QuietLog();
        setenv("HOME", (vyrfuzz::Folder() + "/home").c_str(), 1);
        return true;
    }();
    (void)bInit;
    const std::string sPath = vyrfuzz::WriteInput("input.cfg", apData, alSize);

    {
        cKazBase base;
        base.ParseCommandLine(sPath);
        base.InitApp();
        // InitApp moves the log into the user folder it made.
        vyrfuzz::QuietLog();
    }

    cKazBase base;
    gpBase = &base;
    base.mpMainConfig = new vyr::cConfigFile(vyrfuzz::W(sPath));
    if (base.mpMainConfig->Load())
    {
        cKazConfigHandler handler;
        handler.LoadFrom(base.mpMainConfig, "english.lang", false);
        handler.SaveMainConfig();
        base.mpMainConfig->SetFileName(vyrfuzz::W(vyrfuzz::Folder() + "/saved.cfg"));
        if (base.mpMainConfig->Save())
        {
            vyr::cConfigFile again(vyrfuzz::W(vyrfuzz::Folder() + "/saved.cfg"));
            if (again.Load())
            {
                cKazConfigHandler reread;
                reread.LoadFrom(&again, "english.lang", false);
                if (reread.mlScreenWidth != handler.mlScreenWidth ||
                    reread.mlSoundStreamBufferSize != handler.mlSoundStreamBufferSize ||
                    reread.msScreenShotExt != handler.msScreenShotExt)
                    abort();
            }
        }
    }
    base.ExitConfig();
    gpBase = nullptr;
    return 0;
}
