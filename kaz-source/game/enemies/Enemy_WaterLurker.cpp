/*
 * Runs an enemy that keeps its mesh hidden, shows itself through splashes and detects the player
 * by height alone. StateEventImplement passes each event to the handler of its state, and messages
 * for state -1 to GlobalMessage. Handlers move on through ChangeState and through timers that come
 * back as TimeOut and TimeOut_2 messages. mvTempPos is shared between states: it holds a sound's
 * place, a food node, the eating spot or a door, so it must be set for the state that reads it.
 * The loader supplies the detection height, eating damage, pause and splash names.
 */
#include "enemies/Enemy_WaterLurker.h"

#include <cmath>

#include "core/DebugView.h"
#include "core/KazBase.h"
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
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "resources/ResourceVarsObject.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // A hunt joins this set. Arriving home, setting off for food and dying leave it.
    const int kMusicAttack = 1;

    // While it pauses, strikes or breaks a door the lurker takes the player's detection and
    // food in range without turning from what it does.
    bool ActingIgnores(const cKazStateMessage* apMessage)
    {
        return iKazEnemy::MessageIsOneOf(
            apMessage, {eKazEnemyMessage_PlayerDetected, eKazEnemyMessage_FoodInRange});
    }
} // namespace

cKazEnemy_WaterLurker::cKazEnemy_WaterLurker(const tString& asName, int alID, cKazMap* apMap)
    : iKazEnemy(asName, alID, apMap, eKazEnemyType_WaterLurker)
{
    mbUsesAnimations = false;
    // Off until HuntEvent starts a chase; GiveUpHunt turns it off again.
    mbCausesSanityDecrease = false;
    mbStartCausesSanityDecrease = false;
}

cKazEnemy_WaterLurker::~cKazEnemy_WaterLurker() = default;

// The detection height is saved because LoadInstanceVariables can give each lurker its own. The
// cast needs a record of the lurker's own save type.
void cKazEnemy_WaterLurker::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEnemy::SaveToSaveData(apSaveData);
    static_cast<cKazEnemy_WaterLurker_SaveData*>(apSaveData)->mfPlayerDetectionHeight =
        mfPlayerDetectionHeight;
}

// The saved height replaces whatever the loader had set.
void cKazEnemy_WaterLurker::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEnemy::LoadFromSaveData(apSaveData);
    mfPlayerDetectionHeight =
        static_cast<cKazEnemy_WaterLurker_SaveData*>(apSaveData)->mfPlayerDetectionHeight;
}

void cKazEnemy_WaterLurker::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEnemy::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------
// Answers to the base

bool cKazEnemy_WaterLurker::InRangeOfFood(iPhysicsBody* apBody)
{
    if (apBody == nullptr || mpCharBody == nullptr)
        return false;
    // Only height counts here, so food at any horizontal distance passes if it lies near the level
    // of the lurker's feet.
    return std::fabs(apBody->GetWorldPosition().y - mpCharBody->GetFeetPosition().y) <=
           mfPlayerDetectionHeight;
}

// Distance, light and line of sight play no part. With a height of 0.6 and the lurker's feet at 0,
// a player whose feet are at 0.5 is detected and one on a bank at 1.0 is not. A dead player is
// reported 100000 away and so is not detected.
bool cKazEnemy_WaterLurker::PlayerIsDetected()
{
    return AbsHeightDistToPlayer() <= mfPlayerDetectionHeight;
}

// Called after loading and again whenever the active state is set, so that activating the lurker
// does not bring the mesh back.
void cKazEnemy_WaterLurker::HideMesh()
{
    if (mpMeshEntity)
    {
        mpMeshEntity->SetActive(false);
        mpMeshEntity->SetVisible(false);
    }
}

void cKazEnemy_WaterLurker::OnSetActiveEnemySpecific(bool)
{
    HideMesh();
}

void cKazEnemy_WaterLurker::OnSetupAfterLoad(cWorld*)
{
    HideMesh();
}

