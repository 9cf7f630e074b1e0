/*
 * Builds a world from an XML map, using a cache file beside it for the static geometry when that
 * is at least as new as the map. LoadWorld drives the phases in order: parse, create the world and
 * its physics, read the cache or build the static objects, load entities, compile, and save a new
 * cache if none was used. The phases share the members for the current world, counters and flags,
 * so one loader handles one map at a time.
 */
#include "resources/WorldLoaderVyrMap.h"

#include <cmath>
#include <cstdio>
#include <sys/stat.h>

#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "resources/LowLevelResources.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "resources/XmlDocument.h"
#include "scene/MeshEntity.h"
#include "scene/RenderableContainer_BoxTree.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "system/BinaryBuffer.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        int MsSince(uint32_t alStart)
        {
            return static_cast<int>(cPlatform::GetApplicationTime() - alStart);
        }

    } // namespace

    cWorldLoaderVyrMap::cWorldLoaderVyrMap()
        : mbCacheLoaded(false), mlSortingTime(0), mlMeshTime(0), mlBodyTime(0), mpWorld(nullptr),
          mpPhysicsWorld(nullptr), mlBodiesCreated(0), mlMeshesCreated(0), mlCombinedMeshNum(0),
          mlCombinedBodyNum(0), mlStaticLoadErrors(0), mlStaticErrorLines(0),
          msCacheExt(L"map_cache"), mlFlags(0)
    {
        AddSupportedExtension("map");

        // The index is the raw 16-bit pattern, read as signed. 32767 gives 1.0, 65535 stands for
        // -1 and gives about -0.00003, and 32768 stands for -32768 and gives slightly less than
        // -1.
        mvSigned16Table.resize(65536);
        for (int i = 0; i < 65536; ++i)
            mvSigned16Table[i] = static_cast<float>(static_cast<int16_t>(i)) / 32767.0f;
        mvSigned8Table.resize(256);
        mvUnsigned8Table.resize(256);
        // The same idea for bytes: index 200 is -56 when signed, giving about -0.44, and 200 when
        // unsigned, giving about 0.78.
        for (int i = 0; i < 256; ++i)
        {
            mvSigned8Table[i] = static_cast<float>(static_cast<int8_t>(i)) / 127.0f;
            mvUnsigned8Table[i] = static_cast<float>(i) / 255.0f;
        }
    }

    // The lists hold references only: the world owns what they name.
    cWorldLoaderVyrMap::~cWorldLoaderVyrMap() {}

    cWorld* cWorldLoaderVyrMap::LoadWorld(const tWString& asFile, unsigned int alFlags)
    {
        const uint32_t lStartTime = cPlatform::GetApplicationTime();
        mlFlags = alFlags;
        if (mpScene == nullptr || mpResources == nullptr)
        {
            Error("Can't load map '%s': the loader has no scene or resources\n",
                  cString::To8Char(asFile).c_str());
            return nullptr;
        }

        // Each combination of the fast flags has its own cache file, so geometry built one way is
        // not loaded for the other. With both flags the extension is
        // "map_cache_fastload_fastphysics". It must be set before CacheIsCurrent, which builds the
        // path from it.
        msCacheExt = L"map_cache";
        if (alFlags & eWorldLoadFlag_FastStaticLoad)
            msCacheExt += L"_fastload";
        if (alFlags & eWorldLoadFlag_FastPhysicsLoad)
            msCacheExt += L"_fastphysics";

        // With a current cache the static sections are what it stands in for: they are not
        // parsed unless the cache fails to load.
        static const cXmlLeaveOut kStaticSections{
            4, {"StaticObjects", "Primitives", "Decals", "StaticObjectCombos"}};
        const bool bStaticLeftOut = CacheIsCurrent(asFile);
        iXmlDocument* pDoc = mpResources->GetLowLevel()->CreateXmlDocument("");
        pDoc->SetLeaveOut(bStaticLeftOut ? &kStaticSections : nullptr);
        if (!pDoc->CreateFromFile(asFile))
        {
            delete pDoc;
            return nullptr;
        }

        // The loader can be used for several maps, so the results of the last load are cleared
        // first.
        mbCacheLoaded = false;
        mlBodiesCreated = 0;
        mlMeshesCreated = 0;
        mlSortingTime = 0;
        mlMeshTime = 0;
        mlBodyTime = 0;
        // -1 means no cache was read. Zero would not do as the mark, since a quick load can really
        // take 0 ms.
        mlCacheLoadTime = -1;
        mlStaticLoadErrors = 0;
        mStaticGeometry.Clear();
        // An index the new map does not have must not resolve through the previous map's.
        mvStaticObjectFiles.clear();
        mvEntityFiles.clear();
        mvDecalFiles.clear();

        const tString sMapName = cString::To8Char(cString::GetFileNameW(asFile));
        Log(" -------- Loading map '%s' ---------\n", sMapName.c_str());

        // Before the world and the cache: a cache beside a broken map must not stand in for it.
        cXmlElement* pMapData = pDoc->GetFirstElement("MapData");
        cXmlElement* pMapContents =
            pMapData != nullptr ? pMapData->GetFirstElement("MapContents") : nullptr;
        if (pMapContents == nullptr)
        {
            Error("Map '%s' has no %s element\n", sMapName.c_str(),
                  pMapData == nullptr ? "MapData" : "MapContents");
            delete pDoc;
            mpWorld = nullptr;
            mpPhysicsWorld = nullptr;
            return nullptr;
        }

        mpWorld = mpScene->CreateWorld(sMapName);
        mpWorld->SetFileName(asFile);

        // Without a physics module the map still loads, just with no physics world attached.
        mpPhysicsWorld = mpPhysics != nullptr ? mpPhysics->CreateWorld(true) : nullptr;
        if (mpPhysicsWorld != nullptr)
        {
            mpPhysicsWorld->SetAccuracyLevel(ePhysicsAccuracy_Medium);
            mpPhysicsWorld->SetWorldSize(cVector3f(-300, -300, -300), cVector3f(300, 300, 300));
            mpPhysicsWorld->SetMaxTimeStep(1.0f / 60.0f);
            mpWorld->SetPhysicsWorld(mpPhysicsWorld, true);
        }

        mbCacheLoaded = LoadCacheFile(asFile, bStaticLeftOut);
        // The cache looked current but could not be used, and the document was parsed without the
        // static sections. It is parsed again in full, and both element pointers are fetched anew
        // because the old ones belong to the earlier parse.
        if (!mbCacheLoaded && bStaticLeftOut)
        {
            // The static objects are made from the map after all, so all of it is read.
            pDoc->SetLeaveOut(nullptr);
            pMapData = pDoc->CreateFromFile(asFile) ? pDoc->GetFirstElement("MapData") : nullptr;
            pMapContents = pMapData != nullptr ? pMapData->GetFirstElement("MapContents") : nullptr;
            if (pMapContents == nullptr)
            {
                Error("Map '%s' could not be read again in full\n", sMapName.c_str());
                delete pDoc;
                // The world already exists by now, so this exit has to destroy it, unlike the
                // earlier ones.
                mpScene->DestroyWorld(mpWorld);
                mpWorld = nullptr;
                mpPhysicsWorld = nullptr;
                return nullptr;
            }
        }
        LoadMapData(pMapData);

        // The file lists were emptied above and are filled again before the static objects and
        // entities are read.
        LoadFileIndicies(pMapContents);

        // Each log write reaches the file at once, so the phase times of a load from the
        // cache are written with the closing lines, in their order.
        char sLine[64];
        tString sPhases;
        if (mlCacheLoadTime >= 0)
        {
            snprintf(sLine, sizeof(sLine), "    Cache Loading: %d ms\n", mlCacheLoadTime);
            sPhases += sLine;
        }
        if (!mbCacheLoaded)
        {
            const uint32_t lTime = cPlatform::GetApplicationTime();
            // Only errors logged during the static phase are counted. With 5 before and 7 after,
            // the result is 2, and SaveCacheFile then writes nothing.
            const unsigned long lErrorsBefore = GetErrorCount();
            LoadStaticObjects(pMapContents);
            mlStaticErrorLines = GetErrorCount() - lErrorsBefore;
            Log("  Static Objects: %d ms\n", MsSince(lTime));
        }

        if ((alFlags & eWorldLoadFlag_NoEntities) == 0)
        {
            const uint32_t lTime = cPlatform::GetApplicationTime();
            LoadEntities(pMapContents);
            snprintf(sLine, sizeof(sLine), "  Entities: %d ms\n", MsSince(lTime));
            sPhases += sLine;
        }

        {
            const uint32_t lTime = cPlatform::GetApplicationTime();
            // Runs after both static objects and entities are in, so that it covers the complete
            // world.
            mpWorld->Compile(true);
            snprintf(sLine, sizeof(sLine), "  Compilation: %d ms\n", MsSince(lTime));
            sPhases += sLine;
        }

        if (!mbCacheLoaded)
        {
            // The cache's own lines follow the load's.
            Log("%s", sPhases.c_str());
            sPhases.clear();
        }
        // Returns at once when the world came from the cache, so an unchanged cache is not
        // rewritten.
        SaveCacheFile(asFile);
        // Kept until here because the map elements used in the phases above belong to the
        // document.
        delete pDoc;

        Log("%s  Total: %d ms\n  Meshes created: %d\n  Bodies created: %d\n"
            " -------- Loading complete ---------\n",
            sPhases.c_str(), MsSince(lStartTime), mlMeshesCreated, mlBodiesCreated);
        return mpWorld;
    }

    // Accepts positions up to and including 10000 on each axis in both directions: 10000 passes
    // and 10001 fails with a warning. Rotation and scale are not checked.
    bool cWorldLoaderVyrMap::CheckTransformValidity(const tString& asName,
                                                    const cVector3f& avPosition,
                                                    const cVector3f& avRotation,
                                                    const cVector3f& avScale)
    {
        (void)avRotation, (void)avScale;
        // NaN fails too: it is no place to put anything.
        const float fMax = 10000.0f;
        if (std::fabs(avPosition.x) <= fMax && std::fabs(avPosition.y) <= fMax &&
            std::fabs(avPosition.z) <= fMax)
        {
            return true;
        }
        Warning("The object %s has an invalid position: (%f : %f : %f)!\n", asName.c_str(),
                avPosition.x, avPosition.y, avPosition.z);
        return false;
    }

    // Needs mpWorld to exist. A missing attribute takes the default given here, so a map without
    // any of them has no fog and no sky box.
    void cWorldLoaderVyrMap::LoadMapData(cXmlElement* apMapData)
    {
        mpWorld->SetFogActive(apMapData->GetAttributeBool("FogActive", false));
        mpWorld->SetFogColor(apMapData->GetAttributeColor("FogColor", cColor(1, 1)));
        mpWorld->SetFogFalloffExp(apMapData->GetAttributeFloat("FogFalloffExp", 1));
        mpWorld->SetFogStart(apMapData->GetAttributeFloat("FogStart", 0));
        mpWorld->SetFogEnd(apMapData->GetAttributeFloat("FogEnd", 0));
        mpWorld->SetFogCulling(apMapData->GetAttributeBool("FogCulling", true));
        mpWorld->SetSkyBoxActive(apMapData->GetAttributeBool("SkyBoxActive", false));
        mpWorld->SetSkyBoxColor(apMapData->GetAttributeColor("SkyBoxColor", cColor(1, 1)));

        const tString sSkyBox = apMapData->GetAttributeString("SkyBoxTexture", "");
        if (!sSkyBox.empty() && mpResources->GetTextureManager() != nullptr)
        {
            iTexture* pTexture = mpResources->GetTextureManager()->CreateCubeMap(sSkyBox, false);
            // A sky texture that fails to load leaves the world without one, and the map load goes
            // on.
            if (pTexture != nullptr)
                mpWorld->SetSkyBox(pTexture, true);
        }
    }

    // The result points into this loader's vectors, so it is valid only while the loader lives and
    // the tables keep their size.
    cMapCacheTables cWorldLoaderVyrMap::GetCacheTables() const
    {
        cMapCacheTables tables;
        tables.mpUnsigned8 = mvUnsigned8Table.data();
        tables.mpSigned8 = mvSigned8Table.data();
        tables.mpSigned16 = mvSigned16Table.data();
        return tables;
    }

    // For "level.map" and the plain extension this gives "level.map_cache", next to the map.
    tWString cWorldLoaderVyrMap::GetCachePath(const tWString& asMapFile) const
    {
        return cString::SetFileExtW(asMapFile, msCacheExt);
    }

    bool cWorldLoaderVyrMap::LoadCacheFile(const tWString& asFile, bool abCurrent)
    {
        // Errors about the cache itself do not stop it being written again.
        mlStaticErrorLines = 0;
        // When the cache is not current the file is not opened at all, and the false result sends
        // LoadWorld on to build the static objects.
        return abCurrent && ReadCacheFile(asFile);
    }

    bool cWorldLoaderVyrMap::CacheIsCurrent(const tWString& asFile) const
    {
        const tWString sCache = GetCachePath(asFile);
        // Equal times count as current; the file system's own times tell apart writes within
        // one second, so an edit right after a load does not bring back the geometry from
        // before it.
        struct stat mapStat, cacheStat;
        if (::stat(cString::To8Char(asFile).c_str(), &mapStat) == 0 &&
            ::stat(cString::To8Char(sCache).c_str(), &cacheStat) == 0)
        {
            const timespec& tMap = mapStat.st_mtim;
            const timespec& tCache = cacheStat.st_mtim;
            // Seconds decide first and nanoseconds only break a tie. A map at 100 s and 700 ns is
            // newer than a cache at 100 s and 200 ns, so that cache is out of date.
            return !(tMap.tv_sec > tCache.tv_sec ||
                     (tMap.tv_sec == tCache.tv_sec && tMap.tv_nsec > tCache.tv_nsec));
        }
        // Reached when either file could not be queried above. A missing cache is never current;
        // otherwise the platform's own dates are compared, and equal ones again count as current.
        if (cPlatform::FileExists(sCache) == false)
            return false;
        return !(cPlatform::FileModifiedDate(asFile) > cPlatform::FileModifiedDate(sCache));
    }

    // Called with a cache that is current.
    bool cWorldLoaderVyrMap::ReadCacheFile(const tWString& asFile)
    {
        const tWString sCache = GetCachePath(asFile);

        const tString sMapPath = cString::To8Char(asFile);
        cBinaryBuffer buffer(sCache);
        if (buffer.Load() == false)
        {
            Error("Could not map cache file '%s'.\n", sMapPath.c_str());
            return false;
        }

        cMapCacheData data;
        if (cMapCacheFile::Read(&buffer, GetCacheTables(), sMapPath, &data) == false)
            return false;

        const uint32_t lStart = cPlatform::GetApplicationTime();
        if (CreateFromCache(data, asFile) == false)
            return false;
        // Set only after success, so a failed attempt leaves the time at -1 and no cache line is
        // logged. It covers creating the geometry, not reading the file.
        mlCacheLoadTime = MsSince(lStart);
        return true;
    }

    void cWorldLoaderVyrMap::SaveCacheFile(const tWString& asFile)
    {
        if (mbCacheLoaded || mpWorld == nullptr)
            return;
        const tString sMapPath = cString::To8Char(asFile);
        // A cache of static geometry that failed somewhere would keep the hole past the fix of
        // the file that was missing. What the cache does not hold (entities and their sounds,
        // the sky box) is made anew on every load, so its errors do not count here: a machine
        // without a sound device still gets its cache.
        const unsigned long lErrors = mlStaticErrorLines;
        if (lErrors > 0)
        {
            Warning("No cache file is saved for '%s': the load logged %lu errors\n",
                    sMapPath.c_str(), lErrors);
            return;
        }

        Log("Saving cache file for '%s'\n", sMapPath.c_str());
        const tWString sCache = GetCachePath(asFile);
        cMapCacheData data;
        BuildCacheData(&data);
        cBinaryBuffer buffer(sCache);
        cMapCacheFile::Write(data, &buffer);
        // A failed save is only logged: the world is already complete, and the next load simply
        // builds the static objects again.
        if (buffer.Save() == false)
            Error("Couldn't save map cache to '%s'\n", cString::To8Char(sCache).c_str());
    }

    // The objects are read into temporary mesh entities and a local tree, the tree's leaf nodes
    // are turned into merged meshes and bodies, and the temporary entities are then deleted. The
    // tree only sorts the pieces by place and ends with this call.
    void cWorldLoaderVyrMap::LoadStaticObjects(cXmlElement* apMapContents)
    {
        // Larger nodes than the world's own tree: fewer, bigger merged meshes and bodies.
        cRenderableContainer_BoxTree tree;
        tree.SetTuning(200, 3.0f, 30.0f, 0.03f, 400, 0.8f);
        std::vector<cMeshEntity*> vEntities;
        mlCombinedMeshNum = 0;
        mlCombinedBodyNum = 0;
        mlstStaticUserData.clear();
        mmapStaticUserData.clear();

        cMeshManager* pMeshManager = mpResources->GetMeshManager();
        const bool bFastStatic = (mlFlags & eWorldLoadFlag_FastStaticLoad) != 0;
        // The setting lives in the mesh manager, which outlasts this load, so it is switched off
        // again below; otherwise later meshes would be loaded with it too.
        if (bFastStatic && pMeshManager != nullptr)
            pMeshManager->SetUseFastloadMaterial(true);

        typedef void (cWorldLoaderVyrMap::*tReader)(cXmlElement*, std::vector<cMeshEntity*>&,
                                                    cRenderableContainer_BoxTree*);
        // Runs one reader method over the child elements of a section. A section the map does not
        // have is skipped without a log line, and child nodes that are not elements are passed
        // over.
        auto ReadSection = [&](const char* apSection, tReader apReader, const char* apLogLine)
        {
            cXmlElement* pSection = apMapContents->GetFirstElement(apSection);
            if (pSection == nullptr)
                return;
            const uint32_t lTime = cPlatform::GetApplicationTime();
            cXmlNodeListIterator it = pSection->GetChildIterator();
            while (it.HasNext())
            {
                cXmlElement* pElement = it.Next()->ToElement();
                if (pElement != nullptr)
                    (this->*apReader)(pElement, vEntities, &tree);
            }
            Log(apLogLine, MsSince(lTime));
        };

        ReadSection("StaticObjects", &cWorldLoaderVyrMap::CreateStaticObjectEntity,
                    "    MeshEntity Loading: %d ms\n");
        ReadSection("Primitives", &cWorldLoaderVyrMap::CreatePrimitive,
                    "    Primitive Loading: %d ms\n");
        // Decals are left out of a fast static load, which is one reason such a load needs a cache
        // of its own.
        if (!bFastStatic)
            ReadSection("Decals", &cWorldLoaderVyrMap::CreateDecal, "    Decal Loading: %d ms\n");
        if (bFastStatic && pMeshManager != nullptr)
            pMeshManager->SetUseFastloadMaterial(false);
        ReadSection("StaticObjectCombos", &cWorldLoaderVyrMap::CreateStaticObjectCombo,
                    "    Object Combining: %d ms\n");

        uint32_t lTime = cPlatform::GetApplicationTime();
        // The tree is compiled once all sections have been read and before its nodes are walked.
        tree.Compile();
        Log("    Compilation: %d ms\n", MsSince(lTime));

        lTime = cPlatform::GetApplicationTime();
        IterateLeafNodesAndBuildMeshes(tree.GetRoot());
        Log("    Combining: %d ms\n", MsSince(lTime));
        Log("     Sorting: %d ms\n", mlSortingTime);
        Log("     Meshes: %d ms\n", mlMeshTime);
        Log("     Bodies: %d ms\n", mlBodyTime);

        // The entities first: their sub-meshes leave the tree's nodes as they go.
        for (cMeshEntity* pEntity : vEntities)
        {
            // The tree refers to the sub-meshes, so each is taken out before the entity that holds
            // it is deleted.
            for (int i = 0; i < pEntity->GetSubMeshEntityNum(); ++i)
                tree.Remove(pEntity->GetSubMeshEntity(i));
            delete pEntity;
        }
        mmapStaticUserData.clear();
        mlstStaticUserData.clear();
    }
} // namespace vyr
