// Streams on the null output. Threading is off: each OAL_Update is one refill pass on the
// test's thread, so what a pass does is checked pass by pass.
#include <AL/al.h>
#include <SDL/SDL_timer.h>
#include <random>

#include "OALTestSupport.h"
#include "OALWrapper/OAL_Buffer.h"
#include "OALWrapper/OAL_Device.h"
#include "OALWrapper/OAL_Source.h"
#include "OALWrapper/OAL_SourceManager.h"
#include "OALWrapper/OAL_Stream.h"

using namespace oaltest;

namespace
{
    class Streams : public NullOutput
    {
    protected:
        void StartWith(bool abThread, int alBufferSize = 4096)
        {
            cOAL_Init_Params params = Params(abThread, 8);
            params.mlStreamingBufferSize = alBufferSize;
            ASSERT_TRUE(OAL_Init(params));
        }
        cOAL_Stream* Load(const std::string& asName, float afSeconds, int alChannels = 1)
        {
            std::string sPath = Path(asName);
            EXPECT_TRUE(
                WriteOgg(sPath, Tone(440, afSeconds, 22050, 0.5f, alChannels), 22050, alChannels));
            return OAL_Stream_Load(W(sPath));
        }
        cOAL_Source* VoiceOf(int alHandle) { return gpDevice->GetSource(alHandle); }
        cOAL_SourceManager* Pool() { return gpDevice->GetSourceManager(); }
    };

    // Gives a few pieces of silence, then fails the way a broken file does.
    class cBrokenStream : public cOAL_Stream
    {
    public:
        explicit cBrokenStream(int alGoodPieces) : mlGoodPieces(alGoodPieces)
        {
            mlChannels = 1;
            mlFrequency = 22050;
            mFormat = AL_FORMAT_MONO16;
            mlSamples = 22050;
            mfTotalTime = 1;
        }
        bool CreateFromFile(const std::wstring&) override { return true; }
        void Destroy() override {}
        void Seek(float, bool abRebuffer) override
        {
            mbEOF = false;
            if (abRebuffer)
                mbNeedsRebuffering = true;
        }
        double GetTime() override { return 0; }
        bool Stream(cOAL_Buffer* apBuffer) override
        {
            ++mlCalls;
            if (mlGoodPieces-- > 0)
            {
                std::vector<char> v(mlStreamBufferSize, 0);
                apBuffer->Feed(v.data(), mlStreamBufferSize, 0);
                return true;
            }
            mbValid = false;
            mbEOF = true;
            return false;
        }
        int mlGoodPieces;
        int mlCalls = 0;
    };
} // namespace

TEST_F(Streams, ShorterThanOneBufferPlaysOnceAndEnds)
{
    StartWith(false);
    cOAL_Stream* pStream = Load("short.ogg", 0.05f);
    ASSERT_NE(pStream, nullptr);
    EXPECT_FALSE(pStream->HasBufferUnderrun());
    int h = OAL_Stream_Play(OAL_FREE, pStream, 1, false);
    ASSERT_NE(h, -1);
    EXPECT_EQ(Pool()->GetNumStreamEntries(), 1);
    OAL_Update();
    // One short piece queued; the next read found the end.
    EXPECT_EQ(pStream->GetBuffersUsed(), 1);
    EXPECT_EQ(VoiceOf(h)->GetQueuedBuffers(), 1);
    EXPECT_TRUE(pStream->GetEOF());
    EXPECT_TRUE(PumpUntilStopped(h));
    for (int i = 0; i < 5; ++i)
        OAL_Update();
    EXPECT_FALSE(OAL_Source_IsPlaying(h));
    EXPECT_FALSE(pStream->HasBufferUnderrun());
}

