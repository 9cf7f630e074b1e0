// Menu bars, context menus, items and sub-menus driven by the mouse, keys and time: layout
// with separators, the half-second hover, closing the tree, shortcuts and the menu depth.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/WidgetContextMenu.h"
#include "gui/WidgetMainMenu.h"
#include "gui/WidgetMenuItem.h"

using namespace vyr;
using vyrtest::CallbackCounter;

namespace
{
    class MenuTest : public vyrtest::GuiFixture
    {
    protected:
        void SetUp() override
        {
            GuiFixture::SetUp();
            if (HasFatalFailure())
                return;
            SetUpSet(false);
        }

        void HoverItem(cWidgetMenuItem* apItem)
        {
            // Arrives with a movement, as a real pointer does.
            const cVector3f vPos = apItem->GetGlobalPosition();
            MoveTo(vPos.x + 3, vPos.y + apItem->GetSize().y * 0.5f);
            MoveTo(vPos.x + 5, vPos.y + apItem->GetSize().y * 0.5f);
        }
        void ClickItem(cWidgetMenuItem* apItem)
        {
            HoverItem(apItem);
            Press();
            Release();
        }
    };

    TEST_F(MenuTest, ContextMenuLayoutWithSeparator)
    {
        cWidgetContextMenu* pMenu =
            mpSet->CreateWidgetContextMenu(cVector3f(0, 0, 0), cVector2f(0, 0), L"");
        EXPECT_FALSE(pMenu->IsVisible());
        cWidgetMenuItem* pOpen = pMenu->AddMenuItem(L"Open");
        pMenu->AddSeparator();
        cWidgetMenuItem* pSeparator = pMenu->GetMenuItems().back();
        cWidgetMenuItem* pLong = pMenu->AddMenuItem(L"A much longer entry text");
        const float fWidth = pLong->GetSize().x;
        pMenu->AddMenuItem(L"Go");

        // Every item as wide as the widest text needs; a shorter later text keeps that.
        for (cWidgetMenuItem* pItem : pMenu->GetMenuItems())
            EXPECT_FLOAT_EQ(pItem->GetSize().x, fWidth);
        EXPECT_GT(fWidth, pOpen->GetTextLength());
        const float fVPadding = mpSkin->GetAttribute(eGuiSkinAttribute_ContextMenuItemVPadding).x;
        EXPECT_FLOAT_EQ(pSeparator->GetSize().y,
                        2 * fVPadding +
                            mpSkin->GetAttribute(eGuiSkinAttribute_MenuSeparatorHeight).x);
        // No gap around the separator: the items follow each other directly.
        EXPECT_FLOAT_EQ(pSeparator->GetLocalPosition().y,
                        pOpen->GetLocalPosition().y + pOpen->GetSize().y);
        EXPECT_FLOAT_EQ(pLong->GetLocalPosition().y,
                        pSeparator->GetLocalPosition().y + pSeparator->GetSize().y);

        CallbackCounter pressed;
        pSeparator->AddCallback(eGuiMessage_ButtonPressed, &pressed, CallbackCounter::Count);
        pOpen->AddCallback(eGuiMessage_ButtonPressed, &pressed, CallbackCounter::Count);
        mpSet->ShowContextMenu(pMenu, cVector3f(100, 100, 0));
        EXPECT_TRUE(pMenu->IsVisible());
        EXPECT_EQ(mpSet->GetAttentionWidget(), pMenu);
        ClickItem(pSeparator);
        EXPECT_EQ(pressed.mlCount, 0);
        EXPECT_TRUE(pMenu->IsVisible());

        // Shown near the corner it is kept inside the virtual area.
        ClickItem(pOpen);
        EXPECT_EQ(pressed.mlCount, 1);
        EXPECT_FALSE(pMenu->IsVisible());
        EXPECT_EQ(mpSet->GetAttentionWidget(), nullptr);
        mpSet->ShowContextMenu(pMenu, cVector3f(790, 590, 0));
        EXPECT_FLOAT_EQ(pMenu->GetGlobalPosition().x + pMenu->GetSize().x, 800);
        EXPECT_FLOAT_EQ(pMenu->GetGlobalPosition().y + pMenu->GetSize().y, 600);
        mpSet->DrawAll(0);
        mpGui->OnPostBufferSwap();
        mpSet->ShowContextMenu(nullptr, cVector3f(0, 0, 0));
    }

