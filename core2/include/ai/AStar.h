#pragma once
// A* over the edges of one AI node container: finds a chain of path nodes from near a start
// position to a node from which the goal is in free reach.
#include <functional>
#include <queue>
#include <set>
#include <vector>

#include "ai/AINodeContainer.h"
#include "math/MathTypes.h"

namespace vyr
{
    // One search record.
    class cAStarNode
    {
    public:
        explicit cAStarNode(cAINode* apAINode)
            : mfCost(0), mfDistance(0), mpParent(nullptr), mpAINode(apAINode)
        {
        }

        float mfCost;         // estimate: cost plus heuristic, the ordering key
        float mfDistance;     // plain sum of edge distances from the start position
        cAStarNode* mpParent; // null for records opened from the start position
        cAINode* mpAINode;    // owned by the container
    };

    // Orders records by their path node, so a list holds one record per node.
    class cAStarNodeCompare
    {
    public:
        bool operator()(const cAStarNode* apA, const cAStarNode* apB) const
        {
            return std::less<const cAINode*>()(apA->mpAINode, apB->mpAINode);
        }
    };

    typedef std::set<cAStarNode*, cAStarNodeCompare> tAStarNodeSet;
    typedef tAStarNodeSet::iterator tAStarNodeSetIt;

    // Heap order of the open records: lowest estimate on top, the lower node address first
    // among equal estimates.
    class cAStarNodeCostCompare
    {
    public:
        bool operator()(const cAStarNode* apA, const cAStarNode* apB) const
        {
            if (apA->mfCost != apB->mfCost)
                return apA->mfCost > apB->mfCost;
            return std::less<const cAINode*>()(apB->mpAINode, apA->mpAINode);
        }
    };

    typedef std::priority_queue<cAStarNode*, std::vector<cAStarNode*>, cAStarNodeCostCompare>
        tAStarNodeHeap;

    typedef std::set<cAINode*> tAINodeSet;
    typedef tAINodeSet::iterator tAINodeSetIt;

    // Decides whether a neighbour may be opened from the node being expanded.
    class iAStarFilter
    {
    public:
        virtual bool IsNodeValid(cAINode* apParentNode, cAINode* apNode) = 0;

    protected:
        ~iAStarFilter() = default;
    };

    //------------------------------------------------------------------

    class cAStarHandler
    {
    public:
        // The container is not owned.
        explicit cAStarHandler(cAINodeContainer* apContainer);
        ~cAStarHandler();

        cAStarHandler(const cAStarHandler&) = delete;
        cAStarHandler& operator=(const cAStarHandler&) = delete;

        // True when a way was found. The path nodes are appended to the list (when given)
        // from the node next to the goal back to the node next to the start; a goal in free
        // reach of the start appends nothing.
        bool GetPath(const cVector3f& avStart, const cVector3f& avGoal, tAINodeList* apNodeList);

        // Negative: no limit.
        void SetMaxIterations(int alX) { mlMaxIterations = alX; }
        int GetMaxIterations() const { return mlMaxIterations; }
        // Not owned; null: every neighbour may be opened.
        void SetNodeFilter(iAStarFilter* apFilter) { mpFilter = apFilter; }
        iAStarFilter* GetNodeFilter() const { return mpFilter; }

        cAINodeContainer* GetContainer() const { return mpContainer; }
        // The goal node's record of the last search; null when none was reached.
        cAStarNode* GetGoalNode() const { return mpGoalNode; }

        //------------------------------------------------------------------
        // Steps of the search

        // Expands records until a goal node is taken, the open list is empty or the
        // iteration limit is reached.
        void IterateAlgorithm();
        // Does nothing when either list already holds a record for the node.
        void AddOpenNode(cAINode* apAINode, cAStarNode* apParent, float afDistance);
        // Moves the record of lowest estimate (the lowest node address among equals) from
        // the open to the closed list.
        cAStarNode* GetBestNode();
        bool IsGoalNode(cAINode* apAINode);
        // The distance, times 1 plus the height step from the parent's node.
        float Cost(float afDistance, cAINode* apAINode, cAStarNode* apParent);
        float Heuristic(const cVector3f& avStart, const cVector3f& avGoal);

    private:
        void DeleteRecords();

        cVector3f mvGoal;
        cAStarNode* mpGoalNode;
        tAINodeSet m_setGoalNodes;
        cAINodeContainer* mpContainer;
        int mlMaxIterations;
        iAStarFilter* mpFilter;
        tAStarNodeSet m_setOpenList;
        tAStarNodeSet m_setClosedList;
        // The open records whose estimate is a number, so that the best one is found without
        // scanning the open list.
        tAStarNodeHeap m_heapOpenCost;
    };
} // namespace vyr
