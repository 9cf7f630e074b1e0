// The base's hook slots, through which the world and the core ask the tiers above them: never
// null, answered by nothing on a base without a game, by the game's modules while it runs and
// by nothing again once the game's modules are gone.
#include <gtest/gtest.h>

#include <vector>

#include "GameHarness.h"
#include "NoGameBase.h"
#include "core/BackgroundScreen.h"
#include "core/DebugView.h"
#include "core/GameStart.h"
#include "core/InputControl.h"
#include "core/KazBase.h"
#include "core/ModelCacheSource.h"
#include "core/PlayerBodySave.h"
#include "core/ProgressLogHandler.h"
#include "core/ProgressLogState.h"
#include "core/WorldCompletion.h"
#include "core/WorldEffects.h"
#include "core/WorldGlobalData.h"
#include "core/WorldHints.h"
#include "core/WorldInsanity.h"
#include "core/WorldInventory.h"
#include "core/WorldLoadScreen.h"
#include "core/WorldMessages.h"
#include "core/WorldMusic.h"
#include "core/WorldPostEffects.h"
#include "core/WorldRenderEffects.h"
#include "core/WorldSavedMaps.h"
#include "control/DebugHandler.h"
#include "control/InputHandler.h"
#include "hud/CompletionCountHandler.h"
#include "hud/EffectHandler.h"
#include "hud/EffectRenderer.h"
#include "hud/HintHandler.h"
#include "hud/InsanityHandler.h"
#include "hud/LoadScreenHandler.h"
#include "hud/MessageHandler.h"
#include "hud/MusicHandler.h"
#include "hud/PostEffectHandler.h"
#include "inventory/Inventory.h"
#include "player/Player.h"
#include "script/GlobalDataHandler.h"

using namespace vyr;

namespace
{
    struct cSlot
    {
        const char* msName;
        const void* mpNow;
        // What the game's set-up puts there (the do-nothing answer when null).
        const void* mpExpected;
    };

    // Every slot of the base with what it should hold.
    std::vector<cSlot> Slots(const cKazBase& aBase, const cKazWorldHooks& aWorld,
                             const cKazCoreHooks& aCore)
    {
        const cKazWorldHooks& w = aBase.mWorldHooks;
        const cKazCoreHooks& c = aBase.mCoreHooks;
        return {
            {"messages", w.mpMessages, aWorld.mpMessages},
            {"insanity", w.mpInsanity, aWorld.mpInsanity},
            {"effects", w.mpEffects, aWorld.mpEffects},
            {"render effects", w.mpRenderEffects, aWorld.mpRenderEffects},
            {"hints", w.mpHints, aWorld.mpHints},
            {"post effects", w.mpPostEffects, aWorld.mpPostEffects},
            {"completion", w.mpCompletion, aWorld.mpCompletion},
            {"global data", w.mpGlobalData, aWorld.mpGlobalData},
            {"music", w.mpMusic, aWorld.mpMusic},
            {"inventory", w.mpInventory, aWorld.mpInventory},
            {"load screen", w.mpLoadScreen, aWorld.mpLoadScreen},
            {"saved maps", w.mpSavedMaps, aWorld.mpSavedMaps},
            {"input control", c.mpInputControl, aCore.mpInputControl},
            {"debug view", c.mpDebugView, aCore.mpDebugView},
            {"background screen", c.mpBackgroundScreen, aCore.mpBackgroundScreen},
            {"progress log state", c.mpProgressLogState, aCore.mpProgressLogState},
            {"model cache source", c.mpModelCacheSource, aCore.mpModelCacheSource},
            {"player body save", c.mpPlayerBodySave, aCore.mpPlayerBodySave},
            {"game start", c.mpGameStart, aCore.mpGameStart},
        };
    }
} // namespace

