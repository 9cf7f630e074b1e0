// The translucent material type over the real driver: what it declares, which program of which
// blend manager each material gets per pass, its texture units and flags, what it uploads, the
// light level, and that every program it builds links and reads only uniforms it uploads.
#include "graphics/MaterialType_BasicTranslucent.h"

#include <algorithm>
#include <cmath>

#include "MaterialTypeTranslucentTestSupport.h"
#include "graphics/ProgramComboManager.h"
#include "scene/LightBox.h"
#include "scene/LightPoint.h"
#include "scene/World.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Feature bits of the one program row each blend manager has. Eight bits give the 256
    // combinations checked below, and all of them together make the mask 255.
    const int kFog = 1, kUvAnim = 2, kRefraction = 4, kNMap = 8, kEnvMap = 16, kDiffuseMap = 32,
              kCubeMapAlpha = 64, kScreenNormal = 128;

    // The index of a name is its variable id, so the order must match the ids the setup calls
    // upload to: id 5 is afRefractionScale and id 9 is afLightLevel. Names() turns recorded ids
    // into names through this table, and a name in the wrong place would make the uniform test
    // compare the wrong things.
    const std::vector<std::string> kVarNames = {
        "afAlpha",          "avFogStartAndLength", "afOneMinusFogAlpha",   "afFalloffExp",
        "a_mtxUV",          "afRefractionScale",   "a_mtxInvViewRotation", "avFrenselBiasPow",
        "avRimLightMulPow", "afLightLevel"};

    // The passes in which the type has programs or data. Any one of them may still have no program
    // for a given material, so users of the list must check for null.
    const eMaterialRenderMode kTranslucentModes[] = {
        eMaterialRenderMode_Diffuse, eMaterialRenderMode_DiffuseFog,
        eMaterialRenderMode_Illumination, eMaterialRenderMode_IlluminationFog};

    // The blend manager a generated program came from, by its name "Blend<i>_Diffuse...".
    int ManagerOf(iGpuProgram* apProgram)
    {
        // Null and a foreign name get different negative results, so a failing comparison tells a
        // missing program from one made by another manager.
        if (apProgram == nullptr)
            return -1;
        const tString& sName = apProgram->GetName();
        // The length test guarantees that the sixth character exists before it is read. One digit
        // is enough for the five managers: "Blend3_Diffuse" gives 3.
        if (sName.compare(0, 5, "Blend") != 0 || sName.size() < 6)
            return -2;
        return sName[5] - '0';
    }

    // -1 for no program.
    int MaskOf(cMaterial* apMaterial, eMaterialRenderMode aMode)
    {
        iGpuProgram* pProgram = apMaterial->GetProgram(0, aMode);
        // Minus one is needed because mask 0 is a valid program with no features switched on.
        return pProgram ? pProgram->GetUserValue() : -1;
    }

    // Adds a loaded translucent type to the common material type fixture, made anew for each test.
    class TranslucentTypeTest : public MaterialTypeTest
    {
    protected:
        void SetUp() override
        {
            MaterialTypeTest::SetUp();
            // A fatal failure in the base SetUp just returns from that function, so without this
            // check the type would be made on top of a half finished setup.
            if (HasFatalFailure())
                return;
            mpType = MakeType<cMaterialType_Translucent>("translucent");
        }

        cMaterialType_Translucent* mpType = nullptr;
    };

    // A light whose intersection tests are counted.
    class cCountingPointLight : public cLightPoint
    {
    public:
        cCountingPointLight() : cLightPoint("counted", nullptr) {}
        // Counts the call and passes it on, so the light behaves like a normal point light while
        // the test can see whether it was visited at all.
        bool CollidesWithBV(cBoundingVolume* apBV) override
        {
            ++mlTests;
            return cLightPoint::CollidesWithBV(apBV);
        }
        int mlTests = 0;
    };
} // namespace

