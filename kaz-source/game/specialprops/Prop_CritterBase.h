#pragma once
// What spiders and bugs share: a critter moves its own first body each step by a velocity it
// steers (plus a separate fall velocity), keeps it out of walls with rays or a shape test,
// turns its mesh toward where it goes and onto the surface below it, walks or idles, bites
// with a sphere and dies into a corpse, particles and a sound. It only lives within 15 m of
// the player's feet. The types steer it through UpdateCritterSpecific.
#include <list>
#include <vector>

#include "physics/PhysicsWorld.h"
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

namespace vyr
{
    class iCollideShape;
}

class cKazPlayer;
class iKazProp_CritterBase;

// Every critter ray goes through this: the nearest hit of a body that is solid to props, not
// part of a character and not the critter's own body.
class cKazCritterRayCallback final : public vyr::iPhysicsRayCallback
{
public:
    explicit cKazCritterRayCallback(iKazProp_CritterBase* apCritter) : mpCritter(apCritter) {}

    bool BeforeIntersect(vyr::iPhysicsBody* apBody) override;
    bool OnIntersect(vyr::iPhysicsBody* apBody, vyr::cPhysicsRayParams* apParams) override;
    void Reset();

    float mfMinDist = 99999;
    bool mbIntersected = false;
    vyr::cVector3f mvNormal = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvPos = vyr::cVector3f(0, 0, 0);
    vyr::iPhysicsBody* mpIntersectedBody = nullptr;
    iKazProp_CritterBase* mpCritter;
};

class iKazProp_CritterBase_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(iKazProp_CritterBase_SaveData)

    vyr::cVector3f mvVel = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvGravityVel = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvSwarmPoint = vyr::cVector3f(0, 0, 0);
    int mlAnimState = 0;
    vyr::cVector3f mvGroundNormal = vyr::cVector3f(0, 1, 0);
    bool mbColliding = false;
    bool mbUpdateAnimation = true;
};

