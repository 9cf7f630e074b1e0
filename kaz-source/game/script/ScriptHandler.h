/*
 * Declares the functions a script can call as static members of one class, together with the
 * look-ups and name checks their bodies share. Constructing the handler registers them:
 * InitScriptFunctions fills a cKazScriptFuncTable, walks it by ascending position and gives the
 * entries to AddFunc, which passes them to the low-level system. After that the script engine
 * calls the functions as free functions, with no handler object, so their bodies reach the game
 * through globals such as gpBase.
 */
#pragma once
// The functions that level, inventory and global scripts call. Every one is a static member
// registered with the script engine when the module is built, in the order of the script
// function table (ScriptFuncTable.h); each family's bodies and table entries are in the source
// file named beside its heading below. A family whose file does not exist yet is declared
// only, and nothing registers it. A function that names map entities finds them in the
// current map with GetEntity (one name, any case) or GetEntities ("*" patterns); a failed
// look-up has been logged and the function then does nothing (getters give false, 0, 0.0 or
// an empty text).
#include <list>

#include "core/KazTypes.h"
#include "core/KazUpdateable.h"

namespace vyr
{
    class iLowLevelSystem;
    class iPhysicsBody;
} // namespace vyr

class iKazEntity;
class cKazMap;

// The table stores function pointers as void*, so the compiler cannot compare a signature with its
// declaration text. A parameter added, removed or retyped here needs the same change in the
// family's Add line. Function names must also stay unique: cKazScriptFuncTable::Add deduces the
// parameter types from the address it is given, and an overloaded name would leave that ambiguous.
class cKazScriptHandler : public iKazUpdateable
{
public:
    // Registers every function through the engine's low-level system.
    cKazScriptHandler();
    // The same through the given system (tests record what is registered).
    explicit cKazScriptHandler(vyr::iLowLevelSystem* apLowLevelSystem);
    // Takes nothing back from the script engine. The registered pointers lead to static functions,
    // which do not depend on this object, so they stay valid after it is gone.
    ~cKazScriptHandler() override;

    // The hooks are empty because the handler has no state that changes by frame or by game.
    // Registration belongs to the constructor, so Reset leaves the functions registered and does
    // not add them a second time.
    void OnStart() override {}
    void OnDraw(float) override {}
    void Update(float) override {}
    void Reset() override {}

    // Look-ups for the script functions. Both log why they found nothing.
    // One entity by its name in any case ("*" is an ordinary character here).
    static iKazEntity* GetEntity(const vyr::tString& asName, eKazEntityType aType, int alSubType);
    // Appends the matches in map order. With "*" in the name, every entity of the type whose
    // stored name holds each piece between the stars (case-sensitive, any order) matches.
    static bool GetEntities(const vyr::tString& asName, std::list<iKazEntity*>& alstEntities,
                            eKazEntityType aType, int alSubType);
    // Callback names that scripts hand over become call texts later: only plain names
    // ([A-Za-z_][A-Za-z0-9_]*, the map's test) or the empty name (no callback) are taken;
    // anything else is refused with a warning naming the function. Every script function that
    // takes a callback name checks it here.
    static bool CheckCallbackName(const vyr::tString& asName, const char* asFunction);
    // The current map, or null after a warning naming the function that needed it.
    static cKazMap* GetCurrentMapFor(const char* asFunction);
    // "local" (any case) turns the vector by the body's rotation; any other name keeps it.
    static vyr::cVector3f VecToCoordSystem(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avVec,
                                           const vyr::tString& asCoordSystem);

