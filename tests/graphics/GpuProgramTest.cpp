// GLSL shaders and programs on the real driver: compiling and its log, linking, sampler units,
// uniforms by id and the program-in-use bookkeeping.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "impl/GLSLProgram.h"
#include "impl/GLSLShader.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::DrawPixelQuad;
using vyrtest::GLTestContext;

namespace
{
    // ftransform applies the fixed-function matrices, so the projection set up for DrawPixelQuad
    // also holds with this shader and quads land on the pixels asked for.
    const char* kPassVertex = "#version 120\n"
                              "void main()\n"
                              "{\n"
                              "    gl_Position = ftransform();\n"
                              "    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
                              "}\n";

    // The uniform alone decides the colour. A pixel of the expected colour therefore proves that
    // the value reached the program that drew it.
    const char* kColorFragment = "#version 120\n"
                                 "uniform vec4 avColor;\n"
                                 "void main() { gl_FragColor = avColor; }\n";

    // Every uniform takes part in the result, so the compiler keeps them all.
    const char* kUniformsFragment = "#version 120\n"
                                    "uniform int alInt;\n"
                                    "uniform float afFloat;\n"
                                    "uniform vec2 avVec2;\n"
                                    "uniform vec3 avVec3;\n"
                                    "uniform vec4 avVec4;\n"
                                    "uniform mat4 a_mtx;\n"
                                    "uniform vec3 lightPos;\n"
                                    "void main()\n"
                                    "{\n"
                                    "    gl_FragColor = vec4(float(alInt) + afFloat,\n"
                                    "        avVec2.x + avVec3.y + lightPos.z, avVec4.z, 1.0)\n"
                                    "        + a_mtx * vec4(1.0);\n"
                                    "}\n";

    // Both samplers are read and added, because a compiler may drop an unused one and its location
    // would then be -1.
    const char* kTwoSamplerFragment = "#version 120\n"
                                      "uniform sampler2D diffuseMap;\n"
                                      "uniform sampler2D normalMap;\n"
                                      "void main()\n"
                                      "{\n"
                                      "    gl_FragColor = texture2D(diffuseMap, vec2(0.5))\n"
                                      "        + texture2D(normalMap, vec2(0.5));\n"
                                      "}\n";

    // Asks GL which program is in use. Tests compare this with cGLSLProgram::mlCurrentProgram, the
    // record kept by the class, since the two can differ.
    GLint CurrentGLProgram()
    {
        GLint lProgram = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &lProgram);
        return lProgram;
    }

    class GpuProgram : public vyrtest::GLTest
    {
    protected:
        // The debug flag and the current program are static and outlive the test. GL and the
        // record are reset together: Bind and UnBind decide by the record, so a difference left
        // behind would make a later test skip a needed glUseProgram.
        void TearDown() override
        {
            iGpuShader::mbDebugInfo = false;
            glUseProgram(0);
            cGLSLProgram::mlCurrentProgram = 0;
        }

        // Compiles with error logging on and "main" as the entry point. A failure prints the
        // source and the shader is returned all the same, so a broken one shows up again when it
        // is linked.
        std::unique_ptr<cGLSLShader> Compile(eGpuShaderType aType, const char* apCode,
                                             const std::string& asName = "shader")
        {
            auto pShader = std::make_unique<cGLSLShader>(asName, aType, mpDevice);
            EXPECT_TRUE(pShader->CreateFromString(apCode, "main", true)) << apCode;
            return pShader;
        }

        // A linked program over the two shaders; the shaders outlive it.
        std::unique_ptr<cGLSLProgram> Link(const std::string& asName, iGpuShader* apVertex,
                                           iGpuShader* apFragment)
        {
            // Both shaders have to be set before Link. The program gets plain pointers and does
            // not own them here; the tests declare the shaders first, so they are destroyed after
            // the program.
            auto pProgram = std::make_unique<cGLSLProgram>(asName);
            pProgram->SetShader(eGpuShaderType_Vertex, apVertex);
            pProgram->SetShader(eGpuShaderType_Fragment, apFragment);
            EXPECT_TRUE(pProgram->Link());
            return pProgram;
        }

        // Asks GL directly, without going through the program's own records, so it can serve as
        // the expected value for them. The result is -1 for a name that is not an active uniform.
        GLint UniformLocation(cGLSLProgram& aProgram, const char* apName)
        {
            return glGetUniformLocation(aProgram.GetProgramHandle(), apName);
        }

        // GoogleTest builds a new fixture for each test, so every test has its own folder object
        // for the shader files it writes.
        vyrtest::TempDir mDir;
    };
} // namespace

