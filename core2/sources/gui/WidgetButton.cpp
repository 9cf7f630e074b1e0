/*
 * Implements a push button that works either as a momentary button or as a toggle. A momentary
 * button sends ButtonPressed when the left mouse button is released over it, or repeatedly from
 * OnUpdate while held if repeating is active; a toggle flips and sends it on mouse down. mbPressed
 * links the parts: the mouse hooks set it, OnUpdate reads it for repeating, and OnDraw picks the
 * up or down graphics by it.
 */
#include "gui/WidgetButton.h"

#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"

namespace vyr
{
    cWidgetButton::cWidgetButton(cGuiSet* apSet, cGuiSkin* apSkin)
        : iWidget(eWidgetType_Button, apSet, apSkin), mbPressed(false), mbToggleButton(false),
          mpImage(nullptr), mbDestroyImage(false), mfRepeatTime(0), mbRepeatActive(false),
          mfRepeatPeriod(1.0f), mlRepeatCount(0), mpGfxBackgroundUp(nullptr),
          mpGfxBackgroundDown(nullptr)
    {
        for (int i = 0; i < 4; ++i)
        {
            mvGfxBordersUp[i] = mvGfxCornersUp[i] = nullptr;
            mvGfxBordersDown[i] = mvGfxCornersDown[i] = nullptr;
        }
    }

    cWidgetButton::~cWidgetButton()
    {
        // The image is destroyed here only if SetImage was told to hand it over; otherwise it
        // still belongs to whoever supplied it.
        if (mpImage != nullptr && mbDestroyImage && mpGui != nullptr)
            mpGui->DestroyGfx(mpImage);
    }

    void cWidgetButton::SetImage(cGuiGfxElement* apImage, bool abDestroyImage)
    {
        mpImage = apImage;
        mbDestroyImage = abDestroyImage;
    }

    void cWidgetButton::SetPressed(bool abX, bool abGenerateCallback)
    {
        // The pressed state of a momentary button follows the mouse alone, so the call is ignored
        // for it. For a toggle the callback is sent even when abX equals the current state.
        if (!mbToggleButton)
            return;
        mbPressed = abX;
        if (abGenerateCallback)
            ProcessMessage(eGuiMessage_ButtonPressed, cGuiMessageData());
    }

    // Turns a rate per second into the seconds between repeats: 4 gives 0.25.
    void cWidgetButton::SetRepeatFreq(float afFreq)
    {
        // A rate of 0 or below never repeats.
        mfRepeatPeriod = afFreq > 0 ? 1.0f / afFreq : 1e30f;
    }

