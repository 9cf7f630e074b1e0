/*
 * Presents one custom story and acts on it. SetCurrentStory makes the story active and fills the
 * widgets that CreateGui built, then PlaceButtons lays out the buttons according to the saves
 * found. The button handlers work on the game's active story, not on the settings object that was
 * passed in, so a story has to be set before they are of use. They either go into the game or hand
 * over to another window through the main menu.
 */
#include "menu/MainMenu_CustomStory.h"

#include "core/CustomStory.h"
#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/FontData.h"
#include "graphics/Texture.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetImage.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetWindow.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_LoadGame.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "save/SaveHandler.h"
#include "system/Platform.h"

using namespace vyr;

namespace
{
    // Looks up a text in the current translations; callers that need the active story's texts must
    // call it after SetActive.
    tWString Tr(const char* asCat, const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate(asCat, asEntry);
    }

    // Indexes into mvButtons. The order must match vTexts and vFuncs in CreateGui, or a button
    // gets another one's text or action.
    enum eStoryButton
    {
        eStoryButton_Continue,
        eStoryButton_Start,
        eStoryButton_LoadGame,
        eStoryButton_Cancel,
    };
} // namespace

// The widget pointers start as null, which SetCurrentStory and SetImageFile test, so a story can
// be set before the widgets exist.
cKazMainMenu_CustomStory::cKazMainMenu_CustomStory(cGuiSet* apSet, cGuiSkin* apSkin)
    : iKazMainMenuWindow(apSet, apSkin), mvWindowSize(600, 440), mbHasStory(false),
      mpImage(nullptr), mpAuthorLabel(nullptr), mpDescriptionLabel(nullptr)
{
}

void cKazMainMenu_CustomStory::CreateGui()
{
    const float fW = mvWindowSize.x, fH = mvWindowSize.y;
    cWidgetWindow* pWindow = mpGuiSet->CreateWidgetWindow(0, cVector3f(0, 0, 5), mvWindowSize, L"");
    mpWindow = pWindow;

    // The picture lies at z 0.05, behind the labels and frame at 0.1, and is drawn at 65 percent
    // alpha so that it stays in the background.
    mpImage = mpGuiSet->CreateWidgetImage("", cVector3f(6, 75, 0.05f), cVector2f(588, 360),
                                          eGuiMaterial_Alpha, false, pWindow);
    mpImage->SetColorMul(cColor(1, 1, 1, 0.65f));
    mpAuthorLabel =
        mpGuiSet->CreateWidgetLabel(cVector3f(65, 25, 0.1f), cVector2f(0, 0), L" ", pWindow);

    const cVector2f vFrameSize(420, 345);
    cWidgetFrame* pFrame = mpGuiSet->CreateWidgetFrame(cVector3f(15, 85, 0.1f), vFrameSize, false,
                                                       pWindow, false, true);
    mpDescriptionLabel = mpGuiSet->CreateWidgetLabel(
        cVector3f(0, 0, 0), cVector2f(vFrameSize.x - 20, vFrameSize.y - 10), L"", pFrame);
    mpDescriptionLabel->SetWordWrap(true);

    // Drops the pointers from an earlier build; the GUI set owns the buttons.
    mvButtons.clear();
    const tWString vTexts[] = {Tr("MainMenu", "Continue"), Tr("CustomStory", "Start"),
                               Tr("MainMenu", "Load Game"), Tr("Global", "Cancel")};
    const tGuiCallbackFunc vFuncs[] = {PressContinue_static_gui, PressStart_static_gui,
                                       PressLoadGame_static_gui, PressBack_static_gui};

    // The first button is created before the width is known, because its default font is needed to
    // measure the texts. The loop below then gives it its real place, size and text.
    cWidgetButton* pFirst =
        mpGuiSet->CreateWidgetButton(cVector3f(0, 0, 0), cVector2f(0, 30), L"", pWindow);
    float fWidth = 0;
    if (iFontData* pFont = pFirst->GetDefaultFontType())
        for (const tWString& sText : vTexts)
        {
            const float fLength = pFont->GetLength(pFirst->GetDefaultFontSize(), sText.c_str());
            if (fLength > fWidth)
                fWidth = fLength;
        }
    // All four buttons share the width of the longest text plus 20. A longest text of 90 gives
    // 110, so x is 600 - 110 - 8 = 482, and y runs 185, 221, 257, 293.
    fWidth += 20;

    cVector3f vPos(fW - fWidth - 3 - 5, fH * 0.5f - 25 - 10, 0.1f);
    for (int i = 0; i < 4; ++i)
    {
        cWidgetButton* pButton =
            i == 0 ? pFirst
                   : mpGuiSet->CreateWidgetButton(vPos, cVector2f(fWidth, 30), vTexts[i], pWindow);
        if (i == 0)
        {
            pButton->SetPosition(vPos);
            pButton->SetSize(cVector2f(fWidth, 30));
            pButton->SetText(vTexts[i]);
        }
        pButton->AddCallback(eGuiMessage_ButtonPressed, this, vFuncs[i]);
        mvButtons.push_back(pButton);
        vPos.y += 36;
    }
    // The new widgets show nothing yet: the next choice is shown whatever it is.
    mbHasStory = false;
    msCurrentFolder.clear();
}

