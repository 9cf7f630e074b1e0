/*
 * Runs three notices side by side, each with its own alpha: a timed message, a pause message and a
 * quest notice. The public calls set text and state, Update moves the alphas by the time step, and
 * OnDraw only reads them. The pause flag is mirrored in the map handler, so outside Reset it has
 * to change through SetPauseMessageActive. Font and graphics may be null; the drawing methods then
 * leave those parts out.
 */
#include "hud/MessageHandler.h"

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "map/MapHandler.h"
#include "resources/ConfigFile.h"

using namespace vyr;

cKazMessageHandler::cKazMessageHandler()
    : iKazUpdateable("KazMessageHandler"), mpBlackGfx(nullptr), mpQuestAddedIcon(nullptr),
      mpFont(nullptr), mvFontSize(0), mbShowSubtitles(true), mbShowEffectSubtitles(false),
      mfMessageAlpha(0), mfMessageTime(0), mfPauseMessageAlpha(0), mbMessageIsYesNo(false),
      mpMessageCallback(nullptr), mbQuestAddedActive(false), mfQuestAddedAlpha(0),
      mfQuestAddedTime(0)
{
    cGui* pGui = gpBase->mpEngine->GetGui();
    if (pGui)
        mpBlackGfx = pGui->CreateGfxFilledRect(cColor(0, 1), eGuiMaterial_Alpha, true);

    tString sIcon;
    cConfigFile* pMenu = gpBase->mpSettings->mpMenuConfig;
    msQuestAddedSound = pMenu->GetString("Messages", "QuestAddedSound", "");
    sIcon = pMenu->GetString("Messages", "QuestAddedIcon", "");
    mvFontSize = pMenu->GetVector2f("Messages", "GameMessageFontSize", cVector2f(0));
    if (pGui && !sIcon.empty())
        mpQuestAddedIcon = pGui->CreateGfxImage(sIcon, eGuiMaterial_Alpha, cColor(1, 1), true);
}

// The GUI elements belong to the GUI.
cKazMessageHandler::~cKazMessageHandler() {}

// Zeroing both time and alpha hides the timed message at once, without a fade. A waiting callback
// is dropped without an answer.
void cKazMessageHandler::Reset()
{
    // The pause flag is written straight: the map handler resets its own switch.
    mbPauseMessageActive = false;
    mfPauseMessageAlpha = 0;
    mbQuestAddedActive = false;
    mfQuestAddedAlpha = 0;
    mfQuestAddedTime = 0;
    mQuestAddedGlow.SetUp(0, 0, 1, 1, -1);
    mvPauseMessageRows.clear();
    mpMessageCallback = nullptr;
    mbMessageIsYesNo = false;
    mfMessageAlpha = 0;
    mfMessageTime = 0;
}

void cKazMessageHandler::OnMapEnter(cKazMap*)
{
    Reset();
}

void cKazMessageHandler::LoadFonts()
{
    mpFont = LoadFont("game_default.fnt");
}

void cKazMessageHandler::LoadUserConfig()
{
    if (cConfigFile* pUser = gpBase->mpSettings->mpUserConfig)
    {
        mbShowSubtitles = pUser->GetBool("Game", "ShowSubtitles", true);
        mbShowEffectSubtitles = pUser->GetBool("Game", "ShowEffectSubtitles", false);
    }
}

void cKazMessageHandler::SaveUserConfig()
{
    if (cConfigFile* pUser = gpBase->mpSettings->mpUserConfig)
    {
        pUser->SetBool("Game", "ShowSubtitles", mbShowSubtitles);
        pUser->SetBool("Game", "ShowEffectSubtitles", mbShowEffectSubtitles);
    }
}

// Replaces the rows with asText broken at afMaxWidth. The row height passed here, mvFontSize.y +
// 2, is also the step between rows in DrawMessage and DrawPauseMessage, so change them together.
void cKazMessageHandler::WrapInto(const tWString& asText, float afMaxWidth, tWStringVec& avRows)
{
    avRows.clear();
    if (mpFont)
        mpFont->GetWordWrapRows(afMaxWidth, mvFontSize.y + 2, mvFontSize, asText, &avRows);
    else if (!asText.empty())
        // Without a font there is nothing to measure with; the text stays one row.
        avRows.push_back(asText);
}

void cKazMessageHandler::SetMessage(const tWString& asText, float afTime)
{
    const tWString sText = gpBase->mpHelpFuncs->ParseString(asText);
    mfMessageAlpha = 0;
    if (afTime <= 0)
        afTime = gpBase->mpHelpFuncs->GetStringDuration(sText);
    // The fade-in is part of this time: with 3 seconds the text rises for 1, stays full for 2 and
    // then fades out. With 0.5 it gets no further than half alpha.
    mfMessageTime = afTime;
    WrapInto(sText, 700, mvMessageRows);
}

