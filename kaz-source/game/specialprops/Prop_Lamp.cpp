/*
 * Keeps a lamp's lit state and lets a tinderbox, a connection state or a direct call change it.
 * These all end in SetLit, which switches the effects only on a real change, while loading a save
 * writes the flag directly. Apart from that, a lamp can join one map light by name: the link is
 * made on the first update, or in SetupSaveData after a load. Lamp and connection refer to each
 * other, so each has to tell the other when it goes.
 */
#include "specialprops/Prop_Lamp.h"

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "core/WorldMessages.h"
#include "engine/Engine.h"
#include "map/Map.h"
#include "math/Math.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "resources/ResourceVarsObject.h"
#include "scene/Light.h"
#include "scene/World.h"
#include "sound/SoundEntityData.h"
#include "sound/SoundHandler.h"
#include "specialprops/SpecialPropVars.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

cKazProp_Lamp::cKazProp_Lamp(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_Lamp), mbLit(true), mbLightConnectionSetup(false),
      mpLightConnection(nullptr)
{
}

cKazProp_Lamp::~cKazProp_Lamp()
{
    // The connection was given a pointer to this lamp, so it must drop it before the lamp is gone,
    // or the pointer would dangle.
    if (mpLightConnection)
        mpLightConnection->RemoveLamp(this);
}

bool cKazProp_Lamp::CanInteract(iPhysicsBody*)
{
    return CanBeIgnitByPlayer() && !mbLit;
}

// Blends the two limits by the square of the missing share of sanity, so the gain grows quickly
// when sanity is low: 100 gives afMin, 0 gives afMax. With sanity 50, afMin 2 and afMax 10, fT is
// 0.25 and the gain is 0.75 * 2 + 0.25 * 10 = 4.
float cKazProp_Lamp::SanityGain(float afSanity, float afMin, float afMax)
{
    const float fT = (1 - afSanity / 100) * (1 - afSanity / 100);
    return (1 - fT) * afMin + fT * afMax;
}

bool cKazProp_Lamp::OnInteract(iPhysicsBody*, const cVector3f&)
{
    if (mbLit)
        return true;
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    if (pPlayer == nullptr)
        return false;
    // This check comes before any change, so a failed try gives no sanity and leaves both the
    // count and the lamp as they were.
    if (pPlayer->mlTinderboxes <= 0)
    {
        KazShowGameMessage("Game", "NoMoreTinderboxes");
        return false;
    }

    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    const float fMin = pConfig->GetFloat("Player_Sanity", "LightLampMinSanityIncrease", 0);
    const float fMax = pConfig->GetFloat("Player_Sanity", "LightLampMaxSanityIncrease", 0);
    pPlayer->AddSanity(SanityGain(pPlayer->GetSanity(), fMin, fMax), false);
    --pPlayer->mlTinderboxes;

    gpBase->mpHelpFuncs->PlayGuiSoundData("ui_use_tinderbox", eSoundEntryType_Gui, 1,
                                          eSoundEntityType_Main, false, nullptr);
    // Called before the flag changes, so a script run here still finds the lamp unlit. If it
    // lights the lamp itself, the SetLit below has nothing left to do.
    RunCallbackFunc("OnIgnite");
    SetLit(true, true);
    return true;
}

eKazFocusCrosshair cKazProp_Lamp::GetFocusCrosshair(iPhysicsBody* apBody, const cVector3f&)
{
    return CanInteract(apBody) ? eKazFocusCrosshair_Ignite : eKazFocusCrosshair_Default;
}

tWString cKazProp_Lamp::GetFocusText()
{
    if (mbLit || !CanInteract(GetMainBody()))
        return L"";
    const int lCount = gpBase->mpPlayer->mlTinderboxes;
    return L"x " + cString::ToStringW(lCount, 0);
}

void cKazProp_Lamp::OnConnectionStateChange(iKazEntity*, int alState)
{
    // A state of 0 leaves the lamp as it is.
    if (alState > 0)
        SetLit(true, true);
    else if (alState < 0)
        SetLit(false, true);
}

