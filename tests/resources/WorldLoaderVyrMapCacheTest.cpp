// Map loads with a map cache beside the map: the cache phase instead of the static-objects
// phase, the world's meshes and bodies made from the records, freshness by modification time,
// one cache per fast-load mode, and every kind of damage falling back to a full load that
// writes the cache again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MapCacheFixture.h"
#include "MapTestModules.h"
#include "Mutation.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsWorld.h"
#include "resources/WorldLoaderHandler.h"
#include "resources/WorldLoaderVyrMap.h"
#include "scene/MeshEntity.h"
#include "scene/SubMeshEntity.h"
#include "system/String.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Every file time in these tests is set from this moment, so a map and its cache differ by an
    // exact number of seconds instead of by how fast the test ran.
    const time_t kMapTime = 1700000000;
    // Has the MapData and MapContents sections a load demands but no static geometry. A mesh or
    // body found after loading this map can therefore only have come from a cache, and a full load
    // of it writes exactly kEmptyCache.
    const char* kMap = "<Level><MapData><MapContents><Entities/></MapContents></MapData></Level>";
    // The header a load without static geometry writes.
    const std::string kEmptyCache = Bytes(cMapCacheData());

    // Drives whole loads through mpScene and judges them by three things: the log lines, what the
    // world holds, and the bytes of the cache file afterwards. The loader object outlives each
    // world, and its static geometry describes the latest load, so a test has to read or copy it
    // before it loads again.
    class MapCacheLoadTest : public ::testing::Test, public MapModules
    {
    protected:
        // The modules come first, since the graphics Init and the loads use them. The map's time
        // is set after AddFile because writing a file moves its modification time to the present.
        void SetUp() override
        {
            CreateMapModules();
            // Without a screen: the creators only (plane primitives need the mesh creator).
            mpGraphics->Init(64, 64, 32, 0, 0, eGpuProgramFormat_GLSL, "", cVector2l(0, 0),
                             mpResources.get(), 0);
            AddFile("level.map", kMap);
            vyrtest::SetFileTime(mDir.File("level.map"), kMapTime);
            Index();
        }
        void TearDown() override { DestroyMapModules(); }

        // Gives the path beside the map, level.map_cache by default. Another extension selects the
        // cache of another fast-load mode.
        std::string CachePath(const std::string& asExt = "map_cache") const
        {
            return mDir.File("level." + asExt);
        }
        // The default time equals the map's, which counts as current. A test that passes damaged
        // bytes alone thus exercises the damage check and not the date check. The ASSERT leaves
        // only this helper when it fails; the calling test runs on with the failure recorded.
        void WriteCache(const std::string& asBytes, time_t alTime = kMapTime,
                        const std::string& asExt = "map_cache")
        {
            ASSERT_TRUE(vyrtest::WriteFile(CachePath(asExt), asBytes));
            vyrtest::SetFileTime(CachePath(asExt), alTime);
        }
        // Flags of 0 choose the plain mode, whose cache is level.map_cache.
        cWorld* Load(unsigned int alFlags = 0) { return mpScene->LoadWorld("level.map", alFlags); }
        // The loader is found by file extension, so x.map need not exist. This has to be the same
        // object that LoadWorld used, because the tests read from it the geometry of the load just
        // made.
        cWorldLoaderVyrMap* MapLoader()
        {
            return dynamic_cast<cWorldLoaderVyrMap*>(
                mpResources->GetWorldLoaderHandler()->GetLoaderForFile(L"x.map"));
        }

        // A set drops repeated names, so its size is the number of distinct names and not of
        // bodies. Comparing sets also keeps the tests free of the order in which the physics world
        // lists its bodies.
        static std::set<std::string> BodyNames(cWorld* apWorld)
        {
            std::set<std::string> names;
            cPhysicsBodyIterator it = apWorld->GetPhysicsWorld()->GetBodyIterator();
            while (it.HasNext())
                names.insert(it.Next()->GetName());
            return names;
        }
        static int StaticMeshCount(cWorld* apWorld)
        {
            int lNum = 0;
            cMeshEntityIterator it = apWorld->GetStaticMeshEntityIterator();
            while (it.HasNext())
            {
                it.Next();
                ++lNum;
            }
            return lNum;
        }

        // A load that ignored the cache: the static phase ran, nothing of the cache is in the
        // world, and the cache was written again from this load.
        void ExpectFullLoadAndRewrite(cWorld* apWorld, const vyrtest::LogCapture& aLog)
        {
            // ASSERT returns from this helper alone, so a caller still goes on to its own steps
            // after a null world.
            ASSERT_NE(apWorld, nullptr);
            EXPECT_FALSE(aLog.Contains("    Cache Loading: ")) << aLog.Text();
            EXPECT_TRUE(aLog.Contains("  Static Objects: "));
            EXPECT_TRUE(aLog.Contains("Saving cache file for '"));
            // Zero meshes and no bodies hold only for maps without static geometry, such as kMap.
            // Anything above that would be a record left in the world from the refused cache.
            EXPECT_EQ(StaticMeshCount(apWorld), 0);
            EXPECT_TRUE(BodyNames(apWorld).empty());
            // The refused bytes must be gone from the disk. Otherwise the next load would meet the
            // same damage and pay for the full load again.
            EXPECT_EQ(vyrtest::ReadFile(CachePath()), kEmptyCache);
            EXPECT_TRUE(aLog.Contains("  Meshes created: 0\n"));
            EXPECT_TRUE(aLog.Contains("  Bodies created: 0\n"));
        }
    };
} // namespace

