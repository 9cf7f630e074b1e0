/*
 * Runs an enemy's life from load to destruction: the queued messages, the state machine, the
 * patrol list and the fixed order of each update step. OnUpdate moves the path finder and mover,
 * refreshes what the enemy perceives, then lets UpdateStateMachine pass events to the type's
 * StateEventImplement. Handlers answer with ChangeState and SendMessage, which only record a
 * request or queue a message; CheckStateChange and the queue walk carry them out. SetupAfterLoad
 * has to run before there is a mover or path finder, and ResetProperties returns a used enemy to
 * its start.
 */
#include "enemies/Enemy.h"

#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "core/WorldMusic.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPathfinder.h"
#include "engine/Engine.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "resources/ConfigFile.h"
#include "scene/Beam.h"
#include "scene/BillBoard.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // Indexed by the state's number, so the names must keep the order of the enum. The last entry
    // stands for eKazEnemyState_LastEnum, which means no state.
    const wchar_t* const kStateNames[eKazEnemyState_LastEnum + 1] = {L"Idle",
                                                                     L"GoHome",
                                                                     L"Wait",
                                                                     L"Patrol",
                                                                     L"Investigate",
                                                                     L"Alert",
                                                                     L"Search",
                                                                     L"Eat",
                                                                     L"Hurt",
                                                                     L"Hunt",
                                                                     L"HuntPause",
                                                                     L"HuntWander",
                                                                     L"AttackMeleeShort",
                                                                     L"AttackMeleeLong",
                                                                     L"AttackRange",
                                                                     L"BreakDoor",
                                                                     L"Dead",
                                                                     L"NULL"};
} // namespace

const wchar_t* KazEnemyStateName(int alState)
{
    // Any number outside the table gets the last name, so -1 gives "NULL" instead of reading
    // before the array.
    if (alState < 0 || alState > eKazEnemyState_LastEnum)
        return kStateNames[eKazEnemyState_LastEnum];
    return kStateNames[alState];
}

//------------------------------------------------------------------

iKazEnemy::iKazEnemy(const tString& asName, int alID, cKazMap* apMap, eKazEnemyType aType)
    : iKazEntity(asName, alID, apMap, eKazEntityType_Enemy), mEnemyType(aType)
{
    mfDarknessGlowMaxDistance =
        gpBase->mpSettings->mpGameConfig->GetFloat("Enemy", "EnemyDarknessGlowMaxDistance", 0);
}

// Reads no settings, unlike the other constructor, and leaves mpWorld null, so the destructor has
// nothing to give back to a world.
iKazEnemy::iKazEnemy() : iKazEntity("", -1, nullptr, eKazEntityType_Enemy) {}

iKazEnemy::~iKazEnemy()
{
    // The world made these objects and must destroy them; without a world this whole block is
    // skipped.
    if (mpWorld)
    {
        if (mpMeshEntity)
            mpWorld->DestroyMeshEntity(mpMeshEntity);
        for (iLight* pLight : mvLights)
            mpWorld->DestroyLight(pLight);
        // A particle system may be gone from the world before the enemy is, so the pointer is
        // checked with the world before it is used.
        for (cParticleSystem* pPS : mvParticleSystems)
            if (pPS && mpWorld->ParticleSystemExists(pPS))
            {
                pPS->Kill();
                mpWorld->DestroyParticleSystem(pPS);
            }
        for (cBillboard* pBillboard : mvBillboards)
            mpWorld->DestroyBillboard(pBillboard);
        for (cBeam* pBeam : mvBeams)
            mpWorld->DestroyBeam(pBeam);
        iPhysicsWorld* pPhysics = mpWorld->GetPhysicsWorld();
        if (pPhysics)
        {
            for (iCollideShape* pShape : mvAttackShapes)
                pPhysics->DestroyShape(pShape);
            if (mpCharBody)
                pPhysics->DestroyCharacterBody(mpCharBody);
        }
    }
    // The path finder gives its A* handler back to the world, so it goes before the mover.
    delete mpPathfinder;
    delete mpMover;
}

//------------------------------------------------------------------
// Entity operations

iPhysicsBody* iKazEnemy::GetBody(int)
{
    return mpCharBody ? mpCharBody->GetCurrentBody() : nullptr;
}

iEntity3D* iKazEnemy::GetAttachEntity()
{
    return mpMeshEntity;
}

void iKazEnemy::AfterWorldLoad()
{
    // The path finder exists only once SetupAfterLoad has run. It goes first, so the type's hook
    // finds it already prepared.
    if (mpPathfinder)
        mpPathfinder->AfterWorldLoad();
    OnAfterWorldLoad();
}

