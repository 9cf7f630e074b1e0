// The options window's layout read back from the GUI against the window's numbers: the frame,
// every row of the Game, Input and Sound tabs, both graphics panes with the advanced pane's
// groups and columns, and the three sliders' steps; then the advanced pane played with the
// pointer: the wheel and the scroll bar bring its lower groups into its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FontText.h"
#include "GameHarness.h"
#include "MainMenuWindows.h"
#include "MenuDriver.h"
#include "gui/GuiGfxElement.h"
#include "gui/WidgetCheckBox.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetImage.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetSlider.h"
#include "gui/WidgetTab.h"
#include "gui/WidgetTabFrame.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;
using vyrtest::OptionsTabLabel;
using vyrtest::OptionsWindow;
using vyrtest::TextLength;

namespace
{
    // Asks the window anew on each call and keeps no pointer, so it can be used only while the
    // options window exists.
    iWidget* Option(const char* asVar)
    {
        return OptionsWindow()->GetOptionWidget(asVar);
    }

    // Depth first, a parent before its children, with the starting widget included. It appends to
    // the list and does not clear it.
    void CollectAll(iWidget* apWidget, std::vector<iWidget*>& avOut)
    {
        avOut.push_back(apWidget);
        for (iWidget* pChild : apWidget->GetChildren())
            CollectAll(pChild, avOut);
    }

    // The caption label of an option: the label that carries the option's record.
    cWidgetLabel* Caption(const char* asVar)
    {
        iWidget* pWidget = Option(asVar);
        if (pWidget == nullptr)
            return nullptr;
        // The whole window is searched because a caption may lie beside its option, above it or as
        // its parent. Option and caption share the same user data, so the option itself has to be
        // left out of the match. The first label found is returned, or null if there is none.
        std::vector<iWidget*> vAll;
        CollectAll(OptionsWindow()->GetWindow(), vAll);
        for (iWidget* p : vAll)
            if (p != pWidget && p->GetType() == eWidgetType_Label &&
                p->GetUserData() == pWidget->GetUserData())
                return static_cast<cWidgetLabel*>(p);
        return nullptr;
    }

    iWidget* Tab(eKazOptionTab aTab)
    {
        return OptionsWindow()->GetTab(aTab);
    }

    // The advanced pane's groups, top first.
    std::vector<iWidget*> Groups()
    {
        // Takes direct children of the advanced frame and sorts them by height, so that an index
        // means a place from the top and not the order of creation. The table's group numbers and
        // the scroll test's Groups()[4] rest on this.
        std::vector<iWidget*> vGroups;
        for (iWidget* p : OptionsWindow()->GetAdvancedFrame()->GetChildren())
            if (p->GetType() == eWidgetType_Group)
                vGroups.push_back(p);
        std::sort(vGroups.begin(), vGroups.end(),
                  [](iWidget* a, iWidget* b)
                  { return a->GetLocalPosition().y < b->GetLocalPosition().y; });
        return vGroups;
    }

    float H(iWidget* apWidget)
    {
        return apWidget->GetSize().y;
    }
    float W(iWidget* apWidget)
    {
        return apWidget->GetSize().x;
    }
    // The difference of global positions works between widgets that are not parent and child. It
    // also follows scrolling, which the scroll test uses to see the groups move.
    float Y(iWidget* apWidget, iWidget* apFrom)
    {
        return apWidget->GetGlobalPosition().y - apFrom->GetGlobalPosition().y;
    }
    // Measures with the widget's own font and size, so expected widths follow the skin in use and
    // not a fixed number.
    float TextW(iWidget* apWidget, const tWString& asText)
    {
        return TextLength(apWidget->GetDefaultFontType(), apWidget->GetDefaultFontSize(), asText);
    }

    // One widget's place from the top-left corner of another (its parent, or the tab it lies
    // on) and its size; a negative size part is the skin's and not checked.
    struct cPlace
    {
        const char* msWhat;
        // Functions and not values, because the numbers come from live widgets: a row's place
        // depends on the heights of the rows above. ExpectPlaces calls mPos and mSize only after
        // it has found the widget and its reference.
        std::function<iWidget*()> mWidget;
        std::function<iWidget*()> mFrom;
        std::function<cVector2f()> mPos;
        std::function<cVector2f()> mSize;
    };

    // Both parts are negative, so ExpectPlaces checks the position alone. The function itself is
    // put in the table as mSize.
    cVector2f Free()
    {
        return cVector2f(-1, -1);
    }

