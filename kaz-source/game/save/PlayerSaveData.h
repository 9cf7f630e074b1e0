#pragma once
// The player in a saved game: meters, carried counts, the switches scripts set, the character
// body (where the player stands) and the camera's angles and limits.
#include "core/EnginePhysicsSaveData.h"
#include "system/SerializeClass.h"

class cKazMap;
class cKazPlayer;

class cKazPlayer_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazPlayer_SaveData)

    void FromPlayer(cKazPlayer* apPlayer);
    // Onto a player that has been reset and placed in the restored map.
    void ToPlayer(cKazMap* apMap, cKazPlayer* apPlayer);

    bool mbActive = true;
    float mfHealth = 0;
    float mfSanity = 0;
    float mfLampOil = 0;
    float mfTerror = 0;
    int mlCoins = 0;
    int mlTinderboxes = 0;
    bool mbIsInWater = false;
    bool mbNoFallDamage = false;

    cEngineCharacterBody_SaveData mCharBody;
    vyr::cVector3f mvCameraAngles = vyr::cVector3f(0, 0, 0);
    float mfPitchMaxLimit = 0;
    float mfPitchMinLimit = 0;
    float mfYawMaxLimit = 0;
    float mfYawMinLimit = 0;
};
