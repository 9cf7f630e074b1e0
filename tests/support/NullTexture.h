/*
 * Gives iTexture's calls fixed answers: creation reports failure, times and the handle read as 0,
 * and setters store nothing. Code under test can hold and pass such a texture without a graphics
 * context for it.
 */
#pragma once
// A texture that owns no GL object and ignores every call; derive from it to watch one call.
#include <vector>

#include "graphics/Texture.h"

namespace vyrtest
{
    class cNullTexture : public vyr::iTexture
    {
    public:
        // The default name allows construction without arguments, which an array of these textures
        // needs, such as the one in MaterialTypeTest.
        explicit cNullTexture(const vyr::tString& asName = "null")
            : vyr::iTexture(asName, vyr::eTextureType_2D, vyr::eTextureUsage_Normal, nullptr)
        {
        }

        void SetRawData(int, const vyr::cVector3l&, const vyr::cVector3l&, vyr::ePixelFormat,
                        void*) override
        {
        }
        // False tells a caller that checks the result that no texture was made; a test that needs
        // success must override this, and likewise the three creation calls below.
        bool CreateFromBitmap(vyr::cBitmap*) override { return false; }
        bool CreateAnimFromBitmapVec(const std::vector<vyr::cBitmap*>&) override { return false; }
        bool CreateCubeFromBitmapVec(const std::vector<vyr::cBitmap*>&) override { return false; }
        bool CreateFromRawData(const vyr::cVector3l&, vyr::ePixelFormat, unsigned char*) override
        {
            return false;
        }
        void Update(float) override {}
        void SetFilter(vyr::eTextureFilter) override {}
        void SetAnisotropyDegree(float) override {}
        void SetWrapS(vyr::eTextureWrap) override {}
        void SetWrapT(vyr::eTextureWrap) override {}
        void SetWrapR(vyr::eTextureWrap) override {}
        void SetWrapSTR(vyr::eTextureWrap) override {}
        void SetCompareMode(vyr::eTextureCompareMode) override {}
        void SetCompareFunc(vyr::eTextureCompareFunc) override {}
        void AutoGenerateMipmaps() override {}
        bool HasAnimation() override { return false; }
        void NextFrame() override {}
        void PrevFrame() override {}
        float GetT() override { return 0; }
        float GetTimeCount() override { return 0; }
        // The value is dropped, so GetTimeCount still gives 0 afterwards.
        void SetTimeCount(float) override {}
        // In OpenGL 0 names no texture object of its own, so binding this handle unbinds.
        unsigned int GetCurrentLowlevelHandle() override { return 0; }
    };
} // namespace vyrtest
