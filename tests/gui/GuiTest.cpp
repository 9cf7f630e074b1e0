/*
 * Drives the module class cGui directly and checks the quads it makes, the blend state of its
 * materials, when graphics and sets are deleted, and how it translates buttons, skin names and
 * shortcuts. Apart from the mouse button test, which calls static functions, each test builds its
 * own cGui on the stack. Log capture, fake devices and input are declared before it, so they
 * outlive it and can still be used by its destructor. Init is called only where materials, skin
 * names or key names are under test; quads, sets and focus are exercised without it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LogCapture.h"
#include "RecordingGraphics.h"
#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiMaterial.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "input/Input.h"
#include "FakeInput.h"

using namespace vyr;

namespace
{
    TEST(GuiTest, FilledRectIsAPlainQuadInOneColour)
    {
        vyrtest::LogCapture log;
        cGui gui;
        EXPECT_EQ(gui.GetName(), "VYR_Gui");

        // The last argument decides ownership: false leaves the element out of the module's list,
        // so the test must delete it. Being declared after gui, the pointer is released first,
        // while the module it refers to still exists.
        std::unique_ptr<cGuiGfxElement> pGfx(gui.CreateGfxFilledRect(
            cColor(0.25f, 0.5f, 0.75f, 0.5f), eGuiMaterial_FontNormal, false));
        ASSERT_NE(pGfx, nullptr);
        // Not kept: the caller owns it.
        EXPECT_TRUE(gui.GetGfxElementList().empty());

        // The corners run round the unit square from the origin. One array serves for both checks
        // because a filled rectangle uses its positions as texture coordinates too.
        const cVector3f vCorners[4] = {cVector3f(0, 0, 0), cVector3f(1, 0, 0), cVector3f(1, 1, 0),
                                       cVector3f(0, 1, 0)};
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(pGfx->GetVertex(i).pos, vCorners[i]);
            EXPECT_EQ(pGfx->GetVertex(i).tex, vCorners[i]);
            EXPECT_EQ(pGfx->GetVertex(i).col, cColor(0.25f, 0.5f, 0.75f, 0.5f));
        }
        // With no image behind it the quad reports zero sizes, and asking for image or texture 0
        // gives null instead of failing.
        EXPECT_EQ(pGfx->GetImageSize(), cVector2f(0, 0));
        EXPECT_EQ(pGfx->GetActiveSize(), cVector2f(0, 0));
        EXPECT_EQ(pGfx->GetImageCount(), 0);
        EXPECT_EQ(pGfx->GetImage(0), nullptr);
        EXPECT_EQ(pGfx->GetTexture(0), nullptr);
        EXPECT_EQ(pGfx->GetGui(), &gui);
    }

    TEST(GuiTest, InitMakesTheSixBlendMaterials)
    {
        vyrtest::LogCapture log;
        vyrtest::RecordingGraphics device;
        cGraphics graphics(&device, nullptr);
        cGui gui;
        // Materials exist only after Init; before that a lookup gives null.
        EXPECT_EQ(gui.GetMaterial(eGuiMaterial_Alpha), nullptr);
        gui.Init(nullptr, &graphics, nullptr, nullptr, nullptr);

        struct
        {
            eGuiMaterial type;
            const char* name;
            // Expected blend factors for each type. The premultiplied variant differs from Alpha
            // only in its source factor and reports the same name, so a name does not identify a
            // material; the type does.
            eBlendFunc src, dest;
        } cases[] = {
            {eGuiMaterial_Diffuse, "Diffuse", eBlendFunc_One, eBlendFunc_Zero},
            {eGuiMaterial_Alpha, "Alpha", eBlendFunc_SrcAlpha, eBlendFunc_OneMinusSrcAlpha},
            {eGuiMaterial_FontNormal, "FontNormal", eBlendFunc_SrcAlpha,
             eBlendFunc_OneMinusSrcAlpha},
            {eGuiMaterial_Additive, "Additive", eBlendFunc_One, eBlendFunc_One},
            {eGuiMaterial_Modulative, "Modulative", eBlendFunc_DestColor, eBlendFunc_Zero},
            {eGuiMaterial_PremulAlpha, "Alpha", eBlendFunc_One, eBlendFunc_OneMinusSrcAlpha},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.type);
            iGuiMaterial* pMaterial = gui.GetMaterial(c.type);
            ASSERT_NE(pMaterial, nullptr);
            EXPECT_EQ(pMaterial->GetName(), c.name);

            // Forget the calls recorded by Init and by the previous material, so that entries 0
            // and 1 below belong to this one.
            device.mvCalls.clear();
            pMaterial->BeforeRender();
            pMaterial->AfterRender();
            // Two calls for both functions together: blending is switched on, then its factors are
            // set. The assertion also guards the indexing that follows.
            ASSERT_EQ(device.mvCalls.size(), 2u);
            EXPECT_EQ(device.mvCalls[0].mType, vyrtest::RecordingGraphics::eCall_SetBlendActive);
            EXPECT_TRUE(device.mvCalls[0].mbValue);
            EXPECT_EQ(device.mvCalls[1].mType, vyrtest::RecordingGraphics::eCall_SetBlendFunc);
            EXPECT_EQ(device.mvCalls[1].mSrc, c.src);
            EXPECT_EQ(device.mvCalls[1].mDest, c.dest);
        }
        // The end marker is not a material, and looking it up must give null.
        EXPECT_EQ(gui.GetMaterial(eGuiMaterial_LastEnum), nullptr);

        // A glyph's rectangle gets the font material.
        std::unique_ptr<cGuiGfxElement> pGfx(
            gui.CreateGfxFilledRect(cColor(1, 1), eGuiMaterial_FontNormal, false));
        EXPECT_EQ(pGfx->GetMaterial(), gui.GetMaterial(eGuiMaterial_FontNormal));
    }

    TEST(GuiTest, KeptElementsAreDeletedWithTheModule)
    {
        // Stays outside the inner block, because the text under test is written by the module's
        // destructor when that block ends.
        vyrtest::LogCapture log;
        {
            cGui gui;
            cGuiGfxElement* pGfx = gui.CreateGfxFilledRect(cColor(1), eGuiMaterial_Alpha, true);
            ASSERT_EQ(gui.GetGfxElementList().size(), 1u);
            EXPECT_EQ(gui.GetGfxElementList().front(), pGfx);
        }
        std::string sDivider(56, '-');
        // The whole text is compared, so it fixes the teardown order, sets first and materials
        // last, and also shows that creating the module and a kept element logs nothing.
        EXPECT_EQ(log.Text(), "Exiting Gui Module\n" + sDivider +
                                  "\n Deleting all sets\n Deleting all skins\n"
                                  " Deleting all gfx elements\n Deleting all materials\n" +
                                  sDivider + "\n\n");
    }
} // namespace

namespace
{
    TEST(GuiModuleTest, DestroyedGraphicsWaitForTheBufferSwapAndGoOnce)
    {
        vyrtest::LogCapture log;
        cGui gui;
        cGuiGfxElement* pKept = gui.CreateGfxFilledRect(cColor(1), eGuiMaterial_Alpha, true);
        std::unique_ptr<cGuiGfxElement> pOwn(
            gui.CreateGfxFilledRect(cColor(1), eGuiMaterial_Alpha, false));

        // Moves the element from the kept list to the list waiting for deletion. A second entry
        // for the same pointer would delete it twice at the swap, hence the count of one below.
        gui.DestroyGfx(pKept);
        gui.DestroyGfx(pKept); // not in the kept list any more: ignored
        gui.DestroyGfx(pOwn.get());
        EXPECT_TRUE(gui.GetGfxElementList().empty());
        ASSERT_EQ(gui.GetGfxElementsToDestroy().size(), 1u);
        // Still usable by this frame's render lists.
        pKept->SetColor(cColor(0.5f));
        EXPECT_EQ(pKept->GetVertex(0).col, cColor(0.5f));

        gui.OnPostBufferSwap();
        EXPECT_TRUE(gui.GetGfxElementsToDestroy().empty());
        // The first swap emptied the waiting list, so another one has nothing to delete.
        gui.OnPostBufferSwap();
        // The caller's element was never the module's.
        EXPECT_EQ(pOwn->GetVertex(0).col, cColor(1));
    }

    TEST(GuiModuleTest, SetsByNameAndTheFocusOfADestroyedSet)
    {
        vyrtest::LogCapture log;
        cGui gui;
        cGuiSet* pFirst = gui.CreateSet("menu", nullptr);
        // Names need not be unique. A lookup by name returns the set created first, so the second
        // is reachable only through its pointer.
        cGuiSet* pSecond = gui.CreateSet("menu", nullptr);
        ASSERT_NE(pFirst, pSecond);
        EXPECT_EQ(gui.GetSetFromName("menu"), pFirst);
        EXPECT_EQ(gui.GetSetFromName("none"), nullptr);
        gui.SetFocusByName("menu");
        EXPECT_EQ(gui.GetFocusedSet(), pFirst);
        // An unknown name leaves the focus where it was instead of clearing it.
        gui.SetFocusByName("none");
        EXPECT_EQ(gui.GetFocusedSet(), pFirst);

        // Removal goes by pointer, so the other set of the same name stays.
        gui.DestroySet(pSecond);
        EXPECT_EQ(gui.GetSetFromName("menu"), pFirst);
        EXPECT_EQ(gui.GetSets().size(), 1u);

        // Input must not reach the deleted set.
        gui.DestroySet(pFirst);
        // Destroying the focused set clears the focus, and each input call then returns false
        // because no set takes it.
        EXPECT_EQ(gui.GetFocusedSet(), nullptr);
        EXPECT_FALSE(gui.SendMousePos(cVector2l(1, 1), cVector2l(0, 0)));
        EXPECT_FALSE(gui.SendMouseClickDown(eGuiMouseButton_Left, 0));
        EXPECT_FALSE(gui.SendKeyPress(cKeyPress(eKey_A, 'a', 0)));
        // Null is accepted and does nothing here.
        gui.DestroySet(nullptr);
    }

    TEST(GuiModuleTest, MouseButtonTranslation)
    {
        // Gui buttons are single bits while input buttons are indexes, so bit 1 << i pairs with
        // index i: 8 is index 3, and 256 is index 8.
        const int vBits[] = {1, 2, 4, 8, 16, 32, 64, 128, 256};
        for (int i = 0; i < 9; ++i)
        {
            EXPECT_EQ(cGui::TranslateGuiMouseToMouse(static_cast<eGuiMouseButton>(vBits[i])), i);
            EXPECT_EQ(cGui::TranslateMouseToGuiMouse(static_cast<eMouseButton>(i)), vBits[i]);
        }
        // 3 has two bits set and 0 has none, so neither names one button and both give the end
        // marker.
        EXPECT_EQ(cGui::TranslateGuiMouseToMouse(static_cast<eGuiMouseButton>(3)),
                  eMouseButton_LastEnum);
        EXPECT_EQ(cGui::TranslateGuiMouseToMouse(static_cast<eGuiMouseButton>(0)),
                  eMouseButton_LastEnum);
        EXPECT_EQ(cGui::TranslateMouseToGuiMouse(eMouseButton_LastEnum), eGuiMouseButton_LastEnum);
    }

    TEST(GuiModuleTest, SkinNamesBothWays)
    {
        vyrtest::LogCapture log;
        vyrtest::RecordingGraphics device;
        cGraphics graphics(&device, nullptr);
        cGui gui;
        gui.Init(nullptr, &graphics, nullptr, nullptr, nullptr);

        EXPECT_EQ(gui.GetSkinGfxFromString("PointerNormal"), eGuiSkinGfx_PointerNormal);
        // Plain numbers pin the enum positions, so an entry inserted ahead of these, or a name
        // table out of step with the enum, shows up here.
        EXPECT_EQ(gui.GetSkinGfxFromString("GroupBorderLeft"), 98);
        EXPECT_EQ(gui.GetSkinGfxFromString("FilePickerIconFolder"), 113);
        EXPECT_EQ(gui.GetSkinFontFromString("WindowLabel"), eGuiSkinFont_WindowLabel);
        EXPECT_EQ(gui.GetSkinAttributeFromString("GroupHeaderOverUpperBorder"), 31);
        EXPECT_EQ(gui.GetSkinGfxString(eGuiSkinGfx_FrameBackground), "FrameBackground");
        EXPECT_EQ(gui.GetSkinAttributeString(eGuiSkinAttribute_SliderButtonSize),
                  "SliderButtonSize");
        // Must come before the failing lookups below, since the captured log keeps growing and
        // they add warnings.
        EXPECT_EQ(log.Text().find("WARNING"), std::string::npos);

        // Names are compared exactly.
        EXPECT_EQ(gui.GetSkinGfxFromString("pointernormal"), eGuiSkinGfx_LastEnum);
        EXPECT_EQ(gui.GetSkinFontFromString("Bold"), eGuiSkinFont_LastEnum);
        EXPECT_EQ(gui.GetSkinAttributeFromString(""), eGuiSkinAttribute_LastEnum);
        EXPECT_NE(log.Text().find("WARNING: Skin gfx type 'pointernormal' does not exist!\n"),
                  std::string::npos);
        EXPECT_NE(log.Text().find("WARNING: Skin Font type 'Bold' does not exist!\n"),
                  std::string::npos);
        EXPECT_NE(log.Text().find("WARNING: Skin Attribute type '' does not exist!\n"),
                  std::string::npos);
        // In the other direction, values past the end and below zero both give a fixed text
        // instead of indexing outside the names.
        EXPECT_EQ(gui.GetSkinGfxString(eGuiSkinGfx_LastEnum), "Unknown");
        EXPECT_EQ(gui.GetSkinFontString(static_cast<eGuiSkinFont>(-1)), "Unknown");
    }

    TEST(GuiModuleTest, ShortcutTextsJoinTheKeyNames)
    {
        vyrtest::LogCapture log;
        vyrtest::FakeLowLevelInput lowLevel;
        cInput input(&lowLevel);
        cGui gui;
        // Only the input is supplied; the module accepts null for the rest, graphics included.
        gui.Init(nullptr, nullptr, nullptr, nullptr, &input);
        cGuiSet* pSet = gui.CreateSet("keys", nullptr);
        cWidgetButton* pButton =
            pSet->CreateWidgetButton(cVector3f(0, 0, 0), cVector2f(10, 10), L"Save");
        struct
        {
            // An int because modifiers are flags joined with |. Their names come first, then the
            // key, with a plus only between parts: Ctrl and Shift with S give CTRL+SHIFT+S, while
            // Ctrl with no key gives CTRL and no trailing plus.
            int mods;
            eKey key;
            const char* text;
        } cases[] = {
            {eKeyModifier_Ctrl | eKeyModifier_Shift, eKey_S, "CTRL+SHIFT+S"},
            {eKeyModifier_Alt, eKey_F4, "ALT+F4"},
            {0, eKey_Escape, "Escape"},
            {eKeyModifier_Ctrl, eKey_None, "CTRL"},
        };
        for (const auto& c : cases)
        {
            cGuiGlobalShortcut* pShortcut =
                pButton->AddShortcut(c.mods, c.key, eGuiMessage_ButtonPressed);
            EXPECT_EQ(pShortcut->ToString(), c.text);
        }
        // Built without a widget, the shortcut has an empty text, and executing it reports false.
        cGuiGlobalShortcut orphan(0, eKey_A, nullptr, eGuiMessage_ButtonPressed, false, false);
        EXPECT_EQ(orphan.ToString(), "");
        EXPECT_FALSE(orphan.Exec());
    }
} // namespace
