#pragma once
// The base of the states in which the player handles a prop's body with the mouse (grab, push,
// slide and the rotating ones): it takes the body, its prop and the clicked point over from
// the hand-over block, marks the prop as held, ends the interaction when the prop is destroyed
// or a sticky area takes one of its bodies, and saves which prop and body are held.
#include "player/PlayerState.h"

class iKazProp;

class iKazPlayerState_Interact_SaveData : public iKazPlayerState_SaveData
{
    VYR_SERIALIZE_CLASS(iKazPlayerState_Interact_SaveData)

    int mlCurrentPropId = -1;
    int mlCurrentBodyId = -1;
    vyr::cVector3f mvCurrentFocusPos = vyr::cVector3f(0, 0, 0);
};

class iKazPlayerState_Interact : public iKazPlayerState
{
public:
    iKazPlayerState_Interact(cKazPlayer* apPlayer, eKazPlayerState aState);
    ~iKazPlayerState_Interact() override;

    void OnDestroyEntity(iKazEntity* apEntity) override;
    void OnAttachBodyToStickyArea(vyr::iPhysicsBody* apBody) override;
    vyr::cGuiGfxElement* GetCrosshair() override { return nullptr; }

    void SaveToSaveData(iKazPlayerState_SaveData* apSaveData) override;
    // Rebuilds the hand-over block from the record so that OnEnterState finds the prop again.
    // When the prop or its body is gone the block is cleared, so the state is not entered
    // with what an earlier map left in it.
    void LoadFromSaveDataBeforeEnter(cKazMap* apMap, iKazPlayerState_SaveData* apSaveData) override;
    void LoadFromSaveDataAfterEnter(cKazMap* apMap, iKazPlayerState_SaveData* apSaveData) override;

    vyr::iPhysicsBody* GetCurrentBody() const { return mpCurrentBody; }
    iKazProp* GetCurrentProp() const { return mpCurrentProp; }
    const vyr::cVector3f& GetCurrentFocusPos() const { return mvCurrentFocusPos; }

protected:
    void SetupInteractVars();
    void ResetInteractVars();
    // Back to the state the interaction started from.
    void EndInteraction();

    // The mouse and the movement keys of the states that move a body on its joint, added to
    // the push they gather each step: pitch follows the invert-mouse setting; the forward and
    // right keys count as mouse moves scaled by afFactor.
    static void AddMousePitch(vyr::cVector2f& avMouseAdd, float afAmount);
    static void AddMoveAsMouse(vyr::cVector2f& avMouseAdd, vyr::eCharDir aDir, float afMul,
                               float afFactor);
    // That factor as the game configuration sets it.
    static float ConfigMoveToMouseAddFactor();

    vyr::iPhysicsBody* mpCurrentBody = nullptr;
    iKazProp* mpCurrentProp = nullptr;
    vyr::cVector3f mvCurrentFocusPos = vyr::cVector3f(0, 0, 0);
};