//--------------------------------------------------------------------------
// Shaders

TEST_F(GpuProgram, ShaderTypeGivesTheGLStage)
{
    // The type is kept as an int and cast back when the shader is made, so the table can also hold
    // LastEnum, which names no real stage.
    struct Case
    {
        int mlType;
        GLint mlExpected;
    } vCases[] = {
        {eGpuShaderType_Vertex, GL_VERTEX_SHADER},
        {eGpuShaderType_Fragment, GL_FRAGMENT_SHADER},
        // Anything that is not Fragment is a vertex shader.
        {eGpuShaderType_LastEnum, GL_VERTEX_SHADER},
    };
    for (const Case& c : vCases)
    {
        cGLSLShader shader("s", static_cast<eGpuShaderType>(c.mlType), mpDevice);
        // The GL shader exists as soon as the object is constructed; no source has been given to
        // it at this point.
        ASSERT_NE(0u, shader.GetShaderHandle());
        GLint lType = 0;
        glGetShaderiv(shader.GetShaderHandle(), GL_SHADER_TYPE, &lType);
        EXPECT_EQ(c.mlExpected, lType) << "type " << c.mlType;
        EXPECT_EQ(eGpuProgramFormat_GLSL, shader.GetFormat());
    }
}

// The source fails because the statement in its fourth line has no semicolon. The test then pins
// down the layout of the message around the driver's own text, which differs between drivers and
// is not compared.
TEST_F(GpuProgram, CompileFailureLogsNumberedSourceAndCompileLog)
{
    // CR LF line ends and no break after the last line, which is therefore not listed.
    const std::string sCode = "#version 120\r\nvoid main()\r\n{\r\n"
                              "    gl_FragColor = vec4(1.0)\r\n}";
    const std::string sPath = mDir.File("broken_frag.glsl");
    ASSERT_TRUE(vyrtest::WriteFile(sPath, sCode));

    vyrtest::LogCapture log;
    cGLSLShader shader("broken_frag.glsl", eGpuShaderType_Fragment, mpDevice);
    EXPECT_FALSE(shader.CreateFromFile(cString::To16Char(sPath), "main", true));
    // The path is kept although compiling failed, because the file itself could be read. Compare
    // CreateFromFileReadsTheFileOrReportsIt, where a missing file leaves it empty.
    EXPECT_EQ(cString::To16Char(sPath), shader.GetFullPath());

    const std::string sText = log.Text();
    // The message names the shader by its path, not by the name given to the constructor. Line
    // numbers start at 1 and are padded to four digits, and the CR of each line end is gone.
    const std::string sExpected = "ERROR: Failed to compile GLSL shader '" + sPath +
                                  "'!\n"
                                  "Shader code:\n-------------------\n"
                                  "[0001] #version 120\n"
                                  "[0002] void main()\n"
                                  "[0003] {\n"
                                  "[0004]     gl_FragColor = vec4(1.0)\n"
                                  "---------------------\n"
                                  "Compile log:\n"
                                  "---------------------\n";
    // Searched for and not compared as a whole, since the driver's text comes after this part.
    size_t lPos = sText.find(sExpected);
    ASSERT_NE(std::string::npos, lPos) << sText;
    EXPECT_EQ(std::string::npos, sText.find("[0005]")) << sText;
    EXPECT_EQ(std::string::npos, sText.find('\r'));

    // The driver's message follows, closed by the separator line.
    std::string sCompileLog = sText.substr(lPos + sExpected.size());
    // Longer than the closing separator alone, which means the driver's message between the two is
    // not empty.
    EXPECT_GT(sCompileLog.size(), std::string("\n---------------------\n").size());
    EXPECT_EQ(
        "\n---------------------\n",
        sCompileLog.substr(sCompileLog.size() - std::string("\n---------------------\n").size()))
        << sCompileLog;
}

