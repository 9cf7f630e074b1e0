/*
 * Starts the engine modules on a real device for each test, registers the material type with them
 * and offers helpers that turn a text into a loaded material. SetUp writes the textures first,
 * then creates the modules, adds the resource folders and registers the type, since each step uses
 * the one before. A test typically builds a text with MatText and Var, passes it to Load and reads
 * the typed variables through VarsOf. Renderer settings are static and shared by all tests in the
 * program, so SetUp saves them and TearDown puts them back.
 */
#pragma once
// Fixture of the solid diffuse material type tests: the real driver, the engine's shader files
// and the material file reader over a folder of generated textures and ".mat" files.
#include "graphics/MaterialType_BasicSolid.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineModules.h"
#include "GLTestContext.h"
#include "ImageFixtures.h"
#include "LogCapture.h"
#include "MaterialFakes.h"
#include "TestSupport.h"
#include "graphics/DepthStencilBuffer.h"
#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/ProgramComboManager.h"
#include "graphics/Renderable.h"
#include "graphics/Renderer.h"
#include "graphics/RendererDeferred.h"
#include "graphics/Texture.h"
#include "impl/GLSLProgram.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "resources/MaterialManager.h"
#include "resources/ResourceVarsObject.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "system/PreprocessParser.h"
#include "system/String.h"
#include "system/System.h"

namespace vyrtest
{
    using namespace vyr;
    using vyrtest::cRecordingProgram;
    using vyrtest::cTestRenderable;
    using vyrtest::cTestRenderer;
    using vyrtest::GLTestContext;

    const eMaterialRenderMode kZ = eMaterialRenderMode_Z;
    const eMaterialRenderMode kZD = eMaterialRenderMode_Z_Dissolve;
    const eMaterialRenderMode kDiffuse = eMaterialRenderMode_Diffuse;
    const eMaterialRenderMode kIllum = eMaterialRenderMode_Illumination;

    // A flat RGB picture of one colour.
    inline std::string FlatRgb(int alSize, unsigned char r, unsigned char g, unsigned char b)
    {
        // Gives alSize * alSize * 3 bytes, 48 for size 4, which is the length WriteBottomUpTga
        // insists on.
        std::string s;
        for (int i = 0; i < alSize * alSize; ++i)
        {
            s.push_back(static_cast<char>(r));
            s.push_back(static_cast<char>(g));
            s.push_back(static_cast<char>(b));
        }
        return s;
    }

    struct cTexElem
    {
        // The struct only points at its texts, so they must outlive it; string literals do. msType
        // may be empty but not null, because MatText reads its first character.
        const char* msKind; // element name in TextureUnits
        const char* msFile;
        const char* msType; // "" for 2D
    };

    // A ".mat" text of the solid type.
    inline std::string MatText(const std::vector<cTexElem>& avTextures, bool abUvAnimation,
                               const std::string& asVars)
    {
        // Names and values are pasted in unescaped, so they must already be valid inside XML
        // attributes. asVars is expected to hold whole elements, such as several Var results
        // joined together.
        std::string s = "<Material>\n  <Main Type=\"SolidDiffuse\" PhysicsMaterial=\"Rock\" />\n"
                        "  <TextureUnits>\n";
        for (const cTexElem& t : avTextures)
        {
            s += std::string("    <") + t.msKind + " File=\"" + t.msFile + "\"";
            // An empty type leaves the attribute out altogether instead of writing an empty one.
            if (t.msType[0] != 0)
                s += std::string(" Type=\"") + t.msType + "\"";
            s += " />\n";
        }
        s += "  </TextureUnits>\n";
        if (abUvAnimation)
            s += "  <UvAnimations>\n    <UvAnimation Type=\"Translate\" Axis=\"X\" Speed=\"0.5\" "
                 "/>\n  </UvAnimations>\n";
        s += "  <SpecificVariables>\n" + asVars + "  </SpecificVariables>\n</Material>\n";
        return s;
    }

    inline std::string Var(const std::string& asName, const std::string& asValue)
    {
        return "    <Var Name=\"" + asName + "\" Value=\"" + asValue + "\" />\n";
    }

    class MaterialTypeSolid : public vyrtest::GLTest, protected vyrtest::EngineModules
    {
    protected:
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            // An earlier graphics module in this program cleared it on shutdown.
            cMaterial::mbDestroyTypeSpecifics = true;
            // These are saved before the modules are created, so the values kept are those from
            // before this test touched anything.
            mlSavedGBufferType = cRendererDeferred::mGBufferType;
            mlSavedTargets = cRendererDeferred::mlNumOfGBufferTextures;
            mbSavedParallax = iRenderer::mbParallaxEnabled;
            mlSavedParallaxQuality = iRenderer::mParallaxQuality;

