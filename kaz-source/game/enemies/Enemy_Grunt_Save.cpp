// cKazEnemy_Grunt: the Grunt's save record: what every enemy saves, and the two values of its own
// that a save taken mid-search or on arrival at a patrol node needs to carry on from where it was.
#include <algorithm>
#include <cmath>

#include "core/KazBase.h"
#include "core/WorldMusic.h"
#include "enemies/EnemyQueries.h"
#include "enemies/Enemy_Grunt.h"
#include "player/Player.h"

using namespace vyr;

namespace
{
    // The music sets of the hunt's states (as in Enemy_Grunt_Hunt.cpp).
    const int kMusicSearch = 0;
    const int kMusicAttack = 1;

    // A time from the file: an endless or negative one is none, and none is longer than the
    // longest the entity file allows.
    float SavedTime(float afValue, float afMax)
    {
        if (!std::isfinite(afValue) || afValue < 0)
            return 0;
        return std::min(afValue, std::max(afMax, 0.0f));
    }
} // namespace

void cKazEnemy_Grunt::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEnemy::SaveToSaveData(apSaveData);
    cKazEnemy_Grunt_SaveData* pData = static_cast<cKazEnemy_Grunt_SaveData*>(apSaveData);
    pData->mfSearchTimeLeft = mfSearchTimeLeft;
    pData->mfPatrolWaitTime = mfPatrolWaitTime;
}

void cKazEnemy_Grunt::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEnemy::LoadFromSaveData(apSaveData);
    cKazEnemy_Grunt_SaveData* pData = static_cast<cKazEnemy_Grunt_SaveData*>(apSaveData);
    mfSearchTimeLeft = SavedTime(pData->mfSearchTimeLeft, mfPlayerSearchTime);
    // A patrol node's wait has no limit of its own in the file.
    mfPatrolWaitTime = SavedTime(pData->mfPatrolWaitTime, 3600);
}

void cKazEnemy_Grunt::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEnemy::SetupSaveData(apSaveData);
    // The states' Enter does not run again: a Grunt that comes back hunting or searching
    // rejoins the music it keeps going and, hunting, the player's terror.
    switch (mlCurrentState)
    {
    case eKazEnemyState_Hunt:
    case eKazEnemyState_HuntPause:
        gpBase->mWorldHooks.mpMusic->AddEnemyToMusicSet(this, kMusicAttack);
        if (cKazPlayer* pPlayer = KazEnemyPlayer())
            pPlayer->AddTerrorEnemy(this);
        break;
    case eKazEnemyState_Alert:
    case eKazEnemyState_Search:
        gpBase->mWorldHooks.mpMusic->AddEnemyToMusicSet(this, kMusicSearch);
        break;
    default:
        break;
    }
}

VYR_SERIALIZE_BEGIN(cKazEnemy_Grunt_SaveData, iKazEnemy_SaveData)
VYR_SERIALIZE_VAR(mfSearchTimeLeft, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfPatrolWaitTime, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazEnemy_Grunt_SaveData)
