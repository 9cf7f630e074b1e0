// Loading a skinned model from its binary cache: one sub mesh of 100,000 vertices (position,
// normal, tangent, texture coordinates; four bone weights each), a 40-bone skeleton, 40 nodes
// and one 40-track animation, written once and then read back per iteration. Writing is
// measured too. Needs a display (DISPLAY set, Xvfb is fine) for the vertex buffers.
//
// The yardstick is reading the same file's bytes, copying them once and handing them to GL in
// one buffer object: what any loader of this file has to do at least. The paired benchmark runs
// both in turn every iteration and reports the median of each and their ratio.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "graphics/Bone.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "impl/MeshLoaderMSH.h"
#include "math/Math.h"
#include "scene/Node3D.h"
#include "support/BenchGL.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const int kGridX = 400;
    const int kGridY = 250; // 100,000 vertices
    // Also the number of nodes and of animation tracks. The skeleton splits it into four limbs of
    // kBones / 4 and numbers the bones with a fixed step of ten, so the names stay unique and
    // without gaps only while kBones / 4 is 10.
    const int kBones = 40;
    const int kKeys = 30;

    // Null when there is no display; CacheFile turns that into an empty path, which the benchmarks
    // test before they come back here for the device.
    cLowLevelGraphicsSDL* GetDevice()
    {
        return vyrbench::OpenBenchDevice(320, 240);
    }

    // The caller owns the returned mesh. apDevice must not be null, since the vertex buffer is
    // created through it.
    cMesh* BuildMesh(iLowLevelGraphics* apDevice)
    {
        cMesh* pMesh = new cMesh("bench", L"", nullptr, nullptr);

        // Four limbs of ten bones each.
        cSkeleton* pSkeleton = new cSkeleton();
        for (int lLimb = 0; lLimb < 4; ++lLimb)
        {
            // Every limb starts again at the root, and pParent then moves down to the bone just
            // made, so a limb is a chain ten deep and not ten siblings.
            cBone* pParent = pSkeleton->GetRootBone();
            for (int i = 0; i < kBones / 4; ++i)
            {
                // Limb 2, i = 3 gives "bone23" with the second name "bone23_sid". The animation
                // tracks below use the same "bone" plus number names.
                const tString sName = "bone" + cString::ToString(lLimb * 10 + i, 0);
                pParent = pParent->CreateChildBone(sName, sName + "_sid");
                pParent->SetTransform(cMath::MatrixTranslate(cVector3f(0.1f * lLimb, 0.25f, 0)));
            }
        }
        pMesh->SetSkeleton(pSkeleton);

        cNode3D* pParentNode = pMesh->GetRootNode();
        for (int i = 0; i < kBones; ++i)
        {
            // Unlike the bones, the nodes form one single chain, 40 levels deep.
            pParentNode = pParentNode->CreateChild("node" + cString::ToString(i, 0), true);
            pParentNode->SetMatrix(cMath::MatrixTranslate(cVector3f(0, 0.1f, 0)), true);
            pMesh->AddNode(pParentNode);
        }

        cSubMesh* pSub = pMesh->CreateSubMesh("body");
        pSub->SetModelScale(cVector3f(1, 1, 1));
        // Created with counts of 0; the arrays get their real length from ResizeArray below.
        iVertexBuffer* pVB =
            apDevice->CreateVertexBuffer(eVertexBufferType_Hardware, eVertexBufferDrawType_Tri,
                                         eVertexBufferUsageType_Static, 0, 0);
        const int lVtxNum = kGridX * kGridY;
        // 4 + 3 + 4 + 3 = 14 floats per vertex, so 100,000 vertices hold 5.6 million bytes of
        // vertex data before indices and weights.
        const struct
        {
            eVertexBufferElement mElement;
            int mlComponents;
        } kElements[] = {{eVertexBufferElement_Position, 4},
                         {eVertexBufferElement_Normal, 3},
                         {eVertexBufferElement_Texture1Tangent, 4},
                         {eVertexBufferElement_Texture0, 3}};
        for (const auto& e : kElements)
        {
            pVB->CreateElementArray(e.mElement, eVertexBufferElementFormat_Float, e.mlComponents,
                                    0);
            // The length is in floats, not vertices: 400,000 for the positions. It has to come
            // before GetFloatArray, because the loop writes straight through the pointer up to
            // that length.
            pVB->ResizeArray(e.mElement, lVtxNum * e.mlComponents);
            float* pValues = pVB->GetFloatArray(e.mElement);
            // Filler values that run from 0 to 9.76 and start over every 977 floats. They give the
            // loader bytes to move but no real surface, so normals are not of unit length.
            for (int i = 0; i < lVtxNum * e.mlComponents; ++i)
                pValues[i] = static_cast<float>(i % 977) * 0.01f;
        }
        // The last row and column start no quad, as A + 1 and A + kGridX would leave the grid.
        // That makes 399 x 249 = 99,351 quads and 596,106 indices.
        for (int y = 0; y + 1 < kGridY; ++y)
        {
            for (int x = 0; x + 1 < kGridX; ++x)
            {
                const unsigned int lA = y * kGridX + x;
                // For x = 0, y = 0 the corners are 0, 1, 400 and 401, giving the triangles 0, 400,
                // 1 and 1, 400, 401, which share the edge from B to C.
                const unsigned int lB = lA + 1, lC = lA + kGridX, lD = lC + 1;
                for (unsigned int lIdx : {lA, lC, lB, lB, lC, lD})
                    pVB->AddIndex(lIdx);
            }
        }
        // Comes after the last array and index have been filled in.
        pVB->Compile(0);
        pSub->SetVertexBuffer(pVB);

        // The four weights add up to 1, so the influences of a vertex are already normalised.
        const float kWeights[4] = {0.4f, 0.3f, 0.2f, 0.1f};
        // Steps of 7 modulo 40 give a vertex four different bones: vertex 30 gets 30, 37, 4 and
        // 11. In all 400,000 pairs are added.
        for (int v = 0; v < lVtxNum; ++v)
            for (int i = 0; i < 4; ++i)
                pSub->AddVertexBonePair(cVertexBonePair(v, (v + i * 7) % kBones, kWeights[i]));

        cAnimation* pAnim = new cAnimation("walk", L"", "walk.dae");
        pAnim->SetLength(1.0f);
        for (int lTrack = 0; lTrack < kBones; ++lTrack)
        {
            cAnimationTrack* pTrack = pAnim->CreateTrack("bone" + cString::ToString(lTrack, 0), 5);
            for (int lKey = 0; lKey < kKeys; ++lKey)
            {
                // The cast keeps this from being an integer division, which would put every key at
                // 0. Keys run from 0 to 29/30, so the last one lies just before the length of 1.
                cKeyFrame* pKey = pTrack->CreateKeyFrame(lKey / static_cast<float>(kKeys));
                pKey->trans = cVector3f(0, 0.01f * lKey, 0);
                pKey->rotation = cQuaternion(1, 0, 0, 0);
            }
        }
        pMesh->AddAnimation(pAnim);
        return pMesh;
    }

    // The mesh's cache file, written on first use; empty without a display.
    struct CacheFile
    {
        // Holds the log, the cache file and the file the save benchmark writes. As the first
        // member it is destroyed last, after the mesh.
        vyrtest::TempDir mDir;
        // Doubles as the success flag: it is set only after SaveMesh has succeeded, and the
        // benchmarks skip themselves while it is empty.
        tWString msPath;
        // The same path in narrow characters, because fopen in ReadCopyUpload cannot take the wide
        // one.
        std::string msPath8;
        // Kept after the cache is written so that BM_SaveMeshCache can write the same mesh again.
        std::unique_ptr<cMesh> mpMesh;
        int64_t mlBytes = 0;

        CacheFile()
        {
            // Set before the device is opened, so that what gets logged from there on lands in the
            // temporary directory.
            SetLogFile(cString::To16Char(mDir.File("bench.log")));
            cLowLevelGraphicsSDL* pDevice = GetDevice();
            if (pDevice == nullptr)
                return;
            mpMesh.reset(BuildMesh(pDevice));
            cMeshLoaderMSH loader(pDevice);
            const tWString sPath = cString::To16Char(mDir.File("bench.msh"));
            if (loader.SaveMesh(mpMesh.get(), sPath))
            {
                msPath = sPath;
                msPath8 = mDir.File("bench.msh");
                // Reads the whole file back just for its size, which the benchmarks need for their
                // bytes per second.
                mlBytes = static_cast<int64_t>(vyrtest::ReadFile(mDir.File("bench.msh")).size());
            }
        }
    };

    CacheFile& GetCacheFile()
    {
        // Built on the first call and then shared by all benchmarks here, so building the mesh and
        // writing the file happen once, outside any timed loop. A failed attempt is not repeated
        // either: the path stays empty for the rest of the run.
        static CacheFile file;
        return file;
    }
} // namespace

