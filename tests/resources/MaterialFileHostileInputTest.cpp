// Seeded damage to material files, read through the material manager with the real device and
// texture manager. Whatever the file says, loading returns a material or null with a log line,
// and a loaded material animates its texture coordinates with finite numbers.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineModules.h"
#include "GLTestContext.h"
#include "ImageFixtures.h"
#include "HiddenDepthXml.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "XmlMutation.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "graphics/Texture.h"
#include "resources/MaterialManager.h"
#include "resources/ResourceVarsObject.h"
#include "resources/Resources.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Empty on purpose: the material type only needs some object to attach to the material.
    class cHostileVars : public iMaterialVars
    {
    };

    // Uses every texture kind and reads every variable as a number, the way the engine's
    // types read theirs.
    class cHostileType : public cMaterialManagerBlankMaterialType
    {
    public:
        // One class serves as both test types, which differ only in the translucent flag.
        cHostileType(cGraphics* apGraphics, cResources* apResources, bool abTranslucent)
            : cMaterialManagerBlankMaterialType(apGraphics, apResources)
        {
            mbIsTranslucent = abTranslucent;
            // Marks every texture kind as used, so whichever texture element a damaged file ends
            // up with concerns this type.
            for (int i = 0; i < eMaterialTexture_LastEnum; ++i)
                AddUsedTexture(static_cast<eMaterialTexture>(i));
        }

        iTexture* GetTextureForUnit(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                    int alUnit) override
        {
            // The unit number is used directly as the texture kind, so it is checked against the
            // end of the enum before the cast. Render modes other than diffuse have no texture.
            if (aMode != eMaterialRenderMode_Diffuse || alUnit >= eMaterialTexture_LastEnum)
                return nullptr;
            return apMaterial->GetTexture(static_cast<eMaterialTexture>(alUnit));
        }
        void LoadVariables(cMaterial* apMaterial, cResourceVarsObject* apVars) override
        {
            // Variables are attached only when the material has none, so a second call keeps the
            // first object.
            if (apMaterial->GetVars() == nullptr)
                apMaterial->SetVars(CreateSpecificVariables());
            // Each value goes through all four conversions whatever it holds, so "true" is also
            // read as a number and "0.05" also as a vector. The results are dropped, as only
            // getting through the damaged text matters.
            for (const auto& var : apVars->GetVarMap())
            {
                (void)apVars->GetVarFloat(var.first, 0);
                (void)apVars->GetVarInt(var.first, 0);
                (void)apVars->GetVarVector3f(var.first, cVector3f(0, 0, 0));
                (void)apVars->GetVarBool(var.first, false);
            }
        }
        iMaterialVars* CreateSpecificVariables() override { return new cHostileVars(); }
    };

    // Joins the test context's graphics device with the engine modules. The tests write their
    // materials into mDir and then add it as a resource directory.
    class MaterialFileHostileInputTest : public vyrtest::GLTest, protected vyrtest::EngineModules
    {
    protected:
        void SetUp() override
        {
            // The base has to run first, since CreateEngineModules takes the mpDevice it prepares.
            vyrtest::GLTest::SetUp();
            cMaterial::mbDestroyTypeSpecifics = true;
            ASSERT_TRUE(CreateEngineModules(mpDevice));
            // The names must equal the Type values in the two valid materials below, or these
            // files would not reach the test types.
            mpGraphics->AddMaterialType(
                new cHostileType(mpGraphics.get(), mpResources.get(), false), "soliddiffuse");
            mpGraphics->AddMaterialType(new cHostileType(mpGraphics.get(), mpResources.get(), true),
                                        "translucent");
            // Neither valid file names glow02.tga; it follows in number on glow01.tga, which the
            // solid material uses with AnimMode "Loop".
            for (const char* pName : {"wood.tga", "wood_nrm.tga", "glow01.tga", "glow02.tga"})
            {
                // 4 x 4 pixels at 3 bytes each need 48 bytes of picture data.
                ASSERT_TRUE(vyrtest::WriteBottomUpTga(mDir.File(pName), 4, 4,
                                                      std::string(4 * 4 * 3, '\x60')));
            }
        }

        void TearDown() override
        {
            // Materials go first, while their types still exist.
            mpResources.reset();
            mpGraphics.reset();
        }

        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
    };

    // Covers a static and an animated texture, all three kinds of UV animation, and variables
    // holding numbers and a truth value.
    const char* kSolid =
        "<Material>\n"
        "  <Main Type=\"soliddiffuse\" DepthTest=\"true\" PhysicsMaterial=\"Wood\" />\n"
        "  <TextureUnits>\n"
        "    <Diffuse File=\"wood.tga\" Type=\"2D\" MipMaps=\"true\" Wrap=\"Repeat\" "
        "AnimMode=\"None\" AnimFrameTime=\"1\" />\n"
        "    <NMap File=\"wood_nrm.tga\" Type=\"2D\" MipMaps=\"false\" Wrap=\"Clamp\" />\n"
        "    <Illumination File=\"glow01.tga\" AnimMode=\"Loop\" AnimFrameTime=\"0.25\" />\n"
        "  </TextureUnits>\n"
        "  <UvAnimations>\n"
        "    <UvAnimation Type=\"Translate\" Axis=\"X\" Speed=\"0.5\" Amplitude=\"0\" />\n"
        "    <UvAnimation Type=\"Sin\" Axis=\"Y\" Speed=\"2\" Amplitude=\"0.1\" />\n"
        "    <UvAnimation Type=\"Rotate\" Axis=\"Z\" Speed=\"1\" Amplitude=\"0\" />\n"
        "  </UvAnimations>\n"
        "  <SpecificVariables>\n"
        "    <Var Name=\"HeightMapScale\" Value=\"0.05\" />\n"
        "    <Var Name=\"FrenselPow\" Value=\"8\" />\n"
        "    <Var Name=\"AlphaDissolveFilter\" Value=\"true\" />\n"
        "  </SpecificVariables>\n"
        "</Material>\n";

    // Differs from the solid file in form as well as type: its animation element is called "A" and
    // writes "sin" and "x" in lower case.
    const char* kTranslucent =
        "<Material>\n"
        "  <Main Type=\"translucent\" DepthTest=\"false\" BlendMode=\"Alpha\" />\n"
        "  <TextureUnits>\n"
        "    <Diffuse File=\"glow01.tga\" Wrap=\"ClampToEdge\" />\n"
        "  </TextureUnits>\n"
        "  <UvAnimations>\n"
        "    <A Type=\"sin\" Axis=\"x\" Speed=\"3\" Amplitude=\"0.5\" />\n"
        "  </UvAnimations>\n"
        "  <SpecificVariables><Var Name=\"RefractionScale\" Value=\"1\" /></SpecificVariables>\n"
        "</Material>\n";
} // namespace

