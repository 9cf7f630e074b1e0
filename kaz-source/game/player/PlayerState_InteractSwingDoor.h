#pragma once
// Swinging a door on its hinge: the mouse pushes the leaf as a hand on its centre of mass
// would, the vertical movement acting along the view's up and forward together. Attack throws
// the door away from the viewer and lets go.
#include "player/PlayerState_InteractRotateBase.h"

class cKazPlayerState_InteractSwingDoor_SaveData
    : public iKazPlayerState_InteractRotateBase_SaveData
{
    VYR_SERIALIZE_CLASS(cKazPlayerState_InteractSwingDoor_SaveData)
};

class cKazPlayerState_InteractSwingDoor : public iKazPlayerState_InteractRotateBase
{
public:
    explicit cKazPlayerState_InteractSwingDoor(cKazPlayer* apPlayer);
    ~cKazPlayerState_InteractSwingDoor() override;

    bool IsSaved() override { return false; }
    iKazPlayerState_SaveData* CreateSaveData() override;

    float GetSpeedAdd(vyr::cCamera* apCamera) override;
    void OnThrow() override;
};
