#pragma once
// Counts the samples of the geometry drawn between Begin and End that pass the depth test.
// Results arrive later than End: poll FetchResults until it answers true.

namespace vyr
{
    class iOcclusionQuery
    {
    public:
        virtual ~iOcclusionQuery() {}

        virtual void Begin() = 0;
        virtual void End() = 0;
        // True once the count of the last query is known; never waits for the GPU.
        virtual bool FetchResults() = 0;
        // Returns once the count is known. A device that can block for it does, leaving the
        // CPU to the rasterizer it waits for.
        virtual void WaitForResults()
        {
            while (!FetchResults())
            {
            }
        }
        // The last fetched count.
        virtual int GetSampleCount() = 0;
    };
} // namespace vyr
