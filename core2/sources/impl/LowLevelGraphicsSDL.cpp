// Device set-up: construction, the window and context, the start-up GL state, capabilities,
// gamma and cursor, and the end-of-frame calls.
#include "impl/LowLevelGraphicsSDL.h"

#include <SDL_ttf.h>

#include <cstring>

#include "impl/SDLDisplay.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"

namespace vyr
{
    // Fills the cached state with defaults; SetupGL assigns them again together with the matching
    // GL calls. The window and context only come with Init, so nothing here may call GL, and the
    // sizes stay zero until then.
    cLowLevelGraphicsSDL::cLowLevelGraphicsSDL()
        : mvScreenSize(0, 0), mlMultisampling(0), mlBpp(0),
          mGpuProgramFormat(eGpuProgramFormat_GLSL), mbInitHasBeenRun(false), mbColorWriteR(true),
          mbColorWriteG(true), mbColorWriteB(true), mbColorWriteA(true), mbDepthWrite(true),
          mbCullActive(true), mCullMode(eCullMode_CounterClockwise), mbDepthTestActive(true),
          mDepthTestFunc(eDepthTestFunc_LessOrEqual), mbAlphaTestActive(false),
          mAlphaTestFunc(eAlphaTestFunc_GreaterOrEqual), mfAlphaTestFuncRef(0.6f),
          mbScissorActive(false), mvScissorPos(0, 0), mvScissorSize(0, 0), mbBlendActive(false),
          mpFrameBuffer(nullptr), mvViewportPos(0, 0), mvViewportSize(0, 0),
          mvFrameBufferSize(0, 0), mbGammaRampSaved(false), mfGammaCorrection(1.0f),
          mpScreen(nullptr), mbDoubleSidedStencilIsSet(false), mlBatchCapacity(kBatchStartCapacity),
          mlBatchVertexPos(0), mlBatchIndexCount(0), mlBatchIndexLimit(0),
          mbBatchFullReported(false)
    {
        std::memset(mvStartGammaArray, 0, sizeof(mvStartGammaArray));
        for (int i = 0; i < kMaxClipPlanes; ++i)
            mvClipPlanes[i] = cPlanef(0, 0, 0, 0);
        for (int i = 0; i < kMaxTextureUnits; ++i)
        {
            mvCurrentTextureTarget[i] = 0;
            mvTexCoordArray[i].resize(static_cast<size_t>(mlBatchCapacity) * 3);
            mlTexCoordArrayCount[i] = 0;
            // -1 marks a unit whose coordinate pointer has not been set by the batch; GrowBatch
            // skips such units when it points the others at moved memory.
            mvBatchTexUnitSource[i] = -1;
        }
        // Capacity counts entries, not floats. With 20000 entries the vertex array holds 20000 x
        // 13 = 260000 floats, each coordinate array 60000, and the index array 20000 values.
        mvVertexArray.resize(static_cast<size_t>(mlBatchCapacity) * kBatchVertexFloats);
        mvIndexArray.resize(static_cast<size_t>(mlBatchCapacity));

        // Paired with TTF_Quit in the destructor, so fonts must not be used after this object is
        // gone.
        TTF_Init();
    }

    cLowLevelGraphicsSDL::~cLowLevelGraphicsSDL()
    {
        // The start ramp is put back only if Init ran to its end and could read it; otherwise the
        // array still holds the constructor's zeros or an incomplete read, and setting that could
        // black out the display.
        if (mbInitHasBeenRun && mbGammaRampSaved)
            SDL_SetGammaRamp(mvStartGammaArray[0], mvStartGammaArray[1], mvStartGammaArray[2]);
        TTF_Quit();
    }

    //------------------------------------------------------------------

    bool cLowLevelGraphicsSDL::SetVideoMode(int alWidth, int alHeight, int alBpp, Uint32 alFlags)
    {
        // The surface belongs to SDL and must not be freed here. On failure mpScreen becomes null
        // while mvScreenSize keeps its old value, so the caller decides what to try next.
        mpScreen = SDL_SetVideoMode(alWidth, alHeight, alBpp, alFlags);
        if (mpScreen == nullptr)
            return false;
        // SDL may give another size than asked for (0 x 0 means the desktop's); everything
        // that flips or clips works from the size the window really has.
        mvScreenSize = cVector2l(mpScreen->w, mpScreen->h);
        return true;
    }

