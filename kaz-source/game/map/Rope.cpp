/*
 * Turns a rope area of a map into an entity, builds its physics rope and drawing, and copies its
 * settings to and from a save record. The area loader fills the entity's public fields, and
 * AfterWorldLoad reads them later, so they must be complete before it runs. mbRopeCreated picks
 * the path there: a new entity builds both objects, while a restored one looks them up by its own
 * ID. The record holds just the settings; particles, motor state and attachments are saved from
 * the live rope in RopeSaveData.cpp.
 */
#include "map/Rope.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/KazBase.h"
#include "props/Prop.h"
#include "engine/Engine.h"
#include "map/AreaNodes.h"
#include "map/Area_Vars.h"
#include "map/Map.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsRope.h"
#include "physics/PhysicsWorld.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "scene/RopeEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // Where the eleven rope settings come from: the rope file's root or the area.
    class cRopeSettings
    {
    public:
        // Both pointers are borrowed, so this object must not outlive the document or the area.
        // With no element the variables are read without a check, so apVars may be null only when
        // apElem is given.
        cRopeSettings(const cXmlElement* apElem, const cResourceVarsObject* apVars,
                      const tString& asRope)
            : mpElem(apElem), mpVars(apVars), msRope(asRope)
        {
        }

        // The source is picked as a whole: once there is a rope file, a setting it lacks reads as
        // 0, even if the area has a value for it.
        float Float(const char* asName) const
        {
            const float fValue =
                mpElem ? mpElem->GetAttributeFloat(asName, 0) : mpVars->GetVarFloat(asName, 0);
            if (std::isfinite(fValue))
                return fValue;
            Warning("Rope '%s': '%s' is not a usable number; 0 is used\n", msRope.c_str(), asName);
            return 0;
        }
        // A missing text reads as empty, which for the material makes AfterWorldLoad skip the
        // material call.
        tString String(const char* asName) const
        {
            return mpElem ? mpElem->GetAttributeString(asName, "")
                          : mpVars->GetVarString(asName, "");
        }

    private:
        const cXmlElement* mpElem;
        const cResourceVarsObject* mpVars;
        tString msRope;
    };
} // namespace

// Checks for finite numbers only, not for ranges: a segment length of 0 or -1 is stored here and
// refused later by SegmentCount.
void cKazRope::ReadSettings(const cXmlElement* apFile, const cResourceVarsObject* apVars)
{
    const cRopeSettings settings(apFile, apVars, msName);
    mfSegmentLength = settings.Float("SegmentLength");
    mfDamping = settings.Float("Damping");
    mfStrength = settings.Float("Strength");
    mfStiffness = settings.Float("Stiffness");
    msMaterial = settings.String("Material");
    mfRadius = settings.Float("Radius");
    mfLengthTileAmount = settings.Float("LengthTileAmount");
    mfLengthTileSize = settings.Float("LengthTileSize");
    msSound = settings.String("Sound");
    mfSoundStartSpeed = settings.Float("SoundStartSpeed");
    mfSoundStopSpeed = settings.Float("SoundStopSpeed");
}

int cKazRope::SegmentCount(float afSegmentLength, float afMaxTotalLength, float afDistance)
{
    // Sized for the longest the rope can be; a negative or endless maximum never counts.
    const float fLongest = std::max(afMaxTotalLength, afDistance);
    // Both tests are negated so that a NaN, for which each comparison is false, is refused too.
    // The first also stops a division by zero. With segments of 0.25, a length of 500 gives 2000
    // and passes, while 501 gives 2004 and returns -1.
    if (!(afSegmentLength > 0) || !(fLongest / afSegmentLength <= kKazRopeMaxSegments))
        return -1;
    // The cast drops the fraction and four segments are added on top: 5 units at 0.3 each is
    // 16.67, so 16 + 4 = 20. Accepted results run from 4 to kKazRopeMaxSegments + 4, the same
    // upper limit that CheckNumbers puts on a saved rope, so the two must change together.
    return static_cast<int>(std::max(fLongest, 0.0f) / afSegmentLength) + 4;
}

