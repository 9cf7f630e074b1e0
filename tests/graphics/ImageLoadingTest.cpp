/*
 * Runs the DevIL based bitmap loaders on small files and checks the pixels, sizes and formats that
 * come back. The tests write their files into a temporary folder, load them through the picture
 * loader, the DDS loader or the handler that chooses between them by extension, and compare the
 * bytes as strings. Saving is checked by loading the written file again or by reading its header
 * directly. A failure has to show as a null or false result together with an error line in the
 * captured log. Loaded bitmaps belong to the test, which deletes them.
 */
#include <gtest/gtest.h>

#include <IL/il.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "graphics/Bitmap.h"
#include "impl/BitmapLoaderDevilDDS.h"
#include "impl/BitmapLoaderDevilMisc.h"
#include "resources/BitmapLoaderHandler.h"
#include "system/String.h"

// DevIL 1.7.8 loses the lower mip levels of cube-map faces 1 to 5 inside its own DDS reader; the
// loader gives most of that memory back, but leak checks would still report what is left.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this hook by its exact C name. A line of the result has the form
    // type:pattern, and a leak is ignored when the pattern matches a function in its allocation
    // stack.
    return "leak:iLoadDdsCubemapInternal\n";
}

using namespace vyr;
using vyrtest::DdsLayout;
using vyrtest::DxtBlocks;
using vyrtest::DxtKind;
using vyrtest::Rgb565Alpha;

namespace
{
    // Takes ints so that values above 127 can be written in a braced list without narrowing; the
    // cast then keeps the low 8 bits.
    std::string Bytes(std::initializer_list<int> alValues)
    {
        std::string s;
        for (int v : alValues)
            s.push_back(char(v));
        return s;
    }

    // 3x2, every pixel different, so a flipped or mirrored image shows.
    const std::string kRgba3x2 = Bytes({255, 0,  0,  255, 0,  255, 0,  200, 0,  0,  255, 150,
                                        10,  20, 30, 100, 40, 50,  60, 50,  70, 80, 90,  0});

    // Drops the fourth byte of each group, so the 24 bytes of kRgba3x2 become 18. Bytes after the
    // last whole group are ignored.
    std::string RgbaToRgb(const std::string& asRgba)
    {
        std::string s;
        for (size_t i = 0; i + 3 < asRgba.size(); i += 4)
            s += asRgba.substr(i, 3);
        return s;
    }

    // Gives the stored bytes as they are, also for compressed data. A block that does not exist
    // gives an empty string, so the comparison fails instead of the test crashing.
    std::string Block(cBitmap& aBitmap, int alImage, int alMip)
    {
        cBitmapData* pData = aBitmap.GetData(alImage, alMip);
        if (pData == nullptr || pData->mpData == nullptr)
            return std::string();
        return std::string(reinterpret_cast<char*>(pData->mpData), size_t(pData->mlSize));
    }

    // Every pixel of a block as RGBA, whatever the bitmap's byte format.
    std::string AsRgba(cBitmap& aBitmap, int alImage = 0, int alMip = 0)
    {
        // Lets RGB, BGR and RGBA bitmaps be compared with one expected string; three-channel
        // pixels come out with alpha 255. The early return on a channel count of zero matters
        // because the loop steps by that count and would never end.
        cBitmapData* pData = aBitmap.GetData(alImage, alMip);
        int lChannels = aBitmap.GetNumChannels();
        if (pData == nullptr || pData->mpData == nullptr || lChannels <= 0)
            return std::string();
        std::string s;
        for (int i = 0; i + lChannels <= pData->mlSize; i += lChannels)
        {
            const unsigned char* p =
                cBitmap::ConvertDataToRGBA(pData->mpData + i, aBitmap.GetPixelFormat());
            s.append(reinterpret_cast<const char*>(p), 4);
        }
        return s;
    }

    // Largest difference between two byte strings; strings of different lengths differ by
    // more than any byte can.
    int MaxDifference(const std::string& asA, const std::string& asB)
    {
        if (asA.size() != asB.size())
            return 1000;
        int lMax = 0;
        // The casts to uint8_t come first because plain char may be signed: 200 would read as -56,
        // and its distance to 100 would be 156 instead of 100.
        for (size_t i = 0; i < asA.size(); ++i)
            lMax = std::max(lMax, std::abs(int(uint8_t(asA[i])) - int(uint8_t(asB[i]))));
        return lMax;
    }

