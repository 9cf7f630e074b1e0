#pragma once
// The common layer of a world's two box trees: the node every traversal walks without knowing
// which tree it is in, the lazy refresh of node bounds and properties before rendering, and
// the callback through which placed renderables report changes.
#include <list>
#include <vector>

#include "graphics/Renderable.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cRendererCallbackFunctions;
    class iRenderableContainerNode;

    typedef std::list<iRenderableContainerNode*> tRenderableContainerNodeList;
    typedef tRenderableContainerNodeList::iterator tRenderableContainerNodeListIt;
    typedef std::list<iRenderable*> tRenderableList;
    typedef tRenderableList::iterator tRenderableListIt;
    // A node's objects: walked by every traversal, so kept contiguous.
    typedef std::vector<iRenderable*> tRenderableVec;

    class iRenderableContainerNode
    {
    public:
        iRenderableContainerNode();
        // Empties both lists; subclasses delete their child nodes.
        virtual ~iRenderableContainerNode();

        iRenderableContainerNode(const iRenderableContainerNode&) = delete;
        iRenderableContainerNode& operator=(const iRenderableContainerNode&) = delete;

        // Lazy restructuring; the dynamic tree splits and merges here.
        virtual void UpdateBeforeUse() {}

        // Componentwise over the objects' world boxes, from the empty box (+-100000).
        void CalculateMinMaxFromObjects();
        // Flags this node and its ancestors, stopping at the first already flagged.
        void PushUpNeedAABBUpdate();
        // Centre and radius (half the diagonal) from min and max.
        void UpdateCenterAndRadius();

        const cVector3f& GetMin() const { return mvMin; }
        const cVector3f& GetMax() const { return mvMax; }
        const cVector3f& GetCenter() const { return mvCenter; }
        float GetRadius() const { return mfRadius; }

        iRenderableContainerNode* GetParent() const { return mpParent; }
        bool HasChildNodes() const { return !mlstChildNodes.empty(); }
        int GetChildNodeNum() const { return static_cast<int>(mlstChildNodes.size()); }
        tRenderableContainerNodeList* GetChildNodeList() { return &mlstChildNodes; }
        bool HasObjects() const { return !mlstObjects.empty(); }
        int GetObjectNum() const { return static_cast<int>(mlstObjects.size()); }
        tRenderableVec* GetObjectList() { return &mlstObjects; }
        // Takes the object out of this node's own objects.
        void EraseObject(iRenderable* apObject);
        // Appends the other objects and empties their list.
        void TakeObjects(tRenderableVec& avObjects);

        unsigned int GetRenderFlags() const { return mlRenderFlags; }
        bool HasVisibleObjects() const { return mbHasVisibleObjects; }
        bool UsesFlagsAndVisibility() const { return mbMaintainsProperties; }
        bool GetNeedsPropertyUpdate() const { return mbNeedPropertyUpdate; }
        bool GetNeedsAABBUpdate() const { return mbNeedAABBUpdate; }

        //------------------------------------------------------------------
        // Read and written directly by the trees and the visibility pass.

        cVector3f mvMin;
        cVector3f mvMax;
        float mfRadius;
        cVector3f mvCenter;
        unsigned int mlRenderFlags;
        bool mbHasVisibleObjects;
        bool mbNeedPropertyUpdate;
        bool mbNeedAABBUpdate;
        bool mbMaintainsProperties;
        float mfViewDistance;
        bool mbInsideNearPlane;
        eCollision mPrevFrustumCollision;

        iRenderableContainerNode* mpParent;
        tRenderableContainerNodeList mlstChildNodes;
        tRenderableVec mlstObjects;
    };

    // Marks the node and every ancestor, without stopping early.
    void PushUpNeedPropertyUpdate(iRenderableContainerNode* apNode);

    class iRenderableContainer
    {
    public:
        iRenderableContainer() {}
        virtual ~iRenderableContainer() {}

        iRenderableContainer(const iRenderableContainer&) = delete;
        iRenderableContainer& operator=(const iRenderableContainer&) = delete;

        virtual void Add(iRenderable* apRenderable) = 0;
        virtual void Remove(iRenderable* apRenderable) = 0;
        virtual iRenderableContainerNode* GetRoot() = 0;
        virtual void Compile() = 0;
        virtual void RenderDebug(cRendererCallbackFunctions* apFunctions) = 0;
        virtual void SpecificUpdateBeforeRendering() {}

        // Called once per traversal, before the root is used.
        void UpdateBeforeRendering();

        void CheckNeedPropertyUpdateIteration(iRenderableContainerNode* apNode);
        void CheckNeedAABBUpdateIteration(iRenderableContainerNode* apNode);
    };

    // Marks the object's node path for a property refresh when the object is hidden, shown
    // or re-flagged. An object in no node is ignored.
    class cRenderableContainerObjectCallback : public iRenderableCallback
    {
    public:
        virtual ~cRenderableContainerObjectCallback() = default;
        void OnVisibleChange(iRenderable* apObject) override;
        void OnRenderFlagsChange(iRenderable* apObject) override;
    };
} // namespace vyr
