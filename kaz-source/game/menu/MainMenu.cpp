/*
 * Runs the menu shown before a game and while one is paused: it builds the text entries, switches
 * between them and the sub-windows, and fades in and out. Entering the container sets the screen
 * black, rebuilds the widgets and picks what to show; Update then drives two separate alphas, one
 * for the whole screen and one for the entry labels. An entry click either opens a sub-window,
 * starts an exit or asks a yes/no question whose callback may start one. ExitMenu just records the
 * kind of exit and begins the fade to black, and the work itself waits in OnMenuExit until the
 * fade is complete. Whether a map is loaded decides the entries, their position and who owns the
 * music.
 */
#include "menu/MainMenu.h"

#include <cmath>

#include "core/ConfigHandler.h"
#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/FontData.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/Gui.h"
#include "gui/GuiPopUpMessageBox.h"
#include "gui/GuiSet.h"
#include "gui/WidgetLabel.h"
#include "hud/LoadScreenHandler.h"
#include "input/Input.h"
#include "input/LowLevelInput.h"
#include "map/MapHandler.h"
#include "menu/MainMenu_CustomStory.h"
#include "menu/MainMenu_CustomStoryList.h"
#include "menu/MainMenu_KeyConfig.h"
#include "menu/MainMenu_LoadGame.h"
#include "menu/MainMenu_Options.h"
#include "menu/MainMenu_Profile.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "save/SaveHandler.h"
#include "math/Math.h"
#include "scene/Camera.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

using namespace vyr;

namespace
{
    // The texts measured to choose one font size for the whole menu. They are measured whether or
    // not the current state shows them, so the size does not change between the in-game menu and
    // the start menu.
    const char* const kTopMenuTexts[] = {
        "Continue", "Back To Game",   "Start Game", "Load Game",      "Custom Map",
        "Options",  "Change Profile", "Exit",       "ExitToMainMenu", "ExitAndSave"};

    const wchar_t* Tr(const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate("MainMenu", asEntry).c_str();
    }

    // Gives the alpha change for one update of a fade lasting afTime seconds. A step of 1/60 s
    // with a time of 0.5 s gives about 0.033, so the fade takes some 30 updates. The 2.0 for a
    // zero time is larger than the whole 0 to 1 range, so callers have to clamp the result.
    float FadeStep(float afTimeStep, float afTime)
    {
        // A time of 0 completes the fade in one step.
        return afTime > 0 ? afTimeStep / afTime : 2.0f;
    }
} // namespace

