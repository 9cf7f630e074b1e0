#pragma once
// Ordinary picture files: jpg, png, tif, bmp and tga, always as plain pixels of the first mip
// level.
#include "impl/BitmapLoaderDevil.h"

namespace vyr
{
    class cBitmapLoaderDevilMisc : public iBitmapLoaderDevil
    {
    public:
        cBitmapLoaderDevilMisc();
        virtual ~cBitmapLoaderDevilMisc() {}

        cBitmap* LoadBitmap(const tWString& asFile, unsigned int alFlags) override;
    };
} // namespace vyr
