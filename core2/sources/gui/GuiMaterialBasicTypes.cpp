/*
 * Each material chooses its blending in BeforeRender through one shared helper, which turns
 * blending on and then sets the source and destination factors.
 */
#include "gui/GuiMaterialBasicTypes.h"

#include "graphics/LowLevelGraphics.h"

namespace vyr
{
    namespace
    {
        void SetBlend(iLowLevelGraphics* apLowLevelGraphics, eBlendFunc aSrc, eBlendFunc aDest)
        {
            if (apLowLevelGraphics == nullptr)
                return;
            apLowLevelGraphics->SetBlendActive(true);
            apLowLevelGraphics->SetBlendFunc(aSrc, aDest);
        }
    } // namespace

    void cGuiMaterial_Diffuse::BeforeRender()
    {
        SetBlend(mpLowLevelGraphics, eBlendFunc_One, eBlendFunc_Zero);
    }

    void cGuiMaterial_Alpha::BeforeRender()
    {
        // A source of 0.8 with alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5.
        SetBlend(mpLowLevelGraphics, eBlendFunc_SrcAlpha, eBlendFunc_OneMinusSrcAlpha);
    }

    void cGuiMaterial_FontNormal::BeforeRender()
    {
        SetBlend(mpLowLevelGraphics, eBlendFunc_SrcAlpha, eBlendFunc_OneMinusSrcAlpha);
    }

    void cGuiMaterial_Additive::BeforeRender()
    {
        SetBlend(mpLowLevelGraphics, eBlendFunc_One, eBlendFunc_One);
    }

    void cGuiMaterial_Modulative::BeforeRender()
    {
        // Multiplies source and destination: 0.5 over 0.6 gives 0.3.
        SetBlend(mpLowLevelGraphics, eBlendFunc_DestColor, eBlendFunc_Zero);
    }

    void cGuiMaterial_PremulAlpha::BeforeRender()
    {
        // Expects colour already multiplied by alpha, so the source is not scaled again.
        SetBlend(mpLowLevelGraphics, eBlendFunc_One, eBlendFunc_OneMinusSrcAlpha);
    }
} // namespace vyr
