#pragma once
// Shared by the translucent, water and decal material type tests: the modules over the real
// driver with the engine's shader folder, materials with stand-in textures, and the active
// uniforms of a linked program.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "EngineModules.h"
#include "GLTestContext.h"
#include "LogCapture.h"
#include "MaterialFakes.h"
#include "NullTexture.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/Renderable.h"
#include "graphics/Renderer.h"
#include "impl/GLSLProgram.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "math/Frustum.h"
#include "resources/ResourceVarsObject.h"
#include "resources/Resources.h"
#include "system/String.h"
#include "system/System.h"

namespace vyrtest
{
    // The water type's variables, in id order, as its shaders must spell them.
    const std::vector<std::string> kWaterVarNames = {"afT",
                                                     "afRefractionScale",
                                                     "a_mtxInvViewRotation",
                                                     "avReflectionMapSizeMul",
                                                     "avFrenselBiasPow",
                                                     "avReflectionFadeStartAndLength",
                                                     "afWaveAmplitude",
                                                     "afWaveFreq",
                                                     "avFogStartAndLength",
                                                     "avFogColor",
                                                     "afFalloffExp"};

    // Texture kinds as bits, for case tables.
    inline unsigned TexBit(vyr::eMaterialTexture aType)
    {
        return 1u << aType;
    }

    // The engine's shaders from the build's content folder, the modules over the test device.
    class MaterialTypeTest : public GLTest, protected EngineModules
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            mbRefractionBefore = vyr::iRenderer::mbRefractionEnabled;
            mlReflectionDivBefore = vyr::iRenderer::mlReflectionSizeDiv;
            // Every graphics module that goes clears it; materials here outlive none.
            vyr::cMaterial::mbDestroyTypeSpecifics = true;

