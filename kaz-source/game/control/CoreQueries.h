#pragma once
// The core modules' questions to the game above them, answered from the map handler, the
// player and the effect handler: the frame behind a menu screen, the progress log's map and
// meters, and the model cache's mesh entities.
#include "core/BackgroundScreen.h"
#include "core/ModelCacheSource.h"
#include "core/ProgressLogState.h"

class cKazCoreQueries final : public iKazBackgroundScreen,
                              public iKazProgressLogState,
                              public iKazModelCacheSource
{
public:
    void RenderBackgroundScreen(bool abDrawFullHud) override;

    void ReadGameState(vyr::tString& asMap, cKazProgressLogPlayerValues& aPlayer) override;

    bool HasCurrentMap() const override;
    void GetCurrentMapMeshEntities(std::vector<vyr::cMeshEntity*>& avEntities) override;
};
