#pragma once
// Bitmap loading and saving through the DevIL image library: the shared part of the DDS loader
// and the loader of ordinary picture files, and the C file callbacks DevIL reads and writes
// through.
#include <IL/il.h>

#include "graphics/GraphicsTypes.h"
#include "resources/BitmapLoader.h"

namespace vyr
{
    // File callbacks, all over a C library FILE*.
    ILHANDLE ILAPIENTRY DevilOpenRead(ILconst_string asFileName);
    ILHANDLE ILAPIENTRY DevilOpen(ILconst_string asFileName);
    void ILAPIENTRY DevilClose(ILHANDLE aHandle);
    ILboolean ILAPIENTRY DevilEof(ILHANDLE aHandle);
    ILint ILAPIENTRY DevilGetC(ILHANDLE aHandle);
    ILint ILAPIENTRY DevilPutc(ILubyte alByte, ILHANDLE aHandle);
    ILint ILAPIENTRY DevilRead(void* apBuffer, ILuint alSize, ILuint alCount, ILHANDLE aHandle);
    ILint ILAPIENTRY DevilWrite(const void* apBuffer, ILuint alSize, ILuint alCount,
                                ILHANDLE aHandle);
    ILint ILAPIENTRY DevilSeek(ILHANDLE aHandle, ILint alOffset, ILint alOrigin);
    ILint ILAPIENTRY DevilTell(ILHANDLE aHandle);

    class iBitmapLoaderDevil : public iBitmapLoader
    {
    public:
        iBitmapLoaderDevil() = default;
        virtual ~iBitmapLoaderDevil() {}

        cBitmap* LoadBitmap(const tWString& asFile, unsigned int alFlags) override = 0;
        bool SaveBitmap(cBitmap* apBitmap, const tWString& asFile, unsigned int alFlags) override;

        // Runs DevIL's set-up once for the whole program.
        static void Initialize();
        static bool IsInitialized() { return mbIsInitialized; }

        // IL_BMP, IL_JPG, ... from the lower-cased extension; IL_TYPE_UNKNOWN otherwise.
        static ILenum FileNameToDevilTypeW(const tWString& asFile);
        static ePixelFormat DevilPixelFormatToVYR(ILint alFormat);
        // 0 when the format cannot be saved.
        static ILenum VYRPixelFormatToDevil(ePixelFormat aFormat);

    protected:
        // Loads the file into the bound DevIL image; false with an error line.
        bool LoadDevilImageW(const tWString& asFile);

        // Makes the selected DevIL image plain 8-bit pixels (16-bit and float images are
        // narrowed); false with an error line.
        static bool MakeBytePixels(const tWString& asFile);

    private:
        static bool mbIsInitialized;
    };
} // namespace vyr