// The current window starts as LastEnum, which throughout this class means that no sub-window is
// open and the text entries are showing. A fade alpha of 1 is full black, 0 is a clear picture.
cKazMainMenu::cKazMainMenu()
    : iKazUpdateable("KazMainMenu"), mfMainFadeInTime(0), mfMainFadeOutTimeFast(0),
      mfMainFadeOutTimeSlow(0), mfTopMenuFadeInTime(0), mfTopMenuFadeOutTime(0),
      mfTopMenuFontSizeMul(1), mvTopMenuFontSize(0), mvTopMenuStartPos(0),
      mvTopMenuStartPosInGame(0), mvLogoSize(0), mvLogoPos(0, 0, 2),
      mfBGCameraFOV(cMath::ToRad(0.1f)), mfBGCameraZoomedFOV(cMath::ToRad(1.0f)), mpGui(nullptr),
      mpGuiSkin(nullptr), mpGuiSet(nullptr), mpTopMenuFont(nullptr), mpViewport(nullptr),
      mCurrentWindow(eKazMainMenuWindow_LastEnum), mbGuiCreated(false), mvScreenSize(800, 600),
      mbTopMenuVisible(false), mfTopMenuAlpha(0), mfFadeAlpha(1), mbRecreateGui(false),
      mbExiting(false), mExitType(eKazMainMenuExit_Exit), mpBlackGfx(nullptr),
      mpTopMenuBackGfx(nullptr), mpBGWorld(nullptr), mpBGCamera(nullptr),
      mpLogoGfx(nullptr), mpBlurProgram{nullptr, nullptr}
{
    cEngine* pEngine = gpBase->mpEngine;
    mpGui = pEngine->GetGui();
    mvScreenSize = pEngine->GetGraphics()->GetLowLevel()->GetScreenSizeFloat();

    mpGuiSkin = mpGui->CreateSkin("gui_main_menu.skin");
    mpGuiSet = mpGui->CreateSet("MainMenu", mpGuiSkin);
    // The GUI set and the viewport stay switched off until OnEnterContainer turns them on;
    // OnLeaveContainer turns them off again.
    mpGuiSet->SetActive(false);
    mpViewport = pEngine->GetScene()->CreateViewport(nullptr, nullptr);
    mpViewport->SetActive(false);
    mpViewport->SetVisible(false);
    mpViewport->AddGuiSet(mpGuiSet);

    // One slot for each window id, all null at first. A slot that is not filled below stays null,
    // which is why loops over this vector test the pointer before using it.
    mvWindows.resize(eKazMainMenuWindow_LastEnum, nullptr);
    mvWindows[eKazMainMenuWindow_Profile] = new cKazMainMenu_Profile(mpGuiSet, mpGuiSkin);
    mvWindows[eKazMainMenuWindow_Options] = new cKazMainMenu_Options(mpGuiSet, mpGuiSkin);
    mvWindows[eKazMainMenuWindow_KeyConfig] = new cKazMainMenu_KeyConfig(mpGuiSet, mpGuiSkin);
    mvWindows[eKazMainMenuWindow_LoadGame] = new cKazMainMenu_LoadGame(mpGuiSet, mpGuiSkin);
    // Kept in a local because the story list takes the story window as an argument, so this one
    // has to be created first.
    cKazMainMenu_CustomStory* pStory = new cKazMainMenu_CustomStory(mpGuiSet, mpGuiSkin);
    mvWindows[eKazMainMenuWindow_CustomStory] = pStory;
    mvWindows[eKazMainMenuWindow_CustomStoryList] =
        new cKazMainMenu_CustomStoryList(mpGuiSet, mpGuiSkin, pStory);

    // Positions and sizes in the menu config are fractions of the screen and are turned into
    // pixels once, here. A start x of 0.5 on a screen 800 wide becomes 400. The last argument of
    // each call is the value for a missing entry; a fade time of 0 makes that fade finish in a
    // single step.
    cConfigFile* pMenu = gpBase->mpSettings->mpMenuConfig;
    mfMainFadeInTime = pMenu->GetFloat("Main", "MainFadeInTime", 0);
    mfMainFadeOutTimeFast = pMenu->GetFloat("Main", "MainFadeOutTimeFast", 0);
    mfMainFadeOutTimeSlow = pMenu->GetFloat("Main", "MainFadeOutTimeSlow", 0);
    mfTopMenuFadeInTime = pMenu->GetFloat("Main", "TopMenuFadeInTime", 0);
    mfTopMenuFadeOutTime = pMenu->GetFloat("Main", "TopMenuFadeOutTime", 0);
    const cVector2f vStart = pMenu->GetVector2f("Main", "TopMenuStartRelativePos", cVector2f(0));
    mvTopMenuStartPos = cVector3f(vStart.x * mvScreenSize.x, vStart.y * mvScreenSize.y, 2);
    const cVector2f vInGame =
        pMenu->GetVector2f("Main", "TopMenuStartRelativePosInGame", cVector2f(0));
    mvTopMenuStartPosInGame = cVector3f(vInGame.x * mvScreenSize.x, vInGame.y * mvScreenSize.y, 2);
    const cVector2f vFont = pMenu->GetVector2f("Main", "TopMenuFontRelativeSize", cVector2f(0));
    mvTopMenuFontSize = cVector2f(vFont.x * mvScreenSize.x, vFont.y * mvScreenSize.y);
    // Glyphs keep the proportions they have on a 4:3 screen.
    if (mvScreenSize.x > 0)
        mvTopMenuFontSize.x *= (mvScreenSize.y / mvScreenSize.x) / 0.75f;
    msMusic = pMenu->GetString("Main", "Music", "");
    msZoomSound = pMenu->GetString("Main", "ZoomSound", "");
    const cVector2f vLogoPos =
        pMenu->GetVector2f("Main", "MainMenuLogoStartRelativePos", cVector2f(0));
    mvLogoPos = cVector3f(vLogoPos.x * mvScreenSize.x, vLogoPos.y * mvScreenSize.y, 2);
    const cVector2f vLogoSize =
        pMenu->GetVector2f("Main", "MainMenuLogoRelativeSize", cVector2f(0));
    mvLogoSize = cVector2f(vLogoSize.x * mvScreenSize.x, vLogoSize.y * mvScreenSize.y);
    // The config holds degrees, while the members hold radians.
    mfBGCameraFOV = cMath::ToRad(pMenu->GetFloat("Main", "BGCamera_FOV", 0.1f));
    mfBGCameraZoomedFOV = cMath::ToRad(pMenu->GetFloat("Main", "BGCamera_ZoomedFOV", 1.0f));

    mpBlackGfx = mpGui->CreateGfxFilledRect(cColor(0, 1), eGuiMaterial_Alpha, true);
    mpTopMenuBackGfx = mpGui->CreateGfxFilledRect(cColor(0, 1), eGuiMaterial_Alpha, true);
    CreateBlurPrograms();
}