// Both arguments are ignored; the state alone decides. A lurker that is idle or following a sound
// takes the full factor, while one that hunts, strikes, eats, searches or goes home falls to the
// default of 0.2.
float cKazEnemy_WaterLurker::GetDamageMul(float, int)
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

// The states that give false have no case in StateEventImplement. A state that gains a handler
// there has to leave this list, and one that loses its handler has to join it.
bool cKazEnemy_WaterLurker::StateHasBehaviour(int alState)
{
    switch (alState)
    {
    case eKazEnemyState_Wait:
    case eKazEnemyState_Patrol:
    case eKazEnemyState_Alert:
    case eKazEnemyState_Hurt:
    case eKazEnemyState_HuntWander:
    case eKazEnemyState_AttackMeleeLong:
    case eKazEnemyState_AttackRange:
        return false;
    default:
        return true;
    }
}

void cKazEnemy_WaterLurker::OnRenderSolidImplemented(cRendererCallbackFunctions* apFunctions)
{
    if (apFunctions == nullptr || mpCharBody == nullptr)
        return;
    iLowLevelGraphics* pGfx = apFunctions->GetLowLevelGraphics();
    if (iPhysicsBody* pBody = mpCharBody->GetCurrentBody())
        pBody->RenderDebugGeometry(pGfx, cColor(1, 1));
    // The strike shape is drawn only in the two states that call Attack. The empty test has to
    // come before the first shape is read.
    if ((mlCurrentState == eKazEnemyState_AttackMeleeShort ||
         mlCurrentState == eKazEnemyState_BreakDoor) &&
        !mvAttackShapes.empty() && mpWorld && mpWorld->GetPhysicsWorld())
        mpWorld->GetPhysicsWorld()->RenderShapeDebugGeometry(
            mvAttackShapes[0], GetDamageShapeMatrix(cVector3f(0, 0, 1)), pGfx, cColor(1, 0, 0, 1));
}

//------------------------------------------------------------------
// Shared steps

void cKazEnemy_WaterLurker::SplashWater(eWaterLurkerSplash aKind)
{
    // The kind is used as an index into both splash arrays, so it is checked before either is
    // touched.
    if (aKind < 0 || aKind >= eWaterLurkerSplash_LastEnum)
        return;
    // An empty particle name skips only the particles; the sound below is requested either way.
    if (!msSplashPS[aKind].empty() && mpWorld && mpCharBody)
    {
        cParticleSystem* pPS = mpWorld->CreateParticleSystem("LurkerSplash", msSplashPS[aKind],
                                                             cVector3f(1, 1, 1), true);
        if (pPS)
            pPS->SetPosition(mpCharBody->GetFeetPosition() + cVector3f(0, 0.7f, 0));
    }
    PlaySound(msSplashSound[aKind]);
}

// Keeps the walking splashes going: each TimeOut_2 makes one splash and starts the timer for the
// next, 1 second later. WalkSplashTimer starts the chain when a walking state is entered, and it
// goes on while that state's handler passes its messages here.
bool cKazEnemy_WaterLurker::WalkSplash(const cKazStateMessage* apMessage)
{
    if (apMessage->mlType != eKazEnemyMessage_TimeOut_2)
        return false;
    SplashWater(eWaterLurkerSplash_Walk);
    Timer(eKazEnemyMessage_TimeOut_2, 1);
    return true;
}

// Tells the walking states that the mover has been stuck too long to go on waiting for the end of
// the path. Without a mover it is false.
bool cKazEnemy_WaterLurker::GivenUp()
{
    return mpMover && mpMover->mfStuckCounter > 0.9f;
}

// The music set is not left here but in GoHomeEvent, when the walk ends, so the attack music
// carries on during the retreat.
void cKazEnemy_WaterLurker::GiveUpHunt()
{
    ChangeState(eKazEnemyState_GoHome);
    mbCausesSanityDecrease = false;
}

//------------------------------------------------------------------
// The handler

