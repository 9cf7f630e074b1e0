#pragma once
// The six GUI blend materials. Each turns blending on with its own factors and leaves the
// state as it is afterwards, until the next material's BeforeRender.
#include "gui/GuiMaterial.h"

namespace vyr
{
    // Opaque: blending stays on, with factors one and zero.
    class cGuiMaterial_Diffuse : public iGuiMaterial
    {
    public:
        explicit cGuiMaterial_Diffuse(iLowLevelGraphics* apLowLevelGraphics)
            : iGuiMaterial(apLowLevelGraphics, "Diffuse")
        {
        }
        void BeforeRender() override;
        void AfterRender() override {}
    };

    class cGuiMaterial_Alpha : public iGuiMaterial
    {
    public:
        explicit cGuiMaterial_Alpha(iLowLevelGraphics* apLowLevelGraphics)
            : iGuiMaterial(apLowLevelGraphics, "Alpha")
        {
        }
        void BeforeRender() override;
        void AfterRender() override {}
    };

    class cGuiMaterial_FontNormal : public iGuiMaterial
    {
    public:
        explicit cGuiMaterial_FontNormal(iLowLevelGraphics* apLowLevelGraphics)
            : iGuiMaterial(apLowLevelGraphics, "FontNormal")
        {
        }
        void BeforeRender() override;
        void AfterRender() override {}
    };

    class cGuiMaterial_Additive : public iGuiMaterial
    {
    public:
        explicit cGuiMaterial_Additive(iLowLevelGraphics* apLowLevelGraphics)
            : iGuiMaterial(apLowLevelGraphics, "Additive")
        {
        }
        void BeforeRender() override;
        void AfterRender() override {}
    };

    class cGuiMaterial_Modulative : public iGuiMaterial
    {
    public:
        explicit cGuiMaterial_Modulative(iLowLevelGraphics* apLowLevelGraphics)
            : iGuiMaterial(apLowLevelGraphics, "Modulative")
        {
        }
        void BeforeRender() override;
        void AfterRender() override {}
    };

    // Colours already multiplied by their alpha. Known by the name "Alpha" as well.
    class cGuiMaterial_PremulAlpha : public iGuiMaterial
    {
    public:
        explicit cGuiMaterial_PremulAlpha(iLowLevelGraphics* apLowLevelGraphics)
            : iGuiMaterial(apLowLevelGraphics, "Alpha")
        {
        }
        void BeforeRender() override;
        void AfterRender() override {}
    };
} // namespace vyr
