#pragma once
// The engine part of an entity file: its mesh with the sub-meshes' placement, animations with
// their events, the lights, billboards, sounds and particle systems that belong to it, skeleton
// bones taking children, and the collision shapes, bodies and joints. The game derives one
// loader per entity type and builds its game object in BeforeLoad and AfterLoad, reading the
// result members that every Load fills.
#include <list>
#include <map>
#include <vector>

#include "math/MathTypes.h"
#include "physics/CollideShapeType.h"
#include "resources/EngineFileLoading.h"
#include "resources/MapDataLoader.h"
#include "scene/AnimationState.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBeam;
    class cBillboard;
    class cBoneState;
    class cMesh;
    class cMeshEntity;
    class cParticleSystem;
    class cSoundEntity;
    class iCollideShape;
    class iHapticShape;
    class iLight;
    class iPhysicsBody;
    class iPhysicsJoint;
    class iPhysicsWorld;

    // A body's matrix as the file gives it, in entity space before the world transform.
    class cEntityBodyExtraData
    {
    public:
        cMatrixf m_mtxLocalTransform;
    };

    typedef std::list<iEntity3D*> tEntityLoaderPendingList;
    typedef std::map<int, cBoneState*> tEntityLoaderBoneMap;
    typedef std::multimap<int, iCollideShape*> tEntityLoaderShapeMap;
    typedef std::multimap<int, iPhysicsBody*> tEntityLoaderBodyMap;

    class cEntityLoader_Object : public iEntityLoader
    {
    public:
        explicit cEntityLoader_Object(const tString& asName);
        // The result vectors only refer to the world's objects: none is deleted here.
        ~cEntityLoader_Object() override;

        // The mesh entity, or null when the file has no ModelData or Mesh, or the mesh does
        // not load. Overwrites the results of the previous load.
        iEntity3D* Load(const tString& asName, int alID, bool abActive, cXmlElement* apRootElem,
                        const cMatrixf& a_mtxTransform, const cVector3f& avScale, cWorld* apWorld,
                        const tString& asFileName, const tWString& asFullPath,
                        cResourceVarsObject* apInstanceVars) override;

        // "playsound" 0, "step" 1 (any case); anything else 2 after an error.
        static eAnimationEventType ToAnimEventType(const tString& asType);
        // "box", "sphere", "cylinder", "capsule" (any case); anything else 0 after an error.
        static eCollideShapeType ToCollideShape(const tString& asType);
        // rotation (X, then Y, then Z) * scale, with the translation set to the position.
        static cMatrixf GetMatrixFromVectors(const cVector3f& avPos, const cVector3f& avRot,
                                             const cVector3f& avScale);
        // The first body registered under the ID, or null.
        static iPhysicsBody* FindBody(int alID, tEntityLoaderBodyMap& a_mapBodies);
        // "Pid" 0, "Spring" 1; anything else, or null, 2.
        static int GetControllerType(const char* apString);

        // Null gives 2; "playsound" (any case) 0; anything else 2 after a warning.
        int GetAnimationEventType(const char* apString);

        //------------------------------------------------------------------
        // Results of the last load

        int mlID = 0;
        bool mbActive = false;
        cVector3f mvScale = cVector3f(1, 1, 1);
        tString msFileName;
        tString msEntityType;
        tString msEntitySubType;

        std::vector<iPhysicsBody*> mvBodies;
        std::vector<iPhysicsJoint*> mvJoints;
        std::vector<cEntityBodyExtraData> mvBodyExtraData;
        std::vector<iHapticShape*> mvHapticShapes;
        std::vector<iLight*> mvLights;
        std::vector<cParticleSystem*> mvParticleSystems;
        std::vector<cBillboard*> mvBillboards;
        std::vector<cBeam*> mvBeams;
        std::vector<cSoundEntity*> mvSoundEntities;

        cMeshEntity* mpEntity = nullptr;
        cMesh* mpMesh = nullptr;

        //------------------------------------------------------------------
        // Configuration

        bool mbLoadAnimations = true;
        bool mbLoadParticleSystems = true;
        bool mbLoadBillboards = true;
        bool mbLoadSounds = true;
        bool mbLoadLights = true;
        bool mbStatic = false;

    protected:
        // Hooks of the game's loaders, given the file's root element. BeforeLoad runs once
        // ModelData is found; AfterLoad once everything is built.
        virtual void BeforeLoad(cXmlElement* apRootElem, const cMatrixf& a_mtxTransform,
                                cWorld* apWorld, cResourceVarsObject* apInstanceVars) = 0;
        virtual void AfterLoad(cXmlElement* apRootElem, const cMatrixf& a_mtxTransform,
                               cWorld* apWorld, cResourceVarsObject* apInstanceVars) = 0;
        // Runs in place of AfterLoad when the load gives up after BeforeLoad (no Mesh element,
        // or the mesh does not load), so whatever BeforeLoad started can be undone.
        virtual void LoadFailed(cXmlElement* apRootElem, const cMatrixf& a_mtxTransform,
                                cWorld* apWorld, cResourceVarsObject* apInstanceVars);

        // Type, sub-type and the loader's own variables from UserDefinedVariables; all three
        // are emptied when the element is missing.
        void LoadUserVariables(cXmlElement* apRootElem);

        // Attaches the entities of the element's Children to the parent entity (or, without
        // one, to the bone); with abBindBones, an ID naming a bone of the map binds that bone
        // to the parent body instead.
        void LoadAndAttachChildren(cXmlElement* apElement, iEntity3D* apParent, cBoneState* apBone,
                                   tEntityLoaderPendingList& alstPending,
                                   tEntityLoaderBoneMap& a_mapBones, bool abRemoveAttached,
                                   bool abBindBones);
        void AttachEntityChild(iEntity3D* apParent, const cMatrixf& a_mtxParentInv,
                               iEntity3D* apChild);
        void AttachBoneChild(cBoneState* apBone, const cMatrixf& a_mtxBoneInv, iEntity3D* apEntity);
        // The matrix is not used.
        void AttachBoneToBody(iPhysicsBody* apBody, const cMatrixf& a_mtxBody, cBoneState* apBone);

        iLight* GetLightFromName(const tString& asName);
        cBillboard* GetBillboardFromID(int alID);

        void SetBodyProperties(iPhysicsBody* apBody, cXmlElement* apElement);
        // The world is not used.
        void SetJointProperties(iPhysicsJoint* apJoint, cXmlElement* apElement, cWorld* apWorld);
        // Entity files make no controllers.
        void LoadController(iPhysicsJoint* apJoint, iPhysicsWorld* apPhysicsWorld,
                            cXmlElement* apElement);

    private:
        // The element children of apParent, in document order (text and comments left out).
        static std::vector<cXmlElement*> GetChildElements(cXmlElement* apParent);

        void ClearResults();
        void LoadSubMeshes(cXmlElement* apMeshElem, tEntityLoaderPendingList& alstFileEntities);
        void LoadAnimations(cXmlElement* apAnimsElem, const tWString& asFullPath,
                            cResources* apResources);
        void LoadWorldEntities(cXmlElement* apEntitiesElem, const tString& asName, cWorld* apWorld,
                               tEntityLoaderPendingList& alstFileEntities);
        void LoadBones(cXmlElement* apBonesElem, const tWString& asFullPath,
                       tEntityLoaderPendingList& alstPending, tEntityLoaderBoneMap& a_mapBones);
        void LoadShapes(cXmlElement* apShapesElem, iPhysicsWorld* apPhysicsWorld,
                        tEntityLoaderShapeMap& a_mapShapes);
        void LoadBodies(cXmlElement* apBodiesElem, const tString& asName,
                        iPhysicsWorld* apPhysicsWorld, tEntityLoaderShapeMap& a_mapShapes,
                        tEntityLoaderBodyMap& a_mapBodies, tEntityLoaderPendingList& alstPending,
                        tEntityLoaderBoneMap& a_mapBones);
        void LoadJoints(cXmlElement* apJointsElem, const tString& asName,
                        const cMatrixf& a_mtxTransform, cWorld* apWorld,
                        iPhysicsWorld* apPhysicsWorld, tEntityLoaderBodyMap& a_mapBodies);
    };
} // namespace vyr
