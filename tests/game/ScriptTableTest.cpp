// The script function table: every entry at its promised position with its promised name and
// declaration, handed to the script engine in that order, and every declaration of the whole
// list taken by this AngelScript.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "core/KazBase.h"
#include "impl/LowLevelSystemSDL.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"
#include "system/Script.h"

using vyr::tString;

namespace
{
    // Every script function in registration order: position i + 1 holds entry i. StringSub
    // returns its text by value, so its declaration says "string", not "string&".
    const std::vector<std::string> kRegistrationList = {
        "void Print(string &in asString)",
        "void AddDebugMessage(string &in asString, bool abCheckForDuplicates)",
        "void ProgLog(string &in asLevel, string &in asMessage)",
        "bool ScriptDebugOn()",
        "float RandFloat(float afMin, float afMax)",
        "int RandInt(int alMin, int alMax)",
        "bool StringContains(string &in asString, string &in asSubString)",
        "string StringSub(string &in asString, int alStart, int alCount)",
        "void AddTimer(string &in asName, float afTime, string &in asFunction)",
        "void RemoveTimer(string &in asName)",
        "float GetTimerTimeLeft(string &in asName)",
        "void SetLocalVarInt(string &in asName, int alVal)",
        "void SetLocalVarFloat(string &in asName, float afVal)",
        "void SetLocalVarString(string &in asName, string &in asVal)",
        "void AddLocalVarInt(string &in asName, int alVal)",
        "void AddLocalVarFloat(string &in asName, float afVal)",
        "void AddLocalVarString(string &in asName, string &in asVal)",
        "int GetLocalVarInt(string &in asName)",
        "float GetLocalVarFloat(string &in asName)",
        "string& GetLocalVarString(string &in asName)",
        "void SetGlobalVarInt(string &in asName, int alVal)",
        "void SetGlobalVarFloat(string &in asName, float afVal)",
        "void SetGlobalVarString(string &in asName, string &in asVal)",
        "void AddGlobalVarInt(string &in asName, int alVal)",
        "void AddGlobalVarFloat(string &in asName, float afVal)",
        "void AddGlobalVarString(string &in asName, string &in asVal)",
        "int GetGlobalVarInt(string &in asName)",
        "float GetGlobalVarFloat(string &in asName)",
        "string& GetGlobalVarString(string &in asName)",
        "void StartCredits(string& asMusic, bool abLoopMusic, string& asTextCat, string& "
        "asTextEntry, int alEndNum)",
        "void StartDemoEnd()",
        "void AutoSave()",
        "void CheckPoint(string &in asName,string &in asStartPos ,string &in asCallback, string "
        "&in asDeathHintCat, string &in asDeathHintEntry)",
        "void ChangeMap(string &in asMapName, string &in asStartPos, string &in asStartSound, "
        "string &in asEndSound)",
        "void ClearSavedMaps()",
        "void CreateDataCache()",
        "void DestroyDataCache()",
        "void SetMapDisplayNameEntry(string &in asNameEntry)",
        "void SetSkyBoxActive(bool abActive)",
        "void SetSkyBoxTexture(string &in asTexture)",
        "void SetSkyBoxColor(float afR, float afG, float afB, float afA)",
        "void SetFogActive(bool abActive)",
        "void SetFogColor(float afR, float afG, float afB, float afA)",
        "void SetFogProperties(float afStart, float afEnd, float afFalloffExp, bool abCulling)",
        "void SetupLoadScreen(string &in asTextCat, string &in asTextEntry, int alRandomNum, "
        "string &in asImageFile)",
        "void FadeIn(float afTime)",
        "void FadeOut(float afTime)",
        "void FadeImageTrailTo(float afAmount, float afSpeed)",
        "void FadeSepiaColorTo(float afAmount, float afSpeed)",
        "void FadeRadialBlurTo(float afSize, float afSpeed)",
        "void SetRadialBlurStartDist(float afStartDist)",
        "void StartEffectFlash(float afFadeIn, float afWhite, float afFadeOut)",
        "void StartEffectEmotionFlash(string &in asTextCat, string &in asTextEntry, string &in "
        "asSound)",
        "void AddEffectVoice(string &in asVoiceFile, string &in asEffectFile, string &in "
        "asTextCat, string &in asTextEntry, bool abUsePostion,  string &in asPosEnitity, float "
        "afMinDistance, float afMaxDistance)",
        "void StopAllEffectVoices(float afFadeOutTime)",
        "bool GetEffectVoiceActive()",
        "void SetEffectVoiceOverCallback(string &in asFunc)",
        "void StartScreenShake(float afAmount, float afTime, float afFadeInTime,float "
        "afFadeOutTime)",
        "bool GetFlashbackIsActive()",
        "void SetInsanitySetEnabled(string &in asSet, bool abX)",
        "void StartRandomInsanityEvent()",
        "bool InsanityEventIsActive()",
        "void StartPlayerSpawnPS(string &in asSPSFile)",
        "void StopPlayerSpawnPS()",
        "void PlayGuiSound(string &in asSoundFile, float afVolume)",
        "void SetPlayerActive(bool abActive)",
        "void ChangePlayerStateToNormal()",
        "void SetPlayerCrouching(bool abCrouch)",
        "void AddPlayerBodyForce(float afX, float afY, float afZ, bool abUseLocalCoords)",
        "void ShowPlayerCrossHairIcons(bool abX)",
        "void SetPlayerSanity(float afSanity)",
        "void AddPlayerSanity(float afSanity)",
        "float GetPlayerSanity()",
        "void SetPlayerHealth(float afHealth)",
        "void AddPlayerHealth(float afHealth)",
        "float GetPlayerHealth()",
        "void SetPlayerLampOil(float afOil)",
        "void AddPlayerLampOil(float afOil)",
        "float GetPlayerLampOil()",
        "float GetPlayerSpeed()",
        "float GetPlayerYSpeed()",
        "void SetSanityDrainDisabled(bool abX)",
        "void GiveSanityBoost()",
        "void GiveSanityBoostSmall()",
        "void GiveSanityDamage(float afAmount, bool abUseEffect)",
        "void GivePlayerDamage(float afAmount, string &in asType, bool abSpinHead, bool abLethal)",
        "void FadePlayerFOVMulTo(float afX, float afSpeed)",
        "void FadePlayerAspectMulTo(float afX, float afSpeed)",
        "void FadePlayerRollTo(float afX, float afSpeedMul, float afMaxSpeed)",
        "void MovePlayerHeadPos(float afX, float afY, float afZ, float afSpeed, float "
        "afSlowDownDist)",
        "void StartPlayerLookAt(string &in asEntityName, float afSpeedMul, float afMaxSpeed,string "
        "&in asAtTargetCallback)",
        "void StopPlayerLookAt()",
        "void SetPlayerMoveSpeedMul(float afMul)",
        "void SetPlayerRunSpeedMul(float afMul)",
        "void SetPlayerLookSpeedMul(float afMul)",
        "void SetPlayerJumpDisabled(bool abX)",
        "void SetPlayerCrouchDisabled(bool abX)",
        "void TeleportPlayer(string &in asStartPosName)",
        "void SetLanternActive(bool abX, bool abUseEffects)",
        "bool GetLanternActive()",
        "void SetLanternDisabled(bool abX)",
        "void SetLanternLitCallback(string &in asCallback)",
        "void SetMessage(string &in asTextCategory, string &in asTextEntry, float afTime)",
        "void SetDeathHint(string &in asTextCategory, string &in asTextEntry)",
        "void DisableDeathStartSound()",
        "void AddNote(string &in asNameAndTextEntry, string &in asImage)",
        "void AddDiary(string &in asNameAndTextEntry, string &in asImage)",
        "void ReturnOpenJournal(bool abOpenJournal)",
        "void AddQuest(string &in asName, string &in asNameAndTextEntry)",
        "void CompleteQuest(string &in asName, string &in asNameAndTextEntry)",
        "bool QuestIsCompleted(string &in asName)",
        "bool QuestIsAdded(string &in asName)",
        "void SetNumberOfQuestsInMap(int alNumberOfQuests)",
        "void GiveHint(string &in asName, string &in asMessageCat, string &in asMessageEntry, "
        "float afTimeShown)",
        "void RemoveHint(string &in asName)",
        "void BlockHint(string &in asName)",
        "void UnBlockHint(string &in asName)",
        "void ExitInventory()",
        "void SetInventoryDisabled(bool abX)",
        "void SetInventoryMessage(string &in asTextCategory, string &in asTextEntry, float afTime)",
        "void GiveItem(string &in asName, string &in asType, string &in asSubTypeName, string &in "
        "asImageName, float afAmount)",
        "void GiveItemFromFile(string& asName, string& asFileName)",
        "void RemoveItem(string &in asName)",
        "bool HasItem(string &in asName)",
        "void AddCombineCallback(string &in asName, string &in asItemA, string &in asItemB, string "
        "&in asFunction, bool abAutoDestroy)",
        "void RemoveCombineCallback(string &in asName)",
        "void AddUseItemCallback(string &in asName, string &in asItem, string &in asEntity, string "
        "&in asFunction, bool abAutoDestroy)",
        "void RemoveUseItemCallback(string &in asName)",
        "void PreloadParticleSystem(string& asPSFile)",
        "void PreloadSound(string& asSoundFile)",
        "void CreateParticleSystemAtEntity(string &in asPSName, string &in asPSFile, string &in "
        "asEntity, bool abSavePS)",
        "void CreateParticleSystemAtEntityExt(\tstring &in asPSName, string &in asPSFile, string "
        "&in asEntity, bool abSavePS, float afR, float afG, float afB, float afA, bool "
        "abFadeAtDistance, float afFadeMinEnd, float afFadeMinStart, float afFadeMaxStart, float "
        "afFadeMaxEnd)",
        "void DestroyParticleSystem(string &in asName)",
        "void PlaySoundAtEntity(string &in asSoundName, string &in asSoundFile, string &in "
        "asEntity, float afFadeSpeed, bool abSaveSound)",
        "void FadeInSound(string& asSoundName, float afFadeTime, bool abPlayStart)",
        "void StopSound(string &in asSoundName, float afFadeTime)",
        "void PlayMusic(string &in asMusicFile, bool abLoop, float afVolume, float afFadeTime, int "
        "alPrio, bool abResume)",
        "void StopMusic(float afFadeTime, int alPrio)",
        "void FadeGlobalSoundVolume(float afDestVolume, float afTime)",
        "void FadeGlobalSoundSpeed(float afDestSpeed, float afTime)",
        "void SetLightVisible(string &in asLightName, bool abVisible)",
        "void FadeLightTo(string &in asLightName, float afR, float afG, float afB, float afA, "
        "float afRadius, float afTime)",
        "void SetLightFlickerActive(string& asLightName, bool abActive)",
        "void SetEntityActive(string &in asName, bool abActive)",
        "bool GetEntityExists(string &in asName)",
        "void SetEntityCustomFocusCrossHair(string &in asName, string &in asCrossHair)",
        "void CreateEntityAtArea(string &in asEntityName, string &in asEntityFile, string &in "
        "asAreaName, bool abFullGameSave)",
        "void SetEntityPlayerLookAtCallback(string &in asName, string &in asCallback, bool "
        "abRemoveWhenLookedAt)",
        "void SetEntityPlayerInteractCallback(string &in asName, string &in asCallback, bool "
        "abRemoveOnInteraction)",
        "void SetEntityCallbackFunc(string &in asName, string &in asCallback)",
        "void SetEntityConnectionStateChangeCallback(string& asName, string& asCallback)",
        "void SetEntityInteractionDisabled(string& asName, bool abDisabled)",
        "bool GetEntitiesCollide(string &in asEntityA, string &in asEntityB)",
        "void SetPropEffectActive(string &in asName, bool abActive, bool abFadeAndPlaySounds)",
        "void SetPropActiveAndFade(string &in asName, bool abActive, float afFadeTime)",
        "void SetPropStaticPhysics(string &in asName, bool abX)",
        "bool GetPropIsInteractedWith(string &in asName)",
        "void RotatePropToSpeed(string &in asName, float afAcc, float afGoalSpeed, float afAxisX, "
        "float afAxisY, float afAxisZ, bool abResetSpeed, string &in asOffsetArea)",
        "void StopPropMovement(string &in asName)",
        "void AddAttachedPropToProp(string& asPropName, string& asAttachName, string& "
        "asAttachFile, float fPosX, float fPosY, float fPosZ, float fRotX, float fRotY, float "
        "fRot)",
        "void RemoveAttachedPropFromProp(string& asPropName, string& asAttachName)",
        "void SetLampLit(string &in asName, bool abLit, bool abEffects)",
        "void SetSwingDoorLocked(string &in asName, bool abLocked, bool abEffects)",
        "void SetSwingDoorClosed(string &in asName, bool abClosed, bool abEffects)",
        "void SetSwingDoorDisableAutoClose(string &in asName, bool abDisableAutoClose)",
        "void SetLevelDoorLocked(string &in asName, bool abLocked)",
        "void SetLevelDoorLockedSound(string &in asName, string &in asSound)",
        "void SetLevelDoorLockedText(string &in asName, string &in asTextCat, string &in "
        "asTextEntry)",
        "bool GetSwingDoorLocked(string &in asName)",
        "bool GetSwingDoorClosed(string &in asName)",
        "int GetSwingDoorState(string &in asName)",
        "void SetPropObjectStuckState(string &in asName, int alState)",
        "void SetWheelAngle(string &in asName, float afAngle, bool abAutoMove)",
        "void SetWheelStuckState(string &in asName, int alState, bool abEffects)",
        "void SetLeverStuckState(string &in asName, int alState, bool abEffects)",
        "void SetWheelInteractionDisablesStuck(string &in asName, bool abX)",
        "void SetLeverInteractionDisablesStuck(string &in asName, bool abX)",
        "int GetLeverState(string &in asName)",
        "void SetMultiSliderStuckState(string &in asName, int alStuckState, bool abEffects)",
        "void SetMultiSliderCallback(string &in asName, string &in asCallback)",
        "void SetButtonSwitchedOn(string &in asName, bool abSwitchedOn, bool abEffects)",
        "void SetAllowStickyAreaAttachment(bool abX)",
        "void AttachPropToStickyArea(string &in asAreaName, string &in asProp)",
        "void AttachBodyToStickyArea(string& asAreaName, string& asBody)",
        "void DetachFromStickyArea(string &in asAreaName)",
        "void SetNPCAwake(string &in asName, bool abAwake, bool abEffects)",
        "void SetNPCFollowPlayer(string &in asName, bool abX)",
        "void SetEnemyDisabled(string &in asName, bool abDisabled)",
        "void SetEnemyIsHallucination(string &in asName, bool abX)",
        "void FadeEnemyToSmoke(string &in asName, bool abPlaySound)",
        "void SetEnemyDisableTriggers(string &in asName, bool abX)",
        "void ShowEnemyPlayerPosition(string &in asName)",
        "void AddEnemyPatrolNode(string &in asEnemyName, string &in asNodeName, float afWaitTime, "
        "string &in asAnimation)",
        "void ClearEnemyPatrolNodes(string &in asEnemyName)",
        "void SetPropHealth(string &in asName, float afHealth)",
        "void AddPropHealth(string &in asName, float afHealth)",
        "float GetPropHealth(string &in asName)",
        "void ResetProp(string &in asName)",
        "void PlayPropAnimation(string &in asProp, string &in asAnimation, float afFadeTime, bool "
        "abLoop, string &in asCallback)",
        "void SetMoveObjectState(string &in asName, float afState)",
        "void SetMoveObjectStateExt(string &in asName, float afState, float afAcc, float "
        "afMaxSpeed, float afSlowdownDist, bool abResetSpeed)",
        "void AddPropForce(string &in asName, float afX, float afY, float afZ, string &in "
        "asCoordSystem)",
        "void AddPropImpulse(string &in asName, float afX, float afY, float afZ, string &in "
        "asCoordSystem)",
        "void AddBodyForce(string &in asName, float afX, float afY, float afZ, string &in "
        "asCoordSystem)",
        "void AddBodyImpulse(string &in asName, float afX, float afY, float afZ, string &in "
        "asCoordSystem)",
        "void BreakJoint(string &in asName)",
        "void AddEntityCollideCallback(string &in asParentName, string &in asChildName, string &in "
        "asFunction, bool abDeleteOnCollide, int alStates)",
        "void RemoveEntityCollideCallback(string &in asParentName, string &in asChildName)",
        "void InteractConnectPropWithRope(string &in asName, string& asLeverName, string& "
        "asPropName, bool abInteractOnly, float afSpeedMul,float afMinSpeed, float afMaxSpeed, "
        "bool abInvert, int alStatesUsed)",
        "void InteractConnectPropWithMoveObject(string &in asName, string &in asPropName, string "
        "&in asMoveObjectName, bool abInteractOnly,bool abInvert, int alStatesUsed)",
        "void ConnectEntities(string &in asName, string &in asMainEntity, string &in "
        "asConnectEntity, bool abInvertStateSent, int alStatesUsed, string &in asCallbackFunc)",
    };