    // Debug output, strings, random numbers, timers and script variables (1-29).
    // (ScriptHandler_General.cpp)
    static void Print(const vyr::tString& asString);
    static void AddDebugMessage(const vyr::tString& asString, bool abCheckForDuplicates);
    static void ProgLog(const vyr::tString& asLevel, const vyr::tString& asMessage);
    static bool ScriptDebugOn();
    static float RandFloat(float afMin, float afMax);
    static int RandInt(int alMin, int alMax);
    static bool StringContains(const vyr::tString& asString, const vyr::tString& asSubString);
    // Returns a text by value where GetLocalVarString returns a reference, and the declaration
    // texts have to show that difference. EngineDeclaration rewrites parameters but copies the
    // return type as it stands, so a wrong '&' there would go straight to the engine.
    static vyr::tString StringSub(const vyr::tString& asString, int alStart, int alCount);
    // asFunction is a bare name, not a call: "OnTimer" passes CheckCallbackName, while "OnTimer()"
    // is refused. Timers are part of the saved map (mlstTimers), so the script must still have the
    // function under that name when an older save is restored.
    static void AddTimer(const vyr::tString& asName, float afTime, const vyr::tString& asFunction);
    static void RemoveTimer(const vyr::tString& asName);
    static float GetTimerTimeLeft(const vyr::tString& asName);
    // Local variables belong to the map and are kept in its record as mlstVars; global ones live
    // in cKazGlobalDataHandler and outlast a map change. The Int, Float and String forms have
    // separate names instead of being overloads, so a script states the type it wants.
    static void SetLocalVarInt(const vyr::tString& asName, int alVal);
    static void SetLocalVarFloat(const vyr::tString& asName, float afVal);
    static void SetLocalVarString(const vyr::tString& asName, const vyr::tString& asVal);
    static void AddLocalVarInt(const vyr::tString& asName, int alVal);
    static void AddLocalVarFloat(const vyr::tString& asName, float afVal);
    static void AddLocalVarString(const vyr::tString& asName, const vyr::tString& asVal);
    static int GetLocalVarInt(const vyr::tString& asName);
    static float GetLocalVarFloat(const vyr::tString& asName);
    // A reference cannot be null, so even the empty text given after a failed look-up has to be an
    // object that outlives the call; a local variable would leave the script with a dangling
    // reference. EngineDeclaration does not touch this '&' because it stands before the '('.
    static vyr::tString& GetLocalVarString(const vyr::tString& asName);
    // Global variables are held by cKazGlobalDataHandler, whose GetVar matches names exactly:
    // "Score" and "score" are two variables. It also adds an empty variable for a name it does not
    // know, so a mistyped name raises no error there and leaves an extra entry.
    static void SetGlobalVarInt(const vyr::tString& asName, int alVal);
    static void SetGlobalVarFloat(const vyr::tString& asName, float afVal);
    static void SetGlobalVarString(const vyr::tString& asName, const vyr::tString& asVal);
    static void AddGlobalVarInt(const vyr::tString& asName, int alVal);
    static void AddGlobalVarFloat(const vyr::tString& asName, float afVal);
    static void AddGlobalVarString(const vyr::tString& asName, const vyr::tString& asVal);
    static int GetGlobalVarInt(const vyr::tString& asName);
    static float GetGlobalVarFloat(const vyr::tString& asName);
    // A reference into the global store stays good while other variables are added.
    // cKazGlobalDataHandler::Reset clears the store and ends the life of all its variables, so
    // nothing may hold such a reference across a reset.
    static vyr::tString& GetGlobalVarString(const vyr::tString& asName);

    // Game flow, maps, sky, fog, lights and the load screen. (ScriptHandler_GameFlow.cpp)
    static void StartCredits(const vyr::tString& asMusic, bool abLoopMusic,
                             const vyr::tString& asTextCat, const vyr::tString& asTextEntry,
                             int alEndNum);
    static void StartDemoEnd();
    static void CheckPoint(const vyr::tString& asName, const vyr::tString& asStartPos,
                           const vyr::tString& asCallback, const vyr::tString& asDeathHintCat,
                           const vyr::tString& asDeathHintEntry);
    static void ChangeMap(const vyr::tString& asMapName, const vyr::tString& asStartPos,
                          const vyr::tString& asStartSound, const vyr::tString& asEndSound);
    static void CreateDataCache();
    static void DestroyDataCache();
    static void SetMapDisplayNameEntry(const vyr::tString& asNameEntry);
    // The world keeps the sky box flag, texture and colour apart, and so does the saved map, which
    // can hold a texture for a sky box that is switched off. The texture is saved by name and
    // rebuilt as a cube map on restore; an empty name there gives the world a null sky box.
    static void SetSkyBoxActive(bool abActive);
    static void SetSkyBoxTexture(const vyr::tString& asTexture);
    static void SetSkyBoxColor(float afR, float afG, float afB, float afA);
    static void SetFogActive(bool abActive);
    static void SetFogColor(float afR, float afG, float afB, float afA);
    // Start, end and falloff are three floats in a row, so swapped values still match the
    // declaration. With abCulling they correspond to mfFogStart, mfFogEnd, mfFogFalloffExp and
    // mbFogCulling in the saved map; the fog's flag and colour have the two setters above.
    static void SetFogProperties(float afStart, float afEnd, float afFalloffExp, bool abCulling);
    static void SetupLoadScreen(const vyr::tString& asTextCat, const vyr::tString& asTextEntry,
                                int alRandomNum, const vyr::tString& asImageFile);
    static void SetLightVisible(const vyr::tString& asLightName, bool abVisible);
    static void FadeLightTo(const vyr::tString& asLightName, float afR, float afG, float afB,
                            float afA, float afRadius, float afTime);
    static void SetLightFlickerActive(const vyr::tString& asLightName, bool abActive);

