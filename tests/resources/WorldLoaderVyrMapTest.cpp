// Map files through the scene's world loading: the loader picked by extension, the world's
// settings, the timed log of a load, the file indices, the Entities section's dispatch under
// each creation flag, what the entity and area loaders are handed, and bad maps.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "MapTestModules.h"
#include "math/Math.h"
#include "physics/PhysicsWorld.h"
#include "resources/MeshManager.h"
#include "resources/WorldLoaderHandler.h"
#include "resources/WorldLoaderVyrMap.h"
#include "scene/FogArea.h"
#include "scene/Light.h"
#include "scene/ParticleSystem.h"
#include "system/Platform.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // A map around the given file index and Entities children.
    std::string MapText(const std::string& asEntities, const std::string& asIndex = "",
                        const std::string& asMapData = "")
    {
        // Everything in asMapData lands inside the MapData start tag, so it must be a run of
        // attributes. asIndex may hold any elements that belong in MapContents, and they come
        // before the Entities section that refers to them.
        return "<Level><MapData " + asMapData + "><MapContents>" + asIndex + "<Entities>" +
               asEntities + "</Entities></MapContents></MapData></Level>";
    }

    // The smallest entity file the tests need: its EntityType is what decides which registered
    // entity loader is called, so a test picks a loader by picking a file.
    std::string EntFile(const std::string& asType)
    {
        return "<Entity><ModelData/><UserDefinedVariables EntityType=\"" + asType + "\"/></Entity>";
    }

    // With the files SetUp writes, FileIndex 0 leads to prop.ent and the StaticProp loader,
    // FileIndex 1 to thing.ent and the Object loader, and 2 is the first index out of bounds.
    const char* kEntityIndex =
        "<FileIndex_Entities NumOfFiles=\"2\">"
        "<File Id=\"0\" Path=\"prop.ent\"/><File Id=\"1\" Path=\"thing.ent\"/>"
        "</FileIndex_Entities>";

    // One of each kind of element the Entities section knows.
    const char* kEveryKind = "<PointLight Name=\"lamp\" ID=\"10\"/>"
                             "<Billboard Name=\"halo\" ID=\"11\" ConnectLight=\"lamp\"/>"
                             "<Sound Name=\"hum\" SoundEntityFile=\"hum.snt\" UseDefault=\"true\"/>"
                             "<ParticleSystem Name=\"sparks\" File=\"sparks.ps\"/>"
                             "<FogArea Name=\"mist\"/>"
                             "<Entity Name=\"prop\" FileIndex=\"0\"/>"
                             "<Entity Name=\"thing\" FileIndex=\"1\"/>"
                             "<Area Name=\"start\" AreaType=\"PlayerStart\"/>"
                             "<Area Name=\"trigger\" AreaType=\"Script\"/>";

    // Counts by running the iterator to its end. It is taken by value, so the caller's own
    // iterator keeps its place if the type copies its position.
    template <class IT> int CountOf(IT aIt)
    {
        int lNum = 0;
        while (aIt.HasNext())
        {
            aIt.Next();
            ++lNum;
        }
        return lNum;
    }

    // Each test gets fresh modules, files and log. State carries over only between the loads
    // inside one test, which several tests rely on to show that one load does not leak into the
    // next.
    class WorldLoaderVyrMapTest : public ::testing::Test, public MapModules
    {
    protected:
        // The modules are created before the first file is added. Nothing is indexed here: Load
        // does that after writing the map, and tests that load without it must call Index
        // themselves once their last file is in place.
        void SetUp() override
        {
            CreateMapModules();
            AddFile("prop.ent", EntFile("StaticProp"));
            AddFile("thing.ent", EntFile("Object"));
            AddFile("hum.snt", "<SoundEntity><SOUNDS><Main><S File=\"hum\"/></Main></SOUNDS>"
                               "<PROPERTIES/></SoundEntity>");
            AddFile("sparks.ps", "<ParticleSystem><ParticleEmitter Name=\"e\" "
                                 "MaxParticleNum=\"2\"/></ParticleSystem>");
        }
        // The time override is static and would outlast the test that set it. Clearing it here
        // rather than in the test body also covers a test that stops early at a failed ASSERT.
        void TearDown() override
        {
            cPlatform::SetApplicationTimeOverride(false, 0);
            DestroyMapModules();
        }

        // Writes the map, indexes it and loads it by its bare name through the scene. Every call
        // uses the same file name, so a second call in a test loads new text under the old name.
        // The result is null when the load fails; a test that is done with a world early hands it
        // back through DestroyWorld.
        cWorld* Load(const std::string& asMap, unsigned int alFlags = 0)
        {
            AddFile("level.map", asMap);
            Index();
            return mpScene->LoadWorld("level.map", alFlags);
        }

        // Only the extension of x.map matters, no such file has to exist. The handler returns the
        // loader that LoadWorld uses, so what the last load left in it, such as file indices and
        // cache extension, can be read afterwards.
        cWorldLoaderVyrMap* MapLoader()
        {
            return dynamic_cast<cWorldLoaderVyrMap*>(
                mpResources->GetWorldLoaderHandler()->GetLoaderForFile(L"x.map"));
        }

        // Captures from before SetUp until the end of the test, so counts add up over all loads of
        // a test. Tests that check one case at a time open a LogCapture of their own inside the
        // loop.
        vyrtest::LogCapture mLog;
    };
} // namespace

