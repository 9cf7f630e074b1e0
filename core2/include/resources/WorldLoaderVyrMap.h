#pragma once
// The loader of the engine's map files ("map"): an XML document with the world's fog and sky
// box settings, the file indices of the files it uses, its static geometry (merged and kept
// in a binary map cache beside the map) and the entities it places. One loader
// serves every map load of the resources module; each load builds a new world in the scene.
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "math/MathTypes.h"
#include "resources/EngineFileLoading.h"
#include "resources/WorldLoaderVyrMap_Cache.h"
#include "resources/WorldLoaderHandler.h"
#include "resources/WorldLoaderVyrMapStatic.h"

namespace vyr
{
    class cMeshEntity;
    class cXmlElement;
    class iPhysicsBody;
    class iPhysicsWorld;
    class iRenderable;
    class cSubMeshEntity;
    class cMesh;
    class cMaterial;
    class iPhysicsMaterial;
    class cRenderableContainer_BoxTree;
    class iRenderableContainerNode;

    // Bits of the flags handed to LoadWorld; any combination.
    enum eWorldLoadFlag
    {
        // Light elements of the Entities section are skipped.
        eWorldLoadFlag_NoLights = 1,
        // The Entities section is not read at all.
        eWorldLoadFlag_NoEntities = 2,
        // Entity and Area elements are skipped; the other elements are still made.
        eWorldLoadFlag_NoGameEntities = 4,
        // Loading to restore a saved game: only loaders with the restore flag make objects.
        eWorldLoadFlag_RestoringGame = 8,
        eWorldLoadFlag_FastPhysicsLoad = 16,
        eWorldLoadFlag_FastStaticLoad = 32,
        // The mesh manager's fast-load material is used while entities load.
        eWorldLoadFlag_FastEntityLoad = 64,
    };

    class cWorldLoaderVyrMap : public iWorldLoader
    {
    public:
        cWorldLoaderVyrMap();
        ~cWorldLoaderVyrMap() override;

        // The new world (the scene's) with its physics world (the world's), or null. A file
        // that cannot be read or lacks MapData or MapContents gives null before any world is
        // made or any cache read.
        cWorld* LoadWorld(const tWString& asFile, unsigned int alFlags) override;

        // False, with a warning, when a component of the position is beyond 10000 in absolute
        // value (10000 itself passes). Rotation and scale are not looked at.
        static bool CheckTransformValidity(const tString& asName, const cVector3f& avPosition,
                                           const cVector3f& avRotation, const cVector3f& avScale);

        // The file indices of the last load; valid during that load only.
        const tStringVec& GetEntityFiles() const { return mvEntityFiles; }
        const tStringVec& GetStaticObjectFiles() const { return mvStaticObjectFiles; }
        const tStringVec& GetDecalFiles() const { return mvDecalFiles; }
        // "map_cache"; with fast static loading "map_cache_fastload", with fast physics loading
        // "map_cache_fastphysics", with both "map_cache_fastload_fastphysics": each mode keeps
        // a cache of its own, as each combines the geometry differently.
        const tWString& GetCacheExtension() const { return msCacheExt; }
        // The map's path with the cache extension in place of its own.
        tWString GetCachePath(const tWString& asMapFile) const;

        // The cache records of the last load's static geometry, as SaveCacheFile writes them.
        void BuildCacheData(cMapCacheData* apData);

        // Decoding tables of the packed vertex values of the map cache: a signed 16-bit value
        // over 32767, a signed byte over 127, an unsigned byte over 255.
        float Signed16ToFloat(uint16_t alValue) const { return mvSigned16Table[alValue]; }
        float Signed8ToFloat(uint8_t alValue) const { return mvSigned8Table[alValue]; }
        float Unsigned8ToFloat(uint8_t alValue) const { return mvUnsigned8Table[alValue]; }
        cMapCacheTables GetCacheTables() const;

        // A merged static body is closed once its sub-meshes hold more indices than this.
        static constexpr int kMaxStaticBodyIndices = 50000;
        // With the fast physics flag, sub-meshes of more indices get no static physics.
        static constexpr int kFastPhysicsMaxIndices = 30;

        // The combined static geometry of the last load (from the map file or the cache).
        const cVyrMapStaticGeometry& GetStaticGeometry() const { return mStaticGeometry; }
        // The sums of the combining passes of the last load, in milliseconds.
        int GetSortingTime() const { return mlSortingTime; }
        int GetMeshTime() const { return mlMeshTime; }
        int GetBodyTime() const { return mlBodyTime; }
        // Static objects and decals of the last load that were skipped for an error (a bad
        // file index, a mesh that did not load).
        int GetStaticLoadErrors() const { return mlStaticLoadErrors; }

    private:
        void LoadMapData(cXmlElement* apMapData);

        // The map cache: true once the cache's geometry is in the world; on false nothing of
        // it was made. The records are turned into objects in WorldLoaderVyrMap_CacheLoad.cpp.
        // abCurrent from CacheIsCurrent: the cache beside the map is there and not older.
        bool LoadCacheFile(const tWString& asFile, bool abCurrent);
        bool CacheIsCurrent(const tWString& asFile) const;
        bool ReadCacheFile(const tWString& asFile);
        void SaveCacheFile(const tWString& asFile);
        // The records are moved from aData as they are taken.
        bool CreateFromCache(cMapCacheData& aData, const tWString& asFile);
        // Reads the static objects, primitives, decals and combos into a box tree of its own
        // and merges them per tree node into combined meshes and static bodies.
        void LoadStaticObjects(cXmlElement* apMapContents);

