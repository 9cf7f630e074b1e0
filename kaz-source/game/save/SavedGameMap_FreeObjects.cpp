// cKazSavedGameMap: the free lights, sound entities and particle systems of a left map: those that
// hang under no entity and no scene node. The map file makes them again on return; the snapshot
// brings back their state, makes again the ones created at run time and kills the ones that had
// died.
#include <set>

#include "core/EngineSceneSaveData.h"
#include "save/SavedGameMap.h"
#include "save/SavedWorldLook.h"
#include "scene/Light.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "sound/SoundEntityData.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

void cKazSavedGameMap::FromWorldObjects(cWorld* apWorld)
{
    KazReadFreeWorldObjects(*this, apWorld, false);
}

void cKazSavedGameMap::ToWorldObjects(cWorld* apWorld)
{
    KazApplyMapLightRecords(apWorld, mlstLights.mlstList);

    for (cEngineSound_SaveData& record : mlstSounds.mlstList)
    {
        cSoundEntity* pSound =
            record.mlID < 0 ? apWorld->CreateSoundEntity(record.msName, record.msSoundDataName,
                                                         record.mbRemoveWhenOver)
                            : apWorld->GetSoundEntityFromUniqueID(record.mlID);
        if (pSound == nullptr)
        {
            Warning("Could not create or find sound '%s' of file '%s'\n", record.msName.c_str(),
                    record.msSoundDataName.c_str());
            continue;
        }
        record.ToSound(pSound);
    }

    std::set<int> setKept;
    for (cEnginePS_SaveData& record : mlstPS.mlstList)
    {
        if (record.mlID >= 0)
        {
            record.ToPS(apWorld->GetParticleSystemFromUniqueID(record.mlID));
            setKept.insert(record.mlID);
            continue;
        }
        cParticleSystem* pPS =
            apWorld->CreateParticleSystem(record.msName, record.msType, cVector3f(1, 1, 1), true);
        if (pPS == nullptr)
        {
            Warning("Could not create particle system '%s'\n", record.msType.c_str());
            continue;
        }
        record.ToPS(pPS);
    }
    // A map-file system missing from the snapshot had died, was dying or was removed.
    for (cParticleSystem* pPS : apWorld->GetParticleSystemList())
        if (KazIsFreeSceneObject(pPS) && pPS->GetUniqueID() >= 0 &&
            setKept.count(pPS->GetUniqueID()) == 0)
            pPS->KillInstantly();
}
