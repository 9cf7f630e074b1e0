#pragma once
// The bind-pose bone tree of a skinned mesh. Every bone but the root has an index (its place
// in creation order) that vertex-bone pairs, bone radii and bone states share.
#include <map>
#include <vector>

#include "system/SystemTypes.h"

namespace vyr
{
    class cBone;

    typedef std::vector<cBone*> tBoneVec;
    typedef std::map<tString, int> tBoneIdxNameMap;

    class cSkeleton
    {
    public:
        // Creates the root bone "__root_bone" with the identity transform.
        cSkeleton();
        // Deletes the root bone and with it the whole tree.
        ~cSkeleton();

        cSkeleton(const cSkeleton&) = delete;
        cSkeleton& operator=(const cSkeleton&) = delete;

        cBone* GetRootBone() const { return mpRootBone; }

        int GetBoneNum() const { return static_cast<int>(mvBones.size()); }
        // Null for an index out of range.
        cBone* GetBoneByIndex(int alIndex) const;

        // Called by cBone::CreateChildBone. A name already indexed keeps its first bone.
        void AddBone(cBone* apBone);
        // Later bones move down one index; the name index is rebuilt from scratch.
        void RemoveBone(cBone* apBone);

        cBone* GetBoneByName(const tString& asName) const;
        // -1 when no bone has the name.
        int GetBoneIndexByName(const tString& asName) const;

        // Linear scans; the first exact match wins.
        cBone* GetBoneBySid(const tString& asSid) const;
        int GetBoneIndexBySid(const tString& asSid) const;

    private:
        tBoneVec mvBones;
        tBoneIdxNameMap m_mapBonesIdxByName;
        cBone* mpRootBone;
    };
} // namespace vyr
