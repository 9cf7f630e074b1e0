#pragma once
// Fills textures with generated data. Its product is the scatter-disk map: per texel a set of
// jittered sample offsets spread over the unit disk, two offsets per RGBA texel, one layer per
// pair. The deferred renderer samples soft shadows (sorted, rim first) and ambient occlusion
// (unsorted) with it.
#include "math/MathTypes.h"

namespace vyr
{
    class cResources;
    class iLowLevelGraphics;
    class iTexture;

    class cTextureCreator
    {
    public:
        // Neither pointer is owned or used by the generators.
        cTextureCreator(iLowLevelGraphics* apLowLevelGraphics, cResources* apResources);
        ~cTextureCreator() {}

        // alSize x (alSize * alSamples / 2) texels: layers stacked vertically, layer p in rows
        // p * alSize to (p + 1) * alSize - 1. The texture must be an empty 2D texture. A size
        // or sample count that is not a power of two ends the program.
        void GenerateScatterDiskMap2D(iTexture* apTexture, int alSize, int alSamples,
                                      bool abSortSamples);
        // The same with layer p as depth slice p of an empty 3D texture.
        void GenerateScatterDiskMap3D(iTexture* apTexture, int alSize, int alSamples,
                                      bool abSortSamples);

        // True when avA lies farther from the centre than avB.
        static bool SortFunc_ScatterOffset(const cVector2f& avA, const cVector2f& avB);

    private:
        void GenerateScatterDiskMap(iTexture* apTexture, int alSize, int alSamples,
                                    bool abSortSamples, bool ab3D);

        iLowLevelGraphics* mpLowLevelGraphics;
        cResources* mpResources;
    };
} // namespace vyr
