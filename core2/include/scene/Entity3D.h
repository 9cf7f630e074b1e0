#pragma once
// The base of every object placed in a world. An entity has a local matrix and a lazily
// rebuilt world matrix, and three links into the scene graph: a parent node, a parent entity
// with child entities, and nodes hung under it. A change of the local matrix is only marked
// and counted down the whole graph below the entity; world matrices are multiplied when read.
#include <list>

#include "math/BoundingVolume.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iEntity3D;
    class cNode3D;

    typedef std::list<iEntity3D*> tEntity3DList;
    typedef tEntity3DList::iterator tEntity3DListIt;
    typedef cSTLIterator<iEntity3D*, tEntity3DList, tEntity3DListIt> cEntityIterator;

    typedef std::list<cNode3D*> tNode3DList;
    typedef tNode3DList::iterator tNode3DListIt;
    typedef cSTLIterator<cNode3D*, tNode3DList, tNode3DListIt> cNodeIterator;

    //------------------------------------------------------------------

    // Told after an entity's transform changed. Callbacks are never owned by the entity, so
    // the destructor is protected rather than virtual: nobody deletes through this type.
    class iEntityCallback
    {
    public:
        virtual void OnTransformUpdate(iEntity3D* apEntity) = 0;

    protected:
        ~iEntityCallback() = default;
    };

    typedef std::list<iEntityCallback*> tEntityCallbackList;
    typedef tEntityCallbackList::iterator tEntityCallbackListIt;

    //------------------------------------------------------------------

    class iEntity3D
    {
        friend class cNode3D;

    public:
        explicit iEntity3D(const tString& asName);
        virtual ~iEntity3D();

        iEntity3D(const iEntity3D&) = delete;
        iEntity3D& operator=(const iEntity3D&) = delete;

        virtual tString GetEntityType() = 0;
        virtual void UpdateLogic(float afTimeStep);
        // Hands the world matrix to the volume first when the volume follows the transform.
        virtual cBoundingVolume* GetBoundingVolume();
        // Runs at the start of SetTransformUpdated, before anything below is told.
        virtual void OnTransformUpdated();

        //------------------------------------------------------------------
        // Plain properties

        const tString& GetName() const { return msName; }
        void SetName(const tString& asName) { msName = asName; }
        bool IsActive() const { return mbIsActive; }
        void SetActive(bool abX) { mbIsActive = abX; }
        bool IsSaved() const { return mbIsSaved; }
        void SetSaved(bool abX) { mbIsSaved = abX; }
        int GetUniqueID() const { return mlUniqueID; }
        void SetUniqueID(int alX) { mlUniqueID = alX; }
        // The entity file the entity was made from; empty for anything else.
        const tString& GetSourceFile() const { return msSourceFile; }
        void SetSourceFile(const tString& asFile) { msSourceFile = asFile; }
        cNode3D* GetParentNode() const { return mpParentNode; }

        //------------------------------------------------------------------
        // Transform

        cMatrixf& GetLocalMatrix() { return m_mtxLocalTransform; }
        cVector3f GetLocalPosition() const { return m_mtxLocalTransform.GetTranslation(); }
        cMatrixf& GetWorldMatrix();
        cVector3f GetWorldPosition();

        void SetMatrix(const cMatrixf& a_mtxTransform);
        void SetPosition(const cVector3f& avPos);
        // Only the parent entity is undone; a parent node is not consulted.
        void SetWorldMatrix(const cMatrixf& a_mtxWorld);
        // Subtracts the parent entity's world position only (its rotation is not undone).
        void SetWorldPosition(const cVector3f& avWorldPos);

        // Marks this entity and everything below it changed, counts the change, then tells
        // the callbacks when asked.
        void SetTransformUpdated(bool abUpdateCallbacks = true);
        bool GetTransformUpdated() const { return mbTransformUpdated; }
        int GetTransformUpdateCount() const { return mlCount; }

        //------------------------------------------------------------------
        // Child entities and hung nodes; none of them is owned.

        void AddChild(iEntity3D* apEntity);
        void RemoveChild(iEntity3D* apEntity);
        bool IsChild(iEntity3D* apEntity);
        iEntity3D* GetEntityParent() const { return mpParent; }
        cEntityIterator GetChildIterator() { return cEntityIterator(&mlstChildren); }

        void AddNodeChild(cNode3D* apNode);
        void RemoveNodeChild(cNode3D* apNode);
        bool IsNodeChild(cNode3D* apNode);

        // Callbacks are appended without a duplicate check and called in list order.
        void AddCallback(iEntityCallback* apCallback);
        // Removes every entry equal to the callback.
        void RemoveCallback(iEntityCallback* apCallback);

    private:
        void UpdateWorldTransform();
        bool IsAncestorOrSelf(const iEntity3D* apEntity) const;

        // Set and cleared only by cNode3D.
        cNode3D* mpParentNode;

    protected:
        tString msName;
        bool mbIsActive;
        bool mbIsSaved;
        int mlUniqueID;
        tString msSourceFile;

        cMatrixf m_mtxLocalTransform;
        cMatrixf m_mtxWorldTransform;

        cBoundingVolume mBoundingVolume;
        bool mbUpdateBoundingVolume;
        // Cleared by derived classes that keep their volume themselves.
        bool mbApplyTransformToBV;

        bool mbTransformUpdated;
        int mlCount;

        tEntityCallbackList mlstCallbacks;
        tEntity3DList mlstChildren;
        iEntity3D* mpParent;
        tNode3DList mlstNodeChildren;
    };
} // namespace vyr
