/*
 * Saves the ropes drawn in a map's world with their full physics state, and makes them again on
 * load. Saving walks the rope drawings and fills one record from each with FromRope. Restoring
 * takes each record through CheckNumbers, CreateRope and ToRope, in that order: refuse bad
 * numbers, make the physics rope and drawing under their saved IDs, then put back lengths, motor,
 * particles and attachments. Props must exist before this, since attachments are looked up through
 * the map, and cKazRope's AfterWorldLoad must come after it, since it finds its rope by those IDs.
 */
#include "map/RopeSaveData.h"

#include <cmath>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Material.h"
#include "map/Entity.h"
#include "map/Map.h"
#include "map/Rope.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsRope.h"
#include "physics/PhysicsWorld.h"
#include "physics/VerletParticle.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "scene/RopeEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

// A number added to this record or the next needs a copy in both directions as well, and a place
// in CheckNumbers, or a damaged value would go straight into the simulation.
VYR_SERIALIZE_BEGIN_ROOT(cEngineVerletParticle_SaveData)
VYR_SERIALIZE_VAR(mvPosition, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvPrevPosition, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvSmoothPosition, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mfInvMass, eSerializeType_Float32)
VYR_SERIALIZE_END(cEngineVerletParticle_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cEngineRope_SaveData)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(msPhysicsName, eSerializeType_String)
VYR_SERIALIZE_VAR(mlUniquePhysicsID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlUniqueGfxID, eSerializeType_Int32)
VYR_SERIALIZE_CONTAINER(mvParticles, eSerializeType_Class)
VYR_SERIALIZE_VAR(mvStartPos, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvEndPos, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mStartBody, eSerializeType_Class)
VYR_SERIALIZE_VAR(mEndBody, eSerializeType_Class)
VYR_SERIALIZE_VAR(mvStartBodyLocalPos, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvEndBodyLocalPos, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mlMaxIterations, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfTotalLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMinTotalLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMaxTotalLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfSegmentLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfDamping, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfStrength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfStiffness, eSerializeType_Float32)
VYR_SERIALIZE_VAR(msMaterial, eSerializeType_String)
VYR_SERIALIZE_VAR(mfParticleRadius, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mlMaxSegments, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfRadius, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLengthTileAmount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLengthTileSize, eSerializeType_Float32)
VYR_SERIALIZE_VAR(msSound, eSerializeType_String)
VYR_SERIALIZE_VAR(mfSoundStartSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfSoundStopSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbMotorActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfMotorWantedLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMotorSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMotorMinSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMotorMaxSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbAutoMove, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfAutoMoveSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfAutoMoveAcc, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfAutoMoveMaxSpeed, eSerializeType_Float32)
VYR_SERIALIZE_END(cEngineRope_SaveData)

namespace
{
    // Finite and well inside the float range, so the value survives being written as text.
    bool IsSane(float afX)
    {
        // The largest float is about 3.4e38, so the limit leaves a wide margin: 2e30 is finite and
        // still refused. isfinite turns away NaN and both infinities.
        return std::isfinite(afX) && std::fabs(afX) < 1e30f;
    }

    bool IsFiniteVector(const cVector3f& avX)
    {
        return IsSane(avX.x) && IsSane(avX.y) && IsSane(avX.z);
    }

    // Ties a rope end to the body and puts the saved attachment point back: the attached
    // particle is put where that point lies now, so the attachment takes it over exactly.
    void Attach(iPhysicsRope* apRope, iPhysicsBody* apBody, const cVector3f& avLocalPos,
                bool abStart)
    {
        // The local point goes through the body's present matrix, so it does not matter if the
        // body has moved since the save. For an unturned body at (5, 2, 0), a local point of (0,
        // 1, 0) puts the particle at (5, 3, 0). Attaching first would tie the body to wherever the
        // particle happened to be.
        cVerletParticle* pParticle =
            abStart ? apRope->GetStartParticle() : apRope->GetEndParticle();
        pParticle->SetPosition(cMath::MatrixMul(apBody->GetLocalMatrix(), avLocalPos), false);
        if (abStart)
            apRope->SetAttachedStartBody(apBody);
        else
            apRope->SetAttachedEndBody(apBody);
    }

