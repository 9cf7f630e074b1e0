/*
 * Implements a check box made of a box image and a child label that carries the text. Clicks on
 * the label arrive through callbacks and are passed to the check box as its own mouse messages, so
 * both parts behave as one. A press is remembered in mbPressed, and the release flips mbChecked
 * through SetChecked, which sends CheckChange. The size is derived from the box and the label, so
 * text and font changes go through UpdateLabel to refresh it.
 */
#include "gui/WidgetCheckBox.h"

#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetLabel.h"

namespace vyr
{
    cWidgetCheckBox::cWidgetCheckBox(cGuiSet* apSet, cGuiSkin* apSkin)
        : iWidget(eWidgetType_CheckBox, apSet, apSkin), mbChecked(false), mbPressed(false),
          mvBoxSize(0, 0), mpLabel(nullptr)
    {
        // The slots are cleared before LoadGraphics because OnLoadGraphics leaves them alone
        // without a skin, and BoxWidth and OnDraw read them.
        for (cGuiGfxElement*& pGfx : mvGfxBox)
            pGfx = nullptr;
        // Loaded here, ahead of Init, because OnInit needs the box width and font size to place
        // the label. In this constructor body the call already reaches this class's
        // OnLoadGraphics.
        LoadGraphics();
        mpLabel =
            mpSet->CreateWidgetLabel(cVector3f(0, 0, 0), cVector2f(-1, -1), tWString(), this, "");
        mpLabel->SetAutogenerateSize(true);
    }

    cWidgetCheckBox::~cWidgetCheckBox()
    {
        // The base destructor merely detaches children, so the label must be destroyed here. While
        // the whole set is being torn down this is left to the set, which avoids destroying the
        // label twice.
        if (!mpSet->IsDestroyingSet() && mpLabel != nullptr)
            mpSet->DestroyWidget(mpLabel);
    }

    float cWidgetCheckBox::BoxWidth() const
    {
        // The first box image stands for all four states, so the layout does not shift when the
        // box is checked or disabled. Without an image the width is 0.
        return mvGfxBox[0] != nullptr ? mvGfxBox[0]->GetActiveSize().x : 0;
    }

    void cWidgetCheckBox::SetChecked(bool abX, bool abGenerateCallback)
    {
        // Setting the current value again sends nothing, so a CheckChange callback may write the
        // same state back without looping.
        if (abX == mbChecked)
            return;
        mbChecked = abX;
        if (abGenerateCallback)
        {
            cGuiMessageData data;
            // Listeners get the new state in mlVal, 1 for checked and 0 for unchecked, and
            // mbChecked already agrees with it.
            data.mlVal = mbChecked ? 1 : 0;
            ProcessMessage(eGuiMessage_CheckChange, data);
        }
    }

    void cWidgetCheckBox::UpdateLabel()
    {
        if (mpLabel == nullptr)
            return;
        mpLabel->SetText(msText);
        // The label may have a new width after the text change, and the size of the check box is
        // built from it, so the order of these two calls matters.
        OnChangeSize();
    }

    void cWidgetCheckBox::SetDefaultFontType(iFontData* apFont)
    {
        mpDefaultFontType = apFont;
        if (mpLabel != nullptr)
            mpLabel->SetDefaultFontType(apFont);
        UpdateLabel();
    }

    // Colour has no effect on the layout, so unlike the font type and size setters this one does
    // not refresh the label's measurements.
    void cWidgetCheckBox::SetDefaultFontColor(const cColor& aColor)
    {
        mDefaultFontColor = aColor;
        if (mpLabel != nullptr)
            mpLabel->SetDefaultFontColor(aColor);
    }

    void cWidgetCheckBox::SetDefaultFontSize(const cVector2f& avSize)
    {
        mvDefaultFontSize = avSize;
        if (mpLabel != nullptr)
            mpLabel->SetDefaultFontSize(avSize);
        UpdateLabel();
    }

    void cWidgetCheckBox::OnLoadGraphics()
    {
        if (mpSkin == nullptr)
            return;
        mvGfxBox[0] = mpSkin->GetGfx(eGuiSkinGfx_CheckBoxDisabledUnchecked);
        mvGfxBox[1] = mpSkin->GetGfx(eGuiSkinGfx_CheckBoxDisabledChecked);
        mvGfxBox[2] = mpSkin->GetGfx(eGuiSkinGfx_CheckBoxEnabledUnchecked);
        mvGfxBox[3] = mpSkin->GetGfx(eGuiSkinGfx_CheckBoxEnabledChecked);
    }