bool cKazEnemy_WaterLurker::StateEventImplement(int alState, eKazEnemyStateEvent aEvent,
                                                cKazStateMessage* apMessage)
{
    const bool bMessage = aEvent == eKazEnemyStateEvent_Message;
    // The handlers read the message without testing it, and this check is what allows that. For
    // Enter, Leave and Update the pointer may be null, so they must not use it.
    if (bMessage && apMessage == nullptr)
        return false;
    switch (alState)
    {
    // State -1 has answers for messages only; its other events return false.
    case -1:
        return bMessage && GlobalMessage(apMessage);
    case eKazEnemyState_Idle:
        return IdleEvent(aEvent, apMessage);
    case eKazEnemyState_GoHome:
        return GoHomeEvent(aEvent, apMessage);
    case eKazEnemyState_Investigate:
        return InvestigateEvent(aEvent, apMessage);
    case eKazEnemyState_Search:
        return SearchEvent(aEvent, apMessage);
    case eKazEnemyState_Eat:
        return EatEvent(aEvent, apMessage);
    case eKazEnemyState_Hunt:
        return HuntEvent(aEvent, apMessage);
    case eKazEnemyState_HuntPause:
        return HuntPauseEvent(aEvent, apMessage);
    case eKazEnemyState_AttackMeleeShort:
        return AttackEvent(aEvent, apMessage);
    case eKazEnemyState_BreakDoor:
        return BreakDoorEvent(aEvent, apMessage);
    case eKazEnemyState_Dead:
        return DeadEvent(aEvent, apMessage);
    default:
        return false;
    }
}

// Holds the reactions that are not tied to one state. A handler that returns true for one of these
// messages, as ActingIgnores does, has dealt with it itself.
bool cKazEnemy_WaterLurker::GlobalMessage(cKazStateMessage* apMessage)
{
    switch (apMessage->mlType)
    {
    case eKazEnemyMessage_PlayerDetected:
        ChangeState(eKazEnemyState_Hunt);
        return true;
    // Counts as handled with no change of state, so a hit does not interrupt what the lurker is
    // doing.
    case eKazEnemyMessage_TakeHit:
        return true;
    case eKazEnemyMessage_PlayerDead:
        ChangeState(eKazEnemyState_Idle);
        return true;
    case eKazEnemyMessage_FoodInRange:
    {
        // Food is pursued only if a node lies close to the position carried by the message.
        // Without a pathfinder the result is the same as with no node.
        cAINode* pNode = mpPathfinder
                             ? mpPathfinder->GetNodeAtPos(apMessage->mvCustomValue, 0, 1.5f, true,
                                                          true, true, nullptr, -1, 2, true)
                             : nullptr;
        if (pNode)
        {
            DebugMessage(L"Found food!");
            // Has to be set before the change of state, because SearchEvent walks to mvTempPos
            // when it is entered.
            mvTempPos = pNode->GetPosition();
            ChangeState(eKazEnemyState_Search);
            gpBase->mWorldHooks.mpMusic->RemoveEnemyFromMusicSet(this, kMusicAttack);
        }
        else
        {
            DebugMessage(L"Found food but no node..");
        }
        return true;
    }
    default:
        return false;
    }
}

bool cKazEnemy_WaterLurker::IdleEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    if (aEvent == eKazEnemyStateEvent_Enter)
    {
        ChangeSoundState(eKazEnemySoundState_Idle);
        return true;
    }
    if (aEvent == eKazEnemyStateEvent_Message && apMessage->mlType == eKazEnemyMessage_SoundHeard)
    {
        // Sounds that SoundRule finds too quiet count as handled too.
        SoundRule(apMessage);
        return true;
    }
    return false;
}