    // GoogleTest builds a new fixture for each test, so file names can be reused between tests.
    // Within one test the folder and the log are shared by all cases, so an expected error line
    // needs the file's path to tell the cases apart.
    class ImageLoading : public testing::Test
    {
    protected:
        std::string File(const std::string& asName) const { return mDir.File(asName); }
        tWString WFile(const std::string& asName) const
        {
            return cString::To16Char(mDir.File(asName));
        }

        cBitmap* LoadMisc(const std::string& asName, unsigned alFlags = 0)
        {
            return mMisc.LoadBitmap(WFile(asName), alFlags);
        }
        cBitmap* LoadDds(const std::string& asName, unsigned alFlags = 0)
        {
            return mDds.LoadBitmap(WFile(asName), alFlags);
        }

        vyrtest::TempDir mDir;
        vyrtest::LogCapture mLog;
        cBitmapLoaderDevilMisc mMisc;
        cBitmapLoaderDevilDDS mDds;
    };
} // namespace

//------------------------------------------------------------------
// Picture files

TEST_F(ImageLoading, PictureFilesLoadExactPixelsTopRowFirst)
{
    struct tCase
    {
        const char* file;
        ILenum format;
        int channels;
        ePixelFormat expected;
    };
    // The last column is the byte order in memory: TGA and BMP files come back blue first, PNG and
    // TIFF files red first.
    const tCase vCases[] = {
        {"rgba.png", IL_RGBA, 4, ePixelFormat_RGBA}, {"rgb.png", IL_RGB, 3, ePixelFormat_RGB},
        {"rgba.tga", IL_RGBA, 4, ePixelFormat_BGRA}, {"rgb.tga", IL_RGB, 3, ePixelFormat_BGR},
        {"rgb.bmp", IL_RGB, 3, ePixelFormat_BGR},    {"rgb.tif", IL_RGB, 3, ePixelFormat_RGB},
    };
    for (const tCase& c : vCases)
    {
        SCOPED_TRACE(c.file);
        std::string sPixels = c.channels == 4 ? kRgba3x2 : RgbaToRgb(kRgba3x2);
        ASSERT_TRUE(vyrtest::SaveWithDevil(File(c.file), 3, 2, c.format, IL_UNSIGNED_BYTE,
                                           c.channels, sPixels.data()));

        cBitmap* pBitmap = LoadMisc(c.file);
        ASSERT_NE(pBitmap, nullptr) << mLog.Text();
        EXPECT_EQ(pBitmap->GetSize(), cVector3l(3, 2, 1));
        EXPECT_EQ(pBitmap->GetPixelFormat(), c.expected);
        EXPECT_EQ(pBitmap->GetNumChannels(), c.channels);
        EXPECT_FALSE(pBitmap->IsCompressed());
        EXPECT_EQ(pBitmap->GetNumOfImages(), 1);
        EXPECT_EQ(pBitmap->GetNumOfMipMaps(), 1);

        std::string sExpected = kRgba3x2;
        // A three-channel file has no alpha values and AsRgba fills in 255, so bytes 3, 7, 11 and
        // so on of the expected string are overwritten.
        if (c.channels == 3)
            for (size_t i = 3; i < sExpected.size(); i += 4)
                sExpected[i] = char(255);
        EXPECT_EQ(AsRgba(*pBitmap), sExpected);
        delete pBitmap;
    }
}

TEST_F(ImageLoading, BottomUpTgaLoadsTopRowFirst)
{
    // The string lists the top row first, as the bitmap must hold it. If the loader ignored the
    // row order of the file, 7, 8, 9 would come first.
    const std::string sTopFirst = Bytes({1, 2, 3, 4, 5, 6, /* bottom row */ 7, 8, 9, 10, 11, 12});
    ASSERT_TRUE(vyrtest::WriteBottomUpTga(File("up.tga"), 2, 2, sTopFirst));

    cBitmap* pBitmap = LoadMisc("up.tga");
    ASSERT_NE(pBitmap, nullptr) << mLog.Text();
    EXPECT_EQ(RgbaToRgb(AsRgba(*pBitmap)), sTopFirst);
    delete pBitmap;
}

