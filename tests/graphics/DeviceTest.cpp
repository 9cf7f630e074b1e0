// The SDL/OpenGL device: window set-up, capabilities, render state, render targets and
// read-back, checked against what GL really holds and what lands in the pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "graphics/Bitmap.h"
#include "graphics/DepthStencilBuffer.h"
#include "graphics/FrameBuffer.h"
#include "graphics/OcclusionQuery.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "impl/FrameBufferGL.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::GLTestContext;
using namespace vyrtest::pixels;
// Drives the SDL/OpenGL device and judges it by two independent sources: the state GL itself
// reports, and the colour, depth and stencil values found in the buffers afterwards. Tests that
// need their own Init arguments or a changed environment run in a child process and report back
// through its exit code. The fixture tests share one device and window through mpDevice, so state
// a test leaves behind reaches the next one, and many of them switch features off or bind the
// screen again before they end. Device positions count from the top-left while GL and the
// read-back bitmaps count from the bottom, so much of the expected arithmetic is that flip.
typedef GLTestContext::Pixel Pixel;

namespace
{
    // The bitmap must hold 4 bytes per pixel without padding between rows, and the position must
    // lie inside it. Row 0 is the first row in memory, which for a read-back is the bottom of the
    // picture. In a 640x480 bitmap, (639, 479) gives (479 * 640 + 639) * 4 = byte 1228796, the
    // last pixel.
    Pixel BitmapPixel(cBitmap* apBitmap, int alX, int alY)
    {
        const unsigned char* pData = apBitmap->GetData(0, 0)->mpData;
        const unsigned char* p = pData + (alY * apBitmap->GetWidth() + alX) * 4;
        return Pixel{p[0], p[1], p[2], p[3]};
    }

    // For names with a single value. GL writes as many integers as the name has, so GL_VIEWPORT
    // with its four would run past lValue; GetGLInts is for those. A name GL rejects leaves the 0
    // in place.
    GLint GetGLInt(GLenum aName)
    {
        GLint lValue = 0;
        glGetIntegerv(aName, &lValue);
        return lValue;
    }

    // alCount must be at least the number of values GL writes for the name, 4 for the viewport and
    // the scissor box, because GL writes straight into the vector's storage and does not know its
    // size.
    std::vector<GLint> GetGLInts(GLenum aName, int alCount)
    {
        std::vector<GLint> vValues(alCount, 0);
        glGetIntegerv(aName, vValues.data());
        return vValues;
    }

    //------------------------------------------------------------------
    // A fresh device of its own, in a child process: SDL 1.2 has one window per process, and
    // the shared test device is already past Init.