// The call to an undeclared function cannot compile. With the last argument false the failure is
// told by the return value alone, and the log stays empty.
TEST_F(GpuProgram, CompileFailureWithoutLogErrorsLogsNothing)
{
    vyrtest::LogCapture log;
    cGLSLShader shader("quiet", eGpuShaderType_Fragment, mpDevice);
    EXPECT_FALSE(shader.CreateFromString("void main() { undefined(); }\n", "main", false));
    EXPECT_EQ("", log.Text());
}

TEST_F(GpuProgram, DebugInfoLogsSuccessfulCompiles)
{
    for (bool bDebug : {false, true})
    {
        // Error logging is on in both rounds, so the debug flag is the one difference between
        // them.
        iGpuShader::mbDebugInfo = bDebug;
        vyrtest::LogCapture log;
        cGLSLShader shader("good_frag", eGpuShaderType_Fragment, mpDevice);
        EXPECT_TRUE(shader.CreateFromString(kColorFragment, "main", true));
        // Expects the text exactly when the flag is on. The code heading is followed at once by
        // "Compile log:", so a shader that compiles does not have its source lines listed.
        EXPECT_EQ(bDebug, log.Contains("Shader 'good_frag' code:\n-------------------\n"
                                       "Compile log:\n"))
            << log.Text();
    }
}

TEST_F(GpuProgram, CreateFromFileReadsTheFileOrReportsIt)
{
    const std::string sPath = mDir.File("color_frag.glsl");
    ASSERT_TRUE(vyrtest::WriteFile(sPath, kColorFragment));
    cGLSLShader good("color_frag.glsl", eGpuShaderType_Fragment, mpDevice);
    EXPECT_TRUE(good.CreateFromFile(cString::To16Char(sPath), "main", true));
    EXPECT_EQ(cString::To16Char(sPath), good.GetFullPath());

    // Capturing starts after the good file has been loaded, so the text belongs to the missing
    // one.
    vyrtest::LogCapture log;
    const std::string sMissing = mDir.File("missing_frag.glsl");
    cGLSLShader missing("missing_frag.glsl", eGpuShaderType_Fragment, mpDevice);
    EXPECT_FALSE(missing.CreateFromFile(cString::To16Char(sMissing), "main", true));
    EXPECT_TRUE(log.Contains("ERROR: Could not open file " + sMissing + "\n")) << log.Text();
    // The path is taken over only once the file has been read, so here it stays empty.
    EXPECT_EQ(L"", missing.GetFullPath());
}

//--------------------------------------------------------------------------
// Programs

TEST_F(GpuProgram, LinkedProgramDrawsWithAUniformSetById)
{
    auto pVertex = Compile(eGpuShaderType_Vertex, kPassVertex);
    auto pFragment = Compile(eGpuShaderType_Fragment, kColorFragment);
    auto pProgram = Link("color", pVertex.get(), pFragment.get());
    EXPECT_EQ(eGpuProgramFormat_GLSL, pProgram->GetFormat());

    // The id is the program's own number for the uniform, not the GL location. It has to be
    // fetched from the same program before the setter is used.
    int lId = pProgram->GetVariableId("avColor");
    EXPECT_TRUE(pProgram->SetVec4f(lId, 0, 1, 0, 1));
    // Setters leave the program bound.
    EXPECT_EQ(static_cast<int>(pProgram->GetProgramHandle()), cGLSLProgram::mlCurrentProgram);
    EXPECT_EQ(static_cast<GLint>(pProgram->GetProgramHandle()), CurrentGLProgram());

    // Drawn while the program is still bound by SetVec4f; no separate Bind is needed. The quad
    // covers 10 to 29 in both directions, so (15, 15) is inside and (100, 100) must keep the
    // cleared colour.
    DrawPixelQuad(10, 10, 20, 20);
    pProgram->UnBind();
    EXPECT_EQ(GLTestContext::Pixel({0, 255, 0, 255}), GLTestContext::ReadPixel(15, 15));
    EXPECT_EQ(GLTestContext::Pixel({0, 0, 0, 0}), GLTestContext::ReadPixel(100, 100));
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());
}

