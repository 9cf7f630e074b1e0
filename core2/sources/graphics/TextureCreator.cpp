/*
 * Fills an RGBA texture with random offsets inside the unit disk, a separate set for each texel of
 * an alSize by alSize tile. For every texel a jittered grid is drawn, mapped onto the disk,
 * optionally sorted, and packed two offsets at a time into successive layers. The 2D and 3D entry
 * points share this generator and differ only in whether the layers are stacked down one image or
 * become slices of a volume.
 */
#include "graphics/TextureCreator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/Texture.h"
#include "math/Math.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // A coordinate in [-1, 1] as a byte in [0, 255].
        unsigned char PackCoord(float afC)
        {
            // The cast truncates: -1 gives 0, 0 gives 127 and 1 gives 255. The clamp catches
            // coordinates that rounding pushed slightly out of range.
            int lX = static_cast<int>(255.0f * ((1.0f + afC) * 0.5f));
            return static_cast<unsigned char>(std::min(255, std::max(0, lX)));
        }
    } // namespace

    cTextureCreator::cTextureCreator(iLowLevelGraphics* apLowLevelGraphics, cResources* apResources)
        : mpLowLevelGraphics(apLowLevelGraphics), mpResources(apResources)
    {
        (void)mpLowLevelGraphics;
        (void)mpResources;
    }

    void cTextureCreator::GenerateScatterDiskMap2D(iTexture* apTexture, int alSize, int alSamples,
                                                   bool abSortSamples)
    {
        GenerateScatterDiskMap(apTexture, alSize, alSamples, abSortSamples, false);
    }

    void cTextureCreator::GenerateScatterDiskMap3D(iTexture* apTexture, int alSize, int alSamples,
                                                   bool abSortSamples)
    {
        GenerateScatterDiskMap(apTexture, alSize, alSamples, abSortSamples, true);
    }

    // Puts the longest offset first. The comparison has to stay strict, as std::sort requires.
    bool cTextureCreator::SortFunc_ScatterOffset(const cVector2f& avA, const cVector2f& avB)
    {
        return avA.Length() > avB.Length();
    }

    void cTextureCreator::GenerateScatterDiskMap(iTexture* apTexture, int alSize, int alSamples,
                                                 bool abSortSamples, bool ab3D)
    {
        if (!cMath::IsPow2(alSize))
            FatalError("OffsetTexture 2D size size non-pow2\n");
        if (!cMath::IsPow2(alSamples))
            FatalError("OffsetTexture 2D samples size non-pow2\n");
        if (apTexture == nullptr)
            return;

        // Rounded to the nearest whole side, so the grid need not match the sample count: 16
        // samples give a 4 by 4 grid, 32 give 6 by 6 with 36 points.
        const int lGridSize = static_cast<int>(std::sqrt(static_cast<float>(alSamples)) + 0.5f);
        const int lGridPoints = lGridSize * lGridSize;
        // One RGBA texel holds two offsets, so 16 samples need 8 layers.
        const int lLayers = alSamples / 2;
        const int lTexels = alSize * alSize;

        std::vector<unsigned char> vData(static_cast<size_t>(lTexels) * lLayers * 4);
        std::vector<cVector2f> vGrid(static_cast<size_t>(lGridPoints));
        std::vector<cVector2f> vOffsets(static_cast<size_t>(alSamples));

        const float fGrid = static_cast<float>(lGridSize);
        const float fStep = static_cast<float>(lGridPoints) / static_cast<float>(alSamples);

        for (int lTexel = 0; lTexel < lTexels; ++lTexel)
        {
            // A jittered grid over the unit square, fresh for every texel.
            for (int j = 0; j < lGridSize; ++j)
            {
                for (int i = 0; i < lGridSize; ++i)
                {
                    cVector2f vRand =
                        cMath::RandRectVector2f(cVector2f(-0.5f, -0.5f), cVector2f(0.5f, 0.5f));
                    // The jitter is at most half a cell, which keeps each point inside its own
                    // cell. On a 4 by 4 grid, column 1 with a jitter of 0.25 gives 0.4375, between
                    // 0.25 and 0.5.
                    vGrid[j * lGridSize + i] =
                        cVector2f((static_cast<float>(i) + 0.5f + vRand.x) / fGrid,
                                  (static_cast<float>(j) + 0.5f + vRand.y) / fGrid);
                }
            }

            // Spread the picks evenly over the grid, then map each onto the disk.
            float fSum = 0;
            for (int k = 0; k < alSamples; ++k)
            {
                // With 36 points for 32 samples the step is 1.125, so sample 7 takes point 7 and
                // sample 8 takes point 9. The min keeps rounding from running past the grid.
                int lIdx = std::min(static_cast<int>(fSum), lGridPoints - 1);
                fSum += fStep;

                const cVector2f& vPoint = vGrid[lIdx];
                // The square root spreads points evenly by area; using y directly would crowd them
                // at the centre.
                float fRadius = std::sqrt(vPoint.y);
                float fAngle = 6.2831855f * vPoint.x;
                vOffsets[k] = cVector2f(std::cos(fAngle) * fRadius, std::sin(fAngle) * fRadius);
            }

            // After sorting, the first layers hold the outermost offsets.
            if (abSortSamples)
                std::sort(vOffsets.begin(), vOffsets.end(), SortFunc_ScatterOffset);

            for (int lLayer = 0; lLayer < lLayers; ++lLayer)
            {
                // Whole layers follow one another in memory, which suits both layouts. For size 4,
                // layer 2 and texel 5 the byte offset is (2 * 16 + 5) * 4 = 148.
                unsigned char* pTexel =
                    &vData[(static_cast<size_t>(lLayer) * lTexels + lTexel) * 4];
                const cVector2f& vA = vOffsets[lLayer * 2];
                const cVector2f& vB = vOffsets[lLayer * 2 + 1];
                pTexel[0] = PackCoord(vA.x);
                pTexel[1] = PackCoord(vA.y);
                pTexel[2] = PackCoord(vB.x);
                pTexel[3] = PackCoord(vB.y);
            }
        }

        // Size 32 with 16 samples becomes 32 x 32 x 8 in 3D, or 32 x 256 in 2D.
        cVector3l vSize =
            ab3D ? cVector3l(alSize, alSize, lLayers) : cVector3l(alSize, alSize * lLayers, 1);
        apTexture->CreateFromRawData(vSize, ePixelFormat_RGBA, vData.data());

        apTexture->SetWrapSTR(eTextureWrap_Repeat);
        // Blending neighbouring texels would mix unrelated offsets.
        apTexture->SetFilter(eTextureFilter_Nearest);
    }
} // namespace vyr
