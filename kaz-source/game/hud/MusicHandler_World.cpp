// cKazMusicHandler: what the world asks of the music, the enemies' sets and the check point's
// music.
#include "hud/MusicHandler.h"

using namespace vyr;

void cKazMusicHandler::AddEnemyToMusicSet(iKazEnemy* apEnemy, int alKind)
{
    // The kind is used as an array index, so a value other than 0 for search or 1 for attack is
    // ignored.
    if (alKind < 0 || alKind >= eKazEnemyMusic_LastEnum)
        return;
    AddEnemy(static_cast<eKazEnemyMusic>(alKind), apEnemy);
}

void cKazMusicHandler::RemoveEnemyFromMusicSet(iKazEnemy* apEnemy, int alKind)
{
    if (alKind < 0 || alKind >= eKazEnemyMusic_LastEnum)
        return;
    RemoveEnemy(static_cast<eKazEnemyMusic>(alKind), apEnemy);
}

void cKazMusicHandler::StopAllMusic(float afFadeSpeed)
{
    // Going upwards matters: the top song is stopped last, when no lower one is left to take over.
    // Downwards, each stop could start the next looping song.
    for (int i = 0; i <= GetMaxPrio(); ++i)
        Stop(afFadeSpeed, i);
}

void cKazMusicHandler::GetCheckPointMusicSlots(std::vector<cKazCheckPointMusicSlot>& avSlots,
                                               float& afInGameMusicVolume)
{
    avSlots.clear();
    afInGameMusicVolume = GetInGameMusicVolume();
    // Free slots are copied too, so the index equals the priority. Volumes include the in-game
    // factor, which is why it is returned as well: a stored 0.4 at factor 0.5 was requested as
    // 0.8.
    for (const cKazMusic& music : mvMusic)
    {
        cKazCheckPointMusicSlot slot;
        slot.msFile = music.msFile;
        slot.mbLoop = music.mbLoop;
        slot.mbResume = music.mbResume;
        slot.mfVolume = music.mfVolume;
        slot.mbSpecialEffect = music.mbSpecialEffect;
        avSlots.push_back(slot);
    }
}

void cKazMusicHandler::RestartCheckPointMusic(const tString& asFile, int alPrio, bool abResume,
                                              float afVolume)
{
    // The hunt's music and every request from before the death are forgotten.
    Reset();
    if (asFile.empty())
        return;
    Play(asFile, true, afVolume, 1, alPrio, abResume, false);
}
