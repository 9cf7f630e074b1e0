// Which renderables of a world a view draws: frustum culling over the box trees, and coherent
// hierarchical culling, which walks the nodes nearest first, draws objects into depth as they
// are found and tests the nodes hidden in the last frame with box queries against that depth.
#include <climits>
#include <list>
#include <set>

#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "graphics/OcclusionQuery.h"
#include "graphics/Renderable.h"
#include "graphics/Renderer.h"
#include "graphics/VertexBuffer.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/RenderableContainer.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // Container index to container flag bit; containers are visited static first.
        const tFlag vContainerFlags[] = {1, 2};
        // Runs parallel to vContainerFlags: entry i of both tables describes the same container,
        // so their order has to change together. With flags 3 both containers are walked, with
        // flags 2 only the dynamic one.
        const eWorldContainerType vContainerTypes[] = {eWorldContainerType_Static,
                                                       eWorldContainerType_Dynamic};

        int PtrId(const void* apPtr)
        {
            // Cuts the pointer down to an int so that it fits the %d of the log lines. Where
            // pointers are wider than int two objects can share a number, so it serves logging
            // only, not as a key.
            return static_cast<int>(reinterpret_cast<size_t>(apPtr));
        }

        // Nodes the near plane cuts first; then the nearest, whose view-space depth is the
        // greatest since the camera looks down -z.
        struct cRendererNodeSortFunc
        {
            // A strict ordering, as the multiset needs: two nodes with equal flags and equal
            // distance come out as equivalent, neither before the other. The fields compared here
            // must not change while a node is queued, or the tree's order breaks.
            bool operator()(const iRenderableContainerNode* apA,
                            const iRenderableContainerNode* apB) const
            {
                if (apA->mbInsideNearPlane != apB->mbInsideNearPlane)
                    return apA->mbInsideNearPlane;
                // View-space depths in front of the camera are negative: a node at -2 sorts before
                // one at -10, because -2 is greater.
                return apA->mfViewDistance > apB->mfViewDistance;
            }
        };

        int WaitForSamples(iOcclusionQuery* apQuery)
        {
            // Blocks the calling thread until the count is there, so this is for queries that have
            // had time to finish, as in RetrieveDeferredLeafNodes.
            WaitForOcclusionQueryResult(apQuery);
            return apQuery->GetSampleCount();
        }
    } // namespace

    class iRenderer::cNodeQueue
    {
    public:
        bool Empty() const { return msetNodes.empty(); }
        void Push(iRenderableContainerNode* apNode) { msetNodes.insert(apNode); }
        // The queue must not be empty: begin() of an empty set cannot be dereferenced. The main
        // loop checks Empty() before it calls this.
        iRenderableContainerNode* Pop()
        {
            iRenderableContainerNode* pNode = *msetNodes.begin();
            // Erases by iterator. Erasing by value would remove every node that sorts as equal to
            // this one, and their subtrees would be lost for the frame.
            msetNodes.erase(msetNodes.begin());
            return pNode;
        }

    private:
        // A multiset, since separate nodes at the same depth are equivalent to the comparator and
        // a plain set would drop all but one of them.
        std::multiset<iRenderableContainerNode*, cRendererNodeSortFunc> msetNodes;
    };

    //------------------------------------------------------------------
    // Object and node tests

    bool iRenderer::CheckObjectIsVisible(iRenderable* apObject, tFlag alNeededFlags)
    {
        // All needed bits have to be present, not just one: with needed flags 3, an object with
        // flags 1 gives 1 & 3 = 1, which is not 3, and is refused.
        if (!apObject->IsVisible() || (apObject->GetRenderFlags() & alNeededFlags) != alNeededFlags)
            return false;
        if (!mbOcclusionPlanesActive)
            return true;
        cBoundingVolume* pBV = apObject->GetBoundingVolume();
        for (const cPlanef& plane : mvCurrentOcclusionPlanes)
        {
            // Being wholly behind a single plane is enough to reject the object. One that
            // straddles a plane goes on to the next.
            if (cMath::CheckPlaneBVCollision(plane, *pBV) == eCollision_Outside)
                return false;
        }
        return true;
    }

    // The plane test of CheckObjectIsVisible for a whole node, on its box and radius. A refused
    // node takes its subtree with it, so the bounds have to enclose the children as well.
    bool iRenderer::CheckNodeIsVisible(iRenderableContainerNode* apNode)
    {
        if (!mbOcclusionPlanesActive)
            return true;
        for (const cPlanef& plane : mvCurrentOcclusionPlanes)
        {
            if (cMath::CheckPlaneAABBCollision(plane, apNode->GetMin(), apNode->GetMax(),
                                               apNode->GetCenter(),
                                               apNode->GetRadius()) == eCollision_Outside)
                return false;
        }
        return true;
    }

    //------------------------------------------------------------------
    // Frustum culling

    void iRenderer::CheckForVisibleAndAddToList(iRenderableContainer* apContainer,
                                                tFlag alNeededFlags)
    {
        // A container that is absent or has no root adds nothing to the list.
        if (apContainer == nullptr || apContainer->GetRoot() == nullptr)
            return;
        // Comes before the walk, so that the tree is brought up to date before its nodes are
        // tested.
        apContainer->UpdateBeforeRendering();
        AddFrustumVisibleNodeToList(apContainer->GetRoot(), alNeededFlags);
    }

    // Recurses depth first: a node outside the frustum or behind an occlusion plane ends its
    // branch, and what survives goes to the current render list. It uses no depth and no queries,
    // unlike the coherent walk below.
    void iRenderer::AddFrustumVisibleNodeToList(iRenderableContainerNode* apNode,
                                                tFlag alNeededFlags)
    {
        apNode->UpdateBeforeUse();
        const eCollision collision = mpCurrentFrustum->CollideNode(apNode);
        // The root is always entered: its box may be stale or empty while its children are not.
        if (apNode->GetParent() != nullptr &&
            (collision == eCollision_Outside || !CheckNodeIsVisible(apNode)))
            return;

        // The children are tested anew even when this node lies wholly inside; here the collision
        // result only saves work for the node's own objects.
        for (iRenderableContainerNode* pChild : *apNode->GetChildNodeList())
            AddFrustumVisibleNodeToList(pChild, alNeededFlags);

        for (iRenderable* pObject : *apNode->GetObjectList())
        {
            if (!CheckObjectIsVisible(pObject, alNeededFlags))
                continue;
            // Objects of a node wholly inside the frustum need no test of their own. In a node
            // that is cut by it, or in a root that was entered although outside, each object is
            // tested.
            if (collision != eCollision_Inside && !pObject->CollidesWithFrustum(mpCurrentFrustum))
                continue;
            mpCurrentRenderList->AddObject(pObject);
        }
    }

    //------------------------------------------------------------------
    // Occlusion culling

    bool iRenderer::RenderObjectZAndAddToRenderList(iRenderable* apObject)
    {
        // An object its view refused is not drawn into depth either: it would hide what lies
        // behind it without being seen itself.
        if (!mpCurrentRenderList->AddObject(apObject))
            return false;
        // The object is already in the render list at this point. Without a material type, or when
        // translucent, it only stays out of the depth buffer, and false keeps it from being
        // counted as an occluder.
        cMaterial* pMaterial = apObject->GetMaterial();
        if (pMaterial == nullptr || pMaterial->GetType() == nullptr ||
            pMaterial->GetType()->IsTranslucent())
            return false;
        // Has to be set again for each object, because the box of a node query drawn in between
        // turns depth writing off.
        SetDepthWrite(true);
        RenderZObject(apObject, nullptr);
        return true;
    }

    // A plain function pointer cannot carry the renderer, so it comes in as an argument and the
    // call is passed on to the member.
    bool iRenderer::RenderObjectZAndAddToRenderListStaticCallback(iRenderer* apRenderer,
                                                                  iRenderable* apObject)
    {
        return apRenderer->RenderObjectZAndAddToRenderList(apObject);
    }

    // The walk alternates between two sources of work: the queue of nodes still to be judged and
    // the list of queries still to be answered. A query that passes feeds the node's children back
    // into the queue. Leaves whose answer can wait are handed over to mvDeferredLeafNodes for
    // RetrieveDeferredLeafNodes.
    void iRenderer::CheckForVisibleObjectsAddToListAndRenderZ(
        cVisibleRCNodeTracker* apTracker, tFlag alContainerFlags, tFlag alNeededFlags,
        bool abSetupStates, tRenderableCallbackFunc apCallback, bool abDeferLeafQueries)
    {
        // The deferred nodes are added through the default callback.
        if (apCallback != nullptr)
            abDeferLeafQueries = false;
        if (apCallback == nullptr)
            apCallback = RenderObjectZAndAddToRenderListStaticCallback;
        LoadShapes();

        if (mbLog)
            Log("----------\n -- Start Rendering %s:\n----------\n", "CHC_Culling");

        if (abSetupStates)
        {
            // The pass is about depth alone, so colour writes are off. Depth writing starts off
            // too; the default callback turns it on for the objects it draws.
            SetDepthTest(true);
            SetDepthWrite(false);
            SetBlendMode(eMaterialBlendMode_None);
            SetAlphaMode(eMaterialAlphaMode_Solid);
            SetChannelMode(eMaterialChannelMode_None);
            SetTextureRange(nullptr, 0, kRenderFunctionsTextureUnits - 1);
        }

        mpCurrentSettings->mlRenderedNodeBoxCount = 0;
        std::list<cNodeOcclusionPair> lstPending, lstDeferred;
        // Has to run before the first WasNodeVisible below: the loop asks about the last frame
        // while it records the nodes seen in this one.
        apTracker->SwitchAndClearVisibleNodeSet();

        cNodeQueue queue;
        if (mpCurrentWorld != nullptr)
        {
            for (int i = 0; i < 2; ++i)
            {
                iRenderableContainer* pContainer =
                    mpCurrentWorld->GetRenderableContainer(vContainerTypes[i]);
                if ((alContainerFlags & vContainerFlags[i]) && pContainer != nullptr)
                    pContainer->UpdateBeforeRendering();
            }
            for (int i = 0; i < 2; ++i)
            {
                iRenderableContainer* pContainer =
                    mpCurrentWorld->GetRenderableContainer(vContainerTypes[i]);
                if (!(alContainerFlags & vContainerFlags[i]) || pContainer == nullptr ||
                    pContainer->GetRoot() == nullptr)
                    continue;
                iRenderableContainerNode* pRoot = pContainer->GetRoot();
                pRoot->UpdateBeforeUse();
                // Sends the root down the direct branch of the loop, so it is expanded without a
                // query whatever its box says.
                pRoot->mbInsideNearPlane = true;
                // Not inside: the root's children and objects are tested against the frustum.
                pRoot->mPrevFrustumCollision = eCollision_Intersect;
                // Both roots share one queue, so static and dynamic nodes are mixed by distance
                // and can hide each other.
                queue.Push(pRoot);
            }
        }

        // A budget of objects drawn before the first query, to put some depth down to test
        // against. With 10 left, a node that draws 4 leaves 6; the last node may take it below
        // zero.
        int lObjectsLeft = mpCurrentSettings->mlObjectsBeforeOcclusionQueries;
        const int lMinSamples = mpCurrentSettings->mlMinVisibleSamples;

        // An empty queue does not end the walk, since an outstanding query can still push
        // children.
        while (!queue.Empty() || !lstPending.empty())
        {
            if (!queue.Empty())
            {
                iRenderableContainerNode* pNode = queue.Pop();
                const bool bLeaf = !pNode->HasChildNodes();
                const bool bWasVisible = apTracker->WasNodeVisible(pNode);

                // Three ways past the query: the near plane cuts the box, so its drawn faces could
                // be clipped; the budget is not used up; or an inner node was seen last frame,
                // where the answer is better sought further down among its children.
                if (pNode->mbInsideNearPlane || lObjectsLeft > 0 || (bWasVisible && !bLeaf))
                {
                    if (mbLog)
                    {
                        if (lObjectsLeft < 1)
                            Log("CHC: Near plane inside node %d, pushing children and "
                                "rendering nodes!\n",
                                PtrId(pNode));
                        else
                            Log("CHC: Rendered objects left: %d node %d, pushing children and "
                                "rendering nodes!\n",
                                lObjectsLeft, PtrId(pNode));
                    }
                    PushNodeChildrenToStack(queue, pNode, alNeededFlags);
                    lObjectsLeft -= RenderAndAddNodeObjects(pNode, apCallback, alNeededFlags);
                }
                else
                {
                    // A leaf seen last frame is drawn at once; its query only decides about
                    // the next frame. A query's count is known only once the rasterizer has
                    // drawn all depth so far, so waiting for it stalls this thread: such a
                    // leaf, and a leaf of lights only, is read back after the G-buffer is sent.
                    const bool bDefer = abDeferLeafQueries && bLeaf &&
                                        (bWasVisible || NodeHoldsOnlyLights(pNode, alNeededFlags));
                    // The box is drawn before the node's own objects. The other way round, their
                    // depth could hide the box and the node would count as hidden by itself.
                    AddAndRenderNodeOcclusionQuery(bDefer ? lstDeferred : lstPending, pNode,
                                                   bWasVisible);
                    // The number drawn is ignored, as this branch is reached only once the budget
                    // is spent. The children of a hidden inner node are not pushed until its query
                    // has passed.
                    if (bWasVisible)
                        RenderAndAddNodeObjects(pNode, apCallback, alNeededFlags);
                }
            }

            if (lstPending.empty())
                continue;
            cNodeOcclusionPair& pair = lstPending.front();
            // Only the oldest query is polled. If its answer is not there and nodes are queued,
            // the loop carries on with them; it waits only when there is nothing else to do.
            if (pair.mpQuery != nullptr && !pair.mpQuery->FetchResults())
            {
                if (!queue.Empty())
                    continue;
                WaitForOcclusionQueryResult(pair.mpQuery);
            }
            // A device without queries cannot hide anything.
            const int lSamples = pair.mpQuery != nullptr ? pair.mpQuery->GetSampleCount() : INT_MAX;
            if (mbLog)
                Log("CHC: Fetching query %d on node: %d, samples: %d\n", PtrId(pair.mpQuery),
                    PtrId(pair.mpNode), lSamples);
            // The query goes back as soon as its count has been read, so that later nodes can use
            // it again.
            if (pair.mpQuery != nullptr)
                ReleaseOcclusionQuery(pair.mpQuery);
            // The fields are copied out first, because pair refers to the list's front element and
            // is dead after pop_front.
            iRenderableContainerNode* pNode = pair.mpNode;
            const bool bObjectsRendered = pair.mbObjectsRendered;
            lstPending.pop_front();

            // The count must exceed the limit: with a limit of 10, 10 samples are skipped and 11
            // pass. A skipped node is not marked visible and its children are not visited. Objects
            // drawn earlier on the strength of the last frame stay in the list.
            if (lSamples <= lMinSamples)
            {
                if (mbLog)
                    Log("CHC: Skipping node %d\n", PtrId(pNode));
                continue;
            }
            if (mbLog)
                Log("CHC: Rendering objects in node %d\n", PtrId(pNode));
            PushUpVisibility(apTracker, pNode);
            PushNodeChildrenToStack(queue, pNode, alNeededFlags);
            // A leaf seen last frame has had its objects drawn when the query was issued; doing it
            // again would add them twice.
            if (!bObjectsRendered)
                RenderAndAddNodeObjects(pNode, apCallback, alNeededFlags);
        }

        // Sent now, the depth drawn so far is rasterized while the next draws are made, and the
        // deferred queries are answered without waiting for what follows.
        if (!lstDeferred.empty())
            mpLowLevelGraphics->FlushRendering();
        // Appended rather than assigned, so the pairs of several walks can gather here until
        // RetrieveDeferredLeafNodes reads and clears them.
        mvDeferredLeafNodes.insert(mvDeferredLeafNodes.end(), lstDeferred.begin(),
                                   lstDeferred.end());
        if (mbLog)
            Log("----------\n");
    }

    bool iRenderer::NodeHoldsOnlyLights(iRenderableContainerNode* apNode, tFlag alNeededFlags)
    {
        bool bAnyLight = false;
        for (iRenderable* pObject : *apNode->GetObjectList())
        {
            // Objects this view would not draw have no say: a leaf with a light and a hidden mesh
            // still counts as holding only lights.
            if (!CheckObjectIsVisible(pObject, alNeededFlags))
                continue;
            // An object with a query of its own has it drawn before the G-buffer.
            if (pObject->GetRenderType() != eRenderableType_Light || pObject->UsesOcclusionQuery())
                return false;
            bAnyLight = true;
        }
        // False for a node with nothing to draw, so an empty leaf does not pass for a leaf of
        // lights.
        return bAnyLight;
    }

    // Finishes the walk for the leaves set aside. The settings, frustum and render list of that
    // walk must still be the current ones, as the threshold, the object tests and the adding all
    // read them. No children are pushed, since only leaves are deferred.
    void iRenderer::RetrieveDeferredLeafNodes(cVisibleRCNodeTracker* apTracker, tFlag alNeededFlags)
    {
        for (const cNodeOcclusionPair& pair : mvDeferredLeafNodes)
        {
            const int lSamples = pair.mpQuery != nullptr ? WaitForSamples(pair.mpQuery) : INT_MAX;
            if (mbLog)
                Log("CHC: Fetching deferred query %d on leaf node: %d, samples: %d\n",
                    PtrId(pair.mpQuery), PtrId(pair.mpNode), lSamples);
            if (pair.mpQuery != nullptr)
                ReleaseOcclusionQuery(pair.mpQuery);
            if (lSamples <= mpCurrentSettings->mlMinVisibleSamples)
                continue;
            PushUpVisibility(apTracker, pair.mpNode);
            // Still to be drawn here are the leaves of lights that were not seen last frame; the
            // others were drawn during the walk.
            if (!pair.mbObjectsRendered)
                RenderAndAddNodeObjects(pair.mpNode, RenderObjectZAndAddToRenderListStaticCallback,
                                        alNeededFlags);
        }
        // The queries have been released above, so the pairs must not be read a second time.
        mvDeferredLeafNodes.clear();
    }

    void iRenderer::PushNodeChildrenToStack(cNodeQueue& aQueue, iRenderableContainerNode* apNode,
                                            tFlag alNeededFlags)
    {
        const cMatrixf& mtxView = mpCurrentFrustum->GetViewMatrix();
        for (iRenderableContainerNode* pChild : *apNode->GetChildNodeList())
        {
            // Comes first, because the flags, the box and the centre read below depend on it.
            pChild->UpdateBeforeUse();
            if (pChild->UsesFlagsAndVisibility() &&
                (!pChild->HasVisibleObjects() ||
                 (pChild->GetRenderFlags() & alNeededFlags) != alNeededFlags))
                continue;

            eCollision collision = eCollision_Inside;
            // Whatever lies in a box wholly inside the frustum is inside too, so the test is
            // skipped and the result handed down from level to level.
            if (apNode->mPrevFrustumCollision != eCollision_Inside)
            {
                collision = mpCurrentFrustum->CollideNode(pChild);
                if (collision == eCollision_Outside)
                    continue;
            }
            if (!CheckNodeIsVisible(pChild))
                continue;
            // Kept on the node for two later readers: this method, when the node's children are
            // pushed, and RenderAndAddNodeObjects, which skips its object tests on it.
            pChild->mPrevFrustumCollision = collision;

            if (mpCurrentFrustum->CheckAABBNearPlaneIntersection(pChild->GetMin(),
                                                                 pChild->GetMax()))
            {
                pChild->mfViewDistance = cMath::MatrixMul(mtxView, pChild->GetCenter()).z;
                pChild->mbInsideNearPlane = true;
            }
            else
            {
                // Where the line of sight to the centre enters the box orders boxes of very
                // different sizes better than their centres do.
                cVector3f vEntry = pChild->GetCenter();
                float fT = 0;
                cVector3f vHit;
                if (cMath::CheckAABBLineIntersection(pChild->GetMin(), pChild->GetMax(),
                                                     mpCurrentFrustum->GetOrigin(),
                                                     pChild->GetCenter(), &vHit, &fT))
                    vEntry = vHit;
                // With the camera at the origin, a box from z -5 to -25 sorts by -5 and a small
                // one from -8 to -10 by -8, so the large one goes first. By their centres, -15 and
                // -9, it would be the other way round.
                pChild->mfViewDistance = cMath::MatrixMul(mtxView, vEntry).z;
                pChild->mbInsideNearPlane = false;
            }
            // Pushed last: the multiset places the node by the distance and flag set above.
            aQueue.Push(pChild);
        }
    }

    int iRenderer::RenderAndAddNodeObjects(iRenderableContainerNode* apNode,
                                           tRenderableCallbackFunc apCallback, tFlag alNeededFlags)
    {
        // Counts only objects for which the callback returned true. With the default one those are
        // the objects drawn into depth, so translucent ones do not use up the budget.
        int lDrawn = 0;
        const bool bInside = apNode->mPrevFrustumCollision == eCollision_Inside;
        for (iRenderable* pObject : *apNode->GetObjectList())
        {
            if (!CheckObjectIsVisible(pObject, alNeededFlags))
                continue;
            if (!bInside && !pObject->CollidesWithFrustum(mpCurrentFrustum))
                continue;
            if (apCallback(this, pObject))
                ++lDrawn;
        }
        return lDrawn;
    }

    void iRenderer::AddAndRenderNodeOcclusionQuery(std::list<cNodeOcclusionPair>& alstPending,
                                                   iRenderableContainerNode* apNode,
                                                   bool abObjectsRendered)
    {
        cNodeOcclusionPair pair;
        pair.mpNode = apNode;
        // Can be null. The pair is queued all the same, and its reader then takes the node as
        // visible.
        pair.mpQuery = GetOcclusionQuery();
        pair.mbObjectsRendered = abObjectsRendered;
        if (mbLog)
            Log("CHC: Testing query %d on node: %d\n", PtrId(pair.mpQuery), PtrId(apNode));
        if (pair.mpQuery != nullptr)
        {
            pair.mpQuery->Begin();
            RenderNodeBoundingBox(apNode);
            pair.mpQuery->End();
        }
        // Added at the back and read from the front, so the answers are asked for in the order the
        // queries were issued.
        alstPending.push_back(pair);
    }

    void iRenderer::RenderNodeBoundingBox(iRenderableContainerNode* apNode)
    {
        // The box is only a probe. If it wrote depth, it would hide the objects inside it and the
        // nodes behind it.
        SetDepthWrite(false);
        SetAlphaMode(eMaterialAlphaMode_Solid);
        // Colour writes are off; without the depth-only program the fixed pipeline does the same.
        SetProgram(mpDepthOnlyProgram);
        SetTexture(0, nullptr);

        // Scaled first, then moved, which takes a box mesh of edge 1 about the origin. A node from
        // (2,0,0) to (6,2,2) gives a scale of (4,2,2) and a centre at (4,1,1).
        const cMatrixf mtxBox =
            cMath::MatrixMul(cMath::MatrixTranslate(apNode->GetCenter()),
                             cMath::MatrixScale(apNode->GetMax() - apNode->GetMin()));
        SetModelViewMatrix(cMath::MatrixMul(mpCurrentFrustum->GetViewMatrix(), mtxBox));
        SetVertexBuffer(mpShapeBox);
        DrawCurrent(eVertexBufferDrawType_LastEnum);
        ++mpCurrentSettings->mlRenderedNodeBoxCount;
    }

    void iRenderer::PushUpVisibility(cVisibleRCNodeTracker* apTracker,
                                     iRenderableContainerNode* apNode)
    {
        // The ancestors are marked too, so that next frame the walk goes through them without a
        // query and reaches this node directly. Nodes expanded without a query are marked only
        // through a descendant that passed one.
        for (iRenderableContainerNode* pNode = apNode; pNode != nullptr; pNode = pNode->GetParent())
            apTracker->SetNodeVisible(pNode);
    }
} // namespace vyr
