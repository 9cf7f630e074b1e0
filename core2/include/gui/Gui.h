#pragma once
// The GUI module: owns the GUI sets, the skins, the six blend materials and the graphic
// elements created with the add-to-list flag; turns skin-file words into the skin
// enumerations; hands the input it is given to the one focused set; runs the per-frame loop
// (update, build the render lists, empty them and free destroyed graphics after the swap).
#include <list>
#include <map>

#include "engine/Updateable.h"
#include "graphics/GraphicsTypes.h"
#include "gui/GuiTypes.h"

namespace vyr
{
    class cColor;
    class cGraphics;
    class cGuiGfxElement;
    class cGuiSet;
    class cGuiSkin;
    class cInput;
    class cResources;
    class cScene;
    class cSound;
    class iGuiMaterial;
    class iTexture;

    typedef std::list<cGuiGfxElement*> tGuiGfxElementList;
    typedef tGuiGfxElementList::iterator tGuiGfxElementListIt;
    typedef std::multimap<tString, cGuiSet*> tGuiSetMap;
    typedef std::map<tString, cGuiSkin*> tGuiSkinMap;

    class cGui : public iUpdateable
    {
    public:
        cGui();
        // Deletes the sets, the skins, the elements it keeps and the materials.
        ~cGui() override;

        cGui(const cGui&) = delete;
        cGui& operator=(const cGui&) = delete;

        // Stores the modules (none is owned), makes the materials over the graphics module's
        // device and fills the skin name tables.
        void Init(cResources* apResources, cGraphics* apGraphics, cSound* apSound, cScene* apScene,
                  cInput* apInput);

        void Update(float afTimeStep) override;
        void OnDraw(float afFrameTime) override;
        void OnPostBufferSwap() override;

        // The material of that index; null for LastEnum and above, and before Init.
        iGuiMaterial* GetMaterial(eGuiMaterial aType) const;

        // Graphic elements; null on failure. With abAddToList the module keeps, animates and
        // deletes the element; otherwise the caller owns it.
        cGuiGfxElement* CreateGfxFilledRect(const cColor& aColor, eGuiMaterial aMaterial,
                                            bool abAddToList = true);
        cGuiGfxElement* CreateGfxImage(const tString& asFile, eGuiMaterial aMaterial,
                                       const cColor& aColor, bool abAddToList = true);
        cGuiGfxElement* CreateGfxTexture(const tString& asFile, eGuiMaterial aMaterial,
                                         eTextureType aType, const cColor& aColor, bool abMipMaps,
                                         bool abAddToList = true);
        cGuiGfxElement* CreateGfxTexture(iTexture* apTexture, bool abDestroyTexture,
                                         eGuiMaterial aMaterial, const cColor& aColor,
                                         bool abAddToList, const cVector2f& avStartUV,
                                         const cVector2f& avEndUV);
        // The images asFile's base + "00", "01", ... + extension, until one is missing.
        cGuiGfxElement* CreateGfxImageBuffer(const tString& asFile, eGuiMaterial aMaterial,
                                             bool abCreateAnimation, const cColor& aColor,
                                             bool abAddToList = true);
        // A kept element is deleted after the next buffer swap; any other is left alone.
        void DestroyGfx(cGuiGfxElement* apGfx);

        cGuiSet* CreateSet(const tString& asName, cGuiSkin* apSkin);
        // Deletes a set the module holds; when it had the focus, no set has it any more.
        void DestroySet(cGuiSet* apSet);
        // The first set of that name, or null.
        cGuiSet* GetSetFromName(const tString& asName);
        void SetFocus(cGuiSet* apSet) { mpSetInFocus = apSet; }
        void SetFocusByName(const tString& asName);
        cGuiSet* GetFocusedSet() const { return mpSetInFocus; }

        // Shared by the file name without folder and extension; null (nothing cached) when
        // the file does not load.
        cGuiSkin* CreateSkin(const tString& asFile);

        eGuiSkinGfx GetSkinGfxFromString(const tString& asType);
        eGuiSkinFont GetSkinFontFromString(const tString& asType);
        eGuiSkinAttribute GetSkinAttributeFromString(const tString& asType);
        const tString& GetSkinGfxString(eGuiSkinGfx aType) const;
        const tString& GetSkinFontString(eGuiSkinFont aType) const;
        const tString& GetSkinAttributeString(eGuiSkinAttribute aType) const;

        // Input, in screen pixels; true when the focused set handled it, false when it did
        // not or no set has the focus.
        bool SendMousePos(const cVector2l& avPos, const cVector2l& avRel);
        bool SendMouseClickDown(eGuiMouseButton aButton, int alModifiers = 0);
        bool SendMouseClickUp(eGuiMouseButton aButton, int alModifiers = 0);
        bool SendMouseDoubleClick(eGuiMouseButton aButton, int alModifiers = 0);
        bool SendKeyPress(const cKeyPress& aKey);
        bool SendKeyRelease(const cKeyPress& aKey);

        static eMouseButton TranslateGuiMouseToMouse(eGuiMouseButton aButton);
        static eGuiMouseButton TranslateMouseToGuiMouse(eMouseButton aButton);

        cResources* GetResources() const { return mpResources; }
        cGraphics* GetGraphics() const { return mpGraphics; }
        cSound* GetSound() const { return mpSound; }
        cScene* GetScene() const { return mpScene; }
        cInput* GetInput() const { return mpInput; }
        // The elements the module keeps, in creation order, and those waiting for the swap.
        const tGuiGfxElementList& GetGfxElementList() const { return mlstGfxElements; }
        const tGuiGfxElementList& GetGfxElementsToDestroy() const
        {
            return mlstGfxElementsToDestroy;
        }
        const tGuiSetMap& GetSets() const { return m_mapSets; }
        const tGuiSkinMap& GetSkins() const { return m_mapSkins; }

    private:
        void GenerateSkinTypeStrings();
        bool SendToFocusedSet(eGuiMessage aMessage, const cGuiMessageData& aData);

        cResources* mpResources;
        cGraphics* mpGraphics;
        cSound* mpSound;
        cScene* mpScene;
        cInput* mpInput;

        cGuiSet* mpSetInFocus;
        tGuiSetMap m_mapSets;
        tGuiSkinMap m_mapSkins;
        iGuiMaterial* mvMaterials[eGuiMaterial_LastEnum];
        tGuiGfxElementList mlstGfxElements;
        tGuiGfxElementList mlstGfxElementsToDestroy;

        std::map<tString, eGuiSkinGfx> m_mapSkinGfxStrings;
        std::map<tString, eGuiSkinFont> m_mapSkinFontStrings;
        std::map<tString, eGuiSkinAttribute> m_mapSkinAttributeStrings;
    };
} // namespace vyr
