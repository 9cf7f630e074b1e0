/*
 * Implements a window with a label bar, a border and an optional close button, which the user can
 * drag by the bar. Sizes and graphics come from the skin, and one label rectangle serves both
 * drawing and the drag test. A left press on the bar starts a drag and takes the set's attention,
 * mouse moves carry the window along, and the release hands the attention back. Focus messages
 * from the window and its children keep the active state, which sets the bar's colour and decides
 * whether Escape may close the window.
 */
#include "gui/WidgetWindow.h"

#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetButton.h"
#include "math/Math.h"

namespace vyr
{
    cWidgetWindow::cWidgetWindow(cGuiSet* apSet, cGuiSkin* apSkin, unsigned int alFlags)
        : iWidget(eWidgetType_Window, apSet, apSkin), mbHideOnClose(true), mbCloseOnEscape(false),
          mpLabelFont(nullptr), mpCloseButton(nullptr), mpGfxBackground(nullptr),
          mpGfxLabel(nullptr), mpGfxButtonCross(nullptr), mvLabelTextOffset(0, 0, 0),
          mlFlags(alFlags), mbStatic(false), mbActive(false), mvRelMousePos(0, 0, 0),
          mbMoving(false), mpPrevAttention(nullptr), mfButtonSize(0), mbBordersOutside(false)
    {
        // Cleared before LoadGraphics because OnLoadGraphics returns at once without a skin, and
        // the drawing and label code tests these pointers for null.
        for (int i = 0; i < 4; ++i)
            mvGfxBorders[i] = mvGfxCorners[i] = nullptr;
        // Keys can then arrive while another widget has the focus, which is why OnKeyPress checks
        // mbActive itself.
        mbReceiveKeyPressWithoutFocus = true;
        LoadGraphics();
    }

    cWidgetWindow::~cWidgetWindow()
    {
        mpSet->RemoveWindow(this);
        // The close button is destroyed here only while the set lives on; when the set itself is
        // being destroyed, the button is left to it.
        if (!mpSet->IsDestroyingSet() && mpCloseButton != nullptr)
            mpSet->DestroyWidget(mpCloseButton);
    }

    void cWidgetWindow::SetStatic(bool abX)
    {
        mbStatic = abX;
        if (!abX)
            mbMoving = false;
    }

    // To be called when a widget goes away. Otherwise OnMouseUp would hand the attention back to a
    // pointer that is no longer valid.
    void cWidgetWindow::ForgetPrevAttention(iWidget* apWidget)
    {
        if (mpPrevAttention == apWidget)
            mpPrevAttention = nullptr;
    }

    float cWidgetWindow::LabelFontHeight() const
    {
        return mpLabelFont != nullptr ? mpLabelFont->mvSize.y : 0;
    }

    // The bar in global coordinates: it runs between the two upper corners and is one text line
    // high plus the text offset above and below. With a width of 200, corners 8 wide, an offset of
    // 4 and a font height of 12, it is 184 by 20. A missing corner counts as zero size.
    cRect2f cWidgetWindow::GetLabelRect()
    {
        const cVector3f& vPos = GetGlobalPosition();
        const cVector2f vLU =
            mvGfxCorners[0] != nullptr ? mvGfxCorners[0]->GetActiveSize() : cVector2f(0, 0);
        const cVector2f vRU =
            mvGfxCorners[1] != nullptr ? mvGfxCorners[1]->GetActiveSize() : cVector2f(0, 0);
        return cRect2f(vPos.x + vLU.x, vPos.y + vLU.y, mvSize.x - (vLU.x + vRU.x),
                       2 * mvLabelTextOffset.y + LabelFontHeight());
    }

