/*
 * Builds a tree of boxes over objects that are expected to stay put. Add only collects objects;
 * Compile copies their boxes, splits them recursively in a temporary tree and then turns that into
 * the render nodes, with the objects in the leaves. Objects added later, or moved, are not
 * reflected until the next Compile, while visibility and flag changes reach the nodes through the
 * callback. Remove takes an object out of its leaf at once.
 */
#include "scene/RenderableContainer_BoxTree.h"

#include <algorithm>
#include <vector>

#include "graphics/LowLevelGraphics.h"
#include "graphics/Renderer.h"
#include "math/Math.h"
#include "scene/RenderableContainerDebug.h"

namespace vyr
{
    namespace
    {
        float Axis(const cVector3f& avV, int alAxis)
        {
            return alAxis == 0 ? avV.x : (alAxis == 1 ? avV.y : avV.z);
        }

        // Which side of a cut an object spanning afLo to afHi goes to: 0 above, 1 below, 2 both
        // when it reaches too far over the cut on each side.
        int SplitGroup(float afLo, float afHi, float afCut, float afNodeSide,
                       float afOverlapFraction)
        {
            // A box that only touches the cut lies wholly on one side. A cut at an object's own
            // low side therefore puts that object above.
            if (afCut <= afLo)
                return 0;
            if (afCut >= afHi)
                return 1;
            const float fAbove = afHi - afCut;
            const float fBelow = afCut - afLo;
            // The smaller overhang is measured against the node, not the object. With a node side
            // of 100 and a fraction of 0.03, a box from 0 to 10 cut at 9 overhangs by 1, or 0.01,
            // and goes below; cut at 5 it overhangs by 0.05 and goes to both.
            if (std::min(fAbove, fBelow) / afNodeSide <= afOverlapFraction)
                return fAbove > fBelow ? 0 : 1;
            return 2;
        }

        float Longest(const cVector3f& avV)
        {
            return std::max(avV.x, std::max(avV.y, avV.z));
        }

        void ObjectsMinMax(const tBoxTreeItemVec& avObjects, cVector3f& avMin, cVector3f& avMax)
        {
            avMin = cVector3f(100000, 100000, 100000);
            avMax = cVector3f(-100000, -100000, -100000);
            for (const cBoxTreeItem& item : avObjects)
                cMath::ExpandAABB(avMin, avMax, item.mvMin, item.mvMax);
        }

        // An empty list gives -200000 on every axis, which callers see as a size below any limit.
        cVector3f ObjectsSize(const tBoxTreeItemVec& avObjects)
        {
            cVector3f vMin, vMax;
            ObjectsMinMax(avObjects, vMin, vMax);
            return vMax - vMin;
        }

        // Shared by all box trees, so drawing several of them moves the shown level on faster.
        int glDrawLevel = 0;
        int glCount = 0;
    } // namespace

    cRCNode_BoxTree::cRCNode_BoxTree()
    {
        mbMaintainsProperties = true;
    }

    // Frees the whole subtree, since each child does the same; the base destructor only empties
    // the list.
    cRCNode_BoxTree::~cRCNode_BoxTree()
    {
        STLDeleteAll(mlstChildNodes);
    }

    // Deleting one temporary node frees everything below it, so the root on the stack in Compile
    // cleans up the whole temporary tree.
    cBoxTreeTempNode::~cBoxTreeTempNode()
    {
        STLDeleteAll(mlstChildren);
    }

    //------------------------------------------------------------------

    cRenderableContainer_BoxTree::cRenderableContainer_BoxTree()
        : mpRoot(nullptr), mlMaxLeafObjects(12), mfMinNodeSide(3.0f), mfMaxLeafSide(30.0f),
          mfOverlapFraction(0.03f), mlExhaustiveCutLimit(200), mfWideObjectFraction(0.8f),
          mpObjectCallback(new cRenderableContainerObjectCallback())
    {
        // A root exists from the start, so the tree can be drawn before the first Compile.
        mpRoot = CreateRoot();
    }

