// The GPU shader manager over the real driver: preprocessing with the global and the caller's
// defines, sampler units from "sampler_" variables, sharing by file, failures and the
// start-up probe. Shader files are written into a throw-away resource folder.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "graphics/GpuProgram.h"
#include "graphics/GpuShader.h"
#include "graphics/Texture.h"
#include "resources/FileSearcher.h"
#include "resources/GpuShaderManager.h"
#include "system/PreprocessParser.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::GLTestContext;

namespace
{
    // CheckFeatureSupport looks the probe up by this exact name, and the missing-probe test spells
    // it out again in its expected log line, so a rename has to reach both places.
    const char* kProbeName = "_test_array_support_frag.glsl";

    const char* kPlainFragment = "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n";
    const char* kPlainVertex = "#version 120\nvoid main() { gl_Position = ftransform(); }\n";

    // Name and unit in the order the shader reports them. Comparing two of these checks the order
    // as well as the contents.
    typedef std::vector<std::pair<std::string, int>> tUnits;

    tUnits UnitsOf(iGpuShader* apShader)
    {
        tUnits vUnits;
        for (const cGpuShader_SamplerUnit& unit : apShader->GetSamplerUnits())
            vUnits.emplace_back(unit.msName, unit.mlUnit);
        return vUnits;
    }

    // The fixture gives each test its own folder, searcher and manager, so files, global defines
    // and loaded shaders never carry over from one test to the next.
    class GpuShaderManager : public vyrtest::GLTest
    {
    protected:
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            mpDir = std::make_unique<vyrtest::TempDir>();
        }

        // The manager holds a raw pointer to mSearcher and was built with mpDevice, so it goes
        // first, while both are still there.
        void TearDown() override { mpManager.reset(); }

        void Write(const std::string& asName, const std::string& asText)
        {
            // A fatal assertion leaves only the function it stands in and needs a void return
            // type. After a failed write the test is marked failed, but its body runs on.
            ASSERT_TRUE(vyrtest::WriteFile(mpDir->File(asName), asText));
        }

        // The searcher indexes the folder as it is now: write the files first.
        cGpuShaderManager* Manager()
        {
            // Later calls return the same manager, so defines and loaded shaders last through a
            // test. Once mpManager is reset, the next call adds the current folder and builds a
            // new one.
            if (!mpManager)
            {
                mSearcher.AddDirectory(cString::To16Char(mpDir->Path()), "*.*", false);
                mpManager =
                    std::make_unique<cGpuShaderManager>(&mSearcher, mpDevice, nullptr, nullptr);
            }
            return mpManager.get();
        }

        // Asking for the globals also creates the manager, and with it the file index, if no call
        // has done so yet.
        cParserVarContainer* Globals()
        {
            return Manager()->GetPreprocessParser()->GetGlobalVarContainer();
        }

        // The wide full path is what GetFullPath reports and what GetResource takes, so tests
        // build their expected keys here.
        tWString PathOf(const std::string& asName)
        {
            return cString::To16Char(mpDir->File(asName));
        }

        std::unique_ptr<vyrtest::TempDir> mpDir;
        // Members are destroyed in reverse order, so the searcher has to stay declared before the
        // manager that points to it.
        cFileSearcher mSearcher;
        std::unique_ptr<cGpuShaderManager> mpManager;
    };
} // namespace

TEST_F(GpuShaderManager, ConstructionDefinesDescribeScreenAndPlatform)
{
    const cParserVarContainer* pGlobals = Globals();
    // Get returns null for an unknown name and the checks below dereference the result, hence
    // ASSERT here. "ScreenHeigth" is the spelling the define really has, and shaders must use it
    // too.
    ASSERT_NE(nullptr, pGlobals->Get("ScreenWidth"));
    ASSERT_NE(nullptr, pGlobals->Get("ScreenHeigth"));
    EXPECT_EQ(std::to_string(GLTestContext::kWidth), *pGlobals->Get("ScreenWidth"));
    EXPECT_EQ(std::to_string(GLTestContext::kHeight), *pGlobals->Get("ScreenHeigth"));
    ASSERT_NE(nullptr, pGlobals->Get("OS_LINUX"));
    // A flag define holds an empty text. Being defined shows as a non-null pointer, not as a
    // value.
    EXPECT_EQ("", *pGlobals->Get("OS_LINUX"));
    EXPECT_EQ(nullptr, pGlobals->Get("OS_OSX"));
    // Card features wait for CheckFeatureSupport.
    EXPECT_EQ(nullptr, pGlobals->Get("ShaderModel_2"));
}

