/*
 * Checks how small bitmaps are packed into one larger frame bitmap: where images land, the
 * one-pixel border around them, their texture coordinates, the repacking after an image is
 * destroyed and the upload to a GL texture. Source bitmaps carry a pattern computed from position
 * and seed, so frame pixels, tree leaves and vertices can be compared with worked-out values. The
 * Frame helper ties texture, frame bitmap and sub images together and fixes the order in which
 * they are destroyed. Packing and repacking run with a null texture, while the ImageAtlasGL tests
 * use a real one.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "TextureTestUtil.h"
#include "graphics/Bitmap.h"
#include "graphics/FrameBitmap.h"
#include "graphics/FrameSubImage.h"
#include "graphics/FrameTexture.h"
#include "graphics/Texture.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::Rgba;

namespace
{
    // Colour expected of frame pixels that no cell covers. Its alpha is 0 while PatternAt gives
    // alpha 255, so a pattern pixel cannot be mistaken for an empty one.
    const Rgba kEmpty = {255, 0, 255, 0};

    // Every pixel different, so a shifted, mirrored or missing border pixel shows.
    Rgba PatternAt(int alX, int alY, int alSeed)
    {
        // The casts keep the low 8 bits: at x = 7 and seed 0, red is 7 * 37 = 259, stored as 3.
        // Both multipliers are odd, so two columns less than 256 apart differ in red and two rows
        // less than 256 apart differ in green.
        return Rgba{static_cast<unsigned char>(alX * 37 + alSeed),
                    static_cast<unsigned char>(alY * 53 + 11),
                    static_cast<unsigned char>((alX + alY * 7 + alSeed * 3) & 255), 255};
    }

    std::unique_ptr<cBitmap> MakePattern(int alW, int alH, int alSeed = 0,
                                         const std::string& asFile = "")
    {
        std::unique_ptr<cBitmap> pBitmap = vyrtest::MakeRgbaBitmap(alW, alH, Rgba{0, 0, 0, 255});
        unsigned char* p = pBitmap->GetData(0, 0)->mpData;
        for (int y = 0; y < alH; ++y)
        {
            for (int x = 0; x < alW; ++x)
            {
                Rgba c = PatternAt(x, y, alSeed);
                unsigned char* q = p + (y * alW + x) * 4;
                q[0] = c.r;
                q[1] = c.g;
                q[2] = c.b;
                q[3] = c.a;
            }
        }
        pBitmap->SetFileName(cString::To16Char(asFile));
        return pBitmap;
    }

    Rgba PixelOf(cBitmap* apBitmap, int alX, int alY)
    {
        const unsigned char* p =
            apBitmap->GetData(0, 0)->mpData + (alY * apBitmap->GetWidth() + alX) * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    }

    // Whether the frame holds the pattern of seed alSeed, w x h, with its top-left at (x, y).
    ::testing::AssertionResult HoldsPattern(cBitmap* apFrame, const cRect2l& aRect, int alSeed)
    {
        // Pattern coordinates restart at (0, 0) in the corner of aRect, so a source matches
        // wherever it was packed. The first wrong pixel ends the search and is reported by its
        // position within the image, not the frame. The border outside aRect is not looked at.
        for (int y = 0; y < aRect.h; ++y)
        {
            for (int x = 0; x < aRect.w; ++x)
            {
                if (!(PixelOf(apFrame, aRect.x + x, aRect.y + y) == PatternAt(x, y, alSeed)))
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y;
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Keeps the order in which the tree lists its leaves. Callers compare whole vectors, so a
    // changed leaf order fails a test just as a wrong size does. Handles are appended, so entry i
    // matches rectangle i if apHandles starts empty.
    std::vector<cRect2l> LeafRects(cFrameBitmap& aFrame, std::vector<int>* apHandles = nullptr)
    {
        std::vector<cRect2l> vRects;
        for (tRectTreeNode* pNode : aFrame.GetRectTree().GetLeafList())
        {
            vRects.push_back(pNode->GetData()->mRect);
            if (apHandles != nullptr)
                apHandles->push_back(pNode->GetData()->mlHandle);
        }
        return vRects;
    }

    // A packed frame with no GL texture behind it (packing never touches the texture).
    struct Frame
    {
        explicit Frame(int alW = 512, int alH = 512, int alHandle = 4)
            : mTexture(nullptr, alHandle, nullptr, false)
        {
            cBitmap* pBitmap = new cBitmap();
            pBitmap->CreateData(cVector3l(alW, alH, 1), ePixelFormat_RGBA, 0, 0);
            mpFrame = std::make_unique<cFrameBitmap>(pBitmap, &mTexture, alHandle);
        }

        // The frame deletes its records first, so sub images made here go after it.
        ~Frame()
        {
            mpFrame.reset();
            for (cFrameSubImage* pImage : mvImages)
                delete pImage;
        }

        cFrameSubImage* Add(cBitmap* apBitmap, const std::string& asPath = "")
        {
            cFrameSubImage* pImage = mpFrame->AddBitmap(apBitmap, cString::To16Char(asPath));
            if (pImage != nullptr)
                mvImages.push_back(pImage);
            return pImage;
        }
        // Destroys one image before the frame goes. Its slot in mvImages is nulled first;
        // otherwise the destructor would delete the same pointer again. Deleting the nulled slot
        // later does nothing.
        void Release(cFrameSubImage* apImage)
        {
            for (cFrameSubImage*& pImage : mvImages)
            {
                if (pImage == apImage)
                    pImage = nullptr;
            }
            delete apImage;
        }

        // Declared before mpFrame because the frame bitmap is given its address: the texture is
        // built first and destroyed last.
        cFrameTexture mTexture;
        std::unique_ptr<cFrameBitmap> mpFrame;
        std::vector<cFrameSubImage*> mvImages;
    };

    // Expects the four vertices to run left-top, right-top, right-bottom, left-bottom. A failed
    // size check returns from this helper alone: the loop is skipped, but the calling test goes
    // on.
    void ExpectUvs(const cFrameSubImage* apImage, float afLeft, float afTop, float afRight,
                   float afBottom)
    {
        const tVertexVec& vVtx = apImage->GetVertexVec();
        ASSERT_EQ(vVtx.size(), 4u);
        const float vU[4] = {afLeft, afRight, afRight, afLeft};
        const float vV[4] = {afTop, afTop, afBottom, afBottom};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(vVtx[i].tex.x, vU[i]) << "vertex " << i;
            EXPECT_FLOAT_EQ(vVtx[i].tex.y, vV[i]) << "vertex " << i;
        }
    }
} // namespace

//------------------------------------------------------------------
// Packing

TEST(ImageAtlasPacking, FirstImagesLandAtTheirCellsAndSplitTheTree)
{
    Frame frame;
    std::unique_ptr<cBitmap> pSrc = MakePattern(100, 50, 0, "button.tga");

    // A 100x50 image needs a 102x52 cell, one border pixel on each side, so the cell starts at (0,
    // 0) and the image at (1, 1). The 52 pixel high strip keeps 512 - 102 = 410 free columns to
    // the right, and 512 - 52 = 460 rows stay free below.
    cFrameSubImage* pFirst = frame.Add(pSrc.get(), "/data/gui/button.tga");
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetRect(), cRect2l(1, 1, 100, 50));
    EXPECT_EQ(pFirst->GetName(), "button.tga");
    EXPECT_EQ(pFirst->GetFullPath(), L"/data/gui/button.tga");
    EXPECT_EQ(pFirst->GetFrameSize(), cVector2l(512, 512));
    EXPECT_EQ(pFirst->GetFrameHandle(), 4);
    EXPECT_EQ(pFirst->GetUserCount(), 0u);
    EXPECT_EQ(pFirst->GetFrameBitmap(), frame.mpFrame.get());
    EXPECT_TRUE(frame.mpFrame->IsUpdated());

    std::vector<int> vHandles;
    std::vector<cRect2l> vLeaves = LeafRects(*frame.mpFrame, &vHandles);
    EXPECT_EQ(vLeaves, (std::vector<cRect2l>{cRect2l(0, 0, 102, 52), cRect2l(102, 0, 410, 52),
                                             cRect2l(0, 52, 512, 460)}));
    EXPECT_EQ(vHandles, (std::vector<int>{2, -4, -3}));

    // The same bitmap may be added twice and gets a second cell. The free 410x52 strip is exactly
    // high enough, so the cell starts at x = 102 and the image at 103.
    cFrameSubImage* pSecond = frame.Add(pSrc.get());
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->GetRect(), cRect2l(103, 1, 100, 50));

    EXPECT_EQ(frame.mpFrame->GetPicCount(), 2);
    EXPECT_EQ(frame.mTexture.GetPicCount(), 2);
    EXPECT_EQ(frame.mpFrame->GetImagesSinceReorganisation(), 2);
    EXPECT_TRUE(HoldsPattern(frame.mpFrame->GetBitmap(), pFirst->GetRect(), 0));
    EXPECT_TRUE(HoldsPattern(frame.mpFrame->GetBitmap(), pSecond->GetRect(), 0));
}

TEST(ImageAtlasPacking, ImagesThatFitOrNot)
{
    struct Case
    {
        int w, h;
        bool fits;
        std::vector<cRect2l> leaves; // after the add; the untouched root when it fails
    };
    // A cell is two pixels larger than its image in both directions, so 510 is the longest side a
    // 512 frame takes: 510 + 2 fills it, while 511 + 2 = 513 is refused however short the other
    // side is.
    const Case kCases[] = {
        // Leftover 3 and 3, both under 6: the root is taken whole and trimmed.
        {507, 507, true, {cRect2l(0, 0, 509, 509)}},
        {510, 510, true, {cRect2l(0, 0, 512, 512)}},
        // Leftover 0 across but 500 down: split, with an empty strip rest.
        {510, 10, true, {cRect2l(0, 0, 512, 12), cRect2l(512, 0, 0, 12), cRect2l(0, 12, 512, 500)}},
        {511, 10, false, {cRect2l(0, 0, 512, 512)}},
        {10, 511, false, {cRect2l(0, 0, 512, 512)}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Frame frame;
        std::unique_ptr<cBitmap> pSrc = MakePattern(c.w, c.h);
        // Starts as the opposite of the expected answer, so an AddBitmap that never writes the
        // flag fails the check, on success as well as on refusal.
        bool bFitted = !c.fits;
        cFrameSubImage* pImage = frame.mpFrame->AddBitmap(pSrc.get(), L"", nullptr, &bFitted);
        if (pImage != nullptr)
            frame.mvImages.push_back(pImage);

        EXPECT_EQ(bFitted, c.fits);
        EXPECT_EQ(pImage != nullptr, c.fits);
        EXPECT_EQ(LeafRects(*frame.mpFrame), c.leaves);
        EXPECT_EQ(frame.mpFrame->GetPicCount(), c.fits ? 1 : 0);
        EXPECT_EQ(frame.mpFrame->IsUpdated(), c.fits);
    }
}

TEST(ImageAtlasPacking, BorderRepeatsTheEdgePixels)
{
    Frame frame(64, 64);
    std::unique_ptr<cBitmap> pSrc = MakePattern(5, 3, 9);
    cFrameSubImage* pImage = frame.Add(pSrc.get());
    ASSERT_NE(pImage, nullptr);
    ASSERT_EQ(pImage->GetRect(), cRect2l(1, 1, 5, 3));

    cBitmap* pFrame = frame.mpFrame->GetBitmap();
    // The whole cell: frame pixel (X, Y) shows source pixel (X - 1, Y - 1) clamped to the image.
    for (int y = 0; y < 5; ++y)
    {
        for (int x = 0; x < 7; ++x)
        {
            // Column 0 gives max(-1, 0) = 0 and column 6 gives min(5, 4) = 4, so both border
            // columns repeat the outermost column of the 5 pixel wide source. Clamping x and y
            // separately covers the corners too.
            int lSrcX = std::min(std::max(x - 1, 0), 4);
            int lSrcY = std::min(std::max(y - 1, 0), 2);
            EXPECT_EQ(PixelOf(pFrame, x, y), PatternAt(lSrcX, lSrcY, 9)) << x << "," << y;
        }
    }
    // Outside the cell the frame stays cleared.
    EXPECT_EQ(PixelOf(pFrame, 7, 0), kEmpty);
    EXPECT_EQ(PixelOf(pFrame, 0, 5), kEmpty);
    EXPECT_EQ(PixelOf(pFrame, 63, 63), kEmpty);
}

TEST(ImageAtlasPacking, ClearAddedImagesForgetsEverything)
{
    Frame frame(64, 64);
    std::unique_ptr<cBitmap> pSrc = MakePattern(10, 10);
    cFrameSubImage* pImage = frame.Add(pSrc.get());
    ASSERT_NE(pImage, nullptr);

    frame.mpFrame->ClearAddedImages();
    EXPECT_EQ(frame.mpFrame->GetPicCount(), 0);
    EXPECT_TRUE(frame.mpFrame->GetImageList().empty());
    EXPECT_EQ(pImage->GetBitmapImage(), nullptr);
    // Detached, so it never reaches back into the frame (which is deleted before it here).
    EXPECT_EQ(pImage->GetFrameBitmap(), nullptr);
    EXPECT_EQ(LeafRects(*frame.mpFrame), std::vector<cRect2l>{cRect2l(0, 0, 64, 64)});
    EXPECT_EQ(frame.mpFrame->GetRectTree().GetNodeNum(), 1);
    // Pixel (2, 2) lay inside the image, so the pixels are wiped along with the records.
    EXPECT_EQ(PixelOf(frame.mpFrame->GetBitmap(), 2, 2), kEmpty);

    // An image without its record cannot move; its coordinates stay as they were.
    int lUpdates = pImage->GetUvUpdateCount();
    pImage->UpdateUvs();
    EXPECT_EQ(pImage->GetUvUpdateCount(), lUpdates);
}

TEST(ImageAtlasPacking, SubImageOutlivingItsFrameIsUnlinked)
{
    auto pFrame = std::make_unique<Frame>(64, 64);
    std::unique_ptr<cBitmap> pSrc = MakePattern(10, 10);
    // Added without Frame::Add, so the helper does not know the image, and resetting the helper
    // leaves pImage alive for the checks below.
    cFrameSubImage* pImage = pFrame->mpFrame->AddBitmap(pSrc.get(), L"");
    ASSERT_NE(pImage, nullptr);

    pFrame.reset();
    EXPECT_EQ(pImage->GetBitmapImage(), nullptr);
    EXPECT_EQ(pImage->GetFrameBitmap(), nullptr);
    // Neither touches the deleted frame.
    pImage->Flush();
    delete pImage;
}

//------------------------------------------------------------------
// Texture coordinates and vertices

TEST(ImageAtlasVertices, CoordinatesAndCopies)
{
    Frame frame;
    std::unique_ptr<cBitmap> pSrc = MakePattern(100, 50);
    cFrameSubImage* pImage = frame.Add(pSrc.get());
    ASSERT_NE(pImage, nullptr);

    // The rectangle (1, 1, 100, 50) ends at column 101 and row 51. All four edges are pulled
    // inwards by 0.001, about half a pixel in a 512 frame, which keeps the coordinates away from
    // the edge shared with the border.
    ExpectUvs(pImage, 1.0f / 512 + 0.001f, 1.0f / 512 + 0.001f, 101.0f / 512 - 0.001f,
              51.0f / 512 - 0.001f);

    const tVertexVec& vVtx = pImage->GetVertexVec();
    const cVector3f vPos[4] = {cVector3f(0, 0, 0), cVector3f(100, 0, 0), cVector3f(100, 50, 0),
                               cVector3f(0, 50, 0)};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(vVtx[i].pos, vPos[i]) << i;
        EXPECT_EQ(vVtx[i].col, cColor(1)) << i;
    }

    struct Case
    {
        // A size of (-1, -1) stands for the image's own size: placed at (10, 20), a 100x50 image
        // reaches to (110, 70). With other values both components are used as they are, even a
        // negative one, so the last case has its right edge at x = -1.
        cVector2f pos, size;
        cVector2f corners[4];
    };
    const Case kCases[] = {
        {cVector2f(10, 20),
         cVector2f(-1, -1),
         {cVector2f(10, 20), cVector2f(110, 20), cVector2f(110, 70), cVector2f(10, 70)}},
        {cVector2f(10, 20),
         cVector2f(30, 40),
         {cVector2f(10, 20), cVector2f(40, 20), cVector2f(40, 60), cVector2f(10, 60)}},
        // One component other than -1 is enough to take the size as given.
        {cVector2f(0, 0),
         cVector2f(-1, 8),
         {cVector2f(0, 0), cVector2f(-1, 0), cVector2f(-1, 8), cVector2f(0, 8)}},
    };
    for (const Case& c : kCases)
    {
        tVertexVec vCopy = pImage->GetVertexVecCopy(c.pos, c.size);
        ASSERT_EQ(vCopy.size(), 4u);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(vCopy[i].pos.x, c.corners[i].x) << i;
            EXPECT_FLOAT_EQ(vCopy[i].pos.y, c.corners[i].y) << i;
            EXPECT_EQ(vCopy[i].tex, vVtx[i].tex) << i;
        }
    }
    // The copies leave the image's own vertices alone.
    EXPECT_EQ(pImage->GetVertexVec()[2].pos, cVector3f(100, 50, 0));
}

//------------------------------------------------------------------
// Reorganisation

TEST(ImageAtlasReorganize, DestroyedImageSpaceComesBackBeforeTheNextDraw)
{
    Frame frame;
    std::unique_ptr<cBitmap> pFirstSrc = MakePattern(100, 50, 1);
    std::unique_ptr<cBitmap> pSecondSrc = MakePattern(100, 50, 2);
    cFrameSubImage* pFirst = frame.Add(pFirstSrc.get());
    cFrameSubImage* pSecond = frame.Add(pSecondSrc.get());
    ASSERT_NE(pSecond, nullptr);
    ASSERT_EQ(pSecond->GetRect(), cRect2l(103, 1, 100, 50));
    frame.mpFrame->FlushToTexture();

    frame.Release(pFirst);
    EXPECT_TRUE(frame.mpFrame->GetNeedReorganisation());
    // Until the repack the record of the destroyed image keeps its space.
    EXPECT_EQ(frame.mpFrame->GetImageList().size(), 2u);

    int lUpdates = pSecond->GetUvUpdateCount();
    // Flush does the whole chain: the frame is repacked because its flag is set, this image's
    // coordinates follow its new record, and the frame is flushed to the texture. The survivor
    // moves from x = 103 to x = 1, since it is now the first image packed.
    pSecond->Flush();

    EXPECT_FALSE(frame.mpFrame->GetNeedReorganisation());
    EXPECT_EQ(frame.mpFrame->GetImageList().size(), 1u);
    EXPECT_EQ(frame.mpFrame->GetImagesSinceReorganisation(), 0);
    EXPECT_EQ(pSecond->GetBitmapImage()->mlX, 1);
    EXPECT_EQ(pSecond->GetBitmapImage()->mlY, 1);
    EXPECT_EQ(pSecond->GetRect(), cRect2l(1, 1, 100, 50));
    EXPECT_EQ(pSecond->GetUvUpdateCount(), lUpdates + 1);
    EXPECT_FALSE(pSecond->GetNeedUpdateUvs());
    ExpectUvs(pSecond, 1.0f / 512 + 0.001f, 1.0f / 512 + 0.001f, 101.0f / 512 - 0.001f,
              51.0f / 512 - 0.001f);
    EXPECT_TRUE(HoldsPattern(frame.mpFrame->GetBitmap(), cRect2l(1, 1, 100, 50), 2));
    // (150, 20) lay inside the old place of this image, columns 103 to 202, so finding it empty
    // shows that the frame is wiped before images are drawn again.
    EXPECT_EQ(PixelOf(frame.mpFrame->GetBitmap(), 150, 20), kEmpty);
    // Flush uploads right after the repack; the null texture here just skips it.
    EXPECT_FALSE(frame.mpFrame->IsUpdated());
}

TEST(ImageAtlasReorganize, RepacksLargestSideFirstThenAreaKeepingTies)
{
    Frame frame(128, 128);
    struct Img
    {
        int w, h;
    };
    // Longest sides 10, 30, 20, 30 (the two 30s with equal area), 6.
    const Img kImgs[] = {{10, 10}, {30, 5}, {20, 20}, {5, 30}, {6, 6}};
    std::vector<std::unique_ptr<cBitmap>> vSrc;
    std::vector<cFrameSubImage*> vImages;
    for (int i = 0; i < 5; ++i)
    {
        vSrc.push_back(MakePattern(kImgs[i].w, kImgs[i].h, i * 10));
        vImages.push_back(frame.Add(vSrc.back().get()));
        ASSERT_NE(vImages.back(), nullptr);
    }
    frame.Release(vImages[4]);
    // Called directly instead of through Flush, so the state between repack and upload can be
    // seen: the records hold the new places, while the coordinates still wait for an update and
    // the frame for its upload.
    frame.mpFrame->Reorganize();

    std::vector<cFrameSubImage*> vOrder;
    for (cFBitmapImage* pRecord : frame.mpFrame->GetImageList())
        vOrder.push_back(pRecord->mpSubImage);
    // The two images with longest side 30 also tie on area, 150 each, so they keep the order in
    // which they were added. 20x20 comes after them although its area is the largest.
    EXPECT_EQ(vOrder,
              (std::vector<cFrameSubImage*>{vImages[1], vImages[3], vImages[2], vImages[0]}));
    EXPECT_EQ(vImages[1]->GetBitmapImage()->mlX, 1);
    EXPECT_EQ(vImages[1]->GetBitmapImage()->mlY, 1);
    EXPECT_EQ(frame.mpFrame->GetPicCount(), 4);
    EXPECT_EQ(frame.mTexture.GetPicCount(), 4);
    EXPECT_TRUE(frame.mpFrame->IsUpdated());
    for (int i = 0; i < 4; ++i)
    {
        cFBitmapImage* pRecord = vImages[i]->GetBitmapImage();
        EXPECT_TRUE(vImages[i]->GetNeedUpdateUvs()) << i;
        EXPECT_EQ(vImages[i]->GetFrameBitmap(), frame.mpFrame.get()) << i;
        EXPECT_TRUE(HoldsPattern(frame.mpFrame->GetBitmap(),
                                 cRect2l(pRecord->mlX, pRecord->mlY, pRecord->mlW, pRecord->mlH),
                                 i * 10))
            << i;
    }
}

// Removing an image can make first-fit packing worse in any order. Then nothing may move:
// the images keep their places and pixels instead of one of them showing freed space.
TEST(ImageAtlasReorganize, PackingThatNoLongerFitsKeepsTheLayout)
{
    vyrtest::LogCapture log;
    Frame frame(20, 20);
    // Once the 5x3 image is gone, largest first starts with 10x8 in a 12x10 cell. That leaves
    // rests of 8x10 and 20x10, and the 2x10 image needs a cell 12 rows high, so it fits neither.
    // The previous order fails as well, which is what the logged message reports.
    const int kSizes[4][2] = {{5, 3}, {2, 10}, {6, 1}, {10, 8}};
    std::vector<std::unique_ptr<cBitmap>> vSrc;
    std::vector<cFrameSubImage*> vImages;
    for (int i = 0; i < 4; ++i)
    {
        vSrc.push_back(MakePattern(kSizes[i][0], kSizes[i][1], i * 10));
        vImages.push_back(frame.Add(vSrc.back().get()));
        ASSERT_NE(vImages.back(), nullptr) << i;
    }
    std::vector<cRect2l> vRects;
    std::vector<int> vUpdates;
    for (cFrameSubImage* pImage : vImages)
    {
        vRects.push_back(pImage->GetRect());
        vUpdates.push_back(pImage->GetUvUpdateCount());
    }

    frame.Release(vImages[0]);
    vImages[1]->Flush();

    EXPECT_TRUE(log.Contains("ERROR: When reorganizing images according to previous order an "
                             "image still does not fit!!!\n"));
    for (int i = 1; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        cFBitmapImage* pRecord = vImages[i]->GetBitmapImage();
        ASSERT_NE(pRecord, nullptr);
        EXPECT_EQ(cRect2l(pRecord->mlX, pRecord->mlY, pRecord->mlW, pRecord->mlH), vRects[i]);
        EXPECT_FALSE(vImages[i]->GetNeedUpdateUvs());
        EXPECT_EQ(vImages[i]->GetUvUpdateCount(), vUpdates[i]);
        EXPECT_TRUE(HoldsPattern(frame.mpFrame->GetBitmap(), vRects[i], i * 10));
    }
    // The request is cleared although the repack failed, so the flag does not stay raised over a
    // layout that was kept.
    EXPECT_FALSE(frame.mpFrame->GetNeedReorganisation());
}

//------------------------------------------------------------------
// Uploads and custom frames (need GL)

class ImageAtlasGL : public vyrtest::GLTest
{
};

TEST_F(ImageAtlasGL, FlushUploadsTheFrameOncePerChange)
{
    iTexture* pTexture =
        mpDevice->CreateTexture("ImageFrame", eTextureType_2D, eTextureUsage_Normal);
    ASSERT_NE(pTexture, nullptr);
    cFrameTexture frameTexture(pTexture, 0, nullptr, false);
    cBitmap* pBitmap = new cBitmap();
    pBitmap->CreateData(cVector3l(64, 32, 1), ePixelFormat_RGBA, 0, 0);
    cFrameBitmap frame(pBitmap, &frameTexture, 0);

    std::unique_ptr<cBitmap> pSrc = MakePattern(4, 3, 5);
    std::unique_ptr<cFrameSubImage> pImage(frame.AddBitmap(pSrc.get(), L""));
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(pImage->GetTexture(), pTexture);

    // The texture was created without a size; this first upload gives it the 64x32 of the frame
    // bitmap and leaves its wrapping on clamp.
    pImage->Flush();
    EXPECT_FALSE(frame.IsUpdated());
    EXPECT_EQ(pTexture->GetWidth(), 64);
    EXPECT_EQ(pTexture->GetHeight(), 32);
    EXPECT_EQ(pTexture->GetWrapS(), eTextureWrap_ClampToEdge);
    EXPECT_EQ(pTexture->GetWrapT(), eTextureWrap_ClampToEdge);

    std::vector<Rgba> vTexels = vyrtest::ReadTexels(pTexture, vyrtest::HandleOf(pTexture));
    ASSERT_EQ(vTexels.size(), 64u * 32u);
    EXPECT_EQ(vTexels[0], PatternAt(0, 0, 5));          // border corner
    // Texel (3, 2) minus the one-pixel border is source pixel (2, 1); the index is row * 64 +
    // column.
    EXPECT_EQ(vTexels[2 * 64 + 3], PatternAt(2, 1, 5)); // inside
    EXPECT_EQ(vTexels[31 * 64 + 63], kEmpty);
    EXPECT_EQ(vyrtest::GLTestContext::TakeGLError(), unsigned(GL_NO_ERROR));

    // Nothing changed since: no second upload.
    EXPECT_FALSE(frame.FlushToTexture());
    pImage.reset();
}

TEST_F(ImageAtlasGL, CustomFramesHandOutRectanglesOfTheirTexture)
{
    iTexture* pTexture = mpDevice->CreateTexture("FontPage", eTextureType_2D, eTextureUsage_Normal);
    ASSERT_NE(pTexture, nullptr);
    std::unique_ptr<cBitmap> pPage = vyrtest::MakeRgbaBitmap(256, 128, Rgba{1, 2, 3, 4});
    ASSERT_TRUE(pTexture->CreateFromBitmap(pPage.get()));

    cFrameTexture custom(pTexture, 9, nullptr, true);
    // A custom frame does no packing: the caller names the rectangle, and it is taken without a
    // border. The image starts with a user count of 1, where a packed image starts at 0, and it
    // has no frame bitmap behind it.
    std::unique_ptr<cFrameSubImage> pGlyph(
        custom.CreateCustomImage(cVector2l(64, 32), cVector2l(16, 8)));
    ASSERT_NE(pGlyph, nullptr);
    EXPECT_EQ(pGlyph->GetUserCount(), 1u);
    EXPECT_EQ(custom.GetPicCount(), 1);
    EXPECT_EQ(pGlyph->GetRect(), cRect2l(64, 32, 16, 8));
    EXPECT_EQ(pGlyph->GetFrameSize(), cVector2l(256, 128));
    EXPECT_EQ(pGlyph->GetFrameHandle(), 9);
    EXPECT_EQ(pGlyph->GetFrameBitmap(), nullptr);
    EXPECT_EQ(pGlyph->GetTexture(), pTexture);
    EXPECT_TRUE(pGlyph->GetName().empty());
    // 64 / 256 and 32 / 128 both give 0.25, and the far edges 80 / 256 and 40 / 128 both give
    // 0.3125, moved inwards by the same 0.001 as for packed images.
    ExpectUvs(pGlyph.get(), 0.25f + 0.001f, 0.25f + 0.001f, 0.3125f - 0.001f, 0.3125f - 0.001f);
    // Nothing to upload or repack for a custom frame's image.
    pGlyph->Flush();

    cFrameTexture packed(nullptr, 1, nullptr, false);
    EXPECT_EQ(packed.CreateCustomImage(cVector2l(0, 0), cVector2l(4, 4)), nullptr);
    EXPECT_EQ(packed.GetPicCount(), 0);
}

//------------------------------------------------------------------
// The packing tree

TEST(ImageAtlasBinTree, DeleteNodeUnlinksAndCountsTheSubtree)
{
    BinTree<int> tree;
    // Insert places the root and returns null once there is one; further nodes go in through
    // InsertAt with a parent and a child slot. The finished tree has 1 and 2 under 0, 3 and 4
    // under 1, and 5 and 6 under 4.
    BinTreeNode<int>* pRoot = tree.Insert(0);
    EXPECT_EQ(tree.Insert(99), nullptr);
    BinTreeNode<int>* pA = tree.InsertAt(1, pRoot, 0);
    tree.InsertAt(2, pRoot, 1);
    tree.InsertAt(3, pA, 0);
    BinTreeNode<int>* pB = tree.InsertAt(4, pA, 1);
    tree.InsertAt(5, pB, 0);
    tree.InsertAt(6, pB, 1);
    EXPECT_EQ(tree.GetNodeNum(), 7);

    std::vector<int> vLeaves;
    for (BinTreeNode<int>* pNode : tree.GetLeafList())
        vLeaves.push_back(*pNode->GetData());
    // Leaves come depth first with slot 0 before slot 1, not in order of insertion, so 2 is last.
    EXPECT_EQ(vLeaves, (std::vector<int>{3, 5, 6, 2}));
    // GetChildNum is the slot of the node within its parent, not the number of its children: pB
    // sits in slot 1 and has two children.
    EXPECT_EQ(pB->GetChildNum(), 1);
    EXPECT_EQ(pB->GetParent(), pA);

    // The count covers the node itself and everything below it: 1, 3, 4, 5 and 6. pA and pB must
    // not be used from here on. The parent's slot is nulled, so the leaf list no longer reaches
    // the removed part.
    EXPECT_EQ(tree.DeleteNode(pA), 5);
    EXPECT_EQ(tree.GetNodeNum(), 2);
    EXPECT_EQ(pRoot->GetChild(0), nullptr);
    vLeaves.clear();
    for (BinTreeNode<int>* pNode : tree.GetLeafList())
        vLeaves.push_back(*pNode->GetData());
    EXPECT_EQ(vLeaves, std::vector<int>{2});

    EXPECT_EQ(tree.Clear(), 2);
    EXPECT_EQ(tree.GetRoot(), nullptr);
    EXPECT_TRUE(tree.GetLeafList().empty());
}
