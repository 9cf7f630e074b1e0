/*
 * Bones form a tree in which a parent owns its children, and world matrices are worked out only
 * when read. A change to a local transform marks the bone and its whole subtree as stale; the next
 * read of a world or inverse matrix climbs towards the root, refreshes stale ancestors and caches
 * both results. New child bones are also reported to the skeleton, if there is one.
 */
#include "graphics/Bone.h"

#include <algorithm>

#include "graphics/Skeleton.h"
#include "math/Math.h"

namespace vyr
{
    cBone::cBone(const tString& asName, const tString& asSid, cSkeleton* apSkeleton)
        : msName(asName), msSid(asSid), m_mtxTransform(cMatrixf::Identity),
          m_mtxWorldTransform(cMatrixf::Identity), m_mtxInvWorldTransform(cMatrixf::Identity),
          mpParent(nullptr), mpSkeleton(apSkeleton), mbNeedsUpdate(true), mlValue(0)
    {
    }

    cBone::~cBone()
    {
        STLDeleteAll(mlstChildren);
    }

    //-----------------------------------------------------------------------

    cBone* cBone::CreateChildBone(const tString& asName, const tString& asSid)
    {
        cBone* pBone = new cBone(asName, asSid, mpSkeleton);
        pBone->mpParent = this;
        mlstChildren.push_back(pBone);
        if (mpSkeleton != nullptr)
            mpSkeleton->AddBone(pBone);
        return pBone;
    }

    //-----------------------------------------------------------------------

    void cBone::SetTransform(const cMatrixf& a_mtxTransform)
    {
        m_mtxTransform = a_mtxTransform;
        NeedsUpdate();
    }

    const cMatrixf& cBone::GetWorldTransform()
    {
        UpdateMatrix();
        return m_mtxWorldTransform;
    }

    const cMatrixf& cBone::GetInvWorldTransform()
    {
        UpdateMatrix();
        return m_mtxInvWorldTransform;
    }

    void cBone::NeedsUpdate()
    {
        // The mark must reach every descendant, because UpdateMatrix looks only at a bone's own
        // flag and would return an old matrix for a child left unmarked.
        mbNeedsUpdate = true;
        for (cBone* pChild : mlstChildren)
            pChild->NeedsUpdate();
    }

    //-----------------------------------------------------------------------

    void cBone::Detach()
    {
        // A root has no parent list to leave, so nothing changes for it, in the skeleton either.
        // For other bones ownership passes to the caller, since the parent's destructor no longer
        // reaches them.
        if (mpParent == nullptr)
            return;

        tBoneList& lstSiblings = mpParent->mlstChildren;
        tBoneListIt it = std::find(lstSiblings.begin(), lstSiblings.end(), this);
        if (it != lstSiblings.end())
            lstSiblings.erase(it);

        if (mpSkeleton != nullptr)
            mpSkeleton->RemoveBone(this);
    }

    //-----------------------------------------------------------------------

    void cBone::UpdateMatrix()
    {
        if (!mbNeedsUpdate)
            return;

        // The parent's read brings the parent (and its ancestors) up to date first.
        if (mpParent != nullptr)
            m_mtxWorldTransform = cMath::MatrixMul(mpParent->GetWorldTransform(), m_mtxTransform);
        else
            m_mtxWorldTransform = m_mtxTransform;

        m_mtxInvWorldTransform = cMath::MatrixInverse(m_mtxWorldTransform);
        mbNeedsUpdate = false;
    }
} // namespace vyr