TEST_F(ImageLoading, GreyAndJpgPictures)
{
    const std::string sGrey = Bytes({0, 60, 120, 250});
    ASSERT_TRUE(vyrtest::SaveWithDevil(File("grey.png"), 2, 2, IL_LUMINANCE, IL_UNSIGNED_BYTE, 1,
                                       sGrey.data()));
    cBitmap* pGrey = LoadMisc("grey.png");
    ASSERT_NE(pGrey, nullptr) << mLog.Text();
    // Grey pictures are alpha masks.
    EXPECT_EQ(pGrey->GetPixelFormat(), ePixelFormat_Alpha);
    EXPECT_EQ(pGrey->GetNumChannels(), 1);
    EXPECT_EQ(Block(*pGrey, 0, 0), sGrey);
    delete pGrey;

    // A flat colour survives the lossy format closely.
    std::string sFlat;
    for (int i = 0; i < 64; ++i)
        sFlat += Bytes({200, 100, 50});
    ASSERT_TRUE(
        vyrtest::SaveWithDevil(File("flat.jpg"), 8, 8, IL_RGB, IL_UNSIGNED_BYTE, 3, sFlat.data()));
    cBitmap* pJpg = LoadMisc("flat.jpg");
    ASSERT_NE(pJpg, nullptr) << mLog.Text();
    EXPECT_EQ(pJpg->GetSize(), cVector3l(8, 8, 1));
    EXPECT_EQ(pJpg->GetNumChannels(), 3);
    // Six steps per byte allow for the loss in JPEG coding. MaxDifference returns 1000 for unequal
    // lengths, so a wrong pixel count cannot slip under the limit.
    EXPECT_LE(MaxDifference(RgbaToRgb(AsRgba(*pJpg)), sFlat), 6);
    delete pJpg;
}

// Files DevIL does not hand over as one byte per channel still become such bitmaps.
TEST_F(ImageLoading, PaletteAndSixteenBitPicturesBecomeBytePixels)
{
    const std::string sPalette = Bytes({10, 20, 30, 200, 150, 100});
    // Indices 1, 0, 1 pick the second, first and second palette entry. The exact pixel format is
    // left open, and the colours are compared after conversion.
    ASSERT_TRUE(vyrtest::WritePalettedTga(File("pal.tga"), 3, 1, sPalette, Bytes({1, 0, 1})));
    cBitmap* pPal = LoadMisc("pal.tga");
    ASSERT_NE(pPal, nullptr) << mLog.Text();
    EXPECT_NE(pPal->GetPixelFormat(), ePixelFormat_Unknown);
    EXPECT_EQ(RgbaToRgb(AsRgba(*pPal)), Bytes({200, 150, 100, 10, 20, 30, 200, 150, 100}));
    delete pPal;

    const uint16_t vWide[] = {0x0000, 0x8000, 0xFFFF, 0x1234, 0x4321, 0xABCD};
    ASSERT_TRUE(
        vyrtest::SaveWithDevil(File("wide.png"), 2, 1, IL_RGB, IL_UNSIGNED_SHORT, 3, vWide));
    cBitmap* pWide = LoadMisc("wide.png");
    ASSERT_NE(pWide, nullptr) << mLog.Text();
    EXPECT_EQ(pWide->GetPixelFormat(), ePixelFormat_RGB);
    EXPECT_EQ(pWide->GetNumChannels(), 3);
    // Cutting off the low byte and dividing by 257 both turn 0x1234 into 0x12, but 0x8000 / 257 is
    // 127.5, which may become 127 or 128. The limit of 1 accepts either.
    EXPECT_LE(MaxDifference(Block(*pWide, 0, 0), Bytes({0x00, 0x80, 0xFF, 0x12, 0x43, 0xAB})), 1);
    delete pWide;
}