    // Gives the last test an address to register. Its signature fits few of the declarations,
    // which does no harm there because that test builds and runs no script that could call it.
    void NoOp() {}

    // Records what a module registers, in order.
    class cRecordingLowLevelSystem : public vyr::iLowLevelSystem
    {
    public:
        // The recorder has no script engine behind it, so it can hand out no script. The tests
        // here construct the handler and read what it registered; a test that also loads a script
        // needs a real system instead.
        vyr::iScript* CreateScript(const tString&) override { return nullptr; }
        // Stores the declaration and the address of one call in the same step, so index i in both
        // vectors belongs to the same registration.
        bool AddScriptFunc(const tString& asDecl, void* apFunc) override
        {
            // The text is copied, because the string behind the reference may be a temporary that
            // is gone once the call returns.
            mvDecls.push_back(asDecl);
            mvFuncs.push_back(apFunc);
            // Reports success as an engine would for a declaration it accepts, so that the handler
            // sees no refusal and the record covers the whole run.
            return true;
        }
        // Variables are neither recorded nor accepted. The vectors therefore hold functions alone,
        // and their sizes can be compared directly with the number of table entries.
        bool AddScriptVar(const tString&, void*) override { return false; }

        // Public, so that a test can read the record by index after the handler has been
        // constructed.
        std::vector<tString> mvDecls;
        std::vector<void*> mvFuncs;
    };
} // namespace

