// Every program of the solid diffuse type in every renderer configuration that changes its
// defines: G-buffer type, target count and parallax method.
#include <string>

#include "MaterialTypeSolidFixture.h"

using namespace vyr;

namespace
{
    // The solid type's fixture; only the sweeps are slow.
    class MaterialTypeSolidSweep : public vyrtest::MaterialTypeSolid
    {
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
