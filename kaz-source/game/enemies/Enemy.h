#pragma once
// The base of every enemy in a map: a game entity with a character body and a mesh, a mover
// and a path finder, and a state machine whose handlers each type writes. What happens to an
// enemy from outside, and much of what it notices itself, reaches the handlers as messages
// through one delayed queue; state changes are requests applied at fixed points of the update.
#include <initializer_list>
#include <list>
#include <vector>

#include "enemies/EnemyTypes.h"
#include "map/Entity.h"
#include "scene/SoundEntityRef.h"

namespace vyr
{
    class cAINode;
    class cAnimationState;
    class cBeam;
    class cBillboard;
    class cParticleSystem;
    class cSurfaceData;
    class cWorld;
    class iCharacterBody;
    class iCollideShape;
    class iLight;
} // namespace vyr

class cKazEnemyMover;
class cKazEnemyPathfinder;
class iKazProp;

typedef std::list<cKazStateMessage> tKazStateMessageList;

class iKazEnemy : public iKazEntity
{
public:
    iKazEnemy(const vyr::tString& asName, int alID, cKazMap* apMap, eKazEnemyType aType);
    // A bare enemy outside any map, holding only what the music and range lists read.
    iKazEnemy();
    ~iKazEnemy() override;

    //------------------------------------------------------------------
    // Entity operations

