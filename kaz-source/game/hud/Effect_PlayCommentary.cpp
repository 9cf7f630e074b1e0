/*
 * Plays one commentary stream at a time and lowers the other sounds around it. Start replaces a
 * running stream and turns the volumes down, and Update waits for the stream to end, then clears
 * the icon and brings the volumes back. Stop fades the stream out early, while Reset cuts it off
 * at once.
 */
#include "hud/Effect_PlayCommentary.h"

#include "core/KazBase.h"
#include "hud/Effect_PlayVoice.h"
#include "map/CommentaryIcon.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "sound/MusicHandler.h"
#include "sound/SoundHandler.h"

using namespace vyr;

cKazEffect_PlayCommentary::cKazEffect_PlayCommentary(cSoundHandler* apSoundHandler,
                                                     cMusicHandler* apMusicHandler,
                                                     cKazEffect_PlayVoice* apVoice)
    : mpSoundHandler(apSoundHandler), mpMusicHandler(apMusicHandler), mpVoice(apVoice)
{
    // No stream is held yet, so this only sets the world layer and the music to full volume and
    // clears the ids.
    Reset();
}

// The stored pointer is checked together with its id before it is used, since the stream can end
// on its own between updates.
bool cKazEffect_PlayCommentary::StreamValid()
{
    return mpSoundEntry && mpSoundHandler && mpSoundHandler->IsValid(mpSoundEntry, mlSoundEntryId);
}

void cKazEffect_PlayCommentary::SetIconPlaying(int alIconId, bool abX)
{
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    if (pMap == nullptr || alIconId < 0)
        return;
    // The icon is looked up by id each time, so one that is gone from the current map is simply
    // passed over.
    iKazEntity* pIcon = pMap->GetEntityByID(alIconId, eKazEntityType_CommentaryIcon, -1);
    if (pIcon)
        static_cast<cKazCommentaryIcon*>(pIcon)->SetPlayingSound(abX);
}

void cKazEffect_PlayCommentary::Start(const tString& asTalker, const tString& asTopic,
                                      const tString& asFile, int alIconId)
{
    if (mpSoundEntry)
    {
        // Stop leaves the icon alone, so the old one is cleared here, before mlIconId is
        // overwritten.
        Stop();
        SetIconPlaying(mlIconId, false);
    }
    msTalker = asTalker;
    msTopic = asTopic;
    mlIconId = alIconId;
    mpSoundEntry = mpSoundHandler ? mpSoundHandler->PlayGuiStream(
                                        asFile, false, 1, cVector3f(0, 0, 1), eSoundEntryType_Gui)
                                  : nullptr;
    // If the stream does not start, the effect stays inactive and no volume is lowered.
    if (mpSoundEntry == nullptr)
        return;
    mlSoundEntryId = mpSoundEntry->GetId();
    mbActive = true;
    mpSoundHandler->FadeGlobalVolume(0.15f, 0.5f, eSoundEntryType_World, kSoundLayer, false);
    if (mpMusicHandler)
        mpMusicHandler->FadeVolumeMul(0.15f, 0.5f);
    // The voice effect keeps this factor and gives it to lines that start later as well.
    if (mpVoice)
        mpVoice->SetVolumeMul(0.1f);
}

void cKazEffect_PlayCommentary::RestoreVolumes()
{
    if (mpSoundHandler)
        mpSoundHandler->FadeGlobalVolume(1, 0.5f, eSoundEntryType_World, kSoundLayer, false);
    if (mpMusicHandler)
        mpMusicHandler->FadeVolumeMul(1, 0.5f);
    if (mpVoice)
        mpVoice->SetVolumeMul(1);
}

void cKazEffect_PlayCommentary::Update(float)
{
    // Nothing happens while the stream plays; the rest runs once it has ended, whether by itself
    // or because it could not go on.
    if (StreamValid())
        return;
    SetIconPlaying(mlIconId, false);
    mpSoundEntry = nullptr;
    mlSoundEntryId = -1;
    RestoreVolumes();
    mbActive = false;
}

void cKazEffect_PlayCommentary::Stop()
{
    if (!mbActive)
        return;
    if (StreamValid())
        mpSoundEntry->FadeOut(1);
    // The entry is dropped while it may still be fading out, so a new Start does not treat it as
    // running.
    mpSoundEntry = nullptr;
    mlSoundEntryId = -1;
    RestoreVolumes();
    mbActive = false;
}

void cKazEffect_PlayCommentary::Reset()
{
    if (StreamValid())
        mpSoundEntry->Stop();
    mpSoundEntry = nullptr;
    mlSoundEntryId = -1;
    // Sets the volumes directly, where RestoreVolumes fades them.
    if (mpSoundHandler)
        mpSoundHandler->SetGlobalVolume(1, eSoundEntryType_World, kSoundLayer);
    if (mpMusicHandler)
        mpMusicHandler->SetVolumeMul(1);
    mlIconId = -1;
    msTalker = "";
    msTopic = "";
}