class iKazProp_CritterBase : public iKazProp
{
    friend class iKazPropLoader_Critter;

public:
    iKazProp_CritterBase(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~iKazProp_CritterBase() override;

    iKazProp_CritterBase(const iKazProp_CritterBase&) = delete;
    iKazProp_CritterBase& operator=(const iKazProp_CritterBase&) = delete;

    //------------------------------------------------------------------
    // Prop slots

    void OnRenderSolid(vyr::cRendererCallbackFunctions*) override {}
    bool CanInteract(vyr::iPhysicsBody*) override { return false; }
    bool OnInteract(vyr::iPhysicsBody*, const vyr::cVector3f&) override { return true; }
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return eKazFocusCrosshair_Default;
    }
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    // The death at health 0 or below.
    void OnHealthChange() override;
    void OnDamage(float afAmount, int) override { OnDamageCritter(afAmount); }
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld* apWorld) override;
    void UpdatePropSpecific(float afTimeStep) override;

    //------------------------------------------------------------------
    // Critter slots

    virtual void OnDamageCritter(float /*afAmount*/) {}
    // Just before the dying critter is handed to the map for deletion.
    virtual void OnKillCritter() {}
    // Sets mvVel, mvGravityVel and the type's own state.
    virtual void UpdateCritterSpecific(float afTimeStep) = 0;
    // The push-out vector of each overlap the shape check resolves.
    virtual void OnShapeCollision(const vyr::cVector3f& /*avPush*/, float /*afTimeStep*/) {}

    //------------------------------------------------------------------
    // Movement and steering

    // A critter that does not steer is not moved by its fall velocity either.
    void UpdateMovement(float afTimeStep);
    void CheckRayCollision(const vyr::cVector3f& avVelStep, const vyr::cVector3f& avGravStep,
                           float afTimeStep);
    void CheckShapeCollision(const vyr::cVector3f& avVelStep, const vyr::cVector3f& avGravStep,
                             float afTimeStep);
    void UpdateMesh(float afTimeStep);
    // Writes avRight, makes avForward perpendicular to avUp; avUp stays as given.
    static void CreateOrthoVectors(vyr::cVector3f& avRight, const vyr::cVector3f& avUp,
                                   vyr::cVector3f& avForward);
    vyr::cMatrixf GetAttackMatrix(const vyr::cVector3f& avDir);
    // True when the bite hit something.
    bool Attack(const vyr::cVector3f& avDir);
    vyr::cVector3f GetWanderAdd(float afCircleDist, float afCircleRadius, float afMul);
    vyr::cVector3f GetTowardPlayerAdd(bool abDivideByDistance, float afMul);
    // To the centre of the player's character body; to its feet in the x-z plane.
    float GetDistanceToPlayer();
    float GetDistanceToPlayer2D();

    // The critter's position: its first body's; zero without a body.
    vyr::cVector3f GetBodyPosition();
    // One ray through the critter's callback from a fresh reset; true on a hit.
    bool CastRay(const vyr::cVector3f& avStart, const vyr::cVector3f& avEnd, bool abNormalAndPoint);
    // Head-on rays along the step's x and z parts; true on a hit, kept in the ray callback.
    bool CastAxisFeelers(const vyr::cVector3f& avPos, const vyr::cVector3f& avVelStep,
                         float afHalfExt);
    // Normalised when longer than 1e-8, else unchanged.
    static vyr::cVector3f SafeNormalize(const vyr::cVector3f& avVec);

    //------------------------------------------------------------------
    // Members

    bool mbUseRayCollision;
    vyr::tString msDeathEntity;
    vyr::tString msDeathPS;
    vyr::tString msDeathSound;
    float mfAttackSizeRadius;
    vyr::cVector3f mvAttackOffset;
    vyr::cVector2f mvAttackDamageMinMax;
    vyr::cVector2f mvAttackForce;
    int mlAttackStrength;
    vyr::tString msAttackHitSound;
    vyr::cMatrixf m_mtxMeshOffset;
    vyr::iCollideShape* mpAttackShape;
    bool mbLowersSanityNearby;
    int mlAnimState;
    vyr::cVector3f mvVel;
    vyr::cVector3f mvGravityVel;
    vyr::cVector3f mvGroundNormal;
    bool mbColliding;
    bool mbUpdateAnimation;
    vyr::cVector3f mvSwarmPoint;
    std::vector<vyr::cMatrixf> mvSubMeshStartMatrices;
    std::list<vyr::cVector3f> mlstHeadings;
    std::list<vyr::cVector3f> mlstGroundNormals;
    vyr::iPhysicsBody* mpBody;
    cKazCritterRayCallback* mpRayCallback;
};

// Reads what every critter file shares, then hands over to the type's loader.
class iKazPropLoader_Critter : public iKazPropLoader
{
public:
    explicit iKazPropLoader_Critter(const vyr::tString& asName);

    // Typed vector reads: a present value that is not exactly N finite numbers falls back to
    // the default with a warning naming the entity.
    static vyr::cVector2f ReadVector2(const vyr::cResourceVarsObject* apVars,
                                      const vyr::tString& asEntity, const vyr::tString& asName,
                                      const vyr::cVector2f& avDefault);
    static vyr::cVector3f ReadVector3(const vyr::cResourceVarsObject* apVars,
                                      const vyr::tString& asEntity, const vyr::tString& asName,
                                      const vyr::cVector3f& avDefault);

protected:
    void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;

    virtual void LoadCritterVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) = 0;
    virtual void LoadCritterInstanceVariables(iKazProp* apProp,
                                              vyr::cResourceVarsObject* apInstanceVars) = 0;
};

// The sanity-draining critter within reach of the point (the camera): the first active one in
// map order whose first body lies within 3 m; null when none.
iKazProp_CritterBase* KazSanityDrainingCritterNear(cKazMap* apMap, const vyr::cVector3f& avPos);
// The player's periodic sanity check near critters: the first such critter within reach of
// the camera on the current map lowers the sanity by the amount, with effect.
void KazSanityCheckNearCritter(cKazPlayer* apPlayer, float afDecrease);
