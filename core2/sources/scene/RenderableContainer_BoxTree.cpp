#include "scene/RenderableContainer_BoxTree.h"

#include <algorithm>
#include <vector>

#include "graphics/LowLevelGraphics.h"
#include "graphics/Renderer.h"
#include "math/Math.h"
#include "scene/RenderableContainerDebug.h"

namespace vyr
{
    namespace
    {
        float Axis(const cVector3f& avV, int alAxis)
        {
            return alAxis == 0 ? avV.x : (alAxis == 1 ? avV.y : avV.z);
        }

        // Which side of a cut an object spanning afLo to afHi goes to: 0 above, 1 below, 2 both
        // when it reaches too far over the cut on each side.
        int SplitGroup(float afLo, float afHi, float afCut, float afNodeSide,
                       float afOverlapFraction)
        {
            if (afCut <= afLo)
                return 0;
            if (afCut >= afHi)
                return 1;
            const float fAbove = afHi - afCut;
            const float fBelow = afCut - afLo;
            if (std::min(fAbove, fBelow) / afNodeSide <= afOverlapFraction)
                return fAbove > fBelow ? 0 : 1;
            return 2;
        }

        float Longest(const cVector3f& avV)
        {
            return std::max(avV.x, std::max(avV.y, avV.z));
        }

        void ObjectsMinMax(const tRenderableList& alstObjects, cVector3f& avMin, cVector3f& avMax)
        {
            avMin = cVector3f(100000, 100000, 100000);
            avMax = cVector3f(-100000, -100000, -100000);
            for (iRenderable* pObject : alstObjects)
            {
                cBoundingVolume* pBV = pObject->GetBoundingVolume();
                cMath::ExpandAABB(avMin, avMax, pBV->GetMin(), pBV->GetMax());
            }
        }

        cVector3f ObjectsSize(const tRenderableList& alstObjects)
        {
            cVector3f vMin, vMax;
            ObjectsMinMax(alstObjects, vMin, vMax);
            return vMax - vMin;
        }

        bool SortFunc_X(iRenderable* apA, iRenderable* apB)
        {
            return apA->GetBoundingVolume()->GetWorldCenter().x <
                   apB->GetBoundingVolume()->GetWorldCenter().x;
        }
        bool SortFunc_Y(iRenderable* apA, iRenderable* apB)
        {
            return apA->GetBoundingVolume()->GetWorldCenter().y <
                   apB->GetBoundingVolume()->GetWorldCenter().y;
        }
        bool SortFunc_Z(iRenderable* apA, iRenderable* apB)
        {
            return apA->GetBoundingVolume()->GetWorldCenter().z <
                   apB->GetBoundingVolume()->GetWorldCenter().z;
        }
        typedef bool (*tSortFunc)(iRenderable*, iRenderable*);
        const tSortFunc gvSortFunctions[3] = {SortFunc_X, SortFunc_Y, SortFunc_Z};

        int glDrawLevel = 0;
        int glCount = 0;
    } // namespace

    cRCNode_BoxTree::cRCNode_BoxTree()
    {
        mbMaintainsProperties = true;
    }

    cRCNode_BoxTree::~cRCNode_BoxTree()
    {
        STLDeleteAll(mlstChildNodes);
    }

    cBoxTreeTempNode::~cBoxTreeTempNode()
    {
        STLDeleteAll(mlstChildren);
    }

    //------------------------------------------------------------------

    cRenderableContainer_BoxTree::cRenderableContainer_BoxTree()
        : mpRoot(nullptr), mlMaxLeafObjects(12), mfMinNodeSide(3.0f), mfMaxLeafSide(30.0f),
          mfOverlapFraction(0.03f), mlExhaustiveCutLimit(200), mfWideObjectFraction(0.8f),
          mpObjectCallback(new cRenderableContainerObjectCallback())
    {
        mpRoot = CreateRoot();
    }

    cRenderableContainer_BoxTree::~cRenderableContainer_BoxTree()
    {
        delete mpRoot;
        delete mpObjectCallback;
    }