    TEST_F(MenuTest, SubMenuOpensAfterHalfASecondAndClosesForASibling)
    {
        cWidgetContextMenu* pMenu =
            mpSet->CreateWidgetContextMenu(cVector3f(0, 0, 0), cVector2f(0, 0), L"");
        cWidgetMenuItem* pRecent = pMenu->AddMenuItem(L"Recent");
        cWidgetMenuItem* pFile = pRecent->AddMenuItem(L"first.txt");
        pRecent->AddMenuItem(L"second.txt");
        cWidgetMenuItem* pQuit = pMenu->AddMenuItem(L"Quit");
        mpSet->ShowContextMenu(pMenu, cVector3f(100, 100, 0));

        HoverItem(pRecent);
        EXPECT_EQ(pMenu->GetHighlightedItem(), pRecent);
        Step(0.2f);
        Step(0.2f);
        EXPECT_FALSE(pRecent->IsMenuOpen());
        Step(0.1f);
        ASSERT_TRUE(pRecent->IsMenuOpen());
        // Opened to the right of its menu, at the item's height.
        cWidgetContextMenu* pSub = pRecent->GetSubMenu();
        EXPECT_FLOAT_EQ(pSub->GetGlobalPosition().x,
                        pMenu->GetGlobalPosition().x + pMenu->GetSize().x);
        EXPECT_FLOAT_EQ(pSub->GetGlobalPosition().y, pRecent->GetGlobalPosition().y);
        EXPECT_EQ(mpSet->GetFocusedWidget(), pSub);
        EXPECT_TRUE(pMenu->IsVisible());
        mpSet->DrawAll(0);
        mpGui->OnPostBufferSwap();

        // Into the sub-menu and back out to a sibling: the sub-menu hides at the next update.
        HoverItem(pFile);
        EXPECT_TRUE(pRecent->IsMenuOpen());
        HoverItem(pQuit);
        EXPECT_EQ(pMenu->GetHighlightedItem(), pQuit);
        Step();
        EXPECT_FALSE(pRecent->IsMenuOpen());
        EXPECT_TRUE(pMenu->IsVisible());

        // A click opens the sub-menu at the next update, without the wait.
        ClickItem(pRecent);
        Step();
        EXPECT_TRUE(pRecent->IsMenuOpen());

        // Escape in the sub-menu hides it only and focuses its parent menu.
        Key(eKey_Escape);
        EXPECT_FALSE(pRecent->IsMenuOpen());
        EXPECT_TRUE(pMenu->IsVisible());
        EXPECT_EQ(mpSet->GetFocusedWidget(), pMenu);
        Key(eKey_Escape);
        EXPECT_FALSE(pMenu->IsVisible());
    }

    TEST_F(MenuTest, ChoosingInANestedMenuClosesTheTreeUnderTheBar)
    {
        cWidgetMainMenu* pBar =
            mpSet->CreateWidgetMainMenu(cVector3f(0, 0, 0), cVector2f(0, 0), L"");
        EXPECT_FLOAT_EQ(pBar->GetSize().x, 800);
        cWidgetMenuItem* pFileMenu = pBar->AddMenuItem(L"File");
        cWidgetMenuItem* pEdit = pBar->AddMenuItem(L"Edit");
        EXPECT_GT(pEdit->GetLocalPosition().x,
                  pFileMenu->GetLocalPosition().x + pFileMenu->GetSize().x);
        pFileMenu->AddMenuItem(L"New");
        cWidgetMenuItem* pRecent = pFileMenu->AddMenuItem(L"Recent");
        cWidgetMenuItem* pFirst = pRecent->AddMenuItem(L"first.txt");
        CallbackCounter pressed;
        pFirst->AddCallback(eGuiMessage_ButtonPressed, &pressed, CallbackCounter::Count);

        // Hovering a bar item opens nothing; a click does, below the item.
        HoverItem(pFileMenu);
        for (int i = 0; i < 10; ++i)
            Step(0.1f);
        EXPECT_FALSE(pFileMenu->IsMenuOpen());
        ClickItem(pFileMenu);
        Step();
        ASSERT_TRUE(pFileMenu->IsMenuOpen());
        EXPECT_FLOAT_EQ(pFileMenu->GetSubMenu()->GetGlobalPosition().y,
                        pBar->GetGlobalPosition().y + pFileMenu->GetLocalPosition().y +
                            pFileMenu->GetSize().y);

        ClickItem(pRecent);
        Step();
        ASSERT_TRUE(pRecent->IsMenuOpen());
        ClickItem(pFirst);
        EXPECT_EQ(pressed.mlCount, 1);
        EXPECT_FALSE(pRecent->IsMenuOpen());
        EXPECT_FALSE(pFileMenu->IsMenuOpen());
        EXPECT_TRUE(pBar->IsVisible());
        EXPECT_EQ(mpSet->GetAttentionWidget(), nullptr);
    }

