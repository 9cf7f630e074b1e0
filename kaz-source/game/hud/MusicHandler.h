#pragma once
// Music by priority: one request per priority 0 to 10, the highest one plays, and when it
// stops or ends the next lower looping request takes over. On its own the module plays the
// search and attack music of the enemies that registered themselves, and danger music while
// an enemy has the player in range.
#include <set>
#include <vector>

#include "core/KazUpdateable.h"
#include "core/WorldMusic.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cMusicHandler;
}
class iKazEnemy;

enum eKazEnemyMusic
{
    eKazEnemyMusic_Search,
    eKazEnemyMusic_Attack,
    eKazEnemyMusic_LastEnum
};

// One priority slot; an empty file marks it free.
class cKazMusic
{
public:
    // Frees the slot; the other fields keep their (meaningless) values.
    void Reset() { msFile = ""; }

    vyr::tString msFile;
    bool mbLoop = false;
    bool mbResume = false;
    // As played: the requested volume times the in-game music volume.
    float mfVolume = 0;
    // Enemy and danger music this module starts itself.
    bool mbSpecialEffect = false;
};

class cKazMusicHandler : public iKazUpdateable, public iKazWorldMusic
{
public:
    cKazMusicHandler();
    ~cKazMusicHandler() override;

    void OnStart() override {}
    void Update(float afTimeStep) override;
    void Reset() override;
    void OnMapEnter(cKazMap* apMap) override;
    void OnMapLeave(cKazMap* apMap) override;

    // Priorities above the top are the top; below 0 they are 0, with a warning.
    void Play(const vyr::tString& asFile, bool abLoop, float afVolume, float afFadeTime, int alPrio,
              bool abResume, bool abSpecialEffect);
    void Stop(float afFadeTime, int alPrio);
    void PlayHighestPriority();

    void AddEnemy(eKazEnemyMusic aKind, iKazEnemy* apEnemy);
    void RemoveEnemy(eKazEnemyMusic aKind, iKazEnemy* apEnemy);
    bool EnemyExist(eKazEnemyMusic aKind, iKazEnemy* apEnemy);

    // What the world asks of the music (MusicHandler_World.cpp).
    void AddEnemyToMusicSet(iKazEnemy* apEnemy, int alKind) override;
    void RemoveEnemyFromMusicSet(iKazEnemy* apEnemy, int alKind) override;
    void StopAllMusic(float afFadeSpeed) override;
    void GetCheckPointMusicSlots(std::vector<cKazCheckPointMusicSlot>& avSlots,
                                 float& afInGameMusicVolume) override;
    void RestartCheckPointMusic(const vyr::tString& asFile, int alPrio, bool abResume,
                                float afVolume) override;

    void UpdateEnemyMusic(float afTimeStep, eKazEnemyMusic aKind);
    void UpdateDangerMusic(float afTimeStep);

    int GetMaxPrio() const { return mlMaxPrio; }
    int GetCurrentMaxPrio() const { return mlCurrentMaxPrio; }
    const cKazMusic& GetSlot(int alPrio) const { return mvMusic[ClampPrio(alPrio)]; }
    float GetInGameMusicVolume() const { return mfInGameMusicVolume; }
    bool IsSearchPlaying() const { return mbSearchPlaying; }
    bool IsAttackPlaying() const { return mbAttackPlaying; }
    bool IsDangerPlaying() const { return mbEnemyClosePlaying; }

    std::vector<cKazMusic> mvMusic;
    int mlCurrentMaxPrio;
    std::set<iKazEnemy*> mvEnemySets[eKazEnemyMusic_LastEnum];
    bool mbSearchPlaying;
    bool mbAttackPlaying;
    bool mbEnemyClosePlaying;

protected:
    // Whether a map is loaded, and the enemies of the current map in list order.
    virtual bool IsMapLoaded();
    virtual std::vector<iKazEnemy*> GetMapEnemies();
    // The player's health; the dead player stops all counting.
    virtual float GetPlayerHealth();

private:
    int ClampPrio(int alPrio) const;

    vyr::cMusicHandler* mpMusicHandler;
    int mlMaxPrio;
    float mfInGameMusicVolume;

    float mvEnemyStartCount[eKazEnemyMusic_LastEnum];
    float mvEnemyStopCount[eKazEnemyMusic_LastEnum];
    float mfDangerStartCount;
    float mfDangerStopCount;
};
