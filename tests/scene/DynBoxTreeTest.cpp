// The dynamic box tree: random moves against brute force, and the split, merge and rebuild
// rules that decide its shape.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "BoxRenderableScene.h"
#include "LogCapture.h"
#include "scene/RenderableContainer_DynBoxTree.h"

using namespace vyr;
using vyrtest::AllNodes;
using vyrtest::cBoxRenderable;

namespace
{
    // A full traversal, as one view's render runs it.
    void Traverse(cRenderableContainer_DynBoxTree& aTree)
    {
        // The callback accepts every node, so no branch is skipped and every node gets its chance
        // to split or merge during the walk.
        vyrtest::WalkContainer(&aTree, [](iRenderableContainerNode*) { return true; });
    }

    // Expects every box in avBoxes to be in the tree exactly once. It should run after a
    // traversal, because objects that have moved are put in their new nodes only when the tree
    // updates.
    void CheckTree(cRenderableContainer_DynBoxTree& aTree,
                   const vyrtest::tBoxRenderableVec& avBoxes)
    {
        std::map<iRenderable*, int> mapSeen;
        for (iRenderableContainerNode* pNode : AllNodes(aTree.GetRoot()))
        {
            const int lChildren = pNode->GetChildNodeNum();
            // The tree is strictly binary: a node is a leaf or has two children. A single child
            // would mean that a merge or a removal stopped halfway.
            EXPECT_TRUE(lChildren == 0 || lChildren == 2) << lChildren << " children";
            for (iRenderableContainerNode* pChild : pNode->mlstChildNodes)
                EXPECT_EQ(pChild->mpParent, pNode);
            for (iRenderable* pObject : pNode->mlstObjects)
            {
                ++mapSeen[pObject];
                // The link must agree in both directions, since removal starts from the object's
                // own node pointer.
                EXPECT_EQ(pObject->mpRenderContainerNode, pNode);
            }
        }
        // The size is compared before the loop below, because indexing the map there inserts an
        // entry for any box it lacks. Equal sizes with a count of one for each box prove that
        // nothing is lost, doubled or foreign.
        ASSERT_EQ(mapSeen.size(), avBoxes.size());
        for (const auto& pBox : avBoxes)
        {
            EXPECT_EQ(mapSeen[pBox.get()], 1);
            cBoundingVolume* pBV = pBox->GetBoundingVolume();
            iRenderableContainerNode* pNode = pBox->mpRenderContainerNode;
            ASSERT_NE(pNode, nullptr);
            // Containment is what lets a query skip a whole node: a box that stuck out of its node
            // would vanish from results when only that part is in view.
            EXPECT_TRUE(
                cMath::CheckAABBInside(pBV->GetMin(), pBV->GetMax(), pNode->mvMin, pNode->mvMax))
                << pBox->GetName() << " is outside its node's box";
        }
    }

    // Ten boxes left of x = 0, ten right of it and ten wide ones across it (half of each wide
    // one lies on either side, far over the overlap fraction): a split at 0 puts
    // ten in each child and keeps ten in the parent.
    struct sThreeGroups
    {
        // The size of the middle group sets the total: 10 gives 30 objects, which is enough to
        // split, and 9 gives 29, which is one too few.
        explicit sThreeGroups(int alMiddle = 10)
        {
            for (int i = 0; i < 10; ++i)
            {
                // The third argument is a half size. Left boxes are centred at x = -20 to -29 and
                // right ones mirror them, so the nearest edges lie at -19.5 and 19.5, clear of the
                // middle boxes that reach from -15 to 15.
                mvLeft.push_back(std::make_unique<cBoxRenderable>(
                    "left", cVector3f(-20.0f - i, 0, i * 0.1f), cVector3f(0.5f)));
                mvRight.push_back(std::make_unique<cBoxRenderable>(
                    "right", cVector3f(20.0f + i, 0, i * 0.1f), cVector3f(0.5f)));
            }
            for (int i = 0; i < alMiddle; ++i)
                mvMiddle.push_back(std::make_unique<cBoxRenderable>(
                    "middle", cVector3f(0, 0, i * 0.1f), cVector3f(15, 0.5f, 0.5f)));
        }
        void AddTo(cRenderableContainer_DynBoxTree& aTree)
        {
            for (auto* pVec : {&mvLeft, &mvRight, &mvMiddle})
                for (const auto& pBox : *pVec)
                    aTree.Add(pBox.get());
        }
        // The group owns the boxes and the tree only gets raw pointers, so the tests declare the
        // group before the tree and the tree is destroyed first.
        vyrtest::tBoxRenderableVec mvLeft, mvRight, mvMiddle;
    };
} // namespace

