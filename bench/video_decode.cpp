// Theora video at 640x480: decoding frame by frame, and decoding plus the table-driven
// conversion to RGB that CopyToTexture does.
//
// The clip is encoded at start-up. The encoder library is only a test fixture and is not
// linked into the engine, so it is opened at run time here.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "NullTexture.h"
#include "TestSupport.h"
#include "TheoraFixture.h"

#include "graphics/Texture.h"
#include "impl/VideoStreamTheora.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const int kWidth = 640;
    const int kHeight = 480;
    const int kFps = 30;
    const int kFrames = 60;

    // Takes the upload and drops it; only the conversion before it is measured.
    class NullTexture : public vyrtest::cNullTexture
    {
    public:
        NullTexture() : vyrtest::cNullTexture("bench") {}
        void SetRawData(int, const cVector3l&, const cVector3l&, ePixelFormat,
                        void* apData) override
        {
            benchmark::DoNotOptimize(apData);
        }
    };

    // Two seconds of a scrolling gradient with grain and a moving block: enough detail that
    // the decoder does real work on every frame.
    bool WriteClip(const std::string& asPath)
    {
        vyrtest::TheoraClip clip;
        clip.mlWidth = kWidth;
        clip.mlHeight = kHeight;
        clip.mlFps = kFps;
        clip.mlFrames = kFrames;
        clip.mPixel = [](int f, int x, int y)
        {
            uint32_t lSeed = uint32_t(f * 7919 + y * kWidth + x) * 1664525u + 1013904223u;
            int lValue = 16 + ((x + 4 * f) + y) % 200 + int(lSeed >> 29);
            bool bBlock = x / 64 == f % 10 && y / 64 == 3;
            return vyrtest::YCbCr{static_cast<unsigned char>(bBlock ? 230 : lValue),
                                  static_cast<unsigned char>(64 + (x / 2 + f) % 128),
                                  static_cast<unsigned char>(64 + (y / 2 + f) % 128)};
        };
        return vyrtest::WriteTheoraClip(asPath, clip);
    }

    // The clip, written once per program run and removed at its end.
    class TempClip
    {
    public:
        TempClip()
        {
            if (WriteClip(mDir.File("clip.ogv")))
                msPath = mDir.File("clip.ogv");
        }
        TempClip(const TempClip&) = delete;
        TempClip& operator=(const TempClip&) = delete;

        const std::string& Path() const { return msPath; }

    private:
        vyrtest::TempDir mDir;
        std::string msPath;
    };

    const std::string& ClipPath()
    {
        static TempClip clip;
        return clip.Path();
    }

    // One frame per iteration of a looping 640x480 clip; abConvert adds the RGB conversion.
    void RunFrames(benchmark::State& aState, bool abConvert)
    {
        const std::string& sPath = ClipPath();
        if (sPath.empty())
        {
            aState.SkipWithError("could not encode the clip");
            return;
        }
        cVideoStreamTheora_Loader loader;
        std::unique_ptr<iVideoStream> pVideo(loader.LoadVideo(cString::To16Char(sPath)));
        if (!pVideo)
        {
            aState.SkipWithError("could not load the clip");
            return;
        }
        NullTexture texture;
        pVideo->SetLoop(true);
        pVideo->Play();

        for (auto _ : aState)
        {
            pVideo->Update(1.0f / kFps);
            if (abConvert)
                pVideo->CopyToTexture(&texture);
        }
        aState.SetItemsProcessed(aState.iterations());
        aState.counters["pixels/s"] = benchmark::Counter(
            double(aState.iterations()) * kWidth * kHeight, benchmark::Counter::kIsRate);
    }

    void BM_VideoDecode640x480(benchmark::State& aState)
    {
        RunFrames(aState, false);
    }
    BENCHMARK(BM_VideoDecode640x480)->Unit(benchmark::kMicrosecond);

    void BM_VideoDecodeAndConvert640x480(benchmark::State& aState)
    {
        RunFrames(aState, true);
    }
    BENCHMARK(BM_VideoDecodeAndConvert640x480)->Unit(benchmark::kMicrosecond);

    void BM_VideoColourTables(benchmark::State& aState)
    {
        for (auto _ : aState)
        {
            cVideoStreamTheora_Loader loader;
            benchmark::DoNotOptimize(loader.GetGreenTable());
        }
    }
    BENCHMARK(BM_VideoColourTables)->Unit(benchmark::kMicrosecond);
} // namespace