// Null only clears the active story and leaves the widgets as they are. Otherwise the fields are
// copied out, the story is activated, and then come the steps that depend on it being active.
void cKazMainMenu_CustomStory::SetCurrentStory(cKazCustomStorySettings* apSettings)
{
    if (apSettings == nullptr)
    {
        if (mbHasStory || gpBase->mpCustomStory)
            gpBase->SetCustomStory(nullptr);
        mbHasStory = false;
        msCurrentFolder.clear();
        return;
    }
    // Choosing the same story again does nothing, but only while it is also still the game's
    // active one. If that was changed or cleared elsewhere, the story is activated and shown
    // afresh.
    if (mbHasStory && apSettings->msFolder == msCurrentFolder && gpBase->mpCustomStory &&
        gpBase->mpCustomStory->msFolder == msCurrentFolder)
        return;

    mbHasStory = true;
    msCurrentFolder = apSettings->msFolder;
    const tString sImage = apSettings->msImgFile;
    const tWString sName =
        apSettings->msName.empty() ? Tr("CustomStory", "NoName") : apSettings->msName;
    const tWString sAuthor =
        apSettings->msAuthor.empty() ? Tr("CustomStory", "NoAuthor") : apSettings->msAuthor;
    // Must precede the description lookup and PlaceButtons, so that both the text and the check
    // for saves are made with this story active.
    apSettings->SetActive();

    tWString sDescription = Tr("CustomStoryMain", "Description");
    if (sDescription.empty())
        sDescription = Tr("CustomStory", "NoDescription");
    SetImageFile(sImage);

    if (mpWindow)
        mpWindow->SetText(sName);
    if (mpAuthorLabel)
        mpAuthorLabel->SetText(Tr("CustomStory", "By") + L" " + sAuthor);
    if (mpDescriptionLabel)
        mpDescriptionLabel->SetText(sDescription);
    PlaceButtons();
}

// Replaces the picture. The old element is destroyed and detached first, so an empty name or a
// texture that fails to load leaves no picture rather than the previous story's.
void cKazMainMenu_CustomStory::SetImageFile(const tString& asFile)
{
    if (mpImage == nullptr)
        return;
    if (mpImage->GetImage())
    {
        mpGui->DestroyGfx(mpImage->GetImage());
        mpImage->SetImage(nullptr);
    }
    if (asFile.empty())
        return;
    iTexture* pTex = gpBase->mpEngine->GetResources()->GetTextureManager()->Create2D(
        asFile, false, eTextureType_Rect);
    if (pTex == nullptr)
        return;
    mpImage->SetImage(mpGui->CreateGfxTexture(pTex, true, eGuiMaterial_Alpha, cColor(1, 1), true,
                                              cVector2f(0, 0), cVector2f(1, 1)));
}

