/*
 * Keeps the bones of a skeleton in an indexed list, with a map from name to index beside it.
 * AddBone and RemoveBone must change both together, because lookups by name go through the map and
 * then the list. The pointers handed out belong to the bone tree and stay valid only as long as it
 * does.
 */
#include "graphics/Skeleton.h"

#include <algorithm>

#include "graphics/Bone.h"
#include "math/MathTypes.h"

namespace vyr
{
    cSkeleton::cSkeleton()
    {
        mpRootBone = new cBone("__root_bone", "", this);
        mpRootBone->SetTransform(cMatrixf::Identity);
    }

    cSkeleton::~cSkeleton()
    {
        // The vector does not own its bones; the tree under the root does.
        delete mpRootBone;
    }

    //-----------------------------------------------------------------------

    cBone* cSkeleton::GetBoneByIndex(int alIndex) const
    {
        // Lookups by name and Sid pass their -1 for not found straight in here, so this check is
        // what turns a miss into null.
        if (alIndex < 0 || alIndex >= static_cast<int>(mvBones.size()))
            return nullptr;
        return mvBones[alIndex];
    }

    //-----------------------------------------------------------------------

    void cSkeleton::AddBone(cBone* apBone)
    {
        mvBones.push_back(apBone);
        // insert keeps an existing entry, so a repeated name stays with its first bone.
        m_mapBonesIdxByName.insert(
            tBoneIdxNameMap::value_type(apBone->GetName(), static_cast<int>(mvBones.size()) - 1));
    }

    void cSkeleton::RemoveBone(cBone* apBone)
    {
        // The bone is only taken off the list, not deleted. In a list A, B, C, removing A moves B
        // to index 0 and C to 1, so indices held elsewhere go stale. If the removed bone shared
        // its name with a later one, the rebuild gives the name to that bone.
        tBoneVec::iterator it = std::find(mvBones.begin(), mvBones.end(), apBone);
        if (it != mvBones.end())
            mvBones.erase(it);

        // Every index after the removed bone moved, so rebuild rather than patch.
        m_mapBonesIdxByName.clear();
        for (size_t i = 0; i < mvBones.size(); ++i)
            m_mapBonesIdxByName.insert(
                tBoneIdxNameMap::value_type(mvBones[i]->GetName(), static_cast<int>(i)));
    }

    //-----------------------------------------------------------------------

    cBone* cSkeleton::GetBoneByName(const tString& asName) const
    {
        return GetBoneByIndex(GetBoneIndexByName(asName));
    }

    int cSkeleton::GetBoneIndexByName(const tString& asName) const
    {
        tBoneIdxNameMap::const_iterator it = m_mapBonesIdxByName.find(asName);
        return it == m_mapBonesIdxByName.end() ? -1 : it->second;
    }

    cBone* cSkeleton::GetBoneBySid(const tString& asSid) const
    {
        return GetBoneByIndex(GetBoneIndexBySid(asSid));
    }

    // Sids have no map, so this is a linear search that returns the first match, or -1.
    int cSkeleton::GetBoneIndexBySid(const tString& asSid) const
    {
        for (size_t i = 0; i < mvBones.size(); ++i)
        {
            if (mvBones[i]->GetSid() == asSid)
                return static_cast<int>(i);
        }
        return -1;
    }
} // namespace vyr