TEST(KazBaseHooks, ABaseWithoutAGameAnswersEveryHookSoTheWorldGoesOn)
{
    vyrtest::cNoGameBase scope;
    cKazBase& base = scope.mBase;
    for (const cSlot& slot : Slots(base, cKazWorldHooks(), cKazCoreHooks()))
    {
        EXPECT_NE(slot.mpNow, nullptr) << slot.msName;
        EXPECT_EQ(slot.mpNow, slot.mpExpected) << slot.msName;
    }
    const cKazWorldHooks& w = base.mWorldHooks;
    const cKazCoreHooks& c = base.mCoreHooks;

    // Nothing holds the game or keeps a caller waiting.
    EXPECT_FALSE(w.mpMessages->IsPauseMessageActive());
    EXPECT_FALSE(w.mpEffects->IsScreenFading());
    EXPECT_TRUE(w.mpEffects->VoiceDonePlaying());
    EXPECT_FALSE(w.mpEffects->EmotionFlashActive());
    EXPECT_FALSE(w.mpInsanity->NewEventIsPossible());
    EXPECT_FALSE(w.mpGlobalData->GetEnemyActivateSoundAllowed());
    EXPECT_FALSE(base.StartGame("demo_cellar.map", "maps/demo/", "PlayerStart"));

    // Nothing is carried or taken, but a lantern is never refused for a missing item.
    EXPECT_FALSE(w.mpInventory->PickUpItem("coins", eKazItemType_Coins, "", "", 5, "", ""));
    EXPECT_FALSE(w.mpInventory->ItemTypeShowsPickUpMessage(eKazItemType_Puzzle));
    EXPECT_TRUE(w.mpInventory->HasItemOfType(eKazItemType_Lantern));
    tString sHandObject = "kept";
    EXPECT_FALSE(w.mpInventory->GetEquippedHandObject(&sHandObject));
    EXPECT_EQ(sHandObject, "kept");
    EXPECT_EQ(w.mpInventory->GetCarriedOil(), 0);
    EXPECT_EQ(w.mpInventory->GetCarriedItemImage(nullptr), nullptr);
    EXPECT_EQ(w.mpInventory->GetCarriedItemName(nullptr), "");

    // Nothing is worth anything.
    EXPECT_EQ(w.mpCompletion->GetChestCompletionValue(), 0);
    EXPECT_EQ(w.mpCompletion->GetFlashbackCompletionValue(), 0);
    EXPECT_EQ(w.mpCompletion->GetQuestCompletionValue(), 0);
    EXPECT_EQ(w.mpCompletion->GetEntityCompletionValue(nullptr), 0);

    // No collection is made, so no left map is kept.
    cKazSavedGameMapCollection* pCollection = w.mpSavedMaps->CreateCollection();
    EXPECT_EQ(pCollection, nullptr);
    EXPECT_FALSE(w.mpSavedMaps->MapExists(pCollection, "demo_cellar"));

    // What the callers hand in to be filled keeps what it had.
    std::vector<cKazCheckPointMusicSlot> vSlots;
    float fInGameVolume = 0.7f;
    w.mpMusic->GetCheckPointMusicSlots(vSlots, fInGameVolume);
    EXPECT_TRUE(vSlots.empty());
    EXPECT_EQ(fInGameVolume, 0.7f);
    tString sMap = "hall";
    cKazProgressLogPlayerValues player;
    player.mfHealth = 42;
    c.mpProgressLogState->ReadGameState(sMap, player);
    EXPECT_EQ(sMap, "hall");
    EXPECT_EQ(player.mfHealth, 42);
    float fMass = 3;
    bool bCollideCharacter = true;
    c.mpPlayerBodySave->OnSaveBody(nullptr, fMass, bCollideCharacter);
    EXPECT_EQ(fMass, 3);
    EXPECT_TRUE(bCollideCharacter);
    EXPECT_FALSE(c.mpModelCacheSource->HasCurrentMap());
    std::vector<cMeshEntity*> vMeshes;
    c.mpModelCacheSource->GetCurrentMapMeshEntities(vMeshes);
    EXPECT_TRUE(vMeshes.empty());

    // Every switch off and no key named.
    EXPECT_FALSE(c.mpInputControl->GetInvertMouse());
    EXPECT_EQ(c.mpInputControl->GetInputName("Interact"), L"");
    EXPECT_FALSE(c.mpDebugView->GetShowEntityInfo());
    EXPECT_FALSE(c.mpDebugView->GetDisableFlashBacks());

    // The calls that only tell the game something are safe without one: there is no engine,
    // no module and no map behind this base.
    w.mpMessages->SetMessage(L"text", 0);
    w.mpMessages->StartPauseMessage(L"text", true, nullptr);
    w.mpEffects->FadeScreenOut(1);
    w.mpEffects->StartFlash(0.5f, 0.5f, 2.5f);
    w.mpEffects->AddVoice("voice", "", "Cat", "Entry");
    w.mpEffects->StartCommentary("Ann", "Doors", "talk.ogg", 7);
    w.mpRenderEffects->AddOutlineObject(nullptr);
    w.mpRenderEffects->RenderSolid(nullptr);
    w.mpHints->ShowHint("SanityHit", "SanityHit");
    w.mpPostEffects->SetInsanityEffect(true, 1, 1, 1);
    w.mpCompletion->ShowCompletionIncrease(0, 0.5f, 1);
    w.mpMusic->StopAllMusic(0.2f);
    w.mpLoadScreen->DrawGameScreen();
    w.mpLoadScreen->GameScreenLoadDone("ui/load_done", 1);
    w.mpSavedMaps->DeleteCollection(pCollection);
    c.mpInputControl->ChangeState(eKazInputState_Game);
    c.mpDebugView->AddMessage(L"text", false);
    c.mpBackgroundScreen->RenderBackgroundScreen(true);
    KazShowGameMessage("Inventory", "PickedUp");
}

