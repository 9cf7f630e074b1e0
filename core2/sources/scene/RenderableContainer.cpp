/*
 * Holds the parts shared by the render trees: node boxes, lazy refresh of cached node values, and
 * the callback that marks nodes as out of date. A change sets a flag on a node and its ancestors;
 * UpdateBeforeRendering starts at the root and refreshes only the flagged branches. Each node
 * caches the union of what lies below it, so children are brought up to date before their values
 * are merged. An object's pointer to its node is what links a change to the tree.
 */
#include "scene/RenderableContainer.h"

#include <algorithm>

#include "math/Math.h"

namespace vyr
{
    namespace
    {
        // An inverted box to start growing from: the first box merged in replaces it on every
        // axis, as long as its coordinates lie between -100000 and 100000.
        const cVector3f kEmptyMin(100000, 100000, 100000);
        const cVector3f kEmptyMax(-100000, -100000, -100000);
    } // namespace

    iRenderableContainerNode::iRenderableContainerNode()
        : mvMin(0, 0, 0), mvMax(0, 0, 0), mfRadius(0), mvCenter(0, 0, 0), mlRenderFlags(0),
          mbHasVisibleObjects(false), mbNeedPropertyUpdate(true), mbNeedAABBUpdate(false),
          mbMaintainsProperties(false), mfViewDistance(0), mbInsideNearPlane(false),
          mPrevFrustumCollision(eCollision_Outside), mpParent(nullptr)
    {
    }

    // Only empties the lists. Child nodes are deleted by the tree node types in their own
    // destructors, which run before this one, and the objects are not owned.
    iRenderableContainerNode::~iRenderableContainerNode()
    {
        mlstChildNodes.clear();
        mlstObjects.clear();
    }

    // An empty list leaves the inverted start box, so callers check for objects first.
    void iRenderableContainerNode::CalculateMinMaxFromObjects()
    {
        mvMin = kEmptyMin;
        mvMax = kEmptyMax;
        for (iRenderable* pObject : mlstObjects)
        {
            cBoundingVolume* pBV = pObject->GetBoundingVolume();
            cMath::ExpandAABB(mvMin, mvMax, pBV->GetMin(), pBV->GetMax());
        }
    }

    // Keeps the order of the others and does nothing if the object is absent. The object's own
    // node pointer is left for the caller to change.
    void iRenderableContainerNode::EraseObject(iRenderable* apObject)
    {
        mlstObjects.erase(std::remove(mlstObjects.begin(), mlstObjects.end(), apObject),
                          mlstObjects.end());
    }

    // Empties the source list, so callers must redirect the objects' node pointers before the
    // call, while they can still walk it.
    void iRenderableContainerNode::TakeObjects(tRenderableVec& avObjects)
    {
        mlstObjects.insert(mlstObjects.end(), avObjects.begin(), avObjects.end());
        avObjects.clear();
    }

    // Stops at the first flagged node, which relies on a flagged node having flagged ancestors up
    // to the root.
    void iRenderableContainerNode::PushUpNeedAABBUpdate()
    {
        for (iRenderableContainerNode* pNode = this; pNode != nullptr; pNode = pNode->mpParent)
        {
            if (pNode->mbNeedAABBUpdate)
                break;
            pNode->mbNeedAABBUpdate = true;
        }
    }

    // The radius is half the diagonal, a sphere around the whole box: from (0,0,0) to (2,4,4) the
    // centre is (1,2,2) and the radius 3.
    void iRenderableContainerNode::UpdateCenterAndRadius()
    {
        mvCenter = (mvMin + mvMax) * 0.5f;
        mfRadius = (mvMax - mvMin).Length() * 0.5f;
    }

    // Walks to the root without an early stop. A new node starts with this flag set while its
    // ancestors may be clear, so stopping at a set flag could leave the root unmarked and the
    // change unseen.
    void PushUpNeedPropertyUpdate(iRenderableContainerNode* apNode)
    {
        for (iRenderableContainerNode* pNode = apNode; pNode != nullptr; pNode = pNode->mpParent)
            pNode->mbNeedPropertyUpdate = true;
    }

    //------------------------------------------------------------------

    void iRenderableContainer::UpdateBeforeRendering()
    {
        // Both refresh passes come before the step of the specific tree; flags raised in that step
        // stay set for the next call.
        iRenderableContainerNode* pRoot = GetRoot();
        if (pRoot->mbNeedPropertyUpdate)
            CheckNeedPropertyUpdateIteration(pRoot);
        if (pRoot->mbNeedAABBUpdate)
            CheckNeedAABBUpdateIteration(pRoot);
        SpecificUpdateBeforeRendering();
    }

    void iRenderableContainer::CheckNeedPropertyUpdateIteration(iRenderableContainerNode* apNode)
    {
        apNode->mlRenderFlags = 0;
        apNode->mbHasVisibleObjects = false;
        apNode->mbNeedPropertyUpdate = false;

        // Unflagged children are not entered; the values they cached earlier are merged as they
        // stand.
        for (iRenderableContainerNode* pChild : apNode->mlstChildNodes)
        {
            if (pChild->mbNeedPropertyUpdate)
                CheckNeedPropertyUpdateIteration(pChild);
            apNode->mbHasVisibleObjects =
                apNode->mbHasVisibleObjects || pChild->mbHasVisibleObjects;
            apNode->mlRenderFlags |= pChild->mlRenderFlags;
        }
        for (iRenderable* pObject : apNode->mlstObjects)
        {
            if (pObject->IsVisible())
                apNode->mbHasVisibleObjects = true;
            // Flags of hidden objects are merged too; only the visibility value depends on
            // IsVisible.
            apNode->mlRenderFlags |= pObject->GetRenderFlags();
        }
    }

    void iRenderableContainer::CheckNeedAABBUpdateIteration(iRenderableContainerNode* apNode)
    {
        apNode->mbNeedAABBUpdate = false;
        // A node without objects of its own starts from the inverted box, so its old size is
        // dropped and its children alone decide the new one.
        if (apNode->mlstObjects.empty())
        {
            apNode->mvMin = kEmptyMin;
            apNode->mvMax = kEmptyMax;
        }
        else
        {
            apNode->CalculateMinMaxFromObjects();
        }

        for (iRenderableContainerNode* pChild : apNode->mlstChildNodes)
        {
            if (pChild->mbNeedAABBUpdate)
                CheckNeedAABBUpdateIteration(pChild);
            cMath::ExpandAABB(apNode->mvMin, apNode->mvMax, pChild->mvMin, pChild->mvMax);
        }
        apNode->UpdateCenterAndRadius();
    }

    //------------------------------------------------------------------

    void cRenderableContainerObjectCallback::OnVisibleChange(iRenderable* apObject)
    {
        // An object that is in no node has nothing to mark. The property pass recomputes
        // visibility and flags together, so both callbacks raise the same flag.
        if (apObject->mpRenderContainerNode != nullptr)
            PushUpNeedPropertyUpdate(apObject->mpRenderContainerNode);
    }

    void cRenderableContainerObjectCallback::OnRenderFlagsChange(iRenderable* apObject)
    {
        if (apObject->mpRenderContainerNode != nullptr)
            PushUpNeedPropertyUpdate(apObject->mpRenderContainerNode);
    }
} // namespace vyr
