// The static box tree against brute force, its build rules, and what happens to a compiled
// object that is removed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "BoxRenderableScene.h"
#include "scene/RenderableContainer_BoxTree.h"

using namespace vyr;
using vyrtest::AllNodes;
using vyrtest::cBoxRenderable;

namespace
{
    bool BoxInside(const cVector3f& avMin, const cVector3f& avMax, iRenderableContainerNode* apNode)
    {
        return cMath::CheckAABBInside(avMin, avMax, apNode->mvMin, apNode->mvMax);
    }

    // A row of alCount boxes of half size 0.25 along x, spaced afStep, starting at avStart.
    vyrtest::tBoxRenderableVec Row(int alCount, const cVector3f& avStart, float afStep)
    {
        vyrtest::tBoxRenderableVec vBoxes;
        for (int i = 0; i < alCount; ++i)
            vBoxes.push_back(std::make_unique<cBoxRenderable>(
                "row", avStart + cVector3f(afStep * i, 0, 0), cVector3f(0.25f)));
        return vBoxes;
    }

    void AddAll(cRenderableContainer_BoxTree& aTree, const vyrtest::tBoxRenderableVec& avBoxes)
    {
        for (const auto& pBox : avBoxes)
            aTree.Add(pBox.get());
    }
} // namespace

TEST(BoxTree, SeededSceneCompilesToOneLeafPerObjectAndAnswersLikeALinearScan)
{
    vyrtest::tBoxRenderableVec vBoxes = vyrtest::MakeBoxScene(2000, 1234);
    cRenderableContainer_BoxTree tree;
    AddAll(tree, vBoxes);
    tree.Compile();

    std::map<iRenderable*, int> mapSeen;
    for (iRenderableContainerNode* pNode : AllNodes(tree.GetRoot()))
    {
        EXPECT_TRUE(pNode->UsesFlagsAndVisibility());
        if (pNode->HasObjects())
        {
            EXPECT_FALSE(pNode->HasChildNodes()) << "objects only sit in leaves";
        }
        for (iRenderable* pObject : pNode->mlstObjects)
        {
            ++mapSeen[pObject];
            EXPECT_EQ(pObject->mpRenderContainerNode, pNode);
            cBoundingVolume* pBV = pObject->GetBoundingVolume();
            EXPECT_TRUE(BoxInside(pBV->GetMin(), pBV->GetMax(), pNode));
        }
        for (iRenderableContainerNode* pChild : pNode->mlstChildNodes)
        {
            EXPECT_EQ(pChild->mpParent, pNode);
            EXPECT_TRUE(BoxInside(pChild->mvMin, pChild->mvMax, pNode));
        }
        EXPECT_NEAR(pNode->mfRadius, (pNode->mvMax - pNode->mvMin).Length() / 2, 1e-3f);
    }
    ASSERT_EQ(mapSeen.size(), vBoxes.size());
    for (const auto& entry : mapSeen)
        EXPECT_EQ(entry.second, 1) << entry.first->GetName();
    EXPECT_GT(AllNodes(tree.GetRoot()).size(), 50u) << "the scene is split into many nodes";

    std::mt19937 rng(99);
    std::uniform_real_distribution<float> place(-150.0f, 150.0f);
    std::uniform_real_distribution<float> turn(-3.14f, 3.14f);
    for (int lView = 0; lView < 12; ++lView)
    {
        cFrustum frustum;
        vyrtest::SetupBoxSceneCamera(frustum, cVector3f(place(rng), 5, place(rng)), turn(rng),
                                     turn(rng) * 0.2f);
        vyrtest::tRenderableSet setLinear = vyrtest::LinearFrustumScan(vBoxes, frustum);
        EXPECT_FALSE(setLinear.empty());
        EXPECT_EQ(vyrtest::FrustumQuery(&tree, frustum), setLinear) << "view " << lView;

        const cVector3f vMin(place(rng), 0, place(rng));
        const cVector3f vMax = vMin + cVector3f(40, 10, 40);
        EXPECT_EQ(vyrtest::BoxQuery(&tree, vMin, vMax), vyrtest::LinearBoxScan(vBoxes, vMin, vMax))
            << "box " << lView;
    }
}

TEST(BoxTree, EmptyCompileLeavesTheEmptyRootBox)
{
    cRenderableContainer_BoxTree tree;
    tree.Compile();
    iRenderableContainerNode* pRoot = tree.GetRoot();
    EXPECT_FALSE(pRoot->HasChildNodes());
    EXPECT_EQ(pRoot->mvMin, cVector3f(100000, 100000, 100000));
    EXPECT_EQ(pRoot->mvMax, cVector3f(-100000, -100000, -100000));
    EXPECT_EQ(pRoot->mvCenter, cVector3f(0, 0, 0));
    EXPECT_NEAR(pRoot->mfRadius, 100000.0f * std::sqrt(3.0f), 1.0f);
}

