/*
 * Drives single texture objects against a live GL context: uploads, compressed data, size-down,
 * cube maps, animation, sampling state, raw data, memory counts and falloff ramps. A test gets a
 * texture from the device through Make, sets its options, fills it from a bitmap or raw bytes,
 * then compares the getters with what GL reports for the texture's handle. Mip-map use and
 * size-down level are set before filling, as they shape the upload; filter, wrap and compare
 * settings are tried both before and after. The test owns its textures and bitmaps, and bitmaps
 * passed as plain pointers must live through the create call.
 */
#include <gtest/gtest.h>

#include <IL/il.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "ImageFixtures.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "TextureTestUtil.h"
#include "graphics/Bitmap.h"
#include "impl/BitmapLoaderDevilDDS.h"
#include "impl/BitmapLoaderDevilMisc.h"
#include "impl/SDLTexture.h"
#include "resources/BitmapLoaderHandler.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::GLTestContext;
using vyrtest::Rgba;

namespace
{
    const Rgba kRed = {255, 0, 0, 255};
    const Rgba kGreen = {0, 255, 0, 255};
    const Rgba kBlue = {0, 0, 255, 255};
    const Rgba kWhite = {255, 255, 255, 255};

    class TextureTest : public vyrtest::GLTest
    {
    protected:
        // The device hands out a base pointer which the caller then owns. The cast gives access to
        // calls of the concrete class such as GetTextureHandles; it is unchecked, so it relies on
        // the device making cSDLTexture objects.
        std::unique_ptr<cSDLTexture> Make(eTextureType aType = eTextureType_2D,
                                          eTextureUsage aUsage = eTextureUsage_Normal,
                                          const tString& asName = "tex")
        {
            return std::unique_ptr<cSDLTexture>(
                static_cast<cSDLTexture*>(mpDevice->CreateTexture(asName, aType, aUsage)));
        }

        // The handler lives just for this call, so the bitmap returned has to stand on its own
        // afterwards. Callers check the result for null before using it.
        std::unique_ptr<cBitmap> LoadFile(const std::string& asPath)
        {
            cBitmapLoaderHandler handler(nullptr, nullptr);
            handler.AddLoader(new cBitmapLoaderDevilDDS());
            handler.AddLoader(new cBitmapLoaderDevilMisc());
            return std::unique_ptr<cBitmap>(handler.LoadBitmap(cString::To16Char(asPath), 0));
        }

        vyrtest::TempDir mDir;
    };

    //------------------------------------------------------------------
    // Images from files

    TEST_F(TextureTest, PngDrawnFullScreenReadsBackTheRightWayUp)
    {
        // 8x8, quadrants red | green over blue | white, top row first.
        std::vector<unsigned char> vPixels;
        for (int y = 0; y < 8; ++y)
        {
            for (int x = 0; x < 8; ++x)
            {
                Rgba c = y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite);
                vPixels.insert(vPixels.end(), {c.r, c.g, c.b, c.a});
            }
        }
        std::string sPath = mDir.File("quadrants.png");
        ASSERT_TRUE(
            vyrtest::SaveWithDevil(sPath, 8, 8, IL_RGBA, IL_UNSIGNED_BYTE, 4, vPixels.data()));
        std::unique_ptr<cBitmap> pBitmap = LoadFile(sPath);
        ASSERT_NE(pBitmap, nullptr);

