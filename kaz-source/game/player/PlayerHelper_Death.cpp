/*
 * Runs the death sequence as a state machine that Start sets going and Update steps through until
 * it resets itself. In states 0 and 1 the head sinks and rolls; state 1 also darkens the screen,
 * shows the hint and holds it for reading. ResetGame then restores the player behind the black
 * screen, state 2 keeps it black for half a second and state 3 fades it away. OnDraw only reads
 * the alphas that Update computes.
 */
#include "player/PlayerHelper_Death.h"

#include <algorithm>
#include <cmath>

#include "core/InputActions.h"
#include "core/InputControl.h"
#include "core/KazBase.h"
#include "core/WorldEffects.h"
#include "core/WorldMusic.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "player/MoveState_Normal.h"
#include "player/Player.h"
#include "player/PlayerHelper_InsanityCollapse.h"
#include "player/PlayerHelper_Lantern.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "scene/Camera.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

using namespace vyr;

namespace
{
    cSoundHandler* SoundHandler()
    {
        return gpBase->mpEngine ? gpBase->mpEngine->GetSound()->GetSoundHandler() : nullptr;
    }
} // namespace

cKazPlayerDeath::cKazPlayerDeath(cKazPlayer* apPlayer)
    : iKazPlayerHelper(apPlayer, "PlayerDeath"), mbShowHints(true), mpFadeGfx(nullptr),
      mpFont(nullptr), mlStarts(0)
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    auto Get = [pConfig](const char* asKey, float afDefault)
    { return pConfig ? pConfig->GetFloat("Player_General", asKey, afDefault) : afDefault; };
    mfHeightAdd = Get("Death_HeightAdd", 0);
    mfHeightAddCrouch = Get("Death_HeightAddCrouch", 0);
    mfFadeTime = Get("Death_FadeTime", 1000);
    mfHeightAddSpeed = Get("Death_HeightAddSpeed", 0);
    mfRollSpeed = Get("Death_RollSpeed", 0);
    msStartSound = pConfig ? pConfig->GetString("Player_General", "Death_StartSound", "") : "";
    msAwakenSound = pConfig ? pConfig->GetString("Player_General", "Death_AwakenSound", "") : "";
    mfHeightAddGoal = mfHeightAdd;

    cGui* pGui = gpBase->mpEngine ? gpBase->mpEngine->GetGui() : nullptr;
    if (pGui)
        mpFadeGfx = pGui->CreateGfxFilledRect(cColor(1, 1), eGuiMaterial_Modulative);
    Reset();
}

void cKazPlayerDeath::Reset()
{
    mbActive = false;
    mlState = 0;
    mbDisableStartSound = false;
    mfHeightAddCount = 0;
    mfRoll = 0;
    mfT = 0;
    msHintCategory = "";
    msHintEntry = "";
    msHintText = L"";
    mfFadeAlpha = 0;
    mfTextAlpha = 0;
    mfWaitCount = 0;
    mfAwakeCount = 0;
}

void cKazPlayerDeath::LoadUserConfig()
{
    if (gpBase->mpSettings->mpUserConfig)
        mbShowHints = gpBase->mpSettings->mpUserConfig->GetBool("Game", "ShowDeathHints", true);
}

void cKazPlayerDeath::SaveUserConfig()
{
    if (gpBase->mpSettings->mpUserConfig)
        gpBase->mpSettings->mpUserConfig->SetBool("Game", "ShowDeathHints", mbShowHints);
}

void cKazPlayerDeath::LoadFonts()
{
    mpFont = LoadFont("game_default.fnt");
}

void cKazPlayerDeath::OnPressButton()
{
    // A wait above 5.5 ends state 1, so 100 means the wait is over. Update still asks for a text
    // alpha above 0.9, so a press on a freshly black screen lets the hint finish appearing first.
    if (mbActive && mfFadeAlpha >= 1)
        mfWaitCount = 100;
}

