// A level-like physics world: one 50k-triangle static mesh, 200 props falling and settling on it
// with an entity following each, and every surface a material; with no joints and with 20
// joints between pairs of props. And making a level's world from 40 surfaces.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "graphics/VertexBuffer.h"
#include "impl/LowLevelPhysicsNewton.h"
#include "impl/VertexBufferOGL_Array.h"
#include "physics/CollideShape.h"
#include "physics/Physics.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJointBall.h"
#include "physics/PhysicsJointHinge.h"
#include "physics/PhysicsJointScrew.h"
#include "physics/PhysicsJointSlider.h"
#include "physics/PhysicsWorld.h"
#include "physics/SurfaceData.h"

using namespace vyr;

namespace
{
    // What a mesh entity does with its body's moves: takes the matrix.
    class cFollower : public iEntityCallback
    {
    public:
        void OnTransformUpdate(iEntity3D* apEntity) override
        {
            m_mtxWorld = apEntity->GetWorldMatrix();
        }
        cMatrixf m_mtxWorld;
    };

    // A gently waved grid of 159 x 159 quads: 50 562 triangles.
    std::unique_ptr<iVertexBuffer> MakeTerrain()
    {
        const int lQuads = 159;
        std::unique_ptr<iVertexBuffer> pVb(new cVertexBufferOGL_Array(
            nullptr, eVertexBufferDrawType_Tri, eVertexBufferUsageType_Static, 0, 0));
        pVb->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4);
        const float fCell = 1.0f;
        for (int z = 0; z <= lQuads; ++z)
        {
            for (int x = 0; x <= lQuads; ++x)
            {
                const float fY = 0.2f * static_cast<float>(((x * 7 + z * 13) % 5)) / 5.0f;
                pVb->AddVertexVec3f(
                    eVertexBufferElement_Position,
                    cVector3f((x - lQuads / 2) * fCell, fY, (z - lQuads / 2) * fCell));
            }
        }
        const unsigned int lRow = lQuads + 1;
        for (unsigned int z = 0; z < static_cast<unsigned>(lQuads); ++z)
        {
            for (unsigned int x = 0; x < static_cast<unsigned>(lQuads); ++x)
            {
                const unsigned int i = z * lRow + x;
                for (unsigned int lIdx : {i, i + lRow, i + 1, i + 1, i + lRow, i + lRow + 1})
                    pVb->AddIndex(lIdx);
            }
        }
        return pVb;
    }

    void AddSurfaces(cPhysics& aPhysics, int alNum)
    {
        for (int i = 0; i < alNum; ++i)
        {
            cSurfaceData* pData = aPhysics.CreateSurfaceData("surface" + std::to_string(i));
            pData->mfElasticity = 0.1f + 0.01f * static_cast<float>(i);
            pData->mFrictionMode = static_cast<ePhysicsMaterialCombMode>(i % 4);
        }
    }

    // Joins props 2j and 2j + 1 (neighbours in a row) with hinges, balls, sliders and screws in
    // turn, all with limits and breakable far above what they carry.
    void AddJoints(iPhysicsWorld* apWorld, const std::vector<iPhysicsBody*>& avProps, int alNum)
    {
        for (int j = 0; j < alNum; ++j)
        {
            iPhysicsBody* pParent = avProps[static_cast<size_t>(2 * j)];
            iPhysicsBody* pChild = avProps[static_cast<size_t>(2 * j + 1)];
            const cVector3f vPivot =
                (pParent->GetLocalPosition() + pChild->GetLocalPosition()) * 0.5f;
            const cVector3f vUp(0, 1, 0), vAlong(1, 0, 0);
            iPhysicsJoint* pJoint = nullptr;
            switch (j % 4)
            {
            case 0:
            {
                iPhysicsJointHinge* pHinge =
                    apWorld->CreateJointHinge("hinge", vPivot, vUp, pParent, pChild);
                pHinge->SetMinAngle(-1.5f);
                pHinge->SetMaxAngle(1.5f);
                pJoint = pHinge;
                break;
            }
            case 1:
                pJoint = apWorld->CreateJointBall("ball", vPivot, vUp, pParent, pChild);
                break;
            case 2:
            {
                iPhysicsJointSlider* pSlider =
                    apWorld->CreateJointSlider("slider", vPivot, vAlong, pParent, pChild);
                pSlider->SetMinDistance(-0.5f);
                pSlider->SetMaxDistance(0.5f);
                pJoint = pSlider;
                break;
            }
            default:
            {
                iPhysicsJointScrew* pScrew =
                    apWorld->CreateJointScrew("screw", vPivot, vAlong, pParent, pChild);
                pScrew->SetMinDistance(-0.5f);
                pScrew->SetMaxDistance(0.5f);
                pJoint = pScrew;
                break;
            }
            }
            pJoint->SetBreakable(true);
            pJoint->SetBreakForce(1e6f);
        }
    }
} // namespace