TEST_F(MapCacheLoadTest, ACurrentCacheBuildsTheWorldInsteadOfTheStaticPass)
{
    // The records are kept beside their bytes: the bytes are compared with the file, the records
    // with the meshes the world ends up with.
    const cMapCacheData data = SampleCache();
    const std::string sBytes = Bytes(data);
    WriteCache(sBytes);

    vyrtest::LogCapture log;
    cWorld* pWorld = Load();
    ASSERT_NE(pWorld, nullptr);
    EXPECT_TRUE(log.Contains("    Cache Loading: ")) << log.Text();
    EXPECT_FALSE(log.Contains("  Static Objects: "));
    EXPECT_FALSE(log.Contains("Saving cache file"));
    // The line break belongs to the sought text, so a count of 2 cannot be matched by a number
    // that merely starts with 2, such as 20.
    EXPECT_TRUE(log.Contains("  Meshes created: 2\n"));
    EXPECT_TRUE(log.Contains("  Bodies created: 2\n"));
    // Taking a cache must not write to it.
    EXPECT_EQ(vyrtest::ReadFile(CachePath()), sBytes);

    // Meshes: static entities with the stored shadows and exactly the stored positions.
    EXPECT_EQ(StaticMeshCount(pWorld), 2);
    // The loader keeps merged meshes in the order of the records, which lets index m stand for the
    // same mesh in both lists. The size is asserted first because the loop indexes both.
    const std::vector<cVyrMapCombinedMesh>& vMeshes = MapLoader()->GetStaticGeometry().mvMeshes;
    ASSERT_EQ(vMeshes.size(), 2u);
    for (size_t m = 0; m < 2; ++m)
    {
        const cMapCacheMesh& record = data.mvMeshes[m];
        cMeshEntity* pEntity = vMeshes[m].mpEntity;
        ASSERT_NE(pEntity, nullptr);
        EXPECT_EQ(pEntity->GetName(), record.msName);
        cSubMeshEntity* pSub = pEntity->GetSubMeshEntity(0);
        EXPECT_EQ(pSub->GetRenderFlagBit(eRenderableFlag_ShadowCaster), record.mbCastShadows);
        EXPECT_EQ(pSub->GetSubMesh()->GetName(), "SubMesh");
        iVertexBuffer* pVb = pSub->GetSubMesh()->GetVertexBuffer();
        // Both counts are asserted, not just expected, since the loops below read the raw index
        // and float pointers up to the record's sizes and would otherwise run past the buffers.
        ASSERT_EQ(pVb->GetVertexNum(), record.mlVertexCount);
        ASSERT_EQ(pVb->GetIndexNum(), static_cast<int>(record.mvIndices.size()));
        for (size_t i = 0; i < record.mvIndices.size(); ++i)
            EXPECT_EQ(pVb->GetIndices()[i], record.mvIndices[i]);
        for (const cMapCacheElementArray& array : record.mvElements)
        {
            ASSERT_EQ(pVb->GetElementNum(array.mElement), array.mlComponents);
            const float* pData = pVb->GetFloatArray(array.mElement);
            // Normals, tangents and colours are stored packed and lose precision, so they may
            // differ by one step of 1/127, about 0.0079. A normal component of 0.5 may come back
            // as 63/127, about 0.496, and pass. Positions and the remaining elements must match to
            // the bit.
            const bool bPacked = array.mElement == eVertexBufferElement_Normal ||
                                 array.mElement == eVertexBufferElement_Texture1Tangent ||
                                 array.mElement == eVertexBufferElement_Color0;
            for (size_t i = 0; i < array.mvFloats.size(); ++i)
            {
                if (bPacked)
                    EXPECT_NEAR(pData[i], array.mvFloats[i], 1.0f / 127) << array.mElement;
                else // bit-identical
                    EXPECT_EQ(pData[i], array.mvFloats[i]) << array.mElement << " " << i;
            }
        }
    }

    // Bodies: the combined ones by name with their flags, and the collider body.
    EXPECT_EQ(BodyNames(pWorld),
              (std::set<std::string>{"CombinedObjects0", "CombinedObjects1", "ShapeBody"}));
    iPhysicsWorld* pPhysics = pWorld->GetPhysicsWorld();
    iPhysicsBody* pFloor = pPhysics->GetBody("CombinedObjects0");
    // The two combined bodies carry opposite flags: the floor blocks light and collides, the wall
    // does neither. A loader that ignored the stored flags and used one fixed value would fail on
    // one of them.
    EXPECT_TRUE(pFloor->GetBlocksLight());
    EXPECT_TRUE(pFloor->GetCollide());
    ASSERT_NE(pFloor->GetMaterial(), nullptr);
    EXPECT_EQ(pFloor->GetMaterial()->GetName(), "Default");
    iPhysicsBody* pWall = pPhysics->GetBody("CombinedObjects1");
    EXPECT_FALSE(pWall->GetBlocksLight());
    EXPECT_FALSE(pWall->GetCollide());
    iPhysicsBody* pCrate = pPhysics->GetBody("ShapeBody");
    EXPECT_FALSE(pCrate->GetCollide());
    EXPECT_EQ(pCrate->GetWorldPosition(), cVector3f(5, 0.5f, -1));
    // The sample's collider body has more than one shape, so its shapes have to be joined in a
    // compound.
    EXPECT_EQ(pCrate->GetShape()->GetType(), eCollideShapeType_Compound);

    // What the world now holds gives the very same file again: shapes, flags, packed values.
    cMapCacheData again;
    // BuildCacheData turns the loaded geometry back into records. Equal bytes show that unpacking
    // and packing again is stable, so a cache does not drift when it is rebuilt from a world that
    // was itself made from a cache.
    MapLoader()->BuildCacheData(&again);
    EXPECT_EQ(Bytes(again), sBytes);
}

// Dates compare to the second: equal or newer caches are used, a map one second newer is not.
TEST_F(MapCacheLoadTest, TheCacheIsUsedUnlessTheMapIsNewer)
{
    // The sample differs from kEmptyCache, so the file's content after a load tells whether the
    // cache was kept or written again.
    const std::string sBytes = Bytes(SampleCache());
    // Offsets of 0 and +5 seconds must be used and -1 must not. The equal case matters because a
    // map and its cache can be written within the same second.
    const struct
    {
        time_t mlCacheTime;
        bool mbUsed;
    } vCases[] = {{kMapTime, true}, {kMapTime + 5, true}, {kMapTime - 1, false}};
    for (const auto& c : vCases)
    {
        // Prints the cache's offset from the map in seconds, for example -1 for the case that must
        // be refused.
        SCOPED_TRACE(static_cast<long>(c.mlCacheTime - kMapTime));
        WriteCache(sBytes, c.mlCacheTime);
        vyrtest::LogCapture log;
        cWorld* pWorld = Load();
        if (c.mbUsed)
        {
            EXPECT_TRUE(log.Contains("    Cache Loading: "));
            EXPECT_EQ(vyrtest::ReadFile(CachePath()), sBytes);
        }
        else
            ExpectFullLoadAndRewrite(pWorld, log);
        // The world goes before the next round, so the checks of each round see one world's meshes
        // and bodies.
        mpScene->DestroyWorld(pWorld);
    }
}

