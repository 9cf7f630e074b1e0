#pragma once
// The GUI module. So far it holds the six blend materials, makes graphic elements (the font
// glyphs need them) and owns the ones asked to be kept in its list.
#include <list>

#include "engine/Updateable.h"
#include "gui/GuiTypes.h"

namespace vyr
{
    class cColor;
    class cGraphics;
    class cGuiGfxElement;
    class cInput;
    class cResources;
    class cScene;
    class cSound;
    class iGuiMaterial;

    typedef std::list<cGuiGfxElement*> tGuiGfxElementList;
    typedef tGuiGfxElementList::iterator tGuiGfxElementListIt;

    class cGui : public iUpdateable
    {
    public:
        cGui();
        // Deletes the elements kept in its list and the materials.
        ~cGui() override;

        cGui(const cGui&) = delete;
        cGui& operator=(const cGui&) = delete;

        // Stores the modules (none is owned) and makes the materials over the graphics
        // module's device.
        void Init(cResources* apResources, cGraphics* apGraphics, cSound* apSound, cScene* apScene,
                  cInput* apInput);

        // The material of that index; null for LastEnum and above, and before Init.
        iGuiMaterial* GetMaterial(eGuiMaterial aType) const;

        // A plain rectangle in aColor with the material aMaterial. With abAddToList the
        // module keeps and deletes it; otherwise the caller owns it.
        cGuiGfxElement* CreateGfxFilledRect(const cColor& aColor, eGuiMaterial aMaterial,
                                            bool abAddToList = true);

        cResources* GetResources() const { return mpResources; }
        cGraphics* GetGraphics() const { return mpGraphics; }
        // The elements the module keeps, in creation order.
        const tGuiGfxElementList& GetGfxElementList() const { return mlstGfxElements; }

    private:
        cResources* mpResources;
        cGraphics* mpGraphics;
        cSound* mpSound;
        cScene* mpScene;
        cInput* mpInput;

        iGuiMaterial* mvMaterials[eGuiMaterial_LastEnum];
        tGuiGfxElementList mlstGfxElements;
    };
} // namespace vyr
