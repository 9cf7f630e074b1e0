// CPU skinning of one sub mesh of 10,000 vertices, each on four bones, into its client-memory
// copy: the per-frame cost of a skinned character drawn by the renderers.
#include <benchmark/benchmark.h>

#include <memory>

#include "graphics/Bone.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "impl/VertexBufferOGL_Array.h"
#include "math/Math.h"
#include "scene/MeshEntity.h"
#include "scene/SubMeshEntity.h"

using namespace vyr;

namespace
{
    void BM_SkinVertices(benchmark::State& state)
    {
        const int kVertices = 10000;
        cMesh mesh("body", L"", nullptr, nullptr);
        cSkeleton* pSkeleton = new cSkeleton();
        cBone* pParent = pSkeleton->GetRootBone();
        // Each bone becomes the parent of the next, so the four form a chain and their transforms
        // add up: the last one is turned by 4 * 0.1 = 0.4 radians against the root.
        for (int b = 0; b < 4; ++b)
        {
            pParent = pParent->CreateChildBone("b" + std::to_string(b), "b");
            pParent->SetTransform(cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(0, 1, 0)),
                                                   cMath::MatrixRotateZ(0.1f)));
        }
        mesh.SetSkeleton(pSkeleton);

        cSubMesh* pSub = mesh.CreateSubMesh("skin");
        // Built without a graphics object, as the data is only skinned and never drawn here.
        iVertexBuffer* pVtx =
            new cVertexBufferOGL_Array(nullptr, eVertexBufferDrawType_Tri,
                                       eVertexBufferUsageType_Static, kVertices, kVertices);
        // Positions get four floats per vertex although three are passed in below; normals get
        // three and tangents four.
        pVtx->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float,
                                 4);
        pVtx->CreateElementArray(eVertexBufferElement_Normal, eVertexBufferElementFormat_Float, 3);
        pVtx->CreateElementArray(eVertexBufferElement_Texture1Tangent,
                                 eVertexBufferElementFormat_Float, 4);
        // The vertices lie along a straight line, number 5000 at (5, 2, 0.5), and each is indexed
        // once.
        for (int i = 0; i < kVertices; ++i)
        {
            const float f = static_cast<float>(i);
            pVtx->AddVertexVec3f(eVertexBufferElement_Position,
                                 cVector3f(f * 0.001f, f * 0.0004f, 0.5f));
            pVtx->AddVertexVec3f(eVertexBufferElement_Normal, cVector3f(0, 0, 1));
            pVtx->AddVertexVec4f(eVertexBufferElement_Texture1Tangent, cVector3f(1, 0, 0), 1);
            pVtx->AddIndex(static_cast<unsigned int>(i));
        }
        pVtx->Compile(0);
        pSub->SetVertexBuffer(pVtx);
        // Every vertex gets four pairs, 40,000 in all, whose weights 0.4, 0.3, 0.2 and 0.1 sum to
        // 1. A change to one weight should keep that sum.
        for (int i = 0; i < kVertices; ++i)
        {
            pSub->AddVertexBonePair(cVertexBonePair(i, 0, 0.4f));
            pSub->AddVertexBonePair(cVertexBonePair(i, 1, 0.3f));
            pSub->AddVertexBonePair(cVertexBonePair(i, 2, 0.2f));
            pSub->AddVertexBonePair(cVertexBonePair(i, 3, 0.1f));
        }
        // Comes after the last pair, and before the entity is made from the mesh.
        pSub->Compile();

        cMeshEntity entity("body", &mesh, nullptr, nullptr, nullptr);
        cSubMeshEntity* pEntity = entity.GetSubMeshEntity(0);
        for (auto _ : state)
        {
            pEntity->UpdateGraphicsForFrame(1.0f / 60);
            // Reads the entity's buffer, not pVtx, so the skinned result counts as used.
            benchmark::DoNotOptimize(
                pEntity->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Position));
        }
        // Makes the reported rate vertices per second, not frames.
        state.SetItemsProcessed(state.iterations() * kVertices);
    }
    BENCHMARK(BM_SkinVertices)->Unit(benchmark::kMicrosecond);
} // namespace
