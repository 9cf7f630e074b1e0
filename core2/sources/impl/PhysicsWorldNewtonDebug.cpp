// Debug outlines of kit shapes: each polygon the kit reports becomes a closed line loop.
#include "graphics/Color.h"
#include "graphics/LowLevelGraphics.h"
#include "impl/CollideShapeNewton.h"
#include "impl/NewtonHelpers.h"
#include "impl/PhysicsWorldNewton.h"

namespace vyr
{
    namespace
    {
        // Passed through the walk's user data, so nested or interleaved walks stay apart.
        struct cDebugDraw
        {
            // Borrowed for the length of one RenderShapeDebugGeometry call; nothing here deletes
            // it.
            iLowLevelGraphics* mpLowLevel;
            cColor mColor;
        };

        void RenderDebugPolygon(void* apUserData, int alVertexCount, const float* apFaceVertices,
                                int alFaceId)
        {
            (void)alFaceId;
            // A single point gives no line, and with zero vertices the starting corner below would
            // be read from index -1.
            if (alVertexCount < 2)
                return;
            cDebugDraw* pDraw = static_cast<cDebugDraw*>(apUserData);
            auto Corner = [apFaceVertices](int alIdx)
            {
                // Corners are packed as three floats each, so corner 2 starts at float 6.
                const float* p = apFaceVertices + alIdx * 3;
                return cVector3f(p[0], p[1], p[2]);
            };
            // Starting from the last corner closes the loop without an extra line afterwards: four
            // corners draw 3-0, 0-1, 1-2 and 2-3.
            cVector3f vLast = Corner(alVertexCount - 1);
            for (int i = 0; i < alVertexCount; ++i)
            {
                const cVector3f vCorner = Corner(i);
                pDraw->mpLowLevel->DrawLine(vLast, vCorner, pDraw->mColor);
                vLast = vCorner;
            }
        }
    } // namespace

    void cPhysicsWorldNewton::RenderShapeDebugGeometry(iCollideShape* apShape,
                                                       const cMatrixf& a_mtxTransform,
                                                       iLowLevelGraphics* apLowLevel,
                                                       const cColor& aColor)
    {
        if (apShape == nullptr || apLowLevel == nullptr)
            return;
        // The cast is unchecked, so the shape must be one made by the Newton implementation.
        NewtonCollision* pCollision =
            static_cast<cCollideShapeNewton*>(apShape)->GetNewtonCollision();
        if (pCollision == nullptr)
            return;
        // Lives on this stack frame, which is enough because the walk makes its calls to
        // RenderDebugPolygon before it returns.
        cDebugDraw draw{apLowLevel, aColor};
        const cMatrixf mtxKit = ToNewtonMatrix(a_mtxTransform);
        NewtonCollisionForEachPolygonDo(pCollision, mtxKit.v, RenderDebugPolygon, &draw);
    }
} // namespace vyr