// Looks at the type without any material: its flags, textures and variables, and the managers that
// the program tests below draw from.
TEST_F(TranslucentTypeTest, DeclaresItsFlagsTexturesVariablesAndManagers)
{
    EXPECT_TRUE(mpType->IsTranslucent());
    EXPECT_FALSE(mpType->IsDecal());
    EXPECT_FALSE(mpType->SupportsHWSkinning());
    for (int lMode = 0; lMode < eMaterialRenderMode_LastEnum; ++lMode)
    {
        // Enum positions of Diffuse, DiffuseFog, Illumination and IlluminationFog, written as
        // numbers so that a reordered enum shows up here.
        bool bExpected = lMode == 2 || lMode == 3 || lMode == 5 || lMode == 6;
        EXPECT_EQ(bExpected, mpType->HasTypeSpecifics(eMaterialRenderMode(lMode))) << lMode;
    }

    tMaterialTextureTypeVec vExpectedTextures = {eMaterialTexture_Diffuse, eMaterialTexture_NMap,
                                                 eMaterialTexture_CubeMap,
                                                 eMaterialTexture_CubeMapAlpha};
    EXPECT_EQ(vExpectedTextures, mpType->GetUsedTextures());

    struct Var
    {
        const char* msName;
        eVariableType mType;
        const char* msValue;
    } vVars[] = {
        {"Refraction", eVariableType_Bool, "false"},
        {"RefractionEdgeCheck", eVariableType_Bool, "true"},
        {"RefractionNormals", eVariableType_Bool, "false"},
        {"RefractionScale", eVariableType_Float, nullptr},
        {"FrenselBias", eVariableType_Float, nullptr},
        {"FrenselPow", eVariableType_Float, "8"},
        {"RimLightMul", eVariableType_Float, "0"},
        {"RimLightPow", eVariableType_Float, "8"},
        {"AffectedByLightLevel", eVariableType_Bool, "false"},
    };
    // Stops the test on a wrong number, as the loop below asks for variables 0 to 8.
    ASSERT_EQ(9, mpType->GetUserVariableNum());
    for (int i = 0; i < 9; ++i)
    {
        cMaterialUserVariable* pVar = mpType->GetUserVariable(i);
        EXPECT_EQ(vVars[i].msName, pVar->msName) << i;
        EXPECT_EQ(vVars[i].mType, pVar->mType) << i;
        // A null entry stands for a default whose text comes from float formatting and is not
        // compared in this loop.
        if (vVars[i].msValue)
        {
            EXPECT_EQ(vVars[i].msValue, pVar->msValue) << i;
        }
        EXPECT_FALSE(pVar->msDescription.empty()) << i;
    }
    // 0.1 and 0.2 are written with the float's 20 decimals.
    EXPECT_EQ(cString::ToString(0.1f, -1, true), mpType->GetUserVariable(3)->msValue);

    // Five blend managers with one row each; the own manager has the type name, no row.
    for (int i = 0; i < kTranslucentBlendManagerNum; ++i)
    {
        cProgramComboManager* pManager = mpType->GetBlendManager(i);
        ASSERT_NE(nullptr, pManager) << i;
        EXPECT_EQ("Blend" + std::to_string(i), pManager->GetName());
        // The row index equals the Diffuse render mode. The other three passes take their programs
        // from this row as well, by choosing a different mask.
        const cProgramComboSettings* pRow = pManager->GetSettings(2);
        ASSERT_NE(nullptr, pRow);
        EXPECT_EQ("Diffuse", pRow->msName);
        EXPECT_EQ("deferred_base_vtx.glsl", pRow->msVtxShader);
        EXPECT_EQ("deferred_transparent_frag.glsl", pRow->msFragShader);
        EXPECT_EQ(256, pManager->GetCombinationNum(2));
        // Collected in a set, so the order of the defines does not matter but an extra or missing
        // one does. The managers share three defines and differ in the blend define alone.
        std::set<std::string> setDefines;
        for (const cProgramComboSettingsVar& var : pRow->mvVariables)
            setDefines.insert(var.msName);
        // Indexed by the manager's number, which ties manager 3 to BlendMode_Alpha, for example.
        const char* vBlend[] = {"BlendMode_Add", "BlendMode_Mul", "BlendMode_MulX2",
                                "BlendMode_Alpha", "BlendMode_PremulAlpha"};
        EXPECT_EQ((std::set<std::string>{"UseUv", "UseNormals", "UseColor", vBlend[i]}),
                  setDefines);
    }
    // Valid indices run from 0 to 4; one step outside on either side has to give null instead of
    // reading past the array.
    EXPECT_EQ(nullptr, mpType->GetBlendManager(-1));
    EXPECT_EQ(nullptr, mpType->GetBlendManager(5));
    EXPECT_EQ("translucent", mpType->GetProgramManager()->GetName());
    EXPECT_EQ("", mpType->GetProgramManager()->GetSettings(2)->msName);
}

// A newly created record and a file without variables do not give the same values, so both are
// pinned down before the round trip: the refraction scale is 0.1 in the first and 1 in the second,
// and the refraction normals are off and on.
TEST_F(TranslucentTypeTest, VariablesHaveCreationValuesLoadDefaultsAndRoundTrip)
{
    std::unique_ptr<iMaterialVars> pCreated(mpType->CreateSpecificVariables());
    auto* pNew = static_cast<cMaterialType_Translucent_Vars*>(pCreated.get());
    EXPECT_FALSE(pNew->mbRefractionNormals);
    EXPECT_FLOAT_EQ(0.1f, pNew->mfRefractionScale);
    EXPECT_TRUE(pNew->mbRefractionEdgeCheck);

    // A file without the variables loads true and 1 for these two.
    cMaterial* pDefaults = MakeMaterial(mpType, 0);
    auto* pVars = static_cast<cMaterialType_Translucent_Vars*>(pDefaults->GetVars());
    EXPECT_TRUE(pVars->mbRefractionNormals);
    EXPECT_FLOAT_EQ(1.0f, pVars->mfRefractionScale);
    EXPECT_FALSE(pVars->mbRefraction);
    EXPECT_FALSE(pVars->mbAffectedByLightLevel);

    // All nine variables are set to something other than what a file without them loads, so each
    // has to be read from the file to pass.
    cMaterial* pSet = MakeMaterial(mpType, 0,
                                   {{"Refraction", "true"},
                                    {"RefractionEdgeCheck", "false"},
                                    {"RefractionNormals", "false"},
                                    {"RefractionScale", "0.25"},
                                    {"FrenselBias", "0.5"},
                                    {"FrenselPow", "4"},
                                    {"RimLightMul", "0.75"},
                                    {"RimLightPow", "2"},
                                    {"AffectedByLightLevel", "true"}});
    std::unique_ptr<cResourceVarsObject> pOut(pSet->GetVarsObject());
    // Each boolean getter gets the opposite of the expected value as its fallback, so a variable
    // that was not written fails.
    EXPECT_TRUE(pOut->GetVarBool("Refraction", false));
    EXPECT_FALSE(pOut->GetVarBool("RefractionEdgeCheck", true));
    EXPECT_FALSE(pOut->GetVarBool("RefractionNormals", true));
    EXPECT_FLOAT_EQ(0.25f, pOut->GetVarFloat("RefractionScale", 0));
    EXPECT_FLOAT_EQ(0.5f, pOut->GetVarFloat("FrenselBias", 0));
    EXPECT_FLOAT_EQ(4, pOut->GetVarFloat("FrenselPow", 0));
    EXPECT_FLOAT_EQ(0.75f, pOut->GetVarFloat("RimLightMul", 0));
    EXPECT_FLOAT_EQ(2, pOut->GetVarFloat("RimLightPow", 0));
    EXPECT_TRUE(pOut->GetVarBool("AffectedByLightLevel", false));
    // Nothing beyond the nine declared variables may be written back.
    EXPECT_EQ(9u, pOut->GetVarMap().size());
}