// Holds the entries that the modules add against the fixed list above. The entries are walked in
// whatever order they were added, since mlPosition alone decides where each belongs. To add a
// script function, extend the list and the table together, with the same position and the same
// text.
TEST(ScriptTable, EveryEntrySitsAtItsPositionWithItsDeclaration)
{
    cKazScriptFuncTable table;
    KazAddAllScriptFuncs(table);
    // With an empty table the loops below would run zero times and the test would pass without
    // having checked anything.
    ASSERT_FALSE(table.GetEntries().empty());

    // Collects the positions seen so far, to catch two entries that claim the same one.
    std::set<int> setPositions;
    for (const cKazScriptFuncEntry& entry : table.GetEntries())
    {
        // These two bounds must be assertions, not expectations, because the position is used as
        // an index a few lines down. Position 0 would read before the start of the list.
        ASSERT_GE(entry.mlPosition, 1) << entry.msDeclaration;
        // The size is cast to int to match the signed mlPosition. Compared as unsigned, a negative
        // position would turn into a huge number.
        ASSERT_LE(entry.mlPosition, static_cast<int>(kRegistrationList.size()))
            << entry.msDeclaration;
        // insert() returns a pair whose second member is false when the value was already in the
        // set, so the second entry at a position is the one reported.
        EXPECT_TRUE(setPositions.insert(entry.mlPosition).second)
            << "position " << entry.mlPosition << " taken twice";
        // Positions count from 1 and the vector from 0. StringSub at position 8, for example, is
        // compared with kRegistrationList[7].
        const std::string& sPromised = kRegistrationList[entry.mlPosition - 1];
        // The name is checked apart from the full declaration to make a failure easier to read. If
        // both checks fail, a different function sits at this position; if just the next one
        // fails, the function is right but its return type or parameters differ.
        EXPECT_EQ(cKazScriptFuncTable::FuncName(entry.msDeclaration),
                  cKazScriptFuncTable::FuncName(sPromised))
            << "at position " << entry.mlPosition;
        // The texts are compared character by character, so odd spacing counts as well. The list
        // keeps the space before a comma in CheckPoint and the tab after the parenthesis in
        // CreateParticleSystemAtEntityExt, and the table must have them too.
        EXPECT_EQ(entry.msDeclaration, sPromised) << "at position " << entry.mlPosition;
        // A declaration without an address behind it would give scripts a name with nothing to
        // call.
        EXPECT_NE(entry.mpFunc, nullptr) << entry.msDeclaration;
    }

    // Sorted, the names run in the list's order.
    int lLast = 0;
    // GetEntries was checked without regard to order; this pass checks the order that GetSorted
    // gives.
    for (const cKazScriptFuncEntry& entry : table.GetSorted())
    {
        // Strictly greater, so equal positions fail as well as falling ones. lLast starts at 0,
        // which lets the lowest valid position, 1, pass.
        EXPECT_GT(entry.mlPosition, lLast);
        lLast = entry.mlPosition;
    }
}

