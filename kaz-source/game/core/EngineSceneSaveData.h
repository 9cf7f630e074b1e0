#pragma once
// Saved state of the engine's scene objects: lights, sound entities, particle systems with
// their emitters, beams, billboards, and mesh entities with their animation states and
// sub-meshes. Like the physics records, these only capture and apply: the owner finds or
// re-creates the live object (from the record's name, type or file) before applying.
#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "system/Container.h"
#include "system/SerializeClass.h"
#include "system/LowLevelSystem.h"
#include "system/SystemTypes.h"

#include <list>
#include <vector>

namespace vyr
{
    class iLight;
    class cSoundEntity;
    class cParticleSystem;
    class cBeam;
    class cBillboard;
    class cMeshEntity;
    class cSubMeshEntity;
    class cAnimationState;
    class iEntity3D;
    class cWorld;
} // namespace vyr

// Saved, and hanging under no entity and no scene node: an entity's own objects come back with
// the entity's record instead.
bool KazIsFreeSceneObject(vyr::iEntity3D* apObject);

// How the log names the owner of a record list: the kind goes before the quoted name
// ("Enemy 'grunt'"); with mbReportExtra, records past the owner's objects are named too.
struct cKazRecordOwner
{
    const char* msKind = "";
    bool mbReportExtra = false;
};

// Record i onto object i. A list shorter than the owner's objects (a changed entity file, or a
// file from elsewhere) restores what it has, leaves the rest as the load made them and says so.
template <class tRecord, class tObject, class tApply>
void KazApplyRecordsByPlace(std::vector<tRecord>& avRecords, const std::vector<tObject*>& avObjects,
                            const char* asWhat, const vyr::tString& asOwner, tApply aApply,
                            const cKazRecordOwner& aOwner = cKazRecordOwner())
{
    for (size_t i = 0; i < avObjects.size() && i < avRecords.size(); ++i)
        if (avObjects[i])
            aApply(avRecords[i], avObjects[i]);
    if (avRecords.size() < avObjects.size())
        vyr::Warning("%s'%s': the save holds %d of its %d %s; the rest keep their file's state\n",
                     aOwner.msKind, asOwner.c_str(), static_cast<int>(avRecords.size()),
                     static_cast<int>(avObjects.size()), asWhat);
    else if (aOwner.mbReportExtra && avRecords.size() > avObjects.size())
        vyr::Warning("%s'%s': the save holds %d %s for its %d; the extra ones are ignored\n",
                     aOwner.msKind, asOwner.c_str(), static_cast<int>(avRecords.size()), asWhat,
                     static_cast<int>(avObjects.size()));
}

// The first record named as the live object; null for no object or no match.
template <class tRecord, class tObject>
tRecord* KazFirstRecordNamed(std::vector<tRecord>& avRecords, tObject* apObject)
{
    if (apObject == nullptr)
        return nullptr;
    for (tRecord& record : avRecords)
        if (record.msName == apObject->GetName())
            return &record;
    return nullptr;
}

// A system that ended by itself is gone from the world and its pointer must not be read: its
// slot is emptied, and named in the log, before the owner's records are made.
void KazForgetEndedParticleSystems(std::vector<vyr::cParticleSystem*>& avSystems,
                                   vyr::cWorld* apWorld, const vyr::tString& asOwner);

// One record per object, in order; the list takes the objects' count.
template <class tRecord, class tObject, class tFill>
void KazFillRecords(std::vector<tRecord>& avRecords, const std::vector<tObject*>& avObjects,
                    tFill aFill)
{
    avRecords.clear();
    avRecords.resize(avObjects.size());
    for (size_t i = 0; i < avObjects.size(); ++i)
        aFill(avRecords[i], avObjects[i]);
}

// New records start zeroed with colours (0, 0, 0, 1), so nothing unset reaches a file.
class cEngineLight_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEngineLight_SaveData)

    // An attached light keeps only its name, ID and flags; a fading one is first jumped to
    // the end of its fade, which the live light keeps too.
    void FromLight(vyr::iLight* apLight);
    // Leaves an attached light as it is; otherwise restores colour and radius before the
    // flicker, which takes them as its on values.
    void ToLight(vyr::iLight* apLight);

    vyr::tString msName;
    int mlID = -1;
    bool mbActive = false;
    bool mbVisible = false;
    // In the file's field list; never filled or applied.
    bool mbOnlyAffectInSector = false;
    vyr::cColor mDiffuseColor = vyr::cColor(0, 0, 0, 1);
    float mfFarAttenuation = 0;
    bool mbFlickering = false;
    vyr::tString msFlickerOffSound;
    vyr::tString msFlickerOnSound;
    vyr::tString msFlickerOffPS;
    vyr::tString msFlickerOnPS;
    float mfFlickerOnMinLength = 0;
    float mfFlickerOffMinLength = 0;
    float mfFlickerOnMaxLength = 0;
    float mfFlickerOffMaxLength = 0;
    vyr::cColor mFlickerOffColor = vyr::cColor(0, 0, 0, 1);
    float mfFlickerOffRadius = 0;
    bool mbFlickerFade = false;
    float mfFlickerOnFadeMinLength = 0;
    float mfFlickerOnFadeMaxLength = 0;
    float mfFlickerOffFadeMinLength = 0;
    float mfFlickerOffFadeMaxLength = 0;
};

