#pragma once
// Path nodes of one node type in one world, joined by one-way edges along which a body of the
// container's size can move. Neighbour queries go through a coarse grid over x and z; edges
// are ray-tested once per map and cached in a ".nodes" file beside it.
#include <list>
#include <map>
#include <vector>

#include "math/MathTypes.h"
#include "physics/PhysicsWorld.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iPhysicsBody;
    class cAINode;
    class cAINodeContainer;

    //------------------------------------------------------------------

    // A path node as the map loader (or the node generator) records it, before any container
    // takes it up.
    class cTempAiNode
    {
    public:
        cTempAiNode(const cVector3f& avPos, const tString& asName, int alID)
            : mvPos(avPos), msName(asName), mlID(alID)
        {
        }

        cVector3f mvPos;
        tString msName;
        int mlID;
    };

    typedef std::list<cTempAiNode> tTempAiNodeList;
    typedef tTempAiNodeList::iterator tTempAiNodeListIt;

    //------------------------------------------------------------------

    enum eAIFreePathFlag
    {
        eAIFreePathFlag_IgnoreStatic = 0x1,   // bodies of mass 0
        eAIFreePathFlag_IgnoreDynamic = 0x2,  // bodies with mass and character bodies
        eAIFreePathFlag_IgnoreVolatile = 0x4, // bodies marked volatile
    };

    // Lets a caller of FreePath decide whether a hit blocks the way.
    class iAIFreePathCallback
    {
    public:
        // True when the hit blocks the path.
        virtual bool Intersects(iPhysicsBody* apBody, cPhysicsRayParams* apParams) = 0;

    protected:
        ~iAIFreePathCallback() = default;
    };

    //------------------------------------------------------------------

    class cAINodeEdge
    {
    public:
        float mfDistance = 0.0f;
        float mfSqrDistance = 0.0f;
        cAINode* mpNode = nullptr; // not owned
    };

    typedef std::vector<cAINodeEdge> tAINodeEdgeVec;
    typedef tAINodeEdgeVec::iterator tAINodeEdgeVecIt;

    class cAINode
    {
        friend class cAINodeContainer;

    public:
        cAINode(const tString& asName, int alID, const cVector3f& avPos, void* apUserData)
            : msName(asName), mlID(alID), mvPosition(avPos), mpUserData(apUserData)
        {
        }

        // Distance and squared distance come from the two positions.
        void AddEdge(cAINode* apNode);

        int GetEdgeNum() const { return static_cast<int>(mvEdges.size()); }
        // Null outside 0 .. GetEdgeNum() - 1.
        cAINodeEdge* GetEdge(int alIdx);

        const tString& GetName() const { return msName; }
        int GetID() const { return mlID; }
        const cVector3f& GetPosition() const { return mvPosition; }
        void* GetUserData() const { return mpUserData; }

    private:
        tString msName;
        int mlID;
        cVector3f mvPosition;
        void* mpUserData;
        tAINodeEdgeVec mvEdges;
    };

    typedef std::vector<cAINode*> tAINodeVec;
    typedef tAINodeVec::iterator tAINodeVecIt;
    typedef std::list<cAINode*> tAINodeList;
    typedef tAINodeList::iterator tAINodeListIt;
    typedef std::map<tString, cAINode*> tAINodeMap;
    typedef tAINodeMap::iterator tAINodeMapIt;
    typedef std::map<int, cAINode*> tAINodeIDMap;
    typedef tAINodeIDMap::iterator tAINodeIDMapIt;

    //------------------------------------------------------------------

    // The container's ray filter, reused by every FreePath.
    class cAINodeRayCallback final : public iPhysicsRayCallback
    {
    public:
        // Clears the intersected flag and the extra callback.
        void Reset();
        void SetFlags(unsigned alFlags) { mlFlags = alFlags; }
        unsigned GetFlags() const { return mlFlags; }
        void SetCallback(iAIFreePathCallback* apCallback) { mpCallback = apCallback; }
        bool Intersected() const { return mbIntersected; }

        bool BeforeIntersect(iPhysicsBody* apBody) override;
        bool OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams) override;

    private:
        iAIFreePathCallback* mpCallback = nullptr;
        bool mbIntersected = false;
        unsigned mlFlags = 0;
    };

    //------------------------------------------------------------------

    // Walks every node of the grid cells a square around a point covers, row by row. Nodes
    // farther than the radius are returned too: callers filter by distance.
    class cAINodeIterator
    {
    public:
        cAINodeIterator(cAINodeContainer* apContainer, const cVector3f& avPos, float afRadius);

        bool HasNext() const { return mpNodeList != nullptr; }
        // Null once exhausted.
        cAINode* Next();

    private:
        // Moves to the first node of the next cell that holds one.
        void NextCell();

        cAINodeContainer* mpContainer;
        cVector3f mvPosition;
        float mfRadius;
        cVector2l mvGridMin;
        cVector2l mvGridMax;
        cVector2l mvGridPos;
        tAINodeList* mpNodeList; // null once exhausted
        tAINodeListIt mNodeIt;
    };

    //------------------------------------------------------------------

    class cAINodeContainer
    {
        friend class cAINodeIterator;

    public:
        // The physics world answers the ray tests; without one every path is free.
        cAINodeContainer(const tString& asName, const tString& asNodeType,
                         iPhysicsWorld* apPhysicsWorld, const cVector3f& avCollideSize);
        ~cAINodeContainer();

        cAINodeContainer(const cAINodeContainer&) = delete;
        cAINodeContainer& operator=(const cAINodeContainer&) = delete;

        const tString& GetName() const { return msName; }
        const tString& GetNodeType() const { return msNodeType; }
        iPhysicsWorld* GetPhysicsWorld() const { return mpPhysicsWorld; }
        const cVector3f& GetCollideSize() const { return mvSize; }

        //------------------------------------------------------------------
        // Edge settings; the owner sets them right after construction.

        void SetMaxEdges(int alX) { mlMaxNodeEnds = alX; }
        int GetMaxEdges() const { return mlMaxNodeEnds; }
        void SetMinEdges(int alX) { mlMinNodeEnds = alX; }
        int GetMinEdges() const { return mlMinNodeEnds; }
        void SetMaxEdgeDistance(float afX) { mfMaxEndDistance = afX; }
        float GetMaxEdgeDistance() const { return mfMaxEndDistance; }
        void SetMaxHeight(float afX) { mfMaxHeight = afX; }
        float GetMaxHeight() const { return mfMaxHeight; }
        // False: a node position is at the body's feet rather than its centre.
        void SetNodeIsAtCenter(bool abX) { mbNodeIsAtCenter = abX; }
        bool GetNodeIsAtCenter() const { return mbNodeIsAtCenter; }

        //------------------------------------------------------------------
        // Nodes

        void ReserveSpace(size_t alReserveSpace) { mvNodes.reserve(alReserveSpace); }
        // A name or ID already taken keeps its first node in the lookups.
        void AddNode(const tString& asName, int alID, const cVector3f& avPosition,
                     void* apUserData);

        int GetNodeNum() const { return static_cast<int>(mvNodes.size()); }
        // In insertion order; null outside 0 .. GetNodeNum() - 1.
        cAINode* GetNode(int alIdx);
        cAINode* GetNodeFromID(int alID);
        cAINode* GetNodeFromName(const tString& asName);

        cAINodeIterator GetNodeIterator(const cVector3f& avPosition, float afRadius);

        //------------------------------------------------------------------
        // Paths and edges

        // Whether a body of the collision size passes from start to end. alRayNum 0 to 5 rays
        // (any other value means 5): centre, right, left, above, below. alFlags: a set of
        // eAIFreePathFlag.
        bool FreePath(const cVector3f& avStart, const cVector3f& avEnd, int alRayNum,
                      unsigned alFlags, iAIFreePathCallback* apCallback);

        // Builds the grid and all edges from scratch.
        void Compile();

        // False, with an error line, when the file cannot be written.
        bool SaveToFile(const tWString& asFile);
        // Builds the grid and reads the edges. False, leaving no edges, when the file cannot
        // be opened or parsed, nests too deeply, names a node this container does not hold or
        // gives an edge a distance that is negative or not finite.
        bool LoadFromFile(const tWString& asFile);

        // The world's cache step: loads the node file of the map when it is newer than the
        // map, otherwise (or when it fails to load) compiles and saves it. A world without a
        // file name only compiles.
        void LoadOrCompile(const tWString& asMapFile);
        // "maps/level01.map" and "Grunt" give "maps/level01_Grunt.nodes".
        static tWString GetNodeFilePath(const tWString& asMapFile, const tString& asName);

        //------------------------------------------------------------------
        // Grid

        void BuildNodeGridMap();
        // Clamped to the grid; local is (x, z) relative to the grid minimum.
        cVector2l GetGridPosFromLocal(const cVector2f& avLocalPos);
        // Null outside the grid (and before the grid is built).
        tAINodeList* GetGrid(const cVector2l& avPos);

        int GetGridMaxColumn() const { return mlMaxGridColumn; }
        int GetGridMaxRow() const { return mlMaxGridRow; }
        const cVector2f& GetGridMin() const { return mvGridMapMin; }
        const cVector2f& GetGridMax() const { return mvGridMapMax; }
        const cVector2f& GetGridCellSize() const { return mvGridCellSize; }

    private:
        void ClearEdges();

        tString msName;
        tString msNodeType;
        iPhysicsWorld* mpPhysicsWorld;
        cVector3f mvSize;
        cAINodeRayCallback* mpRayCallback;

        tAINodeVec mvNodes;
        tAINodeMap m_mapNodes;
        tAINodeIDMap m_mapNodesFromID;

        bool mbNodeIsAtCenter;

        int mlMaxGridColumn;
        int mlMaxGridRow;
        cVector2f mvGridCellSize;
        cVector2f mvGridMapMin;
        cVector2f mvGridMapMax;
        int mlNodesPerGrid;
        std::vector<tAINodeList> mvGrids;

        int mlMaxNodeEnds;
        int mlMinNodeEnds;
        float mfMaxEndDistance;
        float mfMaxHeight;
    };
} // namespace vyr
