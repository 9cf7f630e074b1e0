// iKazProp: the saved state of the prop's own engine objects. The entity file makes them again
// when the prop is re-created; their records only restore state, and drop particle systems and
// sounds that had gone when the prop was saved.
#include <algorithm>

#include "core/EngineSceneSaveData.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsWorld.h"
#include "props/Prop.h"
#include "props/PropSaveData.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

// A null result matters to LoadEngineObjects, which takes it as a sign that the system had gone
// when the prop was saved.
cEnginePS_SaveData* iKazProp_SaveData::GetParticleSystem(cParticleSystem* apPS)
{
    return KazFirstRecordNamed(mvPS.mvVector, apPS);
}

cEngineSound_SaveData* iKazProp_SaveData::GetSoundEntity(cSoundEntity* apSound)
{
    return KazFirstRecordNamed(mvSounds.mvVector, apSound);
}

// Bodies, joints, lights and billboards are matched by place on loading, so their records must
// keep the order of the prop's lists. Particle systems and sounds are looked up by name instead.
void iKazProp::SaveEngineObjects(iKazProp_SaveData* apData)
{
    if (mpMeshEntity)
        apData->mMeshEntity.FromMeshEntity(mpMeshEntity);
    KazFillRecords(apData->mvBodies.mvVector, mvBodies,
                   [](cEngineBody_SaveData& aRecord, iPhysicsBody* apBody)
                   { aRecord.FromBody(apBody); });
    iPhysicsWorld* pPhysics = mpWorld ? mpWorld->GetPhysicsWorld() : nullptr;
    KazFillRecords(apData->mvJoints.mvVector, mvJoints,
                   [pPhysics](cEngineJoint_SaveData& aRecord, iPhysicsJoint* apJoint)
                   { aRecord.FromJoint(apJoint, pPhysics); });

    // Has to come before the particle records are filled, so that none is made from a system that
    // has already ended.
    KazForgetEndedParticleSystems(mvPS, mpWorld, msName);
    KazFillRecords(apData->mvPS.mvVector, mvPS,
                   [](cEnginePS_SaveData& aRecord, cParticleSystem* apPS)
                   { aRecord.FromPS(apPS); });
    apData->mvBeams.Clear();
    KazFillRecords(apData->mvLights.mvVector, mvLights,
                   [](cEngineLight_SaveData& aRecord, iLight* apLight)
                   { aRecord.FromLight(apLight); });
    KazFillRecords(apData->mvSounds.mvVector, mvSounds,
                   [](cEngineSound_SaveData& aRecord, cSoundEntity* apSound)
                   { aRecord.FromSound(apSound); });
    KazFillRecords(apData->mvBillboards.mvVector, mvBillboards,
                   [](cEngineBillboard_SaveData& aRecord, cBillboard* apBillboard)
                   { aRecord.FromBillboard(apBillboard); });
}

// Expects the prop's objects to have been made from the entity file already, as records are only
// applied to what the lists hold. The mesh and the lists matched by place keep their entries,
// while particle systems and sounds without a record are destroyed and removed.
void iKazProp::LoadEngineObjects(iKazProp_SaveData* apData)
{
    if (mpMeshEntity)
        apData->mMeshEntity.ToMeshEntity(mpMeshEntity);
    KazApplyRecordsByPlace(apData->mvBodies.mvVector, mvBodies, "bodies", msName,
                           [](cEngineBody_SaveData& aRecord, iPhysicsBody* apBody)
                           { aRecord.ToBody(apBody); });

    iPhysicsWorld* pPhysics = mpWorld ? mpWorld->GetPhysicsWorld() : nullptr;
    KazApplyRecordsByPlace(apData->mvJoints.mvVector, mvJoints, "joints", msName,
                           [](cEngineJoint_SaveData& aRecord, iPhysicsJoint* apJoint)
                           {
                               // No state is restored to a joint that the loop below is about to
                               // destroy.
                               if (!aRecord.mbBroken)
                                   aRecord.ToJoint(apJoint);
                           });
    // A joint broken when saved stays broken: the one the entity file made goes.
    for (size_t i = 0; i < mvJoints.size() && i < apData->mvJoints.mvVector.size(); ++i)
    {
        if (mvJoints[i] && apData->mvJoints.mvVector[i].mbBroken && pPhysics)
        {
            pPhysics->DestroyJoint(mvJoints[i]);
            // Nulled rather than erased, so the other joints keep their places. Code that holds
            // its own joint pointers can use HoldsJoint to find those that went.
            mvJoints[i] = nullptr;
        }
    }

    KazApplyRecordsByPlace(apData->mvLights.mvVector, mvLights, "lights", msName,
                           [](cEngineLight_SaveData& aRecord, iLight* apLight)
                           { aRecord.ToLight(apLight); });

    // By name; a system the save does not know had gone, unless the lists pair up and the
    // saved slot was empty too.
    const size_t lSavedPS = apData->mvPS.mvVector.size();
    // Both sizes are taken before the loop because mvPS shrinks in it. i is the index in the
    // shrinking list, lPos the original slot. With A, B and C loaded but only A and C saved, B is
    // erased at i 1; C then moves to i 1 while lPos goes on to 2.
    const size_t lSlots = mvPS.size();
    size_t lPos = 0;
    for (size_t i = 0; i < mvPS.size(); ++lPos)
    {
        cParticleSystem* pPS = mvPS[i];
        if (cEnginePS_SaveData* pRecord = apData->GetParticleSystem(pPS))
        {
            pRecord->ToPS(pPS);
            ++i;
            continue;
        }
        // Equal sizes mean slot lPos of the save stands for the same system as slot lPos of the
        // loaded list. An empty type there marks a slot without a system, such as SetEffectsActive
        // leaves when switching off, so the slot and its mvPSData entry stay.
        if (lSavedPS == lSlots && lPos < lSavedPS && apData->mvPS.mvVector[lPos].msType.empty())
        {
            ++i;
            continue;
        }
        if (pPS && mpWorld)
            mpWorld->DestroyParticleSystem(pPS);
        // i is not advanced after an erase, as the next system has moved into this place.
        mvPS.erase(mvPS.begin() + static_cast<long>(i));
        // The slot's settings go with it, so switching effects on later pairs them right.
        if (i < mvPSData.size())
            mvPSData.erase(mvPSData.begin() + static_cast<long>(i));
    }

    // Sounds have no settings list to keep in step and no match by place: without a record of its
    // name, a sound is destroyed and its slot removed.
    for (size_t i = 0; i < mvSounds.size();)
    {
        cSoundEntity* pSound = mvSounds[i];
        if (cEngineSound_SaveData* pRecord = apData->GetSoundEntity(pSound))
        {
            pRecord->ToSound(pSound);
            ++i;
            continue;
        }
        if (pSound && mpWorld)
            mpWorld->DestroySoundEntity(pSound);
        mvSounds.erase(mvSounds.begin() + static_cast<long>(i));
    }

    KazApplyRecordsByPlace(apData->mvBillboards.mvVector, mvBillboards, "billboards", msName,
                           [](cEngineBillboard_SaveData& aRecord, cBillboard* apBillboard)
                           { aRecord.ToBillboard(apBillboard); });
}

// Compares addresses without following them, so it can be asked about a joint that has already
// been destroyed. Null gives false even when mvJoints has nulled slots.
bool iKazProp::HoldsJoint(const iPhysicsJoint* apJoint) const
{
    return apJoint && std::find(mvJoints.begin(), mvJoints.end(), apJoint) != mvJoints.end();
}
