/*
 * Stores pixel data for images and their mip levels, and clears, copies and converts it. A bitmap
 * holds one flat array of blocks, each owning its byte buffer, while size, format and channel
 * count are kept once for the whole bitmap. SetUpData fixes the number of blocks, then CreateData
 * allocates them one at a time. Clear and Blit work on uncompressed byte formats and convert
 * pixels by way of RGBA. The conversions share two static scratch pixels, so a converted pixel has
 * to be used before the next conversion and conversions must not run on two threads at once.
 */
#include "graphics/Bitmap.h"

#include <climits>
#include <cstring>
#include <new>

#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // Scratch pixels of the conversions: the RGBA form and the converted form.
        unsigned char gvTempPixelData1[4] = {0, 0, 0, 0};
        unsigned char gvTempPixelData2[4] = {0, 0, 0, 0};

        // Only these formats have one byte per channel and take part in conversions.
        bool IsByteFormat(ePixelFormat aFormat)
        {
            // A range test, so it depends on the enum keeping the byte formats together between
            // Alpha and BGRA.
            return aFormat >= ePixelFormat_Alpha && aFormat <= ePixelFormat_BGRA;
        }

        // channel * 255 + 0.5, truncated, kept inside a byte (NaN gives 0).
        unsigned char ChannelToByte(float afX)
        {
            // The 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. For 1.0 the sum is 255.5,
            // which the upper limit below turns into 255.
            float fVal = afX * 255.0f + 0.5f;
            // The negated form is also true for NaN; a plain "less than 0" would let NaN through
            // to the cast.
            if (!(fVal >= 0.0f))
                return 0;
            if (fVal >= 255.0f)
                return 255;
            return static_cast<unsigned char>(fVal);
        }

        // True when the block holds every pixel of a box of this size, each written and read
        // with the format's channel count at a stride of alChannels bytes.
        bool BlockHoldsPixels(const cBitmapData* apBlock, const cVector3l& avSize, int alChannels,
                              ePixelFormat aFormat)
        {
            if (apBlock == nullptr || apBlock->mpData == nullptr)
                return false;
            // A stride smaller than the format's channel count would make neighbouring pixels
            // overlap and the last one run past the block. Formats without channels are refused as
            // well.
            int lFormatChannels = GetChannelsInPixelFormat(aFormat);
            if (alChannels < lFormatChannels || lFormatChannels <= 0)
                return false;
            // Widening the first factor makes the whole product 64-bit. A 64 x 32 x 1 box at 4
            // bytes needs 8192, so a 2048-byte block is refused.
            int64_t lNeeded = int64_t(avSize.x) * avSize.y * avSize.z * alChannels;
            return lNeeded <= apBlock->mlSize;
        }
    } // namespace

    //------------------------------------------------------------------
    // cBitmapData

    cBitmapData::~cBitmapData()
    {
        Release();
    }

    // Takes over the buffer and empties the source, so that only one of the two destructors frees
    // it. Being noexcept, it lets std::vector move blocks when SetUpData makes the array grow.
    cBitmapData::cBitmapData(cBitmapData&& aOther) noexcept
        : mpData(aOther.mpData), mlSize(aOther.mlSize)
    {
        aOther.mpData = nullptr;
        aOther.mlSize = 0;
    }

    cBitmapData& cBitmapData::operator=(cBitmapData&& aOther) noexcept
    {
        // Without this test, assigning a block to itself would free its own buffer and lose the
        // data.
        if (this != &aOther)
        {
            Release();
            mpData = aOther.mpData;
            mlSize = aOther.mlSize;
            aOther.mpData = nullptr;
            aOther.mlSize = 0;
        }
        return *this;
    }

    // Can be called repeatedly: delete[] accepts null, and the block is left as null with size 0.
    void cBitmapData::Release()
    {
        delete[] mpData;
        mpData = nullptr;
        mlSize = 0;
    }

    // The old buffer goes first, so a size of 0 or less, or a failed allocation, leaves the block
    // empty rather than with its old data. The new bytes are uninitialised.
    unsigned char* cBitmapData::Allocate(int alSize)
    {
        Release();
        if (alSize <= 0)
            return nullptr;
        mpData = new (std::nothrow) unsigned char[alSize];
        if (mpData == nullptr)
        {
            Error("Could not allocate %d bytes of bitmap data!\n", alSize);
            return nullptr;
        }
        // Set only once the allocation has succeeded, so that a null buffer keeps size 0.
        mlSize = alSize;
        return mpData;
    }

    // A null source gives zeroed bytes. The source must not lie in this block's own buffer,
    // because Allocate frees that before the copy.
    void cBitmapData::SetData(const unsigned char* apSrc, int alSize)
    {
        unsigned char* pDest = Allocate(alSize);
        if (pDest == nullptr)
            return;
        if (apSrc)
            std::memcpy(pDest, apSrc, static_cast<size_t>(alSize));
        else
            std::memset(pDest, 0, static_cast<size_t>(alSize));
    }

    //------------------------------------------------------------------
    // cBitmap

    cBitmap::cBitmap()
        : mvData(1), mbCompressed(false), mvSize(0, 0, 0), mPixelFormat(ePixelFormat_Unknown),
          mlNumChannels(0), mlNumOfImages(1), mlNumOfMipMaps(1)
    {
    }

    cBitmap::~cBitmap() {}

    // Counts below 1 become 1, so there is at least one block. Existing blocks keep their flat
    // index, not their meaning: going from 1 to 2 mip levels turns the block of image 1, level 0
    // into that of image 0, level 1.
    void cBitmap::SetUpData(int alImages, int alMipLevels)
    {
        mlNumOfImages = alImages < 1 ? 1 : alImages;
        mlNumOfMipMaps = alMipLevels < 1 ? 1 : alMipLevels;
        mvData.resize(static_cast<size_t>(mlNumOfImages) * static_cast<size_t>(mlNumOfMipMaps));
    }

    // The returned pointer leads into mvData, so it must not be kept across a SetUpData call that
    // resizes the array.
    cBitmapData* cBitmap::GetData(int alImage, int alMipLevel)
    {
        if (alImage < 0 || alImage >= mlNumOfImages || alMipLevel < 0 ||
            alMipLevel >= mlNumOfMipMaps)
        {
            return nullptr;
        }
        // The levels of one image lie side by side: with 4 mip levels, image 2, level 1 is block 2
        // * 4 + 1 = 9.
        return &mvData[static_cast<size_t>(alImage) * mlNumOfMipMaps + alMipLevel];
    }

    // Returns the uninitialised buffer for the caller to fill, or null on failure. Size and format
    // apply to the whole bitmap, so the latest call sets them for all blocks; they stay changed
    // even if the allocation then fails.
    unsigned char* cBitmap::CreateData(const cVector3l& avSize, ePixelFormat aFormat, int alImage,
                                       int alMipLevel)
    {
        cBitmapData* pBlock = GetData(alImage, alMipLevel);
        if (pBlock == nullptr)
            return nullptr;

        // A side of 0 or less becomes 1, so a flat image may be given with depth 0: 64 x 32 x 0 is
        // stored as 64 x 32 x 1.
        mvSize.x = avSize.x <= 0 ? 1 : avSize.x;
        mvSize.y = avSize.y <= 0 ? 1 : avSize.y;
        mvSize.z = avSize.z <= 0 ? 1 : avSize.z;
        mPixelFormat = aFormat;
        mlNumChannels = static_cast<int8_t>(GetChannelsInPixelFormat(aFormat));

        // Computed in 64 bits because block sizes are int: 40000 x 40000 x 1 pixels of 4 channels
        // need 6.4 billion bytes and are refused below instead of wrapping around.
        int64_t lBytes = int64_t(mvSize.x) * mvSize.y * mvSize.z * mlNumChannels;
        if (lBytes > INT_MAX)
        {
            Error("Bitmap of %d x %d x %d pixels is too large!\n", mvSize.x, mvSize.y, mvSize.z);
            pBlock->Release();
            return nullptr;
        }
        return pBlock->Allocate(static_cast<int>(lBytes));
    }

    void cBitmap::Clear(const cColor& aColor, int alImage, int alMipLevel)
    {
        if (mbCompressed || !IsByteFormat(mPixelFormat))
            return;
        cBitmapData* pBlock = GetData(alImage, alMipLevel);
        if (pBlock == nullptr || pBlock->mpData == nullptr)
            return;

        unsigned char vRGBA[4] = {ChannelToByte(aColor.r), ChannelToByte(aColor.g),
                                  ChannelToByte(aColor.b), ChannelToByte(aColor.a)};
        // Converted once, before the loop. The pointer is either vRGBA itself or a scratch pixel,
        // and it stays valid since the loop converts nothing.
        const unsigned char* pPixel = ConvertDataToFormat(vRGBA, ePixelFormat_RGBA, mPixelFormat);
        int lPixelSize = GetChannelsInPixelFormat(mPixelFormat);

        // The count comes from the full size; smaller blocks (higher mip levels) are filled
        // only as far as they reach.
        int64_t lCount = int64_t(mvSize.x) * mvSize.y * mvSize.z;
        // Whole pixels that fit in the block. With a bitmap size of 64 x 64 and a 1024-byte RGBA
        // block, 256 pixels are written instead of 4096.
        int64_t lFit = pBlock->mlSize / lPixelSize;
        if (lCount > lFit)
            lCount = lFit;

        unsigned char* pDest = pBlock->mpData;
        for (int64_t i = 0; i < lCount; ++i)
        {
            std::memcpy(pDest, pPixel, static_cast<size_t>(lPixelSize));
            pDest += lPixelSize;
        }
    }

    // Copies a box of pixels, converting the format where the two differ. The box is clipped to
    // both bitmaps, and if nothing remains, or a block is absent or too small, the target stays
    // untouched.
    void cBitmap::Blit(cBitmap* apSrc, const cVector3l& avDestPos, const cVector3l& avSize,
                       const cVector3l& avSrcPos, int alDestImage, int alDestMipLevel,
                       int alSrcImage, int alSrcMipLevel)
    {
        if (apSrc == nullptr || mbCompressed || apSrc->mbCompressed)
            return;
        if (!IsByteFormat(mPixelFormat) || !IsByteFormat(apSrc->mPixelFormat))
            return;

        const cVector3l& vDestSize = mvSize;
        const cVector3l& vSrcSize = apSrc->mvSize;
        int vDestPos[3] = {avDestPos.x, avDestPos.y, avDestPos.z};
        int vSrcPos[3] = {avSrcPos.x, avSrcPos.y, avSrcPos.z};
        int vWanted[3] = {avSize.x, avSize.y, avSize.z};
        const int vDestMax[3] = {vDestSize.x, vDestSize.y, vDestSize.z};
        const int vSrcMax[3] = {vSrcSize.x, vSrcSize.y, vSrcSize.z};

        int vCopy[3];
        for (int i = 0; i < 3; ++i)
        {
            if (vDestPos[i] >= vDestMax[i] || vSrcPos[i] >= vSrcMax[i])
                return;

            // The wanted size is limited to the source size, and 0 or less means 1, so a flat copy
            // may pass depth 0.
            vCopy[i] = vWanted[i] < vSrcMax[i] ? vWanted[i] : vSrcMax[i];
            if (vCopy[i] <= 0)
                vCopy[i] = 1;

            if (vSrcPos[i] < 0)
            {
                vCopy[i] += vSrcPos[i];
                vSrcPos[i] = 0;
            }
            if (vSrcPos[i] + vCopy[i] > vSrcMax[i])
                vCopy[i] = vSrcMax[i] - vSrcPos[i];

            // The part before the target's edge is cut off and the source start moves along with
            // it: target -3, source 0 and count 10 become target 0, source 3 and count 7. Source
            // start plus count stays 10, so the source limit checked above still holds.
            if (vDestPos[i] < 0)
            {
                vCopy[i] += vDestPos[i];
                vSrcPos[i] -= vDestPos[i];
                vDestPos[i] = 0;
            }
            if (vDestPos[i] + vCopy[i] > vDestMax[i])
                vCopy[i] = vDestMax[i] - vDestPos[i];
        }
        // Clipping can leave a count of 0 or below, as with target -12 and count 10; one such axis
        // means there is nothing to copy.
        for (int i = 0; i < 3; ++i)
        {
            if (vCopy[i] <= 0)
                return;
        }

        // Both blocks must really hold their bitmap's pixels before any offset is trusted.
        cBitmapData* pDestBlock = GetData(alDestImage, alDestMipLevel);
        // The sizes checked are those of the whole bitmaps, so a block allocated for a smaller mip
        // level is refused.
        cBitmapData* pSrcBlock = apSrc->GetData(alSrcImage, alSrcMipLevel);
        if (!BlockHoldsPixels(pDestBlock, vDestSize, mlNumChannels, mPixelFormat) ||
            !BlockHoldsPixels(pSrcBlock, vSrcSize, apSrc->mlNumChannels, apSrc->mPixelFormat))
        {
            return;
        }

        const int64_t lDestChannels = mlNumChannels;
        const int64_t lSrcChannels = apSrc->mlNumChannels;
        for (int z = 0; z < vCopy[2]; ++z)
        {
            for (int y = 0; y < vCopy[1]; ++y)
            {
                for (int x = 0; x < vCopy[0]; ++x)
                {
                    // Row by row, then layer by layer: in a target 64 pixels wide with 4 channels,
                    // pixel (2, 1, 0) starts at byte (2 + 64) * 4 = 264.
                    int64_t lDest =
                        (int64_t(vDestPos[0] + x) + int64_t(vDestPos[1] + y) * vDestMax[0] +
                         int64_t(vDestPos[2] + z) * vDestMax[0] * vDestMax[1]) *
                        lDestChannels;
                    int64_t lSrc = (int64_t(vSrcPos[0] + x) + int64_t(vSrcPos[1] + y) * vSrcMax[0] +
                                    int64_t(vSrcPos[2] + z) * vSrcMax[0] * vSrcMax[1]) *
                                   lSrcChannels;
                    CopyPixel(pDestBlock->mpData + lDest, mPixelFormat, pSrcBlock->mpData + lSrc,
                              apSrc->mPixelFormat);
                }
            }
        }
    }

    void cBitmap::CopyPixel(unsigned char* apDest, ePixelFormat aDestFormat, unsigned char* apSrc,
                            ePixelFormat aSrcFormat)
    {
        // With equal formats this is the source pixel itself, so a bitmap copied onto itself can
        // have source and target at the same address. memmove allows that, memcpy does not.
        const unsigned char* pPixel = ConvertDataToFormat(apSrc, aSrcFormat, aDestFormat);
        int lChannels = GetChannelsInPixelFormat(aDestFormat);
        if (lChannels > 0)
            std::memmove(apDest, pPixel, static_cast<size_t>(lChannels));
    }

    // Channels the source lacks are filled in: alpha becomes 255, and an Alpha pixel gets white as
    // its colour. The result lives in the first scratch pixel and is overwritten by the next call.
    unsigned char* cBitmap::ConvertDataToRGBA(unsigned char* apPixel, ePixelFormat aFormat)
    {
        unsigned char* pOut = gvTempPixelData1;
        const unsigned char* d = apPixel;
        switch (aFormat)
        {
        case ePixelFormat_Alpha:
            pOut[0] = 255, pOut[1] = 255, pOut[2] = 255, pOut[3] = d[0];
            break;
        case ePixelFormat_Luminance:
            pOut[0] = d[0], pOut[1] = d[0], pOut[2] = d[0], pOut[3] = 255;
            break;
        case ePixelFormat_LuminanceAlpha:
            pOut[0] = d[0], pOut[1] = d[0], pOut[2] = d[0], pOut[3] = d[1];
            break;
        case ePixelFormat_RGB:
            pOut[0] = d[0], pOut[1] = d[1], pOut[2] = d[2], pOut[3] = 255;
            break;
        case ePixelFormat_RGBA:
            pOut[0] = d[0], pOut[1] = d[1], pOut[2] = d[2], pOut[3] = d[3];
            break;
        case ePixelFormat_BGR:
            pOut[0] = d[2], pOut[1] = d[1], pOut[2] = d[0], pOut[3] = 255;
            break;
        case ePixelFormat_BGRA:
            pOut[0] = d[2], pOut[1] = d[1], pOut[2] = d[0], pOut[3] = d[3];
            break;
        default:
            break;
        }
        return pOut;
    }

    unsigned char* cBitmap::ConvertDataToFormat(unsigned char* apPixel, ePixelFormat aFrom,
                                                ePixelFormat aTo)
    {
        // Equal formats return the caller's own pointer, not a copy.
        if (aFrom == aTo)
            return apPixel;

        // The RGBA form stays in the first scratch pixel while the result goes to the second. With
        // a single buffer, the BGR cases would overwrite red before reading it.
        const unsigned char* c = ConvertDataToRGBA(apPixel, aFrom);
        unsigned char* pOut = gvTempPixelData2;
        switch (aTo)
        {
        case ePixelFormat_Alpha:
            pOut[0] = c[3];
            break;
        // Luminance takes the red channel alone, without weighting: RGB (10, 20, 30) becomes 10.
        case ePixelFormat_Luminance:
            pOut[0] = c[0];
            break;
        case ePixelFormat_LuminanceAlpha:
            pOut[0] = c[0], pOut[1] = c[3];
            break;
        case ePixelFormat_RGB:
            pOut[0] = c[0], pOut[1] = c[1], pOut[2] = c[2];
            break;
        case ePixelFormat_RGBA:
            pOut[0] = c[0], pOut[1] = c[1], pOut[2] = c[2], pOut[3] = c[3];
            break;
        case ePixelFormat_BGR:
            pOut[0] = c[2], pOut[1] = c[1], pOut[2] = c[0];
            break;
        case ePixelFormat_BGRA:
            pOut[0] = c[2], pOut[1] = c[1], pOut[2] = c[0], pOut[3] = c[3];
            break;
        default:
            break;
        }
        return pOut;
    }
} // namespace vyr
