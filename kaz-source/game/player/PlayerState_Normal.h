#pragma once
// The player walking about: the default base with Holster drawing the hand object.
#include "player/PlayerState_DefaultBase.h"

class cKazPlayerState_Normal_SaveData : public iKazPlayerState_DefaultBase_SaveData
{
    VYR_SERIALIZE_CLASS(cKazPlayerState_Normal_SaveData)
};

class cKazPlayerState_Normal : public iKazPlayerState_DefaultBase
{
public:
    explicit cKazPlayerState_Normal(cKazPlayer* apPlayer);

    bool ImplementedDoAction(eKazPlayerAction aAction, bool abPressed) override;
    bool IsSaved() override { return true; }
    iKazPlayerState_SaveData* CreateSaveData() override
    {
        return new cKazPlayerState_Normal_SaveData();
    }
};
