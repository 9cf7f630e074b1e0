// The element readers of a map's static geometry: static objects, plane primitives, decals
// and object combos become temporary mesh entities whose sub-meshes go into the pass's tree,
// and the colliders of a static object's sub-meshes become collider bodies.
#include <algorithm>

#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/MeshCreator.h"
#include "graphics/Renderable.h"
#include "graphics/SubMesh.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "resources/EngineFileLoading.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "resources/WorldLoaderVyrMap.h"
#include "resources/XmlDocument.h"
#include "scene/MeshEntity.h"
#include "scene/RenderableContainer_BoxTree.h"
#include "scene/SubMeshEntity.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // The comparison is case sensitive, and a text shorter than the prefix compares as
        // different, so no length check is needed. "_collider_01" matches "_collider", while
        // "_charcollider" does not.
        bool StartsWith(const tString& asText, const char* apPrefix)
        {
            return asText.compare(0, std::char_traits<char>::length(apPrefix), apPrefix) == 0;
        }

        // A one-sided sub-mesh with a reflecting material must keep its own mesh: the
        // reflection is set up per mesh.
        bool IsCombinable(cSubMeshEntity* apSub)
        {
            // A sub-mesh without a material counts as combinable, and the null test has to stay
            // ahead of the reflection query.
            cMaterial* pMaterial = apSub->GetMaterial();
            return !(pMaterial != nullptr && apSub->GetSubMesh() != nullptr &&
                     apSub->GetSubMesh()->GetIsOneSided() && pMaterial->GetHasWorldReflection());
        }

        // Lists the same four types that the switch in CreateShapeBody can build. A new shape type
        // has to be added in both places, or its colliders are dropped with a warning.
        bool IsKnownShapeType(eCollideShapeType aType)
        {
            return aType == eCollideShapeType_Box || aType == eCollideShapeType_Sphere ||
                   aType == eCollideShapeType_Cylinder || aType == eCollideShapeType_Capsule;
        }

        // The position is written in after rotation and scale have been multiplied, so neither of
        // them changes it.
        cMatrixf ObjectMatrix(const cVector3f& avRotation, const cVector3f& avScale,
                              const cVector3f& avPosition)
        {
            cMatrixf mtx =
                cMath::MatrixMul(cMath::MatrixRotate(avRotation, eEulerRotationOrder_XYZ),
                                 cMath::MatrixScale(avScale));
            mtx.SetTranslation(avPosition);
            return mtx;
        }
    } // namespace

    // Enters a sub-mesh into the pass: it gets a record of its collision and merge settings, the
    // map links it to that record, and the tree receives the renderable. The other functions here
    // find out whether a sub-mesh takes part by asking for its record.
    void cWorldLoaderVyrMap::AddStaticSubMesh(cSubMeshEntity* apSub,
                                              cRenderableContainer_BoxTree* apTree,
                                              const cVector3f& avScale, bool abCollides,
                                              bool abCharCollider, bool abVisible)
    {
        cVyrMapStaticUserData data;
        data.mvScale = avScale;
        data.mbCollides = abCollides;
        data.mbCharCollider = abCharCollider;
        data.mbCombinable = IsCombinable(apSub);
        data.mbVisible = abVisible;
        // Takes the number of records before this one is added, so the first gets 0 and the second
        // 1. Combos erase map entries but not the records themselves, so the numbers keep rising
        // and are not handed out twice.
        data.mlOrder = static_cast<int>(mlstStaticUserData.size());
        mlstStaticUserData.push_back(data);
        // The map holds the address of the stored element, not of the local copy. The container
        // must therefore leave its elements in place as it grows, or earlier entries would dangle.
        mmapStaticUserData[apSub] = &mlstStaticUserData.back();
        apTree->Add(apSub);
    }

    // Returns null for an object that was never entered or whose entry a combo has erased. Using
    // find instead of the index operator keeps a mere lookup from inserting a null entry.
    cVyrMapStaticUserData* cWorldLoaderVyrMap::GetStaticUserData(iRenderable* apObject)
    {
        auto it = mmapStaticUserData.find(apObject);
        return it != mmapStaticUserData.end() ? it->second : nullptr;
    }

    //------------------------------------------------------------------

    void cWorldLoaderVyrMap::CreateStaticObjectEntity(cXmlElement* apElement,
                                                      std::vector<cMeshEntity*>& avEntities,
                                                      cRenderableContainer_BoxTree* apTree)
    {
        const tString sName = apElement->GetAttributeString("Name", "");
        const int lFileIndex = apElement->GetAttributeInt("FileIndex", -1);
        tString sFile;
        // A negative index, which is also the default, means the element names its mesh itself,
        // with "Filename" as fallback for an empty "MeshFilename". Otherwise the index selects
        // from the file table, whose valid range ends at size - 1.
        if (lFileIndex < 0)
        {
            sFile = apElement->GetAttributeString("MeshFilename", "");
            if (sFile.empty())
                sFile = apElement->GetAttributeString("Filename", "");
        }
        else if (lFileIndex >= static_cast<int>(mvStaticObjectFiles.size()))
        {
            Error("Could not load static object '%s', File index: %d does is out of bounds!\n",
                  sName.c_str(), lFileIndex);
            ++mlStaticLoadErrors;
            return;
        }
        else
        {
            sFile = mvStaticObjectFiles[lFileIndex];
        }

        const cVector3f vPos = apElement->GetAttributeVector3f("WorldPos", cVector3f(0, 0, 0));
        const cVector3f vScale = apElement->GetAttributeVector3f("Scale", cVector3f(1, 1, 1));
        const cVector3f vRot = apElement->GetAttributeVector3f("Rotation", cVector3f(0, 0, 0));
        const bool bCollides = apElement->GetAttributeBool("Collides", true);
        const bool bCastShadows = apElement->GetAttributeBool("CastShadows", true);
        const int lID = apElement->GetAttributeInt("ID", -1);
        // Tested before the mesh is created, so a rejected transform leaves nothing to clean up.
        if (!CheckTransformValidity(sName, vPos, vRot, vScale))
            return;

        cMeshManager* pMeshManager = mpResources->GetMeshManager();
        cMesh* pMesh = pMeshManager != nullptr ? pMeshManager->CreateMesh(sFile, 0) : nullptr;
        if (pMesh == nullptr)
        {
            Error("Could not load mesh '%s'\n", sFile.c_str());
            ++mlStaticLoadErrors;
            return;
        }

        cMeshEntity* pEntity = new cMeshEntity(sName, pMesh, mpResources->GetMaterialManager(),
                                               pMeshManager, mpResources->GetAnimationManager());
        pEntity->SetRenderFlagBit(eRenderableFlag_ShadowCaster, bCastShadows);
        pEntity->SetUniqueID(lID);
        // From here on the list holds the entity, and CreateStaticObjectCombo can find it by the
        // unique ID set just before. Objects must therefore be created ahead of the combos that
        // name them.
        avEntities.push_back(pEntity);

        // Needs a full pass of its own, because a "_collider" sub-mesh may come after the ordinary
        // ones whose collision it replaces. "_charcollider" is not counted, so an object with only
        // character colliders keeps the collision of its other sub-meshes.
        bool bHasColliderSubMeshes = false;
        for (int i = 0; bCollides && i < pEntity->GetSubMeshEntityNum(); ++i)
            if (StartsWith(pEntity->GetSubMeshEntity(i)->GetSubMesh()->GetName(), "_collider"))
                bHasColliderSubMeshes = true;

        for (int i = 0; i < pEntity->GetSubMeshEntityNum(); ++i)
        {
            cSubMeshEntity* pSub = pEntity->GetSubMeshEntity(i);
            cSubMesh* pSubMesh = pSub->GetSubMesh();

            // Ordinary colliders take the sub-mesh's triangles out of the static physics;
            // character-only ones leave them in.
            bool bAllCharOnly = bCollides;
            // The loop stops at the first ordinary collider. No colliders at all, or only
            // character ones, leave the flag true; one character and one ordinary collider make it
            // false. For a non-colliding object it starts false and the loop does not run.
            for (int c = 0; bAllCharOnly && c < pSubMesh->GetColliderNum(); ++c)
                bAllCharOnly = pSubMesh->GetCollider(c)->mbCharCollider;

            // The result for a sub-mesh with an ordinary name; the name tests below override it.
            // In a colliding object with "body" and "_collider", "body" gets false here and
            // "_collider" is set back to true, so only the latter's triangles collide.
            bool bSubCollides = bHasColliderSubMeshes ? false : bAllCharOnly;
            bool bColliderSubMesh = false;
            bool bCharCollider = false;
            if (StartsWith(pSubMesh->GetName(), "_collider"))
            {
                bColliderSubMesh = true;
                bSubCollides = true;
            }
            else if (StartsWith(pSubMesh->GetName(), "_charcollider"))
            {
                bColliderSubMesh = true;
                bCharCollider = true;
                bSubCollides = true;
            }

            // In a non-colliding object the collider sub-meshes are left out altogether and get no
            // record, which CreateStaticObjectCombo relies on. In a colliding one they are added
            // but marked invisible.
            if (bCollides || !bColliderSubMesh)
                AddStaticSubMesh(pSub, apTree, vScale, bSubCollides, bCharCollider,
                                 !bColliderSubMesh);
        }

        if (bCollides)
        {
            // The body matrix carries rotation and position only. The scale is passed separately
            // and applied to the size and offset of each shape, so it must not be in this matrix
            // as well.
            cMatrixf mtxBody = cMath::MatrixRotate(vRot, eEulerRotationOrder_XYZ);
            mtxBody.SetTranslation(vPos);
            // Goes through all sub-meshes, not just those named as colliders, since an ordinary
            // one may carry collider shapes too.
            for (int i = 0; i < pEntity->GetSubMeshEntityNum(); ++i)
                CreateSubMeshShapeBodies(pEntity->GetSubMeshEntity(i), mtxBody, vScale);
        }

        // Unlike the body matrix above, the matrix for the entity includes the scale.
        pEntity->SetMatrix(ObjectMatrix(vRot, vScale, vPos));
    }

    //------------------------------------------------------------------

    void cWorldLoaderVyrMap::CreatePrimitive(cXmlElement* apElement,
                                             std::vector<cMeshEntity*>& avEntities,
                                             cRenderableContainer_BoxTree* apTree)
    {
        const tString sName = apElement->GetAttributeString("Name", "");
        const tString sFileMaterial = apElement->GetAttributeString("Material", "");
        const bool bCastShadows = apElement->GetAttributeBool("CastShadows", true);
        const bool bCollides = apElement->GetAttributeBool("Collides", true);
        const int lID = apElement->GetAttributeInt("ID", -1);

        cMeshManager* pMeshManager = mpResources->GetMeshManager();
        tString sMaterial = sFileMaterial;
        // Fast loading swaps the material the plane is built with. The name from the element is
        // kept apart in sFileMaterial and is still the one recorded on the sub-mesh further down.
        if ((mlFlags & eWorldLoadFlag_FastStaticLoad) != 0 && pMeshManager != nullptr)
            sMaterial = pMeshManager->GetFastloadMaterial();

        const cVector3f vPos = apElement->GetAttributeVector3f("WorldPos", cVector3f(0, 0, 0));
        const cVector3f vScale = apElement->GetAttributeVector3f("Scale", cVector3f(1, 1, 1));
        const cVector3f vRot = apElement->GetAttributeVector3f("Rotation", cVector3f(0, 0, 0));
        if (!CheckTransformValidity(sName, vPos, vRot, vScale))
            return;
        // Any other primitive type is passed over without a message or an error count, as is a
        // plane when there is no graphics or mesh creator to build it.
        if (apElement->GetValue() != "Plane" || mpGraphics == nullptr ||
            mpGraphics->GetMeshCreator() == nullptr)
            return;

        const cVector3f vStart = apElement->GetAttributeVector3f("StartCorner", cVector3f(0));
        const cVector3f vEnd = apElement->GetAttributeVector3f("EndCorner", cVector3f(0));
        cVector2f vUV[4];
        const char* vUVNames[4] = {"Corner1UV", "Corner2UV", "Corner3UV", "Corner4UV"};
        // The four coordinates go to CreatePlane in this order, so the position of a name in the
        // array decides which corner it belongs to. A missing attribute gives (0, 0).
        for (int i = 0; i < 4; ++i)
            vUV[i] = apElement->GetAttributeVector2f(vUVNames[i], cVector2f(0, 0));

        cMesh* pMesh = mpGraphics->GetMeshCreator()->CreatePlane(sName, vStart, vEnd, vUV[0],
                                                                 vUV[1], vUV[2], vUV[3], sMaterial);
        if (pMesh == nullptr)
            return;

        cMeshEntity* pEntity = new cMeshEntity(sName, pMesh, mpResources->GetMaterialManager(),
                                               pMeshManager, mpResources->GetAnimationManager());
        pEntity->SetRenderFlagBit(eRenderableFlag_ShadowCaster, bCastShadows);
        if (pMesh->GetSubMeshNum() > 0)
        {
            // As loaded meshes are: a plane must count as one-sided for the merge's rules.
            pMesh->GetSubMesh(0)->Compile();
            pMesh->GetSubMesh(0)->SetMaterialName(sFileMaterial);
        }
        pEntity->SetMatrix(ObjectMatrix(vRot, vScale, vPos));
        pEntity->SetUniqueID(lID);
        avEntities.push_back(pEntity);

        // The record gets a scale of one; the element's own scale reaches the plane through the
        // entity matrix alone. Planes have no collider shapes made for them here, so collision is
        // expressed just by the flag in the record.
        for (int i = 0; i < pEntity->GetSubMeshEntityNum(); ++i)
            AddStaticSubMesh(pEntity->GetSubMeshEntity(i), apTree, cVector3f(1, 1, 1), bCollides,
                             false, true);
    }

    //------------------------------------------------------------------

    void cWorldLoaderVyrMap::CreateDecal(cXmlElement* apElement,
                                         std::vector<cMeshEntity*>& avEntities,
                                         cRenderableContainer_BoxTree* apTree)
    {
        const tString sName = apElement->GetAttributeString("Name", "");
        const cColor color = apElement->GetAttributeColor("Color", cColor(1, 1));
        const int lID = apElement->GetAttributeInt("ID", -1);
        const int lMaterialIndex = apElement->GetAttributeInt("MaterialIndex", -1);

        tString sMaterial;
        // Works like the mesh lookup of static objects: a negative index falls back to the name in
        // the element, and one at or beyond the table size counts as a load error and drops the
        // decal.
        if (lMaterialIndex < 0)
        {
            sMaterial = apElement->GetAttributeString("Material", "");
        }
        else if (lMaterialIndex >= static_cast<int>(mvDecalFiles.size()))
        {
            Error("Could not load decal '%s'! File index %d is out of bounds!\n", sName.c_str(),
                  lMaterialIndex);
            ++mlStaticLoadErrors;
            return;
        }
        else
        {
            sMaterial = mvDecalFiles[lMaterialIndex];
        }

        cMesh* pMesh = cEngineFileLoading::LoadDecalMeshHelper(
            apElement->GetFirstElement("DecalMesh"), mpGraphics, mpResources, sName, sMaterial,
            color);
        // The helper has already warned about unusable geometry, and an element without a
        // DecalMesh child ends up here silently. Neither case raises the error count.
        if (pMesh == nullptr)
            return;

        cMeshEntity* pEntity =
            new cMeshEntity(sName, pMesh, mpResources->GetMaterialManager(),
                            mpResources->GetMeshManager(), mpResources->GetAnimationManager());
        pEntity->SetUniqueID(lID);
        avEntities.push_back(pEntity);

        // Decals are visible but never collide. No matrix is set on the entity, so the stored
        // vertices are used without a transform from the element.
        for (int i = 0; i < pEntity->GetSubMeshEntityNum(); ++i)
            AddStaticSubMesh(pEntity->GetSubMeshEntity(i), apTree, cVector3f(1, 1, 1), false, false,
                             true);
    }

    //------------------------------------------------------------------

    void cWorldLoaderVyrMap::CreateStaticObjectCombo(cXmlElement* apElement,
                                                     std::vector<cMeshEntity*>& avEntities,
                                                     cRenderableContainer_BoxTree* apTree)
    {
        const int lComboID = apElement->GetAttributeInt("ID", -1);
        tIntVec vIDs;
        cString::GetIntVec(apElement->GetAttributeString("ObjIds", ""), vIDs);

        std::vector<cMeshEntity*> vCombo;
        std::vector<iRenderable*> vSubMeshes;
        for (int lID : vIDs)
        {
            // Takes the first entity with this ID. As a found entity is removed from the list, an
            // ID given twice finds nothing the second time, unless another entity shares it, and
            // ends in the warning.
            auto it = std::find_if(avEntities.begin(), avEntities.end(),
                                   [lID](cMeshEntity* apE) { return apE->GetUniqueID() == lID; });
            if (it == avEntities.end())
            {
                Warning(" Object id %d in group %d does not exist!\n", lID, lComboID);
                continue;
            }
            // The pointer has to be copied out before the erase, which invalidates the iterator.
            // The entity then belongs to vCombo, and the caller no longer sees it in its list.
            cMeshEntity* pEntity = *it;
            avEntities.erase(it);
            vCombo.push_back(pEntity);
            // Sub-meshes left out of the pass (colliders of a non-colliding object) have no
            // record and stay out here too.
            for (int i = 0; i < pEntity->GetSubMeshEntityNum(); ++i)
                if (GetStaticUserData(pEntity->GetSubMeshEntity(i)) != nullptr)
                    vSubMeshes.push_back(pEntity->GetSubMeshEntity(i));
        }
        // With none of the IDs found there is nothing to merge or delete. Some missing IDs do not
        // stop the combo: of "3,7,9" without a 7, objects 3 and 9 are still combined.
        if (vCombo.empty())
            return;

        // Has to run while the source entities still exist and their records can still be looked
        // up; both are gone by the end of this function.
        CombineAndCreateMeshesAndPhysics(vSubMeshes);

        // The tree and the map hold plain pointers to these sub-meshes, so both must let go of
        // them before the entities are deleted below. Otherwise the tree would keep dangling
        // objects, and a later sub-mesh at the same address could meet a stale entry.
        for (iRenderable* pSub : vSubMeshes)
        {
            apTree->Remove(pSub);
            mmapStaticUserData.erase(pSub);
        }
        // Deletes the source entities only. Collider bodies made for them earlier came from copied
        // sizes and offsets and are not touched here.
        STLDeleteAll(vCombo);
    }

    //------------------------------------------------------------------

    void cWorldLoaderVyrMap::CreateSubMeshShapeBodies(cSubMeshEntity* apSub,
                                                      const cMatrixf& a_mtxBody,
                                                      const cVector3f& avScale)
    {
        cSubMesh* pSubMesh = apSub->GetSubMesh();
        if (pSubMesh == nullptr || pSubMesh->GetColliderNum() == 0)
            return;

        // Group 0 collects ordinary colliders and group 1 character-only ones, because the
        // collision setting applies to a whole body. Two ordinary colliders and one character
        // collider thus give a body of two shapes and another of one.
        std::vector<cMapCacheShape> vGroups[2];
        for (int i = 0; i < pSubMesh->GetColliderNum(); ++i)
        {
            const cMeshCollider* pCollider = pSubMesh->GetCollider(i);
            // Filtering at this point keeps unknown types out of the stored descriptions too, not
            // just out of the bodies. The remaining colliders of the sub-mesh are still used.
            if (!IsKnownShapeType(pCollider->mType))
            {
                Warning("Collider %d of sub mesh '%s' has unknown shape type %d, skipped\n", i,
                        pSubMesh->GetName().c_str(), static_cast<int>(pCollider->mType));
                continue;
            }
            cMapCacheShape shape;
            shape.mlType = pCollider->mType;
            // Both size and offset position take the object's scale, as the body matrix has none.
            // With scale (2, 2, 2), a size of (1, 2, 1) becomes (2, 4, 2) and an offset of (0, 1,
            // 0) becomes (0, 2, 0). The rotation in the offset stays as it is.
            shape.mvSize = pCollider->mvSize * avScale;
            shape.m_mtxOffset = pCollider->m_mtxOffset;
            shape.m_mtxOffset.SetTranslation(pCollider->m_mtxOffset.GetTranslation() * avScale);
            vGroups[pCollider->mbCharCollider ? 1 : 0].push_back(shape);
        }

        cMaterial* pMaterial = apSub->GetMaterial();
        for (int lGroup = 0; lGroup < 2; ++lGroup)
        {
            // Skipping an empty group avoids storing a description without shapes.
            if (vGroups[lGroup].empty())
                continue;
            cVyrMapShapeBody desc;
            desc.mbCharacterOnly = lGroup == 1;
            desc.m_mtxBody = a_mtxBody;
            desc.mvShapes = vGroups[lGroup];
            // Light blocking follows the shadow setting, so an object that casts no shadows gets
            // bodies that let light through.
            desc.mbBlocksLight = apSub->GetRenderFlagBit(eRenderableFlag_ShadowCaster);
            desc.msMaterial = pMaterial != nullptr ? pMaterial->GetPhysicsMaterial() : tString();
            // The description is stored before the body is built and whatever that yields, so it
            // is recorded even when there is no physics world.
            mStaticGeometry.mvShapeBodies.push_back(desc);
            CreateShapeBody(desc);
        }
    }

    // Builds a body from the description alone, without the sub-mesh or its entity, so a stored
    // description is enough to make it. Returns null without a physics world or if no shape could
    // be created.
    iPhysicsBody* cWorldLoaderVyrMap::CreateShapeBody(const cVyrMapShapeBody& aDesc)
    {
        if (mpPhysicsWorld == nullptr)
            return nullptr;

        tCollideShapeVec vShapes;
        for (const cMapCacheShape& shape : aDesc.mvShapes)
        {
            // The description is const while the shape functions take the address of a matrix, so
            // they are given a local copy.
            cMatrixf mtxOffset = shape.m_mtxOffset;
            iCollideShape* pShape = nullptr;
            switch (shape.mlType)
            {
            case eCollideShapeType_Box:
                pShape = mpPhysicsWorld->CreateBoxShape(shape.mvSize, &mtxOffset);
                break;
            case eCollideShapeType_Sphere:
                pShape = mpPhysicsWorld->CreateSphereShape(shape.mvSize, &mtxOffset);
                break;
            case eCollideShapeType_Cylinder:
                // Cylinder and capsule take only the x and y of the size; z is ignored. Box and
                // sphere are given the whole vector.
                pShape =
                    mpPhysicsWorld->CreateCylinderShape(shape.mvSize.x, shape.mvSize.y, &mtxOffset);
                break;
            case eCollideShapeType_Capsule:
                pShape =
                    mpPhysicsWorld->CreateCapsuleShape(shape.mvSize.x, shape.mvSize.y, &mtxOffset);
                break;
            default:
                // A compound with a hole in it would crash the kit.
                Warning("Collider body shape of unknown type %d skipped\n",
                        static_cast<int>(shape.mlType));
                break;
            }
            if (pShape != nullptr)
                vShapes.push_back(pShape);
        }
        // Checked before the choice below, which would otherwise build a compound out of nothing.
        if (vShapes.empty())
            return nullptr;

        // A single shape goes into the body directly; only two or more are wrapped in a compound.
        // Each shape already carries its own offset, so both forms sit correctly under the same
        // body matrix.
        iCollideShape* pShape =
            vShapes.size() == 1 ? vShapes[0] : mpPhysicsWorld->CreateCompundShape(vShapes);
        iPhysicsBody* pBody = mpPhysicsWorld->CreateBody("ShapeBody", pShape);
        // A character-only body has its general collision switched off, which is why such
        // colliders cannot share a body with ordinary ones.
        pBody->SetCollide(!aDesc.mbCharacterOnly);
        pBody->SetBlocksLight(aDesc.mbBlocksLight);
        pBody->SetMaterial(mpPhysicsWorld->GetMaterialFromName(aDesc.msMaterial));
        pBody->SetMatrix(aDesc.m_mtxBody);
        return pBody;
    }
} // namespace vyr
