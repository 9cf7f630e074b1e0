#pragma once
// The GUI over a real device: resources made with the GUI module (so glyphs get the font
// material), the generated content's gui folder as a resource folder, the default skin, and
// one set of virtual size 800x600. Input is mapped from a 1024x768 screen: the module is
// given a second graphics module over a recording device of that size, while images and
// fonts live on the GL device. Rendering tests ask for the real device instead.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "RecordingGraphics.h"
#include "TestEngine.h"
#include "graphics/Graphics.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "graphics/FontData.h"
#include "gui/GuiSkin.h"
#include "resources/Resources.h"
#include "system/String.h"

namespace vyrtest
{
    // A recording device with a screen size of its own that counts batch flushes.
    class ScreenDevice : public RecordingGraphics
    {
    public:
        vyr::cVector2f GetScreenSizeFloat() override { return vyr::cVector2f(mvSize); }
        const vyr::cVector2l& GetScreenSizeInt() override { return mvSize; }
        void FlushQuadBatch(vyr::tFlag, bool) override
        {
            ++mlFlushes;
            mlQuadsFlushed += mlVertices / 4;
            mlVertices = 0;
        }
        void AddVertexToBatch_Raw(const vyr::cVector3f&, const vyr::cColor&,
                                  const vyr::cVector3f&) override
        {
            ++mlVertices;
        }
        void SetClipPlaneActive(int, bool abX) override
        {
            if (abX)
                ++mlClipPlanesOn;
        }

        void SetDepthTestActive(bool abX) override
        {
            mvStates.push_back(abX ? "depth on" : "depth off");
        }
        void SetDepthWriteActive(bool abX) override
        {
            mvStates.push_back(abX ? "write on" : "write off");
        }
        void SetCullActive(bool abX) override { mvStates.push_back(abX ? "cull on" : "cull off"); }
        void SetMatrix(vyr::eMatrix aType, const vyr::cMatrixf& a_mtx) override
        {
            if (aType == vyr::eMatrix_ModelView)
                m_mtxModelView = a_mtx;
        }

        vyr::cVector2l mvSize = vyr::cVector2l(1024, 768);
        std::vector<std::string> mvStates;
        vyr::cMatrixf m_mtxModelView = vyr::cMatrixf::Identity;
        int mlFlushes = 0;
        int mlVertices = 0;
        int mlQuadsFlushed = 0;
        int mlClipPlanesOn = 0;
    };

    class GuiFixture : public GLTest
    {
    protected:
        // With abRenderOnDevice the module draws on the GL device (rendering tests).
        void SetUpGui(bool abRenderOnDevice)
        {
            mpScreenGraphics = std::make_unique<vyr::cGraphics>(&mScreen, nullptr);
            cTestEngineSetup setup;
            setup.mGraphics = eTestGraphics::Device;
            setup.mpGraphicsDevice = mpDevice;
            setup.mbGui = true;
            setup.mpGuiGraphics = abRenderOnDevice ? nullptr : mpScreenGraphics.get();
            ASSERT_TRUE(mEngine.Start(setup)) << mEngine.Failure();
            mpGraphics = mEngine.Graphics();
            mpResources = mEngine.Resources();
            mpGui = mEngine.Gui();
            ASSERT_TRUE(mpResources->AddResourceDir(
                vyr::cString::To16Char(std::string(VYR_CONTENT_DIR) + "/gui"), false, "*.*"));
        }

        // The default skin and one focused 800x600 set.
        void SetUpSet(bool abRenderOnDevice = false)
        {
            SetUpGui(abRenderOnDevice);
            if (HasFatalFailure())
                return;
            mpSkin = mpGui->CreateSkin("gui_default.skin");
            ASSERT_NE(mpSkin, nullptr);
            mpSet = mpGui->CreateSet("test", mpSkin);
            mpSet->SetVirtualSize(vyr::cVector2f(800, 600), -1000, 1000);
            mpGui->SetFocus(mpSet);
        }

        // The GL set-up, then the set without its mouse pointer, which would draw over what a
        // test counts.
        void SetUpSetWithoutMouse()
        {
            GLTest::SetUp();
            if (HasFatalFailure())
                return;
            SetUpSet(false);
            if (HasFatalFailure())
                return;
            mpSet->SetDrawMouse(false);
        }

        void TearDown() override
        {
            // Elements hand their images back to the image manager: the GUI goes first.
            mEngine.Stop();
            mpGui = nullptr;
            mpResources = nullptr;
            mpGraphics = nullptr;
            mpScreenGraphics.reset();
        }

        // Input in screen pixels of the 1024x768 screen; one logic step after each.
        void MoveTo(float afX, float afY)
        {
            // Virtual 800x600 from 1024x768: 1.28 pixels per unit.
            mpGui->SendMousePos(vyr::cVector2l(static_cast<int>(afX * 1.28f + 0.5f),
                                               static_cast<int>(afY * 1.28f + 0.5f)),
                                vyr::cVector2l(0, 0));
        }
        bool Press(vyr::eGuiMouseButton aButton = vyr::eGuiMouseButton_Left)
        {
            return mpGui->SendMouseClickDown(aButton, 0);
        }
        bool Release(vyr::eGuiMouseButton aButton = vyr::eGuiMouseButton_Left)
        {
            return mpGui->SendMouseClickUp(aButton, 0);
        }
        void Click(float afX, float afY)
        {
            MoveTo(afX, afY);
            Press();
            Release();
        }
        bool Key(vyr::eKey aKey, int alModifiers = 0)
        {
            return mpGui->SendKeyPress(vyr::cKeyPress(aKey, 0, alModifiers));
        }
        void Step(float afTime = 1.0f / 60) { mpGui->Update(afTime); }

        LogCapture mLog;
        ScreenDevice mScreen;
        std::unique_ptr<vyr::cGraphics> mpScreenGraphics;
        cTestEngine mEngine;
        vyr::cGraphics* mpGraphics = nullptr;
        vyr::cResources* mpResources = nullptr;
        vyr::cGui* mpGui = nullptr;
        // The width of a text in the skin's default font at the widgets' size of 12.
        float TextLength(const std::wstring& asText, float afSize = 12) const
        {
            return mpSkin->GetFont(vyr::eGuiSkinFont_Default)
                ->mpFont->GetLength(vyr::cVector2f(afSize, afSize), asText.c_str());
        }

        vyr::cGuiSkin* mpSkin = nullptr;
        vyr::cGuiSet* mpSet = nullptr;
    };

    // Counts the calls a widget's callback receives.
    struct CallbackCounter
    {
        int mlCount = 0;
        vyr::cGuiMessageData mLast;
        vyr::iWidget* mpLastWidget = nullptr;
        static bool Count(void* apObject, vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData)
        {
            auto* pCounter = static_cast<CallbackCounter*>(apObject);
            ++pCounter->mlCount;
            pCounter->mLast = aData;
            pCounter->mpLastWidget = apWidget;
            return true;
        }
    };
} // namespace vyrtest
