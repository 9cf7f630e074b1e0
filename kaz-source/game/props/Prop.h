/*
 * Gives prop kinds one class to derive from, with small data records beside it for bodies, effects
 * and interactions. Calls come in through the entity slots and the public logic, which work on the
 * public object lists and reach the kind through virtual hooks. Reset, load setup and the per-step
 * update are pure hooks, while the other prop slots have defaults. The per-body vectors match
 * mvBodies by index, so they hold true only while that list keeps its order. The loader and the
 * save data are friends because they sit outside the class yet need its protected state.
 */
#pragma once
// The base of every prop: a map entity built from an entity file that owns the engine objects
// the file produced, with health and toughness, effects switched with fades, a mesh fade-in,
// animations with an end callback, static physics, scripted moves with their sounds, and
// attached and connected props. Each prop kind fills in the pure hooks.
#include <list>
#include <vector>

#include "graphics/Color.h"
#include "map/Entity.h"
#include "resources/EntityLoader_Object.h"
#include "scene/SoundEntityRef.h"

namespace vyr
{
    class cBeam;
    class cBillboard;
    class cParticleSystem;
    class cWorld;
    class iLight;
    class iPhysicsJoint;
} // namespace vyr

class iKazProp_SaveData;
class iKazInteractConnection;

// The values run from 0 for Object to 15 for MultiSlider, which makes LastEnum 16, the number of
// kinds. The constructor copies the value into the entity's int sub type, so inserting a kind in
// the middle renumbers those after it.
enum eKazPropType
{
    eKazPropType_Object,
    eKazPropType_SwingDoor,
    eKazPropType_Lever,
    eKazPropType_Wheel,
    eKazPropType_Lamp,
    eKazPropType_Photocell,
    eKazPropType_MoveObject,
    eKazPropType_Item,
    eKazPropType_Chest,
    eKazPropType_Critter,
    eKazPropType_LevelDoor,
    eKazPropType_Button,
    eKazPropType_OilBarrel,
    eKazPropType_EmotionStone,
    eKazPropType_NPC,
    eKazPropType_MultiSlider,
    eKazPropType_LastEnum
};

// The mass a body had after loading, kept because static physics overwrites the live one with 0.
class cKazProp_BodyData
{
public:
    float mfMass = 0;
};

// The character collision a body was loaded with. The live flag is switched off while the body
// overlaps the player, so it cannot serve as its own record.
class KazPropDefaultBodySettings
{
public:
    bool mbCollideCharacter = true;
};

class cKazProp_PSData
{
public:
    // A plain pointer in a class without a destructor: dropping the record leaves the parent
    // entity alone.
    vyr::iEntity3D* mpParent = nullptr;
    vyr::tString msName;
    vyr::tString msDataName;
    vyr::cMatrixf m_mtxTransform;
};

class cKazProp_LightData
{
public:
    vyr::cColor mDiffuseColor;
    float mfRadius = 0;
    bool mbFlickering = false;
};

class cKazProp_BillboardData
{
public:
    vyr::cColor mColor;
    bool mbConnectedToLight = false;
};

// The multipliers start at 0 rather than 1, so a default record is not a neutral one and has to be
// filled in before a kind hands it out.
class cKazInteractData_Grab
{
public:
    bool mbUseDepth = false;
    float mfDepth = 0;
    float mfDepthInc = 0;
    float mfMinDepth = 0;
    float mfMaxDepth = 0;
    bool mbUseOffset = false;
    vyr::cVector3f mvPositionOffset = vyr::cVector3f(0, 0, 0);
    // Radians.
    vyr::cVector3f mvRotationOffset = vyr::cVector3f(0, 0, 0);
    float mfThrowImpulse = 0;
    float mfMassMul = 0;
    float mfForceMul = 0;
    float mfTorqueMul = 0;
    bool mbUseRotation = false;
};

class cKazInteractData_Push
{
public:
    bool mbAtPoint = false;
    float mfForceMul = 0;
    float mfImpulse = 0;
};

class cKazInteractData_Slide
{
public:
    float mfMaxSpeed = 0;
    float mfSlowDownFactor = 0;
    float mfSpeedFactor = 0;
    float mfThrowImpulse = 0;
};

// Has the same four fields as the slide record but is a type of its own, so the two getters on the
// prop can be answered separately.
class cKazInteractData_MoveBase
{
public:
    float mfMaxSpeed = 0;
    float mfSlowDownFactor = 0;
    float mfSpeedFactor = 0;
    float mfThrowImpulse = 0;
};

