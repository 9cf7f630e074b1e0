// The texture units the renderers, material types and post effects bind, against the sampler
// defines of the shaders they draw with: each program's enum and its shader's "@define
// sampler_<name> <unit>" lines must name the same samplers on the same units.
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "graphics/RendererDeferred.h"
#include "graphics/ShaderTextureUnits.h"

using namespace vyr;

namespace
{
    // The trailing slash matters: shader file names are appended straight onto this string.
    const std::string kShaderDir = std::string(VYR_TEST_SOURCE_DIR) + "/../core2/shaders/";

    // Maps compare by content, so a row may list its samplers in any order and still equal what
    // was read from the shader.
    typedef std::map<std::string, int> tUnits;

    // Sampler name -> unit of every sampler define of the file; a name defined twice with two
    // units is reported as unit -1.
    tUnits SamplerDefines(const std::string& asFile)
    {
        // The whole file is read first and then split into lines, because the pattern below
        // describes one complete line.
        std::istringstream text(vyrtest::ReadFile(kShaderDir + asFile));
        // A line "@define sampler_aColorMap 0" gives the name "aColorMap" and the unit "0".
        // Leading blanks are allowed, and the trailing \s* also takes the carriage return that
        // getline leaves on files with CRLF line ends. Anything else on the line, such as comment
        // marks in front or text after the number, makes it no match, so the define is not
        // counted.
        const std::regex define(R"(^\s*@define\s+sampler_(\w+)\s+(\d+)\s*$)");
        tUnits units;
        std::string sLine;
        std::smatch match;
        while (std::getline(text, sLine))
        {
            // The captures in match point into sLine, so they must be used before the next getline
            // overwrites it.
            if (!std::regex_match(sLine, match, define))
                continue;
            // The pattern admits digits alone here, so stoi gets a number without a sign; it
            // throws if the number does not fit an int.
            const int lUnit = std::stoi(match[2]);
            // Repeating a define with the same unit is harmless: 2 and then 2 stays 2. With 2 and
            // then 3 the entry becomes -1, and it stays -1 whatever follows, since no parsed unit
            // can be negative.
            auto it = units.find(match[1]);
            if (it == units.end())
                units[match[1]] = lUnit;
            else if (it->second != lUnit)
                it->second = -1;
        }
        // A shader without sampler defines gives an empty map, which is how the second test tells
        // that it needs no row.
        return units;
    }

    // One row of the table: a shader and the units its program's enum gives to the samplers. It is
    // kept an aggregate so that the rows can be written as plain nested braces.
    struct cProgramUnits
    {
        // File name relative to kShaderDir, extension included; the second test compares it with
        // the bare names found in that directory.
        const char* msShader;
        tUnits mUnits;
    };

