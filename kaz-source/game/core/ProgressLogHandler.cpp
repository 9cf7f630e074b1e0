/*
 * Writes a text log of a play-through, with entries stamped from a step counter and the game
 * state. CreateAndResetLogFile opens a fresh file and sets the counter to zero, Update advances
 * the counter, and AddLog formats and appends entries. Logging has to be active before the file is
 * created, because AddLog drops its message while no file is open. The formatting functions are
 * static and depend only on their arguments.
 */
#include "core/ProgressLogHandler.h"

#include "core/ProgressLogState.h"

#include <cmath>
#include <cstdio>

#include "core/KazBase.h"
#include "resources/ConfigFile.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Characters above 255 have no 8-bit form; in a file name, folder separators and control
    // characters would leave the save folder or break the name.
    tString ProfileTo8Bit(const tWString& asProfile, bool abForFileName)
    {
        tString sOut;
        for (wchar_t c : asProfile)
        {
            // Tested first, so a wide character is replaced before the cast to char could cut it
            // down to some unrelated byte.
            if (c > 255)
                sOut += '?';
            else if (abForFileName && (c < 32 || c == '/' || c == '\\' || c == 127))
                sOut += '_';
            else
                sOut += (char)c;
        }
        return sOut;
    }

    tString Rounded(float afX)
    {
        // Rounds halves upwards: 49.5 becomes 50 and 49.4 becomes 49. A plain cast would cut off
        // the fraction and show 49 for both.
        return cString::ToString((int)std::floor(afX + 0.5f), 0);
    }

    // More logs than this in one second would be a runaway caller.
    const int kMaxSequence = 1000;
} // namespace

cKazProgressLogHandler::cKazProgressLogHandler()
    : iKazUpdateable("KazProgressLogHandler"), mlUpdateCount(0), mlFileSeq(0), mbActive(false),
      mpFile(nullptr)
{
}

cKazProgressLogHandler::~cKazProgressLogHandler()
{
    if (mpFile)
        fclose(mpFile);
}

void cKazProgressLogHandler::Update(float)
{
    if (mbActive)
        ++mlUpdateCount;
}

void cKazProgressLogHandler::LoadUserConfig()
{
    // Without a user config the current setting stays as it is.
    if (gpBase->mpSettings->mpUserConfig)
        mbActive = gpBase->mpSettings->mpUserConfig->GetBool("Debug", "UseProgLog", false);
}

void cKazProgressLogHandler::SaveUserConfig()
{
    if (gpBase->mpSettings->mpUserConfig)
        gpBase->mpSettings->mpUserConfig->SetBool("Debug", "UseProgLog", mbActive);
}

tString cKazProgressLogHandler::LevelToString(eKazProgressLogLevel aLevel)
{
    switch (aLevel)
    {
    case eKazProgressLogLevel_Low:
        return "Low";
    case eKazProgressLogLevel_Medium:
        return "Medium";
    case eKazProgressLogLevel_High:
        return "High";
    }
    return "";
}

tString cKazProgressLogHandler::FileName(const tWString& asProfile, const cDate& aDate,
                                         int alSequence)
{
    // The month is counted from 0 in cDate, hence the + 1. A profile called "a/b" appears as
    // "a_b", which keeps the name a single file in the save folder.
    return "ProgLog_" + ProfileTo8Bit(asProfile, true) + "_" + cString::ToString(aDate.year, 4) +
           "_" + cString::ToString(aDate.month + 1, 2) + "_" +
           cString::ToString(aDate.month_day, 2) + "_" + cString::ToString(aDate.hours, 2) + "_" +
           cString::ToString(aDate.minutes, 2) + "_" + cString::ToString(aDate.seconds, 2) + "_" +
           cString::ToString(alSequence, 2) + ".log";
}

tString cKazProgressLogHandler::Header(const tWString& asProfile, const cDate& aDate)
{
    char vDate[64];
    snprintf(vDate, sizeof(vDate), "%d/%d - %d", aDate.month_day, aDate.month + 1, aDate.year);
    return "--- Morvane Progress Logger ----\n"
           "Player: " +
           ProfileTo8Bit(asProfile, false) + " Date: " + vDate +
           "\n"
           "---------------------------------\n";
}