cKazMainMenu::~cKazMainMenu()
{
    for (iKazMainMenuWindow* pWindow : mvWindows)
        delete pWindow;
}

// Returns null for LastEnum and for anything else outside the table, so callers can pass the
// current window without first checking that one is open.
iKazMainMenuWindow* cKazMainMenu::GetWindow(eKazMainMenuWindow aWindow) const
{
    if (aWindow < 0 || aWindow >= eKazMainMenuWindow_LastEnum)
        return nullptr;
    return mvWindows[aWindow];
}

// A loaded map is what counts as a running game. The answer can change during an exit, since
// OnMenuExit destroys or loads maps, so it is asked anew each time and not stored.
bool cKazMainMenu::GameIsRunning()
{
    return gpBase->mpMapHandler && gpBase->mpMapHandler->GetCurrentMap() != nullptr;
}

//------------------------------------------------------------------
// Entering and leaving

void cKazMainMenu::OnEnterContainer(const tString&)
{
    // The steps here have an order: the window id is cleared before the widgets are rebuilt, and
    // the profile window can be opened after that because CreateGui deactivates the windows it
    // builds.
    cEngine* pEngine = gpBase->mpEngine;
    // In windowed mode the input lock is released for as long as the menu is up; OnLeaveContainer
    // takes it again.
    if (gpBase->mpConfigHandler && !gpBase->mpConfigHandler->mbFullScreen)
        pEngine->GetInput()->GetLowLevel()->LockInput(false);
    gpBase->mpInputHandler->ChangeState(eKazInputState_MainMenu);

    mpViewport->SetActive(true);
    mpViewport->SetVisible(true);
    mpGuiSet->SetDrawMouse(true);
    mpGuiSet->SetActive(true);
    mpGui->SetFocus(mpGuiSet);

    if (GameIsRunning())
    {
        ProgLog(eKazProgressLogLevel_Low, L"Enter main menu.");
        gpBase->mpMapHandler->PauseSoundsAndMusic();
    }
    else if (!msMusic.empty())
    {
        pEngine->GetSound()->GetMusicHandler()->Play(msMusic, 1.0f, 0.35f, true, false);
    }

    mfFadeAlpha = 1;
    mbExiting = false;
    mCurrentWindow = eKazMainMenuWindow_LastEnum;
    CreateGui();
    CreateBackground();

    // Without a profile name or a user config there is nothing to play or save under, so the
    // profile window comes up in place of the text entries.
    if (gpBase->mpSettings->msProfileName.empty() || gpBase->mpSettings->mpUserConfig == nullptr)
        SetWindowActive(eKazMainMenuWindow_Profile);

    // CreateTopMenuGui leaves the labels opaque, and this starts their fade from nearly nothing.
    // The value must be above 0: if the profile window has just hidden the entries, UpdateTopMenu
    // returns early at 0 without touching the labels, and they would stay fully visible. The call
    // with one 1/60 s step writes the new alpha into the labels at once.
    mfTopMenuAlpha = 0.01f;
    UpdateTopMenu(1.0f / 60.0f);
}

void cKazMainMenu::OnLeaveContainer(const tString&)
{
    cEngine* pEngine = gpBase->mpEngine;
    if (gpBase->mpConfigHandler && !gpBase->mpConfigHandler->mbFullScreen)
        pEngine->GetInput()->GetLowLevel()->LockInput(true);
    // With a map loaded the menu did not start any music of its own, so it leaves the music
    // handler alone. The two focus handlers below follow the same rule.
    if (!GameIsRunning())
        pEngine->GetSound()->GetMusicHandler()->Stop(0.33f);
    mpViewport->SetActive(false);
    mpViewport->SetVisible(false);
    mpGuiSet->SetActive(false);
    DestroyBackground();
}

void cKazMainMenu::AppGotInputFocus()
{
    if (!GameIsRunning())
        gpBase->mpEngine->GetSound()->GetMusicHandler()->Resume();
}

void cKazMainMenu::AppLostInputFocus()
{
    if (!GameIsRunning())
        gpBase->mpEngine->GetSound()->GetMusicHandler()->Pause();
}