static void BM_LoadMeshCache(benchmark::State& state)
{
    CacheFile& file = GetCacheFile();
    if (file.msPath.empty())
    {
        state.SkipWithError("no display for the vertex buffers, or the cache could not be written");
        return;
    }
    cMeshLoaderMSH loader(GetDevice());
    for (auto _ : state)
    {
        // The mesh goes out of scope at the end of the iteration, so the time includes destroying
        // it as well as loading it.
        std::unique_ptr<cMesh> pMesh(loader.LoadMesh(file.msPath, 0));
        if (!pMesh)
        {
            state.SkipWithError("the cache did not load");
            return;
        }
        benchmark::DoNotOptimize(pMesh.get());
    }
    state.SetBytesProcessed(state.iterations() * file.mlBytes);
    state.SetItemsProcessed(state.iterations() * kGridX * kGridY);
}
BENCHMARK(BM_LoadMeshCache)->Unit(benchmark::kMillisecond);

static void BM_SaveMeshCache(benchmark::State& state)
{
    CacheFile& file = GetCacheFile();
    if (file.msPath.empty())
    {
        state.SkipWithError("no display for the vertex buffers, or the cache could not be written");
        return;
    }
    cMeshLoaderMSH loader(GetDevice());
    // A file of its own, so that the cache which the load benchmarks read is never overwritten.
    // Each iteration writes to this same path again.
    const tWString sPath = cString::To16Char(file.mDir.File("bench_save.msh"));
    for (auto _ : state)
    {
        if (!loader.SaveMesh(file.mpMesh.get(), sPath))
        {
            state.SkipWithError("the cache could not be written");
            return;
        }
    }
    // Uses the size of the first cache file, which was written from this same mesh.
    state.SetBytesProcessed(state.iterations() * file.mlBytes);
    state.SetItemsProcessed(state.iterations() * kGridX * kGridY);
}
BENCHMARK(BM_SaveMeshCache)->Unit(benchmark::kMillisecond);