void iKazEnemy::OnMapEnter()
{
    // The start position is kept 0.1 above the feet: feet at height 2.0 are put back at 2.1 by
    // SetPositionAtStartPos.
    if (mpCharBody)
        mvStartPosition = mpCharBody->GetFeetPosition() + cVector3f(0, 0.1f, 0);
}

void iKazEnemy::OnSetActive(bool abActive)
{
    if (mpCharBody)
        mpCharBody->SetActive(abActive);
    if (mpMeshEntity)
    {
        mpMeshEntity->SetActive(abActive);
        mpMeshEntity->SetVisible(abActive);
    }
    if (!abActive)
    {
        // Out of the attack and the search set.
        gpBase->mWorldHooks.mpMusic->RemoveEnemyFromMusicSet(this, 1);
        gpBase->mWorldHooks.mpMusic->RemoveEnemyFromMusicSet(this, 0);
        if (gpBase->mpPlayer)
            gpBase->mpPlayer->RemoveTerrorEnemy(this);
        // This is only a request; the Leave and Enter events run at the next CheckStateChange. A
        // dead enemy with no health refuses it and stays dead.
        ChangeState(eKazEnemyState_Idle);
    }
    OnSetActiveEnemySpecific(abActive);
}

//------------------------------------------------------------------
// State machine and messages

void iKazEnemy::ChangeState(eKazEnemyState aState)
{
    // The request waits in mlNextState until CheckStateChange, and a later one replaces it: Search
    // and then Hunt asked for in the same handler enters Hunt only. Asking for the current state
    // returns here and leaves a waiting request in place.
    if (aState == eKazEnemyState_LastEnum || aState == mlCurrentState)
        return;
    // A dead enemy, or one dying this step, takes no other state: a reset, the player's death
    // or a script's hunt would stand the body up with no health left.
    if (mfHealth <= 0 && aState != eKazEnemyState_Dead &&
        (mlCurrentState == eKazEnemyState_Dead || mlNextState == eKazEnemyState_Dead))
        return;
    mlNextState = aState;
}

void iKazEnemy::SendMessage(eKazEnemyMessage aMessage, float afTime, bool abBindToCurrentState,
                            const cVector3f& avCustom, float afCustom, int alCustom)
{
    if (mbDisabled)
        return;
    // Depends on the order of the message enum: with triggers disabled, the types up to and
    // including EndOfPath still pass, and beyond them just the two range messages. Adding or
    // moving a type changes what gets through.
    if (TriggersDisabled() && aMessage > eKazEnemyMessage_EndOfPath &&
        aMessage != eKazEnemyMessage_PlayerInRange && aMessage != eKazEnemyMessage_PlayerOutOfRange)
        return;
    if (aMessage == eKazEnemyMessage_PlayerInRange && gpBase->mpProgressLogHandler)
        gpBase->mpProgressLogHandler->AddLog(eKazProgressLogLevel_Low,
                                             "Enemy '" + msName + "'  is in range");

    cKazStateMessage message;
    message.mlType = aMessage;
    message.mfTime = message.mfCount = afTime;
    message.mvCustomValue = avCustom;
    message.mfCustomValue = afCustom;
    message.mlCustomValue = alCustom;
    // LastEnum marks a message for whichever state is current on delivery. A bound one is dropped
    // by UpdateStateMachine once the enemy has left the state it was sent in.
    message.mlState = abBindToCurrentState ? mlCurrentState : eKazEnemyState_LastEnum;
    mlstMessages.push_back(message);
}

bool iKazEnemy::StateEvent(int alState, eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    if (alState >= 0 && alState < eKazEnemyState_LastEnum && !StateHasBehaviour(alState))
    {
        // A state the type never meant to enter (a hand-edited save, a script's request):
        // leave it for the safe one rather than stop the game.
        if (aEvent == eKazEnemyStateEvent_Message)
            return StateEventImplement(-1, aEvent, apMessage);
        if (mlReportedUndefinedState != alState)
        {
            mlReportedUndefinedState = alState;
            Error("Tried calling undefined state %d in enemy '%s'!\n", alState, msName.c_str());
        }
        // Leaving needs no help: a state is already on its way in.
        if (aEvent != eKazEnemyStateEvent_Leave && alState == mlCurrentState)
            ChangeState(GetSafeState());
        return true;
    }
    // The state's own handler is asked first; only an event it returns false for goes on to the
    // common handler, state -1.
    if (StateEventImplement(alState, aEvent, apMessage))
        return true;
    return StateEventImplement(-1, aEvent, apMessage);
}

