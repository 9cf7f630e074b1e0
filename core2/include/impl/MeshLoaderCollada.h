#pragma once
// The loader of COLLADA meshes ("dae") and animations ("dae_anim"). What it builds is cached in
// the binary mesh format next to the document; the parsed records can also be kept in an XML
// structure cache ("dae_cache").
#include "graphics/GraphicsTypes.h"
#include "impl/MeshLoaderColladaHelpers.h"
#include "resources/MeshLoader.h"

class TiXmlElement;

namespace vyr
{
    class cMeshLoaderMSH;
    class iVertexBuffer;
    class cAnimation;
    class cAnimationTrack;
    class cBone;
    class cMeshCollider;
    class cNode3D;
    class cSkeleton;
    class cSubMesh;

    class cMeshLoaderCollada : public iMeshLoader
    {
    public:
        // apCacheLoader writes and reads the binary caches of what is loaded; it belongs to the
        // same handler and is not owned. abUseCache switches the caches on.
        cMeshLoaderCollada(iLowLevelGraphics* apLowLevelGraphics, cMeshLoaderMSH* apCacheLoader,
                           bool abUseCache);
        ~cMeshLoaderCollada() override;

        cMesh* LoadMesh(const tWString& asFile, unsigned int alFlags) override;
        bool SaveMesh(cMesh* apMesh, const tWString& asFile) override;
        cAnimation* LoadAnimation(const tWString& asFile) override;
        bool SaveAnimation(cAnimation* apAnimation, const tWString& asFile) override;

        cMeshLoaderMSH* GetCacheLoader() const { return mpCacheLoader; }
        bool GetUseCache() const { return mbUseCache; }

        //------------------------------------------------------------------
        // Records of a document, parsed or read from its structure cache. A null output is
        // neither parsed nor read. A cache that is newer than the document but cannot be read
        // falls back to the document.

        bool FillStructures(const tWString& asFile, tColladaImageVec* apColladaImageVec,
                            tColladaTextureVec* apColladaTextureVec,
                            tColladaMaterialVec* apColladaMaterialVec,
                            tColladaLightVec* apColladaLightVec,
                            tColladaGeometryVec* apColladaGeometryVec,
                            tColladaControllerVec* apColladaControllerVec,
                            tColladaAnimationVec* apColladaAnimVec, cColladaScene* apColladaScene,
                            bool abCache);
        // False, with the outputs in an undefined but freeable state, when the file is missing
        // or damaged (FillStructures clears them again).
        bool LoadStructures(const tWString& asFile, tColladaImageVec* apColladaImageVec,
                            tColladaTextureVec* apColladaTextureVec,
                            tColladaMaterialVec* apColladaMaterialVec,
                            tColladaLightVec* apColladaLightVec,
                            tColladaGeometryVec* apColladaGeometryVec,
                            tColladaControllerVec* apColladaControllerVec,
                            tColladaAnimationVec* apColladaAnimVec, cColladaScene* apColladaScene);
        bool SaveStructures(const tWString& asFile, tColladaImageVec* apColladaImageVec,
                            tColladaTextureVec* apColladaTextureVec,
                            tColladaMaterialVec* apColladaMaterialVec,
                            tColladaLightVec* apColladaLightVec,
                            tColladaGeometryVec* apColladaGeometryVec,
                            tColladaControllerVec* apColladaControllerVec,
                            tColladaAnimationVec* apColladaAnimVec, cColladaScene* apColladaScene);

        // Deletes every node of the scene, empties its lists and resets its times.
        static void ClearScene(cColladaScene& aScene);

        //------------------------------------------------------------------
        // Mesh building

        // The mesh node of a COLLADA node and of its subtree, below apParentNode.
        void CreateHierarchyNodes(cMesh* apMesh, cNode3D* apParentNode, cColladaNode* apColladaNode,
                                  tColladaGeometryVec& avColladaGeomVec);
        cColladaGeometry* GetGeometry(const tString& asId, tColladaGeometryVec& avGeomVec);
        tString GetParentName(cColladaNode* apNode, tColladaGeometryVec* apColladaGeometries);

