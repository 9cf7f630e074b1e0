/*
 * Reads the intro screens from XML into section and text objects, and builds GUI pieces from them
 * on request. KazLoadPreMenuSections walks the root and lets a section load itself, which in turn
 * loads its child texts. CreateLabel and CreateBackground work from the stored values and keep no
 * pointer to what they create. Ownership runs downwards: the caller of the loader owns the
 * sections, and a section deletes its texts.
 */
#include "menu/PreMenuDefinition.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "gui/WidgetLabel.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "resources/XmlDocument.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

bool cKazPreMenuTextElement::Load(cXmlElement* apElement)
{
    if (apElement == nullptr)
        return false;
    const tString sCat = apElement->GetAttributeString("TextCat", "");
    const tString sEntry = apElement->GetAttributeString("TextEntry", "");
    // Without an engine there is nothing to translate with, so the entry name itself becomes the
    // text. gpBase must exist in both cases.
    if (gpBase->mpEngine)
        msText = gpBase->mpEngine->GetResources()->Translate(sCat, sEntry);
    else
        msText = cString::To16Char(sEntry);
    // One is added to the z from the file: a Pos of (10, 20, 0) is stored as (10, 20, 1), the same
    // depth as the member's default.
    mvPos = apElement->GetAttributeVector3f("Pos", cVector3f(0)) + cVector3f(0, 0, 1);
    mvFrameSize = apElement->GetAttributeVector2f("FrameSize", cVector2f(0));
    mvFontSize = apElement->GetAttributeVector2f("FontSize", cVector2f(0));
    mColor = apElement->GetAttributeColor("Color", cColor(0, 0));
    const tString sAlign = apElement->GetAttributeString("Align", "Left");
    // The comparison ignores case, so "CENTER" works. An unknown word is logged as it was written
    // and falls back to left.
    const tString sLower = cString::ToLowerCase(sAlign);
    if (sLower == "center")
        mAlign = eFontAlign_Center;
    else if (sLower == "right")
        mAlign = eFontAlign_Right;
    else
    {
        if (sLower != "left")
            Error("The font alignment '%s' does not exist!\n", sAlign.c_str());
        mAlign = eFontAlign_Left;
    }
    return true;
}

cWidgetLabel* cKazPreMenuTextElement::CreateLabel(cGuiSet* apSet) const
{
    if (apSet == nullptr)
        return nullptr;
    cWidgetLabel* pLabel = apSet->CreateWidgetLabel(mvPos, mvFrameSize, msText);
    pLabel->SetDefaultFontColor(mColor);
    pLabel->SetDefaultFontSize(mvFontSize);
    pLabel->SetTextAlign(mAlign);
    pLabel->SetWordWrap(true);
    return pLabel;
}

cKazPreMenuSection::~cKazPreMenuSection()
{
    for (cKazPreMenuTextElement* pText : mvTextElements)
        delete pText;
}

bool cKazPreMenuSection::Load(cXmlElement* apElement)
{
    if (apElement == nullptr)
        return false;
    msImage = apElement->GetAttributeString("Image", "");
    mColor = apElement->GetAttributeColor("Color", cColor(0, 1));
    mfTime = apElement->GetAttributeFloat("Time", 2);
    mbShowFirstStartOnly = apElement->GetAttributeBool("ShowFirstStartOnly", false);
    mbHasGammaSettings = apElement->GetAttributeBool("HasGammaSettings", false);
    msMusic = apElement->GetAttributeString("Music", "");
    mfMusicVolume = apElement->GetAttributeFloat("MusicVolume", 0);
    mfMusicFadeTime = apElement->GetAttributeFloat("MusicFadeTime", 0);

    cXmlNodeListIterator it = apElement->GetChildIterator();
    while (it.HasNext())
    {
        cXmlElement* pChild = it.Next()->ToElement();
        // Nodes that are not elements are skipped. The tag name is not checked, so an element of
        // whatever name is read as a text.
        if (pChild == nullptr)
            continue;
        cKazPreMenuTextElement* pText = new cKazPreMenuTextElement();
        if (pText->Load(pChild))
            AddTextElement(pText);
        else
            delete pText;
    }
    return true;
}

void cKazPreMenuSection::AddTextElement(cKazPreMenuTextElement* apText)
{
    if (apText)
        mvTextElements.push_back(apText);
}

cGuiGfxElement* cKazPreMenuSection::CreateBackground(cGui* apGui, cTextureManager* apTextures) const
{
    if (apGui == nullptr)
        return nullptr;
    // Image takes precedence over Color. A picture that fails to load gives null and not the
    // colour, so the caller has to check the result.
    if (msImage.empty())
        return apGui->CreateGfxFilledRect(mColor, eGuiMaterial_Alpha, true);
    iTexture* pTexture =
        apTextures ? apTextures->Create2D(msImage, false, eTextureType_Rect) : nullptr;
    if (pTexture == nullptr)
        return nullptr;
    return apGui->CreateGfxTexture(pTexture, true, eGuiMaterial_Alpha, cColor(1, 1), true,
                                   cVector2f(0, 0), cVector2f(1, 1));
}

void KazLoadPreMenuSections(cXmlElement* apRoot, std::vector<cKazPreMenuSection*>& avOut)
{
    if (apRoot == nullptr)
        return;
    cXmlNodeListIterator it = apRoot->GetChildIterator();
    while (it.HasNext())
    {
        // For a child that is not an element, Load gets null and returns false, and the new
        // section is deleted at once. Entries already in avOut stay in front.
        cKazPreMenuSection* pSection = new cKazPreMenuSection();
        if (pSection->Load(it.Next()->ToElement()))
            avOut.push_back(pSection);
        else
            delete pSection;
    }
}
