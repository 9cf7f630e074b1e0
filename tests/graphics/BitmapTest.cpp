/*
 * Pins down how cBitmap stores, converts, fills and copies pixels in memory. A bitmap is a grid of
 * images and mip levels: CreateData sizes and allocates a block, SetData copies given bytes into
 * one, Clear fills it and Blit copies a box from another bitmap. Expected pixels are written as
 * lists of ints, and the helpers bring the real bytes into the same form. The copy tests use
 * sources with known bytes and a destination cleared to zero, so the result shows both what was
 * copied and what was left alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Bitmap.h"

using namespace vyr;

namespace
{
    // Ints rather than unsigned chars, so a failed comparison prints plain numbers instead of
    // characters.
    typedef std::vector<int> tBytes;

    // Copies the mlSize bytes of one block. A block that does not exist or has no bytes gives an
    // empty list, so the comparison fails instead of reading through null.
    tBytes BlockBytes(cBitmap& aBitmap, int alImage = 0, int alMip = 0)
    {
        cBitmapData* pData = aBitmap.GetData(alImage, alMip);
        if (pData == nullptr || pData->mpData == nullptr)
            return tBytes();
        return tBytes(pData->mpData, pData->mpData + pData->mlSize);
    }

    tBytes PixelBytes(const unsigned char* apPixel, int alCount)
    {
        return tBytes(apPixel, apPixel + alCount);
    }

    // A one-channel bitmap whose pixel (x, y, z) holds 100 * z + 10 * y + x + 1, so every pixel
    // says where it came from.
    void FillNumbered(cBitmap& aBitmap, const cVector3l& avSize)
    {
        // x runs fastest, then y, then z. The numbers stay distinct only while they fit a byte and
        // a row is at most ten wide: the 3x3x1 source used below ends at 10 * 2 + 2 + 1 = 23, but
        // x = 10 in row 0 would equal x = 0 in row 1.
        unsigned char* pData = aBitmap.CreateData(avSize, ePixelFormat_Luminance, 0, 0);
        for (int z = 0; z < avSize.z; ++z)
            for (int y = 0; y < avSize.y; ++y)
                for (int x = 0; x < avSize.x; ++x)
                    pData[x + y * avSize.x + z * avSize.x * avSize.y] =
                        static_cast<unsigned char>(100 * z + 10 * y + x + 1);
    }
} // namespace

TEST(Bitmap, NewBitmapAndDataBlocks)
{
    cBitmap bitmap;
    EXPECT_EQ(bitmap.GetNumOfImages(), 1);
    EXPECT_EQ(bitmap.GetNumOfMipMaps(), 1);
    EXPECT_EQ(bitmap.GetPixelFormat(), ePixelFormat_Unknown);
    EXPECT_EQ(bitmap.GetNumChannels(), 0);
    EXPECT_FALSE(bitmap.IsCompressed());
    EXPECT_EQ(bitmap.GetSize(), cVector3l(0, 0, 0));
    // The block itself exists from the start and only its bytes are missing. An index outside the
    // grid, negative ones included, gives null instead of a block.
    ASSERT_NE(bitmap.GetData(0, 0), nullptr);
    EXPECT_EQ(bitmap.GetData(0, 0)->mpData, nullptr);
    EXPECT_EQ(bitmap.GetData(1, 0), nullptr);
    EXPECT_EQ(bitmap.GetData(0, 1), nullptr);
    EXPECT_EQ(bitmap.GetData(-1, 0), nullptr);

    // A zero size still makes one pixel.
    ASSERT_NE(bitmap.CreateData(cVector3l(0, 0, 0), ePixelFormat_RGBA, 0, 0), nullptr);
    EXPECT_EQ(bitmap.GetSize(), cVector3l(1, 1, 1));
    EXPECT_EQ(bitmap.GetNumChannels(), 4);
    EXPECT_EQ(bitmap.GetData(0, 0)->mlSize, 4);

    cBitmap rgb;
    // A depth below one is raised to one as well, so the block takes 3 * 2 * 1 pixels of 3 bytes,
    // 18 in all.
    rgb.CreateData(cVector3l(3, 2, -5), ePixelFormat_RGB, 0, 0);
    EXPECT_EQ(rgb.GetSize(), cVector3l(3, 2, 1));
    EXPECT_EQ(rgb.GetData(0, 0)->mlSize, 18);
}

TEST(Bitmap, SetUpDataKeepsLevelsOfAnImageTogether)
{
    cBitmap bitmap;
    bitmap.SetUpData(6, 3);
    EXPECT_EQ(bitmap.GetNumOfImages(), 6);
    EXPECT_EQ(bitmap.GetNumOfMipMaps(), 3);
    ASSERT_NE(bitmap.GetData(5, 2), nullptr);
    EXPECT_EQ(bitmap.GetData(6, 0), nullptr);
    EXPECT_EQ(bitmap.GetData(0, 3), nullptr);

    // Texture uploads walk from GetData(i, 0) through the following levels.
    EXPECT_EQ(bitmap.GetData(2, 0) + 1, bitmap.GetData(2, 1));
    // With three levels per image, block (i, m) sits at i * 3 + m: image 2 starts at block 6 and
    // image 3 at block 9.
    EXPECT_EQ(bitmap.GetData(2, 0) + 3, bitmap.GetData(3, 0));

    // Each block owns a copy of its bytes.
    unsigned char vSrc[3] = {1, 2, 3};
    bitmap.GetData(4, 1)->SetData(vSrc, 3);
    vSrc[0] = 9;
    EXPECT_EQ(BlockBytes(bitmap, 4, 1), tBytes({1, 2, 3}));

    // Shrinking drops blocks, growing adds empty ones.
    bitmap.SetUpData(2, 2);
    EXPECT_EQ(bitmap.GetData(2, 0), nullptr);
    ASSERT_NE(bitmap.GetData(1, 1), nullptr);
    EXPECT_EQ(bitmap.GetData(1, 1)->mlSize, 0);
}

TEST(Bitmap, ConvertsPixelsBetweenByteFormats)
{
    struct tCase
    {
        ePixelFormat from;
        tBytes in;
        ePixelFormat to;
        tBytes out;
    };
    // Grey is repeated into the three colours, a missing alpha becomes 255 and missing colours
    // become white, which is why Alpha {77} turns into {255, 255, 255, 77} and RGB gives Alpha
    // {255}. The list lengths matter: the size of out is taken as the target's channel count in
    // the checks below.
    const tCase vCases[] = {
        {ePixelFormat_Luminance, {200}, ePixelFormat_RGBA, {200, 200, 200, 255}},
        {ePixelFormat_BGRA, {10, 20, 30, 40}, ePixelFormat_RGB, {30, 20, 10}},
        {ePixelFormat_Alpha, {77}, ePixelFormat_RGBA, {255, 255, 255, 77}},
        {ePixelFormat_Alpha, {77}, ePixelFormat_LuminanceAlpha, {255, 77}},
        {ePixelFormat_LuminanceAlpha, {50, 60}, ePixelFormat_BGRA, {50, 50, 50, 60}},
        {ePixelFormat_RGB, {1, 2, 3}, ePixelFormat_BGR, {3, 2, 1}},
        {ePixelFormat_RGB, {1, 2, 3}, ePixelFormat_Alpha, {255}},
        // Luminance takes the red channel, without weighting.
        {ePixelFormat_RGBA, {90, 2, 3, 4}, ePixelFormat_Luminance, {90}},
        {ePixelFormat_RGBA, {90, 2, 3, 4}, ePixelFormat_LuminanceAlpha, {90, 4}},
        {ePixelFormat_BGR, {7, 8, 9}, ePixelFormat_RGBA, {9, 8, 7, 255}},
        {ePixelFormat_BGRA, {7, 8, 9, 10}, ePixelFormat_BGR, {7, 8, 9}},
    };
    for (const tCase& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.to);
        unsigned char vIn[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < c.in.size(); ++i)
            vIn[i] = static_cast<unsigned char>(c.in[i]);

        // The result is read at once and not freed, since it can be the input pixel itself, as the
        // last check of this test shows.
        const unsigned char* pOut = cBitmap::ConvertDataToFormat(vIn, c.from, c.to);
        EXPECT_EQ(PixelBytes(pOut, int(c.out.size())), c.out);

        // The filler 0xEE (238) occurs in none of the expected outputs, so a byte written past the
        // target's channels cannot go unnoticed.
        unsigned char vDest[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        cBitmap::CopyPixel(vDest, c.to, vIn, c.from);
        EXPECT_EQ(PixelBytes(vDest, int(c.out.size())), c.out);
        // Exactly the target's channels are written.
        for (size_t i = c.out.size(); i < 4; ++i)
            EXPECT_EQ(vDest[i], 0xEE);
    }

    // The same format hands back the pixel itself.
    unsigned char vPixel[3] = {4, 5, 6};
    EXPECT_EQ(cBitmap::ConvertDataToFormat(vPixel, ePixelFormat_RGB, ePixelFormat_RGB), vPixel);
}

TEST(Bitmap, ClearFillsEveryPixelInTheBitmapsFormat)
{
    struct tCase
    {
        ePixelFormat format;
        cColor color;
        tBytes pixel;
    };
    // Channels are scaled by 255 and rounded to the nearest byte: 0.5 gives 127.5 and so 128, 0.25
    // gives 63.75 and so 64, and 0.999 gives 254.7 and so 255. Truncation would give 127, 63 and
    // 254.
    const tCase vCases[] = {
        {ePixelFormat_RGB, cColor(1, 0.5f, 0, 1), {255, 128, 0}},
        {ePixelFormat_Alpha, cColor(1, 0.5f, 0, 1), {255}},
        {ePixelFormat_BGRA, cColor(1, 0.5f, 0, 0.25f), {0, 128, 255, 64}},
        {ePixelFormat_LuminanceAlpha, cColor(0.2f, 0.9f, 0.9f, 0), {51, 0}},
        // Channels outside 0..1 stay inside a byte.
        {ePixelFormat_RGBA, cColor(2, -1, 0.999f, 1), {255, 0, 255, 255}},
    };
    for (const tCase& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << "format " << c.format);
        cBitmap bitmap;
        bitmap.CreateData(cVector3l(3, 2, 2), c.format, 0, 0);
        bitmap.Clear(c.color, 0, 0);
        tBytes vExpected;
        // 3 * 2 * 2 pixels in two slices, so a fill that stopped after the first slice would leave
        // six pixels wrong.
        for (int i = 0; i < 12; ++i)
            vExpected.insert(vExpected.end(), c.pixel.begin(), c.pixel.end());
        EXPECT_EQ(BlockBytes(bitmap), vExpected);
    }
}

TEST(Bitmap, ClearLeavesCompressedDataAndStaysInsideSmallBlocks)
{
    cBitmap dxt;
    dxt.SetUpData(1, 2);
    dxt.SetSize(cVector3l(4, 4, 1));
    dxt.SetPixelFormat(ePixelFormat_DXT5);
    dxt.SetIsCompressed(true);
    // DXT5 packs 4x4 pixels into one block of 16 bytes. Writing colours over it would destroy the
    // encoded block, so Clear must leave the sevens in place.
    std::vector<unsigned char> vBlock(16, 7);
    dxt.GetData(0, 0)->SetData(vBlock.data(), 16);
    dxt.Clear(cColor(1, 1, 1, 1), 0, 0);
    EXPECT_EQ(BlockBytes(dxt), tBytes(16, 7));

    // Level 1 of an 8x8 RGBA bitmap holds 4x4 pixels; the fill stops at its end.
    cBitmap mips;
    mips.SetUpData(1, 2);
    mips.CreateData(cVector3l(8, 8, 1), ePixelFormat_RGBA, 0, 0);
    // Only level 0 was allocated by CreateData, so level 1 gets its 64 bytes by hand. A fill that
    // took the bitmap's 8x8 size for this level would write 256 bytes.
    std::vector<unsigned char> vLevel1(4 * 4 * 4, 0);
    mips.GetData(0, 1)->SetData(vLevel1.data(), int(vLevel1.size()));
    mips.Clear(cColor(0, 1, 0, 1), 0, 1);
    tBytes vExpected;
    for (int i = 0; i < 16; ++i)
        vExpected.insert(vExpected.end(), {0, 255, 0, 255});
    EXPECT_EQ(BlockBytes(mips, 0, 1), vExpected);
}

TEST(Bitmap, BlitClipsAgainstBothBitmaps)
{
    // Source 3x3 numbered 10 * y + x + 1; destination 4x3, zero. Rows of the expected
    // destination are listed top first.
    struct tCase
    {
        const char* name;
        cVector3l destPos, size, srcPos;
        tBytes dest;
    };
    // A negative destination moves the source start along: x -2 with width 3 leaves one column,
    // read from source x 2, hence 3, 13, 23. A negative source only shrinks the box: x -1 with
    // width 3 leaves two columns, read from source x 0 and written at destination x 0, hence 1, 2.
    const tCase vCases[] = {
        {"inside",
         {1, 1, 0},
         {2, 2, 1},
         {1, 0, 0},
         {0, 0, 0, 0, /**/ 0, 2, 3, 0, /**/ 0, 12, 13, 0}},
        {"negative destination skips source columns",
         {-2, 0, 0},
         {3, 3, 1},
         {0, 0, 0},
         {3, 0, 0, 0, /**/ 13, 0, 0, 0, /**/ 23, 0, 0, 0}},
        {"cut at the right and bottom edges",
         {2, 1, 0},
         {3, 3, 1},
         {0, 0, 0},
         {0, 0, 0, 0, /**/ 0, 0, 1, 2, /**/ 0, 0, 11, 12}},
        {"size larger than the source",
         {0, 0, 0},
         {50, 50, 50},
         {0, 0, 0},
         {1, 2, 3, 0, /**/ 11, 12, 13, 0, /**/ 21, 22, 23, 0}},
        {"size below one copies one pixel",
         {3, 2, 0},
         {0, -4, 0},
         {2, 2, 0},
         {0, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 0, 0, 0, 23}},
        {"negative source shrinks the box, destination stays",
         {0, 0, 0},
         {3, 1, 1},
         {-1, 0, 0},
         {1, 2, 0, 0, /**/ 0, 0, 0, 0, /**/ 0, 0, 0, 0}},
        {"entirely to the right", {4, 0, 0}, {2, 2, 1}, {0, 0, 0}, tBytes(12, 0)},
        {"source position past the source", {0, 0, 0}, {2, 2, 1}, {3, 0, 0}, tBytes(12, 0)},
        {"destination clip leaves nothing", {-3, 0, 0}, {3, 3, 1}, {0, 0, 0}, tBytes(12, 0)},
    };
    for (const tCase& c : vCases)
    {
        SCOPED_TRACE(c.name);
        cBitmap src;
        FillNumbered(src, cVector3l(3, 3, 1));
        cBitmap dest;
        dest.CreateData(cVector3l(4, 3, 1), ePixelFormat_Luminance, 0, 0);
        // Grey 0 with alpha 1. The expected lists count on zero wherever Blit writes nothing.
        dest.Clear(cColor(0, 1), 0, 0);

        dest.Blit(&src, c.destPos, c.size, c.srcPos, 0, 0, 0, 0);
        EXPECT_EQ(BlockBytes(dest), c.dest);
    }
}