    // Runs the body in a re-executed copy of the test program and expects it to exit with 0.
    // The body reports what went wrong on stderr and returns false.
    void RunInFreshProcess(const std::function<bool()>& afBody)
    {
        // With the threadsafe style the child starts the program anew and runs just this test up
        // to the death statement, so it does not inherit an open window or GL context. GoogleTest
        // puts flags back after each test, which is why the flag is set on each call.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The verdict travels as the exit code, since a failed expectation inside the child would
        // not reach the parent. stderr is flushed by hand because _Exit does not flush stdio.
        // _Exit also skips static destructors and exit handlers, so late SDL or GL teardown cannot
        // change the code. A body that crashes ends by a signal and fails the expectation too.
        EXPECT_EXIT(
            {
                bool bOk = afBody();
                std::fflush(stderr);
                std::_Exit(bOk ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }

    // Message boxes shown in this process, as "caption|text".
    std::vector<std::string> gvBoxes;
    // Matches the platform's message box handler and, being a plain function, leaves its result in
    // a global. Bodies run by RunInFreshProcess fill the child's copy of gvBoxes; the parent's
    // stays as it was.
    void RecordBox(eMsgBoxType, const tString& asCaption, const tString& asText)
    {
        gvBoxes.push_back(asCaption + "|" + asText);
    }

    // Hands the condition back so that checks can be chained with &&. The chain stops at the first
    // failure, so a later check may rely on an earlier one, and stderr names just the first thing
    // that went wrong.
    bool Check(bool abCondition, const char* asWhat)
    {
        if (!abCondition)
            std::fprintf(stderr, "check failed: %s\n", asWhat);
        return abCondition;
    }

    //------------------------------------------------------------------

    class DeviceTest : public vyrtest::GLTest
    {
    protected:
        // Positions pass through the current projection, so they are pixels only while that
        // projection has the size of the viewport. Tests that bind a smaller target or viewport
        // set a matching one first. Scissor, stencil, blending and write masks apply to this quad
        // as to other drawing.
        void FillRect(int alX, int alY, int alW, int alH, const cColor& aColor)
        {
            mpDevice->DrawQuad(cVector3f(float(alX), float(alY), 0),
                               cVector2f(float(alW), float(alH)), aColor);
        }

        // A render-target texture of the size, without contents.
        std::unique_ptr<iTexture> MakeTargetTexture(int alW, int alH,
                                                    ePixelFormat aFormat = ePixelFormat_RGBA)
        {
            std::unique_ptr<iTexture> pTex(
                mpDevice->CreateTexture("target", eTextureType_2D, eTextureUsage_RenderTarget));
            // A failed creation comes back as a null pointer, so callers that go on to use the
            // texture should check it first.
            if (pTex)
            {
                // The null data pointer reserves storage and leaves the texels undefined, so a
                // test has to clear or draw before it reads. A failure here is recorded, but the
                // texture is still returned.
                EXPECT_TRUE(pTex->CreateFromRawData(cVector3l(alW, alH, 1), aFormat, nullptr));
            }
            return pTex;
        }
    };

    //------------------------------------------------------------------
    // Set-up

    TEST(DeviceInitDeathTest, ImpossibleSizeFallsBackTo640x480WithOneWarningBox)
    {
        // Init is asked for a mode that cannot be set and must still return true with a smaller
        // window. The body first checks what the device claims, then what the window and GL really
        // hold.
        RunInFreshProcess(
            []
            {
                if (SDL_Init(SDL_INIT_VIDEO) != 0)
                    return Check(false, "SDL_Init");
                // The capture and the message box handler must both be in place before Init,
                // because the lines and the box under test are produced while Init runs.
                vyrtest::LogCapture log;
                cPlatform::SetMessageBoxHandler(RecordBox);

                // A row of 20000 pixels at 4 bytes is 80000 bytes, more than the 65535 that the
                // 16-bit pitch of an SDL 1.2 surface can hold.
                cLowLevelGraphicsSDL device;
                // Rows of 20000 32-bit pixels are more than SDL 1.2 can address. (Sizes past
                // 32767 are worse: the X server rejects them and Xlib ends the process.)
                bool bOk = device.Init(20000, 20000, 32, 0, 0, eGpuProgramFormat_GLSL, "fallback",
                                       cVector2l(0, 0));
                // The order matters at the end of the chain: gvBoxes[0] may be read only once the
                // size is known to be 1. The log check joins both lines in one string, so nothing
                // may be written between them.
                bool bPass =
                    Check(bOk, "Init returns true") &&
                    Check(device.GetScreenSizeInt() == cVector2l(640, 480), "640x480") &&
                    Check(device.GetScreenSizeFloat() == cVector2f(640, 480), "float size") &&
                    Check(log.Contains(" Setting video mode: 20000 x 20000 - 32 bpp\n"
                                       "ERROR: Could not set display mode setting a lower "
                                       "one!\n"),
                          "error line after the mode line") &&
                    Check(gvBoxes.size() == 1, "one box") &&
                    Check(gvBoxes[0] == "Warning!|Could not set displaymode and 640x480 is "
                                        "used instead!\n",
                          "box text");
                // The GL calls below need a working window, so the body stops here if the set-up
                // already went wrong.
                if (!bPass)
                    return false;

                // The window really is 640x480 and GL's viewport says so, although the context
                // was first made for the refused size.
                std::vector<GLint> vViewport = GetGLInts(GL_VIEWPORT, 4);
                // The clear colour is red so that the far corner of the read-back proves the
                // drawable area reaches 640x480. The two zero vectors ask for the whole viewport
                // from its corner.
                device.SetClearColor(cColor(1, 0, 0, 1));
                device.ClearFrameBuffer(eClearFrameBufferFlag_Color);
                std::unique_ptr<cBitmap> pBitmap(
                    device.CopyFrameBufferToBitmap(cVector2l(0, 0), cVector2l(0, 0)));
                return Check(vViewport == std::vector<GLint>({0, 0, 640, 480}), "viewport") &&
                       Check(pBitmap->GetWidth() == 640 && pBitmap->GetHeight() == 480,
                             "bitmap size") &&
                       Check(BitmapPixel(pBitmap.get(), 639, 479) == kRed, "corner is red");
            });
    }

    // The expected exit code is 1. If Init came back, the child would go on to _Exit(0) and fail
    // the test, so passing needs both the fatal exit inside Init and its message on stderr.
    TEST(DeviceInitDeathTest, NoModeAtAllIsFatal)
    {
        // No bit depth of 99 exists at any size.
        EXPECT_EXIT(
            {
                SDL_Init(SDL_INIT_VIDEO);
                cPlatform::SetMessageBoxHandler(nullptr);
                cLowLevelGraphicsSDL device;
                device.Init(640, 480, 99, 0, 0, eGpuProgramFormat_GLSL, "fatal", cVector2l(0, 0));
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(1), "FATAL ERROR: Unable to initialize display!");
    }

    // Checks the state Init leaves in GL, and then that the device's cached copy starts out with
    // the same values. If the two differed, the first setter call after Init could be skipped by
    // mistake.
    TEST(DeviceInitDeathTest, InitLeavesTheStartState)
    {
        RunInFreshProcess(
            []
            {
                SDL_Init(SDL_INIT_VIDEO);
                // This device has a 320x200 window, so the scissor box and viewport expected below
                // cannot be mixed up with the 640x480 of the shared one.
                cLowLevelGraphicsSDL device;
                // A requested program format of 2 is recorded as GLSL (1).
                device.Init(320, 200, 32, 0, 0, static_cast<eGpuProgramFormat>(2), "start",
                            cVector2l(0, 0));

                // The alpha reference has to be read as a float, because an integer query cannot
                // give 0.6 back. The checks allow 0.59 to 0.61, since the driver may store the
                // value with less precision.
                GLfloat fAlphaRef = 0;
                glGetFloatv(GL_ALPHA_TEST_REF, &fAlphaRef);
                // The scissor box covers the full 320x200 although the test is off, so switching
                // scissoring on before a rectangle is set clips nothing inside the window.
                bool bPass =
                    Check(device.GetGpuProgramFormat() == eGpuProgramFormat_GLSL, "format 1") &&
                    Check(device.GetGammaCorrection() == 1.0f, "gamma 1") &&
                    Check(glIsEnabled(GL_DEPTH_TEST) && GetGLInt(GL_DEPTH_FUNC) == GL_LEQUAL,
                          "depth test LEQUAL") &&
                    Check(!glIsEnabled(GL_ALPHA_TEST) &&
                              GetGLInt(GL_ALPHA_TEST_FUNC) == GL_GEQUAL && fAlphaRef > 0.59f &&
                              fAlphaRef < 0.61f,
                          "alpha GEQUAL 0.6, off") &&
                    Check(glIsEnabled(GL_CULL_FACE) && GetGLInt(GL_CULL_FACE_MODE) == GL_BACK &&
                              GetGLInt(GL_FRONT_FACE) == GL_CW,
                          "culling back, front CW") &&
                    Check(!glIsEnabled(GL_SCISSOR_TEST) &&
                              GetGLInts(GL_SCISSOR_BOX, 4) == std::vector<GLint>({0, 0, 320, 200}),
                          "scissor off, whole screen") &&
                    Check(!glIsEnabled(GL_BLEND), "blend off") &&
                    Check(GetGLInt(GL_MATRIX_MODE) == GL_PROJECTION, "projection mode selected") &&
                    Check(glIsEnabled(GL_VERTEX_ARRAY) && glIsEnabled(GL_COLOR_ARRAY) &&
                              glIsEnabled(GL_TEXTURE_COORD_ARRAY) && !glIsEnabled(GL_NORMAL_ARRAY),
                          "client arrays") &&
                    Check(GetGLInts(GL_VIEWPORT, 4) == std::vector<GLint>({0, 0, 320, 200}),
                          "viewport");
                if (!bPass)
                    return false;

                // Cached state equal to the start state makes no GL call; a changed GL state
                // behind the device's back shows whether a call was made.
                glDisable(GL_DEPTH_TEST);
                // The device believes depth testing is on, so this call should do nothing and
                // leave GL disabled. The check further down therefore passes when GL still holds
                // the tampered value.
                device.SetDepthTestActive(true);
                glAlphaFunc(GL_ALWAYS, 0);
                // Function and reference both equal the start state, so the GL_ALWAYS written
                // directly above has to survive this call.
                device.SetAlphaTestFunc(eAlphaTestFunc_GreaterOrEqual, 0.6f);
                bPass = Check(!glIsEnabled(GL_DEPTH_TEST), "depth test call skipped") &&
                        Check(GetGLInt(GL_ALPHA_TEST_FUNC) == GL_ALWAYS, "alpha func call skipped");
                // Only the reference differs from the cached pair, 0.5 instead of 0.6. That must
                // be enough to send both to GL again, which also replaces the tampered GL_ALWAYS
                // with GL_GEQUAL.
                device.SetAlphaTestFunc(eAlphaTestFunc_GreaterOrEqual, 0.5f);
                glGetFloatv(GL_ALPHA_TEST_REF, &fAlphaRef);
                return bPass &&
                       Check(GetGLInt(GL_ALPHA_TEST_FUNC) == GL_GEQUAL && fAlphaRef < 0.51f,
                             "new reference reaches GL");
            });
    }

    // Hides the extension from the driver and asks for a hardware buffer. The device must hand out
    // a software one that draws from client memory instead of returning null.
    TEST(DeviceInitDeathTest, HardwareBufferWithoutVertexBufferObjectsIsAClientArray)
    {
        RunInFreshProcess(
            []
            {
                // Mesa reads this variable when the context is created, so it has to be set before
                // Init. Being set in the child, it does not reach the tests that run in the
                // parent.
                setenv("MESA_EXTENSION_OVERRIDE", "-GL_ARB_vertex_buffer_object", 1);
                SDL_Init(SDL_INIT_VIDEO);
                cLowLevelGraphicsSDL device;
                device.Init(320, 200, 32, 0, 0, eGpuProgramFormat_GLSL, "novbo", cVector2l(0, 0));
                std::unique_ptr<iVertexBuffer> pBuffer(
                    device.CreateVertexBuffer(eVertexBufferType_Hardware, eVertexBufferDrawType_Tri,
                                              eVertexBufferUsageType_Static, 4, 6));
                // The capability comes first because it shows that the override took effect;
                // without that, the other two checks would prove nothing. The null check has to
                // precede the call to GetType.
                return Check(device.GetCaps(eGraphicCaps_VertexBufferObject) == 0, "no VBO cap") &&
                       Check(pBuffer != nullptr, "a buffer") &&
                       Check(pBuffer->GetType() == eVertexBufferType_Software, "client arrays");
            });
    }

    // Three exit codes keep the outcomes apart: 2 means the override did not remove the
    // capability, 0 means SetStencilTwoSide returned, and 1 together with the message is the
    // expected fatal error.
    TEST(DeviceInitDeathTest, TwoSidedStencilWithoutExtensionsIsFatal)
    {
        EXPECT_EXIT(
            {
                setenv("MESA_EXTENSION_OVERRIDE",
                       "-GL_EXT_stencil_two_side -GL_ATI_separate_stencil", 1);
                SDL_Init(SDL_INIT_VIDEO);
                cPlatform::SetMessageBoxHandler(nullptr);
                cLowLevelGraphicsSDL device;
                device.Init(320, 200, 32, 0, 0, eGpuProgramFormat_GLSL, "nostencil",
                            cVector2l(0, 0));
                if (device.GetCaps(eGraphicCaps_TwoSideStencil) != 0)
                    std::_Exit(2);
                device.SetStencilTwoSide(eStencilFunc_Always, eStencilFunc_Always, 0, ~0u,
                                         eStencilOp_Keep, eStencilOp_Keep, eStencilOp_Keep,
                                         eStencilOp_Keep, eStencilOp_Keep, eStencilOp_Keep);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(1), "Only single sided stencil supported!");
    }

    TEST_F(DeviceTest, InitWritesTheSetUpAndCapabilityLinesInOrder)
    {
        // The shared device was set up before this test began, so its start-up output is taken
        // from the text kept by the test context and not from a new capture.
        const std::string& sLog = GLTestContext::InitLog();
        // Entries that end in a newline fix the whole line. The others stop after the label,
        // because the value depends on the driver. The two leading spaces matter: they keep "
        // Version: " from matching inside "  GLSL Version: ".
        std::vector<std::string> vLines = {
            " Setting video mode: 640 x 480 - 32 bpp\n",
            " Init Glew...OK\n",
            " Setting up OpenGL\n",
            "  Vendor: ",
            "  Renderer: ",
            "  Version: ",
            "  Max texture image units: " +
                std::to_string(mpDevice->GetCaps(eGraphicCaps_MaxTextureImageUnits)) + "\n",
            "  Max texture coord units: ",
            "  Max user clip planes: ",
            "  Two sided stencil: ",
            "  Vertex Buffer Object: 1\n",
            "  Anisotropic filtering: ",
            "  Max Anisotropic degree: " +
                std::to_string(mpDevice->GetCaps(eGraphicCaps_MaxAnisotropicFiltering)) + "\n",
            "  Multisampling: ",
            "  Texture compression: ",
            "  Texture compression S3TC: ",
            "  Auto generate MipMaps: ",
            "  Render to texture: 1\n",
            "  Max draw buffers: ",
            "  Max color render targets: ",
            "  Packed depth-stencil: ",
            "  Texture float: ",
            "  GLSL Version: ",
            "  ShaderModel 2: 1\n",
            "  ShaderModel 3: 0\n",
            "  ShaderModel 4: 0\n",
            "  OGL ATIFragmentShader: ",
        };
        // The search position moves past each match, so a line that appears too early is not found
        // and counts as missing. Other lines in between are allowed.
        size_t lPos = 0;
        for (const std::string& sLine : vLines)
        {
            size_t lFound = sLog.find(sLine, lPos);
            // This has to stop the test. Adding a length to npos wraps round to a small number,
            // and the next search would start near the beginning of the log again.
            ASSERT_NE(lFound, std::string::npos)
                << "missing or out of order: " << sLine << "\nlog:\n"
                << sLog;
            lPos = lFound + sLine.size();
        }
    }

    TEST_F(DeviceTest, CapsAnswerConstantsAndGLLimits)
    {
        struct Case
        {
            // Held as a plain int so that the table can also list 100 and -1, which are not
            // enumerators. The cast happens at the call.
            int mlCap;
            int mlExpected;
        };
        // The first rows are fixed answers that do not come from a GL query. The last three lie
        // outside the real capabilities, and an unknown one must answer 0 instead of failing.
        const Case vConstants[] = {{eGraphicCaps_Capability0, 1},
                                   {eGraphicCaps_Capability16, 1},
                                   {eGraphicCaps_ShaderModel_3, 0},
                                   {eGraphicCaps_ShaderModel_4, 0},
                                   {eGraphicCaps_LastEnum, 0},
                                   {100, 0},
                                   {-1, 0}};
        for (const Case& c : vConstants)
            EXPECT_EQ(mpDevice->GetCaps(static_cast<eGraphicCaps>(c.mlCap)), c.mlExpected)
                << "cap " << c.mlCap;

        struct Limit
        {
            eGraphicCaps mCap;
            GLenum mGLName;
        };
        // Pairs each capability with the GL limit it should repeat, so the expected number is
        // asked from the running driver and not written down here.
        const Limit vLimits[] = {
            {eGraphicCaps_MaxTextureImageUnits, GL_MAX_TEXTURE_IMAGE_UNITS_ARB},
            {eGraphicCaps_MaxTextureCoordUnits, GL_MAX_TEXTURE_COORDS_ARB},
            {eGraphicCaps_MaxUserClipPlanes, GL_MAX_CLIP_PLANES},
            {eGraphicCaps_MaxDrawBuffers, GL_MAX_DRAW_BUFFERS_ARB},
            {eGraphicCaps_MaxColorRenderTargets, GL_MAX_COLOR_ATTACHMENTS_EXT},
        };
        for (const Limit& l : vLimits)
        {
            EXPECT_EQ(mpDevice->GetCaps(l.mCap), GetGLInt(l.mGLName)) << "cap " << l.mCap;
            // Guards against an empty match: a name GL does not know leaves GetGLInt at 0, and a
            // device that also answered 0 would pass the comparison above.
            EXPECT_GT(mpDevice->GetCaps(l.mCap), 0) << "cap " << l.mCap;
        }

        // What the game requires at start-up holds on the test driver.
        EXPECT_NE(mpDevice->GetCaps(eGraphicCaps_ShaderModel_2), 0);
        // More than 3 means that four colour outputs can be written in one pass.
        EXPECT_GT(mpDevice->GetCaps(eGraphicCaps_MaxDrawBuffers), 3);
        EXPECT_NE(mpDevice->GetCaps(eGraphicCaps_PackedDepthStencil), 0);
    }

    TEST_F(DeviceTest, ScreenAccessorsReportTheWindow)
    {
        EXPECT_EQ(mpDevice->GetScreenSizeInt(), cVector2l(640, 480));
        EXPECT_EQ(mpDevice->GetScreenSizeFloat(), cVector2f(640, 480));
        EXPECT_EQ(mpDevice->GetMultisampling(), 0);
        EXPECT_EQ(mpDevice->GetGpuProgramFormat(), eGpuProgramFormat_GLSL);
        // Asserted rather than expected, because the next check reads through the pointer.
        ASSERT_NE(mpDevice->GetScreen(), nullptr);
        EXPECT_EQ(mpDevice->GetScreen()->w, 640);

        // 1.5 differs from the start value, so the getter must return what was stored. The value
        // goes back to 1 afterwards because later tests use the same device.
        mpDevice->SetGammaCorrection(1.5f);
        EXPECT_EQ(mpDevice->GetGammaCorrection(), 1.5f);
        mpDevice->SetGammaCorrection(1.0f);

        // Without a requested sample count multisampling is never switched on.
        glDisable(GL_MULTISAMPLE_ARB);
        // GL starts with multisampling enabled, so it is switched off by hand first. With a sample
        // count of 0 the call must leave it off; otherwise the check could not tell a skipped call
        // from one that was made.
        mpDevice->SetMultisamplingActive(true);
        EXPECT_FALSE(glIsEnabled(GL_MULTISAMPLE_ARB));
    }

    // Spot checks where a row slipped in a table would show: both ends of each table, the
    // rows that differ between transfer and internal format, and the fallbacks.
    TEST(DeviceGLEnumTest, MappingsAtTheEdgesOfTheirTables)
    {
        // The transfer format describes the byte order of the data handed over, so it keeps BGR.
        // GL has no BGR storage format, so the internal format is plain RGB.
        EXPECT_EQ(PixelFormatToGLFormat(ePixelFormat_BGR), GLenum(GL_BGR));
        EXPECT_EQ(PixelFormatToGLInternalFormat(ePixelFormat_BGR), GLenum(GL_RGB));
        // The transfer side names just the kind of data, while the internal side also fixes the 24
        // bits of storage.
        EXPECT_EQ(PixelFormatToGLFormat(ePixelFormat_Depth24), GLenum(GL_DEPTH_COMPONENT));
        EXPECT_EQ(PixelFormatToGLInternalFormat(ePixelFormat_Depth24),
                  GLenum(GL_DEPTH_COMPONENT24));
        EXPECT_EQ(PixelFormatToGLInternalFormat(ePixelFormat_Alpha16), GLenum(GL_ALPHA16F_ARB));
        EXPECT_EQ(PixelFormatToGLFormat(ePixelFormat_RGBA32), GLenum(GL_RGBA));
        EXPECT_EQ(PixelFormatToGLInternalFormat(ePixelFormat_RGBA32), GLenum(GL_RGBA32F_ARB));
        // Compressed formats have no plain transfer format and give 0, the same answer as values
        // outside the table. The -1 makes sure a negative value is not used as an index.
        for (ePixelFormat f : {ePixelFormat_Unknown, ePixelFormat_DXT1, ePixelFormat_DXT5,
                               ePixelFormat_LastEnum, static_cast<ePixelFormat>(-1)})
        {
            EXPECT_EQ(PixelFormatToGLFormat(f), 0u) << f;
            EXPECT_EQ(PixelFormatToGLInternalFormat(f), 0u) << f;
        }

        EXPECT_EQ(GetGLCompressionFormatFromPixelFormat(ePixelFormat_DXT1),
                  GLenum(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT));
        EXPECT_EQ(GetGLCompressionFormatFromPixelFormat(ePixelFormat_DXT3),
                  GLenum(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT));
        EXPECT_EQ(GetGLCompressionFormatFromPixelFormat(ePixelFormat_DXT5),
                  GLenum(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT));
        // The S3TC extension defines formats for DXT1, DXT3 and DXT5 but none for DXT2 and DXT4,
        // so these give 0, as does an uncompressed format.
        EXPECT_EQ(GetGLCompressionFormatFromPixelFormat(ePixelFormat_DXT2), 0u);
        EXPECT_EQ(GetGLCompressionFormatFromPixelFormat(ePixelFormat_DXT4), 0u);
        EXPECT_EQ(GetGLCompressionFormatFromPixelFormat(ePixelFormat_RGBA), 0u);

        EXPECT_EQ(TextureTypeToGLTarget(eTextureType_Rect), GLenum(GL_TEXTURE_RECTANGLE_ARB));
        EXPECT_EQ(GetGLTextureTargetEnum(eTextureType_3D), GLenum(GL_TEXTURE_3D));
        EXPECT_EQ(TextureTypeToGLTarget(eTextureType_LastEnum), 0u);

        // Fallbacks differ between the tables. An unknown wrap mode becomes GL_REPEAT and an
        // unknown blend factor GL_ZERO, both usable values, while an unknown texture target or
        // comparison gives 0, which is not a valid enum for those calls.
        EXPECT_EQ(GetGLWrapEnum(eTextureWrap_ClampToBorder), GLenum(GL_CLAMP_TO_BORDER));
        EXPECT_EQ(GetGLWrapEnum(eTextureWrap_LastEnum), GLenum(GL_REPEAT));
        EXPECT_EQ(GetGLBlendEnum(eBlendFunc_SrcAlphaSaturate), GLenum(GL_SRC_ALPHA_SATURATE));
        EXPECT_EQ(GetGLBlendEnum(eBlendFunc_LastEnum), GLenum(GL_ZERO));
        EXPECT_EQ(GetGLTextureCompareMode(eTextureCompareMode_RToTexture),
                  GLenum(GL_COMPARE_R_TO_TEXTURE));
        EXPECT_EQ(GetGLTextureCompareFunc(eTextureCompareFunc_GreaterOrEqual), GLenum(GL_GEQUAL));
        EXPECT_EQ(GetGLTextureParamEnum(eTextureParam_AlphaScale), GLenum(GL_ALPHA_SCALE));
        EXPECT_EQ(GetGLTextureFuncEnum(eTextureFunc_Dot3RGBA), GLenum(GL_DOT3_RGBA));
        EXPECT_EQ(GetGLStencilOpEnum(eStencilOp_DecrementWrap), GLenum(GL_DECR_WRAP));
        EXPECT_EQ(GetGLStencilOpEnum(eStencilOp_LastEnum), 0u);

        // The three comparisons share one order.
        EXPECT_EQ(GetGLDepthTestFuncEnum(eDepthTestFunc_Never), GLenum(GL_NEVER));
        EXPECT_EQ(GetGLAlphaTestFuncEnum(eAlphaTestFunc_GreaterOrEqual), GLenum(GL_GEQUAL));
        EXPECT_EQ(GetGLStencilFuncEnum(eStencilFunc_Always), GLenum(GL_ALWAYS));
        EXPECT_EQ(GetGLDepthTestFuncEnum(eDepthTestFunc_LastEnum), 0u);
    }

    //------------------------------------------------------------------
    // Clearing and read-back

    TEST_F(DeviceTest, RedClearReadsBackRedEverywhere)
    {
        mpDevice->SetClearColor(cColor(1, 0, 0, 1));
        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);

        // Zero position and zero size ask for the whole viewport. The caller owns the returned
        // bitmap, hence the unique_ptr.
        std::unique_ptr<cBitmap> pBitmap(
            mpDevice->CopyFrameBufferToBitmap(cVector2l(0, 0), cVector2l(0, 0)));
        ASSERT_NE(pBitmap, nullptr);
        EXPECT_EQ(pBitmap->GetSize(), cVector3l(640, 480, 1));
        EXPECT_EQ(pBitmap->GetPixelFormat(), ePixelFormat_RGBA);
        // Wrong pixels are counted and checked once, because an expectation per pixel could print
        // up to 307200 failures.
        int lWrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (!(BitmapPixel(pBitmap.get(), x, y) == kRed))
                    ++lWrong;
        EXPECT_EQ(lWrong, 0);
    }

    TEST_F(DeviceTest, ReadBackRowsComeBottomRowFirst)
    {
        mpDevice->SetClearColor(cColor(1, 0, 0, 1));
        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
        // The two strips have different colours, so an upside-down result cannot pass. Screen row
        // 0 must end up in bitmap row 479 and screen row 479 in bitmap row 0.
        FillRect(0, 0, 640, 1, cColor(0, 1, 0, 1));   // top screen row green
        FillRect(0, 479, 640, 1, cColor(0, 0, 1, 1)); // bottom screen row blue

        std::unique_ptr<cBitmap> pBitmap(
            mpDevice->CopyFrameBufferToBitmap(cVector2l(0, 0), cVector2l(0, 0)));
        EXPECT_EQ(BitmapPixel(pBitmap.get(), 5, 0), kBlue);
        // Red in the second row shows that the blue strip is one pixel high and has not spread.
        EXPECT_EQ(BitmapPixel(pBitmap.get(), 5, 1), kRed);
        EXPECT_EQ(BitmapPixel(pBitmap.get(), 5, 479), kGreen);
    }

    TEST_F(DeviceTest, ReadBackOfARectangleUsesTopLeftPositions)
    {
        mpDevice->SetClearColor(cColor(1, 0, 0, 1));
        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
        FillRect(12, 22, 1, 1, cColor(0, 1, 0, 1));

        // (10, 20) to (14, 23) on screen; the green pixel is 2 right and 2 down from its corner.
        std::unique_ptr<cBitmap> pBitmap(
            mpDevice->CopyFrameBufferToBitmap(cVector2l(10, 20), cVector2l(5, 4)));
        ASSERT_EQ(pBitmap->GetSize(), cVector3l(5, 4, 1));
        // Only bitmap pixel (2, 1) may be green: row 1 is 3 - 1 = 2 rows below the rectangle's
        // top, screen row 20 + 2 = 22. The green pixel sits off the vertical middle, so without
        // the flip it would show up in row 2 and fail.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
            {
                // Bitmap row 0 is the rectangle's bottom row (screen y 23).
                bool bGreen = x == 2 && (3 - y) == 2;
                EXPECT_EQ(BitmapPixel(pBitmap.get(), x, y), bGreen ? kGreen : kRed)
                    << x << ", " << y;
            }
    }

    TEST_F(DeviceTest, ClearTouchesOnlyTheNamedBuffers)
    {
        struct Case
        {
            // The flags passed to the clear under test; the three booleans after it say which
            // buffers must change as a result.
            tFlag mFlags;
            bool mbColor, mbDepth, mbStencil;
        };
        // One row for each buffer alone, one for the three together, and one with no flag, which
        // must change nothing.
        const Case vCases[] = {
            {eClearFrameBufferFlag_Color, true, false, false},
            {eClearFrameBufferFlag_Depth, false, true, false},
            {eClearFrameBufferFlag_Stencil, false, false, true},
            {eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Depth |
                 eClearFrameBufferFlag_Stencil,
             true, true, true},
            {0, false, false, false},
        };
        for (const Case& c : vCases)
        {
            // Known contents: colour red, depth 1, stencil 0.
            mpDevice->SetClearColor(cColor(1, 0, 0, 1));
            mpDevice->SetClearDepth(1);
            mpDevice->SetClearStencil(0);
            // GL passes a clear through the write masks and the scissor test, so this reset relies
            // on masks being open and scissoring being off when the test starts.
            mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Depth |
                                       eClearFrameBufferFlag_Stencil);

            // The second set of values differs from the first in each buffer, so every buffer
            // shows on its own whether it was cleared. The values are set for buffers that are not
            // flagged too, since setting a value must not clear anything.
            mpDevice->SetClearColor(cColor(0, 0, 1, 1));
            mpDevice->SetClearDepth(0.25f);
            mpDevice->SetClearStencil(7);
            mpDevice->ClearFrameBuffer(c.mFlags);

            // Near the bottom-left corner; the whole screen is cleared.
            const float fDepth = vyrtest::ReadDepth(3, GLTestContext::kHeight - 4);
            const unsigned char lStencil = vyrtest::ReadStencil(3, GLTestContext::kHeight - 4);

            EXPECT_EQ(GLTestContext::ReadPixel(3, 3), c.mbColor ? kBlue : kRed) << c.mFlags;
            // The depth buffer stores steps of a fixed size and 0.25 need not fall on one. Even
            // with 16 bits a step is about 0.000015, well inside the tolerance.
            EXPECT_NEAR(fDepth, c.mbDepth ? 0.25f : 1.0f, 1e-4f) << c.mFlags;
            EXPECT_EQ(lStencil, c.mbStencil ? 7 : 0) << c.mFlags;
        }
    }

    //------------------------------------------------------------------
    // Render state

    // Each cached setter: after the device has set a value, GL is changed behind its back;
    // setting the same value again must leave GL alone, a different value must reach it.
    TEST_F(DeviceTest, CachedSettersSkipUnchangedValues)
    {
        // Describes a setter by two states, true and false, so one loop can test switches and
        // functions alike. For a function such as the depth comparison, the two states stand for
        // two different enum values.
        struct Case
        {
            const char* msName;
            std::function<void(cLowLevelGraphicsSDL*, bool)> mSet;
            std::function<void(bool)> mTamper; // puts GL in the given state directly
            std::function<bool()> mRead;       // the GL state
        };
        // Builds the two direct GL parts for a simple on/off capability. Name and setter are left
        // empty and must be filled in before the loop runs, because calling an empty std::function
        // throws.
        auto capability = [](GLenum aCap)
        {
            return Case{"", nullptr, [aCap](bool abOn) { abOn ? glEnable(aCap) : glDisable(aCap); },
                        [aCap] { return glIsEnabled(aCap) == GL_TRUE; }};
        };
        std::vector<Case> vCases;
        Case c = capability(GL_DEPTH_TEST);
        c.msName = "depth test";
        c.mSet = [](cLowLevelGraphicsSDL* d, bool b) { d->SetDepthTestActive(b); };
        // push_back stores a copy, so c can be assigned again for the next capability.
        vCases.push_back(c);
        c = capability(GL_BLEND);
        c.msName = "blend";
        c.mSet = [](cLowLevelGraphicsSDL* d, bool b) { d->SetBlendActive(b); };
        vCases.push_back(c);
        c = capability(GL_ALPHA_TEST);
        c.msName = "alpha test";
        c.mSet = [](cLowLevelGraphicsSDL* d, bool b) { d->SetAlphaTestActive(b); };
        vCases.push_back(c);
        c = capability(GL_SCISSOR_TEST);
        c.msName = "scissor";
        c.mSet = [](cLowLevelGraphicsSDL* d, bool b) { d->SetScissorActive(b); };
        vCases.push_back(c);
        vCases.push_back({"depth write",
                          [](cLowLevelGraphicsSDL* d, bool b) { d->SetDepthWriteActive(b); },
                          [](bool b) { glDepthMask(b); },
                          []
                          {
                              GLboolean bMask = GL_FALSE;
                              glGetBooleanv(GL_DEPTH_WRITEMASK, &bMask);
                              return bMask == GL_TRUE;
                          }});
        // Red and blue follow the value while green and alpha stay on, so the setter has to
        // compare the channels one by one. Reading the red mask is enough to tell the two states
        // apart.
        vCases.push_back({"colour write",
                          [](cLowLevelGraphicsSDL* d, bool b)
                          { d->SetColorWriteActive(b, true, b, true); },
                          [](bool b) { glColorMask(b, true, b, true); },
                          []
                          {
                              GLboolean vMask[4] = {0, 0, 0, 0};
                              glGetBooleanv(GL_COLOR_WRITEMASK, vMask);
                              return vMask[0] == GL_TRUE;
                          }});
        vCases.push_back({"depth func",
                          [](cLowLevelGraphicsSDL* d, bool b) {
                              d->SetDepthTestFunc(b ? eDepthTestFunc_Greater : eDepthTestFunc_Less);
                          },
                          [](bool b) { glDepthFunc(b ? GL_GREATER : GL_LESS); },
                          [] { return GetGLInt(GL_DEPTH_FUNC) == GL_GREATER; }});
        // The reference is 0.25 in both states, so the function is the sole difference and must be
        // enough to cause a GL call.
        vCases.push_back(
            {"alpha func",
             [](cLowLevelGraphicsSDL* d, bool b)
             { d->SetAlphaTestFunc(b ? eAlphaTestFunc_Equal : eAlphaTestFunc_Less, 0.25f); },
             [](bool b) { glAlphaFunc(b ? GL_EQUAL : GL_LESS, 0.25f); },
             [] { return GetGLInt(GL_ALPHA_TEST_FUNC) == GL_EQUAL; }});

        for (const Case& k : vCases)
        {
            // Both values are tried, because a cache that happened to start at one of them would
            // otherwise hide a first call that never reached GL.
            for (bool bValue : {true, false})
            {
                k.mSet(mpDevice, bValue);
                // Stops the test if the plain setter does not work, since the tampering steps
                // would mean nothing after that.
                ASSERT_EQ(k.mRead(), bValue) << k.msName << " reaches GL";
                k.mTamper(!bValue);
                k.mSet(mpDevice, bValue);
                // Takes depth testing with true as an example: the device set it on, GL was
                // switched off directly, and the repeated request for on must be skipped. Off is
                // therefore the passing result.
                EXPECT_EQ(k.mRead(), !bValue) << k.msName << ": same value made a GL call";
                // At this point the cache holds the value and GL its opposite. Setting the
                // opposite and then the value again makes two real changes, which brings both back
                // into step before the next round.
                k.mSet(mpDevice, !bValue);
                k.mSet(mpDevice, bValue);
                EXPECT_EQ(k.mRead(), bValue) << k.msName << ": changed value made no GL call";
            }
        }
        // The loop ends with each setter at false, so depth and colour writes are partly off and
        // the comparisons are changed. Without the reset, the following tests would draw with that
        // state.
        GLTestContext::ResetState();
    }

    TEST_F(DeviceTest, CullSettersAlwaysReachGL)
    {
        mpDevice->SetCullActive(true);
        glDisable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        // The same value is set a second time after GL was changed in two places. Unlike the
        // cached setters, this one must switch culling on again and also put the culled side back
        // to GL_BACK.
        mpDevice->SetCullActive(true);
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_EQ(GetGLInt(GL_CULL_FACE_MODE), GL_BACK);

        // The culled side stays GL_BACK and the mode moves the definition of front instead. To
        // drop clockwise faces, counter-clockwise ones become the front, and the other way round.
        mpDevice->SetCullMode(eCullMode_Clockwise);
        EXPECT_EQ(GetGLInt(GL_FRONT_FACE), GL_CCW);
        mpDevice->SetCullMode(eCullMode_CounterClockwise);
        EXPECT_EQ(GetGLInt(GL_FRONT_FACE), GL_CW);

        // Counter-clockwise mode culls counter-clockwise faces: a quad wound that way on
        // screen (clockwise in GL's y-up window space) disappears.
        mpDevice->SetClearColor(cColor(1, 0, 0, 1));
        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
        std::vector<cVertex> vQuad = {
            cVertex(cVector3f(10, 10, 0), cColor(0, 1, 0, 1)),
            cVertex(cVector3f(10, 30, 0), cColor(0, 1, 0, 1)),
            cVertex(cVector3f(30, 30, 0), cColor(0, 1, 0, 1)),
            cVertex(cVector3f(30, 10, 0), cColor(0, 1, 0, 1)),
        };
        mpDevice->DrawQuad(vQuad);
        EXPECT_EQ(GLTestContext::ReadPixel(20, 20), kRed);
        // The same quad now counts as a front face and must appear. That shows it was missing
        // before because of its winding, and not because of its position or colour.
        mpDevice->SetCullMode(eCullMode_Clockwise);
        mpDevice->DrawQuad(vQuad);
        EXPECT_EQ(GLTestContext::ReadPixel(20, 20), kGreen);
        // Culling goes off again because later tests draw quads of either winding on the same
        // device.
        mpDevice->SetCullActive(false);
    }

    TEST_F(DeviceTest, ScissorRectIsGivenFromTheTopLeft)
    {
        // GL wants the distance from the bottom edge to the rectangle's lower side, so the
        // top-left y of 20 becomes 480 - 20 - 50 = 410.
        mpDevice->SetScissorRect(cVector2l(10, 20), cVector2l(100, 50));
        EXPECT_EQ(GetGLInts(GL_SCISSOR_BOX, 4), std::vector<GLint>({10, 480 - 20 - 50, 100, 50}));

        mpDevice->SetClearColor(cColor(1, 0, 0, 1));
        mpDevice->SetScissorActive(true);
        // A clear obeys the scissor test, which makes it a simple way to see exactly which pixels
        // the rectangle lets through.
        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
        mpDevice->SetScissorActive(false);

        // The rectangle covers x 10 to 109 and y 20 to 69. Two opposite corners are red and their
        // direct neighbours outside are not. The black there is the frame's colour from before the
        // test, which does not clear the rest itself.
        EXPECT_EQ(GLTestContext::ReadPixel(10, 20), kRed);
        EXPECT_EQ(GLTestContext::ReadPixel(109, 69), kRed);
        EXPECT_EQ(GLTestContext::ReadPixel(9, 20), kBlack);
        EXPECT_EQ(GLTestContext::ReadPixel(10, 19), kBlack);
        EXPECT_EQ(GLTestContext::ReadPixel(110, 69), kBlack);
        EXPECT_EQ(GLTestContext::ReadPixel(109, 70), kBlack);
    }

    TEST_F(DeviceTest, ClipPlanesAreStoredAndReachGL)
    {
        vyrtest::LogCapture log;
        for (int i = 0; i < kMaxClipPlanes; ++i)
        {
            // The first number is the plane's index, so a plane stored or sent under the wrong
            // index is noticed. The values are exact in float, which allows a direct comparison.
            cPlanef plane(1.0f * i, 2, 3, -4.5f);
            mpDevice->SetClipPlane(i, plane);
            EXPECT_EQ(mpDevice->GetClipPlane(i), plane);
            double vGL[4] = {0, 0, 0, 0};
            glGetClipPlane(GL_CLIP_PLANE0 + i, vGL);
            // GL keeps planes in eye space; the model-view matrix is the identity here.
            EXPECT_EQ(cPlanef(float(vGL[0]), float(vGL[1]), float(vGL[2]), float(vGL[3])), plane);
            // Activation is checked in both directions, and each plane ends switched off so that
            // it does not cut away the drawing of later tests.
            mpDevice->SetClipPlaneActive(i, true);
            EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE0 + i));
            mpDevice->SetClipPlaneActive(i, false);
            EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0 + i));
        }
        // The valid indices must not write the refusal line, so this is checked before the invalid
        // ones are tried.
        EXPECT_FALSE(log.Contains("Clip plane"));

