/*
 * Keeps one GL query name with the last sample count read from it; the draws to be counted go
 * between Begin and End, and the result is then polled with FetchResults or waited for with
 * WaitForResults.
 */
#pragma once
// Occlusion query over GL's sample-count query object.
#include <GL/glew.h>

#include "graphics/OcclusionQuery.h"

namespace vyr
{
    class cOcclusionQueryOGL : public iOcclusionQuery
    {
    public:
        cOcclusionQueryOGL();
        ~cOcclusionQueryOGL() override;

        cOcclusionQueryOGL(const cOcclusionQueryOGL&) = delete;
        cOcclusionQueryOGL& operator=(const cOcclusionQueryOGL&) = delete;

        void Begin() override;
        void End() override;
        bool FetchResults() override;
        void WaitForResults() override;
        // Returns the stored count without asking GL, so fetch or wait first.
        int GetSampleCount() override { return mlSampleResults; }

        GLuint GetQueryHandle() const { return mlQueryId; }

    private:
        void ReadResult();

        GLuint mlQueryId;
        int mlSampleResults;
        bool mbResultsAreFetched;
    };
} // namespace vyr