    // Both tests walk this same list, one from the rows to the shader files and the other from the
    // files to the rows.
    const std::vector<cProgramUnits>& Table()
    {
        // Built on the first call and kept until the program ends, so returning a reference is
        // fine. The enum constants convert to int as they enter the map. The two rows that use
        // eGameFlashUnit_Diffuse share one enum, so changing that unit means changing both of
        // their shaders.
        static const std::vector<cProgramUnits> vTable = {
            {"deferred_light_frag.glsl",
             {{"aColorMap", eDeferredLightUnit_Color},
              {"aNormalMap", eDeferredLightUnit_Normal},
              {"aDepthMap", eDeferredLightUnit_Depth},
              {"aExtraMap", eDeferredLightUnit_Extra},
              {"aAttenuationMap", eDeferredLightUnit_Attenuation},
              {"aGoboMap", eDeferredLightUnit_Gobo},
              {"aSpotFalloffMap", eDeferredLightUnit_SpotFalloff},
              {"aShadowMap", eDeferredLightUnit_ShadowMap},
              {"aShadowOffsetMap", eDeferredLightUnit_ShadowOffset}}},
            {"deferred_light_group_frag.glsl",
             {{"aColorMap", eDeferredLightGroupUnit_Color},
              {"aNormalMap", eDeferredLightGroupUnit_Normal},
              {"aDepthMap", eDeferredLightGroupUnit_Depth},
              {"aExtraMap", eDeferredLightGroupUnit_Extra},
              {"aAttenuationMap0", eDeferredLightGroupUnit_Attenuation0},
              {"aAttenuationMap1", eDeferredLightGroupUnit_Attenuation1},
              {"aAttenuationMap2", eDeferredLightGroupUnit_Attenuation2},
              {"aAttenuationMap3", eDeferredLightGroupUnit_Attenuation3}}},
            {"deferred_light_box_frag.glsl",
             {{"aColorMap", eDeferredLightBoxUnit_Color},
              {"aSSAOMap", eDeferredLightBoxUnit_SSAO}}},
            {"deferred_fog_frag.glsl", {{"aDepthMap", eDeferredFogUnit_Depth}}},
            {"deferred_unpack_depth_frag.glsl", {{"aDepthMap", eDeferredUnpackDepthUnit_Depth}}},
            {"deferred_ssao_render_frag.glsl",
             {{"aDepthMap", eDeferredSSAORenderUnit_Depth},
              {"aScatterDisk", eDeferredSSAORenderUnit_ScatterDisk}}},
            {"deferred_ssao_blur_frag.glsl",
             {{"aSSAOMap", eDeferredSSAOBlurUnit_SSAO},
              {"aDepthMap", eDeferredSSAOBlurUnit_Depth}}},
            {"deferred_edge_smooth_frag.glsl",
             {{"aColorMap", eDeferredEdgeSmoothUnit_Color},
              {"aDepthMap", eDeferredEdgeSmoothUnit_Depth},
              {"aNormalMap", eDeferredEdgeSmoothUnit_Normal}}},
            {"deferred_gbuffer_skybox_frag.glsl", {{"aSkyMap", eDeferredSkyBoxUnit_Sky}}},
            {"deferred_illumination_frag.glsl",
             {{"illuminationMap", eDeferredIlluminationUnit_Illumination}}},
            {"deferred_base_frag.glsl",
             {{"diffuseMap", eDeferredBaseUnit_Diffuse},
              {"alphaMap", eDeferredBaseUnit_Alpha},
              {"dissolveMap", eDeferredBaseUnit_Dissolve},
              {"dissolveAlphaMap", eDeferredBaseUnit_DissolveAlpha}}},
            {"deferred_gbuffer_solid_frag.glsl",
             {{"diffuseMap", eGBufferSolidUnit_Diffuse},
              {"normalMap", eGBufferSolidUnit_Normal},
              {"specularMap", eGBufferSolidUnit_Specular},
              {"heightMap", eGBufferSolidUnit_Height},
              {"envMap", eGBufferSolidUnit_Env},
              {"envMapAlphaMap", eGBufferSolidUnit_EnvAlpha}}},
            {"deferred_decal_frag.glsl", {{"diffuseMap", eDecalUnit_Diffuse}}},
            {"deferred_transparent_frag.glsl",
             {{"diffuseMap", eTransparentUnit_Diffuse},
              {"normalMap", eTransparentUnit_Normal},
              {"refractionMap", eTransparentUnit_Refraction},
              {"envMap", eTransparentUnit_Env},
              {"envMapAlphaMap", eTransparentUnit_EnvAlpha}}},
            {"game_object_flash_frag.glsl", {{"aDiffuseMap", eGameFlashUnit_Diffuse}}},
            {"game_enemy_darkness_glow_frag.glsl", {{"aDiffuseMap", eGameFlashUnit_Diffuse}}},
            {"game_outline_frag.glsl", {{"aAlphaMap", eGameOutlineUnit_Alpha}}},
            {"inventory_screen_effect_frag.glsl", {{"aScreenMap", eInventoryEffectUnit_Screen}}},
            {"posteffect_insanity_frag.glsl",
             {{"aScreenMap", eInsanityUnit_Screen},
              {"aAmpMap0", eInsanityUnit_AmpMap0},
              {"aAmpMap1", eInsanityUnit_AmpMap1},
              {"aZoomMap", eInsanityUnit_Zoom}}},
            {"water_surface_frag.glsl",
             {{"diffuseMap", eWaterSurfaceUnit_Diffuse},
              {"normalMap", eWaterSurfaceUnit_Normal},
              {"refractionMap", eWaterSurfaceUnit_Refraction},
              {"envMap", eWaterSurfaceUnit_Env},
              {"reflectionMap", eWaterSurfaceUnit_Reflection}}},
            {"posteffect_bloom_blur_frag.glsl", {{"aDiffuseMap", eBloomBlurUnit_Diffuse}}},
            {"posteffect_bloom_add_frag.glsl",
             {{"aBlurMap", eBloomAddUnit_Blur}, {"aDiffuseMap", eBloomAddUnit_Diffuse}}},
            {"posteffect_color_conv_tex_frag.glsl",
             {{"aDiffuseMap", eColorConvTexUnit_Diffuse}, {"aConvMap", eColorConvTexUnit_Conv}}},
            {"posteffect_image_trail_frag.glsl", {{"aDiffuseMap", eImageTrailUnit_Diffuse}}},
            {"posteffect_radial_blur_frag.glsl", {{"aDiffuseMap", eRadialBlurUnit_Diffuse}}},
        };
        return vTable;
    }
} // namespace

TEST(ShaderTextureUnits, EveryProgramsEnumMatchesItsShadersSamplerDefines)
{
    for (const cProgramUnits& program : Table())
    {
        // Without the trace a failed comparison would show two maps but not the shader they belong
        // to.
        SCOPED_TRACE(program.msShader);
        // A missing file ends the test here, so the rows after it go unchecked until the name is
        // put right. A wrong unit below is reported and the loop goes on.
        ASSERT_TRUE(vyrtest::FileExists(kShaderDir + program.msShader));
        // The maps must be equal as a whole: a sampler found on just one side fails in the same
        // way as one with a different unit or a -1 from conflicting defines.
        EXPECT_EQ(program.mUnits, SamplerDefines(program.msShader));
    }
}

// A new shader with samplers gets its program's enum and a row above.
TEST(ShaderTextureUnits, EveryShaderWithSamplersHasARow)
{
    // Names are gathered first so that each shader file needs one lookup instead of a walk through
    // the table. A set holds a name once, so count gives 0 or 1.
    std::set<std::string> vListed;
    for (const cProgramUnits& program : Table())
        vListed.insert(program.msShader);
    int lShaders = 0;
    // The iterator does not go down into subdirectories, and it throws if the directory does not
    // exist. Its order is unspecified, so nothing below depends on it.
    for (const auto& entry : std::filesystem::directory_iterator(kShaderDir))
    {
        const std::string sName = entry.path().filename().string();
        // The extension includes its dot and is compared with case, so other files in the
        // directory are passed over.
        if (entry.path().extension() != ".glsl")
            continue;
        // Counted before the sampler check, so shaders that need no row count too.
        ++lShaders;
        if (!SamplerDefines(sName).empty())
        {
            EXPECT_EQ(1u, vListed.count(sName)) << sName;
        }
    }
    // With no shader found the loop would check nothing and the test would pass; this makes a
    // wrong directory show up as a failure.
    EXPECT_GT(lShaders, 0) << kShaderDir;
}
