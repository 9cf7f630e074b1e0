#pragma once
// What each launcher control edits: a data file of entries keyed by the control's key, each
// naming its main settings section and key, its type, default and whether the quality presets
// set it. The launcher needs four entries the window is built around; a map without them is
// refused.
#include <vector>

#include "system/SystemTypes.h"

enum class eLauncherSettingType
{
    Int,
    Bool,
    Float,
    OpenALDevice,
    Language,
    Resolution,
    Quality,
};

// A value held for a control: a float for "Float" entries, an integer for every other.
class cLauncherValue
{
public:
    static cLauncherValue Int(int alValue) { return cLauncherValue(false, alValue, 0.0f); }
    static cLauncherValue Float(float afValue) { return cLauncherValue(true, 0, afValue); }
    // "1.3" is a float, "2" an integer; false for anything else.
    static bool Parse(const vyr::tString& asText, cLauncherValue& aValue);

    bool IsFloat() const { return mbFloat; }
    // A float beyond the int range gives the nearest end of it, NaN gives 0.
    int AsInt() const;
    float AsFloat() const { return mbFloat ? mfFloat : static_cast<float>(mlInt); }
    vyr::tString ToString() const;
    bool operator==(const cLauncherValue& aOther) const;

private:
    cLauncherValue(bool abFloat, int alInt, float afFloat)
        : mbFloat(abFloat), mlInt(alInt), mfFloat(afFloat)
    {
    }
    bool mbFloat;
    int mlInt;
    float mfFloat;
};

class cLauncherSetting
{
public:
    vyr::tString msKey;
    eLauncherSettingType mType = eLauncherSettingType::Int;
    vyr::tString msLevel;
    vyr::tString msName;
    vyr::tString msDefault;
    bool mbPreset = false;

    // Reading and presets use only entries that name a section and a key.
    bool HasKey() const { return !msLevel.empty() && !msName.empty(); }
    int DefaultInt() const;
    float DefaultFloat() const;
    bool DefaultBool() const;
};

class cLauncherSettingsMap
{
public:
    // False, with a log line saying what is wrong, when the file is missing, not XML, holds an
    // entry it cannot use or lacks a required entry; the map is then empty.
    bool Load(const vyr::tWString& asFile);

    const std::vector<cLauncherSetting>& GetSettings() const { return mvSettings; }
    const cLauncherSetting* Find(const vyr::tString& asKey) const;

    static bool TypeFromName(const vyr::tString& asName, eLauncherSettingType& aType);
    static const char* TypeName(eLauncherSettingType aType);

private:
    bool Check(const vyr::tString& asFile) const;
    std::vector<cLauncherSetting> mvSettings;
};
