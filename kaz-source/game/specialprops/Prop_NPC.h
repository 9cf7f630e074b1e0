#pragma once
// A character placed as a prop: it sleeps or is awake, plays its wake-up and fall-asleep
// animations when a script says so, and while awake turns its head bones toward a player who
// stands inside its follow area, on top of whatever animation plays.
#include <vector>

#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

class cKazProp_NPC_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_NPC_SaveData)

    vyr::tString msFollowPlayerArea;
    float mfHeadAngle = 0;
    bool mbPlayerIsInArea = false;
    bool mbAwake = true;
    bool mbPlayingWakeAnim = false;
    bool mbFollowPlayer = true;
};

class cKazProp_NPC_HeadMoveBone
{
public:
    // -1 when the skeleton has no bone of the name; such a bone is skipped.
    int mlBoneIndex = -1;
    float mfMul = 0;
    // In the bone's own space.
    vyr::cVector3f mvAxis = vyr::cVector3f(0, 1, 0);
};

class cKazProp_NPC : public iKazProp
{
    friend class cKazPropLoader_NPC;

public:
    cKazProp_NPC(const vyr::tString& asName, int alID, cKazMap* apMap);

    bool CanInteract(vyr::iPhysicsBody*) override { return false; }
    bool OnInteract(vyr::iPhysicsBody*, const vyr::cVector3f&) override { return false; }
    // Finds the follow area by name.
    void AfterWorldLoad() override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return eKazFocusCrosshair_Default;
    }
    float DrawDebug(vyr::cGuiSet*, vyr::iFontData*, float afY) override { return afY; }
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld*) override {}
    void UpdatePropSpecific(float afTimeStep) override;

    // Nothing when already so. With effects "Awake" or "Sleep" plays once, then the idle loop
    // of the state; without, the idle loop ("Idle" or "SleepIdle") at once.
    void SetAwake(bool abAwake, bool abEffects);
    bool IsAwake() const { return mbAwake; }
    // The head's goal angle for the player's position: 0 unless the player is in the area,
    // the NPC is awake and may follow.
    float GetHeadGoalAngle();

    std::vector<cKazProp_NPC_HeadMoveBone> mvHeadMoveBones;
    float mfHeadMoveSpeedMul = 0;
    float mfHeadMoveMaxSpeed = 0;
    float mfMaxHeadAngle = 0;
    vyr::tString msFollowPlayerArea;
    iKazEntity* mpFollowPlayerArea = nullptr;
    bool mbPlayerIsInArea = false;
    float mfPlayerInAreaCheckCount = 0;
    float mfHeadAngle = 0;
    bool mbAwake = true;
    bool mbPlayingWakeAnim = false;
    bool mbFollowPlayer = true;

private:
    void UpdateHead(float afTimeStep);
};

// Left unregistered by the game; its entity type name is "NPC".
class cKazPropLoader_NPC : public iKazPropLoader
{
public:
    explicit cKazPropLoader_NPC(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    // The head bones from the mesh's skeleton, then the head's speeds and limit.
    void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;
};
