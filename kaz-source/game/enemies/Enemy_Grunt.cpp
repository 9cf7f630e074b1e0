// The Grunt's data and loader, and its handlers of the states every walking enemy
// has: sleeping, waiting, patrolling, investigating, flinching, striking, breaking doors, dying.
#include "enemies/Enemy_Grunt.h"

#include "core/DebugView.h"
#include "core/KazBase.h"
#include "core/WorldGlobalData.h"
#include "core/WorldMusic.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPathfinder.h"
#include "enemies/EnemyQueries.h"
#include "graphics/Renderer.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "props/PropLoader.h"
#include "scene/World.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // While it flinches, strikes or breaks a door the Grunt takes the player's detection and
    // shown position without turning from what it does.
    bool ActingIgnores(const cKazStateMessage* apMessage)
    {
        // True means the message is taken here and never reaches GlobalMessage, where
        // PlayerDetected would ask for Alert and ShowPlayerPosition for Hunt, cutting the
        // animation off. A TakeHit is not in the list, so a hit still counts toward a flinch while
        // the Grunt acts.
        return iKazEnemy::MessageIsOneOf(
            apMessage, {eKazEnemyMessage_PlayerDetected, eKazEnemyMessage_ShowPlayerPosition});
    }
} // namespace

cKazEnemy_Grunt::cKazEnemy_Grunt(const tString& asName, int alID, cKazMap* apMap)
    : iKazEnemy(asName, alID, apMap, eKazEnemyType_Grunt)
{
    mbAlignEntityWithGroundRay = true;
}

cKazEnemy_Grunt::~cKazEnemy_Grunt() = default;

//------------------------------------------------------------------
// Answers to the base

bool cKazEnemy_Grunt::PlayerIsDetected()
{
    // Sight alone is enough. Without it the player must be nearer than the width of the Grunt's
    // own body and inside its field of view; with no character body there is no width to measure
    // by, so only sight counts.
    if (mbCanSeePlayer)
        return true;
    return mpCharBody && DistToPlayer() < mpCharBody->GetSize().x && PlayerInFOV();
}

void cKazEnemy_Grunt::OnDisableTriggers()
{
    // A sleeping Grunt is left asleep. Patrol is a fair target even without a route: its entry
    // runs LeaveHunt, and PatrolUpdateGoal turns a missing node into Wait.
    if (mlCurrentState != eKazEnemyState_Idle)
        ChangeState(eKazEnemyState_Patrol);
}

// The state alone picks the factor; both arguments are ignored. A hit of 10 scaled by it counts as
// 10 while the Grunt is unaware, as 5 during a flinch and as 2 in the remaining states, such as
// Alert, Hunt, Search or an attack.
float cKazEnemy_Grunt::GetDamageMul(float, int)
{
    switch (mlCurrentState)
    {
    case eKazEnemyState_Idle:
    case eKazEnemyState_Wait:
    case eKazEnemyState_Patrol:
    case eKazEnemyState_Investigate:
        return 1;
    case eKazEnemyState_Hurt:
        return 0.5f;
    default:
        return 0.2f;
    }
}

bool cKazEnemy_Grunt::StateHasBehaviour(int alState)
{
    // Keep this in step with the switch in StateEventImplement: the two states named here have no
    // case there and would end in its default. HuntWander does have a case, so it counts as having
    // behaviour although it only passes on to Search.
    return alState != eKazEnemyState_Eat && alState != eKazEnemyState_AttackRange;
}

void cKazEnemy_Grunt::UpdateEnemySpecific(float afTimeStep)
{
    // Time spent in BreakDoor is not charged, so a door met during a search does not eat into it.
    // The last step can take the value below zero, which is why the tests elsewhere use <= 0.
    // Running out in Wait or Investigate changes nothing by itself; the search ends at the next
    // update in Search.
    if (mfSearchTimeLeft > 0 &&
        (mlCurrentState == eKazEnemyState_Search || mlCurrentState == eKazEnemyState_Wait ||
         mlCurrentState == eKazEnemyState_Investigate))
        mfSearchTimeLeft -= afTimeStep;
}

