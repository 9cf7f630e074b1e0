/*
 * Checks an entity that places a gui set in the world as a renderable box. The size of the set is
 * read when the set is assigned and centred on the entity, while the position comes from the
 * entity's transform and its parents. Model matrix, inverse and scale are derived from that
 * transform when asked for, and the update count tells a reader that they may have changed. The
 * entities hold plain pointers to the set, so each test creates the set first and thereby destroys
 * it last. The closing test lets a world create, find and destroy such entities.
 */
#include "NearMatchers.h"
#include "scene/GuiSetEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SceneTestHelpers.h"
#include "gui/GuiSet.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "scene/World.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    // The set gets null for all its collaborators, because these tests use nothing of it but its
    // 3D size. The caller owns the result and has to keep it alive as long as an entity points to
    // it.
    std::unique_ptr<cGuiSet> MakeSet(const cVector3f& avSize)
    {
        std::unique_ptr<cGuiSet> pSet(
            new cGuiSet("menu", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
        pSet->Set3DSize(avSize);
        return pSet;
    }

    // Keeps one entry per call, so tests can check both how often and for which object a notice
    // came.
    class cRecordingRenderCallback : public iRenderableCallback
    {
    public:
        void OnVisibleChange(iRenderable* apObject) override { mvVisible.push_back(apObject); }
        void OnRenderFlagsChange(iRenderable* apObject) override { mvFlags.push_back(apObject); }

        std::vector<iRenderable*> mvVisible;
        std::vector<iRenderable*> mvFlags;
    };
} // namespace

// Half the size (2, 4, 0.5) is (1, 2, 0.25). At (10, 0, -3) the z range is therefore -3.25 to
// -2.75.
TEST(GuiSetEntity, VolumeHasTheSetSizeAndFollowsTheEntity)
{
    std::unique_ptr<cGuiSet> pSet = MakeSet(cVector3f(2, 4, 0.5f));
    cGuiSetEntity entity("panel", pSet.get());
    EXPECT_EQ("GuiSetEntity", entity.GetEntityType());
    EXPECT_EQ(eRenderableType_GuiSetEntity, entity.GetRenderType());
    EXPECT_EQ(nullptr, entity.GetMaterial());
    EXPECT_EQ(nullptr, entity.GetVertexBuffer());
    EXPECT_EQ(pSet.get(), entity.GetGuiSet());

    EXPECT_THAT(entity.GetBoundingVolume()->GetMin(), IsNear(cVector3f(-1, -2, -0.25f), 1e-5f));
    EXPECT_THAT(entity.GetBoundingVolume()->GetMax(), IsNear(cVector3f(1, 2, 0.25f), 1e-5f));

    entity.SetPosition(cVector3f(10, 0, -3));
    EXPECT_THAT(entity.GetBoundingVolume()->GetMin(), IsNear(cVector3f(9, -2, -3.25f), 1e-5f));
    EXPECT_THAT(entity.GetBoundingVolume()->GetMax(), IsNear(cVector3f(11, 2, -2.75f), 1e-5f));
}

// Resizing a set does not reach the entity by itself; SetGuiSet must be called again, even with
// the same pointer. Until then the maximum stays at 2 / 2 = 1, afterwards it is 6 / 2 = 3.
TEST(GuiSetEntity, VolumeSizeIsTakenAgainOnlyBySetGuiSet)
{
    std::unique_ptr<cGuiSet> pSet = MakeSet(cVector3f(2, 2, 2));
    cGuiSetEntity entity("panel", pSet.get());

    pSet->Set3DSize(cVector3f(6, 6, 6));
    EXPECT_THAT(entity.GetBoundingVolume()->GetMax(), IsNear(cVector3f(1, 1, 1), 1e-5f));

    entity.SetGuiSet(pSet.get());
    EXPECT_THAT(entity.GetBoundingVolume()->GetMax(), IsNear(cVector3f(3, 3, 3), 1e-5f));

    // A null set leaves the volume as it was.
    entity.SetGuiSet(nullptr);
    EXPECT_EQ(nullptr, entity.GetGuiSet());
    EXPECT_THAT(entity.GetBoundingVolume()->GetMax(), IsNear(cVector3f(3, 3, 3), 1e-5f));
    // An entity that never had a set has a volume of size zero, unlike one whose set was taken
    // away.
    cGuiSetEntity empty("none", nullptr);
    EXPECT_THAT(empty.GetBoundingVolume()->GetMax(), IsNear(cVector3f(0, 0, 0), 1e-5f));
}

TEST(GuiSetEntity, ModelMatrixIsTheWorldMatrixAndCountsEveryMove)
{
    std::unique_ptr<cGuiSet> pSet = MakeSet(cVector3f(1, 1, 1));
    vyrtest::cTestEntity parent("wall");
    cGuiSetEntity entity("panel", pSet.get());
    parent.AddChild(&entity);
    parent.SetPosition(cVector3f(0, 5, 0));

    // Taken after linking and placing the parent, so the steps below count from a settled state.
    const int lCount = entity.GetMatrixUpdateCount();
    entity.SetMatrix(cMath::MatrixRotateY(cMath::ToRad(90)));
    EXPECT_EQ(lCount + 1, entity.GetMatrixUpdateCount());
    entity.SetPosition(cVector3f(1, 0, 0));
    EXPECT_EQ(lCount + 2, entity.GetMatrixUpdateCount());
    // A move of the parent is a move of the entity too.
    parent.SetPosition(cVector3f(0, 6, 0));
    EXPECT_EQ(lCount + 3, entity.GetMatrixUpdateCount());
    EXPECT_EQ(entity.GetTransformUpdateCount(), entity.GetMatrixUpdateCount());

    cMatrixf* pModel = entity.GetModelMatrix(nullptr);
    ASSERT_NE(nullptr, pModel);
    EXPECT_THAT(*pModel, IsNear(entity.GetWorldMatrix(), 1e-5f));
    EXPECT_THAT(pModel->GetTranslation(), IsNear(cVector3f(1, 6, 0), 1e-5f));
    // A copy: it does not follow the entity until asked again.
    entity.SetPosition(cVector3f(2, 0, 0));
    EXPECT_THAT(pModel->GetTranslation(), IsNear(cVector3f(1, 6, 0), 1e-5f));
    // The pointer stays the same while the contents are rewritten by the call, so a caller that
    // needs the old matrix has to copy it first.
    EXPECT_EQ(pModel, entity.GetModelMatrix(nullptr));
    EXPECT_THAT(pModel->GetTranslation(), IsNear(cVector3f(2, 6, 0), 1e-5f));
}

//------------------------------------------------------------------
// What it inherits from the renderable base

TEST(GuiSetEntity, VisibilityAndCoverage)
{
    // An entity is visible when its flag is set and its coverage is above zero: 0.01 is enough,
    // 0.0 hides it.
    struct Case
    {
        bool visible;
        float coverage;
        bool expected;
    };
    const Case kCases[] = {
        {true, 1.0f, true}, {true, 0.01f, true}, {true, 0.0f, false}, {false, 1.0f, false}};

    std::unique_ptr<cGuiSet> pSet = MakeSet(cVector3f(1, 1, 1));
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.coverage);
        cGuiSetEntity entity("panel", pSet.get());
        cRecordingRenderCallback callback;
        entity.SetRenderCallback(&callback);
        entity.SetVisible(c.visible);
        entity.SetCoverageAmount(c.coverage);
        EXPECT_EQ(c.expected, entity.IsVisible());
        // The two setters together must give exactly one notice in each row, whether the entity
        // ends up visible or not.
        EXPECT_EQ(1u, callback.mvVisible.size());
    }
}

