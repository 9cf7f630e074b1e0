#pragma once
// Places path nodes over the static geometry of a world: vertical rays on a regular grid
// leave a node on every static surface they pass, then each node is pushed off nearby walls.
// The result is cached in an ".ainodes" file beside the map.
#include "ai/AINodeContainer.h"
#include "math/MathTypes.h"
#include "physics/PhysicsWorld.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAINodeGeneratorParams
    {
    public:
        cAINodeGeneratorParams();

        tString msNodeType;
        float mfHeightFromGround;
        float mfMinWallDist;
        cVector3f mvMinPos;
        cVector3f mvMaxPos;
        float mfGridSize;
    };

    //------------------------------------------------------------------

    // The wall test: keeps the first static hit.
    class cCollideRayCallback final : public iPhysicsRayCallback
    {
    public:
        bool OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams) override;

        bool mbIntersected = false;
        cVector3f mvPos;
        float mfDist = 0.0f;
    };

    //------------------------------------------------------------------

    class cAINodeGenerator final : public iPhysicsRayCallback
    {
    public:
        cAINodeGenerator();
        ~cAINodeGenerator();

        cAINodeGenerator(const cAINodeGenerator&) = delete;
        cAINodeGenerator& operator=(const cAINodeGenerator&) = delete;

        // Works on a world through its pieces: the physics world whose bodies are scanned,
        // the world's file name (empty: no cache) and the world's node list of the params'
        // node type, which the new records join. Reads the cache instead when it is newer
        // than the world's file.
        void Generate(iPhysicsWorld* apPhysicsWorld, const tWString& asWorldFile,
                      tTempAiNodeList* apNodeList, cAINodeGeneratorParams* apParams);

        // The cache of the current world; both do nothing without a world file name. Loading
        // replaces the node list, and is false (list untouched) when the file cannot be
        // opened or parsed.
        void SaveToFile();
        bool LoadFromFile();
        // The world's file name with the extension "ainodes".
        static tWString GetCacheFilePath(const tWString& asWorldFile);

        // Every static body a grid ray passes leaves a node.
        bool OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams) override;

    private:
        void PushNodesOffWalls();

        cAINodeGeneratorParams* mpParams;
        iPhysicsWorld* mpPhysicsWorld;
        tWString msWorldFile;
        tTempAiNodeList* mpNodeList;
        int mlNodeNum;
    };
} // namespace vyr
