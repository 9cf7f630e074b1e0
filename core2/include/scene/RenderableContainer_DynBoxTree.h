#pragma once
// The world's dynamic container. Objects are inserted by one descent from the root; moves are
// heard through the entity callback and handled in one batch before rendering; nodes split,
// merge and refit lazily, when a traversal reaches them; and after enough changes the whole
// tree is flattened into the root and regrown.
#include <set>

#include "scene/Entity3D.h"
#include "scene/RenderableContainer.h"

namespace vyr
{
    class cRenderableContainer_DynBoxTree;

    class cRCNode_DynBoxTree : public iRenderableContainerNode
    {
        friend class cRenderableContainer_DynBoxTree;

    public:
        explicit cRCNode_DynBoxTree(cRenderableContainer_DynBoxTree* apContainer);
        ~cRCNode_DynBoxTree() override;

        void UpdateBeforeUse() override;

        void RecalculateSplit() { mbRecalculateSplit = true; }
        void RecalculateAABB() { mbRecalculateAABB = true; }
        // Flags this node and its ancestors, stopping at the first already flagged.
        void ObjectMoved();
        // Takes the object out of this node's list only.
        void RemoveObject(iRenderable* apObject);

        int GetSplitAxis() const { return mlSplitAxis; }
        float GetSplitPos() const { return mfSplitPos; }
        bool GetObjectMoved() const { return mbObjectMoved; }
        bool GetSplitBlocked() const { return mbSplitBlocked; }
        int GetId() const { return mlId; }

    private:
        void TrySplit();
        void CalculateSplitPos();

        cRenderableContainer_DynBoxTree* mpContainer;
        int mlSplitAxis;
        float mfSplitPos;
        bool mbRecalculateSplit;
        bool mbRecalculateAxis;
        bool mbRecalculateAABB;
        bool mbObjectMoved;
        bool mbSplitBlocked;
        int mlSplitWaitCount;
        int mlMergeCount;
        int mlId;
    };

    // Places moved objects in the container's batch; reports visibility and flag changes
    // like the shared callback.
    class cDynBoxTreeObjectCallback : public cRenderableContainerObjectCallback,
                                      public iEntityCallback
    {
    public:
        explicit cDynBoxTreeObjectCallback(cRenderableContainer_DynBoxTree* apContainer)
            : mpContainer(apContainer)
        {
        }
        void OnTransformUpdate(iEntity3D* apEntity) override;

    private:
        cRenderableContainer_DynBoxTree* mpContainer;
    };

    class cRenderableContainer_DynBoxTree : public iRenderableContainer
    {
        friend class cRCNode_DynBoxTree;
        friend class cDynBoxTreeObjectCallback;

    public:
        cRenderableContainer_DynBoxTree();
        // Deletes the nodes and the callback, not the objects.
        ~cRenderableContainer_DynBoxTree() override;

        void Add(iRenderable* apRenderable) override;
        void Remove(iRenderable* apRenderable) override;
        iRenderableContainerNode* GetRoot() override { return &mRoot; }
        // Schedules a rebuild after ten more changes.
        void Compile() override;
        // The next update flattens the tree into the root.
        void RebuildNodes() { mlRebuildCount = 0; }
        void SpecificUpdateBeforeRendering() override;
        void RenderDebug(cRendererCallbackFunctions* apFunctions) override;

        int GetRebuildCount() const { return mlRebuildCount; }
        int GetMaxNodeObjects() const { return mlMaxNodeObjects; }
        const std::set<iRenderable*>& GetMovedObjects() const { return msetMovedObjects; }

        // As the static tree's, with this tree's overlap fraction.
        int GetSplitGroup(iRenderable* apObject, float afPos, int alAxis,
                          const cVector3f& avNodeSize) const;

    private:
        cRCNode_DynBoxTree* GetAddNode(cRCNode_DynBoxTree* apStart, iRenderable* apObject);
        cRCNode_DynBoxTree* CheckForFitIterative(cRCNode_DynBoxTree* apNode, iRenderable* apObject);
        void UpdateObjectInContainer(iRenderable* apObject);
        void RemoveNode(cRCNode_DynBoxTree* apNode);
        void RebuildNodesNow();
        void RenderDebugNode(cRendererCallbackFunctions* apFunctions, cRCNode_DynBoxTree* apNode,
                             int alDepth);

        cRCNode_DynBoxTree mRoot;
        int mlMaxNodeObjects;
        float mfOverlapFraction;
        int mlSplitWait;
        int mlMergeCheckInterval;
        int mlRebuildCount;
        int mlRebuildPeriod;
        cRCNode_DynBoxTree* mpFitNode;
        std::set<iRenderable*> msetMovedObjects;
        cDynBoxTreeObjectCallback* mpObjectCallback;
        cRCNode_DynBoxTree* mpAddNode;
    };
} // namespace vyr
