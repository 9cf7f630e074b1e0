/*
 * Packs many small images into one large bitmap and keeps the texture made from it up to date. A
 * tree of rectangles tracks free space: AddBitmap claims a leaf through PlaceInTree, copies the
 * pixels with a border and adds a record linked to a sub image. Destroyed sub images leave
 * unlinked records behind, and Reorganize packs the live ones afresh. Changes are only flagged at
 * first; UpdateBeforeDraw does the repack and then the upload, in that order, so the texture gets
 * the new layout. Record and sub image point at each other, and both links must change together.
 */
#include "graphics/FrameBitmap.h"

#include <algorithm>
#include <set>

#include "graphics/Bitmap.h"
#include "graphics/FrameSubImage.h"
#include "graphics/FrameTexture.h"
#include "graphics/Texture.h"
#include "math/Math.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    // A copy of one image's pixels while its frame is repacked.
    class cBitmapSubImageComb
    {
    public:
        cBitmapSubImageComb(cBitmap* apBitmap, cFrameSubImage* apSubImage)
            : mpBitmap(apBitmap), mpSubImage(apSubImage)
        {
        }
        ~cBitmapSubImageComb() { delete mpBitmap; }

        // The destructor deletes the bitmap, so a copy would delete it twice. The sub image is
        // only borrowed.
        cBitmapSubImageComb(const cBitmapSubImageComb&) = delete;
        cBitmapSubImageComb& operator=(const cBitmapSubImageComb&) = delete;

        cBitmap* mpBitmap;
        cFrameSubImage* mpSubImage;
    };

    // Larger longest side first, then larger area.
    class cFrameBitmapCompare
    {
    public:
        // A 64x8 image comes before a 32x32 one, since 64 beats 32, and 32x32 comes before 32x16
        // by area.
        bool operator()(const cBitmapSubImageComb* apA, const cBitmapSubImageComb* apB) const
        {
            const int lMaxA = std::max(apA->mpBitmap->GetWidth(), apA->mpBitmap->GetHeight());
            const int lMaxB = std::max(apB->mpBitmap->GetWidth(), apB->mpBitmap->GetHeight());
            if (lMaxA != lMaxB)
                return lMaxA > lMaxB;
            const int64_t lAreaA = int64_t(apA->mpBitmap->GetWidth()) * apA->mpBitmap->GetHeight();
            const int64_t lAreaB = int64_t(apB->mpBitmap->GetWidth()) * apB->mpBitmap->GetHeight();
            return lAreaA > lAreaB;
        }
    };

    namespace
    {
        const cColor kClearColor(1, 0, 1, 0);

        // Claims the node for an image of alW x alH pixels plus border: the first free leaf
        // that holds it, taken whole when the leftover is small, else split into the image's
        // cell, the rest of its strip and the rest below. Null when no leaf holds it.
        tRectTreeNode* PlaceInTree(tRectTree& aTree, const cFrameBitmap& aFrame, int alW, int alH)
        {
            tRectTree::tNodeVec& vLeaves = aTree.GetLeafList();

            tRectTreeNode* pNode = nullptr;
            for (size_t i = 0; i < vLeaves.size(); ++i)
            {
                const cFBitmapRect* pRect = vLeaves[i]->GetData();
                if (!pRect->IsFree())
                    continue;
                // The extra 2 is one border pixel on each side, so a 30x20 image needs a 32x22
                // cell.
                cRect2l cell(pRect->mRect.x, pRect->mRect.y, alW + 2, alH + 2);
                if (cMath::CheckRectFit(cell, pRect->mRect))
                {
                    pNode = vLeaves[i];
                    break;
                }
            }
            if (pNode == nullptr)
                return nullptr;

            cFBitmapRect* pRect = pNode->GetData();
            const cRect2l leaf = pRect->mRect;
            const cRect2l cell(leaf.x, leaf.y, alW + 2, alH + 2);

            if (aFrame.MinimumFit(cell, leaf))
            {
                // The node shrinks to the cell, and the thin remainder stays unused until the tree
                // is reset.
                pRect->mRect = cell;
                pRect->mlHandle = 1;
                return pNode;
            }

            // A 32x22 cell in a 64x64 leaf at 0,0 gives a strip of 64x22 and a rest of 64x42
            // below; the strip then divides into the cell and a free 32x22 piece at x 32.
            tRectTreeNode* pStrip =
                aTree.InsertAt(cFBitmapRect(leaf.x, leaf.y, leaf.w, cell.h, -2), pNode, 0);
            aTree.InsertAt(cFBitmapRect(leaf.x, leaf.y + cell.h, leaf.w, leaf.h - cell.h, -3),
                           pNode, 1);
            tRectTreeNode* pImage =
                aTree.InsertAt(cFBitmapRect(cell.x, cell.y, cell.w, cell.h, 2), pStrip, 0);
            aTree.InsertAt(cFBitmapRect(leaf.x + cell.w, leaf.y, leaf.w - cell.w, cell.h, -4),
                           pStrip, 1);
            return pImage;
        }

        // Whether the images, packed in this order into an empty frame, all find room.
        bool AllFit(const std::vector<cBitmapSubImageComb*>& avImages, const cFrameBitmap& aFrame,
                    const cVector2l& avSize)
        {
            // Uses the same PlaceInTree and a root of the same size as the frame's real tree, so
            // an order that fits here also fits in AddBitmap. That is why Reorganize does not look
            // at bFitted.
            tRectTree tree;
            tree.Insert(cFBitmapRect(0, 0, avSize.x, avSize.y, -1));
            for (size_t i = 0; i < avImages.size(); ++i)
            {
                const cBitmap* pBmp = avImages[i]->mpBitmap;
                if (PlaceInTree(tree, aFrame, pBmp->GetWidth(), pBmp->GetHeight()) == nullptr)
                    return false;
            }
            return true;
        }
    } // namespace

    //------------------------------------------------------------------

    cFBitmapImage::~cFBitmapImage()
    {
        // Without its record the sub image is no longer in the frame; a repack links it again.
        // Keeping the frame pointer would let it reach a frame that may be deleted by then.
        if (mpSubImage != nullptr && mpSubImage->mpBitmapImage == this)
        {
            mpSubImage->mpBitmapImage = nullptr;
            mpSubImage->mpFrameBitmap = nullptr;
        }
    }

    //------------------------------------------------------------------

    cFrameBitmap::cFrameBitmap(cBitmap* apBitmap, cFrameTexture* apFrameTexture, int alHandle)
        : mlPicCount(0), mpBitmap(apBitmap), mpFrameTexture(apFrameTexture), mlMinHole(6),
          mlHandle(alHandle), mbIsFull(false), mbIsUpdated(false), mbIsLocked(false),
          mbNeedReorganisation(false), mlImagesSinceReorganisation(0)
    {
        // The frame owns apBitmap from here on and wipes it, so it must not be null and its
        // earlier pixels are lost.
        mpBitmap->Clear(kClearColor, 0, 0);
        ResetTree();
    }

    cFrameBitmap::~cFrameBitmap()
    {
        // Deleting the records unlinks their sub images from this frame.
        STLDeleteAll(mlstImages);
        delete mpBitmap;
    }

    void cFrameBitmap::ResetTree()
    {
        mRects.Clear();
        mRects.Insert(cFBitmapRect(0, 0, mpBitmap->GetWidth(), mpBitmap->GetHeight(), -1));
    }

    // Both leftovers must be under mlMinHole, which is 6. A 32x22 cell in a 36x25 leaf leaves 4
    // and 3, so the leaf is taken whole; in a 36x40 leaf it leaves 18 in height, so the leaf is
    // split.
    bool cFrameBitmap::MinimumFit(const cRect2l& aImageRect, const cRect2l& aNodeRect) const
    {
        return aNodeRect.w - aImageRect.w < mlMinHole && aNodeRect.h - aImageRect.h < mlMinHole;
    }

    // Without apSubImage a new sub image is made and returned. With it, that image is linked to
    // the new record and the return value is null even on success, so only apFitted tells the
    // outcome. A null source or a lack of room leaves the frame unchanged.
    cFrameSubImage* cFrameBitmap::AddBitmap(cBitmap* apSrc, const tWString& asFullPath,
                                            cFrameSubImage* apSubImage, bool* apFitted)
    {
        if (apFitted != nullptr)
            *apFitted = false;
        if (apSrc == nullptr)
            return nullptr;

        const int lW = apSrc->GetWidth();
        const int lH = apSrc->GetHeight();
        tRectTreeNode* pNode = PlaceInTree(mRects, *this, lW, lH);
        if (pNode == nullptr)
            return nullptr;

        const int lX = pNode->GetData()->mRect.x;
        const int lY = pNode->GetData()->mRect.y;

        // Border of repeated edge pixels: corners, edges, then the image itself.
        mpBitmap->Blit(apSrc, cVector3l(lX, lY, 0), cVector3l(1, 1, 1), cVector3l(0, 0, 0));
        // For a 30x20 image in a node at 0,0 the border lies in columns 0 and 31 and rows 0 and
        // 21, and the image starts at 1,1. Filtering at the image's edge then blends with like
        // pixels, not with a neighbour's.
        mpBitmap->Blit(apSrc, cVector3l(lX + lW + 1, lY, 0), cVector3l(1, 1, 1),
                       cVector3l(lW - 1, 0, 0));
        mpBitmap->Blit(apSrc, cVector3l(lX + lW + 1, lY + lH + 1, 0), cVector3l(1, 1, 1),
                       cVector3l(lW - 1, lH - 1, 0));
        mpBitmap->Blit(apSrc, cVector3l(lX, lY + lH + 1, 0), cVector3l(1, 1, 1),
                       cVector3l(0, lH - 1, 0));
        mpBitmap->Blit(apSrc, cVector3l(lX + 1, lY, 0), cVector3l(lW, 1, 1), cVector3l(0, 0, 0));
        mpBitmap->Blit(apSrc, cVector3l(lX + 1, lY + lH + 1, 0), cVector3l(lW, 1, 1),
                       cVector3l(0, lH - 1, 0));
        mpBitmap->Blit(apSrc, cVector3l(lX, lY + 1, 0), cVector3l(1, lH, 1), cVector3l(0, 0, 0));
        mpBitmap->Blit(apSrc, cVector3l(lX + lW + 1, lY + 1, 0), cVector3l(1, lH, 1),
                       cVector3l(lW - 1, 0, 0));
        mpBitmap->Blit(apSrc, cVector3l(lX + 1, lY + 1, 0), cVector3l(lW, lH, 1),
                       cVector3l(0, 0, 0));

        // The record holds the rectangle without its border, which is what Reorganize copies out
        // and UpdateUvs maps.
        cFBitmapImage* pRecord = new cFBitmapImage(lX + 1, lY + 1, lW, lH);
        mlstImages.push_back(pRecord);
        if (apSubImage != nullptr)
        {
            pRecord->mpSubImage = apSubImage;
            apSubImage->mpBitmapImage = pRecord;
            apSubImage->mpFrameBitmap = this;
        }

        ++mlImagesSinceReorganisation;
        ++mlPicCount;
        if (mpFrameTexture != nullptr)
            mpFrameTexture->SetPicCount(mlPicCount);

        if (apFitted != nullptr)
            *apFitted = true;
        if (apSubImage != nullptr)
            return nullptr;

        cFrameSubImage* pImage = new cFrameSubImage(
            cString::To8Char(apSrc->GetFileName()), asFullPath, mpFrameTexture, this,
            cRect2l(lX + 1, lY + 1, lW, lH), cVector2l(mpBitmap->GetWidth(), mpBitmap->GetHeight()),
            mlHandle, pRecord);
        // Only the path for a new image sets the flag; Reorganize, which uses the other path, sets
        // it itself after placing all images.
        mbIsUpdated = true;
        return pImage;
    }

    bool cFrameBitmap::FlushToTexture()
    {
        if (!mbIsUpdated)
            return false;
        // Cleared before the upload, so a failed one is not repeated on each draw but waits for
        // the next change to the pixels.
        mbIsUpdated = false;

        iTexture* pTexture = mpFrameTexture != nullptr ? mpFrameTexture->GetTexture() : nullptr;
        if (pTexture == nullptr)
            return false;

        // A failed upload has logged already; reporting it as done would hide it.
        const bool bUploaded = pTexture->CreateFromBitmap(mpBitmap);
        pTexture->SetWrapS(eTextureWrap_ClampToEdge);
        pTexture->SetWrapT(eTextureWrap_ClampToEdge);
        return bUploaded;
    }

    // Returns true only when an upload took place and succeeded.
    bool cFrameBitmap::UpdateBeforeDraw()
    {
        if (mbNeedReorganisation)
        {
            Reorganize();
            // Cleared even when the repack found no room, so it is not tried again until another
            // sub image asks for it.
            mbNeedReorganisation = false;
        }
        return FlushToTexture();
    }

    // Deleting the records cuts their sub images loose, so a caller who wants to keep the images
    // must hold the pointers and pixels itself, as Reorganize does.
    void cFrameBitmap::ClearAddedImages()
    {
        mpBitmap->Clear(kClearColor, 0, 0);
        mlPicCount = 0;
        STLDeleteAll(mlstImages);
        ResetTree();
    }

    void cFrameBitmap::Reorganize()
    {
        // Copy out the live images; records of destroyed ones are dropped, which is how
        // their space comes back.
        std::vector<cBitmapSubImageComb*> vOldOrder;
        // A multiset keeps images of equal size; a set would drop all but one of them.
        std::multiset<cBitmapSubImageComb*, cFrameBitmapCompare> setSorted;
        for (tFBitmapImageListIt it = mlstImages.begin(); it != mlstImages.end(); ++it)
        {
            cFBitmapImage* pRecord = *it;
            if (pRecord->mpSubImage == nullptr)
                continue;

            cBitmap* pCopy = new cBitmap();
            pCopy->CreateData(cVector3l(pRecord->mlW, pRecord->mlH, 1), ePixelFormat_RGBA, 0, 0);
            pCopy->Blit(mpBitmap, cVector3l(0, 0, 0), cVector3l(pRecord->mlW, pRecord->mlH, 1),
                        cVector3l(pRecord->mlX, pRecord->mlY, 0));

            cBitmapSubImageComb* pComb = new cBitmapSubImageComb(pCopy, pRecord->mpSubImage);
            // vOldOrder owns these objects; the sorted containers hold the same pointers and must
            // not delete them.
            vOldOrder.push_back(pComb);
            setSorted.insert(pComb);
        }
        std::vector<cBitmapSubImageComb*> vSorted(setSorted.begin(), setSorted.end());

        // Try the packing on a scratch tree first. Clearing the frame for a packing that
        // then fails would leave an image drawing from pixels that now belong to others.
        const cVector2l vSize(mpBitmap->GetWidth(), mpBitmap->GetHeight());
        const std::vector<cBitmapSubImageComb*>* pOrder = nullptr;
        // Placing large images first usually packs tighter, but not always, so the order of the
        // records serves as second choice.
        if (AllFit(vSorted, *this, vSize))
            pOrder = &vSorted;
        else if (AllFit(vOldOrder, *this, vSize))
            pOrder = &vOldOrder;

        if (pOrder == nullptr)
        {
            Error("When reorganizing images according to previous order an image still does "
                  "not fit!!!\n");
            // The frame keeps its layout; only the space of destroyed images stays unused.
            mlImagesSinceReorganisation = 0;
            STLDeleteAll(vOldOrder);
            return;
        }

        ClearAddedImages();
        for (size_t i = 0; i < pOrder->size(); ++i)
        {
            cBitmapSubImageComb* pComb = (*pOrder)[i];
            bool bFitted = false;
            AddBitmap(pComb->mpBitmap, pComb->mpSubImage->GetFullPath(), pComb->mpSubImage,
                      &bFitted);
        }

        for (tFBitmapImageListIt it = mlstImages.begin(); it != mlstImages.end(); ++it)
        {
            // The sub images still hold texture coordinates for their old places; they recompute
            // them in their next Flush.
            if ((*it)->mpSubImage != nullptr)
                (*it)->mpSubImage->SetNeedUpdateUvs();
        }

        STLDeleteAll(vOldOrder);
        mlImagesSinceReorganisation = 0;
        mbIsUpdated = true;
    }
} // namespace vyr
