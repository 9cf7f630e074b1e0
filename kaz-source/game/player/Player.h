#pragma once
// The player: the game module that turns the input layer's calls into looking, walking and
// interacting. It owns the first-person camera, the character body of the current map, the
// ten player states, the two move states and the fourteen helpers, and holds the meters.
// Input goes to the current player state first, then (when passed on) to the move state, and
// only then to the body or the camera.
#include <list>
#include <set>
#include <vector>

#include "map/CollideCallbacks.h"
#include "core/InputActions.h"
#include "core/InputControl.h"
#include "core/KazTypes.h"
#include "core/KazUpdateable.h"
#include "core/PlayerBodySave.h"
#include "physics/CharacterBody.h"
#include "player/PlayerTypes.h"

namespace vyr
{
    class cCamera;
    class cSoundEntry;
    class iFontData;
    class iPhysicsBody;
    class iPhysicsWorld;
    class cRendererCallbackFunctions;
} // namespace vyr

class iKazEntity;
class iKazEnemy;
class cKazMap;
class cKazNode_PlayerStart;
class iKazPlayerState;
class iKazPlayerState_SaveData;
class iKazMoveState;
class iKazPlayerHelper;
class cKazPlayerHudEffect;
class cKazPlayerLightLevel;
class cKazPlayerInDarkness;
class cKazPlayerLean;
class cKazPlayerDeath;
class cKazPlayerHands;
class cKazPlayerLantern;
class cKazPlayerSanity;
class cKazPlayerLookAt;
class cKazPlayerFlashback;
class cKazPlayerHurt;
class cKazPlayerSpawnPS;
class cKazPlayerCamDirEffects;
class cKazPlayerInsanityCollapse;