// Makes at most one change per call. A state requested by the Leave handler replaces the target,
// since mlNextState is read after it; one requested by the Enter handler waits for the next call.
void iKazEnemy::CheckStateChange()
{
    if (mlNextState == mlCurrentState)
        return;
    if (mlCurrentState != eKazEnemyState_LastEnum)
        StateEvent(mlCurrentState, eKazEnemyStateEvent_Leave, nullptr);
    mlPreviousState = mlCurrentState;
    mlCurrentState = mlNextState;
    // Reaching a state with behaviour clears the report, so a later stay in an undefined state is
    // logged again.
    if (StateHasBehaviour(mlCurrentState))
        mlReportedUndefinedState = eKazEnemyState_LastEnum;
    StateEvent(mlCurrentState, eKazEnemyStateEvent_Enter, nullptr);
}

// Changes are applied before the update, after it and after the queue, so one step can pass
// through up to three changes. During the queue walk the current state stays fixed, even when a
// handler asks for another.
void iKazEnemy::UpdateStateMachine(float afTimeStep)
{
    CheckStateChange();
    StateEvent(mlCurrentState, eKazEnemyStateEvent_Update, nullptr);
    CheckStateChange();

    // A std::list keeps its iterators while handlers append behind them. The delivered
    // message leaves the queue only after its handler ran, so what the handler sent is already
    // behind it and is reached in the same walk, even when it was the last one.
    for (auto it = mlstMessages.begin(); it != mlstMessages.end();)
    {
        if (it->mlState != eKazEnemyState_LastEnum && it->mlState != mlCurrentState)
        {
            it = mlstMessages.erase(it);
            continue;
        }
        // The delay is counted down once per walk: with steps of 0.02, a message of 0.05 goes to
        // 0.03, 0.01 and -0.01 and is delivered in the third.
        it->mfCount -= afTimeStep;
        if (it->mfCount <= 0)
        {
            // The handler gets a copy, so what it writes into the message does not reach the
            // queue.
            cKazStateMessage message = *it;
            StateEvent(mlCurrentState, eKazEnemyStateEvent_Message, &message);
            it = mlstMessages.erase(it);
        }
        else
        {
            ++it;
        }
    }
    CheckStateChange();
}

void iKazEnemy::SetDisableTriggers(bool abX)
{
    mbDisableTriggers = abX;
    if (abX)
        OnDisableTriggers();
}

bool iKazEnemy::TriggersDisabled()
{
    if (mbDisableTriggers)
        return true;
    // A memory playing: the enemies neither see nor hear the player until it is over.
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    return pPlayer && pPlayer->GetFlashback() && pPlayer->GetFlashback()->IsActive();
}

// While disabled, new messages are refused and OnUpdate returns at once, so those already queued
// keep their remaining time until the enemy is enabled again.
void iKazEnemy::SetDisabled(bool abX)
{
    mbDisabled = abX;
    if (abX && mpPathfinder)
        mpPathfinder->Stop();
}

//------------------------------------------------------------------
// Player position and patrol

void iKazEnemy::ShowPlayerPosition()
{
    mvLastKnownPlayerPos = GetPlayerFeetPos();
}

void iKazEnemy::AlertOfPlayerPresence()
{
    if (TriggersDisabled())
        return;
    ShowPlayerPosition();
    // Only an idle or patrolling enemy starts a search; in other states it just learns the
    // position and carries on.
    if (mlCurrentState == eKazEnemyState_Idle || mlCurrentState == eKazEnemyState_Patrol)
        ChangeState(eKazEnemyState_Search);
}

void iKazEnemy::AddPatrolNode(cAINode* apNode, float afWaitTime, const tString& asAnimation)
{
    cKazEnemyPatrolNode node;
    node.mpNode = apNode;
    node.mfWaitTime = afWaitTime;
    node.msAnimation = asAnimation;
    mvPatrolNodes.push_back(node);
}

void iKazEnemy::ClearPatrolNodes()
{
    mvPatrolNodes.clear();
    mlCurrentPatrolNode = 0;
}

cKazEnemyPatrolNode* iKazEnemy::GetCurrentPatrolNode()
{
    // Null covers an empty list as well as an index out of range, so callers must check the
    // result. The pointer goes into the vector and is invalid once nodes are added or cleared.
    if (mlCurrentPatrolNode < 0 || mlCurrentPatrolNode >= static_cast<int>(mvPatrolNodes.size()))
        return nullptr;
    return &mvPatrolNodes[mlCurrentPatrolNode];
}

