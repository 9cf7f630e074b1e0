/*
 * Shared ground for states that work on one prop: it takes the chosen body, prop and focus point
 * from the static cKazPlayerStateVars, marks the prop as in use and finds the state to return to.
 * Derived states call SetupInteractVars on entering and ResetInteractVars on leaving. Saving
 * stores ids, and loading turns them back into pointers in the static variables before the state
 * is entered. Helpers at the end turn look and move input into a mouse-like vector.
 */
#include "player/PlayerState_Interact.h"

#include "core/InputActions.h"
#include "core/InputControl.h"
#include "core/KazBase.h"
#include "map/Map.h"
#include "physics/PhysicsBody.h"
#include "player/Player.h"
#include "props/Prop.h"
#include "resources/ConfigFile.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

iKazPlayerState_Interact::iKazPlayerState_Interact(cKazPlayer* apPlayer, eKazPlayerState aState)
    : iKazPlayerState(apPlayer, aState)
{
}

iKazPlayerState_Interact::~iKazPlayerState_Interact() {}

void iKazPlayerState_Interact::SetupInteractVars()
{
    // Copies are taken so that the running interaction does not depend on the static variables
    // afterwards.
    mpCurrentBody = cKazPlayerStateVars::mpInteractBody;
    mpCurrentProp = static_cast<iKazProp*>(cKazPlayerStateVars::mpInteractProp);
    mvCurrentFocusPos = cKazPlayerStateVars::mvInteractPos;
    if (mpCurrentProp)
        mpCurrentProp->mbIsInteractedWith = true;
}

void iKazPlayerState_Interact::ResetInteractVars()
{
    // Clears the mark but keeps the pointers, which the next SetupInteractVars replaces.
    if (mpCurrentProp)
        mpCurrentProp->mbIsInteractedWith = false;
}

void iKazPlayerState_Interact::EndInteraction()
{
    // Falls back to the normal state when there is no earlier state or it is this same one, which
    // would otherwise lead straight back into the interaction. A grab begun from the hand object
    // state returns there.
    const eKazPlayerState next =
        mPreviousState == eKazPlayerState_LastEnum || mPreviousState == mState
            ? eKazPlayerState_Normal
            : mPreviousState;
    mpPlayer->ChangeState(next);
}

void iKazPlayerState_Interact::OnDestroyEntity(iKazEntity* apEntity)
{
    if (apEntity == nullptr || apEntity != mpCurrentProp)
        return;
    // Must come before the pointers are cleared, since leaving a state can still need the prop, as
    // the grab does when it restores its bodies.
    EndInteraction();
    // The prop and its bodies are deleted next; nothing may reach them through this state.
    mpCurrentProp = nullptr;
    mpCurrentBody = nullptr;
}

void iKazPlayerState_Interact::OnAttachBodyToStickyArea(iPhysicsBody* apBody)
{
    if (mpCurrentProp == nullptr)
        return;
    // Any body of the prop counts, not just the one held, as a stuck part would hold back the
    // rest.
    for (int i = 0; i < mpCurrentProp->GetBodyNum(); ++i)
    {
        if (mpCurrentProp->GetBody(i) == apBody)
        {
            EndInteraction();
            return;
        }
    }
}

void iKazPlayerState_Interact::SaveToSaveData(iKazPlayerState_SaveData* apSaveData)
{
    iKazPlayerState::SaveToSaveData(apSaveData);
    iKazPlayerState_Interact_SaveData* pData =
        static_cast<iKazPlayerState_Interact_SaveData*>(apSaveData);
    if (mpCurrentProp && mpCurrentBody)
    {
        // Ids are stored because pointers mean nothing after a reload; -1 stands for no
        // interaction.
        pData->mlCurrentPropId = mpCurrentProp->GetID();
        pData->mlCurrentBodyId = mpCurrentBody->GetUniqueID();
    }
    else
    {
        pData->mlCurrentPropId = -1;
        pData->mlCurrentBodyId = -1;
    }
    pData->mvCurrentFocusPos = mvCurrentFocusPos;
}

void iKazPlayerState_Interact::LoadFromSaveDataBeforeEnter(cKazMap* apMap,
                                                           iKazPlayerState_SaveData* apSaveData)
{
    // Runs before entering because SetupInteractVars reads the static variables at that point.
    // Body and prop are looked up in the loaded map, so its entities must already exist.
    iKazPlayerState_Interact_SaveData* pData =
        dynamic_cast<iKazPlayerState_Interact_SaveData*>(apSaveData);
    iKazEntity* pEntity =
        apMap && pData ? apMap->GetEntityByID(pData->mlCurrentPropId, eKazEntityType_LastEnum, -1)
                       : nullptr;
    if (pEntity == nullptr || pEntity->GetEntityType() != eKazEntityType_Prop)
    {
        Error("Could not find prop with id %d\n", pData ? pData->mlCurrentPropId : -1);
        // Both are cleared on failure, so an interaction left over from earlier play is not picked
        // up instead.
        cKazPlayerStateVars::mpInteractBody = nullptr;
        cKazPlayerStateVars::mpInteractProp = nullptr;
        return;
    }
    iKazProp* pProp = static_cast<iKazProp*>(pEntity);
    iPhysicsBody* pBody = pProp->GetBodyFromID(pData->mlCurrentBodyId);
    if (pBody == nullptr)
    {
        Error("Could not load body with id %d in prop '%s'\n", pData->mlCurrentBodyId,
              pProp->GetName().c_str());
        cKazPlayerStateVars::mpInteractBody = nullptr;
        cKazPlayerStateVars::mpInteractProp = nullptr;
        return;
    }
    // The saved focus point is passed along, so the interaction resumes at the spot first touched.
    cKazPlayerStateVars::SetupInteraction(pBody, pData->mvCurrentFocusPos);
}

void iKazPlayerState_Interact::LoadFromSaveDataAfterEnter(cKazMap* apMap,
                                                          iKazPlayerState_SaveData* apSaveData)
{
    iKazPlayerState::LoadFromSaveDataAfterEnter(apMap, apSaveData);
}

VYR_SERIALIZE_BEGIN(iKazPlayerState_Interact_SaveData, iKazPlayerState_SaveData)
VYR_SERIALIZE_VAR(mlCurrentPropId, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlCurrentBodyId, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mvCurrentFocusPos, eSerializeType_Vector3f)
VYR_SERIALIZE_END_ABSTRACT(iKazPlayerState_Interact_SaveData)

void iKazPlayerState_Interact::AddMousePitch(cVector2f& avMouseAdd, float afAmount)
{
    if (gpBase->mCoreHooks.mpInputControl->GetInvertMouse())
        afAmount = -afAmount;
    avMouseAdd.y += afAmount;
}

void iKazPlayerState_Interact::AddMoveAsMouse(cVector2f& avMouseAdd, eCharDir aDir, float afMul,
                                              float afFactor)
{
    // Forward adds to y and right subtracts from x; other directions change nothing. With afMul 1
    // and a factor of 0.01, forward adds 0.01 to y and right takes 0.01 from x.
    if (aDir == eCharDir_Forward)
        avMouseAdd.y += afMul * afFactor;
    else if (aDir == eCharDir_Right)
        avMouseAdd.x += -afMul * afFactor;
}

float iKazPlayerState_Interact::ConfigMoveToMouseAddFactor()
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    // The same default serves a missing file and a missing key.
    return pConfig ? pConfig->GetFloat("Player_Interaction", "MoveToMouseAddFactor", 0.01f) : 0.01f;
}
