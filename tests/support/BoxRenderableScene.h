/*
 * Builds boxes for a scene and finds which of them touch a frustum or a box in two independent
 * ways. The container queries share one traversal: a node whose own bounds miss the region is
 * dropped with its whole subtree, and the objects of the remaining nodes are tested one by one.
 * The linear scans put that same object test to every box, so a difference between the two results
 * comes from the tree's bounds or membership and not from the object test. The box vector owns the
 * objects, so pointers in a result set are good only while it lives.
 */
#pragma once
// Renderables that are plain boxes, a seeded scene of them, and the queries the box-tree tests
// and benchmarks compare: walks of a container that prune by node, and the same questions
// answered by a linear scan.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "graphics/Renderable.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/RenderableContainer.h"

namespace vyrtest
{
    // Has bounds and a transform but no material or vertex buffer: both getters return null, so it
    // suits code that asks where an object is, not code that draws it.
    class cBoxRenderable : public vyr::iRenderable
    {
    public:
        cBoxRenderable(const vyr::tString& asName, const vyr::cVector3f& avCenter,
                       const vyr::cVector3f& avHalfSize)
            : iRenderable(asName)
        {
            // The local box is symmetric about the origin, which makes the position set next the
            // centre of the box. Half sizes (1, 2, 3) give local corners (-1, -2, -3) and (1, 2,
            // 3).
            mBoundingVolume.SetLocalMinMax(avHalfSize * -1.0f, avHalfSize);
            SetPosition(avCenter);
        }

