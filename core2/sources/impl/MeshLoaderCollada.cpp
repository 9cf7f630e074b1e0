// The COLLADA mesh and animation loader: records from the document (or its structure cache)
// turned into a mesh or an animation, with the binary cache next to the document used when it
// is newer and written after a clean build.
#include "impl/MeshLoaderCollada.h"

#include <memory>

#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "graphics/Bone.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "impl/MeshLoaderMSH.h"
#include "math/Math.h"
#include "resources/MaterialManager.h"
#include "resources/MeshManager.h"
#include "scene/Node3D.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Every record of one load, freed on every way out.
        class cColladaRecords
        {
        public:
            // The vectors release themselves, but the scene tree is made of raw node pointers and
            // needs ClearScene. Node pointers taken from mScene are therefore good only while this
            // object lives.
            ~cColladaRecords() { cMeshLoaderCollada::ClearScene(mScene); }

            tColladaImageVec mvImages;
            tColladaTextureVec mvTextures;
            tColladaMaterialVec mvMaterials;
            tColladaLightVec mvLights;
            tColladaGeometryVec mvGeometries;
            tColladaControllerVec mvControllers;
            tColladaAnimationVec mvAnimations;
            cColladaScene mScene;
        };

        // A copy of the tracks under the names a build from the document gives.
        cAnimation* CopyAnimation(cAnimation* apSource, const tString& asName,
                                  const tWString& asFullPath, const tString& asAnimName)
        {
            // The copy shares nothing with the source: tracks and keys are rebuilt one by one, so
            // both callers can delete the cached animation afterwards. The caller owns the result.
            cAnimation* pCopy = new cAnimation(asName, asFullPath,
                                               cString::GetFileName(cString::To8Char(asFullPath)));
            pCopy->SetAnimationName(asAnimName);
            pCopy->SetLength(apSource->GetLength());
            pCopy->ReserveTrackNum(apSource->GetTrackNum());
            for (int t = 0; t < apSource->GetTrackNum(); ++t)
            {
                cAnimationTrack* pTrack = apSource->GetTrack(t);
                cAnimationTrack* pNew =
                    pCopy->CreateTrack(pTrack->GetName(), pTrack->GetTransformFlags());
                for (int k = 0; k < pTrack->GetKeyFrameNum(); ++k)
                {
                    const cKeyFrame* pKey = pTrack->GetKeyFrame(k);
                    cKeyFrame* pNewKey = pNew->CreateKeyFrame(pKey->time);
                    pNewKey->trans = pKey->trans;
                    pNewKey->rotation = pKey->rotation;
                }
            }
            return pCopy;
        }

        bool CacheIsNewer(const tWString& asFile, const tWString& asCacheFile)
        {
            // No cache means a build from the document; a cache without its document is used, so
            // the document need not be present. With equal times the cache loses: an edit made in
            // the same clock tick as the save would otherwise go unnoticed.
            if (!cPlatform::FileExists(asCacheFile))
                return false;
            if (!cPlatform::FileExists(asFile))
                return true;
            return cPlatform::FileModifiedDate(asCacheFile) > cPlatform::FileModifiedDate(asFile);
        }

        cColladaNode* GetNodeFromController(const tString& asGeomId,
                                            tColladaControllerVec& avControllers,
                                            cColladaScene& aScene)
        {
            // An exact target beats an empty one, and the last exact match wins. For geometry
            // "body" and controllers with targets "", "body", "": the first is taken as a guess,
            // the second replaces it and clears bGuess, and the third is passed over because an ID
            // is already held.
            tString sCtrlId;
            bool bGuess = false;
            for (const cColladaController& ctrl : avControllers)
            {
                if (ctrl.msTarget == asGeomId)
                {
                    sCtrlId = ctrl.msId;
                    bGuess = false;
                }
                else if (ctrl.msTarget.empty() && sCtrlId.empty())
                {
                    sCtrlId = ctrl.msId;
                    bGuess = true;
                }
            }
            if (bGuess)
                Warning("No controller for for geometry %s, guessing on %s target = ''\n",
                        asGeomId.c_str(), sCtrlId.c_str());

            if (sCtrlId.empty())
            {
                Warning("No controller refered to the geometry!\n");
                return nullptr;
            }
            cColladaNode* pNode = aScene.GetNodeFromSource(sCtrlId);
            if (pNode == nullptr)
                Warning("No node for controller '%s'\n", sCtrlId.c_str());
            return pNode;
        }

        bool NormalsAreUnit(const tColladaGeometryVec& avGeometries, const tWString& asFile)
        {
            bool bOk = true;
            for (const cColladaGeometry& geom : avGeometries)
            {
                for (size_t v = 0; v < geom.mvVertexVec.size(); ++v)
                {
                    // Squared length saves the root: the band 0.97 to 1.03 allows lengths of about
                    // 0.985 to 1.015. (0.6, 0.8, 0) gives 0.36 + 0.64 = 1 and passes; a zero
                    // normal gives 0 and fails. A failure does not stop the load, it just keeps
                    // the mesh out of the cache, and the loop goes on so that each bad normal is
                    // reported.
                    const cVector3f& vN = geom.mvVertexVec[v].norm;
                    const float fSqr = vN.x * vN.x + vN.y * vN.y + vN.z * vN.z;
                    // Written so that NaN fails too.
                    if (!(fSqr >= 0.97f && fSqr <= 1.03f))
                    {
                        Error("Bad normal %d in mesh %s! Length is not 1. Will not cache file!\n",
                              static_cast<int>(v), cString::To8Char(asFile).c_str());
                        bOk = false;
                    }
                }
            }
            return bOk;
        }
    } // namespace

    //------------------------------------------------------------------

    cMeshLoaderCollada::cMeshLoaderCollada(iLowLevelGraphics* apLowLevelGraphics,
                                           cMeshLoaderMSH* apCacheLoader, bool abUseCache)
        : iMeshLoader(apLowLevelGraphics), mpCacheLoader(apCacheLoader), mbUseCache(abUseCache)
    {
        AddSupportedExtension("dae");
        AddSupportedExtension("dae_anim");
    }

    cMeshLoaderCollada::~cMeshLoaderCollada() {}

    //------------------------------------------------------------------

    cMesh* cMeshLoaderCollada::LoadMeshFromCache(const tWString& asFile,
                                                 const tWString& asCacheFile, unsigned int alFlags)
    {
        // Null from here, whether the cache is missing, old or unreadable, makes LoadMesh build
        // from the document instead.
        if (!CacheIsNewer(asFile, asCacheFile))
            return nullptr;
        cMesh* pMesh = mpCacheLoader->LoadMesh(asCacheFile, alFlags);
        if (pMesh == nullptr)
            return nullptr;

        const tString sName = cString::To8Char(asFile);
        // Renamed after the document, so that callers get the same names whether or not the cache
        // was used.
        pMesh->SetFullPath(asFile);
        pMesh->SetName(sName);

        // The pointers are collected first because ClearAnimations empties the list. Its false
        // argument leaves the animations alive, so each one is copied under the document's name
        // and then deleted here.
        std::vector<cAnimation*> vCached;
        for (int i = 0; i < pMesh->GetAnimationNum(); ++i)
            vCached.push_back(pMesh->GetAnimation(i));
        pMesh->ClearAnimations(false);
        for (cAnimation* pAnim : vCached)
        {
            pMesh->AddAnimation(CopyAnimation(pAnim, sName, asFile, "Default"));
            delete pAnim;
        }
        return pMesh;
    }

    cAnimation* cMeshLoaderCollada::LoadAnimationFromCache(const tWString& asFile,
                                                           const tWString& asCacheFile)
    {
        if (!CacheIsNewer(asFile, asCacheFile))
            return nullptr;
        std::unique_ptr<cAnimation> pCached(mpCacheLoader->LoadAnimation(asCacheFile));
        if (pCached == nullptr)
            return nullptr;
        // The copy is finished before pCached goes out of scope and frees the original. The
        // animation name is kept from the cache, unlike in LoadMeshFromCache, where it becomes
        // "Default".
        return CopyAnimation(pCached.get(), cString::To8Char(asFile), asFile,
                             pCached->GetAnimationName());
    }

    //------------------------------------------------------------------

    cMesh* cMeshLoaderCollada::LoadMesh(const tWString& asFile, unsigned int alFlags)
    {
        // Load flags change what is built, so only a plain build shares the cache file.
        const bool bUseCache = mbUseCache && mpCacheLoader != nullptr && alFlags == 0;
        // Beside the document: "models/crate.dae" gets "models/crate.msh".
        const tWString sCacheFile = cString::SetFileExtW(asFile, L"msh");
        if (bUseCache)
        {
            if (cMesh* pCached = LoadMeshFromCache(asFile, sCacheFile, alFlags))
                return pCached;
        }

        // The error state is read again at the end of the load, so one left by an earlier document
        // would keep this mesh out of the cache.
        ClearReadError();
        cColladaRecords rec;
        const bool bNoGeometry = (alFlags & eMeshLoadFlag_NoGeometry) != 0;
        // With NoGeometry the vector stays empty, and the normal check and the sub mesh loop below
        // then have nothing to do. Such a load never touches the cache, as its flags are not 0.
        if (!FillStructures(asFile, &rec.mvImages, &rec.mvTextures, &rec.mvMaterials, &rec.mvLights,
                            bNoGeometry ? nullptr : &rec.mvGeometries, &rec.mvControllers,
                            &rec.mvAnimations, &rec.mScene, true))
            return nullptr;

        // Anything that went wrong keeps the result out of the cache.
        bool bCacheAllowed = NormalsAreUnit(rec.mvGeometries, asFile);

        std::unique_ptr<cSkeleton> pSkeleton;
        // Without controllers, or if no skeleton comes of them, pSkel is null and the mesh gets a
        // node tree further down instead.
        if (!rec.mvControllers.empty())
            pSkeleton.reset(CreateSkeletonFromControllers(rec.mvControllers, rec.mScene, false));

        const tString sName = cString::To8Char(asFile);
        std::unique_ptr<cMesh> pMesh(
            new cMesh(sName, asFile, mpMaterialManager, mpAnimationManager));
        // Taken before release empties pSkeleton; the mesh owns the skeleton from then on, and
        // pSkel just refers to it.
        cSkeleton* pSkel = pSkeleton.get();
        if (pSkeleton)
            pMesh->SetSkeleton(pSkeleton.release());

        std::vector<cMeshCollider> vColliders;
        for (cColladaGeometry& geom : rec.mvGeometries)
        {
            // A failed geometry does not stop the rest from loading, but the incomplete mesh is
            // not cached, so the next load tries the document again.
            if (!CreateSubMeshFromGeometry(pMesh.get(), geom, asFile, alFlags, rec.mvImages,
                                           rec.mvTextures, rec.mvMaterials, rec.mvControllers,
                                           rec.mScene, pSkel, vColliders))
                bCacheAllowed = false;
        }

        pMesh->CompileBonesAndSubMeshes();

        // Colliders wait until all geometries are done, since sub meshes may come after them in
        // the document. With no sub mesh at all they are dropped.
        if (!vColliders.empty() && pMesh->GetSubMeshNum() > 0)
            AttachColliders(pMesh.get(), vColliders);

        if (pSkel == nullptr)
        {
            // Needs the finished sub meshes, which it finds by node name.
            if (!CreateMeshNodes(pMesh.get(), rec.mScene, rec.mvGeometries))
                bCacheAllowed = false;
        }

        if (!rec.mvAnimations.empty())
        {
            cAnimation* pAnimation = new cAnimation(sName, asFile, cString::GetFileName(sName));
            pAnimation->SetAnimationName("Default");
            // The mesh takes the animation before its tracks are made, so it is owned even if that
            // fails part of the way.
            pMesh->AddAnimation(pAnimation);
            if (!CreateAnimationTracks(pAnimation, pSkel, rec.mvAnimations, rec.mScene))
                bCacheAllowed = false;
        }

        // Asked last, so that an error from any step above counts.
        if (GetReadError())
            bCacheAllowed = false;
        if (bUseCache && bCacheAllowed)
            mpCacheLoader->SaveMesh(pMesh.get(), sCacheFile);

        return pMesh.release();
    }

    //------------------------------------------------------------------

    bool cMeshLoaderCollada::CreateSubMeshFromGeometry(
        cMesh* apMesh, cColladaGeometry& aGeometry, const tWString& asFile, unsigned int alFlags,
        tColladaImageVec& avImages, tColladaTextureVec& avTextures,
        tColladaMaterialVec& avMaterials, tColladaControllerVec& avControllers,
        cColladaScene& aScene, cSkeleton* apSkeleton, std::vector<cMeshCollider>& avColliders)
    {
        // An unskinned geometry is referred to by its node directly; a skinned one is reached
        // through its controller, whose ID the node holds instead, hence the second search.
        cColladaNode* pNode = aScene.GetNodeFromSource(aGeometry.msId);
        if (pNode == nullptr)
            pNode = GetNodeFromController(aGeometry.msId, avControllers, aScene);
        if (pNode == nullptr)
        {
            Error("No node with geometry id '%s'\n", aGeometry.msId.c_str());
            return false;
        }

        // Colliders and hidden sub meshes
        bool bHidden = false;
        // A leading underscore marks a helper. "_collider_box_1" splits into "collider", "box" and
        // "1" and becomes a collider with no sub mesh; "_collider_mesh", "_collider" and "_shadow"
        // become hidden sub meshes. The case of the first word does not matter, but that of "mesh"
        // does.
        if (!pNode->msName.empty() && pNode->msName[0] == '_')
        {
            tStringVec vWords;
            const tString sSep = "_";
            cString::GetStringVec(pNode->msName, vWords, &sSep);
            const tString sKind = vWords.empty() ? tString() : cString::ToLowerCase(vWords[0]);
            if ((sKind == "collider" || sKind == "charcollider") && vWords.size() >= 2 &&
                vWords[1] != "mesh")
            {
                CreateColliderFromGeometry(aGeometry, vWords, aScene, avColliders);
                return true;
            }
            bHidden = true;
        }

        // The node's name, not the geometry's: CreateMeshNodes matches nodes to sub meshes by it.
        cSubMesh* pSubMesh = apMesh->CreateSubMesh(pNode->msName);
        pSubMesh->SetLocalTransform(pNode->m_mtxTransform);
        pSubMesh->SetModelScale(pNode->mvScale);
        pSubMesh->SetIsHidden(bHidden);

        iVertexBuffer* pVtxBuffer = CreateVertexBuffer(aGeometry, eVertexBufferUsageType_Static);
        if (pVtxBuffer == nullptr)
            return false;
        pSubMesh->SetVertexBuffer(pVtxBuffer);

        // Material: the texture's file in the document's folder, named by its ".mat".
        bool bOk = true;
        // A material given on the node's instance wins over the one in the geometry.
        const tString sMaterialId =
            !pNode->msInstanceMaterial.empty() ? pNode->msInstanceMaterial : aGeometry.msMaterial;
        const tString sTexFile =
            GetMaterialTextureFile(sMaterialId, avMaterials, avTextures, avImages);
        if (sTexFile.empty())
        {
            pSubMesh->SetMaterialName("");
        }
        else
        {
            // A document given without a folder keeps its textures beside it, not at the root.
            const tString sFolder = cString::To8Char(cString::GetFilePathW(asFile));
            // For "maps/crate.dae" and the texture "art/wood.tga" the path is "maps/wood.tga" and
            // the stored name "maps/wood.mat"; for plain "crate.dae" the path is "wood.tga".
            const tString sTexPath = sFolder.empty() ? cString::GetFileName(sTexFile)
                                                     : cString::SetFilePath(sTexFile, sFolder);
            pSubMesh->SetMaterialName(cString::SetFileExt(sTexPath, "mat"));
            // The map loader's fast mode draws everything with one material; the stored name
            // stays, so the mesh and its cache are the same as in a normal load.
            const tString sUsedPath =
                mpMeshManager != nullptr && mpMeshManager->GetUseFastloadMaterial()
                    ? mpMeshManager->GetFastloadMaterial()
                    : sTexPath;
            // A loader without managers (tools) builds the geometry only.
            if ((alFlags & eMeshLoadFlag_NoMaterials) == 0 && mpMaterialManager != nullptr &&
                !sUsedPath.empty())
            {
                cMaterial* pMaterial = mpMaterialManager->CreateMaterial(sUsedPath);
                if (pMaterial)
                {
                    pSubMesh->SetMaterial(pMaterial);
                }
                else
                {
                    // The sub mesh is still finished, so the mesh stays drawable and skinned.
                    Error("Couldn't create material '%s' for object '%s'\n", sUsedPath.c_str(),
                          aGeometry.msName.c_str());
                    // Also keeps the mesh out of the cache, so that a later load tries the
                    // material again.
                    bOk = false;
                }
            }
        }

        // Skin controller
        const cColladaController* pCtrl = nullptr;
        for (const cColladaController& ctrl : avControllers)
        {
            if (ctrl.msTarget == aGeometry.msId)
            {
                pCtrl = &ctrl;
                break;
            }
        }
        if (pCtrl == nullptr)
        {
            // An empty target is accepted only after the whole list had no exact match, so its
            // place in the list cannot let a guess win.
            for (const cColladaController& ctrl : avControllers)
            {
                if (ctrl.msTarget.empty())
                {
                    pCtrl = &ctrl;
                    Warning("Guessing controller as target=''!\n");
                    break;
                }
            }
        }

        // Skinned vertices get the bind shape matrix, which puts them where the bones expect them
        // in the bind pose. Without a skeleton just the scale is baked in: with scale 2, a vertex
        // at x = 1 is stored at 2, and CreateMeshNodes takes the same scale out of the node.
        if (pCtrl && apSkeleton)
        {
            AddControllerBonePairs(pSubMesh, *pCtrl, aGeometry, apSkeleton);
            pVtxBuffer->Transform(pCtrl->m_mtxBindShapeMatrix);
        }
        else
        {
            pVtxBuffer->Transform(cMath::MatrixScale(pNode->mvScale));
        }

        // Comes last, when bone pairs and vertex positions are final.
        pSubMesh->Compile();
        return bOk;
    }

    //------------------------------------------------------------------

    void cMeshLoaderCollada::CreateHierarchyNodes(cMesh* apMesh, cNode3D* apParentNode,
                                                  cColladaNode* apColladaNode,
                                                  tColladaGeometryVec& avColladaGeomVec)
    {
        cNode3D* pNode = apParentNode->CreateChild(apColladaNode->msName, true);
        apMesh->AddNode(pNode);
        pNode->SetMatrix(apColladaNode->m_mtxTransform, true);
        // Used as a yes or no: 1 says the document's node refers to something, and CreateMeshNodes
        // then expects a sub mesh of that name.
        pNode->SetSource(apColladaNode->msSource.empty() ? 0 : 1);
        pNode->SetPosition(pNode->GetLocalPosition());

        // Depth first, so a parent enters the mesh's node list before its children.
        for (cColladaNode* pChild : apColladaNode->mlstChildren)
            CreateHierarchyNodes(apMesh, pNode, pChild, avColladaGeomVec);
    }

    bool cMeshLoaderCollada::CreateMeshNodes(cMesh* apMesh, cColladaScene& aScene,
                                             tColladaGeometryVec& avGeometries)
    {
        bool bOk = true;
        for (cColladaNode* pNode : aScene.mRoot.mlstChildren)
            CreateHierarchyNodes(apMesh, apMesh->GetRootNode(), pNode, avGeometries);

        // A sub mesh's vertices carry its scale, so its node must not apply it again. Every
        // node is set here, so none needs to mark its subtree (a walk per node of a chain).
        for (int i = 0; i < apMesh->GetNodeNum(); ++i)
        {
            cNode3D* pNode = apMesh->GetNode(i);
            cMatrixf mtxNode = pNode->GetLocalMatrix();
            const tString& sName = pNode->GetName();
            if (cSubMesh* pSubMesh = apMesh->GetSubMeshName(sName))
            {
                // The inverse scale goes on the right, next to the vertex, so position and
                // rotation stay. For a node at x = 5 with scale 2, a vertex at x = 1 belongs at 7;
                // stored as 2, it now gets there by 2 + 5, where the untouched matrix would give
                // 9.
                mtxNode = cMath::MatrixMul(
                    mtxNode, cMath::MatrixInverse(cMath::MatrixScale(pSubMesh->GetModelScale())));
            }
            else if (!sName.empty() && sName[0] != '_' && pNode->GetSource() != 0)
            {
                // A name such as "_collider_box" or a node without a source, for instance a plain
                // group, has no sub mesh by design and is let through.
                Error("Cannot find submesh '%s' in node!\n", sName.c_str());
                bOk = false;
            }
            pNode->SetMatrix(mtxNode, false);
        }
        return bOk;
    }

    //------------------------------------------------------------------

    bool cMeshLoaderCollada::SaveMesh(cMesh* apMesh, const tWString& asFile)
    {
        (void)apMesh;
        (void)asFile;
        // COLLADA files are only ever read.
        return false;
    }

    //------------------------------------------------------------------

    cAnimation* cMeshLoaderCollada::LoadAnimation(const tWString& asFile)
    {
        const bool bUseCache = mbUseCache && mpCacheLoader != nullptr;
        // The extension differs from the mesh cache, so one document can have both files beside
        // it.
        const tWString sCacheFile = cString::SetFileExtW(asFile, L"anm");
        if (bUseCache)
        {
            if (cAnimation* pCached = LoadAnimationFromCache(asFile, sCacheFile))
                return pCached;
        }

        ClearReadError();
        cColladaRecords rec;
        // The four nulls leave out images, textures, materials and lights, which an animation does
        // not use.
        if (!FillStructures(asFile, nullptr, nullptr, nullptr, nullptr, &rec.mvGeometries,
                            &rec.mvControllers, &rec.mvAnimations, &rec.mScene, true))
            return nullptr;

        // Only for finding the bones of the tracks.
        std::unique_ptr<cSkeleton> pSkeleton;
        if (!rec.mvControllers.empty())
            pSkeleton.reset(CreateSkeletonFromControllers(rec.mvControllers, rec.mScene, true));

        // A document without animations gives null, with no message from here.
        if (rec.mvAnimations.empty())
            return nullptr;

        const tString sName = cString::To8Char(asFile);
        cAnimation* pAnimation = new cAnimation(sName, asFile, cString::GetFileName(sName));
        // A track failure does not discard the animation: it is returned with what could be built
        // and just not cached.
        const bool bTracksOk =
            CreateAnimationTracks(pAnimation, pSkeleton.get(), rec.mvAnimations, rec.mScene);

        if (bUseCache && bTracksOk && !GetReadError())
            mpCacheLoader->SaveAnimation(pAnimation, sCacheFile);
        return pAnimation;
    }

    bool cMeshLoaderCollada::SaveAnimation(cAnimation* apAnimation, const tWString& asFile)
    {
        (void)apAnimation;
        (void)asFile;
        return false;
    }
} // namespace vyr