void cKazEnemy_Grunt::OnRenderSolidImplemented(cRendererCallbackFunctions* apFunctions)
{
    // The empty test has to come before the drawing below, which reads the first shape without a
    // further check.
    if (mlCurrentState != eKazEnemyState_AttackMeleeShort || mvAttackShapes.empty() ||
        mpWorld == nullptr || mpWorld->GetPhysicsWorld() == nullptr || apFunctions == nullptr)
        return;
    mpWorld->GetPhysicsWorld()->RenderShapeDebugGeometry(
        mvAttackShapes[0], GetDamageShapeMatrix(cVector3f(0, 0, 1)),
        apFunctions->GetLowLevelGraphics(), cColor(1, 0, 0, 1));
}

//------------------------------------------------------------------
// Shared steps

void cKazEnemy_Grunt::PlayOnce(const tString& asName, float afFadeTime)
{
    // The notice, flinch, claw and door animations played through here are each paired with an
    // AnimationOver case in their state's handler, and that message is what moves the state on.
    PlayAnim(asName, false, afFadeTime, false, 1, false, true, true);
}

// Called on entry to several states whether or not a hunt was on, so it takes no account of which
// sets the Grunt is really in. The numbers 1 and 0 must match kMusicAttack and kMusicSearch in
// Enemy_Grunt_Hunt.cpp.
void cKazEnemy_Grunt::LeaveHunt()
{
    // Out of the attack and the search set.
    gpBase->mWorldHooks.mpMusic->RemoveEnemyFromMusicSet(this, 1);
    gpBase->mWorldHooks.mpMusic->RemoveEnemyFromMusicSet(this, 0);
    // The player may be absent, so the pointer is tested before the Grunt is taken off its list.
    if (cKazPlayer* pPlayer = KazEnemyPlayer())
        pPlayer->RemoveTerrorEnemy(this);
    // Ends any search under way. A caller that means to come back to a search must not call this,
    // which is why WaitEvent skips it when the Grunt comes from Search.
    mfSearchTimeLeft = 0;
}

//------------------------------------------------------------------
// The handler

bool cKazEnemy_Grunt::StateEventImplement(int alState, eKazEnemyStateEvent aEvent,
                                          cKazStateMessage* apMessage)
{
    const bool bMessage = aEvent == eKazEnemyStateEvent_Message;
    // The state handlers read apMessage without testing it once they have dealt with Enter, Leave
    // and Update. This check is what makes that valid, so it must stay ahead of the switch.
    if (bMessage && apMessage == nullptr)
        return false;
    switch (alState)
    {
    // The number -1 stands for no single state: it is the common handler, which deals with
    // messages that the current state's handler answered with false. Enter, Leave and Update have
    // no meaning here and give false.
    case -1:
        return bMessage && GlobalMessage(apMessage);
    case eKazEnemyState_Idle:
        return IdleEvent(aEvent, apMessage);
    case eKazEnemyState_GoHome:
        return GoHomeEvent(aEvent, apMessage);
    case eKazEnemyState_Wait:
        return WaitEvent(aEvent, apMessage);
    case eKazEnemyState_Patrol:
        return PatrolEvent(aEvent, apMessage);
    case eKazEnemyState_Investigate:
        return InvestigateEvent(aEvent, apMessage);
    case eKazEnemyState_Alert:
        return AlertEvent(aEvent, apMessage);
    case eKazEnemyState_Search:
        return SearchEvent(aEvent, apMessage);
    case eKazEnemyState_Hurt:
        return HurtEvent(aEvent, apMessage);
    case eKazEnemyState_Hunt:
        return HuntEvent(aEvent, apMessage);
    case eKazEnemyState_HuntPause:
        return HuntPauseEvent(aEvent, apMessage);
    case eKazEnemyState_HuntWander:
        // Not requested by the Grunt; a wander is a search from the last known position.
        if (aEvent == eKazEnemyStateEvent_Enter)
            ChangeState(eKazEnemyState_Search);
        // Messages are left to the common handler, while Enter, Leave and Update are reported as
        // handled.
        return !bMessage;
    case eKazEnemyState_AttackMeleeShort:
        return AttackShortEvent(aEvent, apMessage);
    case eKazEnemyState_AttackMeleeLong:
        return AttackLongEvent(aEvent, apMessage);
    case eKazEnemyState_BreakDoor:
        return BreakDoorEvent(aEvent, apMessage);
    case eKazEnemyState_Dead:
        return DeadEvent(aEvent, apMessage);
    default:
        return false;
    }
}

