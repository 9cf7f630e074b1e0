/*
 * Finds a way between two points over the AI node graph with an A* search. GetPath first tries the
 * straight line; failing that, it opens the nodes reachable from the start, marks those reachable
 * from the goal and lets IterateAlgorithm expand the best record until it takes a marked one.
 * Records live in the open or the closed set until the next search or the destructor deletes them,
 * and their parent links give the path.
 */
#include "ai/AStar.h"

#include <cmath>

namespace vyr
{
    namespace
    {
        // The ways to and from the path ignore moving things: they will have moved on.
        const unsigned kEndPointFlags = eAIFreePathFlag_IgnoreDynamic;
    } // namespace

    // A limit of -1 means no limit, and without a filter all edges may be used. The container is
    // borrowed and not deleted here.
    cAStarHandler::cAStarHandler(cAINodeContainer* apContainer)
        : mvGoal(0, 0, 0), mpGoalNode(nullptr), mpContainer(apContainer), mlMaxIterations(-1),
          mpFilter(nullptr)
    {
    }

    cAStarHandler::~cAStarHandler()
    {
        DeleteRecords();
    }

    //------------------------------------------------------------------

    bool cAStarHandler::GetPath(const cVector3f& avStart, const cVector3f& avGoal,
                                tAINodeList* apNodeList)
    {
        // End points may lie further from a node than nodes lie from each other: with a maximum
        // edge distance of 5, nodes closer than 10 are tried.
        float fMaxHeight = mpContainer->GetMaxHeight() * 1.5f;
        float fMaxDist = mpContainer->GetMaxEdgeDistance() * 2.0f;

        // The direct way leaves the records of the previous search alone.
        if (std::fabs(avStart.y - avGoal.y) <= fMaxHeight &&
            mpContainer->FreePath(avStart, avGoal, -1, kEndPointFlags, nullptr))
        {
            // Success with nothing added to the list: no node is needed between start and goal.
            mpGoalNode = nullptr;
            return true;
        }

        DeleteRecords();
        m_setGoalNodes.clear();
        mpGoalNode = nullptr;
        // Must be set before the first AddOpenNode, whose estimate measures the distance to it.
        mvGoal = avGoal;

        cAINodeIterator startIt = mpContainer->GetNodeIterator(avStart, fMaxDist);
        while (startIt.HasNext())
        {
            cAINode* pNode = startIt.Next();
            float fDist = (avStart - pNode->GetPosition()).Length();
            if (fDist < fMaxDist && std::fabs(avStart.y - pNode->GetPosition().y) <= fMaxHeight &&
                mpContainer->FreePath(avStart, pNode->GetPosition(), -1, kEndPointFlags, nullptr))
            {
                AddOpenNode(pNode, nullptr, fDist);
            }
        }

        cAINodeIterator goalIt = mpContainer->GetNodeIterator(avGoal, fMaxDist);
        while (goalIt.HasNext())
        {
            cAINode* pNode = goalIt.Next();
            float fDist = (avGoal - pNode->GetPosition()).Length();
            if (fDist < fMaxDist && std::fabs(avGoal.y - pNode->GetPosition().y) <= fMaxHeight &&
                mpContainer->FreePath(avGoal, pNode->GetPosition(), -1, kEndPointFlags, nullptr))
            {
                m_setGoalNodes.insert(pNode);
            }
        }

        IterateAlgorithm();

        if (mpGoalNode == nullptr)
            return false;
        if (apNodeList == nullptr)
            return true;

        // Follows the parents back from the goal, so nodes are appended goal end first and start
        // end last.
        for (cAStarNode* pRecord = mpGoalNode; pRecord != nullptr; pRecord = pRecord->mpParent)
            apNodeList->push_back(pRecord->mpAINode);
        return true;
    }

    //------------------------------------------------------------------

