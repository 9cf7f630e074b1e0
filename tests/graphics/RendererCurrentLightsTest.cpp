// The lights a translucent material weighs for its light level are those of the list being
// drawn: culling fills that list inside the frame, so the renderer must read it there.
#include <gtest/gtest.h>

#include "RendererDeferredTestScene.h"
#include "scene/LightPoint.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Samples the renderer's current light list from inside a frame, once after the solid draw and
    // once after the translucent draw. The test puts one light in view and one behind the camera
    // into the world's dynamic container, renders, and expects just the visible one at both points
    // and after the frame.
    class cLightCounter : public iRendererCallback
    {
    public:
        explicit cLightCounter(iRenderer* apRenderer) : mpRenderer(apRenderer) {}
        void OnPostSolidDraw(cRendererCallbackFunctions*) override
        {
            mlAtSolid = static_cast<int>(mpRenderer->GetCurrentLights().size());
        }
        void OnPostTranslucentDraw(cRendererCallbackFunctions*) override
        {
            mlAtTranslucent = static_cast<int>(mpRenderer->GetCurrentLights().size());
        }
        iRenderer* mpRenderer;
        // Starts at -1 so that a callback that never ran cannot be mistaken for an empty list.
        int mlAtSolid = -1;
        int mlAtTranslucent = -1;
    };

    class RendererCurrentLights : public DeferredScene
    {
    };
} // namespace

TEST_F(RendererCurrentLights, TheFrameSeesTheLightsCulledIntoItsList)
{
    BuildFloorAndBox();
    cLightPoint inView("in view", nullptr);
    inView.SetDiffuseColor(cColor(1, 1, 1, 0));
    inView.SetRadius(2);
    inView.SetPosition(cVector3f(0, 0.5f, 1));
    cLightPoint behind("behind the camera", nullptr);
    behind.SetDiffuseColor(cColor(1, 1, 1, 0));
    behind.SetRadius(0.5f);
    behind.SetPosition(cVector3f(0, 0, 10));
    // The container is given the addresses of local lights, so they are removed again before the
    // test ends.
    iRenderableContainer* pContainer = mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic);
    pContainer->Add(&inView);
    pContainer->Add(&behind);
    ASSERT_TRUE(LoadRenderer());

    cLightCounter counter(mpRenderer.get());
    tRendererCallbackList callbacks{&counter};
    // A second frame shows that the list is refilled and not appended to: the count stays 1.
    for (int lFrame = 0; lFrame < 2; ++lFrame)
    {
        SCOPED_TRACE(lFrame);
        ++iRenderer::mlRenderFrameCount;
        mpRenderer->Render(0.016f, &mFrustum, mpWorld, &mSettings, &mTarget, false, &callbacks);
        EXPECT_EQ(1, counter.mlAtSolid);
        EXPECT_EQ(1, counter.mlAtTranslucent);
        // Stops the test here on a wrong size, since the next line reads element 0.
        ASSERT_EQ(1u, mpRenderer->GetCurrentLights().size());
        EXPECT_EQ(&inView, mpRenderer->GetCurrentLights()[0]);
    }
    pContainer->Remove(&inView);
    pContainer->Remove(&behind);
}