namespace
{
    // Read, copy, upload: false when the file cannot be read.
    bool ReadCopyUpload(const std::string& asPath)
    {
        // Needs a current GL context for the upload further down; the callers have one because
        // GetCacheFile opened the device.
        FILE* pFile = fopen(asPath.c_str(), "rb");
        if (pFile == nullptr)
            return false;
        fseek(pFile, 0, SEEK_END);
        const long lSize = ftell(pFile);
        fseek(pFile, 0, SEEK_SET);
        // ftell gives -1 on failure and 0 for an empty file. Both stop here, so the allocations
        // below get a positive length.
        if (lSize <= 0)
        {
            fclose(pFile);
            return false;
        }
        // Allocated anew on every call, so allocation is part of the yardstick. Plain new[] leaves
        // the bytes unset and adds no clearing pass.
        std::unique_ptr<unsigned char[]> pRead(new unsigned char[lSize]);
        const bool bRead =
            fread(pRead.get(), 1, static_cast<size_t>(lSize), pFile) == static_cast<size_t>(lSize);
        // Closed before the result is tested, so a short read does not leak the handle.
        fclose(pFile);
        if (!bRead)
            return false;
        std::unique_ptr<unsigned char[]> pCopy(new unsigned char[lSize]);
        std::memcpy(pCopy.get(), pRead.get(), static_cast<size_t>(lSize));

        GLuint lBuffer = 0;
        glGenBuffersARB(1, &lBuffer);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, lBuffer);
        // GL takes its own copy of the bytes during this call, which is why pCopy may be freed on
        // return.
        glBufferDataARB(GL_ARRAY_BUFFER_ARB, lSize, pCopy.get(), GL_STATIC_DRAW_ARB);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        glDeleteBuffersARB(1, &lBuffer);
        return true;
    }

    // Takes the vector by value, so sorting leaves the caller's samples in order. An even count
    // yields the upper of the two middle values: 1, 2, 3, 4 gives index 2, so 3.
    double Median(std::vector<double> avValues)
    {
        if (avValues.empty())
            return 0;
        std::sort(avValues.begin(), avValues.end());
        return avValues[avValues.size() / 2];
    }
} // namespace

