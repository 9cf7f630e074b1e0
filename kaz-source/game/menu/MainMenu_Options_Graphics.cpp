// cKazMainMenu_Options: the Graphics tab: a basic pane with the everyday settings and an
// advanced pane with the rendering features in the same place, one shown at a time, and the
// button that switches them. The advanced pane's groups are taller than the tab, so they sit
// in a frame that scrolls.
#include "menu/MainMenu_Options.h"

#include <algorithm>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetDummy.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetGroup.h"
#include "gui/WidgetImage.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetSlider.h"
#include "gui/WidgetTab.h"
#include "resources/Resources.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Looks the text up through the running engine at each call, so the engine and its resources
    // have to exist before the tab is built.
    tWString Tr(const char* asCat, const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate(asCat, asEntry);
    }
} // namespace

// Both panes are built in full here, whichever one shows first. Their options therefore have
// registered widgets from the start, and switching panes needs no more than the visible and
// enabled flags.
void cKazMainMenu_Options::AddGraphicsOptions(cWidgetTab* apTab)
{
    // The two panes get the same position. InTab takes the page's own offset off, so (10, 21)
    // counts from the tab's corner.
    cWidgetDummy* pBasic =
        mpGuiSet->CreateWidgetDummy(InTab(apTab, cVector3f(10, 21, 0.1f)), apTab);
    pBasic->SetVisible(true);
    pBasic->SetEnabled(true);
    mpBasicPane = pBasic;
    AddBasicGfxOptions(pBasic);

    cWidgetDummy* pAdvanced =
        mpGuiSet->CreateWidgetDummy(InTab(apTab, cVector3f(10, 21, 0.1f)), apTab);
    // Visible and enabled are set as a pair on either pane. The advanced pane starts with both
    // off, which agrees with the toggle's first text, the one that offers the advanced options.
    pAdvanced->SetVisible(false);
    pAdvanced->SetEnabled(false);
    mpAdvancedPane = pAdvanced;
    AddAdvancedGfxOptions(pAdvanced);

    // As wide as the longer of its two texts, whichever it shows, at the tab's right edge.
    const tWString sAdvanced = Tr("OptionsMenu", "AdvancedOptions");
    // Fetched although the button starts with the other text: its width has to be known before the
    // first switch.
    const tWString sBasic = Tr("OptionsMenu", "BasicOptions");
    // The width of 0 is provisional. The font and its size are read from the button itself, so the
    // button must exist before its texts can be measured. Its parent is the tab and not a pane, so
    // hiding a pane does not hide it.
    cWidgetButton* pToggle =
        mpGuiSet->CreateWidgetButton(cVector3f(0, 0, 0), cVector2f(0, 25), sAdvanced, apTab);
    // Stays 0 if the button has no font; the button is then just the 10 of padding wide.
    float fWidth = 0;
    if (iFontData* pFont = pToggle->GetDefaultFontType())
        fWidth = std::max(pFont->GetLength(pToggle->GetDefaultFontSize(), sAdvanced.c_str()),
                          pFont->GetLength(pToggle->GetDefaultFontSize(), sBasic.c_str()));
    // Texts 120 and 95 long give a button 130 wide, which fits either of them without a later
    // resize.
    pToggle->SetSize(cVector2f(fWidth + 10, 25));
    // Must follow SetSize, because the place is worked out from the final width. In a tab of 600
    // by 400 a button 130 wide goes to (470, 350) and ends 25 above the tab's bottom.
    pToggle->SetPosition(InTab(
        apTab, cVector3f(apTab->GetSize().x - pToggle->GetSize().x, apTab->GetSize().y - 50, 2)));
    pToggle->AddCallback(eGuiMessage_ButtonPressed, this, PressToggleShowGfxOptions_static_gui);
    mpGfxToggleButton = pToggle;
}

