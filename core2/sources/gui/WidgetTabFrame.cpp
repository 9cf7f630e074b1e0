/*
 * Manages a stack of equally sized tabs, one of them on top, and a row of labels that scrolls by
 * whole labels. Skin measurements and graphics are loaded here and read back by the tabs and their
 * labels. UpdateTabVisibility is the central layout step: it places labels from mlFirstVisibleTab
 * onward, records the last one that fits, and sets the arrow buttons to match. Adding tabs,
 * clearing them, resizing and scrolling all end in it, so code that changes the tab list or the
 * first visible index must call it too.
 */
#include "gui/WidgetTabFrame.h"

#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetTab.h"
#include "gui/WidgetTabLabel.h"

namespace vyr
{
    cWidgetTabFrame::cWidgetTabFrame(cGuiSet* apSet, cGuiSkin* apSkin)
        : iWidget(eWidgetType_TabFrame, apSet, apSkin), mpTabOnTop(nullptr), mfTabZ(0),
          mfTabOnTopZ(0.9f), mfButtonSize(0), mfFirstTabOffset(0), mfTabSeparation(0),
          mlFirstVisibleTab(0), mlLastFittingTab(0), mfLabelInactiveOffset(0),
          mfLabelActiveOffset(0), mfTextRightPadding(0), mfTextLeftPadding(0), mfIconPadding(0),
          mpPageBackground(nullptr), mbHScrollEnabled(true), mbVScrollEnabled(true)
    {
        // OnChangeSize and UpdateTabVisibility take null buttons to mean that OnInit has not run
        // yet, so these must be cleared before either can be called.
        mvArrowButtons[0] = mvArrowButtons[1] = nullptr;
        mvArrowGfx[0] = mvArrowGfx[1] = nullptr;
        mvLabelBackground[0] = mvLabelBackground[1] = nullptr;
        // OnLoadGraphics returns without touching these arrays when there is no skin, so they need
        // a defined value beforehand.
        for (int i = 0; i < 8; ++i)
            mvLabelGfx[i] = mvPageGfx[i] = nullptr;
        LoadGraphics();
        // Labels beyond the right edge are still laid out and marked visible, so the frame has to
        // clip them.
        mbClipsGraphics = true;
    }

    cWidgetTabFrame::~cWidgetTabFrame()
    {
        if (mpSet == nullptr || mpSet->IsDestroyingSet())
            return;
        for (cWidgetButton*& pButton : mvArrowButtons)
        {
            if (pButton != nullptr)
                mpSet->DestroyWidget(pButton);
            // ClearTabs below ends in UpdateTabVisibility, which would use the destroyed buttons
            // if their pointers were not reset; with null it returns early.
            pButton = nullptr;
        }
        ClearTabs();
    }

