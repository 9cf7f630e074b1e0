#pragma once
// Flashbacks: a flash, the world sound turned down, sepia and radial blur, the player slowed,
// then the voice lines of a ".flash" file; when the last voice is done the effects fade out
// and the level callback runs. Requests that come while one runs wait in a queue.
#include <list>
#include <vector>

#include "player/PlayerHelper.h"
#include "system/SerializeClass.h"

namespace vyr
{
    class cXmlElement;
}

class cKazFlashbackVoice
{
public:
    vyr::tString msVoiceSound;
    vyr::tString msEffectSound;
    vyr::tString msTextCat;
    vyr::tString msTextEntry;
};

class cKazFlashbackData
{
public:
    vyr::tString msFile;
    vyr::tString msCallback;
};

class cKazFlashbackData_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazFlashbackData_SaveData)

    vyr::tString msFile;
    vyr::tString msCallback;
};

class cKazPlayerFlashback : public iKazPlayerHelper
{
public:
    explicit cKazPlayerFlashback(cKazPlayer* apPlayer);

    void OnDraw(float) override {}
    void Update(float afTimeStep) override;
    void Reset() override;

    void Start(const vyr::tString& asFile, const vyr::tString& asCallback);
    // Reads the file (its extension made "flash") and queues its voices; false with a log
    // line when it cannot be read or has no "Voices" element.
    bool LoadAndPlayFlashbackFile(const vyr::tString& asFile);
    bool IsActive() const { return mbActive; }
    // The voice lines of a flashback document in order; false when it has no "Voices".
    static bool ReadVoices(vyr::cXmlElement* apRoot, std::vector<cKazFlashbackVoice>& avVoices);

    float mfRadialBlurSize;
    float mfRadialBlurStartDist;
    float mfWorldSoundVolume;
    float mfMoveSpeedMul;
    float mfRunSpeedMul;
    float mfFlashDelay;
    bool mbActive;
    float mfStartCount;
    vyr::tString msFile;
    vyr::tString msCallback;
    std::list<cKazFlashbackData> mlstQueue;
};
