/*
 * Keeps a tree of boxes over objects that move, and adjusts it in small steps. Add and moved
 * objects walk down the split planes to a node, widening boxes on the way, while transform
 * callbacks only collect objects in a set that is worked off before rendering. Splitting, merging
 * and shrinking of boxes are put off with flags and counters until a node's UpdateBeforeUse runs.
 * After enough changes all objects are moved back to the root and the tree grows anew. A node has
 * either no children or two, the one above the split plane first and the one below it last.
 */
#include "scene/RenderableContainer_DynBoxTree.h"

#include <cmath>
#include <vector>

#include "graphics/LowLevelGraphics.h"
#include "graphics/Renderer.h"
#include "math/Math.h"
#include "scene/RenderableContainerDebug.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        float Axis(const cVector3f& avV, int alAxis)
        {
            return alAxis == 0 ? avV.x : (alAxis == 1 ? avV.y : avV.z);
        }

        void SetAxis(cVector3f& avV, int alAxis, float afX)
        {
            if (alAxis == 0)
                avV.x = afX;
            else if (alAxis == 1)
                avV.y = afX;
            else
                avV.z = afX;
        }

        tString VecText(const cVector3f& avV)
        {
            char sBuf[96];
            snprintf(sBuf, sizeof(sBuf), "%f : %f : %f", avV.x, avV.y, avV.z);
            return sBuf;
        }

        // Logging is chosen per object by this flag, so one object can be followed through adding
        // and removal.
        bool Traced(iRenderable* apObject)
        {
            return apObject->GetRenderFlagBit(eRenderableFlag_ContainerDebug);
        }

        // An absolute tolerance for comparing box borders in Remove.
        bool Near(float afA, float afB)
        {
            return std::fabs(afA - afB) < 1e-4f;
        }

        // Only for log lines.
        int glNodeIdCount = 0;
    } // namespace

    //------------------------------------------------------------------
    // Node

    cRCNode_DynBoxTree::cRCNode_DynBoxTree(cRenderableContainer_DynBoxTree* apContainer)
        : mpContainer(apContainer), mlSplitAxis(-1), mfSplitPos(0), mbRecalculateSplit(false),
          mbRecalculateAxis(true), mbRecalculateAABB(false), mbObjectMoved(false),
          mbSplitBlocked(false), mlSplitWaitCount(0), mlMergeCount(0), mlId(glNodeIdCount++)
    {
    }

    // Deletes the children too, so code that wants to keep them must empty the child list first.
    cRCNode_DynBoxTree::~cRCNode_DynBoxTree()
    {
        STLDeleteAll(mlstChildNodes);
    }

    // Marks the path to the root as having seen movement. It stops at a marked node, since its
    // ancestors were marked when it was.
    void cRCNode_DynBoxTree::ObjectMoved()
    {
        for (iRenderableContainerNode* pNode = this; pNode != nullptr; pNode = pNode->mpParent)
        {
            cRCNode_DynBoxTree* pDyn = static_cast<cRCNode_DynBoxTree*>(pNode);
            if (pDyn->mbObjectMoved)
                break;
            pDyn->mbObjectMoved = true;
        }
    }

    void cRCNode_DynBoxTree::RemoveObject(iRenderable* apObject)
    {
        EraseObject(apObject);
    }

    void cRCNode_DynBoxTree::CalculateSplitPos()
    {
        // The axis is chosen again only on request, because existing children were sorted along
        // the old one. The longest side wins; x is kept on a tie with y, and z must be longer than
        // both.
        if (mbRecalculateAxis)
        {
            mbRecalculateAxis = false;
            const cVector3f vSize = mvMax - mvMin;
            mlSplitAxis = 0;
            if (vSize.y > vSize.x)
                mlSplitAxis = 1;
            if (vSize.z > vSize.x && vSize.z > vSize.y)
                mlSplitAxis = 2;
        }
        if (mlSplitAxis < 0)
            mlSplitAxis = 0;

        // The split position is a weighted mean in which each child counts as a full node of 30
        // objects. Twenty objects averaging 8 and children at 10 and 30 give (160 + 300 + 900) /
        // 80 = 17. This keeps a few objects left in the node from pulling the plane away from its
        // children.
        const float fChildWeight = static_cast<float>(mpContainer->mlMaxNodeObjects);
        float fSum = 0;
        for (iRenderable* pObject : mlstObjects)
            fSum += Axis(pObject->GetBoundingVolume()->GetPosition(), mlSplitAxis);
        for (iRenderableContainerNode* pNode : mlstChildNodes)
        {
            cRCNode_DynBoxTree* pChild = static_cast<cRCNode_DynBoxTree*>(pNode);
            // A child's split position is only comparable on the same axis; otherwise its centre
            // stands in for it.
            fSum += fChildWeight * (pChild->mlSplitAxis == mlSplitAxis
                                        ? pChild->mfSplitPos
                                        : Axis(pChild->mvCenter, mlSplitAxis));
        }
        const float fWeight = static_cast<float>(mlstObjects.size()) +
                              fChildWeight * static_cast<float>(mlstChildNodes.size());
        // With neither objects nor children the old position is kept, which avoids dividing by
        // zero.
        if (fWeight > 0)
            mfSplitPos = fSum / fWeight;
    }

    // Sorts the objects by the split plane and makes two children if both sides get at least one.
    // It needs a current box and split position, and a node without children.
    void cRCNode_DynBoxTree::TrySplit()
    {
        tRenderableVec vGroups[3];
        const cVector3f vSize = mvMax - mvMin;
        for (iRenderable* pObject : mlstObjects)
            vGroups[mpContainer->GetSplitGroup(pObject, mfSplitPos, mlSplitAxis, vSize)].push_back(
                pObject);
        if (vGroups[0].empty() || vGroups[1].empty())
            return; // every object stays

        // Objects that reach too far over the plane stay in this node; the old list is dropped
        // with the local groups.
        mlstObjects.swap(vGroups[2]);
        for (int lGroup = 0; lGroup < 2; ++lGroup)
        {
            cRCNode_DynBoxTree* pChild = new cRCNode_DynBoxTree(mpContainer);
            pChild->mpParent = this;
            // The group above is added first and the one below second. GetAddNode picks the front
            // or back child by that order.
            mlstChildNodes.push_back(pChild);
            pChild->mlstObjects.swap(vGroups[lGroup]);
            for (iRenderable* pObject : pChild->mlstObjects)
                pObject->mpRenderContainerNode = pChild;
            pChild->mbRecalculateSplit = true;
            // Besides the request for later, the box is computed right away, since an insertion
            // may test against this child before its own update.
            pChild->mbRecalculateAABB = true;
            pChild->CalculateMinMaxFromObjects();
            pChild->UpdateCenterAndRadius();
        }
    }

    // Does the node's postponed work in a fixed order: merge, box, split position, split. The
    // split position depends on the box, and the box on which objects the merge brought in.
    void cRCNode_DynBoxTree::UpdateBeforeUse()
    {
        const int lMax = mpContainer->mlMaxNodeObjects;

        // Merge check, every so many updates with moves.
        if (mbObjectMoved)
        {
            // Counts only updates in which something moved. The counter starts at 0, so the first
            // such update checks; after that 60 are counted down and the 61st checks again.
            if (mlMergeCount < 1)
            {
                mlMergeCount = mpContainer->mlMergeCheckInterval;
                // Insertions only ever widen a box, so this periodic recalculation is what lets it
                // shrink again after movement.
                mbRecalculateAABB = true;
                if (mlstChildNodes.size() == 2)
                {
                    cRCNode_DynBoxTree* pA =
                        static_cast<cRCNode_DynBoxTree*>(mlstChildNodes.front());
                    cRCNode_DynBoxTree* pB =
                        static_cast<cRCNode_DynBoxTree*>(mlstChildNodes.back());
                    // Merging needs two leaves and a total below the split limit: with 30 as the
                    // limit, 29 objects merge and 30 do not, as they would be due for a split at
                    // once.
                    if (!pA->HasChildNodes() && !pB->HasChildNodes() &&
                        pA->GetObjectNum() + pB->GetObjectNum() + GetObjectNum() < lMax)
                    {
                        for (cRCNode_DynBoxTree* pChild : {pA, pB})
                        {
                            // Redirected before TakeObjects, which empties the child's list.
                            for (iRenderable* pObject : pChild->mlstObjects)
                                pObject->mpRenderContainerNode = this;
                            TakeObjects(pChild->mlstObjects);
                            delete pChild;
                        }
                        mlstChildNodes.clear();
                        mbSplitBlocked = false;
                        mbRecalculateAxis = true;
                    }
                }
                if (GetObjectNum() >= lMax)
                    mbRecalculateAxis = true;
            }
            else
            {
                --mlMergeCount;
            }
        }

        if (mbRecalculateAABB)
        {
            mbRecalculateAABB = false;
            // Recalculating from an empty list would leave an inverted box, so a node without
            // objects of its own keeps its box and grows it by those of its children.
            if (HasObjects())
                CalculateMinMaxFromObjects();
            for (iRenderableContainerNode* pChild : mlstChildNodes)
                cMath::ExpandAABB(mvMin, mvMax, pChild->mvMin, pChild->mvMax);
            UpdateCenterAndRadius();
        }

        const int lNum = GetObjectNum();
        // A requested recalculation is done only where the plane matters, in a full node or one
        // with children. Without a request, a full node that is not blocked still needs a fresh
        // position for the split attempt below.
        if ((mbRecalculateSplit && (lNum >= lMax || HasChildNodes())) ||
            (!mbRecalculateSplit && !mbSplitBlocked && lNum >= lMax))
        {
            CalculateSplitPos();
        }
        mbRecalculateSplit = false;

        if (lNum >= lMax && !HasChildNodes())
        {
            if (!mbSplitBlocked)
            {
                // Set before the attempt, so that a node whose objects cannot be separated does
                // not sort them again on every update.
                mbSplitBlocked = true;
                mlSplitWaitCount = mpContainer->mlSplitWait;
                TrySplit();
            }
            else if (mbObjectMoved)
            {
                // The wait runs down only on updates with movement, as unmoved objects would give
                // the same result. With a wait of 30, the 30th such update lifts the block and the
                // following update tries again.
                --mlSplitWaitCount;
                if (mlSplitWaitCount < 1)
                    mbSplitBlocked = false;
            }
        }

        // Cleared last, because both the merge check and the split wait read it.
        mbObjectMoved = false;
    }

    //------------------------------------------------------------------
    // Callback

    void cDynBoxTreeObjectCallback::OnTransformUpdate(iEntity3D* apEntity)
    {
        // Only notes the object; it is re-placed before rendering. As this is a set, several moves
        // between two updates cost one re-placement. The cast holds because Add registers this
        // callback on renderables only.
        mpContainer->msetMovedObjects.insert(static_cast<iRenderable*>(apEntity));
    }

    //------------------------------------------------------------------
    // Container

    cRenderableContainer_DynBoxTree::cRenderableContainer_DynBoxTree()
        : mRoot(this), mlMaxNodeObjects(30), mfOverlapFraction(0.2f), mlSplitWait(30),
          mlMergeCheckInterval(60), mlRebuildCount(600), mlRebuildPeriod(600), mpFitNode(nullptr),
          mpObjectCallback(new cDynBoxTreeObjectCallback(this)), mpAddNode(nullptr)
    {
        // The root is a member of the container and is never deleted as a node; RemoveNode is
        // called only for nodes with a parent.
        mRoot.mfViewDistance = 0;
        mRoot.mbInsideNearPlane = true;
    }

    cRenderableContainer_DynBoxTree::~cRenderableContainer_DynBoxTree()
    {
        delete mpObjectCallback;
    }

    int cRenderableContainer_DynBoxTree::GetSplitGroup(iRenderable* apObject, float afPos,
                                                       int alAxis,
                                                       const cVector3f& avNodeSize) const
    {
        // A node that has never had a split axis cannot sort an object to a side, so the object
        // stays in it.
        if (alAxis < 0)
            return 2;
        cBoundingVolume* pBV = apObject->GetBoundingVolume();
        const float fLo = Axis(pBV->GetMin(), alAxis);
        const float fHi = Axis(pBV->GetMax(), alAxis);
        if (afPos <= fLo)
            return 0;
        if (afPos >= fHi)
            return 1;
        const float fAbove = fHi - afPos;
        const float fBelow = afPos - fLo;
        // With a fraction of 0.2, a node 10 wide and the plane at 5, a box from 4 to 9 has 1
        // below, or 0.1, and goes above; a box from 2 to 8 has 3 on both sides, or 0.3, and stays
        // in the node.
        if (std::min(fAbove, fBelow) / Axis(avNodeSize, alAxis) <= mfOverlapFraction)
            return fAbove > fBelow ? 0 : 1;
        return 2;
    }

    // Walks down from the start node to the one that should hold the object, but does not put it
    // there; the caller does. It changes the tree all the same by widening boxes on the way.
    cRCNode_DynBoxTree* cRenderableContainer_DynBoxTree::GetAddNode(cRCNode_DynBoxTree* apStart,
                                                                    iRenderable* apObject)
    {
        cBoundingVolume* pBV = apObject->GetBoundingVolume();
        const bool bTrace = Traced(apObject);
        cRCNode_DynBoxTree* pNode = apStart;
        for (;;)
        {
            const bool bInside =
                cMath::CheckAABBInside(pBV->GetMin(), pBV->GetMax(), pNode->mvMin, pNode->mvMax);
            if (bTrace)
            {
                const bool bIntersect = cMath::CheckAABBIntersection(pBV->GetMin(), pBV->GetMax(),
                                                                     pNode->mvMin, pNode->mvMax);
                Log(" Testing node %d. Inside: %d Intersect: %d (%s)-(%s) vs (%s)-(%s)\n",
                    pNode->mlId, bInside ? 1 : 0, bIntersect ? 1 : 0,
                    VecText(pBV->GetMin()).c_str(), VecText(pBV->GetMax()).c_str(),
                    VecText(pNode->mvMin).c_str(), VecText(pNode->mvMax).c_str());
            }
            // Every box on the path must enclose the object, because later moves are judged by
            // whether the object has left its node's box.
            if (!bInside)
            {
                cMath::ExpandAABB(pNode->mvMin, pNode->mvMax, pBV->GetMin(), pBV->GetMax());
                pNode->UpdateCenterAndRadius();
                pNode->RecalculateSplit();
                if (bTrace)
                    Log("  Expanded AABB\n");
            }

            if (!pNode->HasChildNodes())
                break;
            const int lGroup = GetSplitGroup(apObject, pNode->mfSplitPos, pNode->mlSplitAxis,
                                             pNode->mvMax - pNode->mvMin);
            // An object that straddles the plane belongs to the inner node itself, so inner nodes
            // can hold objects too.
            if (lGroup == 2)
                break;
            pNode = static_cast<cRCNode_DynBoxTree*>(lGroup == 0 ? pNode->mlstChildNodes.front()
                                                                 : pNode->mlstChildNodes.back());
        }
        mpAddNode = pNode;
        return pNode;
    }

    // Places the object straight away, without waiting for a rebuild. The node may exceed its
    // object limit for a while, since splitting is left to UpdateBeforeUse.
    void cRenderableContainer_DynBoxTree::Add(iRenderable* apRenderable)
    {
        const bool bTrace = Traced(apRenderable);
        if (bTrace)
            Log("Adding object '%s' / %d\n", apRenderable->GetName().c_str(),
                apRenderable->GetUniqueID());

        cRCNode_DynBoxTree* pNode = GetAddNode(&mRoot, apRenderable);
        pNode->mlstObjects.push_back(apRenderable);
        apRenderable->mpRenderContainerNode = pNode;
        // The render callback marks the object as belonging to this container, which Remove
        // checks; the entity callback brings in the transform updates.
        apRenderable->SetRenderCallback(mpObjectCallback);
        apRenderable->AddCallback(mpObjectCallback);

        if (bTrace)
        {
            Log("Added object '%s' / %d to Node %d\n", apRenderable->GetName().c_str(),
                apRenderable->GetUniqueID(), pNode->mlId);
            Log("Objects:\n");
            for (iRenderable* pObject : pNode->mlstObjects)
            {
                iEntity3D* pParent = pObject->GetEntityParent();
                Log(" '%s'id: %d  parent: '%s' size: %s\n", pObject->GetName().c_str(),
                    pObject->GetUniqueID(),
                    pParent != nullptr ? pParent->GetName().c_str() : "NULL",
                    VecText(pObject->GetBoundingVolume()->GetSize()).c_str());
            }
        }
        // Adding, removing and changing nodes each bring the full rebuild one step closer.
        --mlRebuildCount;
    }

    void cRenderableContainer_DynBoxTree::Remove(iRenderable* apRenderable)
    {
        // Must come before the early return below: the set is walked before rendering, and a
        // removed object left in it would be used after it is gone.
        if (!msetMovedObjects.empty())
            msetMovedObjects.erase(apRenderable);

        cRCNode_DynBoxTree* pNode =
            static_cast<cRCNode_DynBoxTree*>(apRenderable->mpRenderContainerNode);
        // An object of another container keeps its place there.
        if (pNode == nullptr || apRenderable->GetRenderCallback() != mpObjectCallback)
            return;

        const bool bTrace = Traced(apRenderable);
        if (bTrace)
            Log("Removing object '%s' / %d from node %d\n", apRenderable->GetName().c_str(),
                apRenderable->GetUniqueID(), pNode->mlId);
        pNode->RemoveObject(apRenderable);

        // An emptied leaf is removed together with its place in the split, except for the root.
        // Its parent then takes over the remaining child.
        if (!pNode->HasObjects() && !pNode->HasChildNodes() && pNode->mpParent != nullptr)
        {
            if (bTrace)
                Log(" Remove node %d\n", pNode->mlId);
            RemoveNode(pNode);
        }
        else
        {
            if (bTrace)
                Log(" Iterate AABB update for node %d\n", pNode->mlId);
            cBoundingVolume* pBV = apRenderable->GetBoundingVolume();
            const cVector3f& vMin = pBV->GetMin();
            const cVector3f& vMax = pBV->GetMax();
            for (iRenderableContainerNode* pUp = pNode; pUp != nullptr; pUp = pUp->mpParent)
            {
                // Removing an object can shrink a box only if the object touched one of its
                // borders. A maximum of 5.00005 against a border at 5 counts as touching. The walk
                // stops at the first box that the object did not reach.
                const bool bTouches = Near(vMin.x, pUp->mvMin.x) || Near(vMin.y, pUp->mvMin.y) ||
                                      Near(vMin.z, pUp->mvMin.z) || Near(vMax.x, pUp->mvMax.x) ||
                                      Near(vMax.y, pUp->mvMax.y) || Near(vMax.z, pUp->mvMax.z);
                if (!bTouches)
                    break;
                static_cast<cRCNode_DynBoxTree*>(pUp)->RecalculateAABB();
            }
        }

        // The node pointer and both callbacks go together, so a later move no longer reaches this
        // container and another one can take the object.
        apRenderable->mpRenderContainerNode = nullptr;
        apRenderable->SetRenderCallback(nullptr);
        apRenderable->RemoveCallback(mpObjectCallback);
        --mlRebuildCount;
    }

    // The node must have a parent and hold no objects or children, because it is deleted without
    // moving any. The sibling is folded into the parent afterwards, which keeps the rule of two
    // children or none.
    void cRenderableContainer_DynBoxTree::RemoveNode(cRCNode_DynBoxTree* apNode)
    {
        cRCNode_DynBoxTree* pParent = static_cast<cRCNode_DynBoxTree*>(apNode->mpParent);
        pParent->mlstChildNodes.remove(apNode);
        delete apNode;

        if (!pParent->mlstChildNodes.empty())
        {
            // The sibling dissolves into the parent.
            cRCNode_DynBoxTree* pSibling =
                static_cast<cRCNode_DynBoxTree*>(pParent->mlstChildNodes.front());
            pParent->mlstChildNodes.clear();
            for (iRenderable* pObject : pSibling->mlstObjects)
                pObject->mpRenderContainerNode = pParent;
            pParent->TakeObjects(pSibling->mlstObjects);
            // The order is kept, so the front child is still the one above the plane.
            for (iRenderableContainerNode* pGrandChild : pSibling->mlstChildNodes)
            {
                pGrandChild->mpParent = pParent;
                pParent->mlstChildNodes.push_back(pGrandChild);
            }
            // The grandchildren were split by the sibling's plane; insertions must follow it.
            if (!pSibling->mlstChildNodes.empty())
            {
                pParent->mlSplitAxis = pSibling->mlSplitAxis;
                pParent->mfSplitPos = pSibling->mfSplitPos;
            }
            // Emptied first, since the sibling's destructor would otherwise delete the
            // grandchildren just handed over.
            pSibling->mlstChildNodes.clear();
            delete pSibling;
        }
        // The box may be smaller now, and with its contents changed the parent may try a split
        // again without waiting.
        pParent->mbRecalculateAABB = true;
        pParent->mbSplitBlocked = false;
    }

    // Climbs to the nearest node whose box encloses the object. The root is returned even if it
    // does not fit, and GetAddNode then widens it.
    cRCNode_DynBoxTree*
    cRenderableContainer_DynBoxTree::CheckForFitIterative(cRCNode_DynBoxTree* apNode,
                                                          iRenderable* apObject)
    {
        cBoundingVolume* pBV = apObject->GetBoundingVolume();
        cRCNode_DynBoxTree* pNode = apNode;
        while (pNode->mpParent != nullptr &&
               !cMath::CheckAABBInside(pBV->GetMin(), pBV->GetMax(), pNode->mvMin, pNode->mvMax))
        {
            pNode = static_cast<cRCNode_DynBoxTree*>(pNode->mpParent);
        }
        mpFitNode = pNode;
        return pNode;
    }

    void cRenderableContainer_DynBoxTree::UpdateObjectInContainer(iRenderable* apObject)
    {
        cRCNode_DynBoxTree* pOld =
            static_cast<cRCNode_DynBoxTree*>(apObject->mpRenderContainerNode);
        if (pOld == nullptr)
            return;
        // Reported even if the object stays inside its node, because the merge and split counters
        // advance on any movement.
        pOld->ObjectMoved();

        cBoundingVolume* pBV = apObject->GetBoundingVolume();
        if (cMath::CheckAABBInside(pBV->GetMin(), pBV->GetMax(), pOld->mvMin, pOld->mvMax))
            return;

        // The object has left its node's box, so the search starts one level up. The walk down can
        // still end in the old node, which has then been widened.
        cRCNode_DynBoxTree* pStart =
            pOld->mpParent != nullptr ? static_cast<cRCNode_DynBoxTree*>(pOld->mpParent) : pOld;
        cRCNode_DynBoxTree* pNew = GetAddNode(CheckForFitIterative(pStart, apObject), apObject);

        if (pNew != pOld)
        {
            pNew->ObjectMoved();
            --mlRebuildCount;
            if (!cMath::CheckAABBInside(pBV->GetMin(), pBV->GetMax(), pNew->mvMin, pNew->mvMax))
                pNew->PushUpNeedAABBUpdate();
            // The object must be in its new node before the old one is removed. If the new node is
            // the old one's sibling, RemoveNode dissolves it into the parent and passes on the
            // objects it finds in its list, this one included.
            pNew->mlstObjects.push_back(apObject);
            apObject->mpRenderContainerNode = pNew;
            pOld->RemoveObject(apObject);
            if (!pOld->HasObjects() && !pOld->HasChildNodes() && pOld->mpParent != nullptr)
            {
                RemoveNode(pOld);
                // The old node has been deleted, so the box update below must not run on it.
                return;
            }
        }
        pOld->PushUpNeedAABBUpdate();
    }

    void cRenderableContainer_DynBoxTree::SpecificUpdateBeforeRendering()
    {
        // Re-placing never adds to the set, so it can be walked as it is.
        for (iRenderable* pObject : msetMovedObjects)
            UpdateObjectInContainer(pObject);
        msetMovedObjects.clear();

        // The rebuild waits until the counter of changes has run out and comes after re-placing,
        // as it discards the nodes that step works on.
        if (mlRebuildCount > 0)
            return;
        RebuildNodesNow();
    }

    // Moves all objects into the root and deletes every other node. No new nodes are made here:
    // the root splits in its next UpdateBeforeUse, its children in theirs, so the tree returns
    // level by level.
    void cRenderableContainer_DynBoxTree::RebuildNodesNow()
    {
        mlRebuildCount = mlRebuildPeriod;

        // An explicit stack walks the old tree without recursion. Nodes stay alive until their
        // objects have been taken over and their children pushed.
        std::vector<iRenderableContainerNode*> vStack(mRoot.mlstChildNodes.begin(),
                                                      mRoot.mlstChildNodes.end());
        while (!vStack.empty())
        {
            iRenderableContainerNode* pNode = vStack.back();
            vStack.pop_back();
            for (iRenderable* pObject : pNode->mlstObjects)
                pObject->mpRenderContainerNode = &mRoot;
            mRoot.TakeObjects(pNode->mlstObjects);
            vStack.insert(vStack.end(), pNode->mlstChildNodes.begin(), pNode->mlstChildNodes.end());
        }
        // Deleting the root's direct children frees the deeper nodes as well.
        for (iRenderableContainerNode* pChild : mRoot.mlstChildNodes)
            delete pChild;
        mRoot.mlstChildNodes.clear();

        // Clears any wait left from a failed split and asks for a new box, axis and position, as
        // those of the old tree no longer fit the root's contents.
        mRoot.mbSplitBlocked = false;
        mRoot.mbRecalculateAABB = true;
        mRoot.mbRecalculateAxis = true;
        mRoot.mbRecalculateSplit = true;
    }

    // Builds nothing at once; it shortens the countdown so that the rebuild comes after ten more
    // additions, removals or node changes.
    void cRenderableContainer_DynBoxTree::Compile()
    {
        mlRebuildCount = 10;
    }

    //------------------------------------------------------------------

    void cRenderableContainer_DynBoxTree::RenderDebug(cRendererCallbackFunctions* apFunctions)
    {
        if (apFunctions == nullptr || apFunctions->GetLowLevelGraphics() == nullptr)
            return;
        SetupContainerDebugState(apFunctions->GetLowLevelGraphics());
        RenderDebugNode(apFunctions, &mRoot, 0);
    }

    // Draws the box of each node in the colour of its depth, and for nodes with children also the
    // split plane.
    void cRenderableContainer_DynBoxTree::RenderDebugNode(cRendererCallbackFunctions* apFunctions,
                                                          cRCNode_DynBoxTree* apNode, int alDepth)
    {
        iLowLevelGraphics* pLowLevel = apFunctions->GetLowLevelGraphics();
        const cColor col = ContainerDebugLevelColor(alDepth);
        pLowLevel->DrawBoxMinMax(apNode->mvMin, apNode->mvMax, col);
        if (!apNode->HasChildNodes())
            return;
        if (apNode->mlSplitAxis >= 0)
        {
            cVector3f vMin = apNode->mvMin;
            cVector3f vMax = apNode->mvMax;
            // Setting both corners to the split position flattens the box into the plane: a box
            // from 0 to 10 on x, split at 4, is drawn from 4 to 4.
            SetAxis(vMin, apNode->mlSplitAxis, apNode->mfSplitPos);
            SetAxis(vMax, apNode->mlSplitAxis, apNode->mfSplitPos);
            pLowLevel->DrawBoxMinMax(vMin, vMax, col);
        }
        for (iRenderableContainerNode* pChild : apNode->mlstChildNodes)
            RenderDebugNode(apFunctions, static_cast<cRCNode_DynBoxTree*>(pChild), alDepth + 1);
    }
} // namespace vyr