// Drops the background world and camera. The pointers are cleared afterwards so that a second
// Reset does not destroy them again, and the viewport is detached so it does not keep referring to
// them.
void cKazMainMenu::Reset()
{
    cScene* pScene = gpBase->mpEngine->GetScene();
    if (mpBGWorld)
        pScene->DestroyWorld(mpBGWorld);
    if (mpBGCamera)
        pScene->DestroyCamera(mpBGCamera);
    mpViewport->SetCamera(nullptr);
    mpViewport->SetWorld(nullptr);
    mpBGWorld = nullptr;
    mpBGCamera = nullptr;
}

void cKazMainMenu::LoadFonts()
{
    tString sFont;
    sFont = gpBase->mpSettings->mpMenuConfig->GetString("Main", "TopMenuFont", "");
    // Null is a valid result: measuring then falls back to a label's default font, and
    // SetupTopMenuLabel leaves the label's font type as it is.
    mpTopMenuFont = sFont.empty() ? nullptr : LoadFont(sFont);
}

//------------------------------------------------------------------
// Building

void cKazMainMenu::CreateGui()
{
    // Destroying the widgets leaves dangling pointers in mvTopMenuLabels, so CreateTopMenuGui,
    // which empties that list, has to come next, before anything walks the labels.
    if (mbGuiCreated)
        mpGuiSet->DestroyAllWidgets();
    CreateTopMenuGui();
    for (iKazMainMenuWindow* pWindow : mvWindows)
    {
        if (pWindow == nullptr)
            continue;
        pWindow->CreateGui();
        pWindow->SetActive(false);
    }
    mbGuiCreated = true;
}

// Picks a scale that keeps the widest entry near 35 percent of the screen width, estimating its
// width as characters times font width. On a screen 800 wide the limit is 280. A wider text of 20
// characters at font width 16 gives 280 / 20 / 16 = 0.875. With 30 characters the result would be
// about 0.58, and the floor raises it to 0.7, so a very long text may still exceed the limit. Text
// within the limit, or a count or font width of zero or less, gives 1.
float cKazMainMenu::TopMenuFontSizeMul(float afWidestText, int alWidestChars, float afFontWidth,
                                       float afScreenWidth)
{
    const float fMax = 0.35f * afScreenWidth;
    if (afWidestText <= fMax || alWidestChars <= 0 || afFontWidth <= 0)
        return 1;
    const float fMul = fMax / (float)alWidestChars / afFontWidth;
    return fMul < 0.7f ? 0.7f : fMul;
}

void cKazMainMenu::CreateTopMenuGui()
{
    const bool bInGame = GameIsRunning();
    cVector3f vPos = bInGame ? mvTopMenuStartPosInGame : mvTopMenuStartPos;
    mvTopMenuLabels.clear();
    mbTopMenuVisible = true;
    mfTopMenuAlpha = 1;

    // An empty label made to ask for the default font type when no menu font is loaded. It is
    // destroyed before the real entries are created.
    cWidgetLabel* pTemp = mpGuiSet->CreateWidgetLabel(cVector3f(0), cVector2f(0), L"");
    float fWidest = 0;
    int lWidestChars = 0;
    for (const char* sText : kTopMenuTexts)
    {
        const tWString sTr = Tr(sText);
        iFontData* pFont = mpTopMenuFont ? mpTopMenuFont : pTemp->GetDefaultFontType();
        const float fWidth = pFont ? pFont->GetLength(mvTopMenuFontSize, sTr.c_str()) : 0;
        if (fWidth > fWidest)
        {
            fWidest = fWidth;
            lWidestChars = (int)sTr.size();
        }
    }
    mpGuiSet->DestroyWidget(pTemp);
    mfTopMenuFontSizeMul =
        TopMenuFontSizeMul(fWidest, lWidestChars, mvTopMenuFontSize.x, mvScreenSize.x);
    // Distance between rows is the scaled font height plus 30 percent. A font height of 20 with a
    // scale of 0.875 gives 22.75.
    const float fRowStep = mfTopMenuFontSizeMul * mvTopMenuFontSize.y * 1.3f;

    cKazSaveHandler* pSave = gpBase->mpSaveHandler;
    // Checked in this order so that the save handler is not asked about files when there is no
    // handler or no profile.
    const bool bSaveExists =
        pSave && !gpBase->mpSettings->msProfileName.empty() && pSave->SaveFileExists();
    const bool bDirect = gpBase->mbExitMenuDirectly;
    const bool bAlive = gpBase->mpPlayer && gpBase->mpPlayer->GetHealth() > 0;
    struct cEntry
    {
        const char* msText;
        bool mbShown;
        tGuiCallbackFunc mpFunc;
    };
    // Entries appear from top to bottom in this order, and a hidden one takes no row. Without a
    // game but with a save the menu reads Continue, Start Game, Load Game, Options, Change
    // Profile, Exit. In a game with a living player and mbExitMenuDirectly off it reads Back To
    // Game, Options, ExitToMainMenu, ExitAndSave; a dead player loses the last one. With
    // mbExitMenuDirectly on, Exit replaces both of those.
    const cEntry vEntries[] = {
        {"Continue", !bInGame && bSaveExists, PressContinue_static_gui},
        {"Back To Game", bInGame, PressBackToGame_static_gui},
        {"Start Game", !bInGame, PressStartGame_static_gui},
        {"Load Game", !bInGame && bSaveExists, PressLoadGame_static_gui},
        {"Options", true, PressOptions_static_gui},
        {"Change Profile", !bInGame, PressChangeProfile_static_gui},
        {"Exit", !bInGame || bDirect, PressExit_static_gui},
        {"ExitToMainMenu", bInGame && !bDirect, PressExitToMainMenu_static_gui},
        {"ExitAndSave", bInGame && !bDirect && bAlive, PressExitAndSave_static_gui},
    };
    for (const cEntry& entry : vEntries)
    {
        if (!entry.mbShown)
            continue;
        cWidgetLabel* pLabel = mpGuiSet->CreateWidgetLabel(vPos, cVector2f(0), Tr(entry.msText));
        pLabel->AddCallback(eGuiMessage_MouseDown, this, entry.mpFunc);
        SetupTopMenuLabel(pLabel);
        vPos.y += fRowStep;
    }
}

