// The tab frame: tabs on top, pages holding the tabs' widgets, and the label row scrolled by
// its arrows and by clicks on cut-off labels.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetTab.h"
#include "gui/WidgetTabFrame.h"
#include "gui/WidgetTabLabel.h"

using namespace vyr;

namespace
{
    class TabFrameTest : public vyrtest::GuiFixture
    {
    protected:
        void SetUp() override { SetUpSetWithoutMouse(); }

        void ClickWidget(iWidget* apWidget)
        {
            const cVector3f vPos = apWidget->GetGlobalPosition();
            Click(vPos.x + apWidget->GetSize().x * 0.5f, vPos.y + apWidget->GetSize().y * 0.5f);
        }
    };

    TEST_F(TabFrameTest, TabsOnTopAndTheirPages)
    {
        cWidgetTabFrame* pFrame =
            mpSet->CreateWidgetTabFrame(cVector3f(50, 50, 0), cVector2f(500, 300), L"");
        EXPECT_EQ(pFrame->GetTabOnTopIndex(), -1);
        cWidgetTab* pVideo = pFrame->AddTab(L"Video");
        pFrame->SetHorizontalScrollEnabled(false);
        EXPECT_TRUE(pFrame->GetHorizontalScrollEnabled());
        cWidgetTab* pSound = pFrame->AddTab(L"Sound");
        pFrame->AddTab(L"Keys");

        EXPECT_EQ(pFrame->GetTabOnTopIndex(), 0);
        EXPECT_TRUE(pVideo->IsOnTop());
        EXPECT_FALSE(pFrame->GetArrowButton(0)->IsVisible());
        EXPECT_FALSE(pFrame->GetArrowButton(1)->IsVisible());
        EXPECT_EQ(pFrame->GetTab(L"Sound"), pSound);
        EXPECT_EQ(pFrame->GetTab(L"sound"), nullptr);
        EXPECT_EQ(pFrame->GetTab(7), nullptr);
        // Labels side by side in the order added.
        EXPECT_GT(pSound->GetLabel()->GetLocalPosition().x,
                  pVideo->GetLabel()->GetLocalPosition().x + pVideo->GetLabel()->GetSize().x);

        // A widget made in a tab lives in its page, hidden while another tab is on top.
        cWidgetButton* pButton =
            mpSet->CreateWidgetButton(cVector3f(10, 10, 0), cVector2f(60, 20), L"Apply", pSound);
        EXPECT_EQ(pButton->GetParent(), pSound->GetPage());
        EXPECT_FALSE(pButton->IsVisible());
        pFrame->SetTabOnTopByIndex(5);
        EXPECT_EQ(pFrame->GetTabOnTopIndex(), 0);

        ClickWidget(pSound->GetLabel());
        EXPECT_EQ(pFrame->GetTabOnTop(), pSound);
        EXPECT_TRUE(pButton->IsVisible());
        EXPECT_FALSE(pVideo->GetPage()->IsVisible());
        EXPECT_FALSE(pVideo->GetPage()->IsEnabled());
        EXPECT_GT(pSound->GetLocalPosition().z, pVideo->GetLocalPosition().z);

        mpSet->DrawAll(0);
        mpGui->OnPostBufferSwap();
        pFrame->ClearTabs();
        EXPECT_EQ(pFrame->GetTabNum(), 0);
        EXPECT_EQ(pFrame->GetTabOnTopIndex(), -1);
        mpSet->DestroyWidget(pFrame);
    }

