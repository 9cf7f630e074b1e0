#pragma once
// Voice lines played one after the other, each with an optional second sound, a subtitle and
// an optional place in the world. When the last line is over the map script's callback runs.
#include <list>

#include "hud/ScreenEffects.h"
#include "core/KazTypes.h"

namespace vyr
{
    class cSoundEntry;
    class cSoundHandler;
} // namespace vyr

class cKazEffect_PlayVoice : public iKazEffect
{
public:
    explicit cKazEffect_PlayVoice(vyr::cSoundHandler* apSoundHandler);

    void AddVoice(const vyr::tString& asVoiceFile, const vyr::tString& asEffectFile,
                  const vyr::tString& asTextCat, const vyr::tString& asTextEntry,
                  bool abUsePosition, const vyr::cVector3f& avPosition, float afMinDistance,
                  float afMaxDistance);
    // Drops every line without running the callback.
    void StopVoices(float afFadeOutSpeed);

    // The game screens hold the sounds while they are open.
    void PauseCurrentVoices();
    void UnpauseCurrentVoices();

    void SetVolumeMul(float afX);
    // True once the queue is empty and no line sound is held.
    bool VoiceDonePlaying();

    void Update(float afTimeStep) override;
    void OnDraw(float afFrameTime) override;
    void Reset() override;

    vyr::cSoundHandler* mpSoundHandler;
    vyr::cVector2f mvFontSize = vyr::cVector2f(1, 1);
    float mfTextRowWidth = 1;
    bool mbPaused = false;
    vyr::tString msVoiceOverCallback;
    std::list<cKazVoiceData> mlstVoices;

    vyr::cSoundEntry* mpVoiceSound = nullptr;
    int mlVoiceSoundId = -1;
    vyr::cSoundEntry* mpEffectSound = nullptr;
    int mlEffectSoundId = -1;

    vyr::tWStringVec mvTextRows;
    float mfVolumeMul = 1;

private:
    bool VoiceValid();
    bool EffectValid();
    void StartNextLine();
    void QueueOver();
};