// Only the name and ID reach the entity here; its settings keep the constructor's zeros until
// LoadFromSaveData copies them. Without a map the entity is still returned, but no list holds it.
iKazEntity* cKazRope_SaveData::CreateEntity(cKazMap* apMap)
{
    cKazRope* pRope = new cKazRope(msName, mlID, apMap);
    if (apMap)
        apMap->AddEntity(pRope);
    return pRope;
}

// A setting added to the record needs a line here and a copy in both SaveToSaveData and
// LoadFromSaveData; if one is left out, the value falls back to its default after a load.
VYR_SERIALIZE_BEGIN(cKazRope_SaveData, iKazEntity_SaveData)
VYR_SERIALIZE_VAR(mbRopeCreated, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mvStartPos, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvEndPos, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(msEndPosNode, eSerializeType_String)
VYR_SERIALIZE_VAR(msStartBody, eSerializeType_String)
VYR_SERIALIZE_VAR(msEndBody, eSerializeType_String)
VYR_SERIALIZE_VAR(mfMinTotalLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMaxTotalLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfSegmentLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfDamping, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfStrength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfStiffness, eSerializeType_Float32)
VYR_SERIALIZE_VAR(msMaterial, eSerializeType_String)
VYR_SERIALIZE_VAR(mfRadius, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLengthTileAmount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLengthTileSize, eSerializeType_Float32)
VYR_SERIALIZE_VAR(msSound, eSerializeType_String)
VYR_SERIALIZE_VAR(mfSoundStartSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfSoundStopSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbAutoMove, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfAutoMoveAcc, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfAutoMoveMaxSpeed, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazRope_SaveData)

//------------------------------------------------------------------

cKazRope::cKazRope(const tString& asName, int alID, cKazMap* apMap)
    : iKazEntity(asName, alID, apMap, eKazEntityType_Rope), mbRopeCreated(false),
      mvStartPos(0, 0, 0), mvEndPos(0, 0, 0), mfMinTotalLength(0), mfMaxTotalLength(0),
      mfSegmentLength(0), mfDamping(0), mfStrength(0), mfStiffness(0), mfRadius(0),
      mfLengthTileAmount(0), mfLengthTileSize(0), mfSoundStartSpeed(0), mfSoundStopSpeed(0),
      mbAutoMove(false), mfAutoMoveAcc(0), mfAutoMoveMaxSpeed(0), mpRope(nullptr),
      mpRopeGfx(nullptr)
{
}

// The drawing was created from the physics rope and refers to it, so it has to go first. Either
// pointer may be null, since AfterWorldLoad can stop before making one or both.
cKazRope::~cKazRope()
{
    if (mpRopeGfx && mpMap && mpMap->GetWorld())
        mpMap->GetWorld()->DestroyRopeEntity(mpRopeGfx);
    if (mpRope && mpMap && mpMap->GetPhysicsWorld())
        mpMap->GetPhysicsWorld()->DestroyRope(mpRope);
}

// Physics bodies are tried before props, so a body wins over a prop of the same name. Without a
// map both lookups are skipped and the error is logged.
iPhysicsBody* cKazRope::GetBody(const tString& asName)
{
    iPhysicsWorld* pPhysics = mpMap ? mpMap->GetPhysicsWorld() : nullptr;
    if (iPhysicsBody* pBody = pPhysics ? pPhysics->GetBody(asName) : nullptr)
        return pBody;
    iKazEntity* pProp = mpMap ? mpMap->GetEntityByName(asName, eKazEntityType_Prop, -1) : nullptr;
    // The type is tested because static_cast checks nothing itself; treating another kind of
    // entity as a prop would be undefined behaviour.
    if (pProp)
        return pProp->GetEntityType() == eKazEntityType_Prop
                   ? static_cast<iKazProp*>(pProp)->GetMainBody()
                   : nullptr;
    Error("Could not find body or entity with the name '%s'\n", asName.c_str());
    return nullptr;
}

// Needs both the physics world and the scene world. If either is absent it returns with
// mbRopeCreated untouched, so a later call can still build the rope.
void cKazRope::AfterWorldLoad()
{
    iPhysicsWorld* pPhysics = mpMap ? mpMap->GetPhysicsWorld() : nullptr;
    cWorld* pWorld = mpMap ? mpMap->GetWorld() : nullptr;
    if (pPhysics == nullptr || pWorld == nullptr)
        return;

    // The flag came from a save record, so the rope exists already or is to be found by ID. The
    // lookups succeed only if KazRestoreMapRopes has made the ropes before this runs. A miss is
    // logged and leaves that pointer null.
    if (mbRopeCreated)
    {
        // One pointer is enough to show that the rope was built or linked before, so a repeated
        // call changes nothing.
        if (mpRope || mpRopeGfx)
            return;
        mpRope = pPhysics->GetRopeFromUniqueID(mlID);
        if (mpRope == nullptr)
            Error("Cannot find rope physics entity with ID %d for kaz rope '%s'\n", mlID,
                  msName.c_str());
        mpRopeGfx = pWorld->GetRopeEntityFromUniqueID(mlID);
        if (mpRopeGfx == nullptr)
            Error("Cannot find rope gfx entity with ID %d for kaz rope '%s'\n", mlID,
                  msName.c_str());
        return;
    }
    // Set before the steps that can fail, so a rope with a missing node or a bad segment length is
    // not built by a later call; that call takes the lookup path above.
    mbRopeCreated = true;

    // The loader stores only the node's name. The position is resolved here, when the whole map is
    // there, so the order in which areas and nodes load does not matter.
    cKazNode_Pos* pNode = mpMap->GetPosNode(msEndPosNode);
    if (pNode == nullptr)
    {
        Error("Could not find end pos '%s' for rope '%s'\n", msEndPosNode.c_str(), msName.c_str());
        return;
    }
    mvEndPos = pNode->mvPos;

    // A segment of no length, or more segments than a rope can hold, is a bad setting: the
    // rope is left unbuilt rather than made of endless particles.
    const float fDistance = (mvEndPos - mvStartPos).Length();
    // The distance matters when no maximum is set: with a maximum of 0, ends 6 apart and segments
    // of 0.5, the count is 12 + 4 = 16.
    const int lSegments = SegmentCount(mfSegmentLength, mfMaxTotalLength, fDistance);
    if (lSegments < 0)
    {
        Error("Rope '%s': segment length %g cannot make a rope of length %g; it is not built\n",
              msName.c_str(), mfSegmentLength, std::max(mfMaxTotalLength, fDistance));
        return;
    }

    // An empty name means a free end and is tested first, as GetBody would log an error for it. A
    // name that is not found also gives null, and the rope is still built with that end
    // unattached.
    iPhysicsBody* pStartBody = msStartBody.empty() ? nullptr : GetBody(msStartBody);
    iPhysicsBody* pEndBody = msEndBody.empty() ? nullptr : GetBody(msEndBody);

    mpRope = pPhysics->CreateRope(msName, mvStartPos, mvEndPos);
    if (mpRope == nullptr)
        return;
    mpRope->SetMinTotalLength(mfMinTotalLength);
    mpRope->SetMaxTotalLength(mfMaxTotalLength);
    mpRope->SetSegmentLength(mfSegmentLength);
    mpRope->SetDamping(mfDamping);
    mpRope->SetStrength(mfStrength);
    mpRope->SetStiffness(mfStiffness);
    mpRope->SetMotorSound(msSound);
    mpRope->SetMotorSoundStartSpeed(mfSoundStartSpeed);
    mpRope->SetMotorSoundStopSpeed(mfSoundStopSpeed);
    mpRope->SetAutoMoveActive(mbAutoMove);
    mpRope->SetAutoMoveAcc(mfAutoMoveAcc);
    mpRope->SetAutoMoveMaxSpeed(mfAutoMoveMaxSpeed);
    // The physics rope and the drawing get the entity's own ID, which is what the lookup path
    // above searches for after a load.
    mpRope->SetUniqueID(mlID);

    if (pStartBody)
    {
        mpRope->SetAttachedStartBody(pStartBody);
        // A loose body moves with the rope's first particle instead of being held by it.
        if (pStartBody->GetMass() != 0)
            mpRope->GetStartParticle()->SetInvMass(1);
    }
    // Only the attachment is made here; the last particle keeps the inverse mass it was created
    // with.
    if (pEndBody)
        mpRope->SetAttachedEndBody(pEndBody);

    // If the drawing fails, the physics rope stays in mpRope, simulated but unseen, and the
    // destructor still frees it.
    mpRopeGfx = pWorld->CreateRopeEntity(msName, mpRope, lSegments);
    if (mpRopeGfx == nullptr)
        return;
    if (!msMaterial.empty())
        mpRopeGfx->SetMaterial(
            gpBase->mpEngine->GetResources()->GetMaterialManager()->CreateMaterial(msMaterial));
    mpRopeGfx->SetRadius(mfRadius);
    mpRopeGfx->SetLengthTileAmount(mfLengthTileAmount);
    mpRopeGfx->SetLengthTileSize(mfLengthTileSize);
    mpRopeGfx->SetUniqueID(mlID);
}

// The concrete type made here is what the unchecked casts in SaveToSaveData and LoadFromSaveData
// rely on.
iKazEntity_SaveData* cKazRope::CreateSaveData()
{
    return new cKazRope_SaveData();
}

// Copies the entity's own fields, not the live rope's: a length or speed changed on the physics
// rope after the build is not seen here, and FromRope records it instead.
void cKazRope::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEntity::SaveToSaveData(apSaveData);
    cKazRope_SaveData* pData = static_cast<cKazRope_SaveData*>(apSaveData);
    pData->mbRopeCreated = mbRopeCreated;
    pData->mvStartPos = mvStartPos;
    pData->mvEndPos = mvEndPos;
    pData->msEndPosNode = msEndPosNode;
    pData->msStartBody = msStartBody;
    pData->msEndBody = msEndBody;
    pData->mfMinTotalLength = mfMinTotalLength;
    pData->mfMaxTotalLength = mfMaxTotalLength;
    pData->mfSegmentLength = mfSegmentLength;
    pData->mfDamping = mfDamping;
    pData->mfStrength = mfStrength;
    pData->mfStiffness = mfStiffness;
    pData->msMaterial = msMaterial;
    pData->mfRadius = mfRadius;
    pData->mfLengthTileAmount = mfLengthTileAmount;
    pData->mfLengthTileSize = mfLengthTileSize;
    pData->msSound = msSound;
    pData->mfSoundStartSpeed = mfSoundStartSpeed;
    pData->mfSoundStopSpeed = mfSoundStopSpeed;
    pData->mbAutoMove = mbAutoMove;
    pData->mfAutoMoveAcc = mfAutoMoveAcc;
    pData->mfAutoMoveMaxSpeed = mfAutoMoveMaxSpeed;
}

