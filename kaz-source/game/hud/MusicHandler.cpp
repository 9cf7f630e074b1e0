/*
 * Keeps a table of music requests indexed by priority and passes the top one to the engine's music
 * handler. Play and Stop edit the table, and PlayHighestPriority picks a successor when the top
 * slot falls free. Update counts time for danger, search and attack music, which go through the
 * same Play and Stop as outside requests, and then notices songs that have ended. mlCurrentMaxPrio
 * is the slot now playing, or -1 for none, and has to be kept in step with the table.
 */
#include "hud/MusicHandler.h"

#include "core/KazBase.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // The module's own enemy music sits above the script range's middle.
    const int kEnemyMusicBasePrio = 8;
    // Search music uses slot 8 and attack music slot 9, the base plus the kind, so both outrank
    // danger music.
    const int kDangerMusicPrio = 5;
} // namespace

cKazMusicHandler::cKazMusicHandler()
    : iKazUpdateable("KazMusicHandler"), mlCurrentMaxPrio(-1), mbSearchPlaying(false),
      mbAttackPlaying(false), mbEnemyClosePlaying(false), mpMusicHandler(nullptr), mlMaxPrio(10),
      mfInGameMusicVolume(1), mfDangerStartCount(0), mfDangerStopCount(0)
{
    if (gpBase->mpEngine->GetSound())
        mpMusicHandler = gpBase->mpEngine->GetSound()->GetMusicHandler();
    mfInGameMusicVolume =
        gpBase->mpSettings->mpGameConfig->GetFloat("Sound", "InGameMusicVolume", 1.0f);
    // Both ends of the range are valid, so a top of 10 needs 11 slots. The sizing is done in the
    // body because mvMusic is declared, and so built, before mlMaxPrio has its value.
    mvMusic.resize(mlMaxPrio + 1);
    for (int i = 0; i < eKazEnemyMusic_LastEnum; ++i)
        mvEnemyStartCount[i] = mvEnemyStopCount[i] = 0;
}

cKazMusicHandler::~cKazMusicHandler() {}

int cKazMusicHandler::ClampPrio(int alPrio) const
{
    if (alPrio < 0)
        return 0;
    return alPrio > mlMaxPrio ? mlMaxPrio : alPrio;
}

void cKazMusicHandler::Play(const tString& asFile, bool abLoop, float afVolume, float afFadeTime,
                            int alPrio, bool abResume, bool abSpecialEffect)
{
    if (alPrio < 0)
        Warning("Music priority %d is below 0; playing '%s' at priority 0.\n", alPrio,
                asFile.c_str());
    const int lPrio = ClampPrio(alPrio);
    cKazMusic& slot = mvMusic[lPrio];
    // Asking again for the file already in the slot changes nothing, not even volume or looping,
    // so a repeated call doesn't restart the song.
    if (slot.msFile == asFile)
        return;

    const float fVolume = afVolume * mfInGameMusicVolume;
    // An equal priority replaces the playing song. A lower one is only recorded below and waits: a
    // request at 3 while 8 plays is heard once the higher slots are free, provided it loops.
    if (lPrio >= mlCurrentMaxPrio)
    {
        // The fade is handed over as volume per second: volume 0.8 over 2 seconds gives 0.4.
        if (mpMusicHandler)
            mpMusicHandler->Play(asFile, fVolume, fVolume / afFadeTime, abLoop, abResume);
        mlCurrentMaxPrio = lPrio;
    }

    slot.mbSpecialEffect = abSpecialEffect;
    slot.mbLoop = abLoop;
    slot.mbResume = abResume;
    slot.mfVolume = fVolume;
    slot.msFile = asFile;
}

void cKazMusicHandler::Stop(float afFadeTime, int alPrio)
{
    if (alPrio < 0)
        Warning("Music priority %d is below 0; stopping priority 0.\n", alPrio);
    const int lPrio = ClampPrio(alPrio);
    cKazMusic& slot = mvMusic[lPrio];
    if (slot.msFile.empty())
        return;
    // Clears the file name only, so the volume can still be read below for the fade.
    slot.Reset();
    if (lPrio != mlCurrentMaxPrio)
        return;

    if (mpMusicHandler)
        mpMusicHandler->Stop(slot.mfVolume / afFadeTime);
    // Set before the search, since PlayHighestPriority leaves the value alone when it finds no
    // song.
    mlCurrentMaxPrio = -1;
    PlayHighestPriority();
}

