/*
 * Gives the render trees a line colour per depth and a common graphics state for drawing their
 * boxes.
 */
#include "scene/RenderableContainerDebug.h"

#include "graphics/LowLevelGraphics.h"

namespace vyr
{
    namespace
    {
        const cColor LevelColor[10] = {cColor(1, 1, 1, 1),    cColor(1, 0, 1, 1),
                                       cColor(1, 1, 0, 1),    cColor(0, 1, 1, 1),
                                       cColor(0, 0, 1, 1),    cColor(0, 1, 0, 1),
                                       cColor(1, 0, 0, 1),    cColor(1, 0.5f, 1, 1),
                                       cColor(1, 1, 0.5f, 1), cColor(1, 0.5f, 0.5f, 1)};
    } // namespace

    // Colours repeat after ten levels: depth 12 uses entry 2, yellow. The depth must not be
    // negative.
    cColor ContainerDebugLevelColor(int alDepth)
    {
        return LevelColor[alDepth % 10];
    }

    void SetupContainerDebugState(iLowLevelGraphics* apLowLevel)
    {
        apLowLevel->SetDepthTestActive(true);
        // Boxes are still hidden by nearer geometry but leave the depth buffer unchanged.
        apLowLevel->SetDepthWriteActive(false);
        apLowLevel->SetBlendActive(false);
        for (unsigned int i = 0; i < 8; ++i)
            apLowLevel->SetTexture(i, nullptr);
    }
} // namespace vyr
