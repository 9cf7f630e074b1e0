// The program combination manager over the real driver and GPU shader manager. The shader
// files are written so that a define reaching the wrong stage, or a missing one, makes them
// fail to compile or link: a program coming back at all proves the defines were right.
#include "graphics/ProgramComboManager.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "EngineModules.h"
#include "GLTestContext.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "graphics/GpuProgram.h"
#include "graphics/GpuShader.h"
#include "graphics/Graphics.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "resources/Resources.h"
#include "system/PreprocessParser.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;

namespace
{
    // UseFragOnly must never reach it; UseBoth must (it feeds the fragment shader's varying).
    const char* kVertex = "#version 120\n"
                          "@ifdef UseFragOnly\n"
                          "fragment only define in the vertex shader\n"
                          "@endif\n"
                          "@ifdef UseBoth\n"
                          "varying float vBoth;\n"
                          "@endif\n"
                          "void main()\n"
                          "{\n"
                          "    gl_Position = ftransform();\n"
                          "@ifdef UseBoth\n"
                          "    vBoth = 1.0;\n"
                          "@endif\n"
                          "}\n";

    // UseVtxOnly must never reach it. UseTint pastes its value, so an empty value breaks it.
    const char* kFragment = "#version 120\n"
                            "@ifdef UseVtxOnly\n"
                            "vertex only define in the fragment shader\n"
                            "@endif\n"
                            "uniform float afValue;\n"
                            "@ifdef UseBoth\n"
                            "varying float vBoth;\n"
                            "@endif\n"
                            "void main()\n"
                            "{\n"
                            "    float fX = afValue;\n"
                            "@ifdef UseBoth\n"
                            "    fX *= vBoth;\n"
                            "@endif\n"
                            "@ifdef UseTint\n"
                            "    fX *= $UseTint;\n"
                            "@endif\n"
                            "    gl_FragColor = vec4(fX);\n"
                            "}\n";

    // Reads a varying no vertex shader writes: compiles, never links.
    const char* kUnlinkable = "#version 120\n"
                              "varying vec3 vNeverWritten;\n"
                              "void main() { gl_FragColor = vec4(vNeverWritten, 1.0); }\n";

    // Fails when compiled, whereas the shader above compiles and fails only at the link, so the
    // two reach different error paths in the manager.
    const char* kBroken = "#version 120\nvoid main() { this is no glsl }\n";

    // The position in this array decides the bit in a combination mask: entry 0 is bit value 1,
    // entry 1 is 2 and entry 2 is 4. Reordering the entries would break the mask constants below
    // and the expected program names.
    const cProgramComboFeature kFeatures[] = {
        {"UseVtxOnly", eProgramComboStage_Vertex},
        {"UseFragOnly", eProgramComboStage_Fragment},
        {"UseBoth", eProgramComboStage_Vertex | eProgramComboStage_Fragment, 5},
    };
    // Must equal the length of kFeatures, since the manager gets the array and its count as
    // separate arguments.
    const int kFeatureNum = 3;

    const int kVtxOnly = 1, kFragOnly = 2, kBoth = 4;
    // The id that afValue is registered under. The next id up must stay unregistered, because a
    // test expects setting it to fail.
    const int kValueId = 3;

    // Reads the caches the manager keeps to itself.
    class cProbeManager : public cProgramComboManager
    {
    public:
        using cProgramComboManager::cProgramComboManager;

        // -1 when no record exists.
        int ProgramUsers(int alRow, int alMask)
        {
            // The cache key is unsigned, so a mask with its top bit set is converted the same way
            // each time. Using find rather than the index operator keeps a probe from creating the
            // record it asks about, and -1 tells a missing record from one with no users.
            auto it = mvPrograms[alRow].find(static_cast<unsigned int>(alMask));
            return it == mvPrograms[alRow].end() ? -1 : it->second->mlUserCount;
        }
        int ShaderUsers(int alRow, eGpuShaderType aType, unsigned int alKey)
        {
            // The key holds only the feature bits that concern this stage. Mask 3, UseVtxOnly with
            // UseFragOnly, is stored under 1 in the vertex cache and under 2 in the fragment
            // cache.
            tProgramComboShaderMap& mapShaders = StageCache(alRow, aType);
            auto it = mapShaders.find(alKey);
            return it == mapShaders.end() ? -1 : it->second->mlUserCount;
        }
        size_t RecordNum(int alRow)
        {
            // Counts records, not users, and a combination that failed to build counts as well.
            // Zero means that the row has nothing cached in any of its three maps.
            return mvPrograms[alRow].size() + mvVtxShaders[alRow].size() +
                   mvFragShaders[alRow].size();
        }
        // Concerns programs made by CreateProgramFromShaders with its last argument true;
        // combinations made for a row are kept in mvPrograms instead.
        size_t TrackedPrograms() const { return mlstTrackedPrograms.size(); }
        size_t TrackedShaders() const { return mlstTrackedShaders.size(); }
        // The number of uniform ids registered for a row, which lives apart from its settings and
        // can be emptied while the features stay.
        size_t VariableNum(int alRow) const { return mvVariableLists[alRow].size(); }
    };

