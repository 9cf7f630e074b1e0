// Every program of the translucent (each blend manager), water (with and without the
// refraction define) and decal types links, and reads no uniform outside its row's variable
// table, so no uniform goes unfed because of a misspelt name.
#include <set>
#include <string>

#include "MaterialTypeTranslucentTestSupport.h"
#include "graphics/MaterialType_BasicTranslucent.h"
#include "graphics/MaterialType_Decal.h"
#include "graphics/MaterialType_Water.h"
#include "graphics/ProgramComboManager.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Links every program of three material types and holds its inputs against a table of names.
    // Each test makes a type, takes a program manager from it and passes SweepRow the expected
    // number of masks and the permitted uniforms. SweepRow then generates one program at a time,
    // compares its name and active uniforms, and frees it before the next mask.
    class TranslucentWaterDecalSweep : public MaterialTypeTest
    {
    protected:
        // Generates, checks and frees every mask of row 2.
        void SweepRow(cProgramComboManager* apManager, int alMaskNum,
                      const std::set<std::string>& asetKnown)
        {
            ASSERT_NE(nullptr, apManager);
            // Pins the size of the row, so the callers' 256, 16 and 2 must change together with
            // its masks. A failed ASSERT leaves only SweepRow; a caller's loop still goes on.
            ASSERT_EQ(alMaskNum, apManager->GetCombinationNum(2));
            for (int lMask = 0; lMask < alMaskNum; ++lMask)
            {
                iGpuProgram* pProgram = apManager->GenerateProgram(2, lMask);
                ASSERT_NE(nullptr, pProgram) << apManager->GenerateProgramName(2, lMask) << "\n"
                                             << mLog.Text();
                EXPECT_EQ(apManager->GenerateProgramName(2, lMask), pProgram->GetName());
                // One-way check: a listed name that no program reads passes unnoticed.
                for (const std::string& sRead : ActiveUniforms(pProgram))
                    EXPECT_TRUE(asetKnown.count(sRead)) << pProgram->GetName() << ": " << sRead;
                // Must come last, as the checks above still read the program.
                apManager->DestroyGeneratedProgram(2, pProgram);
            }
        }
    };
} // namespace

TEST_F(TranslucentWaterDecalSweep, EveryTranslucentMaskOfEveryBlendManager)
{
    // One union for all masks and blend managers; a single program may read just a few of these.
    const std::set<std::string> setKnown = {
        "afAlpha",          "avFogStartAndLength", "afOneMinusFogAlpha",   "afFalloffExp",
        "a_mtxUV",          "afRefractionScale",   "a_mtxInvViewRotation", "avFrenselBiasPow",
        "avRimLightMulPow", "afLightLevel"};
    cMaterialType_Translucent* pType = MakeType<cMaterialType_Translucent>("translucent");
    for (int i = 0; i < kTranslucentBlendManagerNum; ++i)
        SweepRow(pType->GetBlendManager(i), 256, setKnown);
}

TEST_F(TranslucentWaterDecalSweep, EveryWaterMaskWithAndWithoutRefraction)
{
    const std::set<std::string> setKnown(kWaterVarNames.begin(), kWaterVarNames.end());
    for (bool bRefraction : {true, false})
    {
        // Set before MakeType, so each pass builds its type under the new value.
        iRenderer::mbRefractionEnabled = bRefraction;
        SweepRow(MakeType<cMaterialType_Water>("water")->GetProgramManager(), 16, setKnown);
    }
}

TEST_F(TranslucentWaterDecalSweep, EveryDecalMask)
{
    SweepRow(MakeType<cMaterialType_Decal>("decal")->GetProgramManager(), 2, {"a_mtxUV"});
}