// Font, size and automatic sizing have to be set before the label's width is read for centring.
// With a start x of 400 and a text 120 wide, the label moves to x 340. The position comes from the
// label itself, so the caller's running position keeps its x for the next row.
void cKazMainMenu::SetupTopMenuLabel(cWidgetLabel* apLabel)
{
    apLabel->SetTextAlign(eFontAlign_Left);
    apLabel->SetDefaultFontColor(cColor(1, 1));
    apLabel->SetDefaultFontSize(mvTopMenuFontSize * mfTopMenuFontSizeMul);
    if (mpTopMenuFont)
        apLabel->SetDefaultFontType(mpTopMenuFont);
    apLabel->AddCallback(eGuiMessage_MouseEnter, this, TopMenuTextMouseEnter_static_gui);
    apLabel->AddCallback(eGuiMessage_MouseLeave, this, TopMenuTextMouseLeave_static_gui);
    apLabel->SetAutogenerateSize(true);
    // Centred on the start position's x.
    cVector3f vPos = apLabel->GetLocalPosition();
    vPos.x -= apLabel->GetSize().x / 2;
    apLabel->SetPosition(vPos);
    mvTopMenuLabels.push_back(apLabel);
}

//------------------------------------------------------------------
// Updating and drawing

void cKazMainMenu::Update(float afTimeStep)
{
    // Rebuilds the widgets and then restores the open window. The current id is set to LastEnum
    // first because SetWindowActive returns early when the id does not change, which would leave
    // the rebuilt window inactive. If no window was open, that early return is right, since
    // CreateTopMenuGui has already made the entries visible.
    if (mbRecreateGui)
    {
        const eKazMainMenuWindow current = mCurrentWindow;
        mCurrentWindow = eKazMainMenuWindow_LastEnum;
        CreateGui();
        SetWindowActive(current);
        mbRecreateGui = false;
    }
    for (iKazMainMenuWindow* pWindow : mvWindows)
        if (pWindow)
            pWindow->Update(afTimeStep);
    UpdateBase(afTimeStep);
    UpdateTopMenu(afTimeStep);
}

// Moves the label alpha towards 1 while the entries are showing and towards 0 while a window, a
// question or an exit hides them. Once the end is reached it returns early, so label colours are
// rewritten just during a fade.
void cKazMainMenu::UpdateTopMenu(float afTimeStep)
{
    if (mbTopMenuVisible && !mbExiting)
    {
        if (mfTopMenuAlpha >= 1)
            return;
        mfTopMenuAlpha += FadeStep(afTimeStep, mfTopMenuFadeInTime);
        if (mfTopMenuAlpha > 1)
            mfTopMenuAlpha = 1;
    }
    else
    {
        if (mfTopMenuAlpha <= 0)
            return;
        mfTopMenuAlpha -= FadeStep(afTimeStep, mfTopMenuFadeOutTime);
        if (mfTopMenuAlpha < 0)
            mfTopMenuAlpha = 0;
    }
    for (cWidgetLabel* pLabel : mvTopMenuLabels)
    {
        // Reads the colour back and changes its alpha alone, so a label under the mouse keeps its
        // highlight during the fade.
        cColor col = pLabel->GetDefaultFontColor();
        col.a = mfTopMenuAlpha;
        pLabel->SetDefaultFontColor(col);
    }
}

