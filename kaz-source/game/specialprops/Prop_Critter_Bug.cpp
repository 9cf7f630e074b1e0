/*
 * Steers a bug by summing wander, flight from the player and a pull home into one velocity, while
 * falling speed is kept apart in mvGravityVel. Each step first settles whether the player is near
 * enough to scare the bug, and that answer governs pausing, steering, speed cap and sound. The
 * loader creates the bug and fills in its tuning values, and the save methods add the sound
 * countdown to what the base class stores.
 */
#include "specialprops/Prop_Critter_Bug.h"

#include <cmath>

#include "core/KazBase.h"
#include "math/Math.h"
#include "math/MathConstants.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "specialprops/SpecialPropVars.h"

using namespace vyr;

namespace
{
    float Random(const cVector2f& avRange)
    {
        return cMath::RandRectf(avRange.x, avRange.y);
    }

    // A random level direction: the unit X axis turned about Y, so the length stays 1 and callers
    // scale it.
    cVector3f RandomOnY()
    {
        return cMath::MatrixMul(cMath::MatrixRotateY(cMath::RandRectf(0, kfTwoPi)),
                                cVector3f(1, 0, 0));
    }
} // namespace

cKazCritter_Bug::cKazCritter_Bug(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp_CritterBase(asName, alID, apMap), mfPlaySoundCount(cMath::RandRectf(1, 5)),
      mfPauseCount(cMath::RandRectf(1, 3)), mbPaused(false)
{
}

void cKazCritter_Bug::UpdateVelocity(float afTimeStep)
{
    iCharacterBody* pPlayer = gpBase->mpPlayer->GetCharacterBody();
    // Without a player body the step ends before any timer, steering or gravity changes.
    if (pPlayer == nullptr)
        return;
    const cVector3f vFeet = pPlayer->GetFeetPosition();
    const cVector3f vPos = GetBodyPosition();
    const float fDistSqr = (vFeet - vPos).SqrLength();
    // Squares are compared to spare a root: a flee distance of 3 gives 9, so a player 2.9 units
    // away scares the bug and one at 3 does not.
    const bool bScared = mfPlayerFleeDistance * mfPlayerFleeDistance > fDistSqr;
    if (bScared)
        mbPaused = false;

    if (mbHasRandomPauses && !bScared)
    {
        // The countdown stands still while the bug is scared. A pause cut short with 2 seconds
        // left thus turns into 2 seconds of walking once the bug is calm, and then the next pause
        // starts.
        mfPauseCount -= afTimeStep;
        if (mfPauseCount < 0)
        {
            mbPaused = !mbPaused;
            mfPauseCount = Random(mbPaused ? mvRandomPauseTimeMinMax : mvRandomMoveTimeMinMax);
        }
    }

    if (mbPaused)
        mvVel -= mvVel * afTimeStep * 3;
    else
    {
        cVector3f vHeading;
        if (mvVel.x != 0 || mvVel.y != 0 || mvVel.z != 0)
            vHeading = SafeNormalize(mvVel);
        else if (!mlstHeadings.empty())
            vHeading = mlstHeadings.back();
        else
            vHeading = RandomOnY();
        // The push aims at a random point on a circle ahead of the bug. With a distance of 2, a
        // radius of 1 and a level heading, its forward part stays between 1 and 3, so the path
        // bends without doubling back.
        const cVector3f vOffset = RandomOnY() * mfWanderCircleRadius;
        mvVel += (vHeading * mfWanderCircleDist + vOffset) * afTimeStep;

        if (bScared)
        {
            const float fDist = std::sqrt(fDistSqr);
            // Nearness strengthens the flight: the factor is 2 at half a unit and 0.25 at 4 units.
            // The fixed value avoids a division by zero.
            const float fInv = fDist == 0 ? 10000.0f : 1.0f / fDist;
            const cVector3f vAway = SafeNormalize(cVector3f(vPos.x - vFeet.x, 0, vPos.z - vFeet.z));
            // The cap of the step before: a newly scared bug still steers at its calm speed.
            mvVel += (vAway * mfMaxSpeed - mvVel) * mfFleeMul * fInv * afTimeStep;
            mfMaxSpeed = mfMaxSpeedAfraid;
        }
        else
            mfMaxSpeed = mfMaxSpeedNormal;

        // The pull home grows with distance: 0.2 * 5 gives a blend of 1 times the time step at 5
        // units out, and 2 times at 10. Close to home, wandering wins.
        const float fHomeDist = (vPos - mvSwarmPoint).Length();
        const cVector3f vT =
            SafeNormalize(cVector3f(mvSwarmPoint.x - vPos.x, 0, mvSwarmPoint.z - vPos.z));
        mvVel += cVector3f(mfMaxSpeed * vT.x - mvVel.x, -mvVel.y, mfMaxSpeed * vT.z - mvVel.z) *
                 0.2f * fHomeDist * afTimeStep;
    }

    mfPlaySoundCount -= afTimeStep;
    if (mfPlaySoundCount < 0)
    {
        mfPlaySoundCount = Random(bScared ? mvScaredSoundRandMinMax : mvNormalSoundRandMinMax);
        PlaySound("Critter_BugSound", bScared ? msScaredSound : msNormalSound, true, true);
    }

    // The cap has to follow all the steering, since each push adds to mvVel unchecked. During a
    // pause the cap of the last moving step still holds.
    if (mvVel.Length() > mfMaxSpeed)
        mvVel = SafeNormalize(mvVel) * mfMaxSpeed;

    // Being a separate vector, the fall is not slowed by the cap above; it has its own limit of
    // 10.
    mvGravityVel.y -= mfGravity * afTimeStep;
    mvGravityVel = cMath::Vector3MaxLength(mvGravityVel, 10);
}

//------------------------------------------------------------------
// Save data

iKazEntity_SaveData* cKazCritter_Bug::CreateSaveData()
{
    return new cKazCritter_Bug_SaveData();
}

void cKazCritter_Bug::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp_CritterBase::SaveToSaveData(apSaveData);
    static_cast<cKazCritter_Bug_SaveData*>(apSaveData)->mfPlaySoundCount = mfPlaySoundCount;
}