void iKazEnemy::IncCurrentPatrolNode(bool abLoop)
{
    const int lCount = static_cast<int>(mvPatrolNodes.size());
    ++mlCurrentPatrolNode;
    // With three nodes, stepping on from index 2 gives 0 when looping and stays at 2 otherwise. An
    // empty list without looping gives -1, which GetCurrentPatrolNode answers with null.
    if (mlCurrentPatrolNode >= lCount)
        mlCurrentPatrolNode = abLoop ? 0 : lCount - 1;
}

bool iKazEnemy::IsAtLastPatrolNode()
{
    // The cast keeps the subtraction signed: an empty list gives -1 and the answer is true, where
    // an unsigned size would wrap to a huge number.
    return mlCurrentPatrolNode >= static_cast<int>(mvPatrolNodes.size()) - 1;
}

//------------------------------------------------------------------
// Life cycle

void iKazEnemy::SetupAfterLoad(cWorld* apWorld)
{
    // Deleting first lets the setup run again without leaking the old pair. The character body
    // must already be set, because the new mover is given it, and the mover must exist before the
    // path finder that uses it.
    delete mpPathfinder;
    delete mpMover;
    mpMover = new cKazEnemyMover(this, mpCharBody);
    mpPathfinder = new cKazEnemyPathfinder(this, mpMover);
    mpPathfinder->SetupAfterLoad(apWorld);
    mpMover->SetupAfterLoad(apWorld);
    OnSetupAfterLoad(apWorld);
    // Comes after the type's hook, so speeds the hook fills in are there when walking is selected.
    SetMoveSpeed(eKazEnemyMoveSpeed_Walk);
}

void iKazEnemy::SetPositionAtStartPos()
{
    if (mpCharBody)
        mpCharBody->SetFeetPosition(mvStartPosition);
}

// Puts back position, perception, door, glow and patrol values, then calls the type's hook last so
// it can override them. Health is not restored here.
void iKazEnemy::ResetProperties()
{
    SetPositionAtStartPos();
    ChangeState(eKazEnemyState_Idle);
    mbCausesSanityDecrease = mbStartCausesSanityDecrease;
    mbDisabled = false;
    mfLookForPlayerCount = 0;
    mlPlayerInLOSCount = 0;
    mbCanSeePlayer = mbPlayerDetected = mbPlayerInRange = false;
    mfCheckAtDoorCount = 0;
    mbStuckAtDoor = false;
    mfDarknessGlowAlpha = 0;
    mfDarknessGlowCount = 0;
    mfFOVMul = 1;
    mfDamageCount = 0;
    mvLastKnownPlayerPos = cVector3f(0, 0, 0);
    mfLastPlayerPosCount = 0;
    mlCurrentPatrolNode = 0;
    mlAttackHitCounter = 0;
    mbSeenByPlayer = false;
    SetMoveSpeed(eKazEnemyMoveSpeed_Walk);
    OnResetProperties();
}

void iKazEnemy::OnUpdate(float afTimeStep)
{
    if (mbDisabled)
        return;
    // Skips steps clearly shorter than the engine's own: with a step size of 0.02, anything under
    // 0.016 does nothing.
    if (gpBase->mpEngine && afTimeStep < 0.8f * gpBase->mpEngine->GetStepSize())
        return;

    if (mpPathfinder)
        mpPathfinder->OnUpdate(afTimeStep);
    if (mpMover)
        mpMover->OnUpdate(afTimeStep);

    // Perception runs before the state machine, so handlers see this step's values. Without health
    // the flags are cleared instead, yet the state machine below still runs, which the Dead state
    // needs for its events.
    if (mfHealth > 0)
    {
        UpdateCanSeePlayer(afTimeStep);
        UpdatePlayerDetected(afTimeStep);
        UpdatePlayerInRange(afTimeStep);
        UpdateCheckStuckAtDoor(afTimeStep);
        UpdateCheckLastPlayerPos(afTimeStep);
    }
    else
    {
        mbCanSeePlayer = mbPlayerDetected = mbPlayerInRange = false;
    }

    UpdateStateMachine(afTimeStep);
    UpdateEnemySpecific(afTimeStep);

    UpdateCharBody(afTimeStep);
    UpdateAnimation(afTimeStep);
    UpdateSoundState(afTimeStep);
    UpdateDarknessGlow(afTimeStep);
    UpdateRegenHealth(afTimeStep);
    UpdateHallucination(afTimeStep);
    UpdateAlignEntityWithGroundRay(afTimeStep);
}
