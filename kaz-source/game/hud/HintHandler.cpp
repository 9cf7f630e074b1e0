/*
 * Shows one text hint at a time and remembers by name which hints were given or blocked. Add sets
 * the text and a countdown, the update fades the hint in while the countdown runs and out
 * afterwards, and the drawing uses that same alpha for label and text. A countdown above 0 means a
 * hint is showing; a spent one with alpha above 0 means it is fading out. Nothing is drawn while
 * mpFont is null, so LoadFonts has to run first.
 */
#include "hud/HintHandler.h"

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/GuiSet.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"

using namespace vyr;

cKazHintHandler::cKazHintHandler()
    : iKazUpdateable("KazHintHandler"), mpFont(nullptr), mfYPos(0), mvFontSize(0),
      mfTextDurationMul(0), mbActive(true), mfHintAlpha(0), mfHintTime(0)
{
    // The settings and their menu config have to exist before this object is built.
    cConfigFile* pMenu = gpBase->mpSettings->mpMenuConfig;
    mfYPos = pMenu->GetFloat("Hints", "YPos", 0);
    mvFontSize = pMenu->GetVector2f("Hints", "FontSize", cVector2f(0));
    mfTextDurationMul = pMenu->GetFloat("Hints", "TextDurationMul", 0);
    mLabelPulse.SetUp(0, 0, 1, 1, -1);
}

cKazHintHandler::~cKazHintHandler() {}

// Empties both name sets, so every hint can be given again. mbActive stays as it is because it is
// a user setting.
void cKazHintHandler::Reset()
{
    mfHintAlpha = 0;
    mfHintTime = 0;
    msHintText = L"";
    mlstHintsGiven.clear();
    mlstHintsBlocked.clear();
}

void cKazHintHandler::LoadFonts()
{
    tString sFont;
    cConfigFile* pMenu = gpBase->mpSettings->mpMenuConfig;
    sFont = pMenu->GetString("Hints", "DefaultFont", "");
    mpFont = LoadFont(sFont);
}

void cKazHintHandler::LoadUserConfig()
{
    if (cConfigFile* pUser = gpBase->mpSettings->mpUserConfig)
        mbActive = pUser->GetBool("Game", "ShowHints", true);
}

void cKazHintHandler::SaveUserConfig()
{
    if (cConfigFile* pUser = gpBase->mpSettings->mpUserConfig)
        pUser->SetBool("Game", "ShowHints", mbActive);
}

bool cKazHintHandler::Add(const tString& asName, const tWString& asText, float afTime)
{
    // A hint refused while another shows is not remembered: it can be given later.
    if (mfHintTime > 0)
        return false;
    if (mlstHintsBlocked.count(asName) || mlstHintsGiven.count(asName))
        return false;
    mlstHintsGiven.insert(asName);

    msHintText = gpBase->mpHelpFuncs->ParseString(asText);
    // A time of 0 or less means the length comes from the parsed text: a string duration of 4 with
    // a multiplier of 1.5 shows for 6 seconds.
    if (afTime <= 0)
        afTime = gpBase->mpHelpFuncs->GetStringDuration(msHintText) * mfTextDurationMul;
    mfHintTime = afTime;
    // A hint may arrive while the last one is still fading out, so the alpha starts from 0 again
    // instead of taking over what was left.
    mfHintAlpha = 0;
    return true;
}

void cKazHintHandler::Block(const tString& asName)
{
    mlstHintsBlocked.insert(asName);
}

void cKazHintHandler::UnBlock(const tString& asName)
{
    mlstHintsBlocked.erase(asName);
}

bool cKazHintHandler::Remove(const tString& asName)
{
    // Takes away the given mark only; a block on the name and a hint on screen are not touched.
    return mlstHintsGiven.erase(asName) != 0;
}

void cKazHintHandler::SetActive(bool abX)
{
    mbActive = abX;
    if (!abX)
    {
        // The hint vanishes at once, without the fade-out, but its name stays in the given set.
        mfHintAlpha = 0;
        mfHintTime = 0;
        msHintText = L"";
    }
}

void cKazHintHandler::Update(float afTimeStep)
{
    UpdateHintText(afTimeStep);
}

void cKazHintHandler::OnDraw(float afFrameTime)
{
    DrawHintText(afFrameTime, gpBase->mpGameHudSet);
}

void cKazHintHandler::UpdateHintText(float afTimeStep)
{
    if (!mbActive)
        return;
    if (mfHintAlpha > 0)
        mLabelPulse.Update(afTimeStep);

    if (mfHintTime > 0)
    {
        // Full alpha takes about 0.83 seconds. A hint of 0.5 seconds only reaches 0.6 and then
        // needs 1.2 seconds to fade out.
        mfHintAlpha += 1.2f * afTimeStep;
        if (mfHintAlpha > 1)
            mfHintAlpha = 1;
        mfHintTime -= afTimeStep;
    }
    else if (mfHintAlpha > 0)
    {
        mfHintAlpha = (float)((double)mfHintAlpha - 0.5 * (double)afTimeStep);
        if (mfHintAlpha < 0)
            mfHintAlpha = 0;
    }
}

void cKazHintHandler::DrawHintText(float, cGuiSet* apSet)
{
    if (!mbActive || mfHintAlpha <= 0 || apSet == nullptr || mpFont == nullptr)
        return;

    const tWString& sLabel = gpBase->mpEngine->GetResources()->Translate("Hints", "HINT:");
    // Green and blue are half the pulse value, so a pulse of 0 gives pure red and 1 a pale red.
    apSet->DrawFont(mpFont, cVector3f(400, mfYPos, 20), mvFontSize,
                    cColor(1, 0.5f * mLabelPulse.mfVal, 0.5f * mLabelPulse.mfVal, mfHintAlpha),
                    eFontAlign_Center, eGuiMaterial_FontNormal, L" %ls", sLabel.c_str());

    // The rows are measured at a fixed size whatever the font size.
    tWStringVec vRows;
    mpFont->GetWordWrapRows(680, 15, cVector2f(15), msHintText, &vRows);
    const cColor colText(1, mfHintAlpha);
    const float fTop = mfYPos + mvFontSize.y + 3;
    // A single row is centred on x 400, several rows are left-aligned from x 60. With mfYPos 50
    // and a font height of 18 the first row stands at 71 and the second at 91.
    if (vRows.size() == 1)
    {
        apSet->DrawFont(mpFont, cVector3f(400, fTop, 20), mvFontSize, colText, eFontAlign_Center,
                        eGuiMaterial_FontNormal, L" %ls", msHintText.c_str());
        return;
    }
    for (size_t i = 0; i < vRows.size(); ++i)
        apSet->DrawFont(mpFont, cVector3f(60, fTop + (float)i * (mvFontSize.y + 2), 20), mvFontSize,
                        colText, eFontAlign_Left, eGuiMaterial_FontNormal, L" %ls",
                        vRows[i].c_str());
}

void cKazHintHandler::ShowHint(const tString& asName, const tString& asEntry)
{
    Add(asName, gpBase->mpEngine->GetResources()->Translate("Hints", asEntry), 0);
}