// Masks, managers, flags and units per material, with refraction enabled or not.
TEST_F(TranslucentTypeTest, MaterialsGetTheirProgramsUnitsAndFlags)
{
    const unsigned D = TexBit(eMaterialTexture_Diffuse), N = TexBit(eMaterialTexture_NMap),
                   C = TexBit(eMaterialTexture_CubeMap), CA = TexBit(eMaterialTexture_CubeMapAlpha);
    // The inputs of one material and the results expected from it. Refraction counts only when the
    // renderer switch and the material's variable are both on, and the cases cover one without the
    // other.
    struct Case
    {
        const char* msName;
        bool mbRefractionEnabled;
        unsigned mlTextures;
        std::map<std::string, std::string> mVars;
        bool mbUv;
        eMaterialBlendMode mBlend;
        // A fog mask is its plain mask plus 1. With a cube map and no refraction, the colour pass
        // leaves the environment out (32 + 2 + 8 = 42), and the illumination pass takes it without
        // diffuse or UV bits (8 + 16 + 64 = 88). With refraction the environment moves into the
        // colour pass, giving 252 when screen normals are used, and the illumination passes have
        // no program.
        int mlDiffuse, mlDiffuseFog, mlIllum, mlIllumFog; // masks, -1 for none
        int mlManager;                                    // of the Diffuse pass
        // The edge check is reported only for a material that really refracts. The illumination
        // flag is set exactly where the illumination masks are not -1.
        bool mbRefraction, mbEdgeCheck, mbIllumination;
    } vCases[] = {
        {"diffuse only, alpha",
         true,
         D,
         {},
         false,
         eMaterialBlendMode_Alpha,
         kDiffuseMap,
         kDiffuseMap | kFog,
         -1,
         -1,
         3,
         false,
         false,
         false},
        {"nothing, add",
         true,
         0,
         {},
         false,
         eMaterialBlendMode_Add,
         0,
         kFog,
         -1,
         -1,
         0,
         false,
         false,
         false},
        {"uv and normal map, mulx2",
         true,
         D | N,
         {},
         true,
         eMaterialBlendMode_MulX2,
         kDiffuseMap | kUvAnim | kNMap,
         kDiffuseMap | kUvAnim | kNMap | kFog,
         -1,
         -1,
         2,
         false,
         false,
         false},
        {"cube map without refraction: illumination pass from Add",
         true,
         D | N | C | CA,
         {},
         true,
         eMaterialBlendMode_PremulAlpha,
         kDiffuseMap | kUvAnim | kNMap,
         kDiffuseMap | kUvAnim | kNMap | kFog,
         kNMap | kEnvMap | kCubeMapAlpha,
         kNMap | kEnvMap | kCubeMapAlpha | kFog,
         4,
         false,
         false,
         true},
        {"cube map alpha alone adds nothing",
         true,
         CA,
         {},
         false,
         eMaterialBlendMode_Mul,
         0,
         kFog,
         -1,
         -1,
         1,
         false,
         false,
         false},
        {"refraction with cube map and screen normals",
         true,
         D | N | C | CA,
         {{"Refraction", "true"}, {"RefractionNormals", "true"}},
         false,
         eMaterialBlendMode_Add,
         kDiffuseMap | kNMap | kEnvMap | kCubeMapAlpha | kRefraction | kScreenNormal,
         kDiffuseMap | kNMap | kEnvMap | kCubeMapAlpha | kRefraction | kScreenNormal | kFog,
         -1,
         -1,
         0,
         true,
         true,
         false},
        {"refraction without screen normals, no edge check",
         true,
         C,
         {{"Refraction", "true"}, {"RefractionNormals", "false"}, {"RefractionEdgeCheck", "false"}},
         false,
         eMaterialBlendMode_Alpha,
         kEnvMap | kRefraction,
         kEnvMap | kRefraction | kFog,
         -1,
         -1,
         3,
         true,
         false,
         false},
        {"refraction asked while disabled",
         false,
         D | C,
         {{"Refraction", "true"}},
         false,
         eMaterialBlendMode_Add,
         kDiffuseMap,
         kDiffuseMap | kFog,
         kEnvMap,
         kEnvMap | kFog,
         0,
         false,
         false,
         true},
        {"screen normals without refraction",
         true,
         D,
         {{"RefractionNormals", "true"}},
         false,
         eMaterialBlendMode_Add,
         kDiffuseMap,
         kDiffuseMap | kFog,
         -1,
         -1,
         0,
         false,
         false,
         false},
    };

    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        // Set before the material is made, because the flags and programs are chosen from the
        // switch at that point.
        iRenderer::mbRefractionEnabled = c.mbRefractionEnabled;
        cMaterial* pMaterial = MakeMaterial(mpType, c.mlTextures, c.mVars, c.mbUv, c.mBlend);

        EXPECT_EQ(c.mlDiffuse, MaskOf(pMaterial, eMaterialRenderMode_Diffuse));
        EXPECT_EQ(c.mlDiffuseFog, MaskOf(pMaterial, eMaterialRenderMode_DiffuseFog));
        EXPECT_EQ(c.mlIllum, MaskOf(pMaterial, eMaterialRenderMode_Illumination));
        EXPECT_EQ(c.mlIllumFog, MaskOf(pMaterial, eMaterialRenderMode_IlluminationFog));
        for (eMaterialRenderMode mode :
             {eMaterialRenderMode_Z, eMaterialRenderMode_Z_Dissolve, eMaterialRenderMode_Reserved})
        {
            EXPECT_EQ(nullptr, pMaterial->GetProgram(0, mode)) << mode;
            // Modes without a program must have no textures either, in any unit.
            for (int lUnit = 0; lUnit < kMaterialTextureUnits; ++lUnit)
                EXPECT_EQ(nullptr, pMaterial->GetTextureInUnit(mode, lUnit)) << mode;
        }
        // The colour passes follow the material's blend mode, so the manager number is expected to
        // change with it.
        EXPECT_EQ(c.mlManager, ManagerOf(pMaterial->GetProgram(0, eMaterialRenderMode_Diffuse)));
        EXPECT_EQ(pMaterial->GetProgram(0, eMaterialRenderMode_Diffuse),
                  pMaterial->GetProgram(1, eMaterialRenderMode_Diffuse));
        if (c.mlIllum >= 0)
        {
            // Illumination programs come from the Add manager whatever the blend mode is. In the
            // cube map case the colour pass uses manager 4 for PremulAlpha while these two must
            // still be from manager 0.
            EXPECT_EQ(0, ManagerOf(pMaterial->GetProgram(0, eMaterialRenderMode_Illumination)));
            EXPECT_EQ(0, ManagerOf(pMaterial->GetProgram(0, eMaterialRenderMode_IlluminationFog)));
        }

        EXPECT_EQ(c.mbRefraction, pMaterial->GetHasRefraction());
        EXPECT_EQ(c.mbEdgeCheck, pMaterial->GetUseRefractionEdgeCheck());
        EXPECT_EQ(c.mbIllumination, pMaterial->GetHasTranslucentIllumination());
        for (eMaterialRenderMode mode : kTranslucentModes)
        {
            // True for each material in all four passes, even where the pass has no program, so
            // these flags say nothing about whether something is drawn.
            EXPECT_TRUE(pMaterial->GetHasMaterialSpecifics(mode)) << mode;
            EXPECT_TRUE(pMaterial->GetHasObjectSpecifics(mode)) << mode;
        }

        // Units: the colour passes bind diffuse, normal map, the refraction copy (only while
        // refracting), cube map and its alpha; the illumination passes skip units 0 and 2.
        auto tex = [&](eMaterialTexture aType)
        { return (c.mlTextures & TexBit(aType)) ? Texture(aType) : nullptr; };
        iRenderer* pDeferred = mpGraphics->GetRenderer(eRenderer_Deferred);
        // Null is expected when the material does not refract, and also when there is no deferred
        // renderer to take the copy from.
        iTexture* pRefraction =
            c.mbRefraction && pDeferred ? pDeferred->GetRefractionTexture() : nullptr;
        // Textures are bound by what the file names, not by what the mask uses: a cube map alpha
        // without a cube map still sits in unit 4. The arrays have eight entries, and the loop
        // below runs to kMaterialTextureUnits, which must not be larger than that.
        iTexture* vColor[8] = {tex(eMaterialTexture_Diffuse),
                               tex(eMaterialTexture_NMap),
                               pRefraction,
                               tex(eMaterialTexture_CubeMap),
                               tex(eMaterialTexture_CubeMapAlpha),
                               nullptr,
                               nullptr,
                               nullptr};
        // Checked for all the cases, so the illumination units are filled even when the material
        // has no illumination program.
        iTexture* vIllum[8] = {nullptr,
                               tex(eMaterialTexture_NMap),
                               nullptr,
                               tex(eMaterialTexture_CubeMap),
                               tex(eMaterialTexture_CubeMapAlpha),
                               nullptr,
                               nullptr,
                               nullptr};
        for (int lUnit = 0; lUnit < kMaterialTextureUnits; ++lUnit)
        {
            EXPECT_EQ(vColor[lUnit],
                      pMaterial->GetTextureInUnit(eMaterialRenderMode_Diffuse, lUnit));
            EXPECT_EQ(vColor[lUnit],
                      pMaterial->GetTextureInUnit(eMaterialRenderMode_DiffuseFog, lUnit));
            EXPECT_EQ(vIllum[lUnit],
                      pMaterial->GetTextureInUnit(eMaterialRenderMode_Illumination, lUnit));
            EXPECT_EQ(vIllum[lUnit],
                      pMaterial->GetTextureInUnit(eMaterialRenderMode_IlluminationFog, lUnit));
        }
    }
    EXPECT_FALSE(mLog.Contains("Could not")) << mLog.Text();
}

