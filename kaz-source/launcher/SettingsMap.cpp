#include "SettingsMap.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <tinyxml.h>

#include "system/LowLevelSystem.h"
#include "system/String.h"
#include "system/XmlFile.h"

using namespace vyr;

namespace
{
    // An XML name as the settings files need it for sections and keys: a letter, '_' or ':'
    // first, then letters, digits, '.', '-', '_' or ':'; bytes of non-ASCII letters pass.
    bool IsXmlName(const char* asText)
    {
        if (asText == nullptr || *asText == 0)
            return false;
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(asText); *p; ++p)
        {
            const unsigned char c = *p;
            const bool bStart = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
                                c == ':' || c >= 0x80;
            const bool bInner = bStart || (c >= '0' && c <= '9') || c == '.' || c == '-';
            if (p == reinterpret_cast<const unsigned char*>(asText) ? !bStart : !bInner)
                return false;
        }
        return true;
    }

    // Types whose value the launcher writes at the entry's own section and key.
    bool WritesItsKey(eLauncherSettingType aType)
    {
        return aType != eLauncherSettingType::Resolution && aType != eLauncherSettingType::Quality;
    }

    struct cTypeName
    {
        eLauncherSettingType mType;
        const char* msName;
    };
    const cTypeName kTypeNames[] = {
        {eLauncherSettingType::Int, "Int"},
        {eLauncherSettingType::Bool, "Bool"},
        {eLauncherSettingType::Float, "Float"},
        {eLauncherSettingType::OpenALDevice, "OpenALDevice"},
        {eLauncherSettingType::Language, "Language"},
        {eLauncherSettingType::Resolution, "Resolution"},
        {eLauncherSettingType::Quality, "Quality"},
    };
} // namespace

bool cLauncherValue::Parse(const tString& asText, cLauncherValue& aValue)
{
    if (asText.empty())
        return false;
    errno = 0;
    char* pEnd = nullptr;
    const long lInt = std::strtol(asText.c_str(), &pEnd, 10);
    if (*pEnd == 0 && errno == 0 && lInt >= -2147483647L && lInt <= 2147483647L)
    {
        aValue = Int(static_cast<int>(lInt));
        return true;
    }
    errno = 0;
    const float fValue = std::strtof(asText.c_str(), &pEnd);
    if (*pEnd != 0 || errno != 0 || !std::isfinite(fValue))
        return false;
    aValue = Float(fValue);
    return true;
}