TEST_F(MaterialFileHostileInputTest, DamagedMaterialFilesLoadOrFailAndAnimateFinite)
{
    // The prefix and the seed make up the file name, so the sweeps write solid5000 to solid5149
    // and trans6000 to trans6149 without overlap.
    struct Sweep
    {
        const char* mpValid;
        const char* mpPrefix;
        uint32_t mlFirstSeed;
    } vSweeps[] = {{kSolid, "solid", 5000}, {kTranslucent, "trans", 6000}};
    const int kNum = 150;

    std::vector<std::vector<vyrtest::cXmlMutant>> vAll;
    for (const Sweep& sweep : vSweeps)
    {
        // One list per sweep, added in the same order, so that vAll[s] belongs to vSweeps[s] in
        // the loop below.
        vAll.emplace_back();
        ASSERT_TRUE(
            vyrtest::cXmlMutator(sweep.mpValid)
                .WriteAll(mDir.File(sweep.mpPrefix), ".mat", sweep.mlFirstSeed, kNum, vAll.back()));
    }
    // Added once both sweeps are on disk, ahead of the first lookup.
    mpResources->AddResourceDir(cString::To16Char(mDir.Path()), false, "*.*");
    cMaterialManager* pManager = mpResources->GetMaterialManager();

    // Counts over both sweeps, so it can reach 300, while the bound at the end is 75.
    int lLoaded = 0;
    for (size_t s = 0; s < vAll.size(); ++s)
    {
        for (int i = 0; i < kNum; ++i)
        {
            const std::string& sWhat = vAll[s][i].msWhat;
            // Given without ".mat"; the manager adds the extension itself, as its log lines show.
            const std::string sName =
                vSweeps[s].mpPrefix + std::to_string(vSweeps[s].mlFirstSeed + i);
            // The physics name is asked for right after, ahead of the null check, so that this
            // second way of reading the file also meets the ones that do not load.
            cMaterial* pMat = pManager->CreateMaterial(sName);
            (void)pManager->GetPhysicsMaterialName(sName);
            if (pMat == nullptr)
                continue;
            ++lLoaded;
            // Four steps of a quarter second give the animations one second to build up a bad
            // value before the matrix is checked.
            for (int j = 0; j < 4; ++j)
                pMat->UpdateBeforeRendering(0.25f);
            const cMatrixf& mtxUV = pMat->GetUvMatrix();
            for (int k = 0; k < 16; ++k)
                ASSERT_TRUE(std::isfinite(mtxUV.v[k])) << sWhat << " element " << k;
            for (int k = 0; k < eMaterialTexture_LastEnum; ++k)
            {
                // Kinds the file does not fill give null and are skipped.
                iTexture* pTex = pMat->GetTexture(static_cast<eMaterialTexture>(k));
                if (pTex == nullptr)
                    continue;
                pTex->Update(0.25f);
                // Both halves are needed: infinity would pass the test for a positive value, and
                // zero or a negative number would pass isfinite.
                ASSERT_TRUE(std::isfinite(pTex->GetFrameTime()) && pTex->GetFrameTime() > 0)
                    << sWhat << " texture " << k;
            }
            // Given back before the next file, so that the materials of 300 files do not pile up.
            pManager->Destroy(pMat);
        }
    }
    // Most damage leaves a loadable file: the sweep must reach the loaded materials.
    EXPECT_GT(lLoaded, kNum / 2);
}