TEST_F(WorldLoaderVyrMapTest, TheHandlerPicksTheLoaderByTheFilesExtension)
{
    // Every file holds the same valid map, so nothing but the extension can make the results
    // differ. Case is ignored, and only the last extension counts, which is why level.map.txt is
    // refused.
    const std::string sMap = MapText("");
    const struct
    {
        const char* mpFile;
        bool mbLoads;
    } vCases[] = {{"level.map", true},
                  {"upper.MAP", true},
                  {"level.ent", false},
                  {"level.map.txt", false},
                  {"noext", false}};
    for (const auto& c : vCases)
        AddFile(c.mpFile, sMap);
    Index();

    for (const auto& c : vCases)
    {
        // Asks the handler directly, with a full path, instead of going through the scene's
        // LoadWorld. The world is still named by the bare file name, as the check below shows.
        cWorld* pWorld = mpResources->GetWorldLoaderHandler()->LoadWorld(
            cString::To16Char(mDir.File(c.mpFile)), 0);
        EXPECT_EQ(pWorld != nullptr, c.mbLoads) << c.mpFile;
        if (pWorld != nullptr)
        {
            EXPECT_EQ(pWorld->GetName(), c.mpFile);
        }
    }
    // Only the loaded maps made worlds; a refused extension never got as far as the scene.
    EXPECT_EQ(mpScene->GetWorldList().size(), 2u);
    // One live physics world for each of the two maps that loaded.
    EXPECT_EQ(mLowLevelPhysics.mlLive, 2);
}

TEST_F(WorldLoaderVyrMapTest, AMapWithoutSettingsGetsTheDefaultsAndAPhysicsWorld)
{
    // The root element's name is not checked, and MapContents may be empty, without even an
    // Entities section. MapData and MapContents themselves are required, see
    // AMapMissingASectionGivesNullAndLeavesNothingBehind.
    cWorld* pWorld = Load("<Anything><MapData><MapContents/></MapData></Anything>");
    ASSERT_NE(pWorld, nullptr);
    EXPECT_EQ(pWorld->GetName(), "level.map");
    EXPECT_EQ(pWorld->GetFileName(), cString::To16Char(mDir.File("level.map")));
    EXPECT_FALSE(pWorld->GetFogActive());
    EXPECT_EQ(pWorld->GetFogColor(), cColor(1, 1));
    EXPECT_EQ(pWorld->GetFogFalloffExp(), 1.0f);
    EXPECT_EQ(pWorld->GetFogStart(), 0.0f);
    EXPECT_EQ(pWorld->GetFogEnd(), 0.0f);
    EXPECT_TRUE(pWorld->GetFogCulling());
    EXPECT_FALSE(pWorld->GetSkyBoxActive());
    EXPECT_EQ(pWorld->GetSkyBoxColor(), cColor(1, 1));
    EXPECT_EQ(pWorld->GetSkyBoxTexture(), nullptr);

    iPhysicsWorld* pPhysics = pWorld->GetPhysicsWorld();
    ASSERT_NE(pPhysics, nullptr);
    EXPECT_EQ(pPhysics->GetAccuracyLevel(), ePhysicsAccuracy_Medium);
    EXPECT_FLOAT_EQ(pPhysics->GetMaxTimeStep(), 1.0f / 60.0f);
    // No static geometry: compiling leaves the loader's size.
    EXPECT_EQ(pPhysics->GetWorldSizeMin(), cVector3f(-300));
    EXPECT_EQ(pPhysics->GetWorldSizeMax(), cVector3f(300));

    // The world owns its physics world.
    mpScene->DestroyWorld(pWorld);
    EXPECT_EQ(mLowLevelPhysics.mlLive, 0);
}