TEST(GuiSetEntity, CoverageChangeCountsAsATransformChange)
{
    std::unique_ptr<cGuiSet> pSet = MakeSet(cVector3f(1, 1, 1));
    cGuiSetEntity entity("panel", pSet.get());
    const int lCount = entity.GetMatrixUpdateCount();
    // 1.0 is the value it already has, so nothing is counted; the change to 0.5 raises the count
    // although the entity has not moved.
    entity.SetCoverageAmount(1.0f);
    EXPECT_EQ(lCount, entity.GetMatrixUpdateCount());
    entity.SetCoverageAmount(0.5f);
    EXPECT_EQ(lCount + 1, entity.GetMatrixUpdateCount());
    EXPECT_FLOAT_EQ(0.5f, entity.GetCoverageAmount());
}

TEST(GuiSetEntity, RenderFlagsDefaultToBothViewsAndTellTheCallback)
{
    std::unique_ptr<cGuiSet> pSet = MakeSet(cVector3f(1, 1, 1));
    cGuiSetEntity entity("panel", pSet.get());
    // 6 is the bits 2 and 4. Setting the shadow caster bit adds 1 and gives 7; clearing the
    // reflection bit takes away 2 and leaves 5.
    EXPECT_EQ(6u, entity.GetRenderFlags());

    cRecordingRenderCallback callback;
    entity.SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);
    EXPECT_EQ(7u, entity.GetRenderFlags());
    // Attached after the first flag change, so the single entry expected below belongs to the
    // second one.
    entity.SetRenderCallback(&callback);
    entity.SetRenderFlagBit(eRenderableFlag_VisibleInReflection, false);
    EXPECT_EQ(5u, entity.GetRenderFlags());
    ASSERT_EQ(1u, callback.mvFlags.size());
    EXPECT_EQ(&entity, callback.mvFlags[0]);
}

