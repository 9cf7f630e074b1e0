// What is heard, recorded through OpenAL Soft's wave-file output and checked after close.
// The output mixes in real time: clips are short, and every check is on the recording.
#include <AL/al.h>
#include <AL/efx.h>
#include <SDL/SDL_timer.h>
#include <algorithm>
#include <cmath>

#include "OALTestSupport.h"
#include "OALWrapper/OAL_Device.h"
#include "OALWrapper/OAL_EFX.h"
#include "OALWrapper/OAL_EFXManager.h"
#include "OALWrapper/OAL_Effect_Reverb.h"

using namespace oaltest;

namespace
{
    // Anything above this is sound; the output is exact zeros where nothing plays.
    const float kLevel = 0.01f;
} // namespace

// The fixture's helper uses EXPECT checks because gtest's ASSERT macros only work in functions
// returning void, so after a failed load or play it carries on to the close and still returns a
// recording.
class WaveHeard : public WaveOutput
{
public:
    // Plays a sample from a fresh start, with silence recorded before and after it.
    cWave PlayAndRecord(const std::string& asPath, float afGain)
    {
        cOAL_Init_Params params = WaveParams();
        EXPECT_TRUE(OAL_Init(params));
        cOAL_Sample* pSample = OAL_Sample_Load(W(asPath));
        EXPECT_NE(pSample, nullptr);
        // This lead-in is what lets the tone test demand 0.15 s of near silence before the first
        // loud sample; shorten it and that check fails.
        WaitMixed(0.15);
        int h = OAL_Sample_Play(OAL_FREE, pSample, afGain, false, 10);
        EXPECT_NE(h, -1);
        EXPECT_TRUE(WaitUntilStopped(h));
        WaitMixed(0.1);
        OAL_Close();
        return Recording();
    }
};

TEST_F(WaveHeard, ToneIsHeardAtItsPitchAndGainScalesIt)
{
    if (Delegated())
        return;
    ASSERT_TRUE(WriteWav(Path("tone.wav"), Tone(440, 0.3f, kRate, 0.5f), kRate, 1));
    cWave full = PlayAndRecord(Path("tone.wav"), 1.0f);
    // The pair is used as a half-open sample range, second minus first being the length. The check
    // that it is not empty guards the pointer and the divisions below.
    std::pair<size_t, size_t> voiced = Voiced(full.mvMono, kLevel);
    ASSERT_GT(voiced.second, voiced.first);
    // Nothing before it was played; at least 0.15 s had been mixed by then (the mixer's
    // dither may leave the odd least significant bit).
    size_t lBefore = static_cast<size_t>(0.15 * kRate);
    EXPECT_GE(voiced.first, lBefore);
    float fLoudest = 0;
    for (size_t i = 0; i < lBefore && i < full.mvMono.size(); ++i)
        fLoudest = std::max(fLoudest, std::fabs(full.mvMono[i]));
    // Two steps of a 16-bit sample, about 0.00006, far below kLevel.
    EXPECT_LE(fLoudest, 2.0f / 32768);
    EXPECT_NEAR(static_cast<double>(voiced.second - voiced.first) / kRate, 0.3, 0.01);
    const float* pTone = full.mvMono.data() + voiced.first;
    size_t lCount = voiced.second - voiced.first;
    double f440 = Goertzel(pTone, lCount, kRate, 440);
    double f1000 = Goertzel(pTone, lCount, kRate, 1000);
    // Playing at a wrong rate would keep the loudness but move the energy away from 440 Hz, so the
    // pitch is compared with a frequency the tone does not contain.
    EXPECT_GT(f440, 1000 * f1000) << f440 << " " << f1000;
    double fRmsFull = Rms(pTone, lCount);
    // A sine's RMS is its peak over the square root of two: 0.5 gives about 0.354.
    EXPECT_NEAR(fRmsFull, 0.5 / std::sqrt(2.0), 0.02);

    cWave half = PlayAndRecord(Path("tone.wav"), 0.5f);
    std::pair<size_t, size_t> halfVoiced = Voiced(half.mvMono, kLevel);
    ASSERT_GT(halfVoiced.second, halfVoiced.first);
    double fRmsHalf =
        Rms(half.mvMono.data() + halfVoiced.first, halfVoiced.second - halfVoiced.first);
    // Comparing the two recordings with each other, not with a fixed level, tests the gain alone:
    // about 0.177 over 0.354.
    EXPECT_NEAR(fRmsHalf / fRmsFull, 0.5, 0.025);
}

