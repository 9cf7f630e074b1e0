#pragma once
// A bone of a skeleton's bind pose. Bones are shared by every instance of a mesh and never
// animated; the world transform and its inverse are rebuilt on the first read after a change.
#include <list>

#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cSkeleton;
    class cBone;

    typedef std::list<cBone*> tBoneList;
    typedef tBoneList::iterator tBoneListIt;
    typedef cSTLIterator<cBone*, tBoneList, tBoneListIt> cBoneIterator;

    class cBone
    {
        friend class cSkeleton;

    public:
        cBone(const tString& asName, const tString& asSid, cSkeleton* apSkeleton);
        // Deletes the whole subtree.
        ~cBone();

        cBone(const cBone&) = delete;
        cBone& operator=(const cBone&) = delete;

        // The only way importers grow a skeleton: the child is registered with the skeleton.
        cBone* CreateChildBone(const tString& asName, const tString& asSid);

        void SetTransform(const cMatrixf& a_mtxTransform);
        const cMatrixf& GetLocalTransform() const { return m_mtxTransform; }
        const cMatrixf& GetWorldTransform();
        const cMatrixf& GetInvWorldTransform();

        // Marks this bone and everything below it out of date.
        void NeedsUpdate();

        cBoneIterator GetChildIterator() { return cBoneIterator(&mlstChildren); }

        // Unhooks the bone from its parent's children and the skeleton's index. The bone keeps
        // its parent pointer and is not deleted: the caller owns it from now on.
        void Detach();

        const tString& GetName() const { return msName; }
        const tString& GetSid() const { return msSid; }
        cBone* GetParent() const { return mpParent; }
        cSkeleton* GetSkeleton() const { return mpSkeleton; }

        // A mark for importers; the bone itself never reads it.
        int GetValue() const { return mlValue; }
        void SetValue(int alValue) { mlValue = alValue; }

    private:
        void UpdateMatrix();

        tString msName;
        tString msSid;

        cMatrixf m_mtxTransform;
        cMatrixf m_mtxWorldTransform;
        cMatrixf m_mtxInvWorldTransform;

        cBone* mpParent;
        tBoneList mlstChildren;
        cSkeleton* mpSkeleton;

        bool mbNeedsUpdate;
        int mlValue;
    };
} // namespace vyr
