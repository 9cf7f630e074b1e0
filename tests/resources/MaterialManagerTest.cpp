/*
 * Checks how the material manager turns .mat files into materials: which type, textures,
 * animations and variables result, how long a material stays loaded, and what is logged when the
 * input is bad. The fixture writes textures and XML into a temporary folder, indexes that folder
 * with the real resources module, asks the manager for a material by name, and then inspects the
 * material, its textures and the captured log. Two test types stand in for the engine's real ones,
 * and one of them counts and records what it was handed, so a test can tell a fresh read from a
 * reused material. Files have to be written and their folder indexed before a name can be
 * resolved, and paths needed after a Destroy are copied out before it.
 */
#include "resources/MaterialManager.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineModules.h"
#include "GLTestContext.h"
#include "ImageFixtures.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "graphics/Texture.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "resources/ResourceVarsObject.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;
using vyrtest::W;

namespace
{
    // Carries no data; it exists so that CreateSpecificVariables has something to return and a
    // loaded material ends up with non-null variables.
    class cTestVars : public iMaterialVars
    {
    };

    // Reads the texture kinds it is given; unit u of Diffuse binds kind u, so a loaded
    // material shows whether it was compiled.
    class cTestType : public cMaterialManagerBlankMaterialType
    {
    public:
        // The translucency flag and the kind list are the two things the tests vary. Translucency
        // decides whether a file's depth test and blend mode count, and the kind list decides
        // which texture elements of the file are read.
        cTestType(cGraphics* apGraphics, cResources* apResources, bool abTranslucent,
                  const std::vector<eMaterialTexture>& avUsed)
            : cMaterialManagerBlankMaterialType(apGraphics, apResources)
        {
            // Set in the constructor, so the flag is in place before the type is registered and
            // before a material can be loaded with it.
            mbIsTranslucent = abTranslucent;
            // A kind left out here is skipped by the loader even when the file names a texture for
            // it, which OnlyTheTypesTextureKindsAreRead relies on.
            for (eMaterialTexture kind : avUsed)
                AddUsedTexture(kind);
        }

        // Unit numbers double as texture kinds: the unit whose number equals eMaterialTexture_NMap
        // answers with the material's NMap texture. Comparing GetTextureInUnit with GetTexture
        // then proves that the material asked its type for its units.
        iTexture* GetTextureForUnit(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                    int alUnit) override
        {
            // Other render modes stay empty, and the upper bound keeps the cast below from
            // producing a kind beyond the enum.
            if (aMode != eMaterialRenderMode_Diffuse || alUnit >= eMaterialTexture_LastEnum)
                return nullptr;
            return apMaterial->GetTexture(static_cast<eMaterialTexture>(alUnit));
        }
        void LoadVariables(cMaterial*, cResourceVarsObject* apVars) override
        {
            // Kept as a member of its own, so the test can compare the variables after the load is
            // over and the object passed in may be gone.
            m_mapLastVars = apVars->GetVarMap();
            // This counter is how the tests detect a file read: it stays put when an already
            // loaded material is handed out again, and in the mode that reads physics materials
            // only.
            ++mlLoadVariablesCalls;
        }
        // Returns a new object on each call, and the caller has to take ownership of it.
        iMaterialVars* CreateSpecificVariables() override { return new cTestVars(); }

        tResourceVarMap m_mapLastVars;
        int mlLoadVariablesCalls = 0;
    };

    // The solid type uses this full list, so a texture missing from a solid material is missing
    // because of its file and not because of its type.
    const std::vector<eMaterialTexture> kAllKinds = {
        eMaterialTexture_Diffuse, eMaterialTexture_NMap,          eMaterialTexture_Specular,
        eMaterialTexture_Alpha,   eMaterialTexture_Height,        eMaterialTexture_Illumination,
        eMaterialTexture_CubeMap, eMaterialTexture_DissolveAlpha, eMaterialTexture_CubeMapAlpha};

    // The real device, texture manager and file searcher, with two test types registered under
    // the engine's names "soliddiffuse" and "translucent".
    class MaterialManagerTest : public vyrtest::GLTest, protected vyrtest::EngineModules
    {
    protected:
        // The order matters: the base class prepares the device, the engine modules are built on
        // it, and the types need the graphics and resources modules. The types are registered
        // last, before a test body can load a file naming them.
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            // The flag is static and so outlives a single test. Setting it here and again in
            // TearDown gives each test the same starting value.
            cMaterial::mbDestroyTypeSpecifics = true;
            // A failed assertion here ends SetUp at once and the test body is skipped, so the
            // bodies can use the manager pointers without checking them.
            ASSERT_TRUE(CreateEngineModules(mpDevice));

            mpSolid = new cTestType(mpGraphics.get(), mpResources.get(), false, kAllKinds);
            mpGraphics->AddMaterialType(mpSolid, "soliddiffuse");
            // Only two kinds, unlike the solid type. The gap is deliberate test data: Specular and
            // Height elements in a translucent material must be ignored.
            mpTranslucent = new cTestType(mpGraphics.get(), mpResources.get(), true,
                                          {eMaterialTexture_Diffuse, eMaterialTexture_NMap});
            mpGraphics->AddMaterialType(mpTranslucent, "translucent");

            // Borrowed pointers: both managers belong to the resources module and must not be used
            // once TearDown has reset it.
            mpManager = mpResources->GetMaterialManager();
            mpTextures = mpResources->GetTextureManager();
        }

        void TearDown() override
        {
            // Materials go first, while their types still exist.
            mpResources.reset();
            mpGraphics.reset();
            cMaterial::mbDestroyTypeSpecifics = true;
        }