// The object lists are public but still owned here: the destructor releases bodies, joints, mesh,
// lights, billboards, beams and sounds through mpWorld. Code that destroys one of them elsewhere
// must also take it out of its list, except for joints and particle systems, which are looked up
// first.
class iKazProp : public iKazEntity
{
    friend class iKazPropLoader;
    friend class iKazProp_SaveData;

public:
    iKazProp(const vyr::tString& asName, int alID, cKazMap* apMap, eKazPropType aPropType);
    ~iKazProp() override;

    //------------------------------------------------------------------
    // Entity slots

    int GetBodyNum() override { return static_cast<int>(mvBodies.size()); }
    // The index is not checked. A negative one turns into a huge unsigned value, so callers stay
    // within 0 and GetBodyNum() - 1.
    vyr::iPhysicsBody* GetBody(int alIdx) override { return mvBodies[static_cast<size_t>(alIdx)]; }
    void GiveDamage(float afAmount, int alStrength) override;
    vyr::iEntity3D* GetAttachEntity() override;
    vyr::cMeshEntity* GetMeshEntity() override { return mpMeshEntity; }
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnUpdate(float afTimeStep) override;
    void BeforeEntityDestruction() override;
    void OnSetActive(bool abActive) override;

    //------------------------------------------------------------------
    // Prop slots

    virtual float OnInteractDebugDraw(vyr::cGuiSet* /*apSet*/, vyr::iFontData* /*apFont*/,
                                      float afY)
    {
        // A kind that draws nothing hands the height back unchanged.
        return afY;
    }
    // Null means that the kind has no data for this way of interacting, and the same goes for the
    // three getters below. Callers have to test the result.
    virtual cKazInteractData_Grab* GetGrabData() { return nullptr; }
    virtual cKazInteractData_Push* GetPushData() { return nullptr; }
    virtual cKazInteractData_Slide* GetSlideData() { return nullptr; }
    virtual cKazInteractData_MoveBase* GetMoveBaseData() { return nullptr; }
    virtual bool ShowOutlinesOnConnectedBodies() { return true; }
    virtual vyr::cMeshEntity* GetEffectMeshEntity() { return mpMeshEntity; }
    // Runs inside SetHealth, so on a hit it comes before OnDamage.
    virtual void OnHealthChange() {}
    // The amount is the one left after toughness was applied and can be 0.
    virtual void OnDamage(float /*afAmount*/, int /*alStrength*/) {}
    // Called at the end of ResetProperties, when the bodies are back in place, the moves are
    // stopped and health is 100.
    virtual void OnResetProperties() = 0;
    // Called at the end of SetupAfterLoad, so GetMainBody already gives its final answer.
    virtual void OnSetupAfterLoad(vyr::cWorld* apWorld) = 0;
    // The last step of OnUpdate, after moves, fades, attached props and connections.
    virtual void UpdatePropSpecific(float afTimeStep) = 0;
    // Called after the bodies, mesh, effects and sounds have been switched, so a kind can override
    // the shared result.
    virtual void ImplementedOnSetActive(bool /*abActive*/) {}
    // The place for a kind's cleanup that needs virtual calls. Once the base destructor runs, the
    // derived part is gone and its overrides are no longer reached.
    virtual void BeforePropDestruction() {}
    virtual void OnStartMove() {}

    //------------------------------------------------------------------
    // Logic

    void SetHealth(float afX);
    float GetHealth() const { return mfHealth; }
    void FadeInMeshEntity(float afTime);
    void PlayAnimation(const vyr::tString& asName, float afFadeTime, bool abLoop,
                       const vyr::tString& asCallback);
    void SetStaticPhysics(bool abX);
    bool GetStaticPhysics() const { return mbStaticPhysics; }
    void SetDisableCollisionUntilOutSidePlayer(bool abX);
    void ResetProperties();
    vyr::cVector3f GetWorldCenterPos();
    vyr::iPhysicsBody* GetBodyFromID(int alID);
    int GetBodyIndexFromName(const vyr::tString& asName);
    // Needs mvBodies to be filled, since it sizes the per-body records from that list.
    void SetupAfterLoad(vyr::cWorld* apWorld);
    // mpMainBody, or the first body; null without bodies.
    vyr::iPhysicsBody* GetMainBody();
    eKazPropType GetPropType() const { return mPropType; }

    // Effects
    void SetupEffectData();
    void SetEffectsActive(bool abActive, bool abFadeAndPlaySounds);
    bool GetEffectsActive() const { return mbEffectsActive; }
    float GetEffectsAlpha() const { return mfEffectsAlpha; }
    bool BillboardConnectedToLight(vyr::cBillboard* apBillboard);

