#pragma once
// The centred, camera-facing quad that beams and billboards draw: four corners in one fixed
// order, so code that rewrites positions, colours or texture coordinates later can index them.
#include <vector>

#include "math/MathTypes.h"

namespace vyr
{
    class iLowLevelGraphics;
    class iVertexBuffer;

    const int kSceneQuadCornerNum = 4;

    // Corner signs (x, y), in vertex order.
    const float kSceneQuadCornerSign[kSceneQuadCornerNum][2] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};

    // Dynamic buffer with position (4 floats), normal (3), colour (4) and texture (3), sized
    // avSize around the origin in the xy plane, facing +z, white. Texture u is 1 on the +x side;
    // v is 1 on the +y side, or on the -y side with abTexVDown. The indices are added and the
    // buffer compiled with tangents. Null without a device or when it makes no buffer.
    iVertexBuffer* CreateSceneQuadBuffer(iLowLevelGraphics* apLowLevelGraphics,
                                         const cVector2f& avSize, bool abTexVDown,
                                         const std::vector<unsigned int>& avIndices,
                                         int alReserveIdxSize);

    // Writes avVec into the first three rows of column alCol.
    void SetSceneMatrixColumn(cMatrixf& a_mtx, int alCol, const cVector3f& avVec);
} // namespace vyr