    // A missing widget ends this function through ASSERT_NE, so the places after it in the list go
    // unchecked. A wrong number is reported and the loop goes on.
    void ExpectPlaces(const std::vector<cPlace>& avPlaces)
    {
        for (const cPlace& place : avPlaces)
        {
            // Adds the place's name to failures in this round, since the checks below are the same
            // lines for each entry.
            SCOPED_TRACE(place.msWhat);
            iWidget* pWidget = place.mWidget();
            iWidget* pFrom = place.mFrom();
            ASSERT_NE(pWidget, nullptr);
            ASSERT_NE(pFrom, nullptr);
            // The reference need not be the parent, as global positions are subtracted. Only x and
            // y are compared below; the depth is left out.
            const cVector3f vAt = pWidget->GetGlobalPosition() - pFrom->GetGlobalPosition();
            const cVector2f vPos = place.mPos();
            EXPECT_NEAR(vAt.x, vPos.x, 0.01f);
            EXPECT_NEAR(vAt.y, vPos.y, 0.01f);
            const cVector2f vSize = place.mSize();
            // Width and height are tested apart, so a place can fix one and leave the other: (150,
            // -1) checks a combo box's width and leaves its height to the skin.
            if (vSize.x >= 0)
            {
                EXPECT_NEAR(W(pWidget), vSize.x, 0.01f);
            }
            if (vSize.y >= 0)
            {
                EXPECT_NEAR(H(pWidget), vSize.y, 0.01f);
            }
        }
    }

