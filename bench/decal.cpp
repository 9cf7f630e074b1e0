// Decal Compile over one sub mesh of 10,082 triangles (a 71 x 71 quad floor, indexed), with the
// geometry rebuilt every iteration: a splash-sized box, a box over the whole floor (it stops
// at the 250-triangle limit), and a box that overlaps the floor's volume but keeps nothing (a
// floor facing away: every triangle is read and refused). Needs a display (DISPLAY set, Xvfb
// is fine).
#include <benchmark/benchmark.h>

#include <memory>

#include "graphics/DecalCreator.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "impl/LowLevelGraphicsSDL.h"
#include "math/Math.h"
#include "scene/SubMeshEntity.h"
#include "support/BenchGL.h"

using namespace vyr;

namespace
{
    constexpr int kQuads = 71;
    constexpr float kCell = 0.1f;

    // A floor of kQuads x kQuads cells centred on (1, 0, 2), facing +y (or -y).
    class cFloor
    {
    public:
        // Builds the floor around the origin in its own space: vertices, then indices, then the
        // buffer's Compile. The entity's matrix moves it into place at the end.
        cFloor(iLowLevelGraphics* apDevice, bool abFaceUp)
        {
            iVertexBuffer* pVB =
                apDevice->CreateVertexBuffer(eVertexBufferType_Hardware, eVertexBufferDrawType_Tri,
                                             eVertexBufferUsageType_Static, 0, 0);
            // Positions take four floats each, though three are given per vertex; the stride of
            // the bounding volume below has to match.
            pVB->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float,
                                    4);
            pVB->CreateElementArray(eVertexBufferElement_Normal, eVertexBufferElementFormat_Float,
                                    3);
            const float fHalf = kQuads * kCell * 0.5f;
            // One more point than cells on each side: 72 x 72, or 5184 vertices.
            for (int i = 0; i <= kQuads; ++i)
            {
                for (int j = 0; j <= kQuads; ++j)
                {
                    // j runs fastest, so vertex (i, j) has index i * 72 + j. The index arithmetic
                    // below depends on this order.
                    pVB->AddVertexVec3f(eVertexBufferElement_Position,
                                        cVector3f(i * kCell - fHalf, 0, j * kCell - fHalf));
                    pVB->AddVertexVec3f(eVertexBufferElement_Normal,
                                        cVector3f(0, abFaceUp ? 1.0f : -1.0f, 0));
                }
            }
            const unsigned int lRow = kQuads + 1;
            for (unsigned int i = 0; i < kQuads; ++i)
            {
                for (unsigned int j = 0; j < kQuads; ++j)
                {
                    // a and b are neighbours along x, c and d the same pair one step along z. Cell
                    // i 1, j 2 gives a 74, b 146, c 75 and d 147.
                    const unsigned int a = i * lRow + j, b = a + lRow, c = a + 1, d = b + 1;
                    // Front faces: (p2 - p0) x (p1 - p0) along +y.
                    const unsigned int vUp[6] = {a, b, c, b, d, c};
                    // The last two corners of each triangle swapped, which turns the winding to
                    // agree with the -y normals.
                    const unsigned int vDown[6] = {a, c, b, b, c, d};
                    // Both arrays have the same type, so the conditional yields the array itself
                    // and the loop can walk it.
                    for (unsigned int lIdx : abFaceUp ? vUp : vDown)
                        pVB->AddIndex(lIdx);
                }
            }
            pVB->Compile(0);

            mpSubMesh.reset(new cSubMesh("Floor", nullptr));
            mpSubMesh->SetVertexBuffer(pVB);
            mpEntity.reset(new cSubMeshEntity("Room_Floor", nullptr, mpSubMesh.get(), nullptr));
            // The bounds come from the untransformed positions; the matrix set afterwards places
            // them with the entity.
            mpEntity->GetBoundingVolume()->AddArrayPoints(
                pVB->GetFloatArray(eVertexBufferElement_Position), pVB->GetVertexNum());
            mpEntity->GetBoundingVolume()->CreateFromPoints(4);
            mpEntity->SetMatrix(cMath::MatrixTranslate(cVector3f(1, 0, 2)));
        }

