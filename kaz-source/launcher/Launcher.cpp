/*
 * Holds the game's settings while the player edits them, and starts the game with them. Start
 * loads the settings map, the paths, the main config and three presets, then fills the lists of
 * languages, sound devices and display modes before it reads the selected values. From then on an
 * edit goes through ValueChanged: Store keeps and announces the value, WriteBack puts it into the
 * main config in memory, and CheckEqualsPreset works out which quality preset the settings match.
 * SaveSettings writes the file, and Launch calls it before the game starts.
 */
#include "Launcher.h"

#include <algorithm>

#include <tinyxml.h>

#include "resources/ConfigFile.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"
#include "system/XmlFile.h"

using namespace vyr;

cLauncher::cLauncher(const cLauncherPlatform& aPlatform) : mPlatform(aPlatform) {}

cLauncher::~cLauncher()
{
    delete mpMainConfig;
    for (cConfigFile* pPreset : mvPresets)
        delete pPreset;
}

void cLauncher::Fail(const tString& asCaption, const tString& asText)
{
    msErrorCaption = asCaption;
    msError = asText;
    Error("%s %s\n", asCaption.c_str(), asText.c_str());
}

// The caller owns the result, which is null when loading fails. A user file that exists but cannot
// be loaded does not fall back to the default file.
cConfigFile* cLauncher::LoadConfigFile(const tWString& asDefaultFile, const tWString& asUserFile,
                                       bool abForceDefault)
{
    const bool bUseDefault = abForceDefault || !cPlatform::FileExists(asUserFile);
    cConfigFile* pFile = new cConfigFile(bUseDefault ? asDefaultFile : asUserFile);
    if (!pFile->Load())
    {
        delete pFile;
        return nullptr;
    }
    // Default values get the user file's name, so a later save goes to that file and leaves the
    // default one alone.
    if (bUseDefault)
        pFile->SetFileName(asUserFile);
    return pFile;
}

bool cLauncher::Start(const tWString& asInitFile, const tWString& asSettingsMap,
                      const tString& asCardDatabase, bool abMayStartAtOnce)
{
    // Without its map no control reaches the settings document: nothing could be edited.
    if (!mSettingsMap.Load(asSettingsMap))
    {
        Fail("Error loading configuration file!",
             "Could not load the settings map: " + cString::To8Char(asSettingsMap));
        return false;
    }
    if (!mPaths.InitPaths(asInitFile))
    {
        Fail("Error loading configuration file!",
             "Could not load main init file: " + cString::To8Char(asInitFile));
        return false;
    }
    if (mPlatform.mpRendererName)
        msRendererName = mPlatform.mpRendererName->GetRendererName();
    mpQualityChooser.reset(new cQualityChooser(asCardDatabase));

    const tWString sUserFile = mPaths.MainSettingsPath();
    const bool bUserFileExisted = cPlatform::FileExists(sUserFile);
    // With the crash flag present, the defaults replace the player's settings in memory; the user
    // file keeps its content until the next save.
    const bool bCrashed = cPlatform::FileExists(mPaths.msCrashFlagPath);
    if (bCrashed)
        Warning("The last start of the game stopped early; the default main settings are "
                "shown\n");
    mpMainConfig = LoadConfigFile(mPaths.msDefaultMainConfigPath, sUserFile, bCrashed);
    if (mpMainConfig == nullptr)
    {
        Fail("Error loading configuration file!",
             "Could not load main config file: " +
                 cString::To8Char(bCrashed || !bUserFileExisted ? mPaths.msDefaultMainConfigPath
                                                                : sUserFile));
        return false;
    }
    const tWString vPresetPaths[3] = {mPaths.msDefaultMainConfigPathLow,
                                      mPaths.msDefaultMainConfigPathMedium,
                                      mPaths.msDefaultMainConfigPathHigh};
    for (int i = 0; i < 3; ++i)
    {
        mvPresets[i] = new cConfigFile(vPresetPaths[i]);
        // A preset that cannot be read consists of the entries' defaults.
        mvPresets[i]->Load();
    }

    // This early way out leaves the lists and the selected values unfilled, so mbStartAtOnce has
    // to be looked at before they are used. A crash flag shows the launcher even where the setting
    // hides it.
    if (abMayStartAtOnce && !bCrashed &&
        !mpMainConfig->GetBool("Main", "ShowLauncher", kDefaultShowLauncher))
    {
        mbStartAtOnce = true;
        return true;
    }

    // The order matters: the texts must be loaded before FetchLanguages translates its labels, and
    // LoadSettings looks up the language and the sound device in the lists filled before it.
    LoadLanguage(mpMainConfig->GetString("Main", "StartLanguage", mPaths.msDefaultGameLanguage));
    FetchLanguages();
    FetchSoundDevices();
    FetchDisplayModes();
    LoadSettings();
    mTexts.UpdateLabels();
    mbSettingPreset = false;
    CheckEqualsPreset();
    // With no user file yet, preset 1 is chosen; the choice stays in memory until the settings are
    // saved.
    if (!bUserFileExisted)
        ValueChanged("Quality", cLauncherValue::Int(1));
    return true;
}

