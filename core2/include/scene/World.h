#pragma once
// One level as the engine sees it: the factory and owner of everything placed in it. So far it
// holds mesh entities and GUI set entities; the other kinds, the renderable containers and
// the physics world join it with their modules.
#include <list>
#include <map>

#include "ai/AINodeContainer.h"
#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "scene/BillBoard.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAI;
    class cAINodeGeneratorParams;
    class cAStarHandler;
    class cBeam;
    class cGraphics;
    class cGuiSet;
    class cGuiSetEntity;
    class cHaptic;
    class cMesh;
    class cMeshEntity;
    class cParticleSystem;
    class cPhysics;
    class cResources;
    class cScene;
    class cSound;
    class cSoundEntity;
    class cSystem;
    class cXmlElement;
    class iPhysicsWorld;

    typedef std::list<cMeshEntity*> tMeshEntityList;
    typedef tMeshEntityList::iterator tMeshEntityListIt;
    typedef cSTLIterator<cMeshEntity*, tMeshEntityList, tMeshEntityListIt> cMeshEntityIterator;

    typedef std::list<cBillboard*> tBillboardList;
    typedef std::list<cBeam*> tBeamList;
    typedef std::list<cParticleSystem*> tParticleSystemList;
    typedef tParticleSystemList::iterator tParticleSystemListIt;

    typedef std::list<cAINodeContainer*> tAINodeContainerList;
    typedef std::list<cAStarHandler*> tAStarHandlerList;
    // The path nodes recorded per node type, until containers take them up.
    typedef std::map<tString, tTempAiNodeList*> tTempAiNodeListMap;

    typedef std::list<cGuiSetEntity*> tGuiSetEntityList;
    typedef tGuiSetEntityList::iterator tGuiSetEntityListIt;
    typedef cSTLIterator<cGuiSetEntity*, tGuiSetEntityList, tGuiSetEntityListIt>
        cGuiSetEntityIterator;

    class cWorld
    {
    public:
        // No module is owned; any may be null.
        cWorld(const tString& asName, cGraphics* apGraphics, cResources* apResources,
               cSound* apSound, cPhysics* apPhysics, cScene* apScene, cSystem* apSystem, cAI* apAI,
               cHaptic* apHaptic);
        // Deletes every entity it made.
        ~cWorld();

        cWorld(const cWorld&) = delete;
        cWorld& operator=(const cWorld&) = delete;

        const tString& GetName() const { return msName; }
        bool IsActive() const { return mbActive; }
        void SetActive(bool abX) { mbActive = abX; }

        // Runs the logic of every active dynamic mesh entity.
        void Update(float afTimeStep);

        //------------------------------------------------------------------
        // Mesh entities

        // The caller's user of the mesh passes to the entity. Static entities never run
        // their logic.
        cMeshEntity* CreateMeshEntity(const tString& asName, cMesh* apMesh, bool abStatic);
        // Null is ignored.
        void DestroyMeshEntity(cMeshEntity* apMesh);
        // The first dynamic mesh entity of that name, or null.
        cMeshEntity* GetDynamicMeshEntity(const tString& asName);
        cMeshEntityIterator GetDynamicMeshEntityIterator()
        {
            return cMeshEntityIterator(&mlstMeshEntities);
        }
        cMeshEntityIterator GetStaticMeshEntityIterator()
        {
            return cMeshEntityIterator(&mlstStaticMeshEntities);
        }

        //------------------------------------------------------------------
        // GUI set entities

        // The set is not owned.
        cGuiSetEntity* CreateGuiSetEntity(const tString& asName, cGuiSet* apSet, bool abStatic);
        // Null is ignored; an entity not in the list is still deleted.
        void DestroyGuiSetEntity(cGuiSetEntity* apEntity);
        cGuiSetEntity* GetGuiSetEntity(const tString& asName);
        cGuiSetEntityIterator GetGuiSetEntityIterator()
        {
            return cGuiSetEntityIterator(&mlstGuiSetEntities);
        }

        //------------------------------------------------------------------
        // Billboards

        // The material is created from asMaterialFile unless the name is empty.
        cBillboard* CreateBillboard(const tString& asName, const cVector2f& avSize,
                                    eBillboardType aType, const tString& asMaterialFile,
                                    bool abStatic);
        // Null is ignored.
        void DestroyBillboard(cBillboard* apBillboard);

        //------------------------------------------------------------------
        // Beams

        cBeam* CreateBeam(const tString& asName, bool abStatic);
        // Null is ignored.
        void DestroyBeam(cBeam* apBeam);

        //------------------------------------------------------------------
        // AI nodes

        // The container of that name when the world has one (whatever the other arguments);
        // otherwise a new one filled with the recorded nodes of the type, in recording order,
        // with its edges read from the node file beside the world file or compiled and saved
        // there. Null, with a warning, when no node of the type was recorded.
        cAINodeContainer* CreateAINodeContainer(const tString& asName, const tString& asNodeType,
                                                const cVector3f& avSize, bool abNodeIsAtCenter,
                                                int alMinEdges, int alMaxEdges,
                                                float afMaxEdgeDistance, float afMaxHeight);
        cAINodeContainer* GetAINodeContainer(const tString& asName);

        void AddAINode(const tString& asName, int alID, const tString& asType,
                       const cVector3f& avPosition);
        // The list of the type, created empty when the type is new. Owned by the world.
        tTempAiNodeList* GetAINodeList(const tString& asType);

        // The handler is owned by the world; the container must be one of the world's.
        cAStarHandler* CreateAStarHandler(cAINodeContainer* apContainer);
        // Null is ignored.
        void DestroyAStarHandler(cAStarHandler* apHandler);

        // Adds nodes over the static bodies of the physics world through the AI module's
        // generator; only a warning without an AI module.
        void GenerateAINodes(cAINodeGeneratorParams* apParams);

        //------------------------------------------------------------------
        // Sound entities

        // Null, with an error, when the sound entity file cannot be loaded. Each new entity
        // gets the next creation number.
        cSoundEntity* CreateSoundEntity(const tString& asName, const tString& asSoundEntity,
                                        bool abRemoveWhenOver);
        // Deletes the entity only when it is one of the world's.
        void DestroySoundEntity(cSoundEntity* apEntity);
        // The entity is in the world under that creation number.
        bool SoundEntityExists(cSoundEntity* apEntity, int alCreationID);
        const std::list<cSoundEntity*>& GetSoundEntityList() const { return mlstSoundEntities; }
        // Set while the world is the one heard; its sound entities are silent otherwise.
        void SetSoundActive(bool abX) { mbSoundActive = abX; }
        bool IsSoundActive() const { return mbSoundActive; }

        //------------------------------------------------------------------
        // Particle systems

        // A new system from the particle file asType, with the world set in every emitter;
        // null, with an error, when the file cannot be loaded.
        cParticleSystem* CreateParticleSystem(const tString& asName, const tString& asType,
                                              const cVector3f& avSize, bool abRemoveWhenDead);
        // The same from an element; the remove-when-dead flag keeps its default.
        cParticleSystem* CreateParticleSystem(const tString& asName, const tString& asType,
                                              cXmlElement* apElement, const cVector3f& avSize);
        // Null is ignored; a system not in the list is still deleted.
        void DestroyParticleSystem(cParticleSystem* apPS);
        void DestroyAllParticleSystems();
        // The first of that name, or null.
        cParticleSystem* GetParticleSystem(const tString& asName);
        cParticleSystem* GetParticleSystemFromUniqueID(int alID);
        bool ParticleSystemExists(cParticleSystem* apPS);
        const tParticleSystemList& GetParticleSystemList() const { return mlstParticleSystems; }

        //------------------------------------------------------------------

        cGraphics* GetGraphics() const { return mpGraphics; }
        cResources* GetResources() const { return mpResources; }
        cSound* GetSound() const { return mpSound; }
        cPhysics* GetPhysics() const { return mpPhysics; }
        cScene* GetScene() const { return mpScene; }
        cSystem* GetSystem() const { return mpSystem; }
        cAI* GetAI() const { return mpAI; }
        cHaptic* GetHaptic() const { return mpHaptic; }

        // Not owned: the physics module that made it deletes it. Null: every AI path is free.
        void SetPhysicsWorld(iPhysicsWorld* apWorld) { mpPhysicsWorld = apWorld; }
        iPhysicsWorld* GetPhysicsWorld() const { return mpPhysicsWorld; }

        // The map file the world was loaded from; the AI caches sit beside it.
        void SetFileName(const tWString& asFile) { msFileName = asFile; }
        const tWString& GetFileName() const { return msFileName; }

        //------------------------------------------------------------------
        // Level fog, set by the map loader and read by the renderer and the material types.

        void SetFogActive(bool abX) { mbFogActive = abX; }
        bool GetFogActive() const { return mbFogActive; }
        void SetFogCulling(bool abX) { mbFogCulling = abX; }
        bool GetFogCulling() const { return mbFogCulling; }
        void SetFogStart(float afX) { mfFogStart = afX; }
        float GetFogStart() const { return mfFogStart; }
        void SetFogEnd(float afX) { mfFogEnd = afX; }
        float GetFogEnd() const { return mfFogEnd; }
        void SetFogFalloffExp(float afX) { mfFogFalloffExp = afX; }
        float GetFogFalloffExp() const { return mfFogFalloffExp; }
        void SetFogColor(const cColor& aCol) { mFogColor = aCol; }
        const cColor& GetFogColor() const { return mFogColor; }

    private:
        // Gives every emitter the world and lists the system.
        void AddParticleSystem(cParticleSystem* apPS);

        tString msName;
        bool mbActive;

        cGraphics* mpGraphics;
        cResources* mpResources;
        cSound* mpSound;
        cPhysics* mpPhysics;
        cScene* mpScene;
        cSystem* mpSystem;
        cAI* mpAI;
        cHaptic* mpHaptic;

        tMeshEntityList mlstMeshEntities;
        tMeshEntityList mlstStaticMeshEntities;
        tGuiSetEntityList mlstGuiSetEntities;
        tBillboardList mlstBillboards;
        tBeamList mlstBeams;
        tParticleSystemList mlstParticleSystems;
        std::list<cSoundEntity*> mlstSoundEntities;
        int mlSoundEntityCount = 0;
        bool mbSoundActive = false;

        iPhysicsWorld* mpPhysicsWorld = nullptr;
        tWString msFileName;
        tAINodeContainerList mlstAINodeContainers;
        tAStarHandlerList mlstAStarHandlers;
        tTempAiNodeListMap m_mapTempNodes;

        bool mbFogActive = false;
        bool mbFogCulling = true;
        float mfFogStart = 0;
        float mfFogEnd = 10;
        float mfFogFalloffExp = 1;
        cColor mFogColor = cColor(1, 1, 1, 1);
    };
} // namespace vyr