bool cKazEnemy_WaterLurker::GoHomeEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
    {
        ChangeSoundState(eKazEnemySoundState_Idle);
        if (mpPathfinder)
        {
            // The first choice is a node around the player's feet, not the start position.
            // mvStartPosition is used only when no such node is found.
            cAINode* pNode = mpPathfinder->GetNodeAtPos(GetPlayerFeetPos(), 0, 6, false, false,
                                                        true, nullptr, -1, 2, true);
            mpPathfinder->MoveTo(pNode ? pNode->GetPosition() : mvStartPosition);
        }
        WalkSplashTimer();
        return true;
    }
    case eKazEnemyStateEvent_Update:
        // Being stuck ends the walk just as reaching the end of the path does: back to Idle and
        // out of the music set.
        if (GivenUp())
        {
            ChangeState(eKazEnemyState_Idle);
            gpBase->mWorldHooks.mpMusic->RemoveEnemyFromMusicSet(this, kMusicAttack);
        }
        return true;
    case eKazEnemyStateEvent_Message:
        if (apMessage->mlType == eKazEnemyMessage_EndOfPath)
        {
            ChangeState(eKazEnemyState_Idle);
            gpBase->mWorldHooks.mpMusic->RemoveEnemyFromMusicSet(this, kMusicAttack);
            return true;
        }
        if (apMessage->mlType == eKazEnemyMessage_SoundHeard)
        {
            SoundRule(apMessage);
            return true;
        }
        return WalkSplash(apMessage);
    default:
        return false;
    }
}

// Walks to the sound that SoundRule stored and returns to Idle on arrival or when stuck. The
// walking splashes run meanwhile.
bool cKazEnemy_WaterLurker::InvestigateEvent(eKazEnemyStateEvent aEvent,
                                             cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
        DebugMessage(L"Sound Heard! Vol: " + cString::ToStringW(mfTempVal, 20, false));
        if (mpPathfinder)
        {
            if (cAINode* pNode = NodeNearSound())
            {
                mpPathfinder->MoveTo(pNode->GetPosition());
            }
            else
            {
                DebugMessage(L"Could not find node near sound!");
                // With no node near it, the sound's own position becomes the goal.
                mpPathfinder->MoveTo(mvTempPos);
            }
        }
        WalkSplashTimer();
        return true;
    case eKazEnemyStateEvent_Update:
        if (GivenUp())
            ChangeState(eKazEnemyState_Idle);
        return true;
    case eKazEnemyStateEvent_Message:
        if (apMessage->mlType == eKazEnemyMessage_EndOfPath)
        {
            ChangeState(eKazEnemyState_Idle);
            return true;
        }
        if (apMessage->mlType == eKazEnemyMessage_SoundHeard)
        {
            if (mpPathfinder && mpPathfinder->IsMoving() && apMessage->mfCustomValue > mfTempVal)
            {
                if (cAINode* pNode = NodeNearSound())
                    mpPathfinder->MoveTo(pNode->GetPosition());
                mfTempVal = apMessage->mfCustomValue;
            }
            return true;
        }
        return WalkSplash(apMessage);
    default:
        return false;
    }
}

// Walks to the food node that GlobalMessage left in mvTempPos; reaching the end of the path starts
// the meal.
bool cKazEnemy_WaterLurker::SearchEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
        ChangeSoundState(eKazEnemySoundState_Idle);
        if (mpPathfinder)
            mpPathfinder->MoveTo(mvTempPos);
        WalkSplashTimer();
        return true;
    case eKazEnemyStateEvent_Update:
        return true;
    case eKazEnemyStateEvent_Message:
        if (apMessage->mlType == eKazEnemyMessage_EndOfPath)
        {
            DebugMessage(L"to eat state!\n");
            ChangeState(eKazEnemyState_Eat);
            return true;
        }
        // Taken without action, so a new food message does not restart a walk already under way.
        if (apMessage->mlType == eKazEnemyMessage_FoodInRange)
            return true;
        return WalkSplash(apMessage);
    default:
        return false;
    }
}

