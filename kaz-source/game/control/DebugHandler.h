#pragma once
// The developer tools of the game: switches kept in the user settings (section "Debug"),
// short on-screen messages, text overlays and debug drawing, the mesh under the crosshair,
// and, only with the main setting LoadDebugMenu, a toolbar window with map and script tools.
// Map batches are stepped from Update.
#include <list>
#include <vector>

#include "core/DebugView.h"
#include "core/KazUpdateable.h"
#include "gui/GuiTypes.h"

namespace vyr
{
    class cGui;
    class cGuiSet;
    class cGuiSkin;
    class cRendererCallbackFunctions;
    class cViewport;
    class cWidgetComboBox;
    class cWidgetFrame;
    class cWidgetWindow;
    class cWorld;
    class iRenderable;
    class iRenderableContainerNode;
    class iWidget;
} // namespace vyr

// An on-screen debug message and the seconds it has left.
class cKazDebugMessage
{
public:
    vyr::tWString msText;
    float mfCount;
};

// The static GUI callback of a handler: the name followed by "_static_gui".
#define KAZ_DEBUG_GUI_TRAMPOLINE(Name)                                                             \
    static bool Name##_static_gui(void* apObject, vyr::iWidget* apWidget,                          \
                                  const vyr::cGuiMessageData& aData)                               \
    {                                                                                              \
        return static_cast<cKazDebugHandler*>(apObject)->Name(apWidget, aData);                    \
    }

class cKazDebugHandler : public iKazUpdateable, public iKazDebugView
{
public:
    cKazDebugHandler();
    ~cKazDebugHandler() override;

    void OnStart() override;
    void OnDraw(float afFrameTime) override;
    // Steps a running map batch, picks the inspected mesh and ages the messages.
    void Update(float afTimeStep) override;
    void Reset() override;
    void LoadUserConfig() override;
    void SaveUserConfig() override;
    void OnMapEnter(cKazMap* apMap) override;
    void OnMapLeave(cKazMap* apMap) override;

    // Opens (true) or closes the toolbar; nothing without LoadDebugMenu.
    virtual void SetDebugWindowActive(bool abX);
    // The user setting Debug/AllowQuickSave.
    bool GetAllowQuickSave() const { return mbAllowQuickSave; }

    // Keeps (newest first, at most 100) a text shown for 4 seconds while debug messages are
    // shown; with abCheckForDuplicates a text already held is not added again.
    void AddMessage(const vyr::tWString& asText, bool abCheckForDuplicates) override;
    const std::list<cKazDebugMessage>& GetMessages() const { return mlstMessages; }

    // Inside the renderer's solid pass: the inspected mesh's wire frame and the physics world.
    void RenderSolid(vyr::cRendererCallbackFunctions* apFunctions) override;

    //------------------------------------------------------------------
    // Map, script and batch tools

    void ReloadTranslations();
    // The map's, then the inventory's, then the global script; the first failure shows the
    // compiler's output in the script output window and stops.
    bool RecompileScript();
    // Nothing happens when a script does not compile: the game stays in the old map.
    void ReloadMap();
    void QuickReloadMap();
    // The current map's state through the saved-map collection and a file, and back.
    void TestChangeMapSave();
    // Replaces the maps still to load by the file's safe names.
    void LoadBatchLoadFile(const vyr::tWString& asPath);
    void ShowScriptOutputWindow(const vyr::tWString& asTitle, const vyr::tString& asOutput);

    // Dump and check of the current world's dynamic box tree in the log; the number of
    // objects found outside their nodes, -1 without a world.
    int DrawDynamicContainerDebugInfo();

    // The mesh under the crosshair, while inspection is on.
    void UpdateInspectionMeshEntity(float afTimeStep);

    //------------------------------------------------------------------
    // Toolbar

    void CreateGuiWindow();
    void CreateScriptOutputWindow();

    vyr::cGuiSet* GetGuiSet() const { return mpGuiSet; }
    vyr::cGuiSkin* GetGuiSkin() const { return mpGuiSkin; }
    vyr::cWidgetWindow* GetDebugWindow() const { return mpDebugWindow; }
    vyr::cWidgetWindow* GetScriptOutputWindow() const { return mpScriptOutputWindow; }
    vyr::cWidgetComboBox* GetStartPosBox() const { return mpStartPosBox; }
    vyr::cWidgetComboBox* GetInsanityEventBox() const { return mpInsanityEventBox; }
    const std::list<vyr::iWidget*>& GetScriptOutputLabels() const { return mlstScriptOutputLabels; }
    vyr::iRenderable* GetInspectionMeshEntity() const { return mpInspectionMeshEntity; }
    const std::list<vyr::tString>& GetBatchMaps() const { return mlstBatchMaps; }
    int GetBatchUpdateCount() const { return mlBatchUpdateCount; }

    // The user settings; false until LoadUserConfig reads them.
    bool mbShowFPS = false;
    bool mbShowSoundPlaying = false;
    bool mbShowPlayerInfo = false;
    bool mbShowEntityInfo = false;
    bool mbShowDebugMessages = false;
    bool mbScriptDebugOn = false;
    bool mbInspectionMode = false;
    bool mbDrawPhysics = false;
    bool mbAllowQuickSave = false;
    bool mbReloadFromCurrentPosition = false;
    bool mbDisableFlashBacks = false;

