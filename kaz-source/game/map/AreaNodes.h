#pragma once
// Markers of a map file that are not entities: player starts, the path nodes of the AI graph
// and named position nodes. Their loaders also run for a saved game's map: nodes are never
// saved.
#include "resources/MapDataLoader.h"

class cKazNode_PlayerStart
{
public:
    explicit cKazNode_PlayerStart(const vyr::tString& asName)
        : msName(asName), mvPos(0, 0, 0), mfAngle(0)
    {
    }

    vyr::tString msName;
    vyr::cVector3f mvPos;
    // About the vertical axis, radians.
    float mfAngle;
};

class cKazNode_Pos
{
public:
    explicit cKazNode_Pos(const vyr::tString& asName) : msName(asName), mvPos(0, 0, 0) {}

    vyr::tString msName;
    vyr::cVector3f mvPos;
};

// The facing of a player start placed with the transform: the negated angle of its forward
// direction (the rotation applied to +Z) in the XZ plane.
float KazPlayerStartAngle(const vyr::cMatrixf& a_mtxTransform);

class cKazAreaNodeLoader_PlayerStart : public vyr::iAreaLoader
{
public:
    explicit cKazAreaNodeLoader_PlayerStart(const vyr::tString& asName);

    void Load(const vyr::tString& asName, int alID, bool abActive, const vyr::cVector3f& avSize,
              const vyr::cMatrixf& a_mtxTransform, vyr::cWorld* apWorld) override;
};

class cKazAreaNodeLoader_PathNode : public vyr::iAreaLoader
{
public:
    explicit cKazAreaNodeLoader_PathNode(const vyr::tString& asName);

    void Load(const vyr::tString& asName, int alID, bool abActive, const vyr::cVector3f& avSize,
              const vyr::cMatrixf& a_mtxTransform, vyr::cWorld* apWorld) override;
};

class cKazAreaNodeLoader_PosNode : public vyr::iAreaLoader
{
public:
    explicit cKazAreaNodeLoader_PosNode(const vyr::tString& asName);

    void Load(const vyr::tString& asName, int alID, bool abActive, const vyr::cVector3f& avSize,
              const vyr::cMatrixf& a_mtxTransform, vyr::cWorld* apWorld) override;
};
