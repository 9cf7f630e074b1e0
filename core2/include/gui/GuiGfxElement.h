#pragma once
// The unit of GUI drawing: a quad of four vertices (top left, top right, bottom right, bottom
// left) with a colour, a GUI material and up to four atlas images. Font glyphs are drawn as
// these: each glyph owns one element holding its atlas image.
#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"

namespace vyr
{
    class cColor;
    class cFrameSubImage;
    class cGui;
    class iGuiMaterial;
    class iTexture;

    constexpr int kMaxGuiTextures = 4;

    class cGuiGfxElement
    {
    public:
        explicit cGuiGfxElement(cGui* apGui);
        // Releases every image it holds through the image manager that made it.
        ~cGuiGfxElement();

        cGuiGfxElement(const cGuiGfxElement&) = delete;
        cGuiGfxElement& operator=(const cGuiGfxElement&) = delete;

        void SetMaterial(iGuiMaterial* apMaterial) { mpMaterial = apMaterial; }
        iGuiMaterial* GetMaterial() const { return mpMaterial; }

        // The colour of all four vertices.
        void SetColor(const cColor& aColor);

        // Puts the image in slot alNum (0 to 3) with the atlas texture that holds it and takes
        // its texture coordinates; slot 0 also sets the image size.
        void SetImage(cFrameSubImage* apImage, int alNum);
        // Fills the next free slot; the active size becomes the image size.
        void AddImage(cFrameSubImage* apImage);

        cFrameSubImage* GetImage(int alNum) const;
        iTexture* GetTexture(int alNum) const;
        // Slots filled so far.
        int GetImageCount() const { return mlTextureNum; }

        // Pixel size of the first image; (0, 0) without one.
        const cVector2f& GetImageSize() const { return mvImageSize; }
        // The size widgets lay the element out with.
        const cVector2f& GetActiveSize() const { return mvActiveSize; }

        cGui* GetGui() const { return mpGui; }
        // alIdx 0 to 3.
        const cVertex& GetVertex(int alIdx) const { return mvVtx[alIdx]; }

    private:
        cVector2f mvImageSize;
        cGui* mpGui;
        cVertex mvVtx[4];
        cVector3f mvOffset;
        cVector2f mvActiveSize;
        iGuiMaterial* mpMaterial;
        iTexture* mvTextures[kMaxGuiTextures];
        cFrameSubImage* mvImages[kMaxGuiTextures];
        int mlTextureNum;
    };
} // namespace vyr
