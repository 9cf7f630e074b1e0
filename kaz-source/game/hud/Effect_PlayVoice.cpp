/*
 * Plays queued voice lines one after another, each with an optional effect sound and subtitle.
 * AddVoice fills the queue, and Update starts the next line once the current one is over. When the
 * queue runs dry, QueueOver clears the state and runs the script callback. Sounds are held as a
 * pointer with an id, and both are checked before the sound is touched.
 */
#include "hud/Effect_PlayVoice.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/GuiSet.h"
#include "hud/MessageHandler.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "sound/SoundHandler.h"

using namespace vyr;

cKazEffect_PlayVoice::cKazEffect_PlayVoice(cSoundHandler* apSoundHandler)
    : mpSoundHandler(apSoundHandler)
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    // The row width and font size come from the config, with 1 as the fallback; StartNextLine
    // wraps with them and OnDraw places the rows by them.
    mvFontSize = pConfig->GetVector2f("Effects", "VoiceTextFontSize", cVector2f(1, 1));
    mfTextRowWidth = pConfig->GetFloat("Effects", "VoiceTextRowWidth", 1);
    Reset();
}

bool cKazEffect_PlayVoice::VoiceValid()
{
    return mpVoiceSound && mpSoundHandler && mpSoundHandler->IsValid(mpVoiceSound, mlVoiceSoundId);
}

bool cKazEffect_PlayVoice::EffectValid()
{
    return mpEffectSound && mpSoundHandler &&
           mpSoundHandler->IsValid(mpEffectSound, mlEffectSoundId);
}

void cKazEffect_PlayVoice::AddVoice(const tString& asVoiceFile, const tString& asEffectFile,
                                    const tString& asTextCat, const tString& asTextEntry,
                                    bool abUsePosition, const cVector3f& avPosition,
                                    float afMinDistance, float afMaxDistance)
{
    cKazVoiceData voice;
    voice.msVoiceFile = asVoiceFile;
    voice.msEffectFile = asEffectFile;
    voice.mbUsePosition = abUsePosition;
    voice.mvPosition = avPosition;
    voice.mfMinDistance = afMinDistance;
    voice.mfMaxDistance = afMaxDistance;
    // The text is translated when the line is queued. If the category or entry is empty, the line
    // has no subtitle.
    if (!asTextCat.empty() && !asTextEntry.empty())
        voice.msText = gpBase->mpEngine->GetResources()->Translate(asTextCat, asTextEntry);
    mlstVoices.push_back(voice);
    // Nothing starts playing here; the next Update picks the line up.
    mbActive = true;
}

void cKazEffect_PlayVoice::Update(float)
{
    // Sounds of a new line start at full volume, so a lowered factor is applied again on each
    // update. A return to 1 is handled by SetVolumeMul itself.
    if (mfVolumeMul < 1)
    {
        if (VoiceValid())
            mpVoiceSound->SetVolumeMul(mfVolumeMul);
        if (EffectValid())
            mpEffectSound->SetVolumeMul(mfVolumeMul);
    }

    // A line with a voice waits for its voice only; one without waits for its effect sound.
    if (VoiceValid())
        return;
    // A null voice means the line has none, while a voice that has ended still has its pointer
    // set. That difference decides whether the effect sound is waited for.
    if (mpVoiceSound == nullptr && EffectValid())
        return;

    // The queue is over only after the last line's sound has ended, as the front line is removed
    // when it starts.
    if (mlstVoices.empty())
    {
        QueueOver();
        return;
    }
    StartNextLine();
}

// Takes the front line, starts its sounds, wraps its subtitle and removes it from the queue.
void cKazEffect_PlayVoice::StartNextLine()
{
    const cKazVoiceData voice = mlstVoices.front();
    mpVoiceSound = nullptr;
    mlVoiceSoundId = -1;
    if (mpSoundHandler)
    {
        if (voice.mbUsePosition)
        {
            // Lines with a position play in the world with their distances; the others play as a
            // GUI stream and ignore both.
            mpVoiceSound = mpSoundHandler->Play(voice.msVoiceFile, false, 1, voice.mvPosition,
                                                voice.mfMinDistance, voice.mfMaxDistance,
                                                eSoundEntryType_Gui, false, true, 0, true);
            if (!voice.msEffectFile.empty())
                mpEffectSound = mpSoundHandler->Play(voice.msEffectFile, false, 1, voice.mvPosition,
                                                     voice.mfMinDistance, voice.mfMaxDistance,
                                                     eSoundEntryType_Gui, false, true, 0, true);
        }
        else
        {
            mpVoiceSound = mpSoundHandler->PlayGuiStream(voice.msVoiceFile, false, 1,
                                                         cVector3f(0, 0, 1), eSoundEntryType_Gui);
            if (!voice.msEffectFile.empty())
                mpEffectSound = mpSoundHandler->PlayGuiStream(
                    voice.msEffectFile, false, 1, cVector3f(0, 0, 1), eSoundEntryType_Gui);
        }
    }
    if (mpVoiceSound)
        mlVoiceSoundId = mpVoiceSound->GetId();
    // Without an effect file the old pointer and id both stay, so an effect sound from an earlier
    // line can still be paused, faded or stopped.
    if (!voice.msEffectFile.empty())
        mlEffectSoundId = mpEffectSound ? mpEffectSound->GetId() : -1;

    // Cleared even when the new line has no text, so the previous subtitle does not stay on
    // screen.
    mvTextRows.clear();
    if (!voice.msText.empty())
    {
        iFontData* pFont = gpBase->mpDefaultFont;
        if (pFont)
            pFont->GetWordWrapRows(mfTextRowWidth, mvFontSize.y + 2, mvFontSize, voice.msText,
                                   &mvTextRows);
        else
            mvTextRows.push_back(voice.msText);
    }
    mlstVoices.pop_front();

    // If the last line has no sound to wait for, the queue ends now and not at the next update.
    if (mlstVoices.empty() && mpVoiceSound == nullptr && mpEffectSound == nullptr)
        QueueOver();
}