    cRenderableContainer_BoxTree::~cRenderableContainer_BoxTree()
    {
        delete mpRoot;
        delete mpObjectCallback;
    }

    cRCNode_BoxTree* cRenderableContainer_BoxTree::CreateRoot()
    {
        cRCNode_BoxTree* pRoot = new cRCNode_BoxTree();
        pRoot->mfViewDistance = 0;
        pRoot->mbInsideNearPlane = true;
        return pRoot;
    }

    // The object joins the tree at the next Compile.
    void cRenderableContainer_BoxTree::Add(iRenderable* apRenderable)
    {
        mlstObjects.push_back(apRenderable);
    }

    void cRenderableContainer_BoxTree::Remove(iRenderable* apRenderable)
    {
        tRenderableListIt it = std::find(mlstObjects.begin(), mlstObjects.end(), apRenderable);
        if (it == mlstObjects.end())
            return;
        mlstObjects.erase(it);

        // A compiled leaf would otherwise keep a pointer that outlives the object.
        iRenderableContainerNode* pNode = apRenderable->mpRenderContainerNode;
        // The callback shows whose node this is: an object placed in another container since then
        // keeps its node and callback.
        if (pNode != nullptr && apRenderable->GetRenderCallback() == mpObjectCallback)
        {
            // Only the properties are marked for refresh. The boxes keep their compiled size, and
            // an emptied leaf stays in the tree until the next Compile.
            pNode->EraseObject(apRenderable);
            PushUpNeedPropertyUpdate(pNode);
            apRenderable->mpRenderContainerNode = nullptr;
            apRenderable->SetRenderCallback(nullptr);
        }
    }

    //------------------------------------------------------------------

    int cRenderableContainer_BoxTree::GetSplitGroup(iRenderable* apObject, float afCut, int alAxis,
                                                    const cVector3f& avNodeSize,
                                                    float afOverlapFraction)
    {
        // Reads the object's current bounding volume, unlike Compile, which works on copied boxes.
        cBoundingVolume* pBV = apObject->GetBoundingVolume();
        return SplitGroup(Axis(pBV->GetMin(), alAxis), Axis(pBV->GetMax(), alAxis), afCut,
                          Axis(avNodeSize, alAxis), afOverlapFraction);
    }

    // Tries the low side of each object as the cut and keeps the cheapest. The work grows with the
    // square of the count, about 40000 box tests for 199 objects, which is why larger nodes use
    // the median instead.
    float cRenderableContainer_BoxTree::CalculateBestCutPlane(const tBoxTreeItemVec& avObjects,
                                                              int alAxis,
                                                              const cVector3f& avNodeSize)
    {
        // Each cut sorts the boxes into the three groups and grows each group's box as it
        // goes, with no list made per cut.
        const float fNodeSide = Axis(avNodeSize, alAxis);

        float fBestCut = 0;
        float fBestCost = 0;
        bool bFirst = true;
        for (const cBoxTreeItem& cutBox : avObjects)
        {
            const float fCut = Axis(cutBox.mvMin, alAxis);
            size_t vCount[3] = {0, 0, 0};
            cVector3f vMin[3], vMax[3];
            for (int g = 0; g < 3; ++g)
            {
                vMin[g] = cVector3f(100000, 100000, 100000);
                vMax[g] = cVector3f(-100000, -100000, -100000);
            }
            for (const cBoxTreeItem& box : avObjects)
            {
                const int lGroup = SplitGroup(Axis(box.mvMin, alAxis), Axis(box.mvMax, alAxis),
                                              fCut, fNodeSide, mfOverlapFraction);
                ++vCount[lGroup];
                cMath::ExpandAABB(vMin[lGroup], vMax[lGroup], box.mvMin, box.mvMax);
            }
            float fCost = 0;
            for (int g = 0; g < 3; ++g)
            {
                if (vCount[g] == 0)
                    continue;
                const cVector3f vSize = vMax[g] - vMin[g];
                // Cost is object count times box volume, summed over the groups. Two unit cubes at
                // 0 to 1 and 9 to 10 along the axis cost 2 * 10 = 20 with the cut at 0, where both
                // lie above, but 1 + 1 = 2 with the cut at 9, so 9 wins.
                fCost += static_cast<float>(vCount[g]) * (vSize.x * vSize.y * vSize.z);
            }

            // The best cost starts at 0, which no cut could beat, so the first one is taken
            // unconditionally. On a tie the earlier cut stays.
            if (bFirst || fCost < fBestCost)
            {
                bFirst = false;
                fBestCost = fCost;
                fBestCut = fCut;
            }
        }
        return fBestCut;
    }

