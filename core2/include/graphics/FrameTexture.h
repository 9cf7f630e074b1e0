#pragma once
// The texture of one atlas frame. Packed frames get their pixels from a cFrameBitmap; custom
// frames wrap a texture made elsewhere (a bitmap-font page) and hand out sub images for
// rectangles the caller picks.
#include "math/MathTypes.h"

namespace vyr
{
    class iTexture;
    class cImageManager;
    class cFrameSubImage;

    class cFrameTexture
    {
    public:
        // Takes ownership of apTexture.
        cFrameTexture(iTexture* apTexture, int alHandle, cImageManager* apImageManager,
                      bool abIsCustom);
        ~cFrameTexture();

        cFrameTexture(const cFrameTexture&) = delete;
        cFrameTexture& operator=(const cFrameTexture&) = delete;

        iTexture* GetTexture() const { return mpTexture; }
        int GetHandle() const { return mlHandle; }
        bool IsCustom() const { return mbIsCustom; }
        cImageManager* GetImageManager() const { return mpImageManager; }

        // Sub images that show this texture.
        int GetPicCount() const { return mlPicCount; }
        void SetPicCount(int alX) { mlPicCount = alX; }
        void DecPicCount()
        {
            if (mlPicCount > 0)
                --mlPicCount;
        }

        // Only for custom frames (null otherwise, or without a texture): a sub image of the
        // given pixel rectangle with one user, not registered with any manager.
        cFrameSubImage* CreateCustomImage(const cVector2l& avPixelPos,
                                          const cVector2l& avPixelSize);

    private:
        int mlPicCount;
        iTexture* mpTexture;
        int mlHandle;
        bool mbIsCustom;
        cImageManager* mpImageManager;
    };
} // namespace vyr
