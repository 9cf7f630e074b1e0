// Importing the generated 50,000-triangle skinned model (bench_skinned_50k.dae: one tube on a
// chain of five joints, a two-second animation) three ways:
//
// - ColladaBuild: cMeshLoaderCollada builds the mesh from the document every time (caches
//   off): XML parse, geometry split into unique vertices, tangents, skin weights (at most four
//   per vertex), skeleton, animation tracks, vertex buffer.
// - MshCacheLoad: cMeshLoaderMSH reads the same mesh back from its binary cache (written once
//   into a temp folder), which is what every load after the first does.
// - AssimpImport (reference, when assimp is available): the same document through assimp with
//   the usual flags of a game import: triangulate, join identical vertices, limit bone weights
//   (four), calculate tangent space. The result is assimp's scene in memory. A second run
//   leaves out the joining of identical vertices, which takes most of assimp's time here.
//
// All run without GL: the engine side makes client-memory vertex buffers, so no upload is
// timed on either side, and no materials are created (assimp loads no textures either).
#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessGraphics.h"
#include "TestSupport.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "impl/MeshLoaderCollada.h"
#include "impl/MeshLoaderMSH.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

#ifdef VYR_BENCH_HAVE_ASSIMP
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#endif

using namespace vyr;

namespace
{
    const std::string kDocument =
        std::string(VYR_CONTENT_DIR) + "/bench/models/bench_skinned_50k.dae";

    vyrtools::cHeadlessGraphics gDevice;

    struct cMeshCounts
    {
        int mlVertices = 0;
        int mlTriangles = 0;
        int mlBones = 0;
    };

    cMeshCounts CountMesh(cMesh* apMesh)
    {
        cMeshCounts counts;
        for (int i = 0; i < apMesh->GetSubMeshNum(); ++i)
            if (iVertexBuffer* pVB = apMesh->GetSubMesh(i)->GetVertexBuffer())
                counts.mlVertices += pVB->GetVertexNum();
        counts.mlTriangles = apMesh->GetTriangleCount();
        counts.mlBones = apMesh->GetSkeleton() ? apMesh->GetSkeleton()->GetBoneNum() : 0;
        return counts;
    }

    void SetCounters(benchmark::State& aState, const cMeshCounts& aCounts)
    {
        aState.counters["vertices"] = aCounts.mlVertices;
        aState.counters["triangles"] = aCounts.mlTriangles;
        aState.counters["bones"] = aCounts.mlBones;
    }

    cMesh* BuildFromDocument()
    {
        cMeshLoaderMSH mshLoader(&gDevice);
        cMeshLoaderCollada loader(&gDevice, &mshLoader, false);
        return loader.LoadMesh(cString::To16Char(kDocument), 0);
    }

    void BM_ColladaBuild(benchmark::State& aState)
    {
        cMeshLoaderMSH mshLoader(&gDevice);
        cMeshLoaderCollada loader(&gDevice, &mshLoader, false);
        const tWString sPath = cString::To16Char(kDocument);
        cMeshCounts counts;
        for (auto _ : aState)
        {
            cMesh* pMesh = loader.LoadMesh(sPath, 0);
            if (pMesh == nullptr)
            {
                aState.SkipWithError("the COLLADA loader failed (see the engine log)");
                break;
            }
            counts = CountMesh(pMesh);
            delete pMesh;
        }
        SetCounters(aState, counts);
    }
    BENCHMARK(BM_ColladaBuild)->Unit(benchmark::kMillisecond);

    void BM_MshCacheLoad(benchmark::State& aState)
    {
        vyrtest::TempDir dir;
        const tWString sCache = cString::To16Char(dir.File("bench_skinned_50k.msh"));
        cMeshLoaderMSH mshLoader(&gDevice);
        {
            cMesh* pBuilt = BuildFromDocument();
            const bool bSaved = pBuilt && mshLoader.SaveMesh(pBuilt, sCache);
            delete pBuilt;
            if (!bSaved)
            {
                aState.SkipWithError("could not build the mesh and write its cache");
                return;
            }
        }
        cMeshCounts counts;
        for (auto _ : aState)
        {
            cMesh* pMesh = mshLoader.LoadMesh(sCache, 0);
            if (pMesh == nullptr)
            {
                aState.SkipWithError("the cache loader failed (see the engine log)");
                break;
            }
            counts = CountMesh(pMesh);
            delete pMesh;
        }
        SetCounters(aState, counts);
    }
    BENCHMARK(BM_MshCacheLoad)->Unit(benchmark::kMillisecond);

#ifdef VYR_BENCH_HAVE_ASSIMP
    const unsigned int kGameFlags = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                    aiProcess_LimitBoneWeights | aiProcess_CalcTangentSpace;

    void BM_AssimpImport(benchmark::State& aState, unsigned int alFlags)
    {
        Assimp::Importer importer;
        cMeshCounts counts;
        for (auto _ : aState)
        {
            const aiScene* pScene = importer.ReadFile(kDocument, alFlags);
            if (pScene == nullptr)
            {
                aState.SkipWithError(importer.GetErrorString());
                break;
            }
            counts = cMeshCounts();
            for (unsigned int i = 0; i < pScene->mNumMeshes; ++i)
            {
                counts.mlVertices += static_cast<int>(pScene->mMeshes[i]->mNumVertices);
                counts.mlTriangles += static_cast<int>(pScene->mMeshes[i]->mNumFaces);
                counts.mlBones += static_cast<int>(pScene->mMeshes[i]->mNumBones);
            }
            benchmark::DoNotOptimize(pScene);
            importer.FreeScene();
        }
        SetCounters(aState, counts);
    }
    // The comparison: the flags above.
    BENCHMARK_CAPTURE(BM_AssimpImport, game_flags, kGameFlags)->Unit(benchmark::kMillisecond);
    // Where assimp's time goes: joining identical vertices dominates on a skinned mesh, and
    // without it every triangle corner stays a vertex of its own (150,000 here).
    BENCHMARK_CAPTURE(BM_AssimpImport, without_join, kGameFlags & ~aiProcess_JoinIdenticalVertices)
        ->Unit(benchmark::kMillisecond);
#endif

    // The engine log of the loaders goes to a throw-away file, not vyr.log in the working folder.
    struct cLogToTemp
    {
        vyrtest::TempDir mDir;
        cLogToTemp() { SetLogFile(cString::To16Char(mDir.File("bench.log"))); }
    } gLogToTemp;
} // namespace
