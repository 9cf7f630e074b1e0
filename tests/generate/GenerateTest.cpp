/*
 * Checks the voxel grid's addressing, bounds, resizing and debug drawing, then the module that
 * creates and destroys such grids. Most checks write a few cells and read them back through the
 * same position-based calls. Drawing is checked through a graphics object that records spheres, so
 * no renderer is needed. Each test builds its own maps and shares nothing with the others.
 */
#include "NearMatchers.h"
#include "generate/Generate.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "RecordingGraphics.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    // Records each sphere's arguments in call order, so a test can check how many were drawn,
    // where, and in what sequence.
    class cSphereGraphics : public vyrtest::RecordingGraphics
    {
    public:
        struct cSphere
        {
            cVector3f mvPos;
            float mfRadius;
            cColor mColor;
        };
        using vyrtest::RecordingGraphics::DrawSphere;
        // The using declaration above keeps any other base overloads of this name visible, which
        // this override would otherwise hide.
        void DrawSphere(const cVector3f& avPos, float afRadius, cColor aCol) override
        {
            mvSpheres.push_back({avPos, afRadius, aCol});
        }
        std::vector<cSphere> mvSpheres;
    };

    TEST(VoxelMapTest, CellsAreIndexedXFirstAndStartAtZero)
    {
        cVoxelMap map(cVector3l(2, 3, 4));
        EXPECT_EQ(map.GetSize(), cVector3l(2, 3, 4));
        EXPECT_FLOAT_EQ(map.GetVoxelSize(), 0.1f);
        EXPECT_EQ(map.GetPosition(), cVector3f(0, 0, 0));
        for (int z = 0; z < 4; ++z)
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 2; ++x)
                    ASSERT_EQ(map.GetVoxel(cVector3l(x, y, z)), 0) << x << y << z;

        // The last cell is the corner opposite the origin; its neighbours stay untouched.
        map.SetVoxel(cVector3l(1, 2, 3), 1);
        EXPECT_EQ(map.GetVoxel(cVector3l(1, 2, 3)), 1);
        EXPECT_EQ(map.GetVoxel(cVector3l(0, 2, 3)), 0);
        EXPECT_EQ(map.GetVoxel(cVector3l(1, 1, 3)), 0);
        EXPECT_EQ(map.GetVoxel(cVector3l(1, 2, 2)), 0);
    }

    TEST(VoxelMapTest, PositionsOutsideTheGridAreIgnored)
    {
        cVoxelMap map(cVector3l(2, 2, 2));
        // Each axis is tried just below 0 and at its extent. The grid has 2 * 2 * 2 = 8 cells, so
        // x = 8 also lies past the end of a flat array.
        const cVector3l outside[] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {2, 0, 0},
                                     {0, 2, 0},  {0, 0, 2},  {8, 0, 0},  {0, 0, 1000000}};
        for (const cVector3l& vPos : outside)
        {
            map.SetVoxel(vPos, 1);
            EXPECT_EQ(map.GetVoxel(vPos), 0);
        }
        // In the flat array (2, 0, 0) would land on (0, 1, 0) and (0, 2, 0) on (0, 0, 1).
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(map.GetVoxel(cVector3l(i % 2, (i / 2) % 2, i / 4)), 0) << i;

        // A negative extent gives an empty grid, not a huge one.
        cVoxelMap empty(cVector3l(3, -2, 3));
        // Only the negative extent becomes 0. That leaves 3 * 0 * 3 = 0 cells, so even the origin
        // is outside and its write is dropped.
        EXPECT_EQ(empty.GetSize(), cVector3l(3, 0, 3));
        empty.SetVoxel(cVector3l(0, 0, 0), 1);
        EXPECT_EQ(empty.GetVoxel(cVector3l(0, 0, 0)), 0);
    }

    TEST(VoxelMapTest, SetSizeDiscardsTheOldCells)
    {
        cVoxelMap map(cVector3l(2, 2, 2));
        map.SetVoxel(cVector3l(1, 1, 1), 5);
        // The size stays the same, yet the cells must still be cleared.
        map.SetSize(cVector3l(2, 2, 2));
        EXPECT_EQ(map.GetVoxel(cVector3l(1, 1, 1)), 0);

        map.SetSize(cVector3l(4, 1, 1));
        EXPECT_EQ(map.GetSize(), cVector3l(4, 1, 1));
        map.SetVoxel(cVector3l(3, 0, 0), 1);
        EXPECT_EQ(map.GetVoxel(cVector3l(3, 0, 0)), 1);
    }

    TEST(VoxelMapTest, DebugRenderDrawsASphereInEveryCellHoldingOne)
    {
        cVoxelMap map(cVector3l(3, 2, 2));
        map.SetVoxel(cVector3l(2, 1, 1), 1);
        map.SetVoxel(cVector3l(0, 0, 0), 1);
        // The 2 and the -1 lie in the same map as the ones, so a count of two spheres shows that
        // both were skipped.
        map.SetVoxel(cVector3l(1, 0, 0), 2);
        map.SetVoxel(cVector3l(0, 1, 0), -1);

        cSphereGraphics graphics;
        const cColor colour(0.25f, 0.5f, 0.75f, 1.0f);
        map.DebugRender(&graphics, colour);

        // z, then y, then x from 0 upward; centre = corner + size * (cell + 1/2).
        ASSERT_EQ(graphics.mvSpheres.size(), 2u);
        // Cell (2, 1, 1) gives 0.1 * 2.5 = 0.25 and 0.1 * 1.5 = 0.15. It was set first but comes
        // second, as the order follows the grid.
        const cVector3f expected[] = {{0.05f, 0.05f, 0.05f}, {0.25f, 0.15f, 0.15f}};
        for (size_t i = 0; i < 2; ++i)
        {
            EXPECT_THAT(graphics.mvSpheres[i].mvPos, IsNear(expected[i], 1e-6f)) << i;
            EXPECT_FLOAT_EQ(graphics.mvSpheres[i].mfRadius, 0.05f);
            EXPECT_EQ(graphics.mvSpheres[i].mColor, colour);
        }

        // Only the value 1 is drawn.
        cVoxelMap others(cVector3l(2, 2, 2));
        others.SetVoxel(cVector3l(0, 0, 0), 2);
        others.SetVoxel(cVector3l(1, 1, 1), 2);
        // The recorder keeps spheres across calls, so the two from the first map must go first.
        graphics.mvSpheres.clear();
        others.DebugRender(&graphics, colour);
        EXPECT_TRUE(graphics.mvSpheres.empty());
    }

    TEST(GenerateTest, MakesVoxelMapsAndLogsItsExit)
    {
        // Declared outside the inner block because the exit text is logged when the module is
        // destroyed at the block's end.
        vyrtest::LogCapture log;
        {
            cGenerate generate;
            generate.Init(nullptr, nullptr);
            cVoxelMap* pMap = generate.CreateVoxelMap(cVector3l(1, 2, 3));
            ASSERT_NE(pMap, nullptr);
            EXPECT_EQ(pMap->GetSize(), cVector3l(1, 2, 3));
            generate.DestroyVoxelMap(pMap);
            // Destroying null must be accepted.
            generate.DestroyVoxelMap(nullptr);
        }
        // The comparison runs from the first "Exiting" to the end of the log, so extra output
        // after the exit text fails too.
        EXPECT_EQ(log.Text().substr(log.Text().find("Exiting")),
                  "Exiting Generate Module\n"
                  "--------------------------------------------------------\n"
                  "--------------------------------------------------------\n\n");
    }
} // namespace
