#pragma once
// The enemy base as far as the modules above the enemies read it: its health, whether it is
// active and has the player in range, and the music variables of its entity file. The enemy
// types and their states come with their own work.
#include "system/SystemTypes.h"

class iKazEnemy
{
public:
    virtual ~iKazEnemy() {}

    float GetHealth() const { return mfHealth; }
    bool IsActive() const { return mbActive; }
    bool GetPlayerInRange() const { return mbPlayerInRange; }

    float mfHealth = 100;
    bool mbActive = true;
    bool mbPlayerInRange = false;

    // Entity-file variables kept by the enemy loader; empty music means none.
    vyr::tString msSearchMusic;
    int mlSearchMusicPrio = 0;
    vyr::tString msAttackMusic;
    int mlAttackMusicPrio = 0;
    vyr::tString msDangerMusic;
    int mlDangerMusicPrio = 0;
};