// Compares two independent results: what the handler passed to the low-level system, and what a
// freshly filled table says it should have passed. Order, text and address must agree entry by
// entry.
TEST(ScriptTable, TheHandlerRegistersByPositionInTheEnginesForm)
{
    // Declared before the handler, which is given a pointer to it. Locals are destroyed in reverse
    // order, so the recorder outlives the handler.
    cRecordingLowLevelSystem recorder;
    // Constructing the handler is enough to register the functions. No other call is made on it
    // before the record is read.
    cKazScriptHandler handler(&recorder);

    // This table is separate from anything the handler uses and serves as the expected side of the
    // comparison.
    cKazScriptFuncTable table;
    KazAddAllScriptFuncs(table);
    const std::vector<cKazScriptFuncEntry> vSorted = table.GetSorted();
    // The whole list: with the positions unique and in range, every one of them is filled.
    ASSERT_EQ(vSorted.size(), kRegistrationList.size());
    // An assertion, because the loop reads the recorder by the table's index and would run past
    // the end of a shorter record. mvFuncs needs no size check of its own, since it grows together
    // with mvDecls.
    ASSERT_EQ(recorder.mvDecls.size(), vSorted.size());
    for (size_t i = 0; i < vSorted.size(); ++i)
    {
        // The table keeps the promised text, while the engine is given a converted one.
        // PreloadSound is listed with "string& asSoundFile" and must arrive as "string &in
        // asSoundFile". Comparing with the raw declaration would fail for such entries.
        EXPECT_EQ(recorder.mvDecls[i],
                  cKazScriptFuncTable::EngineDeclaration(vSorted[i].msDeclaration));
        // Checks the pairing of text and address. If the addresses were shifted by one entry, the
        // declarations would still look right, but a script would call the neighbouring function.
        EXPECT_EQ(recorder.mvFuncs[i], vSorted[i].mpFunc);
    }
}