// Handles the whole-screen fade. Normally it lowers the alpha to 0 and stays there; during an exit
// it raises the alpha from wherever it stands, so an exit begun during the fade-in continues from
// that darkness.
void cKazMainMenu::UpdateBase(float afTimeStep)
{
    if (!mbExiting)
    {
        if (mfFadeAlpha > 0)
        {
            mfFadeAlpha -= FadeStep(afTimeStep, mfMainFadeInTime);
            if (mfFadeAlpha < 0)
                mfFadeAlpha = 0;
        }
        return;
    }
    const bool bSlow =
        mExitType == eKazMainMenuExit_StartGame || mExitType == eKazMainMenuExit_Continue;
    const float fTime = bSlow ? mfMainFadeOutTimeSlow : mfMainFadeOutTimeFast;
    // Blends the background camera from its normal to its zoomed field of view as the screen
    // darkens. With 0.1 and 1.0 degrees, an alpha of 0.5 gives 0.55 degrees.
    if (bSlow && mpBGCamera)
        mpBGCamera->SetFOV((1 - mfFadeAlpha) * mfBGCameraFOV + mfFadeAlpha * mfBGCameraZoomedFOV);
    if (mfFadeAlpha < 1)
    {
        mfFadeAlpha += FadeStep(afTimeStep, fTime);
        if (mfFadeAlpha > 1)
            mfFadeAlpha = 1;
    }
    else
    {
        // Reached in the update after the alpha got to 1, so the exit work does not run in the
        // same update that completes the black.
        OnMenuExit();
    }
}

void cKazMainMenu::OnDraw(float)
{
    DrawBackground();
}

//------------------------------------------------------------------
// Windows and exits

void cKazMainMenu::SetWindowActive(eKazMainMenuWindow aWindow)
{
    if (aWindow == mCurrentWindow)
        return;
    if (iKazMainMenuWindow* pOld = GetWindow(mCurrentWindow))
        pOld->SetActive(false);
    mCurrentWindow = aWindow;
    if (aWindow == eKazMainMenuWindow_LastEnum)
    {
        SetTopMenuVisible(true);
        return;
    }
    SetTopMenuVisible(false);
    if (iKazMainMenuWindow* pNew = GetWindow(aWindow))
        pNew->SetActive(true);
}

// An open sub-window gets the key first and decides what it means. From the text entries it
// returns to the game, and when no game is running it does nothing.
void cKazMainMenu::ExitPressed()
{
    if (mCurrentWindow != eKazMainMenuWindow_LastEnum)
    {
        if (iKazMainMenuWindow* pWindow = GetWindow(mCurrentWindow))
            pWindow->ExitPressed();
        return;
    }
    if (GameIsRunning())
        ExitMenu(eKazMainMenuExit_ReturnToGame);
}

// Starts the exit without carrying it out. Input state, mouse pointer and GUI focus are taken away
// at once so that nothing else gets chosen during the fade; mExitType holds the decision until
// OnMenuExit.
void cKazMainMenu::ExitMenu(eKazMainMenuExit aExit)
{
    SetTopMenuVisible(false);
    mbExiting = true;
    mExitType = aExit;
    gpBase->mpInputHandler->ChangeState(eKazInputState_None);
    mpGuiSet->SetDrawMouse(false);
    mpGui->SetFocus(nullptr);
    if ((aExit == eKazMainMenuExit_StartGame || aExit == eKazMainMenuExit_Continue) &&
        !msZoomSound.empty())
        gpBase->mpEngine->GetSound()->GetSoundHandler()->PlayGui(
            msZoomSound, false, 1.0f, cVector3f(0, 0, 1), eSoundEntryType_Gui);
}

namespace
{
    // Makes sure a profile and a user config exist before a game begins. If either is missing, the
    // default profile is created, then selected, and then its user config is initialised, each
    // step building on the one before.
    void MakeDefaultProfileCurrent()
    {
        if (!gpBase->mpSettings->msProfileName.empty() && gpBase->mpSettings->mpUserConfig)
            return;
        gpBase->mpSettings->CreateProfile(gpBase->mpSettings->msDefaultProfileName);
        gpBase->mpSettings->SetProfile(gpBase->mpSettings->msDefaultProfileName);
        gpBase->InitUserConfig();
    }
} // namespace

