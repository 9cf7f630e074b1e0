/*
 * Owns the sets, skins, graphic elements and materials of the user interface, and passes input to
 * the one set in focus. Init has to run before elements are created, because it makes the
 * materials they point to and the name tables for skin lookups. Update advances active sets and
 * listed elements, OnDraw draws the sets, and OnPostBufferSwap clears what was drawn. DestroyGfx
 * only parks an element, which is deleted after that clearing. Input methods pack their arguments
 * into a message for mpSetInFocus and report failure when no set has the focus.
 */
#include "gui/Gui.h"

#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Texture.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiMaterialBasicTypes.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "resources/FileSearcher.h"
#include "resources/ImageManager.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        const char* const kDivider =
            "--------------------------------------------------------"; // 56

        // The position of each name is cast to eGuiSkinFont, so this list must have the enum's
        // order and length. A missing entry would shift the later names and make
        // GenerateSkinTypeStrings read past the end.
        const char* const kSkinFontNames[] = {
            "Default",
            "Disabled",
            "WindowLabel",
        };

        // Matched to eGuiSkinAttribute by position. The spelling matters as well, since
        // GetSkinAttributeFromString looks up exactly these texts.
        const char* const kSkinAttributeNames[] = {
            "WindowLabelTextOffset",
            "WindowButtonSize",
            "WindowBordersOutside",
            "ButtonPressedContentOffset",
            "SliderButtonSize",
            "ListBoxSliderWidth",
            "ComboBoxButtonWidth",
            "ComboBoxSliderWidth",
            "ContextMenuItemArrowSize",
            "ContextMenuItemCheckSize",
            "ContextMenuItemHPadding",
            "ContextMenuItemVPadding",
            "ContextMenuItemSeparation",
            "ContextMenuItemTextLeftPadding",
            "ContextMenuItemTextRightPadding",
            "ContextMenuSeparatorPadding",
            "MainMenuItemTextPadding",
            "MainMenuItemVPadding",
            "MainMenuItemSeparation",
            "MenuSeparatorPadding",
            "MenuSeparatorHeight",
            "DefaultFontHighlightColor",
            "TabFrameButtonSize",
            "TabFrameIconPadding",
            "TabFrameTextLeftPadding",
            "TabFrameTextRightPadding",
            "TabFrameLabelInactiveOffset",
            "TabFrameLabelActiveOffset",
            "FirstTabOffset",
            "TabSeparation",
            "GroupHeaderOffset",
            "GroupHeaderOverUpperBorder",
        };

        // Matched to eGuiSkinGfx by position: a value inserted in the middle of the enum needs its
        // name at the same place here.
        const char* const kSkinGfxNames[] = {
            "PointerNormal",
            "PointerText",
            "WindowBorderRight",
            "WindowBorderLeft",
            "WindowBorderUp",
            "WindowBorderDown",
            "WindowCornerLU",
            "WindowCornerRU",
            "WindowCornerRD",
            "WindowCornerLD",
            "WindowLabel",
            "WindowBackground",
            "WindowButtonCross",
            "FrameBorderRight",
            "FrameBorderLeft",
            "FrameBorderUp",
            "FrameBorderDown",
            "FrameCornerLU",
            "FrameCornerRU",
            "FrameCornerRD",
            "FrameCornerLD",
            "FrameBackground",
            "CheckBoxEnabledUnchecked",
            "CheckBoxEnabledChecked",
            "CheckBoxDisabledUnchecked",
            "CheckBoxDisabledChecked",
            "TextBoxBackground",
            "TextBoxSelectedTextBack",
            "TextBoxMarker",
            "ListBoxBackground",
            "ComboBoxButtonIcon",
            "ComboBoxBorderRight",
            "ComboBoxBorderLeft",
            "ComboBoxBorderUp",
            "ComboBoxBorderDown",
            "ComboBoxCornerLU",
            "ComboBoxCornerRU",
            "ComboBoxCornerRD",
            "ComboBoxCornerLD",
            "ComboBoxBackground",
            "SliderHandleBorderRight",
            "SliderHandleBorderLeft",
            "SliderHandleBorderUp",
            "SliderHandleBorderDown",
            "SliderHandleCornerLU",
            "SliderHandleCornerRU",
            "SliderHandleCornerRD",
            "SliderHandleCornerLD",
            "SliderHandleBackground",
            "SliderVertArrowUp",
            "SliderVertArrowDown",
            "SliderVertBackground",
            "SliderHoriArrowUp",
            "SliderHoriArrowDown",
            "SliderHoriBackground",
            "ButtonUpBorderRight",
            "ButtonUpBorderLeft",
            "ButtonUpBorderUp",
            "ButtonUpBorderDown",
            "ButtonUpCornerLU",
            "ButtonUpCornerRU",
            "ButtonUpCornerRD",
            "ButtonUpCornerLD",
            "ButtonUpBackground",
            "ButtonDownBorderRight",
            "ButtonDownBorderLeft",
            "ButtonDownBorderUp",
            "ButtonDownBorderDown",
            "ButtonDownCornerLU",
            "ButtonDownCornerRU",
            "ButtonDownCornerRD",
            "ButtonDownCornerLD",
            "ButtonDownBackground",
            "MenuEnabledChecked",
            "MenuDisabledChecked",
            "MenuSeparatorLine",
            "MenuItemArrow",
            "TabLabelBorderRight",
            "TabLabelBorderLeft",
            "TabLabelBorderUp",
            "TabLabelBorderDown",
            "TabLabelCornerLU",
            "TabLabelCornerRU",
            "TabLabelCornerRD",
            "TabLabelCornerLD",
            "TabBorderRight",
            "TabBorderLeft",
            "TabBorderUp",
            "TabBorderDown",
            "TabCornerLU",
            "TabCornerRU",
            "TabCornerRD",
            "TabCornerLD",
            "TabLabelBackground",
            "TabLabelBackgroundActive",
            "TabBackground",
            "TabFrameArrowLeft",
            "TabFrameArrowRight",
            "GroupBorderLeft",
            "GroupBorderRight",
            "GroupBorderUp",
            "GroupBorderDown",
            "GroupCornerLU",
            "GroupCornerRU",
            "GroupCornerRD",
            "GroupCornerLD",
            "GroupBackground",
            "FilePickerUpButton",
            "FilePickerIconGraphics",
            "FilePickerIconModels",
            "FilePickerIconSounds",
            "FilePickerIconText",
            "FilePickerIconOther",
            "FilePickerIconFolder",
        };

        // The name getters return references, so the fallback text has to outlive the call; a
        // static string does.
        const tString& UnknownName()
        {
            static const tString sUnknown = "Unknown";
            return sUnknown;
        }
    } // namespace

    cGui::cGui()
        : iUpdateable("VYR_Gui"), mpResources(nullptr), mpGraphics(nullptr), mpSound(nullptr),
          mpScene(nullptr), mpInput(nullptr), mpSetInFocus(nullptr)
    {
        // Null slots let GetMaterial and the destructor work even if Init was never called.
        for (int i = 0; i < eGuiMaterial_LastEnum; ++i)
            mvMaterials[i] = nullptr;
    }

    cGui::~cGui()
    {
        Log("Exiting Gui Module\n");
        Log("%s\n", kDivider);

        Log(" Deleting all sets\n");
        // Dropped before the sets are deleted, so that nothing running meanwhile can send input to
        // one of them.
        mpSetInFocus = nullptr;
        // Users go before what they use: sets were given a skin pointer, skins were given this
        // object, and elements were given material pointers, so the materials come last.
        STLMapDeleteAll(m_mapSets);

        Log(" Deleting all skins\n");
        STLMapDeleteAll(m_mapSkins);

        Log(" Deleting all gfx elements\n");
        STLDeleteAll(mlstGfxElements);
        // Elements parked since the last buffer swap. DestroyGfx moves an element from one list to
        // the other, so none is deleted twice here.
        STLDeleteAll(mlstGfxElementsToDestroy);

        Log(" Deleting all materials\n");
        for (int i = 0; i < eGuiMaterial_LastEnum; ++i)
        {
            delete mvMaterials[i];
            mvMaterials[i] = nullptr;
        }

        Log("%s\n\n", kDivider);
    }

    void cGui::Init(cResources* apResources, cGraphics* apGraphics, cSound* apSound,
                    cScene* apScene, cInput* apInput)
    {
        mpResources = apResources;
        mpGraphics = apGraphics;
        mpSound = apSound;
        mpScene = apScene;
        mpInput = apInput;

        // Frees the materials of an earlier Init, which would otherwise leak when the slots are
        // filled again.
        for (int i = 0; i < eGuiMaterial_LastEnum; ++i)
        {
            delete mvMaterials[i];
            mvMaterials[i] = nullptr;
        }

        iLowLevelGraphics* pLowLevel = apGraphics != nullptr ? apGraphics->GetLowLevel() : nullptr;
        // Each slot is filled by hand. A new eGuiMaterial value needs its own line here, or
        // GetMaterial returns null for it.
        mvMaterials[eGuiMaterial_Diffuse] = new cGuiMaterial_Diffuse(pLowLevel);
        mvMaterials[eGuiMaterial_Alpha] = new cGuiMaterial_Alpha(pLowLevel);
        mvMaterials[eGuiMaterial_FontNormal] = new cGuiMaterial_FontNormal(pLowLevel);
        mvMaterials[eGuiMaterial_Additive] = new cGuiMaterial_Additive(pLowLevel);
        mvMaterials[eGuiMaterial_Modulative] = new cGuiMaterial_Modulative(pLowLevel);
        mvMaterials[eGuiMaterial_PremulAlpha] = new cGuiMaterial_PremulAlpha(pLowLevel);

        // Fills the three name maps; before this runs, every skin name lookup fails.
        GenerateSkinTypeStrings();
    }

    //------------------------------------------------------------------
    // Per frame

    void cGui::Update(float afTimeStep)
    {
        // Inactive sets get no time step, though OnDraw still calls DrawAll on them.
        for (auto& entry : m_mapSets)
        {
            if (entry.second->IsActive())
                entry.second->Update(afTimeStep);
        }
        // Only listed elements are advanced. One created with abAddToList false has to be updated
        // by whoever holds it.
        for (cGuiGfxElement* pGfx : mlstGfxElements)
            pGfx->Update(afTimeStep);
    }

    void cGui::OnDraw(float afFrameTime)
    {
        // No activity check is made here, so whether an inactive set shows anything is decided
        // inside DrawAll.
        for (auto& entry : m_mapSets)
            entry.second->DrawAll(afFrameTime);
    }

    void cGui::OnPostBufferSwap()
    {
        // Render objects from the finished frame may still refer to parked elements, so they are
        // cleared before those elements are deleted.
        for (auto& entry : m_mapSets)
            entry.second->ClearRenderObjects();
        STLDeleteAll(mlstGfxElementsToDestroy);
    }

    //------------------------------------------------------------------
    // Materials and graphic elements

    iGuiMaterial* cGui::GetMaterial(eGuiMaterial aType) const
    {
        // The end marker and values outside the enum give null, so a bad type does not read beyond
        // the array.
        if (aType < 0 || aType >= eGuiMaterial_LastEnum)
            return nullptr;
        return mvMaterials[aType];
    }

    cGuiGfxElement* cGui::CreateGfxFilledRect(const cColor& aColor, eGuiMaterial aMaterial,
                                              bool abAddToList)
    {
        cGuiGfxElement* pGfx = new cGuiGfxElement(this);
        pGfx->SetColor(aColor);
        pGfx->SetMaterial(GetMaterial(aMaterial));
        // Listing the element gives it to this object, which then updates it and deletes it at the
        // end. Unlisted elements stay with the caller, and DestroyGfx ignores them.
        if (abAddToList)
            mlstGfxElements.push_back(pGfx);
        return pGfx;
    }

    cGuiGfxElement* cGui::CreateGfxImage(const tString& asFile, eGuiMaterial aMaterial,
                                         const cColor& aColor, bool abAddToList)
    {
        // Missing resources, a missing manager and a file that does not load all end in the same
        // error and a null result.
        cImageManager* pImages = mpResources != nullptr ? mpResources->GetImageManager() : nullptr;
        cFrameSubImage* pImage = pImages != nullptr ? pImages->CreateImage(asFile, -1) : nullptr;
        if (pImage == nullptr)
        {
            Error("Could not load image '%s'!\n", asFile.c_str());
            return nullptr;
        }
        cGuiGfxElement* pGfx = new cGuiGfxElement(this);
        pGfx->SetColor(aColor);
        pGfx->SetMaterial(GetMaterial(aMaterial));
        pGfx->AddImage(pImage);
        if (abAddToList)
            mlstGfxElements.push_back(pGfx);
        return pGfx;
    }

    cGuiGfxElement* cGui::CreateGfxTexture(const tString& asFile, eGuiMaterial aMaterial,
                                           eTextureType aType, const cColor& aColor, bool abMipMaps,
                                           bool abAddToList)
    {
        // Checked before loading, so a wrong type costs no file access. Only 2D and rectangle
        // textures are accepted.
        if (aType != eTextureType_2D && aType != eTextureType_Rect)
        {
            Error("Texture %s could not be loaded because texture type param was not valid!\n",
                  asFile.c_str());
            return nullptr;
        }
        cTextureManager* pTextures =
            mpResources != nullptr ? mpResources->GetTextureManager() : nullptr;
        iTexture* pTexture = pTextures != nullptr ? pTextures->Create2D(asFile, abMipMaps, aType,
                                                                        eTextureUsage_Normal, 0)
                                                  : nullptr;
        if (pTexture == nullptr)
        {
            Error("Could not load texture '%s'!\n", asFile.c_str());
            return nullptr;
        }
        // The texture was loaded for this element alone, so the element is told to destroy it. The
        // corners (0, 0) and (1, 1) show the whole texture.
        return CreateGfxTexture(pTexture, true, aMaterial, aColor, abAddToList, cVector2f(0, 0),
                                cVector2f(1, 1));
    }

    cGuiGfxElement* cGui::CreateGfxTexture(iTexture* apTexture, bool abDestroyTexture,
                                           eGuiMaterial aMaterial, const cColor& aColor,
                                           bool abAddToList, const cVector2f& avStartUV,
                                           const cVector2f& avEndUV)
    {
        if (apTexture == nullptr)
            return nullptr;
        cGuiGfxElement* pGfx = new cGuiGfxElement(this);
        // A render target's rows are stored bottom-up.
        if (apTexture->GetUsage() == eTextureUsage_RenderTarget)
            pGfx->SetFlipUvYAxis(true);
        pGfx->SetColor(aColor);
        pGfx->SetMaterial(GetMaterial(aMaterial));
        pGfx->AddTexture(apTexture, avStartUV, avEndUV);
        // The caller decides who frees the texture: pass false for one that is used elsewhere or
        // freed by its creator.
        pGfx->SetDestroyTexture(abDestroyTexture);
        if (abAddToList)
            mlstGfxElements.push_back(pGfx);
        return pGfx;
    }

    cGuiGfxElement* cGui::CreateGfxImageBuffer(const tString& asFile, eGuiMaterial aMaterial,
                                               bool abCreateAnimation, const cColor& aColor,
                                               bool abAddToList)
    {
        // Frames are numbered files with at least two digits. For "fire.tga" the names tried are
        // "fire00.tga", "fire01.tga" and so on, with "fire10.tga" after "fire09.tga"; "fire.tga"
        // itself is not loaded.
        const tString sExt = cString::GetFileExt(asFile);
        const tString sBase = cString::SetFileExt(asFile, "");
        cImageManager* pImages = mpResources != nullptr ? mpResources->GetImageManager() : nullptr;
        cFileSearcher* pSearcher =
            mpResources != nullptr ? mpResources->GetFileSearcher() : nullptr;

        std::vector<cFrameSubImage*> vImages;
        // With a manager missing the loop does not run at all, and the empty list leads to the
        // error below.
        for (int i = 0; pImages != nullptr && pSearcher != nullptr; ++i)
        {
            const tString sFrame =
                sBase + (i <= 9 ? "0" : "") + cString::ToString(i, 0) + "." + sExt;
            // The first gap ends the series: with frames 00, 01 and 03 on disk only the first two
            // are used.
            if (pSearcher->GetFilePath(sFrame).empty())
                break;
            // A frame that is there but does not load ends the series: the buffer never
            // holds an empty image.
            cFrameSubImage* pImage = pImages->CreateImage(sFrame, -1);
            if (pImage == nullptr)
                break;
            vImages.push_back(pImage);
        }

        if (vImages.empty())
        {
            Error("Could not load any images with '%s' as base!\n", asFile.c_str());
            return nullptr;
        }

        cGuiGfxElement* pGfx = new cGuiGfxElement(this);
        pGfx->SetColor(aColor);
        pGfx->SetMaterial(GetMaterial(aMaterial));
        // The first frame is set as the element's image and also enters the buffer as entry 0.
        // Buffer positions therefore equal positions in vImages.
        pGfx->AddImage(vImages[0]);
        for (cFrameSubImage* pImage : vImages)
            pGfx->AddImageToBuffer(pImage);
        if (abAddToList)
            mlstGfxElements.push_back(pGfx);

        if (abCreateAnimation)
        {
            // Plays each buffer entry once in loading order; the numbers passed to AddFrame are
            // the buffer positions set up above.
            cGuiGfxAnimation* pAnim = pGfx->CreateAnimtion("Default");
            for (size_t i = 0; i < vImages.size(); ++i)
                pAnim->AddFrame(static_cast<int>(i));
        }
        return pGfx;
    }

    void cGui::DestroyGfx(cGuiGfxElement* apGfx)
    {
        for (auto it = mlstGfxElements.begin(); it != mlstGfxElements.end(); ++it)
        {
            if (*it == apGfx)
            {
                mlstGfxElements.erase(it);
                // Deletion waits for OnPostBufferSwap, because the current frame may still draw
                // the element. A second call with the same pointer finds nothing in the list and
                // does nothing, so the element is not parked twice.
                mlstGfxElementsToDestroy.push_back(apGfx);
                return;
            }
        }
    }

    //------------------------------------------------------------------
    // Sets and skins

    cGuiSet* cGui::CreateSet(const tString& asName, cGuiSkin* apSkin)
    {
        // The set receives the pointers stored by Init, so one created before Init would get
        // nulls.
        cGuiSet* pSet =
            new cGuiSet(asName, this, apSkin, mpResources, mpGraphics, mpSound, mpScene);
        m_mapSets.insert(tGuiSetMap::value_type(asName, pSet));
        return pSet;
    }

    void cGui::DestroySet(cGuiSet* apSet)
    {
        if (apSet == nullptr)
            return;
        // Searched by pointer and not by name; a set that is not in the map is left alone.
        for (auto it = m_mapSets.begin(); it != m_mapSets.end(); ++it)
        {
            if (it->second == apSet)
            {
                // Input must never reach a deleted set.
                if (mpSetInFocus == apSet)
                    mpSetInFocus = nullptr;
                // Taken out of the map before the delete, so that code run by the set's destructor
                // cannot find it there.
                m_mapSets.erase(it);
                delete apSet;
                return;
            }
        }
    }

    cGuiSet* cGui::GetSetFromName(const tString& asName)
    {
        auto it = m_mapSets.find(asName);
        return it != m_mapSets.end() ? it->second : nullptr;
    }

    void cGui::SetFocusByName(const tString& asName)
    {
        // An unknown name keeps the present focus instead of clearing it.
        cGuiSet* pSet = GetSetFromName(asName);
        if (pSet != nullptr)
            mpSetInFocus = pSet;
    }

    cGuiSkin* cGui::CreateSkin(const tString& asFile)
    {
        // The key is the bare file name, without folder or extension. "a/main.skin" and
        // "b/main.skin" therefore share one key, and the second request returns the skin loaded
        // first.
        const tString sKey = cString::SetFileExt(cString::GetFileName(asFile), "");
        auto it = m_mapSkins.find(sKey);
        if (it != m_mapSkins.end())
            return it->second;

        cGuiSkin* pSkin = new cGuiSkin(sKey, this);
        tWString sPath;
        if (mpResources != nullptr && mpResources->GetFileSearcher() != nullptr)
            sPath = mpResources->GetFileSearcher()->GetFilePath(asFile);
        // A skin that fails to load is deleted and not stored, so a later call with the same file
        // tries again.
        if (!pSkin->LoadFromFile(sPath))
        {
            delete pSkin;
            return nullptr;
        }
        m_mapSkins.insert(tGuiSkinMap::value_type(sKey, pSkin));
        return pSkin;
    }

    //------------------------------------------------------------------
    // Skin names

    void cGui::GenerateSkinTypeStrings()
    {
        // insert never replaces an entry that is already there.
        for (int i = 0; i < eGuiSkinFont_LastEnum; ++i)
            m_mapSkinFontStrings.insert(
                std::make_pair(tString(kSkinFontNames[i]), static_cast<eGuiSkinFont>(i)));
        for (int i = 0; i < eGuiSkinAttribute_LastEnum; ++i)
            m_mapSkinAttributeStrings.insert(
                std::make_pair(tString(kSkinAttributeNames[i]), static_cast<eGuiSkinAttribute>(i)));
        for (int i = 0; i < eGuiSkinGfx_LastEnum; ++i)
            m_mapSkinGfxStrings.insert(
                std::make_pair(tString(kSkinGfxNames[i]), static_cast<eGuiSkinGfx>(i)));
    }

    // eGuiSkinGfx_LastEnum is the answer for an unknown name; callers must test for it before
    // using the result as an index.
    eGuiSkinGfx cGui::GetSkinGfxFromString(const tString& asType)
    {
        auto it = m_mapSkinGfxStrings.find(asType);
        if (it == m_mapSkinGfxStrings.end())
        {
            Warning("Skin gfx type '%s' does not exist!\n", asType.c_str());
            return eGuiSkinGfx_LastEnum;
        }
        return it->second;
    }

    // Returns eGuiSkinFont_LastEnum with a warning when the name is not among the font names
    // registered by Init.
    eGuiSkinFont cGui::GetSkinFontFromString(const tString& asType)
    {
        auto it = m_mapSkinFontStrings.find(asType);
        if (it == m_mapSkinFontStrings.end())
        {
            Warning("Skin Font type '%s' does not exist!\n", asType.c_str());
            return eGuiSkinFont_LastEnum;
        }
        return it->second;
    }

    // Returns eGuiSkinAttribute_LastEnum with a warning for an unknown name, so a misspelt
    // attribute is reported and does not stop the program.
    eGuiSkinAttribute cGui::GetSkinAttributeFromString(const tString& asType)
    {
        auto it = m_mapSkinAttributeStrings.find(asType);
        if (it == m_mapSkinAttributeStrings.end())
        {
            Warning("Skin Attribute type '%s' does not exist!\n", asType.c_str());
            return eGuiSkinAttribute_LastEnum;
        }
        return it->second;
    }

    // The map is keyed by name, so finding a value means walking through the entries. The
    // reference returned points into the map or to the shared "Unknown" text, and nothing here
    // removes map entries.
    const tString& cGui::GetSkinGfxString(eGuiSkinGfx aType) const
    {
        for (const auto& entry : m_mapSkinGfxStrings)
            if (entry.second == aType)
                return entry.first;
        return UnknownName();
    }

    // Walks the font map by value; eGuiSkinFont_LastEnum, which has no entry, gives "Unknown".
    const tString& cGui::GetSkinFontString(eGuiSkinFont aType) const
    {
        for (const auto& entry : m_mapSkinFontStrings)
            if (entry.second == aType)
                return entry.first;
        return UnknownName();
    }

    // Walks the attribute map by value, with the same "Unknown" fallback for a value that was not
    // registered.
    const tString& cGui::GetSkinAttributeString(eGuiSkinAttribute aType) const
    {
        for (const auto& entry : m_mapSkinAttributeStrings)
            if (entry.second == aType)
                return entry.first;
        return UnknownName();
    }

    //------------------------------------------------------------------
    // Input

    bool cGui::SendToFocusedSet(eGuiMessage aMessage, const cGuiMessageData& aData)
    {
        // False here looks the same to the caller as a message that the focused set answered with
        // false.
        if (mpSetInFocus == nullptr)
            return false;
        return mpSetInFocus->SendMessage(aMessage, aData);
    }

    bool cGui::SendMousePos(const cVector2l& avPos, const cVector2l& avRel)
    {
        if (mpSetInFocus == nullptr)
            return false;
        // Without graphics a screen of 1 by 1 is assumed, which turns the divisions below into
        // plain multiplications by the virtual size.
        cVector2f vScreen(1, 1);
        if (mpGraphics != nullptr && mpGraphics->GetLowLevel() != nullptr)
            vScreen = mpGraphics->GetLowLevel()->GetScreenSizeFloat();
        // Written as a negated comparison so that a NaN size is replaced too, along with zero and
        // negative ones.
        if (!(vScreen.x > 0) || !(vScreen.y > 0))
            vScreen = cVector2f(1, 1);

        const cVector2f& vVirtual = mpSetInFocus->GetVirtualSize();
        const cVector2f& vOffset = mpSetInFocus->GetVirtualOffset();
        cGuiMessageData data;
        // Goes from pixels to a fraction of the screen, then to the set's virtual units, and takes
        // off its offset. On an 800 x 600 screen with a virtual size of 1024 x 768, pixel (400,
        // 300) becomes (512, 384), or (412, 384) with an offset of 100 in x.
        data.mvPos = cVector2f(static_cast<float>(avPos.x) / vScreen.x * vVirtual.x - vOffset.x,
                               static_cast<float>(avPos.y) / vScreen.y * vVirtual.y - vOffset.y);
        // A movement is a difference of two positions, so the offset cancels out and only the
        // scale applies.
        data.mvRel = cVector2f(static_cast<float>(avRel.x) / vScreen.x * vVirtual.x,
                               static_cast<float>(avRel.y) / vScreen.y * vVirtual.y);
        return SendToFocusedSet(eGuiMessage_MouseMove, data);
    }

    bool cGui::SendMouseClickDown(eGuiMouseButton aButton, int alModifiers)
    {
        cGuiMessageData data;
        // The button travels in mlVal and the modifier keys in the key press part, although no key
        // is involved. The position is not filled in, so a receiver has to take it from the last
        // mouse move.
        data.mlVal = aButton;
        data.mKeyPress.mlModifier = alModifiers;
        return SendToFocusedSet(eGuiMessage_MouseDown, data);
    }

    bool cGui::SendMouseClickUp(eGuiMouseButton aButton, int alModifiers)
    {
        cGuiMessageData data;
        data.mlVal = aButton;
        data.mKeyPress.mlModifier = alModifiers;
        // Sent even when the matching press went to another set, since the focus is looked up anew
        // for each message.
        return SendToFocusedSet(eGuiMessage_MouseUp, data);
    }

    bool cGui::SendMouseDoubleClick(eGuiMouseButton aButton, int alModifiers)
    {
        cGuiMessageData data;
        data.mlVal = aButton;
        data.mKeyPress.mlModifier = alModifiers;
        // A message type of its own; this method sends no press or release along with it.
        return SendToFocusedSet(eGuiMessage_MouseDoubleClick, data);
    }

    bool cGui::SendKeyPress(const cKeyPress& aKey)
    {
        cGuiMessageData data;
        // The whole key record is copied into the message, so the modifiers come along with the
        // key.
        data.mKeyPress = aKey;
        return SendToFocusedSet(eGuiMessage_KeyPress, data);
    }

    bool cGui::SendKeyRelease(const cKeyPress& aKey)
    {
        cGuiMessageData data;
        data.mKeyPress = aKey;
        // Goes to the set in focus at the time of release, which need not be the one that received
        // the press.
        return SendToFocusedSet(eGuiMessage_KeyRelease, data);
    }

    eMouseButton cGui::TranslateGuiMouseToMouse(eGuiMouseButton aButton)
    {
        for (int i = 0; i < eMouseButton_LastEnum; ++i)
        {
            // Gui buttons are single bits and mouse buttons are plain numbers, so the loop looks
            // for the bit that matches: 4 is 1 << 2 and gives button 2. A combination such as 5
            // matches no single bit and gives eMouseButton_LastEnum.
            if (static_cast<int>(aButton) == (1 << i))
                return static_cast<eMouseButton>(i);
        }
        return eMouseButton_LastEnum;
    }

    eGuiMouseButton cGui::TranslateMouseToGuiMouse(eMouseButton aButton)
    {
        // Checked before the shift, because shifting by a negative or too large count is
        // undefined. For valid buttons this reverses TranslateGuiMouseToMouse: button 2 becomes 4.
        if (aButton < 0 || aButton >= eMouseButton_LastEnum)
            return eGuiMouseButton_LastEnum;
        return static_cast<eGuiMouseButton>(1 << aButton);
    }
} // namespace vyr