    // Where the end sits on its body, in the body's space.
    cVector3f LocalPos(iPhysicsBody* apBody, cVerletParticle* apParticle)
    {
        // The reverse of Attach: a particle at (5, 3, 0) on an unturned body at (5, 2, 0) gives
        // (0, 1, 0). A free end has no such point, and zero keeps the record finite for
        // CheckNumbers.
        if (apBody == nullptr)
            return cVector3f(0, 0, 0);
        return cMath::MatrixMul(cMath::MatrixInverse(apBody->GetLocalMatrix()),
                                apParticle->GetPosition());
    }
} // namespace

//------------------------------------------------------------------
// Particle

void cEngineVerletParticle_SaveData::FromParticle(cVerletParticle* apParticle)
{
    // The previous position is saved because Verlet integration keeps no velocity: a particle's
    // speed is the gap between its current and previous positions.
    mvPosition = apParticle->GetPosition();
    mvPrevPosition = apParticle->GetPrevPosition();
    mvSmoothPosition = apParticle->GetSmoothPosition();
    mfInvMass = apParticle->GetInvMass();
}

void cEngineVerletParticle_SaveData::ToParticle(cVerletParticle* apParticle)
{
    // The current position goes in first, so the saved previous and smoothed positions have the
    // last word. Were the previous one equal to the current one, the rope would start again at
    // rest instead of carrying on its swing.
    apParticle->SetPosition(mvPosition, false);
    apParticle->SetPrevPosition(mvPrevPosition);
    apParticle->SetSmoothPosition(mvSmoothPosition);
    apParticle->SetInvMass(mfInvMass);
}

//------------------------------------------------------------------
// Rope

bool cEngineRope_SaveData::CheckNumbers(tString* apReason) const
{
    // The record's plain floats are gathered so that one loop can test them. A single bad one
    // refuses the whole rope, because a NaN in one particle or setting would spread along the
    // chain through the constraints.
    const float vNumbers[] = {
        mfTotalLength,    mfMinTotalLength,    mfMaxTotalLength, mfSegmentLength,
        mfDamping,        mfStrength,          mfStiffness,      mfParticleRadius,
        mfRadius,         mfLengthTileAmount,  mfLengthTileSize, mfSoundStartSpeed,
        mfSoundStopSpeed, mfMotorWantedLength, mfMotorSpeedMul,  mfMotorMinSpeed,
        mfMotorMaxSpeed,  mfAutoMoveSpeed,     mfAutoMoveAcc,    mfAutoMoveMaxSpeed};
    bool bFinite = IsFiniteVector(mvStartPos) && IsFiniteVector(mvEndPos) &&
                   IsFiniteVector(mvStartBodyLocalPos) && IsFiniteVector(mvEndBodyLocalPos);
    for (float fX : vNumbers)
        bFinite = bFinite && IsSane(fX);
    // Particles are tested as well, since ToRope writes them into the chain as they are.
    for (const cEngineVerletParticle_SaveData& particle : mvParticles.mvVector)
        bFinite = bFinite && IsFiniteVector(particle.mvPosition) &&
                  IsFiniteVector(particle.mvPrevPosition) &&
                  IsFiniteVector(particle.mvSmoothPosition) && IsSane(particle.mfInvMass);
    // Holds the first reason found. The finite test has to lead, because a NaN makes every
    // comparison below it false and would pass as acceptable. For the length, 100 units in
    // segments of 0.04 would need 2500 and are refused, while segments of 0.1 need 1000 and pass.
    // The drawing may have up to 2004 segments, as SegmentCount adds four to its quotient.
    const char* sWhat = nullptr;
    if (!bFinite)
        sWhat = "holds a number that is not finite";
    // The chain is rebuilt from these two: a tiny segment would make endless particles.
    else if (mfTotalLength < 0 ||
             (mfSegmentLength > 0 && mfTotalLength / mfSegmentLength > kKazRopeMaxSegments))
        sWhat = "is longer than a rope can be built";
    else if (mlMaxSegments < 1 || mlMaxSegments > kKazRopeMaxSegments + 4)
        sWhat = "draws more segments than a rope holds";
    else if (mlMaxIterations < 0 || mlMaxIterations > 1000)
        sWhat = "asks for more constraint iterations than a rope takes";
    // On success apReason is left as it was; it is written only together with a false result.
    if (sWhat == nullptr)
        return true;
    *apReason = "rope '" + msName + "' " + sWhat;
    return false;
}