void cLauncher::LoadLanguage(const tString& asFile)
{
    mTexts.LoadLanguage(asFile, mPaths.msGameLanguageFolder, mPaths.msBaseLanguageFolder,
                        mPaths.msDefaultGameLanguage, mPaths.msDefaultBaseLanguage);
}

void cLauncher::FetchLanguages()
{
    tWStringList lstFiles;
    cPlatform::FindFilesInDir(lstFiles, cString::To16Char(mPaths.msGameLanguageFolder), L"*.lang");
    mvLanguages.clear();
    for (const tWString& sFile : lstFiles)
    {
        cLanguageEntry8 entry;
        entry.msFile = cString::To8Char(sFile);
        // "english.lang" gives the key "english", which is then looked up in the "Languages"
        // category.
        entry.msKey = entry.msFile.substr(0, entry.msFile.find('.'));
        entry.msLabel = mTexts.Translate(entry.msKey, "Languages");
        mvLanguages.push_back(entry);
    }
    std::stable_sort(mvLanguages.begin(), mvLanguages.end(),
                     [](const cLanguageEntry8& a, const cLanguageEntry8& b)
                     { return a.msLabel < b.msLabel; });
}

void cLauncher::FetchSoundDevices()
{
    std::string sNames;
    if (mPlatform.mpSoundDevices &&
        mPlatform.mpSoundDevices->GetSoundDevices(sNames, msDefaultSoundDevice))
    {
        // Fill gets a bare pointer without a length. The names are separated by null characters
        // and an empty name ends the list, so the two added ones guarantee an end whatever the
        // platform returned.
        sNames.append(2, '\0');
        mSoundDevices.Fill(sNames.c_str());
    }
    else
        mSoundDevices.Fill(nullptr);
}

void cLauncher::FetchDisplayModes()
{
    std::vector<std::pair<int, int>> vModes;
    if (mPlatform.mpDisplayModes)
        vModes = mPlatform.mpDisplayModes->GetDisplayModes();
    mDisplayModes.Fill(vModes, mpMainConfig->GetInt("Screen", "Width", kDefaultScreenWidth),
                       mpMainConfig->GetInt("Screen", "Height", kDefaultScreenHeight));
    // Store suffices here, as the size just came from the config and needs no writing back.
    // Without a selected mode nothing is stored.
    if (mDisplayModes.mlSelected >= 0)
        Store("Resolution", cLauncherValue::Int(mDisplayModes.mlSelected));
}

// A key absent from the file takes the setting's default, so two files that both lack it compare
// as equal in CheckEqualsPreset. A bool comes back as the integer 0 or 1.
cLauncherValue cLauncher::ReadValue(cConfigFile* apFile, const cLauncherSetting& aSetting)
{
    switch (aSetting.mType)
    {
    case eLauncherSettingType::Bool:
        return cLauncherValue::Int(
            apFile->GetBool(aSetting.msLevel, aSetting.msName, aSetting.DefaultBool()) ? 1 : 0);
    case eLauncherSettingType::Float:
        return cLauncherValue::Float(
            apFile->GetFloat(aSetting.msLevel, aSetting.msName, aSetting.DefaultFloat()));
    default:
        return cLauncherValue::Int(
            apFile->GetInt(aSetting.msLevel, aSetting.msName, aSetting.DefaultInt()));
    }
}