    bool GetShowEntityInfo() const override { return mbShowEntityInfo; }
    bool GetDisableFlashBacks() const override { return mbDisableFlashBacks; }

private:
    bool LoadDebugMenu() const;
    void UpdateMessages(float afTimeStep);
    void StartNextBatchMap();
    void DestroyWindows();
    void CreateScriptOutputWindowText(const vyr::tWString& asText);
    void FillStartPosBox();
    void FillInsanityEventBox();

    void IterateRenderableNode(vyr::iRenderableContainerNode* apNode);
    void CheckLineObjectIntersection(vyr::iRenderable* apObject);

    // The overlay lines of the player and the entities; each gives the next free y.
    float DrawPlayerInfo(float afY);
    float DrawEntityInfo(float afY);
    float DrawSounds(float afY);
    void DrawInspection(float afY);

    // What the tools reach in the running game. Each does nothing, or answers empty, while
    // there is no current map or the module it needs is missing.
    cKazMap* CurrentMap() const;
    // The game view, which the debug set joins.
    vyr::cViewport* GameViewport() const;
    vyr::cWorld* CurrentWorld() const;
    // The current map's file name, as the map handler loaded it.
    vyr::tString CurrentMapFile() const;
    // The player start names of the current map, in the order the map added them.
    std::vector<vyr::tString> PlayerStartNames() const;
    void PlacePlayerAtStart(const vyr::tString& asName);
    // The map state saved through the collection and a file and loaded back; false when the
    // file could not be written or read (logged).
    bool SaveAndReloadCurrentMap(const vyr::tWString& asFile);

    // The player's camera place and look, and its body's position.
    bool PlayerCameraRay(vyr::cVector3f& avStart, vyr::cVector3f& avForward) const;
    struct cPlayerPose
    {
        vyr::cVector3f mvPosition;
        float mfPitch = 0;
        float mfYaw = 0;
    };
    bool GetPlayerPose(cPlayerPose& aPose) const;
    // Camera pitch and yaw, roll 0; the body placed with its smoothing cleared and turned to
    // the camera's yaw.
    void SetPlayerPose(const cPlayerPose& aPose);

    // The map script's, the inventory's and the global script's recompile: 0, 1, 2.
    bool RecompileOneScript(int alWhich, vyr::tString* apOutput);
    // The menu loading screen, drawn at once.
    void DrawLoadScreen();
    // The occlusion culling switch of the game viewport's render settings.
    void SetOcclusionCulling(bool abX);
    bool GetOcclusionCulling() const;

    // The insanity handler's time until a new event may start.
    float InsanityNewEventCount() const;
    // The insanity handler's event names in its order; start one; reload them from the file.
    std::vector<vyr::tString> InsanityEventNames() const;
    void StartInsanityEvent(int alIndex);
    void ReloadInsanityEvents();

    bool ChangeDebugText(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(ChangeDebugText)
    bool PressTelportPlayer(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(PressTelportPlayer)
    bool PressStartInsanityEffect(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(PressStartInsanityEffect)
    bool PressReloadInsanityEffect(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(PressReloadInsanityEffect)
    bool PressPrinfContDebugInfo(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(PressPrinfContDebugInfo)
    bool PressRebuildDynCont(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(PressRebuildDynCont)
    bool PressLoadWorld(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(PressLoadWorld)
    bool LoadWorldFromFilePicker(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(LoadWorldFromFilePicker)
    bool PressRecompileScript(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(PressRecompileScript)
    bool PressLevelReload(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(PressLevelReload)
    bool PressQuickLevelReload(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(PressQuickLevelReload)
    bool PressTestChangeMapSave(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(PressTestChangeMapSave)
    bool PressBatchLoad(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(PressBatchLoad)
    bool PressLoadBatchLoadFile(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(PressLoadBatchLoadFile)
    bool PressCloseScriptOutput(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_DEBUG_GUI_TRAMPOLINE(PressCloseScriptOutput)

    vyr::cGui* mpGui = nullptr;
    vyr::cGuiSkin* mpGuiSkin = nullptr;
    vyr::cGuiSet* mpGuiSet = nullptr;
    vyr::cWidgetComboBox* mpInsanityEventBox = nullptr;
    vyr::cWidgetComboBox* mpStartPosBox = nullptr;
    vyr::cWidgetWindow* mpDebugWindow = nullptr;
    vyr::cWidgetWindow* mpScriptOutputWindow = nullptr;
    vyr::cWidgetFrame* mpScriptOutputFrame = nullptr;
    std::list<vyr::iWidget*> mlstScriptOutputLabels;

    vyr::iRenderable* mpInspectionMeshEntity = nullptr;
    std::list<vyr::tString> mlstBatchMaps;
    vyr::tWStringVec mvPickedFiles;
    vyr::tWString msFilePickerFolder;
    std::list<cKazDebugMessage> mlstMessages;
    int mlBatchUpdateCount = 0;

    // The running inspection pick's segment and its nearest hit so far (0 start, 1 end).
    vyr::cVector3f mvPickStart;
    vyr::cVector3f mvPickEnd;
    vyr::cVector3f mvPickMin;
    vyr::cVector3f mvPickMax;
    float mfMinT = 9999;
};

// The name of a texture pixel format value; "Unknown" outside the known ones.
const wchar_t* KazDebugPixelFormatName(int alFormat);
