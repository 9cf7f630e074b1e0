#include "scene/World.h"

#include <algorithm>

#include "ai/AI.h"
#include "ai/AINodeGenerator.h"
#include "ai/AStar.h"
#include "resources/MaterialManager.h"
#include "resources/ParticleManager.h"
#include "resources/Resources.h"
#include "resources/SoundEntityManager.h"
#include "scene/Beam.h"
#include "scene/GuiSetEntity.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleEmitter.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "sound/Sound.h"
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
        STLDeleteAll(mlstBeams);
        STLDeleteAll(mlstParticleSystems);
        STLDeleteAll(mlstSoundEntities);
        // Handlers point into the containers.
        STLDeleteAll(mlstAStarHandlers);
        STLDeleteAll(mlstAINodeContainers);
        STLMapDeleteAll(m_mapTempNodes);
    }

    void cWorld::Update(float afTimeStep)
    {
        for (cMeshEntity* pEntity : mlstMeshEntities)
        {
            if (pEntity->IsActive())
                pEntity->UpdateLogic(afTimeStep);
        }

        // Particle systems run whatever their active flag; they skip inactive work themselves.
        for (tParticleSystemListIt it = mlstParticleSystems.begin();
             it != mlstParticleSystems.end();)
        {
            cParticleSystem* pPS = *it;
            pPS->UpdateLogic(afTimeStep);
            if (pPS->GetRemoveWhenDead() && pPS->IsDead())
            {
                it = mlstParticleSystems.erase(it);
                delete pPS;
            }
            else
            {
                ++it;
            }
        }

        for (auto it = mlstSoundEntities.begin(); it != mlstSoundEntities.end();)
        {
            cSoundEntity* pEntity = *it;
            if (pEntity->IsActive())
                pEntity->UpdateLogic(afTimeStep);
            if (pEntity->IsStopped() && pEntity->GetRemoveWhenOver())
            {
                it = mlstSoundEntities.erase(it);
                delete pEntity;
            }
            else
            {
                ++it;
            }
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

    //------------------------------------------------------------------
    // Beams

    cBeam* cWorld::CreateBeam(const tString& asName, bool abStatic)
    {
        cBeam* pBeam = new cBeam(asName, mpResources, mpGraphics);
        pBeam->SetStatic(abStatic);
        mlstBeams.push_back(pBeam);
        return pBeam;
    }

    void cWorld::DestroyBeam(cBeam* apBeam)
    {
        if (apBeam == nullptr)
            return;
        mlstBeams.remove(apBeam);
        delete apBeam;
    }

    //------------------------------------------------------------------
    // AI nodes

    cAINodeContainer* cWorld::CreateAINodeContainer(const tString& asName,
                                                    const tString& asNodeType,
                                                    const cVector3f& avSize, bool abNodeIsAtCenter,
                                                    int alMinEdges, int alMaxEdges,
                                                    float afMaxEdgeDistance, float afMaxHeight)
    {
        cAINodeContainer* pContainer = GetAINodeContainer(asName);
        if (pContainer != nullptr)
            return pContainer;

        // A list asked for by GetAINodeList but never filled holds no recorded node either.
        tTempAiNodeListMap::iterator it = m_mapTempNodes.find(asNodeType);
        if (it == m_mapTempNodes.end() || it->second->empty())
        {
            Warning("AI node type '%s' does not exist!\n", asNodeType.c_str());
            return nullptr;
        }
        tTempAiNodeList* pNodes = it->second;

        pContainer = new cAINodeContainer(asName, asNodeType, mpPhysicsWorld, avSize);
        mlstAINodeContainers.push_back(pContainer);

        pContainer->SetMinEdges(alMinEdges);
        pContainer->SetMaxEdges(alMaxEdges);
        pContainer->SetMaxEdgeDistance(afMaxEdgeDistance);
        pContainer->SetMaxHeight(afMaxHeight);
        pContainer->SetNodeIsAtCenter(abNodeIsAtCenter);

        pContainer->ReserveSpace(pNodes->size());
        for (const cTempAiNode& node : *pNodes)
            pContainer->AddNode(node.msName, node.mlID, node.mvPos, nullptr);

        pContainer->LoadOrCompile(msFileName);
        return pContainer;
    }

    cAINodeContainer* cWorld::GetAINodeContainer(const tString& asName)
    {
        for (cAINodeContainer* pContainer : mlstAINodeContainers)
        {
            if (pContainer->GetName() == asName)
                return pContainer;
        }
        return nullptr;
    }

    void cWorld::AddAINode(const tString& asName, int alID, const tString& asType,
                           const cVector3f& avPosition)
    {
        GetAINodeList(asType)->push_back(cTempAiNode(avPosition, asName, alID));
    }

    tTempAiNodeList* cWorld::GetAINodeList(const tString& asType)
    {
        tTempAiNodeList*& pList = m_mapTempNodes[asType];
        if (pList == nullptr)
            pList = new tTempAiNodeList();
        return pList;
    }

    cAStarHandler* cWorld::CreateAStarHandler(cAINodeContainer* apContainer)
    {
        cAStarHandler* pHandler = new cAStarHandler(apContainer);
        mlstAStarHandlers.push_back(pHandler);
        return pHandler;
    }

    void cWorld::DestroyAStarHandler(cAStarHandler* apHandler)
    {
        if (apHandler == nullptr)
            return;
        mlstAStarHandlers.remove(apHandler);
        delete apHandler;
    }

    void cWorld::GenerateAINodes(cAINodeGeneratorParams* apParams)
    {
        if (apParams == nullptr)
            return;
        if (mpAI == nullptr || mpAI->GetNodeGenerator() == nullptr)
        {
            Warning("Cannot generate AI nodes: the world has no AI module\n");
            return;
        }
        mpAI->GetNodeGenerator()->Generate(mpPhysicsWorld, msFileName,
                                           GetAINodeList(apParams->msNodeType), apParams);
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
        cSoundEntityManager* pManager =
            mpResources != nullptr ? mpResources->GetSoundEntityManager() : nullptr;
        cSoundHandler* pHandler = mpSound != nullptr ? mpSound->GetSoundHandler() : nullptr;
        cSoundEntityData* pData = pManager != nullptr && pHandler != nullptr
                                      ? pManager->CreateSoundEntity(asSoundEntity)
                                      : nullptr;
        if (pData == nullptr)
        {
            Error("Cannot find sound entity '%s'\n", asSoundEntity.c_str());
            return nullptr;
        }
        cSoundEntity* pEntity = new cSoundEntity(asName, pData, pManager, this, pHandler,
                                                 abRemoveWhenOver, mlSoundEntityCount++);
        mlstSoundEntities.push_back(pEntity);
        return pEntity;
    }

    void cWorld::DestroySoundEntity(cSoundEntity* apEntity)
    {
        auto it = std::find(mlstSoundEntities.begin(), mlstSoundEntities.end(), apEntity);
        if (it == mlstSoundEntities.end())
            return;
        mlstSoundEntities.erase(it);
        delete apEntity;
    }

    bool cWorld::SoundEntityExists(cSoundEntity* apEntity, int alCreationID)
    {
        auto it = std::find(mlstSoundEntities.begin(), mlstSoundEntities.end(), apEntity);
        return it != mlstSoundEntities.end() && apEntity->GetCreationCount() == alCreationID;
    }

    //------------------------------------------------------------------
    // Particle systems

    cParticleSystem* cWorld::CreateParticleSystem(const tString& asName, const tString& asType,
                                                  const cVector3f& avSize, bool abRemoveWhenDead)
    {
        cParticleManager* pManager =
            mpResources != nullptr ? mpResources->GetParticleManager() : nullptr;
        cParticleSystem* pPS =
            pManager != nullptr ? pManager->CreatePS(asName, asType, avSize) : nullptr;
        if (pPS == nullptr)
        {
            Error("Couldn't create particle system '%s' of type '%s'\n", asName.c_str(),
                  asType.c_str());
            return nullptr;
        }
        pPS->SetRemoveWhenDead(abRemoveWhenDead);
        AddParticleSystem(pPS);
        return pPS;
    }

    cParticleSystem* cWorld::CreateParticleSystem(const tString& asName, const tString& asType,
                                                  cXmlElement* apElement, const cVector3f& avSize)
    {
        cParticleManager* pManager =
            mpResources != nullptr ? mpResources->GetParticleManager() : nullptr;
        cParticleSystem* pPS =
            pManager != nullptr ? pManager->CreatePS(asName, asType, apElement, avSize) : nullptr;
        if (pPS == nullptr)
        {
            Error("Couldn't create particle system '%s' of type '%s'\n", asName.c_str(),
                  asType.c_str());
            return nullptr;
        }
        AddParticleSystem(pPS);
        return pPS;
    }

    void cWorld::AddParticleSystem(cParticleSystem* apPS)
    {
        // The renderable containers join the world later; until then the emitters only learn
        // their world, which serves their collisions.
        for (int i = 0; i < apPS->GetEmitterNum(); ++i)
            apPS->GetEmitter(i)->SetWorld(this);
        mlstParticleSystems.push_back(apPS);
    }

    void cWorld::DestroyParticleSystem(cParticleSystem* apPS)
    {
        if (apPS == nullptr)
            return;
        mlstParticleSystems.remove(apPS);
        delete apPS;
    }

    void cWorld::DestroyAllParticleSystems()
    {
        STLDeleteAll(mlstParticleSystems);
    }

    cParticleSystem* cWorld::GetParticleSystem(const tString& asName)
    {
        for (cParticleSystem* pPS : mlstParticleSystems)
        {
            if (pPS->GetName() == asName)
                return pPS;
        }
        return nullptr;
    }

    cParticleSystem* cWorld::GetParticleSystemFromUniqueID(int alID)
    {
        for (cParticleSystem* pPS : mlstParticleSystems)
        {
            if (pPS->GetUniqueID() == alID)
                return pPS;
        }
        return nullptr;
    }

    bool cWorld::ParticleSystemExists(cParticleSystem* apPS)
    {
        for (cParticleSystem* pPS : mlstParticleSystems)
        {
            if (pPS == apPS)
                return true;
        }
        return false;
    }
} // namespace vyr
