/*
 * Runs the faint as three states: 0 while the head sinks, 1 while asleep and 2 while standing up.
 * Start silences and slows the world, alerts active enemies and sets the player's speed factor;
 * Update then moves through the states and clears the active flag at the end. Stop breaks off at
 * any point and eases the camera back. The sleep loop is held as a pointer together with its sound
 * ID, and the pair must be checked with the sound handler before use.
 */
#include "player/PlayerHelper_InsanityCollapse.h"

#include <algorithm>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "enemies/Enemy.h"
#include "map/Map.h"
#include "math/Math.h"
#include "player/Player.h"
#include "player/PlayerHelper_Lantern.h"
#include "resources/ConfigFile.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

using namespace vyr;

namespace
{
    cSoundHandler* SoundHandler()
    {
        // Null when there is no engine, so callers test the result before using it.
        return gpBase->mpEngine ? gpBase->mpEngine->GetSound()->GetSoundHandler() : nullptr;
    }
} // namespace

cKazPlayerInsanityCollapse::cKazPlayerInsanityCollapse(cKazPlayer* apPlayer)
    : iKazPlayerHelper(apPlayer, "KazPlayerInsanityCollapse"), mpSleepLoopSound(nullptr),
      mlSleepLoopSoundID(-1), mlStarts(0)
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    auto Get = [pConfig](const char* asKey)
    {
        // The prefix is added here: "SleepTime" reads "InsanityCollapse_SleepTime".
        return pConfig
                   ? pConfig->GetFloat("Player_General", tString("InsanityCollapse_") + asKey, 0)
                   : 0.0f;
    };
    auto GetS = [pConfig](const char* asKey)
    {
        return pConfig
                   ? pConfig->GetString("Player_General", tString("InsanityCollapse_") + asKey, "")
                   : tString();
    };
    mfHeightAddGoal = Get("HeightAddGoal");
    mfHeightAddCollapseSpeed = Get("HeightAddCollapseSpeed");
    mfHeightAddAwakeSpeed = Get("HeightAddAwakeSpeed");
    mfRollCollapseSpeed = Get("RollCollapseSpeed");
    mfSleepTime = Get("SleepTime");
    mfSleepSpeedMul = Get("SleepSpeedMul");
    mfWakeUpSpeedMul = Get("WakeUpSpeedMul");
    msStartSound = GetS("StartSound");
    msAwakenSound = GetS("AwakenSound");
    msSleepLoopSound = GetS("SleepLoopSound");
    mfSleepLoopSoundVolume = Get("SleepLoopSoundVolume");
    msSleepRandomSound = GetS("SleepRandomSound");
    mfSleepRandomMinTime = Get("SleepRandomMinTime");
    mfSleepRandomMaxTime = Get("SleepRandomMaxTime");
    mfAwakenSanity = Get("AwakenSanity");
    mbActive = false;
    mlState = 0;
    mfHeightAdd = mfRoll = mfT = mfRandomSoundCount = 0;
}

void cKazPlayerInsanityCollapse::Reset()
{
    mbActive = false;
    mlState = 0;
    mfHeightAdd = mfRoll = mfT = mfRandomSoundCount = 0;
    cSoundHandler* pSound = SoundHandler();
    // The entry may have ended on its own since Start. The ID check comes before the pointer is
    // used, and here the loop is cut at once instead of faded.
    if (pSound && mpSleepLoopSound && pSound->IsValid(mpSleepLoopSound, mlSleepLoopSoundID))
        mpSleepLoopSound->Stop();
    mpSleepLoopSound = nullptr;
    mlSleepLoopSoundID = -1;
}

void cKazPlayerInsanityCollapse::Start()
{
    ++mlStarts;
    // A call during a running collapse is counted but does not restart it, so the sleep time and
    // the sound loop carry on.
    if (mbActive)
        return;
    PlayGuiSound(msStartSound, true, 1);
    mpPlayer->ChangeState(eKazPlayerState_Normal);
    mpPlayer->ChangeMoveState(eKazMoveState_Normal);
    // The first true argument is the last one, which asks the current player state for leave. The
    // change to the normal state therefore comes first. Effects are off, so the lantern goes out
    // without its own sound.
    mpPlayer->GetLantern()->SetActive(false, false, false, true);
    mpPlayer->SetCurrentHandObjectDrawn(false);
    mpPlayer->mfInsanityCollapseSpeedMul = mfSleepSpeedMul;

    if (cSoundHandler* pSound = SoundHandler())
    {
        // World sounds fall to three quarters volume and half speed. Waking and Stop both bring
        // them back to 1, and any new way out of the collapse has to do the same.
        pSound->FadeGlobalVolume(0.75f, 0.15f, eSoundEntryType_World, 4, false);
        pSound->FadeGlobalSpeed(0.5f, 0.125f, eSoundEntryType_World, 4, false);
        if (!msSleepLoopSound.empty())
        {
            mpSleepLoopSound = pSound->PlayGui(msSleepLoopSound, true, 1);
            if (mpSleepLoopSound)
            {
                mpSleepLoopSound->FadeIn(mfSleepLoopSoundVolume, 0.2f);
                // Kept beside the pointer so later code can tell whether the entry is still this
                // sound.
                mlSleepLoopSoundID = mpSleepLoopSound->GetId();
            }
        }
    }
    // A fainting player is heard: every enemy about comes looking.
    if (cKazMap* pMap = CurrentMap())
        for (iKazEnemy* pEnemy : pMap->GetEnemyList())
            if (pEnemy->IsActive())
                pEnemy->AlertOfPlayerPresence();

    mbActive = true;
    mlState = 0;
    mfHeightAdd = mfRoll = mfT = mfRandomSoundCount = 0;
}

