#pragma once
// The intro screens' definition file: the root's children are the sections in order, each
// section's children its texts. Unknown or malformed values take their defaults.
#include <vector>

#include "graphics/Color.h"
#include "gui/GuiTypes.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGui;
    class cGuiGfxElement;
    class cGuiSet;
    class cTextureManager;
    class cWidgetLabel;
    class cXmlElement;
} // namespace vyr

class cKazPreMenuTextElement
{
public:
    // False only for a null element; the text is translated here, once.
    bool Load(vyr::cXmlElement* apElement);
    // A word-wrapped label with the text; null for a null set.
    vyr::cWidgetLabel* CreateLabel(vyr::cGuiSet* apSet) const;

    vyr::tWString msText;
    vyr::cVector3f mvPos = vyr::cVector3f(0, 0, 1);
    vyr::cVector2f mvFrameSize = vyr::cVector2f(0);
    vyr::cVector2f mvFontSize = vyr::cVector2f(0);
    vyr::cColor mColor = vyr::cColor(0, 0);
    vyr::eFontAlign mAlign = vyr::eFontAlign_Left;
};

class cKazPreMenuSection
{
public:
    cKazPreMenuSection() = default;
    ~cKazPreMenuSection();
    cKazPreMenuSection(const cKazPreMenuSection&) = delete;
    cKazPreMenuSection& operator=(const cKazPreMenuSection&) = delete;

    bool Load(vyr::cXmlElement* apElement);
    void AddTextElement(cKazPreMenuTextElement* apText);
    bool HasTextElements() const { return !mvTextElements.empty(); }
    // The section's picture, or its plain colour; null when the picture does not load.
    vyr::cGuiGfxElement* CreateBackground(vyr::cGui* apGui, vyr::cTextureManager* apTextures) const;

    std::vector<cKazPreMenuTextElement*> mvTextElements;
    vyr::tString msImage;
    vyr::cColor mColor = vyr::cColor(0, 1);
    float mfTime = 2;
    bool mbShowFirstStartOnly = false;
    bool mbHasGammaSettings = false;
    vyr::tString msMusic;
    float mfMusicVolume = 0;
    float mfMusicFadeTime = 0;
};

// Appends a section per child element of the root, in document order.
void KazLoadPreMenuSections(vyr::cXmlElement* apRoot, std::vector<cKazPreMenuSection*>& avOut);