// Covers the two text helpers on their own. The tests above use them to work out expected values,
// so an error in either could go unnoticed there.
TEST(ScriptTable, FuncNameAndEngineDeclarationForms)
{
    struct cCase
    {
        const char* msDecl;
        // The word directly before the opening parenthesis, without the return type.
        const char* msName;
        // The declaration after conversion. Where it equals msDecl, the case shows that the text
        // must pass through unchanged.
        const char* msEngine;
    };
    // Conversion touches a string parameter whose & has no direction, with or without a space
    // before the &. A returned "string&" stays, as do &out, &inout and an existing &in.
    // "mystring&" stays too, because the type must match as a whole word. Text without a
    // parenthesis has no function name, so its name is empty and the text comes back as it was.
    const cCase vCases[] = {
        {"void Print(string &in asString)", "Print", "void Print(string &in asString)"},
        {"string& GetLocalVarString(string &in asName)", "GetLocalVarString",
         "string& GetLocalVarString(string &in asName)"},
        {"void PreloadSound(string& asSoundFile)", "PreloadSound",
         "void PreloadSound(string &in asSoundFile)"},
        {"void F(string & a, string &out b, string &inout c, bool d)", "F",
         "void F(string &in a, string &out b, string &inout c, bool d)"},
        {"void G(mystring& a, string&in b)", "G", "void G(mystring& a, string&in b)"},
        {"void AutoSave()", "AutoSave", "void AutoSave()"},
        {"no parenthesis", "", "no parenthesis"},
    };
    for (const cCase& c : vCases)
    {
        // The input is added to the message because the cases share this line, and a bare mismatch
        // would not say which declaration caused it.
        EXPECT_EQ(cKazScriptFuncTable::FuncName(c.msDecl), c.msName) << c.msDecl;
        // The direction matters to AngelScript: it reads a parameter with a bare & as &inout,
        // which by default it accepts for reference types alone. The case F shows the conversion
        // inside a mixed list: "string & a" becomes "string &in a", while b, c and d keep their
        // text.
        EXPECT_EQ(cKazScriptFuncTable::EngineDeclaration(c.msDecl), c.msEngine) << c.msDecl;
    }
}

