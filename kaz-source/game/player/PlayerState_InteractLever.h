#pragma once
// Pulling a lever: like a door, but the view's up and right are first bent toward the way the
// handle can move, so pushing the mouse up or sideways turns it whichever side it is seen
// from. Attack only lets go.
#include "player/PlayerState_InteractRotateBase.h"

class cKazPlayerState_InteractLever_SaveData : public iKazPlayerState_InteractRotateBase_SaveData
{
    VYR_SERIALIZE_CLASS(cKazPlayerState_InteractLever_SaveData)
};

class cKazPlayerState_InteractLever : public iKazPlayerState_InteractRotateBase
{
public:
    explicit cKazPlayerState_InteractLever(cKazPlayer* apPlayer);
    ~cKazPlayerState_InteractLever() override;

    bool IsSaved() override { return false; }
    iKazPlayerState_SaveData* CreateSaveData() override;
    void RenderSolid(vyr::cRendererCallbackFunctions*) override {}

    float GetSpeedAdd(vyr::cCamera* apCamera) override;
    void OnThrow() override {}
};