static void BM_PhysicsWorldUpdateLevel(benchmark::State& aState)
{
    cLowLevelPhysicsNewton lowLevel;
    cPhysics physics(&lowLevel);
    AddSurfaces(physics, 40);
    iPhysicsWorld* pWorld = physics.CreateWorld(true);
    pWorld->SetWorldSize(cVector3f(-300, -300, -300), cVector3f(300, 300, 300));

    std::unique_ptr<iVertexBuffer> pTerrain = MakeTerrain();
    pWorld->CreateBody("level", pWorld->CreateMeshShape(pTerrain.get()));

    iCollideShape* pCrate = pWorld->CreateBoxShape(cVector3f(0.5f, 0.5f, 0.5f), nullptr);
    iCollideShape* pBarrel = pWorld->CreateCylinderShape(0.3f, 0.8f, nullptr);
    std::vector<std::unique_ptr<cFollower>> vFollowers;
    for (int i = 0; i < 200; ++i)
    {
        iPhysicsBody* pBody = pWorld->CreateBody("prop", i % 2 ? pCrate : pBarrel);
        pBody->SetPosition(cVector3f(static_cast<float>(i % 20) * 1.5f - 15,
                                     1 + static_cast<float>(i / 20) * 0.1f,
                                     static_cast<float>(i / 20) * 1.5f - 7));
        pBody->SetMass(5);
        pBody->SetMaterial(pWorld->GetMaterialFromName("surface" + std::to_string(i % 40)));
        vFollowers.push_back(std::make_unique<cFollower>());
        pBody->AddCallback(vFollowers.back().get());
    }

    // Settled props sleep; the measure includes landing and waking by forces now and then.
    int lStep = 0;
    cPhysicsBodyIterator it = pWorld->GetBodyIterator();
    std::vector<iPhysicsBody*> vBodies;
    while (it.HasNext())
        vBodies.push_back(it.Next());
    AddJoints(pWorld, std::vector<iPhysicsBody*>(vBodies.begin() + 1, vBodies.end()),
              static_cast<int>(aState.range(0)));
    for (auto _ : aState)
    {
        if (lStep % 120 == 0)
            vBodies[1 + static_cast<size_t>(lStep / 120) % 200]->AddForce(cVector3f(0, 200, 0));
        pWorld->Update(1.0f / 60.0f);
        ++lStep;
    }
    aState.counters["awake"] = static_cast<double>(pWorld->GetUpdateSet().size());
    int lJoints = 0;
    for (cPhysicsJointIterator jointIt = pWorld->GetJointIterator(); jointIt.HasNext();
         jointIt.Next())
        ++lJoints;
    aState.counters["joints"] = lJoints;
    // Before the followers go.
    physics.DestroyWorld(pWorld);
}
// The argument is the number of joints.
BENCHMARK(BM_PhysicsWorldUpdateLevel)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

static void BM_PhysicsCreateWorldWith40Surfaces(benchmark::State& aState)
{
    cLowLevelPhysicsNewton lowLevel;
    cPhysics physics(&lowLevel);
    AddSurfaces(physics, 40);
    for (auto _ : aState)
    {
        iPhysicsWorld* pWorld = physics.CreateWorld(true);
        benchmark::DoNotOptimize(pWorld);
        physics.DestroyWorld(pWorld);
    }
}
BENCHMARK(BM_PhysicsCreateWorldWith40Surfaces)->Unit(benchmark::kMicrosecond);