// The whole road: preprocessed files (include, global and caller defines, "@define
// sampler_...") become a program whose samplers read the units the defines name.
TEST_F(GpuShaderManager, PreprocessedProgramSamplesTheUnitsItsDefinesName)
{
    // The included file has no #version line of its own: its text lands below the one in
    // road_vtx.glsl, and GLSL wants that directive ahead of any code.
    Write("common_vtx.glsl", "void PassPosition() { gl_Position = ftransform(); }\n");
    Write("road_vtx.glsl", "#version 120\n"
                           "@include common_vtx.glsl\n"
                           "void main() { PassPosition(); }\n");
    // "$ScreenWidth.0" turns into the float literal "640.0" when the screen is 640 wide, which
    // makes fBlue 1. The test therefore depends on kWidth being 640. Without UseMask the output is
    // all zero, so a lost caller define shows as well.
    Write("road_frag.glsl", "#version 120\n"
                            "@define sampler_diffuseMap 0\n"
                            "@define sampler_maskMap 1\n"
                            "uniform sampler2D diffuseMap;\n"
                            "uniform sampler2D maskMap;\n"
                            "void main()\n"
                            "{\n"
                            "    float fRed = texture2D(diffuseMap, vec2(0.5)).r;\n"
                            "    float fGreen = texture2D(maskMap, vec2(0.5)).g;\n"
                            "    float fBlue = $ScreenWidth.0 == 640.0 ? 1.0 : 0.0;\n"
                            "@ifdef UseMask\n"
                            "    gl_FragColor = vec4(fRed, fGreen, fBlue, 1.0);\n"
                            "@else\n"
                            "    gl_FragColor = vec4(0.0);\n"
                            "@endif\n"
                            "}\n");

    cParserVarContainer defines;
    // The value may be empty because "@ifdef" only asks whether the name exists.
    defines.Add("UseMask", "");
    iGpuShader* pVertex = Manager()->CreateShader("road_vtx.glsl", eGpuShaderType_Vertex, &defines);
    iGpuShader* pFragment =
        Manager()->CreateShader("road_frag.glsl", eGpuShaderType_Fragment, &defines);
    ASSERT_NE(nullptr, pVertex);
    ASSERT_NE(nullptr, pFragment);
    EXPECT_EQ(PathOf("road_frag.glsl"), pFragment->GetFullPath());
    EXPECT_EQ(tUnits({{"diffuseMap", 0}, {"maskMap", 1}}), UnitsOf(pFragment));

    // Red on unit 0, green on unit 1: only the right binding gives yellow (with blue from
    // the screen-width define).
    unsigned char vRed[4] = {255, 0, 0, 255};
    unsigned char vGreen[4] = {0, 255, 0, 255};
    std::unique_ptr<iTexture> pRed(
        mpDevice->CreateTexture("red", eTextureType_2D, eTextureUsage_Normal));
    std::unique_ptr<iTexture> pGreen(
        mpDevice->CreateTexture("green", eTextureType_2D, eTextureUsage_Normal));
    // With a single texel, sampling at 0.5 gives the exact colour whatever the filter. If the
    // units were swapped, fRed would read the red part of green and fGreen the green part of red,
    // both 0, and the pixel would be plain blue instead of white.
    ASSERT_TRUE(pRed->CreateFromRawData(cVector3l(1, 1, 1), ePixelFormat_RGBA, vRed));
    ASSERT_TRUE(pGreen->CreateFromRawData(cVector3l(1, 1, 1), ePixelFormat_RGBA, vGreen));

    std::unique_ptr<iGpuProgram> pProgram(mpDevice->CreateGpuProgram("road"));
    pProgram->SetShader(eGpuShaderType_Vertex, pVertex);
    pProgram->SetShader(eGpuShaderType_Fragment, pFragment);
    ASSERT_TRUE(pProgram->Link());

    // The test never sets a sampler uniform. Units 0 and 1 match the textures only through the
    // "sampler_" defines in the shader text.
    mpDevice->SetTexture(0, pRed.get());
    mpDevice->SetTexture(1, pGreen.get());
    pProgram->Bind();
    glBegin(GL_QUADS);
    glVertex3f(0, 0, 0);
    glVertex3f(16, 0, 0);
    glVertex3f(16, 16, 0);
    glVertex3f(0, 16, 0);
    glEnd();
    pProgram->UnBind();
    // Both units are cleared before the textures are deleted at the end of the scope, so the
    // device is not left holding them.
    mpDevice->SetTexture(0, nullptr);
    mpDevice->SetTexture(1, nullptr);

    EXPECT_EQ(GLTestContext::Pixel({255, 255, 255, 255}), GLTestContext::ReadPixel(8, 8));
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());

    // The program was handed raw pointers to both shaders, so it is released before they are
    // destroyed.
    pProgram.reset();
    Manager()->Destroy(pVertex);
    Manager()->Destroy(pFragment);
}

