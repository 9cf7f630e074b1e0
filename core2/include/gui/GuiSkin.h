#pragma once
// A GUI skin: the fonts, attributes and graphic elements of every widget, addressed by the
// skin enumerations and read from a ".skin" file. Shared by every set and widget using it.
#include "graphics/Color.h"
#include "gui/GuiTypes.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGui;
    class cGuiGfxElement;
    class iFontData;

    class cGuiSkinFont
    {
    public:
        explicit cGuiSkinFont(cGui* apGui)
            : mpFont(nullptr), mvSize(1, 1), mColor(1, 1), mpGui(apGui)
        {
        }

        // Owned by the font manager; null when the file did not load.
        iFontData* mpFont;
        cVector2f mvSize;
        cColor mColor;

    private:
        cGui* mpGui;
    };

    class cGuiSkin
    {
    public:
        cGuiSkin(const tString& asName, cGui* apGui);
        // Hands its graphics to the GUI module's deferred deletion and deletes its fonts.
        ~cGuiSkin();

        cGuiSkin(const cGuiSkin&) = delete;
        cGuiSkin& operator=(const cGuiSkin&) = delete;

        // False when the file cannot be opened or parsed. Missing sections and entries are
        // logged and leave their slots empty.
        bool LoadFromFile(const tWString& asFile);

        // Null when the skin has none.
        cGuiSkinFont* GetFont(eGuiSkinFont aFont) const;
        cGuiGfxElement* GetGfx(eGuiSkinGfx aGfx) const;
        // (0, 0, 0) for a value out of range or not loaded.
        const cVector3f& GetAttribute(eGuiSkinAttribute aAttribute) const;

        const tString& GetName() const { return msName; }
        cGui* GetGui() const { return mpGui; }

    private:
        tString msName;
        cGui* mpGui;
        cGuiGfxElement* mvGfxElements[eGuiSkinGfx_LastEnum];
        cGuiSkinFont* mvFonts[eGuiSkinFont_LastEnum];
        cVector3f mvAttributes[eGuiSkinAttribute_LastEnum];
    };
} // namespace vyr
