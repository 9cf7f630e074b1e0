/*
 * Starts sounds, owns the list of running entries and carries the global volume and speed settings
 * that apply to them. The Play variants end in Play, which gets a channel from CreateChannel, sets
 * it up and wraps it in an entry added to mlstEntries. The stop, pause and fade calls walk that
 * list but remove nothing themselves; Update deletes an entry once the entry's own update returns
 * false. A pointer returned by Play can therefore go stale after any Update, and a caller that
 * keeps one should keep its id too and ask IsValid. Update also works out the values that
 * GetGlobalVolume and GetGlobalSpeed hand back.
 */
#include "sound/SoundHandler.h"

#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "resources/Resources.h"
#include "resources/SoundEntityManager.h"
#include "resources/SoundManager.h"
#include "scene/World.h"
#include "sound/LowLevelSound.h"
#include "sound/SoundChannel.h"
#include "sound/SoundData.h"
#include "sound/SoundEntityData.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    // Accepts just the bodies that report they block sound; a null body is answered with false
    // instead of being dereferenced.
    bool cSoundRayCallback::BeforeIntersect(iPhysicsBody* apBody)
    {
        return apBody != nullptr && apBody->GetBlocksSound();
    }

    // Which body was met, and where, does not matter: CheckSoundIsBlocked only wants a yes or no,
    // so one call here settles the answer.
    bool cSoundRayCallback::OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams)
    {
        (void)apBody;
        (void)apParams;
        mbHit = true;
        return false;
    }

    //------------------------------------------------------------------

    cSoundHandler::cSoundHandler(iLowLevelSound* apLowLevelSound, cResources* apResources)
        : mpLowLevelSound(apLowLevelSound), mpResources(apResources)
    {
    }

    cSoundHandler::~cSoundHandler()
    {
        // Play creates the entries with new and Update deletes the finished ones; those still
        // listed are released here, so pointers kept by callers are dead afterwards.
        STLDeleteAll(mlstEntries);
    }

    //------------------------------------------------------------------

    cSoundEntry* cSoundHandler::Play(const tString& asName, bool abLoop, float afVolume,
                                     const cVector3f& avPos, float afMinDist, float afMaxDist,
                                     eSoundEntryType aType, bool abRelative, bool ab3D,
                                     int alPriorityModifier, bool abStream, bool* apNotPlayed)
    {
        // An empty name is not treated as an error: nothing is logged and *apNotPlayed keeps the
        // value it had before the call.
        if (asName.empty())
            return nullptr;
        if (mpLowLevelSound->IsSilent())
        {
            // Not played, as when every voice is taken, so that looping sounds try again.
            if (apNotPlayed)
                *apNotPlayed = true;
            return nullptr;
        }

        int lBonus = 0;
        // Only a sound with its own place in the world gets a distance bonus. With a minimum of 2
        // and a maximum of 20, a listener 1 unit away gives 100, one 10 units away gives 10, and
        // one at 20 or more gives 0.
        if (ab3D && !abRelative)
        {
            float fDist = (mpLowLevelSound->GetListenerPosition() - avPos).Length();
            if (fDist < afMinDist)
                lBonus = 100;
            else if (fDist < afMaxDist)
                lBonus = 10;
        }

        if (apNotPlayed)
            *apNotPlayed = false;
        bool bNotPlayed = false;
        // The bonus already counts when a voice is requested, so a nearby sound asks with a higher
        // priority than a distant one with the same modifier.
        iSoundChannel* pChannel = CreateChannel(
            asName, AddSoundPriorities(alPriorityModifier, lBonus), abStream, &bNotPlayed);
        if (pChannel == nullptr)
        {
            // True tells the caller that the sound exists but got no voice, so a later try may
            // work. False means that its data could not be loaded.
            if (apNotPlayed)
                *apNotPlayed = bNotPlayed;
            if (bNotPlayed)
                Warning("Could not start sound '%s', too many sounds playing!\n", asName.c_str());
            else
                Error("Can't find sound '%s'!\n", asName.c_str());
            return nullptr;
        }

        pChannel->SetLooping(abLoop);
        pChannel->SetMinDistance(afMinDist);
        pChannel->SetMaxDistance(afMaxDist);
        pChannel->Set3D(ab3D);

        if (ab3D && !abRelative)
        {
            // Bonus and modifier are handed over separately for a placed sound. In the other
            // branch the bonus is 0, so the caller's modifier is the whole priority.
            pChannel->SetPriority(lBonus);
            pChannel->SetPriorityModifier(alPriorityModifier);
            pChannel->SetPriority(pChannel->GetPriority());
        }
        else
        {
            pChannel->SetPriority(alPriorityModifier);
        }

        if (aType == eSoundEntryType_World)
            pChannel->SetAffectedByEnv(true);

        pChannel->SetPositionIsRelative(abRelative);
        // A relative position is an offset from the listener: it is kept as given and also turned
        // into a world position through the listener matrix. Otherwise avPos already is a world
        // position.
        if (abRelative)
        {
            pChannel->SetRelPosition(avPos);
            pChannel->SetPosition(cMath::MatrixMul(mpLowLevelSound->GetListenerMatrix(), avPos));
        }
        else
        {
            pChannel->SetPosition(avPos);
        }

        // The first update sets the real volume before the sound starts.
        pChannel->SetVolume(0);

        // With mbPreUpdate set the channel is stopped at once and cannot loop, yet an entry is
        // still created below, so the caller gets a normal pointer and Update decides when the
        // entry goes.
        if (mbPreUpdate)
        {
            pChannel->SetLooping(false);
            pChannel->Stop();
        }

        // The requested volume goes to the entry, as the channel itself was just set to 0. The id
        // comes from a running counter, which lets IsValid tell this entry from a later one at the
        // same address.
        cSoundEntry* pEntry =
            new cSoundEntry(asName, pChannel, afVolume, aType, ab3D, mlIdCount, this);
        ++mlIdCount;
        mlstEntries.push_back(pEntry);
        return pEntry;
    }

    cSoundEntry* cSoundHandler::Play3D(const tString& asName, bool abLoop, float afVolume,
                                       const cVector3f& avPos, float afMinDist, float afMaxDist,
                                       eSoundEntryType aType, bool abRelative,
                                       int alPriorityModifier, bool abStream, bool* apNotPlayed)
    {
        return Play(asName, abLoop, afVolume, avPos, afMinDist, afMaxDist, aType, abRelative, true,
                    alPriorityModifier, abStream, apNotPlayed);
    }

    cSoundEntry* cSoundHandler::PlayGui(const tString& asName, bool abLoop, float afVolume,
                                        const cVector3f& avPos, eSoundEntryType aType,
                                        bool* apNotPlayed)
    {
        // Interface sounds are relative to the listener and not 3D, so they get no distance bonus,
        // and with a modifier of 0 they ask for a channel at the plain base priority.
        return Play(asName, abLoop, afVolume, avPos, 1.0f, 1000.0f, aType, true, false, 0, false,
                    apNotPlayed);
    }

    cSoundEntry* cSoundHandler::PlayGuiStream(const tString& asName, bool abLoop, float afVolume,
                                              const cVector3f& avPos, eSoundEntryType aType,
                                              bool* apNotPlayed)
    {
        // Differs from PlayGui only in asking for streamed data.
        return Play(asName, abLoop, afVolume, avPos, 1.0f, 1000.0f, aType, true, false, 0, true,
                    apNotPlayed);
    }

    cSoundEntry* cSoundHandler::PlaySoundEntityGui(const tString& asSoundEntity, bool abLoop,
                                                   float afVolume, eSoundEntryType aType,
                                                   const cVector3f& avPos, bool* apNotPlayed)
    {
        // The early returns here and below leave *apNotPlayed untouched, so it is only meaningful
        // once a sound name has reached Play.
        if (mpResources == nullptr || mpResources->GetSoundEntityManager() == nullptr)
            return nullptr;
        cSoundEntityData* pData =
            mpResources->GetSoundEntityManager()->CreateSoundEntity(asSoundEntity);
        if (pData == nullptr)
            return nullptr;
        const tString& sName = pData->GetRandomSoundName(eSoundEntityType_Main, true);
        if (sName.empty())
            return nullptr;
        // The volume stored with the sound entity scales the caller's: 0.5 asked for with a stored
        // 0.8 plays at 0.4.
        float fVolume = afVolume * pData->GetVolume();
        if (pData->GetStream())
            return PlayGuiStream(sName, abLoop, fVolume, avPos, aType, apNotPlayed);
        return PlayGui(sName, abLoop, fVolume, avPos, aType, apNotPlayed);
    }

    //------------------------------------------------------------------

    bool cSoundHandler::IsValid(cSoundEntry* apEntry, int alId)
    {
        // Only pointers from the list are dereferenced, so apEntry may already be deleted. The id
        // covers a reused address: if entry 7 was deleted and entry 12 now sits in the same
        // memory, asking for id 7 gives false.
        for (cSoundEntry* pEntry : mlstEntries)
            if (pEntry == apEntry && pEntry->GetId() == alId)
                return true;
        return false;
    }

    cSoundEntry* cSoundHandler::GetEntry(const tString& asName)
    {
        tString sLow = cString::ToLowerCase(asName);
        // Several entries can share a name; the first in the list, which is the one started
        // earliest, is returned.
        for (cSoundEntry* pEntry : mlstEntries)
            if (pEntry->GetName() == sLow)
                return pEntry;
        return nullptr;
    }

    bool cSoundHandler::IsPlaying(const tString& asName)
    {
        cSoundEntry* pEntry = GetEntry(asName);
        // Looks at the first entry of that name alone, so a second copy still playing does not
        // change the answer.
        return pEntry != nullptr && pEntry->GetChannel()->IsPlaying();
    }

    bool cSoundHandler::Stop(const tString& asName)
    {
        cSoundEntry* pEntry = GetEntry(asName);
        if (pEntry == nullptr)
            return false;
        pEntry->Stop();
        return true;
    }

    void cSoundHandler::StopAll(int alTypes)
    {
        // alTypes is a bit mask, so one call can cover several sound types. Stopped entries stay
        // listed until Update drops them.
        for (cSoundEntry* pEntry : mlstEntries)
            if (pEntry->GetType() & alTypes)
                pEntry->Stop();
    }

    void cSoundHandler::PauseAll(int alTypes)
    {
        for (cSoundEntry* pEntry : mlstEntries)
            if (pEntry->GetType() & alTypes)
                pEntry->SetPaused(true);
    }

    void cSoundHandler::ResumeAll(int alTypes)
    {
        for (cSoundEntry* pEntry : mlstEntries)
            if (pEntry->GetType() & alTypes)
                pEntry->SetPaused(false);
    }

    void cSoundHandler::StopAllExcept(const tString& asName)
    {
        (void)asName;
    }

    void cSoundHandler::FadeOutAll(int alTypes, float afFadeSpeed, bool abDisableStop)
    {
        for (cSoundEntry* pEntry : mlstEntries)
        {
            // Entries outside the mask are neither faded nor locked against stopping.
            if ((pEntry->GetType() & alTypes) == 0)
                continue;
            pEntry->FadeOut(afFadeSpeed);
            if (abDisableStop)
                pEntry->SetStopLocked(true);
        }
    }

    //------------------------------------------------------------------

    int cSoundHandler::SetGlobalLayer(cMultipleSettingsHandler& aHandler, float afValue,
                                      int alTypes, int alLayer)
    {
        // A negative layer asks for a new one. The returned index must be kept by the caller,
        // since passing it again changes the same layer while another negative value would add one
        // more.
        if (alLayer < 0)
            alLayer = aHandler.CreateEntry();
        cMultipleSettingsHandler::cGSEntry* pLayer = aHandler.GetEntry(alLayer, true);
        pLayer->mlTypes = static_cast<unsigned int>(alTypes);
        // Entries do not see the new value at once: the cached results are worked out again in
        // Update.
        pLayer->SetValAndDest(afValue);
        return alLayer;
    }

    int cSoundHandler::FadeGlobalLayer(cMultipleSettingsHandler& aHandler, float afDest,
                                       float afSpeed, int alTypes, int alLayer, bool abDestroy)
    {
        if (alLayer < 0)
            alLayer = aHandler.CreateEntry();
        cMultipleSettingsHandler::cGSEntry* pLayer = aHandler.GetEntry(alLayer, true);
        pLayer->mlTypes = static_cast<unsigned int>(alTypes);
        // Only sets the target and speed; the steps are taken by the handler's own update, called
        // from Update with the time step.
        pLayer->FadeTo(afDest, afSpeed, abDestroy);
        return alLayer;
    }

    int cSoundHandler::SetGlobalVolume(float afVolume, int alTypes, int alLayer)
    {
        return SetGlobalLayer(mGlobalVolumeHandler, afVolume, alTypes, alLayer);
    }

    int cSoundHandler::SetGlobalSpeed(float afSpeed, int alTypes, int alLayer)
    {
        return SetGlobalLayer(mGlobalSpeedHandler, afSpeed, alTypes, alLayer);
    }

    int cSoundHandler::FadeGlobalVolume(float afDestVolume, float afSpeed, int alTypes, int alLayer,
                                        bool abDestroyLayerAtEnd)
    {
        return FadeGlobalLayer(mGlobalVolumeHandler, afDestVolume, afSpeed, alTypes, alLayer,
                               abDestroyLayerAtEnd);
    }

    int cSoundHandler::FadeGlobalSpeed(float afDestSpeed, float afSpeed, int alTypes, int alLayer,
                                       bool abDestroyLayerAtEnd)
    {
        return FadeGlobalLayer(mGlobalSpeedHandler, afDestSpeed, afSpeed, alTypes, alLayer,
                               abDestroyLayerAtEnd);
    }

    float cSoundHandler::GetGlobalVolume(eSoundEntryType aType) const
    {
        // Returns the result cached by Update, so asking is cheap for every entry. Any type other
        // than World gets the Gui value.
        return aType == eSoundEntryType_World ? mfGlobalVolumeWorld : mfGlobalVolumeGui;
    }

    float cSoundHandler::GetGlobalSpeed(eSoundEntryType aType) const
    {
        return aType == eSoundEntryType_World ? mfGlobalSpeedWorld : mfGlobalSpeedGui;
    }

    //------------------------------------------------------------------

    bool cSoundHandler::CheckSoundIsBlocked(const cVector3f& avPos)
    {
        // Without a world or its physics there is nothing to hit, so the sound counts as
        // unblocked.
        if (mpWorld == nullptr || mpWorld->GetPhysicsWorld() == nullptr)
            return false;
        // The callback is a member used again for each ray; without the reset a hit from an
        // earlier check would still be reported.
        mSoundRayCallback.Reset();
        mpWorld->GetPhysicsWorld()->CastRay(&mSoundRayCallback, avPos,
                                            mpLowLevelSound->GetListenerPosition(), false, false,
                                            false, true);
        return mSoundRayCallback.HasCollided();
    }

    iSoundChannel* cSoundHandler::CreateChannel(const tString& asName, int alPriority,
                                                bool abStream, bool* apNotPlayed)
    {
        if (apNotPlayed)
            *apNotPlayed = false;
        cSoundManager* pManager = mpResources ? mpResources->GetSoundManager() : nullptr;
        iSoundData* pData = pManager ? pManager->CreateSoundData(asName, abStream, false) : nullptr;
        if (pData == nullptr)
        {
            Error("Could not load sound '%s'\n", asName.c_str());
            return nullptr;
        }
        iSoundChannel* pChannel = pData->CreateChannel(alPriority);
        if (pChannel)
            return pChannel;
        // Stream data is given back when it got no channel, while other data is left with the
        // manager. pManager cannot be null here, because pData came from it.
        if (pData->IsStream())
            pManager->Destroy(pData);
        if (apNotPlayed)
            *apNotPlayed = true;
        return nullptr;
    }

    void cSoundHandler::Update(float afTimeStep)
    {
        // The results are taken before the handlers advance, so a fade step made in this call
        // first shows in the next one. They also come before the entry loop, so an entry asking
        // for a global value gets this call's result. The minimum rule is requested: layers of 0.5
        // and 0.8 should give 0.5, not their product.
        mfGlobalVolumeWorld = mGlobalVolumeHandler.CalcResults(eSoundEntryType_World,
                                                               eMultipleSettingsCalcType_Min, 1.0f);
        mfGlobalVolumeGui = mGlobalVolumeHandler.CalcResults(eSoundEntryType_Gui,
                                                             eMultipleSettingsCalcType_Min, 1.0f);
        mfGlobalSpeedWorld = mGlobalSpeedHandler.CalcResults(eSoundEntryType_World,
                                                             eMultipleSettingsCalcType_Min, 1.0f);
        mfGlobalSpeedGui = mGlobalSpeedHandler.CalcResults(eSoundEntryType_Gui,
                                                           eMultipleSettingsCalcType_Min, 1.0f);
        mGlobalVolumeHandler.Update(afTimeStep);
        mGlobalSpeedHandler.Update(afTimeStep);

        tSoundEntryListIt it = mlstEntries.begin();
        while (it != mlstEntries.end())
        {
            cSoundEntry* pEntry = *it;
            if (pEntry->Update(afTimeStep) == false)
            {
                delete pEntry;
                // erase returns the following element, so the iterator is advanced only in the
                // other branch; doing both would skip an entry.
                it = mlstEntries.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
} // namespace vyr
