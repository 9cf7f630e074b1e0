#pragma once
// One level as the engine sees it: the factory and owner of everything placed in it. So far it
// holds mesh entities and GUI set entities; the other kinds, the renderable containers and
// the physics world join it with their modules.
#include <list>

#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "scene/BillBoard.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAI;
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

    typedef std::list<cMeshEntity*> tMeshEntityList;
    typedef tMeshEntityList::iterator tMeshEntityListIt;
    typedef cSTLIterator<cMeshEntity*, tMeshEntityList, tMeshEntityListIt> cMeshEntityIterator;

    typedef std::list<cBillboard*> tBillboardList;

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
        // Sound entities

        // Null, with an error, while the sound entity file cannot be found; sound entities
        // come with the sound module.
        cSoundEntity* CreateSoundEntity(const tString& asName, const tString& asSoundEntity,
                                        bool abRemoveWhenOver);

        //------------------------------------------------------------------
        // Particle systems

        // Null, with an error, until particle systems come with their module.
        cParticleSystem* CreateParticleSystem(const tString& asName, const tString& asType,
                                              const cVector3f& avSize, bool abRemoveWhenDead);

        //------------------------------------------------------------------

        cGraphics* GetGraphics() const { return mpGraphics; }
        cResources* GetResources() const { return mpResources; }
        cSound* GetSound() const { return mpSound; }
        cPhysics* GetPhysics() const { return mpPhysics; }
        cScene* GetScene() const { return mpScene; }
        cSystem* GetSystem() const { return mpSystem; }
        cAI* GetAI() const { return mpAI; }
        cHaptic* GetHaptic() const { return mpHaptic; }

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

        bool mbFogActive = false;
        bool mbFogCulling = true;
        float mfFogStart = 0;
        float mfFogEnd = 10;
        float mfFogFalloffExp = 1;
        cColor mFogColor = cColor(1, 1, 1, 1);
    };
} // namespace vyr