bool cKazEnemy_Grunt::GlobalMessage(cKazStateMessage* apMessage)
{
    switch (apMessage->mlType)
    {
    case eKazEnemyMessage_PlayerDetected:
        // Reached only from states that let the message through. Idle, Alert, Hunt, HuntPause, the
        // attacks, Hurt, BreakDoor and Dead take it themselves.
        ChangeState(eKazEnemyState_Alert);
        return true;
    case eKazEnemyMessage_PlayerOutOfRange:
        SetActive(false);
        return true;
    case eKazEnemyMessage_PlayerDead:
        // Idle's entry runs LeaveHunt, so the music sets and the terror list need no clearing
        // here.
        ChangeState(eKazEnemyState_Idle);
        return true;
    case eKazEnemyMessage_ShowPlayerPosition:
        // The position is refreshed before Hunt is requested because Hunt's entry takes its first
        // goal from the last known position.
        ShowPlayerPosition();
        ChangeState(eKazEnemyState_Hunt);
        return true;
    case eKazEnemyMessage_TakeHit:
        // Damage adds up over several hits and the limit must be exceeded, not just met. With a
        // limit of 20, hits of 8 and 12 make 20 and cause no flinch; a further 1 makes 21, asks
        // for Hurt and starts the count again at 0. With a limit of 0, any hit above zero makes it
        // flinch.
        mfDamageCount += apMessage->mfCustomValue;
        if (mfDamageCount > mfGroggyDamageCount)
        {
            ChangeState(eKazEnemyState_Hurt);
            mfDamageCount = 0;
        }
        return true;
    case eKazEnemyMessage_Reset:
        // Called here as well as in Wait's entry, because that entry keeps the search going when
        // the Grunt comes from Search. Without this line a reset during a search would leave the
        // search music and time in place.
        LeaveHunt();
        ChangeState(eKazEnemyState_Wait);
        return true;
    default:
        return false;
    }
}

bool cKazEnemy_Grunt::IdleEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    if (aEvent == eKazEnemyStateEvent_Enter)
    {
        // Cleared so the in-range message comes again while the player stays near.
        mbPlayerInRange = false;
        SetMoveSpeed(eKazEnemyMoveSpeed_Walk);
        // From a hunt (the player died): no music or terror is left behind.
        LeaveHunt();
        return true;
    }
    if (aEvent != eKazEnemyStateEvent_Message)
        return false;
    if (apMessage->mlType == eKazEnemyMessage_PlayerInRange)
    {
        DebugMessage(L"Enemy " + cString::To16Char(msName) + L" enabled!");
        // The wake-up sound is shared out through the global data: permission is asked first, and
        // a sound that is made is reported back so that later askers can be refused.
        if (gpBase->mWorldHooks.mpGlobalData->GetEnemyActivateSoundAllowed())
        {
            gpBase->mWorldHooks.mpGlobalData->SetEnemyActivateSoundMade();
            PlaySound(msEnabledSound);
        }
        // Without patrol nodes the Grunt stays where it woke and passes its time in Wait.
        ChangeState(mvPatrolNodes.empty() ? eKazEnemyState_Wait : eKazEnemyState_Patrol);
        return true;
    }
    // Taking the detection here keeps a sleeper from jumping to Alert through the common handler;
    // coming into range is what wakes it. ShowPlayerPosition is not taken, so that message can
    // still send it straight to Hunt.
    return apMessage->mlType == eKazEnemyMessage_PlayerDetected;
}

bool cKazEnemy_Grunt::GoHomeEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    if (aEvent == eKazEnemyStateEvent_Enter)
    {
        // The search is over by now, so its time, music and terror entry are dropped before the
        // walk back to the start position.
        LeaveHunt();
        if (mpPathfinder)
            mpPathfinder->MoveTo(mvStartPosition);
        SetMoveSpeed(eKazEnemyMoveSpeed_Walk);
        return true;
    }
    if (aEvent != eKazEnemyStateEvent_Message)
        return false;
    if (apMessage->mlType == eKazEnemyMessage_EndOfPath)
    {
        ChangeState(eKazEnemyState_Idle);
        return true;
    }
    if (apMessage->mlType == eKazEnemyMessage_SoundHeard)
    {
        SoundRule(apMessage);
        return true;
    }
    // PlayerDetected ends up here and goes to the common handler, so a Grunt on its way home can
    // still be drawn into Alert.
    return false;
}

