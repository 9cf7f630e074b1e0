/*
 * Builds a flat quad around the origin in the XY plane, facing +Z, as a new dynamic vertex buffer,
 * and writes single columns of a matrix.
 */
#include "scene/SceneQuad.h"

#include "graphics/Color.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/VertexBuffer.h"

namespace vyr
{
    // Returns null without a graphics object or when the buffer can't be created. No pointer to
    // the result is kept here. alReserveIdxSize only goes to the buffer's creation; the indices
    // come from avIndices.
    iVertexBuffer* CreateSceneQuadBuffer(iLowLevelGraphics* apLowLevelGraphics,
                                         const cVector2f& avSize, bool abTexVDown,
                                         const std::vector<unsigned int>& avIndices,
                                         int alReserveIdxSize)
    {
        if (apLowLevelGraphics == nullptr)
            return nullptr;
        iVertexBuffer* pVtxBuffer = apLowLevelGraphics->CreateVertexBuffer(
            eVertexBufferType_Hardware, eVertexBufferDrawType_Tri, eVertexBufferUsageType_Dynamic,
            kSceneQuadCornerNum, alReserveIdxSize);
        if (pVtxBuffer == nullptr)
            return nullptr;

        pVtxBuffer->CreateElementArray(eVertexBufferElement_Position,
                                       eVertexBufferElementFormat_Float, 4);
        pVtxBuffer->CreateElementArray(eVertexBufferElement_Normal,
                                       eVertexBufferElementFormat_Float, 3);
        pVtxBuffer->CreateElementArray(eVertexBufferElement_Color0,
                                       eVertexBufferElementFormat_Float, 4);
        pVtxBuffer->CreateElementArray(eVertexBufferElement_Texture0,
                                       eVertexBufferElementFormat_Float, 3);

        // The corner signs scale half the size: size (4, 2) gives vHalf (2, 1), so signs (-1, 1)
        // land at (-2, 1, 0).
        const cVector2f vHalf = avSize * 0.5f;
        for (int i = 0; i < kSceneQuadCornerNum; ++i)
        {
            const float fX = kSceneQuadCornerSign[i][0];
            const float fY = kSceneQuadCornerSign[i][1];
            // With abTexVDown the lower corners get V = 1, otherwise the upper ones do.
            const bool bVOne = abTexVDown ? fY < 0 : fY > 0;
            pVtxBuffer->AddVertexVec4f(eVertexBufferElement_Position,
                                       cVector3f(fX * vHalf.x, fY * vHalf.y, 0), 1);
            pVtxBuffer->AddVertexVec3f(eVertexBufferElement_Normal, cVector3f(0, 0, 1));
            pVtxBuffer->AddVertexColor(eVertexBufferElement_Color0, cColor(1, 1, 1, 1));
            pVtxBuffer->AddVertexVec3f(eVertexBufferElement_Texture0,
                                       cVector3f(fX > 0 ? 1.0f : 0.0f, bVOne ? 1.0f : 0.0f, 0));
        }

        // Indices are not checked, so each must be below kSceneQuadCornerNum.
        for (unsigned int lIdx : avIndices)
            pVtxBuffer->AddIndex(lIdx);

        // Must come last: tangents are worked out from the finished vertices and triangles.
        pVtxBuffer->Compile(eVertexCompileFlag_CreateTangents);
        return pVtxBuffer;
    }

    // Row 3 is left alone. Columns 0 to 2 hold the axes and column 3 the translation; alCol is not
    // checked.
    void SetSceneMatrixColumn(cMatrixf& a_mtx, int alCol, const cVector3f& avVec)
    {
        a_mtx.m[0][alCol] = avVec.x;
        a_mtx.m[1][alCol] = avVec.y;
        a_mtx.m[2][alCol] = avVec.z;
    }
} // namespace vyr
