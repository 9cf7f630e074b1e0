// The decal material type over the real driver, and a decal material read from a file.
#include "graphics/MaterialType_Decal.h"

#include "MaterialTypeTranslucentTestSupport.h"
#include "TestSupport.h"
#include "graphics/ProgramComboManager.h"
#include "resources/MaterialManager.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Base fixture for the decal tests. Google Test builds a new fixture object per test, so
    // mpType is made afresh in SetUp and no state carries over from one test to the next through
    // it.
    class DecalTypeTest : public MaterialTypeTest
    {
    protected:
        void SetUp() override
        {
            MaterialTypeTest::SetUp();
            // A fatal assertion in the base SetUp returns from that function alone, so control
            // still arrives here. Stopping keeps MakeType from running on a half-built base.
            if (HasFatalFailure())
                return;
            mpType = MakeType<cMaterialType_Decal>("decal");
        }

        cMaterialType_Decal* mpType = nullptr;
    };
} // namespace

TEST_F(DecalTypeTest, DeclaresOnlyTheDiffusePass)
{
    EXPECT_TRUE(mpType->IsTranslucent());
    EXPECT_TRUE(mpType->IsDecal());
    EXPECT_FALSE(mpType->SupportsHWSkinning());
    EXPECT_EQ(0, mpType->GetUserVariableNum());
    EXPECT_EQ(tMaterialTextureTypeVec{eMaterialTexture_Diffuse}, mpType->GetUsedTextures());
    // Mode 2 is the single mode that reports type specifics, and the same number indexes the
    // program manager's settings and combinations below.
    for (int lMode = 0; lMode < eMaterialRenderMode_LastEnum; ++lMode)
        EXPECT_EQ(lMode == 2, mpType->HasTypeSpecifics(eMaterialRenderMode(lMode)));

    const cProgramComboSettings* pRow = mpType->GetProgramManager()->GetSettings(2);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ("deferred_decal_frag.glsl", pRow->msFragShader);
    // One optional feature doubles the count once: mask 0 is the plain program and mask 1 the one
    // with UV animation.
    EXPECT_EQ(2, mpType->GetProgramManager()->GetCombinationNum(2));
    // Collecting the names in a set makes the comparison independent of the order in which the row
    // lists them.
    std::set<std::string> setDefines;
    for (const cProgramComboSettingsVar& var : pRow->mvVariables)
        setDefines.insert(var.msName);
    EXPECT_EQ((std::set<std::string>{"UseUv", "UseColor"}), setDefines);
}

TEST_F(DecalTypeTest, UvAnimationPicksTheMaskAndTheUpload)
{
    cRecordingProgram program;
    cTestRenderer renderer;
    for (bool bUv : {false, true})
    {
        SCOPED_TRACE(bUv);
        // The normal map is supplied although the type declares diffuse alone, so the unit loop
        // below also shows that an undeclared texture is not handed out.
        cMaterial* pMaterial = MakeMaterial(
            mpType, TexBit(eMaterialTexture_Diffuse) | TexBit(eMaterialTexture_NMap), {}, bUv);
        iGpuProgram* pProgram = pMaterial->GetProgram(0, eMaterialRenderMode_Diffuse);
        ASSERT_NE(nullptr, pProgram) << mLog.Text();
        // The user value carries the feature mask, and the name gains a suffix for the set bit: 0
        // gives "decal_Diffuse", 1 gives "decal_Diffuse_UseUvAnimation".
        EXPECT_EQ(bUv ? 1 : 0, pProgram->GetUserValue());
        EXPECT_EQ(bUv ? "decal_Diffuse_UseUvAnimation" : "decal_Diffuse", pProgram->GetName());
        EXPECT_EQ(pProgram, pMaterial->GetProgram(1, eMaterialRenderMode_Diffuse));
        EXPECT_EQ(bUv, pMaterial->GetHasMaterialSpecifics(eMaterialRenderMode_Diffuse));

        for (int lMode = 0; lMode < eMaterialRenderMode_LastEnum; ++lMode)
        {
            eMaterialRenderMode mode = eMaterialRenderMode(lMode);
            if (mode != eMaterialRenderMode_Diffuse)
            {
                EXPECT_EQ(nullptr, pMaterial->GetProgram(0, mode)) << lMode;
                EXPECT_FALSE(pMaterial->GetHasMaterialSpecifics(mode)) << lMode;
            }
            EXPECT_FALSE(pMaterial->GetHasObjectSpecifics(mode)) << lMode;
            for (int lUnit = 0; lUnit < kMaterialTextureUnits; ++lUnit)
            {
                bool bDiffuseUnit = mode == eMaterialRenderMode_Diffuse && lUnit == 0;
                EXPECT_EQ(bDiffuseUnit ? Texture(eMaterialTexture_Diffuse) : nullptr,
                          pMaterial->GetTextureInUnit(mode, lUnit))
                    << lMode << " " << lUnit;
            }
        }

        // The recording program takes the place of the real one here, so the ids set by the upload
        // can be listed and the values under id 0 read back afterwards.
        std::set<int> setIds =
            UploadedIds(pMaterial, eMaterialRenderMode_Diffuse, &renderer, program);
        EXPECT_EQ(bUv ? std::set<int>{0} : std::set<int>{}, setIds);
        if (bUv)
        {
            // All sixteen floats are compared exactly and in storage order, so a matrix uploaded
            // transposed would not match unless it were symmetric.
            EXPECT_EQ(
                std::vector<float>(pMaterial->GetUvMatrix().v, pMaterial->GetUvMatrix().v + 16),
                program.Get(0));
        }
        // The program reads the UV matrix exactly when it is uploaded.
        std::set<std::string> setRead = ActiveUniforms(pProgram);
        EXPECT_EQ(bUv ? std::set<std::string>{"a_mtxUV"} : std::set<std::string>{}, setRead);
    }
}