TEST(DynBoxTree, RandomMovesKeepEveryObjectInsideItsNodeAndQueriesMatchALinearScan)
{
    vyrtest::tBoxRenderableVec vBoxes = vyrtest::MakeBoxScene(2000, 4321);
    cRenderableContainer_DynBoxTree tree;
    for (const auto& pBox : vBoxes)
        tree.Add(pBox.get());
    tree.Compile();

    // The fixed seed makes every run perform the same moves, so a failing round can be repeated.
    std::mt19937 rng(5);
    std::uniform_int_distribution<size_t> pick(0, vBoxes.size() - 1);
    std::uniform_real_distribution<float> step(-3.0f, 3.0f);
    std::uniform_real_distribution<float> place(-200.0f, 200.0f);
    std::uniform_real_distribution<float> turn(-3.14f, 3.14f);
    for (int lRound = 0; lRound < 40; ++lRound)
    {
        // With 200 moves a round, every twentieth a jump, 10 boxes cross the level and 190 shift
        // by up to 3 units. The same box may be picked more than once.
        for (int i = 0; i < 200; ++i)
        {
            cBoxRenderable* pBox = vBoxes[pick(rng)].get();
            // Mostly small steps, now and then a jump across the level.
            if (i % 20 == 0)
                pBox->SetPosition(cVector3f(place(rng), 5, place(rng)));
            else
                pBox->SetPosition(pBox->GetLocalPosition() + cVector3f(step(rng), step(rng), 0));
        }
        // The traversal comes first because it brings the tree up to date with the moves; the
        // check would otherwise see boxes outside their old nodes.
        Traverse(tree);
        CheckTree(tree, vBoxes);
        // Stops at the first bad round, since later rounds would only repeat its failures for up
        // to 2000 boxes.
        if (HasFatalFailure() || HasFailure())
            return;

        // Queries are compared in every fifth round, eight times in all, with a new camera and a
        // new box each time. The linear scan knows nothing of nodes, so a difference points to the
        // tree.
        if (lRound % 5 == 4)
        {
            cFrustum frustum;
            vyrtest::SetupBoxSceneCamera(frustum, cVector3f(place(rng), 5, place(rng)), turn(rng),
                                         0);
            EXPECT_EQ(vyrtest::FrustumQuery(&tree, frustum),
                      vyrtest::LinearFrustumScan(vBoxes, frustum));
            const cVector3f vMin(place(rng), 0, place(rng));
            const cVector3f vMax = vMin + cVector3f(30, 30, 30);
            EXPECT_EQ(vyrtest::BoxQuery(&tree, vMin, vMax),
                      vyrtest::LinearBoxScan(vBoxes, vMin, vMax));
        }
    }
    EXPECT_GT(AllNodes(tree.GetRoot()).size(), 30u) << "the tree has grown";

    // Flattening puts everything in the root; the next traversal regrows it.
    tree.RebuildNodes();
    // Only the update runs here, not a traversal, so the flat state can be seen before splitting
    // starts again.
    tree.UpdateBeforeRendering();
    EXPECT_FALSE(tree.GetRoot()->HasChildNodes());
    EXPECT_EQ(tree.GetRoot()->GetObjectNum(), 2000);
    for (const auto& pBox : vBoxes)
        EXPECT_EQ(pBox->mpRenderContainerNode, tree.GetRoot());
    EXPECT_EQ(tree.GetRebuildCount(), 600);
    Traverse(tree);
    EXPECT_TRUE(tree.GetRoot()->HasChildNodes());
    // A few more walks let the regrown tree settle before its links and bounds are checked again.
    for (int i = 0; i < 5; ++i)
        Traverse(tree);
    CheckTree(tree, vBoxes);

    // Removing everything leaves a valid, empty tree.
    for (const auto& pBox : vBoxes)
        tree.Remove(pBox.get());
    Traverse(tree);
    for (const auto& pBox : vBoxes)
    {
        // Removal must clear both links, or a later move of the box would still reach back into a
        // tree that no longer holds it.
        EXPECT_EQ(pBox->mpRenderContainerNode, nullptr);
        EXPECT_EQ(pBox->GetRenderCallback(), nullptr);
    }
    // Objects are summed over all the nodes that remain, so the check holds whatever shape the
    // emptied tree has.
    size_t lLeft = 0;
    for (iRenderableContainerNode* pNode : AllNodes(tree.GetRoot()))
        lLeft += pNode->mlstObjects.size();
    EXPECT_EQ(lLeft, 0u);
}

