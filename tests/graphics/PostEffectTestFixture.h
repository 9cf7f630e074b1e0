/*
 * Builds the graphics and resources modules on the GL test device for each test and frees them
 * after it. A test registers an effect type, makes its input textures, renders through a composite
 * and reads the screen back, with a clear beforehand where it needs a known background. Types and
 * textures come from the graphics module, so their pointers are not to be used after TearDown. The
 * recording program makes no GL calls; set in place of a type's program, it shows which uniforms
 * an effect sent.
 */
#pragma once
// What the post-effect tests share: the modules over the test device with the screen set up
// and the core shaders found, freed in the engine's order (graphics, with the programs and
// effects it holds, before resources); screen-size input textures; and a program that keeps
// the uniform values it is given.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineModules.h"
#include "GLTestContext.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Texture.h"
#include "resources/Resources.h"
#include "system/String.h"

namespace vyrtest
{
    // A derived fixture that overrides SetUp must call this one first and then check
    // HasFatalFailure itself, because a failed ASSERT ends only the function it stands in.
    class PostEffectTest : public GLTest, public EngineModules
    {
    protected:
        static constexpr int kW = GLTestContext::kWidth;
        static constexpr int kH = GLTestContext::kHeight;

        void SetUp() override
        {
            GLTest::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            // The modules are built over mpDevice, so the GL fixture has to be set up before this.
            ASSERT_TRUE(CreateEngineModules(mpDevice));
            ASSERT_TRUE(mpGraphics->Init(kW, kH, 32, 0, 0, vyr::eGpuProgramFormat_GLSL, "",
                                         vyr::cVector2l(-1, -1), mpResources.get(), 0));
            const std::string sContent = VYR_CONTENT_DIR;
            // Needed before any AddType call: a type has its programs by the time AddType returns,
            // and their shader files are looked up here.
            mpResources->AddResourceDir(vyr::cString::To16Char(sContent + "/core/shaders"));
        }

        void TearDown() override
        {
            mpGraphics.reset();
            mpResources.reset();
        }

        // Registered with the module, which owns it.
        template <class tType> tType* AddType()
        {
            // The type needs a constructor that takes the graphics and resources modules, in that
            // order. The caller must not delete the result.
            tType* pType = new tType(mpGraphics.get(), mpResources.get());
            mpGraphics->AddPostEffectType(pType);
            return pType;
        }

        // A screen-size rectangle texture from RGBA rows, the top row first.
        vyr::iTexture* MakeTexture(const vyr::tString& asName,
                                   const std::vector<unsigned char>& avRgba)
        {
            vyr::iTexture* pTex = mpGraphics->CreateTexture(asName, vyr::eTextureType_Rect,
                                                            vyr::eTextureUsage_Normal);
            // The size of avRgba is not checked, so it must hold kW * kH * 4 bytes. This is an
            // EXPECT because ASSERT returns without a value and would not compile in a function
            // that returns a pointer.
            EXPECT_TRUE(pTex->CreateFromRawData(vyr::cVector3l(kW, kH, 0), vyr::ePixelFormat_RGBA,
                                                const_cast<unsigned char*>(avRgba.data())));
            return pTex;
        }

        vyr::iTexture* MakeFilled(const vyr::tString& asName, unsigned char r, unsigned char g,
                                  unsigned char b)
        {
            std::vector<unsigned char> vData(static_cast<size_t>(kW * kH * 4));
            // Four bytes a pixel, with alpha fixed at 255, so the filled texture is opaque.
            for (size_t i = 0; i < vData.size(); i += 4)
            {
                vData[i] = r;
                vData[i + 1] = g;
                vData[i + 2] = b;
                vData[i + 3] = 255;
            }
            return MakeTexture(asName, vData);
        }

        void ClearScreen(const vyr::cColor& aColor)
        {
            // A clear acts on the frame buffer that is bound, so the screen is bound first;
            // otherwise a buffer left over from an earlier render would be cleared instead.
            mpDevice->SetCurrentFrameBuffer(nullptr, vyr::cVector2l(0, 0), vyr::cVector2l(-1, -1));
            mpDevice->SetClearColor(aColor);
            mpDevice->ClearFrameBuffer(vyr::eClearFrameBufferFlag_Color);
        }
    };

    // Keeps the uniform values it is given, by the name bound to their id, and counts binds.
    class RecordingProgram : public vyr::iGpuProgram
    {
    public:
        RecordingProgram() : iGpuProgram("Recording", vyr::eGpuProgramFormat_GLSL) {}
        std::map<int, std::string> mmapNames;
        std::map<std::string, std::vector<float>> mmapValues;
        int mlBinds = 0;

        bool Link() override { return true; }
        void Bind() override { ++mlBinds; }
        void UnBind() override {}
        bool CanAccessAPIMatrix() override { return true; }
        bool SetSamplerToUnit(const vyr::tString&, int) override { return true; }
        // No id is handed out by name; a test binds the ids itself through GetVariableAsId.
        int GetVariableId(const vyr::tString&) override { return -1; }
        bool GetVariableAsId(const vyr::tString& asName, int alId) override
        {
            mmapNames[alId] = asName;
            return true;
        }
        bool SetInt(int alId, int alX) override { return Set(alId, {(float)alX}); }
        bool SetFloat(int alId, float afX) override { return Set(alId, {afX}); }
        bool SetVec2f(int alId, float afX, float afY) override { return Set(alId, {afX, afY}); }
        bool SetVec3f(int alId, float afX, float afY, float afZ) override
        {
            return Set(alId, {afX, afY, afZ});
        }
        bool SetVec4f(int alId, float afX, float afY, float afZ, float afW) override
        {
            return Set(alId, {afX, afY, afZ, afW});
        }
        // Matrices are accepted but not kept, so a test cannot check them through mmapValues.
        bool SetMatrixf(int, const vyr::cMatrixf&) override { return true; }
        bool SetMatrixf(int, vyr::eGpuShaderMatrix, vyr::eGpuShaderMatrixOp) override
        {
            return true;
        }

    private:
        bool Set(int alId, std::vector<float> avValues)
        {
            // A later value replaces the earlier one, so the map shows the last call for each name
            // and not the history. With id 1 bound to "avHalfScreenSize", SetVec2f(1, 640, 360)
            // stores {640, 360} under that name; an unbound id 7 would be filed under "7". Asking
            // count first keeps the lookup from adding an empty name.
            mmapValues[mmapNames.count(alId) ? mmapNames[alId] : std::to_string(alId)] = avValues;
            return true;
        }
    };
} // namespace vyrtest