// The blend mode comes from the file (Add without one); the type leaves it alone.
TEST_F(DecalTypeTest, BlendModeComesFromTheMaterialFile)
{
    TempDir dir;
    // The files spell the type "Decal" and "decal" while it is registered as "decal"; both
    // spellings have to resolve for the two materials to load.
    ASSERT_TRUE(WriteFile(dir.File("plain_decal.mat"),
                          "<Material><Main Type=\"Decal\" /><TextureUnits /></Material>"));
    ASSERT_TRUE(WriteFile(dir.File("alpha_decal.mat"),
                          "<Material><Main Type=\"decal\" BlendMode=\"Alpha\" />"
                          "<TextureUnits /></Material>"));
    ASSERT_TRUE(mpResources->AddResourceDir(cString::To16Char(dir.Path()), false, "*.*"));
    // Material files refer to their type by name, so the type has to be registered before
    // CreateMaterial is called.
    mpGraphics->AddMaterialType(new cMaterialType_Decal(mpGraphics.get(), mpResources.get()),
                                "decal");

    cMaterialManager* pManager = mpResources->GetMaterialManager();
    cMaterial* pPlain = pManager->CreateMaterial("plain_decal.mat");
    cMaterial* pAlpha = pManager->CreateMaterial("alpha_decal.mat");
    ASSERT_NE(nullptr, pPlain) << mLog.Text();
    ASSERT_NE(nullptr, pAlpha) << mLog.Text();
    EXPECT_EQ(eMaterialBlendMode_Add, pPlain->GetBlendMode());
    EXPECT_EQ(eMaterialBlendMode_Alpha, pAlpha->GetBlendMode());
    // An empty TextureUnits element does not stop the material from getting its diffuse program.
    EXPECT_NE(nullptr, pPlain->GetProgram(0, eMaterialRenderMode_Diffuse));
    pManager->Destroy(pPlain);
    pManager->Destroy(pAlpha);
}

// The decal program writes its texture times the vertex colour into colour target 0.
TEST_F(DecalTypeTest, DrawsTheDiffuseMapTimesTheVertexColour)
{
    for (int lMask : {0, 1})
    {
        iGpuProgram* pProgram = mpType->GetProgramManager()->GenerateProgram(2, lMask);
        ASSERT_NE(nullptr, pProgram) << mLog.Text();
        // Mask 1 reads a UV matrix under id 0. Identity leaves the coordinates unchanged, so both
        // masks must give the same pixel.
        if (lMask == 1)
            pProgram->SetMatrixf(0, cMatrixf::Identity);
        const unsigned char vTexel[4] = {255, 128, 64, 255};
        GLuint lTexture = BindColorTexture(0, vTexel);
        GLTestContext::Pixel pixel =
            DrawQuad(pProgram, cColor(0, 0, 0, 1), cColor(1.0f, 0.5f, 1.0f, 1.0f));
        glDeleteTextures(1, &lTexture);
        // Texel times vertex colour: 255 * 1 = 255, 128 * 0.5 = 64 and 64 * 1 = 64, with two steps
        // allowed for rounding.
        EXPECT_NEAR(255, pixel.r, 2) << lMask;
        EXPECT_NEAR(64, pixel.g, 2) << lMask;
        EXPECT_NEAR(64, pixel.b, 2) << lMask;
        // This program was generated directly and belongs to no material, so it is handed back to
        // the manager under the mode it was made for.
        mpType->GetProgramManager()->DestroyGeneratedProgram(2, pProgram);
    }
    EXPECT_EQ(unsigned(GL_NO_ERROR), GLTestContext::TakeGLError());
}
