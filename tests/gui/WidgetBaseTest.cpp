// The widget base on its own: a set without skin, no device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFixture.h"
#include "LogCapture.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "gui/Widget.h"

using namespace vyr;
using vyrtest::CallbackCounter;

namespace
{
    // Records which hooks ran; its OnMessage can swallow messages.
    class ProbeWidget : public iWidget
    {
    public:
        explicit ProbeWidget(cGuiSet* apSet) : iWidget(eWidgetType_Window, apSet, nullptr) {}

        // Makes OnMessage report a mouse down as taken, so OnMouseDown is skipped. Other messages
        // pass through whatever its value.
        bool mbSwallow = false;
        bool mbDownResult = true;
        // Hook names in the order they ran. Comparing the whole vector also proves that no other
        // recorded hook ran and that none ran twice, so a test clears it just before the step it
        // checks.
        std::vector<std::string> mvCalls;

    protected:
        bool OnMessage(eGuiMessage aMessage, const cGuiMessageData& aData) override
        {
            (void)aData;
            return mbSwallow && aMessage == eGuiMessage_MouseDown;
        }
        bool OnMouseDown(const cGuiMessageData& aData) override
        {
            (void)aData;
            mvCalls.push_back("down");
            return mbDownResult;
        }
        void OnChangeText() override { mvCalls.push_back("text"); }
        void OnChangePosition() override { mvCalls.push_back("position"); }
        void OnDraw(float, cGuiClipRegion*) override { mvCalls.push_back("draw"); }
    };

    // Builds a set with a null skin and keeps the widgets that tests create with new. TearDown
    // deletes them while mGui and the set still exist, because fixture members are destroyed only
    // afterwards.
    class WidgetBaseTest : public ::testing::Test
    {
    protected:
        void SetUp() override { mpSet = mGui.CreateSet("base", nullptr); }

        // Takes ownership of the widget and puts it in the tree, under the root or under the given
        // parent. T must have mvCalls, so only probe-like widgets fit.
        template <class T> T* Adopt(T* apWidget, iWidget* apParent = nullptr)
        {
            // Created like the set creates its widgets: attached to the root when no parent.
            (apParent != nullptr ? apParent : mpSet->GetRootWidget())->AttachChild(apWidget);
            mvOwned.push_back(apWidget);
            // Drops whatever the hooks recorded while the widget was being attached, so a test
            // starts from an empty record.
            apWidget->mvCalls.clear();
            return apWidget;
        }
        void TearDown() override
        {
            // Newest first, so a widget adopted under an earlier one is deleted before the one it
            // was adopted under.
            for (auto it = mvOwned.rbegin(); it != mvOwned.rend(); ++it)
                delete *it;
        }

        vyrtest::LogCapture mLog;
        cGui mGui;
        cGuiSet* mpSet = nullptr;
        std::vector<iWidget*> mvOwned;
    };

    TEST_F(WidgetBaseTest, HandlersAndCallbacksBothRun)
    {
        ProbeWidget* pWidget = Adopt(new ProbeWidget(mpSet));
        CallbackCounter counter;
        pWidget->AddCallback(eGuiMessage_MouseDown, &counter, CallbackCounter::Count);

        EXPECT_TRUE(pWidget->ProcessMessage(eGuiMessage_MouseDown, cGuiMessageData()));
        EXPECT_EQ(pWidget->mvCalls, std::vector<std::string>{"down"});
        EXPECT_EQ(counter.mlCount, 1);
        EXPECT_EQ(counter.mLast.mMessage, eGuiMessage_MouseDown);

        // OnMessage takes it: the handler is skipped, the callbacks are not.
        pWidget->mbSwallow = true;
        pWidget->mvCalls.clear();
        EXPECT_TRUE(pWidget->ProcessMessage(eGuiMessage_MouseDown, cGuiMessageData()));
        EXPECT_TRUE(pWidget->mvCalls.empty());
        EXPECT_EQ(counter.mlCount, 2);

        // Hidden or disabled (or inside such): refused, no callbacks, unless skipped.
        pWidget->mbSwallow = false;
        // The widget itself stays enabled. Only its ancestor, the root, is switched off, and that
        // is enough for the message to be refused and the count to stay at 2.
        mpSet->GetRootWidget()->SetEnabled(false);
        EXPECT_FALSE(pWidget->ProcessMessage(eGuiMessage_MouseDown, cGuiMessageData()));
        EXPECT_EQ(counter.mlCount, 2);
        // The ancestor is still disabled here. The last argument skips that check, so the handler
        // answers true and the callback count goes from 2 to 3.
        EXPECT_TRUE(pWidget->ProcessMessage(eGuiMessage_MouseDown, cGuiMessageData(), false, true));
        EXPECT_EQ(counter.mlCount, 3);
        mpSet->GetRootWidget()->SetEnabled(true);
    }

    TEST_F(WidgetBaseTest, TextChangesOnlyWhenTheTextDoes)
    {
        ProbeWidget* pWidget = Adopt(new ProbeWidget(mpSet));
        CallbackCounter changed;
        pWidget->AddCallback(eGuiMessage_TextChange, &changed, CallbackCounter::Count);
        pWidget->SetText(L"one");
        // The same text again must stop before both the OnChangeText hook and the TextChange
        // callback, so each has run once after two calls.
        pWidget->SetText(L"one");
        EXPECT_EQ(changed.mlCount, 1);
        EXPECT_EQ(pWidget->mvCalls, std::vector<std::string>{"text"});

        // The tooltip has no separate switch in this test: a non-empty text turns it on and an
        // empty one turns it off.
        pWidget->SetToolTip(L"tip");
        EXPECT_TRUE(pWidget->GetToolTipEnabled());
        pWidget->SetToolTip(L"");
        EXPECT_FALSE(pWidget->GetToolTipEnabled());
    }

