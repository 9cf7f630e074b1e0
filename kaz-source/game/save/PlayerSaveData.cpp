#include "save/PlayerSaveData.h"

#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "scene/Camera.h"

using namespace vyr;

VYR_SERIALIZE_BEGIN_ROOT(cKazPlayer_SaveData)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfHealth, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfSanity, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLampOil, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfTerror, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mlCoins, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlTinderboxes, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbIsInWater, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbNoFallDamage, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mCharBody, eSerializeType_Class)
VYR_SERIALIZE_VAR(mvCameraAngles, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mfPitchMaxLimit, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfPitchMinLimit, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfYawMaxLimit, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfYawMinLimit, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazPlayer_SaveData)

void cKazPlayer_SaveData::FromPlayer(cKazPlayer* apPlayer)
{
    mbActive = apPlayer->mbActive;
    mfHealth = apPlayer->mfHealth;
    mfSanity = apPlayer->mfSanity;
    mfLampOil = apPlayer->mfLampOil;
    mfTerror = apPlayer->mfTerror;
    mlCoins = apPlayer->mlCoins;
    mlTinderboxes = apPlayer->mlTinderboxes;
    mbIsInWater = apPlayer->mbIsInWater;
    mbNoFallDamage = apPlayer->mbNoFallDamage;

    if (iCharacterBody* pBody = apPlayer->GetCharacterBody())
        mCharBody.FromBody(pBody);
    if (cCamera* pCamera = apPlayer->GetCamera())
    {
        mvCameraAngles = cVector3f(pCamera->GetPitch(), pCamera->GetYaw(), pCamera->GetRoll());
        mfPitchMinLimit = pCamera->GetPitchLimits().x;
        mfPitchMaxLimit = pCamera->GetPitchLimits().y;
        mfYawMinLimit = pCamera->GetYawLimits().x;
        mfYawMaxLimit = pCamera->GetYawLimits().y;
    }
}

void cKazPlayer_SaveData::ToPlayer(cKazMap* apMap, cKazPlayer* apPlayer)
{
    (void)apMap;
    apPlayer->mbActive = mbActive;
    apPlayer->mfHealth = mfHealth;
    apPlayer->mfSanity = mfSanity;
    apPlayer->mfLampOil = mfLampOil;
    apPlayer->mfTerror = mfTerror;
    apPlayer->mlCoins = mlCoins;
    apPlayer->mlTinderboxes = mlTinderboxes;
    apPlayer->mbIsInWater = mbIsInWater;
    apPlayer->mbNoFallDamage = mbNoFallDamage;

    if (iCharacterBody* pBody = apPlayer->GetCharacterBody())
        mCharBody.ToBody(pBody);
    if (cCamera* pCamera = apPlayer->GetCamera())
    {
        // Limits first: setting an angle clamps it to them.
        pCamera->SetPitchLimits(cVector2f(mfPitchMinLimit, mfPitchMaxLimit));
        pCamera->SetYawLimits(cVector2f(mfYawMinLimit, mfYawMaxLimit));
        pCamera->SetPitch(mvCameraAngles.x);
        pCamera->SetYaw(mvCameraAngles.y);
        pCamera->SetRoll(mvCameraAngles.z);
    }
}
