/*
 * Connects the bitmap loaders to the DevIL image library: it starts the library once, routes its
 * file access through C stdio streams, translates file extensions and pixel formats, and writes
 * bitmaps to disk. A load is split in two: LoadDevilImageW fills whichever DevIL image is bound,
 * and the caller, which must first have called Initialize and bound an image, copies the pixels
 * out and deletes the image. SaveBitmap does the whole trip the other way in one call. DevIL keeps
 * its bound image, error stack and settings as global state, so the order of calls matters.
 */
#include "impl/BitmapLoaderDevil.h"

#include <cstdio>

#include "graphics/Bitmap.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // DevIL treats a handle as an opaque pointer. Here it is a FILE*, either from the open
        // callbacks below or from the stream given to ilLoadF or ilSaveF.
        FILE* AsFile(ILHANDLE aHandle)
        {
            return static_cast<FILE*>(aHandle);
        }

        // An origin that is neither current nor end is taken as the start of the file, which
        // covers IL_SEEK_SET.
        int ToSeekOrigin(ILint alOrigin)
        {
            switch (alOrigin)
            {
            case IL_SEEK_CUR:
                return SEEK_CUR;
            case IL_SEEK_END:
                return SEEK_END;
            default:
                return SEEK_SET;
            }
        }

        // Takes every pending DevIL error off its stack and gives the first one.
        ILenum PopDevilErrors()
        {
            ILenum lFirst = ilGetError();
            // The limit ends the loop even if ilGetError keeps reporting errors. With nothing
            // pending, lFirst is IL_NO_ERROR and one further call ends it.
            for (int i = 0; i < 64 && ilGetError() != IL_NO_ERROR; ++i)
            {
            }
            return lFirst;
        }

        // Keeps a null string out of the %s arguments of the log calls, where it would be
        // undefined behaviour.
        const char* TextOr(const char* apText, const char* apDefault)
        {
            return apText ? apText : apDefault;
        }
    } // namespace

    //------------------------------------------------------------------
    // File callbacks

    // Loads always hand DevIL an open handle; should DevIL open a file by name for reading,
    // it gets it read-only, since installed data may not be writable.
    ILHANDLE ILAPIENTRY DevilOpenRead(ILconst_string asFileName)
    {
        return asFileName ? std::fopen(asFileName, "rb") : nullptr;
    }

    // The opener for writing. Mode "wb" empties an existing file of that name at once.
    ILHANDLE ILAPIENTRY DevilOpen(ILconst_string asFileName)
    {
        return asFileName ? std::fopen(asFileName, "wb") : nullptr;
    }

    void ILAPIENTRY DevilClose(ILHANDLE aHandle)
    {
        if (aHandle)
            std::fclose(AsFile(aHandle));
    }

    ILboolean ILAPIENTRY DevilEof(ILHANDLE aHandle)
    {
        // feof turns true only after a read has already failed, so the end is found by comparing
        // positions: at position 100 of a 100-byte file this reports the end before any read. The
        // last seek puts the stream back where DevIL left it.
        FILE* pFile = AsFile(aHandle);
        long lPos = std::ftell(pFile);
        std::fseek(pFile, 0, SEEK_END);
        long lEnd = std::ftell(pFile);
        std::fseek(pFile, lPos, SEEK_SET);
        return lEnd <= lPos ? IL_TRUE : IL_FALSE;
    }

    ILint ILAPIENTRY DevilGetC(ILHANDLE aHandle)
    {
        return std::fgetc(AsFile(aHandle));
    }

    ILint ILAPIENTRY DevilPutc(ILubyte alByte, ILHANDLE aHandle)
    {
        return std::fputc(alByte, AsFile(aHandle));
    }

    ILint ILAPIENTRY DevilRead(void* apBuffer, ILuint alSize, ILuint alCount, ILHANDLE aHandle)
    {
        // DevIL asks for empty reads with a null buffer.
        if (apBuffer == nullptr || alSize == 0 || alCount == 0)
            return 0;
        // fread counts whole items, not bytes: asking for 4 items of 3 bytes with 10 bytes left
        // gives 3.
        return static_cast<ILint>(std::fread(apBuffer, alSize, alCount, AsFile(aHandle)));
    }

    ILint ILAPIENTRY DevilWrite(const void* apBuffer, ILuint alSize, ILuint alCount,
                                ILHANDLE aHandle)
    {
        if (apBuffer == nullptr || alSize == 0 || alCount == 0)
            return 0;
        return static_cast<ILint>(std::fwrite(apBuffer, alSize, alCount, AsFile(aHandle)));
    }

    ILint ILAPIENTRY DevilSeek(ILHANDLE aHandle, ILint alOffset, ILint alOrigin)
    {
        return std::fseek(AsFile(aHandle), alOffset, ToSeekOrigin(alOrigin));
    }

    ILint ILAPIENTRY DevilTell(ILHANDLE aHandle)
    {
        return static_cast<ILint>(std::ftell(AsFile(aHandle)));
    }

    //------------------------------------------------------------------
    // iBitmapLoaderDevil

    bool iBitmapLoaderDevil::mbIsInitialized = false;

    // SaveBitmap and the loaders call this before any other DevIL call; the static flag makes
    // repeated calls return at once.
    void iBitmapLoaderDevil::Initialize()
    {
        if (mbIsInitialized)
            return;

        const int kExpectedVersion = 168;

        Log(" Initializing DevIL\n");
        ilInit();
        Log("  Vendor String: %s\n", TextOr(ilGetString(IL_VENDOR), ""));
        Log("  Version String: %s\n", TextOr(ilGetString(IL_VERSION_NUM), ""));
        int lVersion = ilGetInteger(IL_VERSION_NUM);
        Log("  Version Number: %d\n", lVersion);
        // A different version only logs the warning; the setup goes on with it.
        if (lVersion != kExpectedVersion)
        {
            Log("  ***** WARNING *****\n");
            Log("  Expecting IL version %d and found version %d\n", kExpectedVersion, lVersion);
            Log("  Cube Maps may not load correctly in this version and will not render "
                "correctly in game\n");
            Log("  Please use the included version of libIL and not a custom build if you "
                "have issues\n");
            Log("  ***** WARNING *****\n");
        }

        // From here on ilLoadF and ilSaveF reach their file through these functions, which is why
        // a plain FILE* can be passed to them as the handle.
        ilSetWrite(DevilOpen, DevilClose, DevilPutc, DevilSeek, DevilTell, DevilWrite);
        ilSetRead(DevilOpenRead, DevilClose, DevilEof, DevilGetC, DevilRead, DevilSeek, DevilTell);

        // The first row of every image is its top row, whatever the file stores.
        ilEnable(IL_ORIGIN_SET);
        ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
        // Palette images arrive as the palette's colours, not as indices nobody can draw.
        ilEnable(IL_CONV_PAL);

        mbIsInitialized = true;
    }

    // The extension alone decides, in any letter case: "Wall.TGA" gives IL_TGA. The content is not
    // looked at, so a PNG file named .jpg would be handed to DevIL as a JPEG.
    ILenum iBitmapLoaderDevil::FileNameToDevilTypeW(const tWString& asFile)
    {
        tWString sExt = cString::ToLowerCaseW(cString::GetFileExtW(asFile));
        if (sExt.empty())
            return IL_TYPE_UNKNOWN;

        struct tExtType
        {
            const wchar_t* mpExt;
            ILenum mlType;
        };
        // Both loading and saving go through this table, so an extension missing here is refused
        // even if a loader lists it as supported.
        static const tExtType vTypes[] = {
            {L"bmp", IL_BMP}, {L"jpeg", IL_JPG}, {L"jpg", IL_JPG}, {L"pcx", IL_PCX},
            {L"png", IL_PNG}, {L"tga", IL_TGA},  {L"tif", IL_TIF}, {L"dds", IL_DDS},
            {L"psd", IL_PSD}, {L"sgi", IL_SGI},
        };
        for (const tExtType& type : vTypes)
        {
            if (sExt == type.mpExt)
                return type.mlType;
        }
        return IL_TYPE_UNKNOWN;
    }

    // Formats without a case here, such as IL_LUMINANCE_ALPHA, come out as ePixelFormat_Unknown.
    ePixelFormat iBitmapLoaderDevil::DevilPixelFormatToVYR(ILint alFormat)
    {
        switch (alFormat)
        {
        case IL_RGB:
            return ePixelFormat_RGB;
        case IL_RGBA:
            return ePixelFormat_RGBA;
        case IL_LUMINANCE:
            // Grey images are used as alpha masks.
            return ePixelFormat_Alpha;
        case IL_BGR:
            return ePixelFormat_BGR;
        case IL_BGRA:
            return ePixelFormat_BGRA;
        default:
            return ePixelFormat_Unknown;
        }
    }

    // Not the exact inverse of DevilPixelFormatToVYR: grey files load as ePixelFormat_Alpha, while
    // IL_LUMINANCE is given here for ePixelFormat_Luminance. A result of 0 means there is no
    // match, and SaveBitmap refuses the bitmap.
    ILenum iBitmapLoaderDevil::VYRPixelFormatToDevil(ePixelFormat aFormat)
    {
        switch (aFormat)
        {
        case ePixelFormat_Luminance:
            return IL_LUMINANCE;
        case ePixelFormat_RGB:
            return IL_RGB;
        case ePixelFormat_RGBA:
            return IL_RGBA;
        case ePixelFormat_BGR:
            return IL_BGR;
        case ePixelFormat_BGRA:
            return IL_BGRA;
        default:
            return 0;
        }
    }

    // Loads into the image the caller has bound. On failure the reason is logged and the image is
    // still the caller's to delete.
    bool iBitmapLoaderDevil::LoadDevilImageW(const tWString& asFile)
    {
        tString sFile = cString::To8Char(asFile);
        ILenum lType = FileNameToDevilTypeW(asFile);
        if (lType == IL_TYPE_UNKNOWN)
        {
            Error("Filename %s has not a valid image extension!\n", sFile.c_str());
            return false;
        }

        // The wide name is used for opening; the 8-bit copy serves only the messages.
        FILE* pFile = cPlatform::OpenFile(asFile, L"rb");
        if (pFile == nullptr)
        {
            Error("Could not open file %s for reading!\n", sFile.c_str());
            return false;
        }

        // Errors left by earlier calls would otherwise be reported as the cause of this failure.
        PopDevilErrors();
        ILboolean bOk = ilLoadF(lType, pFile);
        // ilLoadF leaves the stream open, so it is closed here, before the result is checked, to
        // cover success and failure alike.
        std::fclose(pFile);
        if (!bOk)
        {
            Error("Could not read image file %s (DevIL error 0x%04X)!\n", sFile.c_str(),
                  static_cast<unsigned>(PopDevilErrors()));
            return false;
        }
        return true;
    }

    // Works on the current DevIL image, so the wanted image, face or mip level must be selected
    // first. The conversion is done in place and keeps the channel order. It changes the sizes
    // DevIL reports: a 16-bit RGB image goes from 6 bytes per pixel to 3, so callers read those
    // values afterwards.
    bool iBitmapLoaderDevil::MakeBytePixels(const tWString& asFile)
    {
        if (ilGetInteger(IL_IMAGE_TYPE) == IL_UNSIGNED_BYTE)
            return true;
        if (ilConvertImage(ilGetInteger(IL_IMAGE_FORMAT), IL_UNSIGNED_BYTE))
            return true;
        Error("Could not convert the pixels of %s to 8-bit channels (DevIL error 0x%04X)!\n",
              cString::To8Char(asFile).c_str(), static_cast<unsigned>(PopDevilErrors()));
        return false;
    }

    // Writes only the first block, image 0 at mip level 0, in the format named by the extension.
    // The pixels pass through a temporary DevIL image, which every exit after ilGenImage has to
    // delete.
    bool iBitmapLoaderDevil::SaveBitmap(cBitmap* apBitmap, const tWString& asFile,
                                        unsigned int alFlags)
    {
        (void)alFlags;
        tString sFile = cString::To8Char(asFile);
        if (apBitmap == nullptr)
        {
            Error("Could not save image to '%s'! No bitmap given!\n", sFile.c_str());
            return false;
        }

        Initialize();
        ILuint lImageId = ilGenImage();
        ilBindImage(lImageId);

        ePixelFormat format = apBitmap->GetPixelFormat();
        // Compressed blocks are not whole pixels, so they get the same 0 as an unknown format and
        // are refused below.
        ILenum lDevilFormat = apBitmap->IsCompressed() ? 0 : VYRPixelFormatToDevil(format);
        if (lDevilFormat == 0)
        {
            Error("Could not save image to '%s'! Pixel format of bitmap was not valid!\n",
                  sFile.c_str());
            ilDeleteImage(lImageId);
            return false;
        }

        // DevIL reads width x height x depth whole pixels from the block: it must hold them.
        const cVector3l& vSize = apBitmap->GetSize();
        int lChannels = GetChannelsInPixelFormat(format);
        cBitmapData* pData = apBitmap->GetData(0, 0);
        // Worked out in 64 bits because large sizes exceed an int: 32768 x 32768 x 1 with 4
        // channels needs 4294967296 bytes. A 4 x 4 x 1 RGB bitmap needs 48.
        int64_t lNeeded = int64_t(vSize.x) * vSize.y * vSize.z * lChannels;
        if (vSize.x <= 0 || vSize.y <= 0 || vSize.z <= 0 || pData == nullptr ||
            pData->mpData == nullptr || pData->mlSize < lNeeded ||
            apBitmap->GetNumChannels() != lChannels)
        {
            Error("Could not save image to '%s'! Bitmap holds no valid %d x %d x %d pixels!\n",
                  sFile.c_str(), vSize.x, vSize.y, vSize.z);
            ilDeleteImage(lImageId);
            return false;
        }

        PopDevilErrors();
        if (!ilTexImage(vSize.x, vSize.y, vSize.z, static_cast<ILubyte>(lChannels), lDevilFormat,
                        IL_UNSIGNED_BYTE, pData->mpData))
        {
            Error("Could not save image to '%s'! DevIL refused the pixels (error 0x%04X)!\n",
                  sFile.c_str(), static_cast<unsigned>(PopDevilErrors()));
            ilDeleteImage(lImageId);
            return false;
        }
        // DevIL takes given pixels as bottom row first whatever the origin setting says; ours
        // start with the top row.
        ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);

        // Checked before the file is opened, because "w+b" would empty an existing file or leave a
        // new empty one behind.
        ILenum lType = FileNameToDevilTypeW(asFile);
        if (lType == IL_TYPE_UNKNOWN)
        {
            Error("Filename %s has not a valid image extension!\n", sFile.c_str());
            ilDeleteImage(lImageId);
            return false;
        }

        FILE* pFile = cPlatform::OpenFile(asFile, L"w+b");
        if (pFile == nullptr)
        {
            Error("Could not open file %s for writing!\n", sFile.c_str());
            ilDeleteImage(lImageId);
            return false;
        }

        bool bOk = ilSaveF(lType, pFile) != 0;
        if (!bOk)
            Error("Error when saving image '%s' to file!\n", sFile.c_str());
        // A full disk shows only when the buffered bytes are flushed.
        if (std::fclose(pFile) != 0 && bOk)
        {
            // Reached only when ilSaveF succeeded, so a failure is logged once. The fclose stands
            // first in the condition and so runs in both cases.
            Error("Error when saving image '%s' to file!\n", sFile.c_str());
            bOk = false;
        }
        ilDeleteImage(lImageId);
        return bOk;
    }
} // namespace vyr