    // The returned places hold lambdas that run after this function has ended. They therefore
    // capture the row helpers by value; a capture by reference would point at locals that are
    // gone.
    std::vector<cPlace> WindowAndTabPlaces()
    {
        auto Window = [] { return OptionsWindow()->GetWindow(); };
        auto Frame = [] { return Tab(eKazOptionTab_Game)->GetParent(); };
        auto Game = [] { return Tab(eKazOptionTab_Game); };
        auto Input = [] { return Tab(eKazOptionTab_Input); };
        auto Sound = [] { return Tab(eKazOptionTab_Sound); };
        // Each row starts the reference widget's height and 15 under the one above.
        auto Row2 = [] { return 31 + H(Option("Language")) + 15; };
        // Each row builds on the one before. With a language box 20 high and a subtitles box 16
        // high, Row2 is 31 + 20 + 15 = 66 and Row3 is 66 + 16 + 15 = 97. A new row in the middle
        // has to be put into this chain, or the rows below it are expected too high.
        auto Row3 = [=] { return Row2() + H(Option("ShowSubtitles")) + 15; };
        auto Row4 = [=] { return Row3() + H(Option("ShowHints")) + 15; };
        auto Row5 = [=] { return Row4() + H(Option("ShowDeathHints")) + 15; };
        // The effect subtitles box shares the subtitles row and so adds nothing to the chain. The
        // focus icon row is measured by its caption; its box starts 2 higher, as the language box
        // does at 29 beside a caption at 31.
        auto Row6 = [=] { return Row5() + H(Option("ShowCrosshair")) + 15; };
        // The third row holds the sensitivity caption with its slider below. The key button's
        // place adds to this the caption's height, 5, the slider's 20 and a gap of 15.
        auto InputRow3 = []
        { return 31 + H(Option("InvertMouse")) + 15 + H(Option("SmoothMouse")) + 15; };
        // The volume row starts 15 under the sound device box, which hangs under its caption.
        auto VolumeRow = [] {
            // Starts from where the box really stands and not from the caption's sum. The box's
            // own place is checked by a separate entry, so a fault there is not reported again
            // here.
            return Y(Option("SoundDeviceID"), Tab(eKazOptionTab_Sound)) +
                   H(Option("SoundDeviceID")) + 15;
        };
        // The fixed numbers fit together: the tab frame ends at 45 + 355 = 400, above the buttons
        // at 425. OK ends at 452 + 80 = 532, 3 before Cancel, which ends at 535 + 80 = 615 in a
        // window 620 wide.
        return {
            {"window", Window, Window, [] { return cVector2f(0, 0); },
             [] { return cVector2f(620, 460); }},
            {"tab frame", Frame, Window, [] { return cVector2f(30, 45); },
             [] { return cVector2f(560, 355); }},
            {"tip", [] { return (iWidget*)OptionsWindow()->GetTipLabel(); }, Window,
             [] { return cVector2f(40, 425); }, [] { return cVector2f(400, 30); }},
            {"OK", [] { return OptionsWindow()->GetOKButton(); }, Window,
             [] { return cVector2f(452, 425); }, [] { return cVector2f(80, 30); }},
            {"Cancel", [] { return OptionsWindow()->GetCancelButton(); }, Window,
             [] { return cVector2f(535, 425); }, [] { return cVector2f(80, 30); }},

            {"language caption", [] { return (iWidget*)Caption("Language"); }, Game,
             [] { return cVector2f(15, 31); },
             []
             { return cVector2f(TextW(Caption("Language"), Caption("Language")->GetText()), -1); }},
            {"language box beside it", [] { return Option("Language"); }, Game,
             [] { return cVector2f(15 + W(Caption("Language")) + 5, 29); },
             [] { return cVector2f(150, -1); }},
            {"subtitles", [] { return Option("ShowSubtitles"); }, Game,
             [=] { return cVector2f(15, Row2()); }, Free},
            {"effect subtitles on the subtitles row", [] { return Option("ShowEffectSubtitles"); },
             Game, [=] { return cVector2f(15 + W(Option("ShowSubtitles")) + 15, Row2()); }, Free},
            {"hints", [] { return Option("ShowHints"); }, Game,
             [=] { return cVector2f(15, Row3()); }, Free},
            {"death hints", [] { return Option("ShowDeathHints"); }, Game,
             [=] { return cVector2f(15, Row4()); }, Free},
            {"crosshair", [] { return Option("ShowCrosshair"); }, Game,
             [=] { return cVector2f(15, Row5()); }, Free},
            {"focus icon caption", [] { return (iWidget*)Caption("FocusIconStyle"); }, Game,
             [=] { return cVector2f(15, Row6()); }, Free},
            {"focus icon box beside it", [] { return Option("FocusIconStyle"); }, Game,
             [=] { return cVector2f(15 + W(Caption("FocusIconStyle")) + 5, Row6() - 2); },
             [] { return cVector2f(150, -1); }},
            {"commentary, last", [] { return Option("ShowCommentary"); }, Game,
             [=] { return cVector2f(15, Row6() + H(Caption("FocusIconStyle")) + 15); }, Free},

            {"invert mouse", [] { return Option("InvertMouse"); }, Input,
             [] { return cVector2f(15, 31); }, Free},
            {"smooth mouse", [] { return Option("SmoothMouse"); }, Input,
             [] { return cVector2f(15, 31 + H(Option("InvertMouse")) + 15); }, Free},
            {"sensitivity caption", [] { return (iWidget*)Caption("MouseSensitivity"); }, Input,
             [=] { return cVector2f(15, InputRow3()); }, Free},
            {"sensitivity slider under its caption", [] { return Option("MouseSensitivity"); },
             [] { return (iWidget*)Caption("MouseSensitivity"); },
             [] { return cVector2f(0, H(Caption("MouseSensitivity")) + 5); },
             [] { return cVector2f(100, 20); }},
            {"key configuration button", [] { return OptionsWindow()->GetKeyConfigButton(); },
             Input,
             [=]
             { return cVector2f(15, InputRow3() + H(Caption("MouseSensitivity")) + 5 + 20 + 15); },
             []
             {
                 // The button's width follows its translated text plus 20, so the check holds for
                 // whichever language is loaded.
                 iWidget* pKeys = OptionsWindow()->GetKeyConfigButton();
                 return cVector2f(TextW(pKeys, pKeys->GetText()) + 20, 25);
             }},

            {"sound device caption", [] { return (iWidget*)Caption("SoundDeviceID"); }, Sound,
             [] { return cVector2f(15, 31); }, Free},
            {"sound device box below it", [] { return Option("SoundDeviceID"); }, Sound,
             [] { return cVector2f(15, 31 + H(Caption("SoundDeviceID")) + 5); },
             [] { return cVector2f(400, -1); }},
            {"volume caption under the box", [] { return (iWidget*)Caption("SoundVolume"); }, Sound,
             [=] { return cVector2f(15, VolumeRow()); }, Free},
            {"volume slider under its caption", [] { return Option("SoundVolume"); }, Sound,
             [=]
             {
                 // Uses the caption's measured place on the tab, so this entry checks the gap of 5
                 // under the caption. The x of 15 is still counted from the tab.
                 const float fCaption = Y(Caption("SoundVolume"), Tab(eKazOptionTab_Sound));
                 return cVector2f(15, fCaption + H(Caption("SoundVolume")) + 5);
             },
             [] { return cVector2f(100, 20); }},
        };
    }