    cRCNode_BoxTree* cRenderableContainer_BoxTree::CreateRoot()
    {
        cRCNode_BoxTree* pRoot = new cRCNode_BoxTree();
        pRoot->mfViewDistance = 0;
        pRoot->mbInsideNearPlane = true;
        return pRoot;
    }

    void cRenderableContainer_BoxTree::Add(iRenderable* apRenderable)
    {
        mlstObjects.push_back(apRenderable);
    }

    void cRenderableContainer_BoxTree::Remove(iRenderable* apRenderable)
    {
        tRenderableListIt it = std::find(mlstObjects.begin(), mlstObjects.end(), apRenderable);
        if (it == mlstObjects.end())
            return;
        mlstObjects.erase(it);

        // A compiled leaf would otherwise keep a pointer that outlives the object.
        iRenderableContainerNode* pNode = apRenderable->mpRenderContainerNode;
        if (pNode != nullptr && apRenderable->GetRenderCallback() == mpObjectCallback)
        {
            pNode->EraseObject(apRenderable);
            PushUpNeedPropertyUpdate(pNode);
            apRenderable->mpRenderContainerNode = nullptr;
            apRenderable->SetRenderCallback(nullptr);
        }
    }

    //------------------------------------------------------------------

    int cRenderableContainer_BoxTree::GetSplitGroup(iRenderable* apObject, float afCut, int alAxis,
                                                    const cVector3f& avNodeSize,
                                                    float afOverlapFraction)
    {
        cBoundingVolume* pBV = apObject->GetBoundingVolume();
        return SplitGroup(Axis(pBV->GetMin(), alAxis), Axis(pBV->GetMax(), alAxis), afCut,
                          Axis(avNodeSize, alAxis), afOverlapFraction);
    }

    float cRenderableContainer_BoxTree::CalculateBestCutPlane(const tRenderableList& alstObjects,
                                                              int alAxis,
                                                              const cVector3f& avNodeSize)
    {
        // Every object's box read once; each cut then sorts the boxes into the three groups
        // and grows each group's box as it goes, with no list made per cut.
        struct cBox
        {
            cVector3f mvMin, mvMax;
        };
        std::vector<cBox> vBoxes;
        vBoxes.reserve(alstObjects.size());
        for (iRenderable* pObject : alstObjects)
        {
            cBoundingVolume* pBV = pObject->GetBoundingVolume();
            vBoxes.push_back({pBV->GetMin(), pBV->GetMax()});
        }
        const float fNodeSide = Axis(avNodeSize, alAxis);

        float fBestCut = 0;
        float fBestCost = 0;
        bool bFirst = true;
        for (const cBox& cutBox : vBoxes)
        {
            const float fCut = Axis(cutBox.mvMin, alAxis);
            size_t vCount[3] = {0, 0, 0};
            cVector3f vMin[3], vMax[3];
            for (int g = 0; g < 3; ++g)
            {
                vMin[g] = cVector3f(100000, 100000, 100000);
                vMax[g] = cVector3f(-100000, -100000, -100000);
            }
            for (const cBox& box : vBoxes)
            {
                const int lGroup = SplitGroup(Axis(box.mvMin, alAxis), Axis(box.mvMax, alAxis),
                                              fCut, fNodeSide, mfOverlapFraction);
                ++vCount[lGroup];
                cMath::ExpandAABB(vMin[lGroup], vMax[lGroup], box.mvMin, box.mvMax);
            }
            float fCost = 0;
            for (int g = 0; g < 3; ++g)
            {
                if (vCount[g] == 0)
                    continue;
                const cVector3f vSize = vMax[g] - vMin[g];
                fCost += static_cast<float>(vCount[g]) * (vSize.x * vSize.y * vSize.z);
            }

            if (bFirst || fCost < fBestCost)
            {
                bFirst = false;
                fBestCost = fCost;
                fBestCut = fCut;
            }
        }
        return fBestCut;
    }

