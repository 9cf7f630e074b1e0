#pragma once
// The base of the states in which the player looks around freely: every step it finds what the
// crosshair points at, tells the player, picks the crosshair for the interaction on offer, and
// hands an Interact press to the entity in reach.
#include <vector>

#include "player/PlayerState.h"

class iKazPlayerState_DefaultBase_SaveData : public iKazPlayerState_SaveData
{
    VYR_SERIALIZE_CLASS(iKazPlayerState_DefaultBase_SaveData)
};

class iKazPlayerState_DefaultBase : public iKazPlayerState
{
public:
    iKazPlayerState_DefaultBase(cKazPlayer* apPlayer, eKazPlayerState aState);

    void OnEnterState(eKazPlayerState aPrevState) override;
    void OnLeaveState(eKazPlayerState aNewState) override;
    void OnMapLeave(cKazMap* apMap) override;
    void Update(float afTimeStep) override;
    void PostUpdate(float) override {}
    void OnDraw(vyr::cGuiSet* apSet, float afFrameTime) override;
    bool OnDoAction(eKazPlayerAction aAction, bool abPressed) override;
    vyr::cGuiGfxElement* GetCrosshair() override;
    void OnSaveBody(vyr::iPhysicsBody*, float&, bool&) override {}
    float DrawDebug(vyr::cGuiSet* apSet, vyr::iFontData* apFont, float afStartY) override;
    bool IsSaved() override { return true; }

    virtual bool ShowOutlineOnEntity(iKazEntity* apEntity, vyr::iPhysicsBody* apBody,
                                     const vyr::cVector3f& avFocusPos);
    // The outline list emptied, then the item in reach outlined on its effect mesh's sub-meshes
    // that hang on the focused body (or on any body joined to it, when the prop asks so).
    void AddOutlineObjects(vyr::iPhysicsBody* apBody, iKazEntity* apEntity,
                           const vyr::cVector3f& avFocusPos);
    // The body and every body joined to it through joints, each once.
    static void GetAttachedBodies(vyr::iPhysicsBody* apBody,
                                  std::vector<vyr::iPhysicsBody*>& avBodies);
    virtual void ImplementedUpdate(float /*afTimeStep*/) {}
    // False: the derived state used the action.
    virtual bool ImplementedDoAction(eKazPlayerAction /*aAction*/, bool /*abPressed*/)
    {
        return true;
    }
    virtual void ImplementedOnEnterState(eKazPlayerState /*aPrevState*/) {}
    virtual void ImplementedOnLeaveState(eKazPlayerState /*aNewState*/) {}

    bool CanInteractWithEntity();

    iKazEntity* GetFocusEntity() const { return mpFocusEntity; }
    vyr::iPhysicsBody* GetFocusBody() const { return mpFocusBody; }
    float GetFocusDistance() const { return mfFocusDistance; }

protected:
    vyr::iPhysicsBody* mpFocusBody;
    iKazEntity* mpFocusEntity;
    float mfFocusDistance;
    vyr::cVector3f mvFocusPos;
};
