#pragma once
// The map the player is on in a saved game: its properties, check point, sky and fog, the free
// engine objects that are kept, a full record of every saved entity, and the script's
// variables, timers and use-item callbacks. Restoring re-creates every entity from its record.
#include "core/EngineSceneSaveData.h"
#include "core/KazTypes.h"
#include "graphics/Color.h"
#include "map/Entity.h"
#include "map/RopeSaveData.h"
#include "system/Container.h"
#include "system/SerializeClass.h"

class cKazMap;

class cKazSavedMap : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazSavedMap)

    cKazSavedMap() : mSkyBoxColor(0, 0, 0, 1), mFogColor(0, 0, 0, 1) {}
    ~cKazSavedMap() override;
    cKazSavedMap(const cKazSavedMap&) = delete;
    cKazSavedMap& operator=(const cKazSavedMap&) = delete;

    // Expects an empty record; the containers are appended to.
    void FromMap(cKazMap* apMap);
    // Onto the current map, loaded without its entities or emptied of them just before.
    void ToMap(cKazMap* apMap);

    vyr::tString msFileName;
    vyr::tString msDisplayNameEntry;
    vyr::tString msLanternLitCallback;
    int mlNumberOfQuests = 0;
    int mlTotalCompletionAmount = 0;
    int mlCurrentCompletionAmount = 0;

    bool mbSkyBoxActive = false;
    vyr::tString msSkyboxTexture;
    vyr::cColor mSkyBoxColor;
    bool mbFogActive = false;
    bool mbFogCulling = false;
    float mfFogStart = 0;
    float mfFogEnd = 0;
    float mfFogFalloffExp = 0;
    vyr::cColor mFogColor;

    vyr::tString msCheckPointName;
    vyr::tString msCheckPointStartPos;
    vyr::tString msCheckPointCallback;
    int mlCheckPointCount = 0;
    vyr::tString msCheckPointMusic;
    int mlCheckPointMusicPrio = 0;
    bool mbCheckPointMusicResume = false;
    float mfCheckPointMusicVolume = 0;

    vyr::cContainerList<cEngineRope_SaveData> mlstRopes;
    vyr::cContainerList<cEngineLight_SaveData> mlstLights;
    vyr::cContainerList<cEngineSound_SaveData> mlstSounds;
    vyr::cContainerList<cEnginePS_SaveData> mlstPS;
    // Owned.
    vyr::cContainerList<iKazEntity_SaveData*> mlstEntities;
    vyr::cContainerList<cKazEventTimer> mlstTimers;
    vyr::cContainerList<cKazScriptVar> mlstVars;
    vyr::cContainerVec<cKazUseItemCallback> mvUseItemCallbacks;
};