// Bites in a loop driven by TimeOut: the first comes after 0.1 seconds, and each bite that finds
// food starts the timer for the next. The loop ends when Bite finds nothing, or when a detected
// player comes close enough to hunt.
bool cKazEnemy_WaterLurker::EatEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
        ChangeSoundState(eKazEnemySoundState_Idle);
        Timer(eKazEnemyMessage_TimeOut, 0.1f);
        // The lurker's own place serves as the eating spot until the first bite moves it to the
        // food.
        if (mpCharBody)
            mvTempPos = mpCharBody->GetFeetPosition();
        StopWalk();
        return true;
    case eKazEnemyStateEvent_Update:
        // Small drifts are tolerated: a body 1 wide moves only when it is more than 0.75 from the
        // spot, measured without height.
        if (mpCharBody && mpMover && Dist2D(mvTempPos) > 0.75f * mpCharBody->GetSize().x)
            mpMover->MoveToPos(mvTempPos);
        return true;
    case eKazEnemyStateEvent_Message:
        switch (apMessage->mlType)
        {
        case eKazEnemyMessage_TimeOut:
            Bite();
            return true;
        case eKazEnemyMessage_PlayerDetected:
            // Food holds its attention unless the player is less than 2 away horizontally.
            if (DistToPlayer2D() < 2)
                ChangeState(eKazEnemyState_Hunt);
            else
                mbPlayerDetected = false; // so the detection message comes again
            return true;
        case eKazEnemyMessage_FoodInRange:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

// Takes one bite from the nearest food, or goes home if none is left within 3.5 and the detection
// height. The food is looked up anew each time, so the lurker can go from one piece to the next
// without leaving the state.
void cKazEnemy_WaterLurker::Bite()
{
    iKazProp* pFood = GetClosestFood(3.5f, mfPlayerDetectionHeight);
    if (pFood == nullptr)
    {
        DebugMessage(L"No more food!!");
        ChangeState(eKazEnemyState_GoHome);
        return;
    }
    iPhysicsBody* pBody = pFood->GetBody(0);
    if (pBody && mpCharBody)
    {
        // Points from the food to the lurker, so the impulse tugs the food towards it.
        cVector3f vDir = mpCharBody->GetFeetPosition() - pBody->GetWorldPosition();
        vDir.Normalize();
        pBody->AddImpulse(vDir * 2.5f);
    }
    SplashWater(eWaterLurkerSplash_Eat);
    pFood->GiveDamage(mfEatDamage, 10);
    DebugMessage(L"took bite!!");
    DebugMessage(L"Health: " + cString::ToStringW(pFood->GetHealth(), 20, false));
    // Starts the next round of the loop in EatEvent.
    Timer(eKazEnemyMessage_TimeOut, 1.2f);
    // The food can move, so the eating spot is brought up to date for the Update event to steer
    // to.
    if (pBody)
        mvTempPos = pBody->GetWorldPosition();
}

bool cKazEnemy_WaterLurker::HuntEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
        // Three ways in. A player out of the water ends the hunt at once. Coming from a strike
        // leads to HuntPause first. Anything else starts the chase. A full round is Hunt,
        // AttackMeleeShort, Hunt, HuntPause, Hunt: on the last entry the previous state is
        // HuntPause, so the chase starts again.
        if (!PlayerIsDetected())
        {
            GiveUpHunt();
        }
        else if (mlPreviousState == eKazEnemyState_AttackMeleeShort)
        {
            ChangeState(eKazEnemyState_HuntPause);
        }
        else
        {
            ChangeSoundState(eKazEnemySoundState_Hunt);
            SetMoveSpeed(eKazEnemyMoveSpeed_Run);
            // Two separate chains start here: TimeOut renews the path every 0.4 seconds and
            // TimeOut_2 makes running splashes every 0.6. The short first delay sets both going
            // almost at once.
            Timer(eKazEnemyMessage_TimeOut, 0.1f);
            Timer(eKazEnemyMessage_TimeOut_2, 0.1f);
            gpBase->mWorldHooks.mpMusic->AddEnemyToMusicSet(this, kMusicAttack);
            mbCausesSanityDecrease = true;
        }
        return true;
    case eKazEnemyStateEvent_Leave:
        // Undoes the running speed, so the states that follow move at a walk.
        SetMoveSpeed(eKazEnemyMoveSpeed_Walk);
        return true;
    case eKazEnemyStateEvent_Update:
        // Only a player in its water is struck: one on the bank within reach is left alone.
        if (DistToPlayer() < mfNormalAttackDistance && PlayerIsDetected())
            ChangeState(eKazEnemyState_AttackMeleeShort);
        else
            DoorRule();
        return true;
    case eKazEnemyStateEvent_Message:
        switch (apMessage->mlType)
        {
        case eKazEnemyMessage_TimeOut:
            // The path leads to where the player stands now, so it has to be renewed to follow a
            // moving one.
            if (mpPathfinder)
                mpPathfinder->MoveTo(GetPlayerFeetPos());
            Timer(eKazEnemyMessage_TimeOut, 0.4f);
            if (!PlayerIsDetected())
                GiveUpHunt();
            return true;
        case eKazEnemyMessage_TimeOut_2:
            // No splash while the lurker hardly tries to move, but the timer is restarted
            // regardless, so splashes resume once it does.
            if (mpMover && mpMover->GetWantedSpeedAmount() > 0.2f)
                SplashWater(eWaterLurkerSplash_Run);
            Timer(eKazEnemyMessage_TimeOut_2, 0.6f);
            return true;
        case eKazEnemyMessage_FoodInRange:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

// A rest between strikes: it stands still for mfAfterAttackPauseTime and then hunts again. The
// pause is 0 if the entity file gives none.
bool cKazEnemy_WaterLurker::HuntPauseEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    if (aEvent == eKazEnemyStateEvent_Enter)
    {
        StopWalk();
        Timer(eKazEnemyMessage_TimeOut, mfAfterAttackPauseTime);
        return true;
    }
    if (aEvent != eKazEnemyStateEvent_Message)
        return false;
    if (apMessage->mlType == eKazEnemyMessage_TimeOut)
    {
        ChangeState(eKazEnemyState_Hunt);
        return true;
    }
    return ActingIgnores(apMessage);
}

// The blow lands 0.3 seconds after entry, and the state is left 0.5 seconds later, 0.8 in all.
bool cKazEnemy_WaterLurker::AttackEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    if (aEvent == eKazEnemyStateEvent_Enter)
    {
        Timer(eKazEnemyMessage_TimeOut, 0.3f);
        return true;
    }
    if (aEvent != eKazEnemyStateEvent_Message)
        return false;
    switch (apMessage->mlType)
    {
    case eKazEnemyMessage_TimeOut:
        SplashWater(eWaterLurkerSplash_Attack);
        Attack(mNormalAttackSize, mNormalAttackDamage);
        Timer(eKazEnemyMessage_TimeOut_2, 0.5f);
        // The walk is stopped only now, not on entry, so the lurker can keep closing in during the
        // 0.3 seconds before the blow.
        StopWalk();
        return true;
    case eKazEnemyMessage_TimeOut_2:
        // From a hunt this goes back to Hunt, whose Enter sees that it comes from a strike and
        // turns to HuntPause.
        ChangeState(static_cast<eKazEnemyState>(mlPreviousState));
        return true;
    default:
        return ActingIgnores(apMessage);
    }
}

