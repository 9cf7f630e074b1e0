#pragma once
// The one OpenGL device of a test program: a 640x480 window on $DISPLAY, opened on first use
// and kept until the program ends (SDL 1.2 has one window per process).
//
// Tests derive their fixture from vyrtest::GLTest, or call GLTestContext::Device() and assert
// that it is not null. Without a display the fixture fails every test; it never skips.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/Color.h"
#include "impl/LowLevelGraphicsSDL.h"

namespace vyrtest
{
    class GLTestContext
    {
    public:
        static constexpr int kWidth = 640;
        static constexpr int kHeight = 480;

        // The device, opened with cLowLevelGraphicsSDL::Init(640, 480, 32, windowed, no
        // multisampling) on first call; null when that was impossible (see FailureReason).
        static vyr::cLowLevelGraphicsSDL* Device();
        // Why Device() is null; empty when it is not.
        static const std::string& FailureReason();
        // What the engine log received during Init (the set-up and capability lines).
        static const std::string& InitLog();

        // A known state for the next test: drawing to the screen with the full viewport, an
        // orthographic projection of the window in pixels (top-left origin, z -1000 to 1000),
        // identity model-view and texture matrices, no textures bound and the modulate
        // texture environment on every unit, blending, alpha test, depth test, culling,
        // scissor, stencil and clip planes off (cull mode counter-clockwise, depth function
        // less-or-equal), all colour channels and depth written, the batch empty, clear
        // colour (0,0,0,0), the screen cleared, GL errors drained.
        static void ResetState();

        // The screen pixel at (x, y), counted from the top-left corner, as RGBA bytes.
        struct Pixel
        {
            unsigned char r, g, b, a;
            bool operator==(const Pixel& aP) const
            {
                return r == aP.r && g == aP.g && b == aP.b && a == aP.a;
            }
            bool operator!=(const Pixel& aP) const { return !(*this == aP); }
        };
        static Pixel ReadPixel(int alX, int alY);

        // The first pending GL error, or GL_NO_ERROR; drains all pending errors.
        static unsigned int TakeGLError();
    };

    std::ostream& operator<<(std::ostream& aOut, const GLTestContext::Pixel& aP);

    // Keeps the GL driver's modules loaded to the end of the process, so that the leak
    // checker can still name them (and its suppressions match) after the window closes. A
    // test that opens its own window (a whole engine) calls it once the window is up.
    void PinGraphicsDriverModules();

    //------------------------------------------------------------------
    // Screen pixels, counted from the top-left corner like ReadPixel.

    // The alW x alH pixels whose top-left corner is (alX, alY), as RGBA bytes, bottom row
    // first (as GL stores them).
    std::vector<GLTestContext::Pixel> ReadScreenPixels(int alX, int alY, int alW, int alH);
    // The stencil value and the depth of the screen pixel at (alX, alY).
    unsigned char ReadStencil(int alX, int alY);
    float ReadDepth(int alX, int alY);
    // A quad of window pixels under the reset state's projection, drawn by GL directly.
    void DrawPixelQuad(float afX, float afY, float afW, float afH);

    // Colours a test draws with, as read back, and the cleared screen (transparent black).
    namespace pixels
    {
        inline const GLTestContext::Pixel kRed = {255, 0, 0, 255};
        inline const GLTestContext::Pixel kGreen = {0, 255, 0, 255};
        inline const GLTestContext::Pixel kBlue = {0, 0, 255, 255};
        inline const GLTestContext::Pixel kWhite = {255, 255, 255, 255};
        inline const GLTestContext::Pixel kBlack = {0, 0, 0, 0};
    } // namespace pixels

    // Opens (once) and resets the device before every test; fails the test without a device.
    class GLTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mpDevice = GLTestContext::Device();
            ASSERT_NE(mpDevice, nullptr) << GLTestContext::FailureReason();
            GLTestContext::ResetState();
        }

        vyr::cLowLevelGraphicsSDL* mpDevice = nullptr;
    };
} // namespace vyrtest
