#pragma once
// What an enemy asks of the modules above it; defined in EnemyCalls.cpp above all folders.
class iKazEnemy;

// Takes the enemy out of the music handler's attack and search sets.
void KazEnemyLeaveMusicSets(iKazEnemy* apEnemy);
