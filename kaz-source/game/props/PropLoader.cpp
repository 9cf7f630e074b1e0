/*
 * Builds a prop around the engine objects of a loaded entity and fills it from two variable
 * stores. AfterLoad drives this: the kind's CreateProp makes the prop, the objects are handed
 * over, the entity file's variables are read, the prop is set up and added to the map, and only
 * then are the instance's variables applied. The typed readers test a variable's text before the
 * engine converts it, so an absent value gives the default silently and an unreadable one gives it
 * with a warning.
 */
#include "props/PropLoader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/KazBase.h"
#include "graphics/Renderable.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "props/Prop.h"
#include "resources/ConfigFile.h"
#include "resources/ResourceVarsObject.h"
#include "scene/AnimationState.h"
#include "scene/MeshEntity.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // True when the whole text is one number. strtod skips leading white space and stops at the
    // first character it cannot use, so "12 " passes after the trailing blanks are skipped, while
    // "12abc" fails on the "a". The words "nan" and "inf" count as numbers too.
    bool IsNumber(const tString& asText)
    {
        const char* pStart = asText.c_str();
        char* pEnd = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old ERANGE
        // would reject a good number.
        errno = 0;
        std::strtod(pStart, &pEnd);
        // An unmoved end pointer means nothing was read, as with an empty text or "abc"; ERANGE
        // turns away values a double cannot hold, such as "1e999".
        if (pEnd == pStart || errno == ERANGE)
            return false;
        while (*pEnd == ' ' || *pEnd == '\t')
            ++pEnd;
        return *pEnd == '\0';
    }

    // The default comes in as text, so one message serves numbers, switches and colours.
    void WarnMalformed(const tString& asEntity, const tString& asName, const tString& asValue,
                       const tString& asDefault)
    {
        Warning("Entity '%s': variable '%s' has the unreadable value '%s'; using %s\n",
                asEntity.c_str(), asName.c_str(), asValue.c_str(), asDefault.c_str());
    }
} // namespace

float iKazPropLoader::ReadFloat(const cResourceVarsObject* apVars, const tString& asEntity,
                                const tString& asName, float afDefault)
{
    const tString* pText = apVars->GetUserVariable(asName);
    if (pText == nullptr)
        return afDefault;
    if (!IsNumber(*pText))
    {
        WarnMalformed(asEntity, asName, *pText, cString::ToString(afDefault, 3, true));
        return afDefault;
    }
    // The text is known to be a number here, so the default passed on is only a formality for the
    // engine's own read.
    return apVars->GetVarFloat(asName, afDefault);
}

// afDefault must itself be finite: ReadFloat returns it for an absent variable, and the warning
// below dereferences the variable's text, which exists only when the variable is present.
float iKazPropLoader::ReadFiniteFloat(const cResourceVarsObject* apVars, const tString& asEntity,
                                      const tString& asName, float afDefault)
{
    const float fValue = ReadFloat(apVars, asEntity, asName, afDefault);
    if (std::isfinite(fValue))
        return fValue;
    WarnMalformed(asEntity, asName, *apVars->GetUserVariable(asName),
                  cString::ToString(afDefault, 3, true));
    return afDefault;
}

int iKazPropLoader::ReadInt(const cResourceVarsObject* apVars, const tString& asEntity,
                            const tString& asName, int alDefault)
{
    const tString* pText = apVars->GetUserVariable(asName);
    if (pText == nullptr)
        return alDefault;
    // The test is the one used for floats, so "2.5" draws no warning and is left to GetVarInt to
    // convert.
    if (!IsNumber(*pText))
    {
        WarnMalformed(asEntity, asName, *pText, cString::ToString(alDefault, 0));
        return alDefault;
    }
    return apVars->GetVarInt(asName, alDefault);
}

bool iKazPropLoader::ReadBool(const cResourceVarsObject* apVars, const tString& asEntity,
                              const tString& asName, bool abDefault)
{
    const tString* pText = apVars->GetUserVariable(asName);
    if (pText == nullptr)
        return abDefault;
    // Lower-casing lets "True" and "TRUE" through; "1" or "yes" is not accepted and gives the
    // default with a warning.
    const tString sLower = cString::ToLowerCase(*pText);
    if (sLower != "true" && sLower != "false")
    {
        WarnMalformed(asEntity, asName, *pText, abDefault ? "true" : "false");
        return abDefault;
    }
    return sLower == "true";
}