// Strikes once per visit and returns to the hunt after a random 0.5 to 1.5 seconds. If the lurker
// is then still stuck, DoorRule sends it back here, so a strong door takes several rounds.
bool cKazEnemy_WaterLurker::BreakDoorEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
        StopWalk();
        Timer(eKazEnemyMessage_TimeOut, 0.01f);
        return true;
    case eKazEnemyStateEvent_Update:
        // mvTempPos holds the door's position, set by DoorRule just before the change of state.
        if (mpMover)
            mpMover->TurnToPos(mvTempPos);
        return true;
    case eKazEnemyStateEvent_Message:
        switch (apMessage->mlType)
        {
        case eKazEnemyMessage_TimeOut:
            // The reach is that of a normal attack; only the damage differs.
            Attack(mNormalAttackSize, mBreakDoorAttackDamage);
            Timer(eKazEnemyMessage_TimeOut_2, cMath::RandRectf(0.5f, 1.5f));
            return true;
        case eKazEnemyMessage_TimeOut_2:
            ChangeState(eKazEnemyState_Hunt);
            return true;
        default:
            return ActingIgnores(apMessage);
        }
    default:
        return false;
    }
}

// Cleans up what a hunt may have left behind: sound, path, the player's terror and the attack
// music. The body is switched off as well.
bool cKazEnemy_WaterLurker::DeadEvent(eKazEnemyStateEvent aEvent, cKazStateMessage*)
{
    if (aEvent == eKazEnemyStateEvent_Enter)
    {
        ChangeSoundState(eKazEnemySoundState_None);
        StopWalk();
        if (cKazPlayer* pPlayer = KazEnemyPlayer())
            pPlayer->RemoveTerrorEnemy(this);
        gpBase->mWorldHooks.mpMusic->RemoveEnemyFromMusicSet(this, kMusicAttack);
        if (mpCharBody)
            mpCharBody->SetActive(false);
        return true;
    }
    // Every message: nothing brings a dead lurker back to a hunt.
    return aEvent == eKazEnemyStateEvent_Message;
}