// Two positions run through this pane: vPos places the blocks in the pane, and vIn places the
// widgets inside the screen group, counted from that group's corner.
void cKazMainMenu_Options::AddBasicGfxOptions(cWidgetDummy* apPane)
{
    cVector3f vPos(0, 6, 0.1f);
    // The pane lies in the tab's page, whose parent is the tab.
    const float fTabWidth = apPane->GetParent()->GetParent()->GetSize().x;

    cWidgetGroup* pScreen =
        mpGuiSet->CreateWidgetGroup(vPos, cVector2f(0, 0), Tr("OptionsMenu", "Screen"), apPane);
    // A tab 600 wide gives a group 570 wide. The pane itself starts at 10, so the group ends 20
    // before the tab's right edge.
    pScreen->SetSize(cVector2f(fTabWidth - 15 - 15, 70));

    cVector3f vIn(15, 15, 0.1f);
    cWidgetLabel* pResolution = AddCaption(vIn, Tr("OptionsMenu", "Resolution"), pScreen);
    // The box is a child of the group and not of its caption, so its position starts from the
    // caption's own position, vIn, and adds the caption's height.
    cWidgetComboBox* pResolutionBox =
        AddComboBox("Resolution", pResolution, vIn + cVector3f(0, pResolution->GetSize().y + 5, 0),
                    cVector2f(175, 25), Tr("OptionsMenu", "ResolutionTip"), pScreen);
    // Moves to the second column: 15 + 175 + 100 puts the check boxes at x = 290.
    vIn.x += pResolutionBox->GetSize().x + 100;
    iWidget* pFullScreen =
        AddCheckBox("FullScreen", cVector3f(vIn.x, vIn.y + 2, 0.1f),
                    Tr("OptionsMenu", "FullScreen"), Tr("OptionsMenu", "FullScreenTip"), pScreen);
    // Placed by the height of the box above it, so a taller font moves it down. With a box 20 high
    // it stands at 15 + 20 + 10 = 45.
    AddCheckBox("VSync", cVector3f(vIn.x, vIn.y + pFullScreen->GetSize().y + 10, 0.1f),
                Tr("OptionsMenu", "VSync"), Tr("OptionsMenu", "VSyncTip"), pScreen);
    // Leaves the group's full height and a gap behind: 6 + 70 + 15 = 91 is the top of the next
    // block.
    vPos.y += pScreen->GetSize().y + 15;

    // The items run up to the highest quality, which is value 0.
    cWidgetLabel* pQuality = AddCaption(vPos, Tr("OptionsMenu", "TexQuality"), apPane);
    cWidgetComboBox* pQualityBox =
        AddComboBox("TextureQuality", pQuality, vPos + cVector3f(0, pQuality->GetSize().y + 5, 0),
                    cVector2f(100, 25), Tr("OptionsMenu", "TexQualityTip"), apPane);
    // Row and value run in opposite directions: row 0, Low, stands for value 2 and row 2, High,
    // for value 0. Changing the order of these items changes what a chosen row means.
    pQualityBox->ClearItems();
    pQualityBox->AddItem(Tr("OptionsMenu", "Low"));
    pQualityBox->AddItem(Tr("OptionsMenu", "Medium"));
    pQualityBox->AddItem(Tr("OptionsMenu", "High"));
    // Steps sideways and keeps y, so the gamma caption stands level with this one; the box is 100
    // wide, which leaves 40 between the blocks.
    vPos.x += 140;

    // The picture and the slider hang under the caption, the slider as wide as the picture.
    const tWString sGammaTip = Tr("OptionsMenu", "GammaInstructions");
    cWidgetLabel* pGamma = AddCaption(vPos, Tr("OptionsMenu", "Gamma"), apPane);
    // No size is given here, but the slider below takes its width and its position from the
    // picture's size, so the picture has to be created first.
    cWidgetImage* pImage =
        mpGuiSet->CreateWidgetImage("menu_gamma.tga", cVector3f(0, pGamma->GetSize().y + 5, 0),
                                    cVector2f(-1, -1), eGuiMaterial_Alpha, false, pGamma);
    // The picture gets a tip but has no option behind it, so it goes through SetUpInput and not
    // SetUpOption. The caption is left out because AddSlider gives it the same tip.
    SetUpInput(nullptr, pImage, false, sGammaTip);
    mpGammaImage = pImage;
    // Measured from the caption, which is the parent. A caption 18 high and a picture 64 high put
    // the slider at 18 + 5 + 64 + 5 = 92.
    cWidgetSlider* pSlider = AddSlider(
        "Gamma", pGamma, cVector3f(0, pGamma->GetSize().y + 5 + pImage->GetSize().y + 5, 0),
        pImage->GetSize().x, sGammaTip, pGamma);
    // Replaces the bar size that AddSlider worked out from the number of steps, so it has to come
    // after that call.
    pSlider->SetBarValueSize(4);
}

