#pragma once
// What the world asks of the music handler: the enemies' attack and search sets, the music
// stopped at death and the check point's music. Implemented by cKazMusicHandler.
#include <vector>

#include "system/SystemTypes.h"

class iKazEnemy;

// One music slot as a check point reads it; the volume is stored with the in-game music
// volume already applied.
class cKazCheckPointMusicSlot
{
public:
    vyr::tString msFile;
    bool mbLoop = false;
    bool mbResume = false;
    float mfVolume = 0;
    bool mbSpecialEffect = false;
};

class iKazWorldMusic
{
public:
    virtual ~iKazWorldMusic() = default;

    // kind: 0 search, 1 attack; other kinds do nothing.
    virtual void AddEnemyToMusicSet(iKazEnemy* apEnemy, int alKind) = 0;
    virtual void RemoveEnemyFromMusicSet(iKazEnemy* apEnemy, int alKind) = 0;
    // Every priority slot stopped with the fade speed.
    virtual void StopAllMusic(float afFadeSpeed) = 0;
    // The slots to record the looping music from, and the in-game music volume.
    virtual void GetCheckPointMusicSlots(std::vector<cKazCheckPointMusicSlot>& avSlots,
                                         float& afInGameMusicVolume) = 0;
    // Resets the music and plays the file, when not empty, looping with a 1 s fade.
    virtual void RestartCheckPointMusic(const vyr::tString& asFile, int alPrio, bool abResume,
                                        float afVolume) = 0;
};
