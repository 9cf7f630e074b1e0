// Texture upload on the device's GL context: a 2048x2048 RGBA image with and without mip-map
// generation, and the same image through a bitmap as the texture manager uploads it. Needs a
// display (DISPLAY set, Xvfb is fine).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/Texture.h"
#include "impl/LowLevelGraphicsSDL.h"
#include "support/BenchGL.h"

using namespace vyr;

namespace
{
    // One image is 2048 * 2048 * 4 = 16,777,216 bytes.
    constexpr int kSize = 2048;

    cLowLevelGraphicsSDL* GetDevice()
    {
        return vyrbench::OpenBenchDevice(320, 240);
    }

    // Fills the image with scattered bytes that are the same on every run, by multiplying the
    // index and keeping bits 24 to 31: index 0 gives 0, index 1 gives 158 and index 2 gives 60.
    std::vector<unsigned char> MakePixels()
    {
        std::vector<unsigned char> vPixels(static_cast<size_t>(kSize) * kSize * 4);
        for (size_t i = 0; i < vPixels.size(); ++i)
            vPixels[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);
        return vPixels;
    }

    // The pixels are made once, before timing. The texture is created and destroyed inside the
    // loop, so each iteration pays for both as well as for the upload.
    void UploadRaw(benchmark::State& aState, bool abMipMaps)
    {
        cLowLevelGraphicsSDL* pDevice = GetDevice();
        if (pDevice == nullptr)
        {
            aState.SkipWithError("no GL context (is DISPLAY set?)");
            return;
        }
        std::vector<unsigned char> vPixels = MakePixels();

        for (auto _ : aState)
        {
            std::unique_ptr<iTexture> pTex(
                pDevice->CreateTexture("bench", eTextureType_2D, eTextureUsage_Normal));
            pTex->SetUseMipMaps(abMipMaps);
            bool bOk = pTex->CreateFromRawData(cVector3l(kSize, kSize, 1), ePixelFormat_RGBA,
                                               vPixels.data());
            // The upload is only done once the driver has the data.
            pDevice->WaitAndFinishRendering();
            benchmark::DoNotOptimize(bOk);
        }
        // Counts the base image only, so the rate with mip-maps has their extra work in its time
        // but not in its bytes.
        aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * kSize * kSize * 4);
    }

    void BM_UploadRGBA2048_MipMaps(benchmark::State& aState)
    {
        UploadRaw(aState, true);
    }
    BENCHMARK(BM_UploadRGBA2048_MipMaps)->Unit(benchmark::kMillisecond);

    void BM_UploadRGBA2048_NoMipMaps(benchmark::State& aState)
    {
        UploadRaw(aState, false);
    }
    BENCHMARK(BM_UploadRGBA2048_NoMipMaps)->Unit(benchmark::kMillisecond);

    // The texture manager's road: one bitmap, mip-maps generated, optionally sized down once.
    void BM_UploadBitmapRGBA2048_MipMaps(benchmark::State& aState)
    {
        cLowLevelGraphicsSDL* pDevice = GetDevice();
        if (pDevice == nullptr)
        {
            aState.SkipWithError("no GL context (is DISPLAY set?)");
            return;
        }
        std::vector<unsigned char> vPixels = MakePixels();
        cBitmap bitmap;
        // The bitmap is filled once and reused, so copying the pixels into it is not timed.
        unsigned char* pData =
            bitmap.CreateData(cVector3l(kSize, kSize, 1), ePixelFormat_RGBA, 0, 0);
        std::copy(vPixels.begin(), vPixels.end(), pData);
        const int lSizeDown = static_cast<int>(aState.range(0));

        for (auto _ : aState)
        {
            std::unique_ptr<iTexture> pTex(
                pDevice->CreateTexture("bench", eTextureType_2D, eTextureUsage_Normal));
            // Mip-maps and the size-down level are set before the upload, which is the call they
            // are meant to shape.
            pTex->SetUseMipMaps(true);
            pTex->SetSizeDownLevel(lSizeDown);
            bool bOk = pTex->CreateFromBitmap(&bitmap);
            pDevice->WaitAndFinishRendering();
            benchmark::DoNotOptimize(bOk);
        }
        // Counts the full source image for both size-down levels, so their rates share one base
        // and compare directly.
        aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * kSize * kSize * 4);
    }
    // Registers two runs, reported as sizedown:0 and sizedown:1; the value reaches the function
    // through range(0).
    BENCHMARK(BM_UploadBitmapRGBA2048_MipMaps)
        ->Arg(0)
        ->Arg(1)
        ->ArgName("sizedown")
        ->Unit(benchmark::kMillisecond);
} // namespace