        // One track per record, the length and the rest-pose tracks. apSkeleton may be null.
        // False when a record gave no track.
        bool CreateAnimationTracks(cAnimation* apAnimation, cSkeleton* apSkeleton,
                                   tColladaAnimationVec& avAnimations, cColladaScene& aScene);
        // A single-key rest-pose track for every bone and node that no record moves.
        void CleanUpNonAnimatedNodes(cAnimation* apAnimation, cSkeleton* apSkeleton,
                                     cColladaScene* apColladaScene);

        // Fits the shape named by the words of a collider node to the geometry and appends it
        // to avColliders; a warning and nothing when no node instances the geometry.
        void CreateColliderFromGeometry(const cColladaGeometry& aGeometry,
                                        const tStringVec& avNameWords, cColladaScene& aScene,
                                        std::vector<cMeshCollider>& avColliders);
        // Attaches each record to the sub mesh named by its group (the first for "").
        void AttachColliders(cMesh* apMesh, const std::vector<cMeshCollider>& avColliders);

        //------------------------------------------------------------------
        // Document readers: each fills records from one library element.

        void LoadImages(TiXmlElement* apRootElem, tColladaImageVec& avColladaImageVec);
        void LoadTextures(TiXmlElement* apRootElem, tColladaTextureVec& avColladaTextureVec);
        void LoadMaterials(TiXmlElement* apRootElem, tColladaMaterialVec& avColladaMaterialVec);
        void LoadLights(TiXmlElement* apRootElem, tColladaLightVec& avColladaLightVec);
        // The file name of a material's diffuse texture, or "".
        tString GetMaterialTextureFile(const tString& asMaterial,
                                       tColladaMaterialVec& avMaterialVec,
                                       tColladaTextureVec& avTextureVec,
                                       tColladaImageVec& avImageVec);

        // False when an error ended the reading of the library. Every mesh geometry that ends up
        // without vertices also raises the read error (see GetReadError).
        bool LoadGeometry(TiXmlElement* apRootElem, tColladaGeometryVec& avColladaGeometryVec);
        void LoadVertexData(TiXmlElement* apSourceElem, std::vector<cVector3f>& avVtxVec);
        void FillVertexVec(const char* apChars, std::vector<cVector3f>& avVtxVec, int alStride,
                           int alCount);
        // False (with the outputs left empty) when a corner indexes outside its array.
        bool SplitVertices(cColladaGeometry& aGeometry, tColladaExtraVtxListVec& avExtraVtxVec,
                           tVertexVec& avVertexVec, std::vector<unsigned int>& avIndexVec);
        // A new compiled buffer owned by the caller, with every triangle's winding reversed.
        iVertexBuffer* CreateVertexBuffer(cColladaGeometry& aGeometry,
                                          eVertexBufferUsageType aUsageType);

        // Reads one "node" element and all below it as a child of apParentNode. apColladaLightVec
        // may be null.
        void LoadColladaScene(TiXmlElement* apRootElem, cColladaNode* apParentNode,
                              cColladaScene* apColladaScene, tColladaLightVec* apColladaLightVec);

        // Skin controllers. The geometry vector is not used.
        void LoadControllers(TiXmlElement* apRootElem,
                             tColladaControllerVec& avColladaControllerVec,
                             tColladaGeometryVec* apColladaGeometryVec);
        // The bone of a "JOINT" node and of its joint children; other nodes end the walk.
        void CreateSkeletonBone(cColladaNode* apColladaNode, cBone* apParentBone);
        // Bones with a value other than 0 hold a bind-pose world matrix; it becomes local to
        // a_mtxParentWorld. alDepth only counts the recursion.
        void CalcLocalMatrixAfterControllerBindMatrixRec(cBone* apBone, cMatrixf a_mtxParentWorld,
                                                         int alDepth);
        // A new skeleton, owned by the caller: bones from the scene's joints, posed by the
        // controllers' inverse bind matrices. abForAnimation selects the message of the
        // animation loader for a joint without a bone.
        cSkeleton* CreateSkeletonFromControllers(tColladaControllerVec& avColladaControllerVec,
                                                 cColladaScene& aColladaScene, bool abForAnimation);
        // The vertex-bone pairs of a skinned geometry. Pairs whose joint has no bone, or whose
        // joint or weight index names nothing, are dropped with a warning.
        void AddControllerBonePairs(cSubMesh* apSubMesh, const cColladaController& aController,
                                    const cColladaGeometry& aGeometry, cSkeleton* apSkeleton);