TEST_F(Streams, EmptyAndBrokenStreamsEndEvenWhenLooping)
{
    StartWith(false);
    ASSERT_TRUE(WriteOgg(Path("zero.ogg"), {}, 22050, 1));
    cOAL_Stream* pZero = OAL_Stream_Load(W(Path("zero.ogg")));
    ASSERT_NE(pZero, nullptr);
    OAL_Stream_SetLoop(pZero, true);
    int h = OAL_Stream_Play(OAL_FREE, pZero, 1, false);
    ASSERT_NE(h, -1);
    OAL_Source_SetLoop(h, true);
    EXPECT_TRUE(PumpUntilStopped(h, 10));

    // Good headers and pages of packets that are no audio: nothing decodes, and the loop does
    // not spin on it.
    ASSERT_TRUE(WriteOgg(Path("g.ogg"), Tone(440, 1, 22050), 22050, 1));
    ASSERT_TRUE(WriteBytes(Path("garbage.ogg"), OggWithoutAudio(ReadBytes(Path("g.ogg")))));
    cOAL_Stream* pGarbage = OAL_Stream_Load(W(Path("garbage.ogg")));
    ASSERT_NE(pGarbage, nullptr);
    OAL_Stream_SetLoop(pGarbage, true);
    int hGarbage = OAL_Stream_Play(OAL_FREE, pGarbage, 1, false);
    ASSERT_NE(hGarbage, -1);
    EXPECT_TRUE(PumpUntilStopped(hGarbage, 10));
    OAL_Stream_Unload(pGarbage);

    // A read error ends a stream: it never loops, and the voice lets go of it.
    cBrokenStream* pBroken = new cBrokenStream(2);
    int hBroken = OAL_Stream_Play(OAL_FREE, pBroken, 1, false);
    ASSERT_NE(hBroken, -1);
    // The finished stream's voice counts as free and is the first one found.
    EXPECT_EQ(cOAL_SourceManager::GetUnpackedSourceId(hBroken),
              cOAL_SourceManager::GetUnpackedSourceId(h));
    EXPECT_EQ(pZero->GetBoundSource(), nullptr);
    OAL_Source_SetLoop(hBroken, true);
    OAL_Update();
    EXPECT_EQ(pBroken->GetBuffersUsed(), 2);
    EXPECT_FALSE(pBroken->IsValid());
    OAL_Update();
    EXPECT_FALSE(OAL_Source_IsPlaying(hBroken));
    EXPECT_EQ(pBroken->GetBoundSource(), nullptr);
    int lCalls = pBroken->mlCalls;
    for (int i = 0; i < 5; ++i)
        OAL_Update();
    EXPECT_EQ(pBroken->mlCalls, lCalls);
    EXPECT_EQ(Pool()->GetNumStreamEntries(), 0);
    // An invalid stream is refused by every voice.
    EXPECT_EQ(OAL_Stream_Play(OAL_FREE, pBroken, 1, false), -1);
    delete pBroken;
    EXPECT_EQ(Pool()->GetAvailableVoices(), 8);
}

