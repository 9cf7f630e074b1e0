// The water material type over the real driver: declarations, variables and the material
// fields they set, masks, units, blend mode and flags with refraction on and off, what it
// uploads, and that each of its programs links and reads only uniforms it uploads.
#include "graphics/MaterialType_Water.h"

#include "MaterialTypeTranslucentTestSupport.h"
#include "graphics/ProgramComboManager.h"
#include "scene/World.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Test-side copy of the feature bits in a program's user value. They combine by OR, so
    // reflection with fading in the fog pass is 1 + 4 + 8 = 13, and four bits give masks 0 to 15.
    const int kReflection = 1, kCubeMapReflection = 2, kFading = 4, kFog = 8;

    // Returns -1 when the material has no program for the mode. No valid mask is negative, so a
    // missing program fails the comparison instead of crashing the test.
    int MaskOf(cMaterial* apMaterial, eMaterialRenderMode aMode)
    {
        iGpuProgram* pProgram = apMaterial->GetProgram(0, aMode);
        return pProgram ? pProgram->GetUserValue() : -1;
    }

    // Keeps up to two loaded types per test, one for each refraction setting. gtest builds a new
    // fixture object for each test, so both pointers start out null.
    class WaterTypeTest : public MaterialTypeTest
    {
    protected:
        // The refraction setting is read when the type loads, so each setting gets its type.
        cMaterialType_Water* Type(bool abRefraction)
        {
            // Assigned on each call, even when the type is already cached, because the uploads
            // also depend on the setting at draw time. The static flag therefore follows the last
            // Type() call, and a test has to call Type() with the setting it wants before it
            // uploads.
            iRenderer::mbRefractionEnabled = abRefraction;
            // A reference to the member pointer, so that the assignment below fills the cache and
            // not a local copy.
            cMaterialType_Water*& pType = abRefraction ? mpWithRefraction : mpWithoutRefraction;
            if (pType == nullptr)
                pType = MakeType<cMaterialType_Water>("water");
            return pType;
        }

        cMaterialType_Water* mpWithRefraction = nullptr;
        cMaterialType_Water* mpWithoutRefraction = nullptr;
    };
} // namespace

TEST_F(WaterTypeTest, DeclaresItsFlagsTexturesVariablesAndRow)
{
    cMaterialType_Water* pType = Type(true);
    EXPECT_TRUE(pType->IsTranslucent());
    EXPECT_FALSE(pType->IsDecal());
    EXPECT_FALSE(pType->SupportsHWSkinning());
    // Modes 2 and 3 are the two diffuse passes; no other mode may ask for type specific data.
    for (int lMode = 0; lMode < eMaterialRenderMode_LastEnum; ++lMode)
        EXPECT_EQ(lMode == 2 || lMode == 3, pType->HasTypeSpecifics(eMaterialRenderMode(lMode)));

    EXPECT_EQ((tMaterialTextureTypeVec{eMaterialTexture_Diffuse, eMaterialTexture_NMap,
                                       eMaterialTexture_CubeMap}),
              pType->GetUsedTextures());

    // The order counts: the checks below go by index, with the eight floats first and the three
    // booleans last.
    const char* vNames[] = {"RefractionScale",     "FrenselBias",
                            "FrenselPow",          "WaveSpeed",
                            "WaveAmplitude",       "WaveFreq",
                            "ReflectionFadeStart", "ReflectionFadeEnd",
                            "HasReflection",       "OcclusionCullWorldReflection",
                            "LargeSurface"};
    // Has to stop the test on a mismatch, since the loop dereferences the variable at each of
    // these indices.
    ASSERT_EQ(11, pType->GetUserVariableNum());
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(vNames[i], pType->GetUserVariable(i)->msName) << i;
        EXPECT_EQ(i < 8 ? eVariableType_Float : eVariableType_Bool,
                  pType->GetUserVariable(i)->mType)
            << i;
    }
    // The tool default of LargeSurface is true; a file without it loads false (below).
    EXPECT_EQ("true", pType->GetUserVariable("LargeSurface")->msValue);

    const cProgramComboSettings* pRow = pType->GetProgramManager()->GetSettings(2);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ("water_surface_frag.glsl", pRow->msFragShader);
    // One combination for each mask of the four feature bits: 2^4 = 16.
    EXPECT_EQ(16, pType->GetProgramManager()->GetCombinationNum(2));
    // Collects the define names into a set, so the order in the row does not matter. A set also
    // hides duplicates; the reload test covers those by comparing the row's size.
    auto defines = [](const cProgramComboSettings* apRow)
    {
        std::set<std::string> setNames;
        for (const cProgramComboSettingsVar& var : apRow->mvVariables)
            setNames.insert(var.msName);
        return setNames;
    };
    std::set<std::string> setBase = {"UseUv", "UseNormals", "UseVertexPosition",
                                     "UseRefractionEdgeCheck", "UseNormalMapping"};
    std::set<std::string> setRefraction = setBase;
    setRefraction.insert("UseRefraction");
    EXPECT_EQ(setRefraction, defines(pRow));
    // Type(false) also switches the static refraction setting off, so anything added after this
    // line that needs refraction has to call Type(true) again.
    EXPECT_EQ(setBase, defines(Type(false)->GetProgramManager()->GetSettings(2)));
}

