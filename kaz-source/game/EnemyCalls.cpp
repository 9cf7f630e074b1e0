// What the enemies ask of the modules above them.
#include "core/KazBase.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyCalls.h"
#include "hud/MusicHandler.h"

void KazEnemyLeaveMusicSets(iKazEnemy* apEnemy)
{
    if (gpBase == nullptr || gpBase->mpMusicHandler == nullptr)
        return;
    gpBase->mpMusicHandler->RemoveEnemy(eKazEnemyMusic_Attack, apEnemy);
    gpBase->mpMusicHandler->RemoveEnemy(eKazEnemyMusic_Search, apEnemy);
}