    // Saving. (ScriptHandler_Save.cpp)
    static void AutoSave();
    // The save family's two functions take positions 32 and 35, on either side of the game flow
    // entries 33 and 34. Its adder runs well after the game flow one, and only the sort in
    // GetSorted puts the four in sequence. Moving a function to another family therefore must not
    // change its position.
    static void ClearSavedMaps();

    // Screen effects, voices, insanity and the player's spawn particle system.
    // (ScriptHandler_Effects.cpp)
    static void FadeIn(float afTime);
    static void FadeOut(float afTime);
    static void FadeImageTrailTo(float afAmount, float afSpeed);
    static void FadeSepiaColorTo(float afAmount, float afSpeed);
    static void FadeRadialBlurTo(float afSize, float afSpeed);
    static void SetRadialBlurStartDist(float afStartDist);
    static void StartEffectFlash(float afFadeIn, float afWhite, float afFadeOut);
    static void StartEffectEmotionFlash(const vyr::tString& asTextCat,
                                        const vyr::tString& asTextEntry,
                                        const vyr::tString& asSound);
    static void AddEffectVoice(const vyr::tString& asVoiceFile, const vyr::tString& asEffectFile,
                               const vyr::tString& asTextCat, const vyr::tString& asTextEntry,
                               bool abUsePostion, const vyr::tString& asPosEnitity,
                               float afMinDistance, float afMaxDistance);
    static void StopAllEffectVoices(float afFadeOutTime);
    static bool GetEffectVoiceActive();
    // The empty name passes CheckCallbackName and stands for no callback. The check looks at the
    // form of the name and does not ask whether the script has such a function, so a misspelt but
    // well-formed name gets through it.
    static void SetEffectVoiceOverCallback(const vyr::tString& asFunc);
    static void StartScreenShake(float afAmount, float afTime, float afFadeInTime,
                                 float afFadeOutTime);
    static bool GetFlashbackIsActive();
    static void SetInsanitySetEnabled(const vyr::tString& asSet, bool abX);
    static void StartRandomInsanityEvent();
    static bool InsanityEventIsActive();
    static void StartPlayerSpawnPS(const vyr::tString& asSPSFile);
    static void StopPlayerSpawnPS();

    // GUI sound, preloading, particle systems, sounds, music and global sound fades.
    // (ScriptHandler_Sound.cpp)
    static void PlayGuiSound(const vyr::tString& asSoundFile, float afVolume);
    static void PreloadParticleSystem(const vyr::tString& asPSFile);
    static void PreloadSound(const vyr::tString& asSoundFile);
    // KazReadFreeWorldObjects takes a particle system into a map record only when
    // KazIsFreeSceneObject accepts it and it is not dying. One that is already on its way out when
    // the game is saved is therefore not brought back by the restore.
    static void CreateParticleSystemAtEntity(const vyr::tString& asPSName,
                                             const vyr::tString& asPSFile,
                                             const vyr::tString& asEntity, bool abSavePS);
    // The four fade distances run from the near side outwards by name: min end, min start, max
    // start, max end. They follow four colour floats and a bool, and since all four have one type,
    // a script that mixes up their order gets no error from the declaration.
    static void CreateParticleSystemAtEntityExt(
        const vyr::tString& asPSName, const vyr::tString& asPSFile, const vyr::tString& asEntity,
        bool abSavePS, float afR, float afG, float afB, float afA, bool abFadeAtDistance,
        float afFadeMinEnd, float afFadeMinStart, float afFadeMaxStart, float afFadeMaxEnd);
    static void DestroyParticleSystem(const vyr::tString& asName);
    static void PlaySoundAtEntity(const vyr::tString& asSoundName, const vyr::tString& asSoundFile,
                                  const vyr::tString& asEntity, float afFadeSpeed,
                                  bool abSaveSound);
    static void FadeInSound(const vyr::tString& asSoundName, float afFadeTime, bool abPlayStart);
    static void StopSound(const vyr::tString& asSoundName, float afFadeTime);
    static void PlayMusic(const vyr::tString& asMusicFile, bool abLoop, float afVolume,
                          float afFadeTime, int alPrio, bool abResume);
    static void StopMusic(float afFadeTime, int alPrio);
    static void FadeGlobalSoundVolume(float afDestVolume, float afTime);
    static void FadeGlobalSoundSpeed(float afDestSpeed, float afTime);

