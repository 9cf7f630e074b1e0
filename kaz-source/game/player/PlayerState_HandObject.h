/*
 * Fills in the hooks of the free-look base class for entering, leaving and actions, and inherits
 * the focus search and crosshair unchanged. The save data class adds no fields of its own; it
 * gives this state a concrete type to create.
 */
#pragma once
// The normal state with the equipped hand object shown; Attack drives the hands.
#include "player/PlayerState_DefaultBase.h"

class cKazPlayerState_HandObject_SaveData : public iKazPlayerState_DefaultBase_SaveData
{
    VYR_SERIALIZE_CLASS(cKazPlayerState_HandObject_SaveData)
};

class cKazPlayerState_HandObject : public iKazPlayerState_DefaultBase
{
public:
    explicit cKazPlayerState_HandObject(cKazPlayer* apPlayer);

    bool ImplementedDoAction(eKazPlayerAction aAction, bool abPressed) override;
    void ImplementedOnEnterState(eKazPlayerState aPrevState) override;
    void ImplementedOnLeaveState(eKazPlayerState aNewState) override;
    bool IsSaved() override { return true; }
    iKazPlayerState_SaveData* CreateSaveData() override
    {
        return new cKazPlayerState_HandObject_SaveData();
    }
};
