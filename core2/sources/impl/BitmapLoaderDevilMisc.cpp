/*
 * Loads common picture files through DevIL into a cBitmap of uncompressed 8-bit pixels with one
 * mip level, using one block per image if the file holds several. LoadBitmap binds a new DevIL
 * image, loads the file through the base class and copies the images out in turn. The first image
 * fixes size, channel count and pixel format; later ones must have the same size and are converted
 * to that format. If one image fails, the whole bitmap is dropped and null is returned.
 */
#include "impl/BitmapLoaderDevilMisc.h"

#include "graphics/Bitmap.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    cBitmapLoaderDevilMisc::cBitmapLoaderDevilMisc()
    {
        // An extension added here also needs an entry in the table of FileNameToDevilTypeW, or the
        // load is refused.
        AddSupportedExtension("jpg");
        AddSupportedExtension("png");
        AddSupportedExtension("tif");
        AddSupportedExtension("bmp");
        AddSupportedExtension("tga");
    }

    cBitmap* cBitmapLoaderDevilMisc::LoadBitmap(const tWString& asFile, unsigned int alFlags)
    {
        (void)alFlags;
        Initialize();
        ILuint lImageId = ilGenImage();
        ilBindImage(lImageId);

        if (!LoadDevilImageW(asFile))
        {
            ilDeleteImage(lImageId);
            return nullptr;
        }

        // DevIL counts the images after the first one.
        int lImages = ilGetInteger(IL_NUM_IMAGES) + 1;
        if (lImages < 1)
            lImages = 1;

        cBitmap* pBitmap = new cBitmap();
        if (lImages > 1)
            pBitmap->SetUpData(lImages, 1);
        pBitmap->SetIsCompressed(false);

        bool bOk = true;
        ILint lFirstFormat = 0;
        for (int i = 0; i < lImages; ++i)
        {
            // Image selection walks from the current image: start each one from the base.
            if (lImages > 1)
            {
                ilBindImage(lImageId);
                if (!ilActiveImage(i))
                {
                    Error("Could not read image %d of %s!\n", i, cString::To8Char(asFile).c_str());
                    bOk = false;
                    break;
                }
            }
            // Acts on the image selected above and comes before the queries below, which must
            // describe the converted pixels.
            if (!MakeBytePixels(asFile))
            {
                bOk = false;
                break;
            }
            cVector3l vSize(ilGetInteger(IL_IMAGE_WIDTH), ilGetInteger(IL_IMAGE_HEIGHT),
                            ilGetInteger(IL_IMAGE_DEPTH));
            if (i == 0)
            {
                // Kept as DevIL's own value because ilConvertImage needs it for the later images.
                lFirstFormat = ilGetInteger(IL_IMAGE_FORMAT);
                pBitmap->SetSize(vSize);
                pBitmap->SetNumChannels(ilGetInteger(IL_IMAGE_BPP));
                pBitmap->SetPixelFormat(DevilPixelFormatToVYR(lFirstFormat));
            }
            else
            {
                // Every block must hold the pixels the bitmap describes.
                if (vSize != pBitmap->GetSize())
                {
                    Error("Image %d of %s is not of the size of the first image!\n", i,
                          cString::To8Char(asFile).c_str());
                    bOk = false;
                    break;
                }
                // The conversion runs only when the formats differ: an RGB image after an RGBA one
                // becomes RGBA, which keeps the channel count set from the first image true for
                // this block.
                if (ilGetInteger(IL_IMAGE_FORMAT) != lFirstFormat &&
                    !ilConvertImage(lFirstFormat, IL_UNSIGNED_BYTE))
                {
                    Error("Could not convert image %d of %s to the format of the first!\n", i,
                          cString::To8Char(asFile).c_str());
                    bOk = false;
                    break;
                }
            }
            pBitmap->GetData(i, 0)->SetData(ilGetData(), ilGetInteger(IL_IMAGE_SIZE_OF_DATA));
        }

        ilDeleteImage(lImageId);
        if (!bOk)
        {
            delete pBitmap;
            return nullptr;
        }
        return pBitmap;
    }
} // namespace vyr
