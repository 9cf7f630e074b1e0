#pragma once
// The launcher's logic without a window: it reads the main init file, loads the user's main
// settings (or the defaults), keeps the value of every control, writes each change straight
// into the settings document through the settings map, applies and recognises the quality
// presets, rates the video card and, on Launch, saves and starts the game. A window or the
// command line drives it through ValueChanged alone and reads back GetValue.
#include <functional>
#include <map>
#include <memory>

#include "LauncherLists.h"
#include "LauncherPaths.h"
#include "LauncherPlatform.h"
#include "LauncherTexts.h"
#include "QualityChooser.h"
#include "SettingsMap.h"

namespace vyr
{
    class cConfigFile;
}

class cLauncher
{
public:
    // The main settings keys the launcher reads beside the map, with the defaults the game's
    // key table gives them.
    static constexpr bool kDefaultShowLauncher = true;
    static constexpr int kDefaultSoundDevice = -1;
    static constexpr int kDefaultScreenWidth = 800;
    static constexpr int kDefaultScreenHeight = 600;

    // The platform parts are not owned; any may be null (nothing listed, no name, no start).
    explicit cLauncher(const cLauncherPlatform& aPlatform);
    ~cLauncher();
    cLauncher(const cLauncher&) = delete;
    cLauncher& operator=(const cLauncher&) = delete;

    // Everything up to showing the window, relative to the current folder. False when the
    // program cannot go on; GetError then says why, and the caller shows it and ends. With
    // abMayStartAtOnce, a start that will launch at once (StartsGameAtOnce) stops before the
    // lists and texts, which it does not need.
    bool Start(const vyr::tWString& asInitFile, const vyr::tWString& asSettingsMap,
               const vyr::tString& asCardDatabase, bool abMayStartAtOnce = true);
    const vyr::tString& GetError() const { return msError; }
    const vyr::tString& GetErrorCaption() const { return msErrorCaption; }
    // ShowLauncher is off and the last start did not crash: launch without a window.
    bool StartsGameAtOnce() const { return mbStartAtOnce; }

    // The one way a control's value changes: stored, written into the settings document by
    // its entry's type, and the quality recomputed when the entry takes part in presets.
    void ValueChanged(const vyr::tString& asKey, const cLauncherValue& aValue);
    // The same from text ("1.3", "true"); false, with asMessage, for an unknown key or a value
    // the key cannot take.
    bool SetFromText(const vyr::tString& asKey, const vyr::tString& asText,
                     vyr::tString& asMessage);
    bool GetValue(const vyr::tString& asKey, cLauncherValue& aValue) const;
    const std::map<vyr::tString, cLauncherValue>& GetValues() const { return m_mapSelected; }
    // Called after every stored value, so a window can show it.
    void SetValueListener(std::function<void(const vyr::tString&)> aListener)
    {
        mValueListener = std::move(aListener);
    }
    // Called after the language changed and every text was renewed.
    void SetTextsListener(std::function<void()> aListener)
    {
        mTextsListener = std::move(aListener);
    }

    // Copies a preset's values into the controls; null does nothing.
    void LoadPreset(vyr::cConfigFile* apPreset);
    // Sets "Quality" to the first preset the settings equal, or 3 (Custom).
    void CheckEqualsPreset();
    // 0 Low, 1 Medium, 2 High.
    vyr::cConfigFile* GetPreset(int alIndex) const;

    // Rates the renderer name and sets the quality from it; asMessage gets the text to show
    // (empty when there is none).
    int Detect(const vyr::tString& asRendererName, vyr::tString& asMessage);
    void AdvancedToggle();

    // Writes the settings document; false (logged) when it cannot be written.
    bool SaveSettings();
    // Saves, then starts the game at asGamePath. False with asMessage when the save failed
    // (the game is then not started) or the game could not be started.
    bool Launch(const vyr::tString& asGamePath, vyr::tString& asMessage, pid_t* apPid = nullptr);

    vyr::tString Translate(const vyr::tString& asEntry, const vyr::tString& asCategory)
    {
        return mTexts.Translate(asEntry, asCategory);
    }
    const cLauncherTexts& GetTexts() const { return mTexts; }
    const vyr::tString& GetRendererName() const { return msRendererName; }
    const std::vector<cLanguageEntry8>& GetLanguages() const { return mvLanguages; }
    const cDisplayModeList& GetDisplayModes() const { return mDisplayModes; }
    const cSoundDeviceList& GetSoundDevices() const { return mSoundDevices; }
    const cLauncherSettingsMap& GetSettingsMap() const { return mSettingsMap; }
    const cLauncherPaths& GetPaths() const { return mPaths; }
    vyr::cConfigFile* GetMainConfig() const { return mpMainConfig; }
    const cQualityChooser* GetQualityChooser() const { return mpQualityChooser.get(); }

    // Opens the main settings: the user's file unless forced or missing, else the default,
    // which is then bound to the user's path so that a save makes the user's file.
    static vyr::cConfigFile* LoadConfigFile(const vyr::tWString& asDefaultFile,
                                            const vyr::tWString& asUserFile, bool abForceDefault);

private:
    void Store(const vyr::tString& asKey, const cLauncherValue& aValue);
    void WriteBack(const cLauncherSetting& aSetting, const cLauncherValue& aValue);
    void LoadSettings();
    void LoadLanguage(const vyr::tString& asFile);
    void FetchLanguages();
    void FetchSoundDevices();
    void FetchDisplayModes();
    cLauncherValue ReadValue(vyr::cConfigFile* apFile, const cLauncherSetting& aSetting);
    void Fail(const vyr::tString& asCaption, const vyr::tString& asText);

    cLauncherPlatform mPlatform;
    cLauncherPaths mPaths;
    cLauncherSettingsMap mSettingsMap;
    cLauncherTexts mTexts;
    std::unique_ptr<cQualityChooser> mpQualityChooser;
    vyr::cConfigFile* mpMainConfig = nullptr;
    vyr::cConfigFile* mvPresets[3] = {nullptr, nullptr, nullptr};
    bool mbSettingPreset = false;
    bool mbStartAtOnce = false;
    vyr::tString msRendererName;
    vyr::tString msDefaultSoundDevice;
    std::map<vyr::tString, cLauncherValue> m_mapSelected;
    std::vector<cLanguageEntry8> mvLanguages;
    cDisplayModeList mDisplayModes;
    cSoundDeviceList mSoundDevices;
    std::function<void(const vyr::tString&)> mValueListener;
    std::function<void()> mTextsListener;
    vyr::tString msError;
    vyr::tString msErrorCaption;
};
