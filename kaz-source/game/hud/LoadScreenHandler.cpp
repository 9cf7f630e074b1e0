/*
 * Draws the loading pictures and runs the screen that remains after a map load. SetupLoadText
 * stores what to show, DrawGameScreen picks an entry and draws it at once, and GameScreenLoadDone
 * works out the reading time left and switches the updater to the LoadScreen container. From there
 * Update lowers the image alpha and the minimum time, then the fade, while OnDraw repaints from
 * the same fields, until Exit returns to the Default container. DrawGameScreen has to come before
 * GameScreenLoadDone, which measures the text entry picked there.
 */
#include "hud/LoadScreenHandler.h"

#include <string>

#include "core/HelpFuncs.h"
#include "core/InputActions.h"
#include "core/InputControl.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/FontData.h"
#include "graphics/Graphics.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "math/Math.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // One bit per entry of the record of shown texts.
    const int kMaxRecordedTexts = 32;
    // Update and OnDraw do nothing unless this mode is set.
    const int kModeGameScreen = 0;
    const int kModeNone = 1;
} // namespace

cKazLoadScreenHandler::cKazLoadScreenHandler()
    : iKazUpdateable("KazLoadScreenHandler"), mlTextRandomNum(0), mlPrevTextNumBitFlags(0),
      mpGui(nullptr), mpScene(nullptr), mpGraphics(nullptr), mpViewport(nullptr), mpSkin(nullptr),
      mpGuiSet(nullptr), mpFilledRect(nullptr), mvHudSize(800, 600), mvVirtualSize(800, 600),
      mvScreenOffset(0), mvOffsetPos(0), mpFont(nullptr), mvLoadingFontSize(0), mvTextFontSize(0),
      mfLoadingY(0), mfTextWithImageY(0), mfTextAloneY(0), mfImageY(0), mfTextMaxWidth(0),
      mfFadeOutTime(0), mfTextDurationMul(0), mpImage(nullptr), mfImageAlpha(1), mfFade(0),
      mfMinTimeLeft(0), mlMode(kModeNone)
{
    cEngine* pEngine = gpBase->mpEngine;
    if (pEngine)
    {
        mpGui = pEngine->GetGui();
        mpScene = pEngine->GetScene();
        mpGraphics = pEngine->GetGraphics();
    }
    if (mpGui)
    {
        mpSkin = mpGui->CreateSkin("gui_main_menu.skin");
        mpGuiSet = mpGui->CreateSet("LoadScreen", mpSkin);
        KazCalcGuiSetScreenOffset(mvHudSize, mvVirtualSize, mvScreenOffset);
        // Starting a rectangle of the virtual size at the negative offset makes it cover the whole
        // set, borders included: an offset of 100 across puts its left edge at -100.
        mvOffsetPos = cVector3f(-mvScreenOffset.x, -mvScreenOffset.y, 0);
        mpGuiSet->SetVirtualSize(mvVirtualSize, -1000, 1000, mvScreenOffset);
        // The set, like the viewport below, stays off until OnEnterContainer turns it on.
        mpGuiSet->SetActive(false);
        mpFilledRect = mpGui->CreateGfxFilledRect(cColor(1, 1), eGuiMaterial_Alpha, true);
    }
    if (mpScene)
    {
        mpViewport = mpScene->CreateViewport(nullptr, nullptr);
        mpViewport->SetActive(false);
        mpViewport->SetVisible(false);
        if (mpGuiSet)
            mpViewport->AddGuiSet(mpGuiSet);
    }

    cConfigFile* pMenu = gpBase->mpSettings->mpMenuConfig;
    mvLoadingFontSize = pMenu->GetVector2f("LoadScreen", "LoadingFontSize", cVector2f(0));
    mvTextFontSize = pMenu->GetVector2f("LoadScreen", "TextFontSize", cVector2f(0));
    mfLoadingY = pMenu->GetFloat("LoadScreen", "LoadingY", 0);
    mfTextWithImageY = pMenu->GetFloat("LoadScreen", "TextWithImageY", 0);
    mfTextAloneY = pMenu->GetFloat("LoadScreen", "TextAloneY", 0);
    mfImageY = pMenu->GetFloat("LoadScreen", "ImageY", 0);
    mfTextMaxWidth = pMenu->GetFloat("LoadScreen", "TextMaxWidth", 0);
    mfFadeOutTime = pMenu->GetFloat("LoadScreen", "FadeOutTime", 0);
    mfTextDurationMul = pMenu->GetFloat("LoadScreen", "TextDurationMul", 0);
}