// Leaves mpRope and mpRopeGfx alone, so AfterWorldLoad has to follow. A record saved before the
// build has mbRopeCreated false and makes it build the rope from these settings.
void cKazRope::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEntity::LoadFromSaveData(apSaveData);
    cKazRope_SaveData* pData = static_cast<cKazRope_SaveData*>(apSaveData);
    mbRopeCreated = pData->mbRopeCreated;
    mvStartPos = pData->mvStartPos;
    mvEndPos = pData->mvEndPos;
    msEndPosNode = pData->msEndPosNode;
    msStartBody = pData->msStartBody;
    msEndBody = pData->msEndBody;
    mfMinTotalLength = pData->mfMinTotalLength;
    mfMaxTotalLength = pData->mfMaxTotalLength;
    mfSegmentLength = pData->mfSegmentLength;
    mfDamping = pData->mfDamping;
    mfStrength = pData->mfStrength;
    mfStiffness = pData->mfStiffness;
    msMaterial = pData->msMaterial;
    mfRadius = pData->mfRadius;
    mfLengthTileAmount = pData->mfLengthTileAmount;
    mfLengthTileSize = pData->mfLengthTileSize;
    msSound = pData->msSound;
    mfSoundStartSpeed = pData->mfSoundStartSpeed;
    mfSoundStopSpeed = pData->mfSoundStopSpeed;
    mbAutoMove = pData->mbAutoMove;
    mfAutoMoveAcc = pData->mfAutoMoveAcc;
    mfAutoMoveMaxSpeed = pData->mfAutoMoveMaxSpeed;
}

