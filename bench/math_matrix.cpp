// Matrix products and the general inverse, next to the same operations written with glm so
// that the engine's own versions have a yardstick. glm is used here and nowhere else.
#include "math/Math.h"

#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace vyr;

namespace
{
    // Enough distinct inputs that nothing folds, few enough to stay in the first-level cache.
    constexpr int kCount = 256;

    // The engine's matrix is indexed row first, so the indices swap on the way: m[0][3] ends up in
    // g[3][0]. The mathematical matrix stays the same, which lets products be compared without a
    // transpose.
    glm::mat4 ToGlm(const cMatrixf& aM)
    {
        // glm is column-major: column c, row r.
        glm::mat4 g(1.0f);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                g[c][r] = aM.m[r][c];
        return g;
    }

    // The tolerance is absolute near zero and relative for large values: with afA at 0 it is
    // 0.001, with afA at 100 it is 0.101. A plain absolute limit would be too strict for the large
    // translation terms.
    void CheckNear(float afA, float afB, const char* asWhat)
    {
        if (std::fabs(afA - afB) > 1e-3f * (1.0f + std::fabs(afA)))
        {
            std::fprintf(stderr, "math_matrix: engine and glm disagree in %s (%g vs %g)\n", asWhat,
                         afA, afB);
            std::abort();
        }
    }