TEST_F(ImageLoading, MultiPageTiffGivesEveryPage)
{
    std::vector<std::string> vPages;
    for (int k = 0; k < 4; ++k)
        vPages.push_back(
            Bytes({10 * k + 1, 10 * k + 2, 10 * k + 3, 10 * k + 4, 10 * k + 5, 10 * k + 6}));
    ASSERT_TRUE(vyrtest::WriteMultiPageTiff(File("pages.tif"), 2, 1, vPages));

    cBitmap* pBitmap = LoadMisc("pages.tif");
    ASSERT_NE(pBitmap, nullptr) << mLog.Text();
    EXPECT_EQ(pBitmap->GetPixelFormat(), ePixelFormat_RGB);
    ASSERT_EQ(pBitmap->GetNumOfImages(), 4);
    EXPECT_EQ(Block(*pBitmap, 0, 0), vPages[0]);
    for (int k = 1; k < 4; ++k)
    {
        // DevIL reads the later pages of this file as grey; each still holds its own page,
        // converted to the bitmap's format.
        SCOPED_TRACE(testing::Message() << "page " << k);
        std::string sBlock = Block(*pBitmap, k, 0);
        // Two pixels of three channels are six bytes, so a page read as grey must have been
        // widened to RGB. The first byte is enough to tell the pages apart: 11, 21 and 31.
        ASSERT_EQ(sBlock.size(), 6u);
        EXPECT_EQ(int(sBlock[0]), 10 * k + 1);
    }
    delete pBitmap;
}

//------------------------------------------------------------------
// DDS files

TEST_F(ImageLoading, DxtDdsStaysCompressedWithEveryMipLevel)
{
    struct tCase
    {
        DxtKind kind;
        int width, height, mips;
        ePixelFormat format;
    };
    // The sizes cover levels smaller than a 4x4 block, which still take a whole block (8x4 goes
    // down to 4x2, 2x1 and 1x1), a chain that stops early (12x20 with two levels) and a single
    // level.
    const tCase vCases[] = {
        {DxtKind::DXT5, 16, 16, 5, ePixelFormat_DXT5},
        {DxtKind::DXT1, 8, 4, 4, ePixelFormat_DXT1},
        {DxtKind::DXT5, 12, 20, 2, ePixelFormat_DXT5},
        {DxtKind::DXT1, 32, 32, 1, ePixelFormat_DXT1},
    };
    int lSeed = 0;
    for (const tCase& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mips " << c.mips);
        DdsLayout layout;
        layout.width = c.width;
        layout.height = c.height;
        layout.kind = c.kind;
        layout.mipLevels = c.mips;
        // The seed changes with each case because all cases write t.dds: blocks left over from an
        // earlier case would not match.
        DxtBlocks vBlocks = vyrtest::MakePatternBlocks(layout, uint32_t(++lSeed));
        ASSERT_TRUE(vyrtest::WriteDxtDds(File("t.dds"), layout, vBlocks));

        cBitmap* pBitmap = LoadDds("t.dds");
        ASSERT_NE(pBitmap, nullptr) << mLog.Text();
        EXPECT_TRUE(pBitmap->IsCompressed());
        EXPECT_EQ(pBitmap->GetPixelFormat(), c.format);
        EXPECT_EQ(pBitmap->GetSize(), cVector3l(c.width, c.height, 1));
        EXPECT_EQ(pBitmap->GetNumOfImages(), 1);
        ASSERT_EQ(pBitmap->GetNumOfMipMaps(), c.mips);
        for (int m = 0; m < c.mips; ++m)
            EXPECT_TRUE(Block(*pBitmap, 0, m) == vBlocks[size_t(m)]) << "mip " << m;
        delete pBitmap;
    }
}