        cSubMeshEntity* Entity() const { return mpEntity.get(); }
        int Triangles() const { return mpSubMesh->GetVertexBuffer()->GetIndexNum() / 3; }

    private:
        // Declared before the entity, which was given a plain pointer to it: members are destroyed
        // in reverse order, so the entity goes first.
        std::unique_ptr<cSubMesh> mpSubMesh;
        std::unique_ptr<cSubMeshEntity> mpEntity;
    };

    // Shared body of the three benchmarks, which differ in the floor's facing and the box size
    // alone. Device, floor and creator are set up untimed.
    void CompileDecal(benchmark::State& aState, bool abFaceUp, const cVector3f& avSize)
    {
        cLowLevelGraphicsSDL* pDevice = vyrbench::OpenBenchDevice(320, 240);
        if (pDevice == nullptr)
        {
            aState.SkipWithError("no GL context (is DISPLAY set?)");
            return;
        }
        cFloor floor(pDevice, abFaceUp);
        cDecalCreator creator(pDevice, nullptr);
        // Slightly off the floor's centre and inside a cell (x 0.95 to 1.05, z 2.05 to 2.15), so
        // the box is not centred on a grid line.
        creator.SetDecalPosition(cVector3f(1.03f, 0, 2.07f));
        creator.SetDecalSize(avSize);
        creator.SetDecalOffset(0.01f);
        // Position and size are set before this call, since a box that misses the floor is refused
        // here.
        if (!creator.AddSubMesh(floor.Entity()))
        {
            aState.SkipWithError("the decal box misses the floor");
            return;
        }

        // A change every iteration, so every Compile rebuilds.
        float fShift = 0;
        for (auto _ : aState)
        {
            // Alternates between 0.001 and 0. The first pass gives x 1.031, which already differs
            // from the 1.03 set above, so no iteration repeats the position before it.
            fShift = fShift == 0 ? 0.001f : 0;
            creator.SetDecalPosition(cVector3f(1.03f + fShift, 0, 2.07f));
            benchmark::DoNotOptimize(creator.Compile());
        }
        aState.counters["source_tris"] = floor.Triangles();
        // Read after the loop, so it is the count of the last Compile.
        aState.counters["decal_tris"] = creator.GetTriangleCount();
        // Counts the whole source floor for each Compile, even where the triangle limit ends the
        // work early. kIsRate divides the total by the elapsed time.
        aState.counters["tris_per_s"] = benchmark::Counter(
            static_cast<double>(floor.Triangles()) * static_cast<double>(aState.iterations()),
            benchmark::Counter::kIsRate);
    }

    void BM_DecalCompile10k_SplashBox(benchmark::State& aState)
    {
        CompileDecal(aState, true, cVector3f(0.5f, 0.5f, 0.5f));
    }
    BENCHMARK(BM_DecalCompile10k_SplashBox)->Unit(benchmark::kMicrosecond);

    void BM_DecalCompile10k_WholeFloorBox(benchmark::State& aState)
    {
        // The floor is 7.1 on a side, so a box of 8 covers it even with its centre a little off.
        CompileDecal(aState, true, cVector3f(8, 1, 8));
    }
    BENCHMARK(BM_DecalCompile10k_WholeFloorBox)->Unit(benchmark::kMicrosecond);

    void BM_DecalCompile10k_FacingAway(benchmark::State& aState)
    {
        // The same box as for the whole floor; only the facing differs.
        CompileDecal(aState, false, cVector3f(8, 1, 8));
    }
    BENCHMARK(BM_DecalCompile10k_FacingAway)->Unit(benchmark::kMicrosecond);
} // namespace