void cKazMainMenu::OnMenuExit()
{
    cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
    switch (mExitType)
    {
    case eKazMainMenuExit_Exit:
        gpBase->mpEngine->Exit();
        break;
    case eKazMainMenuExit_ReturnToGame:
        ProgLog(eKazProgressLogLevel_Low, L"Return to game from menu");
        gpBase->mpInputHandler->ChangeState(eKazInputState_Game);
        pUpdater->SetContainer("Default");
        break;
    case eKazMainMenuExit_StartGame:
        gpBase->mpInputHandler->ChangeState(eKazInputState_Game);
        MakeDefaultProfileCurrent();
        // The updater leaves the menu container before the game starts, so the game is set up with
        // the default container current.
        pUpdater->SetContainer("Default");
        gpBase->StartGame("", "", "");
        break;
    case eKazMainMenuExit_Continue:
        gpBase->mpInputHandler->ChangeState(eKazInputState_Game);
        MakeDefaultProfileCurrent();
        pUpdater->SetContainer("Default");
        // The reset goes out before the record is loaded; the other way round it would reach
        // modules that already hold the loaded state.
        pUpdater->BroadcastMessageToAll(eUpdateableMessage_Reset, 0);
        if (mpContinueRecord)
        {
            gpBase->mpProgressLogHandler->CreateAndResetLogFile();
            // The record is moved out, giving up the menu's hold on it. ClickedContinuePopup reads
            // a new one each time the question is answered with yes.
            gpBase->mpSaveHandler->LoadGameFromRecord(std::move(mpContinueRecord), msContinueFile);
        }
        break;
    case eKazMainMenuExit_ExitToMainMenu:
    case eKazMainMenuExit_ExitAndSave:
        // Saving and tearing down the game all happen within this one update, so the load screen
        // is drawn before they start.
        gpBase->mpLoadScreenHandler->DrawMenuScreen();
        if (mExitType == eKazMainMenuExit_ExitAndSave)
        {
            // The save has to come before the map is destroyed, as it records the game that is
            // still loaded.
            gpBase->mpSaveHandler->AutoSave();
            if (cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap())
                gpBase->mpMapHandler->DestroyMap(pMap, false);
        }
        pUpdater->BroadcastMessageToAll(eUpdateableMessage_Reset, 0);
        gpBase->SetCustomStory(nullptr);
        // The updater is already in the menu's container and no switch takes place, so leaving and
        // entering are called by hand. Entering clears mbExiting, sets the screen black for a new
        // fade-in and rebuilds the entries for the state without a game. If mbExiting stayed set,
        // UpdateBase would run this exit again in the next update.
        OnLeaveContainer("");
        OnEnterContainer("");
        break;
    default:
        break;
    }
}

// Asks a yes/no question and sends the answer to apCallback, where mlVal 0 is the first button,
// Yes. The entries are hidden here, and the callback is responsible for showing them again when
// the answer does not lead to an exit. The escape key is kept from closing the box, so that it is
// ended by an answer.
void cKazMainMenu::OpenPopUp(const char* asQuestion, tGuiCallbackFunc apCallback)
{
    cGuiPopUpMessageBox* pBox =
        mpGuiSet->CreatePopUpMessageBox(L"", Tr(asQuestion), Tr("Yes"), Tr("No"), this, apCallback);
    pBox->SetKillOnEscapeKey(false);
    SetTopMenuVisible(false);
}

//------------------------------------------------------------------
// Entry handlers

bool cKazMainMenu::PressContinue(iWidget*, const cGuiMessageData&)
{
    // The labels still exist while hidden or fading out and can still receive clicks. This test,
    // repeated in the other entry handlers, keeps a click from opening a second question or window
    // on top of the first.
    if (mbTopMenuVisible)
        OpenPopUp("Continue old game?", ClickedContinuePopup_static_gui);
    return true;
}

bool cKazMainMenu::PressBackToGame(iWidget*, const cGuiMessageData&)
{
    if (mbTopMenuVisible)
        ExitMenu(eKazMainMenuExit_ReturnToGame);
    return true;
}

bool cKazMainMenu::PressStartGame(iWidget*, const cGuiMessageData&)
{
    if (mbTopMenuVisible)
        OpenPopUp("Start a new game?", ClickedStartGamePopup_static_gui);
    return true;
}

bool cKazMainMenu::PressLoadGame(iWidget*, const cGuiMessageData&)
{
    if (mbTopMenuVisible)
        SetWindowActive(eKazMainMenuWindow_LoadGame);
    return true;
}

bool cKazMainMenu::PressCustomStory(iWidget*, const cGuiMessageData&)
{
    if (mbTopMenuVisible)
        SetWindowActive(eKazMainMenuWindow_CustomStoryList);
    return true;
}

