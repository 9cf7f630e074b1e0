// cKazPlayer: the player's meters (health, sanity, oil, coins), damage, the terror level with its
// sound, the focus text under the crosshair, the HUD and the player's user settings.
#include <algorithm>

#include "core/KazBase.h"
#include "core/WorldEffects.h"
#include "core/WorldHints.h"
#include "core/WorldMessages.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "map/Entity.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "player/PlayerState.h"
#include "resources/ConfigFile.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    bool PauseMessageShowing()
    {
        return gpBase->mWorldHooks.mpMessages->IsPauseMessageActive();
    }

    cSoundHandler* SoundHandler()
    {
        // Gives null when there is no engine, so callers have to check the result.
        return gpBase->mpEngine ? gpBase->mpEngine->GetSound()->GetSoundHandler() : nullptr;
    }
} // namespace

//------------------------------------------------------------------
// Meters

void cKazPlayer::SetHealth(float afHealth)
{
    // Death starts only on the step from above 0 to 0 or less. A player already at 0 or below
    // ignores further such values, and a value above 0 simply becomes the new health.
    if (mfHealth > 0)
    {
        mfHealth = afHealth;
        if (afHealth <= 0)
            mpDeath->Start();
    }
    else if (afHealth > 0)
    {
        mfHealth = afHealth;
    }
}

void cKazPlayer::AddHealth(float afAmount)
{
    if ((mfHealth >= 100 && afAmount > 0) || mfHealth < 0)
        return;
    mfHealth += afAmount;
    if (mfHealth > 100)
        mfHealth = 100;
    if (mfHealth <= 0)
        mpDeath->Start();
}

void cKazPlayer::AddSanity(float afAmount, bool abUseEffect)
{
    // At full sanity a gain ends here, so it does not set off the flash either.
    if (mfSanity >= 100 && afAmount > 0)
        return;
    mfSanity += afAmount;
    if (mfSanity > 100)
        mfSanity = 100;
    // The collapse starts when the sum falls below 0, not when it lands on 0: 20 with -30 gives
    // -10, which is stored as 0 and starts it.
    if (mfSanity < 0)
    {
        mfSanity = 0;
        mpInsanityCollapse->Start();
    }
    if (afAmount > 0 && abUseEffect)
        gpBase->mWorldHooks.mpEffects->StartSanityGainFlash();
}

void cKazPlayer::LowerSanity(float afAmount, bool abUseEffect)
{
    // A dead player loses no sanity and so cannot start a collapse from here.
    if (mfHealth <= 0)
        return;
    mfSanity -= afAmount;
    if (mfSanity < 0)
    {
        mfSanity = 0;
        mpInsanityCollapse->Start();
    }
    // This is what tells the sanity helper about the loss; a negative amount passed to AddSanity
    // does not.
    if (abUseEffect)
        mpSanity->SetSanityLost();
}

void cKazPlayer::AddLampOil(float afAmount)
{
    if (mfLampOil >= 100 && afAmount > 0)
        return;
    // Both ends are held: 95 plus 10 gives 100, and 5 minus 10 gives 0.
    mfLampOil = std::min(std::max(mfLampOil + afAmount, 0.0f), 100.0f);
}

//------------------------------------------------------------------
// Damage

void cKazPlayer::GiveDamage(float afAmount, int, eKazDamageType aType, bool abSpinHead,
                            bool abLethal)
{
    // Leaving early for a dead player keeps further hits from starting death again or adding more
    // splashes.
    if (mfHealth <= 0)
        return;
    mfHealth -= afAmount;
    mpHudEffect->AddDamageSplash(aType);
    mpHudEffect->Flash(cColor(0.6f, 0, 0, 0.5f), eGuiMaterial_Alpha, 0, 0.25f);
    if (abSpinHead)
        SpinHead(mfHeadSpinDamageSpeed);
    if (abLethal)
    {
        if (mfHealth <= 0)
            mpDeath->Start();
    }
    else if (mfHealth < 10)
    {
        // Damage that may not kill leaves at least 10: health 15 with damage 20 falls to -5 and is
        // then set to 10.
        mfHealth = 10;
    }
}

