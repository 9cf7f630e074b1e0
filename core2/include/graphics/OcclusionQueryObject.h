#pragma once
// What the visibility pass and the custom occlusion objects keep per query: a container node
// waiting for its box query, an object a renderable asked to have tested this frame, and a
// light tested by the light pass.
#include <map>
#include <vector>

#include "math/MathTypes.h"

namespace vyr
{
    class iLight;
    class iOcclusionQuery;
    class iRenderableContainerNode;
    class iVertexBuffer;

    class cNodeOcclusionPair
    {
    public:
        iRenderableContainerNode* mpNode = nullptr;
        iOcclusionQuery* mpQuery = nullptr;
        // The node's objects were drawn before its result came back.
        bool mbObjectsRendered = false;
    };

    // A pool entry of the render settings; lives from its assignment to the end of the frame.
    class cOcclusionQueryObject
    {
    public:
        int mlCustomID = 0;
        // Null once the count is read back (or before one is assigned).
        iOcclusionQuery* mpQuery = nullptr;
        iVertexBuffer* mpVtxBuffer = nullptr;
        cMatrixf* mpMatrix = nullptr;
        bool mbDepthTest = false;
        int mlSampleResults = 0;
        // Set when the query was drawn this frame: a pooled query that was never drawn still
        // holds the count of its last use, which must not be handed out again.
        bool mbQueryIssued = false;
    };

    typedef std::vector<cOcclusionQueryObject*> tOcclusionQueryObjectVec;
    typedef std::multimap<void*, cOcclusionQueryObject*> tOcclusionQueryObjectMap;

    class cLightOcclusionPair
    {
    public:
        iLight* mpLight = nullptr;
        iOcclusionQuery* mpQuery = nullptr;
        int mlSampleCount = 0;
    };
    typedef std::vector<cLightOcclusionPair> tLightOcclusionPairVec;

    // Returns once the query has its count (the device blocks for it where it can).
    void WaitForOcclusionQueryResult(iOcclusionQuery* apQuery);
} // namespace vyr