// Takes the selected values from the main config through Store, so nothing is written back and no
// preset check runs.
void cLauncher::LoadSettings()
{
    const tString sLanguage =
        mpMainConfig->GetString("Main", "StartLanguage", mPaths.msDefaultGameLanguage);
    int lDefaultIndex = -1, lIndex = -1;
    for (size_t i = 0; i < mvLanguages.size(); ++i)
    {
        if (lDefaultIndex < 0 && mvLanguages[i].msFile == mPaths.msDefaultGameLanguage)
            lDefaultIndex = static_cast<int>(i);
        if (mvLanguages[i].msFile == sLanguage)
        {
            lIndex = static_cast<int>(i);
            break;
        }
    }
    // A saved language that is not in the list gives way to the default one; when that is absent
    // too, -1 is stored.
    Store("Language", cLauncherValue::Int(lIndex >= 0 ? lIndex : lDefaultIndex));

    const int lDevice = mpMainConfig->GetInt("Sound", "Device", kDefaultSoundDevice);
    Store("OpenALDevice", cLauncherValue::Int(mSoundDevices.Select(lDevice, msDefaultSoundDevice)));

    for (const cLauncherSetting& setting : mSettingsMap.GetSettings())
    {
        if (!setting.HasKey() || (setting.mType != eLauncherSettingType::Int &&
                                  setting.mType != eLauncherSettingType::Bool &&
                                  setting.mType != eLauncherSettingType::Float))
            continue;
        cLauncherValue value = ReadValue(mpMainConfig, setting);
        // The game takes anisotropy below 1 as 1.
        if (setting.mType == eLauncherSettingType::Float && setting.msKey == "TextureAnisotropy" &&
            value.AsFloat() < 1.0f)
            value = cLauncherValue::Float(1.0f);
        Store(setting.msKey, value);
    }
}

void cLauncher::Store(const tString& asKey, const cLauncherValue& aValue)
{
    const cLauncherSetting* pSetting = mSettingsMap.Find(asKey);
    // A float entry holds a float whatever the caller gave; every other holds an integer.
    cLauncherValue value = aValue;
    if (pSetting && pSetting->mType == eLauncherSettingType::Float)
        value = cLauncherValue::Float(aValue.AsFloat());
    else if (value.IsFloat())
        value = cLauncherValue::Int(aValue.AsInt());
    // emplace does not overwrite an existing entry, so the old one has to go first.
    m_mapSelected.erase(asKey);
    m_mapSelected.emplace(asKey, value);
    // The value is in place by now, so the listener can read it with GetValue; in an edit the main
    // config still holds the old one.
    if (mValueListener)
        mValueListener(asKey);
}

void cLauncher::ValueChanged(const tString& asKey, const cLauncherValue& aValue)
{
    Store(asKey, aValue);
    const cLauncherSetting* pSetting = mSettingsMap.Find(asKey);
    // A key outside the settings map ends here: it is held in memory and does not reach the
    // config.
    if (pSetting == nullptr || mpMainConfig == nullptr)
        return;
    // Takes the stored value, not aValue, because Store may have changed its type.
    WriteBack(*pSetting, m_mapSelected.at(asKey));
    if (pSetting->mbPreset)
        CheckEqualsPreset();
}

// Changes the main config in memory; the file follows with SaveSettings. Some indices are turned
// into what the config holds: a language index becomes a file name, a resolution index a width and
// a height.
void cLauncher::WriteBack(const cLauncherSetting& aSetting, const cLauncherValue& aValue)
{
    const int lValue = aValue.AsInt();
    switch (aSetting.mType)
    {
    case eLauncherSettingType::Int:
    case eLauncherSettingType::OpenALDevice:
        mpMainConfig->SetInt(aSetting.msLevel, aSetting.msName, lValue);
        break;
    case eLauncherSettingType::Bool:
        mpMainConfig->SetBool(aSetting.msLevel, aSetting.msName, lValue != 0);
        if (aSetting.msKey == "Parallax")
            mpMainConfig->SetInt("Graphics", "ParallaxQuality", 0);
        break;
    case eLauncherSettingType::Float:
        mpMainConfig->SetFloat(aSetting.msLevel, aSetting.msName, aValue.AsFloat());
        break;
    case eLauncherSettingType::Language:
        // The cast turns a negative index such as -1 into a huge one, so this one comparison
        // catches both ends.
        if (static_cast<unsigned>(lValue) >= mvLanguages.size())
        {
            Warning("Language index %d is not in the list of %d languages\n", lValue,
                    static_cast<int>(mvLanguages.size()));
            break;
        }
        mpMainConfig->SetString(aSetting.msLevel, aSetting.msName, mvLanguages[lValue].msFile);
        LoadLanguage(mvLanguages[lValue].msFile);
        mTexts.UpdateLabels();
        // The labels are translated in place and the list is not sorted again, so the selected
        // index still means the same file. The listener comes last, when the texts and labels are
        // new.
        for (cLanguageEntry8& entry : mvLanguages)
            entry.msLabel = mTexts.Translate(entry.msKey, "Languages");
        if (mTextsListener)
            mTextsListener();
        break;
    case eLauncherSettingType::Resolution:
        if (static_cast<unsigned>(lValue) >= mDisplayModes.mvEntries.size())
        {
            Warning("Resolution index %d is not in the list of %d modes\n", lValue,
                    static_cast<int>(mDisplayModes.mvEntries.size()));
            break;
        }
        mpMainConfig->SetInt("Screen", "Width", mDisplayModes.mvEntries[lValue].mlWidth);
        mpMainConfig->SetInt("Screen", "Height", mDisplayModes.mvEntries[lValue].mlHeight);
        break;
    case eLauncherSettingType::Quality:
        // 3 stands for settings that match no preset, and loads nothing.
        if (lValue >= 0 && lValue <= 2)
            LoadPreset(mvPresets[lValue]);
        break;
    }
}

