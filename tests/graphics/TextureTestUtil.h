/*
 * Reads GL texture levels back into memory as RGBA texels, and builds flat-coloured bitmaps to
 * compare them with. The readers take both the texture, whose type decides the GL targets, and the
 * GL name to bind. LevelParam binds that name and leaves it bound, and ReadTexels relies on this
 * when it fetches the image after asking for the size. The calls that read back need a current GL
 * context.
 */
#pragma once
// Reading textures back from GL and making small bitmaps, for the texture tests.
#include <GL/glew.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/Bitmap.h"
#include "impl/SDLTexture.h"
#include "impl/LowLevelGraphicsSDL.h"

namespace vyrtest
{
    struct Rgba
    {
        unsigned char r, g, b, a;
        bool operator==(const Rgba& aO) const
        {
            return r == aO.r && g == aO.g && b == aO.b && a == aO.a;
        }
    };

    inline std::ostream& operator<<(std::ostream& aOut, const Rgba& aC)
    {
        // The casts make the stream print numbers; an unsigned char would come out as a character.
        return aOut << "(" << int(aC.r) << ", " << int(aC.g) << ", " << int(aC.b) << ", "
                    << int(aC.a) << ")";
    }

    // GL's bind target of the texture and the image target of one face.
    inline GLenum TargetOf(vyr::iTexture* apTex)
    {
        return vyr::TextureTypeToGLTarget(apTex->GetType());
    }
    inline GLenum ImageTargetOf(vyr::iTexture* apTex, int alFace)
    {
        // A cube map is bound as a whole but read face by face. The face targets are consecutive,
        // so face 3 is GL_TEXTURE_CUBE_MAP_NEGATIVE_Y. For other types alFace has no effect.
        if (apTex->GetType() == vyr::eTextureType_CubeMap)
            return GL_TEXTURE_CUBE_MAP_POSITIVE_X + alFace;
        return TargetOf(apTex);
    }

    // A level parameter (GL_TEXTURE_WIDTH, GL_TEXTURE_COMPRESSED, ...) of the given GL name.
    inline GLint LevelParam(vyr::iTexture* apTex, GLuint alHandle, int alLevel, GLenum aParam,
                            int alFace = 0)
    {
        GLint lValue = 0;
        glBindTexture(TargetOf(apTex), alHandle);
        glGetTexLevelParameteriv(ImageTargetOf(apTex, alFace), alLevel, aParam, &lValue);
        return lValue;
    }

    inline GLint TexParam(vyr::iTexture* apTex, GLuint alHandle, GLenum aParam)
    {
        GLint lValue = 0;
        glBindTexture(TargetOf(apTex), alHandle);
        glGetTexParameteriv(TargetOf(apTex), aParam, &lValue);
        return lValue;
    }

    // Every texel of one level as RGBA bytes (compressed levels come back decoded).
    inline std::vector<Rgba> ReadTexels(vyr::iTexture* apTex, GLuint alHandle, int alLevel = 0,
                                        int alFace = 0)
    {
        GLint lW = LevelParam(apTex, alHandle, alLevel, GL_TEXTURE_WIDTH, alFace);
        GLint lH = LevelParam(apTex, alHandle, alLevel, GL_TEXTURE_HEIGHT, alFace);
        GLint lD = LevelParam(apTex, alHandle, alLevel, GL_TEXTURE_DEPTH, alFace);
        // The depth is raised to at least 1 so that a level reporting depth 0 still gets its
        // texels: 4 x 2 x 0 becomes 8, not 0. A width or height of 0 leaves the vector empty.
        std::vector<Rgba> vTexels(size_t(lW) * lH * std::max(lD, 1));
        if (vTexels.empty())
            return vTexels;
        // Rows must arrive without padding to fit the vector. With an alignment of 8, a row of
        // three texels (12 bytes) would take 16 and the write would run past the end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(ImageTargetOf(apTex, alFace), alLevel, GL_RGBA, GL_UNSIGNED_BYTE,
                      vTexels.data());
        return vTexels;
    }

    // The first texel of one level; a failure (and black) when the level is empty.
    inline Rgba FirstTexel(vyr::iTexture* apTex, GLuint alHandle, int alLevel = 0, int alFace = 0)
    {
        std::vector<Rgba> vTexels = ReadTexels(apTex, alHandle, alLevel, alFace);
        if (vTexels.empty())
        {
            ADD_FAILURE() << "level " << alLevel << " of face " << alFace << " is empty";
            return Rgba{0, 0, 0, 0};
        }
        return vTexels[0];
    }

    inline GLuint HandleOf(vyr::iTexture* apTex)
    {
        // The cast is unchecked, so the texture must really be a cSDLTexture.
        return static_cast<vyr::cSDLTexture*>(apTex)->GetTextureHandle();
    }

    // A bitmap whose every (image, level) block is one flat RGBA colour, chosen by aColorOf.
    template <class tColorOf>
    std::unique_ptr<vyr::cBitmap> MakeRgbaBitmap(int alW, int alH, int alImages, int alMips,
                                                 tColorOf aColorOf)
    {
        auto pBitmap = std::make_unique<vyr::cBitmap>();
        pBitmap->SetUpData(alImages, alMips);
        for (int lImage = 0; lImage < alImages; ++lImage)
        {
            for (int lMip = 0; lMip < alMips; ++lMip)
            {
                // Each level halves the size and stops at 1: for 8 x 2, level 2 is 2 wide and, as
                // 2 >> 2 is 0, 1 high.
                int lW = std::max(alW >> lMip, 1);
                int lH = std::max(alH >> lMip, 1);
                Rgba col = aColorOf(lImage, lMip);
                vyr::cBitmapData* pData = pBitmap->GetData(lImage, lMip);
                unsigned char* p = pData->Allocate(lW * lH * 4);
                for (int i = 0; i < lW * lH; ++i)
                {
                    p[i * 4 + 0] = col.r;
                    p[i * 4 + 1] = col.g;
                    p[i * 4 + 2] = col.b;
                    p[i * 4 + 3] = col.a;
                }
            }
        }
        // The bitmap's size is that of level 0; smaller levels differ only in their allocated
        // data.
        pBitmap->SetSize(vyr::cVector3l(alW, alH, 1));
        pBitmap->SetPixelFormat(vyr::ePixelFormat_RGBA);
        pBitmap->SetNumChannels(4);
        return pBitmap;
    }

    inline std::unique_ptr<vyr::cBitmap> MakeRgbaBitmap(int alW, int alH, Rgba aCol)
    {
        return MakeRgbaBitmap(alW, alH, 1, 1, [aCol](int, int) { return aCol; });
    }

    // Distinct, easily told apart colours.
    inline Rgba PaletteColor(int alI)
    {
        static const Rgba kColors[] = {{255, 0, 0, 255},    {0, 255, 0, 255},   {0, 0, 255, 255},
                                       {255, 255, 0, 255},  {0, 255, 255, 255}, {255, 0, 255, 255},
                                       {128, 64, 32, 255},  {32, 128, 64, 255}, {64, 32, 128, 255},
                                       {200, 200, 200, 255}};
        // Indices from 10 on wrap round, so 12 gives the same blue as 2. A negative index would
        // reach before the table.
        return kColors[alI % 10];
    }
} // namespace vyrtest
