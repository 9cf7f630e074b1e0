/*
 * Gives scene objects a local and a world transform, a bounding volume, and links to parents,
 * children, nodes and listeners. A change travels down at once as a stale mark, but the world
 * matrix is computed only when read, by climbing through the parents. Both halves must hold
 * together: whatever alters a local matrix or gains a parent has to call SetTransformUpdated, or
 * the entity and everything below it keep old results. Links run both ways as plain pointers, so
 * the add and remove methods keep the list and the back pointer in step.
 */
#include "scene/Entity3D.h"

#include <algorithm>

#include "math/Math.h"
#include "scene/Node3D.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    // Transform and volume start out stale, so the first read computes them.
    iEntity3D::iEntity3D(const tString& asName)
        : mpParentNode(nullptr), msName(asName), mbIsActive(true), mbIsSaved(true), mlUniqueID(-1),
          m_mtxLocalTransform(cMatrixf::Identity), m_mtxWorldTransform(cMatrixf::Identity),
          mbUpdateBoundingVolume(true), mbApplyTransformToBV(true), mbTransformUpdated(true),
          mlCount(0), mpParent(nullptr)
    {
    }

    iEntity3D::~iEntity3D()
    {
        // Leave both parents: an entity can hang on a node and be a child entity at once, and
        // either list would otherwise keep a dangling pointer.
        if (mpParentNode != nullptr)
            mpParentNode->RemoveEntity(this);
        if (mpParent != nullptr)
            mpParent->RemoveChild(this);

        // Children keep their cached world matrices; from their next change on their local
        // matrices count relative to the world.
        for (iEntity3D* pChild : mlstChildren)
            pChild->mpParent = nullptr;
        for (cNode3D* pNode : mlstNodeChildren)
            pNode->mpEntityParent = nullptr;
    }

    //------------------------------------------------------------------

    void iEntity3D::UpdateLogic(float afTimeStep)
    {
        (void)afTimeStep;
    }

    cBoundingVolume* iEntity3D::GetBoundingVolume()
    {
        // The volume is moved only when asked for, so several transform changes in a row cost one
        // update. With mbApplyTransformToBV off, the volume is returned as it stands and the stale
        // flag stays raised.
        if (mbApplyTransformToBV && mbUpdateBoundingVolume)
        {
            mBoundingVolume.SetTransform(GetWorldMatrix());
            mbUpdateBoundingVolume = false;
        }
        return &mBoundingVolume;
    }

    void iEntity3D::OnTransformUpdated() {}

    //------------------------------------------------------------------
    // Transform

    cMatrixf& iEntity3D::GetWorldMatrix()
    {
        // The returned reference is to the cached matrix itself, so it shows later values once
        // they are recomputed. A caller that needs a fixed snapshot must copy it.
        UpdateWorldTransform();
        return m_mtxWorldTransform;
    }

    cVector3f iEntity3D::GetWorldPosition()
    {
        UpdateWorldTransform();
        return m_mtxWorldTransform.GetTranslation();
    }

    void iEntity3D::SetMatrix(const cMatrixf& a_mtxTransform)
    {
        // The matrix is relative to the parent, and replaces position and rotation together.
        m_mtxLocalTransform = a_mtxTransform;
        SetTransformUpdated(true);
    }

    void iEntity3D::SetPosition(const cVector3f& avPos)
    {
        m_mtxLocalTransform.SetTranslation(avPos);
        SetTransformUpdated(true);
    }

    void iEntity3D::SetWorldMatrix(const cMatrixf& a_mtxWorld)
    {
        if (mpParent != nullptr)
            SetMatrix(
                cMath::MatrixMul(cMath::MatrixInverse(mpParent->GetWorldMatrix()), a_mtxWorld));
        else
            SetMatrix(a_mtxWorld);
    }

    void iEntity3D::SetWorldPosition(const cVector3f& avWorldPos)
    {
        if (mpParent != nullptr)
            SetPosition(avWorldPos - mpParent->GetWorldPosition());
        else
            SetPosition(avWorldPos);
    }

    void iEntity3D::SetTransformUpdated(bool abUpdateCallbacks)
    {
        // The flags and the count are set before anyone is told, so a hook or listener that reads
        // the world matrix from inside its call gets the new one. The walk does not stop at
        // entities that are already stale, because the count has to grow with each change.
        mbTransformUpdated = true;
        // Consumers only compare counts for equality, so wrapping round is harmless; done in
        // unsigned arithmetic to stay defined.
        mlCount = static_cast<int>(static_cast<unsigned int>(mlCount) + 1u);
        mbUpdateBoundingVolume = true;

        OnTransformUpdated();

        // The iterator is advanced before each call so a listener may unlink the element it
        // was called for.
        for (tEntity3DListIt it = mlstChildren.begin(); it != mlstChildren.end();)
        {
            iEntity3D* pChild = *it;
            ++it;
            // Children are always told to run their own callbacks; abUpdateCallbacks silences only
            // the listeners of the entity it was passed to.
            pChild->SetTransformUpdated(true);
        }

        for (tNode3DListIt it = mlstNodeChildren.begin(); it != mlstNodeChildren.end();)
        {
            cNode3D* pNode = *it;
            ++it;
            pNode->SetWorldTransformUpdated();
        }

        if (abUpdateCallbacks)
        {
            for (tEntityCallbackListIt it = mlstCallbacks.begin(); it != mlstCallbacks.end();)
            {
                iEntityCallback* pCallback = *it;
                ++it;
                pCallback->OnTransformUpdate(this);
            }
        }
    }

    void iEntity3D::UpdateWorldTransform()
    {
        if (!mbTransformUpdated)
            return;
        // From here on the matrix counts as current until the next change, so repeated reads
        // return straight away.
        mbTransformUpdated = false;

        // The parent node wins over the parent entity.
        if (mpParentNode != nullptr)
            m_mtxWorldTransform =
                cMath::MatrixMul(mpParentNode->GetWorldMatrix(), m_mtxLocalTransform);
        else if (mpParent != nullptr)
            m_mtxWorldTransform = cMath::MatrixMul(mpParent->GetWorldMatrix(), m_mtxLocalTransform);
        else
            m_mtxWorldTransform = m_mtxLocalTransform;
    }

    //------------------------------------------------------------------
    // Child entities

    bool iEntity3D::IsAncestorOrSelf(const iEntity3D* apEntity) const
    {
        // Follows the parent entities upward, starting with this one. If C is a child of B and B a
        // child of A, C finds A, B and itself but not its own children.
        for (const iEntity3D* pEntity = this; pEntity != nullptr; pEntity = pEntity->mpParent)
        {
            if (pEntity == apEntity)
                return true;
        }
        return false;
    }

    void iEntity3D::AddChild(iEntity3D* apEntity)
    {
        if (apEntity == nullptr)
            return;
        // A loop in the chain would make every change recurse for ever.
        if (IsAncestorOrSelf(apEntity))
        {
            Error("Entity '%s' cannot be a child of itself or of its own descendant '%s'!\n",
                  apEntity->msName.c_str(), msName.c_str());
            return;
        }

        // An entity has at most one parent entity. Adding a child that is already here therefore
        // moves it to the end of the list instead of listing it twice.
        if (apEntity->mpParent != nullptr)
            apEntity->mpParent->RemoveChild(apEntity);

        mlstChildren.push_back(apEntity);
        apEntity->mpParent = this;
        // The local matrix is kept and now counts relative to the new parent, so the child may
        // jump in world space.
        apEntity->SetTransformUpdated(true);
    }

    void iEntity3D::RemoveChild(iEntity3D* apEntity)
    {
        mlstChildren.remove(apEntity);
        // The back pointer is cleared only if it names this entity, so removing something that
        // belongs to another parent leaves that link intact.
        if (apEntity != nullptr && apEntity->mpParent == this)
            apEntity->mpParent = nullptr;
    }

    bool iEntity3D::IsChild(iEntity3D* apEntity)
    {
        return std::find(mlstChildren.begin(), mlstChildren.end(), apEntity) != mlstChildren.end();
    }

    //------------------------------------------------------------------
    // Hung nodes

    void iEntity3D::AddNodeChild(cNode3D* apNode)
    {
        if (apNode == nullptr)
            return;
        // Leaving the old entity first keeps the node in one list at a time, so a single change
        // does not reach it through two parents.
        if (apNode->mpEntityParent != nullptr)
            apNode->mpEntityParent->RemoveNodeChild(apNode);

        mlstNodeChildren.push_back(apNode);
        apNode->mpEntityParent = this;
        apNode->SetWorldTransformUpdated();
    }

    void iEntity3D::RemoveNodeChild(cNode3D* apNode)
    {
        // A null or unknown node matches nothing in the list, so the call then has no effect.
        mlstNodeChildren.remove(apNode);
        if (apNode != nullptr && apNode->mpEntityParent == this)
            apNode->mpEntityParent = nullptr;
    }

    bool iEntity3D::IsNodeChild(cNode3D* apNode)
    {
        return std::find(mlstNodeChildren.begin(), mlstNodeChildren.end(), apNode) !=
               mlstNodeChildren.end();
    }

    //------------------------------------------------------------------
    // Callbacks

    void iEntity3D::AddCallback(iEntityCallback* apCallback)
    {
        if (apCallback == nullptr)
            return;
        // Duplicates are not filtered out: a listener added twice is called twice per change. The
        // list stores a plain pointer, so the listener must be removed before it is destroyed.
        mlstCallbacks.push_back(apCallback);
    }

    void iEntity3D::RemoveCallback(iEntityCallback* apCallback)
    {
        // Takes out every entry for this listener, including repeated ones.
        mlstCallbacks.remove(apCallback);
    }
} // namespace vyr