// Copies the preset's values one by one through ValueChanged, so that the main config and the
// listener follow. The filter has to agree with the one in CheckEqualsPreset, or a preset just
// loaded might not be recognised.
void cLauncher::LoadPreset(cConfigFile* apPreset)
{
    if (apPreset == nullptr)
        return;
    // Holds off CheckEqualsPreset while the preset is half applied. It could otherwise find no
    // match and set the quality to 3, or match another preset and load that one instead.
    mbSettingPreset = true;
    for (const cLauncherSetting& setting : mSettingsMap.GetSettings())
    {
        if (!setting.mbPreset || !setting.HasKey())
            continue;
        if (setting.mType != eLauncherSettingType::Int &&
            setting.mType != eLauncherSettingType::Bool &&
            setting.mType != eLauncherSettingType::Float)
            continue;
        ValueChanged(setting.msKey, ReadValue(apPreset, setting));
    }
    mbSettingPreset = false;
}

// Takes the first preset whose values all equal those of the main config, or 3 when none does.
// After preset 1 is loaded, changing one of its settings to a value that no preset has gives 3.
// Two identical presets report the lower index.
void cLauncher::CheckEqualsPreset()
{
    if (mbSettingPreset || mpMainConfig == nullptr)
        return;
    int lQuality = 3;
    for (int i = 0; i < 3 && lQuality == 3; ++i)
    {
        if (mvPresets[i] == nullptr)
            continue;
        bool bEqual = true;
        for (const cLauncherSetting& setting : mSettingsMap.GetSettings())
        {
            if (!setting.mbPreset || !setting.HasKey())
                continue;
            if (setting.mType != eLauncherSettingType::Int &&
                setting.mType != eLauncherSettingType::Bool &&
                setting.mType != eLauncherSettingType::Float)
                continue;
            if (!(ReadValue(mpMainConfig, setting) == ReadValue(mvPresets[i], setting)))
            {
                bEqual = false;
                break;
            }
        }
        if (bEqual)
            lQuality = i;
    }
    // For 0 to 2 this loads the matching preset once more, which repeats values the config already
    // yields. The "Quality" entry must not be marked mbPreset, since ValueChanged would then call
    // this method again without end.
    ValueChanged("Quality", cLauncherValue::Int(lQuality));
}

cConfigFile* cLauncher::GetPreset(int alIndex) const
{
    return alIndex >= 0 && alIndex < 3 ? mvPresets[alIndex] : nullptr;
}

bool cLauncher::GetValue(const tString& asKey, cLauncherValue& aValue) const
{
    auto it = m_mapSelected.find(asKey);
    if (it == m_mapSelected.end())
        return false;
    aValue = it->second;
    return true;
}

// The checks all come before ValueChanged, so refused text changes nothing and leaves its reason
// in asMessage. For a float entry "1.5" passes; for an integer one it parses but is refused.
bool cLauncher::SetFromText(const tString& asKey, const tString& asText, tString& asMessage)
{
    const cLauncherSetting* pSetting = mSettingsMap.Find(asKey);
    if (pSetting == nullptr && asKey != "GraphicsTab")
    {
        asMessage = "unknown setting '" + asKey + "'";
        return false;
    }
    cLauncherValue value = cLauncherValue::Int(0);
    const tString sLower = cString::ToLowerCase(asText);
    if (pSetting && pSetting->mType == eLauncherSettingType::Bool &&
        (sLower == "true" || sLower == "false"))
        value = cLauncherValue::Int(sLower == "true" ? 1 : 0);
    else if (!cLauncherValue::Parse(asText, value))
    {
        asMessage = "'" + asText + "' is not a number for '" + asKey + "'";
        return false;
    }
    const bool bFloatEntry = pSetting && pSetting->mType == eLauncherSettingType::Float;
    if (value.IsFloat() && !bFloatEntry)
    {
        asMessage = "'" + asKey + "' takes a whole number, not '" + asText + "'";
        return false;
    }
    if (pSetting && pSetting->mType == eLauncherSettingType::Bool && value.AsInt() != 0 &&
        value.AsInt() != 1)
    {
        asMessage = "'" + asKey + "' is on or off: 0, 1, true or false";
        return false;
    }
    size_t lListSize = 0;
    bool bIndexed = true;
    switch (pSetting ? pSetting->mType : eLauncherSettingType::Int)
    {
    case eLauncherSettingType::Language:
        lListSize = mvLanguages.size();
        break;
    case eLauncherSettingType::Resolution:
        lListSize = mDisplayModes.mvEntries.size();
        break;
    case eLauncherSettingType::OpenALDevice:
        lListSize = mSoundDevices.mvLabels.size();
        break;
    case eLauncherSettingType::Quality:
        // Three presets, and 3 for settings that match none of them.
        lListSize = 4;
        break;
    default:
        bIndexed = false;
    }
    if (bIndexed && static_cast<unsigned>(value.AsInt()) >= lListSize)
    {
        asMessage = "'" + asKey + "' is an index from 0 to " +
                    std::to_string(static_cast<int>(lListSize) - 1) + ", not " + asText;
        return false;
    }
    ValueChanged(asKey, value);
    return true;
}

