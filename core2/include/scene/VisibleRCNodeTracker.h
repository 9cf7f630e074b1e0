#pragma once
// Remembers which container nodes a view found visible in the previous frame. It holds node
// pointers only and owns nothing.
#include <set>

namespace vyr
{
    class iRenderableContainerNode;

    typedef std::set<iRenderableContainerNode*> tRenderableContainerNodeSet;

    class cVisibleRCNodeTracker
    {
    public:
        cVisibleRCNodeTracker() : mlCurrentNodeSet(0) {}

        // The previous frame's set becomes the other one; the new current set is emptied.
        void SwitchAndClearVisibleNodeSet();
        void SetNodeVisible(iRenderableContainerNode* apNode);
        // In the previous frame's set.
        bool WasNodeVisible(iRenderableContainerNode* apNode) const;
        // Both sets emptied; needed when the view gets another world.
        void Reset();

    private:
        tRenderableContainerNodeSet msetNodes[2];
        int mlCurrentNodeSet;
    };
} // namespace vyr
