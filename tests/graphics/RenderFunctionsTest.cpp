// The device-state cache: which requests reach the device, in what form, and what it logs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "NullGraphics.h"
#include "graphics/RenderFunctions.h"
#include "math/Frustum.h"
#include "math/Math.h"

using namespace vyr;

namespace
{
    // Writes every state call it gets as one short line.
    class StateRecordingDevice : public vyrtools::cNullGraphics
    {
    public:
        // Calls in arrival order. The tests compare the whole vector, so a missing, extra or
        // reordered call fails them. Setup of the fixture leaves it empty, and tests that check
        // several steps clear it in between.
        std::vector<std::string> mvCalls;
        using vyrtools::cNullGraphics::DrawQuad;

        // Matches by prefix, so a short one can cover several kinds of call: "blend" would count
        // both "blend 1" and "blendfunc 1 1". An entry shorter than the prefix compares unequal
        // and is skipped.
        int Count(const std::string& asPrefix) const
        {
            int n = 0;
            for (const std::string& s : mvCalls)
                if (s.compare(0, asPrefix.size(), asPrefix) == 0)
                    ++n;
            return n;
        }
        void Add(const std::string& s) { mvCalls.push_back(s); }
        // One digit per flag, so that the four channel flags can be joined into a mask such as
        // "1110".
        static std::string B(bool b) { return b ? "1" : "0"; }

        void SetDepthTestActive(bool b) override { Add("depthtest " + B(b)); }
        void SetDepthWriteActive(bool b) override { Add("depthwrite " + B(b)); }
        // Enums are written as their numeric values, here and in the calls below. The expected
        // strings therefore depend on the enumerators' order, and renumbering one means changing
        // the strings.
        void SetDepthTestFunc(eDepthTestFunc f) override { Add("depthfunc " + std::to_string(f)); }
        void SetAlphaTestActive(bool b) override { Add("alphatest " + B(b)); }
        void SetAlphaTestFunc(eAlphaTestFunc f, float r) override
        {
            // std::to_string prints a float with six decimals, so a limit of 0.5 is expected as
            // "0.500000".
            Add("alphafunc " + std::to_string(f) + " " + std::to_string(r));
        }
        void SetBlendActive(bool b) override { Add("blend " + B(b)); }
        void SetBlendFunc(eBlendFunc s, eBlendFunc d) override
        {
            Add("blendfunc " + std::to_string(s) + " " + std::to_string(d));
        }
        void SetColorWriteActive(bool r, bool g, bool b, bool a) override
        {
            Add("colorwrite " + B(r) + B(g) + B(b) + B(a));
        }
        void SetCullActive(bool b) override { Add("cull " + B(b)); }
        void SetCullMode(eCullMode m) override { Add("cullmode " + std::to_string(m)); }
        void SetScissorActive(bool b) override { Add("scissor " + B(b)); }
        void SetScissorRect(const cVector2l& p, const cVector2l& s) override
        {
            Add("scissorrect " + std::to_string(p.x) + "," + std::to_string(p.y) + " " +
                std::to_string(s.x) + "x" + std::to_string(s.y));
        }
        void SetMatrix(eMatrix t, const cMatrixf& m) override
        {
            Add("matrix " + std::to_string(t));
            // The line of text names only the matrix type; the contents are kept here for tests
            // that check the translation. SetIdentityMatrix leaves this copy untouched.
            mLastMatrix = m;
        }
        void SetIdentityMatrix(eMatrix t) override { Add("identity " + std::to_string(t)); }
        void SetOrthoProjection(const cVector2f&, float, float) override { Add("ortho"); }
        void ClearFrameBuffer(tFlag f) override { Add("clear " + std::to_string(f)); }
        // The frame buffer pointer is dropped, so the line shows the position and size of a bind
        // but not which buffer was bound.
        void SetCurrentFrameBuffer(iFrameBuffer*, const cVector2l& p, const cVector2l& s) override
        {
            Add("framebuffer " + std::to_string(p.x) + "," + std::to_string(p.y) + " " +
                std::to_string(s.x) + "x" + std::to_string(s.y));
        }
        // Only the two texture corners matter to the tests. An override hides the base overloads
        // of the same name, which is why the class has a using-declaration for DrawQuad.
        void DrawQuad(const cVector3f&, const cVector2f&, const cVector2f& a, const cVector2f& b,
                      const cColor&) override
        {
            mvQuadUv = {a, b};
            Add("quad");
        }