TEST_F(WaterTypeTest, VariablesFillTheRecordAndTheMaterial)
{
    cMaterialType_Water* pType = Type(true);
    // Made without any variables, so the checks that follow see the values used when a material
    // file leaves everything out.
    cMaterial* pDefaults = MakeMaterial(pType, 0);
    // The cast is valid only because the material was made with the water type, which creates this
    // record.
    auto* pVars = static_cast<cMaterialType_Water_Vars*>(pDefaults->GetVars());
    EXPECT_TRUE(pVars->mbHasReflection);
    EXPECT_FLOAT_EQ(0.1f, pVars->mfRefractionScale);
    EXPECT_FLOAT_EQ(0, pVars->mfReflectionFadeEnd);
    EXPECT_FLOAT_EQ(1, pVars->mfWaveFreq);
    EXPECT_TRUE(pDefaults->GetWorldReflectionOcclusionTest());
    EXPECT_FLOAT_EQ(0, pDefaults->GetMaxReflectionDistance());
    EXPECT_FALSE(pDefaults->GetLargeTransparentSurface());

    // Where a default is checked above, the value here differs from it, so a variable that is not
    // read keeps its default and fails. HasReflection, for example, goes from true to false and
    // WaveFreq from 1 to 4.
    cMaterial* pSet = MakeMaterial(pType, 0,
                                   {{"HasReflection", "false"},
                                    {"RefractionScale", "0.3"},
                                    {"FrenselBias", "0.4"},
                                    {"FrenselPow", "5"},
                                    {"ReflectionFadeStart", "10"},
                                    {"ReflectionFadeEnd", "30"},
                                    {"WaveSpeed", "2"},
                                    {"WaveAmplitude", "3"},
                                    {"WaveFreq", "4"},
                                    {"OcclusionCullWorldReflection", "false"},
                                    {"LargeSurface", "true"}});
    EXPECT_FALSE(pSet->GetWorldReflectionOcclusionTest());
    // Taken from ReflectionFadeEnd, and set even though this material has HasReflection off.
    EXPECT_FLOAT_EQ(30, pSet->GetMaxReflectionDistance());
    EXPECT_TRUE(pSet->GetLargeTransparentSurface());

    // The caller owns the returned object, so the unique_ptr frees it at the end of the test.
    std::unique_ptr<cResourceVarsObject> pOut(pSet->GetVarsObject());
    EXPECT_EQ(11u, pOut->GetVarMap().size());
    // The fallback passed to each getter below differs from the expected value, so an entry
    // missing from the map fails instead of passing by chance.
    EXPECT_FALSE(pOut->GetVarBool("HasReflection", true));
    EXPECT_FLOAT_EQ(0.3f, pOut->GetVarFloat("RefractionScale", 0));
    EXPECT_FLOAT_EQ(10, pOut->GetVarFloat("ReflectionFadeStart", 0));
    EXPECT_FLOAT_EQ(30, pOut->GetVarFloat("ReflectionFadeEnd", 0));
    EXPECT_FLOAT_EQ(4, pOut->GetVarFloat("WaveFreq", 0));
    EXPECT_FALSE(pOut->GetVarBool("OcclusionCullWorldReflection", true));
    EXPECT_TRUE(pOut->GetVarBool("LargeSurface", false));
}