    // Splits one temporary node into at most three groups and recurses into them; a node left
    // without children becomes a leaf. An axis of -1 means the longest side, while a retry passes
    // the axis to use.
    void cRenderableContainer_BoxTree::CompileTempNode(cBoxTreeTempNode* apNode, int alDepth,
                                                       int alAxis)
    {
        const cVector3f vSize = ObjectsSize(apNode->mvObjects);
        const float fLongest = Longest(vSize);
        // Also ends an empty Compile, where the longest side comes out as -200000.
        if (fLongest < mfMinNodeSide)
            return;

        const int lNum = static_cast<int>(apNode->mvObjects.size());
        // With the constructor's values a node below 24 objects and 30 units stays a leaf: 20
        // objects over 25 units stop here, 20 over 40 units are cut again. The root is exempt, so
        // it always gets a try unless it is tiny.
        if (apNode->mpParent != nullptr && lNum < mlMaxLeafObjects * 2 && fLongest < mfMaxLeafSide)
            return;

        // Exact comparison works because the longest side is one of these three values. Ties go to
        // x, then y.
        if (alAxis < 0)
            alAxis = vSize.x == fLongest ? 0 : (vSize.y == fLongest ? 1 : 2);

        float fCut;
        if (lNum < mlExhaustiveCutLimit)
        {
            fCut = CalculateBestCutPlane(apNode->mvObjects, alAxis, vSize);
        }
        else
        {
            // Stable, as the list sort this order was first made with.
            std::stable_sort(apNode->mvObjects.begin(), apNode->mvObjects.end(),
                             [alAxis](const cBoxTreeItem& aA, const cBoxTreeItem& aB)
                             { return Axis(aA.mvCenter, alAxis) < Axis(aB.mvCenter, alAxis); });
            const cBoxTreeItem& median = apNode->mvObjects[static_cast<size_t>(lNum / 2)];
            fCut = Axis(median.mvMin, alAxis);
            // A wide object at the median (a floor under a room of props) can start below
            // everything else: a cut there splits nothing, so cut through its centre.
            cVector3f vNodeMin, vNodeMax;
            ObjectsMinMax(apNode->mvObjects, vNodeMin, vNodeMax);
            if (fCut <= Axis(vNodeMin, alAxis))
                fCut = Axis(median.mvCenter, alAxis);
        }

        // Children are made in order of first use; the objects also stay in the node's list.
        cBoxTreeTempNode* vGroup[3] = {nullptr, nullptr, nullptr};
        const float fNodeSide = Axis(vSize, alAxis);
        // Each item goes to exactly one group, so no object can end up in two leaves.
        for (const cBoxTreeItem& item : apNode->mvObjects)
        {
            const int lGroup = SplitGroup(Axis(item.mvMin, alAxis), Axis(item.mvMax, alAxis), fCut,
                                          fNodeSide, mfOverlapFraction);
            if (vGroup[lGroup] == nullptr)
            {
                vGroup[lGroup] = new cBoxTreeTempNode();
                vGroup[lGroup]->mpParent = apNode;
                apNode->mlstChildren.push_back(vGroup[lGroup]);
            }
            vGroup[lGroup]->mvObjects.push_back(item);
        }

        // Measured before the middle group hands objects over; the test for small sides further
        // down uses these earlier lengths.
        const float fD0 = vGroup[0] ? Longest(ObjectsSize(vGroup[0]->mvObjects)) : 0;
        const float fD1 = vGroup[1] ? Longest(ObjectsSize(vGroup[1]->mvObjects)) : 0;

        // The list entry must go along with the node, or the parent would delete it a second time.
        // The null pointer tells the later steps that the group is gone.
        auto DeleteGroup = [&](int alGroup)
        {
            apNode->mlstChildren.remove(vGroup[alGroup]);
            delete vGroup[alGroup];
            vGroup[alGroup] = nullptr;
        };

        // A small middle group hands its narrow objects to the sides.
        cBoxTreeTempNode* pMiddle = vGroup[2];
        if (pMiddle != nullptr && static_cast<int>(pMiddle->mvObjects.size()) < mlMaxLeafObjects &&
            Longest(ObjectsSize(pMiddle->mvObjects)) < mfMaxLeafSide)
        {
            tBoxTreeItemVec vStay;
            for (const cBoxTreeItem& item : pMiddle->mvObjects)
            {
                const float fLo = Axis(item.mvMin, alAxis);
                const float fHi = Axis(item.mvMax, alAxis);
                // An object longer than 0.8 of the node side would stretch either side to almost
                // the full node, so it stays in the middle.
                if (fHi - fLo > mfWideObjectFraction * Axis(vSize, alAxis))
                {
                    vStay.push_back(item);
                }
                else if (vGroup[0] != nullptr)
                {
                    // The side holding the larger part gets the object: with the cut at 10, a box
                    // from 8 to 11 has 1 above and 2 below and goes below. If one side is missing,
                    // the other takes it; if both are, it stays in the middle.
                    if (fHi - fCut > fCut - fLo || vGroup[1] == nullptr)
                        vGroup[0]->mvObjects.push_back(item);
                    else
                        vGroup[1]->mvObjects.push_back(item);
                }
                else if (vGroup[1] != nullptr)
                {
                    vGroup[1]->mvObjects.push_back(item);
                }
                else
                {
                    vStay.push_back(item);
                }
            }
            pMiddle->mvObjects.swap(vStay);
            if (pMiddle->mvObjects.empty())
                DeleteGroup(2);
        }

        // Small sides join a remaining middle group.
        const float vD[2] = {fD0, fD1};
        // Both sides may be absorbed in turn. Then the middle is the only child left, which counts
        // as a failed cut below.
        for (int lSide = 0; lSide < 2; ++lSide)
        {
            cBoxTreeTempNode* pSide = vGroup[lSide];
            if (pSide != nullptr && static_cast<int>(pSide->mvObjects.size()) < mlMaxLeafObjects &&
                vGroup[2] != nullptr && vD[lSide] < mfMaxLeafSide)
            {
                tBoxTreeItemVec& vMiddle = vGroup[2]->mvObjects;
                vMiddle.insert(vMiddle.end(), pSide->mvObjects.begin(), pSide->mvObjects.end());
                DeleteGroup(lSide);
            }
        }

        // Only a cut that leaves two or more children has separated anything. Each child picks its
        // own axis again from its own size.
        if (apNode->mlstChildren.size() >= 2)
        {
            for (int lGroup : {0, 1, 2})
            {
                if (vGroup[lGroup] != nullptr)
                    CompileTempNode(vGroup[lGroup], alDepth + 1, -1);
            }
            return;
        }

        for (cBoxTreeTempNode* pChild : apNode->mlstChildren)
            delete pChild;
        apNode->mlstChildren.clear();
        // The children held copies and the node still has its full list, so the cut can be
        // repeated on the next axis. Starting with y, the tries are y, z and x; the third failure
        // brings the counter to 3 and the node stays a leaf, however many objects it holds.
        ++apNode->mlAttempts;
        if (apNode->mlAttempts <= 2)
            CompileTempNode(apNode, alDepth, (alAxis + 1) % 3);
    }