// Takes 60 updates as one second, so 3600 make a minute and 216000 an hour. For 223330 updates the
// divisions give 1 hour, 62 % 60 = 2 minutes and 3722 % 60 = 2 seconds: "01:02:02".
tString cKazProgressLogHandler::PlayTime(int alUpdateCount)
{
    char vTime[48];
    snprintf(vTime, sizeof(vTime), "%02d:%02d:%02d", alUpdateCount / 216000,
             (alUpdateCount / 3600) % 60, (alUpdateCount / 60) % 60);
    return vTime;
}

tString cKazProgressLogHandler::Entry(eKazProgressLogLevel aLevel, int alUpdateCount,
                                      const tString& asMapName,
                                      const cKazProgressLogPlayerValues& aPlayer,
                                      const tString& asMessage)
{
    tString sOut = "# " + LevelToString(aLevel) + " # " + PlayTime(alUpdateCount) + " | " +
                   asMapName + " | H:" + Rounded(aPlayer.mfHealth) +
                   " | S:" + Rounded(aPlayer.mfSanity) + " | O:" + Rounded(aPlayer.mfLampOil) +
                   " | T:" + cString::ToString(aPlayer.mlTinderboxes, 0) +
                   " | C:" + cString::ToString(aPlayer.mlCoins, 0) + " \n > ";
    // Every line of the message gets its own " > " mark: "a\nb" is written as " > a" and " > b" on
    // separate lines. The mark for the first line is already in sOut.
    for (char c : asMessage)
    {
        sOut += c;
        if (c == '\n')
            sOut += " > ";
    }
    return sOut + "\n";
}

void cKazProgressLogHandler::CreateAndResetLogFile()
{
    if (!mbActive)
        return;
    if (mpFile)
    {
        fclose(mpFile);
        mpFile = nullptr;
    }

    const tWString sFolder = gpBase->mpSettings->msMainSavePath;
    const tWString sProfile = gpBase->mpSettings->msProfileName;
    const cDate date = cPlatform::GetDate();
    tWString sPath;
    // Opening with "w" empties an existing file, so the first number whose name is still free is
    // searched for. With 00 and 01 taken, the loop stops at 2.
    for (mlFileSeq = 0; mlFileSeq < kMaxSequence; ++mlFileSeq)
    {
        sPath = sFolder + cString::To16Char(FileName(sProfile, date, mlFileSeq));
        if (!cPlatform::FileExists(sPath))
            break;
    }

    // When all the numbers are taken nothing is opened, and the error branch below reports the
    // last path tried.
    if (mlFileSeq < kMaxSequence)
        mpFile = cPlatform::OpenFile(sPath, L"w");
    if (mpFile)
    {
        msFilePath = sPath;
        const tString sHeader = Header(sProfile, date);
        fwrite(sHeader.data(), 1, sHeader.size(), mpFile);
        // Flushed after the header and after every entry, so what was logged is already out of the
        // program's buffer if the game ends abruptly.
        fflush(mpFile);
    }
    else
    {
        msFilePath.clear();
        Error("Could not open progress log file '%s'!\n", cString::To8Char(sPath).c_str());
    }
    // The play time starts again even when the file could not be opened.
    mlUpdateCount = 0;
}

void cKazProgressLogHandler::AddLog(eKazProgressLogLevel aLevel, const tString& asMessage)
{
    if (!mbActive || mpFile == nullptr)
        return;

    // These values are written when the game state leaves them untouched, as it does with the map
    // name while there is no map.
    tString sMap = "NoMap";
    cKazProgressLogPlayerValues player;
    ReadGameState(sMap, player);

    const tString sEntry = Entry(aLevel, mlUpdateCount, sMap, player, asMessage);
    fwrite(sEntry.data(), 1, sEntry.size(), mpFile);
    fflush(mpFile);
}

void cKazProgressLogHandler::AddLog(eKazProgressLogLevel aLevel, const tWString& asMessage)
{
    // Passing false keeps line breaks in the message, so the narrow overload can still mark each
    // line.
    AddLog(aLevel, ProfileTo8Bit(asMessage, false));
}

void cKazProgressLogHandler::ReadGameState(tString& asMap, cKazProgressLogPlayerValues& aPlayer)
{
    gpBase->mCoreHooks.mpProgressLogState->ReadGameState(asMap, aPlayer);
}