void cKazCritter_Bug::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp_CritterBase::LoadFromSaveData(apSaveData);
    mfPlaySoundCount = static_cast<cKazCritter_Bug_SaveData*>(apSaveData)->mfPlaySoundCount;
}

void cKazCritter_Bug::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp_CritterBase::SetupSaveData(apSaveData);
}

VYR_SERIALIZE_BEGIN(cKazCritter_Bug_SaveData, iKazProp_CritterBase_SaveData)
VYR_SERIALIZE_VAR(mfPlaySoundCount, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazCritter_Bug_SaveData)

//------------------------------------------------------------------
// Loader

cKazPropLoader_Critter_Bug::cKazPropLoader_Critter_Bug(const tString& asName)
    : iKazPropLoader_Critter(asName)
{
}

iKazProp* cKazPropLoader_Critter_Bug::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazCritter_Bug(asName, alID, apMap);
}

void cKazPropLoader_Critter_Bug::LoadCritterVariables(iKazProp* apProp, cXmlElement*)
{
    // The cast relies on CreateProp above making exactly this type.
    cKazCritter_Bug* pBug = static_cast<cKazCritter_Bug*>(apProp);
    const tString& sName = pBug->GetName();
    pBug->mfMaxSpeedNormal = KazReadFiniteFloat(this, sName, "MaxSpeedNormal", 0);
    pBug->mfMaxSpeedAfraid = KazReadFiniteFloat(this, sName, "MaxSpeedAfraid", 0);
    // Overwritten before its first use: every step that is not paused sets the cap.
    pBug->mfMaxSpeed = pBug->mfMaxSpeedNormal;
    pBug->mfMaxSpeed = KazReadFiniteFloat(this, sName, "MaxSpeed", 0);
    pBug->mfGravity = KazReadFiniteFloat(this, sName, "Gravity", 0);
    pBug->mfPlayerFleeDistance = KazReadFiniteFloat(this, sName, "PlayerFleeDistance", 0);
    pBug->mfFleeMul = KazReadFiniteFloat(this, sName, "FleeMul", 0);
    pBug->mfBackToSpawnPointMul = KazReadFiniteFloat(this, sName, "BackToSpawnPointMul", 0);
    pBug->mfWanderCircleRadius = KazReadFiniteFloat(this, sName, "WanderCircleRadius", 0);
    pBug->mfWanderCircleDist = KazReadFiniteFloat(this, sName, "WanderCircleDist", 0);
    pBug->mbHasRandomPauses = ReadBool(this, sName, "HasRandomPauses", false);
    pBug->mvRandomPauseTimeMinMax =
        ReadVector2(this, sName, "RandomPauseTimeMinMax", cVector2f(0, 0));
    pBug->mvRandomMoveTimeMinMax =
        ReadVector2(this, sName, "RandomMoveTimeMinMax", cVector2f(0, 0));
    pBug->msNormalSound = GetVarString("NormalSound", "");
    pBug->mvNormalSoundRandMinMax =
        ReadVector2(this, sName, "NormalSoundRandMinMax", cVector2f(0, 0));
    pBug->msScaredSound = GetVarString("ScaredSound", "");
    pBug->mvScaredSoundRandMinMax =
        ReadVector2(this, sName, "ScaredSoundRandMinMax", cVector2f(0, 0));
    gpBase->PreloadSound(pBug->msNormalSound);
    gpBase->PreloadSound(pBug->msScaredSound);
}
