// What the enemies ask of the modules above them.
#include "core/KazBase.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyCalls.h"
#include "hud/EffectRenderer.h"
#include "hud/MusicHandler.h"
#include "script/GlobalDataHandler.h"

// Takes the enemy out of the attack and the search set in turn, without asking which of them holds
// it, so the caller need not know its current state.
void KazEnemyLeaveMusicSets(iKazEnemy* apEnemy)
{
    if (gpBase == nullptr || gpBase->mpMusicHandler == nullptr)
        return;
    gpBase->mpMusicHandler->RemoveEnemy(eKazEnemyMusic_Attack, apEnemy);
    gpBase->mpMusicHandler->RemoveEnemy(eKazEnemyMusic_Search, apEnemy);
}

void KazEnemyAddToMusicSet(iKazEnemy* apEnemy, int alKind)
{
    // The kind arrives as a plain int, so its range is checked before the cast to the enum: 0 up
    // to one below eKazEnemyMusic_LastEnum passes, while -1 or LastEnum itself returns with no set
    // changed.
    if (gpBase == nullptr || gpBase->mpMusicHandler == nullptr || alKind < 0 ||
        alKind >= eKazEnemyMusic_LastEnum)
        return;
    gpBase->mpMusicHandler->AddEnemy(static_cast<eKazEnemyMusic>(alKind), apEnemy);
}

void KazEnemyRemoveFromMusicSet(iKazEnemy* apEnemy, int alKind)
{
    if (gpBase == nullptr || gpBase->mpMusicHandler == nullptr || alKind < 0 ||
        alKind >= eKazEnemyMusic_LastEnum)
        return;
    gpBase->mpMusicHandler->RemoveEnemy(static_cast<eKazEnemyMusic>(alKind), apEnemy);
}

bool KazEnemyActivateSoundAllowed()
{
    // Without a base or a global data handler the answer is false, so a caller then treats the
    // sound as not allowed.
    return gpBase && gpBase->mpGlobalDataHandler &&
           gpBase->mpGlobalDataHandler->GetEnemyActivateSoundAllowed();
}

void KazEnemySetActivateSoundMade()
{
    if (gpBase && gpBase->mpGlobalDataHandler)
        gpBase->mpGlobalDataHandler->SetEnemyActivateSoundMade();
}

void KazEnemyAddGlow(vyr::iRenderable* apObject, float afAlpha)
{
    if (gpBase && gpBase->mpEffectRenderer)
        gpBase->mpEffectRenderer->AddEnemyGlow(apObject, afAlpha);
}
