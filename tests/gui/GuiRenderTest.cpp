// Drawn for real on the GL window (640x480) from a set of virtual size 800x600: 0.8 pixels
// per unit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GuiFixture.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetCheckBox.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetWindow.h"

using namespace vyr;
using vyrtest::GLTestContext;

namespace
{
    bool Near(const GLTestContext::Pixel& aPixel, int alR, int alG, int alB, int alTolerance = 6)
    {
        return std::abs(aPixel.r - alR) <= alTolerance && std::abs(aPixel.g - alG) <= alTolerance &&
               std::abs(aPixel.b - alB) <= alTolerance;
    }

    // The virtual point's pixel.
    GLTestContext::Pixel At(float afX, float afY)
    {
        return GLTestContext::ReadPixel(static_cast<int>(afX * 0.8f), static_cast<int>(afY * 0.8f));
    }

    class GuiRenderTest : public vyrtest::GuiFixture
    {
    protected:
        void SetUp() override
        {
            GuiFixture::SetUp();
            if (HasFatalFailure())
                return;
            SetUpSet(true);
            if (HasFatalFailure())
                return;
            mpSet->SetDrawMouse(false);
        }

        void RenderFrame()
        {
            mpDevice->SetClearColor(cColor(0, 0, 0, 1));
            mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Depth);
            mpGui->OnDraw(1.0f / 60);
            mpSet->Render(nullptr);
            mpDevice->FlushRendering();
        }
    };

    TEST_F(GuiRenderTest, AWindowWithAButtonACheckBoxAndAClippedLabel)
    {
        cWidgetWindow* pWindow =
            mpSet->CreateWidgetWindow(0, cVector3f(100, 100, 0), cVector2f(500, 350), L"Window");
        // (120, 140) to (240, 180).
        mpSet->CreateWidgetButton(cVector3f(20, 40, 1), cVector2f(120, 40), L"OK", pWindow);
        // The box at (300, 140), 12 square.
        mpSet->CreateWidgetCheckBox(cVector3f(200, 40, 1), cVector2f(0, 0), L"Check", pWindow);
        // A frame (120, 200) to (320, 260) clips a label wider than itself: the first row,
        // from x 120, runs on past the frame's right edge.
        cWidgetFrame* pFrame =
            mpSet->CreateWidgetFrame(cVector3f(20, 100, 1), cVector2f(200, 60), false, pWindow);
        cWidgetLabel* pLabel = mpSet->CreateWidgetLabel(
            cVector3f(0, 0, 0), cVector2f(300, 60),
            L"AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA", pFrame);
        pLabel->SetWordWrap(true);

        RenderFrame();
        EXPECT_EQ(GLTestContext::TakeGLError(), 0u);

        // The window's background and border.
        EXPECT_TRUE(Near(At(400, 350), 41, 46, 61)) << At(400, 350);
        EXPECT_TRUE(Near(At(101, 300), 90, 110, 160)) << At(101, 300);
        // The button's top border, its left border and its background inside.
        EXPECT_TRUE(Near(At(180, 140.5f), 230, 180, 40)) << At(180, 140.5f);
        EXPECT_TRUE(Near(At(120.5f, 170), 230, 180, 40)) << At(120.5f, 170);
        EXPECT_TRUE(Near(At(130, 150), 89, 89, 102)) << At(130, 150);
        // Just outside the button: the window again.
        EXPECT_TRUE(Near(At(180, 137), 41, 46, 61)) << At(180, 137);
        // Inside the check box.
        EXPECT_TRUE(Near(At(306.5f, 146.5f), 40, 40, 48)) << At(306.5f, 146.5f);

        // The first row's glyphs are near white (their edges blend) up to the frame's edge at 320,
        // the window's background beyond it.
        ASSERT_GT(pLabel->GetSize().x, TextLength(L"AAAA AAAA AAAA AAAA AAAA AAAA"));
        int lWhiteInside = 0;
        for (float x = 300; x < 319.5f; x += 1.25f)
            lWhiteInside += At(x, 206).r > 160 ? 1 : 0;
        EXPECT_GT(lWhiteInside, 0);
        for (float x = 322; x < 340; x += 1.25f)
            EXPECT_TRUE(Near(At(x, 206), 41, 46, 61)) << x << " " << At(x, 206);
        // A blank between words.
        const float fBlank = 120 + TextLength(L"AAAA") + TextLength(L" ") / 2;
        EXPECT_TRUE(Near(At(fBlank, 206), 41, 46, 61)) << At(fBlank, 206);
        mpGui->OnPostBufferSwap();
    }
} // namespace
