// The debug drawing of both box trees: which node boxes are drawn, in which colour.
#include <gtest/gtest.h>

#include <vector>

#include "BoxRenderableScene.h"
#include "RecordingGraphics.h"
#include "graphics/Renderer.h"
#include "scene/RenderableContainer_BoxTree.h"
#include "scene/RenderableContainer_DynBoxTree.h"

using namespace vyr;

namespace
{
    // Stores boxes in the order they are drawn and forwards nothing to the base class, so a test
    // can tell by index what a box stands for.
    class BoxRecordingGraphics : public vyrtest::RecordingGraphics
    {
    public:
        void DrawBoxMinMax(const cVector3f& avMin, const cVector3f& avMax, cColor aCol) override
        {
            mvBoxes.push_back({avMin, avMax, aCol});
        }
        struct Box
        {
            cVector3f mvMin, mvMax;
            cColor mColor;
        };
        std::vector<Box> mvBoxes;
    };
} // namespace

// The level shown depends on how many times RenderDebug has run, so the test counts its calls
// exactly and looks at both sides of the change from call 300 to call 301.
TEST(BoxTreeDebug, StaticTreeShowsOneLevelAtATimeAndTheLeavesAboveIt)
{
    vyrtest::tBoxRenderableVec vBoxes = vyrtest::MakeBoxScene(300, 3);
    cRenderableContainer_BoxTree tree;
    for (const auto& pBox : vBoxes)
        tree.Add(pBox.get());
    tree.Compile();
    ASSERT_TRUE(tree.GetRoot()->HasChildNodes());

    BoxRecordingGraphics device;
    cRendererCallbackFunctions functions(&device);
    // The first 300 calls show the root alone, in the first colour.
    for (int i = 0; i < 300; ++i)
        tree.RenderDebug(&functions);
    // 300 boxes from 300 calls fits one box per call. The last entry is then from call 300, just
    // before the level changes.
    ASSERT_EQ(device.mvBoxes.size(), 300u);
    EXPECT_EQ(device.mvBoxes.back().mColor, cColor(1, 1, 1, 1));
    EXPECT_EQ(device.mvBoxes.back().mvMin, tree.GetRoot()->mvMin);

    // The 301st shows the root's children, in the second colour.
    device.mvBoxes.clear();
    tree.RenderDebug(&functions);
    // The list was emptied after call 300, so it holds the boxes of a single call: one per child,
    // with no extra box for the root.
    ASSERT_EQ(device.mvBoxes.size(), static_cast<size_t>(tree.GetRoot()->GetChildNodeNum()));
    for (const auto& box : device.mvBoxes)
        EXPECT_EQ(box.mColor, cColor(1, 0, 1, 1));
}

TEST(BoxTreeDebug, DynamicTreeShowsEveryNodeAndItsSplitPlane)
{
    vyrtest::tBoxRenderableVec vBoxes = vyrtest::MakeBoxScene(100, 4);
    cRenderableContainer_DynBoxTree tree;
    for (const auto& pBox : vBoxes)
        tree.Add(pBox.get());
    // This tree gets no Compile call. It is walked once, with a callback that accepts every node,
    // before the root is expected to have children.
    vyrtest::WalkContainer(&tree, [](iRenderableContainerNode*) { return true; });
    ASSERT_TRUE(tree.GetRoot()->HasChildNodes());

    BoxRecordingGraphics device;
    cRendererCallbackFunctions functions(&device);
    tree.RenderDebug(&functions);
    // Guards the fixed indices used below: 0 is the root's box, 1 its split plane and 2 the first
    // box in the next colour.
    ASSERT_GE(device.mvBoxes.size(), 4u);
    EXPECT_EQ(device.mvBoxes[0].mvMin, tree.GetRoot()->mvMin);
    // The split plane is flat on the split axis.
    auto* pRoot = static_cast<cRCNode_DynBoxTree*>(tree.GetRoot());
    const cVector3f vPlaneMin = device.mvBoxes[1].mvMin, vPlaneMax = device.mvBoxes[1].mvMax;
    // The arrays let the axis number pick the component, 0 for x up to 2 for z. Min and max must
    // both equal the split position there.
    const float vMin[3] = {vPlaneMin.x, vPlaneMin.y, vPlaneMin.z};
    const float vMax[3] = {vPlaneMax.x, vPlaneMax.y, vPlaneMax.z};
    EXPECT_FLOAT_EQ(vMin[pRoot->GetSplitAxis()], pRoot->GetSplitPos());
    EXPECT_FLOAT_EQ(vMax[pRoot->GetSplitAxis()], pRoot->GetSplitPos());
    EXPECT_EQ(device.mvBoxes[1].mColor, cColor(1, 1, 1, 1));
    EXPECT_EQ(device.mvBoxes[2].mColor, cColor(1, 0, 1, 1)) << "children in the next colour";
}