// A stream that ends at its first packet: every seek a voice makes (the bind, a resume to a
// time, a second bind after the end was read) must leave the decoder's buffers alone. Under the
// address checker a lapping seek is caught copying a negative size; unchecked it writes past
// its buffers. Stereo and mono at 44100 Hz, where libvorbis decodes the packet that way.
TEST_F(Streams, AStreamThatEndsAtOnceSeeksSafelyOnEveryPath)
{
    StartWith(false);
    for (int lChannels : {2, 1})
    {
        SCOPED_TRACE(lChannels);
        const std::string sPath = Path("ends" + std::to_string(lChannels) + ".ogg");
        ASSERT_TRUE(WriteOggEndingAtOnce(sPath, 44100, lChannels));
        cOAL_Stream* pStream = OAL_Stream_Load(W(sPath));
        ASSERT_NE(pStream, nullptr);
        EXPECT_EQ(OAL_Stream_GetChannels(pStream), lChannels);
        EXPECT_EQ(pStream->GetTotalTime(), 0.0);
        OAL_Stream_SetLoop(pStream, true);
        for (int lBind = 0; lBind < 2; ++lBind)
        {
            int h = OAL_Stream_Play(OAL_FREE, pStream, 1, false);
            ASSERT_NE(h, -1);
            OAL_Source_SetLoop(h, true);
            OAL_Update();
            OAL_Source_SetElapsedTime(h, 0.5);
            OAL_Update();
            // Nothing decodes, so nothing is queued, and the voice lets the stream go.
            EXPECT_EQ(pStream->GetBuffersUsed(), 0);
            EXPECT_EQ(VoiceOf(h)->GetQueuedBuffers(), 0);
            OAL_Source_Stop(h);
            OAL_Update();
            EXPECT_EQ(pStream->GetBoundSource(), nullptr);
        }
        // Seeks straight after reading, from the middle and past the end.
        cOAL_Buffer buffer(pStream);
        for (float fWhere : {0.0f, 0.5f, 1.0f})
        {
            EXPECT_FALSE(pStream->Stream(&buffer));
            EXPECT_TRUE(pStream->GetEOF());
            pStream->Seek(fWhere, false);
            EXPECT_FALSE(pStream->GetEOF());
            EXPECT_EQ(pStream->GetTime(), 0.0);
        }
        EXPECT_TRUE(pStream->IsValid());
        OAL_Stream_Unload(pStream);
    }
    EXPECT_EQ(Pool()->GetAvailableVoices(), 8);
}

// A page that fails its checksum was once skipped as a hole while the stream played on; it is
// refused at open now, before any voice is given the stream.
TEST_F(Streams, APageWithAWrongChecksumIsRefusedAtOpen)
{
    StartWith(false);
    std::string sGood = Path("good.ogg");
    ASSERT_TRUE(WriteOgg(sGood, Tone(440, 2, 22050), 22050, 1));
    std::vector<unsigned char> v = ReadBytes(sGood);
    std::vector<std::pair<size_t, size_t>> vPages = OggPages(v);
    ASSERT_GT(vPages.size(), 6u);
    // The second audio page fails its checksum.
    size_t lAudio = OggAudioStart(v);
    size_t k = 0;
    while (vPages[k].first < lAudio)
        ++k;
    std::pair<size_t, size_t> page = vPages[k + 1];
    v[page.first + page.second - 1] ^= 0x5A;
    ASSERT_TRUE(WriteBytes(Path("hole.ogg"), v));
    EXPECT_EQ(OAL_Stream_Load(W(Path("hole.ogg"))), nullptr);
    EXPECT_EQ(Pool()->GetNumStreamEntries(), 0);
    EXPECT_EQ(Pool()->GetAvailableVoices(), 8);
}

TEST_F(Streams, SeekClampsAndClearsTheEnd)
{
    StartWith(false);
    cOAL_Stream* pStream = Load("s.ogg", 1);
    ASSERT_NE(pStream, nullptr);
    struct Case
    {
        float mfWhere;
        double mfTime;
    };
    // Seeks land on the sample asked for, not on the start of the page that holds it.
    for (const Case& c : {Case{-0.5f, 0.0}, Case{2.0f, 1.0}, Case{0.5f, 0.5}, Case{0.3f, 0.3}})
    {
        pStream->Seek(c.mfWhere, false);
        EXPECT_FALSE(pStream->GetEOF());
        EXPECT_NEAR(pStream->GetTime(), c.mfTime, 1e-3) << c.mfWhere;
    }
    EXPECT_FALSE(pStream->NeedsRebuffering());
    pStream->Seek(0, true);
    EXPECT_TRUE(pStream->NeedsRebuffering());
}