// The set, skin, viewport and elements belong to the GUI and the scene.
cKazLoadScreenHandler::~cKazLoadScreenHandler() {}

// Clears the texts, the picture and the progress of the screen, but keeps the font, layout values,
// set and viewport, which are not made again here.
void cKazLoadScreenHandler::Reset()
{
    msLoadTextCat = "";
    msLoadTextEntry = "";
    msLoadTextImage = "";
    mlTextRandomNum = 0;
    mlPrevTextNumBitFlags = 0;
    mfImageAlpha = 1;
    mfFade = 0;
    mfMinTimeLeft = 0;
    mlMode = kModeNone;
    msCurrentTextEntry = "";
    msExitSound = "";
    msImageToShow = "";
    DestroyImage();
}

void cKazLoadScreenHandler::LoadFonts()
{
    tString sFont;
    cConfigFile* pMenu = gpBase->mpSettings->mpMenuConfig;
    sFont = pMenu->GetString("LoadScreen", "DefaultFont", "");
    mpFont = LoadFont(sFont);
}

void cKazLoadScreenHandler::SetupLoadText(const tString& asTextCat, const tString& asTextEntry,
                                          int alRandomNum, const tString& asImageFile)
{
    // Repeating the same setup returns early, so the record of shown entries survives.
    if (asTextCat == msLoadTextCat && asTextEntry == msLoadTextEntry &&
        alRandomNum == mlTextRandomNum && asImageFile == msLoadTextImage)
        return;
    if (alRandomNum > kMaxRecordedTexts)
        Warning("Load screen text '%s' has %d numbered entries; only the first %d are used.\n",
                asTextEntry.c_str(), alRandomNum, kMaxRecordedTexts);
    msLoadTextCat = asTextCat;
    msLoadTextEntry = asTextEntry;
    mlTextRandomNum = alRandomNum;
    msLoadTextImage = asImageFile;
    mlPrevTextNumBitFlags = 0;
}

tString cKazLoadScreenHandler::GetGameScreenTextEntry()
{
    if (msLoadTextCat.empty() || msLoadTextEntry.empty())
        return "";
    if (mlTextRandomNum <= 1)
        return msLoadTextEntry;

    // The record has a bit per entry, so only that many entries take part.
    const int lCount = mlTextRandomNum < kMaxRecordedTexts ? mlTextRandomNum : kMaxRecordedTexts;
    // Unsigned, so that the bit of the 32nd entry can be shifted and tested like the others.
    unsigned int lFlags = (unsigned int)mlPrevTextNumBitFlags;
    int lNum = cMath::RandRectl(0, lCount - 1);
    bool bFound = false;
    // Walks upwards from the random start, wrapping at the end, to the first entry not yet shown.
    // With three entries, the first two shown and a start at 0, it passes 0 and 1 and stops at 2,
    // which gives "03".
    for (int i = 0; i < lCount; ++i)
    {
        if ((lFlags & (1u << lNum)) == 0)
        {
            bFound = true;
            break;
        }
        lNum = (lNum + 1) % lCount;
    }
    if (!bFound)
    {
        // All entries have been shown, so a new pass begins; its first pick can be the entry shown
        // last.
        lFlags = 0;
        lNum = cMath::RandRectl(0, lCount - 1);
    }
    lFlags |= 1u << lNum;
    mlPrevTextNumBitFlags = (int)lFlags;

    // The tenth entry keeps its leading zero: language files name it "010".
    const int lEntry = lNum + 1;
    // The test is on the zero-based number: 0 gives "01", 9 gives "010" and 10 gives "11".
    return msLoadTextEntry + (lNum < 10 ? "0" : "") + std::to_string(lEntry);
}

void cKazLoadScreenHandler::DestroyImage()
{
    if (mpImage && mpGui)
        mpGui->DestroyGfx(mpImage);
    mpImage = nullptr;
    msImageName = "";
}

void cKazLoadScreenHandler::LoadCurrentImage(const tString& asFile)
{
    // The game screen asks for its picture on every draw; this keeps the loaded one while the name
    // is the same.
    if (mpImage && msImageName == asFile)
        return;
    DestroyImage();
    // Set after DestroyImage, which clears the name.
    msImageName = asFile;
    if (mpGui && !asFile.empty())
        mpImage = mpGui->CreateGfxTexture(asFile, eGuiMaterial_Alpha, eTextureType_Rect,
                                          cColor(1, 1), false, true);
}

