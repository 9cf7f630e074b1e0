/*
 * Plays one sound after a delay, optionally with subtitles, a screen fade and the player switched
 * off. Update works as a small state machine: mfDelayCount covers the wait, mpSoundEntry the
 * playing, and the sign of mfFadeSpeed tells fading in from fading out. There is no duration
 * setting; the event lasts as long as its sound, plus the fade-out if the screen fades. OnStart
 * may disable the player and load an image, so OnExit has to follow to undo both.
 */
#include "hud/InsanityEvent_SoundStream.h"

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_PlayVoice.h"
#include "hud/MessageHandler.h"
#include "player/Player.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

using namespace vyr;

namespace
{
    float AtLeastAMoment(float afTime)
    {
        // Times of 0 or less become a millisecond. That keeps the fade speeds finite, and it keeps
        // the delay above 0, without which Update would never start the sound.
        return afTime <= 0 ? 0.001f : afTime;
    }

    cGui* GameGui()
    {
        return gpBase->mpEngine ? gpBase->mpEngine->GetGui() : nullptr;
    }
} // namespace

cKazInstanityEvent_SoundStream::cKazInstanityEvent_SoundStream()
{
    // Made once for the life of the event and shared by all its runs, unlike the fade image, which
    // OnStart loads each time.
    if (cGui* pGui = GameGui())
        mpWhiteGfx = pGui->CreateGfxFilledRect(cColor(1, 1), eGuiMaterial_Modulative, true);
}

// The white rectangle belongs to the GUI.
cKazInstanityEvent_SoundStream::~cKazInstanityEvent_SoundStream() {}

void cKazInstanityEvent_SoundStream::OnLoadData(cXmlElement* apElem)
{
    msFile = apElem->GetAttributeString("File", "");
    mfVolume = apElem->GetAttributeFloat("Volume", 1);
    mfSoundDelayTime = AtLeastAMoment(apElem->GetAttributeFloat("SoundDelayTime", 0));
    mbFadeScreen = apElem->GetAttributeBool("FadeScreen", false);
    mFadeColor = apElem->GetAttributeColor("FadeColor", cColor(1, 1));
    // Alpha per second: a fade of 2 seconds gives 0.5, a missing time gives 1000, which is full
    // within a millisecond.
    mfFadeInSpeed = 1.0f / AtLeastAMoment(apElem->GetAttributeFloat("FadeInTime", 0));
    mfFadeOutSpeed = 1.0f / AtLeastAMoment(apElem->GetAttributeFloat("FadeOutTime", 0));
    msSubtitleCat = apElem->GetAttributeString("SubtitleCat", "");
    msSubtitleEntry = apElem->GetAttributeString("SubtitleEntry", "");
    msFadeImageFile = apElem->GetAttributeString("FadeImageFile", "");
    mbDisablePlayer = apElem->GetAttributeBool("DisablePlayer", false);
}

void cKazInstanityEvent_SoundStream::OnStart()
{
    mpFadeImage = nullptr;
    mpSoundEntry = nullptr;
    mlSoundEntryId = -1;
    mfDelayCount = mfSoundDelayTime;
    mfFadeAlpha = 0;
    mfFadeSpeed = mfFadeInSpeed;
    // OnExit switches the player on again under the same flag.
    if (mbDisablePlayer && gpBase->mpPlayer)
        gpBase->mpPlayer->SetActive(false);

    mvSubtitleRows.clear();
    if (!msSubtitleCat.empty() && !msSubtitleEntry.empty() && gpBase->mpEngine)
    {
        const tWString& sText =
            gpBase->mpEngine->GetResources()->Translate(msSubtitleCat, msSubtitleEntry);
        iFontData* pFont = gpBase->mpDefaultFont;
        // The width of 600 and the size of 18 match the way OnDraw places the rows. Without a font
        // the text is kept as one row.
        if (pFont)
            pFont->GetWordWrapRows(600, 18, cVector2f(18), sText, &mvSubtitleRows);
        else if (!sText.empty())
            mvSubtitleRows.push_back(sText);
    }
    if (!msFadeImageFile.empty())
        if (cGui* pGui = GameGui())
            mpFadeImage = pGui->CreateGfxTexture(msFadeImageFile, eGuiMaterial_Alpha,
                                                 eTextureType_Rect, cColor(1, 1), false, true);
}

