/*
 * Plays one sound entity through up to three slots, a start, a main and a stop sound, each holding
 * a handler entry and the id that proves the entry is still ours. Play, Stop and the fades change
 * flags and slots, while UpdateLogic, called over and over with the time step, notices ended
 * entries, moves on from start to main sound, runs intervals and handles range. A lost voice is
 * reported through the channel callback, which only sets a flag for UpdateLogic to act on. While
 * the handler is in pre-update, Play, FadeIn and UpdateLogic do nothing.
 */
#include "scene/SoundEntity.h"

#include "math/Math.h"
#include "scene/World.h"
#include "sound/LowLevelSound.h"
#include "sound/SoundChannel.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // A looping sound that lost its voice tries again after this long.
        const float kVoiceRetryDelay = 0.3f;
    } // namespace

    // Shared by all sound entities. It holds plain pointers it does not own, so a callback must be
    // removed before it is deleted.
    tSoundEntityGlobalCallbackList cSoundEntity::mlstGobalCallbacks;

    // Only leaves a mark; UpdateLogic acts on it once the entry has become invalid. A stopped or
    // fading entity is not marked, so its sound is not brought back.
    void cSoundEntityChannelCallback::OnPriorityRelease()
    {
        if (mpEntity->mbStopped || mpEntity->mbFadingOut)
            return;
        mpEntity->mbPrioRemove = true;
    }

    // apData is read in the initialiser list and must not be null. mfIntervalCount starts at the
    // full interval, so an interval sound is due on the first update instead of after one wait.
    cSoundEntity::cSoundEntity(const tString& asName, cSoundEntityData* apData,
                               cSoundEntityManager* apSoundEntityManager, cWorld* apWorld,
                               cSoundHandler* apSoundHandler, bool abRemoveWhenOver,
                               int alCreationID)
        : iEntity3D(asName), mpSoundEntityManager(apSoundEntityManager),
          mpSoundHandler(apSoundHandler), mpData(apData), mpWorld(apWorld),
          mlCreationID(alCreationID), mfMinDistance(apData->GetMinDistance()),
          mfMaxDistance(apData->GetMaxDistance()), mfVolume(apData->GetVolume()),
          mbRemoveWhenOver(abRemoveWhenOver), mfIntervalCount(apData->GetInterval()),
          mpChannelCallback(new cSoundEntityChannelCallback(this))
    {
        mpData->PreloadSounds();
        // The volume reaches mfMaxDistance to each side of the entity: a distance of 20 gives a
        // box 40 wide.
        mBoundingVolume.SetSize(cVector3f(mfMaxDistance * 2));

        // An entity made during pre-update is born stopped, silent and marked for removal, so it
        // never has to play to count as over.
        if (mpSoundHandler->GetPreUpdate())
        {
            mbStopped = true;
            mbStarted = true;
            mbSkipStartEnd = true;
            mfVolume = 0;
            mbRemoveWhenOver = true;
        }
    }

    cSoundEntity::~cSoundEntity()
    {
        // The callback is detached before Stop and before it is deleted, or the channel could call
        // into freed memory. Stale entries come back as null and are left alone, since they may by
        // now serve another sound.
        for (int i = 0; i < eSoundEntityType_LastEnum; ++i)
        {
            cSoundEntry* pEntry = GetSoundEntry(static_cast<eSoundEntityType>(i), true);
            if (pEntry)
            {
                pEntry->SetCallback(nullptr);
                pEntry->Stop();
            }
        }
        delete mpChannelCallback;
        // The manager frees the data when it cleans up; only the user goes here.
        mpData->DecUserCount();
    }

    void cSoundEntity::SetMaxDistance(float afX)
    {
        mfMaxDistance = afX;
        mBoundingVolume.SetSize(cVector3f(mfMaxDistance * 2));
    }

    bool cSoundEntity::IsIntervalMode() const
    {
        return mpData->GetLoop() && mpData->GetInterval() != 0;
    }

    // With abCheckValid the entry is returned only if the handler still knows it under the stored
    // id. A stale entry gives null but stays in its slot until UpdateLogic or Stop clears it.
    cSoundEntry* cSoundEntity::GetSoundEntry(eSoundEntityType aType, bool abCheckValid)
    {
        cSoundEntry* pEntry = mvSoundEntries[aType];
        if (abCheckValid && pEntry && !mpSoundHandler->IsValid(pEntry, mvSoundEntryIds[aType]))
            return nullptr;
        return pEntry;
    }

    // A stop sound keeps the entity from counting as stopped until UpdateLogic finds its entry
    // ended and empties the slot.
    bool cSoundEntity::IsStopped()
    {
        return mbStopped && mvSoundEntries[eSoundEntityType_Stop] == nullptr;
    }

    //------------------------------------------------------------------

    bool cSoundEntity::PlaySound(eSoundEntityType aType, bool abLoop)
    {
        // A type without a sound name returns false here and leaves slots and flags untouched.
        const tString& sName = mpData->GetRandomSoundName(aType, true);
        if (sName.empty())
            return false;

        bool bNotPlayed = false;
        cSoundEntry* pEntry = nullptr;
        // Sounds without a place in the world sit at the fixed point (0, 0, 1), well inside the
        // near distance of 100, so distance does not weaken them.
        if (mbForcePlayAsGuiSound)
        {
            pEntry = mpSoundHandler->Play3D(sName, abLoop, mfVolume, cVector3f(0, 0, 1), 100, 200,
                                            eSoundEntryType_Gui, true, mpData->GetPriority(),
                                            mpData->GetStream(), &bNotPlayed);
        }
        else if (mpData->GetUse3D())
        {
            pEntry =
                mpSoundHandler->Play3D(sName, abLoop, mfVolume, GetWorldPosition(), mfMinDistance,
                                       mfMaxDistance, eSoundEntryType_World, false,
                                       mpData->GetPriority(), mpData->GetStream(), &bNotPlayed);
        }
        else
        {
            pEntry = mpSoundHandler->Play3D(sName, abLoop, mfVolume, cVector3f(0, 0, 1), 100, 200,
                                            eSoundEntryType_World, true, mpData->GetPriority(),
                                            mpData->GetStream(), &bNotPlayed);
        }

        mvSoundEntries[aType] = pEntry;
        if (pEntry)
        {
            mvSoundEntryIds[aType] = pEntry->GetId();
            iSoundChannel* pChannel = pEntry->GetChannel();
            pChannel->SetBlockable(mpData->GetBlockable());
            pChannel->SetBlockVolumeMul(mpData->GetBlockVolumeMul());
            // Play added the modifier once; adding it again is on purpose: an entity's sound
            // starts with twice its file's claim to the voice (bonus + 2 x priority) until the
            // handler's next update sets bonus + priority, so that a sound entity just started
            // is not the first one taken when voices run out.
            pChannel->SetPriorityModifier(mpData->GetPriority());
            // Setting the priority to its own value is what adds the modifier again: with bonus 10
            // and priority 5, 15 becomes 20.
            pChannel->SetPriority(pChannel->GetPriority());
            if (aType == eSoundEntityType_Main)
                pEntry->SetCallback(mpChannelCallback);
            return true;
        }

        mvSoundEntryIds[aType] = -1;
        if (!bNotPlayed)
            Error("Couldn't play sound '%s' for sound entity %s\n", sName.c_str(), msName.c_str());
        // bNotPlayed separates a sound that was held back from one that failed. A looping main
        // sound that was only held back leaves the entity running, so UpdateLogic can try again.
        if (aType == eSoundEntityType_Main)
        {
            if (!(bNotPlayed && abLoop))
                mbStopped = true;
        }
        else if (bNotPlayed && !abLoop)
        {
            mbStopped = true;
        }
        return false;
    }

    void cSoundEntity::Play(bool abPlayStart)
    {
        if (mpSoundHandler->GetPreUpdate())
            return;
        mbStopped = false;
        mbOutOfRange = false;
        mbFadingOut = false;

        // mbStarted stays false while the start sound plays, so that its end is not taken by
        // UpdateLogic for the end of the whole entity.
        if (abPlayStart && !mbSkipStartEnd && mpData->GetLoop() &&
            mpData->GetSoundNum(eSoundEntityType_Start) > 0)
        {
            PlaySound(eSoundEntityType_Start, false);
            mbStarted = false;
        }

        // A running start sound makes the main sound wait for UpdateLogic. If the start sound
        // could not be played its slot is empty and the main sound begins right here. A filled
        // main slot is not restarted.
        if (mvSoundEntries[eSoundEntityType_Main] || mvSoundEntries[eSoundEntityType_Start])
            return;
        // UpdateLogic times the main sound in interval mode.
        if (IsIntervalMode())
            return;

        PlaySound(eSoundEntityType_Main, mpData->GetLoop());
        mbStarted = true;
    }

    // Does nothing on an entity already stopped. The stop sound is played only if the main slot is
    // filled, so stopping during the start sound or while out of range is silent.
    void cSoundEntity::Stop(bool abPlayEnd)
    {
        if (mbStopped)
            return;
        mbStopped = true;
        mbOutOfRange = false;

        // A start sound still playing would otherwise go on after the stop.
        if (cSoundEntry* pStart = GetSoundEntry(eSoundEntityType_Start, true))
            pStart->Stop();
        mvSoundEntries[eSoundEntityType_Start] = nullptr;

        if (mvSoundEntries[eSoundEntityType_Main] == nullptr)
            return;

        if (abPlayEnd && mpData->GetLoop() && !mbSkipStartEnd)
            PlaySound(eSoundEntityType_Stop, false);

        if (cSoundEntry* pMain = GetSoundEntry(eSoundEntityType_Main, true))
            pMain->Stop();
        mvSoundEntries[eSoundEntityType_Main] = nullptr;
    }

    void cSoundEntity::FadeIn(float afSpeed)
    {
        if (mpSoundHandler->GetPreUpdate())
            return;
        // Play(false) skips the start sound, so the main entry can be faded at once. In interval
        // mode there may be no entry, and then there is nothing to fade.
        Play(false);
        cSoundEntry* pEntry = GetSoundEntry(eSoundEntityType_Main, false);
        if (pEntry && mpSoundHandler->IsValid(pEntry, mvSoundEntryIds[eSoundEntityType_Main]))
            pEntry->FadeIn(1, afSpeed);
    }

    void cSoundEntity::FadeOut(float afSpeed)
    {
        mbFadingOut = true;
        if (mpSoundHandler->GetPreUpdate())
            return;
        // While the main entry lives, mbStopped stays false; without an interval, UpdateLogic sets
        // it when the faded entry has ended. With no live entry the entity stops immediately.
        cSoundEntry* pEntry = GetSoundEntry(eSoundEntityType_Main, true);
        if (pEntry)
        {
            pEntry->FadeOut(afSpeed);
        }
        else
        {
            mvSoundEntries[eSoundEntityType_Main] = nullptr;
            mbStopped = true;
        }
    }

    //------------------------------------------------------------------

    float cSoundEntity::GetListenerSqrLength()
    {
        return (mpSoundHandler->GetLowLevel()->GetListenerPosition() - GetWorldPosition())
            .SqrLength();
    }

    // A world with sound switched off counts as out of range. Squared lengths avoid a square root,
    // and the limit itself is outside: distance 10 with maximum 10 gives 100 >= 100.
    bool cSoundEntity::CheckIsOutOfRange()
    {
        if (mpWorld != nullptr && !mpWorld->IsSoundActive())
            return true;
        return GetListenerSqrLength() >= mfMaxDistance * mfMaxDistance;
    }

    void cSoundEntity::UpdateLogic(float afTimeStep)
    {
        if (mpSoundHandler->GetPreUpdate())
            return;

        // The step that uses up the wait returns too. With steps of 0.125, a wait of 0.3 goes to
        // 0.175, 0.05 and -0.075, and the fourth call does the work.
        if (mfSleepCount > 0)
        {
            mfSleepCount -= afTimeStep;
            return;
        }

        // Back in range, the main sound resumes without the start sound.
        if (mbOutOfRange && !mbStopped)
        {
            if (CheckIsOutOfRange())
                return;
            Play(false);
            mbOutOfRange = false;
        }

        for (int i = 0; i < eSoundEntityType_LastEnum; ++i)
        {
            cSoundEntry* pEntry = mvSoundEntries[i];
            if (pEntry == nullptr)
                continue;
            // A live entry follows the entity unless its position is relative to the listener.
            if (mpSoundHandler->IsValid(pEntry, mvSoundEntryIds[i]))
            {
                if (!pEntry->GetChannel()->GetPositionIsRelative())
                    pEntry->GetChannel()->SetPosition(GetWorldPosition());
                continue;
            }
            mvSoundEntries[i] = nullptr;
            // The voice was taken, not finished: the entity stays unstopped and the main sound is
            // tried again below after the wait.
            if (i == eSoundEntityType_Main && mbPrioRemove)
            {
                if (!mbStopped)
                {
                    mbStarted = false;
                    mfSleepCount = kVoiceRetryDelay;
                }
                continue;
            }
            if (mbStarted && (!mpData->GetLoop() || mpData->GetInterval() == 0))
                mbStopped = true;
        }

        if (mbStopped)
            return;

        // Reached when the start sound has ended or a lost voice is due for another try. A
        // callback must not remove itself in OnStart, because erasing would break this loop's
        // iterator.
        if (mvSoundEntries[eSoundEntityType_Main] == nullptr &&
            mvSoundEntries[eSoundEntityType_Start] == nullptr && !IsIntervalMode())
        {
            if (PlaySound(eSoundEntityType_Main, mpData->GetLoop()))
            {
                mbStarted = true;
                mbPrioRemove = false;
                for (iSoundEntityGlobalCallback* pCallback : mlstGobalCallbacks)
                    pCallback->OnStart(this);
            }
            else if (mbPrioRemove)
            {
                mfSleepCount = kVoiceRetryDelay;
            }
        }

        if (mpData->GetLoop() && mpData->GetInterval() > 0)
        {
            if (mvSoundEntries[eSoundEntityType_Start])
                return;
            // Time counts only while the main slot is empty, so the interval is the silence
            // between sounds: a 2 second sound with interval 5 comes about every 7 seconds.
            if (mvSoundEntries[eSoundEntityType_Main] == nullptr)
            {
                mfIntervalCount += afTimeStep;
                if (mfIntervalCount >= mpData->GetInterval())
                {
                    float fRand = cMath::RandRectf(0, 1);
                    // A random value of 0 means play each time; 0.25 plays about one time in four.
                    // The count restarts either way, so a missed draw waits a full interval.
                    if (mpData->GetRandom() >= fRand || mpData->GetRandom() == 0)
                        PlaySound(eSoundEntityType_Main, false);
                    mfIntervalCount = 0;
                }
            }
        }
        if (mvSoundEntries[eSoundEntityType_Start])
            return;

        // Only looping 3D sounds are cut by range; others play to their end. A fading one is
        // stopped for good, while the rest just lose their entry and wait for mbOutOfRange to
        // bring them back.
        if (mpData->GetLoop() && mpData->GetUse3D() && CheckIsOutOfRange())
        {
            if (mbFadingOut)
            {
                Stop(false);
            }
            else
            {
                if (cSoundEntry* pMain = GetSoundEntry(eSoundEntityType_Main, true))
                    pMain->Stop();
                mvSoundEntries[eSoundEntityType_Main] = nullptr;
                mbOutOfRange = true;
            }
        }
    }

    // Duplicates are not filtered: a callback added twice is called twice, and each removal takes
    // out one.
    void cSoundEntity::AddGlobalCallback(iSoundEntityGlobalCallback* apCallback)
    {
        mlstGobalCallbacks.push_back(apCallback);
    }

    void cSoundEntity::RemoveGlobalCallback(iSoundEntityGlobalCallback* apCallback)
    {
        for (auto it = mlstGobalCallbacks.begin(); it != mlstGobalCallbacks.end(); ++it)
        {
            if (*it == apCallback)
            {
                mlstGobalCallbacks.erase(it);
                return;
            }
        }
    }
} // namespace vyr
