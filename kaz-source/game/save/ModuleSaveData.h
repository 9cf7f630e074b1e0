#pragma once
// The game modules' parts of a saved game: the music playing and its priority slots, the
// screen and post-effect fades, queued voices and world-sound layers, the global script
// variables, the hints given and blocked, the insanity countdown and sets, and the load
// screen's text. Field order is the file's.
#include "core/KazTypes.h"
#include "system/Container.h"
#include "system/MultipleSettingsHandler.h"
#include "system/SerializeClass.h"

class cKazMap;
class cKazMusicHandler;
class cKazEffectHandler;
class cKazGlobalDataHandler;
class cKazHintHandler;
class cKazInsanityHandler;
class cKazLoadScreenHandler;

class cKazGlobalDataHandler_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazGlobalDataHandler_SaveData)

    void FromGlobalDataHandler(cKazGlobalDataHandler* apHandler);
    // A later variable of a name already restored is dropped.
    void ToGlobalDataHandler(cKazMap* apMap, cKazGlobalDataHandler* apHandler);

    // In ascending name order.
    vyr::cContainerList<cKazScriptVar> mlstVars;
};

class cKazLoadScreenHandler_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazLoadScreenHandler_SaveData)

    void FromLoadScreenHandler(cKazLoadScreenHandler* apHandler);
    void ToLoadScreenHandler(cKazMap* apMap, cKazLoadScreenHandler* apHandler);

    vyr::tString msLoadTextCat;
    vyr::tString msLoadTextEntry;
    vyr::tString msLoadTextImage;
    int mlTextRandomNum = 0;
    int mlPrevTextNumBitFlags = 0;
};

class cKazMusicHandler_Music_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazMusicHandler_Music_SaveData)

    vyr::tString msFile;
    float mfVolume = 0;
    bool mbLoop = false;
    bool mbResume = false;
    bool mbSpecialEffect = false;
};

class cKazMusicHandler_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazMusicHandler_SaveData)

    void FromMusicHandler(cKazMusicHandler* apHandler);
    // The song goes on where it was, at its volume and fade; the slots and enemy sets follow.
    void ToMusicHandler(cKazMap* apMap, cKazMusicHandler* apHandler);

    vyr::tString msCurrentMusic;
    float mfCurrentMusicVolume = 0;
    float mfCurrentMusicVolumeAdd = 0;
    float mfCurrentMusicMaxVolume = 0;
    float mfCurrentMusicTime = 0;
    bool mbCurrentMusicLoop = false;
    int mlCurrentMaxPrio = -1;
    bool mbEnemyClosePlaying = false;
    bool mbAttackPlaying = false;
    bool mbSearchPlaying = false;
    // Slot 0 first.
    vyr::cContainerVec<cKazMusicHandler_Music_SaveData> mvMusic;
    vyr::cContainerVec<int32_t> mvAttackerIDs;
    vyr::cContainerVec<int32_t> mvSearcherIDs;
};

// One layer of the sound handler's global volume or speed.
class cKazEffectHandler_SoundMul_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazEffectHandler_SoundMul_SaveData)

    // A null entry is saved as a layer that does not exist.
    void FromEntry(vyr::cMultipleSettingsHandler::cGSEntry* apEntry);
    void ToEntry(int alIndex, vyr::cMultipleSettingsHandler* apSettings);

    bool mbActive = false;
    float mfVal = 1;
    float mfDest = 1;
    float mfSpeed = 0;
    int mTypes = 0;
    bool mbDestroyAtDest = false;
};

class cKazEffectHandler_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazEffectHandler_SaveData)

    void FromEffectHandler(cKazEffectHandler* apHandler);
    // The post effects pick up their values on the effects' next update. Queued voices start
    // from there too: nothing is played here.
    void ToEffectHandler(cKazMap* apMap, cKazEffectHandler* apHandler);

    // Layers 0 to 4 are the game's and are kept; 5 belongs to commentary playback.
    static const int kKeptSoundLayers = 5;

    bool mbFade_Active = false;
    float mfFade_GoalAlpha = 0;
    float mfFade_Alpha = 0;
    float mfFade_FadeSpeed = 0;
    bool mbImageTrail_Active = false;
    float mfImageTrail_Amount = 0;
    float mfImageTrail_AmountGoal = 0;
    float mfImageTrail_FadeSpeed = 0;
    bool mbSepiaColor_Active = false;
    float mfSepiaColor_Amount = 0;
    float mfSepiaColor_AmountGoal = 0;
    float mfSepiaColor_FadeSpeed = 0;
    bool mbRadialBlur_Active = false;
    float mfRadialBlur_Size = 0;
    float mfRadialBlur_BlurStartDist = 0;
    float mfRadialBlur_SizeGoal = 0;
    float mfRadialBlur_FadeSpeed = 0;
    vyr::tString msVoiceOverCallback;
    bool mbVoiceActive = false;
    // Queued and not started yet; the line playing has left the queue.
    vyr::cContainerVec<cKazVoiceData> mvVoiceData;
    vyr::cContainerVec<cKazEffectHandler_SoundMul_SaveData> mvGlobalSoundVolumeMul;
    vyr::cContainerVec<cKazEffectHandler_SoundMul_SaveData> mvGlobalSoundSpeedMul;
};

class cKazHintHandler_Hint_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazHintHandler_Hint_SaveData)

    vyr::tString msName;
};

class cKazHintHandler_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazHintHandler_SaveData)

    void FromHintHandler(cKazHintHandler* apHandler);
    // The hint on screen is left as it is.
    void ToHintHandler(cKazMap* apMap, cKazHintHandler* apHandler);

    // Each in ascending name order.
    vyr::cContainerList<cKazHintHandler_Hint_SaveData> mlstHintsGiven;
    vyr::cContainerList<cKazHintHandler_Hint_SaveData> mlstHintsBlocked;
};

class cKazInsanityHandler_Event_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazInsanityHandler_Event_SaveData)

    bool mbUsed = false;
};

class cKazInsanityHandler_Set_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazInsanityHandler_Set_SaveData)

    vyr::tString msName;
};

class cKazInsanityHandler_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazInsanityHandler_SaveData)

    void FromInsanityHandler(cKazInsanityHandler* apHandler);
    // Used flags only when the event count still matches the loaded events file.
    void ToInsanityHandler(cKazMap* apMap, cKazInsanityHandler* apHandler);

    float mfNewEventCount = 0;
    // In the handler's event order.
    vyr::cContainerVec<cKazInsanityHandler_Event_SaveData> mvEvents;
    // In ascending name order.
    vyr::cContainerVec<cKazInsanityHandler_Set_SaveData> mvDisabledSets;
};