void cKazPlayerDeath::Start()
{
    // Counted before the active check, so a repeated call raises the counter without restarting
    // the sequence.
    ++mlStarts;
    if (mbActive)
        return;
    mbActive = true;
    ProgLog(2, L"Player died!");
    gpBase->mCoreHooks.mpInputControl->ChangeState(eKazInputState_Game);

    // The move state goes to normal first because the choice of sink depth further down reads that
    // state's crouch flag.
    mpPlayer->ChangeState(eKazPlayerState_Normal);
    mpPlayer->ChangeMoveState(eKazMoveState_Normal);
    mpPlayer->GetLantern()->SetActive(false, false, false, true);
    mpPlayer->SetCurrentHandObjectDrawn(false);
    mpPlayer->GetInsanityCollapse()->Stop();

    cResources* pResources = gpBase->mpEngine ? gpBase->mpEngine->GetResources() : nullptr;
    // Translated once here, so a SetHint during the sequence does not change the text on screen.
    if (pResources)
        msHintText = msHintCategory.empty() ? pResources->Translate("Hints", "DefaultDeath")
                                            : pResources->Translate(msHintCategory, msHintEntry);

    gpBase->mWorldHooks.mpMusic->StopAllMusic(0.2f);
    if (mbDisableStartSound)
        mbDisableStartSound = false;
    else
        PlayGuiSound(msStartSound, true, 1);

    if (cSoundHandler* pSound = SoundHandler())
    {
        pSound->FadeGlobalVolume(0, 0.15f, eSoundEntryType_World, 2, false);
        pSound->FadeGlobalSpeed(0.5f, 0.125f, eSoundEntryType_World, 2, false);
    }
    if (cKazMap* pMap = CurrentMap())
        pMap->BroadcastEnemyMessage(15, false, cVector3f(0, 0, 0), 0, 0, false, cVector3f(0, 0, 0),
                                    0, 0);

    mfHeightAddCount = 0;
    mfRoll = 0;
    auto* pNormal =
        static_cast<cKazMoveState_Normal*>(mpPlayer->GetMoveStateData(eKazMoveState_Normal));
    mfHeightAddGoal =
        mpPlayer->GetCurrentMoveState() == eKazMoveState_Normal && pNormal->mbCrouching
            ? mfHeightAddCrouch
            : mfHeightAdd;
    mlState = 0;
    mfFadeAlpha = 0;
    mfAwakeCount = 0;
    mfTextAlpha = 0;
    mfWaitCount = 0;
    mfT = 0;
}

void cKazPlayerDeath::Update(float afTimeStep)
{
    if (!mbActive)
        return;
    mfT += afTimeStep;

    if (mlState <= 1)
    {
        // The count starts at 0 and sinks to the goal, so it takes a negative goal to reach state
        // 1. With a goal of -1 and a speed of 0.5 the head is down after 2 seconds, but state 1 is
        // entered on the first step, so sinking and fading overlap.
        if (mfHeightAddCount > mfHeightAddGoal)
        {
            mfHeightAddCount =
                std::max(mfHeightAddCount - afTimeStep * mfHeightAddSpeed, mfHeightAddGoal);
            mpPlayer->SetHeadPosAdd(eKazHeadPosAdd_Death, cVector3f(0, mfHeightAddCount, 0));
            mlState = 1;
        }
        mfRoll = std::min(mfRoll + cMath::ToRad(mfRollSpeed) * afTimeStep, cMath::ToRad(65));
        mpPlayer->FadeRollTo(mfRoll, 10, 10);
    }

    if (mlState == 1)
    {
        // A fade time of 0 turns the screen black at once instead of dividing by zero. With 4, the
        // alpha reaches 0.75 after 3 seconds, and the text starts to appear just after.
        mfFadeAlpha = mfFadeTime > 0 ? mfFadeAlpha + afTimeStep / mfFadeTime : 1;
        if (mfFadeAlpha > 1)
            mfFadeAlpha = 1;
        // The text closes the gap to 1 at a rate of 0.5 per second, slowing as it nears it, and
        // needs about 4.6 seconds to pass 0.9. That is why the test below asks for 0.9 and not for
        // 1.
        if (mfFadeAlpha > 0.75f)
            mfTextAlpha = std::min(mfTextAlpha + (1 - mfTextAlpha) * 0.5f * afTimeStep, 1.0f);
        if (mfTextAlpha > 0.9f && mfFadeAlpha == 1)
        {
            mfWaitCount += afTimeStep;
            if (mfWaitCount > 5.5f || !mbShowHints)
            {
                mlState = 2;
                ResetGame();
                gpBase->mWorldHooks.mpEffects->StartFlash(0.7f, 1.2f, 2.5f);
                PlayGuiSound(msAwakenSound, false, 1);
            }
        }
    }
    else if (mlState == 2)
    {
        mfAwakeCount += afTimeStep;
        if (mfAwakeCount >= 0.5f)
            mlState = 3;
    }

    // A separate if, so the step that leaves state 2 already starts the fade back. The black takes
    // 1 / 0.75, about 1.3 seconds, to go; the text falls faster and is gone before it.
    if (mlState == 3)
    {
        mfTextAlpha -= 0.85f * afTimeStep;
        mfFadeAlpha -= 0.75f * afTimeStep;
        if (mfFadeAlpha < 0)
        {
            mfFadeAlpha = 0;
            // Reset empties the hint names, so they are copied first and put back: the chosen hint
            // stays set for the next death.
            const tString sCat = msHintCategory, sEntry = msHintEntry;
            Reset();
            msHintCategory = sCat;
            msHintEntry = sEntry;
        }
    }
}

