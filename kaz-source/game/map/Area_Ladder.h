#pragma once
// The game loader of the "Ladder" type; the game objects it builds come with their own work.
#include "resources/MapDataLoader.h"

class cKazAreaLoader_Ladder : public vyr::iAreaLoader
{
public:
    explicit cKazAreaLoader_Ladder(const vyr::tString& asName);

    void Load(const vyr::tString& asName, int alID, bool abActive, const vyr::cVector3f& avSize,
              const vyr::cMatrixf& a_mtxTransform, vyr::cWorld* apWorld) override;
};