bool cKazEnemy_Grunt::WaitEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    if (aEvent == eKazEnemyStateEvent_Enter)
    {
        // Coming from Search, this wait is a look about within the search. LeaveHunt would zero
        // mfSearchTimeLeft, and the search would end as soon as the Grunt returned to it.
        if (mlPreviousState != eKazEnemyState_Search)
            LeaveHunt();
        // PatrolEndOfPath leaves the node's wait in mfPatrolWaitTime. A node with 5 gives five
        // seconds; 0, from a node without a wait or from any other way in, gives a random one to
        // three.
        Timer(eKazEnemyMessage_TimeOut,
              mfPatrolWaitTime > 0 ? mfPatrolWaitTime : cMath::RandRectf(1, 3));
        // Used once, so that a later Wait that has nothing to do with a patrol node does not
        // inherit the time.
        mfPatrolWaitTime = 0;
        // A second, independent timer for the small idle animations; it does not affect how long
        // the wait lasts.
        Timer(eKazEnemyMessage_TimeOut_2, cMath::RandRectf(mfIdleExtraTimeMin, mfIdleExtraTimeMax));
        SetMoveSpeed(eKazEnemyMoveSpeed_Walk);
        return true;
    }
    if (aEvent != eKazEnemyStateEvent_Message)
        return false;
    switch (apMessage->mlType)
    {
    case eKazEnemyMessage_TimeOut:
        // The previous state tells the two kinds of wait apart: a pause in a search goes back to
        // the search, the others go on to the patrol.
        if (mlPreviousState == eKazEnemyState_Search)
        {
            FadeOutCurrentAnim(0.2f);
            ChangeState(eKazEnemyState_Search);
        }
        else if (mvPatrolNodes.empty())
        {
            // With no route to walk there is nowhere to go, so the Grunt stays in Wait and sets
            // the timer again.
            Timer(eKazEnemyMessage_TimeOut, cMath::RandRectf(3, 5));
        }
        else
        {
            FadeOutCurrentAnim(0.2f);
            ChangeState(eKazEnemyState_Patrol);
        }
        return true;
    case eKazEnemyMessage_TimeOut_2:
        // A count below 1 names no animation to play.
        if (mlIdleExtraNum >= 1)
            PlayOnce("IdleExtra" + cString::ToString(cMath::RandRectl(1, mlIdleExtraNum), 0));
        return true;
    case eKazEnemyMessage_AnimationOver:
        // Keeps the idle animations coming: the timer plays one, its end sets the timer again.
        // When mlIdleExtraNum is below 1 nothing is played, no end is reported and the chain stops
        // after the first timeout.
        Timer(eKazEnemyMessage_TimeOut_2, cMath::RandRectf(2, 6));
        return true;
    case eKazEnemyMessage_SoundHeard:
        SoundRule(apMessage);
        return true;
    default:
        return false;
    }
}

bool cKazEnemy_Grunt::PatrolEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
        // A patrol can follow a search or OnDisableTriggers, so whatever a hunt left behind is
        // cleared first.
        LeaveHunt();
        ChangeSoundState(eKazEnemySoundState_Idle);
        SetMoveSpeed(eKazEnemyMoveSpeed_Walk);
        // May itself ask for Wait when there is no usable node, so nothing that relies on still
        // patrolling should be added after it.
        PatrolUpdateGoal();
        return true;
    case eKazEnemyStateEvent_Update:
        DoorRule();
        return true;
    case eKazEnemyStateEvent_Message:
        if (apMessage->mlType == eKazEnemyMessage_EndOfPath)
        {
            PatrolEndOfPath();
            return true;
        }
        if (apMessage->mlType == eKazEnemyMessage_SoundHeard)
        {
            SoundRule(apMessage);
            return true;
        }
        // PlayerDetected is among the messages let through here; the common handler answers it
        // with Alert.
        return false;
    default:
        return false;
    }
}