void cKazInstanityEvent_SoundStream::Update(float afTimeStep)
{
    cSoundHandler* pSounds = GetSoundHandler();
    // The sound gets a single try: once the delay is used up this branch stays closed, even if the
    // stream could not be played.
    if (mpSoundEntry == nullptr && mfDelayCount > 0)
    {
        mfDelayCount -= afTimeStep;
        if (mfDelayCount <= 0 && pSounds)
        {
            mpSoundEntry = pSounds->PlayGuiStream(msFile, false, mfVolume, cVector3f(0, 0, 1),
                                                  eSoundEntryType_Gui);
            if (mpSoundEntry)
                mlSoundEntryId = mpSoundEntry->GetId();
        }
    }

    if (mbFadeScreen)
    {
        mfFadeAlpha += afTimeStep * mfFadeSpeed;
        // Reaching full alpha only holds the fade there; the event ends when the fade-out gets
        // below 0.
        if (mfFadeSpeed > 0)
        {
            if (mfFadeAlpha > 1)
                mfFadeAlpha = 1;
        }
        else if (mfFadeAlpha < 0)
        {
            mfFadeAlpha = 0;
            mbOver = true;
        }
    }

    // During the delay the entry is still null, which the test below would take for a sound that
    // has ended.
    if (mfDelayCount > 0)
        return;
    if (mpSoundEntry && pSounds && pSounds->IsValid(mpSoundEntry, mlSoundEntryId))
        return;
    // The sound has ended or never started.
    mpSoundEntry = nullptr;
    // The speed changes sign once, as later steps find it negative. If the sound ends during the
    // fade-in, the fade-out starts from the alpha reached: 0.4 at a speed of 0.5 takes 0.8
    // seconds.
    if (!mbFadeScreen)
        mbOver = true;
    else if (mfFadeSpeed > 0)
        mfFadeSpeed = -mfFadeOutSpeed;
}

void cKazInstanityEvent_SoundStream::OnDraw(float)
{
    cGuiSet* pSet = gpBase->mpGameHudSet;
    if (pSet == nullptr)
        return;

    // Subtitles follow the player's effect-subtitles setting, and give way to a voice line,
    // whose own subtitles stand in the same place.
    const cKazEffect_PlayVoice* pVoice =
        gpBase->mpEffectHandler ? gpBase->mpEffectHandler->GetPlayVoice() : nullptr;
    const bool bVoicePlays = pVoice && pVoice->mbActive;
    const bool bShowSubs = gpBase->mpMessageHandler &&
                           gpBase->mpMessageHandler->GetShowEffectSubtitles() && !bVoicePlays;
    if (!mvSubtitleRows.empty() && bShowSubs && gpBase->mpDefaultFont)
    {
        const float fRows = (float)mvSubtitleRows.size();
        // The block grows upwards from a fixed last row at y 560, so two rows stand at 540 and
        // 560.
        for (size_t i = 0; i < mvSubtitleRows.size(); ++i)
            pSet->DrawFont(mvSubtitleRows[i], gpBase->mpDefaultFont,
                           cVector3f(250, 580 - 20 * fRows + 20 * (float)i, 4), cVector2f(18),
                           cColor(1, 1), eFontAlign_Left, eGuiMaterial_FontNormal);
    }

    if (!mbFadeScreen)
        return;
    const cVector3f vPos = gpBase->mvHudVirtualStartPos;
    const cVector2f vSize = gpBase->mvHudVirtualSize;
    if (mpFadeImage)
    {
        // All four channels are scaled by the fade, so the image is invisible at 0.
        const cColor col(mFadeColor.r * mfFadeAlpha, mFadeColor.g * mfFadeAlpha,
                         mFadeColor.b * mfFadeAlpha, mFadeColor.a * mfFadeAlpha);
        pSet->DrawGfx(mpFadeImage, vPos, vSize, col);
    }
    else if (mpWhiteGfx)
    {
        // This rectangle multiplies the picture behind it, so the colour runs from white, which
        // changes nothing, to the fade colour. Fading to black at 0.5 gives 0.5 in red, green and
        // blue, half the brightness.
        const float fA = mfFadeAlpha;
        const cColor col(1 - fA + mFadeColor.r * fA, 1 - fA + mFadeColor.g * fA,
                         1 - fA + mFadeColor.b * fA, 1 - fA + mFadeColor.a * fA);
        pSet->DrawGfx(mpWhiteGfx, vPos, vSize, col);
    }
}

void cKazInstanityEvent_SoundStream::OnExit()
{
    // The image was created by OnStart for this run alone, so it is destroyed here and the pointer
    // cleared before the next one.
    if (mpFadeImage)
        if (cGui* pGui = GameGui())
            pGui->DestroyGfx(mpFadeImage);
    mpFadeImage = nullptr;
    if (mbDisablePlayer && gpBase->mpPlayer)
        gpBase->mpPlayer->SetActive(true);
    mvSubtitleRows.clear();
    // The stream is left to end by itself.
    mpSoundEntry = nullptr;
}
