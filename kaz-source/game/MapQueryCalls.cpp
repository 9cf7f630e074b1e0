// What the map's queries ask of the modules above the map: the player's body, lantern and
// damage, and the enemies that own character bodies.
#include "core/KazBase.h"
#include "enemies/Enemy.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "map/MapHelper.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "player/PlayerTypes.h"

using namespace vyr;

iLight* KazPlayerLanternLight()
{
    if (gpBase == nullptr || gpBase->mpPlayer == nullptr ||
        gpBase->mpPlayer->GetLantern() == nullptr)
        return nullptr;
    return gpBase->mpPlayer->GetLantern()->GetLight();
}

iCharacterBody* KazPlayerCharacterBody()
{
    return gpBase && gpBase->mpPlayer ? gpBase->mpPlayer->GetCharacterBody() : nullptr;
}

void KazGivePlayerDamage(float afAmount, int alStrength, int alDamageType, bool abLethal)
{
    if (gpBase && gpBase->mpPlayer)
        gpBase->mpPlayer->GiveDamage(afAmount, alStrength,
                                     static_cast<eKazDamageType>(alDamageType), true, abLethal);
}

iKazEntity* KazEntityOfCharacterBody(iCharacterBody* apCharBody)
{
    // Of the character bodies only the enemies' belong to entities; the player's belongs to none.
    cKazMap* pMap =
        gpBase && gpBase->mpMapHandler ? gpBase->mpMapHandler->GetCurrentMap() : nullptr;
    if (pMap == nullptr || apCharBody == nullptr)
        return nullptr;
    cKazEnemyIterator it = pMap->GetEnemyIterator();
    while (it.HasNext())
    {
        iKazEnemy* pEnemy = it.Next();
        if (pEnemy->GetCharacterBody() == apCharBody)
            return pEnemy;
    }
    return nullptr;
}

bool KazEnemyHitEffects(iKazEntity* apEntity, int alHitType, tString& asSound,
                        tString& asParticleSystem)
{
    auto* pEnemy = dynamic_cast<iKazEnemy*>(apEntity);
    if (pEnemy == nullptr)
        return false;
    // An enemy answers for itself even with empty names: its body's surface makes no sound.
    asSound.clear();
    asParticleSystem.clear();
    if (alHitType < 0 || alHitType >= eKazWeaponHitType_LastEnum)
        return true;
    asSound = pEnemy->msHitSound[alHitType];
    asParticleSystem = pEnemy->msHitPS[alHitType];
    return true;
}
