#pragma once
// "soundstream": a streamed sound after a delay, with an optional screen fade to a colour or
// an image, a subtitle and the player held still.
#include "graphics/Color.h"
#include "hud/InsanityEvent.h"

namespace vyr
{
    class cGuiGfxElement;
    class cSoundEntry;
} // namespace vyr

class cKazInstanityEvent_SoundStream : public iKazInstanityEvent
{
public:
    cKazInstanityEvent_SoundStream();
    ~cKazInstanityEvent_SoundStream() override;

    void Update(float afTimeStep) override;
    void OnDraw(float afFrameTime) override;
    void OnLoadData(vyr::cXmlElement* apElem) override;
    void OnStart() override;
    void OnExit() override;

    float GetFadeAlpha() const { return mfFadeAlpha; }
    const vyr::tWStringVec& GetSubtitleRows() const { return mvSubtitleRows; }

    vyr::tString msFile;
    float mfVolume = 1;
    float mfSoundDelayTime = 0.001f;
    bool mbFadeScreen = false;
    vyr::cColor mFadeColor = vyr::cColor(1, 1);
    // Rates, 1 / time.
    float mfFadeInSpeed = 1000;
    float mfFadeOutSpeed = 1000;
    vyr::tString msSubtitleCat;
    vyr::tString msSubtitleEntry;
    vyr::tString msFadeImageFile;
    bool mbDisablePlayer = false;

private:
    vyr::cGuiGfxElement* mpWhiteGfx = nullptr;
    vyr::cGuiGfxElement* mpFadeImage = nullptr;
    vyr::cSoundEntry* mpSoundEntry = nullptr;
    int mlSoundEntryId = -1;
    float mfDelayCount = 0;
    float mfFadeAlpha = 0;
    float mfFadeSpeed = 0;
    vyr::tWStringVec mvSubtitleRows;
};