TEST(DynBoxTree, ThirtiethObjectMakesTheNextTraversalSplit)
{
    sThreeGroups groups(9);
    cRenderableContainer_DynBoxTree tree;
    groups.AddTo(tree);
    // Three walks rule out a split that is merely late.
    for (int i = 0; i < 3; ++i)
        Traverse(tree);
    EXPECT_FALSE(tree.GetRoot()->HasChildNodes()) << "29 objects never split";

    // The thirtieth box is another wide one across x = 0, so it stays in the parent and brings the
    // middle group to ten.
    cBoxRenderable last("middle", cVector3f(0, 0, 0.95f), cVector3f(15, 0.5f, 0.5f));
    tree.Add(&last);
    EXPECT_FALSE(tree.GetRoot()->HasChildNodes()) << "splitting waits for a traversal";
    Traverse(tree);
    // Fatal, because front() and back() below need a child list that isn't empty.
    ASSERT_EQ(tree.GetRoot()->GetChildNodeNum(), 2);
    EXPECT_EQ(tree.GetRoot()->GetObjectNum(), 10);
    EXPECT_EQ(tree.GetRoot()->mlstChildNodes.front()->GetObjectNum(), 10);
    EXPECT_EQ(tree.GetRoot()->mlstChildNodes.back()->GetObjectNum(), 10);
    // The first child is the one on the positive side of the split.
    EXPECT_EQ(groups.mvRight[0]->mpRenderContainerNode, tree.GetRoot()->mlstChildNodes.front());
    EXPECT_EQ(last.mpRenderContainerNode, tree.GetRoot());
    // This box was declared after the tree and dies before it, so it has to be taken out first or
    // the tree would be left with a dangling pointer.
    tree.Remove(&last);
}

TEST(DynBoxTree, SplitWaitsWhenAllObjectsFallOnOneSide)
{
    // Thirty equal boxes on one spot never separate; the node keeps them.
    vyrtest::tBoxRenderableVec vBoxes;
    cRenderableContainer_DynBoxTree tree;
    for (int i = 0; i < 30; ++i)
    {
        vBoxes.push_back(std::make_unique<cBoxRenderable>("same", cVector3f(0), cVector3f(1)));
        tree.Add(vBoxes.back().get());
    }
    Traverse(tree);
    EXPECT_FALSE(tree.GetRoot()->HasChildNodes());
    auto* pRoot = static_cast<cRCNode_DynBoxTree*>(tree.GetRoot());
    // The failed attempt is remembered, which spares the node from trying the same hopeless split
    // on every update.
    EXPECT_TRUE(pRoot->GetSplitBlocked());

    // The block runs out after 30 updates with moves.
    for (int i = 0; i < 30; ++i)
    {
        // The block is checked before each update, so it must still hold after 29 of them. The box
        // alternates between x = 0 and 0.001, and the first pass sets the position it already has,
        // which counts as a move too.
        EXPECT_TRUE(pRoot->GetSplitBlocked()) << "update " << i;
        vBoxes[0]->SetPosition(cVector3f(0.001f * (i % 2), 0, 0));
        Traverse(tree);
    }
    EXPECT_FALSE(pRoot->GetSplitBlocked()) << "the 30th update with moves lifts the block";
    // Lifting the block does not itself split; the next attempt comes with the next traversal.
    EXPECT_EQ(tree.GetRoot()->GetObjectNum(), 30);

    // The retry fails the same way and waits again.
    vBoxes[0]->SetPosition(cVector3f(0, 0, 0));
    Traverse(tree);
    EXPECT_TRUE(pRoot->GetSplitBlocked());
    EXPECT_FALSE(tree.GetRoot()->HasChildNodes());
}