            // The files must exist before AddDirs runs, because a folder is indexed at the moment
            // it is added.
            WriteTextures();

            ASSERT_TRUE(CreateEngineModules(mpDevice));
            AddDirs();
            CreateType();
        }

        void TearDown() override
        {
            // The graphics module unloads the type while the texture manager still lives.
            mpGraphics.reset();
            // Goes after the graphics module, whose shutdown still needs the texture manager held
            // here.
            mpResources.reset();
            // Set again because shutting down the graphics module has just cleared it, and the
            // flag outlives this fixture.
            cMaterial::mbDestroyTypeSpecifics = true;
            cRendererDeferred::mGBufferType = mlSavedGBufferType;
            cRendererDeferred::mlNumOfGBufferTextures = mlSavedTargets;
            iRenderer::mbParallaxEnabled = mbSavedParallax;
            iRenderer::mParallaxQuality = mlSavedParallaxQuality;
            if (mpDevice)
                mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
        }

        void AddDirs()
        {
            const std::string sContent = VYR_CONTENT_DIR;
            mpResources->AddResourceDir(cString::To16Char(sContent + "/core/shaders"));
            mpResources->AddResourceDir(cString::To16Char(sContent + "/core/textures"));
            mpResources->AddResourceDir(cString::To16Char(mDir.Path()));
        }

        void CreateType()
        {
            // Needs both modules alive, so it runs after CreateEngineModules. mpType is a plain
            // pointer that the fixture does not delete; the graphics module unloads the type, and
            // the pointer must not be used after that.
            mpType = new cMaterialType_SolidDiffuse(mpGraphics.get(), mpResources.get());
            mpGraphics->AddMaterialType(mpType, "soliddiffuse");
        }

        void WriteTextures()
        {
            const char* vNames[] = {"diffuse.tga", "height.tga", "illum.tga",
                                    "alpha.tga",   "dalpha.tga", "cubealpha.tga"};
            // Each picture is one flat colour, so neither the bottom-up row order nor filtering
            // can change what a test samples.
            for (const char* sName : vNames)
                ASSERT_TRUE(
                    vyrtest::WriteBottomUpTga(mDir.File(sName), 4, 4, FlatRgb(4, 200, 100, 50)));
            // Tangent-space +x, and specular intensity 128 with power code 64.
            ASSERT_TRUE(
                vyrtest::WriteBottomUpTga(mDir.File("nmap.tga"), 4, 4, FlatRgb(4, 255, 128, 128)));
            ASSERT_TRUE(
                vyrtest::WriteBottomUpTga(mDir.File("spec.tga"), 4, 4, FlatRgb(4, 128, 64, 0)));
            // The kind stays at the default DXT5 with one level, so each face is a single 16-byte
            // block and the six faces hold 96 bytes. The fixed seed gives the same cube map in
            // every run.
            vyrtest::DdsLayout cube;
            cube.width = cube.height = 4;
            cube.cube = true;
            ASSERT_TRUE(vyrtest::WriteDxtDds(mDir.File("env.dds"), cube,
                                             vyrtest::MakePatternBlocks(cube, 7)));
        }

        cMaterial* Load(const std::string& asName, const std::string& asText)
        {
            // EXPECT_TRUE is used because the ASSERT_ macros return without a value and do not
            // compile in a function that returns one. A failed write is reported and loading is
            // still tried.
            EXPECT_TRUE(vyrtest::WriteFile(mDir.File(asName + ".mat"), asText));
            // The searcher indexes folders when they are added.
            mpResources->ClearResourceDirs();
            // Clearing dropped the shader and core texture folders too, so all three are added
            // again, not just the one with the new file.
            AddDirs();
            return mpResources->GetMaterialManager()->CreateMaterial(asName);
        }

        cMaterialType_SolidDiffuse_Vars* VarsOf(cMaterial* apMaterial)
        {
            // Gives null when the material's variables are of another type, so a test can check
            // the result. apMaterial itself must not be null.
            return dynamic_cast<cMaterialType_SolidDiffuse_Vars*>(apMaterial->GetVars());
        }

        // Being a member, the capture is in place before SetUp runs, so messages from engine
        // start-up land in it. It also outlasts TearDown and catches what the modules log while
        // shutting down.
        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        cMaterialType_SolidDiffuse* mpType = nullptr;

        int mlSavedGBufferType = 0;
        int mlSavedTargets = 4;
        bool mbSavedParallax = true;
        int mlSavedParallaxQuality = 0;
    };
} // namespace vyrtest
