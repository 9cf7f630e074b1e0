// The map cache's records turned into the world's static bodies, collider bodies and combined
// meshes, and back.
#include <memory>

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
                if (pVb->GetElementNum(array.mElement) != array.mlComponents ||
                    pVb->GetElementFormat(array.mElement) != array.mFormat)
                    return nullptr;
                const size_t lValues = static_cast<size_t>(aMesh.mlVertexCount) *
                                       static_cast<size_t>(array.mlComponents);
                pVb->ResizeArray(array.mElement, static_cast<int>(lValues));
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
            pVb->ResizeIndices(static_cast<int>(aMesh.mvIndices.size()));
            std::copy(aMesh.mvIndices.begin(), aMesh.mvIndices.end(), pVb->GetIndices());
            pVb->Compile(0);
            return pVb.release();
        }

        void ReadVertexBuffer(iVertexBuffer* apVb, cMapCacheMesh* apMesh)
        {
            apMesh->mlVertexCount = apVb->GetVertexNum();
            for (int i = 0; i < eVertexBufferElement_LastEnum; ++i)
            {
                const eVertexBufferElement element = static_cast<eVertexBufferElement>(i);
                const int lComponents = apVb->GetElementNum(element);
                if (lComponents <= 0)
                    continue;
                cMapCacheElementArray array;
                array.mElement = element;
                array.mFormat = apVb->GetElementFormat(element);
                array.mlProgramVarIndex = apVb->GetElementProgramVarIndex(element);
                array.mlComponents = lComponents;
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

    bool cWorldLoaderVyrMap::CreateFromCache(const cMapCacheData& aData, const tWString& asFile)
    {
        const tString sMapPath = cString::To8Char(asFile);
        if (mpPhysicsWorld == nullptr && (!aData.mvBodies.empty() || !aData.mvShapeBodies.empty()))
            return false;

        // Everything that can fail is made first, so that a failure leaves the world as it was.
        std::vector<iCollideShape*> vShapes;
        auto DropShapes = [&]()
        {
            for (iCollideShape* pShape : vShapes)
                mpPhysicsWorld->DestroyShape(pShape);
        };
        for (const cMapCacheBody& body : aData.mvBodies)
        {
            cBinaryBuffer record;
            record.AddData(body.mvShape.data(), body.mvShape.size());
            record.SetPos(0);
            iCollideShape* pShape = mpPhysicsWorld->LoadMeshShapeFromBuffer(&record);
            if (pShape != nullptr)
                vShapes.push_back(pShape);
            if (pShape == nullptr || record.GetPos() != record.GetSize())
            {
                Error("Map cache of '%s' holds a body shape the physics cannot read; the map is "
                      "loaded in full\n",
                      sMapPath.c_str());
                DropShapes();
                return false;
            }
        }

        std::vector<std::unique_ptr<iVertexBuffer>> vBuffers;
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

        for (size_t i = 0; i < aData.mvBodies.size(); ++i)
        {
            const cMapCacheBody& record = aData.mvBodies[i];
            iPhysicsBody* pBody = mpPhysicsWorld->CreateBody(record.msName, vShapes[i]);
            pBody->SetMaterial(mpPhysicsWorld->GetMaterialFromName(record.msMaterial));
            pBody->SetBlocksSight(record.mbBlocksLight);
            pBody->SetCollide(!record.mbCharacterOnly);
            mvStaticBodies.push_back(pBody);
        }

        for (const cMapCacheShapeBody& record : aData.mvShapeBodies)
        {
            mvShapeBodies.push_back(record);
            CreateCacheShapeBody(record);
        }

        cMaterialManager* pMaterials = mpResources->GetMaterialManager();
        cMeshManager* pMeshes = mpResources->GetMeshManager();
        const bool bFastStatic = (mlFlags & eWorldLoadFlag_FastStaticLoad) != 0;
        for (size_t i = 0; i < aData.mvMeshes.size(); ++i)
        {
            const cMapCacheMesh& record = aData.mvMeshes[i];
            cMesh* pMesh =
                new cMesh(record.msName, asFile, pMaterials, mpResources->GetAnimationManager());
            cSubMesh* pSub = pMesh->CreateSubMesh("SubMesh");
            pSub->SetMaterialName(record.msMaterial);
            if (!record.msMaterial.empty() && pMaterials != nullptr)
            {
                const tString sMaterial = bFastStatic && pMeshes != nullptr
                                              ? pMeshes->GetFastloadMaterial()
                                              : record.msMaterial;
                if (cMaterial* pMaterial = pMaterials->CreateMaterial(sMaterial))
                    pSub->SetMaterial(pMaterial);
            }
            pSub->SetVertexBuffer(vBuffers[i].release());
            pSub->Compile();
            cMeshEntity* pEntity = mpWorld->CreateMeshEntity(record.msName, pMesh, true);
            pEntity->SetRenderFlagBit(eRenderableFlag_ShadowCaster, record.mbCastShadows);
            mvCombinedMeshes.push_back(pEntity);
        }

        mlBodiesCreated = static_cast<int>(aData.mvBodies.size());
        mlMeshesCreated = static_cast<int>(aData.mvMeshes.size());
        return true;
    }

    iPhysicsBody* cWorldLoaderVyrMap::CreateCacheShapeBody(const cMapCacheShapeBody& aBody)
    {
        tCollideShapeVec vShapes;
        for (const cMapCacheShape& shape : aBody.mvShapes)
        {
            cMatrixf mtxOffset = shape.m_mtxOffset;
            switch (shape.mlType)
            {
            case eCollideShapeType_Box:
                vShapes.push_back(mpPhysicsWorld->CreateBoxShape(shape.mvSize, &mtxOffset));
                break;
            case eCollideShapeType_Sphere:
                vShapes.push_back(mpPhysicsWorld->CreateSphereShape(shape.mvSize, &mtxOffset));
                break;
            case eCollideShapeType_Cylinder:
                vShapes.push_back(mpPhysicsWorld->CreateCylinderShape(shape.mvSize.x,
                                                                      shape.mvSize.y, &mtxOffset));
                break;
            case eCollideShapeType_Capsule:
                vShapes.push_back(
                    mpPhysicsWorld->CreateCapsuleShape(shape.mvSize.x, shape.mvSize.y, &mtxOffset));
                break;
            default:
                // The reader lets no other type through.
                break;
            }
        }
        if (vShapes.empty())
            return nullptr;
        iCollideShape* pShape =
            vShapes.size() == 1 ? vShapes[0] : mpPhysicsWorld->CreateCompundShape(vShapes);
        iPhysicsBody* pBody = mpPhysicsWorld->CreateBody("ShapeBody", pShape);
        pBody->SetCollide(!aBody.mbCharacterOnly);
        pBody->SetBlocksSight(aBody.mbBlocksLight);
        pBody->SetMaterial(mpPhysicsWorld->GetMaterialFromName(aBody.msMaterial));
        pBody->SetMatrix(aBody.m_mtxBody);
        return pBody;
    }

    void cWorldLoaderVyrMap::BuildCacheData(cMapCacheData* apData)
    {
        *apData = cMapCacheData();
        for (iPhysicsBody* pBody : mvStaticBodies)
        {
            cMapCacheBody record;
            record.msName = pBody->GetName();
            record.msMaterial =
                pBody->GetMaterial() != nullptr ? pBody->GetMaterial()->GetName() : "";
            record.mbBlocksLight = pBody->GetBlocksSight();
            record.mbCharacterOnly = !pBody->GetCollide();
            cBinaryBuffer shape;
            mpPhysicsWorld->SaveMeshShapeToBuffer(pBody->GetShape(), &shape);
            record.mvShape.assign(shape.GetDataPointer(), shape.GetDataPointer() + shape.GetSize());
            apData->mvBodies.push_back(std::move(record));
        }
        apData->mvShapeBodies = mvShapeBodies;
        for (cMeshEntity* pEntity : mvCombinedMeshes)
        {
            cMapCacheMesh record;
            record.msName = pEntity->GetName();
            cSubMeshEntity* pSubEntity =
                pEntity->GetSubMeshEntityNum() > 0 ? pEntity->GetSubMeshEntity(0) : nullptr;
            if (pSubEntity != nullptr)
            {
                record.mbCastShadows = pSubEntity->GetRenderFlagBit(eRenderableFlag_ShadowCaster);
                if (cSubMesh* pSub = pSubEntity->GetSubMesh())
                {
                    record.msMaterial = pSub->GetMaterialName();
                    if (pSub->GetVertexBuffer() != nullptr)
                        ReadVertexBuffer(pSub->GetVertexBuffer(), &record);
                }
            }
            apData->mvMeshes.push_back(std::move(record));
        }
    }
} // namespace vyr