TEST_F(GpuProgram, SettersReachTheirUniformsAndRefuseUnknownIds)
{
    auto pVertex = Compile(eGpuShaderType_Vertex, kPassVertex);
    auto pFragment = Compile(eGpuShaderType_Fragment, kUniformsFragment);
    auto pProgram = Link("uniforms", pVertex.get(), pFragment.get());

    // Row 0 holds 1 2 3 4 (translation 4 in the last column), row 1 holds 5: GL must get
    // the transpose, column by column.
    cMatrixf mtx = cMatrixf::Identity;
    mtx.m[0][1] = 2;
    mtx.m[0][2] = 3;
    mtx.m[0][3] = 4;
    mtx.m[1][0] = 5;
    // Written column by column, the first four values being column 0. The translation m[0][3] = 4
    // therefore stands at index 3 * 4 + 0 = 12, and m[1][0] = 5 at index 1.
    std::vector<float> vMtxColumns = {1, 5, 0, 0, 2, 1, 0, 0, 3, 0, 1, 0, 4, 0, 0, 1};

    struct Case
    {
        const char* msName;
        // Holds one setter together with a fixed value, so the loop can call the same setter with
        // a good id and then with bad ones.
        std::function<bool(cGLSLProgram&, int)> mSet;
        std::vector<float> mvExpected;
        // Chooses between glGetUniformiv and glGetUniformfv for reading the value back.
        bool mbInt;
    };
    const std::vector<Case> vCases = {
        {"alInt", [](cGLSLProgram& p, int id) { return p.SetInt(id, 7); }, {7}, true},
        {"afFloat", [](cGLSLProgram& p, int id) { return p.SetFloat(id, 0.25f); }, {0.25f}, false},
        {"avVec2", [](cGLSLProgram& p, int id) { return p.SetVec2f(id, 1, 2); }, {1, 2}, false},
        {"avVec3",
         [](cGLSLProgram& p, int id) { return p.SetVec3f(id, 1, 2, 3); },
         {1, 2, 3},
         false},
        {"avVec4",
         [](cGLSLProgram& p, int id) { return p.SetVec4f(id, 1, 2, 3, 4); },
         {1, 2, 3, 4},
         false},
        {"a_mtx", [&mtx](cGLSLProgram& p, int id) { return p.SetMatrixf(id, mtx); }, vMtxColumns,
         false},
    };

    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        int lId = pProgram->GetVariableId(c.msName);
        GLint lLocation = UniformLocation(*pProgram, c.msName);
        // A location of -1 would mean that the uniform is not in the linked program, and reading
        // it back below would be a GL error.
        ASSERT_GE(lLocation, 0);

        // Nothing is bound when the setter is called, so the setter itself must bind the program
        // for the value to arrive.
        pProgram->UnBind();
        EXPECT_TRUE(c.mSet(*pProgram, lId));
        EXPECT_EQ(static_cast<int>(pProgram->GetProgramHandle()), cGLSLProgram::mlCurrentProgram);

        std::vector<float> vActual(c.mvExpected.size());
        if (c.mbInt)
        {
            GLint lValue = 0;
            glGetUniformiv(pProgram->GetProgramHandle(), lLocation, &lValue);
            vActual[0] = static_cast<float>(lValue);
        }
        else
        {
            // GL writes as many floats as the uniform has, at most 16 for the matrix, so the
            // buffer has room for the largest. Just the expected number of them is then copied.
            std::vector<float> vAll(16, 0);
            glGetUniformfv(pProgram->GetProgramHandle(), lLocation, vAll.data());
            std::copy(vAll.begin(), vAll.begin() + vActual.size(), vActual.begin());
        }
        // Exact comparison works because 0.25 and small whole numbers have exact float values.
        EXPECT_EQ(c.mvExpected, vActual);

        // Ids the program never handed out change nothing.
        int lCount = static_cast<int>(pProgram->GetParams().size());
        // One id below the range and, next, the first one past its end. The count is read in each
        // round because asking for a new name adds a record.
        EXPECT_FALSE(c.mSet(*pProgram, -1));
        EXPECT_FALSE(c.mSet(*pProgram, lCount));
    }
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());
}