void cKazLoadScreenHandler::DrawGameScreen()
{
    // The entry and picture are chosen once here and kept in fields, so the frames drawn after the
    // load show the same ones instead of picking again.
    msCurrentTextEntry = GetGameScreenTextEntry();
    msImageToShow = msLoadTextImage;
    mfImageAlpha = 1;
    DrawGameScreen(gpBase->mpHelpFuncs->GetDirectToScreenSet());
    gpBase->mpHelpFuncs->DrawSetToScreen(true, cColor(0, 0), nullptr);
}

void cKazLoadScreenHandler::DrawGameScreen(cGuiSet* apSet)
{
    LoadCurrentImage(msImageToShow);
    if (mpImage)
    {
        const cVector2f vSize = mpImage->GetImageSize();
        // Centred on x = 400, the middle of an 800 wide layout: a picture 512 wide starts at 144.
        apSet->DrawGfx(mpImage, cVector3f(400 - vSize.x / 2, mfImageY, 0.5f), cVector2f(-1),
                       cColor(1, mfImageAlpha));
    }
    if (mpFont == nullptr)
        return;

    cResources* pResources = gpBase->mpEngine->GetResources();
    if (!msCurrentTextEntry.empty())
    {
        const tWString& sText = pResources->Translate(msLoadTextCat, msCurrentTextEntry);
        tWStringVec vRows;
        mpFont->GetWordWrapRows(mfTextMaxWidth, mvTextFontSize.y, mvTextFontSize, sText, &vRows);
        // The text glides from its place under the picture to its place alone as it fades.
        const float fT = cMath::SmoothCurve(mfImageAlpha);
        // With a Y of 400 under the picture and 200 alone, a curve value of 0.25 puts the text at
        // 250.
        cVector3f vPos(400 - mfTextMaxWidth / 2, mfTextWithImageY * fT + mfTextAloneY * (1 - fT),
                       1);
        for (const tWString& sRow : vRows)
        {
            apSet->DrawFont(sRow, mpFont, vPos, mvTextFontSize, cColor(1, 1), eFontAlign_Left,
                            eGuiMaterial_FontNormal);
            // Rows are the font height plus 2 apart, so a height of 18 gives a spacing of 20.
            vPos.y += mvTextFontSize.y + 2;
        }
        // The loading word shares the alpha of the picture, so both are gone once only the text is
        // left to read.
        apSet->DrawFont(pResources->Translate("General", "Loading"), mpFont,
                        cVector3f(400, mfLoadingY, 1), mvLoadingFontSize,
                        cColor(1, 0, 0, mfImageAlpha), eFontAlign_Center, eGuiMaterial_FontNormal);
    }
    else
    {
        // With no text to read, the word takes the middle of the screen and does not follow the
        // image alpha.
        apSet->DrawFont(pResources->Translate("General", "Loading"), mpFont,
                        cVector3f(400, 300 - mvLoadingFontSize.y / 2, 1), mvLoadingFontSize,
                        cColor(1, 1), eFontAlign_Center, eGuiMaterial_FontNormal);
    }
}

void cKazLoadScreenHandler::GameScreenLoadDone(const tString& asExitSound, float afLoadTime)
{
    // 1 is fully visible and 0 fully black, as the covering rectangle is drawn with an alpha of 1
    // - mfFade.
    mfFade = 1;
    mfMinTimeLeft = 0;
    mfImageAlpha = 1;
    mlMode = kModeGameScreen;
    msExitSound = asExitSound;

    if (!msCurrentTextEntry.empty())
    {
        const tWString& sText =
            gpBase->mpEngine->GetResources()->Translate(msLoadTextCat, msCurrentTextEntry);
        // A reading time of 8 after a load of 5 leaves 3; after a load of 10 nothing is left and
        // the fade starts with the first update.
        const float fReadTime = gpBase->mpHelpFuncs->GetStringDuration(sText) * mfTextDurationMul;
        // Readable for its reading time counted from the start of the load.
        if (fReadTime > afLoadTime)
            mfMinTimeLeft = fReadTime - afLoadTime;
    }
    // Comes last, so that the mode, times and sound are already set when the container's updates
    // and draws begin.
    gpBase->mpEngine->GetUpdater()->SetContainer("LoadScreen");
}

void cKazLoadScreenHandler::OnEnterContainer(const tString&)
{
    gpBase->mCoreHooks.mpInputControl->ChangeState(eKazInputState_LoadScreen);
    if (mpViewport)
    {
        mpViewport->SetActive(true);
        mpViewport->SetVisible(true);
    }
    if (mpGuiSet)
        mpGuiSet->SetActive(true);
}

