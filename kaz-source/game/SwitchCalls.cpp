// What the interact connections and the switch props call above their own layer.
#include "core/KazBase.h"
#include "hud/CompletionCountHandler.h"
#include "hud/MessageHandler.h"
#include "map/InteractConnection.h"
#include "props/Prop.h"
#include "props/Prop_Chest.h"
#include "props/Prop_MoveObject.h"
#include "props/Prop_Wheel.h"

using namespace vyr;

namespace
{
    cKazProp_MoveObject* AsMoveObject(iKazEntity* apEntity)
    {
        if (apEntity == nullptr || apEntity->GetEntityType() != eKazEntityType_Prop ||
            apEntity->GetEntitySubType() != eKazPropType_MoveObject)
            return nullptr;
        return static_cast<cKazProp_MoveObject*>(apEntity);
    }
} // namespace

bool KazConnectionPropIsInteractedWith(iKazEntity* apProp)
{
    return apProp && apProp->GetEntityType() == eKazEntityType_Prop &&
           static_cast<iKazProp*>(apProp)->mbIsInteractedWith;
}

void KazConnectionSetWheelFraction(iKazEntity* apWheel, float afFraction)
{
    if (apWheel == nullptr || apWheel->GetEntityType() != eKazEntityType_Prop ||
        apWheel->GetEntitySubType() != eKazPropType_Wheel)
        return;
    auto* pWheel = static_cast<cKazProp_Wheel*>(apWheel);
    pWheel->SetAngle(pWheel->mfMinLimit + (pWheel->mfMaxLimit - pWheel->mfMinLimit) * afFraction,
                     true);
}

float KazConnectionGetMoveState(iKazEntity* apMoveObject)
{
    cKazProp_MoveObject* pObject = AsMoveObject(apMoveObject);
    return pObject ? pObject->GetMoveState() : 0;
}

bool KazConnectionMoveObjectIsMoving(iKazEntity* apMoveObject)
{
    cKazProp_MoveObject* pObject = AsMoveObject(apMoveObject);
    return pObject && pObject->IsMoving();
}

void KazConnectionMoveToState(iKazEntity* apMoveObject, float afState)
{
    if (cKazProp_MoveObject* pObject = AsMoveObject(apMoveObject))
        pObject->MoveToState(afState);
}

void KazConnectionMoveToState(iKazEntity* apMoveObject, float afState, float afAcc,
                              float afMaxSpeed, float afSlowdownDist, bool abResetSpeed)
{
    if (cKazProp_MoveObject* pObject = AsMoveObject(apMoveObject))
        pObject->MoveToState(afState, afAcc, afMaxSpeed, afSlowdownDist, abResetSpeed);
}

//------------------------------------------------------------------
// Chest

class cKazChestMessageCallback final : public iKazMessageCallback
{
public:
    explicit cKazChestMessageCallback(cKazProp_Chest* apChest) : mpChest(apChest) {}

    void OnPress(bool abYes) override
    {
        if (abYes)
            mpChest->OnPricePaid();
    }

private:
    cKazProp_Chest* mpChest;
};

cKazChestMessageCallback* KazCreateChestMessageCallback(cKazProp_Chest* apChest)
{
    return new cKazChestMessageCallback(apChest);
}

void KazDestroyChestMessageCallback(cKazChestMessageCallback* apCallback)
{
    // The question pauses the map, so the chest outlives any answer to it.
    delete apCallback;
}

void KazShowChestMessage(const tWString& asText, cKazChestMessageCallback* apCallback)
{
    if (gpBase && gpBase->mpMessageHandler)
        gpBase->mpMessageHandler->StartPauseMessage(asText, apCallback != nullptr, apCallback);
}

int KazChestCompletionValue()
{
    return gpBase && gpBase->mpCompletionCountHandler
               ? gpBase->mpCompletionCountHandler->mlChestCompletionValue
               : 0;
}
