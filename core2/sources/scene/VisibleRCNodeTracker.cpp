/*
 * Remembers which nodes were visible in this round and the one before, using two sets and an index
 * that trades their roles.
 */
#include "scene/VisibleRCNodeTracker.h"

namespace vyr
{
    void cVisibleRCNodeTracker::SwitchAndClearVisibleNodeSet()
    {
        // Flip first, then clear: the set just filled becomes the previous one, and the older set
        // is emptied.
        mlCurrentNodeSet = mlCurrentNodeSet == 0 ? 1 : 0;
        msetNodes[mlCurrentNodeSet].clear();
    }

    void cVisibleRCNodeTracker::SetNodeVisible(iRenderableContainerNode* apNode)
    {
        msetNodes[mlCurrentNodeSet].insert(apNode);
    }

    bool cVisibleRCNodeTracker::WasNodeVisible(iRenderableContainerNode* apNode) const
    {
        const tRenderableContainerNodeSet& setPrev = msetNodes[mlCurrentNodeSet == 0 ? 1 : 0];
        return setPrev.find(apNode) != setPrev.end();
    }

    void cVisibleRCNodeTracker::Reset()
    {
        msetNodes[0].clear();
        msetNodes[1].clear();
        mlCurrentNodeSet = 0;
    }
} // namespace vyr
