/*
 * Keeps a tree of nodes, each with a local matrix and a world matrix that is computed only when
 * read. Changes travel down at once: a setter writes the local matrix, and
 * SetWorldTransformUpdated marks the nodes below and tells the attached entities. Reads travel up:
 * UpdateWorldTransform asks the parent for its world matrix, which may ask its own parent in turn.
 * Links are raw pointers held on both sides, so destruction and reparenting have to undo both.
 * Animation gathers its movement apart from the matrices, and it takes effect only when
 * UpdateMatrix is called.
 */
#include "scene/Node3D.h"

#include <algorithm>
#include <vector>

#include "math/Math.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    // The world matrix starts marked as out of date, so the first read builds it even if no setter
    // was called.
    cNode3D::cNode3D(const tString& asName, bool abAutoDeleteChildren)
        : msName(asName), mlSource(0), mbAutoDeleteChildren(abAutoDeleteChildren),
          m_mtxLocalTransform(cMatrixf::Identity), m_mtxWorldTransform(cMatrixf::Identity),
          mqRotation(cQuaternion::Identity), mvScale(1, 1, 1), mvTranslation(0, 0, 0),
          mbTransformUpdated(true), mpParent(nullptr), mpEntityParent(nullptr)
    {
    }

    cNode3D::~cNode3D()
    {
        // Leave both parents; a node can be hung under an entity and still have a parent node.
        if (mpEntityParent != nullptr)
            mpEntityParent->RemoveNodeChild(this);
        if (mpParent != nullptr)
            mpParent->RemoveChild(this);

        // Entities are released here, not deleted. Clearing the pointer also lets AddEntity on
        // another node accept them.
        for (iEntity3D* pEntity : mlstEntity)
            pEntity->mpParentNode = nullptr;
        // Cleared before any child is deleted: a child that still named this node would call
        // RemoveChild on it from its own destructor.
        for (cNode3D* pChild : mlstNode)
            pChild->mpParent = nullptr;

        if (mbAutoDeleteChildren)
        {
            // A child appended twice must still be deleted once. The list is taken out first
            // so no child destructor can reach it.
            std::vector<cNode3D*> vChildren(mlstNode.begin(), mlstNode.end());
            mlstNode.clear();
            // std::unique drops only equal neighbours, so the pointers are sorted first: A, B, A
            // becomes A, A, B and then A, B.
            std::sort(vChildren.begin(), vChildren.end());
            vChildren.erase(std::unique(vChildren.begin(), vChildren.end()), vChildren.end());
            for (cNode3D* pChild : vChildren)
                delete pChild;
        }
    }

    //------------------------------------------------------------------
    // Hierarchy

    bool cNode3D::IsAncestorOrSelf(const cNode3D* apNode) const
    {
        // Follows the parent pointers up from this node, itself included. AddChild and SetParent
        // ask the future parent this about the future child; true means the link would close a
        // loop.
        for (const cNode3D* pNode = this; pNode != nullptr; pNode = pNode->mpParent)
        {
            if (pNode == apNode)
                return true;
        }
        return false;
    }

    cNode3D* cNode3D::CreateChild(const tString& asName, bool abAutoDeleteChildren)
    {
        cNode3D* pChild = new cNode3D(asName, abAutoDeleteChildren);
        // Both halves of the link are set directly, since a new node has no descendants and needs
        // no loop check. The flag passed in governs the child's own children; whether this node
        // deletes the child depends on this node's flag.
        pChild->mpParent = this;
        mlstNode.push_back(pChild);
        return pChild;
    }

    void cNode3D::AddChild(cNode3D* apChild)
    {
        if (apChild == nullptr)
            return;
        // A loop would make every change recurse for ever.
        if (IsAncestorOrSelf(apChild))
        {
            Error("Node '%s' cannot be a child of itself or of its own descendant '%s'!\n",
                  apChild->msName.c_str(), msName.c_str());
            return;
        }
        mlstNode.push_back(apChild);
    }

    void cNode3D::RemoveChild(cNode3D* apChild)
    {
        // Takes out the first matching entry and leaves the child's mpParent as it is; SetParent
        // overwrites that pointer right after the call. A child that is not listed is ignored.
        tNode3DListIt it = std::find(mlstNode.begin(), mlstNode.end(), apChild);
        if (it != mlstNode.end())
            mlstNode.erase(it);
    }

    void cNode3D::SetParent(cNode3D* apParent)
    {
        if (apParent != nullptr && apParent->IsAncestorOrSelf(this))
        {
            Error("Node '%s' cannot be a child of itself or of its own descendant '%s'!\n",
                  msName.c_str(), apParent->msName.c_str());
            return;
        }

        // With an unchanged parent the node is only added to the list if it is missing there, so
        // repeated calls do not list it twice.
        if (apParent == mpParent)
        {
            if (apParent != nullptr &&
                std::find(apParent->mlstNode.begin(), apParent->mlstNode.end(), this) ==
                    apParent->mlstNode.end())
            {
                apParent->mlstNode.push_back(this);
            }
            return;
        }

        // The old parent would otherwise keep a pointer that dangles once this node is gone
        // (and delete it a second time when it owns its children).
        if (mpParent != nullptr)
            mpParent->RemoveChild(this);

        mpParent = apParent;
        if (mpParent != nullptr)
            mpParent->mlstNode.push_back(this);
    }

    //------------------------------------------------------------------
    // Attached entities

    bool cNode3D::AddEntity(iEntity3D* apEntity)
    {
        // An entity hangs on one node at a time and must be released before another node can take
        // it. Adding it again to the same node fails too, so the list holds no duplicates.
        if (apEntity == nullptr || apEntity->mpParentNode != nullptr)
            return false;

        mlstEntity.push_back(apEntity);
        apEntity->mpParentNode = this;
        return true;
    }

    bool cNode3D::RemoveEntity(iEntity3D* apEntity)
    {
        // False means the entity was not on this node; its mpParentNode, which may name another
        // node, is then left alone.
        tEntity3DListIt it = std::find(mlstEntity.begin(), mlstEntity.end(), apEntity);
        if (it == mlstEntity.end())
            return false;

        mlstEntity.erase(it);
        apEntity->mpParentNode = nullptr;
        return true;
    }

    void cNode3D::ClearEntities()
    {
        for (iEntity3D* pEntity : mlstEntity)
            pEntity->mpParentNode = nullptr;
        mlstEntity.clear();
    }

    //------------------------------------------------------------------
    // Transform

    cMatrixf& cNode3D::GetWorldMatrix()
    {
        // The returned reference leads to the cached matrix itself, so values written through it
        // are lost at the next rebuild.
        UpdateWorldTransform();
        return m_mtxWorldTransform;
    }

    cVector3f cNode3D::GetWorldPosition()
    {
        UpdateWorldTransform();
        return m_mtxWorldTransform.GetTranslation();
    }

    void cNode3D::SetMatrix(const cMatrixf& a_mtxTransform, bool abUpdateWorld)
    {
        // Without abUpdateWorld only this node is marked; its children and entities hear nothing
        // until SetWorldTransformUpdated runs.
        m_mtxLocalTransform = a_mtxTransform;
        if (abUpdateWorld)
            SetWorldTransformUpdated();
        else
            mbTransformUpdated = true;
    }

    void cNode3D::SetPosition(const cVector3f& avPos)
    {
        m_mtxLocalTransform.SetTranslation(avPos);
        SetWorldTransformUpdated();
    }

    void cNode3D::SetWorldPosition(const cVector3f& avWorldPos)
    {
        if (mpParent != nullptr)
            SetPosition(avWorldPos - mpParent->GetWorldPosition());
        else
            SetPosition(avWorldPos);
    }

    void cNode3D::SetWorldMatrix(const cMatrixf& a_mtxWorld)
    {
        if (mpParent != nullptr)
        {
            // Solves parent * local = world for the local matrix. With a parent moved to x = 10
            // and a wanted x of 12, the local x becomes 2.
            SetMatrix(
                cMath::MatrixMul(cMath::MatrixInverse(mpParent->GetWorldMatrix()), a_mtxWorld),
                true);
        }
        else
        {
            SetMatrix(a_mtxWorld, true);
        }
    }

    void cNode3D::SetWorldTransformUpdated()
    {
        // There is no early exit when the mark is already set, so entities and children are told
        // of each change even if nobody read this node in between.
        mbTransformUpdated = true;

        UpdateEntityChildren();

        for (tNode3DListIt it = mlstNode.begin(); it != mlstNode.end();)
        {
            cNode3D* pChild = *it;
            ++it;
            pChild->SetWorldTransformUpdated();
        }
    }

    void cNode3D::UpdateEntityChildren()
    {
        // Advanced before each call so an entity's callback may detach it.
        for (tEntity3DListIt it = mlstEntity.begin(); it != mlstEntity.end();)
        {
            iEntity3D* pEntity = *it;
            ++it;
            pEntity->SetTransformUpdated(true);
        }
    }

    void cNode3D::UpdateWorldTransform()
    {
        if (!mbTransformUpdated)
            return;
        mbTransformUpdated = false;

        // A parent node wins over a parent entity. GetWorldMatrix on a parent node first brings
        // that node up to date, so the recursion climbs until it meets a node that is not marked
        // or has no parent node.
        if (mpParent != nullptr)
            m_mtxWorldTransform = cMath::MatrixMul(mpParent->GetWorldMatrix(), m_mtxLocalTransform);
        else if (mpEntityParent != nullptr)
            m_mtxWorldTransform =
                cMath::MatrixMul(mpEntityParent->GetWorldMatrix(), m_mtxLocalTransform);
        else
            m_mtxWorldTransform = m_mtxLocalTransform;
    }

    //------------------------------------------------------------------
    // Animation accumulators

    void cNode3D::AddRotation(const cQuaternion& aqRotation)
    {
        // The new rotation goes on the left of those already gathered. Quaternion products do not
        // commute, so swapping the operands would change the result when the axes differ.
        mqRotation = cMath::QuaternionMul(aqRotation, mqRotation);
    }

    void cNode3D::AddRotation(const cVector3f& avAngles, eEulerRotationOrder aOrder)
    {
        AddRotation(cMath::MatrixToQuaternion(cMath::MatrixRotate(avAngles, aOrder)));
    }

    void cNode3D::AddTranslation(const cVector3f& avTrans)
    {
        mvTranslation += avTrans;
    }

    void cNode3D::AddScale(const cVector3f& avScale)
    {
        mvScale = mvScale * avScale;
    }

    void cNode3D::UpdateMatrix(bool abUpdateWorld)
    {
        cMatrixf mtxLocal = m_mtxLocalTransform;
        const cVector3f vTrans = mtxLocal.GetTranslation();
        mtxLocal.SetTranslation(cVector3f(0, 0, 0));

        // The gathered rotation acts in the node's own frame, after its current rotation.
        mtxLocal = cMath::MatrixMul(mtxLocal, cMath::MatrixQuaternion(mqRotation));
        // The gathered translation is added as it is, not turned by the rotation: (1, 2, 3) plus
        // (0, 1, 0) gives (1, 3, 3).
        mtxLocal.SetTranslation(vTrans + mvTranslation);

        SetMatrix(mtxLocal, abUpdateWorld);

        // Emptied after use, or the next call would apply the same movement again.
        mqRotation = cQuaternion::Identity;
        mvScale = cVector3f(1, 1, 1);
        mvTranslation = cVector3f(0, 0, 0);
    }
} // namespace vyr