TEST_F(WaveHeard, StreamPlaysToItsEndWithoutGaps)
{
    if (Delegated())
        return;
    ASSERT_TRUE(WriteOgg(Path("long.ogg"), Tone(440, 2.0f, kRate, 0.5f), kRate, 1));
    cOAL_Init_Params params = WaveParams();
    // 8 KB pieces: 0.19 s each, so the updater refills about ten times.
    params.mlStreamingBufferSize = 8192;
    // Four pieces hold about 0.74 s, so the two-second stream cannot be queued whole and has to be
    // refilled while it plays.
    params.mlStreamingBufferCount = 4;
    ASSERT_TRUE(OAL_Init(params));
    cOAL_Stream* pStream = OAL_Stream_Load(W(Path("long.ogg")));
    ASSERT_NE(pStream, nullptr);
    WaitMixed(0.1);
    int h = OAL_Stream_Play(OAL_FREE, pStream, 1, false);
    ASSERT_NE(h, -1);
    EXPECT_TRUE(WaitUntilStopped(h));
    WaitMixed(0.1);
    OAL_Close();

    cWave wave = Recording();
    std::pair<size_t, size_t> voiced = Voiced(wave.mvMono, kLevel);
    // One buffer lasts 0.19 s, so a dropped or repeated one moves the length well outside this
    // tolerance.
    EXPECT_NEAR(static_cast<double>(voiced.second - voiced.first) / kRate, 2.0, 0.05);
    // A 440 Hz tone passes through the quiet band around zero in less than a sample's time, so 5
    // ms of quiet, over two cycles, can only be a real gap.
    size_t lGap = LongestQuietRun(wave.mvMono, voiced.first, voiced.second, 0.02f);
    EXPECT_LE(lGap, static_cast<size_t>(0.005 * kRate)) << lGap << " samples";
}

TEST_F(WaveHeard, StreamShorterThanABufferPlaysOnce)
{
    if (Delegated())
        return;
    // 0.08 s of mono 16-bit is 3528 bytes, under the 4096-byte buffer.
    ASSERT_TRUE(WriteOgg(Path("short.ogg"), Tone(440, 0.08f, kRate, 0.5f), kRate, 1));
    ASSERT_TRUE(Start(WaveParams()));
    cOAL_Stream* pStream = OAL_Stream_Load(W(Path("short.ogg")));
    ASSERT_NE(pStream, nullptr);
    WaitMixed(0.1);
    int h = OAL_Stream_Play(OAL_FREE, pStream, 1, false);
    EXPECT_TRUE(WaitUntilStopped(h));
    // Has to stay longer than the 0.25 s of trailing recording checked at the end, which shows
    // that the output went on after the sound without playing it again.
    WaitMixed(0.3);
    OAL_Close();

    cWave wave = Recording();
    std::pair<size_t, size_t> voiced = Voiced(wave.mvMono, kLevel);
    EXPECT_NEAR(static_cast<double>(voiced.second - voiced.first) / kRate, 0.08, 0.01);
    EXPECT_GT(wave.mvMono.size(), voiced.second + static_cast<size_t>(0.25 * kRate));
}

TEST_F(WaveHeard, LoopingStreamWrapsItsElapsedTime)
{
    if (Delegated())
        return;
    // 0.4 s holds a whole number of cycles, so the loop seam is seamless.
    ASSERT_TRUE(WriteOgg(Path("loop.ogg"), Tone(440, 0.4f, kRate, 0.5f), kRate, 1));
    cOAL_Init_Params params = WaveParams();
    // At the byte rate given for the short stream, 0.4 s is 17640 bytes, so each pass spans more
    // than eight of these buffers and the loop point is met during refilling.
    params.mlStreamingBufferSize = 2048;
    ASSERT_TRUE(OAL_Init(params));
    cOAL_Stream* pStream = OAL_Stream_Load(W(Path("loop.ogg")));
    ASSERT_NE(pStream, nullptr);
    OAL_Stream_SetLoop(pStream, true);
    int h = OAL_Stream_Play(OAL_FREE, pStream, 1, false);
    ASSERT_NE(h, -1);
    double fStart = MixedSeconds();
    std::vector<double> vTimes;
    // Time is measured in mixed seconds, not wall time. The cap on readings ends the loop after
    // some 500 s of delays if the mixer's clock stands still.
    while (MixedSeconds() < fStart + 1.3 && vTimes.size() < 100000)
    {
        vTimes.push_back(OAL_Source_GetElapsedTime(h));
        SDL_Delay(5);
    }
    // Without looping the stream would have ended after 0.4 s. As it never ends by itself, it is
    // stopped by hand below instead of being waited for.
    EXPECT_TRUE(OAL_Source_IsPlaying(h));
    OAL_Source_Stop(h);
    WaitMixed(0.05);
    OAL_Close();

    int lWraps = 0;
    for (size_t i = 1; i < vTimes.size(); ++i)
    {
        EXPECT_GE(vTimes[i], 0.0);
        EXPECT_LE(vTimes[i], 0.4 + 1e-3);
        // A wrap drops the time by nearly the whole 0.4 s, for instance from 0.39 to 0.01. Half
        // the length as the limit keeps small backward steps from counting. The 1.3 s hold three
        // wraps, of which two are required.
        if (vTimes[i] < vTimes[i - 1] - 0.2)
            ++lWraps;
    }
    EXPECT_GE(lWraps, 2);
    cWave wave = Recording();
    std::pair<size_t, size_t> voiced = Voiced(wave.mvMono, kLevel);
    EXPECT_GT(static_cast<double>(voiced.second - voiced.first) / kRate, 1.0);
    EXPECT_LE(LongestQuietRun(wave.mvMono, voiced.first, voiced.second, 0.02f),
              static_cast<size_t>(0.005 * kRate));
}

