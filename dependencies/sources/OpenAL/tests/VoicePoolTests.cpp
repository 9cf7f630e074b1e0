// Handles, stealing by priority, priority clamping and voice counting on the null output.
#include <AL/al.h>

#include "OALTestSupport.h"
#include "OALWrapper/OAL_Device.h"
#include "OALWrapper/OAL_Sample.h"
#include "OALWrapper/OAL_Source.h"
#include "OALWrapper/OAL_SourceManager.h"
#include "OALWrapper/OAL_Stream.h"

using namespace oaltest;

namespace
{
    class VoicePool : public NullOutput
    {
    protected:
        void SetUp() override
        {
            NullOutput::SetUp();
            // Looping, so that nothing ends on its own while a table runs.
            ASSERT_TRUE(WriteWav(Path("mono.wav"), Tone(440, 0.05f, 22050), 22050, 1));
            ASSERT_TRUE(WriteWav(Path("stereo.wav"), Tone(440, 0.05f, 22050, 0.5f, 2), 22050, 2));
            ASSERT_TRUE(WriteOgg(Path("stream.ogg"), Tone(330, 0.5f, 22050), 22050, 1));
        }
        void StartPool(int alVoices, bool abVoiceManagement = true)
        {
            cOAL_Init_Params params = Params(false, alVoices);
            params.mbVoiceManagement = abVoiceManagement;
            ASSERT_TRUE(OAL_Init(params));
            ASSERT_EQ(OAL_Info_GetNumSources(), alVoices);
            mpMono = OAL_Sample_Load(W(Path("mono.wav")));
            mpStereo = OAL_Sample_Load(W(Path("stereo.wav")));
            ASSERT_NE(mpMono, nullptr);
            ASSERT_NE(mpStereo, nullptr);
        }
        int PlayLooped(cOAL_Sample* apSample, int alPriority, int alVoice = OAL_FREE)
        {
            int h = OAL_Sample_Play(alVoice, apSample, 1, false, alPriority);
            OAL_Source_SetLoop(h, true);
            return h;
        }
        cOAL_SourceManager* Pool() { return gpDevice->GetSourceManager(); }
        cOAL_Source* Voice(int i) { return Pool()->GetSource(i, true); }

        cOAL_Sample* mpMono = nullptr;
        cOAL_Sample* mpStereo = nullptr;
    };
} // namespace

TEST_F(VoicePool, HandlesCarryIndexAndGeneration)
{
    StartPool(8);
    // Three binds on voice 5 give it generation 3.
    int h = -1;
    for (int i = 0; i < 3; ++i)
        h = PlayLooped(mpMono, 50, 5);
    EXPECT_EQ(h, 12293);
    EXPECT_EQ(cOAL_SourceManager::GetUnpackedSourceId(h), 5);
    EXPECT_EQ(cOAL_SourceManager::GetUnpackedRefCount(h), 3);
    EXPECT_TRUE(OAL_Source_IsPlaying(h));

    // Voices 0-4 and 6-7 above it: a request at 60 steals voice 5 only.
    for (int i = 0; i < 8; ++i)
        if (i != 5)
            PlayLooped(mpMono, 200, i);
    int hNew = PlayLooped(mpMono, 60);
    EXPECT_EQ(hNew, 20485);
    // The old handle is dead for every voice function.
    EXPECT_FALSE(OAL_Source_IsPlaying(h));
    EXPECT_EQ(OAL_Source_GetPriority(h), 0);
    OAL_Source_SetVolume(h, 0.25f);
    EXPECT_EQ(OAL_Source_GetGain(hNew), 1.0f);
    OAL_Source_Stop(h);
    EXPECT_TRUE(OAL_Source_IsPlaying(hNew));
    EXPECT_EQ(OAL_Source_GetPriority(hNew), 60);
    // A null sample takes no voice.
    EXPECT_EQ(OAL_Sample_Play(OAL_FREE, nullptr, 1, false, 255), -1);
    EXPECT_EQ(OAL_Sample_Play(3, nullptr, 1, false, 255), -1);
    EXPECT_TRUE(OAL_Source_IsPlaying(hNew));
    // Out of range and negative handles resolve to nothing.
    EXPECT_FALSE(OAL_Source_IsPlaying(-1));
    EXPECT_FALSE(OAL_Source_IsPlaying(4095));
}

TEST_F(VoicePool, GenerationWrapsAfter19Bits)
{
    StartPool(4);
    Voice(2)->SetRefCount(524286);
    int h1 = PlayLooped(mpMono, 50, 2);
    EXPECT_EQ(cOAL_SourceManager::GetUnpackedRefCount(h1), 524287);
    EXPECT_EQ(h1, (524287 << 12) | 2);
    EXPECT_GT(h1, 0);
    int h2 = PlayLooped(mpMono, 50, 2);
    EXPECT_EQ(h2, 2);
    EXPECT_TRUE(OAL_Source_IsPlaying(h2));
    EXPECT_FALSE(OAL_Source_IsPlaying(h1));
}