    void cAStarHandler::IterateAlgorithm()
    {
        int lIterations = 0;
        while (m_setOpenList.empty() == false)
        {
            // Counts expanded nodes; a limit of 0 stops before even the first record is taken.
            if (mlMaxIterations >= 0 && lIterations >= mlMaxIterations)
                break;

            cAStarNode* pRecord = GetBestNode();
            cAINode* pAINode = pRecord->mpAINode;
            if (IsGoalNode(pAINode))
            {
                // The goal is recognised when its record is taken as the best, not when it is
                // first opened.
                mpGoalNode = pRecord;
                break;
            }

            for (int i = 0; i < pAINode->GetEdgeNum(); ++i)
            {
                cAINodeEdge* pEdge = pAINode->GetEdge(i);
                if (mpFilter == nullptr || mpFilter->IsNodeValid(pAINode, pEdge->mpNode))
                    AddOpenNode(pEdge->mpNode, pRecord, pRecord->mfDistance + pEdge->mfDistance);
            }
            ++lIterations;
        }
    }

    void cAStarHandler::AddOpenNode(cAINode* apAINode, cAStarNode* apParent, float afDistance)
    {
        // Only the first way to a node counts; a record is never re-opened.
        cAStarNode key(apAINode);
        // The temporary record serves purely as a search key, which relies on the sets comparing
        // records by their AI node.
        if (m_setClosedList.find(&key) != m_setClosedList.end())
            return;
        if (m_setOpenList.find(&key) != m_setOpenList.end())
            return;

        cAStarNode* pRecord = new cAStarNode(apAINode);
        // Stores the plain distance walked. The height factor goes into mfCost alone, so it is not
        // carried on to later nodes.
        pRecord->mfDistance = afDistance;
        pRecord->mpParent = apParent;
        pRecord->mfCost =
            Cost(afDistance, apAINode, apParent) + Heuristic(apAINode->GetPosition(), mvGoal);
        m_setOpenList.insert(pRecord);
        // A NaN would break the heap's ordering, so such a record is kept in the open set alone.
        if (std::isnan(pRecord->mfCost) == false)
            m_heapOpenCost.push(pRecord);
    }

    cAStarNode* cAStarHandler::GetBestNode()
    {
        if (m_setOpenList.empty())
            return nullptr;

        // The same pick as a scan of the open list in address order that takes the first
        // record and replaces it only by a strictly lower estimate: the lowest estimate, the
        // lower address among equals. An estimate that is not a number never replaces and is
        // never replaced, so such a record wins only when it comes first.
        cAStarNode* pRecord = *m_setOpenList.begin();
        if (std::isnan(pRecord->mfCost) == false)
        {
            // The first open record has a numeric estimate and is therefore in the heap, so the
            // heap cannot be empty here.
            pRecord = m_heapOpenCost.top();
            m_heapOpenCost.pop();
        }
        m_setOpenList.erase(pRecord);
        // The closed set takes over the record, keeping it alive for the parent links that point
        // to it.
        m_setClosedList.insert(pRecord);
        return pRecord;
    }

    bool cAStarHandler::IsGoalNode(cAINode* apAINode)
    {
        return m_setGoalNodes.find(apAINode) != m_setGoalNodes.end();
    }

    float cAStarHandler::Cost(float afDistance, cAINode* apAINode, cAStarNode* apParent)
    {
        if (apParent == nullptr)
            return afDistance;
        float fHeight = std::fabs(apAINode->GetPosition().y - apParent->mpAINode->GetPosition().y);
        // Climbing and dropping cost alike: a distance of 10 with a height change of 2 costs 10 *
        // 3 = 30.
        return afDistance * (fHeight + 1.0f);
    }

    float cAStarHandler::Heuristic(const cVector3f& avStart, const cVector3f& avGoal)
    {
        return (avStart - avGoal).Length();
    }

    void cAStarHandler::DeleteRecords()
    {
        STLDeleteAll(m_setOpenList);
        STLDeleteAll(m_setClosedList);
        // The heap holds pointers to records the sets owned, so it is emptied without deleting
        // anything.
        m_heapOpenCost = tAStarNodeHeap();
    }
} // namespace vyr
