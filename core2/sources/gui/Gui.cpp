#include "gui/Gui.h"

#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiMaterialBasicTypes.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        const char* const kDivider =
            "--------------------------------------------------------"; // 56
    }

    cGui::cGui()
        : iUpdateable("VYR_Gui"), mpResources(nullptr), mpGraphics(nullptr), mpSound(nullptr),
          mpScene(nullptr), mpInput(nullptr)
    {
        for (int i = 0; i < eGuiMaterial_LastEnum; ++i)
            mvMaterials[i] = nullptr;
    }

    cGui::~cGui()
    {
        Log("Exiting Gui Module\n");
        Log("%s\n", kDivider);

        Log(" Deleting all sets\n");
        Log(" Deleting all skins\n");

        Log(" Deleting all gfx elements\n");
        STLDeleteAll(mlstGfxElements);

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

        for (int i = 0; i < eGuiMaterial_LastEnum; ++i)
        {
            delete mvMaterials[i];
            mvMaterials[i] = nullptr;
        }

        iLowLevelGraphics* pLowLevel = apGraphics != nullptr ? apGraphics->GetLowLevel() : nullptr;
        mvMaterials[eGuiMaterial_Diffuse] = new cGuiMaterial_Diffuse(pLowLevel);
        mvMaterials[eGuiMaterial_Alpha] = new cGuiMaterial_Alpha(pLowLevel);
        mvMaterials[eGuiMaterial_FontNormal] = new cGuiMaterial_FontNormal(pLowLevel);
        mvMaterials[eGuiMaterial_Additive] = new cGuiMaterial_Additive(pLowLevel);
        mvMaterials[eGuiMaterial_Modulative] = new cGuiMaterial_Modulative(pLowLevel);
        mvMaterials[eGuiMaterial_PremulAlpha] = new cGuiMaterial_PremulAlpha(pLowLevel);
    }

    iGuiMaterial* cGui::GetMaterial(eGuiMaterial aType) const
    {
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
        if (abAddToList)
            mlstGfxElements.push_back(pGfx);
        return pGfx;
    }
} // namespace vyr