        // A flat grey TGA of the given size; folders are made as needed.
        void WriteTexture(const std::string& asRelPath, int alSize = 8)
        {
            std::filesystem::path path = std::filesystem::path(mDir.Path()) / asRelPath;
            std::filesystem::create_directories(path.parent_path());
            // Three bytes per pixel, so the default size of 8 gives 8 * 8 * 3 = 192 bytes of the
            // same grey.
            std::string sRgb(static_cast<size_t>(alSize * alSize * 3), '\x80');
            // An assertion inside a helper returns from the helper only. The test is marked as
            // failed but its body carries on, so a later check may fail as a consequence of this
            // one.
            ASSERT_TRUE(vyrtest::WriteBottomUpTga(path.string(), alSize, alSize, sRgb));
        }
        void WriteText(const std::string& asRelPath, const std::string& asText)
        {
            std::filesystem::path path = std::filesystem::path(mDir.Path()) / asRelPath;
            std::filesystem::create_directories(path.parent_path());
            ASSERT_TRUE(vyrtest::WriteFile(path.string(), asText));
        }
        // Indexes one folder (without sub-folders); earlier folders win ties.
        void Index(const std::string& asRelDir)
        {
            // Sub-folders are not searched, so a nested folder such as models/crate has to be
            // named itself. The order of calls matters when two folders hold the same file name.
            mpResources->AddResourceDir(W(mDir.File(asRelDir)), false, "*.*");
        }

        static std::string Mat(const std::string& asMain, const std::string& asUnits,
                               const std::string& asRest = "")
        {
            // Builds the XML of one material. An empty asUnits still writes an empty TextureUnits
            // element, while "-" leaves the element out, which is how the tests tell "no textures"
            // from "element missing". asRest follows the units and holds animations and variables.
            return "<Material>\n  <Main " + asMain + " />\n" +
                   (asUnits == "-" ? "" : "  <TextureUnits>" + asUnits + "</TextureUnits>\n") +
                   asRest + "</Material>\n";
        }

        // Looks the texture up by full path among those already loaded. It does not load the file,
        // so false after a Destroy means that the texture was really released.
        bool TextureHeld(const tWString& asPath) { return mpTextures->GetResource(asPath); }