        cMatrixf mLastMatrix = cMatrixf::Identity;
        // The corners of the latest quad, replaced by each DrawQuad; empty until one is drawn.
        std::vector<cVector2f> mvQuadUv;
    };

    // Adds and overrides nothing, so the tests run the base class's own code.
    class RenderFunctions : public iRenderFunctions
    {
    };

    // GoogleTest builds a new fixture for each test, so no cached state or recorded call carries
    // over. mFunctions is given the addresses of the members declared before it and, being
    // declared last, is destroyed first.
    class RenderFunctionsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The device is attached before the reset. The last argument of the reset is the log
            // flag, off here; a test that wants log lines resets again with it on.
            mFunctions.SetupRenderFunctions(&mDevice);
            mFunctions.InitAndResetRenderFunctions(&mFrustum, &mTarget, false);
        }

        StateRecordingDevice mDevice; // screen 800x600
        cFrustum mFrustum;
        cRenderTarget mTarget;
        RenderFunctions mFunctions;
    };
} // namespace

// A setter returns true when its request changed something and false when the cache already held
// that value. After a reset the channel, depth and cull values count as known, while blend mode,
// alpha mode and alpha limit do not, so their first request goes out even if it asks for the plain
// default.
TEST_F(RenderFunctionsTest, ResetValuesMatchTheDeviceAndFirstBlendOrAlphaRequestAlwaysReaches)
{
    EXPECT_FALSE(mFunctions.SetChannelMode(eMaterialChannelMode_RGBA));
    EXPECT_FALSE(mFunctions.SetDepthTest(true));
    EXPECT_FALSE(mFunctions.SetDepthWrite(true));
    EXPECT_FALSE(mFunctions.SetCullActive(true));
    EXPECT_FALSE(mFunctions.SetDepthTestFunc(eDepthTestFunc_LessOrEqual));
    EXPECT_TRUE(mDevice.mvCalls.empty());

    // Each first request sends one call and each repeat sends none, which is why six requests
    // leave three lines. Turning blending off sends no factors, and the alpha limit travels
    // together with the comparison function.
    EXPECT_TRUE(mFunctions.SetBlendMode(eMaterialBlendMode_None));
    EXPECT_TRUE(mFunctions.SetAlphaMode(eMaterialAlphaMode_Solid));
    EXPECT_TRUE(mFunctions.SetAlphaLimit(0.5f));
    EXPECT_FALSE(mFunctions.SetBlendMode(eMaterialBlendMode_None));
    EXPECT_FALSE(mFunctions.SetAlphaMode(eMaterialAlphaMode_Solid));
    EXPECT_FALSE(mFunctions.SetAlphaLimit(0.5f));
    EXPECT_EQ((std::vector<std::string>{"blend 0", "alphatest 0", "alphafunc 4 0.500000"}),
              mDevice.mvCalls);

    // A new frame forgets blend and alpha again.
    mFunctions.InitAndResetRenderFunctions(&mFrustum, &mTarget, false);
    // The same values were cached just before the reset, so true here can only come from the
    // reset.
    EXPECT_TRUE(mFunctions.SetBlendMode(eMaterialBlendMode_None));
    EXPECT_TRUE(mFunctions.SetAlphaMode(eMaterialAlphaMode_Solid));
}