    void cWidgetCheckBox::OnChangeSize()
    {
        mvBoxSize = cVector2f(BoxWidth(), mvDefaultFontSize.y);
        if (mpLabel == nullptr)
            return;
        // Set directly: SetSize would come back here.
        mvSize = cVector2f(mvBoxSize.x + mpLabel->GetLocalPosition().x + mpLabel->GetSize().x,
                           mpLabel->GetSize().y);
    }

    void cWidgetCheckBox::OnChangeText()
    {
        UpdateLabel();
    }

    void cWidgetCheckBox::OnInit()
    {
        const float fBoxHeight = mvDefaultFontSize.y;
        // The label starts 3 units to the right of the box: a box 16 wide puts it at x 19. The y
        // value comes out as 0, since the box height used here is the font height.
        mpLabel->SetPosition(
            cVector3f(BoxWidth() + 3, 0.5f * fBoxHeight - 0.5f * mvDefaultFontSize.y, 0));
        // The label lies on top of part of the check box and receives its own mouse messages;
        // these callbacks bring them back here.
        mpLabel->AddCallback(eGuiMessage_MouseDown, this, Label_MouseDown_static_gui);
        mpLabel->AddCallback(eGuiMessage_MouseUp, this, Label_MouseUp_static_gui);
        OnChangeSize();
    }

    void cWidgetCheckBox::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        // The low bit of the index is the checked state and 2 is added when enabled, matching the
        // order in OnLoadGraphics: enabled and checked gives 3, disabled and checked gives 1.
        cGuiGfxElement* pBox = mvGfxBox[(mbChecked ? 1 : 0) + 2 * (IsEnabled() ? 1 : 0)];
        const float fBoxImageHeight = mvGfxBox[0] != nullptr ? mvGfxBox[0]->GetActiveSize().y : 0;
        mpSet->DrawGfx(pBox,
                       GetGlobalPosition() +
                           cVector3f(0, 0.5f * mvBoxSize.y - 0.5f * fBoxImageHeight, 0),
                       cVector2f(-1, -1), cColor(1, 1));
    }

    bool cWidgetCheckBox::OnMouseMove(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool cWidgetCheckBox::OnMouseDown(const cGuiMessageData& aData)
    {
        // Tests the button as a bit mask, so a left press still counts when other button bits are
        // set in mlVal.
        if ((aData.mlVal & eGuiMouseButton_Left) == 0)
            return false;
        mbPressed = true;
        return true;
    }

    bool cWidgetCheckBox::OnMouseUp(const cGuiMessageData& aData)
    {
        (void)aData;
        // Which button was released is not examined; mbPressed carries the proof that a left press
        // came first. A release without one changes nothing but is still consumed.
        if (mbPressed)
            SetChecked(!mbChecked, true);
        mbPressed = false;
        return true;
    }

    bool cWidgetCheckBox::OnMouseEnter(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }

    bool cWidgetCheckBox::OnMouseLeave(const cGuiMessageData& aData)
    {
        (void)aData;
        // Leaving the widget cancels the press, so a later release over it does not flip the
        // state.
        mbPressed = false;
        return false;
    }

    bool cWidgetCheckBox::Label_MouseDown(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)apWidget;
        // Left and right clicks on the label are both consumed, but OnMouseDown reacts to the left
        // bit alone, so a right click is swallowed without arming the box.
        if ((aData.mlVal & (eGuiMouseButton_Left | eGuiMouseButton_Right)) == 0)
            return false;
        // Going through ProcessMessage instead of calling OnMouseDown directly also runs the
        // callbacks registered on the check box and checks its ancestors.
        if (mbEnabled)
            ProcessMessage(eGuiMessage_MouseDown, aData);
        return true;
    }

    bool cWidgetCheckBox::Label_MouseUp(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)apWidget;
        if ((aData.mlVal & (eGuiMouseButton_Left | eGuiMouseButton_Right)) == 0)
            return false;
        // The matching half of Label_MouseDown: the release reaches OnMouseUp by the same route,
        // so a click on the text flips the state just as one on the box does.
        if (mbEnabled)
            ProcessMessage(eGuiMessage_MouseUp, aData);
        return true;
    }

} // namespace vyr