        // Static geometry readers (WorldLoaderVyrMap_StaticObjects.cpp): each makes
        // temporary mesh entities whose sub-meshes go into the pass's tree.
        void CreateStaticObjectEntity(cXmlElement* apElement, std::vector<cMeshEntity*>& avEntities,
                                      cRenderableContainer_BoxTree* apTree);
        void CreatePrimitive(cXmlElement* apElement, std::vector<cMeshEntity*>& avEntities,
                             cRenderableContainer_BoxTree* apTree);
        void CreateDecal(cXmlElement* apElement, std::vector<cMeshEntity*>& avEntities,
                         cRenderableContainer_BoxTree* apTree);
        void CreateStaticObjectCombo(cXmlElement* apElement, std::vector<cMeshEntity*>& avEntities,
                                     cRenderableContainer_BoxTree* apTree);
        // Makes the sub-mesh's record and puts the sub-mesh into the tree.
        void AddStaticSubMesh(cSubMeshEntity* apSub, cRenderableContainer_BoxTree* apTree,
                              const cVector3f& avScale, bool abCollides, bool abCharCollider,
                              bool abVisible);
        // Null for a sub-mesh the pass holds no record of.
        cVyrMapStaticUserData* GetStaticUserData(iRenderable* apObject);
        void CreateSubMeshShapeBodies(cSubMeshEntity* apSub, const cMatrixf& a_mtxBody,
                                      const cVector3f& avScale);
        // Also used by the cache reader for its stored descriptions. Shapes of an unknown
        // type are left out; a description left with no shape makes no body (null).
        iPhysicsBody* CreateShapeBody(const cVyrMapShapeBody& aDesc);

        // Combining (WorldLoaderVyrMap_StaticCombine.cpp).
        void IterateLeafNodesAndBuildMeshes(iRenderableContainerNode* apNode);
        void CombineAndCreateMeshesAndPhysics(const std::vector<iRenderable*>& avSubMeshEntities);
        void CombineObjectsAndCreateMeshEntity(const std::vector<iRenderable*>& avObjects,
                                               size_t alFirst, size_t alLast);
        void CombineObjectsAndCreatePhysics(const std::vector<iRenderable*>& avObjects,
                                            size_t alFirst, size_t alLast);
        // The mesh of one sub-mesh "SubMesh" holding the record's arrays; the material, when
        // given, gets one more user. Also used by the cache reader.
        cMesh* CreateCombinedMesh(const cVyrMapCombinedMesh& aRecord, const tWString& asPath,
                                  cMaterial* apMaterial);
        // The record's triangles from its mesh shape, the same whether the shape was built
        // from the map or read from the cache: that is all the cache holds of them.
        void SetBodyTriangles(cVyrMapCombinedBody* apRecord);
        // From the graphics material's physics material name; null when there is none.
        iPhysicsMaterial* GetStaticPhysicsMaterial(iRenderable* apObject);

        // Map entities and file indices (WorldLoaderVyrMap_Entities.cpp).
        void LoadFileIndicies(cXmlElement* apMapContents);
        void LoadEntities(cXmlElement* apMapContents);
        void CreateLoadedEntity(cXmlElement* apElement,
                                tEFL_LightBillboardConnectionList* apConnections);
        void LoadEntity(const tString& asName, int alID, bool abActive, const cVector3f& avPosition,
                        const cVector3f& avRotation, const cVector3f& avScale,
                        cXmlElement* apElement);
        void LoadArea(const tString& asName, int alID, bool abActive, const cVector3f& avPosition,
                      const cVector3f& avRotation, const cVector3f& avScale,
                      cXmlElement* apElement);

        bool mbCacheLoaded;

        tStringVec mvStaticObjectFiles;
        tStringVec mvEntityFiles;
        tStringVec mvDecalFiles;

        int mlSortingTime;
        int mlMeshTime;
        int mlBodyTime;
        // Milliseconds the cache's geometry took to build, -1 when the cache was not used.
        int mlCacheLoadTime = -1;

        cWorld* mpWorld;
        iPhysicsWorld* mpPhysicsWorld;

        int mlBodiesCreated;
        int mlMeshesCreated;

        // Name counters of the combined meshes and bodies of one static pass.
        int mlCombinedMeshNum;
        int mlCombinedBodyNum;
        int mlStaticLoadErrors;
        cVyrMapStaticGeometry mStaticGeometry;
        // The records of the sub-meshes in the pass's tree; a list keeps their addresses.
        std::list<cVyrMapStaticUserData> mlstStaticUserData;
        // Sub-mesh entity to its record (lookups only; never iterated for output).
        std::unordered_map<iRenderable*, cVyrMapStaticUserData*> mmapStaticUserData;
        // Error lines logged while the static geometry was made from the map: a load that
        // logged any writes no cache.
        unsigned long mlStaticErrorLines;

        std::vector<float> mvSigned16Table;
        std::vector<float> mvSigned8Table;
        std::vector<float> mvUnsigned8Table;

        tWString msCacheExt;
        tFlag mlFlags;
    };
} // namespace vyr