    void cWidgetTabFrame::OnLoadGraphics()
    {
        if (mpSkin == nullptr)
            return;
        mfButtonSize = mpSkin->GetAttribute(eGuiSkinAttribute_TabFrameButtonSize).x;
        mfFirstTabOffset = mpSkin->GetAttribute(eGuiSkinAttribute_FirstTabOffset).x;
        mfTabSeparation = mpSkin->GetAttribute(eGuiSkinAttribute_TabSeparation).x;
        mfLabelInactiveOffset =
            mpSkin->GetAttribute(eGuiSkinAttribute_TabFrameLabelInactiveOffset).x;
        mfLabelActiveOffset = mpSkin->GetAttribute(eGuiSkinAttribute_TabFrameLabelActiveOffset).x;
        mfIconPadding = mpSkin->GetAttribute(eGuiSkinAttribute_TabFrameIconPadding).x;
        mfTextRightPadding = mpSkin->GetAttribute(eGuiSkinAttribute_TabFrameTextRightPadding).x;
        mfTextLeftPadding = mpSkin->GetAttribute(eGuiSkinAttribute_TabFrameTextLeftPadding).x;
        mvArrowGfx[0] = mpSkin->GetGfx(eGuiSkinGfx_TabFrameArrowLeft);
        mvArrowGfx[1] = mpSkin->GetGfx(eGuiSkinGfx_TabFrameArrowRight);
        for (int i = 0; i < 8; ++i)
        {
            // Relies on the eight enumerators after each starting value being consecutive and in
            // the order the arrays expect. Tabs read page entries 4 to 6 for corner sizes, and
            // labels read entries 0 and 1 for border widths, so reordering the enum breaks both.
            mvLabelGfx[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_TabLabelBorderRight + i));
            mvPageGfx[i] = mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_TabBorderRight + i));
        }
        mvLabelBackground[0] = mpSkin->GetGfx(eGuiSkinGfx_TabLabelBackground);
        mvLabelBackground[1] = mpSkin->GetGfx(eGuiSkinGfx_TabLabelBackgroundActive);
        mpPageBackground = mpSkin->GetGfx(eGuiSkinGfx_TabBackground);
    }

    float cWidgetTabFrame::GetLabelHeight() const
    {
        // Font height plus 8 units of room: a font 14 high gives a label 22 high. Without a font
        // object the default size is used.
        return (mpDefaultFont != nullptr ? mpDefaultFont->mvSize.y : mvDefaultFontSize.y) + 8;
    }

    void cWidgetTabFrame::OnInit()
    {
        for (int i = 0; i < 2; ++i)
        {
            cWidgetButton* pButton = mpSet->CreateWidgetButton(cVector3f(0, 0, 0), cVector2f(0, 0),
                                                               tWString(), this, false, "");
            // Index 0 is the left arrow and index 1 the right one; ArrowButton_Pressed,
            // OnChangeSize and UpdateTabVisibility depend on that order.
            pButton->SetImage(mvArrowGfx[i], false);
            pButton->SetSize(cVector2f(mfButtonSize, mfButtonSize));
            pButton->AddCallback(eGuiMessage_ButtonPressed, this, ArrowButton_Pressed_static_gui);
            mvArrowButtons[i] = pButton;
        }
        // Earlier size changes were skipped because the buttons did not exist, so the layout is
        // done now.
        OnChangeSize();
    }

    void cWidgetTabFrame::OnChangeSize()
    {
        if (mvArrowButtons[0] == nullptr || mvArrowButtons[1] == nullptr)
            return;
        // Places the buttons side by side against the right edge. With width 300 and button size
        // 16, the left one is at 300 - 18 * 2 = 264 and the right one at 300 - 18 = 282. Adding
        // mfTabOnTopZ to the depth keeps them above the raised tab.
        for (int i = 0; i < 2; ++i)
            mvArrowButtons[i]->SetPosition(cVector3f(
                mvSize.x - (2 + mfButtonSize) * static_cast<float>(2 - i), 0, 0.5f + mfTabOnTopZ));
        for (cWidgetTab* pTab : mvTabs)
            pTab->SetSize(mvSize);
        // Which labels fit depends on the frame's width, so the row is laid out again.
        UpdateTabVisibility();
    }

    //------------------------------------------------------------------
    // Tabs

    cWidgetTab* cWidgetTabFrame::AddTab(const tWString& asText)
    {
        cWidgetTab* pTab = mpSet->CreateWidgetTab(mvPosition, mvSize, tWString(), this, "");
        pTab->SetText(asText);
        // The tab sits at the frame's origin, which makes label positions inside a tab comparable
        // with the frame's own width.
        pTab->SetPosition(cVector3f(0, 0, mfTabZ));
        // The first tab is raised at once so that a page is showing without the caller choosing
        // one. Later tabs leave the current choice alone.
        const bool bFirst = mvTabs.empty();
        mvTabs.push_back(pTab);
        if (bFirst)
            SetTabOnTop(pTab);
        // Runs after SetText because the row layout needs the label's final width.
        UpdateTabVisibility();
        return pTab;
    }

    void cWidgetTabFrame::ClearTabs()
    {
        std::vector<cWidgetTab*> vTabs;
        // The list is emptied and the top pointer cleared before any tab is destroyed, so code
        // reached during destruction cannot find a dying tab through this frame.
        vTabs.swap(mvTabs);
        mpTabOnTop = nullptr;
        for (cWidgetTab* pTab : vTabs)
            mpSet->DestroyWidget(pTab);
        mlFirstVisibleTab = 0;
        mlLastFittingTab = 0;
        UpdateTabVisibility();
    }

    cWidgetTab* cWidgetTabFrame::GetTab(int alIndex) const
    {
        // Returning null for a bad index lets SetTabOnTopByIndex ignore it and lets callers probe
        // an empty frame.
        if (alIndex < 0 || alIndex >= GetTabNum())
            return nullptr;
        return mvTabs[alIndex];
    }

    cWidgetTab* cWidgetTabFrame::GetTab(const tWString& asText) const
    {
        // When several tabs share a text, the one added first is returned.
        for (cWidgetTab* pTab : mvTabs)
            if (pTab->GetText() == asText)
                return pTab;
        return nullptr;
    }

    // Passing null lowers the current tab and leaves none on top. The depth and the tab's own
    // state are changed together: mfTabOnTopZ lifts the chosen tab over its siblings, and SetOnTop
    // enables its page.
    void cWidgetTabFrame::SetTabOnTop(cWidgetTab* apTab)
    {
        if (apTab == mpTabOnTop)
            return;
        if (mpTabOnTop != nullptr)
        {
            const cVector3f& vPos = mpTabOnTop->GetLocalPosition();
            mpTabOnTop->SetPosition(cVector3f(vPos.x, vPos.y, mfTabZ));
            mpTabOnTop->SetOnTop(false);
        }
        mpTabOnTop = apTab;
        if (mpTabOnTop != nullptr)
        {
            const cVector3f& vPos = mpTabOnTop->GetLocalPosition();
            mpTabOnTop->SetPosition(cVector3f(vPos.x, vPos.y, mfTabOnTopZ));
            mpTabOnTop->SetOnTop(true);
        }
    }

    void cWidgetTabFrame::SetTabOnTopByIndex(int alIndex)
    {
        if (cWidgetTab* pTab = GetTab(alIndex))
            SetTabOnTop(pTab);
    }

    int cWidgetTabFrame::GetTabOnTopIndex() const
    {
        for (int i = 0; i < GetTabNum(); ++i)
            if (mvTabs[i] == mpTabOnTop)
                return i;
        // Reached when no tab is on top, which includes an empty frame.
        return -1;
    }

    void cWidgetTabFrame::SetHorizontalScrollEnabled(bool abX)
    {
        // A tab copies this setting into its page when it is created, so it can only be changed
        // while there are no tabs; later calls are ignored. The vertical setting follows the same
        // rule.
        if (mvTabs.empty())
            mbHScrollEnabled = abX;
    }

    void cWidgetTabFrame::SetVerticalScrollEnabled(bool abX)
    {
        if (mvTabs.empty())
            mbVScrollEnabled = abX;
    }

    void cWidgetTabFrame::SetScrollButtonsHidden(bool abX)
    {
        for (cWidgetButton* pButton : mvArrowButtons)
        {
            if (pButton == nullptr)
                continue;
            pButton->SetVisible(!abX);
            pButton->SetEnabled(!abX);
        }
    }

    //------------------------------------------------------------------
    // Label row

    void cWidgetTabFrame::UpdateTabVisibility()
    {
        // Walks the labels from left to right, with fX as the left edge of the next one.
        float fX = mfFirstTabOffset;
        const int lCount = GetTabNum();
        for (int i = 0; i < lCount; ++i)
        {
            cWidgetTabLabel* pLabel = mvTabs[i]->GetLabel();
            if (pLabel == nullptr)
                continue;
            // Labels scrolled off to the left take no room, so the first visible one starts at
            // mfFirstTabOffset.
            if (i < mlFirstVisibleTab)
            {
                pLabel->SetVisible(false);
                pLabel->SetEnabled(false);
                continue;
            }
            pLabel->SetVisible(true);
            pLabel->SetEnabled(true);
            mvTabs[i]->SetLabelPosX(fX);
            const float fWidth = pLabel->GetSize().x;
            // Keeps room for both arrows. With width 300, button size 16, offset 0, separation 2
            // and three labels 100 wide, the limit is 300 - 34 = 266 and the right edges are 100,
            // 202 and 304, so index 1 is the last that fits.
            if (mvSize.x - (2 * mfButtonSize + 2) > fX + fWidth)
                mlLastFittingTab = i;
            fX += fWidth + mfTabSeparation;
        }

        if (mvArrowButtons[0] == nullptr || mvArrowButtons[1] == nullptr)
            return;
        mvArrowButtons[0]->SetEnabled(mlFirstVisibleTab > 0);
        mvArrowButtons[1]->SetEnabled(mlLastFittingTab < lCount - 1);
        // The arrows show unless the whole row fits. In the example above 1 - 0 is less than 2, so
        // they appear; after one scroll 2 - 1 is still less than 2, so they stay and the left one
        // can lead back.
        const bool bShow = mlLastFittingTab - mlFirstVisibleTab < lCount - 1;
        mvArrowButtons[0]->SetVisible(bShow);
        mvArrowButtons[1]->SetVisible(bShow);
    }

    bool cWidgetTabFrame::ScrollLabels(int alDir)
    {
        // Moves the row by one label and reports whether it moved, which callers that scroll in a
        // loop need in order to stop. Moving right ends once the last tab fits or is itself the
        // first visible one.
        bool bMoved = false;
        if (alDir < 0 && mlFirstVisibleTab > 0)
        {
            --mlFirstVisibleTab;
            bMoved = true;
        }
        else if (alDir > 0 && mlLastFittingTab < GetTabNum() - 1 &&
                 mlFirstVisibleTab < GetTabNum() - 1)
        {
            ++mlFirstVisibleTab;
            bMoved = true;
        }
        UpdateTabVisibility();
        return bMoved;
    }

    bool cWidgetTabFrame::ArrowButton_Pressed(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)aData;
        // The same callback serves both buttons, so the sender decides the direction.
        if (apWidget == mvArrowButtons[0])
            ScrollLabels(-1);
        else if (apWidget == mvArrowButtons[1])
            ScrollLabels(1);
        return true;
    }

} // namespace vyr
