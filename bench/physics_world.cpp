// A level-like physics world: one 50k-triangle static mesh, 200 props falling and settling on it
// with an entity following each, and every surface a material; with no joints and with 20
// joints between pairs of props. Making a level's world from 40 surfaces. And a thousand boxes
// dropped onto a floor in the engine's world, in the kit alone and in Bullet written directly,
// in turn in one run.
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <Newton.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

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

namespace
{
    // 1000 unit boxes in a 10 x 10 x 10 block, 1.5 m apart, dropped onto a 60 m floor whose top
    // is at 0. The same values everywhere: mass 1, 30 solver rounds, one 1/60 s step at a time,
    // the kit's sleeping thresholds, friction 0.5 and elasticity 0.2 between every pair. With
    // them the three move alike to the last bit, so each does the same solver work.
    const int kDropBoxes = 1000;
    const int kDropSteps = 600;
    const float kDropStep = 1.0f / 60.0f;
    const float kDropFriction = 0.5f;
    const float kDropElasticity = 0.2f;

    cVector3f DropPosition(int alI)
    {
        return cVector3f(static_cast<float>(alI % 10) * 1.5f - 6.75f,
                         2.0f + static_cast<float>(alI / 100) * 1.5f,
                         static_cast<float>((alI / 10) % 10) * 1.5f - 6.75f);
    }

    double ThreadSeconds()
    {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }

    // What each side ends with: the lowest and highest box centre and their mean height.
    struct cRest
    {
        float mfMin = 1e9f, mfMax = -1e9f;
        double mfSum = 0;
        void Add(float afY)
        {
            mfMin = std::min(mfMin, afY);
            mfMax = std::max(mfMax, afY);
            mfSum += afY;
        }
        float Mean() const { return static_cast<float>(mfSum / kDropBoxes); }
    };

    // The engine's world: each body is an entity, told of its moves, with the engine's material
    // callbacks on every pair.
    double DropInWorld(cRest& aRest)
    {
        cLowLevelPhysicsNewton lowLevel;
        cPhysics physics(&lowLevel);
        iPhysicsWorld* pWorld = physics.CreateWorld(false);
        pWorld->GetMaterialFromName("Default")->SetProperties(
            kDropElasticity, kDropFriction, kDropFriction, ePhysicsMaterialCombMode_Average,
            ePhysicsMaterialCombMode_Average);
        iPhysicsBody* pFloor =
            pWorld->CreateBody("floor", pWorld->CreateBoxShape(cVector3f(60, 1, 60), nullptr));
        pFloor->SetPosition(cVector3f(0, -0.5f, 0));
        iCollideShape* pBox = pWorld->CreateBoxShape(cVector3f(1, 1, 1), nullptr);
        std::vector<iPhysicsBody*> vBoxes;
        for (int i = 0; i < kDropBoxes; ++i)
        {
            iPhysicsBody* pBody = pWorld->CreateBody("box", pBox);
            pBody->SetPosition(DropPosition(i));
            pBody->SetMass(1);
            vBoxes.push_back(pBody);
        }
        pWorld->EnterNewBodies();
        const double fStart = ThreadSeconds();
        for (int i = 0; i < kDropSteps; ++i)
            pWorld->Update(kDropStep);
        const double fTime = ThreadSeconds() - fStart;
        for (iPhysicsBody* pBody : vBoxes)
            aRest.Add(pBody->GetLocalPosition().y);
        physics.DestroyWorld(pWorld);
        return fTime;
    }

