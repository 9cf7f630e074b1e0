// 50 skinned mesh entities of one shared mesh, as a crowd in a level: the logic step (two
// blended animations posing 40 bones) and the per-frame graphics update (bone matrices, CPU
// skinning of 2 x 1500 vertices with two bones each, upload of the three changed elements).
// Needs a display (DISPLAY set, Xvfb is fine).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "graphics/Bone.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "impl/LowLevelGraphicsSDL.h"
#include "math/Math.h"
#include "scene/AnimationState.h"
#include "scene/MeshEntity.h"
#include "scene/SubMeshEntity.h"
#include "support/BenchGL.h"

using namespace vyr;

namespace
{
    constexpr int kEntities = 50;
    // Must stay a multiple of four, because MakeSkeleton builds four chains of kBones / 4 while
    // the tracks and weights use all indices below kBones.
    constexpr int kBones = 40;
    constexpr int kSubMeshes = 2;
    constexpr int kVerticesPerSubMesh = 1500;
    constexpr float kStep = 1.0f / 60.0f;

    // The one source of bone names: MakeSkeleton and MakeAnimation both use it, so track b and
    // bone b carry the same name.
    tString BoneName(int alIdx)
    {
        return "bone" + std::to_string(alIdx);
    }

    // Four chains of ten bones from the root, like a spine and limbs.
    cSkeleton* MakeSkeleton()
    {
        cSkeleton* pSkeleton = new cSkeleton();
        for (int lChain = 0; lChain < 4; ++lChain)
        {
            cBone* pParent = pSkeleton->GetRootBone();
            for (int i = 0; i < kBones / 4; ++i)
            {
                // Numbers the bones chain by chain: chain 2, i = 3 is bone 23.
                const int lIdx = lChain * (kBones / 4) + i;
                cBone* pBone = pParent->CreateChildBone(BoneName(lIdx), BoneName(lIdx));
                // The first bone sets the chain apart from the others, with chain 3 starting at x
                // = 0.6 and y = 1. The later ones continue upwards in steps of 0.3 from their
                // parent.
                pBone->SetTransform(cMath::MatrixTranslate(i == 0 ? cVector3f(0.2f * lChain, 1, 0)
                                                                  : cVector3f(0, 0.3f, 0.05f)));
                pParent = pBone;
            }
        }
        return pSkeleton;
    }

    // Fills a vertex buffer, hands it to the new sub mesh and then ties each vertex to two bones.
    // Needs the 40 bones of MakeSkeleton, since the pairs refer to bones by index.
    void AddSubMesh(iLowLevelGraphics* apDevice, cMesh* apMesh, int alSub)
    {
        cSubMesh* pSub = apMesh->CreateSubMesh("part" + std::to_string(alSub));
        iVertexBuffer* pVtx = apDevice->CreateVertexBuffer(
            eVertexBufferType_Hardware, eVertexBufferDrawType_Tri, eVertexBufferUsageType_Static,
            kVerticesPerSubMesh, kVerticesPerSubMesh * 3);
        pVtx->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float,
                                 4);
        pVtx->CreateElementArray(eVertexBufferElement_Normal, eVertexBufferElementFormat_Float, 3);
        pVtx->CreateElementArray(eVertexBufferElement_Texture1Tangent,
                                 eVertexBufferElementFormat_Float, 4);
        pVtx->CreateElementArray(eVertexBufferElement_Texture0, eVertexBufferElementFormat_Float,
                                 3);
        // Each vertex goes into all four elements, which keeps the arrays equally long. The index
        // serves as an angle in radians, so the points wind round a column of radius 0.3 that
        // rises to y = 2.998. The normals point straight out at unit length, and the upward
        // tangent is at right angles to them.
        for (int i = 0; i < kVerticesPerSubMesh; ++i)
        {
            const float f = static_cast<float>(i);
            pVtx->AddVertexVec3f(eVertexBufferElement_Position,
                                 cVector3f(std::sin(f) * 0.3f, f * 0.002f, std::cos(f) * 0.3f));
            pVtx->AddVertexVec3f(eVertexBufferElement_Normal,
                                 cVector3f(std::sin(f), 0, std::cos(f)));
            pVtx->AddVertexVec4f(eVertexBufferElement_Texture1Tangent, cVector3f(0, 1, 0), 1);
            pVtx->AddVertexVec3f(eVertexBufferElement_Texture0, cVector3f(f * 0.001f, 0, 0));
        }
        // Three fresh vertices per triangle, none shared: 1500 vertices give 500 triangles. The i
        // + 2 bound would drop an incomplete last triangle if the count were no multiple of three.
        for (int i = 0; i + 2 < kVerticesPerSubMesh; i += 3)
        {
            pVtx->AddIndex(i);
            pVtx->AddIndex(i + 1);
            pVtx->AddIndex(i + 2);
        }
        pVtx->Compile(0);
        pSub->SetVertexBuffer(pVtx);

