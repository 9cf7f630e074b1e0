/*
 * Loads small generated pictures through the image manager and checks where they land in the
 * shared frames, who shares them and when they are freed. The path is the same in most tests: a
 * picture is written to a temp folder, the searcher indexes it, the manager loads it by name into
 * a frame, and the test compares rectangles, handles and user counts. Frame pixels are read back
 * from the frame's bitmap in memory, while FlushAll brings them to the texture. The fixture makes
 * a new manager for each test, so frame handles start at 0 every time.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <IL/il.h>

#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "ImageFixtures.h"
#include "LogCapture.h"
#include "NullLowLevelSystem.h"
#include "TestSupport.h"
#include "graphics/Bitmap.h"
#include "graphics/FrameBitmap.h"
#include "graphics/FrameSubImage.h"
#include "graphics/FrameTexture.h"
#include "graphics/Texture.h"
#include "impl/BitmapLoaderDevilDDS.h"
#include "impl/BitmapLoaderDevilMisc.h"
#include "impl/SDLTexture.h"
#include "resources/BitmapLoaderHandler.h"
#include "resources/FileSearcher.h"
#include "resources/ImageManager.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // One RGBA pixel that tells its position and the seed.
    std::string PatternPixel(int alX, int alY, int alSeed)
    {
        // The masks wrap each sum into one byte: PatternPixel(99, 49, 2) gives 695 & 255 = 183,
        // 647 & 255 = 135, then 2 and 255. The seed stands alone in the third byte, so a mismatch
        // shows which picture was found instead. Building the string from a list of chars keeps
        // zero bytes, which a C string would end at.
        return std::string{char((alX * 7 + alSeed) & 255), char((alY * 13 + alSeed * 5) & 255),
                           char(alSeed & 255), char(255)};
    }

    // RGBA pixels, top row first.
    std::string Pattern(int alW, int alH, int alSeed)
    {
        std::string s;
        for (int y = 0; y < alH; ++y)
            for (int x = 0; x < alW; ++x)
                s += PatternPixel(x, y, alSeed);
        return s;
    }

    std::string FramePixel(cFrameBitmap* apFrame, int alX, int alY)
    {
        // An empty string can't equal a four-byte pattern pixel, so a missing frame, such as a
        // null from OnlyFrame, fails the comparison and doesn't crash the test.
        if (apFrame == nullptr)
            return std::string();
        cBitmap* pBitmap = apFrame->GetBitmap();
        // Counts on four bytes per pixel and rows without padding. In a 512 wide frame, pixel (1,
        // 253) starts at byte (253 * 512 + 1) * 4 = 518148.
        const unsigned char* p =
            pBitmap->GetData(0, 0)->mpData + (alY * pBitmap->GetWidth() + alX) * 4;
        return std::string(reinterpret_cast<const char*>(p), 4);
    }

    // A texture that reports its deletion, to see who frees what.
    class cWatchedTexture : public cSDLTexture
    {
    public:
        // The flag is written in the destructor, so it must outlive the texture.
        cWatchedTexture(cLowLevelGraphicsSDL* apDevice, bool* apDeleted)
            : cSDLTexture("Watched", eTextureType_2D, eTextureUsage_Normal, apDevice),
              mpDeleted(apDeleted)
        {
        }
        ~cWatchedTexture() { *mpDeleted = true; }

    private:
        bool* mpDeleted;
    };

    class ImageManagerTest : public vyrtest::GLTest
    {
    protected:
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            // A fatal failure in the base SetUp leaves only that function, so it has to be asked
            // for here before the device is used. The test body is then skipped, but TearDown
            // still runs, with a null mpManager.
            if (HasFatalFailure())
                return;
            // DDS is added before the other formats; the test for names without an extension
            // expects button.dds to win over button.tga.
            mHandler.AddLoader(new cBitmapLoaderDevilDDS());
            mHandler.AddLoader(new cBitmapLoaderDevilMisc());
            mpManager =
                std::make_unique<cImageManager>(mpDevice, &mHandler, &mSearcher, nullptr, &mSystem);
        }
        // Frees the manager while the handler, searcher and system it points to still exist.
        // Nothing happens if a test has already reset it.
        void TearDown() override { mpManager.reset(); }

        // Writes an image file (the extension picks the format) and indexes the folder again.
        void WriteImage(const std::string& asName, int alW, int alH, int alSeed = 0)
        {
            std::string sPixels = Pattern(alW, alH, alSeed);
            std::string sPath = mDir.File(asName);
            if (cString::GetFileExt(asName) == "dds")
                ASSERT_TRUE(vyrtest::WriteRgbaDds(sPath, alW, alH, sPixels));
            else
                ASSERT_TRUE(vyrtest::SaveWithDevil(sPath, alW, alH, IL_RGBA, IL_UNSIGNED_BYTE, 4,
                                                   sPixels.data()));
            // The index is a snapshot of the folder, so the manager would not find the new file
            // without this. Sub-folders aren't walked: names must lie directly in the temp folder.
            mSearcher.ClearDirectories();
            mSearcher.AddDirectory(cString::To16Char(mDir.Path()), "*.*", false);
        }

        // Null both for no frame and for more than one, so a non-null result also proves that no
        // extra frame was made.
        cFrameBitmap* OnlyFrame()
        {
            const tFrameBitmapList& lst = mpManager->GetFrameBitmapList();
            return lst.size() == 1 ? lst.front() : nullptr;
        }

        vyrtest::TempDir mDir;
        cFileSearcher mSearcher;
        cBitmapLoaderHandler mHandler{nullptr, nullptr};
        vyrtest::cNullLowLevelSystem mSystem;
        std::unique_ptr<cImageManager> mpManager;
    };
} // namespace

//------------------------------------------------------------------
// Sharing and freeing

TEST_F(ImageManagerTest, FirstTwoImagesLandSideBySideInTheFirstFrame)
{
    WriteImage("a.tga", 100, 50, 1);
    WriteImage("b.tga", 100, 50, 2);

    cFrameSubImage* pA = mpManager->CreateImage("a.tga", -1);
    cFrameSubImage* pB = mpManager->CreateImage("b.tga", -1);
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(pA->GetRect(), cRect2l(1, 1, 100, 50));
    // Each picture keeps a one pixel border on every side. The first covers x 1 to 100, 101 is its
    // right border, 102 the left border of the second, which so starts at 103.
    EXPECT_EQ(pB->GetRect(), cRect2l(103, 1, 100, 50));
    EXPECT_EQ(pA->GetFrameHandle(), 0);
    EXPECT_EQ(pB->GetFrameHandle(), 0);
    EXPECT_EQ(pA->GetName(), "a.tga");
    EXPECT_EQ(pA->GetFullPath(), cString::To16Char(mDir.File("a.tga")));

    cFrameBitmap* pFrame = OnlyFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetBitmap()->GetWidth(), 512);
    EXPECT_EQ(pFrame->GetBitmap()->GetHeight(), 512);
    EXPECT_EQ(pFrame->GetPicCount(), 2);
    // Top-left pixels of the files, top row first.
    EXPECT_EQ(FramePixel(pFrame, 1, 1), PatternPixel(0, 0, 1));
    // The last pixel of the second picture; together with the first pixel of the other one it
    // shows that neither was flipped or shifted.
    EXPECT_EQ(FramePixel(pFrame, 103 + 99, 1 + 49), PatternPixel(99, 49, 2));

    iTexture* pTexture = pA->GetTexture();
    ASSERT_NE(pTexture, nullptr);
    EXPECT_EQ(pTexture->GetName(), "ImageFrame");
    EXPECT_EQ(pB->GetTexture(), pTexture);
    // The count is of frames that had something to upload: both pictures share one, and the second
    // call finds nothing changed.
    EXPECT_EQ(mpManager->FlushAll(), 1);
    EXPECT_EQ(pTexture->GetWidth(), 512);
    EXPECT_EQ(mpManager->FlushAll(), 0);
}

TEST_F(ImageManagerTest, SharedImageIsFreedWithItsLastUserAndTakesItsFrameAlong)
{
    WriteImage("button.tga", 40, 20);

    cFrameSubImage* pImage = mpManager->CreateImage("button.tga", -1);
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(mpManager->CreateImage("button.tga", -1), pImage);
    EXPECT_EQ(pImage->GetUserCount(), 2u);
    // One frame, holding one picture however many users the image has.
    ASSERT_NE(OnlyFrame(), nullptr);
    EXPECT_EQ(OnlyFrame()->GetPicCount(), 1);

    // The GL texture must exist before its name can be checked. The name is read now because the
    // texture object can't be asked once the image is gone.
    ASSERT_EQ(mpManager->FlushAll(), 1);
    GLuint lName = static_cast<cSDLTexture*>(pImage->GetTexture())->GetTextureHandle();
    ASSERT_NE(lName, 0u);
    ASSERT_TRUE(glIsTexture(lName));

    mpManager->Destroy(pImage);
    EXPECT_EQ(pImage->GetUserCount(), 1u);
    EXPECT_NE(mpManager->GetFrameTexture(0), nullptr);
    // Looking an image up adds no user: the single Destroy below is still enough to free it.
    EXPECT_EQ(mpManager->GetResource(cString::To16Char(mDir.File("button.tga"))), pImage);

    mpManager->Destroy(pImage);
    EXPECT_EQ(mpManager->GetResource(cString::To16Char(mDir.File("button.tga"))), nullptr);
    EXPECT_EQ(mpManager->GetFrameTexture(0), nullptr);
    EXPECT_TRUE(mpManager->GetFrameBitmapList().empty());
    EXPECT_FALSE(glIsTexture(lName));

    // The next image starts a new frame under the next handle.
    cFrameSubImage* pAgain = mpManager->CreateImage("button.tga", -1);
    ASSERT_NE(pAgain, nullptr);
    // Handles are not used again, so an old handle can't come to mean a newer frame.
    EXPECT_EQ(pAgain->GetFrameHandle(), 1);
    EXPECT_EQ(pAgain->GetRect(), cRect2l(1, 1, 40, 20));
}

TEST_F(ImageManagerTest, NameWithoutExtensionTakesTheFirstTypeAmongEqualMatches)
{
    WriteImage("button.tga", 8, 8, 1);
    WriteImage("button.dds", 8, 8, 2);

    cFrameSubImage* pImage = mpManager->CreateImage("button", -1);
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(pImage->GetFullPath(), cString::To16Char(mDir.File("button.dds")));
    EXPECT_EQ(FramePixel(OnlyFrame(), 1, 1), PatternPixel(0, 0, 2));

    // Asked for again without the extension, the loaded image is found.
    EXPECT_EQ(mpManager->CreateImage("button", -1), pImage);
    EXPECT_EQ(mpManager->CreateImage("button.dds", -1), pImage);
    // One user from each of the three requests, whether or not the name had its extension.
    EXPECT_EQ(pImage->GetUserCount(), 3u);
}

//------------------------------------------------------------------
// Frames

TEST_F(ImageManagerTest, LockedAndFullFramesAreSkipped)
{
    WriteImage("one.tga", 20, 20, 1);
    WriteImage("two.tga", 20, 20, 2);
    WriteImage("wide.tga", 510, 510, 3);

    cFrameSubImage* pOne = mpManager->CreateImage("one.tga", -1);
    ASSERT_NE(pOne, nullptr);
    mpManager->SetFrameLocked(0, true);
    cFrameSubImage* pTwo = mpManager->CreateImage("two.tga", -1);
    ASSERT_NE(pTwo, nullptr);
    EXPECT_EQ(pTwo->GetFrameHandle(), 1);
    EXPECT_EQ(pTwo->GetRect(), cRect2l(1, 1, 20, 20));

    // Asked for by handle, a locked frame still takes the image.
    mpManager->Destroy(pTwo);
    // Frame 1 went with its only image, so the file is loaded anew, this time into frame 0.
    cFrameSubImage* pInLocked = mpManager->CreateImage("two.tga", 0);
    ASSERT_NE(pInLocked, nullptr);
    EXPECT_EQ(pInLocked->GetFrameHandle(), 0);

    // No room left in any open frame: a new one.
    mpManager->SetFrameLocked(0, false);
    cFrameSubImage* pWide = mpManager->CreateImage("wide.tga", -1);
    ASSERT_NE(pWide, nullptr);
    // With its border the picture needs all 512 by 512 pixels, and frame 0 holds two others.
    // Handle 1 is already spent, so the new frame gets 2, and two frames are left in the list.
    EXPECT_EQ(pWide->GetFrameHandle(), 2);
    EXPECT_EQ(mpManager->GetFrameBitmapList().size(), 2u);
}

TEST_F(ImageManagerTest, FullFrameIsRepackedBeforeANewOneIsMade)
{
    WriteImage("top.tga", 510, 250, 1);
    WriteImage("bottom.tga", 510, 250, 2);
    WriteImage("third.tga", 510, 250, 3);

    cFrameSubImage* pTop = mpManager->CreateImage("top.tga", -1);
    cFrameSubImage* pBottom = mpManager->CreateImage("bottom.tga", -1);
    ASSERT_NE(pBottom, nullptr);
    // With borders each picture takes 252 rows, so the second starts at 1 + 252 = 253. Two use 504
    // of the 512 rows, and a third needs one of them gone.
    EXPECT_EQ(pBottom->GetRect(), cRect2l(1, 253, 510, 250));
    mpManager->Destroy(pTop);

    cFrameSubImage* pThird = mpManager->CreateImage("third.tga", -1);
    ASSERT_NE(pThird, nullptr);
    ASSERT_NE(OnlyFrame(), nullptr);
    EXPECT_EQ(pThird->GetFrameHandle(), 0);
    // Not put into the hole at the top: the repack moves the remaining picture to row 1 and the
    // new one goes below it.
    EXPECT_EQ(pThird->GetRect(), cRect2l(1, 253, 510, 250));
    EXPECT_EQ(OnlyFrame()->GetPicCount(), 2);

    // The survivor moved up; it follows at its next draw.
    ASSERT_NE(pBottom->GetBitmapImage(), nullptr);
    EXPECT_EQ(pBottom->GetBitmapImage()->mlY, 1);
    EXPECT_TRUE(pBottom->GetNeedUpdateUvs());
    EXPECT_EQ(pBottom->GetFrameBitmap(), OnlyFrame());
    // Brings the image's own rectangle in line with its new place in the frame, y going from 253
    // to 1.
    pBottom->Flush();
    EXPECT_EQ(pBottom->GetRect(), cRect2l(1, 1, 510, 250));
    EXPECT_EQ(FramePixel(OnlyFrame(), 1, 1), PatternPixel(0, 0, 2));
    EXPECT_EQ(FramePixel(OnlyFrame(), 1, 253), PatternPixel(0, 0, 3));
}

TEST_F(ImageManagerTest, CustomFrameIsFreedWithItsLastImage)
{
    bool bDeleted = false;
    cFrameTexture* pFrame = mpManager->CreateCustomFrame(new cWatchedTexture(mpDevice, &bDeleted));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->IsCustom());
    EXPECT_EQ(mpManager->GetFrameTexture(pFrame->GetHandle()), pFrame);

    cFrameSubImage* pA = pFrame->CreateCustomImage(cVector2l(0, 0), cVector2l(8, 8));
    cFrameSubImage* pB = pFrame->CreateCustomImage(cVector2l(8, 0), cVector2l(8, 8));
    ASSERT_NE(pB, nullptr);
    // Kept aside because the frame is deleted with its last image and can't be asked afterwards.
    const int lHandle = pFrame->GetHandle();

    mpManager->Destroy(pA);
    EXPECT_FALSE(bDeleted);
    mpManager->Destroy(pB);
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(mpManager->GetFrameTexture(lHandle), nullptr);
}

TEST_F(ImageManagerTest, FramesLeftWithoutImagesGoWithTheManager)
{
    bool bCustomDeleted = false;
    mpManager->CreateCustomFrame(new cWatchedTexture(mpDevice, &bCustomDeleted));
    int lHandle = mpManager->CreateFrame(cVector2l(64, 64));
    // Custom and ordinary frames draw handles from one count; the custom frame took 0.
    EXPECT_EQ(lHandle, 1);
    ASSERT_NE(mpManager->GetFrameTexture(lHandle), nullptr);

    vyrtest::LogCapture log;
    // No image was made in either frame, so no Destroy could free them; that is left to the
    // manager's destructor. The log capture must already be running to catch its closing line.
    mpManager.reset();
    EXPECT_TRUE(bCustomDeleted);
    EXPECT_TRUE(log.Contains(" Done with images\n"));
}

//------------------------------------------------------------------
// Bitmaps made in memory

TEST_F(ImageManagerTest, ImagesFromBitmapsAreNeverFoundByFileName)
{
    cBitmap glyph;
    glyph.CreateData(cVector3l(6, 9, 1), ePixelFormat_RGBA, 0, 0);
    glyph.SetFileName(L"glyph_65");

    EXPECT_EQ(mpManager->CreateFromBitmap("ignored", nullptr, -1), nullptr);
    cFrameSubImage* pGlyph = mpManager->CreateFromBitmap("ignored", &glyph, -1);
    ASSERT_NE(pGlyph, nullptr);
    // The name comes from the bitmap's file name, not from the argument.
    EXPECT_EQ(pGlyph->GetName(), "glyph_65");
    EXPECT_TRUE(pGlyph->GetFullPath().empty());
    EXPECT_EQ(pGlyph->GetUserCount(), 1u);

    // A name the searcher does not know maps to the empty path, where the glyph sits.
    vyrtest::LogCapture log;
    EXPECT_EQ(mpManager->CreateImage("missing.png", -1), nullptr);
    EXPECT_EQ(mpManager->CreateImage("missing", -1), nullptr);
    // Still one user: neither failed request was handed the glyph by way of the empty path.
    EXPECT_EQ(pGlyph->GetUserCount(), 1u);
    EXPECT_TRUE(log.Contains("ERROR: Couldn't load image 'missing.png'\n"));
    EXPECT_TRUE(log.Contains("ERROR: Couldn't load image 'missing'\n"));

    mpManager->Destroy(pGlyph);
    EXPECT_TRUE(mpManager->GetFrameBitmapList().empty());
}

//------------------------------------------------------------------
// Failures

TEST_F(ImageManagerTest, FailuresReturnNullWithTheirLines)
{
    WriteImage("huge.tga", 600, 20);
    WriteImage("small.tga", 10, 10);
    ASSERT_TRUE(vyrtest::WriteFile(mDir.File("broken.png"), "not a png at all"));
    // WriteFile doesn't index the folder as WriteImage does. Without this, broken.png would be
    // reported as not found and never reach the loader.
    mSearcher.ClearDirectories();
    mSearcher.AddDirectory(cString::To16Char(mDir.Path()), "*.*", false);

    struct Case
    {
        // A frame of -1 lets the manager choose; another number asks for that handle. The lines
        // must appear in the log in this order, though others may stand between them.
        const char* name;
        int frame;
        std::vector<std::string> lines;
    };
    const std::string sBroken = mDir.File("broken.png");
    const Case kCases[] = {
        {"nothing.tga", -1, {"ERROR: Couldn't load image 'nothing.tga'\n"}},
        {"broken.png", -1, {"ERROR: Imagemanager Couldn't load bitmap '" + sBroken + "'\n"}},
        {"huge.tga",
         -1,
         {"No fit in new frame!\n", "ERROR: Imagemanager couldn't create image 'huge.tga'\n",
          "ERROR: Couldn't load image 'huge.tga'\n"}},
        {"small.tga",
         3,
         {"ERROR: Image didn't fit frame 3!\n",
          "ERROR: Imagemanager couldn't create image 'small.tga'\n"}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        vyrtest::LogCapture log;
        EXPECT_EQ(mpManager->CreateImage(c.name, c.frame), nullptr);
        std::string sLog = log.Text();
        // Each search starts after the previous match, which is what checks the order. A missing
        // line leaves the position alone, so the lines after it are still looked for.
        size_t lAt = 0;
        for (const std::string& sLine : c.lines)
        {
            size_t lFound = sLog.find(sLine, lAt);
            EXPECT_NE(lFound, std::string::npos) << sLine << "in:\n" << sLog;
            if (lFound != std::string::npos)
                lAt = lFound + sLine.size();
        }
    }

    // An image too large for any frame never leaves an empty frame behind per request.
    size_t lFrames = mpManager->GetFrameBitmapList().size();
    EXPECT_EQ(mpManager->CreateImage("huge.tga", -1), nullptr);
    EXPECT_EQ(mpManager->CreateImage("huge.tga", -1), nullptr);
    EXPECT_EQ(mpManager->GetFrameBitmapList().size(), lFrames);
    // The one frame is left from the first try with huge.tga, whose 600 pixels are wider than a
    // frame. Later tries don't add to it.
    EXPECT_EQ(lFrames, 1u);
}