TEST_F(MapCacheLoadTest, EachFastLoadModeReadsAndWritesOnlyItsOwnCache)
{
    // The sample stands in every cache that must stay untouched. If a mode read a foreign cache,
    // the log would show the cache phase; if it wrote one, the sample's bytes would be gone.
    const std::string sBytes = Bytes(SampleCache());
    const struct
    {
        unsigned int mlFlags;
        const char* mpExt;
    } vModes[] = {{0, "map_cache"},
                  {eWorldLoadFlag_FastStaticLoad, "map_cache_fastload"},
                  {eWorldLoadFlag_FastPhysicsLoad, "map_cache_fastphysics"},
                  {eWorldLoadFlag_FastStaticLoad | eWorldLoadFlag_FastPhysicsLoad,
                   "map_cache_fastload_fastphysics"}};
    for (const auto& mode : vModes)
    {
        SCOPED_TRACE(mode.mpExt);
        // Every other mode's cache holds the sample; this mode's is missing.
        for (const auto& other : vModes)
        {
            // All four files are set up afresh in each round. After the first round
            // level.map_cache holds kEmptyCache, so without this the second round would compare it
            // with the sample and fail.
            std::remove(CachePath(other.mpExt).c_str());
            if (other.mlFlags != mode.mlFlags)
                WriteCache(sBytes, kMapTime, other.mpExt);
        }
        vyrtest::LogCapture log;
        cWorld* pWorld = Load(mode.mlFlags);
        ASSERT_NE(pWorld, nullptr);
        EXPECT_FALSE(log.Contains("    Cache Loading: "));
        // The file under this mode's own name was missing before the load, so finding kEmptyCache
        // there shows which name the load wrote to.
        EXPECT_EQ(vyrtest::ReadFile(CachePath(mode.mpExt)), kEmptyCache);
        for (const auto& other : vModes)
        {
            if (other.mlFlags == mode.mlFlags)
                continue;
            EXPECT_EQ(vyrtest::ReadFile(CachePath(other.mpExt)), sBytes) << other.mpExt;
        }
        mpScene->DestroyWorld(pWorld);
    }
}

// A load that logged an error would keep its hole in a cache past the fix of the map.
TEST_F(MapCacheLoadTest, ALoadWithErrorsWritesNoCache)
{
    // The sample serves as a recognisable old file: a load of the maps below could not produce
    // these bytes, so finding them afterwards means nothing was written.
    const std::string sStale = Bytes(SampleCache());
    const struct
    {
        const char* mpWhat;
        const char* mpContents;
        const char* mpError;
    } vCases[] = {
        {"a missing mesh",
         "<StaticObjects><StaticObject Name=\"gone\" MeshFilename=\"nothing.dae\"/>"
         "</StaticObjects><Entities/>",
         "ERROR: Could not load mesh 'nothing.dae'"},
        {"a failed material",
         "<Primitives><Plane Name=\"floor\" StartCorner=\"0 0 0\" EndCorner=\"2 0 2\" "
         "Material=\"nothing.mat\"/></Primitives><Entities/>",
         "ERROR: Couldn't create material 'nothing.mat'"},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mpWhat);
        // Ten seconds older than the map, so the cache is passed over and the static sections with
        // the failing object are really loaded.
        WriteCache(sStale, kMapTime - 10);
        AddFile("level.map", std::string("<Level><MapData><MapContents>") + c.mpContents +
                                 "</MapContents></MapData></Level>");
        // Set again in each round, because AddFile has just given the map a new modification time.
        vyrtest::SetFileTime(mDir.File("level.map"), kMapTime);

        vyrtest::LogCapture log;
        cWorld* pWorld = Load();
        // An error in one static object does not fail the load. A world still comes back, only the
        // cache is withheld.
        ASSERT_NE(pWorld, nullptr);
        EXPECT_TRUE(log.Contains(c.mpError)) << log.Text();
        EXPECT_FALSE(log.Contains("Saving cache file"));
        EXPECT_TRUE(log.Contains("No cache file is saved for '"));
        // The old file is neither overwritten nor deleted. Being older than the map, it stays
        // unused on later loads.
        EXPECT_EQ(vyrtest::ReadFile(CachePath()), sStale);
        mpScene->DestroyWorld(pWorld);
    }
}

// What the cache does not hold is made anew on every load: an entity that failed (as every
// sound does on a machine without a sound device) or a missing sky box is no hole in the
// static geometry, and the cache is written.
TEST_F(MapCacheLoadTest, ErrorsOutsideTheStaticGeometryStillWriteTheCache)
{
    // Both maps are free of static geometry and log an error from a part the cache does not store:
    // the entities in the first, the sky box in the second.
    const struct
    {
        const char* mpWhat;
        const char* mpMapData;
        const char* mpContents;
    } vCases[] = {
        {"an entity index past the list", "<MapData>",
         "<Entities><Entity Name=\"ghost\" FileIndex=\"7\"/></Entities>"},
        {"a missing sky box", "<MapData SkyBoxActive=\"true\" SkyBoxTexture=\"nothing.dds\">",
         "<Entities/>"},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mpWhat);
        // The cache written in the round before is newer than kMapTime and would count as current
        // for the next map. Without the removal the second case would load from it and never reach
        // the saving step.
        std::remove(CachePath().c_str());
        AddFile("level.map", std::string("<Level>") + c.mpMapData + "<MapContents>" + c.mpContents +
                                 "</MapContents></MapData></Level>");
        vyrtest::SetFileTime(mDir.File("level.map"), kMapTime);

        vyrtest::LogCapture log;
        cWorld* pWorld = Load();
        ASSERT_NE(pWorld, nullptr);
        // The error must really have been logged; a case that loads cleanly would prove nothing
        // about errors and saving.
        EXPECT_TRUE(log.Contains("ERROR: ")) << log.Text();
        EXPECT_TRUE(log.Contains("Saving cache file")) << log.Text();
        EXPECT_EQ(vyrtest::ReadFile(CachePath()), kEmptyCache);
        mpScene->DestroyWorld(pWorld);

        // The next load takes the cache.
        vyrtest::LogCapture again;
        // The cache was written a moment ago and is therefore not older than the map, whose time
        // is kMapTime. Taking it shows that the earlier error left no mark that bars its use.
        pWorld = Load();
        ASSERT_NE(pWorld, nullptr);
        EXPECT_TRUE(again.Contains("    Cache Loading: ")) << again.Text();
        mpScene->DestroyWorld(pWorld);
    }
}

namespace
{
    // Patches a little-endian int32 into the bytes.
    std::string WithInt(std::string asBytes, size_t alOffset, int32_t alValue)
    {
        // Lowest byte first: 0x1234 becomes 34 12 00 00, and -1 becomes four bytes of FF. The
        // string is a copy, so the caller's bytes stay whole. The offset plus 4 must lie within
        // the string, as the index is not checked.
        for (int i = 0; i < 4; ++i)
            asBytes[alOffset + i] = static_cast<char>((alValue >> (8 * i)) & 0xFF);
        return asBytes;
    }