        // Animations. Elements whose first channel names the same node share one record.
        void LoadAnimations(TiXmlElement* apRootElem, tColladaAnimationVec& avAnimations);
        // Adds one track for the record's node and returns it, or null (with an error and the
        // animation unchanged). apSkeleton may be null; with one, keys are relative to the bone.
        cAnimationTrack* CreateAnimTrack(cAnimation* apAnimation, cSkeleton* apSkeleton,
                                         cColladaAnimation& aAnim, cColladaScene* apColladaScene);

        cColladaLight* GetLight(const tString& asId, tColladaLightVec& avLightVec);
        // The text after the last "-", or "".
        tString GetTopString(const tString& asText);

        //------------------------------------------------------------------
        // Up-axis conversions: a Z_UP document maps (x, y, z) to (-x, z, y), scales to (x, z, y),
        // skin matrices M to S M S with S that swap. The flag is set from the document's up_axis
        // by FillStructures (or from the structure cache).

        void SetZUp(bool abX) { mbZUp = abX; }
        bool GetZUp() const { return mbZUp; }
        cVector3f GetVectorPos(const cVector3f& avVec);
        cVector3f GetVectorPosFromPtr(const float* apVec);
        cVector3f GetVectorScaleFromPtr(const float* apVec);

        // Set by a reader error that leaves a geometry without vertices or triangles, or a
        // document without its asset element, so that a broken model is never cached. Only
        // ClearReadError resets it.
        bool GetReadError() const { return mbReadError; }
        void ClearReadError() { mbReadError = false; }

    private:
        // Returns the cache file's object when it is newer than the document, else null.
        cMesh* LoadMeshFromCache(const tWString& asFile, const tWString& asCacheFile,
                                 unsigned int alFlags);
        cAnimation* LoadAnimationFromCache(const tWString& asFile, const tWString& asCacheFile);
        // Builds the sub mesh of one geometry, or its collider. False when something went
        // wrong that must keep the mesh out of the cache.
        bool CreateSubMeshFromGeometry(cMesh* apMesh, cColladaGeometry& aGeometry,
                                       const tWString& asFile, unsigned int alFlags,
                                       tColladaImageVec& avImages, tColladaTextureVec& avTextures,
                                       tColladaMaterialVec& avMaterials,
                                       tColladaControllerVec& avControllers, cColladaScene& aScene,
                                       cSkeleton* apSkeleton,
                                       std::vector<cMeshCollider>& avColliders);
        // False when a node that instances something has no sub mesh.
        bool CreateMeshNodes(cMesh* apMesh, cColladaScene& aScene,
                             tColladaGeometryVec& avGeometries);
        // Reads the document itself (FillStructures without the cache).
        bool ParseDocument(const tWString& asFile, tColladaImageVec* apColladaImageVec,
                           tColladaTextureVec* apColladaTextureVec,
                           tColladaMaterialVec* apColladaMaterialVec,
                           tColladaLightVec* apColladaLightVec,
                           tColladaGeometryVec* apColladaGeometryVec,
                           tColladaControllerVec* apColladaControllerVec,
                           tColladaAnimationVec* apColladaAnimVec, cColladaScene* apColladaScene);

        bool ReadGeometryMesh(TiXmlElement* apMeshElem, cColladaGeometry& aGeometry,
                              bool& abStopLibrary);

        cMeshLoaderMSH* mpCacheLoader;
        bool mbUseCache;
        bool mbZUp = false;
        bool mbReadError = false;
    };
} // namespace vyr