TEST_F(GpuShaderManager, SamplerVariablesBecomeFragmentSamplerUnits)
{
    Write("plain_frag.glsl", kPlainFragment);
    Write("plain_vtx.glsl", kPlainVertex);
    Write("define_frag.glsl", std::string("@define sampler_detail 4\n") + kPlainFragment);

    // One row per shader. The map sorts the defines by name, so the order they are written in a
    // row has no effect.
    struct Case
    {
        const char* msFile;
        eGpuShaderType mType;
        std::map<std::string, std::string> m_mapDefines;
        tUnits mvExpected;
    };
    // A name is split at "_": the first part must be exactly "sampler", the second names the unit.
    // "sampler" has no second part, "samplerX_y" and "my_sampler_z" start with something else, so
    // none of them counts. A value that is no number, such as "x", gives unit 0. The vertex row
    // gets no units at all. In the last row base (5) comes before detail (4), which shows the
    // order follows names, not units.
    const std::vector<Case> vCases = {
        {"plain_frag.glsl",
         eGpuShaderType_Fragment,
         {{"sampler_normalMap", "1"}, {"sampler_diffuseMap", "0"}},
         {{"diffuseMap", 0}, {"normalMap", 1}}},
        {"plain_vtx.glsl", eGpuShaderType_Vertex, {{"sampler_diffuseMap", "0"}}, {}},
        // Parts after the second are dropped.
        {"plain_frag.glsl", eGpuShaderType_Fragment, {{"sampler_light_map", "3"}}, {{"light", 3}}},
        {"plain_frag.glsl",
         eGpuShaderType_Fragment,
         {{"sampler", "2"}, {"samplerX_y", "1"}, {"my_sampler_z", "1"}},
         {}},
        {"plain_frag.glsl", eGpuShaderType_Fragment, {{"sampler_bad", "x"}}, {{"bad", 0}}},
        // The text's own defines count too, in name order with the caller's.
        {"define_frag.glsl",
         eGpuShaderType_Fragment,
         {{"sampler_base", "5"}},
         {{"base", 5}, {"detail", 4}}},
    };

    for (const Case& c : vCases)
    {
        // begin() is dereferenced, so each row needs at least one define.
        SCOPED_TRACE(c.msFile + std::string(" ") + c.m_mapDefines.begin()->first);
        cParserVarContainer defines;
        for (const auto& define : c.m_mapDefines)
            defines.Add(define.first, define.second);
        // Several rows reuse plain_frag.glsl with other defines. That works because a shader
        // created with defines is built anew instead of being taken from the table.
        iGpuShader* pShader = Manager()->CreateShader(c.msFile, c.mType, &defines);
        ASSERT_NE(nullptr, pShader);
        EXPECT_EQ(c.mvExpected, UnitsOf(pShader));
        Manager()->Destroy(pShader);
    }
}

