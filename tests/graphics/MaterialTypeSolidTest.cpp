// The solid diffuse material type: its declarations, which programs, texture units and flags
// material files get, its variables and the values its setup calls upload.
#include "MaterialTypeSolidFixture.h"

using namespace vyr;
using namespace vyrtest;

// Checks the type object by itself, with no material loaded, so a failure here points at the
// declarations rather than at a material file. The later tests build on what is pinned down here:
// the texture kinds, the five variables, the three program rows and the dissolve texture.
TEST_F(MaterialTypeSolid, DeclaresItsTexturesVariablesAndRows)
{
    // The vectors are compared element by element, so the order of the declared kinds counts as
    // well as their presence.
    const std::vector<eMaterialTexture> vUsed = {
        eMaterialTexture_Diffuse,       eMaterialTexture_NMap,    eMaterialTexture_Alpha,
        eMaterialTexture_Specular,      eMaterialTexture_Height,  eMaterialTexture_Illumination,
        eMaterialTexture_DissolveAlpha, eMaterialTexture_CubeMap, eMaterialTexture_CubeMapAlpha};
    EXPECT_EQ(vUsed, mpType->GetUsedTextures());

    struct
    {
        const char* msName;
        eVariableType mType;
        const char* msValue;
    } vVars[] = {{"HeightMapScale", eVariableType_Float, ""},
                 {"HeightMapBias", eVariableType_Float, "0"},
                 {"FrenselBias", eVariableType_Float, ""},
                 {"FrenselPow", eVariableType_Float, "8"},
                 {"AlphaDissolveFilter", eVariableType_Bool, "false"}};
    // Asserted rather than expected, because the loop below asks for variables 0 to 4 and must not
    // run past the end of a shorter list.
    ASSERT_EQ(5, mpType->GetUserVariableNum());
    for (int i = 0; i < 5; ++i)
    {
        cMaterialUserVariable* pVar = mpType->GetUserVariable(i);
        EXPECT_EQ(vVars[i].msName, pVar->msName);
        EXPECT_EQ(vVars[i].mType, pVar->mType);
        // An entry without a first character has no expected text, and the loop then checks just
        // the name and type of that variable.
        if (vVars[i].msValue[0] != 0)
        {
            EXPECT_EQ(vVars[i].msValue, pVar->msValue) << pVar->msName;
        }
    }
    // The scale is parsed back and compared as a float, so the check does not depend on how many
    // decimals the default was written with.
    EXPECT_EQ(0.05f, cString::ToFloat(mpType->GetUserVariable(0)->msValue.c_str(), 0));

    // The comparison on the left is true for kDiffuse alone, so one expectation covers both sides:
    // that mode must have type specifics and each other mode must not.
    for (int i = 0; i < eMaterialRenderMode_LastEnum; ++i)
        EXPECT_EQ(i == kDiffuse, mpType->HasTypeSpecifics(static_cast<eMaterialRenderMode>(i)));
    EXPECT_TRUE(mpType->SupportsHWSkinning());
    EXPECT_FALSE(mpType->IsTranslucent());

    // The first solid type to load holds the shared depth row.
    EXPECT_EQ(mpType->GetProgramManager(), iMaterialType_SolidBase::mpGlobalProgramManager);
    // The flag and the pointer above describe one shared state and have to change together.
    // NextSolidTypeDoesNotUseADeletedDepthManager checks that both are reset when their holder is
    // deleted.
    EXPECT_TRUE(iMaterialType_SolidBase::mbGlobalDataCreated);
    cProgramComboManager* pManager = mpType->GetProgramManager();
    EXPECT_EQ("soliddiffuse", pManager->GetName());
    // A row with n optional features has 2 to the power n masks: 5 features give 32 in row 0, 7
    // give 128 in row 2 and 2 give 4 in row 5. Adding a feature to a row doubles its number, and
    // these three lines must then change with it.
    EXPECT_EQ(32, pManager->GetCombinationNum(0));
    EXPECT_EQ(128, pManager->GetCombinationNum(2));
    EXPECT_EQ(4, pManager->GetCombinationNum(5));
    EXPECT_EQ("deferred_gbuffer_solid_frag.glsl", pManager->GetSettings(2)->msFragShader);

    // The Diffuse row's fixed defines follow the renderer settings read at load.
    auto DefineValue = [&](const std::string& asName) -> std::string
    {
        for (const cProgramComboSettingsVar& var : pManager->GetSettings(2)->mvVariables)
        {
            if (var.msName == asName)
                return var.msValue;
        }
        // The marker keeps a define that is missing apart from one that is present without a
        // value, which plain empty text could not do.
        return "<absent>";
    };
    // The define is compared as text, so the six decimals are part of the expectation; a change of
    // number formatting fails here even if the value stays the same.
    EXPECT_EQ("0.030000", DefineValue("VirtualPositionAddScale"));
    EXPECT_EQ("", DefineValue("Deferred_32bit"));
    EXPECT_EQ("", DefineValue("RenderTargets_4"));
    EXPECT_EQ("", DefineValue("ParallaxMethod_Simple"));
    // The 32 bit and 64 bit defines are alternatives: with the settings in force here the first is
    // in the row, so the second must be missing.
    EXPECT_EQ("<absent>", DefineValue("Deferred_64bit"));

    ASSERT_NE(nullptr, mpType->GetDissolveTexture());
    // Leaving out the first letter lets the search match both "Error" and "error".
    EXPECT_EQ(std::string::npos, mLog.Text().find("rror")) << mLog.Text();
}