TEST_F(ImageLoading, DecompressFlagGivesRgbaPixelsPerMipLevel)
{
    DdsLayout layout;
    layout.width = 8;
    layout.height = 8;
    layout.kind = DxtKind::DXT5;
    layout.mipLevels = 4;
    // One colour for each mip level, in 5-6-5 ranges: 31, 63 and 31 are full red, green and blue,
    // while alpha runs to 255. Distinct colours reveal a level that was filled from another one.
    const std::vector<Rgb565Alpha> vColors = {
        {31, 0, 0, 255}, {0, 63, 0, 128}, {0, 0, 31, 64}, {16, 32, 8, 10}};
    ASSERT_TRUE(
        vyrtest::WriteDxtDds(File("solid.dds"), layout, vyrtest::MakeSolidBlocks(layout, vColors)));

    cBitmap* pBitmap = LoadDds("solid.dds", kBitmapLoadFlag_Decompress);
    ASSERT_NE(pBitmap, nullptr) << mLog.Text();
    EXPECT_FALSE(pBitmap->IsCompressed());
    EXPECT_EQ(pBitmap->GetPixelFormat(), ePixelFormat_RGBA);
    EXPECT_EQ(pBitmap->GetNumChannels(), 4);
    ASSERT_EQ(pBitmap->GetNumOfMipMaps(), 4);
    for (int m = 0; m < 4; ++m)
    {
        SCOPED_TRACE(testing::Message() << "mip " << m);
        const Rgb565Alpha& c = vColors[size_t(m)];
        std::string sExpected;
        int lPixels = layout.LevelWidth(m) * layout.LevelHeight(m);
        for (int i = 0; i < lPixels; ++i)
            sExpected += Bytes({c.R(), c.G(), c.B(), c.alpha});
        // DevIL's decoder is a few values off in some channels.
        EXPECT_EQ(Block(*pBitmap, 0, m).size(), sExpected.size());
        // The size alone does not prove that a level was decompressed: 2x2 RGBA pixels take 16
        // bytes, the same as one DXT5 block, so the values decide.
        EXPECT_LE(MaxDifference(Block(*pBitmap, 0, m), sExpected), 4);
    }
    delete pBitmap;
}

TEST_F(ImageLoading, CubeDdsReadsSixFaces)
{
    DdsLayout layout;
    layout.width = 16;
    layout.height = 16;
    layout.kind = DxtKind::DXT5;
    layout.mipLevels = 3;
    layout.cube = true;
    DxtBlocks vBlocks = vyrtest::MakePatternBlocks(layout, 77);
    ASSERT_TRUE(vyrtest::WriteDxtDds(File("cube.dds"), layout, vBlocks));

    cBitmap* pCube = LoadDds("cube.dds");
    ASSERT_NE(pCube, nullptr) << mLog.Text();
    EXPECT_TRUE(pCube->IsCompressed());
    ASSERT_EQ(pCube->GetNumOfImages(), 6);
    ASSERT_EQ(pCube->GetNumOfMipMaps(), 3);
    // Blocks are laid out face by face, with all levels of a face together: with three levels,
    // face 2 level 1 is entry 2 * 3 + 1 = 7.
    for (int f = 0; f < 6; ++f)
        for (int m = 0; m < 3; ++m)
            EXPECT_TRUE(Block(*pCube, f, m) == vBlocks[size_t(f * 3 + m)])
                << "face " << f << " mip " << m;
    delete pCube;

    // Decompressed faces keep their order.
    layout.mipLevels = 1;
    // Red alone moves by 5 of 31 steps from face to face, about 41 of 255 and far beyond the
    // tolerance of 4, so swapped faces cannot pass. Face 5 gets (25, 13, 6, 200), still inside the
    // 5-6-5 and alpha ranges.
    std::vector<Rgb565Alpha> vColors;
    for (int f = 0; f < 6; ++f)
        vColors.push_back({f * 5, 63 - f * 10, 31 - f * 5, 40 * f});
    ASSERT_TRUE(
        vyrtest::WriteDxtDds(File("cube2.dds"), layout, vyrtest::MakeSolidBlocks(layout, vColors)));
    pCube = LoadDds("cube2.dds", kBitmapLoadFlag_Decompress);
    ASSERT_NE(pCube, nullptr) << mLog.Text();
    ASSERT_EQ(pCube->GetNumOfImages(), 6);
    for (int f = 0; f < 6; ++f)
    {
        const Rgb565Alpha& c = vColors[size_t(f)];
        std::string sFirst = Block(*pCube, f, 0).substr(0, 4);
        EXPECT_LE(MaxDifference(sFirst, Bytes({c.R(), c.G(), c.B(), c.alpha})), 4) << "face " << f;
    }
    delete pCube;
}