// Mend: blend mode None (possible from code) must not reach a manager at index -1, and a
// program goes back to the manager that made it when the blend mode changed in between.
TEST_F(TranslucentTypeTest, BlendModeNoneAndBlendChangesKeepProgramsWithTheirManager)
{
    // Both ends outside the real blend modes fall back to manager 0, while PremulAlpha reaches the
    // last manager, 4.
    EXPECT_EQ(0, cMaterialType_Translucent::BlendManagerIndex(eMaterialBlendMode_None));
    EXPECT_EQ(0, cMaterialType_Translucent::BlendManagerIndex(eMaterialBlendMode_LastEnum));
    EXPECT_EQ(4, cMaterialType_Translucent::BlendManagerIndex(eMaterialBlendMode_PremulAlpha));

    cMaterial* pMaterial =
        MakeMaterial(mpType, TexBit(eMaterialTexture_Diffuse), {}, false, eMaterialBlendMode_None);
    // The material keeps the mode None; the fallback affects just the choice of manager.
    EXPECT_EQ(eMaterialBlendMode_None, pMaterial->GetBlendMode());
    ASSERT_NE(nullptr, pMaterial->GetProgram(0, eMaterialRenderMode_Diffuse));
    EXPECT_EQ(0, ManagerOf(pMaterial->GetProgram(0, eMaterialRenderMode_Diffuse)));

    // Recompiled with other blend modes: each old program goes back to its own manager.
    for (eMaterialBlendMode blend :
         {eMaterialBlendMode_Alpha, eMaterialBlendMode_Mul, eMaterialBlendMode_None})
    {
        pMaterial->SetBlendMode(blend);
        // By now the blend mode is already the new one, while the old program is still to be
        // released. In the first round it came from manager 0 and the mode now points to manager
        // 3, so a manager looked up from the current mode would be asked for a program it never
        // made and would log an error.
        pMaterial->Compile();
        EXPECT_EQ(cMaterialType_Translucent::BlendManagerIndex(blend),
                  ManagerOf(pMaterial->GetProgram(0, eMaterialRenderMode_Diffuse)));
    }
    // Drops the materials before the log is read, so messages from releasing their last programs
    // are caught as well.
    mvMaterials.clear();
    EXPECT_FALSE(mLog.Contains("Could not find and destroy")) << mLog.Text();
}

