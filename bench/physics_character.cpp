// A character walking circles on a waved level mesh among 30 crates and barrels: its own Update
// (one step ray, or three with accurate climbing), and the world step with and without it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "graphics/VertexBuffer.h"
#include "impl/LowLevelPhysicsNewton.h"
#include "impl/VertexBufferOGL_Array.h"
#include "physics/CharacterBody.h"
#include "physics/CollideShape.h"
#include "physics/Physics.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

using namespace vyr;

namespace
{
    constexpr float kStep = 1.0f / 60.0f;

    // 60 x 60 quads of 0.5 m, waved by up to 4 cm: 7200 triangles.
    std::unique_ptr<iVertexBuffer> MakeLevel()
    {
        const int lQuads = 60;
        std::unique_ptr<iVertexBuffer> pVb(new cVertexBufferOGL_Array(
            nullptr, eVertexBufferDrawType_Tri, eVertexBufferUsageType_Static, 0, 0));
        pVb->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4);
        for (int z = 0; z <= lQuads; ++z)
        {
            for (int x = 0; x <= lQuads; ++x)
            {
                // The remainder is 0 to 4, so heights go from 0 to 0.032 in steps of 0.008. For x
                // = 1, z = 0 it is 7 % 5 = 2, giving 0.016.
                const float fY = 0.04f * static_cast<float>((x * 7 + z * 13) % 5) / 5.0f;
                // Centres the mesh on the origin: x and z each run from -15 to 15 m.
                pVb->AddVertexVec3f(eVertexBufferElement_Position,
                                    cVector3f(static_cast<float>(x - lQuads / 2) * 0.5f, fY,
                                              static_cast<float>(z - lQuads / 2) * 0.5f));
            }
        }
        // 60 quads need 61 vertices per row, and the index arithmetic below depends on that.
        const unsigned int lRow = lQuads + 1;
        for (unsigned int z = 0; z < static_cast<unsigned>(lQuads); ++z)
        {
            for (unsigned int x = 0; x < static_cast<unsigned>(lQuads); ++x)
            {
                const unsigned int i = z * lRow + x;
                // Quad 0 becomes the triangles 0, 61, 1 and 1, 61, 62. In this order the
                // right-hand rule gives normals that point up.
                for (unsigned int lIdx : {i, i + lRow, i + 1, i + 1, i + lRow, i + lRow + 1})
                    pVb->AddIndex(lIdx);
            }
        }
        return pVb;
    }

    // Builds the settled scene and owns everything in it. The steps in the constructor are setup
    // only; the benchmarks do their own stepping afterwards.
    struct cLevel
    {
        cLevel(bool abCharacter, bool abAccurate)
        {
            mpWorld = mPhysics.CreateWorld(false);
            mpWorld->SetWorldSize(cVector3f(-300, -300, -300), cVector3f(300, 300, 300));
            mpMesh = MakeLevel();
            mpWorld->CreateBody("level", mpWorld->CreateMeshShape(mpMesh.get()));

            iCollideShape* pCrate = mpWorld->CreateBoxShape(cVector3f(0.5f, 0.5f, 0.5f), nullptr);
            iCollideShape* pBarrel = mpWorld->CreateCylinderShape(0.3f, 0.8f, nullptr);
            // A ring around the walked circle (radius 1.67 m), a few on the path itself.
            for (int i = 0; i < 30; ++i)
            {
                // Each prop is turned about 137.5 degrees further than the last, which spreads
                // them round the circle instead of lining them up.
                const float fAngle = static_cast<float>(i) * 2.3999632f;
                // 7 and 30 share no factor, so (i * 7) % 30 takes each value from 0 to 29 once.
                // The radii therefore run from 1.2 to 4.39 without repeats.
                const float fRadius = 1.2f + static_cast<float>((i * 7) % 30) * 0.11f;
                iPhysicsBody* pBody = mpWorld->CreateBody("prop", i % 2 ? pCrate : pBarrel);
                pBody->SetPosition(
                    cVector3f(std::cos(fAngle) * fRadius, 0.6f, std::sin(fAngle) * fRadius));
                pBody->SetMass(5);
            }
            // Three seconds for the props to drop from 0.6 m and settle. The character is added
            // only afterwards, so it takes no part in that.
            for (int i = 0; i < 180; ++i)
                mpWorld->Update(kStep);

            if (abCharacter)
            {
                mpChar = mpWorld->CreateCharacterBody("player", cVector3f(0.5f, 1.6f, 0.5f));
                mpChar->SetFeetPosition(cVector3f(0, 0.1f, 1.67f));
                mpChar->SetAccurateClimbing(abAccurate);
                // Sets the size of the circle together with Walk: 0.02 radians per step is 1.2 per
                // second, and 2 / 1.2 gives the radius of 1.67 at which the feet start.
                mpChar->SetMaxPositiveMoveSpeed(eCharDir_Forward, 2);
                mpChar->SetMaxStepSize(0.3f);
            }
        }
        // The destructor body runs before any member is destroyed, so the physics objects and the
        // level's vertex buffer still exist while the world is taken down.
        ~cLevel() { mPhysics.DestroyWorld(mpWorld); }

        // Only gives the input for one step; the caller has to run an Update after it. Needs a
        // level built with a character, as mpChar is null otherwise. A full circle takes about 314
        // calls.
        void Walk()
        {
            mpChar->Move(eCharDir_Forward, 1);
            mpChar->AddYaw(0.02f);
        }

        // Whether the character still stands on the level.
        bool Sane() const
        {
            // A level without a character passes. The finite test catches a position that has
            // turned into NaN or infinity, and the height limits catch a fall through the mesh or
            // a launch into the air.
            return mpChar == nullptr ||
                   (std::isfinite(mpChar->GetPosition().x) && mpChar->GetFeetPosition().y > -0.1f &&
                    mpChar->GetFeetPosition().y < 1.0f);
        }

        // Must stay above mPhysics, whose initialiser takes its address; it is also destroyed
        // after it.
        cLowLevelPhysicsNewton mLowLevel;
        cPhysics mPhysics{&mLowLevel};
        iPhysicsWorld* mpWorld = nullptr;
        std::unique_ptr<iVertexBuffer> mpMesh;
        iCharacterBody* mpChar = nullptr;
    };
} // namespace

