#pragma once
// The play-test record: while the user settings switch it on, one text file per play-through
// in the main save folder, each line stamped with the play time and the player's state.
#include <cstdio>

#include "core/KazUpdateable.h"
#include "system/Platform.h"
#include "system/SystemTypes.h"

enum eKazProgressLogLevel
{
    eKazProgressLogLevel_Low,
    eKazProgressLogLevel_Medium,
    eKazProgressLogLevel_High,
};

// What an entry shows of the player.
struct cKazProgressLogPlayerValues
{
    float mfHealth = 0;
    float mfSanity = 0;
    float mfLampOil = 0;
    int mlTinderboxes = 0;
    int mlCoins = 0;
};

class cKazProgressLogHandler : public iKazUpdateable
{
public:
    cKazProgressLogHandler();
    ~cKazProgressLogHandler() override;

    // Counts logic steps while logging is on; the step's length does not matter.
    void Update(float afTimeStep) override;
    void LoadUserConfig() override;
    void SaveUserConfig() override;

    // Closes the open file and starts a new one; nothing while logging is off.
    void CreateAndResetLogFile();
    void AddLog(eKazProgressLogLevel aLevel, const vyr::tString& asMessage);
    // Characters above 255 are written as '?'.
    void AddLog(eKazProgressLogLevel aLevel, const vyr::tWString& asMessage);

    static vyr::tString LevelToString(eKazProgressLogLevel aLevel);

    // The text pieces, from their inputs alone.
    static vyr::tString FileName(const vyr::tWString& asProfile, const vyr::cDate& aDate,
                                 int alSequence);
    static vyr::tString Header(const vyr::tWString& asProfile, const vyr::cDate& aDate);
    static vyr::tString PlayTime(int alUpdateCount);
    static vyr::tString Entry(eKazProgressLogLevel aLevel, int alUpdateCount,
                              const vyr::tString& asMapName,
                              const cKazProgressLogPlayerValues& aPlayer,
                              const vyr::tString& asMessage);

    bool IsActive() const { return mbActive; }
    void SetActive(bool abX) { mbActive = abX; }
    int GetUpdateCount() const { return mlUpdateCount; }
    // The open log's path; empty while no file is open.
    const vyr::tWString& GetFilePath() const { return msFilePath; }

private:
    // The current map's name (unchanged without one) and the player's values, asked of the
    // game above the core (core/ProgressLogState.h).
    void ReadGameState(vyr::tString& asMap, cKazProgressLogPlayerValues& aPlayer);

    int mlUpdateCount;
    // The first name of a second is numbered 00; a later log of the same second counts up
    // instead of emptying the earlier one.
    int mlFileSeq;
    bool mbActive;
    FILE* mpFile;
    vyr::tWString msFilePath;
};
