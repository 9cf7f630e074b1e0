// The launcher's settings map: the input read as the map; a map that loads holds the entries
// the launcher needs, each key once, and every section and key it writes reads back from a
// settings file.
#include <set>

#include <tinyxml.h>

#include "FuzzSupport.h"
#include "SettingsMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = []
    {
        vyrfuzz::QuietLog();
        return true;
    }();
    (void)bInit;
    const std::string sPath = vyrfuzz::WriteInput("map.cfg", apData, alSize);
    cLauncherSettingsMap map;
    if (!map.Load(vyrfuzz::W(sPath)))
    {
        if (!map.GetSettings().empty())
            __builtin_trap();
        return 0;
    }
    std::set<std::string> keys;
    for (const cLauncherSetting& setting : map.GetSettings())
        if (!keys.insert(setting.msKey).second)
            __builtin_trap();
    for (const cLauncherSetting& setting : map.GetSettings())
    {
        if (setting.mType == eLauncherSettingType::Resolution ||
            setting.mType == eLauncherSettingType::Quality)
            continue;
        TiXmlDocument doc;
        doc.Parse(("<" + setting.msLevel + " " + setting.msName + "=\"1\" />").c_str());
        if (doc.Error() || doc.RootElement() == nullptr ||
            doc.RootElement()->Attribute(setting.msName.c_str()) == nullptr)
            __builtin_trap();
    }
    for (const char* sKey : {"Language", "OpenALDevice", "Resolution", "Quality"})
        if (map.Find(sKey) == nullptr)
            __builtin_trap();
    return 0;
}
