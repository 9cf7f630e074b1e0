// The renderer base without a window: what a frame sends to the device, and the fog-area
// visibility factor.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MaterialFakes.h"
#include "NullGraphics.h"
#include "RendererTestScene.h"
#include "graphics/Graphics.h"
#include "graphics/RendererWireFrame.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/FogArea.h"

using namespace vyr;

namespace
{
    // Records depth writes and clears in order.
    class FrameRecordingDevice : public vyrtools::cNullGraphics
    {
    public:
        // Kept as text that the tests match whole; the number in a clear entry is the flag value
        // passed.
        std::vector<std::string> mvCalls;
        void SetDepthWriteActive(bool b) override
        {
            mvCalls.push_back(b ? "depthwrite 1" : "depthwrite 0");
        }
        void ClearFrameBuffer(tFlag f) override { mvCalls.push_back("clear " + std::to_string(f)); }
        void SetAlphaTestActive(bool b) override
        {
            mvCalls.push_back(b ? "alphatest 1" : "alphatest 0");
        }
    };

    // Gives the fog test a current frustum without running a frame.
    class FogRenderer : public vyrtest::cTestRenderer
    {
    public:
        using iRenderer::CheckFogAreaRayIntersection;
        using iRenderer::GetFogAreaVisibilityForObject;
    };

    // The view matrix moves the world by the negated position and does not turn it, so the camera
    // looks down -z. The tests hand the renderer the frustum's address, so the returned copy must
    // outlive its use there.
    cFrustum CameraAt(const cVector3f& avPos)
    {
        cFrustum frustum;
        frustum.SetupPerspectiveProj(cMath::MatrixPerspectiveProjection(0.1f, 100, 1, 1, false),
                                     cMath::MatrixTranslate(avPos * -1), 100, 0.1f, 1, 1, avPos);
        return frustum;
    }
} // namespace

TEST(RendererFrameTest, EveryFrameResetsDepthWriteOnTheDeviceBeforeItsClear)
{
    FrameRecordingDevice device;
    cGraphics graphics(&device, nullptr);
    cRendererWireFrame renderer(&graphics, nullptr);
    cFrustum frustum = CameraAt(cVector3f(0, 0, 5));
    cRenderSettings settings;
    cRenderTarget target;

    renderer.Render(0.016f, &frustum, nullptr, &settings, &target, false, nullptr);
    // The wire-frame passes end with depth writes off.
    ASSERT_EQ("depthwrite 0", device.mvCalls.back());

    // Drops the first frame's entries, so the depth write found below belongs to the second frame,
    // which starts with depth writes off.
    device.mvCalls.clear();
    renderer.Render(0.016f, &frustum, nullptr, &settings, &target, false, nullptr);
    auto itWrite = std::find(device.mvCalls.begin(), device.mvCalls.end(), "depthwrite 1");
    auto itClear = std::find(device.mvCalls.begin(), device.mvCalls.end(), "clear 3");
    ASSERT_NE(device.mvCalls.end(), itClear) << "colour and depth are cleared";
    // Had depth writes not been turned on at all, itWrite would be the end of the list, past the
    // clear, and this would fail too.
    EXPECT_LT(itWrite - device.mvCalls.begin(), itClear - device.mvCalls.begin())
        << "a depth clear with depth writes off clears nothing";
}