// Stacks the visible buttons without gaps for the hidden ones. With saves they stand at y 185,
// 221, 257 and 293; without, Start moves up to 185 and Cancel to 221.
void cKazMainMenu_CustomStory::PlaceButtons()
{
    if (mvButtons.empty())
        return;
    const bool bSaves = gpBase->mpSaveHandler && gpBase->mpSaveHandler->SaveFileExists();
    // Continue's position is a fixed anchor: it is the first button, so it is either put back
    // where it was or not moved at all. Repeated calls therefore do not drift.
    cVector3f vPos = mvButtons[eStoryButton_Continue]->GetLocalPosition();
    for (size_t i = 0; i < mvButtons.size(); ++i)
    {
        cWidgetButton* pButton = mvButtons[i];
        const bool bNeedsSave = i == eStoryButton_Continue || i == eStoryButton_LoadGame;
        const bool bShown = !bNeedsSave || bSaves;
        pButton->SetEnabled(bShown);
        pButton->SetVisible(bShown);
        if (!bShown)
            continue;
        pButton->SetPosition(vPos);
        vPos.y += pButton->GetSize().y + 6;
    }
}

bool cKazMainMenu_CustomStory::PressContinue(iWidget*, const cGuiMessageData&)
{
    // The newest save that loads, read before the window is left: with none the window stays.
    tWString sFile;
    tKazSaveRecord pRecord =
        gpBase->mpSaveHandler->ReadNewestLoadableSave(gpBase->mpSettings->msProfileSavePath, sFile);
    if (!pRecord)
    {
        KazShowLoadFailed(mpGuiSet, sFile, nullptr, nullptr);
        return true;
    }
    gpBase->mpInputHandler->ChangeState(eKazInputState_Game);
    // A game needs a user configuration, so the default profile is created and selected when none
    // is loaded.
    if (gpBase->mpSettings->mpUserConfig == nullptr)
    {
        gpBase->mpSettings->CreateProfile(gpBase->mpSettings->msDefaultProfileName);
        gpBase->mpSettings->SetProfile(gpBase->mpSettings->msDefaultProfileName);
        gpBase->InitUserConfig();
    }
    cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
    pUpdater->SetContainer("Default");
    // The reset comes before the load, as it would otherwise wipe the state just restored. The
    // record is moved, so pRecord is empty after the call below.
    pUpdater->BroadcastMessageToAll(eUpdateableMessage_Reset, 0);
    gpBase->mpProgressLogHandler->CreateAndResetLogFile();
    gpBase->mpSaveHandler->LoadGameFromRecord(std::move(pRecord),
                                              gpBase->mpSettings->msProfileSavePath + sFile);
    return true;
}

bool cKazMainMenu_CustomStory::PressStart(iWidget*, const cGuiMessageData&)
{
    // With no active story there is nothing to start; the press is still reported as handled.
    if (gpBase->mpCustomStory == nullptr)
        return true;
    const tWString sCustom = gpBase->mpSettings->msProfilePath + L"custom";
    if (!cPlatform::FolderExists(sCustom))
        cPlatform::CreateFolder(sCustom);
    if (!cPlatform::FolderExists(gpBase->mpSettings->msProfileSavePath))
        cPlatform::CreateFolder(gpBase->mpSettings->msProfileSavePath);
    // Closes this window and returns to the top menu before the story starts.
    gpBase->mpMainMenu->SetWindowActive(eKazMainMenuWindow_LastEnum);
    gpBase->StartCustomStory();
    return true;
}

bool cKazMainMenu_CustomStory::PressLoadGame(iWidget*, const cGuiMessageData&)
{
    // The story stays active here, unlike in PressBack, so the load window opens with it still
    // selected.
    gpBase->mpMainMenu->SetWindowActive(eKazMainMenuWindow_LoadGame);
    return true;
}

bool cKazMainMenu_CustomStory::PressBack(iWidget*, const cGuiMessageData&)
{
    // Clears the active story before the list appears, so backing out does not leave the game set
    // to a story the player declined.
    SetCurrentStory(nullptr);
    gpBase->mpMainMenu->SetWindowActive(eKazMainMenuWindow_CustomStoryList);
    return true;
}
