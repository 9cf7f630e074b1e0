/*
 * Sets a texture's default state and recognises one special 1D map, a straight fade from full to
 * zero across its width. NoteLinearRamp examines the bitmap and sets a flag; GetLinearRamp then
 * offers two line coefficients that can stand in for a texture read. The texture's width must
 * already be set when the bitmap is noted.
 */
#include "graphics/Texture.h"

#include <cmath>

#include "graphics/Bitmap.h"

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

    bool iTexture::GetLinearRamp(float& afA, float& afB) const
    {
        // Other filters and edges read other values between and past the texel centres.
        if (!mbLinearRamp || meFilter != eTextureFilter_Bilinear ||
            meWrapS != eTextureWrap_ClampToEdge)
            return false;
        // Texel i is (W-1-i)/(W-1) at coordinate (i+0.5)/W, and clamps past the end centres.
        const float fW = static_cast<float>(mlWidth);
        // The value at coordinate u is afA - afB * u, still to be clamped to 0..1. For width 2
        // that is 1.5 - 2u: 1 at u = 0.25 and 0 at u = 0.75, the two texel centres.
        afA = (fW - 0.5f) / (fW - 1.0f);
        afB = fW / (fW - 1.0f);
        return true;
    }

    void iTexture::NoteLinearRamp(cBitmap* apBitmap)
    {
        // Cleared first, so every early return below means "not a ramp".
        mbLinearRamp = false;
        if (apBitmap == nullptr || meType != eTextureType_1D || mbUseMipMaps || mbCompressed)
            return;
        const int lWidth = apBitmap->GetWidth();
        // Sized down on upload, the map is not the bitmap.
        if (lWidth < 2 || lWidth != mlWidth || apBitmap->GetHeight() > 1 ||
            apBitmap->GetDepth() > 1 || apBitmap->GetNumOfImages() != 1)
            return;

        // Eight-bit formats whose first colour is red, or blue with red third.
        const ePixelFormat format = apBitmap->GetPixelFormat();
        const bool bBgr = format == ePixelFormat_BGR || format == ePixelFormat_BGRA;
        if (!bBgr && format != ePixelFormat_Luminance && format != ePixelFormat_LuminanceAlpha &&
            format != ePixelFormat_RGB && format != ePixelFormat_RGBA)
            return;
        const int lBpp = GetBytesPerPixel(format);
        // Only the red byte of each texel is compared; the other channels may hold anything.
        const int lRed = bBgr ? 2 : 0;
        const cBitmapData* pData = apBitmap->GetData(0, 0);
        if (pData == nullptr || pData->mpData == nullptr || pData->mlSize < lWidth * lBpp)
            return;
        for (int i = 0; i < lWidth; ++i)
        {
            // Width 3 expects 255, 127.5 and 0; the half-step tolerance accepts both 127 and 128
            // in the middle.
            const double fIdeal = 255.0 * (lWidth - 1 - i) / (lWidth - 1);
            if (std::fabs(pData->mpData[i * lBpp + lRed] - fIdeal) > 0.5)
                return;
        }
        mbLinearRamp = true;
    }
} // namespace vyr