    // The shape record's physics-layer header begins after the 24-byte box.
    cMapCacheData WithShapeByte(size_t alOffset, unsigned char alXor)
    {
        // XOR with a value other than zero is sure to change the byte, whatever it held. Offset 0
        // hits byte 24 of the second body's shape and offset 24 hits byte 48. Bytes() then writes
        // the altered shape as it stands.
        cMapCacheData data = SampleCache();
        data.mvBodies[1].mvShape[24 + alOffset] ^= alXor;
        return data;
    }
} // namespace

TEST_F(MapCacheLoadTest, EveryKindOfDamageFallsBackToAFullLoadAndARewrite)
{
    // Serves the cases that cut or patch raw bytes. Cases that need a well-formed file with one
    // wrong value go through Edit instead.
    const std::string sGood = Bytes(SampleCache());
    // Changes the records of a fresh sample and then writes them out, so counts and lengths in the
    // file agree with the change. The loader then has to notice the wrong value itself and cannot
    // stumble over a shifted layout.
    auto Edit = [](auto aFunc)
    {
        cMapCacheData data = SampleCache();
        aFunc(data);
        return Bytes(data);
    };
    // Pairs each damage with a piece of the log line it must cause, so a case cannot pass by being
    // refused for another reason. The patched integers lie at offset 0 for the magic number, 4 for
    // the version, 8 for the body count and 16 for the mesh count. A mesh count of 3 claims one
    // more than the two the sample holds.
    const struct
    {
        const char* mpWhat;
        std::string msBytes;
        const char* mpLog;
    } vCases[] = {
        {"empty", "", "damaged (header"},
        {"cut in the header", sGood.substr(0, 10), "damaged"},
        {"cut in a body", sGood.substr(0, 60), "damaged"},
        {"cut in a mesh", sGood.substr(0, sGood.size() - 30), "damaged"},
        {"one byte short", sGood.substr(0, sGood.size() - 1), "damaged"},
        {"a byte too many", sGood + '\0', "bytes after the last record"},
        {"magic", WithInt(sGood, 0, 0x1234),
         "does not have right MAP_CACHE magic number (1234 "
         "instead of F441451F)"},
        {"version 9", WithInt(sGood, 4, 9),
         "does not have right MAP_CACHE version! Is 9, newest "
         "is 10\n"},
        {"body count", WithInt(sGood, 8, 0x7fffffff), "body count"},
        {"negative mesh count", WithInt(sGood, 16, -1), "mesh count"},
        {"more meshes than stored", WithInt(sGood, 16, 3), "damaged"},
        {"element code 14",
         Edit([](cMapCacheData& d)
              { d.mvMeshes[1].mvElements[1].mElement = static_cast<eVertexBufferElement>(14); }),
         "vertex element code"},
        {"elements out of order",
         Edit([](cMapCacheData& d)
              { std::swap(d.mvMeshes[1].mvElements[0], d.mvMeshes[1].mvElements[1]); }),
         "vertex element code"},
        {"element format 3",
         Edit(
             [](cMapCacheData& d)
             { d.mvMeshes[1].mvElements[1].mFormat = static_cast<eVertexBufferElementFormat>(3); }),
         "Vertex buffer has incorrect format when getting binary data"},
        {"no components",
         Edit(
             [](cMapCacheData& d)
             {
                 // Twenty floats are five for each of the mesh's four vertices. The array's length
                 // fits, which leaves the component count of 5 as the one thing to refuse.
                 d.mvMeshes[0].mvElements.push_back(
                     FloatArray(eVertexBufferElement_User0, 5, std::vector<float>(20)));
             }),
         "vertex element components"},
        {"tangents beside second texture coordinates",
         Edit(
             [](cMapCacheData& d)
             {
                 // Eight floats give the four vertices two each, so this array is well formed by
                 // itself. It is refused for standing beside the tangents.
                 d.mvMeshes[0].mvElements.push_back(
                     FloatArray(eVertexBufferElement_Texture1, 2, std::vector<float>(8)));
             }),
         "that cannot be built"},
        {"index past the vertices", Edit([](cMapCacheData& d) { d.mvMeshes[0].mvIndices[4] = 4; }),
         "index past the vertices"},
        {"half a triangle", Edit([](cMapCacheData& d) { d.mvMeshes[1].mvIndices.pop_back(); }),
         "no whole triangles"},
        {"shape type", Edit([](cMapCacheData& d) { d.mvShapeBodies[0].mvShapes[1].mlType = 7; }),
         "collider shape type"},
        {"shape size not a number",
         Edit([](cMapCacheData& d) { d.mvShapeBodies[0].mvShapes[0].mvSize.y = std::nanf(""); }),
         "collider shape"},
        {"position not a number",
         Edit([](cMapCacheData& d) { d.mvMeshes[1].mvElements[1].mvFloats[2] = INFINITY; }),
         "vertex value"},
        {"physics layer magic", Bytes(WithShapeByte(0, 0x01)), "another physics layer"},
        {"physics layer version", Bytes(WithShapeByte(4, 0x02)), "the physics cannot read"},
        {"physics record length", Bytes(WithShapeByte(8, 0x40)), "damaged"},
        // Four gigabytes: refused before anything is set aside for it.
        {"physics record length past the file", Bytes(WithShapeByte(11, 0x40)),
         "damaged (body shape length"},
        {"physics record checksum", Bytes(WithShapeByte(24, 0x10)), "the physics cannot read"},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mpWhat);
        // Written with the map's own time, so the date check lets the file through and the refusal
        // has to come from its content.
        WriteCache(c.msBytes);
        vyrtest::LogCapture log;
        cWorld* pWorld = Load();
        // Holds for damage in the last mesh as well as in the header: records read before the
        // damage was met must not show up in the world.
        ExpectFullLoadAndRewrite(pWorld, log);
        EXPECT_TRUE(log.Contains(c.mpLog)) << log.Text();
        mpScene->DestroyWorld(pWorld);
    }
}

