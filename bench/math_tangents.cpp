// Tangent generation for a large imported mesh with texture seams, next to the plain pairwise
// seam pass it replaces (kept here as the reference the grouped pass must match exactly).
#include "math/Math.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

using namespace vyr;

namespace
{
    // The fourth float is the w that AddVertex writes. Pos steps over it, and the engine is told
    // of it through its stride argument.
    constexpr int kStride = 4;     // position floats per vertex, as in the vertex buffers
    constexpr int kChartCells = 8; // cells per side of one texture chart

    // A rolling terrain cut into square texture charts. Each chart has its own vertices, so every
    // chart border is a seam: two (four at chart corners) vertices with one position and one
    // normal but different texture coordinates. Every third chart is mirrored in u, so some
    // seams join tangents that point the same way and others join opposite ones.
    struct sMesh
    {
        // Picks the number of charts per side whose total comes closest to the target. A chart has
        // 9 * 9 = 81 vertices: for 20000, sqrt(20000 / 81) is about 15.7, so 16 charts per side
        // and 20736 vertices; for 100000 it is 35 per side and 99225 vertices.
        explicit sMesh(int alTargetVertices)
        {
            const int lChartVtx = (kChartCells + 1) * (kChartCells + 1);
            mlCharts = static_cast<int>(
                std::lround(std::sqrt(static_cast<double>(alTargetVertices) / lChartVtx)));
            // Targets of 20 or less round to zero charts, which would leave the mesh empty.
            if (mlCharts < 1)
                mlCharts = 1;

            for (int cy = 0; cy < mlCharts; ++cy)
            {
                for (int cx = 0; cx < mlCharts; ++cx)
                {
                    // Charts are numbered row by row; with 16 per side, the chart at cy = 1, cx =
                    // 2 has number 18 and is mirrored.
                    const bool bMirror = (cy * mlCharts + cx) % 3 == 0;
                    // Has to be read before the chart's vertices are added, as its indices count
                    // from here.
                    const unsigned int lBase = static_cast<unsigned int>(VertexNum());
                    // Runs up to and including kChartCells, because 8 cells need 9 vertices per
                    // side.
                    for (int y = 0; y <= kChartCells; ++y)
                    {
                        for (int x = 0; x <= kChartCells; ++x)
                        {
                            const float fU = static_cast<float>(x) / kChartCells;
                            const float fV = static_cast<float>(y) / kChartCells;
                            // The position uses the global grid while u and v restart in every
                            // chart. The last column of one chart (0 * 8 + 8) and the first of the
                            // next (1 * 8 + 0) both give grid x 8, which creates the seam.
                            AddVertex(cx * kChartCells + x, cy * kChartCells + y,
                                      bMirror ? 1.0f - fU : fU, fV);
                        }
                    }
                    for (int y = 0; y < kChartCells; ++y)
                    {
                        for (int x = 0; x < kChartCells; ++x)
                        {
                            // Vertices lie row by row, 9 to a row. For x = 2, y = 1 in the first
                            // chart the corners are 11, 12, 20 and 21.
                            const unsigned int l00 = lBase + y * (kChartCells + 1) + x;
                            const unsigned int l10 = l00 + 1;
                            const unsigned int l01 = l00 + kChartCells + 1;
                            const unsigned int l11 = l01 + 1;
                            // Two triangles that share the diagonal from l10 to l01 and wind the
                            // same way.
                            mvIndices.insert(mvIndices.end(), {l00, l01, l10, l10, l01, l11});
                        }
                    }
                }
            }
        }

        // Derived from the normals, which hold exactly three floats per vertex, whereas positions
        // hold four.
        int VertexNum() const { return static_cast<int>(mvNormals.size() / 3); }
        int IndexNum() const { return static_cast<int>(mvIndices.size()); }

