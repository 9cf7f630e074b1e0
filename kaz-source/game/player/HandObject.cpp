/*
 * Manages the mesh, billboards, particle systems and lights of an object held in the hands.
 * CreateEntity asks the world to load the object's entity file; during that call the loader's
 * AfterLoad passes the created entities to the hand object, which then places the mesh by its
 * offset matrix. The settings must therefore be loaded, and the loader pointed at this object,
 * before CreateEntity runs. DestroyEntity removes the entities from a living world, while Reset
 * drops the pointers and releases the mesh.
 */
#include "player/HandObject.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "map/Map.h"
#include "math/Math.h"
#include "player/PlayerHands.h"
#include "graphics/Mesh.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "scene/BillBoard.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"

using namespace vyr;

namespace
{
    cMeshManager* MeshManager()
    {
        return gpBase->mpEngine ? gpBase->mpEngine->GetResources()->GetMeshManager() : nullptr;
    }
} // namespace

iKazHandObject::iKazHandObject(const tString& asName, cKazPlayerHands* apHands)
    : mpMesh(nullptr), mpMeshEntity(nullptr), mpHands(apHands), msName(asName),
      m_mtxOffset(cMatrixf::Identity)
{
}

// Releases the mesh reference taken in AfterLoad. The entities are not destroyed here; that is the
// work of DestroyEntity.
iKazHandObject::~iKazHandObject()
{
    if (mpMesh && MeshManager())
        MeshManager()->Destroy(mpMesh);
}

bool iKazHandObject::LoadMainData(cXmlElement* apMain)
{
    msModelFile = apMain->GetAttributeString("Model", "");
    return true;
}

void iKazHandObject::LoadSettings(cXmlElement* apSettings)
{
    const cVector3f vScale = apSettings->GetAttributeVector3f("OffsetScale", cVector3f(1, 1, 1));
    const cVector3f vRot = apSettings->GetAttributeVector3f("OffsetRotation", cVector3f(0, 0, 0));
    const cVector3f vPos = apSettings->GetAttributeVector3f("OffsetPosition", cVector3f(0, 0, 0));
    // Scale is applied first, then rotation. The translation is set last and so is not scaled:
    // with scale 2, no rotation and position (0, 0, 1), the point (1, 0, 0) ends at (2, 0, 1).
    m_mtxOffset =
        cMath::MatrixMul(cMath::MatrixRotate(cVector3f(cMath::ToRad(vRot.x), cMath::ToRad(vRot.y),
                                                       cMath::ToRad(vRot.z)),
                                             eEulerRotationOrder_XYZ),
                         cMath::MatrixScale(vScale));
    m_mtxOffset.SetTranslation(vPos);
    msAnimIdle = apSettings->GetAttributeString("HandsAnim_Idle", "");
    msAnimDraw = apSettings->GetAttributeString("HandsAnim_Draw", "");
    msAnimHolster = apSettings->GetAttributeString("HandsAnim_Holster", "");
    msAttachBoneName = apSettings->GetAttributeString("AttachBoneName", "attachpoint");
    LoadImplementedVars(apSettings);
}

void iKazHandObject::CreateEntity(cKazMap* apMap)
{
    // An existing mesh entity makes a second call do nothing, so the object is not created twice.
    if (mpMeshEntity || apMap == nullptr || apMap->GetWorld() == nullptr)
        return;
    // A name "lamp" with the model file "lamp.ent" gives "models/player/lamp/lamp.ent".
    const tString sFile = "models/player/" + msName + "/" + msModelFile;
    apMap->GetWorld()->CreateEntity("PlayerHands", cMatrixf::Identity, sFile, -1, true,
                                    cVector3f(1, 1, 1), nullptr, false);
    // Set by AfterLoad during the call above, which is why the call's result is not stored. It
    // stays null when the load yields no mesh entity; the hook below runs even then.
    if (mpMeshEntity)
    {
        mpMeshEntity->SetMatrix(m_mtxOffset);
        mpMeshEntity->SetRenderFlagBit(eRenderableFlag_ShadowCaster, false);
        mpMeshEntity->SetRenderFlagBit(eRenderableFlag_VisibleInReflection, false);
    }
    ImplementedCreateEntity(apMap);
}