// The id is an index into GetParams. Asking again for a name gives the same record, and a name
// that the shader lacks gets a record too, with location -1.
TEST_F(GpuProgram, GetVariableIdKeepsOneRecordPerName)
{
    auto pVertex = Compile(eGpuShaderType_Vertex, kPassVertex);
    auto pFragment = Compile(eGpuShaderType_Fragment, kColorFragment);
    auto pProgram = Link("ids", pVertex.get(), pFragment.get());

    int lColor = pProgram->GetVariableId("avColor");
    EXPECT_EQ(lColor, pProgram->GetVariableId("avColor"));
    int lMissing = pProgram->GetVariableId("notInTheShader");
    EXPECT_NE(lColor, lMissing);
    // Three requests but two names, so there are two records. An ASSERT, because the ids index
    // this list in the next lines.
    ASSERT_EQ(2u, pProgram->GetParams().size());
    EXPECT_EQ(UniformLocation(*pProgram, "avColor"), pProgram->GetParams()[lColor].mlLocation);
    EXPECT_EQ(-1, pProgram->GetParams()[lMissing].mlLocation);

    // A known id without a uniform behind it is accepted and GL ignores the value.
    EXPECT_TRUE(pProgram->SetVec4f(lMissing, 1, 1, 1, 1));
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());
}

TEST_F(GpuProgram, GetVariableAsIdGivesChosenIds)
{
    auto pVertex = Compile(eGpuShaderType_Vertex, kPassVertex);
    auto pFragment = Compile(eGpuShaderType_Fragment, kUniformsFragment);
    auto pProgram = Link("chosen", pVertex.get(), pFragment.get());

    // Asking for id 3 in an empty list makes it grow to four records. Records 0 to 2 are fillers
    // with no name and location -1, which later calls can still take over.
    EXPECT_TRUE(pProgram->GetVariableAsId("lightPos", 3));
    // A reference, not a copy, so the checks after the table see the changes made by its calls.
    const tGLSLParamVec& vParams = pProgram->GetParams();
    ASSERT_EQ(4u, vParams.size());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ("", vParams[i].msName);
        EXPECT_EQ(-1, vParams[i].mlLocation);
    }
    EXPECT_EQ("lightPos", vParams[3].msName);
    EXPECT_EQ(UniformLocation(*pProgram, "lightPos"), vParams[3].mlLocation);
    // An empty record takes values and sets nothing.
    EXPECT_TRUE(pProgram->SetVec3f(1, 1, 2, 3));
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());

    // The rows run in order on one program and build on each other: the third puts avVec4 into the
    // filler at 2, and the fourth is refused because of that. A refusal must leave the records
    // alone.
    struct Case
    {
        const char* msName;
        int mlId;
        bool mbExpected;
    } vCases[] = {
        {"lightPos", 3, true},  // already there
        {"lightPos", 2, false}, // already there under another id
        {"avVec4", 2, true},    // fills an empty record
        {"avVec4", 3, false},   // already at 2
        {"afFloat", 3, false},  // id 3 belongs to a real uniform
        {"notThere", 3, false}, // location -1 is not lightPos's location
        {"afFloat", -1, false}, // negative ids are never given
        {"afFloat", 1 << 30, false},
    };
    for (const Case& c : vCases)
        EXPECT_EQ(c.mbExpected, pProgram->GetVariableAsId(c.msName, c.mlId))
            << c.msName << " as " << c.mlId;

    // Still four records. The huge id was turned down instead of making the list grow up to it.
    ASSERT_EQ(4u, vParams.size());
    EXPECT_EQ("avVec4", vParams[2].msName);
    EXPECT_EQ("lightPos", vParams[3].msName);
}

