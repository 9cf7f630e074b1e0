/*
 * Sets up the engine's object loader for static props and, once an entity is built during a map
 * load, carries its per-instance shadow setting over to the mesh and the bodies. Separately, the
 * prop class takes its engine objects out of the map's world when it is destroyed, and a small
 * record serializes a prop's name, ID, file name and transform.
 */
#include "map/StaticProp.h"

#include "core/KazBase.h"
#include "graphics/Renderable.h"
#include "map/Map.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/MeshEntity.h"
#include "scene/World.h"

using namespace vyr;

cKazStaticPropLoader::cKazStaticPropLoader(const tString& asName) : cEntityLoader_Object(asName)
{
    mbStatic = true;
    SetRestoreLoad(true);
}

void cKazStaticPropLoader::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}

void cKazStaticPropLoader::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                     cResourceVarsObject* apInstanceVars)
{
    // Only a map load applies the setting; an entity made at another time keeps the flags the
    // object loader gave it.
    if (gpBase->mpMapBeingLoaded == nullptr || apInstanceVars == nullptr || mpEntity == nullptr)
        return;
    const bool bCastShadows = apInstanceVars->GetVarBool("CastShadows", true);
    mpEntity->SetRenderFlagBit(eRenderableFlag_ShadowCaster, bCastShadows);
    // Level geometry stops light only where its mesh casts shadows.
    for (iPhysicsBody* pBody : mvBodies)
        pBody->SetBlocksLight(bCastShadows);
}

//------------------------------------------------------------------

cKazStaticProp::cKazStaticProp(const tString& asName, int alID) : msName(asName), mlID(alID) {}

// The members are plain pointers owned by the world, so they are destroyed through it; without a
// map or world nothing is touched.
cKazStaticProp::~cKazStaticProp()
{
    cWorld* pWorld = mpMap ? mpMap->GetWorld() : nullptr;
    if (pWorld == nullptr)
        return;
    iPhysicsWorld* pPhysicsWorld = pWorld->GetPhysicsWorld();
    if (pPhysicsWorld)
    {
        // Joints go before the bodies, and each is first looked up in the physics world, so one
        // already gone is passed over.
        for (iPhysicsJoint* pJoint : mvJoints)
        {
            if (pPhysicsWorld->JointExists(pJoint))
                pPhysicsWorld->DestroyJoint(pJoint);
        }
        for (iPhysicsBody* pBody : mvBodies)
            pPhysicsWorld->DestroyBody(pBody);
    }
    if (mpMeshEntity)
        pWorld->DestroyMeshEntity(mpMeshEntity);
    for (iLight* pLight : mvLights)
        pWorld->DestroyLight(pLight);
    for (cParticleSystem* pPS : mvParticleSystems)
    {
        if (pWorld->ParticleSystemExists(pPS))
            pWorld->DestroyParticleSystem(pPS);
    }
    for (cBillboard* pBillboard : mvBillboards)
        pWorld->DestroyBillboard(pBillboard);
    for (cBeam* pBeam : mvBeams)
        pWorld->DestroyBeam(pBeam);
    for (cSoundEntity* pSound : mvSoundEntities)
        pWorld->DestroySoundEntity(pSound);
}

VYR_SERIALIZE_BEGIN_ROOT(iKazStaticProp_SaveData)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(mlID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(msFileName, eSerializeType_String)
VYR_SERIALIZE_VAR(m_mtxOnLoadTransform, eSerializeType_Matrixf)
VYR_SERIALIZE_END(iKazStaticProp_SaveData)