void cKazEffect_PlayVoice::QueueOver()
{
    // Reset clears the callback and sets the volume to 1, so both are saved first. The volume must
    // survive because a commentary may still be holding the voices down.
    const tString sCallback = msVoiceOverCallback;
    const float fVolumeMul = mfVolumeMul;
    Reset();
    mfVolumeMul = fVolumeMul;
    // Set before the script runs: a script that queues new voices sets the flag again, and
    // clearing it afterwards would undo that.
    mbActive = false;
    if (sCallback.empty())
        return;
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    if (pMap)
        pMap->RunScript(sCallback + "()");
}

void cKazEffect_PlayVoice::OnDraw(float)
{
    cKazMessageHandler* pMessages = gpBase->mpMessageHandler;
    cGuiSet* pSet = gpBase->mpGameHudSet;
    iFontData* pFont = gpBase->mpDefaultFont;
    if (pMessages == nullptr || !pMessages->GetShowSubtitles() || mvTextRows.empty() ||
        pSet == nullptr || pFont == nullptr)
        return;
    const float fRowH = mvFontSize.y + 2;
    // Rows are stacked upwards from y 580 and the block is centred on x 400. With a row height of
    // 20 and a width of 600, two rows start at x 100 and y 540.
    cVector3f vPos(400 - 0.5f * mfTextRowWidth, 580 - (float)mvTextRows.size() * fRowH, 4);
    for (const tWString& sRow : mvTextRows)
    {
        pSet->DrawFont(sRow, pFont, vPos, mvFontSize, cColor(1, 1, 1, 1), eFontAlign_Left,
                       eGuiMaterial_FontNormal);
        vPos.y += fRowH;
    }
}

// Fades out what is playing and drops the queue without running the callback.
void cKazEffect_PlayVoice::StopVoices(float afFadeOutSpeed)
{
    if (VoiceValid())
        mpVoiceSound->FadeOut(afFadeOutSpeed);
    if (EffectValid())
        mpEffectSound->FadeOut(afFadeOutSpeed);
    // The pointers are dropped during the fade, so VoiceDonePlaying is true at once.
    mpVoiceSound = nullptr;
    mpEffectSound = nullptr;
    mlVoiceSoundId = mlEffectSoundId = -1;
    mlstVoices.clear();
    mbActive = false;
}

// Cuts the sounds off without a fade. The validity checks need the old pointers and ids, so those
// are cleared after the stops.
void cKazEffect_PlayVoice::Reset()
{
    if (VoiceValid())
        mpVoiceSound->Stop();
    if (EffectValid())
        mpEffectSound->Stop();
    mpVoiceSound = nullptr;
    mpEffectSound = nullptr;
    mlVoiceSoundId = mlEffectSoundId = -1;
    mvTextRows.clear();
    mlstVoices.clear();
    msVoiceOverCallback = "";
    mbPaused = false;
    mfVolumeMul = 1;
}

void cKazEffect_PlayVoice::PauseCurrentVoices()
{
    // The flag makes a second pause or a stray unpause do nothing.
    if (!mbActive || mbPaused)
        return;
    mbPaused = true;
    if (VoiceValid())
        mpVoiceSound->SetPaused(true);
    if (EffectValid())
        mpEffectSound->SetPaused(true);
}

void cKazEffect_PlayVoice::UnpauseCurrentVoices()
{
    if (!mbActive || !mbPaused)
        return;
    mbPaused = false;
    if (VoiceValid())
        mpVoiceSound->SetPaused(false);
    if (EffectValid())
        mpEffectSound->SetPaused(false);
}

void cKazEffect_PlayVoice::SetVolumeMul(float afX)
{
    // Stored as well as applied, so that Update can pass it on to lines that start later.
    mfVolumeMul = afX;
    if (VoiceValid())
        mpVoiceSound->SetVolumeMul(afX);
    if (EffectValid())
        mpEffectSound->SetVolumeMul(afX);
}

bool cKazEffect_PlayVoice::VoiceDonePlaying()
{
    // Tests the pointers and not whether the sounds still play, so it turns true only after the
    // queue has been closed, stopped or reset, not at the moment the last sound ends.
    return mlstVoices.empty() && mpVoiceSound == nullptr && mpEffectSound == nullptr;
}
