// The wire-frame renderer over a real device: lines along the triangles of a quad facing the
// camera, nothing filled in between.
#include <gtest/gtest.h>

#include "RendererTestScene.h"
#include "graphics/RendererWireFrame.h"

using namespace vyr;
using vyrtest::GLTestContext;
namespace px = vyrtest::pixels;

namespace
{
    class RendererWireFrameTest : public vyrtest::RendererScene
    {
    protected:
        void SetUp() override
        {
            mbFrontOnly = true;
            RendererScene::SetUp();
        }

        // A line pixel (red: lines carry the diffuse texture) within two of (x, y).
        bool LineNear(int alX, int alY)
        {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (GLTestContext::ReadPixel(alX + dx, alY + dy) == px::kRed)
                        return true;
            return false;
        }
    };
} // namespace

TEST_F(RendererWireFrameTest, LinesFollowTheTrianglesAndTheInsideStaysClear)
{
    cRendererWireFrame renderer(mpGraphics.get(), mpResources.get());
    ASSERT_TRUE(renderer.LoadData());
    Draw(&renderer);

    // The quad is 2.5 units away: it spans pixels 232 to 408 across and 152 to 328 down.
    // Its strip runs along the bottom, the right side, the diagonal and the top.
    EXPECT_TRUE(LineNear(320, 328)) << "bottom edge";
    EXPECT_TRUE(LineNear(408, 240)) << "right edge";
    EXPECT_TRUE(LineNear(320, 152)) << "top edge";
    EXPECT_TRUE(LineNear(320, 240)) << "diagonal";

    // Inside, away from the lines, and outside: the clear colour.
    EXPECT_EQ(px::kBlue, GLTestContext::ReadPixel(270, 190));
    EXPECT_EQ(px::kBlue, GLTestContext::ReadPixel(370, 290));
    EXPECT_EQ(px::kBlue, GLTestContext::ReadPixel(100, 100));
    EXPECT_EQ(px::kBlue, GLTestContext::ReadPixel(540, 400));
}