// Walks through modes that each differ from the one before, so no request is swallowed by the
// cache. An active blend mode sends "blend 1" again even when blending was already on.
TEST_F(RenderFunctionsTest, BlendAndChannelModesSetTheirFactorsAndMasks)
{
    struct Case
    {
        eMaterialBlendMode mMode;
        std::vector<std::string> mvCalls;
    };
    // Each row holds the full call list for a mode: the switch first, then source and destination
    // factor. Alpha and PremulAlpha differ only in the source factor, 6 against 1.
    const Case kCases[] = {
        {eMaterialBlendMode_Add, {"blend 1", "blendfunc 1 1"}},
        {eMaterialBlendMode_Mul, {"blend 1", "blendfunc 0 2"}},
        {eMaterialBlendMode_MulX2, {"blend 1", "blendfunc 4 2"}},
        {eMaterialBlendMode_Alpha, {"blend 1", "blendfunc 6 7"}},
        {eMaterialBlendMode_PremulAlpha, {"blend 1", "blendfunc 1 7"}},
        {eMaterialBlendMode_None, {"blend 0"}},
    };
    for (const Case& c : kCases)
    {
        mDevice.mvCalls.clear();
        EXPECT_TRUE(mFunctions.SetBlendMode(c.mMode));
        EXPECT_EQ(c.mvCalls, mDevice.mvCalls) << "blend mode " << c.mMode;
    }

    // RGBA has to come last: it is the reset value, so as the first row it would return false and
    // send nothing.
    const std::pair<eMaterialChannelMode, std::string> kChannels[] = {
        {eMaterialChannelMode_RGB, "colorwrite 1110"},
        {eMaterialChannelMode_A, "colorwrite 0001"},
        {eMaterialChannelMode_None, "colorwrite 0000"},
        {eMaterialChannelMode_RGBA, "colorwrite 1111"},
    };
    for (const auto& c : kChannels)
    {
        mDevice.mvCalls.clear();
        EXPECT_TRUE(mFunctions.SetChannelMode(c.first));
        EXPECT_EQ(std::vector<std::string>{c.second}, mDevice.mvCalls);
    }
}

// GetCullMode reports the mode after inversion, not the one requested. Turning inversion on
// re-sends the current mode flipped: the counter-clockwise reset value becomes clockwise, number
// 0.
TEST_F(RenderFunctionsTest, InvertedCullingFlipsRequestedModes)
{
    // Clockwise with inversion on reaches the device as counter-clockwise, the reset value.
    EXPECT_TRUE(mFunctions.SetInvertCullMode(true));
    EXPECT_EQ(std::vector<std::string>{"cullmode 0"}, mDevice.mvCalls);
    EXPECT_EQ(eCullMode_Clockwise, mFunctions.GetCullMode());

    mDevice.mvCalls.clear();
    // The second argument says whether inversion applies to this request. Clockwise with true is
    // flipped to counter-clockwise and sent as 1; counter-clockwise with false is taken as it
    // stands, equals the current mode and is not sent.
    EXPECT_TRUE(mFunctions.SetCullMode(eCullMode_Clockwise, true));
    EXPECT_EQ(eCullMode_CounterClockwise, mFunctions.GetCullMode());
    EXPECT_FALSE(mFunctions.SetCullMode(eCullMode_CounterClockwise, false));
    EXPECT_EQ(std::vector<std::string>{"cullmode 1"}, mDevice.mvCalls);

    // A flat projection never draws inverted.
    mFunctions.SetFlatProjection();
    EXPECT_FALSE(mFunctions.GetInvertCullMode());
    EXPECT_EQ(eCullMode_Clockwise, mFunctions.GetCullMode());
}

TEST_F(RenderFunctionsTest, MatricesAreComparedByPointer)
{
    const cMatrixf mtxView = cMath::MatrixTranslate(cVector3f(0, 0, -5));
    // The frustum is set up after the reset and without a new one, yet its view matrix is used
    // below: the functions read it through the stored pointer.
    mFrustum.SetupPerspectiveProj(cMath::MatrixPerspectiveProjection(0.1f, 100, 1, 1, false),
                                  mtxView, 100, 0.1f, 1, 1, cVector3f(0, 0, 5));

    cMatrixf mtxModel = cMath::MatrixTranslate(cVector3f(1, 2, 3));
    EXPECT_TRUE(mFunctions.SetMatrix(&mtxModel));
    // The device gets view times model, so the translations add up here: z is 3 - 5 = -2.
    EXPECT_EQ(cVector3f(1, 2, -2), mDevice.mLastMatrix.GetTranslation());

    // Changed in place, same pointer: the device is not told.
    mtxModel = cMath::MatrixTranslate(cVector3f(7, 7, 7));
    EXPECT_FALSE(mFunctions.SetMatrix(&mtxModel));
    EXPECT_EQ(1, mDevice.Count("matrix 0"));

    // A flat projection in between forgets the pointer.
    mFunctions.SetFlatProjection();
    EXPECT_TRUE(mFunctions.SetMatrix(&mtxModel));
    // The new contents arrive now, still combined with the frustum's view: z is 7 - 5 = 2.
    EXPECT_EQ(cVector3f(7, 7, 2), mDevice.mLastMatrix.GetTranslation());

    // Null is the view matrix alone, and is cached like any pointer.
    EXPECT_TRUE(mFunctions.SetMatrix(nullptr));
    EXPECT_EQ(cVector3f(0, 0, -5), mDevice.mLastMatrix.GetTranslation());
    EXPECT_FALSE(mFunctions.SetMatrix(nullptr));

    // The first call after a reset always reaches the device, null included.
    mFunctions.InitAndResetRenderFunctions(&mFrustum, &mTarget, false);
    // Null was also the last pointer before the reset, so a reset has to store something other
    // than null to mean "nothing set yet".
    EXPECT_TRUE(mFunctions.SetMatrix(nullptr));
}