    // Every opening raises the set's menu depth; every closing must give it back, or menus
    // opened often enough end up beyond the set's depth range. Reopening right after Escape
    // (the hidden sub-menu still holding the focus) must not close the menu again.
    TEST_F(MenuTest, MenuDepthReturnsAfterEachClose)
    {
        const float fStart = mpSet->GetContextMenuZ();
        cWidgetMainMenu* pBar =
            mpSet->CreateWidgetMainMenu(cVector3f(0, 0, 0), cVector2f(0, 0), L"");
        cWidgetMenuItem* pFile = pBar->AddMenuItem(L"File");
        pFile->AddMenuItem(L"New");
        cWidgetContextMenu* pPopUp =
            mpSet->CreateWidgetContextMenu(cVector3f(0, 0, 0), cVector2f(0, 0), L"");
        pPopUp->AddMenuItem(L"Copy");
        for (int i = 0; i < 300; ++i)
        {
            SCOPED_TRACE(i);
            ClickItem(pFile);
            Step();
            ASSERT_TRUE(pFile->IsMenuOpen());
            Key(eKey_Escape);
            ASSERT_FALSE(pFile->IsMenuOpen());
            mpSet->ShowContextMenu(pPopUp, cVector3f(300, 300, 0));
            Key(eKey_Escape);
            ASSERT_FALSE(pPopUp->IsVisible());
        }
        EXPECT_FLOAT_EQ(mpSet->GetContextMenuZ(), fStart);
    }

    TEST_F(MenuTest, RightEdgeShortcutsAndClearing)
    {
        cWidgetContextMenu* pMenu =
            mpSet->CreateWidgetContextMenu(cVector3f(0, 0, 0), cVector2f(0, 0), L"");
        cWidgetMenuItem* pMore = pMenu->AddMenuItem(L"More");
        cWidgetMenuItem* pDeep = pMore->AddMenuItem(L"Something deeper");
        cWidgetMenuItem* pSave = pMenu->AddMenuItem(L"Save");
        mpSet->ShowContextMenu(pMenu, cVector3f(800 - pMenu->GetSize().x - 10, 100, 0));
        ClickItem(pMore);
        Step();
        ASSERT_TRUE(pMore->IsMenuOpen());
        // No room on the right: the sub-menu opens to the left.
        EXPECT_FLOAT_EQ(pMore->GetSubMenu()->GetGlobalPosition().x,
                        pMenu->GetGlobalPosition().x - pMore->GetSubMenu()->GetSize().x);
        // A click outside the tree closes it at the next update.
        Click(20, 500);
        Step();
        EXPECT_FALSE(pMenu->IsVisible());

        // Shortcuts press an item of a hidden menu, never a disabled one.
        CallbackCounter saved;
        pSave->AddCallback(eGuiMessage_ButtonPressed, &saved, CallbackCounter::Count);
        pSave->AddShortcut(eKeyModifier_Ctrl, eKey_S, eGuiMessage_MouseDown);
        Key(eKey_S, eKeyModifier_Ctrl);
        EXPECT_EQ(saved.mlCount, 1);
        pSave->SetEnabled(false);
        Key(eKey_S, eKeyModifier_Ctrl);
        EXPECT_EQ(saved.mlCount, 1);

        // Clearing forgets the items, the highlighted one included.
        (void)pDeep;
        mpSet->ShowContextMenu(pMenu, cVector3f(100, 100, 0));
        HoverItem(pMore);
        EXPECT_EQ(pMenu->GetHighlightedItem(), pMore);
        pMore->ClearMenuItems();
        EXPECT_EQ(pMore->GetSubMenu(), nullptr);
        pMenu->ClearMenuItems();
        EXPECT_EQ(pMenu->GetHighlightedItem(), nullptr);
        EXPECT_TRUE(pMenu->GetMenuItems().empty());
        Step();
        mpSet->DrawAll(0);
        mpGui->OnPostBufferSwap();
        mpSet->DestroyWidget(pMenu);
    }
} // namespace
