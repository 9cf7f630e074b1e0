#pragma once
// The game started in the saving fixture map save_a with quick saves allowed, and what the
// saved-game tests do through it: run a map script line, pick an item up with the real mouse,
// press a key, and find and read the save files of the profile's folder.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "RoomFixture.h"
#include "ItemRoom.h"
#include "control/DebugHandler.h"
#include "core/KazBase.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "save/SaveHandler.h"
#include "system/Platform.h"
#include "system/String.h"

namespace vyrtest
{
    class cSaveRoom : public cRoomFixture
    {
    public:
        ::testing::AssertionResult Boot()
        {
            ::testing::AssertionResult booted =
                mGame.BootAtMap("test/game/save/", "save_a.map", "PlayerStart_SaveA");
            if (!booted)
                return booted;
            if (Map() == nullptr)
                return ::testing::AssertionFailure() << "no map after booting";
            gpBase->mpDebugHandler->mbAllowQuickSave = true;
            return ::testing::AssertionSuccess();
        }

        static bool AtMap(const std::string& asName)
        {
            return Map() && Map()->msName == asName && !gpBase->mpMapHandler->GetMapChangePending();
        }
        static void Script(const std::string& asLine) { Map()->RunScript(asLine); }

        static std::string SaveFolder()
        {
            return vyr::cString::To8Char(gpBase->mpSettings->msProfileSavePath);
        }
        // The ".sav" files of the save folder, sorted by name.
        // The numbers after the level in "<prefix>_<level>_<date>_<counter>.sav", then the
        // name itself for files that do not follow it.
        static std::pair<std::vector<long>, std::string> NameOrder(const std::string& asName)
        {
            std::vector<long> vNumbers;
            const std::string sStem = asName.substr(0, asName.rfind('.'));
            size_t lPos = 0;
            for (int lField = 0; lPos != std::string::npos; ++lField)
            {
                const size_t lNext = sStem.find('_', lPos);
                const std::string sField = sStem.substr(lPos, lNext - lPos);
                if (lField >= 2)
                    vNumbers.push_back(std::strtol(sField.c_str(), nullptr, 10));
                lPos = lNext == std::string::npos ? lNext : lNext + 1;
            }
            return {vNumbers, asName};
        }

        static std::vector<std::string> Saves()
        {
            vyr::tWStringList lstFiles;
            vyr::cPlatform::FindFilesInDir(lstFiles, gpBase->mpSettings->msProfileSavePath,
                                           L"*.sav");
            std::vector<std::string> vNames;
            for (const vyr::tWString& sName : lstFiles)
                vNames.push_back(vyr::cString::To8Char(sName));
            // Oldest first: by the date and counter in the name, whose numbers are not padded
            // (second 10 comes after second 9).
            std::sort(vNames.begin(), vNames.end(),
                      [](const std::string& a, const std::string& b)
                      { return NameOrder(a) < NameOrder(b); });
            return vNames;
        }

        static void Key(vyr::eKey aKey, bool abDown) { cGameHarness::PushKey(aKey, abDown); }

        // Text the log gained since the last call.
        std::string NewLog()
        {
            const std::string sLog = mGame.LogText();
            const std::string sNew = sLog.size() > mlLogRead ? sLog.substr(mlLogRead) : "";
            mlLogRead = sLog.size();
            return sNew;
        }

        cGameHarness mGame;

    private:
        size_t mlLogRead = 0;
    };

    // How often asNeedle stands in asText.
    inline size_t Count(const std::string& asText, const std::string& asNeedle)
    {
        size_t lCount = 0;
        for (size_t lPos = asText.find(asNeedle); lPos != std::string::npos;
             lPos = asText.find(asNeedle, lPos + 1))
            ++lCount;
        return lCount;
    }

    // Editing a save's text: the value of the first "var" named asField at or after the text
    // of asAfter; the first asFrom. False when the text lacks it.
    inline bool SetVal(std::string& asText, const std::string& asField, const std::string& asVal,
                       const std::string& asAfter = "")
    {
        const size_t lFrom = asAfter.empty() ? 0 : asText.find(asAfter);
        if (lFrom == std::string::npos)
            return false;
        const std::string sKey = "name=\"" + asField + "\" val=\"";
        const size_t lPos = asText.find(sKey, lFrom);
        if (lPos == std::string::npos)
            return false;
        const size_t lStart = lPos + sKey.size();
        asText.replace(lStart, asText.find('"', lStart) - lStart, asVal);
        return true;
    }

    inline bool Replace(std::string& asText, const std::string& asFrom, const std::string& asTo)
    {
        const size_t lPos = asText.find(asFrom);
        if (lPos == std::string::npos)
            return false;
        asText.replace(lPos, asFrom.size(), asTo);
        return true;
    }
} // namespace vyrtest
