#pragma once
// A physics world without bodies that records its updates and the size it was given, and can
// tell when it was deleted.
#include <string>
#include <vector>

#include "physics/PhysicsWorld.h"

namespace vyrtest
{
    class RecordingPhysicsWorld : public vyr::iPhysicsWorld
    {
    public:
        explicit RecordingPhysicsWorld(std::vector<std::string>* apEvents = nullptr,
                                       bool* apDeleted = nullptr)
            : mpEvents(apEvents), mpDeleted(apDeleted)
        {
        }
        ~RecordingPhysicsWorld() override
        {
            if (mpDeleted != nullptr)
                *mpDeleted = true;
        }

        void Update(float afTimeStep) override
        {
            mvSteps.push_back(afTimeStep);
            if (mpEvents != nullptr)
                mpEvents->push_back("physics");
        }

        vyr::iCollideShape* CreateBoxShape(const vyr::cVector3f&, vyr::cMatrixf*) override
        {
            return nullptr;
        }
        vyr::iCollideShape* CreateSphereShape(const vyr::cVector3f&, vyr::cMatrixf*) override
        {
            return nullptr;
        }
        vyr::iCollideShape* CreateCylinderShape(float, float, vyr::cMatrixf*) override
        {
            return nullptr;
        }
        vyr::iCollideShape* CreateCapsuleShape(float, float, vyr::cMatrixf*) override
        {
            return nullptr;
        }
        vyr::iCollideShape* CreateCompundShape(vyr::tCollideShapeVec&) override { return nullptr; }
        bool CheckShapeCollision(vyr::iCollideShape*, const vyr::cMatrixf&, vyr::iCollideShape*,
                                 const vyr::cMatrixf&, vyr::cCollideData&, int, bool) override
        {
            return false;
        }

        std::vector<float> mvSteps;

    private:
        std::vector<std::string>* mpEvents;
        bool* mpDeleted;
    };
} // namespace vyrtest