TEST_F(VoicePool, StealingByPriority)
{
    struct Case
    {
        const char* msName;
        bool mbVoiceManagement;
        int mlBusyPriority;
        bool mbStereoRequest;
        int mlRequest;
        bool mbPlaced;
        int mlStopped; // voices that lost their sound
    };
    const Case vCases[] = {
        {"equal priority steals nothing", true, 10, false, 10, false, 0},
        {"higher priority steals the first lowest", true, 10, false, 11, true, 1},
        {"stereo with voice management frees one voice, finds none below, fails", true, 20, true,
         50, false, 1},
        {"stereo without voice management needs one voice", false, 20, true, 50, true, 1},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        StartPool(6, c.mbVoiceManagement);
        std::vector<int> vHandles;
        for (int i = 0; i < 6; ++i)
            vHandles.push_back(PlayLooped(mpMono, c.mlBusyPriority));
        // The lowest priority wins, and among equals the first in index order.
        int h = PlayLooped(c.mbStereoRequest ? mpStereo : mpMono, c.mlRequest);
        EXPECT_EQ(h != -1, c.mbPlaced);
        int lStopped = 0;
        for (int hOld : vHandles)
            lStopped += OAL_Source_IsPlaying(hOld) ? 0 : 1;
        EXPECT_EQ(lStopped, c.mlStopped);
        if (c.mlStopped > 0)
        {
            EXPECT_FALSE(OAL_Source_IsPlaying(vHandles[0]));
        }
        if (c.mbPlaced)
        {
            EXPECT_EQ(cOAL_SourceManager::GetUnpackedSourceId(h), 0);
        }
        OAL_Close();
    }
}

TEST_F(VoicePool, StreamsNeverStealStreams)
{
    StartPool(3);
    cOAL_Stream* vStreams[4];
    for (auto& p : vStreams)
    {
        p = OAL_Stream_Load(W(Path("stream.ogg")));
        ASSERT_NE(p, nullptr);
    }
    int hSample = PlayLooped(mpMono, 255);
    int h0 = OAL_Stream_Play(OAL_FREE, vStreams[0], 1, false);
    int h1 = OAL_Stream_Play(OAL_FREE, vStreams[1], 1, false);
    ASSERT_NE(h0, -1);
    ASSERT_NE(h1, -1);
    EXPECT_EQ(OAL_Source_GetPriority(h0), 256);
    // The third stream takes the top-priority sample's voice, the fourth finds none.
    int h2 = OAL_Stream_Play(OAL_FREE, vStreams[2], 1, false);
    EXPECT_NE(h2, -1);
    EXPECT_FALSE(OAL_Source_IsPlaying(hSample));
    EXPECT_EQ(OAL_Stream_Play(OAL_FREE, vStreams[3], 1, false), -1);
    for (int h : {h0, h1, h2})
        EXPECT_TRUE(OAL_Source_IsPlaying(h));
    // No sample priority, however high or low, takes a stream's voice.
    for (int lPriority : {255, 1000, -1, -100000})
        EXPECT_EQ(OAL_Sample_Play(OAL_FREE, mpMono, 1, false, lPriority), -1) << lPriority;
    for (int h : {h0, h1, h2})
        EXPECT_TRUE(OAL_Source_IsPlaying(h));
    // A stream already playing cannot be bound a second time.
    EXPECT_EQ(OAL_Stream_Play(OAL_FREE, vStreams[0], 1, false), -1);
}

TEST_F(VoicePool, PrioritiesAreClampedToTheSampleRange)
{
    StartPool(4);
    struct Case
    {
        int mlGiven;
        int mlStored;
    };
    const Case vCases[] = {{-5, 0}, {-2147483647, 0}, {0, 0}, {77, 77}, {255, 255}, {300, 255}};
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mlGiven);
        int h = PlayLooped(mpMono, c.mlGiven, 0);
        EXPECT_EQ(OAL_Source_GetPriority(h), c.mlStored);
        OAL_Source_SetPriority(h, 100);
        OAL_Source_SetPriority(h, c.mlGiven);
        EXPECT_EQ(OAL_Source_GetPriority(h), c.mlStored);
    }
    // A negative priority is the lowest: any other sound takes its voice.
    for (int i = 1; i < 4; ++i)
        PlayLooped(mpMono, 100, i);
    int hLow = PlayLooped(mpMono, -1, 0);
    EXPECT_NE(PlayLooped(mpMono, 1), -1);
    EXPECT_FALSE(OAL_Source_IsPlaying(hLow));

    cOAL_Stream* pStream = OAL_Stream_Load(W(Path("stream.ogg")));
    int hStream = OAL_Stream_Play(OAL_FREE, pStream, 1, false);
    OAL_Source_SetPriority(hStream, 3);
    EXPECT_EQ(OAL_Source_GetPriority(hStream), 256);
}