TEST_F(RenderFunctionsTest, ScissorRectIsClampedToTheTargetAndTheFullTargetSwitchesItOff)
{
    mTarget.mvPos = cVector2l(100, 50);
    mTarget.mvSize = cVector2l(200, 100);
    mFunctions.InitAndResetRenderFunctions(&mFrustum, &mTarget, false);

    // Offset by the target position, clamped to its area.
    EXPECT_TRUE(mFunctions.SetScissorRect(cVector2l(-10, 20), cVector2l(300, 50), true));
    EXPECT_EQ((std::vector<std::string>{"scissor 1", "scissorrect 100,70 200x50"}),
              mDevice.mvCalls);
    EXPECT_FALSE(mFunctions.SetScissorRect(cVector2l(-10, 20), cVector2l(300, 50), true));

    mDevice.mvCalls.clear();
    mTarget.mvPos = cVector2l(0, 0);
    mFunctions.InitAndResetRenderFunctions(&mFrustum, &mTarget, false);
    EXPECT_TRUE(mFunctions.SetScissorActive(true));
    // The target is still 200x100, so this rectangle covers all of it, though not the 800x600
    // screen. The call returns false and yet sends "scissor 0": the result does not tell whether
    // the device was called.
    EXPECT_FALSE(mFunctions.SetScissorRect(cVector2l(0, 0), cVector2l(200, 100), true));
    EXPECT_FALSE(mFunctions.GetScissorActiveCached());
    EXPECT_EQ((std::vector<std::string>{"scissor 1", "scissor 0"}), mDevice.mvCalls);
}

TEST_F(RenderFunctionsTest, ClearOfAPartialTargetScissorsAndLeavesTheCachedScissorAlone)
{
    mTarget.mvPos = cVector2l(10, 20);
    mTarget.mvSize = cVector2l(64, 32);
    mFunctions.InitAndResetRenderFunctions(&mFrustum, &mTarget, false);

    // The flags are bits, so colour and depth together are recorded as 3 and depth alone as 2. The
    // clear switches the scissor on and off around itself.
    mFunctions.ClearFrameBuffer(eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Depth, true);
    EXPECT_EQ(
        (std::vector<std::string>{"scissor 1", "scissorrect 10,20 64x32", "clear 3", "scissor 0"}),
        mDevice.mvCalls);
    EXPECT_FALSE(mFunctions.GetScissorActiveCached());
    // Returns true because the cache still says off; had the clear stored its own "scissor 1",
    // this request could be lost.
    EXPECT_TRUE(mFunctions.SetScissorActive(true));

    // A target covering the whole screen is cleared entirely, and so is any clear that asks.
    mDevice.mvCalls.clear();
    // The target is still the 64x32 one. The false argument alone is what makes this clear skip
    // the scissor.
    mFunctions.ClearFrameBuffer(eClearFrameBufferFlag_Depth, false);
    mTarget = cRenderTarget();
    mFunctions.InitAndResetRenderFunctions(&mFrustum, &mTarget, false);
    mFunctions.ClearFrameBuffer(eClearFrameBufferFlag_Depth, true);
    EXPECT_EQ((std::vector<std::string>{"clear 2", "clear 2"}), mDevice.mvCalls);
}