void cKazPlayer::GiveSanityDamage(float afAmount)
{
    gpBase->mWorldHooks.mpHints->ShowHint("SanityHit", "SanityHit");
    // The loss goes through LowerSanity, so a big enough hit can also start the collapse.
    LowerSanity(afAmount, true);
    mpSanity->StartHit();
}

//------------------------------------------------------------------
// Terror

void cKazPlayer::StopTerrorSound()
{
    cSoundHandler* pHandler = SoundHandler();
    // The handler is asked whether the pointer still belongs to the stored id before the sound is
    // touched, because a sound can end without this class being told. Pointer and id must
    // therefore be set and cleared together.
    if (mpTerrorSound && pHandler && pHandler->IsValid(mpTerrorSound, mlTerrorSoundID))
    {
        mpTerrorSound->Stop();
        mpTerrorSound = nullptr;
        mlTerrorSoundID = -1;
    }
}

void cKazPlayer::UpdateTerror(float afTimeStep)
{
    // Terror rises while any enemy is in the set and the player lives, and falls otherwise,
    // staying between 0 and 1. It is updated before the handler check, so the level is right even
    // without sound.
    if (!m_setTerrorEnemies.empty() && mfHealth > 0)
        mfTerror = std::min(mfTerror + afTimeStep * mfTerrorIncSpeed, 1.0f);
    else
        mfTerror = std::max(mfTerror - afTimeStep * mfTerrorDecSpeed, 0.0f);

    cSoundHandler* pHandler = SoundHandler();
    if (pHandler == nullptr)
        return;
    if (mfTerror > 0 && mpTerrorSound == nullptr)
    {
        mpTerrorSound =
            pHandler->PlayGui(msTerrorSound, true, 1, cVector3f(0, 0, 1), eSoundEntryType_Gui);
        // The pointer stays null after a failed start, so the next update tries again while there
        // is terror.
        if (mpTerrorSound == nullptr)
            return;
        // The loop starts silent, and the block below raises it to the current terror in the same
        // update.
        mpTerrorSound->SetVolumeMul(0);
        mlTerrorSoundID = mpTerrorSound->GetId();
    }
    if (mpTerrorSound && pHandler->IsValid(mpTerrorSound, mlTerrorSoundID))
    {
        mpTerrorSound->SetVolumeMul(mfTerror);
        if (mfTerror <= 0)
        {
            mpTerrorSound->Stop();
            // Clearing the pointer lets the next rise in terror start a new sound.
            mpTerrorSound = nullptr;
            mlTerrorSoundID = -1;
        }
    }
}

//------------------------------------------------------------------
// Focus text and HUD

void cKazPlayer::SetFocusText(const tWString& asText)
{
    // Setting the same text again must not reach the lines below. After "Door" is cleared the
    // previous text is "Door", which DrawHud fades out; a second clear would overwrite it with the
    // empty text and cut the fade short.
    if (asText == msFocusText)
        return;
    msPrevFocusText = msFocusText;
    msFocusText = asText;
}

void cKazPlayer::UpdateFocusText(float afTimeStep)
{
    // The text takes half a second to fade in or out, and a pause message fades it out as well.
    if (!PauseMessageShowing() && !msFocusText.empty())
        mfFocusTextAlpha = std::min(mfFocusTextAlpha + 2 * afTimeStep, 1.0f);
    else
        mfFocusTextAlpha = std::max(mfFocusTextAlpha - 2 * afTimeStep, 0.0f);
}

bool cKazPlayer::CanDrawCrossHair()
{
    if (PauseMessageShowing() || !mbScriptShowFocusIconAndCrossHair)
        return false;
    // With the user setting on, the crosshair needs no focus; with it off, it shows only for an
    // entity that can be interacted with and is within its focus distance.
    if (mbShowCrossHair)
        return true;
    return mpEntityInFocus && mpEntityInFocus->CanInteract(mpBodyInFocus) &&
           mpEntityInFocus->GetMaxFocusDistance() >= mfFocusDistance;
}