TEST(KazBaseHooks, TheGameAnswersEverySlotUntilItsModulesAreGone)
{
    vyrtest::cGameHarness game;
    ASSERT_TRUE(game.Boot()) << game.LogText();
    cKazBase& base = *gpBase;
    cKazWorldHooks world;
    world.mpMessages = base.mpMessageHandler;
    world.mpInsanity = base.mpInsanityHandler;
    world.mpEffects = base.mpEffectHandler;
    world.mpRenderEffects = base.mpEffectRenderer;
    world.mpHints = base.mpHintHandler;
    world.mpPostEffects = base.mpPostEffectHandler;
    world.mpCompletion = base.mpCompletionCountHandler;
    world.mpGlobalData = base.mpGlobalDataHandler;
    world.mpMusic = base.mpMusicHandler;
    world.mpInventory = base.mpInventory;
    world.mpLoadScreen = base.mpLoadScreenHandler;
    cKazCoreHooks core;
    core.mpInputControl = base.mpInputHandler;
    core.mpDebugView = base.mpDebugHandler;
    core.mpPlayerBodySave = base.mpPlayer;
    // The saved-map store, the core queries and the game starter are the set-up's own objects,
    // not modules: they only have to be answers of the game, not the do-nothing ones.
    const cKazWorldHooks none;
    const cKazCoreHooks noCore;
    EXPECT_NE(base.mWorldHooks.mpSavedMaps, none.mpSavedMaps);
    EXPECT_NE(base.mCoreHooks.mpBackgroundScreen, noCore.mpBackgroundScreen);
    EXPECT_NE(base.mCoreHooks.mpProgressLogState, noCore.mpProgressLogState);
    EXPECT_NE(base.mCoreHooks.mpModelCacheSource, noCore.mpModelCacheSource);
    EXPECT_NE(base.mCoreHooks.mpGameStart, noCore.mpGameStart);
    world.mpSavedMaps = base.mWorldHooks.mpSavedMaps;
    core.mpBackgroundScreen = base.mCoreHooks.mpBackgroundScreen;
    core.mpProgressLogState = base.mCoreHooks.mpProgressLogState;
    core.mpModelCacheSource = base.mCoreHooks.mpModelCacheSource;
    core.mpGameStart = base.mCoreHooks.mpGameStart;
    for (const cSlot& slot : Slots(base, world, core))
        EXPECT_EQ(slot.mpNow, slot.mpExpected) << slot.msName << " while the game runs";

    // The modules go as a quit takes them; nothing else is saved on the way out.
    base.mpSettings->mbSaveConfig = false;
    base.ExitGame();
    for (const cSlot& slot : Slots(base, cKazWorldHooks(), cKazCoreHooks()))
        EXPECT_EQ(slot.mpNow, slot.mpExpected) << slot.msName << " after the modules went";
    EXPECT_FALSE(base.StartGame("", "", ""));
    game.Shutdown();
}
