#include "props/PropLoader.h"

#include <cerrno>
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
    bool IsNumber(const tString& asText)
    {
        const char* pStart = asText.c_str();
        char* pEnd = nullptr;
        errno = 0;
        std::strtod(pStart, &pEnd);
        if (pEnd == pStart || errno == ERANGE)
            return false;
        while (*pEnd == ' ' || *pEnd == '\t')
            ++pEnd;
        return *pEnd == '\0';
    }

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
    return apVars->GetVarFloat(asName, afDefault);
}

int iKazPropLoader::ReadInt(const cResourceVarsObject* apVars, const tString& asEntity,
                            const tString& asName, int alDefault)
{
    const tString* pText = apVars->GetUserVariable(asName);
    if (pText == nullptr)
        return alDefault;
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

//------------------------------------------------------------------

iKazPropLoader::iKazPropLoader(const tString& asEntityTypeName)
    : cEntityLoader_Object(asEntityTypeName), mfDefaultMaxFocusDistance(0),
      mbForceFullGameSave(false)
{
    if (gpBase && gpBase->mpGameConfig)
        mfDefaultMaxFocusDistance =
            gpBase->mpGameConfig->GetFloat("Player_Interaction", "Default_DefaultMaxFocusDist", 0);
}

void iKazPropLoader::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*) {}

void iKazPropLoader::AfterLoad(cXmlElement* apRootElem, const cMatrixf& a_mtxTransform,
                               cWorld* apWorld, cResourceVarsObject* apInstanceVars)
{
    cKazMap* pMap = gpBase ? gpBase->mpMapBeingLoaded : nullptr;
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
    for (iPhysicsBody* pBody : mvBodies)
        pBody->SetUserData(pProp);

    const tString& sName = pProp->GetName();
    pProp->mfHealth = ReadFloat(this, sName, "Health", 100);
    pProp->mlToughness = ReadInt(this, sName, "Toughness", 0);
    pProp->SetMaxFocusDistance(ReadFloat(this, sName, "MaxFocusDistance", 0));
    pProp->msMainPhysicsBody = GetVarString("MainPhysicsBody", "");
    pProp->mbDissolveOnDestruction = ReadBool(this, sName, "DissolveOnDestruction", false);
    pProp->mfDissolveTime = ReadFloat(this, sName, "DissolveTime", 1);
    pProp->mbShowMesh = ReadBool(this, sName, "ShowMesh", true);
    mpEntity->SetVisible(pProp->mbShowMesh);
    pProp->mbShowHints = ReadBool(this, sName, "ShowHints", true);
    pProp->msEffectsOnSound = GetVarString("EffectsOnSound", "");
    pProp->msEffectsOffSound = GetVarString("EffectsOffSound", "");
    pProp->mfEffectsOnTime = ReadFloat(this, sName, "EffectsOnTime", 1);
    pProp->mfEffectsOffTime = ReadFloat(this, sName, "EffectsOffTime", 1);
    pProp->mEffectsOffLightColor = ReadColor(this, sName, "EffectsOffLightColor", cColor(0, 0));
    pProp->mfEffectsOffLightRadius = ReadFloat(this, sName, "EffectsOffLightRadius", 1);
    pProp->mbStaticMoveCheckCollision = ReadBool(this, sName, "StaticMoveCheckCollision", true);
    pProp->msStaticMoveStartSound = GetVarString("StaticMoveStartSound", "");
    pProp->msStaticMoveStopSound = GetVarString("StaticMoveStopSound", "");
    pProp->msStaticMoveLoopSound = GetVarString("StaticMoveLoopSound", "");

    if (gpBase)
    {
        gpBase->PreloadSound(pProp->msStaticMoveStartSound);
        gpBase->PreloadSound(pProp->msStaticMoveStopSound);
        gpBase->PreloadSound(pProp->msStaticMoveLoopSound);
    }

    if (mpEntity->GetAnimationStateNum() > 0 &&
        ReadBool(this, sName, "RandomizeAnimationStart", true))
    {
        cAnimationState* pAnim = mpEntity->GetAnimationState(0);
        pAnim->SetTimePosition(cMath::RandRectf(0, pAnim->GetLength()));
    }

    LoadVariables(pProp, apRootElem);

    if (pProp->GetMaxFocusDistance() <= 0)
        pProp->SetMaxFocusDistance(mfDefaultMaxFocusDistance);

    pProp->SetupAfterLoad(apWorld);
    pMap->AddEntity(pProp);
    pProp->SetActive(mbActive);

    if (apInstanceVars == nullptr)
        return;

    mpEntity->SetRenderFlagBit(eRenderableFlag_ShadowCaster,
                               ReadBool(apInstanceVars, sName, "CastShadows", true));
    cString::GetStringVec(apInstanceVars->GetVarString("ConnectedProps", ""),
                          pProp->mvConnectedProps);
    pProp->SetCallbackFunc(apInstanceVars->GetVarString("CallbackFunc", ""));
    pProp->SetConnectionStateChangeCallback(
        apInstanceVars->GetVarString("ConnectionStateChangeCallback", ""));
    if (mbForceFullGameSave)
        pProp->SetFullGameSave(true);
    else
        pProp->SetFullGameSave(ReadBool(apInstanceVars, sName, "FullGameSave", false));
    const bool bLookAtRemove =
        ReadBool(apInstanceVars, sName, "PlayerLookAtCallbackAutoRemove", false);
    pProp->SetPlayerLookAtCallback(apInstanceVars->GetVarString("PlayerLookAtCallback", ""),
                                   bLookAtRemove);
    const bool bInteractRemove =
        ReadBool(apInstanceVars, sName, "PlayerInteractCallbackAutoRemove", false);
    pProp->SetPlayerInteractCallback(apInstanceVars->GetVarString("PlayerInteractCallback", ""),
                                     bInteractRemove);
    pProp->SetStaticPhysics(ReadBool(apInstanceVars, sName, "StaticPhysics", false));

    LoadInstanceVariables(pProp, apInstanceVars);
}