        // Lives as long as the fixture and so gathers the whole test's output. Tests that must tie
        // a line to one particular call open a LogCapture of their own around it.
        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        cTestType* mpSolid = nullptr;
        cTestType* mpTranslucent = nullptr;
        cMaterialManager* mpManager = nullptr;
        cTextureManager* mpTextures = nullptr;
    };

    //------------------------------------------------------------------
    // Loading

    TEST_F(MaterialManagerTest, FullFileLoadsTypeTexturesAnimationsAndVariables)
    {
        // One file that uses most features at once. It also holds settings that must have no
        // effect, since DepthTest and BlendMode are given to a type that is not translucent.
        WriteTexture("mats/rock_d.tga");
        WriteTexture("mats/rock_n.tga");
        WriteTexture("mats/fire01.tga");
        // The material names only fire01.tga; this second numbered file gives the Illumination
        // animation another frame.
        WriteTexture("mats/fire02.tga");
        WriteText(
            "mats/rock.mat",
            Mat("Type=\"SolidDiffuse\" PhysicsMaterial=\"Rock\" DepthTest=\"false\" "
                "BlendMode=\"Mul\"",
                "<Diffuse File=\"rock_d.tga\" Wrap=\"Clamp\" />"
                "<NMap File=\"rock_n.tga\" Wrap=\"ClampToEdge\" MipMaps=\"false\" />"
                "<Illumination File=\"fire01.tga\" AnimMode=\"Loop\" AnimFrameTime=\"0.25\" />"
                "<Specular File=\"\" />",
                "<UvAnimations><A Type=\"Translate\" Axis=\"X\" Speed=\"0.5\" />"
                "<B Type=\"sin\" Axis=\"y\" Speed=\"2\" Amplitude=\"3\" /></UvAnimations>"
                "<SpecificVariables><Var Name=\"HeightMapScale\" Value=\"0.07\" />"
                "</SpecificVariables>"));
        Index("mats");

        // The extension asked for is replaced by .mat, so a model that names its texture rock.dds
        // gets rock.mat. No rock.dds exists here.
        cMaterial* pMat = mpManager->CreateMaterial("rock.dds");
        ASSERT_NE(pMat, nullptr) << mLog.Text();
        EXPECT_EQ(pMat->GetName(), "rock.mat");
        EXPECT_EQ(pMat->GetFullPath(), W(mDir.File("mats/rock.mat")));
        EXPECT_EQ(pMat->GetUserCount(), 1u);
        EXPECT_EQ(pMat->GetType(), mpSolid) << "types are looked up in lower case";
        EXPECT_EQ(pMat->GetPhysicsMaterial(), "Rock");
        EXPECT_TRUE(pMat->GetDepthTest()) << "depth test is only for translucent types";
        // The file says "Mul", but a solid type keeps no blend mode. BadWordsFallBack shows the
        // other side, where translucent types do take it from the file.
        EXPECT_EQ(pMat->GetBlendMode(), eMaterialBlendMode_None);

        iTexture* pDiffuse = pMat->GetTexture(eMaterialTexture_Diffuse);
        iTexture* pNMap = pMat->GetTexture(eMaterialTexture_NMap);
        iTexture* pIllum = pMat->GetTexture(eMaterialTexture_Illumination);
        ASSERT_NE(pDiffuse, nullptr);
        ASSERT_NE(pNMap, nullptr);
        ASSERT_NE(pIllum, nullptr);
        EXPECT_EQ(pMat->GetTexture(eMaterialTexture_Specular), nullptr) << "empty File";
        EXPECT_EQ(pMat->GetTexture(eMaterialTexture_Alpha), nullptr) << "no element";

        EXPECT_EQ(pDiffuse->GetFullPath(), W(mDir.File("mats/rock_d.tga")));
        EXPECT_EQ(pDiffuse->GetWrapS(), eTextureWrap_Clamp);
        EXPECT_EQ(pDiffuse->GetWrapT(), eTextureWrap_Clamp);
        EXPECT_EQ(pNMap->GetWrapS(), eTextureWrap_ClampToEdge);
        EXPECT_TRUE(pDiffuse->UsesMipMaps());
        EXPECT_FALSE(pNMap->UsesMipMaps());
        // Diffuse names no filter, animation mode or frame time, so these lines pin the defaults:
        // bilinear, no animation, and 1 second per frame.
        EXPECT_EQ(pDiffuse->GetFilter(), eTextureFilter_Bilinear);
        EXPECT_EQ(pDiffuse->GetAnimMode(), eTextureAnimMode_None);
        EXPECT_EQ(pDiffuse->GetFrameTime(), 1.0f);
        EXPECT_TRUE(pIllum->HasAnimation());
        EXPECT_EQ(pIllum->GetAnimMode(), eTextureAnimMode_Loop);
        // Exact float comparison is fine here, because 0.25, 0.5 and 3 have exact binary
        // representations.
        EXPECT_EQ(pIllum->GetFrameTime(), 0.25f);

        // Animations keep the order of their elements in the file. Type and axis words match in
        // either case: "Translate" and "X" work as well as "sin" and "y".
        ASSERT_EQ(pMat->GetUvAnimationNum(), 2);
        EXPECT_EQ(pMat->GetUvAnimation(0)->mType, eMaterialUvAnimation_Translate);
        EXPECT_EQ(pMat->GetUvAnimation(0)->mAxis, eMaterialAnimationAxis_X);
        EXPECT_EQ(pMat->GetUvAnimation(0)->mfSpeed, 0.5f);
        EXPECT_EQ(pMat->GetUvAnimation(1)->mType, eMaterialUvAnimation_Sin);
        EXPECT_EQ(pMat->GetUvAnimation(1)->mAxis, eMaterialAnimationAxis_Y);
        EXPECT_EQ(pMat->GetUvAnimation(1)->mfAmp, 3.0f);

        EXPECT_EQ(mpSolid->mlLoadVariablesCalls, 1);
        EXPECT_EQ(mpSolid->m_mapLastVars, (tResourceVarMap{{"HeightMapScale", "0.07"}}));
        EXPECT_NE(pMat->GetVars(), nullptr);

        // Compiled: the unit table holds what the type answered.
        EXPECT_EQ(pMat->GetTextureInUnit(eMaterialRenderMode_Diffuse, eMaterialTexture_Diffuse),
                  pDiffuse);
        EXPECT_EQ(pMat->GetTextureInUnit(eMaterialRenderMode_Diffuse, eMaterialTexture_NMap),
                  pNMap);

        // The last user releases the material and every texture it loaded.
        tWString sDiffusePath = pDiffuse->GetFullPath();
        mpManager->Destroy(pMat);
        EXPECT_EQ(mpManager->GetResource(W(mDir.File("mats/rock.mat"))), nullptr);
        EXPECT_FALSE(TextureHeld(sDiffusePath));
    }

    TEST_F(MaterialManagerTest, MaterialsAreSharedByFileAndFreedWithTheirLastUser)
    {
        // Two requests spelled differently, one with another extension and one in capitals, both
        // lead to a/rock.mat and have to share one object with a user count of 2.
        WriteText("a/rock.mat", Mat("Type=\"soliddiffuse\"", ""));
        Index("a");

        cMaterial* pFirst = mpManager->CreateMaterial("rock.dds");
        cMaterial* pSecond = mpManager->CreateMaterial("ROCK.mat");
        ASSERT_NE(pFirst, nullptr);
        EXPECT_EQ(pSecond, pFirst);
        EXPECT_EQ(pFirst->GetUserCount(), 2u);
        EXPECT_EQ(mpSolid->mlLoadVariablesCalls, 1) << "read once";

        mpManager->Destroy(pFirst);
        // The count went from 2 to 1, so the material is still there and pFirst may still be read.
        // The lookup itself adds no user, or the next Destroy would not free the material.
        EXPECT_EQ(mpManager->GetResource(pFirst->GetFullPath()), pFirst);
        tWString sPath = pFirst->GetFullPath();
        mpManager->Destroy(pFirst);
        EXPECT_EQ(mpManager->GetResource(sPath), nullptr);
        // Null is an accepted argument, so callers can hand back the result of a failed load
        // without a check.
        mpManager->Destroy(nullptr);
    }

    // What a destroyed world leaves: a material without users stays loaded with its texture
    // until loads pass without it, or until the game asks; then the texture goes with it.
    TEST_F(MaterialManagerTest, MaterialsADestroyedWorldLeavesStayForTheNextLoads)
    {
        WriteTexture("a/rock_d.tga");
        WriteTexture("a/moss_d.tga");
        WriteText("a/rock.mat", Mat("Type=\"soliddiffuse\"", "<Diffuse File=\"rock_d.tga\" />"));
        WriteText("a/moss.mat", Mat("Type=\"soliddiffuse\"", "<Diffuse File=\"moss_d.tga\" />"));
        Index("a");
        const tWString sRockTexture = W(mDir.File("a/rock_d.tga"));
        const tWString sMossTexture = W(mDir.File("a/moss_d.tga"));

        cMaterial* pRock = mpManager->CreateMaterial("rock.mat");
        cMaterial* pMoss = mpManager->CreateMaterial("moss.mat");
        ASSERT_NE(pRock, nullptr);
        ASSERT_NE(pMoss, nullptr);
        const tWString sMossPath = pMoss->GetFullPath();
        iTexture* pRockTexture = pRock->GetTexture(eMaterialTexture_Diffuse);
        // Between BeginWorldUnload and EndWorldUnload a Destroy that drops the last user keeps the
        // material loaded. Outside this pair the same call frees it at once, as the sharing test
        // shows.
        mpResources->BeginWorldUnload();
        mpManager->Destroy(pRock);
        mpManager->Destroy(pMoss);
        mpResources->EndWorldUnload();
        EXPECT_TRUE(TextureHeld(sRockTexture));
        EXPECT_TRUE(TextureHeld(sMossTexture));

        // The next load takes the rock up as it was: nothing read, the same texture.
        EXPECT_EQ(mpManager->CreateMaterial("rock.mat"), pRock);
        // Two reads in total, one for the rock and one for the moss. A third would mean that the
        // kept rock had been read from disk again.
        EXPECT_EQ(mpSolid->mlLoadVariablesCalls, 2);
        EXPECT_EQ(pRock->GetTexture(eMaterialTexture_Diffuse), pRockTexture);
        // Taking the material up again must not add a second user to its texture, or the texture
        // would stay behind when the rock is finally freed.
        EXPECT_EQ(pRockTexture->GetUserCount(), 1u);

        // The moss outlasts one load without a user, not two.
        mpResources->WorldLoadEnded();
        EXPECT_EQ(mpManager->GetResource(sMossPath), pMoss);
        mpResources->WorldLoadEnded();
        EXPECT_EQ(mpManager->GetResource(sMossPath), nullptr);
        EXPECT_FALSE(TextureHeld(sMossTexture));
        EXPECT_TRUE(TextureHeld(sRockTexture));

        // Asked to, the resources module frees what is kept at once.
        const tWString sRockPath = pRock->GetFullPath();
        // The rock got one user from the CreateMaterial above, so a single Destroy leaves it
        // unused. It is kept because of the unload pair, until DestroyUnusedWorldResources is
        // called.
        mpResources->BeginWorldUnload();
        mpManager->Destroy(pRock);
        mpResources->EndWorldUnload();
        EXPECT_EQ(mpManager->GetResource(sRockPath), pRock);
        mpResources->DestroyUnusedWorldResources();
        EXPECT_EQ(mpManager->GetResource(sRockPath), nullptr);
        EXPECT_FALSE(TextureHeld(sRockTexture));
        // With both materials freed no texture may remain counted, so the usage has to return to
        // exactly 0.
        EXPECT_EQ(mpTextures->GetMemoryUsage(), 0);

        // With no loads to outlast, the first load that does not take a material up frees it.
        mpResources->SetUnusedWorldResourceLoads(0);
        cMaterial* pAgain = mpManager->CreateMaterial("rock.mat");
        ASSERT_NE(pAgain, nullptr);
        mpResources->BeginWorldUnload();
        mpManager->Destroy(pAgain);
        mpResources->EndWorldUnload();
        mpResources->WorldLoadEnded();
        EXPECT_EQ(mpManager->GetResource(sRockPath), nullptr);
        EXPECT_FALSE(TextureHeld(sRockTexture));
    }

    TEST_F(MaterialManagerTest, BrokenFilesFailWithTheirLogLines)
    {
        // The one texture that can be loaded. The "notex" case reads it first and then fails on
        // its second texture, which tests that a half-built material cleans up.
        WriteTexture("m/ok.tga");
        struct cCase
        {
            const char* mpName;
            // Owns its text, because Mat returns a temporary string that a plain pointer would
            // outlive.
            std::string msFile;
            // Null where only the general "Couldn't load material" line is checked, as for a
            // missing texture or XML that cannot be parsed.
            const char* mpLine;
        };
        const cCase vCases[] = {
            {"nomain", "<Material><TextureUnits /></Material>", "Main child not found.\n"},
            {"notype", Mat("PhysicsMaterial=\"x\"", ""), "Type not found.\n"},
            {"badtype", Mat("Type=\"marble\"", ""), "Invalid material type 'marble'!\n"},
            {"nounits", Mat("Type=\"soliddiffuse\"", "-"), "TextureUnits child not found.\n"},
            {"notex",
             Mat("Type=\"soliddiffuse\"",
                 "<Diffuse File=\"ok.tga\" /><NMap File=\"missing.tga\" />"),
             nullptr},
            {"badxml", "<Material><Main Type=\"soliddiffuse\"", nullptr},
        };
        for (const cCase& c : vCases)
            WriteText(std::string("m/") + c.mpName + ".mat", c.msFile);
        Index("m");

        for (const cCase& c : vCases)
        {
            SCOPED_TRACE(c.mpName);
            // A fresh capture per case, so a line logged by an earlier broken file cannot satisfy
            // the check for this one.
            vyrtest::LogCapture log;
            EXPECT_EQ(mpManager->CreateMaterial(c.mpName), nullptr);
            if (c.mpLine)
            {
                EXPECT_TRUE(log.Contains(c.mpLine)) << log.Text();
            }
            EXPECT_TRUE(
                log.Contains("Couldn't load material '" + std::string(c.mpName) + ".mat'\n"))
                << log.Text();
            // A failed material must not stay registered, or the next request for its name would
            // find a broken object instead of trying the file again.
            EXPECT_EQ(mpManager->GetResource(W(mDir.File(std::string("m/") + c.mpName + ".mat"))),
                      nullptr);
        }
        // The texture loaded before the missing one was given back.
        EXPECT_FALSE(TextureHeld(W(mDir.File("m/ok.tga"))));

        vyrtest::LogCapture log;
        // The wording differs by cause: "Couldn't create" when no file is found for the name,
        // "Couldn't load" when the file was found but its content failed.
        EXPECT_EQ(mpManager->CreateMaterial("nowhere"), nullptr);
        EXPECT_TRUE(log.Contains("Couldn't create material 'nowhere.mat'\n")) << log.Text();

        vyrtest::LogCapture quiet;
        // An empty name also gives null but logs nothing, so a mesh without a material does not
        // fill the log.
        EXPECT_EQ(mpManager->CreateMaterial(""), nullptr);
        EXPECT_EQ(quiet.Text(), "");
    }

    TEST_F(MaterialManagerTest, BadWordsFallBack)
    {
        // Each row pairs a word from the file with the value it must end up as. Known words match
        // in either case; unknown ones fall back to Add for a translucent blend mode, Repeat for
        // wrap, 2D for the texture type and None for the animation mode.
        WriteTexture("w/t.tga");
        WriteTexture("w/line.tga");
        struct cCase
        {
            const char* mpName;
            const char* mpType;
            const char* mpMain;
            const char* mpDiffuse;
            eMaterialBlendMode mBlend;
            eTextureWrap mWrap;
            eTextureType mTexType;
            // Null means that the log is not examined for that row, not that it has to be empty.
            const char* mpWarning;
        };
        const cCase vCases[] = {
            {"mulx2", "translucent", "BlendMode=\"MULX2\"", "Wrap=\"CLAMP\"",
             eMaterialBlendMode_MulX2, eTextureWrap_Clamp, eTextureType_2D, nullptr},
            {"premul", "translucent", "BlendMode=\"PremulAlpha\"", "Wrap=\"bogus\" Type=\"cube3\"",
             eMaterialBlendMode_PremulAlpha, eTextureWrap_Repeat, eTextureType_2D, nullptr},
            {"screen", "translucent", "BlendMode=\"screen\"", "AnimMode=\"sometimes\"",
             eMaterialBlendMode_Add, eTextureWrap_Repeat, eTextureType_2D,
             "WARNING: Material BlendMode 'screen' does not exist!\n"},
            {"default", "translucent", "", "", eMaterialBlendMode_Add, eTextureWrap_Repeat,
             eTextureType_2D, nullptr},
            {"solid", "soliddiffuse", "BlendMode=\"MulX2\"", "Wrap=\"clamptoedge\"",
             eMaterialBlendMode_None, eTextureWrap_ClampToEdge, eTextureType_2D, nullptr},
        };
        for (const cCase& c : vCases)
        {
            WriteText(std::string("w/") + c.mpName + ".mat",
                      Mat(std::string("Type=\"") + c.mpType + "\" " + c.mpMain,
                          std::string("<Diffuse File=\"t.tga\" ") + c.mpDiffuse + " />"));
        }
        WriteText("w/oned.mat",
                  Mat("Type=\"soliddiffuse\"", "<Diffuse File=\"line.tga\" Type=\"1d\" />"));
        Index("w");

        for (const cCase& c : vCases)
        {
            SCOPED_TRACE(c.mpName);
            vyrtest::LogCapture log;
            cMaterial* pMat = mpManager->CreateMaterial(c.mpName);
            ASSERT_NE(pMat, nullptr) << log.Text();
            EXPECT_EQ(pMat->GetBlendMode(), c.mBlend);
            iTexture* pTex = pMat->GetTexture(eMaterialTexture_Diffuse);
            ASSERT_NE(pTex, nullptr);
            EXPECT_EQ(pTex->GetWrapS(), c.mWrap);
            EXPECT_EQ(pTex->GetType(), c.mTexType);
            EXPECT_EQ(pTex->GetAnimMode(), eTextureAnimMode_None);
            if (c.mpWarning)
            {
                EXPECT_TRUE(log.Contains(c.mpWarning)) << log.Text();
            }
            // The rows share t.tga but ask for different wraps. Releasing the material, and the
            // texture with it, keeps one row's wrap from being seen by the next.
            mpManager->Destroy(pMat);
        }

        // The counterpart to "cube3" above: a type word that is known is really applied, so the 2D
        // results in the table are not just a constant.
        cMaterial* pOneD = mpManager->CreateMaterial("oned");
        ASSERT_NE(pOneD, nullptr);
        ASSERT_NE(pOneD->GetTexture(eMaterialTexture_Diffuse), nullptr);
        EXPECT_EQ(pOneD->GetTexture(eMaterialTexture_Diffuse)->GetType(), eTextureType_1D);
    }

    TEST_F(MaterialManagerTest, UnknownUvAnimationWordsLogAndDoNothing)
    {
        // Three broken animations: an unknown type, an unknown axis, and no type at all. The load
        // still succeeds and all three entries are kept, with the LastEnum value marking the part
        // that could not be read.
        WriteText("u/anim.mat", Mat("Type=\"soliddiffuse\"", "",
                                    "<UvAnimations><A Type=\"wobble\" Axis=\"x\" Speed=\"1\" />"
                                    "<B Type=\"Rotate\" Axis=\"w\" Speed=\"1\" />"
                                    "<C Axis=\"z\" Speed=\"1\" /></UvAnimations>"));
        Index("u");

        cMaterial* pMat = mpManager->CreateMaterial("anim");
        ASSERT_NE(pMat, nullptr);
        ASSERT_EQ(pMat->GetUvAnimationNum(), 3);
        EXPECT_EQ(pMat->GetUvAnimation(0)->mType, eMaterialUvAnimation_LastEnum);
        EXPECT_EQ(pMat->GetUvAnimation(1)->mType, eMaterialUvAnimation_Rotate);
        EXPECT_EQ(pMat->GetUvAnimation(1)->mAxis, eMaterialAnimationAxis_LastEnum);
        EXPECT_EQ(pMat->GetUvAnimation(2)->mType, eMaterialUvAnimation_LastEnum);
        EXPECT_TRUE(mLog.Contains("ERROR: Invalid uv animation type wobble\n"));
        EXPECT_TRUE(mLog.Contains("ERROR: Invalid animation axis w\n"));
        // The missing attribute arrives as an empty word, hence the message that ends in a space
        // and a line break.
        EXPECT_TRUE(mLog.Contains("ERROR: Invalid uv animation type \n"));

        // Two steps, so that an animation which adds up over time would show in the matrix.
        pMat->UpdateAnimations(1);
        pMat->UpdateAnimations(1);
        EXPECT_EQ(pMat->GetUvMatrix(), cMatrixf::Identity) << "none of them moves anything";

        vyrtest::LogCapture log;
        // A null word is told apart from an unknown one: the result is the same LastEnum value,
        // but the message says that the attribute does not exist.
        EXPECT_EQ(mpManager->GetUvAnimType(nullptr), eMaterialUvAnimation_LastEnum);
        EXPECT_EQ(mpManager->GetAnimAxis(nullptr), eMaterialAnimationAxis_LastEnum);
        EXPECT_TRUE(log.Contains("Uv animation attribute Type does not exist!\n"));
        EXPECT_TRUE(log.Contains("Uv animation attribute Axis does not exist!\n"));
    }

    TEST_F(MaterialManagerTest, AnimationNumbersThatAreNotUsableFallBackWithALogLine)
    {
        // A speed of nan or inf used to make the texture matrix NaN, and a frame time of 0 or
        // nan made the animated texture's frame count inf or NaN.
        WriteTexture("n/glow01.tga");
        // A second frame, so both textures below really are animated and their frame time matters.
        WriteTexture("n/glow02.tga");
        WriteText("n/bad.mat",
                  Mat("Type=\"soliddiffuse\"",
                      "<Diffuse File=\"glow01.tga\" AnimMode=\"Loop\" AnimFrameTime=\"0\" />"
                      "<Illumination File=\"glow01.tga\" AnimMode=\"Oscillate\" "
                      "AnimFrameTime=\"nan\" />",
                      "<UvAnimations><A Type=\"Translate\" Axis=\"x\" Speed=\"nan\" />"
                      "<B Type=\"Sin\" Axis=\"y\" Speed=\"1\" Amplitude=\"inf\" />"
                      "<C Type=\"Rotate\" Axis=\"z\" Speed=\"1e30\" /></UvAnimations>"));
        Index("n");

        cMaterial* pMat = mpManager->CreateMaterial("bad");
        ASSERT_NE(pMat, nullptr) << mLog.Text();
        ASSERT_EQ(pMat->GetUvAnimationNum(), 3);
        // Only the bad number is replaced. The sine keeps its speed of 1 and loses just its
        // amplitude, and the rotation's 1e30 is refused although it is a finite float.
        EXPECT_EQ(pMat->GetUvAnimation(0)->mfSpeed, 0);
        EXPECT_EQ(pMat->GetUvAnimation(1)->mfSpeed, 1);
        EXPECT_EQ(pMat->GetUvAnimation(1)->mfAmp, 0);
        EXPECT_EQ(pMat->GetUvAnimation(2)->mfSpeed, 0);
        EXPECT_TRUE(mLog.Contains("ERROR: Uv animation Speed 'nan' in 'bad.mat' is not a usable "
                                  "number, using 0\n"));
        EXPECT_TRUE(mLog.Contains("ERROR: Uv animation Amplitude 'inf' in 'bad.mat'"));
        EXPECT_TRUE(mLog.Contains("ERROR: AnimFrameTime '0' in 'bad.mat' is not a usable time, "
                                  "using 1\n"));
        pMat->UpdateAnimations(1);
        pMat->UpdateAnimations(1);
        // Zero speed stops the translation and the rotation, and zero amplitude flattens the sine,
        // so after two steps the matrix is still exactly the identity.
        EXPECT_EQ(pMat->GetUvMatrix(), cMatrixf::Identity) << "none of them moves anything";

        for (eMaterialTexture kind : {eMaterialTexture_Diffuse, eMaterialTexture_Illumination})
        {
            iTexture* pTex = pMat->GetTexture(kind);
            ASSERT_NE(pTex, nullptr);
            // Both replaced frame times, the 0 and the nan, come out as the default of 1, so
            // dividing by them gives a finite frame.
            EXPECT_EQ(pTex->GetFrameTime(), 1);
        }
    }

    TEST_F(MaterialManagerTest, BareTextureNamesAreTakenFromTheMaterialsFolder)
    {
        // Both folders hold a stone.tga; "other" is indexed first, so it wins every tie.
        WriteTexture("other/stone.tga", 16);
        WriteTexture("mats/stone.tga", 8);
        WriteText("mats/bare.mat", Mat("Type=\"soliddiffuse\"", "<Diffuse File=\"stone.tga\" />"));
        WriteText("mats/folder.mat",
                  Mat("Type=\"soliddiffuse\"", "<Diffuse File=\"other/stone.tga\" />"));
        WriteText("mats/nodot.mat", Mat("Type=\"soliddiffuse\"", "<Diffuse File=\"stone\" />"));
        Index("other");
        Index("mats");

        struct cCase
        {
            const char* mpMaterial;
            const char* mpExpected;
        };
        // "stone.tga" is found beside its material. "other/stone.tga" names a folder and is taken
        // from there. "stone" has no extension and goes through the general search, where "other"
        // was indexed first and wins over "mats".
        const cCase vCases[] = {
            {"bare", "mats/stone.tga"},
            {"folder", "other/stone.tga"},
            {"nodot", "other/stone.tga"},
        };
        for (const cCase& c : vCases)
        {
            SCOPED_TRACE(c.mpMaterial);
            cMaterial* pMat = mpManager->CreateMaterial(c.mpMaterial);
            ASSERT_NE(pMat, nullptr) << mLog.Text();
            ASSERT_NE(pMat->GetTexture(eMaterialTexture_Diffuse), nullptr);
            EXPECT_EQ(pMat->GetTexture(eMaterialTexture_Diffuse)->GetFullPath(),
                      W(mDir.File(c.mpExpected)));
            mpManager->Destroy(pMat);
        }
    }

    TEST_F(MaterialManagerTest, OnlyTheTypesTextureKindsAreRead)
    {
        // Specular names a file that does not exist. If the loader tried it, the whole material
        // would fail, as the "notex" case of the broken files shows; Height names a good file and
        // must be ignored just the same.
        WriteTexture("k/a.tga");
        WriteText("k/glass.mat", Mat("Type=\"translucent\"",
                                     "<Specular File=\"missing.tga\" /><Diffuse File=\"a.tga\" />"
                                     "<Height File=\"a.tga\" />"));
        Index("k");

        cMaterial* pMat = mpManager->CreateMaterial("glass");
        ASSERT_NE(pMat, nullptr) << "a kind the type does not use is never loaded";
        EXPECT_NE(pMat->GetTexture(eMaterialTexture_Diffuse), nullptr);
        EXPECT_EQ(pMat->GetTexture(eMaterialTexture_Height), nullptr);
        EXPECT_EQ(pMat->GetTexture(eMaterialTexture_Specular), nullptr);
    }

    TEST_F(MaterialManagerTest, ContentGeneratorFilesLoad)
    {
        // Byte for byte what tools/contentgen writes beside a model's texture.
        WriteTexture("models/crate/crate_wood.tga");
        WriteText("models/crate/crate_wood.mat",
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Material>\n"
                  "  <Main Type=\"soliddiffuse\" PhysicsMaterial=\"Default\" />\n"
                  "  <TextureUnits>\n"
                  "    <Diffuse File=\"crate_wood.tga\" Type=\"2D\" MipMaps=\"true\" "
                  "Wrap=\"Clamp\" />\n"
                  "  </TextureUnits>\n</Material>\n");
        Index("models/crate");

        // Asked for by the texture's name, the way a model refers to it; the manager looks for
        // crate_wood.mat instead.
        cMaterial* pMat = mpManager->CreateMaterial("crate_wood.tga");
        ASSERT_NE(pMat, nullptr) << mLog.Text();
        EXPECT_EQ(pMat->GetType(), mpSolid);
        EXPECT_EQ(pMat->GetPhysicsMaterial(), "Default");
        iTexture* pTex = pMat->GetTexture(eMaterialTexture_Diffuse);
        ASSERT_NE(pTex, nullptr);
        EXPECT_EQ(pTex->GetType(), eTextureType_2D);
        EXPECT_EQ(pTex->GetWrapS(), eTextureWrap_Clamp);
        // "Default" is written in this file, so the answer is the file's own value. The test of
        // GetPhysicsMaterialName covers the fallback for files that leave it out.
        EXPECT_EQ(mpManager->GetPhysicsMaterialName("crate_wood"), "Default");
    }

    //------------------------------------------------------------------
    // Other ways in

    TEST_F(MaterialManagerTest, PhysicsMaterialsOnlyReadsNothingElse)
    {
        // Both files would fail a normal load: floor.mat for its missing texture, odd.mat for its
        // unregistered type and absent TextureUnits.
        WriteText("p/floor.mat", Mat("Type=\"soliddiffuse\" PhysicsMaterial=\"Metal\"",
                                     "<Diffuse File=\"missing.tga\" />"));
        WriteText("p/odd.mat", Mat("Type=\"notregistered\"", "-"));
        Index("p");
        // Has to come before the first request, because the mode decides how much of a file is
        // read while the material is being created.
        mpManager->SetPhysicsMaterialsOnly(true);

        cMaterial* pMat = mpManager->CreateMaterial("floor");
        ASSERT_NE(pMat, nullptr) << mLog.Text();
        // Materials made in this mode share one global placeholder type instead of the type their
        // file names.
        EXPECT_EQ(pMat->GetType(), &gBlankMaterialType);
        EXPECT_EQ(pMat->GetPhysicsMaterial(), "Metal");
        EXPECT_EQ(pMat->GetTexture(eMaterialTexture_Diffuse), nullptr);
        EXPECT_EQ(mpSolid->mlLoadVariablesCalls, 0);
        EXPECT_NE(mpManager->CreateMaterial("odd"), nullptr) << "the type is not even looked up";

        EXPECT_EQ(gBlankMaterialType.GetName(), "");
        EXPECT_EQ(gBlankMaterialType.GetProgramManager(), nullptr);
        // The caller owns the returned variables; the unique_ptr frees them at the end of the
        // test.
        std::unique_ptr<iMaterialVars> pVars(gBlankMaterialType.CreateSpecificVariables());
        EXPECT_NE(pVars, nullptr);
    }

    TEST_F(MaterialManagerTest, CustomMaterialsAreRegisteredUnderTheirName)
    {
        // No file or index is involved. The given name serves as both name and full path, so it is
        // also the key for finding the material again.
        cMaterial* pMat = mpManager->CreateCustomMaterial("decal_blood", mpTranslucent);
        ASSERT_NE(pMat, nullptr);
        EXPECT_EQ(pMat->GetName(), "decal_blood");
        EXPECT_EQ(pMat->GetFullPath(), L"decal_blood");
        EXPECT_EQ(pMat->GetUserCount(), 1u);
        EXPECT_EQ(pMat->GetType(), mpTranslucent);
        // The default blend mode of a translucent type, the same as for a file that gives none.
        EXPECT_EQ(pMat->GetBlendMode(), eMaterialBlendMode_Add);
        EXPECT_EQ(mpManager->GetResource(L"decal_blood"), pMat);
        EXPECT_EQ(mpTranslucent->mlLoadVariablesCalls, 0) << "nothing is read";

        mpManager->Destroy(pMat);
        EXPECT_EQ(mpManager->GetResource(L"decal_blood"), nullptr);
    }

    TEST_F(MaterialManagerTest, PhysicsMaterialNameIsReadWithoutCreatingTheMaterial)
    {
        // The four files separate the possible answers: a given name, "Default" when only the
        // attribute is missing, and an empty string when the file is missing, cannot be parsed or
        // has no Main element.
        WriteText("n/iron.mat", Mat("Type=\"soliddiffuse\" PhysicsMaterial=\"Iron\"", ""));
        WriteText("n/plain.mat", Mat("Type=\"soliddiffuse\"", ""));
        WriteText("n/headless.mat", "<Material><TextureUnits /></Material>");
        WriteText("n/broken.mat", "<Material><Main");
        Index("n");

        EXPECT_EQ(mpManager->GetPhysicsMaterialName("iron.dds"), "Iron");
        // Asking for the name must leave nothing loaded, so it can be used for files whose
        // textures are not wanted.
        EXPECT_EQ(mpManager->GetResource(W(mDir.File("n/iron.mat"))), nullptr);
        EXPECT_EQ(mpManager->GetPhysicsMaterialName("plain"), "Default");
        EXPECT_EQ(mpManager->GetPhysicsMaterialName("nowhere"), "");
        EXPECT_EQ(mpManager->GetPhysicsMaterialName("broken"), "");
        {
            vyrtest::LogCapture log;
            EXPECT_EQ(mpManager->GetPhysicsMaterialName("headless"), "");
            EXPECT_TRUE(
                log.Contains("Main child not found in '" + mDir.File("n/headless.mat") + "'\n"))
                << log.Text();
        }

        // A loaded material answers from memory, even after its file changed.
        cMaterial* pMat = mpManager->CreateMaterial("iron");
        ASSERT_NE(pMat, nullptr);
        // Rewritten on disk while the material is held. The answer "Gold" would mean that the file
        // had been read again.
        WriteText("n/iron.mat", Mat("Type=\"soliddiffuse\" PhysicsMaterial=\"Gold\"", ""));
        EXPECT_EQ(mpManager->GetPhysicsMaterialName("iron"), "Iron");
    }

    //------------------------------------------------------------------
    // Texture options

    TEST_F(MaterialManagerTest, FilterAndAnisotropyReachEveryHeldTexture)
    {
        // one.mat and two.mat both use b.tga while only one.mat uses a.tga, which matters for the
        // last step of this test.
        WriteTexture("f/a.tga");
        WriteTexture("f/b.tga");
        WriteText("f/one.mat", Mat("Type=\"soliddiffuse\"",
                                   "<Diffuse File=\"a.tga\" /><NMap File=\"b.tga\" />"));
        WriteText("f/two.mat", Mat("Type=\"translucent\"", "<Diffuse File=\"b.tga\" />"));
        WriteText("f/three.mat", Mat("Type=\"soliddiffuse\"", "<Diffuse File=\"a.tga\" />"));
        Index("f");

        cMaterial* pOne = mpManager->CreateMaterial("one");
        cMaterial* pTwo = mpManager->CreateMaterial("two");
        ASSERT_NE(pOne, nullptr);
        ASSERT_NE(pTwo, nullptr);
        // Borrowed pointers, valid while pOne and pTwo are held; the first entry must not be used
        // after pOne is destroyed below.
        std::vector<iTexture*> vTextures = {pOne->GetTexture(eMaterialTexture_Diffuse),
                                            pOne->GetTexture(eMaterialTexture_NMap),
                                            pTwo->GetTexture(eMaterialTexture_Diffuse)};

        mpManager->SetTextureFilter(eTextureFilter_Trilinear);
        EXPECT_EQ(mpManager->GetTextureFilter(), eTextureFilter_Trilinear);
        for (iTexture* pTex : vTextures)
            EXPECT_EQ(pTex->GetFilter(), eTextureFilter_Trilinear);

        // The same filter again leaves textures changed elsewhere alone.
        vTextures[0]->SetFilter(eTextureFilter_Nearest);
        mpManager->SetTextureFilter(eTextureFilter_Trilinear);
        EXPECT_EQ(vTextures[0]->GetFilter(), eTextureFilter_Nearest);

        // What the device supports differs between machines, so the limits are asked for instead
        // of assumed.
        const int lMax = mpDevice->GetCaps(eGraphicCaps_MaxAnisotropicFiltering);
        const bool bSupported = mpDevice->GetCaps(eGraphicCaps_AnisotropicFiltering) != 0;
        // Values below 1 or above the device's maximum are refused and the current setting stays.
        // With a maximum of 16, for example, both 0.5 and 17 leave it at 1.
        mpManager->SetTextureAnisotropy(0.5f);
        EXPECT_EQ(mpManager->GetTextureAnisotropy(), 1.0f);
        mpManager->SetTextureAnisotropy(static_cast<float>(lMax) + 1.0f);
        EXPECT_EQ(mpManager->GetTextureAnisotropy(), 1.0f);
        // Degree 2 is only a valid request where the device offers it; elsewhere this part is
        // skipped and the rest of the test still runs.
        if (bSupported && lMax >= 2)
        {
            mpManager->SetTextureAnisotropy(2.0f);
            EXPECT_EQ(mpManager->GetTextureAnisotropy(), 2.0f);
            for (iTexture* pTex : vTextures)
                EXPECT_EQ(pTex->GetAnisotropyDegree(), 2.0f);
        }

        // Materials loaded later take the current settings.
        mpManager->Destroy(pOne);
        cMaterial* pThree = mpManager->CreateMaterial("three");
        ASSERT_NE(pThree, nullptr);
        EXPECT_EQ(pThree->GetTexture(eMaterialTexture_Diffuse)->GetFilter(),
                  eTextureFilter_Trilinear);
    }

    TEST(MaterialManagerNamesTest, TextureElementNames)
    {
        // Listed in the order of the enum, since the loop uses the enum value as the index. These
        // names are also the element names inside TextureUnits.
        const char* const vNames[] = {"Diffuse", "NMap",          "Specular",
                                      "Alpha",   "Height",        "Illumination",
                                      "CubeMap", "DissolveAlpha", "CubeMapAlpha"};
        for (int i = 0; i < eMaterialTexture_LastEnum; ++i)
            EXPECT_EQ(cMaterialManager::GetTextureString(static_cast<eMaterialTexture>(i)),
                      vNames[i]);
        // The nine names cover the values 0 to 8, so 9 and -1 are the nearest values outside on
        // either side; both must give an empty name instead of reading past a table.
        EXPECT_EQ(cMaterialManager::GetTextureString(static_cast<eMaterialTexture>(9)), "");
        EXPECT_EQ(cMaterialManager::GetTextureString(static_cast<eMaterialTexture>(-1)), "");
    }
} // namespace
