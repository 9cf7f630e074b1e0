#pragma once
// A climbable ladder: a box along the ladder whose local z axis points to the side the player
// climbs from. Using it finds a free spot in front of it at the player's height and hands
// that and the ladder to the player's ladder state. No loader of this kind is registered at
// start-up; whoever places ladders registers one under a name of its own.
#include "map/Area.h"

class cKazArea_Ladder_SaveData : public iKazArea_SaveData
{
    VYR_SERIALIZE_CLASS(cKazArea_Ladder_SaveData)

    iKazArea* CreateArea(cKazMap* apMap) override;

    vyr::tString msMaterial;
};

class cKazArea_Ladder : public iKazArea
{
public:
    cKazArea_Ladder(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazArea_Ladder() override;

    bool CanInteract(vyr::iPhysicsBody*) override { return true; }
    // False, and the player left as it was, when no free spot is found.
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return eKazFocusCrosshair_Ladder;
    }

    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    // The facing and the top and bottom heights from the body.
    void SetupAfterLoad(vyr::cWorld* apWorld) override;

    vyr::cVector3f GetStartPosition();
    // The view angles looking into the ladder.
    vyr::cVector3f GetStartRotation();

    const vyr::cVector3f& GetForward() const { return mvForward; }
    float GetMaxY() const { return mfMaxY; }
    float GetMinY() const { return mfMinY; }
    const vyr::tString& GetMaterial() const { return msMaterial; }
    void SetMaterial(const vyr::tString& asX) { msMaterial = asX; }

private:
    vyr::cVector3f mvForward;
    float mfMaxY;
    float mfMinY;
    vyr::tString msMaterial;
};

class cKazAreaLoader_Ladder : public iKazAreaLoader
{
public:
    explicit cKazAreaLoader_Ladder(const vyr::tString& asName);

    iKazArea* CreateArea(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazArea* apArea, vyr::cWorld* apWorld) override;
    void SetupArea(iKazArea*, vyr::cWorld*) override {}
};
