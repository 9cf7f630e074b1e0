#pragma once
// The texture unit of every sampler of the renderers', material types' and post effects'
// programs, one enum per program. The GLSL side binds each sampler with "@define sampler_<name>
// <unit>"; the graphics tests read those defines from core2/shaders and compare them with these
// values, so the two sides cannot drift apart.

namespace vyr
{
    // deferred_light_frag.glsl: point and spot lights. The gobo and the spot falloff map are
    // never bound together.
    enum eDeferredLightUnit
    {
        eDeferredLightUnit_Color = 0,
        eDeferredLightUnit_Normal = 1,
        eDeferredLightUnit_Depth = 2,
        eDeferredLightUnit_Extra = 3,
        eDeferredLightUnit_Attenuation = 4,
        eDeferredLightUnit_Gobo = 5,
        eDeferredLightUnit_SpotFalloff = 5,
        eDeferredLightUnit_ShadowMap = 6,
        eDeferredLightUnit_ShadowOffset = 7
    };

    // deferred_light_box_frag.glsl
    enum eDeferredLightBoxUnit
    {
        eDeferredLightBoxUnit_Color = 0,
        eDeferredLightBoxUnit_SSAO = 5
    };

    // deferred_fog_frag.glsl
    enum eDeferredFogUnit
    {
        eDeferredFogUnit_Depth = 0
    };

    // deferred_unpack_depth_frag.glsl
    enum eDeferredUnpackDepthUnit
    {
        eDeferredUnpackDepthUnit_Depth = 0
    };

    // deferred_ssao_render_frag.glsl
    enum eDeferredSSAORenderUnit
    {
        eDeferredSSAORenderUnit_Depth = 0,
        eDeferredSSAORenderUnit_ScatterDisk = 1
    };

    // deferred_ssao_blur_frag.glsl
    enum eDeferredSSAOBlurUnit
    {
        eDeferredSSAOBlurUnit_SSAO = 0,
        eDeferredSSAOBlurUnit_Depth = 1
    };

    // deferred_edge_smooth_frag.glsl
    enum eDeferredEdgeSmoothUnit
    {
        eDeferredEdgeSmoothUnit_Color = 0,
        eDeferredEdgeSmoothUnit_Depth = 1,
        eDeferredEdgeSmoothUnit_Normal = 2
    };

    // deferred_gbuffer_skybox_frag.glsl
    enum eDeferredSkyBoxUnit
    {
        eDeferredSkyBoxUnit_Sky = 0
    };

    // deferred_illumination_frag.glsl, the illumination pass's program.
    enum eDeferredIlluminationUnit
    {
        eDeferredIlluminationUnit_Illumination = 0
    };

    // deferred_base_frag.glsl: the solid materials' depth pass and the simple renderer. The
    // diffuse map (simple renderer) and the alpha map (depth pass) are never bound together.
    enum eDeferredBaseUnit
    {
        eDeferredBaseUnit_Diffuse = 0,
        eDeferredBaseUnit_Alpha = 0,
        eDeferredBaseUnit_Dissolve = 1,
        eDeferredBaseUnit_DissolveAlpha = 2
    };

    // deferred_gbuffer_solid_frag.glsl: the solid materials' G-buffer pass.
    enum eGBufferSolidUnit
    {
        eGBufferSolidUnit_Diffuse = 0,
        eGBufferSolidUnit_Normal = 1,
        eGBufferSolidUnit_Specular = 2,
        eGBufferSolidUnit_Height = 3,
        eGBufferSolidUnit_Env = 4,
        eGBufferSolidUnit_EnvAlpha = 5
    };

    // deferred_decal_frag.glsl
    enum eDecalUnit
    {
        eDecalUnit_Diffuse = 0
    };

    // deferred_transparent_frag.glsl: the translucent materials' colour and illumination passes.
    enum eTransparentUnit
    {
        eTransparentUnit_Diffuse = 0,
        eTransparentUnit_Normal = 1,
        eTransparentUnit_Refraction = 2,
        eTransparentUnit_Env = 3,
        eTransparentUnit_EnvAlpha = 4
    };

    // water_surface_frag.glsl. A cube map reflects in place of the reflection render, so the two
    // share a unit.
    enum eWaterSurfaceUnit
    {
        eWaterSurfaceUnit_Diffuse = 0,
        eWaterSurfaceUnit_Normal = 1,
        eWaterSurfaceUnit_Refraction = 2,
        eWaterSurfaceUnit_Env = 3,
        eWaterSurfaceUnit_Reflection = 3
    };

    // posteffect_bloom_blur_frag.glsl, also the pause menu's blur
    enum eBloomBlurUnit
    {
        eBloomBlurUnit_Diffuse = 0
    };

    // posteffect_bloom_add_frag.glsl
    enum eBloomAddUnit
    {
        eBloomAddUnit_Blur = 0,
        eBloomAddUnit_Diffuse = 1
    };

    // posteffect_color_conv_tex_frag.glsl
    enum eColorConvTexUnit
    {
        eColorConvTexUnit_Diffuse = 0,
        eColorConvTexUnit_Conv = 1
    };

    // posteffect_image_trail_frag.glsl
    enum eImageTrailUnit
    {
        eImageTrailUnit_Diffuse = 0
    };

    // posteffect_radial_blur_frag.glsl
    enum eRadialBlurUnit
    {
        eRadialBlurUnit_Diffuse = 0
    };

    //------------------------------------------------------------------
    // The game's programs, whose shaders sit with the engine's.

    // game_object_flash_frag.glsl and game_enemy_darkness_glow_frag.glsl
    enum eGameFlashUnit
    {
        eGameFlashUnit_Diffuse = 0
    };

    // game_outline_frag.glsl
    enum eGameOutlineUnit
    {
        eGameOutlineUnit_Alpha = 0
    };

    // posteffect_insanity_frag.glsl
    enum eInsanityUnit
    {
        eInsanityUnit_Screen = 0,
        eInsanityUnit_AmpMap0 = 1,
        eInsanityUnit_AmpMap1 = 2,
        eInsanityUnit_Zoom = 3
    };

    // inventory_screen_effect_frag.glsl
    enum eInventoryEffectUnit
    {
        eInventoryEffectUnit_Screen = 0
    };
} // namespace vyr