    // Scripted motion
    void MoveLinearTo(const vyr::cVector3f& avGoal, float afAcc, float afMaxSpeed,
                      float afSlowdownDist, bool abResetSpeed);
    void MoveAngularTo(const vyr::cMatrixf& a_mtxGoal, float afAcc, float afMaxSpeed,
                       float afSlowdownDist, bool abResetSpeed, bool abUseOffset,
                       const vyr::cVector3f& avWorldOffset, const vyr::cVector3f& avLocalOffset);
    void RotateAtSpeed(float afAcc, float afGoalSpeed, const vyr::cVector3f& avAxis,
                       bool abResetSpeed, bool abUseOffset, const vyr::cVector3f& avWorldOffset,
                       const vyr::cVector3f& avLocalOffset);
    void StopMove();
    bool IsMoving() const { return mbMoving; }
    // Resolved against mpWorld on each call instead of kept as a raw pointer, so callers should
    // ask again rather than store the result.
    vyr::cSoundEntity* GetMoveLoopSound() const { return mMoveLoopSound.Alive(mpWorld); }
    float GetMoveSoundVolume() const { return mfMoveSoundVolume; }

    // Attached props
    void AddAndAttachProp(const vyr::tString& asName, const vyr::tString& asFileName,
                          const vyr::cMatrixf& a_mtxOffset);
    bool DestroyAttachedProp(const vyr::tString& asName);
    void UpdateAttachedProps(float afTimeStep, bool abForce);
    // This is the live list. DestroyAttachedProp erases from it, so do not call that while walking
    // it.
    const std::list<cKazProp_AttachedProp*>& GetAttachedProps() const { return mlstAttachedProps; }

    // Interact connections: owned, kept in the order added.
    int AddInteractConnection(iKazInteractConnection* apConnection);
    // The caller keeps the index in range.
    iKazInteractConnection* GetInteractionConnectionFromIndex(int alIdx);
    iKazInteractConnection* GetInteractionConnectionFromName(const vyr::tString& asName);
    int GetInteractConnectionNum() const { return static_cast<int>(mvInteractConnections.size()); }
    void DestroyInteractConnection(iKazInteractConnection* apConnection);
    // Called by a turning prop each time its angle changes.
    void InteractConnectionTurn(float afAngle, float afPrevAngle, float afMinAngle,
                                float afMaxAngle);
    // Called by levers and wheels when their state changes (-1, 0, 1).
    void InteractConnectionLimit(int alState);
    // Update, then UpdateProp, of each connection in order.
    void UpdateInteractConnections(float afTimeStep);

    //------------------------------------------------------------------
    // Members other parts read directly

    bool mbIsInteractedWith = false;
    std::vector<vyr::tString> mvConnectedProps;
    // Stays null when no main body is named or the name is not found. Read it through GetMainBody
    // to get the fallback. It points at an entry of mvBodies and is not released separately.
    vyr::iPhysicsBody* mpMainBody = nullptr;
    // Order matters: the first entry is the fallback main body and the one moved when this prop is
    // attached to another.
    std::vector<vyr::iPhysicsBody*> mvBodies;
    // Entries can be null or point at joints that are already gone, so ask the physics world with
    // JointExists before using one.
    std::vector<vyr::iPhysicsJoint*> mvJoints;
    // The place of each body inside the prop, matched by index. It may be shorter than mvBodies,
    // and identity is then used.
    std::vector<vyr::cEntityBodyExtraData> mvBodyExtraData;
    // May be null, as a prop can consist of bodies alone. Users of it have to check.
    vyr::cMeshEntity* mpMeshEntity = nullptr;
    std::vector<vyr::iLight*> mvLights;
    // Can hold systems that the world has already dropped; check with ParticleSystemExists first.
    std::vector<vyr::cParticleSystem*> mvPS;
    std::vector<vyr::cBillboard*> mvBillboards;
    std::vector<vyr::cBeam*> mvBeams;
    std::vector<vyr::cSoundEntity*> mvSounds;
    float mfHealth = 100;
    // At 0, hits of strength 0 or more do their full damage.
    int mlToughness = 0;
    vyr::tString msFileName;
    vyr::cVector3f mvOnLoadScale = vyr::cVector3f(1, 1, 1);
    // Where ResetProperties puts the prop back. Left at identity, a reset would send the bodies to
    // the world origin plus their own offsets.
    vyr::cMatrixf m_mtxOnLoadTransform = vyr::cMatrixf::Identity;

    // Given without the prop's name in front, as GetBodyIndexFromName adds it. When empty,
    // SetupAfterLoad leaves mpMainBody as it is.
    vyr::tString msMainPhysicsBody;
    bool mbShowMesh = true;
    bool mbShowHints = true;
    bool mbDissolveOnDestruction = false;
    // Read only when mbDissolveOnDestruction is set.
    float mfDissolveTime = 1;
    // Without a world the destructor releases none of the engine objects.
    vyr::cWorld* mpWorld = nullptr;

