/*
 * Owns the objects of a map, steps them through time and frees them. A create call makes an object
 * and puts it in the list for its type, which holds ownership; what can be rendered is also filed
 * in the static or the dynamic tree, which hold plain pointers. Destroy calls therefore take an
 * object out of the trees and its list before deleting it, and refuse one that another world of
 * the scene lists. AI nodes are first recorded by type and later turned into containers. Update
 * and PreUpdate drive the simulation, and Compile prepares the trees and the physics bounds once
 * objects are in place.
 */
#include "scene/World.h"

#include <algorithm>

#include "ai/AI.h"
#include "ai/AINodeGenerator.h"
#include "ai/AStar.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/MeshCreator.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "resources/EntFileManager.h"
#include "resources/MapDataLoader.h"
#include "resources/MaterialManager.h"
#include "resources/ParticleManager.h"
#include "resources/Resources.h"
#include "resources/SoundEntityManager.h"
#include "resources/TextureManager.h"
#include "resources/XmlDocument.h"
#include "scene/Beam.h"
#include "scene/FogArea.h"
#include "scene/LightBox.h"
#include "scene/LightPoint.h"
#include "scene/LightSpot.h"
#include "scene/Node3D.h"
#include "scene/RenderableContainer_BoxTree.h"
#include "scene/RenderableContainer_DynBoxTree.h"
#include "scene/RopeEntity.h"
#include "scene/Scene.h"
#include "system/TimedSection.h"
#include "scene/GuiSetEntity.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleEmitter.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/SubMeshEntity.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "graphics/SubMesh.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // Compares addresses and never reads the object, so a pointer to something already deleted
        // can still be looked up. The cost grows with the length of the list.
        template <class T> bool ListHas(const std::list<T*>& alstList, const T* apObject)
        {
            return std::find(alstList.begin(), alstList.end(), apObject) != alstList.end();
        }

        // Names need not be unique. The create calls append to their lists, so among objects of
        // the same name the one made first is found.
        template <class T> T* FindByName(const std::list<T*>& alstList, const tString& asName)
        {
            for (T* pObject : alstList)
            {
                if (pObject->GetName() == asName)
                    return pObject;
            }
            return nullptr;
        }

        // Same linear search as FindByName, but by unique ID; null means that no object in this
        // list carries the ID, even if a list of another type does.
        template <class T> T* FindByID(const std::list<T*>& alstList, int alID)
        {
            for (T* pObject : alstList)
            {
                if (pObject->GetUniqueID() == alID)
                    return pObject;
            }
            return nullptr;
        }
    } // namespace

    // The two trees and the root node are made here and live as long as the world, so the other
    // methods use them without a null test. The module pointers are borrowed: they are not deleted
    // with the world, and several may be null, which is why they are tested before use.
    cWorld::cWorld(const tString& asName, cGraphics* apGraphics, cResources* apResources,
                   cSound* apSound, cPhysics* apPhysics, cScene* apScene, cSystem* apSystem,
                   cAI* apAI, cHaptic* apHaptic)
        : msName(asName), mbActive(true), mpGraphics(apGraphics), mpResources(apResources),
          mpSound(apSound), mpPhysics(apPhysics), mpScene(apScene), mpSystem(apSystem), mpAI(apAI),
          mpHaptic(apHaptic), mpStaticContainer(new cRenderableContainer_BoxTree()),
          mpDynamicContainer(new cRenderableContainer_DynBoxTree()),
          mpRootNode(new cNode3D("", true))
    {
    }

    cWorld::~cWorld()
    {
        delete mpSkyBoxVertexBuffer;
        // The texture goes back through the manager, and only if it was handed over with
        // auto-destroy set; otherwise it stays with whoever supplied it.
        if (mbAutoDestroySkyBoxTexture && mpSkyBoxTexture != nullptr && mpResources != nullptr &&
            mpResources->GetTextureManager() != nullptr)
        {
            mpResources->GetTextureManager()->Destroy(mpSkyBoxTexture);
        }

        // The containers go after their renderables, so nothing is taken out one by one.
        STLDeleteAll(mlstStaticMeshEntities);
        STLDeleteAll(mlstMeshEntities);
        STLDeleteAll(mlstLights);
        STLDeleteAll(mlstBillboards);
        STLDeleteAll(mlstBeams);
        STLDeleteAll(mlstParticleSystems);
        STLDeleteAll(mlstGuiSetEntities);
        STLDeleteAll(mlstFogAreas);
        STLDeleteAll(mlstRopeEntities);

        STLDeleteAll(mlstStartPosEntities);
        STLMapDeleteAll(m_mapAreaEntities);
        // Handlers point into the containers.
        STLDeleteAll(mlstAStarHandlers);
        STLDeleteAll(mlstAINodeContainers);
        STLMapDeleteAll(m_mapTempNodes);

        // With auto-delete set, the physics module destroys its own world if there is one to ask;
        // a plain delete is the fallback. Without the flag, the physics world stays alive and just
        // loses its link to this world.
        if (mbAutoDeletePhysicsWorld && mpPhysicsWorld != nullptr)
        {
            if (mpPhysics != nullptr)
                mpPhysics->DestroyWorld(mpPhysicsWorld);
            else
                delete mpPhysicsWorld;
        }
        else if (mpPhysicsWorld != nullptr)
        {
            // A physics world that outlives this one must not reach its sounds.
            mpPhysicsWorld->SetWorld(nullptr);
        }
        mpPhysicsWorld = nullptr;

        // The sounds go after the physics world, so a SoundEntityExists call made during physics
        // teardown still searches a list of live entities.
        STLDeleteAll(mlstSoundEntities);

        delete mpStaticContainer;
        delete mpDynamicContainer;
        delete mpRootNode;
    }

    //------------------------------------------------------------------
    // Update and compilation

    void cWorld::Update(float afTimeStep)
    {
        VYR_TIMED_SECTION("Physics", {
            if (mpPhysicsWorld != nullptr)
                mpPhysicsWorld->Update(afTimeStep);
        });
        // Rope entities never move themselves; the dynamic tree hears of their ropes' moves.
        for (cRopeEntity* pRope : mlstRopeEntities)
            pRope->CheckRopeMoved();

        // This block is a macro argument. Braces do not shield commas there, only parentheses do,
        // so a bare comma in a declaration could split the argument.
        VYR_TIMED_SECTION("Entities", {
            for (cMeshEntity* pEntity : mlstMeshEntities)
            {
                // Only entities created as non-static are in this list, so static ones get no
                // logic update. UpdateLogic must not destroy the entity it runs on: that would
                // remove the list node this loop is standing on.
                if (pEntity->IsActive())
                    pEntity->UpdateLogic(afTimeStep);
            }
        });

        VYR_TIMED_SECTION("Particles", UpdateParticles(afTimeStep));

        VYR_TIMED_SECTION("Lights", {
            for (iLight* pLight : mlstLights)
            {
                // An inactive light stays in the list and in its tree, but its logic stands still
                // until it is switched on again.
                if (pLight->IsActive())
                    pLight->UpdateLogic(afTimeStep);
            }
        });

        VYR_TIMED_SECTION("SoundEntities", {
            for (tSoundEntityListIt it = mlstSoundEntities.begin(); it != mlstSoundEntities.end();)
            {
                cSoundEntity* pSound = *it;
                if (pSound->IsActive())
                    pSound->UpdateLogic(afTimeStep);
                // Tested after the update and outside the active check, so a sound that stops in
                // this step leaves in the same step, and an inactive one that has stopped is
                // removed as well. Without the remove flag a stopped sound stays listed until it
                // is destroyed.
                if (pSound->IsStopped() && pSound->GetRemoveWhenOver())
                {
                    // erase hands back the next position, which keeps the loop valid; the entity
                    // is deleted only after its list entry is gone.
                    it = mlstSoundEntities.erase(it);
                    delete pSound;
                }
                else
                {
                    ++it;
                }
            }
        });
    }

    // Shared by Update and PreUpdate, so dead systems are cleared out during a pre-run too.
    void cWorld::UpdateParticles(float afTimeStep)
    {
        // Particle systems run whatever their active flag; they skip inactive work themselves.
        for (tParticleSystemListIt it = mlstParticleSystems.begin();
             it != mlstParticleSystems.end();)
        {
            cParticleSystem* pPS = *it;
            pPS->UpdateLogic(afTimeStep);
            // Both conditions are needed: a dead system without the flag stays listed, so pointers
            // to it remain valid until someone destroys it.
            if (pPS->GetRemoveWhenDead() && pPS->IsDead())
            {
                it = mlstParticleSystems.erase(it);
                // The trees hold the emitters by pointer. They must be taken out while the system
                // can still list them, or the trees would be left with pointers to freed emitters.
                RemoveParticleSystemEmitters(pPS);
                delete pPS;
            }
            else
            {
                ++it;
            }
        }
    }

    // Runs physics and particles ahead of time so that a map can start settled; mesh entities,
    // lights and sound entities are not stepped. Steps are whole, so the run may overshoot: a
    // total of 1.0 with a step of 0.4 leaves 0.6, 0.2 and then -0.2, which is three steps or 1.2
    // in all. A total of zero or less runs no step.
    void cWorld::PreUpdate(float afTotalTime, float afStep)
    {
        // A step that never shrinks the time would never end.
        if (afStep <= 0)
            return;
        // Impacts, joints, ropes and sound entities stay silent while the flag is up.
        cSoundHandler* pHandler = mpSound != nullptr ? mpSound->GetSoundHandler() : nullptr;
        if (pHandler != nullptr)
            pHandler->SetPreUpdate(true);
        float fTime = afTotalTime;
        while (fTime > 0)
        {
            if (mpPhysicsWorld != nullptr)
                mpPhysicsWorld->Update(afStep);
            UpdateParticles(afStep);
            fTime -= afStep;
        }
        // The flag must come down again on every path that raised it, or later sounds would stay
        // silent. A return added inside the loop would skip this.
        if (pHandler != nullptr)
            pHandler->SetPreUpdate(false);
    }

    // Call it once the map's objects have been added. The trees are compiled first because the
    // physics size is read from the static tree's root box. Without a physics world, the trees are
    // still compiled.
    void cWorld::Compile(bool abSetPhysicsWorldSize)
    {
        mpStaticContainer->Compile();
        mpDynamicContainer->Compile();

        if (mpPhysicsWorld == nullptr)
            return;
        // Done whether or not the size is to be set, so passing false still enters the new bodies.
        mpPhysicsWorld->EnterNewBodies();
        if (!abSetPhysicsWorldSize)
            return;
        // Without static objects the root box is the inverted empty box; the size stays.
        iRenderableContainerNode* pRoot = mpStaticContainer->GetRoot();
        // One inverted axis is enough to call the box empty. Sizing the physics world from such a
        // box would pass a minimum above the maximum.
        if (pRoot->mvMin.x > pRoot->mvMax.x || pRoot->mvMin.y > pRoot->mvMax.y ||
            pRoot->mvMin.z > pRoot->mvMax.z)
        {
            return;
        }
        // Leaves a margin of 10 units on each side: a static box from -50 to 50 on an axis gives
        // -60 to 60. Dynamic objects do not count towards the size.
        mpPhysicsWorld->SetWorldSize(pRoot->mvMin - cVector3f(10, 10, 10),
                                     pRoot->mvMax + cVector3f(10, 10, 10));
    }

    // The container stays owned by the world. A type other than static or dynamic gives null, so
    // callers that pass a computed value must test the result.
    iRenderableContainer* cWorld::GetRenderableContainer(eWorldContainerType aType)
    {
        if (aType == eWorldContainerType_Static)
            return mpStaticContainer;
        if (aType == eWorldContainerType_Dynamic)
            return mpDynamicContainer;
        return nullptr;
    }

    void cWorld::AddRenderable(iRenderable* apRenderable, bool abStatic)
    {
        // The flag is set before filing, so the tree receives an object whose state already agrees
        // with it. The object must not be null.
        apRenderable->SetStatic(abStatic);
        if (abStatic)
            mpStaticContainer->Add(apRenderable);
        else
            mpDynamicContainer->Add(apRenderable);
    }

    void cWorld::RemoveRenderable(iRenderable* apRenderable)
    {
        // Both: the static flag may have changed since the object was filed, and each tree
        // ignores what it does not hold.
        mpStaticContainer->Remove(apRenderable);
        mpDynamicContainer->Remove(apRenderable);
    }

    // apList is a pointer to a member, so the same search can run on that list in any world. Null
    // means there is no objection: the object is listed here, or by no world in the scene. If this
    // is world A and the light is listed in world B, B is returned.
    template <class T>
    cWorld* cWorld::OtherWorldListing(const T* apObject, std::list<T*> cWorld::*apList)
    {
        // The own list is tried first, which settles the usual case without visiting the other
        // worlds. Without a scene there are no others to ask.
        if (ListHas(this->*apList, apObject) || mpScene == nullptr)
            return nullptr;
        for (cWorld* pWorld : mpScene->GetWorldList())
        {
            if (pWorld != this && ListHas(pWorld->*apList, apObject))
                return pWorld;
        }
        return nullptr;
    }

    // Turns the search into a yes or no answer and logs the refusal. The object's name is read
    // only after some world was found to list it; until then, just its address is used.
    template <class T>
    bool cWorld::ListedByOtherWorld(T* apObject, std::list<T*> cWorld::*apList, const char* asWhat)
    {
        cWorld* pOwner = OtherWorldListing(apObject, apList);
        if (pOwner == nullptr)
            return false;
        Error("Can't destroy %s '%s': it belongs to world '%s', not '%s'\n", asWhat,
              apObject->GetName().c_str(), pOwner->GetName().c_str(), msName.c_str());
        return true;
    }

    // Common path for destroying objects that are themselves filed in a tree. An object that no
    // world lists passes the check and is deleted too, so the caller must not hand in the same
    // pointer twice.
    template <class T>
    void cWorld::DestroyRenderableIn(T* apObject, std::list<T*> cWorld::*apList, const char* asWhat)
    {
        if (apObject == nullptr || ListedByOtherWorld(apObject, apList, asWhat))
            return;
        // The trees come first, since the object must still be alive when they are asked to let go
        // of it.
        RemoveRenderable(apObject);
        (this->*apList).remove(apObject);
        delete apObject;
    }

    void cWorld::SetPhysicsWorld(iPhysicsWorld* apWorld, bool abAutoDelete)
    {
        // The old physics world is unlinked only if it still points here. If another world has
        // taken it over in the meantime, that newer link must be left alone.
        if (mpPhysicsWorld != nullptr && mpPhysicsWorld != apWorld &&
            mpPhysicsWorld->GetWorld() == this)
            mpPhysicsWorld->SetWorld(nullptr);
        mpPhysicsWorld = apWorld;
        // The flag belongs to the physics world set here and is read in the destructor. Pass false
        // when something else will destroy that physics world.
        mbAutoDeletePhysicsWorld = abAutoDelete;
        if (mpPhysicsWorld != nullptr)
            mpPhysicsWorld->SetWorld(this);
    }

    //------------------------------------------------------------------
    // Sky box

    void cWorld::SetSkyBox(iTexture* apTexture, bool abAutoDestroy)
    {
        if (mbAutoDestroySkyBoxTexture && mpSkyBoxTexture != nullptr && mpResources != nullptr &&
            mpResources->GetTextureManager() != nullptr)
        {
            mpResources->GetTextureManager()->Destroy(mpSkyBoxTexture);
        }
        mpSkyBoxTexture = apTexture;
        mbAutoDestroySkyBoxTexture = abAutoDestroy;
        if (mpSkyBoxTexture != nullptr)
        {
            // Clamping keeps filtering at a face's border from blending in texels of the opposite
            // edge, which would show as seams where the faces of the box meet.
            mpSkyBoxTexture->SetWrapS(eTextureWrap_ClampToEdge);
            mpSkyBoxTexture->SetWrapT(eTextureWrap_ClampToEdge);
        }
    }

    // The vertex buffer is made on the first activation and kept when the box is switched off, so
    // toggling does not rebuild it.
    void cWorld::SetSkyBoxActive(bool abX)
    {
        // Stored before the checks below, so the wish to show the box is kept even if no buffer
        // can be made now. A later call with true tries again.
        mbSkyBoxActive = abX;
        if (!abX || mpSkyBoxVertexBuffer != nullptr || mpGraphics == nullptr ||
            mpGraphics->GetMeshCreator() == nullptr)
            return;
        mpSkyBoxVertexBuffer = mpGraphics->GetMeshCreator()->CreateSkyBoxVertexBuffer(1.0f);
        // The buffer is made white; a colour set before it keeps its place.
        if (mpSkyBoxVertexBuffer != nullptr && !(mSkyBoxColor == cColor(1, 1, 1, 1)))
            ApplySkyBoxColor();
    }

    void cWorld::SetSkyBoxColor(const cColor& aColor)
    {
        // Spares a rewrite and upload of all vertices when the colour does not change, so this may
        // be called every frame.
        if (mSkyBoxColor == aColor)
            return;
        mSkyBoxColor = aColor;
        ApplySkyBoxColor();
    }

    // Writes the stored colour into each vertex. Before the buffer exists it does nothing; the
    // colour is kept, and SetSkyBoxActive applies it when the buffer is made.
    void cWorld::ApplySkyBoxColor()
    {
        if (mpSkyBoxVertexBuffer == nullptr)
            return;
        const cColor& aColor = mSkyBoxColor;
        float* pColors = mpSkyBoxVertexBuffer->GetFloatArray(eVertexBufferElement_Color0);
        const int lStride = mpSkyBoxVertexBuffer->GetElementNum(eVertexBufferElement_Color0);
        // Four floats are written per vertex. With a narrower element, the alpha value would land
        // in the next vertex, or past the end for the last one.
        if (pColors == nullptr || lStride < 4)
            return;
        const int lVtxNum = mpSkyBoxVertexBuffer->GetVertexNum();
        for (int i = 0; i < lVtxNum; ++i)
        {
            // The stride counts floats, not bytes: with a stride of 4, vertex 3 starts at index
            // 12.
            float* pC = &pColors[i * lStride];
            pC[0] = aColor.r;
            pC[1] = aColor.g;
            pC[2] = aColor.b;
            pC[3] = aColor.a;
        }
        // The loop changes only the array; this call passes the new values on, limited to the
        // colour element because positions and the rest are untouched.
        mpSkyBoxVertexBuffer->UpdateData(eVertexElementFlag_Color0, false);
    }

    //------------------------------------------------------------------
    // Mesh entities

    cMeshEntity* cWorld::CreateMeshEntity(const tString& asName, cMesh* apMesh, bool abStatic)
    {
        // A world without resources can still make mesh entities; the entity then gets null
        // managers.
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
        for (int i = 0; i < pEntity->GetSubMeshEntityNum(); ++i)
        {
            cSubMeshEntity* pSub = pEntity->GetSubMeshEntity(i);
            pSub->SetStatic(abStatic);
            // A hidden sub-mesh gets the static flag but is filed in no tree. Destruction still
            // offers it to both trees, which does no harm since they ignore what they do not hold.
            if (pSub->GetSubMesh() != nullptr && pSub->GetSubMesh()->GetIsHidden())
                continue;
            // The sub-mesh entities are filed, not the mesh entity, so one entity can take up
            // several places in a tree.
            AddRenderable(pSub, abStatic);
        }
        pEntity->SetWorld(this);
        return pEntity;
    }

    void cWorld::DestroyMeshEntity(cMeshEntity* apMesh)
    {
        if (apMesh == nullptr)
            return;
        // Another world may hold the entity in either list, so both are asked. The test stops at
        // the first hit, which keeps the error to one line.
        if (ListedByOtherWorld(apMesh, &cWorld::mlstMeshEntities, "mesh entity") ||
            ListedByOtherWorld(apMesh, &cWorld::mlstStaticMeshEntities, "mesh entity"))
        {
            return;
        }
        // The sub-mesh entities are reached through the mesh entity, so this has to happen before
        // it is deleted.
        for (int i = 0; i < apMesh->GetSubMeshEntityNum(); ++i)
            RemoveRenderable(apMesh->GetSubMeshEntity(i));
        // Both lists: the static flag may have changed since creation, and a stale entry would
        // be deleted a second time with the world.
        mlstStaticMeshEntities.remove(apMesh);
        mlstMeshEntities.remove(apMesh);
        delete apMesh;
    }

    // Searches only entities created as non-static; the name of a static one gives null.
    cMeshEntity* cWorld::GetDynamicMeshEntity(const tString& asName)
    {
        return FindByName(mlstMeshEntities, asName);
    }

    void cWorld::DrawMeshBoundingBoxes(const cColor& aColor, bool abAll)
    {
        if (mpGraphics == nullptr || mpGraphics->GetLowLevel() == nullptr)
            return;
        for (cMeshEntity* pEntity : mlstMeshEntities)
        {
            // The list is chosen at creation but the flag can change later, so an entity in this
            // list may have become static. Such entities are drawn only when abAll is set.
            if (!abAll && pEntity->IsStatic())
                continue;
            cBoundingVolume* pBV = pEntity->GetBoundingVolume();
            mpGraphics->GetLowLevel()->DrawBoxMinMax(pBV->GetMin(), pBV->GetMax(), aColor);
        }
    }

    //------------------------------------------------------------------
    // Lights

    iLight* cWorld::AddLight(iLight* apLight, bool abStatic)
    {
        // The shared last step for all light kinds: the list gives ownership and updates, the tree
        // makes the light available for rendering. The light must be fully set up and must not be
        // listed yet, or it would be deleted twice.
        mlstLights.push_back(apLight);
        AddRenderable(apLight, abStatic);
        apLight->SetWorld(this);
        return apLight;
    }

    iLight* cWorld::CreateLightPoint(const tString& asName, const tString& asGobo, bool abStatic)
    {
        cLightPoint* pLight = new cLightPoint(asName, mpResources);
        if (!asGobo.empty())
        {
            cTextureManager* pTextures =
                mpResources != nullptr ? mpResources->GetTextureManager() : nullptr;
            // A point light shines in all directions, so its gobo is a cube map, looked up by
            // direction. An empty name means no gobo and gives no warning.
            iTexture* pGobo =
                pTextures != nullptr ? pTextures->CreateCubeMap(asGobo, true) : nullptr;
            // A gobo that can't be loaded costs only a warning. The light is still made and
            // returned, so callers do not get null for a missing texture.
            if (pGobo != nullptr)
                pLight->SetGoboTexture(pGobo);
            else
                Warning("Couldn't load gobo texture '%s' for light '%s'", asGobo.c_str(),
                        asName.c_str());
        }
        return AddLight(pLight, abStatic);
    }

    iLight* cWorld::CreateLightSpot(const tString& asName, const tString& asGobo, bool abStatic)
    {
        cLightSpot* pLight = new cLightSpot(asName, mpResources);
        if (!asGobo.empty())
        {
            cTextureManager* pTextures =
                mpResources != nullptr ? mpResources->GetTextureManager() : nullptr;
            // A spot light projects along one cone, so a flat 2D texture is enough here, unlike
            // the cube map of the point light.
            iTexture* pGobo = pTextures != nullptr ? pTextures->Create2D(asGobo, true) : nullptr;
            if (pGobo != nullptr)
                pLight->SetGoboTexture(pGobo);
            else
                Warning("Couldn't load gobo texture '%s' for light '%s'", asGobo.c_str(),
                        asName.c_str());
        }
        return AddLight(pLight, abStatic);
    }

    iLight* cWorld::CreateLightBox(const tString& asName, bool abStatic)
    {
        return AddLight(new cLightBox(asName, mpResources), abStatic);
    }

    void cWorld::DestroyLight(iLight* apLight)
    {
        // The list named here must be the one the create call appended to. With the wrong list,
        // the entry would stay behind and be deleted again with the world.
        DestroyRenderableIn(apLight, &cWorld::mlstLights, "light");
    }

    iLight* cWorld::GetLight(const tString& asName)
    {
        return FindByName(mlstLights, asName);
    }
    iLight* cWorld::GetLightFromUniqueID(int alID)
    {
        return FindByID(mlstLights, alID);
    }

    //------------------------------------------------------------------
    // GUI set entities

    cGuiSetEntity* cWorld::CreateGuiSetEntity(const tString& asName, cGuiSet* apSet, bool abStatic)
    {
        cGuiSetEntity* pEntity = new cGuiSetEntity(asName, apSet);
        // As with the other renderables made here, the list decides who frees the entity and the
        // tree only refers to it. Both entries are needed.
        mlstGuiSetEntities.push_back(pEntity);
        AddRenderable(pEntity, abStatic);
        return pEntity;
    }

    void cWorld::DestroyGuiSetEntity(cGuiSetEntity* apEntity)
    {
        DestroyRenderableIn(apEntity, &cWorld::mlstGuiSetEntities, "GUI set entity");
    }

    cGuiSetEntity* cWorld::GetGuiSetEntity(const tString& asName)
    {
        return FindByName(mlstGuiSetEntities, asName);
    }
    cGuiSetEntity* cWorld::GetGuiSetEntityFromUniqueID(int alID)
    {
        return FindByID(mlstGuiSetEntities, alID);
    }

    //------------------------------------------------------------------
    // Billboards

    cBillboard* cWorld::CreateBillboard(const tString& asName, const cVector2f& avSize,
                                        eBillboardType aType, const tString& asMaterialFile,
                                        bool abStatic)
    {
        cBillboard* pBillboard = new cBillboard(asName, avSize, aType, mpResources, mpGraphics);
        // Without a material name or a material manager, the billboard is still created and filed,
        // but no material is set here.
        if (!asMaterialFile.empty() && mpResources != nullptr &&
            mpResources->GetMaterialManager() != nullptr)
        {
            pBillboard->SetMaterial(
                mpResources->GetMaterialManager()->CreateMaterial(asMaterialFile));
        }
        mlstBillboards.push_back(pBillboard);
        AddRenderable(pBillboard, abStatic);
        return pBillboard;
    }

    void cWorld::DestroyBillboard(cBillboard* apBillboard)
    {
        DestroyRenderableIn(apBillboard, &cWorld::mlstBillboards, "billboard");
    }

    cBillboard* cWorld::GetBillboard(const tString& asName)
    {
        return FindByName(mlstBillboards, asName);
    }
    cBillboard* cWorld::GetBillboardFromUniqueID(int alID)
    {
        return FindByID(mlstBillboards, alID);
    }

    //------------------------------------------------------------------
    // Beams

    cBeam* cWorld::CreateBeam(const tString& asName, bool abStatic)
    {
        cBeam* pBeam = new cBeam(asName, mpResources, mpGraphics);
        // Duplicate names are not refused. A second beam of the same name is listed and filed too,
        // but GetBeam keeps finding the first; the unique ID tells them apart.
        mlstBeams.push_back(pBeam);
        AddRenderable(pBeam, abStatic);
        return pBeam;
    }

    void cWorld::DestroyBeam(cBeam* apBeam)
    {
        DestroyRenderableIn(apBeam, &cWorld::mlstBeams, "beam");
    }

    cBeam* cWorld::GetBeam(const tString& asName)
    {
        return FindByName(mlstBeams, asName);
    }
    cBeam* cWorld::GetBeamFromUniqueID(int alID)
    {
        return FindByID(mlstBeams, alID);
    }

    //------------------------------------------------------------------
    // Rope entities

    cRopeEntity* cWorld::CreateRopeEntity(const tString& asName, iPhysicsRope* apRope,
                                          int alMaxSegments)
    {
        cRopeEntity* pRope =
            new cRopeEntity(asName, mpResources, mpGraphics, apRope, alMaxSegments);
        mlstRopeEntities.push_back(pRope);
        // Always dynamic, since a rope changes shape as it swings. Update calls CheckRopeMoved for
        // each listed rope entity so that the dynamic tree can keep up.
        AddRenderable(pRope, false);
        return pRope;
    }

    void cWorld::DestroyRopeEntity(cRopeEntity* apRope)
    {
        DestroyRenderableIn(apRope, &cWorld::mlstRopeEntities, "rope entity");
    }

    cRopeEntity* cWorld::GetRopeEntity(const tString& asName)
    {
        return FindByName(mlstRopeEntities, asName);
    }

    cRopeEntity* cWorld::GetRopeEntityFromUniqueID(int alID)
    {
        return FindByID(mlstRopeEntities, alID);
    }

    //------------------------------------------------------------------
    // Fog areas

    cFogArea* cWorld::CreateFogArea(const tString& asName, bool abStatic)
    {
        cFogArea* pFog = new cFogArea(asName, mpResources);
        // Fog areas are owned through this list but have no step in Update; they are there to be
        // found and rendered.
        mlstFogAreas.push_back(pFog);
        AddRenderable(pFog, abStatic);
        return pFog;
    }

    void cWorld::DestroyFogArea(cFogArea* apFogArea)
    {
        DestroyRenderableIn(apFogArea, &cWorld::mlstFogAreas, "fog area");
    }

    cFogArea* cWorld::GetFogArea(const tString& asName)
    {
        return FindByName(mlstFogAreas, asName);
    }
    cFogArea* cWorld::GetFogAreaFromUniqueID(int alID)
    {
        return FindByID(mlstFogAreas, alID);
    }

    //------------------------------------------------------------------
    // Start positions and areas

    cStartPosEntity* cWorld::CreateStartPos(const tString& asName)
    {
        cStartPosEntity* pStart = new cStartPosEntity(asName);
        // Start positions are filed in no tree and stay until the world is destroyed. Names may
        // repeat, in which case the lookup by name gives the earliest one.
        mlstStartPosEntities.push_back(pStart);
        return pStart;
    }

    cStartPosEntity* cWorld::GetStartPosEntity(const tString& asName)
    {
        return FindByName(mlstStartPosEntities, asName);
    }

    cStartPosEntity* cWorld::GetFirstStartPosEntity()
    {
        // The list is in order of creation, so this is the start position made first, or null for
        // a map without any. It serves as a fallback when no name is given or found.
        return mlstStartPosEntities.empty() ? nullptr : mlstStartPosEntities.front();
    }

    cAreaEntity* cWorld::CreateAreaEntity(const tString& asName)
    {
        // The reference points into the map slot, which starts as null for a new name, so the
        // assignment below stores the area directly. Asking twice for the same name gives the same
        // area, not a second one.
        cAreaEntity*& pArea = m_mapAreaEntities[asName];
        if (pArea == nullptr)
            pArea = new cAreaEntity(asName);
        return pArea;
    }

    cAreaEntity* cWorld::GetAreaEntity(const tString& asName)
    {
        // Uses find rather than the index operator, which would insert an empty slot for each
        // unknown name asked for.
        tAreaEntityMap::iterator it = m_mapAreaEntities.find(asName);
        return it != m_mapAreaEntities.end() ? it->second : nullptr;
    }

    //------------------------------------------------------------------
    // Entities from entity files

    iEntity3D* cWorld::CreateEntity(const tString& asName, const cMatrixf& a_mtxTransform,
                                    const tString& asFile, int alID, bool abActive,
                                    const cVector3f& avScale, cResourceVarsObject* apInstanceVars,
                                    bool abRestoring)
    {
        // Goes from entity file to XML document, from there to the entity type, and from the type
        // to the loader that builds the entity. Null can mean a missing file, an unknown type, a
        // loader that does not take part in restoring, or a failed load.
        cEntFileManager* pManager =
            mpResources != nullptr ? mpResources->GetEntFileManager() : nullptr;
        cEntFile* pFile = pManager != nullptr ? pManager->CreateEntFile(asFile) : nullptr;
        // This one test covers missing resources, a missing manager and a file that can't be
        // loaded. Past it, mpResources is known to be set, so it is used below without another
        // check.
        if (pFile == nullptr)
            return nullptr;

        iXmlDocument* pDoc = pFile->GetXmlDoc();
        tString sType;
        cXmlElement* pVarsElem = pDoc->GetFirstElement("UserDefinedVariables");
        // A file without the element is not rejected: the type keeps its default and the loader
        // lookup decides whether the entity can be made.
        if (pVarsElem != nullptr)
            sType = pVarsElem->GetAttributeString("EntityType", "");
        else
            Warning("Can not find a UserDefinedVariables element in '%s'. Using default entity "
                    "type\n",
                    asFile.c_str());

        iEntityLoader* pLoader = mpResources->GetEntityLoader(sType);
        if (pLoader == nullptr)
        {
            Error("Couldn't find loader for type '%s' in file '%s'\n", sType.c_str(),
                  asFile.c_str());
            return nullptr;
        }
        // While restoring, a loader takes part only if it says so. This is a normal outcome, so
        // nothing is logged.
        if (abRestoring && !pLoader->GetRestoreLoad())
            return nullptr;

        // The loader receives this world and is the one to put things into it; this method adds
        // the result to no list.
        iEntity3D* pEntity = pLoader->Load(asName, alID, abActive, pDoc, a_mtxTransform, avScale,
                                           this, asFile, pFile->GetFullPath(), apInstanceVars);
        // Set here once for all loaders, so that each entity knows the file it came from.
        if (pEntity != nullptr)
            pEntity->SetSourceFile(asFile);
        return pEntity;
    }

    //------------------------------------------------------------------
    // AI nodes

    cAINodeContainer* cWorld::CreateAINodeContainer(const tString& asName,
                                                    const tString& asNodeType,
                                                    const cVector3f& avSize, bool abNodeIsAtCenter,
                                                    int alMinEdges, int alMaxEdges,
                                                    float afMaxEdgeDistance, float afMaxHeight)
    {
        // An existing container of this name is returned as it is. Its size, edge limits and nodes
        // stay the same, whatever the arguments say.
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

        // The limits are set before any node is added and before LoadOrCompile, so that they are
        // in force when the nodes are connected.
        pContainer->SetMinEdges(alMinEdges);
        pContainer->SetMaxEdges(alMaxEdges);
        pContainer->SetMaxEdgeDistance(afMaxEdgeDistance);
        pContainer->SetMaxHeight(afMaxHeight);
        pContainer->SetNodeIsAtCenter(abNodeIsAtCenter);

        pContainer->ReserveSpace(pNodes->size());
        // The recorded nodes are read, not used up. A second container with another name, for
        // example for a larger character size, can be built from the same type.
        for (const cTempAiNode& node : *pNodes)
            pContainer->AddNode(node.msName, node.mlID, node.mvPos, nullptr);

        // Must come last, when all nodes are in. It takes the world's file name, so that name has
        // to be set before containers are created.
        pContainer->LoadOrCompile(msFileName);
        return pContainer;
    }

    cAINodeContainer* cWorld::GetAINodeContainer(const tString& asName)
    {
        return FindByName(mlstAINodeContainers, asName);
    }

    void cWorld::AddAINode(const tString& asName, int alID, const tString& asType,
                           const cVector3f& avPosition)
    {
        // Only records the node. Nodes of a type must be added before the container is created; a
        // container that already exists does not pick up later ones.
        GetAINodeList(asType)->push_back(cTempAiNode(avPosition, asName, alID));
    }

    // Makes the list on first request, so the result is never null but may be empty. The map holds
    // a pointer to the list, so the returned address stays valid while other types are added.
    tTempAiNodeList* cWorld::GetAINodeList(const tString& asType)
    {
        tTempAiNodeList*& pList = m_mapTempNodes[asType];
        if (pList == nullptr)
            pList = new tTempAiNodeList();
        return pList;
    }

    cAStarHandler* cWorld::CreateAStarHandler(cAINodeContainer* apContainer)
    {
        // The handler refers to the container and must not outlive it, which is why the destructor
        // deletes the handlers first.
        cAStarHandler* pHandler = new cAStarHandler(apContainer);
        mlstAStarHandlers.push_back(pHandler);
        return pHandler;
    }

    void cWorld::DestroyAStarHandler(cAStarHandler* apHandler)
    {
        if (apHandler == nullptr)
            return;
        // Deleted here, it would be deleted again with the world that lists it.
        if (cWorld* pOwner = OtherWorldListing(apHandler, &cWorld::mlstAStarHandlers))
        {
            Error("Can't destroy A* handler: it belongs to world '%s', not '%s'\n",
                  pOwner->GetName().c_str(), msName.c_str());
            return;
        }
        // The entry leaves the list before the handler is deleted, so the destructor does not meet
        // it again. Handlers are not rendered, so no tree is involved.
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
        // The generator gets the same list that AddAINode fills for this node type. Run it before
        // CreateAINodeContainer, which reads that list.
        mpAI->GetNodeGenerator()->Generate(mpPhysicsWorld, msFileName,
                                           GetAINodeList(apParams->msNodeType), apParams);
    }

    //------------------------------------------------------------------
    // Sound entities

    cSoundEntity* cWorld::CreateSoundEntity(const tString& asName, const tString& asSoundEntity,
                                            bool abRemoveWhenOver)
    {
        cSoundEntityManager* pManager =
            mpResources != nullptr ? mpResources->GetSoundEntityManager() : nullptr;
        cSoundHandler* pHandler = mpSound != nullptr ? mpSound->GetSoundHandler() : nullptr;
        // The data is requested only when there is a sound handler to play it. A missing manager,
        // a missing handler and an unknown name all end in the same error and a null result.
        cSoundEntityData* pData = pManager != nullptr && pHandler != nullptr
                                      ? pManager->CreateSoundEntity(asSoundEntity)
                                      : nullptr;
        if (pData == nullptr)
        {
            Error("Cannot find sound entity '%s'\n", asSoundEntity.c_str());
            return nullptr;
        }
        // The counter is passed on here without being raised; AddSoundEntity stamps the same
        // number and then moves the counter on, so the two agree.
        return AddSoundEntity(new cSoundEntity(asName, pData, pManager, this, pHandler,
                                               abRemoveWhenOver, mlSoundEntityCount));
    }

    cSoundEntity* cWorld::AddSoundEntity(cSoundEntity* apEntity)
    {
        if (apEntity == nullptr)
            return nullptr;
        // Gives each entity its own number: with the counter at 7, this entity gets 7 and the next
        // one 8. The number tells apart two entities that had the same address at different times.
        apEntity->SetCreationCount(mlSoundEntityCount++);
        mlstSoundEntities.push_back(apEntity);
        return apEntity;
    }

    void cWorld::DestroySoundEntity(cSoundEntity* apEntity)
    {
        // The pointer is looked up by address before anything is read through it, so an entity
        // that Update has already removed, because it was over, is simply not found.
        tSoundEntityListIt it =
            std::find(mlstSoundEntities.begin(), mlstSoundEntities.end(), apEntity);
        if (it == mlstSoundEntities.end())
        {
            // Never deleted unlisted; another world's entity is also worth a line.
            if (apEntity != nullptr)
                ListedByOtherWorld(apEntity, &cWorld::mlstSoundEntities, "sound entity");
            return;
        }
        mlstSoundEntities.erase(it);
        delete apEntity;
    }

    // The creation counter is not reset, so a number kept from before this call does not match a
    // sound created afterwards.
    void cWorld::DestroyAllSoundEntities()
    {
        // Bodies, joints and ropes that keep one check its creation number before use, so they
        // need not be told.
        STLDeleteAll(mlstSoundEntities);
    }

    cSoundEntity* cWorld::GetSoundEntity(const tString& asName)
    {
        return FindByName(mlstSoundEntities, asName);
    }

    cSoundEntity* cWorld::GetSoundEntityFromUniqueID(int alID)
    {
        return FindByID(mlstSoundEntities, alID);
    }

    // For holders that keep a pointer and a creation number across steps. Say an entity with
    // number 5 is deleted and a new one with number 9 gets the same address: the address matches,
    // 5 and 9 differ, and the answer is false.
    bool cWorld::SoundEntityExists(cSoundEntity* apEntity, int alCreationCount)
    {
        for (cSoundEntity* pEntity : mlstSoundEntities)
        {
            // The number is read through the listed pointer, which is known to be alive. An
            // address is listed once, so the first match decides.
            if (pEntity == apEntity)
                return pEntity->GetCreationCount() == alCreationCount;
        }
        return false;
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
        // Set before the system is added, so it already holds at the first update. With the flag,
        // Update deletes the system when it dies, and a pointer kept elsewhere must be checked
        // with ParticleSystemExists before use.
        pPS->SetRemoveWhenDead(abRemoveWhenDead);
        AddParticleSystem(pPS);
        return pPS;
    }

    // Builds the system from a given XML element instead of by type name alone. It does not touch
    // the remove-when-dead flag, which stays as the manager left it.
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
        for (int i = 0; i < apPS->GetEmitterNum(); ++i)
        {
            iParticleEmitter* pEmitter = apPS->GetEmitter(i);
            // Each emitter is filed by its own static flag, so one system can have emitters in
            // both trees. The system itself is in neither.
            AddRenderable(pEmitter, pEmitter->IsStatic());
            pEmitter->SetWorld(this);
        }
        mlstParticleSystems.push_back(apPS);
    }

    // The counterpart of the loop in AddParticleSystem. It leaves the system in its list, so
    // callers remove or delete that entry themselves, and it has to run while the system is alive.
    void cWorld::RemoveParticleSystemEmitters(cParticleSystem* apPS)
    {
        for (int i = 0; i < apPS->GetEmitterNum(); ++i)
            RemoveRenderable(apPS->GetEmitter(i));
    }

    void cWorld::DestroyParticleSystem(cParticleSystem* apPS)
    {
        if (apPS == nullptr ||
            ListedByOtherWorld(apPS, &cWorld::mlstParticleSystems, "particle system"))
        {
            return;
        }
        // Takes the emitters out before the delete. DestroyRenderableIn does not fit here, because
        // it would offer the system itself to the trees instead of its emitters.
        RemoveParticleSystemEmitters(apPS);
        mlstParticleSystems.remove(apPS);
        delete apPS;
    }

    void cWorld::DestroyAllParticleSystems()
    {
        // All emitters leave the trees in a first pass, while every system is still alive; the
        // systems are deleted after that. The list is not changed during the loop.
        for (cParticleSystem* pPS : mlstParticleSystems)
            RemoveParticleSystemEmitters(pPS);
        STLDeleteAll(mlstParticleSystems);
    }

    cParticleSystem* cWorld::GetParticleSystem(const tString& asName)
    {
        return FindByName(mlstParticleSystems, asName);
    }

    cParticleSystem* cWorld::GetParticleSystemFromUniqueID(int alID)
    {
        return FindByID(mlstParticleSystems, alID);
    }

    bool cWorld::ParticleSystemExists(cParticleSystem* apPS)
    {
        // Goes by address alone, with no creation number as for sounds. True means that a system
        // at this address is listed now.
        return ListHas(mlstParticleSystems, apPS);
    }
} // namespace vyr
