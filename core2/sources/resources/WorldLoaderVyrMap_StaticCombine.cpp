// Merging of a map's static sub-meshes, node by node of the pass's tree, into as few mesh
// entities and static bodies as materials, shadows and collider kinds allow.
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/Renderable.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "resources/WorldLoaderVyrMap.h"
#include "scene/MeshEntity.h"
#include "scene/RenderableContainer.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"
#include "system/Platform.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // The element arrays of a merged mesh with the values a sub-mesh lacking one gets.
        struct cMergedArray
        {
            // mlComponents is the width in the merged array, which may differ from the source's.
            // It must not exceed 4, the number of defaults there are to read.
            eVertexBufferElement mElement;
            int mlComponents;
            float mvDefault[4];
        };
        // A merged mesh gets all five arrays whatever its sources have, so that one layout fits
        // every mix. The order counts: CombineObjectsAndCreateMeshEntity pairs entry n with the
        // record's array n, and CombineObjectsAndCreatePhysics takes entry 0 as the position.
        const cMergedArray gvMeshArrays[5] = {
            {eVertexBufferElement_Position, 4, {0, 0, 0, 1}},
            {eVertexBufferElement_Normal, 3, {0, 1, 0, 0}},
            {eVertexBufferElement_Color0, 4, {1, 1, 1, 1}},
            {eVertexBufferElement_Texture0, 3, {0, 0, 0, 0}},
            {eVertexBufferElement_Texture1Tangent, 4, {1, 0, 0, 1}},
        };

        // Appends the source's values of one element, component by component; components
        // (or the whole element) the source lacks get the defaults.
        void AppendArray(iVertexBuffer* apSrc, const cMergedArray& aArray, float* apDest)
        {
            // apDest needs room for the source's vertex count times mlComponents floats. An array
            // in a format other than float is treated as lacking. A three-component position (2,
            // 5, 7) is written as (2, 5, 7, 1), the last value coming from the defaults.
            const int lVerts = apSrc->GetVertexNum();
            const int lSrcComps =
                apSrc->GetElementFormat(aArray.mElement) == eVertexBufferElementFormat_Float
                    ? apSrc->GetElementNum(aArray.mElement)
                    : 0;
            const float* pSrc = lSrcComps > 0 ? apSrc->GetFloatArray(aArray.mElement) : nullptr;
            for (int v = 0; v < lVerts; ++v)
            {
                // Reading steps by the source's width and writing by the target's, so surplus
                // source components are dropped. With four-component normals, vertex 2 is read
                // from float 8 on, while its three values land from float 6 on.
                for (int c = 0; c < aArray.mlComponents; ++c)
                {
                    *apDest++ = (pSrc != nullptr && c < lSrcComps)
                                    ? pSrc[static_cast<size_t>(v) * lSrcComps + c]
                                    : aArray.mvDefault[c];
                }
            }
        }

        bool CastsShadows(iRenderable* apObject)
        {
            return apObject->GetRenderFlagBit(eRenderableFlag_ShadowCaster);
        }

        // Numbers by first appearance: a stable sort key where pointers would differ by run.
        template <class T> class cOrdinals
        {
        public:
            // Null gets -1 and so sorts ahead of every real pointer. A pointer seen before keeps
            // its number: A, B, A gives 0, 1, 0.
            int Get(T* apPtr)
            {
                if (apPtr == nullptr)
                    return -1;
                auto it = mMap.find(apPtr);
                if (it != mMap.end())
                    return it->second;
                // Taken before the insertion, since mMap[apPtr] adds the entry and would raise the
                // size by one.
                const int lNum = static_cast<int>(mMap.size());
                mMap[apPtr] = lNum;
                return lNum;
            }

        private:
            std::unordered_map<T*, int> mMap;
        };
    } // namespace

    //------------------------------------------------------------------

    void cWorldLoaderVyrMap::IterateLeafNodesAndBuildMeshes(iRenderableContainerNode* apNode)
    {
        // Children are finished before the node's own objects, and inner nodes that hold objects
        // are merged as well as leaves. Each node is merged by itself, so objects listed in
        // different nodes are not joined in one call.
        for (iRenderableContainerNode* pChild : *apNode->GetChildNodeList())
            IterateLeafNodesAndBuildMeshes(pChild);
        if (apNode->HasObjects())
            CombineAndCreateMeshesAndPhysics(*apNode->GetObjectList());
    }

    // Null covers an object without a material, a material that names no physics material, and a
    // load without a physics world. The grouping below puts all such objects under the same
    // ordinal, -1.
    iPhysicsMaterial* cWorldLoaderVyrMap::GetStaticPhysicsMaterial(iRenderable* apObject)
    {
        cMaterial* pMaterial = apObject->GetMaterial();
        if (pMaterial == nullptr || pMaterial->GetPhysicsMaterial().empty() ||
            mpPhysicsWorld == nullptr)
            return nullptr;
        return mpPhysicsWorld->GetMaterialFromName(pMaterial->GetPhysicsMaterial());
    }

    // Sorts the objects twice, once by what a mesh must share and once by what a body must share,
    // then cuts each list into runs. A run is passed on as an index range with both ends included.
    // An object can therefore join one set of neighbours in a mesh and a different set in a body.
    void cWorldLoaderVyrMap::CombineAndCreateMeshesAndPhysics(
        const std::vector<iRenderable*>& avSubMeshEntities)
    {
        const uint32_t lSortStart = cPlatform::GetApplicationTime();

        // Objects without a record are not the pass's; the rest go in reading order, which
        // fixes the order of everything made from them.
        std::vector<iRenderable*> vObjects;
        vObjects.reserve(avSubMeshEntities.size());
        for (iRenderable* pObject : avSubMeshEntities)
            if (GetStaticUserData(pObject) != nullptr)
                vObjects.push_back(pObject);
        if (vObjects.empty())
            return;
        std::sort(vObjects.begin(), vObjects.end(),
                  [this](iRenderable* a, iRenderable* b)
                  { return GetStaticUserData(a)->mlOrder < GetStaticUserData(b)->mlOrder; });

        // The numbers are given out in the loop below, so they are repeatable only because
        // vObjects is already in reading order. Objects using materials B, A, B get 0, 1, 0.
        cOrdinals<cMaterial> materials;
        cOrdinals<iPhysicsMaterial> physicsMaterials;
        struct cKeys
        {
            iRenderable* mpObject;
            bool mbShadows;
            int mlMaterial;
            int mlPhysicsMaterial;
            bool mbCharCollider;
            int mlOrder;
        };
        std::vector<cKeys> vKeys;
        vKeys.reserve(vObjects.size());
        for (iRenderable* pObject : vObjects)
        {
            const cVyrMapStaticUserData* pData = GetStaticUserData(pObject);
            vKeys.push_back(cKeys{pObject, CastsShadows(pObject),
                                  materials.Get(pObject->GetMaterial()),
                                  physicsMaterials.Get(GetStaticPhysicsMaterial(pObject)),
                                  pData->mbCharCollider, pData->mlOrder});
        }

        // Both lists start as copies of the same keys, so the material lookups are done once per
        // object and not in each comparison.
        std::vector<cKeys> vMeshKeys = vKeys;
        // Brings objects that may share a mesh next to each other: those without shadows first,
        // then by material, so (no shadows, material 1) precedes (shadows, material 0). std::sort
        // does not keep the order of equals, which is why mlOrder has to break ties.
        std::sort(vMeshKeys.begin(), vMeshKeys.end(),
                  [](const cKeys& a, const cKeys& b)
                  {
                      if (a.mbShadows != b.mbShadows)
                          return !a.mbShadows;
                      if (a.mlMaterial != b.mlMaterial)
                          return a.mlMaterial < b.mlMaterial;
                      return a.mlOrder < b.mlOrder;
                  });
        std::vector<cKeys> vBodyKeys = vKeys;
        // The same scheme with what matters to collision: the physics material and the character
        // collider flag replace the graphics material. Objects that look different can so end up
        // in one body.
        std::sort(vBodyKeys.begin(), vBodyKeys.end(),
                  [](const cKeys& a, const cKeys& b)
                  {
                      if (a.mbShadows != b.mbShadows)
                          return !a.mbShadows;
                      if (a.mlPhysicsMaterial != b.mlPhysicsMaterial)
                          return a.mlPhysicsMaterial < b.mlPhysicsMaterial;
                      if (a.mbCharCollider != b.mbCharCollider)
                          return !a.mbCharCollider;
                      return a.mlOrder < b.mlOrder;
                  });
        // The unsigned subtraction gives the right span even if the millisecond counter wraps
        // between the two readings. The total grows over all nodes.
        mlSortingTime += static_cast<int>(cPlatform::GetApplicationTime() - lSortStart);

        const uint32_t lMeshStart = cPlatform::GetApplicationTime();
        // Matches vMeshKeys index for index, so a range found in the keys can be applied to the
        // objects.
        std::vector<iRenderable*> vMeshObjects;
        for (const cKeys& keys : vMeshKeys)
            vMeshObjects.push_back(keys.mpObject);
        size_t lFirst = 0;
        for (size_t i = 0; i < vMeshKeys.size(); ++i)
        {
            // lFirst is the start of the current run and i its possible end. bLast is tested first
            // in the condition below, which keeps vMeshKeys[i + 1] from being read past the end
            // and closes the final run.
            const bool bLast = i + 1 == vMeshKeys.size();
            if (bLast || vMeshKeys[i + 1].mlMaterial != vMeshKeys[i].mlMaterial ||
                vMeshKeys[i + 1].mbShadows != vMeshKeys[i].mbShadows ||
                !GetStaticUserData(vMeshKeys[i + 1].mpObject)->mbCombinable)
            {
                CombineObjectsAndCreateMeshEntity(vMeshObjects, lFirst, i);
                lFirst = i + 1;
            }
        }
        mlMeshTime += static_cast<int>(cPlatform::GetApplicationTime() - lMeshStart);

        const uint32_t lBodyStart = cPlatform::GetApplicationTime();
        std::vector<iRenderable*> vBodyObjects;
        for (const cKeys& keys : vBodyKeys)
            vBodyObjects.push_back(keys.mpObject);
        lFirst = 0;
        int lIndexSum = 0;
        for (size_t i = 0; i < vBodyKeys.size(); ++i)
        {
            // Objects that do not collide stay in the run but add nothing to the sum, as
            // CombineObjectsAndCreatePhysics leaves them out.
            if (GetStaticUserData(vBodyKeys[i].mpObject)->mbCollides &&
                vBodyKeys[i].mpObject->GetVertexBuffer() != nullptr)
                lIndexSum += vBodyKeys[i].mpObject->GetVertexBuffer()->GetIndexNum();
            const bool bLast = i + 1 == vBodyKeys.size();
            // The limit is tested after object i was added, so the object that crosses it still
            // belongs to this run. If the limit were 100, three objects of 60 indices each would
            // give a body of two and a body of one.
            if (bLast || lIndexSum > kMaxStaticBodyIndices ||
                vBodyKeys[i + 1].mbCharCollider != vBodyKeys[i].mbCharCollider ||
                vBodyKeys[i + 1].mlPhysicsMaterial != vBodyKeys[i].mlPhysicsMaterial ||
                vBodyKeys[i + 1].mbShadows != vBodyKeys[i].mbShadows)
            {
                CombineObjectsAndCreatePhysics(vBodyObjects, lFirst, i);
                lFirst = i + 1;
                lIndexSum = 0;
            }
        }
        mlBodyTime += static_cast<int>(cPlatform::GetApplicationTime() - lBodyStart);
    }

    //------------------------------------------------------------------

    void cWorldLoaderVyrMap::CombineObjectsAndCreateMeshEntity(
        const std::vector<iRenderable*>& avObjects, size_t alFirst, size_t alLast)
    {
        std::vector<iRenderable*> vTaking;
        int lVtxSum = 0;
        int lIdxSum = 0;
        // The run may still contain invisible objects or ones without a vertex buffer; only the
        // rest are merged. The sums size the record's arrays, so they must cover exactly the
        // objects in vTaking.
        for (size_t i = alFirst; i <= alLast; ++i)
        {
            iVertexBuffer* pVtx = avObjects[i]->GetVertexBuffer();
            if (!GetStaticUserData(avObjects[i])->mbVisible || pVtx == nullptr)
                continue;
            vTaking.push_back(avObjects[i]);
            lVtxSum += pVtx->GetVertexNum();
            lIdxSum += pVtx->GetIndexNum();
        }
        // Returns before a number is used, so a run with nothing to draw leaves no gap in the
        // names.
        if (lVtxSum == 0 || lIdxSum == 0 || mpGraphics == nullptr)
            return;

        cVyrMapCombinedMesh record;
        // Meshes and bodies share the prefix but have separate counters, so CombinedObjects0 can
        // name one of each.
        record.msName = "CombinedObjects" + cString::ToString(mlCombinedMeshNum, 0);
        record.mlVertexCount = lVtxSum;
        record.mvIndices.reserve(lIdxSum);
        for (const cMergedArray& array : gvMeshArrays)
        {
            cMapCacheElementArray data;
            data.mElement = array.mElement;
            data.mlComponents = array.mlComponents;
            // Brought to full length at once, because AppendArray writes through a raw pointer and
            // cannot grow it. For 100 vertices that is 400 position floats and 300 normal floats.
            data.mvFloats.resize(static_cast<size_t>(lVtxSum) * array.mlComponents);
            record.mvElements.push_back(std::move(data));
        }

        int lVtxDone = 0;
        for (iRenderable* pObject : vTaking)
        {
            iVertexBuffer* pSrc = pObject->GetVertexBuffer();
            // The merged mesh has one placement for all its parts, so each object's world matrix
            // is worked into its vertices. This is done on a software copy, which leaves the
            // source buffer in its own space and is freed at the end of each round.
            std::unique_ptr<iVertexBuffer> pCopy(pSrc->CreateCopy(eVertexBufferType_Software,
                                                                  eVertexBufferUsageType_Static,
                                                                  pSrc->GetVertexElementFlags()));
            pCopy->Transform(pObject->GetWorldMatrix());
            for (size_t a = 0; a < record.mvElements.size(); ++a)
                AppendArray(pCopy.get(), gvMeshArrays[a],
                            record.mvElements[a].mvFloats.data() +
                                static_cast<size_t>(lVtxDone) * gvMeshArrays[a].mlComponents);
            const unsigned int* pIndices = pCopy->GetIndices();
            // Each object's indices refer to its own vertices and must be shifted by those already
            // written. After a first object of 8 vertices, index 3 of the second becomes 11.
            for (int i = 0; i < pCopy->GetIndexNum(); ++i)
                record.mvIndices.push_back(pIndices[i] + static_cast<uint32_t>(lVtxDone));
            // Advanced last, since both the array offsets and the index shift need the count from
            // before this object.
            lVtxDone += pCopy->GetVertexNum();
        }
        // The stored order is ascending by element.
        std::sort(record.mvElements.begin(), record.mvElements.end(),
                  [](const cMapCacheElementArray& a, const cMapCacheElementArray& b)
                  { return a.mElement < b.mElement; });

        // The run shares one material and one shadow flag, so its first object can answer for all,
        // even if it is invisible and was not merged itself.
        iRenderable* pFirst = avObjects[alFirst];
        // The cast is unchecked: every object that carries a static record has to be a
        // cSubMeshEntity.
        cSubMeshEntity* pFirstSub = static_cast<cSubMeshEntity*>(pFirst);
        record.msMaterial =
            pFirstSub->GetSubMesh() != nullptr ? pFirstSub->GetSubMesh()->GetMaterialName() : "";
        record.mbCastShadows = CastsShadows(pFirst);

        cMesh* pMesh = CreateCombinedMesh(record, L"", pFirst->GetMaterial());
        record.mpEntity = mpWorld->CreateMeshEntity(record.msName, pMesh, true);
        record.mpEntity->SetRenderFlagBit(eRenderableFlag_ShadowCaster, record.mbCastShadows);
        // The record is moved away here, so the entity has to be stored in it before, and nothing
        // below may read it.
        mStaticGeometry.mvMeshes.push_back(std::move(record));
        ++mlCombinedMeshNum;
        ++mlMeshesCreated;
    }

    // Works from the record alone, apart from the material, and needs mpGraphics to be set, which
    // CombineObjectsAndCreateMeshEntity checks before calling. Each array must hold mlVertexCount
    // times its component count in floats.
    cMesh* cWorldLoaderVyrMap::CreateCombinedMesh(const cVyrMapCombinedMesh& aRecord,
                                                  const tWString& asPath, cMaterial* apMaterial)
    {
        iVertexBuffer* pVtx = mpGraphics->GetLowLevel()->CreateVertexBuffer(
            eVertexBufferType_Hardware, eVertexBufferDrawType_Tri, eVertexBufferUsageType_Static,
            aRecord.mlVertexCount, static_cast<int>(aRecord.mvIndices.size()));
        for (const cMapCacheElementArray& array : aRecord.mvElements)
        {
            pVtx->CreateElementArray(array.mElement, array.mFormat, array.mlComponents,
                                     array.mlProgramVarIndex);
            // The size is in floats, not vertices: 3 vertices of 4 components need 12. The array
            // must have its full size before GetFloatArray is asked for the memory to copy into.
            pVtx->ResizeArray(array.mElement, static_cast<int>(array.mvFloats.size()));
            std::copy(array.mvFloats.begin(), array.mvFloats.end(),
                      pVtx->GetFloatArray(array.mElement));
        }
        pVtx->ResizeIndices(static_cast<int>(aRecord.mvIndices.size()));
        std::copy(aRecord.mvIndices.begin(), aRecord.mvIndices.end(), pVtx->GetIndices());
        // Comes after every array and the indices are filled, as it works on what the buffer holds
        // at that point.
        pVtx->Compile(0);

        cMesh* pMesh = new cMesh(aRecord.msName, asPath, mpResources->GetMaterialManager(),
                                 mpResources->GetAnimationManager());
        cSubMesh* pSubMesh = pMesh->CreateSubMesh("SubMesh");
        if (apMaterial != nullptr)
        {
            // The new sub-mesh is one more user of a material the source objects use too, so the
            // count is raised before the material is handed over.
            apMaterial->IncUserCount();
            pSubMesh->SetMaterial(apMaterial);
        }
        pSubMesh->SetMaterialName(aRecord.msMaterial);
        // The sub-mesh goes on using this buffer, so it is not deleted here, unlike the temporary
        // one made for a physics shape.
        pSubMesh->SetVertexBuffer(pVtx);
        pSubMesh->Compile();
        return pMesh;
    }

    //------------------------------------------------------------------

    void
    cWorldLoaderVyrMap::CombineObjectsAndCreatePhysics(const std::vector<iRenderable*>& avObjects,
                                                       size_t alFirst, size_t alLast)
    {
        if (mpPhysicsWorld == nullptr)
            return;
        const bool bFastPhysics = (mlFlags & eWorldLoadFlag_FastPhysicsLoad) != 0;
        std::vector<iRenderable*> vTaking;
        int lVtxSum = 0;
        int lIdxSum = 0;
        for (size_t i = alFirst; i <= alLast; ++i)
        {
            iVertexBuffer* pVtx = avObjects[i]->GetVertexBuffer();
            if (!GetStaticUserData(avObjects[i])->mbCollides || pVtx == nullptr)
                continue;
            // In fast physics mode a large object gets no collision from this pass. One with
            // exactly kFastPhysicsMaxIndices indices is still taken.
            if (bFastPhysics && pVtx->GetIndexNum() > kFastPhysicsMaxIndices)
                continue;
            vTaking.push_back(avObjects[i]);
            lVtxSum += pVtx->GetVertexNum();
            lIdxSum += pVtx->GetIndexNum();
        }
        if (lVtxSum == 0 || lIdxSum == 0)
            return;

        cVyrMapCombinedBody record;
        record.msName = "CombinedObjects" + cString::ToString(mlCombinedBodyNum, 0);
        // Four floats per vertex, to match the position entry of gvMeshArrays that AppendArray
        // writes with; the offsets below use the same 4.
        std::vector<float> vPositions(static_cast<size_t>(lVtxSum) * 4);
        std::vector<uint32_t> vIndices;
        vIndices.reserve(lIdxSum);
        const cMergedArray& position = gvMeshArrays[0];
        int lVtxDone = 0;
        for (iRenderable* pObject : vTaking)
        {
            // Only positions are copied, as the collision shape is built from nothing else but
            // them and the indices.
            std::unique_ptr<iVertexBuffer> pCopy(pObject->GetVertexBuffer()->CreateCopy(
                eVertexBufferType_Software, eVertexBufferUsageType_Static,
                eVertexElementFlag_Position));
            pCopy->Transform(pObject->GetWorldMatrix());
            AppendArray(pCopy.get(), position,
                        vPositions.data() + static_cast<size_t>(lVtxDone) * 4);
            const unsigned int* pIndices = pCopy->GetIndices();
            for (int i = 0; i < pCopy->GetIndexNum(); ++i)
                vIndices.push_back(pIndices[i] + static_cast<uint32_t>(lVtxDone));
            lVtxDone += pCopy->GetVertexNum();
        }

        iVertexBuffer* pVtx = mpGraphics->GetLowLevel()->CreateVertexBuffer(
            eVertexBufferType_Software, eVertexBufferDrawType_Tri, eVertexBufferUsageType_Dynamic,
            lVtxSum, lIdxSum);
        pVtx->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float,
                                 4);
        pVtx->ResizeArray(eVertexBufferElement_Position, static_cast<int>(vPositions.size()));
        std::copy(vPositions.begin(), vPositions.end(),
                  pVtx->GetFloatArray(eVertexBufferElement_Position));
        pVtx->ResizeIndices(lIdxSum);
        std::copy(vIndices.begin(), vIndices.end(), pVtx->GetIndices());
        pVtx->Compile(0);
        // The buffer serves only to build the shape and is deleted right after. That is why
        // SetBodyTriangles reads the triangles back from the shape.
        record.mpShape = mpPhysicsWorld->CreateMeshShape(pVtx);
        delete pVtx;
        // From the shape, as a body made from the cache gets them.
        SetBodyTriangles(&record);

        // Sorting has made the shadow flag, the physics material and the character collider flag
        // equal across the run, so the first object stands for all, including when it does not
        // collide itself.
        iRenderable* pFirst = avObjects[alFirst];
        iPhysicsMaterial* pMaterial = GetStaticPhysicsMaterial(pFirst);
        record.mbBlocksLight = CastsShadows(pFirst);
        record.mbCharacterOnly = GetStaticUserData(pFirst)->mbCharCollider;
        // The name is kept only if the lookup gave a material, so the record agrees with what is
        // set on the body below.
        record.msMaterial = pFirst->GetMaterial() != nullptr && pMaterial != nullptr
                                ? pFirst->GetMaterial()->GetPhysicsMaterial()
                                : tString();

        record.mpBody = mpPhysicsWorld->CreateBody(record.msName, record.mpShape);
        // A mass of 0 makes the body static. One meant for characters only has its general
        // collision switched off two lines further down.
        record.mpBody->SetMass(0);
        record.mpBody->SetBlocksLight(record.mbBlocksLight);
        record.mpBody->SetCollide(!record.mbCharacterOnly);
        if (pMaterial != nullptr)
            record.mpBody->SetMaterial(pMaterial);
        // Moved only after the body is fully set up, because every setter above goes through
        // record.mpBody.
        mStaticGeometry.mvBodies.push_back(std::move(record));
        ++mlCombinedBodyNum;
        ++mlBodiesCreated;
    }

    // Copies the shape's triangles into the record. Both lists are cleared first, so a missing
    // shape, a missing physics world or a failed query leaves them empty and not with old data.
    void cWorldLoaderVyrMap::SetBodyTriangles(cVyrMapCombinedBody* apRecord)
    {
        apRecord->mvPositions.clear();
        apRecord->mvIndices.clear();
        std::vector<cVector3f> vCorners;
        std::vector<unsigned int> vIndices;
        if (apRecord->mpShape == nullptr || mpPhysicsWorld == nullptr ||
            !mpPhysicsWorld->GetMeshShapeTriangles(apRecord->mpShape, &vCorners, &vIndices))
            return;
        apRecord->mvPositions.reserve(vCorners.size() * 4);
        // Each corner gets a fourth value of 1, giving the same four-float layout as merged
        // positions: (2, 5, 7) is stored as 2, 5, 7, 1. The indices count corners, not floats, and
        // so are taken over unchanged.
        for (const cVector3f& vCorner : vCorners)
            apRecord->mvPositions.insert(apRecord->mvPositions.end(),
                                         {vCorner.x, vCorner.y, vCorner.z, 1.0f});
        apRecord->mvIndices.assign(vIndices.begin(), vIndices.end());
    }
} // namespace vyr