// Reads the live objects, so the record holds the rope as it is now, not as its area described it.
// The drawing must have a physics rope, which KazSaveMapRopes makes sure of. The record has to be
// new, because particles are appended to its list without clearing it.
void cEngineRope_SaveData::FromRope(cRopeEntity* apRopeEntity, cKazMap* apMap)
{
    iPhysicsRope* pRope = apRopeEntity->GetRope();
    msName = apRopeEntity->GetName();
    mlUniqueGfxID = apRopeEntity->GetUniqueID();
    msPhysicsName = pRope->GetName();
    mlUniquePhysicsID = pRope->GetUniqueID();
    // The ends are taken from the outer particles where they hang at this moment, which may be far
    // from where the rope was first built.
    mvStartPos = pRope->GetStartParticle()->GetPosition();
    mvEndPos = pRope->GetEndParticle()->GetPosition();

    // A drawing may have no material, which is saved as empty text and makes CreateRope skip the
    // material step.
    cMaterial* pMaterial = apRopeEntity->GetMaterial();
    msMaterial = pMaterial ? cString::To8Char(pMaterial->GetFullPath()) : "";
    mlMaxSegments = apRopeEntity->GetMaxSegments();

    msSound = pRope->GetMotorSound();
    mfSoundStartSpeed = pRope->GetMotorSoundStartSpeed();
    mfSoundStopSpeed = pRope->GetMotorSoundStopSpeed();
    mfParticleRadius = pRope->GetParticleRadius();

    mfRadius = apRopeEntity->GetRadius();
    mfLengthTileAmount = apRopeEntity->GetLengthTileAmount();
    mfLengthTileSize = apRopeEntity->GetLengthTileSize();

    // Pointers mean nothing after a load, so each attached body is saved as a pair of IDs, along
    // with the point where the rope holds it.
    mStartBody = KazGetIdPairFromBody(pRope->GetAttachedStartBody(), apMap);
    mEndBody = KazGetIdPairFromBody(pRope->GetAttachedEndBody(), apMap);
    mvStartBodyLocalPos = LocalPos(pRope->GetAttachedStartBody(), pRope->GetStartParticle());
    mvEndBodyLocalPos = LocalPos(pRope->GetAttachedEndBody(), pRope->GetEndParticle());

    mlMaxIterations = pRope->GetMaxIterations();
    mfTotalLength = pRope->GetTotalLength();
    mfMinTotalLength = pRope->GetMinTotalLength();
    mfMaxTotalLength = pRope->GetMaxTotalLength();
    mfSegmentLength = pRope->GetSegmentLength();
    mfDamping = pRope->GetDamping();
    mfStrength = pRope->GetStrength();
    mfStiffness = pRope->GetStiffness();
    mbMotorActive = pRope->GetMotorActive();
    mfMotorWantedLength = pRope->GetMotorWantedLength();
    mfMotorSpeedMul = pRope->GetMotorSpeedMul();
    mfMotorMinSpeed = pRope->GetMotorMinSpeed();
    mfMotorMaxSpeed = pRope->GetMotorMaxSpeed();

    mbAutoMove = pRope->GetAutoMoveActive();
    mfAutoMoveSpeed = pRope->GetAutoMoveSpeed();
    mfAutoMoveAcc = pRope->GetAutoMoveAcc();
    mfAutoMoveMaxSpeed = pRope->GetAutoMoveMaxSpeed();

    // Particles are stored in chain order from the list, and ToRope relies on that order to match
    // them up again.
    for (cVerletParticle* pParticle : pRope->GetParticleList())
    {
        mvParticles.mvVector.emplace_back();
        mvParticles.mvVector.back().FromParticle(pParticle);
    }
}