TEST_F(GpuProgram, ProgramsShareOneNumberingThroughGetVariableAsId)
{
    // The extra uniform gives this program a different set of uniforms, so the locations of
    // avColor need not agree between the two. It takes part in the result to stay active. It is
    // not set, and GL starts uniforms at 0 after linking, so it does not change the colour.
    const char* kOtherFragment = "#version 120\n"
                                 "uniform float afUnused;\n"
                                 "uniform vec4 avColor;\n"
                                 "void main() { gl_FragColor = avColor + vec4(afUnused); }\n";
    auto pVertex = Compile(eGpuShaderType_Vertex, kPassVertex);
    auto pFragmentA = Compile(eGpuShaderType_Fragment, kColorFragment);
    auto pFragmentB = Compile(eGpuShaderType_Fragment, kOtherFragment);
    auto pA = Link("a", pVertex.get(), pFragmentA.get());
    auto pB = Link("b", pVertex.get(), pFragmentB.get());

    // Neither program has a record yet, so each puts empty ones at 0 to 4 before this id.
    const int kColorId = 5;
    ASSERT_TRUE(pA->GetVariableAsId("avColor", kColorId));
    ASSERT_TRUE(pB->GetVariableAsId("avColor", kColorId));

    // Each setter binds its own program, and that is what switches the program between the two
    // quads. The same id must then reach avColor in both.
    pA->SetVec4f(kColorId, 1, 0, 0, 1);
    DrawPixelQuad(0, 0, 10, 10);
    pB->SetVec4f(kColorId, 0, 0, 1, 1);
    DrawPixelQuad(20, 0, 10, 10);
    pB->UnBind();

    EXPECT_EQ(GLTestContext::Pixel({255, 0, 0, 255}), GLTestContext::ReadPixel(5, 5));
    EXPECT_EQ(GLTestContext::Pixel({0, 0, 255, 255}), GLTestContext::ReadPixel(25, 5));
}

// First checks normal switching, then makes the record and GL disagree on purpose. Whether a GL
// call was made shows in the program GL reports afterwards.
TEST_F(GpuProgram, BindAndUnBindCallGLOnlyOnAChange)
{
    auto pVertex = Compile(eGpuShaderType_Vertex, kPassVertex);
    auto pFragment = Compile(eGpuShaderType_Fragment, kColorFragment);
    auto pA = Link("a", pVertex.get(), pFragment.get());
    auto pB = Link("b", pVertex.get(), pFragment.get());

    pA->Bind();
    EXPECT_EQ(static_cast<GLint>(pA->GetProgramHandle()), CurrentGLProgram());
    // B takes over from A directly, without an UnBind between them.
    pB->Bind();
    EXPECT_EQ(static_cast<GLint>(pB->GetProgramHandle()), CurrentGLProgram());
    EXPECT_EQ(static_cast<int>(pB->GetProgramHandle()), cGLSLProgram::mlCurrentProgram);
    pB->UnBind();
    EXPECT_EQ(0, CurrentGLProgram());
    EXPECT_EQ(0, cGLSLProgram::mlCurrentProgram);

    // The record says A is in use while GL has none: Bind trusts the record.
    cGLSLProgram::mlCurrentProgram = static_cast<int>(pA->GetProgramHandle());
    // The record already names A, so glUseProgram is skipped and GL stays at 0. Code that calls
    // glUseProgram on its own must therefore update mlCurrentProgram too, or a later Bind may do
    // nothing.
    pA->Bind();
    EXPECT_EQ(0, CurrentGLProgram());

    // The record says none while GL has B: UnBind trusts the record.
    glUseProgram(pB->GetProgramHandle());
    cGLSLProgram::mlCurrentProgram = 0;
    // With the record at 0 there is nothing to release as far as UnBind can tell, so B stays in
    // use in GL.
    pA->UnBind();
    EXPECT_EQ(static_cast<GLint>(pB->GetProgramHandle()), CurrentGLProgram());
}

TEST_F(GpuProgram, DeletingTheProgramInUseLeavesNoneInUse)
{
    auto pVertex = Compile(eGpuShaderType_Vertex, kPassVertex);
    auto pFragment = Compile(eGpuShaderType_Fragment, kColorFragment);
    auto pOld = Link("old", pVertex.get(), pFragment.get());
    pOld->Bind();
    // GL keeps a deleted program alive while it is in use and just marks it. Reading 0 below
    // therefore shows that the destructor also took it out of use and did not leave that to GL.
    pOld.reset();
    EXPECT_EQ(0, cGLSLProgram::mlCurrentProgram);
    EXPECT_EQ(0, CurrentGLProgram());

    // GL may hand the freed name to the next program; it must still get bound.
    auto pNew = Link("new", pVertex.get(), pFragment.get());
    // Had the record kept the old name and GL reused it, this setter would skip the bind and the
    // quad would not come out yellow.
    pNew->SetVec4f(pNew->GetVariableId("avColor"), 1, 1, 0, 1);
    DrawPixelQuad(0, 0, 10, 10);
    pNew->UnBind();
    EXPECT_EQ(GLTestContext::Pixel({255, 255, 0, 255}), GLTestContext::ReadPixel(5, 5));
}