TEST_F(WaterTypeTest, MaterialsGetMasksUnitsBlendAndFlags)
{
    const unsigned D = TexBit(eMaterialTexture_Diffuse), N = TexBit(eMaterialTexture_NMap),
                   C = TexBit(eMaterialTexture_CubeMap);
    // One material setup with its expected results. The fading bit depends on ReflectionFadeEnd
    // alone and is set even without refraction: the first case gives 4, or 4 + 8 = 12 in the fog
    // pass. The two reflection bits need refraction. The cube map bit then follows the texture
    // even when HasReflection is false, while world reflection needs HasReflection and no cube
    // map.
    struct Case
    {
        const char* msName;
        bool mbRefraction;
        unsigned mlTextures;
        std::map<std::string, std::string> mVars;
        int mlMask; // Diffuse; DiffuseFog adds kFog
        bool mbWorldReflection;
    } vCases[] = {
        {"refraction off: multiplied, never reflects",
         false,
         D | N | C,
         {{"ReflectionFadeEnd", "30"}},
         kFading,
         false},
        {"refraction off, plain", false, D | N, {}, 0, false},
        {"world reflection", true, D | N, {}, kReflection, true},
        {"cube map reflection", true, D | N | C, {}, kReflection | kCubeMapReflection, false},
        {"no reflection still marks the cube map",
         true,
         D | C,
         {{"HasReflection", "false"}},
         kCubeMapReflection,
         false},
        {"fading",
         true,
         D,
         {{"ReflectionFadeStart", "10"}, {"ReflectionFadeEnd", "30"}},
         kReflection | kFading,
         true},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        cMaterial* pMaterial = MakeMaterial(Type(c.mbRefraction), c.mlTextures, c.mVars);
        EXPECT_EQ(c.mlMask, MaskOf(pMaterial, eMaterialRenderMode_Diffuse));
        EXPECT_EQ(c.mlMask | kFog, MaskOf(pMaterial, eMaterialRenderMode_DiffuseFog));
        // The modes outside the two diffuse passes must have no program at all.
        for (int lMode : {0, 1, 4, 5, 6})
            EXPECT_EQ(nullptr, pMaterial->GetProgram(0, eMaterialRenderMode(lMode))) << lMode;

        // Without refraction the surface can only tint what is already on screen, so it
        // multiplies. With refraction the program reads the background copy itself and its result
        // replaces the pixel.
        EXPECT_EQ(c.mbRefraction ? eMaterialBlendMode_None : eMaterialBlendMode_Mul,
                  pMaterial->GetBlendMode());
        EXPECT_EQ(c.mbRefraction, pMaterial->GetHasRefraction());
        EXPECT_EQ(c.mbRefraction, pMaterial->GetUseRefractionEdgeCheck());
        EXPECT_EQ(c.mbWorldReflection, pMaterial->GetHasWorldReflection());
        EXPECT_FALSE(pMaterial->GetHasTranslucentIllumination());
        EXPECT_TRUE(pMaterial->GetHasMaterialSpecifics(eMaterialRenderMode_Diffuse));
        EXPECT_TRUE(pMaterial->GetHasMaterialSpecifics(eMaterialRenderMode_DiffuseFog));
        EXPECT_FALSE(pMaterial->GetHasObjectSpecifics(eMaterialRenderMode_Diffuse));

        // The texture expected for a type: the fixture's texture if the case supplies it,
        // otherwise null.
        auto tex = [&](eMaterialTexture aType)
        { return (c.mlTextures & TexBit(aType)) ? Texture(aType) : nullptr; };
        // Units 2 and 3 hold the renderer's copies only with refraction; a cube map takes 3.
        iRenderer* pDeferred = mpGraphics->GetRenderer(eRenderer_Deferred);
        // The test may run without a deferred renderer; the expected unit is then null, just as
        // with refraction off.
        iTexture* pUnit2 =
            c.mbRefraction && pDeferred ? pDeferred->GetRefractionTexture() : nullptr;
        iTexture* pUnit3 = nullptr;
        // The cube map goes first and the renderer's reflection texture fills in only when there
        // is none. With refraction off the unit stays empty even if the material has a cube map,
        // as in the first case.
        if (c.mbRefraction)
            pUnit3 = tex(eMaterialTexture_CubeMap)
                         ? tex(eMaterialTexture_CubeMap)
                         : (pDeferred ? pDeferred->GetReflectionTexture() : nullptr);
        // Indexed by unit in the loop below, so it needs at least kMaterialTextureUnits entries.
        iTexture* vUnits[8] = {tex(eMaterialTexture_Diffuse),
                               tex(eMaterialTexture_NMap),
                               pUnit2,
                               pUnit3,
                               nullptr,
                               nullptr,
                               nullptr,
                               nullptr};
        for (int lUnit = 0; lUnit < kMaterialTextureUnits; ++lUnit)
        {
            EXPECT_EQ(vUnits[lUnit],
                      pMaterial->GetTextureInUnit(eMaterialRenderMode_Diffuse, lUnit));
            EXPECT_EQ(vUnits[lUnit],
                      pMaterial->GetTextureInUnit(eMaterialRenderMode_DiffuseFog, lUnit));
            // The Z pass still reports the diffuse texture on unit 0, although the water type has
            // no program for that mode.
            EXPECT_EQ(lUnit == 0 ? tex(eMaterialTexture_Diffuse) : nullptr,
                      pMaterial->GetTextureInUnit(eMaterialRenderMode_Z, lUnit));
            EXPECT_EQ(nullptr,
                      pMaterial->GetTextureInUnit(eMaterialRenderMode_Illumination, lUnit));
        }
    }
}

