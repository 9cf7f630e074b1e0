/*
 * Sizes, draws and handles clicks on the label of one tab. The width is computed from text, icon
 * and frame padding in OnChangeText, and OnDraw places its parts with the same padding values, so
 * the two must change together. A click scrolls the label row until the label is in view and then
 * asks the frame to raise its tab.
 */
#include "gui/WidgetTabLabel.h"

#include "graphics/FontData.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetTab.h"
#include "gui/WidgetTabFrame.h"

namespace vyr
{
    namespace
    {
        // A missing graphic adds no width.
        float ImageWidth(cGuiGfxElement* apGfx)
        {
            return apGfx != nullptr ? apGfx->GetImageSize().x : 0;
        }
    } // namespace

    cWidgetTabLabel::cWidgetTabLabel(cGuiSet* apSet, cGuiSkin* apSkin)
        : iWidget(eWidgetType_Label, apSet, apSkin), mpTab(nullptr), mpIcon(nullptr)
    {
        // mpTab is still null here, so the methods below have to cope with a label that has no
        // tab.
        LoadGraphics();
    }

    void cWidgetTabLabel::OnChangeText()
    {
        float fWidth = 0;
        if (mpDefaultFontType != nullptr)
        {
            const cVector2f vSize =
                mpDefaultFont != nullptr ? mpDefaultFont->mvSize : mvDefaultFontSize;
            fWidth = mpDefaultFontType->GetLength(vSize, msText.c_str());
        }
        if (mpTab != nullptr)
        {
            cWidgetTabFrame* pFrame = mpTab->GetTabFrame();
            // With text 50 wide, paddings of 4 and 4 and borders of 3 and 3, the label is 64 wide.
            // An icon 16 wide with padding 2 adds 2 * 2 + 16 = 20, giving 84.
            fWidth += pFrame->GetTextRightPadding() + pFrame->GetTextLeftPadding() +
                      ImageWidth(pFrame->GetLabelGfx(0)) + ImageWidth(pFrame->GetLabelGfx(1));
            if (mpIcon != nullptr)
                fWidth += 2 * pFrame->GetIconPadding() + ImageWidth(mpIcon);
        }
        // Only the width follows the text; the height given at creation is kept.
        SetSize(cVector2f(fWidth, mvSize.y));
    }

    void cWidgetTabLabel::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        // Padding and graphics come from the frame, which is reached through the tab, so nothing
        // can be drawn without one.
        if (mpTab == nullptr)
            return;
        cWidgetTabFrame* pFrame = mpTab->GetTabFrame();
        const cVector3f vGlobal = GetGlobalPosition();
        cVector3f vText = vGlobal + cVector3f(pFrame->GetTextRightPadding(), 2, 0.1f);
        if (mpIcon != nullptr)
        {
            // The icon sits in the room reserved for it before the text.
            mpSet->DrawGfx(mpIcon, vGlobal + cVector3f(pFrame->GetTextRightPadding() +
                                                           pFrame->GetIconPadding(),
                                                       2, 0.1f));
            // Moves the text past the icon and the padding on both its sides. With text padding 4,
            // icon padding 2 and an icon 16 wide, the icon starts at 6 and the text at 4 + 4 + 16
            // = 24.
            vText.x += 2 * pFrame->GetIconPadding() + ImageWidth(mpIcon);
        }
        DrawDefaultText(msText, vText, eFontAlign_Left);
        DrawBordersAndCorners(pFrame->GetLabelBackground(mpTab->IsOnTop()),
                              pFrame->GetLabelBorders(), pFrame->GetLabelCorners(), vGlobal, mvSize,
                              false);
    }

    bool cWidgetTabLabel::OnMouseDown(const cGuiMessageData& aData)
    {
        (void)aData;
        if (mpTab == nullptr)
            return true;
        // ScrollLabels lays out the row again, so mvPosition changes on each pass. In a frame 300
        // wide, a label at 204 that is 100 wide ends at 304; one scroll past a label of 100 plus
        // separation 2 moves it to 102, and the loop ends.
        cWidgetTabFrame* pFrame = mpTab->GetTabFrame();
        // Scroll until the label's right edge is inside, as long as the row can move; a label
        // wider than the frame stops at the front of the row instead of scrolling out of it.
        while (mvPosition.x + mvSize.x > pFrame->GetSize().x &&
               pFrame->GetTab(pFrame->GetFirstVisibleTab()) != mpTab)
            if (!pFrame->ScrollLabels(1))
                break;
        pFrame->SetTabOnTop(mpTab);
        return true;
    }
} // namespace vyr
