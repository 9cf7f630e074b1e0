#pragma once
// The world's static container: a tree of boxes built once, after loading, by recursive
// splitting with a cost search. Later adds and removes only change the pending list, except
// that a removed object also leaves its compiled leaf so that it can be deleted safely.
#include <vector>

#include "scene/RenderableContainer.h"

namespace vyr
{
    class cRCNode_BoxTree : public iRenderableContainerNode
    {
    public:
        cRCNode_BoxTree();
        ~cRCNode_BoxTree() override;
    };

    // An object as the build sees it: its box and centre are read once per compile, since
    // some objects (spot lights) work theirs out on every call.
    struct cBoxTreeItem
    {
        iRenderable* mpObject;
        cVector3f mvMin;
        cVector3f mvMax;
        cVector3f mvCenter;
    };
    typedef std::vector<cBoxTreeItem> tBoxTreeItemVec;

    // Build-time node; owns its children.
    class cBoxTreeTempNode
    {
    public:
        cBoxTreeTempNode() : mpParent(nullptr), mlAttempts(0) {}
        ~cBoxTreeTempNode();

        cBoxTreeTempNode* mpParent;
        int mlAttempts;
        std::list<cBoxTreeTempNode*> mlstChildren;
        tBoxTreeItemVec mvObjects;
    };

    class cRenderableContainer_BoxTree : public iRenderableContainer
    {
    public:
        cRenderableContainer_BoxTree();
        // The objects are not deleted.
        ~cRenderableContainer_BoxTree() override;

        void Add(iRenderable* apRenderable) override;
        // Takes the object out of the pending list and out of its compiled leaf.
        void Remove(iRenderable* apRenderable) override;
        iRenderableContainerNode* GetRoot() override { return mpRoot; }
        void Compile() override;
        void RenderDebug(cRendererCallbackFunctions* apFunctions) override;

        const tRenderableList& GetPendingObjects() const { return mlstObjects; }

        // Build tuning, read by Compile: objects a leaf may keep, smallest node side, largest
        // leaf side, straddle tolerance, object count up to which every cut is tried, and the
        // long-object ratio.
        void SetTuning(int alMaxLeafObjects, float afMinNodeSide, float afMaxLeafSide,
                       float afOverlapFraction, int alExhaustiveCutLimit,
                       float afWideObjectFraction)
        {
            mlMaxLeafObjects = alMaxLeafObjects;
            mfMinNodeSide = afMinNodeSide;
            mfMaxLeafSide = afMaxLeafSide;
            mfOverlapFraction = afOverlapFraction;
            mlExhaustiveCutLimit = alExhaustiveCutLimit;
            mfWideObjectFraction = afWideObjectFraction;
        }

        // 0 wholly above the cut, 1 wholly below, 2 straddling; an object that straddles by
        // at most the overlap fraction of the node size goes to the side holding more of it.
        static int GetSplitGroup(iRenderable* apObject, float afCut, int alAxis,
                                 const cVector3f& avNodeSize, float afOverlapFraction);

    private:
        float CalculateBestCutPlane(const tBoxTreeItemVec& avObjects, int alAxis,
                                    const cVector3f& avNodeSize);
        void CompileTempNode(cBoxTreeTempNode* apNode, int alDepth, int alAxis);
        void BuildNodeFromTemp(cBoxTreeTempNode* apTemp, cRCNode_BoxTree* apNode, int alDepth);
        void RenderDebugNode(cRendererCallbackFunctions* apFunctions,
                             iRenderableContainerNode* apNode, int alDepth);
        cRCNode_BoxTree* CreateRoot();

        cRCNode_BoxTree* mpRoot;

        int mlMaxLeafObjects;
        float mfMinNodeSide;
        float mfMaxLeafSide;
        float mfOverlapFraction;
        int mlExhaustiveCutLimit;
        float mfWideObjectFraction;

        tRenderableList mlstObjects;
        cRenderableContainerObjectCallback* mpObjectCallback;
    };
} // namespace vyr