void cKazProp_Lamp::UpdatePropSpecific(float)
{
    if (!mbLightConnectionSetup)
        SetupLampLightConnection();
}

void cKazProp_Lamp::SetLit(bool abLit, bool abEffects)
{
    if (abLit == mbLit)
        return;
    mbLit = abLit;
    SetEffectsActive(abLit, abEffects);
}

cColor cKazProp_Lamp::GetOnLightColor() const
{
    // Reads the stored light data and not the live light, so the result does not depend on the
    // lamp being lit at the moment. Without light data it is cColor(0, 0).
    return mvLightData.empty() ? cColor(0, 0) : mvLightData[0].mDiffuseColor;
}

bool cKazProp_Lamp::GetConnectionColor(bool abOnColor, cColor& aColor) const
{
    // A lamp without lights has no colour to give, and aColor is then left untouched.
    if (mvLights.empty())
        return false;
    aColor = abOnColor ? GetOnLightColor() : mvLights[0]->GetDiffuseColor();
    return true;
}

void cKazProp_Lamp::OnLightConnectionDeleted(cKazLampLightConnection* apConnection)
{
    // Only the current link is cleared, so word of an older connection cannot drop a newer one.
    // Once the pointer is null, the destructor no longer calls into the deleted connection.
    if (mpLightConnection == apConnection)
        mpLightConnection = nullptr;
}

void cKazProp_Lamp::SetupLampLightConnection()
{
    // Set before any early return, so a missing light is reported once and not searched for again
    // on each update.
    mbLightConnectionSetup = true;
    if (msConnectionLight.empty() || mpWorld == nullptr)
        return;
    iLight* pFound = nullptr;
    cLightListIterator it = mpWorld->GetLightIterator();
    while (it.HasNext())
    {
        iLight* pLight = it.Next();
        // Lights of entities cannot be driven by a lamp.
        if (pLight->GetEntityParent() == nullptr && pLight->GetName() == msConnectionLight)
        {
            // The first match wins when several lights share the name.
            pFound = pLight;
            break;
        }
    }
    if (pFound == nullptr)
    {
        Error("Light '%s' that is connected to lamp '%s' does not exist!\n",
              msConnectionLight.c_str(), msName.c_str());
        return;
    }
    // Joined again after a load: one entry, not two.
    if (mpLightConnection)
        mpLightConnection->RemoveLamp(this);
    mpLightConnection =
        mpMap ? mpMap->AddLampLightConnection(this, pFound, mfConnectionLightAmount,
                                              mbConnectionLightUseOnColor, mbConnectionLightUseSpec)
              : nullptr;
}

//------------------------------------------------------------------
// Save data

iKazEntity_SaveData* cKazProp_Lamp::CreateSaveData()
{
    return new cKazProp_Lamp_SaveData();
}

void cKazProp_Lamp::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    cKazProp_Lamp_SaveData* pData = static_cast<cKazProp_Lamp_SaveData*>(apSaveData);
    pData->mbLit = mbLit;
    pData->mbLightConnectionSetup = mbLightConnectionSetup;
    pData->msConnectionLight = msConnectionLight;
    pData->mfConnectionLightAmount = mfConnectionLightAmount;
    pData->mbConnectionLightUseOnColor = mbConnectionLightUseOnColor;
    pData->mbConnectionLightUseSpec = mbConnectionLightUseSpec;
}

void cKazProp_Lamp::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::LoadFromSaveData(apSaveData);
    cKazProp_Lamp_SaveData* pData = static_cast<cKazProp_Lamp_SaveData*>(apSaveData);
    // Written directly and not through SetLit, so this line switches no effects.
    mbLit = pData->mbLit;
    mbLightConnectionSetup = pData->mbLightConnectionSetup;
    msConnectionLight = pData->msConnectionLight;
    mfConnectionLightAmount = pData->mfConnectionLightAmount;
    mbConnectionLightUseOnColor = pData->mbConnectionLightUseOnColor;
    mbConnectionLightUseSpec = pData->mbConnectionLightUseSpec;
}