    // Each test gets shader files in a temporary directory and a manager with two rows. Row 0 is
    // ready to generate programs; row 1 is left empty, so a test can set it up with other files or
    // defines or use it as a row without data.
    class ProgramComboManagerTest : public vyrtest::GLTest, protected vyrtest::EngineModules
    {
    protected:
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            Write("combo_vtx.glsl", kVertex);
            Write("combo_frag.glsl", kFragment);
            Write("unlinkable_frag.glsl", kUnlinkable);
            Write("broken_frag.glsl", kBroken);

            ASSERT_TRUE(CreateEngineModules(mpDevice));
            mpResources->AddResourceDir(cString::To16Char(mDir.Path()), false, "*.*");

            mpManager =
                std::make_unique<cProbeManager>("mgr", mpGraphics.get(), mpResources.get(), 2);
            SetupRow(0, "combo_frag.glsl");
        }

        void TearDown() override
        {
            // The manager was given plain pointers to both modules, so it has to go while they
            // still exist.
            mpManager.reset();
            mpResources.reset();
            mpGraphics.reset();
        }

        void Write(const std::string& asName, const std::string& asText)
        {
            // A failure here ends only this helper; the calling SetUp carries on and the fault
            // shows up again when the shader is loaded.
            ASSERT_TRUE(vyrtest::WriteFile(mDir.File(asName), asText));
        }

        void SetupRow(int alRow, const std::string& asFrag, const std::string& asTint = "")
        {
            cParserVarContainer defines;
            // No tint means no define at all. Adding UseTint with an empty value would switch on
            // the block in the fragment shader and leave "fX *= ;", which does not compile.
            if (!asTint.empty())
                defines.Add("UseTint", asTint);
            mpManager->SetupGenerateProgramData(alRow, "Diffuse", "combo_vtx.glsl", asFrag,
                                                kFeatures, kFeatureNum, defines);
            // Registered before any program of the row is generated, so that the program gets the
            // id. DestroyShadersAndPrograms drops the registration, and programs generated after
            // that do not know the id until it is added again.
            mpManager->AddGenerateProgramVariableId("afValue", kValueId, alRow);
        }

        // One capture serves the whole test, so counts add up over all cases of a loop and each
        // case needs a log line of its own to look for.
        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        std::unique_ptr<cProbeManager> mpManager;
    };
} // namespace

TEST_F(ProgramComboManagerTest, NamesAndCombinationCountsFollowTheRow)
{
    // Three features give 2 * 2 * 2 = 8 combinations.
    EXPECT_EQ(8, mpManager->GetCombinationNum(0));
    EXPECT_EQ(0, mpManager->GetCombinationNum(1)); // not set up
    EXPECT_EQ(0, mpManager->GetCombinationNum(2)); // out of range

    struct Case
    {
        int mlMask;
        const char* msName;
    } vCases[] = {
        {0, "mgr_Diffuse"},
        {kVtxOnly | kBoth, "mgr_Diffuse_UseVtxOnly_UseBoth"},
        {7, "mgr_Diffuse_UseVtxOnly_UseFragOnly_UseBoth"},
        // Bits past the feature count add nothing.
        {kFragOnly | 8 | static_cast<int>(0x80000000u), "mgr_Diffuse_UseFragOnly"},
    };
    // A name joins the manager's name, the row's name and the define of each set bit in feature
    // order. Mask 5 sets bits 1 and 4 and so names UseVtxOnly and UseBoth; in the last case only
    // bit 2 lies within the three features.
    for (const Case& c : vCases)
        EXPECT_EQ(c.msName, mpManager->GenerateProgramName(0, c.mlMask)) << c.mlMask;

    // The settings keep the features as given, second value included.
    const cProgramComboSettings* pSettings = mpManager->GetSettings(0);
    ASSERT_NE(nullptr, pSettings);
    // Stops the test before the index below could run past the end of a shorter list.
    ASSERT_EQ(3u, pSettings->mvFeatures.size());
    EXPECT_EQ("UseBoth", pSettings->mvFeatures[2].msDefineName);
    // 3 is the vertex and fragment stage bits together.
    EXPECT_EQ(3, pSettings->mvFeatures[2].mlShaderMask);
    EXPECT_EQ(5, pSettings->mvFeatures[2].mlRequiredFeatures);
}