    // Inner temporary nodes also list their objects, but those serve only for the box here;
    // objects are attached to leaves alone.
    void cRenderableContainer_BoxTree::BuildNodeFromTemp(cBoxTreeTempNode* apTemp,
                                                         cRCNode_BoxTree* apNode, int alDepth)
    {
        ObjectsMinMax(apTemp->mvObjects, apNode->mvMin, apNode->mvMax);
        apNode->UpdateCenterAndRadius();

        if (apTemp->mlstChildren.empty())
        {
            for (const cBoxTreeItem& item : apTemp->mvObjects)
            {
                iRenderable* pObject = item.mpObject;
                apNode->mlstObjects.push_back(pObject);
                // From here on a change of visibility or flags in the object marks this leaf and
                // its ancestors, and Remove recognises the object as belonging to this tree.
                pObject->SetRenderCallback(mpObjectCallback);
                pObject->mpRenderContainerNode = apNode;
            }
        }

        for (cBoxTreeTempNode* pTempChild : apTemp->mlstChildren)
        {
            cRCNode_BoxTree* pChild = new cRCNode_BoxTree();
            // The upward link carries property changes to the root. New nodes start with the
            // property flag set, so the first update before rendering fills in their cached
            // values.
            pChild->mpParent = apNode;
            apNode->mlstChildNodes.push_back(pChild);
            BuildNodeFromTemp(pTempChild, pChild, alDepth + 1);
        }
    }