        // Planes that do not exist are refused with a line, never stored out of bounds.
        for (int lIdx : {-1, 6, 1000})
        {
            mpDevice->SetClipPlane(lIdx, cPlanef(1, 1, 1, 1));
            // A plane that does not exist reads back as all zeros, which also shows that the one
            // just given was not kept.
            EXPECT_EQ(mpDevice->GetClipPlane(lIdx), cPlanef(0, 0, 0, 0));
            mpDevice->SetClipPlaneActive(lIdx, true);
        }
        EXPECT_TRUE(log.Contains("ERROR: Clip plane 6 does not exist (0 to 5)\n"));
        // Plane 0 still has the numbers from the first loop, so the refused calls did not
        // overwrite a neighbour.
        EXPECT_EQ(mpDevice->GetClipPlane(0), cPlanef(0, 2, 3, -4.5f));
        // An index like 1000 added to GL_CLIP_PLANE0 would raise a GL error, so a clean error
        // state shows the refusal comes before the GL call.
        EXPECT_EQ(GLTestContext::TakeGLError(), GLenum(GL_NO_ERROR));
    }

    TEST_F(DeviceTest, SingleSidedStencilMasksDrawing)
    {
        mpDevice->SetClearColor(cColor(1, 0, 0, 1));
        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Stencil);
        mpDevice->SetStencilActive(true);
        EXPECT_TRUE(glIsEnabled(GL_STENCIL_TEST));
        // Opens the eight stencil bits for writing. With a closed mask the marking pass would run
        // and leave the buffer unchanged.
        mpDevice->SetStencilWriteMask(0xFF);

        // Mark the left half with 1 without touching the colour.
        mpDevice->SetColorWriteActive(false, false, false, false);
        // The test passes everywhere and Replace writes the reference, 1, wherever the quad is
        // drawn. The mask of 0xFF compares all eight bits.
        mpDevice->SetStencil(eStencilFunc_Always, 1, 0xFF, eStencilOp_Keep, eStencilOp_Keep,
                             eStencilOp_Replace);
        FillRect(0, 0, 320, 480, cColor(1, 1, 1, 1));
        mpDevice->SetColorWriteActive(true, true, true, true);

        // Draw green only where the stencil is 1.
        mpDevice->SetStencil(eStencilFunc_Equal, 1, 0xFF, eStencilOp_Keep, eStencilOp_Keep,
                             eStencilOp_Keep);
        // The quad covers the whole screen, so its cut at x = 320 can come only from the stencil.
        // The operations are Keep, so the marks themselves do not change while it is drawn.
        FillRect(0, 0, 640, 480, cColor(0, 1, 0, 1));
        mpDevice->SetStencilActive(false);
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));

        // x 100 lies in the marked half and x 500 in the unmarked one, where the red of the clear
        // has to remain.
        EXPECT_EQ(GLTestContext::ReadPixel(100, 100), kGreen);
        EXPECT_EQ(GLTestContext::ReadPixel(500, 100), kRed);
    }

    TEST_F(DeviceTest, TwoSidedStencilTreatsFrontAndBackFacesApart)
    {
        // Without this capability SetStencilTwoSide ends the program, so the test has to stop
        // before it gets there.
        ASSERT_NE(mpDevice->GetCaps(eGraphicCaps_TwoSideStencil), 0);
        mpDevice->SetClearColor(cColor(1, 0, 0, 1));
        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Stencil);
        mpDevice->SetStencilWriteMask(0xFF);

        // Front faces count up from 0 to 1, back faces write the reference 2.
        mpDevice->SetStencilTwoSide(eStencilFunc_Always, eStencilFunc_Always, 2, 0xFF,
                                    eStencilOp_Keep, eStencilOp_Keep, eStencilOp_Increment,
                                    eStencilOp_Keep, eStencilOp_Keep, eStencilOp_Replace);
        // Each side gets a different operation, so the result shows which one ran: incrementing
        // the cleared 0 gives 1, replacing gives the reference 2.
        mpDevice->SetStencilActive(true);

        // Front faces are the ones wound clockwise on screen (the ones counter-clockwise
        // mode keeps); draw one quad of each winding with culling off.
        std::vector<cVertex> vClockwise = {
            cVertex(cVector3f(0, 0, 0), cColor(1, 1, 1, 1)),
            cVertex(cVector3f(100, 0, 0), cColor(1, 1, 1, 1)),
            cVertex(cVector3f(100, 100, 0), cColor(1, 1, 1, 1)),
            cVertex(cVector3f(0, 100, 0), cColor(1, 1, 1, 1)),
        };
        std::vector<cVertex> vCounter = {
            cVertex(cVector3f(200, 0, 0), cColor(1, 1, 1, 1)),
            cVertex(cVector3f(200, 100, 0), cColor(1, 1, 1, 1)),
            cVertex(cVector3f(300, 100, 0), cColor(1, 1, 1, 1)),
            cVertex(cVector3f(300, 0, 0), cColor(1, 1, 1, 1)),
        };
        // Only the stencil result matters here, so the white quads are kept out of the colour
        // buffer.
        mpDevice->SetColorWriteActive(false, false, false, false);
        mpDevice->DrawQuad(vClockwise);
        mpDevice->DrawQuad(vCounter);
        mpDevice->SetColorWriteActive(true, true, true, true);
        mpDevice->SetStencilActive(false);

        unsigned char lFront = vyrtest::ReadStencil(50, 49);
        unsigned char lBack = vyrtest::ReadStencil(250, 49);
        // Had both quads been treated as the same side, the two values would be equal: 1 and 1, or
        // 2 and 2.
        EXPECT_EQ(lFront, 1);
        EXPECT_EQ(lBack, 2);

        // Single-sided again: both windings get the same operation.
        mpDevice->SetStencil(eStencilFunc_Always, 5, 0xFF, eStencilOp_Keep, eStencilOp_Keep,
                             eStencilOp_Replace);
        mpDevice->SetStencilActive(true);
        // Two-sided mode is a separate GL switch. If it stayed on after SetStencil, one side could
        // go on using the operations set earlier.
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST_TWO_SIDE_EXT));
        mpDevice->SetColorWriteActive(false, false, false, false);
        // The stencil is not cleared in between. Replace does not depend on the old value, so the
        // 1 and the 2 must both become 5.
        mpDevice->DrawQuad(vClockwise);
        mpDevice->DrawQuad(vCounter);
        mpDevice->SetColorWriteActive(true, true, true, true);
        mpDevice->SetStencilActive(false);
        lFront = vyrtest::ReadStencil(50, 49);
        lBack = vyrtest::ReadStencil(250, 49);
        EXPECT_EQ(lFront, 5);
        EXPECT_EQ(lBack, 5);
    }

    TEST_F(DeviceTest, BlendFunctionsMixColourAndAlphaApart)
    {
        mpDevice->SetClearColor(cColor(1, 0, 0, 1));
        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
        mpDevice->SetBlendActive(true);

        // Plain: source alpha over the red.
        mpDevice->SetBlendFunc(eBlendFunc_SrcAlpha, eBlendFunc_OneMinusSrcAlpha);
        // Half-transparent blue over red leaves 1 * (1 - 0.5) = 0.5 in red and 1 * 0.5 = 0.5 in
        // blue, about 128 of 255. The tolerance of 2 allows for rounding in the driver.
        FillRect(0, 0, 10, 10, cColor(0, 0, 1, 0.5f));
        Pixel mixed = GLTestContext::ReadPixel(5, 5);
        EXPECT_NEAR(mixed.r, 128, 2);
        EXPECT_NEAR(mixed.b, 128, 2);

        // Separate: colour replaced by the source, alpha kept from the destination.
        mpDevice->SetBlendFuncSeparate(eBlendFunc_One, eBlendFunc_Zero, eBlendFunc_Zero,
                                       eBlendFunc_One);
        // Colour uses One and Zero, so the source replaces the red fully in spite of its alpha of
        // 0.25. Alpha uses Zero and One, so the 1 from the clear stays.
        FillRect(20, 0, 10, 10, cColor(0, 1, 0, 0.25f));
        EXPECT_EQ(GLTestContext::ReadPixel(25, 5), kGreen);
        mpDevice->SetBlendActive(false);
    }

    TEST_F(DeviceTest, PolygonOffsetSetsFactorFromSlopeAndUnitsFromBias)
    {
        mpDevice->SetPolygonOffsetActive(true);
        EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
        // The device takes the bias first and the slope second, while GL takes the factor first
        // and the units second. Two different numbers make a mix-up visible: 3 must arrive as
        // units and 1.5 as the factor.
        mpDevice->SetPolygonOffset(3.0f, 1.5f);
        float fFactor = 0, fUnits = 0;
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &fFactor);
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &fUnits);
        EXPECT_EQ(fFactor, 1.5f);
        EXPECT_EQ(fUnits, 3.0f);
        mpDevice->SetPolygonOffsetActive(false);
        EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    }

    //------------------------------------------------------------------
    // Render targets

    TEST_F(DeviceTest, ViewportIsGivenFromTheTopLeft)
    {
        // A size of -1 in both directions stands for the whole target, here the 640x480 screen.
        mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
        EXPECT_EQ(GetGLInts(GL_VIEWPORT, 4), std::vector<GLint>({0, 0, 640, 480}));
        EXPECT_EQ(mpDevice->GetCurrentFrameBuffer(), nullptr);

        mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(10, 20), cVector2l(100, 50));
        // The same flip as for the scissor: the viewport's lower edge lies 480 - 50 - 20 = 410
        // rows above the bottom of the window.
        EXPECT_EQ(GetGLInts(GL_VIEWPORT, 4), std::vector<GLint>({10, 480 - 50 - 20, 100, 50}));
        EXPECT_EQ(mpDevice->GetViewportSize(), cVector2l(100, 50));

        // Drawing and read-back go through the viewport: a quad over the whole 100x50
        // projection fills exactly the viewport's pixels, and a read-back of size 0 is the
        // viewport.
        mpDevice->SetClearColor(cColor(1, 0, 0, 1));
        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
        // The projection has to match the new viewport. With one of another size, the 100x50 quad
        // would be scaled and would not fill the viewport exactly.
        mpDevice->SetOrthoProjection(cVector2f(100, 50), -1, 1);
        FillRect(0, 0, 100, 50, cColor(0, 1, 0, 1));
        std::unique_ptr<cBitmap> pBitmap(
            mpDevice->CopyFrameBufferToBitmap(cVector2l(0, 0), cVector2l(0, 0)));
        // The full viewport comes back before the single pixels are read at screen positions, and
        // so that later tests draw to the whole window. The bitmap has its own memory and is not
        // affected.
        mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));

        EXPECT_EQ(pBitmap->GetSize(), cVector3l(100, 50, 1));
        EXPECT_EQ(BitmapPixel(pBitmap.get(), 0, 0), kGreen);
        EXPECT_EQ(BitmapPixel(pBitmap.get(), 99, 49), kGreen);
        // The viewport covers x 10 to 109 and y 20 to 69. The green corners and the red pixels
        // right next to them show that neither the position nor the size is off by one.
        EXPECT_EQ(GLTestContext::ReadPixel(10, 20), kGreen);
        EXPECT_EQ(GLTestContext::ReadPixel(109, 69), kGreen);
        EXPECT_EQ(GLTestContext::ReadPixel(9, 20), kRed);
        EXPECT_EQ(GLTestContext::ReadPixel(110, 69), kRed);
        EXPECT_EQ(GLTestContext::ReadPixel(10, 70), kRed);
    }

    // Counts the device's calls after rendering into it.
    class CountingFrameBuffer : public cFrameBufferGL
    {
    public:
        using cFrameBufferGL::cFrameBufferGL;
        // Counts and then passes the call on, so the frame buffer still does its normal work and
        // the device is tested with a real one.
        void PostBindUpdate() override
        {
            ++mlPostBindUpdates;
            cFrameBufferGL::PostBindUpdate();
        }
        int mlPostBindUpdates = 0;
    };

    TEST_F(DeviceTest, FrameBufferBindingUsesItsSizeAndTellsTheOneLeft)
    {
        // The 64x32 size is neither square nor the screen's, so swapped sides or use of the window
        // size would show in the checks below. The texture is declared before the frame buffer and
        // is therefore destroyed after it.
        std::unique_ptr<iTexture> pColor = MakeTargetTexture(64, 32);
        ASSERT_NE(pColor, nullptr);
        CountingFrameBuffer frameBuffer("fb", mpDevice);
        frameBuffer.SetTexture2D(0, pColor.get(), 0);
        ASSERT_TRUE(frameBuffer.CompileAndValidate());

        mpDevice->SetCurrentFrameBuffer(&frameBuffer, cVector2l(0, 0), cVector2l(-1, -1));
        EXPECT_EQ(mpDevice->GetCurrentFrameBuffer(), &frameBuffer);
        // Compares GL's own binding with the object's handle, because the device's pointer alone
        // would not show that the bind took place.
        EXPECT_EQ(GetGLInt(GL_FRAMEBUFFER_BINDING_EXT), GLint(frameBuffer.GetHandle()));
        EXPECT_EQ(GetGLInts(GL_VIEWPORT, 4), std::vector<GLint>({0, 0, 64, 32}));
        EXPECT_EQ(mpDevice->GetCurrentTargetSize(), cVector2l(64, 32));

        // The scissor box flips by the frame buffer's height, not the screen's.
        mpDevice->SetScissorRect(cVector2l(1, 2), cVector2l(10, 20));
        // With a target height of 32 the box starts at 32 - 2 - 20 = 10. Using the screen's height
        // would give 458.
        EXPECT_EQ(GetGLInts(GL_SCISSOR_BOX, 4), std::vector<GLint>({1, 32 - 2 - 20, 10, 20}));

        // The top-left 8x4 pixels green: the read-back in the texture's format finds them
        // at the end of the bottom-row-first bitmap.
        mpDevice->SetClearColor(cColor(1, 0, 0, 1));
        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
        // FillRect takes pixels of the current target only if the projection has its size, so it
        // is set to 64x32 before drawing.
        mpDevice->SetOrthoProjection(cVector2f(64, 32), -1, 1);
        FillRect(0, 0, 8, 4, cColor(0, 1, 0, 1));
        std::unique_ptr<cBitmap> pBitmap(
            mpDevice->CopyFrameBufferToBitmap(cVector2l(0, 0), cVector2l(0, 0)));
        ASSERT_EQ(pBitmap->GetSize(), cVector3l(64, 32, 1));
        // Target rows 0 to 3 are green and land in bitmap rows 31 down to 28. The first two checks
        // are opposite corners of the 8x4 block, the last two its nearest neighbours outside.
        EXPECT_EQ(BitmapPixel(pBitmap.get(), 0, 31), kGreen);
        EXPECT_EQ(BitmapPixel(pBitmap.get(), 7, 28), kGreen);
        EXPECT_EQ(BitmapPixel(pBitmap.get(), 8, 31), kRed);
        EXPECT_EQ(BitmapPixel(pBitmap.get(), 0, 27), kRed);

        // Binding, clearing, drawing and reading back must not count as leaving the target, so no
        // update has happened yet.
        EXPECT_EQ(frameBuffer.mlPostBindUpdates, 0);
        mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
        EXPECT_EQ(frameBuffer.mlPostBindUpdates, 1);
        EXPECT_EQ(GetGLInt(GL_FRAMEBUFFER_BINDING_EXT), 0);
        EXPECT_EQ(GetGLInts(GL_VIEWPORT, 4), std::vector<GLint>({0, 0, 640, 480}));
        // The screen is already current, so no frame buffer is being left and the count must stay
        // at 1.
        mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
        EXPECT_EQ(frameBuffer.mlPostBindUpdates, 1);
    }

    // Deleting the current frame buffer leaves the screen current, so that later frame-buffer
    // calls neither update nor read the deleted one; deleting another one changes nothing.
    TEST_F(DeviceTest, DeletingTheCurrentFrameBufferMakesTheScreenCurrent)
    {
        std::unique_ptr<iTexture> pColorA = MakeTargetTexture(64, 32);
        std::unique_ptr<iTexture> pColorB = MakeTargetTexture(16, 16);
        // Held by pointer so that the test decides when each frame buffer is deleted, and in which
        // order.
        auto pCurrent = std::make_unique<cFrameBufferGL>("current", mpDevice);
        auto pOther = std::make_unique<cFrameBufferGL>("other", mpDevice);
        pCurrent->SetTexture2D(0, pColorA.get(), 0);
        pOther->SetTexture2D(0, pColorB.get(), 0);
        ASSERT_TRUE(pCurrent->CompileAndValidate());
        ASSERT_TRUE(pOther->CompileAndValidate());
        mpDevice->SetCurrentFrameBuffer(pCurrent.get(), cVector2l(0, 0), cVector2l(-1, -1));

        // Deleting a frame buffer that is not current must leave both the device's pointer and
        // GL's binding alone.
        pOther.reset();
        EXPECT_EQ(mpDevice->GetCurrentFrameBuffer(), pCurrent.get());
        EXPECT_EQ(GetGLInt(GL_FRAMEBUFFER_BINDING_EXT), GLint(pCurrent->GetHandle()));

        // Its attachment goes first, as in a renderer's teardown.
        pColorA.reset();
        pCurrent.reset();
        // The device has to drop its pointer while the frame buffer is being destroyed. The
        // viewport and the target size must follow to the screen's values as well, or later flips
        // would use the old height of 32.
        EXPECT_EQ(mpDevice->GetCurrentFrameBuffer(), nullptr);
        EXPECT_EQ(GetGLInt(GL_FRAMEBUFFER_BINDING_EXT), 0);
        EXPECT_EQ(GetGLInts(GL_VIEWPORT, 4), std::vector<GLint>({0, 0, 640, 480}));
        EXPECT_EQ(mpDevice->GetCurrentTargetSize(), cVector2l(640, 480));

        // Changing the target tells the one being left to update. If the device still held the
        // deleted frame buffer, this call would reach into freed memory.
        mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
        std::unique_ptr<cBitmap> pBitmap(
            mpDevice->CopyFrameBufferToBitmap(cVector2l(0, 0), cVector2l(4, 4)));
        EXPECT_EQ(pBitmap->GetPixelFormat(), ePixelFormat_RGBA);
        EXPECT_EQ(GLTestContext::TakeGLError(), GLenum(GL_NO_ERROR));
    }

    TEST_F(DeviceTest, ReadBackOfThreeBytePixelsStaysInsideTheBitmap)
    {
        // 5 RGB pixels are 15 bytes a row; GL's default packing would write 16 and shift
        // every later row by one byte.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // Width 5 is chosen because 5 * 3 = 15 is not a multiple of 4. With four-byte pixels a row
        // would fill whole groups of four and the alignment would make no difference.
        std::unique_ptr<iTexture> pColor = MakeTargetTexture(5, 3, ePixelFormat_RGB);
        ASSERT_NE(pColor, nullptr);
        cFrameBufferGL frameBuffer("rgb", mpDevice);
        frameBuffer.SetTexture2D(0, pColor.get(), 0);
        ASSERT_TRUE(frameBuffer.CompileAndValidate());
        mpDevice->SetCurrentFrameBuffer(&frameBuffer, cVector2l(0, 0), cVector2l(-1, -1));
        mpDevice->SetClearColor(cColor(0, 0, 1, 1));
        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);

        std::unique_ptr<cBitmap> pBitmap(
            mpDevice->CopyFrameBufferToBitmap(cVector2l(0, 0), cVector2l(0, 0)));
        mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));

        ASSERT_EQ(pBitmap->GetPixelFormat(), ePixelFormat_RGB);
        cBitmapData* pData = pBitmap->GetData(0, 0);
        // Three tight rows give 45 bytes. With rows aligned to 4, GL would write up to byte 2 * 16
        // + 15 = 47, two past the end.
        ASSERT_EQ(pData->mlSize, 5 * 3 * 3);
        // Looks at red and blue of each pixel. With padded rows the second one would start at byte
        // 16 instead of 15, so the channels would be out of place from there on.
        for (int i = 0; i < pData->mlSize; i += 3)
        {
            EXPECT_EQ(pData->mpData[i + 0], 0) << i;
            EXPECT_EQ(pData->mpData[i + 2], 255) << i;
        }
        EXPECT_EQ(GetGLInt(GL_PACK_ALIGNMENT), 4) << "the caller's packing is restored";
    }

    TEST_F(DeviceTest, DrawTargetsSelectTheNumberedColourAttachments)
    {
        std::unique_ptr<iTexture> pColor0 = MakeTargetTexture(16, 16);
        std::unique_ptr<iTexture> pColor1 = MakeTargetTexture(16, 16);
        cFrameBufferGL frameBuffer("mrt", mpDevice);
        frameBuffer.SetTexture2D(0, pColor0.get(), 0);
        frameBuffer.SetTexture2D(1, pColor1.get(), 0);
        ASSERT_TRUE(frameBuffer.CompileAndValidate());
        mpDevice->SetCurrentFrameBuffer(&frameBuffer, cVector2l(0, 0), cVector2l(-1, -1));

        // The index is the output number and the value the attachment it goes to. The order is
        // swapped on purpose: {0, 1} would also match a device that ignored the values and simply
        // counted up.
        int vTargets[2] = {1, 0};
        mpDevice->SetFrameBufferDrawTargets(vTargets, 2);
        EXPECT_EQ(GetGLInt(GL_DRAW_BUFFER0_ARB), GL_COLOR_ATTACHMENT1_EXT);
        EXPECT_EQ(GetGLInt(GL_DRAW_BUFFER1_ARB), GL_COLOR_ATTACHMENT0_EXT);
        // Selecting draw buffers is state of the bound frame buffer, so returning to the screen
        // ends its effect for the tests that follow.
        mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
        EXPECT_EQ(GLTestContext::TakeGLError(), GLenum(GL_NO_ERROR));
    }

    TEST_F(DeviceTest, CopyToTextureFlipsIntoTheTextureAndDefaultsToTheViewport)
    {
        mpDevice->SetClearColor(cColor(1, 0, 0, 1));
        mpDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color);
        FillRect(0, 0, 640, 1, cColor(0, 1, 0, 1)); // top screen row

        std::unique_ptr<iTexture> pTex(
            mpDevice->CreateTexture("copy", eTextureType_2D, eTextureUsage_RenderTarget));
        ASSERT_TRUE(pTex->CreateFromRawData(cVector3l(640, 480, 1), ePixelFormat_RGBA, nullptr));
        // Zero positions and a zero size copy the whole viewport to the texture's corner, which
        // fits because the texture is 640x480 too.
        mpDevice->CopyFrameBufferToTexure(pTex.get(), cVector2l(0, 0), cVector2l(0, 0),
                                          cVector2l(0, 0));

        // Texture rows are bottom first like the screen's: the top screen row is the last.
        std::vector<unsigned char> vPixels(640 * 480 * 4);
        // Reads whatever 2D texture is bound to the active unit, so it relies on the copy leaving
        // its texture bound. A row is 640 * 4 = 2560 bytes, a multiple of 4, so GL adds no padding
        // and the index below holds.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, vPixels.data());
        auto texel = [&](int x, int y)
        {
            const unsigned char* p = &vPixels[(y * 640 + x) * 4];
            return Pixel{p[0], p[1], p[2], p[3]};
        };
        // Green in row 479 and red in row 478 show that exactly the top screen row arrived, and
        // that it arrived at the end.
        EXPECT_EQ(texel(3, 479), kGreen);
        EXPECT_EQ(texel(3, 478), kRed);
        EXPECT_EQ(texel(3, 0), kRed);

        // A 4x2 piece from the top-left corner, placed 1 in and 1 down in the texture.
        mpDevice->CopyFrameBufferToTexure(nullptr, cVector2l(0, 0), cVector2l(4, 2),
                                          cVector2l(1, 1)); // no texture: nothing happens
        std::unique_ptr<iTexture> pSmall(
            mpDevice->CreateTexture("small", eTextureType_2D, eTextureUsage_RenderTarget));
        ASSERT_TRUE(pSmall->CreateFromRawData(cVector3l(8, 8, 1), ePixelFormat_RGBA, nullptr));
        // The piece takes screen rows 0 (green) and 1 (red), so its two rows can be told apart in
        // the texture. The target position counts from the texture's top-left corner.
        mpDevice->CopyFrameBufferToTexure(pSmall.get(), cVector2l(0, 0), cVector2l(4, 2),
                                          cVector2l(1, 1));
        std::vector<unsigned char> vSmall(8 * 8 * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, vSmall.data());
        // Texture y = 8 - 2 - 1 = 5 gets the lower copied row (red), y = 6 the top row (green).
        EXPECT_EQ(vSmall[(6 * 8 + 1) * 4 + 1], 255);
        // Row 6, column 1 starts at byte (6 * 8 + 1) * 4 = 196. Its green byte is full and its red
        // byte empty, while one row lower, at byte 164, red is full.
        EXPECT_EQ(vSmall[(6 * 8 + 1) * 4 + 0], 0);
        EXPECT_EQ(vSmall[(5 * 8 + 1) * 4 + 0], 255);
        // Takes the small texture off unit 0 before it is deleted at the end of the test, so later
        // drawing on the shared device does not start with a texture set.
        mpDevice->SetTexture(0, nullptr);
    }

    //------------------------------------------------------------------
    // Factories

    TEST_F(DeviceTest, FactoriesMakeTheGLObjects)
    {
        // The caller owns what the factories return, so each result goes straight into a
        // unique_ptr.
        std::unique_ptr<iOcclusionQuery> pQuery(mpDevice->CreateOcclusionQuery());
        EXPECT_NE(pQuery, nullptr);
        std::unique_ptr<iFrameBuffer> pFrameBuffer(mpDevice->CreateFrameBuffer("made"));
        ASSERT_NE(pFrameBuffer, nullptr);
        EXPECT_EQ(pFrameBuffer->GetName(), "made");
        std::unique_ptr<iTexture> pTexture(
            mpDevice->CreateTexture("tex", eTextureType_CubeMap, eTextureUsage_Normal));
        ASSERT_NE(pTexture, nullptr);
        EXPECT_EQ(pTexture->GetType(), eTextureType_CubeMap);
        // The texture keeps a link to the device that made it.
        EXPECT_EQ(pTexture->GetLowLevelGraphics(), mpDevice);

        struct Case
        {
            eVertexBufferType mRequested;
            eVertexBufferType mExpected;
        };
        // The test driver has vertex buffer objects, so a hardware request stays hardware here;
        // the child-process test above covers the case without them. A software request must not
        // be upgraded.
        for (Case c : {Case{eVertexBufferType_Hardware, eVertexBufferType_Hardware},
                       Case{eVertexBufferType_Software, eVertexBufferType_Software}})
        {
            std::unique_ptr<iVertexBuffer> pBuffer(mpDevice->CreateVertexBuffer(
                c.mRequested, eVertexBufferDrawType_Quad, eVertexBufferUsageType_Dynamic, 8, 12));
            ASSERT_NE(pBuffer, nullptr);
            EXPECT_EQ(pBuffer->GetType(), c.mExpected);
            EXPECT_EQ(pBuffer->GetDrawType(), eVertexBufferDrawType_Quad);
            EXPECT_EQ(pBuffer->GetUsageType(), eVertexBufferUsageType_Dynamic);
        }
    }

    TEST_F(DeviceTest, DepthStencilBufferOfAnUnsupportedBitPairIsNull)
    {
        // 24 depth and 8 stencil bits are the common packed pair, which serves as the working case
        // before the unsupported one.
        std::unique_ptr<iDepthStencilBuffer> pGood(
            mpDevice->CreateDepthStencilBuffer(cVector2l(32, 32), 24, 8));
        ASSERT_NE(pGood, nullptr);
        EXPECT_EQ(pGood->GetSize(), cVector2l(32, 32));
        EXPECT_EQ(pGood->GetDepthBits(), 24);
        EXPECT_EQ(pGood->GetStencilBits(), 8);

        vyrtest::LogCapture log;
        std::unique_ptr<iDepthStencilBuffer> pBad(
            mpDevice->CreateDepthStencilBuffer(cVector2l(32, 32), 13, 5));
        // There is no GL format for 13 depth and 5 stencil bits. The factory must answer with null
        // and not hand out an object without usable storage, so callers need to check the result.
        EXPECT_EQ(pBad, nullptr);
    }
} // namespace