TEST_F(ImageLoading, UncompressedDdsGivesPlainPixels)
{
    // Sixteen bytes are the first four pixels of the shared image, here arranged as 2x2.
    const std::string sRgba = kRgba3x2.substr(0, 16);
    ASSERT_TRUE(vyrtest::WriteRgbaDds(File("plain.dds"), 2, 2, sRgba));

    cBitmap* pBitmap = LoadDds("plain.dds");
    ASSERT_NE(pBitmap, nullptr) << mLog.Text();
    EXPECT_FALSE(pBitmap->IsCompressed());
    EXPECT_EQ(pBitmap->GetNumChannels(), 4);
    EXPECT_EQ(pBitmap->GetNumOfMipMaps(), 1);
    EXPECT_EQ(AsRgba(*pBitmap), sRgba);
    delete pBitmap;
}

TEST_F(ImageLoading, UnreadableFilesGiveNullAndAnErrorLine)
{
    DdsLayout layout;
    layout.mipLevels = 5;
    std::string sDds;
    ASSERT_TRUE(
        vyrtest::WriteDxtDds(File("whole.dds"), layout, vyrtest::MakePatternBlocks(layout, 3)));
    sDds = vyrtest::ReadFile(File("whole.dds"));
    // A DDS file starts with 128 bytes of signature and header. The cut file keeps all of them but
    // just 40 bytes of block data, while header.dds ends after 60 bytes, inside the header.
    ASSERT_TRUE(vyrtest::WriteFile(File("cut.dds"), sDds.substr(0, 128 + 40)));
    ASSERT_TRUE(vyrtest::WriteFile(File("header.dds"), sDds.substr(0, 60)));
    ASSERT_TRUE(vyrtest::WriteFile(File("junk.png"), "this is not a picture at all"));
    ASSERT_TRUE(vyrtest::WriteFile(File("empty.tga"), ""));
    ASSERT_TRUE(vyrtest::WriteFile(File("picture.gif"), "GIF89a"));

    struct tCase
    {
        const char* file;
        bool dds;
        const char* message;
    };
    // The cases stop at different stages: opening, decoding or the extension check. picture.gif
    // starts with a real GIF signature and is still refused for its extension.
    const tCase vCases[] = {
        {"missing.png", false, "Could not open file %s for reading!"},
        {"missing.dds", true, "Could not open file %s for reading!"},
        {"junk.png", false, "Could not read image file %s"},
        {"empty.tga", false, "Could not read image file %s"},
        {"cut.dds", true, "Could not read image file %s"},
        {"header.dds", true, "Could not read image file %s"},
        {"picture.gif", false, "Filename %s has not a valid image extension!"},
    };
    for (const tCase& c : vCases)
    {
        SCOPED_TRACE(c.file);
        std::string sLine = c.message;
        sLine.replace(sLine.find("%s"), 2, File(c.file));
        cBitmap* pBitmap = c.dds ? LoadDds(c.file) : LoadMisc(c.file);
        EXPECT_EQ(pBitmap, nullptr);
        EXPECT_TRUE(mLog.Contains("ERROR: " + sLine)) << mLog.Text();
        delete pBitmap;
    }
}

//------------------------------------------------------------------
// Saving

TEST_F(ImageLoading, SavedBitmapsLoadBackUnchanged)
{
    struct tCase
    {
        ePixelFormat format;
        const char* file;
    };
    const tCase vCases[] = {
        {ePixelFormat_RGBA, "rgba.png"}, {ePixelFormat_RGB, "rgb.png"},
        {ePixelFormat_BGRA, "bgra.png"}, {ePixelFormat_BGR, "bgr.tga"},
        {ePixelFormat_RGBA, "rgba.tga"}, {ePixelFormat_RGB, "rgb.bmp"},
    };
    cBitmap source;
    unsigned char* pSource = source.CreateData(cVector3l(3, 2, 1), ePixelFormat_RGBA, 0, 0);
    std::copy(kRgba3x2.begin(), kRgba3x2.end(), pSource);

    for (const tCase& c : vCases)
    {
        SCOPED_TRACE(c.file);
        cBitmap bitmap;
        bitmap.CreateData(cVector3l(3, 2, 1), c.format, 0, 0);
        // Blit converts from RGBA to the format of the case. The expected pixels are read from the
        // blitted bitmap and not from source, because a three-channel format has dropped the
        // alpha.
        bitmap.Blit(&source, cVector3l(0, 0, 0), cVector3l(3, 2, 1), cVector3l(0, 0, 0));
        std::string sExpected = AsRgba(bitmap);

        ASSERT_TRUE(mMisc.SaveBitmap(&bitmap, WFile(c.file), 0)) << mLog.Text();
        cBitmap* pLoaded = LoadMisc(c.file);
        ASSERT_NE(pLoaded, nullptr) << mLog.Text();
        EXPECT_EQ(pLoaded->GetSize(), cVector3l(3, 2, 1));
        EXPECT_EQ(AsRgba(*pLoaded), sExpected);
        delete pLoaded;
    }

    // A grey bitmap is written as grey and comes back as an alpha mask.
    cBitmap grey;
    unsigned char* pGrey = grey.CreateData(cVector3l(2, 2, 1), ePixelFormat_Luminance, 0, 0);
    const std::string sGrey = Bytes({5, 80, 160, 240});
    std::copy(sGrey.begin(), sGrey.end(), pGrey);
    // The DDS loader has to accept a .png path for saving, although the tests use it to read .dds
    // files.
    ASSERT_TRUE(mDds.SaveBitmap(&grey, WFile("grey.png"), 0)) << mLog.Text();
    cBitmap* pLoaded = LoadMisc("grey.png");
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->GetPixelFormat(), ePixelFormat_Alpha);
    EXPECT_EQ(Block(*pLoaded, 0, 0), sGrey);
    delete pLoaded;
}

