#pragma once
// Small generated worlds for character body tests: a two-triangle floor, boxes, sloped quads and
// massless platforms, stepped through the world's own update at 60 steps per second.
#include <cmath>
#include <memory>
#include <vector>

#include "graphics/VertexBuffer.h"
#include "impl/PhysicsWorldNewton.h"
#include "impl/VertexBufferOGL_Array.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"

namespace vyrtest
{
    constexpr float kCharStep = 1.0f / 60.0f;

    // A kit world that counts its ray casts.
    class cRayCountingWorld : public vyr::cPhysicsWorldNewton
    {
    public:
        void CastRay(vyr::iPhysicsRayCallback* apCallback, const vyr::cVector3f& avOrigin,
                     const vyr::cVector3f& avEnd, bool abCalcDist, bool abCalcNormal,
                     bool abCalcPoint, bool abUsePrefilter) override
        {
            ++mlCasts;
            cPhysicsWorldNewton::CastRay(apCallback, avOrigin, avEnd, abCalcDist, abCalcNormal,
                                         abCalcPoint, abUsePrefilter);
        }
        int mlCasts = 0;
    };

    class cCharacterTestWorld
    {
    public:
        cCharacterTestWorld()
        {
            mWorld.SetAccuracyLevel(vyr::ePhysicsAccuracy_Medium);
            mWorld.SetWorldSize(vyr::cVector3f(-300, -300, -300), vyr::cVector3f(300, 300, 300));
        }

        // A quad of two triangles from four corners given around its edge.
        vyr::iPhysicsBody* AddQuad(const vyr::cVector3f& avA, const vyr::cVector3f& avB,
                                   const vyr::cVector3f& avC, const vyr::cVector3f& avD)
        {
            std::unique_ptr<vyr::iVertexBuffer> pVb(new vyr::cVertexBufferOGL_Array(
                nullptr, vyr::eVertexBufferDrawType_Tri, vyr::eVertexBufferUsageType_Static, 0, 0));
            pVb->CreateElementArray(vyr::eVertexBufferElement_Position,
                                    vyr::eVertexBufferElementFormat_Float, 4);
            for (const vyr::cVector3f& v : {avA, avB, avC, avD})
                pVb->AddVertexVec3f(vyr::eVertexBufferElement_Position, v);
            for (unsigned int lIdx : {0u, 1u, 2u, 0u, 2u, 3u})
                pVb->AddIndex(lIdx);
            vyr::iPhysicsBody* pBody = mWorld.CreateBody("quad", mWorld.CreateMeshShape(pVb.get()));
            mvBuffers.push_back(std::move(pVb));
            return pBody;
        }

        // The floor: y = 0 from -afHalf to afHalf in x and z.
        vyr::iPhysicsBody* AddFloor(float afHalf = 20)
        {
            return AddQuad(vyr::cVector3f(-afHalf, 0, -afHalf), vyr::cVector3f(-afHalf, 0, afHalf),
                           vyr::cVector3f(afHalf, 0, afHalf), vyr::cVector3f(afHalf, 0, -afHalf));
        }

        // A ramp rising along +x at the angle (degrees) from x = 0, 4 m wide in z and long
        // enough to climb 3 m.
        vyr::iPhysicsBody* AddRamp(float afDegrees)
        {
            const float fRise = 3;
            const float fRun = fRise / std::tan(vyr::cMath::ToRad(afDegrees));
            return AddQuad(vyr::cVector3f(0, 0, -2), vyr::cVector3f(0, 0, 2),
                           vyr::cVector3f(fRun, fRise, 2), vyr::cVector3f(fRun, fRise, -2));
        }

        vyr::iPhysicsBody* AddBox(const vyr::cVector3f& avCentre, const vyr::cVector3f& avSize,
                                  float afMass = 0)
        {
            vyr::iPhysicsBody* pBody =
                mWorld.CreateBody("box", mWorld.CreateBoxShape(avSize, nullptr));
            pBody->SetPosition(avCentre);
            if (afMass > 0)
                pBody->SetMass(afMass);
            return pBody;
        }

        // A character of the player's proportions with its feet at the point.
        vyr::iCharacterBody* AddCharacter(const vyr::cVector3f& avFeet,
                                          const vyr::cVector3f& avSize = vyr::cVector3f(0.5f, 1.6f,
                                                                                        0.5f))
        {
            vyr::iCharacterBody* pChar = mWorld.CreateCharacterBody("character", avSize);
            pChar->SetFeetPosition(avFeet);
            return pChar;
        }

        void Step(int alSteps = 1)
        {
            for (int i = 0; i < alSteps; ++i)
                mWorld.Update(kCharStep);
        }

        // Steps with the same input every step.
        void Walk(vyr::iCharacterBody* apChar, float afForward, float afRight, int alSteps)
        {
            for (int i = 0; i < alSteps; ++i)
            {
                if (afForward != 0)
                    apChar->Move(vyr::eCharDir_Forward, afForward);
                if (afRight != 0)
                    apChar->Move(vyr::eCharDir_Right, afRight);
                mWorld.Update(kCharStep);
            }
        }

        cRayCountingWorld mWorld;

    private:
        std::vector<std::unique_ptr<vyr::iVertexBuffer>> mvBuffers;
    };
} // namespace vyrtest