// Makes the pair of objects and sets what belongs to their creation; the moving state is left to
// ToRope. apMap is used without a check, so it must not be null. The numbers are used as they
// stand, so CheckNumbers has to come first.
cRopeEntity* cEngineRope_SaveData::CreateRope(cKazMap* apMap)
{
    iPhysicsWorld* pPhysics = apMap->GetPhysicsWorld();
    cWorld* pWorld = apMap->GetWorld();
    iPhysicsRope* pRope =
        pPhysics ? pPhysics->CreateRope(msPhysicsName, mvStartPos, mvEndPos) : nullptr;
    if (pRope == nullptr || pWorld == nullptr)
    {
        Warning("Could not create saved rope '%s'\n", msName.c_str());
        return nullptr;
    }
    // The saved ID, not a new one, is what lets the owning cKazRope find this rope again.
    pRope->SetUniqueID(mlUniquePhysicsID);
    pRope->SetParticleRadius(mfParticleRadius);
    pRope->SetMotorSound(msSound);
    pRope->SetMotorSoundStartSpeed(mfSoundStartSpeed);
    pRope->SetMotorSoundStopSpeed(mfSoundStopSpeed);

    // The drawing is created from the physics rope, so it can only come second.
    cRopeEntity* pEntity = pWorld->CreateRopeEntity(msName, pRope, mlMaxSegments);
    if (pEntity == nullptr)
    {
        Warning("Could not create saved rope '%s'\n", msName.c_str());
        // No entity has linked to the rope yet, so without a drawing nobody would ever free it; it
        // is destroyed here.
        pPhysics->DestroyRope(pRope);
        return nullptr;
    }
    pEntity->SetUniqueID(mlUniqueGfxID);
    pEntity->SetRadius(mfRadius);
    pEntity->SetLengthTileAmount(mfLengthTileAmount);
    pEntity->SetLengthTileSize(mfLengthTileSize);

    // Looked up by file name among the game's resources, wherever the path pointed.
    const tString sMaterial = cString::GetFileName(msMaterial);
    // Folders are dropped: a saved "maps/old/cord.mat" is looked up as "cord.mat". If no material
    // comes back, the drawing keeps the one it was created with.
    if (!sMaterial.empty())
    {
        cMaterialManager* pManager = gpBase->mpEngine->GetResources()->GetMaterialManager();
        if (cMaterial* pMaterial = pManager->CreateMaterial(sMaterial))
            pEntity->SetMaterial(pMaterial);
    }
    return pEntity;
}

// Order matters throughout: first the lengths, which decide how many particles the chain has, then
// the motor and auto-move, then the particles, and the bodies last.
void cEngineRope_SaveData::ToRope(cRopeEntity* apRopeEntity, cKazMap* apMap)
{
    iPhysicsRope* pRope = apRopeEntity->GetRope();
    pRope->SetMaxIterations(mlMaxIterations);
    // The chain is rebuilt from the total and segment lengths, so both are set before any particle
    // is restored; setting them afterwards could throw the restored positions away.
    pRope->SetTotalLength(mfTotalLength);
    pRope->SetMinTotalLength(mfMinTotalLength);
    pRope->SetMaxTotalLength(mfMaxTotalLength);
    pRope->SetSegmentLength(mfSegmentLength);
    pRope->SetDamping(mfDamping);
    pRope->SetStrength(mfStrength);
    pRope->SetStiffness(mfStiffness);

    // Switching the motor on stops auto-move, so auto-move comes after it.
    pRope->SetMotorActive(mbMotorActive);
    pRope->SetMotorWantedLength(mfMotorWantedLength);
    pRope->SetMotorSpeedMul(mfMotorSpeedMul);
    pRope->SetMotorMinSpeed(mfMotorMinSpeed);
    pRope->SetMotorMaxSpeed(mfMotorMaxSpeed);
    pRope->SetAutoMoveActive(mbAutoMove);
    // The saved speed follows the switch, so a rope caught in mid-move goes on at that speed.
    pRope->SetAutoMoveSpeed(mfAutoMoveSpeed);
    pRope->SetAutoMoveAcc(mfAutoMoveAcc);
    pRope->SetAutoMoveMaxSpeed(mfAutoMoveMaxSpeed);

    // Paired while both last: a hand-made list may be shorter than the rebuilt chain.
    tVerletParticleList& lstParticles = pRope->GetParticleList();
    // With 12 records for 10 particles the last two records are ignored. With 8 records the last
    // two particles keep the places the build gave them, and the warning below tells of it.
    auto itRecord = mvParticles.mvVector.begin();
    for (auto it = lstParticles.begin();
         it != lstParticles.end() && itRecord != mvParticles.mvVector.end(); ++it, ++itRecord)
        itRecord->ToParticle(*it);
    if (mvParticles.mvVector.size() < lstParticles.size())
        Warning("Saved rope '%s' has %d particles for a chain of %d; the rest stay as built\n",
                msName.c_str(), (int)mvParticles.mvVector.size(), (int)lstParticles.size());

    // Only props' bodies are saved as pairs; a free end is (-1, -1).
    auto PropBody = [apMap](const cKazIdPair& aPair)
    { return apMap ? apMap->GetBodyFromEntityBodyIdPair(aPair, eKazEntityType_Prop) : nullptr; };
    // Attaching comes after the particles because Attach moves the end particle to its point on
    // the body; ToParticle would otherwise pull it back to its saved place. If the lookup gives no
    // body, the end stays unattached at its restored position.
    if (iPhysicsBody* pBody = PropBody(mStartBody))
        Attach(pRope, pBody, mvStartBodyLocalPos, true);
    if (iPhysicsBody* pBody = PropBody(mEndBody))
        Attach(pRope, pBody, mvEndBodyLocalPos, false);
}

