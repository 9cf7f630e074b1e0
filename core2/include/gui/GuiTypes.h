#pragma once
// Values shared by the GUI module and the code that hands it graphics.
namespace vyr
{
    // The six blend materials of GUI drawing. As the material of a draw call, LastEnum means
    // "use the element's own material".
    enum eGuiMaterial
    {
        eGuiMaterial_Diffuse,
        eGuiMaterial_Alpha,
        eGuiMaterial_FontNormal,
        eGuiMaterial_Additive,
        eGuiMaterial_Modulative,
        eGuiMaterial_PremulAlpha,
        eGuiMaterial_LastEnum,
    };
} // namespace vyr
