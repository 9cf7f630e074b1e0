/*
 * Counts the samples that pass the depth test between Begin and End, using an OpenGL occlusion
 * query. Begin marks the result as outstanding. After End a caller either polls FetchResults until
 * it returns true or blocks in WaitForResults, and the count is then kept until the next Begin.
 */
#include "impl/OcclusionQueryOGL.h"

#include <climits>

namespace vyr
{
    // Starts as fetched, so asking before the first Begin returns at once with zero samples.
    cOcclusionQueryOGL::cOcclusionQueryOGL()
        : mlQueryId(0), mlSampleResults(0), mbResultsAreFetched(true)
    {
        glGenQueriesARB(1, &mlQueryId);
    }

    cOcclusionQueryOGL::~cOcclusionQueryOGL()
    {
        glDeleteQueriesARB(1, &mlQueryId);
    }

    void cOcclusionQueryOGL::Begin()
    {
        glBeginQueryARB(GL_SAMPLES_PASSED_ARB, mlQueryId);
        mbResultsAreFetched = false;
    }

    void cOcclusionQueryOGL::End()
    {
        glEndQueryARB(GL_SAMPLES_PASSED_ARB);
    }

    bool cOcclusionQueryOGL::FetchResults()
    {
        if (mbResultsAreFetched)
            return true;

        // A name that never became a query object (Begin failed) has nothing to wait for.
        if (!glIsQueryARB(mlQueryId))
        {
            mlSampleResults = 0;
            mbResultsAreFetched = true;
            return true;
        }

        GLint lAvailable = 0;
        glGetQueryObjectivARB(mlQueryId, GL_QUERY_RESULT_AVAILABLE_ARB, &lAvailable);
        // Nothing has changed at this point, so the caller can simply ask again later.
        if (!lAvailable)
            return false;

        ReadResult();
        return true;
    }

    void cOcclusionQueryOGL::WaitForResults()
    {
        if (mbResultsAreFetched)
            return;
        if (!glIsQueryARB(mlQueryId))
        {
            mlSampleResults = 0;
            mbResultsAreFetched = true;
            return;
        }
        // Asking for the result itself makes the driver block for it.
        ReadResult();
    }

    void cOcclusionQueryOGL::ReadResult()
    {
        GLuint lSamples = 0;
        glGetQueryObjectuivARB(mlQueryId, GL_QUERY_RESULT_ARB, &lSamples);
        // The count is unsigned in GL: 3000000000 would turn negative as an int and is held at
        // INT_MAX instead.
        mlSampleResults =
            lSamples > static_cast<GLuint>(INT_MAX) ? INT_MAX : static_cast<int>(lSamples);
        mbResultsAreFetched = true;
    }
} // namespace vyr
