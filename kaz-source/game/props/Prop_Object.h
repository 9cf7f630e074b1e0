#pragma once
// The general physics object of the maps: static, or grabbed, pushed or slid by the player as
// its entity file's sub-type says. It can break (from a hard impact, at health 0 or when its
// life time runs out) into debris with an item, a sound and a particle system, hurt characters
// it hits, attract enemies as food, exist only in insane visions and have its joints stuck at
// either end. The loader of the "Object" type and the save record sit beside it.
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

class cKazProp_Object_BodyCallback;

enum eKazObjectType
{
    eKazObjectType_Static,
    eKazObjectType_Grab,
    eKazObjectType_Push,
    eKazObjectType_Slide,
    eKazObjectType_LastEnum
};

// The limits of one joint as loaded and the width of its stuck range.
class cKazProp_Object_JointData
{
public:
    float mfMax = 0;
    float mfMin = 0;
    float mfStuckLimit = 0;
};

class cKazProp_Object_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_Object_SaveData)

    float mfLifeLengthCount = 0;
    vyr::tString msContainedItem;
    int mlStuckState = 0;
    float mfFoodAttractCount = 0;
    bool mbDisableBreakable = false;
    bool mbIsInsanityVision = false;
    float mfVisionMaxSanity = 0;
    bool mbInsanityVisionActive = false;
};

class cKazProp_Object : public iKazProp
{
    friend class cKazPropLoader_Object;

public:
    cKazProp_Object(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazProp_Object() override;

    bool CanInteract(vyr::iPhysicsBody* apBody) override;
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody* apBody,
                                         const vyr::cVector3f& avPos) override;
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}

    cKazInteractData_Grab* GetGrabData() override { return &mGrabData; }
    cKazInteractData_Push* GetPushData() override { return &mPushData; }
    cKazInteractData_Slide* GetSlideData() override { return &mSlideData; }
    bool ShowOutlinesOnConnectedBodies() override { return mObjectType == eKazObjectType_Grab; }
    void OnHealthChange() override;
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld* apWorld) override;
    void UpdatePropSpecific(float afTimeStep) override;
    void BeforePropDestruction() override;

    void SetStuckState(int alState);
    int GetStuckState() const { return mlStuckState; }
    void SetJointMinMax(int alJointIdx, float afMin, float afMax);
    // Marks the object broken and queues its destruction; the break effects follow when the
    // map destroys it.
    void Break();
    bool IsBroken() const { return mbIsBroken; }
    void SetInsanityVisionVisability(bool abVisible);
    eKazObjectType GetObjectType() const { return mObjectType; }
    const std::vector<cKazProp_Object_JointData>& GetJointData() const { return mvJointData; }

    // The strength of an impact reported for the own body: the two bodies' mass times their
    // speed into the contact, static bodies left out.
    static float ImpactEnergy(vyr::iPhysicsBody* apOwn, vyr::iPhysicsBody* apOther,
                              const vyr::cVector3f& avContactPos, const vyr::cVector3f& avNormal);
    void OnImpact(vyr::iPhysicsBody* apOwn, vyr::iPhysicsBody* apOther,
                  const vyr::cVector3f& avContactPos, const vyr::cVector3f& avNormal);

    //------------------------------------------------------------------
    // State the saved-map code and the script functions read

    vyr::tString msContainedItem;
    bool mbDisableBreakable = false;
    bool mbIsInsanityVision = false;
    float mfVisionMaxSanity = 0;
    bool mbInsanityVisionActive = false;

    // Entity-file values
    eKazObjectType mObjectType = eKazObjectType_Grab;
    bool mbBreakActive = false;
    bool mbBreakDestroyJoints = false;
    float mfBreakMinEnergy = 1000;
    vyr::tString msBreakEntity;
    vyr::tString msBreakEntityAlignBody;
    vyr::tString msBreakSound;
    vyr::tString msBreakParticleSystem;
    float mfBreakImpulse = 3;
    float mfLifeLength = 0;
    bool mbIsFood = false;
    float mfHitDamageAmount = 5;
    int mlHitDamageStrength = 1;
    float mfMinHitDamageSpeed = 3.5f;
    bool mbGrabSkipNonOuterBodies = false;

    float mfLifeLengthCount = 0;
    float mfFoodAttractCount = 0;
    float mfInsanityVisionCheckCount = 0;

private:
    void UpdateFoodEnemyAttraction(float afTimeStep);
    void UpdateInsanityVision(float afTimeStep);
    void UpdateLifeLength(float afTimeStep);
    bool MeshOutsideView();
    // The pieces pushed apart from a centre, plus a velocity.
    void PushBodiesFrom(const std::vector<vyr::iPhysicsBody*>& avBodies,
                        const vyr::cVector3f& avCentre, const vyr::cVector3f& avVelAdd);

    bool mbIsBroken = false;
    int mlStuckState = 0;
    cKazProp_Object_BodyCallback* mpBodyCallback;
    std::vector<cKazProp_Object_JointData> mvJointData;
    cKazInteractData_Grab mGrabData;
    cKazInteractData_Push mPushData;
    cKazInteractData_Slide mSlideData;
};

class cKazPropLoader_Object : public iKazPropLoader
{
public:
    explicit cKazPropLoader_Object(const vyr::tString& asName);

    // The kind from the entity file's sub-type text, any letter case; an unknown text is an
    // error and gives a grab object.
    eKazObjectType GetObjectType(const vyr::tString& asType);

    float mfGrabDefaultMaxFocusDist;
    float mfPushDefaultMaxFocusDist;
    float mfSlideDefaultMaxFocusDist;

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;
};
