/*
 * Plays one main song at a time and cross-fades between songs. Play moves the current main song to
 * a fading list and starts the new one at volume zero; Stop moves it there too. Update then ramps
 * the volumes and frees entries that have ended or faded out. Stop also saves a position per file
 * name, which a later Play can resume from. What a stream gets in Update is the entry's own volume
 * times a shared multiplier, which has its own fade.
 */
#include "sound/MusicHandler.h"

#include <cmath>

#include "resources/Resources.h"
#include "resources/SoundManager.h"
#include "sound/LowLevelSound.h"
#include "sound/SoundChannel.h"
#include "sound/SoundData.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // Streams outrank every sample voice.
        const int kMusicPriority = 256;
    } // namespace

    // The entry owns its stream, so deleting an entry also frees the channel.
    cMusicEntry::~cMusicEntry()
    {
        delete mpStream;
    }

    cMusicHandler::cMusicHandler(iLowLevelSound* apLowLevelSound, cResources* apResources)
        : mpLowLevelSound(apLowLevelSound), mpResources(apResources)
    {
    }

    cMusicHandler::~cMusicHandler()
    {
        delete mpMainSong;
        STLDeleteAll(mlstFadingSongs);
        STLDeleteAll(mlstResumeEntries);
    }

    bool cMusicHandler::Play(const tString& asFileName, float afVolume, float afFadeStepSize,
                             bool abLoop, bool abResume)
    {
        // While a lock is set, the request is only written into it and nothing starts, so true
        // means recorded, not playing. The fade step and the resume flag are not kept.
        if (mpLock)
        {
            mpLock->msFileName = asFileName;
            mpLock->mfVolume = afVolume;
            mpLock->mbLoop = abLoop;
            return true;
        }

        // The song is already the main one, so it keeps its stream and position, and a new volume
        // only changes the target. The sign of the step follows the direction: going from 0.8 to
        // 0.3 with a step of 0.5 stores -0.5, and Update gets there in one second.
        if (mpMainSong && mpMainSong->msFileName == asFileName)
        {
            if (mpMainSong->mfMaxVolume == afVolume)
                return true;
            mpMainSong->mfMaxVolume = afVolume;
            mpMainSong->mbLoop = abLoop;
            mpMainSong->mfVolumeAdd = mpMainSong->mfMaxVolume > mpMainSong->mfVolume
                                          ? std::fabs(afFadeStepSize)
                                          : -std::fabs(afFadeStepSize);
            return true;
        }

        // This happens before the new file is loaded, so a failed load leaves no main song, with
        // the old one already in the fading list.
        if (mpMainSong)
        {
            mpMainSong->mfVolumeAdd = afFadeStepSize;
            mlstFadingSongs.push_back(mpMainSong);
            mpMainSong = nullptr;
        }

        // An older copy of the same file that is still fading is dropped, so that two streams of
        // one song do not sound together. Erasing invalidates the iterator, so the loop goes on
        // from the one erase returns.
        tMusicEntryListIt it = mlstFadingSongs.begin();
        while (it != mlstFadingSongs.end())
        {
            cMusicEntry* pSong = *it;
            if (pSong->msFileName == asFileName)
            {
                pSong->mfVolume = 0;
                if (pSong->mpStream)
                    pSong->mpStream->Stop();
                delete pSong;
                it = mlstFadingSongs.erase(it);
            }
            else
            {
                ++it;
            }
        }

        // The entry becomes the main song only after its stream has started. On failure it still
        // belongs to this method, which deletes it.
        cMusicEntry* pSong = new cMusicEntry();
        if (!LoadAndStart(asFileName, pSong, 0, abLoop, abResume))
        {
            delete pSong;
            return false;
        }
        mpMainSong = pSong;
        mpMainSong->mfMaxVolume = afVolume;
        mpMainSong->mbLoop = abLoop;
        mpMainSong->mfVolumeAdd = mpMainSong->mfMaxVolume > mpMainSong->mfVolume
                                      ? std::fabs(afFadeStepSize)
                                      : -std::fabs(afFadeStepSize);
        return true;
    }

    // Writes to the entry only once both data and channel exist, so a false return leaves it
    // untouched. A silent sound system also gives false, but without an error message. The volume
    // is set before the stream plays, so the zero passed by Play makes the song fade in from
    // silence.
    bool cMusicHandler::LoadAndStart(const tString& asFileName, cMusicEntry* apSong, float afVolume,
                                     bool abLoop, bool abResume)
    {
        if (mpLowLevelSound && mpLowLevelSound->IsSilent())
            return false;
        cSoundManager* pManager = mpResources ? mpResources->GetSoundManager() : nullptr;
        iSoundData* pData =
            pManager ? pManager->CreateSoundData(asFileName, true, abLoop) : nullptr;
        if (pData == nullptr)
        {
            Error("Couldn't load music '%s'\n", asFileName.c_str());
            return false;
        }
        iSoundChannel* pStream = pData->CreateChannel(kMusicPriority);
        if (pStream == nullptr)
        {
            // Without a channel nothing here will use the data, so it goes back to the manager
            // that created it.
            pManager->Destroy(pData);
            Error("Couldn't stream music '%s'!\n", asFileName.c_str());
            return false;
        }
        apSong->msFileName = asFileName;
        apSong->mpStream = pStream;
        pStream->SetVolume(afVolume);

        if (abResume)
        {
            cMusicResumeEntry* pResume = GetResumeEntry(asFileName);
            double fPos = pResume->mfPos;
            // The saved position is a forecast and can lie past the end: 62 in a track of 60
            // seconds starts again at 0.
            if (fPos >= pStream->GetTotalTime())
                fPos = 0;
            pStream->SetElapsedTime(fPos);
        }
        pStream->Play();
        return true;
    }

    // Hands the main song over to the fading list instead of deleting it. With a step of 0 the
    // stream is silenced at once, and the entry, now at volume 0, is freed by the next Update that
    // is not paused.
    void cMusicHandler::Stop(float afFadeStepSize)
    {
        if (mpMainSong == nullptr)
            return;
        float fStep = std::fabs(afFadeStepSize);
        // The step is stored as a positive amount, because Update subtracts it for songs in the
        // fading list.
        mpMainSong->mfVolumeAdd = fStep;
        // This must come before the stream is stopped, as it reads the stream's current time and
        // volume.
        UpdateResumeEntry(mpMainSong, fStep);
        if (fStep == 0)
        {
            mpMainSong->mpStream->SetVolume(0);
            mpMainSong->mpStream->Stop();
            mpMainSong->mfVolume = 0;
        }
        mlstFadingSongs.push_back(mpMainSong);
        mpMainSong = nullptr;
    }

    // Saves the position the song will have reached when its fade ends. At 30 seconds, with volume
    // 0.8 and step 0.4, the fade lasts 2 seconds and 32 is stored. A step of 0 stores the current
    // time and skips the division.
    void cMusicHandler::UpdateResumeEntry(cMusicEntry* apSong, float afFadeStepSize)
    {
        cMusicResumeEntry* pResume = GetResumeEntry(apSong->msFileName);
        double fPos = apSong->mpStream->GetElapsedTime();
        if (afFadeStepSize > 0)
            fPos += apSong->mpStream->GetVolume() / afFadeStepSize;
        pResume->mfPos = fPos;
    }

    // Does not return null: an unknown name gets a new entry, which the list owns. ResetResumeData
    // deletes the entries, so the pointer must not be kept.
    cMusicResumeEntry* cMusicHandler::GetResumeEntry(const tString& asFileName)
    {
        for (cMusicResumeEntry* pEntry : mlstResumeEntries)
            if (pEntry->msFileName == asFileName)
                return pEntry;
        cMusicResumeEntry* pEntry = new cMusicResumeEntry();
        pEntry->msFileName = asFileName;
        mlstResumeEntries.push_back(pEntry);
        return pEntry;
    }

    void cMusicHandler::ResetResumeData()
    {
        STLDeleteAll(mlstResumeEntries);
    }

    void cMusicHandler::Pause()
    {
        if (mpMainSong)
            mpMainSong->mpStream->SetPaused(true);
        for (cMusicEntry* pSong : mlstFadingSongs)
            pSong->mpStream->SetPaused(true);
        // The flag makes Update return at once, so song fades and the shared multiplier stand
        // still during the pause.
        mbIsPaused = true;
    }

    void cMusicHandler::Resume()
    {
        if (mpMainSong)
            mpMainSong->mpStream->SetPaused(false);
        for (cMusicEntry* pSong : mlstFadingSongs)
            pSong->mpStream->SetPaused(false);
        mbIsPaused = false;
    }

    void cMusicHandler::SetVolumeMul(float afMul)
    {
        mfVolumeMul = afMul;
        // The goal is set as well, otherwise Update would move the multiplier back towards the old
        // goal.
        mfVolumeMulGoal = afMul;
    }

    void cMusicHandler::FadeVolumeMul(float afDestination, float afSpeed)
    {
        mfVolumeMulGoal = afDestination;
        // The speed is kept positive because Update picks the direction itself. At speed 0.5,
        // going from 1 to 0 takes 2 seconds.
        mfVolumeMulSpeed = std::fabs(afSpeed);
    }

    tString cMusicHandler::GetCurrentSongName() const
    {
        return mpMainSong ? mpMainSong->msFileName : tString();
    }

    float cMusicHandler::GetCurrentSongVolume() const
    {
        return mpMainSong ? mpMainSong->mfVolume : 0.0f;
    }

    void cMusicHandler::Update(float afTimeStep)
    {
        if (mbIsPaused)
            return;

        if (mfVolumeMul < mfVolumeMulGoal)
        {
            mfVolumeMul += afTimeStep * mfVolumeMulSpeed;
            if (mfVolumeMul > mfVolumeMulGoal)
                mfVolumeMul = mfVolumeMulGoal;
        }
        else if (mfVolumeMul > mfVolumeMulGoal)
        {
            mfVolumeMul -= afTimeStep * mfVolumeMulSpeed;
            if (mfVolumeMul < mfVolumeMulGoal)
                mfVolumeMul = mfVolumeMulGoal;
        }

        if (mpMainSong)
        {
            if (mpMainSong->mpStream->IsPlaying())
            {
                mpMainSong->mfVolume += afTimeStep * mpMainSong->mfVolumeAdd;
                // The sign of the step tells from which side the target is approached. Clamping
                // holds the volume there, so the step can stay set after the fade is done.
                if (mpMainSong->mfVolumeAdd > 0)
                {
                    if (mpMainSong->mfVolume >= mpMainSong->mfMaxVolume)
                        mpMainSong->mfVolume = mpMainSong->mfMaxVolume;
                }
                else if (mpMainSong->mfVolume <= mpMainSong->mfMaxVolume)
                {
                    mpMainSong->mfVolume = mpMainSong->mfMaxVolume;
                }
                float fVolume = mfVolumeMul * mpMainSong->mfVolume;
                if (mpMainSong->mpStream->GetVolume() != fVolume)
                    mpMainSong->mpStream->SetVolume(fVolume);
            }
            else
            {
                // The stream has ended by itself. With the entry gone, the current song name is
                // empty and its volume 0.
                delete mpMainSong;
                mpMainSong = nullptr;
            }
        }

        tMusicEntryListIt it = mlstFadingSongs.begin();
        while (it != mlstFadingSongs.end())
        {
            cMusicEntry* pSong = *it;
            // The fade runs on the volume before the multiplier, so turning the multiplier down to
            // 0 does not end a fade early.
            pSong->mfVolume -= afTimeStep * pSong->mfVolumeAdd;
            if (pSong->mfVolume <= 0)
            {
                pSong->mfVolume = 0;
                pSong->mpStream->Stop();
                delete pSong;
                it = mlstFadingSongs.erase(it);
            }
            else
            {
                pSong->mpStream->SetVolume(pSong->mfVolume * mfVolumeMul);
                ++it;
            }
        }
    }
} // namespace vyr