        auto pTex = Make();
        ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));
        EXPECT_EQ(pTex->GetSize(), cVector3l(8, 8, 1));

        mpDevice->SetTexture(0, pTex.get());
        mpDevice->DrawQuad(cVector3f(0, 0, 0),
                           cVector2f(GLTestContext::kWidth, GLTestContext::kHeight),
                           cColor(1, 1, 1, 1));
        // Unbound before pTex goes out of scope, so that the device is not left with a texture
        // that no longer exists.
        mpDevice->SetTexture(0, nullptr);

        auto Px = [](Rgba c) { return GLTestContext::Pixel{c.r, c.g, c.b, c.a}; };
        // The four points are the centres of the quadrants of a 640 by 480 area. They lie far from
        // the seams, where linear filtering mixes neighbouring colours, so exact values can be
        // expected. An image turned upside down would give blue here.
        EXPECT_EQ(GLTestContext::ReadPixel(160, 120), Px(kRed));
        EXPECT_EQ(GLTestContext::ReadPixel(480, 120), Px(kGreen));
        EXPECT_EQ(GLTestContext::ReadPixel(160, 360), Px(kBlue));
        EXPECT_EQ(GLTestContext::ReadPixel(480, 360), Px(kWhite));
    }

    // A DXT5 file with a full mip chain keeps its blocks on the card; a size-down level starts
    // the chain further down.
    TEST_F(TextureTest, DxtDdsWithMipsStaysCompressedOnTheCard)
    {
        vyrtest::DdsLayout layout;
        layout.width = 64;
        layout.height = 64;
        layout.kind = vyrtest::DxtKind::DXT5;
        // The full chain for 64 pixels: 64, 32, 16, 8, 4, 2 and 1.
        layout.mipLevels = 7;
        vyrtest::DxtBlocks vBlocks = vyrtest::MakePatternBlocks(layout, 17);
        std::string sPath = mDir.File("stone.dds");
        ASSERT_TRUE(vyrtest::WriteDxtDds(sPath, layout, vBlocks));

        struct Case
        {
            int mlSizeDown;
            int mlFirstLevel;
        };
        // Size-down 3 starts at the 8x8 level. Size-down 10 asks for more than the chain holds and
        // stops at its last level, 7 - 1 = 6, which is 1x1.
        for (Case c : {Case{0, 0}, Case{3, 3}, Case{10, 6}})
        {
            SCOPED_TRACE("size-down " + std::to_string(c.mlSizeDown));
            std::unique_ptr<cBitmap> pBitmap = LoadFile(sPath);
            ASSERT_NE(pBitmap, nullptr);
            ASSERT_TRUE(pBitmap->IsCompressed());

            auto pTex = Make();
            pTex->SetUseMipMaps(true);
            pTex->SetSizeDownLevel(c.mlSizeDown);
            ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));
            EXPECT_TRUE(pTex->IsCompressed());
            EXPECT_EQ(pTex->GetPixelFormat(), ePixelFormat_DXT5);
            EXPECT_EQ(pTex->GetWidth(), 64 >> c.mlFirstLevel);

            // With size-down 3, four levels remain: GL levels 0 to 3 hold the file's levels 3 to
            // 6.
            int lLevels = layout.mipLevels - c.mlFirstLevel;
            int lBytes = 0;
            GLuint lHandle = vyrtest::HandleOf(pTex.get());
            for (int lLevel = 0; lLevel < lLevels; ++lLevel)
            {
                SCOPED_TRACE("GL level " + std::to_string(lLevel));
                const std::string& sFileLevel = vBlocks[size_t(c.mlFirstLevel + lLevel)];
                // DXT5 takes 16 bytes for each 4x4 block, and a level smaller than a block still
                // needs a whole one. The full chain is 4096 + 1024 + 256 + 64 + 16 + 16 + 16 =
                // 5488 bytes; from level 3 on it is 64 + 16 + 16 + 16 = 112.
                lBytes += int(sFileLevel.size());
                EXPECT_EQ(vyrtest::LevelParam(pTex.get(), lHandle, lLevel, GL_TEXTURE_COMPRESSED),
                          GL_TRUE);
                EXPECT_EQ(
                    vyrtest::LevelParam(pTex.get(), lHandle, lLevel, GL_TEXTURE_INTERNAL_FORMAT),
                    GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
                // Has to be an ASSERT: the buffer below gets the size of the file's level, while
                // GL writes as many bytes as it holds, so a mismatch must stop the test before the
                // read.
                ASSERT_EQ(vyrtest::LevelParam(pTex.get(), lHandle, lLevel,
                                              GL_TEXTURE_COMPRESSED_IMAGE_SIZE),
                          int(sFileLevel.size()));
                std::string sOnCard(sFileLevel.size(), '\0');
                // This call names no texture. It reads whatever is bound to GL_TEXTURE_2D, so
                // lHandle must still be bound at this point.
                glGetCompressedTexImage(GL_TEXTURE_2D, lLevel, &sOnCard[0]);
                EXPECT_EQ(sOnCard, sFileLevel)
                    << "blocks of the file's level " << c.mlFirstLevel + lLevel;
            }
            EXPECT_EQ(pTex->GetMemorySize(), lBytes);
            // Taking the error in each round ties a GL error to the size-down case that caused it.
            EXPECT_EQ(GLTestContext::TakeGLError(), GLenum(GL_NO_ERROR));
        }
    }

    // With one level in the file there is no smaller one to start from, and the blocks are not
    // rescaled. Both wishes, size-down 2 and mip-maps, are therefore dropped and the texture is
    // still made.
    TEST_F(TextureTest, SingleLevelDxtIsNeverSizedDownNorMipMapped)
    {
        vyrtest::DdsLayout layout;
        layout.width = 64;
        layout.height = 64;
        layout.kind = vyrtest::DxtKind::DXT1;
        std::string sPath = mDir.File("flat.dds");
        ASSERT_TRUE(vyrtest::WriteDxtDds(sPath, layout, vyrtest::MakePatternBlocks(layout, 3)));
        std::unique_ptr<cBitmap> pBitmap = LoadFile(sPath);
        ASSERT_NE(pBitmap, nullptr);

        auto pTex = Make();
        pTex->SetUseMipMaps(true);
        pTex->SetSizeDownLevel(2);
        ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));

        EXPECT_EQ(pTex->GetWidth(), 64);
        EXPECT_FALSE(pTex->UsesMipMaps());
        GLuint lHandle = vyrtest::HandleOf(pTex.get());
        // The filter has to follow the dropped mip-maps. A mip-mapping filter on a texture without
        // its smaller levels makes it incomplete in GL, and it would not sample its picture.
        EXPECT_EQ(vyrtest::TexParam(pTex.get(), lHandle, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        // GL reports a width of 0 for a level that was not defined.
        EXPECT_EQ(vyrtest::LevelParam(pTex.get(), lHandle, 1, GL_TEXTURE_WIDTH), 0);
    }

    TEST_F(TextureTest, CompressedRectangleTextureIsAFailure)
    {
        vyrtest::DdsLayout layout;
        layout.width = 16;
        layout.height = 16;
        std::string sPath = mDir.File("rect.dds");
        ASSERT_TRUE(vyrtest::WriteDxtDds(sPath, layout, vyrtest::MakePatternBlocks(layout, 5)));
        std::unique_ptr<cBitmap> pBitmap = LoadFile(sPath);
        ASSERT_NE(pBitmap, nullptr);

        vyrtest::LogCapture log;
        // The bitmap loads without trouble; the rectangle type is what makes creation fail.
        // Afterwards the texture has no data, its handle reads 0 and its name stands in the log.
        auto pTex = Make(eTextureType_Rect, eTextureUsage_Normal, "rect.dds");
        EXPECT_FALSE(pTex->CreateFromBitmap(pBitmap.get()));
        EXPECT_FALSE(pTex->HasData());
        EXPECT_EQ(pTex->GetTextureHandle(), 0u);
        EXPECT_TRUE(log.Contains("ERROR: Could not create GL texture rect.dds\n")) << log.Text();
    }

    //------------------------------------------------------------------
    // Size-down

    TEST_F(TextureTest, SingleLevelImagesAreHalvedDownToTheMinimumSize)
    {
        struct Case
        {
            eTextureType meType;
            int mlW, mlH, mlSizeDown;
            int mlExpectW, mlExpectH;
        };
        // The width alone decides when halving stops, at 16. 512x256 goes through 256x128 to
        // 128x64. 1024x32 goes 512x16, 256x8, 128x4, as its height is not looked at. Rectangle
        // textures keep their size whatever level is asked for.
        const Case kCases[] = {
            {eTextureType_2D, 512, 256, 2, 128, 64},
            {eTextureType_2D, 32, 32, 2, 16, 16}, // one halving reaches the minimum width
            {eTextureType_2D, 16, 16, 2, 16, 16}, // not above the minimum: unchanged
            {eTextureType_2D, 64, 64, 0, 64, 64},
            {eTextureType_2D, 1024, 32, 3, 128, 4}, // the height may drop below the minimum
            {eTextureType_Rect, 64, 64, 2, 64, 64},
        };
        // A flat colour survives averaging unchanged, so the texels can be compared exactly after
        // halving.
        const Rgba kCol = {10, 200, 30, 255};
        for (const Case& c : kCases)
        {
            SCOPED_TRACE(std::to_string(c.mlW) + "x" + std::to_string(c.mlH) + " level " +
                         std::to_string(c.mlSizeDown) + " type " + std::to_string(c.meType));
            auto pBitmap = vyrtest::MakeRgbaBitmap(c.mlW, c.mlH, kCol);
            auto pTex = Make(c.meType);
            pTex->SetSizeDownLevel(c.mlSizeDown);
            ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));
            EXPECT_EQ(pTex->GetSize(), cVector3l(c.mlExpectW, c.mlExpectH, 1));

            GLuint lHandle = vyrtest::HandleOf(pTex.get());
            EXPECT_EQ(vyrtest::LevelParam(pTex.get(), lHandle, 0, GL_TEXTURE_WIDTH), c.mlExpectW);
            EXPECT_EQ(vyrtest::LevelParam(pTex.get(), lHandle, 0, GL_TEXTURE_HEIGHT), c.mlExpectH);
            std::vector<Rgba> vTexels = vyrtest::ReadTexels(pTex.get(), lHandle);
            ASSERT_FALSE(vTexels.empty());
            // The first and the last texel together show that the smaller image was filled through
            // to its end.
            EXPECT_EQ(vTexels.front(), kCol);
            EXPECT_EQ(vTexels.back(), kCol);
        }
    }

    TEST_F(TextureTest, MipChainSizeDownStartsAtALowerDataLevel)
    {
        // 512x512 with 10 levels (512 .. 1), each level its own colour.
        auto pBitmap = vyrtest::MakeRgbaBitmap(
            512, 512, 1, 10, [](int, int alMip) { return vyrtest::PaletteColor(alMip); });

        auto pTex = Make();
        pTex->SetUseMipMaps(true);
        // 512 halved three times is 64. The size comes from the bitmap's own level 3; no pixels
        // are scaled.
        pTex->SetSizeDownLevel(3);
        ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));
        EXPECT_EQ(pTex->GetSize(), cVector3l(64, 64, 1));

        GLuint lHandle = vyrtest::HandleOf(pTex.get());
        // GL level n must show the colour of bitmap level n + 3: palette colour 3 at 64x64, up to
        // colour 9 at 1x1.
        for (int lLevel = 0; lLevel <= 6; ++lLevel)
        {
            SCOPED_TRACE("GL level " + std::to_string(lLevel));
            EXPECT_EQ(vyrtest::LevelParam(pTex.get(), lHandle, lLevel, GL_TEXTURE_WIDTH),
                      64 >> lLevel);
            std::vector<Rgba> vTexels = vyrtest::ReadTexels(pTex.get(), lHandle, lLevel);
            ASSERT_FALSE(vTexels.empty());
            EXPECT_EQ(vTexels[0], vyrtest::PaletteColor(lLevel + 3));
        }
        // Ten levels less the three skipped leave GL levels 0 to 6, so level 7 must not exist.
        EXPECT_EQ(vyrtest::LevelParam(pTex.get(), lHandle, 7, GL_TEXTURE_WIDTH), 0);

        // Without mip-maps only the first level used goes up.
        auto pPlain = Make();
        pPlain->SetSizeDownLevel(3);
        ASSERT_TRUE(pPlain->CreateFromBitmap(pBitmap.get()));
        GLuint lPlain = vyrtest::HandleOf(pPlain.get());
        EXPECT_EQ(vyrtest::FirstTexel(pPlain.get(), lPlain), vyrtest::PaletteColor(3));
        EXPECT_EQ(vyrtest::LevelParam(pPlain.get(), lPlain, 1, GL_TEXTURE_WIDTH), 0);
    }

    TEST_F(TextureTest, PartialMipChainStaysComplete)
    {
        // 64x64 with only 3 of its 7 levels: sampling must not fall back to black.
        auto pBitmap = vyrtest::MakeRgbaBitmap(64, 64, 1, 3, [](int, int) { return kGreen; });
        auto pTex = Make();
        pTex->SetUseMipMaps(true);
        ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));

        mpDevice->SetTexture(0, pTex.get());
        // 64 texels squeezed into 4 pixels are 16 texels a pixel, which asks for level 4, while
        // the bitmap supplies levels 0 to 2. A chain that GL took for incomplete would not come
        // out green.
        mpDevice->DrawQuad(cVector3f(0, 0, 0), cVector2f(4, 4), cColor(1, 1, 1, 1));
        mpDevice->SetTexture(0, nullptr);
        EXPECT_EQ(GLTestContext::ReadPixel(1, 1), (GLTestContext::Pixel{0, 255, 0, 255}));
    }

    //------------------------------------------------------------------
    // Cube maps

    TEST_F(TextureTest, CubeFromSixBitmapsFillsTheFacesInOrder)
    {
        // Ownership and order are kept apart: vOwned frees the bitmaps, vBitmaps lists plain
        // pointers to them in face order.
        std::vector<std::unique_ptr<cBitmap>> vOwned;
        std::vector<cBitmap*> vBitmaps;
        for (int i = 0; i < 6; ++i)
        {
            vOwned.push_back(vyrtest::MakeRgbaBitmap(8, 8, vyrtest::PaletteColor(i)));
            vBitmaps.push_back(vOwned.back().get());
        }

        auto pTex = Make(eTextureType_CubeMap);
        pTex->SetUseMipMaps(true);
        ASSERT_TRUE(pTex->CreateCubeFromBitmapVec(vBitmaps));
        GLuint lHandle = vyrtest::HandleOf(pTex.get());
        for (int lFace = 0; lFace < 6; ++lFace)
        {
            SCOPED_TRACE("face " + std::to_string(lFace));
            EXPECT_EQ(vyrtest::FirstTexel(pTex.get(), lHandle, 0, lFace),
                      vyrtest::PaletteColor(lFace));
            // Generated levels on every face.
            std::vector<Rgba> vSmallest = vyrtest::ReadTexels(pTex.get(), lHandle, 3, lFace);
            // An 8x8 face has levels of 8, 4, 2 and 1, so level 3 is a single texel. It shows that
            // the chain was built down to its end on this face.
            ASSERT_EQ(vSmallest.size(), 1u);
            EXPECT_EQ(vSmallest[0], vyrtest::PaletteColor(lFace));
        }
        // No filter was set, so this is the default one combined with mip-maps: linear within one
        // level, without blending between levels.
        EXPECT_EQ(vyrtest::TexParam(pTex.get(), lHandle, GL_TEXTURE_MIN_FILTER),
                  GL_LINEAR_MIPMAP_NEAREST);
    }

    TEST_F(TextureTest, CubeFromBitmapVecRefusals)
    {
        std::vector<std::unique_ptr<cBitmap>> vOwned;
        std::vector<cBitmap*> vSix;
        for (int i = 0; i < 6; ++i)
        {
            vOwned.push_back(vyrtest::MakeRgbaBitmap(4, 4, kRed));
            vSix.push_back(vOwned.back().get());
        }
        std::vector<cBitmap*> vFive(vSix.begin(), vSix.begin() + 5);

        struct Case
        {
            const char* msWhat;
            eTextureType meType;
            eTextureUsage meUsage;
            const std::vector<cBitmap*>* mpBitmaps;
            const char* msLog; // null: nothing logged
        };
        // The last two rows pass six good bitmaps, so the usage or the type alone causes the
        // refusal. Those two fail silently, whereas a wrong count is logged with the number
        // supplied.
        const Case kCases[] = {
            {"five bitmaps", eTextureType_CubeMap, eTextureUsage_Normal, &vFive,
             "ERROR: Only 5 bitmaps supplied for creation of cube map, 6 needed."},
            {"render target", eTextureType_CubeMap, eTextureUsage_RenderTarget, &vSix, nullptr},
            {"not a cube map", eTextureType_2D, eTextureUsage_Normal, &vSix, nullptr},
        };
        for (const Case& c : kCases)
        {
            SCOPED_TRACE(c.msWhat);
            vyrtest::LogCapture log;
            auto pTex = Make(c.meType, c.meUsage);
            EXPECT_FALSE(pTex->CreateCubeFromBitmapVec(*c.mpBitmaps));
            EXPECT_FALSE(pTex->HasData());
            // A null message demands an empty log, which also covers making the texture, since the
            // capture starts before it.
            if (c.msLog)
                EXPECT_TRUE(log.Contains(c.msLog)) << log.Text();
            else
                EXPECT_EQ(log.Text(), "");
        }
    }

    TEST_F(TextureTest, CubeFromOneBitmapTakesImageIPerFace)
    {
        // Six images with one level each in a single bitmap. The callback is given the image
        // number, so image i gets palette colour i and must end up on face i.
        auto pSix = vyrtest::MakeRgbaBitmap(
            4, 4, 6, 1, [](int alImage, int) { return vyrtest::PaletteColor(alImage); });
        auto pTex = Make(eTextureType_CubeMap);
        ASSERT_TRUE(pTex->CreateFromBitmap(pSix.get()));
        for (int lFace = 0; lFace < 6; ++lFace)
        {
            EXPECT_EQ(vyrtest::FirstTexel(pTex.get(), vyrtest::HandleOf(pTex.get()), 0, lFace),
                      vyrtest::PaletteColor(lFace))
                << "face " << lFace;
        }

        vyrtest::LogCapture log;
        // A plain bitmap holds one image, too few for six faces, and the message quotes that
        // count.
        auto pOne = vyrtest::MakeRgbaBitmap(4, 4, kRed);
        auto pBad = Make(eTextureType_CubeMap, eTextureUsage_Normal, "sky");
        EXPECT_FALSE(pBad->CreateFromBitmap(pOne.get()));
        EXPECT_TRUE(
            log.Contains("ERROR: Bitmap has to few images (1) to create cubmap texture 'sky'\n"))
            << log.Text();
    }

    //------------------------------------------------------------------
    // Animation

    TEST_F(TextureTest, AnimationStepsThroughItsFrames)
    {
        struct Case
        {
            eTextureAnimMode meMode;
            std::vector<int> mvFrames; // the frame shown after each 0.5 s step
        };
        // Loop jumps from frame 2 back to 0. Oscillate shows frame 2 twice while it turns, but
        // frame 0 once: 1, 2, 2, 1, 0, 1, 2. None gives the same order as Oscillate over the six
        // steps tried here.
        const Case kCases[] = {
            {eTextureAnimMode_Loop, {1, 2, 0, 1, 2, 0}},
            {eTextureAnimMode_Oscillate, {1, 2, 2, 1, 0, 1, 2}},
            {eTextureAnimMode_None, {1, 2, 2, 1, 0, 1}},
        };

        std::vector<std::unique_ptr<cBitmap>> vOwned;
        std::vector<cBitmap*> vFrames;
        for (int i = 0; i < 3; ++i)
        {
            vOwned.push_back(vyrtest::MakeRgbaBitmap(4, 4, vyrtest::PaletteColor(i)));
            vFrames.push_back(vOwned.back().get());
        }

        for (const Case& c : kCases)
        {
            SCOPED_TRACE("mode " + std::to_string(c.meMode));
            // A new texture for each mode, so that the time count and the direction of play start
            // afresh.
            auto pTex = Make();
            ASSERT_TRUE(pTex->CreateAnimFromBitmapVec(vFrames));
            ASSERT_TRUE(pTex->HasAnimation());
            const std::vector<unsigned int>& vHandles = pTex->GetTextureHandles();
            ASSERT_EQ(vHandles.size(), 3u);

            // Bitmap i went to GL name i.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(vyrtest::FirstTexel(pTex.get(), vHandles[i]), vyrtest::PaletteColor(i));

            pTex->SetAnimMode(c.meMode);
            pTex->SetFrameTime(0.5f);
            EXPECT_EQ(pTex->GetTextureHandle(), vHandles[0]);
            for (size_t lStep = 0; lStep < c.mvFrames.size(); ++lStep)
            {
                // One update lasts exactly one frame time, so each call moves one step. The value
                // 0.5 is exact in binary, so no rounding error builds up over the steps.
                pTex->Update(0.5f);
                EXPECT_EQ(pTex->GetTextureHandle(), vHandles[c.mvFrames[lStep]])
                    << "after step " << lStep + 1 << ", time count " << pTex->GetTimeCount();
            }
        }
    }

    TEST_F(TextureTest, FrameIndexStaysInsideTheFrames)
    {
        std::vector<std::unique_ptr<cBitmap>> vOwned;
        std::vector<cBitmap*> vFrames;
        for (int i = 0; i < 3; ++i)
        {
            vOwned.push_back(vyrtest::MakeRgbaBitmap(4, 4, vyrtest::PaletteColor(i)));
            vFrames.push_back(vOwned.back().get());
        }
        auto pTex = Make();
        ASSERT_TRUE(pTex->CreateAnimFromBitmapVec(vFrames));
        const std::vector<unsigned int>& vHandles = pTex->GetTextureHandles();

        struct Case
        {
            float mfTimeCount;
            int mlFrame;
        };
        // The fraction is cut off, so 1.75 shows frame 1. Counts past the end stay on the last
        // frame and negative ones on the first. NaN fails ordinary comparisons, so a careless
        // clamp would let it through to the index; it must give frame 0.
        for (Case c :
             {Case{1.75f, 1}, Case{3.0f, 2}, Case{7.5f, 2}, Case{-2.0f, 0}, Case{std::nanf(""), 0}})
        {
            pTex->SetTimeCount(c.mfTimeCount);
            EXPECT_EQ(pTex->GetTextureHandle(), vHandles[c.mlFrame])
                << "time count " << c.mfTimeCount;
        }

        // GetT is how far the count has moved from the current frame towards the next: 1.25 is a
        // quarter past frame 1.
        pTex->SetTimeCount(1.25f);
        EXPECT_FLOAT_EQ(pTex->GetT(), 0.25f);

        // Stepping by hand: back from the first frame turns round at frame 1.
        pTex->SetTimeCount(0);
        pTex->PrevFrame();
        EXPECT_FLOAT_EQ(pTex->GetTimeCount(), 1.0f);
        // From frame 1 the first step reaches frame 2 and the second runs past the end.
        pTex->NextFrame();
        pTex->NextFrame();
        EXPECT_FLOAT_EQ(pTex->GetTimeCount(), 0.0f); // Loop wraps after the last frame
    }

    // GL names and a usable texture are two things. GenerateHandles reserves names, yet
    // GetTextureHandle answers 0 until data has been uploaded.
    TEST_F(TextureTest, HandleIsZeroUntilDataArrives)
    {
        auto pTex = Make();
        pTex->GenerateHandles(2);
        pTex->GenerateHandles(1); // never shrinks
        EXPECT_EQ(pTex->GetTextureHandles().size(), 2u);
        EXPECT_NE(pTex->GetTextureHandles()[0], 0u);
        EXPECT_EQ(pTex->GetTextureHandle(), 0u);
        // An empty frame list counts as a failure and leaves the texture without data, although
        // the names reserved above are there.
        EXPECT_FALSE(pTex->CreateAnimFromBitmapVec({}));
        EXPECT_EQ(pTex->GetTextureHandle(), 0u);
    }

    //------------------------------------------------------------------
    // Sampling state

    TEST_F(TextureTest, FilterReachesGLBeforeAndAfterCreation)
    {
        struct Case
        {
            const char* msWhat;
            eTextureType meType;
            bool mbMipMaps;
            bool mbSetBefore; // SetFilter before the data exists, else after
            eTextureFilter meFilter;
            GLint mlMin, mlMag;
        };
        // The minifying filter joins the chosen filter with mip-map use, while the magnifying one
        // has no mip variants, so trilinear still gives GL_LINEAR there. Rectangle textures have
        // no smaller levels in GL, which is why their mip-map flag must not reach the filter.
        const Case kCases[] = {
            {"nearest before", eTextureType_2D, false, true, eTextureFilter_Nearest, GL_NEAREST,
             GL_NEAREST},
            {"nearest before, mips", eTextureType_2D, true, true, eTextureFilter_Nearest,
             GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
            {"default, mips", eTextureType_2D, true, true, eTextureFilter_Bilinear,
             GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
            {"trilinear before, mips", eTextureType_2D, true, true, eTextureFilter_Trilinear,
             GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
            {"nearest after", eTextureType_2D, false, false, eTextureFilter_Nearest, GL_NEAREST,
             GL_NEAREST},
            {"trilinear after, mips", eTextureType_2D, true, false, eTextureFilter_Trilinear,
             GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
            {"rect ignores mips", eTextureType_Rect, true, false, eTextureFilter_Trilinear,
             GL_LINEAR, GL_LINEAR},
        };
        for (const Case& c : kCases)
        {
            SCOPED_TRACE(c.msWhat);
            auto pBitmap = vyrtest::MakeRgbaBitmap(8, 8, kRed);
            auto pTex = Make(c.meType);
            pTex->SetUseMipMaps(c.mbMipMaps);
            // Set before creation, the filter has to be remembered and applied to the GL texture
            // once it is filled; set afterwards, it has to reach the existing one.
            if (c.mbSetBefore)
                pTex->SetFilter(c.meFilter);
            ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));
            if (!c.mbSetBefore)
                pTex->SetFilter(c.meFilter);

            EXPECT_EQ(pTex->GetFilter(), c.meFilter);
            GLuint lHandle = vyrtest::HandleOf(pTex.get());
            EXPECT_EQ(vyrtest::TexParam(pTex.get(), lHandle, GL_TEXTURE_MIN_FILTER), c.mlMin);
            EXPECT_EQ(vyrtest::TexParam(pTex.get(), lHandle, GL_TEXTURE_MAG_FILTER), c.mlMag);
            EXPECT_EQ(GLTestContext::TakeGLError(), GLenum(GL_NO_ERROR));
        }
    }

    TEST_F(TextureTest, NearestFilterSamplesWithoutBlending)
    {
        // Black | white, stretched over 64 pixels: linear filtering would give greys between.
        cBitmap bitmap;
        // Two RGBA texels side by side are 8 bytes, exactly the size of the array copied in below.
        unsigned char* p = bitmap.CreateData(cVector3l(2, 1, 1), ePixelFormat_RGBA, 0, 0);
        const unsigned char kTexels[8] = {0, 0, 0, 255, 255, 255, 255, 255};
        std::memcpy(p, kTexels, sizeof(kTexels));

        auto pTex = Make();
        ASSERT_TRUE(pTex->CreateFromBitmap(&bitmap));
        pTex->SetWrapSTR(eTextureWrap_ClampToEdge);
        pTex->SetFilter(eTextureFilter_Nearest);

        mpDevice->SetTexture(0, pTex.get());
        mpDevice->DrawQuad(cVector3f(0, 0, 0), cVector2f(64, 4), cColor(1, 1, 1, 1));
        mpDevice->SetTexture(0, nullptr);
        // Each texel covers 32 pixels, so the border lies at x = 32 and the two samples sit just
        // beside it. With linear filtering pixel 30 would be about 45 percent white, so exact
        // black proves that nothing was blended.
        EXPECT_EQ(GLTestContext::ReadPixel(30, 1), (GLTestContext::Pixel{0, 0, 0, 255}));
        EXPECT_EQ(GLTestContext::ReadPixel(34, 1), (GLTestContext::Pixel{255, 255, 255, 255}));
    }

    TEST_F(TextureTest, WrapAndCompareSettingsReachGL)
    {
        for (bool bBefore : {true, false})
        {
            SCOPED_TRACE(bBefore ? "set before creation" : "set after creation");
            auto pBitmap = vyrtest::MakeRgbaBitmap(4, 4, kRed);
            auto pTex = Make();
            // The order inside matters: SetWrapSTR covers all three directions, then SetWrapT
            // replaces one of them. S and R must still read as edge clamping below, which shows
            // that the T setter left them alone.
            auto Set = [&]()
            {
                pTex->SetWrapSTR(eTextureWrap_ClampToEdge);
                pTex->SetWrapT(eTextureWrap_ClampToBorder);
                pTex->SetCompareMode(eTextureCompareMode_RToTexture);
                pTex->SetCompareFunc(eTextureCompareFunc_GreaterOrEqual);
            };
            // Settings made before creation have no filled texture to act on, so they must be
            // stored and passed to GL during the upload.
            if (bBefore)
                Set();
            ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));
            if (!bBefore)
                Set();

            GLuint lHandle = vyrtest::HandleOf(pTex.get());
            EXPECT_EQ(vyrtest::TexParam(pTex.get(), lHandle, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
            EXPECT_EQ(vyrtest::TexParam(pTex.get(), lHandle, GL_TEXTURE_WRAP_T),
                      GL_CLAMP_TO_BORDER);
            EXPECT_EQ(vyrtest::TexParam(pTex.get(), lHandle, GL_TEXTURE_WRAP_R), GL_CLAMP_TO_EDGE);
            EXPECT_EQ(vyrtest::TexParam(pTex.get(), lHandle, GL_TEXTURE_COMPARE_MODE),
                      GL_COMPARE_R_TO_TEXTURE);
            EXPECT_EQ(vyrtest::TexParam(pTex.get(), lHandle, GL_TEXTURE_COMPARE_FUNC), GL_GEQUAL);
        }
    }

    TEST_F(TextureTest, RectangleTextureIsMadeWithoutGLErrors)
    {
        auto pBitmap = vyrtest::MakeRgbaBitmap(24, 10, kBlue);
        // Clears an error left from earlier work, so that the check below speaks for this texture
        // alone.
        GLTestContext::TakeGLError();
        auto pTex = Make(eTextureType_Rect);
        ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));
        // GL does not accept repeat wrapping on rectangle textures. The setter must keep that
        // value from GL, or the check on the next line finds an error.
        pTex->SetWrapS(eTextureWrap_Repeat);
        EXPECT_EQ(GLTestContext::TakeGLError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(vyrtest::FirstTexel(pTex.get(), vyrtest::HandleOf(pTex.get())), kBlue);
    }

    TEST_F(TextureTest, AnisotropyNeedsDataAndARangeTheCardOffers)
    {
        // The test needs a card that offers anisotropic filtering up to at least 4; on another one
        // it fails here and not further down with a less clear message.
        ASSERT_NE(mpDevice->GetCaps(eGraphicCaps_AnisotropicFiltering), 0);
        float fMax = float(mpDevice->GetCaps(eGraphicCaps_MaxAnisotropicFiltering));
        ASSERT_GE(fMax, 4.0f);

        auto pTex = Make();
        pTex->SetAnisotropyDegree(4.0f); // no data yet: not even stored
        EXPECT_FLOAT_EQ(pTex->GetAnisotropyDegree(), 1.0f);

        auto pBitmap = vyrtest::MakeRgbaBitmap(4, 4, kRed);
        ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));
        GLuint lHandle = vyrtest::HandleOf(pTex.get());
        // Asks GL directly and binds the texture first, so the answer does not depend on what was
        // bound before.
        auto GLDegree = [&]()
        {
            GLfloat f = 0;
            glBindTexture(GL_TEXTURE_2D, lHandle);
            glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &f);
            return f;
        };

        pTex->SetAnisotropyDegree(4.0f);
        EXPECT_FLOAT_EQ(pTex->GetAnisotropyDegree(), 4.0f);
        EXPECT_FLOAT_EQ(GLDegree(), 4.0f);
        // One value lies below the minimum of 1 and one above the card's maximum. Both are refused
        // outright and not clamped: the stored degree and GL's value stay at 4.
        for (float fRefused : {0.5f, fMax + 1.0f})
        {
            pTex->SetAnisotropyDegree(fRefused);
            EXPECT_FLOAT_EQ(pTex->GetAnisotropyDegree(), 4.0f) << fRefused;
            EXPECT_FLOAT_EQ(GLDegree(), 4.0f) << fRefused;
        }
    }

    //------------------------------------------------------------------
    // Raw data

    TEST_F(TextureTest, RawDataSizesAndStorage)
    {
        auto pTex = Make(eTextureType_2D, eTextureUsage_RenderTarget);
        // A depth of 0 is taken as 1, as the size read back shows. The null pointer reserves
        // storage without filling it, so the checks look at sizes and not at texels.
        ASSERT_TRUE(pTex->CreateFromRawData(cVector3l(256, 256, 0), ePixelFormat_RGBA, nullptr));
        EXPECT_EQ(pTex->GetSize(), cVector3l(256, 256, 1));
        EXPECT_EQ(pTex->GetMemorySize(), 256 * 256 * 4);
        EXPECT_EQ(
            vyrtest::LevelParam(pTex.get(), vyrtest::HandleOf(pTex.get()), 0, GL_TEXTURE_WIDTH),
            256);

        // Every face of a cube map gets storage, so it is complete.
        auto pCube = Make(eTextureType_CubeMap, eTextureUsage_RenderTarget);
        // The single size given here applies to all six faces.
        ASSERT_TRUE(pCube->CreateFromRawData(cVector3l(32, 32, 1), ePixelFormat_RGBA, nullptr));
        for (int lFace = 0; lFace < 6; ++lFace)
        {
            EXPECT_EQ(vyrtest::LevelParam(pCube.get(), vyrtest::HandleOf(pCube.get()), 0,
                                          GL_TEXTURE_WIDTH, lFace),
                      32)
                << "face " << lFace;
        }

        // A 3D texture keeps its slices.
        std::vector<unsigned char> vSlices(4 * 4 * 2 * 4, 0);
        // A slice is 4 * 4 * 4 = 64 bytes, so byte 64 is the start of slice 1. Alpha is left at 0
        // everywhere, which is why the green texel expected below has no alpha.
        for (size_t i = 4 * 4 * 4; i < vSlices.size(); i += 4)
            vSlices[i + 1] = 255; // slice 1 green, slice 0 black
        auto p3D = Make(eTextureType_3D);
        ASSERT_TRUE(p3D->CreateFromRawData(cVector3l(4, 4, 2), ePixelFormat_RGBA, vSlices.data()));
        std::vector<Rgba> vRead = vyrtest::ReadTexels(p3D.get(), vyrtest::HandleOf(p3D.get()));
        // 4 * 4 * 2 = 32 texels. Index 0 is the first of slice 0 and index 31 the last of slice 1,
        // so slices that were swapped or lost would be noticed.
        ASSERT_EQ(vRead.size(), 32u);
        EXPECT_EQ(vRead[0], (Rgba{0, 0, 0, 0}));
        EXPECT_EQ(vRead[31], (Rgba{0, 255, 0, 0}));
    }

    TEST_F(TextureTest, RawRgbRowsAreReadTightlyPacked)
    {
        // 2x2 RGB: rows of 6 bytes, which GL's default alignment would pad to 8.
        unsigned char vRgb[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        auto pTex = Make();
        ASSERT_TRUE(pTex->CreateFromRawData(cVector3l(2, 2, 1), ePixelFormat_RGB, vRgb));
        std::vector<Rgba> vRead = vyrtest::ReadTexels(pTex.get(), vyrtest::HandleOf(pTex.get()));
        ASSERT_EQ(vRead.size(), 4u);
        EXPECT_EQ(vRead[0], (Rgba{1, 2, 3, 255}));
        // Texel 2 opens the second row. With rows padded to 8 bytes it would start at byte 8 and
        // read 9, 10, 11, and the end of that row would lie beyond the 12 bytes of the array.
        EXPECT_EQ(vRead[2], (Rgba{7, 8, 9, 255}));
        EXPECT_EQ(vRead[3], (Rgba{10, 11, 12, 255}));
    }

    TEST_F(TextureTest, HalfFloatRawDataIsReadAsHalfFloats)
    {
        // RGBA16: 8 bytes per pixel of half floats 1.0, 0.5, 0.25, 2.0.
        const uint16_t kHalf[4] = {0x3C00, 0x3800, 0x3400, 0x4000};
        // The same four values are repeated for each of the 2x2 pixels, so all pixels can be
        // checked alike.
        std::vector<uint16_t> vData;
        for (int i = 0; i < 4; ++i)
            vData.insert(vData.end(), kHalf, kHalf + 4);

        auto pTex = Make();
        ASSERT_TRUE(pTex->CreateFromRawData(cVector3l(2, 2, 1), ePixelFormat_RGBA16,
                                            reinterpret_cast<unsigned char*>(vData.data())));
        EXPECT_EQ(pTex->GetMemorySize(), 2 * 2 * 8);
        float vRead[16] = {};
        glBindTexture(GL_TEXTURE_2D, vyrtest::HandleOf(pTex.get()));
        // GL turns the stored values into floats. Had the upload taken them for normalised 16-bit
        // integers, 0x3C00 would read as about 0.23 and not 1.0, and nothing above 1 could come
        // back.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, vRead);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(vRead[i * 4 + 0], 1.0f);
            EXPECT_FLOAT_EQ(vRead[i * 4 + 1], 0.5f);
            EXPECT_FLOAT_EQ(vRead[i * 4 + 2], 0.25f);
            EXPECT_FLOAT_EQ(vRead[i * 4 + 3], 2.0f);
        }
    }

    TEST_F(TextureTest, SetRawDataReplacesARegion)
    {
        // All zero, so the texels outside the region are expected to be black with an alpha of 0.
        std::vector<unsigned char> vBlack(4 * 4 * 4, 0);
        auto pTex = Make();
        // No data yet: nothing to replace.
        unsigned char vWhite[2 * 2 * 4];
        std::memset(vWhite, 255, sizeof(vWhite));
        pTex->SetRawData(0, cVector3l(1, 1, 0), cVector3l(2, 2, 1), ePixelFormat_RGBA, vWhite);
        EXPECT_FALSE(pTex->HasData());

        ASSERT_TRUE(pTex->CreateFromRawData(cVector3l(4, 4, 1), ePixelFormat_RGBA, vBlack.data()));
        // Level 0, offset (1, 1), size 2x2: columns and rows 1 to 2 turn white, and the outer ring
        // of the 4x4 image must keep its value.
        pTex->SetRawData(0, cVector3l(1, 1, 0), cVector3l(2, 2, 1), ePixelFormat_RGBA, vWhite);

        std::vector<Rgba> vRead = vyrtest::ReadTexels(pTex.get(), vyrtest::HandleOf(pTex.get()));
        ASSERT_EQ(vRead.size(), 16u);
        for (int y = 0; y < 4; ++y)
        {
            for (int x = 0; x < 4; ++x)
            {
                bool bInside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
                EXPECT_EQ(vRead[y * 4 + x], bInside ? kWhite : (Rgba{0, 0, 0, 0})) << x << "," << y;
            }
        }
    }

    TEST_F(TextureTest, RenderTargetMipMapsFollowLevelZero)
    {
        std::vector<unsigned char> vRed(8 * 8 * 4);
        std::vector<unsigned char> vGreen(8 * 8 * 4);
        for (size_t i = 0; i < vRed.size(); i += 4)
        {
            vRed[i] = 255;
            vRed[i + 3] = 255;
            vGreen[i + 1] = 255;
            vGreen[i + 3] = 255;
        }
        // A mip-mapped texture made and deleted, then a clear still queued: the software
        // driver would build the next texture's levels from stale data.
        {
            auto pEarlier = Make(eTextureType_2D, eTextureUsage_RenderTarget);
            pEarlier->SetUseMipMaps(true);
            std::vector<unsigned char> vBlack(16 * 16 * 4, 0);
            ASSERT_TRUE(pEarlier->CreateFromRawData(cVector3l(16, 16, 1), ePixelFormat_RGBA,
                                                    vBlack.data()));
        }
        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Depth);

        auto pTex = Make(eTextureType_2D, eTextureUsage_RenderTarget);
        pTex->SetUseMipMaps(true);
        ASSERT_TRUE(pTex->CreateFromRawData(cVector3l(8, 8, 1), ePixelFormat_RGBA, vRed.data()));
        GLuint lHandle = vyrtest::HandleOf(pTex.get());
        // For an 8x8 texture level 3 is the 1x1 level, the furthest from the data that was
        // uploaded.
        EXPECT_EQ(vyrtest::FirstTexel(pTex.get(), lHandle, 3), kRed);

        pTex->SetRawData(0, cVector3l(0, 0, 0), cVector3l(8, 8, 1), ePixelFormat_RGBA,
                         vGreen.data());
        // Level 3 held red a moment ago. Green there shows that the chain was rebuilt after level
        // 0 had been replaced.
        pTex->AutoGenerateMipmaps();
        EXPECT_EQ(vyrtest::FirstTexel(pTex.get(), lHandle, 3), kGreen);
    }

    //------------------------------------------------------------------
    // Memory and warnings

    TEST_F(TextureTest, MemorySizeCountsGeneratedLevels)
    {
        auto pBitmap = vyrtest::MakeRgbaBitmap(64, 64, kRed);
        auto pTex = Make();
        pTex->SetUseMipMaps(true);
        ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));
        // 64² + 32² + ... + 1², four bytes each.
        EXPECT_EQ(pTex->GetMemorySize(), 4 * (4096 + 1024 + 256 + 64 + 16 + 4 + 1));
        // Level 6 is 64 >> 6 = 1 pixel wide. It exists in GL, so the bytes counted above belong to
        // levels that are really there.
        EXPECT_EQ(
            vyrtest::LevelParam(pTex.get(), vyrtest::HandleOf(pTex.get()), 6, GL_TEXTURE_WIDTH), 1);
    }

    TEST_F(TextureTest, NonPowerOfTwoSizeWarnsExceptForRectangles)
    {
        struct Case
        {
            eTextureType meType;
            int mlW, mlH;
            bool mbWarns;
        };
        // 32x12 shows that one odd side is enough for the warning. Rectangle textures may have any
        // size and stay silent. The warning is not a failure: creation must succeed in all four
        // cases.
        for (Case c :
             {Case{eTextureType_2D, 24, 24, true}, Case{eTextureType_2D, 32, 12, true},
              Case{eTextureType_2D, 32, 16, false}, Case{eTextureType_Rect, 24, 24, false}})
        {
            SCOPED_TRACE(std::to_string(c.mlW) + "x" + std::to_string(c.mlH));
            vyrtest::LogCapture log;
            auto pBitmap = vyrtest::MakeRgbaBitmap(c.mlW, c.mlH, kRed);
            auto pTex = Make(c.meType, eTextureUsage_Normal, "odd");
            ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));
            EXPECT_EQ(log.Contains("WARNING: Texture 'odd' does not have a pow2 size!\n"),
                      c.mbWarns);
        }
    }

    // A texture can be handed over as a frame buffer attachment and turned back into a texture.
    // Both pointers are compared as iTexture, because the same object may have different addresses
    // when seen through different base classes.
    TEST_F(TextureTest, IsATextureAttachment)
    {
        auto pTex = Make();
        iFrameBufferAttachment* pAttachment = pTex.get();
        EXPECT_EQ(pAttachment->GetFrameBufferAttachmentType(), eFrameBufferAttachment_Texture);
        EXPECT_EQ(pAttachment->ToTexture(), static_cast<iTexture*>(pTex.get()));
    }

    //------------------------------------------------------------------
    // Falloff ramps

    // A 1D bitmap of alWidth pixels whose red channel at pixel i is aRed(i, alWidth).
    std::unique_ptr<cBitmap> RampBitmap(int alWidth, ePixelFormat aFormat, int alHeight,
                                        int (*aRed)(int, int))
    {
        auto pBitmap = std::make_unique<cBitmap>();
        // Bytes per pixel: 1 for luminance, 3 for RGB and BGR, and 4 for any other format, so a
        // format of another size must not be passed in.
        const int lBpp = aFormat == ePixelFormat_Luminance                            ? 1
                         : aFormat == ePixelFormat_RGB || aFormat == ePixelFormat_BGR ? 3
                                                                                      : 4;
        // Blue comes first in the BGR orders, which puts red at byte 2. A luminance pixel has just
        // byte 0.
        const int lRed = aFormat == ePixelFormat_BGR || aFormat == ePixelFormat_BGRA ? 2 : 0;
        unsigned char* pData = pBitmap->CreateData(cVector3l(alWidth, alHeight, 1), aFormat, 0, 0);
        // The other channels and rows hold a constant 77. Code that reads the wrong channel sees a
        // flat line and not a ramp.
        std::memset(pData, 77, static_cast<size_t>(alWidth * alHeight * lBpp));
        // Fills the first row only; with a height of 2 the second row stays at 77.
        for (int i = 0; i < alWidth; ++i)
            pData[i * lBpp + lRed] = static_cast<unsigned char>(aRed(i, alWidth));
        return pBitmap;
    }

    // Falls from 255 at the first pixel to 0 at the last, rounded to the nearest byte. Ten pixels
    // give 255 * 8 / 9 = 226.67, so 227 at pixel 1; sixteen give even steps of 17. The width must
    // be at least 2, as w - 1 is the divisor.
    int ExactRamp(int i, int w)
    {
        return static_cast<int>(std::lround(255.0 * (w - 1 - i) / (w - 1)));
    }

    TEST_F(TextureTest, AFalloffRampIsKnownOnlyForAStraightLineReadLinearlyToItsEdges)
    {
        // Rounded steps still count as straight, as the 10-texel row shows. One level off does
        // not: with 16 texels pixel 7 should be 136 and is made 137. "Not down to none" ends at
        // 255 - 150 = 105, and the 2D map is refused although its first row is an exact ramp.
        struct
        {
            const char* msName;
            eTextureType mType;
            int mlWidth, mlHeight;
            ePixelFormat mFormat;
            int (*mRed)(int, int);
            bool mbRamp;
        } vCases[] = {
            {"16 texels, RGBA", eTextureType_1D, 16, 1, ePixelFormat_RGBA, ExactRamp, true},
            {"256 texels, BGR", eTextureType_1D, 256, 1, ePixelFormat_BGR, ExactRamp, true},
            {"10 texels, rounded, luminance", eTextureType_1D, 10, 1, ePixelFormat_Luminance,
             ExactRamp, true},
            {"one texel a step off", eTextureType_1D, 16, 1, ePixelFormat_RGBA,
             [](int i, int w) { return ExactRamp(i, w) + (i == 7 ? 1 : 0); }, false},
            {"rising", eTextureType_1D, 16, 1, ePixelFormat_RGBA,
             [](int i, int w) { return 255 - ExactRamp(i, w); }, false},
            {"not down to none", eTextureType_1D, 16, 1, ePixelFormat_RGB,
             [](int i, int) { return 255 - i * 10; }, false},
            {"a 2D map", eTextureType_2D, 16, 2, ePixelFormat_RGBA, ExactRamp, false},
        };
        for (const auto& c : vCases)
        {
            SCOPED_TRACE(c.msName);
            auto pTex = Make(c.mType);
            auto pBitmap = RampBitmap(c.mlWidth, c.mFormat, c.mlHeight, c.mRed);
            ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));
            // Creation does not look for a ramp, so it is noted separately. This must come after
            // the upload, because filling a texture drops what was noted before.
            pTex->NoteLinearRamp(pBitmap.get());
            pTex->SetWrapS(eTextureWrap_ClampToEdge);
            float fA = 0, fB = 0;
            EXPECT_EQ(c.mbRamp, pTex->GetLinearRamp(fA, fB));
            if (c.mbRamp)
            {
                // Full at the first centre and none at the last, as the filtered map reads.
                const float fW = static_cast<float>(c.mlWidth);
                // With 16 texels fB is 16/15, about 1.0667, and fA is 1 + 0.5/15, about 1.0333. At
                // the first centre, 0.03125, that gives 1; at the last, 0.96875, it gives 0.
                EXPECT_NEAR(1.0f, fA - fB * (0.5f / fW), 1e-5f);
                EXPECT_NEAR(0.0f, fA - fB * ((fW - 0.5f) / fW), 1e-5f);
            }
        }
    }

    TEST_F(TextureTest, AFalloffRampIsForgottenWhenTheMapIsReadOrFilledAnotherWay)
    {
        auto pBitmap = RampBitmap(16, ePixelFormat_RGBA, 1, ExactRamp);
        auto pTex = Make(eTextureType_1D);
        ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));
        pTex->NoteLinearRamp(pBitmap.get());
        float fA = 0, fB = 0;
        // Wrapping has not been set yet. When a map repeats, linear filtering near the ends mixes
        // the last texel with the first, and the line is no longer straight there.
        EXPECT_FALSE(pTex->GetLinearRamp(fA, fB)) << "repeating past its ends";
        pTex->SetWrapS(eTextureWrap_ClampToEdge);
        EXPECT_TRUE(pTex->GetLinearRamp(fA, fB));
        // Nearest filtering reads steps and not a line. The note itself is kept, as the ramp is
        // back once the filter is linear again: filter and wrapping are judged when the ramp is
        // asked for.
        pTex->SetFilter(eTextureFilter_Nearest);
        EXPECT_FALSE(pTex->GetLinearRamp(fA, fB)) << "read without filtering";
        pTex->SetFilter(eTextureFilter_Bilinear);
        EXPECT_TRUE(pTex->GetLinearRamp(fA, fB));

        unsigned char vTexel[4] = {255, 255, 255, 255};
        // Pixel 15, the dark end, becomes white. Replacing part of the data drops the note for
        // good, not just until a setting changes.
        pTex->SetRawData(0, cVector3l(15, 0, 0), cVector3l(1, 1, 1), ePixelFormat_RGBA, vTexel);
        EXPECT_FALSE(pTex->GetLinearRamp(fA, fB)) << "a texel replaced";

        // The note is taken from the bitmap passed in and not from the texture, whose last texel
        // is white at this point. The caller must therefore pass the picture that the texture
        // really holds.
        pTex->NoteLinearRamp(pBitmap.get());
        ASSERT_TRUE(pTex->GetLinearRamp(fA, fB));
        // Even the same picture clears the note, so a caller has to note the ramp again after each
        // fill.
        ASSERT_TRUE(pTex->CreateFromBitmap(pBitmap.get()));
        EXPECT_FALSE(pTex->GetLinearRamp(fA, fB)) << "filled again";

        // Everything else is as a ramp needs it, down to the clamping, so the smaller levels are
        // the one reason left for the refusal.
        auto pMipped = Make(eTextureType_1D);
        pMipped->SetUseMipMaps(true);
        ASSERT_TRUE(pMipped->CreateFromBitmap(pBitmap.get()));
        pMipped->NoteLinearRamp(pBitmap.get());
        pMipped->SetWrapS(eTextureWrap_ClampToEdge);
        EXPECT_FALSE(pMipped->GetLinearRamp(fA, fB)) << "with smaller levels";
    }
} // namespace