TEST(BoxTree, SplitsFollowTheSizeAndCountLimits)
{
    struct sCase
    {
        const char* msName;
        int mlCount;
        float mfStep;
        bool mbRootSplits;
    };
    // Rows of 0.5 m boxes: the extent is (count - 1) x step + 0.5.
    const sCase vCases[] = {
        {"root under 3 m stays a leaf", 4, 0.8f, false},
        {"root of few objects over 3 m splits", 4, 1.0f, true},
        {"root of one object stays a leaf", 1, 1.0f, false},
    };
    for (const sCase& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        vyrtest::tBoxRenderableVec vBoxes = Row(c.mlCount, cVector3f(0, 0, 0), c.mfStep);
        cRenderableContainer_BoxTree tree;
        AddAll(tree, vBoxes);
        tree.Compile();
        EXPECT_EQ(tree.GetRoot()->HasChildNodes(), c.mbRootSplits);
    }

    // Two far groups of ten boxes, each 10 m long: the root splits, but a child with fewer
    // than 24 objects and under 30 m stays a leaf.
    vyrtest::tBoxRenderableVec vLeft = Row(10, cVector3f(0, 0, 0), 1.0f);
    vyrtest::tBoxRenderableVec vRight = Row(10, cVector3f(100, 0, 0), 1.0f);
    cRenderableContainer_BoxTree tree;
    AddAll(tree, vLeft);
    AddAll(tree, vRight);
    tree.Compile();
    ASSERT_EQ(tree.GetRoot()->GetChildNodeNum(), 2);
    for (iRenderableContainerNode* pChild : tree.GetRoot()->mlstChildNodes)
    {
        EXPECT_FALSE(pChild->HasChildNodes());
        EXPECT_EQ(pChild->GetObjectNum(), 10);
    }

    // The same child over 30 m long is split further.
    vyrtest::tBoxRenderableVec vLongLeft = Row(10, cVector3f(0, 0, 0), 4.0f);
    vyrtest::tBoxRenderableVec vLongRight = Row(10, cVector3f(200, 0, 0), 4.0f);
    cRenderableContainer_BoxTree longTree;
    AddAll(longTree, vLongLeft);
    AddAll(longTree, vLongRight);
    longTree.Compile();
    ASSERT_EQ(longTree.GetRoot()->GetChildNodeNum(), 2);
    for (iRenderableContainerNode* pChild : longTree.GetRoot()->mlstChildNodes)
        EXPECT_TRUE(pChild->HasChildNodes());
}

TEST(BoxTree, AWideObjectAtTheMedianStillLetsALargeNodeSplit)
{
    // Over 200 objects the cut is at the median object's lower edge. Here the median is a floor
    // that starts below every prop on every axis: cutting at its edge would split
    // nothing, and the room would stay one leaf of 401 objects.
    vyrtest::tBoxRenderableVec vBoxes = Row(200, cVector3f(-50.25f, 0, 0), 0.25f);
    vBoxes.push_back(
        std::make_unique<cBoxRenderable>("floor", cVector3f(0, 0, 0), cVector3f(60, 1, 60)));
    vyrtest::tBoxRenderableVec vRight = Row(200, cVector3f(0.5f, 0, 0), 0.25f);
    for (auto& pBox : vRight)
        vBoxes.push_back(std::move(pBox));
    cRenderableContainer_BoxTree tree;
    AddAll(tree, vBoxes);
    tree.Compile();
    ASSERT_TRUE(tree.GetRoot()->HasChildNodes());
    int lLargestLeaf = 0;
    for (iRenderableContainerNode* pNode : AllNodes(tree.GetRoot()))
    {
        if (pNode->HasChildNodes() == false)
            lLargestLeaf = std::max(lLargestLeaf, pNode->GetObjectNum());
    }
    EXPECT_LT(lLargestLeaf, 200);
}

TEST(BoxTree, ObjectsThatCannotBeSeparatedStayInOneLeaf)
{
    // Ten equal boxes on one spot: every cut puts all of them on one side, on every axis.
    vyrtest::tBoxRenderableVec vBoxes;
    for (int i = 0; i < 10; ++i)
        vBoxes.push_back(
            std::make_unique<cBoxRenderable>("same", cVector3f(1, 2, 3), cVector3f(4, 4, 4)));
    cRenderableContainer_BoxTree tree;
    AddAll(tree, vBoxes);
    tree.Compile();
    EXPECT_FALSE(tree.GetRoot()->HasChildNodes());
    EXPECT_EQ(tree.GetRoot()->GetObjectNum(), 10);
}

