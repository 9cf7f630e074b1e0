// Leaves whose queries the depth drawn does not wait on, under the deferred renderer with
// occlusion culling: those holding nothing but lights, and those seen last frame (drawn at
// once), are read back after the G-buffer is sent, not before. A light in sight lights the
// frame it comes into view, a light behind a wall is left out, a wall seen stays seen, and the
// picture is the one frustum culling (every light in the frustum) draws.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RendererDeferredTestScene.h"
#include "graphics/RenderList.h"
#include "scene/LightPoint.h"
#include "scene/RenderableContainer_BoxTree.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Camera at z = 3 looking down -z; a grey wall at z = 0 filling the view, a second one at
    // z = -8; one light in front of the first wall and one between the walls, each alone in
    // its node of the static tree.
    class RendererDeferredLightNode : public DeferredScene
    {
    protected:
        void SetUp() override
        {
            DeferredScene::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            cMaterial* pGrey = MakeMaterial(
                mpSolid.get(), {{eMaterialTexture_Diffuse, FlatTexture(128, 128, 128)}});
            mpWall = std::make_unique<cMeshBox>(mpDevice, pGrey,
                                                Placed(cVector3f(0, 0, 0), cVector3f(8, 8, 0.2f)));
            mpBackWall = std::make_unique<cMeshBox>(
                mpDevice, pGrey, Placed(cVector3f(0, 0, -8), cVector3f(8, 8, 0.2f)));
            mpFront = MakeLight("front", cVector3f(0.6f, 0.3f, 0.8f), 1.5f);
            mpBehind = MakeLight("behind", cVector3f(0, 0, -7), 2.5f);
            auto* pStatic = dynamic_cast<cRenderableContainer_BoxTree*>(
                mpWorld->GetRenderableContainer(eWorldContainerType_Static));
            ASSERT_NE(nullptr, pStatic);
            // A leaf per object.
            pStatic->SetTuning(1, 0.1f, 30.0f, 0.03f, 200, 0.8f);
            for (iRenderable* pObject : Objects())
                pStatic->Add(pObject);
            pStatic->Compile();
        }

        std::vector<iRenderable*> Objects() const
        {
            return {mpWall.get(), mpBackWall.get(), mpFront.get(), mpBehind.get()};
        }

        void TearDown() override
        {
            iRenderableContainer* pStatic =
                mpWorld != nullptr ? mpWorld->GetRenderableContainer(eWorldContainerType_Static)
                                   : nullptr;
            for (iRenderable* pObject : Objects())
                if (pObject != nullptr && pStatic != nullptr)
                    pStatic->Remove(pObject);
            DeferredScene::TearDown();
            mpWall.reset();
            mpBackWall.reset();
            mpFront.reset();
            mpBehind.reset();
        }

        std::unique_ptr<cLightPoint> MakeLight(const char* asName, const cVector3f& avPos,
                                               float afRadius)
        {
            auto pLight = std::make_unique<cLightPoint>(asName, nullptr);
            pLight->SetDiffuseColor(cColor(1, 0.8f, 0.5f, 0));
            pLight->SetRadius(afRadius);
            pLight->SetFalloffMap(LinearFalloff());
            pLight->SetPosition(avPos);
            return pLight;
        }

        static bool AloneInItsNode(iRenderable* apObject)
        {
            return apObject->mpRenderContainerNode != nullptr &&
                   apObject->mpRenderContainerNode->GetObjectNum() == 1 &&
                   !apObject->mpRenderContainerNode->HasChildNodes();
        }

        bool Lit(iLight* apLight) const
        {
            const tLightVec& v = mSettings.mpRenderList->mvLights;
            return std::find(v.begin(), v.end(), apLight) != v.end();
        }

        void LookFrom(const cVector3f& avPos)
        {
            const float fAspect = static_cast<float>(kW) / kH;
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 50, 1, fAspect, false),
                cMath::MatrixTranslate(avPos * -1), 50, 0.1f, 1, fAspect, avPos);
        }

        std::vector<GLTestContext::Pixel> Frame(bool abOcclusionCulling)
        {
            mSettings.mbUseOcclusionCulling = abOcclusionCulling;
            Draw();
            return ReadScreenPixels(0, 0, kW, kH);
        }

        // A culled frame with the renderer's lines logged, for a capture made before it.
        std::vector<GLTestContext::Pixel> LoggedCulledFrame()
        {
            mSettings.mbLog = true;
            std::vector<GLTestContext::Pixel> vPixels = Frame(true);
            mSettings.mbLog = false;
            return vPixels;
        }

        std::unique_ptr<cMeshBox> mpWall, mpBackWall;
        std::unique_ptr<cLightPoint> mpFront, mpBehind;
    };

    int NodeId(const void* apNode)
    {
        return static_cast<int>(reinterpret_cast<size_t>(apNode));
    }

    int Brightest(const std::vector<GLTestContext::Pixel>& avPixels)
    {
        int lMax = 0;
        for (const GLTestContext::Pixel& p : avPixels)
            lMax = std::max(lMax, static_cast<int>(p.r));
        return lMax;
    }
} // namespace

