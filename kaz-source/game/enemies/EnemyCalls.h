#pragma once
// What an enemy asks of the modules above it; defined in EnemyCalls.cpp above all folders.
namespace vyr
{
    class iRenderable;
}
class iKazEnemy;

// Takes the enemy out of the music handler's attack and search sets.
void KazEnemyLeaveMusicSets(iKazEnemy* apEnemy);
// kind: 0 search, 1 attack, as the music handler numbers them.
void KazEnemyAddToMusicSet(iKazEnemy* apEnemy, int alKind);
void KazEnemyRemoveFromMusicSet(iKazEnemy* apEnemy, int alKind);

// At most one activation sound starts in a few seconds; true when one may start now.
bool KazEnemyActivateSoundAllowed();
void KazEnemySetActivateSoundMade();

// The darkness glow of one sub-mesh, drawn this frame.
void KazEnemyAddGlow(vyr::iRenderable* apObject, float afAlpha);