// Walks down from the top to the first looping song, emptying the one-shot slots it passes. With a
// one-shot at 5 and a loop at 2, slot 5 is freed and 2 plays.
void cKazMusicHandler::PlayHighestPriority()
{
    for (int i = mlMaxPrio; i >= 0; --i)
    {
        cKazMusic& slot = mvMusic[i];
        if (slot.msFile.empty())
            continue;
        if (!slot.mbLoop)
        {
            // A one-shot song is never taken up again.
            slot.Reset();
            continue;
        }
        if (mpMusicHandler)
            mpMusicHandler->Play(slot.msFile, slot.mfVolume, 0.3f, true, slot.mbResume);
        mlCurrentMaxPrio = i;
        return;
    }
}

void cKazMusicHandler::Update(float afTimeStep)
{
    // With the player dead, the counts stand still and no ended song is replaced.
    if (GetPlayerHealth() <= 0)
        return;

    UpdateDangerMusic(afTimeStep);
    UpdateEnemyMusic(afTimeStep, eKazEnemyMusic_Search);
    UpdateEnemyMusic(afTimeStep, eKazEnemyMusic_Attack);

    if (mlCurrentMaxPrio >= 0 &&
        (mpMusicHandler == nullptr || mpMusicHandler->GetCurrentSong() == nullptr))
    {
        // The song of that slot ended or never started.
        mvMusic[mlCurrentMaxPrio].Reset();
        mlCurrentMaxPrio = -1;
        PlayHighestPriority();
    }
}

// Starts or stops the music of one kind from whether its enemy set is empty. Search is skipped
// entirely while attack music plays, so its counts hold their values.
void cKazMusicHandler::UpdateEnemyMusic(float afTimeStep, eKazEnemyMusic aKind)
{
    if (!IsMapLoaded())
        return;
    if (aKind == eKazEnemyMusic_Search && mbAttackPlaying)
        return;

    // A reference, so the assignments below reach the member flag of the right kind.
    bool& bPlaying = aKind == eKazEnemyMusic_Search ? mbSearchPlaying : mbAttackPlaying;
    const std::set<iKazEnemy*>& setEnemies = mvEnemySets[aKind];
    if (bPlaying)
    {
        if (!setEnemies.empty())
            return;
        mvEnemyStartCount[aKind] = 0;
        mvEnemyStopCount[aKind] += afTimeStep;
        if (mvEnemyStopCount[aKind] > 1.2f)
        {
            bPlaying = false;
            Stop(5.0f, kEnemyMusicBasePrio + aKind);
            mvEnemyStopCount[aKind] = 0;
        }
        return;
    }

    if (setEnemies.empty())
        return;
    mvEnemyStopCount[aKind] = 0;
    mvEnemyStartCount[aKind] += afTimeStep;
    // A short delay before the start: with steps of 0.05 the third step gets past it.
    if (mvEnemyStartCount[aKind] <= 0.1f)
        return;

    int lBestPrio = -9999;
    const tString* pSong = nullptr;
    for (iKazEnemy* pEnemy : setEnemies)
    {
        const tString& sMusic =
            aKind == eKazEnemyMusic_Search ? pEnemy->msSearchMusic : pEnemy->msAttackMusic;
        const int lPrio =
            aKind == eKazEnemyMusic_Search ? pEnemy->mlSearchMusicPrio : pEnemy->mlAttackMusicPrio;
        // Enemies without a song are passed over. On equal priority the first in the set's order
        // wins, which is pointer order and not the map's.
        if (!sMusic.empty() && lPrio > lBestPrio)
        {
            lBestPrio = lPrio;
            pSong = &sMusic;
        }
    }
    if (pSong == nullptr)
        return;
    const tString sSong = *pSong;

    // Frees the danger slot as well as its flag; a song left there would come back when the enemy
    // music stops.
    if (mbEnemyClosePlaying)
    {
        mbEnemyClosePlaying = false;
        Stop(2.0f, kDangerMusicPrio);
    }
    // Attack takes over from search. Emptying the search slot keeps that song from returning by
    // itself after the attack.
    if (aKind == eKazEnemyMusic_Attack && mbSearchPlaying)
    {
        mbSearchPlaying = false;
        Stop(2.0f, kEnemyMusicBasePrio + eKazEnemyMusic_Search);
    }

    Play(sSong, true, 1.0f, 1.5f, kEnemyMusicBasePrio + aKind, true, true);
    bPlaying = true;
    mvEnemyStartCount[aKind] = 0;
}