void cKazPlayerInsanityCollapse::Stop()
{
    if (!mbActive)
        return;
    cSoundHandler* pSound = SoundHandler();
    if (pSound)
    {
        pSound->FadeGlobalVolume(1, 0.3f, eSoundEntryType_World, 4, false);
        pSound->FadeGlobalSpeed(1, 0.5f, eSoundEntryType_World, 4, false);
        if (mpSleepLoopSound && pSound->IsValid(mpSleepLoopSound, mlSleepLoopSoundID))
            mpSleepLoopSound->FadeOut(1);
    }
    // Ending early gives back normal speed but leaves sanity as it is; only the waking step in
    // Update sets it.
    mpPlayer->mfInsanityCollapseSpeedMul = 1;
    mbActive = false;
    mlState = 0;
    mfT = mfRoll = mfHeightAdd = 0;
    mpPlayer->FadeRollTo(0, 10, 10);
    // Update does nothing once inactive, so the head is handed a move back to zero here instead of
    // being stepped up.
    mpPlayer->MoveHeadPosAdd(eKazHeadPosAdd_InsanityCollapse, cVector3f(0, 0, 0), 1, 0.1f);
}

void cKazPlayerInsanityCollapse::Update(float afTimeStep)
{
    if (!mbActive)
        return;
    // State 1 still passes through here, because the tilt may need longer than the sinking to
    // reach its end.
    if (mlState <= 1)
    {
        // The goal has to be below 0, since the height starts at 0 and state 1 is reached only by
        // sinking onto the goal. A goal of -1 at speed 0.5 takes 2 seconds.
        if (mfHeightAdd > mfHeightAddGoal)
        {
            mfHeightAdd -= afTimeStep * mfHeightAddCollapseSpeed;
            if (mfHeightAdd <= mfHeightAddGoal)
            {
                mfHeightAdd = mfHeightAddGoal;
                mlState = 1;
            }
            mpPlayer->SetHeadPosAdd(eKazHeadPosAdd_InsanityCollapse, cVector3f(0, mfHeightAdd, 0));
        }
        // The speed is set in degrees per second and stored as radians. The tilt stops at 35
        // degrees.
        mfRoll =
            std::min(mfRoll + cMath::ToRad(mfRollCollapseSpeed) * afTimeStep, cMath::ToRad(35));
        mpPlayer->FadeRollTo(mfRoll, 10, 10);
    }
    if (mlState == 1)
    {
        mfT += afTimeStep;
        mfRandomSoundCount -= afTimeStep;
        // The count starts at 0, so the first random sound comes as soon as sleep begins; later
        // ones wait a random time between the two limits.
        if (mfRandomSoundCount < 0)
        {
            PlayGuiSound(msSleepRandomSound, false, 1);
            mfRandomSoundCount = cMath::RandRectf(mfSleepRandomMinTime, mfSleepRandomMaxTime);
        }
        if (mfT > mfSleepTime)
        {
            cSoundHandler* pSound = SoundHandler();
            if (pSound)
            {
                pSound->FadeGlobalVolume(1, 0.2f, eSoundEntryType_World, 4, false);
                pSound->FadeGlobalSpeed(1, 0.25f, eSoundEntryType_World, 4, false);
                if (mpSleepLoopSound && pSound->IsValid(mpSleepLoopSound, mlSleepLoopSoundID))
                    mpSleepLoopSound->FadeOut(0.3f);
            }
            // The speed factor changes from the sleeping value to the waking one here, and goes to
            // 1 only when the player is upright.
            mpPlayer->mfInsanityCollapseSpeedMul = mfWakeUpSpeedMul;
            mpPlayer->FadeRollTo(0, 5, 6);
            mpPlayer->SetSanity(mfAwakenSanity);
            PlayGuiSound(msAwakenSound, true, 1);
            // Standing up begins on the next update, because the branch for state 2 is an else of
            // this one.
            mlState = 2;
        }
    }
    else if (mlState == 2)
    {
        if (mfHeightAdd < 0)
        {
            mfHeightAdd += afTimeStep * mfHeightAddAwakeSpeed;
            // Clamped to 0 so the head doesn't end above its rest height after a long step.
            if (mfHeightAdd >= 0)
            {
                mfHeightAdd = 0;
                mbActive = false;
                mpPlayer->mfInsanityCollapseSpeedMul = 1;
                mpPlayer->mbCrouchDisabled = false;
                mpPlayer->mbJumpDisabled = false;
            }
        }
        else
        {
            // Already at rest height: nothing to rise, the collapse is over.
            mbActive = false;
            mpPlayer->mfInsanityCollapseSpeedMul = 1;
            mpPlayer->mbCrouchDisabled = false;
            mpPlayer->mbJumpDisabled = false;
        }
        // Also written on the step that ends the collapse, which puts the head offset at exactly
        // 0.
        mpPlayer->SetHeadPosAdd(eKazHeadPosAdd_InsanityCollapse, cVector3f(0, mfHeightAdd, 0));
    }
}
