/*
 * Checks how a change to an entity's transform travels through links to other entities and nodes,
 * and when world matrices are rebuilt. A change marks the entity and what hangs below it, raises
 * update counts and runs callbacks; a later read of the world matrix does the computing. The
 * fixture builds one graph with both kinds of branch, settles its caches and clears its records,
 * so a test sees just its own changes. The plain tests build small graphs of their own to cover
 * linking, unlinking, destruction in either order, callbacks and the bounding volume.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "LogCapture.h"
#include "NearMatchers.h"
#include "SceneTestHelpers.h"
#include "math/Math.h"
#include "scene/Entity3D.h"
#include "scene/Node3D.h"

using namespace vyr;
using vyrtest::IsNear;
using namespace vyrtest;

namespace
{
    // A quarter turn. About z it takes (x, y, z) to (-y, x, z), about y to (z, y, -x). The cosine
    // of this float is tiny but not zero, so rotated results are compared with a tolerance.
    const float kHalfPi = 1.5707964f;

    // Used as the left factor, as in T x R, it gives a matrix that turns a point first and then
    // moves it.
    cMatrixf Translate(float afX, float afY, float afZ)
    {
        return cMath::MatrixTranslate(cVector3f(afX, afY, afZ));
    }

    //------------------------------------------------------------------
    // A graph with every kind of link below one root entity:
    //
    //   root --child--> child --child--> grandchild
    //   root --hung node--> node --child node--> subNode --attached--> nodeEntity

    class SceneGraphTest : public ::testing::Test
    {
    public:
        // The order matters: links first, then callbacks, then the starting transforms, and last
        // the reads and clears that wipe the traces of the setup.
        SceneGraphTest()
            : root("root", &log), child("child", &log), grandchild("grandchild", &log),
              nodeEntity("nodeEntity", &log), node("node", true), callbacks(&log)
        {
            root.AddChild(&child);
            child.AddChild(&grandchild);
            root.AddNodeChild(&node);
            // The fixture keeps this pointer to move the inner node and does not delete it.
            subNode = node.CreateChild("subNode", true);
            // EXPECT is used since the fatal ASSERT macros return from the function and cannot be
            // used in a constructor.
            EXPECT_TRUE(subNode->AddEntity(&nodeEntity));

            for (iEntity3D* pEntity : All())
                pEntity->AddCallback(&callbacks);

            // The turn makes a wrong multiplication order visible: with plain translations the
            // order would not change any sum.
            root.SetMatrix(cMath::MatrixMul(Translate(1, 0, 0), cMath::MatrixRotateZ(kHalfPi)));
            node.SetPosition(cVector3f(0, 2, 0));
            subNode->SetPosition(cVector3f(0, 0, 3));
            nodeEntity.SetPosition(cVector3f(1, 0, 0));
            child.SetPosition(cVector3f(0, 1, 0));
            grandchild.SetPosition(cVector3f(0, 0, 1));

            // Bring every cache up to date so only what a change marks is dirty.
            for (iEntity3D* pEntity : All())
                pEntity->GetWorldMatrix();
            // The moves above may have reached the hooks and callbacks, so both records are
            // emptied after the last of them.
            log.clear();
            callbacks.mvEntities.clear();
        }

        // The order is a contract: Counts() and the deltas of the case table are matched to it by
        // index.
        std::vector<iEntity3D*> All() { return {&root, &child, &grandchild, &nodeEntity}; }

        // Takes a snapshot. The setup has already raised the counts, so tests compare two
        // snapshots and not absolute values.
        std::vector<int> Counts()
        {
            std::vector<int> vCounts;
            for (iEntity3D* pEntity : All())
                vCounts.push_back(pEntity->GetTransformUpdateCount());
            return vCounts;
        }

        // Declared ahead of the entities and the callback, which receive its address in the
        // constructor, so it is built before them and destroyed after them.
        tEventLog log;
        cTestEntity root, child, grandchild, nodeEntity;
        cNode3D node;
        cNode3D* subNode = nullptr;
        cRecordingCallback callbacks;
    };

    // Each row applies one change and states by how much each of the four counts must rise. A
    // change to root reaches both branches, one to child stays in the entity branch, and one to
    // either node reaches nodeEntity alone.
    TEST_F(SceneGraphTest, ChangeRaisesUpdateCountsOnlyBelowTheChangedLink)
    {
        struct Case
        {
            const char* name;
            // The change receives the fixture as an argument, so the lambdas need no capture. This
            // works because the fixture members are public; protected ones could not be reached
            // through a SceneGraphTest reference from the derived test class.
            std::function<void(SceneGraphTest&)> change;
            // root, child, grandchild, nodeEntity
            std::vector<int> deltas;
        };
        // The rows run in sequence on the same graph and nothing is restored between them, so
        // later rows start from the positions left by earlier ones. That is harmless as long as a
        // row checks differences and no positions. The row that passes false to SetMatrix expects
        // no notice at all, while the one passing true expects nodeEntity to be told.
        const Case cases[] = {
            {"root entity",
             [](SceneGraphTest& t) { t.root.SetPosition(cVector3f(2, 0, 0)); },
             {1, 1, 1, 1}},
            {"child entity",
             [](SceneGraphTest& t) { t.child.SetPosition(cVector3f(0, 4, 0)); },
             {0, 1, 1, 0}},
            {"hung node",
             [](SceneGraphTest& t) { t.node.SetPosition(cVector3f(0, 3, 0)); },
             {0, 0, 0, 1}},
            {"child node",
             [](SceneGraphTest& t) { t.subNode->SetPosition(cVector3f(0, 0, 4)); },
             {0, 0, 0, 1}},
            {"hung node, world not updated",
             [](SceneGraphTest& t) { t.node.SetMatrix(Translate(0, 9, 0), false); },
             {0, 0, 0, 0}},
            {"child node matrix",
             [](SceneGraphTest& t) { t.subNode->SetMatrix(Translate(0, 0, 5), true); },
             {0, 0, 0, 1}},
        };

        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            const std::vector<int> vBefore = Counts();
            // Without this, calls from the previous row would be added to those of the current
            // one.
            callbacks.mvEntities.clear();

            c.change(*this);

            const std::vector<int> vAfter = Counts();
            std::vector<iEntity3D*> vAll = All();
            for (size_t i = 0; i < vAll.size(); ++i)
            {
                EXPECT_EQ(vAfter[i] - vBefore[i], c.deltas[i]) << vAll[i]->GetName();
                // The callbacks must agree with the counts: one call for each rise, and none where
                // the delta is 0.
                EXPECT_EQ(callbacks.CallsFor(vAll[i]), c.deltas[i]) << vAll[i]->GetName();
            }
        }
    }

    // After one move of root the whole graph is marked, and a read clears the marks just along its
    // own path upwards. The positions follow from root's new matrix: grandchild is at (0, 1, 1) in
    // root space, which becomes (2 - 1, 0, 1) = (1, 0, 1). nodeEntity at (1, 2, 3) becomes (2 - 2,
    // 1, 3) = (0, 1, 3).
    TEST_F(SceneGraphTest, WorldMatricesAreOnlyMarkedAndRebuiltWhenRead)
    {
        root.SetPosition(cVector3f(2, 0, 0));

        for (iEntity3D* pEntity : All())
            EXPECT_TRUE(pEntity->GetTransformUpdated()) << pEntity->GetName();

        // root = T(2,0,0) x RotZ(90): (x, y, z) -> (2 - y, x, z).
        EXPECT_THAT(grandchild.GetWorldPosition(), IsNear(cVector3f(1, 0, 1), 1e-5f));
        EXPECT_FALSE(grandchild.GetTransformUpdated());
        // Reading the grandchild brought its ancestors up to date on the way.
        EXPECT_FALSE(child.GetTransformUpdated());
        EXPECT_FALSE(root.GetTransformUpdated());
        // The node branch is not on the way from grandchild to root, so its entity is still
        // waiting for a read.
        EXPECT_TRUE(nodeEntity.GetTransformUpdated());

        // nodeEntity sits at (1, 2, 3) below the root.
        EXPECT_THAT(nodeEntity.GetWorldPosition(), IsNear(cVector3f(0, 1, 3), 1e-5f));
        EXPECT_THAT(nodeEntity.GetWorldMatrix(),
                    IsNear(cMath::MatrixMul(root.GetWorldMatrix(), Translate(1, 2, 3)), 1e-5f));
    }

    // Pins the exact order of one broadcast, which callbacks may depend on: when an entity's
    // callback runs, everything below it has already been told.
    TEST_F(SceneGraphTest, BroadcastRunsHookFirstAndOwnCallbacksLast)
    {
        root.SetPosition(cVector3f(2, 0, 0));

        // Each entity runs its hook, then its child entities in full depth, then the entities on
        // its nodes, then its callbacks. That is why callback:root comes last, and why the child
        // branch is complete before hook:nodeEntity.
        const tEventLog vExpected = {"hook:root",           "hook:child",     "hook:grandchild",
                                     "callback:grandchild", "callback:child", "hook:nodeEntity",
                                     "callback:nodeEntity", "callback:root"};
        EXPECT_EQ(log, vExpected);
    }

    TEST_F(SceneGraphTest, UpdateWithoutCallbacksStillNotifiesEverythingBelow)
    {
        const int lCount = root.GetTransformUpdateCount();
        // The false silences root's callbacks but is not handed down: root is still counted, and
        // the entities below run theirs as usual.
        root.SetTransformUpdated(false);

        EXPECT_EQ(root.GetTransformUpdateCount(), lCount + 1);
        EXPECT_EQ(callbacks.CallsFor(&root), 0);
        EXPECT_EQ(callbacks.CallsFor(&child), 1);
        EXPECT_EQ(callbacks.CallsFor(&grandchild), 1);
        EXPECT_EQ(callbacks.CallsFor(&nodeEntity), 1);
    }

    //------------------------------------------------------------------

    TEST(Entity3D, NewEntityIsAtTheOriginAndCountsEachChange)
    {
        cTestEntity entity("e");
        EXPECT_EQ(entity.GetName(), "e");
        EXPECT_TRUE(entity.IsActive());
        EXPECT_TRUE(entity.IsSaved());
        EXPECT_EQ(entity.GetUniqueID(), -1);
        EXPECT_EQ(entity.GetParentNode(), nullptr);
        EXPECT_EQ(entity.GetEntityParent(), nullptr);
        EXPECT_EQ(entity.GetWorldMatrix(), cMatrixf::Identity);
        // The world matrix was read just before, so this also shows that reading does not count as
        // a change.
        EXPECT_EQ(entity.GetTransformUpdateCount(), 0);

        entity.SetPosition(cVector3f(1, 2, 3));
        EXPECT_EQ(entity.GetWorldMatrix(), Translate(1, 2, 3));
        EXPECT_EQ(entity.GetTransformUpdateCount(), 1);

        // SetPosition replaces the translation and keeps the rotation.
        entity.SetMatrix(cMath::MatrixMul(Translate(9, 9, 9), cMath::MatrixRotateY(kHalfPi)));
        entity.SetPosition(cVector3f(1, 2, 3));
        EXPECT_THAT(
            entity.GetWorldMatrix(),
            IsNear(cMath::MatrixMul(Translate(1, 2, 3), cMath::MatrixRotateY(kHalfPi)), 1e-5f));
        // Three setter calls, three counts, with the reads in between adding nothing.
        EXPECT_EQ(entity.GetTransformUpdateCount(), 3);
    }

    // An entity may hold both links at once. Notices arrive over either of them, but the world
    // matrix is built from the node: (0, 5, 0) plus the local (0, 0, 1) gives (0, 5, 1), without
    // the parent entity's x of 10.
    TEST(Entity3D, ParentNodeDecidesOverParentEntity)
    {
        cTestEntity parent("parent");
        cTestEntity entity("entity");
        cNode3D node("node", false);
        parent.SetPosition(cVector3f(10, 0, 0));
        node.SetPosition(cVector3f(0, 5, 0));
        entity.SetPosition(cVector3f(0, 0, 1));

        parent.AddChild(&entity);
        ASSERT_TRUE(node.AddEntity(&entity));
        EXPECT_EQ(entity.GetParentNode(), &node);
        // Attaching to the node must not drop the earlier link to the parent entity.
        EXPECT_EQ(entity.GetEntityParent(), &parent);
        EXPECT_THAT(entity.GetWorldPosition(), IsNear(cVector3f(0, 5, 1), 1e-5f));

        // Moving the parent entity still tells the child, but its place follows the node.
        const int lCount = entity.GetTransformUpdateCount();
        parent.SetPosition(cVector3f(20, 0, 0));
        EXPECT_EQ(entity.GetTransformUpdateCount(), lCount + 1);
        EXPECT_THAT(entity.GetWorldPosition(), IsNear(cVector3f(0, 5, 1), 1e-5f));

        // The world position was read just above, so the new y of 7 appears only if the node's
        // move marks the entity again.
        node.SetPosition(cVector3f(0, 7, 0));
        EXPECT_THAT(entity.GetWorldPosition(), IsNear(cVector3f(0, 7, 1), 1e-5f));
    }

    // Compares the two world setters below a parent that is both moved and turned, where they
    // behave differently, and then below a node.
    TEST(Entity3D, WorldSettersUndoOnlyTheParentEntity)
    {
        cTestEntity parent("parent");
        cTestEntity child("child");
        parent.SetMatrix(cMath::MatrixMul(Translate(1, 0, 0), cMath::MatrixRotateY(kHalfPi)));
        parent.AddChild(&child);

        // The full inverse of the parent is applied to a world matrix...
        const cMatrixf mtxWorld = cMath::MatrixMul(Translate(3, 4, 5), cMath::MatrixRotateX(0.5f));
        // The local matrix becomes inverse(parent) x mtxWorld, so multiplying by the parent on the
        // next read gives mtxWorld back.
        child.SetWorldMatrix(mtxWorld);
        EXPECT_THAT(child.GetWorldMatrix(), IsNear(mtxWorld, 1e-5f));

        // ...but only the parent's position is subtracted from a world position.
        child.SetMatrix(cMatrixf::Identity);
        // The parent is at (1, 0, 0), so the local position is (5 - 1, 0, 0). On reading, the
        // parent's turn gives (0, 0, -4) and its translation then adds 1 to x.
        child.SetWorldPosition(cVector3f(5, 0, 0));
        EXPECT_THAT(child.GetLocalPosition(), IsNear(cVector3f(4, 0, 0), 1e-5f));
        // RotY(90) turns (4, 0, 0) into (0, 0, -4).
        EXPECT_THAT(child.GetWorldPosition(), IsNear(cVector3f(1, 0, -4), 1e-5f));

        // A parent node is not consulted at all.
        cTestEntity onNode("onNode");
        cNode3D node("node", false);
        node.SetPosition(cVector3f(0, 5, 0));
        node.AddEntity(&onNode);
        // With no parent entity nothing is subtracted: (1, 1, 1) is stored as the local position,
        // and the node's y of 5 comes on top when read.
        onNode.SetWorldPosition(cVector3f(1, 1, 1));
        EXPECT_THAT(onNode.GetWorldPosition(), IsNear(cVector3f(1, 6, 1), 1e-5f));
    }

    // Adding a child has to keep both sides of the link in step: the parent's list and the child's
    // parent pointer. Null, a repeated add and a loop must each leave the graph as it was.
    TEST(Entity3D, AddChildMovesChildrenAndRefusesLoops)
    {
        // Has to exist before the refused calls below so that it catches what they log.
        vyrtest::LogCapture logCapture;
        cTestEntity a("a"), b("b"), c("c");

        a.AddChild(nullptr);
        EXPECT_TRUE(Collect<iEntity3D*>(a.GetChildIterator()).empty());

        a.AddChild(&c);
        a.SetPosition(cVector3f(1, 0, 0));
        b.SetPosition(cVector3f(0, 1, 0));
        EXPECT_THAT(c.GetWorldPosition(), IsNear(cVector3f(1, 0, 0), 1e-5f));

        // Re-adding to another parent leaves the old one without it and marks the child.
        const int lCount = c.GetTransformUpdateCount();
        b.AddChild(&c);
        EXPECT_FALSE(a.IsChild(&c));
        EXPECT_TRUE(b.IsChild(&c));
        EXPECT_EQ(c.GetEntityParent(), &b);
        // Changing parents counts as one change for the child, although one link is cut and
        // another made.
        EXPECT_EQ(c.GetTransformUpdateCount(), lCount + 1);
        EXPECT_THAT(c.GetWorldPosition(), IsNear(cVector3f(0, 1, 0), 1e-5f));

        // Adding the same parent again does not duplicate the entry.
        b.AddChild(&c);
        EXPECT_EQ(Collect<iEntity3D*>(b.GetChildIterator()), std::vector<iEntity3D*>{&c});

        // Loops would recurse for ever on the next change.
        c.AddChild(&c);
        // b is the parent of c at this point, so this link would close the circle b, c, b.
        c.AddChild(&b);
        EXPECT_FALSE(c.IsChild(&c));
        EXPECT_FALSE(c.IsChild(&b));
        EXPECT_EQ(b.GetEntityParent(), nullptr);
        EXPECT_TRUE(logCapture.Contains("ERROR: "));
        // This broadcast has to end, and it must still reach c, since a refused add may not damage
        // the existing link from b to c.
        b.SetPosition(cVector3f(0, 2, 0));
        EXPECT_THAT(c.GetWorldPosition(), IsNear(cVector3f(0, 2, 0), 1e-5f));
    }

    // Unlinking changes no count and marks nothing, unlike AddChild. Code that needs the new world
    // position at once has to change the entity's transform itself.
    TEST(Entity3D, RemoveChildUnlinksWithoutMarkingAndKeepsForeignLinks)
    {
        cTestEntity a("a"), b("b"), c("c");
        a.SetPosition(cVector3f(1, 0, 0));
        a.AddChild(&c);
        EXPECT_THAT(c.GetWorldPosition(), IsNear(cVector3f(1, 0, 0), 1e-5f));

        // Removing from an entity that is not the parent leaves the real link alone.
        b.RemoveChild(&c);
        EXPECT_EQ(c.GetEntityParent(), &a);

        const int lCount = c.GetTransformUpdateCount();
        a.RemoveChild(&c);
        EXPECT_EQ(c.GetEntityParent(), nullptr);
        EXPECT_FALSE(a.IsChild(&c));
        EXPECT_EQ(c.GetTransformUpdateCount(), lCount);
        // The cache stays until the next change, which then counts from the world.
        EXPECT_THAT(c.GetWorldPosition(), IsNear(cVector3f(1, 0, 0), 1e-5f));
        // The change marks c, and with no parent left the local (0, 0, 2) is the world position;
        // a's x of 1 is gone.
        c.SetPosition(cVector3f(0, 0, 2));
        EXPECT_THAT(c.GetWorldPosition(), IsNear(cVector3f(0, 0, 2), 1e-5f));
    }

    // The chain here is entity, node, attached entity. onNode has no offset of its own, so its
    // position is the owner's x plus the node's z: (1, 0, 1) below a and (2, 0, 1) below b.
    TEST(Entity3D, NodeChildrenFollowTheEntityAndMoveBetweenEntities)
    {
        cTestEntity a("a"), b("b"), onNode("onNode");
        cNode3D node("node", false);
        node.SetPosition(cVector3f(0, 0, 1));
        node.AddEntity(&onNode);
        a.SetPosition(cVector3f(1, 0, 0));
        b.SetPosition(cVector3f(2, 0, 0));

        a.AddNodeChild(&node);
        EXPECT_TRUE(a.IsNodeChild(&node));
        EXPECT_EQ(node.GetEntityParent(), &a);
        EXPECT_THAT(onNode.GetWorldPosition(), IsNear(cVector3f(1, 0, 1), 1e-5f));

        // onNode was read just before, so the move to b must mark it through the node, or the next
        // read would return the old place.
        b.AddNodeChild(&node);
        EXPECT_FALSE(a.IsNodeChild(&node));
        EXPECT_EQ(node.GetEntityParent(), &b);
        EXPECT_THAT(onNode.GetWorldPosition(), IsNear(cVector3f(2, 0, 1), 1e-5f));

        const int lCount = onNode.GetTransformUpdateCount();
        // a has lost the node, so its broadcast may no longer reach onNode.
        a.SetPosition(cVector3f(5, 0, 0));
        EXPECT_EQ(onNode.GetTransformUpdateCount(), lCount);

        b.RemoveNodeChild(&node);
        EXPECT_EQ(node.GetEntityParent(), nullptr);
        EXPECT_FALSE(b.IsNodeChild(&node));
    }

    // Links do not own: a destroyed parent clears the pointers held by its children and leaves the
    // children themselves alone.
    TEST(Entity3D, DestroyingParentsLeavesChildrenAliveWithNullLinks)
    {
        cTestEntity child("child");
        cNode3D hungNode("hung", false);
        {
            cTestEntity parent("parent");
            parent.SetPosition(cVector3f(1, 0, 0));
            parent.AddChild(&child);
            parent.AddNodeChild(&hungNode);
            // This read fills the child's cache, which is the value still seen after the parent is
            // gone.
            EXPECT_THAT(child.GetWorldPosition(), IsNear(cVector3f(1, 0, 0), 1e-5f));
        }
        EXPECT_EQ(child.GetEntityParent(), nullptr);
        EXPECT_EQ(hungNode.GetEntityParent(), nullptr);
        // The cache stays valid until the next change; then the local matrix is the world.
        EXPECT_THAT(child.GetWorldPosition(), IsNear(cVector3f(1, 0, 0), 1e-5f));
        child.SetPosition(cVector3f(0, 3, 0));
        EXPECT_THAT(child.GetWorldPosition(), IsNear(cVector3f(0, 3, 0), 1e-5f));
        hungNode.SetPosition(cVector3f(0, 0, 3));
        EXPECT_THAT(hungNode.GetWorldPosition(), IsNear(cVector3f(0, 0, 3), 1e-5f));
    }

    // The reverse case: a destroyed child must leave the lists of its owners, since the next
    // broadcast walks them and would otherwise call into a dead object.
    TEST(Entity3D, DestroyingAChildTakesItOutOfEveryList)
    {
        cTestEntity parent("parent");
        cNode3D node("node", false);
        cRecordingCallback callback;

        {
            cTestEntity child("child");
            parent.AddChild(&child);
        }
        EXPECT_TRUE(Collect<iEntity3D*>(parent.GetChildIterator()).empty());

        // An entity on a node and under a parent entity at once leaves both.
        {
            cTestEntity both("both");
            both.AddCallback(&callback);
            parent.AddChild(&both);
            node.AddEntity(&both);
        }
        EXPECT_TRUE(Collect<iEntity3D*>(parent.GetChildIterator()).empty());
        EXPECT_TRUE(Collect<iEntity3D*>(node.GetEntityIterator()).empty());
        // Linking inside the block may already have called the callback; only calls made after the
        // destruction matter here.
        callback.mvEntities.clear();
        parent.SetPosition(cVector3f(1, 0, 0));
        node.SetPosition(cVector3f(0, 1, 0));
        EXPECT_TRUE(callback.mvEntities.empty());

        // A hung node that is destroyed leaves the entity's node list.
        cNode3D* pHung = new cNode3D("hung", false);
        parent.AddNodeChild(pHung);
        delete pHung;
        EXPECT_FALSE(parent.IsNodeChild(pHung));
        // Walks the node list once more after the deletion, so an entry left behind would be used
        // here.
        parent.SetPosition(cVector3f(2, 0, 0));
    }

    //------------------------------------------------------------------

    // Takes itself off the entity while being told.
    class cSelfRemovingCallback : public iEntityCallback
    {
    public:
        void OnTransformUpdate(iEntity3D* apEntity) override
        {
            ++mlCalls;
            // Changes the callback list while the entity is still going through it.
            apEntity->RemoveCallback(this);
        }
        int mlCalls = 0;
    };

    // The list keeps duplicates: one callback added twice is called twice per change, and a single
    // RemoveCallback takes both entries. A null callback is ignored.
    TEST(Entity3D, CallbacksRunPerEntryAndRemoveTakesAllEntries)
    {
        cTestEntity entity("e");
        cRecordingCallback callback;

        entity.AddCallback(&callback);
        entity.AddCallback(&callback);
        entity.AddCallback(nullptr);
        entity.SetPosition(cVector3f(1, 0, 0));
        EXPECT_EQ(callback.CallsFor(&entity), 2);

        entity.RemoveCallback(&callback);
        entity.SetPosition(cVector3f(2, 0, 0));
        EXPECT_EQ(callback.CallsFor(&entity), 2);

        // A callback may remove itself; the ones after it still run.
        cSelfRemovingCallback selfRemoving;
        entity.AddCallback(&selfRemoving);
        entity.AddCallback(&callback);
        entity.SetPosition(cVector3f(3, 0, 0));
        entity.SetPosition(cVector3f(4, 0, 0));
        EXPECT_EQ(selfRemoving.mlCalls, 1);
        // The total runs on from 2. The moves to x = 3 and x = 4 add one call each; if the
        // self-removal made the loop skip the next entry, the total would be 3.
        EXPECT_EQ(callback.CallsFor(&entity), 4);
    }

    TEST(Entity3D, BoundingVolumeFollowsTheWorldMatrixOnlyWhenAsked)
    {
        cTestEntity follows("follows");
        follows.GetBoundingVolume()->SetSize(cVector3f(2, 2, 2));
        follows.SetPosition(cVector3f(5, 0, 0));
        EXPECT_THAT(follows.GetBoundingVolume()->GetWorldCenter(),
                    IsNear(cVector3f(5, 0, 0), 1e-5f));
        // The volume was already read at x = 5, so this second move shows that its transform is
        // refreshed and not set just once.
        follows.SetPosition(cVector3f(0, 6, 0));
        EXPECT_THAT(follows.GetBoundingVolume()->GetWorldCenter(),
                    IsNear(cVector3f(0, 6, 0), 1e-5f));

        cTestEntity keeps("keeps");
        // Switched off before the move, so the volume keeps its identity transform while the
        // entity itself goes to x = 5.
        keeps.SetVolumeFollowsTransform(false);
        keeps.GetBoundingVolume()->SetSize(cVector3f(2, 2, 2));
        keeps.SetPosition(cVector3f(5, 0, 0));
        EXPECT_EQ(keeps.GetBoundingVolume()->GetTransform(), cMatrixf::Identity);
        EXPECT_THAT(keeps.GetBoundingVolume()->GetWorldCenter(), IsNear(cVector3f(0, 0, 0), 1e-5f));
    }
} // namespace
