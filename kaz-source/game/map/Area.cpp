/*
 * Builds the box body of a map area and keeps it in step with the area's active flag, saved size
 * and transform, and lifetime. A body comes from KazCreateAreaBody on two paths: the loader's Load
 * for a map file, and LoadFromSaveData for a saved game. Both paths finish with SetupAfterLoad,
 * once body, size and transform are in place. A body that could not be made leaves mpBody null,
 * and the methods here that use it test for that.
 */
#include "map/Area.h"

#include "core/KazBase.h"
#include "map/Map.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/World.h"

using namespace vyr;

iPhysicsBody* KazCreateAreaBody(iKazArea* apArea, iPhysicsWorld* apPhysicsWorld,
                                const cVector3f& avSize, const cMatrixf& a_mtxTransform)
{
    if (apPhysicsWorld == nullptr)
        return nullptr;
    iCollideShape* pShape = apPhysicsWorld->CreateBoxShape(avSize, nullptr);
    if (pShape == nullptr)
        return nullptr;
    iPhysicsBody* pBody = apPhysicsWorld->CreateBody(apArea->GetName(), pShape);
    if (pBody == nullptr)
        return nullptr;
    pBody->SetCollideCharacter(false);
    pBody->SetCollide(false);
    pBody->SetMatrix(a_mtxTransform);
    // This is a raw pointer, good only while the area lives, so the body must not outlast its
    // area.
    pBody->SetUserData(apArea);
    return pBody;
}

//------------------------------------------------------------------

iKazEntity* iKazArea_SaveData::CreateEntity(cKazMap* apMap)
{
    iKazArea* pArea = CreateArea(apMap);
    // Size, transform and body are still unset here; LoadFromSaveData fills them in. With a null
    // map the area is returned but registered nowhere.
    if (pArea && apMap)
        apMap->AddEntity(pArea);
    return pArea;
}

VYR_SERIALIZE_BEGIN(iKazArea_SaveData, iKazEntity_SaveData)
VYR_SERIALIZE_VAR(mvSize, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(m_mtxTransform, eSerializeType_Matrixf)
VYR_SERIALIZE_END_ABSTRACT(iKazArea_SaveData)

//------------------------------------------------------------------

bool iKazArea::mbAllowStickyAttachment = false;

iKazArea::iKazArea(const tString& asName, int alID, cKazMap* apMap, eKazAreaType aType)
    : iKazEntity(asName, alID, apMap, eKazEntityType_Area), mAreaType(aType), mpBody(nullptr),
      mvSize(0, 0, 0), m_mtxTransform(cMatrixf::Identity)
{
    mlEntitySubType = static_cast<int>(aType);
}

iKazArea::~iKazArea()
{
    // Destruction goes through the map's physics world, so areas have to be deleted while the map
    // still has that world.
    if (mpBody && mpMap && mpMap->GetPhysicsWorld())
        mpMap->GetPhysicsWorld()->DestroyBody(mpBody);
    mpBody = nullptr;
}

iEntity3D* iKazArea::GetAttachEntity()
{
    return mpBody;
}

void iKazArea::OnSetActive(bool abActive)
{
    if (mpBody)
        mpBody->SetActive(abActive);
}

void iKazArea::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEntity::SaveToSaveData(apSaveData);
    iKazArea_SaveData* pData = static_cast<iKazArea_SaveData*>(apSaveData);
    pData->mvSize = mvSize;
    pData->m_mtxTransform = m_mtxTransform;
}

void iKazArea::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEntity::LoadFromSaveData(apSaveData);
    iKazArea_SaveData* pData = static_cast<iKazArea_SaveData*>(apSaveData);
    mvSize = pData->mvSize;
    m_mtxTransform = pData->m_mtxTransform;

    // The old body has to go before mpBody is overwritten, or it would stay in the physics world
    // with nothing left to destroy it.
    if (mpBody && mpMap && mpMap->GetPhysicsWorld())
        mpMap->GetPhysicsWorld()->DestroyBody(mpBody);
    mpBody =
        mpMap ? KazCreateAreaBody(this, mpMap->GetPhysicsWorld(), mvSize, m_mtxTransform) : nullptr;
    // OnSetActive reaches only the body present when it is called, so the new one is given the
    // state here.
    if (mpBody)
        mpBody->SetActive(mbActive);
    // The area kinds call this base method first, so their own saved values are not yet copied
    // when SetupAfterLoad runs.
    SetupAfterLoad(mpMap ? mpMap->GetWorld() : nullptr);
}

void iKazArea::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEntity::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------

iKazAreaLoader::iKazAreaLoader(const tString& asName) : iAreaLoader(asName) {}

iKazAreaLoader::~iKazAreaLoader() {}

void iKazAreaLoader::Load(const tString& asName, int alID, bool abActive, const cVector3f& avSize,
                          const cMatrixf& a_mtxTransform, cWorld* apWorld)
{
    cKazMap* pMap = gpBase->mpMapBeingLoaded;
    if (pMap == nullptr || apWorld == nullptr)
        return;

    iKazArea* pArea = CreateArea(asName, alID, pMap);
    if (pArea == nullptr)
        return;
    // The body is set before SetActive below, which passes the flag on only to an existing body.
    pArea->SetBody(KazCreateAreaBody(pArea, apWorld->GetPhysicsWorld(), avSize, a_mtxTransform));
    // Size and transform are kept beside the body because the save record stores them and a
    // restore rebuilds the body from them.
    pArea->SetSize(avSize);
    pArea->SetTransform(a_mtxTransform);

    LoadVariables(pArea, apWorld);
    SetupArea(pArea, apWorld);
    pMap->AddEntity(pArea);
    pArea->SetActive(abActive);
    pArea->SetupAfterLoad(apWorld);
}
