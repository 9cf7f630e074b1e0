/*
 * Loads DDS files through DevIL into a cBitmap holding the images or cube faces of the file with
 * their mip levels, either as DXT blocks or as 8-bit pixels. LoadBitmap binds a fresh DevIL image,
 * loads the file through the base class and settles layout and format from the base level. It then
 * selects one block after another and copies it out. Selecting moves DevIL's current image, so
 * what ilGetInteger, ilGetData and ilGetDXTCData return depends on the last selection. If a block
 * fails, the whole bitmap is dropped and null is returned.
 */
#include "impl/BitmapLoaderDevilDDS.h"

#include "graphics/Bitmap.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Cube maps come as faces, other multi-image files as images.
        enum eDdsLayout
        {
            eDdsLayout_Images,
            eDdsLayout_Faces
        };

        // Makes block (image, mip) of the file the current DevIL image. Selections walk from
        // the current image, so each one starts from the bound base image.
        bool SelectBlock(ILuint alImageId, eDdsLayout aLayout, int alImages, int alMips,
                         int alImage, int alMip)
        {
            // With a single block the base image is still current from the load, so there is
            // nothing to select.
            if (alImages <= 1 && alMips <= 1)
                return true;
            ilBindImage(alImageId);
            if (alImages > 1)
            {
                ILboolean bOk =
                    aLayout == eDdsLayout_Faces ? ilActiveFace(alImage) : ilActiveImage(alImage);
                if (!bOk)
                    return false;
            }
            // The mip chain belongs to the face or image selected above, so this step has to come
            // second. Level 0 is that face or image itself.
            if (alMips > 1 && !ilActiveMipmap(alMip))
                return false;
            return true;
        }

        // DevIL 1.7.8 never frees the mip levels below the base of faces 1 to 5 when the image
        // is deleted. Shrinking each of them to one pixel first gives most of that memory
        // back; only the level records and their compressed copies stay lost.
        void ShrinkCubeFaceLevels(ILuint alImageId, int alFaces, int alMips)
        {
            for (int j = 1; j < alFaces; ++j)
            {
                // Goes from the smallest level up to level 1. A cube map with 6 faces and 3 levels
                // has levels 2 and 1 of faces 1 to 5 shrunk, ten in all.
                for (int i = alMips - 1; i >= 1; --i)
                {
                    ilBindImage(alImageId);
                    if (ilActiveFace(j) && ilActiveMipmap(i))
                        ilTexImage(1, 1, 1, 1, IL_LUMINANCE, IL_UNSIGNED_BYTE, nullptr);
                }
            }
            ilBindImage(alImageId);
        }
    } // namespace

    cBitmapLoaderDevilDDS::cBitmapLoaderDevilDDS()
    {
        AddSupportedExtension("dds");
    }

    // DXT1, DXT3 and DXT5 can stay compressed. Another kind gives ePixelFormat_Unknown, which
    // makes LoadBitmap take decoded pixels instead.
    ePixelFormat cBitmapLoaderDevilDDS::GetPixelFormatFromILDXT(ILint alFormat)
    {
        switch (alFormat)
        {
        case IL_DXT1:
            return ePixelFormat_DXT1;
        case IL_DXT3:
            return ePixelFormat_DXT3;
        case IL_DXT5:
            return ePixelFormat_DXT5;
        default:
            return ePixelFormat_Unknown;
        }
    }

    // The caller owns the returned bitmap. kBitmapLoadFlag_Decompress in alFlags forces pixels
    // even where the blocks could be kept.
    cBitmap* cBitmapLoaderDevilDDS::LoadBitmap(const tWString& asFile, unsigned int alFlags)
    {
        Initialize();
        ILuint lImageId = ilGenImage();
        ilBindImage(lImageId);
        // Must be set before the load, since DevIL keeps the file's DXT blocks beside the decoded
        // pixels only if this is on while it reads.
        ilSetInteger(IL_KEEP_DXTC_DATA, IL_TRUE);

        if (!LoadDevilImageW(asFile))
        {
            ilDeleteImage(lImageId);
            return nullptr;
        }
        tString sFile = cString::To8Char(asFile);

        // DevIL counts what follows the first of each kind, hence the + 1. A 256 x 256 cube map
        // with a full mip chain reports 5 faces and 8 mip levels, which gives 6 and 9.
        int lFaces = ilGetInteger(IL_NUM_FACES) + 1;
        int lImages = ilGetInteger(IL_NUM_IMAGES) + 1;
        int lMips = ilGetInteger(IL_NUM_MIPMAPS) + 1;
        eDdsLayout layout = eDdsLayout_Images;
        if (lFaces > 1)
        {
            // Faces take the place of images from here on: both are the first index of the
            // bitmap's blocks.
            layout = eDdsLayout_Faces;
            lImages = lFaces;
        }
        if (lImages < 1)
            lImages = 1;
        if (lMips < 1)
            lMips = 1;

        ILint lDxtFormat = ilGetInteger(IL_DXTC_DATA_FORMAT);
        ePixelFormat dxtFormat = GetPixelFormatFromILDXT(lDxtFormat);
        // Blocks of a kind the device cannot upload are better used as pixels.
        bool bDecompress = lDxtFormat == IL_DXT_NO_COMP ||
                           (alFlags & kBitmapLoadFlag_Decompress) != 0 ||
                           dxtFormat == ePixelFormat_Unknown;

        cBitmap* pBitmap = new cBitmap();
        // A single block skips this call, so a new cBitmap must already offer block (0, 0) to
        // GetData.
        if (lImages > 1 || lMips > 1)
            pBitmap->SetUpData(lImages, lMips);

        // These are the dimensions of the base level; the smaller levels store only their data.
        pBitmap->SetSize(cVector3l(ilGetInteger(IL_IMAGE_WIDTH), ilGetInteger(IL_IMAGE_HEIGHT),
                                   ilGetInteger(IL_IMAGE_DEPTH)));
        pBitmap->SetNumChannels(ilGetInteger(IL_IMAGE_BPP));
        pBitmap->SetIsCompressed(!bDecompress);
        pBitmap->SetPixelFormat(bDecompress ? DevilPixelFormatToVYR(ilGetInteger(IL_IMAGE_FORMAT))
                                            : dxtFormat);

        bool bOk = true;
        for (int j = 0; j < lImages && bOk; ++j)
        {
            for (int i = 0; i < lMips && bOk; ++i)
            {
                if (!SelectBlock(lImageId, layout, lImages, lMips, j, i))
                {
                    Error("Could not read image %d, mip level %d of %s!\n", j, i, sFile.c_str());
                    bOk = false;
                    break;
                }
                cBitmapData* pData = pBitmap->GetData(j, i);

                if (bDecompress)
                {
                    if (!MakeBytePixels(asFile))
                    {
                        bOk = false;
                        break;
                    }
                    // MakeBytePixels may have converted the base level, so the channel count and
                    // format set before the loop are replaced by those of the converted pixels.
                    if (j == 0 && i == 0)
                    {
                        pBitmap->SetNumChannels(ilGetInteger(IL_IMAGE_BPP));
                        pBitmap->SetPixelFormat(
                            DevilPixelFormatToVYR(ilGetInteger(IL_IMAGE_FORMAT)));
                    }
                    pData->SetData(ilGetData(), ilGetInteger(IL_IMAGE_SIZE_OF_DATA));
                }
                else
                {
                    // The call with a null buffer only asks for the size; the second call fills a
                    // block allocated to exactly that size.
                    ILuint lSize = ilGetDXTCData(nullptr, 0, lDxtFormat);
                    if (lSize == 0)
                    {
                        Error("Could not read the compressed data of image %d, mip level %d "
                              "of %s!\n",
                              j, i, sFile.c_str());
                        bOk = false;
                        break;
                    }
                    unsigned char* pBlocks = pData->Allocate(static_cast<int>(lSize));
                    if (pBlocks == nullptr)
                    {
                        bOk = false;
                        break;
                    }
                    ilGetDXTCData(pBlocks, lSize, lDxtFormat);
                }
            }
        }

        // Has to run while the DevIL image still exists, and runs after a failed loop too, so that
        // a bad file gives its memory back as well.
        if (layout == eDdsLayout_Faces)
            ShrinkCubeFaceLevels(lImageId, lImages, lMips);
        ilDeleteImage(lImageId);
        if (!bOk)
        {
            delete pBitmap;
            return nullptr;
        }
        return pBitmap;
    }
} // namespace vyr
