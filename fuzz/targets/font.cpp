// Bitmap font descriptions (".fnt"); their page images are read through DevIL.
#include "FuzzSupport.h"
#include "impl/SDLFontData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    const vyrfuzz::cModules& modules = vyrfuzz::Modules();
    const std::string sPath = vyrfuzz::WriteInput("input.fnt", apData, alSize);
    vyr::cSDLFontData font("input.fnt", modules.mpDevice);
    font.CreateFromBitmapFile(vyrfuzz::W(sPath));
    return 0;
}
