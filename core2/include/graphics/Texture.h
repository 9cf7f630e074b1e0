#pragma once
// The engine's handle on image data held by the graphics card. A texture is made empty by the
// device and filled once by one of the creation operations; it is a resource (shared and
// user-counted by the texture manager) and can be attached to a frame buffer.
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"
#include "resources/ResourceBase.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBitmap;
    class iLowLevelGraphics;

    // What the frame animation does when it runs out of frames. Material files name the modes
    // "none", "loop" and "oscillate"; every mode but Loop runs back and forth.
    enum eTextureAnimMode
    {
        eTextureAnimMode_None = 0,
        eTextureAnimMode_Loop = 1,
        eTextureAnimMode_Oscillate = 2,
        eTextureAnimMode_LastEnum = 3
    };

    class iTexture : public iResourceBase, public iFrameBufferAttachment
    {
    public:
        iTexture(const tString& asName, eTextureType aType, eTextureUsage aUsage,
                 iLowLevelGraphics* apLowLevelGraphics);
        virtual ~iTexture();

        // Textures are never reloaded or unloaded; the texture manager deletes them.
        bool Reload() override { return false; }
        void Unload() override {}
        void Destroy() override {}

        //------------------------------------------------------------------
        // Creation; each returns true on success

        virtual bool CreateFromBitmap(cBitmap* apBitmap) = 0;
        // Bitmap i becomes animation frame i.
        virtual bool CreateAnimFromBitmapVec(const std::vector<cBitmap*>& avBitmaps) = 0;
        // Six bitmaps, one per face in the order +X, -X, +Y, -Y, +Z, -Z.
        virtual bool CreateCubeFromBitmapVec(const std::vector<cBitmap*>& avBitmaps) = 0;
        // A null apData only allocates storage (render targets).
        virtual bool CreateFromRawData(const cVector3l& avSize, ePixelFormat aFormat,
                                       unsigned char* apData) = 0;
        // Replaces a region of one level of the current frame with 8-bit data.
        virtual void SetRawData(int alLevel, const cVector3l& avOffset, const cVector3l& avSize,
                                ePixelFormat aFormat, void* apData) = 0;

        // Advances the frame animation.
        virtual void Update(float afTimeStep) = 0;

        //------------------------------------------------------------------
        // Sampling state. Values are stored at once and reach the card when it holds data.

        virtual void SetFilter(eTextureFilter aFilter) = 0;
        virtual void SetAnisotropyDegree(float afX) = 0;
        virtual void SetWrapS(eTextureWrap aMode) = 0;
        virtual void SetWrapT(eTextureWrap aMode) = 0;
        virtual void SetWrapR(eTextureWrap aMode) = 0;
        virtual void SetWrapSTR(eTextureWrap aMode) = 0;
        virtual void SetCompareMode(eTextureCompareMode aMode) = 0;
        virtual void SetCompareFunc(eTextureCompareFunc aFunc) = 0;

        // Rebuilds the smaller levels from level 0, after rendering into the texture.
        virtual void AutoGenerateMipmaps() = 0;

        eFrameBufferAttachment GetFrameBufferAttachmentType() override
        {
            return eFrameBufferAttachment_Texture;
        }

        //------------------------------------------------------------------
        // Frame animation

        virtual bool HasAnimation() = 0;
        virtual void NextFrame() = 0;
        virtual void PrevFrame() = 0;
        // The fraction between the current frame and the next.
        virtual float GetT() = 0;
        virtual float GetTimeCount() = 0;
        virtual void SetTimeCount(float afX) = 0;

        // The name of the card object of the current frame; 0 without data.
        virtual unsigned int GetCurrentLowlevelHandle() = 0;

        //------------------------------------------------------------------
        // Properties

        eTextureUsage GetUsage() const { return meUsage; }
        eTextureType GetType() const { return meType; }

        // The base level as uploaded, after any size-down.
        int GetWidth() const { return mlWidth; }
        int GetHeight() const { return mlHeight; }
        int GetDepth() const { return mlDepth; }
        cVector3l GetSize() const { return cVector3l(mlWidth, mlHeight, mlDepth); }

        // Bytes handed to the card, every level and frame included.
        int GetMemorySize() const { return mlMemorySize; }

        eTextureWrap GetWrapS() const { return meWrapS; }
        eTextureWrap GetWrapT() const { return meWrapT; }
        eTextureWrap GetWrapR() const { return meWrapR; }
        eTextureFilter GetFilter() const { return meFilter; }
        float GetAnisotropyDegree() const { return mfAnisotropyDegree; }
        eTextureCompareMode GetCompareMode() const { return meCompareMode; }
        eTextureCompareFunc GetCompareFunc() const { return meCompareFunc; }

        // Set by whoever makes the texture, before filling it.
        bool UsesMipMaps() const { return mbUseMipMaps; }
        void SetUseMipMaps(bool abX) { mbUseMipMaps = abX; }

        // Whether the map's red texels fall in a straight line from 1 at the first to 0 at the
        // last, so that read with linear filtering and clamped to its edges it is
        // clamp(a - b * t, 0, 1) of its coordinate t; a and b are then given. Known only of a
        // 1D map made from a bitmap; any other filling forgets it.
        bool GetLinearRamp(float& afA, float& afB) const;
        // Checks the bitmap the map was just made from, each texel within half a step of 8 bits.
        void NoteLinearRamp(cBitmap* apBitmap);

        bool IsCompressed() const { return mbCompressed; }
        ePixelFormat GetPixelFormat() const { return mPixelFormat; }

        iLowLevelGraphics* GetLowLevelGraphics() const { return mpLowLevelGraphics; }

        // Seconds per animation frame.
        float GetFrameTime() const { return mfFrameTime; }
        void SetFrameTime(float afX) { mfFrameTime = afX; }
        eTextureAnimMode GetAnimMode() const { return meAnimMode; }
        void SetAnimMode(eTextureAnimMode aMode) { meAnimMode = aMode; }

        // How many halvings image data may get on upload.
        int GetSizeDownLevel() const { return mlSizeDownLevel; }
        void SetSizeDownLevel(int alX) { mlSizeDownLevel = alX; }
        // Single-level data is sized down only when larger than this width and height, and
        // halving stops at this width.
        const cVector3l& GetMinDownScaleSize() const { return mvMinDownScaleSize; }

    protected:
        eTextureUsage meUsage;
        eTextureType meType;
        int mlWidth;
        int mlHeight;
        int mlDepth;
        int mlMemorySize;
        eTextureWrap meWrapS;
        eTextureWrap meWrapT;
        eTextureWrap meWrapR;
        eTextureFilter meFilter;
        float mfAnisotropyDegree;
        eTextureCompareMode meCompareMode;
        eTextureCompareFunc meCompareFunc;
        bool mbUseMipMaps;
        bool mbCompressed;
        ePixelFormat mPixelFormat;
        iLowLevelGraphics* mpLowLevelGraphics;
        float mfFrameTime;
        eTextureAnimMode meAnimMode;
        int mlSizeDownLevel;
        cVector3l mvMinDownScaleSize;
        bool mbLinearRamp = false;
    };

    typedef std::vector<iTexture*> tTextureVec;
    typedef tTextureVec::iterator tTextureVecIt;
} // namespace vyr
