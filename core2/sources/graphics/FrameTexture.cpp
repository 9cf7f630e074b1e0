/*
 * Owns the texture of a frame and, for custom frames, makes sub images that show a fixed part of
 * it.
 */
#include "graphics/FrameTexture.h"

#include "graphics/FrameSubImage.h"
#include "graphics/Texture.h"

namespace vyr
{
    cFrameTexture::cFrameTexture(iTexture* apTexture, int alHandle, cImageManager* apImageManager,
                                 bool abIsCustom)
        : mlPicCount(0), mpTexture(apTexture), mlHandle(alHandle), mbIsCustom(abIsCustom),
          mpImageManager(apImageManager)
    {
    }

    cFrameTexture::~cFrameTexture()
    {
        // Sub images reach the texture through this object, so they must not draw after it is
        // gone.
        delete mpTexture;
    }

    cFrameSubImage* cFrameTexture::CreateCustomImage(const cVector2l& avPixelPos,
                                                     const cVector2l& avPixelSize)
    {
        // Without a texture there is no frame size to compute texture coordinates from.
        if (!mbIsCustom || mpTexture == nullptr)
            return nullptr;

        ++mlPicCount;
        // No frame bitmap or record is passed, so destroying this image asks for no repack.
        cFrameSubImage* pImage = new cFrameSubImage(
            "", tWString(), this, nullptr, cRect2l(avPixelPos, avPixelSize),
            cVector2l(mpTexture->GetWidth(), mpTexture->GetHeight()), mlHandle, nullptr);
        // The caller gets the image with one use already counted.
        pImage->IncUserCount();
        return pImage;
    }
} // namespace vyr
