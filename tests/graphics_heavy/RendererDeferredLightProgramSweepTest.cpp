// Every light program combination the renderer can ask for (the shadow map only on spot
// lights; batching never), in every G-buffer layout and at every shadow quality.
#include <string>

#include "RendererDeferredTestScene.h"
#include "graphics/ProgramComboManager.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    class RendererDeferredLightSweep : public DeferredScene
    {
    };
} // namespace

TEST_F(RendererDeferredLightSweep, EveryLightProgramCompilesInEveryConfiguration)
{
    for (const cGBufferLayout& layout : kLayouts)
    {
        for (int lQuality = 0; lQuality <= 2; ++lQuality)
        {
            SCOPED_TRACE(LayoutName(layout) + ", shadow quality " + std::to_string(lQuality));
            ASSERT_TRUE(LoadRendererFor(layout, lQuality));
            cProgramComboManager* pManager = mpRenderer->GetLightProgramManager();
            for (int lMask = 0; lMask < (1 << kDeferredLightFeatureNum); ++lMask)
            {
                if ((lMask & eDeferredLightFeature_UseBatching) != 0)
                    continue;
                if ((lMask & eDeferredLightFeature_UseShadowMap) != 0 &&
                    (lMask & eDeferredLightFeature_LightType_Spot) == 0)
                    continue;
                EXPECT_NE(nullptr, pManager->GenerateProgram(0, lMask))
                    << pManager->GenerateProgramName(0, lMask) << "\n"
                    << mLog.Text();
            }
        }
    }
}