// Each mask links only if every define reached exactly its stages.
TEST_F(ProgramComboManagerTest, EveryMaskLinksWithItsDefinesInTheRightStages)
{
    // Take mask 5: the vertex shader must get UseVtxOnly and UseBoth, the fragment shader only
    // UseBoth. If UseVtxOnly reached the fragment shader, its plain words would not compile; if
    // UseBoth missed the vertex shader, the fragment shader would read a varying nobody writes and
    // the link would fail.
    for (int lMask = 0; lMask < 8; ++lMask)
    {
        iGpuProgram* pProgram = mpManager->GenerateProgram(0, lMask);
        ASSERT_NE(nullptr, pProgram) << lMask << "\n" << mLog.Text();
        EXPECT_EQ(mpManager->GenerateProgramName(0, lMask), pProgram->GetName());
        // The program carries its mask as its user value, the tag by which it can be matched to
        // its cached record when it is handed back.
        EXPECT_EQ(lMask, pProgram->GetUserValue());
        // The row's uniform is reachable under its id, and only there.
        EXPECT_TRUE(pProgram->SetFloat(kValueId, 0.5f)) << lMask;
        EXPECT_FALSE(pProgram->SetFloat(kValueId + 1, 0.5f)) << lMask;
    }
}

TEST_F(ProgramComboManagerTest, SameComboIsSharedAndFreedByItsLastUser)
{
    const int lMask = kVtxOnly | kFragOnly;
    iGpuProgram* pFirst = mpManager->GenerateProgram(0, lMask);
    ASSERT_NE(nullptr, pFirst);
    // A repeated request returns the same pointer and adds a user, so every GenerateProgram call
    // needs its own DestroyGeneratedProgram call.
    EXPECT_EQ(pFirst, mpManager->GenerateProgram(0, lMask));
    EXPECT_EQ(2, mpManager->ProgramUsers(0, lMask));
    // One user per program on each shader, not per request.
    EXPECT_EQ(1, mpManager->ShaderUsers(0, eGpuShaderType_Vertex, kVtxOnly));
    // Mask 3 splits into vertex key 1 and fragment key 2. The program was built once, so each
    // shader has one user although the program has two.
    EXPECT_EQ(1, mpManager->ShaderUsers(0, eGpuShaderType_Fragment, kFragOnly));

    mpManager->DestroyGeneratedProgram(0, pFirst);
    EXPECT_EQ(1, mpManager->ProgramUsers(0, lMask));
    EXPECT_TRUE(pFirst->SetFloat(kValueId, 1.0f)); // still alive

    // The last user is gone after this, so pFirst must not be touched again; the checks below look
    // only at the caches.
    mpManager->DestroyGeneratedProgram(0, pFirst);
    EXPECT_EQ(-1, mpManager->ProgramUsers(0, lMask));
    EXPECT_EQ(0u, mpManager->RecordNum(0)); // both shaders released with it
    EXPECT_FALSE(mLog.Contains("Could not find and destroy"));
}