TEST_F(ImageLoading, SavedFileStoresTheTopRowAsTheTop)
{
    // Read back without DevIL: the header says where the first stored row belongs.
    cBitmap bitmap;
    unsigned char* p = bitmap.CreateData(cVector3l(1, 2, 1), ePixelFormat_RGB, 0, 0);
    const std::string sRows = Bytes({1, 2, 3, /* bottom */ 4, 5, 6});
    std::copy(sRows.begin(), sRows.end(), p);
    ASSERT_TRUE(mMisc.SaveBitmap(&bitmap, WFile("rows.tga"), 0)) << mLog.Text();

    std::string sFile = vyrtest::ReadFile(File("rows.tga"));
    ASSERT_GE(sFile.size(), 18u + 6u);
    ASSERT_EQ(sFile[2], 2) << "expected an uncompressed true-colour file";
    ASSERT_EQ(int(sFile[16]), 24);
    // In a TGA header, bit 0x20 of byte 17 says that the first stored row is the top one. Byte 0
    // is the length of an identification field between header and pixels, so it is added to the 18
    // header bytes to find the first pixel.
    bool bTopFirst = (uint8_t(sFile[17]) & 0x20) != 0;
    std::string sStored = sFile.substr(18 + size_t(uint8_t(sFile[0])), 6);
    // With the bit clear the rows run upwards, so the top row is the second one stored, bytes 3 to
    // 5.
    std::string sTop = bTopFirst ? sStored.substr(0, 3) : sStored.substr(3, 3);
    EXPECT_EQ(sTop, Bytes({3, 2, 1})); // stored as BGR
}

