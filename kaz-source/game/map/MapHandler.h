#pragma once
// Owns the loaded maps and the current one, performs map changes behind a fade, keeps the
// state of left maps in the saved-map collection, and owns the game viewport with its post
// effects and the list of sounds enemies hear.
#include <list>
#include <vector>

#include "core/KazUpdateable.h"
#include "graphics/Renderer.h"
#include "scene/SoundEntity.h"

namespace vyr
{
    class cCamera;
    class cViewport;
    class iPhysicsWorld;
    class iPostEffect;
    class iXmlNode;
} // namespace vyr
class cKazMap;
class cKazModelCache;
class cKazSavedGameMapCollection;
class iKazWorldSavedMaps;

// Tells the current map's enemies about world sounds whose data name starts with one of the
// hearing list's prefixes.
class cKazMapHandlerSoundCallback : public vyr::iSoundEntityGlobalCallback
{
public:
    // Reads the hearing list; a missing or broken file leaves it empty (logged).
    cKazMapHandlerSoundCallback();

    void OnStart(vyr::cSoundEntity* apSoundEntity) override;

    std::vector<vyr::tString> mvEnemyHearableSounds;
};

// The hearing list's entries: the "name" of each child element of the root, in order.
void KazReadHearingList(vyr::iXmlNode* apRoot, std::vector<vyr::tString>& avPrefixes);
// The index of the first prefix (exact bytes) the name begins with, or -1.
int KazFindHearablePrefix(const std::vector<vyr::tString>& avPrefixes, const vyr::tString& asName);

// Draws the game's overlays after the solid and translucent passes.
class cKazDebugRenderCallback : public vyr::iRendererCallback
{
public:
    void OnPostSolidDraw(vyr::cRendererCallbackFunctions* apFunctions) override;
    void OnPostTranslucentDraw(vyr::cRendererCallbackFunctions* apFunctions) override;

    vyr::iPhysicsWorld* mpPhysicsWorld = nullptr;
};

class cKazMapHandler : public iKazUpdateable
{
public:
    cKazMapHandler();
    ~cKazMapHandler() override;

    cKazMapHandler(const cKazMapHandler&) = delete;
    cKazMapHandler& operator=(const cKazMapHandler&) = delete;

    void OnStart() override;
    void Update(float afTimeStep) override;
    void Reset() override;
    void OnEnterContainer(const vyr::tString& asOldContainer) override;
    void OnLeaveContainer(const vyr::tString& asNewContainer) override;
    void AppGotInputFocus() override;
    void AppLostInputFocus() override;
    void LoadMainConfig() override;
    void LoadUserConfig() override;
    void SaveMainConfig() override;
    void SaveUserConfig() override;

    vyr::cViewport* GetViewport() { return mpViewport; }
    // The map the player is in; null before the first map loads.
    cKazMap* GetCurrentMap() { return mpCurrentMap; }
    // Empty while no map is current.
    vyr::tString GetCurrentMapName();

    // A deferred change: the screen fades out and a later update loads the map.
    void ChangeMap(const vyr::tString& asMapFile, const vyr::tString& asStartPos,
                   const vyr::tString& asStartSound, const vyr::tString& asEndSound);
    void CheckMapChange(float afTimeStep);

    // Null (with the reason logged) when the map or its script cannot be loaded.
    cKazMap* LoadMap(const vyr::tString& asFile, bool abLoadEntities);
    void SetCurrentMap(cKazMap* apMap, bool abRunScript, bool abFirstTime,
                       const vyr::tString& asStartPos);
    void DestroyMap(cKazMap* apMap, bool abRunScript);
    // Names a map current and nothing more: no leave or enter messages, scripts, player
    // placement or viewport world, and the handler does not own it. For a map whose owner
    // enters it and takes it away again (null) before deleting it.
    void SetCurrentMapOnly(cKazMap* apMap) { mpCurrentMap = apMap; }

    // maps/Cellar_01.map gives cellar_01.
    static vyr::tString FileToMapName(const vyr::tString& asFile);

    void SetUpdateActive(bool abX);
    bool GetUpdateActive() const { return mbUpdateActive; }
    void SetShowCommentary(bool abX) { mbShowCommentary = abX; }
    bool GetShowCommentary() const { return mbShowCommentary; }

    void PauseSoundsAndMusic();
    void ResumeSoundsAndMusic();

    void CreateDataCache();
    void DestroyDataCache();

    // Takes ownership of the collection (the save loader's), deleting the present one.
    void SetSavedMapCollection(cKazSavedGameMapCollection* apCollection);
    void ClearSaveMapCollection();
    cKazSavedGameMapCollection* GetSavedMapCollection() const { return mpSavedMaps; }

    void UpdateViewportRenderProperties();
    void RenderSolid(vyr::cRendererCallbackFunctions* apFunctions);

    const std::list<cKazMap*>& GetMaps() const { return mlstMaps; }
    bool GetMapChangePending() const { return mbMapChangePending; }
    const vyr::tString& GetMapChangeFile() const { return msMapChangeFile; }
    const vyr::tString& GetMapChangeStartPos() const { return msMapChangeStartPos; }
    cKazMapHandlerSoundCallback* GetSoundCallback() const { return mpSoundCallback; }
    bool GetSoundsAndMusicPaused() const { return mbSoundsAndMusicPaused; }
    vyr::iPhysicsWorld* GetDebugRenderPhysicsWorld() const
    {
        return mDebugRenderCallback.mpPhysicsWorld;
    }
    // Seconds the last map change took to load, 0 for a change to the current map.
    float GetLastLoadTime() const { return mfLastLoadTime; }

    vyr::tString msMapFolder;

    vyr::iPostEffect* mpPostEffectBloom = nullptr;
    vyr::iPostEffect* mpPostEffectImageTrail = nullptr;
    vyr::iPostEffect* mpPostEffectRadialBlur = nullptr;
    vyr::iPostEffect* mpPostEffectSepia = nullptr;

    bool mbShowCommentary = false;
    bool mbUpdateActive = true;

private:
    // The collection is made and used through the save module (MapHandler_Change.cpp).
    void CreateSavedMaps();
    void DeleteSavedMaps();
    void ResetSavedMaps();
    // Hands the heap pages that hold nothing back to the system. The allocator keeps what a
    // map, a frame or a step freed, and the holes it leaves are filled and left again all
    // through play; without this the resident memory creeps up with play time while the heap
    // in use stays level.
    void ReleaseFreeHeap();

    cKazMap* mpCurrentMap = nullptr;
    std::list<cKazMap*> mlstMaps;
    vyr::cViewport* mpViewport = nullptr;
    cKazMapHandlerSoundCallback* mpSoundCallback = nullptr;
    cKazDebugRenderCallback mDebugRenderCallback;
    cKazSavedGameMapCollection* mpSavedMaps = nullptr;
    // What deletes the collection: kept from when it came, since the game may have let go of
    // its interfaces before the handler goes.
    iKazWorldSavedMaps* mpSavedMapsOwner = nullptr;
    cKazModelCache* mpDataCache = nullptr;
    bool mbSoundsAndMusicPaused = false;

    bool mbMapChangePending = false;
    vyr::tString msMapChangeFile;
    vyr::tString msMapChangeStartPos;
    vyr::tString msMapChangeEndSound;
    float mfLastLoadTime = 0;
    float mfTimeSinceHeapRelease = 0;
};
