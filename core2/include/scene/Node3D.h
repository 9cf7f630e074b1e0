#pragma once
// A node of a transform hierarchy: mesh node trees, bone states, the camera's attachment point
// and nodes hung under entities. Besides its local and lazily rebuilt world matrix it gathers
// rotation and translation between two UpdateMatrix calls, so several weighted animation
// tracks can add their share before the local matrix is rebuilt once.
#include "math/MathTypes.h"
#include "math/Quaternion.h"
#include "scene/Entity3D.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cNode3D
    {
        friend class iEntity3D;

    public:
        cNode3D(const tString& asName, bool abAutoDeleteChildren);
        virtual ~cNode3D();

        cNode3D(const cNode3D&) = delete;
        cNode3D& operator=(const cNode3D&) = delete;

        //------------------------------------------------------------------
        // Hierarchy

        // The child is owned only when this node deletes its children.
        cNode3D* CreateChild(const tString& asName, bool abAutoDeleteChildren);
        // Appends only; the child's parent is left as it is.
        void AddChild(cNode3D* apChild);
        // Removes the first entry equal to the child; its parent is left as it is.
        void RemoveChild(cNode3D* apChild);
        void SetParent(cNode3D* apParent);
        cNode3D* GetParent() const { return mpParent; }
        // The entity this node hangs under (iEntity3D::AddNodeChild), or null.
        iEntity3D* GetEntityParent() const { return mpEntityParent; }

        cNodeIterator GetChildIterator() { return cNodeIterator(&mlstNode); }
        cEntityIterator GetEntityIterator() { return cEntityIterator(&mlstEntity); }

        //------------------------------------------------------------------
        // Attached entities (not owned)

        // False, changing nothing, when the entity already hangs on a node.
        bool AddEntity(iEntity3D* apEntity);
        bool RemoveEntity(iEntity3D* apEntity);
        void ClearEntities();

        //------------------------------------------------------------------
        // Properties

        const tString& GetName() const { return msName; }
        // 1 when the node stands for a geometry instance of its model file.
        int GetSource() const { return mlSource; }
        void SetSource(int alSource) { mlSource = alSource; }
        bool GetAutoDeleteChildren() const { return mbAutoDeleteChildren; }

        //------------------------------------------------------------------
        // Transform

        cMatrixf& GetLocalMatrix() { return m_mtxLocalTransform; }
        cVector3f GetLocalPosition() const { return m_mtxLocalTransform.GetTranslation(); }
        cMatrixf& GetWorldMatrix();
        cVector3f GetWorldPosition();

        // Without abUpdateWorld only this node is marked; nothing below is told.
        void SetMatrix(const cMatrixf& a_mtxTransform, bool abUpdateWorld);
        void SetPosition(const cVector3f& avPos);
        // Only the parent node is undone; a parent entity is not consulted.
        void SetWorldPosition(const cVector3f& avWorldPos);
        void SetWorldMatrix(const cMatrixf& a_mtxWorld);

        // Marks this node, its attached entities and every node below it changed.
        void SetWorldTransformUpdated();
        void UpdateEntityChildren();
        bool GetWorldTransformUpdated() const { return mbTransformUpdated; }

        //------------------------------------------------------------------
        // Animation accumulators, folded into the local matrix by UpdateMatrix

        void AddRotation(const cQuaternion& aqRotation);
        void AddRotation(const cVector3f& avAngles, eEulerRotationOrder aOrder);
        void AddTranslation(const cVector3f& avTrans);
        // Gathered but not applied: UpdateMatrix resets it.
        void AddScale(const cVector3f& avScale);

        const cQuaternion& GetAddedRotation() const { return mqRotation; }
        const cVector3f& GetAddedTranslation() const { return mvTranslation; }
        const cVector3f& GetAddedScale() const { return mvScale; }

        void UpdateMatrix(bool abUpdateWorld);

        //------------------------------------------------------------------
        // A transform a caller lays over the animation: while on, the mesh entity's node update
        // multiplies it onto the animated local matrix (local = local * transform) before the
        // nodes below are updated.

        void SetUsePreAnimTransform(bool abX) { mbUsePreAnimTransform = abX; }
        bool GetUsePreAnimTransform() const { return mbUsePreAnimTransform; }
        void SetPreAnimTransform(const cMatrixf& a_mtxX) { m_mtxPreAnimTransform = a_mtxX; }
        const cMatrixf& GetPreAnimTransform() const { return m_mtxPreAnimTransform; }

    private:
        void UpdateWorldTransform();
        bool IsAncestorOrSelf(const cNode3D* apNode) const;

    protected:
        tString msName;
        int mlSource;
        bool mbAutoDeleteChildren;

        cMatrixf m_mtxLocalTransform;
        cMatrixf m_mtxWorldTransform;

        cQuaternion mqRotation;
        cVector3f mvScale;
        cVector3f mvTranslation;

        bool mbTransformUpdated;

        bool mbUsePreAnimTransform = false;
        cMatrixf m_mtxPreAnimTransform = cMatrixf::Identity;

        cNode3D* mpParent;
        iEntity3D* mpEntityParent;

        tEntity3DList mlstEntity;
        tNode3DList mlstNode;
    };
} // namespace vyr
