#pragma once
// Plays a commentary icon's stream and turns the world sounds, the music and the voice lines
// down while it plays.
#include "hud/ScreenEffects.h"

namespace vyr
{
    class cMusicHandler;
    class cSoundEntry;
    class cSoundHandler;
} // namespace vyr

class cKazEffect_PlayVoice;

class cKazEffect_PlayCommentary : public iKazEffect
{
public:
    cKazEffect_PlayCommentary(vyr::cSoundHandler* apSoundHandler,
                              vyr::cMusicHandler* apMusicHandler, cKazEffect_PlayVoice* apVoice);

    void Start(const vyr::tString& asTalker, const vyr::tString& asTopic,
               const vyr::tString& asFile, int alIconId);
    // Fades the stream out; the icon is told by the caller.
    void Stop();

    void Update(float afTimeStep) override;
    void OnDraw(float) override {}
    void Reset() override;

    vyr::cSoundHandler* mpSoundHandler;
    vyr::cMusicHandler* mpMusicHandler;
    cKazEffect_PlayVoice* mpVoice;
    vyr::cSoundEntry* mpSoundEntry = nullptr;
    int mlSoundEntryId = -1;
    vyr::tString msTalker;
    vyr::tString msTopic;
    int mlIconId = -1;

    // The world-sound layer the commentary turns down.
    static const int kSoundLayer = 5;

private:
    bool StreamValid();
    void RestoreVolumes();
    void SetIconPlaying(int alIconId, bool abX);
};