TEST_F(WaveHeard, ReverbInSlotZeroLeavesATail)
{
    if (Delegated())
        return;
    ASSERT_TRUE(WriteWav(Path("click.wav"), Click(32, 0.05f, kRate), kRate, 1));
    // Indexed by lWet: the dry pass runs first and gives the level that the wet one is compared
    // with.
    double vTail[2] = {0, 0};
    for (int lWet = 0; lWet < 2; ++lWet)
    {
        SCOPED_TRACE(lWet ? "wet" : "dry");
        cOAL_Init_Params params = WaveParams();
        // EFX is on in the dry pass too, so that the reverb and the send are the only differences
        // between the two recordings.
        params.mbUseEFX = true;
        ASSERT_TRUE(OAL_Init(params));
        ASSERT_TRUE(OAL_Info_IsEFXActive());
        cOAL_Sample* pClick = OAL_Sample_Load(W(Path("click.wav")));
        cOAL_EFXManager* pManager = gpDevice->GetEFXManager();
        EXPECT_EQ(pManager->GetUpdaterWait(), 66);
        if (lWet)
        {
            cOAL_Effect_Reverb* pReverb = OAL_Effect_Reverb_Create();
            ASSERT_NE(pReverb, nullptr);
            ASSERT_TRUE(OAL_EffectSlot_AttachEffect(0, pReverb));
            OAL_EffectSlot_SetGain(0, 1.0f);
            // A new value reaches the slot within two updater passes.
            auto NeedsUpdate = [&]
            {
                pReverb->Lock();
                bool b = pReverb->NeedsUpdate();
                pReverb->Unlock();
                return b;
            };
            // Lets the values set at creation reach the slot first, for at most about 2.5 s, so
            // that the decay time is the only change being timed afterwards.
            for (int i = 0; i < 500 && NeedsUpdate(); ++i)
                SDL_Delay(5);
            long lPasses = pManager->GetUpdatePasses();
            OAL_Effect_Reverb_SetDecayTime(pReverb, 1.8f);
            EXPECT_TRUE(NeedsUpdate());
            for (int i = 0; i < 500 && NeedsUpdate(); ++i)
                SDL_Delay(5);
            EXPECT_FALSE(NeedsUpdate());
            EXPECT_LE(pManager->GetUpdatePasses() - lPasses, 2);
            float fDecay = 0;
            // Reads the value back from OpenAL's own effect object, not from the wrapper. EAX
            // reverb and standard reverb name the same parameter by different constants.
            oal_efx::alGetEffectf(pReverb->GetEffectID(),
                                  pReverb->IsEAX() ? AL_EAXREVERB_DECAY_TIME : AL_REVERB_DECAY_TIME,
                                  &fDecay);
            EXPECT_FLOAT_EQ(fDecay, 1.8f);
        }
        WaitMixed(0.1);
        // Started paused so that the send is connected before the first sample is mixed; the click
        // is so short that a later connection could miss it.
        int h = OAL_Sample_Play(OAL_FREE, pClick, 1, true, 10);
        ASSERT_NE(h, -1);
        if (lWet)
            OAL_Source_SetAuxSendSlot(h, 0, 0);
        OAL_Source_SetPaused(h, false);
        EXPECT_TRUE(WaitUntilStopped(h));
        WaitMixed(0.6);
        OAL_Close();

        cWave wave = Recording();
        // Only the start of this range is used, to place the window; the level is ten times kLevel
        // so that the click itself marks it.
        std::pair<size_t, size_t> voiced = Voiced(wave.mvMono, 0.1f);
        ASSERT_GT(voiced.second, voiced.first);
        // The window after the click: 50 ms to 450 ms later.
        size_t lFrom = voiced.first + 32 + static_cast<size_t>(0.05 * kRate);
        size_t lCount = static_cast<size_t>(0.4 * kRate);
        // Rms reads through a raw pointer, so the window must lie inside the recording. The 0.6 s
        // wait above leaves room for its end at 0.45 s.
        ASSERT_LE(lFrom + lCount, wave.mvMono.size());
        vTail[lWet] = Rms(wave.mvMono.data() + lFrom, lCount);
    }
    EXPECT_LT(vTail[0], 1e-4);
    EXPECT_GT(vTail[1], 1e-3);
    // If the dry tail were 0.00005, the wet one would have to exceed 0.0051. With a silent dry
    // tail the fixed limit above is the stricter one.
    EXPECT_GT(vTail[1], 100 * vTail[0] + 1e-4);
}