    // The player. (ScriptHandler_Player.cpp)
    static void SetPlayerActive(bool abActive);
    // Player entries fill 66-102 and 104-105. Position 103 between them belongs to the journal
    // family, so the two ranges cannot be joined without moving an entry that scripts are
    // promised.
    static void ChangePlayerStateToNormal();
    static void SetPlayerCrouching(bool abCrouch);
    static void AddPlayerBodyForce(float afX, float afY, float afZ, bool abUseLocalCoords);
    static void ShowPlayerCrossHairIcons(bool abX);
    static void SetPlayerSanity(float afSanity);
    static void AddPlayerSanity(float afSanity);
    static float GetPlayerSanity();
    static void SetPlayerHealth(float afHealth);
    static void AddPlayerHealth(float afHealth);
    static float GetPlayerHealth();
    static void SetPlayerLampOil(float afOil);
    static void AddPlayerLampOil(float afOil);
    static float GetPlayerLampOil();
    static float GetPlayerSpeed();
    static float GetPlayerYSpeed();
    static void SetSanityDrainDisabled(bool abX);
    static void GiveSanityBoost();
    static void GiveSanityBoostSmall();
    static void GiveSanityDamage(float afAmount, bool abUseEffect);
    static void GivePlayerDamage(float afAmount, const vyr::tString& asType, bool abSpinHead,
                                 bool abLethal);
    static void FadePlayerFOVMulTo(float afX, float afSpeed);
    static void FadePlayerAspectMulTo(float afX, float afSpeed);
    static void FadePlayerRollTo(float afX, float afSpeedMul, float afMaxSpeed);
    static void MovePlayerHeadPos(float afX, float afY, float afZ, float afSpeed,
                                  float afSlowDownDist);
    static void StartPlayerLookAt(const vyr::tString& asEntityName, float afSpeedMul,
                                  float afMaxSpeed, const vyr::tString& asAtTargetCallback);
    static void StopPlayerLookAt();
    static void SetPlayerMoveSpeedMul(float afMul);
    static void SetPlayerRunSpeedMul(float afMul);
    static void SetPlayerLookSpeedMul(float afMul);
    static void SetPlayerJumpDisabled(bool abX);
    static void SetPlayerCrouchDisabled(bool abX);
    static void TeleportPlayer(const vyr::tString& asStartPosName);
    static void SetLanternActive(bool abX, bool abUseEffects);
    static bool GetLanternActive();
    static void SetLanternDisabled(bool abX);
    // The saved map stores this callback as a name in msLanternLitCallback. Renaming the function
    // in a map script leaves older saves with the former name.
    static void SetLanternLitCallback(const vyr::tString& asCallback);
    static void SetDeathHint(const vyr::tString& asTextCategory, const vyr::tString& asTextEntry);
    static void DisableDeathStartSound();

