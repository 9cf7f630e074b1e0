// cKazProp_Object: each impact on its bodies weighed for breaking and for hurting a character,
// and the break itself; the body callback's hook that reports the impacts.
#include "props/Prop_Object_BodyCallback.h"

#include "core/KazBase.h"
#include "enemies/Enemy.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsMaterial.h"
#include "props/Prop_Object.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "specialprops/Prop_Item.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // The body keeps its mass centre in its own space, so it has to go through the body's matrix
    // before it can be compared with a contact or a break centre in the world.
    cVector3f WorldMassCentre(iPhysicsBody* apBody)
    {
        return cMath::MatrixMul(apBody->GetLocalMatrix(), apBody->GetMassCentre());
    }

    // Gives a unit vector, except for two points closer than 1e-8: their tiny difference comes
    // back as it is, because normalizing it would divide by almost zero.
    cVector3f DirectionFrom(const cVector3f& avFrom, const cVector3f& avTo)
    {
        cVector3f vDir = avTo - avFrom;
        if (vDir.Length() > 1e-8f)
            vDir.Normalize();
        return vDir;
    }
} // namespace

void cKazProp_Object_BodyCallback::OnBodyCollide(iPhysicsBody* apBody, iPhysicsBody* apOther,
                                                 cPhysicsContactData* apContactData)
{
    if (apContactData)
        mpObject->OnImpact(apBody, apOther, apContactData->mvContactPosition,
                           apContactData->mvContactNormal);
}

//------------------------------------------------------------------

float cKazProp_Object::ImpactEnergy(iPhysicsBody* apOwn, iPhysicsBody* apOther,
                                    const cVector3f& avContactPos, const cVector3f& avNormal)
{
    float fEnergy = 0;
    for (iPhysicsBody* pBody : {apOwn, apOther})
    {
        // A static body has mass 0 and adds nothing, so a hit against a wall is judged by the
        // moving body alone.
        if (pBody == nullptr || pBody->GetMass() == 0)
            continue;
        const cVector3f vCentre = WorldMassCentre(pBody);
        const cVector3f vVel = pBody->GetVelocityAtPosition(avContactPos);
        cVector3f vNormal = avNormal;
        if (!(cMath::Vector3Dot(avContactPos - vCentre, avNormal) > 0))
            vNormal = vNormal * -1.0f;
        // Only the speed along the normal counts, so a body that scrapes along a surface adds
        // little. A mass of 10 at speed 3 along the normal adds 30, and a second body of mass 5 at
        // speed 2 brings the sum to 40.
        fEnergy += pBody->GetMass() * std::fabs(cMath::Vector3Dot(vVel, vNormal));
    }
    return fEnergy;
}

void cKazProp_Object::OnImpact(iPhysicsBody* apOwn, iPhysicsBody* apOther,
                               const cVector3f& avContactPos, const cVector3f& avNormal)
{
    if (mbBreakActive && ImpactEnergy(apOwn, apOther, avContactPos, avNormal) > mfBreakMinEnergy)
        Break();

    // A character is hurt through its character body's entity, which the enemy loader sets
    // to the enemy; the player's character body has none, so what the player throws never
    // hurts the player.
    iCharacterBody* pChar = apOther ? apOther->GetCharacterBody() : nullptr;
    if (pChar == nullptr || apOwn == nullptr || pChar->GetUserData() == nullptr)
        return;
    // The whole speed of the own body decides here, whatever its direction, and the character's
    // speed plays no part: walking into a resting object hurts nobody. A speed equal to the
    // minimum already hurts.
    if (apOwn->GetLinearVelocity().Length() >= mfMinHitDamageSpeed)
        static_cast<iKazEnemy*>(pChar->GetUserData())
            ->GiveDamage(mfHitDamageAmount, mlHitDamageStrength);
}

void cKazProp_Object::Break()
{
    // The flag must be set before the map is asked to destroy the object, since
    // BeforePropDestruction uses it to tell a break from a plain removal.
    mbIsBroken = true;
    if (mpMap)
        mpMap->DestroyEntity(this);
}

void cKazProp_Object::OnHealthChange()
{
    if (mfHealth <= 0 && mbBreakActive)
        Break();
}

// Each piece gets mfBreakImpulse along the line from the centre to its mass centre, plus avVelAdd
// unscaled. With an impulse of 3, a piece lying along x and an added (0, 0, 2), the result is (3,
// 0, 2). A piece exactly on the centre gets only avVelAdd.
void cKazProp_Object::PushBodiesFrom(const std::vector<iPhysicsBody*>& avBodies,
                                     const cVector3f& avCentre, const cVector3f& avVelAdd)
{
    for (iPhysicsBody* pBody : avBodies)
    {
        if (pBody == nullptr)
            continue;
        pBody->AddImpulse(DirectionFrom(avCentre, WorldMassCentre(pBody)) * mfBreakImpulse +
                          avVelAdd);
    }
}