// Reload (or a compile) after the refraction setting changed gives the material the flags and
// programs of the new setting; the rows keep their four defines.
TEST_F(TranslucentTypeTest, ReloadFollowsTheRefractionSetting)
{
    // The starting point is a material that refracts. The file leaves out RefractionNormals and
    // RefractionEdgeCheck, which then load as true.
    cMaterial* pMaterial =
        MakeMaterial(mpType, TexBit(eMaterialTexture_CubeMap), {{"Refraction", "true"}});
    ASSERT_TRUE(pMaterial->GetHasRefraction());
    // Off first, then on again, so the change is followed in both directions on the same material
    // object.
    for (bool bRefraction : {false, true})
    {
        SCOPED_TRACE(bRefraction);
        iRenderer::mbRefractionEnabled = bRefraction;
        mpType->Reload();
        EXPECT_EQ(bRefraction, pMaterial->GetHasRefraction());
        EXPECT_EQ(bRefraction, pMaterial->GetUseRefractionEdgeCheck());
        EXPECT_EQ(!bRefraction, pMaterial->GetHasTranslucentIllumination());
        // With refraction the mask is 16 + 4 + 128 = 148, where 128 comes from the loaded default
        // of RefractionNormals. Without it the colour pass keeps nothing, and the environment bit
        // 16 moves to the illumination pass checked next.
        EXPECT_EQ(bRefraction ? kEnvMap | kRefraction | kScreenNormal : 0,
                  MaskOf(pMaterial, eMaterialRenderMode_Diffuse));
        EXPECT_EQ(bRefraction ? -1 : kEnvMap, MaskOf(pMaterial, eMaterialRenderMode_Illumination));
        // Filling the rows again without emptying them first would leave 8 defines after the first
        // reload and 12 after the second.
        for (int i = 0; i < kTranslucentBlendManagerNum; ++i)
            EXPECT_EQ(4u, mpType->GetBlendManager(i)->GetSettings(2)->mvVariables.size());
    }
    EXPECT_FALSE(mLog.Contains("Could not")) << mLog.Text();
}