// Seeded damage anywhere in the file: a load either takes the whole cache or none of it.
TEST_F(MapCacheLoadTest, HostileCachesAreTakenWholeOrNotAtAll)
{
    // The seeds are fixed numbers, so the same 200 mutants come up on each run, and the trace
    // names the one that failed.
    const std::string sGood = Bytes(SampleCache());
    int lRefused = 0;
    for (int i = 0; i < 200; ++i)
    {
        vyrtest::cMutant mut = vyrtest::MutateBytes(sGood, 30300 + static_cast<uint64_t>(i), i);
        SCOPED_TRACE(mut.msWhat);
        WriteCache(mut.msText);
        vyrtest::LogCapture log;
        cWorld* pWorld = Load();
        // Whatever the damage, a world must come back, since the map itself is sound.
        ASSERT_NE(pWorld, nullptr);
        // Some mutants may still be readable, for instance when a changed float remains a valid
        // number. The test therefore accepts both outcomes and checks that each is complete.
        if (log.Contains("    Cache Loading: "))
        {
            // A taken cache gives both meshes and all three bodies of the sample. A smaller number
            // would mean that reading stopped halfway and kept what it had.
            EXPECT_EQ(StaticMeshCount(pWorld), 2);
            EXPECT_EQ(BodyNames(pWorld).size(), 3u);
            EXPECT_FALSE(log.Contains("Saving cache file"));
        }
        else
        {
            ++lRefused;
            ExpectFullLoadAndRewrite(pWorld, log);
        }
        mpScene->DestroyWorld(pWorld);
    }
    // More than half of the 200 mutants have to be refused. Without this bound a loader that
    // accepted nearly anything would pass the branch above.
    EXPECT_GT(lRefused, 100);
}

// The map is checked before its cache is looked at: a current cache cannot stand in for a map
// that lacks its sections, and a broken cache beside a sound map only costs the full load.
TEST_F(MapCacheLoadTest, TheMapIsCheckedBeforeItsCache)
{
    const std::string sGood = Bytes(SampleCache());
    // A null mpError marks the case that must load; the others must fail with that text in the
    // log.
    const struct
    {
        const char* mpWhat;
        const char* mpMap;
        std::string msCache;
        const char* mpError;
    } vCases[] = {
        {"no MapData, current cache", "<Level><MapContents><Entities/></MapContents></Level>",
         sGood, "ERROR: Map 'level.map' has no MapData element\n"},
        {"no MapContents, current cache", "<Level><MapData FogActive=\"true\"/></Level>", sGood,
         "ERROR: Map 'level.map' has no MapContents element\n"},
        {"sound map, broken cache", kMap, sGood.substr(0, 60), nullptr},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mpWhat);
        AddFile("level.map", c.mpMap);
        vyrtest::SetFileTime(mDir.File("level.map"), kMapTime);
        // The cache is current in every case, so its date gives the loader no reason to pass over
        // it. In the first two cases only the check of the map can stop its use.
        WriteCache(c.msCache);
        vyrtest::LogCapture log;
        cWorld* pWorld = Load();
        if (c.mpError == nullptr)
        {
            ExpectFullLoadAndRewrite(pWorld, log);
            mpScene->DestroyWorld(pWorld);
            continue;
        }
        EXPECT_EQ(pWorld, nullptr);
        EXPECT_TRUE(log.Contains(c.mpError)) << log.Text();
        EXPECT_FALSE(log.Contains("    Cache Loading: "));
        // A failed load must leave nothing behind: no world in the scene's list, no live object in
        // the low-level physics, and no geometry in the loader.
        EXPECT_TRUE(mpScene->GetWorldList().empty());
        EXPECT_EQ(mLowLevelPhysics.mlLive, 0);
        EXPECT_TRUE(MapLoader()->GetStaticGeometry().mvBodies.empty());
        EXPECT_TRUE(MapLoader()->GetStaticGeometry().mvMeshes.empty());
        // A map that fails its check neither uses nor rewrites its cache. The good cache stays as
        // it was.
        EXPECT_EQ(vyrtest::ReadFile(CachePath()), c.msCache);
    }
}

//------------------------------------------------------------------
// Through the static pass: the cache of a real load, and the load that reads it back

namespace
{
    // Planes in two shadow settings and one without physics, so the pass makes several meshes
    // and bodies; positions that are not round numbers.
    const char* kPlaneMap =
        "<Level><MapData><MapContents><Primitives>"
        "<Plane Name=\"floor\" StartCorner=\"0 0 0\" EndCorner=\"4.3 0 3.1\" "
        "WorldPos=\"0.1 0 0.3\" Corner2UV=\"1 0\" Corner3UV=\"1 1\" Corner4UV=\"0 1\"/>"
        "<Plane Name=\"wall\" StartCorner=\"0 0 0\" EndCorner=\"3 0 2.5\" WorldPos=\"1 0 -2\" "
        "Rotation=\"1.5707964 0.3 0\" CastShadows=\"false\"/>"
        "<Plane Name=\"roof\" StartCorner=\"0 0 0\" EndCorner=\"4.3 0 3.1\" WorldPos=\"0 3.3 0\" "
        "Rotation=\"3.1415927 0 0\" Collides=\"false\"/>"
        "</Primitives><Entities/></MapContents></MapData></Level>";

    // Returns a pointer into the mesh, valid as long as the mesh and its element list stay
    // unchanged, or null when the mesh lacks the element.
    const cMapCacheElementArray* ArrayOf(const cMapCacheMesh& aMesh, eVertexBufferElement aElement)
    {
        for (const cMapCacheElementArray& array : aMesh.mvElements)
            if (array.mElement == aElement)
                return &array;
        return nullptr;
    }
} // namespace