TEST_F(ProgramComboManagerTest, ShadersAreSharedAcrossFeaturesOfTheOtherStage)
{
    iGpuProgram* pPlain = mpManager->GenerateProgram(0, 0);
    iGpuProgram* pFrag = mpManager->GenerateProgram(0, kFragOnly);
    iGpuProgram* pVtx = mpManager->GenerateProgram(0, kVtxOnly);
    // Mask 9 has a program record of its own, but its bits within the features are those of mask
    // 1, so it shares both shaders and the name with pVtx.
    iGpuProgram* pWide = mpManager->GenerateProgram(0, kVtxOnly | 8); // bit past the features
    ASSERT_TRUE(pPlain && pFrag && pVtx && pWide);

    EXPECT_EQ(pPlain->GetShader(eGpuShaderType_Vertex), pFrag->GetShader(eGpuShaderType_Vertex));
    EXPECT_NE(pPlain->GetShader(eGpuShaderType_Fragment),
              pFrag->GetShader(eGpuShaderType_Fragment));
    EXPECT_EQ(pPlain->GetShader(eGpuShaderType_Fragment), pVtx->GetShader(eGpuShaderType_Fragment));
    EXPECT_NE(pPlain->GetShader(eGpuShaderType_Vertex), pVtx->GetShader(eGpuShaderType_Vertex));
    // A separate program, but built from exactly the shaders of its in-range bits.
    EXPECT_NE(pVtx, pWide);
    EXPECT_EQ(pVtx->GetShader(eGpuShaderType_Vertex), pWide->GetShader(eGpuShaderType_Vertex));
    EXPECT_EQ(pVtx->GetName(), pWide->GetName());

    // The masks are 0, 2, 1 and 9. Vertex key 0 serves masks 0 and 2, and vertex key 1 serves 1
    // and 9; fragment key 0 serves 0, 1 and 9, which leaves key 2 to mask 2 alone.
    EXPECT_EQ(2, mpManager->ShaderUsers(0, eGpuShaderType_Vertex, 0));
    EXPECT_EQ(2, mpManager->ShaderUsers(0, eGpuShaderType_Vertex, kVtxOnly));
    EXPECT_EQ(3, mpManager->ShaderUsers(0, eGpuShaderType_Fragment, 0));
    EXPECT_EQ(1, mpManager->ShaderUsers(0, eGpuShaderType_Fragment, kFragOnly));

    // Freeing one program leaves the shader its sibling still uses.
    mpManager->DestroyGeneratedProgram(0, pFrag);
    EXPECT_EQ(1, mpManager->ShaderUsers(0, eGpuShaderType_Vertex, 0));
    EXPECT_EQ(-1, mpManager->ShaderUsers(0, eGpuShaderType_Fragment, kFragOnly));
    // The plain program must still come from the cache, untouched by its sibling's release.
    EXPECT_EQ(pPlain, mpManager->GenerateProgram(0, 0));
}

TEST_F(ProgramComboManagerTest, FixedDefineOverridesTheFeaturesEmptyValue)
{
    // "UseTint" as a feature alone pastes nothing and cannot compile; the row's value wins.
    const cProgramComboFeature vTint[] = {{"UseTint", eProgramComboStage_Fragment}};
    cParserVarContainer defines;
    defines.Add("UseTint", "0.5");
    mpManager->SetupGenerateProgramData(1, "Tint", "combo_vtx.glsl", "combo_frag.glsl", vTint, 1,
                                        defines);
    // The feature adds UseTint without a value and the row adds it as 0.5. The program builds only
    // if the pasted line reads "fX *= 0.5;".
    EXPECT_NE(nullptr, mpManager->GenerateProgram(1, 1)) << mLog.Text();
    EXPECT_EQ(2, mpManager->GetCombinationNum(1));

    // Set up again, the row keeps its old fixed defines and appends the new ones.
    cParserVarContainer none;
    mpManager->SetupGenerateProgramData(1, "Tint", "combo_vtx.glsl", "combo_frag.glsl", vTint, 1,
                                        none);
    // Setting up a row does not clear its fixed defines, so an empty container leaves the one
    // entry in place. Clearing them takes DestroyShadersAndPrograms.
    ASSERT_EQ(1u, mpManager->GetSettings(1)->mvVariables.size());
    EXPECT_EQ("0.5", mpManager->GetSettings(1)->mvVariables[0].msValue);
}

