/*
 * Turns a goal position into a list of AI nodes and steers the enemy's mover along it, one node
 * per stretch. AfterWorldLoad has to build the node container and search handler first, since
 * MoveTo can search for a route only once they exist. MoveTo fills mlstPathNodes, UpdateMoving
 * takes nodes off its back, and mlstGoalDistances remembers how the present stretch is going.
 * GetNodeAtPos is a separate query that picks a node near a point. The save record at the end
 * restores a walk in two stages, because its node ids mean nothing until the container is there.
 */
#include "enemies/EnemyPathfinder.h"

#include <vector>

#include "ai/AStar.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyMover.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Renderer.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Squared distances kept before a walk that circles without closing in counts as arrived.
    const size_t kMaxGoalDistances = 150;
} // namespace

cKazEnemyPathfinder::cKazEnemyPathfinder(iKazEnemy* apEnemy, cKazEnemyMover* apMover)
    : mpEnemy(apEnemy), mpMover(apMover)
{
}

cKazEnemyPathfinder::~cKazEnemyPathfinder()
{
    // mpAStarWorld is set only when AfterWorldLoad made the handler itself. A handler given
    // through SetNodeContainer has no world here and is left to whoever gave it.
    if (mpAStarHandler && mpAStarWorld)
        mpAStarWorld->DestroyAStarHandler(mpAStarHandler);
}

void cKazEnemyPathfinder::SetNodeContainer(cAINodeContainer* apContainer, cAStarHandler* apAStar)
{
    // The old handler must go back before the members are overwritten, as they hold the sole link
    // from here to it and its world.
    if (mpAStarHandler && mpAStarWorld)
        mpAStarWorld->DestroyAStarHandler(mpAStarHandler);
    // A null world marks the new handler as not owned, so the destructor leaves it alone.
    mpAStarWorld = nullptr;
    mpNodeContainer = apContainer;
    mpAStarHandler = apAStar;
}

void cKazEnemyPathfinder::AfterWorldLoad()
{
    cWorld* pWorld = mpEnemy->mpWorld;
    iCharacterBody* pBody = mpEnemy->mpCharBody;
    // Without a world or a body there is no container and no handler. MoveTo then finds no route,
    // and the enemy walks straight at its goal.
    if (pWorld == nullptr || pBody == nullptr)
        return;
    // The container is named after the entity file, not the enemy, so enemies built from one file
    // ask for the same name.
    const tString sName = cString::SetFileExt(cString::GetFileName(mpEnemy->msFileName), "");
    mpNodeContainer =
        pWorld->CreateAINodeContainer(sName, "Default", pBody->GetSize(), false, 2, 6, 5, 0.41f);
    if (mpNodeContainer == nullptr)
    {
        Error("No node container found for enemy '%s'\n", mpEnemy->GetName().c_str());
        return;
    }
    mpAStarHandler = pWorld->CreateAStarHandler(mpNodeContainer);
    mpAStarWorld = pWorld;
}

bool cKazEnemyPathfinder::MoveTo(const cVector3f& avGoal)
{
    // The old route and its distances go first, and the moving flag and goal are set before the
    // search. A failed search therefore still leaves a walk with an empty route, which
    // GetNextGoalPos turns into a straight line to the goal.
    mlstGoalDistances.clear();
    mlstPathNodes.clear();
    mbMoving = true;
    mvMoveGoalPos = avGoal;
    iCharacterBody* pBody = mpEnemy->mpCharBody;
    if (mpAStarHandler == nullptr || pBody == nullptr)
        return false;

    // The body position is its centre. Unless the nodes lie at centre height, the start is lowered
    // to the feet: a body 1.8 high at y 1.0 starts at 1.0 - 0.9 + 0.01 = 0.11.
    cVector3f vStart = pBody->GetPosition();
    if (mpNodeContainer == nullptr || !mpNodeContainer->GetNodeIsAtCenter())
        vStart.y -= pBody->GetSize().y / 2;
    vStart.y += 0.01f;
    return mpAStarHandler->GetPath(vStart, avGoal, &mlstPathNodes);
}

void cKazEnemyPathfinder::Stop()
{
    // Ends the walk without an end-of-path message, unlike an arrival in UpdateMoving. The last
    // goal position stays stored but is not used while mbMoving is false.
    mbMoving = false;
    mlstPathNodes.clear();
    mlstGoalDistances.clear();
}

cVector3f cKazEnemyPathfinder::GetNextGoalPos()
{
    // An empty route means the last stretch, from the final node to the goal itself.
    if (mlstPathNodes.empty())
        return mvMoveGoalPos;
    return mlstPathNodes.back()->GetPosition();
}

void cKazEnemyPathfinder::OnUpdate(float afTimeStep)
{
    UpdateMoving(afTimeStep);
}