void cKazLoadScreenHandler::OnLeaveContainer(const tString&)
{
    if (mpViewport)
    {
        mpViewport->SetActive(false);
        mpViewport->SetVisible(false);
    }
    if (mpGuiSet)
        mpGuiSet->SetActive(false);
}

void cKazLoadScreenHandler::Update(float afTimeStep)
{
    if (mlMode == kModeGameScreen)
        UpdateGameState(afTimeStep);
}

void cKazLoadScreenHandler::OnDraw(float afFrameTime)
{
    if (mlMode == kModeGameScreen)
        DrawGameState(afFrameTime);
}

void cKazLoadScreenHandler::UpdateGameState(float afTimeStep)
{
    if (mfImageAlpha > 0)
    {
        // Takes about 3 time units from 1 to 0, whether or not the minimum time is still running.
        mfImageAlpha -= 0.33f * afTimeStep;
        if (mfImageAlpha < 0)
            mfImageAlpha = 0;
    }
    if (mfMinTimeLeft > 0)
    {
        mfMinTimeLeft -= afTimeStep;
        // The fade holds its value until the minimum time has run out.
        return;
    }
    // A fade time of 0 ends the screen in this step.
    mfFade = mfFadeOutTime > 0 ? mfFade - afTimeStep / mfFadeOutTime : -1;
    // Strictly below 0, so a fade that lands on exactly 0 can still be drawn fully black. With a
    // fade time of 2 and steps of 0.5 it goes 0.75, 0.5, 0.25, 0, and the fifth step exits.
    if (mfFade < 0)
    {
        mfFade = 0;
        Exit();
    }
}

void cKazLoadScreenHandler::DrawGameState(float)
{
    if (mpGuiSet == nullptr)
        return;
    // Depth orders the layers: black background at -1, picture at 0.5, text at 1 and the fading
    // black cover at 40, in front of them all.
    if (mpFilledRect)
        mpGuiSet->DrawGfx(mpFilledRect, mvOffsetPos + cVector3f(0, 0, -1), mvVirtualSize,
                          cColor(0, 1));
    DrawGameScreen(mpGuiSet);
    if (mpFilledRect)
        mpGuiSet->DrawGfx(mpFilledRect, mvOffsetPos + cVector3f(0, 0, 40), mvVirtualSize,
                          cColor(0, 1 - mfFade));
}

void cKazLoadScreenHandler::ExitPressed()
{
    // Only the wait is dropped; the fade to black still runs before Exit is called.
    if (mlMode == kModeGameScreen)
        mfMinTimeLeft = 0;
}

void cKazLoadScreenHandler::Exit()
{
    // Frees the picture between loads; the next game load screen creates it again through
    // LoadCurrentImage.
    DestroyImage();
    gpBase->mpEngine->GetUpdater()->SetContainer("Default");
    gpBase->mCoreHooks.mpInputControl->ChangeState(eKazInputState_Game);
    if (mlMode == kModeGameScreen)
        gpBase->mpHelpFuncs->PlayGuiSoundData(msExitSound, eSoundEntryType_Gui, 1.0f,
                                              eSoundEntityType_Main, false, nullptr);
}

void cKazLoadScreenHandler::DrawMenuScreen()
{
    cGuiSet* pSet = gpBase->mpHelpFuncs->GetDirectToScreenSet();
    if (pSet == nullptr || mpGui == nullptr)
        return;
    const tWString& sText = gpBase->mpEngine->GetResources()->Translate("General", "Loading");
    // Made for this one call and not kept in mpImage, so it leaves the picture of the game load
    // screen alone.
    cGuiGfxElement* pGfx = mpGui->CreateGfxTexture("menu_loading_screen.jpg", eGuiMaterial_Alpha,
                                                   eTextureType_Rect, cColor(1, 1), false, true);
    if (pGfx)
    {
        const cVector2f vSize = pGfx->GetImageSize();
        pSet->DrawGfx(pGfx, cVector3f(400 - vSize.x / 2, 300 - vSize.y / 2, 0), cVector2f(-1),
                      cColor(1, 1));
    }
    if (mpFont)
        pSet->DrawFont(sText, mpFont, cVector3f(400, 530, 1), cVector2f(20), cColor(1, 1),
                       eFontAlign_Center, eGuiMaterial_FontNormal);
    gpBase->mpHelpFuncs->DrawSetToScreen(true, cColor(0, 0), nullptr);
    // Destroyed only after the set has been drawn to the screen, because the draw queued above
    // uses it.
    if (pGfx)
        mpGui->DestroyGfx(pGfx);
}