// Every combination of the three rows must compile and link against the real shader files.
TEST_F(MaterialTypeSolid, EveryMaskOfTheSolidRowsLinks)
{
    cProgramComboManager* pManager = mpType->GetProgramManager();
    // Row 0 serves both depth modes, so three rows cover all four passes the solid type draws in.
    // Together they make 32 + 128 + 4 = 164 programs.
    const int vRows[] = {0, 2, 5};
    for (int lRow : vRows)
    {
        const int lCount = pManager->GetCombinationNum(lRow);
        std::vector<iGpuProgram*> vPrograms;
        for (int lMask = 0; lMask < lCount; ++lMask)
        {
            iGpuProgram* pProgram = pManager->GenerateProgram(lRow, lMask);
            // An expectation does not stop the test, so one run reports each mask that fails, with
            // the program's name and the log gathered so far.
            EXPECT_NE(nullptr, pProgram) << pManager->GenerateProgramName(lRow, lMask) << "\n"
                                         << mLog.Text();
            // Failed programs are stored as null too, which is why the clean-up loop tests the
            // pointer before handing it back to the manager with the row it was generated from.
            vPrograms.push_back(pProgram);
        }
        for (iGpuProgram* pProgram : vPrograms)
        {
            if (pProgram)
                pManager->DestroyGeneratedProgram(lRow, pProgram);
        }
    }
    EXPECT_EQ(std::string::npos, mLog.Text().find("Could not")) << mLog.Text();
}