            ASSERT_TRUE(CreateEngineModules(mpDevice));
            ASSERT_TRUE(mpResources->AddResourceDir(
                vyr::cString::To16Char(std::string(VYR_CONTENT_DIR) + "/core/shaders"), false,
                "*.*"));
        }

        void TearDown() override
        {
            mvMaterials.clear();
            for (auto& pType : mvTypes)
                pType->DestroyData();
            mvTypes.clear();
            // The engine's order: programs left in graphics give their shaders back to resources.
            mpGraphics.reset();
            mpResources.reset();
            // The module just cleared it; tests after this one start as the program does.
            vyr::cMaterial::mbDestroyTypeSpecifics = true;
            vyr::iRenderer::mbRefractionEnabled = mbRefractionBefore;
            vyr::iRenderer::mlReflectionSizeDiv = mlReflectionDivBefore;
        }

        // Named and loaded as the graphics module would; the fixture owns it and deletes it
        // after the materials.
        template <class T> T* MakeType(const std::string& asName)
        {
            auto pType = std::make_unique<T>(mpGraphics.get(), mpResources.get());
            pType->SetName(asName);
            pType->LoadData();
            T* pResult = pType.get();
            mvTypes.push_back(std::move(pType));
            return pResult;
        }

        vyr::iTexture* Texture(vyr::eMaterialTexture aType) { return &mvTextures[aType]; }

        // A material of the type with the textures of alTextures (TexBit), the variables of
        // avVars as a material file would give them, optionally a UV animation, compiled.
        // The fixture owns it.
        vyr::cMaterial* MakeMaterial(vyr::iMaterialType* apType, unsigned alTextures,
                                     const std::map<std::string, std::string>& a_mapVars = {},
                                     bool abUvAnimation = false,
                                     vyr::eMaterialBlendMode aBlend = vyr::eMaterialBlendMode_Add)
        {
            auto pMaterial = std::make_unique<vyr::cMaterial>(
                "test.mat", L"test.mat", mpGraphics.get(), mpResources.get(), apType);
            pMaterial->SetAutoDestroyTextures(false);
            for (int i = 0; i < vyr::eMaterialTexture_LastEnum; ++i)
                if (alTextures & (1u << i))
                    pMaterial->SetTexture(vyr::eMaterialTexture(i),
                                          Texture(vyr::eMaterialTexture(i)));
            if (abUvAnimation)
                pMaterial->AddUvAnimation(vyr::eMaterialUvAnimation_Translate, 1, 0,
                                          vyr::eMaterialAnimationAxis_X);
            pMaterial->SetBlendMode(aBlend);
            vyr::cResourceVarsObject vars;
            for (const auto& var : a_mapVars)
                vars.SetUserVariable(var.first, var.second);
            pMaterial->LoadVariablesFromVarsObject(&vars);
            pMaterial->Compile();
            mvMaterials.push_back(std::move(pMaterial));
            return mvMaterials.back().get();
        }

        // What one draw of the material in the mode uploads, through the renderer's calls.
        std::set<int> UploadedIds(vyr::cMaterial* apMaterial, vyr::eMaterialRenderMode aMode,
                                  vyr::iRenderer* apRenderer, cRecordingProgram& aProgram)
        {
            aProgram.Clear();
            vyr::iMaterialType* pType = apMaterial->GetType();
            cTestRenderable object(apMaterial, vyr::cVector3f(0));
            if (pType->HasTypeSpecifics(aMode))
                pType->SetupTypeSpecificData(aMode, &aProgram, apRenderer);
            if (apMaterial->GetHasMaterialSpecifics(aMode))
                pType->SetupMaterialSpecificData(aMode, &aProgram, apMaterial, apRenderer);
            if (apMaterial->GetHasObjectSpecifics(aMode))
                pType->SetupObjectSpecificData(aMode, &aProgram, &object, apRenderer);
            return aProgram.Ids();
        }

        // The non-sampler uniforms the linked program reads.
        static std::set<std::string> ActiveUniforms(vyr::iGpuProgram* apProgram)
        {
            std::set<std::string> setNames;
            auto* pGLSL = dynamic_cast<vyr::cGLSLProgram*>(apProgram);
            if (pGLSL == nullptr)
                return setNames;
            GLuint lHandle = pGLSL->GetProgramHandle();
            GLint lCount = 0;
            glGetProgramiv(lHandle, GL_ACTIVE_UNIFORMS, &lCount);
            for (GLint i = 0; i < lCount; ++i)
            {
                char vName[256];
                GLsizei lLength = 0;
                GLint lSize = 0;
                GLenum type = 0;
                glGetActiveUniform(lHandle, static_cast<GLuint>(i), sizeof(vName), &lLength, &lSize,
                                   &type, vName);
                std::string sName(vName, static_cast<size_t>(lLength));
                bool bSampler = type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE ||
                                type == GL_SAMPLER_2D_RECT_ARB;
                if (!bSampler && sName.compare(0, 3, "gl_") != 0)
                    setNames.insert(sName);
            }
            return setNames;
        }

        // Clears the screen to the background, draws a quad over pixels (8, 8) to (40, 40) in
        // the vertex colour with the program bound and reads the pixel at its centre.
        static GLTestContext::Pixel DrawQuad(vyr::iGpuProgram* apProgram,
                                             const vyr::cColor& aBackground,
                                             const vyr::cColor& aVertexColor)
        {
            glClearColor(aBackground.r, aBackground.g, aBackground.b, aBackground.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // Through the program, which remembers what is bound for its uniform setters.
            apProgram->Bind();
            glColor4f(aVertexColor.r, aVertexColor.g, aVertexColor.b, aVertexColor.a);
            glNormal3f(0, 0, 1);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0);
            glVertex3f(8, 8, 0);
            glTexCoord2f(1, 0);
            glVertex3f(40, 8, 0);
            glTexCoord2f(1, 1);
            glVertex3f(40, 40, 0);
            glTexCoord2f(0, 1);
            glVertex3f(8, 40, 0);
            glEnd();
            apProgram->UnBind();
            return GLTestContext::ReadPixel(24, 24);
        }

        // A 1x1 RGBA texture on the unit; deleted by the caller with glDeleteTextures.
        static GLuint BindColorTexture(int alUnit, const unsigned char (&avRGBA)[4])
        {
            GLuint lTexture = 0;
            glGenTextures(1, &lTexture);
            glActiveTexture(GL_TEXTURE0 + alUnit);
            glBindTexture(GL_TEXTURE_2D, lTexture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, avRGBA);
            glActiveTexture(GL_TEXTURE0);
            return lTexture;
        }

        // A screen-sized rectangle texture of one colour on the unit, as the renderer's
        // refraction copy; deleted by the caller with glDeleteTextures.
        static GLuint BindScreenTexture(int alUnit, const unsigned char (&avRGBA)[4])
        {
            const int lW = GLTestContext::kWidth, lH = GLTestContext::kHeight;
            std::vector<unsigned char> vPixels(size_t(lW) * lH * 4);
            for (size_t i = 0; i < vPixels.size(); ++i)
                vPixels[i] = avRGBA[i % 4];
            GLuint lTexture = 0;
            glGenTextures(1, &lTexture);
            glActiveTexture(GL_TEXTURE0 + alUnit);
            glBindTexture(GL_TEXTURE_RECTANGLE_ARB, lTexture);
            glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, lW, lH, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         vPixels.data());
            glActiveTexture(GL_TEXTURE0);
            return lTexture;
        }

        // Names of ids, for messages and for the uploaded-versus-read check.
        static std::set<std::string> Names(const std::set<int>& asetIds,
                                           const std::vector<std::string>& avNames)
        {
            std::set<std::string> setNames;
            for (int lId : asetIds)
                if (lId >= 0 && lId < static_cast<int>(avNames.size()))
                    setNames.insert(avNames[lId]);
            return setNames;
        }

        static std::string Join(const std::set<std::string>& asetNames)
        {
            std::string sOut;
            for (const std::string& sName : asetNames)
                sOut += (sOut.empty() ? "" : " ") + sName;
            return sOut;
        }

        LogCapture mLog;
        std::vector<std::unique_ptr<vyr::iMaterialType>> mvTypes;
        std::vector<std::unique_ptr<vyr::cMaterial>> mvMaterials;
        cNullTexture mvTextures[vyr::eMaterialTexture_LastEnum];
        bool mbRefractionBefore = true;
        int mlReflectionDivBefore = 2;
    };
} // namespace vyrtest
