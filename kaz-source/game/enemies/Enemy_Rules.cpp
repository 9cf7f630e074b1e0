// iKazEnemy: the steps the enemy types' state handlers share: timers, debug messages, the sound
// and door rules, stopping the walk, entering and leaving the acting states, the messages taken
// without acting.
#include "enemies/Enemy.h"

#include "ai/AINodeContainer.h"
#include "core/DebugView.h"
#include "core/KazBase.h"
#include "enemies/EnemyPathfinder.h"
#include "map/Map.h"
#include "physics/PhysicsBody.h"
#include "scene/Entity3D.h"

using namespace vyr;

void iKazEnemy::Timer(eKazEnemyMessage aMessage, float afTime)
{
    SendMessage(aMessage, afTime, true);
}

void iKazEnemy::DebugMessage(const tWString& asText)
{
    gpBase->mCoreHooks.mpDebugView->AddMessage(asText, false);
}

// A sound exactly as loud as mfHearVolume is still ignored. The place and volume stay in mvTempPos
// and mfTempVal for the Investigate state.
void iKazEnemy::SoundRule(const cKazStateMessage* apMessage)
{
    if (apMessage->mfCustomValue <= mfHearVolume)
        return;
    ChangeState(eKazEnemyState_Investigate);
    mvTempPos = apMessage->mvCustomValue;
    mfTempVal = apMessage->mfCustomValue;
}

// Does nothing unless the enemy is stuck at a door that the map can still find by its ID.
void iKazEnemy::DoorRule()
{
    if (!mbStuckAtDoor || mpMap == nullptr)
        return;
    iKazEntity* pDoor = mpMap->GetEntityByID(mlStuckDoorID, eKazEntityType_LastEnum, -1);
    if (pDoor == nullptr)
        return;
    // The attached entity's position is preferred, then the first body's. With neither, mvTempPos
    // keeps its value and the state changes all the same.
    if (iEntity3D* pAttach = pDoor->GetAttachEntity())
        mvTempPos = pAttach->GetWorldPosition();
    else if (pDoor->GetBodyNum() > 0 && pDoor->GetBody(0))
        mvTempPos = pDoor->GetBody(0)->GetWorldPosition();
    ChangeState(eKazEnemyState_BreakDoor);
}

// Reads mvTempPos, so it has to be called while that still holds the sound's place.
cAINode* iKazEnemy::NodeNearSound()
{
    if (mpPathfinder == nullptr)
        return nullptr;
    return mpPathfinder->GetNodeAtPos(mvTempPos, 0, 10, true, true, true, nullptr, 1, 2, true);
}

void iKazEnemy::StopWalk()
{
    if (mpPathfinder)
        mpPathfinder->Stop();
}

// Widens the view fourfold: 90 degrees or more becomes a full turn, which InFOV accepts in every
// direction. LeaveActionState must follow to restore it.
void iKazEnemy::EnterActionState()
{
    StopWalk();
    mfFOVMul = 4;
}

void iKazEnemy::LeaveActionState()
{
    mfFOVMul = 1;
}

bool iKazEnemy::MessageIsOneOf(const cKazStateMessage* apMessage,
                               std::initializer_list<eKazEnemyMessage> aTypes)
{
    for (eKazEnemyMessage aType : aTypes)
    {
        if (apMessage->mlType == aType)
            return true;
    }
    return false;
}