bool cKazMainMenu::PressOptions(iWidget*, const cGuiMessageData&)
{
    if (mbTopMenuVisible)
        SetWindowActive(eKazMainMenuWindow_Options);
    return true;
}

bool cKazMainMenu::PressChangeProfile(iWidget*, const cGuiMessageData&)
{
    if (mbTopMenuVisible)
        SetWindowActive(eKazMainMenuWindow_Profile);
    return true;
}

bool cKazMainMenu::PressExit(iWidget*, const cGuiMessageData&)
{
    if (mbTopMenuVisible)
        OpenPopUp("Sure you want to quit?", ClickedExitPopup_static_gui);
    return true;
}

bool cKazMainMenu::PressExitToMainMenu(iWidget*, const cGuiMessageData&)
{
    if (mbTopMenuVisible)
        OpenPopUp("Sure you want to exit to main menu?", ClickedExitToMainMenuPopup_static_gui);
    return true;
}

bool cKazMainMenu::PressExitAndSave(iWidget*, const cGuiMessageData&)
{
    if (mbTopMenuVisible)
        OpenPopUp("Sure you want to exit and save?", ClickedExitAndSavePopup_static_gui);
    return true;
}

bool cKazMainMenu::ClickedContinuePopup(iWidget*, const cGuiMessageData& aData)
{
    if (aData.mlVal != 0)
    {
        SetTopMenuVisible(true);
        return true;
    }
    // Chosen now, while the menu can still say so: the newest save that loads, past any that
    // cannot be read.
    tWString sFile;
    // The record is read before the fade begins and kept in a member until OnMenuExit loads it, so
    // a failure is found while the menu can still be brought back.
    mpContinueRecord =
        gpBase->mpSaveHandler->ReadNewestLoadableSave(gpBase->mpSettings->msProfileSavePath, sFile);
    if (!mpContinueRecord)
    {
        // Nothing has been started yet at this point. The message gets the file name, and its
        // callback shows the entries again.
        KazShowLoadFailed(mpGuiSet, sFile, this, ClickedLoadFailedPopup_static_gui);
        return true;
    }
    // The two parts are joined as they are, with no separator put between them.
    msContinueFile = gpBase->mpSettings->msProfileSavePath + sFile;
    ExitMenu(eKazMainMenuExit_Continue);
    return true;
}

bool cKazMainMenu::ClickedLoadFailedPopup(iWidget*, const cGuiMessageData&)
{
    SetTopMenuVisible(true);
    return true;
}

bool cKazMainMenu::ClickedStartGamePopup(iWidget*, const cGuiMessageData& aData)
{
    if (aData.mlVal == 0)
    {
        // Any custom story chosen earlier is dropped before the fade starts, so StartGame later
        // runs without one.
        gpBase->SetCustomStory(nullptr);
        ExitMenu(eKazMainMenuExit_StartGame);
    }
    else
    {
        SetTopMenuVisible(true);
    }
    return true;
}

bool cKazMainMenu::ClickedExitPopup(iWidget*, const cGuiMessageData& aData)
{
    if (aData.mlVal == 0)
        ExitMenu(eKazMainMenuExit_Exit);
    else
        SetTopMenuVisible(true);
    return true;
}

bool cKazMainMenu::ClickedExitToMainMenuPopup(iWidget*, const cGuiMessageData& aData)
{
    if (aData.mlVal == 0)
        ExitMenu(eKazMainMenuExit_ExitToMainMenu);
    else
        SetTopMenuVisible(true);
    return true;
}

bool cKazMainMenu::ClickedExitAndSavePopup(iWidget*, const cGuiMessageData& aData)
{
    if (aData.mlVal == 0)
        ExitMenu(eKazMainMenuExit_ExitAndSave);
    else
        SetTopMenuVisible(true);
    return true;
}

bool cKazMainMenu::TopMenuTextMouseEnter(iWidget* apWidget, const cGuiMessageData&)
{
    // Uses the current menu alpha, so pointing at an entry during a fade does not make it jump to
    // full opacity. TopMenuTextMouseLeave restores white in the same way.
    apWidget->SetDefaultFontColor(cColor(232 / 255.0f, 201 / 255.0f, 28 / 255.0f, mfTopMenuAlpha));
    return true;
}

bool cKazMainMenu::TopMenuTextMouseLeave(iWidget* apWidget, const cGuiMessageData&)
{
    apWidget->SetDefaultFontColor(cColor(1, mfTopMenuAlpha));
    return true;
}
