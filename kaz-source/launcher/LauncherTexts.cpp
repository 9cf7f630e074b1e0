#include "LauncherTexts.h"

#include "resources/LanguageFile.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    struct cLabel
    {
        const char* msKey;
        const char* msCategory;
        const char* msEntry;
    };
    const cLabel kLabels[] = {
        {"tabGeneral", "Launcher", "TabGeneral"},
        {"tabGraphics", "Launcher", "TabGraphics"},
        {"tabSound", "Launcher", "TabSound"},
        {"lblDetect", "Launcher", "DetectSettings"},
        {"lblAdvanced", "Launcher", "ShowAdvanced"},
        {"lblBasic", "Launcher", "ShowBasic"},
        {"lblQuality", "Launcher", "Quality"},
        {"lblVideoDevice", "Launcher", "VideoDevice"},
        {"lblDevice", "Launcher", "SoundDevice"},
        {"lblShadowQuality", "Launcher", "ShadowQuality"},
        {"lblShadowResolution", "Launcher", "ShadowResolution"},
        {"lblTextureQuality", "OptionsMenu", "TexQuality"},
        {"lblLow", "OptionsMenu", "Low"},
        {"lblMedium", "OptionsMenu", "Medium"},
        {"lblHigh", "OptionsMenu", "High"},
        {"lblCustom", "Launcher", "Custom"},
        {"lblLanguage", "OptionsMenu", "Language"},
        {"lblResolution", "OptionsMenu", "Resolution"},
        {"lblFullScreen", "OptionsMenu", "FullScreen"},
        {"lblAnisotropy", "OptionsMenu", "Anisotropy"},
        {"lblSSAOResolution", "Launcher", "SSAORes"},
        {"lblSSAOSamples", "OptionsMenu", "SSAOSamples"},
        {"lblEdgeSmooth", "Launcher", "EdgeSmooth"},
        {"lblTextureFilter", "OptionsMenu", "TexFilter"},
        {"lblNearest", "OptionsMenu", "Nearest"},
        {"lblBilinear", "OptionsMenu", "Bilinear"},
        {"lblTrilinear", "OptionsMenu", "Trilinear"},
        {"lblWorldReflection", "OptionsMenu", "WorldReflection"},
        {"lblParallax", "Launcher", "Parallax"},
        {"lblOff", "Launcher", "Off"},
        {"lblOn", "Launcher", "On"},
        {"lblLaunch", "Launcher", "LaunchGame"},
        {"lblCancel", "Global", "Cancel"},
    };
} // namespace

cLauncherTexts::~cLauncherTexts()
{
    delete mpLangFile;
}

tStringVec cLauncherTexts::LoadLanguage(const tString& asLanguageFile, const tString& asGameFolder,
                                        const tString& asBaseFolder, const tString& asDefaultGame,
                                        const tString& asDefaultBase)
{
    delete mpLangFile;
    // Resource folders are the game's business; the launcher registers none.
    mpLangFile = new cLanguageFile(nullptr);
    const tString sFile = cString::SetFileExt(asLanguageFile, "lang");
    const tString sBaseFile = "base_" + sFile;
    tStringVec vPaths = {asGameFolder + sFile, asBaseFolder + sBaseFile};
    if (sFile != asDefaultGame)
        vPaths.push_back(asGameFolder + asDefaultGame);
    if (sBaseFile != asDefaultBase)
        vPaths.push_back(asBaseFolder + asDefaultBase);
    tStringVec vRead;
    for (const tString& sPath : vPaths)
    {
        if (mpLangFile->AddFromFile(sPath, false))
            vRead.push_back(sPath);
        else
            Warning("Language file '%s' could not be read; its texts come from the next file\n",
                    sPath.c_str());
    }
    return vRead;
}

tString cLauncherTexts::Translate(const tString& asEntry, const tString& asCategory)
{
    if (mpLangFile == nullptr)
        return "";
    return cString::S16BitToUTF8(mpLangFile->Translate(asCategory, asEntry));
}

void cLauncherTexts::UpdateLabels()
{
    for (const cLabel& label : kLabels)
        m_mapLabels[label.msKey] = Translate(label.msEntry, label.msCategory);
    m_mapLabels["lblSSAOSamples"] = "SSAO " + m_mapLabels["lblSSAOSamples"];
}

tString cLauncherTexts::Label(const tString& asKey) const
{
    auto it = m_mapLabels.find(asKey);
    return it == m_mapLabels.end() ? tString() : it->second;
}