TEST_F(WorldLoaderVyrMapTest, MapDataSettingsReachTheWorld)
{
    // Apart from the sky box texture, every value differs from the default checked in the test
    // above, so a setting that was not read would show up as a failure.
    cWorld* pWorld = Load(MapText("", "",
                                  "FogActive=\"true\" FogColor=\"0.5 0.25 0 1\" "
                                  "FogFalloffExp=\"3\" FogStart=\"2\" FogEnd=\"30\" "
                                  "FogCulling=\"false\" SkyBoxActive=\"true\" "
                                  "SkyBoxColor=\"0 0.5 1 0.5\" SkyBoxTexture=\"nosuchsky.dds\""));
    ASSERT_NE(pWorld, nullptr);
    EXPECT_TRUE(pWorld->GetFogActive());
    EXPECT_EQ(pWorld->GetFogColor(), cColor(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(pWorld->GetFogFalloffExp(), 3.0f);
    EXPECT_EQ(pWorld->GetFogStart(), 2.0f);
    EXPECT_EQ(pWorld->GetFogEnd(), 30.0f);
    EXPECT_FALSE(pWorld->GetFogCulling());
    EXPECT_TRUE(pWorld->GetSkyBoxActive());
    EXPECT_EQ(pWorld->GetSkyBoxColor(), cColor(0, 0.5f, 1, 0.5f));
    // A cube map that cannot be had leaves the world without one, and the load goes on.
    EXPECT_EQ(pWorld->GetSkyBoxTexture(), nullptr);
}

TEST_F(WorldLoaderVyrMapTest, EveryPhaseIsTimedInTheLogInOrder)
{
    // Stops the clock at a fixed time, so each phase takes exactly 0 ms and whole log lines can be
    // compared.
    cPlatform::SetApplicationTimeOverride(true, 5000);
    ASSERT_NE(Load(MapText("")), nullptr);
    const std::string sLog = mLog.Text();
    size_t lPos = 0;
    for (const char* pLine :
         {" -------- Loading map 'level.map' ---------\n", "  Static Objects: 0 ms\n",
          "  Entities: 0 ms\n", "  Compilation: 0 ms\n", "  Total: 0 ms\n", "  Meshes created: 0\n",
          "  Bodies created: 0\n", " -------- Loading complete ---------\n"})
    {
        // Searching from just past the previous hit makes the order count: a line that appears
        // only before its predecessor is not found.
        const size_t lFound = sLog.find(pLine, lPos);
        ASSERT_NE(lFound, std::string::npos) << "missing or out of order: " << pLine << sLog;
        lPos = lFound + 1;
    }

    // Without entities there is no entity phase at all.
    ASSERT_NE(Load(MapText(""), eWorldLoadFlag_NoEntities), nullptr);
    // The log still holds the first load, so one match in total means the second load wrote no
    // such line.
    EXPECT_EQ(mLog.Count("  Entities: "), 1);
    // The world's own phase; the static pass's tree line is indented further.
    EXPECT_EQ(mLog.Count("\n  Compilation: "), 2);
}

TEST_F(WorldLoaderVyrMapTest, TheCacheExtensionFollowsTheFastFlags)
{
    // The fast entity flag has no effect on the name, as that row shares the plain extension. With
    // both other flags set, the fastload part comes before the fastphysics part.
    const struct
    {
        unsigned int mlFlags;
        const wchar_t* mpExt;
    } vCases[] = {{0, L"map_cache"},
                  {eWorldLoadFlag_FastEntityLoad, L"map_cache"},
                  {eWorldLoadFlag_FastStaticLoad, L"map_cache_fastload"},
                  // The two fast modes combine differently, so they never share a file.
                  {eWorldLoadFlag_FastPhysicsLoad, L"map_cache_fastphysics"},
                  {eWorldLoadFlag_FastPhysicsLoad | eWorldLoadFlag_FastStaticLoad,
                   L"map_cache_fastload_fastphysics"}};
    for (const auto& c : vCases)
    {
        ASSERT_NE(Load(MapText(""), c.mlFlags), nullptr);
        // The loader keeps the extension of its latest load, so it has to be read before the next
        // case loads.
        EXPECT_EQ(MapLoader()->GetCacheExtension(), c.mpExt) << c.mlFlags;
    }
}

TEST_F(WorldLoaderVyrMapTest, FlagsDecideWhatTheEntitiesSectionMakes)
{
    // The static prop and player start loaders also make their objects for a saved game.
    AddEntityLoaders({"StaticProp"}, true);
    // Without the second argument a loader is left out when a game is being restored, so Object
    // and Script are missing from the RestoringGame row.
    AddEntityLoaders({"Object"});
    AddAreaLoaders({"PlayerStart"}, true);
    AddAreaLoaders({"Script"});

    // NoEntities stops the whole section. NoGameEntities stops only what goes through the
    // registered entity and area loaders; lights, billboards, sounds, particle systems and fog
    // areas are still made. Combined with RestoringGame it wins, so even the loaders registered
    // with true are not called. mvLoaded is in the order of the elements in kEveryKind.
    const struct
    {
        unsigned int mlFlags;
        int mlLights, mlBillboards, mlSounds, mlSystems, mlFogAreas;
        std::vector<std::string> mvLoaded;
    } vCases[] = {
        {0,
         1,
         1,
         1,
         1,
         1,
         {"StaticProp:prop", "Object:thing", "PlayerStart:start", "Script:trigger"}},
        {eWorldLoadFlag_NoLights,
         0,
         1,
         1,
         1,
         1,
         {"StaticProp:prop", "Object:thing", "PlayerStart:start", "Script:trigger"}},
        {eWorldLoadFlag_NoEntities, 0, 0, 0, 0, 0, {}},
        {eWorldLoadFlag_NoGameEntities, 1, 1, 1, 1, 1, {}},
        {eWorldLoadFlag_RestoringGame, 1, 1, 1, 1, 1, {"StaticProp:prop", "PlayerStart:start"}},
        {eWorldLoadFlag_NoLights | eWorldLoadFlag_NoGameEntities, 0, 1, 1, 1, 1, {}},
        {eWorldLoadFlag_NoGameEntities | eWorldLoadFlag_RestoringGame, 1, 1, 1, 1, 1, {}},
    };
    for (const auto& c : vCases)
    {
        // The calls pile up over loads, so they are cleared to compare each case with its own load
        // only.
        mvCalls.clear();
        cWorld* pWorld = Load(MapText(kEveryKind, kEntityIndex), c.mlFlags);
        ASSERT_NE(pWorld, nullptr) << c.mlFlags;
        EXPECT_EQ(CountOf(pWorld->GetLightIterator()), c.mlLights) << c.mlFlags;
        // With NoLights the billboard is still made, although the lamp its ConnectLight names does
        // not exist then.
        EXPECT_EQ(CountOf(pWorld->GetBillboardIterator()), c.mlBillboards) << c.mlFlags;
        // The sound is looked up by name, which also shows that the world knows it by the name
        // given in the map and not by its file.
        EXPECT_EQ(pWorld->GetSoundEntity("hum") != nullptr ? 1 : 0, c.mlSounds) << c.mlFlags;
        EXPECT_EQ(static_cast<int>(pWorld->GetParticleSystemList().size()), c.mlSystems)
            << c.mlFlags;
        EXPECT_EQ(CountOf(pWorld->GetFogAreaIterator()), c.mlFogAreas) << c.mlFlags;
        std::vector<std::string> vLoaded;
        for (const cLoadCall& call : mvCalls)
            vLoaded.push_back(call.msLoader + ":" + call.msName);
        EXPECT_EQ(vLoaded, c.mvLoaded) << c.mlFlags;
        mpScene->DestroyWorld(pWorld);
    }
}

TEST_F(WorldLoaderVyrMapTest, EntitiesAndAreasGetTheirPlacementVariablesAndFiles)
{
    AddEntityLoaders({"StaticProp", "Object"});
    AddAreaLoaders({"Script"});
    // The first entity sets every attribute and picks its file by index, the second sets almost
    // none and names its file directly, and the area shows that the same placement attributes work
    // there. The calls are recorded in the order of the elements.
    cWorld* pWorld = Load(
        MapText("<Entity Name=\"a\" ID=\"7\" Active=\"false\" FileIndex=\"1\" WorldPos=\"1 2 3\" "
                "Rotation=\"1.5707964 1.5707964 0\" Scale=\"2 3 4\">"
                "<UserVariables><Var Name=\"Health\" Value=\"25\"/>"
                "<Var Name=\"Health\" Value=\"99\"/><Var Name=\"Key\" Value=\"gold\"/>"
                "</UserVariables></Entity>"
                "<Entity Name=\"b\" Filename=\"prop.ent\"/>"
                "<Area Name=\"zone\" ID=\"3\" AreaType=\"Script\" WorldPos=\"0 0 -5\" "
                "Scale=\"4 2 1\"/>",
                kEntityIndex));
    ASSERT_NE(pWorld, nullptr);
    ASSERT_EQ(mvCalls.size(), 3u);

    const cLoadCall& a = mvCalls[0];
    EXPECT_EQ(a.msLoader, "Object");
    EXPECT_EQ(a.msFile, "thing.ent");
    EXPECT_EQ(a.mlID, 7);
    EXPECT_FALSE(a.mbActive);
    EXPECT_EQ(a.mvScale, cVector3f(2, 3, 4));
    // Health is given twice and the first value stays: 25, not 99. This is the opposite of a file
    // index, where a later Id overwrites.
    EXPECT_EQ(a.mvVars, (std::vector<std::string>{"Health=25", "Key=gold"}));
    // X is turned first, then Y, and the scale stays out of the matrix: the local x axis
    // ends up along world -z, local y along world x, both of unit length.
    const cMatrixf& m = a.m_mtxTransform;
    EXPECT_EQ(m.GetTranslation(), cVector3f(1, 2, 3));
    // Both turns are 90 degrees. The turn about X leaves the x axis alone, and the turn about Y
    // takes it to -z. Local y goes to z by the first turn and on to x by the second. Turned in the
    // other order, x would end at y and y at z, and both checks would fail.
    const cVector3f vX = cMath::MatrixMul(m.GetRotation(), cVector3f(1, 0, 0));
    const cVector3f vY = cMath::MatrixMul(m.GetRotation(), cVector3f(0, 1, 0));
    EXPECT_NEAR(vX.z, -1.0f, 1e-5f);
    EXPECT_NEAR(vY.x, 1.0f, 1e-5f);
    // The full matrix also moves the point, so the position is subtracted to leave the direction.
    // If the scale were in the matrix, the length would be 4, the z scale, instead of 1.
    const cVector3f vZ = cMath::MatrixMul(m, cVector3f(0, 0, 1)) - cVector3f(1, 2, 3);
    EXPECT_NEAR(vZ.Length(), 1.0f, 1e-5f);

    // What an entity gets when the map says nothing: ID 0, active, scale 1 on all axes and no
    // variables.
    const cLoadCall& b = mvCalls[1];
    EXPECT_EQ(b.msLoader, "StaticProp");
    EXPECT_EQ(b.msFile, "prop.ent");
    EXPECT_EQ(b.mlID, 0);
    EXPECT_TRUE(b.mbActive);
    EXPECT_EQ(b.mvScale, cVector3f(1));
    EXPECT_TRUE(b.mvVars.empty());

    const cLoadCall& zone = mvCalls[2];
    EXPECT_EQ(zone.msName, "zone");
    EXPECT_EQ(zone.mlID, 3);
    EXPECT_EQ(zone.mvScale, cVector3f(4, 2, 1));
    EXPECT_EQ(zone.m_mtxTransform.GetTranslation(), cVector3f(0, 0, -5));
}

TEST_F(WorldLoaderVyrMapTest, FileIndicesKeepPathsByIdAndRefuseIdsOutsideTheirCount)
{
    // With NumOfFiles 3 the valid Ids are 0 to 2. The entity index tries a repeated Id, a gap at
    // 1, the count itself, a negative Id and the largest int. The static object leaves out its Id,
    // and the decal index has a negative count.
    cWorld* pWorld =
        Load(MapText("", "<FileIndex_Entities NumOfFiles=\"3\"><F Id=\"0\" Path=\"a.ent\"/>"
                         "<F Id=\"2\" Path=\"c.ent\"/><F Id=\"0\" Path=\"again.ent\"/>"
                         "<F Id=\"3\" Path=\"past.ent\"/><F Id=\"-1\" Path=\"before.ent\"/>"
                         "<F Id=\"2147483647\" Path=\"far.ent\"/></FileIndex_Entities>"
                         "<FileIndex_StaticObjects NumOfFiles=\"1\"><F Path=\"rock.dae\"/>"
                         "</FileIndex_StaticObjects>"
                         "<FileIndex_Decals NumOfFiles=\"-5\"><F Id=\"0\" Path=\"stain.mat\"/>"
                         "</FileIndex_Decals>"));
    ASSERT_NE(pWorld, nullptr);
    const cWorldLoaderVyrMap* pLoader = MapLoader();
    // A later Id overwrites; a gap stays empty.
    EXPECT_EQ(pLoader->GetEntityFiles(), (tStringVec{"again.ent", "", "c.ent"}));
    // An entry without an Id is taken as Id 0.
    EXPECT_EQ(pLoader->GetStaticObjectFiles(), tStringVec{"rock.dae"});
    // A negative count gives an empty list, so even Id 0 is refused.
    EXPECT_TRUE(pLoader->GetDecalFiles().empty());
    // Each refused entry is reported exactly once, with its path and the count as the map wrote
    // it.
    for (const char* pLine :
         {"FileIndex_Entities: Id 3 of 'past.ent' is not below NumOfFiles 3\n",
          "FileIndex_Entities: Id -1 of 'before.ent' is not below NumOfFiles 3\n",
          "FileIndex_Entities: Id 2147483647 of 'far.ent' is not below "
          "NumOfFiles 3\n",
          "FileIndex_Decals has a negative number of files: -5\n",
          "FileIndex_Decals: Id 0 of 'stain.mat' is not below NumOfFiles -5\n"})
        EXPECT_EQ(mLog.Count(std::string("WARNING: File index ") + pLine), 1) << pLine;

    // A count within int whose Id lies past what any map lists would allocate gigabytes
    // for one name.
    pWorld = Load(MapText("", "<FileIndex_Entities NumOfFiles=\"2000000000\">"
                              "<F Id=\"1999999999\" Path=\"huge.ent\"/><F Id=\"1\" Path=\"b.ent\"/>"
                              "</FileIndex_Entities>"));
    ASSERT_NE(pWorld, nullptr);
    const tStringVec& vHuge = MapLoader()->GetEntityFiles();
    // The list takes the limit as its size instead of the declared count. Id 1999999999 is below
    // that count, so the limit alone refuses it, while Id 1 of the same index is still kept.
    EXPECT_EQ(vHuge.size(), 65536u);
    // Stops the test before the access below if the list came out too short.
    ASSERT_GE(vHuge.size(), 2u);
    EXPECT_EQ(vHuge[1], "b.ent");
    EXPECT_EQ(mLog.Count("WARNING: File index FileIndex_Entities: NumOfFiles 2000000000 is more "
                         "than the 65536 a map may list; the rest are refused\n"),
              1);
    EXPECT_EQ(mLog.Count("WARNING: File index FileIndex_Entities: Id 1999999999 of 'huge.ent' "
                         "is past the 65536 files a map may list\n"),
              1);
}

TEST_F(WorldLoaderVyrMapTest, AGapInAFileIndexKeepsTheFilesAfterIt)
{
    AddEntityLoaders({"StaticProp", "Object"});
    // All three indices declare 3 files but list fewer. If the entries were packed together,
    // thing.ent would sit at 1 and the entity's FileIndex 2 would miss it, so each path must stay
    // at the place its Id names.
    const std::string sIndex =
        "<FileIndex_Entities NumOfFiles=\"3\"><F Id=\"0\" Path=\"prop.ent\"/>"
        "<F Id=\"2\" Path=\"thing.ent\"/></FileIndex_Entities>"
        "<FileIndex_StaticObjects NumOfFiles=\"3\"><F Id=\"0\" Path=\"a.dae\"/>"
        "<F Id=\"2\" Path=\"c.dae\"/></FileIndex_StaticObjects>"
        "<FileIndex_Decals NumOfFiles=\"3\"><F Id=\"2\" Path=\"c.mat\"/>"
        "</FileIndex_Decals>";
    ASSERT_NE(Load(MapText("<Entity Name=\"last\" FileIndex=\"2\"/>", sIndex)), nullptr);
    const cWorldLoaderVyrMap* pLoader = MapLoader();
    EXPECT_EQ(pLoader->GetEntityFiles(), (tStringVec{"prop.ent", "", "thing.ent"}));
    EXPECT_EQ(pLoader->GetStaticObjectFiles(), (tStringVec{"a.dae", "", "c.dae"}));
    // Gaps ahead of the first listed Id are kept as empty paths too.
    EXPECT_EQ(pLoader->GetDecalFiles(), (tStringVec{"", "", "c.mat"}));
    ASSERT_EQ(mvCalls.size(), 1u);
    EXPECT_EQ(mvCalls[0].msFile, "thing.ent");
    EXPECT_FALSE(mLog.Contains("out of bounds"));
}

TEST_F(WorldLoaderVyrMapTest, AMapWithoutAnIndexNeverUsesThePreviousMapsIndex)
{
    AddEntityLoaders({"StaticProp", "Object"});
    // The same loader serves both loads. This map fills its index with two files, so FileIndex 0
    // would resolve in the next load if the lists were not emptied in between.
    ASSERT_NE(Load(MapText("<Entity Name=\"first\" FileIndex=\"0\"/>", kEntityIndex)), nullptr);
    ASSERT_EQ(mvCalls.size(), 1u);

    ASSERT_NE(Load(MapText("<Entity Name=\"second\" FileIndex=\"0\"/>")), nullptr);
    // mvCalls is not cleared between the loads, so a size still at 1 means the second entity never
    // reached a loader. The map itself loads all the same.
    EXPECT_EQ(mvCalls.size(), 1u);
    EXPECT_TRUE(
        mLog.Contains("Could not load entity 'second'!\n File index 0 is out of bounds!\n"));
}

TEST_F(WorldLoaderVyrMapTest, AnAreaWithoutVariablesGetsNoneOfThePreviousAreas)
{
    AddAreaLoaders({"Script"});
    // The area without variables stands between two that have some. The second must not inherit
    // Callback, and the third must hold only its own variable.
    ASSERT_NE(Load(MapText("<Area Name=\"first\" AreaType=\"Script\"><UserVariables>"
                           "<Var Name=\"Callback\" Value=\"OnEnter\"/></UserVariables></Area>"
                           "<Area Name=\"second\" AreaType=\"Script\"/>"
                           "<Area Name=\"third\" AreaType=\"Script\"><UserVariables>"
                           "<Var Name=\"Once\" Value=\"true\"/></UserVariables></Area>")),
              nullptr);
    ASSERT_EQ(mvCalls.size(), 3u);
    EXPECT_EQ(mvCalls[0].mvVars, std::vector<std::string>{"Callback=OnEnter"});
    EXPECT_TRUE(mvCalls[1].mvVars.empty());
    EXPECT_EQ(mvCalls[2].mvVars, std::vector<std::string>{"Once=true"});
}

TEST_F(WorldLoaderVyrMapTest, AMapMissingASectionGivesNullAndLeavesNothingBehind)
{
    // In the first case MapContents sits outside MapData, in the second Entities sits outside
    // MapContents. The last two are cut off XML and an empty file; they have no text of their own
    // to check here and count only towards the total at the end.
    const struct
    {
        const char* mpMap;
        const char* mpError;
    } vCases[] = {
        {"<Level><MapContents><Entities/></MapContents></Level>",
         "ERROR: Map 'level.map' has no MapData element\n"},
        {"<Level><MapData FogActive=\"true\"><Entities/></MapData></Level>",
         "ERROR: Map 'level.map' has no MapContents element\n"},
        {"<Level><MapData><MapContents>", nullptr},
        {"", nullptr},
    };
    for (const auto& c : vCases)
    {
        EXPECT_EQ(Load(c.mpMap), nullptr) << c.mpMap;
        if (c.mpError != nullptr)
        {
            EXPECT_TRUE(mLog.Contains(c.mpError)) << c.mpMap;
        }
        // A failed load must leave neither a world in the scene nor a live physics world,
        // whichever stage it got to. Checking inside the loop ties a leftover to the map that
        // caused it.
        EXPECT_TRUE(mpScene->GetWorldList().empty()) << c.mpMap;
        EXPECT_EQ(mLowLevelPhysics.mlLive, 0) << c.mpMap;
    }
    // One general error for each of the four cases, on top of the specific one where there is one.
    EXPECT_EQ(mLog.Count("ERROR: Couldn't load world from '"), 4);
}

TEST_F(WorldLoaderVyrMapTest, BadEntitiesAreLoggedAndSkippedAndLoadingGoesOn)
{
    AddEntityLoaders({"StaticProp"});
    AddAreaLoaders({"Script"});
    // Three ways for an entity file to go wrong: no type given, XML that does not parse because
    // ModelData is never closed, and a type nobody registered a loader for.
    AddFile("typeless.ent", "<Entity><ModelData/></Entity>");
    AddFile("broken.ent", "<Entity><ModelData></Entity>");
    AddFile("odd.ent", EntFile("NoSuchType"));

    // Each element goes wrong in its own way, and mpLog is the line, or the start of it, that must
    // appear. An entity with neither Filename nor FileIndex ends up asking for '.ent', the empty
    // name with the extension added. The type used for the typeless file has no loader in this
    // test, so that entity is not made either.
    const struct
    {
        const char* mpElement;
        const char* mpLog;
    } vCases[] = {
        {"<Bogus Name=\"x\"/>", "ERROR: Unknown entity type 'Bogus'\n"},
        {"<Light Name=\"x\"/>", "ERROR: Unknown entity type 'Light'\n"},
        {"<LightPoint Name=\"x\"/>", "ERROR: Unknown entity type 'LightPoint'\n"},
        {"<Entity Name=\"x\" Filename=\"missing.ent\"/>",
         "ERROR: Couldn't create ent file 'missing.ent'\n"},
        {"<Entity Name=\"x\"/>", "ERROR: Couldn't create ent file '.ent'\n"},
        {"<Entity Name=\"x\" Filename=\"broken.ent\"/>", "ERROR: Couldn't load entity file '"},
        {"<Entity Name=\"x\" Filename=\"odd.ent\"/>",
         "ERROR: Couldn't find loader for type 'NoSuchType' in file 'odd.ent'\n"},
        {"<Entity Name=\"x\" Filename=\"typeless.ent\"/>",
         "WARNING: Can not find a UserDefinedVariables element in 'typeless.ent'. Using "
         "default entity type\n"},
        {"<Entity Name=\"x\" FileIndex=\"2\"/>",
         "ERROR: Could not load entity 'x'!\n File index 2 is out of bounds!\n"},
        {"<Entity Name=\"far\" Filename=\"prop.ent\" WorldPos=\"10000.5 0 0\"/>",
         "WARNING: The object far has an invalid position: (10000.500000 : 0.000000 : "
         "0.000000)!\n"},
        {"<Area Name=\"deep\" AreaType=\"Script\" WorldPos=\"0 -20000 0\"/>",
         "WARNING: The object deep has an invalid position: (0.000000 : -20000.000000 : "
         "0.000000)!\n"},
        {"<Entity Name=\"lost\" Filename=\"prop.ent\" WorldPos=\"nan 0 0\"/>",
         "WARNING: The object lost has an invalid position: (nan : 0.000000 : 0.000000)!\n"},
        {"<Area Name=\"x\" AreaType=\"NoSuchArea\"/>",
         "WARNING: No loader for area type 'NoSuchArea' found!\n"},
    };
    for (const auto& c : vCases)
    {
        mvCalls.clear();
        // A capture for this case alone, so a message left by an earlier case cannot satisfy the
        // check.
        vyrtest::LogCapture log;
        // The bad element stands between two good ones: "before" shows that the map was loading
        // normally, "after" that the loader went on past the error.
        cWorld* pWorld = Load(MapText(std::string("<Entity Name=\"before\" FileIndex=\"0\"/>") +
                                          c.mpElement + "<Entity Name=\"after\" FileIndex=\"0\"/>",
                                      kEntityIndex));
        ASSERT_NE(pWorld, nullptr) << c.mpElement;
        EXPECT_TRUE(log.Contains(c.mpLog)) << c.mpElement << "\n" << log.Text();
        std::vector<std::string> vNames;
        for (const cLoadCall& call : mvCalls)
            vNames.push_back(call.msName);
        // The names are compared as a whole, so a bad element that still reached a loader would
        // fail here as well.
        EXPECT_EQ(vNames, (std::vector<std::string>{"before", "after"})) << c.mpElement;
        mpScene->DestroyWorld(pWorld);
    }
}

TEST_F(WorldLoaderVyrMapTest, PositionsUpToTenThousandInEachAxisAreValid)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        cVector3f mvPos;
        bool mbValid;
    } vCases[] = {{cVector3f(10000, -10000, 10000), true}, {cVector3f(0, 0, 0), true},
                  {cVector3f(10000.001f, 0, 0), false},    {cVector3f(0, -10001, 0), false},
                  {cVector3f(0, 0, 1e30f), false},         {cVector3f(0, kNaN, 0), false}};
    for (const auto& c : vCases)
    {
        vyrtest::LogCapture log;
        // Rotation and scale are not looked at.
        EXPECT_EQ(cWorldLoaderVyrMap::CheckTransformValidity("obj", c.mvPos, cVector3f(1e30f),
                                                             cVector3f(-1e30f)),
                  c.mbValid)
            << c.mvPos.x << " " << c.mvPos.y << " " << c.mvPos.z;
        // A refused position is logged once, a valid one not at all.
        EXPECT_EQ(log.Count("WARNING: The object obj has an invalid position: ("),
                  c.mbValid ? 0 : 1);
    }
}

