/*
 * Moves the state of lights, sounds, particle systems, beams, billboards and meshes between live
 * scene objects and records that the field tables describe for the serializer. Each record has a
 * capture and a restore method that must agree on which fields count; for lights both ask the same
 * helper whether the light is attached to something. A mesh record holds child records for its
 * animations and sub meshes, which are matched by index, as are the emitter flags of a particle
 * system. The free functions at the top select objects, drop pointers to ended particle systems
 * and hand light records to the lights of a map.
 */
#include "core/EngineSceneSaveData.h"

#include "scene/AnimationState.h"
#include "scene/Beam.h"
#include "scene/BillBoard.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleEmitter.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"
#include "sound/SoundEntityData.h"

using namespace vyr;

// Free means flagged for saving and hanging on neither kind of parent, an entity or a node. An
// object with either parent is turned down even when its own save flag is set.
bool KazIsFreeSceneObject(iEntity3D* apObject)
{
    return apObject->IsSaved() && apObject->GetEntityParent() == nullptr &&
           apObject->GetParentNode() == nullptr;
}

// Ended systems are set to null in place and not erased, so the index of every other system stays
// the same. With systems A, B and C where B has ended, the result is A, null, C. Without a world,
// every system still held counts as ended.
void KazForgetEndedParticleSystems(std::vector<cParticleSystem*>& avSystems, cWorld* apWorld,
                                   const tString& asOwner)
{
    for (size_t i = 0; i < avSystems.size(); ++i)
    {
        // Slots that are already null are skipped, so each loss is warned about once and not again
        // on the next call.
        if (avSystems[i] && (apWorld == nullptr || !apWorld->ParticleSystemExists(avSystems[i])))
        {
            avSystems[i] = nullptr;
            Warning("particle system %d in %s does not exist anymore!\n", static_cast<int>(i),
                    asOwner.c_str());
        }
    }
}

// Records find their light by unique ID alone; the saved name serves only the warning. A record
// without a light is skipped and the rest still apply, and lights that no record names keep their
// present state.
void KazApplyMapLightRecords(cWorld* apWorld, std::list<cEngineLight_SaveData>& alstRecords)
{
    for (cEngineLight_SaveData& record : alstRecords)
    {
        iLight* pLight = apWorld->GetLightFromUniqueID(record.mlID);
        if (pLight == nullptr)
        {
            Warning("Could not find saved light '%s'\n", record.msName.c_str());
            continue;
        }
        record.ToLight(pLight);
    }
}