    // No tab or pane is switched before these places are read, so both graphics panes must have
    // their layout as soon as the window is open. Like the list above, this one is made of lambdas
    // that measure late.
    std::vector<cPlace> GraphicsPlaces()
    {
        auto Graphics = [] { return Tab(eKazOptionTab_Graphics); };
        auto Basic = [] { return OptionsWindow()->GetBasicPane(); };
        // The screen group is reached as the parent of the resolution box. If the box were moved
        // into another widget, the places counted from the group would shift with it.
        auto Screen = [] { return Option("Resolution")->GetParent(); };
        auto Gamma = [] { return (iWidget*)Caption("Gamma"); };
        auto Image = [] { return OptionsWindow()->GetGammaImage(); };
        // The gamma picture's own size serves three checks: the size of its widget, the width of
        // the slider and how far the slider lies below the caption.
        auto ImageSize = []
        {
            return static_cast<cWidgetImage*>(OptionsWindow()->GetGammaImage())
                ->GetImage()
                ->GetImageSize();
        };
        // Some numbers are sums of others: the screen group is 560 - 15 - 15 = 530 wide, the row
        // under it starts at 6 + 70 + 15 = 91, and full screen stands at 15 + 175 + 100 = 290, the
        // x that vertical sync has too.
        return {
            {"basic pane", Basic, Graphics, [] { return cVector2f(10, 21); }, Free},
            {"advanced pane in the same place", [] { return OptionsWindow()->GetAdvancedPane(); },
             Graphics, [] { return cVector2f(10, 21); }, Free},
            {"screen group", Screen, Basic, [] { return cVector2f(0, 6); },
             [] { return cVector2f(560 - 15 - 15, 70); }},
            {"resolution caption", [] { return (iWidget*)Caption("Resolution"); }, Screen,
             [] { return cVector2f(15, 15); }, Free},
            {"resolution box below it", [] { return Option("Resolution"); }, Screen,
             [] { return cVector2f(15, 15 + H(Caption("Resolution")) + 5); },
             [] { return cVector2f(175, -1); }},
            {"full screen", [] { return Option("FullScreen"); }, Screen,
             [] { return cVector2f(15 + 175 + 100, 17); }, Free},
            {"vertical sync", [] { return Option("VSync"); }, Screen,
             [] { return cVector2f(290, 15 + H(Option("FullScreen")) + 10); }, Free},
            {"texture quality caption", [] { return (iWidget*)Caption("TextureQuality"); }, Basic,
             [] { return cVector2f(0, 6 + 70 + 15); }, Free},
            {"texture quality box below it", [] { return Option("TextureQuality"); }, Basic,
             [] { return cVector2f(0, 91 + H(Caption("TextureQuality")) + 5); },
             [] { return cVector2f(100, -1); }},
            {"gamma caption", Gamma, Basic, [] { return cVector2f(140, 91); }, Free},
            {"gamma picture at its own size under it", Image, Gamma,
             [] { return cVector2f(0, H(Caption("Gamma")) + 5); }, ImageSize},
            {"gamma slider as wide as the picture, under it", [] { return Option("Gamma"); }, Gamma,
             [=] { return cVector2f(0, H(Caption("Gamma")) + 5 + ImageSize().y + 5); },
             [=] { return cVector2f(ImageSize().x, 20); }},
            {"pane switch at the tab's right edge",
             [] { return OptionsWindow()->GetGfxToggleButton(); }, Graphics,
             []
             {
                 // The x is counted back from the tab's right edge by the button's real width: a
                 // button 120 wide would start at 440. The y is 355 - 50 = 305.
                 iWidget* pToggle = OptionsWindow()->GetGfxToggleButton();
                 return cVector2f(560 - W(pToggle), 355 - 50);
             },
             []
             {
                 iWidget* pToggle = OptionsWindow()->GetGfxToggleButton();
                 // The button's text changes with the pane, so its width has to suit the longer of
                 // the two. Measuring just the current text would fail in a language where the
                 // other one is wider.
                 const float fWidest =
                     std::max(TextW(pToggle, cMenuDriver::Tr("OptionsMenu", "AdvancedOptions")),
                              TextW(pToggle, cMenuDriver::Tr("OptionsMenu", "BasicOptions")));
                 return cVector2f(fWidest + 10, 25);
             }},
            {"advanced frame", [] { return OptionsWindow()->GetAdvancedFrame(); },
             [] { return OptionsWindow()->GetAdvancedPane(); }, [] { return cVector2f(0, 0); },
             [] { return cVector2f(550, 275); }},
        };
    }