TEST_F(Streams, ElapsedTimeSeeksAndRebindsStartOver)
{
    StartWith(false);
    cOAL_Stream* pStream = Load("s.ogg", 2);
    ASSERT_NE(pStream, nullptr);
    int h = OAL_Stream_Play(OAL_FREE, pStream, 1, false);
    OAL_Update();
    EXPECT_NEAR(OAL_Source_GetTotalTime(h), 2.0, 1e-3);
    OAL_Source_SetElapsedTime(h, 1.25);
    OAL_Update();
    double fAt = OAL_Source_GetElapsedTime(h);
    EXPECT_LE(fAt, 1.25 + 1e-6);
    EXPECT_GE(fAt, 0.85);
    EXPECT_LE(VoiceOf(h)->GetQueuedBuffers(), 4);

    // Bound again, on the same voice: at most the stream's buffers are queued, and the first
    // pass starts from the beginning.
    int lVoice = cOAL_SourceManager::GetUnpackedSourceId(h);
    int h2 = OAL_Stream_Play(lVoice, pStream, 1, false);
    ASSERT_NE(h2, -1);
    EXPECT_FALSE(OAL_Source_IsPlaying(h));
    EXPECT_LE(VoiceOf(h2)->GetQueuedBuffers(), 4);
    // The voice stands twice in the stream list until a pass finds an entry without a
    // stream; both entries point at the voice that still holds one.
    EXPECT_EQ(Pool()->GetNumStreamEntries(), 2);
    OAL_Update();
    EXPECT_LT(OAL_Source_GetElapsedTime(h2), 0.2);
    EXPECT_EQ(VoiceOf(h2)->GetQueuedBuffers(), 4);
    OAL_Source_Stop(h2);
    OAL_Update();
    EXPECT_EQ(Pool()->GetNumStreamEntries(), 0);
}

TEST_F(Streams, StressWithTheUpdaterRunning)
{
    StartWith(true, 2048);
    std::vector<cOAL_Stream*> vStreams;
    for (int i = 0; i < 4; ++i)
        vStreams.push_back(Load("s" + std::to_string(i) + ".ogg", 0.3f + 0.2f * i, 1 + i % 2));
    std::vector<int> vHandles;
    std::mt19937 rng(500);
    for (int lOp = 0; lOp < 500; ++lOp)
    {
        size_t lWhich = rng() % vStreams.size();
        switch (rng() % 6)
        {
        case 0:
        case 1:
            vHandles.push_back(OAL_Stream_Play(rng() % 3 ? OAL_FREE : static_cast<int>(rng() % 8),
                                               vStreams[lWhich], 1, (rng() % 4) == 0));
            break;
        case 2:
            if (!vHandles.empty())
                OAL_Source_Stop(vHandles[rng() % vHandles.size()]);
            break;
        case 3:
        {
            // Unload and load again, while the updater may be refilling it.
            OAL_Stream_Unload(vStreams[lWhich]);
            vStreams[lWhich] = Load("r" + std::to_string(lOp) + ".ogg", 0.2f, 1 + lOp % 2);
            ASSERT_NE(vStreams[lWhich], nullptr);
            break;
        }
        case 4:
            OAL_Stream_SetLoop(vStreams[lWhich], (rng() % 2) != 0);
            if (!vHandles.empty())
                OAL_Source_SetLoop(vHandles[rng() % vHandles.size()], (rng() % 2) != 0);
            break;
        default:
            if (!vHandles.empty())
            {
                int h = vHandles[rng() % vHandles.size()];
                OAL_Source_SetElapsedTime(h, 0.1 * (rng() % 5));
                OAL_Source_SetPaused(h, (rng() % 3) == 0);
                OAL_Source_GetElapsedTime(h);
            }
        }
        if (lOp % 50 == 0)
            SDL_Delay(5);
    }
    for (int h : vHandles)
        OAL_Source_Stop(h);
    EXPECT_EQ(Pool()->GetAvailableVoices(), 8);
    for (cOAL_Stream* pStream : vStreams)
        OAL_Stream_Unload(pStream);
    EXPECT_TRUE(gpDevice->GetStreams().empty());
}