// Runs in two parts: first the notice animation on the spot, then, at AnimationOver, the walk to
// the sound. mfTempVal (the loudness) and mvTempPos (the place) must be set before the state is
// entered, since the entry only reads the first and the walk may fall back on the second.
bool cKazEnemy_Grunt::InvestigateEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
        ChangeSoundState(eKazEnemySoundState_Alert);
        SetMoveSpeed(eKazEnemyMoveSpeed_Walk);
        // Paired with LeaveActionState in the Leave event, which runs however the state ends, be
        // it by arrival, detection or a hit.
        EnterActionState();
        PlayOnce("Notice" + cString::ToString(cMath::RandRectl(1, 2), 0));
        PlaySound(msNoticeSound);
        DebugMessage(L"Sound Heard! Vol: " + cString::ToStringW(mfTempVal, 20, false));
        return true;
    case eKazEnemyStateEvent_Leave:
        LeaveActionState();
        FadeOutCurrentAnim(0.2f);
        SetMoveSpeed(eKazEnemyMoveSpeed_Walk);
        return true;
    case eKazEnemyStateEvent_Update:
        DoorRule();
        return true;
    default:
        break;
    }
    // Only messages get this far, and StateEventImplement has already turned away a null one.
    switch (apMessage->mlType)
    {
    case eKazEnemyMessage_AnimationOver:
    {
        SetMoveSpeed(eKazEnemyMoveSpeed_Walk);
        cAINode* pNode = NodeNearSound();
        if (mpPathfinder == nullptr)
            return true;
        if (pNode)
        {
            mpPathfinder->MoveTo(pNode->GetPosition());
        }
        else
        {
            DebugMessage(L"Could not find node near sound!");
            // With no node close by, the path finder is given the position of the sound itself.
            mpPathfinder->MoveTo(mvTempPos);
        }
        return true;
    }
    case eKazEnemyMessage_EndOfPath:
        // A sound heard during a search returns to that search, whose entry sees Investigate as
        // the previous state and keeps the time left. From other states the Grunt goes to Patrol,
        // which becomes Wait when it has no nodes.
        ChangeState(mlPreviousState == eKazEnemyState_Search ? eKazEnemyState_Search
                                                             : eKazEnemyState_Patrol);
        return true;
    case eKazEnemyMessage_SoundHeard:
        // A new sound counts only during the walk and only when louder than the one held; during
        // the notice animation it is taken and dropped. With 0.4 held, a sound of 0.3 is ignored,
        // while one of 0.6 becomes the new mark to beat.
        if (mpPathfinder && mpPathfinder->IsMoving() && apMessage->mfCustomValue > mfTempVal)
        {
            if (cAINode* pNode = NodeNearSound())
                mpPathfinder->MoveTo(pNode->GetPosition());
            mfTempVal = apMessage->mfCustomValue;
        }
        return true;
    default:
        return false;
    }
}

bool cKazEnemy_Grunt::HurtEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
        EnterActionState();
        PlayOnce("Flinch", 0.5f);
        // Set once and not renewed, so each flinch gives a single chance to strike back.
        Timer(eKazEnemyMessage_TimeOut, 0.2f);
        return true;
    case eKazEnemyStateEvent_Leave:
        LeaveActionState();
        return true;
    case eKazEnemyStateEvent_Update:
        return false;
    default:
        break;
    }
    switch (apMessage->mlType)
    {
    case eKazEnemyMessage_TimeOut:
        // Half of the flinches turn into a strike if the player is close enough. The reach is
        // wider than the one Hunt uses: with a normal attack distance of 2, the player must be
        // nearer than 2.6.
        if (cMath::RandRectl(0, 1) == 0 && DistToPlayer() < 1.3f * mfNormalAttackDistance)
            ChangeState(eKazEnemyState_AttackMeleeShort);
        return true;
    case eKazEnemyMessage_AnimationOver:
        // A flinch does not go back to the state it interrupted: having been hit, even a Grunt
        // that was waiting or patrolling now goes after the player.
        ChangeState(PlayerIsDetected() ? eKazEnemyState_Hunt : eKazEnemyState_Alert);
        return true;
    default:
        return ActingIgnores(apMessage);
    }
}

bool cKazEnemy_Grunt::AttackShortEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
        EnterActionState();
        // Gives SwingClaws01 or SwingClaws02.
        PlayOnce("SwingClaws0" + cString::ToString(cMath::RandRectl(1, 2), 0));
        return true;
    case eKazEnemyStateEvent_Leave:
        LeaveActionState();
        return true;
    case eKazEnemyStateEvent_Update:
        return false;
    default:
        break;
    }
    switch (apMessage->mlType)
    {
    case eKazEnemyMessage_AnimationSpecialEvent:
        // The blow lands at the event placed in the animation, not when the state starts, so the
        // timing of the damage is set in the animation.
        Attack(mNormalAttackSize, mNormalAttackDamage);
        return true;
    case eKazEnemyMessage_AnimationOver:
        // Back to the state that was interrupted, except for Hurt: returning there would play the
        // flinch again without a new hit, so the chase goes on instead.
        ChangeState(mlPreviousState == eKazEnemyState_Hurt
                        ? eKazEnemyState_Hunt
                        : static_cast<eKazEnemyState>(mlPreviousState));
        return true;
    default:
        return ActingIgnores(apMessage);
    }
}