//------------------------------------------------------------------
// Loader

iKazEnemy* cKazEnemyLoader_WaterLurker::CreateEnemy(const tString& asName, int alID, cKazMap* apMap)
{
    // The other loader methods cast the enemy to this type without a check, so this has to create
    // a lurker.
    return new cKazEnemy_WaterLurker(asName, alID, apMap);
}

// Reads the values shared by all lurkers of one entity file. A missing detection height becomes
// 0.6; a missing EatDamage becomes 0, so bites then take nothing from the food.
void cKazEnemyLoader_WaterLurker::LoadVariables(iKazEnemy* apEnemy, cXmlElement*)
{
    cKazEnemy_WaterLurker* l = static_cast<cKazEnemy_WaterLurker*>(apEnemy);
    const tString& sName = l->GetName();
    l->mfPlayerDetectionHeight =
        iKazPropLoader::ReadFloat(this, sName, "PlayerDetectionHeight", 0.6f);
    l->mfEatDamage = iKazPropLoader::ReadFloat(this, sName, "EatDamage", 0);
    l->mfAfterAttackPauseTime = iKazPropLoader::ReadFloat(this, sName, "AfterAttackPauseTime", 0);
    // Indexed by eWaterLurkerSplash, so the names have to stay in the order of that enum. Entry 0
    // reads SplashPS_Walk and SplashSound_Walk.
    const char* const kKinds[eWaterLurkerSplash_LastEnum] = {"Walk", "Run", "Eat", "Attack"};
    for (int i = 0; i < eWaterLurkerSplash_LastEnum; ++i)
        l->msSplashPS[i] = GetVarString(tString("SplashPS_") + kKinds[i], "");
    for (int i = 0; i < eWaterLurkerSplash_LastEnum; ++i)
        l->msSplashSound[i] = GetVarString(tString("SplashSound_") + kKinds[i], "");
    // Loaded ahead of time, so that the first splash in play does not have to wait for its files.
    for (const tString& sSound : l->msSplashSound)
        gpBase->PreloadSound(sSound);
    for (const tString& sPS : l->msSplashPS)
        gpBase->PreloadParticleSystem(sPS);
}

// Lets a single placed lurker override the height of its entity file. 0 doubles as "not given", so
// only a value above 0 replaces the one from LoadVariables.
void cKazEnemyLoader_WaterLurker::LoadInstanceVariables(iKazEnemy* apEnemy,
                                                        cResourceVarsObject* apInstanceVars)
{
    cKazEnemy_WaterLurker* l = static_cast<cKazEnemy_WaterLurker*>(apEnemy);
    const float fHeight =
        iKazPropLoader::ReadFloat(apInstanceVars, l->GetName(), "PlayerDetectionHeight", 0);
    if (fHeight > 0)
        l->mfPlayerDetectionHeight = fHeight;
}

// The field listed here is the one SaveToSaveData fills and LoadFromSaveData reads; a new saved
// value needs all three places.
VYR_SERIALIZE_BEGIN(cKazEnemy_WaterLurker_SaveData, iKazEnemy_SaveData)
VYR_SERIALIZE_VAR(mfPlayerDetectionHeight, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazEnemy_WaterLurker_SaveData)
