#pragma once
// The sky box and fog a map record keeps: the current-map record of a save and the snapshot of a
// map left earlier both take them from the world and put them back the same way.
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Texture.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "core/EngineSceneSaveData.h"
#include "scene/Light.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "sound/SoundEntityData.h"

template <class tRecord> void KazReadWorldLook(tRecord& aRecord, vyr::cWorld* apWorld)
{
    aRecord.mbSkyBoxActive = apWorld->GetSkyBoxActive();
    aRecord.msSkyboxTexture =
        apWorld->GetSkyBoxTexture() ? apWorld->GetSkyBoxTexture()->GetName() : "";
    aRecord.mSkyBoxColor = apWorld->GetSkyBoxColor();
    aRecord.mbFogActive = apWorld->GetFogActive();
    aRecord.mbFogCulling = apWorld->GetFogCulling();
    aRecord.mfFogStart = apWorld->GetFogStart();
    aRecord.mfFogEnd = apWorld->GetFogEnd();
    aRecord.mfFogFalloffExp = apWorld->GetFogFalloffExp();
    aRecord.mFogColor = apWorld->GetFogColor();
}

template <class tRecord> void KazApplyWorldLook(const tRecord& aRecord, vyr::cWorld* apWorld)
{
    apWorld->SetSkyBoxActive(aRecord.mbSkyBoxActive);
    vyr::iTexture* pSkyBox = nullptr;
    if (!aRecord.msSkyboxTexture.empty())
        pSkyBox = gpBase->mpEngine->GetResources()->GetTextureManager()->CreateCubeMap(
            aRecord.msSkyboxTexture, true, vyr::eTextureUsage_Normal, 0);
    apWorld->SetSkyBox(pSkyBox, true);
    apWorld->SetSkyBoxColor(aRecord.mSkyBoxColor);
    apWorld->SetFogActive(aRecord.mbFogActive);
    apWorld->SetFogCulling(aRecord.mbFogCulling);
    apWorld->SetFogStart(aRecord.mfFogStart);
    apWorld->SetFogEnd(aRecord.mfFogEnd);
    apWorld->SetFogFalloffExp(aRecord.mfFogFalloffExp);
    apWorld->SetFogColor(aRecord.mFogColor);
}

// The world's free lights, sound entities and particle systems that are not dying, appended to
// the record's three lists; with abLoopingSoundsOnly a sound that ends by itself is left out.
template <class tRecord>
void KazReadFreeWorldObjects(tRecord& aRecord, vyr::cWorld* apWorld, bool abLoopingSoundsOnly)
{
    vyr::cLightListIterator itLight = apWorld->GetLightIterator();
    while (itLight.HasNext())
    {
        vyr::iLight* pLight = itLight.Next();
        if (!KazIsFreeSceneObject(pLight))
            continue;
        aRecord.mlstLights.mlstList.emplace_back();
        aRecord.mlstLights.mlstList.back().FromLight(pLight);
    }
    for (vyr::cSoundEntity* pSound : apWorld->GetSoundEntityList())
    {
        if (!KazIsFreeSceneObject(pSound))
            continue;
        if (abLoopingSoundsOnly && (pSound->GetData() == nullptr || !pSound->GetData()->GetLoop()))
            continue;
        aRecord.mlstSounds.mlstList.emplace_back();
        aRecord.mlstSounds.mlstList.back().FromSound(pSound);
    }
    for (vyr::cParticleSystem* pPS : apWorld->GetParticleSystemList())
    {
        if (!KazIsFreeSceneObject(pPS) || pPS->IsDying())
            continue;
        aRecord.mlstPS.mlstList.emplace_back();
        aRecord.mlstPS.mlstList.back().FromPS(pPS);
    }
}