TEST_F(WorldLoaderVyrMapTest, FastEntityLoadHoldsTheMeshManagersSwitchWhileEntitiesLoad)
{
    // Reads the switch at the moment the map hands it an entity.
    class cSwitchProbe : public iEntityLoader
    {
    public:
        // Registers under StaticProp, the type of prop.ent, so the map's FileIndex 0 leads to this
        // loader.
        cSwitchProbe(cMeshManager* apMeshes, std::vector<bool>* apSeen)
            : iEntityLoader("StaticProp"), mpMeshes(apMeshes), mpSeen(apSeen)
        {
        }
        iEntity3D* Load(const tString&, int, bool, cXmlElement*, const cMatrixf&, const cVector3f&,
                        cWorld*, const tString&, const tWString&, cResourceVarsObject*) override
        {
            // Looking at the switch after the load would be too late, as it is off again by then.
            // Returning null makes no entity, and the map must still load.
            mpSeen->push_back(mpMeshes->GetUseFastloadMaterial());
            return nullptr;
        }
        cMeshManager* mpMeshes;
        std::vector<bool>* mpSeen;
    };
    std::vector<bool> vSeen;
    // The resources take the loader, so the test does not delete it. It writes to vSeen through a
    // pointer, which is fine as long as maps are loaded only while the test body runs.
    mpResources->AddEntityLoader(new cSwitchProbe(mpResources->GetMeshManager(), &vSeen), false);

    const std::string sMap = MapText("<Entity Name=\"a\" FileIndex=\"0\"/>", kEntityIndex);
    ASSERT_NE(Load(sMap, eWorldLoadFlag_FastEntityLoad), nullptr);
    // The switch is set for the length of the load only; left on, it would affect meshes loaded
    // later by others.
    EXPECT_FALSE(mpResources->GetMeshManager()->GetUseFastloadMaterial());
    ASSERT_NE(Load(sMap, 0), nullptr);
    // One entry per load: on with the flag, off without it.
    EXPECT_EQ(vSeen, (std::vector<bool>{true, false}));
}

