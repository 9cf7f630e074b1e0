/*
 * Runs a timed sequence in three steps: the screen flashes in, a text is shown, and both fade out.
 * Start sets up the sound, the wrapped text and the hold on the player, Update moves the steps on
 * and releases the player, and OnDraw only reads the resulting alphas. LoadFonts should run before
 * Start, because the text is wrapped there with the loaded font.
 */
#include "hud/Effect_EmotionFlash.h"

#include <algorithm>

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/GuiSet.h"
#include "hud/EffectHandler.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "resources/FontManager.h"
#include "resources/Resources.h"

using namespace vyr;

namespace
{
    // What the enemies take as "give up the player".
    const int kEnemyMessage_GiveUp = 20;
} // namespace

cKazEffect_EmotionFlash::cKazEffect_EmotionFlash(cGui* apGui) : mWhiteGfx(apGui, true) {}

void cKazEffect_EmotionFlash::Start(const tString& asTextCat, const tString& asTextEntry,
                                    const tString& asSound)
{
    mbActive = true;
    mlStep = 0;
    mfFlashAlpha = 0;

    gpBase->mpHelpFuncs->PlayGuiSoundData(asSound, eSoundEntryType_Gui, 1, eSoundEntityType_Main,
                                          true, nullptr);

    // The old rows are cleared before wrapping, so a restarted effect does not keep the last text.
    // Without a font the whole text becomes one row.
    const tWString sText = gpBase->mpEngine->GetResources()->Translate(asTextCat, asTextEntry);
    mvTextRows.clear();
    if (mpFont)
        mpFont->GetWordWrapRows(500, mvFontSize.y + 2, mvFontSize, sText, &mvTextRows);
    else
        mvTextRows.push_back(sText);

    // Reading time grows with the text: 20 characters give 20 * 0.15 + 3 = 6 seconds.
    mfTextTime = (float)sText.size() * 0.15f + 3;
    mfTextAlpha = 0;

    cKazEffectHandler* pHandler = gpBase->mpEffectHandler;
    // The hold, the narrowed view and the blur are undone in Update when the text step ends, so
    // the effect has to keep updating until then.
    pHandler->SetPlayerIsPaused(true);
    gpBase->mpPlayer->FadeFOVMulTo(0.5f, 0.5f);
    pHandler->GetRadialBlur()->FadeTo(0.15f, 3);
    pHandler->GetRadialBlur()->SetBlurStartDist(0.6f);

    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    if (pMap)
        pMap->BroadcastEnemyMessage(kEnemyMessage_GiveUp, false, cVector3f(0), 0, 0, false,
                                    cVector3f(0), 0, 0);
}

void cKazEffect_EmotionFlash::Update(float afTimeStep)
{
    cKazEffectHandler* pHandler = gpBase->mpEffectHandler;
    if (mlStep == 0)
    {
        // At 0.5 per second the flash takes two seconds to reach full strength.
        mfFlashAlpha += 0.5f * afTimeStep;
        if (mfFlashAlpha >= 1)
        {
            mfFlashAlpha = 1;
            mlStep = 1;
        }
    }
    else if (mlStep == 1)
    {
        // The text is fully visible after a third of a second; its time already runs during that
        // fade.
        mfTextAlpha = std::min(1.0f, mfTextAlpha + 3 * afTimeStep);
        mfTextTime -= afTimeStep;
        if (mfTextTime < 0)
        {
            gpBase->mpPlayer->FadeFOVMulTo(1, 0.33f);
            pHandler->SetPlayerIsPaused(false);
            pHandler->GetRadialBlur()->FadeTo(0, 1);
            mlStep = 2;
        }
    }
    else
    {
        // The text is gone after one second and the flash after about three, so the flash decides
        // when the effect ends.
        mfTextAlpha = std::max(0.0f, mfTextAlpha - afTimeStep);
        mfFlashAlpha -= 0.33f * afTimeStep;
        if (mfFlashAlpha <= 0)
            mbActive = false;
    }
}

void cKazEffect_EmotionFlash::DoAction(eKazPlayerAction, bool abPressed)
{
    // Presses during the flash or the fade out are ignored. Setting the time to 0 makes the next
    // update with a positive step go below 0 and take the normal way out.
    if (abPressed && mlStep == 1)
        mfTextTime = 0;
}

void cKazEffect_EmotionFlash::OnDraw(float)
{
    // The strength goes into the colour channels while alpha stays 1. The flash is drawn before
    // the font check, so it shows even without a font.
    mWhiteGfx.Draw(nullptr, cColor(mfFlashAlpha, mfFlashAlpha, mfFlashAlpha, 1));

    cGuiSet* pSet = gpBase->mpGameHudSet;
    if (mfTextAlpha <= 0 || mpFont == nullptr || pSet == nullptr)
        return;
    const float fRowH = mvFontSize.y + 2;
    // Centres the block on y 300: three rows of 22 start at 267. Rows wrapped at 500 from x 150
    // are centred on 400, which is where a single row is centred directly.
    cVector3f vPos(150, 300 - 0.5f * fRowH * (float)mvTextRows.size(), 4);
    const cColor col(0, 0, 0, mfTextAlpha);
    if (mvTextRows.size() == 1)
    {
        pSet->DrawFont(mvTextRows[0], mpFont, cVector3f(400, vPos.y, 4), mvFontSize, col,
                       eFontAlign_Center, eGuiMaterial_FontNormal);
        return;
    }
    for (const tWString& sRow : mvTextRows)
    {
        pSet->DrawFont(sRow, mpFont, vPos, mvFontSize, col, eFontAlign_Left,
                       eGuiMaterial_FontNormal);
        vPos.y += fRowH;
    }
}

void cKazEffect_EmotionFlash::LoadFonts()
{
    mpFont = gpBase->mpEngine->GetResources()->GetFontManager()->CreateFontData("game_default.fnt",
                                                                                16, 32, 255);
}

// Clearing the pointer makes OnDraw skip the text and allows a second call.
void cKazEffect_EmotionFlash::ClearFonts()
{
    if (mpFont)
        gpBase->mpEngine->GetResources()->GetFontManager()->Destroy(mpFont);
    mpFont = nullptr;
}
