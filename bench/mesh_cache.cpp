// Loading a skinned model from its binary cache: one sub mesh of 100,000 vertices (position,
// normal, tangent, texture coordinates; four bone weights each), a 40-bone skeleton, 40 nodes
// and one 40-track animation, written once and then read back per iteration. Writing is
// measured too. Needs a display (DISPLAY set, Xvfb is fine) for the vertex buffers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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
    const int kBones = 40;
    const int kKeys = 30;

    cLowLevelGraphicsSDL* GetDevice()
    {
        return vyrbench::OpenBenchDevice(320, 240);
    }

    cMesh* BuildMesh(iLowLevelGraphics* apDevice)
    {
        cMesh* pMesh = new cMesh("bench", L"", nullptr, nullptr);

        // Four limbs of ten bones each.
        cSkeleton* pSkeleton = new cSkeleton();
        for (int lLimb = 0; lLimb < 4; ++lLimb)
        {
            cBone* pParent = pSkeleton->GetRootBone();
            for (int i = 0; i < kBones / 4; ++i)
            {
                const tString sName = "bone" + cString::ToString(lLimb * 10 + i, 0);
                pParent = pParent->CreateChildBone(sName, sName + "_sid");
                pParent->SetTransform(cMath::MatrixTranslate(cVector3f(0.1f * lLimb, 0.25f, 0)));
            }
        }
        pMesh->SetSkeleton(pSkeleton);

        cNode3D* pParentNode = pMesh->GetRootNode();
        for (int i = 0; i < kBones; ++i)
        {
            pParentNode = pParentNode->CreateChild("node" + cString::ToString(i, 0), true);
            pParentNode->SetMatrix(cMath::MatrixTranslate(cVector3f(0, 0.1f, 0)), true);
            pMesh->AddNode(pParentNode);
        }

        cSubMesh* pSub = pMesh->CreateSubMesh("body");
        pSub->SetModelScale(cVector3f(1, 1, 1));
        iVertexBuffer* pVB =
            apDevice->CreateVertexBuffer(eVertexBufferType_Hardware, eVertexBufferDrawType_Tri,
                                         eVertexBufferUsageType_Static, 0, 0);
        const int lVtxNum = kGridX * kGridY;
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
            pVB->ResizeArray(e.mElement, lVtxNum * e.mlComponents);
            float* pValues = pVB->GetFloatArray(e.mElement);
            for (int i = 0; i < lVtxNum * e.mlComponents; ++i)
                pValues[i] = static_cast<float>(i % 977) * 0.01f;
        }
        for (int y = 0; y + 1 < kGridY; ++y)
        {
            for (int x = 0; x + 1 < kGridX; ++x)
            {
                const unsigned int lA = y * kGridX + x;
                const unsigned int lB = lA + 1, lC = lA + kGridX, lD = lC + 1;
                for (unsigned int lIdx : {lA, lC, lB, lB, lC, lD})
                    pVB->AddIndex(lIdx);
            }
        }
        pVB->Compile(0);
        pSub->SetVertexBuffer(pVB);

        const float kWeights[4] = {0.4f, 0.3f, 0.2f, 0.1f};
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
        vyrtest::TempDir mDir;
        tWString msPath;
        std::unique_ptr<cMesh> mpMesh;
        int64_t mlBytes = 0;

        CacheFile()
        {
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
                mlBytes = static_cast<int64_t>(vyrtest::ReadFile(mDir.File("bench.msh")).size());
            }
        }
    };

    CacheFile& GetCacheFile()
    {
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
    const tWString sPath = cString::To16Char(file.mDir.File("bench_save.msh"));
    for (auto _ : state)
    {
        if (!loader.SaveMesh(file.mpMesh.get(), sPath))
        {
            state.SkipWithError("the cache could not be written");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * file.mlBytes);
    state.SetItemsProcessed(state.iterations() * kGridX * kGridY);
}
BENCHMARK(BM_SaveMeshCache)->Unit(benchmark::kMillisecond);