    int GetBodyNum() override { return 1; }
    vyr::iPhysicsBody* GetBody(int alIdx) override;
    void OnRenderSolid(vyr::cRendererCallbackFunctions* apFunctions) override;
    bool CanInteract(vyr::iPhysicsBody*) override { return false; }
    bool OnInteract(vyr::iPhysicsBody*, const vyr::cVector3f&) override { return false; }
    void AfterWorldLoad() override;
    void OnMapEnter() override;
    void GiveDamage(float afAmount, int alStrength) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return eKazFocusCrosshair_LastEnum;
    }
    vyr::iEntity3D* GetAttachEntity() override;
    vyr::cMeshEntity* GetMeshEntity() override { return mpMeshEntity; }
    float DrawDebug(vyr::cGuiSet* apSet, vyr::iFontData* apFont, float afY) override;
    // Each type makes its own record; the bare base has none.
    iKazEntity_SaveData* CreateSaveData() override { return nullptr; }
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    void OnUpdate(float afTimeStep) override;
    void OnSetActive(bool abActive) override;

    //------------------------------------------------------------------
    // What each type writes. The bare base answers as an enemy that handles nothing.

    virtual bool InRangeOfFood(vyr::iPhysicsBody*) { return false; }
    // State -1 is the type's handler common to all states.
    virtual bool StateEventImplement(int /*alState*/, eKazEnemyStateEvent /*aEvent*/,
                                     cKazStateMessage* /*apMessage*/)
    {
        return false;
    }
    virtual bool PlayerIsDetected() { return false; }
    virtual void OnSetActiveEnemySpecific(bool) {}
    virtual void OnResetProperties() {}
    virtual void OnDisableTriggers() {}
    virtual float GetDamageMul(float, int) { return 1; }
    virtual void OnDamage(float, int) {}
    virtual void OnSetupAfterLoad(vyr::cWorld*) {}
    virtual void OnAfterWorldLoad() {}
    virtual void UpdateEnemySpecific(float) {}
    virtual void OnRenderSolidImplemented(vyr::cRendererCallbackFunctions*) {}
    // False for a state the type has no behaviour for. An enter, leave or update event of such
    // a state is reported once and the enemy is sent to its safe state instead of running on;
    // its messages still reach the common handler.
    virtual bool StateHasBehaviour(int) { return true; }
    virtual eKazEnemyState GetSafeState() { return eKazEnemyState_Idle; }

    //------------------------------------------------------------------
    // Steps the enemy types' state handlers share (Enemy_Rules.cpp)

    // A message to this state after afTime seconds.
    void Timer(eKazEnemyMessage aMessage, float afTime);
    // A line on screen while debug messages are shown.
    void DebugMessage(const vyr::tWString& asText);
    // A sound louder than the enemy's hearing limit sends it to investigate where it was.
    void SoundRule(const cKazStateMessage* apMessage);
    // Stuck at a door: it turns on the door and breaks it.
    void DoorRule();
    // A path node near the sound being investigated (mvTempPos); null without a path finder.
    vyr::cAINode* NodeNearSound();
    // Stops the walk of the path finder, if there is one.
    void StopWalk();
    // A state that stands and acts (a strike, a flinch, a door): entered, the walk stops and
    // the view widens four times, so the player is kept in sight; left, the view is normal.
    void EnterActionState();
    void LeaveActionState();
    // A message the state takes without acting on it: one of the types given.
    static bool MessageIsOneOf(const cKazStateMessage* apMessage,
                               std::initializer_list<eKazEnemyMessage> aTypes);

    //------------------------------------------------------------------
    // State machine and messages (Enemy.cpp)

    void ChangeState(eKazEnemyState aState);
    void SendMessage(eKazEnemyMessage aMessage, float afTime, bool abBindToCurrentState,
                     const vyr::cVector3f& avCustom = vyr::cVector3f(0, 0, 0), float afCustom = 0,
                     int alCustom = 0);
    bool StateEvent(int alState, eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    void CheckStateChange();
    void UpdateStateMachine(float afTimeStep);

    void SetDisableTriggers(bool abX);
    bool TriggersDisabled();
    void SetDisabled(bool abX);
    bool IsDisabled() const { return mbDisabled; }

    void ShowPlayerPosition();
    void AlertOfPlayerPresence();
    void AddPatrolNode(vyr::cAINode* apNode, float afWaitTime, const vyr::tString& asAnimation);
    void ClearPatrolNodes();
    cKazEnemyPatrolNode* GetCurrentPatrolNode();
    void IncCurrentPatrolNode(bool abLoop);
    bool IsAtLastPatrolNode();

    void SetupAfterLoad(vyr::cWorld* apWorld);
    void ResetProperties();
    void SetPositionAtStartPos();

    int GetCurrentState() const { return mlCurrentState; }
    float GetHealth() const { return mfHealth; }
    bool GetPlayerInRange() const { return mbPlayerInRange; }
    eKazEnemyType GetEnemyType() const { return mEnemyType; }
    vyr::iCharacterBody* GetCharacterBody() const { return mpCharBody; }
    cKazEnemyMover* GetMover() const { return mpMover; }
    cKazEnemyPathfinder* GetPathfinder() const { return mpPathfinder; }
    vyr::cWorld* GetWorld() const { return mpWorld; }

    //------------------------------------------------------------------
    // Perception (Enemy_Perception.cpp)

    void UpdateCanSeePlayer(float afTimeStep);
    void UpdatePlayerDetected(float afTimeStep);
    void UpdatePlayerInRange(float afTimeStep);
    void UpdateCheckLastPlayerPos(float afTimeStep);
    bool InFOV(const vyr::cVector3f& avPoint);
    bool PlayerInFOV();
    bool LineOfSight(const vyr::cVector3f& avTarget, const vyr::cVector3f& avTargetSize,
                     bool abCheckFOV);
    float GetPlayerMovementTowardEnemyAmount();
    vyr::cAINode* GetSearchForPlayerNode(int alTries, float afAngleMul, float afMinDistMul,
                                         float afMaxDistMul);
    vyr::cAINode* GetPatrolAroundPlayerNode(int alTries, float afAngleMul, float afMinDistMul,
                                            float afMaxDistMul);
    iKazProp* GetClosestFood(float afMaxDist, float afMaxHeight);
    float DistToChar(vyr::iCharacterBody* apBody);
    float DistToChar2D(vyr::iCharacterBody* apBody);
    float DistToPlayer();
    float DistToPlayer2D();
    float AbsHeightDistToChar(vyr::iCharacterBody* apBody);
    float AbsHeightDistToPlayer();
    float Dist2D(const vyr::cVector3f& avPos);
    vyr::cVector3f GetPlayerFeetPos();
    bool OutsideStartRadius();
    // The sight range the current look at the player gives (lantern, darkness, crouch).
    float GetCurrentSightRange(bool abWithLantern);

    //------------------------------------------------------------------
    // Body, animation, ambient sound and doors (Enemy_Body.cpp)

    void SetMoveSpeed(eKazEnemyMoveSpeed aSpeed);
    void UpdateCharBody(float afTimeStep);
    void PlayAnim(const vyr::tString& asName, bool abLoop, float afFadeTime, bool abSpeedDependant,
                  float afSpeedMul, bool abSyncRelativeTime, bool abOverrideMoveState,
                  bool abUseMoveAnimWhenOver);
    void FadeOutCurrentAnim(float afFadeTime);
    float ConvertAnimToAbsoluteTime(float afRelativeTime);
    void UpdateAnimation(float afTimeStep);
    void ChangeSoundState(eKazEnemySoundState aState);
    void UpdateSoundState(float afTimeStep);
    vyr::cSoundEntity* PlaySound(const vyr::tString& asSoundFile);
    void UpdateCheckStuckAtDoor(float afTimeStep);
    void UpdateAlignEntityWithGroundRay(float afTimeStep);

    //------------------------------------------------------------------
    // Attacks, damage and effects (Enemy_Attack.cpp)

    int CreateAttackShape(vyr::cWorld* apWorld, const vyr::cVector3f& avSize, int alShapeType);
    vyr::cMatrixf GetDamageShapeMatrix(const vyr::cVector3f& avOffset);
    void Attack(const cEnemyAttackSizeData& aSize, const cEnemyAttackDamageData& aDamage);
    void UpdateRegenHealth(float afTimeStep);
    void UpdateDarknessGlow(float afTimeStep);
    // Hands the sub-meshes to the effect renderer while the glow shows and the camera sees it.
    void DrawDarknessGlow();
    void UpdateHallucination(float afTimeStep);
    void FadeToSmoke(bool abPlaySound);

    //------------------------------------------------------------------
    // Fields, in the order the save record and the loader name them

    bool mbDisabled = false;
    bool mbDisableTriggers = false;
    bool mbHallucination = false;
    float mfHallucinationEndDist = 3;
    float mfHealth = 100;
    bool mbCausesSanityDecrease = true;
    bool mbStartCausesSanityDecrease = true;

    int mlCurrentState = eKazEnemyState_LastEnum;
    int mlNextState = eKazEnemyState_Idle;
    int mlPreviousState = eKazEnemyState_LastEnum;

    int mlSoundState = eKazEnemySoundState_None;
    vyr::cSoundEntityRef mAmbientSound;
    float mfAmbientSoundCount = 0;

    float mfLookForPlayerCount = 0;
    int mlPlayerInLOSCount = 0;
    bool mbCanSeePlayer = false;
    bool mbPlayerDetected = false;
    bool mbPlayerInRange = false;

    float mfCheckAtDoorCount = 0;
    bool mbStuckAtDoor = false;
    int mlStuckDoorID = -1;

    float mfDarknessGlowAlpha = 0;
    float mfDarknessGlowAlphaGoal = 0;
    float mfDarknessGlowCount = 0;

    float mfForwardSpeed = 1;
    float mfBackwardSpeed = 1;
    float mfForwardAcc = 1;
    float mfForwardDeacc = 1;

    float mfFOVMul = 1;

    vyr::cAnimationState* mpCurrentAnimation = nullptr;
    bool mbAnimationIsSpeedDependant = false;
    float mfAnimationSpeedMul = 1;
    bool mbUseMoveAnimWhenCurrentIsOver = true;

    tKazStateMessageList mlstMessages;
    vyr::cVector3f mvStartPosition = vyr::cVector3f(0, 0, 0);
    vyr::cAINode* mpLastPickedNode = nullptr;
    vyr::cVector3f mvLastKnownPlayerPos = vyr::cVector3f(0, 0, 0);
    float mfLastPlayerPosCount = 0;
    int mlAttackHitCounter = 0;

    vyr::cVector3f mvTempPos = vyr::cVector3f(0, 0, 0);
    float mfTempVal = 0;
    int mlTempVal = 0;
    float mfDamageCount = 0;

    std::vector<cKazEnemyPatrolNode> mvPatrolNodes;
    int mlCurrentPatrolNode = 0;
    bool mbSeenByPlayer = false;

    float mfGroundAlignCount = 0;
    std::list<float> mlstGroundAlignOffsets;
    int mlMaxGroundAlignOffsets = 3;

    bool mbInLiquid = false;
    float mfLiquidSurfaceHeight = 0;
    vyr::cSurfaceData* mpLiquidSurfaceData = nullptr;

    vyr::cWorld* mpWorld = nullptr;
    bool mbUsesAnimations = true;
    int mlToughness = 0;
    bool mbAlignEntityWithGroundRay = false;

    float mfSightRange = 0;
    float mfDarknessSightRange = 0;
    float mfHearVolume = 0;
    float mfFOV = 0;
    float mfFOVXMul = 1;
    float mfActivationDistance = 0;
    float mfMaxRegenHealth = 100;
    float mfRegenHealthSpeed = 0;
    float mfDarknessGlowMaxDistance = 0;
    float mfDarknessLightLevel = 0.35f;
    float mfCrouchSightRangeMul = 0.5f;

    vyr::tString msDangerMusic;
    int mlDangerMusicPrio = 0;
    // Indexed by the music handler's kinds: search, attack.
    vyr::tString msSearchMusic;
    vyr::tString msAttackMusic;
    int mlSearchMusicPrio = 0;
    int mlAttackMusicPrio = 0;

    float mfPlayerSearchMaxAngle = 0;
    float mfPlayerSearchMinDistMul = 0;
    float mfPlayerSearchMaxDistMul = 0;
    float mfPlayerSearchTime = 0;
    float mfPlayerPatrolMaxAngle = 0;
    float mfPlayerPatrolMinDist = 0;
    float mfPlayerPatrolMaxDist = 0;

    float mfTurnSpeedMul = 1;
    float mfTurnMaxSpeed = 1;
    float mfTurnMinBreakAngle = 1;
    float mfTurnBreakMul = 1;
    float mfMoveSpeedAnimMul = 1;
    float mfStoppedToWalkSpeed = 0;
    float mfWalkToStoppedSpeed = 0;
    float mfWalkToRunSpeed = 0;
    float mfRunToWalkSpeed = 0;

    float mfMoveForwardSpeed[eKazEnemyMoveSpeed_LastEnum] = {0, 0};
    float mfMoveBackwardSpeed[eKazEnemyMoveSpeed_LastEnum] = {0, 0};
    float mfMoveForwardAcc[eKazEnemyMoveSpeed_LastEnum] = {0, 0};
    float mfMoveForwardDeacc[eKazEnemyMoveSpeed_LastEnum] = {0, 0};

    float mfWaterStepSpeedWalk = 0;
    float mfWaterStepSpeedRun = 0;
    float mfWaterStepSpeedMisc = 0;

    vyr::tString msHitPS[eKazWeaponHitType_LastEnum];
    vyr::tString msHitSound[eKazWeaponHitType_LastEnum];

    vyr::tString msAmbientSound[eKazEnemySoundState_LastEnum];
    float mfAmbientMinTime[eKazEnemySoundState_LastEnum] = {0, 0, 0, 0};
    float mfAmbientMaxTime[eKazEnemySoundState_LastEnum] = {0, 0, 0, 0};

    float mfNormalAttackDistance = 0;
    cEnemyAttackDamageData mNormalAttackDamage;
    cEnemyAttackDamageData mBreakDoorAttackDamage;
    cEnemyAttackSizeData mNormalAttackSize;

    vyr::iCharacterBody* mpCharBody = nullptr;
    vyr::cMeshEntity* mpMeshEntity = nullptr;

    std::vector<vyr::iLight*> mvLights;
    std::vector<vyr::cParticleSystem*> mvParticleSystems;
    std::vector<vyr::cBillboard*> mvBillboards;
    std::vector<vyr::cBeam*> mvBeams;

    cKazEnemyPathfinder* mpPathfinder = nullptr;
    cKazEnemyMover* mpMover = nullptr;

    std::vector<vyr::iCollideShape*> mvAttackShapes;
    vyr::cMatrixf m_mtxCharBodyOffset = vyr::cMatrixf::Identity;

    vyr::tString msFileName;
    vyr::cMatrixf m_mtxOnLoadTransform = vyr::cMatrixf::Identity;
    vyr::cVector3f mvOnLoadScale = vyr::cVector3f(1, 1, 1);

    eKazEnemyType mEnemyType = eKazEnemyType_Grunt;

    // The undefined state last reported, so one stay in it logs once.
    int mlReportedUndefinedState = eKazEnemyState_LastEnum;
};
