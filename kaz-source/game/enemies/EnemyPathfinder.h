#pragma once
// Finds an enemy's way over the map's AI nodes with the engine's A* search and walks it
// through the mover: a reached node is dropped, a blocked walk is given up, and the end of a
// walk is told to the enemy as an end-of-path message.
#include <list>

#include "ai/AINodeContainer.h"
#include "math/MathTypes.h"
#include "system/SerializeClass.h"

namespace vyr
{
    class cAStarHandler;
    class cRendererCallbackFunctions;
    class cWorld;
} // namespace vyr

class iKazEnemy;
class cKazEnemyMover;

class cKazEnemyPathfinder
{
public:
    cKazEnemyPathfinder(iKazEnemy* apEnemy, cKazEnemyMover* apMover);
    // Gives the A* handler back to the enemy's world.
    virtual ~cKazEnemyPathfinder();

    cKazEnemyPathfinder(const cKazEnemyPathfinder&) = delete;
    cKazEnemyPathfinder& operator=(const cKazEnemyPathfinder&) = delete;

    void SetupAfterLoad(vyr::cWorld*) {}
    void AfterWorldLoad();
    // True when the search found a way; without one the enemy heads straight for the goal.
    bool MoveTo(const vyr::cVector3f& avGoal);
    void Stop();
    vyr::cVector3f GetNextGoalPos();
    void OnUpdate(float afTimeStep);
    void UpdateMoving(float afTimeStep);
    vyr::cAINode* GetNodeAtPos(const vyr::cVector3f& avPos, float afMinDist, float afMaxDist,
                               bool abClosest, bool abFreePathFromPos, bool abFreePathFromBody,
                               vyr::cAINode* apSkipNode, int alRayCount, unsigned alFlags,
                               bool abSkipGoalNodes);
    void OnRenderSolid(vyr::cRendererCallbackFunctions* apFunctions);

    bool IsMoving() const { return mbMoving; }
    vyr::cAINodeContainer* GetNodeContainer() const { return mpNodeContainer; }
    // Tests and the save record give a container of their own.
    void SetNodeContainer(vyr::cAINodeContainer* apContainer, vyr::cAStarHandler* apAStar);

    iKazEnemy* mpEnemy;
    cKazEnemyMover* mpMover;
    vyr::cAINodeContainer* mpNodeContainer = nullptr;
    vyr::cAStarHandler* mpAStarHandler = nullptr;
    bool mbMoving = false;
    vyr::cVector3f mvMoveGoalPos = vyr::cVector3f(0, 0, 0);
    // Nearest the goal first; the next node to walk to is the last.
    vyr::tAINodeList mlstPathNodes;
    std::list<float> mlstGoalDistances;

private:
    vyr::cWorld* mpAStarWorld = nullptr; // where the handler goes back to
};

class cKazEnemyPathfinder_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazEnemyPathfinder_SaveData)

    void FromPathfinder(const cKazEnemyPathfinder* apPathfinder);
    void ToPathfinder(cKazEnemyPathfinder* apPathfinder) const;
    // After the node container is built: the saved route, with vanished node ids dropped.
    void SetupPathfinder(cKazEnemyPathfinder* apPathfinder) const;

    bool mbMoving = false;
    vyr::cVector3f mvMoveGoalPos = vyr::cVector3f(0, 0, 0);
    vyr::cContainerVec<int> mvPathNodeIds;
};
