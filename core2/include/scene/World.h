#pragma once
// One level as the engine sees it: the factory and owner of everything placed in it. Every
// renderable it makes sits in its static box tree when static and in its dynamic one
// otherwise, until it is destroyed; each logic step runs the physics world and the entities
// in a fixed order.
#include <list>
#include <map>

#include "ai/AINodeContainer.h"
#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "scene/BillBoard.h"
#include "scene/SceneTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAI;
    class cAINodeGeneratorParams;
    class cAStarHandler;
    class cBeam;
    class cFogArea;
    class cNode3D;
    class iLight;
    class iRenderable;
    class iRenderableContainer;
    class iTexture;
    class iVertexBuffer;
    class cRenderableContainer_BoxTree;
    class cRenderableContainer_DynBoxTree;
    class cGraphics;
    class cGuiSet;
    class cGuiSetEntity;
    class cHaptic;
    class cMesh;
    class cMeshEntity;
    class cParticleSystem;
    class cPhysics;
    class cResources;
    class cResourceVarsObject;
    class cRopeEntity;
    class cScene;
    class cSound;
    class cSoundEntity;
    class cSystem;
    class cXmlElement;
    class iPhysicsRope;
    class iPhysicsWorld;

    typedef std::list<cMeshEntity*> tMeshEntityList;
    typedef tMeshEntityList::iterator tMeshEntityListIt;
    typedef cSTLIterator<cMeshEntity*, tMeshEntityList, tMeshEntityListIt> cMeshEntityIterator;

    enum eWorldContainerType
    {
        eWorldContainerType_Static = 0,
        eWorldContainerType_Dynamic = 1,
        eWorldContainerType_LastEnum
    };

    typedef std::list<iLight*> tLightList;
    typedef tLightList::iterator tLightListIt;
    typedef cSTLIterator<iLight*, tLightList, tLightListIt> cLightListIterator;

    typedef std::list<cBillboard*> tBillboardList;
    typedef tBillboardList::iterator tBillboardListIt;
    typedef cSTLIterator<cBillboard*, tBillboardList, tBillboardListIt> cBillboardIterator;
    typedef std::list<cBeam*> tBeamList;
    typedef tBeamList::iterator tBeamListIt;
    typedef cSTLIterator<cBeam*, tBeamList, tBeamListIt> cBeamIterator;
    typedef std::list<cFogArea*> tFogAreaList;
    typedef tFogAreaList::iterator tFogAreaListIt;
    typedef cSTLIterator<cFogArea*, tFogAreaList, tFogAreaListIt> cFogAreaIterator;
    typedef std::list<cRopeEntity*> tRopeEntityList;
    typedef tRopeEntityList::iterator tRopeEntityListIt;
    typedef cSTLIterator<cRopeEntity*, tRopeEntityList, tRopeEntityListIt> cRopeEntityIterator;
    typedef std::list<cSoundEntity*> tSoundEntityList;
    typedef tSoundEntityList::iterator tSoundEntityListIt;
    typedef std::list<cStartPosEntity*> tStartPosEntityList;
    typedef std::map<tString, cAreaEntity*> tAreaEntityMap;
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
        // Deletes every entity it made, then the containers; an owned physics world goes back
        // to the physics module.
        ~cWorld();

        cWorld(const cWorld&) = delete;
        cWorld& operator=(const cWorld&) = delete;

        const tString& GetName() const { return msName; }
        bool IsActive() const { return mbActive; }
        void SetActive(bool abX) { mbActive = abX; }
        // Set while a viewport shows the world or it belongs to the listener viewport.
        void SetSoundActive(bool abX) { mbSoundActive = abX; }
        bool IsSoundActive() const { return mbSoundActive; }

        // Physics, active dynamic mesh entities, particle systems (dead ones marked so are
        // removed), active lights, sound entities (stopped ones marked so are removed).
        void Update(float afTimeStep);
        // Runs physics and particles ahead by afTotalTime in steps of afStep.
        void PreUpdate(float afTotalTime, float afStep);
        // Builds the static tree and schedules the dynamic one; with abSetPhysicsWorldSize the
        // physics world covers the static objects with a margin of 10.
        void Compile(bool abSetPhysicsWorldSize);

        iRenderableContainer* GetRenderableContainer(eWorldContainerType aType);
        cNode3D* GetRootNode() const { return mpRootNode; }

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
        // Debug: the boxes of the dynamic mesh entities (with abAll also the static-flagged).
        void DrawMeshBoundingBoxes(const cColor& aColor, bool abAll);

        //------------------------------------------------------------------
        // Lights

        // A gobo that cannot be loaded leaves the light without one.
        iLight* CreateLightPoint(const tString& asName, const tString& asGobo, bool abStatic);
        iLight* CreateLightSpot(const tString& asName, const tString& asGobo, bool abStatic);
        iLight* CreateLightBox(const tString& asName, bool abStatic);
        // Null is ignored; a light not in the list is still deleted.
        void DestroyLight(iLight* apLight);
        iLight* GetLight(const tString& asName);
        iLight* GetLightFromUniqueID(int alID);
        cLightListIterator GetLightIterator() { return cLightListIterator(&mlstLights); }

        //------------------------------------------------------------------
        // GUI set entities

        // The set is not owned.
        cGuiSetEntity* CreateGuiSetEntity(const tString& asName, cGuiSet* apSet, bool abStatic);
        // Null is ignored; an entity not in the list is still deleted.
        void DestroyGuiSetEntity(cGuiSetEntity* apEntity);
        cGuiSetEntity* GetGuiSetEntity(const tString& asName);
        cGuiSetEntity* GetGuiSetEntityFromUniqueID(int alID);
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
        // Null is ignored; a billboard not in the list is still deleted.
        void DestroyBillboard(cBillboard* apBillboard);
        cBillboard* GetBillboard(const tString& asName);
        cBillboard* GetBillboardFromUniqueID(int alID);
        cBillboardIterator GetBillboardIterator() { return cBillboardIterator(&mlstBillboards); }

        //------------------------------------------------------------------
        // Beams

        cBeam* CreateBeam(const tString& asName, bool abStatic);
        // Null is ignored; a beam not in the list is still deleted.
        void DestroyBeam(cBeam* apBeam);
        cBeam* GetBeam(const tString& asName);
        cBeam* GetBeamFromUniqueID(int alID);
        cBeamIterator GetBeamIterator() { return cBeamIterator(&mlstBeams); }

        //------------------------------------------------------------------
        // Rope entities

        // Draws the rope, which stays the physics world's; at most alMaxSegments particles.
        cRopeEntity* CreateRopeEntity(const tString& asName, iPhysicsRope* apRope,
                                      int alMaxSegments);
        // Null is ignored; an entity not in the list is still deleted. The rope is left.
        void DestroyRopeEntity(cRopeEntity* apRope);
        cRopeEntity* GetRopeEntity(const tString& asName);
        cRopeEntity* GetRopeEntityFromUniqueID(int alID);
        cRopeEntityIterator GetRopeEntityIterator()
        {
            return cRopeEntityIterator(&mlstRopeEntities);
        }

        //------------------------------------------------------------------
        // Fog areas

        cFogArea* CreateFogArea(const tString& asName, bool abStatic);
        // Null is ignored; an area not in the list is still deleted.
        void DestroyFogArea(cFogArea* apFogArea);
        cFogArea* GetFogArea(const tString& asName);
        cFogArea* GetFogAreaFromUniqueID(int alID);
        cFogAreaIterator GetFogAreaIterator() { return cFogAreaIterator(&mlstFogAreas); }

        //------------------------------------------------------------------
        // Start positions and areas

        cStartPosEntity* CreateStartPos(const tString& asName);
        cStartPosEntity* GetStartPosEntity(const tString& asName);
        cStartPosEntity* GetFirstStartPosEntity();
        // A name already used keeps its first area; that one is returned.
        cAreaEntity* CreateAreaEntity(const tString& asName);
        cAreaEntity* GetAreaEntity(const tString& asName);

        //------------------------------------------------------------------
        // Entities from entity files

        // Builds an entity from an entity file through the loader registered for the file's
        // "EntityType". Null when the file or the loader cannot be had (both are logged), when
        // the loader makes nothing, and, while restoring a saved game, when the loader does not
        // create its objects then. The file keeps one user per call.
        iEntity3D* CreateEntity(const tString& asName, const cMatrixf& a_mtxTransform,
                                const tString& asFile, int alID, bool abActive,
                                const cVector3f& avScale, cResourceVarsObject* apInstanceVars,
                                bool abRestoring);

        //------------------------------------------------------------------
        // AI nodes

        // The container of that name when the world has one (whatever the other arguments);
        // otherwise a new one filled with the recorded nodes of the type, in recording order,
        // with its edges read from the node file beside the world file when that file is
        // strictly newer than the world file, else compiled and saved there. Null, with a
        // warning, when no node of the type was recorded.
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

        // Null, with an error, while the sound entity file cannot be found.
        cSoundEntity* CreateSoundEntity(const tString& asName, const tString& asSoundEntity,
                                        bool abRemoveWhenOver);
        // Lists an entity made from its data and gives it the next creation number; the world
        // owns it from here on. Null is ignored.
        cSoundEntity* AddSoundEntity(cSoundEntity* apEntity);
        // Deletes the entity only when it is in the list.
        void DestroySoundEntity(cSoundEntity* apEntity);
        void DestroyAllSoundEntities();
        cSoundEntity* GetSoundEntity(const tString& asName);
        cSoundEntity* GetSoundEntityFromUniqueID(int alID);
        // The pointer is listed under that creation number: a deleted entity whose address was
        // reused by a newer one does not count.
        bool SoundEntityExists(cSoundEntity* apEntity, int alCreationCount);
        const tSoundEntityList& GetSoundEntityList() const { return mlstSoundEntities; }

        //------------------------------------------------------------------
        // Particle systems

        // A new system from the particle file asType, with its emitters filed in the
        // containers and given the world; null, with an error, when the file cannot be loaded.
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

        // An owned physics world is handed back to the physics module with the world. Null:
        // every AI path is free.
        void SetPhysicsWorld(iPhysicsWorld* apWorld, bool abAutoDelete = false);
        iPhysicsWorld* GetPhysicsWorld() const { return mpPhysicsWorld; }

        // The map file the world was loaded from; the AI caches sit beside it.
        void SetFileName(const tWString& asFile) { msFileName = asFile; }
        const tWString& GetFileName() const { return msFileName; }

        //------------------------------------------------------------------
        // Sky box

        // An owned texture set before is released.
        void SetSkyBox(iTexture* apTexture, bool abAutoDestroy);
        iTexture* GetSkyBoxTexture() const { return mpSkyBoxTexture; }
        // The box's vertex buffer is made when it is first turned on: most maps have none.
        void SetSkyBoxActive(bool abX);
        bool GetSkyBoxActive() const { return mbSkyBoxActive; }
        // Writes the colour into every sky box vertex when it changes.
        void SetSkyBoxColor(const cColor& aColor);
        const cColor& GetSkyBoxColor() const { return mSkyBoxColor; }
        iVertexBuffer* GetSkyBoxVertexBuffer() const { return mpSkyBoxVertexBuffer; }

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
        // The sky box colour written into its buffer's vertices.
        void ApplySkyBoxColor();
        // Gives every emitter the world, files it and lists the system.
        void AddParticleSystem(cParticleSystem* apPS);
        iLight* AddLight(iLight* apLight, bool abStatic);
        void AddRenderable(iRenderable* apRenderable, bool abStatic);
        // Out of whichever container holds it, whatever its static flag says now.
        void RemoveRenderable(iRenderable* apRenderable);
        void RemoveParticleSystemEmitters(cParticleSystem* apPS);
        void UpdateParticles(float afTimeStep);
        // The other world of the scene that lists the object, when this one does not.
        template <class T>
        cWorld* OtherWorldListing(const T* apObject, std::list<T*> cWorld::*apList);
        // True when another world of the scene lists the object: it must not be deleted here.
        template <class T>
        bool ListedByOtherWorld(T* apObject, std::list<T*> cWorld::*apList, const char* asWhat);
        // Takes a renderable out of the containers and the list, then deletes it; null and
        // another world's objects are left alone.
        template <class T>
        void DestroyRenderableIn(T* apObject, std::list<T*> cWorld::*apList, const char* asWhat);

        tString msName;
        tWString msFileName;
        bool mbActive;

        cGraphics* mpGraphics;
        cResources* mpResources;
        cSound* mpSound;
        cPhysics* mpPhysics;
        cScene* mpScene;
        cSystem* mpSystem;
        cAI* mpAI;
        cHaptic* mpHaptic;

        iPhysicsWorld* mpPhysicsWorld = nullptr;
        bool mbAutoDeletePhysicsWorld = false;
        bool mbSoundActive = false;

        cRenderableContainer_BoxTree* mpStaticContainer;
        cRenderableContainer_DynBoxTree* mpDynamicContainer;

        iVertexBuffer* mpSkyBoxVertexBuffer = nullptr;
        iTexture* mpSkyBoxTexture = nullptr;
        bool mbAutoDestroySkyBoxTexture = false;
        bool mbSkyBoxActive = false;
        cColor mSkyBoxColor = cColor(1, 1, 1, 1);

        bool mbFogActive = false;
        bool mbFogCulling = true;
        float mfFogStart = 0;
        float mfFogEnd = 10;
        float mfFogFalloffExp = 1;
        cColor mFogColor = cColor(1, 1, 1, 1);

        tLightList mlstLights;
        tMeshEntityList mlstMeshEntities;
        tMeshEntityList mlstStaticMeshEntities;
        tBillboardList mlstBillboards;
        tBeamList mlstBeams;
        tParticleSystemList mlstParticleSystems;
        tGuiSetEntityList mlstGuiSetEntities;
        tSoundEntityList mlstSoundEntities;
        tStartPosEntityList mlstStartPosEntities;
        tAreaEntityMap m_mapAreaEntities;
        tFogAreaList mlstFogAreas;
        tRopeEntityList mlstRopeEntities;
        int mlSoundEntityCount = 0;

        tAINodeContainerList mlstAINodeContainers;
        tAStarHandlerList mlstAStarHandlers;
        tTempAiNodeListMap m_mapTempNodes;

        cNode3D* mpRootNode;
    };
} // namespace vyr
