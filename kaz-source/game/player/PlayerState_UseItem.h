#pragma once
// Using an inventory item on something in the world: the item's picture is the crosshair,
// glowing while it points at something it can be used on; Interact or Attack tries the use.
#include "player/PlayerState_DefaultBase.h"

class cKazPlayerState_UseItem_SaveData : public iKazPlayerState_DefaultBase_SaveData
{
    VYR_SERIALIZE_CLASS(cKazPlayerState_UseItem_SaveData)
};

class cKazPlayerState_UseItem : public iKazPlayerState_DefaultBase
{
public:
    explicit cKazPlayerState_UseItem(cKazPlayer* apPlayer);

    void OnDraw(vyr::cGuiSet*, float) override {}
    vyr::cGuiGfxElement* GetCrosshair() override;
    bool OnDrawCrossHair(vyr::cGuiGfxElement* apGfx, const vyr::cVector3f& avPos,
                         const vyr::cVector2f& avSize) override;
    bool IsSaved() override { return true; }
    iKazPlayerState_SaveData* CreateSaveData() override
    {
        return new cKazPlayerState_UseItem_SaveData();
    }
    bool ShowOutlineOnEntity(iKazEntity*, vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return false;
    }
    void ImplementedUpdate(float afTimeStep) override;
    bool ImplementedDoAction(eKazPlayerAction aAction, bool abPressed) override;
    void ImplementedOnEnterState(eKazPlayerState aPrevState) override;

    // Runs the map's use-item callback for the item and the focused entity, or says why not.
    void UseItem();
    // The larger of the entity's focus distance and the least use distance.
    float ReachDistance() const;
    // The glow: in reach, and a prop other than an item, or an entity with a callback.
    bool FocusTakesItem();

    cKazInventory_Item* mpCurrentItem = nullptr;
    float mfAlphaMax = 1;
    float mfAlphaMin = 0;
    float mfAlpha = 0;
    float mfAlphaUpSpeed = 1.5f;
    float mfAlphaDownSpeed = -1.5f;
    float mfAlphaSpeed = 1.5f;
    float mfMinUseItemDistance;

private:
    static cKazMap* CurrentMap();
};