TEST_F(GpuProgram, LinkSetsTheFragmentShadersSamplerUnits)
{
    auto pVertex = Compile(eGpuShaderType_Vertex, kPassVertex);
    auto pFragment = Compile(eGpuShaderType_Fragment, kTwoSamplerFragment);
    // Units are stored on the shader and applied by Link, so they have to be added before linking.
    pFragment->AddSamplerUnit("diffuseMap", 2);
    pFragment->AddSamplerUnit("normalMap", 1);
    // Units of the vertex shader are not applied.
    pVertex->AddSamplerUnit("normalMap", 7);

    auto pProgram = Link("samplers", pVertex.get(), pFragment.get());
    // Sampler uniforms are written to the program in use, yet after Link neither the record nor GL
    // may have one bound.
    EXPECT_EQ(0, cGLSLProgram::mlCurrentProgram);
    EXPECT_EQ(0, CurrentGLProgram());

    GLint lDiffuse = -1, lNormal = -1;
    glGetUniformiv(pProgram->GetProgramHandle(), UniformLocation(*pProgram, "diffuseMap"),
                   &lDiffuse);
    glGetUniformiv(pProgram->GetProgramHandle(), UniformLocation(*pProgram, "normalMap"), &lNormal);
    EXPECT_EQ(2, lDiffuse);
    // 1 comes from the fragment shader; 7 would mean that the vertex shader's unit had been
    // applied.
    EXPECT_EQ(1, lNormal);

    // Takes the uniform's name, not an id. Unlike SetVec4f and the other setters by id, it leaves
    // no program bound, as the last check shows.
    EXPECT_TRUE(pProgram->SetSamplerToUnit("normalMap", 4));
    glGetUniformiv(pProgram->GetProgramHandle(), UniformLocation(*pProgram, "normalMap"), &lNormal);
    EXPECT_EQ(4, lNormal);
    EXPECT_EQ(0, CurrentGLProgram());
}

TEST_F(GpuProgram, FailedLinkLogsAndTheProgramCanBeLinkedAgain)
{
    // Compiles, but the function is defined nowhere.
    const char* kUnresolved = "#version 120\n"
                              "vec4 Helper();\n"
                              "void main() { gl_FragColor = Helper(); }\n";
    auto pVertex = Compile(eGpuShaderType_Vertex, kPassVertex);
    auto pBroken = Compile(eGpuShaderType_Fragment, kUnresolved);
    auto pGood = Compile(eGpuShaderType_Fragment, kColorFragment);

    // Made directly and not through the Link helper, because that one expects linking to succeed.
    // The shaders are declared before it and so outlive it.
    cGLSLProgram program("relinked");
    program.SetShader(eGpuShaderType_Vertex, pVertex.get());
    program.SetShader(eGpuShaderType_Fragment, pBroken.get());
    {
        vyrtest::LogCapture log;
        EXPECT_FALSE(program.Link());
        const std::string sText = log.Text();
        const std::string sHead = "ERROR: Failed to link GLSL program relinked\n-------------\n";
        ASSERT_NE(std::string::npos, sText.find(sHead)) << sText;
        // 15 is the length of the closing separator: 13 dashes and two line breaks.
        EXPECT_EQ("\n-------------\n", sText.substr(sText.size() - 15)) << sText;
        // More than the heading and the separator together, so the driver's own message stands
        // between them.
        EXPECT_GT(sText.size(), sHead.size() + 15);
    }

    // The broken shader must leave the program, or it would still be linked in.
    program.SetShader(eGpuShaderType_Fragment, pGood.get());
    ASSERT_TRUE(program.Link());
    // The id is asked for after the successful link, when the location of avColor can be found.
    program.SetVec4f(program.GetVariableId("avColor"), 0, 1, 1, 1);
    DrawPixelQuad(0, 0, 10, 10);
    program.UnBind();
    EXPECT_EQ(GLTestContext::Pixel({0, 255, 255, 255}), GLTestContext::ReadPixel(5, 5));
    EXPECT_EQ(GL_NO_ERROR, GLTestContext::TakeGLError());
}