TEST_F(WorldLoaderVyrMapTest, EveryLogLineOfABadMapEndsInANewline)
{
    AddEntityLoaders({"StaticProp"});
    AddAreaLoaders({"Script"});
    // Packs many kinds of complaint into one load, so that their lines follow directly on each
    // other: unknown elements, an index out of bounds, a missing file, a far off position, a
    // billboard whose light does not exist, an unknown area type, a refused file Id and a static
    // object without a file.
    ASSERT_NE(Load(MapText("<Bogus/><Light/><Entity Name=\"x\" FileIndex=\"9\"/>"
                           "<Entity Name=\"y\" Filename=\"none.ent\"/>"
                           "<Entity Name=\"z\" WorldPos=\"1e9 0 0\"/>"
                           "<Billboard Name=\"b\" ID=\"4\" ConnectLight=\"nolight\"/>"
                           "<Area Name=\"w\" AreaType=\"Nope\"/>",
                           "<FileIndex_Entities NumOfFiles=\"1\"><F Id=\"5\"/>"
                           "</FileIndex_Entities><StaticObjects><Rock/></StaticObjects>")),
              nullptr);
    const std::string sLog = mLog.Text();
    // A line that lacks its newline runs into the next one, which then starts mid-line.
    for (const char* pPrefix : {"WARNING: ", "ERROR: ", "Using default"})
    {
        // Visits every occurrence of the prefix, going on one character past the last hit.
        for (size_t lPos = sLog.find(pPrefix); lPos != std::string::npos;
             lPos = sLog.find(pPrefix, lPos + 1))
        {
            EXPECT_TRUE(lPos == 0 || sLog[lPos - 1] == '\n')
                << "starts mid-line: " << sLog.substr(lPos, 60) << "\n"
                << sLog;
        }
    }
    // The loop can only catch a missing newline through the line that follows, so the last line
    // needs its own check.
    EXPECT_EQ(sLog.back(), '\n');
    // The static object without a mesh file is reported and skipped.
    EXPECT_TRUE(mLog.Contains("ERROR: Could not load mesh ''\n"));
}

