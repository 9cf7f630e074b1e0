#pragma once
// A sound device that plays nothing and records where the listener was put.
#include <vector>

#include "NullSound.h"

namespace vyrtest
{
    class RecordingLowLevelSound : public vyrtools::cNullSound
    {
    public:
        struct Listener
        {
            vyr::cVector3f mvPos, mvVel, mvForward, mvUp;
        };

        void SetListenerAttributes(const vyr::cVector3f& avPos, const vyr::cVector3f& avVel,
                                   const vyr::cVector3f& avForward,
                                   const vyr::cVector3f& avUp) override
        {
            mvListener.push_back({avPos, avVel, avForward, avUp});
        }

        std::vector<Listener> mvListener;
    };
} // namespace vyrtest
