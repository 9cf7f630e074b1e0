// Fog areas: defaults, the stored model matrix and the box that follows size and transform.
#include <gtest/gtest.h>

#include "SceneTestHelpers.h"
#include "scene/FogArea.h"

using namespace vyr;
using vyrtest::ExpectVecNear;

// The box is centred on the entity, so a size of 1 reaches from -0.5 to 0.5 on each axis.
TEST(FogArea, StartsAsAUnitBoxOfWhiteFog)
{
    cFogArea fog("mist", nullptr);
    EXPECT_EQ(fog.GetEntityType(), "cFogArea");
    EXPECT_EQ(fog.GetRenderType(), eRenderableType_FogArea);
    EXPECT_EQ(fog.GetMaterial(), nullptr);
    EXPECT_EQ(fog.GetVertexBuffer(), nullptr);
    EXPECT_EQ(fog.GetColor(), cColor(1, 1, 1, 1));
    EXPECT_EQ(fog.GetSize(), cVector3f(1, 1, 1));
    EXPECT_FLOAT_EQ(fog.GetStart(), 0);
    EXPECT_FLOAT_EQ(fog.GetEnd(), 10);
    EXPECT_FLOAT_EQ(fog.GetFalloffExp(), 1);
    EXPECT_TRUE(fog.GetShowBacksideWhenOutside());
    EXPECT_TRUE(fog.GetShowBacksideWhenInside());
    ExpectVecNear(fog.GetBoundingVolume()->GetMin(), cVector3f(-0.5f, -0.5f, -0.5f));
    ExpectVecNear(fog.GetBoundingVolume()->GetMax(), cVector3f(0.5f, 0.5f, 0.5f));
}

// The model matrix is translation x scale: the size lands on the diagonal and the position in the
// last column. The box is position plus or minus half the size, so x runs from 10 - 1 = 9 to 10 +
// 1 = 11.
TEST(FogArea, SizeScalesTheModelMatrixAndTheBox)
{
    cFogArea fog("mist", nullptr);
    cMatrixf* pFirst = fog.GetModelMatrix(nullptr);
    const int lCount = fog.GetMatrixUpdateCount();

    fog.SetPosition(cVector3f(10, 0, 0));
    fog.SetSize(cVector3f(2, 3, 4));
    // Two setters ran, but the test asks just for a different count and not for a particular step.
    EXPECT_NE(fog.GetMatrixUpdateCount(), lCount);
    cMatrixf* pMatrix = fog.GetModelMatrix(nullptr);
    EXPECT_EQ(pMatrix, pFirst) << "the same field every time";
    EXPECT_FLOAT_EQ(pMatrix->m[0][0], 2);
    EXPECT_FLOAT_EQ(pMatrix->m[1][1], 3);
    EXPECT_FLOAT_EQ(pMatrix->m[2][2], 4);
    EXPECT_FLOAT_EQ(pMatrix->m[0][3], 10);
    ExpectVecNear(fog.GetBoundingVolume()->GetMin(), cVector3f(9, -1.5f, -2));
    ExpectVecNear(fog.GetBoundingVolume()->GetMax(), cVector3f(11, 1.5f, 2));

    // A quarter turn about y swaps the x and z extents of the box.
    fog.SetMatrix(cMath::MatrixRotateY(3.14159265f / 2));
    // The box stays aligned to the axes and is refitted around the turned one, so (2, 3, 4)
    // becomes (4, 3, 2).
    ExpectVecNear(fog.GetBoundingVolume()->GetSize(), cVector3f(4, 3, 2));
    EXPECT_EQ(fog.GetModelMatrix(nullptr), pFirst);
}