    vyr::tString msEffectsOnSound;
    vyr::tString msEffectsOffSound;
    float mfEffectsOnTime = 1;
    float mfEffectsOffTime = 1;
    vyr::cColor mEffectsOffLightColor = vyr::cColor(0, 0);
    float mfEffectsOffLightRadius = 1;

    bool mbStaticMoveCheckCollision = true;
    vyr::tString msStaticMoveStartSound;
    vyr::tString msStaticMoveStopSound;
    vyr::tString msStaticMoveLoopSound;

protected:
    // The records of the prop's own engine objects (mesh, bodies, joints, effects).
    void SaveEngineObjects(iKazProp_SaveData* apData);
    void LoadEngineObjects(iKazProp_SaveData* apData);
    // False once a restore destroyed the joint (it was broken when saved): kinds that keep a
    // joint of their own let go of it.
    bool HoldsJoint(const vyr::iPhysicsJoint* apJoint) const;

    void UpdateCheckIfOutsidePlayer(float afTimeStep);
    void UpdateEffectFading(float afTimeStep);
    void UpdateMeshFading(float afTimeStep);
    void UpdateAnimation(float afTimeStep);
    void UpdateMoving(float afTimeStep);
    void UpdateLinearMoving(float afTimeStep);
    void UpdateAngularMoving(float afTimeStep);
    void CheckMoveCollision(vyr::cVector3f& avVel, float& afSpeed, float afTimeStep);
    void UpdateMoveSoundVolume();
    void EndMoveLoopSound();
    // Applies the volume fall of a step without motion.
    void FadeMoveLoopSoundDown(float afTimeStep);

    eKazPropType mPropType;

    std::vector<KazPropDefaultBodySettings> mvDefaultBodySettings;
    std::vector<cKazProp_BodyData> mvBodyData;
    std::vector<cKazProp_PSData> mvPSData;
    std::vector<cKazProp_LightData> mvLightData;
    std::vector<cKazProp_BillboardData> mvBillboardData;
    // The records are owned and deleted here, but the entities they point to belong to the map and
    // are destroyed through it.
    std::list<cKazProp_AttachedProp*> mlstAttachedProps;
    std::vector<iKazInteractConnection*> mvInteractConnections;

    // Change it only through SetStaticPhysics. That method returns early when the flag already
    // matches, so setting it by hand would leave the masses unchanged.
    bool mbStaticPhysics = false;
    // True while some body may still overlap the player. The check clears it once all are out or
    // no player body exists.
    bool mbCheckOutsidePlayer = false;

    bool mbEffectsActive = true;
    float mfEffectsAlpha = 1;
    bool mbEffectsFading = true;

    // 1 means fully shown with no fade running; a lower value makes UpdateMeshFading work.
    float mfMeshFadeAmount = 1;
    float mfMeshFadeSpeed = 0;

    // Index of the one-shot animation being watched for its end, or -1 when there is none.
    int mlCurrentNonLoopAnimIndex = -1;
    // Only the function name; the brackets and the prop's name are added when it runs. Empty means
    // that no script is called.
    vyr::tString msAnimCallback;

    // ResetProperties clears this together with the linear and angular flags, so the three must be
    // kept in step.
    bool mbMoving = false;
    float mfMoveSoundVolume = 0;
    float mfMoveSoundCount = 0;
    bool mbMovingLinear = false;
    float mfMoveLinearMaxSpeed = 0;
    float mfMoveLinearAcc = 0;
    float mfMoveLinearSpeed = 0;
    float mfMoveLinearSlowdownDist = 0;
    vyr::cVector3f mvMoveLinearGoal = vyr::cVector3f(0, 0, 0);
    bool mbMovingAngular = false;
    float mfMoveAngularMaxSpeed = 0;
    float mfMoveAngularAcc = 0;
    float mfMoveAngularSpeed = 0;
    float mfMoveAngularSlowdownDist = 0;
    vyr::cMatrixf m_mtxMoveAngularGoal = vyr::cMatrixf::Identity;
    bool mbMoveAngularNoGoal = false;
    vyr::cVector3f mvMoveAngularNoGoalDir = vyr::cVector3f(0, 1, 0);
    bool mbMoveAngularUseOffset = false;
    vyr::cVector3f mvMoveAngularWorldOffset = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvMoveAngularLocalOffset = vyr::cVector3f(0, 0, 0);
    vyr::cMatrixf m_mtxLastMainBodyMatrix = vyr::cMatrixf::Identity;
    // Has to be ended before the move state is dropped, as both ResetProperties and the destructor
    // do through EndMoveLoopSound.
    vyr::cSoundEntityRef mMoveLoopSound;
};