        // Position and normal come from the global grid point alone, so seam copies agree exactly.
        void AddVertex(int alGX, int alGY, float afU, float afV)
        {
            // The second grid axis becomes world z, as y is the height.
            const float fX = static_cast<float>(alGX), fZ = static_cast<float>(alGY);
            const float fY = 3.0f * std::sin(fX * 0.1f) * std::cos(fZ * 0.13f);
            mvPositions.insert(mvPositions.end(), {fX, fY, fZ, 1.0f});

            // The normal of a height field is (-dY/dx, 1, -dY/dz). With height 3 * sin(0.1x) *
            // cos(0.13z) the slopes have the factors 3 * 0.1 = 0.3 and 3 * 0.13 = 0.39, so these
            // constants must change together with the height formula.
            cVector3f vNormal(-0.3f * std::cos(fX * 0.1f) * std::cos(fZ * 0.13f), 1.0f,
                              0.39f * std::sin(fX * 0.1f) * std::sin(fZ * 0.13f));
            vNormal.Normalize();
            mvNormals.insert(mvNormals.end(), {vNormal.x, vNormal.y, vNormal.z});
            // Texture coordinates take three floats per vertex, the third unused; the reference
            // steps through them by three.
            mvTexCoords.insert(mvTexCoords.end(), {afU, afV, 0.0f});
        }

        // Charts per side, so the mesh has the square of this many.
        int mlCharts = 0;
        std::vector<float> mvPositions;
        std::vector<float> mvNormals;
        std::vector<float> mvTexCoords;
        std::vector<unsigned int> mvIndices;
    };

    //------------------------------------------------------------------

    cVector3f Pos(const float* apVertices, int alStride, unsigned int alIdx)
    {
        // Widened to size_t before multiplying, so the offset is not computed in 32 bits on a
        // 64-bit platform.
        const float* p = apVertices + static_cast<size_t>(alStride) * alIdx;
        return cVector3f(p[0], p[1], p[2]);
    }

    // For tightly packed arrays of three floats, such as the normals.
    cVector3f Vec3(const float* apArray, int alIdx)
    {
        const float* p = apArray + static_cast<size_t>(3) * alIdx;
        return cVector3f(p[0], p[1], p[2]);
    }