TEST(RendererFrameTest, FogVisibilityFollowsTheFogLengthThroughTheArea)
{
    // A 10 m fog box at the origin, the camera 20 m away: the ray to an object at the
    // centre runs 5 m through fog.
    cFogArea fog("fog", nullptr);
    fog.SetSize(cVector3f(10));
    cFrustum frustum = CameraAt(cVector3f(0, 0, 20));
    FogRenderer renderer;
    renderer.SetFrustum(&frustum);
    vyrtest::cTestRenderable object(nullptr, cVector3f(0, 0, 0));

    // Filled by hand in place of a view's own record. The origin must go through the same inverse
    // matrix that is stored: 20 m from the centre of a 10 m box becomes (0, 0, 2), with the box's
    // face at 0.5.
    cFogAreaRenderData data;
    data.mpFogArea = &fog;
    data.m_mtxInvBoxSpace = cMath::MatrixInverse(*fog.GetModelMatrix(nullptr));
    data.mvBoxSpaceFrustumOrigin = cMath::MatrixMul(data.m_mtxInvBoxSpace, frustum.GetOrigin());
    data.mbInsideNearFrustum = false;

    struct Case
    {
        float mfStart, mfEnd, mfAlpha, mfFalloff, mfExpected;
        const char* msWhat;
    };
    // Visibility is 1 - alpha * share ^ falloff, where share is (length - start) / (end - start)
    // held to 0..1. With a length of 5, falloff 2 gives 1 - 0.5 * 0.5 = 0.75. In the last two
    // cases the end is not past the start, so that division is no use: from 5 to 5 it would be 0 /
    // 0.
    const Case kCases[] = {
        {0, 10, 1, 1, 0.5f, "half way to the end"},
        {0, 10, 0, 1, 1.0f, "transparent fog"},
        {0, 4, 1, 1, 0.0f, "beyond an opaque end"},
        {0, 4, 0.25f, 1, 0.75f, "beyond a thin end"},
        {6, 10, 1, 1, 1.0f, "before the start"},
        {0, 10, 1, 2, 0.75f, "falloff squares the share"},
        {5, 5, 1, 1, 0.0f, "end at the start is a hard edge"},
        {5, 3, 1, 1, 0.0f, "end before the start too"},
    };
    for (const Case& c : kCases)
    {
        fog.SetStart(c.mfStart);
        fog.SetEnd(c.mfEnd);
        fog.SetColor(cColor(1, 1, 1, c.mfAlpha));
        fog.SetFalloffExp(c.mfFalloff);
        float fVisibility = renderer.GetFogAreaVisibilityForObject(&data, &object);
        EXPECT_FALSE(std::isnan(fVisibility)) << c.msWhat;
        EXPECT_NEAR(c.mfExpected, fVisibility, 1e-4f) << c.msWhat;
    }

    // A ray that misses the box is not fogged.
    fog.SetStart(0);
    fog.SetEnd(1);
    // From (0, 0, 20) the ray is already at x 30 when it reaches z 5, the box's front face, and
    // the box ends at x 5. Alpha is still 1 from the last case, so even 1 m of fog would bring the
    // result to 0.
    vyrtest::cTestRenderable beside(nullptr, cVector3f(40, 0, 0));
    EXPECT_EQ(1.0f, renderer.GetFogAreaVisibilityForObject(&data, &beside));
}

TEST(RendererFrameTest, DepthOfAPartlyCoveredObjectIsAlphaTestedEvenWithoutAnAlphaMap)
{
    FrameRecordingDevice device;
    cGraphics graphics(&device, nullptr);
    cRendererWireFrame renderer(&graphics, nullptr);
    cFrustum frustum = CameraAt(cVector3f(0, 0, 5));
    cRenderTarget target;
    vyrtest::cPlainType type(false);
    cMaterial material("plain", L"", nullptr, nullptr, &type);
    vyrtest::cTestRenderable object(&material);

    const std::pair<float, const char*> kCases[] = {{1.0f, "alphatest 0"}, {0.5f, "alphatest 1"}};
    for (const auto& c : kCases)
    {
        // The reset comes before the list is cleared, so calls it may send are not counted and
        // both cases start from the same renderer state.
        renderer.InitAndResetRenderFunctions(&frustum, &target, false);
        device.mvCalls.clear();
        object.SetCoverageAmount(c.first);
        renderer.RenderZObject(&object, nullptr);
        // The whole list is compared: one alpha test call, and no depth write or clear beside it.
        EXPECT_EQ(std::vector<std::string>{c.second}, device.mvCalls) << "coverage " << c.first;
    }
}