cColor iKazPropLoader::ReadColor(const cResourceVarsObject* apVars, const tString& asEntity,
                                 const tString& asName, const cColor& aDefault)
{
    const tString* pText = apVars->GetUserVariable(asName);
    if (pText == nullptr)
        return aDefault;
    tStringVec vParts;
    cString::GetStringVec(*pText, vParts);
    // All four components are required, so a colour with three parts gives the whole default and
    // not a partly read one.
    bool bOk = vParts.size() == 4;
    for (const tString& sPart : vParts)
        bOk = bOk && IsNumber(sPart);
    if (!bOk)
    {
        WarnMalformed(asEntity, asName, *pText, "the default colour");
        return aDefault;
    }
    return apVars->GetVarColor(asName, aDefault);
}

void iKazPropLoader::ReadEntityVariables(iKazProp* apProp, const cResourceVarsObject* apVars)
{
    const tString& sName = apProp->GetName();
    apProp->mfHealth = ReadFloat(apVars, sName, "Health", 100);
    apProp->mlToughness = ReadInt(apVars, sName, "Toughness", 0);
    // The 0 stands for "not set": AfterLoad replaces it with the game's default distance.
    apProp->SetMaxFocusDistance(ReadFloat(apVars, sName, "MaxFocusDistance", 0));
    // String variables are read directly, without a typed reader, because there is no malformed
    // text to report.
    apProp->msMainPhysicsBody = apVars->GetVarString("MainPhysicsBody", "");
    apProp->mbDissolveOnDestruction = ReadBool(apVars, sName, "DissolveOnDestruction", false);
    apProp->mfDissolveTime = ReadFloat(apVars, sName, "DissolveTime", 1);
    apProp->mbShowMesh = ReadBool(apVars, sName, "ShowMesh", true);
    apProp->mbShowHints = ReadBool(apVars, sName, "ShowHints", true);
    apProp->msEffectsOnSound = apVars->GetVarString("EffectsOnSound", "");
    apProp->msEffectsOffSound = apVars->GetVarString("EffectsOffSound", "");
    apProp->mfEffectsOnTime = ReadFloat(apVars, sName, "EffectsOnTime", 1);
    apProp->mfEffectsOffTime = ReadFloat(apVars, sName, "EffectsOffTime", 1);
    apProp->mEffectsOffLightColor = ReadColor(apVars, sName, "EffectsOffLightColor", cColor(0, 0));
    apProp->mfEffectsOffLightRadius = ReadFloat(apVars, sName, "EffectsOffLightRadius", 1);
    apProp->mbStaticMoveCheckCollision = ReadBool(apVars, sName, "StaticMoveCheckCollision", true);
    apProp->msStaticMoveStartSound = apVars->GetVarString("StaticMoveStartSound", "");
    apProp->msStaticMoveStopSound = apVars->GetVarString("StaticMoveStopSound", "");
    apProp->msStaticMoveLoopSound = apVars->GetVarString("StaticMoveLoopSound", "");
}

void iKazPropLoader::ReadInstanceVariables(iKazProp* apProp, const cResourceVarsObject* apVars,
                                           bool abForceFullGameSave)
{
    const tString& sName = apProp->GetName();
    cString::GetStringVec(apVars->GetVarString("ConnectedProps", ""), apProp->mvConnectedProps);
    apProp->SetCallbackFunc(apVars->GetVarString("CallbackFunc", ""));
    apProp->SetConnectionStateChangeCallback(
        apVars->GetVarString("ConnectionStateChangeCallback", ""));
    // When forced, the instance's "FullGameSave" is not read at all, so a "false" there cannot
    // turn it off.
    if (abForceFullGameSave)
        apProp->SetFullGameSave(true);
    else
        apProp->SetFullGameSave(ReadBool(apVars, sName, "FullGameSave", false));
    const bool bLookAtRemove = ReadBool(apVars, sName, "PlayerLookAtCallbackAutoRemove", false);
    apProp->SetPlayerLookAtCallback(apVars->GetVarString("PlayerLookAtCallback", ""),
                                    bLookAtRemove);
    const bool bInteractRemove = ReadBool(apVars, sName, "PlayerInteractCallbackAutoRemove", false);
    apProp->SetPlayerInteractCallback(apVars->GetVarString("PlayerInteractCallback", ""),
                                      bInteractRemove);
    apProp->SetStaticPhysics(ReadBool(apVars, sName, "StaticPhysics", false));
}