TEST_F(ImageLoading, SaveRefusesWhatCannotBeWritten)
{
    // Grey files load as ePixelFormat_Alpha, but a bitmap in that format is refused here; the grey
    // bitmap that can be saved has ePixelFormat_Luminance.
    cBitmap alpha;
    alpha.CreateData(cVector3l(2, 2, 1), ePixelFormat_Alpha, 0, 0);
    alpha.Clear(cColor(1, 1), 0, 0);

    cBitmap dxt;
    // One 4x4 DXT5 block is 16 bytes, so the bitmap is complete and is refused for its format
    // alone.
    dxt.SetSize(cVector3l(4, 4, 1));
    dxt.SetPixelFormat(ePixelFormat_DXT5);
    dxt.SetIsCompressed(true);
    std::vector<unsigned char> vBlock(16, 1);
    dxt.GetData(0, 0)->SetData(vBlock.data(), 16);

    cBitmap rgb;
    rgb.CreateData(cVector3l(2, 2, 1), ePixelFormat_RGB, 0, 0);
    rgb.Clear(cColor(1, 0, 0), 0, 0);

    // A size with too few bytes behind it must not be read past its end.
    cBitmap hollow;
    // The size calls for 256 * 256 * 4 = 262144 bytes and 16 are present, so the save has to
    // compare the two before it reads pixels.
    hollow.SetSize(cVector3l(256, 256, 1));
    hollow.SetPixelFormat(ePixelFormat_RGBA);
    hollow.SetNumChannels(4);
    std::vector<unsigned char> vFew(16, 0);
    hollow.GetData(0, 0)->SetData(vFew.data(), 16);

    struct tCase
    {
        cBitmap* bitmap;
        std::string path;
        std::string message;
    };
    const std::string sNoFolder = File("no/such/folder/x.png");
    const tCase vCases[] = {
        {&alpha, File("alpha.png"),
         "Could not save image to '" + File("alpha.png") +
             "'! Pixel format of bitmap was not valid!"},
        {&dxt, File("dxt.png"),
         "Could not save image to '" + File("dxt.png") +
             "'! Pixel format of bitmap was not valid!"},
        {&rgb, File("x.gif"), "Filename " + File("x.gif") + " has not a valid image extension!"},
        {&rgb, sNoFolder, "Could not open file " + sNoFolder + " for writing!"},
        {&hollow, File("hollow.png"), "Could not save image to '" + File("hollow.png") + "'!"},
        {nullptr, File("null.png"), "Could not save image to '" + File("null.png") + "'!"},
    };
    for (const tCase& c : vCases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(mMisc.SaveBitmap(c.bitmap, cString::To16Char(c.path), 0));
        EXPECT_TRUE(mLog.Contains("ERROR: " + c.message)) << mLog.Text();
        // A refused save must not leave an empty or partial file behind.
        EXPECT_FALSE(vyrtest::FileExists(c.path));
    }
}

//------------------------------------------------------------------
// Loader handler

TEST_F(ImageLoading, HandlerPicksTheLoaderByExtensionAndNamesTheBitmap)
{
    cBitmapLoaderHandler handler(nullptr, nullptr);
    // The handler is given both loaders and the test does not delete them. The order of adding
    // shows in GetSupportedTypes: dds from the first loader comes before the types of the second.
    handler.AddLoader(new cBitmapLoaderDevilDDS());
    handler.AddLoader(new cBitmapLoaderDevilMisc());
    EXPECT_EQ(handler.GetSupportedTypes(), tStringVec({"dds", "jpg", "png", "tif", "bmp", "tga"}));

    // The upper-case extension checks that the lookup ignores case.
    ASSERT_TRUE(vyrtest::SaveWithDevil(File("Wall.PNG"), 3, 2, IL_RGBA, IL_UNSIGNED_BYTE, 4,
                                       kRgba3x2.data()));
    DdsLayout layout;
    ASSERT_TRUE(
        vyrtest::WriteDxtDds(File("Floor.dds"), layout, vyrtest::MakePatternBlocks(layout, 5)));

    cBitmap* pWall = handler.LoadBitmap(WFile("Wall.PNG"), 0);
    ASSERT_NE(pWall, nullptr) << mLog.Text();
    EXPECT_EQ(pWall->GetFileName(), L"Wall.PNG");
    EXPECT_EQ(AsRgba(*pWall), kRgba3x2);

    cBitmap* pFloor = handler.LoadBitmap(WFile("Floor.dds"), 0);
    ASSERT_NE(pFloor, nullptr) << mLog.Text();
    EXPECT_TRUE(pFloor->IsCompressed());
    EXPECT_EQ(pFloor->GetFileName(), L"Floor.dds");

    // Saving goes through the loader of the target's extension.
    ASSERT_TRUE(handler.SaveBitmap(pWall, WFile("copy.tga"), 0)) << mLog.Text();
    cBitmap* pCopy = handler.LoadBitmap(WFile("copy.tga"), 0);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(AsRgba(*pCopy), kRgba3x2);
    delete pCopy;

    // Without a loader for the extension, loading gives null and saving gives false, and no file
    // is created.
    EXPECT_EQ(handler.LoadBitmap(WFile("anim.gif"), 0), nullptr);
    EXPECT_FALSE(handler.SaveBitmap(pWall, WFile("shot.gif"), 0));
    EXPECT_TRUE(mLog.Contains("ERROR: No loader for file extension 'gif' found!"));
    EXPECT_FALSE(vyrtest::FileExists(File("shot.gif")));

    delete pWall;
    delete pFloor;
}
