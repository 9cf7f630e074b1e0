#pragma once
// The loader of COLLADA meshes ("dae") and animations ("dae_anim"). The reader comes with the
// mesh module; until then every load fails with a log line.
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
                                                 cColladaScene& aColladaScene,
                                                 bool abForAnimation);
        // The vertex-bone pairs of a skinned geometry. Pairs whose joint has no bone, or whose
        // joint or weight index names nothing, are dropped with a warning.
        void AddControllerBonePairs(cSubMesh* apSubMesh, const cColladaController& aController,
                                    const cColladaGeometry& aGeometry, cSkeleton* apSkeleton);

        // Animations. Elements whose first channel names the same node share one record. The
        // scene is not used.
        void LoadAnimations(TiXmlElement* apRootElem, tColladaAnimationVec& avAnimations,
                            cColladaScene* apColladaScene);
        // Adds one track for the record's node and returns it, or null (with an error and the
        // animation unchanged). apSkeleton may be null; with one, keys are relative to the bone.
        cAnimationTrack* CreateAnimTrack(cAnimation* apAnimation, cSkeleton* apSkeleton,
                                         cColladaAnimation& aAnim, cColladaScene* apColladaScene);

        cColladaLight* GetLight(const tString& asId, tColladaLightVec& avLightVec);
        // The text after the last "-", or "".
        tString GetTopString(const tString& asText);

        //------------------------------------------------------------------
        // Up-axis conversions: a Z_UP document maps (x, y, z) to (-x, z, y), scales to (x, z, y).

        void SetZUp(bool abX) { mbZUp = abX; }
        bool GetZUp() const { return mbZUp; }
        cVector3f GetVectorPos(const cVector3f& avVec);
        cVector3f GetVectorPosFromPtr(const float* apVec);
        cVector3f GetVectorScaleFromPtr(const float* apVec);

        // Set by a reader error that leaves a geometry without vertices or triangles, so that a
        // broken model is never cached. Only ClearReadError resets it.
        bool GetReadError() const { return mbReadError; }
        void ClearReadError() { mbReadError = false; }

    private:
        bool ReadGeometryMesh(TiXmlElement* apMeshElem, cColladaGeometry& aGeometry,
                              bool& abStopLibrary);

        cMeshLoaderMSH* mpCacheLoader;
        bool mbUseCache;
        bool mbZUp = false;
        bool mbReadError = false;
    };
} // namespace vyr