//------------------------------------------------------------------

iKazPropLoader::iKazPropLoader(const tString& asEntityTypeName)
    : cEntityLoader_Object(asEntityTypeName), mfDefaultMaxFocusDistance(0),
      mbForceFullGameSave(false)
{
    // Without a game config the distance stays 0, and props that set none of their own keep their
    // value of 0 or less replaced by 0.
    if (gpBase->mpSettings->mpGameConfig)
        mfDefaultMaxFocusDistance = gpBase->mpSettings->mpGameConfig->GetFloat(
            "Player_Interaction", "Default_DefaultMaxFocusDist", 0);
}

void iKazPropLoader::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*) {}

void iKazPropLoader::AfterLoad(cXmlElement* apRootElem, const cMatrixf& a_mtxTransform,
                               cWorld* apWorld, cResourceVarsObject* apInstanceVars)
{
    cKazMap* pMap = gpBase->mpMapBeingLoaded;
    // A prop needs both a map to join and a mesh entity to take its name from; without either,
    // none is made.
    if (pMap == nullptr || mpEntity == nullptr)
        return;

    iKazProp* pProp = CreateProp(mpEntity->GetName(), mlID, pMap);
    if (pProp == nullptr)
        return;
    pProp->mpWorld = apWorld;
    pProp->msFileName = msFileName;
    pProp->m_mtxOnLoadTransform = a_mtxTransform;
    pProp->mvOnLoadScale = mvScale;
    pProp->mvBodies = mvBodies;
    pProp->mvJoints = mvJoints;
    pProp->mvBodyExtraData = mvBodyExtraData;
    pProp->mvLights = mvLights;
    pProp->mvPS = mvParticleSystems;
    pProp->mvBillboards = mvBillboards;
    pProp->mvBeams = mvBeams;
    pProp->mvSounds = mvSoundEntities;
    pProp->mpMeshEntity = mpEntity;
    // Links each body back to its prop, so code that holds only the body can reach the prop.
    for (iPhysicsBody* pBody : mvBodies)
        pBody->SetUserData(pProp);

    const tString& sName = pProp->GetName();
    // The loader is itself the store of the entity file's variables, hence "this". The mesh's
    // visibility and the sound preloads below depend on the values read here.
    ReadEntityVariables(pProp, this);
    mpEntity->SetVisible(pProp->mbShowMesh);

    gpBase->PreloadSound(pProp->msStaticMoveStartSound);
    gpBase->PreloadSound(pProp->msStaticMoveStopSound);
    gpBase->PreloadSound(pProp->msStaticMoveLoopSound);

    // The variable is looked up only for a mesh that has animations. A random start keeps copies
    // of one entity from moving in step: an animation 2 seconds long begins somewhere from 0 to 2.
    if (mpEntity->GetAnimationStateNum() > 0 &&
        ReadBool(this, sName, "RandomizeAnimationStart", true))
    {
        cAnimationState* pAnim = mpEntity->GetAnimationState(0);
        pAnim->SetTimePosition(cMath::RandRectf(0, pAnim->GetLength()));
    }

    // Runs after the shared variables, so a kind can override them, and before SetupAfterLoad, so
    // the setup sees the kind's values.
    LoadVariables(pProp, apRootElem);

    // Checked after LoadVariables so a distance set by the kind counts: 3 is kept, 0 or -1 becomes
    // the default.
    if (pProp->GetMaxFocusDistance() <= 0)
        pProp->SetMaxFocusDistance(mfDefaultMaxFocusDistance);

    pProp->SetupAfterLoad(apWorld);
    pMap->AddEntity(pProp);
    pProp->SetActive(mbActive);

    // A prop re-created from a save comes without instance variables and stops here; what the map
    // instance would have set has to come from the saved record.
    if (apInstanceVars == nullptr)
        return;

    mpEntity->SetRenderFlagBit(eRenderableFlag_ShadowCaster,
                               ReadBool(apInstanceVars, sName, "CastShadows", true));
    ReadInstanceVariables(pProp, apInstanceVars, mbForceFullGameSave);

    // Comes last, when the prop is set up, in the map and knows its connected props, so a kind may
    // already pass a state on from here, as the button does.
    LoadInstanceVariables(pProp, apInstanceVars);
}
