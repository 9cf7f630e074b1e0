/*
 * Walks the node tree of a renderable container twice: once to write it to the log, once to count
 * the objects whose boxes stick out of their nodes. The container function at the end is the entry
 * point; it updates the container, then hands the same root to both recursions. The small helpers
 * format vectors and compare boxes axis by axis. Nothing is kept between calls, so the count
 * travels back as the sum of the return values.
 */
#include "control/DebugContainerCheck.h"

#include <cinttypes>
#include <cstdint>

#include "graphics/Renderable.h"
#include "math/BoundingVolume.h"
#include "scene/Entity3D.h"
#include "scene/RenderableContainer.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    const float kSlack = 0.001f;

    // Returns a string of its own, so one Log call can use several results at once. snprintf cuts
    // text that would overrun the buffer.
    tString VecText(const cVector3f& avVec)
    {
        char sBuffer[128];
        snprintf(sBuffer, sizeof(sBuffer), "%f : %f : %f", avVec.x, avVec.y, avVec.z);
        return sBuffer;
    }

    float& Axis(cVector3f& avVec, int alAxis)
    {
        return alAxis == 0 ? avVec.x : (alAxis == 1 ? avVec.y : avVec.z);
    }
    float Axis(const cVector3f& avVec, int alAxis)
    {
        return alAxis == 0 ? avVec.x : (alAxis == 1 ? avVec.y : avVec.z);
    }

    // The node's address as an integer, enough to tell nodes apart within one run.
    uintmax_t NodeNumber(const iRenderableContainerNode* apNode)
    {
        return static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(apNode));
    }

    // A box may pass the node's by up to kSlack on either side and still count as inside. With a
    // node minimum of 0, an object minimum of -0.0005 passes and -0.002 is outside.
    bool Outside(const cVector3f& avNodeMin, const cVector3f& avNodeMax, const cVector3f& avMin,
                 const cVector3f& avMax)
    {
        for (int i = 0; i < 3; ++i)
            if (Axis(avNodeMin, i) > Axis(avMin, i) + kSlack ||
                Axis(avMax, i) - kSlack > Axis(avNodeMax, i))
                return true;
        return false;
    }

    // The sign tells the side: for a node from 0 to 10, an object from -2 to 5 gives -2, and one
    // from 4 to 13 gives 3.
    cVector3f Overhang(const cVector3f& avNodeMin, const cVector3f& avNodeMax,
                       const cVector3f& avMin, const cVector3f& avMax)
    {
        cVector3f vAmount(0, 0, 0);
        for (int i = 0; i < 3; ++i)
        {
            if (Axis(avNodeMin, i) > Axis(avMin, i) - kSlack)
                Axis(vAmount, i) = Axis(avMin, i) - Axis(avNodeMin, i);
            if (Axis(avMax, i) + kSlack > Axis(avNodeMax, i))
                Axis(vAmount, i) = Axis(avMax, i) - Axis(avNodeMax, i);
        }
        return vAmount;
    }
} // namespace

tString KazDebugTab(int alDepth)
{
    // A negative depth is turned into 0 first, since the cast to size_t would make it a huge
    // length.
    return tString(alDepth > 0 ? static_cast<size_t>(alDepth) : 0, '\t');
}

void KazOutputContainerContentsRec(iRenderableContainerNode* apNode, int alDepth)
{
    const tString sTab = KazDebugTab(alDepth);
    Log("%s-- Node %" PRIuMAX " AABB: (%s)-(%s)  ------\n", sTab.c_str(), NodeNumber(apNode),
        VecText(apNode->GetMin()).c_str(), VecText(apNode->GetMax()).c_str());
    if (apNode->HasObjects())
    {
        Log("%sObjects:\n", sTab.c_str());
        for (iRenderable* pObject : *apNode->GetObjectList())
        {
            cBoundingVolume* pBV = pObject->GetBoundingVolume();
            Log("%s %s (%s) AABB: (%s)-(%s)\n", sTab.c_str(), pObject->GetName().c_str(),
                pObject->GetEntityType().c_str(), VecText(pBV->GetMin()).c_str(),
                VecText(pBV->GetMax()).c_str());
        }
    }
    for (iRenderableContainerNode* pChild : *apNode->GetChildNodeList())
        KazOutputContainerContentsRec(pChild, alDepth + 1);
    Log("%s--------\n", sTab.c_str());
}

int KazCheckContainerBugsRec(iRenderableContainerNode* apNode, int alDepth)
{
    int lFound = 0;
    // Runs before the boxes are read. Parents are visited before their children, so from the root
    // down each ancestor has had this call already.
    apNode->UpdateBeforeUse();
    if (apNode->GetParent())
    {
        for (iRenderable* pObject : *apNode->GetObjectList())
        {
            cBoundingVolume* pBV = pObject->GetBoundingVolume();
            const cVector3f vMin = pBV->GetMin();
            const cVector3f vMax = pBV->GetMax();
            // Level 0 is the node holding the object, 1 its parent, and so on upwards.
            int lLevel = 0;
            // The root's box is never tested.
            for (iRenderableContainerNode* pNode = apNode; pNode->GetParent();
                 pNode = pNode->GetParent(), ++lLevel)
            {
                if (!Outside(pNode->GetMin(), pNode->GetMax(), vMin, vMax))
                    continue;
                const cVector3f vAmount = Overhang(pNode->GetMin(), pNode->GetMax(), vMin, vMax);
                Log(" Object: '%s' is outside node %d AABB Amount: %s!\n",
                    pObject->GetName().c_str(), lLevel, VecText(vAmount).c_str());
                ++lFound;
                // Stops at the nearest failing node, so an object adds at most one to the count.
                break;
            }
        }
    }
    for (iRenderableContainerNode* pChild : *apNode->GetChildNodeList())
        lFound += KazCheckContainerBugsRec(pChild, alDepth + 1);
    return lFound;
}

int KazDumpAndCheckContainer(iRenderableContainer* apContainer)
{
    if (apContainer == nullptr)
        return -1;
    // Must come before the dump, which reads the nodes without updating them.
    apContainer->UpdateBeforeRendering();
    iRenderableContainerNode* pRoot = apContainer->GetRoot();
    Log("---------- BEGIN DYNAMIC CONTAINER OUTPUT ---------------\n");
    KazOutputContainerContentsRec(pRoot, 0);
    Log("---------- END DYNAMIC CONTAINER OUTPUT ---------------\n");
    Log("---------- BEGIN CHECK DYNAMIC BUGS ---------------\n");
    const int lFound = KazCheckContainerBugsRec(pRoot, 0);
    Log("---------- STOP CHECK DYNAMIC BUGS ---------------\n");
    return lFound;
}