// A cache that cannot be read or written (here a folder in its place) is reported on lines of
// their own, and the map loads from its file.
TEST_F(WorldLoaderVyrMapTest, CacheLinesEndInANewlineToo)
{
    // Done step by step instead of through Load, because the folder has to be in place beside the
    // map before the files are indexed and the map is loaded.
    AddFile("level.map", MapText(""));
    // Newer than the map, so that the loader takes it for a current cache.
    const std::string sCacheDir = mDir.File("level.map_cache");
    // With no flags the cache extension is map_cache, so this is the very path the loader reads
    // its cache from and writes it to.
    ASSERT_EQ(0, mkdir(sCacheDir.c_str(), 0755));
    utimbuf times{};
    // 100 seconds ahead leaves no doubt about which is newer, even where file times are coarse.
    times.actime = times.modtime = time(nullptr) + 100;
    ASSERT_EQ(0, utime(sCacheDir.c_str(), &times));
    Index();
    ASSERT_NE(mpScene->LoadWorld("level.map", 0), nullptr);
    // Each line ends where its quoted path does.
    const std::string sMap = mDir.File("level.map");
    // The failed read quotes the map's path and the failed save the cache's, so the two lines are
    // built from different names.
    for (const std::string& sLine : {"ERROR: Could not map cache file '" + sMap + "'.\n",
                                     "ERROR: Couldn't save map cache to '" + sCacheDir + "'\n"})
        EXPECT_TRUE(mLog.Contains(sLine)) << sLine << mLog.Text();
}

