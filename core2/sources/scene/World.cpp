#include "scene/World.h"

#include <algorithm>

#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "scene/GuiSetEntity.h"
#include "scene/MeshEntity.h"
#include "scene/SoundEntity.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    cWorld::cWorld(const tString& asName, cGraphics* apGraphics, cResources* apResources,
                   cSound* apSound, cPhysics* apPhysics, cScene* apScene, cSystem* apSystem,
                   cAI* apAI, cHaptic* apHaptic)
        : msName(asName), mbActive(true), mpGraphics(apGraphics), mpResources(apResources),
          mpSound(apSound), mpPhysics(apPhysics), mpScene(apScene), mpSystem(apSystem), mpAI(apAI),
          mpHaptic(apHaptic)
    {
    }

    cWorld::~cWorld()
    {
        STLDeleteAll(mlstStaticMeshEntities);
        STLDeleteAll(mlstMeshEntities);
        STLDeleteAll(mlstGuiSetEntities);
        STLDeleteAll(mlstBillboards);
    }

    void cWorld::Update(float afTimeStep)
    {
        for (cMeshEntity* pEntity : mlstMeshEntities)
        {
            if (pEntity->IsActive())
                pEntity->UpdateLogic(afTimeStep);
        }
    }

    //------------------------------------------------------------------
    // Mesh entities

    cMeshEntity* cWorld::CreateMeshEntity(const tString& asName, cMesh* apMesh, bool abStatic)
    {
        cMeshEntity* pEntity = new cMeshEntity(
            asName, apMesh, mpResources != nullptr ? mpResources->GetMaterialManager() : nullptr,
            mpResources != nullptr ? mpResources->GetMeshManager() : nullptr,
            mpResources != nullptr ? mpResources->GetAnimationManager() : nullptr);

        if (abStatic)
            mlstStaticMeshEntities.push_back(pEntity);
        else
            mlstMeshEntities.push_back(pEntity);

        // The entity's own flag must match its list: destruction picks the list by it, and the
        // sub-mesh entities take it from there.
        pEntity->SetStatic(abStatic);
        pEntity->SetWorld(this);
        return pEntity;
    }

    void cWorld::DestroyMeshEntity(cMeshEntity* apMesh)
    {
        if (apMesh == nullptr)
            return;
        // Both lists: the static flag may have changed since creation, and a stale entry would
        // be deleted a second time with the world.
        mlstStaticMeshEntities.remove(apMesh);
        mlstMeshEntities.remove(apMesh);
        delete apMesh;
    }

    cMeshEntity* cWorld::GetDynamicMeshEntity(const tString& asName)
    {
        for (cMeshEntity* pEntity : mlstMeshEntities)
        {
            if (pEntity->GetName() == asName)
                return pEntity;
        }
        return nullptr;
    }

    //------------------------------------------------------------------
    // GUI set entities

    cGuiSetEntity* cWorld::CreateGuiSetEntity(const tString& asName, cGuiSet* apSet, bool abStatic)
    {
        cGuiSetEntity* pEntity = new cGuiSetEntity(asName, apSet);
        pEntity->SetStatic(abStatic);
        mlstGuiSetEntities.push_back(pEntity);
        return pEntity;
    }

    void cWorld::DestroyGuiSetEntity(cGuiSetEntity* apEntity)
    {
        if (apEntity == nullptr)
            return;
        mlstGuiSetEntities.remove(apEntity);
        delete apEntity;
    }

    //------------------------------------------------------------------
    // Billboards

    cBillboard* cWorld::CreateBillboard(const tString& asName, const cVector2f& avSize,
                                        eBillboardType aType, const tString& asMaterialFile,
                                        bool abStatic)
    {
        cBillboard* pBillboard = new cBillboard(asName, avSize, aType, mpResources, mpGraphics);
        if (!asMaterialFile.empty() && mpResources != nullptr &&
            mpResources->GetMaterialManager() != nullptr)
        {
            pBillboard->SetMaterial(
                mpResources->GetMaterialManager()->CreateMaterial(asMaterialFile));
        }
        pBillboard->SetStatic(abStatic);
        mlstBillboards.push_back(pBillboard);
        return pBillboard;
    }

    void cWorld::DestroyBillboard(cBillboard* apBillboard)
    {
        if (apBillboard == nullptr)
            return;
        mlstBillboards.remove(apBillboard);
        delete apBillboard;
    }

    cGuiSetEntity* cWorld::GetGuiSetEntity(const tString& asName)
    {
        for (cGuiSetEntity* pEntity : mlstGuiSetEntities)
        {
            if (pEntity->GetName() == asName)
                return pEntity;
        }
        return nullptr;
    }

    //------------------------------------------------------------------
    // Sound entities

    cSoundEntity* cWorld::CreateSoundEntity(const tString& asName, const tString& asSoundEntity,
                                            bool abRemoveWhenOver)
    {
        (void)asName;
        (void)abRemoveWhenOver;
        // No sound entity data can be loaded before the sound module exists.
        Error("Cannot find sound entity '%s'\n", asSoundEntity.c_str());
        return nullptr;
    }

    cParticleSystem* cWorld::CreateParticleSystem(const tString& asName, const tString& asType,
                                                  const cVector3f& avSize, bool abRemoveWhenDead)
    {
        (void)avSize;
        (void)abRemoveWhenDead;
        Error("Cannot create particle system '%s' from '%s'\n", asName.c_str(), asType.c_str());
        return nullptr;
    }
} // namespace vyr
