#pragma once
// DDS files: DXT blocks stay compressed unless asked otherwise; every face, image and mip
// level is read.
#include "impl/BitmapLoaderDevil.h"

namespace vyr
{
    class cBitmapLoaderDevilDDS : public iBitmapLoaderDevil
    {
    public:
        cBitmapLoaderDevilDDS();
        virtual ~cBitmapLoaderDevilDDS() {}

        cBitmap* LoadBitmap(const tWString& asFile, unsigned int alFlags) override;

        static ePixelFormat GetPixelFormatFromILDXT(ILint alFormat);
    };
} // namespace vyr