    void cRenderableContainer_BoxTree::CompileTempNode(cBoxTreeTempNode* apNode, int alDepth,
                                                       int alAxis)
    {
        const cVector3f vSize = ObjectsSize(apNode->mlstObjects);
        const float fLongest = Longest(vSize);
        if (fLongest < mfMinNodeSide)
            return;

        const int lNum = static_cast<int>(apNode->mlstObjects.size());
        if (apNode->mpParent != nullptr && lNum < mlMaxLeafObjects * 2 && fLongest < mfMaxLeafSide)
            return;

        if (alAxis < 0)
            alAxis = vSize.x == fLongest ? 0 : (vSize.y == fLongest ? 1 : 2);

        float fCut;
        if (lNum < mlExhaustiveCutLimit)
        {
            fCut = CalculateBestCutPlane(apNode->mlstObjects, alAxis, vSize);
        }
        else
        {
            apNode->mlstObjects.sort(gvSortFunctions[alAxis]);
            tRenderableListIt it = apNode->mlstObjects.begin();
            std::advance(it, lNum / 2);
            cBoundingVolume* pMedianBV = (*it)->GetBoundingVolume();
            fCut = Axis(pMedianBV->GetMin(), alAxis);
            // A wide object at the median (a floor under a room of props) can start below
            // everything else: a cut there splits nothing, so cut through its centre.
            cVector3f vNodeMin, vNodeMax;
            ObjectsMinMax(apNode->mlstObjects, vNodeMin, vNodeMax);
            if (fCut <= Axis(vNodeMin, alAxis))
                fCut = Axis(pMedianBV->GetWorldCenter(), alAxis);
        }

        // Children are made in order of first use; the objects also stay in the node's list.
        cBoxTreeTempNode* vGroup[3] = {nullptr, nullptr, nullptr};
        for (iRenderable* pObject : apNode->mlstObjects)
        {
            const int lGroup = GetSplitGroup(pObject, fCut, alAxis, vSize, mfOverlapFraction);
            if (vGroup[lGroup] == nullptr)
            {
                vGroup[lGroup] = new cBoxTreeTempNode();
                vGroup[lGroup]->mpParent = apNode;
                apNode->mlstChildren.push_back(vGroup[lGroup]);
            }
            vGroup[lGroup]->mlstObjects.push_back(pObject);
        }

        const float fD0 = vGroup[0] ? Longest(ObjectsSize(vGroup[0]->mlstObjects)) : 0;
        const float fD1 = vGroup[1] ? Longest(ObjectsSize(vGroup[1]->mlstObjects)) : 0;

        auto DeleteGroup = [&](int alGroup)
        {
            apNode->mlstChildren.remove(vGroup[alGroup]);
            delete vGroup[alGroup];
            vGroup[alGroup] = nullptr;
        };

        // A small middle group hands its narrow objects to the sides.
        cBoxTreeTempNode* pMiddle = vGroup[2];
        if (pMiddle != nullptr &&
            static_cast<int>(pMiddle->mlstObjects.size()) < mlMaxLeafObjects &&
            Longest(ObjectsSize(pMiddle->mlstObjects)) < mfMaxLeafSide)
        {
            tRenderableList lstStay;
            for (iRenderable* pObject : pMiddle->mlstObjects)
            {
                cBoundingVolume* pBV = pObject->GetBoundingVolume();
                const float fLo = Axis(pBV->GetMin(), alAxis);
                const float fHi = Axis(pBV->GetMax(), alAxis);
                if (fHi - fLo > mfWideObjectFraction * Axis(vSize, alAxis))
                {
                    lstStay.push_back(pObject);
                }
                else if (vGroup[0] != nullptr)
                {
                    if (fHi - fCut > fCut - fLo || vGroup[1] == nullptr)
                        vGroup[0]->mlstObjects.push_back(pObject);
                    else
                        vGroup[1]->mlstObjects.push_back(pObject);
                }
                else if (vGroup[1] != nullptr)
                {
                    vGroup[1]->mlstObjects.push_back(pObject);
                }
                else
                {
                    lstStay.push_back(pObject);
                }
            }
            pMiddle->mlstObjects.swap(lstStay);
            if (pMiddle->mlstObjects.empty())
                DeleteGroup(2);
        }

        // Small sides join a remaining middle group.
        const float vD[2] = {fD0, fD1};
        for (int lSide = 0; lSide < 2; ++lSide)
        {
            cBoxTreeTempNode* pSide = vGroup[lSide];
            if (pSide != nullptr &&
                static_cast<int>(pSide->mlstObjects.size()) < mlMaxLeafObjects &&
                vGroup[2] != nullptr && vD[lSide] < mfMaxLeafSide)
            {
                vGroup[2]->mlstObjects.splice(vGroup[2]->mlstObjects.end(), pSide->mlstObjects);
                DeleteGroup(lSide);
            }
        }

        if (apNode->mlstChildren.size() >= 2)
        {
            for (int lGroup : {0, 1, 2})
            {
                if (vGroup[lGroup] != nullptr)
                    CompileTempNode(vGroup[lGroup], alDepth + 1, -1);
            }
            return;
        }

        for (cBoxTreeTempNode* pChild : apNode->mlstChildren)
            delete pChild;
        apNode->mlstChildren.clear();
        ++apNode->mlAttempts;
        if (apNode->mlAttempts <= 2)
            CompileTempNode(apNode, alDepth, (alAxis + 1) % 3);
    }

