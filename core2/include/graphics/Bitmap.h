#pragma once
// An image in main memory: one or more images (cube faces, frames) of one or more mip levels,
// all of one size and pixel format, plus the few pixel operations the atlas and fonts need.
#include <cstdint>
#include <vector>

#include "graphics/Color.h"
#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    // One block of pixel bytes, owned by the block.
    class cBitmapData
    {
    public:
        cBitmapData() = default;
        ~cBitmapData();

        cBitmapData(const cBitmapData&) = delete;
        cBitmapData& operator=(const cBitmapData&) = delete;
        // Blocks live in a vector that may grow; moving hands the bytes over.
        cBitmapData(cBitmapData&& aOther) noexcept;
        cBitmapData& operator=(cBitmapData&& aOther) noexcept;

        // Releases the old bytes and keeps a copy of alSize bytes from apSrc (empty for a size
        // of 0 or less; a null source gives zeroed bytes).
        void SetData(const unsigned char* apSrc, int alSize);
        // Releases the old bytes and allocates alSize bytes of undefined contents.
        unsigned char* Allocate(int alSize);
        void Release();

        unsigned char* mpData = nullptr;
        int32_t mlSize = 0;
    };

    class cBitmap
    {
    public:
        cBitmap();
        ~cBitmap();

        cBitmap(const cBitmap&) = delete;
        cBitmap& operator=(const cBitmap&) = delete;

        // Meant for a fresh bitmap: surplus blocks are freed, new blocks are empty. Counts
        // below 1 become 1.
        void SetUpData(int alImages, int alMipLevels);

        // Null when the image or level is out of range. The levels of one image are stored
        // one after another, so GetData(i, 0) + m is level m of image i.
        cBitmapData* GetData(int alImage, int alMipLevel);

        // Sets size (components <= 0 become 1), format and channels, and allocates the
        // block; the contents are undefined. Null when the image or level is out of range.
        unsigned char* CreateData(const cVector3l& avSize, ePixelFormat aFormat, int alImage,
                                  int alMipLevel);

        // Fills the block with one colour. Compressed bitmaps are left alone.
        void Clear(const cColor& aColor, int alImage, int alMipLevel);

        // Copies a box of pixels from apSrc into this bitmap, converting formats and clipping
        // against both bitmaps. alDestImage/alDestMipLevel pick the block of this bitmap,
        // alSrcImage/alSrcMipLevel the block of apSrc.
        void Blit(cBitmap* apSrc, const cVector3l& avDestPos, const cVector3l& avSize,
                  const cVector3l& avSrcPos, int alDestImage = 0, int alDestMipLevel = 0,
                  int alSrcImage = 0, int alSrcMipLevel = 0);

        // The pixel conversions return pointers to static scratch buffers: a result is only
        // valid until the next conversion, and none of this is thread-safe.
        static void CopyPixel(unsigned char* apDest, ePixelFormat aDestFormat, unsigned char* apSrc,
                              ePixelFormat aSrcFormat);
        static unsigned char* ConvertDataToRGBA(unsigned char* apPixel, ePixelFormat aFormat);
        static unsigned char* ConvertDataToFormat(unsigned char* apPixel, ePixelFormat aFrom,
                                                  ePixelFormat aTo);

        int GetNumOfImages() const { return mlNumOfImages; }
        int GetNumOfMipMaps() const { return mlNumOfMipMaps; }

        const cVector3l& GetSize() const { return mvSize; }
        void SetSize(const cVector3l& avSize) { mvSize = avSize; }
        int GetWidth() const { return mvSize.x; }
        int GetHeight() const { return mvSize.y; }
        int GetDepth() const { return mvSize.z; }

        ePixelFormat GetPixelFormat() const { return mPixelFormat; }
        void SetPixelFormat(ePixelFormat aFormat) { mPixelFormat = aFormat; }

        int GetNumChannels() const { return mlNumChannels; }
        void SetNumChannels(int alChannels) { mlNumChannels = static_cast<int8_t>(alChannels); }

        bool IsCompressed() const { return mbCompressed; }
        void SetIsCompressed(bool abX) { mbCompressed = abX; }

        const tWString& GetFileName() const { return msFileName; }
        void SetFileName(const tWString& asName) { msFileName = asName; }

    private:
        std::vector<cBitmapData> mvData;
        bool mbCompressed;
        tWString msFileName;
        cVector3l mvSize;
        ePixelFormat mPixelFormat;
        int8_t mlNumChannels;
        int32_t mlNumOfImages;
        int32_t mlNumOfMipMaps;
    };
} // namespace vyr