    TEST_F(TabFrameTest, ArrowsScrollTheLabelRowUntilTheLastFits)
    {
        cWidgetTabFrame* pFrame =
            mpSet->CreateWidgetTabFrame(cVector3f(50, 50, 0), cVector2f(220, 200), L"");
        for (int i = 0; i < 8; ++i)
            pFrame->AddTab(L"Page number " + cString::ToStringW(i, 0));
        cWidgetButton* pLeft = pFrame->GetArrowButton(0);
        cWidgetButton* pRight = pFrame->GetArrowButton(1);
        ASSERT_TRUE(pRight->IsVisible());
        EXPECT_FALSE(pLeft->IsEnabled());
        EXPECT_TRUE(pRight->IsEnabled());
        // The arrows sit at the right end, in front of the tabs.
        EXPECT_LT(pRight->GetLocalPosition().x + pRight->GetSize().x, 220);
        EXPECT_GT(pRight->GetLocalPosition().x, pLeft->GetLocalPosition().x);

        int lClicks = 0;
        while (pRight->IsEnabled() && lClicks < 20)
        {
            const int lFirst = pFrame->GetFirstVisibleTab();
            ClickWidget(pRight);
            EXPECT_EQ(pFrame->GetFirstVisibleTab(), lFirst + 1);
            EXPECT_FALSE(pFrame->GetTab(lFirst)->GetLabel()->IsVisible());
            ++lClicks;
        }
        EXPECT_EQ(pFrame->GetLastFittingTab(), 7);
        EXPECT_GT(lClicks, 0);
        EXPECT_LT(lClicks, 8);
        // At the end the right arrow is off and clicking it changes nothing.
        const int lFirst = pFrame->GetFirstVisibleTab();
        ClickWidget(pRight);
        EXPECT_EQ(pFrame->GetFirstVisibleTab(), lFirst);
        EXPECT_TRUE(pLeft->IsEnabled());
        ClickWidget(pLeft);
        EXPECT_EQ(pFrame->GetFirstVisibleTab(), lFirst - 1);
    }

    TEST_F(TabFrameTest, ClickOnACutOffLabelScrollsItIn)
    {
        cWidgetTabFrame* pFrame =
            mpSet->CreateWidgetTabFrame(cVector3f(50, 50, 0), cVector2f(220, 200), L"");
        for (int i = 0; i < 5; ++i)
            pFrame->AddTab(L"Page number " + cString::ToStringW(i, 0) + L" of the frame");
        // A label starts inside the frame, clear of the arrows at its right end, but ends
        // outside it.
        cWidgetTab* pCut = nullptr;
        for (int i = 0; i < pFrame->GetTabNum(); ++i)
        {
            cWidgetTabLabel* pLabel = pFrame->GetTab(i)->GetLabel();
            if (pLabel->GetLocalPosition().x < 175 &&
                pLabel->GetLocalPosition().x + pLabel->GetSize().x > 220)
                pCut = pFrame->GetTab(i);
        }
        ASSERT_NE(pCut, nullptr);
        const cVector3f vLabel = pCut->GetLabel()->GetGlobalPosition();
        Click(vLabel.x + 3, vLabel.y + 5);
        EXPECT_EQ(pFrame->GetTabOnTop(), pCut);
        EXPECT_LE(pCut->GetLabel()->GetLocalPosition().x + pCut->GetLabel()->GetSize().x, 220);
        EXPECT_GT(pFrame->GetFirstVisibleTab(), 0);
    }

    // A label wider than the frame can never be scrolled fully in: the click must end, with
    // the label still in the row.
    TEST_F(TabFrameTest, ClickOnALabelThatCannotFitEnds)
    {
        cWidgetTabFrame* pFrame =
            mpSet->CreateWidgetTabFrame(cVector3f(50, 50, 0), cVector2f(120, 200), L"");
        pFrame->AddTab(L"A");
        cWidgetTab* pWide = pFrame->AddTab(L"A label far wider than the whole frame is");
        pFrame->AddTab(L"B");
        const cVector3f vLabel = pWide->GetLabel()->GetGlobalPosition();
        Click(vLabel.x + 3, vLabel.y + 5);
        EXPECT_EQ(pFrame->GetTabOnTop(), pWide);
        EXPECT_LT(pFrame->GetFirstVisibleTab(), pFrame->GetTabNum());
        // It stops at the front of the row, still shown.
        EXPECT_EQ(pFrame->GetFirstVisibleTab(), 1);
        EXPECT_TRUE(pWide->GetLabel()->IsVisible());
        // Clicking again stays finite too.
        ClickWidget(pFrame->GetTab(2)->GetLabel());
        EXPECT_LT(pFrame->GetFirstVisibleTab(), pFrame->GetTabNum());
    }
} // namespace
