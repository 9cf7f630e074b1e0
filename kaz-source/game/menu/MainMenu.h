#pragma once
// The main menu: the title menu when no map is loaded, the pause menu in a game. A column of
// top-menu entries, yes/no pop-ups for the ones that end something, the windows (profile,
// options, key configuration, load game) and a fade out into one of the exit kinds.
#include <vector>

#include "core/KazUpdateable.h"
#include "core/ScreenPicture.h"
#include "gui/GuiTypes.h"
#include "math/MathTypes.h"
#include "menu/MainMenuWindow.h"
#include "save/SaveHandler.h"

namespace vyr
{
    class cCamera;
    class cGui;
    class cGuiGfxElement;
    class cGuiSet;
    class cGuiSkin;
    class cViewport;
    class cWidgetLabel;
    class cWorld;
    class iFontData;
    class iFrameBuffer;
    class iGpuProgram;
    class iTexture;
    class iWidget;
} // namespace vyr

enum eKazMainMenuExit
{
    eKazMainMenuExit_Exit,
    eKazMainMenuExit_ReturnToGame,
    eKazMainMenuExit_StartGame,
    eKazMainMenuExit_Continue,
    eKazMainMenuExit_ExitToMainMenu,
    eKazMainMenuExit_ExitAndSave,
    eKazMainMenuExit_LastEnum
};

class cKazMainMenu : public iKazUpdateable
{
public:
    cKazMainMenu();
    ~cKazMainMenu() override;

    void OnStart() override {}
    void OnDraw(float afFrameTime) override;
    void Update(float afTimeStep) override;
    void Reset() override;
    void OnEnterContainer(const vyr::tString& asOldContainer) override;
    void OnLeaveContainer(const vyr::tString& asNewContainer) override;
    void AppGotInputFocus() override;
    void AppLostInputFocus() override;
    void LoadFonts() override;

    void SetWindowActive(eKazMainMenuWindow aWindow);
    eKazMainMenuWindow GetCurrentWindow() const { return mCurrentWindow; }
    iKazMainMenuWindow* GetWindow(eKazMainMenuWindow aWindow) const;
    virtual void ExitPressed();
    void SetTopMenuVisible(bool abX) { mbTopMenuVisible = abX; }
    bool GetTopMenuVisible() const { return mbTopMenuVisible; }
    void ExitMenu(eKazMainMenuExit aExit);
    bool IsExiting() const { return mbExiting; }

    // Asked by a window: every widget is built again at the next update.
    void SetRecreateGui() { mbRecreateGui = true; }
    void SetTopMenuAlpha(float afX) { mfTopMenuAlpha = afX; }
    float GetTopMenuAlpha() const { return mfTopMenuAlpha; }

    vyr::cGuiSet* GetGuiSet() const { return mpGuiSet; }
    const std::vector<vyr::cWidgetLabel*>& GetTopMenuLabels() const { return mvTopMenuLabels; }
    float GetTopMenuFontSizeMul() const { return mfTopMenuFontSizeMul; }
    float GetFadeAlpha() const { return mfFadeAlpha; }

    // The background: the 3D scene and logo of the title menu, or the game picture sharp and
    // blurred in the pause menu.
    vyr::cWorld* GetBGWorld() const { return mpBGWorld; }
    vyr::cCamera* GetBGCamera() const { return mpBGCamera; }
    vyr::cGuiGfxElement* GetLogoGfx() const { return mpLogoGfx; }
    const vyr::cVector2f& GetLogoSize() const { return mvLogoSize; }
    vyr::iTexture* GetScreenTexture() const { return mPicture.mpScreenTexture; }
    vyr::iTexture* GetScreenBlurTexture() const { return mPicture.mpScreenBlurTexture; }
    vyr::cViewport* GetViewport() const { return mpViewport; }

