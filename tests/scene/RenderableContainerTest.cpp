// The layer both box trees share: lazy box refresh, the frustum test of a node, and the
// tracker of last frame's visible nodes.
#include <gtest/gtest.h>

#include <cmath>

#include "BoxRenderableScene.h"
#include "scene/RenderableContainer.h"
#include "scene/VisibleRCNodeTracker.h"

using namespace vyr;

namespace
{
    class cTestNode : public iRenderableContainerNode
    {
    };

    // A container over hand-made nodes.
    class cTestContainer : public iRenderableContainer
    {
    public:
        // The overrides do nothing because the tests link nodes and objects by hand; only the
        // inherited refresh is exercised.
        void Add(iRenderable*) override {}
        void Remove(iRenderable*) override {}
        iRenderableContainerNode* GetRoot() override { return &mRoot; }
        void Compile() override {}
        void RenderDebug(cRendererCallbackFunctions*) override {}

        cTestNode mRoot;
    };
} // namespace

TEST(RenderableContainer, BoxRefreshGrowsParentsOverObjectsAndChildren)
{
    cTestContainer container;
    cTestNode child;
    // The link is made in both directions: the parent pointer carries the update flag up, and the
    // child list lets the refresh come down from the root.
    child.mpParent = &container.mRoot;
    container.mRoot.mlstChildNodes.push_back(&child);
    vyrtest::cBoxRenderable a("a", cVector3f(0, 0, 0), cVector3f(1, 1, 1));
    vyrtest::cBoxRenderable b("b", cVector3f(10, 0, 0), cVector3f(1, 2, 1));
    container.mRoot.mlstObjects.push_back(&a);
    child.mlstObjects.push_back(&b);

    // Only the child is marked here, and the next check shows that the mark has reached the root.
    child.PushUpNeedAABBUpdate();
    EXPECT_TRUE(container.mRoot.GetNeedsAABBUpdate());
    container.UpdateBeforeRendering();
    EXPECT_FALSE(container.mRoot.GetNeedsAABBUpdate());
    // b has its centre at x = 10 and half extents (1, 2, 1), which gives (9, -2, -1). Joined with
    // a, the root runs from -1 to 11 in x and from -2 to 2 in y.
    EXPECT_EQ(child.mvMin, cVector3f(9, -2, -1));
    EXPECT_EQ(container.mRoot.mvMin, cVector3f(-1, -2, -1));
    EXPECT_EQ(container.mRoot.mvMax, cVector3f(11, 2, 1));
    EXPECT_EQ(container.mRoot.mvCenter, cVector3f(5, 0, 0));
    // The radius is half the box diagonal: the size is (12, 4, 2), so about 6.4.
    EXPECT_FLOAT_EQ(container.mRoot.mfRadius, cVector3f(12, 4, 2).Length() / 2);

    // A node with neither objects nor children ends as the empty box.
    container.mRoot.mlstObjects.clear();
    container.mRoot.mlstChildNodes.clear();
    container.mRoot.PushUpNeedAABBUpdate();
    container.UpdateBeforeRendering();
    // The empty box is inverted, with its minimum above its maximum, so the first real box joined
    // to it would replace both corners. The centre cancels to zero, but the radius is still half
    // the diagonal, about 173205, so an empty node does not have a radius of zero.
    EXPECT_EQ(container.mRoot.mvMin, cVector3f(100000, 100000, 100000));
    EXPECT_EQ(container.mRoot.mvMax, cVector3f(-100000, -100000, -100000));
    EXPECT_EQ(container.mRoot.mvCenter, cVector3f(0, 0, 0));
    EXPECT_NEAR(container.mRoot.mfRadius, 100000.0f * std::sqrt(3.0f), 1.0f);
}

TEST(RenderableContainer, FrustumClassifiesNodesByTheirBox)
{
    cFrustum frustum;
    // At the origin looking down -z.
    vyrtest::SetupBoxSceneCamera(frustum, cVector3f(0, 0, 0), 0, 0);
    struct sCase
    {
        cVector3f mvMin, mvMax;
        eCollision mExpected;
    };
    // In order: wholly ahead, behind the camera, reaching from 100 to 200 units ahead, and 1000
    // units wide across the view. The last two are only partly in view.
    const sCase vCases[] = {
        {cVector3f(-1, -1, -12), cVector3f(1, 1, -10), eCollision_Inside},
        {cVector3f(-1, -1, 10), cVector3f(1, 1, 12), eCollision_Outside},
        {cVector3f(-1, -1, -200), cVector3f(1, 1, -100), eCollision_Intersect},
        {cVector3f(-500, -1, -20), cVector3f(500, 1, -10), eCollision_Intersect},
        // Beside the view, for all the size of its sphere.
        {cVector3f(30, -1, -11), cVector3f(80, 1, -10), eCollision_Outside},
    };
    for (const sCase& c : vCases)
    {
        cTestNode node;
        node.mvMin = c.mvMin;
        node.mvMax = c.mvMax;
        // Centre and radius are derived from the corners, so they must be renewed after the
        // corners are set by hand and before the node is tested.
        node.UpdateCenterAndRadius();
        EXPECT_EQ(frustum.CollideNode(&node), c.mExpected)
            << c.mvMin.x << " " << c.mvMin.z << " .. " << c.mvMax.x << " " << c.mvMax.z;
    }
}

TEST(VisibleRCNodeTracker, RemembersOnlyThePreviousFrame)
{
    cTestNode a, b;
    cVisibleRCNodeTracker tracker;
    // Marking writes to the current set while the query reads the previous one, so a mark becomes
    // visible only after a switch.
    tracker.SetNodeVisible(&a);
    EXPECT_FALSE(tracker.WasNodeVisible(&a)) << "the current frame is not the previous one";

    tracker.SwitchAndClearVisibleNodeSet();
    EXPECT_TRUE(tracker.WasNodeVisible(&a));
    EXPECT_FALSE(tracker.WasNodeVisible(&b));
    tracker.SetNodeVisible(&b);

    // a was not marked again since the last switch, so it drops out, while b moves into the
    // previous set.
    tracker.SwitchAndClearVisibleNodeSet();
    EXPECT_FALSE(tracker.WasNodeVisible(&a));
    EXPECT_TRUE(tracker.WasNodeVisible(&b));

    // Two switches with nothing marked leave both sets empty.
    tracker.SwitchAndClearVisibleNodeSet();
    // The second switch would bring b back if the set swapped out by the first had not been
    // emptied.
    tracker.SwitchAndClearVisibleNodeSet();
    EXPECT_FALSE(tracker.WasNodeVisible(&b));

    tracker.SetNodeVisible(&a);
    tracker.SwitchAndClearVisibleNodeSet();
    tracker.SetNodeVisible(&b);
    // At this point a is in the previous set and b in the current one. The first can be checked at
    // once, the second only after another switch.
    tracker.Reset();
    EXPECT_FALSE(tracker.WasNodeVisible(&a));
    tracker.SwitchAndClearVisibleNodeSet();
    EXPECT_FALSE(tracker.WasNodeVisible(&b)) << "Reset empties the current set too";
}
