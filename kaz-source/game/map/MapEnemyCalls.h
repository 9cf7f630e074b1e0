#pragma once
// What the map's enemy broadcasts need of the enemies above it. Defined in MapEnemyCalls.cpp
// beside the module setup.
#include "math/MathTypes.h"

namespace vyr
{
    class cAINode;
}

class cKazMap;

// To every active enemy of the map, or only those whose body sphere grown by the radius holds
// the position.
void KazMapBroadcastEnemyMessage(cKazMap* apMap, int alMessage, bool abInRangeOnly,
                                 const vyr::cVector3f& avPos, float afRadius, float afTime,
                                 bool abBindToState, const vyr::cVector3f& avCustom, float afCustom,
                                 int alCustom);
// A heard sound to every active enemy it reaches, at least 2 from the enemy's body, its
// loudness falling linearly from the minimum to the maximum distance.
void KazMapBroadcastEnemySound(cKazMap* apMap, const vyr::cVector3f& avPos, float afVolume,
                               float afMinDistance, float afMaxDistance);
// Every enemy of the map, active or not, switched off and put back to its start.
void KazMapResetEnemies(cKazMap* apMap);
// True when the node ends the path of any of the map's enemies.
bool KazMapAINodeIsEnemyGoal(cKazMap* apMap, vyr::cAINode* apNode);
// Active enemies with the player in their activation range.
int KazMapInRangeEnemyNum(cKazMap* apMap);
// The swing door of the ID: its state (-1 closed, 0 between, 1 open), closed and broken flags;
// 0 and false for an ID that is no swing door.
int KazMapSwingDoorState(cKazMap* apMap, int alID);
bool KazMapSwingDoorClosed(cKazMap* apMap, int alID);
bool KazMapSwingDoorBroken(cKazMap* apMap, int alID);