// If a pause message is already showing, its text and callback are replaced, the earlier callback
// gets no call, and the map simply stays halted.
void cKazMessageHandler::StartPauseMessage(const tWString& asText, bool abYesNo,
                                           iKazMessageCallback* apCallback)
{
    const tWString sText = gpBase->mpHelpFuncs->ParseString(asText);
    WrapInto(sText, 500, mvPauseMessageRows);
    mbMessageIsYesNo = abYesNo;
    mpMessageCallback = apCallback;
    SetPauseMessageActive(true);
}

void cKazMessageHandler::SetPauseMessageActive(bool abX)
{
    // The map handler hears only of changes, so closing a message that isn't open doesn't switch
    // the map on.
    if (mbPauseMessageActive == abX)
        return;
    mbPauseMessageActive = abX;
    // The map and its world stand still while the message shows.
    gpBase->mpMapHandler->SetUpdateActive(!abX);
}

void cKazMessageHandler::DoAction(eKazPlayerAction aAction, bool abPressed)
{
    if (!abPressed)
        return;
    // Closing comes before the callback, so that a callback which starts another pause message
    // keeps it open; in the other order the new message would be closed here.
    SetPauseMessageActive(false);
    if (mbMessageIsYesNo && mpMessageCallback)
    {
        if (aAction == eKazPlayerAction_Interact)
            mpMessageCallback->OnPress(true);
        else if (aAction == eKazPlayerAction_Attack)
            mpMessageCallback->OnPress(false);
    }
}

// A request during the fade-in or the hold is ignored. During the fade-out it is accepted and
// starts again from alpha 0, so the sound plays again too.
void cKazMessageHandler::StarQuestAddedMessage()
{
    if (mbQuestAddedActive)
        return;
    mbQuestAddedActive = true;
    mfQuestAddedAlpha = 0;
    mfQuestAddedTime = 0;
}

void cKazMessageHandler::Update(float afTimeStep)
{
    // Timed message: one second in, two thirds of a second out.
    if (mfMessageTime > 0)
    {
        mfMessageTime -= afTimeStep;
        mfMessageAlpha += afTimeStep;
        if (mfMessageAlpha > 1)
            mfMessageAlpha = 1;
    }
    else if (mfMessageAlpha > 0)
    {
        mfMessageAlpha -= 1.5f * afTimeStep;
        if (mfMessageAlpha < 0)
            mfMessageAlpha = 0;
    }

    bool bUpdateGlow = true;
    if (mbQuestAddedActive)
    {
        // The notice is silent until its alpha crosses 0.1, and the crossing leaves this branch,
        // so the sound plays once per notice. With steps of 0.06 the alpha goes 0.06, 0.12, and
        // the second step plays it.
        if ((double)mfQuestAddedAlpha < 0.1)
        {
            mfQuestAddedAlpha += afTimeStep;
            if ((double)mfQuestAddedAlpha >= 0.1)
                gpBase->mpHelpFuncs->PlayGuiSoundData(msQuestAddedSound, eSoundEntryType_Gui, 1.0f,
                                                      eSoundEntityType_Main, false, nullptr);
        }
        else if (mfQuestAddedAlpha < 1)
        {
            mfQuestAddedAlpha += afTimeStep;
            if (mfQuestAddedAlpha > 1)
                mfQuestAddedAlpha = 1;
        }
        else
        {
            // The hold counts from full alpha. Once it passes 3 seconds the flag drops, and later
            // steps fade the icon out over one second.
            mfQuestAddedTime += afTimeStep;
            if (mfQuestAddedTime > 3)
                mbQuestAddedActive = false;
        }
    }
    else if (mfQuestAddedAlpha > 0)
    {
        mfQuestAddedAlpha -= afTimeStep;
        if (mfQuestAddedAlpha < 0)
        {
            mfQuestAddedAlpha = 0;
            bUpdateGlow = false;
        }
    }

    if (bUpdateGlow && mfQuestAddedAlpha > 0)
        mQuestAddedGlow.Update(afTimeStep);

    if (mbPauseMessageActive)
    {
        // Twice the time step makes the fade half a second each way. The fade-out runs after the
        // map has been switched on again.
        mfPauseMessageAlpha += 2 * afTimeStep;
        if (mfPauseMessageAlpha > 1)
            mfPauseMessageAlpha = 1;
    }
    else
    {
        mfPauseMessageAlpha -= 2 * afTimeStep;
        if (mfPauseMessageAlpha < 0)
            mfPauseMessageAlpha = 0;
    }
}

