#pragma once
// A player state whose own work is still to come (the interaction and ladder states): it takes
// its place in the state table, passes all input on, and sends the player back to normal.
#include "player/PlayerState.h"

class cKazPlayerState_Pending_SaveData : public iKazPlayerState_SaveData
{
    VYR_SERIALIZE_CLASS(cKazPlayerState_Pending_SaveData)
};

class cKazPlayerState_Pending : public iKazPlayerState
{
public:
    cKazPlayerState_Pending(cKazPlayer* apPlayer, eKazPlayerState aState)
        : iKazPlayerState(apPlayer, aState)
    {
    }

    void OnEnterState(eKazPlayerState aPrevState) override { (void)aPrevState; }
    void OnLeaveState(eKazPlayerState aNewState) override { (void)aNewState; }
    void Update(float afTimeStep) override;
    void PostUpdate(float afTimeStep) override { (void)afTimeStep; }
    bool OnDoAction(eKazPlayerAction aAction, bool abPressed) override
    {
        return (void)aAction, (void)abPressed, true;
    }
    void OnSaveBody(vyr::iPhysicsBody* apBody, float& afMass, bool& abCollideCharacter) override
    {
        (void)apBody, (void)afMass, (void)abCollideCharacter;
    }
    float DrawDebug(vyr::cGuiSet* apSet, vyr::iFontData* apFont, float afStartY) override
    {
        return (void)apSet, (void)apFont, afStartY;
    }
    bool IsSaved() override { return false; }
    iKazPlayerState_SaveData* CreateSaveData() override
    {
        return new cKazPlayerState_Pending_SaveData();
    }
};