    // Journal, quests, hints, messages and inventory. (ScriptHandler_Inventory.cpp)
    static void SetMessage(const vyr::tString& asTextCategory, const vyr::tString& asTextEntry,
                           float afTime);
    static void AddNote(const vyr::tString& asNameAndTextEntry, const vyr::tString& asImage);
    static void AddDiary(const vyr::tString& asNameAndTextEntry, const vyr::tString& asImage);
    static void ReturnOpenJournal(bool abOpenJournal);
    static void AddQuest(const vyr::tString& asName, const vyr::tString& asNameAndTextEntry);
    static void CompleteQuest(const vyr::tString& asName, const vyr::tString& asNameAndTextEntry);
    static bool QuestIsCompleted(const vyr::tString& asName);
    static bool QuestIsAdded(const vyr::tString& asName);
    static void SetNumberOfQuestsInMap(int alNumberOfQuests);
    static void GiveHint(const vyr::tString& asName, const vyr::tString& asMessageCat,
                         const vyr::tString& asMessageEntry, float afTimeShown);
    static void RemoveHint(const vyr::tString& asName);
    static void BlockHint(const vyr::tString& asName);
    static void UnBlockHint(const vyr::tString& asName);
    static void ExitInventory();
    static void SetInventoryDisabled(bool abX);
    static void SetInventoryMessage(const vyr::tString& asTextCategory,
                                    const vyr::tString& asTextEntry, float afTime);
    static void GiveItem(const vyr::tString& asName, const vyr::tString& asType,
                         const vyr::tString& asSubTypeName, const vyr::tString& asImageName,
                         float afAmount);
    static void GiveItemFromFile(const vyr::tString& asName, const vyr::tString& asFileName);
    static void RemoveItem(const vyr::tString& asName);
    static bool HasItem(const vyr::tString& asName);
    static void AddCombineCallback(const vyr::tString& asName, const vyr::tString& asItemA,
                                   const vyr::tString& asItemB, const vyr::tString& asFunction,
                                   bool abAutoDestroy);
    static void RemoveCombineCallback(const vyr::tString& asName);
    // asFunction follows the same name rule as the other callbacks. Use-item callbacks are part of
    // the saved map, in mvUseItemCallbacks, so they belong to the map on which they were added and
    // not to the whole game.
    static void AddUseItemCallback(const vyr::tString& asName, const vyr::tString& asItem,
                                   const vyr::tString& asEntity, const vyr::tString& asFunction,
                                   bool abAutoDestroy);
    static void RemoveUseItemCallback(const vyr::tString& asName);

