#pragma once
// The game loader of the "PlayerStart", "PathNode", "PosNode" types; the game objects it builds
// come with their own work.
#include "resources/MapDataLoader.h"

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
