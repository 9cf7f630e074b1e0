#pragma once
// The game loader of the "Examine" type; the game objects it builds come with their own work.
#include "resources/MapDataLoader.h"

class cKazAreaLoader_Examine : public vyr::iAreaLoader
{
public:
    explicit cKazAreaLoader_Examine(const vyr::tString& asName);

    void Load(const vyr::tString& asName, int alID, bool abActive, const vyr::cVector3f& avSize,
              const vyr::cMatrixf& a_mtxTransform, vyr::cWorld* apWorld) override;
};