bool cKazEnemy_Grunt::AttackLongEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
        EnterActionState();
        SetMoveSpeed(eKazEnemyMoveSpeed_Run);
        // Must come after SetMoveSpeed, which sets the plain run speed that this scales up for the
        // leap.
        mfForwardSpeed *= 1.5f;
        PlayOnce("SwingLaunch");
        // 0 while the Grunt still steers at the player, 1 once the blow has fallen.
        mlTempVal = 0;
        return true;
    case eKazEnemyStateEvent_Leave:
        LeaveActionState();
        // Sets the plain run speed again, so the factor of 1.5 does not carry over into the next
        // state.
        SetMoveSpeed(eKazEnemyMoveSpeed_Run);
        return true;
    case eKazEnemyStateEvent_Update:
        // The goal follows the player's feet at each update until the blow; after it no new goal
        // is given, so the player can get clear of the rest of the leap.
        if (mlTempVal == 0 && mpMover)
            mpMover->MoveToPos(GetPlayerFeetPos());
        return true;
    default:
        break;
    }
    switch (apMessage->mlType)
    {
    case eKazEnemyMessage_AnimationSpecialEvent:
        mlTempVal = 1;
        Attack(mNormalAttackSize, mNormalAttackDamage);
        return true;
    case eKazEnemyMessage_AnimationOver:
        ChangeState(static_cast<eKazEnemyState>(mlPreviousState));
        return true;
    default:
        return ActingIgnores(apMessage);
    }
}

bool cKazEnemy_Grunt::BreakDoorEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
        EnterActionState();
        PlayOnce("BreakDoor");
        return true;
    case eKazEnemyStateEvent_Leave:
        // Cleared however the state ends, so the next door starts its count from zero.
        mlAttackHitCounter = 0;
        LeaveActionState();
        return true;
    case eKazEnemyStateEvent_Update:
        // mvTempPos is the point to face and has to be set before the state is entered.
        if (mpMover)
            mpMover->TurnToPos(mvTempPos);
        return true;
    default:
        break;
    }
    switch (apMessage->mlType)
    {
    case eKazEnemyMessage_AnimationSpecialEvent:
        // The same reach as a claw strike, but with the damage meant for doors.
        Attack(mNormalAttackSize, mBreakDoorAttackDamage);
        return true;
    case eKazEnemyMessage_AnimationOver:
        // Checked at the end of each blow, in this order: a detected player matters more than the
        // door; a broken door lets the Grunt resume what it was doing; otherwise it strikes again.
        // There is no limit on the number of blows. As after a claw strike, a previous Hurt is
        // replaced by Hunt.
        if (PlayerIsDetected())
            ChangeState(eKazEnemyState_Alert);
        else if (mpMap && mpMap->DoorIsBroken(mlStuckDoorID))
            ChangeState(mlPreviousState == eKazEnemyState_Hurt
                            ? eKazEnemyState_Hunt
                            : static_cast<eKazEnemyState>(mlPreviousState));
        else
            PlayOnce("BreakDoor");
        return true;
    default:
        return ActingIgnores(apMessage);
    }
}

bool cKazEnemy_Grunt::DeadEvent(eKazEnemyStateEvent aEvent, cKazStateMessage*)
{
    if (aEvent == eKazEnemyStateEvent_Enter)
    {
        // The walk is ended first, so that the body does not go on along its path during the death
        // animation.
        StopWalk();
        PlayAnim("Dead", false, 0.3f, false, 1, false, true, false);
        // Without this a dead Grunt would stay in the music sets and among the player's terror
        // enemies.
        LeaveHunt();
        if (mpCharBody)
            mpCharBody->SetActive(false);
        return true;
    }
    // Every message: the player's death, a reset or a script's call would otherwise stand the
    // body up in Idle or Wait.
    return aEvent == eKazEnemyStateEvent_Message;
}

//------------------------------------------------------------------
// Patrol

