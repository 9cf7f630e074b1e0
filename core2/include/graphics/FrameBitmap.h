#pragma once
// The main-memory side of a packed atlas frame: a bitmap of the frame's size into which
// images are copied, and the binary tree of free and used rectangles that places them.
//
// Placement is first fit over the tree's leaves, and every image gets a one-pixel border of
// its own edge pixels so that filtering never pulls in a neighbour. Space of destroyed images
// is only reused after Reorganize, which repacks the remaining images largest first.
#include <list>
#include <vector>

#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBitmap;
    class cFrameTexture;
    class cFrameSubImage;

    //------------------------------------------------------------------
    // Binary tree

    template <class T> class BinTreeNode
    {
    public:
        BinTreeNode(const T& aData, BinTreeNode* apParent, int alChildNum)
            : mpParent(apParent), mData(aData), mlChildNum(alChildNum)
        {
        }

        BinTreeNode(const BinTreeNode&) = delete;
        BinTreeNode& operator=(const BinTreeNode&) = delete;

        // 0 is the first child, 1 the second.
        BinTreeNode* GetChild(int alIdx) const { return alIdx == 0 ? mpFirst : mpSecond; }
        BinTreeNode* GetParent() const { return mpParent; }
        bool HasChildren() const { return mpFirst != nullptr || mpSecond != nullptr; }
        // Which child of its parent this node is.
        int GetChildNum() const { return mlChildNum; }

        T* GetData() { return &mData; }
        const T* GetData() const { return &mData; }

    private:
        template <class> friend class BinTree;

        BinTreeNode* mpFirst = nullptr;
        BinTreeNode* mpSecond = nullptr;
        BinTreeNode* mpParent;
        T mData;
        int mlChildNum;
    };

    template <class T> class BinTree
    {
    public:
        typedef BinTreeNode<T> tNode;
        typedef std::vector<tNode*> tNodeVec;

        BinTree() = default;
        ~BinTree() { Clear(); }

        BinTree(const BinTree&) = delete;
        BinTree& operator=(const BinTree&) = delete;

        // The root when the tree is empty; otherwise nothing happens and null is returned.
        tNode* Insert(const T& aData)
        {
            if (mpRoot != nullptr)
                return nullptr;
            mpRoot = new tNode(aData, nullptr, 0);
            ++mlNumOfNodes;
            return mpRoot;
        }

        // Sets child alIdx (0 or 1) of apNode, replacing any subtree that was there.
        tNode* InsertAt(const T& aData, tNode* apNode, int alIdx)
        {
            tNode*& pSlot = alIdx == 0 ? apNode->mpFirst : apNode->mpSecond;
            if (pSlot != nullptr)
                DeleteNode(pSlot);
            pSlot = new tNode(aData, apNode, alIdx);
            ++mlNumOfNodes;
            return pSlot;
        }

        // Deletes the node and its subtree and unlinks it from its parent; returns how many
        // nodes went.
        int DeleteNode(tNode* apNode)
        {
            if (apNode == nullptr)
                return 0;
            if (apNode->mpParent != nullptr)
            {
                if (apNode->mpParent->mpFirst == apNode)
                    apNode->mpParent->mpFirst = nullptr;
                else if (apNode->mpParent->mpSecond == apNode)
                    apNode->mpParent->mpSecond = nullptr;
            }
            else if (apNode == mpRoot)
            {
                mpRoot = nullptr;
            }

            // Packing trees get deep (two levels per image in a row), so no recursion.
            int lCount = 0;
            tNodeVec vStack(1, apNode);
            while (!vStack.empty())
            {
                tNode* pNode = vStack.back();
                vStack.pop_back();
                if (pNode->mpFirst != nullptr)
                    vStack.push_back(pNode->mpFirst);
                if (pNode->mpSecond != nullptr)
                    vStack.push_back(pNode->mpSecond);
                delete pNode;
                ++lCount;
            }
            mlNumOfNodes -= lCount;
            mvLeaves.clear();
            return lCount;
        }

        int Clear() { return DeleteNode(mpRoot); }

        tNode* GetRoot() const { return mpRoot; }
        int GetNodeNum() const { return mlNumOfNodes; }

        // Every node without children, depth first, first child before second. Rebuilt on
        // each call; valid until the tree changes.
        tNodeVec& GetLeafList()
        {
            mvLeaves.clear();
            if (mpRoot != nullptr)
                PopulateLeafList(mpRoot);
            return mvLeaves;
        }

    private:
        void PopulateLeafList(tNode* apNode)
        {
            tNodeVec vStack(1, apNode);
            while (!vStack.empty())
            {
                tNode* pNode = vStack.back();
                vStack.pop_back();
                if (!pNode->HasChildren())
                {
                    mvLeaves.push_back(pNode);
                    continue;
                }
                if (pNode->mpSecond != nullptr)
                    vStack.push_back(pNode->mpSecond);
                if (pNode->mpFirst != nullptr)
                    vStack.push_back(pNode->mpFirst);
            }
        }

        int mlNumOfNodes = 0;
        tNode* mpRoot = nullptr;
        tNodeVec mvLeaves;
    };

    //------------------------------------------------------------------
    // Packing records

    // A rectangle of the packing tree. The handle tells the node's state: -1 free root, -2 the
    // strip cut off the top of a split node, -3 the rest below it, -4 the strip right of the
    // image, 1 a free node taken whole by an image, 2 the image's part of a split strip.
    // Negative handles are free.
    class cFBitmapRect
    {
    public:
        cFBitmapRect() = default;
        cFBitmapRect(int alX, int alY, int alW, int alH, int alHandle)
            : mRect(alX, alY, alW, alH), mlHandle(alHandle)
        {
        }

        bool IsFree() const { return mlHandle < 0; }

        cRect2l mRect;
        int mlHandle = -1;
    };

    typedef BinTree<cFBitmapRect> tRectTree;
    typedef BinTreeNode<cFBitmapRect> tRectTreeNode;

    // One image placed in the frame bitmap: its pixels without the border, and the sub image
    // that shows it (null once that is destroyed).
    class cFBitmapImage
    {
    public:
        cFBitmapImage(int alX, int alY, int alW, int alH)
            : mlX(alX), mlY(alY), mlW(alW), mlH(alH), mpSubImage(nullptr)
        {
        }
        // Clears the sub image's links to this record and to the frame.
        ~cFBitmapImage();

        cFBitmapImage(const cFBitmapImage&) = delete;
        cFBitmapImage& operator=(const cFBitmapImage&) = delete;

        int mlX, mlY, mlW, mlH;
        cFrameSubImage* mpSubImage;
    };

    typedef std::list<cFBitmapImage*> tFBitmapImageList;
    typedef tFBitmapImageList::iterator tFBitmapImageListIt;

    //------------------------------------------------------------------
    // Frame bitmap

    class cFrameBitmap
    {
    public:
        // Takes ownership of apBitmap (RGBA, the frame's size) and clears it to magenta with
        // zero alpha. apFrameTexture is not owned.
        cFrameBitmap(cBitmap* apBitmap, cFrameTexture* apFrameTexture, int alHandle);
        // Deletes the records (the sub images lose their link to them), the bitmap and the tree.
        ~cFrameBitmap();

        cFrameBitmap(const cFrameBitmap&) = delete;
        cFrameBitmap& operator=(const cFrameBitmap&) = delete;

        // Packs apSrc with a one-pixel border. Without apSubImage a new sub image (no users,
        // not registered) is returned; with one (a repack) that image is re-linked and null is
        // returned. abFitted, when given, tells whether the image found room; a full frame
        // gives null and changes nothing.
        cFrameSubImage* AddBitmap(cBitmap* apSrc, const tWString& asFullPath,
                                  cFrameSubImage* apSubImage = nullptr, bool* apFitted = nullptr);

        // True when an image rectangle would leave less than the minimum leftover in both
        // directions of the node, so the node is taken whole.
        bool MinimumFit(const cRect2l& aImageRect, const cRect2l& aNodeRect) const;

        // Uploads the bitmap when it changed since the last upload; true when it uploaded.
        bool FlushToTexture();
        // A pending reorganisation, then FlushToTexture.
        bool UpdateBeforeDraw();

        // Forgets every image: clears the bitmap, the records and the tree. The sub images
        // lose their links to the frame.
        void ClearAddedImages();
        // Repacks the images that still have a sub image, largest first, falling back to their
        // old order. When neither order fits them all, the frame is left exactly as it was
        // (with an error line): no image ever loses its pixels.
        void Reorganize();

        bool IsUpdated() const { return mbIsUpdated; }
        bool IsFull() const { return mbIsFull; }
        bool IsLocked() const { return mbIsLocked; }
        void SetLocked(bool abX) { mbIsLocked = abX; }
        bool GetNeedReorganisation() const { return mbNeedReorganisation; }
        void SetNeedReorganisation() { mbNeedReorganisation = true; }
        int GetImagesSinceReorganisation() const { return mlImagesSinceReorganisation; }

        int GetPicCount() const { return mlPicCount; }
        void DecPicCount()
        {
            if (mlPicCount > 0)
                --mlPicCount;
        }

        int GetHandle() const { return mlHandle; }
        cBitmap* GetBitmap() const { return mpBitmap; }
        cFrameTexture* GetFrameTexture() const { return mpFrameTexture; }
        tRectTree& GetRectTree() { return mRects; }
        const tFBitmapImageList& GetImageList() const { return mlstImages; }

    private:
        void ResetTree();

        int mlPicCount;
        cBitmap* mpBitmap;
        cFrameTexture* mpFrameTexture;
        tRectTree mRects;
        tFBitmapImageList mlstImages;
        int mlMinHole;
        int mlHandle;
        bool mbIsFull;
        bool mbIsUpdated;
        bool mbIsLocked;
        bool mbNeedReorganisation;
        int mlImagesSinceReorganisation;
    };

    typedef std::list<cFrameBitmap*> tFrameBitmapList;
    typedef tFrameBitmapList::iterator tFrameBitmapListIt;
} // namespace vyr
