/*
 * Turns drawing calls into plain records that a test reads after the code under test has run. Each
 * recorded override fills a Call and appends it to mvCalls, so state changes and draws stay
 * interleaved as they were made, and CallsOf picks one kind out of them.
 */
#pragma once
// A graphics device for tests: every operation is a no-op, except the debug-drawing calls (lines,
// vertex-list quads and the blend/depth-write state around them), which are recorded in order.
#include <vector>

#include "NullGraphics.h"

namespace vyrtest
{
    using namespace vyr;

    class RecordingGraphics : public vyrtools::cNullGraphics
    {
    public:
        enum eCall
        {
            eCall_DrawLine,
            eCall_DrawQuad,
            eCall_SetBlendActive,
            eCall_SetBlendFunc,
            eCall_SetDepthWriteActive,
        };

        // One shape for all kinds of call: mType tells which fields were filled in, and the others
        // say nothing about the call.
        struct Call
        {
            eCall mType;
            std::vector<cVector3f> mvPoints; // line start and end, or the quad's positions
            cColor mColor;
            bool mbValue = false;
            eBlendFunc mSrc = eBlendFunc_Zero;
            eBlendFunc mDest = eBlendFunc_Zero;
        };

        std::vector<Call> mvCalls;

        // The recorded DrawQuad below would hide the base's other overloads.
        using vyrtools::cNullGraphics::DrawQuad;

        // The pointers lead into mvCalls, so they hold only until the next recorded call, which
        // may move the vector's contents. Finish drawing before asking. No match gives an empty
        // vector.
        std::vector<const Call*> CallsOf(eCall aType) const
        {
            std::vector<const Call*> vOut;
            for (const Call& call : mvCalls)
                if (call.mType == aType)
                    vOut.push_back(&call);
            return vOut;
        }

        //------------------------------------------------------------------
        // Recorded

        void DrawLine(const cVector3f& avBegin, const cVector3f& avEnd, cColor aCol) override
        {
            Call call;
            call.mType = eCall_DrawLine;
            call.mvPoints = {avBegin, avEnd};
            call.mColor = aCol;
            mvCalls.push_back(call);
        }
        void DrawQuad(const std::vector<cVertex>& avVtx, const cColor aCol) override
        {
            Call call;
            call.mType = eCall_DrawQuad;
            // Positions alone are kept, in the order given, and any number of vertices is taken.
            for (const cVertex& vtx : avVtx)
                call.mvPoints.push_back(vtx.pos);
            call.mColor = aCol;
            mvCalls.push_back(call);
        }
        void SetBlendActive(bool abX) override
        {
            Call call;
            call.mType = eCall_SetBlendActive;
            // Recorded even when it repeats the current state, so redundant switches show up too.
            call.mbValue = abX;
            mvCalls.push_back(call);
        }
        void SetBlendFunc(eBlendFunc aSrcFactor, eBlendFunc aDestFactor) override
        {
            Call call;
            call.mType = eCall_SetBlendFunc;
            call.mSrc = aSrcFactor;
            call.mDest = aDestFactor;
            mvCalls.push_back(call);
        }
        void SetDepthWriteActive(bool abX) override
        {
            Call call;
            call.mType = eCall_SetDepthWriteActive;
            call.mbValue = abX;
            mvCalls.push_back(call);
        }
    };
} // namespace vyrtest