TEST_F(GpuShaderManager, OnlyShadersWithoutDefinesAreShared)
{
    Write("color_frag.glsl", kPlainFragment);
    const tWString sPath = PathOf("color_frag.glsl");

    // A null defines pointer selects the shared path: the second call returns the first shader and
    // raises its user count to 2.
    iGpuShader* pA = Manager()->CreateShader("color_frag.glsl", eGpuShaderType_Fragment, nullptr);
    iGpuShader* pB = Manager()->CreateShader("color_frag.glsl", eGpuShaderType_Fragment, nullptr);
    ASSERT_NE(nullptr, pA);
    EXPECT_EQ(pA, pB);
    EXPECT_EQ(2u, pA->GetUserCount());
    EXPECT_EQ(pA, Manager()->GetResource(sPath));

    // The container is empty on purpose. Passing one at all, not what it holds, is what makes a
    // shader preprocessed and unshared.
    cParserVarContainer defines;
    iGpuShader* pC = Manager()->CreateShader("color_frag.glsl", eGpuShaderType_Fragment, &defines);
    iGpuShader* pD = Manager()->CreateShader("color_frag.glsl", eGpuShaderType_Fragment, &defines);
    ASSERT_NE(nullptr, pC);
    ASSERT_NE(nullptr, pD);
    EXPECT_NE(pC, pD);
    EXPECT_NE(pA, pC);
    // Unshared shaders are not counted, so the count stays 0 and each one needs its own Destroy.
    EXPECT_EQ(0u, pC->GetUserCount());
    EXPECT_EQ(sPath, pC->GetFullPath());
    Manager()->Destroy(pC);
    Manager()->Destroy(pD);
    // The preprocessed ones were never in the table.
    EXPECT_EQ(pA, Manager()->GetResource(sPath));

    // Destroy gives back one user: 2 becomes 1 and the shader stays in the table, then 1 becomes 0
    // and it is gone. The GetResource calls in between add no user. pA and pB are the same
    // pointer, so neither may be used after the second Destroy.
    Manager()->Destroy(pA);
    EXPECT_EQ(pA, Manager()->GetResource(sPath));
    EXPECT_EQ(1u, pA->GetUserCount());
    Manager()->Destroy(pB);
    EXPECT_EQ(nullptr, Manager()->GetResource(sPath));
}

TEST_F(GpuShaderManager, FailuresGiveNullAndTheirLogLine)
{
    Write("broken_frag.glsl", "#version 120\nvoid main() { gl_FragColor = nothing; }\n");
    // Only compiles after preprocessing.
    Write("raw_frag.glsl", "#version 120\nvoid main() { gl_FragColor = vec4($ScreenWidth.0); }\n");
    Write("include_frag.glsl", std::string("@include missing_common.glsl\n") + kPlainFragment);

    // mvLines holds fragments that must all appear in the log. Other output around them is
    // allowed.
    struct Case
    {
        const char* msFile;
        bool mbDefines;
        std::vector<std::string> mvLines;
    };
    // The two paths report a missing file differently, which is why "nothing.glsl" has two rows.
    // With defines, a compile error also prints the source with line numbers; "[0002]" is the
    // second line, where the undeclared name stands.
    const std::vector<Case> vCases = {
        {"nothing.glsl", true, {"ERROR: Couldn't find file 'nothing.glsl' in resources\n"}},
        {"nothing.glsl", false, {"ERROR: Couldn't load program 'nothing.glsl'\n"}},
        {"broken_frag.glsl",
         true,
         {"ERROR: Failed to compile GLSL shader '", "[0002] void main()",
          "ERROR: Couldn't create program 'broken_frag.glsl'\n"}},
        {"broken_frag.glsl",
         false,
         {"ERROR: Failed to compile GLSL shader '",
          "ERROR: Couldn't create program 'broken_frag.glsl'\n"}},
        {"raw_frag.glsl", false, {"ERROR: Couldn't create program 'raw_frag.glsl'\n"}},
        // A text that does not preprocess is not compiled into something else.
        {"include_frag.glsl",
         true,
         {"Could not find include file 'missing_common.glsl'",
          "ERROR: Couldn't create program 'include_frag.glsl'\n"}},
    };

    for (const Case& c : vCases)
    {
        SCOPED_TRACE(std::string(c.msFile) + (c.mbDefines ? " with defines" : " without"));
        cParserVarContainer defines;
        // A new capture for each row keeps a message from an earlier row from satisfying this one.
        vyrtest::LogCapture log;
        EXPECT_EQ(nullptr, Manager()->CreateShader(c.msFile, eGpuShaderType_Fragment,
                                                   c.mbDefines ? &defines : nullptr));
        for (const std::string& sLine : c.mvLines)
            EXPECT_TRUE(log.Contains(sLine)) << sLine << "\nin:\n" << log.Text();
    }
    // A failed load must leave no entry behind, or a later request for the same file could find
    // it.
    EXPECT_FALSE(Manager()->GetResourceBaseIterator().HasNext());

    // Every load bracket was closed again.
    EXPECT_EQ("", iResourceManager::GetTabs());
}

