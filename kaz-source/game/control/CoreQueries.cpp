/*
 * Answers the core's questions about the running game by reading the map handler, player and
 * effect handler through gpBase at the time of each call. The class keeps no state of its own, so
 * an answer is as current as the modules behind it. These methods use the modules without testing
 * for null, so they may be called only once the game's modules are set up. A missing viewport or
 * current map is allowed for.
 */
#include "control/CoreQueries.h"

#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "engine/Engine.h"
#include "gui/GuiSet.h"
#include "hud/EffectHandler.h"
#include "map/Entity.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"

using namespace vyr;

void cKazCoreQueries::RenderBackgroundScreen(bool abDrawFullHud)
{
    cEngine* pEngine = gpBase->mpEngine;
    cViewport* pViewport = gpBase->mpMapHandler->GetViewport();
    if (pViewport)
        pViewport->SetVisible(true);
    gpBase->mpGameHudSet->ClearRenderObjects();

    // The full HUD goes through the scene's GUI pass; otherwise only the player's helpers draw,
    // and the HUD set is rendered by hand.
    if (abDrawFullHud)
    {
        gpBase->mpPlayer->OnDraw(0.01f);
        gpBase->mpEffectHandler->OnDraw(0.01f);
        pEngine->GetScene()->Render(0.0001f, eSceneRenderFlag_World | eSceneRenderFlag_Gui |
                                                 eSceneRenderFlag_PostEffects);
    }
    else
    {
        gpBase->mpPlayer->RunHelperMessage(eUpdateableMessage_OnDraw, 0.0001f);
        pEngine->GetScene()->Render(0.0001f, eSceneRenderFlag_World | eSceneRenderFlag_PostEffects);
        gpBase->mpGameHudSet->Render(nullptr);
    }

    gpBase->mpGameHudSet->ClearRenderObjects();
    if (pViewport)
        pViewport->SetVisible(false);
}

void cKazCoreQueries::ReadGameState(tString& asMap, cKazProgressLogPlayerValues& aPlayer)
{
    // With no current map the caller's text stays in asMap.
    if (!gpBase->mpMapHandler->GetCurrentMapName().empty())
        asMap = gpBase->mpMapHandler->GetCurrentMapName();
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    aPlayer.mfHealth = pPlayer->GetHealth();
    aPlayer.mfSanity = pPlayer->GetSanity();
    aPlayer.mfLampOil = pPlayer->GetLampOil();
    aPlayer.mlTinderboxes = pPlayer->GetTinderboxes();
    aPlayer.mlCoins = pPlayer->GetCoins();
}

bool cKazCoreQueries::HasCurrentMap() const
{
    return !gpBase->mpMapHandler->GetCurrentMapName().empty();
}

// Appends to avEntities without clearing it, and adds nothing when there is no map. Entities
// without a mesh entity are left out, so the list holds no nulls.
void cKazCoreQueries::GetCurrentMapMeshEntities(std::vector<cMeshEntity*>& avEntities)
{
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    if (pMap == nullptr)
        return;
    cKazEntityIterator entIt = pMap->GetEntityIterator();
    while (entIt.HasNext())
    {
        cMeshEntity* pMeshEntity = entIt.Next()->GetMeshEntity();
        if (pMeshEntity)
            avEntities.push_back(pMeshEntity);
    }
}