// Bodies and the end node are kept by name and the ropes are found by ID in AfterWorldLoad, so
// there are no links to resolve beyond the base class's.
void cKazRope::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEntity::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------

cKazAreaRopeLoader::cKazAreaRopeLoader(const tString& asName) : iAreaLoader(asName) {}

// Only the translation of the area's transform is used, as the rope's start; its rotation, its
// size and the world argument have no effect.
void cKazAreaRopeLoader::Load(const tString& asName, int alID, bool abActive, const cVector3f&,
                              const cMatrixf& a_mtxTransform, cWorld*)
{
    cKazMap* pMap = gpBase->mpMapBeingLoaded;
    if (pMap == nullptr)
        return;

    cKazRope* pRope = new cKazRope(asName, alID, pMap);
    pRope->mvStartPos = a_mtxTransform.GetTranslation();
    pRope->msEndPosNode = GetVarString("EndPosNode", "");
    pRope->msStartBody = GetVarString("StartBody", "");
    pRope->msEndBody = GetVarString("EndBody", "");
    pRope->mbAutoMove = GetVarBool("AutoMove", false);
    // The most negative finite float, passed as the lowest accepted value so that negative
    // settings get through. numeric_limits min() would not do, being the smallest positive normal
    // float.
    const float fLowest = -std::numeric_limits<float>::max();
    pRope->mfAutoMoveAcc = KazAreaVarFloat(this, asName, "AutoMoveAcc", 0, fLowest);
    pRope->mfAutoMoveMaxSpeed = KazAreaVarFloat(this, asName, "AutoMoveMaxSpeed", 0, fLowest);
    pRope->mfMinTotalLength = KazAreaVarFloat(this, asName, "MinTotalLength", 0, fLowest);
    pRope->mfMaxTotalLength = KazAreaVarFloat(this, asName, "MaxTotalLength", 0, fLowest);
    const tString sRopeFile = GetVarString("RopeFile", "");

    // The document is null when no file is named, when there are no resources or when loading
    // fails. In each case ReadSettings falls back to the area's variables, but only a named file
    // logs an error.
    cResources* pResources = gpBase->mpEngine->GetResources();
    iXmlDocument* pDoc = sRopeFile.empty() || pResources == nullptr
                             ? nullptr
                             : pResources->LoadXmlDocument(sRopeFile);
    if (!sRopeFile.empty() && pDoc == nullptr)
        Error("Could not load '%s' for rope '%s'. Using set variables instead!\n",
              sRopeFile.c_str(), asName.c_str());

    // The values are copied into the rope here, so the document can be destroyed straight after.
    pRope->ReadSettings(pDoc, this);
    if (pDoc)
        pResources->DestroyXmlDocument(pDoc);

    // The entity joins the map with its fields filled in, but still without a physics rope or
    // drawing; those wait for AfterWorldLoad.
    pMap->AddEntity(pRope);
    pRope->SetActive(abActive);
}