TEST_F(MaterialFileHostileInputTest, DeeplyNestedFilesAreRefusedBeforeTheyAreParsed)
{
    // Both overflowed the stack of the recursive XML reader.
    ASSERT_TRUE(vyrtest::WriteFile(mDir.File("deepc.mat"),
                                   vyrtest::DeeplyNestedXml("Material", 200000, true)));
    ASSERT_TRUE(vyrtest::WriteFile(mDir.File("deepo.mat"),
                                   vyrtest::DeeplyNestedXml("Material", 200000, false)));
    mpResources->AddResourceDir(cString::To16Char(mDir.Path()), false, "*.*");
    cMaterialManager* pManager = mpResources->GetMaterialManager();
    // Both ways into the file must refuse it: creating the material gives null, and the physics
    // lookup gives an empty name.
    for (const char* pName : {"deepc", "deepo"})
    {
        EXPECT_EQ(nullptr, pManager->CreateMaterial(pName)) << pName;
        EXPECT_EQ("", pManager->GetPhysicsMaterialName(pName)) << pName;
    }
    EXPECT_TRUE(mLog.Contains("ERROR: Material file 'deepc.mat': its elements nest too deeply\n"));
}

TEST_F(MaterialFileHostileInputTest, TagShapesThatHidTheirDepthAreRefusedToo)
{
    // Numbers the files hidden0, hidden1 and so on, so that no case reads the file of another.
    int lIndex = 0;
    for (const vyrtest::cHiddenDepthXml& c : vyrtest::HiddenDepthXml())
    {
        // Adds the description of the case to any failure in this pass, since the file name alone
        // does not tell which tag shape it was.
        SCOPED_TRACE(c.mpWhat);
        const std::string sName = "hidden" + std::to_string(lIndex++);
        ASSERT_TRUE(vyrtest::WriteFile(mDir.File(sName + ".mat"), c.msText));
        // Repeated in every pass, after the new file is written, so that the lookup can find it.
        mpResources->AddResourceDir(cString::To16Char(mDir.Path()), false, "*.*");
        cMaterialManager* pManager = mpResources->GetMaterialManager();
        // A capture of its own for each pass, so the message is searched for among this case's
        // lines only.
        vyrtest::LogCapture log;
        EXPECT_EQ(nullptr, pManager->CreateMaterial(sName));
        EXPECT_EQ("", pManager->GetPhysicsMaterialName(sName));
        // The whole line is matched, file name included, so a refusal for some other reason does
        // not pass.
        EXPECT_TRUE(log.Contains("ERROR: Material file '" + sName +
                                 ".mat': its elements nest too deeply\n"))
            << log.Text();
    }
}
