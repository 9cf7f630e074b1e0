// Atlas packing: filling a 512x512 frame image by image, and repacking a frame after half of
// its images are gone. No GL is involved; uploads are measured elsewhere.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/FrameBitmap.h"
#include "graphics/FrameSubImage.h"
#include "graphics/FrameTexture.h"

using namespace vyr;

namespace
{
    std::unique_ptr<cBitmap> MakeImage(int alW, int alH)
    {
        auto pBitmap = std::make_unique<cBitmap>();
        unsigned char* p = pBitmap->CreateData(cVector3l(alW, alH, 1), ePixelFormat_RGBA, 0, 0);
        for (int i = 0; i < alW * alH * 4; ++i)
            p[i] = static_cast<unsigned char>(i * 31);
        return pBitmap;
    }

    std::unique_ptr<cFrameBitmap> MakeFrame(cFrameTexture* apTexture)
    {
        cBitmap* pBitmap = new cBitmap();
        pBitmap->CreateData(cVector3l(512, 512, 1), ePixelFormat_RGBA, 0, 0);
        return std::make_unique<cFrameBitmap>(pBitmap, apTexture, 0);
    }

    // Images of one size into an empty frame until it is full; the time covers the adds only.
    void BM_AddBitmapFillingFrame(benchmark::State& aState)
    {
        std::unique_ptr<cBitmap> pImage = MakeImage(int(aState.range(0)), int(aState.range(1)));
        cFrameTexture texture(nullptr, 0, nullptr, false);
        int64_t lAdded = 0;
        int lPerFrame = 0;
        for (auto _ : aState)
        {
            aState.PauseTiming();
            std::unique_ptr<cFrameBitmap> pFrame = MakeFrame(&texture);
            std::vector<cFrameSubImage*> vImages;
            aState.ResumeTiming();

            while (cFrameSubImage* pSub = pFrame->AddBitmap(pImage.get(), L""))
                vImages.push_back(pSub);

            aState.PauseTiming();
            lAdded += int64_t(vImages.size());
            lPerFrame = int(vImages.size());
            pFrame.reset();
            for (cFrameSubImage* pSub : vImages)
                delete pSub;
            aState.ResumeTiming();
        }
        aState.SetItemsProcessed(lAdded);
        aState.counters["images_per_frame"] = lPerFrame;
    }
    BENCHMARK(BM_AddBitmapFillingFrame)
        ->Args({8, 12})
        ->Args({32, 32})
        ->Args({100, 50})
        ->Unit(benchmark::kMicrosecond);

    // A frame filled with images of random sizes up to the given side, every second one
    // destroyed, then repacked over and over.
    void BM_Reorganize(benchmark::State& aState)
    {
        const int lMaxSide = int(aState.range(0));
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> side(lMaxSide / 4, lMaxSide);

        cFrameTexture texture(nullptr, 0, nullptr, false);
        std::unique_ptr<cFrameBitmap> pFrame = MakeFrame(&texture);
        std::vector<std::unique_ptr<cBitmap>> vSources;
        std::vector<cFrameSubImage*> vImages;
        for (;;)
        {
            vSources.push_back(MakeImage(side(rng), side(rng)));
            cFrameSubImage* pSub = pFrame->AddBitmap(vSources.back().get(), L"");
            if (pSub == nullptr)
                break;
            vImages.push_back(pSub);
        }
        for (size_t i = 0; i < vImages.size(); i += 2)
        {
            delete vImages[i];
            vImages[i] = nullptr;
        }

        for (auto _ : aState)
            pFrame->Reorganize();

        aState.counters["live_images"] = double(pFrame->GetImageList().size());
        pFrame.reset();
        for (cFrameSubImage* pSub : vImages)
            delete pSub;
    }
    BENCHMARK(BM_Reorganize)->Arg(16)->Arg(48)->Arg(128)->Unit(benchmark::kMicrosecond);
} // namespace