TEST_F(RenderFunctionsTest, RegionModeScissorsFrameBufferBindsToTheRegion)
{
    mFunctions.InitAndResetRenderFunctions(&mFrustum, &mTarget, false, true, cVector2l(5, 6),
                                           cVector2l(70, 80));
    // The bind comes first and the region's scissor follows it. The second bind repeats only the
    // frame buffer call, as scissor state and rectangle are already cached.
    mFunctions.SetFrameBuffer(nullptr, false, true);
    mFunctions.SetFrameBuffer(nullptr, false, true);
    EXPECT_EQ((std::vector<std::string>{"framebuffer 0,0 -1x-1", "scissor 1",
                                        "scissorrect 5,6 70x80", "framebuffer 0,0 -1x-1"}),
              mDevice.mvCalls);

    mDevice.mvCalls.clear();
    // With the last argument false the bind does not use the region, so the scissor goes off. Two
    // "scissor 0" lines are expected for this bind and the cleanup together.
    mFunctions.SetFrameBuffer(nullptr, false, false);
    mFunctions.ExitAndCleanUpRenderFunctions();
    EXPECT_EQ((std::vector<std::string>{"framebuffer 0,0 -1x-1", "scissor 0", "scissor 0"}),
              mDevice.mvCalls);
}

TEST_F(RenderFunctionsTest, FlippedQuadSwapsTheVCoordinates)
{
    // Only V is exchanged between the corners, 0.25 with 0.75; U stays 0 and 1.
    mFunctions.DrawQuad(cVector3f(0, 0, 0), cVector2f(1, 1), cVector2f(0, 0.25f),
                        cVector2f(1, 0.75f), true);
    ASSERT_EQ(2u, mDevice.mvQuadUv.size());
    EXPECT_EQ(cVector2f(0, 0.75f), mDevice.mvQuadUv[0]);
    EXPECT_EQ(cVector2f(1, 0.25f), mDevice.mvQuadUv[1]);
}

TEST_F(RenderFunctionsTest, ChangesAreLoggedOnlyWithTheLogFlag)
{
    {
        vyrtest::LogCapture log;
        mFunctions.SetDepthTest(false);
        mFunctions.SetBlendMode(eMaterialBlendMode_Add);
        mFunctions.SetTexture(3, nullptr);
        EXPECT_FALSE(log.Contains("Setting"));
    }
    vyrtest::LogCapture log;
    // The reset also restores the cached depth test to on. Without that, the SetDepthTest(false)
    // made in the block above would still be cached and the next call would log nothing.
    mFunctions.InitAndResetRenderFunctions(&mFrustum, &mTarget, true);
    mFunctions.SetDepthTest(false);
    mFunctions.SetDepthTest(false);
    mFunctions.SetBlendMode(eMaterialBlendMode_Add);
    // Each of these values differs from its reset value (less-or-equal, counter-clockwise, RGBA);
    // asking for the reset value would leave no line to count.
    mFunctions.SetDepthTestFunc(eDepthTestFunc_Greater);
    mFunctions.SetCullMode(eCullMode_Clockwise);
    mFunctions.SetChannelMode(eMaterialChannelMode_A);
    mFunctions.SetProgram(nullptr);
    mFunctions.SetVertexBuffer(nullptr);
    // Two identical requests, one line: the repeat stops at the cache before any logging. The
    // leading spaces and the newline are part of the text being matched.
    EXPECT_EQ(1, log.Count("  Setting depth test active: 0\n"));
    EXPECT_EQ(1, log.Count("  Setting blend mode: Add\n"));
    EXPECT_EQ(1, log.Count("  Setting depth func: Greater\n"));
    EXPECT_EQ(1, log.Count("  Setting cull mode: Clockwise\n"));
    EXPECT_EQ(1, log.Count("  Setting channel mode: A\n"));
    // Both were null already: nothing changed, nothing logged.
    EXPECT_EQ(0, log.Count("gpu program"));
    EXPECT_EQ(0, log.Count("vertex buffer"));
}
