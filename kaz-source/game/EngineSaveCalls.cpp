// What the engine save records ask of the modules above the core: the player's current state
// corrects the saved mass and character flag of a body it holds.
#include "core/EnginePhysicsSaveData.h"
#include "core/KazBase.h"
#include "player/Player.h"
#include "player/PlayerState.h"

void KazPlayerOnSaveBody(vyr::iPhysicsBody* apBody, float& afMass, bool& abCollideCharacter)
{
    if (gpBase == nullptr || gpBase->mpPlayer == nullptr)
        return;
    iKazPlayerState* pState = gpBase->mpPlayer->GetCurrentStateData();
    if (pState)
        pState->OnSaveBody(apBody, afMass, abCollideCharacter);
}