static void BM_ReadCopyUpload(benchmark::State& state)
{
    CacheFile& file = GetCacheFile();
    if (file.msPath.empty())
    {
        state.SkipWithError("no display for the vertex buffers, or the cache could not be written");
        return;
    }
    for (auto _ : state)
    {
        if (!ReadCopyUpload(file.msPath8))
        {
            state.SkipWithError("the cache file could not be read");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * file.mlBytes);
}
BENCHMARK(BM_ReadCopyUpload)->Unit(benchmark::kMillisecond);

// Both in turn each iteration, so that a busy machine slows both alike; "ratio" is the median
// load over the median read, copy and upload.
static void BM_LoadVsReadCopyUpload(benchmark::State& state)
{
    CacheFile& file = GetCacheFile();
    if (file.msPath.empty())
    {
        state.SkipWithError("no display for the vertex buffers, or the cache could not be written");
        return;
    }
    cMeshLoaderMSH loader(GetDevice());
    std::vector<double> vLoad, vReference;
    typedef std::chrono::steady_clock tClock;
    for (auto _ : state)
    {
        // t0 to t1 is the yardstick and t1 to t2 the load. The time the library itself reports for
        // this benchmark covers both together, so read the counters instead.
        const tClock::time_point t0 = tClock::now();
        if (!ReadCopyUpload(file.msPath8))
        {
            state.SkipWithError("the cache file could not be read");
            return;
        }
        const tClock::time_point t1 = tClock::now();
        std::unique_ptr<cMesh> pMesh(loader.LoadMesh(file.msPath, 0));
        if (!pMesh)
        {
            state.SkipWithError("the cache did not load");
            return;
        }
        benchmark::DoNotOptimize(pMesh.get());
        // Freed before t2 so that the load pays for its cleanup, just as ReadCopyUpload frees its
        // memory and buffer object before t1.
        pMesh.reset();
        const tClock::time_point t2 = tClock::now();
        vReference.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        vLoad.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const double fReference = Median(vReference);
    const double fLoad = Median(vLoad);
    state.counters["load_ms"] = fLoad;
    state.counters["ref_ms"] = fReference;
    // A load of 30 ms against a reference of 12 ms gives 2.5. A reference of 0 reports 0 instead
    // of dividing by it.
    state.counters["ratio"] = fReference > 0 ? fLoad / fReference : 0;
}
// Two seconds at least, to collect more samples for the medians.
BENCHMARK(BM_LoadVsReadCopyUpload)->Unit(benchmark::kMillisecond)->MinTime(2.0);