    // The advanced options by group, column and row: a combo box hangs under its caption.
    struct cAdvanced
    {
        const char* msVar;
        // The index into Groups(), 0 at the top. The same order is used by the titles in
        // ExpectAdvancedPlaces.
        int mlGroup;
        // Columns are 180 apart and start 15 inside the group.
        int mlColumn;
        // 0: a check box on the first row, 1: one on the second, under the first's; -1: a
        // combo box of this width.
        int mlRow;
        // Read for combo boxes only; the check boxes have 0 here and their width is not checked.
        float mfComboWidth;
        // The check box whose height sets the second row's place. It has to be given where mlRow
        // is 1, as it is looked up there, and is null otherwise.
        const char* msAbove;
    };
    const cAdvanced kAdvanced[] = {
        {"TextureFilter", 0, 0, -1, 150, nullptr},
        {"TextureAnisotropy", 0, 1, -1, 100, nullptr},
        {"ParallaxEnabled", 0, 2, -1, 100, nullptr},
        {"ShadowsActive", 1, 0, 0, 0, nullptr},
        {"ShadowQuality", 1, 1, -1, 100, nullptr},
        {"ShadowResolution", 1, 2, -1, 100, nullptr},
        {"BloomActive", 2, 0, 0, 0, nullptr},
        {"ImageTrailActive", 2, 0, 1, 0, "BloomActive"},
        {"SepiaActive", 2, 1, 0, 0, nullptr},
        {"RadialBlurActive", 2, 1, 1, 0, "SepiaActive"},
        {"InsanityActive", 2, 2, 0, 0, nullptr},
        {"SSAOActive", 3, 0, 0, 0, nullptr},
        {"SSAONumOfSamples", 3, 1, -1, 60, nullptr},
        {"SSAOResolution", 3, 2, -1, 80, nullptr},
        {"EdgeSmooth", 4, 0, 0, 0, nullptr},
        {"Refraction", 4, 0, 1, 0, "EdgeSmooth"},
        {"WorldReflection", 4, 1, 0, 0, nullptr},
    };

    // Groups are compared first, then the options inside them. The y positions hold only while the
    // pane is not scrolled, because they are measured by global position.
    void ExpectAdvancedPlaces()
    {
        const std::vector<iWidget*> vGroups = Groups();
        // The count must be asserted before the loops, which index the groups up to 4.
        ASSERT_EQ(vGroups.size(), 5u);
        // Titles are read through the translation, in the order of the groups from the top. The
        // last one comes from the key configuration's texts and not from the options menu's.
        const tWString vTitles[] = {
            cMenuDriver::Tr("OptionsMenu", "Material"), cMenuDriver::Tr("OptionsMenu", "Shadows"),
            cMenuDriver::Tr("OptionsMenu", "PostEffects"), cMenuDriver::Tr("OptionsMenu", "SSAO"),
            cMenuDriver::Tr("KeyConfig", "Misc")};
        iWidget* pFrame = OptionsWindow()->GetAdvancedFrame();
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE("group " + std::to_string(i));
            EXPECT_EQ(vGroups[i]->GetText(), vTitles[i]);
            // This gives 6, 86, 166, 246 and 326: groups 70 high with 10 between them. The last
            // ends at 396, below the frame's 275, which is why the pane scrolls.
            EXPECT_EQ(Y(vGroups[i], pFrame), 6 + 80 * i);
            EXPECT_EQ(vGroups[i]->GetGlobalPosition().x, pFrame->GetGlobalPosition().x);
            EXPECT_EQ(vGroups[i]->GetSize(), cVector2f(520, 70));
        }
        for (const cAdvanced& option : kAdvanced)
        {
            SCOPED_TRACE(option.msVar);
            iWidget* pWidget = Option(option.msVar);
            ASSERT_NE(pWidget, nullptr);
            // For a combo box the caption is the group's child and the box hangs on the caption,
            // so the caption is what the group and column rules apply to. A check box carries its
            // own text and is placed itself.
            iWidget* pPlaced = option.mlRow < 0 ? (iWidget*)Caption(option.msVar) : pWidget;
            ASSERT_NE(pPlaced, nullptr);
            iWidget* pGroup = vGroups[option.mlGroup];
            EXPECT_EQ(pPlaced->GetParent(), pGroup);
            float fY = 15;
            // With a first check box 20 high, the second row starts at 15 + 20 + 10 = 45.
            if (option.mlRow == 1)
                fY = 15 + H(Option(option.msAbove)) + 10;
            // The three columns start at 15, 195 and 375 in a group 520 wide.
            EXPECT_EQ(pPlaced->GetLocalPosition().x, 15 + 180 * option.mlColumn);
            EXPECT_EQ(pPlaced->GetLocalPosition().y, fY);
            if (option.mlRow < 0)
            {
                // The box is placed within its caption: at the same left edge and 5 under the
                // caption's height. Moving a caption therefore moves its box along.
                EXPECT_EQ(pWidget->GetParent(), pPlaced);
                EXPECT_EQ(pWidget->GetLocalPosition().x, 0);
                EXPECT_EQ(pWidget->GetLocalPosition().y, H(pPlaced) + 5);
                EXPECT_EQ(W(pWidget), option.mfComboWidth);
            }
        }
    }

    // Queues the steps and does not carry them out; they are played by the later call to Run. The
    // button is given as a lambda because it has to be looked up when the step is reached.
    void OpenOptions(cMenuDriver& aMenu)
    {
        aMenu.WaitForMainMenu();
        aMenu.MakeAndChooseProfile("Tester");
        aMenu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
    }
} // namespace

