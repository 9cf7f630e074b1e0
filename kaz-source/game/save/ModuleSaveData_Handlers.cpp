// cKazMusicHandler_SaveData, cKazEffectHandler_SaveData, cKazInsanityHandler_SaveData: the
// music, effect and insanity parts of a saved game.
#include <algorithm>
#include <cmath>

#include "core/KazBase.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "graphics/PostEffect.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_PlayVoice.h"
#include "hud/InsanityEvent.h"
#include "hud/InsanityHandler.h"
#include "hud/MusicHandler.h"
#include "map/Map.h"
#include "save/ModuleSaveData.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "sound/SoundChannel.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

// Copies the live state of three handlers into plain serializable records and writes it back on
// load. The tables name the fields that go into the file. Each From method fills what its matching
// To method reads, so a pair must agree on order and meaning. Enemies are stored as entity ids and
// looked up in the map again. Floats read back pass through Finite or Volume, and slots, sound
// layers and events are matched by index. The song and the sound multipliers belong to the engine,
// which may have no sound at all.
VYR_SERIALIZE_BEGIN_ROOT(cKazMusicHandler_Music_SaveData)
VYR_SERIALIZE_VAR(msFile, eSerializeType_String)
VYR_SERIALIZE_VAR(mfVolume, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbLoop, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbResume, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbSpecialEffect, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazMusicHandler_Music_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cKazMusicHandler_SaveData)
VYR_SERIALIZE_VAR(msCurrentMusic, eSerializeType_String)
VYR_SERIALIZE_VAR(mfCurrentMusicVolume, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfCurrentMusicVolumeAdd, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfCurrentMusicMaxVolume, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfCurrentMusicTime, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbCurrentMusicLoop, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mlCurrentMaxPrio, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbEnemyClosePlaying, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbAttackPlaying, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbSearchPlaying, eSerializeType_Bool)
VYR_SERIALIZE_CONTAINER(mvMusic, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvAttackerIDs, eSerializeType_Int32)
VYR_SERIALIZE_CONTAINER(mvSearcherIDs, eSerializeType_Int32)
VYR_SERIALIZE_END(cKazMusicHandler_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cKazEffectHandler_SoundMul_SaveData)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfVal, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfDest, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mTypes, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbDestroyAtDest, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazEffectHandler_SoundMul_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cKazEffectHandler_SaveData)
VYR_SERIALIZE_VAR(mbFade_Active, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfFade_GoalAlpha, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFade_Alpha, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFade_FadeSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbImageTrail_Active, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfImageTrail_Amount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfImageTrail_AmountGoal, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfImageTrail_FadeSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbSepiaColor_Active, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfSepiaColor_Amount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfSepiaColor_AmountGoal, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfSepiaColor_FadeSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbRadialBlur_Active, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfRadialBlur_Size, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfRadialBlur_BlurStartDist, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfRadialBlur_SizeGoal, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfRadialBlur_FadeSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(msVoiceOverCallback, eSerializeType_String)
VYR_SERIALIZE_VAR(mbVoiceActive, eSerializeType_Bool)
VYR_SERIALIZE_CONTAINER(mvVoiceData, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvGlobalSoundVolumeMul, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvGlobalSoundSpeedMul, eSerializeType_Class)
VYR_SERIALIZE_END(cKazEffectHandler_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cKazInsanityHandler_Event_SaveData)
VYR_SERIALIZE_VAR(mbUsed, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazInsanityHandler_Event_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cKazInsanityHandler_Set_SaveData)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_END(cKazInsanityHandler_Set_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cKazInsanityHandler_SaveData)
VYR_SERIALIZE_VAR(mfNewEventCount, eSerializeType_Float32)
VYR_SERIALIZE_CONTAINER(mvEvents, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvDisabledSets, eSerializeType_Class)
VYR_SERIALIZE_END(cKazInsanityHandler_SaveData)

namespace
{
    // A number from a file that is not finite counts as 0.
    float Finite(float afX)
    {
        // Catches NaN as well as both infinities, so an infinite value becomes 0 and not some
        // largest allowed value.
        return std::isfinite(afX) ? afX : 0.0f;
    }

    // Brings a saved volume into 0 to 1: 1.7 gives 1, -0.2 gives 0, 0.4 stays 0.4, and NaN or
    // infinity gives 0.
    float Volume(float afX)
    {
        // Finite has to run innermost: every comparison with NaN is false, so std::max and
        // std::min alone would hand a NaN straight through.
        return std::min(std::max(Finite(afX), 0.0f), 1.0f);
    }

    // Null when the engine has no sound system; the effect save and load then skip the multipliers
    // and keep the rest.
    cSoundHandler* SoundHandler()
    {
        return gpBase->mpEngine->GetSound() ? gpBase->mpEngine->GetSound()->GetSoundHandler()
                                            : nullptr;
    }

    // The engine's own music player, which owns the playing song. It is a different object from
    // the cKazMusicHandler that the save methods are given, and it is null without a sound system.
    cMusicHandler* EngineMusic()
    {
        return gpBase->mpEngine->GetSound() ? gpBase->mpEngine->GetSound()->GetMusicHandler()
                                            : nullptr;
    }

    // Turns saved ids back into enemies and adds them to the handler's set for aKind. The entities
    // must already be in the map. With ids 12 and 40, where 40 is now a door, 12 is added and 40
    // only gives a warning. Without a map, each id ends in a warning.
    void PutEnemies(cKazMap* apMap, cKazMusicHandler* apHandler, eKazEnemyMusic aKind,
                    const cContainerVec<int32_t>& avIDs)
    {
        for (int lID : avIDs.mvVector)
        {
            iKazEntity* pEntity =
                apMap ? apMap->GetEntityByID(lID, eKazEntityType_LastEnum, -1) : nullptr;
            // The type tag is tested before the cast, and the cast itself gives null if the object
            // is not an iKazEnemy after all; both cases fall into the warning below.
            iKazEnemy* pEnemy = pEntity && pEntity->GetEntityType() == eKazEntityType_Enemy
                                    ? dynamic_cast<iKazEnemy*>(pEntity)
                                    : nullptr;
            if (pEnemy == nullptr)
            {
                Warning("Could not find entity with id %d\n", lID);
                // One lost enemy does not stop the load; the ids after it are still tried.
                continue;
            }
            apHandler->AddEnemy(aKind, pEnemy);
        }
    }
} // namespace

//------------------------------------------------------------------
// Music

void cKazMusicHandler_SaveData::FromMusicHandler(cKazMusicHandler* apHandler)
{
    // The song is read from the engine and not from apHandler, since file, current volume and
    // elapsed time are known only there.
    cMusicHandler* pEngineMusic = EngineMusic();
    cMusicEntry* pSong = pEngineMusic ? pEngineMusic->GetCurrentSong() : nullptr;
    if (pSong)
    {
        msCurrentMusic = pSong->msFileName;
        // Maximum, current volume and change are kept separately, so that a song caught in the
        // middle of a fade can go on from the same point.
        mfCurrentMusicMaxVolume = pSong->mfMaxVolume;
        mfCurrentMusicVolume = pSong->mfVolume;
        mfCurrentMusicVolumeAdd = pSong->mfVolumeAdd;
        mbCurrentMusicLoop = pSong->mbLoop;
        // A song entry can be without a stream; its time is then stored as 0, the start of the
        // song.
        mfCurrentMusicTime =
            pSong->mpStream ? static_cast<float>(pSong->mpStream->GetElapsedTime()) : 0.0f;
    }
    else
    {
        // The empty name alone marks that no song was playing. ToMusicHandler tests it first and
        // then reads none of the other song fields, so they need no reset.
        msCurrentMusic = "";
    }

    // The index of the playing slot in mvMusic, or -1 for none; ToMusicHandler checks it against
    // the slot count before using it.
    mlCurrentMaxPrio = apHandler->mlCurrentMaxPrio;
    mbEnemyClosePlaying = apHandler->mbEnemyClosePlaying;
    mbAttackPlaying = apHandler->mbAttackPlaying;
    mbSearchPlaying = apHandler->mbSearchPlaying;

    // One record for each slot, in slot order. The position is the only link between the two, as
    // no slot number is stored.
    mvMusic.mvVector.resize(apHandler->mvMusic.size());
    for (size_t i = 0; i < apHandler->mvMusic.size(); ++i)
    {
        const cKazMusic& slot = apHandler->mvMusic[i];
        cKazMusicHandler_Music_SaveData& record = mvMusic.mvVector[i];
        record.msFile = slot.msFile;
        record.mfVolume = slot.mfVolume;
        record.mbLoop = slot.mbLoop;
        record.mbResume = slot.mbResume;
        record.mbSpecialEffect = slot.mbSpecialEffect;
    }

    // Pointers mean nothing in a later run, so the attacking and searching enemies are stored by
    // id; PutEnemies reverses this.
    for (iKazEnemy* pEnemy : apHandler->mvEnemySets[eKazEnemyMusic_Attack])
        mvAttackerIDs.mvVector.push_back(pEnemy->GetID());
    for (iKazEnemy* pEnemy : apHandler->mvEnemySets[eKazEnemyMusic_Search])
        mvSearcherIDs.mvVector.push_back(pEnemy->GetID());
}

// Restores in four steps: the engine's song, the handler's slot index and flags, the contents of
// the slots, and last the enemies, which go in through AddEnemy once the rest is in place. Each
// number from the file is limited before it is used.
void cKazMusicHandler_SaveData::ToMusicHandler(cKazMap* apMap, cKazMusicHandler* apHandler)
{
    // Played on the engine directly, then put back where it was: the module's own Play would
    // fade it in from silence. A playing stream cannot be moved, so the song starts at its
    // saved time through the engine's resume position.
    cMusicHandler* pEngineMusic = EngineMusic();
    // Skipped when the save had no song or the engine has no sound; the handler's own state below
    // is restored either way.
    if (!msCurrentMusic.empty() && pEngineMusic)
    {
        // Has to be set before Play, which takes its start position from here. A time of 83.5 is
        // kept, while -4 or NaN starts the song from 0.
        pEngineMusic->GetResumeEntry(msCurrentMusic)->mfPos =
            std::max(Finite(mfCurrentMusicTime), 0.0f);
        // The current song is asked for only when Play succeeds. After a failed Play it could be
        // another song, and the saved volumes would be written onto that one.
        cMusicEntry* pSong = pEngineMusic->Play(msCurrentMusic, Volume(mfCurrentMusicMaxVolume),
                                                0.1f, mbCurrentMusicLoop, true)
                                 ? pEngineMusic->GetCurrentSong()
                                 : nullptr;
        if (pSong)
        {
            // Overwrites the fade that Play has just set up. A song saved at volume 0.3 on its way
            // to 0.8 goes on from 0.3 instead of rising from silence.
            pSong->mfMaxVolume = Volume(mfCurrentMusicMaxVolume);
            pSong->mfVolume = Volume(mfCurrentMusicVolume);
            // Only made finite, not limited with Volume: a falling fade has a negative change,
            // which Volume would turn into 0.
            pSong->mfVolumeAdd = Finite(mfCurrentMusicVolumeAdd);
            // The entry's volume is just a number until it reaches the stream. It is scaled by the
            // engine's multiplier, so 0.5 with a multiplier of 0.8 sets the stream to 0.4.
            if (pSong->mpStream)
                pSong->mpStream->SetVolume(pSong->mfVolume * pEngineMusic->GetVolumeMul());
            pSong->mbLoop = mbCurrentMusicLoop;
        }
    }

    // The playing slot indexes the slots: one past them would read outside.
    const int lSlots = static_cast<int>(apHandler->mvMusic.size());
    // -1 is valid and means that no slot is playing. With 10 slots the accepted range is -1 to 9;
    // both -2 and 10 are refused.
    if (mlCurrentMaxPrio < -1 || mlCurrentMaxPrio >= lSlots)
    {
        Warning("Saved music priority %d is not a slot; no slot is playing\n", mlCurrentMaxPrio);
        apHandler->mlCurrentMaxPrio = -1;
    }
    else
    {
        apHandler->mlCurrentMaxPrio = mlCurrentMaxPrio;
    }
    apHandler->mbEnemyClosePlaying = mbEnemyClosePlaying;
    apHandler->mbAttackPlaying = mbAttackPlaying;
    apHandler->mbSearchPlaying = mbSearchPlaying;

    // Stops at the shorter of the two lists. With 12 records and 10 slots, the last two records
    // are dropped; with 6 records, slots 6 to 9 keep what they had.
    for (size_t i = 0; i < mvMusic.mvVector.size() && i < apHandler->mvMusic.size(); ++i)
    {
        const cKazMusicHandler_Music_SaveData& record = mvMusic.mvVector[i];
        cKazMusic& slot = apHandler->mvMusic[i];
        slot.msFile = record.msFile;
        slot.mbLoop = record.mbLoop;
        slot.mbResume = record.mbResume;
        slot.mfVolume = Volume(record.mfVolume);
        slot.mbSpecialEffect = record.mbSpecialEffect;
    }

    // Done last, with the slots, index and flags already restored when AddEnemy runs.
    PutEnemies(apMap, apHandler, eKazEnemyMusic_Attack, mvAttackerIDs);
    PutEnemies(apMap, apHandler, eKazEnemyMusic_Search, mvSearcherIDs);
}

//------------------------------------------------------------------
// Effects

void cKazEffectHandler_SoundMul_SaveData::FromEntry(cMultipleSettingsHandler::cGSEntry* apEntry)
{
    // No entry means that no multiplier is set for this layer. Only mbActive is cleared, as
    // ToEntry reads none of the other fields of an inactive record.
    if (apEntry == nullptr)
    {
        mbActive = false;
        return;
    }
    mbActive = true;
    mfVal = apEntry->mfVal;
    mfDest = apEntry->mfDest;
    mfSpeed = apEntry->mfSpeed;
    // The file format holds a signed 32-bit value. The cast back in ToEntry gives the same bits,
    // so a mask with its top bit set survives as a negative number.
    mTypes = static_cast<int>(apEntry->mlTypes);
    mbDestroyAtDest = apEntry->mbDestroyAtDest;
}

void cKazEffectHandler_SoundMul_SaveData::ToEntry(int alIndex, cMultipleSettingsHandler* apSettings)
{
    // An inactive record is also a statement: a multiplier that is set on this layer at load time
    // has to go, or it would stay on in a game saved without it.
    if (!mbActive)
    {
        apSettings->DestroyEntry(alIndex);
        return;
    }
    cMultipleSettingsHandler::cGSEntry* pEntry = apSettings->GetEntry(alIndex, true);
    if (pEntry == nullptr)
        return;
    // Value, goal and speed return together, so a change that was half done goes on from where it
    // stood.
    pEntry->mfVal = Finite(mfVal);
    pEntry->mfDest = Finite(mfDest);
    pEntry->mfSpeed = Finite(mfSpeed);
    pEntry->mlTypes = static_cast<unsigned int>(mTypes);
    pEntry->mbDestroyAtDest = mbDestroyAtDest;
}

// Reads the handler's effects one by one, then the engine's global sound multipliers. The effects
// are used without a null check and must exist; the sound handler may be missing.
void cKazEffectHandler_SaveData::FromEffectHandler(cKazEffectHandler* apHandler)
{
    cKazEffect_Fade* pFade = apHandler->GetFade();
    mbFade_Active = pFade->mbActive;
    mfFade_GoalAlpha = pFade->mfGoalAlpha;
    mfFade_Alpha = pFade->mfAlpha;
    mfFade_FadeSpeed = pFade->mfFadeSpeed;

    cKazEffect_ImageTrail* pTrail = apHandler->GetImageTrail();
    mbImageTrail_Active = pTrail->mbActive;
    // Current amount and goal are both stored; with the amount alone, a fade saved halfway would
    // stop there after loading.
    mfImageTrail_Amount = pTrail->GetAmount();
    mfImageTrail_AmountGoal = pTrail->GetAmountGoal();
    mfImageTrail_FadeSpeed = pTrail->mfFadeSpeed;

    cKazEffect_SepiaColor* pSepia = apHandler->GetSepiaColor();
    mbSepiaColor_Active = pSepia->mbActive;
    mfSepiaColor_Amount = pSepia->GetAmount();
    mfSepiaColor_AmountGoal = pSepia->GetAmountGoal();
    mfSepiaColor_FadeSpeed = pSepia->mfFadeSpeed;

    cKazEffect_RadialBlur* pBlur = apHandler->GetRadialBlur();
    mbRadialBlur_Active = pBlur->mbActive;
    mfRadialBlur_Size = pBlur->GetSize();
    mfRadialBlur_BlurStartDist = pBlur->mfBlurStartDist;
    mfRadialBlur_SizeGoal = pBlur->GetSizeGoal();
    mfRadialBlur_FadeSpeed = pBlur->mfFadeSpeed;

    cKazEffect_PlayVoice* pVoice = apHandler->GetPlayVoice();
    mbVoiceActive = pVoice->mbActive;
    msVoiceOverCallback = pVoice->msVoiceOverCallback;
    // Copies the waiting voices in their playing order, from the handler's list into the container
    // that can be serialized.
    mvVoiceData.mvVector.assign(pVoice->mlstVoices.begin(), pVoice->mlstVoices.end());

    // Sized before the sound check, so a save made without sound has the same number of records as
    // any other.
    mvGlobalSoundVolumeMul.mvVector.resize(cKazEffectHandler::kSoundLayerCount);
    mvGlobalSoundSpeedMul.mvVector.resize(cKazEffectHandler::kSoundLayerCount);
    cSoundHandler* pSound = SoundHandler();
    if (pSound == nullptr)
        return;
    // Only the first kKeptSoundLayers records are filled. That number must not exceed
    // kSoundLayerCount, the size set above, or the index would leave the vector.
    for (int i = 0; i < kKeptSoundLayers; ++i)
    {
        mvGlobalSoundVolumeMul.mvVector[i].FromEntry(
            pSound->GetGlobalVolumeSettings().GetEntry(i, false));
        mvGlobalSoundSpeedMul.mvVector[i].FromEntry(
            pSound->GetGlobalSpeedSettings().GetEntry(i, false));
    }
}

// Writes the effects back, each with its goal and speed. Numbers are made finite but not limited
// to a range. The map is not needed, so its parameter has no name.
void cKazEffectHandler_SaveData::ToEffectHandler(cKazMap*, cKazEffectHandler* apHandler)
{
    cKazEffect_Fade* pFade = apHandler->GetFade();
    pFade->mbActive = mbFade_Active;
    pFade->mfGoalAlpha = Finite(mfFade_GoalAlpha);
    pFade->mfAlpha = Finite(mfFade_Alpha);
    pFade->mfFadeSpeed = Finite(mfFade_FadeSpeed);

    cKazEffect_ImageTrail* pTrail = apHandler->GetImageTrail();
    // The post effect has an active flag of its own, apart from the one in the effect object. Both
    // are set so that they agree; an effect without a post effect gets only the second.
    if (pTrail->GetPostEffect())
        pTrail->GetPostEffect()->SetActive(mbImageTrail_Active);
    pTrail->mbActive = mbImageTrail_Active;
    pTrail->SetAmount(Finite(mfImageTrail_Amount), Finite(mfImageTrail_AmountGoal));
    pTrail->mfFadeSpeed = Finite(mfImageTrail_FadeSpeed);

    cKazEffect_SepiaColor* pSepia = apHandler->GetSepiaColor();
    if (pSepia->GetPostEffect())
        pSepia->GetPostEffect()->SetActive(mbSepiaColor_Active);
    pSepia->mbActive = mbSepiaColor_Active;
    pSepia->SetAmount(Finite(mfSepiaColor_Amount), Finite(mfSepiaColor_AmountGoal));
    pSepia->mfFadeSpeed = Finite(mfSepiaColor_FadeSpeed);

    cKazEffect_RadialBlur* pBlur = apHandler->GetRadialBlur();
    if (pBlur->GetPostEffect())
        pBlur->GetPostEffect()->SetActive(mbRadialBlur_Active);
    pBlur->mbActive = mbRadialBlur_Active;
    // Size and goal go in through one call, so a blur saved at 0.2 on its way to 0.8 is not taken
    // for a finished one.
    pBlur->SetSize(Finite(mfRadialBlur_Size), Finite(mfRadialBlur_SizeGoal));
    pBlur->mfBlurStartDist = Finite(mfRadialBlur_BlurStartDist);
    pBlur->mfFadeSpeed = Finite(mfRadialBlur_FadeSpeed);

    cKazEffect_PlayVoice* pVoice = apHandler->GetPlayVoice();
    pVoice->mbActive = mbVoiceActive;
    pVoice->msVoiceOverCallback = msVoiceOverCallback;
    // Replaces the whole list, so voices queued before the load are gone.
    pVoice->mlstVoices.assign(mvVoiceData.mvVector.begin(), mvVoiceData.mvVector.end());

    // Only the game's own layers: a file cannot make the handler grow a layer per record.
    cSoundHandler* pSound = SoundHandler();
    // Everything above is already restored; without sound only the multipliers are left out.
    if (pSound == nullptr)
        return;
    // Bounded by the record count too, as a short file would otherwise be read past its end.
    // Layers without a record keep their present setting.
    for (int i = 0; i < kKeptSoundLayers && i < (int)mvGlobalSoundVolumeMul.mvVector.size(); ++i)
        mvGlobalSoundVolumeMul.mvVector[i].ToEntry(i, &pSound->GetGlobalVolumeSettings());
    for (int i = 0; i < kKeptSoundLayers && i < (int)mvGlobalSoundSpeedMul.mvVector.size(); ++i)
        mvGlobalSoundSpeedMul.mvVector[i].ToEntry(i, &pSound->GetGlobalSpeedSettings());
}

//------------------------------------------------------------------
// Insanity

void cKazInsanityHandler_SaveData::FromInsanityHandler(cKazInsanityHandler* apHandler)
{
    mfNewEventCount = apHandler->mfNewEventCount;
    mvEvents.mvVector.resize(apHandler->GetEventNum());
    // Events are stored by position and only with their used flag, which makes the event count the
    // one check that ToInsanityHandler has.
    for (int i = 0; i < apHandler->GetEventNum(); ++i)
        mvEvents.mvVector[i].mbUsed = apHandler->GetEvent(i)->mbUsed;
    for (const tString& sSet : apHandler->mvDisabledSets)
    {
        mvDisabledSets.mvVector.emplace_back();
        mvDisabledSets.mvVector.back().msName = sSet;
    }
}

void cKazInsanityHandler_SaveData::ToInsanityHandler(cKazMap*, cKazInsanityHandler* apHandler)
{
    apHandler->mfNewEventCount = Finite(mfNewEventCount);
    // The flags fit only the same list of events. If 30 were saved and the game now has 32, index
    // 5 may be a different event, so all the saved flags are dropped and the handler keeps its
    // own.
    if ((int)mvEvents.mvVector.size() == apHandler->GetEventNum())
    {
        for (int i = 0; i < apHandler->GetEventNum(); ++i)
            apHandler->GetEvent(i)->mbUsed = mvEvents.mvVector[i].mbUsed;
    }
    // Emptied first, so that a set disabled before the load but not in the save is enabled again.
    apHandler->mvDisabledSets.clear();
    for (const cKazInsanityHandler_Set_SaveData& set : mvDisabledSets.mvVector)
        apHandler->mvDisabledSets.insert(set.msName);
}