    void cRenderableContainer_BoxTree::BuildNodeFromTemp(cBoxTreeTempNode* apTemp,
                                                         cRCNode_BoxTree* apNode, int alDepth)
    {
        ObjectsMinMax(apTemp->mlstObjects, apNode->mvMin, apNode->mvMax);
        apNode->UpdateCenterAndRadius();

        if (apTemp->mlstChildren.empty())
        {
            for (iRenderable* pObject : apTemp->mlstObjects)
            {
                apNode->mlstObjects.push_back(pObject);
                pObject->SetRenderCallback(mpObjectCallback);
                pObject->mpRenderContainerNode = apNode;
            }
        }

        for (cBoxTreeTempNode* pTempChild : apTemp->mlstChildren)
        {
            cRCNode_BoxTree* pChild = new cRCNode_BoxTree();
            pChild->mpParent = apNode;
            apNode->mlstChildNodes.push_back(pChild);
            BuildNodeFromTemp(pTempChild, pChild, alDepth + 1);
        }
    }

    void cRenderableContainer_BoxTree::Compile()
    {
        delete mpRoot;
        mpRoot = CreateRoot();

        cBoxTreeTempNode tempRoot;
        tempRoot.mlstObjects = mlstObjects;
        CompileTempNode(&tempRoot, 0, -1);
        BuildNodeFromTemp(&tempRoot, mpRoot, 0);
    }

    //------------------------------------------------------------------

    void cRenderableContainer_BoxTree::RenderDebug(cRendererCallbackFunctions* apFunctions)
    {
        if (apFunctions == nullptr || apFunctions->GetLowLevelGraphics() == nullptr)
            return;
        ++glCount;
        if (glCount > 300)
        {
            glCount = 0;
            glDrawLevel = glDrawLevel >= 5 ? 0 : glDrawLevel + 1;
        }
        SetupContainerDebugState(apFunctions->GetLowLevelGraphics());
        RenderDebugNode(apFunctions, mpRoot, 0);
    }

    void cRenderableContainer_BoxTree::RenderDebugNode(cRendererCallbackFunctions* apFunctions,
                                                       iRenderableContainerNode* apNode,
                                                       int alDepth)
    {
        if (alDepth == glDrawLevel || (alDepth < glDrawLevel && !apNode->HasChildNodes()))
        {
            apFunctions->GetLowLevelGraphics()->DrawBoxMinMax(apNode->mvMin, apNode->mvMax,
                                                              ContainerDebugLevelColor(alDepth));
        }
        for (iRenderableContainerNode* pChild : apNode->mlstChildNodes)
            RenderDebugNode(apFunctions, pChild, alDepth + 1);
    }
} // namespace vyr