    TEST_F(WidgetBaseTest, PositionsFollowParentsAndScroll)
    {
        ProbeWidget* pParent = Adopt(new ProbeWidget(mpSet));
        pParent->SetPosition(cVector3f(100, 50, 1));
        ProbeWidget* pChild = Adopt(new ProbeWidget(mpSet), pParent);
        pChild->SetPosition(cVector3f(10, 20, 2));
        ProbeWidget* pFixed = Adopt(new ProbeWidget(mpSet), pParent);
        pFixed->SetPosition(cVector3f(5, 5, 0));
        pFixed->SetAffectedByScroll(false);
        // Global positions are sums along the parents, depth included: 100 + 10, 50 + 20 and 1 +
        // 2.
        EXPECT_EQ(pChild->GetGlobalPosition(), cVector3f(110, 70, 3));

        // Setting the child's own position may have recorded a call, so the record is emptied to
        // show only what moving the parent causes.
        pChild->mvCalls.clear();
        pParent->SetPosition(cVector3f(200, 50, 1));
        EXPECT_EQ(pChild->mvCalls, std::vector<std::string>{"position"});
        EXPECT_EQ(pChild->GetGlobalPosition(), cVector3f(210, 70, 3));

        pParent->SetScrollAmount(cVector3f(0, 30, 0));
        // Scroll is subtracted from children: 50 + 20 - 30 gives 40. The fixed child leaves it out
        // and stays at 50 + 5 = 55.
        EXPECT_EQ(pChild->GetGlobalPosition(), cVector3f(210, 40, 3));
        EXPECT_EQ(pFixed->GetGlobalPosition(), cVector3f(205, 55, 1));

        // Re-attached elsewhere it stays where it is on screen.
        pParent->SetScrollAmount(cVector3f(0, 0, 0));
        ProbeWidget* pOther = Adopt(new ProbeWidget(mpSet));
        pOther->SetPosition(cVector3f(300, 300, 0));
        pOther->AttachChild(pChild);
        EXPECT_EQ(pChild->GetGlobalPosition(), cVector3f(210, 70, 3));
        // The local position is recomputed against the new parent to hold the global one: 210 -
        // 300 = -90, 70 - 300 = -230, and 3 - 0 = 3.
        EXPECT_EQ(pChild->GetLocalPosition(), cVector3f(-90, -230, 3));
        EXPECT_EQ(pChild->GetParent(), pOther);
        EXPECT_EQ(pParent->GetChildren().size(), 1u);
    }

    TEST_F(WidgetBaseTest, HitsIncludeTheEdgesAndStopAtClippingAncestors)
    {
        ProbeWidget* pClip = Adopt(new ProbeWidget(mpSet));
        pClip->SetPosition(cVector3f(0, 0, 0));
        pClip->SetSize(cVector2f(50, 50));
        pClip->SetClipsGraphics(true);
        ProbeWidget* pInner = Adopt(new ProbeWidget(mpSet), pClip);
        pInner->SetPosition(cVector3f(40, 40, 0));
        pInner->SetSize(cVector2f(30, 30));
        // The inner widget spans 40 to 70 on both axes and the clipping parent 0 to 50, so only 40
        // to 50 can be hit. (50, 50) lies on the parent's edge and counts, (55, 45) is inside the
        // inner widget but clipped, and (39, 45) misses the inner widget itself.
        struct
        {
            cVector2f point;
            bool inside;
        } cases[] = {
            {cVector2f(40, 40), true},  {cVector2f(50, 50), true},  {cVector2f(55, 45), false},
            {cVector2f(39, 45), false}, {cVector2f(70, 70), false},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
            EXPECT_EQ(pInner->PointIsInside(c.point, false), c.inside);
        }
        pClip->SetClipsGraphics(false);
        // (70, 70) is the inner widget's far corner. It was refused above only because of the
        // parent's clipping, so it becomes a hit once that is off.
        EXPECT_TRUE(pInner->PointIsInside(cVector2f(70, 70), false));
    }

    TEST_F(WidgetBaseTest, DisabledWidgetsDrawButRunNoDrawCallbacks)
    {
        ProbeWidget* pWidget = Adopt(new ProbeWidget(mpSet));
        CallbackCounter drawn;
        pWidget->AddCallback(eGuiMessage_Draw, &drawn, CallbackCounter::Count);
        pWidget->SetEnabled(false);
        mpSet->DrawAll(0.1f);
        // OnDraw still runs for a disabled widget, while the Draw callback waits until it is
        // enabled again. That callback then receives the time step given to DrawAll in mfVal.
        EXPECT_EQ(pWidget->mvCalls, std::vector<std::string>{"draw"});
        EXPECT_EQ(drawn.mlCount, 0);
        pWidget->SetEnabled(true);
        mpSet->DrawAll(0.1f);
        EXPECT_EQ(drawn.mlCount, 1);
        EXPECT_FLOAT_EQ(drawn.mLast.mfVal, 0.1f);
        // Hidden: nothing at all.
        pWidget->SetVisible(false);
        pWidget->mvCalls.clear();
        mpSet->DrawAll(0.1f);
        EXPECT_TRUE(pWidget->mvCalls.empty());
        mpSet->ClearRenderObjects();
    }
} // namespace