    // The kit alone, with the least per-body work a caller does (gravity in, the pose out) and
    // a contact callback that reads every contact.
    float gfDropPoseSink;
    int glDropContacts;
    void DropGravity(const NewtonBody* apBody, float, int)
    {
        float fMass, fIxx, fIyy, fIzz;
        NewtonBodyGetMassMatrix(apBody, &fMass, &fIxx, &fIyy, &fIzz);
        const float vForce[3] = {0, -9.81f * fMass, 0};
        NewtonBodyAddForce(apBody, vForce);
    }
    // Each body's user data is its height, kept from the pose.
    void DropPose(const NewtonBody* apBody, const float* apMatrix, int)
    {
        *static_cast<float*>(NewtonBodyGetUserData(apBody)) = apMatrix[13];
        gfDropPoseSink += apMatrix[13];
    }
    int DropOverlap(const NewtonMaterial*, const NewtonBody*, const NewtonBody*, int)
    {
        return 1;
    }
    void DropContact(const NewtonJoint* apJoint, float, int)
    {
        for (void* pContact = NewtonContactJointGetFirstContact(apJoint); pContact != nullptr;
             pContact = NewtonContactJointGetNextContact(apJoint, pContact))
            glDropContacts +=
                NewtonMaterialGetContactNormalSpeed(NewtonContactGetMaterial(pContact)) > 0;
    }

    double DropInKit(cRest& aRest)
    {
        NewtonWorld* pWorld = NewtonCreate(nullptr, nullptr);
        NewtonMaterialSetDefaultElasticity(pWorld, 0, 0, kDropElasticity);
        NewtonMaterialSetDefaultFriction(pWorld, 0, 0, kDropFriction, kDropFriction);
        NewtonMaterialSetCollisionCallback(pWorld, 0, 0, nullptr, DropOverlap, DropContact);
        NewtonCollision* pFloorShape = NewtonCreateBox(pWorld, 60, 1, 60, 0, nullptr);
        NewtonBody* pFloor = NewtonCreateBody(pWorld, pFloorShape);
        const float vFloor[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -0.5f, 0, 1};
        NewtonBodySetMatrix(pFloor, vFloor);
        NewtonReleaseCollision(pWorld, pFloorShape);
        NewtonCollision* pBox = NewtonCreateBox(pWorld, 1, 1, 1, 0, nullptr);
        float vInertia[3], vOrigin[3];
        NewtonConvexCollisionCalculateInertialMatrix(pBox, vInertia, vOrigin);
        std::vector<float> vHeights(kDropBoxes);
        for (int i = 0; i < kDropBoxes; ++i)
        {
            NewtonBody* pBody = NewtonCreateBody(pWorld, pBox);
            const cVector3f vPos = DropPosition(i);
            vHeights[static_cast<size_t>(i)] = vPos.y;
            NewtonBodySetUserData(pBody, &vHeights[static_cast<size_t>(i)]);
            const float vMatrix[16] = {1, 0, 0, 0, 0,      1,      0,      0,
                                       0, 0, 1, 0, vPos.x, vPos.y, vPos.z, 1};
            NewtonBodySetMatrix(pBody, vMatrix);
            NewtonBodySetMassMatrix(pBody, 1, vInertia[0], vInertia[1], vInertia[2]);
            NewtonBodySetForceAndTorqueCallback(pBody, DropGravity);
            NewtonBodySetTransformCallback(pBody, DropPose);
        }
        NewtonReleaseCollision(pWorld, pBox);
        NewtonWorldEnterBodies(pWorld);
        const double fStart = ThreadSeconds();
        for (int i = 0; i < kDropSteps; ++i)
            NewtonUpdate(pWorld, kDropStep);
        const double fTime = ThreadSeconds() - fStart;
        for (float fY : vHeights)
            aRest.Add(fY);
        NewtonDestroy(pWorld);
        return fTime;
    }