// The tables list each member with its type tag, and the containers hold records that have a table
// of their own. A new member needs an entry here as well as a line in both its capture and its
// restore method.
VYR_SERIALIZE_BEGIN_ROOT(cEngineLight_SaveData)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(mlID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbVisible, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbOnlyAffectInSector, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mDiffuseColor, eSerializeType_Color)
VYR_SERIALIZE_VAR(mfFarAttenuation, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbFlickering, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msFlickerOffSound, eSerializeType_String)
VYR_SERIALIZE_VAR(msFlickerOnSound, eSerializeType_String)
VYR_SERIALIZE_VAR(msFlickerOffPS, eSerializeType_String)
VYR_SERIALIZE_VAR(msFlickerOnPS, eSerializeType_String)
VYR_SERIALIZE_VAR(mfFlickerOnMinLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFlickerOffMinLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFlickerOnMaxLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFlickerOffMaxLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mFlickerOffColor, eSerializeType_Color)
VYR_SERIALIZE_VAR(mfFlickerOffRadius, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbFlickerFade, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfFlickerOnFadeMinLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFlickerOnFadeMaxLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFlickerOffFadeMinLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFlickerOffFadeMaxLength, eSerializeType_Float32)
VYR_SERIALIZE_END(cEngineLight_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cEngineSound_SaveData)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(mlID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbStopped, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msSoundDataName, eSerializeType_String)
VYR_SERIALIZE_VAR(mfMinDistance, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMaxDistance, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfVolume, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mvLocalPosition, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mbRemoveWhenOver, eSerializeType_Bool)
VYR_SERIALIZE_END(cEngineSound_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cEnginePSEmitter_SaveData)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_END(cEnginePSEmitter_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cEnginePS_SaveData)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(mlID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbVisible, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msType, eSerializeType_String)
VYR_SERIALIZE_VAR(mvSize, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(m_mtxTransform, eSerializeType_Matrixf)
VYR_SERIALIZE_VAR(mColor, eSerializeType_Color)
VYR_SERIALIZE_VAR(mbFadeAtDistance, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfMinFadeDistanceStart, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMinFadeDistanceEnd, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMaxFadeDistanceStart, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMaxFadeDistanceEnd, eSerializeType_Float32)
VYR_SERIALIZE_CONTAINER(mvEmitterActive, eSerializeType_Class)
VYR_SERIALIZE_END(cEnginePS_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cEngineBeam_SaveData)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(mlID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(msFile, eSerializeType_String)
VYR_SERIALIZE_VAR(mvStartPos, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvEndPos, eSerializeType_Vector3f)
VYR_SERIALIZE_END(cEngineBeam_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cEngineBillboard_SaveData)
VYR_SERIALIZE_VAR(mColor, eSerializeType_Color)
VYR_SERIALIZE_END(cEngineBillboard_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cEngineAnimationState_SaveData)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbLoop, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfWeight, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFadeStep, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfTimePos, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfSpeed, eSerializeType_Float32)
VYR_SERIALIZE_END(cEngineAnimationState_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cEngineSubMeshEntity_SaveData)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbVisible, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfIlluminationAmount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(m_mtxTransform, eSerializeType_Matrixf)
VYR_SERIALIZE_END(cEngineSubMeshEntity_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cEngineMeshEntity_SaveData)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbVisible, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfIlluminationAmount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(m_mtxTransform, eSerializeType_Matrixf)
VYR_SERIALIZE_CONTAINER(mvAnimations, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvSubMeshEntities, eSerializeType_Class)
VYR_SERIALIZE_END(cEngineMeshEntity_SaveData)

namespace
{
    // Resizes a record list to the live count: cut at the end or extended with new records.
    template <class T> void ResizeTo(cContainerVec<T>& aList, int alCount)
    {
        // A negative count is taken as 0, because -1 cast to size_t would ask for an enormous
        // list.
        aList.mvVector.resize(static_cast<size_t>(alCount < 0 ? 0 : alCount));
    }

    // Capture and restore both leave early on this test. If they used different tests, a light
    // could be restored from fields that were never captured.
    bool IsAttached(iLight* apLight)
    {
        return apLight->GetParentNode() != nullptr || apLight->GetEntityParent() != nullptr;
    }
} // namespace

//------------------------------------------------------------------
// Light

void cEngineLight_SaveData::FromLight(iLight* apLight)
{
    // Identity and the two flags are taken for every light, attached or not, so they stand before
    // the early return.
    msName = apLight->GetName();
    mlID = apLight->GetUniqueID();
    mbActive = apLight->IsActive();
    // The own flag: IsVisible is also false for a black light or one of radius 0.
    mbVisible = apLight->GetVisible();
    // For an attached light the colour, radius and flicker fields keep whatever the record held
    // before; restore does not use them, as it returns on the same test.
    if (IsAttached(apLight))
        return;

    // Fades are not resumed after a load, so the light is saved where its fade ends.
    if (apLight->IsFading() && !apLight->GetFlickerActive())
    {
        // Capture changes the live light here: it jumps to the target of its fade. A light fading
        // from radius 2 to 5 is set to 5, and the reads further down then record 5. A flickering
        // light is left out, because its on values are recorded instead.
        apLight->SetDiffuseColor(apLight->GetDestColor());
        apLight->SetRadius(apLight->GetDestRadius());
    }

    // The on values, so a light saved in its off phase comes back with its normal colour.
    if (apLight->GetFlickerActive())
    {
        // A light that flickers between radius 6 and 1 is recorded with 6, even if it is at 1
        // right now. The off values have fields of their own below.
        mDiffuseColor = apLight->GetFlickerOnColor();
        mfFarAttenuation = apLight->GetFlickerOnRadius();
    }
    else
    {
        mDiffuseColor = apLight->GetDiffuseColor();
        mfFarAttenuation = apLight->GetRadius();
    }
    mbFlickering = apLight->GetFlickerActive();

    // The flicker settings are recorded even when the light is not flickering, so they are not
    // lost if flicker is switched on after a load.
    msFlickerOffSound = apLight->GetFlickerOffSound();
    msFlickerOnSound = apLight->GetFlickerOnSound();
    msFlickerOffPS = apLight->GetFlickerOffPS();
    msFlickerOnPS = apLight->GetFlickerOnPS();
    mfFlickerOnMinLength = apLight->GetFlickerOnMinLength();
    mfFlickerOffMinLength = apLight->GetFlickerOffMinLength();
    mfFlickerOnMaxLength = apLight->GetFlickerOnMaxLength();
    mfFlickerOffMaxLength = apLight->GetFlickerOffMaxLength();
    mFlickerOffColor = apLight->GetFlickerOffColor();
    mfFlickerOffRadius = apLight->GetFlickerOffRadius();
    mbFlickerFade = apLight->GetFlickerFade();
    mfFlickerOnFadeMinLength = apLight->GetFlickerOnFadeMinLength();
    mfFlickerOnFadeMaxLength = apLight->GetFlickerOnFadeMaxLength();
    mfFlickerOffFadeMinLength = apLight->GetFlickerOffFadeMinLength();
    mfFlickerOffFadeMaxLength = apLight->GetFlickerOffFadeMaxLength();
}

void cEngineLight_SaveData::ToLight(iLight* apLight)
{
    // An attached light is left fully alone, including its active and visible flags, although the
    // record holds both.
    if (IsAttached(apLight))
        return;
    apLight->SetActive(mbActive);
    // Colour and radius first: SetFlicker takes them as its on values and restarts on.
    apLight->SetVisible(mbVisible);
    apLight->SetDiffuseColor(mDiffuseColor);
    apLight->SetRadius(mfFarAttenuation);
    apLight->SetFlickerActive(mbFlickering);
    // This call is made whether or not mbFlickering is set, so a steady light gets its flicker
    // settings back too. The arguments run in the order off values, on phase, off phase, fades,
    // which differs from the order of the fields; many of them are floats, so a swapped pair would
    // still compile.
    apLight->SetFlicker(
        mFlickerOffColor, mfFlickerOffRadius, mfFlickerOnMinLength, mfFlickerOnMaxLength,
        msFlickerOnSound, msFlickerOnPS, mfFlickerOffMinLength, mfFlickerOffMaxLength,
        msFlickerOffSound, msFlickerOffPS, mbFlickerFade, mfFlickerOnFadeMinLength,
        mfFlickerOnFadeMaxLength, mfFlickerOffFadeMinLength, mfFlickerOffFadeMaxLength);
}

//------------------------------------------------------------------
// Sound entity

void cEngineSound_SaveData::FromSound(cSoundEntity* apSound)
{
    msName = apSound->GetName();
    mlID = apSound->GetUniqueID();
    mbActive = apSound->IsActive();
    mbRemoveWhenOver = apSound->GetRemoveWhenOver();
    // A sound that is fading out counts as stopped, so it does not come back at a volume caught
    // halfway through its fade.
    mbStopped = apSound->IsStopped() || apSound->IsFadingOut();
    // An entity without sound data is recorded with an empty data name.
    msSoundDataName = apSound->GetData() ? apSound->GetData()->GetName() : tString();
    mfMinDistance = apSound->GetMinDistance();
    mfMaxDistance = apSound->GetMaxDistance();
    mfVolume = apSound->GetVolume();
    mvLocalPosition = apSound->GetLocalPosition();
}

void cEngineSound_SaveData::ToSound(cSoundEntity* apSound)
{
    // The live entity takes over the recorded ID, so it can be found under the same ID as before
    // the save.
    apSound->SetUniqueID(mlID);
    apSound->SetActive(mbActive);
    // Restore can stop a sound but does not start one: when mbStopped is false, the entity goes on
    // doing whatever it did before the call.
    if (mbStopped)
        apSound->Stop(false);
    apSound->SetMinDistance(mfMinDistance);
    apSound->SetMaxDistance(mfMaxDistance);
    apSound->SetVolume(mfVolume);
    apSound->SetPosition(mvLocalPosition);
}

//------------------------------------------------------------------
// Particle system

void cEnginePS_SaveData::FromPS(cParticleSystem* apPS)
{
    // A null system still gives a valid record, so a caller can keep one record per slot. It is
    // marked by the name "NULL", an empty type and no emitter flags; the other fields are not
    // reset.
    if (apPS == nullptr)
    {
        msName = "NULL";
        msType = "";
        mvEmitterActive.Clear();
        return;
    }
    msName = apPS->GetName();
    mlID = apPS->GetUniqueID();
    msType = apPS->GetDataName();
    mvSize = apPS->GetDataSize();
    // The local matrix is taken, and restore hands it to SetMatrix, so the place stays relative to
    // a parent if there is one.
    m_mtxTransform = apPS->GetLocalMatrix();
    mColor = apPS->mColor;
    mbFadeAtDistance = apPS->mbFadeAtDistance;
    mfMinFadeDistanceStart = apPS->mfMinFadeDistanceStart;
    mfMinFadeDistanceEnd = apPS->mfMinFadeDistanceEnd;
    mfMaxFadeDistanceStart = apPS->mfMaxFadeDistanceStart;
    mfMaxFadeDistanceEnd = apPS->mfMaxFadeDistanceEnd;
    mbVisible = apPS->IsVisible();
    mbActive = apPS->IsActive();

    // The list is sized to the emitters first, because the loop writes by index and does not
    // append.
    ResizeTo(mvEmitterActive, apPS->GetEmitterNum());
    for (int i = 0; i < apPS->GetEmitterNum(); ++i)
    {
        iParticleEmitter* pEmitter = apPS->GetEmitter(i);
        const bool bDying = pEmitter->IsDying();
        // A dying emitter is recorded as inactive, just like a dead one, so its last moments are
        // not played again after a load. With one emitter running, one dying and one dead, the
        // flags are true, false, false.
        mvEmitterActive.mvVector[static_cast<size_t>(i)].mbActive = !(bDying || pEmitter->IsDead());
    }
}

void cEnginePS_SaveData::ToPS(cParticleSystem* apPS)
{
    // A system that could not be made again can be passed in as null and is ignored.
    if (apPS == nullptr)
        return;
    apPS->SetActive(mbActive);
    apPS->SetVisible(mbVisible);
    // A re-created system takes its old ID.
    apPS->SetUniqueID(mlID);
    apPS->SetMatrix(m_mtxTransform);
    apPS->mColor = mColor;
    apPS->mbFadeAtDistance = mbFadeAtDistance;
    apPS->mfMinFadeDistanceStart = mfMinFadeDistanceStart;
    apPS->mfMinFadeDistanceEnd = mfMinFadeDistanceEnd;
    apPS->mfMaxFadeDistanceStart = mfMaxFadeDistanceStart;
    apPS->mfMaxFadeDistanceEnd = mfMaxFadeDistanceEnd;

    const size_t lCount = static_cast<size_t>(apPS->GetEmitterNum());
    // The loop ends at the shorter of the two lists. With 3 saved flags and 2 live emitters, the
    // third flag is ignored; with 2 flags and 3 emitters, the third emitter keeps running.
    for (size_t i = 0; i < mvEmitterActive.mvVector.size() && i < lCount; ++i)
    {
        // Flags only switch emitters off. An emitter recorded as active is left as the live system
        // has it, and an inactive one is killed at once so that it does not fade out in view.
        if (!mvEmitterActive.mvVector[i].mbActive)
            apPS->GetEmitter(static_cast<int>(i))->KillInstantly();
    }
}

//------------------------------------------------------------------
// Beam and billboard

void cEngineBeam_SaveData::FromBeam(cBeam* apBeam)
{
    msName = apBeam->GetName();
    mlID = apBeam->GetUniqueID();
    msFile = apBeam->GetFileName();
    mvStartPos = apBeam->GetLocalPosition();
    // The end of a beam is an object with its own local position, so the two ends are recorded and
    // restored separately.
    mvEndPos = apBeam->GetEnd()->GetLocalPosition();
}

void cEngineBeam_SaveData::ToBeam(cBeam* apBeam)
{
    // The beam's properties are loaded from its file first, and the saved positions are set after
    // that, so they have the last word. Name and ID are recorded but not applied here.
    apBeam->LoadXMLProperties(msFile);
    apBeam->SetPosition(mvStartPos);
    apBeam->GetEnd()->SetPosition(mvEndPos);
}

void cEngineBillboard_SaveData::FromBillboard(cBillboard* apBillboard)
{
    // Colour is the only thing kept for a billboard; its place and visibility are not part of this
    // record.
    mColor = apBillboard->GetColor();
}

void cEngineBillboard_SaveData::ToBillboard(cBillboard* apBillboard)
{
    apBillboard->SetColor(mColor);
}

//------------------------------------------------------------------
// Mesh entity

void cEngineAnimationState_SaveData::FromAnim(cAnimationState* apAnim)
{
    // Fade step and time position are kept along with the weight, so an animation caught in the
    // middle of a blend goes on from that point.
    mbActive = apAnim->IsActive();
    mbLoop = apAnim->IsLooping();
    mfWeight = apAnim->GetWeight();
    mfFadeStep = apAnim->GetFadeStep();
    mfTimePos = apAnim->GetTimePosition();
    mfSpeed = apAnim->GetSpeed();
}

void cEngineAnimationState_SaveData::ToAnim(cAnimationState* apAnim)
{
    // SetActive stops a fade, so the fade step comes after it.
    apAnim->SetActive(mbActive);
    apAnim->SetLoop(mbLoop);
    apAnim->SetWeight(mfWeight);
    apAnim->SetFadeStep(mfFadeStep);
    apAnim->SetTimePosition(mfTimePos);
    apAnim->SetSpeed(mfSpeed);
}

void cEngineSubMeshEntity_SaveData::FromSubMeshEntity(cSubMeshEntity* apSubMesh)
{
    mbActive = apSubMesh->IsActive();
    mbVisible = apSubMesh->IsVisible();
    mfIlluminationAmount = apSubMesh->GetIlluminationAmount();
    // The sub mesh matrix is local, so the part keeps its place relative to its parent when the
    // whole mesh has moved.
    m_mtxTransform = apSubMesh->GetLocalMatrix();
}

void cEngineSubMeshEntity_SaveData::ToSubMeshEntity(cSubMeshEntity* apSubMesh)
{
    apSubMesh->SetActive(mbActive);
    apSubMesh->SetVisible(mbVisible);
    apSubMesh->SetIlluminationAmount(mfIlluminationAmount);
    apSubMesh->SetMatrix(m_mtxTransform);
}

void cEngineMeshEntity_SaveData::FromMeshEntity(cMeshEntity* apEntity)
{
    mbActive = apEntity->IsActive();
    mbVisible = apEntity->IsVisible();
    mfIlluminationAmount = apEntity->GetIlluminationAmount();
    m_mtxTransform = apEntity->GetLocalMatrix();

    // Child records carry no name and are tied to their animation or sub mesh by index alone, so
    // restore depends on the mesh listing them in the same order.
    ResizeTo(mvAnimations, apEntity->GetAnimationStateNum());
    for (int i = 0; i < apEntity->GetAnimationStateNum(); ++i)
        mvAnimations.mvVector[static_cast<size_t>(i)].FromAnim(apEntity->GetAnimationState(i));

    ResizeTo(mvSubMeshEntities, apEntity->GetSubMeshEntityNum());
    for (int i = 0; i < apEntity->GetSubMeshEntityNum(); ++i)
        mvSubMeshEntities.mvVector[static_cast<size_t>(i)].FromSubMeshEntity(
            apEntity->GetSubMeshEntity(static_cast<unsigned int>(i)));
}

void cEngineMeshEntity_SaveData::ToMeshEntity(cMeshEntity* apEntity)
{
    apEntity->SetActive(mbActive);
    apEntity->SetVisible(mbVisible);
    apEntity->SetIlluminationAmount(mfIlluminationAmount);
    apEntity->SetMatrix(m_mtxTransform);

    // The animations are restored only when the counts are equal. If a mesh saved with 3
    // animations now has 4, the indexes may no longer point at the same ones, so all keep their
    // present state.
    if (mvAnimations.Size() == apEntity->GetAnimationStateNum())
    {
        for (int i = 0; i < apEntity->GetAnimationStateNum(); ++i)
            mvAnimations.mvVector[static_cast<size_t>(i)].ToAnim(apEntity->GetAnimationState(i));
    }
    // Sub meshes are checked on their own, so they are still restored when the animation counts
    // differ, and the other way round.
    if (mvSubMeshEntities.Size() == apEntity->GetSubMeshEntityNum())
    {
        for (int i = 0; i < apEntity->GetSubMeshEntityNum(); ++i)
            mvSubMeshEntities.mvVector[static_cast<size_t>(i)].ToSubMeshEntity(
                apEntity->GetSubMeshEntity(static_cast<unsigned int>(i)));
    }
}