// Masks, unit tables and flags of representative material files.
TEST_F(MaterialTypeSolid, MaterialFilesGetTheirMasksUnitsAndFlags)
{
    // One material file and what has to come out of it. The first members feed MatText and Load,
    // the rest are the expected results.
    struct cCase
    {
        const char* msName;
        std::vector<cTexElem> mvTextures;
        bool mbUvAnimation;
        std::string msVars;
        // The four entries are in the order of vModes below, as are those of mbMaterialSpecifics.
        // For the depth modes the bits are 1 alpha map, 2 UV animation, 4 dissolve, 8 dissolve
        // alpha map and 16 dissolve filter. For Diffuse they are 1 normal map, 2 specular, 4
        // parallax, 8 UV animation, 32 environment map and 64 cube map alpha. Illumination has 1
        // for UV animation.
        int mlMask[4]; // Z, Z_Dissolve, Diffuse, Illumination
        // True where a pass needs values that belong to the material: the UV matrix in all four
        // passes, and in Diffuse also the height scale and bias or the environment map values.
        bool mbMaterialSpecifics[4];
        // Follows the illumination texture: the cases that name one need the object's illumination
        // amount uploaded, the others do not.
        bool mbIllumObjectSpecifics;
        eMaterialAlphaMode mAlphaMode;
    };
    const cTexElem kDiff{"Diffuse", "diffuse.tga", ""};
    const cTexElem kNMap{"NMap", "nmap.tga", ""};
    const cTexElem kSpec{"Specular", "spec.tga", ""};
    const cTexElem kHeight{"Height", "height.tga", ""};
    const cTexElem kIllumTex{"Illumination", "illum.tga", ""};
    const cTexElem kAlpha{"Alpha", "alpha.tga", ""};
    const cTexElem kDAlpha{"DissolveAlpha", "dalpha.tga", ""};
    const cTexElem kCube{"CubeMap", "env.dds", "cube"};
    const cTexElem kCubeAlpha{"CubeMapAlpha", "cubealpha.tga", ""};

    // The Z_Dissolve mask carries bit 4 even for the plain file, since that pass dissolves
    // whatever the textures are. In "cutout" the alpha map gives Z the mask 1, and Z_Dissolve gets
    // 1 + 4 + 8 = 13 through the dissolve alpha map. Naming an alpha texture is also what turns
    // the alpha mode to Trans.
    const cCase vCases[] = {
        {"plain",
         {kDiff},
         false,
         "",
         {0, 4, 0, 0},
         {false, false, false, false},
         false,
         eMaterialAlphaMode_Solid},
        {"everything",
         {kDiff, kNMap, kSpec, kHeight, kIllumTex, kAlpha, kDAlpha, kCube, kCubeAlpha},
         true,
         Var("AlphaDissolveFilter", "true"),
         {1 | 2 | 16, 1 | 2 | 4 | 8 | 16, 1 | 2 | 4 | 8 | 32 | 64, 1},
         {true, true, true, true},
         true,
         eMaterialAlphaMode_Trans},
        {"bump",
         {kDiff, kNMap, kSpec, kHeight},
         false,
         "",
         {0, 4, 1 | 2 | 4, 0},
         {false, false, true, false},
         false,
         eMaterialAlphaMode_Solid},
        // Parallax without a normal map still samples the height map, so it must upload its
        // own scale and bias.
        {"height_only",
         {kDiff, kHeight},
         false,
         "",
         {0, 4, 4, 0},
         {false, false, true, false},
         false,
         eMaterialAlphaMode_Solid},
        // The alpha of a cube map does nothing without the cube map, yet is bound.
        {"cubealpha_only",
         {kDiff, kCubeAlpha},
         false,
         "",
         {0, 4, 0, 0},
         {false, false, false, false},
         false,
         eMaterialAlphaMode_Solid},
        {"env",
         {kDiff, kCube},
         false,
         "",
         {0, 4, 32, 0},
         {false, false, true, false},
         false,
         eMaterialAlphaMode_Solid},
        {"cutout",
         {kDiff, kAlpha, kDAlpha, kIllumTex},
         false,
         "",
         {1, 1 | 4 | 8, 0, 0},
         {false, false, false, false},
         true,
         eMaterialAlphaMode_Trans},
    };
    const eMaterialRenderMode vModes[] = {kZ, kZD, kDiffuse, kIllum};
    // Keeps the material of the "everything" case for the program name checks after the loop, so
    // the materials loaded there must stay alive until then.
    cMaterial* pEverything = nullptr;

    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        cMaterial* pMat = Load(c.msName, MatText(c.mvTextures, c.mbUvAnimation, c.msVars));
        ASSERT_NE(nullptr, pMat) << mLog.Text();
        if (std::string(c.msName) == "everything")
            pEverything = pMat;
        EXPECT_EQ(mpType, pMat->GetType());
        EXPECT_EQ("Rock", pMat->GetPhysicsMaterial());

        for (int i = 0; i < 4; ++i)
        {
            const eMaterialRenderMode mode = vModes[i];
            // The mask is asked from the type here and read back from the program a few lines
            // below. The two differ if the material was given a program built from some other
            // mask.
            EXPECT_EQ(c.mlMask[i], mpType->GetFeatureMask(pMat, mode)) << "mode " << mode;
            iGpuProgram* pProgram = pMat->GetProgram(0, mode);
            ASSERT_NE(nullptr, pProgram) << "mode " << mode << "\n" << mLog.Text();
            // The combo manager tags a generated program with its mask.
            EXPECT_EQ(c.mlMask[i], pProgram->GetUserValue()) << "mode " << mode;
            // Both indices must give the very same program object, not just one with an equal
            // mask.
            EXPECT_EQ(pProgram, pMat->GetProgram(1, mode));
            EXPECT_EQ(c.mbMaterialSpecifics[i], pMat->GetHasMaterialSpecifics(mode))
                << "mode " << mode;
        }
        // The solid type makes no programs for the fog modes or the reserved one, so a caller has
        // to expect null from them.
        EXPECT_EQ(nullptr, pMat->GetProgram(0, eMaterialRenderMode_DiffuseFog));
        EXPECT_EQ(nullptr, pMat->GetProgram(0, eMaterialRenderMode_Reserved));
        EXPECT_EQ(nullptr, pMat->GetProgram(0, eMaterialRenderMode_IlluminationFog));

        // Holds for every case, even the plain one, because the dissolve pass uploads the coverage
        // amount of the object being drawn.
        EXPECT_TRUE(pMat->GetHasObjectSpecifics(kZD));
        EXPECT_EQ(c.mbIllumObjectSpecifics, pMat->GetHasObjectSpecifics(kIllum));
        EXPECT_FALSE(pMat->GetHasObjectSpecifics(kZ));
        EXPECT_FALSE(pMat->GetHasObjectSpecifics(kDiffuse));
        EXPECT_EQ(c.mAlphaMode, pMat->GetAlphaMode());
        // The expected flag is read out of the file text. This works while AlphaDissolveFilter is
        // the sole variable a case sets; a case that sets another variable to true would need its
        // own member for this.
        EXPECT_EQ(c.msVars.find("true") != std::string::npos, pMat->GetUseAlphaDissolveFilter());

        // The unit table: per mode, the texture kind of each unit (-1 none, -2 dissolve).
        const int kNone = -1, kDissolve = -2;
        // One row per render mode in enum order, the same for each case. A kind the file does not
        // name gives null from GetTexture, so its unit must then be empty. For "plain" this leaves
        // the diffuse texture in unit 0 of Diffuse and the dissolve texture in unit 1 of both
        // depth modes.
        const int vUnits[eMaterialRenderMode_LastEnum][8] = {
            {eMaterialTexture_Alpha, kDissolve, kNone, kNone, kNone, kNone, kNone, kNone},
            {eMaterialTexture_Alpha, kDissolve, eMaterialTexture_DissolveAlpha, kNone, kNone, kNone,
             kNone, kNone},
            {eMaterialTexture_Diffuse, eMaterialTexture_NMap, eMaterialTexture_Specular,
             eMaterialTexture_Height, eMaterialTexture_CubeMap, eMaterialTexture_CubeMapAlpha,
             kNone, kNone},
            {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
            {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
            {eMaterialTexture_Illumination, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
            {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
        };
        for (int m = 0; m < eMaterialRenderMode_LastEnum; ++m)
        {
            for (int u = 0; u < 8; ++u)
            {
                const int k = vUnits[m][u];
                iTexture* pWant = k == kNone ? nullptr
                                  : k == kDissolve
                                      ? mpType->GetDissolveTexture()
                                      : pMat->GetTexture(static_cast<eMaterialTexture>(k));
                EXPECT_EQ(pWant, pMat->GetTextureInUnit(static_cast<eMaterialRenderMode>(m), u))
                    << "mode " << m << " unit " << u;
            }
        }
        // Each kind the file names is really there, so the table above compares non-nulls.
        EXPECT_EQ(c.mvTextures.size(),
                  [&]
                  {
                      size_t n = 0;
                      // The comparison gives a bool that adds 0 or 1, so the sum is the number of
                      // textures present: 1 for "plain" and 9 for "everything".
                      for (int k = 0; k < eMaterialTexture_LastEnum; ++k)
                          n += pMat->GetTexture(static_cast<eMaterialTexture>(k)) != nullptr;
                      return n;
                  }());
    }

    // Equal masks share one program; the name lists the selected features.
    ASSERT_NE(nullptr, pEverything);
    // The name joins the row and the set features in rising bit order. The mask here is 1 + 2 + 4
    // + 8 + 32 + 64 = 111, so bit 16 is the one feature of the row that is left out.
    EXPECT_EQ("soliddiffuse_Diffuse_UseNormalMapping_UseSpecular_UseParallax_UseUvAnimation_"
              "UseEnvMap_UseCubeMapAlpha",
              pEverything->GetProgram(0, kDiffuse)->GetName());
    // The dissolve program carries the Z row's name because both depth modes draw from row 0; the
    // mask 31 sets all five of its features.
    EXPECT_EQ("soliddiffuse_Z_UseAlphaMap_UseUvAnimation_UseDissolve_UseDissolveAlphaMap_"
              "UseAlphaUseDissolveFilter",
              pEverything->GetProgram(0, kZD)->GetName());
    EXPECT_EQ(std::string::npos, mLog.Text().find("Could not")) << mLog.Text();
}

// Compares three sources of values: a file that names no variable, a file that sets all five, and
// a newly created record. They do not agree on the height map scale, which is 0.1 from the first
// and 0.05 in the last.
TEST_F(MaterialTypeSolid, VariablesLoadWithTheirDefaultsAndWriteBack)
{
    cMaterial* pDefaults = Load("defaults", MatText({{"Diffuse", "diffuse.tga", ""}}, false, ""));
    ASSERT_NE(nullptr, pDefaults);
    cMaterialType_SolidDiffuse_Vars* pVars = VarsOf(pDefaults);
    ASSERT_NE(nullptr, pVars);
    // The file loader's default scale differs from the user variable's.
    EXPECT_FLOAT_EQ(0.1f, pVars->mfHeightMapScale);
    EXPECT_FLOAT_EQ(0, pVars->mfHeightMapBias);
    EXPECT_FLOAT_EQ(0.2f, pVars->mfFrenselBias);
    EXPECT_FLOAT_EQ(8, pVars->mfFrenselPow);
    EXPECT_FALSE(pVars->mbAlphaDissolveFilter);

    // Each value differs from what the file without variables loads, so a variable that is ignored
    // on load cannot pass by chance.
    cMaterial* pSet =
        Load("set", MatText({{"Diffuse", "diffuse.tga", ""}}, false,
                            Var("HeightMapScale", "0.25") + Var("HeightMapBias", "-0.5") +
                                Var("FrenselBias", "0.75") + Var("FrenselPow", "3") +
                                Var("AlphaDissolveFilter", "true")));
    ASSERT_NE(nullptr, pSet);
    // The caller owns the returned object, so it goes into a unique_ptr.
    std::unique_ptr<cResourceVarsObject> pOut(pSet->GetVarsObject());
    ASSERT_NE(nullptr, pOut);
    // The fallback passed to each getter differs from the value expected, so a variable that was
    // not written back fails instead of matching its fallback.
    EXPECT_FLOAT_EQ(0.25f, pOut->GetVarFloat("HeightMapScale", 0));
    EXPECT_FLOAT_EQ(-0.5f, pOut->GetVarFloat("HeightMapBias", 0));
    EXPECT_FLOAT_EQ(0.75f, pOut->GetVarFloat("FrenselBias", 0));
    EXPECT_FLOAT_EQ(3, pOut->GetVarFloat("FrenselPow", 0));
    EXPECT_TRUE(pOut->GetVarBool("AlphaDissolveFilter", false));

    // A fresh record has the creation values.
    std::unique_ptr<iMaterialVars> pFresh(mpType->CreateSpecificVariables());
    auto* pFreshVars = dynamic_cast<cMaterialType_SolidDiffuse_Vars*>(pFresh.get());
    ASSERT_NE(nullptr, pFreshVars);
    EXPECT_FLOAT_EQ(0.05f, pFreshVars->mfHeightMapScale);
    EXPECT_FALSE(pFreshVars->mbAlphaDissolveFilter);
}

TEST_F(MaterialTypeSolid, ParallaxFollowsTheRendererSwitch)
{
    // Has to be set before the load, since the program is picked then. With the switch on, the
    // same two textures give mask 4, as the "height_only" case shows.
    iRenderer::mbParallaxEnabled = false;
    cMaterial* pOff =
        Load("off", MatText({{"Diffuse", "diffuse.tga", ""}, {"Height", "height.tga", ""}}, false,
                            Var("HeightMapScale", "0.2")));
    ASSERT_NE(nullptr, pOff);
    EXPECT_EQ(0, pOff->GetProgram(0, kDiffuse)->GetUserValue());
    EXPECT_FALSE(pOff->GetHasMaterialSpecifics(kDiffuse));
    cRecordingProgram program;
    cTestRenderer renderer;
    // Called directly although the flag above is false, to show that the setup call also checks
    // for parallax by itself and uploads no scale and bias.
    mpType->SetupMaterialSpecificData(kDiffuse, &program, pOff, &renderer);
    EXPECT_TRUE(program.mvVec2.empty());
}

// Materials sharing one parallax program each upload their own scale and bias: the renderer
// sets a material up only when its flag asks for it.
TEST_F(MaterialTypeSolid, HeightOnlyParallaxMaterialsUploadTheirOwnScaleAndBias)
{
    const std::vector<cTexElem> vTex = {{"Diffuse", "diffuse.tga", ""},
                                        {"Height", "height.tga", ""}};
    cMaterial* pA = Load(
        "a", MatText(vTex, false, Var("HeightMapScale", "0.2") + Var("HeightMapBias", "0.01")));
    cMaterial* pB = Load(
        "b", MatText(vTex, false, Var("HeightMapScale", "0.4") + Var("HeightMapBias", "0.02")));
    ASSERT_TRUE(pA && pB);
    iGpuProgram* pProgram = pA->GetProgram(0, kDiffuse);
    ASSERT_NE(nullptr, pProgram);
    // The test needs the two materials to share one program. Uniform values live in the program
    // object, so what A uploaded stays there until B overwrites it, and a skipped upload would
    // draw B with A's values.
    ASSERT_EQ(pProgram, pB->GetProgram(0, kDiffuse));
    ASSERT_TRUE(pA->GetHasMaterialSpecifics(kDiffuse));
    ASSERT_TRUE(pB->GetHasMaterialSpecifics(kDiffuse));

    auto* pGL = static_cast<cGLSLProgram*>(pProgram);
    const GLint lLocation =
        glGetUniformLocation(pGL->GetProgramHandle(), "avHeightMapScaleAndBias");
    // The location is -1 when the linked program does not use the uniform, and the read-back below
    // would then prove nothing.
    ASSERT_GE(lLocation, 0);
    cTestRenderer renderer;
    // A comes round again after B, so the last pass must bring 0.2 and 0.01 back over B's 0.4 and
    // 0.02.
    for (cMaterial* pMat : {pA, pB, pA})
    {
        mpType->SetupMaterialSpecificData(kDiffuse, pProgram, pMat, &renderer);
        // Neither material uses -1, so a read that leaves the array untouched fails.
        float v[2] = {-1, -1};
        glGetUniformfv(pGL->GetProgramHandle(), lLocation, v);
        EXPECT_FLOAT_EQ(VarsOf(pMat)->mfHeightMapScale, v[0]);
        EXPECT_FLOAT_EQ(VarsOf(pMat)->mfHeightMapBias, v[1]);
    }
    pProgram->UnBind();
}

TEST_F(MaterialTypeSolid, SetupCallsUploadByVariableId)
{
    // A cube map and UV animation without a height map: Diffuse then uploads exactly one vector,
    // for the environment, and two matrices.
    cMaterial* pMat =
        Load("setup", MatText({{"Diffuse", "diffuse.tga", ""}, {"CubeMap", "env.dds", "cube"}},
                              true, Var("FrenselBias", "0.3") + Var("FrenselPow", "5")));
    ASSERT_NE(nullptr, pMat);

    cFrustum frustum;
    // Turning about all three axes makes the matrix differ from its transpose, and the translation
    // set next would show up if it were not dropped from the upload.
    cMatrixf mtxView = cMath::MatrixRotate(cVector3f(0.3f, -0.7f, 0.2f), eEulerRotationOrder_XYZ);
    mtxView.SetTranslation(cVector3f(1, 2, 3));
    frustum.SetupPerspectiveProj(cMath::MatrixPerspectiveProjection(0.1f, 40, 1, 1, false), mtxView,
                                 40, 0.1f, 1, 1, cVector3f(0, 0, 0));
    cTestRenderer renderer;
    renderer.SetFrustum(&frustum);

    cRecordingProgram type;
    mpType->SetupTypeSpecificData(kDiffuse, &type, &renderer);
    ASSERT_EQ(1u, type.mvFloats.size());
    EXPECT_EQ(0, type.mvFloats[0].mlId);
    EXPECT_FLOAT_EQ(1.0f / 40, type.mvFloats[0].mfX);
    // The same recorder is used again, so the count staying at 1 shows that the depth pass adds no
    // type data. The value recorded above is one over the far plane, 1 / 40 = 0.025.
    mpType->SetupTypeSpecificData(kZ, &type, &renderer);
    EXPECT_EQ(1u, type.mvFloats.size());

    cRecordingProgram diffuse;
    mpType->SetupMaterialSpecificData(kDiffuse, &diffuse, pMat, &renderer);
    ASSERT_EQ(1u, diffuse.mvVec2.size());
    EXPECT_EQ(5, diffuse.mvVec2[0].mlId);
    EXPECT_FLOAT_EQ(0.3f, diffuse.mvVec2[0].mfX);
    EXPECT_FLOAT_EQ(5, diffuse.mvVec2[0].mfY);
    ASSERT_EQ(2u, diffuse.mvMatrices.size());
    EXPECT_EQ(2, diffuse.mvMatrices[0].mlId); // the UV matrix
    EXPECT_EQ(6, diffuse.mvMatrices[1].mlId);
    const cMatrixf& R = diffuse.mvMatrices[1].m_mtx;
    // For a pure rotation the transpose is the inverse, so element i,j must equal element j,i of
    // the view. The last row and column must be those of the identity, which leaves out the
    // translation 1, 2, 3.
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            const float fWant = (i < 3 && j < 3) ? mtxView.m[j][i] : (i == j ? 1.0f : 0.0f);
            EXPECT_FLOAT_EQ(fWant, R.m[i][j]) << i << "," << j;
        }
    }

    // The depth and illumination passes get only the UV matrix.
    for (eMaterialRenderMode mode : {kZ, kZD, kIllum})
    {
        // A new recorder for each mode, so the counts start from zero.
        cRecordingProgram other;
        mpType->SetupMaterialSpecificData(mode, &other, pMat, &renderer);
        ASSERT_EQ(1u, other.mvMatrices.size()) << mode;
        EXPECT_EQ(2, other.mvMatrices[0].mlId);
        EXPECT_TRUE(other.mvVec2.empty());
    }

    cTestRenderable object;
    // The two amounts differ, so uploading one in place of the other would be noticed.
    object.SetCoverageAmount(0.25f);
    object.SetIlluminationAmount(0.75f);
    cRecordingProgram dissolve;
    mpType->SetupObjectSpecificData(kZD, &dissolve, &object, &renderer);
    ASSERT_EQ(1u, dissolve.mvFloats.size());
    EXPECT_EQ(4, dissolve.mvFloats[0].mlId);
    EXPECT_FLOAT_EQ(0.25f, dissolve.mvFloats[0].mfX);
    cRecordingProgram illum;
    mpType->SetupObjectSpecificData(kIllum, &illum, &object, &renderer);
    ASSERT_EQ(1u, illum.mvFloats.size());
    EXPECT_EQ(3, illum.mvFloats[0].mlId);
    EXPECT_FLOAT_EQ(0.75f, illum.mvFloats[0].mfX);

    // A failing dissolve upload is logged; the illumination one is not.
    vyrtest::LogCapture log;
    dissolve.mbSucceed = false;
    illum.mbSucceed = false;
    mpType->SetupObjectSpecificData(kZD, &dissolve, &object, &renderer);
    mpType->SetupObjectSpecificData(kIllum, &illum, &object, &renderer);
    // Both calls fail but exactly one message may appear. The capture was opened after the
    // successful uploads, and the search goes on one character past each hit so that repeated
    // messages are all counted.
    EXPECT_EQ(1u,
              [&]
              {
                  const std::string s = log.Text();
                  size_t n = 0;
                  for (size_t p = s.find("Could not set variable!\n"); p != std::string::npos;
                       p = s.find("Could not set variable!\n", p + 1))
                      ++n;
                  return n;
              }())
        << log.Text();
}

// A solid type deleted without unloading must not leave its manager as the shared depth
// manager: the next solid type defines the row anew.
TEST_F(MaterialTypeSolid, NextSolidTypeDoesNotUseADeletedDepthManager)
{
    // The registered type gives the depth row up, and another one defines it.
    mpType->DestroyData();
    // Made with plain new because deleting it is what the test is about. It can take the depth row
    // since DestroyData has just released it; otherwise the registered type would still be the
    // holder.
    auto* pFirst = new cMaterialType_SolidDiffuse(mpGraphics.get(), mpResources.get());
    pFirst->SetName("first");
    pFirst->LoadData();
    ASSERT_EQ(pFirst->GetProgramManager(), iMaterialType_SolidBase::mpGlobalProgramManager);

    // Deleted without DestroyData.
    mpResources->GetTextureManager()->Destroy(pFirst->GetDissolveTexture());
    // Just the dissolve texture was handed back by hand. The static pointer to the manager is left
    // for the destructor to clear, and without that it would point at freed memory.
    delete pFirst;
    EXPECT_EQ(nullptr, iMaterialType_SolidBase::mpGlobalProgramManager);
    EXPECT_FALSE(iMaterialType_SolidBase::mbGlobalDataCreated);

    mpType->LoadData();
    EXPECT_EQ(mpType->GetProgramManager(), iMaterialType_SolidBase::mpGlobalProgramManager);
    cMaterial* pMat = Load("again", MatText({{"Diffuse", "diffuse.tga", ""}}, false, ""));
    ASSERT_NE(nullptr, pMat) << mLog.Text();
    // Both depth programs come from the shared row, so these two lines show that the registered
    // type works with the manager it has just made and not with the deleted one.
    EXPECT_NE(nullptr, pMat->GetProgram(0, kZ));
    EXPECT_NE(nullptr, pMat->GetProgram(0, kZD));
}

// The content generator's model materials are of this type and get programs for every pass
// they draw in.
TEST_F(MaterialTypeSolid, GeneratedModelMaterialLoadsWithPrograms)
{
    mpResources->AddResourceDir(cString::To16Char(std::string(VYR_CONTENT_DIR) + "/test/models"));
    cMaterial* pMat = mpResources->GetMaterialManager()->CreateMaterial("test_checker.dae");
    ASSERT_NE(nullptr, pMat) << mLog.Text();
    EXPECT_EQ(mpType, pMat->GetType());
    ASSERT_NE(nullptr, pMat->GetTextureInUnit(kDiffuse, 0));
    // Pairs of render mode and expected mask, the same four masks as the "plain" case above.
    const int vMasks[][2] = {{kZ, 0}, {kZD, 4}, {kDiffuse, 0}, {kIllum, 0}};
    for (const auto& m : vMasks)
    {
        iGpuProgram* pProgram = pMat->GetProgram(0, static_cast<eMaterialRenderMode>(m[0]));
        ASSERT_NE(nullptr, pProgram) << m[0] << "\n" << mLog.Text();
        EXPECT_EQ(m[1], pProgram->GetUserValue());
    }
}