TEST(OptionsLayout, EveryWidgetStandsWhereTheRowsAndColumnsPutIt)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    // Set before Boot so that the Game tab has the commentary row, which the list of places
    // expects as its last one.
    game.SetConfigKey("config/menu.cfg", "Options", "ShowCommentary", "true");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cMenuDriver menu;
    OpenOptions(menu);
    menu.Do(
        []
        {
            // A failed ASSERT inside one of these functions leaves only that function, so the
            // other checks still run and report.
            ExpectPlaces(WindowAndTabPlaces());
            ExpectPlaces(GraphicsPlaces());
            ExpectAdvancedPlaces();
            // The value labels are centred on their sliders, 2 below their top.
            for (const char* sVar : {"Gamma", "MouseSensitivity", "SoundVolume"})
            {
                SCOPED_TRACE(sVar);
                // The label is the slider's child, so its local x is half the slider's width. With
                // centred text that x is the middle of the text and not its left edge, which is
                // why the alignment is checked as well.
                cWidgetLabel* pLabel = OptionsWindow()->GetValueLabel(sVar);
                ASSERT_NE(pLabel, nullptr);
                EXPECT_EQ(pLabel->GetParent(), Option(sVar));
                EXPECT_EQ(pLabel->GetLocalPosition().x, W(Option(sVar)) * 0.5f);
                EXPECT_EQ(pLabel->GetLocalPosition().y, 2);
                EXPECT_EQ(pLabel->GetTextAlign(), eFontAlign_Center);
            }
            // Steps and bar: a quarter of the steps, but the gamma's bar is 4.
            const struct
            {
                const char* msVar;
                // 48 steps give a bar of 12. For 10 steps a quarter is 2.5 and the bar is 3, so
                // the fraction is not cut off. The gamma's 34 would give 8.5 by this rule, hence
                // its own number.
                int mlSteps, mlBar;
            } vSliders[] = {{"Gamma", 34, 4}, {"MouseSensitivity", 48, 12}, {"SoundVolume", 10, 3}};
            for (const auto& slider : vSliders)
            {
                auto* pSlider = static_cast<cWidgetSlider*>(Option(slider.msVar));
                EXPECT_EQ(pSlider->GetMaxValue(), slider.mlSteps) << slider.msVar;
                EXPECT_EQ(pSlider->GetBarValueSize(), slider.mlBar) << slider.msVar;
            }
        });
    EXPECT_TRUE(menu.Run(game, 2000));
}