// Undoes what the sequence did to camera, head, hands and sound, and loads the check point last.
// Health becomes 50 whatever it was, while sanity is only raised: 25 becomes 40, 70 stays 70.
void cKazPlayerDeath::ResetGame()
{
    mpPlayer->SetRoll(0);
    if (cCamera* pCam = mpPlayer->GetCamera())
    {
        pCam->SetRoll(0);
        pCam->SetPitch(0);
    }
    mpPlayer->SetHeadPosAdd(eKazHeadPosAdd_Death, cVector3f(0, 0, 0));
    mpPlayer->SetCurrentHandObjectDrawn(true);
    if (iCharacterBody* pBody = mpPlayer->GetCharacterBody())
    {
        pBody->SetForceVelocity(cVector3f(0, 0, 0));
        pBody->SetMoveSpeed(eCharDir_Forward, 0);
        pBody->SetMoveSpeed(eCharDir_Right, 0);
    }
    mpPlayer->SetHealth(50);
    if (mpPlayer->GetSanity() < 40)
        mpPlayer->SetSanity(40);
    if (cSoundHandler* pSound = SoundHandler())
    {
        pSound->FadeGlobalVolume(1, 1, eSoundEntryType_World, 2, false);
        pSound->FadeGlobalSpeed(1, 0.5f, eSoundEntryType_World, 2, false);
    }
    if (cKazMap* pMap = CurrentMap())
        pMap->LoadCheckPoint();
}

void cKazPlayerDeath::OnDraw(float)
{
    cGuiSet* pSet = gpBase->mpGameHudSet;
    if (!mbActive || pSet == nullptr)
        return;
    // The rectangle multiplies what lies behind it: white at a fade alpha of 0 changes nothing,
    // black at 1 hides everything. Its depth of 3 is below the letters, drawn at 4 to 6.
    if (mpFadeGfx)
        pSet->DrawGfx(mpFadeGfx, gpBase->mvHudVirtualStartPos + cVector3f(0, 0, 3),
                      gpBase->mvHudVirtualSize, cColor(1 - mfFadeAlpha, 1));
    if (!mbShowHints || mpFont == nullptr || mfTextAlpha <= 0)
        return;

    // Letters shrink while they appear, from 5.5 times at alpha 0 to 1.5 times at alpha 1.
    const float fScale = 1.5f + (1 - mfTextAlpha) * 4;
    tWStringVec vRows;
    // Rows are wrapped at the unscaled size of 32, so the line breaks stay put while the letters
    // shrink.
    mpFont->GetWordWrapRows(550, 32, cVector2f(32, 32), msHintText, &vRows);
    const float fGlyph = 32 * fScale;
    // The glow peaks at 1 when the text alpha is 0.5 and is 0 at both ends; 0.25 and 0.75 both
    // give 0.5.
    const float fGlow = mfTextAlpha < 0.5f ? 2 * mfTextAlpha : 1 - 2 * (mfTextAlpha - 0.5f);
    float fY = 300;
    for (const tWString& sRow : vRows)
    {
        float fX = 400 - 0.5f * mpFont->GetLength(cVector2f(fGlyph, fGlyph), sRow.c_str());
        for (size_t j = 0; j < sRow.size(); ++j)
        {
            const float fJ = static_cast<float>(j);
            // Two waves of different speed, shifted by the letter's index, move each letter by at
            // most 8.5 units and stretch its height by up to 12.75 before scaling.
            const float fW = 5 * std::sin(0.5f * mfT + 0.3f * fJ) +
                             3.5f * std::cos(0.97f * mfT - 2.73f * 0.3f * fJ);
            const tWString sChar(1, sRow[j]);
            const cVector2f vSize(fGlyph, fScale * (32 + 1.5f * std::fabs(fW)));
            const cVector3f vPos(fX, fY + fW - 16 * fScale, 6);
            pSet->DrawFont(sChar, mpFont, vPos, vSize, cColor(1, mfTextAlpha));
            pSet->DrawFont(sChar, mpFont,
                           cVector3f(fX + 0.05f * vSize.x, vPos.y + 0.05f * vSize.y, 5),
                           vSize * 1.1f, cColor(1, 0.3f * fGlow), eFontAlign_Right);
            pSet->DrawFont(sChar, mpFont,
                           cVector3f(fX + 0.15f * vSize.x, vPos.y + 0.15f * vSize.y, 4),
                           vSize * 1.3f, cColor(1, 0.2f * fGlow), eFontAlign_Right);
            // Advances by the unstretched width, so the wave never shifts the letters sideways.
            fX += mpFont->GetLength(cVector2f(fGlyph, fGlyph), sChar.c_str());
        }
        fY += 43.2f;
    }
}
