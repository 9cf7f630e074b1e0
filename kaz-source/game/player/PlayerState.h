#pragma once
// What the player's input means at a given moment: the base of the ten player states, the
// hand-over block through which props, areas and items prepare the state they start, and the
// state's save record.
#include <vector>

#include "core/InputActions.h"
#include "core/InputControl.h"
#include "math/MathTypes.h"
#include "physics/CharacterBody.h"
#include "player/PlayerTypes.h"
#include "system/SerializeClass.h"

namespace vyr
{
    class cGuiGfxElement;
    class cGuiSet;
    class iFontData;
    class iPhysicsBody;
    class cRendererCallbackFunctions;
} // namespace vyr

class cKazPlayer;
class cKazMap;
class iKazEntity;
class cKazInventory_Item;
class cKazArea_Ladder;

// Static only: what the code that starts a state hands to it.
class cKazPlayerStateVars
{
public:
    // Called by a prop's OnInteract just before it changes to its interaction state. The prop
    // is taken from the body's owning entity, and kept from before when that is no prop.
    static void SetupInteraction(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos);
    // Everything that may point into a map; called when the player leaves one.
    static void Clear();

    static vyr::iPhysicsBody* mpInteractBody;
    // The prop entity (entity type prop) of the last SetupInteraction.
    static iKazEntity* mpInteractProp;
    static vyr::cVector3f mvInteractPos;
    static cKazInventory_Item* mpInventoryItem;
    static cKazArea_Ladder* mpLadder;
    static vyr::cVector3f mvLadderStartPos;
};

class iKazPlayerState_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(iKazPlayerState_SaveData)

    int mlPreviousState = eKazPlayerState_LastEnum;
};

class iKazPlayerState
{
public:
    iKazPlayerState(cKazPlayer* apPlayer, eKazPlayerState aState);
    virtual ~iKazPlayerState();

    iKazPlayerState(const iKazPlayerState&) = delete;
    iKazPlayerState& operator=(const iKazPlayerState&) = delete;

    virtual void OnEnterState(eKazPlayerState aPrevState) = 0;
    virtual void OnLeaveState(eKazPlayerState aNewState) = 0;
    virtual void OnMapEnter(cKazMap* /*apMap*/) {}
    virtual void OnMapLeave(cKazMap* /*apMap*/) {}
    virtual void Update(float afTimeStep) = 0;
    virtual void PostUpdate(float afTimeStep) = 0;
    virtual void OnDraw(vyr::cGuiSet* /*apSet*/, float /*afFrameTime*/) {}

    // True: the action was not used, the player applies its own fallback.
    virtual bool OnDoAction(eKazPlayerAction aAction, bool abPressed) = 0;
    virtual void OnScroll(float /*afAmount*/) {}
    // True passes the input on to the move state and then the body or camera.
    virtual bool OnMove(vyr::eCharDir /*aDir*/, float /*afMul*/) { return true; }
    virtual bool OnAddYaw(float /*afAmount*/) { return true; }
    virtual bool OnAddPitch(float /*afAmount*/) { return true; }
    virtual bool OnRun(bool /*abPressed*/) { return true; }
    virtual bool OnCrouch(bool /*abPressed*/) { return true; }
    virtual bool OnJump(bool /*abPressed*/) { return true; }

    virtual vyr::cGuiGfxElement* GetCrosshair() { return mpDefaultCrosshair; }
    // True: the crosshair is then drawn as usual.
    virtual bool OnDrawCrossHair(vyr::cGuiGfxElement* /*apGfx*/, const vyr::cVector3f& /*avPos*/,
                                 const vyr::cVector2f& /*avSize*/)
    {
        return true;
    }

    virtual void OnSaveBody(vyr::iPhysicsBody* apBody, float& afMass, bool& abCollideCharacter) = 0;
    virtual bool AllowBuoyancy(vyr::iPhysicsBody* /*apBody*/) { return true; }
    virtual void OnDestroyEntity(iKazEntity* /*apEntity*/) {}
    virtual void OnAttachBodyToStickyArea(vyr::iPhysicsBody* /*apBody*/) {}
    // Returns the next free line.
    virtual float DrawDebug(vyr::cGuiSet* apSet, vyr::iFontData* apFont, float afStartY) = 0;
    virtual bool AllowPlayerMenus() { return true; }
    virtual bool AllowLantern() { return true; }
    virtual void RenderSolid(vyr::cRendererCallbackFunctions* /*apFunctions*/) {}
    virtual void RenderTrans(vyr::cRendererCallbackFunctions* /*apFunctions*/) {}

    virtual bool IsSaved() = 0;
    virtual iKazPlayerState_SaveData* CreateSaveData() = 0;
    virtual void SaveToSaveData(iKazPlayerState_SaveData* apSaveData);
    virtual void LoadFromSaveDataBeforeEnter(cKazMap* /*apMap*/,
                                             iKazPlayerState_SaveData* /*apSaveData*/)
    {
    }
    virtual void LoadFromSaveDataAfterEnter(cKazMap* apMap, iKazPlayerState_SaveData* apSaveData);

    eKazPlayerState GetState() const { return mState; }
    eKazPlayerState GetPreviousState() const { return mPreviousState; }
    void SetPreviousState(eKazPlayerState aState) { mPreviousState = aState; }

protected:
    eKazPlayerState mState;
    cKazPlayer* mpPlayer;
    vyr::cGuiGfxElement* mpDefaultCrosshair;
    vyr::cGuiGfxElement* mpActiveCrosshair;
    std::vector<vyr::cGuiGfxElement*> mvFocusCrosshairs;
    eKazPlayerState mPreviousState;
};

// A crosshair image kept and freed by the GUI; null (and no crosshair) when it cannot load.
vyr::cGuiGfxElement* KazCreateCrosshair(const vyr::tString& asFile);
