// UpdateData of a 64k-vertex buffer on the device's GL context, laid out as a skinned mesh
// re-uploads it: position (4 floats), normal (3), tangent (4), colour (4), texture 0 (3).
// Needs a display (DISPLAY set, Xvfb is fine).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "impl/LowLevelGraphicsSDL.h"
#include "impl/VertexBufferOGL_Array.h"
#include "impl/VertexBufferOGL_VBO.h"
#include "support/BenchGL.h"

using namespace vyr;

namespace
{
    // Measures how long a vertex buffer takes to pass changed vertex data to the driver, for
    // buffer objects and for client arrays. MakeBuffer fills and compiles a buffer from the
    // kElements table and works out how many bytes the chosen flags cover. UpdateData then changes
    // one float per iteration, calls the buffer's own UpdateData and waits for the device to
    // finish. The BM_ functions at the end only pick the buffer class, the usage type and the
    // element flags.
    constexpr int kVertices = 65536;

    cLowLevelGraphicsSDL* GetDevice()
    {
        return vyrbench::OpenBenchDevice(320, 240);
    }

    // Drives both the creation of the arrays and the byte count, so the two cannot disagree.
    // mlComponents is the number of floats per vertex.
    const struct
    {
        eVertexBufferElement mElement;
        int mlComponents;
    } kElements[] = {{eVertexBufferElement_Position, 4},
                     {eVertexBufferElement_Normal, 3},
                     {eVertexBufferElement_Texture1Tangent, 4},
                     {eVertexBufferElement_Color0, 4},
                     {eVertexBufferElement_Texture0, 3}};

    // A compiled buffer of kVertices vertices in a grid of triangles; the bytes of the elements
    // named by the flags go to alBytes.
    iVertexBuffer* MakeBuffer(bool abVBO, eVertexBufferUsageType aUsage, tFlag aFlags,
                              int64_t& alBytes)
    {
        // Not checked for null here: the caller must have made sure that the device exists.
        cLowLevelGraphicsSDL* pDevice = GetDevice();
        iVertexBuffer* pVB = nullptr;
        if (abVBO)
            pVB = new cVertexBufferOGL_VBO(pDevice, eVertexBufferDrawType_Tri, aUsage, kVertices,
                                           kVertices * 6);
        else
            pVB = new cVertexBufferOGL_Array(pDevice, eVertexBufferDrawType_Tri, aUsage, kVertices,
                                             kVertices * 6);

        alBytes = 0;
        for (const auto& e : kElements)
        {
            pVB->CreateElementArray(e.mElement, eVertexBufferElementFormat_Float, e.mlComponents,
                                    0);
            pVB->ResizeArray(e.mElement, kVertices * e.mlComponents);
            float* pValues = pVB->GetFloatArray(e.mElement);
            for (int i = 0; i < kVertices * e.mlComponents; ++i)
                pValues[i] = static_cast<float>(i % 251) * 0.01f;
            // Every element is created, but only the flagged ones count. Position alone gives
            // 65536 * 4 * 4 = 1,048,576 bytes; position, normal and tangent together have 11
            // floats per vertex, or 2,883,584 bytes.
            if (GetVertexElementFlagFromEnum(e.mElement) & aFlags)
                alBytes += static_cast<int64_t>(kVertices) * e.mlComponents * sizeof(float);
        }

        const unsigned int lRow = 256;
        // 65536 vertices in rows of 256 make 256 rows. The last row and column start no quad, so
        // there are 255 * 255 quads and 390,150 indices, within the kVertices * 6 passed to the
        // constructor.
        for (unsigned int y = 0; y + 1 < kVertices / lRow; ++y)
        {
            for (unsigned int x = 0; x + 1 < lRow; ++x)
            {
                // Two triangles per quad sharing a diagonal: the first quad gives 0, 1, 257 and 0,
                // 257, 256.
                const unsigned int lIdx = y * lRow + x;
                for (unsigned int lCorner :
                     {lIdx, lIdx + 1, lIdx + lRow + 1, lIdx, lIdx + lRow + 1, lIdx + lRow})
                    pVB->AddIndex(lCorner);
            }
        }
        // Comes after all vertex arrays and indices are filled. The caller owns the returned
        // buffer.
        pVB->Compile(0);
        return pVB;
    }

    void UpdateData(benchmark::State& aState, bool abVBO, eVertexBufferUsageType aUsage,
                    tFlag aFlags)
    {
        cLowLevelGraphicsSDL* pDevice = GetDevice();
        // Without a display the benchmark is reported as skipped; returning here also keeps
        // MakeBuffer from running with a null device.
        if (pDevice == nullptr)
        {
            aState.SkipWithError("no GL context (is DISPLAY set?)");
            return;
        }

        int64_t lBytes = 0;
        std::unique_ptr<iVertexBuffer> pVB(MakeBuffer(abVBO, aUsage, aFlags, lBytes));
        // Fetched once and written through in every iteration, which relies on nothing in the loop
        // resizing the position array.
        float* pPos = pVB->GetFloatArray(eVertexBufferElement_Position);

        float fStep = 0;
        for (auto _ : aState)
        {
            // Something changes every frame, as in skinning.
            pPos[0] = fStep;
            fStep += 1.0f;
            pVB->UpdateData(aFlags, false);
            // The update is only done once the driver has the data.
            pDevice->WaitAndFinishRendering();
        }
        // A throughput is reported for buffer objects only; with client arrays the call uploads
        // nothing, so bytes per second would mean nothing.
        if (abVBO)
            aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * lBytes);
        aState.counters["vertices"] = kVertices;
    }

    // Matches the five entries of kElements. An element added there needs its flag here too, or
    // its bytes are left out of the total.
    const tFlag kAllFlags = eVertexElementFlag_Position | eVertexElementFlag_Normal |
                            eVertexElementFlag_Texture1 | eVertexElementFlag_Color0 |
                            eVertexElementFlag_Texture0;
    // What skinning changes.
    const tFlag kSkinFlags =
        eVertexElementFlag_Position | eVertexElementFlag_Normal | eVertexElementFlag_Texture1;

    void BM_UpdateData64k_BufferObjects_AllElements(benchmark::State& aState)
    {
        UpdateData(aState, true, eVertexBufferUsageType_Dynamic, kAllFlags);
    }
    BENCHMARK(BM_UpdateData64k_BufferObjects_AllElements)->Unit(benchmark::kMicrosecond);

    void BM_UpdateData64k_BufferObjects_Skinned(benchmark::State& aState)
    {
        UpdateData(aState, true, eVertexBufferUsageType_Dynamic, kSkinFlags);
    }
    BENCHMARK(BM_UpdateData64k_BufferObjects_Skinned)->Unit(benchmark::kMicrosecond);

    // The only case with static usage, and the smallest upload: one element of the five.
    void BM_UpdateData64k_BufferObjects_PositionsStatic(benchmark::State& aState)
    {
        UpdateData(aState, true, eVertexBufferUsageType_Static, eVertexElementFlag_Position);
    }
    BENCHMARK(BM_UpdateData64k_BufferObjects_PositionsStatic)->Unit(benchmark::kMicrosecond);

    // Client arrays are read at every bind: the call itself is all there is.
    void BM_UpdateData64k_ClientArrays_AllElements(benchmark::State& aState)
    {
        UpdateData(aState, false, eVertexBufferUsageType_Dynamic, kAllFlags);
    }
    BENCHMARK(BM_UpdateData64k_ClientArrays_AllElements)->Unit(benchmark::kMicrosecond);
} // namespace