TEST_F(ProgramComboManagerTest, FailedCombinationStaysNullWithoutNewLogLines)
{
    struct Case
    {
        const char* msFrag;
        const char* msLine;
    } vCases[] = {
        {"broken_frag.glsl", "Could not load material 'mgr' shader 'broken_frag.glsl'"},
        {"missing_frag.glsl", "Could not load material 'mgr' shader 'missing_frag.glsl'"},
        {"unlinkable_frag.glsl", "Could not link program 'mgr_Diffuse_UseFragOnly' in "
                                 "ProgramComboManager!"},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msFrag);
        cParserVarContainer none;
        // Row 1 is used again for every case. This works because each pass ends by destroying
        // everything, which empties the row's caches and fixed defines.
        mpManager->SetupGenerateProgramData(1, "Diffuse", "combo_vtx.glsl", c.msFrag, kFeatures,
                                            kFeatureNum, none);
        EXPECT_EQ(nullptr, mpManager->GenerateProgram(1, kFragOnly));
        // The failed build is itself cached as a record with a null program. The second request
        // finds that record, so it returns null, raises the user count to 2 and logs nothing more.
        EXPECT_EQ(nullptr, mpManager->GenerateProgram(1, kFragOnly));
        EXPECT_EQ(1, mLog.Count(c.msLine));
        EXPECT_EQ(2, mpManager->ProgramUsers(1, kFragOnly));
        // The vertex shader fetched for it keeps its user until everything is freed.
        EXPECT_EQ(1, mpManager->ShaderUsers(1, eGpuShaderType_Vertex, 0));

        mpManager->DestroyGeneratedProgram(1, nullptr); // what a material hands back
        // Null carries no tag to find a record by, so the failed record and the vertex shader it
        // fetched are cleared here, whatever their user counts.
        mpManager->DestroyShadersAndPrograms();
        EXPECT_EQ(0u, mpManager->RecordNum(1));
    }
}

TEST_F(ProgramComboManagerTest, UnknownProgramsAreLoggedAndLeftAlone)
{
    iGpuProgram* pCached = mpManager->GenerateProgram(0, 0);
    ASSERT_NE(nullptr, pCached);

    // A program of the manager's own making whose tag (0) matches the cached mask.
    cParserVarContainer none;
    // Made with tracking off, so the test owns this program and has to delete it.
    iGpuProgram* pStranger = mpManager->CreateProgramFromShaders("Stranger", "combo_vtx.glsl",
                                                                 "combo_frag.glsl", &none, false);
    ASSERT_NE(nullptr, pStranger);
    // With equal tags, a lookup by tag alone would take the stranger for the cached program and
    // release the wrong one. The pointer has to match as well.
    ASSERT_EQ(pCached->GetUserValue(), pStranger->GetUserValue());

    mpManager->DestroyGeneratedProgram(0, pStranger);
    mpManager->DestroyGeneratedProgram(1, pCached); // wrong row
    mpManager->DestroyGeneratedProgram(7, pCached); // no such row
    // One line for each of the three calls above, and the cached program keeps its single user
    // through all of them.
    EXPECT_EQ(3, mLog.Count("Could not find and destroy generated program: "));
    EXPECT_EQ(1, mpManager->ProgramUsers(0, 0));
    EXPECT_TRUE(pCached->SetFloat(kValueId, 1.0f));

    // With two rows only 0 and 1 are valid, so this tries the nearest index on either side.
    EXPECT_EQ(nullptr, mpManager->GenerateProgram(-1, 0));
    EXPECT_EQ(nullptr, mpManager->GenerateProgram(2, 0));
    delete pStranger; // releases its own shaders
}

