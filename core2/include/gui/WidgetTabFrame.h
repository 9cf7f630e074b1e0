#pragma once
// A row of labelled tabs, each with its own page of widgets; only the tab on top shows and
// enables its page. Two arrow buttons scroll the label row by one tab when it does not fit.
#include <vector>

#include "gui/Widget.h"

namespace vyr
{
    class cWidgetButton;
    class cWidgetTab;

    class cWidgetTabFrame : public iWidget
    {
    public:
        cWidgetTabFrame(cGuiSet* apSet, cGuiSkin* apSkin);
        // Destroys the arrow buttons and the tabs unless the set is going away.
        ~cWidgetTabFrame() override;

        cWidgetTab* AddTab(const tWString& asText);
        void ClearTabs();
        // Null outside the list.
        cWidgetTab* GetTab(int alIndex) const;
        cWidgetTab* GetTab(const tWString& asText) const;
        int GetTabNum() const { return static_cast<int>(mvTabs.size()); }
        void SetTabOnTop(cWidgetTab* apTab);
        void SetTabOnTopByIndex(int alIndex);
        int GetTabOnTopIndex() const;
        cWidgetTab* GetTabOnTop() const { return mpTabOnTop; }
        // Only before the first tab is added.
        void SetHorizontalScrollEnabled(bool abX);
        void SetVerticalScrollEnabled(bool abX);
        bool GetHorizontalScrollEnabled() const { return mbHScrollEnabled; }
        bool GetVerticalScrollEnabled() const { return mbVScrollEnabled; }
        void SetScrollButtonsHidden(bool abX);
        void UpdateTabVisibility();
        // Scrolls the label row one tab; false when it cannot move that way.
        bool ScrollLabels(int alDir);

        int GetFirstVisibleTab() const { return mlFirstVisibleTab; }
        int GetLastFittingTab() const { return mlLastFittingTab; }
        cWidgetButton* GetArrowButton(int alIdx) const { return mvArrowButtons[alIdx & 1]; }

        // Metrics the tabs and labels lay out by.
        float GetLabelHeight() const;
        float GetLabelActiveOffset() const { return mfLabelActiveOffset; }
        float GetLabelInactiveOffset() const { return mfLabelInactiveOffset; }
        float GetTextLeftPadding() const { return mfTextLeftPadding; }
        float GetTextRightPadding() const { return mfTextRightPadding; }
        float GetIconPadding() const { return mfIconPadding; }
        cGuiGfxElement* GetLabelGfx(int alIdx) const { return mvLabelGfx[alIdx]; }
        cGuiGfxElement* GetLabelBackground(bool abActive) const
        {
            return mvLabelBackground[abActive ? 1 : 0];
        }
        cGuiGfxElement** GetLabelBorders() { return &mvLabelGfx[0]; }
        cGuiGfxElement** GetLabelCorners() { return &mvLabelGfx[4]; }
        cGuiGfxElement* GetPageGfx(int alIdx) const { return mvPageGfx[alIdx]; }
        cGuiGfxElement** GetPageBorders() { return &mvPageGfx[0]; }
        cGuiGfxElement** GetPageCorners() { return &mvPageGfx[4]; }
        cGuiGfxElement* GetPageBackground() const { return mpPageBackground; }

    protected:
        void OnLoadGraphics() override;
        void OnInit() override;
        void OnChangeSize() override;

    private:
        bool ArrowButton_Pressed(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cWidgetTabFrame, ArrowButton_Pressed)

        std::vector<cWidgetTab*> mvTabs;
        cWidgetTab* mpTabOnTop;
        cWidgetButton* mvArrowButtons[2];
        float mfTabZ;
        float mfTabOnTopZ;
        float mfButtonSize;
        float mfFirstTabOffset;
        float mfTabSeparation;
        int mlFirstVisibleTab;
        int mlLastFittingTab;
        float mfLabelInactiveOffset;
        float mfLabelActiveOffset;
        cGuiGfxElement* mvArrowGfx[2];
        float mfTextRightPadding;
        float mfTextLeftPadding;
        float mfIconPadding;
        cGuiGfxElement* mvLabelGfx[8];
        cGuiGfxElement* mvLabelBackground[2];
        cGuiGfxElement* mvPageGfx[8];
        cGuiGfxElement* mpPageBackground;
        bool mbHScrollEnabled;
        bool mbVScrollEnabled;
    };
} // namespace vyr
