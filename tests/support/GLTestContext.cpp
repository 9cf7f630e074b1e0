/*
 * Opens one SDL window with its GL device the first time it is asked for, remembers success or
 * failure for the whole process, and closes the device at exit. ResetState brings the device's
 * cached state and GL itself back to a common start between tests. The read and draw helpers go
 * straight to GL and turn coordinates counted from the top of the window into GL's, which count
 * from the bottom. They need the device to have been opened first.
 */
#include "GLTestContext.h"

#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <ostream>

#include "LogCapture.h"
#include "TestSupport.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyrtest
{
    using namespace vyr;

    namespace
    {
        struct State
        {
            // Set at the first attempt whatever its outcome, which tells a failed attempt from one
            // not yet made.
            bool mbTried = false;
            cLowLevelGraphicsSDL* mpDevice = nullptr;
            std::string msFailure;
            std::string msInitLog;
        };

        State& GetState()
        {
            static State gState;
            return gState;
        }

        void CloseDevice()
        {
            State& state = GetState();
            // The device goes before SDL_Quit, which takes away the window and context it was
            // built on.
            delete state.mpDevice;
            state.mpDevice = nullptr;
            SDL_Quit();
        }

        // The driver modules (Mesa's dri/gallium libraries) are unloaded at exit, after which
        // the leak checker can no longer name them and its suppressions miss their leaks. Pin
        // them so they stay loaded to the end.
        int PinDriverModule(dl_phdr_info* apInfo, size_t, void*)
        {
            const char* pName = apInfo->dlpi_name;
            // RTLD_NOLOAD keeps dlopen from loading anything new: it only finds the module already
            // in memory, and RTLD_NODELETE then marks it to stay.
            if (pName != nullptr && (std::strstr(pName, "/dri/") != nullptr ||
                                     std::strstr(pName, "gallium") != nullptr))
                dlopen(pName, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero tells dl_iterate_phdr to go on; another value would end the search at this
            // module.
            return 0;
        }

        void Open(State& aState)
        {
            const char* pDisplay = std::getenv("DISPLAY");
            // An empty DISPLAY is treated like an unset one.
            if (pDisplay == nullptr || pDisplay[0] == '\0')
            {
                aState.msFailure = "DISPLAY is not set: the graphics tests need an X server "
                                   "(run them under Xvfb -noreset)";
                return;
            }
            if (SDL_Init(SDL_INIT_VIDEO) != 0)
            {
                aState.msFailure = std::string("SDL_Init(SDL_INIT_VIDEO) failed on DISPLAY=") +
                                   pDisplay + ": " + SDL_GetError();
                return;
            }

            // Keep the set-up lines for tests that check them, then hand the log back.
            TempDir dir;
            SetLogFile(cString::To16Char(dir.File("init.log")));
            auto pDevice = std::make_unique<cLowLevelGraphicsSDL>();
            bool bOk = pDevice->Init(GLTestContext::kWidth, GLTestContext::kHeight, 32, 0, 0,
                                     eGpuProgramFormat_GLSL, "vyr test", cVector2l(0, 0));
            aState.msInitLog = ReadFile(dir.File("init.log"));
            // Runs before bOk is tested, so the log goes back to its usual file whether or not
            // Init worked.
            SetLogFile(cString::To16Char(LogCapture::CurrentLogPath()));

            if (!bOk)
            {
                aState.msFailure =
                    "cLowLevelGraphicsSDL::Init failed on DISPLAY=" + std::string(pDisplay) +
                    "; log:\n" + aState.msInitLog;
                SDL_Quit();
                return;
            }
            // Ownership passes to the shared state; CloseDevice deletes the device at exit.
            aState.mpDevice = pDevice.release();
            // Has to follow Init, since only modules already loaded can be found.
            PinGraphicsDriverModules();
            // Exit handlers and static destructors run in reverse order. The state was constructed
            // before this registration, so it still exists when CloseDevice uses it.
            std::atexit(CloseDevice);
        }
    } // namespace

    void PinGraphicsDriverModules()
    {
        dl_iterate_phdr(PinDriverModule, nullptr);
    }

    cLowLevelGraphicsSDL* GLTestContext::Device()
    {
        State& state = GetState();
        if (!state.mbTried)
        {
            // Marked before the attempt, so a failure is final: later calls return null at once
            // and FailureReason keeps its text.
            state.mbTried = true;
            Open(state);
        }
        return state.mpDevice;
    }

    const std::string& GLTestContext::FailureReason()
    {
        // Doesn't open the device, so the text is empty until Device() has been called.
        return GetState().msFailure;
    }

    const std::string& GLTestContext::InitLog()
    {
        // Opens the device if need be, so the log can be asked for first.
        Device();
        return GetState().msInitLog;
    }

    void GLTestContext::ResetState()
    {
        cLowLevelGraphicsSDL* pDevice = Device();
        if (pDevice == nullptr)
            return;

        pDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
        for (unsigned int i = 0; i < static_cast<unsigned int>(kMaxTextureUnits); ++i)
        {
            pDevice->SetTexture(i, nullptr);
            // glTexEnvi acts on the active unit, so this relies on SetTexture having selected unit
            // i.
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        }
        // GL keeps a texture matrix for each unit, so unit 0 is selected before the matrix is
        // reset.
        pDevice->SetActiveTextureUnit(0);

        pDevice->SetIdentityMatrix(eMatrix_Texture);
        pDevice->SetIdentityMatrix(eMatrix_ModelView);
        pDevice->SetOrthoProjection(cVector2f(kWidth, kHeight), -1000, 1000);

        // Toggle each cached flag so both the cache and GL end up in the wanted state,
        // whatever a previous test left behind.
        pDevice->SetBlendActive(true);
        pDevice->SetBlendActive(false);
        pDevice->SetAlphaTestActive(true);
        pDevice->SetAlphaTestActive(false);
        pDevice->SetDepthTestActive(true);
        pDevice->SetDepthTestActive(false);
        pDevice->SetScissorActive(true);
        pDevice->SetScissorActive(false);
        pDevice->SetDepthWriteActive(false);
        // The write flags end switched on, unlike those above. glClear obeys the colour and depth
        // masks and the scissor, so these must be set before the clear further down.
        pDevice->SetDepthWriteActive(true);
        pDevice->SetColorWriteActive(false, false, false, false);
        pDevice->SetColorWriteActive(true, true, true, true);
        pDevice->SetDepthTestFunc(eDepthTestFunc_Always);
        pDevice->SetDepthTestFunc(eDepthTestFunc_LessOrEqual);
        pDevice->SetCullActive(false);
        pDevice->SetCullMode(eCullMode_CounterClockwise);
        pDevice->SetStencilActive(false);
        pDevice->SetPolygonOffsetActive(false);
        for (int i = 0; i < kMaxClipPlanes; ++i)
            pDevice->SetClipPlaneActive(i, false);
        pDevice->SetColor(cColor(1, 1, 1, 1));

        pDevice->ClearBatch();
        pDevice->FlushTriBatch(0, true); // also empties the coordinate arrays; draws nothing
        // The client arrays as Init leaves them.
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);

        pDevice->SetClearColor(cColor(0, 0, 0, 0));
        pDevice->SetClearDepth(1);
        pDevice->SetClearStencil(0);
        pDevice->ClearFrameBuffer(eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Depth |
                                  eClearFrameBufferFlag_Stencil);
        // Drops errors left by an earlier test or raised by the reset, so the next check sees only
        // its own.
        TakeGLError();
    }

    GLTestContext::Pixel GLTestContext::ReadPixel(int alX, int alY)
    {
        Pixel pixel = {0, 0, 0, 0};
        // GL counts rows from the bottom: y 0 reads row 479 and y 479 reads row 0. Pixel is four
        // bytes in RGBA order, so GL can write straight into it.
        glReadPixels(alX, kHeight - 1 - alY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    }

    unsigned int GLTestContext::TakeGLError()
    {
        GLenum lFirst = glGetError();
        // Bounded: without a context glGetError may keep answering an error.
        for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i)
        {
        }
        return lFirst;
    }

    std::ostream& operator<<(std::ostream& aOut, const GLTestContext::Pixel& aP)
    {
        // The casts print numbers; an unsigned char would come out as a character.
        return aOut << "(" << int(aP.r) << ", " << int(aP.g) << ", " << int(aP.b) << ", "
                    << int(aP.a) << ")";
    }

    std::vector<GLTestContext::Pixel> ReadScreenPixels(int alX, int alY, int alW, int alH)
    {
        // Widening alW first makes the multiplication run in size_t and not in int.
        std::vector<GLTestContext::Pixel> vPixels(static_cast<size_t>(alW) * alH);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // For alY 10 and alH 20 the read starts at GL row 450 and covers 450 to 469, which are
        // screen rows 29 up to 10. Screen row r of the block therefore starts at index (alH - 1 -
        // r) * alW.
        glReadPixels(alX, GLTestContext::kHeight - alY - alH, alW, alH, GL_RGBA, GL_UNSIGNED_BYTE,
                     vPixels.data());
        return vPixels;
    }

    unsigned char ReadStencil(int alX, int alY)
    {
        // Starts at zero, which is also what comes back if GL refuses the read.
        GLubyte lStencil = 0;
        glReadPixels(alX, GLTestContext::kHeight - 1 - alY, 1, 1, GL_STENCIL_INDEX,
                     GL_UNSIGNED_BYTE, &lStencil);
        return lStencil;
    }

    float ReadDepth(int alX, int alY)
    {
        float fDepth = 0;
        // Depth runs from 0 to 1, and an untouched pixel after ResetState reads 1, the clear
        // depth.
        glReadPixels(alX, GLTestContext::kHeight - 1 - alY, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT,
                     &fDepth);
        return fDepth;
    }

    void DrawPixelQuad(float afX, float afY, float afW, float afH)
    {
        // Drawn at once with the current colour and state, apart from the device's batch. With y
        // pointing down the corners run clockwise on screen, which matters once a test turns
        // culling on.
        glBegin(GL_QUADS);
        glVertex3f(afX, afY, 0);
        glVertex3f(afX + afW, afY, 0);
        glVertex3f(afX + afW, afY + afH, 0);
        glVertex3f(afX, afY + afH, 0);
        glEnd();
    }
} // namespace vyrtest