    void cWidgetButton::OnLoadGraphics()
    {
        if (mpSkin == nullptr)
            return;
        mpGfxBackgroundUp = mpSkin->GetGfx(eGuiSkinGfx_ButtonUpBackground);
        mpGfxBackgroundDown = mpSkin->GetGfx(eGuiSkinGfx_ButtonDownBackground);
        for (int i = 0; i < 4; ++i)
        {
            // Walks four consecutive enum values, so the skin enum must keep its borders in the
            // order right, left, up, down and its corners in the order left-up, right-up,
            // right-down, left-down, as DrawBordersAndCorners expects.
            mvGfxBordersUp[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_ButtonUpBorderRight + i));
            mvGfxCornersUp[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_ButtonUpCornerLU + i));
            mvGfxBordersDown[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_ButtonDownBorderRight + i));
            mvGfxCornersDown[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_ButtonDownCornerLU + i));
        }
    }

    void cWidgetButton::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        const cVector3f vGlobal = GetGlobalPosition();
        cVector3f vOffset(0, 0, 0);
        if (mbPressed && mpSkin != nullptr)
            vOffset = mpSkin->GetAttribute(eGuiSkinAttribute_ButtonPressedContentOffset);
        const bool bEnabled = IsEnabled();

        if (mpImage != nullptr)
        {
            const cVector2f& vImage = mpImage->GetImageSize();
            // Centres the image: one of 20 by 20 on a button of 100 by 40 starts at (40, 10). The
            // image has a depth offset of 0.2 and the text 0.5, while the frame, issued last, has
            // none, so the layering is expressed by depth and not by call order.
            mpSet->DrawGfx(mpImage,
                           vGlobal +
                               cVector3f(0.5f * mvSize.x - 0.5f * vImage.x,
                                         0.5f * mvSize.y - 0.5f * vImage.y, 0.2f) +
                               vOffset,
                           cVector2f(-1, -1), bEnabled ? cColor(1, 1) : cColor(1, 0.2f));
        }

        // With centre alignment x is the middle of the button, but y is the top of the line:
        // height 40 with a font height of 12 gives 14.
        const cVector3f vText =
            vGlobal +
            cVector3f(0.5f * mvSize.x, 0.5f * mvSize.y - 0.5f * mvDefaultFontSize.y, 0.5f) +
            vOffset;
        if (bEnabled)
            DrawDefaultText(msText, vText, eFontAlign_Center);
        else
            DrawDefaultText(msText, vText, eFontAlign_Center, cColor(0.5f, 0.5f, 0.5f, 1));

        if (mbPressed)
            DrawBordersAndCorners(mpGfxBackgroundDown, mvGfxBordersDown, mvGfxCornersDown, vGlobal,
                                  mvSize, false);
        else
            DrawBordersAndCorners(mpGfxBackgroundUp, mvGfxBordersUp, mvGfxCornersUp, vGlobal,
                                  mvSize, false);
    }

    void cWidgetButton::OnUpdate(float afTimeStep)
    {
        if (!mbPressed || !mbRepeatActive)
            return;
        mfRepeatTime += afTimeStep;
        // The timer restarts from 0 and drops the excess. With a period of 0.25 and steps of 0.1,
        // it fires on each third update, so about every 0.3 seconds.
        if (mfRepeatTime > mfRepeatPeriod)
        {
            mfRepeatTime = 0;
            ++mlRepeatCount;
            // Replays the data of the last mouse down, since an update has no mouse data of its
            // own for the callbacks.
            ProcessMessage(eGuiMessage_ButtonPressed, mLastMouseDownData);
        }
    }

    bool cWidgetButton::OnMouseMove(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool cWidgetButton::OnMouseDown(const cGuiMessageData& aData)
    {
        if (!IsEnabled() || aData.mlVal != eGuiMouseButton_Left)
            return false;
        if (mbToggleButton)
        {
            // The state flips before the message goes out, so callbacks already see the new value.
            mbPressed = !mbPressed;
            ProcessMessage(eGuiMessage_ButtonPressed, aData);
        }
        else
        {
            mbPressed = true;
        }
        mLastMouseDownData = aData;
        return true;
    }

    bool cWidgetButton::OnMouseUp(const cGuiMessageData& aData)
    {
        // A release elsewhere is not a click, so dragging off the button cancels the press.
        if (!IsEnabled() || aData.mlVal != eGuiMouseButton_Left || !mbMouseIsOver)
            return false;
        if (mbToggleButton)
            return true;
        // If holding the button has already sent repeats, the release must not add one more press.
        if (mbPressed && mlRepeatCount == 0)
            ProcessMessage(eGuiMessage_ButtonPressed, aData);
        mbPressed = false;
        mlRepeatCount = 0;
        return true;
    }

    bool cWidgetButton::OnMouseDoubleClick(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool cWidgetButton::OnMouseEnter(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }

    bool cWidgetButton::OnMouseLeave(const cGuiMessageData& aData)
    {
        (void)aData;
        // A momentary button pops up when the mouse leaves, which also stops repeating. A toggle
        // keeps its state, since that is its value.
        if (!mbToggleButton)
            mbPressed = false;
        return false;
    }
} // namespace vyr
