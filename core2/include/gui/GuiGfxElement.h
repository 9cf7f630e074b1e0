#pragma once
// The unit of GUI drawing: a quad of four vertices (top left, top right, bottom right, bottom
// left) with a colour, a GUI material, an offset, up to four atlas images or textures and an
// optional frame animation over a buffer of images. Font glyphs are drawn as these too.
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "gui/GuiTypes.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cColor;
    class cFrameSubImage;
    class cGui;
    class iGuiMaterial;
    class iTexture;

    constexpr int kMaxGuiTextures = 4;

    class cGuiGfxAnimation
    {
    public:
        explicit cGuiGfxAnimation(const tString& asName)
            : msName(asName), mfFrameLength(1), mType(eGuiGfxAnimationType_Loop)
        {
        }

        void AddFrame(int alNum) { mvFrames.push_back(alNum); }
        void SetType(eGuiGfxAnimationType aType) { mType = aType; }
        eGuiGfxAnimationType GetType() const { return mType; }
        // Seconds per frame.
        void SetFrameLength(float afLength) { mfFrameLength = afLength; }
        float GetFrameLength() const { return mfFrameLength; }
        const tString& GetName() const { return msName; }
        const std::vector<int>& GetFrames() const { return mvFrames; }

    private:
        tString msName;
        std::vector<int> mvFrames;
        float mfFrameLength;
        eGuiGfxAnimationType mType;
    };

    class cGuiGfxElement
    {
    public:
        // apGui may be null (a glyph of a font made without GUI).
        explicit cGuiGfxElement(cGui* apGui);
        // Releases the images (buffer images when there is a buffer) and, with the destroy
        // flag, the textures it holds.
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
        // Fills the next free slot with a whole texture's UV range.
        void AddTexture(iTexture* apTexture, const cVector2f& avStartUV = cVector2f(0, 0),
                        const cVector2f& avEndUV = cVector2f(1, 1));
        // Appends an animation frame; the first also goes into slot 0.
        void AddImageToBuffer(cFrameSubImage* apImage);

        void SetFlipUvYAxis(bool abX);
        bool GetFlipUvYAxis() const { return mbFlipUvYAxis; }
        void SetDestroyTexture(bool abX) { mbDestroyTexture = abX; }
        bool GetDestroyTexture() const { return mbDestroyTexture; }

        cGuiGfxAnimation* CreateAnimtion(const tString& asName);
        cGuiGfxAnimation* GetAnimation(int alIdx) const;
        int GetAnimationNum() const { return static_cast<int>(mvAnimations.size()); }
        void PlayAnimation(int alNum);
        int GetCurrentAnimation() const { return mlCurrentAnimation; }
        void SetAnimationTime(float afTime);
        float GetAnimationTime() const { return mfAnimationTime; }
        int GetCurrentFrame() const { return mlCurrentFrame; }

        // Advances the animation.
        void Update(float afTimeStep);
        // Uploads pending atlas changes and follows moved images; called before every draw.
        void Flush();

        cFrameSubImage* GetImage(int alNum) const;
        iTexture* GetTexture(int alNum) const;
        // Slots filled so far.
        int GetImageCount() const { return mlTextureNum; }
        int GetImageBufferSize() const { return static_cast<int>(mvImageBuffer.size()); }

        // Pixel size of the first image or texture; (0, 0) without one.
        const cVector2f& GetImageSize() const { return mvImageSize; }
        // The size widgets lay the element out with.
        const cVector2f& GetActiveSize() const { return mvActiveSize; }
        void SetActiveSize(const cVector2f& avSize) { mvActiveSize = avSize; }
        // Added to the position of every draw.
        void SetOffset(const cVector3f& avOffset) { mvOffset = avOffset; }
        const cVector3f& GetOffset() const { return mvOffset; }

        cGui* GetGui() const { return mpGui; }
        // alIdx 0 to 3.
        const cVertex& GetVertex(int alIdx) const { return mvVtx[alIdx]; }

    private:
        void CopyImageUvs(cFrameSubImage* apImage);
        void SwapVCoords();

        cVector2f mvImageSize;
        cGui* mpGui;
        cVertex mvVtx[4];
        cVector3f mvOffset;
        cVector2f mvActiveSize;
        iGuiMaterial* mpMaterial;
        iTexture* mvTextures[kMaxGuiTextures];
        cFrameSubImage* mvImages[kMaxGuiTextures];
        bool mbDestroyTexture;
        std::vector<cFrameSubImage*> mvImageBuffer;
        std::vector<cGuiGfxAnimation*> mvAnimations;
        int mlCurrentAnimation;
        float mfAnimationTime;
        int mlCurrentFrame;
        bool mbForward;
        bool mbFlipUvYAxis;
        int mlUvVersion;
        int mlTextureNum;
    };
} // namespace vyr