void cKazMusicHandler::UpdateDangerMusic(float afTimeStep)
{
    if (mbSearchPlaying || mbAttackPlaying || !IsMapLoaded())
        return;

    const std::vector<iKazEnemy*> vEnemies = GetMapEnemies();
    auto IsNear = [](const iKazEnemy* apEnemy)
    { return apEnemy->IsActive() && apEnemy->GetHealth() > 0 && apEnemy->GetPlayerInRange(); };

    if (mbEnemyClosePlaying)
    {
        // One enemy in range keeps the music going, even one without danger music of its own; only
        // the start below asks for a song.
        for (iKazEnemy* pEnemy : vEnemies)
            if (IsNear(pEnemy))
                return;
        mfDangerStartCount = 0;
        mfDangerStopCount += afTimeStep;
        if (mfDangerStopCount > 6.0f)
        {
            Stop(6.0f, kDangerMusicPrio);
            mbEnemyClosePlaying = false;
        }
        return;
    }

    const iKazEnemy* pCandidate = nullptr;
    for (iKazEnemy* pEnemy : vEnemies)
    {
        if (!IsNear(pEnemy) || pEnemy->msDangerMusic.empty())
            continue;
        // A strict comparison, so among equals the first in list order is taken: priorities 2, 5,
        // 5 give the second enemy.
        if (pCandidate == nullptr || pEnemy->mlDangerMusicPrio > pCandidate->mlDangerMusicPrio)
            pCandidate = pEnemy;
    }
    if (pCandidate == nullptr)
        return;

    mfDangerStopCount = 0;
    mfDangerStartCount += afTimeStep;
    if (mfDangerStartCount > 2.0f)
    {
        Play(pCandidate->msDangerMusic, true, 1.0f, 6.0f, kDangerMusicPrio, true, true);
        mbEnemyClosePlaying = true;
    }
}

// The set holds plain pointers that UpdateEnemyMusic follows, so an enemy has to be removed before
// it is deleted. Adding one twice has no further effect.
void cKazMusicHandler::AddEnemy(eKazEnemyMusic aKind, iKazEnemy* apEnemy)
{
    mvEnemySets[aKind].insert(apEnemy);
}

void cKazMusicHandler::RemoveEnemy(eKazEnemyMusic aKind, iKazEnemy* apEnemy)
{
    mvEnemySets[aKind].erase(apEnemy);
}

bool cKazMusicHandler::EnemyExist(eKazEnemyMusic aKind, iKazEnemy* apEnemy)
{
    return mvEnemySets[aKind].count(apEnemy) != 0;
}

void cKazMusicHandler::OnMapEnter(cKazMap*)
{
    // The playing flags stay; with empty sets the music stops through its own stop count.
    for (int i = 0; i < eKazEnemyMusic_LastEnum; ++i)
    {
        mvEnemySets[i].clear();
        Stop(2.0f, kEnemyMusicBasePrio + i);
    }
}

void cKazMusicHandler::OnMapLeave(cKazMap* apMap)
{
    // The sets must be empty before the loop, or the stop counts would not run. The loop has no
    // effect while the player is dead, as Update then returns at once.
    OnMapEnter(apMap);
    // Six seconds of the module's own counting, so enemy music is gone on the next map.
    for (int i = 0; i < 60; ++i)
        Update(0.1f);
}

// Clears the table, sets, flags and counts, but sends the engine no Stop; use StopAllMusic to fade
// out what is playing.
void cKazMusicHandler::Reset()
{
    for (cKazMusic& slot : mvMusic)
        slot.Reset();
    mlCurrentMaxPrio = -1;
    for (int i = 0; i < eKazEnemyMusic_LastEnum; ++i)
    {
        mvEnemySets[i].clear();
        mvEnemyStartCount[i] = mvEnemyStopCount[i] = 0;
    }
    mbSearchPlaying = false;
    mbAttackPlaying = false;
    if (mpMusicHandler)
        mpMusicHandler->ResetResumeData();
    mbEnemyClosePlaying = false;
    mfDangerStartCount = 0;
    mfDangerStopCount = 0;
}

bool cKazMusicHandler::IsMapLoaded()
{
    return gpBase->mpMapHandler->GetCurrentMap() != nullptr;
}

std::vector<iKazEnemy*> cKazMusicHandler::GetMapEnemies()
{
    std::vector<iKazEnemy*> vEnemies;
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    if (pMap == nullptr)
        return vEnemies;
    cKazEnemyIterator it = pMap->GetEnemyIterator();
    while (it.HasNext())
        vEnemies.push_back(it.Next());
    return vEnemies;
}

float cKazMusicHandler::GetPlayerHealth()
{
    return gpBase->mpPlayer->GetHealth();
}