TEST_F(MapCacheLoadTest, ASecondLoadTakesTheCacheTheFirstLoadWrote)
{
    // SetUp wrote no cache, so the first load of this map has to go through the static phase.
    AddFile("level.map", kPlaneMap);
    vyrtest::SetFileTime(mDir.File("level.map"), kMapTime);

    cMapCacheData first;
    std::vector<std::vector<float>> vBodyTris;
    {
        // The block ends the first capture before the second begins. Otherwise the lines of the
        // first load could satisfy, or spoil, the checks made on the second.
        vyrtest::LogCapture log;
        cWorld* pWorld = Load();
        ASSERT_NE(pWorld, nullptr);
        EXPECT_TRUE(log.Contains("  Static Objects: "));
        EXPECT_FALSE(log.Contains("    Cache Loading: "));
        EXPECT_TRUE(log.Contains("Saving cache file for '")) << log.Text();
        // Taken while the world is alive, together with a copy of the body positions, because the
        // second load replaces what the loader holds.
        MapLoader()->BuildCacheData(&first);
        for (const cVyrMapCombinedBody& body : MapLoader()->GetStaticGeometry().mvBodies)
            vBodyTris.push_back(body.mvPositions);
        mpScene->DestroyWorld(pWorld);
    }
    const std::string sCache = vyrtest::ReadFile(CachePath());
    // At least two of each are needed. With a single mesh or body, a mix-up in their order could
    // not be seen.
    ASSERT_GE(first.mvMeshes.size(), 2u);
    ASSERT_GE(first.mvBodies.size(), 2u);
    EXPECT_EQ(sCache, Bytes(first));
    // The file on disk against the independent writer, given what the world held.
    EXPECT_TRUE(MatchesGoldenWriter(first, vBodyTris, sCache));

    vyrtest::LogCapture log;
    cWorld* pWorld = Load();
    ASSERT_NE(pWorld, nullptr);
    EXPECT_TRUE(log.Contains("    Cache Loading: "));
    EXPECT_FALSE(log.Contains("  Static Objects: "));
    EXPECT_FALSE(log.Contains("Saving cache file"));
    EXPECT_TRUE(log.Contains("  Meshes created: " + std::to_string(first.mvMeshes.size()) + "\n"));
    EXPECT_TRUE(log.Contains("  Bodies created: " + std::to_string(first.mvBodies.size()) + "\n"));

    cMapCacheData second;
    MapLoader()->BuildCacheData(&second);
    // Asserted because the loop below uses one index for both lists.
    ASSERT_EQ(second.mvMeshes.size(), first.mvMeshes.size());
    for (size_t m = 0; m < first.mvMeshes.size(); ++m)
    {
        const cMapCacheMesh& a = first.mvMeshes[m];
        const cMapCacheMesh& b = second.mvMeshes[m];
        SCOPED_TRACE(a.msName);
        EXPECT_EQ(b.msName, a.msName);
        EXPECT_EQ(b.mbCastShadows, a.mbCastShadows);
        EXPECT_EQ(b.mvIndices, a.mvIndices);
        const cMapCacheElementArray* pPosA = ArrayOf(a, eVertexBufferElement_Position);
        const cMapCacheElementArray* pPosB = ArrayOf(b, eVertexBufferElement_Position);
        ASSERT_TRUE(pPosA != nullptr && pPosB != nullptr);
        EXPECT_EQ(pPosB->mvFloats, pPosA->mvFloats); // bit-identical
        const cMapCacheElementArray* pNormA = ArrayOf(a, eVertexBufferElement_Normal);
        const cMapCacheElementArray* pNormB = ArrayOf(b, eVertexBufferElement_Normal);
        ASSERT_TRUE(pNormA != nullptr && pNormB != nullptr);
        ASSERT_EQ(pNormB->mvFloats.size(), pNormA->mvFloats.size());
        for (size_t i = 0; i < pNormA->mvFloats.size(); ++i)
            EXPECT_NEAR(pNormB->mvFloats[i], pNormA->mvFloats[i], 1.0f / 127) << i;
    }
    ASSERT_EQ(second.mvBodies.size(), first.mvBodies.size());
    for (size_t i = 0; i < first.mvBodies.size(); ++i)
    {
        EXPECT_EQ(second.mvBodies[i].msName, first.mvBodies[i].msName);
        EXPECT_EQ(second.mvBodies[i].mbBlocksLight, first.mvBodies[i].mbBlocksLight);
        EXPECT_EQ(second.mvBodies[i].mbCharacterOnly, first.mvBodies[i].mbCharacterOnly);
        EXPECT_EQ(second.mvBodies[i].mvShape, first.mvBodies[i].mvShape);
    }
    // Covers whatever the field checks above leave out. Those are there to name the differing
    // field when the bytes do not match.
    EXPECT_EQ(Bytes(second), sCache);
}

// Bodies made from the cache hold the same triangles as the bodies of the load that wrote it,
// and those are triangles the merged meshes draw, wound the same way.
TEST_F(MapCacheLoadTest, BodiesFromTheCacheKeepTheTrianglesOfTheLoadThatWroteIt)
{
    AddFile("level.map", kPlaneMap);
    vyrtest::SetFileTime(mDir.File("level.map"), kMapTime);
    // The geometry is returned as a copy, so fromMap survives the second load. The worlds are gone
    // by then, and the test therefore uses only the copied vectors and not the entity pointers.
    // EXPECT stands in for ASSERT because ASSERT cannot be used in a function that returns a
    // value.
    auto LoadGeometry = [&](const char* apPhase)
    {
        vyrtest::LogCapture log;
        cWorld* pWorld = Load();
        EXPECT_NE(pWorld, nullptr);
        EXPECT_TRUE(log.Contains(apPhase)) << log.Text();
        cVyrMapStaticGeometry geometry = MapLoader()->GetStaticGeometry();
        mpScene->DestroyWorld(pWorld);
        return geometry;
    };
    // The order of these two loads matters: the first writes the cache that the second reads. The
    // phase passed to each proves which way it went.
    const cVyrMapStaticGeometry fromMap = LoadGeometry("  Static Objects: ");
    const cVyrMapStaticGeometry fromCache = LoadGeometry("    Cache Loading: ");

    ASSERT_EQ(fromCache.mvBodies.size(), fromMap.mvBodies.size());
    size_t lTriangles = 0;
    for (size_t i = 0; i < fromMap.mvBodies.size(); ++i)
    {
        SCOPED_TRACE(fromMap.mvBodies[i].msName);
        EXPECT_EQ(fromCache.mvBodies[i].msName, fromMap.mvBodies[i].msName);
        EXPECT_EQ(fromCache.mvBodies[i].mvPositions, fromMap.mvBodies[i].mvPositions);
        EXPECT_EQ(fromCache.mvBodies[i].mvIndices, fromMap.mvBodies[i].mvIndices);
        lTriangles += fromMap.mvBodies[i].mvIndices.size() / 3;
    }
    // Floor and wall, two triangles each; the roof has no physics.
    EXPECT_EQ(lTriangles, 4u);

    // Every triangle of the meshes, in each of its three turns.
    auto Corner =
        [](const std::vector<float>& avPositions, uint32_t alIndex, std::vector<float>* apOut)
    {
        // Positions hold four floats per vertex, of which the first three are copied. Index 2
        // takes floats 8, 9 and 10 and leaves out 11, the fourth component, which is checked
        // separately further down.
        apOut->insert(apOut->end(), avPositions.begin() + alIndex * 4,
                      avPositions.begin() + alIndex * 4 + 3);
    };
    // Each entry is nine floats, three corners in drawing order. Lookup is by exact value, so a
    // body corner that differs from the mesh corner in its last bit is not found.
    std::set<std::vector<float>> drawn;
    for (const cVyrMapCombinedMesh& mesh : fromMap.mvMeshes)
    {
        const cMapCacheElementArray* pPos = mesh.GetArray(eVertexBufferElement_Position);
        ASSERT_NE(pPos, nullptr);
        // Adding 2 on the left avoids an unsigned underflow that size() - 2 would suffer on an
        // empty list.
        for (size_t t = 0; t + 2 < mesh.mvIndices.size(); t += 3)
            for (size_t turn = 0; turn < 3; ++turn)
            {
                std::vector<float> vTriangle;
                // For corners 0 1 2 the turns give 0 1 2, then 1 2 0, then 2 0 1. All three are
                // wound alike, so a triangle may start at any corner. The reversed 0 2 1 is not
                // entered, and a body triangle with flipped winding is therefore not found.
                for (size_t k = 0; k < 3; ++k)
                    Corner(pPos->mvFloats, mesh.mvIndices[t + (turn + k) % 3], &vTriangle);
                drawn.insert(vTriangle);
            }
    }
    for (const cVyrMapCombinedBody& body : fromCache.mvBodies)
    {
        SCOPED_TRACE(body.msName);
        // Starts at 3 and steps by 4 to visit the fourth component of each vertex, which Corner
        // drops from the comparison.
        for (size_t v = 3; v < body.mvPositions.size(); v += 4)
            EXPECT_EQ(body.mvPositions[v], 1.0f);
        for (size_t t = 0; t + 2 < body.mvIndices.size(); t += 3)
        {
            std::vector<float> vTriangle;
            for (size_t k = 0; k < 3; ++k)
                Corner(body.mvPositions, body.mvIndices[t + k], &vTriangle);
            EXPECT_EQ(drawn.count(vTriangle), 1u) << "triangle " << t / 3;
        }
    }
}