    // Entities, callbacks, connections, sticky areas and physics. (ScriptHandler_Entities.cpp)
    static void SetEntityActive(const vyr::tString& asName, bool abActive);
    // The look-up a body uses decides what a star means. Through GetEntities, "door*left" also
    // matches "left_door", because both pieces occur in it and their order is free; GetEntity
    // would look for an entity with a real star in its name. Upper and lower case differ in star
    // patterns but not in GetEntity.
    static bool GetEntityExists(const vyr::tString& asName);
    static void SetEntityCustomFocusCrossHair(const vyr::tString& asName,
                                              const vyr::tString& asCrossHair);
    static void CreateEntityAtArea(const vyr::tString& asEntityName,
                                   const vyr::tString& asEntityFile, const vyr::tString& asAreaName,
                                   bool abFullGameSave);
    static void SetEntityPlayerLookAtCallback(const vyr::tString& asName,
                                              const vyr::tString& asCallback,
                                              bool abRemoveWhenLookedAt);
    static void SetEntityPlayerInteractCallback(const vyr::tString& asName,
                                                const vyr::tString& asCallback,
                                                bool abRemoveOnInteraction);
    static void SetEntityCallbackFunc(const vyr::tString& asName, const vyr::tString& asCallback);
    static void SetEntityConnectionStateChangeCallback(const vyr::tString& asName,
                                                       const vyr::tString& asCallback);
    static void SetEntityInteractionDisabled(const vyr::tString& asName, bool abDisabled);
    static bool GetEntitiesCollide(const vyr::tString& asEntityA, const vyr::tString& asEntityB);
    static void SetAllowStickyAreaAttachment(bool abX);
    static void AttachPropToStickyArea(const vyr::tString& asAreaName, const vyr::tString& asProp);
    static void AttachBodyToStickyArea(const vyr::tString& asAreaName, const vyr::tString& asBody);
    static void DetachFromStickyArea(const vyr::tString& asAreaName);
    // The three floats form one vector, and asCoordSystem goes by the rule of VecToCoordSystem.
    // For a body turned half a circle about the Y axis, (0, 0, 1) with "local" or "Local" becomes
    // (0, 0, -1); with "world" it stays (0, 0, 1). A misspelt "locl" is not an error either: it
    // keeps the vector unturned, just as "world" does.
    static void AddPropForce(const vyr::tString& asName, float afX, float afY, float afZ,
                             const vyr::tString& asCoordSystem);
    static void AddPropImpulse(const vyr::tString& asName, float afX, float afY, float afZ,
                               const vyr::tString& asCoordSystem);
    static void AddBodyForce(const vyr::tString& asName, float afX, float afY, float afZ,
                             const vyr::tString& asCoordSystem);
    static void AddBodyImpulse(const vyr::tString& asName, float afX, float afY, float afZ,
                               const vyr::tString& asCoordSystem);
    static void BreakJoint(const vyr::tString& asName);
    static void AddEntityCollideCallback(const vyr::tString& asParentName,
                                         const vyr::tString& asChildName,
                                         const vyr::tString& asFunction, bool abDeleteOnCollide,
                                         int alStates);
    // Names the parent and child but not the function, so it has no means of telling apart two
    // callbacks that were added for the same pair.
    static void RemoveEntityCollideCallback(const vyr::tString& asParentName,
                                            const vyr::tString& asChildName);
    static void InteractConnectPropWithRope(const vyr::tString& asName,
                                            const vyr::tString& asLeverName,
                                            const vyr::tString& asPropName, bool abInteractOnly,
                                            float afSpeedMul, float afMinSpeed, float afMaxSpeed,
                                            bool abInvert, int alStatesUsed);
    // The argument order differs from the rope form, so the declaration text cannot be copied from
    // there. The prop is the second argument here and the third there, and abInvert is the fifth
    // here and the eighth there, because this form has no speed arguments.
    static void InteractConnectPropWithMoveObject(const vyr::tString& asName,
                                                  const vyr::tString& asPropName,
                                                  const vyr::tString& asMoveObjectName,
                                                  bool abInteractOnly, bool abInvert,
                                                  int alStatesUsed);
    static void ConnectEntities(const vyr::tString& asName, const vyr::tString& asMainEntity,
                                const vyr::tString& asConnectEntity, bool abInvertStateSent,
                                int alStatesUsed, const vyr::tString& asCallbackFunc);

    // Prop effects, movement, health, animation and attached props. (ScriptHandler_Props.cpp)
    static void SetPropEffectActive(const vyr::tString& asName, bool abActive,
                                    bool abFadeAndPlaySounds);
    static void SetPropActiveAndFade(const vyr::tString& asName, bool abActive, float afFadeTime);
    static void SetPropStaticPhysics(const vyr::tString& asName, bool abX);
    static bool GetPropIsInteractedWith(const vyr::tString& asName);
    static void RotatePropToSpeed(const vyr::tString& asName, float afAcc, float afGoalSpeed,
                                  float afAxisX, float afAxisY, float afAxisZ, bool abResetSpeed,
                                  const vyr::tString& asOffsetArea);
    static void StopPropMovement(const vyr::tString& asName);
    static void AddAttachedPropToProp(const vyr::tString& asPropName,
                                      const vyr::tString& asAttachName,
                                      const vyr::tString& asAttachFile, float fPosX, float fPosY,
                                      float fPosZ, float fRotX, float fRotY, float fRot);
    static void RemoveAttachedPropFromProp(const vyr::tString& asPropName,
                                           const vyr::tString& asAttachName);
    static void SetPropHealth(const vyr::tString& asName, float afHealth);
    static void AddPropHealth(const vyr::tString& asName, float afHealth);
    // A prop that is not found gives 0.0, the same as a prop whose health really is zero. A script
    // that acts on zero health needs GetEntityExists to tell the two apart.
    static float GetPropHealth(const vyr::tString& asName);
    static void ResetProp(const vyr::tString& asName);
    static void PlayPropAnimation(const vyr::tString& asProp, const vyr::tString& asAnimation,
                                  float afFadeTime, bool abLoop, const vyr::tString& asCallback);
    static void SetMoveObjectState(const vyr::tString& asName, float afState);
    // A name of its own is needed for the longer argument list: as an overload of
    // SetMoveObjectState, neither function's address could be passed to cKazScriptFuncTable::Add
    // without a cast.
    static void SetMoveObjectStateExt(const vyr::tString& asName, float afState, float afAcc,
                                      float afMaxSpeed, float afSlowdownDist, bool abResetSpeed);

