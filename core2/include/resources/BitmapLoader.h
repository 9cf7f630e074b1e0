#pragma once
// The base of the loaders that turn image files into bitmaps and write bitmaps back.
#include "resources/ResourceLoader.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBitmap;
    class iLowLevelGraphics;

    // Load flag: give decompressed pixels even where the file holds compressed blocks.
    constexpr unsigned int kBitmapLoadFlag_Decompress = 1;

    class iBitmapLoader : public iResourceLoader
    {
    public:
        iBitmapLoader() = default;
        virtual ~iBitmapLoader() {}

        // The caller owns the bitmap; null on failure, with an error line.
        virtual cBitmap* LoadBitmap(const tWString& asFile, unsigned int alFlags) = 0;
        // Only image 0, mip level 0 is written. Flags are ignored.
        virtual bool SaveBitmap(cBitmap* apBitmap, const tWString& asFile,
                                unsigned int alFlags) = 0;

        void SetLowLevelGraphics(iLowLevelGraphics* apLowLevelGraphics)
        {
            mpLowLevelGraphics = apLowLevelGraphics;
        }
        iLowLevelGraphics* GetLowLevelGraphics() const { return mpLowLevelGraphics; }

    protected:
        iLowLevelGraphics* mpLowLevelGraphics = nullptr;
    };
} // namespace vyr