//------------------------------------------------------------------
// The generated room

namespace
{
    // Runs the same kind of loads on a room with real meshes, materials and collider bodies, where
    // the base fixture uses handwritten maps or records.
    class MapCacheRoomTest : public MapCacheLoadTest
    {
    protected:
        void SetUp() override
        {
            // The base set-up has to run first, since it creates the modules used below. The small
            // level.map it writes is then replaced by the room.
            MapCacheLoadTest::SetUp();
            for (const char* pName : {"Rock", "Wood", "Metal"})
                mpPhysics->CreateSurfaceData(pName);
            // A copy beside the test's own files, so the cache it gets is this test's alone.
            AddFile("level.map", vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) +
                                                   "/test/static/static_room.map"));
            vyrtest::SetFileTime(mDir.File("level.map"), kMapTime);
            Index();
            // Added so that the files the room refers to can be found, while the map itself is the
            // copy in the test's directory.
            mpResources->AddResourceDir(cString::To16Char(VYR_CONTENT_DIR), true);
        }

        // Loads the room and gives the records of what the world holds, and the name of the
        // material each merged mesh draws with.
        cMapCacheData LoadRoom(vyrtest::LogCapture* apLog,
                               std::vector<std::string>* apMaterials = nullptr)
        {
            // The caller must have opened its capture before calling, or the lines of this load
            // would be missing from it.
            cWorld* pWorld = Load();
            EXPECT_NE(pWorld, nullptr);
            // Any logged error would keep the cache from being saved or would mean the room is
            // incomplete, so it is reported here with the full log.
            EXPECT_FALSE(apLog->Contains("ERROR")) << apLog->Text();
            cMapCacheData data;
            // Records and material names are read before DestroyWorld, because the names are
            // reached through the mesh entities of that world.
            MapLoader()->BuildCacheData(&data);
            for (const cVyrMapCombinedMesh& mesh : MapLoader()->GetStaticGeometry().mvMeshes)
            {
                if (apMaterials == nullptr)
                    break;
                // A mesh without a material is listed as "none" and not skipped, so that the list
                // keeps one entry per mesh and two lists can be compared position by position.
                cMaterial* pMaterial = mesh.mpEntity->GetMesh()->GetSubMesh(0)->GetMaterial();
                apMaterials->push_back(pMaterial != nullptr ? pMaterial->GetName() : "none");
            }
            mpScene->DestroyWorld(pWorld);
            return data;
        }
    };
} // namespace

TEST_F(MapCacheRoomTest, TheSecondLoadTakesTheCacheWithTheSameMeshesAndBodies)
{
    cMapCacheData first;
    std::vector<std::string> vFirstMaterials;
    {
        vyrtest::LogCapture log;
        first = LoadRoom(&log, &vFirstMaterials);
        EXPECT_TRUE(log.Contains("  Static Objects: "));
        EXPECT_TRUE(log.Contains("Saving cache file for '"));
    }
    // Makes sure the room covers what the test is about: several merged meshes, several merged
    // bodies and at least one collider body.
    ASSERT_GT(first.mvMeshes.size(), 1u);
    ASSERT_GT(first.mvBodies.size(), 1u);
    ASSERT_FALSE(first.mvShapeBodies.empty());
    const std::string sCache = vyrtest::ReadFile(CachePath());
    EXPECT_EQ(sCache, Bytes(first));
    // The whole room's file against the independent writer: material names, collider bodies
    // and the decal included.
    std::vector<std::vector<float>> vBodyTris;
    // LoadRoom has destroyed its world, but the loader still holds the positions of that load.
    // They must be copied here, before the next LoadRoom replaces them.
    for (const cVyrMapCombinedBody& body : MapLoader()->GetStaticGeometry().mvBodies)
        vBodyTris.push_back(body.mvPositions);
    EXPECT_TRUE(MatchesGoldenWriter(first, vBodyTris, sCache));

    vyrtest::LogCapture log;
    std::vector<std::string> vSecondMaterials;
    const cMapCacheData second = LoadRoom(&log, &vSecondMaterials);
    EXPECT_TRUE(log.Contains("    Cache Loading: "));
    EXPECT_FALSE(log.Contains("  Static Objects: "));
    EXPECT_FALSE(log.Contains("Saving cache file"));
    // The same meshes, bodies and collider bodies: positions raw, packed values within a step.
    EXPECT_EQ(Bytes(second), sCache);
    ASSERT_EQ(second.mvMeshes.size(), first.mvMeshes.size());
    // Drawn with the same materials.
    EXPECT_EQ(vSecondMaterials, vFirstMaterials);
    // Two lists full of "none" would be equal as well, so the comparison above means something
    // only if every mesh has a material.
    EXPECT_EQ(std::count(vFirstMaterials.begin(), vFirstMaterials.end(), "none"), 0);
    for (size_t m = 0; m < first.mvMeshes.size(); ++m)
    {
        SCOPED_TRACE(first.mvMeshes[m].msName);
        EXPECT_EQ(ArrayOf(second.mvMeshes[m], eVertexBufferElement_Position)->mvFloats,
                  ArrayOf(first.mvMeshes[m], eVertexBufferElement_Position)->mvFloats);
        const std::vector<float>& vA =
            ArrayOf(first.mvMeshes[m], eVertexBufferElement_Normal)->mvFloats;
        const std::vector<float>& vB =
            ArrayOf(second.mvMeshes[m], eVertexBufferElement_Normal)->mvFloats;
        ASSERT_EQ(vA.size(), vB.size());
        for (size_t i = 0; i < vA.size(); ++i)
            ASSERT_NEAR(vA[i], vB[i], 1.0f / 127) << i;
    }

    // One second newer than its cache: the map is read in full and the cache written again.
    vyrtest::SetFileTime(mDir.File("level.map"), kMapTime + 1);
    // The cache carries the time of its writing, which is later than the map's. Without setting it
    // back, a map moved by one second would still be older and the cache would be taken.
    vyrtest::SetFileTime(CachePath(), kMapTime);
    vyrtest::LogCapture again;
    LoadRoom(&again);
    EXPECT_FALSE(again.Contains("    Cache Loading: "));
    EXPECT_TRUE(again.Contains("  Static Objects: "));
    EXPECT_TRUE(again.Contains("Saving cache file for '"));
    // A full load of the same map gives the same bytes again, so the content does not depend on
    // which load wrote it.
    EXPECT_EQ(vyrtest::ReadFile(CachePath()), sCache);
}

