// What the map's check point asks of the music module: the slots to record the looping music
// from when the check point is set, and that music started again when the player returns.
#include "core/KazBase.h"
#include "hud/MusicHandler.h"
#include "map/Map.h"

using namespace vyr;

void KazGetCheckPointMusicSlots(std::vector<cKazCheckPointMusicSlot>& avSlots,
                                float& afInGameMusicVolume)
{
    avSlots.clear();
    afInGameMusicVolume = 1;
    cKazMusicHandler* pMusic = gpBase ? gpBase->mpMusicHandler : nullptr;
    if (pMusic == nullptr)
        return;
    afInGameMusicVolume = pMusic->GetInGameMusicVolume();
    for (const cKazMusic& music : pMusic->mvMusic)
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

void KazRestartCheckPointMusic(const tString& asFile, int alPrio, bool abResume, float afVolume)
{
    if (gpBase == nullptr || gpBase->mpMusicHandler == nullptr)
        return;
    // The hunt's music and every request from before the death are forgotten.
    gpBase->mpMusicHandler->Reset();
    if (asFile.empty())
        return;
    gpBase->mpMusicHandler->Play(asFile, true, afVolume, 1, alPrio, abResume, false);
}