// In scale x turn each row is a unit row times one factor, so the row lengths are 2, 3 and 4. In
// the other order the first row would be about (1.73, 0, 2), with length 2.65.
TEST(GuiSetEntity, InverseModelMatrixAndScaleFollowTheModelMatrix)
{
    std::unique_ptr<cGuiSet> pSet = MakeSet(cVector3f(1, 1, 1));
    cGuiSetEntity entity("panel", pSet.get());
    // The scale is read from the rows, so it is applied after the turn.
    cMatrixf mtx = cMath::MatrixMul(cMath::MatrixScale(cVector3f(2, 3, 4)),
                                    cMath::MatrixRotateY(cMath::ToRad(30)));
    mtx.SetTranslation(cVector3f(1, 2, 3));
    entity.SetMatrix(mtx);

    EXPECT_THAT(*entity.GetCalcScale(), IsNear(cVector3f(2, 3, 4), 1e-5f));
    EXPECT_THAT(cMath::MatrixMul(*entity.GetInvModelMatrix(), mtx),
                IsNear(cMatrixf::Identity, 1e-5f));

    // Scale and inverse were read above, so this shows that both are renewed after a change: 1 / 5
    // = 0.2.
    entity.SetMatrix(cMath::MatrixScale(cVector3f(5, 5, 5)));
    EXPECT_THAT(*entity.GetCalcScale(), IsNear(cVector3f(5, 5, 5), 1e-5f));
    EXPECT_NEAR(0.2f, entity.GetInvModelMatrix()->m[0][0], 1e-6f);
}

TEST(GuiSetEntity, CollisionWithVolumes)
{
    std::unique_ptr<cGuiSet> pSet = MakeSet(cVector3f(2, 2, 2));
    cGuiSetEntity entity("panel", pSet.get());
    cBoundingVolume near;
    near.SetSize(cVector3f(1, 1, 1));
    near.SetPosition(cVector3f(1.4f, 0, 0));
    cBoundingVolume far;
    far.SetSize(cVector3f(1, 1, 1));
    far.SetPosition(cVector3f(3, 0, 0));

    EXPECT_TRUE(entity.CollidesWithBV(&near));
    EXPECT_FALSE(entity.CollidesWithBV(&far));
    entity.SetPosition(cVector3f(2, 0, 0));
    EXPECT_TRUE(entity.CollidesWithBV(&far));
}

//------------------------------------------------------------------
// The world's part

TEST(GuiSetEntity, WorldCreatesListsAndDestroysThem)
{
    // Created before the world, so the set outlives the entities the world deletes at the end.
    std::unique_ptr<cGuiSet> pSet = MakeSet(cVector3f(1, 1, 1));
    cWorld world("level", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    cGuiSetEntity* pStatic = world.CreateGuiSetEntity("sign", pSet.get(), true);
    cGuiSetEntity* pDynamic = world.CreateGuiSetEntity("screen", pSet.get(), false);

    EXPECT_TRUE(pStatic->IsStatic());
    EXPECT_FALSE(pDynamic->IsStatic());
    EXPECT_EQ(pSet.get(), pStatic->GetGuiSet());
    EXPECT_EQ(pDynamic, world.GetGuiSetEntity("screen"));
    EXPECT_EQ(nullptr, world.GetGuiSetEntity("poster"));

    world.DestroyGuiSetEntity(pStatic);
    // Destroying null is allowed and must leave the list as it is.
    world.DestroyGuiSetEntity(nullptr);
    EXPECT_EQ(nullptr, world.GetGuiSetEntity("sign"));
    cGuiSetEntityIterator it = world.GetGuiSetEntityIterator();
    ASSERT_TRUE(it.HasNext());
    EXPECT_EQ(pDynamic, it.Next());
    EXPECT_FALSE(it.HasNext());
    // The world deletes the one left.
}
