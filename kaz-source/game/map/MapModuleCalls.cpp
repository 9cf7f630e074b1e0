// What the map asks of modules above it (music). Each answers here once its module has the
// part; until then the answers are the empty ones. The player's placement is answered in
// MapCalls.cpp.
#include "map/AreaNodes.h"
#include "map/Map.h"

using namespace vyr;

void KazGetCheckPointMusicSlots(std::vector<cKazCheckPointMusicSlot>& avSlots,
                                float& afInGameMusicVolume)
{
    avSlots.clear();
    afInGameMusicVolume = 1;
}

void KazRestartCheckPointMusic(const tString& asFile, int alPrio, bool abResume, float afVolume)
{
    (void)asFile, (void)alPrio, (void)abResume, (void)afVolume;
}