void cKazEnemyPathfinder::UpdateMoving(float)
{
    iCharacterBody* pBody = mpEnemy->mpCharBody;
    if (!mbMoving || pBody == nullptr)
        return;

    const cVector3f vSize = pBody->GetSize();
    // The arrival box is wider and taller than the body and sits a little lower. A body of 1 x 2 x
    // 1 with its centre at y 1 gets a box of 1.3 x 2.85 x 1.3 centred at y 0.8, so it spans y
    // -0.625 to 2.225 and takes in nodes somewhat below the feet.
    const cVector3f vBoxSize(1.3f * vSize.x, 1.2f * vSize.y + 0.45f, 1.3f * vSize.z);
    const cVector3f vBoxCentre = pBody->GetPosition() - cVector3f(0, 0.1f * vSize.y, 0);

    // Fetched once, so steering, distance and box test in this step refer to the same point even
    // though the route may change below.
    const cVector3f vGoal = GetNextGoalPos();
    mpMover->MoveToPos(vGoal);

    bool bReached = false;
    const float fSqrDist = (pBody->GetFeetPosition() - vGoal).SqrLength();
    mlstGoalDistances.push_back(fSqrDist);
    if (mlstGoalDistances.size() > kMaxGoalDistances)
    {
        mlstGoalDistances.pop_front();
        // The sum compares the later distances with the oldest one kept. If the oldest is 4.0 and
        // the other 149 average 4.1, the sum is about 14.9: the enemy has on the whole moved away
        // since then. It must also be near the goal, so a long detour does not count as arrival.
        const float fOldest = mlstGoalDistances.front();
        float fSum = 0;
        for (auto it = std::next(mlstGoalDistances.begin()); it != mlstGoalDistances.end(); ++it)
            fSum += *it - fOldest;
        if (fSum > 0 && fSqrDist < 1.5f * vSize.x)
            bReached = true;
    }

    // A goal inside the box, edges included, counts as reached at once, whatever the distance
    // history says.
    const cVector3f vHalf = vBoxSize * 0.5f;
    const cVector3f vRel = vGoal - vBoxCentre;
    if (std::fabs(vRel.x) <= vHalf.x && std::fabs(vRel.y) <= vHalf.y &&
        std::fabs(vRel.z) <= vHalf.z)
        bReached = true;

    if (bReached)
    {
        // With nodes left, reaching one just drops it, and the next step heads for the new back of
        // the list. With none left it was the goal itself that was reached.
        if (mlstPathNodes.empty())
        {
            // Cleared before the message goes out, so that a MoveTo made in answer to it would not
            // be switched off again. The last argument is 0 for an arrival and 1 for a blocked
            // walk.
            mbMoving = false;
            mpEnemy->SendMessage(eKazEnemyMessage_EndOfPath, 0, false, cVector3f(0, 0, 0), 0, 0);
        }
        else
        {
            mlstPathNodes.pop_back();
        }
        // The distances were measured to the point just reached and would spoil the comparison for
        // the next one.
        mlstGoalDistances.clear();
        return;
    }

    if (mpMover->mfStuckCounter >= mpMover->mfStuckCounterMax)
    {
        // The counter starts over, otherwise the next walk could be given up at its first check.
        // An arrival in the same step returns earlier and so wins over being stuck.
        mpMover->mfStuckCounter = 0;
        mlstPathNodes.clear();
        mlstGoalDistances.clear();
        mpEnemy->SendMessage(eKazEnemyMessage_EndOfPath, 0, false, cVector3f(0, 0, 0), 0, 1);
    }
}

cAINode* cKazEnemyPathfinder::GetNodeAtPos(const cVector3f& avPos, float afMinDist, float afMaxDist,
                                           bool abClosest, bool abFreePathFromPos,
                                           bool abFreePathFromBody, cAINode* apSkipNode,
                                           int alRayCount, unsigned alFlags, bool abSkipGoalNodes)
{
    // Picks a node between the two distances from avPos, either the closest or a random one among
    // those that pass. Null means no container or no fitting node.
    if (mpNodeContainer == nullptr)
        return nullptr;
    const float fMaxSqr = afMaxDist * afMaxDist;
    const float fMinSqr = afMinDist * afMinDist;
    // Starts above any distance the range check lets through, so the first candidate is accepted:
    // a maximum of 5 gives 25 squared and a start of 250.
    float fBest = 10 * fMaxSqr;
    cAINode* pAnswer = nullptr;
    std::vector<cAINode*> vCollected;
    cKazMap* pMap = mpEnemy->GetMap();
    iCharacterBody* pBody = mpEnemy->mpCharBody;

    cAINodeIterator it = mpNodeContainer->GetNodeIterator(avPos, afMaxDist);
    while (it.HasNext())
    {
        cAINode* pNode = it.Next();
        if (pNode == nullptr || pNode == apSkipNode)
            continue;
        if (abSkipGoalNodes && pMap && pMap->AINodeIsUsedAsGoal(pNode))
            continue;
        const float fSqr = (pNode->GetPosition() - avPos).SqrLength();
        if (fSqr > fMaxSqr || fSqr < fMinSqr)
            continue;
        // Tested before the path checks, so nodes that cannot win cost no rays. At equal distance
        // the later node replaces the earlier one.
        if (abClosest && fSqr > fBest)
            continue;
        if (abFreePathFromPos &&
            !mpNodeContainer->FreePath(avPos, pNode->GetPosition(), alRayCount, alFlags, nullptr))
            continue;
        if (abFreePathFromBody && pBody &&
            !mpNodeContainer->FreePath(pBody->GetPosition(), pNode->GetPosition(), alRayCount,
                                       alFlags, nullptr))
            continue;
        pAnswer = pNode;
        fBest = fSqr;
        if (!abClosest)
            vCollected.push_back(pNode);
    }
    if (abClosest)
        return pAnswer;
    // Must return before the random pick, whose range would otherwise run from 0 to -1.
    if (vCollected.empty())
        return nullptr;
    return vCollected[cMath::RandRectl(0, static_cast<int>(vCollected.size()) - 1)];
}

