// Work on objects several views share runs once per scene render: two viewports draw the
// same box, whose per-frame update (where sub meshes skin their vertices) and whose
// material's animation must advance once per frame, while each view still gets its own
// per-view update.
#include <memory>

#include <gtest/gtest.h>

#include "RendererTestScene.h"
#include "graphics/Graphics.h"
#include "graphics/RendererSimple.h"
#include "scene/Camera.h"
#include "scene/Viewport.h"

using namespace vyr;

namespace
{
    class cCountingBox : public vyrtest::cBoxObject
    {
    public:
        using cBoxObject::cBoxObject;
        void UpdateGraphicsForFrame(float afFrameTime) override
        {
            ++mlFrameUpdates;
            cBoxObject::UpdateGraphicsForFrame(afFrameTime);
        }
        bool UpdateGraphicsForViewport(cFrustum* apFrustum, float afFrameTime) override
        {
            ++mlViewUpdates;
            return cBoxObject::UpdateGraphicsForViewport(apFrustum, afFrameTime);
        }
        int mlFrameUpdates = 0;
        int mlViewUpdates = 0;
    };

    class FrameStamp : public vyrtest::RendererScene
    {
    };
} // namespace

TEST_F(FrameStamp, SharedObjectsUpdateOncePerSceneRenderHoweverManyViewsDraw)
{
    mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(mpBox.get());
    mpMaterial->AddUvAnimation(eMaterialUvAnimation_Translate, 1, 0, eMaterialAnimationAxis_X);
    cCountingBox box(mpDevice, mpMaterial.get());
    mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Add(&box);

    // Two views of the box, left and right of it.
    cCamera left, right;
    left.SetPosition(cVector3f(-0.5f, 0, 3));
    right.SetPosition(cVector3f(0.5f, 0, 3));
    cRendererSimple simple(mpGraphics.get(), mpResources.get());
    ASSERT_TRUE(simple.LoadData());
    iRenderer* pSimple = &simple;
    for (cCamera* pCamera : {&left, &right})
    {
        pCamera->SetAspect(static_cast<float>(vyrtest::GLTestContext::kWidth) /
                           vyrtest::GLTestContext::kHeight);
        cViewport* pViewport = mpScene->CreateViewport(pCamera, mpWorld);
        pViewport->SetRenderer(pSimple);
    }

    const int lFrameBefore = iRenderer::mlRenderFrameCount;
    mpScene->Render(0.25f, eSceneRenderFlag_World);
    EXPECT_EQ(lFrameBefore + 1, iRenderer::mlRenderFrameCount);
    EXPECT_EQ(1, box.mlFrameUpdates);
    EXPECT_EQ(2, box.mlViewUpdates) << "both views drew the box";

    mpScene->Render(0.25f, eSceneRenderFlag_World);
    EXPECT_EQ(2, box.mlFrameUpdates);
    EXPECT_EQ(4, box.mlViewUpdates);
    // The animation ran one step of 0.25 s per scene render; it reads its time before adding
    // the step, so after two renders it stands at 0.25, at 0.75 had each view advanced it.
    EXPECT_FLOAT_EQ(0.25f, mpMaterial->GetUvMatrix().GetTranslation().x);

    // A view drawn outside a scene render shares that frame's stamp too.
    pSimple->Render(0.25f, left.GetFrustum(), mpWorld,
                    mpScene->GetViewportList().front()->GetRenderSettings(),
                    mpScene->GetViewportList().front()->GetRenderTarget(), false, nullptr);
    EXPECT_EQ(2, box.mlFrameUpdates);
    EXPECT_EQ(5, box.mlViewUpdates);

    while (!mpScene->GetViewportList().empty())
        mpScene->DestroyViewport(mpScene->GetViewportList().front());
    mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(&box);
    mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Add(mpBox.get());
}
