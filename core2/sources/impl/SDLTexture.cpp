/*
 * Creates OpenGL textures from bitmaps or raw memory, with one GL name per animation frame, and
 * manages how they are sampled. The Create methods get their names from GenerateHandles, send
 * pixels through UploadLevel, have missing levels made by GenerateMipMaps and finish with
 * SetupProperties. mbContainsData separates two stages: before it is set, the filter, wrap and
 * compare setters only store their value for SetupProperties; afterwards they also apply it to
 * every handle. For an animation, mfTimeCount decides which handle GetTextureHandle gives out. The
 * GL work needs a current context.
 */
#include "impl/SDLTexture.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>

#include "graphics/Bitmap.h"
#include "graphics/LowLevelGraphics.h"
#include "impl/LowLevelGraphicsSDL.h"
#include "math/Math.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // Image rows are tightly packed; GL's default row alignment of 4 would read (and GLU
        // write) past the end of RGB and one-channel rows whose length is not a multiple of 4.
        class cTightPixelRows
        {
        public:
            cTightPixelRows()
            {
                // Saved so that the destructor can put the old alignments back on every way out of
                // the caller, early failures included.
                glGetIntegerv(GL_UNPACK_ALIGNMENT, &mlUnpack);
                glGetIntegerv(GL_PACK_ALIGNMENT, &mlPack);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
            }
            ~cTightPixelRows()
            {
                glPixelStorei(GL_UNPACK_ALIGNMENT, mlUnpack);
                glPixelStorei(GL_PACK_ALIGNMENT, mlPack);
            }

        private:
            // Four is GL's own initial value, so it is what gets restored if the query writes
            // nothing.
            GLint mlUnpack = 4;
            GLint mlPack = 4;
        };

        // The component type that matches the bytes per pixel of the format: half floats for
        // the 16-bit float formats, so GL never reads twice the bytes the caller holds.
        GLenum GetGLComponentType(ePixelFormat aFormat)
        {
            switch (aFormat)
            {
            case ePixelFormat_Alpha16:
            case ePixelFormat_Luminance16:
            case ePixelFormat_LuminanceAlpha16:
            case ePixelFormat_RGB16:
            case ePixelFormat_RGBA16:
                return GL_HALF_FLOAT_ARB;
            default:
                return PixelFormatIsFloatingPoint(aFormat) ? GL_FLOAT : GL_UNSIGNED_BYTE;
            }
        }

        // Halving brings the short side to 0 before the long one: level 2 of an 8x2 image works
        // out as 2x0, but GL needs it as 2x1.
        cVector3l AtLeastOne(const cVector3l& avSize)
        {
            return cVector3l(std::max(avSize.x, 1), std::max(avSize.y, 1), std::max(avSize.z, 1));
        }

        // Mesa's llvmpipe can build the levels from stale contents when the upload (or a clear
        // of the screen) is still queued; a flush first puts the new level 0 in place.
        void GenerateMipmapsOnCard(GLenum aTarget)
        {
            glFlush();
            glGenerateMipmapEXT(aTarget);
        }

        // GL keeps an error until somebody asks for it. Old ones have to go before an upload, or
        // UploadLevel would blame its own call for them.
        void ClearGLErrors()
        {
            // Bounded: without a context some drivers keep answering with an error.
            for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i)
            {
            }
        }
    } // namespace

    // No GL name is made in this body; the names first appear in GenerateHandles. A time direction
    // of 1 makes an animation start forwards.
    cSDLTexture::cSDLTexture(const tString& asName, eTextureType aType, eTextureUsage aUsage,
                             iLowLevelGraphics* apLowLevelGraphics)
        : iTexture(asName, aType, aUsage, apLowLevelGraphics), mbContainsData(false),
          mpSDLGraphics(apLowLevelGraphics), mfTimeCount(0.0f), mfTimeDir(1.0f)
    {
    }

    cSDLTexture::~cSDLTexture()
    {
        // The names belong to the GL context, so a texture has to be destroyed while that context
        // is still current.
        for (size_t i = 0; i < mvTextureHandles.size(); ++i)
        {
            GLuint lName = mvTextureHandles[i];
            glDeleteTextures(1, &lName);
        }
        mvTextureHandles.clear();
    }

    //------------------------------------------------------------------
    // Creation

    bool cSDLTexture::CreateFromBitmap(cBitmap* apBitmap)
    {
        if (apBitmap == nullptr)
            return false;
        // A second call finds the handle already there and refills it, so the texture keeps its GL
        // name.
        GenerateHandles(1);
        return CreateFromBitmapToHandle(apBitmap, 0);
    }

    bool cSDLTexture::CreateAnimFromBitmapVec(const std::vector<cBitmap*>& avBitmaps)
    {
        // No frames would leave a texture without data that still reports success.
        if (avBitmaps.empty())
            return false;

        // Frame i goes into handle i. The first frame that fails ends the loop, but the frames
        // before it stay uploaded, so false doesn't mean that the texture is empty.
        GenerateHandles(static_cast<int>(avBitmaps.size()));
        for (size_t i = 0; i < avBitmaps.size(); ++i)
        {
            if (avBitmaps[i] == nullptr || !CreateFromBitmapToHandle(avBitmaps[i], (int)i))
                return false;
        }
        return true;
    }

    bool cSDLTexture::CreateCubeFromBitmapVec(const std::vector<cBitmap*>& avBitmaps)
    {
        if (meUsage == eTextureUsage_RenderTarget || meType != eTextureType_CubeMap)
            return false;

        if (avBitmaps.size() < 6)
        {
            Error("Only %d bitmaps supplied for creation of cube map, 6 needed.",
                  static_cast<int>(avBitmaps.size()));
            return false;
        }

        GenerateHandles(1);
        // Bitmap n becomes face n in GL's order: +X, -X, +Y, -Y, +Z, -Z. Each bitmap gives only
        // its image 0, and bitmaps after the sixth are ignored.
        for (int lFace = 0; lFace < 6; ++lFace)
        {
            cBitmap* pBitmap = avBitmaps[lFace];
            if (pBitmap == nullptr || !UploadBitmapImage(mvTextureHandles[0], pBitmap, 0, lFace))
                return false;
        }

        // Sampling state belongs to the cube as a whole, so it is set once, after the last face.
        SetupProperties(0);
        return true;
    }

    bool cSDLTexture::CreateFromRawData(const cVector3l& avSize, ePixelFormat aFormat,
                                        unsigned char* apData)
    {
        GenerateHandles(1);

        cVector3l vSize = AtLeastOne(avSize);
        mlWidth = vSize.x;
        mlHeight = vSize.y;
        mlDepth = vSize.z;
        mPixelFormat = aFormat;
        mbCompressed = PixelFormatIsCompressed(aFormat);

        // The size as stored, so a depth of 0 still counts one slice of memory.
        int lByteSize = vSize.x * vSize.y * vSize.z * GetBytesPerPixel(aFormat);

        cTightPixelRows tightRows;
        GLenum lTarget = GetGLTarget();
        glEnable(lTarget);
        glBindTexture(lTarget, mvTextureHandles[0]);

        // Every face of a cube map, or the texture is incomplete and samples as black.
        int lFaces = meType == eTextureType_CubeMap ? 6 : 1;
        // Each face is filled from the same apData, so the block holds one face only: for 16x16 at
        // 4 bytes per pixel that is 1024 bytes, not 6144. A null apData reserves storage without
        // filling it if the format is uncompressed.
        for (int lFace = 0; lFace < lFaces; ++lFace)
        {
            if (!UploadLevel(0, apData, lByteSize, vSize, aFormat, lFace))
            {
                glDisable(lTarget);
                return false;
            }
        }

        mbContainsData = true;

        if (mbUseMipMaps)
        {
            // The flag is tested on every turn because GenerateMipMaps clears it when it can't
            // make levels, and the other faces would fare no better.
            for (int lFace = 0; lFace < lFaces && mbUseMipMaps; ++lFace)
                GenerateMipMaps(aFormat, vSize, apData, lFace);
        }

        SetupProperties(0);
        glDisable(lTarget);
        return true;
    }

    // Overwrites a region of one level in the handle that GetTextureHandle picks, which for an
    // animation is the current frame. Components are read as unsigned bytes whatever aFormat is,
    // and a cube map is left unchanged. Other levels aren't rebuilt; AutoGenerateMipmaps can do
    // that.
    void cSDLTexture::SetRawData(int alLevel, const cVector3l& avOffset, const cVector3l& avSize,
                                 ePixelFormat aFormat, void* apData)
    {
        if (!mbContainsData || apData == nullptr)
            return;
        // The new texels may end whatever the flag recorded about the old ones.
        mbLinearRamp = false;

        cTightPixelRows tightRows;
        GLenum lTarget = GetGLTarget();
        glBindTexture(lTarget, GetTextureHandle());

        GLenum lFormat = PixelFormatToGLFormat(aFormat);
        switch (meType)
        {
        case eTextureType_1D:
            glTexSubImage1D(lTarget, alLevel, avOffset.x, avSize.x, lFormat, GL_UNSIGNED_BYTE,
                            apData);
            break;
        case eTextureType_2D:
        case eTextureType_Rect:
            glTexSubImage2D(lTarget, alLevel, avOffset.x, avOffset.y, avSize.x, avSize.y, lFormat,
                            GL_UNSIGNED_BYTE, apData);
            break;
        case eTextureType_3D:
            glTexSubImage3D(lTarget, alLevel, avOffset.x, avOffset.y, avOffset.z, avSize.x,
                            avSize.y, avSize.z, lFormat, GL_UNSIGNED_BYTE, apData);
            break;
        default:
            break;
        }
    }

    // Fills one handle, which GenerateHandles must already have made. A cube map takes its faces
    // from images 0 to 5 of the bitmap; other types use image 0 alone.
    bool cSDLTexture::CreateFromBitmapToHandle(cBitmap* apBitmap, int alHandleIdx)
    {
        GLuint lHandle = mvTextureHandles[alHandleIdx];

        int lImages = 1;
        if (meType == eTextureType_CubeMap)
        {
            if (apBitmap->GetNumOfImages() < 6)
            {
                Error("Bitmap has to few images (%d) to create cubmap texture '%s'\n",
                      apBitmap->GetNumOfImages(), msName.c_str());
                return false;
            }
            lImages = 6;
        }

        for (int lImage = 0; lImage < lImages; ++lImage)
        {
            // The image number doubles as the face number; GetGLFaceTarget ignores it for anything
            // but a cube map.
            if (!UploadBitmapImage(lHandle, apBitmap, lImage, lImage))
                return false;
        }

        SetupProperties(alHandleIdx);
        return true;
    }

    bool cSDLTexture::UploadBitmapImage(unsigned int alHandle, cBitmap* apBitmap, int alImage,
                                        int alFace)
    {
        tLevelDataVec vLevels;
        // Only pointers and sizes are collected. The pixels stay in the bitmap, which therefore
        // has to live until the upload is done.
        for (int lLevel = 0; lLevel < apBitmap->GetNumOfMipMaps(); ++lLevel)
        {
            cBitmapData* pData = apBitmap->GetData(alImage, lLevel);
            vLevels.push_back({pData->mpData, pData->mlSize});
        }
        return UploadImage(alHandle, vLevels, apBitmap->GetSize(), apBitmap->GetPixelFormat(),
                           alFace, mbUseMipMaps, true);
    }

    //------------------------------------------------------------------
    // Upload

    bool cSDLTexture::UploadImage(unsigned int alHandle, const tLevelDataVec& avLevels,
                                  const cVector3l& avSize, ePixelFormat aFormat, int alFace,
                                  bool abGenerateMipMaps, bool abSizeDownAllowed)
    {
        // Picks the size to start from, sends the levels, then makes those that are missing. Data
        // with several levels supplies its own chain, and data with a single level has the rest
        // generated from it, so the two never mix. Without mipmaps only the starting level is
        // sent.
        int lNumLevels = static_cast<int>(avLevels.size());
        if (lNumLevels < 1)
            return false;

        // Only a warning: the upload goes on with the size as it is.
        if (meType != eTextureType_Rect && (!cMath::IsPow2(avSize.x) || !cMath::IsPow2(avSize.y)))
            Warning("Texture '%s' does not have a pow2 size!\n", msName.c_str());

        cVector3l vSize = avSize;
        mPixelFormat = aFormat;
        mbCompressed = PixelFormatIsCompressed(aFormat);

        cTightPixelRows tightRows;

        int lFirstLevel = 0;
        std::vector<unsigned char> vScaled;
        int lBpp = GetBytesPerPixel(aFormat);

        // Depth formats always keep their full size. So does a compressed image with a single
        // level, because GLU can't rescale compressed blocks and there is no smaller level to
        // start from.
        if (mlSizeDownLevel > 0 && abSizeDownAllowed && !PixelFormatIsDepth(aFormat) &&
            !(mbCompressed && lNumLevels <= 1))
        {
            if (lNumLevels > 1)
            {
                // The data carries smaller levels: start at one of them.
                lFirstLevel = std::min(lNumLevels - 1, mlSizeDownLevel);
                // The start is held at the last level there is: with 3 levels and mlSizeDownLevel
                // 4 it is level 2, so 256x64 becomes 64x16.
                vSize = AtLeastOne(cVector3l(vSize.x >> lFirstLevel, vSize.y >> lFirstLevel,
                                             vSize.z >> lFirstLevel));
            }
            else if ((meType == eTextureType_2D || meType == eTextureType_CubeMap) &&
                     vSize.x > mvMinDownScaleSize.x && vSize.y > mvMinDownScaleSize.y &&
                     avLevels[0].mpData != nullptr)
            {
                // Halves once in any case, then goes on until the wanted count is reached or the
                // width is no longer above the minimum. With mlSizeDownLevel 3 and a minimum width
                // of 256, 1024x512 becomes 512x256, then 256x128, and stops there after two
                // halvings.
                cVector3l vNew(vSize.x / 2, vSize.y / 2, vSize.z);
                int lHalvings = 1;
                while (lHalvings < mlSizeDownLevel && vNew.x > mvMinDownScaleSize.x)
                {
                    vNew.x /= 2;
                    vNew.y /= 2;
                    ++lHalvings;
                }
                // The loop watches only the width, so the height of a flat image may have reached
                // 0.
                vNew = AtLeastOne(vNew);

                GLenum lGLFormat = PixelFormatToGLFormat(aFormat);
                GLenum lType = GetGLComponentType(aFormat);
                vScaled.resize(static_cast<size_t>(vNew.x) * vNew.y * lBpp);
                // GLU follows GL's pixel alignment when it writes as well as when it reads. The
                // exact size of vScaled is enough only because tightRows is in force.
                gluScaleImage(lGLFormat, vSize.x, vSize.y, lType, avLevels[0].mpData, vNew.x,
                              vNew.y, lType, vScaled.data());
                vSize = vNew;
            }
        }

        // The size kept is that of the uploaded level 0, which after scaling down is smaller than
        // the bitmap.
        mlWidth = vSize.x;
        mlHeight = vSize.y;
        mlDepth = vSize.z;

        GLenum lTarget = GetGLTarget();
        glEnable(lTarget);
        glBindTexture(lTarget, alHandle);

        // Five levels with lFirstLevel 2 leave three uploads, and these become GL levels 0 to 2.
        int lUploadCount = abGenerateMipMaps ? lNumLevels - lFirstLevel : 1;
        for (int i = 0; i < lUploadCount; ++i)
        {
            cVector3l vLevelSize = AtLeastOne(cVector3l(vSize.x >> i, vSize.y >> i, vSize.z >> i));
            const unsigned char* pData = avLevels[lFirstLevel + i].mpData;
            int lByteSize = avLevels[lFirstLevel + i].mlSize;
            // vScaled is filled only for data with a single level, so no later level of a chain
            // can disagree with the scaled one.
            if (i == 0 && !vScaled.empty())
            {
                pData = vScaled.data();
                lByteSize = static_cast<int>(vScaled.size());
            }

            if (!UploadLevel(i, pData, lByteSize, vLevelSize, aFormat, alFace))
            {
                glDisable(lTarget);
                Error("Could not create GL texture %s\n", msName.c_str());
                return false;
            }
        }

        // A chain that stops short of 1x1 would leave the texture incomplete (black).
        if (abGenerateMipMaps && lNumLevels > 1)
            glTexParameteri(lTarget, GL_TEXTURE_MAX_LEVEL, lUploadCount - 1);

        // Has to be set before SetupProperties runs, which does nothing for a texture without
        // data.
        mbContainsData = true;

        // The levels are made from the same pixels that went up as level 0, scaled or not, so that
        // they match vSize.
        if (abGenerateMipMaps && lNumLevels <= 1)
        {
            const unsigned char* pLevel0 = vScaled.empty() ? avLevels[0].mpData : vScaled.data();
            GenerateMipMaps(aFormat, vSize, pLevel0, alFace);
        }

        glDisable(lTarget);
        return true;
    }

    // Sends one level of one face to the texture that is bound, so the caller has to bind it
    // first. It returns false for refused input as well as for a GL error and logs neither.
    bool cSDLTexture::UploadLevel(int alLevel, const unsigned char* apData, int alByteSize,
                                  const cVector3l& avSize, ePixelFormat aFormat, int alFace)
    {
        ClearGLErrors();

        bool bCompressed = PixelFormatIsCompressed(aFormat);
        // Rectangle textures cannot hold compressed blocks: uploading nothing is a failure.
        if (bCompressed && meType == eTextureType_Rect)
            return false;

        // GL would read a whole level from apData: refuse a block too small for it.
        if (!bCompressed && apData != nullptr &&
            static_cast<long long>(alByteSize) <
                static_cast<long long>(avSize.x) * avSize.y * avSize.z * GetBytesPerPixel(aFormat))
        {
            // The size was compared in long long because an int overflows for big volumes: 2048 x
            // 2048 x 512 at 4 bytes per pixel is 8 GiB.
            return false;
        }

        // Grows with each level and face sent; GenerateMipMaps adds the levels it makes itself.
        mlMemorySize += alByteSize;

        GLenum lFaceTarget = GetGLFaceTarget(alFace);

        if (bCompressed)
        {
            // For compressed data GL compares alByteSize with what the blocks of this size need,
            // so a wrong size shows up as a GL error at the end.
            GLenum lFormat = GetGLCompressionFormatFromPixelFormat(aFormat);
            switch (meType)
            {
            case eTextureType_1D:
                glCompressedTexImage1D(lFaceTarget, alLevel, lFormat, avSize.x, 0, alByteSize,
                                       apData);
                break;
            case eTextureType_2D:
            case eTextureType_CubeMap:
                glCompressedTexImage2D(lFaceTarget, alLevel, lFormat, avSize.x, avSize.y, 0,
                                       alByteSize, apData);
                break;
            case eTextureType_3D:
                glCompressedTexImage3D(lFaceTarget, alLevel, lFormat, avSize.x, avSize.y, avSize.z,
                                       0, alByteSize, apData);
                break;
            default:
                return false;
            }
        }
        else
        {
            // The internal format is how GL stores the texels, while lFormat and lType describe
            // the caller's memory. They have to match the data, or GL reads the wrong number of
            // bytes.
            GLint lInternal = static_cast<GLint>(PixelFormatToGLInternalFormat(aFormat));
            GLenum lFormat = PixelFormatToGLFormat(aFormat);
            GLenum lType = GetGLComponentType(aFormat);
            switch (meType)
            {
            case eTextureType_1D:
                glTexImage1D(lFaceTarget, alLevel, lInternal, avSize.x, 0, lFormat, lType, apData);
                break;
            case eTextureType_2D:
            case eTextureType_Rect:
            case eTextureType_CubeMap:
                glTexImage2D(lFaceTarget, alLevel, lInternal, avSize.x, avSize.y, 0, lFormat, lType,
                             apData);
                break;
            case eTextureType_3D:
                glTexImage3D(lFaceTarget, alLevel, lInternal, avSize.x, avSize.y, avSize.z, 0,
                             lFormat, lType, apData);
                break;
            default:
                return false;
            }
        }

        return glGetError() == GL_NO_ERROR;
    }

    // Makes the levels after 0 for the bound texture: on the card for render targets and empty
    // storage, with GLU for pixels in memory. Where that can't be done it clears mbUseMipMaps, and
    // SetupProperties then chooses a filter that needs no levels. This is why it has to run before
    // SetupProperties.
    void cSDLTexture::GenerateMipMaps(ePixelFormat aFormat, const cVector3l& avSize,
                                      const unsigned char* apData, int alFace)
    {
        GLenum lTarget = GetGLTarget();

        if (meUsage == eTextureUsage_RenderTarget)
        {
            // GLEW sets this flag when the driver has the extension. Without it the function
            // pointer behind glGenerateMipmapEXT may be null.
            if (GLEW_EXT_framebuffer_object)
                GenerateMipmapsOnCard(lTarget);
            else
                mbUseMipMaps = false;
            return;
        }

        // GLU builds levels from plain pixels and can't read compressed blocks, so the texture
        // does without mipmaps.
        if (PixelFormatIsCompressed(aFormat))
        {
            mbUseMipMaps = false;
            return;
        }

        if (apData == nullptr)
        {
            // Storage only: GLU would read from the null pointer, so let GL allocate levels.
            if (!GLEW_EXT_framebuffer_object)
            {
                mbUseMipMaps = false;
                return;
            }
            GenerateMipmapsOnCard(lTarget);
        }
        else
        {
            GLint lInternal = static_cast<GLint>(PixelFormatToGLInternalFormat(aFormat));
            GLenum lFormat = PixelFormatToGLFormat(aFormat);
            GLenum lType = GetGLComponentType(aFormat);
            switch (meType)
            {
            case eTextureType_1D:
                gluBuild1DMipmaps(lTarget, lInternal, avSize.x, lFormat, lType, apData);
                break;
            case eTextureType_2D:
            case eTextureType_CubeMap:
                gluBuild2DMipmaps(GetGLFaceTarget(alFace), lInternal, avSize.x, avSize.y, lFormat,
                                  lType, apData);
                break;
            default:
                break;
            }
        }

        int lBpp = GetBytesPerPixel(aFormat);
        cVector3l vSize = avSize;
        // Level 0 was counted by UploadLevel. For 4x4 at 4 bytes per pixel this adds 16 bytes for
        // 2x2 and 4 for 1x1. AtLeastOne stops each side at 1, which is what ends the loop.
        while (vSize.x > 1 || vSize.y > 1 || vSize.z > 1)
        {
            vSize = AtLeastOne(cVector3l(vSize.x / 2, vSize.y / 2, vSize.z / 2));
            mlMemorySize += lBpp * vSize.x * vSize.y * vSize.z;
        }
    }

    //------------------------------------------------------------------
    // Sampling state

    template <class tFunc> void cSDLTexture::ForEachHandle(tFunc aFunc)
    {
        // GL keeps sampling parameters in each texture object, so every frame of an animation has
        // to be bound and set in turn. Afterwards the last handle is still bound and the target is
        // disabled.
        GLenum lTarget = GetGLTarget();
        glEnable(lTarget);
        for (size_t i = 0; i < mvTextureHandles.size(); ++i)
        {
            glBindTexture(lTarget, mvTextureHandles[i]);
            aFunc(lTarget);
        }
        glDisable(lTarget);
    }

    // Acts on the texture that is bound. For an unknown filter it sets nothing and returns false,
    // which SetupProperties answers with trilinear.
    bool cSDLTexture::ApplyFilter(eTextureFilter aFilter)
    {
        GLenum lTarget = GetGLTarget();
        // A mipmap filter on a texture without its levels makes it incomplete, and rectangle
        // textures can't have levels at all.
        bool bMip = mbUseMipMaps && meType != eTextureType_Rect;

        GLenum lMin;
        GLenum lMag;
        switch (aFilter)
        {
        case eTextureFilter_Nearest:
            lMin = bMip ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
            lMag = GL_NEAREST;
            break;
        case eTextureFilter_Bilinear:
            // Bilinear blends texels inside the nearest level, while trilinear also blends between
            // two levels. Without mipmaps both come down to GL_LINEAR.
            lMin = bMip ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
            lMag = GL_LINEAR;
            break;
        case eTextureFilter_Trilinear:
            lMin = bMip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
            lMag = GL_LINEAR;
            break;
        default:
            return false;
        }
        glTexParameteri(lTarget, GL_TEXTURE_MIN_FILTER, lMin);
        glTexParameteri(lTarget, GL_TEXTURE_MAG_FILTER, lMag);
        return true;
    }

    // Acts on the texture that is bound; alParam names the axis to set.
    void cSDLTexture::ApplyWrap(unsigned int alParam, eTextureWrap aMode)
    {
        GLenum lWrap = GetGLWrapEnum(aMode);
        // Rectangle textures reject repeating; GL would keep clamping and raise an error.
        if (meType == eTextureType_Rect && lWrap == GL_REPEAT)
            return;
        glTexParameteri(GetGLTarget(), alParam, lWrap);
    }

    // A new GL name starts with GL's defaults, so the stored settings have to be sent once for
    // each handle. This comes after the upload and the mipmaps, because ApplyFilter depends on
    // what mbUseMipMaps is by then.
    void cSDLTexture::SetupProperties(int alHandleIdx)
    {
        if (!mbContainsData)
            return;

        GLenum lTarget = GetGLTarget();
        glEnable(lTarget);
        glBindTexture(lTarget, mvTextureHandles[alHandleIdx]);

        // The stored filter, whichever it is, so one set before creation is not lost.
        if (!ApplyFilter(meFilter))
            ApplyFilter(eTextureFilter_Trilinear);

        ApplyWrap(GL_TEXTURE_WRAP_S, meWrapS);
        ApplyWrap(GL_TEXTURE_WRAP_T, meWrapT);
        ApplyWrap(GL_TEXTURE_WRAP_R, meWrapR);

        // A degree above the card's limit isn't lowered to fit but left out: 16 on a card that
        // allows 8 sends nothing, and the handle keeps the value it had.
        if (mpSDLGraphics != nullptr &&
            mpSDLGraphics->GetCaps(eGraphicCaps_AnisotropicFiltering) != 0 &&
            mfAnisotropyDegree <=
                static_cast<float>(mpSDLGraphics->GetCaps(eGraphicCaps_MaxAnisotropicFiltering)))
        {
            glTexParameterf(lTarget, GL_TEXTURE_MAX_ANISOTROPY_EXT, mfAnisotropyDegree);
        }

        // Stored compare settings are applied too, for the same reason as the filter.
        glTexParameteri(lTarget, GL_TEXTURE_COMPARE_MODE, GetGLTextureCompareMode(meCompareMode));
        glTexParameteri(lTarget, GL_TEXTURE_COMPARE_FUNC, GetGLTextureCompareFunc(meCompareFunc));

        glDisable(lTarget);
    }

    void cSDLTexture::SetFilter(eTextureFilter aFilter)
    {
        if (meFilter == aFilter)
            return;
        meFilter = aFilter;
        // The filter is already stored, and SetupProperties applies it once there is data.
        if (!mbContainsData)
            return;
        ForEachHandle([this, aFilter](GLenum) { ApplyFilter(aFilter); });
    }

    // Accepts degrees from 1 up to the card's maximum and keeps the old one for a value outside
    // that range. Unlike the filter, a degree given before the texture has data isn't stored.
    void cSDLTexture::SetAnisotropyDegree(float afX)
    {
        if (!mbContainsData || mpSDLGraphics == nullptr)
            return;
        if (mpSDLGraphics->GetCaps(eGraphicCaps_AnisotropicFiltering) == 0)
            return;
        if (afX < 1.0f)
            return;
        if (afX > static_cast<float>(mpSDLGraphics->GetCaps(eGraphicCaps_MaxAnisotropicFiltering)))
            return;
        if (afX == mfAnisotropyDegree)
            return;

        mfAnisotropyDegree = afX;
        ForEachHandle([afX](GLenum aTarget)
                      { glTexParameterf(aTarget, GL_TEXTURE_MAX_ANISOTROPY_EXT, afX); });
    }

    // aStored refers to the member of one axis, so this one body serves S, T and R.
    void cSDLTexture::SetOneWrap(eTextureWrap& aStored, unsigned int alParam, eTextureWrap aMode)
    {
        // The handles got the stored mode when their data was made: a shared texture set again
        // by each of its users (every light's falloff map) costs no driver call.
        if (aStored == aMode && mbContainsData)
            return;
        aStored = aMode;
        if (mbContainsData)
            ForEachHandle([this, alParam, aMode](GLenum) { ApplyWrap(alParam, aMode); });
    }

    void cSDLTexture::SetWrapS(eTextureWrap aMode)
    {
        SetOneWrap(meWrapS, GL_TEXTURE_WRAP_S, aMode);
    }

    void cSDLTexture::SetWrapT(eTextureWrap aMode)
    {
        SetOneWrap(meWrapT, GL_TEXTURE_WRAP_T, aMode);
    }

    void cSDLTexture::SetWrapR(eTextureWrap aMode)
    {
        SetOneWrap(meWrapR, GL_TEXTURE_WRAP_R, aMode);
    }

    void cSDLTexture::SetWrapSTR(eTextureWrap aMode)
    {
        // Sets all three axes in one pass, so each handle is bound once instead of three times.
        meWrapS = aMode;
        meWrapT = aMode;
        meWrapR = aMode;
        if (mbContainsData)
        {
            ForEachHandle(
                [this, aMode](GLenum)
                {
                    ApplyWrap(GL_TEXTURE_WRAP_S, aMode);
                    ApplyWrap(GL_TEXTURE_WRAP_T, aMode);
                    ApplyWrap(GL_TEXTURE_WRAP_R, aMode);
                });
        }
    }

    // Decides whether sampling a depth texture gives the depth itself or the result of comparing
    // it with a reference value.
    void cSDLTexture::SetCompareMode(eTextureCompareMode aMode)
    {
        meCompareMode = aMode;
        if (mbContainsData)
        {
            ForEachHandle(
                [aMode](GLenum aTarget) {
                    glTexParameteri(aTarget, GL_TEXTURE_COMPARE_MODE,
                                    GetGLTextureCompareMode(aMode));
                });
        }
    }

    // The function counts only while the compare mode is switched on, but it can be set before or
    // after the mode, since GL keeps the two apart.
    void cSDLTexture::SetCompareFunc(eTextureCompareFunc aFunc)
    {
        meCompareFunc = aFunc;
        if (mbContainsData)
        {
            ForEachHandle(
                [aFunc](GLenum aTarget) {
                    glTexParameteri(aTarget, GL_TEXTURE_COMPARE_FUNC,
                                    GetGLTextureCompareFunc(aFunc));
                });
        }
    }

    // Rebuilds the smaller levels of every handle from its present level 0, for contents that
    // changed after creation. It does nothing when mipmaps are off, there is no data or the
    // extension is missing.
    void cSDLTexture::AutoGenerateMipmaps()
    {
        if (!mbUseMipMaps || !mbContainsData || !GLEW_EXT_framebuffer_object)
            return;
        ForEachHandle([](GLenum aTarget) { GenerateMipmapsOnCard(aTarget); });
    }

    //------------------------------------------------------------------
    // Frame animation

    bool cSDLTexture::HasAnimation()
    {
        return mvTextureHandles.size() > 1;
    }

    void cSDLTexture::Update(float afTimeStep)
    {
        if (mvTextureHandles.size() < 2)
            return;
        // The count is measured in frames, not seconds: a step of 0.05 with mfFrameTime 0.1 moves
        // it by half a frame. mfFrameTime must not be 0.
        mfTimeCount += afTimeStep * mfTimeDir / mfFrameTime;
        WrapTimeCount(mfTimeDir > 0);
    }

    void cSDLTexture::NextFrame()
    {
        // Follows the current direction, so on the way back of an animation that turns round the
        // next frame has the lower number.
        mfTimeCount += mfTimeDir;
        WrapTimeCount(mfTimeDir > 0);
    }

    void cSDLTexture::PrevFrame()
    {
        // Goes against the current direction. With mfTimeDir at -1 the count rises, hence the
        // mirrored test in the next line.
        mfTimeCount -= mfTimeDir;
        WrapTimeCount(mfTimeDir < 0);
    }

    // Brings the count back after a step over either end; abCountRose tells which end to test.
    // With 4 frames a looping count of 4.2 returns to 0 and drops the excess. In the other modes
    // it goes to 3 and turns back. A count below 0 restarts at 1 going up, because frame 0 was
    // shown while the count fell from 1 to 0.
    void cSDLTexture::WrapTimeCount(bool abCountRose)
    {
        float fMax = static_cast<float>(mvTextureHandles.size());
        if (abCountRose)
        {
            if (mfTimeCount >= fMax)
            {
                if (meAnimMode == eTextureAnimMode_Loop)
                {
                    mfTimeCount = 0;
                }
                else
                {
                    mfTimeCount = fMax - 1.0f;
                    mfTimeDir = -1.0f;
                }
            }
        }
        else if (mfTimeCount < 0)
        {
            mfTimeCount = 1.0f;
            mfTimeDir = 1.0f;
        }
    }

    float cSDLTexture::GetT()
    {
        // The part of the count after the whole frames, which is how far the current frame has
        // run: a count of 2.25 gives 0.25.
        return cMath::Modulus(mfTimeCount, 1.0f);
    }

    float cSDLTexture::GetTimeCount()
    {
        return mfTimeCount;
    }

    void cSDLTexture::SetTimeCount(float afX)
    {
        // Taken as it comes; GetTextureHandle holds it inside the frame range when it picks a
        // frame.
        mfTimeCount = afX;
    }

    //------------------------------------------------------------------
    // GL names

    unsigned int cSDLTexture::GetTextureHandle()
    {
        // GL uses 0 for no texture. It is returned until data has been uploaded, even if the names
        // already exist.
        if (!mbContainsData || mvTextureHandles.empty())
            return 0;
        if (mvTextureHandles.size() == 1)
            return mvTextureHandles[0];

        // Held inside the frame range: a time count set from outside (or NaN) picks the
        // nearest frame rather than reading past the list.
        int lLast = static_cast<int>(mvTextureHandles.size()) - 1;
        // NaN fails both comparisons and so stays at frame 0. With 4 frames, 2.7 is cut to frame
        // 2, 9 gives frame 3 and -1 gives frame 0.
        int lIdx = 0;
        if (mfTimeCount >= static_cast<float>(lLast))
            lIdx = lLast;
        else if (mfTimeCount > 0)
            lIdx = static_cast<int>(mfTimeCount);
        return mvTextureHandles[lIdx];
    }

    void cSDLTexture::GenerateHandles(int alCount)
    {
        // Every filling starts here; what a ramp was is for its maker to find again.
        mbLinearRamp = false;
        // The list only grows. Going from 1 handle to 4 keeps the first name and asks GL for 3
        // more, while a smaller count leaves the list as it is.
        int lOld = static_cast<int>(mvTextureHandles.size());
        if (alCount <= lOld)
            return;
        mvTextureHandles.resize(alCount, 0);
        glGenTextures(alCount - lOld, &mvTextureHandles[lOld]);
    }

    unsigned int cSDLTexture::GetGLTarget() const
    {
        return TextureTypeToGLTarget(meType);
    }

    unsigned int cSDLTexture::GetGLFaceTarget(int alFace) const
    {
        // GL numbers its face constants in a row from +X, so a face from 0 to 5 can simply be
        // added: 3 gives -Y. Uploads need this target, while binding and parameters take the one
        // from GetGLTarget.
        if (meType == eTextureType_CubeMap)
            return GL_TEXTURE_CUBE_MAP_POSITIVE_X + alFace;
        return GetGLTarget();
    }
} // namespace vyr
