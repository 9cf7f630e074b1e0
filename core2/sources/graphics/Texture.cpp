#include "graphics/Texture.h"

namespace vyr
{
    iTexture::iTexture(const tString& asName, eTextureType aType, eTextureUsage aUsage,
                       iLowLevelGraphics* apLowLevelGraphics)
        : iResourceBase(asName, tWString(), 0), meUsage(aUsage), meType(aType), mlWidth(0),
          mlHeight(0), mlDepth(0), mlMemorySize(0), meWrapS(eTextureWrap_Repeat),
          meWrapT(eTextureWrap_Repeat), meWrapR(eTextureWrap_Repeat),
          meFilter(eTextureFilter_Bilinear), mfAnisotropyDegree(1.0f),
          meCompareMode(eTextureCompareMode_None), meCompareFunc(eTextureCompareFunc_LessOrEqual),
          mbUseMipMaps(false), mbCompressed(false), mPixelFormat(ePixelFormat_Unknown),
          mpLowLevelGraphics(apLowLevelGraphics), mfFrameTime(1.0f),
          meAnimMode(eTextureAnimMode_Loop), mlSizeDownLevel(0), mvMinDownScaleSize(16, 16, 16)
    {
    }

    iTexture::~iTexture() {}
} // namespace vyr