    // Compares all 16 elements with the same index swap as ToGlm, and the first mismatch ends the
    // program.
    void CheckSame(const cMatrixf& aM, const glm::mat4& aG, const char* asWhat)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                CheckNear(aM.m[r][c], aG[c][r], asWhat);
    }

    // Rotation, non-uniform scale and translation: what scene nodes and bones carry.
    struct sInputs
    {
        // Builds the engine's inputs, converts them to glm, then checks every operation that gets
        // timed. A mismatch aborts, so no timing is reported for operations that disagree.
        sInputs()
        {
            for (int i = 0; i < kCount; ++i)
            {
                const float f = static_cast<float>(i);
                // The modulo walks through the Euler orders in turn, so the rotations are not all
                // composed the same way.
                const cMatrixf mtxRot = cMath::MatrixRotate(
                    cVector3f(0.1f + f * 0.37f, -0.7f + f * 0.11f, 1.3f - f * 0.23f),
                    static_cast<eEulerRotationOrder>(i % eEulerRotationOrder_LastEnum));
                // The factors repeat with periods 7, 3 and 5 and stay well above zero: x runs from
                // 0.5 to 2, y from 1 to 2, z from 0.8 to 2. For i = 9 they are 1.0, 1.0 and 0.8. A
                // zero factor would make the matrix singular and the inverse below meaningless.
                const cMatrixf mtxScale = cMath::MatrixScale(cVector3f(
                    0.5f + (i % 7) * 0.25f, 1.0f + (i % 3) * 0.5f, 2.0f - (i % 5) * 0.3f));
                cMatrixf m = cMath::MatrixMul(mtxRot, mtxScale);
                // Set after the product, so the offset is neither rotated nor scaled. It runs from
                // (-40, 3, 0) at i = 0 to (87.5, -22.5, 63.75) at i = 255.
                m.SetTranslation(cVector3f(f * 0.5f - 40.0f, 3.0f - f * 0.1f, f * 0.25f));

                mvA.push_back(m);
                mvInv.push_back(cMath::MatrixInverse(m));
                mvVec.push_back(cVector3f(f * 0.3f - 20.0f, 1.0f + (i % 11), 5.0f - f * 0.05f));
            }
            // The right-hand factors: a second, different set of affine matrices.
            for (int i = 0; i < kCount; ++i)
                mvB.push_back(mvInv[(i + 1) % kCount]);
            for (int i = 0; i < kCount; ++i)
            {
                // Converted from the finished engine values and not computed again with glm, so
                // both libraries start from the same numbers.
                mvGA.push_back(ToGlm(mvA[i]));
                mvGB.push_back(ToGlm(mvB[i]));
                mvGVec.push_back(glm::vec3(mvVec[i].x, mvVec[i].y, mvVec[i].z));
            }

            // Both sides must compute the same thing for the comparison to mean anything.
            for (int i = 0; i < kCount; ++i)
            {
                CheckSame(cMath::MatrixMul(mvA[i], mvB[i]), mvGA[i] * mvGB[i], "MatrixMul");
                const cVector3f vE = cMath::MatrixMul(mvA[i], mvVec[i]);
                // The w of 1 makes glm treat the vector as a point and add the translation, as the
                // engine's vector product must do to pass the checks below.
                const glm::vec3 vG = glm::vec3(mvGA[i] * glm::vec4(mvGVec[i], 1.0f));
                CheckNear(vE.x, vG.x, "MatrixMul(vector)");
                CheckNear(vE.y, vG.y, "MatrixMul(vector)");
                CheckNear(vE.z, vG.z, "MatrixMul(vector)");
                CheckSame(cMath::MatrixInverse(mvA[i]), glm::inverse(mvGA[i]), "MatrixInverse");
            }
        }

        // Arrays with the same index belong together: mvGA, mvGB and mvGVec mirror mvA, mvB and
        // mvVec. mvB[i] is the inverse of mvA[i + 1], with the last entry wrapping to the inverse
        // of mvA[0], so mvA[i] * mvB[i] does not collapse to the identity.
        std::vector<cMatrixf> mvA, mvB, mvInv;
        std::vector<cVector3f> mvVec;
        std::vector<glm::mat4> mvGA, mvGB;
        std::vector<glm::vec3> mvGVec;
    };

    // Shared by all benchmarks below. The first call builds and checks the inputs, later calls
    // return the same object.
    const sInputs& Inputs()
    {
        static const sInputs inputs;
        return inputs;
    }

    //------------------------------------------------------------------

    void BM_MatrixMul_Engine(benchmark::State& state)
    {
        // Fetched before the loop, so that building and checking the inputs never falls into the
        // timed part. The output buffer is allocated up front for the same reason.
        const sInputs& in = Inputs();
        std::vector<cMatrixf> vOut(kCount);
        for (auto _ : state)
        {
            for (int i = 0; i < kCount; ++i)
                vOut[i] = cMath::MatrixMul(in.mvA[i], in.mvB[i]);
            // Handing out the buffer's address and then clobbering memory makes the compiler
            // assume that the results are read, so it cannot drop the stores or the products
            // behind them.
            benchmark::DoNotOptimize(vOut.data());
            benchmark::ClobberMemory();
        }
        // Counts single products, which makes the reported rate comparable between the engine and
        // glm variants.
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_MatrixMul_Engine);

    void BM_MatrixMul_Glm(benchmark::State& state)
    {
        const sInputs& in = Inputs();
        std::vector<glm::mat4> vOut(kCount);
        for (auto _ : state)
        {
            for (int i = 0; i < kCount; ++i)
                vOut[i] = in.mvGA[i] * in.mvGB[i];
            benchmark::DoNotOptimize(vOut.data());
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_MatrixMul_Glm);

    //------------------------------------------------------------------

    void BM_MatrixMulVector_Engine(benchmark::State& state)
    {
        const sInputs& in = Inputs();
        std::vector<cVector3f> vOut(kCount);
        for (auto _ : state)
        {
            for (int i = 0; i < kCount; ++i)
                vOut[i] = cMath::MatrixMul(in.mvA[i], in.mvVec[i]);
            benchmark::DoNotOptimize(vOut.data());
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_MatrixMulVector_Engine);

    void BM_MatrixMulVector_Glm(benchmark::State& state)
    {
        const sInputs& in = Inputs();
        std::vector<glm::vec3> vOut(kCount);
        for (auto _ : state)
        {
            // Widening to four components and cutting back to three is part of glm's timed cost,
            // since glm multiplies a 4 x 4 matrix by a vec4.
            for (int i = 0; i < kCount; ++i)
                vOut[i] = glm::vec3(in.mvGA[i] * glm::vec4(in.mvGVec[i], 1.0f));
            benchmark::DoNotOptimize(vOut.data());
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_MatrixMulVector_Glm);

    // Both in turn within each iteration, so that a busy machine slows both alike; "ratio" is
    // the median of engine time over glm time across the iterations.
    void BM_MatrixMulVector_EngineOverGlm(benchmark::State& state)
    {
        // Two separate benchmarks run at different moments and can meet a different machine load.
        // Here each iteration yields a ratio of its own from two neighbouring stretches.
        const sInputs& in = Inputs();
        std::vector<cVector3f> vOut(kCount);
        std::vector<glm::vec3> vGOut(kCount);
        std::vector<double> vRatios;
        typedef std::chrono::steady_clock tClock;
        // Each stretch covers 32 * 256 = 8192 products, so that it is long compared with the cost
        // and resolution of reading the clock.
        const int kRounds = 32;
        for (auto _ : state)
        {
            const tClock::time_point t0 = tClock::now();
            for (int lRound = 0; lRound < kRounds; ++lRound)
            {
                for (int i = 0; i < kCount; ++i)
                    vOut[i] = cMath::MatrixMul(in.mvA[i], in.mvVec[i]);
                benchmark::DoNotOptimize(vOut.data());
                benchmark::ClobberMemory();
            }
            // One reading ends the engine's stretch and starts glm's, so nothing lies between the
            // two.
            const tClock::time_point t1 = tClock::now();
            for (int lRound = 0; lRound < kRounds; ++lRound)
            {
                for (int i = 0; i < kCount; ++i)
                    vGOut[i] = glm::vec3(in.mvGA[i] * glm::vec4(in.mvGVec[i], 1.0f));
                benchmark::DoNotOptimize(vGOut.data());
                benchmark::ClobberMemory();
            }
            const tClock::time_point t2 = tClock::now();
            const double fGlm = std::chrono::duration<double>(t2 - t1).count();
            // A clock too coarse to see the glm stretch gives zero; that iteration is left out,
            // since dividing by it would give no usable ratio.
            if (fGlm > 0)
                vRatios.push_back(std::chrono::duration<double>(t1 - t0).count() / fGlm);
        }
        // If no iteration gave a usable ratio, the counter is not reported at all.
        if (!vRatios.empty())
        {
            // The median needs sorted values and is barely moved by a few disturbed iterations.
            // With an even number it takes the upper of the middle two: of 4 ratios, the one at
            // index 2. Below 1 the engine was faster.
            std::sort(vRatios.begin(), vRatios.end());
            state.counters["ratio"] = vRatios[vRatios.size() / 2];
        }
        // The factor 2 counts both libraries: 256 * 32 * 2 = 16384 products per iteration.
        state.SetItemsProcessed(state.iterations() * kCount * kRounds * 2);
    }
    BENCHMARK(BM_MatrixMulVector_EngineOverGlm);

    //------------------------------------------------------------------

    void BM_MatrixInverse_Engine(benchmark::State& state)
    {
        const sInputs& in = Inputs();
        std::vector<cMatrixf> vOut(kCount);
        for (auto _ : state)
        {
            // Inverts mvA afresh each time; the stored mvInv would hide the work being measured.
            for (int i = 0; i < kCount; ++i)
                vOut[i] = cMath::MatrixInverse(in.mvA[i]);
            benchmark::DoNotOptimize(vOut.data());
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_MatrixInverse_Engine);

    void BM_MatrixInverse_Glm(benchmark::State& state)
    {
        const sInputs& in = Inputs();
        std::vector<glm::mat4> vOut(kCount);
        for (auto _ : state)
        {
            // glm::inverse is the general 4 x 4 inverse, so it does not profit from these matrices
            // being affine.
            for (int i = 0; i < kCount; ++i)
                vOut[i] = glm::inverse(in.mvGA[i]);
            benchmark::DoNotOptimize(vOut.data());
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_MatrixInverse_Glm);
} // namespace
