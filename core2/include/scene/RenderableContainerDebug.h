#pragma once
// What the debug drawing of both box trees shares: the colour per tree level and the device
// state the boxes are drawn with.
#include "graphics/Color.h"

namespace vyr
{
    class iLowLevelGraphics;

    // Ten colours, repeating by depth.
    cColor ContainerDebugLevelColor(int alDepth);
    // Depth test on, depth write off, no blending, no textures; the caller keeps its matrices.
    void SetupContainerDebugState(iLowLevelGraphics* apLowLevel);
} // namespace vyr
