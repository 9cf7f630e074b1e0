// The parts of the core modules that call the modules above them: the input dispatch by
// state, the help functions' background render, what the progress log reads of the player and
// the map, and the model cache's walk. Core includes only the engine; these live beside the
// module setup, which knows every module.
#include <unordered_set>

#include "core/ConfigHandler.h"
#include "control/DebugHandler.h"
#include "core/HelpFuncs.h"
#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "core/ModelCache.h"
#include "core/ProgressLogHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Texture.h"
#include "graphics/Animation.h"
#include "graphics/Mesh.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "hud/EffectHandler.h"
#include "hud/LoadScreenHandler.h"
#include "hud/MessageHandler.h"
#include "input/Input.h"
#include "input/Mouse.h"
#include "inventory/Inventory.h"
#include "inventory/Journal.h"
#include "map/Entity.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "menu/Credits.h"
#include "menu/DemoEnd.h"
#include "menu/MainMenu.h"
#include "menu/PreMenu.h"
#include "player/Player.h"
#include "resources/AnimationManager.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "save/SaveHandler.h"
#include "scene/AnimationState.h"
#include "scene/MeshEntity.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"

using namespace vyr;

//------------------------------------------------------------------
// Help functions

void cKazHelpFuncs::RenderBackgroundScreen(bool abDrawFullHud)
{
    // Renders one still frame of the game for use behind another screen. The viewport is visible
    // only for the length of this call, and the time steps are tiny, so the scene hardly moves on.
    cEngine* pEngine = gpBase->mpEngine;
    cViewport* pViewport = gpBase->mpMapHandler->GetViewport();
    if (pViewport)
        pViewport->SetVisible(true);
    // Drops what an earlier frame left in the HUD set, which would otherwise be drawn into this
    // picture too.
    if (gpBase->mpGameHudSet)
        gpBase->mpGameHudSet->ClearRenderObjects();

    if (abDrawFullHud)
    {
        // The draw calls fill the HUD set first; the scene render then draws it, because its flags
        // include the GUI.
        gpBase->mpPlayer->OnDraw(0.01f);
        gpBase->mpEffectHandler->OnDraw(0.01f);
        pEngine->GetScene()->Render(0.0001f, eSceneRenderFlag_World | eSceneRenderFlag_Gui |
                                                 eSceneRenderFlag_PostEffects);
    }
    else
    {
        // Here only the player's helpers draw. The scene is rendered without the GUI flag, so the
        // HUD set has to be rendered by hand afterwards, on top of the world.
        gpBase->mpPlayer->RunHelperMessage(eUpdateableMessage_OnDraw, 0.0001f);
        pEngine->GetScene()->Render(0.0001f, eSceneRenderFlag_World | eSceneRenderFlag_PostEffects);
        if (gpBase->mpGameHudSet)
            gpBase->mpGameHudSet->Render(nullptr);
    }

    // What was queued for this picture must not show up again in the next normal frame.
    if (gpBase->mpGameHudSet)
        gpBase->mpGameHudSet->ClearRenderObjects();
    if (pViewport)
        pViewport->SetVisible(false);
}

//------------------------------------------------------------------
// Progress log

void cKazProgressLogHandler::ReadGameState(tString& asMap, cKazProgressLogPlayerValues& aPlayer)
{
    // Without a current map asMap keeps the caller's value, and without a player aPlayer does too,
    // so the caller should fill in defaults first.
    if (gpBase && gpBase->mpMapHandler && !gpBase->mpMapHandler->GetCurrentMapName().empty())
        asMap = gpBase->mpMapHandler->GetCurrentMapName();
    if (gpBase && gpBase->mpPlayer)
    {
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        aPlayer.mfHealth = pPlayer->GetHealth();
        aPlayer.mfSanity = pPlayer->GetSanity();
        aPlayer.mfLampOil = pPlayer->GetLampOil();
        aPlayer.mlTinderboxes = pPlayer->GetTinderboxes();
        aPlayer.mlCoins = pPlayer->GetCoins();
    }
}

//------------------------------------------------------------------
// Model cache

void cKazModelCache::Create()
{
    // Takes one user of each loaded texture, and of the meshes and managed animations of the
    // current map's entities, so that they stay loaded while the cache holds them. Without a map
    // there is nothing to hold.
    if (gpBase == nullptr || gpBase->mpMapHandler == nullptr ||
        gpBase->mpMapHandler->GetCurrentMapName().empty())
        return;

    cResources* pResources = gpBase->mpEngine->GetResources();
    cResourceBaseIterator it = pResources->GetTextureManager()->GetResourceBaseIterator();
    while (it.HasNext())
    {
        iTexture* pTexture = static_cast<iTexture*>(it.Next());
        // The count and the list go together: each entry in the three lists stands for one user,
        // which has to be given back once when the entry is dropped.
        pTexture->IncUserCount();
        mvTextures.push_back(pTexture);
    }

    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    if (pMap == nullptr)
        return;
    // An animation state made from the animation manager's animation holds a user of it; the
    // mesh's own animations belong to the mesh.
    std::unordered_set<iResourceBase*> setManaged;
    // Collected into a set first, so each animation state below needs one lookup instead of a walk
    // through the whole manager.
    cResourceBaseIterator animIt = pResources->GetAnimationManager()->GetResourceBaseIterator();
    while (animIt.HasNext())
        setManaged.insert(animIt.Next());
    cKazEntityIterator entIt = pMap->GetEntityIterator();
    while (entIt.HasNext())
    {
        cMeshEntity* pMeshEntity = entIt.Next()->GetMeshEntity();
        // Entities without a mesh are passed over.
        if (pMeshEntity == nullptr || pMeshEntity->GetMesh() == nullptr)
            continue;
        // Meshes are not checked for duplicates: three entities sharing one mesh add three users
        // and three entries, which still balance.
        pMeshEntity->GetMesh()->IncUserCount();
        mvMeshes.push_back(pMeshEntity->GetMesh());
        for (int i = 0; i < pMeshEntity->GetAnimationStateNum(); ++i)
        {
            cAnimation* pAnimation = pMeshEntity->GetAnimationState(i)->GetAnimation();
            // The lookup compares base class pointers; the animation converts to the same
            // iResourceBase address that the manager's iterator gave.
            if (pAnimation == nullptr || setManaged.count(pAnimation) == 0)
                continue;
            pAnimation->IncUserCount();
            mvAnimations.push_back(pAnimation);
        }
    }
}

// False when there is no game or no message handler.
bool KazPauseMessageShowing()
{
    return gpBase && gpBase->mpMessageHandler && gpBase->mpMessageHandler->IsPauseMessageActive();
}
