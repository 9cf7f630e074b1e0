// Map cache files (".map_cache"): the records as the loader reads them, then each body's mesh
// shape loaded into a kit-backed world and its triangles read back. A file that reads is written
// again and must read back.
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "impl/PhysicsWorldNewton.h"
#include "physics/CollideShape.h"
#include "resources/WorldLoaderVyrMap.h"
#include "resources/WorldLoaderVyrMap_Cache.h"
#include "system/BinaryBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::QuietLog(), true);
    (void)bInit;
    static const vyr::cWorldLoaderVyrMap loader;

    vyr::cBinaryBuffer buffer;
    buffer.AddData(apData, alSize);
    buffer.SetPos(0);
    vyr::cMapCacheData data;
    if (vyr::cMapCacheFile::Read(&buffer, loader.GetCacheTables(), "fuzz.map", &data) == false)
        return 0;

    vyr::cPhysicsWorldNewton world;
    for (const vyr::cMapCacheBody& body : data.mvBodies)
    {
        vyr::cBinaryBuffer record;
        record.AddData(body.mvShape.data(), body.mvShape.size());
        record.SetPos(0);
        vyr::iCollideShape* pShape = world.LoadMeshShapeFromBuffer(&record);
        if (pShape == nullptr)
            continue;
        world.CreateBody(body.msName, pShape);
        // The loader keeps each body's triangles from its shape: every index names a corner.
        std::vector<vyr::cVector3f> vCorners;
        std::vector<unsigned int> vIndices;
        if (!world.GetMeshShapeTriangles(pShape, &vCorners, &vIndices) || vIndices.size() % 3)
            std::abort();
        for (unsigned int lIndex : vIndices)
            if (lIndex >= vCorners.size())
                std::abort();
    }

    vyr::cBinaryBuffer again;
    vyr::cMapCacheFile::Write(data, &again);
    again.SetPos(0);
    vyr::cMapCacheData reread;
    if (vyr::cMapCacheFile::Read(&again, loader.GetCacheTables(), "fuzz.map", &reread) == false)
        std::abort();
    return 0;
}