TEST_F(Streams, ClosingWhileStreamsRefillStopsTheUpdaterFirst)
{
    // Looping streams with small buffers keep the updater refilling right up to the close,
    // which frees them: the thread must be gone first (ThreadSanitizer sees it otherwise).
    StartWith(true, 2048);
    for (int i = 0; i < 5; ++i) // seven of the eight voices
    {
        cOAL_Stream* pStream = Load("c" + std::to_string(i) + ".ogg", 0.3f, 1 + i % 2);
        ASSERT_NE(pStream, nullptr);
        OAL_Stream_SetLoop(pStream, true);
        ASSERT_NE(OAL_Stream_Play(OAL_FREE, pStream, 1, false), -1);
    }
    SDL_Delay(200); // several refills of every stream
    OAL_Close();
    EXPECT_EQ(gpDevice, nullptr);
    EXPECT_EQ(OAL_Info_GetNumSources(), 0);
}

TEST_F(Streams, AVoiceThatRanDryRestartsAfterTheRefill)
{
    StartWith(false);
    cOAL_Stream* pStream = Load("s.ogg", 3);
    ASSERT_NE(pStream, nullptr);
    int h = OAL_Stream_Play(OAL_FREE, pStream, 1, false);
    OAL_Update();
    cOAL_Source* pVoice = VoiceOf(h);
    auto State = [&]
    {
        ALint lState = 0;
        alGetSourcei(pVoice->GetObjectID(), AL_SOURCE_STATE, &lState);
        return lState;
    };
    EXPECT_EQ(State(), AL_PLAYING);
    // Without refills the four short buffers (0.37 s) run out and OpenAL stops the source.
    for (int i = 0; i < 2000 && State() == AL_PLAYING; ++i)
        SDL_Delay(5);
    ASSERT_EQ(State(), AL_STOPPED);
    EXPECT_EQ(pVoice->GetSourceStatus(), eOAL_SourceStatus_BufferUnderrun);
    EXPECT_TRUE(OAL_Source_IsPlaying(h));
    OAL_Update();
    EXPECT_EQ(State(), AL_PLAYING);
    EXPECT_EQ(pVoice->GetQueuedBuffers(), 4);
}

// A voice started paused keeps what its refills queued however many passes run before it is
// let go: the game starts each voice paused and unpauses it at its first update, and on a busy
// machine the updater may pass over it several times in between. A stream that fits in its
// buffers and one that does not.
TEST_F(Streams, AVoiceStartedPausedKeepsItsBuffersUntilItIsLetGo)
{
    StartWith(false, 65536);
    int lCase = 0;
    for (float fSeconds : {0.3f, 6.0f})
    {
        SCOPED_TRACE(fSeconds);
        cOAL_Stream* pStream = Load("paused" + std::to_string(lCase++) + ".ogg", fSeconds);
        ASSERT_NE(pStream, nullptr);
        int h = OAL_Stream_Play(OAL_FREE, pStream, 1, true);
        ASSERT_NE(h, -1);
        cOAL_Source* pVoice = VoiceOf(h);
        for (int i = 0; i < 4; ++i)
            OAL_Update();
        const int lQueued = pVoice->GetQueuedBuffers();
        EXPECT_GT(lQueued, 0);
        EXPECT_EQ(pVoice->GetProcessedBuffers(), 0);
        EXPECT_TRUE(OAL_Source_IsPlaying(h));
        OAL_Source_SetPaused(h, false);
        OAL_Update();
        ALint lState = 0;
        alGetSourcei(pVoice->GetObjectID(), AL_SOURCE_STATE, &lState);
        EXPECT_EQ(lState, AL_PLAYING);
        EXPECT_TRUE(OAL_Source_IsPlaying(h));
        OAL_Source_Stop(h);
        OAL_Stream_Unload(pStream);
    }
}
