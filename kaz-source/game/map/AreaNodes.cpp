/*
 * Turns marker areas into plain position data: player starts and named positions go to the map
 * being loaded, path nodes straight into the world's AI nodes. The loaders ignore the active flag
 * and the size, and make no physics body. Each constructor switches on restore loading, without
 * which a restored map would lack its markers.
 */
#include "map/AreaNodes.h"

#include "core/KazBase.h"
#include "map/Map.h"
#include "math/Math.h"
#include "scene/SceneTypes.h"
#include "scene/World.h"

using namespace vyr;

namespace
{
    // Nodes stand a little above the floor they were placed on.
    const float kNodeHeightOffset = 0.05f;
} // namespace

float KazPlayerStartAngle(const cMatrixf& a_mtxTransform)
{
    cMatrixf mtxRotation = a_mtxTransform;
    // Without this the marker's position would leak into the direction: an unrotated marker at (5,
    // 0, 0) would give (5, 0, 1) instead of (0, 0, 1).
    mtxRotation.SetTranslation(cVector3f(0, 0, 0));
    const cVector3f vForward = cMath::MatrixMul(mtxRotation, cVector3f(0, 0, 1));
    return -cMath::GetAngleFromPoints2D(cVector2f(0, 0), cVector2f(vForward.x, vForward.z));
}

cKazAreaNodeLoader_PlayerStart::cKazAreaNodeLoader_PlayerStart(const tString& asName)
    : iAreaLoader(asName)
{
    SetRestoreLoad(true);
}

void cKazAreaNodeLoader_PlayerStart::Load(const tString& asName, int, bool, const cVector3f&,
                                          const cMatrixf& a_mtxTransform, cWorld* apWorld)
{
    cKazMap* pMap = gpBase->mpMapBeingLoaded;
    if (pMap)
    {
        cKazNode_PlayerStart* pNode = new cKazNode_PlayerStart(asName);
        // A marker at height 2 gives a start at 2.05.
        pNode->mvPos = a_mtxTransform.GetTranslation() + cVector3f(0, kNodeHeightOffset, 0);
        pNode->mfAngle = KazPlayerStartAngle(a_mtxTransform);
        pMap->AddPlayerStart(pNode);
        return;
    }
    // With no game map being loaded, the world gets a start position of its own, with the full
    // transform and no added height.
    if (apWorld == nullptr)
        return;
    cStartPosEntity* pStart = apWorld->CreateStartPos(asName);
    if (pStart)
        pStart->m_mtxTransform = a_mtxTransform;
}

cKazAreaNodeLoader_PathNode::cKazAreaNodeLoader_PathNode(const tString& asName)
    : iAreaLoader(asName)
{
    SetRestoreLoad(true);
}

void cKazAreaNodeLoader_PathNode::Load(const tString& asName, int alID, bool, const cVector3f&,
                                       const cMatrixf& a_mtxTransform, cWorld* apWorld)
{
    if (apWorld == nullptr)
        return;
    // Needs only a world, so path nodes are added even when no game map is being loaded.
    apWorld->AddAINode(asName, alID, "Default",
                       a_mtxTransform.GetTranslation() + cVector3f(0, kNodeHeightOffset, 0));
}

cKazAreaNodeLoader_PosNode::cKazAreaNodeLoader_PosNode(const tString& asName) : iAreaLoader(asName)
{
    SetRestoreLoad(true);
}

void cKazAreaNodeLoader_PosNode::Load(const tString& asName, int, bool, const cVector3f&,
                                      const cMatrixf& a_mtxTransform, cWorld*)
{
    cKazMap* pMap = gpBase->mpMapBeingLoaded;
    if (pMap == nullptr)
        return;
    cKazNode_Pos* pNode = new cKazNode_Pos(asName);
    // The exact position is kept, without the small lift the other two kinds get.
    pNode->mvPos = a_mtxTransform.GetTranslation();
    pMap->AddPosNode(pNode);
}