// Checks first which ids each pass uploads and then the values behind them. The renderer gets
// easily traced numbers: width 800, alpha 0.25 and fog from 5 to 25.
TEST_F(TranslucentTypeTest, MaterialAndObjectDataUploadPerPass)
{
    cFrustum frustum;
    cMatrixf mtxView = cMatrixf::Identity;
    // A view rotated a quarter turn about y.
    mtxView.m[0][0] = 0;
    mtxView.m[0][2] = 1;
    mtxView.m[2][0] = -1;
    mtxView.m[2][2] = 0;
    // A translation that must not turn up in the uploaded inverse rotation.
    mtxView.m[0][3] = 5;
    frustum.SetupPerspectiveProj(cMatrixf::Identity, mtxView, 100, 0.1f, 1, 1, cVector3f(0));
    cTestRenderer renderer;
    renderer.SetFrustum(&frustum);
    renderer.SetTargetSize(cVector2l(800, 600));
    renderer.SetTempAlpha(0.25f);
    // A bare world is enough here, as the fog settings are what the setup calls need from it.
    cWorld world("w", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    renderer.SetWorld(&world);
    world.SetFogStart(5);
    world.SetFogEnd(25);
    world.SetFogFalloffExp(2);
    world.SetFogColor(cColor(0.1f, 0.2f, 0.3f, 0.75f));

    const unsigned C = TexBit(eMaterialTexture_CubeMap);
    // Refraction, cube map and UV animation together reach all ten ids in the fog pass.
    // RefractionScale is left out on purpose of the value check further down, which then sees the
    // loaded default.
    cMaterial* pRefract = MakeMaterial(mpType, C,
                                       {{"Refraction", "true"},
                                        {"FrenselBias", "0.5"},
                                        {"FrenselPow", "3"},
                                        {"RimLightMul", "0.75"},
                                        {"RimLightPow", "6"}},
                                       true);
    cMaterial* pPlain = MakeMaterial(mpType, C, {{"FrenselBias", "0.5"}});

    cRecordingProgram program;
    // The ids are compared as exact sets, so a needless upload fails as well as a missing one. Ids
    // 0 and 9 occur in each pass, 1 to 3 in the fog passes, 4 with UV animation, 5 with
    // refraction, and 6 to 8 with the environment.
    struct Case
    {
        cMaterial* mpMaterial;
        eMaterialRenderMode mMode;
        std::set<int> msetIds;
    } vCases[] = {
        // Refraction and a cube map: the colour passes upload UV, the environment, the scale.
        {pRefract, eMaterialRenderMode_Diffuse, {0, 4, 5, 6, 7, 8, 9}},
        {pRefract, eMaterialRenderMode_DiffuseFog, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // Without refraction the environment is uploaded in the illumination passes only.
        {pPlain, eMaterialRenderMode_Diffuse, {0, 9}},
        {pPlain, eMaterialRenderMode_DiffuseFog, {0, 1, 2, 3, 9}},
        {pPlain, eMaterialRenderMode_Illumination, {0, 6, 7, 8, 9}},
        {pPlain, eMaterialRenderMode_IlluminationFog, {0, 1, 2, 3, 6, 7, 8, 9}},
    };
    for (const Case& c : vCases)
    {
        std::set<int> setIds = UploadedIds(c.mpMaterial, c.mMode, &renderer, program);
        EXPECT_EQ(c.msetIds, setIds) << c.mMode << ": " << Join(Names(setIds, kVarNames));
    }

    // Run once more because the loop ended on the plain material, and the recorder must hold the
    // refracting one for the value checks below.
    UploadedIds(pRefract, eMaterialRenderMode_DiffuseFog, &renderer, program);
    EXPECT_EQ(std::vector<float>({0.25f}), program.Get(0));
    // The material does not ask for the light level, so the neutral factor 1 is uploaded.
    EXPECT_EQ(std::vector<float>({1.0f}), program.Get(9));
    // RefractionScale was not in the file: 1 times the target width.
    EXPECT_EQ(std::vector<float>({800.0f}), program.Get(5));
    EXPECT_EQ(std::vector<float>({0.5f, 3.0f}), program.Get(7));
    EXPECT_EQ(std::vector<float>({0.75f, 6.0f}), program.Get(8));
    EXPECT_EQ(std::vector<float>(pRefract->GetUvMatrix().v, pRefract->GetUvMatrix().v + 16),
              program.Get(4));
    // The second number is the length of the fog and not its end: 25 - 5 = 20.
    EXPECT_EQ(std::vector<float>({5.0f, 20.0f}), program.Get(1));
    // One minus the fog colour's alpha: 1 - 0.75 = 0.25.
    EXPECT_EQ(std::vector<float>({0.25f}), program.Get(2));
    EXPECT_EQ(std::vector<float>({2.0f}), program.Get(3));
    // The inverse view rotation: the transposed 3x3, no translation.
    cMatrixf mtxR = cMatrixf::Identity;
    // The view has 1 at row 0, column 2 and -1 at row 2, column 0; the transpose swaps the two.
    // The 5 from the view's last column is gone.
    mtxR.m[0][2] = -1;
    mtxR.m[2][0] = 1;
    mtxR.m[0][0] = 0;
    mtxR.m[2][2] = 0;
    EXPECT_EQ(std::vector<float>(mtxR.v, mtxR.v + 16), program.Get(6));

    // RefractionScale from the file times the width.
    cMaterial* pScaled =
        MakeMaterial(mpType, 0, {{"Refraction", "true"}, {"RefractionScale", "0.5"}});
    // 0.5 times the width 800 gives 400; the height 600 plays no part.
    UploadedIds(pScaled, eMaterialRenderMode_Diffuse, &renderer, program);
    EXPECT_EQ(std::vector<float>({400.0f}), program.Get(5));
}

// The light level of an object at the origin (box of half size 0.1), light by light.
TEST_F(TranslucentTypeTest, LightLevelSumsTouchingLightsUpToOne)
{
    struct Light
    {
        bool mbBox;
        cColor mColor;
        cVector3f mvPos;
        float mfRadius; // point lights; box lights get a 10-unit box
    };
    struct Case
    {
        const char* msName;
        std::vector<Light> mvLights;
        // A light adds its strongest colour component, a point light scaled by one minus distance
        // over radius. For the two lights that add: 0.3 at distance 0, plus 0.2 * (1 - 3 / 6) =
        // 0.1, gives 0.4. The last case would reach 1.7 without the limit.
        float mfLevel;
    } vCases[] = {
        {"no lights", {}, 0},
        {"light out of reach", {{false, cColor(1, 1, 1, 1), cVector3f(10, 0, 0), 2}}, 0},
        {"at the centre, full colour", {{false, cColor(1, 1, 1, 1), cVector3f(0), 4}}, 1},
        {"half its radius away", {{false, cColor(1, 1, 1, 1), cVector3f(2, 0, 0), 4}}, 0.5f},
        {"strongest component counts",
         {{false, cColor(0.2f, 0.6f, 0.4f, 1), cVector3f(0), 4}},
         0.6f},
        {"two lights add",
         {{false, cColor(0.3f, 0, 0, 1), cVector3f(0), 4},
          {false, cColor(0, 0, 0.2f, 1), cVector3f(0, 3, 0), 6}},
         0.4f},
        {"box light counts fully at any distance",
         {{true, cColor(0.7f, 0.1f, 0.1f, 1), cVector3f(4, 0, 0), 0}},
         0.7f},
        {"sum stops at one",
         {{true, cColor(0.8f, 0.8f, 0.8f, 1), cVector3f(0), 0},
          {false, cColor(0.9f, 0.9f, 0.9f, 1), cVector3f(0), 4}},
         1},
    };

    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        // Owns the lights while vLights holds plain pointers to them. Growing this vector moves
        // the owning pointers but not the lights, so the pointers collected on the way stay valid.
        std::vector<std::unique_ptr<iLight>> vOwned;
        tRendererLightVec vLights;
        for (const Light& l : c.mvLights)
        {
            if (l.mbBox)
            {
                auto pBox = std::make_unique<cLightBox>("box", nullptr);
                // Done before the move, while the pointer still has the box type; afterwards the
                // light is handled as an iLight.
                pBox->SetSize(cVector3f(10));
                vOwned.push_back(std::move(pBox));
            }
            else
            {
                vOwned.push_back(std::make_unique<cLightPoint>("point", nullptr));
                vOwned.back()->SetRadius(l.mfRadius);
            }
            vOwned.back()->SetDiffuseColor(l.mColor);
            vOwned.back()->SetPosition(l.mvPos);
            vLights.push_back(vOwned.back().get());
        }
        cTestRenderable object(nullptr, cVector3f(0));
        // The function is static and works from the object and the light list alone, so this test
        // needs neither a material nor a renderer. The tolerance allows for float rounding in the
        // sums.
        EXPECT_NEAR(c.mfLevel, cMaterialType_Translucent::CalculateLightLevel(&object, vLights),
                    1e-5f);
    }
}

// Goes through the setup call rather than the static function, to see the value arrive at id 9 and
// to count which lights were looked at.
TEST_F(TranslucentTypeTest, LightLevelUploadStopsAtTheLightThatReachesOne)
{
    cLightPoint first("first", nullptr);
    first.SetRadius(4);
    first.SetDiffuseColor(cColor(1, 1, 1, 1));
    cCountingPointLight second;
    second.SetRadius(4);
    second.SetDiffuseColor(cColor(1, 1, 1, 1));
    // The light sits right on the object, so dividing distance by radius would be 0 / 0 here.
    cLightPoint zeroRadius("zero", nullptr);
    zeroRadius.SetRadius(0);
    zeroRadius.SetDiffuseColor(cColor(1, 1, 1, 1));

    cTestRenderer renderer;
    cMaterial* pLit = MakeMaterial(mpType, 0, {{"AffectedByLightLevel", "true"}});
    cMaterial* pUnlit = MakeMaterial(mpType, 0);
    cTestRenderable lit(pLit, cVector3f(0)), unlit(pUnlit, cVector3f(0));
    cRecordingProgram program;

    // The order matters: the first light alone reaches 1, so the second must be left untested.
    // With the two swapped, the counter would not stay at 0.
    renderer.SetLights({&first, &second});
    mpType->SetupObjectSpecificData(eMaterialRenderMode_Diffuse, &program, &lit, &renderer);
    EXPECT_EQ(std::vector<float>({1.0f}), program.Get(9));
    EXPECT_EQ(0, second.mlTests);

    // Nothing touching uploads 0; a light without radius adds nothing (and no NaN).
    renderer.SetLights({&zeroRadius});
    mpType->SetupObjectSpecificData(eMaterialRenderMode_DiffuseFog, &program, &lit, &renderer);
    EXPECT_EQ(std::vector<float>({0.0f}), program.Get(9));
    renderer.SetLights({});
    mpType->SetupObjectSpecificData(eMaterialRenderMode_Illumination, &program, &lit, &renderer);
    EXPECT_EQ(std::vector<float>({0.0f}), program.Get(9));

    // A material not affected by the light level uploads 1 and visits no light.
    renderer.SetLights({&second});
    mpType->SetupObjectSpecificData(eMaterialRenderMode_Diffuse, &program, &unlit, &renderer);
    EXPECT_EQ(std::vector<float>({1.0f}), program.Get(9));
    // Still 0 from the start of the test, so neither the early stop above nor the unaffected
    // material has ever tested this light.
    EXPECT_EQ(0, second.mlTests);
}

// Every blend manager links a spread of masks; each material's program reads no uniform that
// its passes do not upload.
TEST_F(TranslucentTypeTest, ProgramsLinkAndReadOnlyUploadedUniforms)
{
    // A sample instead of all 256 masks: no feature, single ones, typical mixtures and finally
    // everything at once. With five managers this makes 50 programs.
    const int vMasks[] = {0,
                          kFog,
                          kDiffuseMap | kUvAnim,
                          kDiffuseMap | kNMap | kFog,
                          kEnvMap,
                          kEnvMap | kNMap | kCubeMapAlpha | kFog,
                          kRefraction,
                          kRefraction | kScreenNormal | kDiffuseMap,
                          kRefraction | kNMap | kEnvMap | kCubeMapAlpha | kFog | kUvAnim,
                          255};
    for (int lManager = 0; lManager < kTranslucentBlendManagerNum; ++lManager)
    {
        for (int lMask : vMasks)
        {
            iGpuProgram* pProgram = mpType->GetBlendManager(lManager)->GenerateProgram(2, lMask);
            ASSERT_NE(nullptr, pProgram) << lManager << " " << lMask << "\n" << mLog.Text();
            // Released at once by the manager that made it, with the same row index, so one
            // program at most is alive in this loop.
            mpType->GetBlendManager(lManager)->DestroyGeneratedProgram(2, pProgram);
        }
    }

    // The setup calls read the view matrix for the environment, the target width for the
    // refraction scale and the world's fog, so all three must exist before the second half runs.
    cFrustum frustum;
    frustum.SetupPerspectiveProj(cMatrixf::Identity, cMatrixf::Identity, 100, 0.1f, 1, 1,
                                 cVector3f(0));
    cTestRenderer renderer;
    renderer.SetFrustum(&frustum);
    renderer.SetTargetSize(cVector2l(640, 480));
    cWorld world("w", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    renderer.SetWorld(&world);
    cRecordingProgram recorder;

    const unsigned D = TexBit(eMaterialTexture_Diffuse), N = TexBit(eMaterialTexture_NMap),
                   C = TexBit(eMaterialTexture_CubeMap), CA = TexBit(eMaterialTexture_CubeMapAlpha);
    // Different textures, switches and blend modes, so that the programs checked come from all
    // five managers.
    struct Case
    {
        bool mbRefractionEnabled;
        unsigned mlTextures;
        std::map<std::string, std::string> mVars;
        bool mbUv;
        eMaterialBlendMode mBlend;
    } vCases[] = {
        {true, D, {}, false, eMaterialBlendMode_Alpha},
        {true, D | N | C | CA, {}, true, eMaterialBlendMode_Add},
        {true,
         D | N | C | CA,
         {{"Refraction", "true"}, {"AffectedByLightLevel", "true"}},
         true,
         eMaterialBlendMode_Mul},
        {true,
         C,
         {{"Refraction", "true"}, {"RefractionNormals", "false"}},
         false,
         eMaterialBlendMode_PremulAlpha},
        {false, D | C, {{"Refraction", "true"}}, false, eMaterialBlendMode_MulX2},
    };
    for (const Case& c : vCases)
    {
        iRenderer::mbRefractionEnabled = c.mbRefractionEnabled;
        cMaterial* pMaterial = MakeMaterial(mpType, c.mlTextures, c.mVars, c.mbUv, c.mBlend);
        for (eMaterialRenderMode mode : kTranslucentModes)
        {
            iGpuProgram* pProgram = pMaterial->GetProgram(0, mode);
            // A refracting material has no illumination programs, nor has one without a cube map,
            // so those modes are skipped.
            if (pProgram == nullptr)
                continue;
            std::set<std::string> setUploaded =
                Names(UploadedIds(pMaterial, mode, &renderer, recorder), kVarNames);
            // Checked in one direction: each uniform the linked program reads must be uploaded,
            // while an upload the program does not use is harmless. A uniform that is read but not
            // uploaded would keep whatever value the program object last held.
            for (const std::string& sRead : ActiveUniforms(pProgram))
                EXPECT_TRUE(setUploaded.count(sRead)) << pProgram->GetName() << " reads " << sRead
                                                      << ", uploaded: " << Join(setUploaded);
        }
    }
}

// Drawn over a grey background with the renderer's blend equation for the mode: a fragment of
// alpha 0 leaves the scene as it was, alpha 1 gives the plain blend, and the light level and
// fog-area alpha scale the coverage. With refraction the program draws unblended over the
// copied background and must give the same colours.
TEST_F(TranslucentTypeTest, BlendShapingLeavesTheSceneUntouchedAtZeroCoverage)
{
    // The blend factors by manager number, in the order Add, Mul, MulX2, Alpha, PremulAlpha. The
    // shader shapes its output to suit these factors, so the two have to be changed together.
    struct Blend
    {
        GLenum mSrc, mDst;
    } vBlend[] = {{GL_ONE, GL_ONE},
                  {GL_ZERO, GL_SRC_COLOR},
                  {GL_DST_COLOR, GL_SRC_COLOR},
                  {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
                  {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}};
    const float fB = 0.4f;
    const float vC[3] = {1.0f, 0.5f, 0.25f};
    // The expected channel for background b, colour c and coverage a.
    auto expected = [](int alManager, float b, float c, float a)
    {
        switch (alManager)
        {
        case 0:
            return b + c * a;
        case 1:
            return b * (1 - a + c * a);
        case 2:
            return 2 * b * (0.5f * (1 - a) + c * a);
        default:
            return c * a + b * (1 - a);
        }
    };

    // 0.4 * 255 + 0.5 is cut to 102, which is exactly 0.4 of 255, so the texture and the cleared
    // background are the same grey.
    const unsigned char lB = static_cast<unsigned char>(fB * 255 + 0.5f);
    const unsigned char vBackground[4] = {lB, lB, lB, 255};
    // Unit 2 is where the materials bind the refraction copy; the blended programs in the first
    // five cases do not have the refraction feature.
    GLuint lRefraction = BindScreenTexture(2, vBackground);
    // Cases 0 to 4 are blended by the hardware and 5 to 9 repeat the same managers with
    // refraction; case 7 is manager 2 again, for example.
    for (int lCase = 0; lCase < 2 * kTranslucentBlendManagerNum; ++lCase)
    {
        int lManager = lCase % kTranslucentBlendManagerNum;
        bool bRefraction = lCase >= kTranslucentBlendManagerNum;
        iGpuProgram* pProgram =
            mpType->GetBlendManager(lManager)->GenerateProgram(2, bRefraction ? kRefraction : 0);
        ASSERT_NE(nullptr, pProgram);
        if (bRefraction)
        {
            glDisable(GL_BLEND);
            pProgram->SetFloat(5, 0); // no offset: the background right behind
        }
        else
        {
            glEnable(GL_BLEND);
            glBlendFunc(vBlend[lManager].mSrc, vBlend[lManager].mDst);
        }
        // The three factors multiply to coverages of 0, 1, 0.5, 0.25 and 0. The first and last
        // reach zero in different ways, by the vertex alpha and by the light level.
        struct Coverage
        {
            float mfVertexAlpha, mfAlpha, mfLightLevel;
        } vCoverage[] = {{0, 1, 1}, {1, 1, 1}, {1, 0.5f, 1}, {0.5f, 1, 0.5f}, {1, 1, 0}};
        for (const Coverage& cov : vCoverage)
        {
            pProgram->SetFloat(0, cov.mfAlpha);
            pProgram->SetFloat(9, cov.mfLightLevel);
            float fA = cov.mfVertexAlpha * cov.mfAlpha * cov.mfLightLevel;
            // With refraction the target is cleared to black. The grey can then come only from the
            // copied background, so a program that failed to read it would give a darker result.
            cColor background = bRefraction ? cColor(0, 0, 0, 1) : cColor(fB, fB, fB, 1);
            GLTestContext::Pixel pixel =
                DrawQuad(pProgram, background, cColor(vC[0], vC[1], vC[2], cov.mfVertexAlpha));
            unsigned char vGot[3] = {pixel.r, pixel.g, pixel.b};
            for (int i = 0; i < 3; ++i)
            {
                // The target cannot store more than 1: Add at full coverage would give 0.4 + 1 =
                // 1.4 in the red channel.
                float fWant = std::min(1.0f, expected(lManager, fB, vC[i], fA));
                // The tolerance of two and a half steps out of 255 takes up the rounding of the 8
                // bit colours.
                EXPECT_NEAR(fWant * 255, vGot[i], 2.5f)
                    << pProgram->GetName() << " channel " << i << " coverage " << fA;
            }
        }
        mpType->GetBlendManager(lManager)->DestroyGeneratedProgram(2, pProgram);
    }
    glDisable(GL_BLEND);
    glDeleteTextures(1, &lRefraction);
    EXPECT_EQ(unsigned(GL_NO_ERROR), GLTestContext::TakeGLError());
}

// Fog fades the coverage from 1 at the fog start to afOneMinusFogAlpha at its end, shaped by
// the falloff exponent. The quad lies at view depth 0, so the fog start sets the distance.
TEST_F(TranslucentTypeTest, FogScalesTheCoverage)
{
    // Manager 3 blends by alpha, so the coverage can be read straight from the pixel. Fog is the
    // only feature switched on.
    iGpuProgram* pProgram = mpType->GetBlendManager(3)->GenerateProgram(2, kFog);
    ASSERT_NE(nullptr, pProgram) << mLog.Text();
    // Alpha and light level are set to 1, which leaves fog as the only thing that can lower the
    // coverage.
    pProgram->SetFloat(0, 1);
    pProgram->SetFloat(9, 1);
    pProgram->SetFloat(2, 0.25f); // afOneMinusFogAlpha
    struct Case
    {
        // Coverage is 1 - f * 0.75, where f is how far into the fog the quad lies, held between 0
        // and 1 and raised to the exponent. A start of -2.5 and a length of 5 put depth 0 halfway:
        // f is 0.5 with exponent 1 and 0.25 with exponent 2, giving 0.625 and 0.8125.
        float mfStart, mfLength, mfExp, mfCoverage;
    } vCases[] = {
        {1, 5, 1, 1},                     // before the fog
        {-10, 5, 1, 0.25f},               // past its end
        {-2.5f, 5, 1, 1 - 0.5f * 0.75f},  // halfway, linear
        {-2.5f, 5, 2, 1 - 0.25f * 0.75f}, // halfway, squared
    };
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const Case& c : vCases)
    {
        pProgram->SetVec2f(1, c.mfStart, c.mfLength);
        pProgram->SetFloat(3, c.mfExp);
        // White over black makes each colour channel equal to the coverage, so reading red is
        // enough: 0.625 is expected as about 159.
        GLTestContext::Pixel pixel = DrawQuad(pProgram, cColor(0, 0, 0, 1), cColor(1, 1, 1, 1));
        EXPECT_NEAR(c.mfCoverage * 255, pixel.r, 2.5f) << c.mfStart << " " << c.mfExp;
    }
    glDisable(GL_BLEND);
    mpType->GetBlendManager(3)->DestroyGeneratedProgram(2, pProgram);
}