//------------------------------------------------------------------

cKazIdPair KazGetIdPairFromBody(iPhysicsBody* apBody, cKazMap* apMap)
{
    // The pair for a free end, in which neither half names anything.
    if (apBody == nullptr)
        return cKazIdPair(-1, -1);
    if (apMap)
    {
        // Goes through the bodies of every prop until one matches, so the cost of a save grows
        // with the number of props for each attached end.
        for (iKazEntity* pEntity : apMap->GetEntityList())
        {
            // ToRope looks pairs up among props alone, so a match in another kind of entity would
            // be of no use to it.
            if (pEntity->GetEntityType() != eKazEntityType_Prop)
                continue;
            // The second half is the body's unique ID, not its index: if the body at index 2 of
            // prop 40 has the unique ID 7, the pair is (40, 7).
            for (int i = 0; i < pEntity->GetBodyNum(); ++i)
                if (pEntity->GetBody(i) == apBody)
                    return cKazIdPair(pEntity->GetID(), apBody->GetUniqueID());
        }
    }
    // A body that belongs to no prop keeps its own ID, but with -1 in place of an entity.
    return cKazIdPair(-1, apBody->GetUniqueID());
}

// Walks the drawings rather than the physics ropes, so a physics rope without a drawing is not
// saved. Records are appended and the list is not cleared, so the caller should pass an empty one.
void KazSaveMapRopes(cKazMap* apMap, cContainerList<cEngineRope_SaveData>& alstRopes)
{
    cWorld* pWorld = apMap->GetWorld();
    if (pWorld == nullptr)
        return;
    cRopeEntityIterator it = pWorld->GetRopeEntityIterator();
    while (it.HasNext())
    {
        cRopeEntity* pRope = it.Next();
        // FromRope uses the physics rope without a check, so a drawing that has none is passed
        // over.
        if (pRope->GetRope() == nullptr)
            continue;
        // The record is added empty and filled in place, which spares copying its whole particle
        // list.
        alstRopes.mlstList.emplace_back();
        alstRopes.mlstList.back().FromRope(pRope, apMap);
    }
}

// Records are independent: one that is refused or cannot be made is logged and the rest are still
// restored. The cKazRope that owned a skipped rope will then find nothing under its ID and log
// that as well.
void KazRestoreMapRopes(cKazMap* apMap, cContainerList<cEngineRope_SaveData>& alstRopes)
{
    for (cEngineRope_SaveData& record : alstRopes.mlstList)
    {
        tString sReason;
        // Comes before anything is created, since CreateRope hands the end positions and the
        // segment count straight to the engine.
        if (!record.CheckNumbers(&sReason))
        {
            Warning("Saved %s; it is not made again\n", sReason.c_str());
            continue;
        }
        // ToRope needs both the drawing and its physics rope, and CreateRope returns a drawing
        // only when it has made the two.
        if (cRopeEntity* pRope = record.CreateRope(apMap))
            record.ToRope(pRope, apMap);
    }
}
