#include "core/WorldHooks.h"

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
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

using namespace vyr;

namespace
{
    // No message shows and none holds the game.
    class cNoMessages final : public iKazWorldMessages
    {
    public:
        void SetMessage(const tWString&, float) override {}
        // The callback is neither kept nor called, so a caller must not rely on it to continue.
        void StartPauseMessage(const tWString&, bool, iKazMessageCallback*) override {}
        bool IsPauseMessageActive() const override { return false; }
    };

    // No insanity event can start.
    class cNoInsanity final : public iKazWorldInsanity
    {
    public:
        bool NewEventIsPossible() override { return false; }
        void StartEvent() override {}
    };

    // Nothing fades, flashes or plays; no voice keeps anyone waiting.
    class cNoEffects final : public iKazWorldEffects
    {
    public:
        void FadeScreenOut(float) override {}
        void FadeScreenIn(float) override {}
        // A map change waits while a fade runs; since FadeScreenOut starts none here, false lets
        // the change go ahead at once.
        bool IsScreenFading() override { return false; }
        void ShakeScreen(float, float, float, float) override {}
        void StartFlash(float, float, float) override {}
        void StartSanityGainFlash() override {}
        void FadeSepia(float, float) override {}
        void FadeImageTrail(float, float) override {}
        void FadeRadialBlur(float, float) override {}
        void SetRadialBlurStartDist(float) override {}
        void AddVoice(const tString&, const tString&, const tString&, const tString&) override {}
        // AddVoice queues nothing, so the queue counts as finished. With false, a caller polling
        // for the end would wait forever.
        bool VoiceDonePlaying() override { return true; }
        void StartEmotionFlash(const tString&, const tString&, const tString&) override {}
        // With no flash active, oil burning and the sanity drain of darkness are not held off.
        bool EmotionFlashActive() override { return false; }
        void StartCommentary(const tString&, const tString&, const tString&, int) override {}
        void StopCommentary() override {}
    };

    // Keeps none of the objects it is given, so there are no lists to clear or draw and no pointer
    // is held after a call returns.
    class cNoRenderEffects final : public iKazWorldRenderEffects
    {
    public:
        void AddOutlineObject(iRenderable*) override {}
        void ClearOutlineObjects() override {}
        void AddFlashObject(iRenderable*, float) override {}
        void AddEnemyGlow(iRenderable*, float) override {}
        void ClearRenderLists() override {}
        void RenderSolid(cRendererCallbackFunctions*) override {}
        void RenderTrans(cRendererCallbackFunctions*) override {}
    };

    class cNoHints final : public iKazWorldHints
    {
    public:
        void ShowHint(const tString&, const tString&) override {}
    };

    class cNoPostEffects final : public iKazWorldPostEffects
    {
    public:
        void SetInsanityEffect(bool, float, float, float) override {}
    };

    // Everything is worth nothing and no gain is shown.
    class cNoCompletion final : public iKazWorldCompletion
    {
    public:
        int GetChestCompletionValue() const override { return 0; }
        int GetFlashbackCompletionValue() const override { return 0; }
        int GetQuestCompletionValue() const override { return 0; }
        // The entity is not looked at. A total summed from these values is 0, so check it before
        // dividing by it.
        int GetEntityCompletionValue(iKazEntity*) const override { return 0; }
        void ShowCompletionIncrease(float, float, float) override {}
    };

    // Every enemy activation stays silent.
    class cNoGlobalData final : public iKazWorldGlobalData
    {
    public:
        bool GetEnemyActivateSoundAllowed() const override { return false; }
        // Nothing is recorded, and the answer above stays false whether or not this is called.
        void SetEnemyActivateSoundMade() override {}
    };

    // No music plays, so a check point records none.
    class cNoMusic final : public iKazWorldMusic
    {
    public:
        void AddEnemyToMusicSet(iKazEnemy*, int) override {}
        void RemoveEnemyFromMusicSet(iKazEnemy*, int) override {}
        void StopAllMusic(float) override {}
        // Both output arguments are left as they came in, not cleared, so the caller must pass an
        // empty list and a set float.
        void GetCheckPointMusicSlots(std::vector<cKazCheckPointMusicSlot>&, float&) override {}
        void RestartCheckPointMusic(const tString&, int, bool, float) override {}
    };

    // Nothing is carried or taken, but the lantern is not held back for a missing item: with
    // no inventory to carry it, the player's own lantern is all there is.
    class cNoInventory final : public iKazWorldInventory
    {
    public:
        // True for any type, not just the lantern, so it does not prove that an item is carried:
        // GetCarriedOil still gives 0.
        bool HasItemOfType(eKazItemType) override { return true; }
        // The name is not written; read it only when the result is true.
        bool GetEquippedHandObject(tString*) override { return false; }
        bool PickUpItem(const tString&, eKazItemType, const tString&, const tString&, float,
                        const tString&, const tString&) override
        {
            return false;
        }
        bool ItemTypeShowsPickUpMessage(eKazItemType) override { return false; }
        float GetCarriedOil() override { return 0; }
        cGuiGfxElement* GetCarriedItemImage(cKazInventory_Item*) override { return nullptr; }
        tString GetCarriedItemName(cKazInventory_Item*) override { return tString(); }
    };

    // No screen is drawn, so none waits to close: the closing sound plays at once.
    class cNoLoadScreen final : public iKazWorldLoadScreen
    {
    public:
        void DrawGameScreen() override {}
        void GameScreenLoadDone(const tString& asExitSound, float) override
        {
            // An empty name ends the test before gpBase is read. With a name, gpBase must already
            // exist, while its mpHelpFuncs may still be null.
            if (!asExitSound.empty() && gpBase->mpHelpFuncs)
                gpBase->mpHelpFuncs->PlayGuiSoundData(asExitSound, eSoundEntryType_Gui, 1,
                                                      eSoundEntityType_Main, true, nullptr);
        }
    };

    // Makes no collection, so no left map is kept.
    class cNoSavedMaps final : public iKazWorldSavedMaps
    {
    public:
        // The null returned here may come back as the argument of the methods below, which is fine
        // because none of them reads it.
        cKazSavedGameMapCollection* CreateCollection() override { return nullptr; }
        void DeleteCollection(cKazSavedGameMapCollection*) override {}
        void ResetCollection(cKazSavedGameMapCollection*) override {}
        bool MapExists(cKazSavedGameMapCollection*, const tString&) override { return false; }
        void SaveMap(cKazSavedGameMapCollection*, cKazMap*) override {}
        void LoadMap(cKazSavedGameMapCollection*, cKazMap*) override {}
    };

    // One object of each, living as long as the program.
    template <typename T> T* None()
    {
        // Built on the first call for each T and never owned by a slot, so replacing a slot's
        // pointer must not delete the old object.
        static T none;
        return &none;
    }
} // namespace

// A new slot in the struct needs its entry here too, or its pointer starts out uninitialised. Its
// class must override every pure virtual method of the interface, since None creates an object of
// it.
cKazWorldHooks::cKazWorldHooks()
    : mpMessages(None<cNoMessages>()), mpInsanity(None<cNoInsanity>()),
      mpEffects(None<cNoEffects>()), mpRenderEffects(None<cNoRenderEffects>()),
      mpHints(None<cNoHints>()), mpPostEffects(None<cNoPostEffects>()),
      mpCompletion(None<cNoCompletion>()), mpGlobalData(None<cNoGlobalData>()),
      mpMusic(None<cNoMusic>()), mpInventory(None<cNoInventory>()),
      mpLoadScreen(None<cNoLoadScreen>()), mpSavedMaps(None<cNoSavedMaps>())
{
}