    // Throws the old tree away and builds a new one from the full object list. Between the
    // deletion and BuildNodeFromTemp, objects placed earlier point at freed nodes, so nothing in
    // between may follow those pointers.
    void cRenderableContainer_BoxTree::Compile()
    {
        delete mpRoot;
        mpRoot = CreateRoot();

        cBoxTreeTempNode tempRoot;
        tempRoot.mvObjects.reserve(mlstObjects.size());
        for (iRenderable* pObject : mlstObjects)
        {
            cBoundingVolume* pBV = pObject->GetBoundingVolume();
            // Box and centre are copied once, so sorting and the cut search never go back to the
            // bounding volumes.
            tempRoot.mvObjects.push_back(
                {pObject, pBV->GetMin(), pBV->GetMax(), pBV->GetWorldCenter()});
        }
        CompileTempNode(&tempRoot, 0, -1);
        BuildNodeFromTemp(&tempRoot, mpRoot, 0);
    }

    //------------------------------------------------------------------

    void cRenderableContainer_BoxTree::RenderDebug(cRendererCallbackFunctions* apFunctions)
    {
        if (apFunctions == nullptr || apFunctions->GetLowLevelGraphics() == nullptr)
            return;
        ++glCount;
        // The shown level changes on every 301st call and runs from 0 to 5 before starting over.
        if (glCount > 300)
        {
            glCount = 0;
            glDrawLevel = glDrawLevel >= 5 ? 0 : glDrawLevel + 1;
        }
        SetupContainerDebugState(apFunctions->GetLowLevelGraphics());
        RenderDebugNode(apFunctions, mpRoot, 0);
    }

    void cRenderableContainer_BoxTree::RenderDebugNode(cRendererCallbackFunctions* apFunctions,
                                                       iRenderableContainerNode* apNode,
                                                       int alDepth)
    {
        // Leaves above the shown level are drawn as well, so branches that end early do not vanish
        // from the picture.
        if (alDepth == glDrawLevel || (alDepth < glDrawLevel && !apNode->HasChildNodes()))
        {
            apFunctions->GetLowLevelGraphics()->DrawBoxMinMax(apNode->mvMin, apNode->mvMax,
                                                              ContainerDebugLevelColor(alDepth));
        }
        for (iRenderableContainerNode* pChild : apNode->mlstChildNodes)
            RenderDebugNode(apFunctions, pChild, alDepth + 1);
    }
} // namespace vyr