// A map record's lights onto the world's lights of their unique IDs; the map file made them,
// and none is made here. A missing one is named in the log.
void KazApplyMapLightRecords(vyr::cWorld* apWorld, std::list<cEngineLight_SaveData>& alstRecords);

class cEngineSound_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEngineSound_SaveData)

    void FromSound(vyr::cSoundEntity* apSound);
    // A stopped or fading-out sound is stopped at once, without its stop sound.
    void ToSound(vyr::cSoundEntity* apSound);

    vyr::tString msName;
    int mlID = -1;
    bool mbActive = false;
    bool mbStopped = false;
    vyr::tString msSoundDataName;
    float mfMinDistance = 0;
    float mfMaxDistance = 0;
    float mfVolume = 0;
    vyr::cVector3f mvLocalPosition = vyr::cVector3f(0, 0, 0);
    bool mbRemoveWhenOver = false;
};

class cEnginePSEmitter_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEnginePSEmitter_SaveData)

    // Neither dying nor dead when saved.
    bool mbActive = false;
};

class cEnginePS_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEnginePS_SaveData)

    // A null system is saved as "NULL" with no type and no emitters.
    void FromPS(vyr::cParticleSystem* apPS);
    // Null does nothing. Emitters match by position; entries past the live emitters are
    // ignored.
    void ToPS(vyr::cParticleSystem* apPS);

    vyr::tString msName;
    int mlID = -1;
    bool mbActive = false;
    bool mbVisible = false;
    vyr::tString msType;
    // Saved only: owners re-create systems at size (1, 1, 1).
    vyr::cVector3f mvSize = vyr::cVector3f(0, 0, 0);
    vyr::cMatrixf m_mtxTransform = vyr::cMatrixf::Identity;
    vyr::cColor mColor = vyr::cColor(0, 0, 0, 1);
    bool mbFadeAtDistance = false;
    float mfMinFadeDistanceStart = 0;
    float mfMinFadeDistanceEnd = 0;
    float mfMaxFadeDistanceStart = 0;
    float mfMaxFadeDistanceEnd = 0;
    vyr::cContainerVec<cEnginePSEmitter_SaveData> mvEmitterActive;
};

class cEngineBeam_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEngineBeam_SaveData)

    void FromBeam(vyr::cBeam* apBeam);
    void ToBeam(vyr::cBeam* apBeam);

    vyr::tString msName;
    int mlID = -1;
    vyr::tString msFile;
    vyr::cVector3f mvStartPos = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvEndPos = vyr::cVector3f(0, 0, 0);
};

class cEngineBillboard_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEngineBillboard_SaveData)

    void FromBillboard(vyr::cBillboard* apBillboard);
    void ToBillboard(vyr::cBillboard* apBillboard);

    vyr::cColor mColor = vyr::cColor(0, 0, 0, 1);
};

class cEngineAnimationState_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEngineAnimationState_SaveData)

    void FromAnim(vyr::cAnimationState* apAnim);
    // A fade in progress carries on.
    void ToAnim(vyr::cAnimationState* apAnim);

    bool mbActive = false;
    bool mbLoop = false;
    float mfWeight = 0;
    float mfFadeStep = 0;
    float mfTimePos = 0;
    float mfSpeed = 0;
};

class cEngineSubMeshEntity_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEngineSubMeshEntity_SaveData)

    void FromSubMeshEntity(vyr::cSubMeshEntity* apSubMesh);
    void ToSubMeshEntity(vyr::cSubMeshEntity* apSubMesh);

    bool mbActive = false;
    bool mbVisible = false;
    float mfIlluminationAmount = 0;
    vyr::cMatrixf m_mtxTransform = vyr::cMatrixf::Identity;
};

class cEngineMeshEntity_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEngineMeshEntity_SaveData)

    // The lists take the entity's current sizes, so saving twice into one record does not
    // append.
    void FromMeshEntity(vyr::cMeshEntity* apEntity);
    // Animation states and sub-meshes are applied only when their counts match the entity's.
    void ToMeshEntity(vyr::cMeshEntity* apEntity);

    bool mbActive = false;
    bool mbVisible = false;
    float mfIlluminationAmount = 0;
    vyr::cMatrixf m_mtxTransform = vyr::cMatrixf::Identity;
    vyr::cContainerVec<cEngineAnimationState_SaveData> mvAnimations;
    vyr::cContainerVec<cEngineSubMeshEntity_SaveData> mvSubMeshEntities;
};