int cLauncherValue::AsInt() const
{
    if (!mbFloat)
        return mlInt;
    if (std::isnan(mfFloat))
        return 0;
    // 2^31 is the first float past the top; the bottom, -2^31, is itself an int.
    if (mfFloat >= 2147483648.0f)
        return 2147483647;
    if (mfFloat <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int>(mfFloat);
}

tString cLauncherValue::ToString() const
{
    if (!mbFloat)
        return std::to_string(mlInt);
    char sBuf[64];
    // The shortest text that reads back as the same float.
    for (int lDigits = 1; lDigits <= 9; ++lDigits)
    {
        snprintf(sBuf, sizeof(sBuf), "%.*g", lDigits, mfFloat);
        if (std::strtof(sBuf, nullptr) == mfFloat)
            break;
    }
    return sBuf;
}

bool cLauncherValue::operator==(const cLauncherValue& aOther) const
{
    if (mbFloat || aOther.mbFloat)
        return AsFloat() == aOther.AsFloat();
    return mlInt == aOther.mlInt;
}

int cLauncherSetting::DefaultInt() const
{
    return cString::ToInt(msDefault.c_str(), 0);
}
float cLauncherSetting::DefaultFloat() const
{
    return cString::ToFloat(msDefault.c_str(), 0.0f);
}
bool cLauncherSetting::DefaultBool() const
{
    return cString::ToBool(msDefault.c_str(), false);
}

bool cLauncherSettingsMap::TypeFromName(const tString& asName, eLauncherSettingType& aType)
{
    for (const cTypeName& entry : kTypeNames)
        if (asName == entry.msName)
        {
            aType = entry.mType;
            return true;
        }
    return false;
}

const char* cLauncherSettingsMap::TypeName(eLauncherSettingType aType)
{
    for (const cTypeName& entry : kTypeNames)
        if (entry.mType == aType)
            return entry.msName;
    return "?";
}

const cLauncherSetting* cLauncherSettingsMap::Find(const tString& asKey) const
{
    for (const cLauncherSetting& setting : mvSettings)
        if (setting.msKey == asKey)
            return &setting;
    return nullptr;
}

bool cLauncherSettingsMap::Load(const tWString& asFile)
{
    mvSettings.clear();
    const tString sFile = cString::To8Char(asFile);
    TiXmlDocument doc;
    const eXmlFileResult result = cXmlFile::Load(asFile, doc);
    if (result != eXmlFileResult::Loaded || doc.RootElement() == nullptr)
    {
        Error("Settings map '%s' could not be read: %s\n", sFile.c_str(),
              result == eXmlFileResult::NotOpened ? "missing or unreadable" : "not valid XML");
        return false;
    }
    for (TiXmlElement* pElem = doc.RootElement()->FirstChildElement("Setting"); pElem != nullptr;
         pElem = pElem->NextSiblingElement("Setting"))
    {
        cLauncherSetting setting;
        const char* pKey = pElem->Attribute("Key");
        const char* pType = pElem->Attribute("Type");
        if (pKey == nullptr || *pKey == 0 || pType == nullptr ||
            !TypeFromName(pType, setting.mType))
        {
            Error("Settings map '%s' line %d: an entry needs a Key and one of the seven Types\n",
                  sFile.c_str(), pElem->Row());
            mvSettings.clear();
            return false;
        }
        setting.msKey = pKey;
        if (Find(setting.msKey))
        {
            Error("Settings map '%s' line %d: key '%s' is listed twice\n", sFile.c_str(),
                  pElem->Row(), pKey);
            mvSettings.clear();
            return false;
        }
        const char* pLevel = pElem->Attribute("Level");
        const char* pName = pElem->Attribute("Name");
        const char* pDefault = pElem->Attribute("Default");
        const char* pPreset = pElem->Attribute("Preset");
        if (WritesItsKey(setting.mType) && (!IsXmlName(pLevel) || !IsXmlName(pName)))
        {
            Error("Settings map '%s' line %d: entry '%s' needs a Level and a Name that are XML "
                  "names (a letter or '_' first, then letters, digits, '.', '-' or '_')\n",
                  sFile.c_str(), pElem->Row(), pKey);
            mvSettings.clear();
            return false;
        }
        setting.msLevel = pLevel ? pLevel : "";
        setting.msName = pName ? pName : "";
        setting.msDefault = pDefault ? pDefault : "";
        setting.mbPreset = cString::ToBool(pPreset, false);
        mvSettings.push_back(setting);
    }
    if (!Check(sFile))
    {
        mvSettings.clear();
        return false;
    }
    return true;
}

bool cLauncherSettingsMap::Check(const tString& asFile) const
{
    struct cRequired
    {
        const char* msKey;
        eLauncherSettingType mType;
        const char* msLevel;
        const char* msName;
    };
    const cRequired kRequired[] = {
        {"Language", eLauncherSettingType::Language, "Main", "StartLanguage"},
        {"OpenALDevice", eLauncherSettingType::OpenALDevice, "Sound", "Device"},
        {"Resolution", eLauncherSettingType::Resolution, nullptr, nullptr},
        {"Quality", eLauncherSettingType::Quality, nullptr, nullptr},
    };
    for (const cRequired& req : kRequired)
    {
        const cLauncherSetting* pSetting = Find(req.msKey);
        if (pSetting == nullptr || pSetting->mType != req.mType ||
            (req.msLevel && (pSetting->msLevel != req.msLevel || pSetting->msName != req.msName)))
        {
            Error("Settings map '%s' lacks the entry '%s' of type %s%s%s%s%s\n", asFile.c_str(),
                  req.msKey, TypeName(req.mType), req.msLevel ? " at " : "",
                  req.msLevel ? req.msLevel : "", req.msLevel ? "/" : "",
                  req.msName ? req.msName : "");
            return false;
        }
        if (req.mType == eLauncherSettingType::Quality && pSetting->mbPreset)
        {
            Error("Settings map '%s': the entry 'Quality' cannot itself take part in presets\n",
                  asFile.c_str());
            return false;
        }
    }
    return true;
}