TEST_F(VoicePool, GainPitchClampsAndVoiceCounting)
{
    StartPool(4);
    struct Case
    {
        float mfGiven, mfGain, mfPitch;
    };
    const Case vCases[] = {
        {0, 0.00001f, 0.0001f}, {-1, 0.00001f, 0.0001f}, {0.5f, 0.5f, 0.5f}, {3, 1, 2}, {5, 1, 2}};
    int h = PlayLooped(mpMono, 10);
    for (const Case& c : vCases)
    {
        OAL_Source_SetVolume(h, c.mfGiven);
        OAL_Source_SetPitch(h, c.mfGiven);
        EXPECT_EQ(OAL_Source_GetGain(h), c.mfGain) << c.mfGiven;
        EXPECT_EQ(OAL_Source_GetPitch(h), c.mfPitch) << c.mfGiven;
    }
    EXPECT_EQ(Pool()->GetAvailableVoices(), 3);
    int hStereo = PlayLooped(mpStereo, 10);
    EXPECT_EQ(Pool()->GetAvailableVoices(), 1);
    // A stop gives the voices back once, however often it runs.
    OAL_Source_Stop(hStereo);
    OAL_Source_Stop(hStereo);
    Voice(cOAL_SourceManager::GetUnpackedSourceId(hStereo))->Stop(true);
    EXPECT_EQ(Pool()->GetAvailableVoices(), 3);
    OAL_Source_Stop(h);
    EXPECT_EQ(Pool()->GetAvailableVoices(), 4);
}

TEST_F(VoicePool, FailedBindFreesTheVoice)
{
    StartPool(4);
    cOAL_Stream* pStream = OAL_Stream_Load(W(Path("stream.ogg")));
    ASSERT_NE(pStream, nullptr);
    // Played once, the stream holds filled buffers, which its next bind queues.
    int hFirst = OAL_Stream_Play(2, pStream, 1, false);
    OAL_Update();
    OAL_Source_Stop(hFirst);
    OAL_Update();
    ASSERT_GT(pStream->GetBuffersUsed(), 0);
    cOAL_Source* pVoice = Voice(1);
    // A source that holds a static buffer refuses queued ones: the bind's queue call fails.
    ALuint lBuffer = 0;
    alGenBuffers(1, &lBuffer);
    short vPcm[64] = {};
    alBufferData(lBuffer, AL_FORMAT_MONO16, vPcm, sizeof(vPcm), 22050);
    auto Block = [&] { alSourcei(pVoice->GetObjectID(), AL_BUFFER, static_cast<ALint>(lBuffer)); };
    auto ExpectFreed = [&](const char* asWhat)
    {
        SCOPED_TRACE(asWhat);
        EXPECT_EQ(Pool()->GetAvailableVoices(), 4);
        EXPECT_EQ(pVoice->GetAudioData(), nullptr);
        EXPECT_EQ(pVoice->GetPriority(), 255u);
        EXPECT_FALSE(pVoice->IsPlayingFlag());
    };

    Block();
    EXPECT_EQ(OAL_Sample_Play(1, mpMono, 0.7f, false, 40), -1);
    ExpectFreed("sample");
    EXPECT_TRUE(mpMono->GetBoundSources().empty());
    EXPECT_NE(LogText().find("cOAL_Source::LowLevelSet raised AL_INVALID_OPERATION"),
              std::string::npos);
    Block(); // the failed bind's stop took the buffer off
    EXPECT_EQ(OAL_Stream_Play(1, pStream, 0.7f, false), -1);
    ExpectFreed("stream");
    EXPECT_EQ(pStream->GetBoundSource(), nullptr);
    EXPECT_EQ(Pool()->GetNumStreamEntries(), 0);
    // The sample goes without touching the voice, and the voice plays the next sound.
    OAL_Sample_Unload(mpMono);
    alSourcei(pVoice->GetObjectID(), AL_BUFFER, 0);
    alDeleteBuffers(1, &lBuffer);
    EXPECT_NE(OAL_Sample_Play(1, mpStereo, 1, false, 40), -1);
    EXPECT_EQ(Pool()->GetAvailableVoices(), 2);
    // The stream, refused once, still plays.
    EXPECT_NE(OAL_Stream_Play(OAL_FREE, pStream, 1, false), -1);
    EXPECT_EQ(Pool()->GetAvailableVoices(), 1);
}

TEST_F(VoicePool, UnloadingASampleStopsEveryVoiceOnIt)
{
    StartPool(8);
    int vHandles[3];
    for (int& h : vHandles)
        h = PlayLooped(mpStereo, 10);
    int hOther = PlayLooped(mpMono, 10);
    EXPECT_EQ(mpStereo->GetBoundSources().size(), 3u);
    OAL_Sample_Unload(mpStereo);
    for (int h : vHandles)
        EXPECT_FALSE(OAL_Source_IsPlaying(h));
    EXPECT_TRUE(OAL_Source_IsPlaying(hOther));
    // Voice management: each stereo binding took two voices, and gave two back.
    EXPECT_EQ(Pool()->GetAvailableVoices(), 7);
    EXPECT_EQ(gpDevice->GetSamples().size(), 1u);
    OAL_Sample_Unload(nullptr);
}
