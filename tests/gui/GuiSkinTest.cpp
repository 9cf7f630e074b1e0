/*
 * Loads skin files into a GUI and checks what their entries become, which mistakes are logged and
 * how widgets behave when the skin lacks parts. LoadText writes a skin into the temporary
 * directory, makes it findable and asks the GUI for it; the tests then read the skin, the GUI's
 * element lists and the captured log. Skins are cached by name, so each new text needs a fresh
 * name unless the earlier load failed. Tests that need widgets build their own set and, to drive
 * it with the mouse, give it a virtual size and the focus.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GuiFixture.h"
#include "TestSupport.h"
#include "XmlMutation.h"
#include "gui/GuiGfxElement.h"
#include "resources/FileSearcher.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetCheckBox.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetImage.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetListBox.h"
#include "gui/WidgetSlider.h"
#include "gui/WidgetWindow.h"

using namespace vyr;

namespace
{
    // Moves on by one character after a hit, so overlapping matches count too: "aa" is found twice
    // in "aaa". An empty part would match at each position and at the end, 4 times in "log".
    size_t Count(const std::string& asText, const std::string& asPart)
    {
        size_t lCount = 0;
        for (size_t lPos = asText.find(asPart); lPos != std::string::npos;
             lPos = asText.find(asPart, lPos + 1))
            ++lCount;
        return lCount;
    }

    class GuiSkinTest : public vyrtest::GuiFixture
    {
    protected:
        void SetUp() override
        {
            GuiFixture::SetUp();
            if (HasFatalFailure())
                return;
            // Only the GUI is made here, not a set: later checks rely on a skin cache and an
            // element list that start out empty.
            SetUpGui(false);
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(mpResources->AddResourceDir(cString::To16Char(mDir.Path()), false, "*.*"));
        }

        // Returns null when the skin does not load. EXPECT is used for the write because the
        // ASSERT macros return without a value, which a function returning a pointer cannot do.
        cGuiSkin* LoadText(const std::string& asName, const std::string& asText)
        {
            EXPECT_TRUE(vyrtest::WriteFile(mDir.File(asName), asText));
            // The file is newer than the registration done in SetUp, so the directory is added
            // again before the GUI looks the name up.
            mpResources->GetFileSearcher()->AddDirectory(cString::To16Char(mDir.Path()), "*.*",
                                                         false);
            return mpGui->CreateSkin(asName);
        }

        vyrtest::TempDir mDir;
    };

    TEST_F(GuiSkinTest, TheGeneratedDefaultSkinIsComplete)
    {
        // The log may already hold lines from starting the GUI; only the text past this offset
        // belongs to the skin.
        const size_t lLogStart = mLog.Text().size();
        cGuiSkin* pSkin = mpGui->CreateSkin("gui_default.skin");
        ASSERT_NE(pSkin, nullptr);
        EXPECT_EQ(pSkin->GetName(), "gui_default");
        const std::string sLog = mLog.Text().substr(lLogStart);
        EXPECT_EQ(sLog.find("ERROR"), std::string::npos) << sLog;
        EXPECT_EQ(sLog.find("WARNING: "), std::string::npos) << sLog;
        // Walks the whole enum, so an entry added there without a graphic in the default skin
        // fails here with its index.
        for (int i = 0; i < eGuiSkinGfx_LastEnum; ++i)
            EXPECT_NE(pSkin->GetGfx(static_cast<eGuiSkinGfx>(i)), nullptr) << i;
        for (int i = 0; i < eGuiSkinFont_LastEnum; ++i)
        {
            ASSERT_NE(pSkin->GetFont(static_cast<eGuiSkinFont>(i)), nullptr) << i;
            EXPECT_NE(pSkin->GetFont(static_cast<eGuiSkinFont>(i))->mpFont, nullptr) << i;
        }
        EXPECT_EQ(pSkin->GetAttribute(eGuiSkinAttribute_WindowLabelTextOffset), cVector3f(6, 3, 0));
        EXPECT_EQ(pSkin->GetFont(eGuiSkinFont_Default)->mvSize, cVector2f(12, 12));

        // Images at image size, rectangles without one, the blinking marker animated.
        EXPECT_EQ(pSkin->GetGfx(eGuiSkinGfx_ButtonUpCornerLU)->GetImageSize(), cVector2f(2, 2));
        EXPECT_EQ(pSkin->GetGfx(eGuiSkinGfx_WindowBorderUp)->GetActiveSize(), cVector2f(4, 4));
        EXPECT_EQ(pSkin->GetGfx(eGuiSkinGfx_WindowBackground)->GetImageSize(), cVector2f(0, 0));
        cGuiGfxElement* pMarker = pSkin->GetGfx(eGuiSkinGfx_TextBoxMarker);
        // Two images at 0.5 s each make one pass of the marker 1 s long.
        EXPECT_EQ(pMarker->GetImageBufferSize(), 2);
        ASSERT_EQ(pMarker->GetAnimationNum(), 1);
        EXPECT_EQ(pMarker->GetAnimation(0)->GetName(), "Default");
        EXPECT_FLOAT_EQ(pMarker->GetAnimation(0)->GetFrameLength(), 0.5f);

        // Shared by key, whatever folder and extension.
        EXPECT_EQ(mpGui->CreateSkin("other/gui_default.xml"), pSkin);
    }

    TEST_F(GuiSkinTest, EntriesAreReadWithTheirDefaults)
    {
        // The series is four copies of one image, anim00.tga to anim03.tga; the skin entry names
        // just anim.tga and the numbered files are found from that.
        vyrtest::WriteFile(mDir.File("anim00.tga"), vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) +
                                                                      "/gui/gui_edge_frame.tga"));
        for (int i = 1; i < 4; ++i)
            vyrtest::WriteFile(mDir.File("anim0" + std::to_string(i) + ".tga"),
                               vyrtest::ReadFile(mDir.File("anim00.tga")));
        // The entries try the reader's rules: too few numbers or too many, a missing value,
        // commas, a repeated type, an unknown type or material, and letter case. An upper-case
        // TRUE and a lower-case oscillate are accepted, but the type pointernormal is not taken
        // for PointerNormal.
        cGuiSkin* pSkin = LoadText("entries.skin", R"(<Skin>
  <Attributes>
    <A type="WindowButtonSize" value="5"/>
    <A type="SliderButtonSize" value="1 2 3 4"/>
    <A type="ListBoxSliderWidth"/>
    <A type="ComboBoxButtonWidth" value="1,2,3"/>
    <A type="GroupHeaderOffset" value="7"/>
    <A type="GroupHeaderOffset" value="8"/>
    <A type="NoSuchAttribute" value="1"/>
  </Attributes>
  <Fonts>
    <F type="Default" file="gui_font.fnt" size="10,11" color="1 0 0"/>
  </Fonts>
  <GfxElements>
    <G type="FrameBackground" color="0 1 0 0.5"/>
    <G type="FrameBorderUp" color="0 0 1 1" active_size="20 3" material="Additive" offset="1 2"/>
    <G type="FrameBorderDown" file="gui_edge_frame.tga" active_size="-1 20"/>
    <G type="FrameCornerLU" file="anim.tga" animated="TRUE" anim_mode="oscillate"
       anim_frame_time="0.25"/>
    <G type="FrameCornerRU" color="1 1 1 1" material="glass" anim_mode="bounce"/>
    <G type="pointernormal" color="1 1 1 1"/>
  </GfxElements>
</Skin>)");
        ASSERT_NE(pSkin, nullptr);
        // Missing numbers become 0, so "5" gives (5, 0, 0); in the next check the fourth number of
        // "1 2 3 4" is dropped.
        EXPECT_EQ(pSkin->GetAttribute(eGuiSkinAttribute_WindowButtonSize), cVector3f(5, 0, 0));
        EXPECT_EQ(pSkin->GetAttribute(eGuiSkinAttribute_SliderButtonSize), cVector3f(1, 2, 3));
        EXPECT_EQ(pSkin->GetAttribute(eGuiSkinAttribute_ListBoxSliderWidth), cVector3f(0, 0, 0));
        // Only blanks separate the numbers of a value.
        EXPECT_EQ(pSkin->GetAttribute(eGuiSkinAttribute_ComboBoxButtonWidth).y, 0);
        // The type is listed with 7 and then with 8; the later entry wins.
        EXPECT_EQ(pSkin->GetAttribute(eGuiSkinAttribute_GroupHeaderOffset), cVector3f(8, 0, 0));

        cGuiSkinFont* pFont = pSkin->GetFont(eGuiSkinFont_Default);
        ASSERT_NE(pFont, nullptr);
        // Sizes take a comma, unlike attribute values: "10,11" gives both numbers here, while
        // "1,2,3" above left y at 0.
        EXPECT_EQ(pFont->mvSize, cVector2f(10, 11));
        EXPECT_EQ(pFont->mColor, cColor(1, 1)); // three numbers: the default
        EXPECT_EQ(pSkin->GetFont(eGuiSkinFont_Disabled), nullptr);

        cGuiGfxElement* pBack = pSkin->GetGfx(eGuiSkinGfx_FrameBackground);
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(pBack->GetVertex(0).col, cColor(0, 1, 0, 0.5f));
        // This entry names no material, so it gets Alpha, and with neither an image nor an
        // active_size its active size is 0.
        EXPECT_EQ(pBack->GetMaterial(), mpGui->GetMaterial(eGuiMaterial_Alpha));
        EXPECT_EQ(pBack->GetActiveSize(), cVector2f(0, 0));
        cGuiGfxElement* pUp = pSkin->GetGfx(eGuiSkinGfx_FrameBorderUp);
        EXPECT_EQ(pUp->GetMaterial(), mpGui->GetMaterial(eGuiMaterial_Additive));
        EXPECT_EQ(pUp->GetActiveSize(), cVector2f(20, 3));
        EXPECT_EQ(pUp->GetOffset(), cVector3f(1, 2, 0));
        // Only the x of active_size decides.
        EXPECT_EQ(pSkin->GetGfx(eGuiSkinGfx_FrameBorderDown)->GetActiveSize(), cVector2f(2, 2));
        cGuiGfxElement* pAnim = pSkin->GetGfx(eGuiSkinGfx_FrameCornerLU);
        ASSERT_NE(pAnim, nullptr);
        EXPECT_EQ(pAnim->GetImageBufferSize(), 4);
        EXPECT_EQ(pAnim->GetAnimation(0)->GetType(), eGuiGfxAnimationType_Oscillate);
        EXPECT_FLOAT_EQ(pAnim->GetAnimation(0)->GetFrameLength(), 0.25f);
        cGuiGfxElement* pRU = pSkin->GetGfx(eGuiSkinGfx_FrameCornerRU);
        // An unknown material is not fatal: glass falls back to Alpha, with the warning checked
        // below.
        EXPECT_EQ(pRU->GetMaterial(), mpGui->GetMaterial(eGuiMaterial_Alpha));
        EXPECT_EQ(pSkin->GetGfx(eGuiSkinGfx_PointerNormal), nullptr);

        const std::string& sLog = mLog.Text();
        EXPECT_NE(sLog.find("WARNING: Material type 'glass' does not exist!\n"), std::string::npos);
        EXPECT_NE(sLog.find("WARNING: Skin Attribute type 'NoSuchAttribute' does not exist!\n"),
                  std::string::npos);
        // Types the file does not list are reported by name as errors, yet the skin itself still
        // loads.
        EXPECT_NE(sLog.find("ERROR: Could not find gui skin 'entries' font Disabled!\n"),
                  std::string::npos);
        EXPECT_NE(sLog.find("ERROR: Could not find gui skin 'entries' gfx PointerNormal!\n"),
                  std::string::npos);
        // The entry without value counts as found.
        EXPECT_EQ(sLog.find("attribute ListBoxSliderWidth!"), std::string::npos);
        EXPECT_NE(sLog.find("attribute WindowLabelTextOffset!"), std::string::npos);
    }

    // List and drop-down rows are a font height plus 2 high: a size that makes that 0 or not a
    // number is refused, and rows stay countable whatever size a widget is given.
    TEST_F(GuiSkinTest, FontSizesRowsCannotUseAreRefused)
    {
        // Heights of -14 and -2 give rows of -12 and 0, and 1e40 is beyond a float's range. The
        // fifth size has a usable height of 12 but is refused for its negative width.
        const char* vSizes[] = {"12 -14", "12 -2", "nan nan", "12 inf", "-1 12", "12 1e40"};
        for (size_t i = 0; i < sizeof(vSizes) / sizeof(vSizes[0]); ++i)
        {
            SCOPED_TRACE(vSizes[i]);
            const std::string sName = "size" + std::to_string(i);
            cGuiSkin* pSkin =
                LoadText(sName + ".skin", std::string("<Skin><Fonts><F type=\"Default\" "
                                                      "file=\"gui_font.fnt\" size=\"") +
                                              vSizes[i] + "\"/></Fonts></Skin>");
            ASSERT_NE(pSkin, nullptr);
            // One bad number drops the pair: "12 inf" loses its 12 too and becomes 1 1.
            EXPECT_EQ(pSkin->GetFont(eGuiSkinFont_Default)->mvSize, cVector2f(1, 1));
            EXPECT_NE(mLog.Text().find("WARNING: Gui skin '" + sName + "' font Default has size '" +
                                       vSizes[i] + "', which is refused; using 1 1\n"),
                      std::string::npos);
            cGuiSet* pSet = mpGui->CreateSet(sName, pSkin);
            cWidgetListBox* pList =
                pSet->CreateWidgetListBox(cVector3f(10, 10, 0), cVector2f(100, 60));
            EXPECT_EQ(pList->GetDefaultFontSize(), cVector2f(1, 1));
            pList->AddItem(L"row");
            // Rows are 1 + 2 = 3 high, so 60 units hold 20; the result is the room in the list,
            // not the one item added.
            EXPECT_EQ(pList->GetMaxItems(), 20);
            mpGui->DestroySet(pSet);
        }
        // A size of 0 0 is accepted, since rows are still 2 high.
        cGuiSkin* pGood =
            LoadText("good.skin", "<Skin><Fonts><F type=\"Default\" "
                                  "file=\"gui_font.fnt\" size=\"0 0\"/></Fonts></Skin>");
        ASSERT_NE(pGood, nullptr);
        EXPECT_EQ(pGood->GetFont(eGuiSkinFont_Default)->mvSize, cVector2f(0, 0));
        EXPECT_EQ(mLog.Text().find("WARNING: Gui skin 'good' font"), std::string::npos);

        // A size set in code: no rows, and the mouse over them finds none.
        cGuiSet* pSet = mpGui->CreateSet("code", pGood);
        pSet->SetVirtualSize(cVector2f(800, 600), -1000, 1000);
        // Mouse and key input goes to the focused set, so without this the clicks below would miss
        // the widgets.
        mpGui->SetFocus(pSet);
        cWidgetListBox* pList = pSet->CreateWidgetListBox(cVector3f(10, 10, 0), cVector2f(100, 60));
        cWidgetComboBox* pCombo =
            pSet->CreateWidgetComboBox(cVector3f(200, 10, 0), cVector2f(100, 20), L"");
        for (int i = 0; i < 5; ++i)
        {
            pList->AddItem(L"row");
            pCombo->AddItem(L"row");
        }
        // The setters take heights that the skin reader refuses. A height of -2 makes rows 0 high;
        // the other two make the row height not a number or infinite.
        for (float fHeight : {-2.0f, std::nanf(""), -HUGE_VALF})
        {
            SCOPED_TRACE(fHeight);
            pList->SetDefaultFontSize(cVector2f(12, fHeight));
            pList->SetSize(cVector2f(100, 60));
            EXPECT_EQ(pList->GetMaxItems(), 0);
            Click(50, 40);
            pCombo->SetDefaultFontSize(cVector2f(12, fHeight));
            Click(250, 20);
            // This is 30 below the combo box, which spans (200, 10) to (300, 30), where the
            // drop-down's rows would be.
            MoveTo(250, 60);
            Step();
            // -1 stands for no highlighted item; 0 to 4 are the five that were added.
            EXPECT_GE(pCombo->GetHighlightedItem(), -1);
            EXPECT_LT(pCombo->GetHighlightedItem(), 5);
            Key(eKey_Escape);
        }
        mpGui->DestroySet(pSet);
    }

    TEST_F(GuiSkinTest, BadFilesGiveNullCacheNothingAndLoadLater)
    {
        // A null text marks the deep case, whose text is built in the loop; the empty text of
        // cut.skin is replaced there as well.
        struct
        {
            const char* name;
            const char* text;
        } cases[] = {
            {"broken.skin", "<Skin><Attributes></Skin"},
            {"empty.skin", ""},
            {"deep.skin", nullptr},
            {"cut.skin", ""},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            // No text: nesting far deeper than the reader takes.
            std::string sText = c.text != nullptr ? c.text : std::string();
            // The null test in the condition keeps this loop from running for the other cases; the
            // 3000 opened tags are never closed.
            for (int i = 0; c.text == nullptr && i < 3000; ++i)
                sText += "<a>";
            if (std::string(c.name) == "cut.skin")
                sText = vyrtest::TextEndingInsideACharacter();
            EXPECT_EQ(LoadText(c.name, sText), nullptr);
            EXPECT_NE(mLog.Text().find("ERROR: Couldn't load skin file '"), std::string::npos);
        }
        EXPECT_EQ(mpGui->CreateSkin("missing.skin"), nullptr);
        // A failed load leaves no entry behind. A cached failure would keep the name from loading
        // once the file is mended.
        EXPECT_TRUE(mpGui->GetSkins().empty());

        // Mended, the same name loads.
        cGuiSkin* pSkin =
            LoadText("broken.skin", "<Skin><Attributes/><Fonts/><GfxElements/></Skin>");
        ASSERT_NE(pSkin, nullptr);
        EXPECT_EQ(mpGui->GetSkins().size(), 1u);
        // Every entry is reported missing: 32 + 3 + 114 lines.
        EXPECT_EQ(Count(mLog.Text(), "ERROR: Could not find gui skin 'broken' "), 149u);
    }

    // A skin without sections loads with a warning per section, and every widget draws,
    // is driven and is destroyed without the graphics, fonts and sizes it lacks.
    TEST_F(GuiSkinTest, WidgetsLiveWithASkinMissingItsSections)
    {
        cGuiSkin* pSkin = LoadText("bare.skin", "<Skin/>");
        ASSERT_NE(pSkin, nullptr);
        EXPECT_NE(mLog.Text().find("WARNING: Gui skin 'bare' has no GfxElements section!\n"),
                  std::string::npos);

        cGuiSet* pSet = mpGui->CreateSet("bare", pSkin);
        pSet->SetVirtualSize(cVector2f(800, 600), -1000, 1000);
        mpGui->SetFocus(pSet);
        cWidgetWindow* pWindow = pSet->CreateWidgetWindow(
            kWidgetWindowFlag_CloseButton, cVector3f(10, 10, 0), cVector2f(300, 200), L"Window");
        pSet->CreateWidgetButton(cVector3f(10, 30, 1), cVector2f(80, 20), L"Button", pWindow);
        pSet->CreateWidgetCheckBox(cVector3f(10, 60, 1), cVector2f(0, 0), L"Check", pWindow);
        cWidgetLabel* pLabel =
            pSet->CreateWidgetLabel(cVector3f(10, 90, 1), cVector2f(100, 40), L"Label", pWindow);
        pLabel->SetWordWrap(true);
        cWidgetFrame* pFrame = pSet->CreateWidgetFrame(cVector3f(10, 100, 1), cVector2f(100, 50),
                                                       true, pWindow, true, true);
        // 300 x 300 inside a 100 x 50 frame overflows both ways, so both scroll bars come into
        // play.
        pSet->CreateWidgetButton(cVector3f(0, 0, 1), cVector2f(300, 300), L"Big", pFrame);
        pSet->CreateWidgetSlider(eWidgetSliderOrientation_Horizontal, cVector3f(10, 160, 1),
                                 cVector2f(200, 16), 10, pWindow);
        pSet->CreateWidgetGroup(cVector3f(400, 10, 0), cVector2f(100, 100), L"Group");
        pSet->CreateWidgetImage("", cVector3f(400, 200, 0), cVector2f(20, 20));
        pSet->CreatePopUpMessageBox(L"Caption", L"Text", L"Yes", L"No", nullptr, nullptr);

        for (int i = 0; i < 3; ++i)
        {
            // The points are (60, 45), (100, 95) and (140, 145), all in the window's area. The
            // pop-up was created last and holds the attention until the first Escape closes it, so
            // later rounds reach the window.
            MoveTo(60.0f + i * 40, 45.0f + i * 50);
            Press();
            Release();
            Key(eKey_Escape);
            Step();
            // OnDraw collects the render objects, Render draws them and OnPostBufferSwap drops
            // them, so the three must keep this order.
            mpGui->OnDraw(1.0f / 60);
            pSet->Render(nullptr);
            mpGui->OnPostBufferSwap();
        }
        mpGui->DestroySet(pSet);
    }

    // Each repeat of a type used to stay in the GUI's element list (updated every frame) until
    // the GUI ended.
    TEST_F(GuiSkinTest, AGfxTypeListedAgainReplacesTheEarlierElement)
    {
        // The lists may hold elements already, so the checks go by the difference.
        const size_t lBefore = mpGui->GetGfxElementList().size();
        const size_t lDestroyedBefore = mpGui->GetGfxElementsToDestroy().size();
        cGuiSkin* pSkin = LoadText("twice.skin", R"(<Skin><GfxElements>
    <G type="FrameBackground" color="1 0 0 1"/>
    <G type="FrameBackground" color="0 1 0 1"/>
    <G type="FrameBackground" color="0 0 1 1"/>
    <G type="FrameBorderUp" color="1 1 1 1"/>
  </GfxElements></Skin>)");
        ASSERT_NE(pSkin, nullptr);
        EXPECT_EQ(pSkin->GetGfx(eGuiSkinGfx_FrameBackground)->GetVertex(0).col, cColor(0, 0, 1, 1));
        // Four elements were created: the last background and the border stay listed, and the two
        // replaced backgrounds wait in the destroy list.
        EXPECT_EQ(mpGui->GetGfxElementList().size() - lBefore, 2u);
        EXPECT_EQ(mpGui->GetGfxElementsToDestroy().size() - lDestroyedBefore, 2u);
    }

    TEST_F(GuiSkinTest, ImagesThatDoNotLoadGiveNoElement)
    {
        EXPECT_EQ(mpGui->CreateGfxImage("nothing.tga", eGuiMaterial_Alpha, cColor(1, 1)), nullptr);
        EXPECT_NE(mLog.Text().find("ERROR: Could not load image 'nothing.tga'!\n"),
                  std::string::npos);
        EXPECT_EQ(
            mpGui->CreateGfxImageBuffer("nothing.tga", eGuiMaterial_Alpha, true, cColor(1, 1)),
            nullptr);
        EXPECT_NE(
            mLog.Text().find("ERROR: Could not load any images with 'nothing.tga' as base!\n"),
            std::string::npos);
        // A single image asked for as a cube map gives no element either.
        EXPECT_EQ(mpGui->CreateGfxTexture("gui_font.tga", eGuiMaterial_Alpha, eTextureType_CubeMap,
                                          cColor(1, 1), false),
                  nullptr);
        // None of the failed calls above may leave an element in the list the GUI updates every
        // frame.
        EXPECT_TRUE(mpGui->GetGfxElementList().empty());

        // A series needs its frame 00.
        vyrtest::WriteFile(mDir.File("late01.tga"), vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) +
                                                                      "/gui/gui_edge_frame.tga"));
        mpResources->GetFileSearcher()->AddDirectory(cString::To16Char(mDir.Path()), "*.*", false);
        // Only late01.tga exists. The search starts at 00 and does not skip to the first number
        // present.
        EXPECT_EQ(mpGui->CreateGfxImageBuffer("late.tga", eGuiMaterial_Alpha, true, cColor(1, 1)),
                  nullptr);

        cGuiSet* pSet = mpGui->CreateSet("images", nullptr);
        // The widget is created even when its image cannot be; it just holds a null image.
        cWidgetImage* pImage =
            pSet->CreateWidgetImage("nothing.tga", cVector3f(0, 0, 0), cVector2f(-1, -1));
        ASSERT_NE(pImage, nullptr);
        EXPECT_EQ(pImage->GetImage(), nullptr);
        cWidgetImage* pReal =
            pSet->CreateWidgetImage("gui_icon_folder.tga", cVector3f(0, 0, 0), cVector2f(-1, -1));
        ASSERT_NE(pReal->GetImage(), nullptr);
        // A size of -1 takes the image's own, 12 x 12 for this icon.
        EXPECT_EQ(pReal->GetSize(), cVector2f(12, 12));
    }
} // namespace
