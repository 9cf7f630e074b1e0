// Settings files.
#include "FuzzSupport.h"
#include "resources/ConfigFile.h"

// Writes the input over the same settings file each run and, only if it loads, asks for one value
// of each kind, passing a fallback with every request. The values themselves are dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::QuietLog(), true);
    (void)bInit;
    const std::string sPath = vyrfuzz::WriteInput("settings.cfg", apData, alSize);
    vyr::cConfigFile config(vyrfuzz::W(sPath));
    if (config.Load())
    {
        config.GetInt("Screen", "Width", 800);
        config.GetFloat("Sound", "Volume", 1);
        config.GetBool("Game", "Shadows", false);
        config.GetString("Game", "Language", "english.lang");
        config.GetVector3f("Game", "Start", vyr::cVector3f(0, 0, 0));
    }
    return 0;
}