    void cWidgetWindow::OnLoadGraphics()
    {
        if (mpSkin == nullptr)
            return;
        mpGfxBackground = mpSkin->GetGfx(eGuiSkinGfx_WindowBackground);
        mpGfxLabel = mpSkin->GetGfx(eGuiSkinGfx_WindowLabel);
        for (int i = 0; i < 4; ++i)
        {
            // Adding i relies on the four border values, and likewise the four corner values,
            // being consecutive in eGuiSkinGfx. Reordering that enum would mix up the graphics.
            mvGfxBorders[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_WindowBorderRight + i));
            mvGfxCorners[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_WindowCornerLU + i));
        }
        mpLabelFont = mpSkin->GetFont(eGuiSkinFont_WindowLabel);
        mvLabelTextOffset = mpSkin->GetAttribute(eGuiSkinAttribute_WindowLabelTextOffset);
        mpGfxButtonCross = mpSkin->GetGfx(eGuiSkinGfx_WindowButtonCross);
        mfButtonSize = mpSkin->GetAttribute(eGuiSkinAttribute_WindowButtonSize).x;
        // Attributes are vectors, so a switch is kept in x and is on only when it is exactly 1.
        mbBordersOutside = mpSkin->GetAttribute(eGuiSkinAttribute_WindowBordersOutside).x == 1.0f;
    }

    void cWidgetWindow::OnInit()
    {
        if ((mlFlags & kWidgetWindowFlag_CloseButton) == 0)
            return;
        mpCloseButton = mpSet->CreateWidgetButton(cVector3f(0, 0, 0), cVector2f(0, 0), tWString(),
                                                  this, false, "");
        mpCloseButton->SetImage(mpGfxButtonCross, false);
        mpCloseButton->SetSize(cVector2f(mfButtonSize, mfButtonSize));
        mpCloseButton->AddCallback(eGuiMessage_ButtonPressed, this, ButtonPressed_static_gui);
        // Leaves a margin of 5 at the top and right: a window 200 wide with a button of 16 puts it
        // at x 179. This is worked out once, from the size the window has at this point.
        mpCloseButton->SetPosition(cVector3f(mvSize.x - mfButtonSize - 5, 5, 0.2f));
    }

    bool cWidgetWindow::ButtonPressed(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)aData;
        if (apWidget != mpCloseButton)
            return true;
        // Handlers run before the window hides, and members are read afterwards, so a handler must
        // not delete the window on the spot. Without mbHideOnClose the message is all that
        // happens, and closing is up to the handlers.
        ProcessMessage(eGuiMessage_WindowClose, cGuiMessageData());
        if (mbHideOnClose)
        {
            SetEnabled(false);
            SetVisible(false);
            // A hidden window must not go on holding the set's attention.
            if (mpSet->GetAttentionWidget() == this)
                mpSet->SetAttentionWidget(nullptr);
        }
        return true;
    }

    bool cWidgetWindow::OnKeyPress(const cGuiMessageData& aData)
    {
        // Escape only sends the close message and does not hide the window itself, unlike the
        // close button. Any modifier held down rules it out.
        if (mbActive && mbCloseOnEscape && aData.mKeyPress.mKey == eKey_Escape &&
            aData.mKeyPress.mlModifier == 0)
            return ProcessMessage(eGuiMessage_WindowClose, aData);
        return false;
    }

    // A static window lets the press through. Any other window consumes it, even when the press
    // misses the bar and starts no drag.
    bool cWidgetWindow::OnMouseDown(const cGuiMessageData& aData)
    {
        if (mbStatic)
            return false;
        if (cMath::CheckPointInRectIntersection(aData.mvPos, GetLabelRect()) &&
            (aData.mlVal & eGuiMouseButton_Left) != 0)
        {
            mbMoving = true;
            mpPrevAttention = mpSet->GetAttentionWidget();
            mpSet->SetAttentionWidget(this);
            const cVector2f vRel = GetPosRelativeToMouse(aData);
            // The offset from mouse to window, which OnMouseMove adds to each new mouse position.
            // Grabbing a window at (100, 50) with the mouse at (110, 55) stores (-10, -5), so a
            // move to (120, 60) puts the window at (110, 55). The z value is kept as it was.
            mvRelMousePos = cVector3f(vRel.x, vRel.y, GetGlobalPosition().z);
        }
        return true;
    }

    bool cWidgetWindow::OnMouseMove(const cGuiMessageData& aData)
    {
        if (mbMoving)
            SetGlobalPosition(cVector3f(aData.mvPos.x + mvRelMousePos.x,
                                        aData.mvPos.y + mvRelMousePos.y, mvRelMousePos.z));
        return true;
    }

    bool cWidgetWindow::OnMouseUp(const cGuiMessageData& aData)
    {
        if ((aData.mlVal & eGuiMouseButton_Left) != 0 && mbMoving)
        {
            // The saved attention was cleared by the set if that widget went away.
            mpSet->SetAttentionWidget(mpPrevAttention);
            mpSet->SetFocusedWidget(this);
            // Cleared last, so that a lost focus message raised by the two calls above still
            // counts as part of the drag and leaves the window active.
            mbMoving = false;
        }
        return true;
    }

    // A fast mouse can get ahead of the window, so the window is first moved after it. Only if the
    // pointer is still outside does the window go back to its old position and the drag end.
    bool cWidgetWindow::OnMouseLeave(const cGuiMessageData& aData)
    {
        const cVector3f vOld = GetGlobalPosition();
        if (mbMoving)
            SetGlobalPosition(cVector3f(aData.mvPos.x + mvRelMousePos.x,
                                        aData.mvPos.y + mvRelMousePos.y, mvRelMousePos.z));
        if (!PointIsInside(aData.mvPos, false))
        {
            SetGlobalPosition(vOld);
            mbMoving = false;
        }
        return false;
    }

    bool cWidgetWindow::OnMouseEnter(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }

    bool cWidgetWindow::OnGotFocus(const cGuiMessageData& aData)
    {
        OnChildGotFocus(nullptr, aData);
        return true;
    }

    void cWidgetWindow::OnChildGotFocus(iWidget* apChild, const cGuiMessageData& aData)
    {
        (void)apChild;
        (void)aData;
        mpSet->SetWindowOnTop(this);
        mbActive = true;
    }

    bool cWidgetWindow::OnLostFocus(const cGuiMessageData& aData)
    {
        // During a drag the window stays active even if the focus goes elsewhere.
        if (!mbMoving)
            OnChildLostFocus(nullptr, aData);
        return true;
    }

    // The window stays active while the focused widget is connected to it in either direction. It
    // turns inactive when nothing has the focus or the focus is on an unrelated widget.
    void cWidgetWindow::OnChildLostFocus(iWidget* apChild, const cGuiMessageData& aData)
    {
        (void)apChild;
        (void)aData;
        iWidget* pFocused = mpSet->GetFocusedWidget();
        if (pFocused == nullptr ||
            (!IsConnectedTo(pFocused, false) && !pFocused->IsConnectedTo(this, false)))
            mbActive = false;
    }

    // A main menu is placed just below the label bar: with a text offset of 4 and a font height of
    // 12, its y is 23. Other children keep their own position.
    void cWidgetWindow::OnAttachChild(iWidget* apChild)
    {
        if (apChild->GetType() == eWidgetType_MainMenu)
            apChild->SetPosition(
                cVector3f(0, 2 * mvLabelTextOffset.y + LabelFontHeight() + 3, 0.1f));
    }

    void cWidgetWindow::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        // Only the label bar changes with the active state; the text and borders are drawn without
        // this colour.
        const cColor color = mbActive ? cColor(1, 1, 1, 1) : cColor(0.6f, 0.3f);
        const cVector3f vPos = GetGlobalPosition();
        const cRect2f label = GetLabelRect();
        const cVector2f vLU =
            mvGfxCorners[0] != nullptr ? mvGfxCorners[0]->GetActiveSize() : cVector2f(0, 0);

        mpSet->DrawGfx(mpGfxLabel, vPos + cVector3f(vLU.x, vLU.y, 0.2f),
                       cVector2f(label.w, label.h), color);
        DrawSkinText(msText, eGuiSkinFont_WindowLabel,
                     vPos +
                         cVector3f(vLU.x + mvLabelTextOffset.x, vLU.y + mvLabelTextOffset.y, 0.4f),
                     eFontAlign_Left);
        DrawBordersAndCorners(mpGfxBackground, mvGfxBorders, mvGfxCorners, vPos, mvSize,
                              mbBordersOutside);
    }
} // namespace vyr