void cKazProp_Lamp::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SetupSaveData(apSaveData);
    // The loaded flag may already be true, and UpdatePropSpecific would then skip the link. This
    // direct call makes it from the loaded name and values, so it has to come after
    // LoadFromSaveData.
    SetupLampLightConnection();
}

VYR_SERIALIZE_BEGIN(cKazProp_Lamp_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(mbLit, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbLightConnectionSetup, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msConnectionLight, eSerializeType_String)
VYR_SERIALIZE_VAR(mfConnectionLightAmount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbConnectionLightUseOnColor, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbConnectionLightUseSpec, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazProp_Lamp_SaveData)

//------------------------------------------------------------------
// Loader

cKazPropLoader_Lamp::cKazPropLoader_Lamp(const tString& asName) : iKazPropLoader(asName) {}

iKazProp* cKazPropLoader_Lamp::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_Lamp(asName, alID, apMap);
}

void cKazPropLoader_Lamp::LoadVariables(iKazProp* apProp, cXmlElement*)
{
    cKazProp_Lamp* pLamp = static_cast<cKazProp_Lamp*>(apProp);
    const tString& sName = pLamp->GetName();
    pLamp->mbCanBeLitByPlayer = ReadBool(this, sName, "CanBeLitByPlayer", true);
    pLamp->mbCanBeGrabbed = ReadBool(this, sName, "CanBeGrabbed", false);
    cKazInteractData_Grab& grab = pLamp->mGrabData;
    grab.mbUseDepth = ReadBool(this, sName, "GrabUseDepth", false);
    grab.mfDepth = KazReadFiniteFloat(this, sName, "GrabDepth", 1.5f);
    grab.mfDepthInc = KazReadFiniteFloat(this, sName, "GrabDepthInc", 0.1f);
    grab.mfMinDepth = KazReadFiniteFloat(this, sName, "GrabMinDepth", 1);
    grab.mfMaxDepth = KazReadFiniteFloat(this, sName, "GrabMaxDepth", 2);
    grab.mvPositionOffset = GetVarVector3f("GrabPositionOffset", cVector3f(0, 0, 0));
    const cVector3f vRot = GetVarVector3f("GrabRotationOffset", cVector3f(0, 0, 0));
    // The file gives degrees and the grab data takes radians: 90 becomes about 1.57.
    grab.mvRotationOffset =
        cVector3f(cMath::ToRad(vRot.x), cMath::ToRad(vRot.y), cMath::ToRad(vRot.z));
    grab.mfThrowImpulse = KazReadFiniteFloat(this, sName, "GrabThrowImpulse", 10);
    grab.mbUseOffset = ReadBool(this, sName, "GrabUseOffset", true);
    grab.mfMassMul = KazReadFiniteFloat(this, sName, "GrabMassMul", 0.1f);
    grab.mfForceMul = KazReadFiniteFloat(this, sName, "GrabForceMul", 1);
    grab.mfTorqueMul = KazReadFiniteFloat(this, sName, "GrabTorqueMul", 1);
    grab.mbUseRotation = ReadBool(this, sName, "GrabUseRotation", true);
}

void cKazPropLoader_Lamp::LoadInstanceVariables(iKazProp* apProp, cResourceVarsObject* apVars)
{
    cKazProp_Lamp* pLamp = static_cast<cKazProp_Lamp*>(apProp);
    const tString& sName = pLamp->GetName();
    // The constructor leaves the lamp lit, so a Lit value of true changes nothing here, while
    // false reaches SetEffectsActive with abEffects off.
    pLamp->SetLit(ReadBool(apVars, sName, "Lit", true), false);
    // This and the values below are only stored here; SetupLampLightConnection uses them later, so
    // they must be in place before the first update.
    pLamp->msConnectionLight = apVars->GetVarString("ConnectedLight", "");
    pLamp->mfConnectionLightAmount = KazReadFiniteFloat(apVars, sName, "ConnectionLightAmount", 0);
    pLamp->mbConnectionLightUseOnColor =
        ReadBool(apVars, sName, "ConnectionLightUseOnColor", false);
    pLamp->mbConnectionLightUseSpec = ReadBool(apVars, sName, "ConnectionLightUseSpec", false);
}