TEST_F(ProgramComboManagerTest, PlainProgramsOwnTheirShadersUnlessTracked)
{
    // Our files need the preprocessor, which only runs with a define set.
    cParserVarContainer none;
    // The container is empty, but passing it rather than null is what counts as a define set here.
    iGpuProgram* pOwn = mpManager->CreateProgramFromShaders("Own", "combo_vtx.glsl",
                                                            "combo_frag.glsl", &none, false);
    ASSERT_NE(nullptr, pOwn);
    EXPECT_TRUE(pOwn->GetDestroyShaders());
    EXPECT_EQ(mpResources.get(), pOwn->GetResources());
    EXPECT_EQ(0u, mpManager->TrackedPrograms());
    // The program destroys its own shaders, so deleting it is all the cleanup an untracked program
    // needs.
    delete pOwn;

    cParserVarContainer defines;
    defines.Add("UseBoth", "");
    // One container serves both files, with no stage masks as the rows have, so a define given
    // here must suit the vertex and the fragment shader alike.
    iGpuProgram* pTracked = mpManager->CreateProgramFromShaders("Tracked", "combo_vtx.glsl",
                                                                "combo_frag.glsl", &defines, true);
    ASSERT_NE(nullptr, pTracked);
    // A tracked program leaves its shaders to the manager, which lists them separately and frees
    // them together with the program. The caller must not delete it.
    EXPECT_FALSE(pTracked->GetDestroyShaders());
    EXPECT_EQ(1u, mpManager->TrackedPrograms());
    EXPECT_EQ(2u, mpManager->TrackedShaders());

    // Failures leave nothing tracked behind.
    EXPECT_EQ(nullptr, mpManager->CreateProgramFromShaders("Bad", "combo_vtx.glsl",
                                                           "unlinkable_frag.glsl", &none, true));
    EXPECT_TRUE(mLog.Contains("Could not link material 'mgr' program Bad!"));
    EXPECT_EQ(nullptr, mpManager->CreateProgramFromShaders("Gone", "combo_vtx.glsl",
                                                           "missing_frag.glsl", &none, true));
    // In both failures the vertex file is a good one, so a shader kept from a half-finished build
    // would show up as a higher count here.
    EXPECT_EQ(1u, mpManager->TrackedPrograms());
    EXPECT_EQ(2u, mpManager->TrackedShaders());

    mpManager->DestroyShadersAndPrograms();
    EXPECT_EQ(0u, mpManager->TrackedPrograms());
    EXPECT_EQ(0u, mpManager->TrackedShaders());

    // A manager without rows frees its tracked objects too.
    cProbeManager rowless("rowless", mpGraphics.get(), mpResources.get(), 0);
    ASSERT_NE(nullptr, rowless.CreateProgramFromShaders("T", "combo_vtx.glsl", "combo_frag.glsl",
                                                        &none, true));
    rowless.DestroyShadersAndPrograms();
    EXPECT_EQ(0u, rowless.TrackedPrograms());
    EXPECT_EQ(0u, rowless.TrackedShaders());
}

TEST_F(ProgramComboManagerTest, DestroyAllKeepsRowsButDropsVariableIds)
{
    ASSERT_NE(nullptr, mpManager->GenerateProgram(0, kBoth));
    // A second user, to show that destroying everything does not wait for the user counts to reach
    // zero.
    ASSERT_NE(nullptr, mpManager->GenerateProgram(0, kBoth));
    mpManager->DestroyShadersAndPrograms();
    EXPECT_EQ(0u, mpManager->RecordNum(0));
    EXPECT_EQ(0u, mpManager->VariableNum(0));
    // The row's features outlive the cleanup, so programs can be generated again without setting
    // the row up anew.
    EXPECT_EQ(8, mpManager->GetCombinationNum(0));

    iGpuProgram* pAgain = mpManager->GenerateProgram(0, kBoth);
    ASSERT_NE(nullptr, pAgain);
    // Counting starts afresh: the two users from before the cleanup are forgotten, and their
    // program pointers are no longer valid.
    EXPECT_EQ(1, mpManager->ProgramUsers(0, kBoth));
    EXPECT_FALSE(pAgain->SetFloat(kValueId, 1.0f)); // the owner registers ids anew on load
}

TEST_F(ProgramComboManagerTest, ReloadAfterDestroyAllHoldsOnlyTheNewFixedDefines)
{
    // An owner that reloads after a settings change sets its rows up again with other defines;
    // the old ones must not survive beside them.
    const cProgramComboFeature vTint[] = {{"UseTint", eProgramComboStage_Fragment}};
    cParserVarContainer oldDefines;
    oldDefines.Add("UseTint", "0.5");
    mpManager->SetupGenerateProgramData(1, "Tint", "combo_vtx.glsl", "combo_frag.glsl", vTint, 1,
                                        oldDefines);
    mpManager->DestroyShadersAndPrograms();
    // The cleanup empties the fixed defines while the settings record itself stays, so GetSettings
    // still returns a row to look at.
    EXPECT_TRUE(mpManager->GetSettings(1)->mvVariables.empty());

    cParserVarContainer newDefines;
    newDefines.Add("UseTint", "0.25");
    mpManager->SetupGenerateProgramData(1, "Tint", "combo_vtx.glsl", "combo_frag.glsl", vTint, 1,
                                        newDefines);
    // Without the cleanup in between, the second setup would have appended to the first and left
    // two UseTint entries, the old 0.5 ahead of 0.25.
    ASSERT_EQ(1u, mpManager->GetSettings(1)->mvVariables.size());
    EXPECT_EQ("0.25", mpManager->GetSettings(1)->mvVariables[0].msValue);
    // Having the right value in the settings is not enough; the program must also build with 0.25
    // pasted into the fragment shader.
    EXPECT_NE(nullptr, mpManager->GenerateProgram(1, 1)) << mLog.Text();
}
