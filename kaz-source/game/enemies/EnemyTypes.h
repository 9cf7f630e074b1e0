#pragma once
// What every enemy type shares: its states, the events its handlers get, the messages of its
// delayed queue, the queued message record, patrol nodes and the attack records.
#include "math/MathTypes.h"
#include "player/PlayerTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAINode;
}

enum eKazEnemyType
{
    eKazEnemyType_Grunt,
    eKazEnemyType_WaterLurker,
    eKazEnemyType_LastEnum
};

enum eKazEnemyState
{
    eKazEnemyState_Idle,
    eKazEnemyState_GoHome,
    eKazEnemyState_Wait,
    eKazEnemyState_Patrol,
    eKazEnemyState_Investigate,
    eKazEnemyState_Alert,
    eKazEnemyState_Search,
    eKazEnemyState_Eat,
    eKazEnemyState_Hurt,
    eKazEnemyState_Hunt,
    eKazEnemyState_HuntPause,
    eKazEnemyState_HuntWander,
    eKazEnemyState_AttackMeleeShort,
    eKazEnemyState_AttackMeleeLong,
    eKazEnemyState_AttackRange,
    eKazEnemyState_BreakDoor,
    eKazEnemyState_Dead,
    // No state: a new enemy's current state, and the binding of a message for any state.
    eKazEnemyState_LastEnum
};

// The name DrawDebug prints for a state; "NULL" for LastEnum and anything out of range.
const wchar_t* KazEnemyStateName(int alState);

enum eKazEnemyStateEvent
{
    eKazEnemyStateEvent_Enter,
    eKazEnemyStateEvent_Leave,
    eKazEnemyStateEvent_Update,
    eKazEnemyStateEvent_Message
};

// Values 2, 3 and 19 have neither sender nor handler.
enum eKazEnemyMessage
{
    eKazEnemyMessage_TimeOut = 0,
    eKazEnemyMessage_TimeOut_2 = 1,
    eKazEnemyMessage_AnimationOver = 4,
    eKazEnemyMessage_AnimationSpecialEvent = 5,
    eKazEnemyMessage_EndOfPath = 6,
    eKazEnemyMessage_FoodInRange = 7,
    eKazEnemyMessage_SeePlayer = 8,
    eKazEnemyMessage_LostPlayer = 9,
    eKazEnemyMessage_PlayerDetected = 10,
    eKazEnemyMessage_PlayerUndetected = 11,
    eKazEnemyMessage_SoundHeard = 12,
    eKazEnemyMessage_PlayerInRange = 13,
    eKazEnemyMessage_PlayerOutOfRange = 14,
    eKazEnemyMessage_PlayerDead = 15,
    eKazEnemyMessage_ShowPlayerPosition = 16,
    eKazEnemyMessage_StuckAtDoor = 17,
    eKazEnemyMessage_TakeHit = 18,
    eKazEnemyMessage_Reset = 20,
    eKazEnemyMessage_LastEnum
};

enum eKazEnemyMoveSpeed
{
    eKazEnemyMoveSpeed_Walk,
    eKazEnemyMoveSpeed_Run,
    eKazEnemyMoveSpeed_LastEnum
};

enum eKazEnemySoundState
{
    eKazEnemySoundState_None,
    eKazEnemySoundState_Idle,
    eKazEnemySoundState_Alert,
    eKazEnemySoundState_Hunt,
    eKazEnemySoundState_LastEnum
};

// What a weapon hitting an enemy is; indexes the enemy's hit particle systems and sounds
// (the two club kinds share the entity file's "Club" entries).
enum eKazWeaponHitType
{
    eKazWeaponHitType_Sword,
    eKazWeaponHitType_Club,
    eKazWeaponHitType_HeavyClub,
    eKazWeaponHitType_Dud,
    eKazWeaponHitType_LastEnum
};

class cKazStateMessage
{
public:
    int mlType = 0;
    float mfTime = 0;
    float mfCount = 0;
    vyr::cVector3f mvCustomValue = vyr::cVector3f(0, 0, 0);
    float mfCustomValue = 0;
    int mlCustomValue = 0;
    int mlState = eKazEnemyState_LastEnum;
};

class cKazEnemyPatrolNode
{
public:
    vyr::cAINode* mpNode = nullptr; // the map's node container owns it
    float mfWaitTime = 0;
    vyr::tString msAnimation;
};

class cEnemyAttackDamageData
{
public:
    float mfMinDamage = 0;
    float mfMaxDamage = 0;
    float mfForce = 0;
    float mfMaxImpulse = 0;
    int mlStrength = 0;
    float mfHitSpeed = 3;
    eKazDamageType mDamageType = eKazDamageType_BloodSplat;
    eKazWeaponHitType mWeaponHitType = eKazWeaponHitType_Sword;
    bool mbHitPlayer = true;
    bool mbHitEntityBodies = true;
    vyr::tString msHitSound;
};

class cEnemyAttackSizeData
{
public:
    int mlShapeIdx = -1; // into the enemy's attack shapes; -1: none, never attack with it
    vyr::cVector3f mvOffset = vyr::cVector3f(0, 0, 0); // x right, y up, z forward
};
