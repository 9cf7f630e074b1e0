#pragma once
// The shared, loaded form of a model file: its sub meshes, the optional skeleton, the
// animations stored with it and a tree of named nodes. Only the loaders and the built-in shape
// makers fill a mesh; after that it is read, never drawn itself.
#include <map>
#include <vector>

#include "graphics/SubMesh.h"
#include "resources/ResourceBase.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAnimation;
    class cAnimationManager;
    class cMaterialManager;
    class cNode3D;
    class cSkeleton;

    typedef std::multimap<tString, cSubMesh*> tSubMeshMap;
    typedef tSubMeshMap::iterator tSubMeshMapIt;

    typedef std::vector<cAnimation*> tAnimationVec;
    typedef tAnimationVec::iterator tAnimationVecIt;

    typedef std::map<tString, int> tAnimationIndexMap;
    typedef tAnimationIndexMap::iterator tAnimationIndexMapIt;

    typedef std::vector<cNode3D*> tNode3DVec;
    typedef tNode3DVec::iterator tNode3DVecIt;

    class cMesh : public iResourceBase
    {
    public:
        // Neither manager is owned.
        cMesh(const tString& asName, const tWString& asFullPath,
              cMaterialManager* apMaterialManager, cAnimationManager* apAnimationManager);
        // Deletes the sub meshes, the skeleton, the animations and the node tree, in that order.
        ~cMesh() override;

        // Meshes are built only by the loaders.
        bool CreateFromFile(const tString& asFile);

        bool Reload() override { return false; }
        void Unload() override {}
        void Destroy() override {}

        //------------------------------------------------------------------
        // Sub meshes (owned, in creation order)

        cSubMesh* CreateSubMesh(const tString& asName);
        // Null when the index is not below the count.
        cSubMesh* GetSubMesh(unsigned int alIdx) const;
        // The first sub mesh with exactly that name, or -1.
        int GetSubMeshIndex(const tString& asName) const;
        // The first sub mesh created under that name, or null.
        cSubMesh* GetSubMeshName(const tString& asName) const;
        int GetSubMeshNum() const { return static_cast<int>(mvSubMeshes.size()); }

        //------------------------------------------------------------------
        // Skeleton (owned)

        // A skeleton set before is not deleted.
        void SetSkeleton(cSkeleton* apSkeleton) { mpSkeleton = apSkeleton; }
        cSkeleton* GetSkeleton() const { return mpSkeleton; }

        //------------------------------------------------------------------
        // Animations (owned, deleted directly rather than through the manager)

        // A name already mapped keeps pointing at the first animation of that name.
        void AddAnimation(cAnimation* apAnimation);
        // Null when the index is out of range.
        cAnimation* GetAnimation(int alIndex) const;
        cAnimation* GetAnimationFromName(const tString& asName) const;
        int GetAnimationIndex(const tString& asName) const;
        int GetAnimationNum() const { return static_cast<int>(mvAnimations.size()); }
        void ClearAnimations(bool abDeleteAll);

        //------------------------------------------------------------------
        // Node tree

        // The unnamed root; it deletes every node below it.
        cNode3D* GetRootNode() const { return mpRootNode; }
        // Lists a node already created in the root's tree; not owned by the list.
        void AddNode(cNode3D* apNode) { mvNodes.push_back(apNode); }
        int GetNodeNum() const { return static_cast<int>(mvNodes.size()); }
        // Null when the index is out of range.
        cNode3D* GetNode(int alIdx) const;
        cNode3D* GetNodeByName(const tString& asName) const;

        //------------------------------------------------------------------
        // Derived data

        // Whole triangles over all sub meshes that have a vertex buffer.
        int GetTriangleCount() const;

        // Grows each bone's bounding radius to the farthest bind-pose vertex it moves. Call
        // once all sub meshes are compiled.
        void CompileBonesAndSubMeshes();
        // One radius per skeleton bone, by bone index; empty before compiling.
        const tFloatVec& GetBoneBoundingRadii() const { return mvBoneBoundingRadii; }
        // 0 for an index without a radius.
        float GetBoneBoundingRadius(int alIdx) const;

        cMaterialManager* GetMaterialManager() const { return mpMaterialManager; }
        cAnimationManager* GetAnimationManager() const { return mpAnimationManager; }

    private:
        cMaterialManager* mpMaterialManager;
        cAnimationManager* mpAnimationManager;

        tSubMeshVec mvSubMeshes;
        tSubMeshMap m_mapSubMeshes;

        cSkeleton* mpSkeleton;

        tAnimationVec mvAnimations;
        tAnimationIndexMap m_mapAnimIndices;

        tFloatVec mvBoneBoundingRadii;

        cNode3D* mpRootNode;
        tNode3DVec mvNodes;
    };
} // namespace vyr