// The advanced pane's five groups reach below its frame: the wheel over the frame and the
// scroll bar's arrow move them, and the last group's options take clicks once inside.
TEST(OptionsLayout, TheAdvancedPaneScrollsWithTheWheelAndItsBar)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    // These helpers are lambdas because the options window does not exist yet when they are
    // defined. They are called from the steps, once it is open.
    auto Frame = [] { return static_cast<cWidgetFrame*>(OptionsWindow()->GetAdvancedFrame()); };
    auto Bar = [Frame] { return Frame()->GetVerticalSlider(); };
    auto Smooth = [] { return static_cast<cWidgetCheckBox*>(Option("EdgeSmooth")); };
    // How far the last group lies under the frame's top, as it is drawn.
    auto MiscY = [Frame] { return Y(Groups()[4], Frame()); };
    // The whole height has to fit, both edges included. In a frame 275 high, a group of 70 passes
    // at 205 and fails at 206.
    auto InFrame = [Frame](iWidget* apWidget)
    {
        const float fY = Y(apWidget, Frame());
        return fY >= 0 && fY + H(apWidget) <= H(Frame());
    };
    // The steps capture by copy, so a plain bool or int would not carry a value from one step to
    // the next. The copies of a shared pointer all lead to the same value.
    auto pChecked = std::make_shared<bool>(false);
    auto pStep = std::make_shared<int>(0);

    cMenuDriver menu;
    OpenOptions(menu);
    // The pane switch lies on the graphics tab, so the tab has to be chosen before the button can
    // be clicked.
    menu.Click([] { return OptionsTabLabel(eKazOptionTab_Graphics); }, "the graphics tab");
    menu.Click([] { return OptionsWindow()->GetGfxToggleButton(); }, "the advanced pane");
    menu.Wait(2);
    menu.Do(
        [=]
        {
            ASSERT_NE(Bar(), nullptr);
            EXPECT_TRUE(Bar()->IsVisible()) << "the groups are taller than the frame";
            EXPECT_EQ(Bar()->GetValue(), 0);
            // 326 is 6 + 80 * 4, the last group's place with the bar at 0. It is below the frame's
            // height, so the edge smoothing box in it cannot be reached yet.
            EXPECT_EQ(MiscY(), 326);
            EXPECT_FALSE(InFrame(Smooth()));
            *pChecked = Smooth()->IsChecked();
        });
    // One turn of the wheel moves the groups up by three of the bar's arrow steps.
    menu.Click(Frame, "the wheel", 5);
    menu.Wait(1);
    menu.Do(
        [=]
        {
            *pStep = Bar()->GetButtonValueAdd();
            // A step of 0 would let the comparisons below pass without any movement, as both sides
            // would stay the same.
            ASSERT_GT(*pStep, 0);
            EXPECT_EQ(Bar()->GetValue(), 3 * *pStep);
            // One unit of the bar is one unit of the layout: with a step of 20 the bar stands at
            // 60 and the group at 266.
            EXPECT_EQ(MiscY(), 326 - 3 * *pStep);
        });
    // The bar's up arrow moves them back down by one step.
    menu.Click([=] { return (iWidget*)Bar()->GetArrowButton(0); }, "the bar's up arrow");
    menu.Wait(1);
    menu.Do(
        [=]
        {
            // Three steps down and one up leave two. The step read after the first turn is used
            // again, so these checks depend on that earlier step of the script.
            EXPECT_EQ(Bar()->GetValue(), 2 * *pStep);
            EXPECT_EQ(MiscY(), 326 - 2 * *pStep);
        });
    // Further down the wheel stops at the end, where the last group lies inside the frame.
    menu.Click(Frame, "the wheel", 5);
    // Two turns can take the bar from two steps to eight. To end at the frame's bottom the last
    // group must rise by 326 + 70 - 275 = 121, so an arrow step under 16 would need more turns
    // here.
    menu.Click(Frame, "the wheel", 5);
    menu.Wait(1);
    menu.Do(
        [=]
        {
            EXPECT_TRUE(InFrame(Groups()[4]));
            // Being inside the frame would also hold if the groups had moved too far up. This
            // check adds that the last group ends at the frame's bottom edge, give or take 1.
            EXPECT_NEAR(MiscY() + H(Groups()[4]), H(Frame()), 1.0f) << "no further than the end";
        });
    menu.Click([=] { return (iWidget*)Smooth(); }, "edge smoothing");
    // Compared with the state saved before the scrolling, so the test does not depend on the
    // option's default.
    menu.Do([=] { EXPECT_EQ(Smooth()->IsChecked(), !*pChecked); });
    // The steps queued above are played here, so the shared values and helpers are first used
    // during this call.
    EXPECT_TRUE(menu.Run(game, 2000));
}