void cKazMessageHandler::OnDraw(float)
{
    DrawMessage();
    DrawPauseMessage();
    DrawQuestAdded();
}

void cKazMessageHandler::DrawMessage()
{
    cGuiSet* pSet = gpBase->mpGameHudSet;
    if (mfMessageAlpha <= 0 || pSet == nullptr || mpFont == nullptr)
        return;
    // The timed message gives way in step with the pause message: 0.8 with a pause alpha of 0.25
    // becomes 0.6, and 0 once the pause message is full.
    float fAlpha = mfMessageAlpha;
    if (mfPauseMessageAlpha > 0)
        fAlpha *= 1 - mfPauseMessageAlpha;

    cVector3f vPos(400, 345, 4);
    for (const tWString& sRow : mvMessageRows)
    {
        pSet->DrawFont(sRow, mpFont, vPos, mvFontSize, cColor(1, fAlpha), eFontAlign_Center,
                       eGuiMaterial_FontNormal);
        vPos.y += mvFontSize.y + 2;
    }
}

void cKazMessageHandler::DrawPauseMessage()
{
    cGuiSet* pSet = gpBase->mpGameHudSet;
    if (mfPauseMessageAlpha <= 0 || pSet == nullptr)
        return;
    // The darkening needs no font, so it comes before the font check. The factor 0.5 caps it at
    // half alpha, which keeps the scene visible behind the text.
    if (mpBlackGfx)
        pSet->DrawGfx(mpBlackGfx, cVector3f(0, 0, 3), cVector2f(800, 600),
                      cColor(1, 0.5f * mfPauseMessageAlpha));
    if (mpFont == nullptr)
        return;

    const cColor colText(1, mfPauseMessageAlpha);
    cVector3f vPos(150, 200, 4);
    for (const tWString& sRow : mvPauseMessageRows)
    {
        pSet->DrawFont(sRow, mpFont, vPos, mvFontSize, colText, eFontAlign_Left,
                       eGuiMaterial_FontNormal);
        vPos.y += mvFontSize.y + 2;
    }

    // The key names printed below must match DoAction, where Interact answers yes and Attack
    // answers no.
    if (!mbMessageIsYesNo)
        return;
    const cVector2f vKeySize = mvFontSize - cVector2f(1);
    iKazInputControl* pInput = gpBase->mCoreHooks.mpInputControl;
    vPos.y += 10;
    pSet->DrawFont(L"Yes", mpFont, cVector3f(170, vPos.y, 4), mvFontSize, colText);
    // The name is fetched inside the call so that even a temporary string lives until the text is
    // formatted. Without an input control the brackets stay empty.
    pSet->DrawFont(mpFont, cVector3f(250, vPos.y, 4), vKeySize, colText, L"(%ls)",
                   pInput ? pInput->GetInputName("Interact").c_str() : L"");
    vPos.y += mvFontSize.y + 4;
    pSet->DrawFont(L"No", mpFont, cVector3f(170, vPos.y, 4), mvFontSize, colText);
    pSet->DrawFont(mpFont, cVector3f(250, vPos.y, 4), vKeySize, colText, L"(%ls)",
                   pInput ? pInput->GetInputName("Attack").c_str() : L"");
}

void cKazMessageHandler::DrawQuestAdded()
{
    cGuiSet* pSet = gpBase->mpGameHudSet;
    if (mfQuestAddedAlpha <= 0 || mpQuestAddedIcon == nullptr || pSet == nullptr)
        return;
    const cVector2f vSize = mpQuestAddedIcon->GetImageSize();
    // Keeps 20 units from the right and bottom edges: a 64 by 64 icon lands at 716, 516 before the
    // HUD offset is added.
    const cVector3f vPos = cVector3f(800 - vSize.x - 20, 600 - vSize.y - 20, 10) +
                           cVector3f(gpBase->mvHudVirtualOffset.x, gpBase->mvHudVirtualOffset.y, 0);
    pSet->DrawGfx(mpQuestAddedIcon, vPos, cVector2f(-1), cColor(1, mfQuestAddedAlpha));
    // Scaling by the notice's alpha lets the glow fade with the icon. The two additive passes in
    // front of it add the glow twice.
    const float fGlow = mfQuestAddedAlpha * mQuestAddedGlow.mfVal;
    for (int i = 0; i < 2; ++i)
        pSet->DrawGfx(mpQuestAddedIcon, vPos + cVector3f(0, 0, 1), cVector2f(-1), cColor(fGlow, 1),
                      eGuiMaterial_Additive);
}
