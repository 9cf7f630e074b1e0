// The map cache's records turned into the world's static bodies, collider bodies and combined
// meshes, and back.
#include <algorithm>
#include <memory>
#include <utility>

#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsWorld.h"
#include "resources/MaterialManager.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "resources/WorldLoaderVyrMap.h"
#include "scene/MeshEntity.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"
#include "system/BinaryBuffer.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // A vertex buffer holding the record's arrays, or null when the buffer refuses one.
        iVertexBuffer* CreateCacheVertexBuffer(iLowLevelGraphics* apLowLevel,
                                               const cMapCacheMesh& aMesh)
        {
            // Owned here until the final release, so each early return below destroys the
            // half-filled buffer.
            std::unique_ptr<iVertexBuffer> pVb(apLowLevel->CreateVertexBuffer(
                eVertexBufferType_Hardware, eVertexBufferDrawType_Tri,
                eVertexBufferUsageType_Static, 0, 0));
            if (!pVb)
                return nullptr;
            for (const cMapCacheElementArray& array : aMesh.mvElements)
            {
                // Tangents and the second texture coordinates share a flag bit.
                if (pVb->GetVertexElementFlags() & GetVertexElementFlagFromEnum(array.mElement))
                    return nullptr;
                pVb->CreateElementArray(array.mElement, array.mFormat, array.mlComponents,
                                        array.mlProgramVarIndex);
                // Reads back what the buffer made of the request. If it settled on another
                // component count or format, the copy below would write with the wrong size or
                // type.
                if (pVb->GetElementNum(array.mElement) != array.mlComponents ||
                    pVb->GetElementFormat(array.mElement) != array.mFormat)
                    return nullptr;
                const size_t lValues = static_cast<size_t>(aMesh.mlVertexCount) *
                                       static_cast<size_t>(array.mlComponents);
                const size_t lHeld =
                    array.mFormat == eVertexBufferElementFormat_Float ? array.mvFloats.size()
                    : array.mFormat == eVertexBufferElementFormat_Int ? array.mvInts.size()
                                                                      : array.mvBytes.size();
                // The held values must match the vertex count exactly: 100 vertices of 3
                // components need 300. The array is resized to lValues but the copy runs over the
                // whole source, so a longer source would write past the end.
                if (lHeld != lValues)
                    return nullptr;
                // Every value is written below.
                pVb->ResizeArrayForOverwrite(array.mElement, static_cast<int>(lValues));
                if (lValues == 0)
                    continue;
                switch (array.mFormat)
                {
                case eVertexBufferElementFormat_Float:
                    std::copy(array.mvFloats.begin(), array.mvFloats.end(),
                              pVb->GetFloatArray(array.mElement));
                    break;
                case eVertexBufferElementFormat_Int:
                    std::copy(array.mvInts.begin(), array.mvInts.end(),
                              pVb->GetIntArray(array.mElement));
                    break;
                default:
                    std::copy(array.mvBytes.begin(), array.mvBytes.end(),
                              pVb->GetByteArray(array.mElement));
                    break;
                }
            }
            pVb->ResizeIndicesForOverwrite(static_cast<int>(aMesh.mvIndices.size()));
            std::copy(aMesh.mvIndices.begin(), aMesh.mvIndices.end(), pVb->GetIndices());
            // Comes after all the arrays and the indices are in place, so that the buffer is
            // compiled with its full contents.
            pVb->Compile(0);
            return pVb.release();
        }

        // The reverse of CreateCacheVertexBuffer: copies the arrays and indices out of a live
        // buffer, which stays as it is. It appends to mvElements, so the record should start out
        // empty.
        void ReadVertexBuffer(iVertexBuffer* apVb, cMapCacheMesh* apMesh)
        {
            apMesh->mlVertexCount = apVb->GetVertexNum();
            // Going through the enum in order yields the arrays in ascending element order, which
            // the cache reader insists on.
            for (int i = 0; i < eVertexBufferElement_LastEnum; ++i)
            {
                const eVertexBufferElement element = static_cast<eVertexBufferElement>(i);
                const int lComponents = apVb->GetElementNum(element);
                // An element the buffer does not have reports no components and gets no record.
                if (lComponents <= 0)
                    continue;
                cMapCacheElementArray array;
                array.mElement = element;
                array.mFormat = apVb->GetElementFormat(element);
                array.mlProgramVarIndex = apVb->GetElementProgramVarIndex(element);
                array.mlComponents = lComponents;
                // Each array is taken to hold this many values, the vertex count times its own
                // component count, and not whatever length it might have been given.
                const size_t lValues =
                    static_cast<size_t>(lComponents) * static_cast<size_t>(apMesh->mlVertexCount);
                if (array.mFormat == eVertexBufferElementFormat_Float)
                {
                    const float* pData = apVb->GetFloatArray(element);
                    array.mvFloats.assign(pData, pData + lValues);
                }
                else if (array.mFormat == eVertexBufferElementFormat_Int)
                {
                    const int* pData = apVb->GetIntArray(element);
                    array.mvInts.assign(pData, pData + lValues);
                }
                else if (array.mFormat == eVertexBufferElementFormat_Byte)
                {
                    const unsigned char* pData = apVb->GetByteArray(element);
                    array.mvBytes.assign(pData, pData + lValues);
                }
                else
                {
                    Error("Vertex buffer has incorrect format when getting vertexbuffer data "
                          "during loading of MSH file!\n");
                    continue;
                }
                apMesh->mvElements.push_back(std::move(array));
            }
            const unsigned int* pIndices = apVb->GetIndices();
            apMesh->mvIndices.assign(pIndices, pIndices + apVb->GetIndexNum());
        }
    } // namespace

    // Works in two stages: first the shapes and vertex buffers, where a failure returns false,
    // then the bodies, entities and live records, where nothing returns early. The second stage
    // moves the contents out of aData, so after true the caller should not use its bodies and
    // meshes; after false they are unchanged.
    bool cWorldLoaderVyrMap::CreateFromCache(cMapCacheData& aData, const tWString& asFile)
    {
        const tString sMapPath = cString::To8Char(asFile);
        // Bodies cannot be made without a physics world, but a cache holding only meshes can still
        // be loaded. Past this point the body loops may use the pointer without testing it.
        if (mpPhysicsWorld == nullptr && (!aData.mvBodies.empty() || !aData.mvShapeBodies.empty()))
            return false;

        // Everything that can fail is made first, so that a failure leaves the world as it was.
        std::vector<iCollideShape*> vShapes;
        // Shapes are plain pointers that the physics world has to destroy, so each failure exit
        // must call this by hand. Without a physics world the list is empty and the pointer is not
        // touched.
        auto DropShapes = [&]()
        {
            for (iCollideShape* pShape : vShapes)
                mpPhysicsWorld->DestroyShape(pShape);
        };
        // The shape records one after another in one block; each is read from its start and
        // must end where it does.
        cBinaryBuffer records;
        size_t lShapeBytes = 0;
        for (const cMapCacheBody& body : aData.mvBodies)
            lShapeBytes += body.mvShape.size();
        // Adds up the sizes first so that the block can grow once, not again and again while the
        // records are appended.
        if (lShapeBytes > records.GetCapacity())
            records.Reserve(lShapeBytes);
        for (const cMapCacheBody& body : aData.mvBodies)
            records.AddData(body.mvShape.data(), body.mvShape.size());
        size_t lRecordStart = 0;
        for (const cMapCacheBody& body : aData.mvBodies)
        {
            // Records of 92 and 120 bytes occupy 0 to 92 and 92 to 212; the end of one is the
            // start of the next.
            const size_t lRecordEnd = lRecordStart + body.mvShape.size();
            iCollideShape* pShape = nullptr;
            // Setting the position for each record is needed for the first one too, since filling
            // the block came before. An empty record is not offered to the physics at all and
            // counts as a failure below.
            if (lRecordEnd > lRecordStart && records.SetPos(lRecordStart))
                pShape = mpPhysicsWorld->LoadMeshShapeFromBuffer(&records);
            // Stored before the checks, so that a shape which loaded but ended at the wrong byte
            // is destroyed with the others.
            if (pShape != nullptr)
                vShapes.push_back(pShape);
            // A shape that stops short of its end or runs into the next record was not understood
            // properly, even if the physics returned one.
            const bool bWhole = records.GetPos() == lRecordEnd && !records.HasReadError();
            lRecordStart = lRecordEnd;
            if (pShape == nullptr || !bWhole)
            {
                Error("Map cache of '%s' holds a body shape the physics cannot read; the map is "
                      "loaded in full\n",
                      sMapPath.c_str());
                DropShapes();
                return false;
            }
        }

        // The unique pointers free the buffers already built when a later mesh fails; only the
        // shapes need DropShapes.
        std::vector<std::unique_ptr<iVertexBuffer>> vBuffers;
        // Without graphics each mesh counts as one that cannot be built, so only a cache with no
        // meshes gets through.
        iLowLevelGraphics* pLowLevel = mpGraphics != nullptr ? mpGraphics->GetLowLevel() : nullptr;
        for (const cMapCacheMesh& mesh : aData.mvMeshes)
        {
            iVertexBuffer* pVb =
                pLowLevel != nullptr ? CreateCacheVertexBuffer(pLowLevel, mesh) : nullptr;
            if (pVb == nullptr)
            {
                Error("Map cache of '%s' holds a mesh '%s' that cannot be built; the map is "
                      "loaded in full\n",
                      sMapPath.c_str(), mesh.msName.c_str());
                DropShapes();
                return false;
            }
            vBuffers.emplace_back(pVb);
        }

        // vShapes has one entry for each body in the same order, because any missing shape has
        // already ended the load; the index can therefore be shared.
        for (size_t i = 0; i < aData.mvBodies.size(); ++i)
        {
            cVyrMapCombinedBody record;
            // The physics world has the shape now; a save writes it afresh.
            aData.mvBodies[i].mvShape.clear();
            // Moves only the cached part of the record; the live pointers that the derived type
            // adds are filled in separately.
            static_cast<cMapCacheBody&>(record) = std::move(aData.mvBodies[i]);
            record.mpShape = vShapes[i];
            SetBodyTriangles(&record);
            // As the combining makes them: no material name keeps the body's default one.
            record.mpBody = mpPhysicsWorld->CreateBody(record.msName, record.mpShape);
            if (iPhysicsMaterial* pMaterial =
                    mpPhysicsWorld->GetMaterialFromName(record.msMaterial))
                record.mpBody->SetMaterial(pMaterial);
            record.mpBody->SetBlocksLight(record.mbBlocksLight);
            // A body meant for characters only has its general collision turned off.
            record.mpBody->SetCollide(!record.mbCharacterOnly);
            mStaticGeometry.mvBodies.push_back(std::move(record));
        }

        for (const cVyrMapShapeBody& desc : aData.mvShapeBodies)
        {
            CreateShapeBody(desc);
            // The description is kept next to the created body, so that BuildCacheData can copy it
            // back without asking the physics.
            mStaticGeometry.mvShapeBodies.push_back(desc);
        }

        cMaterialManager* pMaterials = mpResources->GetMaterialManager();
        cMeshManager* pMeshes = mpResources->GetMeshManager();
        const bool bFastStatic = (mlFlags & eWorldLoadFlag_FastStaticLoad) != 0;
        // The meshes of a map share a few materials: each name is searched for once, and every
        // further mesh takes a user of what it found, as the manager would give it.
        std::vector<std::pair<tString, cMaterial*>> vMaterials;
        // The list holds no user of its own. The first mesh uses the one that came with
        // CreateMaterial, and each later mesh adds one, so three meshes with the same material end
        // up with three users.
        auto Material = [&](const tString& asName)
        {
            for (const std::pair<tString, cMaterial*>& found : vMaterials)
            {
                if (found.first == asName)
                {
                    found.second->IncUserCount();
                    return found.second;
                }
            }
            // One that failed is asked for again, and logs its error again.
            cMaterial* pMaterial = pMaterials->CreateMaterial(asName);
            if (pMaterial != nullptr)
                vMaterials.emplace_back(asName, pMaterial);
            return pMaterial;
        };
        // With fast static loading all meshes that name a material get this one in its place. A
        // null pointer means that each uses its own.
        const tString* pFastload =
            bFastStatic && pMeshes != nullptr ? &pMeshes->GetFastloadMaterial() : nullptr;
        for (size_t i = 0; i < aData.mvMeshes.size(); ++i)
        {
            cMapCacheMesh& record = aData.mvMeshes[i];
            cMesh* pMesh =
                new cMesh(record.msName, asFile, pMaterials, mpResources->GetAnimationManager());
            cSubMesh* pSub = pMesh->CreateSubMesh("SubMesh");
            // The recorded name is set even when the fast loading material is shown, so the
            // submesh still tells which material belongs to it.
            pSub->SetMaterialName(record.msMaterial);
            // A mesh with no material name is still created and simply gets no material.
            if (!record.msMaterial.empty() && pMaterials != nullptr)
            {
                if (cMaterial* pMaterial =
                        Material(pFastload != nullptr ? *pFastload : record.msMaterial))
                    pSub->SetMaterial(pMaterial);
            }
            // Ownership passes to the submesh here. vBuffers runs in step with the mesh records,
            // so the index picks the right buffer.
            pSub->SetVertexBuffer(vBuffers[i].release());
            pSub->Compile();
            cVyrMapCombinedMesh combined;
            static_cast<cMapCacheMesh&>(combined) = std::move(record);
            // The live record keeps float arrays only, as the combining makes them.
            std::vector<cMapCacheElementArray>& vArrays = combined.mvElements;
            // Only the copy in memory is thinned out. The vertex buffer was filled from the full
            // record earlier and keeps its integer and byte arrays, from which BuildCacheData can
            // write them again.
            vArrays.erase(
                std::remove_if(vArrays.begin(), vArrays.end(),
                               [](const cMapCacheElementArray& aArray)
                               { return aArray.mFormat != eVertexBufferElementFormat_Float; }),
                vArrays.end());
            combined.mpEntity = mpWorld->CreateMeshEntity(combined.msName, pMesh, true);
            combined.mpEntity->SetRenderFlagBit(eRenderableFlag_ShadowCaster,
                                                combined.mbCastShadows);
            mStaticGeometry.mvMeshes.push_back(std::move(combined));
        }

        // Moving the records out emptied the elements but did not shorten the vectors, so their
        // sizes still give the number created.
        mlBodiesCreated = static_cast<int>(aData.mvBodies.size());
        mlMeshesCreated = static_cast<int>(aData.mvMeshes.size());
        return true;
    }

    // Gathers the live static geometry into records for cMapCacheFile::Write. Earlier contents of
    // apData are dropped, and the world's own records are only copied from.
    void cWorldLoaderVyrMap::BuildCacheData(cMapCacheData* apData)
    {
        *apData = cMapCacheData();
        for (const cVyrMapCombinedBody& body : mStaticGeometry.mvBodies)
        {
            // Copies just the cached part of the live record and leaves its body and shape
            // pointers behind.
            cMapCacheBody record = body;
            record.mvShape.clear();
            // Prefers the shape noted in the record and falls back on the one the body holds.
            iCollideShape* pShape = body.mpShape != nullptr  ? body.mpShape
                                    : body.mpBody != nullptr ? body.mpBody->GetShape()
                                                             : nullptr;
            if (pShape != nullptr && mpPhysicsWorld != nullptr)
            {
                cBinaryBuffer shape;
                mpPhysicsWorld->SaveMeshShapeToBuffer(pShape, &shape);
                // A shape goes into a fresh buffer of its own, so the bytes from start to size are
                // exactly one record, as the loading side expects.
                record.mvShape.assign(shape.GetDataPointer(),
                                      shape.GetDataPointer() + shape.GetSize());
            }
            apData->mvBodies.push_back(std::move(record));
        }

        apData->mvShapeBodies = mStaticGeometry.mvShapeBodies;

        for (const cVyrMapCombinedMesh& mesh : mStaticGeometry.mvMeshes)
        {
            // The world's buffer where there is one: it holds every format the cache can.
            cSubMeshEntity* pSub =
                mesh.mpEntity != nullptr && mesh.mpEntity->GetSubMeshEntityNum() > 0
                    ? mesh.mpEntity->GetSubMeshEntity(0)
                    : nullptr;
            iVertexBuffer* pVb = pSub != nullptr && pSub->GetSubMesh() != nullptr
                                     ? pSub->GetSubMesh()->GetVertexBuffer()
                                     : nullptr;
            if (pVb == nullptr)
            {
                // With no buffer to read, the record in memory is used, again without its entity
                // pointer. After a load from the cache it holds float arrays only.
                apData->mvMeshes.push_back(mesh);
                continue;
            }
            // Name, material and shadow flag come from the live record, while the vertex count,
            // arrays and indices are all taken from the buffer, so they agree with one another.
            cMapCacheMesh record;
            record.msName = mesh.msName;
            record.msMaterial = mesh.msMaterial;
            record.mbCastShadows = mesh.mbCastShadows;
            ReadVertexBuffer(pVb, &record);
            apData->mvMeshes.push_back(std::move(record));
        }
    }
} // namespace vyr