void cKazEnemy_Grunt::PatrolUpdateGoal()
{
    // The current node can be missing, or can have no map node behind it. Patrol moves on by
    // reaching the end of a path, so with no goal it would stand still for good; Wait takes over
    // and, where nodes exist, tries the patrol again when its timer runs out.
    cKazEnemyPatrolNode* pNode = GetCurrentPatrolNode();
    if (mvPatrolNodes.empty() || pNode == nullptr || pNode->mpNode == nullptr)
    {
        ChangeState(eKazEnemyState_Wait);
        return;
    }
    if (mpPathfinder)
        mpPathfinder->MoveTo(pNode->mpNode->GetPosition());
}

void cKazEnemy_Grunt::PatrolEndOfPath()
{
    // A Grunt that has finished its route out of sight and more than 10 units from the player is
    // switched off, and the script callback is told. At exactly 10, or when seen, it carries on
    // with the ordinary wait below.
    if (IsAtLastPatrolNode() && !mbSeenByPlayer && DistToPlayer() > 10)
    {
        SetActive(false);
        RunCallbackFunc("OnAutoDisabled");
        return;
    }
    cKazEnemyPatrolNode* pNode = GetCurrentPatrolNode();
    // Read before IncCurrentPatrolNode moves on, as the wait belongs to the node just reached.
    // Without a node the 0 makes WaitEvent pick a random time.
    mfPatrolWaitTime = pNode ? pNode->mfWaitTime : 0;
    ChangeState(eKazEnemyState_Wait);
    // Advances the route now, so that when Wait hands back to Patrol its entry already finds the
    // next node.
    IncCurrentPatrolNode(true);
}

//------------------------------------------------------------------
// Loader

iKazEnemy* cKazEnemyLoader_Grunt::CreateEnemy(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazEnemy_Grunt(asName, alID, apMap);
}

void cKazEnemyLoader_Grunt::LoadVariables(iKazEnemy* apEnemy, cXmlElement*)
{
    // The cast holds because CreateEnemy of this same loader makes nothing but Grunts.
    cKazEnemy_Grunt* g = static_cast<cKazEnemy_Grunt*>(apEnemy);
    const tString& sName = g->GetName();
    g->msNoticeSound = GetVarString("NoticeSound", "");
    g->msEnabledSound = GetVarString("EnabledSound", "");
    // Loaded ahead of time, so the first notice or wake-up does not have to fetch its sound during
    // play.
    gpBase->PreloadSound(g->msNoticeSound);
    gpBase->PreloadSound(g->msEnabledSound);
    auto Float = [&](const char* asVar, float afDefault)
    { return iKazPropLoader::ReadFloat(this, sName, asVar, afDefault); };
    // Left at 0, any damage above zero makes the Grunt flinch.
    g->mfGroggyDamageCount = Float("GroggyDamageCount", 0);
    // The distances are compared with a strict "less than", so a default of 0 switches that way
    // into Hunt off. Alert can still reach Hunt when the player is detected at the end of its
    // walk.
    g->mfAlertToHuntDistance = Float("AlertToHuntDistance", 0);
    g->mfAlertToInstantHuntDistance = Float("AlertToInstantHuntDistance", 0);
    g->mfHuntPauseMinTime = Float("HuntPauseMinTime", 0);
    g->mfHuntPauseMaxTime = Float("HuntPauseMaxTime", 0);
    g->mfIncreaseAlertSpeedDistance = Float("IncreaseAlertSpeedDistance", 0);
    g->mfIncreasedAlertSpeedMul = Float("IncreasedAlertSpeedMul", 0);
    // This limit works only together with the check distance below: at a distance of 0, movement
    // toward the Grunt is never considered, whatever the limit.
    g->mfAlertRunTowardsToHuntLimit = Float("AlertRunTowardsToHuntLimit", 0);
    g->mfAlertRunTowardsCheckDistance = Float("AlertRunTowardsCheckDistance", 0);
    // These defaults and the one for IdleExtraNum repeat the field initialisers in Enemy_Grunt.h;
    // change both together.
    g->mfIdleExtraTimeMin = Float("IdleExtraTimeMin", 2);
    g->mfIdleExtraTimeMax = Float("IdleExtraTimeMax", 6);
    g->mlIdleExtraNum = iKazPropLoader::ReadInt(this, sName, "IdleExtraNum", 3);
}
