/*
 * Holds the statics through which an interaction reaches the player state it starts, and the base
 * part of the states: their common crosshairs and the saving of the previous state.
 * SetupInteraction fills in body, prop and position before the change of state, and Clear resets
 * every static so that no pointer into a map outlives it. The pointers are borrowed; nothing here
 * frees them.
 */
#include "player/PlayerState.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Color.h"
#include "gui/Gui.h"
#include "physics/PhysicsBody.h"
#include "map/Entity.h"
#include "player/PlayerFocus.h"

using namespace vyr;

iPhysicsBody* cKazPlayerStateVars::mpInteractBody = nullptr;
iKazEntity* cKazPlayerStateVars::mpInteractProp = nullptr;
cVector3f cKazPlayerStateVars::mvInteractPos = cVector3f(0, 0, 0);
cKazInventory_Item* cKazPlayerStateVars::mpInventoryItem = nullptr;
cKazArea_Ladder* cKazPlayerStateVars::mpLadder = nullptr;
cVector3f cKazPlayerStateVars::mvLadderStartPos = cVector3f(0, 0, 0);

void cKazPlayerStateVars::SetupInteraction(iPhysicsBody* apBody, const cVector3f& avPos)
{
    mpInteractBody = apBody;
    iKazEntity* pProp = KazEntityOfBody(apBody);
    if (pProp && pProp->GetEntityType() != eKazEntityType_Prop)
        pProp = nullptr;
    if (pProp)
        mpInteractProp = pProp;
    mvInteractPos = avPos;
}

void cKazPlayerStateVars::Clear()
{
    mpInteractBody = nullptr;
    mpInteractProp = nullptr;
    mvInteractPos = cVector3f(0, 0, 0);
    mpInventoryItem = nullptr;
    mpLadder = nullptr;
    mvLadderStartPos = cVector3f(0, 0, 0);
}

cGuiGfxElement* KazCreateCrosshair(const tString& asFile)
{
    // Lets a state be built without an engine; its crosshairs are then null.
    if (gpBase->mpEngine == nullptr)
        return nullptr;
    return gpBase->mpEngine->GetGui()->CreateGfxImage(asFile, eGuiMaterial_Alpha, cColor(1, 1),
                                                      true);
}

// eKazPlayerState_LastEnum stands for no previous state until one is set or loaded.
iKazPlayerState::iKazPlayerState(cKazPlayer* apPlayer, eKazPlayerState aState)
    : mState(aState), mpPlayer(apPlayer), mPreviousState(eKazPlayerState_LastEnum)
{
    mpDefaultCrosshair = KazCreateCrosshair("hud_crosshair_default.tga");
    mpActiveCrosshair = KazCreateCrosshair("hud_crosshair_active.tga");
}

// The images stay with the GUI.
iKazPlayerState::~iKazPlayerState() {}

void iKazPlayerState::SaveToSaveData(iKazPlayerState_SaveData* apSaveData)
{
    apSaveData->mlPreviousState = mPreviousState;
}

void iKazPlayerState::LoadFromSaveDataAfterEnter(cKazMap*, iKazPlayerState_SaveData* apSaveData)
{
    mPreviousState = static_cast<eKazPlayerState>(apSaveData->mlPreviousState);
}

// The abstract form registers the base record without making it creatable; derived states supply
// their own through CreateSaveData.
VYR_SERIALIZE_BEGIN_ROOT(iKazPlayerState_SaveData)
VYR_SERIALIZE_VAR(mlPreviousState, eSerializeType_Int32)
VYR_SERIALIZE_END_ABSTRACT(iKazPlayerState_SaveData)