        vyr::tString GetEntityType() override { return "BoxRenderable"; }
        vyr::cMaterial* GetMaterial() override { return nullptr; }
        vyr::iVertexBuffer* GetVertexBuffer() override { return nullptr; }
        // Points into the object itself, so the matrix must not be freed or used after the object
        // is gone.
        vyr::cMatrixf* GetModelMatrix(vyr::cFrustum*) override { return &GetWorldMatrix(); }
        int GetRenderType() override { return vyr::eRenderableType_SubMesh; }
        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }
    };

    typedef std::vector<std::unique_ptr<cBoxRenderable>> tBoxRenderableVec;
    // Holds plain pointers and owns nothing. It is ordered by address, so compare whole sets and
    // don't rely on the order of iteration.
    typedef std::set<vyr::iRenderable*> tRenderableSet;

    // Mostly small props spread over a 400 m square, a few clusters and some long walls.
    inline tBoxRenderableVec MakeBoxScene(int alCount, uint32_t alSeed)
    {
        // Every random value comes from this one engine, so adding, removing or moving a draw
        // changes all the boxes after it.
        std::mt19937 rng(alSeed);
        std::uniform_real_distribution<float> place(-200.0f, 200.0f);
        std::uniform_real_distribution<float> height(-5.0f, 30.0f);
        std::uniform_real_distribution<float> small(0.05f, 2.0f);
        std::uniform_real_distribution<float> large(2.0f, 25.0f);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        tBoxRenderableVec vBoxes;
        vyr::cVector3f vCluster(place(rng), 0, place(rng));
        for (int i = 0; i < alCount; ++i)
        {
            // Picks the kind of box: below 0.2 (about 20%) is clustered, above 0.95 (about 5%) is
            // a wall and the rest keeps the values drawn next.
            const float fKind = unit(rng);
            vyr::cVector3f vCenter(place(rng), height(rng), place(rng));
            vyr::cVector3f vHalf(small(rng), small(rng), small(rng));
            if (fKind < 0.2f)
            {
                // Crowded around one spot, as the props of a room are.
                vCenter = vCluster + vyr::cVector3f(unit(rng) * 6, unit(rng) * 3, unit(rng) * 6);
                // The spot moves only when a box whose index divides by 100 is also a clustered
                // one. Of the 10 such indices in 1000 boxes about 2 do, so one cluster usually
                // serves several hundred indices.
                if (i % 100 == 0)
                    vCluster = vyr::cVector3f(place(rng), 0, place(rng));
            }
            else if (fKind > 0.95f)
            {
                // Only the x half size is replaced, so walls run along x and are 4 to 50 m long.
                vHalf = vyr::cVector3f(large(rng), small(rng), small(rng));
            }
            vBoxes.push_back(
                std::make_unique<cBoxRenderable>("box" + std::to_string(i), vCenter, vHalf));
        }
        return vBoxes;
    }

    // Depth first, parents before children; UpdateBeforeUse runs on each node before its
    // children are read, as the renderer's traversals do. A false return prunes the subtree.
    inline void WalkContainer(vyr::iRenderableContainer* apContainer,
                              const std::function<bool(vyr::iRenderableContainerNode*)>& aVisit)
    {
        apContainer->UpdateBeforeRendering();
        // The stack starts with the root unchecked, so the container must have one. It keeps plain
        // node pointers, so the visitor must not delete nodes that are still waiting.
        std::vector<vyr::iRenderableContainerNode*> vStack{apContainer->GetRoot()};
        while (!vStack.empty())
        {
            vyr::iRenderableContainerNode* pNode = vStack.back();
            vStack.pop_back();
            pNode->UpdateBeforeUse();
            if (!aVisit(pNode))
                continue;
            // The last child pushed is popped first: for children A and B, B and its whole subtree
            // are visited before A.
            for (vyr::iRenderableContainerNode* pChild : pNode->mlstChildNodes)
                vStack.push_back(pChild);
        }
    }

    inline bool InFrustum(vyr::cFrustum& aFrustum, vyr::iRenderable* apObject)
    {
        // Fully inside and partly inside both count; only a clear miss is refused.
        return aFrustum.CollideBoundingVolume(apObject->GetBoundingVolume()) !=
               vyr::eCollision_Outside;
    }

    inline bool InBox(const vyr::cVector3f& avMin, const vyr::cVector3f& avMax,
                      vyr::iRenderable* apObject)
    {
        vyr::cBoundingVolume* pBV = apObject->GetBoundingVolume();
        return vyr::cMath::CheckAABBIntersection(pBV->GetMin(), pBV->GetMax(), avMin, avMax);
    }

    // Every object in a node the frustum does not reject that the frustum touches.
    inline void ForEachInFrustum(vyr::iRenderableContainer* apContainer, vyr::cFrustum& aFrustum,
                                 const std::function<void(vyr::iRenderable*)>& aFound)
    {
        WalkContainer(apContainer,
                      [&](vyr::iRenderableContainerNode* apNode)
                      {
                          // Pruning is right only if a node's bounds cover everything beneath it.
                          // Where they are too small, objects are lost here that LinearFrustumScan
                          // still finds.
                          if (aFrustum.CollideNode(apNode) == vyr::eCollision_Outside)
                              return false;
                          for (vyr::iRenderable* pObject : apNode->mlstObjects)
                          {
                              // A node that touches the frustum can hold objects that don't, hence
                              // the second test. aFound runs once per list entry, so an object
                              // listed in two nodes is reported twice.
                              if (InFrustum(aFrustum, pObject))
                                  aFound(pObject);
                          }
                          return true;
                      });
    }

    inline tRenderableSet FrustumQuery(vyr::iRenderableContainer* apContainer,
                                       vyr::cFrustum& aFrustum)
    {
        tRenderableSet setFound;
        // The set folds repeated reports of one object into one entry, so duplicates in the tree
        // don't show in this result.
        ForEachInFrustum(apContainer, aFrustum,
                         [&](vyr::iRenderable* apObject) { setFound.insert(apObject); });
        return setFound;
    }

    inline tRenderableSet BoxQuery(vyr::iRenderableContainer* apContainer,
                                   const vyr::cVector3f& avMin, const vyr::cVector3f& avMax)
    {
        tRenderableSet setFound;
        WalkContainer(
            apContainer,
            [&](vyr::iRenderableContainerNode* apNode)
            {
                // Needs the node's corners to be current, which WalkContainer sees to by calling
                // UpdateBeforeUse before the visitor.
                if (!vyr::cMath::CheckAABBIntersection(apNode->mvMin, apNode->mvMax, avMin, avMax))
                    return false;
                for (vyr::iRenderable* pObject : apNode->mlstObjects)
                {
                    if (InBox(avMin, avMax, pObject))
                        setFound.insert(pObject);
                }
                return true;
            });
        return setFound;
    }

    inline tRenderableSet LinearFrustumScan(const tBoxRenderableVec& avBoxes,
                                            vyr::cFrustum& aFrustum)
    {
        tRenderableSet setFound;
        for (const auto& pBox : avBoxes)
        {
            // Asks every box without using a node, so the answer stays right even when a
            // container's bounds are stale.
            if (InFrustum(aFrustum, pBox.get()))
                setFound.insert(pBox.get());
        }
        return setFound;
    }

    inline tRenderableSet LinearBoxScan(const tBoxRenderableVec& avBoxes,
                                        const vyr::cVector3f& avMin, const vyr::cVector3f& avMax)
    {
        tRenderableSet setFound;
        for (const auto& pBox : avBoxes)
        {
            if (InBox(avMin, avMax, pBox.get()))
                setFound.insert(pBox.get());
        }
        return setFound;
    }

    // A camera at avEye turned by the yaw and pitch (radians); near 0.1, far 150, fov 70.
    inline void SetupBoxSceneCamera(vyr::cFrustum& aFrustum, const vyr::cVector3f& avEye,
                                    float afYaw, float afPitch)
    {
        const float fNear = 0.1f, fFar = 150.0f, fFov = 70.0f * 3.14159265f / 180.0f;
        const float fAspect = 16.0f / 9.0f;
        // Places the camera in the world; its inverse, the view matrix, is what the frustum is
        // given below. Pitch goes in the x angle and yaw in the y angle.
        const vyr::cMatrixf mtxCamera =
            vyr::cMath::MatrixMul(vyr::cMath::MatrixTranslate(avEye),
                                  vyr::cMath::MatrixRotate(vyr::cVector3f(afPitch, afYaw, 0),
                                                           vyr::eEulerRotationOrder_XYZ));
        const vyr::cMatrixf mtxProj =
            vyr::cMath::MatrixPerspectiveProjection(fNear, fFar, fFov, fAspect, false);
        // Takes far before near, while the projection call above takes near before far. All are
        // floats, so a swapped pair would still compile.
        aFrustum.SetupPerspectiveProj(mtxProj, vyr::cMath::MatrixInverse(mtxCamera), fFar, fNear,
                                      fFov, fAspect, avEye);
    }
    // Every node of a container, parents before children.
    inline std::vector<vyr::iRenderableContainerNode*>
    AllNodes(vyr::iRenderableContainerNode* apRoot)
    {
        std::vector<vyr::iRenderableContainerNode*> vNodes{apRoot};
        // Goes by index because push_back may move the vector's storage while it is being walked.
        // The vector serves as its own queue: a root with children A and B, where A has child C,
        // gives root, A, B, C.
        for (size_t i = 0; i < vNodes.size(); ++i)
        {
            for (vyr::iRenderableContainerNode* pChild : vNodes[i]->mlstChildNodes)
                vNodes.push_back(pChild);
        }
        return vNodes;
    }
} // namespace vyrtest
