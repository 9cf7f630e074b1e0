// Speed of the wrapper's heavy paths on OpenAL Soft's null output: whole-file Ogg decode
// against plain vorbisfile, the first refill at the game's buffer settings, the wait of
// PlayStream behind a refill, and the free-voice search.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <SDL/SDL_timer.h>
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include "AudioFixtures.h"
#include "OALWrapper/OAL_Device.h"
#include "OALWrapper/OAL_Funcs.h"
#include "OALWrapper/OAL_Sample.h"
#include "OALWrapper/OAL_SourceManager.h"

using namespace oaltest;

namespace
{
    // 10 s of stereo 44.1 kHz: 1.76 MB of PCM, more than the game's two 512 KB buffers.
    const std::string& OggFile()
    {
        static std::string sPath;
        if (sPath.empty())
        {
            std::string sDir = MakeTempDir("bench");
            sPath = sDir + "/music.ogg";
            tSamples v = Tone(440, 10, 44100, 0.4f, 2);
            for (size_t i = 0; i < v.size(); i += 2)
                v[i + 1] = 0.3f * v[i] + 0.1f * static_cast<float>((i * 7919) % 1000) / 1000.0f;
            WriteOgg(sPath, v, 44100, 2);
        }
        return sPath;
    }

    std::wstring W(const std::string& s)
    {
        return std::wstring(s.begin(), s.end());
    }

    bool StartDevice(bool abThread, int alBufferSize, int alBufferCount, int alSources)
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        cOAL_Init_Params params;
        params.msDeviceName = "";
        params.mlMinorVersionReq = 0;
        params.mbUseThread = abThread;
        params.mlUpdateFreq = 100;
        params.mlNumSourcesHint = alSources;
        params.mlStreamingBufferSize = alBufferSize;
        params.mlStreamingBufferCount = alBufferCount;
        return OAL_Init(params);
    }

    long PcmBytes()
    {
        OggVorbis_File vf;
        if (ov_fopen(OggFile().c_str(), &vf) != 0)
            return 0;
        long lBytes = static_cast<long>(ov_pcm_total(&vf, -1)) * ov_info(&vf, -1)->channels * 2;
        ov_clear(&vf);
        return lBytes;
    }
} // namespace

// The reference: vorbisfile decoding the same file into one block, nothing else.
static void BM_OggDecode_PlainVorbisfile(benchmark::State& state)
{
    std::vector<char> vBlock(PcmBytes());
    for (auto _ : state)
    {
        OggVorbis_File vf;
        ov_fopen(OggFile().c_str(), &vf);
        size_t lFilled = 0;
        int lSection = 0;
        while (lFilled < vBlock.size())
        {
            long n = ov_read(&vf, vBlock.data() + lFilled,
                             static_cast<int>(std::min<size_t>(4096, vBlock.size() - lFilled)), 0,
                             2, 1, &lSection);
            if (n <= 0)
                break;
            lFilled += n;
        }
        ov_clear(&vf);
        benchmark::DoNotOptimize(vBlock.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(vBlock.size()));
}
BENCHMARK(BM_OggDecode_PlainVorbisfile)->Unit(benchmark::kMillisecond);

// The wrapper's Ogg sample load: decode, hand to OpenAL, free.
static void BM_OggDecode_WrapperSample(benchmark::State& state)
{
    if (!StartDevice(false, 0, 0, 8))
    {
        state.SkipWithError("no OpenAL device");
        return;
    }
    long lBytes = PcmBytes();
    for (auto _ : state)
    {
        cOAL_Sample* pSample = OAL_Sample_Load(W(OggFile()));
        benchmark::DoNotOptimize(pSample);
        OAL_Sample_Unload(pSample);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(lBytes));
    OAL_Close();
}
BENCHMARK(BM_OggDecode_WrapperSample)->Unit(benchmark::kMillisecond);

// Bind plus the first refill pass with the game's settings: two buffers of 512 KB.
static void BM_FirstRefill_524288x2(benchmark::State& state)
{
    if (!StartDevice(false, 524288, 2, 8))
    {
        state.SkipWithError("no OpenAL device");
        return;
    }
    cOAL_Stream* pStream = OAL_Stream_Load(W(OggFile()));
    for (auto _ : state)
    {
        int h = OAL_Stream_Play(OAL_FREE, pStream, 1, false);
        OAL_Update();
        state.PauseTiming();
        OAL_Source_Stop(h);
        OAL_Update();
        state.ResumeTiming();
    }
    OAL_Close();
}
BENCHMARK(BM_FirstRefill_524288x2)->Unit(benchmark::kMillisecond);

// How long PlayStream holds the main thread while the updater is busy with another stream's
// first refill (the stream list is locked for the whole pass). Manual time: the PlayStream
// call alone.
static void BM_PlayStreamBehindRefill_524288x2(benchmark::State& state)
{
    if (!StartDevice(true, 524288, 2, 8))
    {
        state.SkipWithError("no OpenAL device");
        return;
    }
    cOAL_Stream* pA = OAL_Stream_Load(W(OggFile()));
    cOAL_Stream* pB = OAL_Stream_Load(W(OggFile()));
    cOAL_SourceManager* pPool = gpDevice->GetSourceManager();
    double fWorst = 0;
    for (auto _ : state)
    {
        // A's first refill starts at the updater's next pass, at most 10 ms away (a pass
        // running now would have held PlayStream until it ended); after 11 ms that refill
        // is under way and B waits for the rest of it.
        int hA = OAL_Stream_Play(OAL_FREE, pA, 1, false);
        long lPasses = pPool->GetUpdatePasses();
        SDL_Delay(11);
        auto t0 = std::chrono::steady_clock::now();
        int hB = OAL_Stream_Play(OAL_FREE, pB, 1, false);
        auto t1 = std::chrono::steady_clock::now();
        double fSeconds = std::chrono::duration<double>(t1 - t0).count();
        fWorst = std::max(fWorst, fSeconds);
        state.SetIterationTime(fSeconds);
        state.counters["passes_meanwhile"] += pPool->GetUpdatePasses() - lPasses;
        OAL_Source_Stop(hB);
        OAL_Source_Stop(hA);
        SDL_Delay(25);
    }
    state.counters["worst_ms"] = fWorst * 1000;
    OAL_Close();
}
BENCHMARK(BM_PlayStreamBehindRefill_524288x2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// 255 of 256 voices busy: the search walks the table to the last one.
static void BM_FindFreeVoiceAmong256(benchmark::State& state)
{
    if (!StartDevice(false, 0, 0, 256))
    {
        state.SkipWithError("no OpenAL device");
        return;
    }
    std::string sWav = MakeTempDir("bench") + "/loop.wav";
    WriteWav(sWav, Tone(440, 0.5f, 22050), 22050, 1);
    cOAL_Sample* pSample = OAL_Sample_Load(W(sWav));
    for (int i = 0; i < 255; ++i)
        OAL_Source_SetLoop(OAL_Sample_Play(i, pSample, 1, false, 200), true);
    cOAL_SourceManager* pPool = gpDevice->GetSourceManager();
    for (auto _ : state)
        benchmark::DoNotOptimize(pPool->GetAvailableSource(100, 1));
    state.counters["voices"] = OAL_Info_GetNumSources();
    OAL_Close();
}
BENCHMARK(BM_FindFreeVoiceAmong256)->Unit(benchmark::kMicrosecond);