void cKazPlayer::DrawHud(float)
{
    cGuiSet* pSet = gpBase->mpGameHudSet;
    if (pSet == nullptr)
        return;

    if (CanDrawCrossHair())
    {
        cGuiGfxElement* pImage = GetCurrentStateData()->GetCrosshair();
        if (pImage)
        {
            const cVector2f vSize = pImage->GetImageSize();
            // Centres the picture on an 800 by 600 layout: a 64 by 64 picture starts at 368, 268.
            const cVector3f vPos((800 - vSize.x) / 2, (600 - vSize.y) / 2, 1);
            // The state may draw something of its own here, and by returning false it keeps the
            // plain picture from being drawn.
            if (GetCurrentStateData()->OnDrawCrossHair(pImage, vPos, vSize))
                pSet->DrawGfx(pImage, vPos, vSize, cColor(1, 1), eGuiMaterial_LastEnum);
        }
    }

    // Once the focus text is cleared, the previous one is drawn until its alpha reaches 0.
    const tWString* pText = nullptr;
    if (!msFocusText.empty())
        pText = &msFocusText;
    else if (mfFocusTextAlpha > 0)
        pText = &msPrevFocusText;
    if (pText && !pText->empty() && mpFocusFont)
    {
        tWStringVec vRows;
        // Long text wraps at a width of 500, and each further row sits 24 lower, so the second is
        // at 474.
        mpFocusFont->GetWordWrapRows(500, 22, cVector2f(22, 22), *pText, &vRows);
        for (size_t i = 0; i < vRows.size(); ++i)
            pSet->DrawFont(vRows[i], mpFocusFont, cVector3f(400, 450 + 24.0f * i, 1),
                           cVector2f(22, 22), cColor(1, 1, 1, mfFocusTextAlpha), eFontAlign_Center,
                           eGuiMaterial_FontNormal);
    }
}

eKazFocusIconStyle cKazPlayer::StringToFocusIconStyle(const tString& asStyle)
{
    // Lowering the case lets the "Simple" that SaveUserConfig writes match here. An unknown name
    // is logged and read as the default style.
    const tString sLow = cString::ToLowerCase(asStyle);
    if (sLow == "default")
        return eKazFocusIconStyle_Default;
    if (sLow == "simple")
        return eKazFocusIconStyle_Simple;
    Error("Error converting string to FocusIconStyle : '%s'\n", asStyle.c_str());
    return eKazFocusIconStyle_Default;
}

tString cKazPlayer::FocusIconStyleToString(eKazFocusIconStyle aStyle)
{
    return aStyle == eKazFocusIconStyle_Simple ? "Simple" : "Default";
}

void cKazPlayer::LoadUserConfig()
{
    cConfigFile* pUser = gpBase->mpSettings->mpUserConfig;
    // Without a user config the current values stay, and the helpers still get their message.
    if (pUser)
    {
        mbShowCrossHair = pUser->GetBool("Game", "ShowCrossHair", true);
        mFocusIconStyle =
            StringToFocusIconStyle(pUser->GetString("Game", "FocusIconStyle", "Default"));
    }
    RunHelperKazMessage(eKazUpdateableMessage_LoadUserConfig, nullptr);
}

void cKazPlayer::SaveUserConfig()
{
    cConfigFile* pUser = gpBase->mpSettings->mpUserConfig;
    if (pUser)
    {
        pUser->SetBool("Game", "ShowCrossHair", mbShowCrossHair);
        pUser->SetString("Game", "FocusIconStyle", FocusIconStyleToString(mFocusIconStyle));
    }
    RunHelperKazMessage(eKazUpdateableMessage_SaveUserConfig, nullptr);
}

void cKazPlayer::LoadFonts()
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    const tString sFont = pConfig ? pConfig->GetString("Player_General", "FocusTextFont", "") : "";
    // With no font named the pointer is null, and DrawHud then leaves out the focus text.
    mpFocusFont = sFont.empty() ? nullptr : LoadFont(sFont);
    RunHelperKazMessage(eKazUpdateableMessage_LoadFonts, nullptr);
}

void cKazPlayer::OnDeathButtonPressed()
{
    mpDeath->OnPressButton();
}