TEST_F(RendererDeferredLightNode, LightInSightLightsFromTheFirstFrameAndTheHiddenOneStaysOut)
{
    // Both lights must take the path under test: a leaf of lights only, away from the near
    // plane.
    ASSERT_TRUE(AloneInItsNode(mpFront.get()));
    ASSERT_TRUE(AloneInItsNode(mpBehind.get()));
    ASSERT_NE(mpFront->mpRenderContainerNode, mpWall->mpRenderContainerNode);

    for (const cGBufferLayout& layout : {kLayouts[0], kLayouts[3]})
    {
        SCOPED_TRACE(LayoutName(layout));
        UseLayout(layout);
        ASSERT_TRUE(LoadRenderer());
        LookFrom(cVector3f(0, 0, 3));
        mSettings.mpVisibleNodeTracker->Reset();

        // Frustum culling lists every light in the frustum: the reference picture.
        const std::vector<GLTestContext::Pixel> vReference = Frame(false);
        ASSERT_GT(Brightest(vReference), 40) << "the front light reaches the wall";

        for (int lFrame = 1; lFrame <= 3; ++lFrame)
        {
            SCOPED_TRACE("frame " + std::to_string(lFrame));
            vyrtest::LogCapture log;
            const std::vector<GLTestContext::Pixel> vCulled = LoggedCulledFrame();
            EXPECT_TRUE(log.Contains("on leaf node: " +
                                     std::to_string(NodeId(mpFront->mpRenderContainerNode))))
                << "the light node is read back after the G-buffer";
            EXPECT_TRUE(Lit(mpFront.get()));
            EXPECT_FALSE(Lit(mpBehind.get())) << "the wall hides the light behind it";
            EXPECT_TRUE(vCulled == vReference) << "the picture is the frustum-culled one";
        }

        // Past the first wall the light behind it is in sight: lit in that very frame, not
        // one later.
        LookFrom(cVector3f(0, 0, -2));
        const std::vector<GLTestContext::Pixel> vReferencePast = Frame(false);
        ASSERT_GT(Brightest(vReferencePast), 40) << "the light behind reaches the back wall";
        LookFrom(cVector3f(0, 0, 3));
        Frame(true);
        ASSERT_FALSE(Lit(mpBehind.get()));
        LookFrom(cVector3f(0, 0, -2));
        const std::vector<GLTestContext::Pixel> vPast = Frame(true);
        EXPECT_TRUE(Lit(mpBehind.get()));
        EXPECT_TRUE(vPast == vReferencePast);
    }
}

TEST_F(RendererDeferredLightNode, AWallSeenLastFrameIsReadBackAfterTheGBufferAndStaysSeen)
{
    ASSERT_TRUE(AloneInItsNode(mpWall.get()));
    UseLayout(kLayouts[0]);
    ASSERT_TRUE(LoadRenderer());
    LookFrom(cVector3f(0, 0, 3));
    mSettings.mpVisibleNodeTracker->Reset();
    const std::vector<GLTestContext::Pixel> vReference = Frame(false);
    const std::string sWall = std::to_string(NodeId(mpWall->mpRenderContainerNode));

    for (int lFrame = 1; lFrame <= 4; ++lFrame)
    {
        SCOPED_TRACE("frame " + std::to_string(lFrame));
        vyrtest::LogCapture log;
        const std::vector<GLTestContext::Pixel> vCulled = LoggedCulledFrame();
        // The first frame knows nothing of the wall and waits for its query; later ones draw
        // it at once and read its query back once the G-buffer is sent. Were it not marked
        // seen then, the next frame would wait for it again.
        const bool bWaited = log.Contains("on node: " + sWall + ", samples");
        const bool bDeferred = log.Contains("on leaf node: " + sWall + ", samples");
        EXPECT_EQ(lFrame == 1, bWaited);
        EXPECT_EQ(lFrame > 1, bDeferred);
        EXPECT_TRUE(vCulled == vReference) << "the picture is the frustum-culled one";
    }
}