TEST(DynBoxTree, SparseLeafChildrenMergeAtTheNextCheck)
{
    struct sCase
    {
        bool mbRemoveOne;
        bool mbMerged;
    };
    // 10 + 9 + 10 = 29 is below 30 and merges; 10 + 10 + 10 stays.
    for (const sCase& c : {sCase{true, true}, sCase{false, false}})
    {
        SCOPED_TRACE(c.mbRemoveOne ? "29 objects" : "30 objects");
        sThreeGroups groups;
        cRenderableContainer_DynBoxTree tree;
        groups.AddTo(tree);
        Traverse(tree);
        ASSERT_EQ(tree.GetRoot()->GetChildNodeNum(), 2);
        // The left child drops to nine objects, which is not empty, so the two children stay in
        // place until the check during the traversal.
        if (c.mbRemoveOne)
            tree.Remove(groups.mvLeft[0].get());

        // A move that stays inside its node only raises the moved flags.
        iRenderableContainerNode* pNode = groups.mvRight[3]->mpRenderContainerNode;
        // This box sits at z = 0.3 among others that reach from 0 to 0.9, so a shift of 0.01 keeps
        // it within the node's box.
        groups.mvRight[3]->SetPosition(groups.mvRight[3]->GetLocalPosition() +
                                       cVector3f(0, 0, 0.01f));
        tree.UpdateBeforeRendering();
        EXPECT_EQ(groups.mvRight[3]->mpRenderContainerNode, pNode);
        EXPECT_TRUE(static_cast<cRCNode_DynBoxTree*>(pNode)->GetObjectMoved());
        // The flag is raised on the parent as well, since the parent is the node that decides
        // whether its children merge.
        EXPECT_TRUE(static_cast<cRCNode_DynBoxTree*>(tree.GetRoot())->GetObjectMoved());

        // Ids, not addresses: a merge at 30 would split again at once into fresh nodes,
        // which the allocator may place where the old ones were.
        auto ChildIds = [&]()
        {
            std::vector<int> vIds;
            for (iRenderableContainerNode* pChild : tree.GetRoot()->mlstChildNodes)
                vIds.push_back(static_cast<cRCNode_DynBoxTree*>(pChild)->GetId());
            return vIds;
        };
        // Taken after the update but before the traversal, so any difference afterwards comes from
        // the merge check alone.
        const std::vector<int> vBefore = ChildIds();
        Traverse(tree);
        EXPECT_EQ(tree.GetRoot()->HasChildNodes(), !c.mbMerged);
        if (c.mbMerged)
        {
            EXPECT_EQ(tree.GetRoot()->GetObjectNum(), 29);
            EXPECT_EQ(groups.mvRight[3]->mpRenderContainerNode, tree.GetRoot());
        }
        else
        {
            EXPECT_EQ(ChildIds(), vBefore) << "the children were kept, not merged and regrown";
        }
        // The walk uses up the flag in both cases, whether or not it merged anything.
        EXPECT_FALSE(static_cast<cRCNode_DynBoxTree*>(tree.GetRoot())->GetObjectMoved());
    }
}

