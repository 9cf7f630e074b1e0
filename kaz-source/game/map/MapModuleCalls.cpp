// What the map asks of modules above it (player, music). Each answers here once its module
// has the part; until then the answers are the empty ones.
#include "map/AreaNodes.h"
#include "map/Map.h"

using namespace vyr;

void KazPlacePlayerAtStartNode(cKazNode_PlayerStart* apNode)
{
    (void)apNode;
}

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