TEST_F(WorldLoaderVyrMapTest, PackedCacheValuesDecodeThroughTheTables)
{
    // No map is loaded first: the tables must be ready as soon as the loader exists.
    const cWorldLoaderVyrMap* pLoader = MapLoader();
    const struct
    {
        // 16 and 8 select the signed tables, 0 the unsigned 8 bit one.
        int mlBits;
        unsigned mlValue;
        float mfExpected;
    } vCases[] = {{16, 0, 0.0f},
                  {16, 32767, 1.0f},
                  {16, 32768, -32768.0f / 32767},
                  {16, 65535, -1.0f / 32767},
                  {8, 127, 1.0f},
                  {8, 128, -128.0f / 127},
                  {8, 255, -1.0f / 127},
                  {0, 0, 0.0f},
                  {0, 255, 1.0f},
                  {0, 51, 0.2f}};
    for (const auto& c : vCases)
    {
        // The casts narrow the value to the width its table is indexed by; each case already fits
        // its width, so nothing is cut off.
        const float fValue =
            c.mlBits == 16  ? pLoader->Signed16ToFloat(static_cast<uint16_t>(c.mlValue))
            : c.mlBits == 8 ? pLoader->Signed8ToFloat(static_cast<uint8_t>(c.mlValue))
                            : pLoader->Unsigned8ToFloat(static_cast<uint8_t>(c.mlValue));
        EXPECT_FLOAT_EQ(fValue, c.mfExpected) << c.mlBits << " " << c.mlValue;
    }
}