    // The tangent algorithm as first written: per-triangle directions summed per vertex, then
    // every pair i < j with exactly equal position and normal shares its sums unless they point
    // opposite, then orthogonalise and store the handedness.
    void QuadraticTangents(float* apDest, const unsigned int* apIndices, int alIndexNum,
                           const float* apVertices, int alStride, const float* apTex,
                           const float* apNormals, int alVertexNum)
    {
        std::vector<cVector3f> vT(alVertexNum), vB(alVertexNum);
        // Indices left over after the last full triangle are ignored.
        for (int i = 0; i + 2 < alIndexNum; i += 3)
        {
            const unsigned int l1 = apIndices[i], l2 = apIndices[i + 1], l3 = apIndices[i + 2];
            const cVector3f vEdge1 = Pos(apVertices, alStride, l2) - Pos(apVertices, alStride, l1);
            const cVector3f vEdge2 = Pos(apVertices, alStride, l3) - Pos(apVertices, alStride, l1);
            const float* pT1 = apTex + static_cast<size_t>(3) * l1;
            const float* pT2 = apTex + static_cast<size_t>(3) * l2;
            const float* pT3 = apTex + static_cast<size_t>(3) * l3;
            const float fS1 = pT2[0] - pT1[0], fS2 = pT3[0] - pT1[0];
            const float fT1 = pT2[1] - pT1[1], fT2 = pT3[1] - pT1[1];
            // Inverse determinant of the texture-space edges, so each triangle needs a non-zero
            // area there. In a plain chart the first triangle of a cell has edges (0, 1/8) and
            // (1/8, 0), giving fR = -64 and vSDir = 8 * vEdge2. In a mirrored chart fS2 changes
            // sign, fR is 64 and vSDir turns to -8 * vEdge2, while vTDir stays 8 * vEdge1.
            const float fR = 1.0f / (fS1 * fT2 - fS2 * fT1);
            const cVector3f vSDir = (vEdge1 * fT2 - vEdge2 * fT1) * fR;
            const cVector3f vTDir = (vEdge2 * fS1 - vEdge1 * fS2) * fR;
            for (unsigned int lIdx : {l1, l2, l3})
            {
                // The sums are not normalised, so triangles with longer directions weigh more.
                vT[lIdx] += vSDir;
                vB[lIdx] += vTDir;
            }
        }

        // Visits every pair, which for 20736 vertices is about 215 million comparisons and for
        // 99225 about 4.9 billion.
        for (int i = 0; i < alVertexNum; ++i)
        {
            const cVector3f vPosI = Pos(apVertices, alStride, i);
            const cVector3f vNrmI = Vec3(apNormals, i);
            for (int j = i + 1; j < alVertexNum; ++j)
            {
                if (!(Pos(apVertices, alStride, j) == vPosI) || !(Vec3(apNormals, j) == vNrmI))
                    continue;
                // Both sums are copied first, so each side receives the other's value from before
                // this pair. The result still depends on pair order: three copies that each hold 1
                // become 2, 2, 1, then 3, 2, 3, then 3, 5, 5. A faster pass has to keep this order
                // to match bit for bit.
                const cVector3f vTi = vT[i], vTj = vT[j], vBi = vB[i], vBj = vB[j];
                // The dot product is of unnormalised sums, so the limit of -1 is not an angle:
                // slightly opposed or short vectors still share. Across a mirrored seam the
                // directions are several units long and opposite, which falls far below it.
                if (cMath::Vector3Dot(vTi, vTj) >= -1.0f)
                {
                    vT[j] += vTi;
                    vT[i] += vTj;
                }
                // Tested apart from the tangents, because at a mirrored seam the tangents oppose
                // each other while these directions agree and are still shared.
                if (cMath::Vector3Dot(vBi, vBj) >= -1.0f)
                {
                    vB[j] += vBi;
                    vB[i] += vBj;
                }
            }
        }

        for (int i = 0; i < alVertexNum; ++i)
        {
            const cVector3f vNormal = Vec3(apNormals, i);
            // Removes the part along the normal, which assumes a normal of unit length.
            cVector3f vTangent = vT[i] - vNormal * cMath::Vector3Dot(vNormal, vT[i]);
            vTangent.Normalize();
            float* pDest = apDest + static_cast<size_t>(4) * i;
            pDest[0] = vTangent.x;
            pDest[1] = vTangent.y;
            pDest[2] = vTangent.z;
            // The raw sum can be used in the cross product, since its part along the normal
            // contributes nothing. Mirroring flips vT but not vB and so flips the sign; a result
            // of exactly zero counts as 1.
            pDest[3] =
                cMath::Vector3Dot(cMath::Vector3Cross(vNormal, vT[i]), vB[i]) < 0.0f ? -1.0f : 1.0f;
        }
    }

    // Returns four floats per vertex: the tangent and its handedness. ReferenceTangents uses the
    // same layout and inputs, so the two results can be compared as raw memory.
    std::vector<float> EngineTangents(const sMesh& aMesh)
    {
        std::vector<float> vOut(static_cast<size_t>(4) * aMesh.VertexNum());
        cMath::CreateTriTangentVectors(vOut.data(), aMesh.mvIndices.data(), aMesh.IndexNum(),
                                       aMesh.mvPositions.data(), kStride, aMesh.mvTexCoords.data(),
                                       aMesh.mvNormals.data(), aMesh.VertexNum());
        return vOut;
    }

    std::vector<float> ReferenceTangents(const sMesh& aMesh)
    {
        std::vector<float> vOut(static_cast<size_t>(4) * aMesh.VertexNum());
        QuadraticTangents(vOut.data(), aMesh.mvIndices.data(), aMesh.IndexNum(),
                          aMesh.mvPositions.data(), kStride, aMesh.mvTexCoords.data(),
                          aMesh.mvNormals.data(), aMesh.VertexNum());
        return vOut;
    }