    // Doors, levers, wheels, sliders, buttons, lamps, characters and enemies.
    // (ScriptHandler_Doors.cpp, ScriptHandler_Switches.cpp, ScriptHandler_NPC.cpp,
    // ScriptHandler_Enemies.cpp)
    static void SetLampLit(const vyr::tString& asName, bool abLit, bool abEffects);
    static void SetSwingDoorLocked(const vyr::tString& asName, bool abLocked, bool abEffects);
    static void SetSwingDoorClosed(const vyr::tString& asName, bool abClosed, bool abEffects);
    static void SetSwingDoorDisableAutoClose(const vyr::tString& asName, bool abDisableAutoClose);
    static void SetLevelDoorLocked(const vyr::tString& asName, bool abLocked);
    static void SetLevelDoorLockedSound(const vyr::tString& asName, const vyr::tString& asSound);
    static void SetLevelDoorLockedText(const vyr::tString& asName, const vyr::tString& asTextCat,
                                       const vyr::tString& asTextEntry);
    // False means either that the door is not locked or that no door was found; only the log shows
    // which. The same holds for GetSwingDoorClosed, and for the 0 that GetSwingDoorState and
    // GetLeverState give when the look-up fails.
    static bool GetSwingDoorLocked(const vyr::tString& asName);
    static bool GetSwingDoorClosed(const vyr::tString& asName);
    static int GetSwingDoorState(const vyr::tString& asName);
    static void SetPropObjectStuckState(const vyr::tString& asName, int alState);
    static void SetWheelAngle(const vyr::tString& asName, float afAngle, bool abAutoMove);
    static void SetWheelStuckState(const vyr::tString& asName, int alState, bool abEffects);
    static void SetLeverStuckState(const vyr::tString& asName, int alState, bool abEffects);
    static void SetWheelInteractionDisablesStuck(const vyr::tString& asName, bool abX);
    static void SetLeverInteractionDisablesStuck(const vyr::tString& asName, bool abX);
    static int GetLeverState(const vyr::tString& asName);
    static void SetMultiSliderStuckState(const vyr::tString& asName, int alStuckState,
                                         bool abEffects);
    static void SetMultiSliderCallback(const vyr::tString& asName, const vyr::tString& asCallback);
    static void SetButtonSwitchedOn(const vyr::tString& asName, bool abSwitchedOn, bool abEffects);
    // The two NPC functions have positions 186-187, and the seven enemy functions follow at
    // 188-194. They are separate families with separate adders, so a function added to one needs
    // its line in that family's source file.
    static void SetNPCAwake(const vyr::tString& asName, bool abAwake, bool abEffects);
    static void SetNPCFollowPlayer(const vyr::tString& asName, bool abX);
    static void SetEnemyDisabled(const vyr::tString& asName, bool abDisabled);
    static void SetEnemyIsHallucination(const vyr::tString& asName, bool abX);
    static void FadeEnemyToSmoke(const vyr::tString& asName, bool abPlaySound);
    static void SetEnemyDisableTriggers(const vyr::tString& asName, bool abX);
    static void ShowEnemyPlayerPosition(const vyr::tString& asName);
    static void AddEnemyPatrolNode(const vyr::tString& asEnemyName, const vyr::tString& asNodeName,
                                   float afWaitTime, const vyr::tString& asAnimation);
    static void ClearEnemyPatrolNodes(const vyr::tString& asEnemyName);

private:
    // Called once, from the constructor. It keeps no note of what was registered before, so a
    // second call would hand the whole table to the engine again. It returns early when
    // mpLowLevelSystem is null, and AddFunc relies on that by using the pointer without a test.
    void InitScriptFunctions();
    // A refused declaration is logged by the script host and skipped.
    void AddFunc(const vyr::tString& asDeclaration, void* apFunc);

    // Borrowed, not owned: the destructor leaves it alone. It is null when the default constructor
    // finds no engine in gpBase.
    vyr::iLowLevelSystem* mpLowLevelSystem;
};