// Meshes from the cache that draw with one material each hold a user of it, as the meshes of
// the map's own load do: a second world from the same cache adds one user per mesh.
TEST_F(MapCacheRoomTest, EachMeshFromTheCacheHoldsAUserOfItsMaterial)
{
    {
        // This load only leaves a cache on the disk, so that both loads below are made from it.
        vyrtest::LogCapture log;
        LoadRoom(&log);
    }
    // For each material, the first number is how many merged meshes of the latest load draw with
    // it and the second is its user count at this moment. A material met for the first time starts
    // from zero, so three meshes give 3.
    auto Uses = [&]()
    {
        std::map<cMaterial*, std::pair<int, uint32_t>> uses;
        for (const cVyrMapCombinedMesh& mesh : MapLoader()->GetStaticGeometry().mvMeshes)
        {
            cMaterial* pMaterial = mesh.mpEntity->GetMesh()->GetSubMesh(0)->GetMaterial();
            if (pMaterial != nullptr)
                uses[pMaterial] = {uses[pMaterial].first + 1, pMaterial->GetUserCount()};
        }
        return uses;
    };
    vyrtest::LogCapture log;
    // The first world stays alive during the second load. Its users remain in the counts, and the
    // difference between the two readings belongs to the second world alone.
    cWorld* pFirst = Load();
    const auto first = Uses();
    cWorld* pSecond = Load();
    const auto second = Uses();
    // Both worlds must come from the cache, or the counts would describe the full load's handling
    // of materials.
    EXPECT_EQ(log.Count("    Cache Loading: "), 2);
    ASSERT_EQ(first.size(), second.size());
    bool bShared = false;
    for (const auto& use : second)
    {
        SCOPED_TRACE(use.first->GetName());
        // The second world has to share the material objects of the first. Separate copies would
        // make a comparison of user counts meaningless.
        ASSERT_EQ(first.count(use.first), 1u);
        bShared = bShared || use.second.first > 1;
        // With a material drawn by three meshes per world, a count of 3 after the first load must
        // become 6 after the second. A rise of 1 would mean the meshes share one user.
        EXPECT_EQ(use.second.second - first.at(use.first).second,
                  static_cast<uint32_t>(use.second.first));
    }
    // If every material were drawn by a single mesh, one user per material and one per mesh would
    // give the same numbers and the check above could not tell them apart.
    EXPECT_TRUE(bShared) << "the room has no material drawn by two merged meshes";
    mpScene->DestroyWorld(pSecond);
    mpScene->DestroyWorld(pFirst);
}

// A current cache stands in for the static sections, so they are not read; what follows them
// (file indices, entities) still is. A cache that turns out damaged has the map read again
// whole, and its static sections are loaded from it.
TEST_F(MapCacheLoadTest, TheStaticSectionsAreReadOnlyWhenTheCacheDoesNotStandIn)
{
    // The static sections are present but empty, so a full load has phases to log and yet adds no
    // mesh. The lamp comes after them and shows whether reading went on past the sections that
    // were skipped.
    AddFile("level.map",
            "<Level><MapData><MapContents>"
            "<FileIndex_StaticObjects NumOfFiles=\"0\"/>"
            "<StaticObjects/><Primitives></Primitives><StaticObjectCombos/>"
            "<FileIndex_Entities NumOfFiles=\"1\"><File Id=\"0\" Path=\"lamp.ent\"/>"
            "</FileIndex_Entities>"
            "<Entities><PointLight Name=\"lamp\" ID=\"3\" DiffuseColor=\"1 1 1 1\" Radius=\"2\" "
            "WorldPos=\"0 1 0\"/></Entities>"
            "</MapContents></MapData></Level>");
    vyrtest::SetFileTime(mDir.File("level.map"), kMapTime);
    Index();
    const std::string sGood = Bytes(SampleCache());
    for (const bool bDamaged : {false, true})
    {
        SCOPED_TRACE(bDamaged ? "damaged cache" : "good cache");
        // Leaving out the last byte keeps the file readable almost to its end, so the damage comes
        // to light late, when the static sections of the map have already been passed over.
        WriteCache(bDamaged ? sGood.substr(0, sGood.size() - 1) : sGood);
        vyrtest::LogCapture log;
        cWorld* pWorld = Load();
        ASSERT_NE(pWorld, nullptr);
        // The expected value follows the case: the good cache must show the cache phase, the
        // damaged one must not.
        EXPECT_EQ(log.Contains("    Cache Loading: "), !bDamaged) << log.Text();
        // The primitives' phase runs exactly when their section was parsed.
        EXPECT_EQ(log.Contains("    Primitive Loading: "), bDamaged) << log.Text();
        EXPECT_EQ(log.Contains("    Object Combining: "), bDamaged);
        // The light must be there either way, since entities are not part of the cache.
        EXPECT_NE(pWorld->GetLight("lamp"), nullptr);
        // Two meshes come from the sample. With the damaged cache there are none, because the
        // map's own static sections are empty.
        EXPECT_EQ(StaticMeshCount(pWorld), bDamaged ? 0 : 2);
        mpScene->DestroyWorld(pWorld);
    }
}