// The character alone; the props around it stay where they settled.
static void BM_CharacterBodyUpdate(benchmark::State& aState)
{
    cLevel level(true, aState.range(0) != 0);
    // One untimed second of walking, so that the loop measures a character already on the move and
    // not its start from rest.
    for (int i = 0; i < 60; ++i)
    {
        level.Walk();
        level.mpChar->Update(kStep);
    }
    for (auto _ : aState)
    {
        level.Walk();
        // Only the character is updated, never the world.
        level.mpChar->Update(kStep);
    }
    // Checked after the loop to keep it out of the timing. A character that fell would have less
    // to collide with, so such a result is thrown out.
    if (level.Sane() == false)
        aState.SkipWithError("the character left the level");
}
BENCHMARK(BM_CharacterBodyUpdate)
    ->ArgName("accurate")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The whole world step, with or without the walking character.
static void BM_CharacterWorldStep(benchmark::State& aState)
{
    const bool bCharacter = aState.range(0) != 0;
    cLevel level(bCharacter, false);
    for (auto _ : aState)
    {
        // Steers only; unlike the benchmark above, this one makes no call to the character's own
        // Update and times the world step.
        if (bCharacter)
            level.Walk();
        level.mpWorld->Update(kStep);
    }
    if (level.Sane() == false)
        aState.SkipWithError("the character left the level");
}
BENCHMARK(BM_CharacterWorldStep)
    ->ArgName("character")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
