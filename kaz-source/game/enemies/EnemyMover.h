#pragma once
// Works an enemy's character body: turns it toward a wanted yaw at a speed that grows with the
// angle left, slows it while it turns sharply, counts how long it has been blocked, picks the
// Backward, Idle, Walk and Run animations from its speed and splashes its steps in liquids.
#include "math/MathTypes.h"
#include "system/SerializeClass.h"

namespace vyr
{
    class cWorld;
    class iCharacterBody;
} // namespace vyr

class iKazEnemy;

enum eKazEnemyMoverState
{
    eKazEnemyMoverState_Backward,
    eKazEnemyMoverState_Stopped,
    eKazEnemyMoverState_Walk,
    eKazEnemyMoverState_Run,
    eKazEnemyMoverState_LastEnum
};

class cKazEnemyMover
{
public:
    cKazEnemyMover(iKazEnemy* apEnemy, vyr::iCharacterBody* apCharBody);
    virtual ~cKazEnemyMover() {}

    cKazEnemyMover(const cKazEnemyMover&) = delete;
    cKazEnemyMover& operator=(const cKazEnemyMover&) = delete;

    void TurnToAngle(float afYaw);
    void TurnToPos(const vyr::cVector3f& avPos);
    void MoveToPos(const vyr::cVector3f& avPos);
    void UseMoveStateAnimations();
    float CalculateSpeedMul(float afTimeStep);
    float GetMoveSpeed();
    float GetWantedSpeedAmount();
    void OnUpdate(float afTimeStep);
    void SetupAfterLoad(vyr::cWorld*) {}

    void UpdateStuckCounter(float afTimeStep);
    void UpdateTurning(float afTimeStep);
    void UpdateMoveAnimation();
    void UpdateStepEffects();

    iKazEnemy* mpEnemy;
    vyr::iCharacterBody* mpCharBody;
    float mfStuckMinSpeedRatio = 0.3f;
    float mfStuckCounterMax = 2;
    bool mbTurning = false;
    float mfTurnGoalAngle = 0;
    float mfTurnSpeed = 0;
    float mfTurnBreakAcc = 0;
    float mfStuckCounter = 0;
    int mlMoveState = eKazEnemyMoverState_LastEnum;
    bool mbOverideMoveState = false;
};

class cKazEnemyMover_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazEnemyMover_SaveData)

    void FromMover(const cKazEnemyMover* apMover);
    void ToMover(cKazEnemyMover* apMover) const;

    bool mbTurning = false;
    float mfTurnGoalAngle = 0;
    float mfTurnSpeed = 0;
    float mfTurnBreakAcc = 0;
    float mfStuckCounter = 0;
    int mlMoveState = eKazEnemyMoverState_LastEnum;
    bool mbOverideMoveState = false;
};