// Later families register through the same path: every promised declaration, in the engine's
// form, must be taken, since one refusal stops every later script build.
TEST(ScriptTable, ThisAngelScriptTakesEveryDeclarationOfTheList)
{
    // Set up before the system is created, so that messages from its creation are caught too. It
    // is also destroyed after the system, as the later local goes first.
    vyrtest::LogCapture log;
    // Uses the real low-level system here, not the recorder, because the question is whether the
    // engine itself can parse the declarations. The unique_ptr takes ownership of what Create
    // returns.
    std::unique_ptr<vyr::cLowLevelSystemSDL> pSystem(vyr::cLowLevelSystemSDL::Create());
    // The loop calls through this pointer, so the test has to stop here if creation failed.
    ASSERT_NE(pSystem, nullptr);
    // Runs over the promised list and not over the table, so a declaration is tried whether or not
    // a module provides it. An expectation lets the loop go on after a refusal, so one run names
    // every refused declaration. The shared NoOp address is no obstacle, since AngelScript tells
    // functions apart by name and parameters; a line repeated in the list would be refused as
    // already registered.
    for (const std::string& sDecl : kRegistrationList)
        EXPECT_TRUE(pSystem->AddScriptFunc(cKazScriptFuncTable::EngineDeclaration(sDecl),
                                           reinterpret_cast<void*>(&NoOp)))
            << sDecl;
    // A second look at the same result through the log, which must not hold the refusal message.
    // The boot test for the shipped global script searches for the same text, so a change in its
    // wording has to reach both places.
    EXPECT_EQ(log.Text().find("Couldn't add func"), std::string::npos) << log.Text();
}
