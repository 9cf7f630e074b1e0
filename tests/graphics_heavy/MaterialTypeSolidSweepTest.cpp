// Every program of the solid diffuse type in every renderer configuration that changes its
// defines: G-buffer type, target count and parallax method.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialType_BasicSolid.h"
#include "graphics/ProgramComboManager.h"
#include "graphics/Renderer.h"
#include "graphics/RendererDeferred.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "resources/Resources.h"
#include "system/PreprocessParser.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;

namespace
{
    class MaterialTypeSolidSweep : public vyrtest::GLTest
    {
    protected:
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            cMaterial::mbDestroyTypeSpecifics = true;
            mpLowLevelSystem.reset(cLowLevelSystemSDL::Create());
            ASSERT_NE(mpLowLevelSystem, nullptr);
            mpSystem = std::make_unique<cSystem>(mpLowLevelSystem.get());
            mpLowLevelResources = std::make_unique<cLowLevelResourcesSDL>(mpDevice);
            mpGraphics = std::make_unique<cGraphics>(mpDevice, mpLowLevelResources.get());
            mpResources = std::make_unique<cResources>(mpLowLevelResources.get(), mpDevice);
            mpResources->Init(mpGraphics.get(), mpSystem.get(), nullptr, nullptr, nullptr, nullptr);
            const std::string sContent = VYR_CONTENT_DIR;
            mpResources->AddResourceDir(cString::To16Char(sContent + "/core/shaders"));
            mpResources->AddResourceDir(cString::To16Char(sContent + "/core/textures"));
            mpType = new cMaterialType_SolidDiffuse(mpGraphics.get(), mpResources.get());
            mpGraphics->AddMaterialType(mpType, "soliddiffuse");
        }

        void TearDown() override
        {
            mpGraphics.reset();
            mpResources.reset();
            cMaterial::mbDestroyTypeSpecifics = true;
            cRendererDeferred::mGBufferType = 0;
            cRendererDeferred::mlNumOfGBufferTextures = 4;
            iRenderer::mParallaxQuality = 0;
        }

        vyrtest::LogCapture mLog;
        std::unique_ptr<cLowLevelSystemSDL> mpLowLevelSystem;
        std::unique_ptr<cSystem> mpSystem;
        std::unique_ptr<cLowLevelResourcesSDL> mpLowLevelResources;
        std::unique_ptr<cGraphics> mpGraphics;
        std::unique_ptr<cResources> mpResources;
        cMaterialType_SolidDiffuse* mpType = nullptr;
    };
} // namespace

TEST_F(MaterialTypeSolidSweep, EveryMaskLinksInEveryConfiguration)
{
    for (int lType = 0; lType < 2; ++lType)
    {
        for (int lTargets = 3; lTargets <= 4; ++lTargets)
        {
            // Quality 1 selects relief mapping only where the card has shader model 3.
            for (int lParallax = 0; lParallax < 2; ++lParallax)
            {
                cRendererDeferred::mGBufferType = lType;
                cRendererDeferred::mlNumOfGBufferTextures = lTargets;
                iRenderer::mParallaxQuality = lParallax;
                mpType->Reload();

                cProgramComboManager* pManager = mpType->GetProgramManager();
                for (int lRow : {0, 2, 5})
                {
                    for (int lMask = 0; lMask < pManager->GetCombinationNum(lRow); ++lMask)
                    {
                        iGpuProgram* pProgram = pManager->GenerateProgram(lRow, lMask);
                        EXPECT_NE(nullptr, pProgram)
                            << pManager->GenerateProgramName(lRow, lMask) << " type " << lType
                            << " targets " << lTargets << " parallax " << lParallax << "\n"
                            << mLog.Text();
                        if (pProgram)
                            pManager->DestroyGeneratedProgram(lRow, pProgram);
                    }
                }
            }
        }
    }
    EXPECT_EQ(std::string::npos, mLog.Text().find("Could not")) << mLog.Text();
}

// The device reports no shader model 3 here, so the type never picks relief mapping itself:
// the relief branch is compiled through a copy of the G-buffer row with that define.
TEST_F(MaterialTypeSolidSweep, ReliefParallaxLinks)
{
    const cProgramComboSettings* pSettings =
        mpType->GetProgramManager()->GetSettings(eMaterialRenderMode_Diffuse);
    ASSERT_NE(nullptr, pSettings);
    cParserVarContainer defines;
    for (const cProgramComboSettingsVar& var : pSettings->mvVariables)
    {
        if (var.msName != "ParallaxMethod_Simple")
            defines.Add(var.msName, var.msValue);
    }
    defines.Add("ParallaxMethod_Relief", "");

    cProgramComboManager manager("relief", mpGraphics.get(), mpResources.get(), 3);
    manager.SetupGenerateProgramData(2, pSettings->msName, pSettings->msVtxShader,
                                     pSettings->msFragShader, pSettings->mvFeatures.data(),
                                     static_cast<int>(pSettings->mvFeatures.size()), defines);
    for (int lMask = 0; lMask < manager.GetCombinationNum(2); ++lMask)
    {
        if ((lMask & eSolidDiffuseFeature_Parallax) == 0)
            continue;
        EXPECT_NE(nullptr, manager.GenerateProgram(2, lMask))
            << manager.GenerateProgramName(2, lMask) << "\n"
            << mLog.Text();
    }
}