    // The font scale of the column: 1, or smaller so the widest entry fits 0.35 of the screen
    // width, never below 0.7.
    static float TopMenuFontSizeMul(float afWidestText, int alWidestChars, float afFontWidth,
                                    float afScreenWidth);

private:
    void CreateGui();
    void CreateTopMenuGui();
    void SetupTopMenuLabel(vyr::cWidgetLabel* apLabel);
    void UpdateTopMenu(float afTimeStep);
    void UpdateBase(float afTimeStep);
    void OnMenuExit();
    void OpenPopUp(const char* asQuestion, vyr::tGuiCallbackFunc apCallback);
    bool GameIsRunning();

    void CreateBackground();
    void DestroyBackground();
    void RenderBlurTexture();
    void RenderBlur(vyr::iTexture* apInput, vyr::iTexture* apTemp, vyr::iFrameBuffer** apBuffers);
    void CreateBlurPrograms();
    void DrawBackground();

    bool PressContinue(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, PressContinue)
    bool PressBackToGame(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, PressBackToGame)
    bool PressStartGame(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, PressStartGame)
    bool PressLoadGame(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, PressLoadGame)
    // Opens the custom story list; no top-menu entry is bound to it.
    bool PressCustomStory(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, PressCustomStory)
    bool PressOptions(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, PressOptions)
    bool PressChangeProfile(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, PressChangeProfile)
    bool PressExit(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, PressExit)
    bool PressExitToMainMenu(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, PressExitToMainMenu)
    bool PressExitAndSave(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, PressExitAndSave)
    bool ClickedContinuePopup(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, ClickedContinuePopup)
    // The box saying that no save could be loaded: its OK brings the top menu back.
    bool ClickedLoadFailedPopup(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, ClickedLoadFailedPopup)
    bool ClickedStartGamePopup(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, ClickedStartGamePopup)
    bool ClickedExitPopup(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, ClickedExitPopup)
    bool ClickedExitToMainMenuPopup(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, ClickedExitToMainMenuPopup)
    bool ClickedExitAndSavePopup(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, ClickedExitAndSavePopup)
    bool TopMenuTextMouseEnter(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, TopMenuTextMouseEnter)
    bool TopMenuTextMouseLeave(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu, TopMenuTextMouseLeave)

    float mfMainFadeInTime;
    float mfMainFadeOutTimeFast;
    float mfMainFadeOutTimeSlow;
    float mfTopMenuFadeInTime;
    float mfTopMenuFadeOutTime;
    float mfTopMenuFontSizeMul;
    vyr::cVector2f mvTopMenuFontSize;
    vyr::cVector3f mvTopMenuStartPos;
    vyr::cVector3f mvTopMenuStartPosInGame;
    vyr::tString msMusic;
    vyr::tString msZoomSound;
    vyr::cVector2f mvLogoSize;
    vyr::cVector3f mvLogoPos;
    float mfBGCameraFOV;
    float mfBGCameraZoomedFOV;

    vyr::cGui* mpGui;
    vyr::cGuiSkin* mpGuiSkin;
    vyr::cGuiSet* mpGuiSet;
    vyr::iFontData* mpTopMenuFont;
    vyr::cViewport* mpViewport;

    std::vector<iKazMainMenuWindow*> mvWindows;
    eKazMainMenuWindow mCurrentWindow;

    bool mbGuiCreated;
    vyr::cVector2f mvScreenSize;
    std::vector<vyr::cWidgetLabel*> mvTopMenuLabels;
    bool mbTopMenuVisible;
    float mfTopMenuAlpha;
    float mfFadeAlpha;
    bool mbRecreateGui;
    bool mbExiting;
    eKazMainMenuExit mExitType;
    vyr::cGuiGfxElement* mpBlackGfx;
    vyr::cGuiGfxElement* mpTopMenuBackGfx;
    // The save Continue loads once the fade is over, read and checked when it was chosen.
    tKazSaveRecord mpContinueRecord;
    vyr::tWString msContinueFile;

    vyr::cWorld* mpBGWorld;
    vyr::cCamera* mpBGCamera;
    vyr::cGuiGfxElement* mpLogoGfx;
    // The game picture behind the pause menu, plain and blurred.
    cKazScreenPicture mPicture;
    vyr::iGpuProgram* mpBlurProgram[2];
};