    // Returns false only when no display or window can be had. A refused multisampling attribute
    // or a failed GLEW start is logged and set-up goes on. The order matters: GL attributes,
    // window, GLEW, gamma, then the GL state, since each later step needs what the earlier one
    // made.
    bool cLowLevelGraphicsSDL::Init(int alWidth, int alHeight, int alBpp, int abFullscreen,
                                    int alMultisampling, eGpuProgramFormat aGpuProgramFormat,
                                    const tString& asWindowCaption, const cVector2l& avWindowPos)
    {
        (void)avWindowPos; // where the window opens is left to the window system

        // This is only the requested size; SetVideoMode replaces it with the real one once a
        // window exists.
        mvScreenSize = cVector2l(alWidth, alHeight);
        mlBpp = alBpp;
        mlMultisampling = alMultisampling;
        mGpuProgramFormat = aGpuProgramFormat == 2 ? eGpuProgramFormat_GLSL : aGpuProgramFormat;

        // SDL applies these attributes when it creates the GL window, so they have to be set
        // before SetVideoMode; changing them later has no effect on the existing context.
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

        if (mlMultisampling > 0)
        {
            if (SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1) == -1)
            {
                Error("Multisample buffers not supported!\n");
            }
            else if (SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, mlMultisampling) == -1)
            {
                Error("Couldn't set multisampling samples to %d\n", mlMultisampling);
            }
        }

        cPlatform::SetWindowCaption(asWindowCaption);

        Log(" Setting video mode: %d x %d - %d bpp\n", alWidth, alHeight, alBpp);

        // Started here when the caller has not, so that SDL_SetVideoMode does not start it on
        // whatever driver it finds.
        if (!SDL_WasInit(SDL_INIT_VIDEO) && InitSDLWithDisplay(SDL_INIT_VIDEO) < 0)
        {
            ReportDisplayFailure();
            FatalError("Unable to initialize display!\n");
            return false;
        }

        Uint32 lFlags = SDL_OPENGL;
        if (abFullscreen)
            lFlags |= SDL_FULLSCREEN;

        // If, say, 1920 x 1080 is refused, one more attempt is made at 640 x 480 with the same
        // depth and flags. A fullscreen request therefore stays fullscreen.
        if (!SetVideoMode(mvScreenSize.x, mvScreenSize.y, mlBpp, lFlags))
        {
            Error("Could not set display mode setting a lower one!\n");
            mvScreenSize = cVector2l(640, 480);
            if (!SetVideoMode(mvScreenSize.x, mvScreenSize.y, mlBpp, lFlags))
            {
                ReportDisplayFailure();
                FatalError("Unable to initialize display!\n");
                return false;
            }
            // Reached only when the fallback window opened, so this is a warning: Init carries on
            // and can still return true.
            cPlatform::CreateMessageBox(
                L"Warning!", L"Could not set displaymode and 640x480 is used instead!\n");
        }

        Log(" Init Glew...");
        // GLEW needs a current context, so it comes after the window. It must also precede
        // SetupGL, whose LogCaps reads GLEW's extension flags, and any call through an ARB entry
        // point, which GLEW loads.
        if (glewInit() == GLEW_OK)
            Log("OK\n");
        else
            Error(" Couldn't init glew!\n");

        ShowCursor(false);

        mfGammaCorrection = 1.0f;
        // The ramp is read before SDL_SetGamma changes it. In the other order the destructor would
        // put back our own ramp instead of the user's.
        mbGammaRampSaved =
            SDL_GetGammaRamp(mvStartGammaArray[0], mvStartGammaArray[1], mvStartGammaArray[2]) == 0;
        SDL_SetGamma(1.0f, 1.0f, 1.0f);

        Log(" Setting up OpenGL\n");
        SetupGL();
        // SetupGL has cleared the back buffer to black; the swap puts that on screen in place of
        // whatever the new window contained.
        SwapBuffers();

        // Set last, so that a failed Init leaves it false and the destructor does not touch the
        // gamma.
        mbInitHasBeenRun = true;
        return true;
    }

    //------------------------------------------------------------------

    void cLowLevelGraphicsSDL::SetupGL()
    {
        // The members mirror GL's state and the calls below set the same values. Change a default
        // in both places, or the cache will disagree with the context from the start.
        mbColorWriteR = mbColorWriteG = mbColorWriteB = mbColorWriteA = true;
        mbDepthWrite = true;
        mbCullActive = true;
        mCullMode = eCullMode_CounterClockwise;
        mbDepthTestActive = true;
        mDepthTestFunc = eDepthTestFunc_LessOrEqual;
        mbAlphaTestActive = false;
        mAlphaTestFunc = eAlphaTestFunc_GreaterOrEqual;
        mfAlphaTestFuncRef = 0.6f;
        mbScissorActive = false;
        mvScissorPos = cVector2l(0, 0);
        // Scissor, viewport and frame buffer sizes come from the window that was really opened, so
        // SetupGL may run only after a successful SetVideoMode.
        mvScissorSize = mvScreenSize;
        mbBlendActive = false;
        mpFrameBuffer = nullptr;
        mvViewportPos = cVector2l(0, 0);
        mvViewportSize = mvScreenSize;
        mvFrameBufferSize = mvScreenSize;

        glShadeModel(GL_SMOOTH);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        // 1 is the far end of the depth range, so with a less-or-equal test the first fragment at
        // any pixel passes after a clear.
        glClearDepth(1.0f);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_ALPHA_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GetGLDepthTestFuncEnum(mDepthTestFunc));

        // The test itself is off, but its function and reference are ready for when it is enabled:
        // an alpha of 0.6 would then pass and 0.5 would be dropped.
        glAlphaFunc(GetGLAlphaTestFuncEnum(mAlphaTestFunc), mfAlphaTestFuncRef);

        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // With clockwise faces as the front and back faces culled, the counter-clockwise ones
        // disappear, which is what eCullMode_CounterClockwise stands for here.
        glFrontFace(GL_CW);

        glDisable(GL_SCISSOR_TEST);
        glScissor(mvScissorPos.x, mvScissorPos.y, mvScissorSize.x, mvScissorSize.y);

        glDisable(GL_BLEND);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glClearStencil(0);

        // glClear obeys the write masks and the scissor test. Depth writes are on and the scissor
        // is off at this point, so the clear reaches the whole window.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

        // GL's own viewport is the size of the first window the context was made for; after
        // a refused video mode that is not the window there is now.
        glViewport(0, 0, mvScreenSize.x, mvScreenSize.y);

        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();

        // FlushBatch switches the vertex, colour, normal and coordinate arrays by its flags. It
        // never touches the index and edge flag arrays, which have to stay off because no pointer
        // is given for them.
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_INDEX_ARRAY);
        glDisableClientState(GL_EDGE_FLAG_ARRAY);

        LogCaps();
    }

    static const char* GLString(GLenum aName)
    {
        // glGetString returns null when there is no context or the driver does not know the name,
        // such as the GLSL version on an old driver. Passing null to a %s format is undefined,
        // hence the replacement.
        const GLubyte* pStr = glGetString(aName);
        return pStr ? reinterpret_cast<const char*>(pStr) : "";
    }

    void cLowLevelGraphicsSDL::LogCaps()
    {
        // Needs a current context for the strings and limits, and a finished glewInit for the
        // extension answers, which would otherwise read 0.
        Log("  Vendor: %s\n", GLString(GL_VENDOR));
        Log("  Renderer: %s\n", GLString(GL_RENDERER));
        Log("  Version: %s\n", GLString(GL_VERSION));
        Log("  Max texture image units: %d\n", GetCaps(eGraphicCaps_MaxTextureImageUnits));
        Log("  Max texture coord units: %d\n", GetCaps(eGraphicCaps_MaxTextureCoordUnits));
        Log("  Max user clip planes: %d\n", GetCaps(eGraphicCaps_MaxUserClipPlanes));
        Log("  Two sided stencil: %d\n", GetCaps(eGraphicCaps_TwoSideStencil));
        Log("  Vertex Buffer Object: %d\n", GetCaps(eGraphicCaps_VertexBufferObject));
        Log("  Anisotropic filtering: %d\n", GetCaps(eGraphicCaps_AnisotropicFiltering));
        if (GetCaps(eGraphicCaps_AnisotropicFiltering))
            Log("  Max Anisotropic degree: %d\n", GetCaps(eGraphicCaps_MaxAnisotropicFiltering));
        Log("  Multisampling: %d\n", GetCaps(eGraphicCaps_Multisampling));
        Log("  Texture compression: %d\n", GetCaps(eGraphicCaps_TextureCompression));
        Log("  Texture compression S3TC: %d\n", GetCaps(eGraphicCaps_TextureCompression_S3TC));
        Log("  Auto generate MipMaps: %d\n", GetCaps(eGraphicCaps_AutoGenerateMipMaps));
        Log("  Render to texture: %d\n", GetCaps(eGraphicCaps_RenderToTexture));
        Log("  Max draw buffers: %d\n", GetCaps(eGraphicCaps_MaxDrawBuffers));
        Log("  Max color render targets: %d\n", GetCaps(eGraphicCaps_MaxColorRenderTargets));
        Log("  Packed depth-stencil: %d\n", GetCaps(eGraphicCaps_PackedDepthStencil));
        Log("  Texture float: %d\n", GetCaps(eGraphicCaps_TextureFloat));
        Log("  GLSL Version: %s\n", GLString(GL_SHADING_LANGUAGE_VERSION));
        Log("  ShaderModel 2: %d\n", GetCaps(eGraphicCaps_ShaderModel_2));
        Log("  ShaderModel 3: %d\n", GetCaps(eGraphicCaps_ShaderModel_3));
        Log("  ShaderModel 4: %d\n", GetCaps(eGraphicCaps_ShaderModel_4));
        Log("  OGL ATIFragmentShader: %d\n", GetCaps(eGraphicCaps_OGL_ATIFragmentShader));
    }

    //------------------------------------------------------------------

    static int GLInteger(GLenum aName)
    {
        // glGetIntegerv leaves the variable alone when the name is unknown to the driver, so the
        // zero here becomes the answer for an unsupported limit.
        GLint lValue = 0;
        glGetIntegerv(aName, &lValue);
        return lValue;
    }

    // Yes-or-no capabilities give 1 or 0 from GLEW's flags, limits give the driver's number, and a
    // few answers are constants. Callers must know which kind they asked for: 8 clip planes is a
    // count, not a flag.
    int cLowLevelGraphicsSDL::GetCaps(eGraphicCaps aType)
    {
        switch (aType)
        {
        case eGraphicCaps_Capability0:
            return 1;
        case eGraphicCaps_VertexBufferObject:
            return GLEW_ARB_vertex_buffer_object ? 1 : 0;
        case eGraphicCaps_TwoSideStencil:
            // Either extension is enough, so code that relies on this answer has to handle both
            // ways of setting two-sided stencil.
            return (GLEW_EXT_stencil_two_side || GLEW_ATI_separate_stencil) ? 1 : 0;
        case eGraphicCaps_MaxTextureImageUnits:
            return GLInteger(GL_MAX_TEXTURE_IMAGE_UNITS_ARB);
        case eGraphicCaps_MaxTextureCoordUnits:
            return GLInteger(GL_MAX_TEXTURE_COORDS_ARB);
        case eGraphicCaps_MaxUserClipPlanes:
            return GLInteger(GL_MAX_CLIP_PLANES);
        case eGraphicCaps_AnisotropicFiltering:
            return GLEW_EXT_texture_filter_anisotropic ? 1 : 0;
        case eGraphicCaps_MaxAnisotropicFiltering:
        {
            // Without the extension this query is an invalid enum for GL; 0 is returned without
            // leaving an error behind.
            if (!GLEW_EXT_texture_filter_anisotropic)
                return 0;
            GLfloat fMax = 0;
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &fMax);
            // GL reports the degree as a float; 16.0 becomes 16.
            return static_cast<int>(fMax);
        }
        case eGraphicCaps_Multisampling:
            // Whether the driver can multisample at all; the sample count is GetMultisampling.
            return GLEW_ARB_multisample ? 1 : 0;
        case eGraphicCaps_TextureCompression:
            return GLEW_ARB_texture_compression ? 1 : 0;
        case eGraphicCaps_TextureCompression_S3TC:
            return GLEW_EXT_texture_compression_s3tc ? 1 : 0;
        case eGraphicCaps_AutoGenerateMipMaps:
            return GLEW_SGIS_generate_mipmap ? 1 : 0;
        case eGraphicCaps_RenderToTexture:
            return GLEW_EXT_framebuffer_object ? 1 : 0;
        case eGraphicCaps_MaxDrawBuffers:
            return GLInteger(GL_MAX_DRAW_BUFFERS_ARB);
        case eGraphicCaps_PackedDepthStencil:
            return GLEW_EXT_packed_depth_stencil ? 1 : 0;
        case eGraphicCaps_TextureFloat:
            return GLEW_ARB_texture_float ? 1 : 0;
        case eGraphicCaps_Capability16:
            return 1;
        case eGraphicCaps_ShaderModel_2:
            // Assembly fragment programs and GLSL fragment shaders both count, so a 1 does not say
            // which of the two is present.
            return (GLEW_ARB_fragment_program || GLEW_ARB_fragment_shader) ? 1 : 0;
        // These are fixed answers; the driver is not asked.
        case eGraphicCaps_ShaderModel_3:
        case eGraphicCaps_ShaderModel_4:
            return 0;
        case eGraphicCaps_OGL_ATIFragmentShader:
            return GLEW_ATI_fragment_shader ? 1 : 0;
        case eGraphicCaps_MaxColorRenderTargets:
            return GLInteger(GL_MAX_COLOR_ATTACHMENTS_EXT);
        default:
            return 0;
        }
    }

    //------------------------------------------------------------------

    void cLowLevelGraphicsSDL::ShowCursor(bool abX)
    {
        SDL_ShowCursor(abX ? SDL_ENABLE : SDL_DISABLE);
    }

    cVector2f cLowLevelGraphicsSDL::GetScreenSizeFloat()
    {
        return cVector2f(static_cast<float>(mvScreenSize.x), static_cast<float>(mvScreenSize.y));
    }

    void cLowLevelGraphicsSDL::SetVsyncActive(bool abX)
    {
        // The swap interval is left to the driver's settings.
        (void)abX;
    }

    void cLowLevelGraphicsSDL::SetMultisamplingActive(bool abX)
    {
        // Does nothing unless Init was asked for samples, since without a multisampled window the
        // switch would have no visible effect.
        if (!GLEW_ARB_multisample || mlMultisampling <= 0)
            return;
        if (abX)
            glEnable(GL_MULTISAMPLE_ARB);
        else
            glDisable(GL_MULTISAMPLE_ARB);
    }

    void cLowLevelGraphicsSDL::SetGammaCorrection(float afX)
    {
        // The saved start ramp is left alone, so however often the gamma changes, the destructor
        // still restores the first one.
        mfGammaCorrection = afX;
        SDL_SetGamma(afX, afX, afX);
    }

    //------------------------------------------------------------------
    // Frame

    void cLowLevelGraphicsSDL::ClearFrameBuffer(tFlag aFlags)
    {
        // Maps the engine's bits to GL's one by one; with none set, glClear(0) clears nothing.
        // Write masks and the scissor still apply, so with depth writes off the depth buffer keeps
        // its contents even when its flag is given.
        GLbitfield lGLFlags = 0;
        if (aFlags & eClearFrameBufferFlag_Color)
            lGLFlags |= GL_COLOR_BUFFER_BIT;
        if (aFlags & eClearFrameBufferFlag_Depth)
            lGLFlags |= GL_DEPTH_BUFFER_BIT;
        if (aFlags & eClearFrameBufferFlag_Stencil)
            lGLFlags |= GL_STENCIL_BUFFER_BIT;
        glClear(lGLFlags);
    }

    void cLowLevelGraphicsSDL::SetClearColor(const cColor& aCol)
    {
        glClearColor(aCol.r, aCol.g, aCol.b, aCol.a);
    }

    void cLowLevelGraphicsSDL::SetClearDepth(float afDepth)
    {
        // GL clamps the value to 0 to 1. It is used by later clears and does not clear anything
        // itself.
        glClearDepth(afDepth);
    }

    void cLowLevelGraphicsSDL::SetClearStencil(int alVal)
    {
        // GL keeps only as many low bits as the stencil buffer has: with 8 bits, 257 clears to 1.
        glClearStencil(alVal);
    }

    void cLowLevelGraphicsSDL::FlushRendering()
    {
        // Pushes queued commands to the driver without waiting for them to be carried out.
        glFlush();
    }

    void cLowLevelGraphicsSDL::WaitAndFinishRendering()
    {
        // Blocks until GL has carried out everything issued so far, which stalls the CPU; too
        // costly to call freely within a frame.
        glFinish();
    }

    void cLowLevelGraphicsSDL::SwapBuffers()
    {
        // After the swap the back buffer's contents are undefined, so a new frame should not count
        // on finding the old picture there.
        SDL_GL_SwapBuffers();
    }
} // namespace vyr