void cKazProp_Object::BeforePropDestruction()
{
    // An object removed without Break leaves here, with no debris, item, sound or callback. The
    // test for empty bodies also guarantees that index 0 below exists.
    if (!mbIsBroken || !mbBreakActive || mvBodies.empty() || mbDisableBreakable || mpMap == nullptr)
        return;
    cWorld* pWorld = mpMap->GetWorld();

    // The align body gives the place, rotation and velocity that the debris and effects start
    // from. An empty or unknown name falls back to the first body.
    int lAlign = 0;
    if (!msBreakEntityAlignBody.empty())
    {
        lAlign = GetBodyIndexFromName(msBreakEntityAlignBody);
        if (lAlign < 0)
        {
            Warning("Body '%s' was not found in object '%s'\n", msBreakEntityAlignBody.c_str(),
                    msName.c_str());
            lAlign = 0;
        }
    }
    iPhysicsBody* pAlignBody = mvBodies[static_cast<size_t>(lAlign)];
    cMatrixf mtxAlign = pAlignBody->GetLocalMatrix();
    const cVector3f vAlignVel = pAlignBody->GetLinearVelocity();

    // Here the object's own bodies serve as the pieces, so no debris entity is created. The align
    // matrix becomes the plain average of the body positions without rotation, and the item and
    // effects below appear there: bodies at x 0 and 2 give x 1.
    if (mbBreakDestroyJoints)
    {
        for (iPhysicsJoint*& pJoint : mvJoints)
        {
            if (pJoint)
                pJoint->Break();
            pJoint = nullptr;
        }
        cVector3f vCentre(0, 0, 0);
        for (iPhysicsBody* pBody : mvBodies)
            vCentre += pBody->GetLocalPosition();
        vCentre = vCentre / static_cast<float>(mvBodies.size());
        mtxAlign = cMath::MatrixTranslate(vCentre);
        PushBodiesFrom(mvBodies, vCentre, cVector3f(0, 0, 0));
    }
    else if (!msBreakEntity.empty())
    {
        const cMatrixf mtxExtra =
            static_cast<size_t>(lAlign) < mvBodyExtraData.size()
                ? mvBodyExtraData[static_cast<size_t>(lAlign)].m_mtxLocalTransform
                : cMatrixf::Identity;
        // Taking the body's local transform back out gives the place of the entity's origin, which
        // is what CreateEntity expects. An unrotated body with an offset of 1 up that is now at
        // height 5 puts the debris at height 4.
        const cMatrixf mtxDebris =
            cMath::MatrixMul(pAlignBody->GetLocalMatrix(), cMath::MatrixInverse(mtxExtra));
        // Cleared first, so that a failed creation reads as null below and not as some entity made
        // earlier.
        mpMap->SetLatestEntity(nullptr);
        mpMap->CreateEntity(msName + "_broken", msBreakEntity, mtxDebris, mvOnLoadScale);
        iKazEntity* pDebris = mpMap->GetLatestEntity();
        if (pDebris && mpMap->EntityExists(pDebris) &&
            pDebris->GetEntityType() == eKazEntityType_Prop)
        {
            if (GetFullGameSave())
                pDebris->SetFullGameSave(true);
            PushBodiesFrom(static_cast<iKazProp*>(pDebris)->mvBodies, mtxDebris.GetTranslation(),
                           vAlignVel);
        }
    }

    // Connected props already exist in the map; they are switched on and pushed away like debris.
    // A missing name is reported and the rest still get their turn.
    for (const tString& sName : mvConnectedProps)
    {
        iKazEntity* pEntity = mpMap->GetEntityByName(sName, eKazEntityType_Prop, -1);
        if (pEntity == nullptr)
        {
            Error("Could not find prop '%s' which is connected to '%s'\n", sName.c_str(),
                  msName.c_str());
            continue;
        }
        pEntity->SetActive(true);
        PushBodiesFrom(static_cast<iKazProp*>(pEntity)->mvBodies, mtxAlign.GetTranslation(),
                       vAlignVel);
    }

    if (!msContainedItem.empty())
    {
        mpMap->SetLatestEntity(nullptr);
        mpMap->CreateEntity(msName + "_item", msContainedItem, mtxAlign, cVector3f(1, 1, 1));
        // The item remembers where it came from, so a saved map knows this container's item
        // still lies about.
        iKazEntity* pItem = mpMap->GetLatestEntity();
        if (pItem && pItem->GetEntityType() == eKazEntityType_Prop &&
            static_cast<iKazProp*>(pItem)->GetPropType() == eKazPropType_Item)
            static_cast<cKazProp_Item*>(pItem)->mlSpawnContainerID = mlID;
    }

    if (pWorld && !msBreakSound.empty())
    {
        cSoundEntity* pSound =
            pWorld->CreateSoundEntity(msName + "_BreakSound", msBreakSound, true);
        if (pSound)
            pSound->SetPosition(mtxAlign.GetTranslation());
    }
    if (pWorld && !msBreakParticleSystem.empty())
    {
        cParticleSystem* pPS = pWorld->CreateParticleSystem(
            msName + "_BreakPS", msBreakParticleSystem, cVector3f(1, 1, 1), true);
        if (pPS)
            pPS->SetMatrix(mtxAlign);
    }

    // Runs last, so the script function finds the debris, connected props and item already in
    // place.
    RunCallbackFunc("Break");
}