TEST(Bitmap, BlitConvertsFormatsAndCopiesSlices)
{
    cBitmap src;
    unsigned char* pSrc = src.CreateData(cVector3l(2, 1, 2), ePixelFormat_BGR, 0, 0);
    const unsigned char vSrc[] = {1, 2, 3, 4, 5, 6, /* z = 1 */ 7, 8, 9, 10, 11, 12};
    std::copy(vSrc, vSrc + sizeof(vSrc), pSrc);

    cBitmap dest;
    dest.CreateData(cVector3l(2, 2, 2), ePixelFormat_RGBA, 0, 0);
    dest.Clear(cColor(0, 0, 0, 0), 0, 0);
    // The box is one row high and two slices deep. Slice 1 starts at byte 6 in the source but at
    // byte 16 in the destination, so each bitmap has to be stepped by its own slice size. Row 0 of
    // both slices keeps its zeros.
    dest.Blit(&src, cVector3l(0, 1, 0), cVector3l(2, 1, 2), cVector3l(0, 0, 0), 0, 0, 0, 0);

    const tBytes vExpected = {
        0, 0, 0, 0,   0,  0,  0,  0,   // z 0, y 0
        3, 2, 1, 255, 6,  5,  4,  255, // z 0, y 1
        0, 0, 0, 0,   0,  0,  0,  0,   // z 1, y 0
        9, 8, 7, 255, 12, 11, 10, 255  // z 1, y 1
    };
    EXPECT_EQ(BlockBytes(dest), vExpected);
}