TEST_F(WaterTypeTest, MaterialDataUploadsWavesFogAndReflection)
{
    cFrustum frustum;
    // Becomes a quarter turn. Its transpose differs from it in sign, so uploading the view
    // rotation without inverting it would be noticed.
    cMatrixf mtxView = cMatrixf::Identity;
    mtxView.m[0][1] = 1; // rotation part that is not symmetric
    mtxView.m[1][0] = -1;
    mtxView.m[0][0] = 0;
    mtxView.m[1][1] = 0;
    frustum.SetupPerspectiveProj(cMatrixf::Identity, mtxView, 100, 0.1f, 1, 1, cVector3f(0));
    cTestRenderer renderer;
    renderer.SetFrustum(&frustum);
    // Width and height differ on purpose in the arithmetic: a refraction scale of 0.2 gives 200
    // from the width but would give 100 from the height.
    renderer.SetTargetSize(cVector2l(1000, 500));
    renderer.Update(2.5f);
    cWorld world("w", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    world.SetFogStart(2);
    world.SetFogEnd(12);
    world.SetFogFalloffExp(0.5f);
    world.SetFogColor(cColor(0.25f, 0.5f, 0.75f, 0.5f));
    renderer.SetWorld(&world);
    // Read when the reflection uniform is uploaded, so it has to be set before the first
    // UploadedIds call. A divisor of 4 gives 0.25 on both axes.
    iRenderer::mlReflectionSizeDiv = 4;

    // Stores the values by uniform id in place of a real program. Each UploadedIds call starts
    // from an empty record, so Get() shows only the latest upload and has to be read before the
    // next one.
    cRecordingProgram program;
    std::map<std::string, std::string> vars = {{"WaveSpeed", "2"},
                                               {"WaveAmplitude", "0.5"},
                                               {"WaveFreq", "3"},
                                               {"RefractionScale", "0.2"},
                                               {"FrenselBias", "0.3"},
                                               {"FrenselPow", "6"},
                                               {"ReflectionFadeStart", "10"},
                                               {"ReflectionFadeEnd", "30"}};
    const unsigned C = TexBit(eMaterialTexture_CubeMap);

    // World reflection with fading.
    cMaterial* pWorldRefl = MakeMaterial(Type(true), 0, vars);
    // Id 2, the inverse view rotation, is absent because it belongs to cube maps; id 3 is the
    // world reflection's counterpart.
    EXPECT_EQ((std::set<int>{0, 1, 3, 4, 5, 6, 7, 8, 9, 10}),
              UploadedIds(pWorldRefl, eMaterialRenderMode_Diffuse, &renderer, program));
    // Time multiplied by WaveSpeed: 2.5 * 2 = 5.
    EXPECT_EQ(std::vector<float>({5.0f}), program.Get(0));
    EXPECT_EQ(std::vector<float>({200.0f}), program.Get(1));
    EXPECT_EQ(std::vector<float>({0.25f, 0.25f}), program.Get(3));
    EXPECT_EQ(std::vector<float>({0.3f, 6.0f}), program.Get(4));
    // The negated start, and start minus end: -10 and 10 - 30 = -20.
    EXPECT_EQ(std::vector<float>({-10.0f, -20.0f}), program.Get(5));
    // The amplitude is scaled by 0.04 before upload: 0.5 * 0.04 = 0.02. The product is rounded,
    // hence the float comparison.
    EXPECT_FLOAT_EQ(0.02f, program.Get(6)[0]);
    // The frequency is scaled by 10: 3 * 10 = 30.
    EXPECT_EQ(std::vector<float>({30.0f}), program.Get(7));
    // Fog goes up in both passes.
    EXPECT_EQ(std::vector<float>({2.0f, 10.0f}), program.Get(8));
    EXPECT_EQ(std::vector<float>({0.25f, 0.5f, 0.75f, 0.5f}), program.Get(9));
    EXPECT_EQ(std::vector<float>({0.5f}), program.Get(10));
    EXPECT_EQ(UploadedIds(pWorldRefl, eMaterialRenderMode_Diffuse, &renderer, program),
              UploadedIds(pWorldRefl, eMaterialRenderMode_DiffuseFog, &renderer, program));

    // A cube map sends the inverse view rotation instead of the map size.
    cMaterial* pCube = MakeMaterial(Type(true), C, vars);
    EXPECT_EQ((std::set<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10}),
              UploadedIds(pCube, eMaterialRenderMode_Diffuse, &renderer, program));
    cMatrixf mtxR = mtxView.GetRotation().GetTranspose();
    EXPECT_EQ(std::vector<float>(mtxR.v, mtxR.v + 16), program.Get(2));
    // An untransposed view rotation would give -1 here.
    EXPECT_EQ(1.0f, program.Get(2)[4]); // R[1][0] = V[0][1]

    // No reflection: neither the Fresnel pair nor a reflection uniform.
    std::map<std::string, std::string> noReflection = vars;
    // The cube map and the fade distances stay set, which shows that HasReflection alone drops ids
    // 2 to 5.
    noReflection["HasReflection"] = "false";
    cMaterial* pNone = MakeMaterial(Type(true), C, noReflection);
    EXPECT_EQ((std::set<int>{0, 1, 6, 7, 8, 9, 10}),
              UploadedIds(pNone, eMaterialRenderMode_Diffuse, &renderer, program));

    // Refraction off at draw time: no reflection uploads either.
    cMaterial* pOff = MakeMaterial(Type(false), 0, vars);
    EXPECT_EQ((std::set<int>{0, 1, 6, 7, 8, 9, 10}),
              UploadedIds(pOff, eMaterialRenderMode_DiffuseFog, &renderer, program));
    // Other passes upload nothing.
    program.Clear();
    // Type(true) switches refraction back on and the material is one that uploads reflection data,
    // so an empty record can only be due to the pass. The record is cleared by hand because this
    // call does not go through UploadedIds.
    Type(true)->SetupMaterialSpecificData(eMaterialRenderMode_Illumination, &program, pCube,
                                          &renderer);
    EXPECT_TRUE(program.Ids().empty());
}