    // Meshes by target size; the smaller one is checked once against the reference, bit for bit,
    // so the two timings compare equal work.
    const sMesh& Mesh(int alTargetVertices)
    {
        // References into a std::map stay valid when more meshes are inserted, so earlier callers
        // can keep theirs.
        static std::map<int, sMesh> mapMeshes;
        auto it = mapMeshes.find(alTargetVertices);
        if (it != mapMeshes.end())
            return it->second;

        const sMesh& mesh =
            mapMeshes.emplace(alTargetVertices, sMesh(alTargetVertices)).first->second;
        // The reference takes quadratic time; the 100000 mesh would need about 23 times as many
        // comparisons for a check.
        if (alTargetVertices <= 20000)
        {
            const std::vector<float> vEngine = EngineTangents(mesh);
            const std::vector<float> vReference = ReferenceTangents(mesh);
            int lMirrored = 0;
            for (size_t i = 0; i < vEngine.size(); i += 4)
                lMirrored += vEngine[i + 3] < 0;
            // Compares bits and not values, so even 0 and -0 count as different.
            if (std::memcmp(vEngine.data(), vReference.data(), vEngine.size() * sizeof(float)) != 0)
            {
                for (size_t i = 0; i < vEngine.size(); ++i)
                {
                    // Finds the first differing float for the message: index 51 is vertex 12,
                    // component 3.
                    if (std::memcmp(&vEngine[i], &vReference[i], sizeof(float)) != 0)
                    {
                        std::fprintf(stderr,
                                     "math_tangents: engine and reference differ at vertex %zu "
                                     "component %zu (%.9g vs %.9g)\n",
                                     i / 4, i % 4, vEngine[i], vReference[i]);
                        break;
                    }
                }
                std::abort();
            }
            // With a single handedness, the check above would not have covered seams between plain
            // and mirrored charts.
            if (lMirrored == 0 || lMirrored == mesh.VertexNum())
            {
                std::fprintf(stderr, "math_tangents: the mesh should mix both handednesses\n");
                std::abort();
            }
        }
        return mesh;
    }

    //------------------------------------------------------------------

    void BM_CreateTriTangentVectors(benchmark::State& state)
    {
        // Fetched before the loop, so building the mesh and the one-time check stay out of the
        // timing.
        const sMesh& mesh = Mesh(static_cast<int>(state.range(0)));
        std::vector<float> vOut(static_cast<size_t>(4) * mesh.VertexNum());
        for (auto _ : state)
        {
            cMath::CreateTriTangentVectors(
                vOut.data(), mesh.mvIndices.data(), mesh.IndexNum(), mesh.mvPositions.data(),
                kStride, mesh.mvTexCoords.data(), mesh.mvNormals.data(), mesh.VertexNum());
            benchmark::DoNotOptimize(vOut.data());
            benchmark::ClobberMemory();
        }
        // The real vertex count, which differs from the requested target: 20736 for 20000.
        state.counters["vertices"] = mesh.VertexNum();
        state.SetItemsProcessed(state.iterations() * mesh.VertexNum());
    }
    BENCHMARK(BM_CreateTriTangentVectors)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

    void BM_QuadraticSeamReference(benchmark::State& state)
    {
        // The same cached mesh as in the engine's benchmark, so both time the same input.
        const sMesh& mesh = Mesh(static_cast<int>(state.range(0)));
        std::vector<float> vOut(static_cast<size_t>(4) * mesh.VertexNum());
        for (auto _ : state)
        {
            QuadraticTangents(vOut.data(), mesh.mvIndices.data(), mesh.IndexNum(),
                              mesh.mvPositions.data(), kStride, mesh.mvTexCoords.data(),
                              mesh.mvNormals.data(), mesh.VertexNum());
            benchmark::DoNotOptimize(vOut.data());
            benchmark::ClobberMemory();
        }
        state.counters["vertices"] = mesh.VertexNum();
        state.SetItemsProcessed(state.iterations() * mesh.VertexNum());
    }
    BENCHMARK(BM_QuadraticSeamReference)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace
