// Culling a level's worth of object boxes against a camera frustum.
#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace vyr;

namespace
{
    // Also the factor that turns iterations into boxes in the reported item rate.
    constexpr int kBoxCount = 10000;
    const float kPi = 3.14159265f;

    // A camera in the middle of a 400 x 400 m area, slightly raised and turned, with boxes of
    // every size from props to rooms scattered around it: most fall outside, a fair share inside
    // and some across the planes.
    struct sScene
    {
        sScene()
        {
            // The field of view is given in radians: 70 degrees becomes about 1.222.
            const float fNear = 0.1f, fFar = 150.0f, fFov = kPi * 70.0f / 180.0f;
            const float fAspect = 16.0f / 9.0f;
            const cVector3f vEye(3, 1.7f, -5);
            // The rotation is the right-hand factor, so it is applied first and the translation
            // then places the turned camera at vEye. Swapping the two would swing the eye point
            // around the origin.
            const cMatrixf mtxCamera = cMath::MatrixMul(
                cMath::MatrixTranslate(vEye),
                cMath::MatrixRotate(cVector3f(-0.15f, 0.6f, 0), eEulerRotationOrder_XYZ));
            const cMatrixf mtxProj =
                cMath::MatrixPerspectiveProjection(fNear, fFar, fFov, fAspect, false);
            // The frustum takes the view matrix, which is the inverse of the camera's world
            // matrix.
            mFrustum.SetupPerspectiveProj(mtxProj, cMath::MatrixInverse(mtxCamera), fFar, fNear,
                                          fFov, fAspect, vEye);

            // The fixed seed makes runs of one build repeatable. The distributions and the order
            // in which the arguments below draw their numbers are left to the toolchain, so the
            // counts may differ between builds.
            std::mt19937 rng(4711);
            std::uniform_real_distribution<float> place(-200.0f, 200.0f);
            std::uniform_real_distribution<float> height(-5.0f, 30.0f);
            std::uniform_real_distribution<float> size(0.2f, 12.0f);
            std::uniform_real_distribution<float> angle(-kPi, kPi);

            mvBoxes.resize(kBoxCount);
            for (cBoundingVolume& bv : mvBoxes)
            {
                // The height is half a draw, so boxes are 0.2 to 12 wide and deep but 0.1 to 6
                // high.
                bv.SetSize(cVector3f(size(rng), size(rng) * 0.5f, size(rng)));
                // Any turn about y, but at most a tenth of pi (about 0.31 radians) about z, so
                // boxes stay roughly upright.
                cMatrixf mtxWorld = cMath::MatrixRotate(cVector3f(0, angle(rng), angle(rng) * 0.1f),
                                                        eEulerRotationOrder_XYZ);
                mtxWorld.SetTranslation(cVector3f(place(rng), height(rng), place(rng)));
                bv.SetTransform(mtxWorld);
                // The world boxes are cached on the first read; a scene's objects are too.
                bv.GetMin();
                bv.GetRadius();
            }

            // The collision result is used directly as the index into mlCount.
            for (cBoundingVolume& bv : mvBoxes)
                ++mlCount[mFrustum.CollideBoundingVolume(&bv)];
            // All three outcomes have to occur, otherwise the timing would miss one of the paths
            // through the test. Changing the camera or the ranges above can trip this.
            if (mlCount[eCollision_Inside] == 0 || mlCount[eCollision_Outside] == 0 ||
                mlCount[eCollision_Intersect] == 0)
            {
                std::fprintf(stderr, "math_frustum: the scene lacks a kind of box (%d/%d/%d)\n",
                             mlCount[eCollision_Inside], mlCount[eCollision_Outside],
                             mlCount[eCollision_Intersect]);
                std::abort();
            }
        }

        cFrustum mFrustum;
        std::vector<cBoundingVolume> mvBoxes;
        int mlCount[eCollision_LastEnum] = {0, 0, 0};
    };

    void BM_FrustumCollideBoundingVolume(benchmark::State& state)
    {
        // Static, because the library may call this function several times while it looks for an
        // iteration count; the scene is built once and outside the timed loop.
        static sScene scene;
        for (auto _ : state)
        {
            int lVisible = 0;
            // Adds one for each box that is inside or intersecting. The sum gives the loop a
            // result that DoNotOptimize can keep alive.
            for (cBoundingVolume& bv : scene.mvBoxes)
                lVisible += scene.mFrustum.CollideBoundingVolume(&bv) != eCollision_Outside;
            benchmark::DoNotOptimize(lVisible);
        }
        state.SetItemsProcessed(state.iterations() * kBoxCount);
        // These counts come from the pass in the constructor, not from the timed loop, and
        // describe the mix of boxes behind the timing.
        state.counters["inside"] = scene.mlCount[eCollision_Inside];
        state.counters["outside"] = scene.mlCount[eCollision_Outside];
        state.counters["intersect"] = scene.mlCount[eCollision_Intersect];
    }
    BENCHMARK(BM_FrustumCollideBoundingVolume)->Unit(benchmark::kMicrosecond);
} // namespace