TEST(BoxTree, SplitGroupSendsSmallOverlapsToTheLargerSide)
{
    // One object from 0 to 10 on x in a node 100 wide: 3 % of the node is 3 units.
    cBoxRenderable box("b", cVector3f(5, 0, 0), cVector3f(5, 1, 1));
    const cVector3f vNode(100, 100, 100);
    struct sCase
    {
        float mfCut;
        int mlGroup;
    };
    const sCase vCases[] = {
        {-1, 0},   {0, 0},  // wholly above
        {10, 1},   {11, 1}, // wholly below
        {2.9f, 0},          // 2.9 below the cut, 7.1 above
        {7.1f, 1},          // 7.1 below, 2.9 above
        {5, 2},             // half and half, far over 3 %
        {3.5f, 2},          // 3.5 is over 3 % of 100
    };
    for (const sCase& c : vCases)
        EXPECT_EQ(cRenderableContainer_BoxTree::GetSplitGroup(&box, c.mfCut, 0, vNode, 0.03f),
                  c.mlGroup)
            << "cut " << c.mfCut;

    // A tie within the overlap goes below.
    cBoxRenderable thin("t", cVector3f(0, 0, 0), cVector3f(1, 1, 1));
    EXPECT_EQ(cRenderableContainer_BoxTree::GetSplitGroup(&thin, 0, 0, vNode, 0.03f), 1);
}

TEST(BoxTree, RemovingACompiledObjectTakesItOutOfItsLeaf)
{
    vyrtest::tBoxRenderableVec vBoxes = vyrtest::MakeBoxScene(300, 7);
    cRenderableContainer_BoxTree tree;
    AddAll(tree, vBoxes);
    tree.Compile();

    cBoxRenderable* pGone = vBoxes[123].get();
    iRenderableContainerNode* pLeaf = pGone->mpRenderContainerNode;
    ASSERT_NE(pLeaf, nullptr);
    tree.Remove(pGone);
    EXPECT_EQ(pGone->mpRenderContainerNode, nullptr);
    EXPECT_EQ(pGone->GetRenderCallback(), nullptr);
    EXPECT_EQ(std::count(pLeaf->mlstObjects.begin(), pLeaf->mlstObjects.end(), pGone), 0);

    // Hiding it now reaches no node of the tree.
    pLeaf->mbNeedPropertyUpdate = false;
    tree.GetRoot()->mbNeedPropertyUpdate = false;
    pGone->SetVisible(false);
    EXPECT_FALSE(tree.GetRoot()->mbNeedPropertyUpdate);

    vBoxes.erase(vBoxes.begin() + 123);
    bool bFound = false;
    vyrtest::WalkContainer(&tree,
                           [&](iRenderableContainerNode* apNode)
                           {
                               for (iRenderable* pObject : apNode->mlstObjects)
                                   bFound = bFound || pObject == pGone;
                               return true;
                           });
    EXPECT_FALSE(bFound);

    // Recompiling builds from what is left.
    tree.Compile();
    size_t lCount = 0;
    for (iRenderableContainerNode* pNode : AllNodes(tree.GetRoot()))
        lCount += pNode->mlstObjects.size();
    EXPECT_EQ(lCount, vBoxes.size());

    // Removing an object that is not pending changes nothing.
    cBoxRenderable stranger("stranger", cVector3f(0, 0, 0), cVector3f(1, 1, 1));
    tree.Remove(&stranger);
    EXPECT_EQ(tree.GetPendingObjects().size(), vBoxes.size());
}

TEST(BoxTree, HidingTheOnlyVisibleObjectClearsHasVisibleUpToTheRoot)
{
    vyrtest::tBoxRenderableVec vBoxes = vyrtest::MakeBoxScene(400, 21);
    for (const auto& pBox : vBoxes)
        pBox->SetVisible(false);
    cBoxRenderable* pLast = vBoxes[200].get();
    pLast->SetVisible(true);
    pLast->SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);

    cRenderableContainer_BoxTree tree;
    AddAll(tree, vBoxes);
    tree.Compile();
    tree.UpdateBeforeRendering();
    EXPECT_TRUE(tree.GetRoot()->HasVisibleObjects());
    EXPECT_TRUE(pLast->mpRenderContainerNode->HasVisibleObjects());

    pLast->SetVisible(false);
    EXPECT_TRUE(tree.GetRoot()->GetNeedsPropertyUpdate());
    tree.UpdateBeforeRendering();
    for (iRenderableContainerNode* pNode = pLast->mpRenderContainerNode; pNode != nullptr;
         pNode = pNode->mpParent)
    {
        EXPECT_FALSE(pNode->HasVisibleObjects());
        EXPECT_TRUE(pNode->GetRenderFlags() & eRenderableFlag_ShadowCaster)
            << "a hidden object's flags stay in the OR";
    }

    // Coverage 0 hides too; the flag comes back when it is raised again.
    pLast->SetVisible(true);
    pLast->SetCoverageAmount(0);
    pLast->SetRenderFlagBit(eRenderableFlag_ContainerDebug, true);
    tree.UpdateBeforeRendering();
    EXPECT_FALSE(tree.GetRoot()->HasVisibleObjects());
    EXPECT_TRUE(tree.GetRoot()->GetRenderFlags() & eRenderableFlag_ContainerDebug);
}
