/*
 * Shows a caption, a text and one or two buttons in a window sized to fit the text. A press
 * reports its button to the callback and then queues the box for deletion. The layout needs the
 * skin's default font, so it happens in this constructor, after the base has made an empty window.
 */
#include "gui/GuiPopUpMessageBox.h"

#include <algorithm>

#include "graphics/FontData.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetWindow.h"

namespace vyr
{
    cGuiPopUpMessageBox::cGuiPopUpMessageBox(cGuiSet* apSet, const tWString& asLabel,
                                             const tWString& asText, const tWString& asButton1,
                                             const tWString& asButton2, void* apCallbackObject,
                                             tGuiCallbackFunc apCallback)
        : iGuiPopUp(apSet, false, cVector2f(0, 0)), mpButton1(nullptr), mpButton2(nullptr),
          mpLabel(nullptr), mpCallbackObject(apCallbackObject), mpCallback(apCallback)
    {
        // A skin without a default font lays the box out as if its texts were empty.
        cGuiSkinFont* pFont = mpSkin != nullptr ? mpSkin->GetFont(eGuiSkinFont_Default) : nullptr;
        const float fFontHeight = pFont != nullptr ? pFont->mvSize.y : 0;
        auto Length = [&](const tWString& asString)
        {
            return pFont != nullptr && pFont->mpFont != nullptr
                       ? pFont->mpFont->GetLength(pFont->mvSize, asString.c_str())
                       : 0.0f;
        };

        // The longer of text and caption plus 40 for the margins, but at least 200. A text 300
        // wide gives 340 and an offset of -170, so in a set 800 wide the box starts at x 230.
        float fWidth = 40 + std::max(Length(asText), Length(asLabel));
        float fOffsetX = 0;
        if (fWidth > 200)
        {
            fOffsetX = -fWidth / 2;
        }
        else
        {
            fWidth = 200;
            fOffsetX = -100;
        }
        const float fHeight = 90 + fFontHeight;

        const cVector2f& vVirtual = mpSet->GetVirtualSize();
        mpWindow->SetText(asLabel);
        // Replaces the place the base worked out for a size of 0 by 0.
        mpWindow->SetPosition(
            cVector3f(0.5f * vVirtual.x + fOffsetX, 0.5f * vVirtual.y - 0.5f * fHeight, 100));
        mpWindow->SetSize(cVector2f(fWidth, fHeight));

        // Two buttons leave a gap of 20 around the middle: at width 200 they cover 10 to 90 and
        // 110 to 190. A single one is centred, from 60 to 140.
        if (!asButton2.empty())
        {
            mpButton1 =
                mpSet->CreateWidgetButton(cVector3f(fWidth / 2 - 90, fFontHeight + 50, 1),
                                          cVector2f(80, 30), asButton1, mpWindow, false, "");
            mpButton2 =
                mpSet->CreateWidgetButton(cVector3f(fWidth / 2 + 10, fFontHeight + 50, 1),
                                          cVector2f(80, 30), asButton2, mpWindow, false, "");
            mpButton1->AddCallback(eGuiMessage_ButtonPressed, this, ButtonPress_static_gui);
            mpButton2->AddCallback(eGuiMessage_ButtonPressed, this, ButtonPress_static_gui);
        }
        else
        {
            mpButton1 =
                mpSet->CreateWidgetButton(cVector3f(fWidth / 2 - 40, fFontHeight + 50, 1),
                                          cVector2f(80, 30), asButton1, mpWindow, false, "");
            mpButton1->AddCallback(eGuiMessage_ButtonPressed, this, ButtonPress_static_gui);
        }

        mpLabel = mpSet->CreateWidgetLabel(
            cVector3f(20, 30, 1), cVector2f(fWidth - 10, fFontHeight), asText, mpWindow, "");
    }

    cGuiPopUpMessageBox::~cGuiPopUpMessageBox()
    {
        if (mpSet->IsDestroyingSet())
            return;
        // mpButton2 stays null in a box with one button.
        if (mpButton1 != nullptr)
            mpSet->DestroyWidget(mpButton1);
        if (mpButton2 != nullptr)
            mpSet->DestroyWidget(mpButton2);
        if (mpLabel != nullptr)
            mpSet->DestroyWidget(mpLabel);
    }

    bool cGuiPopUpMessageBox::ButtonPress(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)aData;
        if (mpCallback != nullptr && mpCallbackObject != nullptr)
        {
            cGuiMessageData data;
            // Button 1 reports 0 and button 2 reports 1; callers such as the file picker's
            // overwrite question depend on this order.
            data.mlVal = apWidget == mpButton1 ? 0 : 1;
            mpCallback(mpCallbackObject, apWidget, data);
        }
        // Comes after the callback. If that opened another pop-up, it saved this window as the
        // previous attention, and SelfDestruct hands it the older one instead.
        SelfDestruct();
        return true;
    }

} // namespace vyr