class cKazPlayer : public iKazUpdateable,
                   public iKazCollideCallbackContainer,
                   public iKazPlayerBodySave
{
public:
    cKazPlayer();
    ~cKazPlayer() override;

    //------------------------------------------------------------------
    // Module messages

    void OnStart() override {}
    void OnDraw(float afFrameTime) override;
    void Update(float afTimeStep) override;
    void PostUpdate(float afTimeStep) override;
    void Reset() override;
    void OnEnterContainer(const vyr::tString&) override {}
    void OnLeaveContainer(const vyr::tString& asNewContainer) override;
    void LoadUserConfig() override;
    void SaveUserConfig() override;
    void LoadFonts() override;
    void OnMapEnter(cKazMap* apMap) override;
    void OnMapLeave(cKazMap* apMap) override;
    void DestroyWorldEntities(cKazMap* apMap) override;
    void CreateWorldEntities(cKazMap* apMap) override;

    int GetBodyNum() override { return 1; }
    // The body of the active size, whatever the index; null without a map.
    vyr::iPhysicsBody* GetBody(int alIdx) override;

    void RenderSolid(vyr::cRendererCallbackFunctions* apFunctions);
    void RenderTrans(vyr::cRendererCallbackFunctions* apFunctions);

    void RunHelperMessage(vyr::eUpdateableMessage aMessage, float afX);
    void RunHelperKazMessage(eKazUpdateableMessage aMessage, void* apData);

    //------------------------------------------------------------------
    // Input, once per logic step from the input layer

    void Move(vyr::eCharDir aDir, float afMul);
    void AddYaw(float afAmount);
    void AddPitch(float afAmount);
    void Run(bool abPressed);
    void Crouch(bool abPressed);
    void Jump(bool abPressed);
    void Lean(float afAmount);
    void DoAction(eKazPlayerAction aAction, bool abPressed);
    void Scroll(float afAmount);
    // Whether the current player state lets the inventory and journal open.
    bool AllowPlayerMenus();
    // A button pressed while dead: passed on to the death sequence.
    void OnDeathButtonPressed();

    //------------------------------------------------------------------
    // States

    void ChangeState(eKazPlayerState aState);
    void ChangeMoveState(eKazMoveState aState);
    // A saved state brought back: its data before entering, the change, its data after. An
    // interaction or ladder state whose hand-over values are gone, or point at what the map
    // does not hold, is not entered: the player stays normal, with a warning.
    void RestoreState(cKazMap* apMap, eKazPlayerState aState, iKazPlayerState_SaveData* apData);
    iKazPlayerState* GetCurrentStateData() const { return mvStates[mCurrentState]; }
    // The current state's correction of a saved body's mass and character flag.
    void OnSaveBody(vyr::iPhysicsBody* apBody, float& afMass, bool& abCollideCharacter) override;
    iKazPlayerState* GetStateData(eKazPlayerState aState) const { return mvStates[aState]; }
    iKazMoveState* GetCurrentMoveStateData() const { return mvMoveStates[mCurrentMoveState]; }
    iKazMoveState* GetMoveStateData(eKazMoveState aState) const { return mvMoveStates[aState]; }
    eKazPlayerState GetCurrentState() const { return mCurrentState; }
    eKazMoveState GetCurrentMoveState() const { return mCurrentMoveState; }

    void SetActive(bool abX) { mbActive = abX; }
    bool IsActive() const { return mbActive; }
    void PlaceAtStartNode(cKazNode_PlayerStart* apNode);
    // The map is about to delete the entity: the current state lets go of it and the focus
    // and the interaction hand-over forget it.
    void OnEntityDestroyed(iKazEntity* apEntity);
    // Feet at the position, body and camera facing the yaw, pitch 0; what placing at a start
    // node does after its state changes.
    void PlaceAt(const vyr::cVector3f& avFeetPos, float afYaw);
    void SetCurrentHandObjectDrawn(bool abDrawn);

    //------------------------------------------------------------------
    // Camera, body and head

    void CreateCharacterBody(vyr::iPhysicsWorld* apWorld);
    void DestroyCharacterBody();
    void FadeFOVMulTo(float afGoal, float afSpeed);
    void FadeAspectMulTo(float afGoal, float afSpeed);
    void FadeRollTo(float afGoal, float afSpeedMul, float afMaxSpeed);
    void SetRoll(float afRoll) { mfRoll = mfRollGoal = afRoll; }
    void SetHeadPosAdd(eKazHeadPosAdd aType, const vyr::cVector3f& avAdd);
    void MoveHeadPosAdd(eKazHeadPosAdd aType, const vyr::cVector3f& avGoal, float afSpeed,
                        float afSlowDownDist);
    const vyr::cVector3f& GetHeadPosAdd(eKazHeadPosAdd aType) const;
    void SpinHead(float afSpeed);

    void UpdateCamera(float afTimeStep);
    void UpdateHeadPosAdd(float afTimeStep);
    void UpdateHeadSpin(float afTimeStep);
    void UpdateAvgSpeed(float afTimeStep);

    vyr::cCamera* GetCamera() const { return mpCamera; }
    vyr::iCharacterBody* GetCharacterBody() const { return mpCharBody; }
    // The physics world of the current body; null without one.
    vyr::iPhysicsWorld* GetPhysicsWorld() const { return mpPhysicsWorld; }

    //------------------------------------------------------------------
    // Meters, damage, terror and HUD

    float GetHealth() const { return mfHealth; }
    float GetSanity() const { return mfSanity; }
    float GetLampOil() const { return mfLampOil; }
    int GetTinderboxes() const { return mlTinderboxes; }
    int GetCoins() const { return mlCoins; }
    void SetHealth(float afHealth);
    void AddHealth(float afAmount);
    void SetSanity(float afSanity) { mfSanity = afSanity; }
    void AddSanity(float afAmount, bool abUseEffect);
    void LowerSanity(float afAmount, bool abUseEffect);
    void SetLampOil(float afOil) { mfLampOil = afOil; }
    void AddLampOil(float afAmount);
    void AddCoins(int alAmount) { mlCoins += alAmount; }

    void GiveDamage(float afAmount, int alStrength, eKazDamageType aType, bool abSpinHead,
                    bool abLethal);
    void GiveSanityDamage(float afAmount);

    void AddTerrorEnemy(iKazEnemy* apEnemy) { m_setTerrorEnemies.insert(apEnemy); }
    void RemoveTerrorEnemy(iKazEnemy* apEnemy) { m_setTerrorEnemies.erase(apEnemy); }
    void ClearTerrorEnemies() { m_setTerrorEnemies.clear(); }
    void StopTerrorSound();
    void UpdateTerror(float afTimeStep);

    void SetFocusText(const vyr::tWString& asText);
    void UpdateFocusText(float afTimeStep);
    bool CanDrawCrossHair();
    void DrawHud(float afFrameTime);
    bool GetShowCrosshair() const { return mbShowCrossHair; }
    void SetShowCrosshair(bool abX) { mbShowCrossHair = abX; }

    static eKazFocusIconStyle StringToFocusIconStyle(const vyr::tString& asStyle);
    static vyr::tString FocusIconStyleToString(eKazFocusIconStyle aStyle);

    //------------------------------------------------------------------
    // Helpers

    cKazPlayerHudEffect* GetHudEffect() const { return mpHudEffect; }
    cKazPlayerLean* GetLean() const { return mpLean; }
    cKazPlayerLookAt* GetLookAt() const { return mpLookAt; }
    cKazPlayerDeath* GetDeath() const { return mpDeath; }
    cKazPlayerHands* GetHands() const { return mpHands; }
    cKazPlayerLantern* GetLantern() const { return mpLantern; }
    cKazPlayerSanity* GetSanityHelper() const { return mpSanity; }
    cKazPlayerSpawnPS* GetSpawnPS() const { return mpSpawnPS; }
    cKazPlayerCamDirEffects* GetCamDirEffects() const { return mpCamDirEffects; }
    cKazPlayerInsanityCollapse* GetInsanityCollapse() const { return mpInsanityCollapse; }
    cKazPlayerLightLevel* GetLightLevel() const { return mpLightLevel; }
    cKazPlayerInDarkness* GetInDarkness() const { return mpInDarkness; }
    cKazPlayerFlashback* GetFlashback() const { return mpFlashback; }
    cKazPlayerHurt* GetHurt() const { return mpHurt; }
    const std::vector<iKazPlayerHelper*>& GetHelpers() const { return mvHelpers; }

    //------------------------------------------------------------------
    // Members; the player save record keeps many of them under these names

    vyr::cCamera* mpCamera;
    vyr::iCharacterBody* mpCharBody;
    bool mbActive;
    bool mbNoFallDamage;
    eKazPlayerState mCurrentState;
    eKazMoveState mCurrentMoveState;
    float mfHealth;
    float mfSanity;
    float mfLampOil;
    float mfTerror;
    int mlCoins;
    int mlTinderboxes;
    bool mbMoveInput;
    bool mbRunInput;
    bool mbJumpInput;
    bool mbIsInWater;
    vyr::tString msWaterStepSound;
    float mfWaterSpeedMul;
    float mfInteractionMoveSpeedMul;
    float mfLookSpeedMul;
    bool mbJumpDisabled;
    bool mbCrouchDisabled;
    bool mbSanityDrainDisabled;
    float mfEventMoveSpeedMul;
    float mfEventRunSpeedMul;
    float mfScriptMoveSpeedMul;
    float mfScriptRunSpeedMul;
    float mfHurtMoveSpeedMul;
    float mfInsanityCollapseSpeedMul;
    vyr::cVector2f mvHeadSpinSpeed;
    vyr::cVector3f mvHeadPosAddSum;
    float mfFocusDistance;
    iKazEntity* mpEntityInFocus;
    vyr::iPhysicsBody* mpBodyInFocus;
    std::set<iKazEnemy*> m_setTerrorEnemies;
    vyr::cSoundEntry* mpTerrorSound;
    int mlTerrorSoundID;
    float mfAspectMul;
    float mfFOVMul;
    float mfAspectMulGoal;
    float mfFOVMulGoal;
    float mfAspectMulSpeed;
    float mfFOVMulSpeed;
    float mfRoll;
    float mfRollGoal;
    float mfRollSpeedMul;
    float mfRollMaxSpeed;
    vyr::cVector3f mvCamAnimPos;
    vyr::cVector3f mvCamAnimPosGoal;
    float mfCamAnimPosSpeedMul;
    float mfCamAnimPosMaxSpeed;
    vyr::tWString msFocusText;
    vyr::tWString msPrevFocusText;
    float mfFocusTextAlpha;
    bool mbShowCrossHair;
    bool mbScriptShowFocusIconAndCrossHair;
    eKazFocusIconStyle mFocusIconStyle;
    std::list<float> mlstPrevSpeeds;
    int mlMaxPrevSpeedsSaved;
    float mfAvgSpeed;
    vyr::cVector3f mvBodySize;
    vyr::cVector3f mvBodyCrouchSize;
    vyr::cVector3f mvCameraPosAdd;
    float mfHeadSpinDamageSpeed;
    float mfHeadSpinDeacc;
    float mfMass;
    float mfAspect;
    float mfFOV;
    float mfTerrorIncSpeed;
    float mfTerrorDecSpeed;
    float mfAutoKillYPos;
    vyr::tString msTerrorSound;
    vyr::iFontData* mpFocusFont;
    std::vector<cKazHeadPosAdd> mvHeadPosAdds;

private:
    cKazPlayerLightLevel* mpLightLevel;
    cKazPlayerInDarkness* mpInDarkness;
    cKazPlayerLantern* mpLantern;
    cKazPlayerHudEffect* mpHudEffect;
    cKazPlayerLean* mpLean;
    cKazPlayerDeath* mpDeath;
    cKazPlayerSanity* mpSanity;
    cKazPlayerLookAt* mpLookAt;
    cKazPlayerFlashback* mpFlashback;
    cKazPlayerHurt* mpHurt;
    cKazPlayerSpawnPS* mpSpawnPS;
    cKazPlayerCamDirEffects* mpCamDirEffects;
    cKazPlayerInsanityCollapse* mpInsanityCollapse;
    cKazPlayerHands* mpHands;
    std::vector<iKazPlayerHelper*> mvHelpers;
    vyr::iPhysicsWorld* mpPhysicsWorld;

public:
    // Indexed by state value; owned.
    std::vector<iKazMoveState*> mvMoveStates;
    std::vector<iKazPlayerState*> mvStates;
};