TEST_F(GpuShaderManager, FeatureCheckAddsCardDefines)
{
    // The probe uses a constant array with an initialiser, the feature being asked about. Here it
    // compiles, so FeatureNotSupported_ConstArray must stay undefined.
    Write(kProbeName, "#version 120\n"
                      "void main()\n"
                      "{\n"
                      "    const float vWeights[3] = float[3](0.25, 0.5, 0.25);\n"
                      "    gl_FragColor = vec4(vWeights[1]);\n"
                      "}\n");
    // This compiles only with ShaderModel_2 defined and ShaderModel_3 not: the first branch is no
    // GLSL, and without the second there is no main.
    Write("model_frag.glsl", "#version 120\n"
                             "@ifdef ShaderModel_3\n"
                             "this branch does not compile\n"
                             "@endif\n"
                             "@ifdef ShaderModel_2\n"
                             "void main() { gl_FragColor = vec4(1.0); }\n"
                             "@endif\n");

    vyrtest::LogCapture log;
    Manager()->CheckFeatureSupport();
    const cParserVarContainer* pGlobals = Globals();
    // Both sides are reduced to bool, so the define must be there exactly when the device reports
    // the capability.
    EXPECT_EQ(mpDevice->GetCaps(eGraphicCaps_ShaderModel_2) != 0,
              pGlobals->Get("ShaderModel_2") != nullptr);
    EXPECT_EQ(nullptr, pGlobals->Get("ShaderModel_3"));
    EXPECT_EQ(nullptr, pGlobals->Get("ShaderModel_4"));
    EXPECT_EQ(nullptr, pGlobals->Get("FeatureNotSupported_ConstArray"));
    EXPECT_FALSE(log.Contains("ATTENTION")) << log.Text();

    // The shader below has no main without ShaderModel_2, so from here on the capability is a
    // requirement of the test.
    ASSERT_NE(0, mpDevice->GetCaps(eGraphicCaps_ShaderModel_2));
    cParserVarContainer defines;
    iGpuShader* pShader =
        Manager()->CreateShader("model_frag.glsl", eGpuShaderType_Fragment, &defines);
    EXPECT_NE(nullptr, pShader);
    Manager()->Destroy(pShader);
}

TEST_F(GpuShaderManager, FailedOrMissingProbeMarksConstArraysUnsupported)
{
    for (bool bWriteProbe : {true, false})
    {
        SCOPED_TRACE(bWriteProbe ? "probe fails to compile" : "probe missing");
        // The order matters: the manager goes before the searcher it points to is emptied, then a
        // new folder replaces the old one. The next Manager() call indexes that folder, so the
        // second round cannot find the first round's probe.
        mpManager.reset();
        mSearcher.ClearDirectories();
        mpDir = std::make_unique<vyrtest::TempDir>();
        if (bWriteProbe)
            Write(kProbeName, "#version 120\nvoid main() { gl_FragColor = notDeclared; }\n");

        vyrtest::LogCapture log;
        Manager()->CheckFeatureSupport();
        EXPECT_NE(nullptr, Globals()->Get("FeatureNotSupported_ConstArray"));
        EXPECT_TRUE(log.Contains("ATTENTION: System does not support const arrays in glsl!\n"))
            << log.Text();
        // Both rounds end in the same define and warning. Only the missing file also logs the
        // search error, so it is expected when bWriteProbe is false.
        EXPECT_EQ(!bWriteProbe, log.Contains("ERROR: Couldn't find test file "
                                             "'_test_array_support_frag.glsl' in resources\n"))
            << log.Text();
        // The probe compiles quietly.
        EXPECT_FALSE(log.Contains("Failed to compile")) << log.Text();
    }
}

TEST_F(GpuShaderManager, DestructionDeletesSharedShadersAndLogs)
{
    Write("color_frag.glsl", kPlainFragment);
    // The shader is deliberately never given back, so the manager still has one in its table when
    // it is destroyed.
    ASSERT_NE(nullptr,
              Manager()->CreateShader("color_frag.glsl", eGpuShaderType_Fragment, nullptr));
    vyrtest::LogCapture log;
    // The capture starts after loading, so the line can only come from the destruction. The reset
    // in TearDown then finds a null pointer and does nothing.
    mpManager.reset();
    EXPECT_TRUE(log.Contains(" Done with Gpu programs\n")) << log.Text();
}