    // Bullet written directly, reading out the pose of every awake box after each step as the
    // kit's transform callback does.
    double DropInBullet(cRest& aRest)
    {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 30;
        // Bullet combines the two bodies' values into each contact's; the pair's own values
        // exactly, as the kit gives them, not a product of square roots that misses by a bit.
        const CalculateCombinedCallback oldFriction = gCalculateCombinedFrictionCallback;
        const CalculateCombinedCallback oldRestitution = gCalculateCombinedRestitutionCallback;
        gCalculateCombinedFrictionCallback = [](const btCollisionObject*, const btCollisionObject*)
        { return kDropFriction; };
        gCalculateCombinedRestitutionCallback =
            [](const btCollisionObject*, const btCollisionObject*) { return kDropElasticity; };
        btBoxShape floorShape(btVector3(30, 0.5f, 30));
        btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
        std::vector<std::unique_ptr<btRigidBody>> vBodies;
        vBodies.emplace_back(new btRigidBody(0, nullptr, &floorShape));
        vBodies.back()->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        btVector3 vInertia;
        boxShape.calculateLocalInertia(1, vInertia);
        for (int i = 0; i < kDropBoxes; ++i)
        {
            const cVector3f vPos = DropPosition(i);
            vBodies.emplace_back(new btRigidBody(1, nullptr, &boxShape, vInertia));
            vBodies.back()->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(vPos.x, vPos.y, vPos.z)));
        }
        for (std::unique_ptr<btRigidBody>& pBody : vBodies)
        {
            // The kit's sleeping thresholds, lower than Bullet's own.
            pBody->setSleepingThresholds(0.25f, 0.25f);
            world.addRigidBody(pBody.get());
        }
        float vMatrix[16];
        const double fStart = ThreadSeconds();
        for (int i = 0; i < kDropSteps; ++i)
        {
            world.stepSimulation(kDropStep, 0, kDropStep);
            for (size_t k = 1; k < vBodies.size(); ++k)
            {
                if (vBodies[k]->isActive())
                {
                    vBodies[k]->getWorldTransform().getOpenGLMatrix(vMatrix);
                    gfDropPoseSink += vMatrix[13];
                }
            }
        }
        const double fTime = ThreadSeconds() - fStart;
        for (size_t k = 1; k < vBodies.size(); ++k)
            aRest.Add(vBodies[k]->getWorldTransform().getOrigin().y());
        for (std::unique_ptr<btRigidBody>& pBody : vBodies)
            world.removeRigidBody(pBody.get());
        gCalculateCombinedFrictionCallback = oldFriction;
        gCalculateCombinedRestitutionCallback = oldRestitution;
        return fTime;
    }

    // Every box came down onto the floor or onto other boxes, and the pile is Bullet's own:
    // the same lowest, highest and mean heights.
    bool RestsLike(const cRest& aRest, const cRest& aBullet)
    {
        return aBullet.mfMin > 0.3f && aBullet.mfMax < 15 &&
               std::fabs(aRest.mfMin - aBullet.mfMin) < 1e-4f &&
               std::fabs(aRest.mfMax - aBullet.mfMax) < 1e-4f &&
               std::fabs(aRest.Mean() - aBullet.Mean()) < 1e-4f;
    }
} // namespace

// The three in turn within each iteration, timed on this thread's clock (the scenes are made
// outside it), so that a busy machine slows them alike. The counters give each layer's cost
// over Bullet's and the engine's over the kit's.
static void BM_1000BoxesDrop_WorldOverBullet(benchmark::State& aState)
{
    double fWorld = 0, fKit = 0, fBullet = 0;
    for (auto _ : aState)
    {
        cRest bullet, kit, world;
        fBullet += DropInBullet(bullet);
        fKit += DropInKit(kit);
        fWorld += DropInWorld(world);
        if (RestsLike(kit, bullet) == false)
            aState.SkipWithError("the kit's boxes came to rest unlike Bullet's");
        if (RestsLike(world, bullet) == false)
            aState.SkipWithError("the world's boxes came to rest unlike Bullet's");
    }
    const double fRuns = static_cast<double>(aState.iterations());
    aState.counters["world ms"] = 1000 * fWorld / fRuns;
    aState.counters["kit ms"] = 1000 * fKit / fRuns;
    aState.counters["bullet ms"] = 1000 * fBullet / fRuns;
    aState.counters["world/bullet"] = fWorld / fBullet;
    aState.counters["kit/bullet"] = fKit / fBullet;
    aState.counters["world/kit"] = fWorld / fKit;
    benchmark::DoNotOptimize(gfDropPoseSink);
    benchmark::DoNotOptimize(glDropContacts);
}
BENCHMARK(BM_1000BoxesDrop_WorldOverBullet)->Iterations(1)->Unit(benchmark::kMillisecond);