// Mend: the fading (and every reflection uniform) is read only where it is uploaded. Every
// combination of refraction, reflection, cube map and fading, in both passes, links and
// reads nothing its material does not upload; all 16 masks of both define sets come up.
TEST_F(WaterTypeTest, EveryVariantReadsOnlyUploadedUniforms)
{
    cFrustum frustum;
    frustum.SetupPerspectiveProj(cMatrixf::Identity, cMatrixf::Identity, 100, 0.1f, 1, 1,
                                 cVector3f(0));
    cTestRenderer renderer;
    renderer.SetFrustum(&frustum);
    renderer.SetTargetSize(cVector2l(640, 480));
    cWorld world("w", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    renderer.SetWorld(&world);
    cRecordingProgram recorder;

    // Pairs the mask with the setting, because the same mask occurs in both define sets and has to
    // count once for each.
    std::set<std::pair<bool, int>> setMasks;
    for (int lCase = 0; lCase < 16; ++lCase)
    {
        // Each bit of the case number is one switch. Case 11 = 1 + 2 + 8 is refraction, reflection
        // and fading without a cube map, which gives mask 5 in the plain pass and 13 with fog.
        bool bRefraction = lCase & 1, bReflection = lCase & 2, bCube = lCase & 4,
             bFading = lCase & 8;
        // The start distance stays at 5 in all cases; an end of 0 is what turns fading off.
        std::map<std::string, std::string> vars = {
            {"HasReflection", bReflection ? "true" : "false"},
            {"ReflectionFadeStart", "5"},
            {"ReflectionFadeEnd", bFading ? "20" : "0"}};
        // The Type() call here also sets the refraction flag that the uploads later in this
        // iteration rely on.
        cMaterial* pMaterial =
            MakeMaterial(Type(bRefraction),
                         TexBit(eMaterialTexture_Diffuse) | TexBit(eMaterialTexture_NMap) |
                             (bCube ? TexBit(eMaterialTexture_CubeMap) : 0),
                         vars);
        for (eMaterialRenderMode mode :
             {eMaterialRenderMode_Diffuse, eMaterialRenderMode_DiffuseFog})
        {
            iGpuProgram* pProgram = pMaterial->GetProgram(0, mode);
            // A variant that fails to compile or link shows up as a null program, and the log then
            // holds the reason.
            ASSERT_NE(nullptr, pProgram) << lCase << " " << mode << "\n" << mLog.Text();
            setMasks.insert({bRefraction, pProgram->GetUserValue()});
            std::set<std::string> setUploaded =
                Names(UploadedIds(pMaterial, mode, &renderer, recorder), kWaterVarNames);
            // Checked in one direction only. An upload the variant does not read is harmless, but
            // a uniform that is read and never uploaded keeps whatever value the program last
            // held, or zero after linking.
            for (const std::string& sRead : ActiveUniforms(pProgram))
                EXPECT_TRUE(setUploaded.count(sRead))
                    << pProgram->GetName() << " (case " << lCase << ") reads " << sRead
                    << ", uploaded: " << Join(setUploaded);
        }
    }
    // Refraction off never sets the two reflection bits: 4 masks there, 16 with it.
    EXPECT_EQ(20u, setMasks.size());
}

// Flat water (a flat normal map) over a uniform background: without refraction the program
// gives the tint for the renderer to multiply; with it, the refraction copy on unit 2 seen
// through the tint. Wrong sampler units or a broken path show up as other colours.
TEST_F(WaterTypeTest, FlatWaterDrawsTintOrTintedBackground)
{
    const unsigned char vTint[4] = {255, 128, 64, 255};
    // Decodes to a normal of about (0, 0, 1): 128 / 255 * 2 - 1 is roughly 0.004, close enough to
    // flat for the tolerance below.
    const unsigned char vFlat[4] = {128, 128, 255, 255};
    for (bool bRefraction : {false, true})
    {
        SCOPED_TRACE(bRefraction);
        // Mask 0 leaves out reflection, fading and fog. No material is involved, so the uniforms
        // and textures have to be set by hand, using the ids and units the material would use.
        iGpuProgram* pProgram = Type(bRefraction)->GetProgramManager()->GenerateProgram(2, 0);
        ASSERT_NE(nullptr, pProgram) << mLog.Text();
        pProgram->SetFloat(0, 0.5f);  // afT
        pProgram->SetFloat(1, 4.0f);  // afRefractionScale
        pProgram->SetFloat(6, 0.04f); // afWaveAmplitude
        pProgram->SetFloat(7, 10.0f); // afWaveFreq

        GLuint vTextures[2] = {BindColorTexture(0, vTint), BindColorTexture(1, vFlat)};
        // The copied screen: uniform blue-green with full alpha (inside the surface).
        const unsigned char vScreen[4] = {0, 200, 255, 255};
        GLuint lRefraction = BindScreenTexture(2, vScreen);
        // Sets the current value of texture coordinate set 1, which OpenGL applies to vertices
        // that do not supply their own, so it has to come before the quad is drawn.
        glMultiTexCoord4f(GL_TEXTURE1, 1, 0, 0, 1);

        GLTestContext::Pixel pixel = DrawQuad(pProgram, cColor(0, 0, 0, 1), cColor(1, 1, 1, 1));
        glDeleteTextures(2, vTextures);
        glDeleteTextures(1, &lRefraction);

        if (bRefraction)
        {
            EXPECT_NEAR(0, pixel.r, 3);
            // Screen times tint for each channel: red 0 * 255 / 255 = 0, green 200 * 128 / 255 =
            // 100, blue 255 * 64 / 255 = 64. The tolerance of 3 absorbs 8-bit rounding.
            EXPECT_NEAR(200 * 128 / 255, pixel.g, 3);
            EXPECT_NEAR(64, pixel.b, 3);
        }
        else
        {
            EXPECT_NEAR(255, pixel.r, 3);
            EXPECT_NEAR(128, pixel.g, 3);
            EXPECT_NEAR(64, pixel.b, 3);
        }
        // The program was generated outside any material, so the test gives it back itself, to the
        // manager and row that made it.
        Type(bRefraction)->GetProgramManager()->DestroyGeneratedProgram(2, pProgram);
    }
    EXPECT_EQ(unsigned(GL_NO_ERROR), GLTestContext::TakeGLError());
}

// Reload after the refraction setting changed: the row has exactly the new defines and the
// recompiled material takes the new blend mode and flags, in both directions.
TEST_F(WaterTypeTest, ReloadFollowsTheRefractionSetting)
{
    cMaterialType_Water* pType = Type(true);
    cMaterial* pMaterial = MakeMaterial(pType, TexBit(eMaterialTexture_Diffuse));
    // Confirms the starting state, so that the first reload with refraction off is a real change.
    ASSERT_TRUE(pMaterial->GetHasWorldReflection());

    // Fetches the row anew on each call, so it sees the defines as they are after the latest
    // reload.
    auto hasRefractionDefine = [&]()
    {
        bool bFound = false;
        for (const cProgramComboSettingsVar& var :
             pType->GetProgramManager()->GetSettings(2)->mvVariables)
            bFound = bFound || var.msName == "UseRefraction";
        return bFound;
    };
    // The type was loaded with refraction on, so this goes off, on and off again. The last step
    // shows that a define added by a reload is also removed by the next one.
    for (bool bRefraction : {false, true, false})
    {
        SCOPED_TRACE(bRefraction);
        // Set directly, not through Type(), which would return the other cached type instead of
        // changing this one. From here on mpWithRefraction may hold a type loaded without
        // refraction.
        iRenderer::mbRefractionEnabled = bRefraction;
        pType->Reload();
        EXPECT_EQ(bRefraction, hasRefractionDefine());
        // The exact size catches defines left over from an earlier load, which a search by name
        // would miss.
        EXPECT_EQ(bRefraction ? 6u : 5u,
                  pType->GetProgramManager()->GetSettings(2)->mvVariables.size());
        EXPECT_EQ(bRefraction ? eMaterialBlendMode_None : eMaterialBlendMode_Mul,
                  pMaterial->GetBlendMode());
        EXPECT_EQ(bRefraction, pMaterial->GetHasRefraction());
        EXPECT_EQ(bRefraction, pMaterial->GetUseRefractionEdgeCheck());
        // With no cube map and HasReflection at its default of true, world reflection depends on
        // the refraction setting alone.
        EXPECT_EQ(bRefraction, pMaterial->GetHasWorldReflection());
        // Fetched again after each reload, since the material is recompiled and a pointer from the
        // previous round must not be reused.
        iGpuProgram* pProgram = pMaterial->GetProgram(0, eMaterialRenderMode_Diffuse);
        ASSERT_NE(nullptr, pProgram);
        EXPECT_EQ(bRefraction ? kReflection : 0, pProgram->GetUserValue());
    }
    EXPECT_FALSE(mLog.Contains("Could not")) << mLog.Text();
}