// Works in two passes: first the five empty groups are stacked in the frame, then each is filled.
// Widgets inside a group use coordinates that start at the group's corner, so moving a group takes
// its content along.
void cKazMainMenu_Options::AddAdvancedGfxOptions(cWidgetDummy* apPane)
{
    // The groups are 520 wide in a frame of 550, which leaves 30 free at the right. Stacked at 70
    // high, the last one ends at 396, well past the frame's 275, hence the scrolling.
    cWidgetFrame* pFrame = mpGuiSet->CreateWidgetFrame(cVector3f(0, 0, 1), cVector2f(550, 275),
                                                       false, apPane, false, true);
    pFrame->SetDrawBackground(false);
    mpAdvancedFrame = pFrame;

    // The order here is the order on screen, and the pointers taken from vGroups below rely on it.
    // A title moved or inserted needs the same change there and in both counts of five.
    const tWString vTitles[] = {Tr("OptionsMenu", "Material"), Tr("OptionsMenu", "Shadows"),
                                Tr("OptionsMenu", "PostEffects"), Tr("OptionsMenu", "SSAO"),
                                Tr("KeyConfig", "Misc")};
    cWidgetGroup* vGroups[5];
    float fY = 6;
    for (int i = 0; i < 5; ++i)
    {
        vGroups[i] = mpGuiSet->CreateWidgetGroup(cVector3f(0, fY, 0.1f), cVector2f(520, 70),
                                                 vTitles[i], pFrame);
        // Uses the height the group reports. While that is 70, the groups start at 6, 86, 166, 246
        // and 326.
        fY += vGroups[i]->GetSize().y + 10;
    }
    cWidgetGroup* pMaterial = vGroups[0];
    cWidgetGroup* pShadows = vGroups[1];
    cWidgetGroup* pEffects = vGroups[2];
    cWidgetGroup* pSSAO = vGroups[3];
    cWidgetGroup* pMisc = vGroups[4];

    // Three columns 180 apart; a second row of check boxes under the first.
    auto Column = [](int alColumn) { return 15.0f + 180.0f * (float)alColumn; };
    // The result is a position in the parent of apAbove, so the new widget must have the same
    // parent. One at 15 and 20 high gives 45.
    auto Below = [](iWidget* apAbove)
    { return apAbove->GetLocalPosition().y + apAbove->GetSize().y + 10; };
    // A combo box hangs under its caption.
    auto Combo = [this, Column](const char* asVar, iWidget* apGroup, int alColumn,
                                const tWString& asText, const cVector2f& avSize,
                                const tWString& asTip)
    {
        cWidgetLabel* pCaption = AddCaption(cVector3f(Column(alColumn), 15, 0.1f), asText, apGroup);
        // The caption serves twice: as the label that shows the box's tip and as the parent, which
        // is why the offset starts at x = 0.
        return AddComboBox(asVar, pCaption, cVector3f(0, pCaption->GetSize().y + 5, 0), avSize,
                           asTip, pCaption);
    };

    // The filter and anisotropy lists stay empty until the window opens; the shadow and
    // parallax lists are filled now and again at every opening.
    Combo("TextureFilter", pMaterial, 0, Tr("OptionsMenu", "TexFilter"), cVector2f(150, 25),
          Tr("OptionsMenu", "TexFilterTip"));
    Combo("TextureAnisotropy", pMaterial, 1, Tr("OptionsMenu", "Anisotropy"), cVector2f(100, 25),
          Tr("OptionsMenu", "AnisotropyTip"));
    Combo("ParallaxEnabled", pMaterial, 2, Tr("Launcher", "Parallax"), cVector2f(100, 25),
          Tr("OptionsMenu", "ParallaxQualityTip"));

    AddCheckBox("ShadowsActive", cVector3f(Column(0), 15, 0.1f), Tr("OptionsMenu", "Shadows"),
                Tr("OptionsMenu", "ShadowsTip"), pShadows);
    Combo("ShadowQuality", pShadows, 1, Tr("OptionsMenu", "ShadowQuality"), cVector2f(100, 25),
          Tr("OptionsMenu", "ShadowQualityTip"));
    Combo("ShadowResolution", pShadows, 2, Tr("OptionsMenu", "ShadowRes"), cVector2f(100, 25),
          Tr("OptionsMenu", "ShadowResTip"));
    // GetOptionWidget finds the boxes by option name, so this has to wait until all three are
    // registered. The cast is unchecked and holds because Combo made each of them.
    for (const char* sVar : {"ParallaxEnabled", "ShadowQuality", "ShadowResolution"})
        FillFoundItems(static_cast<cWidgetComboBox*>(GetOptionWidget(sVar)),
                       gvKazOptions[OptionIndex(sVar)]);

    // Kept so that the second row can be placed under it; the Sepia and smoothing boxes below are
    // kept for the same reason.
    iWidget* pBloom =
        AddCheckBox("BloomActive", cVector3f(Column(0), 15, 0.1f), Tr("OptionsMenu", "Bloom"),
                    Tr("OptionsMenu", "BloomTip"), pEffects);
    AddCheckBox("ImageTrailActive", cVector3f(Column(0), Below(pBloom), 0.1f),
                Tr("OptionsMenu", "ImageTrail"), Tr("OptionsMenu", "ImageTrailTip"), pEffects);
    iWidget* pSepia =
        AddCheckBox("SepiaActive", cVector3f(Column(1), 15, 0.1f), Tr("OptionsMenu", "Sepia"),
                    Tr("OptionsMenu", "SepiaTip"), pEffects);
    AddCheckBox("RadialBlurActive", cVector3f(Column(1), Below(pSepia), 0.1f),
                Tr("OptionsMenu", "RadialBlur"), Tr("OptionsMenu", "RadialBlurTip"), pEffects);
    AddCheckBox("InsanityActive", cVector3f(Column(2), 15, 0.1f), Tr("OptionsMenu", "Insanity"),
                Tr("OptionsMenu", "InsanityTip"), pEffects);

    AddCheckBox("SSAOActive", cVector3f(Column(0), 15, 0.1f), Tr("OptionsMenu", "SSAO"),
                Tr("OptionsMenu", "SSAOTip"), pSSAO);
    cWidgetComboBox* pSamples =
        Combo("SSAONumOfSamples", pSSAO, 1, Tr("OptionsMenu", "SSAOSamples"), cVector2f(60, 25),
              Tr("OptionsMenu", "SSAOSamplesTip"));
    // Row i shows the sample count that belongs to index i, so rows must be added in index order,
    // with none left out.
    for (int i = 0; i < 6; ++i)
        pSamples->AddItem(cString::To16Char(cString::ToString(KazSSAOSamplesFromIndex(i), 0)));
    cWidgetComboBox* pSSAORes =
        Combo("SSAOResolution", pSSAO, 2, Tr("OptionsMenu", "SSAOResolution"), cVector2f(80, 25),
              Tr("OptionsMenu", "SSAOResolutionTip"));
    pSSAORes->AddItem(Tr("OptionsMenu", "Medium"));
    pSSAORes->AddItem(Tr("OptionsMenu", "High"));

    iWidget* pSmooth = AddCheckBox("EdgeSmooth", cVector3f(Column(0), 15, 0.1f),
                                   Tr("OptionsMenu", "FullscreenSmooth"),
                                   Tr("OptionsMenu", "EdgeSmoothTip"), pMisc);
    AddCheckBox("Refraction", cVector3f(Column(0), Below(pSmooth), 0.1f),
                Tr("OptionsMenu", "Refraction"), Tr("OptionsMenu", "RefractionTip"), pMisc);
    // The text is joined from two translations, in the form "Reflection (Water)", so the bracketed
    // word is translated once for itself.
    AddCheckBox("WorldReflection", cVector3f(Column(1), 15, 0.1f),
                Tr("OptionsMenu", "WorldReflection") + L" (" + Tr("OptionsMenu", "Water") + L")",
                Tr("OptionsMenu", "WorldReflectionTip"), pMisc);
}
