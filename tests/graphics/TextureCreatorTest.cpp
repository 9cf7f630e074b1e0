/*
 * Generates scatter-disk maps on a real GL device, reads the texels back and checks the sample
 * offsets packed in their colour channels. Generate builds the texture, fills it in 2D or 3D form
 * and passes the texels to DecodeMap, which regroups them as one ordered list of offsets per
 * texel. The tests then check texture size and sampling state, the disk bound, the grid cell of
 * each sample and the order of sorted maps. Tolerances follow from the rounding of offsets to
 * bytes. The size checks that end the program run in a death test without GL.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "TextureTestUtil.h"
#include "graphics/TextureCreator.h"
#include "impl/SDLTexture.h"

using namespace vyr;
using vyrtest::GLTestContext;
using vyrtest::Rgba;

namespace
{
    // Channels hold (int)(255 * (1 + c) / 2): decoding loses up to 2/255 per coordinate, so a
    // decoded length may be off by up to √2 of that either way.
    constexpr float kCoordError = 2.0f / 255.0f;
    constexpr float kTwoPi = 6.2831855f;

    struct Offset
    {
        float x, y;
        float Length() const { return std::sqrt(x * x + y * y); }
    };

    // Maps byte 0 to -1 and 255 to 1. Zero has no exact byte: it is stored as 127 and comes back
    // as about -0.004.
    float Decode(unsigned char alByte)
    {
        return float(alByte) / 255.0f * 2.0f - 1.0f;
    }

    // Offsets per texel, in sample order: layer p holds samples 2p (red, green) and 2p + 1
    // (blue, alpha); layers follow one another in the texel data.
    std::vector<std::vector<Offset>> DecodeMap(const std::vector<Rgba>& avTexels, int alSize,
                                               int alSamples)
    {
        int lTexels = alSize * alSize;
        std::vector<std::vector<Offset>> vOut(static_cast<size_t>(lTexels));
        // Layers are visited in rising order so that position k in each list is sample k. For size
        // 4, layer 2 of texel 5 is element 2 * 16 + 5 = 37 and holds samples 4 and 5.
        for (int lLayer = 0; lLayer < alSamples / 2; ++lLayer)
        {
            for (int t = 0; t < lTexels; ++t)
            {
                const Rgba& c = avTexels[size_t(lLayer * lTexels + t)];
                vOut[t].push_back({Decode(c.r), Decode(c.g)});
                vOut[t].push_back({Decode(c.b), Decode(c.a)});
            }
        }
        return vOut;
    }

    class TextureCreatorTest : public vyrtest::GLTest
    {
    protected:
        // The caller owns the texture through the returned pointer. The cast relies on the test
        // device creating cSDLTexture objects.
        std::unique_ptr<cSDLTexture> Make(eTextureType aType)
        {
            return std::unique_ptr<cSDLTexture>(static_cast<cSDLTexture*>(
                mpDevice->CreateTexture("scatter", aType, eTextureUsage_Normal)));
        }

        // Replaces mpTex, which deletes the texture of any earlier call, and leaves the new one
        // there for the test to inspect. On a wrong texel count it returns an empty map, so
        // callers assert the map's size before indexing it.
        std::vector<std::vector<Offset>> Generate(eTextureType aType, int alSize, int alSamples,
                                                  bool abSort)
        {
            cTextureCreator creator(mpDevice, nullptr);
            mpTex = Make(aType);
            if (aType == eTextureType_3D)
                creator.GenerateScatterDiskMap3D(mpTex.get(), alSize, alSamples, abSort);
            else
                creator.GenerateScatterDiskMap2D(mpTex.get(), alSize, alSamples, abSort);
            std::vector<Rgba> vTexels =
                vyrtest::ReadTexels(mpTex.get(), vyrtest::HandleOf(mpTex.get()));
            // Two samples fit in a texel, so size 4 with 16 samples needs 4 * 4 * 8 = 128 texels.
            // EXPECT_EQ does not stop the function, hence the separate return that keeps DecodeMap
            // from reading past the end.
            EXPECT_EQ(vTexels.size(), size_t(alSize * alSize * alSamples / 2));
            if (vTexels.size() != size_t(alSize * alSize * alSamples / 2))
                return {};
            return DecodeMap(vTexels, alSize, alSamples);
        }

        std::unique_ptr<cSDLTexture> mpTex;
    };

    TEST_F(TextureCreatorTest, Map2DStacksLayersAndStaysInsideTheUnitDisk)
    {
        std::vector<std::vector<Offset>> vMap = Generate(eTextureType_2D, 4, 16, false);
        ASSERT_EQ(vMap.size(), 16u);
        // The 2D form stacks its 16 / 2 = 8 layers vertically, giving a height of 4 * 8 = 32.
        EXPECT_EQ(mpTex->GetSize(), cVector3l(4, 32, 1));
        EXPECT_EQ(mpTex->GetPixelFormat(), ePixelFormat_RGBA);

        float fLongest = 0;
        for (const std::vector<Offset>& vTexel : vMap)
        {
            ASSERT_EQ(vTexel.size(), 16u);
            for (const Offset& o : vTexel)
            {
                EXPECT_LE(o.Length(), 1.0f + 1.5f * kCoordError) << o.x << ", " << o.y;
                fLongest = std::max(fLongest, o.Length());
            }
        }
        // Spread over the disk, not bunched at the centre.
        EXPECT_GT(fLongest, 0.8f);

        // Repeats at its edges and is sampled without filtering.
        GLuint lHandle = vyrtest::HandleOf(mpTex.get());
        EXPECT_EQ(vyrtest::TexParam(mpTex.get(), lHandle, GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(vyrtest::TexParam(mpTex.get(), lHandle, GL_TEXTURE_WRAP_T), GL_REPEAT);
        EXPECT_EQ(vyrtest::TexParam(mpTex.get(), lHandle, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
        EXPECT_EQ(vyrtest::TexParam(mpTex.get(), lHandle, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    }

    // Offset k comes from grid point floor(k * g² / samples) of a jittered g x g grid, mapped
    // with radius √v and angle 2πu: its v lies in the point's row and its u in its column.
    TEST_F(TextureCreatorTest, OffsetsComeFromTheirJitteredGridCells)
    {
        // mlGrid is the smallest g whose square is at least the sample count: 8 samples need 3 (9
        // points) and 32 need 6 (36 points). When the square is larger, some grid points go
        // unused.
        struct Case
        {
            eTextureType meType;
            int mlSamples;
            int mlGrid;
        };
        for (Case c : {Case{eTextureType_2D, 4, 2}, Case{eTextureType_2D, 8, 3},
                       Case{eTextureType_2D, 16, 4}, Case{eTextureType_2D, 32, 6},
                       Case{eTextureType_3D, 8, 3}})
        {
            SCOPED_TRACE(std::to_string(c.mlSamples) + " samples, type " +
                         std::to_string(c.meType));
            std::vector<std::vector<Offset>> vMap = Generate(c.meType, 4, c.mlSamples, false);
            ASSERT_EQ(vMap.size(), 16u);
            if (c.meType == eTextureType_3D)
            {
                EXPECT_EQ(mpTex->GetSize(), cVector3l(4, 4, c.mlSamples / 2));
            }

            const float fG = float(c.mlGrid);
            for (const std::vector<Offset>& vTexel : vMap)
            {
                for (int k = 0; k < c.mlSamples; ++k)
                {
                    // Multiplying before the integer division keeps the fraction from vanishing.
                    // With 32 samples and g = 6, sample 8 uses point 8 * 36 / 32 = 9, which is
                    // column 3, row 1: u from 3/6 to 4/6 and v from 1/6 to 2/6.
                    int lPoint = k * c.mlGrid * c.mlGrid / c.mlSamples;
                    int i = lPoint % c.mlGrid;
                    int j = lPoint / c.mlGrid;
                    const Offset& o = vTexel[size_t(k)];
                    float fR = o.Length();
                    // Squaring undoes the radius √v. A length error of about 0.011 grows to about
                    // 0.022 in v at the rim, which the 0.03 margin covers.
                    float fV = fR * fR;
                    EXPECT_GE(fV, j / fG - 0.03f) << "sample " << k;
                    EXPECT_LE(fV, (j + 1) / fG + 0.03f) << "sample " << k;
                    // Close to the centre the byte rounding swamps the angle, so the column is
                    // checked only further out. At radius 0.25 the error is about 0.011 / 0.25 =
                    // 0.044 radians, or 0.007 of a turn, within the 0.015 allowed.
                    if (fR > 0.25f)
                    {
                        // atan2 gives -0.5 to 0.5 turns, so negative values move up by one turn:
                        // straight down is -0.25 and becomes 0.75.
                        float fU = std::atan2(o.y, o.x) / kTwoPi;
                        if (fU < 0)
                            fU += 1.0f;
                        // Distance to the column, going round the circle.
                        float fLo = i / fG, fHi = (i + 1) / fG;
                        float fOff = 1.0f;
                        // Trying u one turn lower and higher handles the seam. For column 0, a u
                        // of 0.999 is tried as -0.001 and lies 0.001 away, not most of a turn.
                        for (float fShift : {-1.0f, 0.0f, 1.0f})
                        {
                            float fX = fU + fShift;
                            fOff =
                                std::min(fOff, fX < fLo ? fLo - fX : (fX > fHi ? fX - fHi : 0.0f));
                        }
                        EXPECT_LE(fOff, 0.015f) << "sample " << k << " u " << fU;
                    }
                }
            }
        }
    }

    // Each decoded length can be off by √2 coordinate errors, so two neighbours can differ wrongly
    // by up to 2.83 of them. The margin of 3 allows for that.
    TEST_F(TextureCreatorTest, SortedOffsetsRunFromTheRimInwards)
    {
        std::vector<std::vector<Offset>> vMap = Generate(eTextureType_2D, 4, 16, true);
        ASSERT_EQ(vMap.size(), 16u);
        for (size_t t = 0; t < vMap.size(); ++t)
        {
            for (size_t k = 1; k < vMap[t].size(); ++k)
            {
                EXPECT_LE(vMap[t][k].Length(), vMap[t][k - 1].Length() + 3.0f * kCoordError)
                    << "texel " << t << " sample " << k;
            }
        }
        EXPECT_TRUE(
            cTextureCreator::SortFunc_ScatterOffset(cVector2f(0.5f, 0.5f), cVector2f(0.1f, 0)));
        // Both vectors have length 0.1. The comparison must return false for equal lengths,
        // because a sort predicate has to be a strict ordering.
        EXPECT_FALSE(
            cTextureCreator::SortFunc_ScatterOffset(cVector2f(0.1f, 0), cVector2f(0, 0.1f)));
    }

    // No GL here: the child of the death test starts afresh and must not open a window.
    TEST(TextureCreatorDeathTest, NonPowerOfTwoSizesEndTheProgram)
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // With a null device and null textures, the size checks have to end the program before
        // either pointer is used.
        cTextureCreator creator(nullptr, nullptr);
        // Each call breaks one rule only: size 6 with a valid 16 samples here, then 12 samples
        // with a valid size 4. The text is matched against what the child process writes to
        // stderr.
        EXPECT_EXIT(creator.GenerateScatterDiskMap2D(nullptr, 6, 16, false),
                    testing::ExitedWithCode(1), "OffsetTexture 2D size size non-pow2");
        EXPECT_EXIT(creator.GenerateScatterDiskMap3D(nullptr, 4, 12, false),
                    testing::ExitedWithCode(1), "OffsetTexture 2D samples size non-pow2");
    }
} // namespace