TEST(Bitmap, BlitRefusesBlocksThatDoNotHoldTheirPixels)
{
    cBitmap src;
    FillNumbered(src, cVector3l(3, 3, 1));

    // Compressed destination.
    cBitmap dxt;
    dxt.CreateData(cVector3l(4, 4, 1), ePixelFormat_Luminance, 0, 0);
    dxt.Clear(cColor(0, 1), 0, 0);
    // The block still holds all 16 luminance bytes, so the flag alone has to stop the copy.
    dxt.SetIsCompressed(true);
    dxt.Blit(&src, cVector3l(0, 0, 0), cVector3l(3, 3, 1), cVector3l(0, 0, 0));
    EXPECT_EQ(BlockBytes(dxt), tBytes(16, 0));

    // A size claimed without the bytes behind it: nothing is read or written.
    cBitmap hollow;
    // 64 * 64 pixels of 4 bytes claim 16384 bytes, while the block gets 8.
    hollow.SetSize(cVector3l(64, 64, 1));
    hollow.SetPixelFormat(ePixelFormat_RGBA);
    hollow.SetNumChannels(4);
    unsigned char vFew[8] = {0};
    hollow.GetData(0, 0)->SetData(vFew, 8);
    // Pixel (10, 10) would start at byte (10 * 64 + 10) * 4 = 2600, far past the 8 bytes held.
    hollow.Blit(&src, cVector3l(10, 10, 0), cVector3l(3, 3, 1), cVector3l(0, 0, 0));
    EXPECT_EQ(BlockBytes(hollow), tBytes(8, 0));

    cBitmap dest;
    dest.CreateData(cVector3l(2, 2, 1), ePixelFormat_Luminance, 0, 0);
    dest.Clear(cColor(0, 1), 0, 0);
    // The same block as source: pixel (30, 30) would be read from byte 7800, so dest must keep its
    // zeros.
    dest.Blit(&hollow, cVector3l(0, 0, 0), cVector3l(2, 2, 1), cVector3l(30, 30, 0));
    EXPECT_EQ(BlockBytes(dest), tBytes(4, 0));
}