void cKazEnemyPathfinder::OnRenderSolid(cRendererCallbackFunctions* apFunctions)
{
    if (mpNodeContainer == nullptr || apFunctions == nullptr)
        return;
    iLowLevelGraphics* pGfx = apFunctions->GetLowLevelGraphics();
    if (pGfx == nullptr)
        return;
    // The whole node graph is drawn in grey, whether or not the enemy is walking; the current
    // route follows in magenta.
    const cColor grey(0.4f, 0.4f, 0.4f, 1);
    for (int i = 0; i < mpNodeContainer->GetNodeNum(); ++i)
    {
        cAINode* pNode = mpNodeContainer->GetNode(i);
        pGfx->DrawSphere(pNode->GetPosition(), 0.3f, grey);
        for (int e = 0; e < pNode->GetEdgeNum(); ++e)
            pGfx->DrawLine(pNode->GetPosition(), pNode->GetEdge(e)->mpNode->GetPosition(), grey);
    }
    if (!mbMoving || mpEnemy->mpCharBody == nullptr)
        return;
    const cColor magenta(1, 0, 1, 1);
    // Nodes that are not at centre height are raised by half the collide height, which brings the
    // route lines level with the body's centre.
    const cVector3f vRaise = mpNodeContainer->GetNodeIsAtCenter()
                                 ? cVector3f(0, 0, 0)
                                 : cVector3f(0, mpNodeContainer->GetCollideSize().y / 2, 0);
    // Drawn backwards from the goal, because the list has the node nearest the goal first. The
    // last line joins the next node to the body.
    cVector3f vPrev = mvMoveGoalPos + vRaise;
    pGfx->DrawSphere(vPrev, 0.2f, magenta);
    for (cAINode* pNode : mlstPathNodes)
    {
        const cVector3f vPos = pNode->GetPosition() + vRaise;
        pGfx->DrawSphere(vPos, 0.2f, magenta);
        pGfx->DrawLine(vPrev, vPos, magenta);
        vPrev = vPos;
    }
    const cVector3f vBody = mpEnemy->mpCharBody->GetPosition();
    pGfx->DrawSphere(vBody, 0.2f, magenta);
    pGfx->DrawLine(vPrev, vBody, magenta);
}

//------------------------------------------------------------------

void cKazEnemyPathfinder_SaveData::FromPathfinder(const cKazEnemyPathfinder* apPathfinder)
{
    mbMoving = apPathfinder->mbMoving;
    mvMoveGoalPos = apPathfinder->mvMoveGoalPos;
    // Node ids are stored in place of pointers, in list order, so the next node to walk to stays
    // last. Clearing first keeps a reused record from holding two routes.
    mvPathNodeIds.Clear();
    for (cAINode* pNode : apPathfinder->mlstPathNodes)
        mvPathNodeIds.mvVector.push_back(pNode->GetID());
}

void cKazEnemyPathfinder_SaveData::ToPathfinder(cKazEnemyPathfinder* apPathfinder) const
{
    // First stage of a load: just the flag and the goal. The route has to wait for
    // SetupPathfinder.
    apPathfinder->mbMoving = mbMoving;
    apPathfinder->mvMoveGoalPos = mvMoveGoalPos;
}

void cKazEnemyPathfinder_SaveData::SetupPathfinder(cKazEnemyPathfinder* apPathfinder) const
{
    cAINodeContainer* pContainer = apPathfinder->mpNodeContainer;
    if (pContainer == nullptr)
        return;
    // Appends in saved order and does not clear the list, so it expects an empty route and should
    // run once per load. Saved ids 7, 4, 9 with 4 gone give 7, 9, and 9 is still the next node.
    for (int lId : mvPathNodeIds.mvVector)
    {
        cAINode* pNode = pContainer->GetNodeFromID(lId);
        if (pNode)
            apPathfinder->mlstPathNodes.push_back(pNode);
    }
}

VYR_SERIALIZE_BEGIN_ROOT(cKazEnemyPathfinder_SaveData)
VYR_SERIALIZE_VAR(mbMoving, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mvMoveGoalPos, eSerializeType_Vector3f)
VYR_SERIALIZE_CONTAINER(mvPathNodeIds, eSerializeType_Int32)
VYR_SERIALIZE_END(cKazEnemyPathfinder_SaveData)
