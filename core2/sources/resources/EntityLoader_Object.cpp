/*
 * Builds a mesh entity and what belongs to it out of an entity file's XML tree, with Load
 * directing the order: sub meshes, animations, attached world entities, bones, then shapes, bodies
 * and joints. Parts are first created loose and collected in a pending list; bones and bodies then
 * claim their children from it by file ID, and leftovers go to the first body if there is one.
 * Results of the current entity sit in members that Load clears on entry, so a loader instance
 * handles one entity at a time and callers take what they need before the next Load.
 */
#include "resources/EntityLoader_Object.h"

#include <algorithm>

#include "AttributeName.h"
#include "FileWords.h"
#include "graphics/Animation.h"
#include "graphics/BoneState.h"
#include "graphics/Mesh.h"
#include "graphics/Renderable.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "resources/AnimationManager.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "scene/AnimationState.h"
#include "scene/BillBoard.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/Node3D.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // A file name without a folder of its own is taken to sit beside the entity file.
        tString InEntityFolder(const tString& asFile, const tWString& asFullPath)
        {
            // The folder of the last entity file asked about: a map places the same file many
            // times in a row, and the folder is worked out from nothing but the path.
            thread_local tWString sLastPath;
            thread_local tString sLastFolder;
            // An empty folder counts as not cached: it makes the first call do the work, and a
            // path without a folder is worked out anew each time.
            if (sLastFolder.empty() || asFullPath != sLastPath)
            {
                sLastPath = asFullPath;
                sLastFolder = cString::To8Char(cString::GetFilePathW(asFullPath));
            }
            return cString::SetFilePath(asFile, sLastFolder);
        }
    } // namespace

    cEntityLoader_Object::cEntityLoader_Object(const tString& asName) : iEntityLoader(asName) {}

    cEntityLoader_Object::~cEntityLoader_Object() {}

    // Does nothing here. Load calls it after BeforeLoad has run and the Mesh element or the mesh
    // itself is missing; a missing ModelData element returns earlier without it.
    void cEntityLoader_Object::LoadFailed(cXmlElement* apRootElem, const cMatrixf& a_mtxTransform,
                                          cWorld* apWorld, cResourceVarsObject* apInstanceVars)
    {
        (void)apRootElem, (void)a_mtxTransform, (void)apWorld, (void)apInstanceVars;
    }

    // Copies the child elements into a list for the range loops, leaving out nodes that are not
    // elements. The pointers still belong to the document, and apParent must not be null.
    std::vector<cXmlElement*> cEntityLoader_Object::GetChildElements(cXmlElement* apParent)
    {
        std::vector<cXmlElement*> vElements;
        cXmlNodeListIterator it = apParent->GetChildIterator();
        while (it.HasNext())
        {
            cXmlElement* pElem = (*it.NextPtr())->ToElement();
            if (pElem != nullptr)
                vElements.push_back(pElem);
        }
        return vElements;
    }

    void cEntityLoader_Object::ClearResults()
    {
        mvBodies.clear();
        mvJoints.clear();
        mvBodyExtraData.clear();
        mvHapticShapes.clear();
        mvLights.clear();
        mvParticleSystems.clear();
        mvBillboards.clear();
        mvBeams.clear();
        mvSoundEntities.clear();
        mpEntity = nullptr;
        mpMesh = nullptr;
    }

    //------------------------------------------------------------------

    iEntity3D* cEntityLoader_Object::Load(const tString& asName, int alID, bool abActive,
                                          cXmlElement* apRootElem, const cMatrixf& a_mtxTransform,
                                          const cVector3f& avScale, cWorld* apWorld,
                                          const tString& asFileName, const tWString& asFullPath,
                                          cResourceVarsObject* apInstanceVars)
    {
        // Comes before the early returns, so a failed load leaves no parts of the previous entity
        // behind.
        ClearResults();
        msFileName = asFileName;
        mlID = alID;
        mbActive = abActive;
        mvScale = avScale;

        if (apRootElem == nullptr || apWorld == nullptr)
            return nullptr;
        iPhysicsWorld* pPhysicsWorld = apWorld->GetPhysicsWorld();
        cResources* pResources = apWorld->GetResources();

        cXmlElement* pModelElem = apRootElem->GetFirstElement("ModelData");
        if (pModelElem == nullptr)
        {
            Error("Couldn't load element ModelData\n");
            return nullptr;
        }

        BeforeLoad(apRootElem, a_mtxTransform, apWorld, apInstanceVars);

        cXmlElement* pMeshElem = pModelElem->GetFirstElement("Mesh");
        if (pMeshElem == nullptr)
        {
            Error("Couldn't load element Mesh\n");
            LoadFailed(apRootElem, a_mtxTransform, apWorld, apInstanceVars);
            return nullptr;
        }

        tString sMeshFile = pMeshElem->GetAttributeString(VYR_ATTR("Filename"), "");
        if (cString::GetFilePath(sMeshFile).empty())
            sMeshFile = InEntityFolder(sMeshFile, asFullPath);

        cMeshManager* pMeshManager = pResources != nullptr ? pResources->GetMeshManager() : nullptr;
        mpMesh = pMeshManager != nullptr ? pMeshManager->CreateMesh(sMeshFile, 0) : nullptr;
        if (mpMesh == nullptr)
        {
            LoadFailed(apRootElem, a_mtxTransform, apWorld, apInstanceVars);
            return nullptr;
        }
        const bool bSkeleton = mpMesh->GetSkeleton() != nullptr;

        mpEntity = apWorld->CreateMeshEntity(asName, mpMesh, mbStatic);
        // A mesh with a skeleton is scaled as a whole through the entity matrix. Without one,
        // LoadSubMeshes puts the scale into the matrix of each sub mesh instead.
        if (bSkeleton)
            mpEntity->SetMatrix(cMath::MatrixScale(avScale));
        mpEntity->SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);

        // The file's own entities (list A) and those still waiting for a parent (list B).
        tEntityLoaderPendingList lstFileEntities;
        LoadSubMeshes(pMeshElem, lstFileEntities);

        cXmlElement* pAnimsElem = pModelElem->GetFirstElement("Animations");
        if (mbLoadAnimations && pAnimsElem != nullptr)
            LoadAnimations(pAnimsElem, asFullPath, pResources);

        cXmlElement* pEntitiesElem = pModelElem->GetFirstElement("Entities");
        if (pEntitiesElem != nullptr)
            LoadWorldEntities(pEntitiesElem, asName, apWorld, lstFileEntities);

        // One list keeps the loaded entities for the ID reset at the end; the copy shrinks as
        // children are claimed.
        tEntityLoaderPendingList lstPending = lstFileEntities;
        tEntityLoaderBoneMap mapBones;
        // Bones come before bodies: what a bone claims leaves the pending list, and LoadBodies
        // needs the bone map.
        cXmlElement* pBonesElem = pModelElem->GetFirstElement("Bones");
        if (bSkeleton && pBonesElem != nullptr)
            LoadBones(pBonesElem, asFullPath, lstPending, mapBones);

        tEntityLoaderBodyMap mapBodies;
        if (pPhysicsWorld != nullptr)
        {
            tEntityLoaderShapeMap mapShapes;
            cXmlElement* pShapesElem = pModelElem->GetFirstElement("Shapes");
            if (pShapesElem != nullptr)
                LoadShapes(pShapesElem, pPhysicsWorld, mapShapes);
            cXmlElement* pBodiesElem = pModelElem->GetFirstElement("Bodies");
            if (pBodiesElem != nullptr)
                LoadBodies(pBodiesElem, asName, pPhysicsWorld, mapShapes, mapBodies, lstPending,
                           mapBones);

            // LoadAndAttachChildren erases each bone it binds to a body, so a full map means no
            // bone was bound and the entity itself must hang on the first body. With 20 bones in
            // the mesh and in the file, one binding leaves 19 and the entity is not added.
            if (bSkeleton && static_cast<int>(mapBones.size()) == mpEntity->GetBoneStateNum())
                lstPending.push_back(mpEntity);

            // The shapes are needed only while LoadBodies looks them up, so this has to stay
            // behind it.
            for (tEntityLoaderShapeMap::value_type& entry : mapShapes)
                pPhysicsWorld->DestroyShape(entry.second);
        }

        // With no body the entity takes the transform directly. For a skeleton the scale goes in
        // again because SetMatrix replaces the matrix set earlier; otherwise the sub meshes
        // already carry it, and a scale of 2 would turn into 4.
        if (mvBodies.empty())
        {
            if (bSkeleton)
                mpEntity->SetMatrix(cMath::MatrixMul(a_mtxTransform, cMath::MatrixScale(avScale)));
            else
                mpEntity->SetMatrix(a_mtxTransform);
            mpEntity->UpdateLogic(0);
        }
        else
        {
            // What no body took hangs on the first one; then the bodies go into place.
            iPhysicsBody* pFirst = mvBodies[0];
            // The inverse and the attaching come before the bodies are moved. In the other order
            // the pending entities, still at their positions from the file, would get offsets to a
            // body already placed in the world.
            const cMatrixf mtxInv = cMath::MatrixInverse(pFirst->GetLocalMatrix());
            for (iEntity3D* pEntity : lstPending)
                AttachEntityChild(pFirst, mtxInv, pEntity);
            for (size_t i = 0; i < mvBodies.size(); ++i)
                mvBodies[i]->SetMatrix(
                    cMath::MatrixMul(a_mtxTransform, mvBodyExtraData[i].m_mtxLocalTransform));
        }

        // Joints wait until the bodies have reached their final places and mapBodies is filled.
        cXmlElement* pJointsElem = pModelElem->GetFirstElement("Joints");
        if (pPhysicsWorld != nullptr && pJointsElem != nullptr)
            LoadJoints(pJointsElem, asName, a_mtxTransform, apWorld, pPhysicsWorld, mapBodies);

        // File IDs only mean something while the file is read.
        for (iEntity3D* pEntity : lstFileEntities)
            pEntity->SetUniqueID(-1);

        // Animation wins over physics: skeleton physics is switched on only if the entity has no
        // animation state.
        if (mpEntity->GetAnimationStateNum() > 0)
            mpEntity->Play(0, true, true);
        else if (bSkeleton && !mvBodies.empty())
            mpEntity->SetSkeletonPhysicsActive(true);

        // Read before AfterLoad, so that AfterLoad can rely on the entity type and the variables
        // of this entity.
        LoadUserVariables(apRootElem);
        AfterLoad(apRootElem, a_mtxTransform, apWorld, apInstanceVars);
        return mpEntity;
    }

    //------------------------------------------------------------------

    void cEntityLoader_Object::LoadSubMeshes(cXmlElement* apMeshElem,
                                             tEntityLoaderPendingList& alstFileEntities)
    {
        const bool bSkeleton = mpMesh->GetSkeleton() != nullptr;
        for (cXmlElement* pElem : GetChildElements(apMeshElem))
        {
            const tString sName = pElem->GetAttributeString(VYR_ATTR("Name"), "");
            cSubMeshEntity* pSub = mpEntity->GetSubMeshEntityName(sName);
            if (pSub == nullptr)
            {
                Warning("Sub mesh '%s' does not exist in mesh '%s'!\n", sName.c_str(),
                        mpMesh->GetName().c_str());
                continue;
            }

            // Only sub meshes of a mesh without a skeleton can be claimed by ID and get a matrix
            // of their own.
            if (!bSkeleton)
            {
                alstFileEntities.push_back(pSub);
                const cVector3f vScale =
                    pElem->GetAttributeVector3f(VYR_ATTR("Scale"), cVector3f(0, 0, 0));
                const cVector3f vRot =
                    pElem->GetAttributeVector3f(VYR_ATTR("Rotation"), cVector3f(0, 0, 0));
                const cVector3f vPos =
                    pElem->GetAttributeVector3f(VYR_ATTR("WorldPos"), cVector3f(0, 0, 0));
                // Position and size are both multiplied by the scale: WorldPos 1 0 0 and Scale 1 1
                // 1 at a load scale of 2 2 2 give position 2 0 0 and scale 2 2 2.
                pSub->SetWorldMatrix(GetMatrixFromVectors(vPos * mvScale, vRot, vScale * mvScale));
            }

            // A missing or negative ID gives way to SubMeshID: with ID absent and SubMeshID 3, the
            // sub mesh gets 3.
            int lID = pElem->GetAttributeInt(VYR_ATTR("ID"), -1);
            if (lID < 0)
                lID = pElem->GetAttributeInt(VYR_ATTR("SubMeshID"), 0);
            pSub->SetUniqueID(lID);
        }
    }

    void cEntityLoader_Object::LoadAnimations(cXmlElement* apAnimsElem, const tWString& asFullPath,
                                              cResources* apResources)
    {
        cAnimationManager* pManager = apResources->GetAnimationManager();
        if (pManager == nullptr)
            return;

        for (cXmlElement* pElem : GetChildElements(apAnimsElem))
        {
            tString sFile = pElem->GetAttributeString(VYR_ATTR("File"), "");
            const tString sName = pElem->GetAttributeString(VYR_ATTR("Name"), "");
            const float fSpeed = pElem->GetAttributeFloat(VYR_ATTR("Speed"), 1);
            const float fSpecialEventTime =
                pElem->GetAttributeFloat(VYR_ATTR("SpecialEventTime"), 0);
            if (cString::GetFilePath(sFile).size() < 2)
                sFile = InEntityFolder(sFile, asFullPath);

            // A file that fails to load drops this one animation, events included; the others go
            // on.
            cAnimation* pAnimation = pManager->CreateAnimation(sFile);
            if (pAnimation == nullptr)
                continue;
            cAnimationState* pState = mpEntity->AddAnimation(pAnimation, sName, fSpeed);
            if (pState == nullptr)
                continue;
            pState->SetSpecialEventTime(fSpecialEventTime);

            // Events are the child elements of the animation. An unknown type is reported by
            // ToAnimEventType, and the event is kept with the LastEnum type.
            for (cXmlElement* pEventElem : GetChildElements(pElem))
            {
                cAnimationEvent* pEvent = pState->CreateEvent();
                pEvent->mfTime = pEventElem->GetAttributeFloat(VYR_ATTR("Time"), 0);
                pEvent->mType =
                    ToAnimEventType(pEventElem->GetAttributeString(VYR_ATTR("Type"), ""));
                pEvent->msValue = pEventElem->GetAttributeString(VYR_ATTR("Value"), "");
            }
        }
    }

    void cEntityLoader_Object::LoadWorldEntities(cXmlElement* apEntitiesElem, const tString& asName,
                                                 cWorld* apWorld,
                                                 tEntityLoaderPendingList& alstFileEntities)
    {
        // An entity called lamp1 turns the light PointLight1 into lamp1_PointLight1, so parts of
        // two entities with different names stay apart.
        const tString sPrefix = asName + "_";
        cResources* pResources = apWorld->GetResources();
        // Collects the light links of the billboards; they are resolved after the loop, once the
        // file's lights exist whatever their order.
        tEFL_LightBillboardConnectionList vConnections;

        cEngineElementFilter filter;
        filter.mbParticleSystems = mbLoadParticleSystems;
        filter.mbBillboards = mbLoadBillboards;
        filter.mbSounds = mbLoadSounds;
        filter.mbLights = mbLoadLights;

        for (cXmlElement* pElem : GetChildElements(apEntitiesElem))
        {
            const cEngineElement element = cEngineFileLoading::LoadElement(
                pElem, sPrefix, apWorld, pResources, mbStatic, filter, &vConnections);
            if (element.mKind == eEngineElementKind_Unknown)
            {
                Error("Entity world entity type '%s' is unknown!\n", pElem->GetValue().c_str());
                continue;
            }
            if (element.mpEntity == nullptr)
                continue;

            if (element.mpParticleSystem != nullptr)
                mvParticleSystems.push_back(element.mpParticleSystem);
            if (element.mpBillboard != nullptr)
                mvBillboards.push_back(element.mpBillboard);
            if (element.mpSound != nullptr)
                mvSoundEntities.push_back(element.mpSound);
            if (element.mpLight != nullptr)
                mvLights.push_back(element.mpLight);
            // SetupWorldEntity has applied the position from the file; this moves it along with
            // the load scale. Position 0 2 0 at scale 2 2 2 becomes 0 4 0, while the entity's own
            // size is not changed here.
            element.mpEntity->SetPosition(element.mpEntity->GetLocalPosition() * mvScale);
            alstFileEntities.push_back(element.mpEntity);
        }

        // Only this entity's own lights and billboards are searched.
        cEngineFileLoading::ResolveLightBillboardConnections(
            &vConnections, [this](const tString& asName) { return GetLightFromName(asName); },
            [this](int alID) { return GetBillboardFromID(alID); });
    }

    void cEntityLoader_Object::LoadBones(cXmlElement* apBonesElem, const tWString& asFullPath,
                                         tEntityLoaderPendingList& alstPending,
                                         tEntityLoaderBoneMap& a_mapBones)
    {
        for (cXmlElement* pElem : GetChildElements(apBonesElem))
        {
            const int lID = pElem->GetAttributeInt(VYR_ATTR("ID"), 0);
            const tString sName = pElem->GetAttributeString(VYR_ATTR("Name"), "");
            cBoneState* pBone = mpEntity->GetBoneStateFromName(sName);
            if (pBone == nullptr)
            {
                Error("Could not find bone '%s' in model '%s'\n", sName.c_str(),
                      cString::To8Char(asFullPath).c_str());
                continue;
            }
            a_mapBones.insert(tEntityLoaderBoneMap::value_type(lID, pBone));
            // No parent entity is passed, so children attach to the bone; claimed ones leave the
            // pending list, and bones are not bound to bones.
            LoadAndAttachChildren(pElem, nullptr, pBone, alstPending, a_mapBones, true, false);
        }
    }

    //------------------------------------------------------------------

    void cEntityLoader_Object::LoadUserVariables(cXmlElement* apRootElem)
    {
        cXmlElement* pVarsElem =
            apRootElem != nullptr ? apRootElem->GetFirstElement("UserDefinedVariables") : nullptr;
        if (pVarsElem == nullptr)
        {
            Warning("Can not find a use variable root element!\n");
            // Nothing of the previous entity may pass for this one's.
            msEntityType.clear();
            msEntitySubType.clear();
            // A bare element lets LoadVariables run as usual with nothing to find. It lives on the
            // stack, so LoadVariables must not keep a pointer to it.
            cXmlElement none("UserDefinedVariables", nullptr);
            LoadVariables(&none);
            return;
        }
        msEntityType = pVarsElem->GetAttributeString(VYR_ATTR("EntityType"), "");
        msEntitySubType = pVarsElem->GetAttributeString(VYR_ATTR("EntitySubType"), "");
        LoadVariables(pVarsElem);
    }

    // Attaches what the Children element lists by ID to either an entity or a bone; if both are
    // given, the entity is used. An ID is looked for among the pending entities first and then,
    // for a body with abBindBones, among the bones. An ID found nowhere only gives a warning.
    void cEntityLoader_Object::LoadAndAttachChildren(cXmlElement* apElement, iEntity3D* apParent,
                                                     cBoneState* apBone,
                                                     tEntityLoaderPendingList& alstPending,
                                                     tEntityLoaderBoneMap& a_mapBones,
                                                     bool abRemoveAttached, bool abBindBones)
    {
        cXmlElement* pChildrenElem = apElement->GetFirstElement("Children");
        if (pChildrenElem == nullptr || (apParent == nullptr && apBone == nullptr))
            return;

        const cMatrixf mtxInv = apParent != nullptr
                                    ? cMath::MatrixInverse(apParent->GetLocalMatrix())
                                    : cMath::MatrixInverse(apBone->GetWorldMatrix());

        for (cXmlElement* pElem : GetChildElements(pChildrenElem))
        {
            const int lID = pElem->GetAttributeInt(VYR_ATTR("ID"), 0);

            // The first entity with the ID wins. Load lists sub meshes before world entities, so a
            // shared ID goes to the sub mesh.
            tEntityLoaderPendingList::iterator found =
                std::find_if(alstPending.begin(), alstPending.end(),
                             [lID](iEntity3D* apEntity) { return apEntity->GetUniqueID() == lID; });
            if (found != alstPending.end())
            {
                if (apParent != nullptr)
                    AttachEntityChild(apParent, mtxInv, *found);
                else
                    AttachBoneChild(apBone, mtxInv, *found);
                // With the flag off, the entity stays pending and a later parent may take it over;
                // AttachEntityChild then removes it from the earlier parent entity.
                if (abRemoveAttached)
                    alstPending.erase(found);
                continue;
            }

            // Only a body's children bind bones.
            iPhysicsBody* pBody = abBindBones ? dynamic_cast<iPhysicsBody*>(apParent) : nullptr;
            if (pBody != nullptr)
            {
                tEntityLoaderBoneMap::iterator bone = a_mapBones.find(lID);
                if (bone != a_mapBones.end())
                {
                    AttachBoneToBody(pBody, mtxInv, bone->second);
                    // Erased once bound, so no second body can bind it and Load can tell from the
                    // map size that a binding took place.
                    a_mapBones.erase(bone);
                    continue;
                }
            }

            if (apParent == nullptr)
                Warning("Could not find child with unique ID %d to attach to bone '%s' in '%s'\n",
                        lID, apBone->GetName().c_str(), msFileName.c_str());
            else
                Warning("Could not find child with unique ID %d to attach to entity '%s' in "
                        "'%s'\n",
                        lID, apParent->GetName().c_str(), msFileName.c_str());
        }
    }

    // Hangs the child on the parent without moving it: its new local matrix is the parent's
    // inverse times its world matrix. With the parent at x = 10 and the child at x = 12 the local
    // x is 2. The world matrix is read before the child leaves its old parent, since it may depend
    // on that parent.
    void cEntityLoader_Object::AttachEntityChild(iEntity3D* apParent,
                                                 const cMatrixf& a_mtxParentInv, iEntity3D* apChild)
    {
        apChild->SetMatrix(cMath::MatrixMul(a_mtxParentInv, apChild->GetWorldMatrix()));
        if (apChild->GetEntityParent() != nullptr)
            apChild->GetEntityParent()->RemoveChild(apChild);
        apParent->AddChild(apChild);
    }

    // Does the same for a bone, where a_mtxBoneInv comes from the bone's world matrix and the link
    // to undo is the parent node rather than a parent entity.
    void cEntityLoader_Object::AttachBoneChild(cBoneState* apBone, const cMatrixf& a_mtxBoneInv,
                                               iEntity3D* apEntity)
    {
        apEntity->SetMatrix(cMath::MatrixMul(a_mtxBoneInv, apEntity->GetWorldMatrix()));
        if (apEntity->GetParentNode() != nullptr)
            apEntity->GetParentNode()->RemoveEntity(apEntity);
        apBone->AddEntity(apEntity);
    }

    iLight* cEntityLoader_Object::GetLightFromName(const tString& asName)
    {
        for (iLight* pLight : mvLights)
            if (pLight->GetName() == asName)
                return pLight;
        return nullptr;
    }

    // Works on file IDs, so it is of use only until Load resets them to -1 at the end.
    cBillboard* cEntityLoader_Object::GetBillboardFromID(int alID)
    {
        for (cBillboard* pBillboard : mvBillboards)
            if (pBillboard->GetUniqueID() == alID)
                return pBillboard;
        return nullptr;
    }

    //------------------------------------------------------------------

    eAnimationEventType cEntityLoader_Object::ToAnimEventType(const tString& asType)
    {
        eAnimationEventType type = eAnimationEventType_LastEnum;
        if (!FindFileWord(kAnimationEventTypeWords, asType, type))
            Error("No animation event named '%s'\n", asType.c_str());
        return type;
    }

    // Case does not matter: PlaySound and playsound both match. Null gives LastEnum silently,
    // another word gives it with a warning.
    int cEntityLoader_Object::GetAnimationEventType(const char* apString)
    {
        if (apString == nullptr)
            return eAnimationEventType_LastEnum;
        // Knows only the sound event.
        if (cString::ToLowerCase(apString) == "playsound")
            return eAnimationEventType_PlaySound;
        Warning("Animation event type '%s' does not exist!\n", apString);
        return eAnimationEventType_LastEnum;
    }

    // Scales, then rotates, and writes the position last, so the position is not scaled here;
    // LoadSubMeshes multiplies it by the load scale beforehand.
    cMatrixf cEntityLoader_Object::GetMatrixFromVectors(const cVector3f& avPos,
                                                        const cVector3f& avRot,
                                                        const cVector3f& avScale)
    {
        cMatrixf mtx = cMath::MatrixMul(cMath::MatrixRotate(avRot, eEulerRotationOrder_XYZ),
                                        cMath::MatrixScale(avScale));
        mtx.SetTranslation(avPos);
        return mtx;
    }
} // namespace vyr