// Picks the quality for a graphics card by its name. A rating from 0 to 2 selects that preset; any
// other, such as -1 for an unsupported card, leaves the settings alone. The rating is returned in
// either case.
int cLauncher::Detect(const tString& asRendererName, tString& asMessage)
{
    asMessage.clear();
    tString sClosest;
    int lRating = cQualityChooser::kNotListed;
    if (mpQualityChooser)
        lRating = mpQualityChooser->GetQualityRatingByCardString(asRendererName, sClosest);
    if (!sClosest.empty())
        asMessage = Translate("UnlistedVCardClosestMatch", "Launcher") + " " + sClosest;
    // An unlisted card gets preset 1, and so does a call made before Start has created the
    // chooser. The message here replaces the closest match set above.
    if (lRating == cQualityChooser::kNotListed)
    {
        asMessage = Translate("UnlistedVCard", "Launcher");
        lRating = 1;
    }
    if (lRating == -1)
        asMessage = Translate("UnsupportedVCard", "Launcher");
    if (lRating >= 0 && lRating <= 2)
        ValueChanged("Quality", cLauncherValue::Int(lRating));
    return lRating;
}

// With no value stored yet the tab counts as 0, so the first toggle gives 1.
void cLauncher::AdvancedToggle()
{
    cLauncherValue value = cLauncherValue::Int(0);
    const bool bHave = GetValue("GraphicsTab", value);
    ValueChanged("GraphicsTab", cLauncherValue::Int(!bHave || value.AsInt() == 0 ? 1 : 0));
}

bool cLauncher::SaveSettings()
{
    if (mpMainConfig == nullptr)
        return false;
    // A file that would not read back would stop the game and the next launcher start alike.
    TiXmlDocument check;
    // The text is parsed in memory before Save is reached, so a failure here leaves the earlier
    // file untouched.
    if (cXmlFile::Parse(mpMainConfig->GetText(), cString::To8Char(mpMainConfig->GetFileName()),
                        check) != eXmlFileResult::Loaded)
    {
        Error("The settings for '%s' would not read back; the file is left as it is\n",
              cString::To8Char(mpMainConfig->GetFileName()).c_str());
        return false;
    }
    return mpMainConfig->Save();
}

// apPid may be null and is written on success alone. asMessage is empty after a success and
// otherwise holds a text for the player; the game's path goes to the log.
bool cLauncher::Launch(const tString& asGamePath, tString& asMessage, pid_t* apPid)
{
    asMessage.clear();
    if (!SaveSettings())
    {
        // Starting now would run the game on settings the player did not choose.
        asMessage = "Could not save the settings to '" +
                    (mpMainConfig ? cString::To8Char(mpMainConfig->GetFileName()) : tString()) +
                    "'; the game was not started.";
        Error("%s\n", asMessage.c_str());
        return false;
    }
    pid_t lPid = 0;
    // Tested from left to right, so StartGame runs only with an existing path and a starter
    // present; a miss at any point ends in the same message.
    if (!asGamePath.empty() && cPlatform::FileExists(cString::To16Char(asGamePath)) &&
        mPlatform.mpGameStarter && mPlatform.mpGameStarter->StartGame(asGamePath, &lPid))
    {
        Log("Launched Morvane Game Via %s\n", asGamePath.c_str());
        if (apPid)
            *apPid = lPid;
        return true;
    }
    asMessage = "Could not start Morvane.";
    Error("%s (%s)\n", asMessage.c_str(), asGamePath.c_str());
    return false;
}
