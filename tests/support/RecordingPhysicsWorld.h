#pragma once
// A physics world without bodies that records its updates and the size it was given, and can
// tell when it was deleted.
#include <string>
#include <vector>

#include "RayCastBoxWorld.h"

namespace vyrtest
{
    class RecordingPhysicsWorld : public cNullPhysicsWorld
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

        std::vector<float> mvSteps;

    private:
        std::vector<std::string>* mpEvents;
        bool* mpDeleted;
    };
} // namespace vyrtest