        for (int i = 0; i < kVerticesPerSubMesh; ++i)
        {
            // Shifts the second sub mesh by seven bones. Its vertex 35 gets (35 + 7) % 40 = bone 2
            // with weight 0.7 and bone 3 with 0.3. Bone 39 is paired with bone 0 through the
            // modulo, and the two weights add up to 1.
            const int lBone = (i + alSub * 7) % kBones;
            pSub->AddVertexBonePair(cVertexBonePair(i, lBone, 0.7f));
            pSub->AddVertexBonePair(cVertexBonePair(i, (lBone + 1) % kBones, 0.3f));
        }
        // Called once all the pairs have been added.
        pSub->Compile();
    }

    // A track on every bone, keys every 0.1 s over one second.
    cAnimation* MakeAnimation(const tString& asName, float afAmount)
    {
        cAnimation* pAnim = new cAnimation(asName, L"", asName + ".dae");
        pAnim->SetLength(1);
        for (int b = 0; b < kBones; ++b)
        {
            cAnimationTrack* pTrack = pAnim->CreateTrack(BoneName(b), 0);
            // Eleven keys, since both ends count: the last sits at the full length of one second.
            for (int k = 0; k <= 10; ++k)
            {
                const float fT = k * 0.1f;
                cKeyFrame* pKey = pTrack->CreateKeyFrame(fT);
                // 6.28 is close to a full turn, so the first and last keys nearly agree and a
                // looping animation shows no jump.
                pKey->trans = cVector3f(0, afAmount * std::sin(fT * 6.28f) * 0.01f, 0);
                // Adding b shifts the swing by one radian per bone, so neighbouring bones take
                // different angles. afAmount is the largest angle: 0.4 for "walk" and 0.9 for
                // "run".
                pKey->rotation.FromAngleAxis(afAmount * std::sin(fT * 6.28f + b),
                                             cVector3f(1, 0, 0));
            }
        }
        return pAnim;
    }

    // Owns the shared mesh and the entities that point to it. Logic and Frame are separate so that
    // a benchmark can time either one or both. The device is only used while building, and the
    // crowd does not own it.
    class cCrowd
    {
    public:
        // The order matters: the skeleton and sub meshes are in place before
        // CompileBonesAndSubMeshes, and both animations are added before any entity plays them by
        // name.
        explicit cCrowd(iLowLevelGraphics* apDevice)
        {
            mpMesh.reset(new cMesh("crowd", L"", nullptr, nullptr));
            mpMesh->SetSkeleton(MakeSkeleton());
            for (int s = 0; s < kSubMeshes; ++s)
                AddSubMesh(apDevice, mpMesh.get(), s);
            mpMesh->CompileBonesAndSubMeshes();
            mpMesh->AddAnimation(MakeAnimation("walk", 0.4f));
            mpMesh->AddAnimation(MakeAnimation("run", 0.9f));

            for (int e = 0; e < kEntities; ++e)
            {
                cMeshEntity* pEntity = new cMeshEntity("npc" + std::to_string(e), mpMesh.get(),
                                                       nullptr, nullptr, nullptr);
                // Rows of ten, one unit apart: entity 37 stands at x = 7, z = 3.
                pEntity->SetPosition(
                    cVector3f(static_cast<float>(e % 10), 0, static_cast<float>(e / 10)));
                pEntity->PlayName("walk", true, true);
                pEntity->PlayName("run", true, false);
                // The states are fetched after both PlayName calls. The weights 0.7 and 0.3 add up
                // to 1, and with both above zero there are two animations to blend for every
                // entity.
                pEntity->GetAnimationStateFromName("walk")->SetWeight(0.7f);
                pEntity->GetAnimationStateFromName("run")->SetWeight(0.3f);
                // Starts "run" at a different time for each entity, up to 49 * 0.013 = 0.637 s, so
                // the crowd does not move in step. This stays inside the one second of the
                // animation.
                pEntity->GetAnimationStateFromName("run")->SetTimePosition(e * 0.013f);
                mvEntities.emplace_back(pEntity);
            }
        }
        ~cCrowd()
        {
            mvEntities.clear(); // before the mesh they instance
        }

        void Logic()
        {
            for (auto& pEntity : mvEntities)
                pEntity->UpdateLogic(kStep);
        }

        // Visits 50 x 2 = 100 sub mesh entities. It poses nothing itself but works from what the
        // last Logic call left.
        void Frame()
        {
            for (auto& pEntity : mvEntities)
            {
                for (int s = 0; s < pEntity->GetSubMeshEntityNum(); ++s)
                    pEntity->GetSubMeshEntity(s)->UpdateGraphicsForFrame(kStep);
            }
        }

        // Declared before mvEntities. Members are destroyed in reverse order, so the mesh outlives
        // the entities by declaration order too, and swapping the two would lose that.
        std::unique_ptr<cMesh> mpMesh;
        std::vector<std::unique_ptr<cMeshEntity>> mvEntities;
    };

    // Returns null after marking the run as skipped; the caller must then return without entering
    // its loop. Every call builds a new crowd, and as this happens before the loop it is not
    // timed.
    std::unique_ptr<cCrowd> MakeCrowd(benchmark::State& aState)
    {
        cLowLevelGraphicsSDL* pDevice = vyrbench::OpenBenchDevice(320, 240);
        if (pDevice == nullptr)
        {
            aState.SkipWithError("no display for the GL device");
            return nullptr;
        }
        return std::unique_ptr<cCrowd>(new cCrowd(pDevice));
    }

    // The logic step alone: poses from two blended states, sub-mesh entities marked.
    void BM_MeshEntity_UpdateLogic(benchmark::State& aState)
    {
        std::unique_ptr<cCrowd> pCrowd = MakeCrowd(aState);
        if (pCrowd == nullptr)
            return;
        for (auto _ : aState)
            pCrowd->Logic();
        // Counts entities, not sub meshes, so the rate reads as entities per second.
        aState.SetItemsProcessed(aState.iterations() * kEntities);
    }
    BENCHMARK(BM_MeshEntity_UpdateLogic)->Unit(benchmark::kMicrosecond);

    // What one frame of a 60 Hz game costs for the crowd: one logic step, then bone matrices,
    // skinning and upload of every sub-mesh entity.
    void BM_MeshEntity_LogicAndFrame(benchmark::State& aState)
    {
        std::unique_ptr<cCrowd> pCrowd = MakeCrowd(aState);
        if (pCrowd == nullptr)
            return;
        for (auto _ : aState)
        {
            // Logic goes first so that Frame skins the pose of this step and not that of the
            // previous one.
            pCrowd->Logic();
            pCrowd->Frame();
        }
        aState.SetItemsProcessed(aState.iterations() * kEntities);
    }
    BENCHMARK(BM_MeshEntity_LogicAndFrame)->Unit(benchmark::kMicrosecond);

    // A frame without a logic step: the bone matrices are kept, only skinning and upload run.
    void BM_MeshEntity_FrameOnly(benchmark::State& aState)
    {
        std::unique_ptr<cCrowd> pCrowd = MakeCrowd(aState);
        if (pCrowd == nullptr)
            return;
        // One untimed step poses the new entities. None follows in the loop, so all iterations
        // skin the same pose.
        pCrowd->Logic();
        for (auto _ : aState)
            pCrowd->Frame();
        aState.SetItemsProcessed(aState.iterations() * kEntities);
    }
    BENCHMARK(BM_MeshEntity_FrameOnly)->Unit(benchmark::kMicrosecond);
} // namespace