TEST(DynBoxTree, CompileRebuildsAfterTenChanges)
{
    vyrtest::tBoxRenderableVec vBoxes = vyrtest::MakeBoxScene(200, 8);
    cRenderableContainer_DynBoxTree tree;
    for (const auto& pBox : vBoxes)
        tree.Add(pBox.get());
    // This gives the tree children before Compile, so that a later flattening can be seen.
    Traverse(tree);
    ASSERT_TRUE(tree.GetRoot()->HasChildNodes());

    tree.Compile();
    vyrtest::tBoxRenderableVec vMore = vyrtest::MakeBoxScene(10, 9);
    // Nine of the ten extra boxes go in; the last one is never added.
    for (int i = 0; i < 9; ++i)
        tree.Add(vMore[i].get());
    tree.UpdateBeforeRendering();
    EXPECT_TRUE(tree.GetRoot()->HasChildNodes()) << "nine changes are not enough";
    // A removal counts as a change just like an insertion, so nine additions and this one make
    // ten.
    tree.Remove(vMore[0].get());
    tree.UpdateBeforeRendering();
    EXPECT_FALSE(tree.GetRoot()->HasChildNodes()) << "the tenth flattens the tree";
    // 200 boxes plus nine added, less the one removed.
    EXPECT_EQ(tree.GetRoot()->GetObjectNum(), 208);
    // The extra boxes die before the tree does, so those still in it are taken out here.
    for (int i = 1; i < 9; ++i)
        tree.Remove(vMore[i].get());
}

TEST(DynBoxTree, EmptiedLeafDissolvesIntoItsParent)
{
    sThreeGroups groups;
    cRenderableContainer_DynBoxTree tree;
    groups.AddTo(tree);
    Traverse(tree);
    ASSERT_EQ(tree.GetRoot()->GetChildNodeNum(), 2);
    for (const auto& pBox : groups.mvLeft)
        tree.Remove(pBox.get());
    // No traversal is needed: removing the tenth left box empties the leaf at once. A node can't
    // keep a single child, so the right one is folded into the root too, leaving 10 right and 10
    // middle boxes there.
    EXPECT_FALSE(tree.GetRoot()->HasChildNodes());
    EXPECT_EQ(tree.GetRoot()->GetObjectNum(), 20);
    for (const auto& pBox : groups.mvRight)
        EXPECT_EQ(pBox->mpRenderContainerNode, tree.GetRoot());

    // A moved object that is removed before the update is not re-placed.
    groups.mvRight[0]->SetPosition(cVector3f(500, 0, 0));
    EXPECT_EQ(tree.GetMovedObjects().size(), 1u);
    tree.Remove(groups.mvRight[0].get());
    // The removal must also take the box off the moved list, or the next update would put it back
    // into the tree.
    EXPECT_TRUE(tree.GetMovedObjects().empty());
    tree.Remove(groups.mvRight[0].get()); // in no node any more: nothing happens
    Traverse(tree);
    EXPECT_EQ(tree.GetRoot()->GetObjectNum(), 19);
}

TEST(DynBoxTree, TracedObjectsLogTheirInsertionAndRemoval)
{
    vyrtest::LogCapture log;
    cRenderableContainer_DynBoxTree tree;
    cBoxRenderable box("traced", cVector3f(1, 2, 3), cVector3f(1));
    // The flag is set before Add because the insertion itself is to be traced.
    box.SetRenderFlagBit(eRenderableFlag_ContainerDebug, true);
    tree.Add(&box);
    tree.Remove(&box);
    const std::string sLog = log.Text();
    EXPECT_NE(sLog.find("Adding object 'traced' / -1\n"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("Inside: 0 Intersect: 0"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("  Expanded AABB\n"), std::string::npos);
    // The printed size is the full extent: a half size of 1 on each axis gives 2.000000.
    EXPECT_NE(sLog.find("Objects:\n 'traced'id: -1  parent: 'NULL' size: 2.000000 : 2.000000 : "
                        "2.000000\n"),
              std::string::npos)
        << sLog;
    EXPECT_NE(sLog.find("Removing object 'traced' / -1 from node"), std::string::npos);

    cBoxRenderable quiet("quiet", cVector3f(0), cVector3f(1));
    tree.Add(&quiet);
    // The log still holds the first box's lines, so the search is for the second box's name, which
    // must not appear without the flag.
    EXPECT_EQ(log.Text().find("quiet"), std::string::npos);
    tree.Remove(&quiet);
}