void iKazHandObject::DestroyEntity(cKazMap* apMap)
{
    cWorld* pWorld = apMap ? apMap->GetWorld() : nullptr;
    if (pWorld)
    {
        if (mpMeshEntity)
            pWorld->DestroyMeshEntity(mpMeshEntity);
        for (cBillboard* pBillboard : mvBillboards)
            pWorld->DestroyBillboard(pBillboard);
        // A particle system may already have left the world, so its pointer is checked before it
        // is used.
        for (cParticleSystem* pPS : mvParticleSystems)
            if (pWorld->ParticleSystemExists(pPS))
                pWorld->DestroyParticleSystem(pPS);
        for (iLight* pLight : mvLights)
            pWorld->DestroyLight(pLight);
    }
    // Runs even for a null map, and before the hook, so ImplementedDestroyEntity sees empty lists.
    ResetEntityContainers();
    ImplementedDestroyEntity(apMap);
}

void iKazHandObject::ResetEntityContainers()
{
    mpMeshEntity = nullptr;
    mvBillboards.clear();
    mvParticleSystems.clear();
    mvLights.clear();
}

void iKazHandObject::Reset()
{
    ResetEntityContainers();
    if (mpMesh && MeshManager())
        MeshManager()->Destroy(mpMesh);
    // Cleared so that the destructor does not release the same reference again, and so that the
    // next AfterLoad takes a new one.
    mpMesh = nullptr;
    ImplementedReset();
}

void iKazHandObject::SetSetEntitiesVisible(bool abX)
{
    if (mpMeshEntity)
    {
        mpMeshEntity->SetVisible(abX);
        mpMeshEntity->SetActive(abX);
    }
    for (cBillboard* pBillboard : mvBillboards)
        pBillboard->SetVisible(abX);
    for (cParticleSystem* pPS : mvParticleSystems)
    {
        pPS->SetVisible(abX);
        pPS->SetActive(abX);
    }
    for (iLight* pLight : mvLights)
    {
        pLight->SetVisible(abX);
        pLight->SetActive(abX);
    }
}

//------------------------------------------------------------------

cKazHandObjectLoader::cKazHandObjectLoader(const tString& asName) : cEntityLoader_Object(asName) {}

void cKazHandObjectLoader::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}

void cKazHandObjectLoader::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
    iKazHandObject* pObject = mpHandObject;
    if (pObject == nullptr)
        return;
    // The reference is taken once and kept when the entity is destroyed and created again on
    // another map. Reset or the destructor gives it back.
    if (pObject->mpMesh == nullptr && mpMesh)
    {
        mpMesh->IncUserCount();
        pObject->mpMesh = mpMesh;
    }
    pObject->mpMeshEntity = mpEntity;
    pObject->mvBillboards = mvBillboards;
    pObject->mvParticleSystems = mvParticleSystems;
    pObject->mvLights = mvLights;
    if (mpEntity == nullptr)
        return;
    // Children are placed relative to their parent, so their matrices are converted before they
    // are attached. With the mesh at (0, 1, 0) and a light at (0, 1.5, 0), the light gets (0, 0.5,
    // 0) and stays where it was. CreateEntity moves the mesh to its offset afterwards, and the
    // children follow.
    const cMatrixf mtxInv = cMath::MatrixInverse(mpEntity->GetLocalMatrix());
    for (cBillboard* pBillboard : mvBillboards)
    {
        pBillboard->SetMatrix(cMath::MatrixMul(mtxInv, pBillboard->GetLocalMatrix()));
        mpEntity->AddChild(pBillboard);
    }
    for (iLight* pLight : mvLights)
    {
        pLight->SetMatrix(cMath::MatrixMul(mtxInv, pLight->GetLocalMatrix()));
        mpEntity->AddChild(pLight);
    }
}
